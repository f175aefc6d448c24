/*
 * Checks that services::ReportPassValues looks names up without regard to case, keeps the first
 * value set for a name, gives empty text for unknown names and forgets every value on
 * ClearReportPassValues.
 */
#include "services/ReportPassValues.h"

#include <gtest/gtest.h>

TEST(ReportPassValues, TheFirstValueOfANameWinsWhateverItsCase) {
    services::ReportPassValues values;
    values.SetReportPassValue(QStringLiteral("party"), QStringLiteral("a"));
    values.SetReportPassValue(QStringLiteral("PARTY"), QStringLiteral("b"));
    values.SetReportPassValue(QStringLiteral("Note"), QStringLiteral("x=y"));
    values.SetReportPassValue(QString(), QStringLiteral("nameless"));
    const struct {
        const char* name;
        const char* value;
    } cases[] = {{"Party", "a"}, {"party", "a"}, {"note", "x=y"}, {"", ""}, {"missing", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(values.GetReportPassValue(QString::fromLatin1(c.name)), QString::fromLatin1(c.value))
            << c.name;

    values.ClearReportPassValues();
    EXPECT_TRUE(values.GetReportPassValue(QStringLiteral("party")).isEmpty());
}
