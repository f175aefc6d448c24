#pragma once

#include <QString>

namespace cards {

// The value of a key in a flat JSON reply, as the gift library writes it: after the first "key" and one
// character (the colon) and any blanks, a quoted value up to the next quote, or an unquoted one up to the
// next
// ",", "}" or quote (blanks in it are kept). Empty when the key is missing or the value runs to the end.
QString jsonValue(const QString& key, const QString& text);

} // namespace cards
