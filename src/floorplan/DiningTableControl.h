#pragma once

#include "floorplan/DiningTableLayout.h"
#include "tables/ShownParty.h"

#include <QDateTime>
#include <QPixmap>
#include <QStaticText>
#include <QWidget>
#include <vector>

namespace core {
class ServerClock;
}

namespace floorplan {

// One dining table on a room page: its outline filled with the station colour, the status dot, its code, its
// server, the minutes seated and guests against seats. It draws only what it is given; the floor plan pushes
// the table's state into it, blinks it through LineWidth and LineColor, and handles its taps.
class DiningTableControl : public QWidget {
    Q_OBJECT
public:
    DiningTableControl(core::ServerClock& clock, QWidget* parent = nullptr);

    int LineWidth() const { return m_lineWidth; }
    void SetLineWidth(int value);
    int LineColor() const { return m_lineColor; }
    void SetLineColor(int value);
    DiningTableShape ShapeType() const { return m_shapeType; }
    void SetShapeType(DiningTableShape value);
    int FillColor() const { return m_fillColor; }
    void SetFillColor(int value);

    QString DiningTableCode() const { return m_diningTableCode; }
    void SetDiningTableCode(const QString& value);
    DiningTableStatus Status() const { return m_status; }
    void SetStatus(DiningTableStatus value);
    QString CustomerName() const { return m_customerName; }
    void SetCustomerName(const QString& value) { m_customerName = value; }
    // Who the table was last drawn with: those a tap on it concerns.
    tables::ShownParty SeatedParty() const { return m_seatedParty; }
    void SetSeatedParty(const tables::ShownParty& value) { m_seatedParty = value; }
    // The local clock its state was last computed by: a hold begun after it is the clock's doing.
    QDateTime DrawnAt() const { return m_drawnAt; }
    void SetDrawnAt(const QDateTime& value) { m_drawnAt = value; }
    int SeatingCapacity() const { return m_seatingCapacity; }
    void SetSeatingCapacity(int value);
    int CustomersSeated() const { return m_customersSeated; }
    void SetCustomersSeated(int value);
    bool Selected() const { return m_selected; }
    void SetSelected(bool value);
    QString ServerName() const { return m_serverName; }
    void SetServerName(const QString& value);
    bool OutsideStation() const { return m_outsideStation; }
    void SetOutsideStation(bool value);

    // A null date-time means no party is seated.
    QDateTime SeatedTime() const { return m_seatedTime; }
    void SetSeatedTime(const QDateTime& value);
    int SeatedMinutes() const { return m_seatedMinutes; }
    // Whole minutes between the seated time and the local clock; the floor plan calls it on each refresh.
    void UpdateSeatedTime();

    DiningTableFace Face() const;

signals:
    void clicked(floorplan::DiningTableControl* table);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // What the body (outline, fill and dot) was last drawn for.
    struct BodyKey {
        DiningTableShape shapeType = dttCircle;
        DiningTableStatus status = dtsSeated;
        QSize size;
        int lineWidth = 0;
        int lineColor = 0;
        int fillColor = 0;
        qreal pixelRatio = 0;
        bool operator==(const BodyKey&) const = default;
    };
    // The layout and the body of the face as it is now, redrawn only when what they show has changed.
    const DiningTableLayout& layout();
    const QPixmap& body(const DiningTableLayout& layout);

    core::ServerClock& m_clock;
    bool m_pressed = false;
    DiningTableFace m_laidOutFace;
    DiningTableLayout m_layout;
    std::vector<QStaticText> m_texts; // the layout's texts, shaped once
    bool m_laidOut = false;
    BodyKey m_bodyKey;
    QPixmap m_body;

    QString m_diningTableCode;
    DiningTableStatus m_status = dtsSeated;
    QString m_customerName;
    tables::ShownParty m_seatedParty;
    QDateTime m_drawnAt;
    int m_seatingCapacity = 0;
    int m_customersSeated = 0;
    bool m_selected = false;
    int m_seatedMinutes = 0;
    QDateTime m_seatedTime;
    QString m_serverName = QStringLiteral("Server");
    int m_lineWidth = 1;
    int m_lineColor = 0x000000;
    DiningTableShape m_shapeType = dttCircle;
    int m_fillColor = 0xF0FBFF; // cream
    bool m_outsideStation = false;
};

} // namespace floorplan
