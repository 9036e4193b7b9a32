#pragma once

#include "viewmodels/common/KeyedListModel.h"

#include <QtCore/QList>
#include <QtCore/QSet>

#include <optional>

// A keyed list whose view draws a divider under every row but the last. A view reads a row's mark
// when the row arrives or is announced changed and keeps it through moves, so replacing the rows
// also announces the mark of every row that may show a stale one: the row that was last, the row
// that is last now, and rows that arrived while they were last for a moment (the rows after them
// still to come). GUI thread.
template <typename Row, typename Key = QString>
class DividedListModel : public KeyedListModel<Row, Key> {
public:
    using KeyedListModel<Row, Key>::KeyedListModel;

protected:
    // Returns whether the number of rows changed.
    bool replaceRowsMarkingLast(const QList<Row> &next, int isLastRole)
    {
        QSet<Key> before;
        before.reserve(this->rows().size());
        for (const Row &row : this->rows())
            before.insert(this->keyOf(row));
        const std::optional<Key> lastBefore = lastKey();
        const bool countChanged = this->replaceRows(next);

        const QList<Row> &rows = this->rows();
        QList<int> stale;
        for (int row = 0; row + 1 < rows.size(); ++row) {
            const Key key = this->keyOf(rows[row]);
            if (!before.contains(key) || key == lastBefore)
                stale.append(row);
        }
        if (!rows.isEmpty() && lastKey() != lastBefore)
            stale.append(static_cast<int>(rows.size()) - 1);
        redrawMarks(stale, isLastRole);
        return countChanged;
    }

private:
    std::optional<Key> lastKey() const
    {
        const QList<Row> &rows = this->rows();
        return rows.isEmpty() ? std::nullopt : std::optional<Key>(this->keyOf(rows.last()));
    }

    // `rows` ascending; neighbouring rows are announced as one range.
    void redrawMarks(const QList<int> &rows, int isLastRole)
    {
        for (qsizetype start = 0; start < rows.size();) {
            qsizetype end = start;
            while (end + 1 < rows.size() && rows[end + 1] == rows[end] + 1)
                ++end;
            emit this->dataChanged(this->index(rows[start]), this->index(rows[end]), {isLastRole});
            start = end + 1;
        }
    }
};
