/*
 * Sets up a bill over TEC008, with lines in TEC009, for counting a department's month-end stock of
 * auxiliary materials. Describe gives the base form its tables, edits, columns and rule, and
 * DataSetOpened attaches the form's own handlers. On a new bill a change of department, date or
 * company makes LoadCountRows fetch the lines afresh from a stored procedure, and posting a line
 * works out its consumption. m_loading ties the two together: it stops a load from starting again
 * inside itself and silences the excess message while code posts the lines.
 */
#include "modules/production/stocktake/TTEC008Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/production/materials/MaterialForms.h"
#include "modules/production/stocktake/TTEC008Rule.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QScopeGuard>

namespace orvia::modules::production {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// Null counts as 0, so a line without an opening stock or a drawn quantity can still be worked
// out.
double numberOf(const TField& f) { return f.IsNull() ? 0.0 : f.Value().toDoubleOr(0.0); }

} // namespace

TBillFormDescriptor TTEC008Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = TTEC008Rule::Kind();
    d.Master = {field("TEC008"), QStringLiteral("SELECT * FROM TEC008"),
                QStringLiteral("BlKindNo,BlNo,BlDt,ComNo,DeptNo,OperationEmpNo,RecManNo,RecDt,BlProcStateNo,BlActStateNo,Memo"), field("BlNo")};
    // ActualNum is missing from this list although it is a column and a quantity field below; the
    // BeforePost handler fills it from the other three quantities.
    d.Detail = {field("TEC009"), QStringLiteral("SELECT * FROM TEC009"), QStringLiteral("BlNo,RowNo,RowMark,PrdWithinNo,PreEndStock,LeadNum,EndStock,Memo"),
                field("RowNo")};
    d.Result = {field("VEC008"), QStringLiteral("SELECT * FROM VEC008 WHERE BlKindNo = 'TEC008'"), {}, field("BlNo")};
    d.MasterEdits = {{field("BlNo"), QStringLiteral("盘存单号"), true},
                     {field("ComNo"), QStringLiteral("公司")},
                     {field("DeptNo"), QStringLiteral("部门")},
                     {field("BlDt"), QStringLiteral("盘存年月")},
                     {field("OperationEmpNo"), QStringLiteral("业务员")},
                     {field("RecManNo"), QStringLiteral("制 单 人"), true},
                     {field("RecDt"), QStringLiteral("制单时间"), true},
                     {field("Memo"), QStringLiteral("备注")}};
    d.Lookups = {{field("ComNo"), field("TAF022")},          {field("DeptNo"), field("TAF066_1")}, {field("OperationEmpNo"), field("TAF074")},
                 {field("RecManNo"), field("TAF074")},       {field("PrdWithinNo"), field("TAF068")}};
    d.DetailColumns = {{field("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {field("PrdWithinNo"), 200, TCellEditorKind::Auto, true, false, QStringLiteral("辅料")},
                       {field("PreEndStock"), 90, TCellEditorKind::Number, true, false, QStringLiteral("月初结存")},
                       {field("LeadNum"), 90, TCellEditorKind::Number, true, false, QStringLiteral("本月领用")},
                       {field("EndStock"), 90, TCellEditorKind::Number, false, false, QStringLiteral("期末结存")},
                       {field("ActualNum"), 90, TCellEditorKind::Number, true, false, QStringLiteral("实际消耗")},
                       {field("Memo"), 200, TCellEditorKind::Auto, false, false, QStringLiteral("备注")}};
    d.QuantityFields = {field("PreEndStock"), field("LeadNum"), field("EndStock"), field("ActualNum")};
    d.Rule = RuleOf<TTEC008Rule>();
    return d;
}

TTEC008Form::TTEC008Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TEC008Form"));
    setWindowTitle(QStringLiteral("生产辅助材料盘存"));
}

TTEC008Form::~TTEC008Form()
{
    // The handlers capture this, so their connections are dropped while the form's own members
    // still exist.
    m_changes.clear();
    m_calc = {};
}

void TTEC008Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    InitMaterialBill(*this, TTEC008Rule::Kind(), field("BlDt"));
}

