#pragma once

#include "cards/CardTransaction.h"

#include <QString>

namespace cards {

// Added to an approval's message when an amount of its reply is there but does not read as a number: the
// approval stands (a retry could charge the card twice), but never silently for nothing. Both roads, the
// payment controls' and the gift library's, say it in these words.
inline const QString kAuthorizedAmountUnreadable =
    QStringLiteral("\rThe authorized amount could not be read.");
inline const QString kCardBalanceUnreadable = QStringLiteral("\rThe card balance could not be read.");

// Reads a payment control's reply into the transaction: status, card number, codes, amounts and the message
// for the user. True when the status is "Approved" or "Success" in any letter case. A gift action without a
// card number takes the reply's "AcctNo": a card read for its own request is already in the transaction.
bool readCardReply(const QString& reply, CardTransaction& transaction);

} // namespace cards
