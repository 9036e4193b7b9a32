/*
 * Tests MacSession, which follows the authentication state and holds the macOS shell's pending
 * requests: the surface to show, reveals, quick-add presets and counters, smart-filter visibility,
 * the task command target, the registered main window, the search state with its keyboard
 * hand-back, notification activation claims and the sign-out alert. FakeSessionAuth,
 * FakeActivationRouting and FakeMainWindow let the tests push auth states, queue activations and
 * script how a window gives up or refuses focus. Some steps run on a later event-loop turn, so
 * those tests pump events or wait before they check.
 */
#include "FakeSessionPlatform.h"

#include "app/MacSession.h"
#include "support/EventLoopWait.h"
#include "support/LogCapture.h"
#include "ui/shell/MacTaskCommandTarget.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace {

const QUuid userA = QUuid::fromString(QStringLiteral("{0b2a5c0e-5a49-4a3c-9d6c-000000000001}"));
const QUuid userB = QUuid::fromString(QStringLiteral("{0b2a5c0e-5a49-4a3c-9d6c-000000000002}"));
const QUuid project = QUuid::fromString(QStringLiteral("{0b2a5c0e-5a49-4a3c-9d6c-0000000000aa}"));
const QUuid task = QUuid::fromString(QStringLiteral("{0b2a5c0e-5a49-4a3c-9d6c-0000000000bb}"));
const QUuid activationA = QUuid::fromString(QStringLiteral("{0b2a5c0e-5a49-4a3c-9d6c-0000000000c1}"));
const QUuid activationB = QUuid::fromString(QStringLiteral("{0b2a5c0e-5a49-4a3c-9d6c-0000000000c2}"));

class MacSessionTest : public ::testing::Test {
protected:
    // Sets auth and routing to the same user, so the claim checks see one signed-in recipient.
    void signIn(const QUuid &user)
    {
        auth.setState(AuthState::signedIn(user, QStringLiteral("someone@example.com")));
        activations.signedInUser = user;
    }
    // Builds an activation for the shared project with the given id and recipient.
    MacNotificationActivation activation(const QUuid &id, const QUuid &recipient)
    {
        MacNotificationActivation value;
        value.id = id;
        value.recipientUserId = recipient;
        value.projectId = project;
        return value;
    }

    FakeSessionAuth auth;
    FakeActivationRouting activations;
    MacSession session{auth, activations};
};

TEST_F(MacSessionTest, FollowsTheAuthenticationStateAndClearsPerAccountRequests)
{
    QSignalSpy surfaceChanges(&session, &MacSession::requestedSurfaceChanged);
    // The first unknown state must not emit a surface change.
    auth.setState(AuthState::unknown());
    EXPECT_FALSE(session.isSignedIn());
    EXPECT_EQ(surfaceChanges.count(), 0) << "the first unknown state clears nothing visible";

    signIn(userA);
    EXPECT_TRUE(session.isSignedIn());
    session.requestQuickAddInProject(project);
    session.setRequestedSurface(MacSurface(MacSurface::Kind::overdue));
    session.setPendingReveal(MacTaskReveal{project, task, false, std::nullopt});
    session.setCheckInsEnabled(false);

    // Signing in the same user again keeps every per-account request.
    signIn(userA);
    EXPECT_TRUE(session.requestedSurface().has_value()) << "the same user again clears nothing";

    // A change of account clears the surface and the reveal, but keeps the quick-add project and
    // the check-ins setting.
    signIn(userB);
    EXPECT_TRUE(session.isSignedIn());
    EXPECT_FALSE(session.requestedSurface());
    EXPECT_FALSE(session.pendingReveal());
    EXPECT_EQ(session.quickAddProjectId(), project) << "presets survive a change of account";
    EXPECT_EQ(session.checkInsEnabled(), false);

    session.setSmartFilterVisibility(QMap<QString, bool>{{QStringLiteral("stale"), false}});
    // Signing out resets the presets, the check-ins setting and the visibility map; with no map,
    // every filter reads as visible.
    auth.setState(AuthState::signedOut());
    EXPECT_FALSE(session.isSignedIn());
    EXPECT_FALSE(session.checkInsEnabled());
    EXPECT_FALSE(session.smartFilterVisibility());
    EXPECT_FALSE(session.quickAddProjectId());
    EXPECT_TRUE(session.isSmartFilterVisible(QStringLiteral("stale")));
}

