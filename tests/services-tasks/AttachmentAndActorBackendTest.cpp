/*
 * Exercises TaskAttachmentRepository, TaskCompletionActorAPIService and TaskCompletionActorCache
 * against the demo backend that TaskBackendTest provides. AttachmentTest writes real files into a
 * temporary folder and uploads them through a repository built for one demo account. It then
 * checks both the task_attachments rows, through rowOf and fetchAttachments, and the objects in
 * the task-attachments storage bucket, reading them back through the fixture's service() client.
 * Refusals seen here are the ones the backend returns for that account. The completion actor tests
 * call the endpoint directly first, then go through the cache, whose public fields show what was
 * stored, marked missing or left in flight.
 */
#include "TaskBackendFixture.h"
#include "support/KindThrownBy.h"

#include "platform/backend/BackendError.h"
#include "platform/foundation/UuidText.h"
#include "services/tasks/TaskAttachmentError.h"
#include "services/tasks/TaskAttachmentRepository.h"
#include "services/tasks/TaskCompletionActorAPIService.h"
#include "services/tasks/TaskCompletionActorCache.h"
#include "services/tasks/TaskCompletionActorServiceError.h"
#include "services/tasks/TaskRepository.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <functional>

using namespace zelvor::testing;
using zelvor::backend::BackendError;

namespace {

// Adds two temporary folders to the fixture. files holds the source files handed to uploads, and
// previews is the preview root passed to every repository. Both are deleted when the fixture is
// destroyed.
class AttachmentTest : public TaskBackendTest {
protected:
    // WriteOnly truncates, so an existing name is overwritten. A failed open is recorded as a test
    // failure, but the path is still returned to the caller.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Downloads through the fixture's service() client rather than the repository's, so the read
    // does not go through the repository or its account.
    QByteArray storedObject(const QString &path)
    {
        return run(service().storage(QStringLiteral("task-attachments")).download(path));
    }
    // Only BackendError counts as "absent". Any other exception propagates and fails the test.
    bool objectExists(const QString &path)
    {
        try {
            storedObject(path);
            return true;
        } catch (const BackendError &) {
            return false;
        }
    }

    QTemporaryDir files;
    QTemporaryDir previews;
};

} // namespace

// Two uploads of the same local file give two rows with distinct ids and storage paths.
// fetchAttachments lists them in upload order.
TEST_F(AttachmentTest, AnUploadStoresTheFileUnderTheTaskAndRecordsIt)
{
    const TaskItem task = insertTask();
    TaskAttachmentRepository repo(theo(), previews.path());
    EXPECT_TRUE(run(repo.fetchAttachments(task.id)).isEmpty());

    const QString path = writeFile(QStringLiteral("Quarterly Report.PDF"), "%PDF-1.4 body");
    const TaskAttachment first = run(repo.uploadAttachment(path, task.id, DemoBackend::theo));
    EXPECT_EQ(first.taskId, task.id);
    EXPECT_EQ(first.uploadedBy, DemoBackend::theo);
    EXPECT_EQ(first.originalName, QStringLiteral("Quarterly Report.PDF"));
    EXPECT_EQ(first.mimeType, QStringLiteral("application/pdf"));
    // 13 is the byte length of the written body: 8 bytes before the space, the space itself, then
    // 4.
    EXPECT_EQ(first.sizeBytes, 13);
    // The object key is the lower-case task id, a slash, the lower-case attachment id and the
    // extension in lower case. For example, "Quarterly Report.PDF" is stored as
    // <task>/<attachment>.pdf, so the user's file name is kept only in originalName.
    EXPECT_EQ(first.storagePath, UuidText::lower(task.id) + u'/' + UuidText::lower(first.id) + QStringLiteral(".pdf"));
    EXPECT_EQ(storedObject(first.storagePath), QByteArray("%PDF-1.4 body"));

    // The same path is reused without rewriting the file. Nothing deduplicates by content, so a
    // second row and a second object appear.
    const TaskAttachment second = run(repo.uploadAttachment(path, task.id, DemoBackend::theo));
    EXPECT_NE(second.id, first.id);
    EXPECT_NE(second.storagePath, first.storagePath);
    const auto listed = run(repo.fetchAttachments(task.id));
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0].id, first.id);
    EXPECT_EQ(listed[1].id, second.id);
}

