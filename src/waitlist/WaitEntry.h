#pragma once

#include "waitlist/WaitListData.h"

#include <QComboBox>
#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace app {
class TPanel;
class TSmoothButton;
} // namespace app

namespace touch {
class TdcTouchButton;
}

namespace waitlist {

// A drop-down list that asks before it drops down; a refusal leaves it closed.
class TDropDownList : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    std::function<bool()> BeforeDropDown;
    void showPopup() override;
};

// The full-screen dialog that adds a party to the wait list or changes one. The row stays in memory until
// OK writes it; Cancel writes nothing.
class TformWaitEntry : public QDialog {
    Q_OBJECT
public:
    TformWaitEntry(QWidget* owner, TWaitListData& data, const QString& userCode, const TWaitListRow& row,
                   bool isNew);

    bool OKPressed() const { return FOKPressed; }
    const TWaitListRow& Row() const { return FRow; }

    app::TPanel* panelTitle;
    app::TPanel* panelFields;
    app::TPanel* panelBottom;
    QLineEdit* edName;
    app::TSmoothButton* btnCustomerSearch;
    QLineEdit* edPartySize;
    app::TSmoothButton* btnEstimatedWaitTime;
    TDropDownList* cbSeatingPreference;
    QLineEdit* edPager;
    TDropDownList* cbWaitStation;
    QLineEdit* edPhone;
    QPlainTextEdit* edNotes;
    QCheckBox* ckPartialParty;
    touch::TdcTouchButton* btnNotYetArrived;
    touch::TdcTouchButton* btnWaiting;
    touch::TdcTouchButton* btnCancelled;
    QLabel* labInTime;
    QLabel* dbtDateCreated;
    app::TSmoothButton* btnOK;
    app::TSmoothButton* btnCancel;

protected:
    // Leaving the phone or the notes for the next field goes to the bottom bar instead.
    bool focusNextPrevChild(bool next) override;

private:
    void BuildFields();
    void BindFields();
    void ShowRow();
    void SetStatus();
    void btnEstimatedWaitTimeClick();
    void btnCustomerSearchClick();
    bool cbWaitStationBeforeDropDown();
    void btnOKClick();
    void btnCancelClick();
    // Writes the row; false when it stays open (a database error) or closes unsaved (changed elsewhere).
    bool Post();

    TWaitListData& FData;
    QString FUserCode;
    TWaitListRow FRow;
    QString FReadStatus;
    bool FNewWaitingParty;
    bool FOKPressed = false;
    qint64 FEstWaitMinutes = 0;
};

namespace WaitEntry {

// Number 0 adds a party and hands back its "Number" when OK wrote it; any other number changes that party.
// True when OK wrote the row. The flag is not used.
bool Execute(QWidget* owner, int& Number, bool Flag);

} // namespace WaitEntry
} // namespace waitlist
