#pragma once

#include <QStringList>

namespace services {

// Values handed to a report by field name. A name set twice keeps its first value: the later entry stands
// behind the earlier one.
class ReportPassValues {
public:
    void SetReportPassValue(const QString& sFieldName, const QString& sValue);
    // The value of the first entry of that name, whatever its case; empty when there is none.
    QString GetReportPassValue(const QString& sFieldName) const;
    void ClearReportPassValues() { FReportPassValues.clear(); }

private:
    QStringList FReportPassValues; // "name=value"
};

} // namespace services
