#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace cards {

// One row of the card transaction log: one card transaction and the steps it went through.
struct CardLogRow {
    int Number = 0;
    QString MaskedCardNumber; // only ever the last four digits
    QString CardIssuer;
    QString CustomerCode;
    QString History;
    QString ResponseMessage;
    QString Action;
    QDateTime ProcessTime;
    QString Cashier;
    QString LaneID;
    QString Invoice;
    QString MerchantID;
    double PurchaseAmount = 0;
    double GratuityAmount = 0;
    double OriginalAuthorized = 0;
    QString ReferenceNumber;
    QString AuthorizationCode;
    QString AcqReferenceNumber;
    QString Token;
    QString ProcessData;
    bool ResponseGood = false;
    QString AVSResponse;
    QString CVVResponse;
    int ReferenceTRID = 0;
};

// The "CardTransaction" table of the station's database: all SQL of the card services.
class CardTransactionLog {
public:
    explicit CardTransactionLog(db::Connection& connection) : m_connection(connection) {}

    std::optional<CardLogRow> Find(int number);
    // Adds the row and returns its number.
    int Append(const CardLogRow& row);
    // Writes the row over the one read as `before`. Throws DbError (changed by another station) when another
    // station changed that row since it was read.
    void Update(const CardLogRow& before, const CardLogRow& after);

    db::Connection& connection() { return m_connection; }

private:
    db::Connection& m_connection;
};

} // namespace cards
