#include "modules/stock-receipts/returns/TTBC001_2ImportDlg.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "modules/stock-receipts/returns/TTBC001_2InputRule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QTabWidget>

namespace orvia::modules::stock_receipts {

using namespace purchasing;

namespace {

const TPickQueryNames Names{"wwDBEdit1", "wwDBDateTimePicker1", "wwDBDateTimePicker2", "QComNo", "QDeptNo", "QEmpNo",
                            "QOperationTypeNo", "单据号码:", "业务日期:", "部门:", "业务员:", "TAF074"};

} // namespace

TTBC001_2ImportDlg::TTBC001_2ImportDlg(QWidget* parent) : TReturnReceiptPicker(parent), Conditions(*panCondition, Names)
{
    setObjectName(QStringLiteral("ImportTBC001_2FromTBC001Dlg"));
    setWindowTitle(QStringLiteral("选择进货单"));
    PopupCaption = QStringLiteral("查询进货单");
    // Approved receipts with something left to return.
    MasterSQL = QStringLiteral(
        "SELECT R.* FROM VBC001 R WHERE R.BlKindNo = 'TBC001' AND R.BlProcStateNo = 'REA' AND (SELECT SUM(L.Num - "
        "COALESCE(L.AddupTurnNum, 0)) FROM TBC002 L WHERE L.BlKindNo = R.BlKindNo AND L.BlNo = R.BlNo) > 0");
    // What is left of each line: quantity, amount, the price of the two; the open amount without tax is its cost.
    DetailSQL = QStringLiteral(
        "SELECT BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, PrdNm, Memo, MainMeasUnitNo, MainMeasUnitName, AssistMeasUnitNo, "
        "Num - COALESCE(AddupTurnNum, 0) AS Num, AssistNum, CASE WHEN Num - COALESCE(AddupTurnNum, 0) = 0 THEN 0 ELSE "
        "(TxSum - COALESCE(AddupTurnTxSum, 0)) / (Num - COALESCE(AddupTurnNum, 0)) END AS Price, "
        "TxSum - COALESCE(AddupTurnTxSum, 0) AS TxSum, Taxrate, ROUND((TxSum - COALESCE(AddupTurnTxSum, 0)) / (1 + Taxrate), 2) AS UnTxSum, "
        "(TxSum - COALESCE(AddupTurnTxSum, 0)) - ROUND((TxSum - COALESCE(AddupTurnTxSum, 0)) / (1 + Taxrate), 2) AS Tax, "
        "AddupTurnNum, AddupTurnTxSum, COALESCE(SUMEligibleNum, 0) AS SUMEligibleNum, COALESCE(SUMUnEligibleNum, 0) AS SUMUnEligibleNum, "
        "COALESCE(SUMRejectNum, 0) AS SUMRejectNum FROM VBC002 LEFT OUTER JOIN VBC014_01 Q ON Q.RKShiftToBlKindNo = 'TBC001' AND "
        "Q.RKShiftToBN = VBC002.BlNo AND Q.RKShiftToRowMark = VBC002.RowMark WHERE BlKindNo = 'TBC001' AND Num - COALESCE(AddupTurnNum, 0) > 0");
    DetailFields = QStringLiteral("RowNo,PrdNm,MainMeasUnitName,Num,Price,TxSum,Taxrate,UnTxSum,Tax,AddupTurnNum,AddupTurnTxSum,SUMEligibleNum,"
                                  "SUMUnEligibleNum,SUMRejectNum,Memo");
    DetailSourceFields = QStringLiteral("PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,Num,AssistNum,Price,TxSum,Taxrate,UnTxSum,Tax,UnTxSum,"
                                        "RowMark,BlNo,BlKindNo,Memo");
    DetailTargetFields = QStringLiteral("PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,Num,AssistNum,Price,TxSum,Taxrate,UnTxSum,Tax,"
                                        "InGoodsCost,ShiftToBlRowMark,ShiftToBN,ShiftToBlKindNo,Memo");
    panTop->setFixedHeight(140);
    vqLookUpComboBox25 = AddLookupRow(*Conditions.right, QStringLiteral("供应商:"), QStringLiteral("vqLookUpComboBox25"),
                                      QStringLiteral("TAF071_3"));
    wwDBEdit2 = AddTextRow(*Conditions.right, QStringLiteral("合同号:"), QStringLiteral("wwDBEdit2"));
}

void TTBC001_2ImportDlg::FormCreate()
{
    TReturnReceiptPicker::FormCreate();
    Conditions.StartThisMonth(DataModule() ? &DataModule()->DBConn : nullptr, QStringLiteral("BlKindNo = 'TBC001'"));
}

void TTBC001_2ImportDlg::RegisterQueryControls() { Conditions.RegisterWith(*this); }

int TTBC001_2ImportDlg::ShowConditionDialog()
{
    return Conditions.AskWithDaysInOrder(*this, [this] { return TReturnReceiptPicker::ShowConditionDialog(); });
}

TSqlCondition TTBC001_2ImportDlg::GetWhereParams()
{
    TSqlCondition c(QStringLiteral("ThC"));
    c.sql(QStringLiteral("1=1"));
    if (!Conditions.number->text().trimmed().isEmpty()) {
        // A number finds its receipt whatever else is chosen.
        AddContainsTerm(c, QStringLiteral("BlNo"), Conditions.number->text());
        return c.sql(QStringLiteral(" AND BlKindNo = 'TBC001'"));
    }
    if (Conditions.DaysReversed()) throw Exception(TPickQueryPanel::DaysReversedText());
    Conditions.AddTerms(c, QStringLiteral("EmpNo"), *DataConnection());
    AddChoiceTerm(c, QStringLiteral("CAUnitNo"), vqLookUpComboBox25);
    AddContainsTerm(c, QStringLiteral("ContractNo"), wwDBEdit2->text());
    return c.sql(QStringLiteral(" AND BlKindNo = 'TBC001'"));
}

bool TTBC001_2ImportDlg::CanImportRow(TDataSet& sourceRow, TDataSet&)
{
    return sourceRow.FieldByName(QStringLiteral("Num")).AsFloat() > 0;
}

} // namespace orvia::modules::stock_receipts
