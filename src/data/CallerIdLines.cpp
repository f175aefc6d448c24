/*
 * Keeps the caller-ID line table. Reads share one column list and LineOf; writes are single UPDATE
 * or INSERT statements, grouped in a transaction where a method issues several. A line goes from
 * idle (empty phone) to ringing through ring, to taken through claim, back to ringing through
 * release, and to idle through clear, age or clearAnswered. Taken lines have status kLineTaken,
 * and the aging steps leave them alone by requiring a lower status.
 */
#include "data/CallerIdLines.h"

#include "db/Query.h"
#include "db/RowWriter.h"
#include "db/SqlValue.h"
#include "db/Transaction.h"

namespace data {
namespace {

const QString kSelectLines =
    QStringLiteral("SELECT \"Line\", \"Phone\", \"Name\", \"Date Created\", \"Status\" FROM \"CALLERID\"\n");
// Empties the lines that the condition after it picks: no caller, idle.
const QString kEmptyLinesWhere =
    QStringLiteral("UPDATE \"CALLERID\" SET \"Phone\" = '', \"Name\" = '', \"Status\" = 0\nWHERE ");

// Column positions follow kSelectLines: line, phone, name, date created, status.
CallerIdLine LineOf(const db::Query& q) {
    return {q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), db::toDateTime(q.value(3)),
            q.value(4).toInt()};
}

} // namespace

std::vector<CallerIdLine> CallerIdLines::all() {
    db::Query q(m_connection, kSelectLines + QStringLiteral("ORDER BY \"Line\""));
    q.exec();
    std::vector<CallerIdLine> lines;
    while (q.next())
        lines.push_back(LineOf(q));
    return lines;
}

std::optional<CallerIdLine> CallerIdLines::find(int line) {
    db::Query q(m_connection, kSelectLines + QStringLiteral("WHERE \"Line\" = :line"));
    q.bind(QStringLiteral(":line"), line).exec();
    if (!q.next())
        return std::nullopt;
    return LineOf(q);
}

void CallerIdLines::ensure(int count) {
    db::Transaction transaction(m_connection);
    // Each missing line number from 1 to count is inserted idle; existing lines are left as they
    // are, and a count of zero or less inserts nothing.
    for (int line = 1; line <= count; ++line)
        if (!db::scalar(m_connection, QStringLiteral("SELECT 1 FROM \"CALLERID\" WHERE \"Line\" = :line"),
                        {{QStringLiteral(":line"), line}})
                 .isValid())
            db::insertRow(m_connection, QStringLiteral("CALLERID"),
                          {{QStringLiteral("Line"), line},
                           {QStringLiteral("Phone"), QString()},
                           {QStringLiteral("Name"), QString()},
                           {QStringLiteral("Status"), 0}});
    transaction.commit();
}

void CallerIdLines::ring(int line, const QString& phone, const QString& name, const QDateTime& at) {
    db::Transaction transaction(m_connection);
    const db::ColumnValues values{{QStringLiteral("Phone"), phone},
                                  {QStringLiteral("Name"), name},
                                  {QStringLiteral("Date Created"), at},
                                  {QStringLiteral("Status"), 0}};
    // When no row exists for the line, the update changes nothing and the line is inserted with
    // the same values, so ring works on a line that ensure never created.
    if (db::updateRows(m_connection, QStringLiteral("CALLERID"), values, QStringLiteral("\"Line\" = :line"),
                       {{QStringLiteral(":line"), line}}) == 0) {
        db::ColumnValues row = values;
        row.prepend({QStringLiteral("Line"), line});
        db::insertRow(m_connection, QStringLiteral("CALLERID"), row);
    }
    transaction.commit();
}

bool CallerIdLines::claim(int line) {
    // The WHERE clause makes claim fail on an idle line and on a line already taken, so of two
    // stations claiming the same ringing line only the one whose update changes the row gets true.
    return db::execute(m_connection,
                       QStringLiteral("UPDATE \"CALLERID\" SET \"Status\" = :taken\n"
                                      "WHERE \"Line\" = :line AND \"Phone\" <> '' AND \"Status\" <> :taken2"),
                       {{QStringLiteral(":taken"), kLineTaken},
                        {QStringLiteral(":line"), line},
                        {QStringLiteral(":taken2"), kLineTaken}}) == 1;
}

bool CallerIdLines::release(int line, int status) {
    // Only a taken line is released; for any other status the row stays as it is and the call
    // returns false.
    return db::execute(m_connection,
                       QStringLiteral("UPDATE \"CALLERID\" SET \"Status\" = :status\n"
                                      "WHERE \"Line\" = :line AND \"Status\" = :taken"),
                       {{QStringLiteral(":status"), status},
                        {QStringLiteral(":line"), line},
                        {QStringLiteral(":taken"), kLineTaken}}) == 1;
}

void CallerIdLines::clear(int line) {
    db::execute(m_connection, kEmptyLinesWhere + QStringLiteral("\"Line\" = :line"),
                {{QStringLiteral(":line"), line}});
}

void CallerIdLines::age(const QDateTime& yellowSince, const QDateTime& redSince,
                        const QDateTime& clearSince) {
    db::Transaction transaction(m_connection);
    const QString ringing =
        QStringLiteral("\"Phone\" <> '' AND \"Status\" < :taken AND \"Date Created\" <= ");
    // Clearing runs first, so a line old enough to clear is emptied and drops out of the later
    // steps. Red runs before yellow, and the yellow step only raises statuses below 3, so a line
    // past both times ends at 4. Example: yellowSince is 30 seconds ago, redSince 60 and
    // clearSince 300. A line that rang 90 seconds ago is not cleared, is set to 4, and is then
    // skipped by the yellow step.
    db::execute(m_connection, kEmptyLinesWhere + ringing + QStringLiteral(":since"),
                {{QStringLiteral(":taken"), kLineTaken}, {QStringLiteral(":since"), clearSince}});
    db::execute(m_connection,
                QStringLiteral("UPDATE \"CALLERID\" SET \"Status\" = 4\nWHERE ") + ringing +
                    QStringLiteral(":since AND \"Status\" <> 4"),
                {{QStringLiteral(":taken"), kLineTaken}, {QStringLiteral(":since"), redSince}});
    db::execute(m_connection,
                QStringLiteral("UPDATE \"CALLERID\" SET \"Status\" = 3\nWHERE ") + ringing +
                    QStringLiteral(":since AND \"Status\" < 3"),
                {{QStringLiteral(":taken"), kLineTaken}, {QStringLiteral(":since"), yellowSince}});
    transaction.commit();
}

void CallerIdLines::clearAnswered(const QDateTime& clearSince, const QSet<int>& held) {
    // The condition starts with taken lines old enough to clear. Each held line then adds its own
    // "Line <> :heldN" exclusion, numbered so that every value has a placeholder of its own. With
    // an empty held set, every taken line rung at or before clearSince is emptied.
    QString sql = kEmptyLinesWhere + QStringLiteral("\"Status\" = :taken AND \"Date Created\" <= :since");
    db::Params values{{QStringLiteral(":taken"), kLineTaken}, {QStringLiteral(":since"), clearSince}};
    int i = 0;
    for (const int line : held) {
        const QString name = QStringLiteral(":held%1").arg(i++);
        sql += QStringLiteral(" AND \"Line\" <> ") + name;
        values.push_back({name, line});
    }
    db::execute(m_connection, sql, values);
}

} // namespace data
