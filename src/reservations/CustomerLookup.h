#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace reservations {

// The customer lookup that "Search..." of the wait entry and of the reservation entry opens: true when a
// customer was chosen, with the customer's code and the phone number the host typed (digits only).
using CustomerLookup = std::function<bool(QWidget* owner, QString& customerCode, QString& phone)>;

// Installs the lookup (the composition root does, once the lookup exists); an empty one goes back to telling
// that no lookup is available.
void SetCustomerLookup(CustomerLookup lookup);

// Opens the installed lookup; without one says "Customer lookup is not available." and gives false.
bool LookupCustomer(QWidget* owner, QString& customerCode, QString& phone);

} // namespace reservations
