#pragma once

#include "core/ServerClock.h"
#include "customers/CustomerLookup.h"
#include "data/CallerIdLines.h"

#include <QDialog>
#include <vector>

class QLabel;

namespace ui {
class RoundedButton;
}

namespace touch {
class TouchKey;
}

namespace customers {

class CallerIdPanel;
class CustomerPhoneGrid;

// "Select Customer": finds a customer by the telephone number typed on its keypad or taken from a ringing
// caller-ID line, by a name or address, or in the list of every phone, and hands the choice back.
class CustomerLookupDialog : public QDialog {
    Q_OBJECT
public:
    // Opens the lookup for an entry dialog and hands back what the host chose (the end Cancel also when the
    // opening search failed and was reported). The code and phone, when given, preselect that customer.
    static CustomerLookupResult Execute(QWidget* owner, const QString& code = {}, const QString& phone = {});

    CustomerLookupDialog(QWidget* owner, data::Customers& customers, data::CallerIdLines& lines,
                         core::ServerClock& clock, PhoneLengths lengths);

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
    ui::RoundedButton* btnOK;
    ui::RoundedButton* btnCancel;
    ui::RoundedButton* btnNew;
    ui::RoundedButton* btnSearchNameAddress;
    ui::RoundedButton* btnAddPhoneNumber;
    touch::TouchKey* btnBackspace;
    std::vector<touch::TouchKey*> btnDigits; // "1" to "9", then "0"
    touch::TouchKey* btnClear;
    touch::TouchKey* btnShowAll;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    void BuildKeypad(QWidget* main, int left, int top);
    // Runs a search-driving action with the busy pointer, then shows what it found.
    void Searching(const std::function<void()>& action);

    data::Customers& m_customers;
    core::ServerClock& m_clock;
    CustomerLookup m_lookup;
    CustomerLookupResult m_result;
};

// The lookup as the wait entry and the reservation entry open it: true when a customer was chosen (OK or
// New), with the customer's code (empty after New) and the digits of the number typed.
bool LookUpCustomerForEntry(QWidget* owner, QString& customerCode, QString& phone);

} // namespace customers