void TTEC008Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    if (&dataSet == &datasetMaster) {
        // Old connections go first, so that opening the master again does not leave one change
        // loading the lines several times.
        m_changes.clear();
        for (const char* f : {"DeptNo", "BlDt", "ComNo"})
            m_changes.push_back(datasetMaster.FieldByName(field(f)).OnChange.connect([this](TField&) {
                // LoadCountRows deletes the lines that stand in the detail, so outside the Append
                // state a changed field must not reach it, or counts already entered would be
                // lost.
                if (GetFormState() == FormStates::Append) LoadCountRows();
            }));
    }
    if (&dataSet != &datasetDetail) return;
    m_lineHelpers.clear();
    m_lineHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, field("RowNo")));
    m_lineHelpers.push_back(std::make_unique<TDatasetRowMark>(&datasetDetail, field("RowMark"), QString()));
    // What the month consumed, as the user counts: start + drawn - end, nothing while no end is counted.
    m_calc = datasetDetail.BeforePost.connect([this](TDataSet& lines) {
        // With 10 at the start and 5 drawn, an end of 15.00004 passes the test below quietly,
        // while 15.0001 brings the message.
        TField& end = lines.FieldByName(field("EndStock"));
        // More counted than the month held is told, not refused: the count stands as typed.
        if (!m_loading && !end.IsNull() &&
            numberOf(end) > numberOf(lines.FieldByName(field("PreEndStock"))) + numberOf(lines.FieldByName(field("LeadNum"))) + 0.00005)
            MessageBox(this, QStringLiteral("期末结存数量大于领用数量与月初结存之和！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        // With 10 at the start, 5 drawn and 3 left, the consumption is 12. An empty end gives null
        // while a counted 0 gives 15, so a line not yet counted can be told from one used up.
        lines.FieldByName(field("ActualNum"))
            .SetValue(end.IsNull() ? Variant::null()
                                   : Variant(numberOf(lines.FieldByName(field("PreEndStock"))) + numberOf(lines.FieldByName(field("LeadNum"))) -
                                             numberOf(end)));
    });
}

void TTEC008Form::LoadCountRows()
{
    if (m_loading || !DataModule() || !datasetDetail.Active()) return;
    m_loading = true;
    // Lowers the flag on each way out, including the early return below and an exception; if it
    // stayed up, later changes would load nothing.
    const auto done = qScopeGuard([this] { m_loading = false; });
    // The lines go before the new date and department are checked, so emptying either one leaves
    // no lines of the earlier choice behind. End counts typed so far go with them.
    while (!datasetDetail.IsEmpty()) {
        datasetDetail.First();
        datasetDetail.Delete();
    }
    const TField& day = datasetMaster.FieldByName(field("BlDt"));
    const QString dept = datasetMaster.FieldByName(field("DeptNo")).AsString().trimmed();
    // Date and department are required here; an empty company is passed on to the procedure as it
    // is.
    if (day.IsNull() || dept.isEmpty()) return;
    TADOStoredProc rows;
    rows.SetProcedureName(QStringLiteral("TEC008Counts;1"));
    rows.SetConnection(&DataModule()->DBConn);
    rows.Parameters().ParamByName(QStringLiteral("@ComNo")).SetValue(datasetMaster.FieldByName(field("ComNo")).AsString().trimmed());
    rows.Parameters().ParamByName(QStringLiteral("@DeptNo")).SetValue(dept);
    rows.Parameters().ParamByName(QStringLiteral("@BlDt")).SetValue(day.Value());
    rows.Open();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        datasetDetail.Append();
        // EndStock is not filled from the procedure, as it is the figure the user counts. The Post
        // that follows runs the BeforePost handler for the line.
        for (const char* f : {"PrdWithinNo", "PreEndStock", "LeadNum"}) datasetDetail.FieldByName(field(f)).SetValue(rows.FieldByName(field(f)).Value());
        datasetDetail.Post();
    }
    datasetDetail.First();
}

} // namespace orvia::modules::production
