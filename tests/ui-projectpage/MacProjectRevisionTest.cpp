// A store revision reaching the project page: the rows and the task column change only where the
// revision's tasks stand, never by a reset, and leave the page as one built afresh from the
// same store would show it.

#include "RestoredProjectPageTest.h"

#include "ui/projectpage/MacProjectColumn.h"
#include "viewmodels/projects/ProjectTaskRevision.h"
#include "viewmodels/tasks/MacStoreRevisionHydrator.h"

#include <QtTest/QAbstractItemModelTester>

#include <gtest/gtest.h>

#include <functional>

namespace {

// What a model announced during one change: the ids of the rows it said changed, and how many
// rows it inserted, removed or moved, and its resets.
class ModelRecorder {
public:
    ModelRecorder(QAbstractItemModel &model, int idRole) : m_model(model)
    {
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &m_context,
                         [this, idRole](const QModelIndex &from, const QModelIndex &to) {
                             for (int row = from.row(); row <= to.row(); ++row)
                                 changed.append(m_model.index(row, 0).data(idRole).toString());
                         });
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &m_context,
                         [this](const QModelIndex &, int first, int last) { inserted += last - first + 1; });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &m_context,
                         [this](const QModelIndex &, int first, int last) { removed += last - first + 1; });
        QObject::connect(&model, &QAbstractItemModel::rowsMoved, &m_context, [this] { ++moved; });
        QObject::connect(&model, &QAbstractItemModel::modelReset, &m_context, [this] { ++resets; });
    }

    QStringList changed;
    int inserted = 0;
    int removed = 0;
    int moved = 0;
    int resets = 0;

private:
    QAbstractItemModel &m_model;
    QObject m_context;
};

QStringList idsOf(const QAbstractItemModel &model, int idRole)
{
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids.append(model.index(row, 0).data(idRole).toString());
    return ids;
}

// A store restored for its owner without a backend: a project of open tasks (every third one
// repeats) and completed ones, beside another project; its page follows the store's revisions
// with the completed section shown and unfolded.
class ProjectRevisionTest : public RestoredProjectPageTest {
public:
    ProjectRevisionTest()
    {
        project = makeProject(QStringLiteral("Launch"));
        other = makeProject(QStringLiteral("Other"));
        MacDataCachePayload payload;
        payload.savedAt = now;
        payload.projects = {project, other};
        for (int n = 0; n < 12; ++n)
            open.append(makeTask(n, n % 4 == 3 ? other.id : project.id, false));
        payload.activeTasks = open;
        restore(payload);
        for (int n = 0; n < 6; ++n)
            completed.append(makeTask(100 + n, project.id, true));
        store->applyCompletedProjectTasks(project.id, completed);
        view = makeView();
        hydrator = std::make_unique<MacStoreRevisionHydrator>(*store, *view->model());
        hydrator->pageAppeared();
        // The first revision handed to a page reads the store afresh.
        store->upsertTask(open.first());
    }

