#include "floorplan/TableLayout.h"

namespace floorplan::TableLayout {

// Placeholder until the floor-plan screen lands: opens nothing.
QString Execute(QWidget*, int, int, int&, bool, const QString&)
{
    return {};
}

} // namespace floorplan::TableLayout
