// The components on both paths and both backends: the same module code,
// once against the data server over loopback, once against the executor in
// this process.
#include "tests/support/AdoFixture.h"
#include "framework/data/ado/TBatchOpenObject.h"
#include "framework/data/ado/VQClientDataSet.h"
#include "platform/db/drivers/PgConnection.h"
#include "platform/core/Gbk.h"

#include <QFile>
#include <QTemporaryDir>

using namespace orvia;
using namespace orvia::testing;

namespace {

// Drives the data components through transactions, batch saves, edits, clones and schema calls,
// and checks both which requests went out and what the tables hold afterwards. Most tests loop
// over BothPaths, and a pass begins with reset() and a connection of its own, so request counts
// and table contents do not carry over. Component calls either send at once or fill the
// connection's update queue, which the outermost commit sends as one batch. Starting rows and
// checks go through direct(), scalar() and rows(), beside the connection under test, so they do
// not show up in sent().
class AdoPathsTest : public AdoTest {
protected:
    // The command is a local and is gone when this returns, so whatever a transaction queues for
    // it has to stand on its own. With a transaction open, Execute() only adds to the queue;
    // without one it sends the insert at once.
    void insertCommand(TADOConnection& conn, int id, const QString& blNo)
    {
        TADOCommand cmd;
        cmd.SetName(QStringLiteral("cmdInsert"));
        cmd.SetConnection(&conn);
        cmd.SetCommandText(QStringLiteral("INSERT INTO TBill (ID, BlNo, Memo) VALUES (:ID, :BlNo, 'x')"));
        // Parameter names are found without regard to case: "id" here finds :ID, and "BLNO" below
        // finds :BlNo.
        cmd.Parameters().ParamByName(QStringLiteral("id")).SetValue(Variant(id));
        cmd.Parameters().ParamByName(QStringLiteral("BLNO")).SetValue(Variant(blNo));
        cmd.Execute();
    }
    // Sees only what has reached the table: work still waiting in an update queue is not counted,
    // which is how the tests tell queued from sent.
    int64_t rows(const char* table) { return count(QString::fromLatin1(table)); }
};

// Levels traced: two BeginTrans calls give 2, the inner rollback goes back to 1 and leaves the
// queue alone, so the next BeginTrans returns 2 again. Only the commit that goes from 1 to 0
// sends, and it takes both queued inserts along, including B-1, which was queued before the inner
// rollback.
TEST_P(AdoPathsTest, NestedTransactionSendsOneBatchAtTheOutermostCommit)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        reset();
        auto conn = connect(path);
        EXPECT_EQ(conn->BeginTrans(), 1);
        EXPECT_EQ(conn->BeginTrans(), 2);
        insertCommand(*conn, 1, QStringLiteral("B-1"));
        conn->RollbackTrans(); // inner: discards nothing
        insertCommand(*conn, 2, QStringLiteral("B-2"));
        EXPECT_EQ(conn->BeginTrans(), 2);
        conn->CommitTrans(); // inner: sends nothing
        EXPECT_EQ(conn->TransLevel(), 1);
        EXPECT_EQ(conn->UpdateQueue().Count(), 2);
        EXPECT_EQ(sentCount(QStringLiteral("Command.Excute")), 0);
        EXPECT_EQ(rows("TBill"), 0);
        conn->CommitTrans();
        EXPECT_FALSE(conn->InTransaction());
        // This is the complete request log: opening the connection and one batch. Beginning a
        // transaction and ending an inner level are the client's own bookkeeping and leave no
        // request behind.
        EXPECT_EQ(sent(), QStringList({QStringLiteral("Conn.Open"), QStringLiteral("BatchDataSet.UpData")}));
        EXPECT_TRUE(allTookPath(path));
        EXPECT_EQ(rows("TBill"), 2);

        // The outermost rollback drops the queue unsent.
        conn->BeginTrans();
        insertCommand(*conn, 3, QStringLiteral("B-3"));
        conn->RollbackTrans();
        EXPECT_EQ(conn->UpdateQueue().Count(), 0);
        conn->CommitTrans(); // at level 0 with an empty queue: nothing
        // Still the 1 of the first commit: neither the outermost rollback nor the commit at level
        // 0 sent a batch, so B-3 never reaches the table.
        EXPECT_EQ(sentCount(QStringLiteral("BatchDataSet.UpData")), 1);
        EXPECT_EQ(rows("TBill"), 2);

        // Outside a transaction a command is sent at once.
        insertCommand(*conn, 4, QStringLiteral("B-4"));
        EXPECT_EQ(sentCount(QStringLiteral("Command.Excute")), 1);
        EXPECT_EQ(rows("TBill"), 3);
    }
}

// The queue keeps one entry for an open recordset, however often it is posted: three appended rows
// leave Count() at 1. Close and Open start a new recordset, whose post makes a second entry. The
// commit sends both entries in one batch, and 3 + 1 rows arrive.
TEST_P(AdoPathsTest, PostsOfOneOpenDatasetLeaveOneSnapshot)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        reset();
        auto conn = connect(path);
        auto ds = dataSet(*conn, QStringLiteral("SELECT ID, BlNo, Memo FROM TBill ORDER BY ID"));
        ds->Open();
        // The two answers differ: the rows are edited in batch mode, while ltOptimistic here means
        // that a Post saves by itself instead of waiting for UpdateBatch().
        EXPECT_EQ(ds->RemoteUpdateMode(), ltOptimistic);
        EXPECT_EQ(ds->LockType(), ltBatchOptimistic);

        conn->BeginTrans();
        for (int i = 1; i <= 3; ++i) ds->AppendRecord({Variant(i), Variant(QStringLiteral("B-%1").arg(i)), Variant()});
        EXPECT_EQ(conn->UpdateQueue().Count(), 1);
        // A close between posts keeps the earlier snapshot.
        ds->Close();
        ds->Open();
        ds->AppendRecord({Variant(9), Variant(QStringLiteral("B-9")), Variant()});
        EXPECT_EQ(conn->UpdateQueue().Count(), 2);
        EXPECT_EQ(rows("TBill"), 0);
        conn->CommitTrans();
        EXPECT_EQ(sentCount(QStringLiteral("BatchDataSet.UpData")), 1);
        // Inside a transaction a Post does not go out as a patch of its own; its rows travel only
        // in the batch.
        EXPECT_EQ(sentCount(QStringLiteral("DataSet.UpDataPatch")), 0);
        // The reopened dataset saw none of the queued rows; its own row is written.
        EXPECT_EQ(rows("TBill"), 4);
        // The commit also settles the rows on the client, so a later save does not take the row it
        // has just written for a new one.
        EXPECT_FALSE(ds->GetRecordset()->hasPendingChanges());
        EXPECT_EQ(ds->RecordCount(), 1);
    }
}

