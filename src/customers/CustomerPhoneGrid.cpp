/*
 * Presents the CustomerLookup's found rows to a QTableView without copying them: the model keeps
 * only its own count of the rows it has announced. When the view is scrolled to the end it calls
 * fetchMore, which asks the lookup for the next page and announces the rows that arrived. After a
 * new search the grid's Reload resets that count. CustomerPhoneGrid owns the model, sets the
 * touch-friendly look, highlights the lookup's current row and sizes its columns on each resize.
 */
#include "customers/CustomerPhoneGrid.h"

#include "ui/ActionGuard.h"
#include "ui/Fonts.h"

#include <QHeaderView>
#include <QScrollBar>

namespace customers {
namespace {

const QString kCustomer = QStringLiteral("customer");

enum Column { PhoneColumn, ContactColumn, NameColumn, ColumnCount };

QString TwoLines(const QString& first, const QString& second) {
    return second.isEmpty() ? first : first + QLatin1Char('\n') + second;
}

} // namespace

// The count is taken between the begin and end of the reset, so views never see it mismatch the
// rows.
void CustomerPhonesModel::Reload() {
    beginResetModel();
    m_rows = static_cast<int>(m_lookup.Rows().size());
    endResetModel();
}

int CustomerPhonesModel::rowCount(const QModelIndex& parent) const {
    // The table is flat, so child indexes have no rows.
    return parent.isValid() ? 0 : m_rows;
}

int CustomerPhonesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CustomerPhonesModel::data(const QModelIndex& index, int role) const {
    // Rows past the count announced to the view are refused, even if the lookup already holds
    // them.
    if (!index.isValid() || index.row() >= m_rows)
        return {};
    const data::CustomerPhoneRow& row = m_lookup.Rows()[index.row()];
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case PhoneColumn:
            return row.number;
        case ContactColumn:
            // The second line is added only when it is non-empty. For example, contact "Ann" with
            // no e-mail shows just "Ann".
            return TwoLines(row.contact, row.email);
        case NameColumn:
            return TwoLines(row.name, row.street);
        }
    }
    if (role == Qt::FontRole)
        return index.column() == PhoneColumn ? ui::ArialFont(16, true) : ui::ArialFont(13);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QVariant CustomerPhonesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const QString kTitles[ColumnCount] = {QStringLiteral("Phone"), QStringLiteral("Contact"),
                                                 QStringLiteral("Name")};
    return section >= 0 && section < ColumnCount ? kTitles[section] : QString();
}

bool CustomerPhonesModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && m_lookup.CanFetchMore();
}

// After FetchMore only the new rows are announced. For example, if 200 rows were shown and 350 are
// now held, rows 200 to 349 are inserted. If nothing arrived, nothing is announced.
void CustomerPhonesModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid())
        return;
    ui::Guarded(kCustomer, [this] {
        m_lookup.FetchMore();
        const int rows = static_cast<int>(m_lookup.Rows().size());
        if (rows > m_rows) {
            beginInsertRows({}, m_rows, rows - 1);
            m_rows = rows;
            endInsertRows();
        }
    });
}

CustomerPhoneGrid::CustomerPhoneGrid(CustomerLookup& lookup, QWidget* parent)
    : QTableView(parent), m_lookup(lookup), m_model(lookup) {
    setModel(&m_model);
    setFocusPolicy(Qt::NoFocus);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    setWordWrap(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(44); // two lines of the 13 px cells
    horizontalHeader()->setFont(ui::ArialFont(19, true));
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    setStyleSheet(QStringLiteral("QHeaderView::section { background: #EBEBEB; color: black; "
                                 "border: 1px solid #C0C0C0; padding: 2px; }"
                                 "QTableView { alternate-background-color: #F2F2F2; background: white; }"));
}

void CustomerPhoneGrid::Reload() {
    m_model.Reload();
    ShowCurrent();
}

void CustomerPhoneGrid::ShowCurrent() {
    // Until a customer is chosen the current row is drawn like any other.
    QPalette colours = palette();
    const bool chosen = m_lookup.HaveCustomer();
    // With no customer chosen the highlight is black on white, the same as an unselected row.
    colours.setColor(QPalette::Highlight, chosen ? QColor(0x33, 0x66, 0xCC) : QColor(Qt::white));
    colours.setColor(QPalette::HighlightedText, chosen ? QColor(Qt::white) : QColor(Qt::black));
    setPalette(colours);
    const int row = m_lookup.CurrentRow();
    // A negative current row means nothing is chosen, so the selection is cleared.
    if (row < 0) {
        clearSelection();
        return;
    }
    selectRow(row);
    scrollTo(m_model.index(row, 0));
}

void CustomerPhoneGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    // The number keeps one line beside the touch scroll bar; contact and name share the rest 22 to 18.
    constexpr int contactShare = 22;
    constexpr int nameShare = 18;
    const int width = viewport()->width();
    // The phone width is the width of a sample number in the phone column's font, plus 10 px.
    const int phone =
        QFontMetrics(ui::ArialFont(16, true)).horizontalAdvance(QStringLiteral("(000) 000-0000")) + 10;
    // For example, with a viewport of 466 and a phone width of 140, contact gets 326*22/40 = 179.
    // Name takes the remaining 147, so the columns always add up to the full width despite integer
    // rounding.
    const int contact = (width - phone) * contactShare / (contactShare + nameShare);
    setColumnWidth(PhoneColumn, phone);
    setColumnWidth(ContactColumn, contact);
    setColumnWidth(NameColumn, width - phone - contact);
}

} // namespace customers
