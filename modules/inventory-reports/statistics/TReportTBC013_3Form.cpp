/*
 * Shows depot receipts, issues and running balances over a range of days, and works out group
 * balances itself because a balance cannot be added up line by line. SetQueryParams sends the
 * conditions, then CalcTotals filters the tree, lets the common totals run and overwrites the
 * balance of each visible group. Three boxes mirror the visibility of three grid columns in both
 * directions: a click changes the column, and SyncColumnChecks copies the column's state back to
 * the box. Changes to either side have to keep the two in step.
 */
#include "modules/inventory-reports/statistics/TReportTBC013_3Form.h"

#include "framework/controls/TSelectItems.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/reports/TFrameSelectBox.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/RecordNode.h"
#include "framework/reports/ReportRecordNode.h"
#include "framework/reports/TreeFilters.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QCheckBox>
#include <QSignalBlocker>
#include <map>

namespace orvia::modules::inventory_reports {

namespace {

constexpr int ProductClassLevels = 1;
// The summary levels the chooser takes at once.
constexpr int SummaryLevels = 4;

// JieCunKey and OrderField are read from the rows but have no caption here; ApplyColumnVisibility
// hides them if the grid has columns for them.
const std::vector<TStockStatisticsForm::TColumn> Columns = {
    {"PrdCode", u"商品编码"},        {"PrdNm", u"商品名称"},          {"MainMeasUnitName", u"单位"},      {"InDepotNum", u"入库数量"},
    {"OutDepotNum", u"出库数量"},    {"JieCunNum", u"结存数量"},      {"OperationDt", u"业务日期"},       {"ComNm", u"公司"},
    {"DeptNm", u"部门"},             {"EmpNm", u"业务员"},            {"SquareManTypeName", u"结算人类型"}, {"CAUnitNm", u"往来单位"},
    {"DepotName", u"仓库"},          {"DepositaryName", u"库位"},     {"BlKindName", u"单据种类"},        {"BlNo", u"单据号码"},
    {"ShiftToBlKindName", u"转入单据种类"}, {"ShiftToBN", u"转入单号"}, {"PrdBrdNm", u"商品品牌"},      {"ClsName", u"商品类别"},
    {"BrdClsName", u"品牌类别"},     {"PrdCatenaName", u"商品系列"},  {"PrdWithinNo", u"商品内码"},      {"OperationTypeName", u"业务类型"},
    {"AffirmManNm", u"确认人"},      {"AffirmTime", u"确认时间"},     {"Memo", u"备注"}};

// The confirmation choices: with the lines not yet confirmed, or the confirmed alone.
const QStringList ConfirmationStates[] = {{QStringLiteral("REA"), QStringLiteral("END")}, {QStringLiteral("END")}};

// The column each box shows.
struct ColumnBox {
    // A pointer to member lets the constructor, ApplyColumnVisibility and SyncColumnChecks loop
    // over one table. A further box needs a public member and one more row here.
    QCheckBox* TReportTBC013_3Form::*box;
    const char* field;
};
constexpr ColumnBox ColumnBoxes[] = {{&TReportTBC013_3Form::CheckBoxRK, "InDepotNum"},
                                     {&TReportTBC013_3Form::CheckBoxCK, "OutDepotNum"},
                                     {&TReportTBC013_3Form::CheckBoxJC, "JieCunNum"}};

} // namespace

TReportTBC013_3Form::TReportTBC013_3Form(QWidget* parent) : TStockStatisticsForm(Columns, parent)
{
    NameReport("TReportTBC013_3Form", "仓库商品结存表", "RBC013_03");
    AddDateRange("业务日期：");
    qCom = AddChooser("qCom", "公司:", "TAF022_All", Rights::Companies);
    AddCompanyDepot("仓库:");
    GroupAffim = AddRadio("GroupAffim", "确认状态:", {QStringLiteral("含未确认"), QStringLiteral("不含未确认")},
                          {QStringLiteral("1"), QStringLiteral("0")});
    AddProductConditions();

    CheckOnlyShowInOut = AddRefreshBox("CheckOnlyShowInOut", "只显示有出入库的商品:");
    CheckOnlyShowInOut->setChecked(false);
    CheckBoxRK = AddRefreshBox("CheckBoxRK", "显示入库数:");
    CheckBoxCK = AddRefreshBox("CheckBoxCK", "显示出库数:");
    CheckBoxJC = AddRefreshBox("CheckBoxJC", "显示结存:");
    for (const ColumnBox& c : ColumnBoxes) {
        QCheckBox* box = this->*c.box;
        // The box only shows or hides its column; the rows stay as they are.
        disconnect(box, nullptr, this, nullptr);
        // The field pointer is captured by value and points to a string literal, so it stays valid
        // after the loop variable is gone.
        connect(box, &QCheckBox::clicked, this, [this, box, field = c.field] { ColumnBoxClicked(box, field); });
    }
}

// The range defaults to the current month so far: on 17 May it runs from 1 May to 17 May. Item 0
// includes the lines not yet confirmed.
void TReportTBC013_3Form::FormCreate()
{
    TStockStatisticsForm::FormCreate();
    const QDate today = BusinessClock::currentDate();
    DateTimePickerFrom->setDate(QDate(today.year(), today.month(), 1));
    DateTimePickerTo->setDate(today);
    GroupAffim->setItemIndex(0);
    frmSelectBox->MaxLevels = SummaryLevels;
}

void TReportTBC013_3Form::FormShow()
{
    TStockStatisticsForm::FormShow();
    ShowFirstCompany();
    // Runs after the base has shown the form, so the boxes take over whatever column visibility is
    // in place by then.
    SyncColumnChecks();
}

QString TReportTBC013_3Form::ConditionText()
{
    ReportTerms terms;
    AddKeysTerm(terms, *qCom, "ComNo");
    AddKeysTerm(terms, *qDepot, "DepotNo");
    AddProductTerms(terms);
    QStringList states;
    // Every kind is paired with every allowed state. Item 0 yields TBC013:REA, TBC013:END,
    // TBC015:REA and TBC015:END; item 1 leaves only the two END pairs. An unset choice, index -1,
    // counts as item 0.
    for (const char* kind : {"TBC013", "TBC015"})
        for (const QString& s : ConfirmationStates[GroupAffim->ItemIndex() == 1 ? 1 : 0]) states << QString::fromLatin1(kind) + u':' + s;
    terms.Add({ReportTerm::KindStates, QStringLiteral("BlKindNo,BlProcStateNo"), states});
    return terms.Text();
}

// The dates go as parameters and are not part of ConditionText. An empty run changes only @Where;
// the class SQL and level fields are still sent.
void TReportTBC013_3Form::SetQueryParams(TParameters& params, bool emptyRun)
{
    params.ParamByName(QStringLiteral("@FromDate")).SetValue(Variant(DateTime::fromQDate(DateTimePickerFrom->date())));
    params.ParamByName(QStringLiteral("@ToDate")).SetValue(Variant(DateTime::fromQDate(DateTimePickerTo->date())));
    params.ParamByName(QStringLiteral("@Where")).SetValue(emptyRun ? NothingText() : ConditionText());
    params.ParamByName(QStringLiteral("@FPrdClsSQL")).SetValue(BuildProductClassSql(GroupItems, ProductClassLevels));
    params.ParamByName(QStringLiteral("@StrColumns1")).SetValue(GetLevelFieldList(GroupItems));
}

void TReportTBC013_3Form::InitGroupItems(TSelectItems& items)
{
    SetDateGroupItem(items.Add(), QStringLiteral("OperationDt"), QStringLiteral("业务日期"));
    AddPlainItem(items, "ComNo", "ComNm", u"公司");
    AddPlainItem(items, "DepotNo", "DepotName", u"仓库");
    TvqDM* dm = DataModule();
    // Without a data module the switch is asked with a null connection instead of dereferencing
    // dm. The location can be grouped by only when the function is in use.
    if (IsFunctionInUse(QStringLiteral("73"), dm ? &dm->DBConn : nullptr)) AddPlainItem(items, "DepositaryNo", "DepositaryName", u"库位");
    AddProductItems(items, ProductClassLevels, true);
}

void TReportTBC013_3Form::InitTotalVariants(TAggregateList& list)
{
    TStockStatisticsForm::InitTotalVariants(list);
    list.Add<TSumVariant>(QStringLiteral("InDepotNum"));
    list.Add<TSumVariant>(QStringLiteral("OutDepotNum"));
    // Not a sum, as adding running balances would count the same stock repeatedly. Registering it
    // also gives the column the value index that balancesOf writes to later.
    list.Add<TDownVariant>(QStringLiteral("JieCunNum"), QStringLiteral("OperationDt"), true);
    list.Add<TDownVariant>(QStringLiteral("PrdCode"), QString(), false);
    list.Add<TDownVariant>(QStringLiteral("MainMeasUnitName"), QString(), false);
}

namespace {

// What each balance below the node held after its last visible line: the
// latest row (by ID) per JieCunKey; the node's balance is their sum.
struct LastLine {
    // Starts below any non-negative ID, so the first row seen for a key always replaces the empty
    // entry.
    int64_t id = -1;
    double balance = 0;
};
using Balances = std::map<QString, LastLine>;

// Fills in group balances from the bottom up. Say group A's last lines are key K, ID 8, balance 7
// and key M, ID 6, balance 4, so A shows 11; group B has K, ID 9, balance 3, and shows 3. Their
// parent keeps K from ID 9 and M from ID 6 and shows 7, not 14.
void balancesOf(TDataSet& rows, TRecordNode* node, int valueIndex, Balances& out)
{
    // A hidden node contributes nothing, and a hidden group's whole branch is skipped, so balances
    // follow the rows on view.
    if (!node || !node->Visible) return;
    TGroupNode* group = node->AsGroup();
    if (!group) {
        // Moves the data set's own cursor to the leaf's row; the field reads below depend on it,
        // and the cursor is not put back.
        rows.GotoBookmark(node->Bookmark);
        const QString key = rows.FieldByName(QStringLiteral("JieCunKey")).AsString();
        const int64_t id = rows.FieldByName(QStringLiteral("ID")).AsInteger();
        LastLine& last = out[key];
        if (id > last.id) last = {id, rows.FieldByName(QStringLiteral("JieCunNum")).AsFloat()};
        return;
    }
    // A separate map per group keeps the sum to this group's own rows; writing straight into out
    // would mix in siblings already visited.
    Balances mine;
    for (int c = 0; c < group->ChildCount(); ++c) balancesOf(rows, group->Child(c), valueIndex, mine);
    double sum = 0;
    for (const auto& [key, last] : mine) sum += last.balance;
    SetNodeValue(*group, valueIndex, Variant(sum));
    // Passes on the latest line per key, not the sum, so that the parent can settle keys that
    // occur under several children.
    for (const auto& [key, last] : mine)
        if (LastLine& kept = out[key]; last.id > kept.id) kept = last;
}

} // namespace

void TReportTBC013_3Form::CalcTotals(const TAggregateList& aggregates, TReportRecordNode& node)
{
    TRecordNode* root = node.Root();
    if (!root || !node.ResultSet || !node.ResultSet->Active()) return;
    TDataSet& rows = *node.ResultSet;
    // Undoes the hiding of an earlier calculation, so unticking the box brings the rows back.
    ShowAllNodes(root);
    // The balances no line of the days moved.
    if (CheckOnlyShowInOut->isChecked()) FilterRowsByField(rows, QStringLiteral("OrderField"), Variant(QStringLiteral("6")), root, 1, false);
    // Must precede balancesOf, which replaces the balance values this step leaves in the groups.
    CalcNodeTotalsFromProc(rows, root, aggregates);
    const int balance = aggregates.IndexOf(QStringLiteral("JieCunNum"));
    // Without a balance aggregate or the key column the last lines cannot be told apart, so the
    // common totals are left as they are.
    if (balance < 0 || !rows.FindField(QStringLiteral("JieCunKey"))) return;
    Balances all;
    // The map filled for the root's caller is not needed; the results are already stored in the
    // group nodes.
    balancesOf(rows, root, aggregates.At(balance).ValueIndex, all);
}

// Visibility is settled first and then read back, so the boxes show the columns' final state.
void TReportTBC013_3Form::AfterQuery(TDataSet& result)
{
    TStockStatisticsForm::AfterQuery(result);
    ApplyColumnVisibility();
    SyncColumnChecks();
}

void TReportTBC013_3Form::AfterGridStyleChanged()
{
    TStockStatisticsForm::AfterGridStyleChanged();
    SyncColumnChecks();
}

// The base decides first, and this step only ever hides more. Field names are compared without
// regard to case.
void TReportTBC013_3Form::ApplyColumnVisibility()
{
    TStockStatisticsForm::ApplyColumnVisibility();
    if (!ReportList) return;
    // The balance key is the rows' own, never a column to read; a column whose box is unticked stays hidden.
    QStringList hidden{QStringLiteral("JieCunKey"), QStringLiteral("OrderField")};
    for (const ColumnBox& c : ColumnBoxes)
        if (!(this->*c.box)->isChecked()) hidden << QString::fromLatin1(c.field);
    TDBGridColumns& columns = ReportList->Columns();
    for (int i = 0; i < columns.Count(); ++i)
        if (hidden.contains(columns[i].FieldName(), Qt::CaseInsensitive)) columns[i].SetVisible(false);
}

// Acts on the grid alone, with no new query or totals, then saves the layout once after the loop.
void TReportTBC013_3Form::ColumnBoxClicked(QCheckBox* box, const char* field)
{
    if (!ReportList) return;
    TDBGridColumns& columns = ReportList->Columns();
    for (int i = 0; i < columns.Count(); ++i)
        if (columns[i].FieldName().compare(QLatin1String(field), Qt::CaseInsensitive) == 0) {
            columns[i].SetVisible(box->isChecked());
            columns[i].SetTag(0);
        }
    SaveGridIndividuation(ReportList);
}

// The reverse of ColumnBoxClicked: the column leads and the box follows. A field without a column
// leaves its box unchanged.
void TReportTBC013_3Form::SyncColumnChecks()
{
    if (!ReportList) return;
    TDBGridColumns& columns = ReportList->Columns();
    for (const ColumnBox& c : ColumnBoxes) {
        QCheckBox* box = this->*c.box;
        for (int i = 0; i < columns.Count(); ++i)
            if (columns[i].FieldName().compare(QLatin1String(c.field), Qt::CaseInsensitive) == 0) {
                // Keeps setChecked from signalling, so copying the state is not taken for a change
                // by the user.
                const QSignalBlocker quiet(box);
                box->setChecked(columns[i].Visible());
            }
    }
}

} // namespace orvia::modules::inventory_reports
