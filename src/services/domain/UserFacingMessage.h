#pragma once

#include <QtCore/QString>

#include <exception>
#include <optional>

// What a page shows for a failed operation: the error's own message (our errors carry the text
// meant for the user), or a generic request to try again for anything else. A cancellation
// (work the user or a sign-out ended) is not a failure: it has no message, and the page shows
// nothing. Log text, such as "unknown error", never reaches the user through this.
std::optional<QString> userFacingMessage(const std::exception_ptr &failure);
// The page's own wording for a failure, or none for a cancellation.
std::optional<QString> userFacingMessage(const std::exception_ptr &failure, const QString &message);
