#pragma once

#include "reservations/PlannerGeometry.h"

#include <QAbstractScrollArea>
#include <functional>

namespace reservations {

class PlannerDay;

// The reservation book of one day as a grid: the time column on the left, one column per slot under its
// number, a row per interval shaded outside the reservation hours, and each reservation an item over its rows
// in its slot. Items cannot be dragged; a press and release is reported with what the press was on.
class ReservationPlanner : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ReservationPlanner(QWidget* parent = nullptr);

    // Takes what the day shows; the top row stays where it was.
    void ShowDay(const PlannerDay& day);
    int TopRow() const;
    // Scrolls so that the row is at the top, as far as the day reaches.
    void SetTopRow(int row);

    PlannerGrid Grid() const;
    const std::vector<PlannerItem>& Items() const { return m_items; }
    int Interval() const { return m_interval; }

    // Every release of a mouse button on the grid.
    std::function<void(const PlannerRelease& release)> OnRelease;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    class SlotHeader;

    void UpdateScrollRange();
    void PaintTimeColumn(QPainter& painter, int rows);
    void PaintCells(QPainter& painter, int rows);
    void PaintItems(QPainter& painter);

    SlotHeader* m_header;
    std::vector<PlannerItem> m_items;
    int m_positions = 4;
    int m_interval = 60;
    int m_activeStart = 0;
    int m_activeEnd = 0;
    QColor m_activeColor = Qt::white;
    PlannerRelease m_press;
};

} // namespace reservations
