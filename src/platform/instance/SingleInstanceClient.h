#pragma once

#include "platform/instance/InstanceMessage.h"

#include <QtCore/QString>

#include <optional>

namespace zelvor::instance {

// A later launch handing its request to the running instance. Blocking, for the few moments
// before a second process exits; never used inside the running application.
class SingleInstanceClient {
public:
    enum class Outcome { delivered, refused, noInstance };
    struct Result {
        Outcome outcome;
        QString error; // the running instance's reason when refused
    };

    static Result send(const InstanceMessage &message, const QString &socketPath, int timeoutMillis = 5000);
    // The same to an instance that holds the claim but may still be opening its socket: tries
    // again until it answers or `waitMillis` have passed.
    static Result sendWhenListening(const InstanceMessage &message, const QString &socketPath, int waitMillis);
    // Whether an instance answers on the path.
    static bool isAnswering(const QString &socketPath);
};

} // namespace zelvor::instance