TEST_F(MacSessionTest, CountersGrowByOneAndQuickAddPresetsFollowTheRequest)
{
    // Each request replaces the other preset: a lane clears the project and a project clears the
    // lane. All three requests bump quickAddToken, which reaches 3.
    session.requestQuickAddInPipelineLane(userA);
    EXPECT_EQ(session.quickAddPipelineLaneUserId(), userA);
    EXPECT_FALSE(session.quickAddProjectId());
    session.requestQuickAddInProject(project);
    EXPECT_EQ(session.quickAddProjectId(), project);
    EXPECT_FALSE(session.quickAddPipelineLaneUserId());
    session.requestQuickAdd();
    EXPECT_FALSE(session.quickAddProjectId());
    EXPECT_EQ(session.quickAddToken(), 3);

    session.requestNewProject();
    session.requestRefresh();
    session.requestRefresh();
    EXPECT_EQ(session.newProjectToken(), 1);
    EXPECT_EQ(session.refreshToken(), 2);

    // The composer is counted: two appearances and one disappearance leave it shown, and extra
    // disappearances stop at zero, so one appearance shows it again.
    session.quickAddComposerAppeared();
    session.quickAddComposerAppeared();
    session.quickAddComposerDisappeared();
    EXPECT_TRUE(session.isQuickAddComposerPresented());
    session.quickAddComposerDisappeared();
    session.quickAddComposerDisappeared();
    EXPECT_FALSE(session.isQuickAddComposerPresented());
    session.quickAddComposerAppeared();
    EXPECT_TRUE(session.isQuickAddComposerPresented()) << "the count never went below zero";
}

TEST_F(MacSessionTest, SmartFilterVisibilityAndTaskMenuTarget)
{
    // With no map or an empty one, every filter is visible; keys missing from a map default to
    // visible.
    EXPECT_TRUE(session.isSmartFilterVisible(QStringLiteral("overdue")));
    session.setSmartFilterVisibility(QMap<QString, bool>{});
    EXPECT_TRUE(session.isSmartFilterVisible(QStringLiteral("overdue")));
    session.setSmartFilterVisibility(
        QMap<QString, bool>{{QStringLiteral("overdue"), false}, {QStringLiteral("stale"), true}});
    EXPECT_FALSE(session.isSmartFilterVisible(QStringLiteral("overdue")));
    EXPECT_TRUE(session.isSmartFilterVisible(QStringLiteral("stale")));
    EXPECT_TRUE(session.isSmartFilterVisible(QStringLiteral("important")));

    MacTaskCommandTarget first;
    MacTaskCommandTarget second;
    session.setTaskCommands(&first);
    session.setTaskCommands(&second);
    // Resigning a target that is no longer current leaves the current one; only resigning the
    // current target clears it to null.
    session.resignTaskCommands(&first);
    EXPECT_EQ(session.taskCommands(), &second) << "a page that left late leaves the newer target";
    session.resignTaskCommands(&second);
    EXPECT_EQ(session.taskCommands(), nullptr);
}

TEST_F(MacSessionTest, RegisteredWindowKeepsTheSheetFlagAndFollowsOnlyItsOwnSheets)
{
    FakeMainWindow first;
    // A sheet already attached before registration sets the flag at once.
    first.sheets = 1;
    session.registerMainWindow(&first);
    EXPECT_TRUE(session.isMainWindowPresentingSheet()) << "a sheet shown before registration counts";
    // Beginning and ending one sheet still leaves the earlier sheet counted.
    first.beginSheet();
    first.endSheet();
    EXPECT_TRUE(session.isMainWindowPresentingSheet()) << "another sheet is still attached";
    first.endSheet();
    EXPECT_FALSE(session.isMainWindowPresentingSheet());

    first.sheets = 1;
    session.registerMainWindow(&first);
    EXPECT_TRUE(session.isMainWindowPresentingSheet()) << "registering again refreshes the flag";
    first.sheets = 0;

    FakeMainWindow second;
    // A new window replaces the old one, and from then on only the new window's sheets move the
    // flag.
    session.registerMainWindow(&second);
    EXPECT_FALSE(session.isMainWindowPresentingSheet());
    first.beginSheet();
    EXPECT_FALSE(session.isMainWindowPresentingSheet()) << "the old window no longer reports";
    second.beginSheet();
    EXPECT_TRUE(session.isMainWindowPresentingSheet());
}

