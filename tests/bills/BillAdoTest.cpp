// The bill routines through the module components on both paths (a real data
// server over loopback and the same executor in this process), on both backends.

#include "tests/support/AdoFixture.h"
#include "tests/support/LogIn.h"

#include "database/procedures/AccountSetProcedures.h"
#include "framework/data/ado/TADOCommand.h"
#include "framework/data/bills/BillEditions.h"
#include "framework/data/bills/ShiftLinks.h"
#include "framework/data/bills/TBillFlow.h"
#include "framework/data/bills/TBillWriteBack.h"
#include "framework/data/bills/TTimeCalculate.h"
#include "platform/core/Exceptions.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/core/BusinessClock.h"

using namespace orvia;
using namespace orvia::bills;
using namespace orvia::testing;

namespace {

// Fixture for the bill tests. SetUp makes the tables once for a test, while clear() empties them
// between the rounds of its path loop, so a test that loops must call clear() first in each round
// or it meets the rows of the round before.
class BillAdo : public AdoTest {
protected:
    // The order matters: the procedures are registered, then the base fixture sets up, then a
    // first connection is made, and only then can the test's own tables and rows go in beside the
    // account set's.
    void SetUp() override
    {
        // Before the components' fixture, whose stand-ins would otherwise take the numbering names.
        procedures::registerAccountSetProcedures();
        AdoTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here. Without this the statements below would run with no database
        // prepared.
        if (IsSkipped() || HasFatalFailure()) return;
        // The first connection installs the account set's tables.
        connect(Path::Local);
        // One master table serves several kinds (TBC001, TBC999, TBC005_2, TBC009_6, TBC003), and
        // bills are told apart by BlKindNo together with BlNo. No key is declared, so nothing in
        // the table stops two rows with the same pair.
        direct("CREATE TABLE GoodsBill (BlKindNo varchar(30), BlNo varchar(30), BlProcStateNo varchar(10), "
               "BlActStateNo varchar(10), ShiftToBlKindNo varchar(30), ShiftToBN varchar(30))");
        // Holds the rows of source bills and of the bills made from them alike, separated by
        // BlKindNo. AddupTurnNum and AddupTurnTxSum on a source row carry what later bills have
        // taken from it.
        direct("CREATE TABLE GoodsRows (ID integer, BlKindNo varchar(30), BlNo varchar(30), RowMark integer, "
               "ShiftToBlRowMark integer, DepotNo varchar(30), PrdWithinNo varchar(30), Num numeric(18,4), "
               "TxSum numeric(18,4), Price numeric(18,4), AddupTurnNum numeric(18,4), AddupTurnTxSum numeric(18,4))");
        // Removed first so that TBC001 has a single table name, whatever the installed tables
        // brought along. SetBillKind finds the master table of a kind through these rows.
        direct("DELETE FROM TAS003 WHERE BlKindNo = 'TBC001'");
        direct("INSERT INTO TAS003 (BlKindNo, TableName) VALUES ('TBC001', 'GoodsBill')");
        // A second kind on the same master table, which lets the tests show that a change to one
        // kind leaves a bill of the other alone.
        direct("INSERT INTO TAS003 (BlKindNo, TableName) VALUES ('TBC999', 'GoodsBill')");
    }
    void clear()
    {
        reset();
        // TAS003 is left out on purpose of this list: its two rows come from SetUp and have to
        // last for all rounds. Tables that a single test creates or fills beyond these are emptied
        // by that test.
        for (const char* t : {"GoodsBill", "GoodsRows", "TCC010", "TAS060", "TBC039", "TAS097", "TAS098", "StockLedger",
                              "TBC017", "StockBillLeg"})
            direct(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }
    int64_t count(const QString& text) { return scalar(text).toInt64(); }
    // What has been taken from the borrowing row, as text. The conversion through double drops the
    // four decimals of the column, so 8.0000 reads "8" on either backend. It expects one TBC005
    // row; TBC005_2 does not match, as the kind is compared whole.
    QString taken() { return QString::number(scalar("SELECT AddupTurnNum FROM GoodsRows WHERE BlKindNo = 'TBC005'").toDouble()); }
};

// Walks one bill up through the states and back down, and counts its pool entry after each step.
// The log is then checked for one entry per crossing, not one per state change.
TEST_P(BillAdo, StateChangesHandBillsToThePoolAndTakeThemOut)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        clear();
        direct("INSERT INTO GoodsBill (BlKindNo, BlNo, BlProcStateNo) VALUES ('TBC001', 'G1', 'STA')");
        direct("INSERT INTO GoodsBill (BlKindNo, BlNo, BlProcStateNo) VALUES ('TBC999', 'X1', 'STA')");
        auto conn = connect(path);
        // The pool's log entries are written for the logged-in operator (the
        // super user: the account set's kinds have no objects whose rights another would hold).
        addOperator(*db, 1, QStringLiteral("pw"));
        ASSERT_EQ(logIn(*conn, 1, QStringLiteral("pw")), 0);
        TBillFlow flow;
        flow.Connection = conn.get();
        // Sets TableName from TAS003, so it needs the connection first. BlNo and KeyField must
        // follow before a state can be read or set.
        flow.SetBillKind("TBC001");
        EXPECT_EQ(flow.TableName, "GoodsBill");
        flow.BlNo = "G1";
        flow.KeyField = "BlNo";
        // The expected count turns between INS (order 2) and REA (order 3). The steps go REA, MID,
        // END to show that a bill already in the pool is not entered twice, then fall to STA, MAK
        // and INS to show that one already out stays out.
        struct Step {
            const char* state;
            int inPool;
        } steps[] = {{"REA", 1}, {"MID", 1}, {"END", 1}, {"STA", 0}, {"MAK", 0}, {"INS", 0}};
        for (const Step& s : steps) {
            SCOPED_TRACE(s.state);
            // Inside a transaction the update and the hand-over travel together.
            conn->BeginTrans();
            flow.SetBillState(s.state);
            conn->CommitTrans();
            EXPECT_EQ(flow.GetBillState(), s.state);
            // Read after the commit through the test's own database access, not through the
            // connection under test, so it sees what was really stored.
            EXPECT_EQ(count("SELECT COUNT(*) FROM TCC010 WHERE BlKindNo = 'TBC001' AND BlNo = 'G1'"), s.inPool);
        }
        // Each hand-over is logged once it succeeded.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAS060 WHERE BlNo = 'G1' AND Operation = '%1'")
                            .arg(QStringLiteral("转入往来"))),
                  1);
        // Three steps ended outside the pool, but only END to STA took an entry out, hence one
        // removal and not three.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAS060 WHERE BlNo = 'G1' AND Operation = '%1'")
                            .arg(QStringLiteral("删除往来"))),
                  1);
        // A kind that never enters the pool.
        TBillFlow other;
        other.Connection = conn.get();
        other.SetBillKind("TBC999");
        other.BlNo = "X1";
        other.KeyField = "BlNo";
        other.SetBillState("REA");
        // Counts the whole pool without naming a kind: G1 has left it by now and X1 must not have
        // entered, although REA is a state that brought G1 in.
        EXPECT_EQ(count("SELECT COUNT(*) FROM TCC010"), 0);

        // G1 was inserted without a BlActStateNo, so neither mark read here can come from the
        // test's own insert.
        flow.SetTextMarkPause();
        EXPECT_EQ(flow.GetTextMark(), "Pause");
        flow.SetTextMarkActive();
        EXPECT_EQ(flow.GetTextMark(), "Active");

        // No such bill exists. Reading its state has to raise an error, since an empty text would
        // pass for a state of order 0.
        flow.BlNo = "G404";
        EXPECT_THROW(flow.GetBillState(), EDatabaseError);
        TBillFlow unknown;
        unknown.Connection = conn.get();
        // Caught by hand because the message and the object's condition afterwards are both
        // checked. ADD_FAILURE records without throwing, so it does not land in the handler below.
        try {
            unknown.SetBillKind("TZZ001");
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("在系统表“TAS003”中，没有找到与指定单据种类“TZZ001”对应的主表名称"));
            // A failed lookup must leave no table name behind, or later calls could address a
            // table that does not belong to the kind.
            EXPECT_TRUE(unknown.TableName.isEmpty());
        }
    }
}

