#pragma once

#include "design/TaskGroupTone.h"
#include "models/SmartFilter.h"
#include "models/TaskItem.h"
#include "models/ThisWeekTaskBucket.h"
#include "viewmodels/tasks/TaskViewLoadState.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The texts and states the Tasks page derives from its filter and its model: title, counts line,
// which content shows, the empty and error states, the This Week headings and the delete
// confirmation.
class MacTasksPageTexts {
public:
    enum class Content { spinner, list, empty, error };

    struct Message {
        QString symbol;
        QString title;
        QString message;

        friend bool operator==(const Message &, const Message &) = default;
    };

    struct WeekHeading {
        QString title;
        QString symbol;
        TaskGroupTone tone = TaskGroupTone::amber;

        friend bool operator==(const WeekHeading &, const WeekHeading &) = default;
    };

    static QString title(const std::optional<SmartFilter> &filter);
    // "3 tasks across 2 projects"; empty without tasks.
    static QString countsLine(int taskCount, int groupCount);
    static Content content(const TaskViewLoadState &state, bool hasGroups);
    // The content's name for the view: "spinner", "list", "empty" or "error".
    static QString contentName(Content content);
    // The message state shown in place of the list: the error state with the load's message, else
    // the empty state.
    static Message messageState(Content content, const std::optional<SmartFilter> &filter, const QString &loadError);
    static QString selectButtonSymbol(bool isSelectMode);
    static QString selectButtonHelp(bool isSelectMode);
    static Message emptyState(const std::optional<SmartFilter> &filter);
    static Message errorState(const std::optional<SmartFilter> &filter, const QString &message);
    static WeekHeading weekHeading(ThisWeekTaskBucket bucket);
    static QString deleteTitle(const QList<TaskItem> &targets);
    static QString deleteMessage(const QList<TaskItem> &targets);
    // The raw filter text of log lines and scroll memory keys: "all" without a filter.
    static QString filterKey(const std::optional<SmartFilter> &filter);
};
