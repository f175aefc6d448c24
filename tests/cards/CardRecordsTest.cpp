/*
 * Tests what the card service writes to its transaction log and its record folder, and the receipt
 * text built from a reply. The CardLogTest fixture connects a CardTransactions log on the test
 * database to the service, fixes the lane and sets the clock through LocalNow, so times in the
 * history can be predicted. Replies are queued on recording controls in the order that the
 * requests use them. `recordsWritten` reads back every file of the folder and the text columns of
 * every log row, so that a single search covers all that was stored.
 */
#include "CardTestSupport.h"
#include "cards/EmployeeCardScanner.h"
#include "cards/ReceiptText.h"
#include "data/CardTransactions.h"
#include "db/Query.h"
#include "support/DbFixture.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace cards;
using namespace testsupport;

namespace {

// The test card; its last four digits, 1111, are all that should remain of it in the log.
const QString kCard = QStringLiteral("4111111111111111");

// A credit sale of 20.00, given as 2000 cents.
CardTransaction sale() {
    CardTransaction t;
    t.ActionCode = CardAction::Sale;
    t.MerchantNumber = QStringLiteral("M1");
    t.InvoiceNumber = QStringLiteral("INV1");
    t.Cashier = QStringLiteral("Ann");
    t.CardNumber = kCard;
    t.PurchaseAmount = Money::fromCents(2000);
    return t;
}

// An approval with a masked account and a token in RecordNo. The 20.00 of Authorize becomes the
// original authorized amount, and AVS result Y becomes a sentence in the log.
QString saleReply() {
    return approved(QStringLiteral("<AcctNo>XXXXXXXXXXXX1111</AcctNo><CardType>CREDIT</CardType><AuthCode>A1"
                                   "</AuthCode><RecordNo>TOKEN123456</RecordNo><RefNo>R1</RefNo>"
                                   "<Authorize>20.00</Authorize><AVSResult>Y</AVSResult>"));
}

} // namespace

class CardLogTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // With the database test skipped, `conn()` is not touched and the log is never made.
        if (IsSkipped())
            return;
        log = std::make_unique<data::CardTransactions>(conn());
        service.SetTransTable(log.get());
        service.Settings.LaneID = QStringLiteral("2");
        // The clock reads `now` through `this` at each call, so moving `now` later moves the next
        // logged time with it.
        service.LocalNow = [this] { return now; };
    }

    // Every record on, written to the folder.
    void recordEverything(const QTemporaryDir& folder) {
        // All three switches on: the request and reply files, the audit file, and the folder they
        // go to.
        service.Settings.RecordFolder = folder.path();
        service.Settings.SaveXMLtoFile = true;
        service.Settings.DoCardTransAudit = true;
    }

    // Every file of the folder ("name: content") and every row of the log, as text. "Token" is left out: the
    // log keeps it to void or adjust the transaction later.
    QStringList recordsWritten(const QTemporaryDir& folder) {
        QStringList written;
        // Files are read in the order the folder lists them; a file that cannot be opened fails
        // the test but is still added with empty content.
        for (const QString& name : QDir(folder.path()).entryList(QDir::Files)) {
            QFile file(QDir(folder.path()).filePath(name));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            written << name + QStringLiteral(": ") + QString::fromUtf8(file.readAll());
        }
        const QStringList textColumns = {"Masked Card Number",
                                         "Card Issuer",
                                         "Customer Code",
                                         "History",
                                         "Response Message",
                                         "Action",
                                         "Cashier",
                                         "Invoice",
                                         "Merchant ID",
                                         "Reference Number",
                                         "Authorization Code",
                                         "Acq Reference Number",
                                         "Process Data",
                                         "AVS Response",
                                         "CVV Response"};
        // The column names are joined with `", "` inside outer quotes, so every name with spaces
        // comes out double-quoted in the SELECT.
        db::Query rows(conn(), QStringLiteral("SELECT \"%1\" FROM \"CardTransaction\"")
                                   .arg(textColumns.join(QStringLiteral("\", \""))));
        rows.exec();
        while (rows.next()) {
            QString row = QStringLiteral("CardTransaction row:");
            // The row's values are added after the "CardTransaction row:" prefix, each with one
            // space before it.
            for (int column = 0; column < textColumns.size(); ++column)
                row += QLatin1Char(' ') + rows.value(column).toString();
            written << row;
        }
        return written;
    }

    // The fixed start time; as logged it reads 7:05 pm, and an hour later 8:05 pm.
    QDateTime now{QDate(2026, 5, 1), QTime(19, 5)};
    RecordingPaymentControls controls;
    CardServices service{controls};
    std::unique_ptr<data::CardTransactions> log;
};

