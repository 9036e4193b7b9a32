// A cancelled write (the user moved on, or a sign-out closed the client) is not a failure: every
// place that words a failed write for the user (the texts the task list, the task panel, the
// pipeline board, the calendar and the project pages show, and the sidebar's project and section
// actions) has nothing to show for it, and still words a real failure.
#include "viewmodels/projects/ProjectEditFailureTexts.h"

#include "platform/async/CancelledError.h"
#include "services/domain/UserFacingMessage.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(CancelledWriteTexts, ACancellationShowsNothingWhereAFailureShowsItsText)
{
    Project atlas;
    atlas.name = QStringLiteral("Atlas");
    struct Place {
        const char *name;
        std::function<std::optional<QString>(const std::exception_ptr &)> text;
        QString shownForAFailure;
    };
    const Place places[] = {
        {"the pages' shared wording", [](const auto &failure) { return userFacingMessage(failure); },
         QStringLiteral("The backend refused.")},
        {"a page's own wording",
         [](const auto &failure) { return userFacingMessage(failure, QStringLiteral("Could not save.")); },
         QStringLiteral("Could not save.")},
        {"sidebar: create a project",
         [](const auto &failure) { return ProjectEditFailureTexts::projectCreate(QStringLiteral("Atlas"), failure); },
         QStringLiteral("Couldn't create \"Atlas\". Please try again.")},
        {"sidebar: rename a project",
         [&](const auto &failure) { return ProjectEditFailureTexts::projectRename(atlas, failure); },
         QStringLiteral("Couldn't rename \"Atlas\". Please try again.")},
        {"sidebar: archive a project",
         [&](const auto &failure) { return ProjectEditFailureTexts::projectArchive(atlas, failure); },
         QStringLiteral("Couldn't archive \"Atlas\". Please try again.")},
        {"sidebar: delete a project",
         [&](const auto &failure) { return ProjectEditFailureTexts::projectDelete(atlas, failure); },
         QStringLiteral("Couldn't delete \"Atlas\". Please try again.")},
        {"sidebar: a section write",
         [](const auto &failure) {
             return ProjectEditFailureTexts::sectionWrite(QStringLiteral("Couldn't rename the section."), failure);
         },
         QStringLiteral("Couldn't rename the section. Please try again.")},
    };
    const std::exception_ptr cancelled = std::make_exception_ptr(zelvor::async::CancelledError());
    const std::exception_ptr refused = std::make_exception_ptr(std::runtime_error("The backend refused."));
    for (const Place &place : places) {
        SCOPED_TRACE(place.name);
        EXPECT_EQ(place.text(cancelled), std::nullopt);
        EXPECT_EQ(place.text(refused), place.shownForAFailure);
    }
}

TEST(CancelledWriteTexts, AFailureWithoutItsOwnTextAsksToTryAgain)
{
    const QString tryAgain = QStringLiteral("Something went wrong. Please try again.");
    EXPECT_EQ(userFacingMessage(std::exception_ptr()), tryAgain);
    EXPECT_EQ(userFacingMessage(std::make_exception_ptr(std::runtime_error(""))), tryAgain);
    EXPECT_EQ(userFacingMessage(std::make_exception_ptr(42)), tryAgain);
}

} // namespace
