// The control kinds that neither sample project holds, each from one record built from its
// layout, through the extraction into its per-page CSV line.
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "DgusFixture.h"
#include "dgus/CsvReading.h"
#include "platform/ExtractionLibraryContract.h"
#include "plugins/vorcast/Extraction.h"

namespace {

// Builds a DGUS project from synthetic touch and display files, extracts it, and compares each
// control kind's CSV line, the two VP tables, the background list and the log. TouchFile and
// DisplayFile set each record's fields at byte offsets, and add records the extraction has to
// reject: a page with a flag bit, a page above 999, kinds with no work folder and a VP beyond 16
// bits. Every expected value below is traced from these offsets.
QByteArray TouchFile()
{
    BeBytes pip = TouchRecord(1, 0xFE01, 2);
    // 0x2000 at offset 0x11 appears as 8192 in the PIP line, right after the six columns every
    // touch record shares.
    pip.U16(0x11, 0x2000).U8(0x13, 0).U16(0x14, 5).U16(0x16, 10).U16(0x18, 20).U16(0x1A, 30).U16(0x1C, 40).U16(0x1E, 50).U16(0x21, 60);
    BeBytes rtc = TouchRecord(1, 0xFE04, 2);
    rtc.U16(0x14, 7).U16(0x16, 8).U16(0x18, 0x001F).U8(0x1A, 0).U8(0x1B, 12).U8(0x1C, 1).U8(0x1D, 1).U16(0x1E, 9);
    rtc.U16(0x21, 1).U16(0x23, 2).U16(0x25, 3).U16(0x27, 4).U16(0x29, 100).U16(0x2B, 110);
    BeBytes text = TouchRecord(1, 0xFD06, 3); // FD is taken as FE
    text.U16(0x11, 0x2100).U8(0x13, 10).U8(0x14, 1).U8(0x15, 0).U8(0x16, 8).U8(0x17, 16).U8(0x18, 2).U16(0x19, 0xFFFF);
    text.U16(0x1B, 10).U16(0x1D, 20).U8(0x1F, 0).U16(0x21, 200).U16(0x23, 40).U8(0x25, 0).U16(0x26, 12);
    text.U16(0x28, 5).U16(0x2A, 6).U16(0x2C, 7).U16(0x2E, 8).U16(0x31, 11).U16(0x33, 22).U8(0x35, 1);
    BeBytes var = TouchRecord(1, 0xFE00, 3);
    // std::uint32_t(-100) stores the two's-complement value, which the VAR line reads back as the
    // signed -100.
    var.U16(0x11, 0x2200).U8(0x21, 1).U16(0x22, 14).U32(0x32, std::uint32_t(-100)).U32(0x36, 100000);
    const BeBytes flagged = TouchRecord(0x1000, 0x0031, 0);          // page 0 with a flag bit
    const BeBytes high = TouchRecord(1000, 0x0032, 0);               // a page above 999
    const BeBytes drag = TouchRecord(1, 0xFE03, 1);                  // no folder
    return pip.Data() + rtc.Data() + text.Data() + var.Data() + flagged.Data() + high.Data() + drag.Data() + QByteArray("\xFF\xFF", 2);
}

QByteArray DisplayFile()
{
    std::vector<BeBytes> records;
    // The second argument is the VP: 0x1100 heads the ANI_ICON line as 4352.
    records.push_back(DisplayRecord(0x01, 0x1100).U16(0x08, 10).U16(0x0A, 20).U16(0x0E, 1).U16(0x10, 2).U16(0x12, 3).U16(0x14, 4).U16(0x16, 9).U8(0x18, 30).U8(0x19, 1));
    records.push_back(DisplayRecord(0x02, 0x1200).U16(0x08, 0).U16(0x0A, 100).U16(0x0C, 50).U16(0x0E, 250).U16(0x10, 5).U16(0x12, 60).U8(0x14, 3).U8(0x15, 1).U8(0x16, 30).U8(0x17, 1).U8(0x18, 2));
    records.push_back(DisplayRecord(0x03, 0x1300).U16(0x08, 100).U16(0x0A, 40).U16(0x0C, 2).U8(0x0E, 30).U8(0x0F, 1).U8(0x10, 3).U8(0x11, 1).U8(0x12, 0).U8(0x13, 0));
    // A second record of kind 0x03 adds a second line to the same WORDART file, in record order;
    // 0x5000 at offset 0x02 appears as 20480.
    records.push_back(DisplayRecord(0x03, 0x1310).U16(0x02, 0x5000).U16(0x08, 300).U16(0x0A, 40).U16(0x0C, 2).U8(0x0E, 30).U8(0x10, 3).U8(0x13, 1));
    records.push_back(DisplayRecord(0x04, 0x1400).U16(0x08, 3).U16(0x0A, 7).U16(0x0C, 50));
    records.push_back(DisplayRecord(0x06, 0x1500).U16(0x08, 0x1501).U16(0x0A, 0x00FF).U8(0x0C, 1).U8(0x0D, 0).U8(0x0E, 1).U8(0x0F, 30).U16(0x10, 0).U16(0x12, 1).U16(0x14, 2).U16(0x16, 3).U16(0x18, 11).U16(0x1A, 22));
    // The comma in the format becomes an underscore in the DIG_RTC line, so the CSV keeps its
    // column count.
    records.push_back(DisplayRecord(0x12, 0).U16(0x08, 5).U16(0x0A, 6).U16(0x0C, 0xF800).U8(0x0E, 0).U8(0x0F, 8).Put(0x10, "Y-M-D H:M,S"));
    records.push_back(DisplayRecord(0x12, 1)); // a dial clock: no folder
    records.push_back(DisplayRecord(0x21, 0x1600).U16(0x08, 1).U16(0x0A, 2).U16(0x0C, 3).U16(0x0E, 4));
    records.push_back(DisplayRecord(0x25, 0x1700).U16(0x08, 30).U16(0x0A, 40).U16(0x0C, 4));
    records.push_back(DisplayRecord(0x10, 0x8000)); // a VP outside the 16-bit memory
    records.push_back(DisplayRecord(0x05, 0x1800)); // no folder
    records.push_back(DisplayRecord(0x11, 0x1900).U8(0x1A, 14).U8(0x1B, 28).U8(0x1C, 0x01)); // text, 16-bit encoding
    // The file is two 2048-byte blocks, with records in the second one, one every 32 bytes: record
    // i starts at 2048 + 32 * i.
    BeBytes file(2 * 2048);
    for (std::size_t i = 0; i < records.size(); ++i)
        file.Put(2048 + qsizetype(i) * 32, records[i]);
    return file.Data();
}

} // namespace

