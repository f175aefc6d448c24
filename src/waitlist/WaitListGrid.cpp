/*
 * Shows the wait list as a three-column table whose cells are all painted by a custom delegate.
 * The model holds the parties and supplies their text. The delegate asks the grid for the parties,
 * the current row and the warning threshold, then takes colours from floorplan::WaitListCellLook
 * and font size and alignment from WaitListCellType. SetParties replaces the whole list and makes
 * the first row current, and column widths are recomputed on every resize.
 */
#include "waitlist/WaitListGrid.h"

#include "core/Colors.h"
#include "floorplan/PartyColors.h"
#include "ui/Fonts.h"
#include "ui/TouchScrollBars.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace waitlist {
namespace {

constexpr int kRowHeight = 47; // 245 % of a row of the grid's 13-pixel font
constexpr int kTitleHeight = 42;

// Paints each cell by the wait list's colour rules, whatever the view's own selection colours.
class WaitListDelegate : public QStyledItemDelegate {
public:
    explicit WaitListDelegate(WaitListGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // index.row() stays within Parties() because the model's rowCount is that vector's size.
        const data::WaitingPartyRow& party = m_grid->Parties().at(index.row());
        const auto column = static_cast<data::WaitListColumn>(index.column());
        const ui::CellLook look = floorplan::WaitListCellLook(
            column, party, index.row() == m_grid->CurrentRow(), m_grid->WaitWarningThreshold());
        const WaitListCellFormat type = WaitListCellType(column);
        p->save();
        p->fillRect(option.rect, core::toQColor(look.background));
        // The font size comes from the column, while bold and italic come from the colour rules.
        p->setFont(ui::ArialFont(type.FontPixels, look.bold, look.italic));
        p->setPen(core::toQColor(look.fontColor));
        const QStringList lines = WaitListCellLines(column, party);
        const Qt::Alignment across = type.Centred ? Qt::AlignHCenter : Qt::AlignLeft;
        // Text stays 4 pixels from the sides and 1 pixel from the top and bottom.
        const QRect inner = option.rect.adjusted(4, 1, -4, -1);
        // Only the name column gives one line; the time and size columns always give two, even
        // when the second line is empty.
        if (lines.size() == 1) {
            p->drawText(inner, across | Qt::AlignVCenter | Qt::TextWordWrap, lines.first());
        } else {
            const QRect top(inner.left(), inner.top(), inner.width(), inner.height() / 2);
            // The bottom half takes the odd pixel: an inner height of 45 gives a top of 22 and a
            // bottom of 23.
            const QRect bottom(inner.left(), top.bottom() + 1, inner.width(), inner.height() - top.height());
            p->drawText(top, across | Qt::AlignVCenter, lines.at(0));
            // The size's second line ("Partial") is in the grid's own font, so it fits its narrow column.
            if (column == data::wlcPartySize)
                p->setFont(ui::ArialFont(13, false, look.italic));
            p->drawText(bottom, across | Qt::AlignVCenter, lines.at(1));
            // The dotted line between the two lines of the cell.
            QPen dotted(QColor(0xA0, 0xA0, 0xA0), 1, Qt::DotLine);
            p->setPen(dotted);
            // The line is drawn on the first pixel of the bottom half, 2 pixels in from each side
            // of the cell.
            p->drawLine(option.rect.left() + 2, top.bottom() + 1, option.rect.right() - 2, top.bottom() + 1);
        }
        // Restoring the painter keeps this cell's font and pen from carrying over to the next cell
        // painted.
        p->restore();
    }

private:
    WaitListGrid* m_grid;
};

} // namespace

void WaitListModel::SetParties(std::vector<data::WaitingPartyRow> parties) {
    // The reset tells attached views to drop every old index while the vector is replaced.
    beginResetModel();
    m_parties = std::move(parties);
    endResetModel();
}

int WaitListModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: only the invalid root index has children.
    return parent.isValid() ? 0 : static_cast<int>(m_parties.size());
}

int WaitListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

