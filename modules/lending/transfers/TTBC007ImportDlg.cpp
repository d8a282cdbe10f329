/*
 * Sets up the general import dialog for picking stock-ins and carrying them into a transfer. The
 * constructor supplies the two queries, the field pairs and the extra condition rows; the caller
 * hands over the target datasets and rule with SetTarget before anything is taken. GetWhereParams
 * turns the shared condition panel and the three rows added here into the filter on the stock-in
 * list, and CanImportRow decides line by line what may be copied. The depot stock query stands
 * beside this path: it is looked up by name in the method registry and only reads the offered
 * lines.
 */
#include "modules/lending/transfers/TTBC007ImportDlg.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/registry/TVQMethodRegist.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace orvia::modules::lending {

using namespace purchasing;

namespace {

// The depot stock query installed by the stock reports, given the products.
using StorageQuery = void(QWidget*, const QStringList&);
// Must equal the name the stock query is registered under; both the button's visibility and
// QueryStorage depend on this lookup.
const QString StorageQueryName = QStringLiteral("TStorageQueryForm");

const TPickQueryNames Names{"QBlNo", "dtFrom", "dtTo", "QComNo", "QDeptNo", "QEmpNo",
                            "QOperationTypeNo", "入库单号:", "入库日期:", "部门:", "业务员:", "TAF074"};

} // namespace

TTBC007ImportDlg::TTBC007ImportDlg(QWidget* parent) : TvqImportDialog(parent), Conditions(*panCondition, Names)
{
    setObjectName(QStringLiteral("TTBC007ImportDlg"));
    setWindowTitle(QStringLiteral("选择质检调拨"));
    PopupCaption = QStringLiteral("查询质检调拨");
    // Active, inspected stock-ins with qualified goods left to transfer.
    MasterSQL = QStringLiteral(
        "SELECT * FROM VBC013 WHERE BlKindNo = 'TBC013' AND CheckupCompMark = 1 AND BlActStateNo = 'Active' AND BlNo IN (SELECT BlNo "
        "FROM TBC014 WHERE BlKindNo = 'TBC013' AND ExaQualityEligibleNum > 0 AND ExaQualityEligibleNum - COALESCE(AddupTurnEligibleNum, 0) > 0)");
    MasterFields = QStringLiteral("BlNo,ComNm,DeptNm,EmpNm,DepotName,Memo");
    // Source and target lists pair by position, so an entry added to one needs its partner at the
    // same place in the other: DepotNo fills OutDepotNo, and BlKindNo with BlNo fill the ShiftTo
    // fields by which the save rule recognises a transfer made from a stock-in.
    MasterSourceFields = QStringLiteral("ComNo,DeptNo,EmpNo,DepotNo,Memo,BlKindNo,BlNo");
    MasterTargetFields = QStringLiteral("ComNo,DeptNo,EmpNo,OutDepotNo,Memo,ShiftToBlKindNo,ShiftToBlNo");
    // What is left of each line's qualified quantity.
    DetailSQL = QStringLiteral(
        "SELECT V.*, V.ExaQualityEligibleNum - COALESCE(V.AddupTurnEligibleNum, 0) AS RealNum FROM VBC014 V WHERE V.BlKindNo = 'TBC013' "
        "AND V.ExaQualityEligibleNum - COALESCE(V.AddupTurnEligibleNum, 0) > 0");
    DetailFields = QStringLiteral("RowNo,PrdNm,DepositaryName,Num,MainMeasUnitName,ExaQualityEligibleNum,AddupTurnEligibleNum");
    // Paired by position with the target list below. RealNum, not the line's own Num, becomes the
    // transfer quantity: with 10 qualified and 4 already transferred, the new line gets 6. RowMark
    // goes along so that the line keeps its link to the stock-in row it came from.
    DetailSourceFields = QStringLiteral("PrdWithinNo,MainMeasUnitNo,RealNum,BlKindNo,BlNo,RowMark");
    DetailTargetFields = QStringLiteral("PrdWithinNo,MainMeasUnitNo,Num,ShiftToBlKindNo,ShiftToBlNo,ShiftToBlRowMark");
    LinkFields = QStringLiteral("BlNo");
    MasterKeyField = QStringLiteral("BlNo");
    MasterLabelTable = QStringLiteral("VBC013");
    DetailLabelTable = QStringLiteral("VBC014");
    ResultPageControl->setTabText(0, QStringLiteral("入库单列表"));
    QPrdWithinNo = AddLookupRow(*Conditions.right, QStringLiteral("商品:"), QStringLiteral("QPrdWithinNo"), QStringLiteral("TAF068"));
    QDepotNo = AddLookupRow(*Conditions.right, QStringLiteral("仓库:"), QStringLiteral("QDepotNo"), QStringLiteral("TAF062"));
    // Ties the depot choice to the company condition, so this has to follow the creation of
    // QDepotNo.
    OfferChosenCompaniesDepots(*QDepotNo, *Conditions.company);
    QMemo = AddTextRow(*Conditions.right, QStringLiteral("备注:"), QStringLiteral("QMemo"));

    // "查询仓存": what the depots hold of the offered stock-in's products, where a stock query is installed.
    ActStorageQuery = new QAction(QStringLiteral("查询仓存"), this);
    ActStorageQuery->setObjectName(QStringLiteral("ActStorageQuery"));
    connect(ActStorageQuery, &QAction::triggered, this, [this] { QueryStorage(); });
    auto* stock = new QPushButton(ActStorageQuery->text(), btnActionImport->parentWidget());
    stock->setObjectName(QStringLiteral("btnStorageQuery"));
    // The registry is asked once, while the dialog is built; a stock query registered later would
    // not bring the button up in this dialog.
    stock->setVisible(TVQMethodRegist::GetMethod<StorageQuery>(StorageQueryName) != nullptr);
    connect(stock, &QPushButton::clicked, ActStorageQuery, &QAction::trigger);
    // Puts the button directly before the import button; if the parent's layout is not a
    // horizontal row, the button stays a plain child outside any layout.
    if (auto* row = qobject_cast<QHBoxLayout*>(btnActionImport->parentWidget()->layout())) row->insertWidget(row->indexOf(btnActionImport), stock);
}

