/*
 * Runs the Notifications tab: the constructor wires the directory, the push service and the
 * application state to the changed signal, mount creates the notifications model lazily and fills
 * the switches once, and setPreference flips a switch at once, records it as the one pending save
 * and runs save in the background. save writes the column, then either rolls the switch back with
 * a status line or hands the returned profile to the directory and resyncs. save, markAll and
 * request hold a QPointer to the editor and stop if it is gone when they resume.
 */
#include "ui/settings/MacNotificationSettingsEditor.h"

#include "platform/async/RunToEnd.h"
#include "platform/desktop/DesktopNotificationSettings.h"
#include "platform/logging/AppLog.h"
#include "services/directory/DirectoryStore.h"
#include "services/session/PushNotificationService.h"
#include "services/workspace/ProfileRepository.h"
#include "store/MacDataStore.h"
#include "viewmodels/notifications/NotificationsViewModel.h"
#include "viewmodels/tasks/MacStoreRevisionHydrator.h"

#include <QtCore/QPointer>
#include <QtCore/QVariantMap>
#include <QtGui/QGuiApplication>

using zelvor::logging::AppLog;
using Item = MacNotificationPreferenceItem;

MacNotificationSettingsEditor::MacNotificationSettingsEditor(QUuid userId, MacSettingsEnvironment environment,
                                                             QObject *parent)
    : QObject(parent), m_userId(userId), m_environment(std::move(environment)),
      m_canOpenDesktopSettings(zelvor::desktop::DesktopNotificationSettings::isAvailable())
{
    if (m_environment.directory) {
        // changed is emitted here regardless, so views refresh even when the switches stay the
        // same.
        connect(m_environment.directory, &DirectoryStore::currentUserProfileChanged, this, [this] {
            syncFromProfile();
            emit changed();
        });
    }
    if (m_environment.push) {
        connect(m_environment.push, &PushNotificationService::authorizationStatusChanged, this,
                &MacNotificationSettingsEditor::changed);
    }
    // A permission changed in the desktop's settings shows when the user comes back.
    if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        // Only becoming active triggers a re-read; going inactive or hidden does nothing.
        connect(application, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                refreshPushAuthorization();
        });
    }
}

MacNotificationSettingsEditor::~MacNotificationSettingsEditor()
{
    // The hydrator refers to the model: it goes first.
    m_hydrator.reset();
}

QString MacNotificationSettingsEditor::summaryHeadline(int unread)
{
    if (unread == 0)
        return QStringLiteral("All caught up");
    return QString::number(unread) + QStringLiteral(" unread notification")
        + (unread == 1 ? QString() : QStringLiteral("s"));
}

int MacNotificationSettingsEditor::unreadCount() const
{
    // Zero until mount has created the model, or when the environment makes none.
    return m_notifications ? m_notifications->unreadCount() : 0;
}

QString MacNotificationSettingsEditor::totalText() const
{
    return QString::number(m_notifications ? m_notifications->count() : 0) + QStringLiteral(" total");
}

QString MacNotificationSettingsEditor::markAllReadTitle() const
{
    return m_isMarkingAll ? QStringLiteral("Marking\u2026") : QStringLiteral("Mark all read");
}

MacPushPermissionRow MacNotificationSettingsEditor::pushRow() const
{
    // Without a push service the row is built as if permission had never been asked.
    const auto status = m_environment.push ? m_environment.push->authorizationStatus()
                                           : zelvor::desktop::NotificationAuthorizationStatus::notDetermined;
    return MacPushPermissionRow::forStatus(status, m_isRequestingPush, m_canOpenDesktopSettings);
}

bool MacNotificationSettingsEditor::preferenceValue(Key key, bool isEmail) const
{
    return Item::flag(isEmail ? m_email : m_master, key);
}

bool MacNotificationSettingsEditor::isSwitchEnabled(Key key, bool isEmail) const
{
    // While any save is pending every switch is disabled, so only one write is ever in flight.
    if (m_pending)
        return false;
    return !isEmail || Item::flag(m_master, key);
}

QString MacNotificationSettingsEditor::toggleHelp(Key key, bool isEmail) const
{
    // The help text shows whether or not a save is pending; it explains only an off category.
    if (isEmail && !Item::flag(m_master, key))
        return QStringLiteral("Turn this category on above first.");
    return {};
}

qreal MacNotificationSettingsEditor::emailCardOpacity() const
{
    for (const Item &item : Item::all()) {
        if (Item::flag(m_master, item.key))
            return 1.0;
    }
    return 0.55;
}

