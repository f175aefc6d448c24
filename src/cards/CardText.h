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

// A card number or track as it may be written anywhere: only its last four characters, the others as "X".
QString maskCardNumber(const QString& number);

// A request, reply or record as it may be written to a file: the values of the card number, track and token
// tags that hold digits, and every occurrence of the given secrets (card number, track, token), masked to
// their last four.
QString maskSecrets(const QString& text, const QStringList& secrets);

} // namespace cards
