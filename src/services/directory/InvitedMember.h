#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/JsonView.h"

#include <QtCore/QHashFunctions>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

// The person an invitation created or found.
struct InvitedMember {
    QUuid id;
    std::optional<QString> name;

    // Requires "id"; "name" may be missing or null.
    static InvitedMember fromJson(const JsonView &json);

    friend bool operator==(const InvitedMember &, const InvitedMember &) = default;
};

size_t qHash(const InvitedMember &member, size_t seed = 0);
