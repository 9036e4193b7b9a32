// The tour: the real application on the offscreen platform against the local backend named by
// $ZELVOR_BACKEND_DIR. It saves the launch view, signs in as the demo manager through the
// sign-in sheet, waits for the workspace, visits every surface of the shell, the first task's
// detail panel (due date editor, attachments, updates and activity), a project with its context
// menu, a Status Updates row with its task menu, the Tasks page in select mode with its bulk bar,
// a task's duplicate sheet and the quick-add composer with its suggestions, opens the Settings
// window with the manager's tabs, signs out from its Profile tab and signs in as a demo member for
// the member's tabs, and saves each of them in the light and the dark appearance into the folder
// given. Any QML warning fails the tour, and so does a page that does not render. It leaves the
// member's session and workspace cache behind, for
//   zelvor_tour --cached-start
// which starts the application again and checks that it shows the saved workspace before the
// network has answered, then reaches a freshly loaded workspace.
//   zelvor_tour DIR
#include "AppDriver.h"

#include "app/AppServices.h"
#include "app/MacSession.h"
#include "app/QuickMainWindow.h"
#include "app/ZelvorMacApp.h"
#include "platform/backend/RealtimeClient.h"
#include "platform/foundation/UuidText.h"
#include "platform/settings/UserDefaults.h"
#include "store/MacDataCache.h"
#include "store/MacDataStore.h"
#include "store/MacStoreSync.h"
#include "ui/calendar/MacCalendarTimeGridModel.h"
#include "ui/calendar/MacCalendarView.h"
#include "ui/checkins/MacCheckInsPage.h"
#include "ui/home/MacHomePage.h"
#include "ui/settings/MacSettingsHost.h"
#include "ui/settings/MacTeamSettingsModel.h"
#include "ui/settings/MacWorkspaceSettingsModel.h"
#include "ui/shell/MacShellController.h"
#include "ui/shell/MacSidebarListModel.h"
#include "ui/shell/MacSurface.h"
#include "ui/taskdetail/MacTaskAttachmentsCard.h"
#include "viewmodels/calendar/MacCalendarModel.h"
#include "viewmodels/tasks/TaskDetailViewModel.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QColor>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace {

using app_driver::appServices;
using app_driver::drawFrames;
using app_driver::findItem;
using app_driver::findItemIn;
using app_driver::isShown;
using app_driver::qmlWarnings;
using app_driver::screenTimeoutMs;
using app_driver::waitFor;

// Drives the running application through a fixed sequence of screens on its main window and its
// Settings window, saving a light and a dark picture of each, and collects the written file paths
// in m_saved for printing at the end. Each step method returns false after fail() has printed its
// reason, so run() can stop at the first step that fails.
class Tour {
public:
    // Keeps a reference to the application, which must outlive the tour, and takes the output
    // folder by value so that it can be moved into m_folder.
    Tour(ZelvorMacApp &app, QString folder) : m_app(app), m_folder(std::move(folder)) { }

    // Returns 0 when every step passed and no QML warning was collected, and 1 otherwise. The
    // steps must run in this order: later steps rely on the signed-in workspace, on the task id
    // that an earlier step stored, and on the page an earlier step left on screen.
    int run()
    {
        // The application may create its main window after the event loop starts, so the tour
        // polls until both the window object and its Quick window exist.
        if (!waitFor([this] { return m_app.mainWindow() && m_app.mainWindow()->window(); }))
            return fail(QStringLiteral("the main window did not open"));
        // Every later lookup by object name searches this window, so it is set once here and never
        // replaced, not even after signing out.
        m_window = m_app.mainWindow()->window();
        // A fixed size of 1100 by 740 gives every picture of the main window the same logical
        // dimensions, and it fixes which rows and cards fit on screen.
        m_window->resize(1100, 740);

        // The launch view may already be gone by the time the window opens, so its picture is
        // optional and its absence is not a failure.
        if (isShown(findItem(m_window, QStringLiteral("launchView"))))
            saveBoth(QStringLiteral("launch"), m_window);

        // Without a stored session the application asks for credentials. The tour relies on that
        // here, so a sheet that never appears fails the run.
        if (!waitFor([this] { return isShown(findItem(m_window, QStringLiteral("signInSheet"))); }))
            return fail(QStringLiteral("the sign-in sheet did not open"));
        // The sign-in sheet is saved while it is still empty, before signInAsManager fills in the
        // fields.
        saveBoth(QStringLiteral("sign-in"), m_window);
        // signInAsManager has already printed the reason, so run() only needs to return the
        // failing exit code.
        if (!signInAsManager())
            return 1;

        // Submitting the sign-in only sends the request, so the tour waits until the workspace's
        // contents have arrived and only then looks at any surface.
        if (!app_driver::waitForLoadedWorkspace(m_window))
            return fail(QStringLiteral("the workspace did not load after signing in"));
        // The sidebar's counts come from feeds that land after the first load.
        app_driver::settleWorkspace();
        // Taken after settleWorkspace, so that the sidebar counts in the picture are the final
        // ones.
        saveBoth(QStringLiteral("main-window"), m_window);
        // The || chain stops at the first step that returns false. visitShellSurfaces stores
        // m_expandedTaskId, which showBulkBar later collapses, and showDuplicateSheet leaves the
        // Tasks page before showQuickAdd opens its composer over another surface.
        if (!visitShellSurfaces() || !visitCalendar() || !visitCheckIns() || !openProjectContextMenu()
            || !showStatusUpdatesRowMenu() || !showBulkBar() || !showDuplicateSheet() || !showQuickAdd() || !saveMenus()
            || !showNotificationsPopover() || !showSearchPanel())
            return 1;
        // The next start opens from the cache this run saves.
        if (!waitFor([] { return QFile::exists(appServices().cache.cacheFilePath()); }))
            return fail(QStringLiteral("the workspace cache was not saved"));

        // Ctrl+Comma is the shortcut that opens the Settings window as a separate top-level
        // window, so the tour then looks for it among all windows rather than inside m_window.
        QTest::keyClick(m_window, Qt::Key_Comma, Qt::ControlModifier);
        // The lambda below captures this variable by reference. It stays null until a matching
        // window is visible, and that is what ends the wait.
        QQuickWindow *settings = nullptr;
        // All top-level windows are scanned again on every poll. If more than one visible window
        // had this object name, the last one listed would be kept.
        if (!waitFor([&] {
                for (QWindow *window : QGuiApplication::topLevelWindows()) {
                    // A hidden Settings window left over from an earlier opening is skipped,
                    // because the tour needs the window that the shortcut has just shown.
                    if (window->objectName() == u"settingsWindow" && window->isVisible())
                        settings = qobject_cast<QQuickWindow *>(window);
                }
                // A window with the right name that is not a QQuickWindow makes qobject_cast
                // return null, so the wait goes on until it times out.
                return settings != nullptr;
            }))
            return fail(QStringLiteral("the Settings window did not open"));
        // Saved as soon as it opens, before any tab has been chosen explicitly, so the picture
        // shows the window's default tab.
        saveBoth(QStringLiteral("settings"), settings);
        // The manager pass uses the plain "settings-" prefix. The member pass below uses
        // "settings-member-", so the two passes never overwrite each other's files.
        if (!visitSettingsTabs(*settings, QStringLiteral("settings-"), true))
            return 1;
        // This signs the manager out for good: after this call the application holds the member's
        // session, and that is what the cached start later finds.
        if (!visitSettingsAsMember(*settings))
            return 1;
        // The Settings window is closed before the paths are printed, so it is not left open while
        // the application shuts down.
        settings->close();

        // Each saved path goes to stdout on a line of its own, in the order the pictures were
        // taken, two per screen with the light one first.
        for (const QString &saved : std::as_const(m_saved))
            std::printf("%s\n", qPrintable(saved));
        // Warnings are checked only after every screen has been visited, so a warning raised on
        // any page fails the run, even though every picture was saved.
        if (!qmlWarnings().isEmpty())
            return fail(QStringLiteral("QML warnings:\n") + qmlWarnings().join(u'\n'));
        // Reaching this point means every step passed and the warning list is empty.
        return 0;
    }

private:
    // Each tab of the Settings window once its page has loaded what it shows: a manager's four,
    // or a member's two, saved under names that begin with `prefix`.
    bool visitSettingsTabs(QQuickWindow &settings, const QString &prefix, bool asManager)
    {
        // Filled in by the wait below. It is read only after the wait has succeeded, and by then
        // it is not null.
        MacSettingsTabs *shown = nullptr;
        // After a sign-out and a new sign-in, the tabs object can still describe the previous
        // account for a while. Requiring both a loaded profile and the expected manager flag waits
        // until it shows the intended account.
        if (!waitFor([&] {
                QQuickItem *view = findItem(&settings, QStringLiteral("settingsTabsView"));
                // The view exposes its tab model through a "tabs" property. A missing or
                // differently typed property gives null, and the wait simply keeps polling.
                shown = view ? view->property("tabs").value<MacSettingsTabs *>() : nullptr;
                return shown && shown->profile()->hasProfile() && shown->isManager() == asManager;
            }))
            return fail(asManager ? QStringLiteral("the Settings window shows no manager tabs")
                                  : QStringLiteral("the Settings window shows no member tabs"))
                == 0;
        // The wait above guarantees that the pointer is set, so a reference makes the rest of the
        // method shorter.
        MacSettingsTabs &tabs = *shown;
        // The ids are copied into a list before any tab is selected, so the loop walks a fixed
        // sequence while setSelection changes what the window shows.
        QStringList names;
        // Each entry of tabs() is a map that carries its id under "tabId". Entries without that
        // key give an empty string, and the loop still visits them.
        for (const QVariant &tab : tabs.tabs())
            names.append(tab.toMap().value(QStringLiteral("tabId")).toString());
        // Tabs are visited in the order the model lists them. The manager pass and the member pass
        // therefore save different sets of names.
        for (const QString &tab : std::as_const(names)) {
            // Selecting a tab by its id swaps the page shown. Its data may still be loading when
            // this call returns.
            tabs.setSelection(tab);
            // Only the team and workspace tabs report a load state here. Every other tab counts as
            // loaded at once, and the photo wait below is its only readiness check.
            const bool loaded = waitFor([&] {
                // The id strings compared here must match the "tabId" values that tabs() reports,
                // or the load wait is silently skipped.
                if (tab == u"team")
                    return tabs.teamModel().loadState().is(MacSettingsLoadState::Kind::loaded);
                if (tab == u"workspace")
                    return tabs.workspaceModel().loadState().is(MacSettingsLoadState::Kind::loaded);
                return true;
            });
            // A tab whose model never reaches the loaded state fails both this pass and the whole
            // tour.
            if (!loaded)
                return fail(QStringLiteral("the Settings tab ") + tab + QStringLiteral(" did not load")) == 0;
            // Member photos arrive after the page itself loads, so the picture waits until every
            // shown photo with a source has drawn its image.
            if (!waitForShownPhotos(settings))
                return fail(QStringLiteral("the photos of the Settings tab ") + tab + QStringLiteral(" did not load"))
                    == 0;
            // With the prefix "settings-" and the tab "team", this writes settings-team-light.png
            // and settings-team-dark.png into the output folder.
            saveBoth(prefix + tab, &settings);
            // Pages taller than the window also get an "-end" picture of their foot. A page
            // without overflow just returns true.
            if (!saveSettingsPageEnd(settings, tab, prefix))
                return false;
        }
        return true;
    }

