#pragma once

#include "customers/CustomerLookup.h"

#include <QDialog>
#include <vector>

class QLabel;

namespace app {
class TSmoothButton;
}

namespace touch {
class TdcTouchButton;
}

namespace customers {

class CallerIdPanel;
class CustomerPhoneGrid;

// "Select Customer": finds a customer by the telephone number typed on its keypad or taken from a ringing
// caller-ID line, by a name or address, or in the list of every phone, and hands the choice back.
class CustomerLookupDialog : public QDialog {
    Q_OBJECT
public:
    CustomerLookupDialog(QWidget* owner, data::CustomerData& data, PhoneLengths lengths);

    CustomerLookup& Lookup() { return m_lookup; }
    const CustomerLookupResult& Result() const { return m_result; }
    // Paints every control from the lookup's state.
    void ShowState();

    // The buttons and keys, as a tap runs them.
    void AddADigit(QChar digit);
    void Backspace();
    void ClearNumber();
    void ShowAll();
    void SearchNameAddress();
    void AddPhoneNumber();
    void TapRow(int row);
    void OK();
    void New();
    void Cancel();

    CallerIdPanel* panelCallerID;
    QLabel* labPhoneNumber;
    CustomerPhoneGrid* gridCustomer;
    QWidget* panelNoList;
    QLabel* labNoList;
    QWidget* LineArrow;
    app::TSmoothButton* btnOK;
    app::TSmoothButton* btnCancel;
    app::TSmoothButton* btnNew;
    app::TSmoothButton* btnSearchNameAddress;
    app::TSmoothButton* btnAddPhoneNumber;
    touch::TdcTouchButton* btnBackspace;
    std::vector<touch::TdcTouchButton*> btnDigits; // "1" to "9", then "0"
    touch::TdcTouchButton* btnClear;
    touch::TdcTouchButton* btnShowAll;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    void BuildKeypad(QWidget* main, int left, int top);
    // Runs a search-driving action with the busy pointer, then shows what it found.
    void Searching(const std::function<void()>& action);

    data::CustomerData& m_data;
    CustomerLookup m_lookup;
    CustomerLookupResult m_result;
};

// Opens the lookup for an entry dialog and hands back what the host chose (Chosen false after Cancel, or
// when the opening search failed and was reported). The code and phone, when given, preselect that customer.
CustomerLookupResult LookUpCustomer(QWidget* owner, const QString& code = {}, const QString& phone = {});

} // namespace customers
