#include "QuitScenario.h"

#include "AppDriver.h"
#include "ScenarioFailure.h"
#include "support/DemoBackend.h"

#include "app/AppServices.h"
#include "app/ZelvorMacApp.h"
#include "platform/async/BlockingWait.h"
#include "platform/backend/BackendTransport.h"
#include "platform/backend/RealtimeClient.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/UuidText.h"
#include "services/session/SupabaseService.h"
#include "store/MacDataCache.h"
#include "store/MacDataStore.h"
#include "ui/shell/MacShellController.h"
#include "ui/shell/MacSurface.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtTest/QTest>

#include <algorithm>
#include <cstdio>

namespace {

using namespace app_driver;
using zelvor::testing::DemoBackend;

int afterQuit = 0;

zelvor::backend::BackendTransport &transport()
{
    return appServices().backend.client().transport();
}

} // namespace

QuitScenario::QuitScenario(ZelvorMacApp &app, QQuickWindow *window) : m_app(app), m_window(window)
{
}

QuitScenario::~QuitScenario() = default;

bool QuitScenario::handles(const QString &scenario)
{
    return scenario == u"quit-with-write-in-flight";
}

int QuitScenario::start(ZelvorMacApp &app, QQuickWindow *window)
{
    auto scenario = std::make_shared<QuitScenario>(app, window);
    const int status = scenario->run();
    if (status != 0)
        return status;
    // Connected after the application's own quit work, so it runs once that is done.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [scenario] { scenario->checkAfterQuit(); });
    return 0;
}

int QuitScenario::afterQuitStatus()
{
    return afterQuit;
}

int QuitScenario::run()
{
    const QUuid id = QUuid::createUuid();
    Json row{{"id", UuidText::lowerUtf8(id)},
             {"title", ("E2E quit " + UuidText::upper(id).left(8)).toStdString()},
             {"project_id", UuidText::lowerUtf8(DemoBackend::websiteRelaunch)},
             {"due_date", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString()}};
    zelvor::testing::run(DemoBackend::service()->from(QStringLiteral("tasks")).insert(row).execute());
    m_taskId = id;

    const std::optional<DemoAccount> maya = demoAccount(QStringLiteral("pm"));
    if (!maya || !submitSignIn(m_window, maya->email, maya->password) || !waitForLoadedWorkspace(m_window)) {
        removeTask();
        return failed(QStringLiteral("could not sign in as the manager"));
    }
    if (!starHeldTask()) {
        releaseTaskRow();
        removeTask();
        return 1;
    }
    return 0;
}

bool QuitScenario::starHeldTask()
{
    m_app.shell()->select(MacSurface(MacSurface::Kind::thisWeek).id());
    if (!waitFor([&] { return isShown(rowStar()); }))
        return failed(QStringLiteral("This Week does not list the new task")) == 0;
    settleWorkspace();
    if (!holdTaskRow())
        return false;
    // Found again: the list may have drawn the row anew while the workspace settled.
    QQuickItem *star = rowStar();
    if (!isShown(star))
        return failed(QStringLiteral("the task's row has no star")) == 0;
    click(m_window, star);
    // The row shows the change before the backend has it.
    if (!waitFor([&] { return isShown(rowStar()) && rowStar()->property("isOn").toBool(); }))
        return failed(QStringLiteral("the star did not light up in the row")) == 0;
    if (!waitFor([&] { return starRequestOnItsWay(); }))
        return failed(QStringLiteral("no request is on its way for the star")) == 0;
    // The store's save of the starred task waits for its quiet period: quitting must flush it.
    return true;
}

// The star's own update of the task, still unanswered: the count of every request in flight would
// also move with the feeds and loads that start and end meanwhile.
bool QuitScenario::starRequestOnItsWay() const
{
    const QString filter = QStringLiteral("id=eq.") + UuidText::upper(m_taskId);
    const QList<QNetworkReply *> replies =
        transport().network()->findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly);
    return std::any_of(replies.cbegin(), replies.cend(), [&](const QNetworkReply *reply) {
        return reply->isRunning()
            && reply->request().attribute(QNetworkRequest::CustomVerbAttribute).toByteArray() == "PATCH"
            && reply->url().path().endsWith(QStringLiteral("/rest/v1/tasks"))
            && reply->url().query(QUrl::FullyDecoded).contains(filter, Qt::CaseInsensitive);
    });
}

