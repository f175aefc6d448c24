#include "cards/Money.h"

#include <cmath>
#include <limits>

namespace cards {

std::optional<Money> Money::parse(const QString& input) {
    const QString text = input.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    // Whole units and up to five decimals (the fifth only rounds), checked against overflow.
    constexpr qint64 kLimit = std::numeric_limits<qint64>::max() / 100000;
    qint64 units = 0;
    int integerDigits = 0;
    for (; i < text.size() && text[i].isDigit(); ++i) {
        if (units > kLimit)
            return std::nullopt;
        units = units * 10 + text[i].digitValue();
        ++integerDigits;
    }
    qint64 fraction = 0; // hundred-thousandths
    int fractionDigits = 0;
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        for (++i; i < text.size() && text[i].isDigit(); ++i)
            if (fractionDigits < 5) {
                fraction = fraction * 10 + text[i].digitValue();
                ++fractionDigits;
            }
    }
    if (i != text.size() || integerDigits + fractionDigits == 0)
        return std::nullopt;
    for (int d = fractionDigits; d < 5; ++d)
        fraction *= 10;
    const qint64 value = units * 10000 + (fraction + 5) / 10;
    return Money(negative ? -value : value);
}

QString Money::toText() const {
    const qint64 magnitude = m_value < 0 ? -m_value : m_value;
    const qint64 cents = (magnitude + 50) / 100;
    const QString digits = QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
    return m_value < 0 && cents != 0 ? QLatin1Char('-') + digits : digits;
}

Money Money::fromDouble(double value) {
    return Money(static_cast<qint64>(std::llround(value * 10000.0)));
}

} // namespace cards
