// Real-time stock from golden cases: a fixture of receipts and shipments, a
// script of operations, and the ledger and balances each script must leave.

#include "tests/bills/BillDatabase.h"

#include "database/procedures/BillProcedures.h"
#include "database/procedures/stock/StockBooking.h"
#include "database/procedures/ProcedureRegistry.h"
#include "platform/core/Exceptions.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

// Books and unbooks small goods bills through timeCalculate and compares the StockLedger entries
// and TBC017 balances they leave. SetUp stores one StockBillLeg per bill kind, which tells the
// booking which columns hold company, quantity and cost and in which direction the goods move, and
// then the bills themselves. The golden cases are scripts of short text steps that step turns into
// bookings or table updates, with calc giving each booking its own transaction. Since the cases
// share one database, the loop puts back whatever a script may have changed before the next one
// runs. The last test reaches the same booking by its registered name.
class Stock : public BillDatabase {
protected:
    void SetUp() override
    {
        BillDatabase::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so without
        // this line the inserts below would run with no usable database.
        if (IsSkipped() || HasFatalFailure()) return;
        // Receipts come in at their amounts; deliveries go out in the bill's company;
        // returns go out only once handed over (PutInMark 2).
        leg("TBC001", "", "L.Num", "L.TxSum", 1);
        // No cost column is named, so these goods leave at the average price of the balance. The
        // bill's own company is used when it has one, else the depot's.
        leg("TBC003", "M.ComNo", "Num", "", -1);
        leg("TBC001_2", "", "Num", "", -1, "M.PutInMark", "2");
        // A leading exclamation mark turns the condition round: the leg applies to bills whose
        // company is not C2, so U1 books and U2 does not.
        leg("TBC001_3", "", "Num", "TxSum", 1, "M.ComNo", "!C2");
        // D1 refuses to go below zero and D2 allows it. Both belong to C1, which is the company
        // booked for bills that name none.
        run("INSERT INTO TAF062 (DepotNo, DepotName, AscrpComNo, MinusStockMark) VALUES ('D1', '北库', 'C1', 0), "
            "('D2', '南库', 'C1', 1)");
        // The row is replaced so that its values are known. Going by the control step below,
        // StopUseState 1 means the control is in force, and StartType 1 makes it only warn.
        run("DELETE FROM TAS115 WHERE FunctionNo = '39'");
        run("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState, StartType) VALUES ('39', '负库存控制', 1, 0)");
        // The first two rows share depot and product and are booked as one entry: 5 + 3 = 8 pieces
        // for 50 + 36 = 86, a price of 10.75.
        bill("TBC001", "R1", "REA", {{"D1", "P1", 5, 50}, {"D1", "P1", 3, 36}, {"D1", "P2", 2, 10}});
        // In state MAK booking this bill does nothing; a script has to move it to another state
        // first.
        bill("TBC001", "R2", "MAK", {{"D1", "P1", 4, 48}});
        bill("TBC001", "R3", "REA", {{"D1", "P3", 3, 10}});
        bill("TBC003", "S1", "REA", {{"D1", "P1", 10}});
        bill("TBC003", "S2", "REA", {{"D1", "P1", 6}});
        bill("TBC003", "S3", "REA", {{"D2", "P1", 4}});
        bill("TBC003", "S4", "REA", {{"D1", "P3", 1}});
        bill("TBC003", "S5", "REA", {{"D1", "P3", 2}});
        bill("TBC003", "S6", "REA", {{"D2", "P1", 2}}, "C2");
        bill("TBC001_2", "T1", "REA", {{"D1", "P1", 1}});
        bill("TBC001_3", "U1", "REA", {{"D1", "P4", 2, 8}});
        bill("TBC001_3", "U2", "REA", {{"D1", "P4", 5, 5}}, "C2");
        // The same number under another kind must never be confused with R1.
        bill("TBC003", "R1", "REA", {{"D2", "P9", 1}});
    }
    void leg(const char* kind, const char* company, const char* quantity, const char* cost, int direction,
             const char* condition = "", const char* value = "")
    {
        // An empty argument is stored as SQL null, which is how a leg says it has no company
        // column, cost column or condition.
        auto text = [](const char* t) { return *t ? Variant(t) : Variant::null(); };
        run("INSERT INTO StockBillLeg (BlKindNo, LegNo, MasterTable, LineTable, ComColumn, DepotColumn, ProductColumn, "
            "QuantityColumn, CostColumn, Direction, ConditionColumn, ConditionValue) "
            "VALUES (?, 1, 'GoodsBill', 'GoodsRows', ?, 'L.DepotNo', 'L.PrdWithinNo', ?, ?, ?, ?, ?)",
            {kind, text(company), quantity, text(cost), direction, text(condition), text(value)});
    }
    struct Row {
        const char* depot;
        const char* product;
        double num;
        double amount = 0;
    };
    void bill(const char* kind, const char* no, const char* state, std::vector<Row> lines, const char* company = nullptr)
    {
        // PutInMark starts at 1, so the T1 return, whose leg asks for 2, is held until the
        // handover step.
        run("INSERT INTO GoodsBill (BlKindNo, BlNo, BlProcStateNo, ComNo, PutInMark) VALUES (?, ?, ?, ?, 1)",
            {kind, no, state, company ? Variant(company) : Variant::null()});
        // Rows are numbered from 1 in list order; GoldenCases relies on these marks when it
        // restores the rows of R1.
        int mark = 0;
        for (const Row& r : lines)
            run("INSERT INTO GoodsRows (BlKindNo, BlNo, RowMark, DepotNo, PrdWithinNo, Num, TxSum) VALUES (?, ?, ?, ?, ?, ?, ?)",
                {kind, no, ++mark, r.depot, r.product, r.num, r.amount});
    }
    static QString kindOf(const QString& no)
    {
        // The first letter of the number gives the kind, with TBC001 for the rest. A step naming
        // R1 therefore means the receipt, and the TBC003 bill of that number is never booked by a
        // script.
        return no.startsWith(QLatin1Char('S'))   ? "TBC003"
               : no.startsWith(QLatin1Char('T')) ? "TBC001_2"
               : no.startsWith(QLatin1Char('U')) ? "TBC001_3"
                                                 : "TBC001";
    }