TEST_P(CardLogTest, SaleTipAdjustAndReturn) {
    CardTransaction t = sale();
    controls.queueReply(saleReply());
    service.ProcessCardTransaction(t);
    // A TRID above zero shows the sale was logged, and it names the row that later steps continue.
    ASSERT_GT(t.TRID, 0);
    const int saleRow = t.TRID;
    std::optional<data::CardTransactionRow> row = log->find(saleRow);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->maskedCardNumber, QStringLiteral("1111"));
    EXPECT_EQ(row->action, QStringLiteral("Credit Sale"));
    EXPECT_EQ(row->laneId, QStringLiteral("2"));
    EXPECT_EQ(row->authorizationCode, QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(row->originalAuthorized, 20.0);
    EXPECT_EQ(row->avsResponse, QStringLiteral("Address and 5 digit ZIP code match"));
    EXPECT_TRUE(row->responseGood);

    // The tip adjustment of the same transaction continues its row.
    now = now.addSecs(3600);
    // The same transaction, its TRID still set, so the adjustment goes to the sale's row. The
    // purchase is cleared, so the 20.00 must come from the stored sale.
    t.ActionCode = CardAction::GratuityAdjust;
    t.GratuityAmount = Money::fromCents(300);
    t.PurchaseAmount = Money();
    controls.queueReply(approved(QStringLiteral("<AuthCode>A2</AuthCode>")));
    service.ProcessCardTransaction(t);
    EXPECT_EQ(t.TRID, saleRow);
    row = log->find(saleRow);
    EXPECT_EQ(row->action, QStringLiteral("Credit Tip Adjust"));
    // The earlier action moves into the history with its time; the Action column holds the newest
    // one.
    EXPECT_EQ(row->history, QStringLiteral("Credit Sale (05-01-2026 7:05 pm);"));
    EXPECT_EQ(row->authorizationCode, QStringLiteral("A1")); // the first code stays
    EXPECT_DOUBLE_EQ(row->purchaseAmount, 20.0);             // taken from the stored sale
    EXPECT_DOUBLE_EQ(row->gratuityAmount, 3.0);

    // A refused step only adds its failure.
    controls.queueReply(QStringLiteral("<CmdStatus>Declined</CmdStatus><TextResponse>NO</TextResponse>"));
    service.ProcessCardTransaction(t);
    row = log->find(saleRow);
    EXPECT_EQ(
        row->history,
        QStringLiteral("Credit Sale (05-01-2026 7:05 pm);FAILED: Credit Tip Adjust (05-01-2026 8:05 pm);"));
    EXPECT_EQ(row->action, QStringLiteral("Credit Tip Adjust"));
    EXPECT_TRUE(row->responseMessage.startsWith(QLatin1String("NO")));

    // A return of the logged sale is a row of its own that names the sale.
    CardTransaction ret;
    ret.ActionCode = CardAction::Return;
    // Only the sale's TRID is given. The merchant and the amount come from the stored row: 2000
    // cents of purchase plus 300 of gratuity give 2300.
    ret.TRID = saleRow;
    controls.queueReply(approved());
    service.ProcessCardTransaction(ret);
    EXPECT_NE(ret.TRID, saleRow);
    EXPECT_EQ(ret.MerchantNumber, QStringLiteral("M1"));
    EXPECT_EQ(ret.PurchaseAmount, Money::fromCents(2300)); // purchase and gratuity of the sale
    const std::optional<data::CardTransactionRow> returned = log->find(ret.TRID);
    ASSERT_TRUE(returned);
    EXPECT_EQ(returned->referenceTrid, saleRow);
    EXPECT_EQ(returned->history, QStringLiteral("Return of Sale #%1").arg(saleRow));
    // Two rows, one for the sale and one for the return; the tip steps continued the sale's row.
    EXPECT_EQ(db::scalar(conn(), QStringLiteral("SELECT COUNT(*) FROM \"CardTransaction\"")).toInt(), 2);

    CardTransaction unknown = sale();
    // A TRID with no row behind it is refused with a message before anything else happens.
    unknown.TRID = 9999;
    EXPECT_FALSE(service.ProcessCardTransaction(unknown));
    EXPECT_EQ(unknown.ResponseMessage, QStringLiteral("Invalid Transaction ID"));

    // A stored amount the column holds but a card amount cannot carry is refused, not wrapped.
    data::CardTransactionRow huge;
    huge.purchaseAmount = 950000000000000.0;
    CardTransaction voidOfHuge = sale();
    voidOfHuge.ActionCode = CardAction::VoidSale;
    // `append` returns the number of the new row, which the void then refers to.
    voidOfHuge.TRID = log->append(huge);
    const qsizetype sentBefore = controls.requests().size();
    EXPECT_FALSE(service.ProcessCardTransaction(voidOfHuge));
    EXPECT_EQ(voidOfHuge.ResponseMessage, QStringLiteral("Amount out of range"));
    // An unchanged request count shows that the refusal sent nothing.
    EXPECT_EQ(controls.requests().size(), sentBefore);
}

