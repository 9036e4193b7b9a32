#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/JsonView.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

// One external collaborator as the team settings list them. The status texts are the web
// application's, passed through unchanged ("accepted", "pending", ...).
struct TeamExternalMember {
    QUuid id;
    QString name;
    QString email;
    QString avatar;
    QString status;
    std::optional<QString> membershipStatus;
    std::optional<QString> organizationName;

    // "id", "name", "email", "avatar" and "status" are required.
    static TeamExternalMember fromJson(const JsonView &json);

    friend bool operator==(const TeamExternalMember &, const TeamExternalMember &) = default;
};

size_t qHash(const TeamExternalMember &member, size_t seed = 0);
