#pragma once

#include <QtCore/QString>

#include <array>

// Whether an invitation makes the person a member of the organisation or an external
// collaborator on its projects.
enum class TeamInviteKind { internalMember, externalMember };

inline constexpr std::array<TeamInviteKind, 2> allTeamInviteKinds{TeamInviteKind::internalMember,
                                                                  TeamInviteKind::externalMember};

inline QString rawValue(TeamInviteKind kind)
{
    return kind == TeamInviteKind::internalMember ? QStringLiteral("internalMember") : QStringLiteral("externalMember");
}
