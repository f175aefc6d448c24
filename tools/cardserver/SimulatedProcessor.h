#pragma once

#include "cards/Money.h"
#include <QMap>

#include <QString>

namespace cardserver {

// What the stand-in card server answers to the payment controls' requests, apart from card reads, which
// wait for a swipe.
class SimulatedProcessor {
public:
    // The devices a control reports.
    QString devicesInfo(bool emv) const;
    // A request that needs no card read; its reply.
    QString answer(const QString& request);
    // Whether the request waits for a card to be swiped (or a number typed) on the device.
    static bool needsCard(const QString& request);
    // What answerCardRead needs of a card read's request, each value cut short: all a waiting read keeps.
    static QString essentials(const QString& request);
    // The reply to a card read with the swiped track, or to one that timed out (empty track).
    QString answerCardRead(const QString& request, const QString& track);

    static QString reply(const QString& status, const QString& text, const QString& returnCode,
                         const QString& more = QString());

    // Merchants with a batch, and gift cards with a balance, that the processor keeps at most; a request
    // for one more is refused.
    static constexpr int kMaxAccounts = 10000;
    // Longest merchant id or card number it takes.
    static constexpr qsizetype kMaxAccountText = 40;
    // A gift track swiped shorter than this is not read, unless a stripe read names its own "MinLen".
    static constexpr int kMinGiftTrack = 10;

private:
    // One merchant's open batch of credit sales and returns.
    struct Batch {
        int number = 1;
        qint64 purchaseCount = 0;
        cards::Money purchases;
        qint64 returnCount = 0;
        cards::Money returns;
    };

    // A credit request for the card number: approved, partly approved or declined by the test-card rules.
    QString credit(const QString& request, const QString& cardNumber);
    // A gift request for the card number, by the gift test-card rules; never in a credit batch.
    QString gift(const QString& request, const QString& cardNumber);
    QString batch(const QString& request);
    // The merchant's batch; none when the merchant id is too long or one merchant too many.
    Batch* batchOf(const QString& merchant);

    QMap<QString, Batch> m_batches;
    QMap<QString, cards::Money> m_giftBalances;
    int m_recordNumber = 0;
};

} // namespace cardserver
