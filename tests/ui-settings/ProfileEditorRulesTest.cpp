// The Profile page's editor without the network: what counts as a change, drafts that follow a
// profile changed elsewhere only while they hold no edits, the header's role and organisation
// lines, and when Sign out is offered.

#include "platform/backend/BackendClient.h"
#include "platform/foundation/SystemClock.h"
#include "services/directory/DirectoryStore.h"
#include "support/QtTestApp.h"
#include "ui/settings/MacProfileSettingsEditor.h"
#include "ui/settings/MacSettingsSession.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <memory>

namespace {

class CountingSession final : public MacSettingsSession {
public:
    bool isSignedIn() const override { return signedIn; }
    void signOut() override { ++signOuts; }
    void setSignedIn(bool value)
    {
        signedIn = value;
        emit isSignedInChanged();
    }

    bool signedIn = true;
    int signOuts = 0;
};

// The profile every test shows as the current user; its id is also what environment() reports
// through currentUserId, so the editor treats it as its own.
Profile ana()
{
    Profile profile;
    profile.id = QUuid(QStringLiteral("00000000-0000-4000-8000-000000000001"));
    profile.name = QStringLiteral("Ana Lima");
    profile.email = QStringLiteral("ana@example.com");
    profile.role = Profile::Role::member;
    profile.status = Profile::Status::active;
    profile.organizationName = QStringLiteral("Harbor");
    return profile;
}

class ProfileEditorRules : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureQtApp(); }

    // The directory's current profile, as a load or another device's change sets it.
    void show(const Profile &profile) { QCoro::waitFor(directory.reconcileCurrentUser(profile, std::nullopt)); }

    // Each editor gets a fresh environment over the fixture's client, directory and counting
    // session; the authorization epoch stays 0 throughout.
    MacSettingsEnvironment environment()
    {
        MacSettingsEnvironment env;
        env.client = client.get();
        env.directory = &directory;
        env.session = &session;
        env.currentUserId = [] { return std::optional<QUuid>(ana().id); };
        env.authorizationEpoch = [] { return quint64(0); };
        return env;
    }

    // Nothing here reaches the network: the editor only needs a client to build its service.
    std::unique_ptr<zelvor::backend::BackendClient> client = std::make_unique<zelvor::backend::BackendClient>(
        zelvor::backend::BackendClient::Endpoints{QUrl("http://127.0.0.1:9"), "key", QUrl("http://127.0.0.1:9")},
        zelvor::backend::BackendClientOptions{}, nullptr, std::make_shared<SystemClock>());
    // gtest builds the fixture anew for each test, so each test starts with an empty directory and
    // sees only the profiles it shows.
    DirectoryStore directory{*client};
    CountingSession session;
};

TEST_F(ProfileEditorRules, AChangeIsATrimmedDifferenceWithANameLeft)
{
    show(ana());
    MacProfileSettingsEditor editor(environment());
    editor.prepareDrafts();
    // Drafts are compared to the shown profile after trimming, with case kept: "ana lima" differs,
    // surrounding whitespace does not, an emptied email is a change, and a name of only whitespace
    // makes nothing a change even beside a new email.
    const struct {
        const char *name;
        const char *email;
        bool changed;
    } cases[] = {
        {"Ana Lima", "ana@example.com", false},
        {"  Ana Lima\n", " ana@example.com ", false},
        {"   ", "new@example.com", false},
        {"ana lima", "ana@example.com", true},
        {"Ana Lima", "", true},
        {"Ana Lima", "new@example.com", true},
    };
    for (const auto &c : cases) {
        editor.setNameDraft(QString::fromUtf8(c.name));
        editor.setEmailDraft(QString::fromUtf8(c.email));
        // hasChanges, canSave and showsCancel agree in every case.
        EXPECT_EQ(editor.hasChanges(), c.changed) << "name '" << c.name << "' email '" << c.email << "'";
        EXPECT_EQ(editor.canSave(), c.changed);
        EXPECT_EQ(editor.showsCancel(), c.changed);
    }
    // Discarding puts the shown profile's values back into both drafts.
    editor.discardChanges();
    EXPECT_EQ(editor.nameDraft(), "Ana Lima");
    EXPECT_EQ(editor.emailDraft(), "ana@example.com");
    EXPECT_EQ(editor.saveLabel(), "Save changes");
}

