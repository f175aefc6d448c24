/*
 * Test double for the card-payment controls: each control it creates reports every call back to
 * one shared owner, which records it and answers from fields and a reply queue the test sets up.
 * Both the reader and the EMV control share that owner, so the record, the reply queue, the hold
 * and the cancel flag are common to them. ProcessTransaction runs under one mutex and can block on
 * a condition variable until CancelRequest, which lets a test cancel a request that is still in
 * flight. The test calls holdNextRequest before the request it wants to stop, polls holding(), and
 * then cancels.
 */
#pragma once

#include "cards/CardServerProtocol.h"
#include "cards/PaymentControl.h"

#include <QStringList>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

namespace testsupport {

// Payment controls for tests: every call is recorded, requests are answered with queued replies (an
// approval when none is queued), and a read can be held until the test cancels it.
class RecordingPaymentControls : public cards::PaymentControls {
public:
    // One recorded call: operation is the method's name, and text is its argument (the request,
    // the seconds, the server list) or empty.
    struct Call {
        QString control; // "reader" or "emv"
        QString operation;
        QString text;
    };

    // Each throws PaymentControlMissing while missing is set; otherwise the control it returns
    // records under "reader" or "emv".
    std::unique_ptr<cards::PaymentControl> CreateReaderControl() override;
    std::unique_ptr<cards::PaymentControl> CreateEmvControl() override;

    // The requests sent with ProcessTransaction, in order.
    QStringList requests() const;
    // A copy taken under the lock. CancelRequest entries are always recorded as "reader",
    // whichever control cancelled.
    std::vector<Call> calls() const;
    // Replies are taken first in, first out by the next uncancelled ProcessTransaction of either
    // control.
    void queueReply(const QString& reply);
    // The next ProcessTransaction waits until CancelRequest, then answers "Cancelled", or the reply given
    // (one that came in before the cancel reached the device). A cancel stands until ClearCancel: every
    // request meanwhile answers so at once.
    void holdNextRequest(const QString& replyOnCancel = QString());
    // True only while a held ProcessTransaction is blocked, so a test can wait for the request to
    // arrive before it cancels.
    bool holding() const;
    // Counts every request that began a hold and is never reset.
    int holds() const; // requests held so far

    bool missing = false; // creating a control throws
    QString readerDevices;
    QString emvDevices;
    // These public fields are read without the mutex, so set them before the controls are used
    // from another thread.
    QString lookupReply = success(QStringLiteral("<IpAddress>127.0.0.1</IpAddress>"));
    QString configReply = success();

    static QString success(const QString& more = QString());

private:
    // Lets RecordingControl reach process, record, cancel and clearCancel.
    friend class RecordingControl;
    QString process(const QString& control, const QString& request);
    void record(const QString& control, const QString& operation, const QString& text);
    void cancel();
    void clearCancel();

