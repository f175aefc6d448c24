#pragma once

#include <QRect>
#include <QString>

class QWidget;

namespace touch {

class TouchKey;

// A key of a party's status ("Not Yet Arrived", "Waiting", "Cancelled"): white, silver while down, and down
// one at a time with the other status keys of its box.
TouchKey* StatusKey(QWidget* box, const QString& caption, const QRect& where, int fontPixels);

// Whether the status keys may change a party's status: only while it is one of the three they set. A party
// seated (or finished) at a table keeps its status here; the floor plan sends it back to its list.
bool StatusChoosable(const QString& status);

// The status the keys of an entry dialog set: the first one down of "Waiting", "Not Yet Arrived" and
// "Cancelled"; the current one when none is down.
QString StatusOfButtons(bool waitingDown, bool notYetArrivedDown, bool cancelledDown, const QString& current);

} // namespace touch
