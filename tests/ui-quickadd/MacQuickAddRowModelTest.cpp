#include "ui/quickadd/MacQuickAddRowModel.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace {

QList<MacQuickAddRow> rowsNamed(const QStringList &keys)
{
    QList<MacQuickAddRow> rows;
    for (const QString &key : keys) {
        MacQuickAddRow row;
        row.key = key;
        row.text = key + QStringLiteral(" text");
        rows.append(row);
    }
    return rows;
}

QStringList keysOf(const MacQuickAddRowModel &model)
{
    QStringList keys;
    for (int row = 0; row < model.rowCount(); ++row)
        keys.append(model.data(model.index(row), MacQuickAddRowModel::KeyRole).toString());
    return keys;
}

// `count` keys "<prefix>0" … with every `step`-th kept when `step` is over 1.
QStringList keys(const QString &prefix, int count, int step = 1)
{
    QStringList out;
    for (int i = 0; i < count; i += step)
        out.append(prefix + QString::number(i));
    return out;
}

} // namespace

// Whichever way the list changes (a few rows, a long list narrowed to scattered survivors, a
// list of new words), it ends holding exactly the new rows in order, through consistent signals.
TEST(MacQuickAddRowModel, EndsWithTheNewRowsThroughConsistentSignals)
{
    const struct {
        const char *what;
        QStringList before;
        QStringList after;
        bool keepsRows; // short lists change row by row, never in a reset
    } cases[] = {
        {"a short list narrowed", keys("p", 8), keys("p", 8, 3), true},
        {"a short list reordered and grown", {"b", "a", "c"}, {"a", "b", "d", "c"}, true},
        {"a long list narrowed to scattered rows", keys("p", 1000), keys("p", 1000, 3), false},
        {"a long list of other words", keys("p", 600), keys("q", 400), false},
        {"a long list grown by a few", keys("p", 100), keys("p", 104), true},
        {"emptied", keys("p", 300), {}, false},
    };
    for (const auto &c : cases) {
        MacQuickAddRowModel model;
        model.setRows(rowsNamed(c.before));
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy counts(&model, &MacQuickAddRowModel::countChanged);
        model.setRows(rowsNamed(c.after));
        EXPECT_EQ(keysOf(model), c.after) << c.what;
        EXPECT_EQ(model.count(), c.after.size()) << c.what;
        EXPECT_EQ(counts.count(), c.before.size() == c.after.size() ? 0 : 1) << c.what;
        if (c.keepsRows) {
            EXPECT_EQ(resets.count(), 0) << c.what;
        }
    }
}
