#pragma once

#include "models/CalendarItem.h"
#include "models/Profile.h"
#include "models/Project.h"
#include "models/TaskItem.h"
#include "services/workspace/CalendarItemPatch.h"
#include "services/workspace/CalendarItemRepository.h"
#include "store/CalendarStoreSource.h"
#include "store/MacStoreHydratable.h"
#include "viewmodels/calendar/CalendarEntry.h"
#include "viewmodels/calendar/TeamCalendarServices.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

namespace zelvor::async {
class Throttler;
}

// The team calendar page's state: the workspace's events, the open dated tasks of team projects
// and the team projects, copied from the workspace store's snapshot, turned into `entries` for
// the calendar model; the focused event; and the event writes, which change nothing until the
// backend has answered. GUI thread.
class TeamCalendarViewModel : public QObject, public MacStoreHydratable {
    Q_OBJECT
    Q_PROPERTY(QString loadState READ loadStateName NOTIFY loadStateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY loadStateChanged)
    Q_PROPERTY(QString lastMutationError READ lastMutationErrorText NOTIFY lastMutationErrorChanged)
    Q_PROPERTY(QString focusedItemId READ focusedItemIdText NOTIFY focusedItemIdChanged)

public:
    struct LoadState {
        enum class Kind { idle, loading, loaded, error };
        Kind kind = Kind::idle;
        QString message; // error only

        friend bool operator==(const LoadState &, const LoadState &) = default;
    };

    static constexpr std::chrono::milliseconds directoryThrottle{150};

    explicit TeamCalendarViewModel(TeamCalendarServices services, QObject *parent = nullptr);
    ~TeamCalendarViewModel() override;

    // Set by the store's factory before the first hydration.
    std::optional<CalendarStoreSource> calendarStore;

    // MacStoreHydratable
    const std::optional<TaskStoreSource> &source() const override { return m_source; }
    void setSource(std::optional<TaskStoreSource> source) override { m_source = std::move(source); }
    void hydrate() override;

    QCoro::Task<> loadIfNeeded();
    void rebuildEntries();

    const LoadState &loadState() const { return m_loadState; }
    QString loadStateName() const;
    QString errorMessage() const { return m_loadState.message; }
    const std::optional<QString> &lastMutationError() const { return m_lastMutationError; }
    QString lastMutationErrorText() const { return m_lastMutationError.value_or(QString()); }
    const QList<CalendarEntry> &entries() const { return m_entries; }
    Timestamp displayedMonth() const { return m_displayedMonth; }
    const QHash<QUuid, CalendarItem> &itemsById() const { return m_itemsById; }
    const QHash<QUuid, Project> &projectsById() const { return m_projectsById; }
    const std::optional<QUuid> &focusedItemId() const { return m_focusedItemId; }
    DirectoryStore *directory() const { return m_services.directory; }
    CalendarContext calendar() const { return m_services.calendar(); }
    std::optional<QUuid> currentUserId() const { return m_services.currentUserId(); }
    // The signed-in user's organisation, once the directory has their profile.
    std::optional<QString> viewerOrganizationName() const;
    QString focusedItemIdText() const;

    // Focus: the event whose panel is open and that edits and deletes act on.
    void focusItem(const QUuid &itemId);
    std::optional<CalendarItem> focusedItem() const;
    void clearFocus();
    // A notification about an event: focuses it and answers the day to open, the notified
    // occurrence's or else the event's own first day; nothing (and no focus) when the event is
    // not loaded.
    std::optional<Timestamp> revealNotifiedItem(const QUuid &itemId, std::optional<Timestamp> occurrenceStart);

    // Event writes. Creation and edits report failures in `lastMutationError`, a failed delete
    // through the load state; each answers only after the backend did.
    QCoro::Task<bool> createItem(QString title, QString start, std::optional<QString> end, bool allDay,
                                 std::optional<QString> description, std::optional<QUuid> projectId,
                                 QList<QUuid> assigneeIds);
    QCoro::Task<bool> updateItem(QUuid itemId, CalendarItemPatch patch);
    QCoro::Task<> deleteItem();
    QList<Profile> assignableProfiles(const std::optional<QUuid> &projectId,
                                      const std::optional<QString> &organizationName) const;
    QList<QUuid> incompatibleAssigneeIds(const QList<QUuid> &assigneeIds, const std::optional<QUuid> &projectId,
                                         const std::optional<QString> &organizationName) const;

signals:
    void loadStateChanged();
    void lastMutationErrorChanged();
    void entriesChanged();
    void itemsChanged();
    void focusedItemIdChanged();
    // The people directory changed (at most once per 150 ms): names and avatars may differ.
    void directoryChanged();

private:
    // Access to the workspace was withdrawn: the page shows nothing of it until the next load.
    void forgetWorkspace();
    void setLoadState(LoadState state);
    void setLastMutationError(std::optional<QString> message);
    void setFocusedItemId(std::optional<QUuid> id);
    void prefetchProfiles();
    void logUnreadable(const CalendarItem &item, const QString &text);

    TeamCalendarServices m_services;
    CalendarItemRepository m_calendarItemsRepo;
    std::optional<TaskStoreSource> m_source;
    LoadState m_loadState;
    std::optional<QString> m_lastMutationError;
    QList<CalendarEntry> m_entries;
    Timestamp m_displayedMonth;
    QHash<QUuid, CalendarItem> m_itemsById;
    std::optional<QUuid> m_focusedItemId;
    QSet<QUuid> m_prefetchedIdentityIds;
    QHash<QUuid, Project> m_projectsById;
    QHash<QUuid, TaskItem> m_tasksById;
    // Items already logged as unreadable, with the text, so each is logged once.
    QHash<QUuid, QString> m_loggedUnreadable;
    zelvor::async::Throttler *m_directoryThrottle = nullptr;
};
