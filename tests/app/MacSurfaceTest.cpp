/*
 * Tests MacSurface and MacListAnchor. The list of visible surfaces depends on the check-ins flag
 * and a visibility map. Surface ids round-trip through fromId, project surfaces included, and a
 * project surface is equal to another only when their ids match. MacListAnchor counts its bucket
 * as part of its identity, both in equality and in hashing for a QSet.
 */
#include "ui/shell/MacSurface.h"
#include "ui/shell/MacListAnchor.h"

#include <QtCore/QSet>

#include <gtest/gtest.h>

namespace {

// Collects the surfaces' ids in list order, so tests can check order with mid.
QStringList idsOf(const QList<MacSurface> &surfaces)
{
    QStringList ids;
    for (const MacSurface &surface : surfaces)
        ids.append(surface.id());
    return ids;
}

TEST(MacSurfaceTest, VisibleSurfacesFollowCheckInsAndTheVisibilityMap)
{
    // With no flag and no map, 15 surfaces are visible.
    EXPECT_EQ(MacSurface::visibleSurfaces(std::nullopt, std::nullopt).size(), 15);
    const QStringList withoutCheckIns = idsOf(MacSurface::visibleSurfaces(false, std::nullopt));
    EXPECT_EQ(withoutCheckIns.mid(0, 3), (QStringList{"myHome", "tasks", "assigned"}));
    // Map keys are spelled differently from ids: "status-updates" hides "statusUpdates", while a
    // true entry hides nothing, which leaves 14.
    const QStringList hidden = idsOf(MacSurface::visibleSurfaces(
        true, QMap<QString, bool>{{QStringLiteral("status-updates"), false}, {QStringLiteral("all"), true}}));
    EXPECT_FALSE(hidden.contains(QStringLiteral("statusUpdates")));
    EXPECT_TRUE(hidden.contains(QStringLiteral("tasks")));
    EXPECT_EQ(hidden.size(), 14);
}

TEST(MacSurfaceTest, IdsRoundTripAndProjectsCompareByTheirId)
{
    const QUuid id = QUuid::createUuid();
    const MacSurface project = MacSurface::project(id);
    // A project id is "project-" followed by the upper-cased UUID without braces; fromId parses it
    // back and rejects a suffix that is not a UUID.
    EXPECT_EQ(project.id(), QStringLiteral("project-") + id.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ(MacSurface::fromId(project.id()), project);
    EXPECT_EQ(MacSurface::fromId(QStringLiteral("overdue")), MacSurface(MacSurface::Kind::overdue));
    EXPECT_FALSE(MacSurface::fromId(QStringLiteral("project-nope")));
    EXPECT_NE(project, MacSurface::project(QUuid::createUuid()));
    EXPECT_EQ(MacSurface(MacSurface::Kind::teamCalendar).title(), QStringLiteral("Team Calendar"));
}

TEST(MacListAnchorTest, BucketIsPartOfTheIdentity)
{
    const QUuid task = QUuid::createUuid();
    // The same task under four anchors gives four distinct set entries.
    QSet<MacListAnchor> anchors{MacListAnchor::thisWeekTask(task, ThisWeekTaskBucket::today),
                                MacListAnchor::thisWeekTask(task, ThisWeekTaskBucket::tomorrow),
                                MacListAnchor::task(task), MacListAnchor::completedTask(task)};
    EXPECT_EQ(anchors.size(), 4);
    EXPECT_TRUE(anchors.contains(MacListAnchor::thisWeekTask(task, ThisWeekTaskBucket::today)));
    EXPECT_NE(MacListAnchor::updatesTask(task, MacUpdatesBucket::today),
              MacListAnchor::updatesTask(task, MacUpdatesBucket::older));
}

} // namespace
