// The module fonts that the build makes for the editor's default font slots.
#include "platform/Folders.h"

#include <QByteArray>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Tells whether cell index of a file of fixed-size cells has any nonzero byte. An index past the
// end gives an empty slice, and so false.
bool CellHasInk(const QByteArray& data, int index, int cellBytes)
{
    // The offset is multiplied in qsizetype, so the offsets into the large GBK files are not
    // computed in int.
    const QByteArray cell = data.mid(qsizetype(index) * cellBytes, cellBytes);
    return std::any_of(cell.begin(), cell.end(), [](char b) { return b != 0; });
}

} // namespace

TEST(DefaultFonts, TheBuildMakesTheDefaultSlotFonts)
{
    // Test programs lie in the build's "bin" folder, beside its "share" folder.
    const QString folder = Folders::ProgramFolder() + QStringLiteral("Font/");

    // One expected font file: its cell count, its bytes per cell and a cell that must hold ink.
    // Bytes per cell are the rows times whole bytes per row, e.g. 12x24 is 2 × 24 = 48 and 36x72
    // is 5 × 72 = 360.
    struct Case {
        const char* name;
        int cells, cellBytes;
        int inkedCell;
    };
    // With 94 cells per GB2312 row and cell 0 at A1A1, B0A1 is cell (0xB0 - 0xA1) × 94 = 15 × 94 =
    // 1410.
    const Case cases[] = {
        {"24_GB2312_SONG (24x24).bin", 8178, 72, 1410}, // B0A1
        {"48_ASCII_SONG (24x48).bin", 256, 144, 'A'},
        {"24_ASCII_SONG (12x24).bin", 256, 48, 'A'},
        {"32_ASCII_NewSong (16x32).bin", 256, 64, 'A'},
        {"16_ASCII_NewSong (8x16).bin", 256, 16, 'A'},
        {"18_ASCII_NewSong (9x18).bin", 256, 36, 'A'},
        {"20_ASCII_NewSong (10x20).bin", 256, 40, 'A'},
        {"24_ASCII_NewSong (12x24).bin", 256, 48, 'A'},
        {"28_ASCII_NewSong (14x28).bin", 256, 56, 'A'},
        {"48_ASCII_NewSong (24x48).bin", 256, 144, 'A'},
        {"64_ASCII_NewSong (32x64).bin", 256, 256, 'A'},
        {"72_ASCII_NewSong (36x72).bin", 256, 360, 'A'},
        {"128_ASCII_NewSong (64x128).bin", 256, 1024, 'A'},
        // GBK: the first cell is 8140
        {"16_GBK_NewSong (16x16).bin", 23940, 32, 0},
        {"18_GBK_NewSong (18x18).bin", 23940, 54, 0},
        {"24_GBK_NewSong (24x24).bin", 23940, 72, 0},
        {"28_GBK_NewSong (28x28).bin", 23940, 112, 0},
        {"32_GBK_NewSong (32x32).bin", 23940, 128, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(folder + QString::fromUtf8(c.name));
        // The ASSERT ends the whole test at the first file that cannot be opened; the trace names
        // that file.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll();
        EXPECT_EQ(data.size(), qsizetype(c.cells) * c.cellBytes);
        EXPECT_TRUE(CellHasInk(data, c.inkedCell, c.cellBytes));
        // For the GBK files the inked cell is cell 0 itself, so only the other files also check
        // that cell 0 is blank.
        if (c.inkedCell != 0) {
            EXPECT_FALSE(CellHasInk(data, 0, c.cellBytes)); // ASCII NUL; GB2312 A1A1, the ideographic space
        }
    }
}
