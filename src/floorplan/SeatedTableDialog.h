#pragma once

#include "floorplan/TableChoices.h"
#include "tables/TableActions.h"
#include "tables/TableDialogContext.h"

#include <QDialog>
#include <functional>

class QLabel;

namespace ui {
class RoundedButton;
}

namespace floorplan {

// The dialogs the table actions open, each given the actions dialog (or the floor plan) as its owner.
struct SeatedTableDialogs {
    // Shows and edits the seated party of that row.
    std::function<void(QWidget* owner, const QString& tableCode, int itemNumber, int minutes)> PartyEntry;
    std::function<void(QWidget* owner, const QString& tableCode)> HoldList;
    // Back to the party's list (the caption given), a different table, or cancel.
    std::function<MovePartyChoice(QWidget* owner, const QString& sourceList)> MovePartyDialog;
};

// What the table actions did, or hand back to the floor plan to do.
enum class TableActionResult {
    Nothing,
    BackToWaitList,
    BackToReservations,
    MoveParty,
    CombineTables,
    TableAvailable,
    GroupAvailable,
    PartySizeChanged,
};

// "Table Number: ": what the host may do with the party seated at a table. Ending a party is done here;
// moves and combining are handed back to the floor plan as the result.
class SeatedTableDialog : public QDialog {
    Q_OBJECT
public:
    // The action chosen for the party of row itemNumber seated at the table; orderNumber gets an open order
    // found on the table, else 0. Nothing, with nothing shown, when that row no longer sits there: the floor
    // plan showed a party that has left or moved since.
    static TableActionResult Execute(QWidget* owner, const tables::TableDialogContext& context,
                                     const SeatedTableDialogs& dialogs, const QString& tableCode,
                                     int itemNumber, int minutes, int& orderNumber);

    SeatedTableDialog(QWidget* owner, const tables::TableDialogContext& context, SeatedTableDialogs dialogs,
                      const data::PartyRow& party, int minutes, const QDate& businessDay);

    TableActionResult MoveResult() const { return m_moveResult; }
    // An open order found on the table when orders were counted, else 0.
    int OrderNumber() const { return m_orderNumber; }

    QLabel* labTitle; // "Table Number: ", which no title bar shows
    ui::RoundedButton* btnTableInfo;
    ui::RoundedButton* btnMoveParty;
    ui::RoundedButton* btnHolds;
    ui::RoundedButton* btnCombineTables;
    ui::RoundedButton* btnMakeAvailable;
    ui::RoundedButton* btnDoneAll;

    void btnTableInfoClick();
    void btnMovePartyClick();
    void btnHoldsClick();
    void btnCombineTablesClick();
    void btnMakeAvailableClick();
    void btnDoneAllClick();

public slots:
    // Closing starts what the result asks of the rows, unless "Done" was pressed.
    void done(int result) override;

private:
    void MakeGroupAvailable();
    void MakeSingleTableAvailable();
    bool HasAttachedOrders();
    bool Ask(const QString& question);
    void Tell(const QString& message);

    tables::TableActions m_rules;
    SeatedTableDialogs m_dialogs;
    data::PartyRow m_party; // its name and size as last read
    int m_minutes;
    TableActionResult m_moveResult = TableActionResult::Nothing;
    int m_orderNumber = 0;
    bool m_donePressed = false;
};

} // namespace floorplan
