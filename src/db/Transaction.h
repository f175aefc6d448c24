#pragma once

#include "db/Connection.h"

namespace db {

// Begins on construction and rolls back on destruction unless committed. A transaction opened inside
// another becomes a savepoint of it. On SQLite the outer one takes the write lock at once, so two stations
// deciding on the same rows run one after the other.
class Transaction {
public:
    // What the statements of an outer transaction see of other stations' commits on PostgreSQL: each
    // statement what was committed when it began, or all of them what was committed when the first began
    // (then a row another station changed since fails the transaction as a serialization conflict).
    enum class Snapshot { EachStatement, Whole };

    explicit Transaction(Connection& connection, Snapshot snapshot = Snapshot::EachStatement);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    void begin(Snapshot snapshot);
    void run(const QString& sql);

    Connection& m_connection;
    int m_level;
    bool m_done = false;
};

} // namespace db
