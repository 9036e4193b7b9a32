#pragma once

#include "models/Profile.h"

#include <QtCore/QList>

// The people a task can be given to, as the pickers offer them: the viewer's own organisation
// (`team`) and everybody else (`external`), each already in display order.
struct MacQuickAddPeople {
    QList<Profile> team;
    QList<Profile> external;

    bool isEmpty() const { return team.isEmpty() && external.isEmpty(); }

    friend bool operator==(const MacQuickAddPeople &, const MacQuickAddPeople &) = default;
};
