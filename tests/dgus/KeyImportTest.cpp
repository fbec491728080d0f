// DGUS keys through the whole import: refused and hostile key files, the library's records of
// each key kind, and the keys of both sample projects.
#include "ImportFixture.h"

#include "editor/PageElement.h"
#include "editor/PageFile.h"
#include "editor/WorkArea.h"
#include "plugins/CorpusFixture.h"
#include "plugins/DgusFixture.h"

namespace {

// Fixture over DwImportTest that keeps the imported project open in opened. Open must run before
// LoadPage or PageName, since both read that project's pages path and pages table.
class KeyImportTest : public DwImportTest {
protected:
    // The project imported into the output folder, opened.
    void Open()
    {
        // Stops the test at once unless OpenProject returns 1 for Project_CSV.qpj in the output
        // folder, so no later check reads an unopened project.
        ASSERT_EQ(opened.OpenProject(ProjectFolder() + QStringLiteral("Project_CSV.qpj")), 1);
    }
    void TearDown() override
    {
        // The opened project's work folder is deleted before the base TearDown runs, so none of it
        // is left for the next test.
        opened.DeleteWorkFolder();
        DwImportTest::TearDown();
    }

    // The stored page of the number; its elements in order.
    std::unique_ptr<CWorkArea> LoadPage(int number)
    {
        auto page = std::make_unique<CWorkArea>();
        // The file name is the number padded to four digits, so page 1 is read from PG0001.
        // PageFile::Load fills the new page with the project's context, and the page is returned
        // whatever the load filled in.
        PageFile::Load(opened.GetPagesPath() + QString::asprintf("PG%04d", number), *page, opened.Context());
        return page;
    }
    QString PageName(int number)
    {
        // Null entries of the pages table are skipped. The first entry with the number gives the
        // name, and an empty string comes back when no entry matches.
        for (const auto& entry : opened.pagesTable.Pages().Entries())
            if (entry && int(entry->id) == number)
                return entry->name;
        return {};
    }

    // The project the tests open and inspect; pages loaded from it are owned by the caller of
    // LoadPage.
    CProjectManager opened;
};

// The pointers stay owned by the page, so the page must outlive the returned list. Elements keep
// their page order, and only those of the asked kind (touch keys by default) are kept.
std::vector<const CPageElement*> KeysOf(const CWorkArea& page, int kind = ElementKind::kTouchKey)
{
    std::vector<const CPageElement*> keys;
    for (const auto& element : page.elements.Elements())
        if (element->kind == kind)
            keys.push_back(element.get());
    return keys;
}

} // namespace

TEST_F(KeyImportTest, RefusedAndHostileKeyFilesLeaveTheRestOfTheImport)
{
    // Two 480x272 backgrounds give pages 0 and 1, whose names carry a and b.
    Write(QStringLiteral("BKG/bkg.csv"), "0,a.bmp\n1,b.bmp\n");
    Picture(QStringLiteral("BKG/a.bmp"), 480, 272);
    Picture(QStringLiteral("BKG/b.bmp"), 480, 272);
    // Page 0's STANDARD file has a good first line and a second line with a non-numeric byte in
    // its fifth field. That one bad line refuses the whole file, while the RETURN file of the same
    // page is still imported.
    Write(QStringLiteral("TPK/STANDARD/0.csv"), "1,2,3,4,1,0,65\n1,2,3,4,\xFF,0,65\n");
    Write(QStringLiteral("TPK/RETURN/0.csv"), "10,20,30,40,1,0,16,0,5\n");
    // The hostile file holds a negative number, a 100000-digit number, and a line with values just
    // past the 32-bit range, a path-like field and a long run of empty fields. Written as 1.csv
    // into every key folder, it may raise warnings but no error.
    const QByteArray hostile = "-1\n" + QByteArray(100000, '9') + "\n2147483648,-2147483649,../x,,,,,,,,,,,,,,,,,,,,,,,,,,,\n";
    for (const char* folder : {"TPK/STANDARD", "TPK/RETURN", "TPK/INC", "TPK/TEXT", "TPK/VAR", "TPK/PIP", "VPK/PIP",
                               "VPK/STANDARD", "VPK/TEXT"})
        Write(QString::fromLatin1(folder) + QStringLiteral("/1.csv"), hostile);
    ASSERT_EQ(Import(), DwImporter::Result::Imported);

    const QStringList problems = Problems();
    ASSERT_FALSE(problems.isEmpty());
    // Only the first problem is an error, and it must name the refused file; every later line must
    // be a warning.
    EXPECT_TRUE(problems[0].startsWith(QStringLiteral("ERROR:")) && problems[0].contains(QStringLiteral("TPK/STANDARD/0.csv")))
        << problems[0].toStdString();
    for (const QString& line : problems.mid(1))
        EXPECT_TRUE(line.startsWith(QStringLiteral("WARNING:"))) << line.toStdString();

    Open();
    const auto first = LoadPage(0);
    const auto keys = KeysOf(*first);
    // Page 0 keeps only the return key, since both lines of the refused STANDARD file are dropped.
    // Its target is page 1 named after b.bmp, and its look is page 0 named after a.bmp.
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0]->touchFunction, QStringLiteral("VP := Value"));
    EXPECT_EQ(keys[0]->targetPage, QStringLiteral("PG0001-b"));
    EXPECT_EQ(keys[0]->iconName, QStringLiteral("DP0000-a"));
    const auto second = LoadPage(1);
    // The counts match three keys per hostile file: 6 TPK files × 3 = 18 touch keys and 3 VPK
    // files × 3 = 9 virtual keys.
    EXPECT_EQ(KeysOf(*second).size(), 18u);
    EXPECT_EQ(KeysOf(*second, ElementKind::kVirtualKey).size(), 9u);
}

