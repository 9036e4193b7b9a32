#pragma once

#include "store/StoreChunk.h"
#include "store/StoreChunkPlace.h"

#include <QtCore/QList>

#include <memory>
#include <utility>

// The chunks of a store list in three levels: groups of blocks of chunks, each level shared
// between copies. Changing one chunk copies the handles of its block, of its group and of the
// top level, so a change costs about three times the cube root of the chunk count, and copying
// the tree costs one handle.
template <typename T, qsizetype BlockSize, qsizetype GroupSize>
class StoreChunkTree {
public:
    using Chunk = StoreChunk<T>;
    using ChunkHandle = std::shared_ptr<const Chunk>;
    using Place = StoreChunkPlace;

    static StoreChunkTree fromChunks(const QList<ChunkHandle> &chunks)
    {
        QList<BlockHandle> blocks;
        for (qsizetype start = 0; start < chunks.size(); start += BlockSize)
            blocks.append(makeBranch(chunks.mid(start, BlockSize)));
        StoreChunkTree tree;
        for (qsizetype start = 0; start < blocks.size(); start += GroupSize)
            tree.m_groups.append(makeBranch(blocks.mid(start, GroupSize)));
        return tree;
    }

    bool isEmpty() const { return m_groups.isEmpty(); }

    const Chunk &chunkAt(const Place &place) const
    {
        return *m_groups[place.group]->children[place.block]->children[place.chunk];
    }

    const ChunkHandle &chunkHandleAt(const Place &place) const
    {
        return m_groups[place.group]->children[place.block]->children[place.chunk];
    }

    // The place just past the last chunk.
    Place end() const { return {m_groups.size(), 0, 0}; }

    Place last() const
    {
        const Group &group = *m_groups.last();
        return {m_groups.size() - 1, group.children.size() - 1, group.children.last()->children.size() - 1};
    }

    // Moves the place to the next chunk, or to end() after the last.
    void advance(Place &place) const
    {
        const Group &group = *m_groups[place.group];
        if (++place.chunk < group.children[place.block]->children.size())
            return;
        place.chunk = 0;
        if (++place.block < group.children.size())
            return;
        place.block = 0;
        ++place.group;
    }

    // Visits every chunk in list order until `visit(place, chunk)` answers false.
    template <typename Visitor>
    void visitChunks(Visitor visit) const
    {
        for (qsizetype g = 0; g < m_groups.size(); ++g) {
            const auto &blocks = m_groups[g]->children;
            for (qsizetype b = 0; b < blocks.size(); ++b) {
                const auto &chunks = blocks[b]->children;
                for (qsizetype c = 0; c < chunks.size(); ++c) {
                    if (!visit(Place{g, b, c}, *chunks[c]))
                        return;
                }
            }
        }
    }

    // The chunk holding the row at the index, with the index made relative to that chunk.
    const Chunk *chunkHolding(qsizetype &index) const
    {
        for (const auto &group : m_groups) {
            if (index >= group->rows) {
                index -= group->rows;
                continue;
            }
            for (const auto &block : group->children) {
                if (index >= block->rows) {
                    index -= block->rows;
                    continue;
                }
                for (const auto &chunk : block->children) {
                    if (index < chunk->size())
                        return chunk.get();
                    index -= chunk->size();
                }
            }
        }
        return nullptr;
    }

    // Puts a new version of the chunk at the place; no other chunk moves.
    void setChunk(const Place &place, ChunkHandle chunk)
    {
        const Group &group = *m_groups[place.group];
        const Block &block = *group.children[place.block];
        const qsizetype grown = chunk->size() - block.children[place.chunk]->size();
        QList<ChunkHandle> chunks = block.children;
        chunks[place.chunk] = std::move(chunk);
        QList<BlockHandle> blocks = group.children;
        blocks[place.block] = makeBranch(std::move(chunks), block.rows + grown);
        const qsizetype groupRows = group.rows + grown;
        m_groups[place.group] = makeBranch(std::move(blocks), groupRows);
    }

