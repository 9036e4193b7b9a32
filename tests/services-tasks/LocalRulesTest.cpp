// Rules that need no backend: errors' texts, the latest-update index, the pipeline append
// position, the completion actor coalescer, the upload checks and the preview names.
#include "platform/foundation/UuidText.h"
#include "services/tasks/PipelineRankStore.h"
#include "services/tasks/RowWriteError.h"
#include "services/tasks/StatusUpdateRepository.h"
#include "services/tasks/StatusUpdateRepositoryError.h"
#include "services/tasks/TaskAttachmentError.h"
#include "services/tasks/TaskAttachmentRepository.h"
#include "services/tasks/TaskCompletionActorBatchCoalescer.h"
#include "services/tasks/TaskPipelineRepositoryError.h"
#include "services/tasks/TaskRepositoryError.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

Timestamp seconds(qint64 s)
{
    return Timestamp::fromSeconds(s);
}

// completed defaults to true. Passing std::nullopt builds a completed task with no completer.
TaskItem completedBy(std::optional<QUuid> who, bool completed = true)
{
    TaskItem task;
    task.id = QUuid::createUuid();
    task.isCompleted = completed;
    task.completedBy = who;
    return task;
}

// Runs the upload checks on path with fresh random ids and returns the kind of the Error thrown.
// An accepted file becomes a runtime_error, so it fails the test instead of yielding some kind;
// other exception types propagate.
template <typename Error>
typename Error::Kind builderError(const QString &path)
{
    try {
        TaskAttachmentUploadRequest::make(path, QUuid::createUuid(), QUuid::createUuid(), QUuid::createUuid());
    } catch (const Error &error) {
        return error.kind();
    }
    throw std::runtime_error("the file was accepted");
}

} // namespace

// Pins every user-facing message, so a wording change in an error class shows up here.
TEST(ErrorTextTest, EachErrorShowsItsMessage)
{
    using A = TaskAttachmentError::Kind;
    const std::pair<std::string, std::string> cases[] = {
        {TaskRepositoryError(TaskRepositoryError::Kind::projectIdentityUnavailable).what(),
         "The task project is unavailable. Refresh and try again."},
        {TaskRepositoryError(TaskRepositoryError::Kind::writeRefused).what(),
         "You do not have permission to change this task."},
        {TaskRepositoryError(TaskRepositoryError::Kind::writeUnconfirmed).what(),
         "We could not confirm that change was saved. Please try again."},
        {StatusUpdateRepositoryError(StatusUpdateRepositoryError::Kind::updateAlreadyGone).what(),
         "That update was already deleted."},
        {StatusUpdateRepositoryError(StatusUpdateRepositoryError::Kind::deleteUnconfirmed).what(),
         "We could not confirm that the update was deleted. Please try again."},
        {StatusUpdateRepositoryError(StatusUpdateRepositoryError::Kind::emptyMessage).what(),
         "An update cannot be empty."},
        {StatusUpdateRepositoryError(StatusUpdateRepositoryError::Kind::editMatchedNothing).what(),
         "That update could not be saved. It may have been deleted."},
        {TaskPipelineRepositoryError(TaskPipelineRepositoryError::Kind::mismatchedLaneCreation).what(),
         "The new Pipeline task could not be verified. Refresh and try again."},
        {TaskPipelineRepositoryError(TaskPipelineRepositoryError::Kind::mismatchedRankWrite).what(),
         "The Pipeline change could not be verified. Refresh and try again."},
        {TaskPipelineRepositoryError(TaskPipelineRepositoryError::Kind::unauthenticated).what(),
         "Sign in again to update Working on it."},
        {TaskPipelineRepositoryError(TaskPipelineRepositoryError::Kind::writeMatchedNothing).what(),
         "That Pipeline change was not saved. Refresh and try again."},
        {TaskPipelineRepositoryError(TaskPipelineRepositoryError::Kind::writeUnconfirmed).what(),
         "We could not confirm that Pipeline change was saved. Please try again."},
        {TaskAttachmentError(A::emptyFile).what(), "The selected file is empty."},
        {TaskAttachmentError(A::fileTooLarge).what(), "Files must be 6 MB or smaller."},
        {TaskAttachmentError(A::fileNameTooLong).what(), "File names must be 255 characters or shorter."},
        {TaskAttachmentError(A::unsupportedType).what(), "That file type is not supported."},
        {TaskAttachmentError(A::unavailableFile).what(), "The selected file is unavailable. Try choosing it again."},
        {TaskAttachmentError(A::maximumCount).what(), "This task already has 10 attachments."},
        {TaskAttachmentError(A::signedOut).what(), "Sign in again before attaching a file."},
    };
    for (const auto &[shown, expected] : cases)
        EXPECT_EQ(shown, expected);
}

