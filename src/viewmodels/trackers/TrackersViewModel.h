#pragma once

#include "models/CycleTracker.h"
#include "models/Project.h"
#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/Timestamp.h"
#include "store/CycleTrackerStoreSource.h"
#include "store/MacStoreHydratable.h"
#include "viewmodels/tasks/TaskViewLoadState.h"
#include "viewmodels/trackers/TrackerProjectGroup.h"
#include "viewmodels/trackers/TrackersServices.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class CycleTrackerRepository;

// The model of the Trackers page: the trackers of the viewer's team projects that need attention,
// grouped by project, and the count writes of every tracker row. The cycle rules themselves are
// TrackerCycleRules. GUI thread.
class TrackersViewModel final : public QObject, public MacStoreHydratable {
    Q_OBJECT
    Q_PROPERTY(int attentionCount READ attentionCount NOTIFY groupsChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)

public:
    using LoadState = TaskViewLoadState;

    static inline const QString countWriteFailedText = QStringLiteral("That count could not be saved. Try again.");

    explicit TrackersViewModel(TrackersServices services, QObject *parent = nullptr);
    ~TrackersViewModel() override;

    // --- Published state ---
    const QList<TrackerProjectGroup> &groups() const { return m_groups; }
    const LoadState &loadState() const { return m_loadState; }
    // The page's status line: the last count that could not be saved, until the next load.
    const QString &status() const { return m_status; }
    int attentionCount() const;

    // --- Store wiring ---
    const std::optional<TaskStoreSource> &source() const override { return m_source; }
    void setSource(std::optional<TaskStoreSource> source) override { m_source = std::move(source); }
    void setCycleTrackerStore(std::optional<CycleTrackerStoreSource> store) { m_cycleTrackerStore = std::move(store); }
    void hydrate() override;
    void hydrate(Timestamp date);

    // --- Loading and counting ---
    QCoro::Task<> loadIfNeeded();
    QCoro::Task<> load();
    // Writes a tracker's count and, when given, its period. The write is relative to the copy it
    // is given (one more, one less, or a reset when a period is given with count 0), so a count
    // that another member changed meanwhile is re-read and the same change applied to it.
    QCoro::Task<> setCount(CycleTracker tracker, std::optional<QString> periodKey, qint64 count);

    // --- Team trackers and grouping ---
    static QList<CycleTracker> teamTrackers(const QList<CycleTracker> &trackers, const QList<Project> &projects,
                                            const QUuid &userId, const std::optional<QString> &orgName);
    static QList<TrackerProjectGroup> attentionGroups(const QList<CycleTracker> &trackers,
                                                      const QList<Project> &projects, Timestamp date,
                                                      const CalendarContext &calendar);

signals:
    void groupsChanged();
    void loadStateChanged();
    void statusChanged();

private:
    void setGroups(QList<TrackerProjectGroup> groups);
    void setLoadState(LoadState state);
    void setStatus(QString status);
    void applyCountLocally(const CycleTracker &written);
    std::optional<CycleTracker> storedTracker(const QUuid &id) const;
    std::optional<QUuid> currentUserId() const;
    QCoro::Task<> loadStandAlone();

    TrackersServices m_services;
    std::shared_ptr<CycleTrackerRepository> m_trackersRepo;
    std::optional<TaskStoreSource> m_source;
    std::optional<CycleTrackerStoreSource> m_cycleTrackerStore;
    QList<TrackerProjectGroup> m_groups;
    LoadState m_loadState;
    QString m_status;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