TEST_P(CardLogTest, ARequestWhoseControlsCannotBeMadeIsLoggedAsFailed) {
    // Even without controls the sale gets a row, marked as failed; the stored message ends in a
    // space.
    controls.missing = true;
    CardTransaction t = sale();
    service.ProcessCardTransaction(t);
    ASSERT_GT(t.TRID, 0);
    const std::optional<data::CardTransactionRow> row = log->find(t.TRID);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->action, QStringLiteral("Credit Sale"));
    EXPECT_EQ(row->responseMessage, QStringLiteral("Cannot initialize Card ActiveX. "));
    EXPECT_FALSE(row->responseGood);
}

TEST_P(CardLogTest, EachMerchantsBatchCloseIsLogged) {
    // Each merchant uses two replies: the first reports one batch item, the second is a plain
    // success.
    for (int i = 0; i < 2; ++i) {
        controls.queueReply(
            RecordingPaymentControls::success(QStringLiteral("<BatchItemCount>1</BatchItemCount>")));
        controls.queueReply(RecordingPaymentControls::success());
    }
    CardTransaction t;
    t.ActionCode = CardAction::BatchSettle;
    // "A.B" is split at the dot into merchants A and B, and each gets its own Batch Close row, in
    // row order.
    t.MerchantNumber = QStringLiteral("A.B");
    service.ProcessCardTransaction(t);
    db::Query q(
        conn(),
        QStringLiteral("SELECT \"Merchant ID\", \"Action\" FROM \"CardTransaction\" ORDER BY \"Number\""));
    q.exec();
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString() + QLatin1Char(':') + q.value(1).toString();
    EXPECT_EQ(rows, (QStringList{"A:Batch Close", "B:Batch Close"}));
}

// The transaction log shows an approval whose amounts could not be read, from the payment controls and from
// the gift library alike.
TEST_P(CardLogTest, AnApprovalWhoseAmountCannotBeReadSaysSoInTheLog) {
    CardTransaction t = sale();
    // "20,00" cannot be read as an amount, yet the sale stays approved; the log adds a line about
    // it, and the purchase of 20.00 comes from the request.
    controls.queueReply(approved(QStringLiteral("<Authorize>20,00</Authorize>")));
    service.ProcessCardTransaction(t);
    EXPECT_TRUE(t.ResponseGood);
    std::optional<data::CardTransactionRow> row = log->find(t.TRID);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->responseGood);
    // Two spaces stand between "Approved" and the reply's text.
    EXPECT_EQ(row->responseMessage, QStringLiteral("Approved  AP\rThe authorized amount could not be read."));
    EXPECT_DOUBLE_EQ(row->purchaseAmount, 20.0);

    service.Settings.GiftProcessorKind = GiftProcessor::GiftLibrary;
    CardTransaction gift;
    gift.ActionCode = CardAction::GiftSale;
    // A 12.50 gift sale with the gift library; the replies for this card use comma amounts, so
    // both the authorized amount and the balance fail to read.
    gift.CardNumber = QStringLiteral("6000111122220003"); // the stand-in answers "12,50" and "20,00"
    gift.PurchaseAmount = Money::fromCents(1250);
    service.ProcessCardTransaction(gift);
    row = log->find(gift.TRID);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->responseGood);
    EXPECT_EQ(row->responseMessage, QStringLiteral("Approved type 1\rThe authorized amount could not be read."
                                                   "\rThe card balance could not be read."));
}

