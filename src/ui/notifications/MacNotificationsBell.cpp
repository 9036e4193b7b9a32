/*
 * Backs the sidebar's bell and its popover: it owns a notifications model, optionally hydrated
 * from the data store for its whole life, mirrors the newest rows into its own list model, and
 * turns the unread and total counts into texts. Model signals drive countsChanged and the row
 * refresh. The invokables open a notification through MacNotificationOpener, mark rows read in the
 * background, or send the session to the full page, closing the popover first.
 */
#include "ui/notifications/MacNotificationsBell.h"

#include "platform/async/RunToEnd.h"
#include "platform/foundation/UuidText.h"
#include "platform/logging/AppLog.h"
#include "platform/logging/LogFormat.h"
#include "ui/notifications/MacNotificationOpener.h"
#include "ui/notifications/MacNotificationsBellTexts.h"
#include "ui/shell/MacShellSession.h"
#include "viewmodels/notifications/NotificationRowPresentation.h"
#include "viewmodels/notifications/NotificationsViewModel.h"
#include "viewmodels/tasks/MacStoreRevisionHydrator.h"

using zelvor::logging::AppLog;
using zelvor::logging::formatLogMessage;

// m_rows reads m_model's environment in its initializer, which relies on m_model being declared,
// and so built, before m_rows; parts.model must not be null.
MacNotificationsBell::MacNotificationsBell(Parts parts, QObject *parent)
    : QObject(parent), m_model(std::move(parts.model)), m_session(parts.session),
      m_rows(new NotificationListModel(m_model->environment().calendar, m_model->environment().relativeTimeFormatter(),
                                       this))
{
    // The rows ask the model for each notification's actor profile through the captured raw model
    // pointer.
    m_rows->setActorProvider([model = m_model.get()](const AppNotification &n) { return model->actorProfile(n); });
    if (parts.store) {
        m_hydrator = std::make_unique<MacStoreRevisionHydrator>(*parts.store, *m_model);
        // pageAppeared is called once here and never paired, so the bell follows the store from
        // construction on.
        m_hydrator->pageAppeared();
    }
    // A changed list both refreshes the shown slice and may change the totals that the footer and
    // the empty state read.
    connect(m_model.get(), &NotificationsViewModel::notificationsChanged, this, [this] {
        showNewest();
        emit countsChanged();
    });
    connect(m_model.get(), &NotificationsViewModel::unreadCountChanged, this, &MacNotificationsBell::countsChanged);
    connect(m_model.get(), &NotificationsViewModel::directoryChanged, m_rows, &NotificationListModel::actorsChanged);
    // Fills the popover from whatever the model already holds, before any change arrives.
    showNewest();
}

MacNotificationsBell::~MacNotificationsBell() = default;

void MacNotificationsBell::setPresented(bool presented)
{
    // Setting the same value returns early, so it emits no signal and writes no repeated log line.
    if (m_isPresented == presented)
        return;
    m_isPresented = presented;
    emit isPresentedChanged();
    if (presented)
        logPopoverOpened();
}

QString MacNotificationsBell::title() const
{
    return MacNotificationsBellTexts::bellTitle(m_model->unreadCount());
}

QString MacNotificationsBell::badgeText() const
{
    return MacNotificationsBellTexts::badgeText(m_model->unreadCount());
}

QString MacNotificationsBell::headerUnreadLine() const
{
    return MacNotificationsBellTexts::headerUnreadLine(m_model->unreadCount());
}

QString MacNotificationsBell::footerTitle() const
{
    return MacNotificationsBellTexts::footerTitle(m_model->count());
}

QString MacNotificationsBell::emptyText() const
{
    return MacNotificationsBellTexts::emptyText();
}

bool MacNotificationsBell::isEmpty() const
{
    return m_model->count() == 0;
}

void MacNotificationsBell::open(const QString &notificationId)
{
    const std::optional<QUuid> id = UuidText::parse(notificationId);
    const std::optional<AppNotification> notification = id ? m_model->notificationWithId(*id) : std::nullopt;
    // A notification whose project can't be resolved is ignored and the popover stays open, since
    // the opener would open nothing.
    if (!notification || !m_model->project(*notification))
        return;
    setPresented(false);
    MacNotificationOpener::open(*m_model, m_session, *notification);
}

void MacNotificationsBell::markAsRead(const QString &notificationId)
{
    if (const std::optional<QUuid> id = UuidText::parse(notificationId))
        zelvor::async::runInBackground(m_model->markRead(*id, true));
}

void MacNotificationsBell::openNotificationsPage()
{
    setPresented(false);
    if (m_session)
        m_session->setRequestedSurface(MacSurface(MacSurface::Kind::notifications));
}

double MacNotificationsBell::markReadFillOpacity(bool rowHovered) const
{
    return NotificationRowPresentation::markReadFillOpacity(rowHovered);
}

void MacNotificationsBell::showNewest()
{
    const QList<NotificationListRow> &all = m_model->rows()->rows();
    // Takes at most popoverRowLimit rows from the front: with 35 held, 20 are shown while the
    // footer still counts all 35.
    m_rows->setRows(all.first(MacNotificationsBellTexts::shownRowCount(static_cast<int>(all.size()))));
}

void MacNotificationsBell::logPopoverOpened() const
{
    // Records whether the model had finished loading when the popover opened, along with its row
    // and unread counts.
    qCDebug(AppLog::ui()).noquote() << formatLogMessage(
        u"macOS notifications popover opened, warm %{bool,public}d, rows %{public}ld, unread %{public}ld",
        {m_model->loadState().is(TaskViewLoadState::Kind::loaded) ? QStringLiteral("1") : QStringLiteral("0"),
         QString::number(m_model->count()), QString::number(m_model->unreadCount())});
}

#include "moc_MacNotificationsBell.cpp"
