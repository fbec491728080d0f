// The animation commands of the resource tree and the frame list of the Animation Property
// dialog: frame rules, names, order, preview ticks, and what OK and Cancel leave on disk.
#include "ResourceCommandsFixture.h"

#include "editor/ClipboardFiles.h"
#include "resources/AnimationFrames.h"

using namespace TreeCommand;

namespace {

// Fixture on ResourceCommandsTest with helpers for packages and frames and a clock the tests set.
class AnimationCommandsTest : public ResourceCommandsTest {
protected:
    CAniPackage& NewPackage()
    {
        // A negative id means no package was made; on success the new package is the last in the
        // table.
        const int id = project.animationTable.NewPackage(project.GetResourceContext());
        EXPECT_GE(id, 0);
        return *project.animationTable.packages.back();
    }

    // A copy of the project's context with only the screen size changed, so frame rules can be
    // checked on other screens without touching the project.
    ResourceContext Screen(int width, int height) const
    {
        ResourceContext resources = project.GetResourceContext();
        resources.screenWidth = width;
        resources.screenHeight = height;
        return resources;
    }

    QString PackageFile(const CAniPackage& package, const QString& name) const
    {
        // A file in the package's folder, which lies under the animations path and is named by
        // package.Key().
        return project.GetAnimationsPath() + package.Key() + u'/' + name;
    }

    // A package of frames made through the dialog's list and OK.
    CAniPackage& PackageWithFrames(const QStringList& names, QSize size = QSize(40, 30))
    {
        // Every picture is made at the same size; Accept writes them into the package as its
        // frames.
        CAniPackage& package = NewPackage();
        QStringList paths;
        for (const QString& name : names)
            paths << Picture(name, size.width(), size.height());
        CAnimationFrames frames(package, project.GetResourceContext());
        frames.Import(paths);
        EXPECT_TRUE(frames.Accept());
        return package;
    }

    // The tests set this value to fix the digits a duplicate name gets.
    qint64 clockValue = 123456789;
    // Captures this, so each call reads clockValue as it is then.
    CAnimationFrames::Clock clock = [this] { return clockValue; };
};

} // namespace

TEST_F(AnimationCommandsTest, FrameRulesAreCheckedInOrderAndTheFirstFrameSetsTheSize)
{
    // Each case gives a screen, the limitation flag, picture sizes in import order and whether
    // each is accepted. In "the first frame's size", 480x272 is accepted, 480x270 and 272x480
    // differ from it and are refused, and 480x272 is accepted again.
    const struct {
        const char* what;
        QSize screen;
        bool noSizeLimitation;
        QList<QSize> pictures;
        QList<bool> accepted;
    } cases[] = {
        {"larger than the screen", {480, 272}, false, {{400, 400}, {480, 272}}, {false, true}},
        {"the first frame's size", {480, 272}, false, {{480, 272}, {480, 270}, {272, 480}, {480, 272}}, {true, false, false, true}},
        {"above the area limit", {800, 480}, false, {{800, 200}, {512, 256}}, {false, true}},
        {"without the area limit", {800, 480}, true, {{800, 200}}, {true}},
        {"the small screen's limit", {320, 240}, false, {{320, 240}}, {true}},
    };
    for (const auto& c : cases) {
        CAniPackage& package = NewPackage();
        CAnimationFrames frames(package, Screen(c.screen.width(), c.screen.height()));
        frames.SetNoSizeLimitation(c.noSizeLimitation);
        for (int i = 0; i < c.pictures.size(); ++i) {
            const QImage picture(c.pictures[i], QImage::Format_RGB32);
            EXPECT_EQ(frames.AcceptFrame(QStringLiteral("/p/%1.png").arg(i), picture), c.accepted[i]) << c.what << i;
            // A refusal writes one ERROR line naming the path; an accepted frame writes none.
            EXPECT_EQ(TakeLines(), c.accepted[i] ? QStringList() : QStringList{QStringLiteral("ERROR:Can not import :/p/%1.png").arg(i)})
                << c.what << i;
        }
        // The size of the first accepted picture: in "larger than the screen", indexOf(true) is 1,
        // giving 480x272.
        const QSize first = c.pictures[int(c.accepted.indexOf(true))];
        EXPECT_EQ(QSize(frames.Width(), frames.Height()), first) << c.what;
        // The area is compared as qint64: for 480x272 it is 130560.
        EXPECT_EQ(frames.FrameArea(), qint64(first.width()) * first.height()) << c.what;
    }
    // A picture that does not load is refused without a line.
    CAnimationFrames frames(NewPackage(), project.GetResourceContext());
    // A null QImage is a picture that did not load.
    EXPECT_FALSE(frames.AcceptFrame(QStringLiteral("/p/none.png"), QImage()));
    EXPECT_EQ(TakeLines(), QStringList());
}

