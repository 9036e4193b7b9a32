/*
 * Runs attachment listing end to end against the local backend. It signs in the demo pm and
 * creates a throwaway task in one of that person's shared projects. It then checks that a fresh
 * task lists no attachments and that two uploads come back oldest first. The attachments and then
 * the task are removed at the end.
 */
#include "SessionBackendFixture.h"

#include "platform/foundation/UuidText.h"
#include "services/tasks/TaskAttachmentRepository.h"

#include <QTemporaryDir>

using namespace session_testing;
using namespace zelvor::backend::testing;

TEST(TaskAttachmentListingTest, ListsOldestFirstAndEmptyForATaskWithoutFiles)
{
    identifyApplication();
    auto client = makeClient();
    const QUuid user = signIn(*client);
    // Personal projects are excluded and the user must appear in member_ids, so the task below
    // goes into a project the user belongs to.
    const auto projects = run(client->from(QStringLiteral("projects"))
                                  .select(QStringLiteral("id"))
                                  .eq(QStringLiteral("is_personal"), false)
                                  .contains(QStringLiteral("member_ids"), {user})
                                  .limit(1)
                                  .execute());
    ASSERT_EQ(projects.body.size(), 1u);
    // The first 8 characters of a fresh UUID make the task title unique across runs.
    const std::string marker = "attach-" + UuidText::lowerUtf8(QUuid::createUuid()).substr(0, 8);
    const auto task = run(client->from(QStringLiteral("tasks"))
                              .insert({{"title", marker}, {"project_id", projects.body.toJson()[0]["id"]}})
                              .select(QStringLiteral("id"))
                              .single()
                              .execute());
    const QUuid taskId = *UuidText::parse(QString::fromStdString(task.body.toJson()["id"].get<std::string>()));

    QTemporaryDir previews;
    // The temporary folder serves both as the repository's preview folder and as the place where
    // the upload sources are written.
    TaskAttachmentRepository repo(*client, previews.path());
    EXPECT_TRUE(run(repo.fetchAttachments(taskId)).isEmpty());

    for (const char *name : {"first.txt", "second.txt"}) {
        const QString path = previews.filePath(QString::fromLatin1(name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("hello");
        f.close();
        // Uploads run one after the other, so first.txt is stored before second.txt. The check
        // below still allows equal timestamps.
        run(repo.uploadAttachment(path, taskId, user));
    }
    const auto listed = run(repo.fetchAttachments(taskId));
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0].originalName, QStringLiteral("first.txt"));
    EXPECT_EQ(listed[1].originalName, QStringLiteral("second.txt"));
    // 5 is the byte length of "hello".
    EXPECT_EQ(listed[0].sizeBytes, 5);
    EXPECT_LE(listed[0].createdAt, listed[1].createdAt);

    // Attachments are deleted before the task they belong to.
    for (const auto &attachment : listed)
        run(repo.deleteAttachment(attachment));
    run(client->from(QStringLiteral("tasks")).remove().eq(QStringLiteral("id"), taskId).execute());
}
