/*
 * Helpers shared by the party entry dialogs' status keys: one builds a key, one says whether the
 * keys may change a given status, and one turns the keys' states into a status.
 */
#include "touch/StatusKey.h"

#include "data/PartyStatus.h"
#include "touch/TouchKey.h"
#include "ui/ComponentStyles.h"
#include "ui/Fonts.h"

namespace touch {

TouchKey* StatusKey(QWidget* box, const QString& caption, const QRect& where, int fontPixels) {
    auto* key = new TouchKey(box);
    ui::SetTag(key, 99);
    key->SetCaption(caption);
    key->SetColor(Qt::white);
    key->SetColorWhenDown(clSilver);
    // Every key made here gets group 1, so all the status keys on one box share a single group.
    key->SetGroupIndex(1);
    key->setFont(ui::ArialFont(fontPixels, true));
    key->setGeometry(where);
    return key;
}

bool StatusChoosable(const QString& status) {
    return status == data::status::kWaiting || status == data::status::kNotYetArrived ||
           status == data::status::kCancelled;
}

QString StatusOfButtons(bool waitingDown, bool notYetArrivedDown, bool cancelledDown,
                        const QString& current) {
    // The order of the checks decides when more than one key is down: Waiting wins over the
    // others.
    if (waitingDown)
        return data::status::kWaiting;
    if (notYetArrivedDown)
        return data::status::kNotYetArrived;
    if (cancelledDown)
        return data::status::kCancelled;
    return current;
}

} // namespace touch
