/*
 * Pure helpers behind the number pad: limits on the value's length, the masked display, the
 * parsing of a card reader's text, a count of staff, and the PIN check handed to the data module.
 */
#include "touch/NumberpadRules.h"

#include "data/Staff.h"
#include "services/DataModule.h"
#include "services/PhoneFields.h"
#include "services/SignIn.h"

#include <algorithm>

namespace touch {
namespace {
constexpr int kLongestPIN = 30;
}

bool MayAddKey(const QString& value, int pinMode, bool guestMode) {
    if (guestMode)
        return value.size() < 2;
    if (pinMode == kNumberMode)
        return value.size() < 8;
    return value.size() <= kLongestPIN;
}

QString DisplayText(const QString& value, int pinMode) {
    if (pinMode == kNumberMode)
        return value;
    if (value == services::kFingerprintSignInToken)
        return QStringLiteral("Checking Fingerprint");
    return QString(std::min<qsizetype>(value.size(), kLongestPIN), QLatin1Char('*'));
}

std::optional<CardNumber> ReadCardNumber(const QString& text) {
    if (text.isEmpty())
        return std::nullopt;
    CardNumber card;
    // The search starts at position 1, so only a "?" after the first character marks a whole
    // track: ";1234?" gives Scanned true.
    card.Scanned = text.indexOf(QLatin1Char('?'), 1) > 0;
    // Text holding ";" is cut before any digits are filtered, so a long track loses its tail
    // first; text starting with "~" keeps every character, as in "~AB12".
    QString number = text.contains(QLatin1Char(';')) ? text.left(kLongestPIN) : text;
    if (!number.startsWith(QLatin1Char('~')))
        number = services::KeepOnlyDigits(number);
    card.Number = number.left(kLongestPIN);
    return card;
}

int StaffTotal(db::Connection& connection) {
    return data::Staff(connection).count();
}

bool CheckPIN(services::DataModule& dm, int pinMode, const QString& staffCode, const QString& value) {
    if (pinMode == kSignInMode)
        return dm.LoginUser(staffCode, value, true, false);
    // Every mode other than sign-in goes to the override check, number mode included.
    return dm.ManagerOverride(staffCode, value, true);
}

} // namespace touch