    // Signs out from the Profile tab, shows the window signed out, signs in as a demo member on
    // the main window and visits the member's tabs; then waits for the member's workspace to be
    // saved, which the cached start opens.
    bool visitSettingsAsMember(QQuickWindow &settings)
    {
        // The tabs object is looked up again instead of reusing the one from the manager pass, so
        // the member pass works from whatever the window shows now.
        QQuickItem *view = findItem(&settings, QStringLiteral("settingsTabsView"));
        auto *tabs = view ? view->property("tabs").value<MacSettingsTabs *>() : nullptr;
        // A signed-out or unready profile cannot sign out. Continuing would leave the manager
        // signed in, so the tour fails here instead.
        if (!tabs || !tabs->profile()->canSignOut())
            return fail(QStringLiteral("the Profile tab cannot sign out")) == 0;
        // Selecting the Profile tab first shows the state from which the sign-out is offered,
        // before the call below triggers it.
        tabs->setSelection(QStringLiteral("profile"));
        // This ends the manager's session. The Settings window stays open and turns to its
        // signed-out message, while the main window shows its sign-in sheet again.
        tabs->profile()->signOut();
        // The window has to react to the sign-out before its picture is taken, so the tour waits
        // for the signed-out message to appear.
        if (!waitFor([&] { return isShown(findItem(&settings, QStringLiteral("settingsSignedOut"))); }))
            return fail(QStringLiteral("the Settings window did not show the signed-out message")) == 0;
        saveBoth(QStringLiteral("settings-signed-out"), &settings);

        // The demo member's credentials come from the same backend folder as the manager's,
        // through app_driver::demoAccount.
        const std::optional<app_driver::DemoAccount> member = app_driver::demoAccount(QStringLiteral("member"));
        if (!member)
            return fail(QStringLiteral("no demo member in $ZELVOR_BACKEND_DIR")) == 0;
        // The member signs in on the main window. Settings offers no sign-in of its own, so the
        // tour waits for the main window's sheet to reappear.
        if (!waitFor([this] { return isShown(findItem(m_window, QStringLiteral("signInSheet"))); }))
            return fail(QStringLiteral("the sign-in sheet did not open after signing out")) == 0;
        // The time is taken before the sign-in. A cache file written for the manager earlier in
        // the run is older than this stamp, so it cannot satisfy the check below.
        const QDateTime signedIn = QDateTime::currentDateTimeUtc();
        // Both filling in the sheet and loading the member's workspace must succeed. Either
        // failure gets the same message.
        if (!app_driver::submitSignIn(m_window, member->email, member->password)
            || !app_driver::waitForLoadedWorkspace(m_window))
            return fail(QStringLiteral("could not sign in as a demo member")) == 0;
        // asManager is false, so the wait inside accepts only tabs that report a member. That
        // filters out a tabs object still describing the manager.
        if (!visitSettingsTabs(settings, QStringLiteral("settings-member-"), false))
            return false;
        // The cache is stored at one path for every account, so the member's save replaces the
        // manager's file rather than adding a second one.
        const QString cache = appServices().cache.cacheFilePath();
        // The file must exist and must have changed at or after the sign-in time. That way the
        // member's cache is the one the --cached-start run will load.
        if (!waitFor([&] { return QFileInfo(cache).exists() && QFileInfo(cache).lastModified() >= signedIn; }))
            return fail(QStringLiteral("the member's workspace cache was not saved")) == 0;
        return true;
    }

    // Every shown photo with an address has drawn its picture (the seeded members have one).
    bool waitForShownPhotos(QQuickWindow &window)
    {
        // The whole item tree under the window's content item is searched again on every poll, so
        // photos of rows that appear while the wait runs are also counted.
        return waitFor([&] { return photosDrawn(window.contentItem()); });
    }

    // Walks the tree depth first. It returns false as soon as any shown photo has a source address
    // but no image yet. Photos without a source and hidden photos never hold up the wait.
    static bool photosDrawn(QQuickItem *item)
    {
        // Two kinds of photo items are recognised, by their object names only. Other image items
        // in the tree are ignored.
        const bool isPhoto = item->objectName() == u"avatarBadge.photo" || item->objectName() == u"remoteAvatar.photo";
        if (isPhoto && isShown(item) && !item->property("source").toString().isEmpty()
            && !item->property("hasImage").toBool())
            return false;
        // The children are copied into a list before recursing, so the walk does not depend on the
        // item's live child list.
        const QList<QQuickItem *> children = item->childItems();
        // all_of returns true for an item with no children, so the recursion ends at the leaves.
        // The first false result stops the search.
        return std::all_of(children.begin(), children.end(), &Tour::photosDrawn);
    }

    // The foot of a Settings page that is taller than the window (the Team page's external
    // collaborators, the Profile page's danger zone), then back to its top.
    bool saveSettingsPageEnd(QQuickWindow &settings, const QString &tab, const QString &prefix)
    {
        // The tab id and the page's object name differ only for notifications. "notifications"
        // maps to "notificationSettingsPage", while "team" maps to "teamSettingsPage".
        const QString name = tab == u"notifications" ? QStringLiteral("notification") : tab;
        // findShown returns only a visible match, so a hidden page kept from an earlier tab is not
        // picked up.
        QQuickItem *page = app_driver::findShown(&settings, name + QStringLiteral("SettingsPage"));
        if (!page)
            return fail(QStringLiteral("the Settings page ") + tab + QStringLiteral(" is not shown")) == 0;
        // The page's scrolling item is reached through its "contentItem" property. If there is
        // none, overflow is zero and no end picture is taken.
        auto *scroller = qvariant_cast<QQuickItem *>(page->property("contentItem"));
        // Overflow is how far the content reaches past the visible height. A content height of
        // 1200 in a 700-high view gives 500, and a page that fits gives zero or less.
        const qreal overflow = scroller ? scroller->property("contentHeight").toReal() - scroller->height() : 0;
        if (overflow <= 0)
            return true;
        // Setting contentY to the overflow puts the bottom of the content flush with the bottom of
        // the view. In the example above, a contentY of 500 shows rows 500 to 1200.
        scroller->setProperty("contentY", overflow);
        // drawFrames makes the scene graph draw the scrolled position before the window is
        // grabbed.
        drawFrames(&settings);
        saveBoth(prefix + tab + QStringLiteral("-end"), &settings);
        // The page is scrolled back to its top, so the next visit to this tab, or the member pass,
        // starts from the top again.
        scroller->setProperty("contentY", 0);
        return true;
    }

    // My Home with its first personal task expanded into the task's detail panel.
    bool showHomeTaskPanel()
    {
        // My Home exposes its page object through the view's "page" property, and the expansion is
        // driven through that object instead of a click.
        QQuickItem *view = findItem(m_window, QStringLiteral("homePage"));
        auto *page = view ? qobject_cast<MacHomePage *>(qvariant_cast<QObject *>(view->property("page"))) : nullptr;
        // The panel picture needs a personal task. An empty list is a failure, because the seeded
        // workspace is expected to have one.
        if (!page || page->model().personalTasks().isEmpty())
            return fail(QStringLiteral("My Home lists no personal task")) == 0;
        // The id is passed to toggleExpanded in the upper-case text form that UuidText::upper
        // produces.
        const QString taskId = UuidText::upper(page->model().personalTasks().first().id);
        // The first toggle expands the task in place, and its detail panel appears under the row.
        page->toggleExpanded(taskId);
        // Only a visible panel counts, so a hidden panel left from another page does not end the
        // wait.
        if (!waitFor([this] { return app_driver::findShown(m_window, QStringLiteral("taskDetailPanel")) != nullptr; }))
            return fail(QStringLiteral("the personal task did not open its detail panel")) == 0;
        saveBoth(QStringLiteral("home-task-expanded"), m_window);
        // A second toggle with the same id collapses the task again, so My Home is left as it was
        // found.
        page->toggleExpanded(taskId);
        return true;
    }

    // Every fixed surface of the shell, then the first project of the sidebar.
    bool visitShellSurfaces()
    {
        // The shell controller chooses which surface the main window shows, and every visit in
        // this method goes through select().
        MacShellController &shell = *m_app.shell();
        // sidebarOrder() fixes both which surfaces are visited and the order in which their
        // pictures are taken.
        for (const MacSurface &surface : MacSurface::sidebarOrder()) {
            // Selecting by id switches the shown surface immediately, but its contents may still
            // be loading.
            shell.select(surface.id());
            // Only surfaces that show a task list wait for the Tasks page. The rest are pictured
            // once they are selected, unless one of the special cases below applies.
            if (!shell.detailTaskList().isEmpty() && !waitForTasksPage())
                return fail(QStringLiteral("the task list of ") + surface.id() + QStringLiteral(" did not load")) == 0;
            // The pipeline surface loads its board separately from any task list, so it gets a
            // wait of its own.
            if (surface.kind() == MacSurface::Kind::pipeline && !waitForPipelineBoard())
                return fail(QStringLiteral("the Team Pipeline did not show its board")) == 0;
            // My Home shows a list of sections, and the picture should wait until that list is
            // visible.
            if (surface.kind() == MacSurface::Kind::myHome
                && !waitFor([this] { return isShown(findItem(m_window, QStringLiteral("homePage.list"))); }))
                return fail(QStringLiteral("My Home did not show its sections")) == 0;
            // The file name uses the surface's id, so one name per surface, for example
            // shell-<id>-light.png.
            saveBoth(QStringLiteral("shell-") + surface.id(), m_window);
            // My Home also gets the picture of an expanded task, taken right after its plain
            // picture.
            if (surface.kind() == MacSurface::Kind::myHome && !showHomeTaskPanel())
                return false;
        }
        // The pipeline is visited again with a lane reordering and a card expanded, which the
        // plain pass above did not show.
        if (!showPipelineViews())
            return false;
        // expandFirstTask must come before showPanelSections, because the panel sections belong to
        // the task it expands.
        if (!expandFirstTask() || !showPanelSections())
            return false;
        // The sidebar fills its project rows from the workspace, so the tour waits until at least
        // one project row is listed.
        if (!waitFor([&] { return !firstProjectSurfaceId().isEmpty(); }))
            return fail(QStringLiteral("the sidebar lists no project")) == 0;
        // The same first project id is used later by the project menu step and by leaveTaskList.
        shell.select(firstProjectSurfaceId());
        // Each of these steps relies on the project page that the select above puts on screen.
        return showProjectPage() && showProjectTaskRow() && showTrackerViews();
    }

