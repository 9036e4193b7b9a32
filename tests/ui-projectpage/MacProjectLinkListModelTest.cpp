/*
 * Checks the project link list model. rowsOf turns a project's website and media fields, and then
 * its stored links, into rows in that order, with trimmed display titles and an openable URL only
 * for web and mail addresses. setProject, given the same project with one link removed, must
 * update its rows without a model reset. QAbstractItemModelTester watches the model's consistency
 * throughout.
 */
#include "ui/projectpage/MacProjectLinkListModel.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Each call makes a project with a new random id.
Project projectWith(std::optional<QString> website, std::optional<QString> media, QList<LinkEntry> links)
{
    Project project;
    project.id = QUuid::createUuid();
    project.name = QStringLiteral("Website");
    project.website = std::move(website);
    project.media = std::move(media);
    project.links = std::move(links);
    return project;
}

} // namespace

TEST(ProjectLinkRowsTest, OlderFieldsFirstThenStoredLinksByIndex)
{
    // The website is padded with spaces and has no scheme, and the first link has a blank title.
    const auto rows = MacProjectLinkListModel::rowsOf(
        projectWith(QStringLiteral(" www.harborview.example/studio "), QStringLiteral("https://media.example/reel"),
                    {{QStringLiteral("https://docs.example/specs"), QStringLiteral("  ")},
                     {QStringLiteral("figma.example/board"), QStringLiteral("Board")}}));
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].id, "legacy-website");
    EXPECT_EQ(rows[0].title, "harborview.example/studio");
    EXPECT_EQ(rows[1].id, "legacy-media");
    EXPECT_EQ(rows[1].title, "Media");
    EXPECT_EQ(rows[2].id, "link-0");
    EXPECT_EQ(rows[2].title, "docs.example/specs") << "a blank title shows the host label";
    EXPECT_EQ(rows[3].index, 1);
    EXPECT_EQ(rows[3].urlText, "figma.example/board") << "the tooltip shows the text as stored";
    EXPECT_EQ(rows[3].openableUrl, "https://figma.example/board");

    // A website of only spaces is trimmed to nothing, so the project has no rows at all.
    EXPECT_TRUE(MacProjectLinkListModel::rowsOf(projectWith(QStringLiteral("   "), std::nullopt, {})).isEmpty())
        << "a website of spaces is no row";
}

TEST(ProjectLinkRowsTest, OnlyWebAndMailAddressesOpen)
{
    struct Case {
        const char *url;
        const char *openable;
    };
    // A scheme-less address gains https; any other scheme than http(s) or mailto gets an empty
    // openable URL.
    const Case cases[] = {
        {"https://example.com/a", "https://example.com/a"},
        {"example.com", "https://example.com"},
        {"mailto:team@example.com", "mailto:team@example.com"},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"zelvor-handler://run?cmd=x", ""},
        {"smb://fileserver/share", ""},
    };
    for (const Case &c : cases) {
        // Each URL is the project's only stored link, with no title.
        const auto rows = MacProjectLinkListModel::rowsOf(projectWith(std::nullopt, std::nullopt, {{c.url, {}}}));
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].openableUrl, QString::fromUtf8(c.openable)) << c.url;
    }
}

TEST(ProjectLinkRowsTest, ARemovalChangesTheRowsWithoutAReset)
{
    // The model is built with a null argument, and the tester fails fatally on any inconsistency.
    MacProjectLinkListModel model(nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QList<LinkEntry> three{{"https://a.example", "A"}, {"https://b.example", "B"}, {"https://c.example", "C"}};
    model.setProject(projectWith(std::nullopt, std::nullopt, three));
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    // The middle link is removed: the last row's id becomes link-1, so link ids follow the index
    // in the stored list.
    model.setProject(projectWith(std::nullopt, std::nullopt, {three[0], three[2]}));
    ASSERT_EQ(model.count(), 2);
    EXPECT_EQ(model.data(model.index(1), MacProjectLinkListModel::titleRole), "C");
    EXPECT_EQ(model.data(model.index(1), MacProjectLinkListModel::rowIdRole), "link-1");
    EXPECT_EQ(resets.size(), 0);
}
