#pragma once

#include <nlohmann/json.hpp>

#include <QString>
#include <optional>

namespace zelvor::backend {

// One frame of the realtime socket's protocol "2.0.0": the JSON array
// [join_ref, ref, topic, event, payload].
struct PhoenixMessage {
    std::optional<QString> joinRef;
    std::optional<QString> ref;
    QString topic;
    QString event;
    nlohmann::ordered_json payload = nlohmann::ordered_json::object();

    QString encode() const;
    // Throws BackendError (Protocol) naming what is wrong with the frame.
    static PhoenixMessage decode(const QString &text);

    bool operator==(const PhoenixMessage &) const = default;
};

} // namespace zelvor::backend
