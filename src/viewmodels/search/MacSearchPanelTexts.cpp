#include "viewmodels/search/MacSearchPanelTexts.h"

namespace MacSearchPanelTexts {

std::optional<QString> emptyMessage(const State &state)
{
    if (state.resultCount > 0)
        return std::nullopt;
    if (state.trimmedQuery.isEmpty())
        return QStringLiteral("Type to search tasks across all projects");
    if (!state.isStoreReady)
        return QStringLiteral("Your workspace is still loading.");
    if (!state.hasServerAnswer)
        return QStringLiteral("Searching\u2026");
    if (!state.serverFailed)
        return QStringLiteral("No tasks found.");
    return QStringLiteral("Nothing loaded matches, and Zelvor could not be reached to check the rest.");
}

std::optional<QString> statusLine(const State &state)
{
    if (state.resultCount == 0)
        return std::nullopt;
    if (state.serverFailed)
        return QStringLiteral("Showing tasks already loaded. Zelvor could not be reached to search the rest.");
    if (state.taskResultCount < state.taskMatchTotal)
        return QStringLiteral("Showing ") + QString::number(state.taskResultCount) + QStringLiteral(" of ")
            + QString::number(state.taskMatchTotal) + QStringLiteral(" matching tasks. Keep typing to narrow.");
    if (!state.hasServerAnswer)
        return QStringLiteral("Searching Zelvor for anything not already loaded\u2026");
    return std::nullopt;
}

} // namespace MacSearchPanelTexts
