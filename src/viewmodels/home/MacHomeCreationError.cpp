/*
 * Maps each kind of My Home creation failure to the sentence the page shows, and builds the
 * exception so that what() carries the same sentence.
 */
#include "viewmodels/home/MacHomeCreationError.h"

MacHomeCreationError::MacHomeCreationError(Kind kind) : std::runtime_error(message(kind).toStdString()), m_kind(kind)
{
}

QString MacHomeCreationError::message(Kind kind)
{
    switch (kind) {
    case Kind::notSignedIn:
        return QStringLiteral("Sign in again before adding personal work.");
    case Kind::accountChanged:
        return QStringLiteral("Your account changed before this could be added. Please try again.");
    case Kind::projectCreationInProgress:
        return QStringLiteral("A personal project change is already in progress.");
    }
    // Reached only for a value outside the three listed kinds, which gives an empty message.
    return {};
}
