/*
 * Checks that wiring a hydratable page model to the store gives it the store's snapshot, its
 * calendar and notification handles, and writes scoped to the user it was wired for. A minimal
 * model records how often it hydrated, the projects it read and the project selected. A model
 * wired for a user who does not own the store reads an empty snapshot, cannot be preselected, and
 * its notification writes never reach the store.
 */
#include "StoreTestFixture.h"
#include "support/MacDataStoreTestPeer.h"

#include "store/MacStoreModelWiring.h"

namespace {

// A page model with the calendar and notification handles, which hydrates from its source.
class CalendarLikeModel : public MacStoreHydratable {
public:
    const std::optional<TaskStoreSource> &source() const override { return m_source; }
    void setSource(std::optional<TaskStoreSource> source) override { m_source = std::move(source); }
    // Counts calls and copies the projects of the current snapshot, or clears them when no source
    // is set.
    void hydrate() override
    {
        ++hydrations;
        projects = m_source ? m_source->snapshot().projects : QList<Project>();
    }
    void selectProject(const QUuid &id) { selected = id; }

    std::optional<CalendarStoreSource> calendarStore;
    std::optional<NotificationStoreSource> notificationStore;
    QList<Project> projects;
    std::optional<QUuid> selected;
    int hydrations = 0;

private:
    std::optional<TaskStoreSource> m_source;
};

} // namespace

class MacStoreModelWiringTest : public StoreTest { };

TEST_F(MacStoreModelWiringTest, AWiredModelReadsAndWritesForItsUserOnly)
{
    signedIn = alice;
    makeReady(alice);
    const Project project = teamProject();
    MacDataStoreTestPeer::applyProject(*store, project, alice);

    CalendarLikeModel alices;
    // One call hydrates exactly once, so the model holds alice's project right after wiring.
    MacStoreModelWiring::wireAndHydrate(*store, alices, alice);
    EXPECT_EQ(alices.hydrations, 1);
    EXPECT_EQ(alices.projects, (QList<Project>{project}));
    ASSERT_TRUE(alices.calendarStore && alices.notificationStore);
    MacStoreModelWiring::preselectProject(alices, project.id);
    EXPECT_EQ(alices.selected, project.id);

    // Made for another user: hydrated from the empty snapshot, nothing to preselect, no writes.
    CalendarLikeModel bobs;
    // bob is not the store's owner, so his model hydrates to an empty project list.
    MacStoreModelWiring::wireAndHydrate(*store, bobs, bob);
    EXPECT_TRUE(bobs.projects.isEmpty());
    MacStoreModelWiring::preselectProject(bobs, project.id);
    EXPECT_FALSE(bobs.selected);
    // Notifications applied through bob's handle are dropped, while the same write through alice's
    // handle lands in the store.
    bobs.notificationStore->apply({AppNotification{}});
    EXPECT_TRUE(store->state().notifications.isEmpty());
    alices.notificationStore->apply({AppNotification{}});
    EXPECT_EQ(store->state().notifications.size(), 1);
}
