/*
 * Builds the dialog that picks pending source bills and lines for a new stock-out. The constructor
 * lays out the condition rows and states the two queries with their field maps; SetTarget then
 * names the data sets and the rule that receive the picked rows. When a query runs, GetWhereParams
 * turns the conditions into SQL terms, and CanImportRow has the last word on a single line. The
 * condition panel shared with the purchasing pickers supplies the number, days, department and
 * salesman, while the rows added here are specific to stock-outs.
 */
#include "modules/stock-out/stockout/TTBC015ImportDlg.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "modules/stock-out/common/StockOutFormParts.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace orvia::modules::stock_out {

using namespace purchasing;

namespace {

const TPickQueryNames Names{"wwDBEdit1", "wwDBDateTimePicker1", "wwDBDateTimePicker2", "QComNo", "cbbdpt", "cbbemp",
                            "QOperationTypeNo", "单据号码:", "业务日期:", "部门:", "业务员:", "TAF074"};

// The one place that lists the source kinds. SourceKinds, GetDefaultSourceBlKindNo and
// GetWhereParams read it through kindList, so a kind added here reaches the starting days, the
// default and the query together.
const char* const Kinds[] = {"TBC003", "TBC001_2", "TBC005_2", "TBC009", "TBC009_3", "TBC011", "TBC028", "TEC001", "TEC005_1"};

QStringList kindList()
{
    QStringList out;
    for (const char* k : Kinds) out << QString::fromLatin1(k);
    return out;
}

} // namespace

// Gives text for use inside an SQL IN list, beginning 'TBC003','TBC001_2'. The kinds go in
// unescaped, which works because they are constants without quotes.
QString TTBC015ImportDlg::SourceKinds()
{
    QStringList quoted;
    for (const QString& k : kindList()) quoted << QStringLiteral("'%1'").arg(k);
    return quoted.join(u',');
}

TTBC015ImportDlg::TTBC015ImportDlg(QWidget* parent) : TvqImportDialog(parent), Conditions(*panCondition, Names)
{
    setObjectName(QStringLiteral("ImportTBC015FromAllBlKindDlg"));
    setWindowTitle(QStringLiteral("待出库数据导入"));
    PopupCaption = QStringLiteral("查询待出库单据");
    LinkFields = QStringLiteral("BlNo");
    MasterKeyField = QStringLiteral("BlNo");
    panTop->setFixedHeight(170);
    SquareManTypeNo = AddChoiceRow(*Conditions.right, QStringLiteral("结算类型人:"), QStringLiteral("SquareManTypeNo"),
                                   {QStringLiteral("全部"), QStringLiteral("往来单位"), QStringLiteral("公司")});
    QCAUnitNo = AddLookupRow(*Conditions.right, QStringLiteral("结算人:"), QStringLiteral("vqLookUpComboBox25"), QStringLiteral("VAF120_7"));
    QDepotNo = AddLookupRow(*Conditions.right, QStringLiteral("仓库:"), QStringLiteral("vqLookUpComboBox26"), QStringLiteral("TAF062"));
    QBlKindNo = AddLookupRow(*Conditions.right, QStringLiteral("单据种类:"), QStringLiteral("QBlKindNo"), QStringLiteral("TAS030"));
    QPrdWithInNo = AddLookupRow(*Conditions.right, QStringLiteral("商品:"), QStringLiteral("PrdWithInNo"), QStringLiteral("TAF068"));
    Memo = AddTextRow(*Conditions.right, QStringLiteral("备注:"), QStringLiteral("Memo"));
    InDepotState = AddChoiceRow(*Conditions.right, QStringLiteral("出库状态:"), QStringLiteral("InDepotState"),
                                {QStringLiteral("全部"), QStringLiteral("未出库"), QStringLiteral("部分未出库")});
    // Another kind of party: the party chosen was of the former kind.
    connect(SquareManTypeNo, &QComboBox::currentIndexChanged, this, [this] { QCAUnitNo->SetValue(QString()); });
    // UnOutNum > 0 leaves fully issued bills out from the start, which is why the state choice
    // above offers just not issued and partly issued.
    MasterSQL = QStringLiteral("SELECT * FROM VBC015_04 WHERE UnOutNum > 0 AND BlActStateNo = 'Active' AND BlProcStateNo = 'REA'");
    MasterFields = QStringLiteral("BlNo,OperationDt,DeptNm,EmpNm,SquareManTypeName,CAUnitNm,DepotName,ContractNo,Batch,RecManName");
    // Source and target names pair up by position: BlNo goes into ShiftToBN and BlKindNo into
    // ShiftToBlKindNo, which is how the stock-out knows its source. A field added to one list
    // needs its partner at the same place in the other.
    MasterSourceFields = QStringLiteral("ComNo,DeptNo,EmpNo,SquareManTypeNo,CAUnitNo,BlNo,DepotNo,ContractNo,Batch,BlKindNo,Memo");
    MasterTargetFields = QStringLiteral("ComNo,DeptNo,EmpNo,SquareManTypeNo,CAUnitNo,ShiftToBN,DepotNo,ContractNo,Batch,ShiftToBlKindNo,Memo");
    DetailSQL = QStringLiteral("SELECT * FROM VBC015_05 WHERE UnOutNum > 0");
    DetailFields = QStringLiteral("RowNo,PrdNm,MainMeasUnitName,Num,UnOutNum,OutNum");
    // The new line starts with what is left, not with the full source quantity: Num 10 with
    // UnOutNum 6 arrives as 6. RowMark goes into ShiftToBlRowMark and ties the line to its source
    // line.
    DetailSourceFields = QStringLiteral("PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,UnOutNum,AssistNum,RowMark,BlNo,BlKindNo");
    DetailTargetFields = QStringLiteral("PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,Num,AssistNum,ShiftToBlRowMark,ShiftToBN,ShiftToBlKindNo");
    MasterLabelTable = QStringLiteral("VBC015_04");
    DetailLabelTable = QStringLiteral("VBC015_05");
}

