/*
 * Helpers for end-to-end programs that drive the whole application. runApplication runs the app in
 * a QGuiApplication through a coroutine that starts it, then runs the test body and quits with its
 * status. appServices works only while runApplication has an app running. Other helpers collect
 * QML warnings through a chained message handler, find items by objectName, click an item once it
 * has stopped moving, and sign in with a demo account from the backend's JSON file. They also wait
 * until the store and realtime channels have gone quiet.
 */
#include "AppDriver.h"

#include "app/AppServices.h"
#include "app/ZelvorMacApp.h"
#include "platform/async/RunToEnd.h"
#include "platform/async/SharedTask.h"
#include "platform/backend/RealtimeChannel.h"
#include "platform/foundation/UuidText.h"
#include "services/session/MacActivityRealtimeService.h"
#include "services/session/TasksRealtimeService.h"
#include "store/MacDataStore.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMutex>
#include <QtGui/QGuiApplication>
#include <QtQuickControls2/QQuickStyle>
#include <QtTest/QTest>

#include <cstdio>

namespace app_driver {

namespace {

QStringList &warnings()
{
    // A function-local static, built on first use, shared by the handler and qmlWarnings.
    static QStringList collected;
    return collected;
}

QtMessageHandler previousHandler = nullptr;

// QML and JavaScript warnings come from .qml files or the qml/js categories.
void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Both file and category may be null in the log context, so each is read as empty in that
    // case.
    const QString file = QString::fromUtf8(context.file ? context.file : "");
    const QString category = QString::fromUtf8(context.category ? context.category : "");
    // A message counts as QML's if it comes from a .qml file, a qml, js or qt.qml category, or if
    // its text cites a .qml location.
    const bool fromQml = file.endsWith(QStringLiteral(".qml")) || category == u"qml" || category == u"js"
        || category.startsWith(QStringLiteral("qt.qml")) || message.contains(QStringLiteral(".qml:"));
    if (type >= QtWarningMsg && fromQml) {
        // The message handler can be called from any thread that logs, so appends to the shared
        // list are serialised.
        static QMutex mutex;
        QMutexLocker lock(&mutex);
        warnings().append(message);
    }
    // Each message still goes on to the handler that was installed before, so output is not
    // swallowed.
    if (previousHandler)
        previousHandler(type, context, message);
}

QQuickItem *findInTree(QQuickItem *item, const QString &name)
{
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findInTree(child, name))
            return found;
    }
    return nullptr;
}

// Collects every shown match in tree order, parent before children; findShown keeps the first.
void collectShown(QQuickItem *item, const QString &name, QList<QQuickItem *> &found)
{
    if (!item)
        return;
    if (item->objectName() == name && isShown(item))
        found.append(item);
    for (QQuickItem *child : item->childItems())
        collectShown(child, name, found);
}

} // namespace

QQuickItem *findShown(QQuickWindow *window, const QString &name)
{
    QList<QQuickItem *> found;
    collectShown(window->contentItem(), name, found);
    return found.isEmpty() ? nullptr : found.first();
}

QQuickItem *findItemIn(QQuickItem *root, const QString &name)
{
    return findInTree(root, name);
}

void collectQmlWarnings()
{
    // Install once: a second call would record collect itself as the previous handler.
    previousHandler = qInstallMessageHandler(collect);
}

const QStringList &qmlWarnings()
{
    return warnings();
}

bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

void drawFrames(QQuickWindow *window, int count)
{
    int frames = 0;
    const QMetaObject::Connection counting =
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [&frames] { ++frames; });
    // Calls update on every poll so frames keep coming. After ten seconds it gives up without
    // reporting how many frames it saw.
    waitFor(
        [&] {
            window->update();
            return frames >= count;
        },
        10000);
    QObject::disconnect(counting);
}

QQuickItem *findItem(QQuickWindow *window, const QString &name)
{
    return findInTree(window->contentItem(), name);
}

