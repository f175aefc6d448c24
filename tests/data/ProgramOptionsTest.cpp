/*
 * Checks the helpers that read and write named settings stored as text rows in ProgramOptions. It
 * covers how stored text converts to booleans, integers and date times, and what a missing, empty
 * or malformed value reads as. It also checks that setters add a row or update the one whose
 * property name matches regardless of case. store() inserts raw rows without going through the
 * setters, so the getters are tested on exactly the text given.
 */
#include "data/ProgramOptions.h"
#include "core/WallClock.h"
#include "db/RowWriter.h"
#include "support/DbFixture.h"

#include <QLocale>

using testsupport::DbTest;
namespace options = data::options;

class ProgramOptionsTest : public DbTest {
protected:
    // Writes the text unchanged, including empty and malformed values that the setters would not
    // produce.
    void store(const QString& property, const QString& value) {
        db::insertRow(conn(), QStringLiteral("ProgramOptions"),
                      {{QStringLiteral("Property"), property}, {QStringLiteral("Value"), value}});
    }
};

TEST_P(ProgramOptionsTest, BooleansReadTrueOnlyForT) {
    struct Case {
        const char* stored;
        bool expected;
    };
    // Only "T", in either case, reads true; "TRUE", "1" and "Y" all read false.
    const Case cases[] = {{"T", true},  {"t", true}, {"TRUE", false}, {"1", false},
                          {"Y", false}, {"", false}, {"F", false}};
    int i = 0;
    for (const Case& c : cases) {
        // Each case gets its own property, so an earlier row cannot answer a later lookup.
        const QString name = QStringLiteral("Flag %1").arg(i++);
        store(name, QString::fromLatin1(c.stored));
        // The default only stands in for a missing row.
        EXPECT_EQ(options::getBoolean(conn(), name, true), c.expected) << c.stored;
    }
    // With no row at all, the default comes back, true or false alike. An empty stored value, as
    // above, still reads false even with a true default.
    EXPECT_TRUE(options::getBoolean(conn(), QStringLiteral("Missing"), true));
    EXPECT_FALSE(options::getBoolean(conn(), QStringLiteral("Missing"), false));
}

TEST_P(ProgramOptionsTest, IntegersAndTexts) {
    store(QStringLiteral("Estimated Wait Time"), QStringLiteral("15"));
    store(QStringLiteral("Empty"), QString());
    store(QStringLiteral("Bad"), QStringLiteral("12a"));
    // Property names match regardless of case: the row stored as "Estimated Wait Time" is found by
    // the lowercase name.
    EXPECT_EQ(options::getInteger(conn(), QStringLiteral("estimated wait time")), 15);
    // Empty and missing both read 0, while text that is not a whole number, such as "12a", throws
    // ConversionError.
    EXPECT_EQ(options::getInteger(conn(), QStringLiteral("Empty")), 0);
    EXPECT_EQ(options::getInteger(conn(), QStringLiteral("Missing")), 0);
    EXPECT_THROW(options::getInteger(conn(), QStringLiteral("Bad")), options::ConversionError);
    EXPECT_EQ(options::getString(conn(), QStringLiteral("Missing")), QString());
    EXPECT_EQ(options::getString(conn(), QStringLiteral("ESTIMATED WAIT TIME")), QStringLiteral("15"));
}

TEST_P(ProgramOptionsTest, IntegerWithDefaultTakesTheDefaultForAnythingUnset) {
    store(QStringLiteral("Set"), QStringLiteral("8"));
    store(QStringLiteral("Negative"), QStringLiteral("-2"));
    store(QStringLiteral("Zero"), QStringLiteral("0"));
    store(QStringLiteral("Empty"), QString());
    store(QStringLiteral("Bad"), QStringLiteral("soon"));
    EXPECT_EQ(options::getIntegerOr(conn(), QStringLiteral("set"), 5), 8);
    EXPECT_EQ(options::getIntegerOr(conn(), QStringLiteral("Negative"), 5), -2);
    // Zero counts as unset, like empty, malformed and missing rows, so all four give the default
    // 5. A negative value such as -2 is kept.
    for (const char* unset : {"Zero", "Empty", "Bad", "Missing"})
        EXPECT_EQ(options::getIntegerOr(conn(), QString::fromLatin1(unset), 5), 5) << unset;
}

