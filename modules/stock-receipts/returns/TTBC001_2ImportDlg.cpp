/*
 * Offers approved receipts with goods left to return and brings their open lines into a purchase
 * return. One line query is built in two forms, for all open goods and for rejected goods only,
 * and the CheckTurn box switches between them. The same box adds the inspection and depot
 * conditions to the receipt filter, so the receipts listed and the lines shown follow one choice.
 * Picked values are copied through two column lists matched by position.
 */
#include "modules/stock-receipts/returns/TTBC001_2ImportDlg.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "modules/stock-receipts/returns/TTBC001_2InputRule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QTabWidget>

namespace orvia::modules::stock_receipts {

using namespace purchasing;

namespace {

// Matched by position, seven control names and then four captions, as the panel takes them.
const TPickQueryNames Names{"wwDBEdit1", "wwDBDateTimePicker1", "wwDBDateTimePicker2", "QComNo", "QDeptNo", "QEmpNo",
                            "QOperationTypeNo", "单据号码:", "业务日期:", "部门:", "业务员:", "TAF074"};

} // namespace

// The base class is constructed before Conditions, which needs its panCondition to build on.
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
    // For the goods the inspection refused ("质检退货"), the unqualified quantity not yet returned, at the
    // price of what is left.
    const auto lines = [](const QString& num, const QString& rows) {
        // The price is what is left of the amount over what is left of the quantity, not the
        // receipt's own price. For 10 pieces at 100 in all, with 4 returned for 46, it is 54 / 6 =
        // 9. The CASE avoids dividing by zero on a fully returned line.
        const QString price = QStringLiteral("CASE WHEN Num - COALESCE(AddupTurnNum, 0) = 0 THEN 0 ELSE (TxSum - COALESCE(AddupTurnTxSum, 0)) / "
                                             "(Num - COALESCE(AddupTurnNum, 0)) END");
        // "open" is a marker, not SQL. For it the amount left is taken as it stands, since price
        // times quantity could miss it by a fraction: 100 left on 3 pieces stays 100 whatever the
        // division gives. Any other text is used as the quantity expression and multiplied by the
        // price.
        const QString sum = num == u"open" ? QStringLiteral("(TxSum - COALESCE(AddupTurnTxSum, 0))") : QStringLiteral("(%1 * %2)").arg(price, num);
        const QString quantity = num == u"open" ? QStringLiteral("(Num - COALESCE(AddupTurnNum, 0))") : num;
        // Tax is what remains after the rounded amount without tax, so the two add up to TxSum:
        // 100 at a rate of 0.13 gives 88.50 and 11.50. Num in the WHERE clause is the receipt
        // line's stored quantity, not the alias selected above it. The outer join keeps lines
        // without inspection, with zeros in the inspection columns.
        return QStringLiteral(
                   "SELECT BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, PrdNm, Memo, MainMeasUnitNo, MainMeasUnitName, AssistMeasUnitNo, "
                   "%1 AS Num, AssistNum, %2 AS Price, %3 AS TxSum, Taxrate, ROUND(%3 / (1 + Taxrate), 2) AS UnTxSum, "
                   "%3 - ROUND(%3 / (1 + Taxrate), 2) AS Tax, AddupTurnNum, AddupTurnTxSum, COALESCE(SUMEligibleNum, 0) AS SUMEligibleNum, "
                   "COALESCE(SUMUnEligibleNum, 0) AS SUMUnEligibleNum, COALESCE(SUMRejectNum, 0) AS SUMRejectNum FROM VBC002 LEFT OUTER JOIN "
                   "VBC014_01 Q ON Q.RKShiftToBlKindNo = 'TBC001' AND Q.RKShiftToBN = VBC002.BlNo AND Q.RKShiftToRowMark = VBC002.RowMark "
                   "WHERE BlKindNo = 'TBC001' AND Num - COALESCE(AddupTurnNum, 0) > 0%4")
            .arg(quantity, price, sum, rows);
    };
    m_openLinesSql = lines(QStringLiteral("open"), QString());
    // With 10 received for 100, 2 returned for 20 and 5 unqualified, 3 pieces are offered at 80 /
    // 8 = 10, for 30. The extra row condition drops lines whose unqualified goods have all gone
    // back.
    m_rejectedLinesSql = lines(QStringLiteral("(COALESCE(SUMUnEligibleNum, 0) - COALESCE(AddupTurnNum, 0))"),
                               QStringLiteral(" AND COALESCE(SUMUnEligibleNum, 0) - COALESCE(AddupTurnNum, 0) > 0"));
    // Matches the box in its initial unticked state; toggling it replaces the query.
    DetailSQL = m_openLinesSql;
    DetailFields = QStringLiteral("RowNo,PrdNm,MainMeasUnitName,Num,Price,TxSum,Taxrate,UnTxSum,Tax,AddupTurnNum,AddupTurnTxSum,SUMEligibleNum,"
                                  "SUMUnEligibleNum,SUMRejectNum,Memo");
    // UnTxSum stands twice because it fills two targets, the amount without tax and InGoodsCost.
    // An entry added to one list needs its partner at the same place in the other.
    DetailSourceFields = QStringLiteral("PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,Num,AssistNum,Price,TxSum,Taxrate,UnTxSum,Tax,UnTxSum,"
                                        "RowMark,BlNo,BlKindNo,Memo");
    DetailTargetFields = QStringLiteral("PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,Num,AssistNum,Price,TxSum,Taxrate,UnTxSum,Tax,"
                                        "InGoodsCost,ShiftToBlRowMark,ShiftToBN,ShiftToBlKindNo,Memo");
    panTop->setFixedHeight(140);
    vqLookUpComboBox25 = AddLookupRow(*Conditions.right, QStringLiteral("供应商:"), QStringLiteral("vqLookUpComboBox25"),
                                      QStringLiteral("TAF071_3"));
    wwDBEdit2 = AddTextRow(*Conditions.right, QStringLiteral("合同号:"), QStringLiteral("wwDBEdit2"));
    CheckTurn = new QCheckBox(QStringLiteral("质检退货"), panCondition);
    CheckTurn->setObjectName(QStringLiteral("CheckTurn"));
    Conditions.right->addRow(CheckTurn);
    DepotNo = AddLookupRow(*Conditions.right, QStringLiteral("仓库:"), QStringLiteral("DepotNo"), QStringLiteral("TAF062_1"));
    Conditions.right->setRowVisible(DepotNo, false);
    // A depot chosen earlier keeps its value while its row is hidden. That does no harm to the
    // filter, because GetWhereParams reads the depot only while the box is ticked.
    connect(CheckTurn, &QCheckBox::toggled, this, [this](bool rejects) {
        Conditions.right->setRowVisible(DepotNo, rejects);
        ChangeDetailSQL(rejects ? m_rejectedLinesSql : m_openLinesSql);
    });
    // The depots of the chosen company.
    connect(Conditions.company, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        const QString company = Conditions.company->Value();
        // The company number goes into the filter as a quoted literal, so a quote within it cannot
        // break the expression.
        DepotNo->setFilter(company.isEmpty() ? QString() : QStringLiteral("AscrpComNo = %1").arg(sql::quotedLiteral(company)));
        DepotNo->setFiltered(!company.isEmpty());
        // The depot chosen before may belong to another company, so it is cleared with each
        // change.
        DepotNo->SetValue(QString());
    });
}

