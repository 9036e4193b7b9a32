#pragma once

#include "models/Project.h"

#include <QtCore/QList>
#include <QtCore/QString>

// The projects shared with the user from one other organisation, in input order.
struct ExternalProjectOrganizationGroup {
    QString organizationName; // trimmed
    QList<Project> projects;

    bool operator==(const ExternalProjectOrganizationGroup &) const = default;
};
