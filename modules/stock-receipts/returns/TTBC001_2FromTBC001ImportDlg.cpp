/*
 * Finds approved receipts whose unqualified goods have not all gone back and offers those lines
 * for a purchase return. The constructor sets the receipt query, the line query and two parallel
 * column lists for copying a picked line, then adds its own rows to the shared condition panel.
 * The condition dialog is shown again until its conditions are usable, and GetWhereParams turns
 * them into the filter on the receipts. A receipt number sets aside all other conditions, in the
 * check as well as in the filter.
 */
#include "modules/stock-receipts/returns/TTBC001_2FromTBC001ImportDlg.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QLineEdit>

namespace orvia::modules::stock_receipts {

using namespace purchasing;

namespace {

// Entries are matched by position: seven control names first, then four captions. An entry moved
// or left out shifts the meaning of those after it.
const TPickQueryNames Names{"QBlNo", "dtFrom", "dtTo", "QComNo", "QDeptNo", "QEmpNo", "QOperationTypeNo", "进货单号:", "进货日期:",
                            "部门:", "业务员:", "TAF074"};

// The receipt lines whose unqualified quantity is more than they gave back.
const char* Rejected = "(SELECT SUMUnEligibleNum, RKShiftToBN, RKShiftToRowMark FROM VBC014_01 WHERE RKShiftToBlKindNo = 'TBC001')";

const QString NoCompanyText = QStringLiteral("请选择需要查询的公司！");

} // namespace

TTBC001_2FromTBC001ImportDlg::TTBC001_2FromTBC001ImportDlg(QWidget* parent) : TReturnReceiptPicker(parent), Conditions(*panCondition, Names)
{
    setObjectName(QStringLiteral("TBC001_2FromTBC001ImportDlg"));
    setWindowTitle(QStringLiteral("选择质检不合格退货"));
    PopupCaption = QStringLiteral("查询质检不合格退货");
    // The inner sum counts the receipt's lines with more unqualified than returned. With 5
    // unqualified and 5 returned on one line, and 3 and 1 on another, it is 0 + 1 = 1, so the
    // receipt is listed. A line without an inspection row counts as 0 unqualified and adds
    // nothing; a receipt without lines gives NULL, which is not above 0.
    MasterSQL = QStringLiteral(
                    "SELECT R.* FROM VBC001 R WHERE R.BlKindNo = 'TBC001' AND R.BlProcStateNo = 'REA' AND (SELECT SUM(CASE WHEN "
                    "COALESCE(Q.SUMUnEligibleNum, 0) > COALESCE(L.AddupTurnNum, 0) THEN 1 ELSE 0 END) FROM TBC002 L LEFT OUTER JOIN %1 Q "
                    "ON Q.RKShiftToBN = L.BlNo AND Q.RKShiftToRowMark = L.RowMark WHERE L.BlKindNo = R.BlKindNo AND L.BlNo = R.BlNo) > 0")
                    .arg(QLatin1String(Rejected));
    // What is still to go back, at the line's amounts per piece.
    const QString open = QStringLiteral("(COALESCE(Q.SUMUnEligibleNum, 0) - COALESCE(V.AddupTurnNum, 0))");
    // Each amount is divided by the line's quantity and multiplied by the open quantity. A line of
    // 10 with TxSum 113, UnTxSum 100 and Tax 13, of which 4 are unqualified and 1 is returned, has
    // 3 open: RealTxSum 33.9, RealUnTxSum 30, RealTax 3.9. Num <> 0 keeps lines out that could not
    // be divided.
    DetailSQL = QStringLiteral(
                    "SELECT V.*, V.TxSum / V.Num * %1 AS RealTxSum, V.UnTxSum / V.Num * %1 AS RealUnTxSum, V.Tax / V.Num * %1 AS RealTax, "
                    "%1 AS RealNum, COALESCE(Q.SUMEligibleNum, 0) AS SUMEligibleNum, COALESCE(Q.SUMUnEligibleNum, 0) AS SUMUnEligibleNum, "
                    "COALESCE(Q.SUMRejectNum, 0) AS SUMRejectNum, Q.ExaQualityExp FROM VBC002 V LEFT OUTER JOIN VBC014_01 Q ON "
                    "Q.RKShiftToBlKindNo = 'TBC001' AND Q.RKShiftToBN = V.BlNo AND Q.RKShiftToRowMark = V.RowMark WHERE V.BlKindNo = 'TBC001' "
                    "AND V.Num <> 0 AND %1 > 0")
                    .arg(open);
    DetailFields = QStringLiteral("RowNo,PrdNm,MainMeasUnitName,Num,Price,TxSum,Taxrate,UnTxSum,Tax,AddupTurnNum,AddupTurnTxSum,SUMEligibleNum,"
                                  "SUMUnEligibleNum,SUMRejectNum,ExaQualityExp");
    // The quantity goes in before the price and amounts, so that the line's own reactions keep the amounts.
    DetailSourceFields = QStringLiteral("PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,RealNum,AssistNum,Price,RealTxSum,RealUnTxSum,RealTax,"
                                        "Taxrate,UnTxSum,RowMark,BlNo,BlKindNo");
    // Pairs with DetailSourceFields by position, so both lists must change together. RowMark, BlNo
    // and BlKindNo land in the ShiftTo fields, by which the return's rule later finds the receipt
    // line to write back to.
    DetailTargetFields = QStringLiteral("PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,Num,AssistNum,Price,TxSum,UnTxSum,Tax,Taxrate,InGoodsCost,"
                                        "ShiftToBlRowMark,ShiftToBN,ShiftToBlKindNo");
    panTop->setFixedHeight(140);
    // No department or business type here.
    for (QWidget* unused : {static_cast<QWidget*>(Conditions.dept), static_cast<QWidget*>(Conditions.operType)}) {
        // The rows are hidden and the controls kept, so the panel's pointers to them stay valid.
        Conditions.right->setRowVisible(unused, false);
    }
    vqLookUpComboBox25 = AddLookupRow(*Conditions.right, QStringLiteral("供应商:"), QStringLiteral("vqLookUpComboBox25"),
                                      QStringLiteral("TAF071_3"));
    QMemo = AddTextRow(*Conditions.right, QStringLiteral("备注:"), QStringLiteral("QMemo"));
    QPrdWithinNo = AddLookupRow(*Conditions.left, QStringLiteral("商品:"), QStringLiteral("QPrdWithinNo"), QStringLiteral("TAF068"));
    QDepotNo = AddLookupRow(*Conditions.left, QStringLiteral("仓库:"), QStringLiteral("QDepotNo"), QStringLiteral("TAF062"));
}

void TTBC001_2FromTBC001ImportDlg::FormCreate()
{
    TReturnReceiptPicker::FormCreate();
    TADOConnection* connection = DataModule() ? &DataModule()->DBConn : nullptr;
    Conditions.StartThisMonth(connection, QStringLiteral("BlKindNo = 'TBC001'"));
    // Comes last and leaves a company that is already chosen as it is.
    chooseFirstCompany();
}

void TTBC001_2FromTBC001ImportDlg::chooseFirstCompany()
{
    TADOConnection* connection = DataModule() ? &DataModule()->DBConn : nullptr;
    if (!connection || !Conditions.company->Value().isEmpty()) return;
    // MIN without grouping gives one row even when no company matches, so Fields(0) can be read
    // without a test for an empty result. NULL then leaves the company blank, and ConditionRefusal
    // asks for one.
    auto first = bills::openRows(*connection, QStringLiteral("SELECT MIN(ComNo) FROM TAF022 WHERE StopUseState = 1"));
    if (!first->Fields(0).IsNull()) Conditions.company->SetValue(first->Fields(0).AsString().trimmed());
}

void TTBC001_2FromTBC001ImportDlg::RegisterQueryControls() { Conditions.RegisterWith(*this); }

// An empty result means the conditions can be used. The tests run in the same order as in
// GetWhereParams, so what passes here does not throw there.
QString TTBC001_2FromTBC001ImportDlg::ConditionRefusal() const
{
    if (!Conditions.number->text().trimmed().isEmpty()) return {};
    if (Conditions.company->Value().isEmpty()) return NoCompanyText;
    if (Conditions.DaysReversed()) return TPickQueryPanel::DaysReversedText();
    return {};
}

int TTBC001_2FromTBC001ImportDlg::ShowConditionDialog()
{
    // Each time it opens without one, the dialog offers the first company again.
    chooseFirstCompany();
    for (;;) {
        // Only a result of 2 has its conditions checked. Any other result is returned at once,
        // even with the company missing or the days reversed.
        const int r = TReturnReceiptPicker::ShowConditionDialog();
        const QString refusal = ConditionRefusal();
        // A condition the query cannot take stays open for correction.
        if (r != 2 || refusal.isEmpty()) return r;
        MessageBox(this, refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    }
}

// Starts from 1=1 so that terms beginning with AND have something to follow. Missing company and
// reversed days throw here as well, for a caller that did not come through ShowConditionDialog.
TSqlCondition TTBC001_2FromTBC001ImportDlg::GetWhereParams()
{
    TSqlCondition c(QStringLiteral("QcR"));
    c.sql(QStringLiteral("1=1"));
    if (!Conditions.number->text().trimmed().isEmpty()) {
        // A number finds its receipt whatever else is chosen.
        AddContainsTerm(c, QStringLiteral("BlNo"), Conditions.number->text());
        return c;
    }
    if (Conditions.company->Value().isEmpty()) throw Exception(QStringLiteral("请选择公司！"));
    if (Conditions.DaysReversed()) throw Exception(TPickQueryPanel::DaysReversedText());
    Conditions.AddTerms(c, QStringLiteral("EmpNo"), *DataConnection());
    AddChoiceTerm(c, QStringLiteral("DepotNo"), QDepotNo);
    // Receipts with lines of the chosen products.
    if (const QStringList products = ChosenLookupKeys(QPrdWithinNo); !products.isEmpty())
        c.sql(QStringLiteral(" AND BlNo IN (SELECT BlNo FROM TBC002 WHERE BlKindNo = 'TBC001' AND PrdWithinNo IN ")).valueList(products).sql(QStringLiteral(")"));
    AddContainsTerm(c, QStringLiteral("Memo"), QMemo->text());
    AddChoiceTerm(c, QStringLiteral("CAUnitNo"), vqLookUpComboBox25);
    return c;
}

} // namespace orvia::modules::stock_receipts
