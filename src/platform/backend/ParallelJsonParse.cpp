/*
 * Finds the commas between the elements of a top-level JSON array and cuts the body at those
 * nearest equal shares. Each slice is parsed as an array of its own on a thread, and the slices
 * are joined in order. A body that is not cut, or a slice that fails to parse, falls back to one
 * parse of the whole body, so the errors stay those of the plain parser.
 */
#include "platform/backend/ParallelJsonParse.h"

#include "platform/backend/ErrorResponse.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <exception>
#include <functional>
#include <thread>

namespace zelvor::backend {

std::vector<qsizetype> topLevelArraySeparators(const QByteArray &body)
{
    const char *data = body.constData();
    const qsizetype size = body.size();
    qsizetype i = 0;
    while (i < size && std::isspace(static_cast<unsigned char>(data[i])))
        ++i;
    if (i == size || data[i] != '[')
        return {};
    std::vector<qsizetype> separators;
    int depth = 0;
    for (; i < size; ++i) {
        const char c = data[i];
        if (c == '"') {
            // Skip the string: find its closing quote, stepping over escaped characters.
            ++i;
            while (i < size) {
                const void *quote = std::memchr(data + i, '"', static_cast<size_t>(size - i));
                if (!quote)
                    return {};
                qsizetype at = static_cast<const char *>(quote) - data;
                // Counts the backslashes just before the quote: an odd count escapes it, so in
                // "a\"b" the search goes on, while in "a\\" the quote after two backslashes ends
                // the string.
                qsizetype backslashes = 0;
                while (at - 1 - backslashes >= i && data[at - 1 - backslashes] == '\\')
                    ++backslashes;
                i = at;
                if (backslashes % 2 == 0)
                    break;
                ++i;
            }
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if (c == ']' || c == '}') {
            if (--depth < 0)
                return {};
        } else if (c == ',' && depth == 1) {
            // Only commas at depth 1 count, inside the outer array but in no nested value.
            separators.push_back(i);
        }
    }
    if (depth != 0)
        return {};
    return separators;
}

size_t parseArraySlicesInParallel(const QByteArray &body, int threads,
                                  const std::function<void(size_t, nlohmann::ordered_json)> &consume)
{
    const auto separators = topLevelArraySeparators(body);
    // For example, 4 threads and 10 elements (9 commas) give 4 slices, while one element or fewer
    // than two threads gives none.
    const int slices = std::min<int>(threads, static_cast<int>(separators.size()) + 1);
    if (slices < 2)
        return 0;

    // Slice boundaries: the separators nearest to equal shares of the body.
    const qsizetype open = body.indexOf('[');
    const qsizetype close = body.lastIndexOf(']');
    std::vector<qsizetype> cuts{open};
    for (int s = 1; s < slices; ++s) {
        // With open 0, close 100 and 4 slices, the targets are 25, 50 and 75. Each takes the first
        // comma at or after its target. A target with no comma left, or one that repeats the last
        // cut, is dropped, so there may be fewer slices than asked.
        const qsizetype target = open + (close - open) * s / slices;
        const auto it = std::lower_bound(separators.begin(), separators.end(), target);
        if (it != separators.end() && *it > cuts.back())
            cuts.push_back(*it);
    }
    cuts.push_back(close);

    const size_t count = cuts.size() - 1;
    // There is one char per slice rather than a vector<bool>, whose packed bits would make threads
    // writing different flags touch the same byte.
    std::vector<char> parsed(count, 0);
    std::vector<std::exception_ptr> errors(count);
    const auto parseSlice = [&](size_t index) {
        nlohmann::ordered_json slice;
        try {
            // A slice's text lies strictly between its two cuts (commas or the outer brackets) and
            // is wrapped in brackets of its own.
            const char *begin = body.constData() + cuts[index] + 1;
            const char *end = body.constData() + cuts[index + 1];
            std::string text;
            text.reserve(static_cast<size_t>(end - begin) + 2);
            text += '[';
            text.append(begin, end);
            text += ']';
            slice = nlohmann::ordered_json::parse(text);
            parsed[index] = 1;
        } catch (...) {
            return;
        }
        try {
            consume(index, std::move(slice));
        } catch (...) {
            errors[index] = std::current_exception();
        }
    };
    std::vector<std::thread> workers;
    for (size_t index = 1; index < count; ++index)
        workers.emplace_back(parseSlice, index);
    parseSlice(0);
    for (auto &worker : workers)
        worker.join();
    // A failed parse is checked first: the result is then 0 and any error thrown by consume is
    // dropped.
    if (std::find(parsed.begin(), parsed.end(), 0) != parsed.end())
        return 0;
    for (const auto &error : errors) {
        if (error)
            std::rethrow_exception(error);
    }
    return count;
}

nlohmann::ordered_json parseJsonBodyInParallel(const QByteArray &body, int status, int threads)
{
    // The slice count never exceeds threads, so one part per thread is always enough.
    std::vector<nlohmann::ordered_json> parts(static_cast<size_t>(std::max(threads, 1)));
    const size_t count = parseArraySlicesInParallel(
        body, threads, [&](size_t index, nlohmann::ordered_json slice) { parts[index] = std::move(slice); });
    // Not cut, or a slice that does not parse: read the whole body once more for the usual error.
    if (count == 0)
        return parseJsonBody(body, status);

    nlohmann::ordered_json joined = nlohmann::ordered_json::array();
    size_t elements = 0;
    for (size_t index = 0; index < count; ++index)
        elements += parts[index].size();
    joined.get_ref<nlohmann::ordered_json::array_t &>().reserve(elements);
    for (size_t index = 0; index < count; ++index) {
        for (auto &element : parts[index])
            joined.push_back(std::move(element));
    }
    return joined;
}

} // namespace zelvor::backend
