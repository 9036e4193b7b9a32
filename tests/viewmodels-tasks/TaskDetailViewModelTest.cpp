/*
 * Exercises TaskDetailViewModel against the demo backend through the TaskPageTest fixture's
 * sessions. The tests cover note and subtask writes and their rollback when refused, status
 * updates, attachments and their local preview copies, activity rows that arrive over the realtime
 * channel or the store, and pings. Each test builds a panel with makePanel, which sends the
 * panel's taskChanged and contentWriteRefused callbacks into toldTasks and refusals, so the test
 * can see what the page would have been told. zelvor::testing::run drives the panel's coroutine
 * methods to completion. A test can also hold the returned QCoro::Task, act on the panel in
 * between, and run the task later, because the optimistic part of a call is already applied when
 * it returns.
 */
#include "TaskPageTest.h"

#include "platform/backend/RealtimeChannel.h"
#include "services/tasks/TaskAttachmentRepository.h"
#include "services/tasks/TaskRepository.h"
#include "services/workspace/ActivityLogService.h"
#include "viewmodels/tasks/TaskDetailViewModel.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

using zelvor::testing::DemoBackend;

namespace {

class TaskDetailViewModelTest : public TaskPageTest {
protected:
    // Only the default session's workspace is loaded here; a test that uses the session from
    // theo() loads that workspace itself.
    void SetUp() override { maya.loadWorkspace(); }

    // Whatever callbacks the caller passes keep their other members, but taskChanged and
    // contentWriteRefused are always overwritten. A caller therefore cannot supply those two. The
    // store is set explicitly from the session on the copied environment.
    std::unique_ptr<TaskDetailViewModel> makePanel(TaskPageSession &session, const TaskItem &task,
                                                   TaskDetailCallbacks callbacks = {})
    {
        // Every task handed to the page is recorded in call order, so a test can check both the
        // optimistic value and the restored one.
        callbacks.taskChanged = [this](const TaskItem &changed) { toldTasks.append(changed); };
        callbacks.contentWriteRefused = [this](const QString &message) { refusals.append(message); };
        TaskPageEnvironment environment = session.environment();
        environment.store = session.store;
        return std::make_unique<TaskDetailViewModel>(task, std::move(environment), std::move(callbacks));
    }

    // Every list model of the panel checked for consistent change signals while the test runs.
    void watchRows(TaskDetailViewModel &panel)
    {
        // Fatal reporting aborts the test at the first inconsistent insert, remove, move or change
        // signal. The testers are kept in the fixture, so they keep watching until the fixture is
        // torn down.
        for (QAbstractItemModel *rows : std::initializer_list<QAbstractItemModel *>{
                 panel.updateRows(), panel.activityRows(), panel.attachmentRows()})
            testers.push_back(std::make_unique<QAbstractItemModelTester>(
                rows, QAbstractItemModelTester::FailureReportingMode::Fatal));
    }

    // The path of a new file in the folder holding the bytes, or empty when it could not be written.
    static QString writeFile(QTemporaryDir &folder, const QString &name, const QByteArray &bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        return path;
    }

    // Each task given to taskChanged, oldest first.
    QList<TaskItem> toldTasks;
    // Each message given to contentWriteRefused, in order.
    QStringList refusals;
    // One tester per model registered by watchRows.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
};

} // namespace

// The other member may not change the hidden task, so both the note save and the subtask toggle
// are refused. Each refused write tells the page twice, once with the optimistic edit and once
// with the restored task, which makes four calls. Index 0 carries the note, index 1 restores it,
// index 2 is the toggled subtask (left unchecked) and index 3 restores again.
TEST_F(TaskDetailViewModelTest, ARefusedEditIsUndoneAndThePageIsToldTwice)
{
    TaskPageSession &member = theo();
    member.loadWorkspace();
    TaskItem hidden = createHiddenTask(QStringLiteral("hidden"));
    // The subtask list is stored by the owner, so the other member's panel has a subtask 0 to
    // toggle.
    hidden.subtasks = QStringLiteral(R"([{"text":"check","done":false}])");
    zelvor::testing::run(maya.tasks.updateSubtasks(hidden.id, hidden.subtasks));
    auto panel = makePanel(member, hidden);

    zelvor::testing::run(panel->saveNotes({QStringLiteral("a note")}));
    // A tick is confirmed like every other field write, so a refused one is undone too.
    zelvor::testing::run(panel->toggleSubtask(0));

    EXPECT_EQ(panel->task(), hidden);
    // Two refused writes at two calls each give exactly four.
    ASSERT_EQ(toldTasks.size(), 4);
    EXPECT_EQ(toldTasks[0].notes, QStringLiteral("a note"));
    EXPECT_EQ(toldTasks[1], hidden);
    EXPECT_EQ(toldTasks[3], hidden);
    EXPECT_EQ(refusals, QStringList(2, QStringLiteral("You do not have permission to change this task.")));
    EXPECT_EQ(storedTask(hidden.id), hidden);
}

