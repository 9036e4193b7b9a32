/*
 * Keeps the status update list of one task and runs its post, edit and delete against the
 * repository as coroutines on the GUI thread. Each coroutine copies the repository pointer and
 * guards `this` with a QPointer before its first await, so a panel that closes mid-write ends the
 * coroutine after the await without touching it. A post and an edit change the list only from the
 * backend's answer. A delete removes the row first and puts the earlier list back when the backend
 * refuses. The banner is cleared when a write starts or succeeds, and set from userFacingMessage
 * when one fails.
 */
#include "viewmodels/tasks/TaskDetailUpdates.h"

#include "platform/async/RunToEnd.h"
#include "platform/async/SharedTask.h"
#include "services/directory/DirectoryStore.h"
#include "services/directory/NotificationAPIService.h"
#include "services/domain/TextTrimming.h"
#include "services/domain/UserFacingMessage.h"
#include "services/tasks/StatusUpdateRepository.h"
#include "services/tasks/StatusUpdateRepositoryError.h"

#include <QtCore/QPointer>

#include <algorithm>

TaskDetailUpdates::TaskDetailUpdates(TaskPageEnvironment environment,
                                     std::shared_ptr<StatusUpdateRepository> repository, QObject *parent)
    : QObject(parent), m_environment(std::move(environment)), m_repository(std::move(repository))
{
}

// Only the signed-in author may change an update. With nobody signed in, no update qualifies.
bool TaskDetailUpdates::canModify(const StatusUpdate &update) const
{
    const std::optional<QUuid> user = m_environment.currentUserId();
    return user && *user == update.userId;
}

// Emits even when the list is unchanged, so each call redraws whoever listens, the panel's feed
// included.
void TaskDetailUpdates::setUpdates(QList<StatusUpdate> updates)
{
    m_updates = std::move(updates);
    emit updatesChanged();
}

void TaskDetailUpdates::setActionErrorMessage(std::optional<QString> message)
{
    // An equal message emits nothing, so clearing a banner that is already clear costs no redraw.
    if (m_actionErrorMessage == message)
        return;
    m_actionErrorMessage = std::move(message);
    emit actionErrorMessageChanged();
}

// One busyChanged serves both flags. Listeners read isPosting and isSavingEdit to tell which one
// moved.
void TaskDetailUpdates::setBusy(bool &flag, bool busy)
{
    flag = busy;
    emit busyChanged();
}

// Matches by id only, so an update whose text differs from the listed copy still counts as listed.
bool TaskDetailUpdates::lists(const StatusUpdate &update) const
{
    return std::any_of(m_updates.cbegin(), m_updates.cend(),
                       [&](const StatusUpdate &listed) { return listed.id == update.id; });
}

QCoro::Task<> TaskDetailUpdates::post(TaskItem task, QString text, bool refreshesCounts)
{
    // The repository and the environment's services are copied next, because `this` may be gone
    // when the coroutine resumes.
    QPointer<TaskDetailUpdates> self(this);
    const auto repository = m_repository;
    NotificationAPIService *notifications = m_environment.notifications;
    DirectoryStore *directory = m_environment.directory;
    const QString trimmed = fullyTrimmed(text);
    const std::optional<QUuid> user = m_environment.currentUserId();
    // Blank text, no signed-in user or a post already in flight ends the call before the busy
    // marker or the banner is touched.
    if (trimmed.isEmpty() || !user || m_isPosting)
        co_return;
    setBusy(m_isPosting, true);
    std::optional<StatusUpdate> posted;
    std::exception_ptr failure;
    try {
        posted = co_await repository->createUpdate(task.id, *user, trimmed);
    } catch (...) {
        failure = std::current_exception();
    }
    // If the panel closed during the write, nothing more happens here: no banner, no notice, no
    // count refresh.
    if (!self)
        co_return;
    if (failure) {
        // The feed is still loaded: the failure goes to the update banner, and the typed text
        // back to whoever holds the draft (with no message when the post was cancelled).
        const std::optional<QString> message = userFacingMessage(failure);
        setActionErrorMessage(message);
        setBusy(m_isPosting, false);
        emit postFailed(trimmed, message.value_or(QString()));
        co_return;
    }
    setActionErrorMessage(std::nullopt);
    // The backend's copy of the new update goes to the top of a copy of the list, which then
    // replaces the list.
    QList<StatusUpdate> updates = m_updates;
    updates.prepend(*posted);
    setUpdates(std::move(updates));
    const QSet<QUuid> author{posted->userId};
    // The busy marker stays on while the author's profile is fetched. The notice starts only after
    // that fetch.
    co_await directory->prefetchProfiles(author);
    // The notices go out on their own; the panel does not wait for them.
    zelvor::async::SharedTask<bool>::start(
        zelvor::async::runToEnd(notifications->notifyStatusUpdate(task, posted->id, *user)));
    const QList<QUuid> counted{task.id};
    // This check comes after the profile fetch. The notification above goes out even when the
    // panel closed during that fetch.
    if (self && refreshesCounts)
        co_await directory->refreshStatusUpdateCounts(counted);
    if (self)
        setBusy(m_isPosting, false);
}

