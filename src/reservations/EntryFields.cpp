/*
 * Small helpers shared by the wait and reservation entries: converting between number text and
 * values, the minutes caption, the name-and-size check OK runs, and filling the waiting-area list
 * before it drops down.
 */
#include "reservations/EntryFields.h"

#include "data/WaitList.h"
#include "ui/ActionGuard.h"
#include "ui/BigMessage.h"

#include <QComboBox>

namespace reservations {

QString NumberText(const std::optional<int>& value) {
    return value ? QString::number(*value) : QString();
}

std::optional<int> NumberOf(const QString& text) {
    bool ok = false;
    // toInt fails on empty or non-numeric text, so "" gives none and "12" gives 12.
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QString MinutesCaption(qint64 minutes) {
    return QStringLiteral("%1 minutes").arg(minutes);
}

std::optional<InvalidPartyField> ValidPartyFields(const QString& name, const std::optional<int>& partySize) {
    if (name.isEmpty())
        return InvalidPartyField{QStringLiteral("A blank \"Customer Name\""), PartyField::Name};
    // A missing size and a size of 0 both count as blank. The name is checked first, so when both
    // are blank only the name is reported.
    if (partySize.value_or(0) == 0)
        return InvalidPartyField{QStringLiteral("A blank \"Party Size\""), PartyField::PartySize};
    return std::nullopt;
}

bool OfferWaitingAreas(QWidget* owner, QComboBox* list, data::WaitList& waitList, const QString& current,
                       const QString& niceName) {
    QStringList stations;
    try {
        stations = waitList.waitStations();
    } catch (const std::exception& e) {
        ui::TableEditError(0, niceName, e);
        return false;
    }
    if (stations.isEmpty()) {
        ui::BigMessageDlg(
            owner, QStringLiteral("Wait Stations need to be setup within the Tools center of the Backhall"),
            ui::bmInformation);
        return false;
    }
    list->clear();
    list->addItems(stations);
    // When current is not among the stations, findText gives -1 and no item is chosen.
    list->setCurrentIndex(list->findText(current));
    return true;
}

} // namespace reservations
