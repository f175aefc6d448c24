#pragma once

namespace db {
class Connection;
}

namespace data {

// "Customer": the restaurant's customers.
class Customers {
public:
    explicit Customers(db::Connection& connection) : m_connection(connection) {}

    bool any();

private:
    db::Connection& m_connection;
};

} // namespace data
