#pragma once

namespace cards {

// What the host cancelled of the running card request on its dialog; every call of a payment control asks it
// before it begins. Cancel ends the whole request: each call left of it returns the control's "Cancelled"
// reply at once. Enter Card Number ends only the card read it interrupts, and the request goes on with the
// number keyed in. Both end only a request that runs: nothing of them reaches a later one.
class CardRequestCancel {
public:
    // The card dialog shows its request: from now until it ends, the request can be cancelled.
    void requestBegan() { m_running = true; }
    // The request has ended: the next one begins with nothing cancelled.
    void requestEnded() { m_running = m_request = m_cardRead = false; }

    // Cancel: every call left of the running request is cancelled. False, and nothing cancelled, when no
    // request runs.
    bool cancelRequest() {
        if (m_running)
            m_request = true;
        return m_running;
    }
    // Enter Card Number: the card read that runs is cancelled. False, and nothing cancelled, when no request
    // runs.
    bool cancelCardRead() {
        if (m_running)
            m_cardRead = true;
        return m_running;
    }
    // The card read that Enter Card Number cancelled is over: the request's next calls run, unless Cancel was
    // pressed too.
    void cardReadEnded() { m_cardRead = false; }

    // A call that begins now returns "Cancelled" at once.
    bool isCancelled() const { return m_request || m_cardRead; }
    bool requestCancelled() const { return m_request; }
    bool cardReadCancelled() const { return m_cardRead; }

private:
    bool m_running = false;
    bool m_request = false;
    bool m_cardRead = false;
};

} // namespace cards
