/*
 * Maps SQL text to one prepared query per text. Each take and keep stamps its entry with a rising
 * counter, so the entry with the smallest stamp goes first.
 */
#include "db/StatementCache.h"

namespace db {

std::shared_ptr<QSqlQuery> StatementCache::take(const QString& sql, const QSqlDatabase& session,
                                                bool& prepared) {
    const auto kept = m_statements.find(sql);
    // A statement still held by a query is in the middle of its rows.
    if (kept != m_statements.end() && kept->statement.use_count() == 1) {
        kept->lastUse = ++m_uses;
        prepared = true;
        return kept->statement;
    }
    prepared = false;
    return std::make_shared<QSqlQuery>(session);
}

int StatementCache::keep(const QString& sql, const std::shared_ptr<QSqlQuery>& statement) {
    // A second statement for the same SQL, prepared while the kept one was busy, is not kept.
    if (m_statements.contains(sql))
        return 0;
    int dropped = 0;
    // At most one entry goes per call, so the result is 0 or 1.
    if (m_statements.size() >= m_capacity) {
        auto oldest = m_statements.begin();
        for (auto it = m_statements.begin(); it != m_statements.end(); ++it)
            if (it->lastUse < oldest->lastUse)
                oldest = it;
        m_statements.erase(oldest);
        ++dropped;
    }
    m_statements.insert(sql, {statement, ++m_uses});
    return dropped;
}

} // namespace db
