#pragma once
// The rows of a file being written, turned into bytes in chunks on several
// threads and handed over in their order on the calling thread: a grid of a
// hundred thousand rows is formatted in the time the disk takes to write it.
// At most a few chunks wait at once, so memory stays bounded however many
// rows there are.

#include "platform/sheet/ByteBuffer.h"

#include <functional>

namespace orvia {

class TChunkedRows {
public:
    static constexpr int ChunkRows = 1024;

    // Appends the bytes of rows [from, to) to `out`, on the thread of worker
    // `worker` (0 … workers - 1): each worker's own state is its own.
    using Format = std::function<void(int worker, int from, int to, ByteBuffer& out)>;
    // Takes the bytes of the next chunk, in row order, on the calling thread.
    using Write = std::function<void(const ByteBuffer& bytes)>;

    // How many workers are worth it for `rows` rows: 1 for a few chunks (all
    // on the calling thread), else one per core up to a few.
    static int WorkersFor(int rows);

    // Formats rows [0, rows) and writes them in order. An exception from a
    // worker or from `write` stops the others and is rethrown here.
    static void Run(int rows, int workers, const Format& format, const Write& write);
};

} // namespace orvia
