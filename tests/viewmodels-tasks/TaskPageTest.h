#pragma once

#include "TaskPageSession.h"

#include "models/SmartFilter.h"
#include "services/tasks/TaskRepository.h"
#include "support/QtTestApp.h"
#include "viewmodels/tasks/MacStoreRevisionHydrator.h"
#include "viewmodels/tasks/TaskViewModelFactories.h"
#include "viewmodels/tasks/TasksViewModel.h"

#include <QtTest/QAbstractItemModelTester>

// Maya's loaded workspace (and, where a test needs a member with fewer rights, Theo's, who may
// not see Maya's personal bucket), pages made by the store's factory, and rows the tests create. Those rows
// carry `marker` in their title and are removed afterwards with their activity rows.
class TaskPageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureQtApp(); }

    void TearDown() override
    {
        auto admin = zelvor::testing::DemoBackend::service();
        zelvor::testing::run(admin->from(QStringLiteral("activity_log"))
                                 .remove()
                                 .like(QStringLiteral("target_name"), marker + u'*')
                                 .execute());
        zelvor::testing::run(
            admin->from(QStringLiteral("tasks")).remove().like(QStringLiteral("title"), marker + u'*').execute());
    }

    TaskPageSession &theo()
    {
        if (!m_theo)
            m_theo = std::make_unique<TaskPageSession>(QStringLiteral("theo"), zelvor::testing::DemoBackend::theo);
        return *m_theo;
    }

    // A page of the session's loaded store, kept current by the store's revision.
    TasksViewModel &makePage(TaskPageSession &session, std::optional<SmartFilter> filter)
    {
        pages.push_back(
            TaskViewModelFactories::makeTasksViewModel(*session.store, filter, session.userId, session.environment()));
        TasksViewModel *page = pages.back().get();
        testers.push_back(std::make_unique<QAbstractItemModelTester>(
            page->rows(), QAbstractItemModelTester::FailureReportingMode::Fatal));
        hydrators.push_back(std::make_unique<MacStoreRevisionHydrator>(*session.store, *page));
        hydrators.back()->pageAppeared();
        return *page;
    }

    // Created by the session's person in the project, then held by their store.
    TaskItem createTask(TaskPageSession &session, const QUuid &projectId, const QString &title,
                        QList<QUuid> assignees = {}, std::optional<Timestamp> dueDate = std::nullopt,
                        std::optional<TaskRecurrenceFrequency> recurrence = std::nullopt)
    {
        const TaskItem task = zelvor::testing::run(session.tasks.createTask(
            marker + u' ' + title, session.project(projectId), assignees, 0, dueDate, std::nullopt, recurrence));
        session.store->upsertTask(task);
        return task;
    }

    // A row of Maya's personal bucket, which nobody else may see or change.
    TaskItem createHiddenTask(const QString &title)
    {
        return zelvor::testing::run(
            maya.tasks.createTask(marker + u' ' + title, maya.project(zelvor::testing::DemoBackend::mayaPersonalBucket),
                                  {}, 0, std::nullopt, std::nullopt, std::nullopt));
    }

    static std::optional<TaskItem> storedTask(const QUuid &id)
    {
        auto admin = zelvor::testing::DemoBackend::service();
        TaskRepository tasks(*admin);
        return zelvor::testing::run(tasks.fetchTaskIfExists(id));
    }

    // The activity actions written about the task, waiting until `count` of them arrived.
    static QStringList activityActions(const QUuid &taskId, int count)
    {
        QStringList actions;
        // Fewer rows than asked for show as a mismatch in the caller's expectation.
        static_cast<void>(QTest::qWaitFor(
            [&] {
                auto admin = zelvor::testing::DemoBackend::service();
                auto query = admin->from(QStringLiteral("activity_log"));
                query.select().eq(QStringLiteral("target_id"), taskId);
                const Json body = zelvor::testing::run(admin->rest().execute(query)).body.toJson();
                actions.clear();
                for (const auto &row : body)
                    actions.append(QString::fromStdString(row.at("action").get<std::string>()));
                return actions.size() >= count;
            },
            10'000));
        actions.sort();
        return actions;
    }

    static QList<QUuid> listedIds(const TasksViewModel &page)
    {
        QList<QUuid> ids;
        for (const TasksProjectGroup &group : page.groups()) {
            for (const TaskItem &task : group.tasks)
                ids.append(task.id);
        }
        return ids;
    }

    const QString marker = QStringLiteral("Page check ") + QUuid::createUuid().toString(QUuid::Id128).left(10);
    TaskPageSession maya{QStringLiteral("maya"), zelvor::testing::DemoBackend::maya};
    std::vector<std::unique_ptr<TasksViewModel>> pages;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    std::vector<std::unique_ptr<MacStoreRevisionHydrator>> hydrators;

private:
    std::unique_ptr<TaskPageSession> m_theo;
};
