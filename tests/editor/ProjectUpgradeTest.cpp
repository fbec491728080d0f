// Upgrading a project of an older format: pools, blocks, timers and every page file.
#include "project/ProjectFixture.h"

#include <QImage>

#include "editor/ElementKind.h"
#include "editor/PageElement.h"
#include "editor/PageFile.h"
#include "editor/ProjectUpgrade.h"
#include "editor/WorkArea.h"
#include "support/ArchiveBytes.h"

namespace {

class ProjectUpgradeTest : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        NewProject();
        project.addressTable.Reset(); // old projects know neither the buffer VP nor the timers
    }

    static ArchiveContext Version(int version)
    {
        ArchiveContext context;
        context.formatVersion = version;
        return context;
    }

    static std::unique_ptr<CPageElement> Element(int kind, PixelRect rect = {10, 10, 60, 40})
    {
        auto element = std::make_unique<CPageElement>();
        element->kind = kind;
        element->pageRect = rect;
        element->fontName = QStringLiteral("Old font");
        return element;
    }

    // A page file of an older format with a text element of each old kind, a Touch Key and a
    // knob slider. The page model writes the current format only, so the bytes are cut to the
    // older layout: element records without the 16-bit VP width (302) and the 64-bit range
    // (333), and only the id allocators that format knew.
    void WriteOldPage(quint32 id, int version)
    {
        std::vector<std::unique_ptr<CPageElement>> elements;
        for (int kind : {ElementKind::kStringVariable, ElementKind::kStaticString, ElementKind::kNumberVariable, 100})
            elements.push_back(Element(kind));
        auto slider = Element(ElementKind::kProgressBar, {100, 10, 200, 30});
        slider->mode = 4;
        slider->iconName = QStringLiteral("DI0001-knob");
        elements.push_back(std::move(slider));

        const int newerBytes = (version < 302 ? 2 : 0) + (version < 333 ? 16 : 0);
        QByteArray bytes;
        CArchive ar(&bytes, CArchive::Mode::Store, Version(version));
        StorePageHead(ar, CPagesTable::PageKey(id));
        ar.WriteCount(quint32(elements.size()));
        for (const auto& element : elements) {
            ar.WriteObject(element.get());
            bytes.chop(newerBytes);
        }
        for (int list = 0; list < 3; ++list) // page events and the two unused lists
            ar.WriteCount(0);
        for (int i = 0; i < PageAllocatorCount(version); ++i)
            CSequenceFactory().Serialize(ar);
        ar.WriteCount(0); // the page VP lists
        ar.WriteCount(0);
        Write(project.GetPagesPath() + CPagesTable::PageKey(id), bytes);
        project.pagesTable.AddPageWithId(id, QString());
    }

    void AddKnobIcon()
    {
        project.iconTable.pictures.Append(
            std::make_unique<CUnit>(1, QStringLiteral("DI0001-knob"), QStringLiteral("DI0001-knob")));
        ASSERT_TRUE(QImage(20, 20, QImage::Format_RGB32).save(project.GetIconsPath() + "DI0001-knob.bmp", "BMP"));
    }

    void LoadPage(quint32 id, CWorkArea& page)
    {
        PageFile::Load(project.GetPagesPath() + CPagesTable::PageKey(id), page, Version(432));
    }
};

