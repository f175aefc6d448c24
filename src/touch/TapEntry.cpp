/*
 * Tracks, through an event filter on the edit and on a multi-line edit's viewport, whether the
 * edit's last entry was a tap.
 */
#include "touch/TapEntry.h"

#include <QAbstractScrollArea>
#include <QFocusEvent>

namespace touch {

TapEntry::TapEntry(QWidget* edit) : QObject(edit) {
    edit->installEventFilter(this);
    // Taps land on the viewport of a multi-line edit.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(edit))
        area->viewport()->installEventFilter(this);
}

TapEntry* TapEntry::Watch(QWidget* edit) {
    return new TapEntry(edit);
}

bool TapEntry::eventFilter(QObject* watched, QEvent* event) {
    // Focus gained for any other reason clears the flag. A mouse release sets it even when the
    // edit already had focus. The event always passes on.
    if (event->type() == QEvent::FocusIn)
        m_tapped = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
    else if (event->type() == QEvent::MouseButtonRelease)
        m_tapped = true;
    return QObject::eventFilter(watched, event);
}

} // namespace touch