namespace {

// The touch file of the key kinds: page 1 holds a return, an increment, two number keys (the
// keyboard on page 2, and on the key's own page), a text and a menu key; page 2 a plain key.
QByteArray KeyTouchFile()
{
    // Every record of page 1 gets this area: the rectangle 10,20,110,60 that each key must keep,
    // then 2 and 1, which the test expects back as the target page and as the page whose look the
    // key uses.
    const auto area = [](BeBytes r) { return r.U16(0x02, 10).U16(0x04, 20).U16(0x06, 110).U16(0x08, 60).U16(0x0A, 2).U16(0x0C, 1); };
    BeBytes ret = area(TouchRecord(1, 0xFE05, 1));
    // The VP word address 0x1000 must become the name 0x082000_0x1000: 0x080000 plus twice the
    // address, then the address itself. The 7 at 0x14 is expected as iconName2.
    ret.U16(0x11, 0x1000).U16(0x14, 7);
    BeBytes inc = area(TouchRecord(1, 0xFE02, 1));
    // The increment key uses VP 0x1002, expected as 0x082004_0x1002. The 3 at 0x16 is expected as
    // iconName2, and the words at 0x18 and 0x1A as the range 0 to 50.
    inc.U16(0x11, 0x1002).U8(0x14, 1).U8(0x15, 0).U16(0x16, 3).U16(0x18, 0).U16(0x1A, 50);
    // With keyboardSource 1 the keyboard is on page 2, so the key gets a pop-up. With 0 the
    // keyboard is on the key's own page, so it gets none.
    const auto number = [&](int keyboardSource) {
        BeBytes var = area(TouchRecord(1, 0xFE00, 3));
        var.U16(0x11, 0x1004).U8(0x13, 0).U8(0x14, 3).U8(0x15, 1).U16(0x16, 200).U16(0x18, 100).U8(0x1D, 8).U8(0x1F, 1);
        // The keyboard area runs from 10,20 to 210,120, which is 200 by 100. Placed at 100,50
        // (0x2C, 0x2E), the pop-up spans 100,50 to 300,150, and the area's corner 10,20 is
        // expected back as the pop-up window's maxValue and minValue.
        var.U8(0x21, keyboardSource).U16(0x22, 2).U16(0x24, 10).U16(0x26, 20).U16(0x28, 210).U16(0x2A, 120);
        return var.U16(0x2C, 100).U16(0x2E, 50);
    };
    BeBytes text = area(TouchRecord(1, 0xFE06, 3));
    // The text key's title starts at 20,30 with right edge 120. Its bottom is expected at 30 + 24
    // = 54, the height of the 12x24 font.
    text.U16(0x11, 0x1100).U8(0x13, 10).U8(0x16, 12).U16(0x1B, 20).U16(0x1D, 30).U16(0x21, 120).U16(0x23, 60);
    // The text key's area is 200 by 100 with its corner at 0,0. Placed at 50,60, the pop-up spans
    // 50,60 to 250,160, and its maxValue and minValue are both 0.
    text.U8(0x25, 1).U16(0x26, 2).U16(0x28, 0).U16(0x2A, 0).U16(0x2C, 200).U16(0x2E, 100).U16(0x31, 50).U16(0x33, 60).U8(0x35, 1);
    BeBytes menu = area(TouchRecord(1, 0xFE01, 2));
    // The menu area runs from 5,6 to 105,56, which is 100 by 50. Placed at 300,100, the pop-up
    // spans 300,100 to 400,150, and 5 and 6 come back as maxValue and minValue.
    menu.U16(0x11, 0x1200).U16(0x14, 2).U16(0x16, 5).U16(0x18, 6).U16(0x1A, 105).U16(0x1C, 56).U16(0x1E, 300).U16(0x21, 100);
    // The plain key on page 2 never passes through area, so it keeps the record's own rectangle
    // 1,2,3,4. Its code 0x0031 must come back as iconName2.
    const BeBytes plain = TouchRecord(2, 0x0031, 0);
    // The records are joined in the order written and closed by two 0xFF bytes.
    return ret.Data() + inc.Data() + number(1).Data() + number(0).Data() + text.Data() + menu.Data() + plain.Data()
        + QByteArray("\xFF\xFF", 2);
}

} // namespace

