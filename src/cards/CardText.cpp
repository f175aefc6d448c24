#include "cards/CardText.h"

#include <QRegularExpression>
#include <algorithm>

namespace cards {

QString makeXmlSafe(const QString& text) {
    QString safe = text;
    // The ampersand first, so that the references written after it are not escaped again.
    safe.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    safe.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    safe.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    safe.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    safe.replace(QLatin1Char('\\'), QLatin1String("&#92;"));
    safe.replace(QChar(0x00A0), QLatin1String("&#160;"));
    safe.replace(QChar(0x00FF), QLatin1String("&#255;"));
    return safe;
}

QString parseAsString(QString& text, const QString& delimiter) {
    const QString d = delimiter.isEmpty() ? QStringLiteral("\t") : delimiter;
    if (text.startsWith(d)) {
        text.remove(0, 1);
        return QString();
    }
    const qsizetype at = text.indexOf(d);
    if (at < 0) {
        QString field = text;
        text.clear();
        return field;
    }
    const QString field = text.left(at);
    text.remove(0, at + 1);
    return field;
}

QString maskCardNumber(const QString& number) {
    if (number.size() <= 4)
        return QString(number.size(), QLatin1Char('X'));
    return QString(number.size() - 4, QLatin1Char('X')) + number.right(4);
}

QString maskSecrets(const QString& text, const QStringList& secrets) {
    static const QRegularExpression secretTags(
        QStringLiteral("<(AcctNo|Track2|PrePaidTrack2|RecordNo|Token)>([^<]*)</\\1>"));
    QString masked;
    qsizetype from = 0;
    for (auto it = secretTags.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString value = m.captured(2);
        // Words such as "Prompt" or "RecordNumberRequested" hold nothing secret.
        const bool secret = std::any_of(value.begin(), value.end(), [](QChar c) { return c.isDigit(); });
        masked += text.mid(from, m.capturedStart(2) - from) + (secret ? maskCardNumber(value) : value);
        from = m.capturedEnd(2);
    }
    masked += text.mid(from);
    for (const QString& secret : secrets)
        if (secret.size() > 4)
            masked.replace(secret, maskCardNumber(secret));
    return masked;
}

} // namespace cards