// Rows without a task id are ignored, and an undated row loses to a dated one. The two rows dated
// 10 tie, and high wins in both row orders, so the tie is broken by id rather than by position.
TEST(LatestUpdateIndexTest, TheNewestUpdateOfEachTaskWinsWhateverTheOrderOfTheRows)
{
    const QUuid task = QUuid::createUuid();
    const QUuid low{QStringLiteral("00000000-0000-4000-8000-000000000001")};
    const QUuid high{QStringLiteral("F0000000-0000-4000-8000-000000000001")};
    const QUuid undated = QUuid::createUuid();
    using Row = StatusUpdateRepository::LatestIndexRow;
    const QList<Row> rows{{undated, task, std::nullopt},
                          {low, task, seconds(10)},
                          {high, task, seconds(10)},
                          {QUuid::createUuid(), std::nullopt, seconds(99)}};
    QList<Row> reversed(rows.rbegin(), rows.rend());
    for (const auto &order : {rows, reversed}) {
        const auto index = StatusUpdateRepository::latestIndex(order);
        ASSERT_EQ(index.size(), 1);
        EXPECT_EQ(index.value(task).id, high);
    }

    const QUuid lonely = QUuid::createUuid();
    // An undated update still counts when it is the task's only one.
    const auto index = StatusUpdateRepository::latestIndex({{undated, lonely, std::nullopt}});
    EXPECT_EQ(index.value(lonely).id, undated);
}

// 401 ids give four full chunks and a fifth holding only the last id. Chunk 1 starting at ids[100]
// shows the order is kept.
TEST(LatestUpdateIndexTest, IdsAreCutIntoChunksOfAHundredInOrder)
{
    QList<QUuid> ids;
    for (int i = 0; i < 401; ++i)
        ids.append(QUuid::createUuid());
    const auto chunks = StatusUpdateRepository::chunks(ids, 100);
    ASSERT_EQ(chunks.size(), 5);
    EXPECT_EQ(chunks[4], QList<QUuid>{ids.last()});
    EXPECT_EQ(chunks[1].first(), ids[100]);
}

TEST(PipelineAppendTest, ANewRankGoesAfterThePersonsLastOne)
{
    const QUuid person = QUuid::createUuid();
    const QUuid other = QUuid::createUuid();
    // With no rank for the person, the first position is 1024.
    EXPECT_EQ(PipelineRankStore::appendPosition({}, person), 1024);
    const QList<TaskPipelineRank> ranks{{QUuid::createUuid(), person, 3072, {}, {}},
                                        {QUuid::createUuid(), person, 1024, {}, {}},
                                        {QUuid::createUuid(), other, 90000, {}, {}}};
    // The person's ranks are 3072 and 1024, listed in that order, and the result is 4096. So the
    // new rank goes 1024 past the person's highest rank, not the last listed, and another person's
    // 90000 is ignored.
    EXPECT_EQ(PipelineRankStore::appendPosition(ranks, person), 4096);
}

TEST(CompletionActorCoalescerTest, OneFlushGathersTheCompletedTasksOfABurst)
{
    TaskCompletionActorBatchCoalescer coalescer;
    TaskItem first = completedBy(QUuid::createUuid());
    const TaskItem second = completedBy(QUuid::createUuid());
    // Only the first enqueue of a burst returns true, the signal to schedule a flush. A task with
    // no completer is not kept.
    EXPECT_TRUE(coalescer.enqueue(first));
    EXPECT_FALSE(coalescer.enqueue(second));
    EXPECT_FALSE(coalescer.enqueue(completedBy(std::nullopt)));

    // Re-enqueuing first as not completed drops it from the batch. takePending therefore yields
    // only second and clears isScheduled, after which the next enqueue returns true again.
    first.isCompleted = false;
    EXPECT_FALSE(coalescer.enqueue(first));
    const auto batch = coalescer.takePending();
    ASSERT_EQ(batch.size(), 1);
    EXPECT_EQ(batch.first().id, second.id);
    EXPECT_FALSE(coalescer.isScheduled);
    EXPECT_TRUE(coalescer.enqueue(completedBy(QUuid::createUuid())));
}

