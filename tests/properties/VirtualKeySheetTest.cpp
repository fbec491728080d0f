// The Virtual Key grid: its condition, target page, geometry and function rows loaded from a key
// and edited back; in both UI languages.
#include "KeySheetFixture.h"

namespace {

using namespace PropKey;

class VirtualKeySheetTest : public KeySheetFixture {
protected:
    CPageElement* key = nullptr;

    void SetUp() override
    {
        KeySheetFixture::SetUp();
        key = AddElement(ElementKind::kVirtualKey, {100, 50, 160, 90});
        key->monitorVp = QStringLiteral("0x080020");
        key->option = 9;
        key->targetPage = QStringLiteral("PG0003");
        key->touchFunction = QStringLiteral("VP := VP + Value");
        key->vpName = QStringLiteral("0x020000");
        Show(ElementKind::kVirtualKey, key);
    }
};

TEST_P(VirtualKeySheetTest, EveryRowShowsTheKey)
{
    EXPECT_EQ(TextOf(kMonitorVp), "0x080020");
    EXPECT_EQ(RowOf(kMonitorVp)->options(),
              QStringList({ui().strPropNone, "0x020000", "0x020004", "0x080010", "0x080020"}));
    EXPECT_TRUE(RowOf(kMonitorVp)->allowEdit());
    EXPECT_EQ(RowOf(kMonitorValue)->integer(), 9);
    EXPECT_EQ(TextOf(kTargetPage), "PG0003");
    EXPECT_EQ(TextOf(kCallOperation), ui().strPipVPVPPlusValue);
    EXPECT_EQ(TextOf(kVpAddress), "0x020000");
    EXPECT_NE(RowOf(kTitleValue), nullptr);

    // A string or 64-bit VP is not offered and loads as "None"; a page that went shows its key.
    for (const char* vp : {"0x000080", "0x030000", "None"}) {
        key->monitorVp = QString::fromLatin1(vp);
        key->targetPage = QStringLiteral("PG0042-Gone");
        pane.Reload();
        EXPECT_EQ(TextOf(kMonitorVp), ui().strPropNone) << vp;
        EXPECT_EQ(key->monitorVp, vp);
        EXPECT_EQ(TextOf(kTargetPage), "PG0042");
    }
    key->targetPage = QStringLiteral("None");
    pane.Reload();
    EXPECT_EQ(TextOf(kTargetPage), ui().strPropNone);
}

TEST_P(VirtualKeySheetTest, WithoutVpsBothVpRowsOfferOnlyNone)
{
    project.addressTable.N16Addresses().clear();
    project.addressTable.N32Addresses().clear();
    project.addressTable.N64Addresses().clear();
    project.addressTable.StrAddresses().clear();
    pane.Reload();
    EXPECT_EQ(RowOf(kMonitorVp)->options(), QStringList({ui().strPropNone}));
    EXPECT_EQ(RowOf(kVpAddress)->options(), QStringList({ui().strPropNone}));
    EXPECT_EQ(TextOf(kMonitorVp), ui().strPropNone);
    // The stored VP still shows.
    EXPECT_EQ(TextOf(kVpAddress), "0x020000");
}

TEST_P(VirtualKeySheetTest, MonitorRowsAndTarget)
{
    Edit(kMonitorVp, "0x020004");
    EXPECT_EQ(key->monitorVp, "0x020004");
    // Typed text is stored as typed; "None" as "None".
    Edit(kMonitorVp, "junk!");
    EXPECT_EQ(key->monitorVp, "junk!");
    Edit(kMonitorVp, ui().strPropNone);
    EXPECT_EQ(key->monitorVp, "None");
    // In the register form it is stored linear.
    project.iniFlags.addressDisplayMode = 1;
    pane.Reload();
    Edit(kMonitorVp, WordFormOf(project.addressTable.N16Addresses(), "0x080010"));
    EXPECT_EQ(key->monitorVp, "0x080010");

    // Monitor-Value: 1 and above; anything else is shown back, the project still modified.
    Edit(kMonitorValue, 2147483647);
    EXPECT_EQ(key->option, 2147483647);
    for (int refused : {0, -1}) {
        project.modified = 0;
        Edit(kMonitorValue, refused);
        EXPECT_EQ(key->option, 2147483647);
        EXPECT_EQ(RowOf(kMonitorValue)->integer(), 2147483647);
        EXPECT_EQ(project.modified.load(), 1);
    }

    Edit(kTargetPage, "PG0001-Main");
    EXPECT_EQ(key->targetPage, "PG0001-Main");
    Edit(kTargetPage, ui().strPropNone);
    EXPECT_EQ(key->targetPage, "None");
    EXPECT_EQ(Count("redraw"), 9);
}

TEST_P(VirtualKeySheetTest, GeometryAndTheCallRows)
{
    // The spin starts at 20; the rule's bound is 10.
    Edit(kWidth, 15);
    EXPECT_EQ(key->pageRect.Width(), 15);
    Edit(kHeight, 9);
    EXPECT_EQ(key->pageRect.Height(), 40);

    Edit(kCallKeyboard, ui().strPipKeyboardEnglish);
    EXPECT_EQ(key->touchFunction, "Keyboard English");
    EXPECT_EQ(TextOf(kCallOperation), ui().strPropNone);
    EXPECT_EQ(RowOf(kMinValue), nullptr);
    EXPECT_NE(RowOf(kInputLength), nullptr);
    EXPECT_EQ(RowOf(kVpAddress)->options().size(), 4);

    // A text that is no call word stores "None" and takes the Attributes away.
    Edit(kCallKey, "junk");
    EXPECT_EQ(key->touchFunction, "None");
    EXPECT_EQ(RowOf(kInputLength), nullptr);
    Edit(kCallKeyboard, ui().strPipPIPRTC);
    ASSERT_EQ(key->hasPopup, 1);
    EXPECT_EQ(key->popupTitle->mode, 4);
    EXPECT_EQ(Count("pair 4"), 1);
    EXPECT_EQ(RowOf(kTitleValue), nullptr);
    Edit(kCallKey, ui().strPipEnter);
    EXPECT_EQ(key->hasPopup, 0);
    EXPECT_EQ(Count("unpair"), 1);
}

SHEET_TEST_LANGUAGES(VirtualKeySheetTest);

} // namespace
