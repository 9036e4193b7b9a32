#pragma once

#include <QtCore/QString>

#include <optional>

namespace zelvor::instance {

// What a second launch, or another program on the session bus, asks of the running instance.
class InstanceRequestHandler {
public:
    virtual ~InstanceRequestHandler() = default;
    // Bring the main window to the front.
    virtual void activate() = 0;
    // Text selected elsewhere to start a new task with; the error text to report, or nothing.
    virtual std::optional<QString> addSelection(const QString &text) = 0;
};

} // namespace zelvor::instance
