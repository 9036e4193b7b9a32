/*
 * Drives the Settings window through three scenarios, each signing in first and closing Settings
 * at the end. The manager run changes the display name, the appearance, a smart filter, the
 * check-ins note and an invitation; the member run checks that two tabs show and Team is not one
 * of them; the administration run covers the photo, a notification switch, a role, archiving, the
 * organisation's name and the interface size. Each change goes through the tab objects or a click,
 * is awaited on the models, and is then undone. openSettings must run before selectTab, since it
 * sets the window both use.
 */
#include "SettingsScenarios.h"

#include "AppDriver.h"

#include "app/AppServices.h"
#include "app/ZelvorMacApp.h"
#include "design/Theme.h"
#include "services/directory/DirectoryStore.h"
#include "services/workspace/ProfileRepository.h"
#include "support/DemoBackend.h"
#include "ui/settings/MacSettingsHost.h"
#include "ui/settings/MacTeamSettingsModel.h"
#include "ui/settings/MacWorkspaceSettingsModel.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <QtGui/QGuiApplication>
#include <QtTest/QTest>

namespace {

using namespace app_driver;

// Reports under the same program name as e2e::failed and returns the failing status for the
// scenario to pass on.
int settingsFailed(const QString &reason)
{
    return fail("zelvor_e2e", reason);
}

} // namespace

SettingsScenarios::SettingsScenarios(ZelvorMacApp &app, QQuickWindow *window) : m_app(app), m_window(window)
{
}

bool SettingsScenarios::handles(const QString &scenario)
{
    return scenario == u"settings-manager" || scenario == u"settings-member" || scenario == u"settings-administration";
}

// Any name other than the manager and administration ones runs the member scenario; handles
// decides which names reach this point.
int SettingsScenarios::run(const QString &scenario)
{
    if (scenario == u"settings-administration")
        return administration();
    return scenario == u"settings-manager" ? ofManager() : ofMember();
}

// Sends Ctrl+Comma to the main window, then polls the top-level windows until a visible one named
// settingsWindow holds a settingsTabsView whose tabs property is a MacSettingsTabs. Returns null
// when the wait times out, and m_settings keeps the last window found even then.
MacSettingsTabs *SettingsScenarios::openSettings()
{
    QTest::keyClick(m_window, Qt::Key_Comma, Qt::ControlModifier);
    MacSettingsTabs *tabs = nullptr;
    waitFor([&] {
        for (QWindow *window : QGuiApplication::topLevelWindows()) {
            if (window->objectName() == u"settingsWindow" && window->isVisible())
                m_settings = qobject_cast<QQuickWindow *>(window);
        }
        // Looked up anew on each poll, so a tabs view that appears after its window is still
        // found.
        QQuickItem *view = m_settings ? findItem(m_settings, QStringLiteral("settingsTabsView")) : nullptr;
        tabs = view ? view->property("tabs").value<MacSettingsTabs *>() : nullptr;
        return tabs != nullptr;
    });
    return tabs;
}

// Finds the tab's button by its settingsTab.<name> object name and clicks it, then waits up to
// screenTimeoutMs for the selection to follow; returns false at once when the button is not shown.
bool SettingsScenarios::selectTab(MacSettingsTabs &tabs, const QString &tab)
{
    QQuickItem *button = findItem(m_settings, QStringLiteral("settingsTab.") + tab);
    if (!isShown(button))
        return false;
    click(m_settings, button);
    return waitFor([&] { return tabs.selection() == tab; }, screenTimeoutMs);
}

