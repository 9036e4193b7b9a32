/*
 * Bridges the updater's delegate callbacks to properties the interface binds to. start() runs the
 * updater once; afterwards probeOnActivation asks only for update information, and the flag it
 * sets is cleared when an information cycle finishes. Found and missing updates set the status
 * behind the indicator and popover texts, while a check the user asked for reports through
 * showUserCheckOutcome and answerUserCheck. Install actions open only an https download page,
 * through the injected opener.
 */
#include "app/MacAppUpdateChecker.h"

#include "platform/logging/AppLog.h"
#include "platform/logging/LogFormat.h"
#include "platform/settings/UserDefaults.h"
#include "platform/update/Updater.h"

#include <QtCore/QUrl>

using zelvor::logging::AppLog;
using zelvor::logging::formatLogMessage;
using zelvor::update::UpdateItem;

namespace {

// The name the update machinery goes by in the log.
const QString updaterName = QStringLiteral("Zelvor updater");

} // namespace

// An empty installed version shows as "unknown" in every message built from it.
MacAppUpdateChecker::MacAppUpdateChecker(zelvor::update::Updater &updater, zelvor::settings::UserDefaults &defaults,
                                         QString installedVersion, UrlOpener openUrl, QObject *parent)
    : QObject(parent), m_updater(updater), m_defaults(defaults),
      m_installedVersion(installedVersion.isEmpty() ? QStringLiteral("unknown") : std::move(installedVersion)),
      m_openUrl(std::move(openUrl))
{
    // Registered here and cleared in the destructor, so the updater is not left pointing at a
    // destroyed checker.
    m_updater.setDelegate(this);
}

MacAppUpdateChecker::~MacAppUpdateChecker()
{
    m_updater.setDelegate(nullptr);
}

QString MacAppUpdateChecker::indicatorLabel() const
{
    if (!m_status.availableVersion)
        return {};
    return QStringLiteral("Zelvor ") + *m_status.availableVersion + QStringLiteral(" is available");
}

QString MacAppUpdateChecker::popoverText() const
{
    if (!m_status.availableVersion)
        return {};
    return QStringLiteral("Zelvor ") + *m_status.availableVersion + QStringLiteral(" is ready. You have ")
        + m_installedVersion + u'.';
}

void MacAppUpdateChecker::setPopoverPresented(bool presented)
{
    if (m_isPopoverPresented == presented)
        return;
    m_isPopoverPresented = presented;
    emit popoverPresentedChanged();
}

void MacAppUpdateChecker::setStatus(MacAppUpdateStatus status)
{
    // An equal status, such as the same version found twice, emits nothing.
    if (m_status == status)
        return;
    m_status = std::move(status);
    // The indicator goes away with its popover.
    if (!m_status.isAvailable())
        setPopoverPresented(false);
    emit statusChanged();
}

void MacAppUpdateChecker::start()
{
    // Set before the attempt, so a failed start is not retried by later calls.
    if (m_hasStarted)
        return;
    m_hasStarted = true;
    QString error;
    if (!m_updater.startUpdater(&error)) {
        qCCritical(AppLog::ui()).noquote()
            << formatLogMessage(QString(updaterName + QStringLiteral(" updater failed to start: %{public}s")), {error});
        return;
    }
    // Set only after a successful start; while it is false, activation probes are skipped and a
    // failed user check reads as not configured.
    m_isUpdaterRunning = true;
    if (m_updater.automaticallyChecksForUpdates())
        m_updater.checkForUpdatesInBackground();
}

void MacAppUpdateChecker::probeOnActivation(Timestamp now)
{
    if (!m_isUpdaterRunning)
        return;
    // Skipped while an updater session runs, when automatic checks are off, or while an earlier
    // probe has not finished.
    if (m_updater.sessionInProgress() || !m_updater.automaticallyChecksForUpdates() || m_activationProbeInFlight)
        return;
    if (const std::optional<Timestamp> last = m_updater.lastUpdateCheckDate()) {
        // The interval is 4 × 60 × 60 = 14,400 s, or 14,400,000,000 µs: a last check three hours
        // before now returns here, one five hours before goes on. With no recorded check the probe
        // runs.
        if (last->microsTo(now) < probeIntervalSeconds * Timestamp::microsPerSecond)
            return;
    }
    // Cleared by didFinishUpdateCycle once an information cycle ends.
    m_activationProbeInFlight = true;
    m_updater.checkForUpdateInformation();
}

