#include "platform/core/Guarded.h"

#include <QString>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace orvia;

// Changes that read the old value lose nothing when many threads make them at once,
// and a lazily filled value is made once.
TEST(Guarded, ChangesFromManyThreadsAreAllKept)
{
    Guarded<long> counter{0};
    Guarded<QString> lazy;
    Guarded<int> fills{0};
    constexpr int Threads = 8, Rounds = 20000;
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < Rounds; ++i) counter.with([](long& v) { ++v; });
            const QString text = lazy.with([&](QString& v) {
                if (v.isEmpty()) {
                    v = QStringLiteral("filled");
                    fills.with([](int& n) { ++n; });
                }
                return v;
            });
            EXPECT_EQ(text, QStringLiteral("filled"));
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(counter.get(), long(Threads) * Rounds);
    EXPECT_EQ(fills.get(), 1);
    counter.set(5);
    EXPECT_EQ(counter.get(), 5);
}
