#pragma once

#include <QString>

// Telephone numbers as the station lays them out, by the phone layout of the locale.
namespace core {

enum class PhoneLayout { NorthAmerican = 0, UnitedKingdom = 1, Australian = 2, Irish = 3 };

// Removes every character but "0" to "9" among the first count characters; the rest stays as it is.
// A count of 0 or less, or beyond the text, means the whole text.
QString keepOnlyDigits(const QString& text, int count);

// The number laid out by the layout: an empty text gives "", a text holding a letter comes back unchanged.
// Only the first longLength characters are cleaned of non-digits (all of them when longLength is 0).
// Every digit stays: a North American local number of seven digits takes defaultAreaCode in front, one of
// eight or nine is left as its digits; the first one of ten or more digits sets defaultAreaCode when it is
// empty. A layout number outside the four gives "".
QString formatPhone(const QString& phone, int layout, int longLength, QString& defaultAreaCode);

} // namespace core
