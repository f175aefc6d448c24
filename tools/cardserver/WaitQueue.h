#pragma once

#include <QtGlobal>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace cardserver {

// Items that wait in the order they came, each until its deadline. Taking the oldest, dropping any one and
// taking those whose time is up each cost O(log n) whatever the queue's length, so that a long queue slows
// nobody down.
template <typename T> class WaitQueue {
public:
    using Handle = quint64;

    Handle push(T item, qint64 deadline) {
        const Handle handle = m_next++;
        m_items.emplace(handle, Entry{std::move(item), deadline});
        m_deadlines.emplace(deadline, handle);
        return handle;
    }

    bool empty() const { return m_items.empty(); }
    std::size_t size() const { return m_items.size(); }

    // The oldest item; the queue must not be empty.
    std::pair<Handle, T> takeOldest() { return take(m_items.begin()); }

    // False when the item is no longer there.
    bool remove(Handle handle) {
        const auto it = m_items.find(handle);
        if (it == m_items.end())
            return false;
        take(it);
        return true;
    }

    std::optional<qint64> nextDeadline() const {
        if (m_deadlines.empty())
            return std::nullopt;
        return m_deadlines.begin()->first;
    }

    // The items whose deadline is now or earlier, the earliest first.
    std::vector<std::pair<Handle, T>> takeExpired(qint64 now) {
        std::vector<std::pair<Handle, T>> expired;
        while (!m_deadlines.empty() && m_deadlines.begin()->first <= now)
            expired.push_back(take(m_items.find(m_deadlines.begin()->second)));
        return expired;
    }

private:
    struct Entry {
        T item;
        qint64 deadline;
    };

    std::pair<Handle, T> take(typename std::map<Handle, Entry>::iterator it) {
        std::pair<Handle, T> taken{it->first, std::move(it->second.item)};
        m_deadlines.erase({it->second.deadline, it->first});
        m_items.erase(it);
        return taken;
    }

    std::map<Handle, Entry> m_items; // handles grow with arrival: the first is the oldest
    std::set<std::pair<qint64, Handle>> m_deadlines;
    Handle m_next = 1;
};

} // namespace cardserver
