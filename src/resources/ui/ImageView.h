#pragma once
// The picture preview window: a tool window of the main window, created hidden, shown by each
// preview with the picture unscaled at its top-left corner. Closing it only hides it; the next
// preview shows it again where it was.
#include <QDialog>
#include <QImage>
#include <QString>

class CImageView : public QDialog {
    Q_OBJECT
public:
    // The room around the picture: the window is the picture's size plus this.
    static constexpr int kExtraWidth = 20;
    static constexpr int kExtraHeight = 35;

    explicit CImageView(QWidget* parent = nullptr);

    // Titles the window "Preview:" and the label, shows it and shows the picture at path; a
    // missing or unreadable file leaves the window empty. A picture sizes the window, whose
    // top-left corner stays.
    void ShowImage(const QString& path, const QString& label);
    // The path of the picture shown; empty when none is.
    QString ImagePath() const { return m_path; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_path;
    QImage m_picture;
};
