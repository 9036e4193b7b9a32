/*
 * Builds the people a new project can be given: the creator, the active organization members and
 * the external members, merged by id and then handed to splitPeopleByOrganization with the
 * creator's organization. The constructor also records the creator's listed profile. When that
 * organization is named, it records the ids of its active project managers, which memberIds adds
 * after the chosen people. selectedIdsInOrder puts the creator first, then the picks in the order
 * listed() gives.
 */
#include "ui/projectsheets/MacNewProjectRoster.h"

#include "ui/taskrows/MacPeopleByOrganization.h"

#include <QtCore/QMap>

namespace {

QList<Profile> rosterProfiles(const QUuid &userId, const MacNewProjectRoster::Directory &directory)
{
    // Keyed by id, so a later list overwrites an earlier entry for the same person; for example,
    // an external member with the creator's id replaces the creator's profile. The values come
    // back in id order.
    QMap<QUuid, Profile> byId;
    if (directory.currentUser)
        byId.insert(directory.currentUser->id, *directory.currentUser);
    else if (const auto viewer = directory.profilesById.constFind(userId); viewer != directory.profilesById.cend())
        byId.insert(viewer->id, *viewer);
    for (const Profile &member : directory.orgMembers) {
        if (member.status == Profile::Status::active)
            byId.insert(member.id, member);
    }
    for (const Profile &external : directory.externalMembers)
        byId.insert(external.id, external);
    return byId.values();
}

} // namespace

MacNewProjectRoster::MacNewProjectRoster(const QUuid &userId, const Directory &directory) : m_userId(userId)
{
    const QList<Profile> roster = rosterProfiles(userId, directory);
    const std::optional<QString> organization =
        directory.currentUser ? directory.currentUser->organizationName : std::nullopt;
    m_people = splitPeopleByOrganization(roster, organization, organization);
    for (const Profile &person : listed()) {
        if (person.id == userId) {
            m_creator = person;
            break;
        }
    }
    // With no organization, or one that is blank after trimming, no manager is locked in.
    if (!organization || organization->trimmed().isEmpty())
        return;
    for (const Profile &person : roster) {
        if (person.role == Profile::Role::pm && person.status == Profile::Status::active
            && person.organizationName == organization)
            m_lockedManagerIds.insert(person.id);
    }
}

QList<QUuid> MacNewProjectRoster::selectedIdsInOrder(const QSet<QUuid> &selectedMemberIds) const
{
    QList<QUuid> ids{m_userId};
    for (const Profile &person : listed()) {
        if (person.id != m_userId && selectedMemberIds.contains(person.id))
            ids.append(person.id);
    }
    return ids;
}

QList<QUuid> MacNewProjectRoster::memberIds(const QSet<QUuid> &selectedMemberIds) const
{
    QList<QUuid> ids = selectedIdsInOrder(selectedMemberIds);
    // Locked managers that listed() holds are appended after the picks and skipped when already
    // present. They become members whether or not the user picked them.
    for (const Profile &person : listed()) {
        if (m_lockedManagerIds.contains(person.id) && !ids.contains(person.id))
            ids.append(person.id);
    }
    return ids;
}

QString MacNewProjectRoster::summary(int count)
{
    return QStringLiteral("%1 assigned").arg(count);
}
