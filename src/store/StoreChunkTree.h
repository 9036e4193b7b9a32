#pragma once

#include "store/StoreChunk.h"
#include "store/StoreChunkPlace.h"

#include <QtCore/QList>
#include <QtCore/QVarLengthArray>

#include <algorithm>
#include <memory>
#include <utility>

// The chunks of a store list in four levels: shelves of groups of blocks of chunks, each level
// shared between copies. Changing one chunk makes new versions of its block, group and shelf
// (most holding only their new child, see Branch) and copies the top level's handles; with small
// branches the top level stays short, so a change costs little more at 50,000 rows than at 500,
// and copying the tree costs one handle.
template <typename T, qsizetype BlockSize, qsizetype GroupSize, qsizetype ShelfSize>
class StoreChunkTree {
public:
    using Chunk = StoreChunk<T>;
    using ChunkHandle = std::shared_ptr<const Chunk>;
    using Place = StoreChunkPlace;

private:
    // A branch either holds its children's handles itself or, made by replacing one child of a
    // branch that does, refers to that branch and holds only the new child. Copying a handle
    // writes the count of what it points to, and the chunks under a block lie far apart in a
    // large workspace: a change then writes two counts rather than one for every sibling. A
    // second child replaced makes a full copy, so a branch is never more than one step from its
    // children.
    template <typename Child, qsizetype Size>
    struct Branch {
        using ChildHandle = std::shared_ptr<const Child>;
        using Children = QVarLengthArray<ChildHandle, 2 * Size + 1>; // room inline for a split
        static constexpr qsizetype size = Size;

        qsizetype rows = 0;

        qsizetype count() const { return m_base ? m_base->m_children.size() : m_children.size(); }
        const ChildHandle &child(qsizetype index) const
        {
            if (!m_base)
                return m_children[index];
            return index == m_patchedAt ? m_patch : m_base->m_children[index];
        }
        const ChildHandle &lastChild() const { return child(count() - 1); }
        Children children() const
        {
            Children all;
            for (qsizetype i = 0; i < count(); ++i)
                all.append(child(i));
            return all;
        }
        void append(ChildHandle child)
        {
            rows += rowsOf(*child);
            m_children.append(std::move(child));
        }

        // The version of `branch` whose child at `index` is `child`, its rows changed by `grown`.
        static std::shared_ptr<const Branch> replacing(const std::shared_ptr<const Branch> &branch, qsizetype index,
                                                       ChildHandle child, qsizetype grown)
        {
            auto version = std::make_shared<Branch>();
            version->rows = branch->rows + grown;
            if (branch->m_base && branch->m_patchedAt != index) {
                for (qsizetype i = 0; i < branch->count(); ++i)
                    version->m_children.append(i == index ? std::move(child) : branch->child(i));
                return version;
            }
            version->m_base = branch->m_base ? branch->m_base : branch;
            version->m_patchedAt = index;
            version->m_patch = std::move(child);
            return version;
        }

        // A copy of `branch` with `child` after its last child.
        static std::shared_ptr<const Branch> appending(const Branch &branch, ChildHandle child)
        {
            auto version = std::make_shared<Branch>();
            for (qsizetype i = 0; i < branch.count(); ++i)
                version->append(branch.child(i));
            version->append(std::move(child));
            return version;
        }

    private:
        Children m_children; // empty in a version that refers to a full branch
        std::shared_ptr<const Branch> m_base;
        qsizetype m_patchedAt = -1;
        ChildHandle m_patch;
    };
    using Block = Branch<Chunk, BlockSize>;
    using Group = Branch<Block, GroupSize>;
    using Shelf = Branch<Group, ShelfSize>;
    using ShelfHandle = std::shared_ptr<const Shelf>;

public:
    static StoreChunkTree fromChunks(const QList<ChunkHandle> &chunks)
    {
        StoreChunkTree tree;
        tree.m_shelves = branchesOf<Shelf>(branchesOf<Group>(branchesOf<Block>(chunks)));
        return tree;
    }

    bool isEmpty() const { return m_shelves.isEmpty(); }

    const Chunk &chunkAt(const Place &place) const { return *chunkHandleAt(place); }

    const ChunkHandle &chunkHandleAt(const Place &place) const
    {
        return m_shelves[place.shelf]->child(place.group)->child(place.block)->child(place.chunk);
    }

    // The place just past the last chunk.
    Place end() const { return {m_shelves.size(), 0, 0, 0}; }

    Place last() const
    {
        const Shelf &shelf = *m_shelves.last();
        const Group &group = *shelf.lastChild();
        return {m_shelves.size() - 1, shelf.count() - 1, group.count() - 1, group.lastChild()->count() - 1};
    }

    // Moves the place to the next chunk, or to end() after the last.
    void advance(Place &place) const
    {
        const Shelf &shelf = *m_shelves[place.shelf];
        const Group &group = *shelf.child(place.group);
        if (++place.chunk < group.child(place.block)->count())
            return;
        place.chunk = 0;
        if (++place.block < group.count())
            return;
        place.block = 0;
        if (++place.group < shelf.count())
            return;
        place.group = 0;
        ++place.shelf;
    }

    // Visits every chunk in list order until `visit(place, chunk)` answers false.
    template <typename Visitor>
    void visitChunks(Visitor visit) const
    {
        for (qsizetype s = 0; s < m_shelves.size(); ++s) {
            const Shelf &shelf = *m_shelves[s];
            for (qsizetype g = 0; g < shelf.count(); ++g) {
                const Group &group = *shelf.child(g);
                for (qsizetype b = 0; b < group.count(); ++b) {
                    const Block &block = *group.child(b);
                    for (qsizetype c = 0; c < block.count(); ++c) {
                        if (!visit(Place{s, g, b, c}, *block.child(c)))
                            return;
                    }
                }
            }
        }
    }