// Two kinds keep their bills in one table and number them each on its own:
// a state change finds its bill by kind and number, and a bound dataset shows
// the new state without sending it again at its next post.
TEST_P(BillAdo, AStateChangeFindsItsBillByKindAndShowsItInTheBoundDataSet)
{
    for (Path path : BothPaths) {
        // Under ltOptimistic the Post below reaches the table at once. Under ltBatchOptimistic it
        // stays in the dataset until UpdateBatch, which is the case where a state change and a
        // waiting edit can collide.
        for (TLockType lock : {ltOptimistic, ltBatchOptimistic}) {
            SCOPED_TRACE(pathName(path));
            SCOPED_TRACE(lock == ltOptimistic ? "posts at once" : "posts at UpdateBatch");
            clear();
            // Both bills are N1 and begin with the same states, so a statement that looks for the
            // number alone would change both, and the checks on TBC001 below would catch it.
            direct("INSERT INTO GoodsBill (BlKindNo, BlNo, BlProcStateNo, BlActStateNo) VALUES ('TBC001', 'N1', 'STA', 'Active')");
            direct("INSERT INTO GoodsBill (BlKindNo, BlNo, BlProcStateNo, BlActStateNo) VALUES ('TBC999', 'N1', 'STA', 'Active')");
            auto conn = connect(path);
            auto bound = dataSet(*conn, "SELECT * FROM GoodsBill WHERE BlKindNo='TBC999' AND BlNo='N1'", lock);
            bound->Open();
            // An edit of the owner's that is still pending when the state changes.
            bound->Edit();
            bound->FieldByName("ShiftToBN").SetValue(QStringLiteral("D7"));
            bound->Post();

            TBillFlow flow;
            flow.Connection = conn.get();
            flow.SetBillKind("TBC999");
            flow.BlNo = "N1";
            flow.KeyField = "BlNo";
            // With a dataset bound, the state change has two places to keep in step: the table row
            // and the record the dataset already holds.
            flow.DataSet = bound.get();
            ASSERT_NO_THROW(flow.SetBillState("MID"));
            // Checked before UpdateBatch, so the dataset shows the new state by itself and not
            // because it was sent or read again.
            EXPECT_EQ(bound->FieldByName("BlProcStateNo").AsString(), "MID");
            // In batch mode this sends the waiting D7. The table row has moved from STA to MID
            // meanwhile, so an update that looked for the old state would find no row; it must go
            // through without an error and leave MID standing.
            ASSERT_NO_THROW(bound->UpdateBatch());
            flow.SetTextMarkPause();

            EXPECT_EQ(scalar("SELECT BlProcStateNo FROM GoodsBill WHERE BlKindNo='TBC999'").toString(), "MID");
            EXPECT_EQ(scalar("SELECT ShiftToBN FROM GoodsBill WHERE BlKindNo='TBC999'").toString(), "D7");
            // The bill of the other kind keeps its state and its mark, which covers SetBillState
            // and SetTextMarkPause both.
            EXPECT_EQ(scalar("SELECT BlProcStateNo FROM GoodsBill WHERE BlKindNo='TBC001'").toString(), "STA");
            EXPECT_EQ(scalar("SELECT BlActStateNo FROM GoodsBill WHERE BlKindNo='TBC001'").toString(), "Active");

            // Without a dataset the other kind's bill of the same number reads on its own.
            TBillFlow first;
            first.Connection = conn.get();
            first.SetBillKind("TBC001");
            first.BlNo = "N1";
            first.KeyField = "BlNo";
            EXPECT_EQ(first.GetBillState(), "STA");
            EXPECT_EQ(first.GetTextMark(), "Active");
            EXPECT_EQ(flow.GetTextMark(), "Pause");
        }
    }
}

