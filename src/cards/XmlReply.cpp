/*
 * Reads tag values out of reply texts and turns a reply into its list of lines and back; replyText
 * always ends each line with CR LF, whatever breaks the text had.
 */
#include "cards/XmlReply.h"

#include <QRegularExpression>

namespace cards {

QString xmlValue(const QString& tag, const QString& text) {
    const QString opening = QLatin1Char('<') + tag + QLatin1Char('>');
    const qsizetype open = text.indexOf(opening);
    if (open < 0)
        return QString();
    const qsizetype start = open + opening.size();
    const qsizetype close = text.indexOf(QLatin1String("</") + tag + QLatin1Char('>'), start);
    if (close < 0)
        return QString();
    return text.mid(start, close - start);
}

QStringList replyLines(const QString& text) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineBreak);
    // A text ending in a break would leave an empty last entry: "a\r\nb\r\n" splits to "a", "b",
    // "" and keeps "a" and "b"; an empty text gives no lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString replyText(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + QLatin1String("\r\n");
    return text;
}

} // namespace cards
