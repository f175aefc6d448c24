/*
 * Fills a city, state and country from the address directory by postal code, and tells the user
 * when the code is unknown.
 */
#include "services/PostalCodeLookup.h"

#include "data/AddressDirectory.h"
#include "services/UserMessages.h"

namespace services {

bool GetCityState(db::Connection& connection, const QString& sZipCode, QString& sCity, QString& sState,
                  QString& sCountry) {
    if (sZipCode.isEmpty())
        return true;
    const std::optional<data::PostalPlace> place = data::AddressDirectory(connection).postalPlace(sZipCode);
    if (!place) {
        showDialog(DialogKind::Error,
                   QStringLiteral("Invalid postal code.  This postal code is not found in database."));
        return false;
    }
    // The out-values are written only here, so after an empty code or a false answer they keep the
    // caller's text.
    sCity = place->city;
    sState = place->state;
    sCountry = place->country;
    return true;
}

} // namespace services