TEST_F(AnimationCommandsTest, NewFramesAreSortedBitmapsAndADuplicateGetsSevenClockDigits)
{
    CAniPackage& package = NewPackage();
    CAnimationFrames frames(package, project.GetResourceContext(), clock);
    frames.Import({Picture("f3.bmp", 40, 30), Picture("F1.png", 40, 30), Picture("f2.jpg", 40, 30),
                   PalettePicture("palette.bmp", 40, 30)});
    // Each import gets a .bmp name, and the list comes out in name order; the palette picture is
    // not among them.
    EXPECT_EQ(frames.FrameNames(), (QStringList{"F1.bmp", "f2.bmp", "f3.bmp"}));
    EXPECT_EQ(TakeLines(), QStringList()); // the palette picture is dropped without a word
    // Importing f3 and F1 again: the clock 123456789 gives its last seven digits 3456789, so
    // f3.bmp's duplicate is f33456789.bmp.
    frames.Import({Sources() + QStringLiteral("f3.bmp"), Sources() + QStringLiteral("F1.png")});
    EXPECT_EQ(frames.FrameNames(), (QStringList{"F1.bmp", "F13456789.bmp", "f2.bmp", "f3.bmp", "f33456789.bmp"}));
    // With the clock at 42 there are fewer than seven digits, and 42 is appended as it is: f2 plus
    // 42 gives f242.bmp.
    clockValue = 42;
    EXPECT_EQ(frames.NewFrameName(QStringLiteral("/x/f2.png")), QStringLiteral("f242.bmp"));
    // A name not in use keeps its base name and its extension, even the upper-case .BMP.
    EXPECT_EQ(frames.NewFrameName(QStringLiteral("/x/new.BMP")), QStringLiteral("new.BMP"));
    for (const CAnimationFrames::Frame& frame : frames.Frames()) {
        EXPECT_EQ(frame.origin, CAnimationFrames::kNewFrame);
        EXPECT_EQ(frame.path, project.GetAnimationTempPath() + frame.name);
        // Every frame waits as a 24-bit bitmap of the picture's size.
        const QByteArray bytes = ReadFile(frame.path);
        EXPECT_TRUE(bytes.startsWith("BM")) << qPrintable(frame.name);
        // Offset 28 of a BMP file holds the bits per pixel of the info header.
        EXPECT_EQ(quint8(bytes.at(28)), 24) << qPrintable(frame.name);
        EXPECT_EQ(QImage(frame.path).size(), QSize(40, 30));
    }
    EXPECT_TRUE(frames.Changed());
    EXPECT_TRUE(package.frames.isEmpty()); // until OK
}

TEST_F(AnimationCommandsTest, OneImportPicksAtMost129Pictures)
{
    const QString one = Picture("one.png", 2, 2);
    const QString palette = PalettePicture("pal.bmp", 2, 2);
    // A palette picture and a missing file come first, then 140 copies of a usable picture; the
    // result is still 129.
    QStringList paths = {palette, Sources() + QStringLiteral("missing.png")};
    for (int i = 0; i < 140; ++i)
        paths << one;
    EXPECT_EQ(CAnimationFrames::PickPictures(paths).size(), 129);
}

