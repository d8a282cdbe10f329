/*
 * Prepares and checks a sales order's datasets around saving and deleting. The detail datasets are
 * registered under their keys first, and the later hooks find them by those keys, skipping an
 * optional one that is absent or empty. Before a save, pending edits are posted, required fields
 * checked and the instalment plan compared with the order's amounts; a refusal is thrown and so
 * stops the save. The append and edit hooks then stamp the bill kind on new rows and drop contract
 * clauses without text. A stored procedure checks the order's lines after an edit and before a
 * deletion.
 */
#include "modules/sales/orders/TTBB001InputRuleEx.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/forms/TCheckFields.h"
#include "modules/sales/common/SalesAmounts.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QSet>

namespace orvia::modules::sales {

namespace {

[[noreturn]] void refuse(const QString& text) { throw EDatabaseError(text); }


// Used in two places: as the detail check of an order with services only, and as the extra check
// when goods are present too.
const QString ServiceRequired = QStringLiteral("ServiceChargeNo,Num,Price,TxSum,TaxRate,UnTxSum");

} // namespace

// The tables registered here share ID as row key and BlNo as bill number; a table without these
// columns cannot go through this helper.
void TTBB001InputRuleEx::registerDetail(int key, TADODataSet* ds, const char* table, const char* fields, const char* order)
{
    // A null dataset leaves its key unregistered, so dataSet() later gives null for it and
    // hasRows() false.
    if (!ds) return;
    TDatasetInfo d;
    d.DataSet = ds;
    d.Kind = DatasetKind::Detail;
    d.TableName = QString::fromLatin1(table);
    d.KeyField = QStringLiteral("ID");
    d.NumberField = QStringLiteral("BlNo");
    d.FieldList = QString::fromLatin1(fields);
    d.SelectSQL = QStringLiteral("SELECT * FROM ") + d.TableName;
    d.OrderField = QString::fromLatin1(order);
    AddDataSet(key, d);
}

void TTBB001InputRuleEx::AttachOrderDataSets(TADODataSet* clauses, TADODataSet* totals, TADODataSet* services,
                                             TADODataSet* plan)
{
    const auto detail = [this](int key, TADODataSet* ds, const char* table, const char* fields, const char* order) {
        registerDetail(key, ds, table, fields, order);
    };
    detail(OrderKeys::Clauses, clauses, "TBB024", "BlKindNo,BlNo,RowNo,RowMark,ItemText,ContractItemNo", "RowNo");
    detail(OrderKeys::Totals, totals, "TBB009", "BlKindNo,BlNo,RowNo,RowMark,WholeMark,PrdWithinNo,Num,Price,TxSum,Taxrate,UnTxSum,Tax,Memo",
           "RowNo");
    detail(OrderKeys::Services, services, "TBB025",
           "BlKindNo,BlNo,RowNo,RowMark,ServiceChargeNo,MainMeasUnitNo,AssistMeasUnitNo,Num,AssistNum,Price,TxSum,Taxrate,UnTxSum,Tax,Memo",
           "RowNo");
    detail(OrderKeys::Plan, plan, "TBB026", "BlKindNo,BlNo,Sn,ReturnFundTypeNo,ReturnFundCalcDt,AccountDt,FutureReturnFundSum", "Sn");
}

void TTBB001InputRuleEx::AttachPeriodicIncome(TADODataSet* settings)
{
    registerDetail(OrderKeys::PeriodicIncome, settings, "TBF005", "BlKindNo,BlNo,RowMark,RowNo,ParameNo,TimeUnit,PayCyc,Price,PayDayNum",
                   "RowMark");
}

void TTBB001InputRuleEx::post(TDataSet* ds)
{
    if (ds && ds->Active() && (ds->State() == dsEdit || ds->State() == dsInsert)) ds->Post();
}

bool TTBB001InputRuleEx::hasRows(TDataSet* ds) { return ds && ds->Active() && !ds->IsEmpty(); }

// Null for an unregistered key. Callers that dereference the result directly, as for the master,
// rely on it being registered.
TADODataSet* TTBB001InputRuleEx::dataSet(int key) const
{
    const TDatasetInfo* d = DataSetInfo(key);
    return d ? d->DataSet : nullptr;
}

void TTBB001InputRuleEx::markNewRowsKind(int key)
{
    TADODataSet* ds = dataSet(key);
    if (!hasRows(ds)) return;
    // A row still being entered is posted first, so that the walk below meets it as well.
    post(ds);
    TDataSet view;
    // Walking a clone leaves the dataset's own current row where the user had it.
    view.Clone(*ds);
    for (view.First(); !view.Eof(); view.Next())
        if (view.RecordStatus() == RowStatus::New) {
            view.Edit();
            view.FieldByName(QStringLiteral("BlKindNo")).SetValue(Variant(Kind));
            view.Post();
        }
}

// Gives the refusal text, or an empty string when the plan is acceptable. The total is checked
// before the rows, and the first problem found is the one returned.
QString TTBB001InputRuleEx::PlanRefusal(TDataSet* goods, TDataSet* services, TDataSet& plan)
{
    Currency ordered;
    if (goods && goods->Active()) ordered += SumOf(*goods, QStringLiteral("TxSum"));
    if (services && services->Active()) ordered += SumOf(*services, QStringLiteral("TxSum"));
    // The comparison has no tolerance: goods of 1000 and services of 200 need instalments of
    // exactly 1200, and 1199.99 is refused. A missing or inactive dataset adds nothing.
    if (ordered != SumOf(plan, QStringLiteral("FutureReturnFundSum")))
        return QStringLiteral("分期收款计划回款金额合计必须与订单含税金额合计相等！");
    TDataSet view;
    view.Clone(plan);
    QSet<QString> dueDays;
    for (view.First(); !view.Eof(); view.Next()) {
        try {
            checks::CheckRequiredFields(view, QStringLiteral("Sn,ReturnFundTypeNo,ReturnFundCalcDt,AccountDt,FutureReturnFundSum"));
        } catch (const Exception& e) {
            // The failed field check becomes a returned text, so the caller handles it like the
            // other refusals.
            return e.message();
        }
        // The due day is the calculation date plus the account days. 1 January with 30 days and 31
        // January with 0 days both fall on 31 January, so the second row is refused.
        const QDate due = view.FieldByName(QStringLiteral("ReturnFundCalcDt")).AsDateTime().date().addDays(
            view.FieldByName(QStringLiteral("AccountDt")).AsInteger());
        const QString day = due.toString(Qt::ISODate);
        if (dueDays.contains(day))
            return QStringLiteral("序号为(%1)的记录存在相同回款截止日期，请重新输入！").arg(view.FieldByName(QStringLiteral("Sn")).AsString());
        dueDays.insert(day);
    }
    return {};
}

void TTBB001InputRuleEx::BeforeSave()
{
    TADODataSet* master = dataSet(OrderKeys::Master);
    TADODataSet* goods = dataSet(OrderKeys::Goods);
    TADODataSet* services = dataSet(OrderKeys::Services);
    markNewRowsKind(OrderKeys::Goods);
    // Posted before anything is counted or summed, so the checks see the values last typed.
    post(master);
    post(goods);
    post(services);
    const bool anyGoods = hasRows(goods), anyServices = hasRows(services);
    if (!anyGoods && !anyServices) refuse(QStringLiteral("明细记录不能为空。"));

    // Goods are the checked detail when there are any, otherwise services; the required and
    // quantity fields below must follow the same choice.
    TCheckFields check(master, QString(), anyGoods ? goods : services, Connection());
    check.WriteMode = SaveMode;
    check.CheckOpeningDate(*master);
    if (SaveMode != SaveModes::Delete) {
        check.RequiredMasterFields = QStringLiteral("BlNo,OperationDt,ComNo,CAUnitNo,EmpNo,DeptNo,RecManNo,OperationTypeNo");
        check.RequiredDetailFields = anyGoods ? QStringLiteral("PrdWithinNo,MainMeasUnitNo,Price,TxSum,Tax") : ServiceRequired;
        check.QuantityField = anyGoods ? QStringLiteral("MainNum") : QStringLiteral("Num");
        check.Check();
        // Orders of either kind may hold zero or negative quantities.
    }
    // In a mixed order the check above covered the goods only.
    if (anyGoods && anyServices) checks::CheckRequiredFields(*services, ServiceRequired);

    checkInstalments(goods, services);
    TDescribedRule::BeforeSave();
}

void TTBB001InputRuleEx::checkInstalments(TDataSet* goods, TDataSet* services)
{
    TADODataSet* plan = dataSet(OrderKeys::Plan);
    // The plan is optional: without rows there is nothing to compare.
    if (SaveMode == SaveModes::Delete || !hasRows(plan)) return;
    post(plan);
    if (const QString refusal = PlanRefusal(goods, services, *plan); !refusal.isEmpty()) refuse(refusal);
}

void TTBB001InputRuleEx::BeforeAppendPost()
{
    TADODataSet& master = *dataSet(OrderKeys::Master);
    // A master already being edited or inserted is used as it is.
    if (master.State() == dsBrowse) master.Edit();
    // Must come before cleanContractClauses(), which copies the kind from the master to the
    // clauses.
    master.FieldByName(QStringLiteral("BlKindNo")).SetValue(Variant(Kind));
    master.FieldByName(QStringLiteral("SquareManTypeNo")).SetValue(Variant(QStringLiteral("WLDW")));
    master.Post();
    // Goods are not listed because BeforeSave() marks their new rows.
    for (int key : {OrderKeys::Totals, OrderKeys::Services, OrderKeys::Plan, OrderKeys::PeriodicIncome}) markNewRowsKind(key);
    cleanContractClauses();
    TDescribedRule::BeforeAppendPost();
}

// Unlike an append, this leaves the master's own kind untouched, so the clauses take the one
// already there.
void TTBB001InputRuleEx::BeforeEditPost()
{
    for (int key : {OrderKeys::Goods, OrderKeys::Totals, OrderKeys::Services, OrderKeys::Plan, OrderKeys::PeriodicIncome})
        markNewRowsKind(key);
    cleanContractClauses();
    TDescribedRule::BeforeEditPost();
}

void TTBB001InputRuleEx::cleanContractClauses()
{
    TADODataSet* clauses = dataSet(OrderKeys::Clauses);
    if (!hasRows(clauses)) return;
    post(clauses);
    const QString kind = dataSet(OrderKeys::Master)->FieldByName(QStringLiteral("BlKindNo")).AsString();
    // A clause is kept only with its text, whatever its clause item.
    clauses->First();
    while (!clauses->Eof()) {
        const TField& text = clauses->FieldByName(QStringLiteral("ItemText"));
        if (text.IsNull() || text.AsString().trimmed().isEmpty()) {
            // Delete moves on to the following row by itself; calling Next as well would skip a
            // clause.
            clauses->Delete();
            continue;
        }
        clauses->Edit();
        // Written to each clause kept, not just to new ones.
        clauses->FieldByName(QStringLiteral("BlKindNo")).SetValue(Variant(kind));
        clauses->Post();
        clauses->Next();
    }
}

void TTBB001InputRuleEx::queueLineCheck(const QString& mode)
{
    const QString number = GetBillNo().toStringOr(QString()).trimmed();
    // Without a bill number there is no order to check, and the procedure is not called.
    if (number.isEmpty()) return;
    bills::callProcedure(*Connection(), QStringLiteral("CheckSalesOrderLines;1"),
                         {{QStringLiteral("@BlNo"), Variant(number)}, {QStringLiteral("@Mode"), Variant(mode)}});
}

void TTBB001InputRuleEx::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    // After the rows: the check reads them as this save leaves them.
    queueLineCheck(QStringLiteral("SAVE"));
}

void TTBB001InputRuleEx::BeforeDeleteBill()
{
    // Before the rows go: an executed or referenced order is refused whole.
    queueLineCheck(QStringLiteral("DELETE"));
    TDescribedRule::BeforeDeleteBill();
}

} // namespace orvia::modules::sales
