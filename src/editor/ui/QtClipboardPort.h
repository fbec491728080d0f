#pragma once
// The desktop's clipboard as the editor's clipboard port: the block travels as data of the
// editor's own format, so another running editor can paste it.
#include "editor/ClipboardBlock.h"

class QtClipboardPort : public IClipboardPort {
public:
    bool Put(const QByteArray& data) override;
    std::optional<QByteArray> Get() const override;
};
