/*
 * Raw names, titles and symbols for the settings tabs, and which tabs a user may see. Everyone
 * gets profile and notifications, and managers also get team and workspace, in that order.
 * `keptSelection` falls back to profile when the selection is no longer visible.
 */
#include "ui/settings/MacSettingsTab.h"

namespace mac_settings_tab {

QString rawValue(MacSettingsTab tab)
{
    switch (tab) {
    case MacSettingsTab::profile:
        return QStringLiteral("profile");
    case MacSettingsTab::notifications:
        return QStringLiteral("notifications");
    case MacSettingsTab::team:
        return QStringLiteral("team");
    case MacSettingsTab::workspace:
        return QStringLiteral("workspace");
    }
    // Reached only for a value outside the enum, giving an empty string.
    return {};
}

std::optional<MacSettingsTab> fromRawValue(const QString &raw)
{
    // The manager list holds all four tabs, so any known raw value parses whatever the user's
    // role; unknown text gives nullopt.
    for (const MacSettingsTab tab : visibleTabs(true)) {
        if (rawValue(tab) == raw)
            return tab;
    }
    return std::nullopt;
}

QString title(MacSettingsTab tab)
{
    switch (tab) {
    case MacSettingsTab::profile:
        return QStringLiteral("Profile");
    case MacSettingsTab::notifications:
        return QStringLiteral("Notifications");
    case MacSettingsTab::team:
        return QStringLiteral("Team");
    case MacSettingsTab::workspace:
        return QStringLiteral("Workspace");
    }
    return {};
}

QString symbolName(MacSettingsTab tab)
{
    switch (tab) {
    case MacSettingsTab::profile:
        return QStringLiteral("person.crop.circle");
    case MacSettingsTab::notifications:
        return QStringLiteral("bell");
    case MacSettingsTab::team:
        return QStringLiteral("person.2");
    case MacSettingsTab::workspace:
        return QStringLiteral("folder");
    }
    return {};
}

QList<MacSettingsTab> visibleTabs(bool isManager)
{
    // The list order is the order the tabs are shown in.
    QList<MacSettingsTab> tabs{MacSettingsTab::profile, MacSettingsTab::notifications};
    if (isManager)
        tabs << MacSettingsTab::team << MacSettingsTab::workspace;
    return tabs;
}

MacSettingsTab keptSelection(MacSettingsTab selection, bool isManager)
{
    // Example: a user on the team tab loses the manager role, so team is no longer visible and the
    // selection becomes profile.
    return visibleTabs(isManager).contains(selection) ? selection : MacSettingsTab::profile;
}

} // namespace mac_settings_tab
