#pragma once

#include "models/TaskItem.h"
#include "models/TaskPipelineRank.h"
#include "models/TaskPipelineWorking.h"
#include "store/StoreChunkTree.h"
#include "store/StoreFlatMultiMap.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QUuid>
#include <QtCore/QVarLengthArray>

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

// How many rows a chunk holds, and how many chunks a block, blocks a group and groups a shelf
// hold. A change copies at most the handles of one block, one group, one shelf and the list's
// shelves, and copying a handle writes the count of what it points to, often far away in
// memory: small branches on four levels keep that near 40 handles for 50,000 rows and near 20
// for 500.
struct StoreListShape {
    static constexpr qsizetype chunkSize = 8;
    static constexpr qsizetype blockSize = 8;
    static constexpr qsizetype groupSize = 8;
    static constexpr qsizetype shelfSize = 8;
};

// An ordered list of store rows kept in immutable shared chunks, in a shallow tree. Copying the
// list (a snapshot) shares the whole tree, and changing one row afterwards copies only the
// chunk that holds it and the short path above it, so neither cost grows much with the
// workspace. A list that was changed finds rows by key through an index of its own (a copy
// starts without one and visits the chunks' keys instead, until its first change builds
// it). For a list with an order, each chunk knows its greatest row, so the place of a new row is
// found by visiting chunks, not rows. Rows keep their places: the list is never re-sorted.
template <typename T, typename Shape = StoreListShape>
class StoreList {
    using Tree = StoreChunkTree<T, Shape::blockSize, Shape::groupSize, Shape::shelfSize>;
    using Chunk = typename Tree::Chunk;
    using ChunkHandle = typename Tree::ChunkHandle;
    using Row = typename Chunk::Row;
    using Place = StoreChunkPlace;
    // The chunks that hold one key: almost always one.
    using Places = QVarLengthArray<Place, 2>;
    static constexpr qsizetype chunkSize = Shape::chunkSize;

    // Which chunks hold a key (one entry for each chunk holding it), and where each chunk is.
    // Both flat: a change in a large workspace looks a key up on every write.
    struct Index {
        StoreFlatMultiMap<QUuid, quint64> chunksByKey;
        StoreFlatMultiMap<quint64, Place> places;
    };

public:
    // Strict weak order of the list, or none for a list that is only appended to.
    using Less = bool (*)(const T &, const T &);

