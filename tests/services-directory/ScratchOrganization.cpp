/*
 * Sets up a private organisation on the local backend for each test. It offers helpers to sign in,
 * to describe its task, and to count the notifications a person received. Project membership and
 * task assignees are written with SQL after creation, so task() must mirror those rows by hand.
 */
#include "ScratchOrganization.h"

#include "platform-backend/BackendTestClients.h"

ScratchOrganization::ScratchOrganization()
{
    organization = backend.createOrganization();
    manager = backend.createUser(QStringLiteral("Mia Manager"), organization, QStringLiteral("pm"));
    ana = backend.createUser(QStringLiteral("Ana Member"), organization);
    ben = backend.createUser(QStringLiteral("Ben Member"), organization);
    projectId = backend.createProject(organization, manager.id);
    // Puts the manager, Ana and Ben on the project.
    backend.sql(
        QStringLiteral("update public.projects set member_ids = array['%1', '%2', '%3']::uuid[] where id = '%4'")
            .arg(manager.id, ana.id, ben.id, projectId));
    taskId = backend.createTask(projectId, QStringLiteral("Draft the launch plan"));
    // Assigns the task to Ana and Ben only; the manager is not an assignee.
    backend.sql(QStringLiteral("update public.tasks set assignee_ids = array['%1', '%2']::uuid[] where id = '%3'")
                    .arg(ana.id, ben.id, taskId));
}

std::unique_ptr<zelvor::backend::BackendClient> ScratchOrganization::signedIn(const LocalBackend::User &user) const
{
    // Makes a new client on each call, so each signed-in person has a separate session.
    auto client = zelvor::backend::testing::makeClient();
    zelvor::backend::testing::run(client->auth().signInWithPassword(user.email, user.password));
    return client;
}

TaskItem ScratchOrganization::task() const
{
    TaskItem task;
    task.id = QUuid::fromString(taskId);
    task.title = QStringLiteral("Draft the launch plan");
    task.projectId = QUuid::fromString(projectId);
    // Must match the assignee_ids written in the constructor.
    task.assigneeIds = QList<QUuid>{id(ana), id(ben)};
    return task;
}

int ScratchOrganization::notificationsFor(const LocalBackend::User &user, const QString &words) const
{
    // Counts rows whose message contains the words anywhere, so a short phrase matches any notice
    // that includes it.
    return backend
        .sql(QStringLiteral(
                 "select count(*) from public.notifications where user_id = '%1' and position('%2' in message) > 0")
                 .arg(user.id, words))
        .toInt();
}
