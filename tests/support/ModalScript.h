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
// (a dialog that is on top again after another one closed counts as appearing again). A dialog of the kind
// the next step expects is answered at once; any other only once it has stayed on top for a moment, so one
// that only passes (the entry dialog between two of its pads) is not. A dialog that stays when no step is
// left is closed (rejected) and its title recorded in `unexpected`, as is one a step left open, so a test
// never hangs on it. Steps run while the dialog is up and close it themselves; a step may open a further
// dialog, whose step then runs inside it.
class ModalScript {
public:
    ModalScript() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_onTop.start();
        m_timer.start(kPollMs);
    }
    // A script that ends with a step that never ran, or after a dialog no step answered, fails its test.
    ~ModalScript() {
        EXPECT_EQ(stepsLeft(), 0) << "steps that never ran";
        EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join(QLatin1Char(',')).toStdString();
    }

    // The next dialog, as the type the step expects (the test fails when it is another kind).
    template <typename Dialog> void then(std::function<void(Dialog*)> step) {
        auto run = [step](QWidget* modal) {
            auto* dialog = qobject_cast<Dialog*>(modal);
            if (!dialog) {
                ADD_FAILURE() << "expected a " << Dialog::staticMetaObject.className() << ", got "
                              << modal->metaObject()->className() << " \""
                              << modal->windowTitle().toStdString() << "\"";
                QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
                return;
            }
            step(dialog);
        };
        m_steps.push_back({&Dialog::staticMetaObject, std::move(run)});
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
    struct Step {
        const QMetaObject* dialogType;
        std::function<void(QWidget* modal)> run;
    };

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
        if (!modal || modal == m_current || !modal->isVisible())
            return;
        const bool expected = !m_steps.empty() && m_steps.front().dialogType->cast(modal);
        if (!expected && m_onTop.elapsed() < kSettleMs)
            return;
        m_current = modal;
        if (m_steps.empty()) {
            unexpected << modal->windowTitle();
            QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
            return;
        }
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        // A timer does not fire again while its own handler runs: a fresh one keeps answering the dialogs
        // the step opens.
        m_timer.start(kPollMs);
        step.run(modal);
    }

    static constexpr int kPollMs = 5;
    static constexpr int kSettleMs = 100;
    static constexpr int kStuckMs = 10000;

    QTimer m_timer;
    std::deque<Step> m_steps;
    QPointer<QWidget> m_current;
    QPointer<QWidget> m_candidate;
    QElapsedTimer m_onTop;
};

} // namespace testsupport
