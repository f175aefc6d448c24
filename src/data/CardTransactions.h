#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace data {

// One card transaction and the steps it went through.
struct CardTransactionRow {
    int number = 0;
    QString maskedCardNumber; // only ever the last four digits
    QString cardIssuer;
    QString customerCode;
    QString history;
    QString responseMessage;
    QString action;
    QDateTime processTime;
    QString cashier;
    QString laneId;
    QString invoice;
    QString merchantId;
    double purchaseAmount = 0;
    double gratuityAmount = 0;
    double originalAuthorized = 0;
    QString referenceNumber;
    QString authorizationCode;
    QString acqReferenceNumber;
    QString token;
    QString processData;
    bool responseGood = false;
    QString avsResponse;
    QString cvvResponse;
    int referenceTrid = 0;
};

// "CardTransaction": the log of the card services' transactions.
class CardTransactions {
public:
    explicit CardTransactions(db::Connection& connection) : m_connection(connection) {}

    std::optional<CardTransactionRow> find(int number);
    // Adds the row and returns its number.
    int append(const CardTransactionRow& row);
    // Writes the row over the one read as `before`. Throws DbError (changed by another station) when another
    // station changed that row since it was read.
    void update(const CardTransactionRow& before, const CardTransactionRow& after);

    db::Connection& connection() { return m_connection; }

private:
    db::Connection& m_connection;
};

} // namespace data
