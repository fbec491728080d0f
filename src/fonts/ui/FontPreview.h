#pragma once
// One cell of a font at real pixel size: white ink on black paper.
#include <QImage>
#include <QWidget>

class CFontPreview : public QWidget {
    Q_OBJECT
public:
    CFontPreview(int cellWidth, int cellHeight, QWidget* parent = nullptr);

    // Shows the cell; an empty image shows blank paper.
    void SetCell(const QImage& cell);
    const QImage& Cell() const { return m_cell; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_cell;
};
