/*
 * Draws a page into an image at module resolution. Each element is drawn over a copy of a clean
 * background. A selected key's pop-up window and title are drawn right after the key and again in
 * a second pass, which leaves them above every element. ElementFonts keeps one font simulator per
 * element, keyed by the element's address, and selects the font again when the simulator is no
 * longer current for the library.
 */
#include "editor/PageRendering.h"

#include "editor/ElementKind.h"
#include "editor/PageElement.h"
#include "editor/WorkArea.h"
#include "fonts/FontSimulator.h"

namespace {

// The selected key's pop-up pair: the window, then the title.
bool HasShownPair(const CPageElement& element)
{
    // All five conditions must hold, and the two pointer checks keep DrawPair from dereferencing a
    // missing window or title.
    return ElementKind::IsKey(element.kind) && element.hasPopup == 1 && element.selected && element.popupTitle &&
           element.popupWindow;
}

void DrawIfShown(CPageElement& element, QImage& image, const QImage& clean, const DrawingContext& context,
                 ElementFonts& fonts)
{
    if (element.shown)
        DrawElement(element, image, clean, context, fonts.SimulatorOf(element));
}

void DrawPair(CPageElement& key, QImage& image, const QImage& clean, const DrawingContext& context,
              ElementFonts& fonts)
{
    DrawIfShown(*key.popupWindow, image, clean, context, fonts);
    DrawIfShown(*key.popupTitle, image, clean, context, fonts);
}

} // namespace

ElementFonts::ElementFonts(const CFontLibrary* library)
    : m_library(library)
{
}

ElementFonts::~ElementFonts() = default;

void ElementFonts::Select(const CPageElement& element)
{
    if (!m_library)
        return;
    // operator[] inserts an empty pointer for an element seen for the first time, and that pointer
    // is filled just below.
    auto& simulator = m_simulators[&element];
    if (!simulator)
        simulator = std::make_unique<CFontSimulator>();
    simulator->SelectFont(*m_library, element.fontName);
}

CFontSimulator* ElementFonts::SimulatorOf(const CPageElement& element)
{
    if (!m_library)
        return nullptr;
    auto it = m_simulators.find(&element);
    // A missing entry, or one not current for the library, goes through Select. Select may insert
    // into the map and rehash it, so the iterator is looked up again; with a library set, the
    // entry then always exists.
    if (it == m_simulators.end() || !it->second->IsCurrent(*m_library)) {
        Select(element);
        it = m_simulators.find(&element);
    }
    return it->second.get();
}

void ElementFonts::Forget(const CPageElement& element)
{
    // Entries are keyed by address, so an element that is gone must be forgotten. Otherwise a new
    // element at the same address would take over its simulator.
    m_simulators.erase(&element);
}

void ElementFonts::Clear()
{
    m_simulators.clear();
}

void FitPageToPictures(CWorkArea& page, const PageProject& project, float zoom)
{
    for (const auto& element : page.elements.Elements())
        FitToPictureForDrawing(*element, project, zoom);
}

QImage RenderPage(CWorkArea& page, const DrawingContext& context, ElementFonts& fonts)
{
    const QImage clean = MakeCleanBackground(context);
    // The image starts as a copy of the clean background, and the untouched background is still
    // passed to every draw.
    QImage image = clean;
    const auto& elements = page.elements.Elements();
    for (const auto& element : elements) {
        DrawIfShown(*element, image, clean, context, fonts);
        if (HasShownPair(*element))
            DrawPair(*element, image, clean, context, fonts);
    }
    // In this second pass each pair again covers any element that came later in the list than its
    // key.
    for (const auto& element : elements)
        if (HasShownPair(*element))
            DrawPair(*element, image, clean, context, fonts);
    return image;
}