TEST_F(KeyImportTest, TheLibrarysKeyRecordsBecomeKeys)
{
    Write(dgus + QStringLiteral("DWIN_SET/13.bin"), KeyTouchFile());
    Write(dgus + QStringLiteral("DWIN_SET/14.bin"), BeBytes(2 * 2048).Data()); // no display control
    // The library must finish the run over the folder with code 100 before its output in work is
    // imported.
    ASSERT_EQ(RunLibrary(WithoutSlashPath(dgus), work).code, 100);
    ASSERT_EQ(Import(), DwImporter::Result::Imported);
    // No problem line may name a TPK folder, so every record of the file became a key line the
    // import accepted.
    for (const QString& line : Problems())
        EXPECT_FALSE(line.contains(QStringLiteral("TPK/"))) << line.toStdString();
    Open();
    const QString page2 = PageName(2);
    // The look name is page 1's name with its PG prefix swapped for DP, so PG0001-x gives
    // DP0001-x.
    const QString look1 = QStringLiteral("DP") + PageName(1).mid(2);
    ASSERT_TRUE(page2.startsWith(QStringLiteral("PG0002"))) << page2.toStdString();

    const auto page = LoadPage(1);
    const auto keys = KeysOf(*page);
    // Page 1 holds exactly the six records built for it. All of them share the area, target, look
    // and option, and SCOPED_TRACE tags any failure with the key's touch function.
    ASSERT_EQ(keys.size(), 6u);
    for (const CPageElement* key : keys) {
        SCOPED_TRACE(key->touchFunction.toStdString());
        EXPECT_EQ(key->pageRect, (PixelRect{10, 20, 110, 60}));
        EXPECT_EQ(key->targetPage, page2);
        EXPECT_EQ(key->iconName, look1);
        EXPECT_EQ(key->option, 3);
    }
    // Standard, return, text, number and menu keys come before increment keys.
    const CPageElement& ret = *keys[0];
    EXPECT_EQ(ret.touchFunction, QStringLiteral("VP := Value"));
    EXPECT_EQ(ret.vpName, QStringLiteral("0x082000_0x1000"));
    EXPECT_EQ(ret.iconName2, QStringLiteral("7"));
    EXPECT_EQ(ret.reportMode, 4);

    const CPageElement& text = *keys[1];
    EXPECT_EQ(text.touchFunction, QStringLiteral("PIP Keyboard"));
    EXPECT_EQ(text.vpName, QStringLiteral("0x082200_0x1100"));
    EXPECT_EQ(text.mode, 20);
    ASSERT_EQ(text.hasPopup, 1);
    EXPECT_EQ(text.popupWindow->pageRect, (PixelRect{50, 60, 250, 160}));
    EXPECT_EQ(text.popupWindow->maxValue, 0);
    EXPECT_EQ(text.popupWindow->minValue, 0);
    EXPECT_EQ(text.popupWindow->targetPage, page2);
    EXPECT_EQ(text.popupTitle->fontName, QStringLiteral("24_ASCII_NewSong (12x24)"));
    EXPECT_EQ(text.popupTitle->pageRect, (PixelRect{20, 30, 120, 54}));
    EXPECT_EQ(text.popupTitle->mask, QStringLiteral("*"));

    // Both number keys share VP 0x1004, named 0x082008_0x1004 (0x080000 + 2 × 0x1004), and keep
    // the full 16-bit unsigned range up to 0xFFFF.
    for (const CPageElement* number : {keys[2], keys[3]}) {
        EXPECT_EQ(number->vpName, QStringLiteral("0x082008_0x1004"));
        EXPECT_EQ(number->mode, 5);
        EXPECT_EQ(number->vpWidth, 16);
        EXPECT_EQ(number->format, QStringLiteral("Unsigned"));
        EXPECT_EQ(number->maxValue64, 0xFFFF);
    }
    ASSERT_EQ(keys[2]->hasPopup, 1);
    EXPECT_EQ(keys[2]->touchFunction, QStringLiteral("PIP Keyboard"));
    EXPECT_EQ(keys[2]->popupWindow->pageRect, (PixelRect{100, 50, 300, 150}));
    EXPECT_EQ(keys[2]->popupWindow->maxValue, 10);
    EXPECT_EQ(keys[2]->popupWindow->minValue, 20);
    EXPECT_EQ(keys[2]->popupWindow->targetPage, page2);
    EXPECT_EQ(keys[2]->popupTitle->fontName, QStringLiteral("16_ASCII_NewSong (8x16)"));
    // The title is one line of the 8x16 font high, so its bottom is 100 + 16 = 116.
    EXPECT_EQ(keys[2]->popupTitle->pageRect, (PixelRect{160, 100, 200, 116}));
    // The keyboard on the key's own page: no pop-up.
    EXPECT_EQ(keys[3]->hasPopup, 0);
    EXPECT_EQ(keys[3]->touchFunction, QStringLiteral("None"));

    const CPageElement& menu = *keys[4];
    EXPECT_EQ(menu.touchFunction, QStringLiteral("PIP Menu"));
    EXPECT_EQ(menu.vpName, QStringLiteral("0x082400_0x1200"));
    ASSERT_EQ(menu.hasPopup, 1);
    EXPECT_EQ(menu.popupWindow->pageRect, (PixelRect{300, 100, 400, 150}));
    EXPECT_EQ(menu.popupWindow->maxValue, 5);
    EXPECT_EQ(menu.popupWindow->minValue, 6);

    // The increment key is last in the page order, although it is the second record of the file.
    const CPageElement& inc = *keys[5];
    EXPECT_EQ(inc.touchFunction, QStringLiteral("VP := VP + Value"));
    EXPECT_EQ(inc.vpName, QStringLiteral("0x082004_0x1002"));
    EXPECT_EQ(inc.iconName2, QStringLiteral("3"));
    EXPECT_EQ(inc.minValue64, 0);
    EXPECT_EQ(inc.maxValue64, 50);

    const auto plainPage = LoadPage(2);
    const auto plain = KeysOf(*plainPage);
    ASSERT_EQ(plain.size(), 1u);
    // The plain record keeps its own rectangle and has no look, so iconName is None. Its code and
    // buffer name come from the record alone.
    EXPECT_EQ(plain[0]->pageRect, (PixelRect{1, 2, 3, 4}));
    EXPECT_EQ(plain[0]->touchFunction, QStringLiteral("Buf := Con(Buff,Cap/Nom(Byte0/Byte1))"));
    EXPECT_EQ(plain[0]->iconName2, QStringLiteral("0x0031"));
    EXPECT_EQ(plain[0]->vpName, QStringLiteral("0x000000-BUFF"));
    EXPECT_EQ(plain[0]->iconName, QStringLiteral("None"));
}

