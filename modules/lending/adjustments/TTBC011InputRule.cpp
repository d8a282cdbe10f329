/*
 * Checks, numbers and stamps the two pages of an adjustment bill before they are written to one
 * table, then asks for the stock calculation around the write. The decrease lines are the base
 * rule's detail set, and the increase lines are a second set that SetIncreaseLines has to register
 * before a save can include them. BeforeSave validates and numbers the lines, AppendSave and
 * EditSave stamp them just before the base writes, and the post and delete hooks queue the
 * closed-month check and the calculation.
 */
#include "modules/lending/adjustments/TTBC011InputRule.h"

#include "framework/data/bills/NegativeStock.h"
#include "framework/data/bills/TTimeCalculate.h"
#include "framework/forms/TCheckFields.h"
#include "modules/lending/common/LendingChecks.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <algorithm>

namespace orvia::modules::lending {

namespace {

constexpr int IncreaseLinesKey = 5;

// Reads through a clone, so the cursor of the user's grid stays where it is. Null amounts are
// skipped, and a missing or closed set sums to zero.
Currency sumOf(TDataSet* rows, const QString& field)
{
    Currency total;
    if (!rows || !rows->Active()) return total;
    TDataSet copy;
    copy.Clone(*rows);
    for (copy.First(); !copy.Eof(); copy.Next())
        if (!copy.FieldByName(field).IsNull()) total += copy.FieldByName(field).AsCurrency();
    return total;
}

bool hasRows(TDataSet* rows) { return rows && rows->Active() && !rows->IsEmpty(); }

// A row still being typed has to be posted first, so that the checks see its values and not the
// earlier ones.
void postIfEdited(TDataSet* rows)
{
    if (rows && (rows->State() == dsEdit || rows->State() == dsInsert)) rows->Post();
}

} // namespace

const QString& TTBC011InputRule::Kind()
{
    static const QString kind = QStringLiteral("TBC011");
    return kind;
}

TTBC011InputRule::TTBC011InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                   TADODataSet* detail, TADODataSet* list)
    : TPurchaseBillRule(connection, descriptor, master, detail, list, Kind())
{
}

void TTBC011InputRule::SetIncreaseLines(TADODataSet* lines)
{
    m_increase = lines;
    TDatasetInfo info;
    info.DataSet = lines;
    info.Kind = DatasetKind::Detail;
    info.TableName = QStringLiteral("TBC012");
    info.KeyField = QStringLiteral("ID");
    info.NumberField = QStringLiteral("BlNo");
    // The increase page borrows the field list of the registered detail set, since both pages live
    // in the same table. The fixed 'TZ' filter below finds only lines that stampRows has marked
    // so.
    info.FieldList = GetDatasetInfo(DatasetKind::Detail)->FieldList;
    info.SelectSQL = QStringLiteral("SELECT * FROM TBC012 WHERE AdjTypeNo = 'TZ'");
    info.OrderField = QStringLiteral("RowNo");
    AddDataSet(IncreaseLinesKey, info);
}

// Increases of 120.00 and 50.00 against a decrease of 100.00 give 70.00; a bill with decreases
// alone gives a negative sum.
Currency TTBC011InputRule::NetCostSum() const
{
    return sumOf(m_increase, QStringLiteral("CostSum")) - sumOf(&Lines(), QStringLiteral("CostSum"));
}

bool TTBC011InputRule::held() const
{
    return Master().FieldByName(QStringLiteral("BlProcStateNo")).AsString().trimmed().toUpper() == u"MAK";
}

bool TTBC011InputRule::UseBillFlow() { return !held(); }

// Both pages: at least one line; on each page with lines, every line's product, unit and a quantity
// above zero (a negative decrease would put goods in, a negative increase take them out unchecked).
void TTBC011InputRule::checkLines()
{
    postIfEdited(&Lines());
    postIfEdited(m_increase);
    if (!hasRows(&Lines()) && !hasRows(m_increase)) throw EDatabaseError(QStringLiteral("明细记录不能为空。"));
    TADODataSet& master = Master();
    // The master must be in an edit state before a blank operation type can be replaced by null
    // below.
    if (master.State() == dsBrowse && !master.IsEmpty()) master.Edit();
    TField& type = master.FieldByName(QStringLiteral("OperationTypeNo"));
    if (type.AsString().trimmed().isEmpty()) type.SetValue(Variant::null());
    const QString masterFields = QStringLiteral("ComNo,DeptNo,EmpNo,OperationDt,RecManNo,DepotNo,OperationTypeNo");
    // The master fields are required once, on the first page that has lines. A bill with increases
    // only therefore still gets them checked, in the second pass.
    bool masterChecked = false;
    for (auto [rows, fields] : {std::pair{static_cast<TADODataSet*>(&Lines()), "PrdWithinNo,MainMeasUnitNo,AdjNum,CostPrice,CostSum"},
                                std::pair{m_increase, "PrdWithinNo,MainMeasUnitNo,AdjNum"}}) {
        if (!hasRows(rows)) continue;
        TCheckFields check(&master, QString(), rows, Connection());
        check.RequiredMasterFields = masterChecked ? QString() : masterFields;
        check.RequiredDetailFields = QString::fromLatin1(fields);
        check.QuantityField = QStringLiteral("AdjNum");
        check.TaxRateField.clear();
        check.WriteMode = SaveMode;
        check.Check();
        masterChecked = true;
        // A changed line of a saved bill is checked as a new one: its quantity, too, must stay above zero.
        TDataSet copy;
        copy.Clone(*rows);
        for (copy.First(); !copy.Eof(); copy.Next())
            if (copy.FieldByName(QStringLiteral("AdjNum")).AsFloat() <= 0)
                throw EDatabaseError(QStringLiteral("属性“%1”，必须大于零。").arg(copy.FieldByName(QStringLiteral("AdjNum")).DisplayLabel()));
    }
}

