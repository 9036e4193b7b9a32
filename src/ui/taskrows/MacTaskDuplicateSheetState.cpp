/*
 * Drives the duplicate-task sheet: the editable title, the submit and cancel buttons, and the
 * error line. It duplicates the coordinator's target in a background coroutine. A generation
 * counter, bumped whenever the coordinator or its target changes, makes results from an older
 * submission be ignored. A result reporting that the session changed locks the sheet into a done
 * state. Any other success dismisses it through the coordinator.
 */
#include "ui/taskrows/MacTaskDuplicateSheetState.h"

#include "platform/async/RunToEnd.h"
#include "platform/logging/AppLog.h"
#include "services/domain/TextTrimming.h"
#include "services/domain/UserFacingMessage.h"

void MacTaskDuplicateSheetState::setCoordinator(MacTaskDuplicationCoordinator *coordinator)
{
    if (m_coordinator == coordinator)
        return;
    // The old coordinator's connection is dropped first, so a target change there cannot restart
    // this sheet.
    disconnect(m_targetConnection);
    m_coordinator = coordinator;
    if (coordinator) {
        m_targetConnection = connect(coordinator, &MacTaskDuplicationCoordinator::targetChanged, this,
                                     &MacTaskDuplicateSheetState::restart);
    }
    emit coordinatorChanged();
    // Restarting here also runs when the coordinator is set to null, which empties the title and
    // clears all state.
    restart();
}

void MacTaskDuplicateSheetState::restart()
{
    // Any duplication still running keeps the old generation, so its result is dropped when it
    // returns.
    ++m_generation;
    m_submitting = false;
    m_error.clear();
    m_sessionChanged = false;
    m_title = m_coordinator ? m_coordinator->targetTitle() : QString();
    emit titleChanged();
    emit stateChanged();
}

void MacTaskDuplicateSheetState::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit titleChanged();
    emit stateChanged();
}

QString MacTaskDuplicateSheetState::errorAccessibilityLabel() const
{
    return m_error.isEmpty() ? QString() : QStringLiteral("Duplicate task error: ") + m_error;
}

bool MacTaskDuplicateSheetState::canSubmit() const
{
    // Uses the same checks as submit(), apart from the coordinator and target, so the button's
    // enabled state follows what submit() will accept.
    return !m_submitting && !m_sessionChanged && !fullyTrimmed(m_title).isEmpty();
}

QString MacTaskDuplicateSheetState::duplicateButtonTitle() const
{
    return m_submitting ? QStringLiteral("Duplicating…") : QStringLiteral("Duplicate");
}

QString MacTaskDuplicateSheetState::cancelButtonTitle() const
{
    return m_sessionChanged ? QStringLiteral("Done") : QStringLiteral("Cancel");
}

void MacTaskDuplicateSheetState::submit()
{
    const QString trimmed = fullyTrimmed(m_title);
    // The coroutine gets the trimmed title, so surrounding whitespace never reaches the new task.
    if (trimmed.isEmpty() || m_submitting || m_sessionChanged || !m_coordinator || !m_coordinator->target())
        return;
    m_submitting = true;
    m_error.clear();
    emit stateChanged();
    zelvor::async::runInBackground(duplicate(*m_coordinator->target(), trimmed, m_generation),
                                   zelvor::logging::AppLog::ui());
}

void MacTaskDuplicateSheetState::cancel()
{
    // Cancel is ignored while a duplication runs, so the sheet cannot close under it.
    if (m_submitting || !m_coordinator)
        return;
    m_coordinator->dismiss();
}

QCoro::Task<> MacTaskDuplicateSheetState::duplicate(TaskItem task, QString title, quint64 generation)
{
    // The guard detects a sheet destroyed during the await. Every access after the await goes
    // through it.
    QPointer<MacTaskDuplicateSheetState> self(this);
    MacTaskDuplicator *duplicator = m_coordinator ? m_coordinator->duplicator() : nullptr;
    if (!duplicator) {
        // No await has happened yet, so `this` is still valid here.
        fail(QStringLiteral("This list cannot duplicate tasks."));
        co_return;
    }
    try {
        const TaskDuplicationOutcome outcome = co_await duplicator->duplicate(std::move(task), std::move(title));
        // A destroyed sheet, or one restarted for another target, drops this result.
        if (!self || self->m_generation != generation)
            co_return;
        self->finish(outcome);
    } catch (...) {
        // A cancelled duplication ends the submission without an error line.
        const QString message = userFacingMessage(std::current_exception()).value_or(QString());
        if (self && self->m_generation == generation)
            self->fail(message);
    }
}

void MacTaskDuplicateSheetState::finish(const TaskDuplicationOutcome &outcome)
{
    // The sheet stays open, with submitting off and the session marked changed. That blocks
    // further submits and makes the cancel button read "Done".
    if (outcome.isCreatedBeforeSessionChanged()) {
        m_error = QString::fromUtf8(sessionChangedMessage);
        m_sessionChanged = true;
        m_submitting = false;
        emit stateChanged();
        emit releaseFocus();
        return;
    }
    // The sheet goes away still submitting, so nothing can be pressed while it closes.
    if (m_coordinator)
        m_coordinator->dismiss();
}

void MacTaskDuplicateSheetState::fail(const QString &message)
{
    m_error = message;
    m_submitting = false;
    emit stateChanged();
}

#include "moc_MacTaskDuplicateSheetState.cpp"
