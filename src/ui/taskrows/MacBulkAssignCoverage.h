#pragma once

#include <QtCore/QtGlobal>

// How many of the selected tasks a person is on: none, some (`count` of them) or all.
struct MacBulkAssignCoverage {
    enum class Kind { none, partial, all };

    Kind kind = Kind::none;
    qint64 count = 0; // for partial only

    static MacBulkAssignCoverage none() { return {}; }
    static MacBulkAssignCoverage partial(qint64 onTasks) { return {Kind::partial, onTasks}; }
    static MacBulkAssignCoverage all() { return {Kind::all, 0}; }

    friend bool operator==(const MacBulkAssignCoverage &, const MacBulkAssignCoverage &) = default;
};
