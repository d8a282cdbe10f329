// Rows formatted in chunks on several threads come out whole and in their
// order, and a failure on either side stops the run and reaches the caller.

#include "platform/sheet/ChunkedRows.h"
#include "platform/sheet/SheetError.h"

#include <gtest/gtest.h>

#include <string>

using namespace orvia;

namespace {

// Each row's number and the worker that formatted it (checked to be one of the run's).
std::string run(int rows, int workers)
{
    std::string out;
    TChunkedRows::Run(
        rows, workers,
        [&](int worker, int from, int to, ByteBuffer& bytes) {
            EXPECT_GE(worker, 0);
            EXPECT_LT(worker, std::max(1, workers));
            for (int r = from; r < to; ++r)
                bytes += std::to_string(r) + ",";
        },
        [&](const ByteBuffer& bytes) { out.append(bytes.data(), size_t(bytes.size())); });
    return out;
}

std::string expected(int rows)
{
    std::string out;
    for (int r = 0; r < rows; ++r)
        out += std::to_string(r) + ",";
    return out;
}

} // namespace

TEST(ChunkedRowsTest, EveryRowComesOutOnceAndInOrder)
{
    constexpr int chunk = TChunkedRows::ChunkRows;
    for (const int rows : {0, 1, chunk - 1, chunk, chunk + 1, 37 * chunk + 5})
        for (const int workers : {1, 2, 3, 8}) {
            SCOPED_TRACE(testing::Message() << rows << " rows, " << workers << " workers");
            EXPECT_EQ(run(rows, workers), expected(rows));
        }
    EXPECT_EQ(TChunkedRows::WorkersFor(TChunkedRows::ParallelRows - 1), 1) << "a few chunks stay on the calling thread";
    EXPECT_GE(TChunkedRows::WorkersFor(100 * chunk), 1);
}

TEST(ChunkedRowsTest, AFailureOnEitherSideStopsTheRunAndIsRethrown)
{
    constexpr int rows = 40 * TChunkedRows::ChunkRows;
    for (const int workers : {1, 4}) {
        SCOPED_TRACE(workers);
        int written = 0;
        EXPECT_THROW(TChunkedRows::Run(
                         rows, workers,
                         [](int, int from, int, ByteBuffer& bytes) {
                             if (from == 7 * TChunkedRows::ChunkRows)
                                 throw ESheetError(QStringLiteral("格式化失败"));
                             bytes += "x";
                         },
                         [&](const ByteBuffer&) { ++written; }),
                     ESheetError);
        // The chunks before the failing one may be written, none after it.
        if (workers == 1) EXPECT_EQ(written, 7);
        else EXPECT_LE(written, 7);

        written = 0;
        EXPECT_THROW(TChunkedRows::Run(
                         rows, workers, [](int, int, int, ByteBuffer& bytes) { bytes += "x"; },
                         [&](const ByteBuffer&) {
                             if (++written == 3)
                                 throw ESheetError(QStringLiteral("磁盘已满"));
                         }),
                     ESheetError);
        EXPECT_EQ(written, 3);
    }
}
