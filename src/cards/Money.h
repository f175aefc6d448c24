#pragma once

#include <QString>
#include <QtGlobal>
#include <compare>
#include <optional>

namespace cards {

// An amount of money in fixed point with four decimal places, as card requests and replies carry it. Texts
// of the card protocol always use "." as the decimal point, whatever the workstation's locale.
class Money {
public:
    constexpr Money() = default;
    static constexpr Money fromTenThousandths(qint64 value) { return Money(value); }
    static constexpr Money fromCents(qint64 cents) { return Money(cents * 100); }

    // A protocol number such as "12.5", "-3" or ".25", rounded half away from zero to four places. Nothing
    // for any other text (a locale's decimal comma among them) or an out-of-range value.
    static std::optional<Money> parse(const QString& text);
    // Rounded half away from zero to whole hundredths, written with "." and two decimals ("#0.00").
    QString toText() const;
    double toDouble() const { return static_cast<double>(m_value) / 10000.0; }
    static Money fromDouble(double value); // rounded half away from zero to four places

    qint64 tenThousandths() const { return m_value; }
    bool isZero() const { return m_value == 0; }

    friend constexpr Money operator+(Money a, Money b) { return Money(a.m_value + b.m_value); }
    friend constexpr Money operator-(Money a, Money b) { return Money(a.m_value - b.m_value); }
    friend constexpr bool operator==(Money a, Money b) = default;
    friend constexpr std::strong_ordering operator<=>(Money a, Money b) = default;

private:
    constexpr explicit Money(qint64 value) : m_value(value) {}
    qint64 m_value = 0;
};

} // namespace cards