// Walks a clone of the detail rows, so the line the user stands on in the grid does not move.
// Blank numbers are skipped and a product on several lines is listed once, in the order first met:
// lines with P1, P2, P1 give P1, P2. Gives an empty list while the detail is not open.
QStringList TTBC007ImportDlg::OfferedProducts()
{
    QStringList products;
    if (!ImportDetail.Active()) return products;
    TDataSet lines;
    lines.Clone(ImportDetail);
    for (lines.First(); !lines.Eof(); lines.Next())
        if (const QString product = lines.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed();
            !product.isEmpty() && !products.contains(product))
            products << product;
    return products;
}

// Looks the query up again on each call, because the action can be triggered without the button.
// The registry returns a pointer to the function, hence the dereference in the call below.
bool TTBC007ImportDlg::QueryStorage()
{
    const auto* query = TVQMethodRegist::GetMethod<StorageQuery>(StorageQueryName);
    if (!query || !ImportMaster.Active() || ImportMaster.IsEmpty()) return false;
    (*query)(this, OfferedProducts());
    return true;
}

// Keeps pointers to both datasets without owning them, so they have to live as long as the dialog
// may still import.
void TTBC007ImportDlg::SetTarget(TDataSet& master, TDataSet& lines, TRule& rule)
{
    TargetMaster = &master;
    TargetDetail = &lines;
    SetRule(&rule);
}

void TTBC007ImportDlg::FormCreate()
{
    TvqImportDialog::FormCreate();
    // Works without a data module too: the panel is then given a null connection.
    Conditions.StartThisMonth(DataModule() ? &DataModule()->DBConn : nullptr, QStringLiteral("BlKindNo = 'TBC013'"));
}

void TTBC007ImportDlg::RegisterQueryControls() { Conditions.RegisterWith(*this); }

int TTBC007ImportDlg::ShowConditionDialog()
{
    return Conditions.AskWithDaysInOrder(*this, [this] { return TvqImportDialog::ShowConditionDialog(); });
}

TSqlCondition TTBC007ImportDlg::GetWhereParams()
{
    TSqlCondition c(QStringLiteral("ZjD"));
    // A condition that is always true, so that each later term can simply begin with AND, even
    // when no other term is added.
    c.sql(QStringLiteral("1=1"));
    // A number alone finds its stock-ins, whatever else is chosen.
    if (const QString number = Conditions.number->text().trimmed(); !number.isEmpty()) {
        AddContainsTerm(c, QStringLiteral("BlNo"), number);
        return c;
    }
    // Checked only after the number has had its chance: a search by number ignores the days, so
    // reversed days do not stop it.
    if (Conditions.DaysReversed()) throw Exception(TPickQueryPanel::DaysReversedText());
    Conditions.AddTerms(c, QStringLiteral("EmpNo"), *DataConnection());
    AddChoiceTerm(c, QStringLiteral("DepotNo"), QDepotNo);
    // A stock-in matches as soon as one of its lines carries one of the chosen products; the
    // products are not tested on the bill itself, since they stand only in its lines.
    if (const QStringList products = ChosenLookupKeys(QPrdWithinNo); !products.isEmpty())
        c.sql(QStringLiteral(" AND BlNo IN (SELECT BlNo FROM TBC014 WHERE BlKindNo = 'TBC013' AND PrdWithinNo IN "))
            .valueList(products)
            .sql(QStringLiteral(")"));
    AddContainsTerm(c, QStringLiteral("Memo"), QMemo->text());
    return c;
}

// A line is taken again each time it is picked: the save limits each to what is left.
bool TTBC007ImportDlg::CanImportRow(TDataSet& sourceRow, TDataSet&)
{
    return sourceRow.FieldByName(QStringLiteral("RealNum")).AsFloat() > 0;
}

} // namespace orvia::modules::lending
