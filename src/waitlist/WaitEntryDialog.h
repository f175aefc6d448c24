#pragma once

#include "data/WaitList.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace ui {
class DropDownList;
class Panel;
class RoundedButton;
} // namespace ui

namespace touch {
class TouchKey;
}

namespace waitlist {

// The full-screen dialog that adds a party to the wait list or changes one. The row stays in memory until
// OK writes it; Cancel writes nothing.
class WaitEntryDialog : public QDialog {
    Q_OBJECT
public:
    // Number 0 adds a party and hands back its "Number" when OK wrote it; any other number changes that
    // party. True when OK wrote the row. The flag is not used.
    static bool Execute(QWidget* owner, int& Number, bool Flag);

    WaitEntryDialog(QWidget* owner, data::WaitList& waitList, const QString& userCode,
                    const data::WaitListRow& row, bool isNew);

    bool OKPressed() const { return FOKPressed; }
    const data::WaitListRow& Row() const { return FRow; }

    ui::Panel* panelTitle;
    ui::Panel* panelFields;
    ui::Panel* panelBottom;
    QLineEdit* edName;
    ui::RoundedButton* btnCustomerSearch;
    QLineEdit* edPartySize;
    ui::RoundedButton* btnEstimatedWaitTime;
    ui::DropDownList* cbSeatingPreference;
    QLineEdit* edPager;
    ui::DropDownList* cbWaitStation;
    QLineEdit* edPhone;
    QPlainTextEdit* edNotes;
    QCheckBox* ckPartialParty;
    touch::TouchKey* btnNotYetArrived;
    touch::TouchKey* btnWaiting;
    touch::TouchKey* btnCancelled;
    QLabel* labInTime;
    QLabel* dbtDateCreated;
    ui::RoundedButton* btnOK;
    ui::RoundedButton* btnCancel;

protected:
    // Leaving the phone or the notes for the next field goes to the bottom bar instead.
    bool focusNextPrevChild(bool next) override;

private:
    void BuildFields();
    void BindFields();
    void ShowRow();
    void SetStatus();
    void btnEstimatedWaitTimeClick();
    bool cbWaitStationBeforeDropDown();
    void btnOKClick();
    void btnCancelClick();
    // Writes the row; false when it stays open (a database error) or closes unsaved (changed elsewhere).
    bool Post();

    data::WaitList& FData;
    QString FUserCode;
    data::WaitListRow FRow;
    QString FReadStatus;
    bool FNewWaitingParty;
    bool FOKPressed = false;
    qint64 FEstWaitMinutes = 0;
};

} // namespace waitlist
