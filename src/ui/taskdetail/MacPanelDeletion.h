#pragma once

#include "models/StatusUpdate.h"
#include "ui/taskdetail/MacPanelEditTarget.h"

#include <QtCore/QString>

// A deletion in the task detail panel waiting for the user's confirmation: the row it names and
// the item's text as the user saw it, which the dialog quotes and the guard compares.
struct MacPanelDeletion {
    MacPanelEditTarget target;
    StatusUpdate update; // the whole update when the target is one
    QString text;

    static MacPanelDeletion of(MacPanelEditTarget target, QString text) { return {target, {}, std::move(text)}; }
    static MacPanelDeletion ofUpdate(const StatusUpdate &update);

    // "Delete this subtask?" and its kind.
    QString title() const;
    // The text in curly quotes, then that it goes for good.
    QString message() const;

    friend bool operator==(const MacPanelDeletion &, const MacPanelDeletion &) = default;
};
