/*
 * Works out stock and cost for a bill's detail rows and stores the default place of products.
 * FillDetailStock reads quantity and cost price per product; for a company on plan prices it takes
 * the price from a callback that SetPlanPriceSource must have installed beforehand. That callback
 * is shared state, guarded by a mutex. SaveProductDepositary walks a clone of the rows and writes
 * the changed places. Both first quiet the data set they walk through the same scope guard.
 */
#include "framework/data/checks/DetailStock.h"

#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/checks/CheckSql.h"
#include "framework/data/checks/StockRoutines.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <mutex>

namespace orvia::checks {

namespace {

// Held only while g_planPrice is replaced or copied, not while the callback runs.
std::mutex g_planLock;
PlanPriceFn g_planPrice;

// Controls and after-scroll handlers rest for the scope.
class Quiet {
public:
    // Handlers are suspended before the controls are disabled. On the way out the destructor body
    // enables the controls while m_scroll still exists, since members are destroyed after the
    // body.
    explicit Quiet(TDataSet& ds) : m_ds(ds), m_scroll(ds.AfterScroll.suspend()) { ds.DisableControls(); }
    ~Quiet() { m_ds.EnableControls(); }

private:
    TDataSet& m_ds;
    Event<TDataSet&>::Suspension m_scroll;
};

// Lifts the read-only flag for one write and puts the former flag back on both paths, so a
// throwing assignment can't leave the cost field open to typing.
void writeCost(TField& field, double value)
{
    const bool ro = field.ReadOnly();
    field.SetReadOnly(false);
    try {
        field.SetAsCurrency(Currency::fromDouble(value));
    } catch (...) {
        field.SetReadOnly(ro);
        throw;
    }
    field.SetReadOnly(ro);
}

// An empty old value counts as a change, which covers new rows and places filled in for the first
// time. Otherwise the two values are compared as text.
bool changedSinceLoading(TField& field)
{
    const Variant old = field.OldValue();
    if (old.isEmpty()) return true;
    return field.Value().toString() != old.toString();
}

} // namespace

void SetPlanPriceSource(PlanPriceFn source)
{
    std::lock_guard lock(g_planLock);
    g_planPrice = std::move(source);
}

double FillDetailStock(TDataSet& Master, TDataSet& Detail, const QString& DepotField, const QString& CostField,
                       const QString& NumField, bool CurrentRowOnly, const QString& PrdField,
                       const QString& DateField, TADOConnection* Conn)
{
    TADOConnection& conn = connectionOr(Conn);
    Quiet quiet(Detail);
    const QString comNo = Master.FieldByName(QStringLiteral("ComNo")).AsString();
    const QString depotNo = Master.FieldByName(DepotField).AsString();
    // One TBC047 row of the company with AdjCostCalcMark = 1 is enough to switch the whole call to
    // plan prices.
    const bool planPriced =
        firstValue(conn, QStringLiteral("SELECT COUNT(*) FROM TBC047 WHERE ComNo = :Com AND AdjCostCalcMark = 1"),
                   {{QStringLiteral("Com"), comNo}})
            .toIntOr(0) > 0;
    PlanPriceFn planPrice;
    {
        // The copy lets the callback run without the lock, so it may take its time or even set a
        // new source without a deadlock.
        std::lock_guard lock(g_planLock);
        planPrice = g_planPrice;
    }
    TADODataSet stock;
    stock.SetConnection(&conn);
    stock.SetCommandText(QStringLiteral("SELECT SepDepotStNum, StCostPrice FROM TBC017 WHERE ComNo = :Com AND "
                                        "DepotNo = :Depot AND PrdWithinNo = :Prd"));
    double quantity = 0;
    // Starts from 0 each time, so a row without a product or without a stock record reports 0 and
    // not the quantity of the row before.
    auto readRow = [&] {
        const QString prd = Detail.FieldByName(PrdField).AsString();
        double price = 0;
        quantity = 0;
        if (!prd.isEmpty()) {
            stock.Close();
            stock.Parameters().ParamByName(QStringLiteral("Com")).SetValue(comNo);
            stock.Parameters().ParamByName(QStringLiteral("Depot")).SetValue(depotNo);
            stock.Parameters().ParamByName(QStringLiteral("Prd")).SetValue(prd);
            stock.Open();
            if (!stock.IsEmpty()) {
                quantity = stock.Fields(0).AsFloat();
                price = stock.Fields(1).AsFloat();
            }
        }
        // Comes after the stock query because the quantity is wanted even without a cost field. A
        // row with no product keeps the cost it had.
        if (CostField.isEmpty() || prd.isEmpty()) return;
        if (planPriced) {
            // Raised only once a cost must really be written; a call without a cost field works
            // without a price source.
            if (!planPrice) throw EDatabaseError(QStringLiteral("该公司按计划价核算成本，但无法读取计划价格。"));
            price = planPrice(comNo, prd, DateField.isEmpty() ? Variant() : Master.FieldByName(DateField).Value());
        }
        if (Detail.State() != dsEdit && Detail.State() != dsInsert) Detail.Edit();
        // The row's own quantity counts here, not the depot's: 4 pieces at 2.5 cost 10, however
        // many are in stock.
        writeCost(Detail.FieldByName(CostField), Detail.FieldByName(NumField).AsFloat() * price);
    };
    if (!CurrentRowOnly && !Detail.IsEmpty()) {
        for (Detail.First(); !Detail.Eof();) {
            readRow();
            // The full walk posts each changed row before moving on; only the single-row branch
            // leaves its row in edit mode.
            if (Detail.State() == dsEdit || Detail.State() == dsInsert) Detail.Post();
            Detail.Next();
        }
        // The loop ended past the last row. This returns to it, the row whose quantity is still
        // held for the result.
        Detail.Last();
    } else {
        readRow();
    }
    return quantity;
}

Currency GetCostPriceBefore(const QString& ComNo, const QString& PrdWithinNo, const QString& DepotNo, const DateTime& Date,
                            TADOConnection* Conn)
{
    return GetLastCostPrice(ComNo, PrdWithinNo, DepotNo, Date, Conn).value_or(Currency());
}

void SaveProductDepositary(const QString& ComNo, const QString& DepotNo, const QString& DepositaryField,
                           const QString& PrdField, TDataSet& Detail, TADOConnection* Conn)
{
    TADOConnection& conn = connectionOr(Conn);
    TDataSet rows;
    // The clone has a cursor of its own, so the caller's detail stays on its row.
    rows.Clone(Detail);
    Quiet quiet(rows);
    TADOTransaction tx(conn);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        TField& place = rows.FieldByName(DepositaryField);
        TField& prd = rows.FieldByName(PrdField);
        if (!changedSinceLoading(place) && !changedSinceLoading(prd)) continue;
        if (prd.AsString().isEmpty()) continue;
        const SqlArgs key{{QStringLiteral("Com"), ComNo}, {QStringLiteral("Depot"), DepotNo},
                          {QStringLiteral("Prd"), prd.AsString()}, {QStringLiteral("Place"), place.AsString()}};
        // Update first, then insert if the key is still absent: an existing default is overwritten
        // and a missing one created. When a product occurs in two changed rows, the later row
        // wins.
        bills::execute(conn,
                       QStringLiteral("UPDATE TBC038 SET DepositaryNo = :Place WHERE ComNo = :Com AND DepotNo = :Depot "
                                      "AND PrdWithinNo = :Prd"),
                       key);
        bills::execute(conn,
                       QStringLiteral("INSERT INTO TBC038 (ComNo, DepotNo, PrdWithinNo, DepositaryNo) SELECT :Com, :Depot, "
                                      ":Prd, :Place WHERE NOT EXISTS (SELECT 1 FROM TBC038 WHERE ComNo = :Com2 AND "
                                      "DepotNo = :Depot2 AND PrdWithinNo = :Prd2)"),
                       {key[0], key[1], key[2], key[3], {QStringLiteral("Com2"), ComNo},
                        {QStringLiteral("Depot2"), DepotNo}, {QStringLiteral("Prd2"), prd.AsString()}});
    }
    // Reached only when every row went through; an exception on the way leaves the transaction
    // uncommitted.
    tx.commit();
}

} // namespace orvia::checks
