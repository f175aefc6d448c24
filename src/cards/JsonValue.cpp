/*
 * Extracts one value from flat JSON text by searching for the quoted key rather than parsing, so a
 * key that appears inside another value also matches.
 */
#include "cards/JsonValue.h"

namespace cards {

QString jsonValue(const QString& key, const QString& text) {
    const QString quotedKey = QLatin1Char('"') + key + QLatin1Char('"');
    const qsizetype found = text.indexOf(quotedKey);
    if (found < 0)
        return QString();
    // Assumes the colon directly follows the key; "StatusCode": 200 yields "200" after the blank
    // is skipped.
    qsizetype i = found + quotedKey.size() + 1; // the colon is passed over
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    if (i >= text.size())
        return QString();
    if (text[i] == QLatin1Char('"')) {
        const qsizetype end = text.indexOf(QLatin1Char('"'), i + 1);
        return end < 0 ? QString() : text.mid(i + 1, end - i - 1);
    }
    for (qsizetype end = i; end < text.size(); ++end)
        if (text[end] == QLatin1Char(',') || text[end] == QLatin1Char('}') || text[end] == QLatin1Char('"'))
            return text.mid(i, end - i);
    return QString();
}

} // namespace cards
