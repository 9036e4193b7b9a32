#pragma once

#include <QtCore/QString>

// One organisation that invited the user, as the Team page draws it: "Accept" and "Decline"
// while the invitation is pending, else "Joined".
struct MacInvitingOrganizationRow {
    QString name;
    bool isPending = false;

    bool operator==(const MacInvitingOrganizationRow &) const = default;
};
