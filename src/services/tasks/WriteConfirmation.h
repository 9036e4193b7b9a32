#pragma once

#include <QtCore/QtGlobal>

#include <optional>

// What the exact row count of a write says about it: the backend sent no count, changed fewer
// rows than asked for (refused by its policies or already gone), or changed them all.
enum class WriteConfirmation { unconfirmed, matchedTooFew, confirmed };

inline WriteConfirmation confirmWrite(const std::optional<qint64> &count, qint64 expectedRows = 1)
{
    if (!count)
        return WriteConfirmation::unconfirmed;
    return *count >= expectedRows ? WriteConfirmation::confirmed : WriteConfirmation::matchedTooFew;
}
