/*
 * Checks the local validation in TaskAttachmentUploadRequest::make: size limits, file type from
 * the extension, name length and unusable paths. It also checks the user-facing text of each
 * TaskAttachmentError kind. The fixture writes files of chosen sizes into a temporary folder.
 * failure turns make's outcome into the thrown error kind, or nullopt when make succeeds.
 */
#include "platform/foundation/UuidText.h"
#include "services/tasks/TaskAttachmentError.h"
#include "services/tasks/TaskAttachmentUploadRequest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace task_attachment_checks_test {

using Kind = TaskAttachmentError::Kind;

class TaskAttachmentChecksTest : public ::testing::Test {
protected:
    QString file(const QString &name, qint64 size)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        // resize sets the exact byte length, so a file of any size needs no written data.
        f.resize(size);
        return path;
    }

    // Exceptions other than TaskAttachmentError are not caught here and fail the test.
    std::optional<Kind> failure(const QString &path)
    {
        try {
            TaskAttachmentUploadRequest::make(path, task, user, attachment);
            return std::nullopt;
        } catch (const TaskAttachmentError &error) {
            return error.kind();
        }
    }

    QTemporaryDir dir;
    // Fixed ids make the expected storage path predictable. The user id can be random because it
    // never appears in that path.
    const QUuid task = *UuidText::parse(QStringLiteral("0B8F3C2E-7D1A-4C55-9A63-2F1E4B7C9D10"));
    const QUuid user = QUuid::createUuid();
    const QUuid attachment = *UuidText::parse(QStringLiteral("6A1D2E3F-4B5C-4D6E-8F70-112233445566"));
};

TEST_F(TaskAttachmentChecksTest, SizeLimitsAreInclusive)
{
    // 6'291'456 is 6 × 1024 × 1024, the largest accepted size. One byte more is refused, and zero
    // bytes are refused as empty.
    EXPECT_EQ(failure(file(QStringLiteral("max.pdf"), 6'291'456)), std::nullopt);
    EXPECT_EQ(failure(file(QStringLiteral("over.pdf"), 6'291'457)), Kind::fileTooLarge);
    EXPECT_EQ(failure(file(QStringLiteral("empty.pdf"), 0)), Kind::emptyFile);
    EXPECT_STREQ(TaskAttachmentError(Kind::fileTooLarge).what(), "Files must be 6 MB or smaller.");
    EXPECT_STREQ(TaskAttachmentError(Kind::emptyFile).what(), "The selected file is empty.");
}

TEST_F(TaskAttachmentChecksTest, TypeComesFromTheLowercasedLastExtension)
{
    const auto request =
        TaskAttachmentUploadRequest::make(file(QStringLiteral("Report.PDF"), 10), task, user, attachment);
    EXPECT_EQ(request.mimeType, QStringLiteral("application/pdf"));
    EXPECT_EQ(request.originalName, QStringLiteral("Report.PDF")) << "the name stays as chosen";
    // The storage path is the lowercased task id, a slash, then the lowercased attachment id with
    // the lowercased extension. So Report.PDF is stored under a name ending in .pdf.
    EXPECT_EQ(request.storagePath,
              QStringLiteral("0b8f3c2e-7d1a-4c55-9a63-2f1e4b7c9d10/6a1d2e3f-4b5c-4d6e-8f70-112233445566.pdf"));
    EXPECT_EQ(request.sizeBytes, 10);
    EXPECT_EQ(request.taskId, task);
    EXPECT_EQ(request.userId, user);
    EXPECT_EQ(request.id, attachment);

    EXPECT_EQ(TaskAttachmentUploadRequest::mimeTypesByExtension().size(), 15);
    // Only the last extension counts: for backup.tar.gz that is gz, which the table does not map,
    // and README has no extension at all.
    EXPECT_EQ(failure(file(QStringLiteral("backup.tar.gz"), 10)), Kind::unsupportedType);
    EXPECT_EQ(failure(file(QStringLiteral("README"), 10)), Kind::unsupportedType);
    EXPECT_EQ(TaskAttachmentUploadRequest::make(file(QStringLiteral("sheet.xlsx"), 3), task, user, attachment).mimeType,
              QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"));
    EXPECT_STREQ(TaskAttachmentError(Kind::unsupportedType).what(), "That file type is not supported.");
}

TEST_F(TaskAttachmentChecksTest, NamesAreMeasuredInUnicodeScalars)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // one scalar, two UTF-16 units
    // 251 scalars + ".txt" = 255; with more, 256. File systems cap names at 255 bytes, so the
    // long names are checked without creating them: the name check comes first.
    const QString fits = QString(251, u'a') + QStringLiteral(".txt");
    EXPECT_EQ(failure(file(fits, 1)), std::nullopt);
    // 252 letters plus .txt make 256 scalars. This path is never created, so getting
    // fileNameTooLong rather than unavailableFile shows the name is judged before the file.
    EXPECT_EQ(failure(dir.filePath(QString(252, u'a') + QStringLiteral(".txt"))), Kind::fileNameTooLong);
    const QString scalars = QString(emoji).repeated(251) + QStringLiteral(".txt");
    EXPECT_EQ(scalars.toUcs4().size(), 255);
    // Each emoji counts once although it takes two UTF-16 units, so 251 of them plus .txt pass the
    // name check. The file does not exist, so some other kind follows, which this line does not
    // pin.
    EXPECT_NE(failure(dir.filePath(scalars)), Kind::fileNameTooLong) << "255 scalars pass the name check";
    EXPECT_EQ(failure(dir.filePath(QString(emoji).repeated(252) + QStringLiteral(".txt"))), Kind::fileNameTooLong);
    EXPECT_STREQ(TaskAttachmentError(Kind::fileNameTooLong).what(), "File names must be 255 characters or shorter.");
}

TEST_F(TaskAttachmentChecksTest, MissingFoldersAndUnnamedPathsAreRefused)
{
    EXPECT_EQ(failure(dir.filePath(QStringLiteral("missing.pdf"))), Kind::unavailableFile);
    QDir(dir.path()).mkdir(QStringLiteral("folder.zip"));
    EXPECT_EQ(failure(dir.filePath(QStringLiteral("folder.zip"))), Kind::unavailableFile);
    // A path ending in a slash has an empty last component, and make reports it as emptyFile, not
    // unavailableFile.
    EXPECT_EQ(failure(dir.path() + u'/'), Kind::emptyFile) << "no last path component";
    EXPECT_STREQ(TaskAttachmentError(Kind::unavailableFile).what(),
                 "The selected file is unavailable. Try choosing it again.");
    // Only the messages of maximumCount and signedOut are checked here.
    EXPECT_STREQ(TaskAttachmentError(Kind::maximumCount).what(), "This task already has 10 attachments.");
    EXPECT_STREQ(TaskAttachmentError(Kind::signedOut).what(), "Sign in again before attaching a file.");
}

} // namespace task_attachment_checks_test
