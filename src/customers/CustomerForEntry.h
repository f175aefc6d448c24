#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace customers {

// A customer from the customer file, as an entry dialog takes it into its party: name, the phone laid
// out, and the customer's code.
struct ChosenCustomer {
    QString Code;
    QString Name;
    QString Phone;
};

// Runs the customer lookup for a wait-list or reservation entry. Nothing when the host cancelled, or when
// the code handed back is not in the customer file (also after New): then "Customer not found!" was shown.
std::optional<ChosenCustomer> ChooseCustomerForEntry(QWidget* owner);

} // namespace customers