TEST_F(TaskDetailViewModelTest, ListEditsWriteTheColumnAndClearItWhenTheLastEntryGoes)
{
    // The owner's own task, so none of these writes is refused.
    const TaskItem task = createTask(maya, DemoBackend::websiteRelaunch, QStringLiteral("lists"));
    auto panel = makePanel(maya, task);

    zelvor::testing::run(panel->saveNotes({QStringLiteral("first"), QStringLiteral("second")}));
    // The note's inner blank line and surrounding spaces collapse: "two\n\n   lines  " is stored
    // as "two lines". Notes are joined by single newlines in the column.
    zelvor::testing::run(panel->editNote(1, QStringLiteral("two\n\n   lines  ")));
    EXPECT_EQ(storedTask(task.id)->notes, QStringLiteral("first\ntwo lines"));
    zelvor::testing::run(panel->deleteNote(0));
    zelvor::testing::run(panel->deleteNote(0));
    // Removing the last note leaves the column null rather than an empty string.
    EXPECT_EQ(storedTask(task.id)->notes, std::nullopt);
    EXPECT_TRUE(refusals.isEmpty());
    // There are six rows: two adds from the save, then an add of the new text and a removal of the
    // old text "second" from the edit, then one removal for each of the two deletes.
    EXPECT_EQ(activityActions(task.id, 6),
              (QStringList{QStringLiteral("added note: first"), QStringLiteral("added note: second"),
                           QStringLiteral("added note: two lines"), QStringLiteral("removed note: first"),
                           QStringLiteral("removed note: second"), QStringLiteral("removed note: two lines")}));
}

// The panel closed while a refused edit was in flight: the write still puts the task back in the
// page's list and the store, and the page shows why.
TEST_F(TaskDetailViewModelTest, ARefusalLandingAfterThePanelClosedIsRolledBackAndShownByThePage)
{
    // The page itself is made, so the panel comes from page.makeDetailViewModel and reports
    // through the page.
    const TaskItem task = createTask(maya, DemoBackend::websiteRelaunch, QStringLiteral("refused late"));
    TasksViewModel &page = makePage(maya, std::nullopt);
    ASSERT_EQ(page.taskWithId(task.id), task);
    // Gone from the backend, so the write is refused while the page and the store still hold it.
    auto admin = DemoBackend::service();
    // The delete goes through a separate admin service, so the page and the store never hear of
    // it.
    zelvor::testing::run(TaskRepository(*admin).deleteTasks({task.id}));
    QStringList shown;
    // Only error load states are collected, which keeps the messages the page actually shows.
    QObject::connect(&page, &TasksViewModel::loadStateChanged, [&] {
        if (page.loadState().is(TaskViewLoadState::Kind::error))
            shown.append(page.loadState().message);
    });

    std::unique_ptr<TaskDetailViewModel> panel = page.makeDetailViewModel(task);
    QCoro::Task<> saving = panel->saveNotes({QStringLiteral("never stored")});
    // The optimistic note is already on the page before the coroutine is run.
    EXPECT_EQ(page.taskWithId(task.id)->notes, QStringLiteral("never stored"));
    // The panel is destroyed while the write is still pending, so the rollback and the message
    // must reach the page without it.
    panel.reset();
    zelvor::testing::run(std::move(saving));

    EXPECT_EQ(page.taskWithId(task.id), task);
    // The store's active tasks still hold the original task, not the refused edit.
    const TaskItem *held = maya.store->state().activeTasks.findKey(task.id);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(*held, task);
    EXPECT_EQ(shown, QStringList{QStringLiteral("You do not have permission to change this task.")});
}

