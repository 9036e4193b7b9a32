#pragma once

#include "support/DemoBackend.h"
#include "support/QtTestApp.h"
#include "support/SignedInPageFixture.h"

#include "platform/async/ManualTimerSource.h"
#include "platform/foundation/ManualClock.h"
#include "platform/foundation/SystemClock.h"
#include "services/tasks/TaskPipelineRankRepository.h"
#include "services/tasks/TaskRepository.h"
#include "viewmodels/pipeline/TeamPipelineViewModelFactory.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

// The demo manager Maya's workspace loaded into a real store from the local backend, and the
// pipeline board made from it the way the page makes it. The board's clock and timers are manual
// (set to the real time at first), so working marks can be run out without waiting. Tasks a test
// creates carry `marker` in their title and are removed afterwards, with their ranks, marks and
// notices.
class PipelineBoardFixture : public ::testing::Test {
protected:
    static constexpr int timeoutMs = 20'000;

    static void SetUpTestSuite() { ensureQtApp(); }

    PipelineBoardFixture()
        : clock(std::make_shared<ManualClock>(SystemClock().now())),
          timers(std::make_shared<zelvor::async::ManualTimerSource>(clock.get()))
    {
    }

    void TearDown() override
    {
        closeBoard();
        EXPECT_TRUE(session.settle());
        auto admin = zelvor::testing::DemoBackend::service();
        zelvor::testing::run(admin->from(QStringLiteral("notifications"))
                                 .remove()
                                 .like(QStringLiteral("message"), u'*' + marker + u'*')
                                 .execute());
        zelvor::testing::run(admin->from(QStringLiteral("activity_log"))
                                 .remove()
                                 .like(QStringLiteral("target_name"), marker + u'*')
                                 .execute());
        zelvor::testing::run(
            admin->from(QStringLiteral("tasks")).remove().like(QStringLiteral("title"), marker + u'*').execute());
    }

    TeamPipelineServices boardServices()
    {
        TeamPipelineServices services;
        services.client = client;
        services.currentUserId = session.currentUserId();
        services.directory = &directory;
        services.notifications = &notifications;
        services.realtime = &realtime;
        services.clock = clock;
        const QTimeZone zone("Europe/Berlin");
        services.calendar = [zone, c = clock] {
            return CalendarContext(zone, QLocale(QLocale::English), Qt::Monday, c);
        };
        services.timers = timers;
        return services;
    }

    // Loads Maya's workspace and makes the board from it.
    void openBoard()
    {
        session.loadWorkspace();
        ASSERT_TRUE(store->phase().is(MacDataStore::Phase::ready)) << store->phase().message.toStdString();
        // The board takes its people from the directory, which the store's load activates.
        ASSERT_TRUE(!directory.orgMembers().isEmpty() && directory.currentUserProfile());
        board = makeTeamPipelineViewModel(*store, zelvor::testing::DemoBackend::maya, boardServices());
        QObject::connect(store, &MacDataStore::revisionChanged, board.get(),
                         [model = board.get()] { model->hydrate(); });
    }

    // Closes the board as the page does when it goes, and waits until the writes that hold it
    // have ended and it is gone.
    void closeBoard()
    {
        const QPointer<TeamPipelineViewModel> closed(board.get());
        board.reset();
        EXPECT_TRUE(QTest::qWaitFor([&closed] { return closed.isNull(); }, timeoutMs));
    }

    // A new open task in Website Relaunch, assigned to Theo, and the board hydrated with it.
    TaskItem createTask(const QString &name, std::optional<Timestamp> dueDate = std::nullopt,
                        std::optional<TaskRecurrenceFrequency> recurrence = std::nullopt)
    {
        TaskRepository tasks(*client);
        Project project;
        for (const Project &held : store->state().projects) {
            if (held.id == zelvor::testing::DemoBackend::websiteRelaunch)
                project = held;
        }
        const TaskItem task = zelvor::testing::run(tasks.createTask(
            marker + u' ' + name, project, {zelvor::testing::DemoBackend::theo}, 0, dueDate, std::nullopt, recurrence));
        store->upsertTask(task);
        return task;
    }

    QList<TaskPipelineRank> storedRanks(const QUuid &taskId)
    {
        QList<TaskPipelineRank> found;
        for (const TaskPipelineRank &rank : zelvor::testing::run(TaskPipelineRankRepository(*client).fetchRanks())) {
            if (rank.taskId == taskId)
                found.append(rank);
        }
        return found;
    }

    std::optional<TaskPipelineRank> heldRank(const QUuid &taskId, const QUuid &userId) const
    {
        for (const TaskPipelineRank &rank : board->ranks()) {
            if (rank.taskId == taskId && rank.userId == userId)
                return rank;
        }
        return std::nullopt;
    }

    SignedInPageFixture session;
    zelvor::backend::BackendClient *const client = &session.client();
    DirectoryStore &directory = session.directory();
    NotificationAPIService &notifications = session.notifications();
    TasksRealtimeService &realtime = session.realtime();
    MacDataStore *const store = &session.store();
    std::shared_ptr<ManualClock> clock;
    std::shared_ptr<zelvor::async::ManualTimerSource> timers;
    std::shared_ptr<TeamPipelineViewModel> board;
    const QString marker = QStringLiteral("Board check ") + QUuid::createUuid().toString(QUuid::Id128).left(10);
};
