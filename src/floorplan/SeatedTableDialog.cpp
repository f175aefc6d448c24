/*
 * Offers the actions for a table whose party is seated: party details, moving the party back to
 * its list or to another table, holds, combining, and freeing the table or its group. Each button
 * either opens a further dialog through the given SeatedTableDialogs, checks rules through
 * m_rules, or sets m_moveResult and accepts, leaving the move or combine to the caller. done()
 * writes group fields for some results before closing. Execute loads the party, opens nothing for
 * one no longer seated at the tapped table, and hands back the result and order number.
 */
#include "floorplan/SeatedTableDialog.h"

#include "tables/Seating.h"
#include "ui/ActionGuard.h"
#include "ui/BigMessage.h"
#include "ui/ComponentStyles.h"
#include "ui/Fonts.h"
#include "ui/FrameInside.h"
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

} // namespace

SeatedTableDialog::SeatedTableDialog(QWidget* owner, const tables::TableDialogContext& context,
                                     SeatedTableDialogs dialogs, const data::PartyRow& party, int minutes,
                                     const QDate& businessDay)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_rules(context.connection, context.clock, businessDay), m_dialogs(std::move(dialogs)), m_party(party),
      m_minutes(minutes) {
    setWindowTitle(QStringLiteral("Table Number: ") + m_party.tableCode);
    ui::SetTag(this, 1);
    constexpr int kTitle = 36;
    // The dialog is 477 by 36 + 253 = 289, with the title strip taking the top 36.
    setFixedSize(477, kTitle + 253);
    labTitle = ui::ShowTitleInside(this, kTitle);

    // Buttons are 222 by 60 in two columns at x 11 and 245, with rows at 11, 82 and 153 below the
    // title, which leaves 11-pixel gaps between rows.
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
    connect(btnTableInfo, &QAbstractButton::clicked, this, &SeatedTableDialog::btnTableInfoClick);
    connect(btnMoveParty, &QAbstractButton::clicked, this, &SeatedTableDialog::btnMovePartyClick);
    connect(btnHolds, &QAbstractButton::clicked, this, &SeatedTableDialog::btnHoldsClick);
    connect(btnCombineTables, &QAbstractButton::clicked, this, &SeatedTableDialog::btnCombineTablesClick);
    connect(btnMakeAvailable, &QAbstractButton::clicked, this, &SeatedTableDialog::btnMakeAvailableClick);
    connect(btnDoneAll, &QAbstractButton::clicked, this, &SeatedTableDialog::btnDoneAllClick);
    ui::SetComponentStyles(this);
    ui::ShowFrameInside(this);
}

bool SeatedTableDialog::Ask(const QString& question) {
    return ui::BigMessageDlg(this, question, ui::bmConfirmation);
}

void SeatedTableDialog::Tell(const QString& message) {
    ui::BigMessageDlg(this, message, ui::bmInformation);
}

void SeatedTableDialog::btnTableInfoClick() {
    // The party entry dialog may change the size; comparing with the size before it shows whether
    // the seating now differs.
    const int partySizeBefore = m_party.partySize;
    m_dialogs.PartyEntry(this, m_party.tableCode, m_party.number, m_minutes);
    ui::Guarded(QStringLiteral("dining table"), [&] {
        // If the read fails or finds no row, the shown name and size stay as before.
        if (const std::optional<data::PartyRow> row = m_rules.PartyRow(m_party.number)) {
            m_party.customerName = row->customerName;
            m_party.partySize = row->partySize;
        }
    });
    // The dialog stays open, and the result is only reported once it closes.
    if (m_party.partySize != partySizeBefore)
        m_moveResult = TableActionResult::PartySizeChanged;
}

bool SeatedTableDialog::HasAttachedOrders() {
    int count = 0;
    ui::Guarded(QStringLiteral("dining table"),
                [&] { count = m_rules.CountAttachedOrders(m_party, m_orderNumber); });
    return count > 0;
}

void SeatedTableDialog::btnMovePartyClick() {
    // Cleared first, so that choosing Cancel leaves Nothing even after a table-information change
    // set PartySizeChanged.
    m_moveResult = TableActionResult::Nothing;
    const std::optional<data::PartyList> list = data::partyListOf(m_party.sourceList);
    // A party seated straight from the floor plan has no list to go back to.
    if (!list) {
        m_moveResult = TableActionResult::MoveParty;
        accept();
        return;
    }
    // The move dialog is captioned with the party's source list followed by " List".
    switch (m_dialogs.MovePartyDialog(this, m_party.sourceList + QStringLiteral(" List"))) {
    case MovePartyChoice::BackToList:
        // A party with attached orders cannot go back to a list, and the dialog stays open.
        if (HasAttachedOrders()) {
            Tell(kCannotMove);
            return;
        }
        // The result names the list to return to; the caller carries out the move.
        m_moveResult = *list == data::PartyList::WaitList ? TableActionResult::BackToWaitList
                                                          : TableActionResult::BackToReservations;
        accept();
        return;
    case MovePartyChoice::DifferentTable:
        m_moveResult = TableActionResult::MoveParty;
        accept();
        return;
    case MovePartyChoice::Cancel:
        return;
    }
}

