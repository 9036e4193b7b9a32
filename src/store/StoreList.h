#pragma once

#include "models/TaskItem.h"
#include "models/TaskPipelineRank.h"
#include "models/TaskPipelineWorking.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QUuid>

#include <iterator>
#include <memory>
#include <utility>

// The key the store finds rows by: a task's id, and the task a pipeline row belongs to.
inline QUuid storeListKey(const TaskItem &task) { return task.id; }
inline QUuid storeListKey(const TaskPipelineRank &rank) { return rank.taskId; }
inline QUuid storeListKey(const TaskPipelineWorking &mark) { return mark.taskId; }

// An ordered list of store rows kept in immutable shared chunks. Copying the list (a snapshot)
// shares every chunk, and changing one row afterwards copies only the chunk that holds it, so
// neither cost grows with the workspace. Each chunk knows the keys it holds and, for a list
// with an order, its greatest row, so finding a row by key or the place of a new row visits
// chunks, not rows. Rows keep their places: the list is never re-sorted.
template <typename T>
class StoreList {
    struct Chunk;

public:
    // Strict weak order of the list, or none for a list that is only appended to.
    using Less = bool (*)(const T &, const T &);

    StoreList() = default;
    explicit StoreList(Less order) : m_order(order) {}

    static StoreList fromList(const QList<T> &rows, Less order = nullptr)
    {
        StoreList list(order);
        for (qsizetype start = 0; start < rows.size(); start += chunkSize)
            list.m_chunks.append(makeChunk(rows.mid(start, chunkSize), order));
        list.m_size = rows.size();
        return list;
    }

    QList<T> toList() const
    {
        QList<T> rows;
        rows.reserve(m_size);
        for (const auto &chunk : m_chunks)
            rows.append(chunk->rows);
        return rows;
    }

    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    Less order() const { return m_order; }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T *;
        using reference = const T &;

        const_iterator() = default;
        const T &operator*() const { return (*m_chunks)[m_chunk]->rows[m_row]; }
        const T *operator->() const { return &**this; }
        const_iterator &operator++()
        {
            if (++m_row == (*m_chunks)[m_chunk]->rows.size()) {
                ++m_chunk;
                m_row = 0;
            }
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const const_iterator &a, const const_iterator &b)
        {
            return a.m_chunk == b.m_chunk && a.m_row == b.m_row;
        }

