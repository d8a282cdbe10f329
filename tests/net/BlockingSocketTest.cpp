// Writes in pieces over real sockets: what the reader gets is the pieces one
// after the other, however the socket takes them.
#include "platform/net/BlockingSocket.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <thread>

using namespace orvia;

namespace {

// Sends lists of byte pieces through a connected pair of sockets, over TCP and over a Unix socket,
// and compares what arrives with the pieces joined together. The bytes depend on position and
// piece number, so misplaced data shows: piece 1 begins 17, 148. The reader has its own thread,
// because a write larger than the socket's buffer can finish only while somebody is reading.
QByteArray pattern(qsizetype size, int seed)
{
    QByteArray b(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i) b[i] = char((i * 131 + seed * 17) % 251);
    return b;
}

TEST(BlockingSocket, PiecesWrittenTogetherArriveWholeAndInOrder)
{
    QTemporaryDir dir;
    const SocketAddress addresses[] = {SocketAddress{QStringLiteral("127.0.0.1"), 0},
                                       SocketAddress{dir.filePath(QStringLiteral("s")), 0}};
    struct Case {
        const char* what;
        std::vector<qsizetype> sizes;
        bool slowReader; // the socket's buffer fills: writes are taken part by part
    };
    const Case cases[] = {
        {"a flag byte and a message", {1, 1500}, false},
        {"empty pieces are left out", {0, 5, 0, 3}, false},
        {"pieces larger than the socket takes at once", {1, 6 * 1024 * 1024, 7, 3 * 1024 * 1024}, true},
    };
    for (const SocketAddress& address : addresses) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (address.isUnix() ? " (Unix socket)" : " (TCP)"));
            ListeningSocket listener;
            listener.listen(address);
            BlockingSocket writer = BlockingSocket::connectTo(
                address.isUnix() ? address : SocketAddress{address.host, listener.port()}, 2000);
            BlockingSocket reader = listener.accept(2000);
            ASSERT_TRUE(reader.isOpen());
            std::vector<QByteArray> pieces;
            QByteArray expected;
            for (size_t i = 0; i < c.sizes.size(); ++i) {
                pieces.push_back(pattern(c.sizes[i], int(i)));
                expected += pieces.back();
            }
            QByteArray got(expected.size(), Qt::Uninitialized);
            std::thread read([&] {
                qsizetype at = 0;
                while (at < got.size()) {
                    // At most 64 KiB is taken per turn, so the 9 MiB case needs at least 145 reads
                    // and the writer keeps running into a full buffer.
                    if (c.slowReader) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    const qsizetype n = reader.readSome(got.data() + at, std::min<qsizetype>(64 * 1024, got.size() - at), 5000);
                    if (n == 0) break;
                    at += n;
                }
                // After an early end this drops the bytes never filled, so the size check reports
                // the loss.
                got.truncate(at);
            });
            std::vector<QByteArrayView> views(pieces.begin(), pieces.end());
            // The braced list fixes the number of pieces when compiling, so a new case must have
            // two or four sizes.
            if (views.size() == 2) writer.writeAll({views[0], views[1]}, 10000);
            else writer.writeAll({views[0], views[1], views[2], views[3]}, 10000);
            // The thread writes into got, so it must have ended before the comparison.
            read.join();
            EXPECT_EQ(got.size(), expected.size());
            EXPECT_TRUE(got == expected) << "the bytes arrived out of order or changed";
        }
    }
}

} // namespace