QVariantList MacNotificationSettingsEditor::rows(bool isEmail) const
{
    QVariantList list;
    const QList<Item> &items = Item::all();
    // An indexed loop so the last item can be flagged; key carries the raw name that setPreference
    // parses back.
    for (qsizetype i = 0; i < items.size(); ++i) {
        const Item &item = items.at(i);
        list.append(QVariantMap{{QStringLiteral("key"), Item::rawValue(item.key)},
                                {QStringLiteral("title"), item.title},
                                {QStringLiteral("detail"), item.detail},
                                {QStringLiteral("symbol"), item.symbol},
                                {QStringLiteral("isOn"), preferenceValue(item.key, isEmail)},
                                {QStringLiteral("enabled"), isSwitchEnabled(item.key, isEmail)},
                                {QStringLiteral("help"), toggleHelp(item.key, isEmail)},
                                {QStringLiteral("isLast"), i == items.size() - 1}});
    }
    return list;
}

QVariant MacNotificationSettingsEditor::status() const
{
    // No status gives an invalid QVariant, which QML reads as undefined.
    if (!m_status)
        return {};
    return QVariantMap{{QStringLiteral("id"), m_status->id.toString()},
                       {QStringLiteral("text"), m_status->text},
                       {QStringLiteral("isError"), m_status->isError}};
}

void MacNotificationSettingsEditor::ensureNotifications()
{
    // Creates the model once; a missing factory, or one returning null, leaves the summary at zero
    // and markAllRead inert.
    if (m_notifications || !m_environment.makeNotifications)
        return;
    m_notifications = m_environment.makeNotifications(m_userId);
    if (!m_notifications)
        return;
    connect(m_notifications.get(), &NotificationsViewModel::notificationsChanged, this,
            &MacNotificationSettingsEditor::changed);
    connect(m_notifications.get(), &NotificationsViewModel::unreadCountChanged, this,
            &MacNotificationSettingsEditor::changed);
    // Without a store no hydrator exists, and mount and unmount skip it.
    if (m_environment.store)
        m_hydrator = std::make_unique<MacStoreRevisionHydrator>(*m_environment.store, *m_notifications);
}

void MacNotificationSettingsEditor::mount()
{
    ensureNotifications();
    if (m_hydrator)
        m_hydrator->pageAppeared();
    // warm is logged as 1 when the model already had rows at mount.
    const int rows = m_notifications ? m_notifications->count() : 0;
    qCDebug(AppLog::ui()).noquote() << QStringLiteral(
                                           "macOS Notification settings mounted, warm %1, rows %2, unread %3")
                                           .arg(int(rows > 0))
                                           .arg(rows)
                                           .arg(unreadCount());
    // The profile is read only on the first mount; later mounts rely on the directory's change
    // signal.
    if (!m_initialized) {
        syncFromProfile();
        m_initialized = true;
    }
    refreshPushAuthorization();
    emit changed();
}

void MacNotificationSettingsEditor::unmount()
{
    if (m_hydrator)
        m_hydrator->pageDisappeared();
}

void MacNotificationSettingsEditor::syncFromProfile()
{
    // Skipped while a save is pending so a profile arriving mid-save cannot overwrite the switch
    // just moved; save calls this again once it has cleared the pending key.
    if (m_pending || !m_environment.directory)
        return;
    const std::optional<Profile> &profile = m_environment.directory->currentUserProfile();
    if (!profile)
        return;
    const auto master = NotificationPreferences::fromProfile(*profile, NotificationPreferences::Family::mainSwitch);
    const auto email = NotificationPreferences::fromProfile(*profile, NotificationPreferences::Family::email);
    // Equal families emit nothing, so no extra rebind happens.
    if (master == m_master && email == m_email)
        return;
    m_master = master;
    m_email = email;
    emit changed();
}

void MacNotificationSettingsEditor::applyLocalPreference(Key key, bool isEmail, bool isOn)
{
    Item::setFlag(isEmail ? m_email : m_master, key, isOn);
}

void MacNotificationSettingsEditor::setPreference(const QString &raw, bool isEmail, bool isOn)
{
    // Unknown raw names, disabled switches and a value already shown are ignored, so no write
    // starts for them.
    const std::optional<Key> key = Item::fromRawValue(raw);
    // A switch QML still drew as enabled cannot start a second save.
    if (!key || m_pending || !isSwitchEnabled(*key, isEmail) || preferenceValue(*key, isEmail) == isOn)
        return;
    applyLocalPreference(*key, isEmail, isOn);
    const PendingKey pending{*key, isEmail};
    m_pending = pending;
    emit changed();
    // The coroutine runs detached; the editor learns its outcome only through the members save
    // updates.
    zelvor::async::runInBackground(save(pending, isOn), AppLog::ui());
}

