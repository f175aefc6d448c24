#pragma once

#include "customers/CustomerLookup.h"

#include <QAbstractTableModel>
#include <QTableView>

namespace customers {

// The rows a customer search found as the grid's three columns: "Phone", "Contact" (with the e-mail under
// it) and "Name" (with the street under it). Rows beyond the first page are read as the list scrolls on.
class CustomerPhonesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CustomerPhonesModel(CustomerLookup& lookup, QObject* parent = nullptr)
        : QAbstractTableModel(parent), m_lookup(lookup) {}

    // The lookup searched again: the rows start anew.
    void Reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    CustomerLookup& m_lookup;
    int m_rows = 0;
};

// The grid of the customer lookup: whole rows, tall rows, the number on one line, contact and name in the
// proportions 22 and 18, and its highlight shown only once a customer has been chosen.
class CustomerPhoneGrid : public QTableView {
    Q_OBJECT
public:
    CustomerPhoneGrid(CustomerLookup& lookup, QWidget* parent = nullptr);

    void Reload();
    // The lookup's current row, highlighted in the selection colours only while a customer is chosen.
    void ShowCurrent();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CustomerLookup& m_lookup;
    CustomerPhonesModel m_model;
};

} // namespace customers