TEST_F(AnimationCommandsTest, FramesMoveAndDeleteAndAnEmptiedListHasNoSize)
{
    CAniPackage& package = PackageWithFrames({"a.bmp", "b.bmp", "c.bmp"});
    CAnimationFrames frames(package, project.GetResourceContext());
    EXPECT_FALSE(frames.Changed());
    // Moving the top frame up, the bottom one down, or index -1 returns the index unchanged and
    // leaves Changed false.
    EXPECT_EQ(frames.MoveUp(0), 0);
    EXPECT_EQ(frames.MoveDown(2), 2);
    EXPECT_EQ(frames.MoveUp(-1), -1);
    EXPECT_FALSE(frames.Changed());
    // A move returns the frame's new index: from 2 up to 1.
    EXPECT_EQ(frames.MoveUp(2), 1);
    EXPECT_EQ(frames.FrameNames(), (QStringList{"a.bmp", "c.bmp", "b.bmp"}));
    EXPECT_EQ(frames.MoveDown(0), 1);
    EXPECT_EQ(frames.FrameNames(), (QStringList{"c.bmp", "a.bmp", "b.bmp"}));
    // Index 3 is past the end of three frames, so Delete returns false.
    EXPECT_FALSE(frames.Delete(3));
    EXPECT_TRUE(frames.Delete(1));
    EXPECT_EQ(frames.FrameNames(), (QStringList{"c.bmp", "b.bmp"}));
    // The size stays 40 wide while any frame is left.
    EXPECT_EQ(frames.Width(), 40);
    frames.Delete(0);
    frames.Delete(0);
    // Once the list is empty the size falls back to 0x0.
    EXPECT_EQ(QSize(frames.Width(), frames.Height()), QSize(0, 0));
    EXPECT_EQ(frames.FrameArea(), 0);
}

TEST_F(AnimationCommandsTest, AutoPlayShowsEachFrameThenNoneForOneTick)
{
    CAniPackage& package = PackageWithFrames({"a.bmp", "b.bmp", "c.bmp"});
    CAnimationFrames frames(package, project.GetResourceContext());
    // After ResetPlay each Tick returns the next frame index, then -1 for one tick after the last
    // frame, then starts over: three frames give a cycle of four ticks.
    frames.ResetPlay();
    std::vector<int> shown, counters;
    for (int tick = 0; tick < 9; ++tick) {
        shown.push_back(frames.Tick());
        counters.push_back(frames.PlayCounter());
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, -1, 0, 1, 2, -1, 0}));
    EXPECT_EQ(counters, (std::vector<int>{0, 1, 2, -1, 0, 1, 2, -1, 0}));
    CAnimationFrames none(NewPackage(), project.GetResourceContext());
    // With no frames every tick shows none.
    EXPECT_EQ(none.Tick(), -1);
}

TEST_F(AnimationCommandsTest, ThePreviewShowsSmallFramesCentredAndStretchesLargeOnes)
{
    // 40x30 fits in 160x120 and is centred: (160-40)/2 is 60 and (120-30)/2 is 45.
    EXPECT_EQ(CAnimationFrames::PreviewRect({40, 30}, {160, 120}), QRect(60, 45, 40, 30));
    // A frame wider than the area, 200 against 160, fills the whole area.
    EXPECT_EQ(CAnimationFrames::PreviewRect({200, 30}, {160, 120}), QRect(0, 0, 160, 120));
    // One side over is enough: a height of 121 against 120 also fills the area.
    EXPECT_EQ(CAnimationFrames::PreviewRect({40, 121}, {160, 120}), QRect(0, 0, 160, 120));
}

TEST_F(AnimationCommandsTest, OkWritesTheFramesInListOrderAndEmptiesTheTemporaryFolder)
{
    CAniPackage& package = NewPackage();
    CAnimationFrames frames(package, project.GetResourceContext());
    frames.Import({Picture("f3.bmp", 40, 30), Picture("f1.bmp", 40, 30), Picture("f2.bmp", 40, 30)});
    ASSERT_TRUE(frames.Accept());
    // The package lists frames in the dialog's sorted order, not in import order.
    EXPECT_EQ(package.frames, (QStringList{"f1.bmp", "f2.bmp", "f3.bmp"}));
    EXPECT_EQ(QSize(package.width, package.height), QSize(40, 30));
    EXPECT_EQ(Entries(project.GetAnimationsPath() + package.Key()), (QStringList{"f1.bmp", "f2.bmp", "f3.bmp"}));
    // OK leaves no files in the temporary folder.
    EXPECT_EQ(Entries(project.GetAnimationTempPath()), QStringList());

    // Opening again: the frames of the package, in play order; OK without a change is a Cancel.
    CAnimationFrames again(package, project.GetResourceContext());
    EXPECT_EQ(again.FrameNames(), package.frames);
    // Reopened frames come from the package folder and are marked as package frames.
    EXPECT_EQ(again.Frames()[0].origin, CAnimationFrames::kPackageFrame);
    EXPECT_EQ(again.Frames()[0].path, PackageFile(package, "f1.bmp"));
    EXPECT_FALSE(again.NoSizeLimitation());
    // Accept without a change returns false and writes nothing.
    EXPECT_FALSE(again.Accept());
}

