/*
 * Pins SupabaseService's fixed client options and how it joins web-app paths, without contacting
 * any backend.
 */
#include "services/session/SupabaseService.h"

#include <gtest/gtest.h>

TEST(SupabaseServiceTest, ClientSettingsAreTheProductsFixedOnes)
{
    const auto options = SupabaseService::clientOptions();
    EXPECT_EQ(options.realtime.heartbeatInterval, std::chrono::seconds(25));
    EXPECT_EQ(options.realtime.reconnectDelay, std::chrono::seconds(7));
    EXPECT_EQ(options.realtime.timeoutInterval, std::chrono::seconds(10));
    EXPECT_EQ(options.realtime.maxRetryAttempts, 5);
    EXPECT_EQ(options.realtime.protocolVersion, QStringLiteral("2.0.0"));
    EXPECT_TRUE(options.realtime.disconnectOnSessionLoss);
    EXPECT_TRUE(options.realtime.connectOnSubscribe);
    EXPECT_EQ(options.auth.flowType, zelvor::backend::AuthFlowType::Pkce);
    EXPECT_TRUE(options.auth.autoRefreshToken);
    // A locally stored session is not reported as the initial session.
    EXPECT_FALSE(options.auth.emitLocalSessionAsInitialSession);
}

TEST(SupabaseServiceTest, WebApplicationEndpointsSitUnderTheBaseWithOneSlash)
{
    const QUrl url = SupabaseService::webAppURL(QStringLiteral("api/device-token"));
    // The base, stripped of any trailing slash, must be joined to the path by exactly one slash,
    // and no query may be added.
    EXPECT_EQ(url.toString(),
              SupabaseService::webAppBaseURL().toString(QUrl::StripTrailingSlash)
                  + QStringLiteral("/api/device-token"));
    EXPECT_FALSE(url.hasQuery());
}
