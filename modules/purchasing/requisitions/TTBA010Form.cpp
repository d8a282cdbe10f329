#include "modules/purchasing/requisitions/TTBA010Form.h"

#include "modules/purchasing/requisitions/TTBA010_KForm.h"
#include "platform/ui/Action.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "modules/purchasing/requisitions/TTBA010Rule.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QLineEdit>

namespace orvia::modules::purchasing {

namespace {

const QString Kind = QStringLiteral("TBA010");

} // namespace

TBillFormDescriptor TTBA010Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = Kind;
    d.Master = {QStringLiteral("TBA010"), QStringLiteral("SELECT * FROM TBA010"),
                QStringLiteral("BlKindNo,BlNo,OperationDt,ComNo,DeptNo,OperationEmpNo,RecManNo,RecDt,OperationTypeNo,BlProcStateNo,"
                               "BlActStateNo,ShiftOutBlKindNo,ShiftOutBlNo,Memo"),
                QStringLiteral("BlNo")};
    d.Detail = {QStringLiteral("TBA011"), QStringLiteral("SELECT * FROM TBA011"),
                QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,PrdWithinNo,MainMeasUnitNo,Num,CTableRowMark,RationNum,PrdExp,"
                               "ExpecArriveDt,Memo,PrdTempName"),
                QStringLiteral("RowNo")};
    d.Result = {QStringLiteral("VBA010"), QStringLiteral("SELECT * FROM VBA010"), {}, QStringLiteral("BlNo")};
    d.MasterEdits = {{QStringLiteral("BlNo"), QStringLiteral("请购单号"), true},
                     {QStringLiteral("ComNo"), QStringLiteral("公司")},
                     {QStringLiteral("DeptNo"), QStringLiteral("请购部门")},
                     {QStringLiteral("OperationEmpNo"), QStringLiteral("请购人")},
                     {QStringLiteral("OperationDt"), QStringLiteral("请购日期")},
                     {QStringLiteral("OperationTypeNo"), QStringLiteral("业务类型")},
                     {QStringLiteral("ShiftOutBlNo"), QStringLiteral("采购计划单号"), true},
                     {QStringLiteral("RecDt"), QStringLiteral("制单时间"), true},
                     {QStringLiteral("RecManNo"), QStringLiteral("制单人"), true},
                     {QStringLiteral("Memo"), QStringLiteral("备注")}};
    d.Lookups = {{QStringLiteral("ComNo"), QStringLiteral("TAF022")},
                 {QStringLiteral("DeptNo"), QStringLiteral("TAF066_1")},
                 {QStringLiteral("OperationEmpNo"), QStringLiteral("TAF074_2_QUERY")},
                 {QStringLiteral("RecManNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("OperationTypeNo"), QStringLiteral("TAF080")},
                 {QStringLiteral("PrdWithinNo"), QStringLiteral("TAF068")},
                 {QStringLiteral("MainMeasUnitNo"), QStringLiteral("TAF184")}};
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {QStringLiteral("PrdWithinNo"), 160, TCellEditorKind::Auto, false, false, QStringLiteral("商品")},
                       {QStringLiteral("MainMeasUnitNo"), 60, TCellEditorKind::Auto, false, false, QStringLiteral("单位")},
                       {QStringLiteral("Num"), 70, TCellEditorKind::Number, false, true, QStringLiteral("数量")},
                       {QStringLiteral("PrdExp"), 160, TCellEditorKind::Auto, false, false, QStringLiteral("商品描述")},
                       {QStringLiteral("ExpecArriveDt"), 90, TCellEditorKind::Date, false, false, QStringLiteral("期望到货日期")},
                       {QStringLiteral("Memo"), 160, TCellEditorKind::Auto, false, false, QStringLiteral("备注")},
                       {QStringLiteral("PrdTempName"), 120, TCellEditorKind::Auto, false, false, QStringLiteral("商品临时名称")}};
    d.QuantityFields = {QStringLiteral("Num")};
    d.Rule = RuleOf<TTBA010Rule>();
    d.PrintTemplate = Kind;
    return d;
}

TTBA010Form::TTBA010Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TBA010Form"));
    setWindowTitle(QStringLiteral("商品请购单"));
    auto* query = new QFormLayout(panQuery());
    m_qBlNo = AddTextRow(*query, QStringLiteral("请购单号:"), QStringLiteral("QBlNoEdit"));
    const TDayRangeEdits days = AddDayRangeRow(*query, QStringLiteral("请购日期:"), QStringLiteral("QOperationDtSP"),
                                               QStringLiteral("QOperationDtCP"), DataModule() ? &DataModule()->DBConn : nullptr);
    m_qFrom = days.from;
    m_qTo = days.to;
    m_qMemo = AddTextRow(*query, QStringLiteral("备注:"), QStringLiteral("QMemo"));
    ActionList()->addAction(QStringLiteral("ActSetPrdName"), QStringLiteral("确定商品名称"))->OnExecute = [this](TAction*) {
        SetFormalNames();
    };
}

