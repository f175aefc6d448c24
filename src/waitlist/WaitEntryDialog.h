#pragma once

#include "data/WaitList.h"
#include "reservations/PartyEntryDialog.h"

class QCheckBox;
class QLabel;

namespace waitlist {

// The full-screen dialog that adds a party to the wait list or changes one. The row stays in memory until
// OK writes it; Cancel writes nothing.
class WaitEntryDialog : public reservations::PartyEntryDialog {
    Q_OBJECT
public:
    // Number 0 adds a party and hands back its "Number" when OK wrote it; any other number changes that
    // party. True when OK wrote the row. The flag is not used.
    static bool Execute(QWidget* owner, int& Number, bool Flag);

    WaitEntryDialog(QWidget* owner, data::WaitList& waitList, const QString& userCode,
                    const data::WaitListRow& row, bool isNew);

    const data::WaitListRow& Row() const { return FRow; }

    ui::RoundedButton* btnEstimatedWaitTime;
    QCheckBox* ckPartialParty;
    QLabel* labInTime;
    QLabel* dbtDateCreated;

private:
    void BuildFields();
    void ShowRow();
    void btnEstimatedWaitTimeClick();
    void btnOKClick();

    data::WaitList& FData;
    QString FUserCode;
    data::WaitListRow FRow;
    data::WaitListRow FRead; // the row as it was read, which OK writes over only while it is still so
    bool FNewWaitingParty;
    qint64 FEstWaitMinutes = 0;
};

} // namespace waitlist
