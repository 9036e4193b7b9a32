#pragma once

#include "models/Organization.h"
#include "models/Profile.h"
#include "models/Project.h"
#include "models/TaskItem.h"
#include "models/TaskPipelineRank.h"
#include "models/TaskPipelineWorking.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QUuid>

#include <optional>

struct MacWorkspaceState;

// Everything one workspace load gathered for one user, as it hands it to the apply step.
struct MacLoadedWorkspace {
    QUuid userId;
    quint64 authorizationEpoch = 0; // the realtime authorisation epoch when the load began
    Profile profile;
    QList<Project> projects; // after the pending local changes were laid over them
    QList<QUuid> teamProjectIds;
    QList<QUuid> personalProjectIds;
    QList<TaskItem> openTasks;
    QList<TaskItem> focusTasks;
    QList<TaskItem> completedThisWeek;
    QList<TaskPipelineRank> ranks;
    QList<TaskPipelineWorking> working;
    std::optional<Organization> organization;

    // Puts the load into the workspace: projects and their split, the task lists, the pipeline
    // rows of held tasks, the organisation settings, and drops what fell out of scope.
    void writeInto(MacWorkspaceState &state) const;
    // Projects the workspace knows that this load no longer holds.
    QSet<QUuid> projectsLostFrom(const MacWorkspaceState &state) const;

private:
    void writeLists(MacWorkspaceState &state) const;
    void writeOrganization(MacWorkspaceState &state) const;
    QSet<QUuid> heldTaskIds(const MacWorkspaceState &state) const;
};
