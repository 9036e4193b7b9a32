#pragma once

#include "platform/foundation/JsonView.h"

#include <nlohmann/json.hpp>

#include <QString>
#include <QUuid>
#include <optional>

namespace zelvor::backend {

// The signed-in account as the auth service describes it. `raw` keeps the whole user object
// (metadata, identities, timestamps) so nothing the service sent is lost on a save and restore.
struct AuthUser {
    QUuid id;
    std::optional<QString> email;
    nlohmann::ordered_json raw = nlohmann::ordered_json::object();

    // Throws JsonDecodingError naming the key when "id" is missing or not a UUID.
    static AuthUser fromJson(const JsonView &json);
    nlohmann::ordered_json toJson() const { return raw; }

    bool operator==(const AuthUser &other) const { return id == other.id && email == other.email && raw == other.raw; }
};

} // namespace zelvor::backend
