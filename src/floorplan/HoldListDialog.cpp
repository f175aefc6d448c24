/*
 * Runs a modal dialog that lists one table's holds in a two-column grid, with Add, Remove and Done
 * on a bottom panel. Every change is written at once through m_rules. Each button handler ends in
 * RefreshHolds, which re-reads the holds and rebuilds the grid, so grid row i always shows
 * m_holds[i]. Remove relies on that match to turn the selected row into a hold number. Execute
 * builds the dialog on the stack and blocks in exec until Done or a close.
 */
#include "floorplan/HoldListDialog.h"

#include "core/Colors.h"
#include "services/LocaleFormats.h"
#include "ui/ActionGuard.h"
#include "ui/BigMessage.h"
#include "ui/ComponentStyles.h"
#include "ui/Fonts.h"
#include "ui/FrameInside.h"
#include "ui/Panel.h"
#include "ui/RoundedButton.h"
#include "ui/TitleInside.h"
#include "ui/TouchScrollBars.h"

#include <QHeaderView>
#include <QTableWidget>

namespace floorplan {
namespace {

constexpr int kTitle = 36; // the strip that shows the title
constexpr int kWidth = 567;
// The height comes to 423, which leaves the grid 423 - 36 - 70 = 317 pixels between the title
// strip and the bottom panel.
constexpr int kHeight = kTitle + 387;
constexpr int kBottomHeight = 70;
constexpr int kAlternateRowColor = 15921906;
constexpr int kTitleColor = 15658734;

} // namespace

HoldListDialog::HoldListDialog(QWidget* owner, const tables::TableDialogContext& context,
                               const QString& tableCode, HoldTimePicker holdTimeEntry)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_clock(context.clock),
      m_rules(context.connection, context.clock, context.userCode), m_diningTableCode(tableCode),
      m_holdTimeEntry(std::move(holdTimeEntry)) {
    setWindowTitle(QStringLiteral("Holds for Table: ") + tableCode);
    ui::SetTag(this, 1);
    setFixedSize(kWidth, kHeight);
    labTitle = ui::ShowTitleInside(this, kTitle);

    gridHoldList = new QTableWidget(0, 2, this);
    // The grid starts just under the title strip and ends where panelBottom begins.
    gridHoldList->setGeometry(0, kTitle, kWidth, kHeight - kTitle - kBottomHeight);
    gridHoldList->setHorizontalHeaderLabels({QStringLiteral("Hold Time"), QStringLiteral("Note")});
    gridHoldList->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridHoldList->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid is read-only; holds change only through Add and Remove.
    gridHoldList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridHoldList->setFocusPolicy(Qt::NoFocus);
    gridHoldList->setWordWrap(true);
    gridHoldList->setAlternatingRowColors(true);
    gridHoldList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui::UseTouchScrollBars(gridHoldList); // the note column stretches to the bar
    gridHoldList->verticalHeader()->hide();
    gridHoldList->verticalHeader()->setDefaultSectionSize(66); // three lines of the cell font
    // The note column takes whatever width is left after the fixed 170-pixel time column and the
    // touch scroll bar.
    gridHoldList->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    gridHoldList->setColumnWidth(0, 170);
    gridHoldList->setFont(ui::ArialFont(16, false));
    gridHoldList->horizontalHeader()->setFont(ui::ArialFont(16, true));
    gridHoldList->setStyleSheet(
        QStringLiteral("QTableWidget { alternate-background-color: %1; }"
                       "QHeaderView::section { background: %2; padding: 4px; }")
            .arg(core::toQColor(kAlternateRowColor).name(), core::toQColor(kTitleColor).name()));

    panelBottom = new ui::Panel(this);
    ui::SetTag(panelBottom, 1);
    panelBottom->setGeometry(0, kHeight - kBottomHeight, kWidth, kBottomHeight);
    btnAdd = new ui::RoundedButton(QStringLiteral("Add"), panelBottom);
    btnAdd->setGeometry(10, 9, 120, 52);
    btnRemove = new ui::RoundedButton(QStringLiteral("Remove"), panelBottom);
    btnRemove->setGeometry(140, 9, 120, 52);
    btnDone = new ui::RoundedButton(QStringLiteral("Done"), panelBottom);
    btnDone->setGeometry(kWidth - 130, 9, 120, 52);
    for (ui::RoundedButton* button : {btnAdd, btnRemove, btnDone})
        button->setFont(ui::ArialFont(19, true));
    connect(btnAdd, &QAbstractButton::clicked, this, &HoldListDialog::btnAddClick);
    connect(btnRemove, &QAbstractButton::clicked, this, &HoldListDialog::btnRemoveClick);
    // Done only closes the dialog, because every add and remove has already been written.
    connect(btnDone, &QAbstractButton::clicked, this, &QDialog::accept);

    ui::SetComponentStyles(this);
    ui::ShowFrameInside(this);
    // This runs last, since RefreshHolds enables or disables btnRemove and so needs it built.
    RefreshHolds();
}

void HoldListDialog::RefreshHolds() {
    try {
        // If the read throws, the error is shown and m_holds keeps its previous list (empty on the
        // first load), and the grid is rebuilt from that list.
        m_holds = m_rules.HoldsOf(m_diningTableCode);
    } catch (const std::exception& e) {
        ui::ShowActionError(QStringLiteral("table hold"), e);
    }
    // Setting the row count first lets each setItem fill an existing row; the grid owns the new
    // items.
    gridHoldList->setRowCount(int(m_holds.size()));
    for (int row = 0; row < int(m_holds.size()); ++row) {
        auto* time = new QTableWidgetItem(
            services::FormatDateTime(QStringLiteral("m/d/yy h:nn am/pm"), m_holds[row].startTime));
        time->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        gridHoldList->setItem(row, 0, time);
        gridHoldList->setItem(row, 1, new QTableWidgetItem(m_holds[row].note));
    }
    // Selecting the first row gives Remove a current row without a tap.
    if (!m_holds.empty())
        gridHoldList->selectRow(0);
    // With no holds, there is nothing to remove.
    btnRemove->setEnabled(!m_holds.empty());
}

void HoldListDialog::btnAddClick() {
    // The picker opens proposing the server's current time and an empty note, and fills both in
    // place.
    QDateTime startTime = m_clock.serverNow();
    QString note;
    // A cancelled picker writes nothing and skips the refresh.
    if (!m_holdTimeEntry(this, startTime, note))
        return;
    try {
        m_rules.AddHold(m_diningTableCode, startTime, note);
    } catch (const std::exception& e) {
        ui::ShowActionError(QStringLiteral("table hold"), e);
    }
    // The list is re-read even after a failed add, so the grid shows what the database holds.
    RefreshHolds();
}

void HoldListDialog::btnRemoveClick() {
    const int row = gridHoldList->currentRow();
    // This guards against no selection, and against a row that no longer matches m_holds.
    if (row < 0 || row >= int(m_holds.size()))
        return;
    // The hold's number is taken from m_holds, not from the grid's text, and is read before the
    // confirmation is shown.
    const int number = m_holds[row].number;
    if (!ui::BigMessageDlg(this, QStringLiteral("Are you sure you want to delete this hold?"),
                           ui::bmConfirmation))
        return;
    try {
        // A false result means no hold row with that number was deleted, so it is reported as
        // removed elsewhere before the refresh.
        if (!m_rules.RemoveHold(number))
            ui::BigMessageDlg(this, QStringLiteral("This hold has already been removed at another station."),
                              ui::bmInformation);
    } catch (const std::exception& e) {
        ui::ShowActionError(QStringLiteral("table hold"), e);
    }
    RefreshHolds();
}

void HoldListDialog::Execute(QWidget* owner, const tables::TableDialogContext& context,
                             const QString& tableCode, HoldTimePicker holdTimeEntry) {
    // The dialog lives on the stack, so it is destroyed when exec returns.
    HoldListDialog form(owner, context, tableCode, std::move(holdTimeEntry));
    form.exec();
}
} // namespace floorplan
