#include "modules/stock-receipts/borrowing/TTBC005Form.h"

#include "framework/data/datamodules/TvqDM.h"
#include "modules/stock-receipts/borrowing/TTBC005InputRule.h"
#include "platform/db/Field.h"


namespace orvia::modules::stock_receipts {

namespace {

const QString Kind = QStringLiteral("TBC005");

} // namespace

TBillFormDescriptor TTBC005Form::DescribeBorrowBill(const QString& kind)
{
    TBillFormDescriptor d = DescribeReceiptBill(kind, QStringLiteral("SELECT * FROM TBC006"));
    d.Master = {QStringLiteral("TBC005"), QStringLiteral("SELECT * FROM TBC005"),
                QStringLiteral("BlKindNo,BlNo,OperationDt,BlDt,ComNo,DeptNo,EmpNo,CAUnitNo,RecManNo,SquareManTypeNo,BlTypeNo,"
                               "BlProcStateNo,BlActStateNo,DepotNo,ContractNo,Batch,NetPNo,ShiftToBlKindNo,ShiftToBN,Memo,OperationTypeNo"),
                QStringLiteral("BlNo")};
    // What returns and receipts turned over, and what the depot moved, are theirs: the borrow-in never writes them.
    d.Detail = {QStringLiteral("TBC006"), QStringLiteral("SELECT * FROM TBC006"),
                QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,Num,BorrowCost,AssistNum,Price,"
                               "TxSum,Taxrate,UnTxSum,Tax,ShiftToBlKindNo,ShiftToBN,ShiftToBlRowMark"),
                QStringLiteral("RowNo")};
    d.Result = {QStringLiteral("VBC005"), QStringLiteral("SELECT * FROM VBC005"), {}, QStringLiteral("BlNo")};
    std::erase_if(d.MasterEdits, [](const auto& e) {
        return e.Field == u"SquareStartDt" || e.Field == u"AccountDt" || e.Field == u"ShiftToBlKindNo" || e.Field == u"ShiftToBN";
    });
    std::erase_if(d.DetailColumns, [](const auto& c) { return c.Field == u"ApplyStockNum" || c.Field == u"Memo"; });
    for (auto& column : d.DetailColumns)
        if (column.Field == u"InGoodsCost") column.Field = QStringLiteral("BorrowCost");
    d.CostFields = {QStringLiteral("BorrowCost")};
    return d;
}

TBillFormDescriptor TTBC005Form::Describe()
{
    TBillFormDescriptor d = DescribeBorrowBill(Kind);
    const QStringList settled = {QStringLiteral("cmbOperationTypeNo"), QStringLiteral("edtContractNo"), QStringLiteral("edtMemo")};
    d.RelationCodes = {{QStringLiteral("SETTLEACCOUNT"), settled},
                       {QStringLiteral("REFERRED"), settled + QStringList{QStringLiteral("edtOperationDt")}}};
    return d;
}

TTBC005Form::TTBC005Form(QWidget* parent) : TReceiptBillForm(Describe(), QStringLiteral("借入单"), parent)
{
    setObjectName(QStringLiteral("TBC005Form"));
    AddStockFigure(QStringLiteral("结存数量:"));
    RecostLinesOnDepotChange();
    m_qStates[0] = AddQueryStateBox(QStringLiteral("还出状态:"), QStringLiteral("QReturnOutState"), QStringLiteral("ReturnOutStateNo"),
                                    {QStringLiteral("全部还出"), QStringLiteral("部分还出"), QStringLiteral("未还出")});
    m_qStates[1] = AddQueryStateBox(QStringLiteral("入库状态:"), QStringLiteral("QInDepotState"), QStringLiteral("InDepotStateNo"),
                                    {QStringLiteral("全部入库"), QStringLiteral("部分入库"), QStringLiteral("未入库")});
    m_qStates[2] = AddQueryStateBox(QStringLiteral("审批状态:"), QStringLiteral("QExamineState"), QStringLiteral("ExamineStateNo"),
                                    {QStringLiteral("已审批"), QStringLiteral("未审批")});
}

TTBC005Form::~TTBC005Form() = default;

std::unique_ptr<TRule> TTBC005Form::CreateRule()
{
    return std::make_unique<TTBC005InputRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetDetail, &datasetResult);
}

void TTBC005Form::productChanged(TField& product)
{
    if (!product.AsString().trimmed().isEmpty()) {
        TField& num = datasetDetail.FieldByName(QStringLiteral("Num"));
        if (num.IsNull() || qRound(num.AsFloat()) == 0) num.SetValue(Variant(1));
    }
    refreshStock(!product.AsString().trimmed().isEmpty());
}

void TTBC005Form::quantityChanged()
{
    TReceiptBillForm::quantityChanged();
    refreshStock(entering());
}

bool TTBC005Form::CheckBeforePost()
{
    if (!TReceiptBillForm::CheckBeforePost()) return false;
    settleEntry(true);
    return true;
}

} // namespace orvia::modules::stock_receipts
