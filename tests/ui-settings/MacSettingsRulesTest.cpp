// The settings models' pure rules: roster merge and orders, display names, project order and
// hydrate, the smart filters, the team admin answers and the photo reader.

#include "platform/backend/BackendClient.h"
#include "platform/foundation/JsonDecodingError.h"
#include "platform/foundation/SystemClock.h"
#include "services/directory/MacTeamAdminService.h"
#include "services/workspace/MacAvatarFile.h"
#include "services/workspace/MacProfileAdminService.h"
#include "services/workspace/MacSettingsError.h"
#include "store/TaskStoreSnapshot.h"
#include "support/QtTestApp.h"
#include "ui/settings/MacSmartSidebarFilter.h"
#include "ui/settings/MacTeamSettingsModel.h"
#include "ui/settings/MacWorkspaceSettingsModel.h"
#include "ui/settings/MacWorkspaceSettingsPage.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds a fixed UUID whose last group is n in decimal, zero-padded to 12 digits; uuid(7) gives
// 00000000-0000-4000-8000-000000000007, the same string the resend answer below decodes.
QUuid uuid(int n)
{
    return QUuid(QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')));
}

// Only id, name and status are set; passing std::nullopt as the status exercises the rules for a
// person whose status is missing.
Profile person(int n, const QString &name, std::optional<Profile::Status> status)
{
    Profile p;
    p.id = uuid(n);
    p.name = name;
    p.status = status;
    return p;
}

// A missing name becomes an empty string, so every profile still takes one slot in the compared
// list.
QStringList namesOf(const QList<Profile> &profiles)
{
    QStringList names;
    for (const Profile &p : profiles)
        names.append(p.name.value_or(QString()));
    return names;
}

// Project ids are offset by 100, so project(1) to project(5) get uuid(101) to uuid(105) and never
// match the person or task ids used in these tests.
Project project(int n, const QString &name, bool archived = false, bool personal = false)
{
    Project p;
    p.id = uuid(100 + n);
    p.name = name;
    p.isArchived = archived;
    p.isPersonal = personal;
    return p;
}

QStringList projectNames(const QList<Project> &projects)
{
    QStringList names;
    for (const Project &p : projects)
        names.append(p.name);
    return names;
}

// Shared fixture for the model rules; each test builds its own models from environment().
class SettingsRulesTest : public ::testing::Test {
protected:
    // ensureQtApp runs once, before the suite's first test builds any model.
    static void SetUpTestSuite() { ensureQtApp(); }

    // Nothing here reaches the network: the models only need a client to build their services.
    MacSettingsEnvironment environment()
    {
        MacSettingsEnvironment env;
        env.client = client.get();
        // The signed-in user is uuid(1), the same id as person 1 and as the only member of the
        // "Solo" project further down.
        env.currentUserId = [] { return std::optional<QUuid>(uuid(1)); };
        env.authorizationEpoch = [] { return quint64(0); };
        return env;
    }

    // The client lives as long as the fixture, so the raw pointer that environment() hands each
    // model stays valid for the whole test.
    std::unique_ptr<zelvor::backend::BackendClient> client = std::make_unique<zelvor::backend::BackendClient>(
        zelvor::backend::BackendClient::Endpoints{QUrl("http://127.0.0.1:9"), "key", QUrl("http://127.0.0.1:9")},
        zelvor::backend::BackendClientOptions{}, nullptr, std::make_shared<SystemClock>());
};

// The old roster lists A as pending although A is now active. The merge drops that stale invite,
// drops E whose status is missing, replaces the old active B, and keeps the pending C and the
// expired D.
TEST_F(SettingsRulesTest, MergeKeepsOnlyInviteesNotAmongTheNewActiveMembers)
{
    const Profile a = person(1, "A", Profile::Status::active);
    const Profile b = person(2, "B", Profile::Status::active);
    const QList<Profile> roster{person(2, "B", Profile::Status::active), person(3, "C", Profile::Status::pending),
                                person(4, "D", Profile::Status::expired), person(5, "E", std::nullopt),
                                person(1, "A", Profile::Status::pending)};
    // The expected list checks both which profiles survive and their order: the two new active
    // members, then the kept invitees.
    EXPECT_EQ(namesOf(MacTeamSettingsModel::mergeRoster(roster, {a, b})), QStringList({"A", "B", "C", "D"}));
}

TEST_F(SettingsRulesTest, ApplyActiveMembersReplacesActiveAndKeepsInvitees)
{
    MacTeamSettingsModel team(environment());
    team.applyActiveMembers({person(1, "A", Profile::Status::active), person(2, "B", Profile::Status::active)});
    // The second call holds only A, so B leaves the active set; applying active members alone does
    // not mark the roster complete.
    team.applyActiveMembers({person(1, "A", Profile::Status::active)});
    EXPECT_EQ(namesOf(team.members()), QStringList({"A"}));
    EXPECT_EQ(team.memberCount(), 1);
    EXPECT_FALSE(team.rosterIsComplete());
}

// Bob, who has no status, sorts with the active alice, and alice comes before Bob when case is
// ignored; then the expired Ann comes before the pending zoe.
TEST_F(SettingsRulesTest, RosterOrderPutsActiveFirstThenNamesIgnoringCase)
{
    QList<Profile> roster{person(1, "zoe", Profile::Status::pending), person(2, "Bob", std::nullopt),
                          person(3, "alice", Profile::Status::active), person(4, "Ann", Profile::Status::expired)};
    EXPECT_EQ(namesOf(MacTeamSettingsModel::sortedRoster(roster)), QStringList({"alice", "Bob", "Ann", "zoe"}));
    // Used as a comparator, rosterOrder gives the same order that sortedRoster returns.
    std::stable_sort(roster.begin(), roster.end(), MacTeamSettingsModel::rosterOrder);
    EXPECT_EQ(namesOf(roster), QStringList({"alice", "Bob", "Ann", "zoe"}));
}

TEST_F(SettingsRulesTest, ExternalCollaboratorsListAcceptedFirstAndNameByRule)
{
    auto member = [](int n, const QString &name, const QString &email, std::optional<QString> membership) {
        TeamExternalMember m;
        m.id = uuid(n);
        m.name = name;
        m.email = email;
        m.membershipStatus = membership;
        return m;
    };
    QList<TeamExternalMember> list{member(1, "Zed", "z@x", QStringLiteral("pending")),
                                   member(2, "Unknown", "b@x", std::nullopt),
                                   member(3, "Yan", "y@x", QStringLiteral("accepted"))};
    // Yan is the only accepted member and comes first; the member named "Unknown" is shown by the
    // e-mail b@x.
    std::stable_sort(list.begin(), list.end(), MacTeamSettingsModel::externalMemberOrder);
    QStringList names;
    for (const TeamExternalMember &m : list)
        names.append(MacTeamSettingsModel::externalDisplayName(m));
    EXPECT_EQ(names, QStringList({"Yan", "b@x", "Zed"}));
    // A name that is only spaces, together with an empty e-mail, falls back to "Unknown".
    EXPECT_EQ(MacTeamSettingsModel::externalDisplayName(member(4, "  ", "", std::nullopt)), "Unknown");
}

TEST_F(SettingsRulesTest, InviteNeedsAnAtSignAndNoInviteSending)
{
    MacTeamSettingsModel team(environment());
    const struct {
        const char *email;
        bool can;
    } cases[] = {{"   ", false}, {"person.example.com", false}, {"  Person@Example.com ", true}};
    for (const auto &c : cases) {
        team.setInviteEmail(QString::fromUtf8(c.email));
        EXPECT_EQ(team.canSendInvite(), c.can) << c.email;
    }
}

TEST_F(SettingsRulesTest, ProjectDisplayNamesAndOrder)
{
    // The personal marker is matched after trimming, and the isPersonal flag alone also gives
    // "Personal"; any other name is returned as is, trailing space included.
    EXPECT_EQ(MacWorkspaceSettingsModel::displayName(project(1, " __personal__ ")), "Personal");
    EXPECT_EQ(MacWorkspaceSettingsModel::displayName(project(2, "Mine", false, true)), "Personal");
    EXPECT_EQ(MacWorkspaceSettingsModel::displayName(project(3, "Trailing ")), "Trailing ");

    // "Alpha" and "alpha" tie when case is ignored, so the sort keeps their input order; the
    // second list reverses them to show that.
    QList<Project> first{project(1, "beta"), project(2, "Alpha"), project(3, "alpha")};
    MacWorkspaceSettingsModel::sortByDisplayName(first);
    EXPECT_EQ(projectNames(first), QStringList({"Alpha", "alpha", "beta"}));
    QList<Project> second{project(1, "beta"), project(3, "alpha"), project(2, "Alpha")};
    MacWorkspaceSettingsModel::sortByDisplayName(second);
    EXPECT_EQ(projectNames(second), QStringList({"alpha", "Alpha", "beta"}));
}

TEST_F(SettingsRulesTest, HydrateKeepsActiveTeamProjectsAndTheNote)
{
    MacWorkspaceSettingsModel workspace(environment());
    TaskStoreSnapshot notReady;
    notReady.projects = {project(1, "Ignored")};
    // A snapshot that is not ready is ignored, so its project never appears.
    workspace.hydrate(notReady);
    EXPECT_TRUE(workspace.projects().isEmpty());

    TaskStoreSnapshot snapshot;
    snapshot.isReady = true;
    // Of these five, the personal project, the project named with the personal prefix and the
    // archived one are all left out; only the team projects Alpha and beta remain, sorted by
    // display name.
    snapshot.projects = {project(1, "beta"), project(2, "Alpha"), project(3, "Mine", false, true),
                         project(4, "__personal__x"), project(5, "Gone", true)};
    snapshot.checkInsPageNote = QStringLiteral("  Say hi\n");
    TaskItem open;
    open.projectId = project(1, "beta").id;
    TaskItem alsoOpen = open;
    // The copy gets its own id, so the two are separate open tasks and both count toward the
    // total.
    alsoOpen.id = uuid(99);
    snapshot.activeTasks = StoreList<TaskItem>::fromList({open, alsoOpen});
    workspace.hydrate(snapshot);
    EXPECT_EQ(projectNames(workspace.projects()), QStringList({"Alpha", "beta"}));
    EXPECT_EQ(workspace.openTaskTotal(), 2);
    // The stored note is trimmed, and right after hydrate the draft matches it.
    EXPECT_EQ(workspace.storedNote(), "Say hi");
    EXPECT_FALSE(workspace.noteHasChanges());

    workspace.setNoteDraft(QStringLiteral("Edited"));
    snapshot.checkInsPageNote = QStringLiteral("Other");
    // Hydrating again replaces the stored note but keeps the user's unsaved draft.
    workspace.hydrate(snapshot);
    EXPECT_EQ(workspace.storedNote(), "Other");
    EXPECT_EQ(workspace.noteDraft(), "Edited");
    workspace.setNoteDraft(QStringLiteral("  Other "));
    // The draft is compared after trimming, so "  Other " counts as no change against "Other".
    EXPECT_FALSE(workspace.noteHasChanges());
}

TEST_F(SettingsRulesTest, WorkspacePageSummariesAndStatistics)
{
    MacWorkspaceSettingsModel workspace(environment());
    // The page reads from the hydrated model; the signed-in id passed here is uuid(1).
    MacWorkspaceSettingsPage page(workspace, nullptr, nullptr, uuid(1));
    Project solo = project(1, "Solo");
    solo.memberIds = QList<QUuid>{uuid(1)};
    Project crowd = project(2, "Crowd");
    crowd.memberIds = QList<QUuid>{uuid(1), uuid(2), uuid(3), uuid(4)};
    TaskStoreSnapshot snapshot;
    snapshot.isReady = true;
    snapshot.projects = {solo, crowd};
    TaskItem open;
    open.projectId = solo.id;
    snapshot.activeTasks = StoreList<TaskItem>::fromList({open});
    workspace.hydrate(snapshot);

    const QList<MacWorkspaceProjectRow> rows = page.rowsOf(workspace.projects());
    ASSERT_EQ(rows.size(), 2);
    // Rows follow display-name order, so Crowd comes before Solo; a count of one uses the singular
    // "member".
    EXPECT_EQ(rows[0].summary, QStringLiteral("0 open \u00B7 4 members"));
    EXPECT_EQ(rows[1].summary, QStringLiteral("1 open \u00B7 1 member"));
    EXPECT_EQ(rows[1].toggleLabel, "Archive");
    EXPECT_EQ(page.archivedCountText(), QStringLiteral("\u2014")); // not known before a load
    // Both projects are active, so the count is 2.
    EXPECT_EQ(page.activeCountText(), "2");
    EXPECT_EQ(page.organizationText(), "No organization");
    EXPECT_FALSE(page.canRename());

    Project archived = crowd;
    archived.isArchived = true;
    // An archived row shows "Archived" in place of the open count, and its toggle offers
    // "Restore".
    EXPECT_EQ(page.rowsOf({archived}).first().summary, QStringLiteral("Archived \u00B7 4 members"));
    EXPECT_EQ(page.rowsOf({archived}).first().toggleLabel, "Restore");
}

TEST_F(SettingsRulesTest, SmartFiltersAreThirteenAndMissingIdsCountAsShown)
{
    const auto &all = MacSmartSidebarFilter::all();
    ASSERT_EQ(all.size(), 13);
    EXPECT_EQ(all.first().id, "all");
    EXPECT_EQ(all.last().id, "notifications");
    // Only "stale" is stored, as false; any id that is absent from the map counts as shown.
    const QMap<QString, bool> map{{QStringLiteral("stale"), false}};
    EXPECT_FALSE(MacSmartSidebarFilter::isShown(map, QStringLiteral("stale")));
    EXPECT_TRUE(MacSmartSidebarFilter::isShown(map, QStringLiteral("overdue")));
    // The body nests the single filter id and its value under "visibility".
    EXPECT_EQ(QString::fromStdString(MacTeamAdminService::visibilityBody(QStringLiteral("stale"), false).dump()),
              R"({"visibility":{"stale":false}})");
}

// A 401 always gives the fixed update sentence; a 403 uses the server's "error" string when there
// is one and the permission sentence otherwise; other failing codes, a null error included, give
// the generic retry text; status 0 counts as an invalid response.
TEST_F(SettingsRulesTest, TeamAdminFailedAnswersBecomeTheUsersSentence)
{
    const struct {
        int status;
        const char *body;
        const char *text;
    } cases[] = {
        {401, R"({"error":"nope"})",
         "Zelvor would not accept this request from the desktop app. It may need an update."},
        {403, R"({"error":"Only managers."})", "Only managers."},
        {403, "{}", "You do not have permission to do that."},
        {403, "not json", "You do not have permission to do that."},
        {500, R"({"error":null})", "Zelvor could not complete that request. Please try again."},
        {404, "", "Zelvor could not complete that request. Please try again."},
        {300, "{}", "Zelvor could not complete that request. Please try again."},
        {0, "", "Zelvor returned an invalid response."},
    };
    for (const auto &c : cases) {
        zelvor::backend::HttpResponse response;
        response.status = c.status;
        response.body = c.body;
        try {
            // Each case must throw; reaching the next line means the status was wrongly treated as
            // success.
            MacTeamAdminService::checkStatus(response);
            ADD_FAILURE() << "status " << c.status << " passed";
        } catch (const MacSettingsError &error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(c.text)) << c.status;
        }
    }
    zelvor::backend::HttpResponse ok;
    ok.status = 299;
    // 300 fails but 299 passes, so 299 is the top of the accepted range.
    EXPECT_NO_THROW(MacTeamAdminService::checkStatus(ok));
}