// A queue entry must own what it sends. Here a dataset and a stored procedure are destroyed and a
// third component is changed before the commit, yet the three entries still go out. An entry that
// merely pointed at its component would dangle by then.
TEST_P(AdoPathsTest, QueuedWorkOfDestroyedOrChangedComponentsIsStillSent)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        reset();
        auto conn = connect(path);
        conn->BeginTrans();
        {
            // The condition 1 = 2 matches nothing, so the dataset opens empty but with the table's
            // columns, which is all that appending needs.
            auto gone = dataSet(*conn, QStringLiteral("SELECT * FROM TBill WHERE 1 = 2"));
            gone->Open();
            gone->AppendRecord({Variant(1), Variant(QStringLiteral("B-1")), Variant()});
            auto proc = std::make_unique<TADOStoredProc>();
            proc->SetConnection(conn.get());
            proc->SetProcedureName(QStringLiteral("TestCalculate;1"));
            proc->Parameters().ParamByName(QStringLiteral("@A")).SetValue(Variant(1));
            proc->ExecProc();
        }
        // Its text changes before the commit: the rows go, the answer is not loaded.
        auto changed = dataSet(*conn, QStringLiteral("SELECT * FROM TBill WHERE 1 = 2"));
        changed->Open();
        changed->AppendRecord({Variant(2), Variant(QStringLiteral("B-2")), Variant()});
        changed->Close();
        changed->SetCommandText(QStringLiteral("SELECT * FROM TBill"));
        EXPECT_EQ(conn->UpdateQueue().Count(), 3);
        conn->CommitTrans();
        // Two rows from three entries: one appended through each dataset, while the procedure call
        // adds none to this table.
        EXPECT_EQ(rows("TBill"), 2);
        EXPECT_FALSE(changed->Active());
    }
}

// Two datasets read the same three rows. `batch` holds its changes until UpdateBatch(), `other`
// saves on Post. After `batch` has written 'ONE', the copy of row 1 in `other` still says 'one',
// so its save must end in EDataServerError and leave the table as it is.
TEST_P(AdoPathsTest, EditsAndDeletesReachTheTableAndAStaleEditIsRefused)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        reset();
        direct(QStringLiteral("INSERT INTO TBill (ID, BlNo, Memo) VALUES (1, 'B-1', 'one')"));
        direct(QStringLiteral("INSERT INTO TBill (ID, BlNo, Memo) VALUES (2, 'B-2', 'two')"));
        direct(QStringLiteral("INSERT INTO TBill (ID, BlNo, Memo) VALUES (3, 'B-3', 'three')"));
        auto conn = connect(path);
        const QString text = QStringLiteral("SELECT ID, BlNo, Memo FROM TBill ORDER BY ID");
        auto batch = dataSet(*conn, text, ltBatchOptimistic);
        auto other = dataSet(*conn, text);
        batch->Open();
        other->Open();

        batch->Edit();
        batch->FieldByName(QStringLiteral("Memo")).SetValue(Variant(QStringLiteral("ONE")));
        batch->Post();
        // Moves from row 1, just edited, to row 2, which is then deleted. One patch carries both
        // changes, and rows 1 and 3 remain.
        batch->Next();
        batch->Delete();
        EXPECT_EQ(sentCount(QStringLiteral("DataSet.UpDataPatch")), 0); // batch mode waits
        batch->UpdateBatch();
        EXPECT_EQ(sentCount(QStringLiteral("DataSet.UpDataPatch")), 1);
        EXPECT_EQ(scalar(QStringLiteral("SELECT Memo FROM TBill WHERE ID = 1")).toString(), QStringLiteral("ONE"));
        EXPECT_EQ(rows("TBill"), 2);
        EXPECT_FALSE(batch->GetRecordset()->hasPendingChanges());

        // `other` read row 1 before the change: its edit must not overwrite it.
        other->Edit();
        other->FieldByName(QStringLiteral("Memo")).SetValue(Variant(QStringLiteral("stale")));
        EXPECT_THROW(other->Post(), EDataServerError);
        EXPECT_EQ(scalar(QStringLiteral("SELECT Memo FROM TBill WHERE ID = 1")).toString(), QStringLiteral("ONE"));
        // Nor may it update a row that is gone.
        other->CancelBatch();
        // `batch` deleted row 2 from the table, but `other` was opened earlier and still holds its
        // own copy of it to edit.
        other->Locate(QStringLiteral("ID"), Variant(2));
        other->Edit();
        other->FieldByName(QStringLiteral("Memo")).SetValue(Variant(QStringLiteral("ghost")));
        EXPECT_THROW(other->Post(), EDataServerError);
        // Still rows 1 and 3: the refused update must not turn into an insert of the missing row.
        EXPECT_EQ(rows("TBill"), 2);
        EXPECT_TRUE(allTookPath(path));
    }
}

// The open events of a dataset fire once its rows have come: none before the
// request goes out, none when it fails.
TEST_P(AdoPathsTest, BeforeOpenFiresAfterTheAnswer)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        reset();
        direct(QStringLiteral("INSERT INTO TBill (ID, BlNo, Memo) VALUES (1, 'B-1', 'one')"));
        auto conn = connect(path);
        // The refused open runs first and on the same connection, so the second pass also shows
        // that a failed open leaves the connection usable.
        for (bool fails : {true, false}) {
            SCOPED_TRACE(fails ? "refused" : "answered");
            auto ds = dataSet(*conn, fails ? QStringLiteral("SELECT NoSuchColumn FROM TBill") : QStringLiteral("SELECT * FROM TBill"));
            QStringList seen;
            const int sentBefore = int(sent().size());
            // The handler looks at the request log at the moment it fires. "before/sent" means the
            // log had already grown past sentBefore, so this event comes before the rows are
            // shown, not before they are asked for.
            auto before = ds->BeforeOpen.connect([&](TDataSet&) {
                seen << (int(sent().size()) > sentBefore ? QStringLiteral("before/sent") : QStringLiteral("before/unsent"));
            });
            auto after = ds->AfterOpen.connect([&](TDataSet& d) { seen << QStringLiteral("after/%1").arg(d.RecordCount()); });
            if (fails) {
                EXPECT_ANY_THROW(ds->Open());
                EXPECT_TRUE(seen.isEmpty()) << seen.join(u' ').toStdString();
                EXPECT_FALSE(ds->Active());
            } else {
                ds->Open();
                EXPECT_EQ(seen, (QStringList{QStringLiteral("before/sent"), QStringLiteral("after/1")}));
            }
        }
    }
}

