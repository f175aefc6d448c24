/*
 * The table actions dialog for a seated party. Execute finds the party at a table, shows the
 * dialog and returns the host's choice as a TableActionResult, with the order and item numbers
 * passed back through references. Each key either runs a dialog in place (party entry, holds) or
 * sets FMoveResult and closes. Database work goes through m_rules inside ui::Guarded, which
 * returns false when its step failed. On closing, done updates the group fields or starts
 * combining unless Done was pressed.
 */
#include "floorplan/DiningTableActions.h"

#include "ui/ActionGuard.h"
#include "ui/BigMessage.h"
#include "ui/ComponentStyles.h"
#include "ui/Fonts.h"
#include "ui/RoundedButton.h"
#include "ui/TitleInside.h"

namespace floorplan {
namespace {

const QString kGroupHasOpenOrders =
    QStringLiteral("This group of tables cannot be made available because there are still open orders");
const QString kOtherTablesToo =
    QStringLiteral("There are other tables in this party.  Would you like to make them available also?");
const QString kTableHasOpenOrder =
    QStringLiteral("This table cannot be made available, because there is an open order attached to it.");
const QString kMakeAvailable = QStringLiteral("Are you sure you want to make this table available?");
const QString kCannotMove =
    QStringLiteral("This table cannot be moved, because there is an open order attached to it.");
const QString kPartyGone =
    QStringLiteral("This party is no longer seated at its table: another station has changed it.");

} // namespace

// The party row is copied in. The table code, item number and group membership (tableGroup not 0)
// are fixed here, and m_rules works on the context's connection and clock for the given business
// day.
TformDiningTableActions::TformDiningTableActions(QWidget* owner, const TableDialogContext& context,
                                                 DiningTableActionsDialogs dialogs,
                                                 const data::PartyRow& party, int minutes,
                                                 const QDate& businessDay)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_rules(context.connection, context.clock, businessDay), m_dialogs(std::move(dialogs)), m_party(party),
      FDiningTableCode(party.tableCode), FMinutes(minutes), FDiningTableItemNumber(party.number),
      FIsGroup(party.tableGroup != 0) {
    setWindowTitle(QStringLiteral("Table Number: ") + FDiningTableCode);
    ui::SetTag(this, 1);
    constexpr int kTitle = 36;
    // The height is the 36-pixel title strip plus 253 pixels for three rows of 60-pixel keys with
    // tops at 11, 82 and 153.
    setFixedSize(477, kTitle + 253);
    labTitle = ui::ShowTitleInside(this, kTitle);

    auto button = [this](const QString& caption, int left, int top) {
        auto* b = new ui::RoundedButton(caption, this);
        b->setGeometry(left, kTitle + top, 222, 60);
        b->setFont(ui::ArialFont(19, true));
        return b;
    };
    btnTableInfo = button(QStringLiteral("Table Information"), 11, 11);
    btnMoveParty = button(QStringLiteral("Move Party"), 245, 11);
    btnHolds = button(QStringLiteral("Table Holds"), 11, 82);
    btnCombineTables = button(QStringLiteral("Combine Tables"), 245, 82);
    btnMakeAvailable = button(QStringLiteral("Make Table Available"), 11, 153);
    btnDoneAll = button(QStringLiteral("Done"), 245, 153);
    connect(btnTableInfo, &QAbstractButton::clicked, this, &TformDiningTableActions::btnTableInfoClick);
    connect(btnMoveParty, &QAbstractButton::clicked, this, &TformDiningTableActions::btnMovePartyClick);
    connect(btnHolds, &QAbstractButton::clicked, this, &TformDiningTableActions::btnHoldsClick);
    connect(btnCombineTables, &QAbstractButton::clicked, this,
            &TformDiningTableActions::btnCombineTablesClick);
    connect(btnMakeAvailable, &QAbstractButton::clicked, this,
            &TformDiningTableActions::btnMakeAvailableClick);
    connect(btnDoneAll, &QAbstractButton::clicked, this, &TformDiningTableActions::btnDoneAllClick);
    ui::SetComponentStyles(this);
}

bool TformDiningTableActions::Ask(const QString& question) {
    return ui::BigMessageDlg(this, question, ui::bmConfirmation);
}

void TformDiningTableActions::Tell(const QString& message) {
    ui::BigMessageDlg(this, message, ui::bmInformation);
}

void TformDiningTableActions::btnTableInfoClick() {
    // The size before the entry dialog is kept so that a change made there can be passed back to
    // the caller.
    const int partySizeBefore = m_party.partySize;
    m_dialogs.PartyEntry(this, FDiningTableCode, FDiningTableItemNumber, FMinutes);
    ui::Guarded(QStringLiteral("dining table"), [&] {
        // The row is read again after the dialog; when the read fails or finds no row, the
        // previous name and size stay.
        if (const std::optional<data::PartyRow> row = m_rules.PartyRow(FDiningTableItemNumber)) {
            m_party.customerName = row->customerName;
            m_party.partySize = row->partySize;
        }
    });
    // Only a changed party size sets PartySizeChanged; a changed name alone leaves the result as
    // it was.
    if (m_party.partySize != partySizeBefore)
        FMoveResult = TableActionResult::PartySizeChanged;
}

bool TformDiningTableActions::HasAttachedOrders() {
    int count = 0;
    ui::Guarded(QStringLiteral("dining table"),
                [&] { count = m_rules.CountAttachedOrders(m_party, FOrderNumber); });
    // When the guarded count fails, count stays 0 and the answer is false.
    return count > 0;
}

void TformDiningTableActions::btnMovePartyClick() {
    // Reset first, so a cancelled move reports Nothing even after the information dialog set
    // PartySizeChanged.
    FMoveResult = TableActionResult::Nothing;
    const std::optional<data::PartyList> list = data::partyListOf(m_party.sourceList);
    // A party seated straight from the floor plan has no list to go back to.
    if (!list) {
        FMoveResult = TableActionResult::MoveParty;
        accept();
        return;
    }
    switch (m_dialogs.MovePartyDialog(this, m_party.sourceList + QStringLiteral(" List"))) {
    case MovePartyChoice::BackToList:
        // A party with attached orders cannot go back to its list, though it may still move to
        // another table.
        if (HasAttachedOrders()) {
            Tell(kCannotMove);
            return;
        }
        // Every list other than the wait list goes back to reservations.
        FMoveResult = *list == data::PartyList::WaitList ? TableActionResult::BackToWaitList
                                                         : TableActionResult::BackToReservations;
        accept();
        return;
    case MovePartyChoice::DifferentTable:
        FMoveResult = TableActionResult::MoveParty;
        accept();
        return;
    case MovePartyChoice::Cancel:
        return;
    }
}

void TformDiningTableActions::btnHoldsClick() {
    m_dialogs.HoldList(this, FDiningTableCode);
}

void TformDiningTableActions::btnCombineTablesClick() {
    // The combining itself starts in done, once the dialog closes.
    FMoveResult = TableActionResult::CombineTables;
    accept();
}

void TformDiningTableActions::btnDoneAllClick() {
    // With Done pressed, done skips the group update and the combining, whatever FMoveResult
    // holds.
    FDonePressed = true;
    accept();
}

void TformDiningTableActions::btnMakeAvailableClick() {
    bool group = false;
    // A failed check leaves the dialog open and nothing changed.
    if (!ui::Guarded(QStringLiteral("dining table"),
                     [&] { group = m_rules.IsGroupWithSeatedTables(m_party.tableGroup); }))
        return;
    if (group)
        MakeGroupAvailable();
    else
        MakeSingleTableAvailable();
}

void TformDiningTableActions::MakeGroupAvailable() {
    bool openOrders = false;
    if (!ui::Guarded(QStringLiteral("dining table"),
                     [&] { openOrders = m_rules.HasOpenOrdersInGroup(m_party.tableGroup); }))
        return;
    if (openOrders) {
        Tell(kGroupHasOpenOrders);
        return;
    }
    // Yes frees the whole group and No frees only this table; only a finished whole-group change
    // sets GroupAvailable, and the single-table path leaves FMoveResult as it was.
    const bool wholeGroup = Ask(kOtherTablesToo);
    bool finished = false;
    if (!ui::Guarded(QStringLiteral("dining table"), [&] {
            finished = wholeGroup ? m_rules.MakeGroupAvailable(m_party) : m_rules.MakeTableAvailable(m_party);
        }))
        return;
    // False means the party is no longer seated there, because another station changed the table.
    if (!finished)
        Tell(kPartyGone);
    else if (wholeGroup)
        FMoveResult = TableActionResult::GroupAvailable;
    accept();
}

void TformDiningTableActions::MakeSingleTableAvailable() {
    if (HasAttachedOrders()) {
        Tell(kTableHasOpenOrder);
        return;
    }
    if (!Ask(kMakeAvailable))
        return;
    bool finished = false;
    if (!ui::Guarded(QStringLiteral("dining table"), [&] { finished = m_rules.MakeTableAvailable(m_party); }))
        return;
    if (finished)
        FMoveResult = TableActionResult::TableAvailable;
    else
        Tell(kPartyGone);
    // The dialog closes whether or not the change went through; a failed guarded step returns
    // earlier and keeps it open.
    accept();
}

// Runs on every close, through accept or otherwise. Unless Done was pressed, a move or a freed
// table of a group updates the group fields for this item, and a combine choice begins combining.
// A failure in either is handled by Guarded and the dialog still closes.
void TformDiningTableActions::done(int result) {
    if (!FDonePressed) {
        if ((FMoveResult == TableActionResult::MoveParty ||
             FMoveResult == TableActionResult::TableAvailable) &&
            FIsGroup)
            ui::Guarded(QStringLiteral("dining table"),
                        [&] { m_rules.UpdateTableGroupFields(FDiningTableItemNumber); });
        else if (FMoveResult == TableActionResult::CombineTables)
            ui::Guarded(QStringLiteral("dining table"),
                        [&] { m_rules.BeginCombining(FDiningTableItemNumber); });
    }
    QDialog::done(result);
}

TableActionResult TformDiningTableActions::Execute(QWidget* owner, const TableDialogContext& context,
                                                   const DiningTableActionsDialogs& dialogs,
                                                   const QString& tableCode, int minutes, int& orderNumber,
                                                   int& itemNumber) {
    std::optional<data::PartyRow> party;
    QDate businessDay;
    // The business day and the seated party are read together; if either read fails, Nothing comes
    // back and no dialog opens.
    if (!ui::Guarded(QStringLiteral("dining table"), [&] {
            businessDay = TableActionsBusinessDay(context.connection, context.clock);
            party = TableActions(context.connection, context.clock, businessDay).SeatedPartyAt(tableCode);
        }))
        return TableActionResult::Nothing;
    // An empty table opens party entry with item number 0 and reports Nothing.
    if (!party) {
        dialogs.PartyEntry(owner, tableCode, 0, minutes);
        return TableActionResult::Nothing;
    }
    TformDiningTableActions form(owner, context, dialogs, *party, minutes, businessDay);
    form.exec();
    // Both out values are written only when the dialog was shown: the dialog's order number and
    // the party's item number.
    orderNumber = form.OrderNumber();
    itemNumber = party->number;
    return form.MoveResult();
}
} // namespace floorplan
