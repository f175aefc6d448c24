#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

namespace testsupport {

// Answers the modal dialogs that a test's actions open, one step for each dialog in the order they appear
// (a dialog that is on top again after another one closed counts as appearing again). A dialog is answered
// once it has stayed on top for a moment, so one that only passes (a pad between two others) is not. A
// dialog that appears when no step is left is closed (rejected) and its title recorded in `unexpected`, so a
// test never hangs on it. Steps run while the dialog is up and close it themselves; a step that opens
// another dialog must do so from the event queue (QTimer::singleShot), since steps do not nest.
class ModalScript {
public:
    using Step = std::function<void(QWidget* modal)>;

    ModalScript() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_onTop.start();
        m_timer.start(5);
    }

    // The next dialog, as the type the step expects (the test fails when it is another kind).
    template <typename Dialog> void then(std::function<void(Dialog*)> step) {
        m_steps.push_back([step](QWidget* modal) {
            auto* dialog = qobject_cast<Dialog*>(modal);
            if (!dialog) {
                ADD_FAILURE() << "expected a " << Dialog::staticMetaObject.className() << ", got "
                              << modal->metaObject()->className() << " \""
                              << modal->windowTitle().toStdString() << "\"";
                QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
                return;
            }
            step(dialog);
        });
    }

    // Runs events until every step has run, no dialog is open, and nothing more opens for a moment.
    bool finish(int timeoutMs = 10000) {
        QElapsedTimer clock;
        clock.start();
        QElapsedTimer quiet;
        quiet.start();
        while (clock.elapsed() < timeoutMs) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            if (!m_steps.empty() || QApplication::activeModalWidget())
                quiet.restart();
            else if (quiet.elapsed() > 60)
                return true;
        }
        return false;
    }

    int stepsLeft() const { return static_cast<int>(m_steps.size()); }
    QStringList unexpected;

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != m_candidate) {
            m_candidate = modal;
            m_onTop.restart();
            return;
        }
        if (modal && modal == m_current && m_onTop.elapsed() > kStuckMs) {
            // The step left it open and nothing else came: close it so the test fails instead of hanging.
            unexpected << QStringLiteral("left open: ") + modal->windowTitle();
            m_onTop.restart();
            QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
            return;
        }
        if (!modal || modal == m_current || !modal->isVisible() || m_onTop.elapsed() < kSettleMs)
            return;
        m_current = modal;
        if (m_steps.empty()) {
            unexpected << modal->windowTitle();
            QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
            return;
        }
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        step(modal);
    }

    static constexpr int kSettleMs = 100;
    static constexpr int kStuckMs = 10000;

    QTimer m_timer;
    std::deque<Step> m_steps;
    QPointer<QWidget> m_current;
    QPointer<QWidget> m_candidate;
    QElapsedTimer m_onTop;
};

} // namespace testsupport