TEST_F(ProjectUpgradeTest, Version300)
{
    OutputCapture output;
    AddKnobIcon();
    CAddressTable& vps = project.addressTable;
    vps.AddAddress(VpMemory::kN16, 0x080002);
    vps.AddAddress(VpMemory::kN32, 0x020004);
    vps.AddAddress(VpMemory::kN64, 0x030008);
    vps.AddAddress(VpMemory::kString, 0x000100);
    vps.BitmapAddresses().push_back(std::make_unique<CAddress>(0x040000, QStringLiteral("0x040000_(20x10)"), 20, 10));
    vps.GraphAddresses().push_back(std::make_unique<CAddress>(0x060000, QStringLiteral("0x060000_(array=100)"), 100));
    WriteOldPage(0, 300);
    project.pagesTable.AddPageWithId(1, QStringLiteral("missing")); // no page file
    WriteOldPage(2, 300);
    project.config.formatVersion = 300;

    UpgradeProject(project);

    EXPECT_EQ(project.preUpgradeVersion, 300);
    EXPECT_EQ(project.FormatVersion(), 432);
    // Pools without the addresses in use.
    const CAddressFactory& factory = vps.Factory();
    EXPECT_FALSE(factory.Pool(VpMemory::kN16).contains(0x080002u));
    EXPECT_TRUE(factory.Pool(VpMemory::kN16).contains(0x080000u));
    EXPECT_FALSE(factory.Pool(VpMemory::kN32).contains(0x020004u));
    EXPECT_FALSE(factory.Pool(VpMemory::kN64).contains(0x030008u));
    EXPECT_FALSE(factory.Pool(VpMemory::kString).contains(0x000100u));
    // Blocks of the bitmap (3 bytes a row, 10 rows) and the graph (100) in use.
    EXPECT_EQ(vps.NewBitmapAddress(8, 1), 0x04001E);
    EXPECT_EQ(vps.Factory().AllocGraphBlock(10), 0x060064);
    // The eight timers.
    ASSERT_EQ(vps.N32Addresses().size(), 9u);
    EXPECT_EQ(vps.N32Addresses()[1]->text, "0x02FFE0_Timer0");

    for (quint32 id : {0u, 2u}) {
        SCOPED_TRACE(id);
        CWorkArea page;
        LoadPage(id, page);
        const auto& elements = page.elements.Elements();
        ASSERT_EQ(elements.size(), 5u);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(elements[i]->fontName, "--x24 ASCII (VW)");
        EXPECT_EQ(elements[3]->fontName, "Old font"); // Touch Key
        EXPECT_EQ(elements[4]->pageRect, (PixelRect{90, 10, 210, 30})); // half a knob each side
    }
    EXPECT_FALSE(Exists(project.GetPagesPath() + "PG0001"));
    EXPECT_TRUE(output.Texts().isEmpty()) << output.Texts().join(u'\n').toStdString();
}

TEST_F(ProjectUpgradeTest, Version320OnlyFitsSliders)
{
    AddKnobIcon();
    WriteOldPage(0, 320);
    project.config.formatVersion = 320;
    UpgradeProject(project);
    EXPECT_TRUE(project.addressTable.N32Addresses().empty()); // no timers above 316
    CWorkArea page;
    LoadPage(0, page);
    EXPECT_EQ(page.elements.Elements()[0]->fontName, "Old font");
    EXPECT_EQ(page.elements.Elements()[4]->pageRect, (PixelRect{90, 10, 210, 30}));
    EXPECT_EQ(project.FormatVersion(), 432);
}

TEST_F(ProjectUpgradeTest, CurrentVersionIsNotUpgraded)
{
    WriteOldPage(0, 432);
    const QByteArray before = Read(project.GetPagesPath() + "PG0000");
    UpgradeProject(project);
    EXPECT_EQ(project.preUpgradeVersion, 432);
    EXPECT_EQ(Read(project.GetPagesPath() + "PG0000"), before);
    EXPECT_TRUE(project.addressTable.N32Addresses().empty());
}

TEST_F(ProjectUpgradeTest, DamagedPageIsReportedAndTheRestUpgraded)
{
    OutputCapture output;
    WriteOldPage(0, 300);
    project.pagesTable.AddPageWithId(1, QStringLiteral("Broken"));
    Write(project.GetPagesPath() + "PG0001", "not a page");
    WriteOldPage(2, 300);
    project.config.formatVersion = 300;
    UpgradeProject(project);

    ASSERT_EQ(output.Texts().size(), 1);
    EXPECT_TRUE(output.Texts()[0].startsWith("ERROR:Can not upgrade page PG0001-Broken"));
    EXPECT_EQ(Read(project.GetPagesPath() + "PG0001"), "not a page");
    CWorkArea page;
    LoadPage(2, page);
    EXPECT_EQ(page.elements.Elements()[0]->fontName, "--x24 ASCII (VW)");
    EXPECT_EQ(project.FormatVersion(), 432);
}

} // namespace