TEST_F(MacSessionTest, QueuedServicePrefillBringsTheWindowForwardWhenItRegisters)
{
    // Queuing a prefill bumps the revision; with no window it waits, and registering a window
    // brings that window forward once.
    session.enqueueServiceQuickAdd(MacQuickAddPrefill{QStringLiteral("Buy milk"), std::nullopt});
    EXPECT_EQ(session.serviceQuickAddRevision(), 1);
    FakeMainWindow window;
    session.registerMainWindow(&window);
    EXPECT_EQ(window.broughtForward, 1);
    session.enqueueServiceQuickAdd(MacQuickAddPrefill{QStringLiteral("Call Sam"), QStringLiteral("about Friday")});
    // With a window registered, each new prefill brings it forward again.
    EXPECT_EQ(window.broughtForward, 2);
    // Prefills come out first in, first out, then nothing.
    EXPECT_EQ(session.takeServiceQuickAdd()->title, QStringLiteral("Buy milk"));
    EXPECT_EQ(session.takeServiceQuickAdd()->notes, QStringLiteral("about Friday"));
    EXPECT_FALSE(session.takeServiceQuickAdd());
}

TEST_F(MacSessionTest, PendingActivationReopensTheWindowThroughTheOpener)
{
    int opened = 0;
    // An activation queued with no window registered runs the opener.
    session.installOpenMainWindow([&opened] { ++opened; });
    activations.enqueue(activation(activationA, userA));
    EXPECT_EQ(opened, 1) << "no window registered: the opener runs";

    FakeMainWindow window;
    session.registerMainWindow(&window);
    EXPECT_EQ(window.broughtForward, 1);
    // Losing the window while the activation is still pending calls the opener again, but on a
    // later event-loop turn, hence the pumping.
    session.registerMainWindow(nullptr);
    zelvor::testing::processEventsFor(20);
    EXPECT_EQ(opened, 2) << "losing the window with an activation pending reopens it on the next turn";
}

TEST_F(MacSessionTest, FailedSignOutShowsTheAlertAndTryAgainRepeatsIt)
{
    signIn(userA);
    // The fake fails sign-out with this message; the logged reason comes from the fake.
    auth.failSignOut = true;
    auth.failureMessage = QStringLiteral("Zelvor couldn't sign you out safely.");
    LogCapture log(QStringLiteral(".Auth"));
    session.signOut();
    ASSERT_TRUE(zelvor::testing::waitUntil([&] { return session.isSignOutAlertPresented(); }));
    EXPECT_EQ(session.signOutAlertText(), QStringLiteral("Zelvor couldn't sign you out safely."));
    EXPECT_TRUE(log.contains(QStringLiteral("macOS sign out failed: the network is down")));

    // Answering no closes the alert, clears the service's message and keeps the user signed in.
    session.answerSignOutAlert(false);
    EXPECT_FALSE(session.isSignOutAlertPresented());
    EXPECT_FALSE(auth.signOutErrorMessage()) << "closing the alert clears the service's message";
    EXPECT_TRUE(session.isSignedIn());

    // With no message from the service, the alert falls back to signOutFallbackText.
    auth.failureMessage.reset();
    session.signOut();
    ASSERT_TRUE(zelvor::testing::waitUntil([&] { return session.isSignOutAlertPresented(); }));
    EXPECT_EQ(session.signOutAlertText(), MacSession::signOutFallbackText);

    auth.failSignOut = false;
    // Answering yes tries again; three sign-out calls in all, two failures and then a success.
    session.answerSignOutAlert(true);
    ASSERT_TRUE(zelvor::testing::waitUntil([&] { return !session.isSignedIn(); }));
    EXPECT_EQ(auth.signOutCalls, 3);
    EXPECT_FALSE(session.isSignOutAlertPresented());
}