TEST_P(ProgramOptionsTest, SettersAddMissingRowsAndUpdateExistingOnes) {
    options::setBoolean(conn(), QStringLiteral("Hide Exit Button"), true);
    EXPECT_EQ(options::getString(conn(), QStringLiteral("Hide Exit Button")), QStringLiteral("T"));
    // The lowercase name updates the row written just above instead of adding a second one, which
    // the read by the original name shows.
    options::setBoolean(conn(), QStringLiteral("hide exit button"), false);
    EXPECT_EQ(options::getString(conn(), QStringLiteral("Hide Exit Button")), QStringLiteral("F"));
    options::setInteger(conn(), QStringLiteral("Estimated Wait Time"), 25);
    EXPECT_EQ(options::getInteger(conn(), QStringLiteral("Estimated Wait Time")), 25);
    options::setString(conn(), QStringLiteral("Long"), QString(80, QLatin1Char('v')));
    // 80 characters go in and 50 come back, so longer text is cut to 50.
    EXPECT_EQ(options::getString(conn(), QStringLiteral("Long")).size(), 50);
    EXPECT_TRUE(options::doesPropertyExist(conn(), QStringLiteral("LONG")));
    EXPECT_TRUE(options::renameProperty(conn(), QStringLiteral("Long"), QStringLiteral("Longer")));
    EXPECT_FALSE(options::doesPropertyExist(conn(), QStringLiteral("Long")));
    // Renaming a property that no longer exists returns false and changes nothing.
    EXPECT_FALSE(options::renameProperty(conn(), QStringLiteral("Long"), QStringLiteral("Other")));
}

TEST_P(ProgramOptionsTest, TwoStationsAddingTheSameOptionBothSucceed) {
    auto other = openAnother();
    options::setInteger(*other, QStringLiteral("Estimated Wait Time"), 10);
    // This station had not seen the row: its write still lands, as an update.
    options::setInteger(conn(), QStringLiteral("ESTIMATED WAIT TIME"), 20);
    // Reading through the other connection shows a single row now holding 20.
    EXPECT_EQ(options::getInteger(*other, QStringLiteral("Estimated Wait Time")), 20);
}

TEST_P(ProgramOptionsTest, DateTimesRoundTripWhateverTheDecimalSeparator) {
    const QDateTime closing = core::wallClock(QDate(2026, 12, 12), QTime(23, 30));
    // A default-constructed QLocale copies the current default, so it can be restored after the
    // German locale, which uses a comma as its decimal separator.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    options::setDateTime(conn(), QStringLiteral("Schedule Time to Close"), closing);
    EXPECT_EQ(options::getDateTime(conn(), QStringLiteral("Schedule Time to Close")), closing);
    QLocale::setDefault(saved);
    // Even under that locale the stored text uses a dot, so the value reads the same on stations
    // with any locale.
    EXPECT_TRUE(
        options::getString(conn(), QStringLiteral("Schedule Time to Close")).contains(QLatin1Char('.')));

    store(QStringLiteral("Comma"), QStringLiteral("46368,75"));
    store(QStringLiteral("Junk"), QStringLiteral("soon"));
    store(QStringLiteral("Huge"), QStringLiteral("1e300"));
    store(QStringLiteral("Before Year One"), QStringLiteral("-693594"));
    const QDateTime zero = core::wallClock(QDate(1899, 12, 30), QTime(0, 0));
    // A comma is still accepted as the separator. The whole part counts days from the zero time,
    // and .75 of a day adds 18 hours.
    EXPECT_EQ(options::getDateTime(conn(), QStringLiteral("Comma")),
              core::wallClock(QDate(2026, 12, 12), QTime(18, 0)));
    // Text that is not a number, a value too large, the value stored as "Before Year One" and a
    // missing row all read as the zero time.
    EXPECT_EQ(options::getDateTime(conn(), QStringLiteral("Junk")), zero);
    EXPECT_EQ(options::getDateTime(conn(), QStringLiteral("Huge")), zero);
    EXPECT_EQ(options::getDateTime(conn(), QStringLiteral("Before Year One")), zero);
    EXPECT_EQ(options::getDateTime(conn(), QStringLiteral("Missing")), zero);
}

OVT_INSTANTIATE_ENGINES(ProgramOptionsTest);
