/*
 * Checks a signed release feed for a newer version and reports what it found. startUpdater must
 * succeed first, or every check ends at once with the not-configured reason. Each check method
 * starts runCheck without waiting for it. runCheck downloads the feed and its .sig file through
 * download, has fetchNewest verify the signature before UpdateFeed parses anything, and tells the
 * delegate; user checks are also told through userCheckFinished. The time of the last check is
 * kept in UserDefaults as microseconds. shutDown cancels the download in progress and blocks new
 * checks.
 */
#include "platform/update/FeedUpdater.h"

#include "platform/async/AwaitReply.h"
#include "platform/async/CancelledError.h"
#include "platform/async/RunToEnd.h"
#include "platform/async/SharedTask.h"
#include "platform/foundation/Clock.h"
#include "platform/logging/ExceptionText.h"
#include "platform/settings/UserDefaults.h"
#include "platform/update/FeedSignature.h"
#include "platform/update/UpdateFeed.h"

#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include <stdexcept>

namespace zelvor::update {

namespace {

// The feed and its signature are small; anything larger is not a feed.
constexpr qint64 maximumDownloadBytes = 4 * 1024 * 1024;

} // namespace

// m_publicKey decodes from m_configuration after it has been moved in, which works because
// m_configuration is declared first. A key that does not decode to 32 bytes is rejected later by
// startUpdater, not here.
FeedUpdater::FeedUpdater(Configuration configuration, QNetworkAccessManager &network, settings::UserDefaults &defaults,
                         std::shared_ptr<const Clock> clock, QObject *parent)
    : QObject(parent), m_configuration(std::move(configuration)),
      m_publicKey(QByteArray::fromBase64(m_configuration.publicKeyBase64.trimmed())), m_network(network),
      m_defaults(defaults), m_clock(std::move(clock))
{
}

FeedUpdater::~FeedUpdater() = default;

bool FeedUpdater::startUpdater(QString *error)
{
    // The reason is written only when the caller passed somewhere to put it; with a null error the
    // caller still gets false.
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (m_configuration.feedUrl.isEmpty() || m_configuration.publicKeyBase64.isEmpty())
        return fail(QStringLiteral("updates are not configured in this build"));
    if (m_configuration.feedUrl.scheme() != u"https" || m_configuration.feedUrl.host().isEmpty())
        return fail(QStringLiteral("the update feed must be an https address"));
    if (m_publicKey.size() != FeedSignature::publicKeySize)
        return fail(QStringLiteral("the update feed's public key is not a 32-byte Ed25519 key"));
    // Without this flag, every later check reports the not-configured reason instead of fetching.
    m_started = true;
    return true;
}

bool FeedUpdater::automaticallyChecksForUpdates() const
{
    // A missing key, or a stored value that does not read as a boolean, leaves automatic checks
    // on.
    return m_defaults.boolean(QString::fromLatin1(automaticChecksKey)).value_or(true);
}

std::optional<Timestamp> FeedUpdater::lastUpdateCheckDate() const
{
    // runCheck stores this value in microseconds, and only for checks that were not cancelled.
    const std::optional<qint64> micros = m_defaults.integer(QString::fromLatin1(lastCheckKey));
    if (!micros)
        return std::nullopt;
    return Timestamp::fromMicros(*micros);
}

void FeedUpdater::checkForUpdatesInBackground()
{
    startCheck(UpdaterDelegate::CheckKind::background);
}

void FeedUpdater::checkForUpdateInformation()
{
    startCheck(UpdaterDelegate::CheckKind::information);
}

void FeedUpdater::checkForUpdates()
{
    startCheck(UpdaterDelegate::CheckKind::userInitiated);
}

void FeedUpdater::startCheck(UpdaterDelegate::CheckKind kind)
{
    // After shutDown, a requested check neither runs nor reports anything.
    if (m_shutDown.isCancelled())
        return;
    // Nothing waits here; the outcome reaches the owner only through the delegate and
    // userCheckFinished.
    async::SharedTask<bool>::start(async::runToEnd(runCheck(kind)));
}

void FeedUpdater::shutDown()
{
    m_shutDown.cancel();
}

QUrl FeedUpdater::effectiveFeed() const
{
    if (m_delegate) {
        // When the delegate gives an address, it replaces the configured feed for this check.
        if (const std::optional<QString> override = m_delegate->feedURLString())
            return QUrl(*override);
    }
    return m_configuration.feedUrl;
}

QCoro::Task<> FeedUpdater::runCheck(UpdaterDelegate::CheckKind kind)
{
    // The coroutine can resume after this object is gone; the guarded pointer lets it stop before
    // touching members.
    const QPointer<FeedUpdater> self(this);
    const bool userInitiated = kind == UpdaterDelegate::CheckKind::userInitiated;
    // Before a successful startUpdater the cycle still ends: the reason goes to the user and the
    // delegate, but no session is marked and no date is stored.
    if (!m_started) {
        const QString reason = QStringLiteral("updates are not configured in this build");
        if (userInitiated)
            emit userCheckFinished({std::nullopt, reason});
        if (m_delegate)
            m_delegate->didFinishUpdateCycle(kind, reason);
        co_return;
    }
    m_sessionInProgress = true;
    std::optional<UpdateItem> found;
    std::optional<QString> error;
    bool cancelled = false;
    // Any failure becomes the error text, such as a bad signature, a status other than 200 or a
    // malformed feed. Cancellation is told apart so that it ends silently.
    try {
        found = co_await fetchNewest(effectiveFeed());
    } catch (...) {
        error = logging::exceptionText(std::current_exception());
        cancelled = async::isCancellation(std::current_exception());
    }
    if (!self)
        co_return;
    m_sessionInProgress = false;
    // Quitting ended it: nobody is left to tell, and the next start checks again.
    if (cancelled)
        co_return;
    // The date is stored for failed checks too, so it records the last check that was not
    // cancelled.
    m_defaults.setInteger(QString::fromLatin1(lastCheckKey), m_clock->now().micros());
    // Exactly one of the three results reaches the delegate, and didFinishUpdateCycle always
    // follows it.
    if (m_delegate) {
        if (error)
            m_delegate->didAbortWithError(*error);
        else if (found)
            m_delegate->didFindValidUpdate(*found);
        else
            m_delegate->didNotFindUpdate();
    }
    if (userInitiated)
        emit userCheckFinished({found, error});
    if (m_delegate)
        m_delegate->didFinishUpdateCycle(kind, error);
}

QCoro::Task<std::optional<UpdateItem>> FeedUpdater::fetchNewest(QUrl feed)
{
    // The signature covers the raw feed bytes, so nothing is parsed until they verify.
    const QByteArray document = co_await download(feed);
    QUrl signatureUrl = feed;
    signatureUrl.setPath(feed.path() + QStringLiteral(".sig"));
    const QByteArray signatureText = co_await download(signatureUrl);
    // Whitespace around the base64 text, such as a trailing newline, is ignored.
    const QByteArray signature = QByteArray::fromBase64(signatureText.trimmed());
    if (!FeedSignature::verify(document, signature, m_publicKey))
        throw std::runtime_error("the update feed's signature does not verify");
    co_return UpdateFeed::newestUpdate(UpdateFeed::parse(document), m_configuration.installedVersion);
}

QCoro::Task<QByteArray> FeedUpdater::download(QUrl url)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(m_configuration.timeoutMillis);
    // A redirect must not lead away from https (or off the local machine).
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    // Owning the reply here deletes it when the coroutine ends, whether it returns or throws.
    std::unique_ptr<QNetworkReply> reply(m_network.get(request));
    co_await async::awaitReply(reply.get(), m_shutDown.token());
    if (reply->error() != QNetworkReply::NoError)
        throw std::runtime_error(reply->errorString().toStdString());
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Only 200 is accepted, so a 204 or a 304 throws even though the network reported no error.
    if (status != 200)
        throw std::runtime_error("the update server answered " + std::to_string(status));
    // Reading one byte past the limit tells the cases apart: a body of exactly 4194304 bytes is
    // accepted, while 4194305 bytes read means the body is rejected.
    const QByteArray body = reply->read(maximumDownloadBytes + 1);
    if (body.size() > maximumDownloadBytes)
        throw std::runtime_error("the update feed is too large");
    co_return body;
}

} // namespace zelvor::update

#include "moc_FeedUpdater.cpp"