TEST(ControlKinds, EachKindGivesItsCsvLine)
{
    QTemporaryDir dir;
    // The project holds the touch file as 13.bin, the display file as 14.bin and an icon library
    // of four equal entries, and its HMI text lists two image names that are not plain file names.
    const QString project = MakeDgusProject(dir.path() + QStringLiteral("/dgus"),
        {{QStringLiteral("13.bin"), TouchFile()}, {QStringLiteral("14.bin"), DisplayFile()},
         {QStringLiteral("30_icons.ICO"), IcoLibrary({{12, 16}, {12, 16}, {12, 16}, {12, 16}})}},
        QByteArray("[INIT]\r\nSCREENDSIZE=64X32\r\n[IMG]\r\n0=../x.bmp\r\n1=a/b.bmp\r\n"));
    const QString work = dir.path() + QStringLiteral("/TMP/");
    // Extraction still succeeds although several records are rejected; those are reported only in
    // extract.log.
    ASSERT_EQ(vorcast::ExtractDgusProject(project, work, {}), kExtractionSucceeded);

    // The flagged record lands in STANDARD/0.csv, so the flag bit 0x1000 is not part of its page
    // number, and its last column 49 is its code 0x0031.
    const std::pair<const char*, const char*> lines[] = {
        {"TPK/PIP/1.csv", "1,2,3,4,65280,65280,8192,0,5,10,20,30,40,50,60"},
        {"TPK/RTC/1.csv", "1,2,3,4,65280,65280,7,8,31,0,12,1,1,9,1,2,3,4,100,110"},
        {"TPK/TEXT/1.csv", "1,2,3,4,65280,65280,8448,10,1,0,8,16,2,65535,10,20,0,200,40,0,-1,5,6,7,8,11,22,1"},
        {"TPK/VAR/1.csv", "1,2,3,4,65280,65280,8704,0,0,0,0,0,0,0,0,0,0,1,14,0,0,0,0,0,0,0,-100,100000"},
        {"TPK/STANDARD/0.csv", "1,2,3,4,65280,65280,49"},
        {"VAR/ANI_ICON/1.csv", "4352,10,20,1,2,30,3,4,9,1"},
        {"VAR/SLIDER/1.csv", "4608,0,100,50,250,5,60,3,1,30,1,2"},
        {"VAR/WORDART/1.csv", "4864,0,142,40,30,2,1,3,1,0,0\n4880,20480,300,40,30,2,0,3,0,0,1"},
        {"VAR/ANI_IMAGE/1.csv", "5120,3,7,50"},
        {"VAR/BIT/1.csv", "5376,5377,255,1,0,1,30,0,1,2,3,11,22"},
        {"VAR/DIG_RTC/1.csv", "5,6,63488,0,8,Y-M-D H:M_S"},
        {"VAR/GRAPHIC/1.csv", "5632,1,2,3,4"},
        {"VAR/QR/1.csv", "5888,30,40,4"},
        {"VAR/TEXT/1.csv", "6400,0,0,0,0,0,0,0,0,0,1,28,28,1,0,0"},
    };
    for (const auto& [file, expected] : lines)
        EXPECT_EQ(ReadFile(work + QLatin1String(file)), QByteArray(expected) + '\n') << file;
    // vp16.csv lists each 16-bit VP with its hex form in rising order, from 0x1200 as 4608 to
    // 0x2200 as 8704.
    EXPECT_EQ(ReadFile(work + QStringLiteral("vp16.csv")),
              QByteArray("4608,0x1200,0\n4864,0x1300,0\n4880,0x1310,0\n5376,0x1500,0\n5632,0x1600,0\n5888,0x1700,0\n"
                         "8192,0x2000,0\n8704,0x2200,0\n"));
    // Text VPs, 0x1900 from the display file and 0x2100 from the touch file, go to vpSTR.csv
    // instead.
    EXPECT_EQ(ReadFile(work + QStringLiteral("vpSTR.csv")), QByteArray("6400,0x1900,0,0\n8448,0x2100,0,0\n"));
    // The rejected names ../x.bmp and a/b.bmp do not appear, and entries 0 and 1 get 0.bmp and
    // 1.bmp.
    EXPECT_EQ(ReadFile(work + QStringLiteral("BKG/bkg.csv")), QByteArray("0,0.bmp\n1,1.bmp\n"));

    const QString log = QString::fromUtf8(ReadFile(work + QStringLiteral("extract.log")));
    for (const char* text : {"ERROR:DWprj.hmi line 4: \"../x.bmp\" is not a plain file name",
                             "ERROR:DWprj.hmi line 5: \"a/b.bmp\" is not a plain file name",
                             "WARNING:page 1000 is outside 0 to 999",
                             "a touch control 0x03 has no place in the work folder",
                             "a display control 0x05 has no place in the work folder",
                             "a dial clock has no place in the work folder",
                             "the VP 0x8000 lies outside the 16-bit VP memory",
                             "WARNING:page 0 has no picture, it gets a white one"})
        EXPECT_TRUE(log.contains(QLatin1String(text))) << text << "\n" << log.toStdString();
}
