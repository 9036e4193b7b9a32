/*
 * Maps each kind of personal project deletion failure to the sentence My Home shows, and builds
 * the exception so that what() carries that sentence.
 */
#include "viewmodels/home/MacHomeDeletionError.h"

// message() runs before m_kind is set, so it must stay static and read only its argument.
MacHomeDeletionError::MacHomeDeletionError(Kind kind) : std::runtime_error(message(kind).toStdString()), m_kind(kind)
{
}

QString MacHomeDeletionError::message(Kind kind)
{
    switch (kind) {
    case Kind::notSignedIn:
        return QStringLiteral("Sign in again before deleting this project.");
    case Kind::accountChanged:
        return QStringLiteral("Your account changed before deletion finished. Refresh My Home.");
    case Kind::unavailable:
        return QStringLiteral("This Personal Project is no longer available to delete. Refresh My Home.");
    case Kind::deletionInProgress:
        return QStringLiteral("Another Personal Project deletion is still in progress.");
    case Kind::failed:
        return QStringLiteral("Zelvor could not delete this Personal Project. Refresh and try again.");
    // Raised after the backend confirmed the deletion but the local project store did not hold the
    // row, so only a refresh brings the screen in line.
    case Kind::refreshRequired:
        return QStringLiteral("The Personal Project was deleted. Refresh My Home to update this screen.");
    }
    return {};
}