TEST_F(AnimationCommandsTest, CancelLeavesThePackageAsItWas)
{
    CAniPackage& package = PackageWithFrames({"a.bmp", "b.bmp"});
    CAnimationFrames frames(package, project.GetResourceContext());
    // Both the move and the import are dropped by Cancel, and the imported c.bmp leaves the
    // temporary folder.
    frames.MoveUp(1);
    frames.Import({Picture("c.bmp", 40, 30)});
    frames.Cancel();
    EXPECT_EQ(package.frames, (QStringList{"a.bmp", "b.bmp"}));
    EXPECT_EQ(Entries(project.GetAnimationsPath() + package.Key()), (QStringList{"a.bmp", "b.bmp"}));
    EXPECT_EQ(Entries(project.GetAnimationTempPath()), QStringList());
}

TEST_F(AnimationCommandsTest, DeletingEveryFrameLeavesAnEmptyPackageWithoutFiles)
{
    CAniPackage& package = PackageWithFrames({"a.bmp", "b.bmp"});
    CAnimationFrames frames(package, project.GetResourceContext());
    frames.Delete(0);
    frames.Delete(0);
    // Accept succeeds on an empty list and sets the package size back to 0x0.
    ASSERT_TRUE(frames.Accept());
    EXPECT_TRUE(package.frames.isEmpty());
    EXPECT_EQ(QSize(package.width, package.height), QSize(0, 0));
    EXPECT_EQ(Entries(project.GetAnimationsPath() + package.Key()), QStringList());
}

TEST_F(AnimationCommandsTest, AFrameDeletedAndImportedAgainKeepsItsNewFile)
{
    CAniPackage& package = PackageWithFrames({"a.bmp", "b.bmp"});
    CAnimationFrames frames(package, project.GetResourceContext());
    frames.Delete(0);
    // The name a.bmp was freed by the delete, so the red import keeps it instead of gaining clock
    // digits.
    frames.Import({Picture("a.bmp", 40, 30, QImage::Format_RGB32, Qt::red)});
    ASSERT_TRUE(frames.Accept());
    EXPECT_EQ(package.frames, (QStringList{"a.bmp", "b.bmp"}));
    // The red pixel shows that the new file replaced the old one.
    EXPECT_EQ(QImage(PackageFile(package, "a.bmp")).pixel(5, 5), QColor(Qt::red).rgb());
}

TEST_F(AnimationCommandsTest, ANewFrameThatCannotBeCopiedIsLeftOutWithItsLine)
{
    CAniPackage& package = PackageWithFrames({"a.bmp"});
    CAnimationFrames frames(package, project.GetResourceContext());
    frames.Import({Picture("b.bmp", 40, 30), Picture("c.bmp", 40, 30)});
    // A folder stands where b.bmp would go; c.bmp's temporary copy has vanished.
    QDir().mkpath(PackageFile(package, "b.bmp"));
    QFile::remove(project.GetAnimationTempPath() + QStringLiteral("c.bmp"));
    // Clears the import's lines, so only Accept's lines are checked.
    TakeLines();
    ASSERT_TRUE(frames.Accept());
    EXPECT_EQ(package.frames, QStringList{"a.bmp"});
    // Only b.bmp gets a line; c.bmp, whose copy vanished, is left out without one.
    EXPECT_EQ(TakeLines(), QStringList{"ERROR:Can not copy the file:" + project.GetAnimationTempPath() + "b.bmp"});
}