int SettingsScenarios::ofManager()
{
    if (!signInAs(m_window, QStringLiteral("pm")) || !waitForLoadedWorkspace(m_window))
        return settingsFailed(QStringLiteral("could not sign in as the manager"));
    MacSettingsTabs *tabs = openSettings();
    // Polled together, so the run goes on only once the tabs report a manager and exactly four
    // tabs.
    if (!tabs || !waitFor([&] { return tabs->isManager() && tabs->tabs().size() == 4; }))
        return settingsFailed(QStringLiteral("the manager does not see four tabs"));

    // The display name, saved and put back.
    MacProfileSettingsEditor &profile = *tabs->profile();
    // The name gets " E2E" appended and is saved, then the original is saved back; the second wait
    // also requires the save to have ended, so the next step never starts during it.
    const QString name = profile.currentName();
    profile.setNameDraft(name + QStringLiteral(" E2E"));
    profile.saveDetails();
    if (!waitFor([&] { return profile.headerName() == name + QStringLiteral(" E2E"); }))
        return settingsFailed(QStringLiteral("the new display name did not reach the profile"));
    profile.setNameDraft(name);
    profile.saveDetails();
    if (!waitFor([&] { return profile.headerName() == name && !profile.isSaving(); }))
        return settingsFailed(QStringLiteral("the display name was not put back"));

    // Dark appearance: the main window follows.
    Theme &theme = appServices().theme;
    QQuickItem *dark = findItem(m_settings, QStringLiteral("appearancePicker"));
    if (!isShown(dark))
        return settingsFailed(QStringLiteral("the appearance picker is not shown"));
    // Taken before the switch: the check is only that the window's colour changes, not which
    // colour it becomes.
    const QColor lightBackground = m_window->color();
    theme.chooseAppearance(QStringLiteral("dark"));
    if (!waitFor([&] { return theme.isDark() && m_window->color() != lightBackground; }))
        return settingsFailed(QStringLiteral("the main window did not turn dark"));
    // Light is chosen back without waiting for the window to follow.
    theme.chooseAppearance(QStringLiteral("light"));

    // A smart filter hidden: the sidebar follows; then shown again.
    if (!selectTab(*tabs, QStringLiteral("workspace")))
        return settingsFailed(QStringLiteral("the Workspace tab did not open"));
    MacWorkspaceSettingsModel &workspace = tabs->workspaceModel();
    if (!waitFor([&] { return workspace.loadState().is(MacSettingsLoadState::Kind::loaded); }))
        return settingsFailed(QStringLiteral("the Workspace tab did not load"));
    // Checked first, so that the row vanishing below shows the hiding took effect and not that the
    // row was never there.
    if (!isShown(findItem(m_window, QStringLiteral("sidebarRow.stale"))))
        return settingsFailed(QStringLiteral("the sidebar does not list Stale Tasks"));
    tabs->workspace()->setShortcutShown(QStringLiteral("stale"), false);
    if (!waitFor([&] { return !isShown(findItem(m_window, QStringLiteral("sidebarRow.stale"))); }))
        return settingsFailed(QStringLiteral("hiding Stale Tasks left it in the sidebar"));
    // The sidebar can follow before the filter's save returns; pendingFilterId must clear first,
    // so showing the filter again does not start during the first save.
    if (!waitFor([&] { return !workspace.pendingFilterId(); }))
        return settingsFailed(QStringLiteral("the smart filter save did not end"));
    tabs->workspace()->setShortcutShown(QStringLiteral("stale"), true);
    if (!waitFor([&] { return isShown(findItem(m_window, QStringLiteral("sidebarRow.stale"))); }))
        return settingsFailed(QStringLiteral("showing Stale Tasks again did not bring it back"));

    // The check-ins note, saved and put back.
    const QString note = workspace.storedNote();
    // A suffix outside ASCII, so the round trip also checks that such text comes back unchanged
    // from storage.
    tabs->workspace()->setNoteDraft(note + QStringLiteral(" 🚀"));
    tabs->workspace()->saveNote();
    if (!waitFor([&] { return workspace.storedNote() == note + QStringLiteral(" 🚀") && !workspace.isSavingNote(); }))
        return settingsFailed(QStringLiteral("the check-ins note was not saved"));
    tabs->workspace()->setNoteDraft(note);
    tabs->workspace()->saveNote();
    if (!waitFor([&] { return workspace.storedNote() == note && !workspace.isSavingNote(); }))
        return settingsFailed(QStringLiteral("the check-ins note was not put back"));

    // A member invited, then the invitation removed.
    if (!selectTab(*tabs, QStringLiteral("team")))
        return settingsFailed(QStringLiteral("the Team tab did not open"));
    MacTeamSettingsModel &team = tabs->teamModel();
    if (!waitFor([&] { return team.rosterIsComplete(); }))
        return settingsFailed(QStringLiteral("the Team tab did not load"));
    const QString address =
        QStringLiteral("e2e-%1@example.com").arg(QUuid::createUuid().toString(QUuid::Id128).left(10));
    tabs->team()->setInviteEmail(address);
    click(m_settings, findItem(m_settings, QStringLiteral("team.sendInvite")));
    // The invitation counts as over once sending has ended and a status message is set; that
    // message is read only when the invitee is missing from the roster.
    if (!waitFor([&] { return !team.isSendingInvite() && team.statusMessage(); }))
        return settingsFailed(QStringLiteral("the invitation did not end"));
    const auto invitee = std::find_if(team.members().begin(), team.members().end(),
                                      [&](const Profile &p) { return p.email == address; });
    if (invitee == team.members().end())
        return settingsFailed(QStringLiteral("the invitee is not on the roster: ") + team.statusMessage()->text);
    // Team rows are named team.row. followed by the member's UUID without braces.
    const QString inviteeId = invitee->id.toString(QUuid::WithoutBraces);
    if (!waitFor([&] { return isShown(findItem(m_settings, QStringLiteral("team.row.") + inviteeId)); }))
        return settingsFailed(QStringLiteral("the invitee's row is not shown"));
    tabs->team()->removeMember(inviteeId);
    // Done when no member is busy and the row can no longer be found at all, not merely hidden.
    if (!waitFor(
            [&] { return !team.busyMemberId() && !findItem(m_settings, QStringLiteral("team.row.") + inviteeId); }))
        return settingsFailed(QStringLiteral("the invitation was not removed"));
    m_settings->close();
    return 0;
}

