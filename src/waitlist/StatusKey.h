#pragma once

#include <QRect>
#include <QString>

class QWidget;

namespace touch {
class TouchKey;
}

namespace waitlist {

// A key of a party's status ("Not Yet Arrived", "Waiting", "Cancelled"): white, silver while down, and down
// one at a time with the other status keys of its box.
touch::TouchKey* StatusKey(QWidget* box, const QString& caption, const QRect& where, int fontPixels);

} // namespace waitlist
