#pragma once
// An 8x16 ASCII font whose glyphs are solid ink, for tests that draw text through a font.
#include <QByteArray>
#include <QDir>
#include <QString>

#include <gtest/gtest.h>

#include "fonts/FontLibrary.h"
#include "platform/Folders.h"
#include "support/Files.h"

inline const QString kSolidAsciiFont = QStringLiteral("16_ASCII_FULL (8x16)");

// Puts the program and user data folders inside `folder`, writes the font into its
// "Resource/Font/" and gives the font slot 31 of the library, which then reads that folder.
// Call through ASSERT_NO_FATAL_FAILURE; reset the two folders when the test ends.
inline void LoadSolidAsciiFont(const QString& folder, CFontLibrary& library)
{
    Folders::SetProgramFolder(folder + QStringLiteral("/program"));
    Folders::SetUserDataFolder(folder + QStringLiteral("/user"));
    const QString fonts = folder + QStringLiteral("/Resource/Font/");
    ASSERT_TRUE(QDir().mkpath(fonts));
    WriteFile(fonts + kSolidAsciiFont + QStringLiteral(".bin"), QByteArray(256 * 16, '\xFF'));
    library.SetProjectFontFolder(fonts);
    library.LoadFontConfig();
    ASSERT_TRUE(library.SetSlotFont(31, kSolidAsciiFont));
}
