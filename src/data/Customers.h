#pragma once

#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace data {

// "Customer": the restaurant's customers.
class Customers {
public:
    explicit Customers(db::Connection& connection) : m_connection(connection) {}

    bool any();
    // The "Name" of the customer of that code; nothing when there is none.
    std::optional<QString> nameOf(const QString& code);

private:
    db::Connection& m_connection;
};

} // namespace data
