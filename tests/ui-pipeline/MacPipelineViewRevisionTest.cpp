/*
 * Drives the pipeline page view over the shared board fixture and the local demo backend. The
 * first test renames one task in the store. Signal spies on every lane's row models, the lane list
 * and the board show that the revision reaches only that card's row, as a single dataChanged. The
 * second test opens a card's context menu, checks its move submenu and picks another project. It
 * then waits for the status line and reads the task back from the store and from the backend.
 */
#include "viewmodels-pipeline/PipelineBoardFixture.h"

#include "services/workspace/ActivityLogService.h"
#include "ui/pipeline/MacPipelineLane.h"
#include "ui/pipeline/MacPipelineView.h"
#include "ui/taskpages/MacTaskRepositoryMoveWriter.h"

#include <QtTest/QSignalSpy>

#include <memory>
#include <vector>

using zelvor::testing::DemoBackend;
using namespace Qt::StringLiterals;

namespace {

// Every row signal of one list model, counted.
struct RowSignals {
    // The spies attach when the struct is built, so they count only signals emitted afterwards.
    explicit RowSignals(QAbstractItemModel *model)
        : changed(model, &QAbstractItemModel::dataChanged), inserted(model, &QAbstractItemModel::rowsInserted),
          removed(model, &QAbstractItemModel::rowsRemoved), moved(model, &QAbstractItemModel::rowsMoved),
          resets(model, &QAbstractItemModel::modelReset)
    {
    }
    // Sums every signal except dataChanged; zero means no row was added, dropped, moved or reset.
    int structural() const { return int(inserted.count() + removed.count() + moved.count() + resets.count()); }

    QSignalSpy changed, inserted, removed, moved, resets;
};

class PipelineRevisionTest : public PipelineBoardFixture { };

// A store revision names one renamed task: the page announces that one card of that one lane,
// and no other lane, card or row moves.
TEST_F(PipelineRevisionTest, ARevisionNamingOneTaskChangesOnlyThatCard)
{
    // Registers the set type so the lanesChanged spy can hold its argument and have it read back
    // with value<QSet<QUuid>>() below.
    qRegisterMetaType<QSet<QUuid>>();
    openBoard();
    const TaskItem task = createTask(QStringLiteral("before"));
    MacPipelineView view({DemoBackend::maya, board, store, &directory, nullptr, nullptr});
    // The view keys lanes by the upper-case id without braces; task ids are compared in the same
    // form below.
    const QString theo = DemoBackend::theo.toString(QUuid::WithoutBraces).toUpper();
    MacPipelineLane *lane = view.lane(theo);
    ASSERT_TRUE(lane);
    // Scans the lane's pool rows for the new task's id and returns -1 when it is not there yet.
    const auto poolRowOf = [&] {
        MacPipelineLaneRowsModel *pool = lane->poolRows();
        for (int row = 0; row < pool->rowCount(); ++row) {
            if (pool->data(pool->index(row), MacPipelineLaneRowsModel::taskIdRole).toString()
                == task.id.toString(QUuid::WithoutBraces).toUpper())
                return row;
        }
        return -1;
    };
    // The new task reaches the pool only after the board refreshes, so the test polls up to the
    // fixture's timeout.
    ASSERT_TRUE(QTest::qWaitFor([&] { return poolRowOf() >= 0; }, timeoutMs));
    // Kept so the later checks can require the change to land on this exact row.
    const int row = poolRowOf();

    // Spies on every lane's ranked rows and on every other lane's pool rows. The renamed task's
    // pool is watched separately because it is the one model expected to change. The spies are
    // heap-held because a QSignalSpy is a QObject and cannot be copied or moved.
    std::vector<std::unique_ptr<RowSignals>> otherModels;
    for (const PersonPipeline &each : board->lanes()) {
        MacPipelineLane *state = view.lane(each.person.id.toString(QUuid::WithoutBraces).toUpper());
        ASSERT_TRUE(state);
        otherModels.push_back(std::make_unique<RowSignals>(state->rows()));
        if (state != lane)
            otherModels.push_back(std::make_unique<RowSignals>(state->poolRows()));
    }
    RowSignals pool(lane->poolRows());
    RowSignals lanes(view.lanes());
    QSignalSpy lanesChanged(board.get(), &TeamPipelineViewModel::lanesChanged);

    TaskItem renamed = task;
    // Only the title changes, so any row movement would be a fault of the revision path.
    renamed.title = marker + QStringLiteral(" after");
    store->upsertTask(renamed);
    // Waits until the captured row shows the new title, which means the revision has been applied.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return lane->poolRows()->data(lane->poolRows()->index(row), MacPipelineLaneRowsModel::titleRole).toString()
                == renamed.title;
        },
        timeoutMs));

    // Exactly one dataChanged arrives, with both corners on the card's row, so no neighbouring row
    // is redrawn.
    ASSERT_EQ(pool.changed.count(), 1);
    EXPECT_EQ(pool.changed[0][0].toModelIndex().row(), row);
    EXPECT_EQ(pool.changed[0][1].toModelIndex().row(), row);
    EXPECT_EQ(pool.structural(), 0);
    for (const auto &other : otherModels) {
        EXPECT_EQ(other->changed.count(), 0);
        EXPECT_EQ(other->structural(), 0);
    }
    // The board's lane list hears of Theo's lane alone.
    for (const QList<QVariant> &announced : lanesChanged) {
        // Each emission's first argument names the people whose lanes changed.
        const auto people = announced[0].value<QSet<QUuid>>();
        EXPECT_TRUE(people.isEmpty() || people == QSet<QUuid>{DemoBackend::theo});
    }
    // The lane list redraws one row, and that row's person id is the renamed task's lane.
    ASSERT_EQ(lanes.changed.count(), 1);
    EXPECT_EQ(view.lanes()->data(lanes.changed[0][0].toModelIndex(), PipelineLaneListModel::personIdRole), theo);
    EXPECT_EQ(lanes.structural(), 0);
}

