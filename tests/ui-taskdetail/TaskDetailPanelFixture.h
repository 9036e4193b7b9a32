#pragma once

#include "support/DemoBackend.h"

#include "models/TaskAttachment.h"
#include "platform/async/SystemTimerSource.h"
#include "services/directory/DirectoryStore.h"
#include "services/directory/NotificationAPIService.h"
#include "services/tasks/TaskRepository.h"
#include "services/workspace/ProjectRepository.h"
#include "store/MacDataStore.h"
#include "viewmodels/tasks/TasksViewModel.h"

#include <QtCore/QObject>

#include <memory>

// Maya signed in on the local backend, her organisation's people in the directory, with a task
// page that lists one fresh task of the Website relaunch project, holding two subtasks, a note
// and two links (one of them a file address), for the panel's Qt Quick tests.
class TaskDetailPanelFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject *tasksModel READ tasksModel CONSTANT)
    Q_PROPERTY(QString taskId READ taskId NOTIFY taskIdChanged)

public:
    TaskDetailPanelFixture();
    ~TaskDetailPanelFixture() override;

    QObject *tasksModel() const { return m_page.get(); }
    QString taskId() const { return m_taskId; }

    // A fresh task for the next test case.
    Q_INVOKABLE void makeTask();
    // The task as stored, as QML reads it: its subtasks text, notes and description.
    Q_INVOKABLE QString storedSubtasks() const;
    Q_INVOKABLE QString storedDueDate() const;
    // The task's assignee ids, upper-case, joined by commas.
    Q_INVOKABLE QString storedAssignees() const;
    Q_INVOKABLE QString theoId() const;
    // The current task given to the person (id text), stored and on the page.
    Q_INVOKABLE void assign(const QString &personId);
    // The workspace store comes to hold the task's project as one Maya may no longer change
    // (another organisation's, without her); restoring puts it back as hers.
    Q_INVOKABLE void withdrawEditRights();
    Q_INVOKABLE void restoreEditRights();
    // Status updates of Maya's on the current task, "Update 1" the oldest, for the next panel.
    Q_INVOKABLE void addUpdates(int count);
    // A small text file of Maya's attached to the current task, for the next panel; it is
    // removed with the fixture.
    Q_INVOKABLE void addAttachment(const QString &name);
    // The directory forgets every person, as when it could not load the authors it shows; the
    // next task brings them back.
    Q_INVOKABLE void forgetPeople();
    // Activity events of Maya's on the current task, a minute apart from a year ago on, "Note 1"
    // the oldest, for the next panel. They go with the fixture's tasks.
    Q_INVOKABLE void addActivity(int count);

signals:
    void taskIdChanged();

private:
    void knowPeople();

    std::unique_ptr<zelvor::backend::BackendClient> m_client;
    DirectoryStore m_directory;
    NotificationAPIService m_notifications;
    TaskRepository m_tasks;
    // The panel reads edit rights from the workspace store, which belongs to Maya.
    MacDataStore m_store;
    Project m_project;
    std::unique_ptr<TasksViewModel> m_page;
    QString m_taskId;
    QList<QUuid> m_made;
    QList<TaskAttachment> m_attached;
    bool m_knowsPeople = false;
    bool m_rightsWithdrawn = false;
};
