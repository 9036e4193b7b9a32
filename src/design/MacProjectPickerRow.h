#pragma once

#include <QtCore/QString>
#include <QtCore/QUuid>

// One project of a project picker with the heading group it stands in. The group's heading is
// drawn above the group's first row, so a row also says whether it is that first row.
struct MacProjectPickerRow {
    QUuid projectId;
    QString name;
    QString colorToken; // empty: the project has no colour
    QString groupId;
    QString groupLabel;
    bool isExternalGroup = false;
    bool isFirstInGroup = false;
    bool isSelected = false;

    friend bool operator==(const MacProjectPickerRow &, const MacProjectPickerRow &) = default;
};