    // One save: the operation inside a transaction, committed when it passes.
    void calc(const QString& no, int oper, bool check)
    {
        // When timeCalculate throws, commit is not reached and the transaction is undone as it
        // goes out of scope. The refusal cases depend on this to find ledger and balances
        // unchanged.
        db::Transaction t(*suite);
        // Operation 1 books and 2 takes the booking off. With check false a removal may leave less
        // than nothing in stock, as an edit needs between its removal and its new booking.
        procedures::timeCalculate(*suite, kindOf(no), no, oper, check);
        t.commit();
    }
    void step(const QString& text)
    {
        // Words are taken by position after a split at single spaces: the action, the bill number,
        // then a value. In a refuse step the operation comes second and the bill third.
        const QStringList w = text.split(QLatin1Char(' '));
        SCOPED_TRACE(text.toStdString());
        if (w[0] == "book") calc(w[1], 1, true);
        else if (w[0] == "unbook") calc(w[1], 2, true);
        else if (w[0] == "unbook!") calc(w[1], 2, false);
        else if (w[0] == "state") run("UPDATE GoodsBill SET BlProcStateNo = ? WHERE BlKindNo = ? AND BlNo = ?", {w[2], kindOf(w[1]), w[1]});
        else if (w[0] == "handover") run("UPDATE GoodsBill SET PutInMark = 2 WHERE BlKindNo = ? AND BlNo = ?", {kindOf(w[1]), w[1]});
        else if (w[0] == "rows") run("UPDATE GoodsRows SET Num = ? WHERE BlKindNo = ? AND BlNo = ?", {w[2].toDouble(), kindOf(w[1]), w[1]});
        else if (w[0] == "control") run("UPDATE TAS115 SET StopUseState = ?, StartType = ? WHERE FunctionNo = '39'",
                                       {w[1] == "off" ? 0 : 1, w[1] == "warn" ? 1 : 0});
        else if (w[0] == "refuse") {
            try {
                calc(w[2], w[1] == "book" ? 1 : 2, true);
                ADD_FAILURE() << "no refusal";
            } catch (const EDatabaseError& e) {
                // The message must name the depot as well as the shortage; both refusal scripts
                // run short in D1, whose name is looked for here.
                EXPECT_TRUE(e.message().contains(QStringLiteral("库存不足"))) << e.message().toStdString();
                EXPECT_TRUE(e.message().contains(QStringLiteral("北库"))) << e.message().toStdString();
            }
        } else FAIL() << "unknown step";
    }
};

