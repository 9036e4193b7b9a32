#pragma once

#include "platform/update/UpdateItem.h"

#include <QtCore/QString>

#include <optional>

namespace zelvor::update {

// What an updater tells its owner; every message arrives on the GUI thread.
class UpdaterDelegate {
public:
    // The kind of check whose cycle ended.
    enum class CheckKind { userInitiated = 0, background = 1, information = 2 };

    virtual ~UpdaterDelegate() = default;
    virtual void didFindValidUpdate(const UpdateItem &item) = 0;
    virtual void didNotFindUpdate() = 0;
    virtual void didAbortWithError(const QString &description) = 0;
    // Every check ends here, also one that failed or was aborted.
    virtual void didFinishUpdateCycle(CheckKind kind, const std::optional<QString> &error) = 0;
    // A feed to use instead of the configured one, or nothing.
    virtual std::optional<QString> feedURLString() const = 0;
};

} // namespace zelvor::update
