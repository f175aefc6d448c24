#pragma once

#include "db/Connection.h"

namespace db {

// Begins on construction and rolls back on destruction unless committed. A transaction opened inside
// another becomes a savepoint of it. On SQLite the outer one takes the write lock at once, so two stations
// deciding on the same rows run one after the other.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    void begin();
    void run(const QString& sql);

    Connection& m_connection;
    int m_level;
    bool m_done = false;
};

} // namespace db
