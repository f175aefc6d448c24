#pragma once

#include <QString>
#include <memory>
#include <stdexcept>

namespace cards {

// A payment control: the component that talks to the payment devices and the card server. There are two,
// one for card readers and pads, one for EMV devices. Requests and replies are XML texts.
//
// The card service calls a control from a worker thread, one call at a time; only CancelRequest comes from
// the user-interface thread while a call runs.
class PaymentControl {
public:
    virtual ~PaymentControl() = default;

    // Time-outs of the reader's control, in seconds.
    virtual void SetResponseTimeout(int seconds) = 0;
    virtual void SetConnectTimeout(int seconds) = 0;

    // The devices of this control ("NumSecureDevices" and one "<SecureDeviceN>" block each).
    virtual QString GetDevicesInfo() = 0;
    // Runs one request; returns only when the control has finished (a card read waits for the swipe).
    virtual QString ProcessTransaction(const QString& request) = 0;
    // Card server set-up of the reader's control: its address from the host list, the servers to use, and
    // whether a stored server answers.
    virtual QString GetIPAddressFromHostName(const QString& serverList) = 0;
    virtual QString ServerIPConfig(const QString& serverList) = 0;
    virtual QString PingStoredServerList() = 0;
    // Ends the pending call early, and every later one at once, connecting included: each returns the
    // control's "Cancelled" reply. The cancel stands until ClearCancel, so that it holds for a whole request
    // of several calls.
    virtual void CancelRequest() = 0;
    // Lets calls run again; never called while one runs.
    virtual void ClearCancel() = 0;
};

// A control that is not installed.
class PaymentControlMissing : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Makes the controls of this workstation; each call makes a new one or throws PaymentControlMissing.
class PaymentControls {
public:
    virtual ~PaymentControls() = default;
    virtual std::unique_ptr<PaymentControl> CreateReaderControl() = 0;
    virtual std::unique_ptr<PaymentControl> CreateEmvControl() = 0;
};

// No payment controls on this workstation: every control is missing.
class AbsentPaymentControls : public PaymentControls {
public:
    std::unique_ptr<PaymentControl> CreateReaderControl() override;
    std::unique_ptr<PaymentControl> CreateEmvControl() override;
};

} // namespace cards
