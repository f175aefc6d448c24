#pragma once

#include "cards/PaymentControl.h"

#include <QString>

namespace cards {

// Payment controls that reach their devices through the project's card server (ovt-cardserver) at a fixed
// address. Each call is one short connection, so a control may be used from any thread.
class CardServerControls : public PaymentControls {
public:
    CardServerControls(QString host, quint16 port) : m_host(std::move(host)), m_port(port) {}

    std::unique_ptr<PaymentControl> CreateReaderControl() override;
    std::unique_ptr<PaymentControl> CreateEmvControl() override;

    // "HOST:PORT" or "PORT" (on 127.0.0.1); nothing when the text is not an address.
    static std::unique_ptr<CardServerControls> fromAddress(const QString& address);

private:
    QString m_host;
    quint16 m_port;
};

} // namespace cards
