/*
 * Checks services::SetMyInternationalFormats, which fills shared format state from a QLocale: the
 * phone layout and lengths, the My* date patterns, and the am and pm texts in FormatSettings.
 * FormatDateTime and FormatPhone read that state. WindowsSubLanguage maps the locale to a number
 * that alone picks the phone layout and date family for the handled numbers. Other numbers get the
 * North American phone settings and the locale's own day and month order. Because the state is
 * shared, every test sets the locale before formatting, and the phone test clears
 * gsDefaultAreaCode when done.
 */
#include "services/LocaleFormats.h"
#include "core/WallClock.h"
#include "services/PhoneFields.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

QLocale locale(QLocale::Language language, QLocale::Territory territory) {
    return QLocale(language, territory);
}

} // namespace

TEST(LocaleFormats, SubLanguageChoosesPhoneLayoutAndDateFamily) {
    struct Case {
        QLocale locale;
        int subLanguage;
        int phoneFormat;
        int lenShort;
        int lenLong;
        const char* longDate;
    };
    // Sub-languages 1, 2, 3 and 6 pick phone layouts 0, 1, 2 and 3, with lengths such as 11 and 11
    // for 2, or 8 and 10 for 3. Sub-language 4 keeps the phone layout of 1 but writes the day
    // first. The am and pm texts are "am" and "pm" for every locale in the table.
    const Case cases[] = {
        {locale(QLocale::English, QLocale::UnitedStates), 1, 0, 7, 10, "mmmm d, yyyy"},
        {locale(QLocale::English, QLocale::UnitedKingdom), 2, 1, 11, 11, "d mmmm yyyy"},
        {locale(QLocale::English, QLocale::Australia), 3, 2, 8, 10, "d mmmm yyyy"},
        {locale(QLocale::English, QLocale::Canada), 4, 0, 7, 10, "d mmmm yyyy"},
        {locale(QLocale::English, QLocale::Ireland), 6, 3, 7, 10, "d mmmm yyyy"},
        // Only the sub-language counts: German of Germany is number 1, French of Canada number 3.
        {locale(QLocale::German, QLocale::Germany), 1, 0, 7, 10, "mmmm d, yyyy"},
        {locale(QLocale::French, QLocale::Canada), 3, 2, 8, 10, "d mmmm yyyy"},
        {QLocale::c(), 1, 0, 7, 10, "mmmm d, yyyy"},
        // Outside the five: the North American phone settings, so phone numbers can still be entered, and the
        // locale's own order of day and month.
        {locale(QLocale::English, QLocale::NewZealand), 5, 0, 7, 10, "d mmmm yyyy"},
        {locale(QLocale::English, QLocale::SouthAfrica), 7, 0, 7, 10, "mmmm d, yyyy"},
        {locale(QLocale::Japanese, QLocale::Japan), 1, 0, 7, 10, "mmmm d, yyyy"},
    };
    for (const Case& c : cases) {
        // The locale's name labels each failure.
        const std::string name = c.locale.name().toStdString();
        EXPECT_EQ(services::WindowsSubLanguage(c.locale), c.subLanguage) << name;
        services::SetMyInternationalFormats(c.locale);
        EXPECT_EQ(services::MyPhoneFormat, c.phoneFormat) << name;
        EXPECT_EQ(services::MyPhoneLenShort, c.lenShort) << name;
        EXPECT_EQ(services::MyPhoneLenLong, c.lenLong) << name;
        EXPECT_EQ(services::MyLongDateFormat, QString::fromLatin1(c.longDate)) << name;
        EXPECT_EQ(services::FormatSettings.TimeAMString, QStringLiteral("am")) << name;
        EXPECT_EQ(services::FormatSettings.TimePMString, QStringLiteral("pm")) << name;
    }
}

TEST(LocaleFormats, FormatTextsOfBothFamilies) {
    // The 18:05 time shows the 12-hour clock without a leading zero in every pattern.
    const QDateTime when = core::wallClock(QDate(2026, 12, 24), QTime(18, 5));
    services::SetMyInternationalFormats(locale(QLocale::English, QLocale::UnitedStates));
    const QStringList monthFirst{
        services::FormatDateTime(services::MyLongDateFormat, when),
        services::FormatDateTime(services::MyDateDOWFormat, when),
        services::FormatDateTime(services::MyDateTimeFormat, when),
        services::FormatDateTime(services::MyReallyShortDate, when),
        services::FormatDateTime(services::MyReallyShortTime, when),
        services::FormatDateTime(services::MyDOWDateTimeFormat, when),
        services::FormatDateTime(services::MyDOWDateFormat, when),
        services::FormatDateTime(services::MyDateTimeDOWFormat, when),
        services::FormatDateTime(services::MyReallyLongDOWDateTime, when),
        services::FormatDateTime(QStringLiteral("t"), when),
    };
    // MyReallyShortTime cuts pm to "p", while the plain "t" pattern gives the full "6:05 pm".
    EXPECT_EQ(monthFirst, (QStringList{"December 24, 2026", "Dec 24, 2026  Thursday", "12/24/2026 6:05 pm",
                                       "12/24/26", "6:05 p", "Thursday - 12/24/2026  6:05 pm",
                                       "Thursday - 12/24/2026", "12/24/2026  6:05 pm   Thursday",
                                       "Thursday December 24, 2026 6:05pm", "6:05 pm"}));

    // The day-first family gives the same texts with day and month swapped, and its weekday date
    // puts a comma before the weekday.
    services::SetMyInternationalFormats(locale(QLocale::English, QLocale::UnitedKingdom));
    const QStringList dayFirst{
        services::FormatDateTime(services::MyLongDateFormat, when),
        services::FormatDateTime(services::MyDateDOWFormat, when),
        services::FormatDateTime(services::MyDateTimeFormat, when),
        services::FormatDateTime(services::MyReallyShortDate, when),
        services::FormatDateTime(services::MyDOWDateTimeFormat, when),
        services::FormatDateTime(services::MyDOWDateFormat, when),
        services::FormatDateTime(services::MyDateTimeDOWFormat, when),
        services::FormatDateTime(services::MyReallyLongDOWDateTime, when),
    };
    EXPECT_EQ(dayFirst, (QStringList{"24 December 2026", "24 Dec 2026, Thursday", "24/12/2026 6:05 pm",
                                     "24/12/26", "Thursday - 24/12/2026  6:05 pm", "Thursday - 24/12/2026",
                                     "24/12/2026  6:05 pm   Thursday", "Thursday 24 December 2026 6:05pm"}));
}

