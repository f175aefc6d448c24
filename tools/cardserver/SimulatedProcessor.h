#pragma once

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
    // The reply to a card read with the swiped track, or to one that timed out (empty track).
    QString answerCardRead(const QString& request, const QString& track);

    static QString reply(const QString& status, const QString& text, const QString& returnCode,
                         const QString& more = QString());

private:
    // One merchant's open batch.
    struct Batch {
        int number = 1;
        int purchaseCount = 0;
        qint64 purchaseCents = 0;
        int returnCount = 0;
        qint64 returnCents = 0;
    };

    // A credit request for the card number: approved, partly approved or declined by the test-card rules.
    QString credit(const QString& request, const QString& cardNumber);
    QString batch(const QString& request);

    QMap<QString, Batch> m_batches;
    int m_recordNumber = 0;
};

} // namespace cardserver
