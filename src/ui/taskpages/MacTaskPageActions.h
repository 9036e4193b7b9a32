#pragma once

#include "models/Profile.h"
#include "models/Project.h"
#include "models/TaskItem.h"
#include "models/TaskPipelineRank.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class ActivityLogWriter;
class MacTaskMoveWriter;
class PipelineRankStore;

// The task actions every page listing tasks shares: the "Move To Project" destinations and the
// move itself, pipeline membership, and the "Pipelines" entries with their add and remove. None
// keeps state; outcomes reach the page through its status and error callbacks, never as throws.
class MacTaskPageActions {
public:
    using Report = std::function<void(const QString &)>;
    using PipelineMembership = QHash<QUuid, QSet<QUuid>>;

    static inline const QString moveFailedMessage = QStringLiteral("That task could not be moved. Try again.");
    static inline const QString pipelinesUnavailableMessage =
        QStringLiteral("Pipelines are not available right now. Try again in a moment.");
    static inline const QString pipelineAddFailedMessage =
        QStringLiteral("That task could not be added to the Pipeline. Try again.");
    static inline const QString pipelineRemoveFailedMessage =
        QStringLiteral("That task could not be removed from the Pipeline. Try again.");

    // What a move needs besides the task: the writer, where the moved task goes locally (the
    // workspace store's moved-task placement in the application) and the activity log.
    struct MoveServices {
        MacTaskMoveWriter &writer;
        std::function<void(const TaskItem &moved, const QUuid &earlierProjectId)> applyMovedTask;
        ActivityLogWriter &activityLog;
    };

    static bool isPersonal(const Project &project);
    // The team projects, not archived, a task of a team project may move to (its own included);
    // none for a task of a personal or unknown project.
    static QList<Project> taskMoveDestinations(const QList<Project> &projects, const TaskItem &task);
    // Moves the task and reports "Moved to <name>"; a failure reports the move error, a
    // cancellation nothing.
    static QCoro::Task<> moveTaskToProject(TaskItem task, Project destination, QUuid actingUserId, Report status,
                                           Report error, MoveServices services);

    static PipelineMembership pipelineUsersByTask(const QList<TaskPipelineRank> &ranks);
    static bool taskIsInAssigneePipeline(const TaskItem &task, const PipelineMembership &membership);
    // The task's assignees among `people`, in assignee order, each once.
    static QList<Profile> pipelineActionTargets(const TaskItem &task, const QList<Profile> &people);
    static QString pipelineActionLabel(const Profile &person, bool isInPipeline,
                                       const std::optional<QUuid> &signedInUserId);
    // Adds the task to the person's pipeline or removes it, when the rank store still agrees with
    // what the page saw; successful changes go to `syncRanks`, failures to `error`.
    static QCoro::Task<> runPipelineAction(TaskItem task, Profile person, bool isInPipeline, Report error,
                                           PipelineRankStore &ranks,
                                           std::function<void(const QList<TaskPipelineRank> &)> syncRanks);
};
