#pragma once

#include <QtCore/QString>

// One external collaborator as the Team page's "External collaborators" card draws them.
struct MacExternalMemberRow {
    QString id;
    QString name;
    // The first character of the name, upper-cased.
    QString initial;
    // A photo address the avatar cache may fetch, else empty (the initial shows).
    QString avatar;
    QString organizationPill;
    bool showsAwaitingResponse = false;
    // Empty when it would repeat the name.
    QString email;
    bool canResend = false;
    bool isBusy = false;
    QString revokeHelp;
    QString revokeTitle;

    bool operator==(const MacExternalMemberRow &) const = default;
};
