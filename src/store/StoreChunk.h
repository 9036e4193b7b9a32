#pragma once

#include <QtCore/QUuid>
#include <QtCore/QVarLengthArray>

#include <memory>

// A run of consecutive rows of a store list. Never changed once made: a change makes a new
// version under the same id, so versions of one list can tell which chunks they share.
//
// Rows are held by handle, each row made once and shared by every chunk version that holds it:
// a new version copies the handles and the keys, never the rows themselves, so changing one row
// of a chunk reads none of its neighbours. The keys sit beside the handles, in the same order,
// so finding a row by key reads one short array rather than every row.
template <typename T>
struct StoreChunk {
    using Row = std::shared_ptr<const T>;
    // Chunks hold at most twice the list's chunk size before they split; room for that inline.
    static constexpr qsizetype inlineRows = 16;

    QVarLengthArray<Row, inlineRows> rows;
    QVarLengthArray<QUuid, inlineRows> keys; // keys[i] is the key of rows[i]
    qsizetype greatest = 0;                  // index of the greatest row by the list's order
    quint64 id = 0;

    qsizetype size() const { return rows.size(); }
    const T &row(qsizetype index) const { return *rows[index]; }

    // Index of the first row with the key at or after `from`, or -1.
    qsizetype indexOfKey(const QUuid &key, qsizetype from = 0) const
    {
        for (qsizetype i = from; i < keys.size(); ++i) {
            if (keys[i] == key)
                return i;
        }
        return -1;
    }
    bool holds(const QUuid &key) const { return indexOfKey(key) >= 0; }

    void append(const QUuid &key, Row row)
    {
        keys.append(key);
        rows.append(std::move(row));
    }
};
