#pragma once

#include "store/MacFetchedFeeds.h"
#include "store/MacStoreFeedSources.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUuid>

#include <optional>

class MacDataStore;

// After every load, refreshes the store's secondary data (activity, latest status updates, task
// views, check-ins, calendar items, notifications, milestones, cycle trackers) with eight
// concurrent requests, and writes them in one step, limited to the projects and tasks the store
// holds. A feed whose request failed keeps the rows it had. Only the latest refresh writes.
// GUI thread only.
class MacStoreFeedLoader final : public QObject {
    Q_OBJECT
public:
    static constexpr int activityLimit = 100;
    static constexpr int checkInLimit = 100;

    // Without sources every feed keeps what it has. The sources must outlive the loader.
    MacStoreFeedLoader(MacDataStore &store, MacStoreFeedSources *sources, QObject *parent = nullptr);

    void startFeeds(const QUuid &user, std::optional<QString> organizationName, bool checkInsEnabled);
    // Makes the running refresh, if any, write nothing.
    void cancel();
    bool isRunning() const { return m_running > 0; }

signals:
    void feedsApplied();

private:
    QCoro::Task<> loadFeeds(QUuid user, std::optional<QString> organizationName, bool checkInsEnabled,
                            quint64 generation);
    void applyFeeds(const MacFetchedFeeds &fetched);
    void logFeeds() const;
    void prefetchFeedProfiles();
    bool isCurrent(const QUuid &user, quint64 generation) const;

    QPointer<MacDataStore> m_store;
    MacStoreFeedSources *m_sources;
    quint64 m_generation = 0;
    int m_running = 0;
};
