// The option lists the element grids share (VPs by kind, icons, fonts) and the geometry rows.
#include "PaneFixture.h"

#include "fonts/FontLibrary.h"
#include "project/Address.h"
#include "project/Unit.h"
#include "properties/GridServices.h"

namespace {

// Each test fills the N16 list with 0x080010_Speed and 0x080020 listed twice, and the N32 list
// with 0x020000 and 0x02FFE0_Timer0; the row under test starts with only None as its option.
class GridServicesTest : public PaneFixture {
protected:
    PropItem* row = nullptr;

    void SetUp() override
    {
        PaneFixture::SetUp();
        auto add = [](CAddressTable::AddressList& list, qint32 address, const char* text) {
            list.push_back(std::make_unique<CAddress>(address, QString::fromLatin1(text)));
        };
        auto& table = project.addressTable;
        table.N16Addresses().clear();
        table.N32Addresses().clear();
        add(table.N16Addresses(), 0x080010, "0x080010_Speed");
        add(table.N16Addresses(), 0x080020, "0x080020");
        add(table.N16Addresses(), 0x080020, "0x080020"); // listed twice
        add(table.N32Addresses(), 0x020000, "0x020000");
        add(table.N32Addresses(), 0x02FFE0, "0x02FFE0_Timer0");
        row = Row(PaneGrid::kNumberVariable, 0, 0); // any text row will do
        row->clearOptions();
        row->addOption(ui().strPropNone);
    }
};

TEST_F(GridServicesTest, VpOptionsInLinearMode)
{
    project.iniFlags.addressDisplayMode = 2;
    // The current name is matched on its address part and shown with the table's own text; the
    // duplicate 0x080020 is offered once, after the None already in the row.
    FillN16AddressOptions(*row, QStringLiteral("0x080020_Old name"), project);
    EXPECT_EQ(row->options(), QStringList({"None", "0x080010_Speed", "0x080020"}));
    EXPECT_EQ(row->text(), "0x080020");

    row->clearOptions();
    // With the options cleared no None is added; the bare address finds the entry with its suffix.
    FillN32AddressOptions(*row, QStringLiteral("0x02FFE0"), project);
    EXPECT_EQ(row->options(), QStringList({"0x020000", "0x02FFE0_Timer0"}));
    EXPECT_EQ(row->text(), "0x02FFE0_Timer0");
}

TEST_F(GridServicesTest, VpOptionsInRegisterMode)
{
    project.iniFlags.addressDisplayMode = 1;
    FillN32AddressOptions(*row, QStringLiteral("0x02FFE0_Timer0"), project);
    // Here the register form is the linear address halved, then split into register and offset:
    // 0x02FFE0 / 2 = 0x017FF0 gives 1:0x7FF0.
    EXPECT_EQ(row->options(), QStringList({"None", "1:0x0000", "1:0x7FF0_Timer0"}));
    EXPECT_EQ(row->text(), "1:0x7FF0_Timer0");

    row->clearOptions();
    FillN16AddressOptions(*row, QStringLiteral("0x080020"), project);
    // 0x080010 / 2 = 0x040008 gives 4:0x0008, with the suffix kept after the register form.
    EXPECT_EQ(row->options(), QStringList({"4:0x0008_Speed", "4:0x0010"}));
    EXPECT_EQ(row->text(), "4:0x0010");
}

TEST_F(GridServicesTest, NoneWhenNothingMatchesOrTheListIsEmpty)
{
    for (int mode : {1, 2}) {
        project.iniFlags.addressDisplayMode = mode;
        // The row is given some other text first, so each None below is set by the fill.
        row->setText(QStringLiteral("x"));
        FillN16AddressOptions(*row, QStringLiteral("0x080030"), project);
        EXPECT_EQ(row->text(), "None");
        FillN16AddressOptions(*row, QStringLiteral("None"), project);
        EXPECT_EQ(row->text(), "None");
        FillN16AddressOptions(*row, QString(), project);
        EXPECT_EQ(row->text(), "None");

        row->clearOptions();
        row->addOption(ui().strPropNone);
        // The N64 list adds nothing here, so only None is offered and shown.
        FillN64AddressOptions(*row, QStringLiteral("0x030000"), project);
        EXPECT_EQ(row->options(), QStringList({"None"}));
        EXPECT_EQ(row->text(), "None");
    }
    LanguageScope chinese(kLanguageChinese);
    FillN16AddressOptions(*row, QStringLiteral("0x080030"), project);
    // The None written is the current language's word.
    EXPECT_EQ(row->text(), "无");
}

TEST_F(GridServicesTest, IconsMatchTheFileNameOnSixCharacters)
{
    auto& icons = project.iconTable.pictures;
    icons.Append(std::make_unique<CUnit>(1, QStringLiteral("DI0001-Arrow"), QStringLiteral("DI0001-arrow")));
    icons.Append(std::make_unique<CUnit>(2, QStringLiteral("DI0002-Lamp"), QStringLiteral("DI0002-lamp")));
    // Icons are matched on the first six characters, so the old name still finds DI0002, shown
    // with the table's name.
    FillIconOptions(*row, QStringLiteral("DI0002-an old name"), project);
    EXPECT_EQ(row->options(), QStringList({"None", "DI0001-Arrow", "DI0002-Lamp"}));
    EXPECT_EQ(row->text(), "DI0002-Lamp");
    FillIconOptions(*row, QStringLiteral("DI0003"), project);
    EXPECT_EQ(row->text(), "None");
    // A name with no match shows None and adds no option.
    EXPECT_EQ(row->options().size(), 3);
}

TEST_F(GridServicesTest, FontListsWithAndWithoutTheKeyboardFlag)
{
    auto font = [](const char* name) {
        FontLibraryInfo info;
        info.fontName = QString::fromLatin1(name);
        return info;
    };
    const std::vector<FontLibraryInfo> builtIn = {font("8 ASCII"), font(""), font("16 GB2312")};
    const std::vector<FontLibraryInfo> slots = {font("My Font"), font(""), font("8 ASCII"), font("Other")};
    PropItem* fontRow = Row(PaneGrid::kStaticString, 1, 0);
    fontRow->setText(QStringLiteral("Kept"));

    FillFontOptions(*fontRow, builtIn, slots, false);
    // Without the keyboard flag only the slot fonts are offered, with empty names and repeated
    // names dropped.
    EXPECT_EQ(fontRow->options(), QStringList({"My Font", "8 ASCII", "Other"}));
    FillFontOptions(*fontRow, builtIn, slots, true);
    // With the flag the built-in fonts come first and then the slots, again with no empty or
    // repeated names.
    EXPECT_EQ(fontRow->options(), QStringList({"8 ASCII", "16 GB2312", "My Font", "Other"}));
    EXPECT_FALSE(fontRow->allowEdit());
    // Refilling the options leaves the row's text as it was.
    EXPECT_EQ(fontRow->text(), "Kept");
}

TEST_F(GridServicesTest, PaneRefillsTheSevenFontRows)
{
    CFontLibrary fonts;
    fonts.ResetFontSlots();
    pane.SetFontLibrary(&fonts);
    project.iniFlags.keyboardFlag = 1;
    pane.RefillFontLists();
    for (int grid : kFontGrids) {
        PropItem* fontRow = Row(grid, 1, 0);
        EXPECT_EQ(fontRow->key(), PropKey::kFont) << grid;
        EXPECT_EQ(fontRow->name(), "Font") << grid;
        // Builds the expected list the same way: system fonts then slots, each non-empty name
        // once.
        QStringList expected;
        for (const auto& list : {&fonts.SystemFonts(), &fonts.Slots()})
            for (const FontLibraryInfo& f : *list)
                if (!f.fontName.isEmpty() && !expected.contains(f.fontName))
                    expected << f.fontName;
        EXPECT_EQ(fontRow->options(), expected) << grid;
    }
}

TEST_F(GridServicesTest, GeometryRowsShowTheRectangleUncheckedAndIgnoreKindsWithoutGeneral)
{
    CPageElement* key = AddElement(ElementKind::kVirtualKey, {-5, 700, 2000, 710});
    pane.RefreshGeometryProps(key, ElementKind::kVirtualKey);
    PropItem* general = pane.GetFirstGroup(ElementKind::kVirtualKey);
    ASSERT_NE(general, nullptr);
    // The rows show the rectangle as stored: left -5, top 700, width 2000 - (-5) = 2005, height
    // 10, with no limit to the screen.
    EXPECT_EQ(general->sub(2)->integer(), -5);
    EXPECT_EQ(general->sub(3)->integer(), 700);
    EXPECT_EQ(general->sub(4)->integer(), 2005);
    EXPECT_EQ(general->sub(5)->integer(), 10);

    // These kind numbers, and 0, give no General group.
    for (int kind : {108, 113, 114, 115, 116, 117, 110, 0})
        EXPECT_EQ(pane.GetFirstGroup(kind), nullptr) << kind;
    const QString pageWidth = Row(PaneGrid::kPage, 0, 2)->text();
    pane.RefreshGeometryProps(key, ElementKind::kPage);
    pane.RefreshGeometryProps(key, ElementKind::kPopupWindow);
    // Refreshing for a page, a popup window or a null element changes neither the page row nor the
    // popup row.
    pane.RefreshGeometryProps(nullptr, ElementKind::kVirtualKey);
    EXPECT_EQ(Row(PaneGrid::kPage, 0, 2)->text(), pageWidth);
    EXPECT_EQ(Row(PaneGrid::kPopWindow, 0, 2)->integer(), 0);
}

TEST_F(GridServicesTest, EveryKindWithGeneralGroupHasNameIdAndGeometryInOrder)
{
    const int keys[] = {PropKey::kName, PropKey::kId, PropKey::kX, PropKey::kY, PropKey::kWidth, PropKey::kHeight};
    // Each such kind's General group holds Name, ID, X, Y, Width and Height in that order, with
    // Name read-only and the ID spin capped at the kind's limit minus one.
    for (int kind : kKindsWithGeneralGroup) {
        PropItem* general = pane.GetFirstGroup(kind);
        ASSERT_NE(general, nullptr) << kind;
        EXPECT_EQ(general->name(), "General");
        ASSERT_EQ(general->subCount(), 6) << kind;
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(general->sub(i)->key(), keys[i]) << kind << " " << i;
        EXPECT_FALSE(general->sub(0)->isEnabled());
        EXPECT_EQ(general->sub(1)->spinHigh(), limits.ForKind(kind) - 1) << kind;
        EXPECT_EQ(general->sub(2)->name(), "X");
    }
    EXPECT_EQ(pane.GetFirstGroup(ElementKind::kDrawPad)->sub(0)->text(), "Draw Pad");
    // The graph's width row is labelled Area Width.
    EXPECT_EQ(pane.GetFirstGroup(ElementKind::kGraph)->sub(4)->name(), "Area Width");
}

} // namespace