// Expected rows are columns joined with a bar, in the order of the queries in GoldenCases. An
// empty list means the table must hold no rows at all.
struct StockCase {
    const char* name;
    std::vector<const char*> steps;
    std::vector<const char*> ledger; // kind|bill|company|depot|product|num|cost
    std::vector<const char*> stock;  // company|depot|product|num|cost|price
};

TEST_P(Stock, GoldenCases)
{
    // Goods out cost quantity times average price: S2 takes 6 x 10.75 = 64.5 and leaves 2 pieces
    // for 21.5. Removing R1 after that would give 2 - 8 = -6 pieces, which is refused with the
    // check and allowed without it. For P3, 3 pieces cost 10: S4 takes 3.33, and S5 empties the
    // stock and takes the remaining 6.67, so no rounding rest stays behind.
    const StockCase cases[] = {
        {"booking twice books once, at the bill's cost", {"book R1", "book R1"},
         {"TBC001|R1|C1|D1|P1|8|86", "TBC001|R1|C1|D1|P2|2|10"}, {"C1|D1|P1|8|86|10.75", "C1|D1|P2|2|10|5"}},
        {"a held bill books nothing until released", {"book R2", "state R2 STA", "book R2", "book R2"},
         {"TBC001|R2|C1|D1|P1|4|48"}, {"C1|D1|P1|4|48|12"}},
        {"removal reverses the booking once, the price stays", {"book R1", "unbook R1", "unbook R1"}, {},
         {"C1|D1|P1|0|0|10.75", "C1|D1|P2|0|0|5"}},
        {"removal reverses what was booked, not the rows as they are now", {"book R1", "rows R1 1", "unbook R1"}, {},
         {"C1|D1|P1|0|0|10.75", "C1|D1|P2|0|0|5"}},
        {"removing a bill never booked changes nothing", {"unbook R2"}, {}, {}},
        {"a forbidden shortage rolls the whole save back", {"book R1", "refuse book S1"},
         {"TBC001|R1|C1|D1|P1|8|86", "TBC001|R1|C1|D1|P2|2|10"}, {"C1|D1|P1|8|86|10.75", "C1|D1|P2|2|10|5"}},
        {"a depot that allows it goes below zero", {"book S3"}, {"TBC003|S3|C1|D2|P1|-4|0"}, {"C1|D2|P1|-4|0|0"}},
        {"a bill's own company comes before its depot's", {"book S6"}, {"TBC003|S6|C2|D2|P1|-2|0"}, {"C2|D2|P1|-2|0|0"}},
        {"goods out take the average price", {"book R1", "book S2"},
         {"TBC001|R1|C1|D1|P1|8|86", "TBC001|R1|C1|D1|P2|2|10", "TBC003|S2|C1|D1|P1|-6|-64.5"},
         {"C1|D1|P1|2|21.5|10.75", "C1|D1|P2|2|10|5"}},
        {"the last of the stock takes all the cost left", {"book R3", "book S4", "book S5"},
         {"TBC001|R3|C1|D1|P3|3|10", "TBC003|S4|C1|D1|P3|-1|-3.33", "TBC003|S5|C1|D1|P3|-2|-6.67"},
         {"C1|D1|P3|0|0|3.3333"}},
        {"an edit takes the receipt off unchecked and books it again",
         {"book R1", "book S2", "unbook! R1", "book R1"},
         {"TBC001|R1|C1|D1|P1|8|86", "TBC001|R1|C1|D1|P2|2|10", "TBC003|S2|C1|D1|P1|-6|-64.5"},
         {"C1|D1|P1|2|21.5|10.75", "C1|D1|P2|2|10|5"}},
        {"deleting a receipt whose goods went out is refused", {"book R1", "book S2", "refuse unbook R1"},
         {"TBC001|R1|C1|D1|P1|8|86", "TBC001|R1|C1|D1|P2|2|10", "TBC003|S2|C1|D1|P1|-6|-64.5"},
         {"C1|D1|P1|2|21.5|10.75", "C1|D1|P2|2|10|5"}},
        {"a control that only warns lets the server book", {"control warn", "book S1"}, {"TBC003|S1|C1|D1|P1|-10|0"},
         {"C1|D1|P1|-10|0|0"}},
        {"without negative-stock control nothing is refused", {"control off", "book S1"}, {"TBC003|S1|C1|D1|P1|-10|0"},
         {"C1|D1|P1|-10|0|0"}},
        {"a leg's condition holds the bill until it is met", {"book R1", "book T1", "handover T1", "book T1"},
         {"TBC001|R1|C1|D1|P1|8|86", "TBC001|R1|C1|D1|P2|2|10", "TBC001_2|T1|C1|D1|P1|-1|-10.75"},
         {"C1|D1|P1|7|75.25|10.75", "C1|D1|P2|2|10|5"}},
        {"a leg may exclude one value of a column", {"book U1", "book U2"}, {"TBC001_3|U1|C1|D1|P4|2|8"},
         {"C1|D1|P4|2|8|4"}},
    };
    for (const StockCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Booking again is skipped when a bill is already in the ledger, so entries left from the
        // previous case would make later bookings do nothing.
        run("DELETE FROM StockLedger");
        run("DELETE FROM TBC017");
        run("UPDATE TAS115 SET StopUseState = 1, StartType = 0 WHERE FunctionNo = '39'");
        run("UPDATE GoodsBill SET BlProcStateNo = 'MAK' WHERE BlNo = 'R2'");
        run("UPDATE GoodsBill SET PutInMark = 1");
        // Restored row by row, because the rows step writes one quantity to all three rows of R1.
        run("UPDATE GoodsRows SET Num = 5 WHERE BlKindNo = 'TBC001' AND BlNo = 'R1' AND RowMark = 1");
        run("UPDATE GoodsRows SET Num = 3 WHERE BlKindNo = 'TBC001' AND BlNo = 'R1' AND RowMark = 2");
        run("UPDATE GoodsRows SET Num = 2 WHERE BlKindNo = 'TBC001' AND BlNo = 'R1' AND RowMark = 3");
        for (const char* s : c.steps) step(QString::fromUtf8(s));
        QStringList ledger, stock;
        for (const char* l : c.ledger) ledger << l;
        for (const char* b : c.stock) stock << b;
        // Both queries are sorted, so the lists must match in order as well as in content.
        EXPECT_EQ(rows("SELECT BlKindNo, BlNo, ComNo, DepotNo, PrdWithinNo, Num, Cost FROM StockLedger "
                       "ORDER BY BlKindNo, BlNo, DepotNo, PrdWithinNo"),
                  ledger);
        EXPECT_EQ(rows("SELECT ComNo, DepotNo, PrdWithinNo, SepDepotStNum, SepDepotStCost, StCostPrice FROM TBC017 "
                       "ORDER BY ComNo, DepotNo, PrdWithinNo"),
                  stock);
    }
}

