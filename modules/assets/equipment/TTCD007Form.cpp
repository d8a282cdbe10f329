#include "modules/assets/equipment/TTCD007Form.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/assets/equipment/TTCD007Rule.h"
#include "platform/db/Field.h"

#include <QFormLayout>
#include <QLineEdit>

namespace orvia::modules::assets {

TBillFormDescriptor TTCD007Form::Describe(const QString& kind)
{
    TBillFormDescriptor d;
    d.BillKind = kind;
    d.Master = {QStringLiteral("TCD007"), QStringLiteral("SELECT * FROM TCD007"),
                QStringLiteral("BlKindNo,BlNo,ComNo,DeptNo,OperationEmpNo,OperationDt,RecManNo,RecDt,Memo"), QStringLiteral("BlNo")};
    d.Detail = {QStringLiteral("TCD008"), QStringLiteral("SELECT * FROM VCD008_02"), QStringLiteral("BlNo,RowNo,RowMark,EquipmentSysNo"),
                QStringLiteral("RowNo")};
    d.Result = {QStringLiteral("VCD007"), QStringLiteral("SELECT * FROM VCD007"), {}, QStringLiteral("BlNo")};
    d.MasterEdits = {{QStringLiteral("ComNo"), QStringLiteral("公司")},
                     {QStringLiteral("DeptNo"), QStringLiteral("部门")},
                     {QStringLiteral("OperationEmpNo"), kind == u"TCD007" ? QStringLiteral("领用人") : QStringLiteral("还入人")},
                     {QStringLiteral("OperationDt"), kind == u"TCD007" ? QStringLiteral("领用日期") : QStringLiteral("还入日期")},
                     {QStringLiteral("BlNo"), QStringLiteral("单据号码"), true},
                     {QStringLiteral("RecDt"), QStringLiteral("制单日期"), true},
                     {QStringLiteral("RecManNo"), QStringLiteral("制单人"), true},
                     {QStringLiteral("Memo"), QStringLiteral("备注")}};
    d.Lookups = {{QStringLiteral("ComNo"), QStringLiteral("TAF022")},
                 {QStringLiteral("DeptNo"), QStringLiteral("TAF066")},
                 {QStringLiteral("OperationEmpNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("RecManNo"), QStringLiteral("TAF074")}};
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {QStringLiteral("EquipmentSysNo"), 120, TCellEditorKind::Auto, false, false, QStringLiteral("系统号")},
                       {QStringLiteral("EquipmentName"), 140, TCellEditorKind::Auto, true, false, QStringLiteral("设备名称")},
                       {QStringLiteral("EquipmentListNo"), 100, TCellEditorKind::Auto, true, false, QStringLiteral("设备编号")},
                       {QStringLiteral("ComNm"), 120, TCellEditorKind::Auto, true, false, QStringLiteral("公司")},
                       {QStringLiteral("EquipmentCfgMessage"), 200, TCellEditorKind::Auto, true, false, QStringLiteral("配置信息")}};
    d.Rule = RuleOf<TTCD007Rule>();
    d.PrintTemplate = kind;
    return d;
}

TTCD007Form::TTCD007Form(QWidget* parent) : TTCD007Form(Describe(), QStringLiteral("设备领用单"), parent) {}

TTCD007Form::TTCD007Form(const TBillFormDescriptor& descriptor, const QString& caption, QWidget* parent)
    : TvqQueryInputForm(descriptor, parent)
{
    setObjectName(QStringLiteral("%1Form").arg(descriptor.BillKind));
    setWindowTitle(caption);
    auto* query = new QFormLayout(panQuery());
    m_qBlNo = new QLineEdit(panQuery());
    m_qBlNo->setObjectName(QStringLiteral("QBlNo"));
    query->addRow(QStringLiteral("单据号码:"), m_qBlNo);
}

TTCD007Form::~TTCD007Form() = default;

TSqlCondition TTCD007Form::GetStartCondition() const
{
    TSqlCondition c;
    const QString typed = m_qBlNo->text().trimmed();
    if (!typed.isEmpty()) c.sql(QStringLiteral("BlNo LIKE ")).value(LikeContainsPattern(typed)).sql(QStringLiteral(" ESCAPE '\\' AND "));
    return c.sql(QStringLiteral("BlKindNo = ")).value(GetBlKindNo());
}

void TTCD007Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    const DateTime now = GetServerDateTime(conn);
    datasetMaster.FieldByName(QStringLiteral("OperationDt")).SetValue(Variant(now));
    datasetMaster.FieldByName(QStringLiteral("RecDt")).SetValue(Variant(now));
    datasetMaster.FieldByName(QStringLiteral("BlKindNo")).SetValue(Variant(GetBlKindNo()));
    if (DataModule()) datasetMaster.FieldByName(QStringLiteral("RecManNo")).SetValue(Variant(DataModule()->LoginInfo.HandlerNo));
}

void TTCD007Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetDetail) return;
    m_rowHelpers.clear();
    m_rowHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, QStringLiteral("RowNo")));
    m_rowHelpers.push_back(std::make_unique<TDatasetRowMark>(&datasetDetail, QStringLiteral("RowMark"), QString()));
}

TTCD007_2Form::TTCD007_2Form(QWidget* parent) : TTCD007Form(Describe(QStringLiteral("TCD007_2")), QStringLiteral("设备还入单"), parent) {}

} // namespace orvia::modules::assets
