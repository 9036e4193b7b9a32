// The Status Updates list following the workspace store: a revision that names tasks changes
// their rows and the headings that count them, and nothing else; after each one the list reads
// as a page opened afresh over the same store would show it.

#include "support/MacDataStoreTestPeer.h"

#include "platform/foundation/ManualClock.h"
#include "platform/foundation/UuidText.h"
#include "store/MacDataCachePayload.h"
#include "store/MacDataStore.h"
#include "store/MacFetchedFeeds.h"
#include "store/MacStoreModelWiring.h"
#include "support/QtTestApp.h"
#include "ui/statusupdates/MacStatusUpdatesListModel.h"
#include "ui/statusupdates/MacStatusUpdatesPage.h"
#include "viewmodels/statusupdates/StatusUpdatesViewModel.h"

#include <QtCore/QTimeZone>
#include <QtTest/QAbstractItemModelTester>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A Wednesday, 10:00 UTC.
const Timestamp wednesday = Timestamp::fromSeconds(1'710'324'000);

// Alpha: a0 and a1 updated today, a2 yesterday, a3 never. Beta: b0 updated today and read after,
// b1 updated half an hour short of a week ago.
struct RevisionWorkspace {
    QUuid owner = QUuid::createUuid();
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(wednesday);
    std::unique_ptr<MacDataStore> store;
    QHash<QString, TaskItem> tasks;

    RevisionWorkspace()
    {
        MacDataStoreServices services;
        const QUuid user = owner;
        services.currentUserId = [user] { return std::optional<QUuid>(user); };
        store = std::make_unique<MacDataStore>(std::move(services));
        MacDataCachePayload payload;
        payload.ownerId = owner;
        payload.savedAt = wednesday;
        QList<Project> projects;
        for (const char *name : {"Alpha", "Beta"}) {
            Project project;
            project.id = QUuid::createUuid();
            project.name = QString::fromLatin1(name);
            project.memberIds = QList<QUuid>{owner};
            payload.projects.append(project);
        }
        for (const char *name : {"a0", "a1", "a2", "a3", "b0", "b1"}) {
            TaskItem task;
            task.id = QUuid::createUuid();
            task.title = QString::fromLatin1(name);
            task.projectId = payload.projects[name[0] == 'a' ? 0 : 1].id;
            task.createdAt = wednesday.addSeconds(-86'400 * 30);
            task.isCompleted = false;
            payload.activeTasks.append(task);
            tasks.insert(task.title, task);
        }
        store->hydrateFromDisk(payload);
        MacWorkspaceState &state = MacDataStoreTestPeer::state(*store);
        MacDataStoreTestPeer::makeReady(*store, owner);
        state.feedsReady = true;
        state.latestUpdateByTask.insert(id("a0"), wednesday.addSeconds(-3600));
        state.latestUpdateByTask.insert(id("a1"), wednesday.addSeconds(-7200));
        state.latestUpdateByTask.insert(id("a2"), wednesday.addSeconds(-86'400));
        state.latestUpdateByTask.insert(id("b0"), wednesday.addSeconds(-3 * 3600));
        state.latestUpdateByTask.insert(id("b1"), wednesday.addSeconds(-7 * 86'400 + 1800));
        state.taskViews.append(TaskView{owner, id("b0"), wednesday.addSeconds(-2 * 3600)});
        MacDataStoreTestPeer::bumpRevision(*store);
    }

    QUuid id(const char *title) const { return tasks.value(QString::fromLatin1(title)).id; }
    TaskItem task(const char *title) const { return tasks.value(QString::fromLatin1(title)); }

    std::unique_ptr<MacStatusUpdatesPage> openPage() const
    {
        TaskPageEnvironment environment;
        const QUuid user = owner;
        environment.currentUserId = [user] { return std::optional<QUuid>(user); };
        environment.calendar = CalendarContext(QTimeZone::utc(), QLocale::c(), Qt::Monday, clock);
        MacStatusUpdatesPage::Parts parts;
        parts.userId = owner;
        parts.model = std::make_unique<StatusUpdatesViewModel>(environment);
        MacStoreModelWiring::wireAndHydrate(*store, *parts.model, owner);
        parts.store = store.get();
        auto page = std::make_unique<MacStatusUpdatesPage>(std::move(parts));
        page->appear();
        return page;
    }
};

// One line per row: its key, then the title of a task or the count of a heading.
QStringList shownRows(const MacStatusUpdatesListModel &rows)
{
    QStringList shown;
    for (int row = 0; row < rows.count(); ++row) {
        const QModelIndex index = rows.index(row);
        const bool isTask = index.data(MacStatusUpdatesListModel::kindRole).toString() == QStringLiteral("task");
        shown.append(index.data(MacStatusUpdatesListModel::keyRole).toString() + u' '
                     + (isTask ? index.data(MacStatusUpdatesListModel::titleRole).toString()
                               : index.data(MacStatusUpdatesListModel::countRole).toString()));
    }
    return shown;
}

struct RowSignals {
    int changed = 0;
    int inserted = 0;
    int removed = 0;
    int moved = 0;
    int resets = 0;

    void follow(QAbstractItemModel &model, QObject &scope)
    {
        QObject::connect(
            &model, &QAbstractItemModel::dataChanged, &scope,
            [this](const QModelIndex &from, const QModelIndex &to) { changed += to.row() - from.row() + 1; });
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &scope,
                         [this](const QModelIndex &, int first, int last) { inserted += last - first + 1; });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &scope,
                         [this](const QModelIndex &, int first, int last) { removed += last - first + 1; });
        QObject::connect(&model, &QAbstractItemModel::rowsMoved, &scope, [this] { ++moved; });
        QObject::connect(&model, &QAbstractItemModel::modelReset, &scope, [this] { ++resets; });
    }
};

} // namespace

TEST(MacStatusUpdatesRevisionTest, ARevisionChangesTheRowsOfTheTasksItNamesAndTheirHeadings)
{
    ensureQtApp();
    StatusUpdate posted;
    posted.id = QUuid::createUuid();
    posted.userId = QUuid::createUuid();
    posted.status = QStringLiteral("in_progress");
    posted.message = QStringLiteral("Halfway");
    posted.createdAt = wednesday.addSeconds(-600);

    struct Case {
        const char *name;
        std::function<void(RevisionWorkspace &)> change;
        RowSignals expected;
    };
    const Case cases[] = {
        {"a listed task renamed: its row",
         [](RevisionWorkspace &w) {
             TaskItem renamed = w.task("a1");
             renamed.title = QStringLiteral("a1 renamed");
             w.store->upsertTask(renamed);
         },
         {1, 0, 0, 0, 0}},
        {"a task read after its update renamed: nothing",
         [](RevisionWorkspace &w) {
             TaskItem renamed = w.task("b0");
             renamed.title = QStringLiteral("b0 renamed");
             w.store->upsertTask(renamed);
         },
         {0, 0, 0, 0, 0}},
        // The task and its bucket's label go; the project's and the section's counts change.
        {"the only task of a bucket read",
         [](RevisionWorkspace &w) { w.store->markTasksSeen({w.id("a2")}, wednesday); },
         {2, 0, 2, 0, 0}},
        // It goes first under Today; Today's, the project's and the section's counts change.
        {"a task without updates posted on",
         [&posted](RevisionWorkspace &w) {
             StatusUpdate update = posted;
             update.taskId = w.id("a3");
             w.store->applyTaskStatusUpdates(w.id("a3"), {update}, w.owner);
         },
         {3, 1, 0, 0, 0}},
        {"a listed task completed",
         [](RevisionWorkspace &w) {
             TaskItem done = w.task("a0");
             done.isCompleted = true;
             done.completedAt = wednesday;
             w.store->upsertTask(done);
         },
         {3, 0, 1, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RevisionWorkspace workspace;
        const auto page = workspace.openPage();
        MacStatusUpdatesListModel &rows = *page->rows();
        QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
        // The first revision a page hears of is read in full; the ones after it by name.
        MacDataStoreTestPeer::bumpRevision(*workspace.store, MacStoreChange::ofOtherRows());
        QObject scope;
        RowSignals seen;
        seen.follow(rows, scope);

        c.change(workspace);

        EXPECT_EQ(seen.changed, c.expected.changed);
        EXPECT_EQ(seen.inserted, c.expected.inserted);
        EXPECT_EQ(seen.removed, c.expected.removed);
        EXPECT_EQ(seen.moved, c.expected.moved);
        EXPECT_EQ(seen.resets, 0);
        EXPECT_EQ(shownRows(rows), shownRows(*workspace.openPage()->rows()));
    }
}

// Row by row holds only while the buckets stand: once the day changes, or a listed update turns
// older than a week, the next revision puts every task where a fresh page would.
TEST(MacStatusUpdatesRevisionTest, WhenTheClockMovesTheBucketsTheNextRevisionRegroups)
{
    ensureQtApp();
    // A day on, today's updates are yesterday's; an hour on, b1's is older than a week.
    for (const qint64 later : {qint64(86'400), qint64(3600)}) {
        SCOPED_TRACE(later);
        RevisionWorkspace workspace;
        const auto page = workspace.openPage();
        MacDataStoreTestPeer::bumpRevision(*workspace.store, MacStoreChange::ofOtherRows());
        const QStringList before = shownRows(*page->rows());
        workspace.clock->set(wednesday.addSeconds(later));

        TaskItem renamed = workspace.task("a1");
        renamed.title = QStringLiteral("a1 renamed");
        workspace.store->upsertTask(renamed);

        const QStringList fresh = shownRows(*workspace.openPage()->rows());
        EXPECT_NE(fresh, before);
        EXPECT_EQ(shownRows(*page->rows()), fresh);
    }
}

// A feeds refresh that read the backend before the page marked its tasks read can land after the
// marks: its older readings must not list a read task again, while an update posted after the
// marks still lists its task.
TEST(MacStatusUpdatesRevisionTest, AFeedsAnswerReadBeforeTheMarksListsNoReadTaskAgain)
{
    ensureQtApp();
    RevisionWorkspace workspace;
    const auto page = workspace.openPage();
    MacDataStoreTestPeer::bumpRevision(*workspace.store, MacStoreChange::ofOtherRows());
    const MacWorkspaceState &state = MacDataStoreTestPeer::state(*workspace.store);
    MacFetchedFeeds readBefore;
    readBefore.latest = StatusUpdateRepository::LatestUpdates{state.latestUpdateByTask, state.latestStatusUpdateByTask};
    readBefore.taskViews = state.taskViews;
    const auto listed = [&] {
        const MacStatusUpdatesListModel &rows = *page->rows();
        QStringList titles;
        for (int row = 0; row < rows.count(); ++row) {
            const QModelIndex index = rows.index(row);
            if (index.data(MacStatusUpdatesListModel::kindRole).toString() == QStringLiteral("task"))
                titles.append(index.data(MacStatusUpdatesListModel::titleRole).toString());
        }
        return titles;
    };
    ASSERT_EQ(listed(),
              (QStringList{QStringLiteral("a0"), QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("b1")}));

    workspace.store->markTasksSeen({workspace.id("a0"), workspace.id("a1"), workspace.id("a2")}, wednesday);
    EXPECT_EQ(listed(), QStringList{QStringLiteral("b1")});

    workspace.store->applyFeeds(readBefore);
    EXPECT_EQ(listed(), QStringList{QStringLiteral("b1")});

    MacFetchedFeeds postedAfter = readBefore;
    postedAfter.latest->timestamps.insert(workspace.id("a1"), wednesday.addSeconds(60));
    workspace.store->applyFeeds(postedAfter);
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("a1"), QStringLiteral("b1")}));
    EXPECT_EQ(shownRows(*page->rows()), shownRows(*workspace.openPage()->rows()));
}
