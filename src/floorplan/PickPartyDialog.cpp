/*
 * Shows a fixed-size dialog with two read-only grids, the waiting parties on the left and the
 * reservations to seat today on the right, and records which party the user taps so the caller can
 * seat it. The constructor builds both panels through headedPanel and pickGrid, reads both lists
 * and the colour options once, then fills the grids through ShowWaitList and ShowReservations.
 * Releases caught by an event filter on each grid's viewport, and clicks on each grid's header,
 * lead to the mouse-up handlers. These store the tapped row's list and number in m_picked and
 * accept, while Cancel clears the pick and rejects. Execute wraps construction and exec so that a
 * failed read is reported and yields no party.
 */
#include "floorplan/PickPartyDialog.h"

#include "core/Colors.h"
#include "data/ProgramOptions.h"
#include "floorplan/PartyColors.h"
#include "services/LocaleFormats.h"
#include "ui/ActionGuard.h"
#include "ui/ComponentStyles.h"
#include "ui/Fonts.h"
#include "ui/FrameInside.h"
#include "ui/Panel.h"
#include "ui/RoundedButton.h"
#include "ui/TitleInside.h"
#include "ui/TouchScrollBars.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <vector>

namespace floorplan {
namespace {

constexpr int kWidth = 710;
constexpr int kHeight = 441;
constexpr int kWaitPanelWidth = 307;
constexpr int kSeparator = 16;
constexpr int kHeaderHeight = 33;
constexpr int kBottomHeight = 70;
constexpr int kSilver = 0xC0C0C0;

// Builds a panel at the given place in the parent, with a caption strip kHeaderHeight pixels tall
// across its top; the caption label fills the strip and centres the title, and the grid is later
// placed beneath the strip.
ui::Panel* headedPanel(const QString& title, QWidget* parent, const QRect& where) {
    auto* panel = new ui::Panel(parent);
    ui::SetTag(panel, 99);
    panel->setGeometry(where);
    auto* header = new ui::Panel(panel);
    ui::SetTag(header, 1);
    header->setGeometry(0, 0, where.width(), kHeaderHeight);
    auto* caption = new QLabel(title, header);
    ui::SetTag(caption, 3);
    caption->setFont(ui::ArialFont(24, true));
    caption->setAlignment(Qt::AlignCenter);
    caption->setGeometry(header->rect());
    return panel;
}

// The last column takes what the others leave beside the scroll bar, which is always there, so that a longer
// list clips none of them.
QTableWidget* pickGrid(const QStringList& titles, const std::vector<int>& widths, QWidget* panel,
                       int rowHeight, int cellPixels) {
    // The grid starts with no rows; the Show methods set the row count once the lists are read. It
    // fills the panel below the caption strip.
    auto* grid = new QTableWidget(0, int(titles.size()), panel);
    grid->setGeometry(0, kHeaderHeight, panel->width(), panel->height() - kHeaderHeight);
    grid->setHorizontalHeaderLabels(titles);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setWordWrap(true);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ui::UseTouchScrollBars(grid);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    grid->horizontalHeader()->setFont(ui::ArialFont(16, true));
    grid->horizontalHeader()->setFixedHeight(52); // two title lines
    grid->horizontalHeader()->setSectionsClickable(true);
    grid->setFont(ui::ArialFont(cellPixels, false));
    grid->setStyleSheet(QStringLiteral("QHeaderView::section { background: #F0F0F0; }"));
    // Width left for the last column: the grid's width less both frame edges and the touch scroll
    // bar, less each fixed width. For the wait list, 307 wide with widths 110 and 95, that is 307
    // - 2 × frame - bar - 205.
    int rest = grid->width() - 2 * grid->frameWidth() - ui::kTouchScrollBarWidth;
    for (int column = 0; column < int(widths.size()); ++column) {
        grid->setColumnWidth(column, widths[column]);
        rest -= widths[column];
    }
    // widths holds one entry fewer than titles, so index widths.size() is the last column; with
    // three titles and two widths it is column 2.
    grid->setColumnWidth(int(widths.size()), rest);
    return grid;
}

// setStyleSheet replaces the whole sheet, so the header rule from pickGrid is repeated here, or
// the titles would lose their grey. Grid lines are silver when the list has rows and white when it
// is empty.
void setLines(QTableWidget* grid, bool hasRows) {
    grid->setStyleSheet(QStringLiteral("QTableWidget { gridline-color: %1; }"
                                       "QHeaderView::section { background: #F0F0F0; }")
                            .arg(core::toQColor(hasRows ? kSilver : core::kColorWhite).name()));
}

// Makes one read-only cell drawn in the given look: background, font colour, bold and italic come
// from look, and the pixel size and alignment from the caller.
QTableWidgetItem* cell(const QString& text, const ui::CellLook& look, int pixelSize,
                       Qt::Alignment alignment) {
    auto* item = new QTableWidgetItem(text);
    item->setBackground(core::toQColor(look.background));
    item->setForeground(core::toQColor(look.fontColor));
    item->setFont(ui::ArialFont(pixelSize, look.bold, look.italic));
    item->setTextAlignment(alignment);
    return item;
}

} // namespace

// Lays out both list panels side by side above a bottom strip, then reads the lists and options;
// an exception from any of those reads leaves the constructor, and Execute catches it.
PickPartyDialog::PickPartyDialog(QWidget* owner, const tables::TableDialogContext& context,
                                 const QString& tableCode)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_diningTableCode(tableCode) {
    setWindowTitle(QStringLiteral("Choose a Party to Seat"));
    ui::SetTag(this, 1);
    setFixedSize(kWidth, kHeight);
    // The lists take everything above the bottom strip: 441 - 70 = 371 pixels.
    const int listsHeight = kHeight - kBottomHeight;

    ui::Panel* panelWaitList =
        headedPanel(QStringLiteral("Wait List"), this, QRect(0, 0, kWaitPanelWidth, listsHeight));
    // The size column must hold "Partial".
    gridWaitList = pickGrid({QStringLiteral("Name"), QStringLiteral("Time"), QStringLiteral("#")}, {110, 95},
                            panelWaitList, 54, 13);

    // The reservations panel starts after the wait-list panel and a 16-pixel gap, at 307 + 16 =
    // 323, and so is 710 - 323 = 387 pixels wide.
    const int reservationsLeft = kWaitPanelWidth + kSeparator;
    ui::Panel* panelReservations =
        headedPanel(QStringLiteral("Reservations"), this,
                    QRect(reservationsLeft, 0, kWidth - reservationsLeft, listsHeight));
    // Taller rows and a larger cell font than the wait list; 116 and 176 fix the time and name
    // columns, and the party size column takes the rest.
    gridReservations =
        pickGrid({QStringLiteral("Time"), QStringLiteral("Name"), QStringLiteral("Party\nSize")}, {116, 176},
                 panelReservations, 40, 19);

    auto* panelBottom = new ui::Panel(this);
    ui::SetTag(panelBottom, 1);
    panelBottom->setGeometry(0, listsHeight, kWidth, kBottomHeight);
    labFooter = new QLabel(QStringLiteral("Only today's reservations will be listed above"), panelBottom);
    ui::SetTag(labFooter, 3);
    labFooter->setFont(ui::ArialFont(16, true));
    labFooter->setWordWrap(true);
    labFooter->setGeometry(12, 8, 420, 54);
    btnCancel = new ui::RoundedButton(QStringLiteral("Cancel"), panelBottom);
    btnCancel->setFont(ui::ArialFont(19, true));
    // Placed 132 from the right edge with a width of 120, which leaves a 12-pixel right margin to
    // match the footer's 12-pixel left margin.
    btnCancel->setGeometry(kWidth - 132, 9, 120, 52);
    // Cancel clears any pick first, so Picked() reports nothing after this reject.
    connect(btnCancel, &QAbstractButton::clicked, this, [this] {
        m_picked.reset();
        reject();
    });

    // Releases on the cell area reach eventFilter through these filters; the headers'
    // sectionClicked signals cover taps on the titles.
    for (QTableWidget* grid : {gridWaitList, gridReservations})
        grid->viewport()->installEventFilter(this);
    // A tap on a column title picks the grid's current row, which is the first row unless another
    // has been made current.
    connect(gridWaitList->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &PickPartyDialog::gridWaitListMouseUp);
    connect(gridReservations->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &PickPartyDialog::gridReservationsMouseUp);
    ui::SetComponentStyles(this);
    ui::AddTitleStrip(this);
    ui::ShowFrameInside(this);

    // All reads use the context's connection and server clock; reservations are limited to the
    // server's current date.
    db::Connection& connection = context.connection;
    m_waitList = data::WaitList(connection, context.clock).waitingParties();
    m_reservations = data::Reservations(connection).toSeat(context.clock.serverNow().date());
    // Overwrites the default 5 before ShowWaitList passes it to WaitListCellLook.
    m_waitWarningThreshold = data::options::waitWarningMinutes(connection);
    ShowWaitList();
    // The reservation colours take the options as they are stored: an unset one counts as 0 minutes.
    ShowReservations(context.clock.serverNow(),
                     data::options::getIntegerOr(connection, data::options::kReservationYellow, 0),
                     data::options::getIntegerOr(connection, data::options::kReservationRed, 0));
}

// Fills one row per waiting party, in the order the list was read. With row 0 current, a tap on a
// title picks the first party.
void PickPartyDialog::ShowWaitList() {
    gridWaitList->setRowCount(int(m_waitList.size()));
    if (!m_waitList.empty())
        gridWaitList->setCurrentCell(0, 0);
    setLines(gridWaitList, !m_waitList.empty());
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    for (int row = 0; row < int(m_waitList.size()); ++row) {
        const data::WaitingPartyRow& party = m_waitList[row];
        const bool current = row == 0; // a tap picks its row at once: only the first is ever highlighted
        // Each cell's look depends on its column, the party, whether it is the highlighted first
        // row, and the warning threshold.
        auto look = [&](data::WaitListColumn column) {
            return WaitListCellLook(column, party, current, m_waitWarningThreshold);
        };
        gridWaitList->setItem(row, data::wlcCustomerName,
                              cell(party.customerName, look(data::wlcCustomerName), 16, left));
        // The time cell has two lines; for example, 12 minutes waited and 20 estimated show
        // "Actual:  12" above "Estimated:  20".
        gridWaitList->setItem(row, data::wlcTimeWaiting,
                              cell(QStringLiteral("Actual:  %1\nEstimated:  %2")
                                       .arg(party.minutesWaiting)
                                       .arg(party.estimatedWaitTime),
                                   look(data::wlcTimeWaiting), 13, left));
        // The size shows alone, as in "4", or with the partial-party text on a second line beneath
        // it; the narrow column relies on that wrap.
        const QString size = party.partialParty.isEmpty()
                                 ? QString::number(party.partySize)
                                 : QString::number(party.partySize) + QLatin1Char('\n') + party.partialParty;
        gridWaitList->setItem(row, data::wlcPartySize,
                              cell(size, look(data::wlcPartySize), 16, Qt::AlignCenter));
    }
}

// Fills one row per reservation. All three cells of a row share one look, taken from the
// reservation against serverNow and the yellow and red minute thresholds.
void PickPartyDialog::ShowReservations(const QDateTime& serverNow, int yellowMinutes, int redMinutes) {
    gridReservations->setRowCount(int(m_reservations.size()));
    for (int row = 0; row < int(m_reservations.size()); ++row) {
        const data::ReservationToSeatRow& reservation = m_reservations[row];
        // A reservation for which ReservationRowLook gives no look is drawn with a
        // default-constructed CellLook.
        const ui::CellLook look =
            ReservationRowLook(reservation, serverNow, yellowMinutes, redMinutes).value_or(ui::CellLook{});
        const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
        gridReservations->setItem(
            row, 0,
            cell(services::FormatDateTime(QStringLiteral("h:nn am/pm"), reservation.startTime), look, 19,
                 left));
        gridReservations->setItem(row, 1, cell(reservation.customerName, look, 19, left));
        gridReservations->setItem(row, 2,
                                  cell(QString::number(reservation.partySize), look, 19, Qt::AlignCenter));
    }
    if (!m_reservations.empty())
        gridReservations->setCurrentCell(0, 0);
    setLines(gridReservations, !m_reservations.empty());
}

// Only button releases on the two viewports lead to a pick, and the filter does not consume the
// release itself; the event goes on to QDialog's own filter.
bool PickPartyDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == gridWaitList->viewport())
            gridWaitListMouseUp();
        else if (watched == gridReservations->viewport())
            gridReservationsMouseUp();
    }
    return QDialog::eventFilter(watched, event);
}

