#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

// A list model whose rows carry a key. replaceRows() brings the list to a new state row by row,
// so a view keeps its delegates, scroll position and focus: rows that left are removed, new ones
// inserted where they belong, rows that changed place moved and rows whose value changed announced
// as changed; never a reset. Rows are found by a linear scan, which suits lists of tens to
// hundreds of rows. Subclasses give the key, the roles and the role values, and a public setter
// that announces their own count. GUI thread.
template <typename Row, typename Key = QString>
class KeyedListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }

    const QList<Row> &rows() const { return m_rows; }

    // The row with the key, or -1.
    int rowOf(const Key &key) const { return findFrom(0, key); }

protected:
    virtual Key keyOf(const Row &row) const = 0;

    // Returns whether the number of rows changed.
    bool replaceRows(const QList<Row> &next)
    {
        const qsizetype before = m_rows.size();
        removeRowsMissingFrom(next);
        placeRows(next);
        removeRowsBeyond(next.size());
        return m_rows.size() != before;
    }

    // One row brought to `target` by its key (inserted, moved, changed as needed) while every
    // other row keeps its order.
    void placeRow(int target, const Row &wanted)
    {
        const int found = findFrom(0, keyOf(wanted));
        if (found < 0) {
            beginInsertRows({}, target, target);
            m_rows.insert(target, wanted);
            endInsertRows();
            return;
        }
        if (found != target) {
            beginMoveRows({}, found, found, {}, target > found ? target + 1 : target);
            m_rows.move(found, target);
            endMoveRows();
        }
        if (!(m_rows[target] == wanted)) {
            m_rows[target] = wanted;
            emit dataChanged(index(target), index(target));
        }
    }

    // The row at `row` taken out.
    void removeRowAt(int row)
    {
        beginRemoveRows({}, row, row);
        m_rows.remove(row);
        endRemoveRows();
    }

    // Replaces every row in one reset: for a list whose rows are all new (the answer to another
    // query), where placing them one by one would scan the old rows for each new one.
    void resetRows(const QList<Row> &next)
    {
        beginResetModel();
        m_rows = next;
        endResetModel();
    }

    // The row of a valid index of this model, or null.
    const Row *rowAt(const QModelIndex &index) const
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return nullptr;
        return &m_rows[index.row()];
    }

    // Every row redraws what it reads from outside its own value (names from the directory).
    void announceAllChanged(const QList<int> &roles = {})
    {
        if (!m_rows.isEmpty())
            emit dataChanged(index(0), index(static_cast<int>(m_rows.size()) - 1), roles);
    }

private:
    // Runs of neighbouring rows leave in one removal.
    void removeRowsMissingFrom(const QList<Row> &next)
    {
        QSet<Key> kept;
        kept.reserve(next.size());
        for (const Row &row : next)
            kept.insert(keyOf(row));
        int end = static_cast<int>(m_rows.size()) - 1;
        while (end >= 0) {
            if (kept.contains(keyOf(m_rows[end]))) {
                --end;
                continue;
            }
            int start = end;
            while (start > 0 && !kept.contains(keyOf(m_rows[start - 1])))
                --start;
            beginRemoveRows({}, start, end);
            m_rows.remove(start, end - start + 1);
            endRemoveRows();
            end = start - 1;
        }
    }

    // Rows before `target` already match the new list when row `target` is placed.
    void placeRows(const QList<Row> &next)
    {
        for (int target = 0; target < next.size(); ++target) {
            const Row &wanted = next[target];
            const Key key = keyOf(wanted);
            const int found = findFrom(target, key);
            if (found < 0) {
                beginInsertRows({}, target, target);
                m_rows.insert(target, wanted);
                endInsertRows();
                continue;
            }
            if (found != target) {
                beginMoveRows({}, found, found, {}, target);
                m_rows.move(found, target);
                endMoveRows();
            }
            if (!(m_rows[target] == wanted)) {
                m_rows[target] = wanted;
                emit dataChanged(index(target), index(target));
            }
        }
    }

    // A key listed twice before and once now leaves a surplus row behind the placed ones.
    void removeRowsBeyond(qsizetype size)
    {
        if (m_rows.size() <= size)
            return;
        beginRemoveRows({}, static_cast<int>(size), static_cast<int>(m_rows.size()) - 1);
        m_rows.remove(size, m_rows.size() - size);
        endRemoveRows();
    }

    int findFrom(int start, const Key &key) const
    {
        for (int row = start; row < m_rows.size(); ++row) {
            if (keyOf(m_rows[row]) == key)
                return row;
        }
        return -1;
    }

    QList<Row> m_rows;
};
