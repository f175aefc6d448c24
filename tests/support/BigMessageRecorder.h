#pragma once

#include "app/BigMessage.h"

#include <QStringList>
#include <deque>
#include <vector>

namespace testsupport {

// Stands in for the large message box while it lives: records each message and answers it with the queued
// answers in turn, then with true (OK, Yes).
class BigMessageRecorder {
public:
    BigMessageRecorder() {
        m_previous = app::SetBigMessageHandler([this](app::TBigMsgDlgType kind, const QString& text) {
            kinds.push_back(kind);
            texts << text;
            if (m_answers.empty())
                return true;
            const bool answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        });
    }
    ~BigMessageRecorder() { app::SetBigMessageHandler(std::move(m_previous)); }
    BigMessageRecorder(const BigMessageRecorder&) = delete;
    BigMessageRecorder& operator=(const BigMessageRecorder&) = delete;

    void queueAnswer(bool yes) { m_answers.push_back(yes); }

    std::vector<app::TBigMsgDlgType> kinds;
    QStringList texts;

private:
    app::BigMessageHandler m_previous;
    std::deque<bool> m_answers;
};

} // namespace testsupport
