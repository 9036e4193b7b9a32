#pragma once

#include <QtCore/QString>

#include <optional>

// What the search panel says in place of its list and under it.
namespace MacSearchPanelTexts {

struct State {
    QString trimmedQuery;
    int resultCount = 0;
    int taskResultCount = 0;
    int taskMatchTotal = 0;
    bool isStoreReady = false;
    bool hasServerAnswer = false;
    bool serverFailed = false;
};

// The message instead of the list; nothing while there are results to list.
std::optional<QString> emptyMessage(const State &state);
// The line under the list; nothing (and no divider) when there is nothing to add.
std::optional<QString> statusLine(const State &state);

} // namespace MacSearchPanelTexts