    // The Trackers page over the seeded quotas, then the first project's Trackers card with the
    // tracker editor open on its first tracker.
    bool showTrackerViews()
    {
        // The Trackers surface is chosen by a literal id rather than through MacSurface.
        m_app.shell()->select(QStringLiteral("trackers"));
        // The page's "content" property names its current state, and "list" means the quotas are
        // listed.
        if (!waitFor([this] {
                QQuickItem *view = findItem(m_window, QStringLiteral("trackersPage"));
                QObject *page = view ? qvariant_cast<QObject *>(view->property("page")) : nullptr;
                return page && page->property("content").toString() == u"list";
            }))
            return fail(QStringLiteral("the Trackers page did not list the seeded quotas")) == 0;
        saveBoth(QStringLiteral("trackers-page"), m_window);

        // Going back to the first project brings up its project page, and the Trackers card is
        // part of that page.
        m_app.shell()->select(firstProjectSurfaceId());
        // Filled in by the wait below. It is used after the wait to read the card's rows and its
        // editor.
        QObject *section = nullptr;
        if (!waitFor([&] {
                QQuickItem *card = findItem(m_window, QStringLiteral("projectTrackersCard"));
                section = card ? qvariant_cast<QObject *>(card->property("section")) : nullptr;
                // The card must belong to a section that has trackers and be visible, or the
                // picture would show an empty or hidden card.
                return section && section->property("hasTrackers").toBool() && card->isVisible();
            }))
            return fail(QStringLiteral("the project page shows no Trackers card")) == 0;
        saveBoth(QStringLiteral("project-trackers"), m_window);
        // The card lists its trackers through a "rows" model, and the first row supplies the entry
        // id to edit.
        auto *rows = qvariant_cast<QAbstractItemModel *>(section->property("rows"));
        // roleNames().key("entryId") turns the role name into its role number. If the name were
        // missing, QHash::key would give 0, which is the display role.
        const QString first = rows->index(0, 0).data(rows->roleNames().key("entryId")).toString();
        // editTracker is reached through Qt's meta-object system, so it only has to be an
        // invokable method or slot taking a QString.
        QMetaObject::invokeMethod(section, "editTracker", Q_ARG(QString, first));
        // The editor counts as open once its tracker name field is visible.
        if (!waitFor([this] { return app_driver::findShown(m_window, QStringLiteral("task116.trackerName")); }))
            return fail(QStringLiteral("the tracker editor did not open")) == 0;
        saveBoth(QStringLiteral("tracker-editor"), m_window);
        QObject *editor = qvariant_cast<QObject *>(section->property("editor"));
        // cancel closes the editor without saving, so the tracker in the workspace is left
        // unchanged.
        QMetaObject::invokeMethod(editor, "cancel");
        // The result is ignored. If the editor does not close within ten seconds, the tour still
        // goes on to the next step.
        waitFor([this] { return !app_driver::findShown(m_window, QStringLiteral("task116.trackerName")); }, 10000);
        return true;
    }

    // The first project's page with its cards, its completed tasks, then the new project sheet,
    // empty and with a name the workspace reserves.
    bool showProjectPage()
    {
        // The project page's "content" reads "column" once the project's cards are laid out.
        if (!waitFor([this] {
                QObject *page = projectPage();
                return page && page->property("content").toString() == u"column";
            }))
            return fail(QStringLiteral("the project page did not load")) == 0;
        saveBoth(QStringLiteral("shell-project"), m_window);
        // The completed section is turned on and its group expanded, both through invokable
        // methods rather than clicks.
        QMetaObject::invokeMethod(projectPage(), "setShowsCompletedSection", Q_ARG(bool, true));
        QMetaObject::invokeMethod(projectPage(), "toggleCompletedGroup");
        // The result is ignored. If the completed item never appears within 20 seconds, the
        // picture is still taken, just without it.
        waitFor([this] { return findItem(m_window, QStringLiteral("projectPage.item.completed")) != nullptr; }, 20000);
        saveBoth(QStringLiteral("project-completed"), m_window);
        // Hiding the completed section again restores the page for the pictures that follow.
        QMetaObject::invokeMethod(projectPage(), "setShowsCompletedSection", Q_ARG(bool, false));

        // The header's add-member popover, then the first milestone's calendar.
        if (auto *stack = qvariant_cast<QObject *>(projectPage()->property("memberStack"))) {
            // The add-member popover is opened through the member stack, and the wait below checks
            // its isPicking flag.
            QMetaObject::invokeMethod(stack, "beginPickingCandidates");
            // The popover is optional. If it does not open within ten seconds, no picture is taken
            // and the tour moves on.
            if (waitFor([stack] { return stack->property("isPicking").toBool(); }, 10000)) {
                drawFrames(m_window);
                saveBoth(QStringLiteral("project-member-candidates"), m_window);
            }
            // The candidates are dismissed either way, so a popover that opened late is not left
            // over the next picture.
            QMetaObject::invokeMethod(stack, "dismissCandidates");
        }
        // The milestone model and the date picker are both read as properties of the project page.
        // Either one missing skips this picture.
        auto *milestones = qvariant_cast<QAbstractItemModel *>(projectPage()->property("milestoneRows"));
        auto *picker = qvariant_cast<QObject *>(projectPage()->property("milestonePicker"));
        if (milestones && picker && milestones->rowCount() > 0) {
            // The milestone's id is read from the first custom role, Qt::UserRole + 1.
            const QString first = milestones->index(0, 0).data(Qt::UserRole + 1).toString();
            // The milestone's date picker opens through the page, and the picker reports that it
            // is shown through isPresented.
            QMetaObject::invokeMethod(projectPage(), "openMilestoneDate", Q_ARG(QString, first));
            if (waitFor([picker] { return picker->property("isPresented").toBool(); }, 10000)) {
                drawFrames(m_window);
                saveBoth(QStringLiteral("project-milestone-date"), m_window);
            }
            // dismiss is called even when the picker never showed, so no picker stays open.
            QMetaObject::invokeMethod(picker, "dismiss");
        }
        // The milestones composer with its due date's calendar open.
        if (auto *composer = qvariant_cast<QObject *>(projectPage()->property("milestoneComposer"))) {
            // The composer's calendar is looked up before adding starts. Without a date picker,
            // the wait below is skipped and no picture is taken.
            auto *calendar = qvariant_cast<QObject *>(composer->property("datePicker"));
            // The composer has to be in adding mode before a draft can be typed and the due date
            // opened.
            QMetaObject::invokeMethod(composer, "startAdding");
            // The draft is set as a property instead of being typed in, so no key events go to the
            // page.
            composer->setProperty("draft", QStringLiteral("Beta opens to every customer"));
            QMetaObject::invokeMethod(composer, "openDueDate");
            if (calendar && waitFor([calendar] { return calendar->property("isPresented").toBool(); }, 10000)) {
                drawFrames(m_window);
                saveBoth(QStringLiteral("project-milestone-composer"), m_window);
            }
            // reset throws the draft away, so no milestone is created in the workspace.
            QMetaObject::invokeMethod(composer, "reset");
        }
        // A milestone's menu, then its title open for renaming.
        if (milestones && milestones->rowCount() > 0) {
            // The same first milestone id as above names its row, whose object name is
            // "projectPage.milestone." followed by the id.
            const QString first = milestones->index(0, 0).data(Qt::UserRole + 1).toString();
            if (QQuickItem *row = app_driver::findShown(m_window, QStringLiteral("projectPage.milestone.") + first)) {
                // A right-click on the row opens the milestone's context menu.
                app_driver::click(m_window, row, Qt::RightButton);
                if (waitFor(
                        [this] {
                            return app_driver::findShown(m_window, QStringLiteral("projectPage.milestoneMenu.rename"));
                        },
                        10000)) {
                    drawFrames(m_window);
                    saveBoth(QStringLiteral("project-milestone-menu"), m_window);
                    // The rename entry is clicked only if the menu opened. If it did not, the
                    // rename wait below simply times out.
                    app_driver::click(
                        m_window, app_driver::findShown(m_window, QStringLiteral("projectPage.milestoneMenu.rename")));
                }
                // The rename field is checked for on its own, so whether the menu appeared and
                // whether renaming started decide separately which pictures are taken.
                if (waitFor(
                        [this] {
                            return app_driver::findShown(m_window, QStringLiteral("projectPage.milestoneRename"));
                        },
                        10000)) {
                    drawFrames(m_window);
                    saveBoth(QStringLiteral("project-milestone-rename"), m_window);
                }
                // The composer is fetched again because this block does not share the earlier
                // block's variable. cancelRename leaves the milestone's title unchanged.
                if (auto *composer = qvariant_cast<QObject *>(projectPage()->property("milestoneComposer")))
                    QMetaObject::invokeMethod(composer, "cancelRename");
            }
        }
        // The first note open for editing, in its own place in the list.
        if (auto *notes = qvariant_cast<QObject *>(projectPage()->property("notes"))) {
            // The notes object lists its notes as a variant list of maps, and each map carries the
            // note's "id".
            const QVariantList shown = notes->property("notes").toList();
            if (!shown.isEmpty()) {
                const QString first = shown.first().toMap().value(QStringLiteral("id")).toString();
                // startEditing opens the editor in the note's own place in the list, which is the
                // state this picture captures.
                QMetaObject::invokeMethod(notes, "startEditing", Q_ARG(QString, first));
                if (waitFor(
                        [this] { return app_driver::findShown(m_window, QStringLiteral("projectPage.noteEditor")); },
                        10000)) {
                    drawFrames(m_window);
                    saveBoth(QStringLiteral("project-note-editing"), m_window);
                }
                // cancel ends editing without saving, whether or not the editor became visible.
                QMetaObject::invokeMethod(notes, "cancel");
            }
        }

        // The new project sheet is requested through the session, not through the shell that
        // closes it below.
        m_app.session()->requestNewProject();
        // Set by the wait below through assignment inside the condition, so the field is ready to
        // be filled once the wait succeeds.
        QQuickItem *name = nullptr;
        if (!waitFor([&] {
                return (name = app_driver::findShown(m_window, QStringLiteral("newProjectSheet.name"))) != nullptr;
            }))
            return fail(QStringLiteral("the new project sheet did not open")) == 0;
        saveBoth(QStringLiteral("new-project-sheet"), m_window);
        // The name is set as text on the field. The wait below expects the sheet to show its name
        // warning for this name.
        name->setProperty("text", QStringLiteral("__personal__Maya"));
        // The result is ignored. If no warning shows within ten seconds, the reserved-name picture
        // is still taken.
        waitFor(
            [&] { return app_driver::findShown(m_window, QStringLiteral("newProjectSheet.nameWarning")) != nullptr; },
            10000);
        saveBoth(QStringLiteral("new-project-sheet-reserved"), m_window);
        // Closing through the shell drops the sheet without creating a project.
        m_app.shell()->closeNewProject();
        waitFor([this] { return !app_driver::findShown(m_window, QStringLiteral("newProjectSheet.name")); }, 10000);
        return true;
    }

