#include "store/StoreList.h"
#include "store/TaskListOrder.h"

#include <gtest/gtest.h>

#include <random>

namespace {

TaskItem makeTask(std::optional<double> position, qint64 createdSeconds)
{
    TaskItem task;
    task.id = QUuid::createUuid();
    task.title = QStringLiteral("T");
    task.projectId = QUuid();
    task.position = position;
    task.createdAt = Timestamp::fromSeconds(createdSeconds);
    return task;
}

// The plain rule the chunked list must give: before the first row that does not come before it.
void referenceInsert(QList<TaskItem> &rows, const TaskItem &row)
{
    qsizetype at = 0;
    while (at < rows.size() && TaskListOrder::openTask(rows[at], row))
        ++at;
    rows.insert(at, row);
}

// The smallest shape: every row change splits or empties chunks, blocks and groups.
struct TinyShape {
    static constexpr qsizetype chunkSize = 2;
    static constexpr qsizetype blockSize = 2;
    static constexpr qsizetype groupSize = 2;
    static constexpr qsizetype shelfSize = 2;
};

template <typename Shape>
void expectSameRows(const StoreList<TaskItem, Shape> &list, const QList<TaskItem> &reference)
{
    ASSERT_EQ(list.size(), reference.size());
    EXPECT_EQ(list.toList(), reference);
    EXPECT_TRUE(std::equal(list.begin(), list.end(), reference.cbegin(), reference.cend()));
    for (qsizetype i = 0; i < reference.size(); i += 1 + reference.size() / 16) {
        EXPECT_EQ(list.at(i).id, reference[i].id) << i;
        EXPECT_EQ(list.indexOfKey(reference[i].id), i) << i;
    }
}

// Many rows over many chunks, with rows replaced in place so the list is no longer sorted:
// every insertion, replacement and removal lands where the plain list rule puts it, and a copy
// taken half-way keeps its rows. Then every row goes again, in random order.
template <typename Shape>
void expectThePlainListRule()
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> position(0, 400);
    QList<TaskItem> reference;
    auto list = StoreList<TaskItem, Shape>(&TaskListOrder::openTask);
    std::optional<StoreList<TaskItem, Shape>> copy;
    QList<TaskItem> copied;
    for (int step = 0; step < 3000; ++step) {
        const int action = step % 10;
        if (action < 7 || reference.isEmpty()) {
            const TaskItem row =
                makeTask(step % 13 == 0 ? std::nullopt : std::optional<double>(position(random)), step);
            referenceInsert(reference, row);
            list.insertOrdered(row);
        } else if (action < 9) {
            TaskItem moved = reference[random() % reference.size()];
            moved.position = position(random);
            for (TaskItem &held : reference) {
                if (held.id == moved.id)
                    held = moved;
            }
            ASSERT_TRUE(list.replaceKey(moved));
        } else {
            const QUuid gone = reference[random() % reference.size()].id;
            reference.removeIf([&](const TaskItem &row) { return row.id == gone; });
            EXPECT_EQ(list.removeKeys({gone}), 1);
        }
        if (step == 1500) {
            copy = list;
            copied = reference;
        }
    }
    expectSameRows(list, reference);
    EXPECT_EQ(list, (StoreList<TaskItem, Shape>::fromList(reference)));
    expectSameRows(*copy, copied);

    std::shuffle(reference.begin(), reference.end(), random);
    while (!reference.isEmpty()) {
        const TaskItem gone = reference.takeLast();
        ASSERT_EQ(list.removeKeys({gone.id}), 1);
        if (reference.size() % 97 == 0) {
            EXPECT_EQ(list.size(), reference.size());
        }
    }
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(list.begin(), list.end());
    list.append(copied.first());
    EXPECT_EQ(list.toList(), QList<TaskItem>{copied.first()});
}

} // namespace

TEST(StoreListTest, MatchesThePlainListRuleAcrossChunks)
{
    expectThePlainListRule<StoreListShape>();
    expectThePlainListRule<TinyShape>();
}

TEST(StoreListTest, ACopyKeepsItsRowsWhileTheOriginalChanges)
{
    QList<TaskItem> rows;
    for (int i = 0; i < 600; ++i)
        rows.append(makeTask(i, i));
    auto list = StoreList<TaskItem>::fromList(rows, &TaskListOrder::openTask);
    const StoreList<TaskItem> copy = list;

    TaskItem renamed = rows[300];
    renamed.title = QStringLiteral("Renamed");
    list.replaceKey(renamed);
    list.removeKeys({rows[0].id});
    list.insertOrdered(makeTask(299.5, 0));

    EXPECT_EQ(copy.toList(), rows);
    EXPECT_EQ(list.size(), 600);
    EXPECT_EQ(list.findKey(renamed.id)->title, QStringLiteral("Renamed"));
    EXPECT_EQ(copy.findKey(renamed.id)->title, QStringLiteral("T"));
}

