// The VP export: the CSV bytes from the page files, in both display forms, with the quoting of
// fields and the code page of the module; the command's save, file choice and write.
#include "project/ProjectFixture.h"

#include <QDir>

#include "editor/PageElement.h"
#include "editor/PageFile.h"
#include "editor/WorkArea.h"
#include "project/VpMemory.h"
#include "resources/TreeFileDialogs.h"
#include "resources/VpExport.h"

namespace {

// One page element as the test writes it: its kind number, its id on the page and the VP name it
// refers to.
struct Element {
    int kind;
    int id;
    const char* vp;
};

// Starts each test from a new project with four VPs in the address table. Only uses of table
// entries are exported, so the 0x020008 used later, never added, gives no line.
class VpExportTest : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(NewProject());
        project.addressTable.NewStrAddress(); // 0x000080
        project.addressTable.NewN16Address(); // 0x080000
        project.addressTable.NewN32Address(); // 0x020000
        project.addressTable.NewN32Address(); // 0x020004
    }

    // A page of the pages table with its page file holding the elements.
    void AddPage(int id, const QString& text, std::initializer_list<Element> elements)
    {
        // Without a name the page comes from NewPage, which must hand out the expected id; with
        // one, AddPageWithId places it. The page file is then stored under its id's key.
        if (text.isEmpty())
            ASSERT_EQ(project.pagesTable.NewPage(), id);
        else
            ASSERT_EQ(project.pagesTable.AddPageWithId(quint32(id), text), id);
        CWorkArea page;
        page.pageName = project.pagesTable.Pages().FindById(quint32(id))->name;
        for (const Element& e : elements) {
            auto element = std::make_unique<CPageElement>();
            element->kind = e.kind;
            element->id = e.id;
            element->vpName = QString::fromLatin1(e.vp);
            page.elements.Append(std::move(element));
        }
        PageFile::Store(project.GetPagesPath() + CPagesTable::PageKey(quint32(id)), page, project.Context());
    }

    // The example project: a String Variable on PG0000, two Number Variables and a Draw Pad on
    // PG0001-main.
    void AddExamplePages()
    {
        // PG0000 has no name, and PG0001 gets "-main" in the export's page column.
        AddPage(0, QString(), {{101, 0, "0x000080"}});
        AddPage(1, QStringLiteral("main"), {{103, 0, "0x020000"}, {103, 1, "0x020000"}, {118, 0, "0x020004"}});
    }

    static QByteArray Lines(std::initializer_list<const char*> lines)
    {
        // The header and each line end with a comma before CR LF.
        QByteArray bytes("VP Type,VP Address,Page Name,Element Name,Element ID,\r\n");
        for (const char* line : lines)
            bytes += QByteArray(line) + "\r\n";
        return bytes;
    }

    OutputCapture output;
};

// Lines go by VP group, strings before 16-bit before 32-bit, and by table order within a group. A
// VP used twice gives two lines, and kind 118 leaves the element name empty. Addresses stay linear
// in the Modbus display, and nothing is logged.
TEST_F(VpExportTest, EveryUseIsALineInGroupAndTableOrderInBothDisplayForms)
{
    ASSERT_NO_FATAL_FAILURE(AddExamplePages());
    const QByteArray expected = Lines({"STR,0x000080,PG0000,String Variable,0,",
                                       "N32,0x020000,PG0001-main,Number Variable,0,",
                                       "N32,0x020000,PG0001-main,Number Variable,1,", "N32,0x020004,PG0001-main,,0,"});
    EXPECT_EQ(VpExportBytes(project), expected);
    project.iniFlags.addressDisplayMode = VpMemory::kModbusDisplay;
    EXPECT_EQ(VpExportBytes(project), expected);
    EXPECT_TRUE(output.Texts().isEmpty());
}

TEST_F(VpExportTest, NoUsedVpGivesTheHeaderAlone)
{
    ASSERT_NO_FATAL_FAILURE(AddPage(0, QString(), {{103, 0, "None"}, {103, 1, "0x020008"}}));
    EXPECT_EQ(VpExportBytes(project), Lines({}));
}

