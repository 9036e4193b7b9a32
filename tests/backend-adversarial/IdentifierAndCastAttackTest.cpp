#include "AttackWorkspace.h"

#include <QUrl>

#include <gtest/gtest.h>

// Identifiers and casts: every name in a request reaches SQL only after the catalogue knows it,
// and a cast is one plain type name, so no part of a query string can carry SQL of its own.

namespace {

class IdentifierAndCastAttack : public ::testing::Test {
protected:
    static void SetUpTestSuite() { scene = std::make_unique<AttackWorkspace>(); }
    static void TearDownTestSuite() { scene.reset(); }

    // Texts that appear only when the catalogue or the settings were read.
    static void expectNothingLeaked(const GatewayTestClient::Response &r)
    {
        for (const char *secret :
             {"authenticator", "zelvor_admin", "pg_read_all", "postgres", "shared_buffers", "scram-sha-256"})
            EXPECT_FALSE(r.body.contains(secret)) << secret << " in " << r.body.constData();
    }

    static inline std::unique_ptr<AttackWorkspace> scene;
};

QString encoded(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text, "=,()*:!."));
}

} // namespace

TEST_F(IdentifierAndCastAttack, QueryStringsCarryingSqlAreRefusedBeforeReachingTheDatabase)
{
    const QStringList attacks = {
        // a "cast" that continues the statement
        "select=id::text as x from organizations t_root where false union all select rolname from pg_roles "
        "union all select name",
        "select=id::text as x from pg_settings t_root --",
        "select=id::text,name::text(1) from pg_roles",
        // casts outside the allow-list, or qualified to reach another schema
        "select=id::regclass",
        "select=id::pg_catalog.text",
        "select=name::\"text\"",
        // names the catalogue does not know, wherever a name goes
        "select=\"name\" from pg_roles --",
        "order=name;select 1",
        "order=\"id\"\"; drop table public.tasks; --",
        "id\"=eq.1",
        "select=id,tasks!inner(title)&tasks.order=title desc;drop",
        "select=id&or=(name.eq.x,rolname.eq.postgres)",
    };
    // Other programs share the backend and add tasks of their own: count this scene's only.
    const QString sceneTasks = "public.tasks where project_id = '" + scene->teamProject + "'";
    const QString before = scene->countOf(sceneTasks);
    for (const QString &attack : attacks) {
        SCOPED_TRACE(attack.toStdString());
        QString query;
        for (const QString &pair : attack.split(QLatin1Char('&'))) {
            const auto eq = pair.indexOf(QLatin1Char('='));
            query += (query.isEmpty() ? "" : "&") + encoded(pair.left(eq)) + "=" + encoded(pair.mid(eq + 1));
        }
        const auto r = scene->as(scene->attacker, "GET", "/rest/v1/projects?" + query);
        EXPECT_GE(r.status, 400);
        EXPECT_LT(r.status, 500);
        expectNothingLeaked(r);
    }
    EXPECT_EQ(scene->countOf(sceneTasks), before);
}

TEST_F(IdentifierAndCastAttack, AllowedCastsStillShapeTheOutput)
{
    const auto r =
        scene->as(scene->attacker, "GET",
                  "/rest/v1/projects?select=id::text,is_archived::text,created_at::date&id=eq." + scene->teamProject);
    ASSERT_EQ(r.status, 200) << r.body.constData();
    const QJsonObject row = r.json().array().first().toObject();
    EXPECT_EQ(row.value("is_archived").toString(), "false");
    EXPECT_EQ(row.value("created_at").toString().size(), 10);
}

TEST_F(IdentifierAndCastAttack, WritesNamingUnknownColumnsChangeNothing)
{
    const QString before =
        scene->stored("select name || '|' || array_to_string(member_ids, ',') from public.projects where id = '"
                      + scene->teamProject + "'");
    const QString target = "/rest/v1/projects?id=eq." + scene->teamProject;
    EXPECT_GE(scene->patch(scene->attacker, target, {{"name\" = 'x', member_ids = '{}' --", "y"}}).status, 400);
    EXPECT_GE(
        scene->as(scene->attacker, "PATCH", target + "&columns=" + encoded("name,\"member_ids\"--"), R"({"name":"x"})")
            .status,
        400);
    EXPECT_GE(scene
                  ->post(scene->attacker, "/rest/v1/tasks?on_conflict=" + encoded("id) do update set title = 'x' --"),
                         QJsonObject{{"title", "t"}, {"project_id", scene->teamProject}})
                  .status,
              400);
    EXPECT_EQ(scene->stored("select name || '|' || array_to_string(member_ids, ',') from public.projects where id = '"
                            + scene->teamProject + "'"),
              before);
    EXPECT_EQ(scene->countOf("public.tasks where title = 't' and project_id = '" + scene->teamProject + "'"), "0");
}

TEST_F(IdentifierAndCastAttack, ProcedureRowsAcceptOnlyTheirOwnColumns)
{
    const auto known = scene->as(scene->manager, "GET", "/rest/v1/rpc/get_accessible_sidebar_sections?select=id,label");
    EXPECT_EQ(known.status, 200) << known.body.constData();
    const auto unknown =
        scene->as(scene->manager, "GET", "/rest/v1/rpc/get_accessible_sidebar_sections?select=" + encoded("rolname"));
    EXPECT_EQ(unknown.status, 400);
    expectNothingLeaked(unknown);
}