TEST_P(Stock, ProcedureByNameReportsAndRaises)
{
    const procedures::ProcedureDefinition* def = procedures::ProcedureRegistry::instance().find("time_calculate");
    ASSERT_NE(def, nullptr);
    auto call = [&](const char* kind, const char* no, int oper, Variant check) {
        // A copy, so that the values filled in here do not stay in the registered definition.
        // Positions 1 to 4 are the inputs, and position 5 is read back as the message after the
        // body has run.
        std::vector<procedures::ProcedureParameter> params = def->parameters;
        params[1].value = kind;
        params[2].value = no;
        params[3].value = oper;
        params[4].value = check;
        def->body(procedures::ProcedureCall(*suite, params));
        return params[5].value.toString();
    };
    EXPECT_EQ(call("TBC001", "R1", 1, Variant()), QString());
    EXPECT_EQ(rows("SELECT SepDepotStNum FROM TBC017 WHERE DepotNo = 'D1' AND PrdWithinNo = 'P1'"), QStringList{"8"});
    // Without the check an edit's removal of stock that is gone passes and reports nothing.
    EXPECT_EQ(call("TBC003", "S2", 1, 1), QString());
    EXPECT_EQ(call("TBC001", "R1", 2, 0), QString());
    // A null check counts as checking: after the steps above P1 stands at 8 - 6 - 8 = -6, and S1
    // asks for 10 more.
    EXPECT_THROW(call("TBC003", "S1", 1, Variant()), EDatabaseError);
}

ORVIA_BOTH_BACKENDS(Stock);

} // namespace
