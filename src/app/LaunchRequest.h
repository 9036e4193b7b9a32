#pragma once

#include "platform/instance/InstanceMessage.h"

#include <QtCore/QStringList>

#include <optional>

// What the command line asks: nothing (bring Zelvor forward) or `--add-selection TEXT`.
struct LaunchRequest {
    std::optional<QString> selection;
    // A command line that asks for something else, or text over the limit.
    std::optional<QString> error;

    static LaunchRequest parse(const QStringList &arguments);
    zelvor::instance::InstanceMessage message() const;
};
