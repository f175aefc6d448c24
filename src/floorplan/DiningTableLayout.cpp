/*
 * Computes, without painting, where a dining table's outline, status dot and texts go for its
 * shape and size. Square and circle tables are fitted into a square inset in their paint
 * rectangle, whose offsets shift every later coordinate. Tables over a size threshold get the full
 * layout of code, server, minutes and seat count; smaller ones show only their code. Text widths
 * come from the caller's measuring function, so positions follow whatever fonts the caller draws
 * with.
 */
#include "floorplan/DiningTableLayout.h"

namespace floorplan {

namespace {

// The table code and the seat count use this size; the server name and minutes use the detail
// size.
constexpr int kCodePoints = 10;
constexpr int kDetailPoints = 8;

// Full layouts need room for four lines: square tables above 45 pixels a side, round ones above 55.
constexpr int kSquareFullAbove = 45;
constexpr int kRoundFullAbove = 55;

// Ellipses and circles are drawn round; squares and rectangles square-cornered.
bool isRound(DiningTableShape t) {
    return t == dttCircle || t == dttEllipse;
}

// Appends placed texts to the caller's vector; it holds references, so it must not outlive the
// face, the width function or that vector.
class TextPlacer {
public:
    TextPlacer(const DiningTableFace& face, const TextWidthFn& textWidth, std::vector<PlacedText>& out)
        : m_face(face), m_textWidth(textWidth), m_out(out) {}

    int width(const QString& text, int points, bool bold = false) const {
        return m_textWidth(text, points, bold);
    }

    void add(const QString& text, int x, int y, int points, bool bold = false) {
        m_out.push_back({text, QPoint(x, y), points, bold});
    }

    // Centred on the control by halving the control's width and the text's width separately.
    void addCentred(const QString& text, int y, int points, bool bold = false) {
        // For a 60-pixel-wide table and a 25-pixel text: 30 − 12 = 18.
        add(text, m_face.size.width() / 2 - width(text, points, bold) / 2, y, points, bold);
    }

    // The server name turns bold when the table is outside the server's station; the minutes line
    // appears only on seated tables.
    void addDetails(int serverY, int minutesY, int seatsY) {
        addCentred(m_face.serverName, serverY, kDetailPoints, m_face.outsideStation);
        if (m_face.status == dtsSeated)
            addCentred(QString::number(m_face.seatedMinutes) + QStringLiteral(" min"), minutesY,
                       kDetailPoints);
        // For width 60 and a 25-pixel count: (60 − 25) / 2 = 17, one pixel left of the 18 that
        // addCentred gives.
        const QString seats =
            QStringLiteral("%1 / %2").arg(m_face.customersSeated).arg(m_face.seatingCapacity);
        // The count line halves the difference of the widths, so it may sit a pixel apart from the lines
        // above.
        add(seats, (m_face.size.width() - width(seats, kCodePoints)) / 2, seatsY, kCodePoints);
    }

private:
    const DiningTableFace& m_face;
    const TextWidthFn& m_textWidth;
    std::vector<PlacedText>& m_out;
};

} // namespace

int MinimumDiningTableSide(DiningTableShape shapeType) {
    // Round tables need the extra room for their dot and code inside the curve.
    return isRound(shapeType) ? 40 : 30;
}

int DiningTableStatusColor(DiningTableStatus status) {
    switch (status) {
    case dtsClosed:
        return 0x808080;
    case dtsSeated:
        return 0x0000FF;
    case dtsOpen:
        return 0x00FF00;
    case dtsHold:
        return 0x00FFFF;
    }
    // Any value outside the four statuses gets the closed grey.
    return 0x808080;
}

DiningTableLayout LayoutDiningTable(const DiningTableFace& face, const TextWidthFn& textWidth) {
    DiningTableLayout out;
    // Ellipses and rectangles keep the whole paint rectangle and zero offsets; only squares and
    // circles are narrowed to the inscribed square below.
    out.paintRect = CalcPaintRect(face.size, face.lineWidth);
    out.round = isRound(face.shapeType);
    out.outline = out.paintRect;
    if (face.shapeType == dttSquare || face.shapeType == dttCircle) {
        const InscribedSquare sq = CalcInscribedSquare(out.paintRect);
        out.outline = sq.square;
        out.xDiff = sq.xDiff;
        out.yDiff = sq.yDiff;
    }

    const int W = face.size.width();
    const int H = face.size.height();
    const int xd = out.xDiff;
    const int yd = out.yDiff;
    TextPlacer texts(face, textWidth, out.texts);

    if (!out.round) {
        // Both sides must exceed the threshold: 46×46 gets the full layout, 45×100 the compact
        // one.
        out.fullLayout = W > kSquareFullAbove && H > kSquareFullAbove;
        if (out.fullLayout) {
            // A 15-pixel dot 2 pixels in from the upper right of the outline; the compact layout
            // below uses an 11-pixel dot.
            out.dot = {W - 17 - xd, yd + 2, W - 2 - xd, yd + 17};
            texts.addCentred(face.diningTableCode, yd + 4, kCodePoints);
            texts.addDetails(H / 2 - 12, H / 2 - 1, H - yd - 20);
        } else {
            out.dot = {W - 12 - xd, yd + 2, W - 1 - xd, yd + 13};
            texts.add(face.diningTableCode, 3, yd + 13, kCodePoints);
        }
        return out;
    }

    // The dot sits near the outline at the upper right, a quarter of the diameters in from the edge.
    const int quarterW = (W - 2 * xd) / 4;
    // For an 80×80 table with zero offsets, each quarter is 20 and the dot runs from (56, 14) to
    // (69, 27).
    const int quarterH = (H - 2 * yd) / 4;
    out.dot = {W - xd - quarterW - 4, yd + quarterH - 6, W - xd - quarterW + 9, yd + quarterH + 7};
    out.fullLayout = W > kRoundFullAbove && H > kRoundFullAbove;
    if (out.fullLayout) {
        texts.addCentred(face.diningTableCode, yd + 4, kCodePoints);
        texts.addDetails(H / 2 - 12, H / 2, H - yd - 23);
    } else {
        const QString& code = face.diningTableCode;
        // The code is centred, then moved 10 pixels left to keep it clear of the dot at the upper
        // right.
        texts.add(code, W / 2 - texts.width(code, kCodePoints) / 2 - 10, yd + 13, kCodePoints);
    }
    return out;
}

} // namespace floorplan