    TaskItem makeTask(int n, const QUuid &projectId, bool done)
    {
        TaskItem task;
        task.id = QUuid::createUuid();
        task.title = QStringLiteral("Task %1").arg(n);
        task.projectId = projectId;
        task.position = n;
        task.createdAt = now.addSeconds(-10'000 + n);
        if (n % 3 == 0 && !done)
            task.recurrenceFrequency = TaskRecurrenceFrequency::weekly;
        if (done) {
            task.isCompleted = true;
            task.completedAt = now.addSeconds(-5'000 + n);
        }
        return task;
    }

    std::unique_ptr<MacProjectView> makeView()
    {
        auto made = makePage(project, environment());
        made->setShowsCompletedSection(true);
        made->toggleCompletedGroup();
        return made;
    }

    const Timestamp now = SystemClock().now();
    Project project;
    Project other;
    QList<TaskItem> open;
    QList<TaskItem> completed;
    std::unique_ptr<MacProjectView> view;
    std::unique_ptr<MacStoreRevisionHydrator> hydrator;
};

QString textOf(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

QString columnIdOf(const char *group, const QUuid &id)
{
    return QString::fromLatin1(group) + QLatin1Char(':') + textOf(id);
}

} // namespace

TEST_F(ProjectRevisionTest, ARevisionNamingOneTaskChangesOnlyItsRows)
{
    struct Case {
        const char *name;
        std::function<void(ProjectRevisionTest &)> change;
        QStringList activeChanged;
        int activeInserted, activeRemoved;
        int completedInserted, completedRemoved;
        // Rows of the column said to have changed: the task's own and the bands whose counts moved.
        QStringList columnChanged;
        int columnInserted, columnRemoved;
    };
    // Open tasks 0, 3, 6, 9 repeat; 3, 7 and 11 belong to the other project.
    const QUuid renamed = open[4].id;
    const QUuid completing = open[5].id;
    const QUuid reopening = completed[2].id;
    const QUuid deleted = open[8].id;
    const QList<Case> cases{
        {"renamed",
         [renamed](ProjectRevisionTest &t) {
             TaskItem task = t.open[4];
             task.title = QStringLiteral("Renamed");
             t.store->upsertTask(task);
         },
         {textOf(renamed)},
         0,
         0,
         0,
         0,
         {columnIdOf("task", renamed)},
         0,
         0},
        {"completed",
         [](ProjectRevisionTest &t) {
             TaskItem task = t.open[5];
             task.isCompleted = true;
             task.completedAt = t.now;
             t.store->upsertTask(task);
         },
         {},
         0,
         1,
         1,
         0,
         {"tasks", "other", "completed"},
         1,
         1},
        {"reopened",
         [](ProjectRevisionTest &t) {
             TaskItem task = t.completed[2];
             task.isCompleted = false;
             task.completedAt.reset();
             t.store->upsertTask(task);
         },
         {},
         1,
         0,
         0,
         1,
         {"tasks", "other", "completed"},
         1,
         1},
        {"deleted",
         [deleted](ProjectRevisionTest &t) { t.store->removeTasks({deleted}); },
         {},
         0,
         1,
         0,
         0,
         {"tasks", "other"},
         0,
         1},
        {"another project's task renamed",
         [](ProjectRevisionTest &t) {
             TaskItem task = t.open[7];
             task.title = QStringLiteral("Elsewhere");
             t.store->upsertTask(task);
         },
         {},
         0,
         0,
         0,
         0,
         {},
         0,
         0},
    };
    ProjectDetailViewModel &model = *view->model();
    QAbstractItemModelTester activeTester(model.activeRows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester completedTester(model.completedRows(),
                                             QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester columnTester(view->column(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ModelRecorder active(*model.activeRows(), TaskListRowModel::taskIdRole);
        ModelRecorder done(*model.completedRows(), TaskListRowModel::taskIdRole);
        ModelRecorder column(*view->column(), MacProjectColumnModel::itemIdRole);
        c.change(*this);

        EXPECT_EQ(active.changed, c.activeChanged);
        EXPECT_EQ(active.inserted, c.activeInserted);
        EXPECT_EQ(active.removed, c.activeRemoved);
        EXPECT_EQ(done.inserted, c.completedInserted);
        EXPECT_EQ(done.removed, c.completedRemoved);
        EXPECT_TRUE(done.changed.isEmpty());
        QStringList columnChanged = column.changed;
        columnChanged.removeDuplicates();
        EXPECT_EQ(columnChanged, c.columnChanged);
        EXPECT_EQ(column.inserted, c.columnInserted);
        EXPECT_EQ(column.removed, c.columnRemoved);
        EXPECT_EQ(active.resets + done.resets + column.resets, 0);
        EXPECT_EQ(active.moved + done.moved, 0);

        // The page shows what a page built afresh from the same store shows.
        const std::unique_ptr<MacProjectView> fresh = makeView();
        EXPECT_EQ(idsOf(*model.activeRows(), TaskListRowModel::taskIdRole),
                  idsOf(*fresh->model()->activeRows(), TaskListRowModel::taskIdRole));
        EXPECT_EQ(idsOf(*model.completedRows(), TaskListRowModel::taskIdRole),
                  idsOf(*fresh->model()->completedRows(), TaskListRowModel::taskIdRole));
        EXPECT_EQ(model.activeTasks(), fresh->model()->activeTasks());
        EXPECT_EQ(model.completedTasks(), fresh->model()->completedTasks());
        EXPECT_EQ(view->column()->rows(), fresh->column()->rows());
    }
    EXPECT_EQ(model.completedTasks().first().id, completing);
    EXPECT_TRUE(std::any_of(model.activeTasks().cbegin(), model.activeTasks().cend(),
                            [reopening](const TaskItem &task) { return task.id == reopening; }));
}

// A row shows marks its task does not hold: whether an assignee's pipeline holds it and its
// latest update. A revision that changes only those redraws exactly those rows' marks.
TEST_F(ProjectRevisionTest, ARevisionOfOnlyARowsMarksRedrawsThem)
{
    // Task 4 is assigned to the owner, so the owner's pipeline marks it.
    TaskItem assigned = open[4];
    assigned.assigneeIds = QList<QUuid>{owner};
    store->upsertTask(assigned);
    const auto statusUpdate = [this](const QUuid &taskId, const QString &message) {
        StatusUpdate update;
        update.id = QUuid::createUuid();
        update.taskId = taskId;
        update.userId = owner;
        update.status = QStringLiteral("in_progress");
        update.message = message;
        update.createdAt = now;
        return update;
    };
    struct Case {
        const char *name;
        std::function<void(ProjectRevisionTest &)> change;
        QStringList columnChanged;
        // The role that shows the new mark, checked when the page can read it.
        int markedRole;
    };
    const QList<Case> cases{
        {"a latest update",
         [&](ProjectRevisionTest &t) {
             t.store->applyTaskStatusUpdates(t.open[5].id, {statusUpdate(t.open[5].id, "Halfway")}, t.owner);
         },
         {columnIdOf("task", open[5].id)},
         // The preview itself is read from the store, which this page is not given.
         -1},
        {"an assignee's pipeline",
         [](ProjectRevisionTest &t) {
             TaskPipelineRank rank;
             rank.taskId = t.open[4].id;
             rank.userId = t.owner;
             rank.position = 1;
             t.store->syncRanks({rank}, t.owner);
         },
         {columnIdOf("task", open[4].id)},
         MacProjectColumnModel::isInPipelineRole},
        {"another project's latest update",
         [&](ProjectRevisionTest &t) {
             t.store->applyTaskStatusUpdates(t.open[7].id, {statusUpdate(t.open[7].id, "Elsewhere")}, t.owner);
         },
         {},
         -1},
    };
    QAbstractItemModelTester columnTester(view->column(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ModelRecorder column(*view->column(), MacProjectColumnModel::itemIdRole);
        c.change(*this);

        QStringList columnChanged = column.changed;
        columnChanged.removeDuplicates();
        EXPECT_EQ(columnChanged, c.columnChanged);
        EXPECT_EQ(column.resets + column.inserted + column.removed, 0);
        if (c.markedRole < 0)
            continue;
        const int row = view->column()->rowOf(c.columnChanged.first());
        ASSERT_GE(row, 0);
        const QVariant mark = view->column()->index(row, 0).data(c.markedRole);
        EXPECT_TRUE(mark.isValid() && (mark.typeId() != QMetaType::Bool || mark.toBool()));
    }
}

// Completed rows with equal times are ordered by their ids' upper-case text, which is not the
// order QUuid compares in: the first field decides before the variant does.
TEST(ProjectCompletedOrderTest, EqualTimesFollowTheIdTextDescending)
{
    const QStringList texts{
        "0A000000-0000-0000-C000-000000000000", "0A000000-0000-0000-0000-000000000001",
        "09FFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF", "0A000000-0000-0000-0000-000000000000",
        "F0000000-0000-0000-0000-000000000000", "0A000000-0001-0000-0000-000000000000",
    };
    QList<TaskItem> tasks;
    for (const QString &text : texts) {
        TaskItem task;
        task.id = QUuid::fromString(text);
        task.completedAt = Timestamp::fromSeconds(100);
        tasks.append(task);
    }
    std::stable_sort(tasks.begin(), tasks.end(), &ProjectTaskRevision::completedOrder);
    QStringList sorted;
    for (const TaskItem &task : tasks)
        sorted.append(textOf(task.id));
    QStringList expected = texts;
    std::sort(expected.begin(), expected.end(), std::greater<QString>());
    EXPECT_EQ(sorted, expected);
}