// The panel closed while a note was being saved: the note is stored and its activity row written.
TEST_F(TaskDetailViewModelTest, AnEditSavedAfterThePanelClosedIsStillLogged)
{
    const TaskItem task = createTask(maya, DemoBackend::websiteRelaunch, QStringLiteral("closing"));
    auto panel = makePanel(maya, task);

    // The task is held, so the panel can be destroyed before the save finishes.
    QCoro::Task<> saving = panel->saveNotes({QStringLiteral("last words")});
    panel.reset();
    zelvor::testing::run(std::move(saving));

    EXPECT_EQ(storedTask(task.id)->notes, QStringLiteral("last words"));
    // Exactly one activity row is written for the note, even with no panel left.
    EXPECT_EQ(activityActions(task.id, 1).size(), 1);
}

TEST_F(TaskDetailViewModelTest, StatusUpdatesArePostedEditedAndDeletedByTheirAuthorOnly)
{
    const TaskItem task = createTask(maya, DemoBackend::websiteRelaunch, QStringLiteral("updates"));
    int told = 0;
    TaskDetailCallbacks callbacks;
    // Counts every time the panel reports a new update list.
    callbacks.updatesChanged = [&](const QUuid &, const QList<StatusUpdate> &) { ++told; };
    auto panel = makePanel(maya, task, std::move(callbacks));

    // A message of only spaces and newlines posts nothing.
    zelvor::testing::run(panel->postUpdate(QStringLiteral("   \n ")));
    EXPECT_TRUE(panel->updates().isEmpty());
    // Leading and trailing spaces are trimmed before storing.
    zelvor::testing::run(panel->postUpdate(QStringLiteral("  Halfway there ")));
    ASSERT_EQ(panel->updates().size(), 1);
    EXPECT_EQ(panel->updates().first().message, QStringLiteral("Halfway there"));
    // One notification, so the blank post did not notify.
    EXPECT_EQ(told, 1);
    const StatusUpdate posted = panel->updates().first();

    // Theo sees the update but may not change it.
    TaskPageSession &member = theo();
    auto theirs = makePanel(member, task);
    zelvor::testing::run(theirs->load());
    ASSERT_EQ(theirs->updates().size(), 1);
    // Only the author may modify; the other member's edit and delete are attempted anyway and
    // leave the single update in place.
    EXPECT_FALSE(theirs->canModifyUpdate(posted));
    zelvor::testing::run(theirs->editUpdate(posted, QStringLiteral("Hijacked")));
    zelvor::testing::run(theirs->deleteUpdate(posted));
    EXPECT_EQ(theirs->updates().size(), 1);

    zelvor::testing::run(panel->editUpdate(posted, QStringLiteral("Nearly done")));
    EXPECT_EQ(panel->updates().first().message, QStringLiteral("Nearly done"));
    // A successful edit leaves no action error.
    EXPECT_FALSE(panel->updateActionErrorMessage());

    zelvor::testing::run(panel->deleteUpdate(panel->updates().first()));
    EXPECT_TRUE(panel->updates().isEmpty());
    EXPECT_FALSE(panel->updateActionErrorMessage());
    // A fresh load from the other member's panel confirms the delete reached the backend.
    zelvor::testing::run(theirs->load());
    EXPECT_TRUE(theirs->updates().isEmpty());
    EXPECT_TRUE(theirs->loadState().is(TaskViewLoadState::Kind::loaded));
}

