#include "store/StoreTestFixture.h"
#include "support/MacDataStoreTestPeer.h"

#include "store/MacStoreModelWiring.h"
#include "viewmodels/tasks/MacStoreRevisionHydrator.h"

namespace {

// A page model with the calendar and notification handles, which hydrates from its source.
class CalendarLikeModel : public MacStoreHydratable {
public:
    const std::optional<TaskStoreSource> &source() const override { return m_source; }
    void setSource(std::optional<TaskStoreSource> source) override { m_source = std::move(source); }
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

class MacStoreRevisionHydratorTest : public StoreTest { };

TEST_F(MacStoreRevisionHydratorTest, AnAppearedPageHydratesItsModelOnEveryRevisionChange)
{
    signedIn = alice;
    makeReady(alice);
    CalendarLikeModel model;
    MacStoreModelWiring::wire(*store, model, alice);
    MacStoreRevisionHydrator hydrator(*store, model);

    MacDataStoreTestPeer::bumpRevision(*store);
    EXPECT_EQ(model.hydrations, 0); // not shown yet
    hydrator.pageAppeared();
    hydrator.pageAppeared();
    EXPECT_EQ(model.hydrations, 0); // appearing does not hydrate
    store->applyLocalProject(teamProject(), alice);
    EXPECT_EQ(model.hydrations, 1);
    EXPECT_EQ(model.projects.size(), 1);
    hydrator.pageDisappeared();
    MacDataStoreTestPeer::bumpRevision(*store);
    EXPECT_EQ(model.hydrations, 1);
}