QQuickItem *QuitScenario::rowStar() const
{
    return findItemIn(shownTaskRow(m_window, m_taskId), QStringLiteral("taskRow.star"));
}

// A transaction of its own that keeps the task's row locked until its input ends: the
// star's update waits on it, so its request stays open.
bool QuitScenario::holdTaskRow()
{
    m_rowLock = std::make_unique<QProcess>();
    m_rowLock->start(QStringLiteral("bash"),
                     {QStringLiteral(ZELVOR_SOURCE_DIR "/backend/pg/pg.sh"), QStringLiteral("psql"),
                      qEnvironmentVariable("ZELVOR_TEST_BACKEND_DIR"), QStringLiteral("-Atq")});
    const QString lowerId = UuidText::lower(m_taskId);
    m_rowLock->write(
        QStringLiteral("begin;\nselect id from public.tasks where id = '%1' for update;\n").arg(lowerId).toUtf8());
    QByteArray printed;
    const bool locked = waitFor(
        [&] {
            printed += m_rowLock->readAllStandardOutput();
            return printed.contains(lowerId.toUtf8());
        },
        20000);
    if (!locked)
        return failed(QStringLiteral("the task's row could not be locked: ")
                      + QString::fromUtf8(m_rowLock->readAllStandardError()))
            == 0;
    return true;
}

void QuitScenario::releaseTaskRow()
{
    if (!m_rowLock)
        return;
    // The end of its input ends the transaction, and the lock with it.
    m_rowLock->closeWriteChannel();
    if (!m_rowLock->waitForFinished(10000))
        m_rowLock->kill();
    m_rowLock->waitForFinished(5000);
    m_rowLock.reset();
}

// Quitting gives up on its work a few seconds after that work starts. Whether it ran out its wait
// shows in what is left of the work (requests still open, channels still joined), not in a clock
// of the scenario's, which starts before the quit does and on a loaded machine runs well ahead.
void QuitScenario::checkAfterQuit()
{
    const int stillInFlight = transport().requestsInFlight();
    const qsizetype channelsLeft = appServices().backend.client().realtime().channels().size();
    const bool saved = savedAsStarred();
    const bool rolledBack = !storeHoldsStarred();
    releaseTaskRow();
    removeTask();
    if (stillInFlight != 0)
        afterQuit = failed(QStringLiteral("%1 requests were still on their way after quitting").arg(stillInFlight));
    else if (channelsLeft != 0)
        afterQuit = failed(
            QStringLiteral("quitting ran out its wait with %1 realtime channels still joined").arg(channelsLeft));
    else if (!rolledBack)
        afterQuit = failed(QStringLiteral("the cancelled write was not rolled back"));
    else if (!saved)
        afterQuit = failed(QStringLiteral("the saved workspace does not hold the task as the window last showed it"));
}

// The last save holds the star as the user saw it, not the rollback that the cancelled request
// set off afterwards.
bool QuitScenario::savedAsStarred()
{
    const std::optional<MacDataCachePayload> saved = zelvor::async::blockingWait(appServices().cache.loadCache());
    if (!saved)
        return false;
    for (const TaskItem &task : saved->activeTasks) {
        if (task.id == m_taskId)
            return task.isPriority.value_or(false);
    }
    return false;
}

bool QuitScenario::storeHoldsStarred() const
{
    for (const TaskItem &task : appServices().store.state().activeTasks) {
        if (task.id == m_taskId)
            return task.isPriority.value_or(false);
    }
    return false;
}

void QuitScenario::removeTask()
{
    if (m_taskId.isNull())
        return;
    zelvor::testing::run(
        DemoBackend::service()->from(QStringLiteral("tasks")).remove().eq(QStringLiteral("id"), m_taskId).execute());
}

int QuitScenario::failed(const QString &reason) const
{
    return e2e::failed(reason);
}
