#pragma once

#include "models/Project.h"
#include "models/TaskItem.h"
#include "models/TaskPipelineRank.h"
#include "platform/foundation/Clock.h"
#include "services/tasks/TaskPipelineRankRepository.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class ActivityLogWriter;
class PersonalTabBadgeInputChannel;
class PipelineDirectory;

// Every pipeline rank the session can see, for the pages outside the pipeline board, and the
// two pipeline writes behind the Pipelines commands and quick add. Only an active manager may
// change pipelines; a change is applied at once and undone when the backend does not confirm
// it. Never reports an error: the callers show their own messages. The application owns the
// one instance; it lives on the GUI thread.
class PipelineRankStore : public QObject {
    Q_OBJECT
public:
    using CurrentUserId = std::function<std::optional<QUuid>()>;

    PipelineRankStore(zelvor::backend::BackendClient &client, CurrentUserId currentUserId, PipelineDirectory &directory,
                      ActivityLogWriter &activityLog, std::shared_ptr<const Clock> clock = nullptr,
                      QObject *parent = nullptr);

    // Where a confirmed pipeline change is announced for the personal tab's badge; none: nowhere.
    void setBadgeInputs(PersonalTabBadgeInputChannel *channel) { m_badgeInputs = channel; }

    const QList<TaskPipelineRank> &ranks() const { return m_ranks; }
    bool isReady() const { return m_isReady; }
    bool hasLoaded() const { return m_hasLoaded; }

    QCoro::Task<> load();
    // True when the backend confirmed the rank.
    QCoro::Task<bool> addToPipeline(TaskItem task, QUuid userId);
    QCoro::Task<> removeFromPipeline(TaskItem task, QUuid userId);
    // The requested owners to place a new task for, de-duplicated in order; none when the
    // request may not be honoured.
    QCoro::Task<std::optional<QList<QUuid>>> validatedPipelineTargets(Project project, QList<QUuid> assigneeIds,
                                                                      QList<QUuid> requestedOwnerIds);

    // Forgets everything held, for sign-out and a change of account: the next account must not
    // see the previous one's ranks. Work still in flight for the old account is dropped.
    void reset();

    // The position that puts a task last in the person's pipeline.
    static double appendPosition(const QList<TaskPipelineRank> &ranks, const QUuid &userId);

signals:
    void ranksChanged();
    void isReadyChanged();

private:
    bool canManagePipelines() const;
    void announcePipelineChange(const QUuid &userId);
    void setRanks(QList<TaskPipelineRank> ranks);
    void setReady(bool ready);

    QList<TaskPipelineRank> m_ranks;
    bool m_isReady = false;
    TaskPipelineRankRepository m_repo;
    CurrentUserId m_currentUserId;
    PipelineDirectory &m_directory;
    bool m_hasLoaded = false;
    ActivityLogWriter &m_activityLog;
    std::shared_ptr<const Clock> m_clock;
    PersonalTabBadgeInputChannel *m_badgeInputs = nullptr;
    // Raised by reset(); work begun under an older value leaves the store alone.
    quint64 m_generation = 0;
};
