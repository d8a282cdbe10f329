// Real-time stock from golden cases: a fixture of receipts and shipments, a
// script of operations, and the ledger and balances each script must leave.

#include "tests/bills/BillDatabase.h"

#include "database/procedures/BillProcedures.h"
#include "database/procedures/ProcedureRegistry.h"
#include "platform/core/Exceptions.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

class Stock : public BillDatabase {
protected:
    void SetUp() override
    {
        BillDatabase::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        run("INSERT INTO StockBillKind (BlKindNo, MasterTable, DetailTable, Direction) VALUES "
            "('TBC001', 'GoodsBill', 'GoodsRows', 1)");
        run("INSERT INTO StockBillKind (BlKindNo, MasterTable, DetailTable, Direction) VALUES "
            "('TBC003', 'GoodsBill', 'GoodsRows', -1)");
        run("INSERT INTO StockSetting (DepotNo, AllowNegativeStock) VALUES ('D2', 1)");
        bill("TBC001", "R1", "REA", {{"D1", "P1", 5}, {"D1", "P1", 3}, {"D1", "P2", 2}});
        bill("TBC001", "R2", "MAK", {{"D1", "P1", 4}});
        bill("TBC003", "S1", "REA", {{"D1", "P1", 10}});
        bill("TBC003", "S2", "REA", {{"D1", "P1", 6}});
        bill("TBC003", "S3", "REA", {{"D2", "P1", 4}});
        // The same number under another kind must never be confused with R1.
        bill("TBC003", "R1", "REA", {{"D2", "P9", 1}});
    }
    struct Row {
        const char* depot;
        const char* product;
        double num;
    };
    void bill(const char* kind, const char* no, const char* state, std::vector<Row> lines)
    {
        run("INSERT INTO GoodsBill (BlKindNo, BlNo, BlProcStateNo) VALUES (?, ?, ?)", {kind, no, state});
        int mark = 0;
        for (const Row& r : lines)
            run("INSERT INTO GoodsRows (BlKindNo, BlNo, RowMark, DepotNo, PrdWithinNo, Num) VALUES (?, ?, ?, ?, ?, ?)",
                {kind, no, ++mark, r.depot, r.product, r.num});
    }
    static QString kindOf(const QString& no) { return no.startsWith(QLatin1Char('S')) ? "TBC003" : "TBC001"; }

    // One save: the operation inside a transaction, committed when it passes.
    void calc(const QString& no, int oper, bool check)
    {
        db::Transaction t(*suite);
        procedures::timeCalculate(*suite, kindOf(no), no, oper, check);
        t.commit();
    }
    void step(const QString& text)
    {
        const QStringList w = text.split(QLatin1Char(' '));
        SCOPED_TRACE(text.toStdString());
        if (w[0] == "book") calc(w[1], 1, true);
        else if (w[0] == "unbook") calc(w[1], 2, true);
        else if (w[0] == "unbook!") calc(w[1], 2, false);
        else if (w[0] == "state") run("UPDATE GoodsBill SET BlProcStateNo = ? WHERE BlKindNo = ? AND BlNo = ?", {w[2], kindOf(w[1]), w[1]});
        else if (w[0] == "rows") run("UPDATE GoodsRows SET Num = ? WHERE BlKindNo = ? AND BlNo = ?", {w[2].toDouble(), kindOf(w[1]), w[1]});
        else if (w[0] == "refuse") {
            try {
                calc(w[2], w[1] == "book" ? 1 : 2, true);
                ADD_FAILURE() << "no refusal";
            } catch (const EDatabaseError& e) {
                EXPECT_TRUE(e.message().contains(QStringLiteral("库存不足"))) << e.message().toStdString();
            }
        } else FAIL() << "unknown step";
    }
};

struct StockCase {
    const char* name;
    std::vector<const char*> steps;
    std::vector<const char*> ledger;   // kind|bill|depot|product|num
    std::vector<const char*> balances; // depot|product|num
};

