#pragma once

#include "services/domain/ActivityLogWriter.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

// A logged change of the organisation's membership.
enum class TeamMemberActivityAction { added, removed };

// "added team member" or "removed team member".
QString teamMemberActivityText(TeamMemberActivityAction action);

// Leaves one "user" row for an invited or removed member, named by the fully trimmed name or
// "Someone"; does not wait for it.
void logTeamMemberActivity(ActivityLogWriter &writer, TeamMemberActivityAction action, const QUuid &memberId,
                           const std::optional<QString> &memberName, const QUuid &actorId);