    private:
        friend class StoreList;
        const_iterator(const QList<std::shared_ptr<const Chunk>> *chunks, qsizetype chunk)
            : m_chunks(chunks), m_chunk(chunk)
        {
        }
        const QList<std::shared_ptr<const Chunk>> *m_chunks = nullptr;
        qsizetype m_chunk = 0;
        qsizetype m_row = 0;
    };

    const_iterator begin() const { return const_iterator(&m_chunks, 0); }
    const_iterator end() const { return const_iterator(&m_chunks, m_chunks.size()); }

    // Row at an index; visits chunks, so only for occasional use.
    const T &at(qsizetype index) const
    {
        for (const auto &chunk : m_chunks) {
            if (index < chunk->rows.size())
                return chunk->rows[index];
            index -= chunk->rows.size();
        }
        Q_ASSERT_X(false, "StoreList::at", "index out of range");
        return m_chunks.last()->rows.last();
    }

    bool containsKey(const QUuid &key) const
    {
        for (const auto &chunk : m_chunks) {
            if (chunk->keys.contains(key))
                return true;
        }
        return false;
    }

    // The first row with the key, or none.
    const T *findKey(const QUuid &key) const
    {
        for (const auto &chunk : m_chunks) {
            if (!chunk->keys.contains(key))
                continue;
            for (const T &row : chunk->rows) {
                if (storeListKey(row) == key)
                    return &row;
            }
        }
        return nullptr;
    }

    // Visits the rows with the key, in list order.
    template <typename Visitor>
    void forEachWithKey(const QUuid &key, Visitor visit) const
    {
        for (const auto &chunk : m_chunks) {
            if (!chunk->keys.contains(key))
                continue;
            for (const T &row : chunk->rows) {
                if (storeListKey(row) == key)
                    visit(row);
            }
        }
    }

    void append(const T &row)
    {
        if (m_chunks.isEmpty() || m_chunks.last()->rows.size() >= chunkSize) {
            m_chunks.append(makeChunk({row}, m_order));
        } else {
            QList<T> rows = m_chunks.last()->rows;
            rows.append(row);
            m_chunks.last() = makeChunk(std::move(rows), m_order);
        }
        ++m_size;
    }

    // Puts the row where the first row with its key stands; false when no row has its key.
    bool replaceKey(const T &row)
    {
        const QUuid key = storeListKey(row);
        for (qsizetype c = 0; c < m_chunks.size(); ++c) {
            if (!m_chunks[c]->keys.contains(key))
                continue;
            QList<T> rows = m_chunks[c]->rows;
            for (T &held : rows) {
                if (storeListKey(held) == key) {
                    held = row;
                    break;
                }
            }
            m_chunks[c] = makeChunk(std::move(rows), m_order);
            return true;
        }
        return false;
    }

    // Inserts the row before the first row that does not come before it in the list's order,
    // or at the end when there is none (always at the end for a list without an order).
    void insertOrdered(const T &row)
    {
        for (qsizetype c = 0; m_order && c < m_chunks.size(); ++c) {
            const Chunk &chunk = *m_chunks[c];
            if (m_order(chunk.rows[chunk.greatest], row))
                continue;
            QList<T> rows = chunk.rows;
            qsizetype at = 0;
            while (m_order(rows[at], row))
                ++at;
            rows.insert(at, row);
            replaceChunk(c, std::move(rows));
            ++m_size;
            return;
        }
        append(row);
    }

    // Removes every row whose key is in the set; how many left.
    qsizetype removeKeys(const QSet<QUuid> &keys)
    {
        if (keys.isEmpty())
            return 0;
        return removeWhere([&](const Chunk &chunk) { return chunk.keys.intersects(keys); },
                           [&](const T &row) { return keys.contains(storeListKey(row)); });
    }

    // Removes the rows with the key for which `drop` holds; how many left.
    template <typename Predicate>
    qsizetype removeKeyWhere(const QUuid &key, Predicate drop)
    {
        return removeWhere([&](const Chunk &chunk) { return chunk.keys.contains(key); },
                           [&](const T &row) { return storeListKey(row) == key && drop(row); });
    }

    // Removes every row for which `drop` holds; visits every row.
    template <typename Predicate>
    qsizetype removeIf(Predicate drop)
    {
        return removeWhere([](const Chunk &) { return true; }, drop);
    }

    friend bool operator==(const StoreList &a, const StoreList &b)
    {
        return a.m_size == b.m_size && std::equal(a.begin(), a.end(), b.begin());
    }

private:
    static constexpr qsizetype chunkSize = 128;

    struct Chunk {
        QList<T> rows;
        QSet<QUuid> keys;
        qsizetype greatest = 0; // index of the greatest row by the list's order
    };

    static std::shared_ptr<const Chunk> makeChunk(QList<T> rows, Less order)
    {
        auto chunk = std::make_shared<Chunk>();
        chunk->keys.reserve(rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            chunk->keys.insert(storeListKey(rows[i]));
            if (order && order(rows[chunk->greatest], rows[i]))
                chunk->greatest = i;
        }
        chunk->rows = std::move(rows);
        return chunk;
    }

    // A chunk that grew past twice the chunk size is split in two, so chunks stay small.
    void replaceChunk(qsizetype c, QList<T> rows)
    {
        if (rows.size() > 2 * chunkSize) {
            const qsizetype half = rows.size() / 2;
            m_chunks[c] = makeChunk(rows.first(half), m_order);
            m_chunks.insert(c + 1, makeChunk(rows.sliced(half), m_order));
        } else if (rows.isEmpty()) {
            m_chunks.removeAt(c);
        } else {
            m_chunks[c] = makeChunk(std::move(rows), m_order);
        }
    }

    template <typename ChunkTest, typename Predicate>
    qsizetype removeWhere(ChunkTest mayHold, Predicate drop)
    {
        qsizetype removed = 0;
        for (qsizetype c = m_chunks.size() - 1; c >= 0; --c) {
            if (!mayHold(*m_chunks[c]))
                continue;
            const QList<T> &held = m_chunks[c]->rows;
            QList<T> kept;
            kept.reserve(held.size());
            for (const T &row : held) {
                if (!drop(row))
                    kept.append(row);
            }
            if (kept.size() == held.size())
                continue;
            removed += held.size() - kept.size();
            replaceChunk(c, std::move(kept));
        }
        m_size -= removed;
        return removed;
    }

    QList<std::shared_ptr<const Chunk>> m_chunks;
    qsizetype m_size = 0;
    Less m_order = nullptr;
};