bool isShown(QQuickItem *item)
{
    // Shown means visible, not fully transparent and of non-zero size in both directions.
    return item && item->isVisible() && item->opacity() > 0 && item->width() > 0 && item->height() > 0;
}

// A panel sliding in or a list making room moves the item under the pointer: a click on where it
// was a moment ago lands on whatever took its place.
static QPointF steadyCentre(QQuickItem *item)
{
    constexpr int steadyMs = 120;
    QPointer<QQuickItem> watched(item);
    QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QElapsedTimer steady;
    steady.start();
    // Returns once the centre has stayed the same for 120 ms, or after three seconds. If the item
    // is destroyed meanwhile, it returns the last centre seen.
    waitFor(
        [&] {
            if (!watched)
                return true;
            const QPointF now = watched->mapToScene(QPointF(watched->width() / 2, watched->height() / 2));
            if (now != centre) {
                centre = now;
                steady.restart();
            }
            return steady.hasExpired(steadyMs);
        },
        3000);
    return centre;
}

void click(QQuickWindow *window, QQuickItem *item, Qt::MouseButton button)
{
    // The centre is in scene coordinates, which are the window's coordinates for its content.
    QTest::mouseClick(window, button, Qt::NoModifier, steadyCentre(item).toPoint());
}

std::optional<DemoAccount> demoAccount(const QString &role)
{
    // The accounts file lies in the directory named by ZELVOR_BACKEND_DIR. A missing file or an
    // absent role gives nullopt, and the first account with the role wins.
    QFile accounts(QDir(qEnvironmentVariable("ZELVOR_BACKEND_DIR")).filePath(QStringLiteral("demo-accounts.json")));
    if (!accounts.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QJsonValue account : QJsonDocument::fromJson(accounts.readAll())[QStringLiteral("accounts")].toArray()) {
        if (account[QStringLiteral("role")].toString() == role) {
            return DemoAccount{account[QStringLiteral("email")].toString(),
                               account[QStringLiteral("password")].toString(),
                               account[QStringLiteral("name")].toString()};
        }
    }
    return std::nullopt;
}

bool submitSignIn(QQuickWindow *window, const QString &email, const QString &password)
{
    QQuickItem *emailField = findItem(window, QStringLiteral("signInEmailField"));
    QQuickItem *passwordField = findItem(window, QStringLiteral("signInPasswordField"));
    QQuickItem *button = findItem(window, QStringLiteral("signInButton"));
    // Returns false when any of the three fields is missing, or when the button is still disabled
    // after the screen timeout.
    if (!emailField || !passwordField || !button)
        return false;
    emailField->setProperty("text", email);
    passwordField->setProperty("text", password);
    if (!waitFor([button] { return button->isEnabled(); }, screenTimeoutMs))
        return false;
    click(window, button);
    return true;
}

bool waitForLoadedWorkspace(QQuickWindow *window)
{
    // Waits up to a minute for the sign-in sheet to close, the store to be ready and its state to
    // come from the backend rather than the disk cache. Only then is the main shell checked.
    return waitFor(
               [window] {
                   return !isShown(findItem(window, QStringLiteral("signInSheet")))
                       && appServices().store.phase().is(MacDataStore::Phase::ready)
                       && !appServices().store.state().isFromDisk;
               },
               60000)
        && isShown(findItem(window, QStringLiteral("mainShell")));
}

bool signInAs(QQuickWindow *window, const QString &role)
{
    const std::optional<DemoAccount> account = demoAccount(role);
    return account && submitSignIn(window, account->email, account->password) && waitForLoadedWorkspace(window);
}

void settleWorkspace()
{
    // Waits until the store revision has not changed and no load has run for two seconds, giving
    // up after 20 seconds without reporting.
    constexpr int quietMs = 2000;
    const MacDataStore &store = appServices().store;
    qint64 revision = store.revision();
    QElapsedTimer quiet;
    quiet.start();
    waitFor(
        [&] {
            if (store.revision() != revision || store.isLoadRunning()) {
                revision = store.revision();
                quiet.restart();
            }
            return quiet.hasExpired(quietMs);
        },
        20000);
}

