/*
 * Implements the keychain over QtKeychain jobs, turning each signal-driven job into an awaited
 * step. Each operation builds a job with makeJob and awaits it through run, then maps the job's
 * error. Not-found becomes an empty result, or is ignored when removing. Any other error goes to
 * throwFailure, which classifies it by code. For a generic error, throwFailure also asks the
 * session bus whether a Secret Service exists, to tell Unavailable from Failed.
 */
#include "platform/security/SecretServiceKeychain.h"

#include "platform/async/AsyncEvent.h"
#include "platform/security/KeychainError.h"

#include <QCoro/QCoroDBusPendingCall>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>

#include <qt6keychain/keychain.h>

namespace zelvor::security {

namespace {

const QString secretServiceName = QStringLiteral("org.freedesktop.secrets");

template <typename JobType>
std::unique_ptr<JobType> makeJob(const QString &service, const QString &account)
{
    auto job = std::make_unique<JobType>(service);
    // The caller's unique_ptr owns the job, so auto-deletion must stay off. With the insecure
    // fallback off, a missing backend surfaces as an error instead of being replaced by another
    // store.
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(account);
    return job;
}

// Asks the bus, without blocking, whether a name is owned or can be started on demand.
QCoro::Task<bool> busKnowsName(QDBusConnection bus, QString method, QString name)
{
    auto message =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus"), method);
    // Only NameHasOwner takes the name as an argument. ListActivatableNames takes none and returns
    // every name the bus can start, which is searched below.
    if (method == QLatin1String("NameHasOwner")) {
        message << name;
    }
    const QDBusMessage reply = co_await bus.asyncCall(message);
    // Any reply other than a normal reply counts as the name being unknown.
    if (reply.type() != QDBusMessage::ReplyMessage) {
        co_return false;
    }
    const auto answer = reply.arguments().value(0);
    if (method == QLatin1String("NameHasOwner")) {
        co_return answer.toBool();
    }
    co_return answer.toStringList().contains(name);
}

} // namespace

QCoro::Task<std::optional<QByteArray>> SecretServiceKeychain::read(QString service, QString account)
{
    const auto job = makeJob<QKeychain::ReadPasswordJob>(service, account);
    co_await run(*job);
    if (job->error() == QKeychain::EntryNotFound) {
        co_return std::nullopt;
    }
    if (job->error() != QKeychain::NoError) {
        // throwFailure throws on every path, so an error never reaches the return below.
        co_await throwFailure(*job);
    }
    co_return std::optional<QByteArray>(job->binaryData());
}

QCoro::Task<> SecretServiceKeychain::write(QString service, QString account, QByteArray secret)
{
    const auto job = makeJob<QKeychain::WritePasswordJob>(service, account);
    job->setBinaryData(secret);
    co_await run(*job);
    if (job->error() != QKeychain::NoError) {
        co_await throwFailure(*job);
    }
}

QCoro::Task<> SecretServiceKeychain::remove(QString service, QString account)
{
    const auto job = makeJob<QKeychain::DeletePasswordJob>(service, account);
    co_await run(*job);
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound) {
        co_await throwFailure(*job);
    }
}

QCoro::Task<> SecretServiceKeychain::run(QKeychain::Job &job)
{
    // Queued: the job still reads its own state after emitting finished(), so the awaiting
    // coroutine (which destroys the job when it ends) resumes only after the emission is over.
    async::AsyncEvent finished;
    QObject::connect(
        &job, &QKeychain::Job::finished, &job, [&finished] { finished.set(); }, Qt::QueuedConnection);
    // The connection is made before the job starts, so its finished signal cannot be missed.
    job.start();
    co_await finished.wait();
}

QCoro::Task<bool> SecretServiceKeychain::secretServiceReachable()
{
    auto bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        co_return false;
    }
    // A running owner is enough. Otherwise the service still counts as reachable when the bus can
    // start it on demand.
    const bool running = co_await busKnowsName(bus, QStringLiteral("NameHasOwner"), secretServiceName);
    if (running) {
        co_return true;
    }
    co_return co_await busKnowsName(bus, QStringLiteral("ListActivatableNames"), secretServiceName);
}

QCoro::Task<> SecretServiceKeychain::throwFailure(const QKeychain::Job &job)
{
    const auto message = QStringLiteral("keychain %1 of %2 failed: %3")
                             .arg(QString::fromLatin1(job.metaObject()->className()), job.service(), job.errorString());
    switch (job.error()) {
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        throw KeychainError(KeychainError::Kind::Unavailable, message);
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
        throw KeychainError(KeychainError::Kind::AccessDenied, message);
    default:
        // QtKeychain reports a missing session bus or keyring daemon as a generic error.
        const bool reachable = co_await secretServiceReachable();
        if (!reachable) {
            throw KeychainError(KeychainError::Kind::Unavailable, message);
        }
        throw KeychainError(KeychainError::Kind::Failed, message);
    }
}

} // namespace zelvor::security
