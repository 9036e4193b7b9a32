#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The Settings window's tabs, in tab-bar order.
enum class MacSettingsTab { profile, notifications, team, workspace };

namespace mac_settings_tab {

QString rawValue(MacSettingsTab tab);
std::optional<MacSettingsTab> fromRawValue(const QString &raw);
QString title(MacSettingsTab tab);
QString symbolName(MacSettingsTab tab);
// Profile and Notifications for everyone; Team and Workspace for a manager too.
QList<MacSettingsTab> visibleTabs(bool isManager);
// The selection itself while it is still shown, else Profile.
MacSettingsTab keptSelection(MacSettingsTab selection, bool isManager);

} // namespace mac_settings_tab
