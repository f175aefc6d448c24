#pragma once

#include "core/ServerClock.h"
#include "db/Connection.h"

#include <QDateTime>
#include <QStringList>
#include <optional>
#include <vector>

namespace data {

// One telephone number of a customer with the customer it belongs to, as the customer lookup lists it.
struct CustomerPhoneRow {
    QString Number; // laid out by the phone formatter
    QString Name;
    QString Code;
    QString Street;
    QString Email;
    QString Contact;
};

struct Customer {
    QString Code;
    QString Name;
};

// What a customer search looks for.
enum class CustomerSearchKind {
    Phone,         // the numbers equal to the value (a formatted number)
    NameOrAddress, // the value (upper case) inside name, e-mail, contact or street, or equal to the code
    CustomerCode,  // the numbers of the customer with that code
    All,           // every number
};

struct CustomerSearch {
    CustomerSearchKind Kind = CustomerSearchKind::All;
    QString Value;
};

// One line of the caller-ID server as it keeps it in CALLERID.
struct CallerIdLine {
    int Line = 0;
    QString Phone; // empty while the line is idle
    QString Name;
    QDateTime DateCreated;
    int Status = 0; // 0 to 2 ringing, 3 past the yellow time, 4 past the red time, 5 taken
};

inline constexpr int kLineTaken = 5;

enum class PhoneDeletion {
    Deleted,
    LastNumber, // the customer's only number: kept
    Gone,       // no such number of the customer (another station removed it): nothing done
};

// The customer file ("Customer", "CustomerPhones") and the caller-ID lines ("CALLERID").
class CustomerData {
public:
    CustomerData(db::Connection& connection, core::ServerClock& clock)
        : m_connection(connection), m_clock(clock) {}

    db::Connection& Connection() { return m_connection; }

    // Up to `limit` rows of a search from the `offset`th on, ordered by the number.
    std::vector<CustomerPhoneRow> Search(const CustomerSearch& search, int offset, int limit);
    std::optional<Customer> FindCustomer(const QString& code);
    bool HasCustomers();

    // The customer's own numbers, as stored.
    QStringList NumbersOf(const QString& customerCode);
    // A new number of the customer, stamped with the server's time.
    void AddPhone(const QString& customerCode, const QString& number);
    // Removes one row of the number, unless it is the customer's last. Checks and deletes in one
    // transaction, so two stations deleting a customer's last two numbers at once leave one.
    PhoneDeletion DeletePhone(const QString& customerCode, const QString& number);

    // The lines in line order.
    std::vector<CallerIdLine> CallerIdLines();
    std::optional<CallerIdLine> FindCallerIdLine(int line);

    // What the caller-ID server writes.
    void EnsureCallerIdLines(int count); // lines 1 to count exist, idle when new
    void RingLine(int line, const QString& phone, const QString& name, const QDateTime& at);
    bool ClaimLine(int line);               // false when idle or already taken
    bool ReleaseLine(int line, int status); // a taken line goes back to ringing with that status
    void ClearLine(int line);
    // Ringing lines: status 3 once they rang at or before yellowSince, 4 at or before redSince; cleared when
    // they rang at or before clearSince. Taken lines stay as they are.
    void AgeRingingLines(const QDateTime& yellowSince, const QDateTime& redSince,
                         const QDateTime& clearSince);

private:
    db::Connection& m_connection;
    core::ServerClock& m_clock;
};

} // namespace data