// Every file the card service writes, and every row of its log, holds no card number, track, token, card
// verification code, billing address or postal code in clear, also where a reply's text echoes one (a refused
// later step of a logged sale among them), and no digit of a card read from a stripe, however long its
// number.
TEST_P(CardLogTest, NoSecretInClearInAnyFileOrLogRow) {
    QTemporaryDir folder;
    recordEverything(folder);

    CardTransaction t = sale();
    // The track holds the full card number and, after "=", the data that follows it, and neither
    // part may be stored.
    t.Track2 = QStringLiteral(";4111111111111111=2912101?");
    t.CardCVV = QStringLiteral("739");
    t.CardStreet = QStringLiteral("12 Probe Street");
    t.CardPostalCode = QStringLiteral("90210");
    // The reply echoes the CVV, the street, the postal code, the full account number and both
    // tokens.
    controls.queueReply(
        QStringLiteral("<RStream><CmdStatus>Approved</CmdStatus><TextResponse>AP 739 12 Probe "
                       "Street 90210</TextResponse><AcctNo>4111111111111111</AcctNo><RecordNo>"
                       "TOKEN123456</RecordNo><Token>TKN98765</Token></RStream>"));
    service.ProcessCardTransaction(t);
    EXPECT_TRUE(t.ResponseGood);
    // A tip adjustment of the logged sale, declined with text that repeats the secrets, so the
    // failure entry is checked too.
    t.ActionCode = CardAction::GratuityAdjust;
    t.GratuityAmount = Money::fromCents(300);
    controls.queueReply(QStringLiteral("<RStream><CmdStatus>Declined</CmdStatus><TextResponse>CVV 739 "
                                       "ZIP 90210 12 Probe Street</TextResponse></RStream>"));
    service.ProcessCardTransaction(t);
    EXPECT_FALSE(t.ResponseGood);
    // Employee cards: a track with "=", one of three digits, and one whose number is long enough that a card
    // number would keep its last four.
    for (const char* track : {";4821=8901?", ";582?", ";736459102834=5566?"}) {
        CardTransaction stripe;
        stripe.ActionCode = CardAction::GetPrepaidStripe;
        stripe.MerchantNumber = stripe.InvoiceNumber = stripe.Cashier = QStringLiteral("EMPLOYEECARD");
        controls.queueReply(RecordingPaymentControls::success(
            QStringLiteral("<PrePaidTrack2>%1</PrePaidTrack2>").arg(QString::fromLatin1(track))));
        service.ProcessCardTransaction(stripe);
        EXPECT_TRUE(stripe.ResponseGood) << track;
    }
    service.Settings.GiftProcessorKind = GiftProcessor::GiftLibrary;
    CardTransaction gift;
    gift.ActionCode = CardAction::GiftBalance;
    gift.CardNumber = QStringLiteral("6000111122223333");
    service.ProcessCardTransaction(gift);

    const QStringList files = QDir(folder.path()).entryList(QDir::Files);
    // Two dumps and an audit of each request, and the gift library's reply.
    EXPECT_EQ(files.size(), 17) << files.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(files.contains(QStringLiteral("1 (INV1) XMLRequest.txt")));
    EXPECT_TRUE(files.contains(QStringLiteral("3-CT-Audit.txt")));
    EXPECT_EQ(db::scalar(conn(), QStringLiteral("SELECT COUNT(*) FROM \"CardTransaction\"")).toInt(), 5);
    const QStringList written = recordsWritten(folder);
    const QString all = written.join(QLatin1Char('\n'));
    // Masking leaves the account as twelve X's and its last four digits, and the CVV as XXX.
    EXPECT_TRUE(all.contains(QLatin1String("<AcctNo>XXXXXXXXXXXX1111</AcctNo>")));
    EXPECT_TRUE(all.contains(QLatin1String("<CVVData>XXX</CVVData>")));
    // Each fragment is searched for in every file and row on its own; the shorter ones come from
    // the employee-card tracks.
    for (const char* secret : {"4111111111111111", "TOKEN123456", "TKN98765", "6000111122223333", "2912101",
                               "739", "Probe", "90210", "821", "8901", "582", "7364", "2834", "5566"})
        for (const QString& text : written)
            EXPECT_FALSE(text.contains(QLatin1String(secret))) << secret << " in " << text.toStdString();
}

