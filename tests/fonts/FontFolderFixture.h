/*
 * Gives each test its own temporary root with program, user, project and output font folders
 * beneath it. SetUp makes only the program font folder, points Folders at the program and user
 * data folders, and gives library the project font folder, so tests create the other folders as
 * they need them. TearDown sets both Folders paths back to empty.
 */
#pragma once
// Temporary program, user and project font folders for font library tests.
#include "fonts/FontLibrary.h"
#include "platform/Folders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

// Lets gtest print QString values as quoted text in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

class FontFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        root = m_dir.path() + u'/';
        programFonts = root + QStringLiteral("program/Font/");
        userFonts = root + QStringLiteral("user/Font/");
        projectFonts = root + QStringLiteral("work/Resource/Font/");
        outputFonts = root + QStringLiteral("work/Output/Font/");
        ASSERT_TRUE(QDir().mkpath(programFonts));
        Folders::SetProgramFolder(root + QStringLiteral("program/"));
        Folders::SetUserDataFolder(root + QStringLiteral("user/"));
        library.SetProjectFontFolder(projectFonts);
    }
    void TearDown() override
    {
        Folders::SetProgramFolder(QString());
        Folders::SetUserDataFolder(QString());
    }

    static void WriteFile(const QString& folder, const QString& name, const QByteArray& bytes)
    {
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile file(folder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    static QByteArray ReadFile(const QString& path)
    {
        QFile file(path);
        // A file that cannot be opened reads as an empty array, the same as an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString root, programFonts, userFonts, projectFonts, outputFonts;
    CFontLibrary library;

private:
    QTemporaryDir m_dir;
};
