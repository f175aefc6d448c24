#pragma once

#include "data/DiningRoom.h"

#include <optional>
#include <vector>

namespace platform {
class RegistryKey;
}

// The rooms of the floor plan, one page each, and which page is shown.
namespace floorplan {

// The page a room of the given layout position is shown on, or nothing.
std::optional<int> PageOfLayoutPosition(const std::vector<data::RoomRow>& rooms, int layoutPosition);

// The page saved when the floor plan last closed: the page of the saved "Room Position" when a room has it,
// else the first page; nothing (the page control's own choice) when the key is missing.
std::optional<int> GetRoomPositionFromRegistry(platform::RegistryKey& registry,
                                               const std::vector<data::RoomRow>& rooms);
// Saves the layout position of the page shown, making the key when missing.
void SetRoomPositionToRegistry(platform::RegistryKey& registry, int layoutPosition);

} // namespace floorplan
