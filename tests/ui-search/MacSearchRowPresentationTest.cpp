/*
 * Tests the functions that turn a search result into a row's title, subtitle, completion mark,
 * icon, tint and fallback symbol, and checks that tasks and projects get distinct row keys. Cases
 * are built from helper projects and tasks with fresh ids.
 */
#include "viewmodels/search/MacSearchRowPresentation.h"

#include <gtest/gtest.h>

namespace {

Project project(const QString &name, std::optional<QString> icon, std::optional<QString> color)
{
    Project result;
    result.id = QUuid::createUuid();
    result.name = name;
    result.icon = std::move(icon);
    result.color = std::move(color);
    return result;
}

TaskItem task(const QString &title, std::optional<bool> isCompleted)
{
    TaskItem result;
    result.id = QUuid::createUuid();
    result.title = title;
    result.isCompleted = isCompleted;
    return result;
}

TEST(MacSearchRowPresentationTest, ARowShowsItsHitAndItsProjectOnly)
{
    // The name carries markup characters, which the title and subtitle return exactly as written.
    const Project launch = project(QStringLiteral("Launch <b>"), QStringLiteral("🚀"), QStringLiteral("bg-violet-500"));
    Project archived = project(QStringLiteral("Old things"), std::nullopt, std::nullopt);
    archived.isArchived = true;
    archived.isPersonal = true;

    struct Case {
        const char *name;
        MacSearchResult result;
        const char *title;
        const char *subtitle;
        bool completed;
        const char *icon;
        const char *tint;
        const char *fallback;
    };
    // A task's subtitle is its project's name, empty without a project; a project's subtitle is
    // the word Project. An unset completion reads as not completed, and a missing icon or colour
    // gives empty text, with circle or folder.fill as the fallback.
    const Case cases[] = {
        {"task in a project", MacSearchResult::task(task(QStringLiteral("Ship it"), false), launch), "Ship it",
         "Launch <b>", false, "🚀", "bg-violet-500", "circle"},
        {"task without a project", MacSearchResult::task(task(QStringLiteral("Loose end"), std::nullopt), std::nullopt),
         "Loose end", "", false, "", "", "circle"},
        {"completed task", MacSearchResult::task(task(QStringLiteral("Done"), true), launch), "Done", "Launch <b>",
         true, "🚀", "bg-violet-500", "circle"},
        {"project", MacSearchResult::project(launch), "Launch <b>", "Project", false, "🚀", "bg-violet-500",
         "folder.fill"},
        // Archived and personal marks are not shown; nor is a badge ever on a project.
        {"archived personal project", MacSearchResult::project(archived), "Old things", "Project", false, "", "",
         "folder.fill"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MacSearchRowPresentation::title(c.result), QString::fromUtf8(c.title));
        EXPECT_EQ(MacSearchRowPresentation::subtitle(c.result), QString::fromUtf8(c.subtitle));
        EXPECT_EQ(MacSearchRowPresentation::isCompletedTask(c.result), c.completed);
        EXPECT_EQ(MacSearchRowPresentation::icon(c.result), QString::fromUtf8(c.icon));
        EXPECT_EQ(MacSearchRowPresentation::tintToken(c.result), QString::fromUtf8(c.tint));
        EXPECT_EQ(MacSearchRowPresentation::fallbackSymbol(c.result), QString::fromUtf8(c.fallback));
    }
}

TEST(MacSearchRowPresentationTest, TasksAndProjectsWithOneIdNeverShareARowKey)
{
    const Project launch = project(QStringLiteral("Launch"), std::nullopt, std::nullopt);
    TaskItem same = task(QStringLiteral("Launch"), false);
    // Gives the task the project's id, so only the kind of hit can keep the keys apart.
    same.id = launch.id;
    const QString taskKey = MacSearchResult::task(same, launch).id();
    const QString projectKey = MacSearchResult::project(launch).id();
    EXPECT_NE(taskKey, projectKey);
    // The key carries the id as upper-case text without braces, after a prefix that marks the kind
    // of hit.
    EXPECT_TRUE(taskKey.endsWith(launch.id.toString(QUuid::WithoutBraces).toUpper()));
}

} // namespace
