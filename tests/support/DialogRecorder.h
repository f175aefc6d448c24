#pragma once

#include "app/Dialogs.h"

#include <QStringList>
#include <deque>

namespace testsupport {

// Records the standard message boxes a rule shows and answers them: OK, or the queued answers in turn.
class DialogRecorder {
public:
    DialogRecorder() {
        m_previous = app::setDialogHandler([this](app::DialogKind kind, const QString& text) {
            kinds.push_back(kind);
            texts << text;
            if (m_answers.empty())
                return true;
            const bool answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        });
    }
    ~DialogRecorder() { app::setDialogHandler(std::move(m_previous)); }

    void queueAnswer(bool yes) { m_answers.push_back(yes); }

    std::vector<app::DialogKind> kinds;
    QStringList texts;

private:
    app::DialogHandler m_previous;
    std::deque<bool> m_answers;
};

} // namespace testsupport
