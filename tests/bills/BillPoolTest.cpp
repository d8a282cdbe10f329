// Importance marks of records through the module components on both paths.

#include "tests/support/AdoFixture.h"

#include "framework/data/bills/TBillPool.h"

using namespace orvia;
using namespace orvia::bills;
using namespace orvia::testing;

namespace {

class BillPoolTest : public AdoTest {
protected:
    QStringList marks()
    {
        // The order covers all three key columns, so the expected lists hold on either backend
        // whatever order the rows were stored in.
        auto c = db->query(QStringLiteral("SELECT RegNo, RelevancyManNo, PutInManNo, ImportDegreeNo FROM TAF313 "
                                          "ORDER BY RegNo, RelevancyManNo, PutInManNo"));
        QStringList out;
        while (c->next()) {
            QStringList cells;
            for (int i = 0; i < 4; ++i) cells << (c->isNull(i) ? QStringLiteral("null") : c->getString(i));
            out << cells.join(u'|');
        }
        return out;
    }
};

TEST_P(BillPoolTest, MarksArePutUpdatedAndRemovedPerOperator)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = connect(path);
        // Both paths write to the same table, so each pass clears it and starts from the same
        // state.
        direct("DELETE FROM TAF313");
        TBillPool pool(conn.get());
        EXPECT_TRUE(TBillPool::IsPoolKind("TDF005_1"));
        EXPECT_FALSE(TBillPool::IsPoolKind("TDF005"));

        // The quote in R'2 has to reach the table as data, and the empty degree is stored as null.
        // The fourth argument fills RelevancyManNo and the last one PutInManNo.
        pool.SetImportDegree(1, "TDF005_1", {"R1", "R'2"}, {"E1"}, "", "E1");
        EXPECT_EQ(marks(), QStringList({"R'2|E1|E1|null", "R1|E1|E1|null"}));
        // The same record by the same operator again: its degree changes, no second row.
        pool.SetImportDegree(1, "TDF005_1", {"R1"}, {"E1"}, "A", "E1");
        EXPECT_EQ(marks(), QStringList({"R'2|E1|E1|null", "R1|E1|E1|A"}));
        // Put in by another operator for E1: the update reaches it all the same.
        pool.SetImportDegree(1, "TDF005_1", {"R3"}, {"E1"}, "", "E9");
        // Rows are matched by RelevancyManNo and not by who put them in: R3, put in by E9 for E1,
        // gets B, while R1 is not in the list and keeps A.
        pool.UpdateImportDegree(1, "TDF005_1", "B", "E1", {"R3", "R'2"});
        EXPECT_EQ(marks(), QStringList({"R'2|E1|E1|B", "R1|E1|E1|A", "R3|E1|E9|B"}));
        // Deleting matches the same way, so R3 goes although E9 put it in; only R'2 is left.
        pool.DeleteMarks(1, "TDF005_1", "E1", {"R1", "R3"});
        EXPECT_EQ(marks(), QStringList({"R'2|E1|E1|B"}));
    }
}

TEST_P(BillPoolTest, PoolConditionSelectsTheOperatorsRecords)
{
    auto conn = connect(Path::Local);
    direct("DELETE FROM TAF313");
    TBillPool pool(conn.get());
    pool.SetImportDegree(1, "TDF005_1", {"R1"}, {"E1"}, "A", "E1");
    pool.SetImportDegree(1, "TDF005_1", {"R2"}, {"E1"}, "", "E1");
    pool.SetImportDegree(1, "TDF005_1", {"R3"}, {"E2"}, "A", "E2");
    // Returns the records that the condition for operator E1 lets through. The literal ends right
    // at WHERE, so PoolCondition must bring its own leading space or bracket.
    auto regs = [&](const QStringList& degrees) {
        const QString where = TBillPool::PoolCondition("RegNo", 1, "E1", "TDF005_1", degrees);
        auto c = db->query(QStringLiteral("SELECT DISTINCT RegNo FROM TAF313 WHERE") + where + " ORDER BY RegNo");
        QStringList out;
        while (c->next()) out << c->getString(0);
        return out;
    };
    // Nothing chosen: every record of the operator, with a null degree too.
    EXPECT_EQ(regs({}), QStringList({"R1", "R2"}));
    // R3 has degree A too, but it belongs to E2 and stays out.
    EXPECT_EQ(regs({"A"}), QStringList({"R1"}));
    // The quote must stay part of the degree's value. If it closed the literal, the OR would be
    // true for each row and the list would not be empty.
    EXPECT_EQ(regs({"x') OR ('1'='1"}), QStringList());
}

ORVIA_BOTH_BACKENDS(BillPoolTest);

} // namespace
