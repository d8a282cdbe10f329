#include "modules/production/orders/TTEB001Form.h"

#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/bills/BillSql.h"
#include "modules/production/orders/TTEB001Rule.h"
#include "modules/production/orders/TTEB001MaterialForm.h"
#include "modules/production/orders/TTEB001_KForm.h"
#include "modules/production/orders/TTEB001_MForm.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>

namespace orvia::modules::production {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

TBillFormDescriptor TTEB001Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = TTEB001Rule::Kind();
    d.Master = {field("TEB001"), QStringLiteral("SELECT * FROM TEB001"),
                QStringLiteral("BlKindNo,BlNo,ComNo,DeptNo,OrderOperationTypeNo,OrderDt,CompleteTime,RecDt,RecManNo,AuditDt,AuditManNo,Memo,"
                               "BlProcStateNo,BlActStateNo,ShiftToBlKindNo,ShiftToBlNo,CloseManNo,CloseTime,ConsignExteriorMark"),
                field("BlNo")};
    d.Detail = {field("TEB002"), QStringLiteral("SELECT * FROM TEB002"), QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,PrdWithinNo,Num,Exp"),
                field("RowNo")};
    d.Result = {field("VEB001"), QStringLiteral("SELECT * FROM VEB001"), {}, field("BlNo")};
    d.MasterEdits = {{field("BlNo"), QStringLiteral("订单号"), true},
                     {field("OrderOperationTypeNo"), QStringLiteral("订单类型")},
                     {field("ComNo"), QStringLiteral("公司")},
                     {field("DeptNo"), QStringLiteral("部门")},
                     {field("OrderDt"), QStringLiteral("订单日期")},
                     {field("CompleteTime"), QStringLiteral("完工日期")},
                     {field("RecManNo"), QStringLiteral("制单人"), true},
                     {field("RecDt"), QStringLiteral("制单时间"), true},
                     {field("Memo"), QStringLiteral("备注")}};
    d.Lookups = {{field("ComNo"), field("TAF022")},          {field("DeptNo"), field("TAF066_1")},
                 {field("OrderOperationTypeNo"), field("TAF080")}, {field("RecManNo"), field("TAF074")},
                 {field("PrdWithinNo"), field("TAF068")}};
    d.DetailColumns = {{field("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {field("PrdWithinNo"), 180, TCellEditorKind::Auto, false, false, QStringLiteral("产品")},
                       {field("Num"), 80, TCellEditorKind::Number, false, true, QStringLiteral("数量")},
                       {field("Exp"), 200, TCellEditorKind::Auto, false, false, QStringLiteral("说明")}};
    d.QuantityFields = {field("Num")};
    d.Rule = RuleOf<TTEB001Rule>();
    d.PrintTemplate = TTEB001Rule::Kind();
    return d;
}

TTEB001Form::TTEB001Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TEB001Form"));
    setWindowTitle(QStringLiteral("生产订单"));
    m_materialSource.setDataSet(&MaterialDataSet);
    m_materialGrid = new TDBGrid(this);
    m_materialGrid->setObjectName(QStringLiteral("MaterialGrid"));
    m_materialGrid->SetDataSource(&m_materialSource);
    m_materialGrid->SetReadOnly(true);
    // Below the order's lines, always in sight: what the lines take.
    if (auto* below = qobject_cast<QVBoxLayout*>(panDetail()->layout())) {
        below->addWidget(new QLabel(QStringLiteral("物料清单:"), panDetail()));
        below->addWidget(m_materialGrid);
    }
    ActionList()->addAction(QStringLiteral("ActQLMaterial"), QStringLiteral("物料处理"))->OnExecute = [this](TAction*) { ActQLMaterialExecute(); };
    ActionList()->addAction(QStringLiteral("ActMaintain"), QStringLiteral("维护"))->OnExecute = [this](TAction*) { ActMaintainExecute(); };
    ActionList()->addAction(QStringLiteral("ActView"), QStringLiteral("查看"))->OnExecute = [this](TAction*) { ActViewMaterialsExecute(); };
    m_orderScroll = datasetResult.AfterScroll.connect([this](TDataSet&) { LoadMaterials(); });
}

TTEB001Form::~TTEB001Form()
{
    m_orderScroll = {};
    m_lineNew = {};
}

void TTEB001Form::LoadMaterials()
{
    if (!DataModule()) return;
    const QString billNo = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FieldByName(field("BlNo")).AsString() : QString();
    MaterialDataSet.Close();
    MaterialDataSet.SetConnection(&DataModule()->DBConn);
    MaterialDataSet.SetCommandText(QStringLiteral("SELECT M.RowNo, L.RowNo AS LineRowNo, M.PrdCode, M.PrdNm, M.SingleRationNum, M.Num, "
                                                  "M.WorkingProName, M.AssistMaterialMark, M.Memo FROM VEB007 M LEFT OUTER JOIN TEB002 L ON "
                                                  "L.BlNo = M.BlNo AND L.RowMark = M.OrderRowMark WHERE M.BlNo = :BlNo "
                                                  "ORDER BY L.RowNo, M.RowNo"));
    MaterialDataSet.Parameters().ParamByName(field("BlNo")).SetValue(Variant(billNo));
    MaterialDataSet.Open();
    SetDisplayLabels(MaterialDataSet, field("VEB007"));
    MaterialDataSet.FieldByName(field("LineRowNo")).SetDisplayLabel(QStringLiteral("订单行号"));
}

void TTEB001Form::ActQLMaterialExecute()
{
    if (!DataModule()) return;
    QStringList orders = Marks().Keys();
    if (orders.isEmpty() && datasetResult.Active() && !datasetResult.IsEmpty()) orders << datasetResult.FieldByName(field("BlNo")).AsString();
    if (!m_browse) m_browse = new TTEB001_MForm(*DataModule(), this);
    if (const QString refusal = m_browse->SetBills(orders, TTEB001_MForm::Orders); !refusal.isEmpty()) {
        MessageBox(this, refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    m_browse->Refresh();
    if (runBrowse) runBrowse(*m_browse);
    else m_browse->ShowModal();
}

void TTEB001Form::ActMaintainExecute()
{
    if (!DataModule() || !datasetResult.Active() || datasetResult.IsEmpty()) return;
    if (!m_maintenance) m_maintenance = new TTEB001_KForm(*DataModule(), this);
    m_maintenance->OrderBlNo = datasetResult.FieldByName(field("BlNo")).AsString().trimmed();
    m_maintenance->OrderPrdWithinNo.clear();
    m_maintenance->OpenedForProduct = false;
    m_maintenance->Prepare();
    if (runMaintenance) runMaintenance(*m_maintenance);
    else m_maintenance->ShowModal();
    LoadMaterials();
}

void TTEB001Form::ActViewMaterialsExecute()
{
    if (!DataModule() || !datasetResult.Active() || datasetResult.IsEmpty()) return;
    if (!m_materialQuery) m_materialQuery = new TTEB001MaterialForm(*DataModule(), this);
    m_materialQuery->OrderBlNo = datasetResult.FieldByName(field("BlNo")).AsString().trimmed();
    m_materialQuery->Prepare();
    if (runMaterialQuery) runMaterialQuery(*m_materialQuery);
    else m_materialQuery->ShowModal();
    LoadMaterials();
}

void TTEB001Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    const DateTime now = GetServerDateTime(conn);
    datasetMaster.FieldByName(field("BlKindNo")).SetValue(TTEB001Rule::Kind());
    datasetMaster.FieldByName(field("BlProcStateNo")).SetValue(QStringLiteral("STA"));
    datasetMaster.FieldByName(field("BlActStateNo")).SetValue(QStringLiteral("Active"));
    datasetMaster.FieldByName(field("RecDt")).SetValue(Variant(now));
    datasetMaster.FieldByName(field("OrderDt")).SetValue(Variant(DateTime::fromQDate(now.toQDateTime().date())));
    datasetMaster.FieldByName(field("ConsignExteriorMark")).SetValue(Variant(0));
    if (!DataModule()) return;
    datasetMaster.FieldByName(field("RecManNo")).SetValue(DataModule()->LoginInfo.HandlerNo);
    // The first order type of the kind.
    auto type = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT OperationTypeNo FROM TAF080 WHERE BlKindNo = :Kind AND StopUseState = 1 ORDER BY OperationTypeCode"),
                                {{field("Kind"), TTEB001Rule::Kind()}});
    if (!type->Eof()) datasetMaster.FieldByName(field("OrderOperationTypeNo")).SetValue(type->Fields(0).Value());
}

void TTEB001Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetDetail) return;
    m_lineHelpers.clear();
    m_lineHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, field("RowNo")));
    m_lineHelpers.push_back(std::make_unique<TDatasetRowMark>(&datasetDetail, field("RowMark"), QString()));
    m_lineNew = datasetDetail.OnNewRecord.connect([this](TDataSet& lines) {
        for (const char* f : {"BlKindNo", "BlNo"}) lines.FieldByName(field(f)).SetValue(datasetMaster.FieldByName(field(f)).Value());
    });
}

} // namespace orvia::modules::production
