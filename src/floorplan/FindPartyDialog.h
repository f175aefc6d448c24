#pragma once

#include "data/TableItems.h"
#include "tables/TableDialogContext.h"

#include <QDialog>
#include <vector>

class QLabel;
class QLineEdit;
class QTableWidget;

namespace ui {
class Panel;
class RoundedButton;
} // namespace ui

namespace floorplan {

// "Find Seated Party": the seated parties whose name holds the text typed, with their size, table and room;
// a tap on a line picks that line's table.
class FindPartyDialog : public QDialog {
    Q_OBJECT
public:
    // The table of the line tapped; empty when the dialog was closed without one.
    static QString Execute(QWidget* owner, const tables::TableDialogContext& context);

    FindPartyDialog(QWidget* owner, const tables::TableDialogContext& context);

    QString TableSelected() const { return m_diningTableCode; }

    ui::Panel* panelTop;
    QLabel* labPartyName;
    QLineEdit* edName;
    ui::RoundedButton* btnFind;
    QTableWidget* gridFindParty;
    ui::Panel* panelCount;
    QLabel* labTableCount;
    ui::Panel* panelBottom;
    ui::RoundedButton* btnClose;

    void btnFindClick();
    // A press on the line `row` of the list picks its table and closes the dialog.
    void gridFindPartyMouseDown(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowParties();

    db::Connection& m_connection;
    std::vector<data::FoundPartyRow> m_parties;
    QString m_diningTableCode;
};

} // namespace floorplan
