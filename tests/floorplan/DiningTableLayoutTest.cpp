/*
 * Checks LayoutDiningTable against a fake text measurer whose widths depend on point size and
 * weight, so each expected position can be worked out by hand. The helpers build one standard face
 * and the placed texts it should produce. The cases compare the outline, dot and texts for each
 * shape and size. Further tests check that a thick outline, the status and an outside-station
 * server change only what they should, and that status colours and minimum sides stay fixed.
 */
#include "floorplan/DiningTableLayout.h"

#include <gtest/gtest.h>

using namespace floorplan;

namespace {

// A stand-in font: 6 pixels a character at 10 points, 5 at 8 points, one more when bold, so that a text
// measured in the wrong size or weight lands elsewhere.
int fakeWidth(const QString& text, int pointSize, bool bold) {
    // For example "Sofia" at 8 points measures 5 × 5 = 25 pixels, or 30 when bold, and "12" at 10
    // points measures 2 × 6 = 12.
    return int(text.size()) * ((pointSize == 10 ? 6 : 5) + (bold ? 1 : 0));
}

// Faces differ only in shape, size and status, so every case expects the same four strings. The
// status defaults to seated, the one status that adds the minutes line.
DiningTableFace face(DiningTableShape shape, QSize size, DiningTableStatus status = dtsSeated) {
    DiningTableFace f;
    f.shapeType = shape;
    f.size = size;
    f.status = status;
    f.diningTableCode = QStringLiteral("12");
    f.serverName = QStringLiteral("Sofia");
    f.seatedMinutes = 7;
    f.customersSeated = 2;
    f.seatingCapacity = 4;
    return f;
}

// Each expected text carries the size and weight it must be measured in: the code and seats at 10
// points, the server and minutes at 8.
PlacedText code(int x, int y) {
    return {QStringLiteral("12"), {x, y}, 10, false};
}
PlacedText server(int x, int y, bool bold = false) {
    return {QStringLiteral("Sofia"), {x, y}, 8, bold};
}
PlacedText minutes(int x, int y) {
    return {QStringLiteral("7 min"), {x, y}, 8, false};
}
PlacedText seats(int x, int y) {
    return {QStringLiteral("2 / 4"), {x, y}, 10, false};
}

// Puts a whole layout on one line so that a failing comparison prints the dot and every placed
// text with its position, size and weight.
std::string show(const DiningTableLayout& l) {
    QString s = QStringLiteral("dot (%1, %2, %3, %4)")
                    .arg(l.dot.left)
                    .arg(l.dot.top)
                    .arg(l.dot.right)
                    .arg(l.dot.bottom);
    for (const PlacedText& t : l.texts)
        s += QStringLiteral(" | \"%1\" at (%2, %3) %4pt%5")
                 .arg(t.text)
                 .arg(t.topLeft.x())
                 .arg(t.topLeft.y())
                 .arg(t.pointSize)
                 .arg(t.bold ? QStringLiteral(" bold") : QString());
    return s.toStdString();
}

} // namespace

// Pairs such as the 46- and 45-wide squares, or the 56- and 55-wide circles, sit either side of
// the full-layout threshold. Below it, only the code is placed.
TEST(DiningTableLayout, SmallAndFullLayoutsOfEveryShape) {
    struct Case {
        const char* what;
        DiningTableShape shape;
        QSize size;
        CanvasRect outline;
        bool full;
        CanvasRect dot;
        std::vector<PlacedText> texts;
    };
    // Texts are centred on the outline. On the 46-wide square, "12" starts at (46 − 12) / 2 = 17
    // and "2 / 4", 30 wide, starts at 8. "Sofia", 25 wide, starts at 11, so a half pixel goes
    // right. A square or circle outline is the largest square centred in the control: 50×80 gives
    // {0, 15, 50, 65}.
    const Case cases[] = {
        {"square at the full threshold",
         dttSquare,
         {46, 46},
         {0, 0, 46, 46},
         true,
         {29, 2, 44, 17},
         {code(17, 4), server(11, 11), minutes(11, 22), seats(8, 26)}},
        {"square one pixel narrower",
         dttSquare,
         {45, 46},
         {0, 0, 45, 45},
         false,
         {33, 2, 44, 13},
         {code(3, 13)}},
        {"tall square",
         dttSquare,
         {50, 80},
         {0, 15, 50, 65},
         true,
         {33, 17, 48, 32},
         {code(19, 19), server(13, 28), minutes(13, 39), seats(10, 45)}},
        {"small wide square", dttSquare, {44, 30}, {7, 0, 37, 30}, false, {25, 2, 36, 13}, {code(3, 13)}},
        {"rectangle",
         dttRectangle,
         {130, 80},
         {0, 0, 130, 80},
         true,
         {113, 2, 128, 17},
         {code(59, 4), server(53, 28), minutes(53, 39), seats(50, 60)}},
        {"small rectangle",
         dttRectangle,
         {120, 40},
         {0, 0, 120, 40},
         false,
         {108, 2, 119, 13},
         {code(3, 13)}},
        {"circle at the full threshold",
         dttCircle,
         {56, 56},
         {0, 0, 56, 56},
         true,
         {38, 8, 51, 21},
         {code(22, 4), server(16, 16), minutes(16, 28), seats(13, 33)}},
        {"circle too narrow for the full layout",
         dttCircle,
         {55, 80},
         {0, 12, 55, 67},
         false,
         {38, 20, 51, 33},
         {code(11, 25)}},
        {"wide circle",
         dttCircle,
         {120, 90},
         {15, 0, 105, 90},
         true,
         {79, 16, 92, 29},
         {code(54, 4), server(48, 33), minutes(48, 45), seats(45, 67)}},
        {"ellipse",
         dttEllipse,
         {200, 100},
         {0, 0, 200, 100},
         true,
         {146, 19, 159, 32},
         {code(94, 4), server(88, 38), minutes(88, 50), seats(85, 77)}},
        {"small ellipse", dttEllipse, {100, 50}, {0, 0, 100, 50}, false, {71, 6, 84, 19}, {code(34, 13)}},
    };
    for (const Case& c : cases) {
        const DiningTableLayout l = LayoutDiningTable(face(c.shape, c.size), fakeWidth);
        EXPECT_EQ(l.outline, c.outline) << c.what;
        // Only circles and ellipses are drawn round.
        EXPECT_EQ(l.round, c.shape == dttCircle || c.shape == dttEllipse) << c.what;
        EXPECT_EQ(l.fullLayout, c.full) << c.what;
        EXPECT_EQ(l.dot, c.dot) << c.what << ": " << show(l);
        EXPECT_EQ(l.texts, c.texts) << c.what << ": " << show(l);
    }
}