// "Move To Project" on a card lists the team projects with the card's own disabled; choosing one
// moves the task on the backend and in the store and says so on the status line.
TEST_F(PipelineRevisionTest, TheCardMenuMovesATaskToAnotherProject)
{
    openBoard();
    const TaskItem task = createTask(QStringLiteral("moving"));
    // The move writer and activity log are attached through the parts before the view is built,
    // since the view takes the parts by value.
    MacTaskRepositoryMoveWriter writer(*client);
    ActivityLogService activity(*client);
    MacPipelineView::Parts parts{DemoBackend::maya, board, store, &directory, nullptr, nullptr};
    parts.moveWriter = &writer;
    parts.activityLog = &activity;
    MacPipelineView view(std::move(parts));
    const QString theo = DemoBackend::theo.toString(QUuid::WithoutBraces).toUpper();
    const QString taskId = task.id.toString(QUuid::WithoutBraces).toUpper();
    std::optional<MacTaskContextMenu> menu;
    // Polls until the view can build the card's menu, keeping the menu for the checks below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (menu = view.cardMenu(theo, taskId)).has_value(); }, timeoutMs));

    // Looks under the "move" entry for the child whose id is "move." followed by the project's
    // upper-case id; nullopt when there is none.
    const auto moveEntry = [&](const QUuid &project) -> std::optional<MacTaskMenuEntry> {
        for (const MacTaskMenuEntry &entry : menu->entries()) {
            for (const MacTaskMenuEntry &child : entry.children) {
                if (entry.id == u"move"_s && child.id == u"move."_s + project.toString(QUuid::WithoutBraces).toUpper())
                    return child;
            }
        }
        return std::nullopt;
    };
    ASSERT_TRUE(moveEntry(DemoBackend::websiteRelaunch));
    EXPECT_FALSE(moveEntry(DemoBackend::websiteRelaunch)->isEnabled);
    const std::optional<MacTaskMenuEntry> destination = moveEntry(DemoBackend::mobileApp);
    ASSERT_TRUE(destination);
    ASSERT_TRUE(destination->isEnabled);

    // Runs the chosen entry with the view's own card actions, which reach the move writer.
    menu->choose(destination->id, view.cardMenuActions());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.status().isEmpty(); }, timeoutMs));
    EXPECT_EQ(view.status(), u"Moved to "_s + destination->title);
    EXPECT_FALSE(view.statusIsError());
    // Exactly one active copy stays in the store for the viewer, now under the new project, so the
    // move left no stale duplicate.
    const QList<TaskItem> held = store->activeTasksWithId(task.id, DemoBackend::maya);
    ASSERT_EQ(held.size(), 1);
    EXPECT_EQ(held.first().projectId, DemoBackend::mobileApp);
    // Reads the task straight from the backend to confirm the move was stored there, not only in
    // the local store.
    const TaskItem stored = zelvor::testing::run(TaskRepository(*client).fetchTask(task.id));
    EXPECT_EQ(stored.projectId, DemoBackend::mobileApp);
}

} // namespace