// These functions need no table; the orders fix the sequence of states that the steps of the pool
// test rely on.
TEST_P(BillAdo, StateOrderAndPoolEntryStates)
{
    // Matching is exact: lower-case "rea" and the empty text give 0, the same as MAK. A result of
    // 0 therefore does not prove that the state is MAK.
    const std::pair<const char*, int> orders[] = {{"MAK", 0}, {"STA", 1}, {"INS", 2}, {"REA", 3},
                                                  {"MID", 4}, {"END", 5}, {"", 0},    {"rea", 0}};
    for (const auto& [state, order] : orders) EXPECT_EQ(GetBillStateOrder(state), order) << state;
    // The state at which a bill enters the pool depends on its kind: REA for one, END for another,
    // and an empty text for TBC005, which has none.
    EXPECT_EQ(GetPoolEntryState("TBC003_5"), "REA");
    EXPECT_EQ(GetPoolEntryState("TCB017"), "END");
    EXPECT_EQ(GetPoolEntryState("TBC005"), "");
}

// A return bill of kind TBC005_2 against the borrowing TBC005 "B1", row 1 of 10.
class WriteBack : public BillAdo {
protected:
    // Plays one save of the return bill: write-back inside a transaction, then replacement of the
    // stored rows. The write-back compares the given rows with those stored by the call before, so
    // a sequence of calls acts like repeated edits of one bill. With stored false the stored rows
    // are left as they were.
    void bill(TADOConnection& conn, std::vector<double> nums, bool stored, bool check = true)
    {
        auto master = dataSet(conn, "SELECT * FROM GoodsBill WHERE BlKindNo = 'TBC005_2' AND BlNo = 'R1'");
        master->Open();
        TClientDataSet rows;
        rows.FieldDefs().Add("ShiftToBlRowMark", ftInteger);
        rows.FieldDefs().Add("Num", ftFloat);
        rows.FieldDefs().Add("TxSum", ftFloat);
        rows.CreateDataSet();
        // Each row points at source row 1, so several quantities in one call add up on the same
        // source row. The sum is ten times the quantity.
        for (double n : nums) rows.AppendRecord({1, n, n * 10});
        TBillWriteBack wb("TBC005", master.get(), &rows);
        wb.DetailTable = "GoodsRows";
        wb.SourceTable = "GoodsRows";
        // Names the source column that bounds the total taken. For B1 that is Num = 10, so a bill
        // of 11 is refused.
        wb.LimitField = check ? "Num" : "";
        conn.BeginTrans();
        try {
            wb.WriteBack();
            conn.CommitTrans();
        } catch (...) {
            // The transaction may have ended already when the error arrives, for instance in
            // CommitTrans, so it is asked for before rolling back. The error is passed on because
            // the caller checks its text.
            if (conn.InTransaction()) conn.RollbackTrans();
            throw;
        }
        if (!stored) return;
        // The save writes the bill's rows after the write-back.
        direct("DELETE FROM GoodsRows WHERE BlKindNo = 'TBC005_2'");
        // With no quantities the loop adds nothing and the delete above stands alone, which is how
        // a deleted bill is played.
        for (double n : nums)
            direct(QStringLiteral("INSERT INTO GoodsRows (BlKindNo, BlNo, ShiftToBlRowMark, Num, TxSum) "
                                  "VALUES ('TBC005_2', 'R1', 1, %1, %2)")
                       .arg(n)
                       .arg(n * 10));
    }
};

// Follows one source row through creation, two edits, a refused edit and a deletion. After each
// step the total must equal the quantity of the bill as it stands, never the sum of all saves.
TEST_P(WriteBack, IncrementsOfTheSourceRowFollowTheBill)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        clear();
        // The master names the source bill (TBC005, B1) and the rows add the row mark. The
        // write-back needs both to find the source row.
        direct("INSERT INTO GoodsBill (BlKindNo, BlNo, ShiftToBlKindNo, ShiftToBN) VALUES ('TBC005_2', 'R1', 'TBC005', 'B1')");
        // The total starts as NULL, not 0. The first save must still arrive at 8, so a NULL has to
        // count as nothing taken.
        direct("INSERT INTO GoodsRows (BlKindNo, BlNo, RowMark, Num, AddupTurnNum) VALUES ('TBC005', 'B1', 1, 10, NULL)");
        // The same number under another kind is not the source.
        direct("INSERT INTO GoodsRows (BlKindNo, BlNo, RowMark, Num, AddupTurnNum) VALUES ('TBC009', 'B1', 1, 10, 0)");
        auto conn = connect(path);
        // Two rows of the bill draw on one source row: 5 + 3 = 8.
        bill(*conn, {5, 3}, true);
        EXPECT_EQ(taken(), "8");
        // Changed from 5 + 3 to 2: the stored 8 off, the current 2 on.
        bill(*conn, {2}, true);
        EXPECT_EQ(taken(), "2");
        // The stored 2 comes off and 2 + 6 goes on: 2 - 2 + 8 = 8. Adding without taking off would
        // give 10, which is still within the limit and would pass unnoticed but for the check
        // below.
        bill(*conn, {2, 6}, true);
        EXPECT_EQ(taken(), "8");
        // 3 more of 10 with 8 taken is refused, and the whole save with it.
        try {
            bill(*conn, {2, 6, 3}, false);
            ADD_FAILURE() << "not refused";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("数量超出了。"))) << e.message().toStdString();
        }
        EXPECT_EQ(taken(), "8");
        // Deleting the bill takes all of it off.
        bill(*conn, {}, true);
        // The write-back had no current rows to work from, so the 8 it took off can only come from
        // the stored ones. That is why it must run before those are deleted.
        EXPECT_EQ(taken(), "0");
        EXPECT_EQ(scalar("SELECT AddupTurnNum FROM GoodsRows WHERE BlKindNo = 'TBC009'").toDouble(), 0.0);
    }
}

