#pragma once

#include "core/ServerClock.h"
#include "data/Customers.h"

#include <QDialog>

class QLabel;
class QListWidget;

namespace ui {
class RoundedButton;
}

namespace customers {

// "Add or Remove Phone Numbers": gives a customer the numbers typed in the customer lookup (left) and takes
// numbers on file (right) away, each at once; a customer always keeps at least one number.
class PhoneNumbersDialog : public QDialog {
    Q_OBJECT
public:
    PhoneNumbersDialog(QWidget* owner, data::Customers& customers, core::ServerClock& clock,
                       const QString& customerCode, const QString& customerName, const QStringList& numbers);

    // The number added last while the dialog was open; empty when none was.
    QString LastPhoneAdded() const { return m_lastPhoneAdded; }

    void AddPhone();
    void DeletePhone();
    // Reads the customer's numbers again; the first becomes the current row.
    void ShowExisting();

    QLabel* labName;
    QListWidget* lbPhones;
    QListWidget* gridPhone;
    ui::RoundedButton* btnAddPhone;
    ui::RoundedButton* btnDelete;
    ui::RoundedButton* btnClose;

    // Shows the dialog; the number added last, or empty.
    static QString Execute(QWidget* owner, data::Customers& customers, core::ServerClock& clock,
                           const QString& customerCode, const QString& customerName,
                           const QStringList& numbers);

private:
    data::Customers& m_customers;
    core::ServerClock& m_clock;
    QString m_customerCode;
    QString m_lastPhoneAdded;
};

// The texts the dialog tells the host.
inline const QString kLastNumberWarning = QStringLiteral(
    "Every customer needs at least one phone number.  This phone number cannot be deleted unless "
    "a new number is added first.");
inline const QString kNumberOnFileMessage =
    QStringLiteral("This phone number is already on file for this customer.");
QString DeletePhoneQuestion(const QString& number);

} // namespace customers