    // The project page's first task opened into its detail panel, then its context menu.
    bool showProjectTaskRow()
    {
        // The project page's task rows come from its "column" model, which mixes other kinds of
        // rows with the tasks.
        auto *column = qvariant_cast<QAbstractItemModel *>(projectPage()->property("column"));
        // Without a column model the role is -1, and the loop below never runs because its
        // condition checks column first.
        const int taskIdRole = column ? column->roleNames().key("taskId") : -1;
        QString taskId;
        // The loop stops at the first row with a non-empty task id, so rows with other content are
        // skipped.
        for (int row = 0; column && row < column->rowCount() && taskId.isEmpty(); ++row)
            taskId = column->index(row, 0).data(taskIdRole).toString();
        if (taskId.isEmpty())
            return fail(QStringLiteral("the project page lists no task")) == 0;
        // tapRow expands the task in place inside its row on the project page.
        QMetaObject::invokeMethod(projectPage(), "tapRow", Q_ARG(QString, taskId));
        const QString rowName = QStringLiteral("projectPage.task.") + taskId;
        // The panel is searched for inside the row, so only a panel opened under this row ends the
        // wait. It is allowed up to 20 seconds.
        if (!waitFor(
                [&] { return app_driver::findItemIn(findItem(m_window, rowName), QStringLiteral("taskDetailPanel")); },
                20000))
            return fail(QStringLiteral("the project's task row did not open its panel")) == 0;
        drawFrames(m_window);
        saveBoth(QStringLiteral("project-task-panel"), m_window);
        QQuickItem *row = findItem(m_window, rowName);
        // Up to three attempts are made. The click lands 20 pixels below the row's top edge, on
        // its own line and not inside the panel that now fills the rest of the row.
        for (int attempt = 0; attempt < 3 && row; ++attempt) {
            QTest::mouseClick(m_window, Qt::RightButton, Qt::NoModifier,
                              row->mapToScene(QPointF(row->width() / 2, 20)).toPoint());
            if (waitFor([this] { return app_driver::findShown(m_window, QStringLiteral("taskMenu.toggleExpanded")); },
                        screenTimeoutMs))
                break;
        }
        // Checked again after the loop, because the loop also ends when no row was found.
        if (!app_driver::findShown(m_window, QStringLiteral("taskMenu.toggleExpanded")))
            return fail(QStringLiteral("the project's task row did not open its context menu")) == 0;
        drawFrames(m_window);
        saveBoth(QStringLiteral("project-task-menu"), m_window);
        // Escape closes the context menu without choosing any of its commands.
        QTest::keyClick(m_window, Qt::Key_Escape);
        waitFor([this] { return !app_driver::findShown(m_window, QStringLiteral("taskMenu.toggleExpanded")); }, 10000);
        // A second tapRow with the same id collapses the panel, so the project page is left as it
        // was found.
        QMetaObject::invokeMethod(projectPage(), "tapRow", Q_ARG(QString, taskId));
        return true;
    }

    // Returns the page object behind the pipeline view, or null while the view is not in the tree.
    // It is looked up again on each call, so a view that has been replaced is picked up.
    QObject *pipelinePage() const
    {
        QQuickItem *view = findItem(m_window, QStringLiteral("pipelinePage"));
        return view ? qvariant_cast<QObject *>(view->property("page")) : nullptr;
    }

    // The pipeline counts as ready only once its page reports the "board" content.
    bool waitForPipelineBoard()
    {
        return waitFor([this] { return pipelinePage() && pipelinePage()->property("content").toString() == u"board"; });
    }

