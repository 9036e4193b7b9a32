/*
 * Checks the sign-in form against the demo backend. It checks which email and password texts allow
 * submitting. It checks that a failed attempt blocks a second submit while it runs, then shows an
 * error, empties the password and asks once for password focus. It checks that a good attempt
 * sends the trimmed email, leaves the typed text in the field and opens the expected user's
 * session. Each test gets a fresh client and form.
 */
#include "mac/shell/MacSignInForm.h"
#include "platform/backend/AuthClient.h"
#include "support/DemoBackend.h"
#include "support/EventLoopWait.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

using zelvor::testing::DemoBackend;

namespace {

class MacSignInFormTest : public ::testing::Test {
protected:
    void SetUp() override { zelvor::testing::ensureApplication(); }

    // Declared before form, so it is built first and destroyed last; the form holds a reference to
    // the client this pointer owns.
    std::unique_ptr<zelvor::backend::BackendClient> client = DemoBackend::client();
    MacSignInForm form{*client};
};

TEST_F(MacSignInFormTest, SubmitNeedsAnEmailAndAnyPassword)
{
    // Spaces and a newline alone count as no email, so the email is judged after trimming while
    // the password is not.
    form.setEmail(QStringLiteral("   \n"));
    form.setPassword(QStringLiteral("secret"));
    EXPECT_FALSE(form.canSubmit());
    form.setEmail(QStringLiteral("maya@example.com"));
    form.setPassword(QString());
    EXPECT_FALSE(form.canSubmit());
    form.setPassword(QStringLiteral("   "));
    EXPECT_TRUE(form.canSubmit()) << "a password of spaces counts as entered";
}

TEST_F(MacSignInFormTest, FailedSignInShowsTheReasonAndEmptiesThePassword)
{
    QSignalSpy focus(&form, &MacSignInForm::passwordFocusRequested);
    form.setEmail(DemoBackend::person(QStringLiteral("maya")).email);
    form.setPassword(QStringLiteral("not the password"));
    form.submit();
    EXPECT_TRUE(form.isSubmitting());
    EXPECT_FALSE(form.canSubmit()) << "no second attempt while one runs";
    // Sign-in finishes asynchronously; waitUntil runs until the form stops submitting, and the
    // assert ends the test if that never happens.
    ASSERT_TRUE(zelvor::testing::waitUntil([this] { return !form.isSubmitting(); }));
    EXPECT_FALSE(form.errorMessage().isEmpty());
    EXPECT_TRUE(form.password().isEmpty());
    EXPECT_EQ(focus.count(), 1);
    // A rejected password must leave no session behind on the client.
    EXPECT_FALSE(client->auth().currentSession());
}

TEST_F(MacSignInFormTest, SendsTheTrimmedEmailAndKeepsWhatWasTyped)
{
    const QString typed =
        QStringLiteral("  ") + DemoBackend::person(QStringLiteral("maya")).email + QStringLiteral("\n");
    form.setEmail(typed);
    form.setPassword(DemoBackend::person(QStringLiteral("maya")).password);
    form.submit();
    ASSERT_TRUE(zelvor::testing::waitUntil([this] { return !form.isSubmitting(); }));
    EXPECT_TRUE(form.errorMessage().isEmpty()) << form.errorMessage().toStdString();
    // The field keeps the surrounding spaces and newline even though the backend accepted the
    // trimmed address.
    EXPECT_EQ(form.email(), typed);
    ASSERT_TRUE(client->auth().currentSession());
    EXPECT_EQ(client->auth().currentSession()->user.id, DemoBackend::maya);
}

} // namespace
