/*
 * End-to-end tests of the /api endpoints against the running local backend. Each test sends HTTP
 * requests as a signed-in user through LocalBackend, then reads the database with SQL to check
 * exactly what was, or was not, written. SetUpTestSuite builds the shared people once for the
 * program, and every test reads them through static members. Tests that would change those people
 * or their organisation's settings create a fresh organisation instead. SQL results come back as
 * text, so counts and flags are compared as strings such as "0", "1" or "true".
 */
#include "LocalBackend.h"

#include <QJsonArray>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

namespace {

// 64 copies of one digit gives a valid device token. Passing a different digit gives a distinct
// token.
QString hexToken(char digit = 'a')
{
    return QString(64, QLatin1Char(digit));
}

// One organisation with a manager and two members, and a second organisation, made once for
// the program; tests that change people or settings make their own.
class WebApiTest : public ::testing::Test {
protected:
    // Runs once before the first test. The order matters: each createUser needs the organisation
    // created just above it. The manager gets role "pm", which the manager-only endpoints below
    // accept, while the others default to "member".
    static void SetUpTestSuite()
    {
        backend = std::make_unique<LocalBackend>();
        organization = backend->createOrganization();
        manager = backend->createUser("Mara Manager", organization, "pm");
        member = backend->createUser("Milo Member", organization);
        colleague = backend->createUser("Cleo Colleague", organization);
        // The second organisation supplies an outsider. Tests use them to check that callers
        // cannot reach or see people across organisations.
        otherOrganization = backend->createOrganization();
        outsider = backend->createUser("Otto Outsider", otherOrganization);
    }
    // Drops the shared backend after the suite's last test. The static ids and users remain but
    // are no longer used.
    static void TearDownTestSuite() { backend.reset(); }

    // Every call carries the user's access token as bearer. An empty QJsonObject is still sent as
    // the text {}, so GET calls made through here also carry that body.
    static LocalBackend::Response api(const QByteArray &method, const QString &path, const QJsonObject &body,
                                      const LocalBackend::User &as)
    {
        return backend->request(method, "/api/" + path, QJsonDocument(body).toJson(QJsonDocument::Compact),
                                as.accessToken);
    }
    static LocalBackend::Response post(const QString &path, const QJsonObject &body, const LocalBackend::User &as)
    {
        return api("POST", path, body, as);
    }
    // Builds a count query from a table and a condition. Callers compare the single result row
    // against strings like "0" or "1".
    static QString count(const QString &from, const QString &where)
    {
        return backend->sql("select count(*) from " + from + " where " + where);
    }

    // Static inline members exist once per program and are shared by every test of the fixture. A
    // test that changes these people or this organisation therefore changes what later tests see.
    static inline std::unique_ptr<LocalBackend> backend;
    static inline QString organization;
    static inline QString otherOrganization;
    static inline LocalBackend::User manager;
    static inline LocalBackend::User member;
    static inline LocalBackend::User colleague;
    static inline LocalBackend::User outsider;
};

} // namespace

// Four callers are refused with 401: no bearer, a malformed token, and the backend's anon and
// service keys, none of which is a signed-in user's session.
TEST_F(WebApiTest, RefusesCallersWithoutALiveSession)
{
    const QByteArray body = R"({"actorIds":[]})";
    EXPECT_EQ(backend->request("POST", "/api/task-completion-actors", body).status, 401);
    EXPECT_EQ(backend->request("POST", "/api/task-completion-actors", body, "not.a.token").status, 401);
    EXPECT_EQ(backend->request("POST", "/api/task-completion-actors", body, backend->anonKey).status, 401);
    EXPECT_EQ(backend->request("POST", "/api/task-completion-actors", body, backend->serviceKey).status, 401);

    // A token whose session was signed out no longer counts, though it has not expired.
    LocalBackend::User leaving = backend->createUser("Lea Leaving", organization);
    // The fresh token is first shown to work, so the 401 further down can only come from the
    // sign-out.
    ASSERT_EQ(backend->request("POST", "/api/task-completion-actors", body, leaving.accessToken).status, 200);
    // The logout goes to the auth service with the API key as well as the bearer. A 204 means the
    // session was ended while the token itself has not expired.
    ASSERT_EQ(backend->request("POST", "/auth/v1/logout", {}, leaving.accessToken, true).status, 204);
    const auto refused = backend->request("POST", "/api/task-completion-actors", body, leaving.accessToken);
    EXPECT_EQ(refused.status, 401);
    // The refusal also carries a non-empty error message in its JSON body.
    EXPECT_FALSE(refused.error().isEmpty());
}

