#pragma once

#include <exception>

// Whether a caught failure is a cancellation (a cancelled task, or an aborted network request,
// which the async layer ends with its cancellation error). Callers test every caught failure
// with it before they report it: a cancellation is never shown and never logged as a failure.
bool isCancellationError(const std::exception &error);
bool isCancellationError(const std::exception_ptr &error);
