#pragma once

#include <QDateTime>
#include <algorithm>

namespace core {

// The whole minutes, fraction dropped, that a party has waited from `began` until `now`, as "Actual Wait
// Time" stores them. A wait that began after now (another station's clock ahead of this one) is none, not a
// negative wait; so is one with no beginning.
inline int wholeMinutesWaited(const QDateTime& began, const QDateTime& now) {
    return began.isValid() ? int(std::max<qint64>(0, began.secsTo(now) / 60)) : 0;
}

} // namespace core
