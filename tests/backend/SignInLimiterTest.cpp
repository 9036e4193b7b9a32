// The sliding window behind the sign-in limits.
#include "SignInLimiter.h"

#include <gtest/gtest.h>

namespace {

TEST(SignInLimiter, RefusesOnceAKeyUsedItsAttemptsAndAllowsAgainAsTheyAgeOut)
{
    // Three attempts per 1000 time units for each key. Attempts at 0, 100 and 200 fill key a. At
    // 1000 the attempt at 0 is exactly 1000 old and no longer counts, so 100, 200 and 1000 fill it
    // again and 1050 is refused.
    SignInLimiter limiter(3, 1000);
    EXPECT_TRUE(limiter.allow("a", 0));
    EXPECT_TRUE(limiter.allow("a", 100));
    EXPECT_TRUE(limiter.allow("a", 200));
    EXPECT_FALSE(limiter.allow("a", 300));
    EXPECT_TRUE(limiter.allow("b", 300)) << "each key has its own share";
    EXPECT_FALSE(limiter.allow("a", 999)) << "a refused attempt is not counted, but the first is still inside";
    EXPECT_TRUE(limiter.allow("a", 1000)) << "the first attempt left the window";
    EXPECT_FALSE(limiter.allow("a", 1050));
    EXPECT_TRUE(limiter.allow("a", 5000)) << "after a quiet window the key starts over";
}

} // namespace
