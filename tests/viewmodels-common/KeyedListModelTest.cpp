// The keyed list model brings its rows to a new list by key: rows that stay keep their identity
// (persistent indexes follow them), only rows that left or arrived are removed or inserted, only
// rows whose value changed are announced, and the model never resets. QAbstractItemModelTester
// checks every signal against the rows.
#include "viewmodels/common/KeyedListModel.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Equality compares both the key and the value, so a row with a changed value counts as different.
struct Line {
    QString key;
    int value = 0;

    friend bool operator==(const Line &, const Line &) = default;
};

// The base class matches old and new rows by the key that keyOf returns.
class LineModel final : public KeyedListModel<Line> {
public:
    static constexpr int valueRole = Qt::UserRole + 1;

    QVariant data(const QModelIndex &index, int role) const override
    {
        // The index at row 3 of a three-row list gets no row and yields an invalid QVariant.
        const Line *line = rowAt(index);
        if (!line)
            return {};
        if (role == valueRole)
            return line->value;
        return role == Qt::DisplayRole ? QVariant(line->key) : QVariant();
    }

    void setLines(const QList<Line> &lines)
    {
        // replaceRows reports true only when the row count changed, so countChanges counts those
        // calls alone.
        if (replaceRows(lines))
            ++countChanges;
    }
    // Announces every row as changed for the value role alone.
    void redrawAll() { announceAllChanged({valueRole}); }

    int countChanges = 0;

protected:
    QString keyOf(const Line &line) const override { return line.key; }
};

// "a b c" as lines of value 0; "a=2" gives a value.
QList<Line> lines(const QString &text)
{
    QList<Line> made;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = word.split(QLatin1Char('='));
        made.append({parts.first(), parts.size() > 1 ? parts.last().toInt() : 0});
    }
    return made;
}

// Each signal carries the parent, then the first and last rows. Each signal adds last − first + 1,
// so rows 1 to 3 count as 3.
int rowsIn(const QSignalSpy &spy)
{
    int rows = 0;
    for (const QList<QVariant> &signal : spy)
        rows += signal.at(2).toInt() - signal.at(1).toInt() + 1;
    return rows;
}

// The three counts are the expected numbers of inserted, removed and changed rows, summed over all
// the signals of one transition.
struct Transition {
    const char *name;
    QString from;
    QString to;
    int inserted;
    int removed;
    int changed;
};

TEST(KeyedListModelTest, TransitionsChangeOnlyTheRowsThatDifferAndNeverReset)
{
    // In the combined case "a b c d=1 e" → "d=2 f a e=3 g", b and c leave and f and g arrive. d
    // and e change value, and a only moves. The moving cases expect no inserts or removals because
    // a moved row keeps its identity.
    const QList<Transition> transitions{
        {"rows arrive in an empty list", "", "a b c", 3, 0, 0},
        {"every row leaves", "a b c", "", 0, 3, 0},
        {"a run of rows leaves", "a b c d", "a d", 0, 2, 0},
        {"scattered rows leave", "a b c d e", "a c e", 0, 2, 0},
        {"a row arrives between others", "a c", "a b c", 1, 0, 0},
        {"a row moves up", "a b c d", "d a b c", 0, 0, 0},
        {"a row moves down", "a b c d", "b c d a", 0, 0, 0},
        {"the order reverses", "a b c d e", "e d c b a", 0, 0, 0},
        {"a value changes in place", "a b=1 c", "a b=2 c", 0, 0, 1},
        {"a moved row also changes", "a b c=1", "c=2 a b", 0, 0, 1},
        {"rows leave, arrive, move and change at once", "a b c d=1 e", "d=2 f a e=3 g", 2, 2, 2},
        {"nothing differs", "a b c", "a b c", 0, 0, 0},
    };
    for (const Transition &transition : transitions) {
        LineModel model;
        // A fatal tester aborts the run as soon as any signal disagrees with the rows.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.setLines(lines(transition.from));
        // Persistent indexes are taken for the old rows, keyed by their keys, before the
        // transition.
        QHash<QString, QPersistentModelIndex> kept;
        for (int row = 0; row < model.rowCount(); ++row)
            kept.insert(model.rows().at(row).key, QPersistentModelIndex(model.index(row)));

        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        model.setLines(lines(transition.to));

        EXPECT_EQ(model.rows(), lines(transition.to)) << transition.name;
        EXPECT_EQ(rowsIn(inserted), transition.inserted) << transition.name;
        EXPECT_EQ(rowsIn(removed), transition.removed) << transition.name;
        EXPECT_EQ(rowsIn(changed), transition.changed) << transition.name;
        EXPECT_EQ(resets.size(), 0) << transition.name;
        for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
            const int row = model.rowOf(it.key());
            // An index stays valid exactly when its key is still listed, and then it must point at
            // that key's new row.
            EXPECT_EQ(it.value().isValid(), row >= 0) << transition.name << " " << it.key().toStdString();
            if (row >= 0) {
                EXPECT_EQ(it.value().row(), row) << transition.name << ": the row moved, not replaced";
            }
        }
    }
}

