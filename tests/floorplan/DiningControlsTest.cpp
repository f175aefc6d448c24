/*
 * Exercises the three floor-plan widgets through their setters, signals and painted pixels. Tables
 * read time from a testsupport::FakeClock passed to their constructor, so minutes seated change
 * only when the test moves that clock and asks the table to update. Painting is checked by
 * grabbing a control laid on a magenta page with onBackdrop, and repainting is counted through the
 * CountingTable subclass. As the floor plan does, a table's shape is set before its bounds,
 * because the shape decides the smallest size the bounds may take.
 */
#include "floorplan/DiningLabelControl.h"
#include "floorplan/DiningShapeControl.h"
#include "floorplan/DiningTableControl.h"
#include "support/FakeClock.h"

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace floorplan;

namespace {

// Every time lies on one fixed day, so the minute differences in these tests never cross midnight.
QDateTime at(int h, int m, int s = 0) {
    return core::wallClock(QDate(2026, 12, 12), QTime(h, m, s));
}

// Controls drawn on a magenta page, so that what they leave unpainted shows.
const QColor kBackdrop(255, 0, 255);

// The page is 20 pixels larger and the control sits at (10, 10), so any part the control leaves
// unpainted shows magenta. Grabbing only the control's geometry makes image coordinates the
// control's own. Unparenting before return matters: the page is a local, and its destructor would
// otherwise delete a control the caller still owns.
QImage onBackdrop(QWidget& control, QSize size) {
    QWidget page;
    QPalette p = page.palette();
    p.setColor(QPalette::Window, kBackdrop);
    page.setPalette(p);
    page.setAutoFillBackground(true);
    page.resize(size + QSize(20, 20));
    control.setParent(&page);
    control.setGeometry(QRect(QPoint(10, 10), size));
    const QImage image = page.grab(control.geometry()).toImage();
    control.setParent(nullptr);
    return image;
}

// Text is anti-aliased, so near-white pixels are counted rather than only pure white.
bool isLight(const QColor& c) {
    return c.red() > 200 && c.green() > 200 && c.blue() > 200;
}

// Counts paint events so a test can tell whether a setter scheduled a repaint, once pending events
// are processed.
class CountingTable : public DiningTableControl {
public:
    using DiningTableControl::DiningTableControl;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        DiningTableControl::paintEvent(event);
    }
};

} // namespace

// Later tests depend on these defaults: RepaintsOnlyOnAChange assigns the same values and expects
// no repaint.
TEST(DiningTableControl, NewTableIsASeatedCreamCircleOfServer) {
    testsupport::FakeClock clock;
    DiningTableControl table(clock);
    EXPECT_EQ(table.ShapeType(), dttCircle);
    EXPECT_EQ(table.Status(), dtsSeated);
    EXPECT_EQ(table.FillColor(), 0xF0FBFF);
    EXPECT_EQ(table.LineWidth(), 1);
    EXPECT_EQ(table.LineColor(), 0);
    EXPECT_EQ(table.ServerName(), QStringLiteral("Server"));
    EXPECT_EQ(table.SeatedMinutes(), 0);
    EXPECT_EQ(table.focusPolicy(), Qt::NoFocus);
}

TEST(DiningTableControl, ShapeDecidesTheSmallestSize) {
    struct Case {
        DiningTableShape shape;
        QSize given;
        QSize result;
    };
    // Square and rectangle stop at 30 per side, circle and ellipse at 40; a square is not forced
    // square, so 50x10 becomes 50x30.
    const Case cases[] = {
        {dttRectangle, {20, 50}, {30, 50}}, {dttSquare, {50, 10}, {50, 30}},  {dttSquare, {30, 30}, {30, 30}},
        {dttCircle, {35, 35}, {40, 40}},    {dttEllipse, {80, 39}, {80, 40}},
    };
    testsupport::FakeClock clock;
    for (const Case& c : cases) {
        DiningTableControl table(clock);
        // As the floor plan does it: the shape first, then the bounds.
        table.SetShapeType(c.shape);
        table.setGeometry(10, 10, c.given.width(), c.given.height());
        EXPECT_EQ(table.size(), c.result) << "shape " << c.shape;
    }
}

