#pragma once

#include "models/Profile.h"
#include "models/Project.h"
#include "models/SidebarSection.h"
#include "models/TaskItem.h"
#include "models/TaskRecurrenceFrequency.h"
#include "platform/async/Throttler.h"
#include "platform/foundation/Timestamp.h"
#include "services/tasks/TaskPipelineRankRepository.h"
#include "services/tasks/TaskRepository.h"
#include "store/MacStoreHydratable.h"
#include "store/TaskStoreSnapshot.h"
#include "viewmodels/quickadd/QuickAddServices.h"
#include "viewmodels/quickadd/QuickAddSubmission.h"
#include "viewmodels/tasks/TaskViewLoadState.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

#include <limits>
#include <optional>

// The draft of the quick-add composer: title, notes, project, people, due date, repeat and
// pipeline lanes, the projects it may go to, its load state, and its submission. It can be fixed
// to one personal project or to one person's pipeline lane before its first hydration. Every
// change of the draft is announced by `changed`; a change in the people directory by
// `directoryChanged`, at most once per 150 ms. GUI thread.
class QuickAddViewModel final : public QObject, public MacStoreHydratable {
    Q_OBJECT
public:
    explicit QuickAddViewModel(QuickAddServices services, QObject *parent = nullptr);
    ~QuickAddViewModel() override;

    // The store side.
    const std::optional<TaskStoreSource> &source() const override { return m_source; }
    void setSource(std::optional<TaskStoreSource> source) override { m_source = std::move(source); }
    void hydrate() override;
    QCoro::Task<> loadIfNeeded();
    // With a store source: the store's refresh, then hydration. Without one, standalone: the
    // signed-in user's profile, the active projects and the sidebar sections, fetched together.
    QCoro::Task<> load();

    // The draft.
    const QString &title() const { return m_title; }
    void setTitle(const QString &title);
    const QString &notes() const { return m_notes; }
    void setNotes(const QString &notes);
    const std::optional<QUuid> &projectId() const { return m_projectId; }
    const QList<QUuid> &assigneeIds() const { return m_assigneeIds; }
    void setAssigneeIds(QList<QUuid> ids);
    const std::optional<Timestamp> &dueDate() const { return m_dueDate; }
    void setDueDate(std::optional<Timestamp> dueDate);
    const std::optional<TaskRecurrenceFrequency> &recurrenceFrequency() const { return m_recurrence; }
    void setRecurrenceFrequency(std::optional<TaskRecurrenceFrequency> frequency);
    const QList<QUuid> &pipelineUserIds() const { return m_pipelineUserIds; }
    void setPipelineUserIds(QList<QUuid> ids);
    const QList<Profile> &droppedAssignees() const { return m_droppedAssignees; }

    const QList<Project> &projects() const { return m_projects; }
    const TaskViewLoadState &loadState() const { return m_loadState; }
    bool isSubmitting() const { return m_isSubmitting; }
    const std::optional<QString> &userOrgName() const { return m_userOrgName; }
    const std::optional<QList<SidebarSection>> &sidebarSections() const { return m_sidebarSections; }
    const std::optional<TaskItem> &lastCreated() const { return m_lastCreated; }
    const std::optional<QUuid> &personalProjectId() const { return m_personalProjectId; }
    const std::optional<QUuid> &pipelineLaneUserId() const { return m_pipelineLaneUserId; }
    DirectoryStore &directory() const { return *m_services.directory; }
    const QuickAddServices &services() const { return m_services; }

    // Project and people rules.
    std::optional<Project> selectedProject() const;
    bool isExternal(const Project &project) const;
    void selectProject(const QUuid &projectId);
    void lockToPersonalProject(const QUuid &projectId);
    void lockToPipelineLane(const QUuid &userId);
    QList<Profile> assignableProfiles() const;
    QList<Profile> assigneeCandidates() const;
    // The people whose lanes the draft may go to on `project`: the directory's pipeline targets,
    // and none unless the signed-in user is an active manager, as the rank store requires.
    QList<Profile> laneCandidates(const Project &project) const;
    void prunePipelineUsers();

    // Submission.
    bool canSubmit() const;
    QCoro::Task<QuickAddSubmission> submit(int position, bool atTop);
    int topPosition(const QUuid &projectId) const;

signals:
    // Every change of the draft but its title and notes, which announce `textChanged`.
    void changed();
    void textChanged();
    // The project, the offered projects or the viewer's organisation changed: the people and
    // project groups derived from them are stale. Title and note edits never announce it.
    void peopleInputsChanged();
    void directoryChanged();

private:
    QCoro::Task<> loadStandalone();
    QCoro::Task<QuickAddSubmission> createInPipelineLane(Project project, QUuid laneUserId, QString title,
                                                         std::optional<QString> notes, QUuid userId);
    QCoro::Task<int> placeInPipelines(TaskItem task, QList<QUuid> userIds);
    void reconcilePeople();
    void logCreation(const TaskItem &task, const QUuid &userId, const QList<QUuid> &assignees) const;
    void fail(const std::exception_ptr &failure);
    void setLoadState(TaskViewLoadState state);
    void setSubmitting(bool submitting);

    QuickAddServices m_services;
    QString m_title;
    QString m_notes;
    std::optional<QUuid> m_projectId;
    QList<QUuid> m_assigneeIds;
    std::optional<Timestamp> m_dueDate;
    std::optional<TaskRecurrenceFrequency> m_recurrence;
    QList<QUuid> m_pipelineUserIds;
    QList<Profile> m_droppedAssignees;
    QList<Project> m_projects;
    TaskViewLoadState m_loadState;
    bool m_isSubmitting = false;
    std::optional<QString> m_userOrgName;
    std::optional<QList<SidebarSection>> m_sidebarSections;
    std::optional<TaskItem> m_lastCreated;
    std::optional<TaskStoreSource> m_source;
    std::optional<QUuid> m_personalProjectId;
    std::optional<QUuid> m_pipelineLaneUserId;
    TaskRepository m_tasksRepo;
    TaskPipelineRankRepository m_pipelineRanksRepo;
    zelvor::async::Throttler m_directoryThrottle;
};