    // The Team Pipeline with Theo's lane in reorder mode and a card of Priya's lane expanded.
    bool showPipelineViews()
    {
        // The pipeline's surface id comes from a MacSurface built from its kind, not from a
        // literal string.
        m_app.shell()->select(MacSurface(MacSurface::Kind::pipeline).id());
        if (!waitForPipelineBoard())
            return fail(QStringLiteral("the Team Pipeline did not show its board")) == 0;
        // Not checked for null, because the board wait above succeeds only when pipelinePage()
        // returned a page.
        QObject *page = pipelinePage();
        // These three id strings are compared and passed in upper case below, the form in which
        // the pipeline's lanes and cards report them.
        const QString theo = QStringLiteral("10000000-0000-4000-8000-000000000002");
        const QString priya = QStringLiteral("10000000-0000-4000-8000-000000000003");
        const QString priyasCard = QStringLiteral("30000000-0000-4000-8000-000000000007");
        // Priya's lane at the board's left edge (ListView.Beginning), and Theo's beside it; centred,
        // it would leave the lane before hers cut in half.
        QQuickItem *board = findItem(m_window, QStringLiteral("pipelinePage.board"));
        // The board's lane model is read from the page, and each lane's id sits in the first
        // custom role.
        auto *lanes = qobject_cast<QAbstractItemModel *>(qvariant_cast<QObject *>(page->property("lanes")));
        for (int row = 0; board && lanes && row < lanes->rowCount(); ++row) {
            // Only the lane with the second id is positioned. Mode 0 places it at the board's left
            // edge.
            if (lanes->index(row, 0).data(Qt::UserRole + 1).toString() == priya.toUpper())
                QMetaObject::invokeMethod(board, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 0));
        }
        // The same toggle is called again at the end of this method, so reorder mode ends where it
        // began.
        QMetaObject::invokeMethod(page, "toggleReorder", Q_ARG(QString, theo.toUpper()));
        if (!waitFor([&] { return isShown(findItem(m_window, QStringLiteral("pipelinePage.reorderHint"))); }))
            return fail(QStringLiteral("Theo's lane did not enter reorder mode")) == 0;
        // Expanding a card takes both its lane id and its card id, each in upper case.
        QMetaObject::invokeMethod(page, "toggleCardExpansion", Q_ARG(QString, priya.toUpper()),
                                  Q_ARG(QString, priyasCard.toUpper()));
        // The expanded card shows a presence item named after the card, and its appearance is what
        // confirms the expansion.
        if (!waitFor([&] {
                return isShown(findItem(m_window, QStringLiteral("pipelinePage.presence.") + priyasCard.toUpper()));
            }))
            return fail(QStringLiteral("Priya's card did not expand")) == 0;
        // drawFrames makes sure the reorder hint and the expanded card are both drawn before the
        // grab.
        app_driver::drawFrames(m_window);
        saveBoth(QStringLiteral("pipeline-board"), m_window);
        // Leaves reorder mode. The card stays expanded, because its toggle is not called a second
        // time.
        QMetaObject::invokeMethod(page, "toggleReorder", Q_ARG(QString, theo.toUpper()));
        return true;
    }

    // The Check-ins page: today with the manager's note, both rosters and a draft in the composer;
    // two days back, where follow-ups show; and the date picker over it.
    bool visitCheckIns()
    {
        // The Check-ins surface is chosen through its kind. The page itself is looked up by the
        // lambda below.
        m_app.shell()->select(MacSurface(MacSurface::Kind::checkIns).id());
        // The page object is fetched again on every call, so a page that is replaced while days
        // change is still found.
        const auto page = [this] {
            QQuickItem *view = findItem(m_window, QStringLiteral("checkInsPage"));
            return view ? qobject_cast<MacCheckInsPage *>(qvariant_cast<QObject *>(view->property("page"))) : nullptr;
        };
        // Today counts as shown when the page is in its "page" state with at least one roster row.
        if (!waitFor([&] { return page() && page()->content() == u"page" && page()->rows()->count() > 0; }))
            return fail(QStringLiteral("the Check-ins page did not show today")) == 0;
        // The draft is set directly on the page and is never sent. No check-in is posted to the
        // workspace.
        page()->setDraft(QStringLiteral("Homepage copy review with Theo at 3"));
        app_driver::drawFrames(m_window);
        saveBoth(QStringLiteral("checkins-today"), m_window);
        // Two calls move the page back two days, the day the existing comment says shows
        // follow-ups.
        page()->showPreviousDay();
        page()->showPreviousDay();
        // The earlier day must load its own rows before its picture is taken.
        if (!waitFor([&] { return page()->content() == u"page" && page()->rows()->count() > 0; }))
            return fail(QStringLiteral("the Check-ins page did not show an earlier day")) == 0;
        app_driver::drawFrames(m_window);
        saveBoth(QStringLiteral("checkins-past-day"), m_window);
        // A click on the date control opens the month calendar over the page.
        app_driver::click(m_window, findItem(m_window, QStringLiteral("checkInsPage.pickDate")));
        if (!waitFor([&] { return isShown(app_driver::findShown(m_window, QStringLiteral("taskMonthCalendar"))); },
                     10000))
            return fail(QStringLiteral("the date picker did not open")) == 0;
        app_driver::drawFrames(m_window);
        saveBoth(QStringLiteral("checkins-date-picker"), m_window);
        // Escape closes the picker, and showToday then brings the page back to the current day.
        QTest::keyClick(m_window, Qt::Key_Escape);
        page()->showToday();
        return true;
    }

    // The Team Calendar over the demo's crowded week: the month, the week and its Monday, the
    // event panel of a meeting there, and the new-event sheet.
    bool visitCalendar()
    {
        // The Team Calendar surface is chosen through its kind.
        m_app.shell()->select(MacSurface(MacSurface::Kind::teamCalendar).id());
        // Set by the wait below. It is used for every calendar call that follows.
        MacCalendarView *page = nullptr;
        if (!waitFor([&] {
                QQuickItem *view = findItem(m_window, QStringLiteral("calendarPage"));
                page =
                    view ? qobject_cast<MacCalendarView *>(qvariant_cast<QObject *>(view->property("page"))) : nullptr;
                // The calendar counts as loaded when its page shows "grid" content and the month
                // grid item is visible.
                return page && page->content() == u"grid"
                    && isShown(findItem(m_window, QStringLiteral("calendarMonthGrid")));
            }))
            return fail(QStringLiteral("the calendar did not load")) == 0;
        saveBoth(QStringLiteral("calendar-month"), m_window);
        // Switching to the week scope replaces the month grid with the time grid.
        page->chooseScope(QStringLiteral("week"));
        if (!waitFor([&] { return isShown(findItem(m_window, QStringLiteral("calendarTimeGrid"))); }))
            return fail(QStringLiteral("the week grid did not show")) == 0;
        saveBoth(QStringLiteral("calendar-week"), m_window);

        // Monday of this week holds the overlapping meetings.
        const QDateTime monday = page->timeGrid()->dayAt(0);
        // The first column of the week's time grid is passed to openDay.
        page->openDay(monday);
        drawFrames(m_window);
        saveBoth(QStringLiteral("calendar-day"), m_window);
        // The occurrences are searched in the model's layout of timed entries per day, not in the
        // visible items.
        const MacCalendarLayout &layout = page->calendarModel().layout();
        QString critique;
        // Every day of the layout is searched, and if two entries share the title, the last match
        // wins.
        for (const auto &list : layout.timedByDay) {
            for (const MacCalendarOccurrence &occurrence : list) {
                if (occurrence.entry.title() == u"Design critique")
                    critique = occurrence.id();
            }
        }
        // An empty id means the demo week has no entry with that title, which fails the tour.
        if (critique.isEmpty())
            return fail(QStringLiteral("the crowded week has no design critique")) == 0;
        // The event panel opens by occurrence id, and the wait below looks for its item.
        page->openOccurrence(critique);
        if (!waitFor([&] { return isShown(findItem(m_window, QStringLiteral("calendarItemPanel"))); }))
            return fail(QStringLiteral("the event panel did not open")) == 0;
        saveBoth(QStringLiteral("calendar-event-panel"), m_window);
        // Closing the panel before the composer step keeps the two from appearing in one picture.
        page->closeEventPanel();

        // addAt opens the new-event composer for Monday.
        page->addAt(monday, 14);
        if (!waitFor([&] { return isShown(findItem(m_window, QStringLiteral("calendarComposer.title"))); }))
            return fail(QStringLiteral("the composer did not open")) == 0;
        saveBoth(QStringLiteral("calendar-composer"), m_window);
        // closeComposer leaves without creating an event.
        page->closeComposer();
        // The result is ignored. If the composer is still there after ten seconds, the tour draws
        // frames and goes on.
        waitFor([&] { return !findItem(m_window, QStringLiteral("calendarComposer.title")); }, 10000);
        drawFrames(m_window);
        return true;
    }

    // Returns the project page object, or null while no project view is in the tree. Callers that
    // invoke methods on it rely on an earlier wait that found the page.
    QObject *projectPage() const
    {
        QQuickItem *view = findItem(m_window, QStringLiteral("projectPage"));
        return view ? qvariant_cast<QObject *>(view->property("page")) : nullptr;
    }

    // A task list shows its rows, its empty state or its error once its model has answered.
    bool waitForTasksPage()
    {
        // Ready means the page is shown and its spinner item exists but is hidden. A missing
        // spinner keeps the wait going.
        return waitFor([this] {
            QQuickItem *page = findItem(m_window, QStringLiteral("tasksPage"));
            QQuickItem *spinner = findItem(m_window, QStringLiteral("tasksPage.spinner"));
            return isShown(page) && spinner && !spinner->isVisible();
        });
    }

    // The Tasks page with its first task expanded.
    bool expandFirstTask()
    {
        // The Tasks surface is chosen by its kind.
        m_app.shell()->select(MacSurface(MacSurface::Kind::tasks).id());
        if (!waitForTasksPage())
            return fail(QStringLiteral("the Tasks page did not load")) == 0;
        // The wait above guarantees that the tasksPage item exists, so it is dereferenced
        // directly.
        QObject *page = qvariant_cast<QObject *>(findItem(m_window, QStringLiteral("tasksPage"))->property("page"));
        auto *items =
            page ? qobject_cast<QAbstractItemModel *>(qvariant_cast<QObject *>(page->property("items"))) : nullptr;
        QString taskId;
        // The loop stops at the first row with a non-empty task id. A missing items model skips
        // it, and that is then reported as an empty list.
        for (int row = 0; items && row < items->rowCount() && taskId.isEmpty(); ++row)
            taskId = items->index(row, 0).data(items->roleNames().key("taskId")).toString();
        if (taskId.isEmpty())
            return fail(QStringLiteral("the Tasks page lists no task")) == 0;
        // tapRow toggles the row, and from here on the task is expanded.
        QMetaObject::invokeMethod(page, "tapRow", Q_ARG(QString, taskId));
        // The id is stored so that reopenFirstTask and showBulkBar can toggle the same row later.
        m_expandedTaskId = taskId;
        if (!waitFor([this] { return isShown(findItem(m_window, QStringLiteral("expandedTaskSlot"))); },
                     screenTimeoutMs))
            return fail(QStringLiteral("the first task did not expand")) == 0;
        saveBoth(QStringLiteral("tasks-expanded"), m_window);
        return true;
    }

    // The expanded task's panel further down: its due date editor open, then the list scrolled to
    // the attachments and to the updates with the task's activity open.
    bool showPanelSections()
    {
        // The panel and its due date chip are looked up by name. A missing chip fails the check
        // below.
        QQuickItem *panel = findItem(m_window, QStringLiteral("taskDetailPanel"));
        QQuickItem *chip = findItemIn(panel, QStringLiteral("panelDueDateRow.chip"));
        if (!isShown(chip))
            return fail(QStringLiteral("the panel shows no due date row")) == 0;
        // The chip is scrolled up only when it is outside the upper half of the list, so the
        // editor opens with room below it.
        scrollIntoView(chip);
        app_driver::click(m_window, chip);
        if (!waitFor([this] { return isShown(app_driver::findShown(m_window, QStringLiteral("taskDueDateEditor"))); },
                     screenTimeoutMs))
            return fail(QStringLiteral("the due date editor did not open")) == 0;
        // A fixed 300 ms pause with the event loop running comes before the picture.
        QTest::qWait(300);
        saveBoth(QStringLiteral("tasks-panel-due-date"), m_window);
        // Escape is expected to close the due date editor. The wait for it to close does not fail
        // the tour.
        QTest::keyClick(m_window, Qt::Key_Escape);
        waitFor([this] { return !app_driver::findShown(m_window, QStringLiteral("taskDueDateEditor")); },
                screenTimeoutMs);

        // Files are attached through the panel's attachments section, and the panel is then
        // reopened so that its lists load again.
        if (!attachDemoFiles(findItemIn(panel, QStringLiteral("panelSection.attachments"))) || !reopenFirstTask())
            return false;
        // The panel is looked up again because reopening replaced the panel found at the top of
        // this method.
        panel = findItem(m_window, QStringLiteral("taskDetailPanel"));
        QQuickItem *attachments = findItemIn(panel, QStringLiteral("panelSection.attachments"));
        QQuickItem *updates = findItemIn(panel, QStringLiteral("panelSection.updates"));
        if (!isShown(attachments) || !isShown(updates))
            return fail(QStringLiteral("the panel shows no attachments or updates section")) == 0;
        // The reopened panel loads its attachments from the backend.
        if (!waitFor([attachments] { return findItemIn(attachments, QStringLiteral("attachmentRow.1")) != nullptr; }))
            return fail(QStringLiteral("the reopened panel does not list the attached files")) == 0;
        // The list is scrolled so that the attachments start 24 pixels below the top.
        scrollToTop(attachments);
        hoverFirstAttachment(attachments);
        // keepsPointer is true, so the hover from hoverFirstAttachment stays and the remove button
        // appears in the picture.
        saveBoth(QStringLiteral("tasks-panel-attachments"), m_window, true);
        // The activity toggle is clicked only when it is shown. Otherwise the updates are pictured
        // without their activity.
        if (QQuickItem *toggle = findItemIn(panel, QStringLiteral("updates.activityToggle")); isShown(toggle)) {
            scrollToTop(updates);
            app_driver::click(m_window, toggle);
            QTest::qWait(300);
        }
        scrollToTop(updates);
        saveBoth(QStringLiteral("tasks-panel-updates"), m_window);
        return true;
    }

    // The pointer on the first file, so that its remove button shows (it fades in).
    void hoverFirstAttachment(QQuickItem *attachments)
    {
        // If no first row is found, remove is null as well, the loop never runs, and only the
        // warning below is printed.
        QQuickItem *row = findItemIn(attachments, QStringLiteral("attachmentRow.0"));
        QQuickItem *remove = findItemIn(row, QStringLiteral("attachmentRow.remove"));
        bool shown = false;
        for (int attempt = 0; remove && attempt < 3 && !shown; ++attempt) {
            // Away first: a row learns of the pointer only by a move.
            QTest::mouseMove(m_window, QPoint(4, 4));
            // The pointer is placed at the centre of the row, in window coordinates.
            QTest::mouseMove(m_window, row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint());
            // The button counts as shown only at full opacity, after its fade has finished.
            shown = waitFor([remove] { return qFuzzyCompare(remove->opacity(), 1.0); }, screenTimeoutMs);
        }
        // A button that never showed is reported on stderr but does not fail the tour. The picture
        // is still taken.
        if (!shown)
            std::fprintf(stderr, "zelvor_tour: the first attachment's remove button did not show on hover\n");
    }

    // Collapses the expanded task and expands it again, so that its panel loads afresh: the
    // activity of what the tour did in it included.
    bool reopenFirstTask()
    {
        // The first tapRow collapses the task expanded by expandFirstTask, and the wait below
        // makes sure the panel is gone.
        QObject *page = qvariant_cast<QObject *>(findItem(m_window, QStringLiteral("tasksPage"))->property("page"));
        QMetaObject::invokeMethod(page, "tapRow", Q_ARG(QString, m_expandedTaskId));
        if (!waitFor([this] { return !findItem(m_window, QStringLiteral("taskDetailPanel")); }, screenTimeoutMs))
            return fail(QStringLiteral("the first task did not collapse")) == 0;
        // The second tapRow expands it again, building a new panel.
        QMetaObject::invokeMethod(page, "tapRow", Q_ARG(QString, m_expandedTaskId));
        if (!waitFor([this] { return isShown(findItem(m_window, QStringLiteral("taskDetailPanel"))); },
                     screenTimeoutMs))
            return fail(QStringLiteral("the first task did not expand again")) == 0;
        return true;
    }

    // The demo workspace holds no files: an image and a text file go to the task through its
    // attachments card, as the file chooser's accept hands them over.
    bool attachDemoFiles(QQuickItem *section)
    {
        // The card is searched for among the section's descendants. A card without a view model
        // cannot upload, so it counts as missing.
        auto *card = section ? section->findChild<MacTaskAttachmentsCard *>() : nullptr;
        if (!card || !card->viewModel())
            return fail(QStringLiteral("the attachments section has no card")) == 0;
        // QTemporaryDir removes its folder and the files in it when it goes out of scope at the
        // end of this method, after both uploads are done.
        QTemporaryDir folder;
        const QString imagePath = folder.filePath(QStringLiteral("Homepage mock-up.png"));
        const QString textPath = folder.filePath(QStringLiteral("Launch checklist.txt"));
        // A 640 by 400 image filled with one colour and holding one lighter band.
        QImage image(640, 400, QImage::Format_RGB32);
        image.fill(QColor(0x1e, 0x3a, 0x5f));
        QPainter(&image).fillRect(40, 40, 560, 80, QColor(0xf5, 0xf5, 0xf4));
        QFile checklist(textPath);
        // A failure to write either file fails the step before anything is attached.
        if (!image.save(imagePath) || !checklist.open(QIODevice::WriteOnly)
            || checklist.write("Launch checklist\n- Redirects\n- Analytics\n- Press kit\n") < 0)
            return fail(QStringLiteral("could not write the files to attach")) == 0;
        checklist.close();
        // QPointer turns null if the view model is destroyed during the uploads, and the checks
        // below read zero or false instead of touching a deleted object.
        const QPointer<TaskDetailViewModel> viewModel = card->viewModel();
        // Files are attached one at a time, and each waits for its upload before the next begins.
        for (const QString &path : {imagePath, textPath}) {
            // The count before the upload is what the wait compares against. For example, 0 before
            // means 1 is expected afterwards.
            const qsizetype before = viewModel ? viewModel->attachments().size() : 0;
            // The file is handed to the card as a local file URL.
            card->attach(QUrl::fromLocalFile(path));
            // Done once the list has refreshed after the upload; an add meanwhile is ignored. Two
            // round trips to the backend: as long as a loaded machine needs.
            if (!waitFor([&] {
                    // Both conditions are needed. The count alone can rise before the upload state
                    // clears, and the cleared state alone could be read before the upload started.
                    return viewModel && viewModel->attachments().size() == before + 1
                        && !viewModel->isUploadingAttachment();
                }))
                return fail(QStringLiteral("the panel did not attach ") + path + QStringLiteral(": ")
                            + card->property("errorMessage").toString())
                    == 0;
        }
        return true;
    }

    // Scrolls the Tasks page's list so that the item starts a little below the list's top.
    void scrollToTop(QQuickItem *item)
    {
        // The list is found by name again. Both scroll helpers work only on the Tasks page's list.
        QQuickItem *list = findItem(m_window, QStringLiteral("tasksPage.list"));
        // The item's top is mapped into the list's coordinates, which is where it sits relative to
        // the list's visible top.
        const double top = item->mapToItem(list, QPointF(0, 0)).y();
        // For example, with contentY at 100 and the item's top at 300, the target is 376, which
        // places the item 24 pixels below the top.
        const double contentY = list->property("contentY").toDouble() + top - 24;
        // The lowest allowed contentY. With a content height of 2000, originY 0 and a list height
        // of 700, it is 1300.
        const double bottom =
            list->property("contentHeight").toDouble() + list->property("originY").toDouble() - list->height();
        // The target is clamped between originY and that bottom, so the list is never scrolled
        // past either end of its content.
        list->setProperty("contentY", std::max(list->property("originY").toDouble(), std::min(contentY, bottom)));
        // A 200 ms pause with the event loop running follows the scroll.
        QTest::qWait(200);
    }

    void scrollIntoView(QQuickItem *item)
    {
        QQuickItem *list = findItem(m_window, QStringLiteral("tasksPage.list"));
        const double top = item->mapToItem(list, QPointF(0, 0)).y();
        // It scrolls only if the item starts above the list's top or its bottom passes the middle
        // of the list. An item already in the upper half stays where it is.
        if (top < 0 || top + item->height() > list->height() / 2)
            scrollToTop(item);
    }

    // A right-click on the first project row opens its menu.
    bool openProjectContextMenu()
    {
        // The first project's sidebar row is named "sidebarRow." followed by its surface id. An
        // empty id finds no row and fails the visibility check below.
        QQuickItem *row = findItem(m_window, QStringLiteral("sidebarRow.") + firstProjectSurfaceId());
        if (!isShown(row))
            return fail(QStringLiteral("the first project row is not shown")) == 0;
        app_driver::click(m_window, row, Qt::RightButton);
        // The menu counts as open once its "Add Task" entry item is visible.
        if (!waitFor([this] { return isShown(findItem(m_window, QStringLiteral("contextMenuItem.Add Task"))); },
                     screenTimeoutMs))
            return fail(QStringLiteral("the project's context menu did not open")) == 0;
        saveBoth(QStringLiteral("shell-project-menu"), m_window);
        // Escape closes the menu. The step does not wait for it to close.
        QTest::keyClick(m_window, Qt::Key_Escape);
        return true;
    }

    // A right-click on the first task Status Updates lists opens the shared task menu over its row.
    bool showStatusUpdatesRowMenu()
    {
        // The Status Updates surface is chosen by a literal id.
        m_app.shell()->select(QStringLiteral("statusUpdates"));
        QQuickItem *row = nullptr;
        // Both the row's name and its item are looked up again on every poll, so rows that arrive
        // late are still found.
        if (!waitFor([&] {
                const QString name = firstStatusUpdatesRowName();
                return !name.isEmpty() && (row = app_driver::findShown(m_window, name));
            }))
            return fail(QStringLiteral("Status Updates lists no task")) == 0;
        app_driver::click(m_window, row, Qt::RightButton);
        if (!waitFor([this] { return app_driver::findShown(m_window, QStringLiteral("taskMenu.rename")); },
                     screenTimeoutMs))
            return fail(QStringLiteral("the Status Updates row's menu did not open")) == 0;
        // drawFrames makes sure the menu is drawn over the row before the grab.
        drawFrames(m_window);
        saveBoth(QStringLiteral("status-updates-row-menu"), m_window);
        QTest::keyClick(m_window, Qt::Key_Escape);
        // The step fails if the menu stays open, so no menu is left over the next surface.
        return waitFor([this] { return !app_driver::findShown(m_window, QStringLiteral("taskMenu.rename")); },
                       screenTimeoutMs)
            ? true
            : fail(QStringLiteral("the Status Updates row's menu did not close")) == 0;
    }

    // The object name of the first task row the Status Updates page lists, or an empty one.
    QString firstStatusUpdatesRowName() const
    {
        QQuickItem *view = findItem(m_window, QStringLiteral("statusUpdatesPage"));
        QObject *page = view ? qvariant_cast<QObject *>(view->property("page")) : nullptr;
        auto *rows = page ? qvariant_cast<QAbstractItemModel *>(page->property("rows")) : nullptr;
        if (!rows)
            return {};
        // The role numbers are resolved by name once, and every row is checked against them.
        const QHash<int, QByteArray> roles = rows->roleNames();
        for (int row = 0; row < rows->rowCount(); ++row) {
            const QModelIndex at = rows->index(row, 0);
            // The model mixes row kinds, and only a row of kind "task" gives the name of a task
            // row.
            if (at.data(roles.key("kind")).toString() == u"task")
                return QStringLiteral("statusUpdatesRow.") + at.data(roles.key("taskId")).toString();
        }
        return {};
    }

    // The Tasks page with its task collapsed, in select mode with its first two rows picked.
    bool showBulkBar()
    {
        // The Tasks surface is selected again, because the steps in between moved the shell
        // elsewhere.
        m_app.shell()->select(MacSurface(MacSurface::Kind::tasks).id());
        if (!waitForTasksPage())
            return fail(QStringLiteral("the Tasks page did not load again")) == 0;
        QObject *page = tasksPage();
        // The task from expandFirstTask is collapsed first, but only if a detail panel is still
        // there, since a tapRow on a collapsed row would expand it.
        if (!m_expandedTaskId.isEmpty() && findItem(m_window, QStringLiteral("taskDetailPanel"))) {
            QMetaObject::invokeMethod(page, "tapRow", Q_ARG(QString, m_expandedTaskId));
            waitFor([this] { return !findItem(m_window, QStringLiteral("taskDetailPanel")); }, screenTimeoutMs);
        }
        // Select mode is entered through a click on the visible select button, as a user would.
        QQuickItem *select = app_driver::findShown(m_window, QStringLiteral("tasksPage.select"));
        if (!select)
            return fail(QStringLiteral("the Tasks page has no select button")) == 0;
        app_driver::click(m_window, select);
        // Select mode is read from the page's isSelectMode property, not from the button.
        if (!waitFor([page] { return page->property("isSelectMode").toBool(); }, screenTimeoutMs))
            return fail(QStringLiteral("the select button did not start selection mode")) == 0;
        // Two rows near the end, which the list shows above the bar once it scrolled down to them.
        const QStringList listed = listedTaskIds();
        // With ten listed ids this takes the third-last and second-last. With two ids it takes
        // both, and with one it takes that one, which then fails the two-row check below.
        const QStringList tasks = listed.mid(std::max<qsizetype>(0, listed.size() - 3), 2);
        for (const QString &task : tasks) {
            QQuickItem *pick = nullptr;
            if (!waitFor(
                    [&] {
                        // Each row is looked up again on every poll, because the list may scroll
                        // it into view only while the wait is running.
                        pick = app_driver::findItemIn(app_driver::shownTaskRow(m_window, QUuid(task)),
                                                      QStringLiteral("taskRow.pickBox"));
                        return isShown(pick);
                    },
                    screenTimeoutMs))
                return fail(QStringLiteral("a row shows no pick box in selection mode")) == 0;
            app_driver::click(m_window, pick);
        }
        // Fewer than two ids fails before any wait, because a count of two could never be reached.
        if (tasks.size() < 2
            || !waitFor([page] { return page->property("pickedCount").toInt() == 2; }, screenTimeoutMs))
            return fail(QStringLiteral("two rows could not be picked")) == 0;
        // The bar counts as shown once its assign button is visible.
        if (!waitFor([this] { return isShown(app_driver::findShown(m_window, QStringLiteral("bulkBar.assign"))); },
                     screenTimeoutMs))
            return fail(QStringLiteral("the bulk bar did not show")) == 0;
        QTest::qWait(300);
        saveBoth(QStringLiteral("tasks-bulk-bar"), m_window);
        // Escape is expected to end select mode, and the wait below checks it through the page
        // property.
        QTest::keyClick(m_window, Qt::Key_Escape);
        if (!waitFor([page] { return !page->property("isSelectMode").toBool(); }, screenTimeoutMs))
            return fail(QStringLiteral("Escape did not leave selection mode")) == 0;
        return true;
    }

    // The first task's Duplicate command from its context menu: the sheet with the task's title.
    bool showDuplicateSheet()
    {
        // The first listed task is the one whose Duplicate command is used.
        const QStringList tasks = listedTaskIds();
        if (tasks.isEmpty())
            return fail(QStringLiteral("the Tasks page lists no task")) == 0;
        QQuickItem *field = nullptr;
        // Up to three tries. A try whose menu never shows goes straight to the next, and the loop
        // ends as soon as the sheet's title field appears.
        for (int attempt = 0; attempt < 3 && !field; ++attempt) {
            // The row is looked up again on each try, so a re-created row is still found. If no
            // row is shown at all, the step fails.
            QQuickItem *row = app_driver::shownTaskRow(m_window, QUuid(tasks.first()));
            if (!row)
                return fail(QStringLiteral("the first task's row is not shown")) == 0;
            app_driver::click(m_window, row, Qt::RightButton);
            QQuickItem *entry = nullptr;
            if (!waitFor(
                    [&] { return (entry = app_driver::findShown(m_window, QStringLiteral("taskMenu.duplicate"))); },
                    screenTimeoutMs))
                continue;
            // A click on the Duplicate entry should open the sheet with the task's title filled
            // in.
            app_driver::click(m_window, entry);
            waitFor([&] { return (field = app_driver::findShown(m_window, QStringLiteral("duplicateSheet.title"))); },
                    screenTimeoutMs);
        }
        if (!field)
            return fail(QStringLiteral("the row's Duplicate command did not open the sheet")) == 0;
        QTest::qWait(300);
        saveBoth(QStringLiteral("tasks-duplicate-sheet"), m_window);
        QQuickItem *cancel = app_driver::findShown(m_window, QStringLiteral("duplicateSheet.cancel"));
        if (!cancel)
            return fail(QStringLiteral("the duplicate sheet has no Cancel button")) == 0;
        // Cancel closes the sheet without creating a copy of the task.
        app_driver::click(m_window, cancel);
        if (!waitFor([this] { return !app_driver::findShown(m_window, QStringLiteral("duplicateSheet.title")); },
                     screenTimeoutMs))
            return fail(QStringLiteral("the duplicate sheet stayed open")) == 0;
        // Leaving the Tasks page for the first project clears the task list before quick add.
        leaveTaskList();
        return true;
    }

    // The quick-add composer from Ctrl+N with the word "to" typed: its due-date shortcuts show. Escape
    // closes them, a second Escape asks before dropping the title, and Discard closes the sheet.
    bool showQuickAdd()
    {
        // Ctrl+N opens the quick-add composer over whatever surface is shown.
        QTest::keyClick(m_window, Qt::Key_N, Qt::ControlModifier);
        QQuickItem *field = nullptr;
        if (!waitFor([&] { return (field = app_driver::findShown(m_window, QStringLiteral("quickAddTitle"))); },
                     screenTimeoutMs))
            return fail(QStringLiteral("Ctrl+N did not open the quick-add composer")) == 0;
        // Focus is given to the title field so that the key clicks below type into it.
        field->forceActiveFocus();
        // Each character is sent as its own key click. The title ends with the word the header
        // comment names, which should bring up the suggestions.
        for (const char c : QByteArrayLiteral("Plan the launch to"))
            QTest::keyClick(m_window, c);
        if (!waitFor(
                [&] {
                    // The suggestions item must exist and list at least one entry.
                    return app_driver::findShown(m_window, QStringLiteral("quickAddSuggestions"))
                        && app_driver::findShown(m_window, QStringLiteral("quickAddSuggestions"))
                               ->property("count")
                               .toInt()
                        > 0;
                },
                screenTimeoutMs))
            return fail(QStringLiteral("the composer offered no suggestions")) == 0;
        QTest::qWait(300);
        saveBoth(QStringLiteral("quick-add"), m_window);
        // The first Escape closes the suggestions, and showQuickAddDueEditor starts with the
        // composer still open.
        QTest::keyClick(m_window, Qt::Key_Escape);
        if (!showQuickAddDueEditor(field))
            return false;
        // With the suggestions gone, this Escape should ask before the typed title is dropped.
        QTest::keyClick(m_window, Qt::Key_Escape);
        QQuickItem *discard = nullptr;
        if (!waitFor(
                [&] { return (discard = app_driver::findShown(m_window, QStringLiteral("quickAddDiscard.accept"))); },
                screenTimeoutMs))
            return fail(QStringLiteral("Escape did not ask before dropping the typed title")) == 0;
        // Accepting the discard closes the composer, and the wait below makes sure it is gone.
        app_driver::click(m_window, discard);
        if (!waitFor([this] { return !app_driver::findShown(m_window, QStringLiteral("quickAddTitle")); },
                     screenTimeoutMs))
            return fail(QStringLiteral("the quick-add composer stayed open")) == 0;
        return true;
    }

    // The composer's due popover under its chip, with the month calendar of its date field open
    // under the field: both arrowed popovers at once. Escape closes both; the title keeps the keys.
    bool showQuickAddDueEditor(QQuickItem *field)
    {
        // The due chip is part of the open composer. Without it the due editor cannot be reached.
        QQuickItem *chip = app_driver::findShown(m_window, QStringLiteral("quickAddDueChip"));
        if (!chip)
            return fail(QStringLiteral("the composer shows no due chip")) == 0;
        app_driver::click(m_window, chip);
        QQuickItem *dateField = nullptr;
        if (!waitFor([&] { return (dateField = app_driver::findShown(m_window, QStringLiteral("quickAddDueDate"))); },
                     screenTimeoutMs))
            return fail(QStringLiteral("the due chip opened no due editor")) == 0;
        // A click on the due editor's date field opens the month calendar under it, while the due
        // popover stays open.
        app_driver::click(m_window, dateField);
        if (!waitFor([&] { return app_driver::findShown(m_window, QStringLiteral("taskMonthCalendar")) != nullptr; },
                     screenTimeoutMs))
            return fail(QStringLiteral("the due editor's date field opened no calendar")) == 0;
        QTest::qWait(300);
        saveBoth(QStringLiteral("quick-add-due"), m_window);
        // Two Escapes are sent, one for the calendar and one for the due popover. The wait below
        // checks that the date field has gone.
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTest::keyClick(m_window, Qt::Key_Escape);
        if (!waitFor([&] { return !app_driver::findShown(m_window, QStringLiteral("quickAddDueDate")); },
                     screenTimeoutMs))
            return fail(QStringLiteral("Escape did not close the due editor")) == 0;
        // Focus goes back to the title so that the next Escape reaches the composer.
        field->forceActiveFocus();
        return true;
    }

    // Back to the project page, so the task page and the textures of its rows go while the event
    // loop still runs: the scene graph frees them while it draws the next frames, and textures of
    // items destroyed only at exit are left to the leak checker.
    void leaveTaskList()
    {
        // Selecting the first project removes the Tasks page from the tree.
        m_app.shell()->select(firstProjectSurfaceId());
        // The result is ignored. If the page is still there after ten seconds, frames are drawn
        // anyway.
        waitFor([this] { return !findItem(m_window, QStringLiteral("tasksPage")); }, 10000);
        // These frames are where the scene graph frees the textures of the removed rows, as the
        // comment above the method explains.
        drawFrames(m_window);
    }

    // Returns the Tasks page object, or null when no Tasks view is in the tree.
    QObject *tasksPage() const
    {
        QQuickItem *view = findItem(m_window, QStringLiteral("tasksPage"));
        return view ? qvariant_cast<QObject *>(view->property("page")) : nullptr;
    }

    // The tasks the Tasks page lists, in its order.
    QStringList listedTaskIds() const
    {
        // An absent page or items model gives an empty list, which callers treat as a failure.
        QObject *page = tasksPage();
        auto *items =
            page ? qobject_cast<QAbstractItemModel *>(qvariant_cast<QObject *>(page->property("items"))) : nullptr;
        QStringList ids;
        for (int row = 0; items && row < items->rowCount(); ++row) {
            // Rows with no task id are skipped, so the list holds only task ids, in the model's
            // order.
            const QString id = items->index(row, 0).data(items->roleNames().key("taskId")).toString();
            if (!id.isEmpty())
                ids.append(id);
        }
        return ids;
    }

    QString firstProjectSurfaceId() const
    {
        // The sidebar rows are scanned in order. The first of kind project wins, and an empty id
        // means the sidebar has no project.
        for (const MacSidebarRow &row : m_app.shell()->sidebar().rows()) {
            if (row.kind == MacSidebarRow::Kind::project)
                return row.surfaceId;
        }
        return {};
    }

    bool signInAsManager()
    {
        // The manager's demo account is read from the backend folder under the key "pm".
        const std::optional<app_driver::DemoAccount> manager = app_driver::demoAccount(QStringLiteral("pm"));
        if (!manager)
            return fail(QStringLiteral("no demo accounts in $ZELVOR_BACKEND_DIR")) == 0;
        // Only submitting is checked here. run() then waits separately for the workspace to load.
        if (!app_driver::submitSignIn(m_window, manager->email, manager->password))
            return fail(QStringLiteral("the sign-in sheet could not be filled and sent")) == 0;
        return true;
    }

    // The menu bar's menus that hold the application's own commands, each open in both
    // appearances: their titles, shortcuts and colours are seen nowhere else.
    bool saveMenus()
    {
        // The two menus are opened one after the other, each closed before the next.
        for (const QString &title : {QStringLiteral("View"), QStringLiteral("Task")}) {
            QQuickItem *menuTitle = findMenuBarItem(title);
            if (!menuTitle)
                return fail(QStringLiteral("the menu bar has no ") + title + QStringLiteral(" menu")) == 0;
            // The menu title gets a real left click at its centre, so the menu bar opens the menu
            // as it would for a user.
            QTest::mouseClick(
                m_window, Qt::LeftButton, Qt::NoModifier,
                menuTitle->mapToScene(QPointF(menuTitle->width() / 2, menuTitle->height() / 2)).toPoint());
            // The menu object comes from the bar item's "menu" property. Its "opened" property
            // confirms that it is open.
            QObject *menu = qvariant_cast<QObject *>(menuTitle->property("menu"));
            if (!menu || !waitFor([menu] { return menu->property("opened").toBool(); }, screenTimeoutMs))
                return fail(QStringLiteral("the ") + title + QStringLiteral(" menu did not open")) == 0;
            // The menu's title in lower case names the files, for example menu-view-light.png.
            saveBoth(QStringLiteral("menu-") + title.toLower(), m_window);
            // The menu is closed directly instead of with Escape, and the wait below reads its
            // visibility.
            QMetaObject::invokeMethod(menu, "close");
            waitFor([menu] { return !menu->property("visible").toBool(); }, screenTimeoutMs);
        }
        return true;
    }

    // The bell's popover over the account header, with the newest notifications.
    bool showNotificationsPopover()
    {
        // The bell is part of the account header in the main window.
        QQuickItem *bell = findItem(m_window, QStringLiteral("accountNotifications"));
        if (!isShown(bell))
            return fail(QStringLiteral("the account header shows no notifications bell")) == 0;
        app_driver::click(m_window, bell);
        if (!waitFor([this] { return isShown(findItem(m_window, QStringLiteral("notificationsPopover.header"))); },
                     screenTimeoutMs))
            return fail(QStringLiteral("the notifications popover did not open")) == 0;
        drawFrames(m_window);
        saveBoth(QStringLiteral("notifications-popover"), m_window);
        // Escape closes the popover, and the step fails if it stays visible.
        QTest::keyClick(m_window, Qt::Key_Escape);
        return waitFor([this] { return !isShown(findItem(m_window, QStringLiteral("notificationsPopover.header"))); },
                       screenTimeoutMs)
            ? true
            : fail(QStringLiteral("the notifications popover did not close")) == 0;
    }

    // The search panel over the window with the hits of a few letters.
    bool showSearchPanel()
    {
        // Ctrl+K opens the search panel over the window.
        QTest::keyClick(m_window, Qt::Key_K, Qt::ControlModifier);
        if (!waitFor([this] { return isShown(findItem(m_window, QStringLiteral("searchPanel.field"))); },
                     screenTimeoutMs))
            return fail(QStringLiteral("the search panel did not open")) == 0;
        // The field is looked up again after the wait, which found it shown.
        QQuickItem *field = findItem(m_window, QStringLiteral("searchPanel.field"));
        // Typing works only once the field holds the keyboard focus, so the tour waits for that
        // before typing.
        if (!waitFor([field] { return field->hasActiveFocus(); }, screenTimeoutMs))
            return fail(QStringLiteral("the search field did not take the keyboard")) == 0;
        // typeText sends the letters through app_driver, and the hits list should appear for them.
        app_driver::typeText(m_window, QStringLiteral("re"));
        if (!waitFor([this] { return isShown(findItem(m_window, QStringLiteral("searchPanel.list"))); },
                     screenTimeoutMs))
            return fail(QStringLiteral("the search panel listed no hits")) == 0;
        // Down arrow moves the highlight in the hits list before the picture is taken.
        QTest::keyClick(m_window, Qt::Key_Down);
        drawFrames(m_window);
        saveBoth(QStringLiteral("search-panel"), m_window);
        QTest::keyClick(m_window, Qt::Key_Escape);
        return waitFor([this] { return !isShown(findItem(m_window, QStringLiteral("searchPanel.field"))); },
                       screenTimeoutMs)
            ? true
            : fail(QStringLiteral("the search panel did not close")) == 0;
    }

    QQuickItem *findMenuBarItem(const QString &title) const
    {
        // The search starts from the content item's parent when there is one, so items next to the
        // content item, such as a menu bar, are reached as well.
        QList<QQuickItem *> pending{m_window->contentItem()->parentItem() ? m_window->contentItem()->parentItem()
                                                                          : m_window->contentItem()};
        // A breadth-first walk. Items are taken from the front and their children added at the
        // back, so the match nearest the root is returned.
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeFirst();
            // Menu bar items are matched by class, and their text loses its '&' mnemonic marks, so
            // "&View" matches "View".
            if (item->inherits("QQuickMenuBarItem") && item->property("text").toString().remove(u'&') == title)
                return item;
            pending.append(item->childItems());
        }
        return nullptr;
    }

    // Saves the window in both appearances, then returns to the light one. The pointer leaves
    // the window first, so that no hover highlight or tooltip of the last click is drawn, unless
    // the picture is of something hovered.
    void saveBoth(const QString &name, QQuickWindow *window, bool keepsPointer = false)
    {
        // Moving to (-1, -1) places the pointer just outside the window, which clears hover
        // states.
        if (!keepsPointer)
            QTest::mouseMove(window, QPoint(-1, -1));
        // Light comes first, so each screen's light file is written and listed before its dark
        // one.
        for (const QString &appearance : {QStringLiteral("light"), QStringLiteral("dark")}) {
            // The appearance is changed through the stored preference key. The pause that follows
            // lets the window take on the new look before the grab.
            appServices().defaults.setString(QStringLiteral("zelvor.appearancePreference"), appearance);
            QTest::qWait(150);
            // grabWindow renders the window's current frame into an image. A null image counts as
            // a failed render.
            const QImage image = window->grabWindow();
            // The path is <folder>/<name>-<appearance>.png, so screen "launch" gives
            // launch-light.png and launch-dark.png.
            const QString path = QDir(m_folder).filePath(name + u'-' + appearance + QStringLiteral(".png"));
            // A failed grab or save is reported through fail() and skipped. The other appearance
            // is still tried, and the failed path is not recorded.
            if (image.isNull() || !image.save(path)) {
                fail(QStringLiteral("could not render ") + name);
                continue;
            }
            m_saved.append(path);
        }
        // Resetting to light afterwards means every step starts from the light appearance.
        appServices().defaults.setString(QStringLiteral("zelvor.appearancePreference"), QStringLiteral("light"));
    }

    // Always returns 1. Step methods compare the result with 0 to turn it into false, so one
    // expression both prints the reason and reports failure.
    int fail(const QString &reason)
    {
        // Reasons go to stderr prefixed with "tour:", keeping them apart from the list of saved
        // paths on stdout.
        std::fprintf(stderr, "tour: %s\n", qPrintable(reason));
        m_failed = true;
        return 1;
    }

    // The application outlives the tour object, which only refers to it.
    ZelvorMacApp &m_app;
    QString m_folder;
    // Set once in run() and then used by almost every step.
    QQuickWindow *m_window = nullptr;
    // Filled by saveBoth with each file written, and printed in order at the end of run().
    QStringList m_saved;
    // Set by expandFirstTask, and read by reopenFirstTask and showBulkBar to toggle the same row.
    QString m_expandedTaskId;
    // Set by fail().
    bool m_failed = false;
};

