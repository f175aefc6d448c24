#pragma once

#include "core/ServerClock.h"
#include "data/ServerStations.h"
#include "db/Connection.h"
#include "ui/CellLook.h"

#include <QDate>
#include <optional>
#include <vector>

namespace platform {
class RegistryKey;
}

// The rules of the server stations screen: the order of its list, the colours of its cells and the change of
// a station's server.
namespace stations {

// What the stations screen works with: the station's data connection and clock, the signed-in user, the
// business day whose open orders keep a table as it is, and the registry file keeping the list's order.
struct StationSettingsContext {
    db::Connection& connection;
    core::ServerClock& clock;
    QString userCode;
    QDate businessDay;
    QString registryFile;
};

// The running station's, with the business day as it is now.
StationSettingsContext RunningStationSettingsContext();

// The list's order; the numbers are those the registry keeps.
enum class StationOrder { Number = 0, Description = 1, ServerName = 2, LastSeated = 3 };

// The list's columns.
enum StationColumn { scDescription = 0, scServerName = 1, scLastSeated = 2 };

StationOrder OrderOfColumn(StationColumn column);
// The column whose title carries the sort mark; nothing in number order.
std::optional<StationColumn> SortedColumn(StationOrder order);
// Ties keep number order; stations never seated at come first by last seated.
void SortStations(std::vector<data::ServerStationRow>& stations, StationOrder order);

// The order saved when the screen last closed: by description unless another of the three title orders was
// saved.
StationOrder GetStationOrderFromRegistry(platform::RegistryKey& registry);
// Saves the order, making the key when missing; number order is saved as 0, which the next opening ignores.
void SetStationOrderToRegistry(platform::RegistryKey& registry, StationOrder order);

// The station's colour behind its description (white for none, with text that stands out on it); the other
// cells grey with white text on the selected row, else white with black text.
ui::CellLook StationCellLook(StationColumn column, const data::ServerStationRow& station, bool selected);

// The staff picker's answer for "no server".
inline const QString kNoServerCode = QStringLiteral("-NOASSGN");

enum class ServerChange { Changed, StaffGone, StationGone };

// In one transaction: the staff member of that code becomes the station's server, under the name staff are
// shown by; kNoServerCode clears both. Nothing is written when the staff member or the station is no longer
// there.
ServerChange ChangeStationServer(db::Connection& connection, int stationNumber, const QString& staffCode);

} // namespace stations