TEST_F(AnimationCommandsTest, AFrameThatCannotBeWrittenIsNamedAndTheOthersAreListed)
{
    CAniPackage& package = NewPackage();
    CAnimationFrames frames(package, project.GetResourceContext());
    const QString b = Picture("b.png", 40, 30);
    // A folder stands where b's bitmap would wait.
    ASSERT_TRUE(QDir().mkpath(project.GetAnimationTempPath() + QStringLiteral("b.bmp")));

    // Checks that exactly one error line came, naming b's source path.
    const auto expectNamed = [this, &b] {
        const QStringList lines = TakeLines();
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines[0].startsWith("ERROR:" + b + " is not imported, its file can not be written: "))
            << qPrintable(lines[0]);
    };

    // Alone, as the first frame, it leaves no frame size behind.
    frames.Import({b});
    expectNamed();
    EXPECT_TRUE(frames.FrameNames().isEmpty());
    EXPECT_EQ(QSize(frames.Width(), frames.Height()), QSize(0, 0));
    EXPECT_EQ(frames.FrameArea(), 0);

    // A failure in the middle stops neither a before it nor c after it.
    frames.Import({Picture("a.png", 40, 30), b, Picture("c.png", 40, 30)});
    expectNamed();
    EXPECT_EQ(frames.FrameNames(), (QStringList{"a.bmp", "c.bmp"}));
    ASSERT_TRUE(frames.Accept());
    EXPECT_EQ(package.frames, (QStringList{"a.bmp", "c.bmp"}));
    EXPECT_EQ(Entries(project.GetAnimationsPath() + package.Key()), (QStringList{"a.bmp", "c.bmp"}));
}

TEST_F(AnimationCommandsTest, ALargePackageOpensWithoutTheSizeLimitation)
{
    CAniPackage& package = NewPackage();
    package.width = 400;
    package.height = 400;
    CAnimationFrames frames(package, project.GetResourceContext());
    // A 400x400 package opens with the limitation off.
    EXPECT_TRUE(frames.NoSizeLimitation());
    // IdText is the first six characters of the package name.
    EXPECT_EQ(frames.IdText(), package.name.left(6));
}

TEST_F(AnimationCommandsTest, CreateAddsAnEmptySelectedAnimationAndRefusesIdsAbove999)
{
    // Cleared so the check below shows that the command sets it.
    project.modified = 0;
    Run(kCreateAnimation, AnimationsRoot());
    // The first package id gives the label ANI000.
    ASSERT_EQ(ChildLabels(AnimationsRoot()), QStringList{"ANI000"});
    const CTreeNode* item = AnimationsRoot()->Child(0);
    EXPECT_EQ(item->Kind(), NodeKind::kAnimation);
    EXPECT_EQ(item->Image(), 9);
    EXPECT_EQ(tree.Selected(), item);
    EXPECT_TRUE(AnimationsRoot()->Expanded());
    EXPECT_EQ(project.modified, 1);
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(QFileInfo(project.GetAnimationsPath() + QStringLiteral("ANI000")).isDir());

    // Taking id 999 leaves only ids above 999, which create refuses with "Error: Failed!" and no
    // new item.
    project.animationTable.packageIds.UseGivenId(999);
    Run(kCreateAnimation, AnimationsRoot());
    EXPECT_EQ(notifier.messages, QStringList{"Error: Failed!"});
    EXPECT_EQ(ChildLabels(AnimationsRoot()), QStringList{"ANI000"});
}

TEST_F(AnimationCommandsTest, DeleteRemovesPackageFolderAndItem)
{
    CAniPackage& package = PackageWithFrames({"a.bmp"});
    CTreeNode* item = tree.Append(AnimationsRoot(), package.name, NodeKind::kAnimation, 9);
    CTreeNode* unknown = tree.Append(AnimationsRoot(), QStringLiteral("ANI077"), NodeKind::kAnimation, 9);
    // A tree item whose name matches no package: delete leaves the tree as it was.
    Run(kDeleteAnimation, unknown); // no such package: nothing
    EXPECT_EQ(AnimationsRoot()->ChildCount(), 2);
    Run(kDeleteAnimation, item);
    EXPECT_EQ(ChildLabels(AnimationsRoot()), QStringList{"ANI077"});
    EXPECT_EQ(project.animationTable.FindPackage(QStringLiteral("ANI000")), nullptr);
    EXPECT_FALSE(Exists(project.GetAnimationsPath() + QStringLiteral("ANI000")));
}

