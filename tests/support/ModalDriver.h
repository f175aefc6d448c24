#pragma once

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace testsupport {

// Runs step on the next modal dialog of kind T once it is up: a test starts a modal screen after lining up
// what the user does in it. Steps that open a further modal dialog line up that dialog's steps first.
template <class T> void WhenModal(std::function<void(T*)> step) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, step] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        step(dialog);
    });
    poll->start();
}

// Ends the test program when the modal dialogs of a test are still open after the given time, instead of
// leaving it waiting for a user who never comes.
class ModalWatchdog {
public:
    explicit ModalWatchdog(int milliseconds = 20000) {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            std::fputs("A modal dialog of the test was never closed.\n", stderr);
            std::abort();
        });
        m_timer.start(milliseconds);
    }

private:
    QTimer m_timer;
};

} // namespace testsupport
