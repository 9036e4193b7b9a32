#pragma once

#include "models/Profile.h"

#include <QtCore/QString>

// One person of the member avatar stack as a list shows them: a member's avatar cell, a hidden
// member the overflow menu offers, or a candidate of the add popover.
struct MacMemberAvatarRow {
    QString id;
    Profile person;
    bool canRemove = false;
    bool showsRemoveButton = false;
    // A candidate's organisation badge; empty for none.
    QString badge;

    friend bool operator==(const MacMemberAvatarRow &, const MacMemberAvatarRow &) = default;
};
