#pragma once

#include <QString>

class QWidget;

namespace floorplan::TableLayout {

// The floor plan, opened modally. SourceList: 0 browse, 1 seat the WaitList party SourceNumber, 2 seat the
// Reservation party SourceNumber, 4 show where the seated Reservation party SourceNumber sits. Callers re-read
// their own lists afterwards; OrderNumber is set to -1 only when there are no rooms.
QString Execute(QWidget* AOwner, int SourceList, int SourceNumber, int& OrderNumber, bool IsTablePicker,
                const QString& TableCode);

} // namespace floorplan::TableLayout
