#pragma once

#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace db {
class Connection;
class Dialect;
} // namespace db

namespace data {

// One telephone number of a customer with the customer it belongs to, as the customer lookup lists it.
struct CustomerPhoneRow {
    QString number; // laid out by the phone formatter
    QString name;
    QString code;
    QString street;
    QString email;
    QString contact;
};

// What a customer search looks for.
enum class CustomerSearchKind {
    Phone,         // the numbers equal to the value (a formatted number)
    NameOrAddress, // the value (upper case) inside name, e-mail, contact or street, or equal to the code
    CustomerCode,  // the numbers of the customer with that code
    All,           // every number
};

struct CustomerSearch {
    CustomerSearchKind kind = CustomerSearchKind::All;
    QString value;
};

// The statement a search of that kind runs, with its placeholders: :value (:name, :street, :code, :email and
// :contact for a name or address), :limit and :offset. The customer benchmark prints its plan.
QString searchStatement(CustomerSearchKind kind, const db::Dialect& dialect);

// One stored telephone number of a customer and the identity of its row: a number may be on file twice.
struct CustomerPhone {
    QVariant row; // the engine's own identity of the row
    QString number;

    // The same row, still holding the same number.
    bool operator==(const CustomerPhone& other) const {
        return row.toString() == other.row.toString() && number == other.number;
    }
};

enum class PhoneDeletion {
    Deleted,
    LastNumber, // the customer's only number: kept
    Gone,       // that row of the customer is gone (another station removed it): nothing done
};

// "Customer" and "CustomerPhones": the restaurant's customers and their telephone numbers.
class Customers {
public:
    explicit Customers(db::Connection& connection) : m_connection(connection) {}

    bool any();
    // The "Name" of the customer of that code; nothing when there is none.
    std::optional<QString> nameOf(const QString& code);

    // Up to `limit` rows of a search from the `offset`th on, ordered by the number.
    std::vector<CustomerPhoneRow> search(const CustomerSearch& search, int offset, int limit);

    // The customer's own numbers, as stored, in the order they were added.
    std::vector<CustomerPhone> phonesOf(const QString& customerCode);
    // A new number of the customer, stamped with the server's time `now`; false, and nothing written, when
    // the customer has the number already. Two stations adding the same number at once write it once.
    bool addPhone(const QString& customerCode, const QString& number, const QDateTime& now);
    // Removes exactly that row of the customer, unless it is the customer's last. Checks and deletes in one
    // transaction, so two stations deleting a customer's last two numbers at once leave one.
    PhoneDeletion deletePhone(const QString& customerCode, const CustomerPhone& phone);

private:
    // The customer's rows in the order they were added; locked rows stay as read until the transaction ends.
    std::vector<CustomerPhone> readPhones(const QString& customerCode, bool lockRows);

    db::Connection& m_connection;
};

} // namespace data