// A batch inside a transaction gets back only what the server changed in its
// rows; the dataset ends as the whole recordset of a patch sent alone leaves
// it: the same rows in the same order, with the same values and row states.
TEST_P(AdoPathsTest, ABatchAnswerOfChangesEndsAsTheWholeRecordsetDoes)
{
    const QString text = QStringLiteral("SELECT ID, BlNo, Memo FROM TBill ORDER BY ID");
    // Expects the cursor on row 2 of four. Row 2 gets Memo 'TWO', Next() leads to row 3, which is
    // deleted, then 7 and 5 are appended, and First() goes back to row 1 for its BlNo. That leaves
    // 4 - 1 + 2 = 5 rows. 7 comes before 5 although the text sorts by ID, so an end that re-sorted
    // the rows would not match one that kept them as appended.
    const auto edit = [](TADODataSet& ds) {
        ds.Edit();
        ds.FieldByName(QStringLiteral("Memo")).SetValue(Variant(QStringLiteral("TWO")));
        ds.Post();
        ds.Next();
        ds.Delete();
        ds.AppendRecord({Variant(7), Variant(QStringLiteral("B-7")), Variant()});
        ds.AppendRecord({Variant(5), Variant(QStringLiteral("B-5")), Variant(QStringLiteral("five"))});
        ds.First();
        ds.Edit();
        ds.FieldByName(QStringLiteral("BlNo")).SetValue(Variant(QStringLiteral("B-1x")));
        ds.Post();
    };
    struct Row {
        std::vector<Variant> values;
        RowStatus status;
    };
    // Takes the rows in the sequence given by order(). The numbers it yields are handles for
    // rowValues() and status(), not positions, so counting from 0 could give another sequence.
    // Changes still pending would mean that the answer was not fully taken in.
    const auto state = [](TADODataSet& ds) {
        const Recordset& rs = *ds.GetRecordset();
        EXPECT_FALSE(rs.hasPendingChanges());
        QList<Row> out;
        for (uint32_t r : rs.order()) {
            out.push_back({rs.rowValues(r), rs.status(r)});
        }
        return out;
    };
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        QList<Row> ends[2];
        // Pass 0 saves inside a transaction, pass 1 saves alone. Both start from the same four
        // rows and apply the same edits, so a difference between the two ends can only come from
        // the way the answer is put back.
        for (int whole = 0; whole < 2; ++whole) {
            reset();
            for (int i = 1; i <= 4; ++i)
                direct(QStringLiteral("INSERT INTO TBill (ID, BlNo, Memo) VALUES (%1, 'B-%1', 'm%1')").arg(i));
            auto conn = connect(path);
            auto ds = dataSet(*conn, text, ltBatchOptimistic);
            ds->Open();
            ds->Next();
            if (whole) {
                edit(*ds);
                ds->UpdateBatch(); // alone: "DataSet.UpDataPatch" answers with the whole recordset
                EXPECT_EQ(sentCount(QStringLiteral("DataSet.UpDataPatch")), 1);
            } else {
                conn->BeginTrans();
                edit(*ds);
                // Only queues the patch. The commit sends it and brings its answer into ds, which
                // is why the state is read after the commit and not here.
                ds->UpdateBatch();
                conn->CommitTrans();
                EXPECT_EQ(sentCount(QStringLiteral("BatchDataSet.UpData")), 1);
            }
            ends[whole] = state(*ds);
            EXPECT_EQ(rows("TBill"), 5);
            EXPECT_EQ(scalar(QStringLiteral("SELECT BlNo FROM TBill WHERE ID = 1")).toString(), QStringLiteral("B-1x"));
        }
        // These sizes have to be asserted, not just expected: the loop below indexes both lists
        // and would run past the end of a shorter one.
        ASSERT_EQ(ends[0].size(), 5);
        ASSERT_EQ(ends[1].size(), ends[0].size());
        for (qsizetype i = 0; i < ends[0].size(); ++i) {
            EXPECT_EQ(ends[0][i].status, ends[1][i].status) << i;
            ASSERT_EQ(ends[0][i].values.size(), ends[1][i].values.size());
            for (size_t c = 0; c < ends[0][i].values.size(); ++c) {
                EXPECT_TRUE(ends[0][i].values[c] == ends[1][i].values[c]) << i << "," << c;
                // Type and text are compared beside ==, so the result does not depend on how
                // strictly Variant's own comparison tells two values apart.
                EXPECT_EQ(ends[0][i].values[c].type(), ends[1][i].values[c].type()) << i << "," << c;
                EXPECT_EQ(ends[0][i].values[c].toString(), ends[1][i].values[c].toString()) << i << "," << c;
            }
        }
    }
}