QCoro::Task<> TaskDetailUpdates::edit(StatusUpdate update, QString text)
{
    QPointer<TaskDetailUpdates> self(this);
    const auto repository = m_repository;
    // A second edit while one saves, an update by someone else, or an update no longer in the list
    // is ignored.
    if (!canModify(update) || m_isSavingEdit || !lists(update))
        co_return;
    const QString trimmed = fullyTrimmed(text);
    // A message that is unchanged after trimming sends nothing. With "Done" stored, typing "  Done
    // " trims to "Done" and returns here.
    if (trimmed.isEmpty() || update.message == trimmed)
        co_return;
    setActionErrorMessage(std::nullopt);
    setBusy(m_isSavingEdit, true);
    std::optional<StatusUpdate> saved;
    std::exception_ptr failure;
    try {
        saved = co_await repository->updateMessage(update.id, trimmed);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        setActionErrorMessage(userFacingMessage(failure));
    } else {
        // The saved copy replaces the listed one by id. If the update has left the list meanwhile,
        // the list is republished as it is.
        QList<StatusUpdate> updates = m_updates;
        for (StatusUpdate &listed : updates) {
            if (listed.id == saved->id) {
                listed = *saved;
                break;
            }
        }
        setUpdates(std::move(updates));
    }
    setBusy(m_isSavingEdit, false);
}

QCoro::Task<> TaskDetailUpdates::remove(QUuid taskId, StatusUpdate update)
{
    QPointer<TaskDetailUpdates> self(this);
    const auto repository = m_repository;
    DirectoryStore *directory = m_environment.directory;
    if (!canModify(update) || !lists(update))
        co_return;
    // The list before the removal is kept so it can be restored on refusal. The row disappears
    // before the backend answers.
    const QList<StatusUpdate> before = m_updates;
    setActionErrorMessage(std::nullopt);
    QList<StatusUpdate> remaining = before;
    remaining.removeIf([&](const StatusUpdate &listed) { return listed.id == update.id; });
    setUpdates(std::move(remaining));
    std::exception_ptr failure;
    try {
        co_await repository->deleteUpdate(update.id);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // A delete that the backend reports as already gone counts as done. The row stays removed and
    // the count is refreshed, with a notice instead of an error.
    bool alreadyGone = false;
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const StatusUpdateRepositoryError &error) {
            alreadyGone = error.kind() == StatusUpdateRepositoryError::Kind::updateAlreadyGone;
        } catch (...) {
        }
    }
    if (failure && !alreadyGone) {
        setUpdates(before);
        setActionErrorMessage(userFacingMessage(failure));
        co_return;
    }
    const QList<QUuid> counted{taskId};
    // The notice is set only after the count refresh, so `self` is checked again before it.
    co_await directory->refreshStatusUpdateCounts(counted);
    if (self && alreadyGone)
        setActionErrorMessage(QStringLiteral("That update was already deleted."));
}

#include "moc_TaskDetailUpdates.cpp"
