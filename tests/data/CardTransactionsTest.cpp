/*
 * Checks the card-transaction log on each engine. A row appended with every field set must read
 * back unchanged under the number append() returns. update(), given the row as this station first
 * read it, must refuse to overwrite a row that another connection has changed since. The second
 * test writes through two connections: the other station's update lands first, so this station's
 * stale update must throw and leave the other's values in place.
 */
#include "data/CardTransactions.h"
#include "core/WallClock.h"
#include "db/DbError.h"
#include "support/DbFixture.h"
#include "support/QtPrinters.h"

using testsupport::DbTest;

namespace {

class CardTransactionsTest : public DbTest {};

TEST_P(CardTransactionsTest, ARowReadsBackAsWritten) {
    // Every field gets a distinct, non-default value, so a column that append() or find() drops or
    // swaps shows up in the comparison.
    data::CardTransactionRow row;
    row.maskedCardNumber = QStringLiteral("1111");
    row.cardIssuer = QStringLiteral("VISA");
    row.customerCode = QStringLiteral("C7");
    row.history = QStringLiteral("Credit Sale (05-01-2026 7:05 pm);");
    row.responseMessage = QStringLiteral("AP");
    row.action = QStringLiteral("Credit Tip Adjust");
    row.processTime = core::wallClock(QDate(2026, 5, 1), QTime(20, 5));
    row.cashier = QStringLiteral("Ann");
    row.laneId = QStringLiteral("2");
    row.invoice = QStringLiteral("INV1");
    row.merchantId = QStringLiteral("M1");
    row.purchaseAmount = 20.5;
    row.gratuityAmount = 3.25;
    row.originalAuthorized = 20.5;
    row.referenceNumber = QStringLiteral("R1");
    row.authorizationCode = QStringLiteral("A1");
    row.acqReferenceNumber = QStringLiteral("Q1");
    row.token = QStringLiteral("TOKEN");
    row.processData = QStringLiteral("PD");
    row.responseGood = true;
    row.avsResponse = QStringLiteral("Y");
    row.cvvResponse = QStringLiteral("M");
    row.referenceTrid = 4;

    data::CardTransactions log(conn());
    row.number = log.append(row);
    ASSERT_GT(row.number, 0);
    const std::optional<data::CardTransactionRow> read = log.find(row.number);
    ASSERT_TRUE(read);
    // Turns each field into text so that one EXPECT_EQ compares the whole row and prints the lists
    // that differ. The time goes through ISO text, and amounts such as 20.5 and 3.25 go through
    // QString::number.
    const auto fields = [](const data::CardTransactionRow& r) {
        return QStringList{QString::number(r.number),
                           r.maskedCardNumber,
                           r.cardIssuer,
                           r.customerCode,
                           r.history,
                           r.responseMessage,
                           r.action,
                           r.processTime.toString(Qt::ISODate),
                           r.cashier,
                           r.laneId,
                           r.invoice,
                           r.merchantId,
                           QString::number(r.purchaseAmount),
                           QString::number(r.gratuityAmount),
                           QString::number(r.originalAuthorized),
                           r.referenceNumber,
                           r.authorizationCode,
                           r.acqReferenceNumber,
                           r.token,
                           r.processData,
                           QString::number(r.responseGood),
                           r.avsResponse,
                           r.cvvResponse,
                           QString::number(r.referenceTrid)};
    };
    EXPECT_EQ(fields(*read), fields(row));
    // A number past the appended one finds no row, so find() returns an empty optional.
    EXPECT_FALSE(log.find(row.number + 1));
}

TEST_P(CardTransactionsTest, ARowAnotherStationChangedIsNotOverwritten) {
    struct Case {
        const char* name;
        const char* theirAction;
        const char* theirHistoryStep; // appended to the row's history
    };
    // The second case keeps the same last action, so only its longer history shows that the row
    // has changed. A check on the action alone would let the stale write through.
    const Case cases[] = {
        {"a new last action", "Credit Void Sale", ""},
        {"a second tip adjust: the same last action, a longer history", "Credit Tip Adjust",
         "Credit Tip Adjust (05-01-2026 8:05 pm);"},
    };
    data::CardTransactions log(conn());
    std::unique_ptr<db::Connection> other = openAnother();
    data::CardTransactions otherLog(*other);
    for (const Case& c : cases) {
        data::CardTransactionRow first;
        first.action = QStringLiteral("Credit Tip Adjust");
        first.history = QStringLiteral("Credit Sale (05-01-2026 7:05 pm);");
        const int number = log.append(first);
        const data::CardTransactionRow before = *log.find(number);
        data::CardTransactionRow theirs = before;
        theirs.action = QString::fromLatin1(c.theirAction);
        theirs.history += QString::fromLatin1(c.theirHistoryStep);
        // The other connection updates first, starting from the same before copy this station
        // holds.
        otherLog.update(before, theirs);

        data::CardTransactionRow mine = before;
        mine.action = QStringLiteral("Credit Purchase Adjust");
        try {
            // before no longer matches the stored row, so update() must throw; getting past this
            // call means it wrote.
            log.update(before, mine);
            ADD_FAILURE() << c.name << ": overwrote the other station's step";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.kind(), db::DbErrorKind::ChangedByAnotherStation) << c.name;
        }
        // The row must still hold the other station's action and history, which shows the refused
        // update wrote nothing.
        const data::CardTransactionRow after = *log.find(number);
        EXPECT_EQ(after.action, theirs.action) << c.name;
        EXPECT_EQ(after.history, theirs.history) << c.name;
    }
}

} // namespace

OVT_INSTANTIATE_ENGINES(CardTransactionsTest);
