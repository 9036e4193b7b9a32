/*
 * Builds the display row for one suggestion chip or one person. person fills the fields every
 * person row shares, and of picks the glyph, texts, badge and flags by the suggestion's kind, then
 * stamps the section heading and highlight that each kind carries.
 */
#include "ui/quickadd/MacQuickAddSuggestionRow.h"

#include "design/ProfileNames.h"
#include "ui/quickadd/MacQuickAddTexts.h"

namespace {

// Gives the second line of a date shortcut; a value outside the three named cases falls through to
// an empty string.
QString shortcutDetail(MacQuickAddShortcut shortcut)
{
    switch (shortcut) {
    case MacQuickAddShortcut::today:
        return QStringLiteral("Due today");
    case MacQuickAddShortcut::tomorrow:
        return QStringLiteral("Due tomorrow");
    case MacQuickAddShortcut::monday:
        return QStringLiteral("Due next Monday");
    }
    return {};
}

} // namespace

// A missing name, email or avatar becomes an empty string, so the row's person fields are always
// plain strings; the visible text comes from the profile's display name instead.
MacQuickAddRow MacQuickAddSuggestionRow::person(const Profile &person, const QString &key)
{
    MacQuickAddRow row;
    row.key = key;
    row.text = profile_names::displayName(person);
    row.isPerson = true;
    row.personName = person.name.value_or(QString());
    row.personEmail = person.email.value_or(QString());
    row.personAvatar = person.avatar.value_or(QString());
    return row;
}

MacQuickAddRow MacQuickAddSuggestionRow::of(const MacQuickAddSuggestion &suggestion, bool isHighlighted,
                                            const std::optional<QString> &projectOrganization)
{
    using Kind = MacQuickAddSuggestion::Kind;
    MacQuickAddRow row;
    switch (suggestion.kind) {
    case Kind::person:
        // Person suggestions reuse person() keyed by the suggestion id, then add an organisation
        // badge only for external people.
        row = person(suggestion.profile, suggestion.id());
        row.badge = suggestion.isExternal ? suggestion.profile.organizationName.value_or(QString()) : QString();
        break;
    case Kind::shortcut:
        row.key = suggestion.id();
        row.symbol = QStringLiteral("calendar");
        row.text = quickAddShortcutLabel(suggestion.shortcut);
        row.detail = shortcutDetail(suggestion.shortcut);
        break;
    case Kind::project:
        row.key = suggestion.id();
        row.symbol = QStringLiteral("folder");
        row.text = suggestion.label;
        row.detail = MacQuickAddTexts::projectSuggestionDetail(suggestion.project, projectOrganization);
        row.dotColor = suggestion.project.color.value_or(QString());
        // The badge names an organisation only when projectOrganization is given, which the view
        // does only for projects outside the viewer's own.
        row.badge = projectOrganization.value_or(QString());
        row.showsFullLabel = true;
        break;
    case Kind::pipeline:
        row.key = suggestion.id();
        row.symbol = QStringLiteral("list.number");
        row.text = suggestion.label;
        row.detail = suggestion.detail;
        row.usesRouteGlyph = true;
        break;
    }
    // Set after the switch so every kind gets its heading and highlight, including person rows,
    // which replaced the whole row above.
    row.section = quickAddSectionHeading(suggestion.section());
    row.isSelected = isHighlighted;
    return row;
}
