#pragma once

#include <QtCore/QHashFunctions>
#include <QtCore/QUuid>

// The identity of one editable row of the task detail panel: a subtask, note or link by its index
// in the task's stored list, or a status update by its id.
struct MacPanelEditTarget {
    enum class Kind { subtask, note, link, update };

    Kind kind = Kind::subtask;
    int index = 0;  // subtask, note and link
    QUuid updateId; // update

    static MacPanelEditTarget subtask(int index) { return {Kind::subtask, index, {}}; }
    static MacPanelEditTarget note(int index) { return {Kind::note, index, {}}; }
    static MacPanelEditTarget link(int index) { return {Kind::link, index, {}}; }
    static MacPanelEditTarget update(const QUuid &id) { return {Kind::update, 0, id}; }

    friend bool operator==(const MacPanelEditTarget &, const MacPanelEditTarget &) = default;
};

inline size_t qHash(const MacPanelEditTarget &target, size_t seed = 0)
{
    return qHashMulti(seed, static_cast<int>(target.kind), target.index, target.updateId);
}
