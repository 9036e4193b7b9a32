#pragma once

#include "ui/settings/MacNotificationPreferenceItem.h"
#include "ui/settings/MacPushPermissionRow.h"
#include "ui/settings/MacSettingsEnvironment.h"
#include "ui/settings/MacSettingsStatus.h"

#include "models/Profile.h"
#include "services/domain/NotificationPreferences.h"

#include <QtCore/QObject>
#include <QtCore/QUuid>
#include <QtCore/QVariant>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class MacStoreRevisionHydrator;
class NotificationsViewModel;

// The Notifications tab's state and rules: the twelve switches (categories and their e-mail)
// as shown, the one save in flight, which switches are disabled and why, the summary of the
// user's notifications with mark-all-read, the desktop's push permission with its action, and
// the status line of failed saves. A switch moves at once and goes back when its write fails;
// the switches follow the directory's profile except while a save runs. GUI thread.
class MacNotificationSettingsEditor final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString summaryHeadline READ summaryHeadline NOTIFY changed)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(bool showsMarkAllRead READ showsMarkAllRead NOTIFY changed)
    Q_PROPERTY(QString markAllReadTitle READ markAllReadTitle NOTIFY changed)
    Q_PROPERTY(bool isMarkingAll READ isMarkingAll NOTIFY changed)
    Q_PROPERTY(QString pushSymbol READ pushSymbol NOTIFY changed)
    Q_PROPERTY(QString pushTitle READ pushTitle NOTIFY changed)
    Q_PROPERTY(QString pushDetail READ pushDetail NOTIFY changed)
    Q_PROPERTY(QString pushTint READ pushTint NOTIFY changed)
    Q_PROPERTY(bool pushShowsButton READ pushShowsButton NOTIFY changed)
    Q_PROPERTY(QString pushButtonTitle READ pushButtonTitle NOTIFY changed)
    Q_PROPERTY(bool pushButtonEnabled READ pushButtonEnabled NOTIFY changed)
    Q_PROPERTY(bool pushShowsPill READ pushShowsPill NOTIFY changed)
    Q_PROPERTY(QString pushPill READ pushPill NOTIFY changed)
    Q_PROPERTY(QString pushPillTint READ pushPillTint NOTIFY changed)
    Q_PROPERTY(QVariantList categoryRows READ categoryRows NOTIFY changed)
    Q_PROPERTY(QVariantList emailRows READ emailRows NOTIFY changed)
    Q_PROPERTY(qreal emailCardOpacity READ emailCardOpacity NOTIFY changed)
    Q_PROPERTY(QVariant status READ status NOTIFY changed)

public:
    using Key = MacNotificationPreferenceItem::Key;

    // The switch whose save is in flight: a category's main switch or its e-mail switch.
    struct PendingKey {
        Key key = Key::comments;
        bool isEmail = false;
        bool operator==(const PendingKey &) const = default;
    };

    MacNotificationSettingsEditor(QUuid userId, MacSettingsEnvironment environment, QObject *parent = nullptr);
    ~MacNotificationSettingsEditor() override;

    // "All caught up", "1 unread notification", "2 unread notifications".
    static QString summaryHeadline(int unread);
    QString summaryHeadline() const { return summaryHeadline(unreadCount()); }
    QString totalText() const;
    bool showsMarkAllRead() const { return unreadCount() > 0; }
    QString markAllReadTitle() const;
    bool isMarkingAll() const { return m_isMarkingAll; }
    int unreadCount() const;

    MacPushPermissionRow pushRow() const;
    QString pushSymbol() const { return pushRow().symbol; }
    QString pushTitle() const { return pushRow().title; }
    QString pushDetail() const { return pushRow().detail; }
    QString pushTint() const { return pushRow().tint; }
    bool pushShowsButton() const { return pushRow().accessory == MacPushPermissionRow::Accessory::button; }
    QString pushButtonTitle() const { return pushRow().buttonTitle; }
    bool pushButtonEnabled() const { return pushRow().buttonEnabled; }
    bool pushShowsPill() const { return pushRow().accessory == MacPushPermissionRow::Accessory::pill; }
    QString pushPill() const { return pushRow().pill; }
    QString pushPillTint() const { return pushRow().pillTint; }
    bool isRequestingPushAuthorization() const { return m_isRequestingPush; }

    const NotificationPreferences &masterPrefs() const { return m_master; }
    const NotificationPreferences &emailPrefs() const { return m_email; }
    const std::optional<PendingKey> &pending() const { return m_pending; }
    bool preferenceValue(Key key, bool isEmail) const;
    // Every switch waits while a save runs; an e-mail switch also while its category is off.
    bool isSwitchEnabled(Key key, bool isEmail) const;
    QString toggleHelp(Key key, bool isEmail) const;
    // 1 while any category is on, else 0.55.
    qreal emailCardOpacity() const;
    // { key, title, detail, symbol, isOn, enabled, help, isLast } for each of the six items.
    QVariantList categoryRows() const { return rows(false); }
    QVariantList emailRows() const { return rows(true); }
    QVariant status() const;
    const std::optional<MacSettingsStatus> &statusMessage() const { return m_status; }
    NotificationsViewModel *notifications() const { return m_notifications.get(); }

    // The page came on screen: logs, fills the switches once, and reads the permission again.
    Q_INVOKABLE void mount();
    // The page went away: the notifications stop following the store until it comes back.
    Q_INVOKABLE void unmount();
    Q_INVOKABLE void setPreference(const QString &key, bool isEmail, bool isOn);
    Q_INVOKABLE void markAllRead();
    // The push row's button: "Allow" asks again, "Open Desktop Settings" opens them.
    Q_INVOKABLE void pressPushButton();
    void requestPushAuthorization();
    // The switches from the directory's profile, unless a save runs.
    void syncFromProfile();
    // The application came to the front: the permission may have changed meanwhile.
    void refreshPushAuthorization();

signals:
    void changed();

private:
    QVariantList rows(bool isEmail) const;
    void applyLocalPreference(Key key, bool isEmail, bool isOn);
    void ensureNotifications();
    QCoro::Task<> save(PendingKey key, bool isOn);
    QCoro::Task<> handOver(Profile returned);
    QCoro::Task<> markAll();
    QCoro::Task<> request();
    QCoro::Task<> refresh();

    QUuid m_userId;
    MacSettingsEnvironment m_environment;
    std::unique_ptr<NotificationsViewModel> m_notifications;
    std::unique_ptr<MacStoreRevisionHydrator> m_hydrator;
    NotificationPreferences m_master;
    NotificationPreferences m_email;
    bool m_initialized = false;
    std::optional<PendingKey> m_pending;
    bool m_isMarkingAll = false;
    bool m_isRequestingPush = false;
    bool m_canOpenDesktopSettings = false;
    std::optional<MacSettingsStatus> m_status;
};
