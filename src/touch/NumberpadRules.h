#pragma once

#include <QString>
#include <optional>

namespace services {
class DataModule;
}
namespace db {
class Connection;
}

// The rules of the number pad apart from its keys: what the value may hold, what the display shows, how a
// card's text becomes the value, and whom a PIN identifies.
namespace touch {

// The pad's modes: a typed number, a staff sign-in, a manager identifying for an override.
inline constexpr int kNumberMode = 0;
inline constexpr int kSignInMode = 1;
inline constexpr int kManagerMode = 2;

// Whether one more key may be added to the value: below 2 characters for a number of guests, below 8 for
// another number, at most 30 in the PIN modes. The value before the key counts, so "00" may end one over.
bool MayAddKey(const QString& value, int pinMode, bool guestMode);

// The display: the number itself, or in the PIN modes one "*" per character (at most 30), and "Checking
// Fingerprint" for the fingerprint sign-in token.
QString DisplayText(const QString& value, int pinMode);

struct CardNumber {
    QString Number;       // the pad's new value
    bool Scanned = false; // a whole track was read ("?" after its start): the pad presses OK
};

// The card-number edit's text as the pad takes it: nothing for an empty text; a track holding ";" is cut to
// its first 30 characters; unless it starts with "~" only its digits count; at most 30 characters stay.
std::optional<CardNumber> ReadCardNumber(const QString& text);

// Rows of the Staff table: none means nobody can sign in yet.
int StaffTotal(db::Connection& connection);

// Signs the member in (sign-in mode) or identifies the manager (manager mode) by the value, or by the code
// together with the fingerprint token. False when refused.
bool CheckPIN(services::DataModule& dm, int pinMode, const QString& staffCode, const QString& value);

} // namespace touch
