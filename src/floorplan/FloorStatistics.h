#pragma once

#include "services/FloorSnapshot.h"

#include <QString>

namespace floorplan {

// One line of the table counts: the count as shown and its share of all dining tables.
struct CountLine {
    QString count;
    QString share;
};

// What the floor-plan statistics show of a snapshot of the floor.
struct FloorStatisticsTexts {
    CountLine occupied;
    CountLine open;
    CountLine held;
    CountLine closed;
    QString total;
    QString lastTurnsTitle;
    QString lastTurns;
    QString dayTurn;
    QString guestsSeated;
    QString totalSeats;
};

FloorStatisticsTexts FloorStatisticsOf(const services::FloorSnapshot& figures);

// The count's share of the total with one decimal, a half rounded up ("6.3%" for 1 of 16); "0.0%" when
// there is nothing to share.
QString ShareText(int count, int total);

} // namespace floorplan