TEST_F(TaskDetailViewModelTest, AnAttachmentIsUploadedPreviewedAndRemovedThroughStorage)
{
    const TaskItem task = createTask(maya, DemoBackend::websiteRelaunch, QStringLiteral("files"));
    auto panel = makePanel(maya, task);
    QTemporaryDir folder;
    const QString path = writeFile(folder, QStringLiteral("brief.txt"), "the brief");
    ASSERT_FALSE(path.isEmpty());

    zelvor::testing::run(panel->addAttachment(path));
    // The attachment error is streamed so that a failed upload explains itself.
    ASSERT_EQ(panel->attachments().size(), 1) << panel->attachmentErrorMessage().value_or(QString()).toStdString();
    EXPECT_FALSE(panel->isUploadingAttachment());
    EXPECT_FALSE(panel->pendingAttachmentName());
    const TaskAttachment attachment = panel->attachments().first();

    // The preview downloads a local copy, whose bytes must equal the uploaded file.
    zelvor::testing::run(panel->previewAttachment(attachment));
    ASSERT_TRUE(panel->attachmentPreviewPath());
    QFile copy(*panel->attachmentPreviewPath());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("the brief"));
    const QString copyPath = *panel->attachmentPreviewPath();

    zelvor::testing::run(panel->removeAttachment(attachment));
    EXPECT_FALSE(panel->attachmentPreviewPath()); // closed before the removal
    // Removing the attachment also deleted the local copy.
    EXPECT_FALSE(QFile::exists(copyPath));
    EXPECT_TRUE(panel->attachments().isEmpty());
    EXPECT_FALSE(panel->removingAttachmentId());
    auto admin = DemoBackend::service();
    TaskAttachmentRepository attachments(*admin);
    // A separate admin repository confirms that nothing is left in the backend.
    EXPECT_TRUE(zelvor::testing::run(attachments.fetchAttachments(task.id)).isEmpty());
    EXPECT_EQ(
        activityActions(task.id, 2),
        (QStringList{QStringLiteral("added attachment: brief.txt"), QStringLiteral("removed attachment: brief.txt")}));
}

TEST_F(TaskDetailViewModelTest, AttachingWhileSignedOutUploadsNothing)
{
    const TaskItem task = createTask(maya, DemoBackend::websiteRelaunch, QStringLiteral("limit"));
    auto panel = makePanel(maya, task);
    // The sign-in is cleared only after the panel exists. The path does not exist, yet the message
    // is about signing in, so that check comes first.
    maya.signedIn.reset();
    zelvor::testing::run(panel->addAttachment(QStringLiteral("/nonexistent/file.txt")));
    EXPECT_EQ(panel->attachmentErrorMessage(), QStringLiteral("Sign in again before attaching a file."));
    EXPECT_FALSE(panel->isUploadingAttachment());
    // The sign-in is restored for the rest of the fixture.
    maya.signedIn = maya.userId;
}

TEST_F(TaskDetailViewModelTest, ClearingAPreviewDropsItsCopyAndOneStillBeingPrepared)
{
    const TaskItem task = createTask(maya, DemoBackend::websiteRelaunch, QStringLiteral("preview"));
    auto panel = makePanel(maya, task);
    QTemporaryDir folder;
    const QString path = writeFile(folder, QStringLiteral("notes.txt"), "notes");
    ASSERT_FALSE(path.isEmpty());
    zelvor::testing::run(panel->addAttachment(path));
    ASSERT_EQ(panel->attachments().size(), 1) << panel->attachmentErrorMessage().value_or(QString()).toStdString();
    const TaskAttachment attachment = panel->attachments().first();
    // The spy counts only changes after the upload.
    QSignalSpy previewChanged(panel.get(), &TaskDetailViewModel::attachmentPreviewURLChanged);

    // A shown preview: cleared, its copy is gone.
    zelvor::testing::run(panel->previewAttachment(attachment));
    ASSERT_TRUE(panel->attachmentPreviewPath());
    const QString copyPath = *panel->attachmentPreviewPath();
    ASSERT_TRUE(QFile::exists(copyPath));
    panel->clearAttachmentPreview();
    EXPECT_FALSE(panel->attachmentPreviewPath());
    EXPECT_FALSE(panel->openAttachmentPreview());
    EXPECT_FALSE(QFile::exists(copyPath));
    // There are two signals: one when the preview appears and one when it is cleared.
    EXPECT_EQ(previewChanged.count(), 2);

    // Cleared while the copy is still downloading: it never shows, and nothing is left behind.
    QCoro::Task<> preparing = panel->previewAttachment(attachment);
    // The preparing id is set before the coroutine is run.
    EXPECT_EQ(panel->preparingPreviewAttachmentId(), attachment.id);
    panel->clearAttachmentPreview();
    zelvor::testing::run(std::move(preparing));
    EXPECT_FALSE(panel->attachmentPreviewPath());
    EXPECT_FALSE(panel->preparingPreviewAttachmentId());
    EXPECT_FALSE(panel->attachmentErrorMessage());
    // The folder the repository uses for this task's previews must hold no leftover file.
    const QDir previews(TaskAttachmentRepository(*maya.client).previewFolder(task.id));
    EXPECT_TRUE(previews.entryList(QDir::Files).isEmpty());
    // The attachment is removed so that the backend keeps nothing from the test.
    zelvor::testing::run(panel->removeAttachment(attachment));
}

