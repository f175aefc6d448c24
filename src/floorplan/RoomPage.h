#pragma once

#include "data/DiningRoom.h"
#include "floorplan/GroupLines.h"
#include "floorplan/TableStates.h"

#include <QWidget>
#include <vector>

namespace floorplan {

class DiningTableControl;

// One page of the floor plan: a dining room with its tables, shapes and labels placed as set up in the back
// office, the tables in their states and the lines joining the tables of combined parties. Filled the first
// time it is shown; only its dining tables take taps.
class RoomPage : public QWidget {
    Q_OBJECT
public:
    RoomPage(const data::RoomRow& room, core::ServerClock& clock, QWidget* parent = nullptr);

    const data::RoomRow& Room() const { return m_room; }
    bool IsFilled() const { return m_filled; }

    // Makes the room's tables, shapes and labels and gives the tables their states.
    void LoadDiningTablesInRoom(TableStates& states);
    // Re-reads and redraws the room's tables and the group lines: the state of every table, and which tables
    // stand in the room.
    void UpdateRoomDiningTables(TableStates& states);
    // Re-reads and redraws one table and the group lines; the table, or nothing when it is not on this page
    // (any more: a table gone from the room leaves it).
    DiningTableControl* RefreshDiningTable(TableStates& states, const QString& code);

    const std::vector<DiningTableControl*>& DiningTables() const { return m_tables; }
    DiningTableControl* FindDiningTable(const QString& code) const;
    const std::vector<GroupLine>& GroupLines() const { return m_lineShapes; }

signals:
    void DiningTableClicked(floorplan::DiningTableControl* table);

private:
    DiningTableControl* addDiningTable(const data::DiningTableRow& row);
    void removeDiningTable(DiningTableControl* table);
    void addShape(const data::DiningTableRow& row);
    void addLabel(const data::DiningTableRow& row);
    // Applies a table's state; returns whether its row must be closed for a hold that has begun.
    bool setDiningTableState(DiningTableControl* table, const data::DiningTableRow& row,
                             const FloorSnapshot& snapshot);
    void RefreshTableLines(TableStates& states);

    data::RoomRow m_room;
    core::ServerClock& m_clock;
    bool m_filled = false;
    std::vector<DiningTableControl*> m_tables;
    std::vector<QWidget*> m_lines;
    std::vector<GroupLine> m_lineShapes;
};

} // namespace floorplan
