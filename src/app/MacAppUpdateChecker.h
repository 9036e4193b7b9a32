#pragma once

#include "app/MacAppUpdateStatus.h"
#include "platform/foundation/Timestamp.h"
#include "platform/update/UpdateItem.h"
#include "platform/update/UpdaterDelegate.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <functional>
#include <optional>

namespace zelvor::settings {
class UserDefaults;
}
namespace zelvor::update {
class Updater;
}

// Starts the updater once, probes for a newer version when the application becomes active (at
// most once per four hours since the last check of any kind, never two at once), publishes
// whether an update is available for the indicator, and may point the updater at a feed on this
// computer. GUI thread only.
class MacAppUpdateChecker : public QObject, public zelvor::update::UpdaterDelegate {
    Q_OBJECT
    Q_PROPERTY(bool isUpdateAvailable READ isUpdateAvailable NOTIFY statusChanged)
    Q_PROPERTY(QString indicatorLabel READ indicatorLabel NOTIFY statusChanged)
    Q_PROPERTY(QString popoverText READ popoverText NOTIFY statusChanged)
    Q_PROPERTY(bool isPopoverPresented READ isPopoverPresented WRITE setPopoverPresented NOTIFY popoverPresentedChanged)
    Q_PROPERTY(QString userCheckMessage READ userCheckMessage NOTIFY userCheckMessageChanged)
    Q_PROPERTY(bool canInstallFromUserCheck READ canInstallFromUserCheck NOTIFY userCheckMessageChanged)

public:
    using UrlOpener = std::function<void(const QUrl &)>;

    static constexpr auto feedOverrideKey = "mac.updateFeedURL";
    static constexpr qint64 probeIntervalSeconds = 4 * 60 * 60;

    MacAppUpdateChecker(zelvor::update::Updater &updater, zelvor::settings::UserDefaults &defaults,
                        QString installedVersion, UrlOpener openUrl, QObject *parent = nullptr);
    ~MacAppUpdateChecker() override;

    const MacAppUpdateStatus &status() const { return m_status; }
    const QString &installedVersion() const { return m_installedVersion; }
    bool isUpdaterRunning() const { return m_isUpdaterRunning; }
    bool isActivationProbeInFlight() const { return m_activationProbeInFlight; }

    bool isUpdateAvailable() const { return m_status.isAvailable(); }
    QString indicatorLabel() const;
    QString popoverText() const;
    bool isPopoverPresented() const { return m_isPopoverPresented; }
    void setPopoverPresented(bool presented);
    QString userCheckMessage() const { return m_userCheckMessage; }
    bool canInstallFromUserCheck() const { return m_userCheckUpdate.has_value(); }

    // Starts the updater; only the first call does anything.
    void start();
    void probeOnActivation(Timestamp now);
    // The stored feed when it is on this computer ("localhost", "127.0.0.1" or "::1").
    std::optional<QString> feedURLOverride() const;
    // The indicator's Install: closes the popover and opens the release's download page.
    Q_INVOKABLE void installUpdate();
    // "Check for Updates…": a check whose outcome the user is told about.
    Q_INVOKABLE void checkForUpdates();
    // The user-check window's answer: Install (true) or close.
    Q_INVOKABLE void answerUserCheck(bool install);

    // Delegate messages of the updater.
    void didFindValidUpdate(const zelvor::update::UpdateItem &item) override;
    void didNotFindUpdate() override;
    void didAbortWithError(const QString &description) override;
    void didFinishUpdateCycle(CheckKind kind, const std::optional<QString> &error) override;
    std::optional<QString> feedURLString() const override { return feedURLOverride(); }

    // The outcome of a check the user asked for, as the user is told.
    void showUserCheckOutcome(const std::optional<zelvor::update::UpdateItem> &update,
                              const std::optional<QString> &error);

signals:
    void statusChanged();
    void popoverPresentedChanged();
    void userCheckMessageChanged();

private:
    void setStatus(MacAppUpdateStatus status);
    void openDownloadPage(const std::optional<zelvor::update::UpdateItem> &item);

    zelvor::update::Updater &m_updater;
    zelvor::settings::UserDefaults &m_defaults;
    QString m_installedVersion;
    UrlOpener m_openUrl;
    MacAppUpdateStatus m_status;
    std::optional<zelvor::update::UpdateItem> m_foundUpdate;
    bool m_hasStarted = false;
    bool m_isUpdaterRunning = false;
    bool m_activationProbeInFlight = false;
    bool m_isPopoverPresented = false;
    QString m_userCheckMessage;
    std::optional<zelvor::update::UpdateItem> m_userCheckUpdate;
};