// What the second start saw of the workspace's loads around the window's first frame.
struct CachedStartWatch {
    // Atomic because the render thread may write it through the direct connections below, while
    // the GUI thread reads it when it counts loads.
    std::atomic<bool> frameDrawn{false};
    // Loads counted while no frame had been drawn. The cached start requires this to stay zero.
    int loadsBeforeFrame = 0;
    // Loads counted after the first frame. The cached start waits until this is above zero.
    int loadsAfterFrame = 0;
};
// A single file-level instance, shared by the connections in watchCachedStart and the checks in
// checkCachedStart.
CachedStartWatch cachedStartWatch;

// From the launch's first wait on, before the window exists.
void watchCachedStart(ZelvorMacApp &app)
{
    // Each start of a workspace load increments whichever counter applies at that moment, chosen
    // by whether the first frame has been drawn.
    QObject::connect(&app.services()->storeSync, &MacStoreSync::workspaceLoadStarted, &app, [] {
        ++(cachedStartWatch.frameDrawn ? cachedStartWatch.loadsAfterFrame : cachedStartWatch.loadsBeforeFrame);
    });
    // The main window may be set after the watch is installed, so the connections to its frame
    // signals are made when mainWindowChanged fires.
    QObject::connect(&app, &ZelvorMacApp::mainWindowChanged, &app, [&app] {
        QQuickWindow *window = app.mainWindow() ? app.mainWindow()->window() : nullptr;
        // Once a frame has been drawn, later window changes add no new connections, so the first
        // frame is the only one that counts.
        if (!window || cachedStartWatch.frameDrawn)
            return;
        // Directly, on whichever thread draws: as the frame is drawn, and at the latest as it is
        // swapped, before anything its swap sets off can run.
        const auto drawn = [] { cachedStartWatch.frameDrawn = true; };
        // Both signals use direct connections, so the flag is set on the thread that draws, before
        // anything queued by the swap can run on the GUI thread.
        QObject::connect(window, &QQuickWindow::afterRendering, window, drawn, Qt::DirectConnection);
        QObject::connect(window, &QQuickWindow::frameSwapped, window, drawn, Qt::DirectConnection);
    });
}

