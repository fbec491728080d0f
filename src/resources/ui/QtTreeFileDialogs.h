#pragma once
// The tree's file choices as the system's file dialogs.
#include "resources/TreeFileDialogs.h"

class QWidget;

class QtTreeFileDialogs : public ITreeFileDialogs {
public:
    explicit QtTreeFileDialogs(QWidget* parent) : m_parent(parent) {}

    QString VpExportPath() override;

private:
    QWidget* m_parent;
};