// A save's recordset is binary and holds '#' bytes now and then (here in a
// value); only texts can create temporary tables, so such a save must not cost
// the data server an extra look at its connection for them.
TEST_P(AdoPathsTest, ASaveWhoseRowsHoldAHashCostsNoExtraRoundTrip)
{
    if (!isPg()) GTEST_SKIP() << "round trips are counted on PostgreSQL";
    // Gives the database round trips of one commit carrying 20 new rows. Opening and appending are
    // done before the first reading, so they stay out of the figure. The counter belongs to the
    // class and not to one connection, so nothing else may talk to PostgreSQL between the two
    // readings.
    const auto tripsOfSave = [&](const QString& memo) {
        reset();
        auto conn = connect(Path::Remote);
        auto ds = dataSet(*conn, QStringLiteral("SELECT ID, BlNo, Memo FROM TBill ORDER BY ID"));
        ds->Open();
        conn->BeginTrans();
        for (int i = 1; i <= 20; ++i)
            ds->AppendRecord({Variant(i), Variant(QStringLiteral("B-%1").arg(i)), Variant(memo)});
        const uint64_t before = db::PgConnection::roundTrips();
        conn->CommitTrans();
        // The difference is taken before the row count below, which is a check of its own and must
        // not enter the figure.
        const uint64_t trips = db::PgConnection::roundTrips() - before;
        EXPECT_EQ(rows("TBill"), 20);
        return trips;
    };
    tripsOfSave(QStringLiteral("first")); // prepares what the next saves keep
    const uint64_t plain = tripsOfSave(QStringLiteral("plain"));
    // Compared with the plain save of the same 20 rows first, so that a failure here points at the
    // '#' bytes rather than at a general change in the number of trips.
    EXPECT_EQ(tripsOfSave(QStringLiteral("No.#12 ###")), plain);
    // The rows (BEGIN goes with the first), and the record of the request
    // (written only if the work wrote, in the same statement) with COMMIT; the
    // record is looked up only when a request fails or writes nothing.
    EXPECT_EQ(plain, 2u);
}

// A parameter text marks Null values with '#' ("@#NULL#@"): such a request
// names no temporary table and costs no extra round trip either.
TEST_P(AdoPathsTest, ANullParameterCostsNoExtraRoundTrip)
{
    if (!isPg()) GTEST_SKIP() << "round trips are counted on PostgreSQL";
    reset();
    auto conn = connect(Path::Remote);
    TADOCommand command;
    command.SetConnection(conn.get());
    command.SetCommandText(QStringLiteral("UPDATE TBill SET Memo = :Memo WHERE ID = 1"));
    // The value is set before the first reading, so only Execute() is measured, and with no
    // transaction open it is sent at once. The table is empty after reset(), so the UPDATE matches
    // no row whatever the value, and the calls differ in nothing but the parameter.
    const auto tripsOf = [&](const Variant& value) {
        command.Parameters().ParamByName(QStringLiteral("Memo")).SetValue(value);
        const uint64_t before = db::PgConnection::roundTrips();
        command.Execute();
        return db::PgConnection::roundTrips() - before;
    };
    tripsOf(Variant(QStringLiteral("first"))); // prepares what the next requests keep
    const uint64_t plain = tripsOf(Variant(QStringLiteral("plain")));
    EXPECT_EQ(tripsOf(Variant::null()), plain);
}

// Two procedures run in one transaction. GetBillNoForSave is sent straight away, and its number
// can be read before the commit. TestCalculate;1 waits in the queue, and its @Result arrives only
// with the answer to the batch: 21 goes in, 42 comes out.
TEST_P(AdoPathsTest, NumberingAnswersAtOnceAndOtherCallsWait)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        reset();
        auto conn = connect(path);
        TADOStoredProc billNo;
        // The name is set before the connection here, so SetConnection() already has a procedure
        // to ask the parameters for and sends Store.SetName itself. For `calc` below the
        // connection comes first.
        billNo.SetProcedureName(QStringLiteral("GetBillNoForSave"));
        billNo.SetConnection(&conn.operator*()); // fills the parameters
        EXPECT_EQ(sentCount(QStringLiteral("Store.SetName")), 1);
        TADOStoredProc calc;
        calc.SetConnection(conn.get());
        calc.SetProcedureName(QStringLiteral("TestCalculate;1"));

        conn->BeginTrans();
        billNo.Parameters().ParamByName(QStringLiteral("@BlKindNo")).SetValue(Variant(QStringLiteral("TBB001")));
        billNo.ExecProc();
        EXPECT_EQ(sentCount(QStringLiteral("Store.Excute")), 1);
        const Variant number = billNo.Parameters().ParamByName(QStringLiteral("@BlNo")).Value;
        EXPECT_FALSE(number.isEmpty());

        // Its parameters come on the first look-up, then the call is queued:
        // its output stays as it was until the commit.
        calc.Parameters().ParamByName(QStringLiteral("@A")).SetValue(Variant(21));
        calc.ExecProc();
        // Still the one call of `billNo`: ExecProc() on `calc` has sent nothing yet.
        EXPECT_EQ(sentCount(QStringLiteral("Store.Excute")), 1);
        EXPECT_TRUE(calc.Parameters().ParamByName(QStringLiteral("@Result")).Value.isEmpty());
        conn->CommitTrans();
        EXPECT_EQ(calc.Parameters().ParamByName(QStringLiteral("@Result")).Value.toInt(), 42);
        EXPECT_EQ(sentCount(QStringLiteral("BatchDataSet.UpData")), 1);
        EXPECT_TRUE(allTookPath(path));
    }
}