// An unknown path gives 404. A known path called with a method it does not serve gives 405,
// whoever calls.
TEST_F(WebApiTest, UnknownPathsAndMethods)
{
    EXPECT_EQ(api("POST", "no-such-endpoint", {}, member).status, 404);
    EXPECT_EQ(api("GET", "team/update-role", {}, manager).status, 405);
    EXPECT_EQ(api("PUT", "device-token", {}, member).status, 405);
}

TEST_F(WebApiTest, BadBodiesAreRefusedAndWriteNothing)
{
    // Other test programs write at the same time: look only at what these requests could touch.
    const auto written = [] {
        // One row summarising every place these requests could write for this organisation and the
        // manager: invite and profile counts, device tokens and notifications, then the
        // organisation's three settings. The parts are joined with '/' so one string comparison
        // covers them all. coalesce turns a null setting into empty text, because concatenating a
        // null in SQL makes the whole result null.
        return backend->sql(
            QStringLiteral("select (select count(*) from webapi.invites where organization_name = '%1') || '/' || "
                           "(select count(*) from public.profiles where organization_name = '%1') || '/' || "
                           "(select count(*) from webapi.device_tokens where user_id = '%2') || '/' || "
                           "(select count(*) from public.notifications where actor_id = '%2') || '/' || "
                           "(select coalesce(smart_filter_visibility::text, '') || check_ins_enabled || "
                           "coalesce(check_ins_page_note, '') from public.organizations where name = '%1')")
                .arg(organization, manager.id));
    };
    // Taken before the requests, so any write they make shows up as a difference at the end.
    const QString before = written();
    // Each body is wrong in exactly one way: not JSON, not an object, a wrong type, a malformed
    // id, a missing field, an unknown role or filter name, an empty visibility map, a token too
    // short or not hexadecimal, an unknown notification type, or actor ids that are not a list of
    // ids. The manager sends them all, so none is refused merely for lack of rights.
    const struct {
        const char *path;
        QByteArray body;
    } cases[] = {
        {"invite", "not json"},
        {"invite", "[]"},
        {"invite", R"({"email":5})"},
        {"invite", R"({"email":"no-at-sign"})"},
        {"invite/external", R"({})"},
        {"invite/resend", R"({"userId":"not-a-uuid"})"},
        {"team/update-role", R"({"userId":"3f2b8c4e-1a2b-4c3d-8e9f-0a1b2c3d4e5f","role":"owner"})"},
        {"team/remove", R"({"userId":null})"},
        {"team/check-ins-settings", R"({"enabled":"yes"})"},
        {"team/check-ins-page-note", R"({"note":7})"},
        {"team/smart-filter-visibility", R"({"visibility":{"stale":"no"}})"},
        {"team/smart-filter-visibility", R"({"visibility":{"no-such-filter":true}})"},
        {"team/smart-filter-visibility", R"({"visibility":{}})"},
        {"device-token", R"({"token":"abc","platform":"linux","bundleId":"b","environment":"production"})"},
        {"device-token", R"({"token":"zz","platform":"linux","bundleId":"b","environment":"production"})"},
        {"notify", R"({"type":"unknown","targetUserId":"3f2b8c4e-1a2b-4c3d-8e9f-0a1b2c3d4e5f"})"},
        {"task-completion-actors", R"({"actorIds":"all"})"},
        {"task-completion-actors", R"({"actorIds":["x"]})"},
    };
    for (const auto &c : cases) {
        // Sent through request rather than api, because api would serialise a QJsonObject and
        // these bodies must reach the server exactly as written.
        const auto response = backend->request("POST", QStringLiteral("/api/") + c.path, c.body, manager.accessToken);
        EXPECT_EQ(response.status, 400) << c.path << " " << c.body.constData();
        EXPECT_FALSE(response.error().isEmpty()) << c.path;
    }
    EXPECT_EQ(before, written());
}

