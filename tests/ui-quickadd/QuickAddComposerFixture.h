/*
 * Test fixture that signs the demo manager in against the local backend and builds a quick-add
 * composer the way the shell does. It hands the composer the session's store, directory and
 * notifications plus its own activity log and pipeline ranks. Tests call `loadWorkspace`, then
 * `openComposer`, then drive the composer with `type` and `apply`. Every task or project a test
 * creates must carry `marker` so `TearDown` can remove it, along with matching notifications and
 * activity, directly through the admin service.
 */
#pragma once

#include "support/DemoBackend.h"
#include "support/QtTestApp.h"
#include "support/SignedInPageFixture.h"

#include "services/directory/DirectoryPipelineDirectory.h"
#include "services/tasks/PipelineRankStore.h"
#include "services/tasks/TaskPipelineRankRepository.h"
#include "services/workspace/ActivityLogService.h"
#include "ui/quickadd/MacQuickAddView.h"
#include "viewmodels/quickadd/QuickAddViewModelFactory.h"

#include <QtCore/QPointer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

// The demo manager Maya's workspace loaded into a real store from the local backend, and a
// quick-add composer made over it the way the application makes one. Tasks and projects a test
// creates carry `marker` in their title or name and are removed afterwards, with their activity
// and notices.
class QuickAddComposerFixture : public ::testing::Test {
protected:
    // Upper bound for each `QTest::qWaitFor` on backend round trips.
    static constexpr int timeoutMs = 20'000;

    // Makes sure a Qt application exists before any fixture builds Qt objects.
    static void SetUpTestSuite() { ensureQtApp(); }

    // Members initialise in declaration order, so `session` and the `client` and `directory` taken
    // from it exist before these three use them. `ranks` receives `maya` as its current-user
    // source.
    QuickAddComposerFixture()
        : activityLog(*client), pipelineDirectory(directory), ranks(*client, maya, pipelineDirectory, activityLog)
    {
    }

    // The composer goes first so it stops reacting to the store. The session then settles pending
    // work before rows are deleted. Notifications match `marker` anywhere in the message;
    // activity, tasks and projects match it as a prefix.
    void TearDown() override
    {
        composer.reset();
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
        zelvor::testing::run(
            admin->from(QStringLiteral("projects")).remove().like(QStringLiteral("name"), marker + u'*').execute());
    }

    static std::optional<QUuid> maya() { return zelvor::testing::DemoBackend::maya; }

    // Built afresh on each call. The calendar is pinned to Berlin, English and Monday-first, so
    // "tomorrow" in the tests is Berlin's day whatever the machine's zone.
    QuickAddServices services()
    {
        QuickAddServices s;
        s.client = client;
        s.currentUserId = maya;
        s.directory = &directory;
        s.pipelineRanks = &ranks;
        s.activityLog = &activityLog;
        s.notifications = &notifications;
        const QTimeZone zone("Europe/Berlin");
        s.calendar = [zone] { return CalendarContext(zone, QLocale(QLocale::English), Qt::Monday, nullptr); };
        return s;
    }

    // Both checks are fatal, but a failed ASSERT only returns from this helper, so the calling
    // test keeps running.
    void loadWorkspace()
    {
        session.loadWorkspace();
        ASSERT_TRUE(store->phase().is(MacDataStore::Phase::ready)) << store->phase().message.toStdString();
        ASSERT_TRUE(!directory.orgMembers().isEmpty() && directory.currentUserProfile());
    }

    // A general composer, or one fixed to `lane`, as the shell makes it.
    void openComposer(std::optional<QUuid> lane = std::nullopt)
    {
        // A lane makes the lane-locked model, which assigns that lane's owner; without one the
        // general model is made with no fixed project.
        MacQuickAddView::Parts parts;
        parts.userId = zelvor::testing::DemoBackend::maya;
        parts.lockedPipelineLaneUserId = lane;
        parts.model = lane ? makeLaneQuickAddViewModel(*store, parts.userId, *lane, services())
                           : makeQuickAddViewModel(*store, parts.userId, std::nullopt, services());
        parts.store = store;
        parts.calendar = services().calendar;
        composer = std::make_unique<MacQuickAddView>(std::move(parts));
    }

    // Types the text at the end of the title, one character at a time, as the field reports it.
    void type(const QString &text)
    {
        // Sends the whole title plus one character with the caret at its end, so the composer sees
        // every intermediate token, as the suggestions depend on the token under the caret.
        for (const QChar c : text) {
            const QString next = composer->title() + c;
            composer->editTitle(next, int(next.size()));
        }
    }

    // Applies the suggestion with the id, failing when it is not offered.
    void apply(const QString &suggestionId)
    {
        // Looks the suggestion up by id and applies it by its current index; if it is absent,
        // ADD_FAILURE records a non-fatal failure and the test goes on.
        for (int i = 0; i < composer->suggestions().size(); ++i) {
            if (composer->suggestions()[i].id() == suggestionId) {
                composer->applySuggestionAt(i);
                return;
            }
        }
        ADD_FAILURE() << "not offered: " << suggestionId.toStdString();
    }

    // The same id format the composer's suggestions use, so tests can name a suggestion before it
    // is offered.
    static QString idOf(const char *prefix, const QUuid &id)
    {
        return QString::fromUtf8(prefix) + id.toString(QUuid::WithoutBraces).toUpper();
    }

    // Reads through the admin service and only within the Website Relaunch project, returning the
    // first exact title match or nullopt.
    std::optional<TaskItem> storedTask(const QString &title)
    {
        auto admin = zelvor::testing::DemoBackend::service();
        TaskRepository tasks(*admin);
        for (const TaskItem &task :
             zelvor::testing::run(tasks.fetchTasks(zelvor::testing::DemoBackend::websiteRelaunch))) {
            if (task.title == title)
                return task;
        }
        return std::nullopt;
    }

    SignedInPageFixture session;
    // Taken from `session`, which is declared first and so already built.
    zelvor::backend::BackendClient *const client = &session.client();
    DirectoryStore &directory = session.directory();
    NotificationAPIService &notifications = session.notifications();
    MacDataStore *const store = &session.store();
    ActivityLogService activityLog;
    DirectoryPipelineDirectory pipelineDirectory;
    PipelineRankStore ranks;
    std::unique_ptr<MacQuickAddView> composer;
    // Ten characters of a fresh 128-bit uuid give each fixture instance its own marker, so cleanup
    // touches only rows this test made.
    const QString marker = QStringLiteral("Quick add check ") + QUuid::createUuid().toString(QUuid::Id128).left(10);
};
