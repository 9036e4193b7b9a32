#pragma once

#include <QtCore/QString>

#include <optional>

// What the last finished update check found: a newer version, or nothing newer.
struct MacAppUpdateStatus {
    // The found update's display version; nothing while up to date.
    std::optional<QString> availableVersion;

    static MacAppUpdateStatus upToDate() { return {}; }
    static MacAppUpdateStatus available(const QString &version) { return {version}; }
    bool isAvailable() const { return availableVersion.has_value(); }

    friend bool operator==(const MacAppUpdateStatus &, const MacAppUpdateStatus &) = default;
};