namespace {

// The lines of every file of a kind folder of the work folder.
int LinesIn(const QString& folder)
{
    // Counts the newline characters in every regular file of the folder. A last line without a
    // newline is not counted, and a missing folder gives 0.
    int lines = 0;
    for (const QString& file : QDir(folder).entryList(QDir::Files))
        lines += int(ReadFile(folder + u'/' + file).count('\n'));
    return lines;
}

bool Adjusts(const CPageElement& key)
{
    // Matches both "VP := VP + Value" and "VP := VP - Value", the two touch functions that
    // increment keys get.
    return key.touchFunction.startsWith(QStringLiteral("VP := VP "));
}

} // namespace

// Imports a whole sample project and gathers every touch key with its page number, so tests can
// check counts against the key lines in the work folder.
class KeyImportCorpusTest : public KeyImportTest {
protected:
    // Both kinds of keys of every page of the imported sample project.
    void ImportCorpus(const QString& name)
    {
        // The run must end with code 100, then the import must succeed. Neither TPK nor VPK may
        // appear in any problem line.
        ASSERT_EQ(RunLibrary(CorpusProject(name), work).code, 100);
        ASSERT_EQ(Import(), DwImporter::Result::Imported);
        for (const QString& line : Problems())
            EXPECT_FALSE(line.contains(QStringLiteral("TPK/")) || line.contains(QStringLiteral("VPK/"))) << line.toStdString();
        Open();
        // Null table entries are skipped. Each page is kept in pages because keys holds pointers
        // into those pages.
        for (const auto& entry : opened.pagesTable.Pages().Entries()) {
            if (!entry)
                continue;
            pages.push_back(LoadPage(int(entry->id)));
            for (const CPageElement* key : KeysOf(*pages.back()))
                keys.push_back({int(entry->id), key});
        }
    }
    // Key lines of one kind folder of the work folder, for example "TPK/INC".
    int Lines(const char* folder) const { return LinesIn(work + QLatin1String(folder)); }
    template <class Test>
    int Count(Test test) const
    {
        // Counts the keys on all pages that the predicate accepts.
        return int(std::count_if(keys.begin(), keys.end(), [&](const auto& k) { return test(*k.second); }));
    }

