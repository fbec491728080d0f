/*
 * Implements the edits that the element grids share. MoveResizeElement checks a geometry value
 * against the screen before it asks the host to move or resize. ChangeElementId checks the kind's
 * limit and reserves the new ID in the page's allocator before it swaps IDs and updates the pop-up
 * companions. The call-word functions map between stored English words and the current UI language
 * through one list of UiTexts members, built on first use. VPTextToTypeCode maps a VP text's
 * prefix to a kind code.
 */
#include "properties/EditRules.h"

#include <vector>

#include "common/ElementLimits.h"
#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "editor/ElementTable.h"
#include "editor/PageElement.h"
#include "editor/Zoom.h"
#include "project/SequenceFactory.h"
#include "properties/ElementHost.h"
#include "properties/PropItem.h"

// ---- move and resize ----

bool MoveResizeElement(CPageElement* element, GeometryEdit what, quint32 value, ElementHost& host,
                       int screenWidth, int screenHeight)
{
    if (!element)
        return false;
    // The area is redrawn before the rectangle changes, so the element's old place is repainted.
    host.RedrawArea(*element);
    const PixelRect r = element->pageRect;
    // Widened to 64 bits so that value plus size cannot overflow; 0xFFFFFFFF stays 4294967295 and
    // fails the screen test.
    const qint64 v = value;
    bool accepted = false;
    switch (what) {
    case GeometryEdit::X:
        accepted = v + r.Width() <= screenWidth;
        if (accepted)
            host.SetLeft(*element, int(v));
        break;
    case GeometryEdit::Y:
        accepted = v + r.Height() <= screenHeight;
        if (accepted)
            host.SetTop(*element, int(v));
        break;
    case GeometryEdit::Width:
    case GeometryEdit::Height: {
        const bool width = what == GeometryEdit::Width;
        // Example: left 100 on an 800-wide screen with value 700 gives 800 <= 800 and is accepted;
        // 701 is refused.
        accepted = (width ? r.left : r.top) + v <= (width ? screenWidth : screenHeight);
        // Breaking here with accepted still true writes no line, and the final return gives false
        // because what is neither X nor Y.
        if (!accepted || v < 10)
            break;
        PixelRect resized = r;
        (width ? resized.right : resized.bottom) = int((width ? r.left : r.top) + v);
        // The resized rectangle is in module pixels, but MoveToRect takes canvas pixels, so it is
        // zoomed first.
        host.MoveToRect(*element, ZoomRect(resized, host.ZoomFactor()));
        return true;
    }
    default:
        return false;
    }
    if (!accepted)
        WriteOutputLine(ui().strOutValueIsTooLarge);
    // Accepted width and height changes have already returned, so only an accepted X or Y reports
    // a change here.
    return accepted && (what == GeometryEdit::X || what == GeometryEdit::Y);
}

// ---- element ID ----

namespace {

void ShowId(PropItem* row, int id)
{
    if (row->kind() == PropKind::Int)
        row->setInt(id);
    else
        row->setText(QString::number(id));
}

} // namespace

IdChange ChangeElementId(PropItem* idRow, CPageElement* element, int newId, CElementTable& page,
                         const ElementLimits& limits, ElementHost& host)
{
    if (!idRow || !element)
        return IdChange::Ignored;
    const int limit = limits.ForKind(element->kind);
    // The unsigned comparison turns a negative newId into a huge value, so it lands in this
    // branch; the message shows limit - 1, the highest allowed ID.
    if (quint32(newId) >= quint32(limit)) {
        ShowId(idRow, element->id);
        WriteOutputLine(uiFormat(ui().strOutIDRange0D, limit - 1));
        return IdChange::OutOfRange;
    }
    CSequenceFactory* ids = page.AllocatorOfKind(element->kind);
    // A nonzero result from ReserveId means the ID is taken; a kind with no allocator is refused
    // the same way.
    if (!ids || ids->ReserveId(quint32(newId)) != 0) {
        ShowId(idRow, element->id);
        WriteOutputLine(uiFormat(ui().strOutSettingFailedIDDHasBeenExisted, newId));
        return IdChange::InUse;
    }
    // Order matters: the new ID is reserved first, so a failure leaves the old ID held; only then
    // is the old ID released and the new one claimed in the page.
    page.ReleaseElementId(element->kind, element->id);
    element->id = newId;
    element->SetKindDefaults();
    page.ClaimElementId(newId, element->kind);
    host.RedrawArea(*element);
    // The pop-up pair carries its key's ID (the title's text stays the user's).
    if (element->hasPopup == 1) {
        // Either companion may be absent; each one present gets the key's new ID and a refreshed
        // label.
        for (CPageElement* companion : {element->popupTitle.get(), element->popupWindow.get()}) {
            if (!companion)
                continue;
            companion->id = newId;
            companion->RefreshLabel();
            host.RedrawArea(*companion);
        }
    }
    return IdChange::Changed;
}

// ---- key function words ----

namespace {

// "None" and the call words of the UI texts, in the order they are tried.
const std::vector<QString UiTexts::*>& CallWordTexts()
{
    // Built once on first use: "None" first, then every UI text member of the "Pip" group in
    // UiTextMembers order, so the indexes stay fixed while the program runs.
    static const std::vector<QString UiTexts::*> texts = [] {
        std::vector<QString UiTexts::*> list{&UiTexts::strPropNone};
        for (const UiTextMember& m : UiTextMembers())
            if (qstrcmp(m.group, "Pip") == 0)
                list.push_back(m.text);
        return list;
    }();
    return texts;
}

} // namespace

int CallWordCount()
{
    return int(CallWordTexts().size());
}

QString CallWord(int index)
{
    // The index must lie in 0..CallWordCount()-1; the English table supplies the stored form of
    // the word.
    return CMultilingual::Table(kLanguageEnglish).*CallWordTexts()[size_t(index)];
}

QString CanonicalizeCallText(const QString& text)
{
    const UiTexts& shown = ui();
    // A linear scan in list order: the first equal shown text wins, so two words with the same
    // translation map to the earlier one.
    for (int i = 0; i < CallWordCount(); ++i)
        if (shown.*CallWordTexts()[size_t(i)] == text)
            return CallWord(i);
    return CallWord(0);
}

QString LocalizeCallText(const QString& word)
{
    // The reverse lookup finds the English word's index, then reads the same member from the
    // current-language table.
    for (int i = 0; i < CallWordCount(); ++i)
        if (CallWord(i) == word)
            return ui().*CallWordTexts()[size_t(i)];
    return ui().strPropNone;
}

// ---- VP kinds ----

int VPTextToTypeCode(const QString& vpText)
{
    // left(4) on a shorter text returns the whole text, which matches no prefix and so gives 0.
    const QStringView prefix = QStringView(vpText).left(4);
    if (prefix == u"0x00" || prefix == u"0x01")
        return 128;
    if (prefix == u"0x08")
        return 16;
    if (prefix == u"0x02")
        return 32;
    if (prefix == u"0x03")
        return 64;
    return 0;
}
