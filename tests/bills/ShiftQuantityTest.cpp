// Quantities carried to a source row are increments with their limit checked
// in the same statement: refused amounts, nulls, and two saves at once.

#include "tests/bills/BillDatabase.h"

#include "database/procedures/BillProcedures.h"
#include "platform/core/Exceptions.h"

#include <atomic>
#include <chrono>
#include <thread>

using namespace orvia;
using namespace orvia::testing;

namespace {

// Runs applyShiftQuantity on one source row of 10 and reads the running total AddupTurnNum back
// after it. The helper source inserts a row, take builds a request against it with Num as the
// limit, and taken returns the stored total as text. Kind, number and row mark together pick the
// row, and the default arguments of take and taken name the same one. The last test needs two
// connections of its own, because its two transactions must be open together.
class Shift : public BillDatabase {
protected:
    void source(const char* kind, const char* no, int mark, double num, Variant taken)
    {
        run("INSERT INTO GoodsRows (BlKindNo, BlNo, RowMark, Num, AddupTurnNum) VALUES (?, ?, ?, ?, ?)",
            {kind, no, mark, num, taken});
    }
    procedures::ShiftQuantity take(double quantity, const char* kind = "TBC005", const char* no = "B1", int mark = 1)
    {
        procedures::ShiftQuantity s;
        s.sourceTable = "GoodsRows";
        s.sourceKind = kind;
        s.sourceNo = no;
        s.rowMark = mark;
        s.quantity = quantity;
        s.limitField = "Num";
        return s;
    }
    QString taken(const char* kind = "TBC005", const char* no = "B1", int mark = 1)
    {
        return quantityText(scalar("SELECT AddupTurnNum FROM GoodsRows WHERE BlKindNo = ? AND BlNo = ? AND RowMark = ?",
                                   {kind, no, mark}));
    }
};

TEST_P(Shift, IncrementsAgainstTheSourceQuantity)
{
    struct Case {
        const char* name;
        Variant takenBefore;
        double quantity;
        bool refused;
        const char* takenAfter;
    } cases[] = {
        {"3 more of 10 with 8 taken is refused", 8.0, 3, true, "8"},
        {"2 more of 10 with 8 taken reaches it exactly", 8.0, 2, false, "10"},
        {"a null total counts as 0", Variant::null(), 4, false, "4"},
        {"giving back needs no room", 8.0, -3, false, "5"},
        {"nothing at all is allowed on a full row", 10.0, 0, false, "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run("DELETE FROM GoodsRows");
        // With 8 taken of 10, adding 3 would give 11 and is refused, while adding 2 gives exactly
        // 10 and passes, so the limit itself is still allowed.
        source("TBC005", "B1", 1, 10, c.takenBefore);
        // The same number under another kind is another bill, and stays untouched.
        source("TBC009", "B1", 1, 10, 0.0);
        if (c.refused) {
            // Caught by hand instead of with EXPECT_THROW, so that the message can be compared as
            // well as the type.
            try {
                procedures::applyShiftQuantity(*suite, take(c.quantity));
                ADD_FAILURE() << "not refused";
            } catch (const EDatabaseError& e) {
                EXPECT_EQ(e.message(), QStringLiteral("数量超出了。"));
            }
        } else {
            EXPECT_TRUE(procedures::applyShiftQuantity(*suite, take(c.quantity)));
        }
        EXPECT_EQ(taken(), c.takenAfter);
        EXPECT_EQ(taken("TBC009"), "0");
    }
    // A source row that is not there is skipped, not refused.
    EXPECT_FALSE(procedures::applyShiftQuantity(*suite, take(1, "TBC005", "B404")));
}

TEST_P(Shift, NamesThatAreNotPlainIdentifiersAreRefused)
{
    source("TBC005", "B1", 1, 10, 0.0);
    // Table and field names cannot be bound as SQL parameters, so they have to be checked before
    // they become statement text. Each bad name is tried in both places.
    for (const char* bad : {"GoodsRows; DELETE FROM GoodsRows", "GoodsRows--", "", "x y"}) {
        SCOPED_TRACE(bad);
        auto s = take(1);
        s.sourceTable = bad;
        EXPECT_THROW(procedures::applyShiftQuantity(*suite, s), EDatabaseError);
        s = take(1);
        s.addupField = bad;
        EXPECT_THROW(procedures::applyShiftQuantity(*suite, s), EDatabaseError);
    }
    // The row is still there with its total at 0, so no refused name reached the database as a
    // statement.
    EXPECT_EQ(taken(), "0");
}

TEST_P(Shift, TwoSavesAtOnceNeitherLoseNorPassTheSource)
{
    source("TBC005", "B1", 1, 10, 0.0);
    // Both threads write these counters. An error other than the quantity refusal lands in other,
    // where it fails the test instead of passing for a refusal.
    std::atomic<int> refused{0}, passed{0}, other{0};
    std::atomic<int> inside{0};
    auto save = [&](bool first) {
        auto conn = connect(20);
        try {
            if (!first) {
                // Start once the first save holds its transaction open.
                while (inside.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            db::Transaction t(*conn);
            procedures::applyShiftQuantity(*conn, take(6));
            if (first) {
                // Set only after the increment, so the second save starts while the first one's 6
                // is written but not committed. The pause keeps it that way long enough for the
                // two to meet.
                inside = 1;
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
            }
            t.commit();
            ++passed;
        } catch (const EDatabaseError& e) {
            if (e.message() == QStringLiteral("数量超出了。")) ++refused;
            else ++other;
        } catch (...) {
            ++other;
        }
        // Set again for the case that the first save threw before reaching its own signal;
        // otherwise the second thread would wait forever and join would never return.
        if (first) inside = 1;
    };
    std::thread a(save, true), b(save, false);
    a.join();
    b.join();
    EXPECT_EQ(passed.load(), 1);
    EXPECT_EQ(refused.load(), 1);
    EXPECT_EQ(other.load(), 0);
    // 6 and 6 make 12, over the 10 of the source. A total of 12 would mean the limit was passed,
    // and two passed saves with a total of 6 would mean a lost increment.
    EXPECT_EQ(taken(), "6");
}

ORVIA_BOTH_BACKENDS(Shift);

} // namespace
