#include "platform/core/TStack.h"

#include <gtest/gtest.h>

using namespace orvia;

TEST(TStack, PushPopAndDisplacedValues)
{
    TStack s;
    EXPECT_FALSE(s.Empty()) << "a new stack is empty only once cleared";
    s.Clear();
    EXPECT_TRUE(s.Empty());
    EXPECT_TRUE(s.Displaced().isUnassigned());

    ASSERT_TRUE(s.Push(1));
    EXPECT_FALSE(s.Empty());
    ASSERT_TRUE(s.Push(QStringLiteral("two")));
    ASSERT_TRUE(s.Push(3.5));
    EXPECT_EQ(s.Count(), 3);

    Variant v;
    ASSERT_TRUE(s.GetItem(v, 1));
    EXPECT_EQ(v, Variant(1));
    ASSERT_TRUE(s.GetItem(v, s.Count()));
    EXPECT_EQ(v, Variant(3.5));
    EXPECT_FALSE(s.GetItem(v, 0));
    EXPECT_FALSE(s.GetItem(v, 4));
    EXPECT_FALSE(s.GetItem(v, -1));

    // Clear keeps the slots: the next push displaces the value first pushed.
    s.Clear();
    EXPECT_EQ(s.Count(), 0);
    ASSERT_TRUE(s.Push(QStringLiteral("new")));
    EXPECT_EQ(s.Displaced(), Variant(1));
    // Pop empties its slot, so a push after it displaces nothing.
    ASSERT_TRUE(s.Pop(v));
    EXPECT_EQ(v, Variant(QStringLiteral("new")));
    EXPECT_TRUE(s.Empty());
    ASSERT_TRUE(s.Push(7));
    EXPECT_TRUE(s.Displaced().isUnassigned());
    // The slot above still holds the value from before the clear.
    ASSERT_TRUE(s.Push(8));
    EXPECT_EQ(s.Displaced(), Variant(QStringLiteral("two")));

    // Popping an empty stack changes nothing, the output included.
    s.Clear();
    Variant untouched(42);
    EXPECT_FALSE(s.Pop(untouched));
    EXPECT_EQ(untouched, Variant(42));
    EXPECT_TRUE(s.Empty());
}

TEST(TStack, CapacityIs128)
{
    TStack s;
    s.Clear();
    for (int i = 1; i <= TStack::Capacity; ++i)
        ASSERT_TRUE(s.Push(i)) << i;
    const Variant displaced = s.Displaced();
    EXPECT_FALSE(s.Push(129));
    EXPECT_EQ(s.Count(), 128);
    EXPECT_EQ(s.Displaced(), displaced);
    Variant top;
    ASSERT_TRUE(s.Pop(top));
    EXPECT_EQ(top, Variant(128));
    EXPECT_FALSE(s.Empty());
}

// An heir that owns what it pushes, as the undo history does, sees the old value.
TEST(TStack, HeirsReadTheDisplacedValue)
{
    struct Owning : TStack {
        QList<Variant> released;
        bool Push(const Variant& value) override
        {
            const bool ok = TStack::Push(value);
            if (ok && !Displaced().isEmpty() && Displaced() != Variant(0))
                released.append(Displaced());
            return ok;
        }
    } s;
    s.Clear();
    s.Push(10);
    s.Push(0);
    s.Clear();
    s.Push(20);
    s.Push(30);
    ASSERT_EQ(s.released.size(), 1); // the 0 counts as no object
    EXPECT_EQ(s.released[0], Variant(10));
}
