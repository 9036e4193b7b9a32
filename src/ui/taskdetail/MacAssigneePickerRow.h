#pragma once

#include "models/Profile.h"

// One person in the panel's assignee picker: whether the task already has them, and whether they
// belong to another organisation (the first such row carries the "External" heading).
struct MacAssigneePickerRow {
    Profile person;
    QString name;
    bool isSelected = false;
    bool isExternal = false;
    bool startsExternal = false;

    friend bool operator==(const MacAssigneePickerRow &, const MacAssigneePickerRow &) = default;
};
