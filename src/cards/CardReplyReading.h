#pragma once

#include "cards/CardTransaction.h"

#include <QString>

namespace cards {

// Reads a payment control's reply into the transaction: status, card number, codes, amounts and the message
// for the user. True when the status is "Approved" or "Success" in any letter case. A stripe read keeps its
// card number in savedGiftNumber; a gift action without a card number takes it from there.
bool readCardReply(const QString& reply, CardTransaction& transaction, QString& savedGiftNumber);

} // namespace cards