// The blink's thick outline is drawn inside the control; what is written on the table stays put.
TEST(DiningTableLayout, ThickOutlineMovesNeitherDotNorTexts) {
    // Every shape and size is laid out twice, the second time with line width 4. The paint
    // rectangle shrinks to {2, 2, w − 1, h − 1}, while the dot and texts must match the thin
    // layout exactly.
    for (DiningTableShape shape : {dttSquare, dttEllipse, dttCircle, dttRectangle}) {
        for (QSize size : {QSize(46, 46), QSize(90, 100), QSize(130, 80), QSize(40, 40)}) {
            DiningTableFace thin = face(shape, size);
            DiningTableFace blinking = thin;
            blinking.lineWidth = 4;
            const DiningTableLayout a = LayoutDiningTable(thin, fakeWidth);
            const DiningTableLayout b = LayoutDiningTable(blinking, fakeWidth);
            EXPECT_EQ(b.paintRect, (CanvasRect{2, 2, size.width() - 1, size.height() - 1}));
            EXPECT_EQ(a.dot, b.dot) << "shape " << shape << " " << size.width() << "x" << size.height();
            EXPECT_EQ(a.texts, b.texts) << "shape " << shape << " " << size.width() << "x" << size.height();
        }
    }
}

TEST(DiningTableLayout, OnlyASeatedTableShowsItsMinutes) {
    for (DiningTableShape shape : {dttSquare, dttCircle}) {
        // Closed, open and held tables get three lines, so the server and seats sit at indexes 1
        // and 2. A seated table inserts the minutes at index 2.
        for (DiningTableStatus status : {dtsClosed, dtsOpen, dtsHold}) {
            const DiningTableLayout l = LayoutDiningTable(face(shape, {90, 90}, status), fakeWidth);
            ASSERT_EQ(l.texts.size(), 3u) << show(l);
            EXPECT_EQ(l.texts[1].text, QStringLiteral("Sofia"));
            EXPECT_EQ(l.texts[2].text, QStringLiteral("2 / 4"));
        }
        const DiningTableLayout seated = LayoutDiningTable(face(shape, {90, 90}, dtsSeated), fakeWidth);
        ASSERT_EQ(seated.texts.size(), 4u);
        EXPECT_EQ(seated.texts[2].text, QStringLiteral("7 min"));
    }
}

// With outsideStation set, the server line is measured bold, so it is centred on 30 pixels rather
// than the plain 25.
TEST(DiningTableLayout, ServerFromOutsideTheStationIsBoldAndCentredInBold) {
    DiningTableFace f = face(dttSquare, {80, 80});
    f.outsideStation = true;
    const DiningTableLayout l = LayoutDiningTable(f, fakeWidth);
    // 6 pixels a bold character at 8 points: 40 - 15.
    EXPECT_EQ(l.texts[1], server(25, 28, true));
    // Only the server's line is bold.
    EXPECT_FALSE(l.texts[0].bold || l.texts[2].bold || l.texts[3].bold);
}

TEST(DiningTableLayout, StatusColoursAndMinimumSides) {
    // These values are compared exactly, so any change to a colour or a minimum side must be made
    // here too.
    EXPECT_EQ(DiningTableStatusColor(dtsClosed), 0x808080);
    EXPECT_EQ(DiningTableStatusColor(dtsSeated), 0x0000FF);
    EXPECT_EQ(DiningTableStatusColor(dtsOpen), 0x00FF00);
    EXPECT_EQ(DiningTableStatusColor(dtsHold), 0x00FFFF);

    EXPECT_EQ(MinimumDiningTableSide(dttSquare), 30);
    EXPECT_EQ(MinimumDiningTableSide(dttRectangle), 30);
    EXPECT_EQ(MinimumDiningTableSide(dttCircle), 40);
    EXPECT_EQ(MinimumDiningTableSide(dttEllipse), 40);
}
