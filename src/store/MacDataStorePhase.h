#pragma once

#include <QtCore/QString>

// Where the workspace store's load stands: nothing loaded for the owner (`cold`), a first load
// running (`loading`), a complete workspace held (`ready`, also during a background refresh), or
// a load that failed before the store was ready (`failed`, with the message).
struct MacDataStorePhase {
    enum Kind { failed, cold, loading, ready };

    Kind kind = cold;
    QString message; // only for `failed`

    static MacDataStorePhase makeFailed(QString message) { return {failed, std::move(message)}; }
    bool is(Kind other) const { return kind == other; }

    friend bool operator==(const MacDataStorePhase &a, const MacDataStorePhase &b)
    {
        return a.kind == b.kind && (a.kind != failed || a.message == b.message);
    }
};
