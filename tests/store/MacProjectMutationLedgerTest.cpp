/*
 * Checks MacProjectMutationLedger, which records local project upserts and deletions under a
 * rising revision and replays those newer than a base revision onto a fetched list. The ledger is
 * bound to one owner. Records from another owner are refused, and apply for another owner returns
 * the fetch unchanged, until resetForOwner rebinds it and restarts the count.
 */
#include "store/MacProjectMutationLedger.h"

#include "models/Project.h"

#include <gtest/gtest.h>

namespace {

Project project(const QString &name)
{
    Project row;
    row.id = QUuid::createUuid();
    row.name = name;
    return row;
}

QStringList names(const QList<Project> &projects)
{
    QStringList result;
    for (const Project &row : projects)
        result.append(row.name);
    return result;
}

using Ledger = MacProjectMutationLedger<QUuid, Project>;

} // namespace

class MacProjectMutationLedgerTest : public ::testing::Test {
protected:
    const QUuid ann = QUuid::createUuid();
    const QUuid ben = QUuid::createUuid();
    const Project fetchedA = project("A");
    const Project fetchedB = project("B");
    Ledger ledger;
};

TEST_F(MacProjectMutationLedgerTest, AnEmptyOrForeignLedgerGivesTheFetchBackUnchanged)
{
    const QList<Project> fetched{fetchedA, fetchedB, fetchedA};
    EXPECT_EQ(ledger.apply(fetched, 0, ann), fetched);
    ASSERT_TRUE(ledger.recordDeletion(fetchedA.id, ann));
    EXPECT_EQ(ledger.apply(fetched, 0, ben), fetched);
    // A record for ben is refused and does not advance the revision.
    EXPECT_FALSE(ledger.recordUpsert(fetchedB, ben));
    EXPECT_EQ(ledger.revision, 1u);
}

// Four records hold revisions 1 to 4. Base 0 lists both creations first, oldest first, then the
// fetched A once, with B deleted. Base 2 keeps the deletion out, so B returns. At bases 3 and 4
// the fetched rows stay, with the repeat dropped, and the rename at 4 never shows because a
// fetched row stays as fetched.
TEST_F(MacProjectMutationLedgerTest, OnlyChangesAfterTheBaseRevisionAreReplayed)
{
    const Project created1 = project("new 1");
    const Project created2 = project("new 2");
    Project renamedA = fetchedA;
    renamedA.name = "A renamed";
    ledger.recordUpsert(created1, ann);      // 1
    ledger.recordDeletion(fetchedB.id, ann); // 2
    ledger.recordUpsert(created2, ann);      // 3
    ledger.recordUpsert(renamedA, ann);      // 4

    const QList<Project> fetched{fetchedA, fetchedB, fetchedA};
    struct Case {
        quint64 base;
        QStringList expected;
    };
    const QList<Case> cases{
        // Locally created rows first, oldest first; a fetched row stays as fetched; repeats drop.
        {0, {"new 1", "new 2", "A"}}, {1, {"new 2", "A"}}, {2, {"new 2", "A", "B"}}, {3, {"A", "B"}}, {4, {"A", "B"}},
    };
    for (const Case &test : cases)
        EXPECT_EQ(names(ledger.apply(fetched, test.base, ann)), test.expected) << "base " << test.base;
}

// One id sits in upserts or in deletions, never both, and each record takes the next revision.
// After resetForOwner(ben), binding ann fails and ben's first record is revision 1.
TEST_F(MacProjectMutationLedgerTest, AnUpsertAndADeletionOfOneIdReplaceEachOther)
{
    ledger.recordDeletion(fetchedA.id, ann);
    ledger.recordUpsert(fetchedA, ann);
    EXPECT_FALSE(ledger.deletions.contains(fetchedA.id));
    EXPECT_EQ(ledger.upserts.value(fetchedA.id).revision, 2u);
    ledger.recordDeletion(fetchedA.id, ann);
    EXPECT_FALSE(ledger.upserts.contains(fetchedA.id));
    EXPECT_EQ(ledger.deletions.value(fetchedA.id), 3u);

    ledger.resetForOwner(ben);
    EXPECT_FALSE(ledger.bindMutationOwner(ann));
    ASSERT_TRUE(ledger.recordUpsert(fetchedB, ben));
    EXPECT_EQ(ledger.revision, 1u);
}
