/*
 * Builds card requests line by line: the static texts open and close a transaction or admin
 * request, addTagPair escapes each value, and text joins the lines for the control.
 */
#include "cards/XmlRequest.h"

#include "cards/CardText.h"

namespace cards {

QString XmlRequest::transactionOpening() {
    return QStringLiteral("<?xml version=\"1.0\"?><TStream><Transaction>");
}

QString XmlRequest::transactionClosing() {
    return QStringLiteral("</Transaction></TStream>");
}

QString XmlRequest::adminOpening() {
    return QStringLiteral("<?xml version=\"1.0\"?><TStream><Admin>");
}

QString XmlRequest::adminClosing() {
    return QStringLiteral("</Admin></TStream>");
}

void XmlRequest::addTagPair(const QString& tag, const QString& value, bool omitIfEmpty) {
    if (value.isEmpty() && omitIfEmpty)
        return;
    m_lines << QLatin1Char('<') + tag + QLatin1Char('>') + makeXmlSafe(value) + QLatin1String("</") + tag +
                   QLatin1Char('>');
}

QString XmlRequest::text() const {
    QString text;
    // The same CR LF join as replyText, so the text sent ends with a line break.
    for (const QString& line : m_lines)
        text += line + QLatin1String("\r\n");
    return text;
}

} // namespace cards
