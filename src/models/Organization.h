#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/JsonView.h"
#include "platform/foundation/TimestampFormat.h"

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

// One row of "organizations": the workspace itself, identified by `id`. Profiles, projects and
// sidebar sections refer to it by `name`.
struct Organization {
    QUuid id;
    QString name;
    QString slug;
    std::optional<QUuid> createdBy;
    bool checkInsEnabled = false;
    std::optional<QString> checkInsPageNote; // shown on the check-ins page
    // Per smart-filter page key (a smart filter's raw value), whether the workspace shows it.
    std::optional<QMap<QString, bool>> smartFilterVisibility;

    static Organization fromJson(const JsonView &json, TimestampFormat format = TimestampFormat::backendText);
    Json toJson(TimestampFormat format = TimestampFormat::backendText) const;

    friend bool operator==(const Organization &, const Organization &) = default;
};

size_t qHash(const Organization &organization, size_t seed = 0);