TEST_F(WebApiTest, ManagerActionsAreRefusedToMembers)
{
    // The colleague is a real member of the same organisation, so a 403 cannot come from the
    // target being unknown.
    const QJsonObject someone{{"userId", colleague.id}};
    const struct {
        const char *method;
        const char *path;
        QJsonObject body;
    } cases[] = {
        {"POST", "invite", {{"email", "someone@example.com"}}},
        {"POST", "invite/resend", someone},
        {"POST", "invite/external", {{"email", "someone@example.com"}}},
        {"GET", "invite/external/list", {}},
        {"POST", "invite/external/resend", someone},
        {"POST", "invite/external/remove", someone},
        {"POST", "team/update-role", {{"userId", colleague.id}, {"role", "pm"}}},
        {"POST", "team/remove", someone},
        {"POST", "team/check-ins-settings", {{"enabled", true}}},
        {"POST", "team/check-ins-page-note", {{"note", "member note"}}},
        {"POST", "team/smart-filter-visibility", {{"visibility", QJsonObject{{"stale", false}}}}},
    };
    // Every manager-only endpoint, GET as well as POST, answers a member with 403 and the same
    // message.
    for (const auto &c : cases) {
        const auto response = api(c.method, c.path, c.body, member);
        EXPECT_EQ(response.status, 403) << c.path;
        EXPECT_EQ(response.error(), "Only managers can do that.") << c.path;
    }
    // The database then shows the attempts had no effect. The colleague keeps role and
    // organisation, no page note was set, and no invite exists for the address.
    EXPECT_EQ(
        backend->sql(QStringLiteral("select role || '/' || organization_name from public.profiles where id = '%1'")
                         .arg(colleague.id)),
        "member/" + organization);
    EXPECT_EQ(count("public.organizations",
                    QStringLiteral("name = '%1' and check_ins_page_note is not null").arg(organization)),
              "0");
    EXPECT_EQ(count("webapi.invites", "email = 'someone@example.com'"), "0");
}

TEST_F(WebApiTest, DeviceTokensBelongToTheAccountThatClaimedThemLast)
{
    const QString token = hexToken('c');
    // The token is sent upper-case but looked up lower-case below, which shows the endpoint stores
    // it lower-cased. No device name is sent.
    const QJsonObject body{{"token", token.toUpper()},
                           {"platform", "linux"},
                           {"bundleId", "com.zelvor.mac"},
                           {"appVersion", "1.0"},
                           {"environment", "production"}};
    ASSERT_EQ(post("device-token", body, member).status, 200);
    // The expected text is the member's id, then true because device_name is null, then the app
    // version "1.0".
    EXPECT_EQ(backend->sql(QStringLiteral("select user_id || '/' || (device_name is null) || '/' || app_version from "
                                          "webapi.device_tokens where token = '%1'")
                               .arg(token)),
              member.id + "/true/1.0");

    // The colleague posts the same token and takes it over from the member.
    ASSERT_EQ(post("device-token", body, colleague).status, 200);
    // The first account's release leaves the newer claim alone.
    const auto released = api("DELETE", "device-token", body, member);
    EXPECT_EQ(released.status, 200);
    // removed is the number of rows deleted. A 0 shows the member's release left the colleague's
    // claim in place.
    EXPECT_EQ(released.object().value("removed").toInt(), 0);
    EXPECT_EQ(backend->sql(QStringLiteral("select user_id from webapi.device_tokens where token = '%1'").arg(token)),
              colleague.id);

    // Only the current holder's release deletes the row.
    EXPECT_EQ(api("DELETE", "device-token", body, colleague).status, 200);
    EXPECT_EQ(count("webapi.device_tokens", QStringLiteral("token = '%1'").arg(token)), "0");
}

