/*
 * Keeps a list of card processors in a vector: appending returns the new index, IndexOf compares
 * every field, and FindItemByName matches a processor whose name occurs inside a longer name;
 * known builds the fixed pair every service starts from.
 */
#include "cards/CardProcessors.h"

namespace cards {

int CardProcessorList::Add(const CardProcessor& processor) {
    m_processors.push_back(processor);
    // The new entry's index is the last one, Count() - 1.
    return Count() - 1;
}

int CardProcessorList::AddProcessor(const QString& name, const QString& type, bool allowTips,
                                    bool allowBarTabs) {
    return Add({name, type, allowTips, allowBarTabs});
}

int CardProcessorList::IndexOf(const CardProcessor& processor) const {
    for (int i = 0; i < Count(); ++i)
        if (m_processors[static_cast<std::size_t>(i)] == processor)
            return i;
    return -1;
}

const CardProcessor* CardProcessorList::FindItemByName(const QString& name) const {
    for (const CardProcessor& processor : m_processors)
        if (name.contains(processor.ProcessorName, Qt::CaseInsensitive))
            return &processor;
    return nullptr;
}

CardProcessorList CardProcessorList::known() {
    CardProcessorList list;
    list.AddProcessor(QStringLiteral("Host Processor"), QStringLiteral("Host"), true, true);
    list.AddProcessor(QStringLiteral("Terminal Processor"), QStringLiteral("Terminal"), true, false);
    return list;
}

} // namespace cards
