// The Settings window's tab rules and the check-ins note's character limit.

#include "ui/settings/MacCheckInsNoteLimit.h"
#include "ui/settings/MacSettingsTab.h"

#include <gtest/gtest.h>

namespace {

// Turns each tab into its raw string so whole tab lists compare as one QStringList.
QStringList rawValues(const QList<MacSettingsTab> &tabs)
{
    QStringList raw;
    for (const MacSettingsTab tab : tabs)
        raw.append(mac_settings_tab::rawValue(tab));
    return raw;
}

TEST(SettingsTabsRules, ManagersSeeFourTabsEveryoneElseTwo)
{
    // Non-managers get only profile and notifications; managers add team and workspace in that
    // order.
    EXPECT_EQ(rawValues(mac_settings_tab::visibleTabs(false)), QStringList({"profile", "notifications"}));
    EXPECT_EQ(rawValues(mac_settings_tab::visibleTabs(true)),
              QStringList({"profile", "notifications", "team", "workspace"}));
    EXPECT_EQ(mac_settings_tab::fromRawValue(QStringLiteral("team")), MacSettingsTab::team);
    // fromRawValue matches case exactly, so "Team" is not a tab.
    EXPECT_EQ(mac_settings_tab::fromRawValue(QStringLiteral("Team")), std::nullopt);
}

// A manager-only tab chosen by someone who is not a manager falls back to profile; any tab the
// person can see is kept.
TEST(SettingsTabsRules, ASelectionThatIsNoLongerShownFallsBackToProfile)
{
    const struct {
        MacSettingsTab selection;
        bool manager;
        MacSettingsTab kept;
    } cases[] = {
        {MacSettingsTab::team, false, MacSettingsTab::profile},
        {MacSettingsTab::workspace, false, MacSettingsTab::profile},
        {MacSettingsTab::notifications, false, MacSettingsTab::notifications},
        {MacSettingsTab::team, true, MacSettingsTab::team},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mac_settings_tab::keptSelection(c.selection, c.manager), c.kept)
            << mac_settings_tab::rawValue(c.selection).toStdString() << " manager " << c.manager;
}

TEST(CheckInsNoteLimit, CountsCharactersAsPeopleSeeThem)
{
    const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
    const QString accented = QStringLiteral("e\u0301");
    // Counting is by user-perceived characters: the joined three-person emoji is one, "e" with a
    // combining accent is one, plus "a" and "b", which makes 4.
    EXPECT_EQ(MacCheckInsNoteLimit::count(family + accented + QStringLiteral("ab")), 4);
    // 2,000 family emoji count as 2,000, which is exactly the limit shown in the counter.
    EXPECT_EQ(MacCheckInsNoteLimit::counterText(family.repeated(2000)), "2000/2000");
    // An empty string counts 0.
    EXPECT_EQ(MacCheckInsNoteLimit::count(QString()), 0);
}

TEST(CheckInsNoteLimit, CutsAtTheLimitOnlyWhenNothingIsComposing)
{
    const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
    // full holds exactly 2,000 characters but many more UTF-16 units, so any cut by code units
    // would land inside an emoji.
    const QString full = family.repeated(2000);
    // over holds two characters past the limit: one more emoji and an "x".
    const QString over = full + family + QStringLiteral("x");

    // Within the limit nothing changes, the cursor included.
    EXPECT_EQ(MacCheckInsNoteLimit::cut(full, 5, false), (MacCheckInsNoteLimit::Cut{full, 5}));
    // Over it the text ends after the 2,000th character, never inside an emoji.
    const auto cut = MacCheckInsNoteLimit::cut(over, 3, false);
    EXPECT_EQ(cut.text, full);
    // A cursor that is before the cut point stays where it was.
    EXPECT_EQ(cut.cursor, 3);
    // A cursor past the new end moves to it.
    EXPECT_EQ(MacCheckInsNoteLimit::cut(over, int(over.size()), false).cursor, int(full.size()));
    // While an input method composes, the text stays as typed.
    EXPECT_EQ(MacCheckInsNoteLimit::cut(over, 7, true), (MacCheckInsNoteLimit::Cut{over, 7}));
}

} // namespace
