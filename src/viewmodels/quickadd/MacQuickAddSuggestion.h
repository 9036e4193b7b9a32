#pragma once

#include "models/Profile.h"
#include "models/Project.h"
#include "viewmodels/quickadd/MacQuickAddShortcut.h"

#include <QtCore/QString>

// The parts of the suggestion list, in the order of their kinds.
enum class MacQuickAddSuggestionSection { team, external, actions, projects, pipelines };

QString quickAddSectionHeading(MacQuickAddSuggestionSection section);

// One suggestion for the word at the caret: a person to assign, a due-date shortcut, a project,
// or an assignee's pipeline lane. Only the payload of its kind is meaningful.
struct MacQuickAddSuggestion {
    enum class Kind { person, shortcut, project, pipeline };

    Kind kind = Kind::person;
    Profile profile;         // person, pipeline
    bool isExternal = false; // person
    MacQuickAddShortcut shortcut = MacQuickAddShortcut::today;
    Project project; // project
    QString label;   // project, pipeline
    QString detail;  // pipeline

    static MacQuickAddSuggestion person(Profile profile, bool isExternal);
    static MacQuickAddSuggestion shortcutOf(MacQuickAddShortcut shortcut);
    static MacQuickAddSuggestion projectOf(Project project, QString label);
    static MacQuickAddSuggestion pipeline(Profile profile, QString label, QString detail);

    MacQuickAddSuggestionSection section() const;
    // "person-", "project-" or "pipeline-" and the upper-case id, or "shortcut-" and its raw value.
    QString id() const;

    friend bool operator==(const MacQuickAddSuggestion &, const MacQuickAddSuggestion &) = default;
};
