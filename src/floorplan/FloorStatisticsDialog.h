#pragma once

#include "tables/TableDialogContext.h"

#include <QDialog>

class QGroupBox;
class QLabel;

namespace ui {
class RoundedButton;
}

namespace floorplan {

// "Statistics" of the floor plan: the dining tables occupied, open, held and closed with their shares, the
// turn times, the guests seated and the seats, as they were when the dialog opened.
class FloorStatisticsDialog : public QDialog {
    Q_OBJECT
public:
    static void Execute(QWidget* owner, const tables::TableDialogContext& context);

    FloorStatisticsDialog(QWidget* owner, const tables::TableDialogContext& context);

    void CalculateStatistics();

    QGroupBox* gbTables;
    QLabel* labOccupied;
    QLabel* labOccupiedShare;
    QLabel* labOpen;
    QLabel* labOpenShare;
    QLabel* labHolding;
    QLabel* labHoldingShare;
    QLabel* labClosed;
    QLabel* labClosedShare;
    QLabel* labTotal;
    QLabel* labAverageTurnTitle;
    QLabel* labAvgVarTurn;
    QLabel* labAvgDayTurn;
    QGroupBox* gbGuests;
    QLabel* labTotGuests;
    QLabel* labTotalSeats;
    ui::RoundedButton* btnDone;

private:
    tables::TableDialogContext m_context;
};

} // namespace floorplan
