/*
 * Sets the program-wide date, time and phone formats from a locale. The locale is mapped to a
 * sub-language number, which picks a row giving the phone layout and whether the day comes before
 * the month. Each date pattern is then chosen from that order. The globals below stay empty, and
 * the phone lengths 0, until SetMyInternationalFormats runs, so it must come before any formatting
 * or phone entry.
 */
#include "services/LocaleFormats.h"

#include <map>
#include <vector>

namespace services {

// Filled by SetMyInternationalFormats, like every global below.
QString MyLongDateFormat;
QString MyDateDOWFormat;
QString MyDateTimeFormat;
QString MyReallyShortDate;
QString MyReallyShortTime;
QString MyDOWDateTimeFormat;
QString MyDOWDateFormat;
QString MyDateTimeDOWFormat;
QString MyReallyLongDOWDateTime;
int MyPhoneFormat = 0;
int MyPhoneLenShort = 0;
int MyPhoneLenLong = 0;
// Holds the am/pm words and the short time format that FormatDateTime passes to
// core::formatDateTime.
core::DateTimeFormatSettings FormatSettings;

namespace {

// One sub-language's phone layout, its short and long phone lengths, and whether dates put the day
// before the month.
struct LocaleRow {
    int phoneFormat;
    int lenShort;
    int lenLong;
    bool dayFirst;
};

// The five sub-languages the station knows.
const std::map<int, LocaleRow>& knownRows() {
    // Keyed by sub-language number: 5, and any number above 6, has no row.
    static const std::map<int, LocaleRow> rows{
        {1, {0, 7, 10, false}}, {2, {1, 11, 11, true}}, {3, {2, 8, 10, true}},
        {4, {0, 7, 10, true}},  {6, {3, 7, 10, true}},
    };
    return rows;
}

// Any other sub-language keeps its own order of day and month, but takes the first row's phone layout: left
// unset, the phone lengths would stay 0 and no phone number could be entered.
LocaleRow rowFor(int subLanguage, const QLocale& locale) {
    const auto it = knownRows().find(subLanguage);
    if (it != knownRows().end())
        return it->second;
    // Sub-language 5, for example, takes row 1's phone layout 0 with lengths 7 and 10.
    LocaleRow row = knownRows().at(1);
    const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
    const qsizetype day = shortDate.indexOf(QLatin1Char('d'));
    const qsizetype month = shortDate.indexOf(QLatin1Char('M'));
    // Day first only when both letters occur and 'd' comes first: "dd/MM/yyyy" gives true,
    // "M/d/yy" gives false, and a format missing either letter gives false.
    row.dayFirst = day >= 0 && month >= 0 && day < month;
    return row;
}

// Windows numbers a language's countries from 1 in its own order (AnyTerritory marks a number Qt has no
// country for). Every locale not listed counts as its language's first country.
int subLanguageInTable(QLocale::Language language, QLocale::Territory territory) {
    using L = QLocale;
    // A country's number is its position in its language's list plus one. The AnyTerritory entries
    // only hold places, so the countries after them keep their numbers.
    static const std::map<QLocale::Language, std::vector<QLocale::Territory>> order{
        {L::English,
         {L::UnitedStates, L::UnitedKingdom, L::Australia, L::Canada, L::NewZealand, L::Ireland,
          L::SouthAfrica, L::Jamaica, L::AnyTerritory, L::Belize, L::TrinidadAndTobago, L::Zimbabwe,
          L::Philippines, L::AnyTerritory, L::AnyTerritory, L::India, L::Malaysia, L::Singapore}},
        {L::German, {L::Germany, L::Switzerland, L::Austria, L::Luxembourg, L::Liechtenstein}},
        {L::French, {L::France, L::Belgium, L::Canada, L::Switzerland, L::Luxembourg, L::Monaco}},
        {L::Spanish, {L::AnyTerritory,
                      L::Mexico,
                      L::Spain,
                      L::Guatemala,
                      L::CostaRica,
                      L::Panama,
                      L::DominicanRepublic,
                      L::Venezuela,
                      L::Colombia,
                      L::Peru,
                      L::Argentina,
                      L::Ecuador,
                      L::Chile,
                      L::Uruguay,
                      L::Paraguay,
                      L::Bolivia,
                      L::ElSalvador,
                      L::Honduras,
                      L::Nicaragua,
                      L::PuertoRico,
                      L::UnitedStates}},
        {L::Italian, {L::Italy, L::Switzerland}},
        {L::Dutch, {L::Netherlands, L::Belgium}},
        {L::Portuguese, {L::Brazil, L::Portugal}},
        {L::Swedish, {L::Sweden, L::Finland}},
        {L::Chinese, {L::Taiwan, L::China, L::HongKong, L::Singapore, L::Macao}},
    };
    const auto it = order.find(language);
    if (it == order.end())
        return 1;
    for (std::size_t i = 0; i < it->second.size(); ++i)
        if (it->second[i] == territory && territory != QLocale::AnyTerritory)
            return static_cast<int>(i) + 1;
    return 1;
}

} // namespace

int WindowsSubLanguage(const QLocale& locale) {
    // The C locale has no language of its own and counts as sub-language 1.
    if (locale.language() == QLocale::C)
        return 1;
    return subLanguageInTable(locale.language(), locale.territory());
}

void SetMyInternationalFormats(const QLocale& locale) {
    FormatSettings = core::formatSettingsOf(locale);
    // Lower-case words replace whatever am/pm text the locale had.
    FormatSettings.TimeAMString = QStringLiteral("am");
    FormatSettings.TimePMString = QStringLiteral("pm");
    const int subLanguage = WindowsSubLanguage(locale);
    // Only the five known sub-languages get the 12-hour short time; any other keeps the locale's
    // short time format.
    if (knownRows().count(subLanguage))
        FormatSettings.ShortTimeFormat = QStringLiteral("h:mm am/pm");

    const LocaleRow row = rowFor(subLanguage, locale);
    MyPhoneFormat = row.phoneFormat;
    MyPhoneLenShort = row.lenShort;
    MyPhoneLenLong = row.lenLong;
    // Each format below names its month-first version and then its day-first version; the row's
    // order picks one.
    const auto pick = [&row](const char* monthFirst, const char* dayFirst) {
        return QString::fromLatin1(row.dayFirst ? dayFirst : monthFirst);
    };
    MyLongDateFormat = pick("mmmm d, yyyy", "d mmmm yyyy");
    MyDateDOWFormat = pick("mmm d, yyyy  dddd", "d mmm yyyy, dddd");
    // United Kingdom English is sub-language 2, whose row is day-first, so it gets "d/m/yyyy h:nn
    // am/pm"; United States English (1) gets the month-first pattern.
    MyDateTimeFormat = pick("m/d/yyyy h:nn am/pm", "d/m/yyyy h:nn am/pm");
    MyReallyShortDate = pick("m/d/yy", "d/m/yy");
    // The same for every locale.
    MyReallyShortTime = QStringLiteral("h:nn a/p");
    MyDOWDateTimeFormat = pick("dddd - m/d/yyyy  h:nn ampm", "dddd - d/m/yyyy  h:nn ampm");
    MyDOWDateFormat = pick("dddd - m/d/yyyy", "dddd - d/m/yyyy");
    MyDateTimeDOWFormat = pick("m/d/yyyy  h:nn am/pm   dddd", "d/m/yyyy  h:nn am/pm   dddd");
    MyReallyLongDOWDateTime = pick("dddd mmmm d, yyyy h:nnam/pm", "dddd d mmmm yyyy h:nnam/pm");
}

QString FormatDateTime(const QString& pattern, const QDateTime& dateTime) {
    // Uses the settings of the last SetMyInternationalFormats call; before any call they are
    // default-constructed.
    return core::formatDateTime(pattern, dateTime, FormatSettings);
}

} // namespace services
