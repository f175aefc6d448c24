// Fuzz target: a date-time pattern (an option, a locale's format) laid out for a moment, and a Qt format
// translated into the pattern language.
#include "core/DateTimeFormat.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<core::DateTimeFormatSettings> settings{
        core::DateTimeFormatSettings(),
        core::formatSettingsOf(QLocale(QLocale::English, QLocale::UnitedKingdom)),
        core::formatSettingsOf(QLocale(QLocale::German, QLocale::Germany)),
        core::formatSettingsOf(QLocale(QLocale::Japanese, QLocale::Japan)),
    };
    // Moments at the edges of the date range, one with a year below 1 and one invalid, so patterns
    // meet odd years and missing parts.
    static const std::vector<QDateTime> moments{
        QDateTime(QDate(2026, 5, 1), QTime(19, 5, 7, 42)),
        QDateTime(QDate(1899, 12, 30), QTime(0, 0)),
        QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)),
        QDateTime(QDate(-44, 3, 15), QTime(12, 0)),
        QDateTime(),
    };
    if (size == 0)
        return 0;
    // The first byte picks both the settings and the moment. With 4 settings and 5 moments, byte
    // 23 gives settings 23 % 4 = 3 (Japanese) and moment (23 / 4) % 5 = 0. All 20 pairs come up
    // across the byte's values.
    const core::DateTimeFormatSettings& chosen = settings[data[0] % settings.size()];
    const QDateTime& moment = moments[(data[0] / settings.size()) % moments.size()];
    const QString pattern =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    core::formatDateTime(pattern, moment, chosen);
    // The translated pattern is laid out too; no result is checked, only that neither call fails.
    core::formatDateTime(core::fromQtFormat(pattern), moment, chosen);
    return 0;
}
