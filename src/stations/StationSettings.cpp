/*
 * The server stations screen's rules, kept apart from its widgets: the context taken from the
 * running data module, the mapping between list columns and sort orders, sorting, the order saved
 * in the registry, cell colours, and the change of a station's server in a transaction. compareBy
 * decides the primary order and SortStations breaks ties by station number. Number order therefore
 * sorts purely by number.
 */
#include "stations/StationSettings.h"

#include "core/Colors.h"
#include "data/Staff.h"
#include "db/Transaction.h"
#include "platform/RegistryKey.h"
#include "services/ApplicationServices.h"
#include "services/DataModule.h"
#include "tables/ProgramRegistryKey.h"

#include <algorithm>

namespace stations {
namespace {

const QString kStationOrder = QStringLiteral("Server Station Order");
constexpr int kSelectedGrey = 0x808080;

// Before, after or beside: <0, >0 or 0.
int compareBy(StationOrder order, const data::ServerStationRow& a, const data::ServerStationRow& b) {
    switch (order) {
    case StationOrder::Description:
        return a.description.compare(b.description, Qt::CaseInsensitive);
    case StationOrder::ServerName:
        return a.serverName.compare(b.serverName, Qt::CaseInsensitive);
    case StationOrder::LastSeated:
        // A station never seated at has an invalid time and sorts before any valid one.
        if (a.lastSeated.isValid() != b.lastSeated.isValid())
            return a.lastSeated.isValid() ? 1 : -1;
        return a.lastSeated < b.lastSeated ? -1 : (b.lastSeated < a.lastSeated ? 1 : 0);
    case StationOrder::Number:
        // Number order makes every pair a tie, so the number tie-break in SortStations decides
        // alone.
        break;
    }
    return 0;
}

} // namespace

StationSettingsContext RunningStationSettingsContext() {
    // Dereferenced without a check, so the main data module must exist before the screen is
    // opened.
    services::DataModule& dm = *services::DataModuleMain;
    return {dm.GetDataConnection(), dm.Clock(), dm.UserID(),
            services::applicationServices().GetCurrentBusinessDay(), platform::RegistryKey::defaultFile()};
}

StationOrder OrderOfColumn(StationColumn column) {
    switch (column) {
    case scServerName:
        return StationOrder::ServerName;
    case scLastSeated:
        return StationOrder::LastSeated;
    case scDescription:
        // The description column, and any value that is not one of the three, gives description
        // order.
        break;
    }
    return StationOrder::Description;
}

std::optional<StationColumn> SortedColumn(StationOrder order) {
    switch (order) {
    case StationOrder::Description:
        return scDescription;
    case StationOrder::ServerName:
        return scServerName;
    case StationOrder::LastSeated:
        return scLastSeated;
    case StationOrder::Number:
        break;
    }
    return std::nullopt;
}

void SortStations(std::vector<data::ServerStationRow>& stations, StationOrder order) {
    std::stable_sort(stations.begin(), stations.end(),
                     [order](const data::ServerStationRow& a, const data::ServerStationRow& b) {
                         const int c = compareBy(order, a, b);
                         // Example: "bar" as station 4 and "Bar" as station 2 compare equal by
                         // description, so station 2 comes first.
                         return c != 0 ? c < 0 : a.number < b.number;
                     });
}

StationOrder GetStationOrderFromRegistry(platform::RegistryKey& registry) {
    if (!registry.OpenKeyReadOnly(tables::kProgramRegistryKey))
        return StationOrder::Description;
    StationOrder order = StationOrder::Description;
    try {
        if (registry.ValueExists(kStationOrder)) {
            const int stored = registry.ReadInteger(kStationOrder);
            // 0 (number order) and any value outside 1..3 are ignored, so number order never
            // survives a reopening.
            if (stored >= 1 && stored <= 3)
                order = StationOrder(stored);
        }
    } catch (const platform::RegistryError&) {
        // A value of another type counts as none.
    }
    registry.CloseKey();
    return order;
}

void SetStationOrderToRegistry(platform::RegistryKey& registry, StationOrder order) {
    registry.OpenKey(tables::kProgramRegistryKey, true);
    registry.WriteInteger(kStationOrder, int(order));
    registry.CloseKey();
}

ui::CellLook StationCellLook(StationColumn column, const data::ServerStationRow& station, bool selected) {
    // A colour of 0 means the station has none and gets the default look.
    if (column == scDescription)
        return station.color == 0
                   ? ui::CellLook{}
                   : ui::CellLook{station.color, core::TextColorOn(station.color), false, false};
    return selected ? ui::CellLook{kSelectedGrey, core::kColorWhite, false, false} : ui::CellLook{};
}

ServerChange ChangeStationServer(db::Connection& connection, int stationNumber, const QString& staffCode) {
    db::Transaction transaction(connection);
    QString serverCode;
    QString serverName;
    // For kNoServerCode, code and name both stay empty and the station's server is cleared.
    if (staffCode != kNoServerCode) {
        const std::optional<QString> name = data::Staff(connection).serverName(staffCode);
        // Returns before the commit, so nothing is committed.
        if (!name)
            return ServerChange::StaffGone;
        serverCode = staffCode;
        serverName = *name;
    }
    // setServer answers false when no station has that number.
    if (!data::ServerStations(connection).setServer(stationNumber, serverCode, serverName))
        return ServerChange::StationGone;
    transaction.commit();
    return ServerChange::Changed;
}

} // namespace stations
