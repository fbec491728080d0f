#pragma once
// The view of one page: the canvas centred on a grey surround, scrolled when it is larger than
// the window. It turns key presses on the page into editor actions (left-Ctrl tool shortcuts,
// the arrows, Delete, Tab, Esc, Ctrl+C, Ctrl+V and Ctrl+Z).
#include <QScrollArea>

#include "editor/ui/ControlKeySides.h"

class PageCanvas;
class PageDocument;
class PageDocumentManager;

class PageView : public QScrollArea {
    Q_OBJECT
public:
    static constexpr QRgb kSurroundColor = 0xFF9B9B9B;

    PageView(PageDocumentManager& manager, PageDocument& document, QWidget* parent = nullptr);

    PageDocument& Document() const { return m_document; }
    PageCanvas* Canvas() const { return m_canvas; }
    bool Started() const { return m_started; }

    // Makes the canvas for the page, sets it up at the zoom and saves the page once.
    void InitialUpdate();
    // Scrolls so that the middle of the canvas is in the middle of the view.
    void CentreCanvas();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A key press on the page; true when it was used here (it then goes no further).
    virtual bool HandleKey(QKeyEvent* event);

private:
    // The element tool a left-Ctrl shortcut arms; 0 for keys that arm none.
    static int ToolOfShortcut(int key, bool shift);
    // The move direction of an arrow key; 0 for other keys.
    static int DirectionOfKey(int key);

    PageDocumentManager& m_manager;
    PageDocument& m_document;
    PageCanvas* m_canvas = nullptr;
    ControlKeySides m_controlKeys;
    bool m_started = false;
};