// Type and emptiness checks throw TaskAttachmentError, while a storage refusal arrives as
// BackendError. In each case no row is written.
TEST_F(AttachmentTest, AFileThatFailsTheChecksOrTheStorageWritesNoRow)
{
    const TaskItem task = insertTask();
    TaskAttachmentRepository repo(theo(), previews.path());
    // notes.exe is refused by its extension alone; its content is just two bytes.
    EXPECT_EQ(kindThrownBy<TaskAttachmentError>(
                  [&] { run(repo.uploadAttachment(writeFile("notes.exe", "MZ"), task.id, DemoBackend::theo)); }),
              TaskAttachmentError::Kind::unsupportedType);
    EXPECT_EQ(kindThrownBy<TaskAttachmentError>(
                  [&] { run(repo.uploadAttachment(writeFile("empty.txt", ""), task.id, DemoBackend::theo)); }),
              TaskAttachmentError::Kind::emptyFile);

    // Theo may not see the other organisation's task, so storage refuses the upload.
    const TaskItem hidden = insertTask({{"project_id", UuidText::lowerUtf8(hiddenProject().id)}});
    EXPECT_THROW(run(repo.uploadAttachment(writeFile("a.txt", "a"), hidden.id, DemoBackend::theo)), BackendError);
    // The hidden task's rows are checked from the maya client as well as from theo's own
    // repository.
    EXPECT_TRUE(run(TaskAttachmentRepository(maya(), previews.path()).fetchAttachments(hidden.id)).isEmpty());
    EXPECT_TRUE(run(repo.fetchAttachments(task.id)).isEmpty());
}

// A member who did not upload the file gets removalRefused, and both the row and the stored object
// survive. The uploader's own delete then removes both.
TEST_F(AttachmentTest, OnlyTheUploaderOrAManagerRemovesAnAttachmentAndARefusalKeepsTheFile)
{
    const TaskItem task = insertTask();
    TaskAttachmentRepository uploader(maya(), previews.path());
    const TaskAttachment attachment =
        run(uploader.uploadAttachment(writeFile("plan.txt", "the plan"), task.id, DemoBackend::maya));

    TaskAttachmentRepository member(theo(), previews.path());
    EXPECT_EQ(kindThrownBy<TaskAttachmentError>([&] { run(member.deleteAttachment(attachment)); }),
              TaskAttachmentError::Kind::removalRefused);
    // Pins the exact user-facing text of removalRefused.
    EXPECT_EQ(QString::fromUtf8(TaskAttachmentError(TaskAttachmentError::Kind::removalRefused).what()),
              QStringLiteral("You cannot remove this attachment. Only the person who added it or someone who manages "
                             "the project can."));
    // rowOf is truthy while the row still exists.
    EXPECT_TRUE(rowOf(QStringLiteral("task_attachments"), attachment.id));
    EXPECT_TRUE(objectExists(attachment.storagePath));

    run(uploader.deleteAttachment(attachment));
    EXPECT_FALSE(rowOf(QStringLiteral("task_attachments"), attachment.id));
    EXPECT_FALSE(objectExists(attachment.storagePath));
}

TEST_F(AttachmentTest, RemovingOneOfTwoAttachmentsKeepsTheOthersRowAndFile)
{
    // Runs once removing the newer attachment and once the older, each on a fresh task. This shows
    // removal does not depend on the attachment's position in the list.
    for (const bool removeNewer : {true, false}) {
        SCOPED_TRACE(removeNewer ? "the newer removed" : "the older removed");
        const TaskItem task = insertTask();
        TaskAttachmentRepository repo(maya(), previews.path());
        const TaskAttachment older = run(
            repo.uploadAttachment(writeFile("older.png", QByteArray("\x89PNG older", 11)), task.id, DemoBackend::maya));
        const TaskAttachment newer =
            run(repo.uploadAttachment(writeFile("newer.txt", "newer"), task.id, DemoBackend::maya));
        const TaskAttachment &removed = removeNewer ? newer : older;
        const TaskAttachment &kept = removeNewer ? older : newer;

        run(repo.deleteAttachment(removed));
        EXPECT_FALSE(rowOf(QStringLiteral("task_attachments"), removed.id));
        EXPECT_FALSE(objectExists(removed.storagePath));
        const QList<TaskAttachment> listed = run(repo.fetchAttachments(task.id));
        ASSERT_EQ(listed.size(), 1);
        EXPECT_EQ(listed[0].id, kept.id);
        // The kept object's bytes are compared against the same QByteArray construction used when
        // it was uploaded.
        EXPECT_EQ(storedObject(kept.storagePath), removeNewer ? QByteArray("\x89PNG older", 11) : QByteArray("newer"));
        // The preview copy of the remaining attachment must match its stored object byte for byte.
        QFile copy(run(repo.downloadPreview(listed[0])));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), storedObject(kept.storagePath));
    }
}

