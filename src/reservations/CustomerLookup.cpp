/*
 * Keeps one installed lookup in a function-local static. SetCustomerLookup replaces it and
 * LookupCustomer calls it; when the function is empty, LookupCustomer tells the user no lookup
 * exists and gives false.
 */
#include "reservations/CustomerLookup.h"

#include "ui/BigMessage.h"

namespace reservations {
namespace {

CustomerLookup& InstalledLookup() {
    static CustomerLookup lookup;
    return lookup;
}

} // namespace

void SetCustomerLookup(CustomerLookup lookup) {
    InstalledLookup() = std::move(lookup);
}

bool LookupCustomer(QWidget* owner, QString& customerCode, QString& phone) {
    if (InstalledLookup())
        return InstalledLookup()(owner, customerCode, phone);
    ui::BigMessageDlg(owner, QStringLiteral("Customer lookup is not available."), ui::bmInformation);
    return false;
}

} // namespace reservations