TEST_F(AnimationCommandsTest, ACopiedAnimationPastesAsANewPackageWithItsFramesAndName)
{
    CAniPackage& walk = PackageWithFrames({"w1.bmp", "w2.bmp"});
    // Two more packages take ids 1 and 2, so the paste gets ANI003.
    for (int i = 0; i < 2; ++i)
        NewPackage();
    // The paste keeps the part of the name after the id and puts the new id in front: ANI003-walk.
    walk.name = QStringLiteral("ANI000-walk");
    CTreeNode* item = tree.Append(AnimationsRoot(), walk.name, NodeKind::kAnimation, 9);
    Run(kCopyAnimation, item);
    EXPECT_EQ(TakeLines(), QStringList{"SUCCESS:Copy successful!"});

    project.modified = 0;
    Run(kPasteAnimation, AnimationsRoot());
    EXPECT_EQ(ChildLabels(AnimationsRoot()), (QStringList{"ANI000-walk", "ANI003-walk"}));
    const CAniPackage* pasted = project.animationTable.FindPackage(QStringLiteral("ANI003-walk"));
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->frames, (QStringList{"w1.bmp", "w2.bmp"}));
    EXPECT_EQ(QSize(pasted->width, pasted->height), QSize(40, 30));
    EXPECT_EQ(ReadFile(PackageFile(*pasted, "w2.bmp")), ReadFile(PackageFile(walk, "w2.bmp")));
    EXPECT_EQ(project.modified, 1);

    // Another kind of block: nothing.
    CopyResourceFileToClipboard(clipboard, Picture("p.png", 4, 4), ClipKind::Icon, "p.bmp", QSize(800, 480));
    Run(kPasteAnimation, AnimationsRoot());
    EXPECT_EQ(AnimationsRoot()->ChildCount(), 2);
}

TEST_F(AnimationCommandsTest, APasteWhosePackageFolderCannotBeMadeSaysSoAndAddsNothing)
{
    CAniPackage& walk = PackageWithFrames({"w1.bmp"});
    CTreeNode* item = tree.Append(AnimationsRoot(), walk.name, NodeKind::kAnimation, 9);
    Run(kCopyAnimation, item);
    // A file stands where the new package's folder would go.
    Write(project.GetAnimationsPath() + QStringLiteral("ANI001"), "in the way");
    project.modified = 0;
    Run(kPasteAnimation, AnimationsRoot());
    EXPECT_EQ(notifier.messages, QStringList{"Error: Failed!"});
    EXPECT_EQ(ChildLabels(AnimationsRoot()), QStringList{"ANI000"});
    EXPECT_EQ(project.animationTable.packages.size(), 1u);
    EXPECT_EQ(project.modified, 0);
}

TEST_F(AnimationCommandsTest, ABlockWhoseFramesCannotBeWrittenStillGivesAnEmptyAnimation)
{
    CAniPackage& walk = PackageWithFrames({"w1.bmp"});
    walk.frames = QStringList{"../escape.bmp"}; // a damaged project names a frame outside its folder
    CTreeNode* item = tree.Append(AnimationsRoot(), walk.name, NodeKind::kAnimation, 9);
    Run(kCopyAnimation, item);
    // The paste still adds ANI001, with no frames, and writes no file outside the animations
    // folder.
    Run(kPasteAnimation, AnimationsRoot());
    EXPECT_EQ(ChildLabels(AnimationsRoot()), (QStringList{"ANI000", "ANI001"}));
    const CAniPackage* pasted = project.animationTable.FindPackage(QStringLiteral("ANI001"));
    ASSERT_NE(pasted, nullptr);
    EXPECT_TRUE(pasted->frames.isEmpty());
    EXPECT_FALSE(Exists(project.GetAnimationsPath() + QStringLiteral("escape.bmp")));
}
