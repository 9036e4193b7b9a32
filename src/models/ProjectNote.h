#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/JsonView.h"
#include "platform/foundation/TimestampFormat.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

// One entry of a project's "project_notes" column, stored with the field names as keys.
// Identified by `id`.
struct ProjectNote {
    QUuid id;
    QString content;

    static ProjectNote fromJson(const JsonView &json, TimestampFormat format = TimestampFormat::backendText);
    Json toJson(TimestampFormat format = TimestampFormat::backendText) const;

    friend bool operator==(const ProjectNote &, const ProjectNote &) = default;
};

size_t qHash(const ProjectNote &note, size_t seed = 0);