bool settleRealtimeWorkspace()
{
    // The workspace is settled even when the tasks channel never reached Subscribed; the result
    // only tells the caller.
    const bool subscribed = waitFor([] {
        const zelvor::backend::RealtimeChannel *channel = appServices().tasksRealtime.channel();
        return channel && channel->status() == zelvor::backend::RealtimeChannelStatus::Subscribed;
    });
    settleWorkspace();
    return subscribed;
}

void settleBeforeQuit()
{
    // The realtime services are stopped first, so no new changes arrive while the store settles.
    appServices().tasksRealtime.stop();
    appServices().activityRealtime.stop();
    settleWorkspace();
}

namespace {

ZelvorMacApp *runningApp = nullptr;

} // namespace

AppServices &appServices()
{
    // runningApp is set only inside runApplication and is never cleared, so this is valid only
    // during a run.
    Q_ASSERT(runningApp && runningApp->services());
    return *runningApp->services();
}

int runApplication(int argc, char *argv[], const std::function<int(ZelvorMacApp &)> &body,
                   const std::function<void(ZelvorMacApp &)> &launching)
{
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Zelvor"));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.zelvor.mac"));
    // The Basic style is set before any QML is loaded.
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    ZelvorMacApp app(nullptr);
    runningApp = &app;
    // Stays 1 if the app fails to start or the loop ends before the body returns.
    int status = 1;
    auto run = [&]() -> QCoro::Task<> {
        // The start runs up to its first wait (the disk cache's read) before this goes on.
        QCoro::Task<bool> starting = app.start(std::nullopt);
        if (launching)
            launching(app);
        // A failed start quits the event loop with 1 and never runs the body.
        if (!co_await std::move(starting)) {
            std::fprintf(stderr, "the application did not start\n");
            QCoreApplication::exit(1);
            co_return;
        }
        status = body(app);
        // The body's status becomes the event loop's exit code and runApplication's return value.
        QCoreApplication::exit(status);
    };
    zelvor::async::SharedTask<bool>::start(zelvor::async::runToEnd(run()));
    application.exec();
    return status;
}

int fail(const char *program, const QString &reason)
{
    std::fprintf(stderr, "%s: %s\n", program, qPrintable(reason));
    return 1;
}

QQuickItem *shownTaskRow(QQuickWindow *window, const QUuid &task)
{
    QQuickItem *view = findItem(window, QStringLiteral("tasksPage"));
    QObject *page = view ? qvariant_cast<QObject *>(view->property("page")) : nullptr;
    auto *items =
        page ? qobject_cast<QAbstractItemModel *>(qvariant_cast<QObject *>(page->property("items"))) : nullptr;
    QQuickItem *list = findItem(window, QStringLiteral("tasksPage.list"));
    if (!items || !list)
        return nullptr;
    // The role is looked up by name, so the model's role numbering does not matter.
    const int taskIdRole = items->roleNames().key("taskId");
    const QString id = UuidText::upper(task);
    for (int row = 0; row < items->rowCount(); ++row) {
        if (items->index(row, 0).data(taskIdRole).toString() != id)
            continue;
        constexpr int centered = 1; // ListView.Center
        // Centring the row first makes the list create its delegate, so itemAtIndex has an item to
        // return.
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, centered));
        // The delegate of this row: a pooled one still holds the name of the task it last showed.
        QQuickItem *delegate = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, delegate), Q_ARG(int, row));
        // Looking for the name with this task's id rejects a pooled delegate still showing another
        // task.
        QQuickItem *shown = findItemIn(delegate, QStringLiteral("tasksPage.task.") + id);
        return isShown(shown) ? shown : nullptr;
    }
    return nullptr;
}

void typeText(QQuickWindow *window, const QString &text)
{
    // Each character is sent as its own key click carrying only its text, so nothing relies on a
    // key code.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace app_driver
