#pragma once

#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace data {

// Where a postal code lies.
struct PostalPlace {
    QString city;
    QString state;
    QString country;
};

// "Streets" and "PostalCode": the street directory that completes addresses, and the places of postal codes.
class AddressDirectory {
public:
    explicit AddressDirectory(db::Connection& connection) : m_connection(connection) {}

    // The first street, by name, whose upper-cased name begins with streetStart exactly as given (its own
    // "%" and "_" included) and whose house-number range holds the number; only in the postal code when one
    // is given.
    std::optional<QString> streetFor(const QString& streetStart, const QString& postalCode, int houseNumber);
    std::optional<PostalPlace> postalPlace(const QString& code);

private:
    db::Connection& m_connection;
};

} // namespace data