    // Guards every member below it; mutable so that the const readers can lock it.
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Call> m_calls;
    std::deque<QString> m_replies;
    // A one-shot flag: process clears it, so only one request is held per holdNextRequest.
    bool m_holdNext = false;
    bool m_holding = false;
    // Stays true until clearCancel, and meanwhile every request answers as cancelled without
    // taking a queued reply.
    bool m_cancelled = false;
    int m_holds = 0;
    QString m_replyOnCancel;
};

// Keeps a reference to its owner, so it must not outlive the RecordingPaymentControls that created
// it.
class RecordingControl : public cards::PaymentControl {
public:
    RecordingControl(RecordingPaymentControls& owner, QString name)
        : m_owner(owner), m_name(std::move(name)) {}
    void SetResponseTimeout(int seconds) override {
        m_owner.record(m_name, QStringLiteral("ResponseTimeout"), QString::number(seconds));
    }
    void SetConnectTimeout(int seconds) override {
        m_owner.record(m_name, QStringLiteral("ConnectTimeout"), QString::number(seconds));
    }
    QString GetDevicesInfo() override {
        m_owner.record(m_name, QStringLiteral("GetDevicesInfo"), QString());
        // Any name other than "emv" gets the reader's device text.
        return m_name == QLatin1String("emv") ? m_owner.emvDevices : m_owner.readerDevices;
    }
    QString ProcessTransaction(const QString& request) override { return m_owner.process(m_name, request); }
    QString GetIPAddressFromHostName(const QString& serverList) override {
        m_owner.record(m_name, QStringLiteral("GetIPAddressFromHostName"), serverList);
        return m_owner.lookupReply;
    }
    QString ServerIPConfig(const QString& serverList) override {
        m_owner.record(m_name, QStringLiteral("ServerIPConfig"), serverList);
        return m_owner.configReply;
    }
    QString PingStoredServerList() override {
        m_owner.record(m_name, QStringLiteral("PingStoredServerList"), QString());
        return RecordingPaymentControls::success(QStringLiteral("<TextResponse>1 server</TextResponse>"));
    }
    // Cancel and clear act on the shared owner, so cancelling through either control releases a
    // request held on the other.
    void CancelRequest() override { m_owner.cancel(); }
    void ClearCancel() override { m_owner.clearCancel(); }

private:
    RecordingPaymentControls& m_owner;
    QString m_name;
};

inline std::unique_ptr<cards::PaymentControl> RecordingPaymentControls::CreateReaderControl() {
    if (missing)
        throw cards::PaymentControlMissing("not installed");
    return std::make_unique<RecordingControl>(*this, QStringLiteral("reader"));
}

inline std::unique_ptr<cards::PaymentControl> RecordingPaymentControls::CreateEmvControl() {
    if (missing)
        throw cards::PaymentControlMissing("not installed");
    return std::make_unique<RecordingControl>(*this, QStringLiteral("emv"));
}

inline QStringList RecordingPaymentControls::requests() const {
    std::lock_guard lock(m_mutex);
    QStringList sent;
    for (const Call& call : m_calls)
        if (call.operation == QLatin1String("ProcessTransaction"))
            sent << call.text;
    return sent;
}

inline std::vector<RecordingPaymentControls::Call> RecordingPaymentControls::calls() const {
    std::lock_guard lock(m_mutex);
    return m_calls;
}

inline void RecordingPaymentControls::queueReply(const QString& reply) {
    std::lock_guard lock(m_mutex);
    m_replies.push_back(reply);
}

// A second call before a request arrives replaces the reply given with the first.
inline void RecordingPaymentControls::holdNextRequest(const QString& replyOnCancel) {
    std::lock_guard lock(m_mutex);
    m_holdNext = true;
    m_replyOnCancel = replyOnCancel;
}

inline int RecordingPaymentControls::holds() const {
    std::lock_guard lock(m_mutex);
    return m_holds;
}

inline bool RecordingPaymentControls::holding() const {
    std::lock_guard lock(m_mutex);
    return m_holding;
}

inline QString RecordingPaymentControls::success(const QString& more) {
    return QStringLiteral("<RStream><CmdResponse><CmdStatus>Success</CmdStatus>") + more +
           QStringLiteral("</CmdResponse></RStream>");
}

// The request is recorded before any hold, so requests() already shows a request that is still
// blocked.
inline QString RecordingPaymentControls::process(const QString& control, const QString& request) {
    std::unique_lock lock(m_mutex);
    m_calls.push_back({control, QStringLiteral("ProcessTransaction"), request});
    QString onCancel;
    if (std::exchange(m_holdNext, false)) {
        onCancel = std::exchange(m_replyOnCancel, QString());
        m_holding = true;
        ++m_holds;
        // wait releases the mutex while it blocks, so cancel and the readers can lock it. The
        // predicate also returns at once if a cancel is already standing.
        m_changed.wait(lock, [this] { return m_cancelled; });
        m_holding = false;
    }
    // Covers both the held request and any request made while the cancel stands. An empty onCancel
    // means the default Cancelled reply.
    if (m_cancelled)
        return !onCancel.isEmpty()
                   ? onCancel
                   : cards::cardserver::clientReply(QStringLiteral("Error"), QStringLiteral("Cancelled"),
                                                    QStringLiteral("000000"));
    // With nothing queued, the approval has CmdStatus directly under RStream, unlike success(),
    // which nests it in CmdResponse.
    if (m_replies.empty())
        return QStringLiteral("<RStream><CmdStatus>Approved</CmdStatus></RStream>");
    const QString reply = m_replies.front();
    m_replies.pop_front();
    return reply;
}

inline void RecordingPaymentControls::record(const QString& control, const QString& operation,
                                             const QString& text) {
    std::lock_guard lock(m_mutex);
    m_calls.push_back({control, operation, text});
}

// The flag is set inside the lock and notify_all is called after it is released, so the woken
// request does not block straight away on the mutex.
inline void RecordingPaymentControls::cancel() {
    {
        std::lock_guard lock(m_mutex);
        m_calls.push_back({QStringLiteral("reader"), QStringLiteral("CancelRequest"), QString()});
        m_cancelled = true;
    }
    m_changed.notify_all();
}

// Does not notify and leaves m_holdNext alone; a hold asked for earlier still applies to the next
// request.
inline void RecordingPaymentControls::clearCancel() {
    std::lock_guard lock(m_mutex);
    m_cancelled = false;
}

} // namespace testsupport
