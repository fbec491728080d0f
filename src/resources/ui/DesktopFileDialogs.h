#pragma once
// The tree commands' file choices through the desktop's file dialogs.
#include "resources/TreeFileDialogs.h"

class QWidget;

class CDesktopFileDialogs : public ITreeFileDialogs {
public:
    explicit CDesktopFileDialogs(QWidget* parent) : m_parent(parent) {}

    QStringList ChooseUsrBinFiles() override;

private:
    QWidget* m_parent;
};
