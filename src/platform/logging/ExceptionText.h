#pragma once

#include <QString>

#include <exception>

namespace zelvor::logging {

// What a caught failure says, for a log line: the exception's own text, or "unknown error" for
// something that is not a std::exception (or no failure at all). Never shown to the user.
QString exceptionText(const std::exception_ptr &failure);
QString exceptionText(const std::exception &failure);

} // namespace zelvor::logging
