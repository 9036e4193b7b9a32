#pragma once

#include "platform/async/CancellationSource.h"
#include "platform/update/UpdateItem.h"
#include "platform/update/Updater.h"
#include "platform/update/UpdaterDelegate.h"

#include <QCoro/QCoroTask>
#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUrl>

#include <memory>
#include <optional>

class Clock;
class QNetworkAccessManager;

namespace zelvor::settings {
class UserDefaults;
}

namespace zelvor::update {

// The updater over our own signed feed. A check downloads the feed and its detached signature,
// accepts the feed only when the signature verifies under the configured public key, and
// reports the newest https release that is strictly newer than the installed version. The
// configured feed must be https; a feed on the local machine given through the delegate is the
// only other one used. Installing is the user's: the result names the release's download page.
class FeedUpdater final : public QObject, public Updater {
    Q_OBJECT
public:
    struct Configuration {
        QUrl feedUrl;
        // Base64 of the 32-byte Ed25519 public key.
        QByteArray publicKeyBase64;
        QString installedVersion;
        int timeoutMillis = 30000;
    };

    // What a check the user asked for found, for the window that tells the user.
    struct UserCheckOutcome {
        std::optional<UpdateItem> update;
        std::optional<QString> error;
    };

    static constexpr auto lastCheckKey = "mac.updateLastCheckDate";
    // The user's switch for automatic checks (a boolean; on while nothing is stored). Off, only a
    // check the user asks for runs.
    static constexpr auto automaticChecksKey = "mac.updateAutomaticChecks";

    FeedUpdater(Configuration configuration, QNetworkAccessManager &network, settings::UserDefaults &defaults,
                std::shared_ptr<const Clock> clock, QObject *parent = nullptr);
    ~FeedUpdater() override;

    void setDelegate(UpdaterDelegate *delegate) override { m_delegate = delegate; }
    bool startUpdater(QString *error) override;
    bool automaticallyChecksForUpdates() const override;
    bool sessionInProgress() const override { return m_sessionInProgress; }
    std::optional<Timestamp> lastUpdateCheckDate() const override;
    void checkForUpdatesInBackground() override;
    void checkForUpdateInformation() override;
    void checkForUpdates() override;
    // Quitting: a check on its way ends without a result (nothing reported, no check date kept),
    // once the event loop has woken it, and no check starts afterwards.
    void shutDown();

signals:
    void userCheckFinished(const zelvor::update::FeedUpdater::UserCheckOutcome &outcome);

private:
    void startCheck(UpdaterDelegate::CheckKind kind);
    QCoro::Task<> runCheck(UpdaterDelegate::CheckKind kind);
    QCoro::Task<std::optional<UpdateItem>> fetchNewest(QUrl feed);
    QCoro::Task<QByteArray> download(QUrl url);
    QUrl effectiveFeed() const;

    Configuration m_configuration;
    QByteArray m_publicKey;
    QNetworkAccessManager &m_network;
    settings::UserDefaults &m_defaults;
    std::shared_ptr<const Clock> m_clock;
    UpdaterDelegate *m_delegate = nullptr;
    bool m_started = false;
    bool m_sessionInProgress = false;
    async::CancellationSource m_shutDown;
};

} // namespace zelvor::update
