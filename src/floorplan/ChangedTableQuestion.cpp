#include "floorplan/ChangedTableQuestion.h"

#include "ui/ActionGuard.h"
#include "ui/BigMessage.h"

namespace floorplan {
namespace {

// Each Yes is given on the table as redrawn just before its question and allows exactly what that showed, so
// the host is asked again only when another station changed the table while the question was up. Three such
// changes in a row leave the table redrawn for the host's next tap.
constexpr int kMostQuestions = 3;

bool changedTable(tables::SeatingOutcome outcome) {
    return outcome == tables::SeatingOutcome::TableClosed || outcome == tables::SeatingOutcome::TableTaken;
}

// Yes allows one more thing in the target: opening the table, or replacing whoever it shows now.
bool askAboutTable(QWidget* owner, tables::SeatingOutcome outcome, const QString& partyName,
                   const tables::ShownParty& shown, tables::SeatingTarget& target) {
    if (outcome == tables::SeatingOutcome::TableClosed) {
        if (!ui::BigMessageDlg(owner, tables::OpenClosedTableQuestion(), ui::bmConfirmation))
            return false;
        target.openTable = true;
        return true;
    }
    if (shown.empty() ||
        !ui::BigMessageDlg(owner, tables::ReplaceSeatedPartyQuestion(partyName), ui::bmConfirmation))
        return false;
    target.replace = shown;
    return true;
}

} // namespace

tables::SeatingOutcome SeatAskingAboutChangedTable(QWidget* owner, const QString& partyName,
                                                   const RedrawTable& redraw, bool mayReplace,
                                                   tables::SeatingTarget target, const SeatAt& seat) {
    tables::SeatingOutcome outcome = seat(target);
    for (int asked = 0; changedTable(outcome); ++asked) {
        tables::ShownParty shown;
        if (!ui::Guarded(QStringLiteral("dining table"), [&] { shown = redraw(target.tableCode); }))
            return outcome;
        if (asked == kMostQuestions || (outcome == tables::SeatingOutcome::TableTaken && !mayReplace) ||
            !askAboutTable(owner, outcome, partyName, shown, target))
            return outcome;
        outcome = seat(target);
    }
    return outcome;
}

} // namespace floorplan