    // Puts any number of chunks where the chunk at the place stands (none removes it). A block
    // or group that grew past twice its size is split in two; one left empty goes. Chunks after
    // the place may move.
    void spliceChunk(const Place &place, const QList<ChunkHandle> &replacement)
    {
        QList<BlockHandle> blocks = m_groups[place.group]->children;
        QList<ChunkHandle> chunks = blocks[place.block]->children;
        chunks.removeAt(place.chunk);
        for (qsizetype i = 0; i < replacement.size(); ++i)
            chunks.insert(place.chunk + i, replacement[i]);
        putChildren<BlockSize>(blocks, place.block, std::move(chunks));
        putChildren<GroupSize>(m_groups, place.group, std::move(blocks));
    }

    // Adds a chunk after the last one; no other chunk moves. Answers where it went.
    Place appendChunk(ChunkHandle chunk)
    {
        const bool lastBlockFull = isEmpty() || m_groups.last()->children.last()->children.size() >= BlockSize;
        if (!lastBlockFull) {
            setChunkList(last(), [&](QList<ChunkHandle> &chunks) { chunks.append(std::move(chunk)); });
        } else if (!isEmpty() && m_groups.last()->children.size() < GroupSize) {
            QList<BlockHandle> blocks = m_groups.last()->children;
            blocks.append(makeBranch(QList<ChunkHandle>{std::move(chunk)}));
            m_groups.last() = makeBranch(std::move(blocks));
        } else {
            m_groups.append(makeBranch(QList<BlockHandle>{makeBranch(QList<ChunkHandle>{std::move(chunk)})}));
        }
        return last();
    }

private:
    template <typename Child>
    struct Branch {
        QList<std::shared_ptr<const Child>> children;
        qsizetype rows = 0;
    };
    using Block = Branch<Chunk>;
    using Group = Branch<Block>;
    using BlockHandle = std::shared_ptr<const Block>;
    using GroupHandle = std::shared_ptr<const Group>;

    static qsizetype rowsOf(const Chunk &chunk) { return chunk.size(); }
    template <typename Child>
    static qsizetype rowsOf(const Branch<Child> &branch)
    {
        return branch.rows;
    }

    template <typename Child>
    static std::shared_ptr<const Branch<Child>> makeBranch(QList<std::shared_ptr<const Child>> children, qsizetype rows)
    {
        auto branch = std::make_shared<Branch<Child>>();
        branch->children = std::move(children);
        branch->rows = rows;
        return branch;
    }

    template <typename Child>
    static std::shared_ptr<const Branch<Child>> makeBranch(QList<std::shared_ptr<const Child>> children)
    {
        qsizetype rows = 0;
        for (const auto &child : children)
            rows += rowsOf(*child);
        return makeBranch(std::move(children), rows);
    }

    // Replaces the branch at `at` in `siblings` by one holding `children`: none removes it, more
    // than twice `Size` splits it in two.
    template <qsizetype Size, typename Child>
    static void putChildren(QList<std::shared_ptr<const Branch<Child>>> &siblings, qsizetype at,
                            QList<std::shared_ptr<const Child>> children)
    {
        if (children.isEmpty()) {
            siblings.removeAt(at);
        } else if (children.size() > 2 * Size) {
            const qsizetype middle = children.size() / 2;
            siblings[at] = makeBranch(children.first(middle));
            siblings.insert(at + 1, makeBranch(children.sliced(middle)));
        } else {
            siblings[at] = makeBranch(std::move(children));
        }
    }

    template <typename Edit>
    void setChunkList(const Place &place, Edit edit)
    {
        QList<BlockHandle> blocks = m_groups[place.group]->children;
        QList<ChunkHandle> chunks = blocks[place.block]->children;
        edit(chunks);
        blocks[place.block] = makeBranch(std::move(chunks));
        m_groups[place.group] = makeBranch(std::move(blocks));
    }

    QList<GroupHandle> m_groups;
};
