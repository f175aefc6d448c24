#pragma once

#include "tables/Holds.h"
#include "tables/TableDialogContext.h"

#include <QDialog>
#include <functional>

class QLabel;
class QTableWidget;

namespace ui {
class Panel;
class RoundedButton;
} // namespace ui

namespace floorplan {

// Asks for a hold's start and note, opening on the proposal; false when cancelled.
using HoldTimePicker = std::function<bool(QWidget* owner, QDateTime& startTime, QString& note)>;

// "Holds for Table: ": the holds of one table by start time, with Add and Remove.
class HoldListDialog : public QDialog {
    Q_OBJECT
public:
    // Shows and edits the holds of the table; the caller re-reads the floor plan afterwards.
    static void Execute(QWidget* owner, const tables::TableDialogContext& context, const QString& tableCode,
                        HoldTimePicker holdTimeEntry);

    HoldListDialog(QWidget* owner, const tables::TableDialogContext& context, const QString& tableCode,
                   HoldTimePicker holdTimeEntry);

    // Reads the holds again and shows them.
    void RefreshHolds();
    const std::vector<data::HoldRow>& ListedHolds() const { return m_holds; }

    QLabel* labTitle; // "Holds for Table: ", which no title bar shows
    QTableWidget* gridHoldList;
    ui::Panel* panelBottom;
    ui::RoundedButton* btnAdd;
    ui::RoundedButton* btnRemove;
    ui::RoundedButton* btnDone;

    void btnAddClick();
    void btnRemoveClick();

private:
    core::ServerClock& m_clock;
    tables::Holds m_rules;
    QString m_diningTableCode;
    HoldTimePicker m_holdTimeEntry;
    std::vector<data::HoldRow> m_holds;
};

} // namespace floorplan
