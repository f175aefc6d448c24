#pragma once

#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

namespace testsupport {

// Stands in for a kind of message box while it lives: records each message and answers it with the queued
// answers in turn, then with true (OK, Yes). Install is the seam's setter; it returns the handler it replaces.
template <typename Kind, typename Handler, Handler (*Install)(Handler)>
class MessageRecorder {
public:
    MessageRecorder() {
        m_previous = Install([this](Kind kind, const QString& text) {
            kinds.push_back(kind);
            texts << text;
            if (whileShown)
                whileShown(text);
            if (m_answers.empty())
                return true;
            const bool answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        });
    }
    ~MessageRecorder() { Install(std::move(m_previous)); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    void queueAnswer(bool yes) { m_answers.push_back(yes); }

    std::vector<Kind> kinds;
    QStringList texts;
    // Runs while each message is up, before it is answered: what another station does meanwhile.
    std::function<void(const QString& text)> whileShown;

private:
    Handler m_previous;
    std::deque<bool> m_answers;
};

} // namespace testsupport