// Preview copies are placed in previewFolder(task.id) under the repository's preview root. The
// copy is named after the original file name, and a new preview leaves only itself in that folder.
TEST_F(AttachmentTest, APreviewIsAPrivateCopyUnderASafeNameAndOnlyTheLatestStays)
{
    const TaskItem task = insertTask();
    // A root one level below the temporary folder is used, so permissions are checked on a folder
    // the test did not create.
    TaskAttachmentRepository repo(theo(), previews.path() + QStringLiteral("/root"));
    const TaskAttachment first = run(repo.uploadAttachment(writeFile("first.txt", "one"), task.id, DemoBackend::theo));
    const TaskAttachment second =
        run(repo.uploadAttachment(writeFile("second.csv", "a,b"), task.id, DemoBackend::theo));

    const QString firstCopy = run(repo.downloadPreview(first));
    EXPECT_EQ(QFileInfo(firstCopy).fileName(), QStringLiteral("first.txt"));
    EXPECT_EQ(QFileInfo(firstCopy).absolutePath(), repo.previewFolder(task.id));
    const auto folderPermissions = QFileInfo(repo.previewFolder(task.id)).permissions();
    // The task folder must carry none of group-read, other-read, other-write or other-execute.
    // Owner bits are not checked.
    EXPECT_EQ(folderPermissions & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther), 0);
    // The root may not be readable or searchable by others.
    EXPECT_EQ(QFileInfo(repo.previewRoot()).permissions() & (QFile::ReadOther | QFile::ExeOther), 0);

    const QString secondCopy = run(repo.downloadPreview(second));
    QFile file(secondCopy);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("a,b"));
    // QDir::Hidden is included so a leftover dot-file would also show; only second.csv remains.
    EXPECT_EQ(QDir(repo.previewFolder(task.id)).entryList(QDir::Files | QDir::Hidden), QStringList{"second.csv"});

    // A name that would climb out of the folder or hide the file stays inside under the id.
    TaskAttachment climbing = first;
    // Reuses the first attachment with the name "..". The copy falls back to the upper-case
    // attachment id and stays in the same folder.
    climbing.originalName = QStringLiteral("..");
    const QString safeCopy = run(repo.downloadPreview(climbing));
    EXPECT_EQ(QFileInfo(safeCopy).fileName(), UuidText::upper(first.id));
    EXPECT_EQ(QFileInfo(safeCopy).absolutePath(), repo.previewFolder(task.id));

    // removePreview deletes the task's folder. Calling it for a task that never had a preview must
    // not throw.
    repo.removePreview(task.id);
    EXPECT_FALSE(QFileInfo::exists(repo.previewFolder(task.id)));
    repo.removePreview(QUuid::createUuid());
}

// Deleting the task through TaskRepository removes the task row and its attachment rows. The
// stored object is then also unreadable for the same maya client.
TEST_F(AttachmentTest, DeletingATaskDeletesItsRowsThenItsFiles)
{
    const TaskItem task = insertTask();
    TaskAttachmentRepository attachments(maya(), previews.path());
    const TaskAttachment attachment =
        run(attachments.uploadAttachment(writeFile("gone.txt", "gone"), task.id, DemoBackend::maya));
    run(TaskRepository(maya()).deleteTask(task.id));
    EXPECT_FALSE(rowOf(QStringLiteral("tasks"), task.id));
    EXPECT_FALSE(rowOf(QStringLiteral("task_attachments"), attachment.id));
    // The files go after the rows, removed by the person who deleted the task.
    EXPECT_ANY_THROW(run(maya().storage(QStringLiteral("task-attachments")).download(attachment.storagePath)));
}

