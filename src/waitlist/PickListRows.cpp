/*
 * Runs a query the caller built and copies three named columns of each row into TPickListRow
 * values, in the order the query returns them.
 */
#include "waitlist/PickListRows.h"

namespace waitlist {

std::vector<TPickListRow> ReadPickList(db::Connection& connection, const QStringList& sql,
                                       const db::Params& params) {
    db::Query q(connection, sql.join(QLatin1Char('\n')));
    q.bind(params).exec();
    std::vector<TPickListRow> rows;
    while (q.next())
        rows.push_back({q.value(QStringLiteral("Number")).toInt(),
                        q.value(QStringLiteral("Customer Name")).toString(),
                        q.value(QStringLiteral("Party Size")).toInt()});
    return rows;
}

} // namespace waitlist
