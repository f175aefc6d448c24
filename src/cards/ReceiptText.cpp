/*
 * Builds the receipt text of a payment reply: receiptText keeps the lines inside the print block,
 * trims each to its printed part and reshapes them for tips. Only when that gives no text for a
 * reversed EMV reply does reversalReceipt build the receipt from the reply's tag values instead.
 */
#include "cards/ReceiptText.h"

#include "cards/XmlReply.h"

namespace cards {
namespace {

// Each value comes from xmlValue on the joined reply, so a missing tag leaves its label bare; a
// doubled CR leaves a blank line between groups.
QString reversalReceipt(const QString& reply, const QDateTime& now) {
    const auto v = [&reply](const char* tag) { return xmlValue(QString::fromLatin1(tag), reply); };
    const QChar cr(u'\r');
    return QStringLiteral("MERCHANT ID: ") + v("MerchantID") + cr + cr + QStringLiteral("TERMINAL ID: ") +
           v("TerminalID") + cr + cr + QStringLiteral("TRANS TYPE: ") + v("TranCode") +
           QStringLiteral(" (REVERSED)") + cr + cr + QStringLiteral("CARD: ") + v("CardType") +
           QStringLiteral("  ") + v("AcctNo") + cr + QStringLiteral("DATE: ") +
           now.toString(QStringLiteral("MM-dd-yyyy h:mm ap")) + cr + cr + QStringLiteral("INVOICE: ") +
           v("InvoiceNo") + cr + QStringLiteral("AUTH CODE: ") + v("AuthCode") + cr +
           QStringLiteral("REFERENCE: ") + v("RefNo") + cr + QStringLiteral("CASHIER: ") + v("OperatorID") +
           cr + cr + QStringLiteral("AMOUNT: ") + v("Purchase") + cr + QStringLiteral("AUTHORIZED: ") +
           v("Authorize") + cr + cr + v("CmdStatus") + cr;
}

} // namespace

QString receiptText(const QStringList& replyLines, bool canDoTips, bool emv, const QDateTime& now) {
    QString text;
    bool inBlock = false;
    for (const QString& line : replyLines) {
        // The opening line counts as inside the block, but a line holding "</PrintData>" ends it
        // before use, so that line, even one holding both tags, is never printed.
        if (!inBlock)
            inBlock = line.contains(QLatin1String("<PrintData>"));
        if (line.contains(QLatin1String("</PrintData>")))
            inBlock = false;
        if (!inBlock)
            continue;
        const qsizetype end = line.indexOf(QLatin1String("</Li"));
        const qsizetype dot = line.indexOf(QLatin1Char('.'));
        QString printed;
        // A line without "</Li" gives an empty text, still added as an empty line; a "." before
        // "</Li" marks the start, so "<Line1>.CARD TYPE</Line1>" gives "CARD TYPE".
        if (end >= 0)
            printed = dot >= 0 && dot < end ? line.mid(dot + 1, end - dot - 1) : line.left(end);
        if (!canDoTips) {
            text += printed + QLatin1Char('\r');
            continue;
        }
        // A rule line goes with its line break, and the tip block brings its own.
        if (printed.contains(QLatin1String("===")))
            continue;
        if (printed.startsWith(QLatin1String("TOTAL"))) {
            text += QStringLiteral(
                "\r\r\rTIP: ___________________________\r\r\rTOTAL: _________________________\r");
            continue;
        }
        // The signature line is cut to fit the slip but keeps its own line.
        if (printed.startsWith(QLatin1String("x_"), Qt::CaseInsensitive))
            printed.truncate(38);
        text += printed + QLatin1Char('\r');
    }
    const QString reply = replyText(replyLines);
    // The lines are joined again so xmlValue can search the whole reply; the value is compared
    // without regard to letter case.
    if (text.isEmpty() && emv &&
        xmlValue(QStringLiteral("TextResponse"), reply).toUpper() == QLatin1String("REVERSED"))
        return reversalReceipt(reply, now);
    return text;
}

} // namespace cards
