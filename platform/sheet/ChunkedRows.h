#pragma once
// The rows of a file being written, turned into bytes in chunks on several
// threads and handed over in their order on the calling thread: a grid of a
// hundred thousand rows is formatted in the time the disk takes to write it.
// At most a few chunks wait at once, so memory stays bounded however many
// rows there are.

#include "platform/sheet/ByteBuffer.h"

#include <functional>

namespace orvia {

// A worker's own state, on cache lines of its own: workers that write side by
// side into one line would wait on one another at every cell.
template <class T>
struct alignas(64) TWorkerOwn {
    T value;
};

class TChunkedRows {
public:
    // Large enough that handing chunks over costs little even when the
    // threads wait for cores, small enough that the first bytes reach the
    // disk soon after a save begins.
    static constexpr int ChunkRows = 1024;
    // Fewer rows than this are not worth the threads.
    static constexpr int ParallelRows = 4096;

    // Appends the bytes of rows [from, to) to `out`, on the thread of worker
    // `worker` (0 … workers - 1): each worker's own state is its own.
    using Format = std::function<void(int worker, int from, int to, ByteBuffer& out)>;
    // Takes the bytes of the next chunk, in row order, on the calling thread.
    using Write = std::function<void(const ByteBuffer& bytes)>;

    // How many workers are worth it for `rows` rows: 1 below ParallelRows (all
    // on the calling thread), else one per core (sixteen at most).
    static int WorkersFor(int rows);

    // Formats rows [0, rows) and writes them in order. An exception from a
    // worker or from `write` stops the others and is rethrown here.
    static void Run(int rows, int workers, const Format& format, const Write& write);
};

} // namespace orvia
