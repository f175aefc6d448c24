#pragma once

#include <QString>
#include <optional>

class QComboBox;
class QWidget;

namespace data {
class WaitList;
}

// What the reservation entry shares with the wait entry of the screen above it.
namespace reservations {

// A number as an edit shows it: empty for none.
QString NumberText(const std::optional<int>& value);
// The number an edit holds; none when it holds no number.
std::optional<int> NumberOf(const QString& text);
// "90 minutes".
QString MinutesCaption(qint64 minutes);

// The fields OK checks, in this order.
enum class PartyField { Name, PartySize, Phone };
struct InvalidPartyField {
    QString Error; // the start of the message; " is not valid!" follows
    PartyField Field;
};
// A name and a party size.
std::optional<InvalidPartyField> ValidPartyFields(const QString& name, const std::optional<int>& partySize);

// Fills the waiting-area list with the waiting areas before it drops down, `current` chosen. With none set
// up it says so and the list stays closed; a failure to read them is told with niceName (the entry's row).
bool OfferWaitingAreas(QWidget* owner, QComboBox* list, data::WaitList& waitList, const QString& current,
                       const QString& niceName);

} // namespace reservations
