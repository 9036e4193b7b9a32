// The Notifications tab's switches against the local backend: what a switch writes, which
// switches wait while it is written, how the e-mail switches follow their category, and a
// refused write putting back only its own switch.

#include "SettingsPerson.h"

#include "services/workspace/ProfileRepository.h"
#include "support/DemoBackend.h"
#include "support/QtTestApp.h"
#include "ui/settings/MacNotificationSettingsEditor.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace notification_settings_backend_test {

// Upper bound for each wait on a write to the local backend.
constexpr int eventTimeoutMs = 20'000;
using Key = MacNotificationPreferenceItem::Key;

class NotificationSettingsTest : public ::testing::Test {
protected:
    // The scratch organization is made once and shared by every test in the suite; each test works
    // on a different person's row.
    static void SetUpTestSuite()
    {
        ensureQtApp();
        if (!s_organization)
            s_organization = std::make_unique<ScratchOrganization>();
    }

    static ScratchOrganization &org() { return *s_organization; }

    // The person's own row as stored, handed to their directory as the signed-in profile.
    static Profile currentProfile(SettingsPerson &person)
    {
        ProfileRepository profiles(*person.client);
        Profile profile = zelvor::testing::run(profiles.fetchProfile(person.id));
        zelvor::testing::run(person.directory->reconcileCurrentUser(profile, std::nullopt));
        return profile;
    }

    // True when any category or e-mail switch can be used; used to check that every switch is held
    // while a write runs.
    static bool anyEnabled(const MacNotificationSettingsEditor &editor)
    {
        for (const auto &item : MacNotificationPreferenceItem::all()) {
            if (editor.isSwitchEnabled(item.key, false) || editor.isSwitchEnabled(item.key, true))
                return true;
        }
        return false;
    }

    // Inline static storage keeps the organization alive until the program ends.
    static inline std::unique_ptr<ScratchOrganization> s_organization;
};

TEST_F(NotificationSettingsTest, ACategoryOffWritesItsColumnAndHoldsItsEmailSwitch)
{
    SettingsPerson ana(org(), org().ana);
    // The due-dates category is set to null, which counts as on, with its e-mail column false;
    // both trackers columns are null.
    org().backend.sql(QStringLiteral("update profiles set pref_task_due_dates = null, email_task_due_dates = false, "
                                     "pref_trackers = null, email_trackers = null where id = '%1'")
                          .arg(ana.id.toString(QUuid::WithoutBraces)));
    currentProfile(ana);
    MacNotificationSettingsEditor editor(ana.id, ana.environment());
    editor.mount();
    // A missing column counts as on; a stored false shows as off.
    EXPECT_TRUE(editor.preferenceValue(Key::taskDueDates, false));
    EXPECT_FALSE(editor.preferenceValue(Key::taskDueDates, true));

    // The arguments are the raw key, whether it is the e-mail switch, and the new value; the new
    // value shows at once, before the write finishes.
    editor.setPreference(QStringLiteral("taskDueDates"), false, false);
    EXPECT_FALSE(editor.preferenceValue(Key::taskDueDates, false));
    ASSERT_TRUE(editor.pending());
    EXPECT_FALSE(anyEnabled(editor)) << "every switch waits while one is saved";
    // A second change made while the first write runs is refused, so comments still reads on.
    editor.setPreference(QStringLiteral("comments"), false, false); // refused while the first runs
    EXPECT_TRUE(editor.preferenceValue(Key::comments, false));

    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor.pending(); }, eventTimeoutMs));
    EXPECT_FALSE(editor.statusMessage());
    // The finished write also updates the directory's signed-in profile.
    EXPECT_EQ(ana.directory->currentUserProfile()->prefTaskDueDates, false);
    // With its category off, the due-dates e-mail switch is held and its help text says why;
    // trackers still counts as on, so its e-mail switch stays usable.
    EXPECT_FALSE(editor.isSwitchEnabled(Key::taskDueDates, true));
    EXPECT_EQ(editor.toggleHelp(Key::taskDueDates, true), QStringLiteral("Turn this category on above first."));
    EXPECT_TRUE(editor.isSwitchEnabled(Key::trackers, true));
    EXPECT_TRUE(editor.toggleHelp(Key::trackers, true).isEmpty());
    // Other categories are still on, so the e-mail card stays fully opaque.
    EXPECT_DOUBLE_EQ(editor.emailCardOpacity(), 1.0);

    // This turns off the trackers e-mail switch, not the category.
    editor.setPreference(QStringLiteral("trackers"), true, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor.pending(); }, eventTimeoutMs));
    const QString stored = org().backend.sql(
        QStringLiteral("select concat_ws(',', pref_task_due_dates, email_task_due_dates, pref_trackers, "
                       "email_trackers) from profiles where id = '%1'")
            .arg(ana.id.toString(QUuid::WithoutBraces)));
    // concat_ws skips nulls, so the three values are the two due-dates columns and email_trackers,
    // while pref_trackers stays null.
    EXPECT_EQ(stored.trimmed(), QStringLiteral("f,f,f")) << "the trackers category stays unwritten";

    // The category back on: its e-mail switch shows its own stored value again.
    editor.setPreference(QStringLiteral("taskDueDates"), false, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor.pending(); }, eventTimeoutMs));
    EXPECT_TRUE(editor.isSwitchEnabled(Key::taskDueDates, true));
    EXPECT_FALSE(editor.preferenceValue(Key::taskDueDates, true));
}

