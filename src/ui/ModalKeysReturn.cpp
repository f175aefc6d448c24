#include "ui/ModalKeysReturn.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace ui {
namespace {

// Watches every window of the application show and hide: one rule for all dialogs, whoever runs them.
class ModalKeysReturn : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Show || type == QEvent::Hide) && !event->spontaneous() &&
            watched->isWidgetType()) {
            auto* window = static_cast<QWidget*>(watched);
            if (window->isWindow() && window->isModal()) {
                if (type == QEvent::Show)
                    m_openers.insert(window, OpenerOf(window));
                else
                    GiveKeysBack(m_openers.take(window));
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The owner's window; a box without an owner was opened by the window that had the keys.
    static QWidget* OpenerOf(const QWidget* window) {
        if (const QWidget* owner = window->parentWidget())
            return owner->window();
        return QApplication::activeWindow();
    }

    // An opener that has gone itself (a dialog that hides while its pad is open) hands on to its own owner.
    static void GiveKeysBack(QWidget* opener) {
        while (opener && !opener->isVisible())
            opener = opener->parentWidget() ? opener->parentWidget()->window() : nullptr;
        if (opener && !opener->isActiveWindow())
            opener->activateWindow();
    }

    QHash<const QObject*, QPointer<QWidget>> m_openers;
};

} // namespace

void GiveKeysBackAfterModalWindows() {
    qApp->installEventFilter(new ModalKeysReturn(qApp));
}

} // namespace ui