void SeatedTableDialog::btnHoldsClick() {
    m_dialogs.HoldList(this, m_party.tableCode);
}

void SeatedTableDialog::btnCombineTablesClick() {
    // Combining only closes the dialog with its result; done() writes nothing for it.
    m_moveResult = TableActionResult::CombineTables;
    accept();
}

void SeatedTableDialog::btnDoneAllClick() {
    m_donePressed = true;
    accept();
}

void SeatedTableDialog::btnMakeAvailableClick() {
    bool group = false;
    // When the group check fails, nothing else happens and the dialog stays open.
    if (!ui::Guarded(QStringLiteral("dining table"),
                     [&] { group = m_rules.IsGroupWithSeatedTables(m_party.tableGroup); }))
        return;
    if (group)
        MakeGroupAvailable();
    else
        MakeSingleTableAvailable();
}

void SeatedTableDialog::MakeGroupAvailable() {
    bool openOrders = false;
    if (!ui::Guarded(QStringLiteral("dining table"),
                     [&] { openOrders = m_rules.HasOpenOrdersInGroup(m_party.tableGroup); }))
        return;
    if (openOrders) {
        Tell(kGroupHasOpenOrders);
        return;
    }
    // Yes frees every table of the group, and No frees only this one.
    const bool wholeGroup = Ask(kOtherTablesToo);
    tables::MadeAvailable made = tables::MadeAvailable::Yes;
    if (!ui::Guarded(QStringLiteral("dining table"), [&] {
            made = wholeGroup ? m_rules.MakeGroupAvailable(m_party) : m_rules.MakeTableAvailable(m_party);
        }))
        return;
    // Open orders found by the freeing itself are reported like those found beforehand, and the
    // dialog stays open.
    if (made == tables::MadeAvailable::OpenOrders) {
        Tell(kGroupHasOpenOrders);
        return;
    }
    // Whether the table was freed or the party was gone, the dialog closes. Only freeing the whole
    // group sets GroupAvailable, so freeing this table alone keeps the earlier result.
    if (made == tables::MadeAvailable::PartyGone)
        Tell(tables::PartyGoneMessage());
    else if (wholeGroup)
        m_moveResult = TableActionResult::GroupAvailable;
    accept();
}

void SeatedTableDialog::MakeSingleTableAvailable() {
    if (HasAttachedOrders()) {
        Tell(kTableHasOpenOrder);
        return;
    }
    if (!Ask(kMakeAvailable))
        return;
    tables::MadeAvailable made = tables::MadeAvailable::Yes;
    if (!ui::Guarded(QStringLiteral("dining table"), [&] { made = m_rules.MakeTableAvailable(m_party); }))
        return;
    if (made == tables::MadeAvailable::OpenOrders) {
        Tell(kTableHasOpenOrder);
        return;
    }
    // A freed table gives TableAvailable; a party already gone is reported, and the dialog closes
    // with the earlier result.
    if (made == tables::MadeAvailable::Yes)
        m_moveResult = TableActionResult::TableAvailable;
    else
        Tell(tables::PartyGoneMessage());
    accept();
}

// Runs on every close, whether accept or reject. Group fields are rewritten only when Done was not
// pressed, the result is MoveParty or TableAvailable, and the party belongs to a group.
void SeatedTableDialog::done(int result) {
    // Combining writes nothing yet: the party leads a group only once a table has joined it, so that a
    // combine refused or given up leaves its row as it was.
    if (!m_donePressed &&
        (m_moveResult == TableActionResult::MoveParty || m_moveResult == TableActionResult::TableAvailable) &&
        m_party.tableGroup != 0)
        ui::Guarded(QStringLiteral("dining table"), [&] { m_rules.UpdateTableGroupFields(m_party); });
    QDialog::done(result);
}

TableActionResult SeatedTableDialog::Execute(QWidget* owner, const tables::TableDialogContext& context,
                                             const SeatedTableDialogs& dialogs, const QString& tableCode,
                                             int itemNumber, int minutes, int& orderNumber) {
    std::optional<data::PartyRow> party;
    QDate businessDay;
    // Business day and party row are read together; a failed read returns Nothing without opening
    // the dialog.
    if (!ui::Guarded(QStringLiteral("dining table"), [&] {
            businessDay = tables::TableActionsBusinessDay(context.connection, context.clock);
            party = tables::TableActions(context.connection, context.clock, businessDay).PartyRow(itemNumber);
        }))
        return TableActionResult::Nothing;
    // A party missing, no longer seated, or seated at a table other than the one tapped opens
    // nothing.
    if (!party || party->status != data::status::kSeated || party->tableCode != tableCode)
        return TableActionResult::Nothing;
    SeatedTableDialog form(owner, context, dialogs, *party, minutes, businessDay);
    form.exec();
    // orderNumber is written whenever the dialog ran, whatever the result.
    orderNumber = form.OrderNumber();
    return form.MoveResult();
}
} // namespace floorplan
