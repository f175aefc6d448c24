/*
 * Tests batch settlement in CardServices against recorded payment controls. Each merchant gets a
 * BatchSummary request and, only after a successful summary with an item count, a BatchClose that
 * echoes the summary's totals. Replies are queued in the order the requests are expected, and the
 * request texts are read back afterwards.
 */
#include "CardTestSupport.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace cards;
using namespace testsupport;

namespace {

// Builds a successful summary reply with fixed batch totals. Passing nullptr leaves out
// BatchItemCount.
QString summary(const char* itemCount) {
    QString totals = QStringLiteral("<BatchNo>7</BatchNo><NetBatchTotal>25.50</NetBatchTotal>"
                                    "<CreditPurchaseCount>1</CreditPurchaseCount>");
    if (itemCount)
        totals += QStringLiteral("<BatchItemCount>%1</BatchItemCount>").arg(QString::fromLatin1(itemCount));
    return RecordingPaymentControls::success(totals);
}

} // namespace

class BatchCloseTest : public ::testing::Test {
protected:
    CardTransaction batch(CardAction action, const char* merchants) {
        CardTransaction t;
        t.ActionCode = action;
        t.MerchantNumber = QString::fromLatin1(merchants);
        service.ProcessCardTransaction(t);
        return t;
    }
    // Returns the text between the opening tag and the next '<'.
    static QString xmlTag(const QString& request, const char* tag) {
        const QString open = QStringLiteral("<%1>").arg(QString::fromLatin1(tag));
        const qsizetype at = request.indexOf(open) + open.size();
        return request.mid(at, request.indexOf(QLatin1Char('<'), at) - at);
    }

    RecordingPaymentControls controls;
    CardServices service{controls};
};

TEST_F(BatchCloseTest, MerchantsSplitAtPoints) {
    struct Case {
        const char* merchants;
        QStringList sent;
    };
    const Case cases[] = {
        {"A.B", {"A:BatchSummary", "A:BatchClose", "B:BatchSummary", "B:BatchClose"}},
        {"A..B", {"A:BatchSummary", "A:BatchClose"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        RecordingPaymentControls fresh;
        CardServices closing(fresh);
        // Two summary and close pairs are queued, enough for both merchants of "A.B".
        for (int i = 0; i < 2; ++i) {
            fresh.queueReply(summary("1"));
            fresh.queueReply(RecordingPaymentControls::success());
        }
        CardTransaction t;
        t.ActionCode = CardAction::BatchSettle;
        t.MerchantNumber = QString::fromLatin1(c.merchants);
        closing.ProcessCardTransaction(t);
        QStringList codes;
        for (const QString& request : fresh.requests())
            codes << xmlTag(request, "MerchantID") + QLatin1Char(':') + xmlTag(request, "TranCode");
        EXPECT_EQ(codes, c.sent) << c.merchants;
        // The merchant list is emptied after processing, whatever the outcome.
        EXPECT_TRUE(t.MerchantNumber.isEmpty());
        EXPECT_EQ(t.ResponseGood, !c.sent.isEmpty()) << c.merchants;
    }
}

TEST_F(BatchCloseTest, TheCloseCarriesTheSummarysTotalsAsReceived) {
    controls.queueReply(summary("0"));
    controls.queueReply(RecordingPaymentControls::success());
    batch(CardAction::BatchSettle, "A");
    ASSERT_EQ(controls.requests().size(), 2);
    // The close carries the summary's values, including an item count of "0". Amounts the summary
    // did not give are sent as empty tags in a fixed order.
    EXPECT_EQ(controls.requests()[1], QStringLiteral("<?xml version=\"1.0\"?><TStream><Admin>\r\n"
                                                     "<MerchantID>A</MerchantID>\r\n"
                                                     "<Memo></Memo>\r\n"
                                                     "<TranCode>BatchClose</TranCode>\r\n"
                                                     "<SecureDevice>NONE</SecureDevice>\r\n"
                                                     "<ComPort></ComPort>\r\n"
                                                     "<BatchNo>7</BatchNo>\r\n"
                                                     "<BatchItemCount>0</BatchItemCount>\r\n"
                                                     "<NetBatchTotal>25.50</NetBatchTotal>\r\n"
                                                     "<CreditPurchaseCount>1</CreditPurchaseCount>\r\n"
                                                     "<CreditPurchaseAmount></CreditPurchaseAmount>\r\n"
                                                     "<CreditReturnCount></CreditReturnCount>\r\n"
                                                     "<CreditReturnAmount></CreditReturnAmount>\r\n"
                                                     "<DebitPurchaseCount></DebitPurchaseCount>\r\n"
                                                     "<DebitPurchaseAmount></DebitPurchaseAmount>\r\n"
                                                     "<DebitReturnCount></DebitReturnCount>\r\n"
                                                     "<DebitReturnAmount></DebitReturnAmount>\r\n"
                                                     "</Admin></TStream>\r\n"));
}

TEST_F(BatchCloseTest, WhatSendsNoClose) {
    struct Case {
        const char* name;
        CardAction action;
        QString summaryReply;
    };
    const Case cases[] = {
        {"an inquiry only asks", CardAction::BatchInquiry, summary("3")},
        {"a refused summary", CardAction::BatchSettle,
         QStringLiteral("<CmdStatus>Error</CmdStatus><TextResponse>Host down</TextResponse>")},
        {"a summary without an item count", CardAction::BatchSettle, summary(nullptr)},
    };
    for (const Case& c : cases) {
        // The controls are shared across cases, so only the requests added by this case are
        // counted.
        const qsizetype before = controls.requests().size();
        controls.queueReply(c.summaryReply);
        batch(c.action, "A");
        EXPECT_EQ(controls.requests().size() - before, 1) << c.name;
        EXPECT_TRUE(controls.requests().last().contains(QLatin1String("BatchSummary"))) << c.name;
    }
}

TEST_F(BatchCloseTest, SeveralMerchantsAreGoodOnlyWhenEveryCloseIs) {
    const QString hostDown =
        QStringLiteral("<CmdStatus>Error</CmdStatus><TextResponse>Host down</TextResponse>");
    const QString closed =
        RecordingPaymentControls::success(QStringLiteral("<TextResponse>Closed</TextResponse>"));
    struct Case {
        const char* name;
        QStringList replies;
        const char* message;
    };
    // Replies follow the request order. In the second case A's summary fails, so A sends no close,
    // and B's summary and close use the next two replies.
    const Case cases[] = {
        {"the first closes, the last fails",
         {summary("1"), closed, hostDown},
         "A: Success  Closed\rB: Host down\r(Message Origin: ) #"},
        {"the first fails, the last closes",
         {hostDown, summary("1"), closed},
         "A: Host down\r(Message Origin: ) #\rB: Success  Closed"},
    };
    for (const Case& c : cases) {
        for (const QString& reply : c.replies)
            controls.queueReply(reply);
        const CardTransaction t = batch(CardAction::BatchSettle, "A.B");
        EXPECT_FALSE(t.ResponseGood) << c.name;
        // Each merchant's result is joined with \r, and a failed one also carries the "(Message
        // Origin: ) #" line.
        EXPECT_EQ(t.ResponseMessage, QString::fromLatin1(c.message)) << c.name;
    }
}
