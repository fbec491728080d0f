#pragma once
// The file choices of the tree's commands. The tree pane answers them with the desktop's file
// dialogs; tests answer them with fixed paths.
#include <QStringList>

class ITreeFileDialogs {
public:
    virtual ~ITreeFileDialogs() = default;
    // Add File under "USR.BIN": the files to add, several at once, in the dialog's order; empty
    // when the user cancelled.
    virtual QStringList ChooseUsrBinFiles() = 0;
};
