#include "cards/CardText.h"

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

} // namespace cards