TEST_F(VpExportTest, NamesAreCodePage936AndQuotedWhereTheyWouldSplitTheLine)
{
    // Reserves a graph block and adds its table entry by hand, labelled with its array length. The
    // export writes that label in the address column, as it writes "0x02FFE0_Timer0" for the timer
    // VP.
    project.addressTable.Factory().AllocGraphBlock(20);
    project.addressTable.GraphAddresses().push_back(
        std::make_unique<CAddress>(0x06001e, QStringLiteral("0x06001e_(array=20)"), 20));
    ASSERT_NO_FATAL_FAILURE(AddPage(2, QString::fromUtf8("主页"), {{124, 0, "0x02FFE0"}, {109, 0, "0x06001e"}}));
    ASSERT_NO_FATAL_FAILURE(AddPage(3, QStringLiteral("a,b"), {{103, 4, "0x080000"}, {109, 1, "0x06001E"}}));
    ASSERT_NO_FATAL_FAILURE(AddPage(4, QStringLiteral("say \"hi\""), {{101, 2, "0x000080"}}));
    // A field holding a comma or quote is quoted, with inner quotes doubled. The non-Latin page
    // name is written as code page 936 bytes, not UTF-8.
    EXPECT_EQ(VpExportBytes(project),
              Lines({"STR,0x000080,\"PG0004-say \"\"hi\"\"\",String Variable,2,",
                     "N16,0x080000,\"PG0003-a,b\",Number Variable,4,",
                     "N32,0x02FFE0_Timer0,PG0002-\xD6\xF7\xD2\xB3,Timer,0,",
                     "Graph VP,0x06001e_(array=20),PG0002-\xD6\xF7\xD2\xB3,Graph,0,"}));
}

TEST_F(VpExportTest, AnUnreadablePageIsReportedAndAMissingOneSkipped)
{
    ASSERT_NO_FATAL_FAILURE(AddExamplePages());
    // Page 2's file is overwritten with text that is not a page, and page 3's file is removed. The
    // first gives one ERROR line naming the page; the second is left out without a message.
    // Neither adds an export line.
    ASSERT_NO_FATAL_FAILURE(AddPage(2, QStringLiteral("bad"), {{101, 0, "0x000080"}}));
    ASSERT_NO_FATAL_FAILURE(AddPage(3, QStringLiteral("gone"), {{101, 0, "0x000080"}}));
    Write(project.GetPagesPath() + QStringLiteral("PG0002"), QByteArray("not a page"));
    QFile::remove(project.GetPagesPath() + QStringLiteral("PG0003"));
    EXPECT_EQ(VpExportBytes(project),
              Lines({"STR,0x000080,PG0000,String Variable,0,", "N32,0x020000,PG0001-main,Number Variable,0,",
                     "N32,0x020000,PG0001-main,Number Variable,1,", "N32,0x020004,PG0001-main,,0,"}));
    EXPECT_EQ(output.Texts(), QStringList{QStringLiteral("ERROR:The page PG0002-bad could not be opened!")});
}

// Answers the export file choice with a set path, an empty one meaning cancelled. It logs "choose"
// so the order against the save can be checked, and log must be set before the first call.
class AnsweredFileDialogs : public ITreeFileDialogs {
public:
    QString path;
    QStringList* log = nullptr;
    QString VpExportPath() override
    {
        *log << QStringLiteral("choose");
        return path;
    }
};

TEST_F(VpExportTest, TheCommandSavesFirstAndWritesTheWholeFile)
{
    ASSERT_NO_FATAL_FAILURE(AddExamplePages());
    QStringList log;
    bool saves = true;
    AnsweredFileDialogs dialogs;
    dialogs.log = &log;
    TreeCommandContext context;
    context.project = &project;
    context.fileDialogs = &dialogs;
    context.saveProject = [&] {
        log << QStringLiteral("save");
        return saves;
    };
    const QString target = Path(QStringLiteral("export.csv"));

    // A failed or cancelled save ends the command before the file choice.
    saves = false;
    dialogs.path = target;
    // The save fails, so the command stops before asking for a file.
    ExportVpCommand(context);
    EXPECT_EQ(log, QStringList{QStringLiteral("save")});
    EXPECT_FALSE(Exists(target));
    // A cancelled choice writes nothing.
    saves = true;
    log.clear();
    dialogs.path.clear();
    // An empty path is a cancelled choice: both steps happen, but no file is written.
    ExportVpCommand(context);
    EXPECT_EQ(log, (QStringList{QStringLiteral("save"), QStringLiteral("choose")}));
    EXPECT_TRUE(Entries(root).filter(QStringLiteral(".csv")).isEmpty());
    // A folder that cannot be written: the ERROR line, and no file.
    dialogs.path = Path(QStringLiteral("no-such-folder/export.csv"));
    // The error names only the file, and the command does not create the missing folder.
    ExportVpCommand(context);
    EXPECT_EQ(output.Texts(), QStringList{QStringLiteral("ERROR:Can not write the file export.csv")});
    EXPECT_FALSE(Exists(Path(QStringLiteral("no-such-folder"))));
    // The file.
    dialogs.path = target;
    ExportVpCommand(context);
    EXPECT_EQ(Read(target), VpExportBytes(project));
    // The header plus four use lines.
    EXPECT_EQ(Read(target).count("\r\n"), 5);
}

} // namespace