// A source table whose row mark and bill number go by other names: the
// write-back reaches it through the names it is given, and a name that the
// table lacks fails the save before anything is written.
TEST_P(WriteBack, SourceColumnsAreTheNamedOnes)
{
    // Made once, ahead of the loop, since both rounds share the database. clear() does not know
    // this table, so each round empties it itself.
    direct("CREATE TABLE LentRows (LineKey integer, BlKindNo varchar(30), DocNo varchar(30), LineMark integer, "
           "Num numeric(18,4), AddupTurnNum numeric(18,4), AddupTurnTxSum numeric(18,4))");
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        clear();
        direct("DELETE FROM LentRows");
        direct("INSERT INTO GoodsBill (BlKindNo, BlNo, ShiftToBlKindNo, ShiftToBN) VALUES ('TBC005_2', 'R1', 'TBC005', 'B1')");
        // The total starts at 1 rather than 0, so that a write (1 + 4 = 5) and an untouched row
        // (1) are both distinct from a row set to the bill's quantity alone (4).
        direct("INSERT INTO LentRows (LineKey, BlKindNo, DocNo, LineMark, Num, AddupTurnNum) VALUES (7, 'TBC005', 'B1', 1, 10, 1)");
        auto conn = connect(path);
        auto master = dataSet(*conn, "SELECT * FROM GoodsBill WHERE BlKindNo = 'TBC005_2' AND BlNo = 'R1'");
        master->Open();
        TClientDataSet rows;
        rows.FieldDefs().Add("ShiftToBlRowMark", ftInteger);
        rows.FieldDefs().Add("Num", ftFloat);
        rows.FieldDefs().Add("TxSum", ftFloat);
        rows.CreateDataSet();
        rows.AppendRecord({1, 4, 40});
        struct Case { const char* key; const char* mark; const char* billNo; const char* detailKey; bool writes; };
        // The first case names columns that exist. Each of the others changes one name to a column
        // its table lacks: LentRows has no RowMark and no BlNo, GoodsRows has no NoSuchKey. A
        // failure thus points at a single setting.
        const Case cases[] = {
            {"LineKey", "LineMark", "DocNo", "ID", true},
            {"LineKey", "RowMark", "DocNo", "ID", false},
            {"LineKey", "LineMark", "BlNo", "ID", false},
            {"LineKey", "LineMark", "DocNo", "NoSuchKey", false},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.key) + "/" + c.mark + "/" + c.billNo + "/" + c.detailKey);
            // Puts the total back, as the first case leaves it at 5.
            direct("UPDATE LentRows SET AddupTurnNum = 1");
            TBillWriteBack wb("TBC005", master.get(), &rows);
            wb.DetailTable = "GoodsRows";
            wb.SourceTable = "LentRows";
            wb.SourceKeyField = c.key;
            wb.RowMarkField = c.mark;
            wb.SourceBillNoField = c.billNo;
            wb.DetailKeyField = c.detailKey;
            if (c.writes) {
                wb.WriteBack();
            } else {
                // The test opens no transaction around this call, so the total of 1 checked next
                // does not rest on a rollback made here: the missing name has to be noticed ahead
                // of the update.
                EXPECT_ANY_THROW(wb.WriteBack());
            }
            EXPECT_EQ(scalar("SELECT AddupTurnNum FROM LentRows").toDouble(), c.writes ? 5.0 : 1.0);
        }
    }
}

