#include "floorplan/RoomPages.h"

#include "db/Query.h"
#include "platform/RegistryKey.h"

namespace floorplan {
namespace {
const QString kProgramKey = QStringLiteral("\\Software\\Orvanta\\Ridod Irazeruzez");
const QString kRoomPosition = QStringLiteral("Room Position");
} // namespace

std::vector<RoomRow> LoadRooms(db::Connection& connection) {
    db::Query q(connection, QStringLiteral("SELECT \"Number\", \"Name\", \"Layout Position\"\n"
                                           "FROM \"Room\"\n"
                                           "ORDER BY \"Layout Position\", \"Number\""));
    q.exec();
    std::vector<RoomRow> rooms;
    while (q.next())
        rooms.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt()});
    return rooms;
}

std::optional<int> PageOfLayoutPosition(const std::vector<RoomRow>& rooms, int layoutPosition) {
    for (size_t page = 0; page < rooms.size(); ++page)
        if (rooms[page].layoutPosition == layoutPosition)
            return int(page);
    return std::nullopt;
}

std::optional<int> GetRoomPositionFromRegistry(platform::RegistryKey& registry,
                                               const std::vector<RoomRow>& rooms) {
    if (!registry.OpenKeyReadOnly(kProgramKey))
        return std::nullopt;
    std::optional<int> page = 0;
    if (registry.ValueExists(kRoomPosition)) {
        try {
            page = PageOfLayoutPosition(rooms, registry.ReadInteger(kRoomPosition)).value_or(0);
        } catch (const platform::RegistryError&) {
            // A value of another type counts as no saved page.
        }
    }
    registry.CloseKey();
    return page;
}

void SetRoomPositionToRegistry(platform::RegistryKey& registry, int layoutPosition) {
    registry.OpenKey(kProgramKey, true);
    registry.WriteInteger(kRoomPosition, layoutPosition);
    registry.CloseKey();
}

std::optional<int> LayoutPositionOfTable(db::Connection& connection, const QString& tableCode) {
    const QVariant position = db::scalar(connection,
                                         QStringLiteral("SELECT rm.\"Layout Position\"\n"
                                                        "FROM \"DiningTable\" dt, \"Room\" rm\n"
                                                        "WHERE dt.\"Code\" = :code\n"
                                                        "  AND dt.\"Room\" = rm.\"Number\""),
                                         {{QStringLiteral(":code"), tableCode}});
    if (!position.isValid())
        return std::nullopt;
    return position.toInt();
}

QString TableOfSeatedReservation(db::Connection& connection, int reservationNumber) {
    return db::scalar(connection,
                      QStringLiteral("SELECT dti.\"Table Code\"\n"
                                     "FROM \"DiningTableItem\" dti, \"Room\" rm,\n"
                                     "     \"DiningTable\" dt\n"
                                     "WHERE dti.\"Source List\" = 'Reservation'\n"
                                     "  AND dti.\"Source Number\" = :number\n"
                                     "  AND dti.\"Status\" = 'Seated'\n"
                                     "  AND dti.\"Table Code\" = dt.\"Code\"\n"
                                     "  AND dt.\"Room\" = rm.\"Number\"\n"
                                     "ORDER BY dti.\"Number\""),
                      {{QStringLiteral(":number"), reservationNumber}})
        .toString();
}

} // namespace floorplan
