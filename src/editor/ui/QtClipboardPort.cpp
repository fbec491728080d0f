/*
 * Puts and gets the raw block bytes on the system clipboard, under kClipboardFormat only.
 */
#include "editor/ui/QtClipboardPort.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

bool QtClipboardPort::Put(const QByteArray& data)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    // QClipboard takes ownership of the QMimeData given to setMimeData, so it is not deleted here.
    auto* mime = new QMimeData;
    mime->setData(kClipboardFormat, data);
    clipboard->setMimeData(mime);
    return true;
}

std::optional<QByteArray> QtClipboardPort::Get() const
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* mime = clipboard ? clipboard->mimeData() : nullptr;
    // No clipboard, no data, or data of another format all read as nothing.
    if (!mime || !mime->hasFormat(kClipboardFormat))
        return std::nullopt;
    return mime->data(kClipboardFormat);
}
