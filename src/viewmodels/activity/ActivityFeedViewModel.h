#pragma once

#include "models/ActivityEvent.h"
#include "models/CheckIn.h"
#include "models/Project.h"
#include "store/MacStoreHydratable.h"
#include "viewmodels/activity/ActivityTimelineItem.h"
#include "viewmodels/activity/ActivityTimelineListModel.h"
#include "viewmodels/notifications/TaskProjectLinks.h"
#include "viewmodels/tasks/TaskPageEnvironment.h"
#include "viewmodels/tasks/TaskViewLoadState.h"

#include <QtCore/QHash>
#include <QtCore/QObject>

#include <QCoro/QCoroTask>

namespace zelvor::async {
class Throttler;
}

// The Activity page's timeline: the workspace's recent activity merged with the organisation's
// daily check-ins, newest first, read from the store (which follows the activity channel), with
// the lookups that name each event's project. Events about personal projects, and about the
// tasks of personal projects, are left out. GUI thread.
class ActivityFeedViewModel final : public QObject, public MacStoreHydratable {
    Q_OBJECT

public:
    using LoadState = TaskViewLoadState;

    static constexpr std::chrono::milliseconds directoryThrottle{150};

    explicit ActivityFeedViewModel(TaskPageEnvironment environment, QObject *parent = nullptr);
    ~ActivityFeedViewModel() override;

    const QList<ActivityTimelineItem> &timeline() const { return m_timeline; }
    const LoadState &loadState() const { return m_loadState; }
    const QHash<QUuid, Project> &projectsById() const { return m_projectsById; }
    const QHash<QUuid, QUuid> &taskProjectIdById() const { return m_links.projectIdByTask(); }
    ActivityTimelineListModel *rows() const { return m_rows; }

    std::optional<Project> projectForEvent(const ActivityEvent &event) const;

    // --- Store wiring (MacStoreHydratable) ---
    const std::optional<TaskStoreSource> &source() const override { return m_source; }
    void setSource(std::optional<TaskStoreSource> source) override { m_source = std::move(source); }
    void hydrate() override;

    QCoro::Task<> load(bool force);
    QCoro::Task<> loadIfNeeded();
    void applyTimeline(const QList<ActivityEvent> &events, const QList<CheckIn> &checkIns,
                       const QList<Project> &projects);

signals:
    void timelineChanged();
    void loadStateChanged();

private:
    void setLoadState(LoadState state);

    TaskPageEnvironment m_environment;
    std::optional<TaskStoreSource> m_source;
    QList<ActivityTimelineItem> m_timeline;
    LoadState m_loadState;
    QHash<QUuid, Project> m_projectsById;
    // One's own open personal tasks are listed apart from the team's; without them their edits
    // would pass for team activity.
    TaskProjectLinks m_links{TaskProjectLinks::Scope::withPersonal};
    ActivityTimelineListModel *m_rows;
    zelvor::async::Throttler *m_directoryThrottle;
};
