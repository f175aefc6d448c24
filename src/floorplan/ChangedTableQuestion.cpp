#include "floorplan/ChangedTableQuestion.h"

#include "ui/ActionGuard.h"
#include "ui/BigMessage.h"

namespace floorplan {

bool AskAboutChangedTable(QWidget* owner, tables::SeatingOutcome outcome, const QString& partyName,
                          const RedrawTable& redraw, tables::SeatingTarget& target) {
    tables::ShownParty shown;
    if (redraw && !ui::Guarded(QStringLiteral("dining table"), [&] { shown = redraw(target.tableCode); }))
        return false;
    if (outcome == tables::SeatingOutcome::TableClosed) {
        if (!ui::BigMessageDlg(owner, tables::OpenClosedTableQuestion(), ui::bmConfirmation))
            return false;
        target.openTable = true;
        return true;
    }
    if (shown.row == 0 ||
        !ui::BigMessageDlg(owner, tables::ReplaceSeatedPartyQuestion(partyName), ui::bmConfirmation))
        return false;
    target.replace = shown;
    return true;
}

} // namespace floorplan