TEST_F(WebApiTest, NotifyWritesOneNotificationForAMemberAboutWhatTheCallerSees)
{
    // A project created with the manager as its member, so its task is visible to the manager who
    // sends the notices.
    const QString project = backend->createProject(organization, manager.id);
    const QString task = backend->createTask(project, "Ship the release");
    const QString eventId = LocalBackend::newId();
    const QJsonObject ping{{"type", "ping"}, {"targetUserId", member.id}, {"taskId", task}, {"eventId", eventId}};

    // The recipient's outcome is reported in the response, and only its presence is checked.
    const auto first = post("notify", ping, manager);
    ASSERT_EQ(first.status, 200) << first.body.constData();
    EXPECT_FALSE(first.object().value("recipient").toObject().value("outcome").toString().isEmpty());
    // The repeat carries the same eventId. It still answers 200, yet the count below shows no
    // second row.
    EXPECT_EQ(post("notify", ping, manager).status, 200); // the same ping again
    // Expected "1/<manager id>/<project id>". The ping carried only a task, so the endpoint filled
    // project_id in from the task.
    EXPECT_EQ(
        backend->sql(QStringLiteral("select count(*) || '/' || min(actor_id::text) || '/' || min(project_id::text) "
                                    "from public.notifications where user_id = '%1' and task_id = '%2'")
                         .arg(member.id, task)),
        "1/" + manager.id + "/" + project);

    // A personal project of the colleague. A notice about its task gives 404, as if the task did
    // not exist for the manager.
    const QString hidden = backend->createTask(backend->createProject(organization, colleague.id, true), "Private");
    EXPECT_EQ(
        post("notify", {{"type", "task_assigned"}, {"targetUserId", member.id}, {"taskId", hidden}}, manager).status,
        404);
    // A visible task does not help when the target belongs to another organisation: also 404.
    EXPECT_EQ(
        post("notify", {{"type", "task_assigned"}, {"targetUserId", outsider.id}, {"taskId", task}}, manager).status,
        404);
    // task_assigned without a taskId is a bad request rather than a not-found.
    EXPECT_EQ(post("notify", {{"type", "task_assigned"}, {"targetUserId", member.id}}, manager).status, 400);
    EXPECT_EQ(count("public.notifications", QStringLiteral("task_id = '%1'").arg(hidden)), "0");
    EXPECT_EQ(count("public.notifications", QStringLiteral("user_id = '%1'").arg(outsider.id)), "0");
    // Even the colleague who owns that private project cannot be told about it. What decides is
    // whether the caller can see the task.
    EXPECT_EQ(
        post("notify", {{"type", "task_assigned"}, {"targetUserId", colleague.id}, {"taskId", hidden}}, manager).status,
        404);

    // project_member_added names a projectId instead of a taskId.
    const auto added = post(
        "notify", {{"type", "project_member_added"}, {"targetUserId", member.id}, {"projectId", project}}, manager);
    EXPECT_EQ(added.status, 200);

    // A collaborator from another organisation who works on the project may be told about it.
    const auto guest = backend->createUser("Gail Guest", otherOrganization);
    // Appending the guest's id to member_ids directly makes them a collaborator on the project.
    // After that, a notice to someone outside the organisation is accepted.
    backend->sql(QStringLiteral("update public.projects set member_ids = member_ids || '%1'::uuid where id = '%2'")
                     .arg(guest.id, project));
    EXPECT_EQ(post("notify", {{"type", "task_assigned"}, {"targetUserId", guest.id}, {"taskId", task}}, manager).status,
              200);
}

TEST_F(WebApiTest, CompletionActorsNameOnlyPeopleTheCallerMaySee)
{
    // The manager's id is upper-cased, the colleague is listed twice, and the outsider belongs to
    // another organisation. The expected result is one name each for the manager and the
    // colleague, and none for the outsider. Names are sorted because the response order is not
    // relied on.
    const auto response =
        post("task-completion-actors",
             {{"actorIds", QJsonArray{manager.id.toUpper(), colleague.id, colleague.id, outsider.id}}}, member);
    ASSERT_EQ(response.status, 200);
    QStringList names;
    for (const auto &actor : response.object().value("actors").toArray())
        names.append(actor.toObject().value("name").toString());
    names.sort();
    EXPECT_EQ(names, QStringList({"Cleo Colleague", "Mara Manager"}));

    QJsonArray tooMany;
    // 101 ids exceed the accepted number and give 400.
    for (int i = 0; i < 101; ++i)
        tooMany.append(LocalBackend::newId());
    EXPECT_EQ(post("task-completion-actors", {{"actorIds", tooMany}}, member).status, 400);
    // An empty list is valid and yields an empty actors array.
    EXPECT_EQ(
        post("task-completion-actors", {{"actorIds", QJsonArray{}}}, member).object().value("actors").toArray().size(),
        0);
}

