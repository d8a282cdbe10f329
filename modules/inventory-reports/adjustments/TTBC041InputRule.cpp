/*
 * Prepares a cost adjustment bill and its lines for saving, refuses incomplete input by throwing,
 * and hands the server a last check. BeforeSave works on the open datasets: it posts a pending
 * line, widens dates to months, keys the lines and then validates. AppendSave and EditSave key the
 * lines again before the base class goes on, and the steps after posting call the server
 * procedure. All steps share the master and detail datasets, so each relies on the values the
 * earlier ones left there.
 */
#include "modules/inventory-reports/adjustments/TTBC041InputRule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/forms/TCheckFields.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QDate>
#include <QTime>

namespace orvia::modules::inventory_reports {

namespace {

bool editing(const TDataSet& rows) { return rows.State() == dsEdit || rows.State() == dsInsert; }

} // namespace

const QString& TTBC041InputRule::Kind()
{
    static const QString kind = QStringLiteral("TBC041");
    return kind;
}

TTBC041InputRule::TTBC041InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                   TADODataSet* detail, TADODataSet* list)
    : TDescribedRule(connection, descriptor, master, detail, list)
{
    SetBlKindNo(Kind());
}

TADODataSet& TTBC041InputRule::master() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }

TADODataSet& TTBC041InputRule::lines() const { return *GetDatasetInfo(DatasetKind::Detail)->DataSet; }

// A planned-cost bill of a company costed by monthly weighted average applies to whole months.
void TTBC041InputRule::wholeMonths()
{
    TADODataSet& bill = master();
    if (!bill.FieldByName(QStringLiteral("AdjPlanCostMark")).AsBoolean()) {
        // Only planned-cost bills keep an end date; one entered before the bill type was switched
        // is wiped here, whatever the company's costing method.
        bill.FieldByName(QStringLiteral("CloseDt")).Clear();
        return;
    }
    auto means = bills::openRows(*Connection(), QStringLiteral("SELECT CostCalcMeans FROM TBC047 WHERE ComNo = :Com"),
                                 {{QStringLiteral("Com"), bill.FieldByName(QStringLiteral("ComNo")).AsString().trimmed()}});
    // Without a TBC047 row, or with a method other than YJQ, the dates stay as entered.
    if (means->Eof() || means->Fields(0).AsString().trimmed().toUpper() != u"YJQ") return;
    TField& start = bill.FieldByName(QStringLiteral("OperationDt"));
    if (!start.IsNull()) {
        // A start of 15 January 2024 becomes 1 January; an end of 10 February becomes 29 February
        // 23:59:59, so the whole last day counts.
        const QDate d = start.AsDateTime().date();
        start.SetValue(Variant(DateTime::fromDate(d.year(), d.month(), 1)));
    }
    TField& end = bill.FieldByName(QStringLiteral("CloseDt"));
    if (!end.IsNull()) {
        const QDate d = end.AsDateTime().date();
        end.SetValue(Variant(DateTime::fromParts(d.year(), d.month(), d.daysInMonth(), 23, 59, 59)));
    }
}

void TTBC041InputRule::BeforeSave()
{
    TDescribedRule::BeforeSave();
    // Deleting needs no lines, dates or keys, so it leaves before anything is changed.
    if (SaveMode == SaveModes::Delete) return;
    // A line still being edited is posted first, so that the emptiness test and the checks below
    // see it.
    if (editing(lines())) lines().Post();
    if (!lines().Active() || lines().IsEmpty()) throw EDatabaseError(QStringLiteral("明细记录不能为空。"));
    TADODataSet& bill = master();
    if (bill.State() == dsBrowse && !bill.IsEmpty()) bill.Edit();
    // Blank text becomes null, so that the later IsNull tests on CloseDt take an emptied field for
    // no date.
    for (const char* optional : {"OperationTypeNo", "DepotNo", "CloseDt"})
        if (TField& f = bill.FieldByName(QString::fromLatin1(optional)); !f.IsNull() && f.AsString().trimmed().isEmpty()) f.SetValue(Variant::null());
    wholeMonths();
    SetDetailKeys();
    TCheckFields check(&bill, QString(), &lines(), Connection());
    check.RequiredMasterFields = QStringLiteral("BlKindNo,OperationDt,RecDt,ComNo,DeptNo,EmpNo,RecManNo,BlProcStateNo,BlActStateNo");
    check.RequiredDetailFields = QStringLiteral("BlKindNo,RowNo,PrdWithinNo,MainMeasUnitNo,AdjCostPrice");
    check.QuantityField.clear();
    check.TaxRateField.clear();
    check.WriteMode = SaveMode;
    check.Check();
    check.CheckBusinessDate(bill);
    // Must follow wholeMonths, since the widened dates are the ones to compare. Equal dates pass,
    // and a null end date skips the test.
    if (bill.FieldByName(QStringLiteral("AdjPlanCostMark")).AsBoolean() && !bill.FieldByName(QStringLiteral("CloseDt")).IsNull() &&
        bill.FieldByName(QStringLiteral("CloseDt")).AsDateTime() < bill.FieldByName(QStringLiteral("OperationDt")).AsDateTime())
        throw EDatabaseError(QStringLiteral("截止日期不能小于开始日期！"));
}

// Every line carries the bill's kind and number; lines without a mark take the next after the highest.
void TTBC041InputRule::SetDetailKeys()
{
    TADODataSet& rows = lines();
    // The highest mark is found before any is given out, so a new mark cannot repeat one further
    // down: 3, 0, 5, 0 becomes 3, 6, 5, 7.
    int highest = 0;
    {
        TDataSet copy;
        copy.Clone(rows);
        for (copy.First(); !copy.Eof(); copy.Next()) highest = std::max(highest, copy.FieldByName(QStringLiteral("RowMark")).AsInteger());
    }
    const Variant billNo = master().FieldByName(QStringLiteral("BlNo")).Value();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        rows.Edit();
        rows.FieldByName(QStringLiteral("BlKindNo")).SetValue(Kind());
        // While the bill has no number the lines keep what they hold; the repeated call in
        // AppendSave or EditSave copies a number assigned since.
        if (!billNo.isEmpty()) rows.FieldByName(QStringLiteral("BlNo")).SetValue(billNo);
        if (rows.FieldByName(QStringLiteral("RowMark")).AsInteger() <= 0) rows.FieldByName(QStringLiteral("RowMark")).SetValue(Variant(++highest));
        rows.Post();
    }
}

void TTBC041InputRule::AppendSave()
{
    SetDetailKeys();
    TDescribedRule::AppendSave();
}

void TTBC041InputRule::EditSave()
{
    SetDetailKeys();
    TDescribedRule::EditSave();
}

// Called after the base class's own post step, with the bill number the master holds by then.
void TTBC041InputRule::queueAdjustedTwiceCheck()
{
    bills::callProcedure(*Connection(), QStringLiteral("CheckCostAdjustment;1"),
                         {{QStringLiteral("@BlNo"), master().FieldByName(QStringLiteral("BlNo")).AsString()}});
}

void TTBC041InputRule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    queueAdjustedTwiceCheck();
}

void TTBC041InputRule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    queueAdjustedTwiceCheck();
}

} // namespace orvia::modules::inventory_reports