TEST_F(TaskDetailViewModelTest, UpdateRowsChangeByIdAndNeverReset)
{
    const TaskItem task = createTask(maya, DemoBackend::websiteRelaunch, QStringLiteral("rows"));
    auto panel = makePanel(maya, task);
    watchRows(*panel);
    zelvor::testing::run(panel->load());
    // Both posts happen after watchRows, so the testers check their inserts.
    zelvor::testing::run(panel->postUpdate(QStringLiteral("first")));
    zelvor::testing::run(panel->postUpdate(QStringLiteral("second")));
    TaskUpdateListModel &rows = *panel->updateRows();
    ASSERT_EQ(rows.count(), 2);
    // The newest update is row 0.
    EXPECT_EQ(rows.index(0).data(TaskUpdateListModel::messageRole), QStringLiteral("second"));
    EXPECT_TRUE(rows.index(0).data(TaskUpdateListModel::canModifyRole).toBool());
    // The author name comes from the directory; the row is marked known and modifiable by its
    // author.
    EXPECT_EQ(rows.index(0).data(TaskUpdateListModel::authorNameRole).toString(), QStringLiteral("Maya Chen"));
    EXPECT_TRUE(rows.index(0).data(TaskUpdateListModel::isAuthorKnownRole).toBool());

    QList<int> changedRows;
    int resets = 0;
    QObject::connect(&rows, &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(&rows, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex &from, const QModelIndex &) { changedRows.append(from.row()); });
    // Index 1 is the older post. Editing it changes only row 1, identified by id, not the whole
    // list.
    zelvor::testing::run(panel->editUpdate(panel->updates().at(1), QStringLiteral("first, edited")));
    EXPECT_EQ(changedRows, QList<int>{1});
    EXPECT_TRUE(rows.index(1).data(TaskUpdateListModel::isEditedRole).toBool());
    // Deleting row 0 removes one row, with no reset.
    zelvor::testing::run(panel->deleteUpdate(panel->updates().at(0)));
    EXPECT_EQ(rows.count(), 1);
    EXPECT_EQ(rows.index(0).data(TaskUpdateListModel::messageRole), QStringLiteral("first, edited"));
    EXPECT_EQ(resets, 0);
}

TEST_F(TaskDetailViewModelTest, TheActivityFollowsTheChannelWhileThePanelIsOpen)
{
    maya.followRealtime();
    // The test waits for the activity channel to subscribe before creating tasks, so the rows it
    // waits for cannot be sent before the subscription.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            const zelvor::backend::RealtimeChannel *channel = maya.activityRealtime.channel();
            return channel && channel->status() == zelvor::backend::RealtimeChannelStatus::Subscribed;
        },
        TaskPageSession::eventTimeoutMs));
    const TaskItem task = createTask(maya, DemoBackend::websiteRelaunch, QStringLiteral("activity"));
    const TaskItem other = createTask(maya, DemoBackend::websiteRelaunch, QStringLiteral("other"));
    auto panel = makePanel(maya, task);
    watchRows(*panel);
    zelvor::testing::run(panel->load());
    TaskActivityListModel &rows = *panel->activityRows();
    // A freshly created task starts with no activity rows in the panel.
    ASSERT_EQ(rows.count(), 0);
    const auto labels = [&rows] {
        QStringList texts;
        for (int row = 0; row < rows.rowCount(); ++row)
            texts.append(rows.index(row).data(TaskActivityListModel::labelRole).toString());
        return texts;
    };

    // The user's own edit: its row arrives without a reload.
    zelvor::testing::run(panel->saveNotes({QStringLiteral("ship it")}));
    // The row arrives through the channel, with no reload in between.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows.count() == 1; }, TaskPageSession::eventTimeoutMs));
    EXPECT_TRUE(labels().first().contains(QStringLiteral("ship it"))) << labels().first().toStdString();

    // A teammate's row about another task stays out; one about this task goes on top.
    TaskPageSession &member = theo();
    ActivityLogService theirLog(*member.client);
    // One row is logged about the other task and one about this task. Only the second may reach
    // this panel.
    theirLog.log(member.userId, QStringLiteral("pinged assignees on"), ActivityEvent::TargetType::task, other.id,
                 other.title);
    theirLog.log(member.userId, QStringLiteral("completed task"), ActivityEvent::TargetType::task, task.id, task.title);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows.count() == 2; }, TaskPageSession::eventTimeoutMs));
    QTest::qWait(300); // room for a stray row about the other task
    ASSERT_EQ(rows.count(), 2) << labels().join(u'|').toStdString();
    // The newest row is on top.
    EXPECT_TRUE(labels().first().contains(QStringLiteral("completed"))) << labels().first().toStdString();

    // A reload gives the same rows: none doubled, none lost.
    const QStringList followed = labels();
    // The reload must match the rows that were followed live, exactly and in the same order.
    zelvor::testing::run(panel->load());
    EXPECT_EQ(labels(), followed);
}

