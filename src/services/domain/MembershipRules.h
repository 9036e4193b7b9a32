#pragma once

#include "models/Profile.h"
#include "models/Project.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QUuid>

#include <optional>

// Who manages what and who belongs to a project. Every page asks these questions through these
// rules so that they all agree.

// Not personal: the personal flag is not true and the name (as stored, case-sensitive) does not
// begin with "__personal__".
bool isTeamProject(const Project &project);
bool isPersonalProject(const Project &project);

// A present profile, status active, role pm and an organisation name that is not blank.
bool isActiveManager(const std::optional<Profile> &profile);

// An active pm of the team project's own organisation (names compared exactly, neither blank).
bool profileManagesProject(const Profile &profile, const Project &project);

// The same question for the signed-in user's profile, when there is one.
bool currentUserManagesProject(const Project &project, const std::optional<Profile> &currentUserProfile);

// Name, else e-mail, else empty; compared case-insensitively for the locale, then by upper-case id.
bool profileOrderLess(const Profile &lhs, const Profile &rhs);

// The project's listed members that have a profile (stored order, each once), then the managers of
// its organisation among the candidates who are not listed, in profile order.
QList<Profile> projectMemberProfiles(const Project &project, const QHash<QUuid, Profile> &profilesById,
                                     const QList<Profile> &candidates);

// Everyone currently known to be an active project manager: active pms among the organisation
// members and the manager profiles, and members of the projects who manage those projects.
QSet<QUuid> knownManagerIds(const QList<Profile> &organizationMembers, const QList<Profile> &managerProfiles,
                            const QHash<QUuid, Profile> &profilesById, const QList<Project> &projects);

// Folds re-fetched profiles of known managers who are members of team projects into the map.
// Absent rows (a failed fetch) leave the map as it is; with `prune`, targets that came back with
// no row and are not among `stayKnown` leave the map.
QHash<QUuid, Profile> mergeProjectManagerProfiles(QHash<QUuid, Profile> profilesById,
                                                  const QSet<QUuid> &knownManagerIds,
                                                  const QSet<QUuid> &teamProjectMemberIds,
                                                  const std::optional<QList<Profile>> &fetched,
                                                  const QList<Profile> &stayKnown, bool prune);
