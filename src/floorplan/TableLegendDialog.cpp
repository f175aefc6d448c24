/*
 * Builds the "Table Legend" dialog. The picture holds one real table control, set up as a seated
 * sample on a clock that never moves. Callout texts and leader lines are painted around the table,
 * and a key of the four status dot colours sits below it. The dialog places the picture and a
 * Close button that accepts it. Execute shows the dialog modally and returns once it is closed.
 */
#include "floorplan/TableLegendDialog.h"

#include "core/Colors.h"
#include "core/ServerClock.h"
#include "core/WallClock.h"
#include "floorplan/DiningTableControl.h"
#include "ui/ComponentStyles.h"
#include "ui/Fonts.h"
#include "ui/FrameInside.h"
#include "ui/RoundedButton.h"
#include "ui/TitleInside.h"

#include <QPainter>

namespace floorplan {
namespace {

constexpr int kStationColor = 0xF0C080; // a light blue station
// The sample table's place in the picture; every callout's target point is worked out from this
// rectangle.
const QRect kTableRect(180, 34, 130, 130);

// A callout: its text in a box and a line from the box's near edge to the point of the table it explains.
void callout(QPainter& painter, const QRect& box, const QString& text, QPoint target) {
    // The text is aligned toward the table. A box left of its target is right-aligned, and a box
    // right of it is left-aligned.
    painter.setPen(Qt::black);
    painter.drawText(box,
                     Qt::AlignVCenter | Qt::TextWordWrap |
                         (box.center().x() < target.x() ? Qt::AlignRight : Qt::AlignLeft),
                     text);
    // The line starts 4 pixels off the box edge that faces the table. For the box (8, 10, 160,
    // 30), its centre x is 88, which is left of the target near x 232, so the line starts at
    // right() + 4 = 167 + 4 = 171.
    const QPoint from(box.center().x() < target.x() ? box.right() + 4 : box.left() - 4, box.center().y());
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    painter.drawLine(from, target);
    painter.setBrush(QColor(0x80, 0x80, 0x80));
    // A small dot marks the exact point being explained. The grey brush is left set afterwards, so
    // later fills must set their own brush.
    painter.drawEllipse(target, 2, 2);
}

} // namespace

// The sample table's minutes are worked out against a clock that never moves.
class TableLegendPicture::FixedClock : public core::ServerClock {
public:
    QDateTime serverNow() override { return kNow; }
    QDateTime localNow() const override { return kNow; }
    inline static const QDateTime kNow = core::wallClock(QDate(2000, 1, 1), QTime(20, 0));
};

TableLegendPicture::TableLegendPicture(QWidget* parent)
    : QWidget(parent), m_clock(std::make_unique<FixedClock>()) {
    // The size fits inside the dialog's 508 by 366 with 9 pixels of margin at the left and right.
    setFixedSize(490, 290);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    // m_clock is constructed in the initializer list, so it already exists when the table is given
    // a reference to it here.
    m_table = new DiningTableControl(*m_clock, this);
    m_table->setGeometry(kTableRect);
    m_table->SetShapeType(dttSquare);
    m_table->SetFillColor(kStationColor);
    m_table->SetDiningTableCode(QStringLiteral("12"));
    m_table->SetServerName(QStringLiteral("Maria"));
    m_table->SetStatus(dtsSeated);
    // Seated a fixed 35 minutes before the clock's unchanging time, so the sample's minutes stay
    // the same every time the legend is shown.
    m_table->SetSeatedTime(FixedClock::kNow.addSecs(-35 * 60));
    m_table->SetCustomersSeated(4);
    m_table->SetSeatingCapacity(6);
    // Taps pass straight through, so the sample cannot be selected or clicked.
    m_table->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Defined here rather than in the header, because std::unique_ptr needs FixedClock to be a
// complete type where it is destroyed.
TableLegendPicture::~TableLegendPicture() = default;

void TableLegendPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(ui::ArialFont(13, true));
    const QRect t = kTableRect;
    const int midX = t.center().x();
    // Each target is an offset from the table's centre or edges. kTableRect has centre x (180 +
    // 309) / 2 = 244, so this points at x 232, near the code.
    callout(painter, QRect(8, 10, 160, 30), QStringLiteral("Table code"), QPoint(midX - 12, t.top() + 20));
    callout(painter, QRect(8, 48, 160, 56),
            QStringLiteral("Server's name; bold when serving a table in another server's station"),
            QPoint(midX - 22, t.center().y() + 2));
    callout(painter, QRect(8, 112, 160, 36), QStringLiteral("Minutes the party has been seated"),
            QPoint(midX - 22, t.center().y() + 14));
    callout(painter, QRect(8, 152, 160, 36), QStringLiteral("Party size / seating capacity"),
            QPoint(midX - 20, t.bottom() - 4));
    // The right-hand boxes start at x 322 and have centre x 401, which is past their targets, so
    // their text is left-aligned and their lines start at 318.
    callout(painter, QRect(322, 96, 160, 56),
            QStringLiteral("The fill colour shows the table's server station"),
            QPoint(t.right() - 10, t.center().y() + 20));
    callout(painter, QRect(322, 20, 160, 36), QStringLiteral("Status of the table"),
            QPoint(t.right() - 10, t.top() + 10));

    // The key of the status dot.
    struct Key {
        DiningTableStatus status;
        const char* text;
    };
    const Key keys[] = {{dtsSeated, "Customer seated"},
                        {dtsClosed, "Table closed"},
                        {dtsOpen, "Table available"},
                        {dtsHold, "Table being held"}};
    painter.setPen(Qt::black);
    painter.drawText(QRect(8, 200, 474, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Status:"));
    for (int i = 0; i < 4; ++i) {
        // The four keys form a two-by-two grid, with the column from i % 2 and the row from i / 2.
        // For example, i = 3 sits at (256, 260).
        const QPoint at(16 + (i % 2) * 240, 232 + (i / 2) * 28);
        painter.setPen(Qt::black);
        painter.setBrush(core::toQColor(DiningTableStatusColor(keys[i].status)));
        painter.drawEllipse(QRect(at, QSize(16, 16)));
        // The text box starts 4 pixels above the 16-pixel dot and is 24 pixels tall, so both share
        // the same vertical centre. For a dot at y 232, both centres are at 240.
        painter.drawText(QRect(at.x() + 24, at.y() - 4, 200, 24), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromLatin1(keys[i].text));
    }
}

TableLegendDialog::TableLegendDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(QStringLiteral("Table Legend"));
    ui::SetTag(this, 1);
    setFixedSize(508, 366);
    // Placed at (9, 9), the 490 by 290 picture ends at y 299, above the Close button.
    imgLegend = new TableLegendPicture(this);
    imgLegend->move(9, 9);
    btnClose = new ui::RoundedButton(QStringLiteral("Close"), this);
    btnClose->setFont(ui::ArialFont(19, true));
    // Right-aligned 9 pixels and bottom-aligned 8 pixels inside the fixed 508 by 366 dialog, which
    // puts the button at (379, 306).
    btnClose->setGeometry(508 - 9 - 120, 366 - 8 - 52, 120, 52);
    connect(btnClose, &QAbstractButton::clicked, this, &QDialog::accept);
    ui::SetComponentStyles(this);
    ui::AddTitleStrip(this);
    ui::ShowFrameInside(this);
}

void TableLegendDialog::Execute(QWidget* owner) {
    // A stack-allocated dialog: exec blocks until Close accepts it, then the dialog is destroyed
    // on return.
    TableLegendDialog form(owner);
    form.exec();
}

} // namespace floorplan