    std::vector<std::unique_ptr<CWorkArea>> pages;
    std::vector<std::pair<int, const CPageElement*>> keys; // page number, key
};

TEST_F(KeyImportCorpusTest, MarlinKeys)
{
    QVL_SKIP_WITHOUT_CORPUS();
    ImportCorpus(kMarlin);
    // The 116 key lines of the six TPK folders must become exactly 116 keys, one per line.
    EXPECT_EQ(int(keys.size()), 116);
    EXPECT_EQ(Lines("TPK/STANDARD") + Lines("TPK/RETURN") + Lines("TPK/INC") + Lines("TPK/TEXT") + Lines("TPK/VAR")
                  + Lines("TPK/PIP"),
              116);

    const auto returns = [](const CPageElement& k) { return k.touchFunction == QStringLiteral("VP := Value"); };
    EXPECT_EQ(Lines("TPK/STANDARD"), 1);
    // The only STANDARD line gives the only key that neither returns a value nor adjusts one. It
    // lies on page 0 and leads to page 10.
    const auto standard = std::find_if(keys.begin(), keys.end(),
                                       [&](const auto& k) { return !returns(*k.second) && !Adjusts(*k.second); });
    ASSERT_NE(standard, keys.end());
    EXPECT_EQ(standard->first, 0);
    EXPECT_EQ(standard->second->pageRect, (PixelRect{48, 2, 442, 270}));
    EXPECT_EQ(standard->second->targetPage, QStringLiteral("PG0010-10.Main"));
    EXPECT_EQ(standard->second->touchFunction, QStringLiteral("None"));

    EXPECT_EQ(Lines("TPK/RETURN"), 90);
    EXPECT_EQ(Count(returns), 90);
    EXPECT_EQ(Count([&](const CPageElement& k) { return returns(k) && k.reportMode == 4; }), 90);
    EXPECT_EQ(Count([&](const CPageElement& k) { return returns(k) && k.targetPage != QStringLiteral("None"); }), 21);
    // All 90 return keys report in mode 4, 21 of them have a target page, and all but one have
    // option 3.
    EXPECT_EQ(Count([&](const CPageElement& k) { return returns(k) && k.option == 3; }), 89);

    EXPECT_EQ(Lines("TPK/INC"), 25);
    // The 25 INC lines split into 14 decrementing and 11 incrementing keys.
    EXPECT_EQ(Count([](const CPageElement& k) { return k.touchFunction == QStringLiteral("VP := VP - Value"); }), 14);
    EXPECT_EQ(Count([](const CPageElement& k) { return k.touchFunction == QStringLiteral("VP := VP + Value"); }), 11);
    for (const auto& [number, key] : keys)
        if (Adjusts(*key)) {
            EXPECT_EQ(key->option, 3);
            // Every adjusting key has option 3 and uses the look of page 21, 45 or 47.
            EXPECT_TRUE(key->iconName.startsWith(QStringLiteral("DP0021")) || key->iconName.startsWith(QStringLiteral("DP0045"))
                        || key->iconName.startsWith(QStringLiteral("DP0047")))
                << key->iconName.toStdString();
        }
}

