#pragma once
// The small box that reports how a download ended: a picture and a text for the download, and,
// after a verify, a second pair for the verify. Success is a green disc with a white tick,
// failure a red disc with a white cross.
#include <QDialog>

#include "compiler/DownloadController.h"

class QPushButton;

class CDlgDownloadStatusBox : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPictureSize = 40;
    static constexpr int kPictureTop = 30;
    static constexpr int kTextTop = 70;

    // `caption` is the program's title.
    CDlgDownloadStatusBox(const DownloadResult& result, const QString& caption, QWidget* parent = nullptr);

    const DownloadResult& Result() const { return m_result; }
    QPushButton* OkButton() const { return m_ok; }
    // The pictures' left edges, in the order they are drawn.
    QList<int> PictureLefts() const;

    // A result picture as the box draws it.
    static QImage ResultPicture(bool success);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawResult(QPainter& painter, int left, const QString& text, bool success);

    DownloadResult m_result;
    QPushButton* m_ok;
};
