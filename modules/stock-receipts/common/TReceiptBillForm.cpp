#include "modules/stock-receipts/common/TReceiptBillForm.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TTxSumFieldCalc.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseLines.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Edits.h"

#include <QFormLayout>
#include <QLineEdit>

namespace orvia::modules::stock_receipts {

using namespace purchasing;

namespace {

// Captions of the receipt tables' own fields, which the data dictionary does not hold (the shared ones follow).
const FieldCaption Captions[] = {
    {"ShiftToBN", "来源单号"}, {"SquareStartDt", "结算起始日期"}, {"AccountDt", "账期"}, {"InDepotStateName", "入库状态"},
    {"PayStateName", "付款状态"}, {"ReceiveTicktStateName", "收票状态"}, {"EligibileStateName", "检验状态"},
    {"NeedPayMoney", "应付金额"}, {"PayedMoney", "已付金额"}, {"NotPayMoney", "未付金额"}, {"ReCinvoiceSum", "已开票金额"},
    {"AccountStateName", "记账状态"}, {"InGoodsCost", "历史进货成本"}, {"AddupTurnNum", "累计已退数量"},
    {"AddupOutInNum", "已入库数量"}, {"ApplyStockNum", "申请入库数量"}, {"RKNum", "入库数量"}, {"RecentPrice", "最近进价"},
    {"PutInMark", "出库标志"}};

} // namespace

Currency MoneyOf(const TField& f) { return f.IsNull() ? Currency() : f.AsCurrency(); }

TBillFormDescriptor TReceiptBillForm::DescribeReceiptBill(const QString& kind, const QString& lineSelect)
{
    TBillFormDescriptor d;
    d.BillKind = kind;
    d.Master = {QStringLiteral("TBC001"), QStringLiteral("SELECT * FROM TBC001"),
                QStringLiteral("BlKindNo,BlNo,OperationDt,BlDt,ComNo,DeptNo,EmpNo,CAUnitNo,RecManNo,SquareManTypeNo,BlTypeNo,"
                               "BlProcStateNo,BlActStateNo,DepotNo,ContractNo,Batch,NetPNo,ShiftToBlKindNo,ShiftToBN,SquareStartDt,"
                               "Memo,OperationTypeNo,AccountDt"),
                QStringLiteral("BlNo")};
    // What later bills carried on and what the depot stocked belong to those bills: the bill never writes them.
    d.Detail = {QStringLiteral("TBC002"), lineSelect,
                QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,Memo,PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,Num,AssistNum,Price,"
                               "TxSum,Taxrate,UnTxSum,Tax,InGoodsCost,ShiftToBlKindNo,ShiftToBN,ShiftToBlRowMark"),
                QStringLiteral("RowNo")};
    d.Result = {QStringLiteral("VBC001"), QStringLiteral("SELECT * FROM VBC001"), {}, QStringLiteral("BlNo")};
    d.MasterEdits = PurchaseMasterEdits();
    d.MasterEdits.insert(d.MasterEdits.end(), {{QStringLiteral("SquareStartDt"), QStringLiteral("结算起始日期")},
                                               {QStringLiteral("AccountDt"), QStringLiteral("账期")},
                                               {QStringLiteral("ShiftToBlKindNo"), QStringLiteral("来源单据"), true},
                                               {QStringLiteral("ShiftToBN"), QStringLiteral("来源单号"), true},
                                               {QStringLiteral("BlProcStateNo"), QStringLiteral("单据状态"), true},
                                               {QStringLiteral("BlDt"), QStringLiteral("制单日期"), true},
                                               {QStringLiteral("RecManNo"), QStringLiteral("制单人"), true},
                                               {QStringLiteral("Memo"), QStringLiteral("备注")}});
    d.Lookups = {{QStringLiteral("ComNo"), QStringLiteral("TAF022")},       {QStringLiteral("DeptNo"), QStringLiteral("TAF066_1")},
                 {QStringLiteral("EmpNo"), QStringLiteral("TAF074")},       {QStringLiteral("RecManNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("CAUnitNo"), QStringLiteral("TAF071_3")},  {QStringLiteral("OperationTypeNo"), QStringLiteral("TAF080")},
                 {QStringLiteral("DepotNo"), QStringLiteral("TAF062")},
                 {QStringLiteral("ShiftToBlKindNo"), QStringLiteral("TAS030")}, {QStringLiteral("BlProcStateNo"), QStringLiteral("TAS032")},
                 {QStringLiteral("PrdWithinNo"), QStringLiteral("TAF068")}, {QStringLiteral("MainMeasUnitNo"), QStringLiteral("TAF184")},
                 {QStringLiteral("AssistMeasUnitNo"), QStringLiteral("TAF184")}};
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true},
                       {QStringLiteral("PrdWithinNo"), 160},
                       {QStringLiteral("MainMeasUnitNo"), 60, TCellEditorKind::Auto, true},
                       {QStringLiteral("Num"), 70, TCellEditorKind::Number, false, true},
                       {QStringLiteral("Price"), 80, TCellEditorKind::Number},
                       {QStringLiteral("TxSum"), 90, TCellEditorKind::Number, false, true},
                       {QStringLiteral("Taxrate"), 60, TCellEditorKind::Number},
                       {QStringLiteral("UnTxSum"), 90, TCellEditorKind::Auto, true, true},
                       {QStringLiteral("Tax"), 80, TCellEditorKind::Auto, true, true},
                       {QStringLiteral("AddupTurnNum"), 80, TCellEditorKind::Auto, true},
                       {QStringLiteral("AddupOutInNum"), 80, TCellEditorKind::Auto, true},
                       {QStringLiteral("ApplyStockNum"), 80, TCellEditorKind::Auto, true},
                       {QStringLiteral("InGoodsCost"), 90, TCellEditorKind::Auto, true},
                       {QStringLiteral("Memo"), 160}};
    d.MoneyFields = {QStringLiteral("Price"), QStringLiteral("TxSum"), QStringLiteral("UnTxSum"), QStringLiteral("Tax")};
    d.QuantityFields = {QStringLiteral("Num"), QStringLiteral("AddupTurnNum"), QStringLiteral("AddupOutInNum")};
    d.CostFields = {QStringLiteral("InGoodsCost")};
    d.PrintTemplate = kind;
    return d;
}

