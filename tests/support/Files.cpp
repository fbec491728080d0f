/*
 * Whole-file write and read with QFile; a failed write fails the test through ASSERT, which only
 * returns from WriteFile, and a failed read gives empty bytes.
 */
#include "support/Files.h"

#include <gtest/gtest.h>

#include <QFile>

void WriteFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(f.write(content), content.size()) << path.toStdString();
}

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