int SettingsScenarios::ofMember()
{
    if (!signInAs(m_window, QStringLiteral("member")) || !waitForLoadedWorkspace(m_window))
        return settingsFailed(QStringLiteral("could not sign in as a member"));
    MacSettingsTabs *tabs = openSettings();
    if (!tabs || !waitFor([&] { return tabs->tabs().size() == 2; }))
        return settingsFailed(QStringLiteral("the member does not see two tabs"));
    // Two tabs could still include Team, so its button must not be shown.
    if (isShown(findItem(m_settings, QStringLiteral("settingsTab.team"))))
        return settingsFailed(QStringLiteral("the member sees the Team tab"));
    if (!selectTab(*tabs, QStringLiteral("notifications")))
        return settingsFailed(QStringLiteral("the Notifications tab did not open"));
    m_settings->close();
    return 0;
}

int SettingsScenarios::administration()
{
    if (!signInAs(m_window, QStringLiteral("pm")) || !waitForLoadedWorkspace(m_window))
        return settingsFailed(QStringLiteral("could not sign in as the manager"));
    MacSettingsTabs *tabs = openSettings();
    if (!tabs || !waitFor([&] { return tabs->isManager(); }))
        return settingsFailed(QStringLiteral("the manager's tabs did not open"));
    AppServices &services = appServices();
    DirectoryStore &directory = services.directory;
    // Read directly: the sign-in above must have set a current user.
    const QUuid me = *services.auth.currentUserId();

    // A new photo, then the one before it put back.
    const std::optional<QString> photoBefore = directory.currentUserProfile()->avatar;
    // The photo is a 32 by 32 dark cyan PNG in a temporary folder, which is removed with the
    // folder when the run returns.
    QTemporaryDir folder;
    const QString photo = folder.filePath(QStringLiteral("photo.png"));
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    if (!image.save(photo))
        return settingsFailed(QStringLiteral("could not write the photo"));
    tabs->profile()->uploadPhoto(QUrl::fromLocalFile(photo));
    // Done once the upload has ended and the avatar differs from the earlier one; the status text
    // is checked after, so a failed upload reports its own message.
    if (!waitFor([&] { return !tabs->profile()->isUploading() && tabs->profile()->avatar() != photoBefore; }))
        return settingsFailed(QStringLiteral("the new photo did not reach the profile"));
    if (tabs->profile()->statusMessage()->text != u"Photo updated")
        return settingsFailed(QStringLiteral("the photo upload said: ") + tabs->profile()->statusMessage()->text);
    // The earlier avatar goes back through the profile repository, not through the settings page;
    // when there was none, an empty string is stored.
    ProfileRepository profiles(services.backend.client());
    zelvor::testing::run(profiles.updateAvatar(me, photoBefore.value_or(QString())));

    // A notification category off, then on again.
    if (!selectTab(*tabs, QStringLiteral("notifications")))
        return settingsFailed(QStringLiteral("the Notifications tab did not open"));
    MacNotificationSettingsEditor &notifications = *tabs->notifications();
    QQuickItem *comments = nullptr;
    // The switch is looked up on each poll and kept for the click, since the tab's content can
    // show after its selection changes.
    if (!waitFor([&] {
            return isShown(comments = findItem(m_settings, QStringLiteral("notifications.category.comments")));
        }))
        return settingsFailed(QStringLiteral("the Comments switch is not shown"));
    // The current value, false when the preference is unset; the two clicks expect the profile to
    // hold its opposite and then this value again.
    const bool commentsOn = notifications.preferenceValue(MacNotificationPreferenceItem::Key::comments, false);
    click(m_settings, comments);
    if (!waitFor(
            [&] { return !notifications.pending() && directory.currentUserProfile()->prefComments == !commentsOn; }))
        return settingsFailed(QStringLiteral("switching Comments did not reach the profile"));
    // Found again before the second click, in case the first change drew the switch anew.
    comments = findItem(m_settings, QStringLiteral("notifications.category.comments"));
    click(m_settings, comments);
    if (!waitFor(
            [&] { return !notifications.pending() && directory.currentUserProfile()->prefComments == commentsOn; }))
        return settingsFailed(QStringLiteral("switching Comments back did not reach the profile"));

    // A member made a manager, then a member again.
    if (!selectTab(*tabs, QStringLiteral("team")))
        return settingsFailed(QStringLiteral("the Team tab did not open"));
    MacTeamSettingsModel &team = tabs->teamModel();
    if (!waitFor([&] { return team.rosterIsComplete(); }))
        return settingsFailed(QStringLiteral("the Team tab did not load"));
    // The first active member other than the signed-in manager; the run stops when the roster has
    // none.
    const auto member = std::find_if(team.members().begin(), team.members().end(), [&](const Profile &p) {
        return p.id != me && p.role == Profile::Role::member && p.status == Profile::Status::active;
    });
    if (member == team.members().end())
        return settingsFailed(QStringLiteral("the roster has no active member"));
    const QUuid memberId = member->id;
    const QString memberRow = memberId.toString(QUuid::WithoutBraces);
    // The member's role as the roster holds it now, or none once the member has left the roster,
    // so a missing member fails both waits below.
    auto roleOf = [&] {
        for (const Profile &p : team.members())
            if (p.id == memberId)
                return p.role;
        return std::optional<Profile::Role>();
    };
    // Index 0 makes a manager and index 1 a member, as the wait after each call requires.
    tabs->team()->changeRole(memberRow, 0);
    if (!waitFor([&] { return !team.busyMemberId() && roleOf() == Profile::Role::pm; }))
        return settingsFailed(QStringLiteral("the member did not become a manager"));
    tabs->team()->changeRole(memberRow, 1);
    if (!waitFor([&] { return !team.busyMemberId() && roleOf() == Profile::Role::member; }))
        return settingsFailed(QStringLiteral("the manager did not become a member again"));

    if (!selectTab(*tabs, QStringLiteral("workspace")))
        return settingsFailed(QStringLiteral("the Workspace tab did not open"));
    MacWorkspaceSettingsModel &workspace = tabs->workspaceModel();
    MacWorkspaceSettingsPage &page = *tabs->workspace();
    // canRename is awaited too, since the renames further down depend on it.
    if (!waitFor([&] { return workspace.loadState().is(MacSettingsLoadState::Kind::loaded) && page.canRename(); }))
        return settingsFailed(QStringLiteral("the Workspace tab did not load"));

    // A project archived, then restored.
    if (!waitFor([&] { return !workspace.activeProjects().isEmpty(); }))
        return settingsFailed(QStringLiteral("the workspace lists no active project"));
    // Copied, so its id stays usable after the model's lists are rebuilt.
    const Project project = workspace.activeProjects().first();
    const QString projectRow = project.id.toString(QUuid::WithoutBraces);
    // True only while the project is listed and marked archived; an unset flag counts as not
    // archived.
    auto isArchived = [&] {
        for (const Project &p : workspace.projects())
            if (p.id == project.id)
                return p.isArchived.value_or(false);
        return false;
    };
    // The same call archives and then restores: each call flips the project's state.
    page.toggleArchived(projectRow);
    if (!waitFor([&] { return !workspace.busyProjectId() && isArchived(); }))
        return settingsFailed(QStringLiteral("the project was not archived: ")
                              + (workspace.statusMessage() ? workspace.statusMessage()->text : QString()));
    page.toggleArchived(projectRow);
    if (!waitFor([&] { return !workspace.busyProjectId() && !isArchived(); }))
        return settingsFailed(QStringLiteral("the project was not restored"));

    // The organisation renamed, then its name put back (after the archive: the renames refresh
    // the projects the archive reads).
    const QString organization = *directory.currentUserProfile()->organizationName;
    // Drafts the name and submits it; returns false when no confirmation step opens, otherwise
    // confirms and waits until renaming has ended and the profile carries the new name.
    auto rename = [&](const QString &name) {
        page.setOrganizationDraft(name);
        page.submitRename();
        if (!page.isConfirmingRename())
            return false;
        page.confirmRename();
        return waitFor([&] {
            return !workspace.isRenamingOrganization() && directory.currentUserProfile()->organizationName == name;
        });
    };
    if (!rename(organization + QStringLiteral(" Renamed")))
        return settingsFailed(QStringLiteral("the organisation was not renamed"));
    if (!rename(organization))
        return settingsFailed(QStringLiteral("the organisation's name was not put back"));

    // A larger interface: the main window follows and Settings starts again on Profile.
    Theme &theme = services.theme;
    // Its height before the change, or 0 when the row is missing, in which case the growth wait
    // below fails.
    QQuickItem *sidebarRow = findItem(m_window, QStringLiteral("sidebarRow.stale"));
    const qreal rowHeight = sidebarRow ? sidebarRow->height() : 0;
    theme.chooseInterfaceSize(QStringLiteral("large"));
    if (!waitFor([&] { return sidebarRow && sidebarRow->height() > rowHeight; }))
        return settingsFailed(QStringLiteral("the main window did not grow"));
    // The larger size rebuilds the settings tabs: the wait looks for a MacSettingsTabs other than
    // the one held, with Profile selected.
    MacSettingsTabs *rebuilt = nullptr;
    if (!waitFor([&] {
            QQuickItem *view = findItem(m_settings, QStringLiteral("settingsTabsView"));
            rebuilt = view ? view->property("tabs").value<MacSettingsTabs *>() : nullptr;
            return rebuilt && rebuilt != tabs && rebuilt->selection() == u"profile";
        }))
        return settingsFailed(QStringLiteral("Settings did not start again on Profile"));
    theme.chooseInterfaceSize(QStringLiteral("medium"));
    // Back at medium, the row must return to exactly its earlier height; the growth wait above
    // already required the row to exist.
    if (!waitFor([&] { return sidebarRow->height() == rowHeight; }))
        return settingsFailed(QStringLiteral("the interface size was not put back"));
    m_settings->close();
    return 0;
}
