/*
 * Checks the pure helpers of MacAssigneePicker: rows() turns a roster of team and external people
 * plus the assigned ids into display rows, height() sizes the popup from the roster, and toggled()
 * updates an assignment list for one click. Each test runs a table of cases, and the local shown()
 * projection lets whole row lists be compared with a single EXPECT_EQ.
 */
#include "TaskDetailFixtures.h"

#include "ui/taskdetail/MacAssigneePicker.h"

#include <gtest/gtest.h>

using namespace taskdetail_fixtures;

namespace {

const Profile ada = person(1, QStringLiteral("Ada"), QStringLiteral("Zelvor"));
const Profile ben = person(2, QStringLiteral("Ben"), QStringLiteral("Zelvor"));
const Profile cleo = person(3, QStringLiteral("Cleo"), QStringLiteral("Agency"));
const Profile dev = person(4, QStringLiteral("Dev"), QStringLiteral("Agency"));

// Holds only the four row fields the tests check; the defaulted == makes lists of them comparable.
struct Shown {
    QString name;
    bool isSelected, isExternal, startsExternal;
    bool operator==(const Shown &) const = default;
};

QList<Shown> shown(const QList<MacAssigneeRosterRow> &rows)
{
    QList<Shown> out;
    for (const MacAssigneeRosterRow &row : rows)
        out.append({row.name, row.isSelected, row.isExternal, row.startsExternal});
    return out;
}

} // namespace

TEST(MacAssigneePicker, TeamFirstThenOutsidersUnderOneExternalHeading)
{
    struct Case {
        const char *what;
        MacQuickAddPeople roster;
        QList<QUuid> assigned;
        QList<Shown> rows;
    };
    // Team members come first, then outsiders; startsExternal is true only on the first outsider,
    // where the single heading goes, and an assigned id that matches no one in the roster produces
    // no row.
    const QList<Case> cases{
        {"nobody", {}, {}, {}},
        {"team only", {{ada, ben}, {}}, {ben.id}, {{"Ada", false, false, false}, {"Ben", true, false, false}}},
        {"outsiders only: the first starts the heading",
         {{}, {cleo, dev}},
         {},
         {{"Cleo", false, true, true}, {"Dev", false, true, false}}},
        {"both, an outsider assigned, an unknown id ignored",
         {{ada}, {cleo, dev}},
         {dev.id, id(99)},
         {{"Ada", false, false, false}, {"Cleo", false, true, true}, {"Dev", true, true, false}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shown(MacAssigneePicker::rows(c.roster, c.assigned)), c.rows);
    }
}

TEST(MacAssigneePicker, HeightFollowsThePeopleUpToTheMaximum)
{
    QList<Profile> many;
    for (int n = 0; n < 12; ++n)
        many.append(person(10 + n, QStringLiteral("P%1").arg(n), QStringLiteral("Zelvor")));
    struct Case {
        MacQuickAddPeople roster;
        double height;
    };
    // The expected heights follow 30 per person plus 16, or plus 40 when outsiders are present,
    // capped at 300: nine team members give 9 * 30 + 16 = 286, while adding Cleo gives 10 * 30 +
    // 40 = 340, cut to 300.
    const QList<Case> cases{
        {{{ada, ben}, {}}, 2 * 30 + 16}, {{{ada}, {cleo}}, 2 * 30 + 40},  {{many, {}}, 300},
        {{many.mid(0, 9), {}}, 286},     {{many.mid(0, 9), {cleo}}, 300},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MacAssigneePicker::height(c.roster), c.height) << c.roster.team.size() << c.roster.external.size();
}

TEST(MacAssigneePicker, AClickAddsAtTheEndOrTakesEveryOccurrenceOff)
{
    struct Case {
        QList<QUuid> assigned;
        QUuid person;
        QList<QUuid> result;
    };
    // A missing id is appended after the others; a present one removes every copy, so a duplicated
    // Ada disappears entirely.
    const QList<Case> cases{
        {{}, ada.id, {ada.id}},
        {{ben.id, cleo.id}, ada.id, {ben.id, cleo.id, ada.id}},
        {{ada.id, ben.id, ada.id, cleo.id}, ada.id, {ben.id, cleo.id}},
        {{ben.id}, ben.id, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MacAssigneePicker::toggled(c.assigned, c.person), c.result);
}
