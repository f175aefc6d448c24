/*
 * Builds and runs the date-and-time picker dialog: a title strip, an optional top panel with the
 * old value, and a body holding labels, a month calendar, four tap lists and OK and Cancel.
 * SetDateTime fills every control from one date-time, and each list or calendar change rewrites
 * the time or date label from DateTime(). Execute opens the dialog modally and copies DateTime()
 * back only when the OK flag is set. Subclasses can add height to the body and change the label
 * patterns.
 */
#include "touch/DateTimeEntry.h"

#include "core/WallClock.h"
#include "services/DataModule.h"
#include "services/LocaleFormats.h"
#include "touch/TimeLists.h"
#include "ui/ComponentStyles.h"
#include "ui/Fonts.h"
#include "ui/FrameInside.h"
#include "ui/Panel.h"
#include "ui/RoundedButton.h"
#include "ui/TitleInside.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QListWidget>

namespace touch {
namespace {

constexpr int kWidth = 880;
constexpr int kTitle = 36; // the strip that shows the caption
constexpr int kTopHeight = 44;
// The three heights stack from top to bottom; with no extra height the dialog is 36 + 44 + 386 =
// 466 pixels tall.
constexpr int kBodyHeight = 386;
constexpr QSize kCell(56, 46);

QLabel* whiteLabel(const QString& text, QWidget* parent, const QRect& where, int pixelSize) {
    auto* label = new QLabel(text, parent);
    ui::SetTag(label, 3);
    label->setFont(ui::ArialFont(pixelSize, true));
    label->setGeometry(where);
    return label;
}

// A tap list laid out in columns of touch-sized cells.
QListWidget* tapList(const QStringList& items, int columns, QWidget* parent, QPoint topLeft,
                     QSize cell = kCell) {
    auto* list = new QListWidget(parent);
    list->addItems(items);
    list->setFlow(QListView::LeftToRight);
    list->setWrapping(true);
    list->setGridSize(cell);
    list->setUniformItemSizes(true);
    list->setFocusPolicy(Qt::NoFocus);
    list->setFont(ui::ArialFont(19, true));
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int i = 0; i < list->count(); ++i) {
        list->item(i)->setTextAlignment(Qt::AlignCenter);
        list->item(i)->setSizeHint(cell);
    }
    // Rows round up: the 12 hours in 3 columns give 4 rows, so that list is 3 * 56 + 4 = 172 wide
    // and 4 * 46 + 4 = 188 tall, ending at 268, above the AM/PM list at 282.
    const int rows = (int(items.size()) + columns - 1) / columns;
    list->setGeometry(QRect(topLeft, QSize(columns * cell.width() + 4, rows * cell.height() + 4)));
    return list;
}

// Both ends are included, so numbers(0, 50, 10) gives 0, 10, 20, 30, 40, 50; step must be positive
// for the loop to end.
QStringList numbers(int from, int to, int step) {
    QStringList items;
    for (int n = from; n <= to; n += step)
        items << QString::number(n);
    return items;
}

} // namespace

DateTimeEntry::DateTimeEntry(QWidget* owner) : DateTimeEntry(owner, 0) {}

DateTimeEntry::DateTimeEntry(QWidget* owner, int extraHeight)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(QStringLiteral("Change Date And Time"));
    ui::SetTag(this, 1);
    setFixedSize(kWidth, kTitle + kTopHeight + kBodyHeight + extraHeight);
    setFont(ui::ArialFont(19, true));
    labTitle = ui::ShowTitleInside(this, kTitle);

    panelTop = new ui::Panel(this);
    ui::SetTag(panelTop, 2);
    panelTop->setGeometry(0, kTitle, kWidth, kTopHeight);
    labOldDateTime = new QLabel(QStringLiteral("Old Date and Time:"), panelTop);
    labOldDateTime->setFont(ui::ArialFont(19, true));
    labOldDateTime->setGeometry(12, 0, kWidth - 24, kTopHeight);

    m_body = new QWidget(this);
    m_body->setGeometry(0, kTitle + kTopHeight, kWidth, kBodyHeight + extraHeight);

    whiteLabel(QStringLiteral("Date:"), m_body, QRect(12, 10, 64, 30), 19);
    labDate = whiteLabel(QString(), m_body, QRect(80, 10, 340, 30), 19);
    whiteLabel(QStringLiteral("Time:"), m_body, QRect(440, 10, 64, 30), 19);
    labTime = whiteLabel(QString(), m_body, QRect(508, 10, 180, 30), 19);
    whiteLabel(QStringLiteral("Select Date"), m_body, QRect(12, 50, 200, 26), 16);
    whiteLabel(QStringLiteral("Hour"), m_body, QRect(330, 50, 160, 26), 16);
    whiteLabel(QStringLiteral("Minutes"), m_body, QRect(516, 50, 200, 26), 16);

    MonthCalendar = new QCalendarWidget(m_body);
    MonthCalendar->setGeometry(12, 80, 306, 290);
    MonthCalendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    MonthCalendar->setFont(ui::ArialFont(16, true));
    MonthCalendar->setFocusPolicy(Qt::NoFocus);

    lbHour = tapList(numbers(1, 12, 1), 3, m_body, QPoint(330, 80));
    // The cells are half again as wide (84), so two columns span 172 pixels, the same as the hour
    // list above.
    lbAMPM = tapList({QStringLiteral("AM"), QStringLiteral("PM")}, 2, m_body, QPoint(330, 282),
                     QSize(kCell.width() * 3 / 2, kCell.height()));
    lbMinutes = tapList(numbers(0, 50, 10), 2, m_body, QPoint(516, 80));
    lbMinutes1 = tapList(numbers(0, 9, 1), 2, m_body, QPoint(640, 80));

    btnOK = new ui::RoundedButton(QStringLiteral("OK"), m_body);
    btnOK->setGeometry(768, 80, 100, 60);
    btnCancel = new ui::RoundedButton(QStringLiteral("Cancel"), m_body);
    btnCancel->setGeometry(768, 150, 100, 60);

    // Every list change rewrites the time label, including a change made by SetDateTime.
    for (QListWidget* list : {lbHour, lbMinutes, lbMinutes1, lbAMPM})
        connect(list, &QListWidget::currentRowChanged, this, &DateTimeEntry::ListClick);
    connect(MonthCalendar, &QCalendarWidget::selectionChanged, this, &DateTimeEntry::MonthCalendarChange);
    // Execute reads this flag rather than the exec() result; any other way of closing leaves it
    // false.
    connect(btnOK, &QAbstractButton::clicked, this, [this] {
        m_oKPressed = true;
        accept();
    });
    connect(btnCancel, &QAbstractButton::clicked, this, [this] {
        m_oKPressed = false;
        reject();
    });

    ui::SetComponentStyles(this);
    ui::ShowFrameInside(this);
}

