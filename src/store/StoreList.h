#pragma once

#include "models/TaskItem.h"
#include "models/TaskPipelineRank.h"
#include "models/TaskPipelineWorking.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMultiHash>
#include <QtCore/QSet>
#include <QtCore/QUuid>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>

// The key the store finds rows by: a task's id, and the task a pipeline row belongs to.
inline QUuid storeListKey(const TaskItem &task)
{
    return task.id;
}
inline QUuid storeListKey(const TaskPipelineRank &rank)
{
    return rank.taskId;
}
inline QUuid storeListKey(const TaskPipelineWorking &mark)
{
    return mark.taskId;
}

// An ordered list of store rows kept in immutable shared chunks, grouped in blocks. Copying the
// list (a snapshot) shares every block, and changing one row afterwards copies only the block
// and the chunk that hold it, so neither cost grows with the workspace. A list that was changed
// finds rows by key through an index of its own (a copy starts without one and visits the
// chunks' key sets instead, until its first change builds it). For a list with an order, each
// chunk knows its greatest row, so the place of a new row is found by visiting chunks, not rows.
// Rows keep their places: the list is never re-sorted.
template <typename T>
class StoreList {
    struct Chunk;
    struct Block;
    struct Index;
    struct Place {
        qsizetype block = 0;
        qsizetype chunk = 0;
        friend bool operator<(const Place &a, const Place &b)
        {
            return a.block != b.block ? a.block < b.block : a.chunk < b.chunk;
        }
        friend bool operator==(const Place &, const Place &) = default;
    };

public:
    // Strict weak order of the list, or none for a list that is only appended to.
    using Less = bool (*)(const T &, const T &);

    StoreList() = default;
    explicit StoreList(Less order) : m_order(order) { }
    // A copy shares the rows, not the index: taking a snapshot costs the same at any size.
    StoreList(const StoreList &other)
        : m_blocks(other.m_blocks), m_size(other.m_size), m_order(other.m_order), m_nextChunkId(other.m_nextChunkId)
    {
    }
    StoreList &operator=(const StoreList &other)
    {
        if (this != &other) {
            m_blocks = other.m_blocks;
            m_size = other.m_size;
            m_order = other.m_order;
            m_nextChunkId = other.m_nextChunkId;
            m_index.reset();
        }
        return *this;
    }
    StoreList(StoreList &&) noexcept = default;
    StoreList &operator=(StoreList &&) noexcept = default;
    ~StoreList() = default;

    static StoreList fromList(const QList<T> &rows, Less order = nullptr)
    {
        StoreList list(order);
        QList<std::shared_ptr<const Chunk>> chunks;
        for (qsizetype start = 0; start < rows.size(); start += chunkSize)
            chunks.append(list.makeChunk(rows.mid(start, chunkSize), list.m_nextChunkId++));
        for (qsizetype start = 0; start < chunks.size(); start += blockSize)
            list.m_blocks.append(makeBlock(chunks.mid(start, blockSize)));
        list.m_size = rows.size();
        list.buildIndex();
        return list;
    }