// One save is made of a bill row, a detail row and a stock procedure, all in one batch. With 5 in
// stock, a save of 7 is refused by the procedure, and the two rows sent with it must be gone as
// well. A save of 5 then goes through and leaves 0.
TEST_P(AdoPathsTest, AFailingCheckInTheBatchLeavesNothingWritten)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        reset();
        direct(QStringLiteral("INSERT INTO TStock (ProdNo, Qty) VALUES ('P1', 5)"));
        auto conn = connect(path);
        auto master = dataSet(*conn, QStringLiteral("SELECT ID, BlNo, Memo FROM TBill WHERE 1 = 2"));
        auto detail = dataSet(*conn, QStringLiteral("SELECT * FROM TBillRow WHERE 1 = 2"), ltBatchOptimistic);
        master->Open();
        detail->Open();
        TADOStoredProc take;
        take.SetConnection(conn.get());
        take.SetProcedureName(QStringLiteral("TestTakeStock;1"));

        // Whatever throws, be it an append or the commit itself, leads to RollbackTrans() and is
        // passed on to the caller. The rollback therefore also has to work after a commit that
        // failed; the checks below want the transaction closed and the queue empty by then.
        auto save = [&](int qtyWanted) {
            conn->BeginTrans();
            try {
                master->AppendRecord({Variant(1), Variant(QStringLiteral("B-1")), Variant()});
                detail->AppendRecord({Variant(1), Variant(QStringLiteral("B-1")), Variant(1), Variant(QStringLiteral("P1")),
                                      Variant(qtyWanted)});
                // `detail` is in batch mode, so without this call its row would stay in the
                // dataset. `master` needs none, as its AppendRecord already posts into the queue.
                detail->UpdateBatch();
                take.Parameters().ParamByName(QStringLiteral("@ProdNo")).SetValue(Variant(QStringLiteral("P1")));
                take.Parameters().ParamByName(QStringLiteral("@Qty")).SetValue(Variant(qtyWanted));
                take.ExecProc();
                conn->CommitTrans();
            } catch (...) {
                conn->RollbackTrans();
                throw;
            }
        };
        try {
            save(7);
            ADD_FAILURE() << "a save over the stock was reported as done";
        } catch (const EDataServerError& e) {
            // The procedure's own message has to come through the batch to the caller. Only a part
            // of the text is looked for, so what surrounds it may vary.
            EXPECT_TRUE(e.message().contains(QStringLiteral("库存不足"))) << e.message().toStdString();
        }
        EXPECT_FALSE(conn->InTransaction());
        EXPECT_EQ(conn->UpdateQueue().Count(), 0);
        EXPECT_EQ(rows("TBill"), 0);
        EXPECT_EQ(rows("TBillRow"), 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT Qty FROM TStock WHERE ProdNo = 'P1'")).toInt(), 5);

        // The same save within the stock goes through whole.
        master->CancelBatch();
        // Both datasets start again without the rows appended by the refused save, so the second
        // save has one row for each table to send.
        detail->CancelBatch();
        save(5);
        EXPECT_EQ(rows("TBill"), 1);
        EXPECT_EQ(rows("TBillRow"), 1);
        EXPECT_EQ(scalar(QStringLiteral("SELECT Qty FROM TStock WHERE ProdNo = 'P1'")).toInt(), 0);
        // The refused batch counts too: it was sent and failed on the other side, unlike a list or
        // queue that is dropped before sending.
        EXPECT_EQ(sentCount(QStringLiteral("BatchDataSet.UpData")), 2);
    }
}

// A colon starts a parameter only outside quotes: the insert holds three colons but yields the
// single parameter ID. The second half shows that TADOQuery::ExecSQL() sends at once even with a
// transaction open, where TADOCommand::Execute() would queue.
TEST_P(AdoPathsTest, QuotedColonIsNoParameterAndExecSqlIsNeverQueued)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        reset();
        auto conn = connect(path);
        TADOCommand cmd;
        cmd.SetConnection(conn.get());
        cmd.SetCommandText(QStringLiteral("INSERT INTO TBill (ID, BlNo, Memo) VALUES (:ID, 'a:b', ':Memo')"));
        ASSERT_EQ(cmd.Parameters().Count(), 1);
        EXPECT_EQ(cmd.Parameters().Items(0).Name, QStringLiteral("ID"));
        cmd.Parameters().Items(0).SetValue(Variant(7));
        cmd.Execute();
        // Reads both quoted texts back in one value, to show that their colons reached the table
        // unchanged.
        EXPECT_EQ(scalar(QStringLiteral("SELECT BlNo || '|' || Memo FROM TBill WHERE ID = 7")).toString(),
                  QStringLiteral("a:b|:Memo"));

        TADOQuery q;
        q.SetConnection(conn.get());
        q.SetSQL(QStringLiteral("UPDATE TBill SET Memo = 'q' WHERE ID = 7"));
        conn->BeginTrans();
        q.ExecSQL();
        EXPECT_EQ(sentCount(QStringLiteral("Query.Excute")), 1);
        conn->RollbackTrans(); // discards the queue only: the statement has run
        EXPECT_EQ(scalar(QStringLiteral("SELECT Memo FROM TBill WHERE ID = 7")).toString(), QStringLiteral("q"));
        EXPECT_EQ(sentCount(QStringLiteral("BatchDataSet.UpData")), 0);
    }
}

// GetBatchOpenObject() hands out the same list on each call here: AddDataSet() collects, and
// OpenAll() opens the whole list with one request. The list is empty afterwards both when
// OpenAll() succeeds and when it throws, so a refused list leaves nothing behind for the next use.
TEST_P(AdoPathsTest, BatchOpenFillsEveryDatasetWithOneRequest)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        reset();
        direct(QStringLiteral("INSERT INTO TBill (ID, BlNo, Memo) VALUES (1, 'B-1', 'one')"));
        direct(QStringLiteral("INSERT INTO TBillRow (ID, BlNo, RowNo, ProdNo, Qty) VALUES (1, 'B-1', 1, 'P1', 3)"));
        auto conn = connect(path);
        auto master = dataSet(*conn, QStringLiteral("SELECT * FROM TBill WHERE BlNo = :BlNo"));
        master->Parameters().ParamByName(QStringLiteral("BlNo")).SetValue(Variant(QStringLiteral("B-1")));
        TADOQuery rowsQuery;
        rowsQuery.SetConnection(conn.get());
        rowsQuery.SetSQL(QStringLiteral("SELECT * FROM TBillRow"));
        // A client dataset reads through its provider's dataset, with its own text.
        TADODataSet behind;
        behind.SetConnection(conn.get());
        TDataSetProvider provider(QStringLiteral("dspRows"));
        provider.SetDataSet(&behind);
        TVQClientDataSet client;
        client.SetProvider(&provider);
        client.SetCommandText(QStringLiteral("SELECT ProdNo, Qty FROM TBillRow"));
        GetBatchOpenObject().AddDataSet(*master);
        GetBatchOpenObject().AddDataSet(rowsQuery);
        GetBatchOpenObject().AddDataSet(client);
        GetBatchOpenObject().OpenAll();
        EXPECT_EQ(GetBatchOpenObject().Count(), 0);
        EXPECT_EQ(sent(), QStringList({QStringLiteral("Conn.Open"), QStringLiteral("BatchDataSet.Open")}));
        ASSERT_TRUE(client.Active());
        // Two fields show that the client dataset's own text was run; `rowsQuery` reads the same
        // table with all its columns.
        EXPECT_EQ(client.FieldCount(), 2);
        EXPECT_EQ(client.FieldByName(QStringLiteral("ProdNo")).AsString(), QStringLiteral("P1"));
        ASSERT_TRUE(master->Active());
        ASSERT_TRUE(rowsQuery.Active());
        EXPECT_EQ(master->FieldByName(QStringLiteral("Memo")).AsString(), QStringLiteral("one"));
        EXPECT_EQ(rowsQuery.FieldByName(QStringLiteral("Qty")).AsInteger(), 3);
        // Opened by a batch: batch mode, whatever the lock type was.
        EXPECT_NE(master->RemoteUpdateMode(), ltOptimistic);

        // Two connections in one list: refused before anything is opened.
        auto second = connect(path, QStringLiteral("Other"));
        auto a = dataSet(*conn, QStringLiteral("SELECT * FROM TBill"));
        auto b = dataSet(*second, QStringLiteral("SELECT * FROM TBill"));
        GetBatchOpenObject().AddDataSet(*a);
        GetBatchOpenObject().AddDataSet(*b);
        try {
            GetBatchOpenObject().OpenAll();
            ADD_FAILURE() << "a list over two connections was opened";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("进行批量查询的数据集必须使用相同的数据库连接。"));
        }
        EXPECT_EQ(GetBatchOpenObject().Count(), 0);
        EXPECT_FALSE(a->Active());
        // Still the 1 of the first OpenAll(): the mixed list was turned down on the client,
        // without a request on either connection.
        EXPECT_EQ(sentCount(QStringLiteral("BatchDataSet.Open")), 1);
    }
}

