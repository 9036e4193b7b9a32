#pragma once

#include <QtCore/QUuid>
#include <QtCore/QVarLengthArray>

#include <memory>

// A run of consecutive rows of a store list. Never changed once made: a change makes a new
// version under the same id, so versions of one list can tell which chunks they share.
//
// Rows are held by handle, each row made once and shared by every chunk version that holds it.
// The keys sit beside the handles, in the same order, so finding a row by key reads one short
// array rather than every row. A version that replaced one row of a full chunk holds that row
// and the full chunk rather than copies of its handles: copying a handle writes the count of a
// row far away in memory, and in a large workspace each of those is a trip to main memory.
template <typename T>
struct StoreChunk {
    using Row = std::shared_ptr<const T>;
    using Handle = std::shared_ptr<const StoreChunk>;
    // Chunks hold at most twice the list's chunk size before they split; room for that inline.
    static constexpr qsizetype inlineRows = 16;

    QVarLengthArray<QUuid, inlineRows> keys; // keys[i] is the key of row i
    qsizetype greatest = 0;                  // index of the greatest row by the list's order
    quint64 id = 0;

    qsizetype size() const { return keys.size(); }
    const T &row(qsizetype index) const { return *handle(index); }
    const Row &handle(qsizetype index) const
    {
        if (!m_base)
            return m_rows[index];
        return index == m_patchedAt ? m_patch : m_base->m_rows[index];
    }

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

    // Rows are added and inserted into a full copy only (see flattened()).
    void append(const QUuid &key, Row row)
    {
        Q_ASSERT(!m_base);
        keys.append(key);
        m_rows.append(std::move(row));
    }
    void insert(qsizetype index, const QUuid &key, Row row)
    {
        Q_ASSERT(!m_base);
        keys.insert(index, key);
        m_rows.insert(index, std::move(row));
    }

    // A copy that holds every row handle itself.
    StoreChunk flattened() const
    {
        StoreChunk flat;
        flat.keys = keys;
        flat.greatest = greatest;
        flat.id = id;
        for (qsizetype i = 0; i < size(); ++i)
            flat.m_rows.append(handle(i));
        return flat;
    }

    // The version of `chunk` whose row at `index` is `row` (same key). It refers to the full
    // chunk it came from, unless that would make a chain: a second row replaced makes a full copy.
    static StoreChunk replacing(const Handle &chunk, qsizetype index, Row row)
    {
        if (chunk->m_base && chunk->m_patchedAt != index) {
            StoreChunk flat = chunk->flattened();
            flat.m_rows[index] = std::move(row);
            return flat;
        }
        StoreChunk patched;
        patched.keys = chunk->keys;
        patched.greatest = chunk->greatest;
        patched.id = chunk->id;
        patched.m_base = chunk->m_base ? chunk->m_base : chunk;
        patched.m_patchedAt = index;
        patched.m_patch = std::move(row);
        return patched;
    }

private:
    QVarLengthArray<Row, inlineRows> m_rows; // empty in a version that refers to a full chunk
    Handle m_base;
    qsizetype m_patchedAt = -1;
    Row m_patch;
};
