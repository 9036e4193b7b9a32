#pragma once

#include <QtCore/QString>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <functional>
#include <optional>

class AppServices;
class ZelvorMacApp;

// What drives the real application in the end-to-end programs: QML warnings collected (any one
// fails a run), waiting on the event loop, items found by objectName, clicks, the demo accounts
// of the local backend named by $ZELVOR_BACKEND_DIR and the sign-in sheet.
namespace app_driver {

struct DemoAccount {
    QString email;
    QString password;
    QString name;
};

// Installs the handler that collects warnings from QML files and the qml and js categories.
void collectQmlWarnings();
const QStringList &qmlWarnings();

// Round trips to the backend wait long: the whole suite shares the fixture's backend and runs
// beside these scenarios, which can slow an answer far beyond its usual second.
bool waitFor(const std::function<bool()> &condition, int timeoutMs = 60000);
// A change on screen alone (a menu or sheet opening, a field taking the focus, a button fading
// in): quick on a quiet machine, but a loaded one can hold the event loop for seconds. A scenario
// that clicks again when a click did not take waits this long first, so that it does not undo a
// click that is merely slow to show.
constexpr int screenTimeoutMs = 15000;

// Draws a few more frames: the scene graph frees the textures of destroyed items while it draws,
// and textures of items destroyed only at exit are left to the leak checker.
void drawFrames(QQuickWindow *window, int count = 3);

// Items of popups live under the window's overlay, so the search follows the item tree.
QQuickItem *findItem(QQuickWindow *window, const QString &name);
bool isShown(QQuickItem *item);
// The first item with the name that is shown (two sheets may hold fields of one name).
QQuickItem *findShown(QQuickWindow *window, const QString &name);
// The first item with the name inside `root` (one row's checkbox among every row's).
QQuickItem *findItemIn(QQuickItem *root, const QString &name);
void click(QQuickWindow *window, QQuickItem *item, Qt::MouseButton button = Qt::LeftButton);
// Types the text into whatever has the keyboard, one character at a time, accents included.
void typeText(QQuickWindow *window, const QString &text);
// The task's row on the Tasks page, the list scrolled to it first: a list makes delegates only for
// the rows in view, and other tests' tasks on the shared backend can push a row out of it. Null
// while the page does not list the task.
QQuickItem *shownTaskRow(QQuickWindow *window, const QUuid &task);

// The first demo account of the role ("pm" for a manager, "member").
std::optional<DemoAccount> demoAccount(const QString &role);

// Fills the sign-in sheet and presses Sign In; false when the sheet lacks a field or the button
// stays disabled.
bool submitSignIn(QQuickWindow *window, const QString &email, const QString &password);

// Waits until the signed-in workspace came from the backend and the main shell shows.
bool waitForLoadedWorkspace(QQuickWindow *window);

// Signs in through the sheet with the first demo account of the role and waits for its workspace.
bool signInAs(QQuickWindow *window, const QString &role);

// Lets the loads that reaching the workspace set off (feeds, a realtime reconcile) end before
// quitting: requests still in flight at exit leave their coroutines suspended, which the leak
// checker of the test build reports.
void settleWorkspace();
// Waits until the tasks channel is subscribed and the reconciling load its subscription sets off
// has landed: a scenario that changes the backend behind the user's back must not race that load.
bool settleRealtimeWorkspace();
// The same before the application quits, with both realtime channels stopped first: the test
// fixture's backend is shared with other tests, whose changes would otherwise keep setting off
// reconciling loads.
void settleBeforeQuit();

// Runs the application: `body` gets the started application and returns the exit status. The
// usual application names and the Basic style are set first. `launching`, when given, gets the
// application as its start first waits: its services exist, its window does not yet.
int runApplication(int argc, char *argv[], const std::function<int(ZelvorMacApp &)> &body,
                   const std::function<void(ZelvorMacApp &)> &launching = {});
// The services of the application runApplication started.
AppServices &appServices();

int fail(const char *program, const QString &reason);

} // namespace app_driver
