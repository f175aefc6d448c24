/*
 * Tests RegistryKey over a store kept as an INI file in a fresh temporary folder for each test.
 * Values written through one instance read back with the same text and type through another.
 * Missing values and wrong types give fixed messages, and keys are found by path from the root.
 * Writes that cannot be saved throw RegistryError.
 */
#include "platform/RegistryKey.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::RegistryError;
using platform::RegistryKey;

namespace {

const QString kWorkstation = QStringLiteral("\\Software\\Orvanta\\Workstation");

class RegistryKeyTest : public ::testing::Test {
protected:
    // The store's file sits in the fixture's folder, which is made new for each test, so no test
    // sees another's values.
    QString file() const { return dir.filePath(QStringLiteral("CurrentUser.ini")); }

    // The message of the error that a call throws, or "" when it throws none.
    template <class F> static QString errorOf(F call) {
        // Only RegistryError is caught; any other exception leaves errorOf and fails the test.
        try {
            call();
        } catch (const RegistryError& e) {
            return e.message();
        }
        return QString();
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(RegistryKeyTest, ValuesKeepTheirTextAndTypeAcrossInstances) {
    // Texts with separators, quotes, spaces at the edges, backslashes, non-ASCII letters and words
    // shaped like type prefixes, each of which must read back exactly.
    const QStringList texts{QString(),
                            QStringLiteral("Kitchen 1"),
                            QStringLiteral("27,112,0,25,250"),
                            QStringLiteral("a;b=c \"quoted\" "),
                            QStringLiteral("  padded  "),
                            QStringLiteral("@Variant(x)"),
                            QStringLiteral("dword:00000001"),
                            QStringLiteral("sz:dword"),
                            QStringLiteral("C:\\Printers\\Bar"),
                            QStringLiteral("Caf\u00e9 \u00fcber")};
    {
        // Written in an inner scope, so this instance is gone before a second one reads the same
        // file.
        RegistryKey reg(file());
        ASSERT_TRUE(reg.OpenKey(kWorkstation, true));
        for (int i = 0; i < texts.size(); ++i)
            reg.WriteString(QStringLiteral("Text %1").arg(i), texts[i]);
        reg.WriteInteger(QStringLiteral("Negative"), -2);
        reg.WriteInteger(QStringLiteral("Cap Lock"), 2);
        reg.WriteBool(QStringLiteral("Login Each Time"), true);
        reg.WriteBool(QStringLiteral("Show Touch Keyboard"), false);
    }
    RegistryKey reg(file());
    ASSERT_TRUE(reg.OpenKeyReadOnly(kWorkstation));
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(reg.ReadString(QStringLiteral("Text %1").arg(i)), texts[i]) << i;
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("Negative")), -2);
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("Cap Lock")), 2);
    EXPECT_TRUE(reg.ReadBool(QStringLiteral("Cap Lock"))); // any number but 0
    EXPECT_TRUE(reg.ReadBool(QStringLiteral("Login Each Time")));
    EXPECT_FALSE(reg.ReadBool(QStringLiteral("Show Touch Keyboard")));
}

TEST_F(RegistryKeyTest, MissingValuesAndWrongTypes) {
    RegistryKey reg(file());
    ASSERT_TRUE(reg.OpenKey(kWorkstation, true));
    reg.WriteString(QStringLiteral("Name"), QStringLiteral("Host 1"));
    reg.WriteInteger(QStringLiteral("Cap Lock"), 1);

    EXPECT_FALSE(reg.ValueExists(QStringLiteral("Lane ID")));
    EXPECT_TRUE(reg.ValueExists(QStringLiteral("Name")));
    // A missing string reads as empty, while a missing bool throws.
    EXPECT_EQ(reg.ReadString(QStringLiteral("Lane ID")), QString());
    EXPECT_EQ(errorOf([&] { reg.ReadBool(QStringLiteral("Login Each Time")); }),
              QStringLiteral("Failed to get data for 'Login Each Time'"));
    // Reading a value as a type other than the one it was written with throws, and the message
    // names the value.
    EXPECT_EQ(errorOf([&] { reg.ReadInteger(QStringLiteral("Name")); }),
              QStringLiteral("Invalid data type for 'Name'"));
    EXPECT_EQ(errorOf([&] { reg.ReadString(QStringLiteral("Cap Lock")); }),
              QStringLiteral("Invalid data type for 'Cap Lock'"));
}

TEST_F(RegistryKeyTest, KeysAreFoundByPathFromTheRoot) {
    RegistryKey reg(file());
    // A new store holds no key, and neither open without creation makes one.
    EXPECT_FALSE(reg.KeyExists(kWorkstation));
    EXPECT_FALSE(reg.OpenKey(kWorkstation, false));
    EXPECT_FALSE(reg.OpenKeyReadOnly(kWorkstation));

    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\Software\\Orvanta"), true));
    reg.WriteString(QStringLiteral("Staff Department"), QStringLiteral("Servers"));
    ASSERT_TRUE(reg.OpenKey(kWorkstation, true));
    reg.WriteString(QStringLiteral("Name"), QStringLiteral("Host 1"));
    reg.CloseKey();

    EXPECT_TRUE(reg.KeyExists(QStringLiteral("\\Software\\Orvanta")));
    // The parents of a created key exist too, so \Software is found though it was never opened on
    // its own.
    EXPECT_TRUE(reg.KeyExists(QStringLiteral("\\Software")));
    ASSERT_TRUE(reg.OpenKeyReadOnly(QStringLiteral("\\Software\\Orvanta")));
    EXPECT_EQ(reg.ReadString(QStringLiteral("Staff Department")), QStringLiteral("Servers"));
    EXPECT_FALSE(reg.ValueExists(QStringLiteral("Name"))); // a value of the key below is not this key's
    // A path with no leading backslash and with a trailing one still reaches the same key from the
    // root.
    ASSERT_TRUE(reg.OpenKeyReadOnly(QStringLiteral("Software\\Orvanta\\Workstation\\")));
    EXPECT_EQ(reg.ReadString(QStringLiteral("Name")), QStringLiteral("Host 1"));
}

TEST_F(RegistryKeyTest, WritesThatCannotBeSavedThrow) {
    RegistryKey reg(file());
    ASSERT_TRUE(reg.OpenKey(kWorkstation, true));
    reg.WriteString(QStringLiteral("Name"), QStringLiteral("Host 1"));
    // Opening a key read-only makes later writes to it throw.
    ASSERT_TRUE(reg.OpenKeyReadOnly(kWorkstation));
    EXPECT_EQ(errorOf([&] { reg.WriteString(QStringLiteral("Name"), QStringLiteral("x")); }),
              QStringLiteral("Failed to set data for 'Name'"));

    // A store whose file cannot be written (here a folder stands in its place).
    const QString blocked = dir.filePath(QStringLiteral("blocked.ini"));
    // A folder made at the file's path keeps the store from being written.
    ASSERT_TRUE(QDir().mkpath(blocked));
    RegistryKey unwritable(blocked);
    ASSERT_TRUE(unwritable.OpenKey(kWorkstation, true));
    unwritable.WriteInteger(QStringLiteral("Cap Lock"), 1);
    unwritable.WriteInteger(QStringLiteral("Monitor Rows"), 1);
    // The writes are not reported until CloseKey, and the error then names the first value
    // written, not the last.
    EXPECT_EQ(errorOf([&] { unwritable.CloseKey(); }), QStringLiteral("Failed to set data for 'Cap Lock'"));
}