TReceiptBillForm::TReceiptBillForm(const TBillFormDescriptor& descriptor, const QString& title, QWidget* parent)
    : TvqQueryInputForm(descriptor, parent), m_kind(descriptor.BillKind)
{
    setWindowTitle(title);

    // The bill's totals at its foot.
    m_totals = std::make_unique<TPurchaseTotalsBar>(*panSingleTable2(), std::array{"TxSum", "UnTxSum", "Tax"});

    auto* query = new QFormLayout(panQuery());
    m_qBlNo = AddTextRow(*query, QStringLiteral("单据号码:"), QStringLiteral("edtQueryBlNo"));
    const TDayRangeEdits days = AddDayRangeRow(*query, QStringLiteral("业务日期:"), QStringLiteral("QOperationDtFrom"),
                                               QStringLiteral("QOperationDtTo"), DataModule() ? &DataModule()->DBConn : nullptr);
    m_qFrom = days.from;
    m_qTo = days.to;
    m_qSourceNo = AddTextRow(*query, QStringLiteral("来源单号:"), QStringLiteral("edtQueryShiftToBN"));
    m_qMemo = AddTextRow(*query, QStringLiteral("备注:"), QStringLiteral("edtQueryMemo"));
}

TReceiptBillForm::~TReceiptBillForm() = default;

void TReceiptBillForm::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    const DateTime now = GetServerDateTime(conn);
    const Variant today = Variant(DateTime::fromQDate(now.toQDateTime().date()));
    datasetMaster.FieldByName(QStringLiteral("OperationDt")).SetValue(today);
    datasetMaster.FieldByName(QStringLiteral("SquareStartDt")).SetValue(today);
    datasetMaster.FieldByName(QStringLiteral("BlDt")).SetValue(Variant(now));
    datasetMaster.FieldByName(QStringLiteral("AccountDt")).SetValue(Variant(0));
    if (DataModule() && !DataModule()->LoginInfo.HandlerNo.isEmpty())
        datasetMaster.FieldByName(QStringLiteral("RecManNo")).SetValue(DataModule()->LoginInfo.HandlerNo);
    datasetMaster.FieldByName(QStringLiteral("BlProcStateNo")).SetValue(QStringLiteral("STA"));
    datasetMaster.FieldByName(QStringLiteral("BlActStateNo")).SetValue(QStringLiteral("Active"));
    datasetMaster.FieldByName(QStringLiteral("BlKindNo")).SetValue(m_kind);
    if (conn) datasetMaster.FieldByName(QStringLiteral("OperationTypeNo")).SetValue(FirstOperationType(*conn, m_kind));
    RefreshTotals();
}

