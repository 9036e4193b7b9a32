#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/JsonView.h"
#include "platform/foundation/TimestampFormat.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

// One row of "sidebar_sections": a user-defined group of projects under its own label.
// Identified by `id`, a text as the backend gives it. Project ids stay text exactly as stored,
// in whatever letter case the writer used.
struct SidebarSection {
    QString id;
    QString organizationName;
    QString label;
    QList<QString> projectIds; // in the section's order
    qint64 position = 0;       // the section's place among the sections

    static SidebarSection fromJson(const JsonView &json, TimestampFormat format = TimestampFormat::backendText);
    Json toJson(TimestampFormat format = TimestampFormat::backendText) const;

    // Whether the section lists the project, ignoring letter case (ids may be stored in
    // either case).
    bool containsProject(const QString &projectId) const;

    friend bool operator==(const SidebarSection &, const SidebarSection &) = default;
};

size_t qHash(const SidebarSection &section, size_t seed = 0);
