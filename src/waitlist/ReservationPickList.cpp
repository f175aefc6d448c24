/*
 * Offers reservations to pick from in a yellow popup: a two-column table of names and party sizes
 * built from the rows it keeps, and a Cancel button. A press anywhere on the table's viewport,
 * caught by eventFilter, picks a row and accepts at once, storing that row's number in FRecordNo;
 * Cancel sets it to 0 and rejects. Execute places the popup, runs it modally and returns that
 * number.
 */
#include "waitlist/ReservationPickList.h"

#include "ui/ComponentStyles.h"
#include "ui/Fonts.h"
#include "ui/Panel.h"
#include "ui/RoundedButton.h"
#include "ui/TouchScrollBars.h"

#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QTableWidget>

namespace waitlist {

ReservationPickList::ReservationPickList(QWidget* owner, std::vector<data::PickListRow> rows)
    : YellowPopup(owner, QSize(325, 326)), FRows(std::move(rows)) {
    ui::Panel* panel = PopupPanel();
    auto* labChoose = new QLabel(QStringLiteral("Choose the Reservation:"), panel);
    ui::SetTag(labChoose, 3);
    labChoose->setFont(ui::ArialFont(21, true));
    labChoose->setGeometry(8, 4, 297, 28);

    gridReservations = new QTableWidget(static_cast<int>(FRows.size()), 2, panel);
    gridReservations->setGeometry(8, 34, 297, 207);
    gridReservations->setFont(ui::ArialFont(27, true));
    gridReservations->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Party\nSize")});
    gridReservations->horizontalHeader()->setFont(ui::ArialFont(19, true));
    gridReservations->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: #E3E3DF; }"));
    // The name takes what the size leaves beside the scroll bar.
    gridReservations->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui::UseTouchScrollBars(gridReservations);
    gridReservations->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    gridReservations->horizontalHeader()->resizeSection(1, 64);
    gridReservations->verticalHeader()->hide();
    // Rows are a quarter taller than a line of the 27-pixel bold Arial, so the large text has
    // room.
    gridReservations->verticalHeader()->setDefaultSectionSize(QFontMetrics(ui::ArialFont(27, true)).height() *
                                                              5 / 4);
    gridReservations->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridReservations->setSelectionMode(QAbstractItemView::SingleSelection);
    gridReservations->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridReservations->setFocusPolicy(Qt::NoFocus);
    // Row r of the table is FRows[r]. eventFilter relies on this to turn a row index into a
    // reservation number, so the table must not be sorted or reordered.
    for (int r = 0; r < static_cast<int>(FRows.size()); ++r) {
        gridReservations->setItem(r, 0, new QTableWidgetItem(FRows[r].customerName));
        auto* size = new QTableWidgetItem(QString::number(FRows[r].partySize));
        size->setTextAlignment(Qt::AlignCenter);
        gridReservations->setItem(r, 1, size);
    }
    // The filter sits on the viewport, which is where the table's mouse presses arrive.
    gridReservations->viewport()->installEventFilter(this);

    btnDone = new ui::RoundedButton(QStringLiteral("Cancel"), panel);
    btnDone->setGeometry(88, 252, 137, 52);
    connect(btnDone, &QAbstractButton::clicked, this, [this] {
        FRecordNo = 0;
        reject();
    });
    ui::SetComponentStyles(this);
}

bool ReservationPickList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == gridReservations->viewport() && event->type() == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        // A press below the last row falls back to the current row, or to the first row when none
        // is current. With two rows, a tap in the empty space under them picks the current row if
        // there is one, else row 0. With no rows nothing is picked and the popup stays open.
        int row = gridReservations->rowAt(at.y());
        if (row < 0)
            row = gridReservations->currentRow();
        if (row < 0 && !FRows.empty())
            row = 0;
        if (row >= 0) {
            FRecordNo = FRows[row].number;
            accept();
        }
        // The press is always swallowed, so the table never changes its selection itself.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

int ReservationPickList::Execute(QWidget* owner, const std::vector<data::PickListRow>& rows, int X, int Y) {
    ReservationPickList list(owner, rows);
    list.move(X, Y);
    list.exec();
    return list.RecordNo();
}
} // namespace waitlist
