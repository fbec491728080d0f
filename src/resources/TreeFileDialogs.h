#pragma once
// The files the tree's commands ask the user for. The tree pane's default shows the desktop's
// file dialogs; tests answer with their own.
#include <QString>
#include <QStringList>

class ITreeFileDialogs {
public:
    virtual ~ITreeFileDialogs() = default;

    // ---- pictures ("All (*.bmp *.jpg *.png)", then each kind alone) ----
    // Pictures to import, in the order the dialog returns them; empty when cancelled.
    virtual QStringList ChoosePictures() = 0;
    // The one picture that replaces a stored one; empty when cancelled.
    virtual QString ChoosePicture() = 0;
    // Frame pictures for an animation, in the dialog's order; empty when cancelled.
    virtual QStringList ChooseFrames() = 0;
};
