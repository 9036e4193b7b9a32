#pragma once

#include <QtCore/QString>

// The answer to an organisation that invited the signed-in user as an external collaborator.
enum class InvitingOrganizationAction { accept, decline };

inline QString rawValue(InvitingOrganizationAction action)
{
    return action == InvitingOrganizationAction::accept ? QStringLiteral("accept") : QStringLiteral("decline");
}
