#pragma once

#include "models/Profile.h"

#include <QtCore/QString>

// One person of an assignee roster, as the bulk assign popover and the task panel's assignee
// picker list them: the team first, then the people of other organisations (the first of them
// carries the "External" heading). The picker marks who is on the task; the popover shows how
// many of the picked tasks have the person and what a click does.
struct MacAssigneeRosterRow {
    enum class Indicator { emptyBox, partialBox, removePill };

    Profile person;
    QString name;
    bool isExternal = false;
    bool startsExternal = false;
    // The picker: the task lists the person.
    bool isSelected = false;
    // The popover: the caption (empty: none), the indicator, the help, and whether a click takes
    // the person off instead of adding them.
    QString caption;
    Indicator indicator = Indicator::emptyBox;
    QString help;
    bool unassigns = false;

    friend bool operator==(const MacAssigneeRosterRow &, const MacAssigneeRosterRow &) = default;
};