class CompletionActorTest : public TaskBackendTest { };

// 150 ids made of two repeated people return exactly two actors. The 100-id limit checked below
// therefore applies to distinct ids, not to the raw list length.
TEST_F(CompletionActorTest, TheEndpointNamesThePeopleForTheSignedInUserOnly)
{
    TaskCompletionActorAPIService service(maya());
    QList<QUuid> ids;
    for (int i = 0; i < 75; ++i)
        ids << DemoBackend::theo << DemoBackend::maya;
    const auto actors = run(service.fetchActors(ids, DemoBackend::maya));
    ASSERT_EQ(actors.size(), 2);
    QHash<QUuid, QString> names;
    for (const auto &actor : actors)
        names.insert(actor.id, actor.name);
    EXPECT_EQ(names.value(DemoBackend::maya), QStringLiteral("Maya Chen"));
    EXPECT_EQ(names.value(DemoBackend::theo), QStringLiteral("Theo Brandt"));

    // Passing an owner other than the account signed in on this client (maya) gives
    // accountChanged.
    EXPECT_EQ(kindThrownBy<TaskCompletionActorServiceError>(
                  [&] { run(service.fetchActors({DemoBackend::theo}, DemoBackend::theo)); }),
              TaskCompletionActorServiceError::Kind::accountChanged);
    // 101 distinct ids are refused with tooManyActorIds. After removing one, the remaining 100 are
    // accepted, so the limit sits at exactly 100.
    QList<QUuid> tooMany;
    for (int i = 0; i < 101; ++i)
        tooMany.append(QUuid::createUuid());
    EXPECT_EQ(
        kindThrownBy<TaskCompletionActorServiceError>([&] { run(service.fetchActors(tooMany, DemoBackend::maya)); }),
        TaskCompletionActorServiceError::Kind::tooManyActorIds);
    tooMany.removeLast();
    EXPECT_NO_THROW(run(service.fetchActors(tooMany, DemoBackend::maya)));

    // A signed-out client answers an empty list with an empty result, but fails with BackendError
    // for any real id.
    auto signedOut = DemoBackend::client();
    TaskCompletionActorAPIService anonymous(*signedOut);
    EXPECT_TRUE(run(anonymous.fetchActors({}, DemoBackend::maya)).isEmpty());
    EXPECT_THROW(run(anonymous.fetchActors({DemoBackend::maya}, DemoBackend::maya)), BackendError);
}

// The cache is bound to theo and marked authorised by hand before it is used.
TEST_F(CompletionActorTest, TheCacheResolvesCompletersThroughTheEndpointAndRemembersTheUnknown)
{
    TaskCompletionActorAPIService service(theo());
    TaskCompletionActorCache cache(service);
    ASSERT_TRUE(cache.setOwner(DemoBackend::theo));
    cache.isAuthorized = true;

    TaskItem byMaya = insertTask({{"is_completed", true}, {"completed_by", UuidText::lowerUtf8(DemoBackend::maya)}});
    const QUuid stranger = QUuid::createUuid();
    // byStranger copies the maya-completed task but gets a fresh id and a completer unknown to the
    // backend.
    TaskItem byStranger = byMaya;
    byStranger.id = QUuid::createUuid();
    byStranger.completedBy = stranger;

    // prefetch returns true because it changed the cache. Maya's name is stored and the unknown
    // completer is listed as missing, not left in flight; a repeat adds nothing and returns false.
    EXPECT_TRUE(run(cache.prefetch({byMaya, byStranger})));
    EXPECT_EQ(cache.actorsById.value(DemoBackend::maya).name, QStringLiteral("Maya Chen"));
    EXPECT_TRUE(cache.missingActorIds.contains(stranger));
    EXPECT_TRUE(cache.inflightActorIds.isEmpty());
    EXPECT_FALSE(run(cache.prefetch({byMaya, byStranger})));
}
