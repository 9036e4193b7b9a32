#include "AttackWorkspace.h"

#include <QUuid>

#include <gtest/gtest.h>

// Id reuse across deletion: the files of a deleted task stay under its id until their clean-up,
// and nobody can step into that id to read them, remove them or block the clean-up.

namespace {

class IdReuseAttack : public ::testing::Test {
protected:
    void SetUp() override { scene = std::make_unique<AttackWorkspace>(); }

    QString upload(const LocalBackend::User &user, const QString &task, const QByteArray &bytes)
    {
        const QString path = task + "/" + LocalBackend::newId() + ".txt";
        const auto r = scene->as(user, "POST", "/storage/v1/object/task-attachments/" + path, bytes,
                                 {{"Content-Type", "text/plain"}});
        EXPECT_EQ(r.status, 200) << r.body.constData();
        return path;
    }
    QString filesUnder(const QString &task)
    {
        return scene->countOf("storage.objects where bucket_id = 'task-attachments' and name like '" + task + "/%'");
    }
    int removeFolder(const LocalBackend::User &user, const QString &path)
    {
        const auto r = scene->as(user, "DELETE", "/storage/v1/object/task-attachments",
                                 QJsonDocument(QJsonObject{{"prefixes", QJsonArray{path}}}).toJson());
        return r.status == 200 ? static_cast<int>(r.json().array().size()) : -1;
    }

    std::unique_ptr<AttackWorkspace> scene;
};

} // namespace

TEST_F(IdReuseAttack, ADeletedTasksIdCannotBeClaimedWhileItsFilesRemain)
{
    const QString task = scene->backend.createTask(scene->victimPersonal, "Private with a file");
    const QString file = upload(scene->victim, task, "victim's private bytes");
    ASSERT_EQ(scene->as(scene->victim, "DELETE", "/rest/v1/tasks?id=eq." + task).status, 204);

    // The attacker re-creates the id in a project of his own...
    const auto claim =
        scene->post(scene->attacker, "/rest/v1/tasks",
                    QJsonObject{{"id", task}, {"title", "Mine now"}, {"project_id", scene->teamProject}});
    EXPECT_EQ(claim.status, 403) << claim.body.constData();
    EXPECT_EQ(scene->countOf("public.tasks where id = '" + task + "'"), "0");

    // ...and even so could neither read nor remove the files.
    const auto read = scene->as(scene->attacker, "GET", "/storage/v1/object/authenticated/task-attachments/" + file);
    EXPECT_NE(read.status, 200);
    EXPECT_FALSE(read.body.contains("private bytes"));
    EXPECT_EQ(removeFolder(scene->attacker, file), 0);
    EXPECT_EQ(filesUnder(task), "1");

    // The one who deleted the task still cleans up, after which the id is free again.
    EXPECT_EQ(removeFolder(scene->victim, file), 1);
    EXPECT_EQ(filesUnder(task), "0");
    EXPECT_EQ(scene
                  ->post(scene->attacker, "/rest/v1/tasks",
                         QJsonObject{{"id", task}, {"title", "Fresh"}, {"project_id", scene->teamProject}})
                  .status,
              201);
}

TEST_F(IdReuseAttack, OnlyTheDeleterOrAManagerOfTheProjectCleansUpATeamTasksFiles)
{
    const QString task = scene->backend.createTask(scene->teamProject, "Shared with files");
    const QString first = upload(scene->victim, task, "first");
    const QString second = upload(scene->victim, task, "second");
    ASSERT_EQ(scene->as(scene->victim, "DELETE", "/rest/v1/tasks?id=eq." + task).status, 204);

    EXPECT_EQ(removeFolder(scene->attacker, first), 0);
    EXPECT_EQ(filesUnder(task), "2");
    EXPECT_EQ(removeFolder(scene->manager, first), 1);
    EXPECT_EQ(removeFolder(scene->victim, second), 1);
    EXPECT_EQ(filesUnder(task), "0");
}