// The second start: the saved workspace is on screen with the first window; its refresh and
// realtime connection start after that window's first frame, and then bring the loaded workspace.
int checkCachedStart(ZelvorMacApp &app)
{
    // The store decides whether the workspace shown came from disk or from the backend.
    MacDataStore &store = appServices().store;
    // On opening, the window must exist and the store must already be ready with state read from
    // disk, which is the cache the tour left behind.
    if (!app.mainWindow() || !store.phase().is(MacDataStore::Phase::ready) || !store.state().isFromDisk) {
        std::fprintf(stderr, "tour: the saved workspace was not shown when the window opened\n");
        return 1;
    }
    // The realtime client's list of channels tells whether the realtime connection has started.
    const zelvor::backend::RealtimeClient &realtime = appServices().backend.client().realtime();
    // Any load counted before the first frame, or any channel already open, means the refresh was
    // not held back until the window had drawn.
    if (cachedStartWatch.loadsBeforeFrame > 0 || !realtime.channels().isEmpty()) {
        std::fprintf(stderr, "tour: the workspace's refresh or realtime started before the first frame\n");
        return 1;
    }
    // Both a load after the frame and at least one realtime channel must appear, within 60
    // seconds.
    if (!waitFor([&] { return cachedStartWatch.loadsAfterFrame > 0 && !realtime.channels().isEmpty(); }, 60000)) {
        std::fprintf(stderr, "tour: the workspace's refresh and realtime did not start after the first frame\n");
        return 1;
    }
    // The loaded workspace replaces the cached one when the store is ready again and its state no
    // longer comes from disk.
    if (!waitFor([&store] { return store.phase().is(MacDataStore::Phase::ready) && !store.state().isFromDisk; },
                 60000)) {
        std::fprintf(stderr, "tour: the workspace did not refresh from the backend\n");
        return 1;
    }
    // Checked again after the waits, because a load counted during them, before any frame was
    // marked as drawn, would also break the required order.
    if (cachedStartWatch.loadsBeforeFrame > 0) {
        std::fprintf(stderr, "tour: a workspace load started before the first frame\n");
        return 1;
    }
    std::printf("cached start: the saved workspace showed first, then the loaded one\n");
    // settleWorkspace runs before the warnings are read, so warnings raised by the feeds that
    // arrive after the first load are counted too.
    app_driver::settleWorkspace();
    // Returns 0 only if no QML warning was collected during the whole second start.
    return qmlWarnings().isEmpty() ? 0 : 1;
}

} // namespace

// Runs either the full tour into the folder named by the first argument, or, given --cached-start,
// the check of a second start from the saved cache.
int main(int argc, char *argv[])
{
    // Warnings are collected before the application starts, so warnings from its very first loads
    // are counted too.
    app_driver::collectQmlWarnings();
    // With no argument the program prints its usage and exits with 2, apart from the 0 and 1 the
    // runs return.
    if (argc < 2) {
        std::fprintf(stderr, "usage: zelvor_tour DIR | --cached-start\n");
        return 2;
    }
    // Only the exact text --cached-start selects the second start. Any other argument is taken as
    // the output folder.
    const bool cachedStart = QByteArray(argv[1]) == "--cached-start";
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // mkpath creates the folder and any missing parents. In the cached start nothing is created.
    if (!cachedStart)
        QDir().mkpath(folder);
    // The first callback decides the run's result. The second installs the load watch only for the
    // cached start.
    return app_driver::runApplication(
        argc, argv, [&](ZelvorMacApp &app) { return cachedStart ? checkCachedStart(app) : Tour(app, folder).run(); },
        [&](ZelvorMacApp &app) {
            // For the full tour the second callback does nothing, so no load or frame watching
            // happens.
            if (cachedStart)
                watchCachedStart(app);
        });
}
