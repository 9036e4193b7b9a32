#pragma once

#include <QtGlobal>

// The pipeline board's counter of working-mark changes, held by the workspace realtime channel:
// a loader of working marks notes `revision` before it fetches them and compares it afterwards.
namespace PipelineBoardScope {

struct WorkingRevisionGate {
    quint64 revision = 0;

    friend bool operator==(const WorkingRevisionGate &, const WorkingRevisionGate &) = default;
};

inline size_t qHash(const WorkingRevisionGate &gate, size_t seed = 0)
{
    return ::qHash(gate.revision, seed);
}

} // namespace PipelineBoardScope
