/*
 * Runs launch and activation work. The Services entry is registered at launch, and each activation
 * probes for updates and runs the extra activation hook. Both start a push-registration refresh
 * that runs to its end without being awaited.
 */
#include "app/MacApplicationDelegate.h"

#include "app/MacAppUpdateChecker.h"
#include "app/MacPushRegistration.h"
#include "platform/async/RunToEnd.h"
#include "platform/async/SharedTask.h"
#include "platform/async/WorkHold.h"
#include "platform/foundation/Clock.h"
#include "platform/logging/AppLog.h"

#include <QtCore/QPointer>

using zelvor::logging::AppLog;

MacApplicationDelegate::MacApplicationDelegate(Services services, QObject *parent)
    : QObject(parent), m_services(std::move(services))
{
}

void MacApplicationDelegate::applicationDidFinishLaunching()
{
    // A missing callback counts as not registered; only a successful registration is logged.
    if (m_services.registerServicesEntry && m_services.registerServicesEntry())
        qCDebug(AppLog::ui()).noquote() << "macOS Add to Zelvor Service registered";
    startPushRegistrationRefresh();
}

void MacApplicationDelegate::applicationDidBecomeActive()
{
    m_services.updates.probeOnActivation(m_services.clock->now());
    startPushRegistrationRefresh();
    if (m_services.didBecomeActive)
        m_services.didBecomeActive();
}

void MacApplicationDelegate::startPushRegistrationRefresh()
{
    // Started and not awaited, so launch and activation return at once.
    zelvor::async::SharedTask<bool>::start(zelvor::async::runToEnd(refreshPushRegistration()));
}

QCoro::Task<> MacApplicationDelegate::refreshPushRegistration()
{
    // Checked after each await, since the delegate may be destroyed while the refresh waits.
    const QPointer<MacApplicationDelegate> self(this);
    // A refresh given up while held (the application quit first) never starts.
    const bool released = co_await m_services.networkHold.whenReleased();
    if (!released || !self)
        co_return;
    co_await m_services.push.refreshAuthorizationStatus();
    if (!self)
        co_return;
    const int status = m_services.push.authorizationStatus();
    // Only these three granted statuses register; any other status does nothing here.
    if (status == MacPushRegistration::authorized || status == MacPushRegistration::provisional
        || status == MacPushRegistration::ephemeral)
        m_services.push.registerForRemoteNotificationsIfSignedIn();
}

#include "moc_MacApplicationDelegate.cpp"
