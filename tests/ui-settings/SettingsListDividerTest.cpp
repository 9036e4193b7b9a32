// The Settings cards draw a divider under every row but the last. A view reads a row's roles when
// the row arrives or is announced changed and keeps them through moves, so whichever row stops or
// starts being last must be announced, also when only a removal, an arrival or a move changed it.

#include "ui/settings/MacInvitingOrganizationModel.h"
#include "ui/settings/MacTeamRosterModel.h"

#include <QtTest/QAbstractItemModelTester>

#include <gtest/gtest.h>

#include <string>

namespace {

// The divider marks a view shows, kept as a ListView keeps its delegates.
class DividerView {
public:
    DividerView(QAbstractItemModel &model, int isLastRole) : m_model(model), m_role(isLastRole)
    {
        for (int row = 0; row < model.rowCount(); ++row)
            m_shown.append(read(row));
        using Model = QAbstractItemModel;
        QObject::connect(&model, &Model::rowsInserted, [this](const QModelIndex &, int first, int last) {
            for (int row = first; row <= last; ++row)
                m_shown.insert(row, read(row));
        });
        QObject::connect(&model, &Model::rowsRemoved,
                         [this](const QModelIndex &, int first, int last) { m_shown.remove(first, last - first + 1); });
        QObject::connect(&model, &Model::rowsMoved,
                         [this](const QModelIndex &, int first, int, const QModelIndex &, int destination) {
                             m_shown.move(first, destination > first ? destination - 1 : destination);
                         });
        QObject::connect(&model, &Model::dataChanged,
                         [this](const QModelIndex &top, const QModelIndex &bottom, const QList<int> &roles) {
                             if (!roles.isEmpty() && !roles.contains(m_role))
                                 return;
                             for (int row = top.row(); row <= bottom.row(); ++row)
                                 m_shown[row] = read(row);
                         });
    }

    // One letter a row: "L" for the row drawn as last, "-" for a row with a divider under it.
    std::string shown() const
    {
        std::string marks;
        for (const bool last : m_shown)
            marks += last ? 'L' : '-';
        return marks;
    }

private:
    bool read(int row) const { return m_model.data(m_model.index(row, 0), m_role).toBool(); }

    QAbstractItemModel &m_model;
    int m_role;
    QList<bool> m_shown;
};

// "a b c" as organisations named a, b and c.
QList<MacInvitingOrganizationRow> organizations(const QString &names)
{
    QList<MacInvitingOrganizationRow> rows;
    for (const QString &name : names.split(u' ', Qt::SkipEmptyParts))
        rows.append({name, true});
    return rows;
}

std::string onlyLastMarked(int count)
{
    return count > 0 ? std::string(count - 1, '-') + 'L' : std::string();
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
        EXPECT_EQ(view.shown(), onlyLastMarked(model.rowCount())) << from << " -> " << to;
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