    StoreList() = default;
    explicit StoreList(Less order) : m_order(order) { }
    // A copy shares the rows, not the index: taking a snapshot costs the same at any size.
    StoreList(const StoreList &other)
        : m_tree(other.m_tree), m_size(other.m_size), m_order(other.m_order), m_nextChunkId(other.m_nextChunkId)
    {
    }
    StoreList &operator=(const StoreList &other)
    {
        if (this != &other) {
            m_tree = other.m_tree;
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
        QList<ChunkHandle> chunks;
        for (qsizetype start = 0; start < rows.size(); start += chunkSize) {
            Chunk chunk;
            for (const T &row : rows.mid(start, chunkSize))
                chunk.append(storeListKey(row), std::make_shared<const T>(row));
            chunks.append(list.makeChunk(std::move(chunk), list.m_nextChunkId++));
        }
        list.m_tree = Tree::fromChunks(chunks);
        list.m_size = rows.size();
        list.buildIndex();
        return list;
    }

    QList<T> toList() const
    {
        QList<T> rows;
        rows.reserve(m_size);
        m_tree.visitChunks([&](const Place &, const Chunk &chunk) {
            for (qsizetype i = 0; i < chunk.size(); ++i)
                rows.append(chunk.row(i));
            return true;
        });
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
        const T &operator*() const { return m_chunk->row(m_row); }
        const T *operator->() const { return &**this; }
        const_iterator &operator++()
        {
            if (++m_row == m_chunk->size()) {
                m_row = 0;
                m_tree->advance(m_place);
                m_chunk = m_place == m_tree->end() ? nullptr : &m_tree->chunkAt(m_place);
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
            return a.m_place == b.m_place && a.m_row == b.m_row;
        }

    private:
        friend class StoreList;
        const_iterator(const Tree *tree, const Place &place)
            : m_tree(tree), m_place(place), m_chunk(place == tree->end() ? nullptr : &tree->chunkAt(place))
        {
        }

        const Tree *m_tree = nullptr;
        Place m_place;
        const Chunk *m_chunk = nullptr;
        qsizetype m_row = 0;
    };

    const_iterator begin() const { return const_iterator(&m_tree, m_tree.isEmpty() ? m_tree.end() : Place{}); }
    const_iterator end() const { return const_iterator(&m_tree, m_tree.end()); }

    // Row at an index; visits groups, blocks and chunks, so only for occasional use.
    const T &at(qsizetype index) const
    {
        const Chunk *chunk = m_tree.chunkHolding(index);
        Q_ASSERT_X(chunk, "StoreList::at", "index out of range");
        return chunk->row(index);
    }

    bool containsKey(const QUuid &key) const { return findKey(key) != nullptr; }

    // The first row with the key, or none.
    const T *findKey(const QUuid &key) const
    {
        const T *found = nullptr;
        forEachChunkWithKey(key, [&](const Chunk &chunk) {
            const qsizetype at = chunk.indexOfKey(key);
            if (at < 0)
                return true;
            found = &chunk.row(at);
            return false;
        });
        return found;
    }

    // Visits the rows with the key, in list order.
    template <typename Visitor>
    void forEachWithKey(const QUuid &key, Visitor visit) const
    {
        forEachChunkWithKey(key, [&](const Chunk &chunk) {
            for (qsizetype at = chunk.indexOfKey(key); at >= 0; at = chunk.indexOfKey(key, at + 1))
                visit(chunk.row(at));
            return true;
        });
    }

    void append(const T &row)
    {
        ensureIndex();
        const QUuid key = storeListKey(row);
        if (!m_tree.isEmpty() && m_tree.chunkAt(m_tree.last()).size() < chunkSize) {
            const Place place = m_tree.last();
            Chunk chunk = m_tree.chunkAt(place).flattened();
            chunk.append(key, std::make_shared<const T>(row));
            indexAdd(key, chunk.id);
            setChunk(place, std::move(chunk));
        } else {
            const quint64 id = m_nextChunkId++;
            Chunk chunk;
            chunk.append(key, std::make_shared<const T>(row));
            // A chunk added at the end moves no other chunk.
            m_index->places.insert(id, m_tree.appendChunk(makeChunk(std::move(chunk), id)));
            indexAdd(key, id);
        }
        ++m_size;
    }

    // Puts the row where the first row with its key stands; false when no row has its key.
    bool replaceKey(const T &row)
    {
        ensureIndex();
        const QUuid key = storeListKey(row);
        const Places places = placesWithKey(key);
        if (places.isEmpty())
            return false;
        const ChunkHandle &held = m_tree.chunkHandleAt(places.first());
        const qsizetype at = held->indexOfKey(key);
        auto chunk = std::make_shared<Chunk>(Chunk::replacing(held, at, std::make_shared<const T>(row)));
        // Only the new row can take the greatest place; only losing it asks for a search.
        if (at == chunk->greatest)
            chunk->greatest = greatestOf(*chunk);
        else if (m_order && m_order(chunk->row(chunk->greatest), row))
            chunk->greatest = at;
        m_tree.setChunk(places.first(), std::move(chunk));
        return true;
    }

    // Inserts the row before the first row that does not come before it in the list's order,
    // or at the end when there is none (always at the end for a list without an order).
    void insertOrdered(const T &row)
    {
        std::optional<Place> target;
        if (m_order) {
            m_tree.visitChunks([&](const Place &place, const Chunk &chunk) {
                if (m_order(chunk.row(chunk.greatest), row))
                    return true;
                target = place;
                return false;
            });
        }
        if (!target) {
            append(row);
            return;
        }
        ensureIndex();
        Chunk chunk = m_tree.chunkAt(*target).flattened();
        qsizetype at = 0;
        while (m_order(chunk.row(at), row))
            ++at;
        const QUuid key = storeListKey(row);
        chunk.insert(at, key, std::make_shared<const T>(row));
        indexAdd(key, chunk.id);
        ++m_size;
        replaceChunk(*target, std::move(chunk));
    }

    // Removes every row whose key is in the set; how many left.
    qsizetype removeKeys(const QSet<QUuid> &keys)
    {
        if (keys.isEmpty() || m_size == 0)
            return 0;
        ensureIndex();
        QList<Place> places;
        for (const QUuid &key : keys) {
            for (const Place &place : placesWithKey(key))
                places.append(place);
        }
        return removeFrom(
            std::move(places), [&](const QUuid &key) { return keys.contains(key); }, [](const T &) { return true; });
    }

    // Removes the rows with the key for which `drop` holds; how many left.
    template <typename Predicate>
    qsizetype removeKeyWhere(const QUuid &key, Predicate drop)
    {
        if (m_size == 0)
            return 0;
        ensureIndex();
        return removeFrom(
            placesWithKey(key), [&](const QUuid &held) { return held == key; }, drop);
    }

    // Removes every row for which `drop` holds; visits every row.
    template <typename Predicate>
    qsizetype removeIf(Predicate drop)
    {
        if (m_size == 0)
            return 0;
        ensureIndex();
        QList<Place> places;
        m_tree.visitChunks([&](const Place &place, const Chunk &) {
            places.append(place);
            return true;
        });
        return removeFrom(
            std::move(places), [](const QUuid &) { return true; }, drop);
    }

    // Where the first row with the key stands, or -1. Visits the chunks' keys, not the rows.
    qsizetype indexOfKey(const QUuid &key) const
    {
        qsizetype before = 0;
        qsizetype found = -1;
        m_tree.visitChunks([&](const Place &, const Chunk &chunk) {
            if (const qsizetype at = chunk.indexOfKey(key); at >= 0) {
                found = before + at;
                return false;
            }
            before += chunk.size();
            return true;
        });
        return found;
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
        m_tree.visitChunks([&](const Place &, const Chunk &chunk) {
            chunks.insert(chunk.id, &chunk);
            return true;
        });
        return chunks;
    }

    // The rows of this list's chunks that the other version does not share, and the list's order.
    bool collectChangedRows(const QHash<quint64, const Chunk *> &otherChunks, qsizetype rowLimit,
                            ChangedRows &changed) const
    {
        bool withinLimit = true;
        m_tree.visitChunks([&](const Place &, const Chunk &chunk) {
            if (otherChunks.value(chunk.id) == &chunk) {
                changed.order.append({true, chunk.id, {}});
                return true;
            }
            for (qsizetype i = 0; i < chunk.size(); ++i) {
                const QUuid &key = chunk.keys[i];
                if (changed.rows.contains(key) || changed.rows.size() >= rowLimit) {
                    withinLimit = false;
                    return false;
                }
                changed.rows.insert(key, &chunk.row(i));
                changed.order.append({false, 0, key});
            }
            return true;
        });
        return withinLimit;
    }

    qsizetype greatestOf(const Chunk &chunk) const
    {
        qsizetype greatest = 0;
        for (qsizetype i = 1; m_order && i < chunk.size(); ++i) {
            if (m_order(chunk.row(greatest), chunk.row(i)))
                greatest = i;
        }
        return greatest;
    }

    ChunkHandle makeChunk(Chunk chunk, quint64 id) const
    {
        chunk.greatest = greatestOf(chunk);
        chunk.id = id;
        return std::make_shared<const Chunk>(std::move(chunk));
    }

    void buildIndex()
    {
        m_index = std::make_unique<Index>();
        m_index->chunksByKey.reserve(m_size);
        m_tree.visitChunks([&](const Place &, const Chunk &chunk) {
            for (const QUuid &key : chunk.keys)
                m_index->chunksByKey.insert(key, chunk.id);
            return true;
        });
        placesChanged();
    }

    void indexAdd(const QUuid &key, quint64 chunkId) { m_index->chunksByKey.insert(key, chunkId); }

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
        m_tree.visitChunks([&](const Place &place, const Chunk &chunk) {
            m_index->places.insert(chunk.id, place);
            return true;
        });
    }

    // The places of the chunks that hold the key, in list order, each once.
    Places placesWithKey(const QUuid &key) const
    {
        Places places;
        m_index->chunksByKey.forEach(key, [&](quint64 chunkId) { places.append(m_index->places.value(chunkId)); });
        std::sort(places.begin(), places.end());
        places.erase(std::unique(places.begin(), places.end()), places.end());
        return places;
    }

    // Visits the chunks that may hold the key in list order until `visit` answers false.
    template <typename Visitor>
    void forEachChunkWithKey(const QUuid &key, Visitor visit) const
    {
        if (m_index) {
            for (const Place &place : placesWithKey(key)) {
                if (!visit(m_tree.chunkAt(place)))
                    return;
            }
            return;
        }
        m_tree.visitChunks([&](const Place &, const Chunk &chunk) { return !chunk.holds(key) || visit(chunk); });
    }

    // A new version of the chunk at the place, same id.
    void setChunk(const Place &place, Chunk chunk)
    {
        const quint64 id = m_tree.chunkAt(place).id;
        m_tree.setChunk(place, makeChunk(std::move(chunk), id));
    }

    // A chunk that grew past twice the chunk size is split in two, so chunks stay small.
    void replaceChunk(const Place &place, Chunk grown)
    {
        if (grown.size() <= 2 * chunkSize) {
            setChunk(place, std::move(grown));
            return;
        }
        const quint64 keptId = grown.id;
        const quint64 newId = m_nextChunkId++;
        const qsizetype half = grown.size() / 2;
        Chunk kept;
        Chunk moved;
        for (qsizetype i = 0; i < grown.size(); ++i)
            (i < half ? kept : moved).append(grown.keys[i], grown.handle(i));
        for (const QUuid &key : moved.keys) {
            indexAdd(key, newId);
            if (!kept.holds(key))
                m_index->chunksByKey.remove(key, keptId);
        }
        m_tree.spliceChunk(place, {makeChunk(std::move(kept), keptId), makeChunk(std::move(moved), newId)});
        placesChanged();
    }

    // Removes the rows whose key `keyMayGo` accepts and for which `drop` holds from the chunks at
    // the places (in list order). Rows are read only for accepted keys, and a chunk that keeps
    // every row is left alone: its rows may lie far apart in memory.
    template <typename PlaceList, typename KeyFilter, typename Predicate>
    qsizetype removeFrom(PlaceList places, KeyFilter keyMayGo, Predicate drop)
    {
        std::sort(places.begin(), places.end());
        places.erase(std::unique(places.begin(), places.end()), places.end());
        qsizetype removed = 0;
        bool emptied = false;
        // Back to front, so removing a chunk leaves the earlier places valid.
        for (auto place = places.crbegin(); place != places.crend(); ++place) {
            const Chunk &chunk = m_tree.chunkAt(*place);
            QVarLengthArray<bool, Chunk::inlineRows> goes(chunk.size());
            qsizetype going = 0;
            for (qsizetype i = 0; i < chunk.size(); ++i) {
                goes[i] = keyMayGo(chunk.keys[i]) && drop(chunk.row(i));
                going += goes[i] ? 1 : 0;
            }
            if (going == 0)
                continue;
            removed += going;
            Chunk kept;
            QVarLengthArray<QUuid, Chunk::inlineRows> droppedKeys;
            for (qsizetype i = 0; i < chunk.size(); ++i) {
                if (goes[i])
                    droppedKeys.append(chunk.keys[i]);
                else
                    kept.append(chunk.keys[i], chunk.handle(i));
            }
            const quint64 id = chunk.id;
            for (const QUuid &key : droppedKeys) {
                if (!kept.holds(key))
                    m_index->chunksByKey.remove(key, id);
            }
            if (kept.size() == 0) {
                m_tree.spliceChunk(*place, {});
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

    Tree m_tree;
    qsizetype m_size = 0;
    Less m_order = nullptr;
    quint64 m_nextChunkId = 0;
    std::unique_ptr<Index> m_index;
};
