#pragma once

#include <QString>
#include <QStringList>

// Text routines of the card requests.
namespace cards {

// The text with "&", "<", ">", the double quote, "\", the no-break space and "ÿ" written as XML references.
QString makeXmlSafe(const QString& text);

// Takes the next field off the front of the text: the part before the first delimiter (a tab when the
// delimiter is empty), removed with the delimiter; a text that begins with the delimiter loses it and gives
// an empty field.
QString parseAsString(QString& text, const QString& delimiter = QString());

// A card number as it may be written anywhere: every character as "X", except that a number of 12 characters
// or more keeps its last four (a shorter one would give too much of itself away).
QString maskCardNumber(const QString& number);
// Every character as "X".
QString maskWhole(const QString& text);

// A request, reply or record as it may be written to a file. The values of the secret tags are masked: a
// card number ("AcctNo") as maskCardNumber does, or whole when cardNumberWhole is set (a number read from a
// stripe may be an employee's PIN); tracks, tokens, the card verification code, the billing address and
// postal code, PIN blocks and keys always whole. Protocol words such as "Prompt" stay. Then every
// occurrence of each given secret of three characters or more (card number, track, token, CVV, address,
// postal code) is masked whole.
QString maskSecrets(const QString& text, const QStringList& secrets, bool cardNumberWhole = false);

} // namespace cards