// Saves a bill whose rows come from two source bills, then changes its sources, then asks for too
// much. Links, source totals and the merged row are checked together, because they must agree
// after each save.
TEST_P(WriteBack, LinkRowsFollowABillMadeFromSeveralSources)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        clear();
        direct("INSERT INTO GoodsBill (BlKindNo, BlNo) VALUES ('TBC005_2', 'R1')");
        // B1 and B2 share row mark 1 and differ in number and price, so a link or total found by
        // row mark alone would land on the wrong source.
        direct("INSERT INTO GoodsRows (BlKindNo, BlNo, RowMark, Num, AddupTurnNum, Price) VALUES ('TBC005', 'B1', 1, 10, 0, 2)");
        direct("INSERT INTO GoodsRows (BlKindNo, BlNo, RowMark, Num, AddupTurnNum, Price) VALUES ('TBC005', 'B2', 1, 10, 0, 3)");
        direct("INSERT INTO GoodsRows (BlKindNo, BlNo, RowMark, PrdWithinNo, Num) VALUES ('TBC005_2', 'R1', 9, 'OLD', 1)");
        auto conn = connect(path);
        // One save of the bill from (source, quantity, price) lines. All lines carry product P1,
        // which lets them merge. The stored rows are not written afterwards, so GoodsRows holds
        // none for this bill when the next save begins.
        auto save = [&](std::vector<std::tuple<const char*, double, double>> lines) {
            auto master = dataSet(*conn, "SELECT * FROM GoodsBill WHERE BlKindNo = 'TBC005_2' AND BlNo = 'R1'");
            master->Open();
            TClientDataSet rows;
            for (const char* f : {"ShiftToBN", "ShiftToBlKindNo", "PrdWithinNo"}) rows.FieldDefs().Add(f, ftString, 30);
            rows.FieldDefs().Add("ShiftToBlRowMark", ftInteger);
            for (const char* f : {"Num", "TxSum", "Price"}) rows.FieldDefs().Add(f, ftFloat);
            rows.CreateDataSet();
            for (const auto& [source, num, price] : lines)
                rows.AppendRecord({source, "TBC005", "P1", 1, num, num * price, price});
            ShiftSource src;
            src.sourceTable = "GoodsRows";
            src.sourceKind = "TBC005";
            conn->BeginTrans();
            try {
                // Changes the given rows in place: lines of one product become one row. The caller
                // reads the result from the same dataset, below.
                BatchShiftToWriteBack(*master, rows, "GoodsRows", {"PrdWithinNo", "ShiftToBN", "ShiftToBlRowMark", "Num", "TxSum", "Price"},
                                      src, "TBC005_2");
                conn->CommitTrans();
            } catch (...) {
                if (conn->InTransaction()) conn->RollbackTrans();
                throw;
            }
            // Gives quantity and price of the merged row, or -1 for both when the lines did not
            // end as exactly one row, so a failed merge cannot look like a proper result.
            return std::vector<double>{rows.RecordCount() == 1 ? rows.FieldByName("Num").AsFloat() : -1,
                                       rows.RecordCount() == 1 ? rows.FieldByName("Price").AsFloat() : -1};
        };
        // The stored links as "source=quantity", ordered by source number so that the comparison
        // does not hang on the order of insertion.
        auto links = [&] {
            auto c = db->query("SELECT ShiftToBlNo, ShiftToNum FROM TBC039 WHERE BlKindNo = 'TBC005_2' AND BlNo = 'R1' "
                               "ORDER BY ShiftToBlNo");
            QStringList out;
            while (c->next()) out << c->getString(0) + "=" + QString::number(c->getDouble(1));
            return out;
        };
        // Totals of both source rows as "number=quantity/sum", sorted the same way.
        auto sources = [&] {
            auto c = db->query("SELECT BlNo, AddupTurnNum, AddupTurnTxSum FROM GoodsRows WHERE BlKindNo = 'TBC005' "
                               "ORDER BY BlNo");
            QStringList out;
            while (c->next())
                out << c->getString(0) + "=" + QString::number(c->getDouble(1)) + "/" + QString::number(c->getDouble(2));
            return out;
        };
        // 2 from B1 and 3 from B2 of one product: one row of 5 priced by its sum, two links.
        EXPECT_EQ(save({{"B1", 2, 2}, {"B2", 3, 3}}), (std::vector<double>{5, 13.0 / 5}));
        // The bill has one merged row, 4 + 9 = 13 over 5 pieces, but the links keep the share of
        // each source. Without them a later edit could not tell how much to give back to B1 and
        // how much to B2.
        EXPECT_EQ(links(), QStringList({"B1=2", "B2=3"}));
        EXPECT_EQ(sources(), QStringList({"B1=2/4", "B2=3/9"}));
        // The bill's stored rows went, for the save to write the merged ones.
        EXPECT_EQ(count("SELECT COUNT(*) FROM GoodsRows WHERE BlKindNo = 'TBC005_2'"), 0);
        // Changed to 9 from B2 alone: B1 gets its 2 back, B2 moves by 6 (room only because 3 were this bill's).
        save({{"B2", 9, 3}});
        EXPECT_EQ(links(), QStringList({"B2=9"}));
        // B2 goes 3 - 3 + 9 = 9 and its sum 9 - 9 + 27 = 27. The bill had no rows left in
        // GoodsRows at this point, so the old 2 and 3 had to be known from the links.
        EXPECT_EQ(sources(), QStringList({"B1=0/0", "B2=9/27"}));
        // Asking for 11 of 10 is refused and nothing of the save stays.
        try {
            save({{"B1", 11, 2}});
            ADD_FAILURE() << "not refused";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("数量超出了。"))) << e.message().toStdString();
        }
        // This save would also have dropped the link to B2 and given its 9 back. Both still stand,
        // so the refusal undid the whole save and not just the part for B1.
        EXPECT_EQ(links(), QStringList({"B2=9"}));
        EXPECT_EQ(sources(), QStringList({"B1=0/0", "B2=9/27"}));
    }
}

// A bill made from one source bill keeps one link per row; the quantity its
// source rows carry is left to its write-back, which would otherwise count it twice.
TEST_P(WriteBack, LinksOfABillFromOneSourceFollowItsRowsAndCarryNoQuantity)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        clear();
        direct("INSERT INTO GoodsBill (BlKindNo, BlNo) VALUES ('TBC005_2', 'R1')");
        // The totals of 4 and 0 are the values that must still be there at the end, whatever
        // happens to the links.
        direct("INSERT INTO GoodsRows (BlKindNo, BlNo, RowMark, Num, AddupTurnNum) VALUES ('TBC005', 'B1', 1, 10, 4)");
        direct("INSERT INTO GoodsRows (BlKindNo, BlNo, RowMark, Num, AddupTurnNum) VALUES ('TBC005', 'B1', 2, 10, 0)");
        // A stored link whose row is gone, and one whose quantity changes.
        direct("INSERT INTO TBC039 (BlKindNo, BlNo, ShiftToBlKindNo, ShiftToBlNo, ShiftToBlRowMark, ShiftToNum) "
               "VALUES ('TBC005_2', 'R1', 'TBC005', 'B1', 1, 4)");
        direct("INSERT INTO TBC039 (BlKindNo, BlNo, ShiftToBlKindNo, ShiftToBlNo, ShiftToBlRowMark, ShiftToNum) "
               "VALUES ('TBC005_2', 'R1', 'TBC005', 'B1', 3, 1)");
        auto conn = connect(path);
        auto master = dataSet(*conn, "SELECT * FROM GoodsBill WHERE BlNo = 'R1'");
        master->Open();
        // The rows have no column for the source kind; it comes from sourceKind in the ShiftSource
        // given below.
        TClientDataSet rows;
        rows.FieldDefs().Add("ShiftToBN", ftString, 30);
        rows.FieldDefs().Add("ShiftToBlRowMark", ftInteger);
        rows.FieldDefs().Add("Num", ftFloat);
        rows.CreateDataSet();
        rows.AppendRecord({"B1", 1, 6.0});
        rows.AppendRecord({"B1", 2, 3.0});
        ShiftSource src;
        src.sourceTable = "GoodsRows";
        src.sourceKind = "TBC005";
        conn->BeginTrans();
        // Meets three cases in one call: the link to row 1 changes from 4 to 6, row 2 gets a new
        // link of 3, and the link to row 3 goes because no row of the bill names it.
        SyncShiftLinks(*master, rows, src);
        conn->CommitTrans();
        auto c = db->query("SELECT ShiftToBlRowMark, ShiftToNum FROM TBC039 WHERE BlKindNo = 'TBC005_2' AND BlNo = 'R1' "
                           "ORDER BY ShiftToBlRowMark");
        QStringList links;
        while (c->next()) links << QString::number(c->getInt64(0)) + "=" + QString::number(c->getDouble(1));
        EXPECT_EQ(links, QStringList({"1=6", "2=3"}));
        c = db->query("SELECT AddupTurnNum FROM GoodsRows WHERE BlKindNo = 'TBC005' ORDER BY RowMark");
        QStringList carried;
        while (c->next()) carried << QString::number(c->getDouble(0));
        // Had the links moved the totals as well, row 1 would stand at 4 + 2 = 6 and row 2 at 3.
        EXPECT_EQ(carried, QStringList({"4", "0"}));
    }
}

