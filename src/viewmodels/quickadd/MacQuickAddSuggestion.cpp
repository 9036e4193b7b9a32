/*
 * Builds the suggestion rows offered for a quick-add title and works out, from each row's kind,
 * which section lists it and what text id it carries. Each factory starts from a default
 * suggestion and fills only its own kind's payload, so section() and id() read just those fields.
 * Person rows go to the team or external section by their external flag. id() joins a kind prefix
 * with the upper-case uuid, or with the shortcut's raw value.
 */
#include "viewmodels/quickadd/MacQuickAddSuggestion.h"

#include "platform/foundation/UuidText.h"

// Each section gets the heading shown above its rows. The empty string after the switch is reached
// only for a value outside the enum.
QString quickAddSectionHeading(MacQuickAddSuggestionSection section)
{
    switch (section) {
    case MacQuickAddSuggestionSection::team:
        return QStringLiteral("Team");
    case MacQuickAddSuggestionSection::external:
        return QStringLiteral("External");
    case MacQuickAddSuggestionSection::actions:
        return QStringLiteral("Quick actions");
    case MacQuickAddSuggestionSection::projects:
        return QStringLiteral("Projects");
    case MacQuickAddSuggestionSection::pipelines:
        return QStringLiteral("Pipelines");
    }
    return {};
}

MacQuickAddSuggestion MacQuickAddSuggestion::person(Profile profile, bool isExternal)
{
    MacQuickAddSuggestion s;
    s.kind = Kind::person;
    s.profile = std::move(profile);
    s.isExternal = isExternal;
    return s;
}

MacQuickAddSuggestion MacQuickAddSuggestion::shortcutOf(MacQuickAddShortcut shortcut)
{
    MacQuickAddSuggestion s;
    s.kind = Kind::shortcut;
    s.shortcut = shortcut;
    return s;
}

MacQuickAddSuggestion MacQuickAddSuggestion::projectOf(Project project, QString label)
{
    MacQuickAddSuggestion s;
    s.kind = Kind::project;
    s.project = std::move(project);
    s.label = std::move(label);
    return s;
}

MacQuickAddSuggestion MacQuickAddSuggestion::pipeline(Profile profile, QString label, QString detail)
{
    MacQuickAddSuggestion s;
    s.kind = Kind::pipeline;
    s.profile = std::move(profile);
    s.label = std::move(label);
    s.detail = std::move(detail);
    return s;
}

// A person is listed under external when flagged so and under team otherwise. Each other kind has
// one fixed section.
MacQuickAddSuggestionSection MacQuickAddSuggestion::section() const
{
    switch (kind) {
    case Kind::person:
        return isExternal ? MacQuickAddSuggestionSection::external : MacQuickAddSuggestionSection::team;
    case Kind::shortcut:
        return MacQuickAddSuggestionSection::actions;
    case Kind::project:
        return MacQuickAddSuggestionSection::projects;
    case Kind::pipeline:
        return MacQuickAddSuggestionSection::pipelines;
    }
    // Reached only for a value outside Kind, so team serves as the fallback.
    return MacQuickAddSuggestionSection::team;
}

// The prefix keeps a person row and a pipeline row for the same profile apart: both carry the same
// upper-case uuid, but one id starts "person-" and the other "pipeline-".
QString MacQuickAddSuggestion::id() const
{
    switch (kind) {
    case Kind::person:
        return QStringLiteral("person-") + UuidText::upper(profile.id);
    case Kind::shortcut:
        return QStringLiteral("shortcut-") + quickAddShortcutRawValue(shortcut);
    case Kind::project:
        return QStringLiteral("project-") + UuidText::upper(project.id);
    case Kind::pipeline:
        return QStringLiteral("pipeline-") + UuidText::upper(profile.id);
    }
    return {};
}
