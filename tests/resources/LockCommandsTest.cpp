// The USB access lock and the font choice on a project's tree.
#include "PageCommandsFixture.h"
#include "resources/LockCommands.h"
#include "resources/TreeMenus.h"

namespace {

using namespace TreeCommand;

// Page-command fixture with the lock and font commands registered, so Run can reach
// kDeletePassword.
class LockCommandsTest : public PageCommandsTest {
protected:
    void SetUp() override
    {
        PageCommandsTest::SetUp();
        RegisterLockCommands(commands, context);
    }

    CTreeNode* Lock() const { return tree.RootHandle(CategoryRoot::UsbLock); }

    // The command ids of the lock's menu.
    std::vector<int> LockMenu() const
    {
        std::vector<int> ids;
        // The third argument is true only while a password is set; the lock must yield a menu,
        // since the optional is read directly.
        const std::optional<TreeMenu> menu = PopupMenuFor(*Lock(), true, !project.password.isEmpty());
        for (const TreeMenuItem& item : menu->items)
            ids.push_back(item.id);
        return ids;
    }
};

// Image 21 stands for no password and 22 for a set one; the menu offers only the command that fits
// the current state.
TEST_F(LockCommandsTest, SetAndDeletePasswordChangeTheLockAndItsMenu)
{
    ASSERT_NE(Lock(), nullptr);
    EXPECT_EQ(Lock()->Image(), 21);
    EXPECT_EQ(LockMenu(), std::vector<int>{kSetPassword});

    project.modified = 0;
    OutputCapture lines;
    SetPasswordCommand(tree, *Lock(), QStringLiteral("abcd"), context);
    EXPECT_EQ(project.password, QStringLiteral("abcd"));
    EXPECT_EQ(Lock()->Image(), 22);
    EXPECT_EQ(project.modified, 1);
    EXPECT_EQ(LockMenu(), std::vector<int>{kDeletePassword});

    project.modified = 0;
    Run(kDeletePassword, Lock());
    EXPECT_TRUE(project.password.isEmpty());
    EXPECT_EQ(Lock()->Image(), 21);
    EXPECT_EQ(project.modified, 1);
    EXPECT_EQ(LockMenu(), std::vector<int>{kSetPassword});
    // The password goes nowhere but into the project.
    EXPECT_TRUE(lines.Texts().isEmpty());

    // On another node the commands do nothing.
    project.modified = 0;
    // Only the lock node takes a password: on the Pages root the password stays empty and modified
    // stays 0.
    SetPasswordCommand(tree, *PagesRoot(), QStringLiteral("x"), context);
    EXPECT_TRUE(project.password.isEmpty());
    EXPECT_EQ(project.modified, 0);
}

// A cancelled dialog (nullopt) and an empty QString both leave the item label, the selection and
// the output untouched; only a named font relabels the first item, stores the selection and prints
// one "Setting font:" line.
TEST_F(LockCommandsTest, SelectFontTakesANamedFontOnly)
{
    // An old project's tree carries a font root with its item.
    CTreeNode* fontRoot = tree.Append(tree.FirstRoot(), QStringLiteral("Font"), NodeKind::kFontRoot, 25);
    tree.Append(fontRoot, QStringLiteral("old"), NodeKind::kFontItem, 26);
    struct Case {
        const char* what;
        std::optional<QString> answer;
        QString label;
        QString selection;
        QStringList lines;
    };
    const Case cases[] = {
        {"a cancelled dialog", std::nullopt, "old", "", {}},
        {"a dialog without a chosen font", QString(), "old", "", {}},
        {"a chosen font", QStringLiteral("0_32_ASC"), "0_32_ASC", "0_32_ASC", {"Setting font:0_32_ASC"}},
    };
    project.modified = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OutputCapture lines;
        SelectFontCommand(tree, *fontRoot, c.answer, context);
        EXPECT_EQ(fontRoot->Child(0)->Label(), c.label);
        EXPECT_EQ(project.fontSelection, c.selection);
        EXPECT_EQ(lines.Texts(), c.lines);
    }
    // Choosing a font never marks the project modified, not even in the case that changed it.
    EXPECT_EQ(project.modified, 0);

    // A font root without an item only takes the choice.
    CTreeNode* bareRoot = tree.Append(tree.FirstRoot(), QStringLiteral("Font"), NodeKind::kFontRoot, 25);
    OutputCapture lines;
    SelectFontCommand(tree, *bareRoot, QStringLiteral("1_16_GB"), context);
    EXPECT_FALSE(bareRoot->HasChildren());
    EXPECT_EQ(project.fontSelection, QStringLiteral("1_16_GB"));
    EXPECT_EQ(lines.Texts(), QStringList{"Setting font:1_16_GB"});
}

} // namespace
