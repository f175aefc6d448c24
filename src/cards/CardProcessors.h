#pragma once

#include <QString>
#include <vector>

namespace cards {

// A card processor the service knows, and what it allows.
struct CardProcessor {
    QString ProcessorName;
    QString ProcessorType;
    bool AllowTips = false;
    bool AllowBarTabs = false;

    bool operator==(const CardProcessor&) const = default;
};

class CardProcessorList {
public:
    int Add(const CardProcessor& processor);
    int AddProcessor(const QString& name, const QString& type, bool allowTips, bool allowBarTabs);
    void Clear() { m_processors.clear(); }
    int Count() const { return static_cast<int>(m_processors.size()); }
    const CardProcessor& Processor(int index) const {
        return m_processors.at(static_cast<std::size_t>(index));
    }
    void SetProcessor(int index, const CardProcessor& p) {
        m_processors.at(static_cast<std::size_t>(index)) = p;
    }
    int IndexOf(const CardProcessor& processor) const; // -1 when absent
    // The first processor whose name occurs in the name asked for, ignoring letter case: the card server's
    // processor "Host Processor E2E" is the "Host Processor".
    const CardProcessor* FindItemByName(const QString& name) const;

    // The processors every service knows: the host processor (tips and bar tabs) and the terminal processor
    // (tips only).
    static CardProcessorList known();

private:
    std::vector<CardProcessor> m_processors;
};

} // namespace cards
