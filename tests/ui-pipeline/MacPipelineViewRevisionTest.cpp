#include "viewmodels-pipeline/PipelineBoardFixture.h"

#include "ui/pipeline/MacPipelineLane.h"
#include "ui/pipeline/MacPipelineView.h"

#include <QtTest/QSignalSpy>

#include <memory>
#include <vector>

using zelvor::testing::DemoBackend;

namespace {

// Every row signal of one list model, counted.
struct RowSignals {
    explicit RowSignals(QAbstractItemModel *model)
        : changed(model, &QAbstractItemModel::dataChanged), inserted(model, &QAbstractItemModel::rowsInserted),
          removed(model, &QAbstractItemModel::rowsRemoved), moved(model, &QAbstractItemModel::rowsMoved),
          resets(model, &QAbstractItemModel::modelReset)
    {
    }
    int structural() const { return int(inserted.count() + removed.count() + moved.count() + resets.count()); }

    QSignalSpy changed, inserted, removed, moved, resets;
};

class PipelineRevisionTest : public PipelineBoardFixture { };

// A store revision names one renamed task: the page announces that one card of that one lane,
// and no other lane, card or row moves.
TEST_F(PipelineRevisionTest, ARevisionNamingOneTaskChangesOnlyThatCard)
{
    qRegisterMetaType<QSet<QUuid>>();
    openBoard();
    const TaskItem task = createTask(QStringLiteral("before"));
    MacPipelineView view({DemoBackend::maya, board, store.get(), &directory, nullptr, nullptr});
    const QString theo = DemoBackend::theo.toString(QUuid::WithoutBraces).toUpper();
    MacPipelineLane *lane = view.lane(theo);
    ASSERT_TRUE(lane);
    const auto poolRowOf = [&] {
        MacPipelineLaneRowsModel *pool = lane->poolRows();
        for (int row = 0; row < pool->rowCount(); ++row) {
            if (pool->data(pool->index(row), MacPipelineLaneRowsModel::taskIdRole).toString()
                == task.id.toString(QUuid::WithoutBraces).toUpper())
                return row;
        }
        return -1;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return poolRowOf() >= 0; }, timeoutMs));
    const int row = poolRowOf();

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
    renamed.title = marker + QStringLiteral(" after");
    store->upsertTask(renamed);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return lane->poolRows()->data(lane->poolRows()->index(row), MacPipelineLaneRowsModel::titleRole).toString()
                == renamed.title;
        },
        timeoutMs));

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
        const auto people = announced[0].value<QSet<QUuid>>();
        EXPECT_TRUE(people.isEmpty() || people == QSet<QUuid>{DemoBackend::theo});
    }
    ASSERT_EQ(lanes.changed.count(), 1);
    EXPECT_EQ(view.lanes()->data(lanes.changed[0][0].toModelIndex(), PipelineLaneListModel::personIdRole), theo);
    EXPECT_EQ(lanes.structural(), 0);
}

} // namespace
