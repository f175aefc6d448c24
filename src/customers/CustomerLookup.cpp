/*
 * Keeps the customer lookup screen's state without any widgets: the typed phone digits, the result
 * rows fetched a page at a time, the current row, the OK and New button states, the hint and the
 * numbers typed so far. Keypad calls go through SetSearchPhone, which searches by the formatted
 * phone once the digits reach the locale's short or long length. Text search, show-all, row taps
 * and PhoneAdded replace the rows directly. Ok, New and Cancel package the outcome as a
 * CustomerLookupResult.
 */
#include "customers/CustomerLookup.h"

#include "services/LocaleFormats.h"
#include "services/PhoneFields.h"

namespace customers {

using data::CustomerSearchKind;

PhoneLengths LocalePhoneLengths() {
    return {services::MyPhoneLenShort, services::MyPhoneLenLong};
}

void HintPanel::Show(bool show, bool noMatch) {
    Visible = show;
    if (!show)
        return;
    // Each empty search alternates the text between the no-phone-match hint with its arrow and the
    // plain no-match hint. A search that finds rows hides the panel and leaves the text as it was.
    if (!noMatch) {
        Text = kHintStart;
        ArrowShown = false;
    } else if (!ArrowShown) {
        Text = kHintNoPhoneMatch;
        ArrowShown = true;
    } else {
        Text = kHintNoMatch;
        ArrowShown = false;
    }
}

void CustomerLookup::Start(const QString& code, const QString& phone, bool showAll) {
    EnableOk(false);
    if (!code.isEmpty()) {
        // With a code given, the customer counts as found even when the search returns no rows,
        // but Ok still needs a current row.
        Search(CustomerSearchKind::CustomerCode, code.toUpper());
        SelectNumber(phone);
        SetOnlyPhoneDisplay(services::KeepOnlyDigits(phone));
        m_haveCustomer = true;
        SetButtonStatus();
    } else if (showAll) {
        Search(CustomerSearchKind::All, QString());
    } else {
        m_hint.Show(true, false);
    }
}

bool CustomerLookup::IsComplete(const QString& digits) const {
    // With lengths 7 and 10, seven or ten digits are complete and eight are not.
    return digits.size() == m_lengths.Short || digits.size() == m_lengths.Long;
}

bool CustomerLookup::AddDigit(QChar digit) {
    // Once the long length is reached, further digits are refused and the caller gets false.
    if (m_searchPhone.size() >= m_lengths.Long)
        return false;
    SetSearchPhone(m_searchPhone + digit);
    return true;
}

void CustomerLookup::Backspace() {
    if (!m_searchPhone.isEmpty())
        SetSearchPhone(m_searchPhone.chopped(1));
}

void CustomerLookup::Clear() {
    SetSearchPhone(QString());
}

void CustomerLookup::SetSearchPhone(const QString& digits) {
    // The order matters: SetButtonStatus reads the m_haveCustomer that PhoneChanged has just set.
    SetOnlyPhoneDisplay(digits);
    PhoneChanged();
    SetButtonStatus();
    AddPhoneToList();
}

void CustomerLookup::ShowAll() {
    Search(CustomerSearchKind::All, QString());
}

void CustomerLookup::SearchText(const QString& text) {
    if (text.isEmpty())
        Search(CustomerSearchKind::All, QString());
    else
        Search(CustomerSearchKind::NameOrAddress, text.toUpper());
}

void CustomerLookup::TapRow(int row) {
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    m_currentRow = row;
    // A tapped row's digits replace the search phone without a new search and without updating
    // m_displayComplete.
    m_searchPhone = services::KeepOnlyDigits(m_rows[row].number);
    m_haveCustomer = true;
    EnableOk(true);
}

void CustomerLookup::PhoneAdded(const QString& number) {
    SetOnlyPhoneDisplay(services::KeepOnlyDigits(number));
    Search(CustomerSearchKind::Phone, number);
    SelectNumber(number);
    m_haveCustomer = true;
    SetButtonStatus();
}

bool CustomerLookup::Ok(CustomerLookupResult& result) const {
    const data::CustomerPhoneRow* row = Current();
    if (!m_okEnabled || !row)
        return false;
    // The result carries the row's code, contact and email and the entered digits, and leaves the
    // fourth field blank.
    result = {CustomerLookupEnd::OK, row->code, m_searchPhone, QString(), row->contact, row->email};
    return true;
}

CustomerLookupResult CustomerLookup::New() const {
    return {CustomerLookupEnd::New, QString(), m_searchPhone, QString(), QString(), QString()};
}

CustomerLookupResult CustomerLookup::Cancel() const {
    return {CustomerLookupEnd::Cancel, QString(), m_searchPhone, QString(), QString(), QString()};
}

void CustomerLookup::FetchMore() {
    if (!m_moreRows)
        return;
    const std::vector<data::CustomerPhoneRow> page =
        m_customers.search(m_search, static_cast<int>(m_rows.size()), kPageRows);
    m_rows.insert(m_rows.end(), page.begin(), page.end());
    m_moreRows = static_cast<int>(page.size()) == kPageRows;
}

const data::CustomerPhoneRow* CustomerLookup::Current() const {
    return m_currentRow >= 0 && m_currentRow < static_cast<int>(m_rows.size()) ? &m_rows[m_currentRow]
                                                                               : nullptr;
}

void CustomerLookup::Search(CustomerSearchKind kind, const QString& value) {
    m_search = {kind, value};
    ++m_searchCount;
    m_rows = m_customers.search(m_search, 0, kPageRows);
    m_moreRows = static_cast<int>(m_rows.size()) == kPageRows;
    // A new search selects its first row, or none (-1) when nothing matched.
    m_currentRow = m_rows.empty() ? -1 : 0;
    m_hint.Show(m_rows.empty(), true);
}

void CustomerLookup::SetOnlyPhoneDisplay(const QString& digits) {
    m_searchPhone = digits;
    m_displayComplete = IsComplete(digits);
}

void CustomerLookup::PhoneChanged() {
    if (IsComplete(m_searchPhone)) {
        Search(CustomerSearchKind::Phone, services::FormatPhone(m_searchPhone));
        // A complete number counts as a customer only if the phone search found rows; an
        // incomplete one never does.
        m_haveCustomer = !m_rows.empty();
    } else {
        m_haveCustomer = false;
    }
}

void CustomerLookup::SetButtonStatus() {
    m_newLook =
        IsComplete(m_searchPhone) && !m_haveCustomer ? NewButtonLook::Highlighted : NewButtonLook::Plain;
    EnableOk(m_haveCustomer);
}

void CustomerLookup::EnableOk(bool on) {
    m_okEnabled = on;
    if (on)
        m_newLook = NewButtonLook::Plain;
}

void CustomerLookup::AddPhoneToList() {
    if (!IsComplete(m_searchPhone))
        return;
    const QString number = services::FormatPhone(m_searchPhone);
    // Numbers are stored formatted and kept only once each.
    if (!m_enteredNumbers.contains(number))
        m_enteredNumbers << number;
}

void CustomerLookup::SelectNumber(const QString& number) {
    // Selects the first row whose number matches exactly; with no match, the current row stays as
    // it was.
    for (int i = 0; i < static_cast<int>(m_rows.size()); ++i)
        if (m_rows[i].number == number) {
            m_currentRow = i;
            return;
        }
}

QString FirstNameOfCaller(const QString& callerName) {
    const int blank = callerName.indexOf(QLatin1Char(' '));
    // "Ann Lee" gives "Ann". A name with no blank, or with a blank at index 0, is returned whole.
    return blank >= 1 ? callerName.left(blank) : callerName;
}

} // namespace customers
