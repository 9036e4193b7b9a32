#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

// The text of a large JSON array cut, in place, into runs of whole elements that each parse as
// an array of their own, so that several threads can parse one answer at once.
//
// Cuts fall only at a line break that follows an element's comma: a raw line break never
// stands inside a JSON string, and the backend writes its rows one a line. At each cut the comma
// becomes the closing bracket of the run before and the line break the opening bracket of the
// run after. When every run parses to a non-empty array, the whole text is a valid array of the
// runs' elements in order; when any run fails to parse or is empty, the text is not (or was cut
// inside a nested value) and must be parsed whole, after the cuts are undone, for its exact
// answer. The cuts are undone when this goes away.
class JsonArrayPieces {
public:
    // Cuts `text` (`size` bytes, `readableAfterText` more readable after them) into at most
    // `pieces` runs of about equal length; a text without a fitting line break stays one run.
    JsonArrayPieces(char *text, size_t size, size_t readableAfterText, size_t pieces);
    ~JsonArrayPieces();
    JsonArrayPieces(const JsonArrayPieces &) = delete;
    JsonArrayPieces &operator=(const JsonArrayPieces &) = delete;

    size_t count() const { return runs_.size(); }
    std::string_view piece(size_t index) const { return runs_[index]; }
    // How many bytes after the end of the piece may be read.
    size_t readableAfter(size_t index) const;

private:
    struct Cut {
        size_t comma;
        size_t lineBreak;
    };
    // The first fitting cut at or after `from`, or none before `size_`.
    std::pair<bool, Cut> nextCut(size_t from) const;
    void restore();

    char *text_;
    size_t size_;
    size_t readableAfterText_;
    std::vector<Cut> cuts_;
    std::vector<std::string_view> runs_;
};