QString DateTimeEntry::OldDateTimePattern() const {
    return QStringLiteral("ddddd h:nn am/pm   dddd");
}

QString DateTimeEntry::ChangedDatePattern() const {
    return QStringLiteral("ddddd dddd");
}

void DateTimeEntry::SetOldDateTimeVisible(bool visible) {
    panelTop->setVisible(visible);
    // The body keeps its own height, extra height included, and moves up under the title when the
    // panel hides: without extra height the dialog is then 36 + 386 = 422 tall.
    const int top = kTitle + (visible ? kTopHeight : 0);
    const int bodyHeight = m_body->height();
    m_body->move(0, top);
    setFixedSize(kWidth, top + bodyHeight);
}

void DateTimeEntry::SetDateTime(const QDateTime& dateTime) {
    labOldDateTime->setText(QStringLiteral("Old Date and Time: ") +
                            services::FormatDateTime(OldDateTimePattern(), dateTime));
    {
        // Blocked so that MonthCalendarChange does not write the changed-date pattern; labDate
        // gets its own pattern below.
        const QSignalBlocker blocker(MonthCalendar);
        MonthCalendar->setSelectedDate(dateTime.date());
    }
    MonthCalendar->setCurrentPage(dateTime.date().year(), dateTime.date().month());
    labDate->setText(services::FormatDateTime(QStringLiteral("dddd, ddddd"), dateTime));
    // Each list setting fires ListClick while the lists are only half set, so labTime is written
    // last, from the full date-time.
    const TimeLists lists = TimeListsOf(dateTime.time());
    lbHour->setCurrentRow(lists.hourIndex);
    lbAMPM->setCurrentRow(lists.pm ? 1 : 0);
    lbMinutes->setCurrentRow(lists.tensIndex);
    lbMinutes1->setCurrentRow(lists.unitsIndex);
    labTime->setText(services::FormatDateTime(QStringLiteral("h:nn am/pm"), dateTime));
}

QTime DateTimeEntry::ListedTime() const {
    // currentRow() is -1 when no row is chosen; such a list counts as its first row, and AM/PM
    // then counts as AM.
    return TimeOfLists({qMax(lbHour->currentRow(), 0), lbAMPM->currentRow() == 1,
                        qMax(lbMinutes->currentRow(), 0), qMax(lbMinutes1->currentRow(), 0)});
}

QDateTime DateTimeEntry::DateTime() const {
    return core::wallClock(MonthCalendar->selectedDate(), ListedTime());
}

void DateTimeEntry::ListClick() {
    labTime->setText(services::FormatDateTime(QStringLiteral("h:nn am/pm"), DateTime()));
}

void DateTimeEntry::MonthCalendarChange() {
    labDate->setText(services::FormatDateTime(ChangedDatePattern(), DateTime()));
}

QDateTime PickerStart(const QDateTime& dateTime, const core::ServerClock& clock) {
    // A null or otherwise invalid date-time is replaced by the clock's local present.
    return dateTime.isValid() ? dateTime : clock.localNow();
}

bool DateTimeEntry::Execute(QWidget* owner, core::ServerClock& clock, QDateTime& dateTime, bool hideOld) {
    // The dialog lives on the stack for this one modal run; dateTime is left unchanged unless OK
    // was pressed.
    DateTimeEntry form(owner);
    const QDateTime start = PickerStart(dateTime, clock);
    form.SetOldDateTimeVisible(!hideOld);
    form.SetDateTime(start);
    form.exec();
    if (!form.OKPressed())
        return false;
    dateTime = form.DateTime();
    return true;
}

bool DateTimeEntry::Execute(QWidget* owner, QDateTime& dateTime, bool hideOld) {
    // Uses the main data module's clock.
    return Execute(owner, services::DataModuleMain->Clock(), dateTime, hideOld);
}
} // namespace touch
