#pragma once

#include <QtCore/QString>

// One person as the Team page's "Members" card draws them, every text and flag computed.
struct MacTeamRosterRow {
    QString id;
    QString name;
    QString avatar;
    QString email;
    // The line under the name: the address, unless it already shows as the name.
    QString emailLine;
    bool isSelf = false;
    // "Pending", "Expired" or empty; its tint token "warning" or "danger".
    QString statusPill;
    QString statusTint;
    bool canResend = false;
    // Another active person: the role is a picker (0 manager, 1 member); else the role as text.
    bool showsRoleMenu = false;
    int roleIndex = 1;
    QString roleText;
    bool roleIsManager = false;
    bool canRemove = false;
    bool isBusy = false;
    QString removeHelp;
    QString removeTitle;

    bool operator==(const MacTeamRosterRow &) const = default;
};
