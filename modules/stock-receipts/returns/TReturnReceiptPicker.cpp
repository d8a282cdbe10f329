/*
 * Carries a receipt's master fields and open rebate lines into a purchase return. SetTarget has to
 * run before the import: it names the three datasets to fill and the rule, into which
 * DoImportMaster then writes the kind of bill the receipt came from.
 */
#include "modules/stock-receipts/returns/TReturnReceiptPicker.h"

#include "modules/stock-receipts/returns/TTBC001_2InputRule.h"
#include "platform/db/Field.h"

namespace orvia::modules::stock_receipts {

TReturnReceiptPicker::TReturnReceiptPicker(QWidget* parent) : TvqImportDialog1(parent)
{
    MasterFields = QStringLiteral("BlNo,OperationDt,DeptNm,EmpNm,CAUnitNm,ContractNo,Batch,DepotName,RecManName");
    MasterSourceFields = QStringLiteral("ComNo,DeptNo,EmpNo,CAUnitNo,BlNo,ContractNo,Batch,DepotNo,BlKindNo,Memo");
    // The receipt's BlNo goes into ShiftToBN here, while the rebate lines below use ShiftToBlNo.
    MasterTargetFields = QStringLiteral("ComNo,DeptNo,EmpNo,CAUnitNo,ShiftToBN,ContractNo,Batch,DepotNo,ShiftToBlKindNo,Memo");
    // The rebate lines of the receipt with what is left of them to return.
    Detail2SQL = QStringLiteral(
        "SELECT R.BlKindNo, R.BlNo, R.RowNo, R.RowMark, R.BrdClsNo, C.BrdClsName, R.TxSum - COALESCE(R.AddupUntreadSum, 0) AS TxSum, "
        "R.Taxrate, ROUND((R.TxSum - COALESCE(R.AddupUntreadSum, 0)) / (1 + COALESCE(R.Taxrate, 0)), 2) AS UnTxSum, "
        "(R.TxSum - COALESCE(R.AddupUntreadSum, 0)) - ROUND((R.TxSum - COALESCE(R.AddupUntreadSum, 0)) / (1 + COALESCE(R.Taxrate, 0)), 2) "
        "AS Tax, R.AddupUntreadSum FROM TBC021 R LEFT OUTER JOIN TAF075 C ON C.BrdClsNo = R.BrdClsNo WHERE R.BlKindNo = 'TBC001' AND "
        "R.TxSum - COALESCE(R.AddupUntreadSum, 0) > 0");
    // Tax is what the net leaves of the open amount, so the two add up exactly: 100.00 left at
    // 0.13 gives 88.50 net and 11.50 tax.
    Detail2ShowFields = QStringLiteral("RowNo,BrdClsName,TxSum,Taxrate,UnTxSum,Tax");
    // BlKindNo, BlNo and RowMark are listed twice because each fills two targets: the field of its
    // own name and the ShiftTo field that links back to the receipt line.
    Detail2SourceFields = QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,BrdClsNo,TxSum,Taxrate,UnTxSum,Tax,AddupUntreadSum,BlKindNo,BlNo,RowMark");
    Detail2TargetFields = QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,BrdClsNo,TxSum,Taxrate,UnTxSum,Tax,AddupUntreadSum,ShiftToBlKindNo,"
                                         "ShiftToBlNo,ShiftToBlRowMark");
    Detail2LinkField = QStringLiteral("BlNo");
    LinkFields = QStringLiteral("BlNo");
    MasterKeyField = QStringLiteral("BlNo");
    MasterLabelTable = QStringLiteral("VBC001");
    DetailLabelTable = QStringLiteral("VBC002");
}

void TReturnReceiptPicker::SetTarget(TDataSet& master, TDataSet& lines, TDataSet& rebates, TTBC001_2InputRule& rule)
{
    TargetMaster = &master;
    TargetDetail = &lines;
    Detail2Target = &rebates;
    m_rule = &rule;
    SetRule(&rule);
}

void TReturnReceiptPicker::DoImportMaster()
{
    TvqImportDialog1::DoImportMaster();
    // This is the receipt's own ShiftToBlKindNo; the return's field of that name holds the
    // receipt's kind instead. Until SetTarget has run there is no rule to tell.
    if (m_rule) m_rule->ReceiptSourceKind = ImportMaster.FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed();
}

} // namespace orvia::modules::stock_receipts
