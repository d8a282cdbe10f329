/*
 * Collects the conditions for a stock balance report, hands them to its procedure and reshapes the
 * returned rows in memory. Two groups of controls feed it at different times: the condition rows
 * are read when SetQueryParams and ConditionText build a query, while the result panel's switches
 * and age bounds are read by CalcTotals each time totals are worked out. The constructor creates
 * every control those methods dereference, so it must finish before either path runs. Field names
 * tie the parts together, since the column table, the group items, the aggregates and the filters
 * all refer to the result by the same strings.
 */
#include "modules/inventory-reports/statistics/TReportCountStockForm_Ex.h"

#include "framework/controls/TSelectItems.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/reports/TFrameSelectBox.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/ReportRecordNode.h"
#include "framework/reports/TreeFilters.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "modules/inventory-reports/queries/TTBC025_1Form.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace orvia::modules::inventory_reports {

namespace {

// Feeds both AddProductClassItem and BuildProductClassSql, so the class depth offered for grouping
// and the depth in the generated SQL change together.
constexpr int ProductClassLevels = 1;
// The group columns the chooser takes while the rows are split by depot.
constexpr int SplitGroupColumns = 3;

// Each entry pairs a result field with its caption. The field names recur as plain strings in
// InitGroupItems, InitTotalVariants, MapGroupFields and CalcTotals, where the compiler cannot
// catch a mismatch after a rename.
const std::vector<TStockStatisticsForm::TColumn> Columns = {
    {"QieCunNum", u"财务库存数量"},       {"QieCunPrice", u"财务库存单价"},     {"QieCunSum", u"财务库存金额"},
    {"LenInNum", u"借入数量"},            {"LenInSum", u"借入金额"},            {"ExteriorLenOutNum", u"外借数量"},
    {"ExteriorLenOutSum", u"外借金额"},   {"EntrailsLenOutNum", u"内借数量"},   {"EntrailsLenOutSum", u"内借金额"},
    {"DepotQieCunNum", u"仓库库存数量"},  {"DepotQieCunSum", u"仓库库存金额"},  {"LinkLenOutNum", u"关联借出数量"},
    {"LinkLenOutSum", u"关联借出金额"},   {"PrdBrdNm", u"商品品牌"},            {"ClsName", u"商品类别"},
    {"BrdClsName", u"品牌类别"},          {"PrdCatenaName", u"商品系列"},       {"PrdWithinNo", u"商品内码"},
    {"PrdCode", u"商品编码"},             {"MainMeasUnitName", u"单位"},        {"ComNm", u"公司"},
    {"AverageDate", u"平均库龄"},         {"PrdNm", u"商品名称"},               {"DepotName", u"仓库"}};

} // namespace

