#pragma once

#include "models/Project.h"

#include <QtCore/QString>

#include <optional>

// One line of the sidebar's project list: a group heading, or a project under the heading
// before it with its open and overdue task counts. `key` tells lines apart across updates.
struct ProjectsSidebarRow {
    QString key;
    QString groupId;
    QString groupLabel;
    bool isExternal = false;
    int groupProjectCount = 0;
    std::optional<Project> project; // absent on a heading
    int activeTaskCount = 0;
    int overdueTaskCount = 0;

    bool isHeading() const { return !project.has_value(); }

    friend bool operator==(const ProjectsSidebarRow &, const ProjectsSidebarRow &) = default;
};
