/*
 * Shows the list of bills of materials and lets one bill be entered with its component lines.
 * Describe hands the base form the tables, columns, lookups and rule, and saving then runs through
 * that rule. InitNewRecord stamps a new bill, and DataSetOpened sets up the numbering of its lines
 * once the detail is open. Auditing does not go through the entry dialog: it calls a stored
 * procedure for the current row of the list and queries the list again.
 */
#include "modules/production/structure/TTEA011_2Form.h"

#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/production/structure/TTEA011_2Rule.h"
#include "platform/db/Field.h"
#include "framework/data/bills/BillSql.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

namespace orvia::modules::production {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

// Static because the constructor passes the result to the base class before this object exists.
// Entry works on the tables TEA011 and TEA012, while the list reads VEA011, so a column needed in
// the list must come from VEA011.
TBillFormDescriptor TTEA011_2Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = d.SequenceKey = field("TEA011");
    d.KeyField = d.BillNoField = field("BOMNo");
    d.Master = {field("TEA011"), QStringLiteral("SELECT * FROM TEA011"),
                QStringLiteral("BOMNo,PrdWithinNo,BOMLayerNum,RecManNo,RecDt,AuditManNo,AuditDt,Memo"), field("BOMNo")};
    d.Detail = {field("TEA012"), QStringLiteral("SELECT * FROM TEA012"),
                QStringLiteral("BOMNo,RowNo,RowMark,InclusivePrdNo,RationNum,DrawWorkingProNo,Memo"), field("RowNo")};
    d.Result = {field("VEA011"), QStringLiteral("SELECT * FROM VEA011"), {}, field("BOMNo")};
    d.MasterEdits = {{field("BOMNo"), QStringLiteral("BOM编号"), true},
                     {field("PrdWithinNo"), QStringLiteral("产品")},
                     {field("BOMLayerNum"), QStringLiteral("BOM层数"), true},
                     {field("RecManNo"), QStringLiteral("创建人"), true},
                     {field("RecDt"), QStringLiteral("创建时间"), true},
                     {field("AuditManNo"), QStringLiteral("审核人"), true},
                     {field("Memo"), QStringLiteral("备注")}};
    d.Lookups = {{field("PrdWithinNo"), field("TAF068")}, {field("InclusivePrdNo"), field("TAF068")},
                 {field("DrawWorkingProNo"), field("TEA001")}, {field("RecManNo"), field("TAF074")}, {field("AuditManNo"), field("TAF074")}};
    d.DetailColumns = {{field("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {field("InclusivePrdNo"), 180, TCellEditorKind::Auto, false, false, QStringLiteral("包含的商品")},
                       {field("RationNum"), 80, TCellEditorKind::Number, false, false, QStringLiteral("定额数量")},
                       {field("DrawWorkingProNo"), 120, TCellEditorKind::Auto, false, false, QStringLiteral("领料工序")},
                       {field("Memo"), 160, TCellEditorKind::Auto, false, false, QStringLiteral("备注")}};
    d.QuantityFields = {field("RationNum")};
    // The saving checks live in TTEA011_2Rule; the form itself does not override any check.
    d.Rule = RuleOf<TTEA011_2Rule>();
    return d;
}

TTEA011_2Form::TTEA011_2Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TEA011Form"));
    setWindowTitle(QStringLiteral("BOM设置"));
    ActionList()->addAction(QStringLiteral("ActAudit"), QStringLiteral("审核"))->OnExecute = [this](TAction*) { SetAudited(true); };
    ActionList()->addAction(QStringLiteral("ActCancelAudit"), QStringLiteral("取消审核"))->OnExecute = [this](TAction*) { SetAudited(false); };
}

// Works on the current row of the list, not on datasetMaster. With no data module, a closed list
// or an empty one it returns false without a message.
bool TTEA011_2Form::SetAudited(bool audited)
{
    if (!DataModule() || !datasetResult.Active() || datasetResult.IsEmpty()) return false;
    // Copied out before the query below, which reloads the list and would lose the row the number
    // came from.
    const QString bom = datasetResult.FieldByName(field("BOMNo")).AsString();
    try {
        // One procedure serves both directions: @Audit is 1 to audit and 0 to take the audit back.
        // A refusal arrives as an exception, whose text is shown, and the list is then left as it
        // was.
        bills::callProcedure(DataModule()->DBConn, QStringLiteral("SetBomAudit;1"),
                             {{QStringLiteral("@BOMNo"), bom}, {QStringLiteral("@Audit"), Variant(audited ? 1 : 0)}});
    } catch (const Exception& e) {
        MessageBox(this, e.message(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // The rule's own condition is used again so the list keeps its present filter; without a rule,
    // 1=1 lists all bills.
    Query(GetRule() ? GetRule()->GetCondition() : QStringLiteral("1=1"));
    datasetResult.Locate(field("BOMNo"), Variant(bom));
    return true;
}

// The handler behind m_lineNew captures this and reads datasetMaster, so it is let go before the
// members and the base class are torn down.
TTEA011_2Form::~TTEA011_2Form() { m_lineNew = {}; }

// The base class prepares the record first and the values here go on top. The date is the
// server's, so bills made on different workstations share one clock. The layer number is a
// starting 0; the rule has the layers refreshed after the write.
void TTEA011_2Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    datasetMaster.FieldByName(field("RecDt")).SetValue(Variant(GetServerDateTime(conn)));
    if (DataModule()) datasetMaster.FieldByName(field("RecManNo")).SetValue(DataModule()->LoginInfo.HandlerNo);
    datasetMaster.FieldByName(field("BOMLayerNum")).SetValue(Variant(0));
}

void TTEA011_2Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    // The hook is called for other datasets as well, and the line helpers belong to the detail
    // alone.
    if (&dataSet != &datasetDetail) return;
    // The detail can be opened more than once. The old helpers go first, so that two sets never
    // number the same lines.
    m_lineHelpers.clear();
    m_lineHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, field("RowNo")));
    m_lineHelpers.push_back(std::make_unique<TDatasetRowMark>(&datasetDetail, field("RowMark"), QString()));
    // The bill number is read when a line is added, not when the detail opens, so a line gets the
    // number of the bill being entered at that moment. Assigning the connection again also
    // replaces the one from an earlier opening.
    m_lineNew = datasetDetail.OnNewRecord.connect(
        [this](TDataSet& lines) { lines.FieldByName(field("BOMNo")).SetValue(datasetMaster.FieldByName(field("BOMNo")).Value()); });
}

} // namespace orvia::modules::production
