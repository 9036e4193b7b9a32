#pragma once

#include "models/Profile.h"
#include "models/Project.h"
#include "models/TaskCompletionActor.h"
#include "models/TaskItem.h"
#include "services/tasks/TaskCompletionActorCache.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QUuid>

#include <optional>

// Answers who belongs where from the people the directory has loaded: computed on every call
// over the lists it is given, keeping nothing of its own. Lives no longer than those lists.
class DirectoryLookup {
public:
    struct Lists {
        const QHash<QUuid, Profile> &profilesById;
        const QList<Profile> &orgMembers;
        const QList<Profile> &externalMembers;
        const QList<Profile> &projectManagerProfiles;
        const std::optional<Profile> &currentUserProfile;
    };

    explicit DirectoryLookup(Lists lists) : m_lists(lists) { }

    // Who completed the task, once the cache may tell and knows them.
    static std::optional<TaskCompletionActor> completionActor(const TaskCompletionActorCache &cache,
                                                              const TaskItem &task);

    QList<Profile> projectMembers(const Project &project) const;
    QList<Profile> assignableProfiles(const Project &project) const;
    QList<Profile> pipelineTargets(const Project &project) const;
    // `profiles` holds each id at most once.
    QList<Profile> addingOrganizationMembers(const Project &project, const QList<Profile> &profiles) const;
    // Everyone who may turn out to manage a project: the three lists and the signed-in user.
    QList<Profile> managerCandidates() const;

private:
    Lists m_lists;
};
