/*
 * Builds the account set the stock-out tests start from and offers two ways to a bill: stockOut()
 * types one into a form and leaves it unsaved, while storedStockOut() writes its rows straight
 * into the tables. Tests then act through the form or through affirmOnServer(), which calls the
 * server without one. The small readers query the tables on every call, so a test can compare a
 * quantity or state before and after a step. SetUp() must have run first, as the helpers rely on
 * its depot, product and delivery.
 */
#pragma once
// The stock-out bills and requisitions over a seeded account set on each
// backend: depot K9 of company C9 (places B1, then A1 by code) holds 10 of
// 9001 at 8.85; an approved delivery XH9 of customer S1 has a line of 12 of
// 9001 of which 3 were issued; the in/out confirmation is in use by keepers
// only; the module's forms registered.

#include "tests/modules/purchasing/PurchasingFixture.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/rights/TOperationScope.h"
#include "modules/stock-out/StockOutModule.h"
#include "modules/stock-out/requisitions/TTBC028Form.h"
#include "modules/stock-out/stockout/TTBC015Form.h"

namespace orvia::testing {

class StockOutTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        // A skip or fatal failure in the base set-up does not end this method by itself, so it
        // returns before working on an account set that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        modules::stock_out::registerStockOutModule();
        // StopUseState 1 means in use, whatever the name suggests: affirmations() and function()
        // write 1 for a function that is on.
        direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, MinusStockMark, StopUseState) VALUES "
                              "('K9', 'K9', '九号库', 'C9', 0, 1)"));
        // The codes run against the numbers: A1 has code B and B1 has code A, so choosing by code
        // and choosing by number give different places.
        direct(QStringLiteral("INSERT INTO TAF063 (DepositaryNo, DepositaryName, DepositaryCode, AscrpDepotNo, StopUseState) VALUES "
                              "('A1', '北区', 'B', 'K9', 1), ('B1', '南区', 'A', 'K9', 1)"));
        direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) VALUES "
                              "('TBC015_9', 'CK', '普通出库', 'TBC015', 1), ('TBC028_9', 'LY', '日常领用', 'TBC028', 1)"));
        // Quantity, cost and price agree: 10 * 8.85 = 88.5.
        direct(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum, SepDepotStCost, StCostPrice) "
                              "VALUES ('C9', 'K9', '9001', 10, 88.5, 8.85)"));
        affirmations(true);
        // The delivery is dated by the business clock, while storedStockOut() uses a fixed day
        // that the query tests can name.
        const QString today = storedDay(BusinessClock::today());
        direct(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, DeptNo, EmpNo, CAUnitNo, SquareManTypeNo, DepotNo, "
                              "RecManNo, BlProcStateNo, BlActStateNo, OperationTypeNo, Memo) VALUES ('TBC003', 'XH9', '%1', '%1', 'C9', 'D9', "
                              "'E9', 'S1', 'WLDW', 'K9', 'E9', 'REA', 'Active', NULL, '东门')")
                   .arg(today));
        // 12 announced less 3 issued leaves 9 pending, the figure many expectations are worked out
        // from.
        direct(QStringLiteral("INSERT INTO TBC004 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, AddupOutInNum, AddupTurnNum) "
                              "VALUES ('TBC003', 'XH9', 1, 1, '9001', '71', 12, 3, 0)"));
    }
    // Deletes the row before inserting it, so a test can switch the confirmation on and off as
    // often as it likes.
    void affirmations(bool inUse, int mode = 0)
    {
        direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '55'"));
        direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState, StartType) VALUES ('55', '出入库确认', %1, %2)")
                   .arg(inUse ? 1 : 0)
                   .arg(mode));
    }
    // Does the same for any function number. The number also serves as the name, and UserIfStart
    // is set here, which affirmations() leaves out.
    void function(const char* no, bool inUse, int mode = 0)
    {
        direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '%1'").arg(QLatin1String(no)));
        direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState, StartType, UserIfStart) VALUES ('%1', '%1', %2, %3, 1)")
                   .arg(QLatin1String(no))
                   .arg(inUse ? 1 : 0)
                   .arg(mode));
    }
    using StockOutForm = modules::stock_out::TTBC015Form;
    using RequisitionForm = modules::stock_out::TTBC028Form;
    // A new stock-out of the delivery's line, as typed.
    std::unique_ptr<StockOutForm> stockOut(double num, const char* sourceKind = "TBC003", const char* source = "XH9")
    {
        auto form = make<StockOutForm>(1000, 700);
        // EXPECT is used because an ASSERT returns without a value and does not compile in a
        // function that returns a pointer.
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        EXPECT_EQ(form->GetFormState(), FormStates::Append);
        typeOrder(*form);
        type(*form, "DepotNo", QStringLiteral("K9"));
        // An empty kind leaves the source out of both the head and the line.
        if (*sourceKind) {
            type(*form, "ShiftToBlKindNo", QString::fromLatin1(sourceKind));
            type(*form, "ShiftToBN", QString::fromLatin1(source));
        }
        form->datasetDetail.Append();
        if (*sourceKind) {
            type(form->datasetDetail, "ShiftToBlKindNo", QString::fromLatin1(sourceKind));
            type(form->datasetDetail, "ShiftToBN", QString::fromLatin1(source));
            type(form->datasetDetail, "ShiftToBlRowMark", Variant(1));
        }
        type(form->datasetDetail, "PrdWithinNo", QStringLiteral("9001"));
        type(form->datasetDetail, "Num", Variant(num));
        form->datasetDetail.Post();
        return form;
    }
    // The greatest number as text, not the latest by time; it is the bill just saved as long as no
    // stored number sorts after it.
    QString lastStockOut() { return text(QStringLiteral("SELECT MAX(BlNo) FROM TBC015")); }
    QString issued() { return text(QStringLiteral("SELECT AddupOutInNum FROM TBC004 WHERE BlNo = 'XH9' AND RowMark = 1")); }
    QString state(const QString& no) { return text(QStringLiteral("SELECT BlProcStateNo FROM TBC015 WHERE BlNo = '%1'").arg(no)); }
    double stock() { return scalar(QStringLiteral("SELECT SepDepotStNum FROM TBC017 WHERE DepotNo = 'K9' AND PrdWithinNo = '9001'")).toDouble(); }
    // A stored stock-out of the delivery in the state given.
    void storedStockOut(const char* no, const char* state, const char* type = "TBC015_9", const char* place = "A1", const char* sourceKind = "TBC003")
    {
        // No form's save is involved, so this is not a way to raise issued(). The source number is
        // X followed by the bill's own, so CK1 names XCK1 and not XH9. The arg() with several
        // values replaces its markers in one pass.
        direct(QStringLiteral("INSERT INTO TBC015 (BlKindNo, BlNo, OperationDt, ComNo, DeptNo, EmpNo, DepotNo, RecManNo, BlProcStateNo, "
                              "BlActStateNo, OperationTypeNo, ShiftToBlKindNo, ShiftToBN) VALUES ('TBC015', '%1', '2026-12-01 10:00:00', 'C9', 'D9', "
                              "'E9', 'K9', 'E9', '%2', 'Active', %3, '%4', 'X%1')")
                   .arg(QLatin1String(no), QLatin1String(state), type ? QStringLiteral("'%1'").arg(QLatin1String(type)) : QStringLiteral("NULL"),
                        QLatin1String(sourceKind)));
        // One line of 5 pieces of 9001; a null place is written as SQL NULL.
        direct(QStringLiteral("INSERT INTO TBC016 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, DepositaryNo) VALUES "
                              "('TBC015', '%1', 1, 1, '9001', '71', 5, %2)")
                   .arg(QLatin1String(no), place ? QStringLiteral("'%1'").arg(QLatin1String(place)) : QStringLiteral("NULL")));
    }
    // The server's confirmation (or its cancel) of the bills, as the form's action sends it; the refusal, empty when none.
    QString affirmOnServer(const QStringList& bills, bool affirm, int handle = 0)
    {
        try {
            // Without a handle of its own the call runs as 2440 to confirm or 2441 to cancel; a
            // test passes another to try the server under a different operation.
            TOperationScope scope(dm->DBConn, TOperation::OfBill(QStringLiteral("TBC015"), handle ? handle : affirm ? 2440 : 2441, bills));
            bills::callProcedure(dm->DBConn, QStringLiteral("AffirmStockOut;1"),
                                 {{QStringLiteral("@BlNoList"), bills.join(u',')}, {QStringLiteral("@Cancel"), affirm ? 0 : 1}});
            scope.commit();
        } catch (const std::exception& e) {
            // Reached when the call or the commit throws. An empty return means that nothing was
            // thrown, not that a bill changed its state.
            return QString::fromUtf8(e.what());
        }
        return {};
    }
};

} // namespace orvia::testing