TEST(UploadRequestTest, TheChecksRunInOrderOnTheRealFile)
{
    QTemporaryDir dir;
    const auto write = [&](const QString &name, qint64 size) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.resize(size);
        return file.fileName();
    };
    using K = TaskAttachmentError::Kind;
    // 6 MB means 6 * 1024 * 1024 bytes. One byte over is fileTooLarge, while exactly 6 MB is
    // accepted below.
    EXPECT_EQ(builderError<TaskAttachmentError>(write("limit.pdf", 6 * 1024 * 1024 + 1)), K::fileTooLarge);
    EXPECT_EQ(builderError<TaskAttachmentError>(write("zero.pdf", 0)), K::emptyFile);
    // A path ending in a slash has no file name and is reported as emptyFile.
    EXPECT_EQ(builderError<TaskAttachmentError>(dir.path() + u'/'), K::emptyFile);
    EXPECT_EQ(builderError<TaskAttachmentError>(dir.filePath("missing.pdf")), K::unavailableFile);
    QDir(dir.path()).mkdir("folder.pdf");
    EXPECT_EQ(builderError<TaskAttachmentError>(dir.filePath("folder.pdf")), K::unavailableFile);
    // backup.tar.gz is refused, so only the final extension is considered. A name with no
    // extension is refused too.
    EXPECT_EQ(builderError<TaskAttachmentError>(write("backup.tar.gz", 5)), K::unsupportedType);
    EXPECT_EQ(builderError<TaskAttachmentError>(write("README", 5)), K::unsupportedType);
    // The name is checked before the file, so these need not exist.
    EXPECT_EQ(builderError<TaskAttachmentError>(dir.filePath(QString(252, u'a') + ".txt")), K::fileNameTooLong);
    // Measured in scalars: 130 emoji of two UTF-16 units each pass the name check.
    QString emoji;
    for (int i = 0; i < 130; ++i)
        emoji += QString::fromUtf8("\xF0\x9F\x93\x84");
    // The name is 260 UTF-16 units plus 4 for ".txt", 264 in all, but only 134 scalars. It passes
    // the length check, so the missing file is what fails.
    EXPECT_EQ(builderError<TaskAttachmentError>(dir.filePath(emoji + ".txt")), K::unavailableFile);

    const QUuid task{QStringLiteral("ABCDEF01-0000-4000-8000-00000000000A")};
    const QUuid attachment{QStringLiteral("ABCDEF01-0000-4000-8000-00000000000B")};
    const auto request =
        TaskAttachmentUploadRequest::make(write("Scan.PDF", 6 * 1024 * 1024), task, QUuid::createUuid(), attachment);
    EXPECT_EQ(request.originalName, QStringLiteral("Scan.PDF"));
    EXPECT_EQ(request.mimeType, QStringLiteral("application/pdf"));
    EXPECT_EQ(request.sizeBytes, 6 * 1024 * 1024);
    // Both ids were given in upper case but appear in lower case, and ".PDF" becomes ".pdf".
    EXPECT_EQ(request.storagePath,
              QStringLiteral("abcdef01-0000-4000-8000-00000000000a/abcdef01-0000-4000-8000-00000000000b.pdf"));
}

// Only the last path component is kept, and an accepted extension is lowercased. Otherwise dots
// and the newline become underscores, including a leading dot as in ".pdf". An empty or dot-only
// name falls back to the upper-case attachment id.
TEST(PreviewNameTest, CopiesAreNamedSafelyKeepingOnlyAcceptedExtensions)
{
    TaskAttachment attachment;
    attachment.id = QUuid{QStringLiteral("abcdef01-0000-4000-8000-00000000000c")};
    const std::pair<const char *, const char *> cases[] = {
        {"Report.PDF", "Report.pdf"},
        {"holiday photo.jpeg", "holiday photo.jpeg"},
        {"../../.bashrc", "_bashrc"},
        {"folder/inner/sheet.xlsx", "sheet.xlsx"},
        {"run.desktop", "run_desktop"},
        {"launch.sh", "launch_sh"},
        {"invoice.pdf.desktop", "invoice_pdf_desktop"},
        {"evil\nname.txt", "evil_name.txt"},
        {"..", "ABCDEF01-0000-4000-8000-00000000000C"},
        {"", "ABCDEF01-0000-4000-8000-00000000000C"},
        {".pdf", "_pdf"},
    };
    for (const auto &[original, expected] : cases) {
        attachment.originalName = QString::fromUtf8(original);
        const QString name = TaskAttachmentRepository::previewFileName(attachment);
        EXPECT_EQ(name, QString::fromUtf8(expected)) << original;
    }
}
