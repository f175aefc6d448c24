#pragma once

#include "ui/CellLook.h"

#include <QStringList>

class QHeaderView;
class QTableWidget;
class QTableWidgetItem;
class QWidget;

// The lists of the stations screens: whole rows, no editing, no focus frame, touch scroll bars.
namespace ui {

// A list with the titles, its cells in Arial of cellPixels and rows of rowHeight pixels; the titles on a
// header of the caller's when one is given.
QTableWidget* MakeTouchList(QWidget* parent, const QStringList& titles, int cellPixels, int rowHeight,
                            QHeaderView* header = nullptr);

// A cell of a list painted as the look says.
QTableWidgetItem* TouchListCell(const QString& text, const CellLook& look);

} // namespace ui
