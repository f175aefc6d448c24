/*
 * Builds one floor-plan page for a room, with child widgets for each dining table, decorative
 * shape and text label stored for the room, plus line widgets joining the tables of a combined
 * party. LoadDiningTablesInRoom fills it once from a snapshot read through TableStates.
 * UpdateRoomDiningTables and RefreshDiningTable later re-read table states, add or remove tables
 * that changed room, and close rows whose hold has begun. Shapes lie lowest and tables on top,
 * with the group lines directly beneath the tables. m_tables, m_lines and m_lineShapes are the
 * state these methods keep in step.
 */
#include "floorplan/RoomPage.h"

#include "core/Colors.h"
#include "floorplan/DiningLabelControl.h"
#include "floorplan/DiningShapeControl.h"
#include "floorplan/DiningTableControl.h"

#include <QPainter>
#include <QSet>
#include <algorithm>

namespace floorplan {
namespace {

constexpr int kPageColor = 0x363636;
constexpr int kGroupLineColor = 0x00FFFF; // yellow
constexpr int kGroupLineWidth = 3;

// A line joining two tables of a combined party, from centre to centre; it takes no taps.
class GroupLineWidget : public QWidget {
public:
    // Takes its place and slope from the GroupLine; being transparent to mouse events lets a tap
    // on the line fall through to whatever lies under it.
    GroupLineWidget(const GroupLine& line, QWidget* parent) : QWidget(parent), m_slope(line.slope) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(line.bounds);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(core::toQColor(kGroupLineColor), kGroupLineWidth, Qt::SolidLine, Qt::RoundCap));
        // The centres lie 10 pixels inside the corners.
        const QRectF centres = QRectF(rect()).adjusted(10, 10, -10, -10);
        // Up runs from bottom-left to top-right; any other slope runs from top-left to
        // bottom-right.
        if (m_slope == GroupLineSlope::Up)
            painter.drawLine(centres.bottomLeft(), centres.topRight());
        else
            painter.drawLine(centres.topLeft(), centres.bottomRight());
    }

private:
    GroupLineSlope m_slope;
};

// Maps a dining table's stored shape number; numbers outside 1–4 give nothing, and the control
// keeps its own default shape.
std::optional<DiningTableShape> diningTableShape(int shape) {
    switch (shape) {
    case 1:
        return dttCircle;
    case 2:
        return dttEllipse;
    case 3:
        return dttRectangle;
    case 4:
        return dttSquare;
    default:
        return std::nullopt;
    }
}

// Maps a decoration's stored shape number; numbers outside 1–8 give nothing, and the shape control
// keeps its default type.
std::optional<DiningShapeType> decorationShape(int shape) {
    switch (shape) {
    case 1:
        return stCircle;
    case 2:
        return stEllipse;
    case 3:
        return stRectangle;
    case 4:
        return stSquare;
    case 5:
        return stHLine;
    case 6:
        return stVLine;
    case 7:
        return stHorizontalLine2;
    case 8:
        return stHorizontalLine1;
    default:
        return std::nullopt;
    }
}

QRect bounds(const data::DiningTableRow& row) {
    return QRect(row.left, row.top, row.width, row.height);
}

} // namespace

RoomPage::RoomPage(const data::RoomRow& room, core::ServerClock& clock, QWidget* parent)
    : QWidget(parent), m_room(room), m_clock(clock) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, core::toQColor(kPageColor));
    setPalette(p);
}

void RoomPage::LoadDiningTablesInRoom(TableStates& states) {
    // Read before anything is drawn: a page whose reading failed stays empty and unfilled for the next try.
    const FloorSnapshot snapshot = states.ReadSnapshot();
    const std::vector<data::DiningTableRow> objects = states.ReadRoomObjects(m_room.number);
    m_filled = true;
    QStringList held;
    for (const data::DiningTableRow& row : objects) {
        // Row types: 1 is a dining table, 2 a shape and 3 a label; rows of any other type are
        // skipped.
        if (row.type == 1) {
            if (setDiningTableState(addDiningTable(row), row, snapshot))
                held << row.code;
        } else if (row.type == 2) {
            addShape(row);
        } else if (row.type == 3) {
            addLabel(row);
        }
    }
    // Called even when held is empty; it carries the codes of available tables whose hold has
    // begun.
    states.CloseHeldTables(held);
    // The tables lie above the shapes and labels, the lowest of them first.
    for (DiningTableControl* table : m_tables)
        table->raise();
    RefreshTableLines(states);
}

// Forwards the table's clicked signal as this page's DiningTableClicked; the caller still applies
// the table's state.
DiningTableControl* RoomPage::addDiningTable(const data::DiningTableRow& row) {
    auto* table = new DiningTableControl(m_clock, this);
    if (const auto shape = diningTableShape(row.shape))
        table->SetShapeType(*shape);
    table->SetDiningTableCode(row.code);
    table->SetSeatingCapacity(row.seats);
    table->setGeometry(bounds(row));
    table->show();
    connect(table, &DiningTableControl::clicked, this, &RoomPage::DiningTableClicked);
    m_tables.push_back(table);
    return table;
}

