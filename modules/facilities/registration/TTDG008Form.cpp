#include "modules/facilities/registration/TTDG008Form.h"

#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/facilities/registration/TTDG008Rule.h"
#include "modules/facilities/registration/TTDG008_1Form.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QToolBar>
#include "platform/db/Field.h"
#include "platform/ui/grid/GridColumnAutoFit.h"

namespace orvia::modules::facilities {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

TBillFormDescriptor TTDG008Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = TTDG008Rule::Kind();
    d.KeyField = field("ID");
    d.BillNoField = field("BlNo");
    d.Master = {field("TDG008"), QStringLiteral("SELECT * FROM TDG008"),
                QStringLiteral("BlKindNo,BlNo,RegManNo,RegDt,BlProcStateNo,BlActStateNo,Memo"), field("BlNo")};
    // Each line with its node: its class, or its kind's node for a facility in no class.
    d.Detail = {field("TDG003"),
                QStringLiteral("SELECT F.*, COALESCE((SELECT MIN(L.EstablishmentClsNo) FROM TDG004 L WHERE L.EstablishmentNo = F.EstablishmentNo), "
                               "'Kind' + F.EstablishmentKindNo) AS ClsNo FROM TDG003 F"),
                QStringLiteral("BlKindNo,BlNo,EstablishmentKindNo,EstablishmentNo,EstablishmentCode,EstablishmentName,TotalNum,StartState,ListSn,"
                               "UsedNum,StopUseNum"),
                field("ListSn")};
    d.Result = {field("VDG008"), QStringLiteral("SELECT * FROM VDG008"), {}, field("BlNo")};
    d.Lookups = {{field("RegManNo"), field("TAF074")}, {field("BlProcStateNo"), field("TAS032")}, {field("ClsNo"), field("TDG002_Kind")}};
    d.MasterEdits = {{field("BlNo"), QStringLiteral("单据号:"), true},
                     {field("RegManNo"), QStringLiteral("制单人:"), true},
                     {field("RegDt"), QStringLiteral("制单日期:"), true},
                     {field("BlProcStateNo"), QStringLiteral("单据状态:"), true},
                     {field("Memo"), QStringLiteral("备注:")}};
    d.DetailColumns = {{field("ClsNo"), 160, TCellEditorKind::Auto, false, false, QStringLiteral("设施类型")},
                       {field("EstablishmentName"), 160, TCellEditorKind::Auto, false, false, QStringLiteral("设施名称")},
                       {field("EstablishmentCode"), 100, TCellEditorKind::Auto, false, false, QStringLiteral("简称")},
                       {field("TotalNum"), 90, TCellEditorKind::Number, false, false, QStringLiteral("使用号数量")},
                       {field("StartState"), 60, TCellEditorKind::Auto, false, false, QStringLiteral("启用")}};
    d.Rule = RuleOf<TTDG008Rule>();
    return d;
}

TTDG008Form::TTDG008Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TDG008Form"));
    setWindowTitle(QStringLiteral("设施登记单"));
    TAction* add = ActionList()->addAction(QStringLiteral("actAddFacility"), QStringLiteral("添加设施"), -1);
    add->OnExecute = [this](TAction*) { AddFacilities(); };
    ToolBar()->addAction(add);
    m_lineNew = datasetDetail.OnNewRecord.connect([this](TDataSet& rows) {
        rows.FieldByName(field("StartState")).SetValue(Variant(true));
        rows.FieldByName(field("TotalNum")).SetValue(Variant(1));
        if (!m_deskNode.isEmpty()) rows.FieldByName(field("ClsNo")).SetValue(Variant(m_deskNode));
    });
}

void TTDG008Form::AddFacilities()
{
    if (GetFormState() != FormStates::Append && GetFormState() != FormStates::Edit) return;
    TTDG008_1Form window(this);
    window.setDataModule(DataModule());
    window.Initialize();
    if ((runAddWindow ? runAddWindow(window) : window.ShowModal()) != mrOk) return;
    for (const TTDG008_1Form::Line& line : window.Series()) {
        datasetDetail.Append();
        datasetDetail.FieldByName(field("ClsNo")).SetValue(Variant(line.node));
        datasetDetail.FieldByName(field("EstablishmentName")).SetValue(Variant(line.name));
        datasetDetail.FieldByName(field("EstablishmentCode")).SetValue(Variant(line.code));
        datasetDetail.FieldByName(field("TotalNum")).SetValue(Variant(line.count));
        datasetDetail.Post();
    }
    if (!window.Refusals().isEmpty()) MessageBox(this, window.Refusals(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
}

void TTDG008Form::FormShow()
{
    TvqQueryInputForm::FormShow();
    if (m_shown) return;
    m_shown = true;
    RunQuery(TSqlCondition().sql(QStringLiteral("1=1")), false, true);
    if (!m_deskNode.isEmpty()) Action(QStringLiteral("actAppend"))->Execute();
}

void TTDG008Form::OpenForNode(const QString& node) { m_deskNode = node.trimmed(); }

void TTDG008Form::ShowBranch(const QString& node)
{
    m_shown = true;
    RunQuery(TSqlCondition()
                 .sql(QStringLiteral("BlNo IN (SELECT F.BlNo FROM TDG003 F INNER JOIN VDG006_ALL A ON A.EstablishmentNo = F.EstablishmentNo "
                                     "WHERE A.NoPath LIKE "))
                 .value(Variant(QStringLiteral("%/") + node.trimmed() + QStringLiteral("/%")))
                 .sql(QStringLiteral(")")),
             false, true);
}

void TTDG008Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TvqDM* dm = DataModule();
    const QString me = dm ? dm->LoginInfo.HandlerNo.trimmed() : QString();
    datasetMaster.FieldByName(field("BlKindNo")).SetValue(Variant(TTDG008Rule::Kind()));
    datasetMaster.FieldByName(field("RegManNo")).SetValue(me.isEmpty() ? Variant::null() : Variant(me));
    datasetMaster.FieldByName(field("RegDt")).SetValue(Variant(GetServerDateTime(dm ? &dm->DBConn : nullptr)));
    datasetMaster.FieldByName(field("BlProcStateNo")).SetValue(Variant(QStringLiteral("STA")));
    datasetMaster.FieldByName(field("BlActStateNo")).SetValue(Variant(QStringLiteral("Active")));
}

void TTDG008Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    SetDisplayLabels(dataSet, &dataSet == &datasetResult ? field("VDG008") : &dataSet == &datasetMaster ? field("TDG008") : field("VDG003"));
    // The lists show names, not the codes they stand for.
    if (&dataSet == &datasetResult)
        for (const char* code : {"ID", "BlKindNo", "RegManNo", "BlProcStateNo", "BlActStateNo"})
            if (TField* f = dataSet.FindField(field(code))) f->SetVisible(false);
}

void TTDG008Form::InitGridAutoFit(TGridColumnAutoFit& fit) { fit.AddLookupField(QStringLiteral("ClsNo,TDG002_Kind")); }

} // namespace orvia::modules::facilities
