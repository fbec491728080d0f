// The user bin commands on a new project's tree: Add File, Delete and the relabelling of the
// other files.
#include <QDir>

#include "PageCommandsFixture.h"
#include "project/UsrBinTable.h"
#include "resources/TreeFileDialogs.h"
#include "resources/UsrBinCommands.h"
#include "support/FileSizeLimit.h"
#include "support/Files.h"

namespace {

using namespace TreeCommand;

// Answers Add File with fixed paths.
class FixedFileChoice : public ITreeFileDialogs {
public:
    QStringList paths;
    int asked = 0;

    QStringList ChooseUsrBinFiles() override
    {
        ++asked;
        return paths;
    }
};

class UsrBinCommandsTest : public PageCommandsTest {
protected:
    void SetUp() override
    {
        PageCommandsTest::SetUp();
        context.fileDialogs = &choice;
        RegisterUsrBinCommands(commands, context);
    }

    CTreeNode* UsrBinRoot() const { return tree.FirstRoot()->FirstChildOfKind(NodeKind::kUsrBinRoot); }

    // A source file of the size; each one in a folder of its own, so that names can repeat.
    QString Source(const QString& name, int size)
    {
        const QString folder = Path(QStringLiteral("sources/%1/").arg(++m_sources));
        QDir().mkpath(folder);
        WriteFile(folder + name, QByteArray(size, 'u'));
        return folder + name;
    }

    CTreeNode* NodeOfFile(const QString& name) const
    {
        for (const auto& child : UsrBinRoot()->Children()) {
            if (child->Label().mid(CUsrBinTable::kAddressPartLength) == name)
                return child.get();
        }
        return nullptr;
    }

    // Runs one step: "+name:size" adds a file of that size, "-name" deletes the file's node and
    // "~name" deletes the file's copy in "USRBIN" behind the project's back.
    void Step(const QString& step)
    {
        const QString name = step.mid(1).section(u':', 0, 0);
        switch (step.at(0).unicode()) {
        case u'+':
            choice.paths = {Source(name, step.section(u':', 1).toInt())};
            Run(kAddUsrBinFile, UsrBinRoot());
            break;
        case u'-':
            ASSERT_NE(NodeOfFile(name), nullptr) << qPrintable(name);
            Run(kDeleteUsrBinFile, NodeOfFile(name));
            break;
        case u'~':
            ASSERT_TRUE(QFile::remove(project.GetUsrBinPath() + name));
            break;
        default:
            FAIL() << qPrintable(step);
        }
    }

