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

// A page model that keeps every change it is handed.
class ChangeRecordingModel : public CalendarLikeModel {
public:
    void applyStoreChange(const MacStoreChange &change) override { changes.append(change); }

    QList<MacStoreChange> changes;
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

// A revision names what it changed only to a model that heard of the one before: the first one
// handed, and the first after the page was away, ask the model to read the store afresh.
TEST_F(MacStoreRevisionHydratorTest, AModelThatMayHaveMissedRevisionsIsToldEverythingChanged)
{
    signedIn = alice;
    makeReady(alice);
    ChangeRecordingModel model;
    MacStoreModelWiring::wire(*store, model, alice);
    MacStoreRevisionHydrator hydrator(*store, model);
    hydrator.pageAppeared();
    const MacStoreChange first = MacStoreChange::ofTasks({QUuid::createUuid()});
    const MacStoreChange second = MacStoreChange::ofProjects({QUuid::createUuid()});
    const MacStoreChange third = MacStoreChange::ofOtherRows();

    MacDataStoreTestPeer::bumpRevision(*store, first);
    MacDataStoreTestPeer::bumpRevision(*store, second);
    hydrator.pageDisappeared();
    MacDataStoreTestPeer::bumpRevision(*store, first);
    hydrator.pageAppeared();
    MacDataStoreTestPeer::bumpRevision(*store, third);
    MacDataStoreTestPeer::bumpRevision(*store, first);

    EXPECT_EQ(model.changes, (QList<MacStoreChange>{MacStoreChange::all(), second, MacStoreChange::all(), first}));
}