TEST_F(TaskDetailViewModelTest, ActivityRowsReachThePanelThroughTheStoreAlone)
{
    const TaskItem task = createTask(maya, DemoBackend::websiteRelaunch, QStringLiteral("store activity"));
    auto panel = makePanel(maya, task);
    zelvor::testing::run(panel->load());
    ASSERT_TRUE(panel->activity().isEmpty());
    ActivityEvent row;
    row.id = QUuid::createUuid();
    row.userId = maya.userId;
    row.action = QStringLiteral("completed task");
    row.targetType = ActivityEvent::TargetType::task;
    row.targetId = task.id;
    row.targetName = task.title;
    row.createdAt = Timestamp::fromSeconds(QDateTime::currentSecsSinceEpoch());

    // A channel event that the store does not take reaches no panel.
    emit maya.activityRealtime.events(MacActivityRealtimeEvent::upserted(row));
    EXPECT_TRUE(panel->activity().isEmpty());

    // Once the store syncs from both channels, an upsert appears and a delete removes it. Both
    // take effect at once, without waiting.
    maya.sync->followRealtime(maya.tasksRealtime, maya.activityRealtime);
    emit maya.activityRealtime.events(MacActivityRealtimeEvent::upserted(row));
    ASSERT_EQ(panel->activity().size(), 1);
    EXPECT_EQ(panel->activity().first().id, row.id);
    emit maya.activityRealtime.events(MacActivityRealtimeEvent::deleted(*row.id));
    EXPECT_TRUE(panel->activity().isEmpty());
}

