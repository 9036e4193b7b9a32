// Object names that could leave a bucket's folder are refused before any file is touched.
#include "StoragePath.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

TEST(StoragePath, AcceptsNestedNamesInsideTheBucket)
{
    // The first segment is the bucket and the rest, slashes included, is the name. filePath joins
    // the root, the bucket and the name.
    const auto path = StoragePath::split(QStringLiteral("task-attachments/abc/def.pdf"));
    ASSERT_TRUE(path);
    EXPECT_EQ(path->bucket, "task-attachments");
    EXPECT_EQ(path->name, "abc/def.pdf");
    EXPECT_EQ(path->filePath(QStringLiteral("/data/storage")), "/data/storage/task-attachments/abc/def.pdf");
}

TEST(StoragePath, RefusesEscapesAndOddSegments)
{
    // Refused: dot and dot-dot segments, empty segments from doubled, leading or trailing slashes,
    // a backslash, a missing name, and NUL or newline characters.
    const QStringList bad = {"avatars/../settings.json",
                             "avatars/a/../../x",
                             "avatars//x",
                             "avatars/./x",
                             "avatars/a\\b",
                             "avatars/",
                             "avatars",
                             "../avatars/x",
                             "/avatars/x",
                             "avatars/a" + QString(QChar(0)) + "b",
                             "avatars/x\n",
                             "avatars/a/"};
    for (const QString &p : bad)
        EXPECT_FALSE(StoragePath::split(p)) << p.toStdString();
    // filePath checks on its own too: a value built without split, with bucket .., yields an empty
    // path.
    const StoragePath outside{QStringLiteral(".."), QStringLiteral("x")};
    EXPECT_TRUE(outside.filePath(QStringLiteral("/data")).isEmpty());
}

} // namespace