// Here a return has two rows to move: the lending row it names, and the borrowing row in TBC006
// that was itself made from that lending.
TEST_P(WriteBack, AReturnOfRelatedLendingsAlsoMovesTheBorrowingMadeFromThem)
{
    direct("CREATE TABLE IF NOT EXISTS TBC006 (BlKindNo varchar(30), BlNo varchar(30), ShiftToBN varchar(30), ShiftToBlRowMark integer, "
           "ShiftToBlkindNo varchar(30), Price numeric(18,4), AddupTurnNum numeric(18,4), AddupTurnTxSum numeric(18,4))");
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        clear();
        // Not among the tables clear() empties, so the rows of the round before would still be
        // here.
        direct("DELETE FROM TBC006");
        direct("INSERT INTO GoodsBill (BlKindNo, BlNo) VALUES ('TBC009_6', 'R1')");
        direct("INSERT INTO GoodsRows (BlKindNo, BlNo, RowMark, Num, AddupTurnNum) VALUES ('TBC009_5', 'L1', 1, 10, 1)");
        // W1 was made from row 1 of L1, W2 from row 2. The return below names row 1, so W2 is
        // there to show that the row mark counts and not just the bill number.
        direct("INSERT INTO TBC006 (BlKindNo, BlNo, ShiftToBN, ShiftToBlRowMark, ShiftToBlkindNo, Price, AddupTurnNum) "
               "VALUES ('TBC005', 'W1', 'L1', 1, 'TBC009_5', 4, 1)");
        direct("INSERT INTO TBC006 (BlKindNo, BlNo, ShiftToBN, ShiftToBlRowMark, ShiftToBlkindNo, Price, AddupTurnNum) "
               "VALUES ('TBC005', 'W2', 'L1', 2, 'TBC009_5', 4, 0)");
        auto conn = connect(path);
        auto master = dataSet(*conn, "SELECT * FROM GoodsBill WHERE BlNo = 'R1'");
        master->Open();
        TClientDataSet rows;
        for (const char* f : {"ShiftToBN", "ShiftToBlKindNo", "PrdWithinNo"}) rows.FieldDefs().Add(f, ftString, 30);
        rows.FieldDefs().Add("ShiftToBlRowMark", ftInteger);
        rows.FieldDefs().Add("Num", ftFloat);
        rows.CreateDataSet();
        rows.AppendRecord({"L1", "TBC009_5", "P1", 1, 3.0});
        ShiftSource src;
        src.sourceTable = "GoodsRows";
        src.sourceKind = "TBC009_5";
        conn->BeginTrans();
        BatchShiftToWriteBack(*master, rows, "GoodsRows", {"PrdWithinNo", "Num"}, src, "TBC009_6");
        conn->CommitTrans();
        EXPECT_EQ(scalar("SELECT AddupTurnNum FROM GoodsRows WHERE BlKindNo = 'TBC009_5'").toDouble(), 4.0);
        EXPECT_EQ(scalar("SELECT AddupTurnNum FROM TBC006 WHERE BlNo = 'W1'").toDouble(), 4.0);
        // The sum is the new total times the price, (1 + 3) * 4 = 16. Adding only the returned
        // part would have given 3 * 4 = 12, as the row began without a sum.
        EXPECT_EQ(scalar("SELECT AddupTurnTxSum FROM TBC006 WHERE BlNo = 'W1'").toDouble(), 16.0);
        EXPECT_EQ(scalar("SELECT AddupTurnNum FROM TBC006 WHERE BlNo = 'W2'").toDouble(), 0.0);
    }
}

