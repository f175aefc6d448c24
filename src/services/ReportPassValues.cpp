/*
 * Keeps report values as "name=value" lines in insertion order; lookups scan from the front and
 * match names whatever their case.
 */
#include "services/ReportPassValues.h"

namespace services {

void ReportPassValues::SetReportPassValue(const QString& sFieldName, const QString& sValue) {
    FReportPassValues << sFieldName + QLatin1Char('=') + sValue;
}

QString ReportPassValues::GetReportPassValue(const QString& sFieldName) const {
    for (const QString& entry : FReportPassValues) {
        // The first '=' splits the name from the value, so a value may itself hold '=': entry
        // "a=b=c" gives "b=c" for name "a".
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        if (equals > 0 && entry.left(equals).compare(sFieldName, Qt::CaseInsensitive) == 0)
            return entry.mid(equals + 1);
    }
    return QString();
}

} // namespace services
