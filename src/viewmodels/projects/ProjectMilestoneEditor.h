#pragma once

#include "models/TrackerStep.h"
#include "platform/foundation/Timestamp.h"
#include "store/TrackerStepStoreSource.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class ProjectHubHost;
class ProjectHubServices;

// The project hub's milestones: the project's steps as the page shows them, split into the ones
// up next and the completed ones, and their edits. Every write goes to the backend first; the
// list and the store change only with the row the backend returned. GUI thread.
class ProjectMilestoneEditor final : public QObject {
    Q_OBJECT

public:
    ProjectMilestoneEditor(std::shared_ptr<ProjectHubServices> hub, ProjectHubHost &host, QObject *parent = nullptr);

    const QList<TrackerStep> &steps() const { return m_steps; }
    void setSteps(QList<TrackerStep> steps);
    QList<TrackerStep> upNextMilestones() const;
    // Latest completion first; a step without a completion time last.
    QList<TrackerStep> completedMilestones() const;

    // `store`: the workspace store's milestones, which take each confirmed change too.
    QCoro::Task<> addMilestone(QString title, std::optional<Timestamp> dueDate, std::optional<Timestamp> completedAt,
                               std::optional<TrackerStepStoreSource> store);
    QCoro::Task<> toggleMilestone(TrackerStep step, std::optional<TrackerStepStoreSource> store);
    QCoro::Task<> renameMilestone(TrackerStep step, QString title, std::optional<TrackerStepStoreSource> store);
    QCoro::Task<> setMilestoneDueDate(TrackerStep step, std::optional<Timestamp> dueDate,
                                      std::optional<TrackerStepStoreSource> store);
    QCoro::Task<> setMilestoneCompletedDate(TrackerStep step, Timestamp completedAt,
                                            std::optional<TrackerStepStoreSource> store);
    QCoro::Task<> deleteMilestone(TrackerStep step, std::optional<TrackerStepStoreSource> store);

signals:
    void stepsChanged();

private:
    void upsertMilestone(const TrackerStep &step, const std::optional<TrackerStepStoreSource> &store);
    QCoro::Task<> milestoneUpdate(QCoro::Task<TrackerStep> write, std::optional<TrackerStepStoreSource> store);

    std::shared_ptr<ProjectHubServices> m_hub;
    ProjectHubHost &m_host;
    QList<TrackerStep> m_steps;
};
