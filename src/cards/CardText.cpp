/*
 * Escapes values for request XML, splits delimited replies one field at a time, and masks card
 * data before text reaches a file. maskSecrets masks in two passes: first the values of known
 * secret tags found by pattern, then each raw value the caller lists. It relies on maskCardNumber
 * both to mask and to spot values that are already masked.
 */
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
    // Example with the tab default: "\tabc" gives an empty field and leaves "abc"; "12\t34" gives
    // "12" and leaves "34". Text with no delimiter is returned whole and the text is emptied.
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
    constexpr qsizetype kShortestWithLastFour = 12;
    // Example: a 16-character "1234567890123456" becomes twelve "X" followed by "3456"; an
    // 11-character value becomes eleven "X".
    if (number.size() < kShortestWithLastFour)
        return maskWhole(number);
    return QString(number.size() - 4, QLatin1Char('X')) + number.right(4);
}

QString maskWhole(const QString& text) {
    return QString(text.size(), QLatin1Char('X'));
}

QString maskSecrets(const QString& text, const QStringList& secrets, bool cardNumberWhole) {
    static const QRegularExpression secretTags(
        QStringLiteral("<(AcctNo|Track1|Track2|PrePaidTrack2|RecordNo|Token|ExpDate|CVVData|Address|Zip|PIN|"
                       "PINBlock|EncryptedBlock|EncryptedKey|DerivationKey|KSN)>([^<]*)</\\1>"),
        QRegularExpression::CaseInsensitiveOption);
    // Words of the protocol that stand where a secret would and hold none.
    static const QStringList protocolWords = {QStringLiteral("Prompt"), QStringLiteral("SecureDevice"),
                                              QStringLiteral("RecordNumberRequested")};
    QString masked;
    qsizetype from = 0;
    // Each match copies the text before the value (opening tag included) unchanged, then the
    // masked value. The back-reference makes the closing tag match the opening one, so
    // "<Zip>12345</Zip>" becomes "<Zip>XXXXX</Zip>".
    for (auto it = secretTags.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString value = m.captured(2);
        const bool cardNumber = m.captured(1).compare(QLatin1String("AcctNo"), Qt::CaseInsensitive) == 0;
        masked += text.mid(from, m.capturedStart(2) - from);
        // The match is case-sensitive, so "<RecordNo>RecordNumberRequested</RecordNo>" stays
        // readable.
        if (protocolWords.contains(value))
            masked += value;
        else
            masked += cardNumber && !cardNumberWhole ? maskCardNumber(value) : maskWhole(value);
        from = m.capturedEnd(2);
    }
    masked += text.mid(from);
    // Longest first, so that a secret inside another is not left half shown.
    QStringList ordered = secrets;
    std::sort(ordered.begin(), ordered.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    constexpr qsizetype kShortestSearched = 3; // shorter ones would mask unrelated text
    for (const QString& secret : ordered)
        if (secret.size() >= kShortestSearched && maskCardNumber(secret) != secret) // not masked already
            masked.replace(secret, maskWhole(secret));
    return masked;
}

} // namespace cards