TEST_P(Stock, GoldenCases)
{
    const StockCase cases[] = {
        {"booking twice books once", {"book R1", "book R1"},
         {"TBC001|R1|D1|P1|8", "TBC001|R1|D1|P2|2"}, {"D1|P1|8", "D1|P2|2"}},
        {"a held bill books nothing until released", {"book R2", "state R2 STA", "book R2", "book R2"},
         {"TBC001|R2|D1|P1|4"}, {"D1|P1|4"}},
        {"removal reverses the booking once", {"book R1", "unbook R1", "unbook R1"}, {}, {"D1|P1|0", "D1|P2|0"}},
        {"removal reverses what was booked, not the rows as they are now", {"book R1", "rows R1 1", "unbook R1"},
         {}, {"D1|P1|0", "D1|P2|0"}},
        {"removing a bill never booked changes nothing", {"unbook R2"}, {}, {}},
        {"a forbidden shortage rolls the whole save back", {"book R1", "refuse book S1"},
         {"TBC001|R1|D1|P1|8", "TBC001|R1|D1|P2|2"}, {"D1|P1|8", "D1|P2|2"}},
        {"a depot that allows it goes below zero", {"book S3"}, {"TBC003|S3|D2|P1|-4"}, {"D2|P1|-4"}},
        {"an edit takes the receipt off unchecked and books it again",
         {"book R1", "book S2", "unbook! R1", "book R1"},
         {"TBC001|R1|D1|P1|8", "TBC001|R1|D1|P2|2", "TBC003|S2|D1|P1|-6"}, {"D1|P1|2", "D1|P2|2"}},
        {"deleting a receipt whose goods went out is refused", {"book R1", "book S2", "refuse unbook R1"},
         {"TBC001|R1|D1|P1|8", "TBC001|R1|D1|P2|2", "TBC003|S2|D1|P1|-6"}, {"D1|P1|2", "D1|P2|2"}},
    };
    for (const StockCase& c : cases) {
        SCOPED_TRACE(c.name);
        run("DELETE FROM StockLedger");
        run("DELETE FROM StockBalance");
        run("UPDATE GoodsBill SET BlProcStateNo = 'MAK' WHERE BlNo = 'R2'");
        run("UPDATE GoodsRows SET Num = 5 WHERE BlKindNo = 'TBC001' AND BlNo = 'R1' AND RowMark = 1");
        run("UPDATE GoodsRows SET Num = 3 WHERE BlKindNo = 'TBC001' AND BlNo = 'R1' AND RowMark = 2");
        run("UPDATE GoodsRows SET Num = 2 WHERE BlKindNo = 'TBC001' AND BlNo = 'R1' AND RowMark = 3");
        for (const char* s : c.steps) step(QString::fromUtf8(s));
        QStringList ledger, balances;
        for (const char* l : c.ledger) ledger << l;
        for (const char* b : c.balances) balances << b;
        EXPECT_EQ(rows("SELECT BlKindNo, BlNo, DepotNo, PrdWithinNo, Num FROM StockLedger "
                       "ORDER BY BlKindNo, BlNo, DepotNo, PrdWithinNo"),
                  ledger);
        EXPECT_EQ(rows("SELECT DepotNo, PrdWithinNo, Num FROM StockBalance ORDER BY DepotNo, PrdWithinNo"), balances);
    }
}

TEST_P(Stock, ProcedureByNameReportsAndRaises)
{
    const procedures::ProcedureDefinition* def = procedures::ProcedureRegistry::instance().find("time_calculate");
    ASSERT_NE(def, nullptr);
    auto call = [&](const char* kind, const char* no, int oper, Variant check) {
        std::vector<procedures::ProcedureParameter> params = def->parameters;
        params[1].value = kind;
        params[2].value = no;
        params[3].value = oper;
        params[4].value = check;
        def->body(procedures::ProcedureCall(*suite, params));
        return params[5].value.toString();
    };
    EXPECT_EQ(call("TBC001", "R1", 1, Variant()), QString());
    EXPECT_EQ(rows("SELECT Num FROM StockBalance WHERE DepotNo = 'D1' AND PrdWithinNo = 'P1'"), QStringList{"8"});
    // Without the check an edit's removal of stock that is gone passes and reports nothing.
    EXPECT_EQ(call("TBC003", "S2", 1, 1), QString());
    EXPECT_EQ(call("TBC001", "R1", 2, 0), QString());
    EXPECT_THROW(call("TBC003", "S1", 1, Variant()), EDatabaseError);
}

ORVIA_BOTH_BACKENDS(Stock);

} // namespace
