#pragma once

#include "cards/CardTransaction.h"

#include <QString>

namespace cards {

// An approval whose authorized amount or card balance is there but does not read as a number stands (a
// retry could charge the card twice), but never silently for nothing: its message gains a line for each.
// Both roads, the payment controls' and the gift library's, note them here.
void noteUnreadableAmounts(CardTransaction& approval, bool authorizedRead, bool balanceRead);

// Reads a payment control's reply into the transaction: status, card number, codes, amounts and the message
// for the user. True when the status is "Approved" or "Success" in any letter case. A gift action without a
// card number takes the reply's "AcctNo": a card read for its own request is already in the transaction.
bool readCardReply(const QString& reply, CardTransaction& transaction);

} // namespace cards