// The employee-card reader and payments share one card service: a card read for signing in is never the card
// of a later gift request, which is swiped within its own request and logged against its own card.
TEST_P(CardLogTest, AnEmployeeCardIsNeverTheCardOfALaterGiftRequest) {
    QTemporaryDir folder;
    recordEverything(folder);
    service.Settings.GiftProcessorKind = GiftProcessor::CardRequests;
    service.Settings.GiftNumber = QStringLiteral("GIFT-M");
    // The scanner's user file goes into the record folder, so whatever it writes is searched as
    // well.
    EmployeeCardScanner scanner(service, folder.filePath(QStringLiteral("CurrentUser.ini")),
                                [] { return true; });
    scanner.SetPINMode(1);
    controls.queueReply(RecordingPaymentControls::success(
        QStringLiteral("<PrePaidTrack2>;482193576012=8901?</PrePaidTrack2>")));
    ASSERT_TRUE(scanner.ScanEmployeeCard(true));
    // The value is the track's digits before "=".
    ASSERT_EQ(scanner.Value(), QStringLiteral("482193576012"));

    // No card number is given: the card must come from the gift request's own reply, which shows
    // up masked in its AcctNo.
    CardTransaction gift;
    gift.ActionCode = CardAction::GiftSale;
    gift.MerchantNumber = QStringLiteral("Gift Card");
    gift.InvoiceNumber = QStringLiteral("INV7");
    gift.PurchaseAmount = Money::fromCents(1250);
    controls.queueReply(
        approved(QStringLiteral("<AcctNo>XXXXXXXXXXXX4444</AcctNo><Authorize>12.50</Authorize>")));
    service.ProcessCardTransaction(gift);
    EXPECT_TRUE(gift.ResponseGood);
    EXPECT_EQ(gift.CardNumber, QStringLiteral("XXXXXXXXXXXX4444"));
    const std::optional<data::CardTransactionRow> row = log->find(gift.TRID);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->action, QStringLiteral("Gift Card Sale"));
    EXPECT_EQ(row->maskedCardNumber, QStringLiteral("4444"));

    // No four digits in a row of the employee card anywhere.
    for (const QString& text : recordsWritten(folder))
        for (const QString& digits : {QStringLiteral("482193576012"), QStringLiteral("8901")})
            for (qsizetype at = 0; at + 4 <= digits.size(); ++at)
                EXPECT_FALSE(text.contains(digits.mid(at, 4)))
                    << digits.mid(at, 4).toStdString() << " in " << text.toStdString();
}

// Instantiates the parameterized CardLogTest suite; without an instantiation none of its TEST_P
// tests run.
OVT_INSTANTIATE_ENGINES(CardLogTest);

// Inside PrintData, each line that starts with "." loses its tags and dot and is preceded by "\r".
// A line with no dot keeps its opening tag, and lines after PrintData are dropped.
TEST(ReceiptText, PrintLinesTipsAndTheReversalReceipt) {
    const QStringList reply = {
        QStringLiteral("<CmdStatus>Approved</CmdStatus>"),
        QStringLiteral("<PrintData>"),
        QStringLiteral("<Line1>.SALE</Line1>"),
        QStringLiteral("<Line2>.=====</Line2>"),
        QStringLiteral("<Line3>.TOTAL: 20.00</Line3>"),
        QStringLiteral("<Line4>.x_") + QString(50, u'_') + QStringLiteral("</Line4>"),
        QStringLiteral("<Line5>NO DOT</Line5>"),
        QStringLiteral("</PrintData>"),
        QStringLiteral("<Line6>.AFTER</Line6>"),
    };
    const QDateTime now(QDate(2026, 5, 1), QTime(9, 7));
    EXPECT_EQ(receiptText(reply, false, false, now), QStringLiteral("\rSALE\r=====\rTOTAL: 20.00\rx_") +
                                                         QString(50, u'_') +
                                                         QStringLiteral("\r<Line5>NO DOT\r"));
    // With the second argument set, the "=====" line is blanked, the TOTAL line becomes TIP and
    // TOTAL blanks, and the signature line shrinks from 50 underscores to 36.
    EXPECT_EQ(receiptText(reply, true, false, now),
              QStringLiteral("\rSALE\r\r\r\rTIP: ___________________________\r\r\rTOTAL: "
                             "_________________________\rx_") +
                  QString(36, u'_') + QStringLiteral("\r<Line5>NO DOT\r"));
    const QStringList reversed = {QStringLiteral("<CmdStatus>Approved</CmdStatus><TextResponse>Reversed"
                                                 "</TextResponse><MerchantID>M1</MerchantID><TranCode>EMVSale"
                                                 "</TranCode><Purchase>5.00</Purchase>")};
    // With the third argument set, the receipt is built from the reply's fields, and the
    // transaction type is marked as reversed.
    const QString receipt = receiptText(reversed, false, true, now);
    EXPECT_TRUE(receipt.startsWith(
        QStringLiteral("MERCHANT ID: M1\r\rTERMINAL ID: \r\rTRANS TYPE: EMVSale (REVERSED)")));
    EXPECT_TRUE(receipt.contains(QStringLiteral("DATE: 05-01-2026 9:07 am\r")));
    EXPECT_TRUE(receipt.endsWith(QStringLiteral("AMOUNT: 5.00\rAUTHORIZED: \r\rApproved\r")));
    // Without the third argument, a reply that has no PrintData gives an empty receipt.
    EXPECT_TRUE(receiptText(reversed, false, false, now).isEmpty());
}
