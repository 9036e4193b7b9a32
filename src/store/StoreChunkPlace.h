#pragma once

#include <QtCore/QtGlobal>

#include <compare>

// Where a chunk of a store list stands: its shelf, its group within the shelf, its block within
// the group, its place within the block.
struct StoreChunkPlace {
    qsizetype shelf = 0;
    qsizetype group = 0;
    qsizetype block = 0;
    qsizetype chunk = 0;
    friend auto operator<=>(const StoreChunkPlace &, const StoreChunkPlace &) = default;
};