// Lines without a mark take the next ones after the highest of both pages, the decrease page first.
void TTBC011InputRule::markRows()
{
    // With marks 1, 3 and none on the decrease page and 4 and none on the increase page, the
    // highest is 4, so the unmarked lines become 5 and 6. Marks of zero or below count as missing.
    int highest = 0;
    for (TADODataSet* rows : {&Lines(), m_increase}) {
        if (!hasRows(rows)) continue;
        TDataSet copy;
        copy.Clone(*rows);
        for (copy.First(); !copy.Eof(); copy.Next()) highest = std::max(highest, copy.FieldByName(QStringLiteral("RowMark")).AsInteger());
    }
    // Numbering needs its own pass: the highest mark of both pages must be known before the first
    // new one is given out.
    for (TADODataSet* rows : {&Lines(), m_increase}) {
        if (!hasRows(rows)) continue;
        for (rows->First(); !rows->Eof(); rows->Next()) {
            if (!rows->FieldByName(QStringLiteral("RowMark")).IsNull() && rows->FieldByName(QStringLiteral("RowMark")).AsInteger() > 0) continue;
            rows->Edit();
            rows->FieldByName(QStringLiteral("RowMark")).SetValue(Variant(++highest));
            rows->Post();
        }
    }
}

void TTBC011InputRule::BeforeSave()
{
    // A deletion writes no lines, so an incomplete bill can still be deleted.
    if (SaveMode != SaveModes::Delete) {
        checkLines();
        markRows();
    }
    TPurchaseBillRule::BeforeSave();
    // Runs for a new bill with decrease lines, after the base's own preparation; increase lines
    // take nothing out of the depot.
    if (SaveMode == SaveModes::Append && hasRows(&Lines()))
        bills::ApplyNegativeStockControl(*Connection(), Master(), Lines(), Master().FieldByName(QStringLiteral("DepotNo")).AsString().trimmed(),
                                         QStringLiteral("AdjNum"), WarnShortage);
}

// Must run before the base writes the rows: AdjTypeNo is what tells the two pages apart in their
// common table.
void TTBC011InputRule::stampRows()
{
    TADODataSet& master = Master();
    if (master.State() == dsBrowse) master.Edit();
    master.FieldByName(QStringLiteral("BlKindNo")).SetValue(Kind());
    master.Post();
    SetFieldValueAll(Lines(), QStringLiteral("BlKindNo"), Kind());
    SetFieldValueAll(Lines(), QStringLiteral("AdjTypeNo"), QStringLiteral("TJ"));
    // A bill without increases is complete at this point, and a null or closed set must not be
    // walked.
    if (!hasRows(m_increase)) return;
    SetFieldValueAll(*m_increase, QStringLiteral("BlKindNo"), Kind());
    SetFieldValueAll(*m_increase, QStringLiteral("AdjTypeNo"), QStringLiteral("TZ"));
    // An increase line's amount without tax is its cost.
    for (m_increase->First(); !m_increase->Eof(); m_increase->Next()) {
        m_increase->Edit();
        m_increase->FieldByName(QStringLiteral("UnTxSum")).SetValue(m_increase->FieldByName(QStringLiteral("CostSum")).Value());
        m_increase->Post();
    }
}

void TTBC011InputRule::queueClosedMonth()
{
    QueueClosedMonthCheck(*Connection(), Kind(), Master().FieldByName(QStringLiteral("BlNo")).AsString());
}

void TTBC011InputRule::AppendSave()
{
    stampRows();
    TPurchaseBillRule::AppendSave();
}

void TTBC011InputRule::EditSave()
{
    stampRows();
    TPurchaseBillRule::EditSave();
}

void TTBC011InputRule::AfterAppendPost()
{
    TPurchaseBillRule::AfterAppendPost();
    queueClosedMonth();
    // A bill held back ("MAK") books nothing: the server leaves it until it is referred.
    bills::TTimeCalculate(&Lines(), &Master()).CalcForAppend();
}

// The calculation for an edit comes in two halves, this one before the changed rows are posted and
// the other in AfterEditPost. Both test held(), so a held bill skips the two of them.
void TTBC011InputRule::BeforeEditPost()
{
    queueClosedMonth();
    TPurchaseBillRule::BeforeEditPost();
    if (!held()) bills::TTimeCalculate(&Lines(), &Master()).CalcForEdit(false);
}

void TTBC011InputRule::AfterEditPost()
{
    TPurchaseBillRule::AfterEditPost();
    if (!held()) bills::TTimeCalculate(&Lines(), &Master()).CalcForEdit(true);
}

// The calculation is requested here because it takes the bill and its lines, which must still
// exist.
void TTBC011InputRule::BeforeDeleteBill()
{
    queueClosedMonth();
    TPurchaseBillRule::BeforeDeleteBill();
    if (!held()) bills::TTimeCalculate(&Lines(), &Master()).CalcForDelete();
}

} // namespace orvia::modules::lending
