#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/JsonView.h"
#include "platform/foundation/TimestampFormat.h"

#include <QtCore/QString>

#include <optional>

// One entry of a project's "links" column, stored with the field names as keys. A link has no
// identity of its own: pages address it by its position in the list, and may edit it in place.
struct LinkEntry {
    QString url;
    std::optional<QString> title;

    static LinkEntry fromJson(const JsonView &json, TimestampFormat format = TimestampFormat::backendText);
    Json toJson(TimestampFormat format = TimestampFormat::backendText) const;

    friend bool operator==(const LinkEntry &, const LinkEntry &) = default;
};

size_t qHash(const LinkEntry &link, size_t seed = 0);
