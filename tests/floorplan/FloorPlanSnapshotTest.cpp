/*
 * Builds a dark 900 by 560 widget page that holds floor plan tables, shapes and labels in every
 * table shape and status, renders it to an image and saves it as a PNG for checking by eye. Page
 * creates each control as a child of its widget, so the widget owns and deletes them all. Tables
 * and the seated helper share the clock that the page keeps, so minutes seated are measured
 * against it. The test passes once the grab and the save succeed, and no pixels are compared.
 */
#include "floorplan/DiningLabelControl.h"
#include "floorplan/DiningShapeControl.h"
#include "floorplan/DiningTableControl.h"
#include "support/FakeClock.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

using namespace floorplan;

namespace {

// "#RRGGBB" as the database stores it, $00BBGGRR.
int stored(const char* hex) {
    // hex + 1 skips the '#'. toUInt returns 0 when the rest isn't hexadecimal, so a malformed
    // string gives black.
    const uint rgb = QByteArray(hex + 1).toUInt(nullptr, 16);
    // Red and blue swap places and green stays put: "#F4A259" reads as 0xF4A259 and is stored as
    // 0x59A2F4.
    return int(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
}

// A server station as the tables draw it: the fill colour in stored byte order, and the server's
// name.
struct Station {
    int color;
    const char* server;
};
const Station kMarc{stored("#F4A259"), "Marc"};
const Station kSofia{stored("#4D9DE0"), "Sofia"};
const Station kLiam{stored("#8E7DBE"), "Liam"};
const Station kAva{stored("#3BB4A1"), "Ava"};
const Station kLeo{stored("#6D2E46"), "Leo"};

// Owns the page widget that every control is parented to. The clock is held by reference, so it
// must outlive the page.
class Page {
public:
    explicit Page(core::ServerClock& clock) : m_clock(clock) {
        m_page.resize(900, 560);
        QPalette p = m_page.palette();
        p.setColor(QPalette::Window, QColor(0x36, 0x36, 0x36));
        m_page.setPalette(p);
        // Without auto-fill, the grabbed image would not get the dark Window colour behind the
        // controls.
        m_page.setAutoFillBackground(true);
    }

    DiningTableControl* table(DiningTableShape shape, QRect bounds, const QString& code, int seats,
                              const Station& station, DiningTableStatus status) {
        // Parented to m_page, so the raw pointer needs no delete and stays valid for the rest of
        // the test.
        auto* t = new DiningTableControl(m_clock, &m_page);
        t->SetShapeType(shape);
        t->SetDiningTableCode(code);
        t->SetSeatingCapacity(seats);
        t->setGeometry(bounds);
        t->SetFillColor(station.color);
        t->SetServerName(QString::fromLatin1(station.server));
        t->SetStatus(status);
        // A null seated time marks a table that has no party; seated() then overwrites it.
        t->SetSeatedTime(QDateTime());
        return t;
    }

    DiningTableControl* seated(DiningTableShape shape, QRect bounds, const QString& code, int seats,
                               const Station& station, int minutesAgo, int party) {
        DiningTableControl* t = table(shape, bounds, code, seats, station, dtsSeated);
        // Minutes become negative seconds, so 25 minutes puts the seated time 1500 seconds before
        // the clock's now.
        t->SetSeatedTime(m_clock.localNow().addSecs(-60 * minutesAgo));
        t->SetCustomersSeated(party);
        return t;
    }

    void shape(DiningShapeType type, QRect bounds, int fill, int line, int lineWidth) {
        auto* s = new DiningShapeControl(&m_page);
        s->SetShapeType(type);
        s->SetFillColor(fill);
        s->SetLineColor(line);
        s->SetLineWidth(lineWidth);
        s->setGeometry(bounds);
    }

    void label(const QString& text, QRect bounds, int fontColor, int points, QFont::Weight weight,
               bool italic = false) {
        auto* l = new DiningLabelControl(&m_page);
        l->SetFontColor(fontColor);
        // Transparent so that the decoration under a label, such as the fountain ellipse, shows
        // through around the text.
        l->SetTransparent(true);
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(points);
        font.setWeight(weight);
        font.setItalic(italic);
        l->setFont(font);
        l->setText(text);
        l->setGeometry(bounds);
        l->setWordWrap(true);
    }

    // Renders the page together with all of its child controls into one image.
    QImage grab() { return m_page.grab().toImage(); }

private:
    core::ServerClock& m_clock;
    QWidget m_page;
};

} // namespace

// A room page with every shape and state of table, decorations and labels, for review by eye.
TEST(FloorPlanSnapshot, RoomPage) {
    // Declared before page, so it is destroyed after the page and its tables, which hold a
    // reference to it.
    testsupport::FakeClock clock;
    Page page(clock);
    const int wall = stored("#7A7167");

    // Decorations first, so that the tables lie above them.
    page.shape(stHLine, {0, 0, 900, 8}, 0xFFFFFF, wall, 4);
    page.shape(stVLine, {700, 8, 8, 300}, 0xFFFFFF, wall, 3);
    page.shape(stHorizontalLine1, {708, 308, 192, 60}, 0xFFFFFF, wall, 4);
    page.shape(stRectangle, {730, 30, 150, 110}, stored("#D9D4CC"), wall, 2);
    page.shape(stRectangle, {730, 420, 150, 50}, stored("#A47551"), stored("#5C3A21"), 1);
    page.shape(stEllipse, {300, 480, 170, 60}, stored("#F2A7B8"), stored("#6A994E"), 2);
    page.shape(stCircle, {660, 500, 36, 36}, stored("#5E8C31"), stored("#3F5F20"), 1);
    page.shape(stCircle, {850, 160, 36, 36}, stored("#5E8C31"), stored("#3F5F20"), 1);
    page.shape(stSquare, {760, 200, 60, 40}, stored("#BDB5AA"), wall, 1);
    page.shape(stHorizontalLine2, {500, 470, 120, 80}, 0xFFFFFF, stored("#B8A98F"), 6);
    // A zero line width draws this rectangle without an outline.
    page.shape(stRectangle, {20, 520, 150, 10}, stored("#A47551"), stored("#5C3A21"), 0);

    page.label(QStringLiteral("Kitchen"), {770, 70, 100, 30}, stored("#4A4036"), 14, QFont::Bold);
    page.label(QStringLiteral("Host Stand"), {745, 435, 120, 24}, stored("#FFFFFF"), 10, QFont::Bold);
    page.label(QStringLiteral("Entrance"), {20, 535, 150, 24}, stored("#FFFFFF"), 11, QFont::Bold);
    page.label(QStringLiteral("Fountain"), {350, 500, 100, 22}, stored("#6A2040"), 10, QFont::Normal, true);

    // One of each state in each shape.
    page.table(dttSquare, {30, 30, 80, 80}, QStringLiteral("1"), 4, kMarc, dtsClosed);
    page.table(dttSquare, {140, 30, 80, 80}, QStringLiteral("2"), 4, kMarc, dtsOpen);
    page.seated(dttSquare, {250, 30, 80, 80}, QStringLiteral("3"), 4, kMarc, 25, 3);
    page.table(dttSquare, {360, 30, 80, 80}, QStringLiteral("4"), 2, kMarc, dtsHold);
    page.seated(dttSquare, {470, 50, 40, 40}, QStringLiteral("5"), 2, kMarc, 5, 2);
    page.table(dttSquare, {540, 30, 60, 100}, QStringLiteral("6"), 4, kAva, dtsOpen);

    page.table(dttCircle, {30, 150, 90, 90}, QStringLiteral("7"), 4, kSofia, dtsClosed);
    page.table(dttCircle, {140, 150, 90, 90}, QStringLiteral("8"), 4, kSofia, dtsOpen);
    page.seated(dttCircle, {250, 150, 90, 90}, QStringLiteral("9"), 4, kSofia, 48, 4);
    page.table(dttCircle, {360, 150, 90, 90}, QStringLiteral("10"), 4, kSofia, dtsHold);
    page.seated(dttCircle, {470, 170, 50, 50}, QStringLiteral("11"), 2, kSofia, 12, 1);
    page.table(dttCircle, {540, 150, 120, 90}, QStringLiteral("12"), 6, kLeo, dtsOpen);

    // A party served from outside its station (bold server), a blinking table and a selected one.
    DiningTableControl* outside =
        page.seated(dttRectangle, {30, 270, 130, 80}, QStringLiteral("13"), 6, kLiam, 67, 5);
    outside->SetServerName(QStringLiteral("Marcus"));
    outside->SetOutsideStation(true);
    DiningTableControl* blinking =
        page.table(dttRectangle, {190, 270, 130, 80}, QStringLiteral("14"), 6, kLiam, dtsOpen);
    // The blink is drawn as a wide outline in a fixed line colour, so the still image shows it
    // without a timer.
    blinking->SetLineWidth(4);
    blinking->SetLineColor(0x0066FF);
    DiningTableControl* selected =
        page.seated(dttRectangle, {350, 270, 80, 120}, QStringLiteral("15"), 6, kLiam, 3, 6);
    selected->SetSelected(true);
    page.table(dttRectangle, {460, 290, 100, 40}, QStringLiteral("16"), 4, kLiam, dtsClosed);
    // A table whose station was removed: white, no server.
    page.table(dttRectangle, {590, 270, 90, 80}, QStringLiteral("17"), 4, {0xFFFFFF, ""}, dtsOpen);

    page.seated(dttEllipse, {30, 390, 200, 100}, QStringLiteral("20"), 10, kAva, 94, 9);
    page.table(dttEllipse, {250, 400, 100, 50}, QStringLiteral("21"), 4, kAva, dtsHold);
    DiningTableControl* noOutline =
        page.table(dttEllipse, {480, 380, 170, 80}, QStringLiteral("22"), 8, kLeo, dtsOpen);
    noOutline->SetLineWidth(0);

    const QImage image = page.grab();
    ASSERT_FALSE(image.isNull());
    // mkpath also returns true when the directory already exists. The file name below is joined to
    // OVT_SNAPSHOT_DIR by literal concatenation, so the macro must expand to a string literal.
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(OVT_SNAPSHOT_DIR)));
    EXPECT_TRUE(image.save(QStringLiteral(OVT_SNAPSHOT_DIR "/floorplan-controls.png")));
}