TEST_F(WebApiTest, RolesChangeButTheLastManagerStays)
{
    // A fresh organisation, so role changes cannot affect the shared manager and members.
    const QString org = backend->createOrganization();
    const auto boss = backend->createUser("Bea Boss", org, "pm");
    const auto worker = backend->createUser("Will Worker", org);
    const auto role = [&](const LocalBackend::User &u) {
        return backend->sql(QStringLiteral("select role from public.profiles where id = '%1'").arg(u.id));
    };

    // An upper-case id is accepted, and the worker becomes a second manager.
    EXPECT_EQ(post("team/update-role", {{"userId", worker.id.toUpper()}, {"role", "pm"}}, boss).status, 200);
    EXPECT_EQ(role(worker), "pm");
    // With two managers the boss may step down. That leaves the worker as the only manager, so
    // their own demotion is refused with 409 and the role stays "pm".
    EXPECT_EQ(post("team/update-role", {{"userId", boss.id}, {"role", "member"}}, boss).status, 200);
    const auto last = post("team/update-role", {{"userId", worker.id}, {"role", "member"}}, worker);
    EXPECT_EQ(last.status, 409);
    EXPECT_EQ(role(worker), "pm");
    // A person in another organisation is reported as not found rather than forbidden.
    EXPECT_EQ(post("team/update-role", {{"userId", outsider.id}, {"role", "pm"}}, worker).status, 404);
}

TEST_F(WebApiTest, RemovingAMemberRevokesTheirWorkspace)
{
    const QString org = backend->createOrganization();
    const auto boss = backend->createUser("Bea Boss", org, "pm");
    const auto leaving = backend->createUser("Lou Leaving", org);
    const QString project = backend->createProject(org, boss.id);
    // The leaving member is put on the boss's project directly, so the removal can be seen taking
    // them off it.
    backend->sql(QStringLiteral("update public.projects set member_ids = member_ids || '%1'::uuid where id = '%2'")
                     .arg(leaving.id, project));

    // A manager removing themselves is a bad request.
    EXPECT_EQ(post("team/remove", {{"userId", boss.id}}, boss).status, 400);
    ASSERT_EQ(post("team/remove", {{"userId", leaving.id}}, boss).status, 200);
    // Removal clears the profile's organisation, which coalesce prints as "none".
    EXPECT_EQ(
        backend->sql(QStringLiteral("select coalesce(organization_name, 'none') from public.profiles where id = '%1'")
                         .arg(leaving.id)),
        "none");
    // The removed person is also dropped from the project's member_ids.
    EXPECT_EQ(count("public.projects", QStringLiteral("id = '%1' and '%2' = any(member_ids)").arg(project, leaving.id)),
              "0");
    // The notice the removed person's clients recognise as a revoked workspace.
    EXPECT_EQ(count("public.notifications",
                    QStringLiteral("user_id = '%1' and task_id is null and project_id is null "
                                   "and dedupe_key like 'access-revoked:%%'")
                        .arg(leaving.id)),
              "1");
    // A second removal finds no such member and gives 404.
    EXPECT_EQ(post("team/remove", {{"userId", leaving.id}}, boss).status, 404);
}