    FixedFileChoice choice;

private:
    int m_sources = 0;
};

struct UsrBinCase {
    const char* what;
    QStringList before; // steps that set the case up
    QString last;       // the step under test
    QStringList labels; // the nodes under "USR.BIN" afterwards
    QStringList lines;  // the output of the last step
    bool modified;      // whether the last step modified the project
};

void PrintTo(const UsrBinCase& c, std::ostream* out)
{
    *out << c.what;
}

const QString kLongName = QString(125, u'n') + QStringLiteral(".bin"); // 129 characters

const UsrBinCase kUsrBinCases[] = {
    {"a second file goes after the first", {"+a.bin:1000"}, "+b.bin:500", {"0x000000_a.bin", "0x0003E8_b.bin"}, {}, true},
    {"deleting the first moves the second up", {"+a.bin:1000", "+b.bin:500"}, "-a.bin", {"0x000000_b.bin"}, {}, true},
    {"a delete in the middle of three", {"+a.bin:100", "+b.bin:50", "+c.bin:30"}, "-b.bin",
     {"0x000000_a.bin", "0x000064_c.bin"}, {}, true},
    {"the whole capacity in one file", {}, "+full.bin:262144", {"0x000000_full.bin"}, {}, true},
    {"one byte more than the capacity", {"+full.bin:262144"}, "+one.bin:1", {"0x000000_full.bin"},
     {"WARNING:The file size is too large! ( Max size 256K )"}, false},
    {"a file larger than the capacity", {}, "+big.bin:262145", {},
     {"WARNING:The file size is too large! ( Max size 256K )"}, false},
    {"a name already in the list", {"+a.bin:10"}, "+a.bin:20", {"0x000000_a.bin"}, {"ERROR:Failed! The file exists"}, false},
    {"an empty file", {}, "+empty.bin:0", {}, {"WARNING:The file size is 0! ( Max size 256K )"}, false},
    {"a name of 129 characters", {}, "+" + kLongName + ":5", {},
     {"ERROR:The file name is too long! ( Max 128 characters )"}, false},
    // The list loses the record although there is no copy to delete: the others move up and the
    // changed list is saved.
    {"a delete whose copy went", {"+a.bin:100", "+b.bin:50", "~a.bin"}, "-a.bin", {"0x000000_b.bin"}, {}, true},
    // With the last copy gone no bytes are used any more: the next file starts at 0.
    {"an add after the last copy went", {"+a.bin:100", "~a.bin", "-a.bin"}, "+c.bin:10", {"0x000000_c.bin"}, {}, true},
};

class UsrBinCaseTest : public UsrBinCommandsTest, public ::testing::WithParamInterface<UsrBinCase> {};

TEST_P(UsrBinCaseTest, NodesAndListAgree)
{
    const UsrBinCase& c = GetParam();
    for (const QString& step : c.before)
        ASSERT_NO_FATAL_FAILURE(Step(step));
    project.modified = 0;
    OutputCapture lines;
    ASSERT_NO_FATAL_FAILURE(Step(c.last));
    EXPECT_EQ(ChildLabels(UsrBinRoot()), c.labels);
    EXPECT_EQ(lines.Texts(), c.lines);
    EXPECT_EQ(project.modified != 0, c.modified);
    QStringList listed;
    for (const __USR_BIN_INFO& file : project.usrBinTable.Files())
        listed << CUsrBinTable::Label(file);
    EXPECT_EQ(listed, c.labels);
}

INSTANTIATE_TEST_SUITE_P(Cases, UsrBinCaseTest, ::testing::ValuesIn(kUsrBinCases));

TEST_F(UsrBinCommandsTest, AddFileAddsEveryChosenFileInOrderAndSelectsTheLast)
{
    CTreeNode* root = UsrBinRoot();
    choice.paths = {Source("a.bin", 1000), Source("empty.bin", 0), Source("b.bin", 500), Path("missing.bin")};
    OutputCapture lines;
    Run(kAddUsrBinFile, root);
    EXPECT_EQ(choice.asked, 1);
    EXPECT_EQ(ChildLabels(root), (QStringList{"0x000000_a.bin", "0x0003E8_b.bin"}));
    EXPECT_EQ(lines.Texts(), QStringList{"WARNING:The file size is 0! ( Max size 256K )"});
    EXPECT_TRUE(root->Expanded());
    EXPECT_EQ(tree.Selected(), root->Child(1));
    EXPECT_EQ(root->Child(1)->Kind(), NodeKind::kUsrBinFile);
    EXPECT_EQ(root->Child(1)->Image(), 30);
    EXPECT_EQ(ReadFile(project.GetUsrBinPath() + "b.bin"), QByteArray(500, 'u'));

    // Cancelling the choice changes nothing.
    project.modified = 0;
    choice.paths.clear();
    Run(kAddUsrBinFile, root);
    EXPECT_EQ(root->ChildCount(), 2);
    EXPECT_EQ(project.modified, 0);
}

TEST_F(UsrBinCommandsTest, AFileThatCannotBeCopiedIsNamedAndTheOthersAreAdded)
{
    CTreeNode* root = UsrBinRoot();
    // The disk takes no file larger than 60 bytes: the first file does not fit.
    choice.paths = {Source("a.bin", 100), Source("b.bin", 50), Source("c.bin", 30)};
    const QString usrBin = project.GetUsrBinPath();
    ASSERT_TRUE(QDir().mkpath(usrBin));
    OutputCapture lines;
    {
        FileSizeLimit fullDisk(60);
        Run(kAddUsrBinFile, root);
    }
    EXPECT_EQ(ChildLabels(root), (QStringList{"0x000000_b.bin", "0x000032_c.bin"}));
    ASSERT_EQ(lines.Texts().size(), 1);
    EXPECT_TRUE(lines.Texts()[0].startsWith("ERROR:a.bin is not imported, its file can not be written: "))
        << qPrintable(lines.Texts()[0]);
    EXPECT_EQ(QDir(usrBin).entryList(QDir::Files | QDir::Hidden), (QStringList{"b.bin", "c.bin"}));
    EXPECT_EQ(project.modified, 1);
}

TEST_F(UsrBinCommandsTest, ANodeTheListDoesNotKnowOnlyGoes)
{
    Step("+a.bin:100");
    Step("+b.bin:50");
    CTreeNode* root = UsrBinRoot();
    tree.Append(root, QStringLiteral("0x000010_stray.bin"), NodeKind::kUsrBinFile, 30);
    tree.Append(root, QString(), NodeKind::kUsrBinFile, 30);
    project.modified = 0;
    Run(kDeleteUsrBinFile, root->Child(2));
    Run(kDeleteUsrBinFile, root->Child(2));
    EXPECT_EQ(ChildLabels(root), (QStringList{"0x000000_a.bin", "0x000064_b.bin"}));
    EXPECT_EQ(project.usrBinTable.Files().size(), 2u);
    EXPECT_EQ(project.modified, 0);
}

TEST_F(UsrBinCommandsTest, RelabelKeepsTheLabelsOfUnknownFiles)
{
    Step("+a.bin:100");
    Step("+b.bin:50");
    CTreeNode* root = UsrBinRoot();
    tree.SetLabel(root->Child(1), QStringLiteral("0x999999_b.bin"));
    tree.Append(root, QStringLiteral("0x000005_other.bin"), NodeKind::kUsrBinFile, 30);
    RelabelUsrBinItems(tree, *root, project.usrBinTable);
    EXPECT_EQ(ChildLabels(root), (QStringList{"0x000000_a.bin", "0x000064_b.bin", "0x000005_other.bin"}));
}

} // namespace