TEST_F(SettingsRulesTest, TeamAdminSuccessBodies)
{
    // An empty body and any JSON value, an array included, are accepted; text that is not JSON
    // throws a decoding error.
    EXPECT_NO_THROW(MacTeamAdminService::acceptAnyJson(""));
    EXPECT_NO_THROW(MacTeamAdminService::acceptAnyJson("[]"));
    EXPECT_THROW(MacTeamAdminService::acceptAnyJson("plain"), JsonDecodingError);
    // An empty body throws, a null newUserId gives nullopt, a well-formed UUID string gives that
    // UUID, and any other string throws.
    EXPECT_THROW(MacTeamAdminService::decodeResendAnswer(""), JsonDecodingError);
    EXPECT_EQ(MacTeamAdminService::decodeResendAnswer(R"({"newUserId":null})"), std::nullopt);
    EXPECT_EQ(MacTeamAdminService::decodeResendAnswer(R"({"newUserId":"00000000-0000-4000-8000-000000000007"})"),
              uuid(7));
    EXPECT_THROW(MacTeamAdminService::decodeResendAnswer(R"({"newUserId":"x"})"), JsonDecodingError);
    // The visibility answer returns its "ok" flag, here false.
    EXPECT_EQ(MacTeamAdminService::decodeVisibilityAnswer(R"({"ok":false})"), std::optional<bool>(false));
}