TEST_F(WebApiTest, WorkspaceSettingsChangeTheOrganizationRow)
{
    const QString org = backend->createOrganization();
    const auto boss = backend->createUser("Bea Boss", org, "pm");
    // ::text gives booleans and JSON their text forms, and coalesce prints a null column as "null"
    // so it is not mistaken for empty text.
    const auto row = [&](const QString &column) {
        return backend->sql(
            QStringLiteral("select coalesce(%1::text, 'null') from public.organizations where name = '%2'")
                .arg(column, org));
    };

    EXPECT_EQ(post("team/check-ins-settings", {{"enabled", true}}, boss).status, 200);
    EXPECT_EQ(row("check_ins_enabled"), "true");
    // The note is trimmed before saving, and the trimmed text is echoed back together with ok.
    const auto note = post("team/check-ins-page-note", {{"note", "  Post by ten.  "}}, boss);
    EXPECT_EQ(note.object().value("note").toString(), "Post by ten.");
    EXPECT_TRUE(note.object().value("ok").toBool());
    EXPECT_EQ(row("check_ins_page_note"), "Post by ten.");
    // An empty note clears the column to null rather than storing empty text.
    EXPECT_EQ(post("team/check-ins-page-note", {{"note", ""}}, boss).status, 200);
    EXPECT_EQ(row("check_ins_page_note"), "null");
    // The limit counts characters as people see them: 2,000 family emoji of 11 UTF-16 units each.
    const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466");
    // Exactly 2,000 emoji are accepted although that is 22,000 UTF-16 units. One more character
    // makes 2,001 and is refused.
    EXPECT_EQ(post("team/check-ins-page-note", {{"note", family.repeated(2000)}}, boss).status, 200);
    EXPECT_EQ(post("team/check-ins-page-note", {{"note", family.repeated(2000) + u'x'}}, boss).status, 400);

    EXPECT_EQ(post("team/smart-filter-visibility", {{"visibility", QJsonObject{{"stale", false}}}}, boss).status, 200);
    EXPECT_EQ(post("team/smart-filter-visibility", {{"visibility", QJsonObject{{"pipeline", true}}}}, boss).status,
              200);
    // The second call adds "pipeline" without dropping "stale", so visibility is merged into the
    // stored JSON rather than replaced.
    EXPECT_EQ(row("smart_filter_visibility"), R"({"stale": false, "pipeline": true})");
}

TEST_F(WebApiTest, MemberInvitationsMakePendingProfiles)
{
    const QString org = backend->createOrganization();
    const auto boss = backend->createUser("Bea Boss", org, "pm");
    // Mixed case plus a fresh id gives an address no other test uses, and lets the test check
    // lower-casing.
    const QString email = QStringLiteral("Invited-%1@Example.com").arg(LocalBackend::newId());

    // Surrounding spaces show the endpoint trims. The profile below stores the lower-cased
    // address.
    const auto invited = post("invite", {{"email", "  " + email + " "}}, boss);
    ASSERT_EQ(invited.status, 200) << invited.body.constData();
    const QString id = invited.object().value("user").toObject().value("id").toString();
    // The invited profile belongs to the boss's organisation, with role "member" and status
    // "pending".
    EXPECT_EQ(backend->sql(QStringLiteral("select organization_name || '/' || role || '/' || status || '/' || email "
                                          "from public.profiles where id = '%1'")
                               .arg(id)),
              org + "/member/pending/" + email.toLower());

    const auto resent = post("invite/resend", {{"userId", id}}, boss);
    EXPECT_EQ(resent.status, 200);
    // For a pending account, resending answers with newUserId present but null.
    EXPECT_TRUE(resent.object().contains("newUserId"));
    EXPECT_TRUE(resent.object().value("newUserId").isNull());

    // Inviting the same pending address again succeeds yet leaves exactly one auth user for it.
    EXPECT_EQ(post("invite", {{"email", email}}, boss).status, 200); // a pending person may be invited again
    EXPECT_EQ(count("auth.users", QStringLiteral("lower(email) = '%1'").arg(email.toLower())), "1");
    // A teammate already on the team gets this message. Someone in another organisation gets a 409
    // conflict.
    EXPECT_EQ(post("invite", {{"email", boss.email}}, boss).error(), "That person is already on the team.");
    EXPECT_EQ(post("invite", {{"email", outsider.email}}, boss).status, 409);
    // Resending to an active teammate is a conflict. Resending to another organisation's member is
    // not found.
    EXPECT_EQ(post("invite/resend", {{"userId", boss.id}}, boss).status, 409);
    EXPECT_EQ(post("invite/resend", {{"userId", outsider.id}}, boss).status, 404);
}

