#pragma once

#include <QtCore/QString>

// Progress of a settings page's load; a failed load carries the sentence shown for it.
struct MacSettingsLoadState {
    enum class Kind { failed, idle, loading, loaded };

    Kind kind = Kind::idle;
    QString message;

    static MacSettingsLoadState failed(QString message) { return {Kind::failed, std::move(message)}; }
    bool is(Kind k) const { return kind == k; }
    bool operator==(const MacSettingsLoadState &) const = default;
};
