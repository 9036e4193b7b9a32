#pragma once

#include <QtCore/QString>

#include <exception>

// What a page shows for a failed operation: the error's own message (our errors carry the text
// meant for the user), or a generic request to try again for anything else. Log text, such as
// "unknown error", never reaches the user through this.
QString userFacingMessage(const std::exception_ptr &failure);
