/*
 * Runs the customer lookup dialog and, when a code comes back, reads that customer from the
 * customer file inside a guard. The result carries the file's code and name with the phone entered
 * in the lookup.
 */
#include "customers/CustomerForEntry.h"

#include "app/BigMessage.h"
#include "app/OVTCommon.h"
#include "app/dmOVTMain.h"
#include "customers/ActionGuard.h"
#include "customers/CustomerLookupDialog.h"

namespace customers {

std::optional<ChosenCustomer> ChooseCustomerForEntry(QWidget* owner) {
    const CustomerLookupResult result = LookUpCustomer(owner);
    if (!result.Chosen)
        return std::nullopt;
    std::optional<data::Customer> customer;
    // When the guarded read fails, nothing is returned and the not-found box is not shown.
    if (!Guarded([&] {
            data::CustomerData data(app::DataModuleMain->GetDataConnection(), app::DataModuleMain->Clock());
            customer = data.FindCustomer(result.Code);
        }))
        return std::nullopt;
    if (!customer) {
        app::BigMessageDlg(owner, QStringLiteral("Customer not found!"), app::bmError);
        return std::nullopt;
    }
    // The phone comes from the digits entered in the lookup, not from the customer's record.
    return ChosenCustomer{customer->Code, customer->Name, app::FormatPhone(result.Phone)};
}

} // namespace customers
