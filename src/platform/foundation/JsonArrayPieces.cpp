/*
 * Rewrites a JSON array text in place into separately parseable runs and puts the text back on
 * destruction. The constructor spaces target offsets evenly and finds the next comma followed by a
 * line break after each one. Only those two bytes per cut are rewritten and later restored.
 */
#include "platform/foundation/JsonArrayPieces.h"

#include <algorithm>
#include <cstring>

namespace {

// Blanks looked through before a line break for the comma: a few, so that a text of blank lines
// costs no more to cut than any other.
constexpr size_t blanksLookedThrough = 16;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

JsonArrayPieces::JsonArrayPieces(char *text, size_t size, size_t readableAfterText, size_t pieces)
    : text_(text), size_(size), readableAfterText_(readableAfterText)
{
    for (size_t piece = 1; piece < pieces; ++piece) {
        // For size 1000 and 4 pieces the searches start at 250, 500 and 750. Each start is pushed
        // past the previous line break, so cuts stay in order and never repeat.
        size_t from = size_ / pieces * piece;
        if (!cuts_.empty())
            from = std::max(from, cuts_.back().lineBreak + 1);
        const auto [found, cut] = nextCut(from);
        if (!found)
            break;
        cuts_.push_back(cut);
    }
    size_t begin = 0;
    for (const Cut &cut : cuts_) {
        text_[cut.comma] = ']';
        text_[cut.lineBreak] = '[';
        // A run ends just after its new ']' and the next run starts at its new '['. Blanks between
        // the comma and the line break fall in neither run.
        runs_.emplace_back(text_ + begin, cut.comma + 1 - begin);
        begin = cut.lineBreak;
    }
    runs_.emplace_back(text_ + begin, size_ - begin);
}

JsonArrayPieces::~JsonArrayPieces()
{
    restore();
}

size_t JsonArrayPieces::readableAfter(size_t index) const
{
    const std::string_view run = runs_[index];
    // The rest of the text after a run stays readable, plus whatever the caller allows beyond the
    // text.
    return static_cast<size_t>(text_ + size_ - (run.data() + run.size())) + readableAfterText_;
}

std::pair<bool, JsonArrayPieces::Cut> JsonArrayPieces::nextCut(size_t from) const
{
    while (from < size_) {
        const void *found = std::memchr(text_ + from, '\n', size_ - from);
        if (found == nullptr)
            return {false, {}};
        const auto lineBreak = static_cast<size_t>(static_cast<const char *>(found) - text_);
        size_t before = lineBreak;
        while (before > 0 && lineBreak - before < blanksLookedThrough && isBlank(text_[before - 1]))
            --before;
        // A line break without a comma before it, within the blanks looked through, is skipped.
        if (before > 0 && text_[before - 1] == ',')
            return {true, Cut{before - 1, lineBreak}};
        from = lineBreak + 1;
    }
    return {false, {}};
}

void JsonArrayPieces::restore()
{
    for (const Cut &cut : cuts_) {
        text_[cut.comma] = ',';
        text_[cut.lineBreak] = '\n';
    }
    cuts_.clear();
}
