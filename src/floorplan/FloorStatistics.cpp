/*
 * Turns a floor snapshot into the texts of the statistics dialog. Each table count becomes its
 * shown figure plus that figure's share of all dining tables, worked in whole tenths of a percent.
 */
#include "floorplan/FloorStatistics.h"

namespace floorplan {
namespace {

// The share is taken from the shown figure, not the raw count, so the percentage always agrees
// with the number beside it.
CountLine countLine(int count, int total) {
    const int shown = services::ShownCount(count);
    return {QString::number(shown), ShareText(shown, total)};
}

} // namespace

QString ShareText(int count, int total) {
    if (total <= 0 || count <= 0)
        return QStringLiteral("0.0%");
    // Tenths of a percent in whole numbers, so that a half is never lost to binary fractions.
    const qint64 tenths = (qint64(count) * 2000 + total) / (qint64(total) * 2);
    return QStringLiteral("%1.%2%").arg(tenths / 10).arg(tenths % 10);
}

FloorStatisticsTexts FloorStatisticsOf(const services::FloorSnapshot& f) {
    FloorStatisticsTexts t;
    // Every share is over TablesTotal, so a floor with no tables shows "0.0%" on each line.
    t.occupied = countLine(f.TablesOccupied, f.TablesTotal);
    t.open = countLine(f.TablesOpen(), f.TablesTotal);
    t.held = countLine(f.TablesOnHold, f.TablesTotal);
    t.closed = countLine(f.TablesClosed, f.TablesTotal);
    t.total = QString::number(f.TablesTotal);
    t.lastTurnsTitle = services::AverageTurnTitle(f.TurnoverTablesTitled);
    t.lastTurns = services::MinutesText(f.AvgTurnAround);
    t.dayTurn = services::MinutesText(f.AvgDayTableTurn);
    t.guestsSeated = QString::number(f.GuestsSeated);
    t.totalSeats = QString::number(f.TotalSeats);
    return t;
}

} // namespace floorplan
