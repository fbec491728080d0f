#pragma once
// The tree's file choices as the desktop's file dialogs over a parent window.
#include <QPointer>
#include <QWidget>

#include "resources/TreeFileDialogs.h"

class CDesktopFileDialogs : public ITreeFileDialogs {
public:
    explicit CDesktopFileDialogs(QWidget* parent) : m_parent(parent) {}

    // "All (*.bmp *.jpg *.png);;Bitmap file(*.bmp);;JPEG file(*.jpg);;PNG file(*.png)"; the
    // extensions match in any case.
    static const QString kPictureFilter;

    QStringList ChoosePictures() override;
    QString ChoosePicture() override;
    QStringList ChooseFrames() override;
    QString VpExportPath() override;
    QStringList ChooseUsrBinFiles() override;

private:
    QPointer<QWidget> m_parent;
};