TEST_F(NotificationSettingsTest, ARefusedWritePutsBackOnlyItsSwitch)
{
    SettingsPerson ben(org(), org().ben);
    currentProfile(ben);
    // Another user's row: the write matches no row the user may change and fails.
    MacNotificationSettingsEditor editor(ScratchOrganization::id(org().ana), ben.environment());
    editor.mount();
    const bool commentsBefore = editor.preferenceValue(Key::comments, true);
    const bool statusBefore = editor.preferenceValue(Key::status, false);

    // Flips Ben's view of the comments e-mail switch for Ana's row.
    editor.setPreference(QStringLiteral("comments"), true, !commentsBefore);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor.pending(); }, eventTimeoutMs));
    ASSERT_TRUE(editor.statusMessage());
    EXPECT_TRUE(editor.statusMessage()->isError);
    EXPECT_EQ(editor.statusMessage()->text, QStringLiteral("Could not save that preference. Please try again."));
    // Only the refused switch is put back, and the unrelated status switch keeps its value.
    EXPECT_EQ(editor.preferenceValue(Key::comments, true), commentsBefore);
    EXPECT_EQ(editor.preferenceValue(Key::status, false), statusBefore);
    // After the failure every switch can be used again.
    EXPECT_TRUE(anyEnabled(editor));
}

TEST_F(NotificationSettingsTest, AllCategoriesOffDimTheEmailCard)
{
    SettingsPerson manager(org(), org().manager);
    currentProfile(manager);
    MacNotificationSettingsEditor editor(manager.id, manager.environment());
    editor.mount();
    // Categories are turned off one by one, each waiting for its write, because a change made
    // while another write runs is refused.
    for (const auto &item : MacNotificationPreferenceItem::all()) {
        editor.setPreference(MacNotificationPreferenceItem::rawValue(item.key), false, false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !editor.pending(); }, eventTimeoutMs));
    }
    // With every category off the e-mail card dims to 0.55.
    EXPECT_DOUBLE_EQ(editor.emailCardOpacity(), 0.55);
    // Turning the projects category back on is enough to restore full opacity.
    editor.setPreference(QStringLiteral("projects"), false, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor.pending(); }, eventTimeoutMs));
    EXPECT_DOUBLE_EQ(editor.emailCardOpacity(), 1.0);
    EXPECT_FALSE(editor.statusMessage());
}

} // namespace notification_settings_backend_test
