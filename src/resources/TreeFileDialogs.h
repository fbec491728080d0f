#pragma once
// The files the tree's commands ask the user for. The tree pane's default shows the desktop's
// file dialogs; tests answer with their own. A choice nobody answers counts as cancelled.
#include <QString>
#include <QStringList>

class ITreeFileDialogs {
public:
    virtual ~ITreeFileDialogs() = default;
    // The CSV file to export the VP uses into ("Export VP Address For CSV" proposed, ".csv"
    // added, an existing file replaced only after the user agreed); empty when cancelled.
    virtual QString VpExportPath() { return {}; }

    // ---- pictures ("All (*.bmp *.jpg *.png)", then each kind alone) ----
    // Pictures to import, in the order the dialog returns them; empty when cancelled.
    virtual QStringList ChoosePictures() { return {}; }
    // The one picture that replaces a stored one; empty when cancelled.
    virtual QString ChoosePicture() { return {}; }
    // Frame pictures for an animation, in the dialog's order; empty when cancelled.
    virtual QStringList ChooseFrames() { return {}; }
    // Add File under "USR.BIN": the files to add, several at once, in the dialog's order; empty
    // when the user cancelled.
    virtual QStringList ChooseUsrBinFiles() { return {}; }
};
