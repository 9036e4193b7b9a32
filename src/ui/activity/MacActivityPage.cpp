/*
 * Backs the QML Activity page. It owns the feed view model, turns its load state and timeline into
 * the page's message texts, and relays model changes as contentChanged. appear and disappear
 * report visibility to an optional store hydrator, and appear loads only if needed, while a
 * session refresh-token change forces a reload. Every load runs detached in the background, and
 * hover tracking keeps a single row id.
 */
#include "ui/activity/MacActivityPage.h"

#include "platform/async/RunToEnd.h"
#include "platform/foundation/UuidText.h"
#include "platform/logging/AppLog.h"
#include "platform/logging/LogFormat.h"
#include "ui/notifications/MacNotificationsPageTexts.h"
#include "ui/shell/MacShellSession.h"
#include "viewmodels/activity/ActivityFeedViewModel.h"
#include "viewmodels/activity/ActivityRowPresentation.h"
#include "viewmodels/tasks/MacStoreRevisionHydrator.h"

using zelvor::logging::AppLog;
using zelvor::logging::formatLogMessage;

MacActivityPage::MacActivityPage(Parts parts, QObject *parent)
    : QObject(parent), m_userId(parts.userId), m_model(std::move(parts.model))
{
    // Without a store there is no hydrator, and appear and disappear skip it.
    if (parts.store)
        m_hydrator = std::make_unique<MacStoreRevisionHydrator>(*parts.store, *m_model);
    // Both model signals feed contentChanged, because content, subtitle and every message text
    // derive from the load state and the timeline.
    connect(m_model.get(), &ActivityFeedViewModel::timelineChanged, this, &MacActivityPage::contentChanged);
    connect(m_model.get(), &ActivityFeedViewModel::loadStateChanged, this, &MacActivityPage::contentChanged);
    // Without a session the page never force-reloads; only appear's loadIfNeeded loads.
    if (parts.session)
        connect(parts.session, &MacShellSession::refreshTokenChanged, this, &MacActivityPage::refresh);
}

MacActivityPage::~MacActivityPage() = default;

ActivityTimelineListModel *MacActivityPage::rows() const
{
    return m_model->rows();
}

QString MacActivityPage::content() const
{
    // The same table as the Notifications page: spinner while idle, rows whenever there are any.
    return MacNotificationsPageTexts::content(m_model->loadState(), !m_model->timeline().isEmpty());
}

QString MacActivityPage::subtitle() const
{
    return ActivityRowPresentation::subtitle(!m_model->timeline().isEmpty());
}

QString MacActivityPage::messageSymbol() const
{
    return content() == QStringLiteral("error") ? QStringLiteral("exclamationmark.triangle")
                                                : QStringLiteral("bolt.horizontal");
}

QString MacActivityPage::messageTitle() const
{
    return content() == QStringLiteral("error") ? QStringLiteral("Could not load Activity")
                                                : QStringLiteral("No activity yet");
}

QString MacActivityPage::messageText() const
{
    // On error, the load state's own message replaces the fixed empty-feed text.
    if (content() == QStringLiteral("error"))
        return m_model->loadState().message;
    return QStringLiteral("Actions like creating tasks, completing work, daily check-ins, and managing team members "
                          "will show up here.");
}

void MacActivityPage::appear()
{
    if (m_hydrator)
        m_hydrator->pageAppeared();
    logMount();
    // Fire-and-forget: appear returns before the load finishes.
    zelvor::async::runInBackground(m_model->loadIfNeeded());
}

void MacActivityPage::disappear()
{
    if (m_hydrator)
        m_hydrator->pageDisappeared();
}

void MacActivityPage::refresh()
{
    // Passing true reloads even when the feed is already loaded.
    zelvor::async::runInBackground(m_model->load(true));
}

void MacActivityPage::updateHover(const QString &itemId, bool hovering)
{
    // A late exit of the row just left never clears the row just entered.
    if (hovering)
        m_hoveredId = itemId;
    else if (m_hoveredId == itemId)
        m_hoveredId.clear();
    else
        return;
    // Reached on every enter and on an exit of the row currently hovered; for example, enter B,
    // then a late exit of A returns early and B stays hovered.
    emit hoveredIdChanged();
}

void MacActivityPage::logMount() const
{
    // Logs the upper-case user id, the model's address as a number, warm as 1 only when already
    // loaded, and the timeline's row count.
    qCDebug(AppLog::ui()).noquote() << formatLogMessage(
        u"macOS Activity mounted, user %{public}s, vm %{public}lu, warm %{bool,public}d, rows %{public}ld",
        {UuidText::upper(m_userId), QString::number(reinterpret_cast<quintptr>(m_model.get())),
         m_model->loadState().is(TaskViewLoadState::Kind::loaded) ? QStringLiteral("1") : QStringLiteral("0"),
         QString::number(m_model->timeline().size())});
}

#include "moc_MacActivityPage.cpp"
