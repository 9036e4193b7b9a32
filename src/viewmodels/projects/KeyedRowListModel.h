#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QUuid>

// A list model over rows identified by their `id` (a QUuid), for lists of tens to hundreds of
// rows. replaceRows() brings the list to a new state by id: rows that left are removed, new ones inserted, moved
// ones moved and changed ones announced, so views keep their delegates and scroll position.
// GUI thread.
template <typename Row>
class KeyedRowListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }

    const QList<Row> &rows() const { return m_rows; }

    // The row of the id, or -1.
    int rowOf(const QUuid &key) const { return findFrom(0, key); }

protected:
    // Returns whether the number of rows changed.
    bool replaceRows(const QList<Row> &next)
    {
        const qsizetype before = m_rows.size();
        removeRowsMissingFrom(next);
        placeRows(next);
        return m_rows.size() != before;
    }

    const Row *rowAt(const QModelIndex &index) const
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return nullptr;
        return &m_rows[index.row()];
    }

    // Every row redraws what it reads from outside its own values (names from the directory).
    void announceAllChanged(const QList<int> &roles)
    {
        if (!m_rows.isEmpty())
            emit dataChanged(index(0), index(static_cast<int>(m_rows.size()) - 1), roles);
    }

private:
    void removeRowsMissingFrom(const QList<Row> &next)
    {
        QSet<QUuid> kept;
        kept.reserve(next.size());
        for (const Row &row : next)
            kept.insert(row.id);
        int end = static_cast<int>(m_rows.size()) - 1;
        while (end >= 0) {
            if (kept.contains(m_rows[end].id)) {
                --end;
                continue;
            }
            int start = end;
            while (start > 0 && !kept.contains(m_rows[start - 1].id))
                --start;
            beginRemoveRows({}, start, end);
            m_rows.remove(start, end - start + 1);
            endRemoveRows();
            end = start - 1;
        }
    }

    void placeRows(const QList<Row> &next)
    {
        for (int i = 0; i < next.size(); ++i) {
            const Row &wanted = next[i];
            const QUuid &key = wanted.id;
            if (i >= m_rows.size() || m_rows[i].id != key) {
                const int from = findFrom(i + 1, key);
                if (from < 0) {
                    beginInsertRows({}, i, i);
                    m_rows.insert(i, wanted);
                    endInsertRows();
                    continue;
                }
                beginMoveRows({}, from, from, {}, i);
                m_rows.move(from, i);
                endMoveRows();
            }
            if (!(m_rows[i] == wanted)) {
                m_rows[i] = wanted;
                emit dataChanged(index(i), index(i));
            }
        }
    }

    int findFrom(int start, const QUuid &key) const
    {
        for (int i = start; i < m_rows.size(); ++i) {
            if (m_rows[i].id == key)
                return i;
        }
        return -1;
    }

    QList<Row> m_rows;
};
