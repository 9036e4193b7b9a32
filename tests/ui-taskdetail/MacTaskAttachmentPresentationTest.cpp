/*
 * Checks MacTaskAttachmentPresentation, a set of static functions that turn attachment state into
 * what the panel shows: symbol names per MIME type, the header control, separator rules, status
 * and busy texts, removal permission, file dialog filters and the preview kind. Each function is
 * called directly, mostly from case tables, and previewKind reads real files written to a
 * temporary folder.
 */
#include "TaskDetailFixtures.h"

#include "ui/taskdetail/MacTaskAttachmentPresentation.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace task_attachment_presentation_test {

using namespace taskdetail_fixtures;
using P = MacTaskAttachmentPresentation;

TEST(MacTaskAttachmentPresentation, SymbolsByMimeType)
{
    // Matching is case-sensitive: the upper-case Image/png falls through to the generic doc
    // symbol.
    const QList<std::pair<QString, QString>> cases{
        {"image/heic", "photo"},
        {"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", "tablecells"},
        {"application/vnd.ms-excel", "tablecells"},
        {"text/csv", "tablecells"},
        {"application/zip", "archivebox"},
        {"application/pdf", "doc.text"},
        {"application/msword", "doc.text"},
        {"text/plain", "doc.text"},
        {"application/octet-stream", "doc"},
        {"Image/png", "doc"},
    };
    for (const auto &[mime, symbol] : cases)
        EXPECT_EQ(P::symbol(mime), symbol) << mime.toStdString();
}

