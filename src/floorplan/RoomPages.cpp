/*
 * Saves and restores which floor-plan page to show. It stores a room's layout position under the
 * program's registry key and maps it back to a page index in the rooms list.
 */
#include "floorplan/RoomPages.h"

#include "platform/RegistryKey.h"
#include "tables/ProgramRegistryKey.h"

namespace floorplan {
namespace {
const QString kRoomPosition = QStringLiteral("Room Position");
} // namespace

// Returns the index of the first room with that layout position.
std::optional<int> PageOfLayoutPosition(const std::vector<data::RoomRow>& rooms, int layoutPosition) {
    for (size_t page = 0; page < rooms.size(); ++page)
        if (rooms[page].layoutPosition == layoutPosition)
            return int(page);
    return std::nullopt;
}

std::optional<int> GetRoomPositionFromRegistry(platform::RegistryKey& registry,
                                               const std::vector<data::RoomRow>& rooms) {
    if (!registry.OpenKeyReadOnly(tables::kProgramRegistryKey))
        return std::nullopt;
    // Starts at page 0, which stands whenever the value is missing, names no room, or cannot be
    // read as an integer.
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
    registry.OpenKey(tables::kProgramRegistryKey, true);
    registry.WriteInteger(kRoomPosition, layoutPosition);
    registry.CloseKey();
}

} // namespace floorplan
