#include "platform/backend/ParallelRowDecode.h"

#include <gtest/gtest.h>

#include <QSemaphore>
#include <QThreadPool>

#include <set>
#include <stdexcept>
#include <string>

using namespace zelvor::backend;

namespace {

// An array of `count` rows, each the number of its index.
JsonView numbers(int count)
{
    std::string text = "[";
    for (int i = 0; i < count; ++i)
        text += (i ? "," : "") + std::to_string(i);
    return JsonView::parse(text + "]");
}

// Decodes a row to its number and rejects the rows listed, naming their index.
auto rejecting(std::set<std::int64_t> bad)
{
    return [bad = std::move(bad)](const JsonView &row) {
        const std::int64_t value = row.intValue();
        if (bad.contains(value))
            throw std::runtime_error("row " + std::to_string(value));
        return value;
    };
}

QThreadPool &pool()
{
    static QThreadPool instance;
    instance.setMaxThreadCount(4);
    return instance;
}

struct DecodeCase {
    const char *name;
    int rows;
    size_t slices;
    std::set<std::int64_t> bad;
    // The error expected, or empty when every row decodes.
    std::string error;
};

class ParallelRowDecode : public ::testing::TestWithParam<DecodeCase> { };

} // namespace

// Whatever the slicing and wherever the bad rows fall, the outcome is that of a loop in order:
// every row in order, or the error of the bad row with the lowest index.
TEST_P(ParallelRowDecode, EndsAsDecodingInOrderWould)
{
    const DecodeCase &c = GetParam();
    for (int attempt = 0; attempt < 20; ++attempt) {
        try {
            const auto rows = decodeRowsInParallel(numbers(c.rows), rejecting(c.bad), c.slices, &pool());
            ASSERT_TRUE(c.error.empty()) << "accepted a list with a bad row";
            ASSERT_EQ(rows.size(), static_cast<size_t>(c.rows));
            for (size_t i = 0; i < rows.size(); ++i)
                ASSERT_EQ(rows[i], static_cast<std::int64_t>(i));
        } catch (const std::runtime_error &error) {
            ASSERT_EQ(error.what(), c.error);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParallelRowDecode,
    ::testing::Values(DecodeCase{"empty", 0, 4, {}, ""}, DecodeCase{"oneSlice", 100, 1, {}, ""},
                      DecodeCase{"moreSlicesThanRows", 3, 8, {}, ""}, DecodeCase{"unevenSlices", 1001, 7, {}, ""},
                      DecodeCase{"firstRowBad", 1000, 4, {0}, "row 0"},
                      DecodeCase{"lastRowBad", 1000, 4, {999}, "row 999"},
                      DecodeCase{"badRowsInEverySlice", 1000, 4, {999, 760, 510, 260, 10}, "row 10"},
                      DecodeCase{"laterSlicesFailFirst", 1000, 4, {249, 250, 500, 750}, "row 249"},
                      DecodeCase{"lastRowOfASlice", 1000, 4, {499, 998}, "row 499"},
                      DecodeCase{"firstRowOfASlice", 1000, 4, {750, 999}, "row 750"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ParallelRowDecodeSlices, CoverEveryElementOnceInOrder)
{
    for (const size_t slices : {1u, 2u, 3u, 8u, 200u}) {
        const auto parts = sliceJsonArray(numbers(101), slices);
        std::int64_t expected = 0;
        for (const JsonArraySlice &part : parts) {
            size_t count = 0;
            for (auto it = part.begin; !(it == part.end); ++it, ++count)
                EXPECT_EQ((*it).intValue(), expected++);
            EXPECT_EQ(count, part.count);
        }
        EXPECT_EQ(expected, 101) << slices << " slices";
        EXPECT_EQ(parts.size(), std::min<size_t>(slices, 101));
    }
    EXPECT_TRUE(sliceJsonArray(numbers(0), 4).empty());
}

// The caller decodes every slice itself when no thread of the pool is free, as when every one
// of them is itself waiting on a decode.
TEST(ParallelRowDecodeSlices, EndWhenEveryPoolThreadIsBusy)
{
    QThreadPool busy;
    busy.setMaxThreadCount(1);
    QSemaphore release;
    busy.start([&release] { release.acquire(); });
    const auto rows = decodeRowsInParallel(numbers(1000), rejecting({}), 4, &busy);
    release.release();
    busy.waitForDone();
    EXPECT_EQ(rows.size(), 1000u);
    EXPECT_EQ(rows.back(), 999);
}
