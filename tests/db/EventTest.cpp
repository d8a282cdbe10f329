/*
 * Checks how an Event treats its handlers as they are added, removed, suspended or copied. The
 * handlers write to an argument taken by reference, so the order and number of calls can be read
 * back after a firing.
 */
#include "DbTestSupport.h"
#include "platform/db/Event.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

using namespace orvia;

TEST(EventTest, HandlersRunInOrderAndScopedObjectsUndoThemselves)
{
    Event<QStringList&> e;
    QStringList log;
    e.add([](QStringList& l) { l << "a"; });
    int b = e.add([](QStringList& l) { l << "b"; });
    e.prepend([](QStringList& l) { l << "first"; });
    {
        auto helper = e.connect([](QStringList& l) { l << "helper"; });
        e(log);
        EXPECT_EQ(log, (QStringList{"first", "a", "b", "helper"}));
        log.clear();
        {
            auto quiet = e.suspend();
            auto quieter = e.suspend();
            e(log);
        }
        EXPECT_TRUE(log.isEmpty());
    }
    // The helper's connection ended with its block and b goes by its number, which leaves two
    // handlers.
    e.remove(b);
    e(log);
    EXPECT_EQ(log, (QStringList{"first", "a"}));
}

TEST(EventTest, HandlersMayChangeTheListWhileItFires)
{
    Event<int&> e;
    int hits = 0;
    int second = 0;
    Event<int&>::Connection late;
    e.add([&](int& n) {
        ++n;
        e.remove(second);                                // removed: does not run this time
        if (n == 1)
            late = e.connect([](int& m) { m += 100; }); // added: waits for the next firing
    });
    second = e.add([](int& n) { n += 10; });
    e(hits);
    EXPECT_EQ(hits, 1);
    // The counter goes from 1 to 2, so nothing more is connected, and the late handler adds 100 to
    // give 102.
    e(hits);
    EXPECT_EQ(hits, 102);
}

TEST(EventTest, ScopedObjectsMayOutliveTheEvent)
{
    auto e = std::make_unique<Event<>>();
    auto c = e->connect([] {});
    auto s = e->suspend();
    e.reset();
    c.disconnect(); // no crash, nothing to do
    SUCCEED();
}

TEST(EventTest, CopiedHandlersRunInBothEventsIndependently)
{
    Event<int&> a, b;
    a.add([](int& n) { n += 1; });
    b.add([](int& n) { n += 10; });
    b.copyHandlersFrom(a);
    a.clear();
    int n = 0;
    a(n);
    b(n);
    // Only b counts: its own 10 plus the copied 1, which clearing a must not take away.
    EXPECT_EQ(n, 11);
}