// Joined without the quotes that SourceKinds adds, so neither result can stand in for the other.
QString TTBC015ImportDlg::GetDefaultSourceBlKindNo() { return kindList().join(u','); }

// Keeps pointers to the caller's objects, which must therefore outlive their use by the dialog.
void TTBC015ImportDlg::SetTarget(TDataSet& master, TDataSet& lines, TRule& rule)
{
    TargetMaster = &master;
    TargetDetail = &lines;
    SetRule(&rule);
}

void TTBC015ImportDlg::FormCreate()
{
    TvqImportDialog::FormCreate();
    Conditions.StartThisMonth(DataModule() ? &DataModule()->DBConn : nullptr, QStringLiteral("BlKindNo IN (%1)").arg(SourceKinds()));
}

void TTBC015ImportDlg::RegisterQueryControls() { Conditions.RegisterWith(*this); }

int TTBC015ImportDlg::ShowConditionDialog()
{
    return Conditions.AskWithDaysInOrder(*this, [this] { return TvqImportDialog::ShowConditionDialog(); });
}

// Starts with 1=1 so that each later term can begin with AND. A typed number returns early with
// the number and kind terms alone; otherwise every condition that is filled in narrows the result
// further.
TSqlCondition TTBC015ImportDlg::GetWhereParams()
{
    TSqlCondition c(QStringLiteral("SoC"));
    c.sql(QStringLiteral("1=1"));
    const QStringList chosenKinds = ChosenLookupKeys(QBlKindNo);
    const auto kinds = [&] {
        // Only the kinds a stock-out is pulled from, or the chosen one among them.
        QStringList among;
        for (const QString& k : chosenKinds)
            if (kindList().contains(k)) among << k;
        // Chosen kinds outside the list are dropped, and if none remains the full list applies:
        // TBC003 with TBC034 gives TBC003 alone, while TBC034 by itself gives all the source
        // kinds.
        c.sql(QStringLiteral(" AND BlKindNo IN ")).valueList(among.isEmpty() ? kindList() : among);
    };
    // A number finds its bills whatever else is chosen.
    if (!Conditions.number->text().trimmed().isEmpty()) {
        AddContainsTerm(c, QStringLiteral("BlNo"), Conditions.number->text());
        kinds();
        return c;
    }
    // Tested after the number branch, so reversed days do not stand in the way of a search by
    // number.
    if (Conditions.DaysReversed()) throw Exception(TPickQueryPanel::DaysReversedText());
    Conditions.AddTerms(c, QStringLiteral("EmpNo"), *DataConnection());
    AddChoiceTerm(c, QStringLiteral("CAUnitNo"), QCAUnitNo);
    // The index follows the order of the items added in the constructor: 0 adds no term, 1 gives
    // WLDW, 2 gives GS.
    if (SquareManTypeNo->currentIndex() > 0)
        c.sql(QStringLiteral(" AND SquareManTypeNo = ")).value(SquareManTypeNo->currentIndex() == 1 ? QStringLiteral("WLDW") : QStringLiteral("GS"));
    AddChoiceTerm(c, QStringLiteral("DepotNo"), QDepotNo);
    kinds();
    // The product stands on the lines, so the bills are found through the line view; one matching
    // line is enough.
    if (const QStringList products = ChosenLookupKeys(QPrdWithInNo); !products.isEmpty())
        c.sql(QStringLiteral(" AND BlNo IN (SELECT DISTINCT BlNo FROM VBC015_05 WHERE PrdWithinNo IN ")).valueList(products).sql(QStringLiteral(")"));
    AddContainsTerm(c, QStringLiteral("Memo"), Memo->text());
    // Nothing issued means that what is left equals the whole, such as 10 of 10; partly issued
    // means less is left but not zero, such as 4 of 10.
    if (InDepotState->currentIndex() == 1) c.sql(QStringLiteral(" AND Num = UnOutNum"));
    if (InDepotState->currentIndex() == 2) c.sql(QStringLiteral(" AND (Num > UnOutNum AND UnOutNum <> 0)"));
    return c;
}

// Refuses a source line whose own Num is zero or below. What is left needs no test here, because
// DetailSQL already keeps to lines with UnOutNum above zero.
bool TTBC015ImportDlg::CanImportRow(TDataSet& sourceRow, TDataSet&)
{
    return sourceRow.FieldByName(QStringLiteral("Num")).AsFloat() > 0;
}

} // namespace orvia::modules::stock_out