// A chunk that had one row replaced refers to its former version; replacing the same row again,
// another row of it, then inserting into it must each leave every earlier copy as it was.
TEST(StoreListTest, RowsReplacedInTurnInOneChunkLeaveEveryCopyAsItWas)
{
    QList<TaskItem> rows;
    for (int i = 0; i < 6; ++i)
        rows.append(makeTask(i, i));
    auto list = StoreList<TaskItem>::fromList(rows, &TaskListOrder::openTask);
    QList<std::pair<StoreList<TaskItem>, QList<TaskItem>>> copies{{list, rows}};
    const auto change = [&](qsizetype index, double position) {
        rows[index].position = position;
        rows[index].title = QStringLiteral("Changed at %1").arg(position);
        ASSERT_TRUE(list.replaceKey(rows[index]));
        copies.append({list, rows});
    };
    change(2, 2.25);
    change(2, 9);
    change(4, 4.5);
    change(2, 2.5);
    const TaskItem inserted = makeTask(3.5, 0);
    list.insertOrdered(inserted);
    referenceInsert(rows, inserted);

    // The row moved to 9 and back no longer counts as the greatest: the insert lands mid-chunk.
    EXPECT_EQ(rows.indexOf(inserted), 4);
    EXPECT_EQ(list.toList(), rows);
    for (const auto &[copy, expected] : copies)
        EXPECT_EQ(copy.toList(), expected);
}

// A branch that had one child replaced refers to its former version: replacing rows of chunks
// under one block, group and shelf in turn, then inserting, removing and appending through
// such versions must leave every earlier copy as it was and keep rows reachable by index.
TEST(StoreListTest, ChangesUnderOneBranchInTurnLeaveEveryCopyAsItWas)
{
    QList<TaskItem> rows;
    for (int i = 0; i < 64; ++i)
        rows.append(makeTask(i, i));
    auto list = StoreList<TaskItem, TinyShape>::fromList(rows, &TaskListOrder::openTask);
    QList<std::pair<StoreList<TaskItem, TinyShape>, QList<TaskItem>>> copies{{list, rows}};
    const auto keep = [&] { copies.append({list, rows}); };
    const auto rename = [&](qsizetype index) {
        rows[index].title = QStringLiteral("Renamed %1 after %2 copies").arg(index).arg(copies.size());
        ASSERT_TRUE(list.replaceKey(rows[index]));
        keep();
    };
    // Rows 0-1 and 2-3 share a block, 0-7 a group, 0-15 a shelf.
    for (const qsizetype index : {0, 2, 0, 0, 3, 5, 12, 1, 40, 2})
        rename(index);
    const TaskItem inserted = makeTask(2.5, 0);
    list.insertOrdered(inserted);
    referenceInsert(rows, inserted);
    keep();
    rename(1);
    const QUuid gone = rows[0].id;
    EXPECT_EQ(list.removeKeys({gone, rows[1].id}), 2);
    rows.remove(0, 2);
    keep();
    rename(rows.size() - 1);
    list.append(makeTask(100, 0));
    rows.append(list.at(list.size() - 1));
    keep();

    EXPECT_EQ(list.toList(), rows);
    for (qsizetype i = 0; i < rows.size(); ++i)
        EXPECT_EQ(list.at(i), rows[i]);
    for (const auto &[copy, expected] : copies)
        EXPECT_EQ(copy.toList(), expected);
}

TEST(StoreListTest, KeyedRowsOfPipelineListsAreFoundAndRemovedByTask)
{
    const QUuid task = QUuid::createUuid();
    const QUuid other = QUuid::createUuid();
    const QUuid ann = QUuid::createUuid();
    const QUuid ben = QUuid::createUuid();
    auto ranks = StoreList<TaskPipelineRank>::fromList(
        {{task, ann, 1, {}, {}}, {other, ann, 2, {}, {}}, {task, ben, 3, {}, {}}});

    QList<QUuid> rankedOnTask;
    ranks.forEachWithKey(task, [&](const TaskPipelineRank &rank) { rankedOnTask.append(rank.userId); });
    EXPECT_EQ(rankedOnTask, (QList<QUuid>{ann, ben}));

    EXPECT_EQ(ranks.removeKeyWhere(task, [&](const TaskPipelineRank &rank) { return rank.userId == ben; }), 1);
    EXPECT_EQ(ranks.size(), 2);
    EXPECT_TRUE(ranks.containsKey(task));
    EXPECT_EQ(ranks.removeKeys({task, QUuid::createUuid()}), 1);
    EXPECT_EQ(ranks.toList(), (QList<TaskPipelineRank>{{other, ann, 2, {}, {}}}));
}

