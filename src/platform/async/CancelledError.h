#pragma once

#include <exception>
#include <stdexcept>

namespace zelvor::async {

// Ends work that was cancelled. It is not a failure: pages and toasts never show it,
// so error handlers test for it (isCancellation) before reporting anything.
class CancelledError : public std::runtime_error {
public:
    CancelledError();
};

// True when the exception is a CancelledError (or derives from one).
bool isCancellation(const std::exception &error);
bool isCancellation(const std::exception_ptr &error);

} // namespace zelvor::async
