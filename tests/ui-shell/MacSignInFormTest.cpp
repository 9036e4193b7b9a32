/*
 * Tests the Mac sign-in form against an in-memory demo backend. It covers when the form lets the
 * user submit, what it shows and clears after a failed attempt, what it sends, and how backend
 * failures turn into on-screen text. Each test gets its own client and a form bound to it.
 */
#include "ui/shell/MacSignInForm.h"
#include "platform/backend/AuthClient.h"
#include "platform/backend/BackendError.h"
#include "support/DemoBackend.h"
#include "support/EventLoopWait.h"
#include "support/LogCapture.h"
#include "support/QtTestApp.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

using zelvor::testing::DemoBackend;

namespace {

class MacSignInFormTest : public ::testing::Test {
protected:
    void SetUp() override { ensureQtApp(); }

    // Declared before the form, so it is built first and destroyed last; the form is constructed
    // from a reference to it.
    std::unique_ptr<zelvor::backend::BackendClient> client = DemoBackend::client();
    MacSignInForm form{*client};
};

TEST_F(MacSignInFormTest, SubmitNeedsAnEmailAndAnyPassword)
{
    form.setEmail(QStringLiteral("   \n"));
    form.setPassword(QStringLiteral("secret"));
    // An email of only whitespace, newline included, blocks submitting even with a password.
    EXPECT_FALSE(form.canSubmit());
    form.setEmail(QStringLiteral("maya@example.com"));
    form.setPassword(QString());
    EXPECT_FALSE(form.canSubmit());
    form.setPassword(QStringLiteral("   "));
    EXPECT_TRUE(form.canSubmit()) << "a password of spaces counts as entered";
}

TEST_F(MacSignInFormTest, FailedSignInShowsTheReasonAndEmptiesThePassword)
{
    // Captures the Auth category's log lines, so the test can find the code and status that stay
    // off the screen.
    LogCapture log(QStringLiteral("Auth"));
    QSignalSpy focus(&form, &MacSignInForm::passwordFocusRequested);
    form.setEmail(DemoBackend::person(QStringLiteral("maya")).email);
    form.setPassword(QStringLiteral("not the password"));
    form.submit();
    EXPECT_TRUE(form.isSubmitting());
    EXPECT_FALSE(form.canSubmit()) << "no second attempt while one runs";
    // submit sets isSubmitting at once and the answer arrives later, so the test runs the event
    // loop until it clears.
    ASSERT_TRUE(zelvor::testing::waitUntil([this] { return !form.isSubmitting(); }));
    // The service's sentence, without its code or status; those go to the log.
    EXPECT_EQ(form.errorMessage(), QStringLiteral("Invalid login credentials"));
    const QString logged = log.lines().join(u'\n');
    EXPECT_TRUE(logged.contains(QStringLiteral("invalid_credentials")) && logged.contains(QStringLiteral("HTTP 400")))
        << logged.toStdString();
    // A failure empties the password and asks once for focus on that field.
    EXPECT_TRUE(form.password().isEmpty());
    EXPECT_EQ(focus.count(), 1);
    EXPECT_FALSE(client->auth().currentSession());
}

TEST_F(MacSignInFormTest, SendsTheTrimmedEmailAndKeepsWhatWasTyped)
{
    // Spaces before and a newline after the demo email: sign-in succeeds only if the form trims
    // before sending.
    const QString typed =
        QStringLiteral("  ") + DemoBackend::person(QStringLiteral("maya")).email + QStringLiteral("\n");
    form.setEmail(typed);
    form.setPassword(DemoBackend::person(QStringLiteral("maya")).password);
    form.submit();
    ASSERT_TRUE(zelvor::testing::waitUntil([this] { return !form.isSubmitting(); }));
    EXPECT_TRUE(form.errorMessage().isEmpty()) << form.errorMessage().toStdString();
    EXPECT_EQ(form.email(), typed);
    ASSERT_TRUE(client->auth().currentSession());
    EXPECT_EQ(client->auth().currentSession()->user.id, DemoBackend::maya);
}

TEST(MacSignInFormMessageTest, ShowsTheServiceSentenceAndNeverItsCodeOrStatus)
{
    using zelvor::backend::BackendError;
    // Wraps any thrown value, not only exceptions, in an exception_ptr, the form userMessage
    // takes.
    const auto messageFor = [](auto failure) { return MacSignInForm::userMessage(std::make_exception_ptr(failure)); };
    EXPECT_EQ(messageFor(BackendError(BackendError::Kind::Api, QStringLiteral("Email not confirmed"), 400,
                                      QStringLiteral("email_not_confirmed"))),
              QStringLiteral("Email not confirmed"));
    // A blank API message falls back to the generic failure text.
    EXPECT_EQ(messageFor(BackendError(BackendError::Kind::Api, QStringLiteral("  "), 422, QStringLiteral("x"))),
              MacSignInForm::failedText);
    EXPECT_EQ(messageFor(BackendError(BackendError::Kind::Transport, QStringLiteral("Connection refused"))),
              MacSignInForm::unreachableText);
    EXPECT_EQ(messageFor(BackendError(BackendError::Kind::Timeout, QStringLiteral("timed out"))),
              MacSignInForm::unreachableText);
    // A bare HTTP status gives the generic text even though it carries a message.
    EXPECT_EQ(messageFor(BackendError(BackendError::Kind::HttpStatus,
                                      QStringLiteral("The backend answered with status 502: <html>"), 502)),
              MacSignInForm::failedText);
    EXPECT_EQ(messageFor(std::runtime_error("internal detail")), MacSignInForm::failedText);
    // A thrown int, not derived from std::exception, still yields the generic text.
    EXPECT_EQ(messageFor(42), MacSignInForm::failedText);
}

} // namespace