TReportCountStockForm_Ex::TReportCountStockForm_Ex(QWidget* parent) : TStockStatisticsForm(Columns, parent)
{
    NameReport("TReportCountStockForm_Ex", "存货统计报表", "RBC001_06_Ex;1");
    qCom = AddChooser("qComNo", "公司:", "TAF022_All", Rights::Companies);
    AddCutOffDate("截止日期:");
    DateTimePickerTo->setDate(BusinessClock::currentDate());
    AddCompanyDepot("仓库:");
    DistDepot = new QCheckBox(TabSheet1);
    DistDepot->setObjectName(QStringLiteral("DistDepot"));
    ConditionRows()->addRow(QStringLiteral("分仓:"), DistDepot);
    // The depot and its split are not offered.
    ConditionRows()->setRowVisible(qDepot, false);
    // Hidden, not removed: ConditionText still reads qDepot, while SetQueryParams and
    // MapGroupFields still read DistDepot, so both controls have to exist. An unticked DistDepot
    // sends 0 and leaves the chosen group list as it is.
    ConditionRows()->setRowVisible(DistDepot, false);
    qBrand = AddChooser("qPrdBrdNo", "商品品牌:", "TAF064_All");
    PrdClassTree = AddTree("PrdClassTree", "商品类别:", ProductClassSql, "Nopath");
    qCatena = AddChooser("PrdCatenaNo", "商品系列:", "TAF065_All");
    qPrd = AddChooser("qPrdWithinNo", "商品:", "TAF068");
    // Boxes made here belong to the conditions, so changing one takes effect with the next query.
    // AddSwitch makes the ones that act on rows already fetched.
    const auto box = [this](const char* name, const char* caption) {
        auto* b = new QCheckBox(TabSheet1);
        b->setObjectName(QString::fromLatin1(name));
        ConditionRows()->addRow(QString::fromUtf8(caption), b);
        return b;
    };
    EntrailsLen = box("EntrailsLen", "库龄包含内借:");
    ExteriorLen = box("ExteriorLen", "库龄包含外借:");
    LinkLen = box("LinkLen", "库龄包含关联借出:");
    // Unlike the three boxes above, this one has no parameter of its own; it decides whether
    // ConditionText adds the bill-state term.
    IncludeNRea = box("IncludeNRea", "含未生效单据:");

    WJZeroNoVisibe = AddSwitch("WJZeroNoVisibe", "不含外借为零:");
    NJZeroNoVisibe = AddSwitch("NJZeroNoVisibe", "不含内借为零:");
    JRZeroNoVisibe = AddSwitch("JRZeroNoVisibe", "不含借入为零:");
    CWZeroNoVisibe = AddSwitch("CWZeroNoVisibe", "不含财务为零:");
    CKZeroNoVisibe = AddSwitch("CKZeroNoVisibe", "不含仓库为零:");
    FinanceStockCheck = AddSwitch("FinanceStockCheck", "负库存检查:");
    PanelRefresh->layout()->addWidget(new QLabel(QStringLiteral("库龄区间:"), PanelRefresh));
    AverageFrom = AddAgeBound("AverageFrom");
    PanelRefresh->layout()->addWidget(new QLabel(QStringLiteral("到"), PanelRefresh));
    AverageTo = AddAgeBound("AverageTo");
    AverageFilter = new QPushButton(QStringLiteral("库龄筛选"), PanelRefresh);
    AverageFilter->setObjectName(QStringLiteral("AverageFilter"));
    PanelRefresh->layout()->addWidget(AverageFilter);
    // Typing a bound does not recalculate, because its own handler only rejects negatives; this
    // click does. Before Pages exists there is no result, and the click does nothing.
    connect(AverageFilter, &QPushButton::clicked, this, [this] {
        if (Pages) Pages->Recalculate();
    });
    ActQueryPrdList = new QPushButton(QStringLiteral("存货查询"), PanelRefresh);
    ActQueryPrdList->setObjectName(QStringLiteral("ActQueryPrdList"));
    PanelRefresh->layout()->addWidget(ActQueryPrdList);
    // The work hangs on the action and the button merely triggers it, so both ways in run the same
    // handler. They share an object name, so a lookup by name needs the type to tell them apart.
    QueryPrdListAction = new QAction(QStringLiteral("存货查询"), this);
    QueryPrdListAction->setObjectName(QStringLiteral("ActQueryPrdList"));
    connect(QueryPrdListAction, &QAction::triggered, this, [this] { ShowSerialStockQuery(this); });
    connect(ActQueryPrdList, &QPushButton::clicked, QueryPrdListAction, &QAction::trigger);
    // The depot split groups by the depot first, so it leaves one group column less to choose.
    DistDepotHint = new QLabel(TabSheet1);
    DistDepotHint->setObjectName(QStringLiteral("DistDepotHint"));
    ConditionRows()->addRow(QString(), DistDepotHint);
    ConditionRows()->setRowVisible(DistDepotHint, false);
    connect(DistDepot, &QCheckBox::clicked, this, [this](bool checked) {
        // With four columns chosen, 4 > 3 refuses the split; with three it goes through and the
        // chooser is capped at 3, and unticking raises the cap to 4. The handler listens to
        // clicked, which setChecked does not emit, so taking the tick back does not run it again.
        if (checked && GroupItems.SelectedColumnCount() > SplitGroupColumns) {
            DistDepot->setChecked(false);
            MessageBox(this, QStringLiteral("已经有4个汇总字段，不能再分仓汇总！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
            return;
        }
        DistDepotHint->setText(checked ? QStringLiteral("默认按 仓库 + 选择字段 汇总") : QString());
        frmSelectBox->MaxLevels = checked ? SplitGroupColumns : SplitGroupColumns + 1;
    });
}

void TReportCountStockForm_Ex::FormCreate()
{
    TStockStatisticsForm::FormCreate();
    // Comes after the base's FormCreate so that this limit is the one that stands.
    frmSelectBox->MaxLevels = SplitGroupColumns;
}

// Switches start unticked, so a first result is shown without any of these filters.
QCheckBox* TReportCountStockForm_Ex::AddSwitch(const char* name, const char* caption)
{
    QCheckBox* box = AddRefreshBox(name, caption);
    box->setChecked(false);
    return box;
}

// Accepts whole numbers only. The validator lets a minus sign through, and the handler then
// answers it: typing "-5" shows the message and puts "0" in the field. Clearing the field converts
// to 0, which passes, so an empty bound stays possible.
QLineEdit* TReportCountStockForm_Ex::AddAgeBound(const char* name)
{
    auto* edit = new QLineEdit(PanelRefresh);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setValidator(new QIntValidator(-99999, 99999, edit));
    edit->setMaximumWidth(60);
    PanelRefresh->layout()->addWidget(edit);
    connect(edit, &QLineEdit::textChanged, this, [this, edit](const QString& text) {
        if (text.toInt() >= 0) return;
        MessageBox(this, QStringLiteral("库龄不能小于0！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        // setText would emit textChanged again; the blocker keeps the correction from being
        // handled as fresh input.
        const QSignalBlocker quiet(edit);
        edit->setText(QStringLiteral("0"));
    });
    return edit;
}

// The cut-off check goes first, and when it fails the base's checks are not run at all.
bool TReportCountStockForm_Ex::CheckQueryConditions()
{
    return CutOffAllowed() && TStockStatisticsForm::CheckQueryConditions();
}

// Holds only the terms that travel in @Where. Company and cut-off date are absent because
// SetQueryParams passes them as parameters of their own.
QString TReportCountStockForm_Ex::ConditionText()
{
    ReportTerms terms;
    AddKeysTerm(terms, *qDepot, "DepotNo");
    AddProductTerms(terms);
    // Bills not yet in effect count too, unless held back (those book nothing).
    if (!IncludeNRea->isChecked()) AddBillStatesTerm(terms, StockBillKinds);
    return terms.Text();
}

// An empty run still fills every parameter, including the real date and class SQL, but replaces
// the company list, the condition text and the flags with fixed values, so the user's choices do
// not reach the procedure.
void TReportCountStockForm_Ex::SetQueryParams(TParameters& params, bool emptyRun)
{
    params.ParamByName(QStringLiteral("@UpperDate")).SetValue(DateTimePickerTo->value());
    params.ParamByName(QStringLiteral("@ComNo")).SetValue(emptyRun ? QStringLiteral("/") : Keys(*qCom).join(u','));
    params.ParamByName(QStringLiteral("@Where")).SetValue(emptyRun ? NothingText() : ConditionText());
    params.ParamByName(QStringLiteral("@FprdclsSQL")).SetValue(BuildProductClassSql(GroupItems, ProductClassLevels));
    // A ticked box gives 1 and an unticked one 0; on an empty run the result is 0 whatever the box
    // says.
    const auto flag = [emptyRun](QCheckBox* box) { return Variant(!emptyRun && box->isChecked() ? 1 : 0); };
    params.ParamByName(QStringLiteral("@DistDepot")).SetValue(flag(DistDepot));
    params.ParamByName(QStringLiteral("@EntrailsLen")).SetValue(flag(EntrailsLen));
    params.ParamByName(QStringLiteral("@ExteriorLen")).SetValue(flag(ExteriorLen));
    params.ParamByName(QStringLiteral("@LinkLen")).SetValue(flag(LinkLen));
}

void TReportCountStockForm_Ex::InitGroupItems(TSelectItems& items)
{
    // Read once, so brand, brand class and series are offered or left out together; company and
    // product class do not depend on it.
    const bool brands = BrandsInUse();
    AddPlainItem(items, "ComNo", "ComNm", u"公司", true);
    if (brands) AddPlainItem(items, "PrdBrdNo", "PrdBrdNm", u"商品品牌");
    AddProductClassItem(items, ProductClassLevels);
    if (brands) {
        AddPlainItem(items, "BrdClsNo", "BrdClsName", u"品牌类别");
        AddPlainItem(items, "PrdCatenaNo", "PrdCatenaName", u"商品系列");
    }
}

void TReportCountStockForm_Ex::InitTotalVariants(TAggregateList& list)
{
    TStockStatisticsForm::InitTotalVariants(list);
    for (const char* sum : {"QieCunNum", "QieCunSum", "LenInNum", "LenInSum", "ExteriorLenOutNum", "ExteriorLenOutSum", "EntrailsLenOutNum",
                            "EntrailsLenOutSum", "DepotQieCunNum", "DepotQieCunSum", "LinkLenOutNum", "LinkLenOutSum"})
        list.Add<TSumVariant>(QString::fromLatin1(sum));
    // The unit price of a group is derived from its totals, since adding or averaging prices would
    // be wrong. Rows of 10 for 100 and 30 for 180 give 280 / 40 = 7, whereas the mean of 10 and 6
    // would be 8.
    list.Add<TDivisionVariant>(QStringLiteral("QieCunPrice"), QStringLiteral("QieCunNum"), QStringLiteral("QieCunSum"));
}

// With the split on, "ComNm,ClsName" becomes "DepotName,ComNm,ClsName". An empty list is handled
// apart so that no trailing comma is left after "DepotName".
void TReportCountStockForm_Ex::MapGroupFields(const QString& list, QString& mapped)
{
    // Split by depot: the depot first, then what is chosen.
    mapped = !DistDepot->isChecked() ? list : list.isEmpty() ? QStringLiteral("DepotName") : QStringLiteral("DepotName,") + list;
}

void TReportCountStockForm_Ex::CalcTotals(const TAggregateList& aggregates, TReportRecordNode& node)
{
    TRecordNode* root = node.Root();
    if (!root || !node.ResultSet || !node.ResultSet->Active()) return;
    TDataSet& rows = *node.ResultSet;
    // The filters below hide nodes of a tree that outlives one calculation, so everything is shown
    // again first; otherwise rows would stay hidden after their switch is unticked.
    ShowAllNodes(root);
    const struct {
        QCheckBox* box;
        const char* field;
    } zeros[] = {{JRZeroNoVisibe, "LenInNum"},
                 {NJZeroNoVisibe, "EntrailsLenOutNum"},
                 {WJZeroNoVisibe, "ExteriorLenOutNum"},
                 {CWZeroNoVisibe, "QieCunNum"},
                 {CKZeroNoVisibe, "DepotQieCunNum"}};
    // Every ticked box applies its own filter to the same tree, so several ticks narrow the rows
    // together.
    for (const auto& z : zeros)
        if (z.box->isChecked()) FilterRowsByField(rows, QString::fromLatin1(z.field), Variant(0.0), root, 1, false);
    if (FinanceStockCheck->isChecked()) FilterRowsByField(rows, QStringLiteral("QieCunNum"), Variant(0.0), root, 4, true);
    // Blank or all-space text becomes null, which differs from a typed 0. With an empty lower
    // field and "30" above, low is null and high is 30; with both empty the range filter is
    // skipped.
    const auto bound = [](QLineEdit* edit) { return edit->text().trimmed().isEmpty() ? Variant::null() : Variant(edit->text().toDouble()); };
    const Variant low = bound(AverageFrom), high = bound(AverageTo);
    if (!low.isNull() || !high.isNull()) FilterRowsByRange(rows, QStringLiteral("AverageDate"), low, high, root, 1, true);
    // Runs last because the totals have to be worked out on the tree as the filters left it.
    CalcNodeTotalsFromProc(rows, root, aggregates);
}

} // namespace orvia::modules::inventory_reports
