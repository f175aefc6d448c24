/*
 * Tests that IniFile finds sections and keys regardless of case, reports lines it cannot read by
 * their number, and saves changes without moving, dropping or rewriting the lines it did not
 * touch. A value that holds line breaks must come back as one line and set no other value.
 */
#include "platform/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::IniFile;

TEST(IniFile, ChangesKeepEveryOtherLineInItsPlace) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.ini"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            "; kept\r\n[Database]\r\nserverip = 10.0.0.9\r\nName=\"Main, back room\"\r\nbroken \"line\r\n\r\n"
            "[Network]\r\nAdapter=00-11\r\n");
    }
    IniFile ini(path);
    ASSERT_EQ(ini.badLines().size(), 1);
    EXPECT_EQ(ini.badLines()[0].number, 5);
    EXPECT_EQ(ini.value(QStringLiteral("DATABASE"), QStringLiteral("ServerIP")), QStringLiteral("10.0.0.9"));
    EXPECT_EQ(ini.value(QStringLiteral("Database"), QStringLiteral("Name")),
              QStringLiteral("Main, back room"));
    EXPECT_FALSE(ini.value(QStringLiteral("Network"), QStringLiteral("ServerIP")).has_value());

    ini.setValue(QStringLiteral("Database"), QStringLiteral("ServerIP"), QStringLiteral("10.0.0.7"));
    ini.setValue(QStringLiteral("Database"), QStringLiteral("LastServerName"), QStringLiteral("Main"));
    ini.remove(QStringLiteral("Network"), QStringLiteral("adapter"));
    ini.setValue(QStringLiteral("Other"), QStringLiteral("Key"), QStringLiteral("1"));
    ASSERT_TRUE(ini.save());

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Saved with LF endings. The changed key keeps its own spelling but loses its spaces. The new
    // key follows the last entry of its section, ahead of the bad line. The bad line is written
    // back as it was, and the emptied section stays.
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              QStringLiteral(
                  "; kept\n[Database]\nserverip=10.0.0.7\nName=\"Main, back room\"\nLastServerName=Main\n"
                  "broken \"line\n\n[Network]\n\n[Other]\nKey=1\n"));
}

TEST(IniFile, AValueWithLineBreaksStaysOneLineAndSetsNothingElse) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.ini"));
    IniFile ini(path);
    ini.setValue(QStringLiteral("Database"), QStringLiteral("ServerName"),
                 QStringLiteral("Kitchen\r\nDataFolder=/tmp/elsewhere\n[Network]\nAdapter=66"));
    ASSERT_TRUE(ini.save());

    const IniFile reread(path);
    // Each CR and each LF becomes one space, so CRLF gives two, and no part of the value reads as
    // a key or a section.
    EXPECT_EQ(reread.value(QStringLiteral("Database"), QStringLiteral("ServerName")),
              QStringLiteral("Kitchen  DataFolder=/tmp/elsewhere [Network] Adapter=66"));
    EXPECT_FALSE(reread.value(QStringLiteral("Database"), QStringLiteral("DataFolder")).has_value());
    EXPECT_FALSE(reread.value(QStringLiteral("Network"), QStringLiteral("Adapter")).has_value());
}