// Puts a change to the bill and a stock calculation into one transaction, and expects the refusal
// of the second to undo the first.
TEST_P(BillAdo, StockOfASaveIsRefusedWithTheWholeBatch)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        clear();
        // Tells the stock calculation where bills of kind TBC003 keep depot, product and quantity.
        // Direction -1 makes the quantity leave the depot.
        direct("INSERT INTO StockBillLeg (BlKindNo, LegNo, MasterTable, LineTable, DepotColumn, ProductColumn, "
               "QuantityColumn, Direction) VALUES ('TBC003', 1, 'GoodsBill', 'GoodsRows', 'DepotNo', 'PrdWithinNo', 'Num', -1)");
        // Negative-stock control in use, in a depot that does not allow it.
        direct("DELETE FROM TAS115 WHERE FunctionNo = '39'");
        direct("INSERT INTO TAS115 (FunctionNo, StopUseState, StartType) VALUES ('39', 1, 0)");
        direct("DELETE FROM TAF062 WHERE DepotNo = 'D1'");
        direct("INSERT INTO TAF062 (DepotNo, DepotName, MinusStockMark) VALUES ('D1', 'D1', 0)");
        direct("INSERT INTO GoodsBill (BlKindNo, BlNo, BlProcStateNo) VALUES ('TBC003', 'S1', 'REA')");
        // Takes 4 of P1 from D1 while clear() has left the ledger empty, so the stock would fall
        // to -4.
        direct("INSERT INTO GoodsRows (BlKindNo, BlNo, RowMark, DepotNo, PrdWithinNo, Num) VALUES "
               "('TBC003', 'S1', 1, 'D1', 'P1', 4)");
        auto conn = connect(path);
        auto master = dataSet(*conn, "SELECT * FROM GoodsBill WHERE BlNo = 'S1'");
        master->Open();
        TTimeCalculate calc(nullptr, master.get());
        conn->BeginTrans();
        // An ordinary update sent ahead of the calculation in the same transaction. It is harmless
        // by itself, so its absence afterwards shows that the refusal took the whole batch with
        // it.
        TADOCommand mark;
        mark.SetConnection(conn.get());
        mark.SetCommandText("UPDATE GoodsBill SET BlActStateNo = 'Active' WHERE BlNo = 'S1'");
        mark.Execute();
        try {
            // The refusal may come from the calculation or only from the commit, so both calls
            // stand inside the try and either may throw.
            calc.CalcForAppend();
            conn->CommitTrans();
            ADD_FAILURE() << "not refused";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("库存不足"))) << e.message().toStdString();
        }
        if (conn->InTransaction()) conn->RollbackTrans();
        EXPECT_EQ(count("SELECT COUNT(*) FROM StockLedger"), 0);
        // The bill was inserted without a BlActStateNo, so NULL means the update was undone.
        EXPECT_TRUE(scalar("SELECT BlActStateNo FROM GoodsBill WHERE BlNo = 'S1'").isNull());
        // With the check suspended (an edit taking the old effect off) nothing is refused.
        calc.CalcForEdit(false);
        // The refused effect was never stored, so there is nothing to take off and the ledger
        // stays empty.
        EXPECT_EQ(count("SELECT COUNT(*) FROM StockLedger"), 0);
    }
}

// Turns rows into an edition, stores it twice, reads it back, and then goes through audit,
// cancelled audit and deletion. The later checks lean on the two editions saved earlier.
TEST_P(BillAdo, AnEditionOfRowsIsStoredAndRestoredAsTheSameRows)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        clear();
        auto conn = connect(path);
        // The audit is the server's, for the logged-in operator.
        addOperator(*db, 1, QStringLiteral("pw"));
        ASSERT_EQ(logIn(*conn, 1, QStringLiteral("pw")), 0);
        // The edition only holds values by field name, so the original and the restored dataset
        // need the same columns, made here for both.
        auto makeRows = [](TClientDataSet& ds) {
            ds.FieldDefs().Add("RowNo", ftInteger);
            ds.FieldDefs().Add("PrdWithinNo", ftString, 30);
            ds.FieldDefs().Add("Num", ftFloat);
            ds.FieldDefs().Add("Memo", ftString, 50);
            ds.CreateDataSet();
        };
        TClientDataSet rows;
        makeRows(rows);
        // The values are picked to be awkward: both kinds of quotes, a null, a negative number,
        // text outside ASCII, and a product that appears twice, so that rows can be told apart by
        // RowNo alone.
        rows.AppendRecord({1, "P1", 2.5, "it's \"quoted\""});
        rows.AppendRecord({2, "P2", 3.0, Variant::null()});
        rows.AppendRecord({3, "P1", -1.0, "最后"});
        const QStringList fields{"RowNo", "PrdWithinNo", "Num", "Memo"};

        TClientDataSet edition;
        DataSetToEditionRows(fields, rows, edition, "RowNo");
        // One record for each field of each row: 3 rows * 4 fields = 12. The null memo still
        // counts here and is dropped only when the edition is saved.
        EXPECT_EQ(edition.RecordCount(), 12);
        EXPECT_EQ(GetNextEditionSn("TBB024", "C1", "TBF008", *conn), 1);
        conn->BeginTrans();
        SaveEdition("TBB024", "C1", "TBF008", *conn, edition, BusinessClock::now(), "E1", "first");
        // Saved in the same transaction as the first, so its number must take account of an
        // edition that is not committed yet.
        SaveEdition("TBB024", "C1", "TBF008", *conn, edition, BusinessClock::now(), "E1", "second");
        conn->CommitTrans();
        EXPECT_EQ(GetNextEditionSn("TBB024", "C1", "TBF008", *conn), 3);
        // The null memo is not stored.
        EXPECT_EQ(count("SELECT COUNT(*) FROM TAS098"), 2 * 11);

        TADODataSet stored;
        OpenEditionRows(stored, "TBB024", "C1", *conn, 2, "TBF008");
        TClientDataSet restored;
        makeRows(restored);
        EditionRowsToDataSet(stored, restored);
        ASSERT_EQ(restored.RecordCount(), 3);
        // The appends left this dataset on its last row. Both have to start at the first, since
        // the loop steps them together and asks only the restored one for its end.
        rows.First();
        for (restored.First(); !restored.Eof(); restored.Next(), rows.Next())
            for (const QString& f : fields) EXPECT_EQ(restored.FieldByName(f).AsString(), rows.FieldByName(f).AsString()) << f.toStdString();

        // The last two arguments are the audit state and the edition number. Edition 1 is refused
        // because edition 2 exists.
        EXPECT_THROW(AuditEdition("TBB024", "C1", "TBF008", *conn, "", "", 1, 1), std::exception) << "only the newest edition";
        EXPECT_TRUE(AuditEdition("TBB024", "C1", "TBF008", *conn, "", "", 1, 2));
        EXPECT_EQ(scalar("SELECT AuditState FROM TAS097 WHERE EditionSn = 2").toInt(), 1);
        EXPECT_THROW(AuditEdition("TBB024", "C1", "TBF008", *conn, "", "", 1, 2), std::exception) << "audited already";
        // State 0 cancels the audit of edition 2, which had just refused a second audit.
        EXPECT_TRUE(AuditEdition("TBB024", "C1", "TBF008", *conn, "", "", 0, 2));
        EXPECT_TRUE(scalar("SELECT AuditManNo FROM TAS097 WHERE EditionSn = 2").isNull()) << "a cancelled audit clears the auditor";
        EXPECT_TRUE(DeleteEdition("TBB024", "C1", "TBF008", *conn, 1));
        // Each edition stored 11 values, so 22 - 11 remain and edition 2 is untouched.
        EXPECT_EQ(count("SELECT COUNT(*) FROM TAS098"), 11);
        // One edition is left, yet the next number is 3: it follows the highest number in use, not
        // the count, which would give 2 and collide with the edition still there.
        EXPECT_EQ(GetNextEditionSn("TBB024", "C1", "TBF008", *conn), 3);
    }
}

