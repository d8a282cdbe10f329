#include "platform/sheet/ChunkedRows.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace orvia {

namespace {

constexpr int MaxWorkers = 8;

// The chunks in flight: slot k % size holds chunk k from its formatting
// until the calling thread has written it.
class ChunkQueue {
public:
    ChunkQueue(int rows, int workers, const TChunkedRows::Format& format)
        : m_rows(rows), m_chunks((rows + TChunkedRows::ChunkRows - 1) / TChunkedRows::ChunkRows), m_format(format),
          m_slots(size_t(2 * workers))
    {
    }

    void Work(int worker)
    {
        for (;;) {
            int k;
            {
                std::unique_lock lock(m_mutex);
                if (m_stopped || m_next >= m_chunks)
                    return;
                k = m_next++;
                m_changed.wait(lock, [&] { return m_stopped || k < m_written + int(m_slots.size()); });
                if (m_stopped)
                    return;
            }
            Slot& slot = m_slots[size_t(k) % m_slots.size()];
            try {
                slot.bytes.clear();
                const int from = k * TChunkedRows::ChunkRows;
                m_format(worker, from, std::min(m_rows, from + TChunkedRows::ChunkRows), slot.bytes);
            } catch (...) {
                Stop(std::current_exception());
                return;
            }
            {
                std::lock_guard lock(m_mutex);
                slot.ready = true;
            }
            m_changed.notify_all();
        }
    }

    void WriteAll(const TChunkedRows::Write& write)
    {
        for (int k = 0; k < m_chunks; ++k) {
            Slot& slot = m_slots[size_t(k) % m_slots.size()];
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [&] { return m_stopped || slot.ready; });
                if (m_stopped)
                    return;
            }
            write(slot.bytes);
            {
                std::lock_guard lock(m_mutex);
                slot.ready = false;
                m_written = k + 1;
            }
            m_changed.notify_all();
        }
    }

    void Stop(std::exception_ptr error)
    {
        {
            std::lock_guard lock(m_mutex);
            if (!m_error)
                m_error = error;
            m_stopped = true;
        }
        m_changed.notify_all();
    }

    void RethrowError()
    {
        if (m_error)
            std::rethrow_exception(m_error);
    }

private:
    struct Slot {
        ByteBuffer bytes;
        bool ready = false;
    };
    const int m_rows;
    const int m_chunks;
    const TChunkedRows::Format& m_format;
    std::vector<Slot> m_slots;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_next = 0;
    int m_written = 0;
    bool m_stopped = false;
    std::exception_ptr m_error;
};

} // namespace

int TChunkedRows::WorkersFor(int rows)
{
    const int chunks = (rows + ChunkRows - 1) / ChunkRows;
    if (chunks < 4)
        return 1;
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