    // The chunk holding the row at the index, with the index made relative to that chunk.
    const Chunk *chunkHolding(qsizetype &index) const
    {
        for (const auto &shelf : m_shelves) {
            if (index >= shelf->rows) {
                index -= shelf->rows;
                continue;
            }
            const Group *group = childHolding(*shelf, index);
            const Block *block = group ? childHolding(*group, index) : nullptr;
            return block ? childHolding(*block, index) : nullptr;
        }
        return nullptr;
    }

    // Puts a new version of the chunk at the place; no other chunk moves.
    void setChunk(const Place &place, ChunkHandle chunk)
    {
        const ShelfHandle &shelf = m_shelves[place.shelf];
        const auto &group = shelf->child(place.group);
        const auto &block = group->child(place.block);
        const qsizetype grown = chunk->size() - block->child(place.chunk)->size();
        auto newBlock = Block::replacing(block, place.chunk, std::move(chunk), grown);
        auto newGroup = Group::replacing(group, place.block, std::move(newBlock), grown);
        m_shelves[place.shelf] = Shelf::replacing(shelf, place.group, std::move(newGroup), grown);
    }

    // Puts any number of chunks where the chunk at the place stands (none removes it). A branch
    // that grew past twice its size is split in two; one left empty goes. Chunks after the place
    // may move.
    void spliceChunk(const Place &place, const QList<ChunkHandle> &replacement)
    {
        const Shelf &shelf = *m_shelves[place.shelf];
        auto groups = shelf.children();
        auto blocks = groups[place.group]->children();
        auto chunks = blocks[place.block]->children();
        chunks.remove(place.chunk);
        for (qsizetype i = 0; i < replacement.size(); ++i)
            chunks.insert(place.chunk + i, replacement[i]);
        putChildren<Block>(blocks, place.block, chunks);
        putChildren<Group>(groups, place.group, blocks);
        putChildren<Shelf>(m_shelves, place.shelf, groups);
    }

    // Adds a chunk after the last one; no other chunk moves. Answers where it went.
    Place appendChunk(ChunkHandle chunk)
    {
        const qsizetype rows = chunk->size();
        if (isEmpty()) {
            m_shelves.append(single<Shelf>(single<Group>(single<Block>(std::move(chunk)))));
            return last();
        }
        const ShelfHandle &shelf = m_shelves.last();
        const auto &group = shelf->lastChild();
        const auto &block = group->lastChild();
        if (block->count() < BlockSize) {
            auto grownGroup =
                Group::replacing(group, group->count() - 1, Block::appending(*block, std::move(chunk)), rows);
            m_shelves.last() = Shelf::replacing(shelf, shelf->count() - 1, std::move(grownGroup), rows);
        } else if (group->count() < GroupSize) {
            auto grownGroup = Group::appending(*group, single<Block>(std::move(chunk)));
            m_shelves.last() = Shelf::replacing(shelf, shelf->count() - 1, std::move(grownGroup), rows);
        } else if (shelf->count() < ShelfSize) {
            m_shelves.last() = Shelf::appending(*shelf, single<Group>(single<Block>(std::move(chunk))));
        } else {
            m_shelves.append(single<Shelf>(single<Group>(single<Block>(std::move(chunk)))));
        }
        return last();
    }

private:
    static qsizetype rowsOf(const Chunk &chunk) { return chunk.size(); }
    template <typename Child, qsizetype Size>
    static qsizetype rowsOf(const Branch<Child, Size> &branch)
    {
        return branch.rows;
    }

    template <typename B, typename Children>
    static std::shared_ptr<const B> makeBranch(const Children &children, qsizetype from, qsizetype count)
    {
        auto branch = std::make_shared<B>();
        for (qsizetype i = from; i < from + count; ++i)
            branch->append(children[i]);
        return branch;
    }

    template <typename B>
    static std::shared_ptr<const B> single(typename B::ChildHandle child)
    {
        auto branch = std::make_shared<B>();
        branch->append(std::move(child));
        return branch;
    }

    // The children in branches of the branch's size, in order.
    template <typename B, typename Children>
    static QList<std::shared_ptr<const B>> branchesOf(const Children &children)
    {
        QList<std::shared_ptr<const B>> branches;
        for (qsizetype start = 0; start < children.size(); start += B::size)
            branches.append(makeBranch<B>(children, start, std::min(B::size, children.size() - start)));
        return branches;
    }

    // Replaces the branch at `at` in `siblings` by one holding `children`: none removes it, more
    // than twice its size splits it in two.
    template <typename B, typename Siblings, typename Children>
    static void putChildren(Siblings &siblings, qsizetype at, const Children &children)
    {
        if (children.isEmpty()) {
            siblings.remove(at);
        } else if (children.size() > 2 * B::size) {
            const qsizetype middle = children.size() / 2;
            siblings[at] = makeBranch<B>(children, 0, middle);
            siblings.insert(at + 1, makeBranch<B>(children, middle, children.size() - middle));
        } else {
            siblings[at] = makeBranch<B>(children, 0, children.size());
        }
    }

    // The child of the branch holding the row at the index, with the index made relative to it.
    template <typename B>
    static const typename B::ChildHandle::element_type *childHolding(const B &branch, qsizetype &index)
    {
        for (qsizetype i = 0; i < branch.count(); ++i) {
            const auto &child = branch.child(i);
            const qsizetype rows = rowsOf(*child);
            if (index < rows)
                return child.get();
            index -= rows;
        }
        return nullptr;
    }

    QList<ShelfHandle> m_shelves;
};