std::optional<QString> MacAppUpdateChecker::feedURLOverride() const
{
    const std::optional<QString> stored = m_defaults.string(QString::fromLatin1(feedOverrideKey));
    if (!stored)
        return std::nullopt;
    // Strict parsing plus a required host reject malformed values and host-less ones such as a
    // bare path.
    const QUrl url(*stored, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    const QString host = url.host();
    if (host == u"localhost" || host == u"127.0.0.1" || host == u"::1")
        return stored;
    return std::nullopt;
}

void MacAppUpdateChecker::installUpdate()
{
    setPopoverPresented(false);
    // Opens the last update the delegate reported; after didNotFindUpdate that is empty and
    // nothing opens.
    openDownloadPage(m_foundUpdate);
}

void MacAppUpdateChecker::openDownloadPage(const std::optional<UpdateItem> &item)
{
    // Only an https page is opened; the feed reader never offers another.
    if (item && item->downloadPage.scheme() == u"https" && m_openUrl)
        m_openUrl(item->downloadPage);
}

void MacAppUpdateChecker::checkForUpdates()
{
    m_updater.checkForUpdates();
}

void MacAppUpdateChecker::showUserCheckOutcome(const std::optional<UpdateItem> &update,
                                               const std::optional<QString> &error)
{
    // Cleared first, so an error or an up-to-date outcome leaves nothing installable from an
    // earlier check.
    m_userCheckUpdate.reset();
    // Errors are split by whether the updater started: an updater that failed to start is reported
    // as unconfigured rather than as a connection problem.
    if (error && !m_isUpdaterRunning) {
        m_userCheckMessage = QStringLiteral("Updates are not configured in this build of Zelvor.");
    } else if (error) {
        m_userCheckMessage = QStringLiteral("Zelvor couldn't check for updates. Check your connection and try again.");
    } else if (update) {
        m_userCheckUpdate = update;
        m_userCheckMessage = QStringLiteral("Zelvor ") + update->displayVersion
            + QStringLiteral(" is available. You have ") + m_installedVersion + u'.';
    } else {
        m_userCheckMessage = QStringLiteral("You're up to date. Zelvor ") + m_installedVersion
            + QStringLiteral(" is the newest version.");
    }
    emit userCheckMessageChanged();
}

void MacAppUpdateChecker::answerUserCheck(bool install)
{
    // Copied before the reset below, which would otherwise empty what Install opens.
    const std::optional<UpdateItem> update = m_userCheckUpdate;
    m_userCheckMessage.clear();
    m_userCheckUpdate.reset();
    emit userCheckMessageChanged();
    if (install)
        openDownloadPage(update);
}

void MacAppUpdateChecker::didFindValidUpdate(const UpdateItem &item)
{
    // Kept for installUpdate, which opens this item's page.
    m_foundUpdate = item;
    setStatus(MacAppUpdateStatus::available(item.displayVersion));
}

void MacAppUpdateChecker::didNotFindUpdate()
{
    m_foundUpdate.reset();
    setStatus(MacAppUpdateStatus::upToDate());
}

void MacAppUpdateChecker::didAbortWithError(const QString &description)
{
    qCCritical(AppLog::ui()).noquote() << formatLogMessage(
        QString(updaterName + QStringLiteral(" update check aborted: %{public}s")), {description});
}

void MacAppUpdateChecker::didFinishUpdateCycle(CheckKind kind, const std::optional<QString> &)
{
    // Only a cycle of kind information clears the probe flag; other finished cycles leave it as it
    // is.
    if (kind == CheckKind::information)
        m_activationProbeInFlight = false;
}

#include "moc_MacAppUpdateChecker.cpp"
