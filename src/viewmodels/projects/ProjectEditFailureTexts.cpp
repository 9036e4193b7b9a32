/*
 * Turns a failed sidebar project or section write into the text the user sees, or into none when
 * the write was cancelled. Creation and section failures are logged before the generic retry text
 * is worded. Some project mutation errors carry their own message, which replaces the generic
 * text. Archive and delete leave the choice to userFacingMessage, with a worded fallback.
 */
#include "viewmodels/projects/ProjectEditFailureTexts.h"

#include "platform/logging/AppLog.h"
#include "services/directory/FailureLog.h"
#include "services/domain/CancellationRules.h"
#include "services/domain/UserFacingMessage.h"
#include "services/workspace/ProjectMutationError.h"

using zelvor::logging::AppLog;

QString ProjectEditFailureTexts::quoted(const QString &text)
{
    // Wraps the text in straight double quotes, so Roadmap becomes "Roadmap".
    return u'"' + text + u'"';
}

QString ProjectEditFailureTexts::createdButWorkspaceChanged(const QString &name)
{
    return quoted(name) + QStringLiteral(" was created, but your workspace changed. Refresh to see it.");
}

std::optional<QString> ProjectEditFailureTexts::sectionWrite(const QString &prefix, const std::exception_ptr &error)
{
    // A cancelled write yields no text and leaves no log entry.
    if (isCancellationError(error))
        return std::nullopt;
    FailureLog::error(AppLog::ui(), u"sidebar section write failed: %1", {FailureLog::describe(error)});
    // The caller's prefix gets the retry request appended.
    return prefix + QStringLiteral(" Please try again.");
}

std::optional<QString> ProjectEditFailureTexts::projectCreate(const QString &name, const std::exception_ptr &error)
{
    if (isCancellationError(error))
        return std::nullopt;
    try {
        // The failure is rethrown only to test its type.
        std::rethrow_exception(error);
    } catch (const ProjectMutationError &mutation) {
        // Only an unreadable created project shows the error's own text, and it returns before the
        // log call. Every other failure falls through to the log and the generic text.
        if (mutation.kind() == ProjectMutationError::Kind::createdProjectUnreadable)
            return QString::fromUtf8(mutation.what());
    } catch (...) {
    }
    FailureLog::error(AppLog::ui(), u"project create failed: %1", {FailureLog::describe(error)});
    return QStringLiteral("Couldn't create ") + quoted(name) + QStringLiteral(". Please try again.");
}

std::optional<QString> ProjectEditFailureTexts::projectRename(const Project &project, const std::exception_ptr &error)
{
    if (isCancellationError(error))
        return std::nullopt;
    // Here any project mutation error shows its own text. No path in this method writes to the
    // log.
    try {
        std::rethrow_exception(error);
    } catch (const ProjectMutationError &mutation) {
        return QString::fromUtf8(mutation.what());
    } catch (...) {
    }
    return QStringLiteral("Couldn't rename ") + quoted(project.name) + QStringLiteral(". Please try again.");
}

std::optional<QString> ProjectEditFailureTexts::projectArchive(const Project &project, const std::exception_ptr &error)
{
    // Archive and delete hand the error and their worded fallback to userFacingMessage.
    return userFacingMessage(
        error, QStringLiteral("Couldn't archive ") + quoted(project.name) + QStringLiteral(". Please try again."));
}

std::optional<QString> ProjectEditFailureTexts::projectDelete(const Project &project, const std::exception_ptr &error)
{
    return userFacingMessage(
        error, QStringLiteral("Couldn't delete ") + quoted(project.name) + QStringLiteral(". Please try again."));
}
