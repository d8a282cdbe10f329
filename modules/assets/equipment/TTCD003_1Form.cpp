/*
 * Describes and runs the equipment registration bill: a header in TCD003, rows in TCF002 and a
 * result list read from the view VCD003. Describe gives the base form its tables, captions,
 * lookups and rule, and the overrides add what is particular to this bill. InitNewRecord and
 * GetStartCondition must agree on the kind and the two marks, because the condition is what finds
 * the bills that a new record starts. The detail rows get their helpers each time their dataset
 * opens.
 */
#include "modules/assets/equipment/TTCD003_1Form.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/assets/equipment/TTCD003_1Rule.h"
#include "platform/db/Field.h"

#include <QFormLayout>
#include <QLineEdit>

namespace orvia::modules::assets {

namespace {

// Taken from the rule, so the form, its query and its rule cannot drift apart on the kind.
const QString& Kind() { return TTCD003_1Rule::Kind(); }

} // namespace

TBillFormDescriptor TTCD003_1Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = Kind();
    d.Master = {QStringLiteral("TCD003"), QStringLiteral("SELECT * FROM TCD003"),
                QStringLiteral("BlKindNo,BlNo,ComNo,RecManNo,RecDt,BlProcStateNo,BlActStateNo,ShiftToBlKindNo,ShiftToBlNo,Memo,StartMark,"
                               "BankrollMark,EquipmentMark,OperationDt,RegDept,RegEmp"),
                QStringLiteral("BlNo")};
    // RowMark is loaded though it has no grid column: a helper attached in DataSetOpened looks
    // after it, and the registered pieces refer back to their row through it and the bill number.
    d.Detail = {QStringLiteral("TCF002"), QStringLiteral("SELECT * FROM TCF002"),
                QStringLiteral("BlNo,RowNo,RowMark,BankrollEquipmentNo,PrdWithinNo,Num,InDt,ShiftToBlRowMark,Memo,ShiftToBlKindNo,ShiftToBlNo,"
                               "Type,Sum"),
                QStringLiteral("RowNo")};
    // The list is keyed by BlNo like the header table, which ties a result row to its bill.
    d.Result = {QStringLiteral("VCD003"), QStringLiteral("SELECT * FROM VCD003"), {}, QStringLiteral("BlNo")};
    d.MasterEdits = {{QStringLiteral("ComNo"), QStringLiteral("公司")},
                     {QStringLiteral("OperationDt"), QStringLiteral("登记日期")},
                     {QStringLiteral("RegDept"), QStringLiteral("登记部门")},
                     {QStringLiteral("RegEmp"), QStringLiteral("登记人")},
                     {QStringLiteral("BlNo"), QStringLiteral("单据号码"), true},
                     {QStringLiteral("RecDt"), QStringLiteral("制单日期"), true},
                     {QStringLiteral("RecManNo"), QStringLiteral("制单人"), true},
                     {QStringLiteral("Memo"), QStringLiteral("备注")}};
    d.Lookups = {{QStringLiteral("ComNo"), QStringLiteral("TAF022")},
                 {QStringLiteral("RegDept"), QStringLiteral("TAF066")},
                 {QStringLiteral("RegEmp"), QStringLiteral("TAF074")},
                 {QStringLiteral("RecManNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("BankrollEquipmentNo"), QStringLiteral("TAD040")},
                 {QStringLiteral("PrdWithinNo"), QStringLiteral("TAF068")}};
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {QStringLiteral("BankrollEquipmentNo"), 140, TCellEditorKind::Auto, false, false, QStringLiteral("设备编码")},
                       {QStringLiteral("Num"), 60, TCellEditorKind::Number, false, true, QStringLiteral("数量")},
                       {QStringLiteral("Sum"), 90, TCellEditorKind::Number, false, true, QStringLiteral("金额")},
                       {QStringLiteral("InDt"), 90, TCellEditorKind::Date, false, false, QStringLiteral("购置日期")},
                       {QStringLiteral("Memo"), 160, TCellEditorKind::Auto, false, false, QStringLiteral("备注")}};
    d.MoneyFields = {QStringLiteral("Sum")};
    d.QuantityFields = {QStringLiteral("Num")};
    // The descriptor names the rule's type here; the form itself holds no saving code.
    d.Rule = RuleOf<TTCD003_1Rule>();
    d.PrintTemplate = Kind();
    return d;
}

TTCD003_1Form::TTCD003_1Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TCD003_1Form"));
    setWindowTitle(QStringLiteral("设备登记单"));
    auto* query = new QFormLayout(panQuery());
    m_qBlNo = new QLineEdit(panQuery());
    m_qBlNo->setObjectName(QStringLiteral("QBlNo"));
    query->addRow(QStringLiteral("单据号码:"), m_qBlNo);
}

// Defined here because the header just forward-declares TDatasetX, and destroying the unique_ptr
// members needs the complete type.
TTCD003_1Form::~TTCD003_1Form() = default;

TSqlCondition TTCD003_1Form::GetStartCondition() const
{
    TSqlCondition c;
    const QString typed = m_qBlNo->text().trimmed();
    // The piece ends in AND because the kind test below follows in either case. ESCAPE names the
    // backslash, so it has to match the escaping LikeContainsPattern uses for wildcards in the
    // typed text.
    if (!typed.isEmpty()) c.sql(QStringLiteral("BlNo LIKE ")).value(LikeContainsPattern(typed)).sql(QStringLiteral(" ESCAPE '\\' AND "));
    // The marks narrow the list to equipment bills; changing them here without InitNewRecord would
    // make newly saved bills vanish from it.
    return c.sql(QStringLiteral("BlKindNo = ")).value(Kind()).sql(QStringLiteral(" AND EquipmentMark = 1 AND BankrollMark = 0"));
}

void TTCD003_1Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    // The server's day is read once and used for both dates, so they cannot differ when midnight
    // passes between the two assignments.
    const DateTime today = GetServerDateTime(conn).datePart();
    datasetMaster.FieldByName(QStringLiteral("OperationDt")).SetValue(Variant(today));
    datasetMaster.FieldByName(QStringLiteral("RecDt")).SetValue(Variant(today));
    // Without a data module there is no login to take the handler from, and the field keeps what
    // the base class left in it.
    if (DataModule()) datasetMaster.FieldByName(QStringLiteral("RecManNo")).SetValue(Variant(DataModule()->LoginInfo.HandlerNo));
    datasetMaster.FieldByName(QStringLiteral("BlKindNo")).SetValue(Variant(Kind()));
    datasetMaster.FieldByName(QStringLiteral("BlProcStateNo")).SetValue(Variant(QStringLiteral("STA")));
    datasetMaster.FieldByName(QStringLiteral("BlActStateNo")).SetValue(Variant(QStringLiteral("Active")));
    datasetMaster.FieldByName(QStringLiteral("EquipmentMark")).SetValue(Variant(true));
    datasetMaster.FieldByName(QStringLiteral("BankrollMark")).SetValue(Variant(false));
}

void TTCD003_1Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    // The base class reports other datasets here as well, and the helpers belong to the detail
    // rows alone.
    if (&dataSet != &datasetDetail) return;
    // The old helpers are destroyed before new ones are made, so a reopened dataset never has two
    // sets acting on it.
    m_rowHelpers.clear();
    m_rowHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, QStringLiteral("RowNo")));
    m_rowHelpers.push_back(std::make_unique<TDatasetRowMark>(&datasetDetail, QStringLiteral("RowMark"), QString()));
}

} // namespace orvia::modules::assets