    QList<T> toList() const
    {
        QList<T> rows;
        rows.reserve(m_size);
        for (const auto &block : m_blocks) {
            for (const auto &chunk : block->chunks)
                rows.append(chunk->rows);
        }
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
        const T &operator*() const { return chunk().rows[m_row]; }
        const T *operator->() const { return &**this; }
        const_iterator &operator++()
        {
            if (++m_row == chunk().rows.size()) {
                m_row = 0;
                if (++m_chunk == (*m_blocks)[m_block]->chunks.size()) {
                    m_chunk = 0;
                    ++m_block;
                }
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
            return a.m_block == b.m_block && a.m_chunk == b.m_chunk && a.m_row == b.m_row;
        }

    private:
        friend class StoreList;
        const_iterator(const QList<std::shared_ptr<const Block>> *blocks, qsizetype block)
            : m_blocks(blocks), m_block(block)
        {
        }
        const Chunk &chunk() const { return *(*m_blocks)[m_block]->chunks[m_chunk]; }

        const QList<std::shared_ptr<const Block>> *m_blocks = nullptr;
        qsizetype m_block = 0;
        qsizetype m_chunk = 0;
        qsizetype m_row = 0;
    };

    const_iterator begin() const { return const_iterator(&m_blocks, 0); }
    const_iterator end() const { return const_iterator(&m_blocks, m_blocks.size()); }

    // Row at an index; visits blocks and chunks, so only for occasional use.
    const T &at(qsizetype index) const
    {
        for (const auto &block : m_blocks) {
            if (index >= block->rows) {
                index -= block->rows;
                continue;
            }
            for (const auto &chunk : block->chunks) {
                if (index < chunk->rows.size())
                    return chunk->rows[index];
                index -= chunk->rows.size();
            }
        }
        Q_ASSERT_X(false, "StoreList::at", "index out of range");
        return m_blocks.last()->chunks.last()->rows.last();
    }

    bool containsKey(const QUuid &key) const { return findKey(key) != nullptr; }

    // The first row with the key, or none.
    const T *findKey(const QUuid &key) const
    {
        const T *found = nullptr;
        forEachChunkWithKey(key, [&](const Chunk &chunk) {
            for (const T &row : chunk.rows) {
                if (storeListKey(row) == key) {
                    found = &row;
                    return false;
                }
            }
            return true;
        });
        return found;
    }

    // Visits the rows with the key, in list order.
    template <typename Visitor>
    void forEachWithKey(const QUuid &key, Visitor visit) const
    {
        forEachChunkWithKey(key, [&](const Chunk &chunk) {
            for (const T &row : chunk.rows) {
                if (storeListKey(row) == key)
                    visit(row);
            }
            return true;
        });
    }

    void append(const T &row)
    {
        ensureIndex();
        if (!m_blocks.isEmpty() && m_blocks.last()->chunks.last()->rows.size() < chunkSize) {
            const Place place{m_blocks.size() - 1, m_blocks.last()->chunks.size() - 1};
            QList<T> rows = chunkAt(place).rows;
            rows.append(row);
            setChunk(place, std::move(rows));
        } else {
            const quint64 id = m_nextChunkId++;
            if (m_blocks.isEmpty() || m_blocks.last()->chunks.size() >= blockSize)
                m_blocks.append(makeBlock({}));
            QList<std::shared_ptr<const Chunk>> chunks = m_blocks.last()->chunks;
            chunks.append(makeChunk({row}, id));
            m_blocks.last() = makeBlock(std::move(chunks));
            placesChanged();
        }
        indexAdd(storeListKey(row), chunkAt({m_blocks.size() - 1, m_blocks.last()->chunks.size() - 1}).id);
        ++m_size;
    }

    // Puts the row where the first row with its key stands; false when no row has its key.
    bool replaceKey(const T &row)
    {
        ensureIndex();
        const QUuid key = storeListKey(row);
        const std::optional<Place> place = firstPlaceWithKey(key);
        if (!place)
            return false;
        const Chunk &chunk = chunkAt(*place);
        QList<T> rows = chunk.rows;
        for (T &held : rows) {
            if (storeListKey(held) == key) {
                held = row;
                break;
            }
        }
        setChunk(*place, std::move(rows), chunk.keys);
        return true;
    }

    // Inserts the row before the first row that does not come before it in the list's order,
    // or at the end when there is none (always at the end for a list without an order).
    void insertOrdered(const T &row)
    {
        if (m_order) {
            for (qsizetype b = 0; b < m_blocks.size(); ++b) {
                const Block &block = *m_blocks[b];
                for (qsizetype c = 0; c < block.chunks.size(); ++c) {
                    const Chunk &chunk = *block.chunks[c];
                    if (m_order(chunk.rows[chunk.greatest], row))
                        continue;
                    ensureIndex();
                    QList<T> rows = chunk.rows;
                    qsizetype at = 0;
                    while (m_order(rows[at], row))
                        ++at;
                    rows.insert(at, row);
                    indexAdd(storeListKey(row), chunk.id);
                    ++m_size;
                    replaceChunk({b, c}, std::move(rows));
                    return;
                }
            }
        }
        append(row);
    }

    // Removes every row whose key is in the set; how many left.
    qsizetype removeKeys(const QSet<QUuid> &keys)
    {
        if (keys.isEmpty() || m_size == 0)
            return 0;
        ensureIndex();
        QList<Place> places;
        for (const QUuid &key : keys)
            places.append(placesWithKey(key));
        return removeFrom(std::move(places), [&](const T &row) { return keys.contains(storeListKey(row)); });
    }

    // Removes the rows with the key for which `drop` holds; how many left.
    template <typename Predicate>
    qsizetype removeKeyWhere(const QUuid &key, Predicate drop)
    {
        if (m_size == 0)
            return 0;
        ensureIndex();
        return removeFrom(placesWithKey(key), [&](const T &row) { return storeListKey(row) == key && drop(row); });
    }

    // Removes every row for which `drop` holds; visits every row.
    template <typename Predicate>
    qsizetype removeIf(Predicate drop)
    {
        if (m_size == 0)
            return 0;
        ensureIndex();
        QList<Place> places;
        for (qsizetype b = 0; b < m_blocks.size(); ++b) {
            for (qsizetype c = 0; c < m_blocks[b]->chunks.size(); ++c)
                places.append({b, c});
        }
        return removeFrom(std::move(places), drop);
    }

    // Where the first row with the key stands, or -1. Visits the chunks' key sets, not the rows.
    qsizetype indexOfKey(const QUuid &key) const
    {
        qsizetype before = 0;
        for (const auto &block : m_blocks) {
            for (const auto &chunk : block->chunks) {
                if (chunk->keys.contains(key)) {
                    for (qsizetype i = 0; i < chunk->rows.size(); ++i) {
                        if (storeListKey(chunk->rows[i]) == key)
                            return before + i;
                    }
                }
                before += chunk->rows.size();
            }
        }
        return -1;
    }

    // The keys whose rows differ between `earlier`, a former version of this list, and this one:
    // added, removed or changed in value. Every other row kept its value and its place among
    // the rest. Only the chunks that differ are read, so the cost follows the change, not the
    // list. None when that cannot be told so cheaply: more than `rowLimit` rows lie in chunks
    // that differ (as for lists built separately), a key shows twice in them, or rows that kept
    // their values changed places.
    std::optional<QSet<QUuid>> changedKeysSince(const StoreList &earlier, qsizetype rowLimit) const
    {
        ChangedRows before;
        ChangedRows after;
        if (!earlier.collectChangedRows(chunksById(), rowLimit, before)
            || !collectChangedRows(earlier.chunksById(), rowLimit, after))
            return std::nullopt;
        QSet<QUuid> changed;
        for (auto it = after.rows.cbegin(); it != after.rows.cend(); ++it) {
            const auto held = before.rows.constFind(it.key());
            if (held == before.rows.cend() || !(**held == *it.value()))
                changed.insert(it.key());
        }
        for (auto it = before.rows.cbegin(); it != before.rows.cend(); ++it) {
            if (!after.rows.contains(it.key()))
                changed.insert(it.key());
        }
        const auto isChanged = [&changed](const OrderMark &mark) {
            return !mark.isChunk && changed.contains(mark.key);
        };
        before.order.removeIf(isChanged);
        after.order.removeIf(isChanged);
        if (before.order != after.order)
            return std::nullopt;
        return changed;
    }

    friend bool operator==(const StoreList &a, const StoreList &b)
    {
        return a.m_size == b.m_size && std::equal(a.begin(), a.end(), b.begin());
    }

private:
    // A change copies one chunk's rows; in a large workspace each row copied is a trip to main
    // memory, so chunks stay small.
    static constexpr qsizetype chunkSize = 16;
    // Chunks per block: a change copies one block's chunk handles and the list's block handles,
    // so about the square root of the chunk count keeps both short.
    static constexpr qsizetype blockSize = 64;

    // A list's order as seen by changedKeysSince: a chunk both versions share stands for all of
    // its rows, a row of a chunk that differs stands for itself.
    struct OrderMark {
        bool isChunk = false;
        quint64 chunkId = 0;
        QUuid key;
        friend bool operator==(const OrderMark &, const OrderMark &) = default;
    };
    struct ChangedRows {
        QHash<QUuid, const T *> rows;
        QList<OrderMark> order;
    };

    QHash<quint64, const Chunk *> chunksById() const
    {
        QHash<quint64, const Chunk *> chunks;
        for (const auto &block : m_blocks) {
            for (const auto &chunk : block->chunks)
                chunks.insert(chunk->id, chunk.get());
        }
        return chunks;
    }

    // The rows of this list's chunks that the other version does not share, and the list's order.
    bool collectChangedRows(const QHash<quint64, const Chunk *> &otherChunks, qsizetype rowLimit,
                            ChangedRows &changed) const
    {
        for (const auto &block : m_blocks) {
            for (const auto &chunk : block->chunks) {
                if (otherChunks.value(chunk->id) == chunk.get()) {
                    changed.order.append({true, chunk->id, {}});
                    continue;
                }
                for (const T &row : chunk->rows) {
                    const QUuid key = storeListKey(row);
                    if (changed.rows.contains(key) || changed.rows.size() >= rowLimit)
                        return false;
                    changed.rows.insert(key, &row);
                    changed.order.append({false, 0, key});
                }
            }
        }
        return true;
    }

    struct Chunk {
        QList<T> rows;
        QSet<QUuid> keys;
        qsizetype greatest = 0; // index of the greatest row by the list's order
        quint64 id = 0;         // the same for every version of the chunk within one list
    };

    struct Block {
        QList<std::shared_ptr<const Chunk>> chunks;
        qsizetype rows = 0;
    };

    // Which chunks hold a key (one entry for each chunk holding it), and where each chunk is.
    struct Index {
        QMultiHash<QUuid, quint64> chunksByKey;
        QHash<quint64, Place> places;
    };

    std::shared_ptr<const Chunk> makeChunk(QList<T> rows, quint64 id) const
    {
        QSet<QUuid> keys;
        keys.reserve(rows.size());
        for (const T &row : rows)
            keys.insert(storeListKey(row));
        return makeChunk(std::move(rows), std::move(keys), id);
    }

    // For rows whose keys are known: a chunk whose rows changed but not their keys shares its
    // key set with the version it replaces.
    std::shared_ptr<const Chunk> makeChunk(QList<T> rows, QSet<QUuid> keys, quint64 id) const
    {
        auto chunk = std::make_shared<Chunk>();
        for (qsizetype i = 1; m_order && i < rows.size(); ++i) {
            if (m_order(rows[chunk->greatest], rows[i]))
                chunk->greatest = i;
        }
        chunk->rows = std::move(rows);
        chunk->keys = std::move(keys);
        chunk->id = id;
        return chunk;
    }

    static std::shared_ptr<const Block> makeBlock(QList<std::shared_ptr<const Chunk>> chunks)
    {
        auto block = std::make_shared<Block>();
        for (const auto &chunk : chunks)
            block->rows += chunk->rows.size();
        block->chunks = std::move(chunks);
        return block;
    }

    const Chunk &chunkAt(const Place &place) const { return *m_blocks[place.block]->chunks[place.chunk]; }

    void buildIndex()
    {
        m_index = std::make_unique<Index>();
        m_index->chunksByKey.reserve(m_size);
        for (const auto &block : m_blocks) {
            for (const auto &chunk : block->chunks) {
                for (const QUuid &key : chunk->keys)
                    m_index->chunksByKey.insert(key, chunk->id);
            }
        }
        placesChanged();
    }

    void indexAdd(const QUuid &key, quint64 chunkId)
    {
        if (!m_index->chunksByKey.contains(key, chunkId))
            m_index->chunksByKey.insert(key, chunkId);
    }

    void ensureIndex()
    {
        if (!m_index)
            buildIndex();
    }

    // Chunks were added, removed or moved between blocks: where each chunk is, again.
    void placesChanged()
    {
        if (!m_index)
            return;
        m_index->places.clear();
        for (qsizetype b = 0; b < m_blocks.size(); ++b) {
            for (qsizetype c = 0; c < m_blocks[b]->chunks.size(); ++c)
                m_index->places.insert(m_blocks[b]->chunks[c]->id, {b, c});
        }
    }

    // The places of the chunks that hold the key, in list order, each once.
    QList<Place> placesWithKey(const QUuid &key) const
    {
        QList<Place> places;
        for (auto it = m_index->chunksByKey.constFind(key); it != m_index->chunksByKey.cend() && it.key() == key; ++it)
            places.append(m_index->places.value(it.value()));
        std::sort(places.begin(), places.end());
        places.erase(std::unique(places.begin(), places.end()), places.end());
        return places;
    }

    std::optional<Place> firstPlaceWithKey(const QUuid &key) const
    {
        const QList<Place> places = placesWithKey(key);
        if (places.isEmpty())
            return std::nullopt;
        return places.first();
    }

    // Visits the chunks that may hold the key in list order until `visit` answers false.
    template <typename Visitor>
    void forEachChunkWithKey(const QUuid &key, Visitor visit) const
    {
        if (m_index) {
            for (const Place &place : placesWithKey(key)) {
                if (!visit(chunkAt(place)))
                    return;
            }
            return;
        }
        for (const auto &block : m_blocks) {
            for (const auto &chunk : block->chunks) {
                if (chunk->keys.contains(key) && !visit(*chunk))
                    return;
            }
        }
    }

    // A new version of the chunk at the place, same id: copies the one block that holds it.
    void setChunk(const Place &place, QList<T> rows, std::optional<QSet<QUuid>> sameKeys = std::nullopt)
    {
        QList<std::shared_ptr<const Chunk>> chunks = m_blocks[place.block]->chunks;
        const quint64 id = chunks[place.chunk]->id;
        chunks[place.chunk] =
            sameKeys ? makeChunk(std::move(rows), std::move(*sameKeys), id) : makeChunk(std::move(rows), id);
        m_blocks[place.block] = makeBlock(std::move(chunks));
    }

    // A chunk that grew past twice the chunk size is split in two, and a block that grew past
    // twice the block size likewise, so both stay small.
    void replaceChunk(const Place &place, QList<T> rows)
    {
        if (rows.size() <= 2 * chunkSize) {
            setChunk(place, std::move(rows));
            return;
        }
        const quint64 keptId = chunkAt(place).id;
        const quint64 newId = m_nextChunkId++;
        const qsizetype half = rows.size() / 2;
        QList<T> moved = rows.sliced(half);
        QList<T> kept = rows.first(half);
        QSet<QUuid> keptKeys;
        for (const T &row : kept)
            keptKeys.insert(storeListKey(row));
        for (const T &row : moved) {
            const QUuid key = storeListKey(row);
            indexAdd(key, newId);
            if (!keptKeys.contains(key))
                m_index->chunksByKey.remove(key, keptId);
        }
        QList<std::shared_ptr<const Chunk>> chunks = m_blocks[place.block]->chunks;
        chunks[place.chunk] = makeChunk(std::move(kept), keptId);
        chunks.insert(place.chunk + 1, makeChunk(std::move(moved), newId));
        if (chunks.size() > 2 * blockSize) {
            const qsizetype middle = chunks.size() / 2;
            m_blocks[place.block] = makeBlock(chunks.first(middle));
            m_blocks.insert(place.block + 1, makeBlock(chunks.sliced(middle)));
        } else {
            m_blocks[place.block] = makeBlock(std::move(chunks));
        }
        placesChanged();
    }

    // Removes the rows for which `drop` holds from the chunks at the places (in list order).
    template <typename Predicate>
    qsizetype removeFrom(QList<Place> places, Predicate drop)
    {
        std::sort(places.begin(), places.end());
        places.erase(std::unique(places.begin(), places.end()), places.end());
        qsizetype removed = 0;
        bool emptied = false;
        // Back to front, so removing a chunk leaves the earlier places valid.
        for (auto place = places.crbegin(); place != places.crend(); ++place) {
            const Chunk &chunk = chunkAt(*place);
            QList<T> kept;
            kept.reserve(chunk.rows.size());
            QSet<QUuid> droppedKeys;
            for (const T &row : chunk.rows) {
                if (drop(row))
                    droppedKeys.insert(storeListKey(row));
                else
                    kept.append(row);
            }
            if (kept.size() == chunk.rows.size())
                continue;
            removed += chunk.rows.size() - kept.size();
            const quint64 id = chunk.id;
            for (const T &row : kept)
                droppedKeys.remove(storeListKey(row));
            for (const QUuid &key : droppedKeys)
                m_index->chunksByKey.remove(key, id);
            if (kept.isEmpty()) {
                QList<std::shared_ptr<const Chunk>> chunks = m_blocks[place->block]->chunks;
                chunks.removeAt(place->chunk);
                if (chunks.isEmpty())
                    m_blocks.removeAt(place->block);
                else
                    m_blocks[place->block] = makeBlock(std::move(chunks));
                emptied = true;
            } else {
                setChunk(*place, std::move(kept));
            }
        }
        m_size -= removed;
        if (emptied)
            placesChanged();
        return removed;
    }

    QList<std::shared_ptr<const Block>> m_blocks;
    qsizetype m_size = 0;
    Less m_order = nullptr;
    quint64 m_nextChunkId = 0;
    std::unique_ptr<Index> m_index;
};
