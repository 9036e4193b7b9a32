#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/JsonView.h"

#include <QtCore/QList>
#include <QtCore/QUuid>

#include <optional>

// The answer of "add_project_member" and "remove_project_member": the member list after the
// call and what else the backend cleared on the way.
struct ProjectMemberMutationResult {
    QUuid projectId;
    QUuid userId;
    bool changed = false; // whether the membership actually changed
    QList<QUuid> memberIds;
    std::optional<int> tasksUnassigned;
    std::optional<int> calendarItemsUnassigned;
    std::optional<int> cycleTrackersUnassigned;
    std::optional<int> calendarDeliveriesCancelled;

    // The four first keys are required; an absent or null count decodes as absent.
    static ProjectMemberMutationResult fromJson(const JsonView &json);

    friend bool operator==(const ProjectMemberMutationResult &, const ProjectMemberMutationResult &) = default;
};
