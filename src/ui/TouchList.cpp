/*
 * Builds the station's read-only lists on QTableWidget. MakeTouchList sets up a table with no
 * rows: whole-row single selection, touch scroll bars and Arial fonts. TouchListCell makes each
 * item, coloured from a CellLook; the caller adds the rows and puts the items in place.
 */
#include "ui/TouchList.h"

#include "core/Colors.h"
#include "ui/Fonts.h"
#include "ui/TouchScrollBars.h"

#include <QHeaderView>
#include <QTableWidget>

namespace ui {

QTableWidget* MakeTouchList(QWidget* parent, const QStringList& titles, int cellPixels, int rowHeight,
                            QHeaderView* header) {
    auto* list = new QTableWidget(0, int(titles.size()), parent);
    // The caller's header is installed before the labels are set, so the titles land on it.
    if (header)
        list->setHorizontalHeader(header);
    list->setHorizontalHeaderLabels(titles);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setFocusPolicy(Qt::NoFocus);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setWordWrap(false);
    UseTouchScrollBars(list);
    list->verticalHeader()->hide();
    list->verticalHeader()->setDefaultSectionSize(rowHeight);
    list->horizontalHeader()->setFont(ArialFont(cellPixels, true));
    list->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    list->horizontalHeader()->setHighlightSections(false);
    // There is no horizontal bar, so the last column stretches to take whatever width is left.
    list->horizontalHeader()->setStretchLastSection(true);
    list->setFont(ArialFont(cellPixels, false));
    list->setStyleSheet(QStringLiteral("QHeaderView::section { background: #F0F0F0; padding: 4px; }"
                                       "QTableWidget { gridline-color: #C0C0C0; }"));
    return list;
}

QTableWidgetItem* TouchListCell(const QString& text, const CellLook& look) {
    auto* item = new QTableWidgetItem(text);
    item->setBackground(core::toQColor(look.background));
    item->setForeground(core::toQColor(look.fontColor));
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return item;
}

} // namespace ui
