/*
 * Checks how the section mutation ledger replays one user's local edits over a fetched section
 * list. Each record call gets the next revision, and apply(fetched, base, user) lays over the
 * fetch only the edits newer than base. Insertions lead the result until the fetch carries them,
 * deletions hide fetched rows, and duplicate fetched ids collapse to the first. A reinsertion
 * drops earlier edits to that id. Records from a user other than the one that started the ledger
 * return false and change nothing.
 */
#include "store/MacProjectSectionMutationLedger.h"

#include "models/SidebarSection.h"

#include <gtest/gtest.h>

namespace {

// Builds a section with a fixed second field and an empty list; only the id, label and position
// vary between tests.
SidebarSection section(const QString &id, const QString &label, qint64 position = 0)
{
    return SidebarSection{id, QStringLiteral("Acme"), label, {}, position};
}

} // namespace

class MacProjectSectionMutationLedgerTest : public ::testing::Test {
protected:
    // Two distinct users: ann owns the ledger's first record, and ben plays the foreign user.
    const QUuid ann = QUuid::createUuid();
    const QUuid ben = QUuid::createUuid();
    MacProjectSectionMutationLedger<SidebarSection> ledger;
};

TEST_F(MacProjectSectionMutationLedgerTest, EditsNewerThanTheBaseAreLaidOverTheFetchedSection)
{
    ledger.recordPosition("s1", 9, ann);              // 1
    ledger.recordLabel("s1", "Local", ann);           // 2
    ledger.recordMembership("s1", {"p1", "p2"}, ann); // 3
    const QList<SidebarSection> fetched{section("s1", "Fetched", 4)};

    // With base 0 every edit (revisions 1 to 3) is newer, so the label, position and membership
    // all replace the fetched values.
    const auto fromStart = ledger.apply(fetched, 0, ann);
    ASSERT_EQ(fromStart.size(), 1);
    EXPECT_EQ(fromStart[0].label, "Local");
    EXPECT_EQ(fromStart[0].position, 9);
    EXPECT_EQ(fromStart[0].projectIds, (QList<QString>{"p1", "p2"}));

    // Only the label is newer than base 1; the position change is already in the fetch.
    const auto afterPosition = ledger.apply(fetched, 1, ann);
    EXPECT_EQ(afterPosition[0].label, "Local");
    EXPECT_EQ(afterPosition[0].position, 4);
    // Base 3 equals the last revision, so no edit is newer and the fetch comes back unchanged.
    EXPECT_EQ(ledger.apply(fetched, 3, ann), fetched);
}

TEST_F(MacProjectSectionMutationLedgerTest, InsertionsLeadUntilFetchedAndDeletionsHideFetchedSections)
{
    ledger.recordInsertion(section("new", "New"), ann);     // 1
    ledger.recordInsertion(section("newer", "Newer"), ann); // 2
    ledger.recordDeletion("gone", ann);                     // 3
    const QList<SidebarSection> fetched{section("keep", "Keep"), section("gone", "Gone"), section("keep", "Again")};

    const auto replayed = ledger.apply(fetched, 0, ann);
    QStringList labels;
    for (const auto &row : replayed)
        labels.append(row.label);
    // The second fetched "keep" is dropped as a duplicate and "gone" is hidden by the deletion,
    // leaving the two insertions in record order followed by the first "keep".
    EXPECT_EQ(labels, (QStringList{"New", "Newer", "Keep"}));

    // A section inserted here and also fetched comes out once, in the fetch's place, as inserted.
    const auto withFetchedInsert = ledger.apply({section("keep", "Keep"), section("new", "Server")}, 0, ann);
    // Three rows: the still-unfetched "newer" first, then "keep", then "new" at its fetched place
    // but with its inserted label.
    ASSERT_EQ(withFetchedInsert.size(), 3);
    EXPECT_EQ(withFetchedInsert[0].id, "newer");
    EXPECT_EQ(withFetchedInsert[2].label, "New");

    // Removing an inserted section drops the insertion.
    ledger.recordDeletion("new", ann);
    EXPECT_FALSE(ledger.insertions.contains("new"));
    // Only the "newer" insertion is left to replay over an empty fetch.
    EXPECT_EQ(ledger.apply({}, 0, ann).size(), 1);
}

TEST_F(MacProjectSectionMutationLedgerTest, AReinsertionDiscardsOlderEditsButNotLaterOnes)
{
    ledger.recordLabel("s", "Before", ann);
    ledger.recordInsertion(section("s", "Inserted"), ann);
    // The insertion clears the label recorded before it for the same id.
    EXPECT_FALSE(ledger.labels.contains("s"));
    EXPECT_EQ(ledger.apply({}, 0, ann)[0].label, "Inserted");
    ledger.recordLabel("s", "After", ann);
    EXPECT_EQ(ledger.apply({}, 0, ann)[0].label, "After");
}

TEST_F(MacProjectSectionMutationLedgerTest, AForeignUserRecordsNothingAndGetsTheFetchBack)
{
    ASSERT_TRUE(ledger.recordLabel("s", "Mine", ann));
    EXPECT_FALSE(ledger.recordLabel("s", "Theirs", ben));
    EXPECT_FALSE(ledger.recordInsertion(section("t", "T"), ben));
    // Only ann's first record advanced the revision; both of ben's were refused.
    EXPECT_EQ(ledger.revision, 1u);
    const QList<SidebarSection> fetched{section("s", "Fetched"), section("s", "Repeated")};
    // For ben even the duplicate fetched "s" is kept, so nothing of the ledger is applied.
    EXPECT_EQ(ledger.apply(fetched, 0, ben), fetched);
}