// Assign() takes over the connection, the text, the settings and the parameters with their values,
// including one read from a file. The copy then runs alone; `source` is never executed.
TEST_P(AdoPathsTest, AnAssignedCommandRunsWithParametersLoadedFromAFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString memoFile = dir.filePath(QStringLiteral("memo.txt"));
    {
        // The inner block closes the file before LoadFromFile() reads it; until then the bytes
        // could still sit in QFile's write buffer.
        QFile f(memoFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Four characters become eight bytes of GBK. Loading the file as ftString has to turn them
        // back into the same text, which the query on Memo at the end checks.
        f.write(toGbk(QStringLiteral("库存盘点")));
    }
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        reset();
        auto conn = connect(path);
        TADOCommand source;
        source.SetName(QStringLiteral("cmdSource"));
        source.SetConnection(conn.get());
        source.CommandTimeout = 90;
        source.Prepared = true;
        source.SetCommandText(QStringLiteral("INSERT INTO TBill (ID, BlNo, Memo) VALUES (:ID, :BlNo, :Memo)"));
        source.Parameters().ParamByName(QStringLiteral("ID")).SetValue(Variant(7));
        source.Parameters().ParamByName(QStringLiteral("BlNo")).SetValue(Variant(QStringLiteral("B-7")));
        source.Parameters().ParamByName(QStringLiteral("Memo")).LoadFromFile(memoFile, ftString);

        TADOCommand copy;
        copy.SetName(QStringLiteral("cmdCopy"));
        copy.Assign(source);
        EXPECT_EQ(copy.Connection(), conn.get());
        EXPECT_EQ(copy.CommandTimeout, 90);
        EXPECT_TRUE(copy.Prepared);
        EXPECT_EQ(copy.CommandType, cmdText);
        EXPECT_EQ(copy.SentText(), source.SentText());
        // The copy's parameters are its own: changing the source's leaves them.
        source.Parameters().ParamByName(QStringLiteral("ID")).SetValue(Variant(8));
        copy.Cancel(); // nothing running: a no-op that sends nothing
        copy.Execute();
        // The one request is the copy's Execute(). It writes ID 7, although `source` has been set
        // to 8 in the meantime.
        EXPECT_EQ(sentCount(QStringLiteral("Command.Excute")), 1);
        EXPECT_TRUE(allTookPath(path));
        EXPECT_EQ(scalar(QStringLiteral("SELECT Memo FROM TBill WHERE ID = 7")).toString(), QStringLiteral("库存盘点"));
        EXPECT_EQ(rows("TBill"), 1);
    }
}

// With KeepConnection off, CheckDisconnect() closes the connection only when neither a transaction
// nor an active dataset needs it. The steps take these holds away one at a time: first the
// transaction keeps it open, then the dataset, and after ds->Close() nothing does.
TEST_P(AdoPathsTest, WithoutKeepConnectionALocalConnectionClosesWhenNothingNeedsIt)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        reset();
        auto conn = connect(path);
        conn->KeepConnection = false;
        auto ds = dataSet(*conn, QStringLiteral("SELECT ID, BlNo, Memo FROM TBill"));
        ds->Open();
        conn->BeginTrans();
        insertCommand(*conn, 1, QStringLiteral("B-1"));
        conn->CheckDisconnect(); // a transaction is open
        EXPECT_TRUE(conn->Connected());
        conn->CommitTrans(); // an active dataset still needs it
        EXPECT_TRUE(conn->Connected());
        ds->Close();
        // An empty transaction is enough here: what matters is its end, where a local connection
        // runs the check by itself.
        conn->BeginTrans();
        conn->RollbackTrans();
        // Only a local connection checks after its transactions; the remote
        // one stays open until it is closed.
        EXPECT_EQ(conn->Connected(), path == Path::Remote);
        // Called directly, the check closes the remote connection as well. On the local path the
        // connection is already closed, and the call must accept that.
        conn->CheckDisconnect();
        EXPECT_FALSE(conn->Connected());
        EXPECT_EQ(rows("TBill"), 1);
    }
}