void PickPartyDialog::gridWaitListMouseUp() {
    // Takes whichever row is current when the release arrives; with no rows the row is -1, nothing
    // is picked and the dialog stays open.
    const int row = gridWaitList->currentRow();
    if (row < 0 || row >= int(m_waitList.size()))
        return;
    // Records the list and the party's number, and accept() then ends exec with the pick in place.
    m_picked = PickedParty{data::PartyList::WaitList, m_waitList[row].number};
    accept();
}

void PickPartyDialog::gridReservationsMouseUp() {
    const int row = gridReservations->currentRow();
    if (row < 0 || row >= int(m_reservations.size()))
        return;
    // Same as the wait list, but marks the pick as a reservation.
    m_picked = PickedParty{data::PartyList::Reservation, m_reservations[row].number};
    accept();
}

// Runs the dialog modally and returns its pick; Cancel, or closing without a tap, yields nothing.
std::optional<PickedParty> PickPartyDialog::Execute(QWidget* owner, const tables::TableDialogContext& context,
                                                    const QString& tableCode) {
    try {
        PickPartyDialog form(owner, context, tableCode);
        form.exec();
        return form.Picked();
    } catch (const std::exception& e) {
        ui::ShowActionError(QStringLiteral("party"), e);
        return std::nullopt;
    }
}
} // namespace floorplan