TEST_F(KeyImportCorpusTest, KlipperKeys)
{
    QVL_SKIP_WITHOUT_CORPUS();
    ImportCorpus(kKlipper);
    EXPECT_EQ(int(keys.size()), 181);
    EXPECT_EQ(Lines("TPK/STANDARD") + Lines("TPK/RETURN") + Lines("TPK/INC") + Lines("TPK/TEXT") + Lines("TPK/VAR")
                  + Lines("TPK/PIP"),
              181);

    // The keyboard page: character keys, delete, escape and enter.
    std::vector<const CPageElement*> keyboard;
    // Page 40 holds the keyboard; its keys are gathered apart from the rest.
    for (const auto& [number, key] : keys)
        if (number == 40)
            keyboard.push_back(key);
    const auto named = [&](const QString& function) {
        return std::count_if(keyboard.begin(), keyboard.end(), [&](const CPageElement* k) { return k->touchFunction == function; });
    };
    // Twelve keys add a character to the buffer; delete, escape and enter appear once each.
    EXPECT_EQ(named(QStringLiteral("Buf := Con(Buff,Cap/Nom(Byte0/Byte1))")), 12);
    EXPECT_EQ(named(QStringLiteral("VP := DelLastChar(VP)")), 1);
    EXPECT_EQ(named(QStringLiteral("Esc")), 1);
    EXPECT_EQ(named(QStringLiteral("Enter")), 1);
    EXPECT_TRUE(std::any_of(keyboard.begin(), keyboard.end(),
                            [](const CPageElement* k) { return k->iconName2 == QStringLiteral("0x2131"); }));
    EXPECT_EQ(std::count_if(keyboard.begin(), keyboard.end(),
                            [](const CPageElement* k) { return k->iconName == QStringLiteral("DP0041-41_P_Keyboard2"); }),
              14);

    const auto returns = [](const CPageElement& k) { return k.touchFunction == QStringLiteral("VP := Value"); };
    // All 160 return lines become return keys: 9 of them have a target page and 10 have option 3.
    EXPECT_EQ(Lines("TPK/RETURN"), 160);
    EXPECT_EQ(Count(returns), 160);
    EXPECT_EQ(Count([&](const CPageElement& k) { return returns(k) && k.targetPage != QStringLiteral("None"); }), 9);
    EXPECT_EQ(Count([&](const CPageElement& k) { return returns(k) && k.option == 3; }), 10);

    EXPECT_EQ(Lines("TPK/VAR"), 6);
    std::vector<std::pair<int, const CPageElement*>> numbers;
    for (const auto& k : keys)
        if (k.second->touchFunction == QStringLiteral("PIP Keyboard"))
            numbers.push_back(k);
    // Each of the six VAR lines becomes a "PIP Keyboard" key, and each of them must have a pop-up.
    ASSERT_EQ(numbers.size(), 6u);
    for (const auto& [number, key] : numbers)
        EXPECT_EQ(key->hasPopup, 1);
    const auto& [firstPage, first] = numbers.front();
    EXPECT_EQ(firstPage, 14);
    EXPECT_EQ(first->pageRect, (PixelRect{383, 93, 459, 125}));
    // VP 0x1414 is named 0x082828_0x1414, since 0x080000 + 2 × 0x1414 = 0x082828.
    EXPECT_EQ(first->vpName, QStringLiteral("0x082828_0x1414"));
    EXPECT_EQ(first->vpWidth, 16);
    EXPECT_EQ(first->format, QStringLiteral("Unsigned"));
    EXPECT_EQ(first->minValue64, 0);
    EXPECT_EQ(first->maxValue64, 0xFFFF);
    ASSERT_EQ(first->hasPopup, 1);
    // The pop-up shows the keyboard of page 40. Its maxValue 123 and minValue 58 carry the
    // keyboard area's corner, as in the library test.
    EXPECT_EQ(first->popupWindow->pageRect, (PixelRect{160, 68, 384, 267}));
    EXPECT_EQ(first->popupWindow->maxValue, 123);
    EXPECT_EQ(first->popupWindow->minValue, 58);
    EXPECT_EQ(first->popupWindow->targetPage, QStringLiteral("PG0040-40_P_Keyboard1"));
    EXPECT_EQ(first->popupTitle->pageRect, (PixelRect{318, 78, 354, 102}));
    EXPECT_EQ(first->popupTitle->fontName, QStringLiteral("24_ASCII_NewSong (12x24)"));
}