TEST(LocaleFormats, ALocaleOutsideTheTableKeepsItsOwnDatesAndTimes) {
    // 3 December in New Zealand is day-first, as that host expects, in its own short time.
    services::SetMyInternationalFormats(locale(QLocale::English, QLocale::NewZealand));
    // Day 3 is written without a leading zero.
    const QDateTime when = core::wallClock(QDate(2026, 12, 3), QTime(18, 5));
    EXPECT_EQ(services::FormatDateTime(services::MyDateTimeFormat, when),
              QStringLiteral("3/12/2026 6:05 pm"));
    EXPECT_EQ(services::FormatDateTime(services::MyReallyShortDate, when), QStringLiteral("3/12/26"));
    // The short time pattern is the locale's own, as core::formatSettingsOf gives it.
    EXPECT_EQ(services::FormatSettings.ShortTimeFormat,
              core::formatSettingsOf(locale(QLocale::English, QLocale::NewZealand)).ShortTimeFormat);
}

TEST(LocaleFormats, NamesAndSeparatorsFollowTheLocale) {
    // A German locale takes the month-first texts with its own names and date separator.
    services::SetMyInternationalFormats(locale(QLocale::German, QLocale::Germany));
    const QDateTime when = core::wallClock(QDate(2026, 12, 24), QTime(9, 5));
    EXPECT_EQ(services::FormatDateTime(QStringLiteral("dddd ") + services::MyLongDateFormat, when),
              QStringLiteral("Donnerstag Dezember 24, 2026"));
    EXPECT_EQ(services::FormatDateTime(services::MyReallyShortDate, when), QStringLiteral("12.24.26"));
}

TEST(LocaleFormats, FormatPhoneByLocale) {
    struct Case {
        QLocale locale;
        const char* areaCode;
        const char* phone;
        const char* expected;
    };
    // A bare seven-digit US number takes gsDefaultAreaCode, and text already formatted or holding
    // letters comes back unchanged. German and New Zealand use the North American layout, and the
    // UK splits eleven digits as 5 and 6. Australia and Ireland bracket the digits before the last
    // eight or seven; a number of only eight or seven digits gets just the dash.
    const Case cases[] = {
        {locale(QLocale::English, QLocale::UnitedStates), "555", "1234567", "(555) 123-4567"},
        {locale(QLocale::English, QLocale::UnitedStates), "555", "(555) 123-4567", "(555) 123-4567"},
        {locale(QLocale::English, QLocale::UnitedStates), "555", "555 CALL", "555 CALL"},
        {locale(QLocale::German, QLocale::Germany), "555", "5551234567", "(555) 123-4567"},
        {locale(QLocale::English, QLocale::NewZealand), "555", "1234567", "(555) 123-4567"},
        {locale(QLocale::English, QLocale::UnitedKingdom), "", "02079460000", "02079 460000"},
        {locale(QLocale::English, QLocale::Australia), "", "0298765432", "(02)9876-5432"},
        {locale(QLocale::English, QLocale::Australia), "", "98765432", "9876-5432"},
        {locale(QLocale::English, QLocale::Ireland), "", "0871234567", "(087)123-4567"},
        {locale(QLocale::English, QLocale::Ireland), "", "011234567", "(01)123-4567"},
        {locale(QLocale::English, QLocale::Ireland), "", "1234567", "123-4567"},
    };
    for (const Case& c : cases) {
        services::SetMyInternationalFormats(c.locale);
        // Set per case, since FormatPhone reads the shared default area code.
        services::gsDefaultAreaCode = QString::fromLatin1(c.areaCode);
        EXPECT_EQ(services::FormatPhone(QString::fromLatin1(c.phone)), QString::fromLatin1(c.expected))
            << c.locale.name().toStdString() << " " << c.phone;
    }
    // Without a default area code the first full number sets it for the rest of the run.
    services::SetMyInternationalFormats(locale(QLocale::English, QLocale::UnitedStates));
    services::gsDefaultAreaCode.clear();
    // With no default, seven digits get empty brackets; the ten-digit number after it is formatted
    // in full and its first three digits become the default.
    EXPECT_EQ(services::FormatPhone(QStringLiteral("1234567")), QStringLiteral("() 123-4567"));
    EXPECT_EQ(services::FormatPhone(QStringLiteral("3125550000")), QStringLiteral("(312) 555-0000"));
    EXPECT_EQ(services::gsDefaultAreaCode, QStringLiteral("312"));
    // Cleared so later tests do not inherit 312.
    services::gsDefaultAreaCode.clear();
}
