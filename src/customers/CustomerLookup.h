#pragma once

#include "data/Customers.h"

#include <QStringList>
#include <vector>

namespace customers {

// How many digits make a telephone number whole: a local number or a full one.
struct PhoneLengths {
    int Short = 7;
    int Long = 10;
};
PhoneLengths LocalePhoneLengths(); // the station's locale

// The panel over the empty list and what it says.
inline const QString kHintStart =
    QStringLiteral("Enter phone number\nor search by name or address.\n\nSearch results will appear here.");
inline const QString kHintNoPhoneMatch =
    QStringLiteral("No phone number matches found.\n\nHas this customer ordered before?\n\nFind customer by "
                   "name using button "
                   "on right.");
inline const QString kHintNoMatch = QStringLiteral("No matches found.");

struct HintPanel {
    bool Visible = false;
    bool ArrowShown = false; // points at "Search Name or Address"; kept while the panel is hidden
    QString Text;

    // Shows or hides the panel; an empty result alternates the long text with its arrow and the short one.
    void Show(bool show, bool noMatch);
};

// The colour of "New": as designed until the number first changes, then highlighted while a whole number
// has found nobody.
enum class NewButtonLook { Design, Plain, Highlighted };

// The button that closed the lookup.
enum class CustomerLookupEnd { OK, New, Cancel };

// What the lookup hands back to the dialog that opened it.
struct CustomerLookupResult {
    CustomerLookupEnd End = CustomerLookupEnd::Cancel;
    QString Code;       // the chosen customer's; empty after New and Cancel
    QString Phone;      // the digits in the number display, also after Cancel
    QString CallerName; // after New: the name of the caller-ID line held, when no customer was chosen
    QString Contact;
    QString Email;
};

// The customer lookup without its widgets: the number typed digit by digit (searching by itself once it
// is whole), the searches, the rows found and the state of OK, "New" and the hint panel.
class CustomerLookup {
public:
    static constexpr int kPageRows = 200;

    CustomerLookup(data::Customers& customers, PhoneLengths lengths)
        : m_customers(customers), m_lengths(lengths) {}

    // The opening list: the customer of a given code with its phone chosen, else every phone or the hint.
    void Start(const QString& code, const QString& phone, bool showAll);

    // False (and nothing changes) when the number is already at its longest: the caller beeps.
    bool AddDigit(QChar digit);
    void Backspace();
    void Clear();
    // The one road by which typed and caller-ID numbers enter: shows, searches when whole, records.
    void SetSearchPhone(const QString& digits);
    void ShowAll();
    // The name-or-address search; an empty text lists every phone.
    void SearchText(const QString& text);
    // A row tapped: it becomes the chosen customer; nothing is searched.
    void TapRow(int row);
    // A number added to the chosen customer: it is shown, searched and its row chosen.
    void PhoneAdded(const QString& number);

    // The closing buttons. OK does nothing (and gives false) while it is disabled.
    bool Ok(CustomerLookupResult& result) const;
    CustomerLookupResult New() const;
    CustomerLookupResult Cancel() const;

    // More rows of the last search, for a list scrolled to its end.
    bool CanFetchMore() const { return m_moreRows; }
    void FetchMore();

    QString SearchPhone() const { return m_searchPhone; }
    bool DisplayComplete() const { return m_displayComplete; }
    bool IsComplete(const QString& digits) const;
    bool HaveCustomer() const { return m_haveCustomer; }
    bool OkEnabled() const { return m_okEnabled; }
    NewButtonLook NewLook() const { return m_newLook; }
    const HintPanel& Hint() const { return m_hint; }
    const std::vector<data::CustomerPhoneRow>& Rows() const { return m_rows; }
    int CurrentRow() const { return m_currentRow; }
    // Counts the searches run, so a list knows when its rows start anew.
    int SearchCount() const { return m_searchCount; }
    const data::CustomerPhoneRow* Current() const;
    const QStringList& EnteredNumbers() const { return m_enteredNumbers; }

private:
    void Search(data::CustomerSearchKind kind, const QString& value);
    void SetOnlyPhoneDisplay(const QString& digits);
    void PhoneChanged();
    void SetButtonStatus();
    void EnableOk(bool on);
    void AddPhoneToList();
    void SelectNumber(const QString& number);

    data::Customers& m_customers;
    PhoneLengths m_lengths;
    QString m_searchPhone;
    bool m_displayComplete = false;
    bool m_haveCustomer = false;
    bool m_okEnabled = false;
    NewButtonLook m_newLook = NewButtonLook::Design;
    HintPanel m_hint;
    data::CustomerSearch m_search;
    std::vector<data::CustomerPhoneRow> m_rows;
    bool m_moreRows = false;
    int m_currentRow = -1;
    int m_searchCount = 0;
    QStringList m_enteredNumbers;
};

// The text offered to the name search for a caller's name: its first word when a blank follows it.
QString FirstNameOfCaller(const QString& callerName);

} // namespace customers
