#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace cards {

// The receipt text of a payment reply: the lines of its "<PrintData>" block, each the text after its first
// "." up to "</Li", ended by CR. With tips allowed a "===" line is dropped and the "TOTAL" line becomes a tip
// line and a total line to fill in; a signature line ("x_") is cut to 38 characters. Without a print block, a
// reversed EMV request gives a reversal receipt built from the reply's values, dated `now`.
QString receiptText(const QStringList& replyLines, bool canDoTips, bool emv, const QDateTime& now);

} // namespace cards