void RoomPage::addShape(const data::DiningTableRow& row) {
    auto* shape = new DiningShapeControl(this);
    if (const auto type = decorationShape(row.shape))
        shape->SetShapeType(*type);
    shape->SetFillColor(row.fillColor);
    shape->SetLineColor(row.lineColor);
    shape->SetLineWidth(row.lineWidth);
    shape->setGeometry(bounds(row));
    shape->SetDiningShapeCode(row.code);
    shape->show();
    shape->lower(); // fixtures lie beneath everything else
}

void RoomPage::addLabel(const data::DiningTableRow& row) {
    auto* label = new DiningLabelControl(this);
    label->SetDiningLabelCode(row.code);
    label->SetFontColor(row.fillColor);
    label->SetColor(row.lineColor);
    label->SetTransparent(row.transparent);
    QFont font(QStringLiteral("Arial"));
    // textStyle 0 is plain, 1 bold, 2 italic and 3 both; any other value keeps Arial's default
    // style.
    if (row.textStyle >= 0 && row.textStyle <= 3) {
        font.setBold(row.textStyle == 1 || row.textStyle == 3);
        font.setItalic(row.textStyle == 2 || row.textStyle == 3);
    }
    // A size of 0 or less keeps the font's default point size.
    if (row.textSize > 0)
        font.setPointSize(row.textSize);
    label->setFont(font);
    label->setText(row.labelText);
    label->setGeometry(bounds(row));
    label->setWordWrap(true);
    label->show();
}

bool RoomPage::setDiningTableState(DiningTableControl* table, const data::DiningTableRow& row,
                                   const FloorSnapshot& snapshot) {
    // Every visible attribute comes from ComputeDiningTableState on this row and snapshot, and the
    // snapshot's read time is stamped on the table.
    const DiningTableState state = ComputeDiningTableState(row, snapshot);
    table->SetFillColor(state.fillColor);
    table->SetServerName(state.serverName);
    table->SetOutsideStation(state.outsideStation);
    table->SetStatus(state.status);
    table->SetSeatedTime(state.seatedTime);
    table->SetCustomersSeated(state.customersSeated);
    table->SetCustomerName(state.customerName);
    table->SetSeatedParty(state.party);
    table->SetDrawnAt(snapshot.readAt);
    // True only for a table in hold status whose row is still marked available; a held table that
    // is not available returns false.
    return state.status == dtsHold && row.available;
}

void RoomPage::UpdateRoomDiningTables(TableStates& states) {
    const FloorSnapshot snapshot = states.ReadSnapshot();
    const std::vector<data::DiningTableRow> rows = states.ReadRoomDiningTables(m_room.number);
    QSet<QString> codes;
    for (const data::DiningTableRow& row : rows)
        codes.insert(row.code);
    // Tables deleted or moved to another room since leave the page, and tables moved here join it.
    for (DiningTableControl* table : std::vector<DiningTableControl*>(m_tables))
        if (!codes.contains(table->DiningTableCode()))
            removeDiningTable(table);
    QStringList held;
    for (const data::DiningTableRow& row : rows) {
        DiningTableControl* table = FindDiningTable(row.code);
        if (!table) {
            table = addDiningTable(row);
            // A table new to the page is raised above shapes and labels, as in a full load.
            table->raise();
        }
        if (setDiningTableState(table, row, snapshot))
            held << row.code;
    }
    states.CloseHeldTables(held);
    RefreshTableLines(states);
}

DiningTableControl* RoomPage::RefreshDiningTable(TableStates& states, const QString& code) {
    DiningTableControl* table = FindDiningTable(code);
    // A code not on this page is not read at all.
    if (!table)
        return nullptr;
    const std::optional<data::DiningTableRow> row = states.ReadDiningTable(code);
    // A row that is gone, or now in another room, takes the table off this page, and the lines are
    // redrawn without it.
    if (!row || row->room != m_room.number) {
        removeDiningTable(table);
        RefreshTableLines(states);
        return nullptr;
    }
    // Only this one code goes to CloseHeldTables, and only when its hold has begun.
    if (setDiningTableState(table, *row, states.ReadSnapshot()))
        states.CloseHeldTables({code});
    RefreshTableLines(states);
    return table;
}

void RoomPage::removeDiningTable(DiningTableControl* table) {
    // Callers pass only tables taken from m_tables.
    m_tables.erase(std::find(m_tables.begin(), m_tables.end(), table));
    table->hide();
    // Later: the table's own tap may be what led here.
    table->deleteLater();
}

DiningTableControl* RoomPage::FindDiningTable(const QString& code) const {
    for (DiningTableControl* table : m_tables)
        if (table->DiningTableCode() == code)
            return table;
    return nullptr;
}

void RoomPage::RefreshTableLines(TableStates& states) {
    // The lines come from the grouped tables of this room's layout position.
    std::vector<GroupLine> shapes = ConnectSamePartyTables(states.ReadGroupedTables(m_room.layoutPosition));
    // Lines as they were stay, so that nothing beneath them is painted again.
    if (shapes == m_lineShapes)
        return;
    // Any change rebuilds every line: the old widgets are deleted before the new ones are made.
    for (QWidget* line : m_lines)
        delete line;
    m_lines.clear();
    m_lineShapes = std::move(shapes);
    for (const GroupLine& shape : m_lineShapes) {
        auto* line = new GroupLineWidget(shape, this);
        // The lines run behind the tables.
        if (!m_tables.empty())
            line->stackUnder(m_tables.front());
        line->show();
        m_lines.push_back(line);
    }
}

} // namespace floorplan