class MacSessionSearchTest : public MacSessionTest {
protected:
    // The field is in the window and holds focus before the window registers, so search has a
    // field to remember.
    void SetUp() override
    {
        window.items = {&field};
        window.focus = &field;
        session.registerMainWindow(&window);
    }
    FakeMainWindow window;
    QObject field;
};

TEST_F(MacSessionSearchTest, SearchTakesTheKeyboardAndHandsItBack)
{
    LogCapture log(QStringLiteral(".UI"));
    // Opening search takes the focus away from the field.
    session.toggleSearch();
    EXPECT_TRUE(session.isSearchPresented());
    EXPECT_EQ(window.focus, nullptr);

    // Closing search hands focus back at once, so the deferred attempt later finds nothing to do
    // and logs nothing.
    session.toggleSearch();
    EXPECT_FALSE(session.isSearchPresented());
    EXPECT_EQ(window.focus, &field);
    EXPECT_TRUE(log.contains(QStringLiteral("Search: keyboard handed back on dismissal")));
    zelvor::testing::processEventsFor(20);
    EXPECT_FALSE(log.contains(QStringLiteral("the turn after dismissal")))
        << "the field already had the keyboard when the deferred attempt ran";
}

TEST_F(MacSessionSearchTest, DeferredHandBackRunsWhenTheWindowHeldTheKeyboardAgain)
{
    LogCapture log(QStringLiteral(".UI"));
    session.toggleSearch();
    // The window refuses focus at dismissal, so the hand-back fails and is logged; the deferred
    // attempt on the next turn succeeds.
    window.refuseFocus = true;
    session.dismissSearch();
    EXPECT_TRUE(log.contains(QStringLiteral("refused first responder on dismissal")));
    window.refuseFocus = false;
    zelvor::testing::processEventsFor(20);
    EXPECT_EQ(window.focus, &field);
    EXPECT_TRUE(log.contains(QStringLiteral("Search: keyboard handed back on the turn after dismissal")));
}

TEST_F(MacSessionSearchTest, SearchIgnoredOrForgetfulWhereItMustBe)
{
    LogCapture log(QStringLiteral(".UI"));
    // A window that is not key ignores the toggle and logs why.
    window.key = false;
    session.toggleSearch();
    EXPECT_FALSE(session.isSearchPresented());
    EXPECT_TRUE(log.contains(QStringLiteral("Search: Ctrl+K ignored, the shell window is not key")));

    window.key = true;
    session.toggleSearch();
    window.items.clear(); // the field left the window while search was open
    // A field no longer in the window at dismissal is forgotten, so a later hand-back leaves focus
    // empty even after the field returns.
    session.dismissSearch();
    EXPECT_EQ(window.focus, nullptr);
    window.items = {&field};
    session.handBackKeyboard(QStringLiteral("later"));
    EXPECT_EQ(window.focus, nullptr) << "the forgotten field does not come back";

    window.focus = &field;
    // The window refuses to give up focus; search opens anyway and the refusal is logged.
    window.refuseResign = true;
    session.toggleSearch();
    EXPECT_TRUE(session.isSearchPresented()) << "search opens even when the window keeps the keyboard";
    EXPECT_TRUE(log.contains(QStringLiteral("refused to give up first responder")));
}

TEST_F(MacSessionSearchTest, ReopeningSearchCancelsThePendingHandBack)
{
    session.toggleSearch();
    window.refuseFocus = true;
    session.dismissSearch();
    window.refuseFocus = false;
    // Reopening search before the deferred turn cancels the hand-back, so the field stays
    // unfocused.
    session.toggleSearch();
    zelvor::testing::processEventsFor(20);
    EXPECT_EQ(window.focus, nullptr);
    EXPECT_TRUE(session.isSearchPresented());
}

