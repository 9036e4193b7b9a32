#pragma once

#include "design/DynamicColor.h"

// The matched colours of one kind of section: the wash laid behind it, its symbol's colour and
// its title's colour. The neutral accent has no hue, so bands leave its wash out.
struct SectionAccent {
    enum class Kind {
        subtasks,
        notes,
        links,
        schedule,
        assignees,
        attachments,
        updates,
        upNext,
        neutral,
        comments,
        trackers,
        personalTrackers,
        personalTasks,
        personalProjects,
    };

    DynamicColor wash;
    DynamicColor icon;
    DynamicColor label;
    bool isHued = true;

    static SectionAccent of(Kind kind);

    friend bool operator==(const SectionAccent &, const SectionAccent &) = default;
};
