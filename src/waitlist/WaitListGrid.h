#pragma once

#include "data/WaitList.h"

#include <QAbstractTableModel>
#include <QTableView>
#include <vector>

namespace waitlist {

// The parties of the wait list as the grid's three columns: "Name", "Time" and "#".
class WaitListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetParties(std::vector<data::WaitingPartyRow> parties);
    const std::vector<data::WaitingPartyRow>& Parties() const { return m_parties; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<data::WaitingPartyRow> m_parties;
};

// The lines a cell shows: the name; the minutes waited over the estimate; the size over "Partial".
QStringList WaitListCellLines(data::WaitListColumn column, const data::WaitingPartyRow& party);

// How a cell's text is set on this grid: the name and size in 12 points (16 pixels), the time in the grid's
// own 13 pixels, the size centred.
struct WaitListCellFormat {
    int FontPixels = 13;
    bool Centred = false;
};
WaitListCellFormat WaitListCellType(data::WaitListColumn column);

// The wait-list grid: whole rows, tall rows, title buttons, and cells painted in the warning colours.
class WaitListGrid : public QTableView {
    Q_OBJECT
public:
    explicit WaitListGrid(QWidget* parent = nullptr);

    void SetParties(std::vector<data::WaitingPartyRow> parties);
    const std::vector<data::WaitingPartyRow>& Parties() const { return m_model.Parties(); }
    int WaitWarningThreshold() const { return m_waitWarningThreshold; }
    void SetWaitWarningThreshold(int minutes) { m_waitWarningThreshold = minutes; }
    // The column whose title shows the sort mark.
    void ShowSortedColumn(data::WaitListColumn column);

    // The current row; -1 when the list is empty.
    int CurrentRow() const;
    void SetCurrentRow(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    WaitListModel m_model;
    int m_waitWarningThreshold = 5;
};

} // namespace waitlist
