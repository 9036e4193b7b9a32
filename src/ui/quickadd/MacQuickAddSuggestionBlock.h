#pragma once

#include <QtCore/QString>

class MacQuickAddRowModel;

// One block of the suggestion list: a section's heading over the chips of its suggestions. The
// first block also carries the hint that Return applies the highlighted chip.
struct MacQuickAddSuggestionBlock {
    QString heading; // also the block's key: each section has its own
    bool showsReturnHint = false;
    bool isPeople = false;               // team or external: person chips, else action chips
    MacQuickAddRowModel *rows = nullptr; // the section's chips, owned by the composer

    friend bool operator==(const MacQuickAddSuggestionBlock &, const MacQuickAddSuggestionBlock &) = default;
};