QVariant WaitListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    // This gives the cell's lines joined by newlines; the delegate paints from WaitListCellLines
    // directly, not from this text.
    return WaitListCellLines(static_cast<data::WaitListColumn>(index.column()), m_parties.at(index.row()))
        .join(QLatin1Char('\n'));
}

QVariant WaitListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case data::wlcCustomerName:
        return QStringLiteral("Name");
    case data::wlcTimeWaiting:
        return QStringLiteral("Time");
    default:
        // Every section other than the first two, the party size included, is titled "#".
        return QStringLiteral("#");
    }
}

QStringList WaitListCellLines(data::WaitListColumn column, const data::WaitingPartyRow& party) {
    switch (column) {
    case data::wlcCustomerName:
        return {party.customerName};
    case data::wlcTimeWaiting:
        return {QStringLiteral("Actual:  %1").arg(party.minutesWaiting),
                QStringLiteral("Estimated:  %1").arg(party.estimatedWaitTime)};
    case data::wlcPartySize:
        // A size of 4 marked exactly "Partial" gives {"4", "Partial"}; any other partialParty
        // value gives {"4", ""}.
        return {QString::number(party.partySize),
                party.partialParty == QLatin1String("Partial") ? QStringLiteral("Partial") : QString()};
    }
    return {};
}

WaitListCellFormat WaitListCellType(data::WaitListColumn column) {
    WaitListCellFormat type;
    // Name and size get 16 pixels; the time column keeps the 13-pixel default.
    if (column != data::wlcTimeWaiting)
        type.FontPixels = 16;
    type.Centred = column == data::wlcPartySize;
    return type;
}

WaitListGrid::WaitListGrid(QWidget* parent) : QTableView(parent) {
    setModel(&m_model);
    // The delegate is parented to the grid, which deletes it.
    setItemDelegate(new WaitListDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui::UseTouchScrollBars(this);
    setWordWrap(true);
    setFont(ui::ArialFont(13, false));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    QHeaderView* titles = horizontalHeader();
    titles->setFont(ui::ArialFont(16, true));
    titles->setFixedHeight(kTitleHeight);
    titles->setDefaultAlignment(Qt::AlignCenter);
    titles->setSectionsClickable(true);
    titles->setHighlightSections(false);
    // ShowSortedColumn places the mark, always as ascending.
    titles->setSortIndicatorShown(true);
    titles->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: #F0F0F0; border: 1px solid #C0C0C0; }"));
    // The delegate draws the highlight from CurrentRow, not from the selection state, so the whole
    // viewport is repainted whenever the current row moves.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, viewport(),
            qOverload<>(&QWidget::update));
}

void WaitListGrid::SetParties(std::vector<data::WaitingPartyRow> parties) {
    m_model.SetParties(std::move(parties));
    // The grid's lines are silver while there are parties, white on an empty list.
    setStyleSheet(Parties().empty() ? QStringLiteral("QTableView { gridline-color: white; }")
                                    : QStringLiteral("QTableView { gridline-color: #C0C0C0; }"));
    // On an empty list this does nothing, and CurrentRow then reports -1.
    SetCurrentRow(0);
}

void WaitListGrid::ShowSortedColumn(data::WaitListColumn column) {
    horizontalHeader()->setSortIndicator(column, Qt::AscendingOrder);
}

int WaitListGrid::CurrentRow() const {
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void WaitListGrid::SetCurrentRow(int row) {
    // A row outside the list is ignored, and the current row stays as it was.
    if (row >= 0 && row < m_model.rowCount())
        setCurrentIndex(m_model.index(row, 0));
}

void WaitListGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    // The columns keep the proportions 16 : 14 : 6 of the width beside the scroll bar (this runs again as
    // the bar comes and goes).
    const int width = viewport()->width();
    setColumnWidth(data::wlcCustomerName, width * 16 / 36);
    setColumnWidth(data::wlcTimeWaiting, width * 14 / 36);
    // The last column takes the remainder so the three fill the width exactly: a width of 100
    // pixels gives 44, 38 and 18.
    setColumnWidth(data::wlcPartySize,
                   width - columnWidth(data::wlcCustomerName) - columnWidth(data::wlcTimeWaiting));
}

} // namespace waitlist
