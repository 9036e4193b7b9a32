/*
 * Holds one resolved ThemeSectionAccent per section kind as a QML value type, each field exposed
 * as a member property. forAppearance fills all fourteen fields for one appearance, and the
 * defaulted equality compares them field by field.
 */
#pragma once

#include "design/ThemeSectionAccent.h"

// The section accents resolved for one appearance, as views read them: Theme.sectionAccent.notes.
class ThemeSectionAccents {
    Q_GADGET
    QML_VALUE_TYPE(themeSectionAccents)
    Q_PROPERTY(ThemeSectionAccent subtasks MEMBER subtasks)
    Q_PROPERTY(ThemeSectionAccent notes MEMBER notes)
    Q_PROPERTY(ThemeSectionAccent links MEMBER links)
    Q_PROPERTY(ThemeSectionAccent schedule MEMBER schedule)
    Q_PROPERTY(ThemeSectionAccent assignees MEMBER assignees)
    Q_PROPERTY(ThemeSectionAccent attachments MEMBER attachments)
    Q_PROPERTY(ThemeSectionAccent updates MEMBER updates)
    Q_PROPERTY(ThemeSectionAccent upNext MEMBER upNext)
    Q_PROPERTY(ThemeSectionAccent neutral MEMBER neutral)
    Q_PROPERTY(ThemeSectionAccent comments MEMBER comments)
    Q_PROPERTY(ThemeSectionAccent trackers MEMBER trackers)
    Q_PROPERTY(ThemeSectionAccent personalTrackers MEMBER personalTrackers)
    Q_PROPERTY(ThemeSectionAccent personalTasks MEMBER personalTasks)
    Q_PROPERTY(ThemeSectionAccent personalProjects MEMBER personalProjects)

public:
    // Returns a fully filled set: true selects the dark appearance, false the light one.
    static ThemeSectionAccents forAppearance(bool dark);

    ThemeSectionAccent subtasks;
    ThemeSectionAccent notes;
    ThemeSectionAccent links;
    ThemeSectionAccent schedule;
    ThemeSectionAccent assignees;
    ThemeSectionAccent attachments;
    ThemeSectionAccent updates;
    ThemeSectionAccent upNext;
    ThemeSectionAccent neutral;
    ThemeSectionAccent comments;
    ThemeSectionAccent trackers;
    ThemeSectionAccent personalTrackers;
    ThemeSectionAccent personalTasks;
    ThemeSectionAccent personalProjects;

    // Memberwise comparison over all fourteen fields, which relies on ThemeSectionAccent being
    // equality-comparable itself.
    friend bool operator==(const ThemeSectionAccents &, const ThemeSectionAccents &) = default;
};
