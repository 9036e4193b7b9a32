/*
 * Checks that isCancellationError accepts a CancelledError both as a plain exception and wrapped
 * in an exception_ptr, and rejects other errors in either form.
 */
#include "services/domain/CancellationRules.h"

#include "platform/async/CancelledError.h"

#include <gtest/gtest.h>

namespace {

TEST(IsCancellationError, OnlyCancelledWorkIsACancellation)
{
    EXPECT_TRUE(isCancellationError(zelvor::async::CancelledError()));
    EXPECT_TRUE(isCancellationError(std::make_exception_ptr(zelvor::async::CancelledError())));

    EXPECT_FALSE(isCancellationError(std::runtime_error("The request timed out.")));
    EXPECT_FALSE(isCancellationError(std::make_exception_ptr(std::runtime_error("boom"))));
}

} // namespace
