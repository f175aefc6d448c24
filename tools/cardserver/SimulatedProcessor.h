#pragma once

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
};

} // namespace cardserver
