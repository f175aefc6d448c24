#pragma once

namespace cards {

// What the host cancelled of the running card request on its dialog; every call of a payment control asks it
// before it begins. Cancel ends the whole request: each call left of it returns the control's "Cancelled"
// reply at once. Enter Card Number ends only the card read it interrupts, and the request goes on with the
// number keyed in. Nothing of it outlives its request.
class CardRequestCancel {
public:
    // Cancel: every call left of the running request is cancelled.
    void cancelRequest() { m_request = true; }
    // Enter Card Number: the card read that runs is cancelled.
    void cancelCardRead() { m_cardRead = true; }
    // The card read that Enter Card Number cancelled is over: the request's next calls run, unless Cancel was
    // pressed too.
    void cardReadEnded() { m_cardRead = false; }
    // The request has ended: the next one begins with nothing cancelled.
    void requestEnded() { m_request = m_cardRead = false; }

    // A call that begins now returns "Cancelled" at once.
    bool isCancelled() const { return m_request || m_cardRead; }
    bool requestCancelled() const { return m_request; }
    bool cardReadCancelled() const { return m_cardRead; }

private:
    bool m_request = false;
    bool m_cardRead = false;
};

} // namespace cards
