/*
 * Tests the page state that decides what is open on the pipeline board. MacPipelineExpansion keeps
 * at most one card open, keyed by lane person and task. MacPipelinePoolPresentation keeps at most
 * one lane's pool open and follows the lanes' task lists through sync. Signal spies check that
 * only the controllers whose state really changes send a notice.
 */
#include "ui-pipeline/PipelinePageRows.h"
#include "ui/pipeline/MacPipelineExpansion.h"
#include "ui/pipeline/MacPipelinePoolPresentation.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

using namespace pipeline_page_rows;

namespace {

TEST(MacPipelineExpansionTest, AtMostOneCardIsOpenAndOnlyTheControllersInvolvedChange)
{
    MacPipelineExpansion expansion;
    // A key pairs a lane's person with a task; a and sameTaskOtherLane share task 10 in different
    // lanes, so expansion is per card in each lane, not per task.
    const MacPipelineRowKey a{id(1), id(10)}, b{id(1), id(11)}, sameTaskOtherLane{id(2), id(10)};
    auto *ca = expansion.controllerFor(a);
    auto *cb = expansion.controllerFor(b);
    auto *cOther = expansion.controllerFor(sameTaskOtherLane);
    QSignalSpy aSpy(ca, &MacPipelineToggleController::isOpenChanged);
    QSignalSpy otherSpy(cOther, &MacPipelineToggleController::isOpenChanged);
    QSignalSpy current(&expansion, &MacPipelineExpansion::currentKeyChanged);

    // toggle opens a, so currentKey changes once; opening a again emits nothing. open(b) then
    // closes a, which gives a's spy two notices: one to open and one to close.
    expansion.toggle(a);
    EXPECT_TRUE(ca->isOpen());
    EXPECT_FALSE(cOther->isOpen()) << "the same task in another lane stays closed";
    expansion.open(a);
    EXPECT_EQ(current.count(), 1) << "opening the current card again publishes nothing";

    expansion.open(b);
    EXPECT_FALSE(ca->isOpen());
    EXPECT_TRUE(cb->isOpen());
    EXPECT_EQ(expansion.currentKey(), b);
    EXPECT_EQ(aSpy.count(), 2);
    EXPECT_EQ(otherSpy.count(), 0);

    // Toggling the open card closes it and clears the current key.
    expansion.toggle(b);
    EXPECT_FALSE(cb->isOpen());
    EXPECT_EQ(expansion.currentKey(), std::nullopt);
    const int published = current.count();
    expansion.close();
    EXPECT_EQ(current.count(), published) << "closing with nothing open changes nothing";
    // The same key returns the same controller pointer, so a card rebuilt by the view attaches to
    // the state it had.
    EXPECT_EQ(expansion.controllerFor(a), ca) << "a card finds its controller again";
}

TEST(MacPipelinePoolPresentationTest, OnePoolOpensAtATimeAndFollowsItsLane)
{
    MacPipelinePoolPresentation pools;
    const QUuid ana = id(1), ben = id(2);
    QSignalSpy visibility(pools.visibility(), &MacPipelineToggleController::isOpenChanged);

    pools.close();
    EXPECT_EQ(visibility.count(), 0) << "closing with nothing open notifies nobody";

    // toggle takes the lane's person and the task ids in that lane's pool.
    pools.toggle(ana, {id(10)});
    EXPECT_TRUE(pools.controller(ana)->isOpen());
    // Moving from ana's pool to ben's leaves the shared visibility open, so its spy stays at the
    // one notice from the first toggle.
    pools.toggle(ben, {id(20), id(21)});
    EXPECT_FALSE(pools.controller(ana)->isOpen());
    EXPECT_TRUE(pools.controller(ben)->isOpen());
    EXPECT_EQ(visibility.count(), 1) << "switching pools keeps the page's visibility open without a notice";
    EXPECT_TRUE(pools.isPresenting({ben, id(21)}));
    EXPECT_FALSE(pools.isPresenting({ana, id(10)}));

    pools.toggle(ben, {id(20), id(21)});
    EXPECT_FALSE(pools.visibility()->isOpen()) << "a second click on the same pill closes it";

    pools.toggle(ana, {id(10)});
    // Toggling any lane with an empty list closes whatever pool is open, even another lane's.
    pools.toggle(ben, {});
    EXPECT_FALSE(pools.controller(ana)->isOpen()) << "an empty pool closes whatever is open";

    pools.toggle(ana, {id(10)});
    // An open pool takes the task list sync gives for its lane, and ana's pool moves from task 10
    // to 12. Then ana gets an empty list, so it closes.
    pools.sync({{ana, {id(12)}}, {ben, {}}});
    EXPECT_TRUE(pools.isPresenting({ana, id(12)})) << "an open pool takes its lane's new tasks";
    pools.sync({{ana, {}}});
    EXPECT_EQ(pools.currentPersonId(), std::nullopt) << "an emptied pool closes";
    EXPECT_FALSE(pools.visibility()->isOpen());

    pools.toggle(ben, {id(20)});
    MacPipelineToggleController *before = pools.controller(ben);
    // Ben is missing from this sync, so his open pool closes; the next request for his controller
    // makes a new one.
    pools.sync({{ana, {}}});
    EXPECT_FALSE(before->isOpen()) << "a lane that left closes its pool";
    MacPipelineToggleController *after = pools.controller(ben);
    EXPECT_NE(after, before) << "a lane that left loses its controller";
    EXPECT_FALSE(after->isOpen());
}

} // namespace
