/*
 * Drives the full Notifications page: it owns a notifications model and derives the view's state,
 * texts and toast from the model's load state and counts. MacPageAppearance ties store following
 * and the first load to appear and disappear, and the session's refresh token triggers a reload.
 * Actions parse the row's id text, run model operations in the background and report through the
 * toast. Load errors while rows are held also go to the toast instead of replacing the list.
 */
#include "ui/notifications/MacNotificationsPage.h"

#include "platform/async/RunToEnd.h"
#include "platform/foundation/UuidText.h"
#include "platform/logging/AppLog.h"
#include "platform/logging/LogFormat.h"
#include "ui/notifications/MacNotificationOpener.h"
#include "ui/notifications/MacNotificationsPageTexts.h"
#include "ui/shell/MacShellSession.h"
#include "viewmodels/notifications/NotificationRowPresentation.h"
#include "viewmodels/notifications/NotificationsViewModel.h"

#include <QtCore/QPointer>

using zelvor::logging::AppLog;
using zelvor::logging::formatLogMessage;

// m_appearance takes *m_model in its initializer, relying on m_model being declared before it;
// parts.model must not be null.
MacNotificationsPage::MacNotificationsPage(Parts parts, QObject *parent)
    : QObject(parent), m_userId(parts.userId), m_model(std::move(parts.model)), m_session(parts.session),
      m_appearance(parts.store, *m_model)
{
    connect(m_model.get(), &NotificationsViewModel::notificationsChanged, this, &MacNotificationsPage::contentChanged);
    connect(m_model.get(), &NotificationsViewModel::unreadCountChanged, this, &MacNotificationsPage::contentChanged);
    // A load state change both refreshes the derived texts and may raise an error toast.
    connect(m_model.get(), &NotificationsViewModel::loadStateChanged, this, [this] {
        emit contentChanged();
        handleLoadStateChange();
    });
    connect(&m_toast, &MacTasksPageToast::changed, this, &MacNotificationsPage::statusChanged);
    // Without a session the page never reloads on the shell's refresh token, though refresh can
    // still be called directly.
    if (m_session)
        connect(m_session, &MacShellSession::refreshTokenChanged, this, &MacNotificationsPage::refresh);
}

MacNotificationsPage::~MacNotificationsPage() = default;

NotificationListModel *MacNotificationsPage::rows() const
{
    return m_model->rows();
}

QString MacNotificationsPage::content() const
{
    return MacNotificationsPageTexts::content(m_model->loadState(), m_model->count() > 0);
}

QString MacNotificationsPage::subtitle() const
{
    return MacNotificationsPageTexts::subtitle(m_model->unreadCount(), m_model->count() > 0);
}

QString MacNotificationsPage::messageSymbol() const
{
    // Symbol, title and text all key off content(), so they switch together between the error and
    // empty forms.
    return content() == QStringLiteral("error") ? QStringLiteral("exclamationmark.triangle") : QStringLiteral("bell");
}

QString MacNotificationsPage::messageTitle() const
{
    return content() == QStringLiteral("error") ? MacNotificationsPageTexts::errorTitle()
                                                : MacNotificationsPageTexts::emptyTitle();
}

QString MacNotificationsPage::messageText() const
{
    // The error form shows the model's own load state message.
    return content() == QStringLiteral("error") ? m_model->loadState().message
                                                : MacNotificationsPageTexts::emptyMessage();
}

bool MacNotificationsPage::canMarkAllRead() const
{
    return m_model->unreadCount() > 0;
}

QString MacNotificationsPage::markAllConfirmationMessage() const
{
    return MacNotificationsPageTexts::markAllConfirmationMessage(m_model->unreadCount());
}

QString MacNotificationsPage::hoveredId() const
{
    return m_hoveredId ? UuidText::upper(*m_hoveredId) : QString();
}

void MacNotificationsPage::appear()
{
    // Hands MacPageAppearance a callback that surfaces a load error already present and logs the
    // mount, and a factory for loadIfNeeded as the load it may start.
    m_appearance.appear(
        [this] {
            handleLoadStateChange();
            logMount();
        },
        [this] { return m_model->loadIfNeeded(); });
}

void MacNotificationsPage::disappear()
{
    m_appearance.disappear();
}

void MacNotificationsPage::refresh()
{
    // Starts the reload without waiting; its outcome arrives through the load state signals.
    zelvor::async::runInBackground(m_model->load(true));
}

void MacNotificationsPage::confirmMarkAllRead()
{
    // The count is taken before marking, because afterwards the unread count is zero; with 4
    // unread the toast reports 4.
    const int marked = m_model->unreadCount();
    // The coroutine takes the page as a QPointer and checks it after the await, so a page
    // destroyed meanwhile shows no toast.
    QPointer<MacNotificationsPage> self(this);
    zelvor::async::runInBackground([](QPointer<MacNotificationsPage> page, int marked) -> QCoro::Task<> {
        co_await page->m_model->markAllRead();
        // A refused mark reaches the user through the load state instead.
        if (page && !page->m_model->loadState().is(TaskViewLoadState::Kind::error))
            page->m_toast.show(MacNotificationsPageTexts::markedReadStatus(marked), false);
    }(self, marked));
}

void MacNotificationsPage::open(const QString &notificationId)
{
    const std::optional<QUuid> id = UuidText::parse(notificationId);
    if (!id)
        return;
    // The page does not check the project first, unlike the bell; the opener then returns false
    // and nothing opens.
    if (const std::optional<AppNotification> notification = m_model->notificationWithId(*id))
        MacNotificationOpener::open(*m_model, m_session, *notification);
}

void MacNotificationsPage::markAsRead(const QString &notificationId)
{
    if (const std::optional<QUuid> id = UuidText::parse(notificationId))
        zelvor::async::runInBackground(m_model->markRead(*id, true));
}

void MacNotificationsPage::updateHover(const QString &notificationId, bool hovering)
{
    const std::optional<QUuid> id = UuidText::parse(notificationId);
    if (!id)
        return;
    // A late exit of the row just left never clears the row just entered.
    if (hovering)
        m_hoveredId = id;
    else if (m_hoveredId == id)
        m_hoveredId.reset();
    else
        return;
    // Only a real change emits: entering a row, or leaving the row that is currently hovered.
    emit hoveredIdChanged();
}

double MacNotificationsPage::markReadFillOpacity(bool rowHovered) const
{
    return NotificationRowPresentation::markReadFillOpacity(rowHovered);
}

void MacNotificationsPage::handleLoadStateChange()
{
    const TaskViewLoadState &state = m_model->loadState();
    // Only an error with rows already held becomes a toast; with no rows, content() is "error" and
    // the page shows the message itself.
    if (state.is(TaskViewLoadState::Kind::error) && m_model->count() > 0)
        m_toast.show(state.message, true);
}

void MacNotificationsPage::logMount() const
{
    // Logs the user, the model's address as a number to tell model instances apart, whether the
    // model has loaded, and its counts.
    qCDebug(AppLog::ui()).noquote() << formatLogMessage(
        u"macOS Notifications mounted, user %{public}s, vm %{public}lu, warm %{bool,public}d, rows %{public}ld, "
        u"unread %{public}ld",
        {UuidText::upper(m_userId), QString::number(reinterpret_cast<quintptr>(m_model.get())),
         m_model->loadState().is(TaskViewLoadState::Kind::loaded) ? QStringLiteral("1") : QStringLiteral("0"),
         QString::number(m_model->count()), QString::number(m_model->unreadCount())});
}

#include "moc_MacNotificationsPage.cpp"
