/*
 * Copies one selected number-variable element from a work area to the desktop clipboard through
 * QtClipboardPort, then pastes it into a second work area. The test checks the editor's mime
 * format, the exact byte length held, and that the rectangle and variable name arrive unchanged.
 * Text placed on the clipboard afterwards is not taken as a block: Get is false and pasting yields
 * nothing.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "common/Multilingual.h"
#include "editor/ClipboardBlock.h"
#include "editor/ElementClipboard.h"
#include "editor/ElementTable.h"
#include "editor/PageElement.h"
#include "editor/WorkArea.h"
#include "editor/ui/QtClipboardPort.h"
#include "../FakePageProject.h"

namespace {

TEST(QtClipboardPort, ElementsTravelBetweenPagesThroughTheDesktopClipboard)
{
    CMultilingual::FillAll(kLanguageEnglish);
    FakePageProject project;
    // The variable name the element refers to is put into the fake project's vps set, which
    // PasteElements receives.
    project.vps.insert(QStringLiteral("0x020000"));
    CWorkArea from, into;
    auto element = std::make_unique<CPageElement>();
    element->kind = ElementKind::kNumberVariable;
    element->pageRect = {10, 20, 110, 60};
    element->vpName = QStringLiteral("0x020000");
    element->selected = true;
    from.elements.Append(std::move(element));

    QtClipboardPort port;
    from.elements.CopySelected(port);
    const QMimeData* held = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(held && held->hasFormat(QStringLiteral("QELMAR_VISTRA_CLIPBOARD")));
    // The held byte length is pinned exactly, so any change to the block's layout fails here.
    EXPECT_EQ(held->data(QStringLiteral("QELMAR_VISTRA_CLIPBOARD")).size(), 1052 + 10360 + 1);

    const std::vector<CPageElement*> pasted = into.elements.PasteElements(port, &into, project);
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_EQ(pasted[0]->pageRect, (PixelRect{10, 20, 110, 60}));
    EXPECT_EQ(pasted[0]->vpName, QStringLiteral("0x020000"));

    // Text copied by another program is no block of the editor's.
    QGuiApplication::clipboard()->setText(QStringLiteral("plain"));
    EXPECT_FALSE(port.Get());
    EXPECT_TRUE(into.elements.PasteElements(port, &into, project).empty());
    CMultilingual::FillAll(kLanguageChinese);
}

} // namespace
