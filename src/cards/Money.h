#pragma once

#include <QString>
#include <QtGlobal>
#include <compare>
#include <optional>
#include <stdexcept>

namespace cards {

// Thrown by a sum, a difference or a conversion of Money whose result is beyond the stored range.
class MoneyOutOfRange : public std::overflow_error {
public:
    MoneyOutOfRange() : std::overflow_error("amount out of range") {}
};

// An amount of money in fixed point with four decimal places, as card requests and replies carry it. Texts
// of the card protocol always use "." as the decimal point, whatever the workstation's locale.
//
// The stored range is that of a signed 64-bit count of ten-thousandths (-922337203685477.5808 to
// 922337203685477.5807). Nothing ever wraps: a text beyond it does not parse, and a sum, a difference or a
// conversion whose result falls outside it throws MoneyOutOfRange.
class Money {
public:
    constexpr Money() = default;
    static constexpr Money fromTenThousandths(qint64 value) { return Money(value); }
    static constexpr Money fromCents(qint64 cents) {
        qint64 value = 0;
        if (__builtin_mul_overflow(cents, qint64(100), &value))
            throw MoneyOutOfRange();
        return Money(value);
    }

    // A protocol number such as "12.5", "-3" or ".25", rounded half away from zero to four places. Nothing
    // for any other text (a locale's decimal comma or digits other than ASCII among them) or a value beyond
    // the stored range.
    static std::optional<Money> parse(const QString& text);
    // Rounded half away from zero to whole hundredths, written with "." and two decimals ("#0.00").
    QString toText() const;
    double toDouble() const { return static_cast<double>(m_value) / 10000.0; }
    // Rounded half away from zero to four places; throws MoneyOutOfRange for a value beyond the range or
    // not a number.
    static Money fromDouble(double value);

    qint64 tenThousandths() const { return m_value; }
    bool isZero() const { return m_value == 0; }

    friend constexpr Money operator+(Money a, Money b) {
        qint64 value = 0;
        if (__builtin_add_overflow(a.m_value, b.m_value, &value))
            throw MoneyOutOfRange();
        return Money(value);
    }
    friend constexpr Money operator-(Money a, Money b) {
        qint64 value = 0;
        if (__builtin_sub_overflow(a.m_value, b.m_value, &value))
            throw MoneyOutOfRange();
        return Money(value);
    }
    friend constexpr bool operator==(Money a, Money b) = default;
    friend constexpr std::strong_ordering operator<=>(Money a, Money b) = default;

private:
    constexpr explicit Money(qint64 value) : m_value(value) {}
    qint64 m_value = 0;
};

} // namespace cards
