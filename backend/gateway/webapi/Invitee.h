#pragma once

#include <QString>

class RoleTransaction;

// The person an invitation is for, found by e-mail address or created as a new account
// without a password (the invitation is how they get in).
struct Invitee {
    QString id;
    QString name;             // empty when unknown
    QString organizationName; // the person's own organisation, empty when none
    QString status;           // profile status, "active" when unset
    bool created = false;

    // Lower-cased, trimmed address; throws WebApiError 400 when it is not an e-mail address.
    static QString normalizedEmail(const QString &text);
    static Invitee findOrCreate(RoleTransaction &tx, const QString &email);
    static void recordInvite(RoleTransaction &tx, const QString &organization, const Invitee &invitee,
                             const QString &email, const QString &kind, const QString &invitedBy);
};
