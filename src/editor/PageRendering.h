#pragma once
// The page image: the page background and every shown element in list order, drawn at module
// resolution. The canvas stretches it onto the screen; tests and the build-free tools read it as
// it is.
#include <QImage>

#include <memory>
#include <unordered_map>

#include "editor/ElementDrawing.h"

class CFontLibrary;
class CFontSimulator;
class CPageElement;
class CWorkArea;
class PageProject;

// The font simulators of a page's text elements, one per element, each holding the element's
// font. A simulator whose library changed since it selected selects again before it draws.
class ElementFonts {
public:
    explicit ElementFonts(const CFontLibrary* library = nullptr);
    ~ElementFonts();

    void SetLibrary(const CFontLibrary* library) { m_library = library; }
    // Selects the element's font now (its font name or the library changed).
    void Select(const CPageElement& element);
    // The element's simulator, made and selected on first use; none without a library.
    CFontSimulator* SimulatorOf(const CPageElement& element);
    // Forgets the element (its window went).
    void Forget(const CPageElement& element);
    void Clear();

private:
    const CFontLibrary* m_library = nullptr;
    std::unordered_map<const CPageElement*, std::unique_ptr<CFontSimulator>> m_simulators;
};

// Fits the picture kinds of the page to their pictures (FitToPictureForDrawing); runs before
// the page is drawn.
void FitPageToPictures(CWorkArea& page, const PageProject& project, float zoom);

// The page at module resolution: the clean background, every shown element in list order, the
// pop-up pair of each selected key after its key, and those pairs once more over everything.
QImage RenderPage(CWorkArea& page, const DrawingContext& context, ElementFonts& fonts);