TEST_F(ProfileEditorRules, DraftsFollowAProfileChangedElsewhereOnlyWithoutEdits)
{
    show(ana());
    MacProfileSettingsEditor editor(environment());
    editor.prepareDrafts();

    Profile renamed = ana();
    renamed.name = QStringLiteral("Ana Souza");
    // No edits yet, so the new name flows into the name draft.
    show(renamed);
    EXPECT_EQ(editor.nameDraft(), "Ana Souza");

    // An edit to the email alone counts as an edit in progress; from then on neither draft follows
    // the directory.
    editor.setEmailDraft(QStringLiteral("ana@harbor.example"));
    renamed.name = QStringLiteral("Ana Costa");
    show(renamed);
    EXPECT_EQ(editor.nameDraft(), "Ana Souza") << "an edit in progress keeps both drafts";
    EXPECT_EQ(editor.emailDraft(), "ana@harbor.example");

    // Appearing again does not fill the drafts a second time.
    editor.prepareDrafts();
    EXPECT_EQ(editor.emailDraft(), "ana@harbor.example");
}

TEST_F(ProfileEditorRules, HeaderRoleAndOrganisationLines)
{
    {
        // The directory holds no current profile yet, so the header falls back to You, a member's
        // role text, no organisation and an empty email.
        MacProfileSettingsEditor editor(environment());
        EXPECT_EQ(editor.headerName(), "You");
        EXPECT_EQ(editor.roleText(), "Team Member");
        EXPECT_EQ(editor.organizationLine(), "No organization");
        EXPECT_EQ(editor.headerEmail(), "");
        EXPECT_FALSE(editor.hasProfile());
    }
    // A pending status still gets its role text; the organisation name is trimmed, and a name of
    // only whitespace reads as No organization.
    const struct {
        Profile::Role role;
        Profile::Status status;
        const char *organization;
        const char *roleText;
        const char *organizationLine;
    } cases[] = {
        {Profile::Role::member, Profile::Status::active, "Harbor", "Team Member", "Harbor"},
        {Profile::Role::pm, Profile::Status::pending, " Harbor \n", "Project Manager", "Harbor"},
        {Profile::Role::pm, Profile::Status::active, "   ", "Project Manager", "No organization"},
    };
    for (const auto &c : cases) {
        Profile profile = ana();
        profile.role = c.role;
        profile.status = c.status;
        profile.organizationName = QString::fromUtf8(c.organization);
        show(profile);
        // Built after show, so each editor starts from the profile just set.
        MacProfileSettingsEditor editor(environment());
        EXPECT_EQ(editor.roleText(), c.roleText) << c.organization;
        EXPECT_EQ(editor.isManager(), c.role == Profile::Role::pm);
        EXPECT_EQ(editor.organizationLine(), c.organizationLine);
        EXPECT_EQ(editor.headerName(), "Ana Lima");
    }
}

TEST_F(ProfileEditorRules, SignOutIsOfferedOnlyWhileSignedIn)
{
    show(ana());
    MacProfileSettingsEditor editor(environment());
    int changes = 0;
    // Counts the editor's changed signal, to check that the editor follows the session.
    QObject::connect(&editor, &MacProfileSettingsEditor::changed, [&changes] { ++changes; });
    EXPECT_TRUE(editor.canSignOut());
    editor.signOut();
    EXPECT_EQ(session.signOuts, 1);

    // The counting session emits isSignedInChanged here, and the editor answers with at least one
    // changed signal.
    session.setSignedIn(false);
    EXPECT_GT(changes, 0) << "the button follows the session";
    EXPECT_FALSE(editor.canSignOut());
    // Ignored while signed out: the sign-out count stays at 1.
    editor.signOut();
    EXPECT_EQ(session.signOuts, 1);

    MacSettingsEnvironment withoutSession = environment();
    withoutSession.session = nullptr;
    // With no session at all, Sign out is not offered.
    EXPECT_FALSE(MacProfileSettingsEditor(withoutSession).canSignOut());
}

} // namespace
