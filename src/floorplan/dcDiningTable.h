#pragma once

#include "floorplan/DiningTableLayout.h"

#include <QDateTime>
#include <QWidget>

namespace core {
class ServerClock;
}

namespace floorplan {

// One dining table on a room page: its outline filled with the station colour, the status dot, its code, its
// server, the minutes seated and guests against seats. It draws only what it is given; the floor plan pushes
// the table's state into it, blinks it through LineWidth and LineColor, and handles its taps.
class TDiningTable : public QWidget {
    Q_OBJECT
public:
    TDiningTable(core::ServerClock& clock, QWidget* parent = nullptr);

    int LineWidth() const { return FLineWidth; }
    void SetLineWidth(int value);
    int LineColor() const { return FLineColor; }
    void SetLineColor(int value);
    TDiningTableType ShapeType() const { return FShapeType; }
    void SetShapeType(TDiningTableType value);
    int FillColor() const { return FFillColor; }
    void SetFillColor(int value);

    QString DiningTableCode() const { return FDiningTableCode; }
    void SetDiningTableCode(const QString& value);
    TDiningTableStatus Status() const { return FStatus; }
    void SetStatus(TDiningTableStatus value);
    QString CustomerName() const { return FCustomerName; }
    void SetCustomerName(const QString& value) { FCustomerName = value; }
    int SeatingCapacity() const { return FSeatingCapacity; }
    void SetSeatingCapacity(int value);
    int CustomersSeated() const { return FCustomersSeated; }
    void SetCustomersSeated(int value);
    bool Selected() const { return FSelected; }
    void SetSelected(bool value);
    QString ServerName() const { return FServerName; }
    void SetServerName(const QString& value);
    bool OutsideStation() const { return FOutsideStation; }
    void SetOutsideStation(bool value);

    // A null date-time means no party is seated.
    QDateTime SeatedTime() const { return FSeatedTime; }
    void SetSeatedTime(const QDateTime& value);
    int SeatedMinutes() const { return FSeatedMinutes; }
    // Whole minutes between the seated time and the local clock; the floor plan calls it on each refresh.
    void UpdateSeatedTime();

    DiningTableFace Face() const;

signals:
    void clicked(floorplan::TDiningTable* table);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    core::ServerClock& m_clock;
    bool m_pressed = false;

    QString FDiningTableCode;
    TDiningTableStatus FStatus = dtsSeated;
    QString FCustomerName;
    int FSeatingCapacity = 0;
    int FCustomersSeated = 0;
    bool FSelected = false;
    int FSeatedMinutes = 0;
    QDateTime FSeatedTime;
    QString FServerName = QStringLiteral("Server");
    int FLineWidth = 1;
    int FLineColor = 0x000000;
    TDiningTableType FShapeType = dttCircle;
    int FFillColor = 0xF0FBFF; // cream
    bool FOutsideStation = false;
};

} // namespace floorplan