// A snapshot that its page model changes goes its own way; each list still finds every one of
// its rows by key, across blocks of chunks and after chunks split.
TEST(StoreListTest, ACopyChangedOnItsOwnAndTheOriginalBothFindTheirRows)
{
    QList<TaskItem> rows;
    for (int i = 0; i < 5000; ++i)
        rows.append(makeTask(i, i));
    auto original = StoreList<TaskItem>::fromList(rows, &TaskListOrder::openTask);
    StoreList<TaskItem> copy = original;

    QList<TaskItem> inserted;
    for (int i = 0; i < 400; ++i)
        inserted.append(makeTask(2500.5 + i * 0.001, 0));
    for (const TaskItem &task : inserted)
        copy.insertOrdered(task);
    copy.removeKeys({rows[10].id});
    original.removeKeys({rows[20].id});

    for (const TaskItem &task : inserted) {
        ASSERT_TRUE(copy.containsKey(task.id));
        EXPECT_FALSE(original.containsKey(task.id));
    }
    for (int i = 0; i < rows.size(); i += 7) {
        EXPECT_EQ(copy.containsKey(rows[i].id), i != 10) << i;
        EXPECT_EQ(original.containsKey(rows[i].id), i != 20) << i;
    }
    EXPECT_EQ(copy.size(), 5399);
    EXPECT_EQ(original.size(), 4999);
    QList<TaskItem> expected = rows;
    expected.removeAt(10);
    for (qsizetype i = 0; i < inserted.size(); ++i)
        expected.insert(2500 + i, inserted[i]);
    EXPECT_EQ(copy.toList(), expected);
}

// A randomised history of single changes over many chunks: each step names exactly the rows it
// changed, and the index of every row is its place in the plain list.
TEST(StoreListTest, ChangedKeysNameExactlyTheRowsOneChangeTouched)
{
    std::mt19937 random(11);
    std::uniform_int_distribution<int> position(0, 400);
    auto list = StoreList<TaskItem>(&TaskListOrder::openTask);
    for (int i = 0; i < 1000; ++i)
        list.insertOrdered(makeTask(position(random), i));
    for (int step = 0; step < 300; ++step) {
        const StoreList<TaskItem> earlier = list;
        const QList<TaskItem> rows = list.toList();
        const TaskItem picked = rows[random() % rows.size()];
        QSet<QUuid> expected{picked.id};
        switch (step % 4) {
        case 0: { // renamed in place
            TaskItem renamed = picked;
            renamed.title = QStringLiteral("Renamed %1").arg(step);
            list.replaceKey(renamed);
            break;
        }
        case 1: { // moved: out and back in at its new place
            TaskItem moved = picked;
            moved.position = position(random);
            list.removeKeys({moved.id});
            list.insertOrdered(moved);
            break;
        }
        case 2: // removed
            list.removeKeys({picked.id});
            break;
        default: { // a new row
            const TaskItem added = makeTask(position(random), 5000 + step);
            list.insertOrdered(added);
            expected = {added.id};
            break;
        }
        }
        const std::optional<QSet<QUuid>> changed = list.changedKeysSince(earlier, 512);
        ASSERT_TRUE(changed) << "step " << step;
        EXPECT_EQ(*changed, expected) << "step " << step;
        EXPECT_EQ(list.changedKeysSince(list, 512), QSet<QUuid>());
    }
    const QList<TaskItem> rows = list.toList();
    for (qsizetype i = 0; i < rows.size(); i += 37)
        EXPECT_EQ(list.indexOfKey(rows[i].id), i);
    EXPECT_EQ(list.indexOfKey(QUuid::createUuid()), -1);
}

// What the cheap comparison cannot tell is said, never guessed.
TEST(StoreListTest, ChangedKeysAreNoneWhenRowsMovedUnchangedOrTheListWasRebuilt)
{
    QList<TaskItem> rows;
    for (int i = 0; i < 300; ++i)
        rows.append(makeTask(i, i));
    const auto list = StoreList<TaskItem>::fromList(rows);

    // The same rows built again share no chunk: past the limit they are not compared; within
    // it, nothing changed.
    EXPECT_FALSE(StoreList<TaskItem>::fromList(rows).changedKeysSince(list, 256));
    EXPECT_EQ(StoreList<TaskItem>::fromList(rows).changedKeysSince(list, 1000), QSet<QUuid>());

    // A row taken out and put back at the end unchanged has moved: no set of changed rows says so.
    StoreList<TaskItem> moved = list;
    moved.removeKeys({rows[3].id});
    moved.append(rows[3]);
    EXPECT_FALSE(moved.changedKeysSince(list, 512));
}
