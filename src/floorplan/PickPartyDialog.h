#pragma once

#include "data/Reservations.h"
#include "data/WaitList.h"
#include "tables/TableDialogContext.h"

#include <QDialog>

class QLabel;
class QTableWidget;

namespace ui {
class Panel;
class RoundedButton;
} // namespace ui

namespace floorplan {

// A party picked to sit down: its list and its row's "Number" there.
struct PickedParty {
    data::PartyList list = data::PartyList::WaitList;
    int number = 0;
};

// "Choose a Party to Seat": the wait list on the left, today's open reservations on the right; one tap on
// a row picks that party for the table just tapped.
class PickPartyDialog : public QDialog {
    Q_OBJECT
public:
    // The party picked; nothing when none was.
    static std::optional<PickedParty> Execute(QWidget* owner, const tables::TableDialogContext& context,
                                              const QString& tableCode);

    PickPartyDialog(QWidget* owner, const tables::TableDialogContext& context, const QString& tableCode);

    // The party picked; nothing when none was.
    std::optional<PickedParty> Picked() const { return m_picked; }

    QTableWidget* gridWaitList;
    QTableWidget* gridReservations;
    QLabel* labFooter;
    ui::RoundedButton* btnCancel;

    // The release of a tap on a grid, anywhere in it, the titles too: picks its current row.
    void gridWaitListMouseUp();
    void gridReservationsMouseUp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowWaitList();
    void ShowReservations(const QDateTime& serverNow, int yellowMinutes, int redMinutes);

    std::vector<data::WaitingPartyRow> m_waitList;
    std::vector<data::ReservationToSeatRow> m_reservations;
    QString m_diningTableCode;
    int m_waitWarningThreshold = 5;
    std::optional<PickedParty> m_picked;
};

} // namespace floorplan
