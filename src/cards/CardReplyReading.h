#pragma once

#include "cards/CardTransaction.h"

#include <QString>

namespace cards {

// Reads a payment control's reply into the transaction: status, card number, codes, amounts and the message
// for the user. True when the status is "Approved" or "Success" in any letter case. A gift action without a
// card number takes the reply's "AcctNo": a card read for its own request is already in the transaction.
bool readCardReply(const QString& reply, CardTransaction& transaction);

} // namespace cards