TEST(DiningTableControl, MinutesSeatedFollowTheLocalClockWhenUpdated) {
    testsupport::FakeClock clock(at(19, 30, 59));
    // Local 19:30:59 less 19:00 gives 30: the 59 seconds are dropped and the server's 23:00 is
    // ignored.
    clock.setServer(at(23, 0)); // the server's reading must not count
    DiningTableControl table(clock);

    table.SetSeatedTime(at(19, 0));
    EXPECT_EQ(table.SeatedMinutes(), 30);

    // The local clock moves to 19:45:10, but the count stays 30 until UpdateSeatedTime reads the
    // clock again.
    clock.setLocal(at(19, 45, 10));
    EXPECT_EQ(table.SeatedMinutes(), 30) << "no timer of its own";
    table.UpdateSeatedTime();
    EXPECT_EQ(table.SeatedMinutes(), 45);

    // A seated time a little ahead of this machine's clock still counts whole minutes apart.
    table.SetSeatedTime(at(19, 47, 30));
    // Seated at 19:47:30 against a local 19:45:10 is 2 minutes 20 seconds ahead, counted as 2
    // rather than a negative value.
    EXPECT_EQ(table.SeatedMinutes(), 2);

    // An invalid time counts as no minutes.
    table.SetSeatedTime(QDateTime());
    EXPECT_EQ(table.SeatedMinutes(), 0);
}

TEST(DiningTableControl, SelectionColoursTheOutline) {
    testsupport::FakeClock clock;
    DiningTableControl table(clock);
    table.SetSelected(true);
    EXPECT_EQ(table.LineColor(), 0xFF0000);
    table.SetSelected(false);
    EXPECT_EQ(table.LineColor(), 0x000000);
}

// A setter repaints only when the value changes (the blink sets the outline every 50 ms, a refresh sets every
// table's state each minute); the minutes seated repaint when they change.
TEST(DiningTableControl, RepaintsOnlyOnAChange) {
    testsupport::FakeClock clock;
    QWidget page;
    page.resize(200, 200);
    auto* table = new CountingTable(clock, &page);
    table->setGeometry(10, 10, 90, 90);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    // Flushes the paints from first showing, so the first step starts from a settled count.
    QApplication::processEvents();

    struct Step {
        const char* what;
        std::function<void()> assign;
        bool repaints;
    };
    // The steps run in order and each starts from the state the one before left; a new customer
    // name is not expected to repaint.
    const Step steps[] = {
        {"same line colour", [&] { table->SetLineColor(0); }, false},
        {"same line width", [&] { table->SetLineWidth(1); }, false},
        {"same fill", [&] { table->SetFillColor(0xF0FBFF); }, false},
        {"same shape", [&] { table->SetShapeType(dttCircle); }, false},
        {"same status", [&] { table->SetStatus(dtsSeated); }, false},
        {"same server", [&] { table->SetServerName(QStringLiteral("Server")); }, false},
        {"same party size", [&] { table->SetCustomersSeated(0); }, false},
        {"no seated time", [&] { table->SetSeatedTime(QDateTime()); }, false},
        {"customer name", [&] { table->SetCustomerName(QStringLiteral("Ames")); }, false},
        {"new line colour", [&] { table->SetLineColor(0x00FFFF); }, true},
        {"new line width", [&] { table->SetLineWidth(4); }, true},
        {"new status", [&] { table->SetStatus(dtsOpen); }, true},
        {"new server", [&] { table->SetServerName(QStringLiteral("Ann")); }, true},
        {"new party size", [&] { table->SetCustomersSeated(4); }, true},
        {"seated a minute ago", [&] { table->SetSeatedTime(clock.localNow().addSecs(-60)); }, true},
        {"within the same minute", [&] { table->UpdateSeatedTime(); }, false},
        {"a minute later",
         [&] {
             // Seated a minute ago plus 60 seconds makes 2 minutes, a change, so this update
             // repaints.
             clock.advanceSecs(60);
             table->UpdateSeatedTime();
         },
         true},
    };
    for (const Step& s : steps) {
        const int before = table->paints;
        s.assign();
        QApplication::processEvents();
        EXPECT_EQ(table->paints > before, s.repaints) << s.what;
    }
}

TEST(DiningTableControl, ATapInsideReportsTheTable) {
    testsupport::FakeClock clock;
    QWidget page;
    page.resize(200, 200);
    auto* table = new DiningTableControl(clock, &page);
    table->setGeometry(20, 20, 80, 80);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QSignalSpy spy(table, &DiningTableControl::clicked);

    // (40, 40) lies inside the 80x80 table, so press and release both land on it.
    QTest::mouseClick(table, Qt::LeftButton, {}, QPoint(40, 40));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<DiningTableControl*>(), table);

    // Pressed on the table but let go beside it: no tap.
    QTest::mousePress(table, Qt::LeftButton, {}, QPoint(40, 40));
    // x 120 is past the table's width of 80, so the release falls outside it.
    QTest::mouseRelease(table, Qt::LeftButton, {}, QPoint(120, 40));
    EXPECT_EQ(spy.count(), 1);
    // With NoFocus a tap leaves no widget holding focus.
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}

