#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>

// Where a task page or panel stands: idle, loading, loaded, or an error carrying the text the
// page shows. The error also carries the message of a failed write.
struct TaskViewLoadState {
    Q_GADGET
    Q_PROPERTY(Kind kind MEMBER kind)
    Q_PROPERTY(QString message MEMBER message)

public:
    enum class Kind { error, idle, loading, loaded };
    Q_ENUM(Kind)

    Kind kind = Kind::idle;
    QString message; // error only

    static TaskViewLoadState idle() { return {}; }
    static TaskViewLoadState loading() { return {Kind::loading, {}}; }
    static TaskViewLoadState loaded() { return {Kind::loaded, {}}; }
    static TaskViewLoadState error(QString message) { return {Kind::error, std::move(message)}; }

    bool is(Kind other) const { return kind == other; }

    friend bool operator==(const TaskViewLoadState &, const TaskViewLoadState &) = default;
};