class AvatarFileTest : public ::testing::Test {
protected:
    // Writes the bytes under the temporary folder and returns the path; open and write results are
    // not checked.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    // The three fixed leading bytes plus filler make the array exactly size bytes long, so size
    // must be at least 3.
    static QByteArray jpeg(qint64 size) { return QByteArray("\xFF\xD8\xFF", 3) + QByteArray(size - 3, 'x'); }

    // The folder and every file written into it are removed when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(AvatarFileTest, AcceptsUpToTheLimitAndUploadsTheBytesRead)
{
    // A file of exactly maximumBytes is accepted whole; the upper-case ".JPG" extension comes out
    // lower case.
    const MacAvatarFile file = MacAvatarFile::read(write("Photo.JPG", jpeg(MacAvatarFile::maximumBytes)));
    EXPECT_EQ(file.bytes.size(), MacAvatarFile::maximumBytes);
    EXPECT_EQ(file.extension, "jpg");
    EXPECT_EQ(file.contentType, "image/jpeg");
    // The object path takes the id without braces in lower case and the extension in lower case:
    // "{ABCDEF00-…}" with "JPEG" gives "abcdef00-…/avatar.jpeg".
    EXPECT_EQ(MacProfileAdminService::avatarObjectPath(QUuid("{ABCDEF00-0000-4000-8000-000000000001}"), "JPEG"),
              "abcdef00-0000-4000-8000-000000000001/avatar.jpeg");
}

TEST_F(AvatarFileTest, RefusesWithTheUsersSentence)
{
    const QString typeText = QStringLiteral("Choose a JPEG, PNG, WebP or GIF image.");
    // One byte over the limit gives the size sentence. The extensions ".jpe", none and ".heic" are
    // refused, an extension that disagrees with the leading bytes is refused, and a three-byte
    // "GIF" is too short.
    const struct {
        const char *name;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"big.jpg", jpeg(MacAvatarFile::maximumBytes + 1),
         QStringLiteral("That image is over 1MB. Choose a smaller one.")},
        {"photo.jpe", jpeg(10), typeText},
        {"photo", jpeg(10), typeText},
        {"photo.heic", jpeg(10), typeText},
        {"fake.png", jpeg(10), typeText},
        {"fake.jpg", QByteArray("\x89PNG....", 8), typeText},
        {"fake.webp", QByteArray("RIFF....WEBX", 12), typeText},
        {"short.gif", QByteArray("GIF"), typeText},
    };
    for (const auto &c : cases) {
        try {
            MacAvatarFile::read(write(QString::fromUtf8(c.name), c.bytes));
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const MacSettingsError &error) {
            EXPECT_EQ(error.message(), c.text) << c.name;
        }
    }
    // These are the smallest accepted headers: "WEBP" at the ninth byte, where "WEBX" was refused,
    // the six-byte "GIF89a", and the eight-byte PNG signature.
    EXPECT_NO_THROW(MacAvatarFile::read(write("ok.webp", QByteArray("RIFF....WEBPVP8 ", 16))));
    EXPECT_NO_THROW(MacAvatarFile::read(write("ok.gif", QByteArray("GIF89a"))));
    EXPECT_NO_THROW(MacAvatarFile::read(write("ok.png", QByteArray("\x89PNG\r\n\x1a\n", 8))));
}

TEST_F(AvatarFileTest, AnUnreadableFileFailsLikeAnUploadError)
{
    const QString missing = dir.filePath(QStringLiteral("missing.png"));
    // A missing file throws std::runtime_error, and it must not be a MacSettingsError, so callers
    // can tell a failed read from a refused image.
    EXPECT_THROW(MacAvatarFile::read(missing), std::runtime_error);
    try {
        MacAvatarFile::read(missing);
    } catch (const MacSettingsError &) {
        ADD_FAILURE() << "an unreadable file must not read as a refused one";
    } catch (...) {
    }
    // A folder whose name looks like an image also fails as unreadable, not as refused.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.png")));
    EXPECT_THROW(MacAvatarFile::read(dir.filePath(QStringLiteral("folder.png"))), std::runtime_error);
}

} // namespace