TEST_F(WebApiTest, AnInvitationReadsAsExpiredOnceItLapsedUntilItIsResent)
{
    const QString org = backend->createOrganization();
    const auto boss = backend->createUser("Bea Boss", org, "pm");
    const QString email = QStringLiteral("lapsing-%1@example.com").arg(LocalBackend::newId());
    const auto invited = post("invite", {{"email", email}}, boss);
    ASSERT_EQ(invited.status, 200) << invited.body.constData();
    const QString id = invited.object().value("user").toObject().value("id").toString();
    // Reads status through the REST interface as the boss, so the value is what clients are shown.
    // Only the invite's expires_at changes below, yet this value changes with it.
    const auto statusRead = [&] {
        const auto rows = backend->request("GET", QStringLiteral("/rest/v1/profiles?select=status&id=eq.") + id, {},
                                           boss.accessToken, true);
        return QJsonDocument::fromJson(rows.body).array().at(0).toObject().value("status").toString();
    };
    EXPECT_EQ(statusRead(), "pending");

    // Backdating the expiry by one minute lets the invitation lapse without waiting.
    backend->sql(QStringLiteral("update webapi.invites set expires_at = now() - interval '1 minute' "
                                "where user_id = '%1'")
                     .arg(id));
    EXPECT_EQ(statusRead(), "expired");

    // Resending renews the invitation, so the status reads "pending" again.
    ASSERT_EQ(post("invite/resend", {{"userId", id}}, boss).status, 200);
    EXPECT_EQ(statusRead(), "pending");
}

TEST_F(WebApiTest, ExternalCollaboratorsAreInvitedAnsweredAndRemoved)
{
    const QString org = backend->createOrganization();
    const auto boss = backend->createUser("Bea Boss", org, "pm");
    const auto teammate = backend->createUser("Tim Teammate", org);
    const auto guest = backend->createUser("Gus Guest", otherOrganization);

    // Someone from another organisation can be invited as an external collaborator. A teammate
    // already in the organisation gives 409.
    ASSERT_EQ(post("invite/external", {{"email", guest.email}}, boss).status, 200);
    EXPECT_EQ(post("invite/external", {{"email", teammate.email}}, boss).status, 409);

    // The list holds only the guest, shown as pending and with their own organisation's name.
    const auto listed = api("GET", "invite/external/list", {}, boss).object().value("members").toArray();
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed[0].toObject().value("id").toString(), guest.id);
    EXPECT_EQ(listed[0].toObject().value("membershipStatus").toString(), "pending");
    EXPECT_EQ(listed[0].toObject().value("organizationName").toString(), otherOrganization);
    // For the listed guest, each of these fields arrives as a string, not null.
    for (const char *key : {"name", "email", "avatar", "status"})
        EXPECT_TRUE(listed[0].toObject().value(key).isString()) << key;

    // From the guest's side, the inviting organisation appears, also pending.
    const auto inviting =
        api("GET", "invite/external/inviting-organizations", {}, guest).object().value("organizations").toArray();
    ASSERT_EQ(inviting.size(), 1);
    EXPECT_EQ(inviting[0].toObject().value("organizationName").toString(), org);
    EXPECT_EQ(inviting[0].toObject().value("status").toString(), "pending");

    // An unknown organisation gives 404 and an unknown action gives 400. Only then is the real
    // invitation accepted.
    EXPECT_EQ(post("invite/external/inviting-organizations", {{"organizationName", "Nobody Inc"}, {"action", "accept"}},
                   guest)
                  .status,
              404);
    EXPECT_EQ(
        post("invite/external/inviting-organizations", {{"organizationName", org}, {"action", "maybe"}}, guest).status,
        400);
    ASSERT_EQ(
        post("invite/external/inviting-organizations", {{"organizationName", org}, {"action", "accept"}}, guest).status,
        200);

    // After acceptance, a teammate who is not a manager sees the guest as an active external
    // profile.
    const auto profiles = api("GET", "invite/external/profiles", {}, teammate).object().value("profiles").toArray();
    ASSERT_EQ(profiles.size(), 1);
    EXPECT_EQ(profiles[0].toObject().value("status").toString(), "active");
    EXPECT_EQ(profiles[0].toObject().value("name").toString(), "Gus Guest");
    // Once accepted, the invitation can no longer be resent.
    EXPECT_EQ(post("invite/external/resend", {{"userId", guest.id}}, boss).status, 409);

    // Removal empties the list, and a second removal finds nothing, giving 404.
    ASSERT_EQ(post("invite/external/remove", {{"userId", guest.id}}, boss).status, 200);
    EXPECT_EQ(api("GET", "invite/external/list", {}, boss).object().value("members").toArray().size(), 0);
    EXPECT_EQ(post("invite/external/remove", {{"userId", guest.id}}, boss).status, 404);
}