void TTBC001_2ImportDlg::FormCreate()
{
    TReturnReceiptPicker::FormCreate();
    Conditions.StartThisMonth(DataModule() ? &DataModule()->DBConn : nullptr, QStringLiteral("BlKindNo = 'TBC001'"));
}

void TTBC001_2ImportDlg::RegisterQueryControls() { Conditions.RegisterWith(*this); }

int TTBC001_2ImportDlg::ShowConditionDialog()
{
    // The base dialog is passed as a callback for the panel to run. GetWhereParams still tests the
    // days itself and throws if they are reversed.
    return Conditions.AskWithDaysInOrder(*this, [this] { return TReturnReceiptPicker::ShowConditionDialog(); });
}

// With a number given, neither the days nor the inspection conditions apply, but the box still
// decides which line query is in use.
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
    // A line passes when it returned less than its unqualified quantity, such as 2 against 5.
    // Where CheckMark is not 1, or there is no inspection row, the limit is 0, and a returned
    // quantity of 0 or more is not below it.
    if (CheckTurn->isChecked()) {
        // Receipts wholly stocked in whose stock-in finished its inspection, with a line of a checked product
        // whose unqualified quantity is more than it gave back.
        c.sql(QStringLiteral(
            " AND BlNo IN (SELECT L.BlNo FROM TBC002 L INNER JOIN VBC001 R ON R.BlKindNo = L.BlKindNo AND R.BlNo = L.BlNo "
            "LEFT OUTER JOIN VBC014_01 Q ON Q.RKShiftToBlKindNo = 'TBC001' AND Q.RKShiftToBN = L.BlNo AND Q.RKShiftToRowMark = L.RowMark "
            "WHERE L.BlKindNo = 'TBC001' AND L.Num - COALESCE(L.AddupTurnNum, 0) > 0 AND R.InDepotStateNo = 0 AND EXISTS (SELECT 1 FROM "
            "TBC013 S WHERE S.ShiftToBN = L.BlNo AND S.CheckupCompTime IS NOT NULL) AND COALESCE(L.AddupTurnNum, 0) < "
            "CASE WHEN Q.CheckMark = 1 THEN COALESCE(Q.SUMUnEligibleNum, 0) ELSE 0 END)"));
        AddChoiceTerm(c, QStringLiteral("DepotNo"), DepotNo);
    }
    return c.sql(QStringLiteral(" AND BlKindNo = 'TBC001'"));
}

bool TTBC001_2ImportDlg::CanImportRow(TDataSet& sourceRow, TDataSet&)
{
    // Num is the query's alias, so this tests the quantity still to return, not the quantity
    // received.
    return sourceRow.FieldByName(QStringLiteral("Num")).AsFloat() > 0;
}

} // namespace orvia::modules::stock_receipts
