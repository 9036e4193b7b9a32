#pragma once

#include "platform/foundation/JsonView.h"

#include <QString>
#include <optional>

namespace zelvor::backend {

// One frame received on the realtime socket (protocol "2.0.0"): the JSON array
// [join_ref, ref, topic, event, payload]. The frame is parsed once, and the payload and every
// value read from it are views into that one document: valid while the message (or a copy of
// its `frame`) lives.
struct PhoenixMessage {
    std::optional<QString> joinRef;
    std::optional<QString> ref;
    QString topic;
    QString event;
    JsonView payload;
    // The whole frame: the view that keeps the document alive.
    JsonView frame;

    // Throws BackendError (Protocol) naming what is wrong with the frame.
    static PhoenixMessage decode(const QString &text);
};

} // namespace zelvor::backend
