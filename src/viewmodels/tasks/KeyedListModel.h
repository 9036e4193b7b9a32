#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

// A list model whose rows carry a key: setRows() brings the list to a new state row by row, so a
// view keeps its delegates, scroll position and focus. Rows that left are removed, new ones
// inserted where they belong, rows that changed place moved, and rows whose value changed
// announced as changed. Subclasses give the key, the roles and the role values. GUI thread.
template <typename Row>
class KeyedListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }

    const QList<Row> &rows() const { return m_rows; }

    // The row with the key, or -1.
    int rowOfKey(const QString &key) const
    {
        for (int row = 0; row < m_rows.size(); ++row) {
            if (keyOf(m_rows.at(row)) == key)
                return row;
        }
        return -1;
    }

    void setRows(QList<Row> next)
    {
        const qsizetype before = m_rows.size();
        removeRowsMissingFrom(next);
        for (int target = 0; target < next.size(); ++target)
            placeRow(target, next.at(target));
        if (m_rows.size() != before)
            rowCountChanged();
    }

protected:
    virtual QString keyOf(const Row &row) const = 0;
    // Told after setRows() changed the number of rows.
    virtual void rowCountChanged() { }

private:
    void removeRowsMissingFrom(const QList<Row> &next)
    {
        QSet<QString> kept;
        for (const Row &row : next)
            kept.insert(keyOf(row));
        for (int row = static_cast<int>(m_rows.size()) - 1; row >= 0; --row) {
            if (kept.contains(keyOf(m_rows.at(row))))
                continue;
            beginRemoveRows({}, row, row);
            m_rows.removeAt(row);
            endRemoveRows();
        }
    }

    // Rows before `target` already match the new list; this brings row `target` into place.
    void placeRow(int target, const Row &wanted)
    {
        const QString key = keyOf(wanted);
        int found = -1;
        for (int row = target; row < m_rows.size(); ++row) {
            if (keyOf(m_rows.at(row)) == key) {
                found = row;
                break;
            }
        }
        if (found < 0) {
            beginInsertRows({}, target, target);
            m_rows.insert(target, wanted);
            endInsertRows();
            return;
        }
        if (found != target) {
            beginMoveRows({}, found, found, {}, target);
            m_rows.move(found, target);
            endMoveRows();
        }
        if (!(m_rows.at(target) == wanted)) {
            m_rows[target] = wanted;
            const QModelIndex changed = index(target);
            emit dataChanged(changed, changed);
        }
    }

    QList<Row> m_rows;
};
