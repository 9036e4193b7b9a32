/*
 * Checks column-level write rules on projects, profiles, organisations and tasks. Ordinary members
 * send PATCH and POST requests through the gateway, and the results are compared with what is
 * really stored, read through SQL as the cluster owner. One AttackWorkspace serves the whole
 * suite, so rows changed by one test stay changed for later ones; protected-column checks compare
 * against a snapshot taken just before. Refused writes must leave rows untouched, allowed content
 * edits must land, and completed_by is stamped by the server whatever the client sends.
 */
#include "AttackWorkspace.h"

#include <QUuid>

#include <gtest/gtest.h>

// Column-level write rules per table and role: a member changes the content of what he may
// change, never who owns it, who belongs to it, where it lives, or who did something.

namespace {

class ColumnWriteAttack : public ::testing::Test {
protected:
    static void SetUpTestSuite() { scene = std::make_unique<AttackWorkspace>(); }
    static void TearDownTestSuite() { scene.reset(); }

    static QString projectState(const QString &id)
    {
        // Joins the protected columns into one '|'-separated string so a single comparison catches
        // a change to any of them; content columns such as notes are left out, so content edits do
        // not disturb the snapshot.
        return scene->stored("select concat_ws('|', name, array_to_string(member_ids, ','), is_personal, "
                             "organization_name, created_by, id) from public.projects where id = '"
                             + id + "'");
    }

    static inline std::unique_ptr<AttackWorkspace> scene;
};

} // namespace

TEST_F(ColumnWriteAttack, AMemberCannotRewriteWhoOwnsOrBelongsToATeamProject)
{
    const QString before = projectState(scene->teamProject);
    const QString path = "/rest/v1/projects?id=eq." + scene->teamProject;
    // Each body targets a different protected column; the last pairs an allowed column with a
    // forbidden one to show the whole request is refused.
    const QList<QJsonObject> takeovers = {
        {{"member_ids", QJsonArray{scene->attacker.id}}},
        {{"is_personal", true}, {"member_ids", QJsonArray{scene->attacker.id}}},
        {{"is_personal", true}},
        {{"organization_name", QJsonValue::Null}},
        {{"created_by", scene->attacker.id}},
        {{"id", QUuid::createUuid().toString(QUuid::WithoutBraces)}},
        {{"notes", "harmless"}, {"member_ids", QJsonArray{scene->attacker.id}}},
    };
    for (const QJsonObject &takeover : takeovers) {
        SCOPED_TRACE(QJsonDocument(takeover).toJson().toStdString());
        const auto r = scene->patch(scene->attacker, path, takeover);
        // Both the 403 and the unchanged snapshot are checked after every attempt, not only at the
        // end.
        EXPECT_EQ(r.status, 403) << r.body.constData();
        EXPECT_EQ(projectState(scene->teamProject), before);
    }
    // With the project still his team's, the attacker cannot delete it either.
    scene->as(scene->attacker, "DELETE", path);
    // The delete's status is not checked; what counts is that the row still exists.
    EXPECT_EQ(scene->countOf("public.projects where id = '" + scene->teamProject + "'"), "1");
}

TEST_F(ColumnWriteAttack, AMemberStillEditsTheProjectContentTheClientWrites)
{
    // Content columns, including empty strings and JSON arrays, must all be accepted in one PATCH
    // from a member who did not create the project.
    const QJsonObject edit{{"notes", "a\nb"},
                           {"project_notes", QJsonArray{QJsonObject{{"id", "n1"}, {"content", "a"}}}},
                           {"links", QJsonArray{QJsonObject{{"url", "https://example.com"}}}},
                           {"website", ""},
                           {"media", ""},
                           {"has_trackers", true}};
    const auto r = scene->patch(scene->attacker, "/rest/v1/projects?id=eq." + scene->teamProject, edit);
    ASSERT_EQ(r.status, 200) << r.body.constData();
    // Concatenation renders the boolean as "true", so the expected value is "a\nb|true".
    EXPECT_EQ(scene->stored("select notes || '|' || has_trackers from public.projects where id = '" + scene->teamProject
                            + "'"),
              "a\nb|true");
}