TEST_F(TaskDetailViewModelTest, PingOutcomesLeaveTheLoadStateAlone)
{
    const TaskItem task = createTask(maya, DemoBackend::websiteRelaunch, QStringLiteral("ping"));
    auto panel = makePanel(maya, task);
    zelvor::testing::run(panel->load());
    ASSERT_TRUE(panel->loadState().is(TaskViewLoadState::Kind::loaded));

    // Each case says whether the session is signed in, and gives the ping message and failure flag
    // it expects.
    struct Case {
        const char *name;
        bool signedIn;
        QString message;
        bool failed;
    };
    const Case cases[] = {
        // Shown as the row menu shows it: an error unless everyone was pinged.
        {"nobody else is assigned", true, QStringLiteral("Nobody else is assigned to this task"), true},
        {"signed out", false, QStringLiteral("Ping failed. Sign in again and try once more."), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The sign-in is cleared only for the signed-out case.
        if (!c.signedIn)
            maya.signedIn.reset();
        zelvor::testing::run(panel->pingAssignees());
        // The sign-in is restored after each case, so the next case starts signed in.
        maya.signedIn = maya.userId;
        EXPECT_EQ(panel->pingMessage(), c.message);
        EXPECT_EQ(panel->pingFailed(), c.failed);
        // Neither outcome changes the panel's load state from loaded.
        EXPECT_TRUE(panel->loadState().is(TaskViewLoadState::Kind::loaded));
        EXPECT_FALSE(panel->isPinging());
    }
}

TEST_F(TaskDetailViewModelTest, AFailedPostKeepsTheFeedAndHandsTheTextBack)
{
    TaskPageSession &member = theo();
    member.loadWorkspace();
    // The other member may not post on the hidden task, so the post fails.
    const TaskItem hidden = createHiddenTask(QStringLiteral("post"));
    auto panel = makePanel(member, hidden);
    QStringList failedTexts;
    // The signal hands back the typed text and a message; only the text is kept here.
    QObject::connect(panel.get(), &TaskDetailViewModel::updatePostFailed,
                     [&](const QString &text, const QString &) { failedTexts.append(text); });

    zelvor::testing::run(panel->postUpdate(QStringLiteral("  not allowed here ")));

    // The text handed back is the trimmed one.
    EXPECT_EQ(failedTexts, QStringList{QStringLiteral("not allowed here")});
    EXPECT_TRUE(panel->updateActionErrorMessage());
    EXPECT_TRUE(panel->loadState().is(TaskViewLoadState::Kind::idle)); // untouched: Try Again is not offered
    // The failed update is not left in the feed.
    EXPECT_TRUE(panel->updates().isEmpty());
    EXPECT_FALSE(panel->isPosting());
}

TEST_F(TaskDetailViewModelTest, TheNewerPreviewClickWins)
{
    const TaskItem task = createTask(maya, DemoBackend::websiteRelaunch, QStringLiteral("previews"));
    auto panel = makePanel(maya, task);
    watchRows(*panel);
    QTemporaryDir folder;
    // writeFile results are not checked here; the row count just below catches a failed upload.
    zelvor::testing::run(panel->addAttachment(writeFile(folder, QStringLiteral("first.txt"), "one")));
    zelvor::testing::run(panel->addAttachment(writeFile(folder, QStringLiteral("second.txt"), "two")));
    ASSERT_EQ(panel->attachmentRows()->count(), 2);
    const TaskAttachment first = panel->attachments().at(0);
    const TaskAttachment second = panel->attachments().at(1);

    // Both previews are started before either runs, so they overlap.
    QCoro::Task<> earlier = panel->previewAttachment(first);
    QCoro::Task<> newer = panel->previewAttachment(second);
    // The later click replaces the preparing id.
    EXPECT_EQ(panel->preparingPreviewAttachmentId(), second.id);
    // The newer preview finishes first. The earlier one then completes late and must not replace
    // it.
    zelvor::testing::run(std::move(newer));
    zelvor::testing::run(std::move(earlier));

    ASSERT_TRUE(panel->attachmentPreviewPath());
    // The copy is named for the second attachment, as the repository names preview files.
    EXPECT_EQ(QFileInfo(*panel->attachmentPreviewPath()).fileName(), TaskAttachmentRepository::previewFileName(second));
    QFile copy(*panel->attachmentPreviewPath());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("two"));
    EXPECT_FALSE(panel->preparingPreviewAttachmentId());
    // Clearing the preview deletes the copy.
    panel->clearAttachmentPreview();
}

// As the panel's file scenario does it: each attachment previewed, one of the two removed, and
// the other one still previews from its stored file.
TEST_F(TaskDetailViewModelTest, AfterOneOfTwoAttachmentsIsRemovedTheOtherStillPreviews)
{
    // Both orders run, each on its own task, panel and folder.
    for (const bool removeNewer : {true, false}) {
        SCOPED_TRACE(removeNewer ? "the newer removed" : "the older removed");
        const TaskItem task = createTask(maya, DemoBackend::websiteRelaunch, QStringLiteral("two files"));
        auto panel = makePanel(maya, task);
        watchRows(*panel);
        QTemporaryDir folder;
        zelvor::testing::run(panel->addAttachment(writeFile(folder, QStringLiteral("older.csv"), "a,b")));
        zelvor::testing::run(panel->addAttachment(writeFile(folder, QStringLiteral("newer.txt"), "newer")));
        ASSERT_EQ(panel->attachments().size(), 2);
        const TaskAttachment removed = panel->attachments().at(removeNewer ? 1 : 0);
        const TaskAttachment kept = panel->attachments().at(removeNewer ? 0 : 1);

        // The file to be removed is previewed and cleared first, as in the panel's file scenario.
        zelvor::testing::run(panel->previewAttachment(removed));
        panel->clearAttachmentPreview();
        zelvor::testing::run(panel->removeAttachment(removed));
        ASSERT_EQ(panel->attachments().size(), 1);
        EXPECT_EQ(panel->attachments().first().id, kept.id);

        zelvor::testing::run(panel->previewAttachment(kept));
        EXPECT_FALSE(panel->attachmentErrorMessage()) << panel->attachmentErrorMessage()->toStdString();
        ASSERT_TRUE(panel->attachmentPreviewPath());
        QFile copy(*panel->attachmentPreviewPath());
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        // The kept attachment's stored file still previews with its own bytes: "a,b" for the older
        // and "newer" for the newer.
        EXPECT_EQ(copy.readAll(), removeNewer ? QByteArray("a,b") : QByteArray("newer"));
        panel->clearAttachmentPreview();
    }
}

