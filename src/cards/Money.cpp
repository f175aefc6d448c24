#include "cards/Money.h"

#include <cmath>
#include <limits>

namespace cards {
namespace {

// Amounts are protocol text: digits of other scripts are not numbers there.
bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

quint64 digitOf(QChar c) {
    return quint64(c.unicode() - u'0');
}

} // namespace

std::optional<Money> Money::parse(const QString& input) {
    const QString text = input.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    // The magnitude in ten-thousandths, checked at every step: the negative end of the range is one larger.
    const quint64 limit = quint64(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0);
    quint64 units = 0;
    bool tooLarge = false;
    int integerDigits = 0;
    for (; i < text.size() && isAsciiDigit(text[i]); ++i) {
        tooLarge = tooLarge || __builtin_mul_overflow(units, quint64(10), &units) ||
                   __builtin_add_overflow(units, digitOf(text[i]), &units);
        ++integerDigits;
    }
    quint64 fraction = 0; // hundred-thousandths: up to five decimals, the fifth only rounds
    int fractionDigits = 0;
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        for (++i; i < text.size() && isAsciiDigit(text[i]); ++i)
            if (fractionDigits < 5) {
                fraction = fraction * 10 + digitOf(text[i]);
                ++fractionDigits;
            }
    }
    if (i != text.size() || integerDigits + fractionDigits == 0)
        return std::nullopt;
    for (int d = fractionDigits; d < 5; ++d)
        fraction *= 10;
    quint64 magnitude = 0;
    if (tooLarge || __builtin_mul_overflow(units, quint64(10000), &magnitude) ||
        __builtin_add_overflow(magnitude, (fraction + 5) / 10, &magnitude) || magnitude > limit)
        return std::nullopt;
    return Money(negative ? qint64(0 - magnitude) : qint64(magnitude));
}

QString Money::toText() const {
    // Unsigned, so that the most negative amount has a magnitude too.
    const quint64 magnitude = m_value < 0 ? 0 - quint64(m_value) : quint64(m_value);
    const quint64 cents = (magnitude + 50) / 100;
    const QString digits = QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
    return m_value < 0 && cents != 0 ? QLatin1Char('-') + digits : digits;
}

Money Money::fromDouble(double value) {
    const double scaled = std::round(value * 10000.0);
    // 2^63 is exactly a double; every double below it in magnitude converts without overflow.
    constexpr double kBound = 9223372036854775808.0;
    if (!(scaled >= -kBound && scaled < kBound))
        throw MoneyOutOfRange();
    return Money(static_cast<qint64>(scaled));
}

} // namespace cards