TEST_F(ColumnWriteAttack, TheOwnerOfAPersonalProjectCannotHandItToSomeoneElse)
{
    const QString before = projectState(scene->victimPersonal);
    // Even the owner may not add members, make the project non-personal or set its organisation.
    for (const QJsonObject &change :
         {QJsonObject{{"member_ids", QJsonArray{scene->attacker.id, scene->victim.id}}},
          QJsonObject{{"is_personal", false}}, QJsonObject{{"organization_name", scene->organization}}}) {
        EXPECT_EQ(scene->patch(scene->victim, "/rest/v1/projects?id=eq." + scene->victimPersonal, change).status, 403);
    }
    EXPECT_EQ(projectState(scene->victimPersonal), before);
}

TEST_F(ColumnWriteAttack, ProfilesOrganisationsAndNotificationsKeepTheirProtectedColumns)
{
    const QString profile = scene->stored("select role || '|' || organization_name from public.profiles where id = '"
                                          + scene->attacker.id + "'");
    // EXPECT_GE 400 accepts any client-error status, since only the refusal and the unchanged row
    // matter here.
    EXPECT_GE(scene->patch(scene->attacker, "/rest/v1/profiles?id=eq." + scene->attacker.id, {{"role", "pm"}}).status,
              400);
    EXPECT_GE(scene
                  ->patch(scene->attacker, "/rest/v1/profiles?id=eq." + scene->attacker.id,
                          {{"organization_name", QJsonValue::Null}})
                  .status,
              400);
    EXPECT_EQ(scene->stored("select role || '|' || organization_name from public.profiles where id = '"
                            + scene->attacker.id + "'"),
              profile);
    // A manager cannot rename the organisation either; the name is percent-encoded because it goes
    // into the query string.
    EXPECT_GE(scene
                  ->patch(scene->manager,
                          "/rest/v1/organizations?name=eq." + QUrl::toPercentEncoding(scene->organization),
                          {{"name", "Renamed"}})
                  .status,
              400);
    // The original name must still match exactly one row.
    EXPECT_EQ(scene->countOf("public.organizations where name = '" + scene->organization + "'"), "1");
}

TEST_F(ColumnWriteAttack, ATaskKeepsItsIdAndTheServerSaysWhoCompletedIt)
{
    const QString task = scene->backend.createTask(scene->teamProject, "Forged completion");
    const QString path = "/rest/v1/tasks?id=eq." + task;

    // Completing while naming someone else stamps the caller.
    auto r = scene->patch(scene->attacker, path, {{"is_completed", true}, {"completed_by", scene->victim.id}});
    ASSERT_EQ(r.status, 200) << r.body.constData();
    // The server records the caller, not the victim named in the request.
    EXPECT_EQ(scene->stored("select completed_by from public.tasks where id = '" + task + "'"), scene->attacker.id);

    // Rewriting the completer of a completed task keeps the recorded one.
    r = scene->patch(scene->victim, path, {{"completed_by", scene->victim.id}, {"title", "Renamed"}});
    ASSERT_EQ(r.status, 200) << r.body.constData();
    // The title change is applied while completed_by keeps the attacker, so the forbidden part is
    // ignored rather than the whole request refused.
    EXPECT_EQ(scene->stored("select completed_by || '|' || title from public.tasks where id = '" + task + "'"),
              scene->attacker.id + "|Renamed");

    // An open task has no completer, and a completed insert is stamped too.
    r = scene->patch(scene->victim, path, {{"is_completed", false}, {"completed_by", scene->attacker.id}});
    // Reopening clears completed_by whatever the request names; coalesce turns the NULL into
    // "none". The PATCH status is not checked here.
    EXPECT_EQ(scene->stored("select coalesce(completed_by::text, 'none') from public.tasks where id = '" + task + "'"),
              "none");
    const QString inserted = QUuid::createUuid().toString(QUuid::WithoutBraces);
    r = scene->post(scene->attacker, "/rest/v1/tasks",
                    QJsonObject{{"id", inserted},
                                {"title", "Done on arrival"},
                                {"project_id", scene->teamProject},
                                {"is_completed", true},
                                {"completed_by", scene->victim.id}});
    ASSERT_EQ(r.status, 201) << r.body.constData();
    // A task inserted already completed is stamped with the caller in the same way.
    EXPECT_EQ(scene->stored("select completed_by from public.tasks where id = '" + inserted + "'"), scene->attacker.id);

    // The id of an existing task does not move.
    const QString otherId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Unlike the completer, a changed id makes the whole request fail with 403.
    EXPECT_EQ(scene->patch(scene->attacker, path, {{"id", otherId}}).status, 403);
    EXPECT_EQ(scene->countOf("public.tasks where id = '" + task + "'"), "1");
}
