#pragma once

#include "models/Profile.h"
#include "ui/taskrows/MacQuickAddPeople.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QUuid>

#include <optional>

// Who the new project sheet offers and assigns: the viewer, the active members of the viewer's
// organisation and the external collaborators, split by organisation; the creator, and the
// organisation's active project managers, are always assigned and cannot be unticked.
class MacNewProjectRoster {
public:
    struct Directory {
        std::optional<Profile> currentUser;
        QHash<QUuid, Profile> profilesById;
        QList<Profile> orgMembers;
        QList<Profile> externalMembers;
    };

    MacNewProjectRoster(const QUuid &userId, const Directory &directory);

    const MacQuickAddPeople &people() const { return m_people; }
    const std::optional<Profile> &creatorProfile() const { return m_creator; }
    const QSet<QUuid> &lockedManagerIds() const { return m_lockedManagerIds; }
    // The creator, then the ticked people in picker order; ids of nobody listed are left out.
    QList<QUuid> selectedIdsInOrder(const QSet<QUuid> &selectedMemberIds) const;
    // The selected ids, then the locked managers, each once: who is notified and counted.
    QList<QUuid> memberIds(const QSet<QUuid> &selectedMemberIds) const;
    // "1 assigned", "3 assigned".
    static QString summary(int count);

private:
    QList<Profile> listed() const { return m_people.team + m_people.external; }

    QUuid m_userId;
    MacQuickAddPeople m_people;
    std::optional<Profile> m_creator;
    QSet<QUuid> m_lockedManagerIds;
};
