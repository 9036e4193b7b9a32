/*
 * Both overloads forward to the async layer's cancellation test.
 */
#include "services/domain/CancellationRules.h"

#include "platform/async/CancelledError.h"

bool isCancellationError(const std::exception &error)
{
    return zelvor::async::isCancellation(error);
}

bool isCancellationError(const std::exception_ptr &error)
{
    return zelvor::async::isCancellation(error);
}
