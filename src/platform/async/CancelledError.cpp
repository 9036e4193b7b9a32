/*
 * Defines the cancellation exception and two ways to test for it.
 */
#include "platform/async/CancelledError.h"

namespace zelvor::async {

CancelledError::CancelledError() : std::runtime_error("cancelled")
{
}

bool isCancellation(const std::exception &error)
{
    return dynamic_cast<const CancelledError *>(&error) != nullptr;
}

bool isCancellation(const std::exception_ptr &error)
{
    if (!error) {
        return false;
    }
    try {
        // Rethrowing is the only way to look at the type inside an exception_ptr; catching by the
        // base class matches derived types too.
        std::rethrow_exception(error);
    } catch (const CancelledError &) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace zelvor::async