TEST(DiningTableControl, PaintsFillDotAndTextInTheirColours) {
    testsupport::FakeClock clock;
    DiningTableControl table(clock);
    table.SetShapeType(dttSquare);
    table.SetFillColor(0x4A4036); // dark: white text
    table.SetStatus(dtsSeated);
    table.SetDiningTableCode(QStringLiteral("WWWW"));
    const QImage image = onBackdrop(table, {80, 80});

    // Stored colours keep red in the low byte, so 0x4A4036 paints as red 0x36, green 0x40, blue
    // 0x4A.
    EXPECT_EQ(image.pixelColor(40, 70), QColor(0x36, 0x40, 0x4A)) << "fill";
    // The status dot sits in the top-right corner: red while seated, yellow on hold.
    EXPECT_EQ(image.pixelColor(70, 10), QColor(255, 0, 0)) << "seated dot";
    // With a one-pixel line the paint rectangle is (0, 0, 80, 80), so the outline falls on column
    // 0.
    EXPECT_EQ(image.pixelColor(0, 40), QColor(0, 0, 0)) << "outline";
    int lightPixels = 0;
    // Scans the top band where the code is drawn; wide letters leave more than 20 light pixels.
    for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 60; ++x)
            lightPixels += isLight(image.pixelColor(x, y)) ? 1 : 0;
    EXPECT_GT(lightPixels, 20) << "the code in white";
    table.SetStatus(dtsHold);
    EXPECT_EQ(onBackdrop(table, {80, 80}).pixelColor(70, 10), QColor(255, 255, 0)) << "held dot";

    table.SetShapeType(dttCircle);
    table.SetStatus(dtsHold);
    const QImage round = onBackdrop(table, {80, 80});
    // A circle's paint region excludes the corners, so the magenta page shows through at (1, 1).
    EXPECT_EQ(round.pixelColor(1, 1), kBackdrop) << "a round table leaves its corners to the page";
}

TEST(DiningShapeControl, DrawsOnlyItsShapeAndTakesNoTaps) {
    DiningShapeControl shape;
    EXPECT_EQ(shape.ShapeType(), stRectangle);
    EXPECT_EQ(shape.FillColor(), 0xFFFFFF);
    EXPECT_EQ(shape.focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(shape.testAttribute(Qt::WA_TransparentForMouseEvents));

    shape.SetShapeType(stHLine);
    shape.SetLineColor(0x0000FF);
    const QImage line = onBackdrop(shape, {200, 10});
    // A 200x10 line with width 1 runs along y 5, so only row 5 is painted and the rows beside it
    // stay magenta.
    EXPECT_EQ(line.pixelColor(100, 5), QColor(255, 0, 0));
    EXPECT_EQ(line.pixelColor(100, 4), kBackdrop);
    EXPECT_EQ(line.pixelColor(100, 6), kBackdrop);

    shape.SetShapeType(stSquare);
    shape.SetFillColor(0x00FF00);
    const QImage square = onBackdrop(shape, {100, 60});
    EXPECT_EQ(square.pixelColor(50, 30), QColor(0, 255, 0));
    // The 100x60 control holds the square (20, 0, 80, 60), so its outline falls on columns 20 and
    // 79 and columns 19 and 80 are outside.
    EXPECT_EQ(square.pixelColor(20, 30), QColor(255, 0, 0)) << "left side of the square (20, 0, 80, 60)";
    EXPECT_EQ(square.pixelColor(79, 30), QColor(255, 0, 0)) << "right side";
    EXPECT_EQ(square.pixelColor(19, 30), kBackdrop);
    EXPECT_EQ(square.pixelColor(80, 30), kBackdrop);

    shape.SetLineWidth(0);
    // With no pen the fill reaches the square's own edge column.
    EXPECT_EQ(onBackdrop(shape, {100, 60}).pixelColor(20, 30), QColor(0, 255, 0)) << "no outline";
}

TEST(DiningLabelControl, KeepsItsCodeAndTakesStoredColours) {
    DiningLabelControl label;
    label.SetDiningLabelCode(QStringLiteral("ML1"));
    EXPECT_EQ(label.DiningLabelCode(), QStringLiteral("ML1"));
    EXPECT_EQ(label.focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(label.testAttribute(Qt::WA_TransparentForMouseEvents));

    label.SetColor(0x0000FF);
    label.SetTransparent(false);
    // Opaque, the label fills its whole rectangle in the stored colour, so even the corner at (55,
    // 15) is red; transparent, that corner shows the page.
    EXPECT_EQ(onBackdrop(label, {60, 20}).pixelColor(55, 15), QColor(255, 0, 0));
    label.SetTransparent(true);
    EXPECT_TRUE(label.Transparent());
    EXPECT_EQ(onBackdrop(label, {60, 20}).pixelColor(55, 15), kBackdrop);
}
