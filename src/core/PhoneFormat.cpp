/*
 * Removes non-digits from the front of a phone text and lays the digits out by one of four
 * national layouts, taking or supplying a North American area code through the caller's
 * defaultAreaCode.
 */
#include "core/PhoneFormat.h"

namespace core {

QString keepOnlyDigits(const QString& text, int count) {
    // With count 0, "(555) 123-4567" becomes "5551234567"; with count 5 only "(555)" is cleaned,
    // giving "555 123-4567".
    const qsizetype cleaned = count <= 0 || count > text.size() ? text.size() : count;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < cleaned; ++i)
        if (text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'))
            out += text[i];
    return out + text.mid(cleaned);
}

QString formatPhone(const QString& phone, int layout, int longLength, QString& defaultAreaCode) {
    if (phone.isEmpty())
        return QString();
    for (const QChar c : phone)
        if (c.isLetter())
            return phone;
    // longLength 0 makes qMin give 0, which keepOnlyDigits reads as the whole text.
    const QString s = keepOnlyDigits(phone, qMin(static_cast<int>(phone.size()), longLength));
    const qsizetype length = s.size();
    switch (static_cast<PhoneLayout>(layout)) {
    case PhoneLayout::NorthAmerican:
        // The area code goes only in front of a local number of seven digits: eight or nine would lose
        // their last digits to the layout, and a number is never changed into another one.
        if (length < 7 || (length > 7 && length < 10))
            return s;
        if (length == 7)
            return QStringLiteral("(%1) %2-%3").arg(defaultAreaCode, s.left(3), s.mid(3));
        if (defaultAreaCode.isEmpty())
            defaultAreaCode = s.left(3);
        // Ten digits 5551234567 give "(555) 123-4567"; twelve put the last two after a space.
        return QStringLiteral("(%1) %2-%3").arg(s.left(3), s.mid(3, 3), s.mid(6, 4)) +
               (length > 10 ? QLatin1Char(' ') + s.mid(10) : QString());
    case PhoneLayout::UnitedKingdom:
        return s.left(5) + QLatin1Char(' ') + s.mid(5);
    case PhoneLayout::Australian:
        // With longLength 10, 0298765432 gives "(02)9876-5432"; eight digits 98765432 give
        // "9876-5432".
        if (length == longLength)
            return QStringLiteral("(%1)%2-%3").arg(s.left(2), s.mid(2, 4), s.mid(6));
        return s.left(4) + QLatin1Char('-') + s.mid(4);
    case PhoneLayout::Irish:
        if (length == longLength)
            return QStringLiteral("(%1)%2-%3").arg(s.left(3), s.mid(3, 3), s.mid(6));
        // One digit short of longLength takes a two-digit code in brackets instead of three.
        if (length == longLength - 1)
            return QStringLiteral("(%1)%2-%3").arg(s.left(2), s.mid(2, 3), s.mid(5));
        return s.left(3) + QLatin1Char('-') + s.mid(3);
    }
    return QString();
}

} // namespace core