void TReceiptBillForm::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    LabelUnnamedFields(dataSet, Captions);
    LabelUnnamedFields(dataSet, PurchaseBillCaptions());
    for (const char* money : {"Price", "RecentPrice", "TxSum", "UnTxSum", "Tax", "InGoodsCost"})
        if (TField* f = dataSet.FindField(QString::fromLatin1(money))) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
    if (&dataSet == &datasetMaster) {
        // Another company has other depots, another department other staff: chosen again.
        m_masterLinks.clear();
        for (const auto& [field, dependent] : {std::pair{"ComNo", "DepotNo"}, std::pair{"DeptNo", "EmpNo"}}) {
            const QString cleared = QString::fromLatin1(dependent);
            m_masterLinks.push_back(datasetMaster.FieldByName(QString::fromLatin1(field)).OnChange.connect([this, cleared](TField&) {
                if (entering()) datasetMaster.FieldByName(cleared).SetValue(Variant::null());
            }));
        }
    }
    if (&dataSet != &datasetDetail) return;
    m_lineLinks.clear();
    m_calc.reset();
    m_lineHelpers.clear();
    m_lineHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, QStringLiteral("RowNo")));
    m_lineHelpers.push_back(std::make_unique<TDatasetRowMark>(&datasetDetail, QStringLiteral("RowMark"), QString()));
    // Unit, second unit and tax rate come with the product.
    m_lineHelpers.push_back(std::make_unique<TDataSetBringFieldsValue>(
        &datasetDetail, QStringLiteral("VAF068_3"), QStringLiteral("PrdWithinNo"), QStringLiteral("PrdWithinNo"),
        QStringLiteral("MainMeasUnitNo,AssistMeasUnitNo,Taxrate"), QStringLiteral("MainMeasUnitNo,AssistMeasUnitNo,Taxrate"),
        DataModule() ? &DataModule()->DBConn : nullptr));
    m_lineLinks.push_back(datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).OnChange.connect([this](TField& f) {
        if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert) productChanged(f);
    }));
    for (const char* name : {"TxSum", "Taxrate"})
        m_lineLinks.push_back(datasetDetail.FieldByName(QString::fromLatin1(name)).OnChange.connect([this](TField&) {
            amountsChanged();
        }));
    m_lineLinks.push_back(datasetDetail.FieldByName(QStringLiteral("Num")).OnChange.connect([this](TField&) {
        if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert) quantityChanged();
        else RefreshTotals();
    }));
    if (DetailGrid()) m_calc = std::make_unique<TTxSumFieldCalc>(DetailGrid(), QStringLiteral("Num,Price,TxSum,PrdWithinNo"));
    RefreshTotals();
}

Currency TReceiptBillForm::depotCostPrice(const QString& product)
{
    if (!DataModule()) return {};
    auto rows = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT StCostPrice FROM TBC017 WHERE ComNo = :Com AND DepotNo = :Depot AND PrdWithinNo = :Product"),
                                {{QStringLiteral("Com"), datasetMaster.FieldByName(QStringLiteral("ComNo")).Value()},
                                 {QStringLiteral("Depot"), datasetMaster.FieldByName(QStringLiteral("DepotNo")).Value()},
                                 {QStringLiteral("Product"), Variant(product)}});
    return rows->IsEmpty() ? Currency() : MoneyOf(rows->FieldByName(QStringLiteral("StCostPrice")));
}

bool TReceiptBillForm::entering() const
{
    return GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit;
}

QString TReceiptBillForm::GetDeleteConfirmText() const
{
    // The bill's serial numbers go with it: the question says so.
    if (DataModule() && datasetResult.Active() && !datasetResult.IsEmpty()) {
        auto serials = bills::openRows(DataModule()->DBConn,
                                       QStringLiteral("SELECT COUNT(*) AS N FROM TBC025 WHERE OriginBlKindNo = :Kind AND OriginBlNo = :No"),
                                       {{QStringLiteral("Kind"), datasetResult.FieldByName(QStringLiteral("BlKindNo")).Value()},
                                        {QStringLiteral("No"), datasetResult.FieldByName(QStringLiteral("BlNo")).Value()}});
        if (serials->FieldByName(QStringLiteral("N")).AsInteger() > 0) return GetPhrase(8147);
    }
    return TvqQueryInputForm::GetDeleteConfirmText();
}

void TReceiptBillForm::amountsChanged()
{
    if (datasetDetail.State() != dsEdit && datasetDetail.State() != dsInsert) return;
    SettleNetAndTax(datasetDetail);
    RefreshTotals();
}

QLabel* TReceiptBillForm::TotalLabel(int which) const { return m_totals ? m_totals->Label(which) : nullptr; }

void TReceiptBillForm::RefreshTotals()
{
    if (!m_totals) return;
    TPurchaseTotals totals;
    if (datasetDetail.Active()) totals.Add(datasetDetail);
    deductions(totals);
    m_totals->Show(totals);
}

QString TReceiptBillForm::GetQueryTemplateKind() const
{
    return QStringLiteral("BlKindNo='%1'").arg(m_kind);
}

QString TReceiptBillForm::GetDefaultQueryCondition() const
{
    return MonthToDateCondition(QStringLiteral("OperationDt"), DataModule() ? &DataModule()->DBConn : nullptr) +
           QStringLiteral(" AND BlKindNo = ") + sql::quotedLiteral(m_kind);
}

TSqlCondition TReceiptBillForm::GetStartCondition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral("1=1"));
    const QString number = m_qBlNo->text().trimmed();
    if (!number.isEmpty()) {
        // A number finds its bills whatever their dates.
        AddContainsTerm(c, QStringLiteral("BlNo"), number);
        return c.sql(QStringLiteral(" AND BlKindNo = ")).value(m_kind);
    }
    AddDayRangeTerm(c, QStringLiteral("OperationDt"), m_qFrom, m_qTo);
    AddContainsTerm(c, QStringLiteral("ShiftToBN"), m_qSourceNo->text());
    AddContainsTerm(c, QStringLiteral("Memo"), m_qMemo->text());
    return c.sql(QStringLiteral(" AND BlKindNo = ")).value(m_kind);
}

} // namespace orvia::modules::stock_receipts
