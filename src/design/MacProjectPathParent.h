#pragma once

#include <QtCore/QString>

// The parent of a project in a project path: a sidebar section, the projects list, an external
// organisation or the personal bucket.
struct MacProjectPathParent {
    enum class Kind { section, projects, externalOrganization, personal };

    QString label;
    Kind kind = Kind::section;

    // How assistive technology names the parent ("Section Design", "External organization Orbit").
    QString descriptiveLabel() const;
    // The kind as the views name it: "section", "projects", "externalOrganization" or "personal".
    QString kindName() const;

    friend bool operator==(const MacProjectPathParent &, const MacProjectPathParent &) = default;
};