// A value reaches the database whole: bytes with zeros and high bits in a
// blob, and one value for every place a statement names the same parameter.
TEST_P(AdoPathsTest, ParameterValuesArriveWholeAndInEveryPlaceTheirNameStands)
{
    // Created once for both passes, which is why a pass empties the table by itself before it
    // inserts IDs 1 and 2 again.
    direct(sql("CREATE TABLE TPicture (ID INTEGER PRIMARY KEY, Pic BLOB)",
               "CREATE TABLE TPicture (ID integer PRIMARY KEY, Pic bytea)"));
    // The length is needed because the literal holds zero bytes: without it QByteArray would stop
    // after the first 4. 17 also takes in the literal's closing zero, so the value has zeros both
    // inside and at its end. The backslash, comma and quotes are characters that text formats
    // often give a meaning of their own.
    const QByteArray picture("\x89PNG\0\x01\xff\x00tail\\,\"'", 17);
    const QByteArray plain("plain text, \"quoted\"");
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        reset();
        direct(QStringLiteral("DELETE FROM TPicture"));
        auto conn = connect(path);
        TADOCommand cmd;
        cmd.SetConnection(conn.get());
        cmd.SetCommandText(QStringLiteral("INSERT INTO TPicture (ID, Pic) VALUES (:ID, :Pic)"));
        int id = 0;
        for (const QByteArray& bytes : {picture, plain}) {
            cmd.Parameters().ParamByName(QStringLiteral("ID")).SetValue(Variant(++id));
            // Both values are sent as blobs, `plain` too, although it could pass for text; it has
            // to come back as the same bytes.
            cmd.Parameters().ParamByName(QStringLiteral("Pic")).SetDataType(ftBlob);
            cmd.Parameters().ParamByName(QStringLiteral("Pic")).SetValue(Variant(bytes));
            cmd.Execute();
        }
        auto ds = dataSet(*conn, QStringLiteral("SELECT ID, Pic FROM TPicture ORDER BY ID"));
        ds->Open();
        ASSERT_EQ(ds->RecordCount(), 2);
        // Compared as hex so that a failure prints readable digits instead of zeros and control
        // bytes.
        EXPECT_EQ(ds->FieldByName(QStringLiteral("Pic")).Value().toBytes().toHex(), picture.toHex());
        ds->Next();
        EXPECT_EQ(ds->FieldByName(QStringLiteral("Pic")).Value().toBytes(), plain);

        // ":No" stands twice: one ParamByName sets both.
        TADOCommand twice;
        twice.SetConnection(conn.get());
        twice.SetCommandText(QStringLiteral("INSERT INTO TBill (ID, BlNo, Memo) VALUES (:ID, :No, :no)"));
        // Three places give three entries: :No and :no are counted separately, while a look-up by
        // name ignores case and sets them both.
        EXPECT_EQ(twice.Parameters().Count(), 3);
        twice.Parameters().ParamByName(QStringLiteral("ID")).SetValue(Variant(1));
        twice.Parameters().ParamByName(QStringLiteral("No")).SetValue(Variant(QStringLiteral("B-1")));
        TADOCommand copy;
        // The copy is made after the values are set and then gets 2 and B-2 of its own. `twice`
        // runs later and still writes 1 and B-1, so the two commands share no parameter.
        copy.Assign(twice);
        copy.Parameters().ParamByName(QStringLiteral("ID")).SetValue(Variant(2));
        copy.Parameters().ParamByName(QStringLiteral("No")).SetValue(Variant(QStringLiteral("B-2")));
        twice.Execute();
        copy.Execute();
        EXPECT_EQ(scalar(QStringLiteral("SELECT BlNo || '|' || Memo FROM TBill WHERE ID = 1")).toString(),
                  QStringLiteral("B-1|B-1"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT BlNo || '|' || Memo FROM TBill WHERE ID = 2")).toString(),
                  QStringLiteral("B-2|B-2"));
        auto byNo = dataSet(*conn, QStringLiteral("SELECT ID FROM TBill WHERE BlNo = :No OR Memo = :No ORDER BY ID"));
        byNo->Parameters().ParamByName(QStringLiteral("No")).SetValue(Variant(QStringLiteral("B-2")));
        byNo->Open();
        // Row 2 holds B-2 in both columns and row 1 in neither, so exactly one row matches.
        ASSERT_EQ(byNo->RecordCount(), 1);
        EXPECT_EQ(byNo->FieldByName(QStringLiteral("ID")).AsInteger(), 2);
        EXPECT_TRUE(allTookPath(path));
    }
}

// The connection's own statements and the account set's schema, both through
// the data server: only the schema's own tables and views are listed, never
// the backend's catalogue nor a table made outside the schema.
TEST_P(AdoPathsTest, ConnectionExecutesAndDescribesTheAccountSetsOwnTables)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        reset();
        direct(QStringLiteral("INSERT INTO TBill (ID, BlNo, Memo) VALUES (1, 'B-1', 'one')"));
        auto conn = connect(path);
        // Closed on purpose, so that Execute() has to open the connection itself.
        conn->Close();
        // Leading blanks and small letters must not hide that this text is a query: it gets a
        // recordset, while the UPDATE below gets a null pointer.
        const std::shared_ptr<Recordset> rows = conn->Execute(QStringLiteral("  select BlNo, Memo FROM TBill"));
        EXPECT_TRUE(conn->Connected()); // opened for it
        ASSERT_TRUE(rows);
        ASSERT_EQ(rows->rowCount(), 1u);
        EXPECT_EQ(rows->value(rows->order()[0], rows->columnIndex(QStringLiteral("Memo"))).toString(), QStringLiteral("one"));
        conn->BeginTrans();
        // In a transaction a statement without rows is queued like a command, so 'two' reaches the
        // table with the commit.
        EXPECT_FALSE(conn->Execute(QStringLiteral("UPDATE TBill SET Memo = 'two' WHERE ID = 1")));
        EXPECT_EQ(conn->UpdateQueue().Count(), 1);
        conn->CommitTrans();
        EXPECT_EQ(scalar(QStringLiteral("SELECT Memo FROM TBill WHERE ID = 1")).toString(), QStringLiteral("two"));

        // The list starts with an entry of its own to show that GetTableNames() replaces what it
        // is given instead of adding to it.
        QStringList tables{QStringLiteral("left over")};
        conn->GetTableNames(tables, true);
        EXPECT_TRUE(tables.contains(QStringLiteral("TAF074")));
        EXPECT_FALSE(tables.contains(QStringLiteral("left over")));
        for (const QString& t : tables) {
            // TBill does exist in this database, but outside the account set's schema, so it must
            // not be listed. The comparison ignores case because PostgreSQL folds unquoted names
            // to small letters.
            EXPECT_FALSE(t.compare(u"TBill", Qt::CaseInsensitive) == 0);
            EXPECT_FALSE(t.startsWith(u"sqlite_") || t.startsWith(u"pg_")) << t.toStdString();
        }

        QStringList fields;
        // Blanks around the name and its case do not matter.
        conn->GetFieldNames(QStringLiteral(" taf074 "), fields);
        EXPECT_TRUE(fields.contains(QStringLiteral("EmpNo")));
        EXPECT_TRUE(fields.contains(QStringLiteral("EmpPhoto")));
        // A well-formed name that is not in the schema is no error: the list just comes back
        // empty, and the earlier field names are gone.
        conn->GetFieldNames(QStringLiteral("TBill"), fields);
        EXPECT_TRUE(fields.isEmpty());
        // These texts are more than a bare name. They end in an exception, not in the empty list
        // that the unlisted TBill gets.
        for (const char* bad : {"TAF074; DROP TABLE TAF074", "TAF074 --", "[TAF074]"}) {
            fields = QStringList{QStringLiteral("kept")};
            EXPECT_THROW(conn->GetFieldNames(QString::fromLatin1(bad), fields), EDataServerError) << bad;
        }

        TADODataSet schema;
        conn->OpenSchema(siColumns, QStringLiteral("TAF074"), schema);
        ASSERT_TRUE(schema.Active());
        EXPECT_TRUE(schema.Locate(QStringLiteral("COLUMN_NAME"), Variant(QStringLiteral("EmpPhoto"))));
        EXPECT_EQ(schema.FieldByName(QStringLiteral("TABLE_NAME")).AsString(), QStringLiteral("TAF074"));
        // The dataset still holds the column rows at this point. The new answer replaces them,
        // which leaves the single row for the table.
        conn->OpenSchema(siTables, QStringLiteral("TAF074"), schema);
        ASSERT_EQ(schema.RecordCount(), 1);
        EXPECT_EQ(schema.FieldByName(QStringLiteral("TABLE_TYPE")).AsString(), QStringLiteral("TABLE"));
        EXPECT_TRUE(allTookPath(path));
    }
}

