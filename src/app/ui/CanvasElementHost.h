#pragma once
// The property pane's element host over the open page windows: a move or resize from the pane
// changes the element at the main window's zoom and repaints the canvas that shows it.
#include "properties/ElementHost.h"

class EditorHost;
class PageCanvas;
class PageDocumentManager;

class CanvasElementHost : public ElementHost {
public:
    CanvasElementHost(PageDocumentManager& documents, const EditorHost& zoomSource);

    float ZoomFactor() const override;
    void RedrawArea(CPageElement& element) override;
    void SetLeft(CPageElement& element, int left) override;
    void SetTop(CPageElement& element, int top) override;
    void MoveToRect(CPageElement& element, const PixelRect& screenRect) override;
    CElementTable* PageOf(const CPageElement& element) override;
    // Through the canvas of the key's open page, which also shows or forgets the companions;
    // a key on no open page has no pair made (the pane shows only elements of open pages).
    void CreatePipPair(CPageElement& key, int style) override;
    void DeletePipPair(CPageElement& key) override;
    void SelectFont(CPageElement& element) override;
    void RedrawPage(CWorkArea& page) override;

private:
    // The canvas of the open page that holds the element; null when none does.
    PageCanvas* CanvasOf(const CPageElement& element) const;

    PageDocumentManager& m_documents;
    const EditorHost& m_zoomSource;
};
