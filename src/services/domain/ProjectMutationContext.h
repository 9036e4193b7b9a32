#pragma once

#include <QtCore/QUuid>
#include <QtCore/QtGlobal>

#include <optional>

// Who started a project or section edit, against which load of the page and which workspace
// authorisation. The page applies the edit's late result only while the context is still current,
// so a result never lands for another account, another load or a revoked workspace.
struct ProjectMutationContext {
    QUuid userId;
    quint64 generation = 0;
    quint64 authorizationEpoch = 0;

    // The context of an edit starting now; none with nobody signed in, and the edit does not start.
    static std::optional<ProjectMutationContext> capture(const std::optional<QUuid> &currentUserId,
                                                         quint64 currentGeneration, quint64 currentAuthorizationEpoch)
    {
        if (!currentUserId)
            return std::nullopt;
        return ProjectMutationContext{*currentUserId, currentGeneration, currentAuthorizationEpoch};
    }

    bool isCurrent(const std::optional<QUuid> &currentUserId, quint64 currentGeneration,
                   quint64 currentAuthorizationEpoch) const
    {
        return currentUserId && *currentUserId == userId && currentGeneration == generation
            && currentAuthorizationEpoch == authorizationEpoch;
    }

    bool operator==(const ProjectMutationContext &) const = default;
};

// True exactly when someone is signed in and it is `userId`.
inline bool isSameUser(const std::optional<QUuid> &currentUserId, const QUuid &userId)
{
    return currentUserId && *currentUserId == userId;
}