// A sign-out closes the client under the panel's writes: each is cancelled, the edit is undone,
// and neither the page nor the panel shows an error for it.
TEST_F(TaskDetailViewModelTest, WritesCancelledBySignOutAreUndoneAndShowNothing)
{
    const TaskItem task = createTask(maya, DemoBackend::websiteRelaunch, QStringLiteral("cancelled"));
    // A separate client is used, so shutting down its transport cancels only this panel's writes.
    const auto client = DemoBackend::signedIn(QStringLiteral("maya"));
    TaskPageEnvironment environment = maya.environment();
    environment.client = client.get();
    TaskDetailCallbacks callbacks;
    callbacks.contentWriteRefused = [this](const QString &message) { refusals.append(message); };
    // The panel is built directly, without makePanel, so taskChanged is not recorded; only
    // refusals are.
    TaskDetailViewModel panel(task, environment, std::move(callbacks));
    QStringList handedBack;
    QObject::connect(&panel, &TaskDetailViewModel::updatePostFailed,
                     [&](const QString &text, const QString &message) { handedBack.append(text + u'|' + message); });
    // The transport is closed before any write, so every write is cancelled.
    client->transport().shutDown();

    zelvor::testing::run(panel.saveNotes({QStringLiteral("a note")}));
    zelvor::testing::run(panel.postUpdate(QStringLiteral("on my way")));

    // The cancelled note is undone on the panel.
    EXPECT_EQ(panel.task(), task);
    EXPECT_TRUE(refusals.isEmpty()) << refusals.join(u'\n').toStdString();
    EXPECT_FALSE(panel.loadState().is(TaskViewLoadState::Kind::error)) << panel.loadState().message.toStdString();
    EXPECT_EQ(panel.updateActionErrorMessage(), std::nullopt);
    // The typed text comes back joined to an empty message.
    EXPECT_EQ(handedBack, QStringList{QStringLiteral("on my way|")}) << "the typed text comes back, with no message";
}

// A preview the desktop cannot open says so in the attachment error instead of doing nothing.
TEST_F(TaskDetailViewModelTest, APreviewTheDesktopCannotOpenIsReported)
{
    const TaskItem task = createTask(maya, DemoBackend::websiteRelaunch, QStringLiteral("unopenable"));
    TaskPageEnvironment environment = maya.environment();
    QList<QUrl> handed;
    // The opener records each URL and reports failure.
    environment.openExternally = [&handed](const QUrl &url) {
        handed.append(url);
        return false;
    };
    TaskDetailViewModel panel(task, environment);
    QTemporaryDir folder;
    zelvor::testing::run(panel.addAttachment(writeFile(folder, QStringLiteral("sheet.csv"), "a,b")));
    ASSERT_EQ(panel.attachments().size(), 1) << panel.attachmentErrorMessage().value_or(QString()).toStdString();
    zelvor::testing::run(panel.previewAttachment(panel.attachments().first()));
    ASSERT_TRUE(panel.attachmentPreviewPath());

    // Opening fails, the URL is handed out once as a local file, and the error names the file.
    EXPECT_FALSE(panel.openAttachmentPreview());
    ASSERT_EQ(handed.size(), 1);
    EXPECT_TRUE(handed.first().isLocalFile());
    EXPECT_EQ(panel.attachmentErrorMessage(), QStringLiteral("Could not open sheet.csv."));
    // The copy and the attachment are removed to clean up.
    panel.clearAttachmentPreview();
    zelvor::testing::run(panel.removeAttachment(panel.attachments().first()));
}
