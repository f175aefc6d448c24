/*
 * Passes a table's holds to and from TableItems, stamping each new hold with the server's time and
 * the user code given at construction.
 */
#include "tables/Holds.h"

#include "data/TableItems.h"

namespace tables {
namespace {

constexpr int kNoteLength = 60;

} // namespace

std::vector<data::HoldRow> Holds::HoldsOf(const QString& tableCode) {
    return data::TableItems(m_connection).holdsOf(tableCode);
}

int Holds::AddHold(const QString& tableCode, const QDateTime& startTime, const QString& note) {
    // The note is cut with left(60), so a shorter note passes whole.
    return data::TableItems(m_connection)
        .addHold(tableCode, startTime, note.left(kNoteLength), m_clock.serverNow(), m_userCode);
}

bool Holds::RemoveHold(int number) {
    return data::TableItems(m_connection).removeHold(number);
}

} // namespace tables