TEST(KeyedListModelTest, RemovalsOfNeighbouringRowsComeAsOneRange)
{
    LineModel model;
    model.setLines(lines("a b c d e f"));
    // The spy watches the about-to-be-removed signal, which reports the range before the rows go.
    QSignalSpy removed(&model, &QAbstractItemModel::rowsAboutToBeRemoved);
    // Going from "a b c d e f" to "a e" means f (row 5) goes first, then rows 1 to 3. Removing
    // from the end first keeps the earlier row numbers unchanged.
    model.setLines(lines("a e"));
    ASSERT_EQ(removed.size(), 2);
    EXPECT_EQ(removed.at(0).at(1).toInt(), 5) << "f first, from the end";
    EXPECT_EQ(removed.at(1).at(1).toInt(), 1);
    EXPECT_EQ(removed.at(1).at(2).toInt(), 3) << "b, c and d in one removal";
}

TEST(KeyedListModelTest, ACountChangeIsReportedOnlyWhenTheNumberOfRowsChanges)
{
    LineModel model;
    model.setLines(lines("a b"));
    // A reorder with a value change keeps 2 rows, and so does swapping in two new keys. Only the
    // first call, from 0 to 2 rows, has counted so far.
    model.setLines(lines("b=1 a"));
    model.setLines(lines("c d"));
    EXPECT_EQ(model.countChanges, 1) << "reorders, changes and same-sized replacements keep the count";
    // Going from 2 rows to 1 changes the count, so the counter rises to 2.
    model.setLines(lines("c"));
    EXPECT_EQ(model.countChanges, 2);
}

// A list with a key twice (two rows the caller failed to tell apart) still ends equal to the new
// list, and the model stays consistent when one copy goes.
TEST(KeyedListModelTest, AKeyListedTwiceEndsEqualToTheNewList)
{
    LineModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The steps run on one model, so each list starts from the one before it, duplicates included.
    const QList<QString> steps{"a a b", "a b", "b a=1 a=2", "a"};
    for (const QString &step : steps) {
        model.setLines(lines(step));
        EXPECT_EQ(model.rows(), lines(step)) << step.toStdString();
    }
}

TEST(KeyedListModelTest, RowLookupsAndWholeListRedraw)
{
    LineModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // On an empty list, no dataChanged signal is sent at all.
    model.redrawAll();
    EXPECT_EQ(changed.size(), 0) << "an empty list announces nothing";

    model.setLines(lines("a b=4 c"));
    EXPECT_EQ(model.rowOf(QStringLiteral("b")), 1);
    EXPECT_EQ(model.rowOf(QStringLiteral("z")), -1);
    EXPECT_EQ(model.data(model.index(1), LineModel::valueRole), 4);
    EXPECT_FALSE(model.data(model.index(3), LineModel::valueRole).isValid()) << "a row past the end";

    // The whole list is announced in one dataChanged signal covering rows 0 to 2 for the value
    // role.
    model.redrawAll();
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.first().at(0).value<QModelIndex>().row(), 0);
    EXPECT_EQ(changed.first().at(1).value<QModelIndex>().row(), 2);
    EXPECT_EQ(changed.first().at(2).value<QList<int>>(), QList<int>{LineModel::valueRole});
}

} // namespace
