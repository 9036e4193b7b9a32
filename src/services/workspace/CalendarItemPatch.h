#pragma once

#include "services/workspace/CalendarItemScopeTransitionFailure.h"

#include "platform/foundation/Json.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>
#include <variant>

// A partial update of one calendar event. Only the members that are set are sent: set with a
// value writes it, set without one writes null (clears the column), unchanged leaves the column
// and its key out. Id, creator, creation time and time zone cannot be changed through it.
struct CalendarItemPatch {
    template <typename T>
    struct Field {
        bool isSet = false;
        std::optional<T> value;

        static Field unchanged() { return {}; }
        static Field set(std::optional<T> newValue) { return {true, std::move(newValue)}; }

        friend bool operator==(const Field &, const Field &) = default;
    };

    Field<QString> title;
    Field<QString> description;
    Field<QString> startDate;
    Field<QString> endDate;
    Field<bool> allDay;
    Field<QString> color;
    Field<QUuid> projectId;
    Field<QString> organizationName;
    Field<QString> recurrence;
    Field<QString> recurrenceEnd;
    Field<QList<QUuid>> assigneeIds;

    // One object holding exactly the set members, in declaration order.
    Json toJson() const;

    // The patch that takes a project event into the workspace of `organizationName`: the project
    // cleared and the organisation set as received. Fails without a non-blank organisation
    // (checked first), or when some assignees cannot be on a workspace event (duplicates count).
    static std::variant<CalendarItemPatch, CalendarItemScopeTransitionFailure>
    workspaceScopeTransition(const std::optional<QString> &organizationName,
                             const QList<QUuid> &incompatibleAssigneeIds);

    friend bool operator==(const CalendarItemPatch &, const CalendarItemPatch &) = default;
};
