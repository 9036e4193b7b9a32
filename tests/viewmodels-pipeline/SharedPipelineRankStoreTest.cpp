#include "support/DemoBackend.h"
#include "support/QtTestApp.h"

#include "services/directory/DirectoryStore.h"
#include "viewmodels/pipeline/SharedPipelineRankStore.h"

#include <gtest/gtest.h>

using zelvor::testing::DemoBackend;
using zelvor::testing::run;

// The one store the application makes, holding one account's ranks at a time.
TEST(SharedPipelineRankStoreTest, RanksAreForgottenAtSignOutAndWhenAnotherAccountStarts)
{
    ensureQtApp();
    const auto client = DemoBackend::signedIn(QStringLiteral("maya"));
    DirectoryStore directory(*client);
    SharedPipelineRankStore shared(
        *client, [] { return std::optional<QUuid>(DemoBackend::maya); }, directory);
    const auto loaded = [&] {
        run(shared.store().load());
        return !shared.store().ranks().isEmpty() && shared.store().hasLoaded();
    };

    shared.workspaceStarted(DemoBackend::maya);
    ASSERT_TRUE(loaded());
    // The same account again (a refresh, a wake-up): what is held stays.
    shared.workspaceStarted(DemoBackend::maya);
    EXPECT_FALSE(shared.store().ranks().isEmpty());

    shared.workspaceStarted(DemoBackend::theo);
    EXPECT_TRUE(shared.store().ranks().isEmpty());
    EXPECT_FALSE(shared.store().hasLoaded());

    ASSERT_TRUE(loaded());
    shared.signedOut();
    EXPECT_TRUE(shared.store().ranks().isEmpty());
    EXPECT_FALSE(shared.store().hasLoaded());

    // After a sign-out the first account to start keeps what it then loads.
    shared.workspaceStarted(DemoBackend::maya);
    ASSERT_TRUE(loaded());
    shared.workspaceStarted(DemoBackend::maya);
    EXPECT_FALSE(shared.store().ranks().isEmpty());
}