TEST_F(MacSessionTest, ClaimsOnlyTheSignedInRecipientsHeadActivation)
{
    signIn(userA);
    // Only the head activation can be claimed, and only for the signed-in recipient; userB is
    // refused.
    activations.enqueue(activation(activationA, userA));
    EXPECT_FALSE(session.claimNotificationActivation(activationA, userB));
    EXPECT_TRUE(session.claimNotificationActivation(activationA, userA));
    // prepend makes activationB the head, yet its claim fails because activationA is still held.
    activations.queue.prepend(activation(activationB, userA));
    EXPECT_FALSE(session.claimNotificationActivation(activationB, userA)) << "another claim is held";
    EXPECT_EQ(session.claimedNotificationActivationId(), activationA);
}

TEST_F(MacSessionTest, AcknowledgingClearsOnlyWhatCarriesThatActivation)
{
    signIn(userA);
    activations.enqueue(activation(activationA, userA));
    ASSERT_TRUE(session.claimNotificationActivation(activationA, userA));
    // A project reveal for the claimed activation requests that project's surface.
    session.requestProjectNotificationReveal(project, activationA);
    EXPECT_EQ(session.requestedSurface(), MacSurface::project(project));
    session.setPendingReveal(MacTaskReveal{project, task, false, activationB});

    // Acknowledging activationA clears the claim and the project reveal tied to it; the reveal
    // tied to activationB and the requested surface stay.
    EXPECT_TRUE(session.acknowledgeNotificationReveal(activationA));
    EXPECT_FALSE(session.claimedNotificationActivationId());
    EXPECT_FALSE(session.pendingProjectNotificationReveal());
    EXPECT_TRUE(session.pendingReveal()) << "a reveal of another activation stays";
    EXPECT_EQ(session.requestedSurface(), MacSurface::project(project));

    session.setPendingReveal(MacTaskReveal{project, task, false, std::nullopt});
    // Releasing activationB leaves a reveal that carries no activation, and acknowledging
    // activationB returns false.
    session.releaseNotificationReveal(activationB);
    EXPECT_TRUE(session.pendingReveal()) << "a reveal that no notification asked for is never cleared";
    EXPECT_FALSE(session.acknowledgeNotificationReveal(activationB));
}

TEST_F(MacSessionTest, ClosingTheWindowReleasesEveryHeldActivationOnce)
{
    signIn(userA);
    FakeMainWindow window;
    session.registerMainWindow(&window);
    activations.enqueue(activation(activationA, userA));
    ASSERT_TRUE(session.claimNotificationActivation(activationA, userA));
    // A calendar reveal requests the team calendar surface.
    session.requestCalendarReveal(task, std::nullopt, activationA);
    EXPECT_EQ(session.requestedSurface(), MacSurface(MacSurface::Kind::teamCalendar));

    // Unregistering while signed in releases each held activation once, clears the calendar reveal
    // and the surface, and leaves the activation queued but unclaimed.
    session.registerMainWindow(nullptr);
    EXPECT_EQ(activations.released, QList<QUuid>{activationA});
    EXPECT_FALSE(session.pendingCalendarReveal());
    EXPECT_FALSE(session.requestedSurface());
    EXPECT_EQ(activations.queue.size(), 1) << "a released activation stays queued";
    EXPECT_FALSE(activations.claimed);
}

TEST_F(MacSessionTest, ClosingTheWindowWhileSignedOutKeepsTheRequestedSurface)
{
    FakeMainWindow window;
    session.registerMainWindow(&window);
    session.setRequestedSurface(MacSurface(MacSurface::Kind::trackers));
    session.setPendingReveal(MacTaskReveal{project, task, false, activationA});
    // Signed out, unregistering drops the pending reveal but keeps the requested surface and
    // releases nothing.
    session.registerMainWindow(nullptr);
    EXPECT_FALSE(session.pendingReveal());
    EXPECT_TRUE(session.requestedSurface());
    EXPECT_TRUE(activations.released.isEmpty());
}

} // namespace
