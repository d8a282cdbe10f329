#include "platform/sheet/ChunkedRows.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace orvia {

namespace {

constexpr int MaxWorkers = 16;

// The chunks in flight: slot k % size holds chunk k from its formatting until
// the calling thread has written it. Each slot says which chunk may fill it
// next and which chunk it holds, so that a worker and the writer wait only on
// the one slot they need: no lock is shared by all of them at every chunk.
class ChunkQueue {
public:
    ChunkQueue(int rows, int workers, const TChunkedRows::Format& format)
        : m_rows(rows), m_chunks((rows + TChunkedRows::ChunkRows - 1) / TChunkedRows::ChunkRows), m_format(format),
          m_slots(size_t(2 * workers))
    {
        for (size_t s = 0; s < m_slots.size(); ++s)
            m_slots[s].fillWith.store(int(s));
    }

    void Work(int worker)
    {
        for (int k; (k = m_next.fetch_add(1)) < m_chunks;) {
            Slot& slot = m_slots[size_t(k) % m_slots.size()];
            if (!waitFor(slot.fillWith, k))
                return;
            try {
                slot.bytes.clear();
                const int from = k * TChunkedRows::ChunkRows;
                m_format(worker, from, std::min(m_rows, from + TChunkedRows::ChunkRows), slot.bytes);
            } catch (...) {
                Stop(std::current_exception());
                return;
            }
            slot.holds.store(k);
            slot.holds.notify_all();
        }
    }

    void WriteAll(const TChunkedRows::Write& write)
    {
        for (int k = 0; k < m_chunks; ++k) {
            Slot& slot = m_slots[size_t(k) % m_slots.size()];
            if (!waitFor(slot.holds, k))
                return;
            write(slot.bytes);
            slot.fillWith.store(k + int(m_slots.size()));
            slot.fillWith.notify_all();
        }
    }

    void Stop(std::exception_ptr error)
    {
        {
            std::lock_guard lock(m_errorMutex);
            if (!m_error)
                m_error = error;
        }
        m_stopped.store(true);
        for (Slot& slot : m_slots) {
            slot.fillWith.store(Stopped);
            slot.fillWith.notify_all();
            slot.holds.store(Stopped);
            slot.holds.notify_all();
        }
    }

    void RethrowError()
    {
        if (m_error)
            std::rethrow_exception(m_error);
    }

private:
    static constexpr int Stopped = -2;

    // Waits until `value` is `wanted`; false when the run stopped instead.
    bool waitFor(std::atomic<int>& value, int wanted)
    {
        for (int seen = value.load(); seen != wanted; seen = value.load()) {
            if (m_stopped.load())
                return false;
            value.wait(seen);
        }
        return !m_stopped.load();
    }

    // A line of its own for each: the buffer's size changes at every append.
    struct alignas(64) Slot {
        ByteBuffer bytes;
        std::atomic<int> fillWith{-1};
        std::atomic<int> holds{-1};
    };
    const int m_rows;
    const int m_chunks;
    const TChunkedRows::Format& m_format;
    std::vector<Slot> m_slots;
    alignas(64) std::atomic<int> m_next{0};
    std::atomic<bool> m_stopped{false};
    std::mutex m_errorMutex;
    std::exception_ptr m_error;
};

} // namespace

int TChunkedRows::WorkersFor(int rows)
{
    if (rows < ParallelRows)
        return 1;
    const int chunks = (rows + ChunkRows - 1) / ChunkRows;
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    return std::clamp(std::min(cores, chunks), 1, MaxWorkers);
}

void TChunkedRows::Run(int rows, int workers, const Format& format, const Write& write)
{
    if (rows <= 0)
        return;
    if (workers <= 1) {
        ByteBuffer bytes;
        for (int from = 0; from < rows; from += ChunkRows) {
            bytes.clear();
            format(0, from, std::min(rows, from + ChunkRows), bytes);
            write(bytes);
        }
        return;
    }
    ChunkQueue queue(rows, workers, format);
    {
        // Joined as the block ends, after a stop when anything failed.
        std::vector<std::jthread> threads;
        try {
            threads.reserve(size_t(workers));
            for (int w = 0; w < workers; ++w)
                threads.emplace_back([&queue, w] { queue.Work(w); });
            queue.WriteAll(write);
        } catch (...) {
            queue.Stop(std::current_exception());
        }
    }
    queue.RethrowError();
}

} // namespace orvia