// Bills that were taken over by another bill get its kind and number, in the master table and on
// the rows, where the row mark is added.
TEST_P(BillAdo, SourceRowsAreMarkedWithTheBillThatTookThem)
{
    direct("CREATE TABLE InBill (BlKindNo varchar(30), BlNo varchar(30), ShiftToBlKindNo varchar(30), ShiftToBN varchar(30))");
    direct("CREATE TABLE InRows (BlKindNo varchar(30), BlNo varchar(30), RowMark integer, PrdWithinNo varchar(30), "
           "ShiftToBlKindNo varchar(30), ShiftToBN varchar(30), ShiftToBlRowMark integer)");
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        clear();
        direct("DELETE FROM InBill");
        direct("DELETE FROM InRows");
        for (const char* no : {"S1", "S2", "S3"})
            direct(QStringLiteral("INSERT INTO InBill (BlKindNo, BlNo) VALUES ('TBC013', '%1')").arg(QLatin1String(no)));
        direct("INSERT INTO InRows (BlKindNo, BlNo, RowMark, PrdWithinNo) VALUES ('TBC013', 'S1', 1, 'P1')");
        direct("INSERT INTO InRows (BlKindNo, BlNo, RowMark, PrdWithinNo) VALUES ('TBC013', 'S2', 1, 'P2')");
        // S3 has the same product as S1 but is not in the opened dataset. It must stay unmarked,
        // so the product alone may not decide which rows are touched.
        direct("INSERT INTO InRows (BlKindNo, BlNo, RowMark, PrdWithinNo) VALUES ('TBC013', 'S3', 1, 'P1')");
        auto conn = connect(path);
        auto targets = dataSet(*conn, "SELECT * FROM InRows WHERE BlKindNo = 'TBC013' AND BlNo IN ('S1', 'S2')");
        targets->Open();
        TClientDataSet rows;
        for (const char* f : {"BlKindNo", "BlNo", "PrdWithinNo"}) rows.FieldDefs().Add(f, ftString, 30);
        rows.FieldDefs().Add("RowMark", ftInteger);
        rows.CreateDataSet();
        // The bill number contains a quote, so the marks arrive whole only if the value is bound
        // or escaped on its way into the statements. The row marks 7 and 8 differ from those of
        // the source rows, which are all 1.
        rows.AppendRecord({"TBC001", "G'1", "P1", 7});
        rows.AppendRecord({"TBC001", "G'1", "P2", 8});
        conn->BeginTrans();
        // The last two field lists pair up by position: BlKindNo of the taking bill goes to
        // ShiftToBlKindNo, BlNo to ShiftToBN, RowMark to ShiftToBlRowMark. Changing the order of
        // one list means changing the other.
        MarkSourceRowsShifted(rows, *targets, "InBill", {"BlKindNo", "BlNo", "RowMark"},
                              {"ShiftToBlKindNo", "ShiftToBN", "ShiftToBlRowMark", "PrdWithinNo"},
                              {"BlKindNo", "BlNo", "RowMark", "PrdWithinNo"}, "InRows", *conn);
        conn->CommitTrans();
        // Reads either table as one line per bill. The row mark column is added for InRows only,
        // since InBill has none, and NULL is spelled out so that it cannot be mistaken for an
        // empty text.
        auto marks = [&](const char* table) {
            auto c = db->query(QStringLiteral("SELECT BlNo, ShiftToBlKindNo, ShiftToBN%1 FROM %2 ORDER BY BlNo")
                                   .arg(QString::fromLatin1(table) == "InRows" ? ", ShiftToBlRowMark" : "",
                                        QLatin1String(table)));
            QStringList out;
            while (c->next()) {
                QStringList cells;
                for (int i = 0; i < c->columnCount(); ++i) cells << (c->isNull(i) ? "null" : c->getString(i));
                out << cells.join(u'|');
            }
            return out;
        };
        EXPECT_EQ(marks("InBill"), QStringList({"S1|TBC001|G'1", "S2|TBC001|G'1", "S3|null|null"}));
        // S1 was taken by row 7, which has its product P1, and S2 by row 8 with P2.
        EXPECT_EQ(marks("InRows"), QStringList({"S1|TBC001|G'1|7", "S2|TBC001|G'1|8", "S3|null|null|null"}));
    }
}

ORVIA_BOTH_BACKENDS(BillAdo);
// The tests written on the derived fixture form a suite of their own, which the line for BillAdo
// does not cover.
ORVIA_BOTH_BACKENDS(WriteBack);

} // namespace