TEST(MacTaskAttachmentPresentation, HeaderBodyAndRules)
{
    // At 10 attachments the add button becomes the limit notice, unless an upload is running,
    // which shows progress instead.
    EXPECT_EQ(P::headerControl(0, false), P::HeaderControl::addButton);
    EXPECT_EQ(P::headerControl(9, false), P::HeaderControl::addButton);
    EXPECT_EQ(P::headerControl(10, false), P::HeaderControl::limitReached);
    EXPECT_EQ(P::headerControl(10, true), P::HeaderControl::progress);
    EXPECT_EQ(P::limitTooltip(), QStringLiteral("A task can hold 10 attachments."));

    EXPECT_FALSE(P::hasBodyContent(0, false, false, false));
    EXPECT_TRUE(P::hasBodyContent(0, true, false, false));
    // A load error is shown only when there are no rows to keep.
    EXPECT_EQ(P::loadErrorMessage(QStringLiteral("offline"), 0), QStringLiteral("offline"));
    EXPECT_EQ(P::loadErrorMessage(QStringLiteral("offline"), 2), std::nullopt); // a failed reload keeps rows

    struct Case {
        int row, count;
        bool uploading, loadError, banner, rule;
    };
    // With two rows, row 0 always has a rule; row 1, the last, gets one only when the uploading,
    // load error or banner flag is set.
    const QList<Case> cases{
        {0, 2, false, false, false, true}, {1, 2, false, false, false, false}, {1, 2, true, false, false, true},
        {1, 2, false, true, false, true},  {1, 2, false, false, true, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(P::rowHasRule(c.row, c.count, c.uploading, c.loadError, c.banner), c.rule) << c.row;
    EXPECT_FALSE(P::uploadRowHasRule(false, false));
    EXPECT_TRUE(P::uploadRowHasRule(false, true));

    EXPECT_EQ(P::uploadText(std::nullopt), QStringLiteral("Adding a file"));
    EXPECT_EQ(P::uploadText(QStringLiteral("plan.pdf")), QStringLiteral("Adding plan.pdf"));
    TaskAttachment attachment;
    attachment.originalName = QStringLiteral("plan.pdf");
    attachment.sizeBytes = 1'500'000;
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // 1,500,000 bytes shows as 1.5 MB, so a megabyte here is 1,000,000 bytes; with 1,048,576 it
    // would round to 1.4.
    EXPECT_EQ(P::sizeText(attachment.sizeBytes, english), QStringLiteral("1.5 MB"));
    EXPECT_EQ(P::accessibleName(attachment, english), QStringLiteral("Preview plan.pdf, 1.5 MB"));
    EXPECT_EQ(P::removalMessage(attachment), QStringLiteral("plan.pdf will be removed from this task and deleted."));

    // A row's busy indicator: a removal outranks a preview being prepared.
    EXPECT_EQ(P::rowBusyText(true, true), QStringLiteral("Removing"));
    EXPECT_EQ(P::rowBusyText(true, false), QStringLiteral("Removing"));
    EXPECT_EQ(P::rowBusyText(false, true), QStringLiteral("Opening"));
    EXPECT_EQ(P::rowBusyText(false, false), QString());
}

TEST(MacTaskAttachmentPresentation, TheUploaderOrAnAssignablePersonRemoves)
{
    Profile me;
    me.id = id(5);
    Project foreign;
    foreign.id = id(900);
    foreign.organizationName = QStringLiteral("Other");
    TaskAttachment mine;
    mine.uploadedBy = id(5);
    TaskAttachment theirs;
    theirs.uploadedBy = id(6);
    // Removal is allowed when there is no profile or when the project list is empty, and the
    // uploader may remove even with the foreign project listed; another person's file is refused
    // when the only project belongs to another organization.
    EXPECT_TRUE(P::canRemove(theirs, task(), std::nullopt, {foreign}));
    EXPECT_TRUE(P::canRemove(mine, task(), me, {foreign}));
    EXPECT_TRUE(P::canRemove(theirs, task(), me, {}));
    EXPECT_FALSE(P::canRemove(theirs, task(), me, {foreign}));
}

TEST(MacTaskAttachmentPresentation, TheFileChooserOffersEveryAcceptedTypeInOrder)
{
    const QStringList filters = P::fileDialogNameFilters();
    // The first entry lists every accepted extension, and the later ones each name one type,
    // ending with ZIP.
    ASSERT_EQ(filters.size(), 15);
    EXPECT_EQ(filters.first(),
              QStringLiteral("Accepted files (*.jpg *.jpeg *.png *.webp *.gif *.heic *.heif *.pdf "
                             "*.doc *.docx *.xls *.xlsx *.txt *.csv *.zip)"));
    EXPECT_EQ(filters.at(1), QStringLiteral("JPEG image (*.jpg *.jpeg)"));
    EXPECT_EQ(filters.last(), QStringLiteral("ZIP archive (*.zip)"));
}

TEST(MacTaskAttachmentPresentation, APreviewIsChosenByTheFilesContentNeverItsName)
{
    QTemporaryDir folder;
    // The QFile closes when the lambda returns, so the bytes are on disk before previewKind opens
    // the file.
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    // Real PNG bytes produced by QImage, later copied under a .jpg name to show that the name is
    // not used.
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString png = folder.filePath(QStringLiteral("real.png"));
    ASSERT_TRUE(image.save(png));
    QFile pngFile(png);
    ASSERT_TRUE(pngFile.open(QIODevice::ReadOnly));
    const QByteArray pngBytes = pngFile.readAll();

    struct Case {
        QString path;
        P::PreviewKind kind;
    };
    // Image content gives image, valid UTF-8 without NUL bytes gives text, and a NUL byte, a lone
    // 0xE9 byte, PDF content or a script under a .png name gives external; run.sh, the .desktop
    // file and a missing path give none.
    const QList<Case> cases{
        {png, P::PreviewKind::image},
        {write(QStringLiteral("png-named.jpg"), pngBytes), P::PreviewKind::image},
        {write(QStringLiteral("fake.png"), "#!/bin/sh\necho hi\n"), P::PreviewKind::external},
        {write(QStringLiteral("notes.txt"), "caf\xC3\xA9\nline two"), P::PreviewKind::text},
        {write(QStringLiteral("table.csv"), "a,b\n1,2\n"), P::PreviewKind::text},
        {write(QStringLiteral("binary.txt"), QByteArray("ab\0cd", 5)), P::PreviewKind::external},
        {write(QStringLiteral("latin1.txt"), "caf\xE9"), P::PreviewKind::external},
        {write(QStringLiteral("report.pdf"), "%PDF-1.4"), P::PreviewKind::external},
        {write(QStringLiteral("run.sh"), "echo hi"), P::PreviewKind::none},
        {write(QStringLiteral("page.desktop"), "[Desktop Entry]"), P::PreviewKind::none},
        {folder.filePath(QStringLiteral("missing.txt")), P::PreviewKind::none},
    };
    for (const Case &c : cases)
        EXPECT_EQ(P::previewKind(c.path), c.kind) << c.path.toStdString();
    // previewText decodes the file as UTF-8, so the bytes C3 A9 become a single é.
    EXPECT_EQ(P::previewText(folder.filePath(QStringLiteral("notes.txt"))), QStringLiteral("caf\u00E9\nline two"));
}

} // namespace task_attachment_presentation_test
