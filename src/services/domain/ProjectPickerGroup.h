#pragma once

#include "models/Project.h"

#include <QtCore/QList>
#include <QtCore/QString>

// One heading of a project picker with its projects in display order.
struct ProjectPickerGroup {
    enum class Kind { personal, section, external };

    // "personal", a sidebar section's id, "local-flat" for all own projects when there are no
    // sections, or "external-" followed by the other organisation's name in lower case.
    QString id;
    QString label;
    QList<Project> projects;
    Kind kind = Kind::section;

    bool operator==(const ProjectPickerGroup &) const = default;
};