void TTBA010Form::SetFormalNames()
{
    if (!DataModule()) return;
    if (!m_nameDialog) m_nameDialog = new TTBA010_KForm(DataModule()->DBConn, this);
    m_nameDialog->Open();
    const int answer = runNameDialog ? runNameDialog(*m_nameDialog) : m_nameDialog->ShowModal();
    if (answer == mrOk) QueryWithRights();
}

TTBA010Form::~TTBA010Form() { m_lineLinks.clear(); }

void TTBA010Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    const DateTime now = GetServerDateTime(conn);
    datasetMaster.FieldByName(QStringLiteral("RecDt")).SetValue(Variant(now));
    datasetMaster.FieldByName(QStringLiteral("OperationDt")).SetValue(Variant(DateTime::fromQDate(now.toQDateTime().date())));
    FillOperatorBillDefaults(datasetMaster, Kind, DataModule() ? DataModule()->LoginInfo.HandlerNo : QString(), conn);
}

void TTBA010Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetDetail) return;
    m_lineLinks.clear();
    m_lineHelpers.clear();
    m_lineHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, QStringLiteral("RowNo")));
    m_lineHelpers.push_back(std::make_unique<TDatasetRowMark>(&datasetDetail, QStringLiteral("RowMark"), QString()));
    m_lineHelpers.push_back(std::make_unique<TDataSetBringFieldsValue>(
        &datasetDetail, QStringLiteral("TAF068"), QStringLiteral("PrdWithinNo"), QStringLiteral("PrdWithinNo"),
        QStringLiteral("MainMeasUnitNo"), QStringLiteral("MainMeasUnitNo"), DataModule() ? &DataModule()->DBConn : nullptr));
    // A new line belongs to the requisition; a product chosen is wanted once unless said otherwise.
    m_lineLinks.push_back(datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).OnChange.connect([this](TField& product) {
        if (datasetDetail.State() != dsEdit && datasetDetail.State() != dsInsert) return;
        if (product.AsString().trimmed().isEmpty()) return;
        TField& num = datasetDetail.FieldByName(QStringLiteral("Num"));
        if (num.IsNull() || num.AsFloat() == 0) num.SetValue(Variant(1));
    }));
    m_lineNew = datasetDetail.OnNewRecord.connect([this](TDataSet& lines) {
        for (const char* field : {"BlKindNo", "BlNo"})
            lines.FieldByName(QString::fromLatin1(field)).SetValue(datasetMaster.FieldByName(QString::fromLatin1(field)).Value());
    });
}

bool TTBA010Form::taken(const QString& refusal)
{
    if (!DataModule() || !datasetMaster.Active() || datasetMaster.IsEmpty()) return false;
    // Read as stored: a plan made from it since the list was read counts too.
    auto row = bills::openRows(DataModule()->DBConn,
                               QStringLiteral("SELECT COUNT(*) FROM TBA010 M WHERE M.BlKindNo = :Kind AND M.BlNo = :BlNo AND "
                                              "(COALESCE(M.ShiftOutBlNo, '') <> '' OR EXISTS (SELECT 1 FROM TBA019 L WHERE "
                                              "L.BlKindNo = M.BlKindNo AND L.BlNo = M.BlNo))"),
                               {{QStringLiteral("Kind"), Kind}, {QStringLiteral("BlNo"), datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString()}});
    if (row->Fields(0).AsInteger() == 0) return false;
    MessageBox(this, refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return true;
}

bool TTBA010Form::FormEditBefore()
{
    if (taken(QStringLiteral("该商品请购单已被转出,不能修改"))) return false;
    return TvqQueryInputForm::FormEditBefore();
}

bool TTBA010Form::FormDeleteBefore()
{
    if (taken(QStringLiteral("该商品请购单已被转出,不能删除"))) return false;
    return TvqQueryInputForm::FormDeleteBefore();
}

QString TTBA010Form::GetDefaultQueryCondition() const
{
    return MonthToDateCondition(QStringLiteral("OperationDt"), DataModule() ? &DataModule()->DBConn : nullptr) +
           QStringLiteral(" AND BlKindNo = 'TBA010'");
}

TSqlCondition TTBA010Form::GetStartCondition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral("1=1"));
    if (const QString number = m_qBlNo->text().trimmed(); !number.isEmpty()) {
        AddContainsTerm(c, QStringLiteral("BlNo"), number);
        return c.sql(QStringLiteral(" AND BlKindNo = ")).value(Kind);
    }
    AddDayRangeTerm(c, QStringLiteral("OperationDt"), m_qFrom, m_qTo);
    if (const QString memo = m_qMemo->text().trimmed(); !memo.isEmpty()) {
        // The memo of the requisition or of one of its lines.
        c.sql(QStringLiteral(" AND ("));
        AddLikeTerm(c, QStringLiteral("Memo"), memo);
        c.sql(QStringLiteral(" OR BlNo IN (SELECT BlNo FROM TBA011 WHERE BlKindNo = ")).value(Kind).sql(QStringLiteral(" AND "));
        AddLikeTerm(c, QStringLiteral("Memo"), memo);
        c.sql(QStringLiteral("))"));
    }
    return c.sql(QStringLiteral(" AND BlKindNo = ")).value(Kind);
}

} // namespace orvia::modules::purchasing