QCoro::Task<> MacNotificationSettingsEditor::handOver(Profile returned)
{
    DirectoryStore *directory = m_environment.directory;
    // Without a directory, or once its authorization is invalidated, the returned profile is not
    // handed on; save still resyncs from whatever profile the directory holds.
    if (!directory || directory->authorizationInvalidated())
        co_return;
    co_await directory->authorizeCompletionActors(returned.id);
    co_await directory->reconcileCurrentUser(returned, std::nullopt);
}

QCoro::Task<> MacNotificationSettingsEditor::save(PendingKey key, bool isOn)
{
    QPointer<MacNotificationSettingsEditor> self(this);
    std::optional<Profile> returned;
    // Any exception from the write is swallowed and treated like no returned profile, that is, a
    // failed save.
    try {
        ProfileRepository profiles(*m_environment.client);
        returned = co_await profiles.updateNotificationPreference(m_userId, Item::column(key.key, key.isEmail), isOn);
    } catch (...) {
    }
    if (!self)
        co_return;
    // Cleared only if it is still this save's key, and before the rollback or resync, so the
    // switches are enabled again and syncFromProfile is allowed to run.
    if (m_pending == key)
        m_pending.reset();
    if (!returned) {
        // Failure: the switch is set back to its value before the tap (a comments switch tapped
        // off returns to on), and the status line shows the error.
        applyLocalPreference(key.key, key.isEmail, !isOn);
        m_status = MacSettingsStatus::make(QStringLiteral("Could not save that preference. Please try again."), true);
        emit changed();
        co_return;
    }
    co_await handOver(*returned);
    if (!self)
        co_return;
    // Success: the switches are re-read from the directory's profile, and any earlier error status
    // is cleared.
    syncFromProfile();
    m_status.reset();
    emit changed();
}

void MacNotificationSettingsEditor::markAllRead()
{
    // A second tap while marking, or no model yet, does nothing.
    if (m_isMarkingAll || !m_notifications)
        return;
    m_isMarkingAll = true;
    emit changed();
    zelvor::async::runInBackground(markAll(), AppLog::ui());
}

QCoro::Task<> MacNotificationSettingsEditor::markAll()
{
    QPointer<MacNotificationSettingsEditor> self(this);
    // The model reports its own failure and puts its list back.
    co_await m_notifications->markAllRead();
    if (!self)
        co_return;
    m_isMarkingAll = false;
    emit changed();
}

void MacNotificationSettingsEditor::pressPushButton()
{
    // The action comes from the current permission row, so the button does what its title shows.
    switch (pushRow().action) {
    case MacPushPermissionRow::Action::allow:
        requestPushAuthorization();
        break;
    case MacPushPermissionRow::Action::openDesktopSettings:
        zelvor::desktop::DesktopNotificationSettings::open();
        break;
    case MacPushPermissionRow::Action::none:
        break;
    }
}

void MacNotificationSettingsEditor::requestPushAuthorization()
{
    // One request at a time; without a push service the button does nothing.
    if (m_isRequestingPush || !m_environment.push)
        return;
    m_isRequestingPush = true;
    emit changed();
    zelvor::async::runInBackground(request(), AppLog::ui());
}

QCoro::Task<> MacNotificationSettingsEditor::request()
{
    QPointer<MacNotificationSettingsEditor> self(this);
    QPointer<PushNotificationService> push(m_environment.push);
    // The service logs a failed request; the row follows the status it publishes.
    co_await push->requestAuthorization();
    if (!self)
        co_return;
    m_isRequestingPush = false;
    emit changed();
}

void MacNotificationSettingsEditor::refreshPushAuthorization()
{
    // Whether desktop settings can be opened is re-read each time, alongside the push status
    // refresh.
    m_canOpenDesktopSettings = zelvor::desktop::DesktopNotificationSettings::isAvailable();
    if (m_environment.push)
        zelvor::async::runInBackground(refresh(), AppLog::ui());
}

QCoro::Task<> MacNotificationSettingsEditor::refresh()
{
    QPointer<PushNotificationService> push(m_environment.push);
    // Only asks the service to re-read; the new status reaches the row through
    // authorizationStatusChanged, which the constructor connects to changed.
    co_await push->refreshAuthorizationStatus();
}

#include "moc_MacNotificationSettingsEditor.cpp"
