#pragma once

#include <nlohmann/json.hpp>

#include <QString>
#include <optional>

namespace zelvor::backend {

// One frame the client sends on the realtime socket (protocol "2.0.0"): the JSON array
// [join_ref, ref, topic, event, payload]. Frames the server sends are PhoenixMessages.
struct PhoenixPush {
    std::optional<QString> joinRef;
    std::optional<QString> ref;
    QString topic;
    QString event;
    nlohmann::ordered_json payload = nlohmann::ordered_json::object();

    QString encode() const;
};

} // namespace zelvor::backend
