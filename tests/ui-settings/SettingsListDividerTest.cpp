// The Settings cards draw a divider under every row but the last. A view reads a row's roles when
// the row arrives or is announced changed and keeps them through moves, so whichever row stops or
// starts being last must be announced, also when only a removal, an arrival or a move changed it.

#include "support/DividerView.h"
#include "ui/settings/MacInvitingOrganizationModel.h"
#include "ui/settings/MacTeamRosterModel.h"

#include <QtTest/QAbstractItemModelTester>

#include <gtest/gtest.h>

#include <string>

namespace {

// "a b c" as organisations named a, b and c.
QList<MacInvitingOrganizationRow> organizations(const QString &names)
{
    QList<MacInvitingOrganizationRow> rows;
    for (const QString &name : names.split(u' ', Qt::SkipEmptyParts))
        rows.append({name, true});
    return rows;
}

TEST(SettingsListDivider, OnlyTheLastRowGoesWithoutADividerAfterEveryChange)
{
    const std::pair<const char *, const char *> transitions[] = {
        {"a b c", "a b"},   {"a b c", "a c"},   {"a b", "a b c"}, {"a b c", "c a b"},   {"a b c", "b c a"},
        {"a b c", "c b a"}, {"a b c", "a c b"}, {"a b c", "d"},   {"a b c", "a b c d"}, {"a", ""},
        {"", "a b"},        {"a b c", "a b c"}, {"a", "a b c"},   {"c", "a b c d"},
    };
    for (const auto &[from, to] : transitions) {
        MacInvitingOrganizationModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.setRows(organizations(QString::fromLatin1(from)));
        DividerView view(model, MacInvitingOrganizationModel::IsLastRole);
        model.setRows(organizations(QString::fromLatin1(to)));
        EXPECT_EQ(view.shown(), DividerView::onlyLastMarked(model.rowCount())) << from << " -> " << to;
    }
}

// The roster shares the rule; its count follows the rows.
TEST(SettingsListDivider, TheRosterRedrawsTheNewLastRowWhenTheLastPersonLeaves)
{
    MacTeamRosterModel roster;
    MacTeamRosterRow ana;
    ana.id = QStringLiteral("ana");
    MacTeamRosterRow ben;
    ben.id = QStringLiteral("ben");
    roster.setRows({ana, ben});
    DividerView view(roster, MacTeamRosterModel::IsLastRole);
    int countChanges = 0;
    QObject::connect(&roster, &MacTeamRosterModel::countChanged, [&] { ++countChanges; });
    roster.setRows({ana});
    EXPECT_EQ(view.shown(), "L");
    EXPECT_EQ(countChanges, 1);
}

} // namespace