// A clone edits the rows it shares in batch on the data server's path, so its
// UpdateBatch writes them (or raises for want of a connection) rather than
// doing nothing; on the local path it keeps its own lock type.
TEST_P(AdoPathsTest, ClonesAndCopiesEditThroughTheirConnection)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        reset();
        direct(QStringLiteral("INSERT INTO TBill (ID, BlNo, Memo) VALUES (1, 'B-1', 'one')"));
        auto conn = connect(path);
        auto source = dataSet(*conn, QStringLiteral("SELECT ID, BlNo, Memo FROM TBill"), ltBatchOptimistic);
        source->Open();

        TADODataSet clone;
        clone.SetConnection(conn.get());
        clone.Clone(*source);
        // The lock type of `clone` was never set here. On the local path it stays ltOptimistic and
        // does not follow the ltBatchOptimistic of `source`.
        EXPECT_EQ(clone.LockType(), path == Path::Remote ? ltBatchOptimistic : ltOptimistic);
        if (path == Path::Remote) {
            clone.Edit();
            clone.FieldByName(QStringLiteral("Memo")).SetValue(Variant(QStringLiteral("cloned")));
            clone.Post();
            EXPECT_EQ(source->FieldByName(QStringLiteral("Memo")).AsString(), QStringLiteral("cloned")); // shared rows
            clone.UpdateBatch();
            EXPECT_EQ(sentCount(QStringLiteral("DataSet.UpDataPatch")), 1);
            EXPECT_EQ(scalar(QStringLiteral("SELECT Memo FROM TBill WHERE ID = 1")).toString(), QStringLiteral("cloned"));

            // `orphan` shares the rows but has no connection. Editing and posting work on the
            // client alone; UpdateBatch() has nowhere to send the change and must say so.
            TADODataSet orphan;
            orphan.Clone(*source);
            orphan.Edit();
            orphan.FieldByName(QStringLiteral("Memo")).SetValue(Variant(QStringLiteral("lost")));
            orphan.Post();
            EXPECT_THROW(orphan.UpdateBatch(), EDatabaseError);
            // The rows are shared, so 'lost' would otherwise stay behind as a pending change for
            // `source` as well.
            orphan.CancelBatch();
        }

        // A client dataset reaches through its provider's ADO dataset, and a
        // copy out of it takes that dataset's connection.
        TADODataSet behind;
        TDataSetProvider provider(QStringLiteral("dspBills"));
        provider.SetDataSet(&behind);
        TVQClientDataSet client;
        EXPECT_EQ(client.Connection(), nullptr);
        EXPECT_EQ(client.CacheSize(), 0);
        client.SetConnection(conn.get()); // no provider: ignored
        client.SetProvider(&provider);
        // Without a provider the client dataset reported 0; with one it answers from `behind`. The
        // setters below pass through in the same way, as the checks on `behind` show.
        EXPECT_EQ(client.CacheSize(), 1);
        EXPECT_EQ(client.CursorType, ctKeyset);
        client.SetConnection(conn.get());
        client.SetCacheSize(50);
        EXPECT_EQ(behind.Connection(), conn.get());
        EXPECT_EQ(behind.CacheSize, 50);
        EXPECT_EQ(client.ConnectionString(), conn->ConnectionString());
        behind.SetCommandText(QStringLiteral("SELECT ID, BlNo, Memo FROM TBill"));
        client.Open();
        // The client dataset already has its rows. With `behind` closed, the copy can take them
        // only from the client.
        behind.Close();
        TADODataSet copy;
        copy.CloneFromDataSet(client);
        EXPECT_EQ(copy.Connection(), conn.get());
        ASSERT_TRUE(copy.Active());
        EXPECT_EQ(copy.RecordCount(), 1);
        EXPECT_EQ(copy.FieldByName(QStringLiteral("BlNo")).AsString(), QStringLiteral("B-1"));
        // An ADO source is cloned; any other source is ignored (remote: closed).
        copy.CloneFromDataSet(*source);
        // The same Recordset object and not just equal rows: a clone of an ADO source shares it,
        // so edits made through either one show in both.
        EXPECT_EQ(copy.GetRecordset(), source->GetRecordset());
        TDataSet plain;
        copy.CloneFromDataSet(plain);
        EXPECT_EQ(copy.Active(), path == Path::Local);
    }
}

// Google Test runs TEST_P bodies only once they are instantiated. The backend is the parameter,
// while the paths are looped inside the tests.
ORVIA_BOTH_BACKENDS(AdoPathsTest);

} // namespace
