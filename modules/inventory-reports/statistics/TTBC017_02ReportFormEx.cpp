/*
 * Runs the depot stock report, whose columns change with the boxes ticked: lending groups, stock
 * age, or one set of columns per depot. CheckQueryConditions gathers the depots for the
 * side-by-side layout and rebuilds the totals, SetQueryParams records the layout of the run in
 * m_horizontal and m_aged, and the column order and visibility follow those two fields. AfterQuery
 * then finds the lending groups without stock and hides them. The depot list must be filled before
 * totals, column order or captions are built, since all three derive field names from it.
 */
#include "modules/inventory-reports/statistics/TTBC017_02ReportFormEx.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/ReportRecordNode.h"
#include "framework/reports/TreeFilters.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "modules/inventory-reports/statistics/TViewDepotNoDayForm.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QCheckBox>
#include <QFormLayout>

namespace orvia::modules::inventory_reports {

namespace {

constexpr int ProductClassLevels = 1;

// Field name prefixes: each has a Num, a Sum and a Price field, for example LenInNum, LenInSum and
// LenInPrice.
const char* const Families[] = {"QieCun", "DepotQieCun", "LenIn", "ExteriorLenOut", "EntrailsLenOut", "LinkLenOut"};

const std::vector<TStockStatisticsForm::TColumn> Columns = {
    {"ComNm", u"公司"}, {"DepotName", u"仓库"}, {"ClsName", u"商品类别"}, {"PrdBrdNm", u"商品品牌"}, {"PrdNm", u"商品名称"},
    {"PrdWithinNo", u"商品内码"}, {"PrdCode", u"商品编码"}, {"BrdClsName", u"品牌类别"}, {"PrdCatenaName", u"商品系列"},
    {"MainMeasUnitName", u"单位"}, {"AverageDays", u"平均库龄"}, {"QieCunNum", u"财务|数量"}, {"QieCunSum", u"财务|成本"},
    {"QieCunPrice", u"财务|单价"}, {"DepotQieCunNum", u"仓库|数量"}, {"DepotQieCunPrice", u"仓库|单价"}, {"DepotQieCunSum", u"仓库|成本"},
    {"LenInNum", u"借入|数量"}, {"LenInPrice", u"借入|单价"}, {"LenInSum", u"借入|成本"}, {"ExteriorLenOutNum", u"外借|数量"},
    {"ExteriorLenOutPrice", u"外借|单价"}, {"ExteriorLenOutSum", u"外借|成本"}, {"EntrailsLenOutNum", u"内借|数量"},
    {"EntrailsLenOutPrice", u"内借|单价"}, {"EntrailsLenOutSum", u"内借|成本"}, {"LinkLenOutNum", u"关联借出|数量"},
    {"LinkLenOutPrice", u"关联借出|单价"}, {"LinkLenOutSum", u"关联借出|成本"}};

} // namespace

TTBC017_02ReportFormEx::TTBC017_02ReportFormEx(QWidget* parent) : TStockStatisticsForm(Columns, parent)
{
    NameReport("TTBC017_02ReportFormEx", "仓库存货统计表", "RBC017_02_Ex;1");
    // The connects further down dereference CheckJRBox and Horizontal, so this callback has to
    // have run by the time AddCutOffConditions returns.
    AddCutOffConditions([this] {
        const auto box = [this](const char* name, const char* caption, bool checked) {
            auto* b = new QCheckBox(QString::fromUtf8(caption), TabSheet1);
            b->setObjectName(QString::fromLatin1(name));
            b->setChecked(checked);
            ConditionRows()->addRow(QString(), b);
            return b;
        };
        Horizontal = box("Horizontal", "仓库横排      ", false);
        CheckCalcDepotAge = box("CheckCalcDepotAge", "计算库龄", false);
        CheckJRBox = box("CheckJRBox", "包含借入、借出", true);
        IncludeNRea = box("IncludeNRea", "含未生效单据", false);
    });
    // A box made here only shows or hides columns already fetched, so a click reapplies the
    // visibility. The family each box stands for is paired with it in ApplyColumnVisibility.
    const auto group = [this](const char* name, const char* caption) {
        QCheckBox* box = AddRefreshBox(name, caption);
        connect(box, &QCheckBox::clicked, this, [this] { ApplyColumnVisibility(); });
        return box;
    };
    CheckBoxCK = group("CheckBoxCK", "显示仓库结存:");
    CheckBoxCW = group("CheckBoxCW", "显示财务结存:");
    CheckBoxCW->setToolTip(QStringLiteral("显示财务结存字段"));
    CheckBoxJR = group("CheckBoxJR", "显示借入结存:");
    CheckBoxWJ = group("CheckBoxWJ", "显示外借结存:");
    CheckBoxNJ = group("CheckBoxNJ", "显示内借结存:");
    CheckBoxGJ = group("CheckBoxGJ", "显示关联借出结存:");
    CheckIsZero = AddRefreshBox("CheckIsZero", "含库存为零的商品:");
    CheckIsZero->setChecked(false);
    connect(CheckJRBox, &QCheckBox::clicked, this, [this] { ShowColumnGroupBoxes(); });
    connect(Horizontal, &QCheckBox::clicked, this, [this] { HorizontalClick(); });
    // One depot chosen leaves nothing to set side by side.
    connect(qDepot, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        const QString depots = qDepot->Value().trimmed();
        // A list of several depots is recognised by its comma: "01" is one depot, "01,02" is not,
        // and neither is an empty value or the key for all rows.
        const bool one = !depots.isEmpty() && depots != AllRowsKey && !depots.contains(u',');
        if (one) Horizontal->setChecked(false);
        Horizontal->setEnabled(!one);
        // setChecked does not emit clicked, so the handler is called by hand to bring the age box
        // and the group boxes into line.
        HorizontalClick();
    });
}

// Keeps the options that exclude each other apart. Depots as columns cannot also be a row group,
// and the age is not offered with them. Unticking enables the age box again but restores neither
// the depot group nor the age tick.
void TTBC017_02ReportFormEx::HorizontalClick()
{
    if (Horizontal->isChecked()) {
        for (int i = 0; i < GroupItems.Count(); ++i)
            if (GroupItems.Item(i).NameField == u"DepotName" && GroupItems.Item(i).Selected()) GroupItems.Item(i).SetSelected(false);
        CheckCalcDepotAge->setChecked(false);
    }
    CheckCalcDepotAge->setEnabled(!Horizontal->isChecked());
    ShowColumnGroupBoxes();
}

void TTBC017_02ReportFormEx::FormCreate()
{
    TStockStatisticsForm::FormCreate();
    // With serial numbers in use a book stock cell shows the serial numbers its depot holds.
    TvqDM* dm = DataModule();
    SerialStockColumns = IsFunctionInUse(QStringLiteral("44"), dm ? &dm->DBConn : nullptr) ? QStringList{QStringLiteral("QieCunNum")} : QStringList();
}

// Changes only whether the boxes are seen, not their ticks; ApplyColumnVisibility goes on reading
// the tick of a box that is hidden. The side-by-side rules come second because they override the
// general one.
void TTBC017_02ReportFormEx::ShowColumnGroupBoxes()
{
    for (QCheckBox* box : {CheckBoxCK, CheckBoxCW, CheckBoxJR, CheckBoxWJ, CheckBoxNJ, CheckBoxGJ}) box->setVisible(CheckJRBox->isChecked());
    if (!Horizontal->isChecked()) return;
    // Side by side the depots show the book stock alone, or their own stock beside the lending.
    for (QCheckBox* box : {CheckBoxJR, CheckBoxWJ, CheckBoxNJ, CheckBoxGJ}) box->setVisible(false);
    CheckBoxCW->setVisible(!CheckJRBox->isChecked());
    CheckBoxCK->setVisible(CheckJRBox->isChecked());
}

void TTBC017_02ReportFormEx::AfterQuery(TDataSet& result)
{
    // A lending group nothing of which any row holds (no quantity or no amount) is left out.
    m_emptyLending.clear();
    // For an inactive or empty result the list stays empty, so no lending group is hidden on its
    // account.
    if (result.Active() && !result.IsEmpty()) {
        // Starts with all four groups and strikes out each one that some row holds, so the scan
        // can stop as soon as none is left. A row with LenInNum 5 and LenInSum 120 strikes out
        // LenIn; one with 5 and 0 does not. A missing or null field counts as zero.
        m_emptyLending = {QStringLiteral("LenIn"), QStringLiteral("ExteriorLenOut"), QStringLiteral("EntrailsLenOut"), QStringLiteral("LinkLenOut")};
        const auto held = [&result](const QString& field) {
            const TField* f = result.FindField(field);
            return f && !f->IsNull() && f->Value().toDoubleOr(0) != 0;
        };
        for (result.First(); !result.Eof() && !m_emptyLending.isEmpty(); result.Next())
            m_emptyLending.removeIf([&](const QString& g) { return held(g + QStringLiteral("Num")) && held(g + QStringLiteral("Sum")); });
        // The scan moved the cursor, so it goes back to the first row before the base works on the
        // result.
        result.First();
    }
    TStockStatisticsForm::AfterQuery(result);
    // Applied after the base call and once m_emptyLending is settled, since the hidden columns
    // depend on this result.
    ApplyColumnVisibility();
}

void TTBC017_02ReportFormEx::SetupDataSetFields(TDataSet& dataSet)
{
    TStockStatisticsForm::SetupDataSetFields(dataSet);
    // A depot's columns under its name.
    for (const auto& [depot, name] : m_depots)
        for (const auto& [part, caption] : {std::pair{"Num", u"数量"}, {"Price", u"单价"}, {"Sum", u"成本"}})
            if (TField* f = dataSet.FindField(QStringLiteral("DepotNoQieCun") + QLatin1String(part) + depot)) {
                // The bar puts the part under the depot's name, in the same form as the fixed
                // captions in Columns. For depot 01 the fields are DepotNoQieCunNum01,
                // DepotNoQieCunPrice01 and DepotNoQieCunSum01.
                f->SetDisplayLabel(name + u'|' + QString::fromUtf16(caption));
                f->SetVisible(true);
            }
}

void TTBC017_02ReportFormEx::ApplyColumnVisibility()
{
    TStockStatisticsForm::ApplyColumnVisibility();
    QStringList hidden = m_emptyLending;
    // Goes by the layout of the last query, not by the box, which may have been clicked since
    // without the result changing.
    if (m_horizontal) hidden << QStringLiteral("DepotName");
    for (const auto& [box, family] : {std::pair{CheckBoxCK, "DepotQieCun"}, {CheckBoxCW, "QieCun"}, {CheckBoxJR, "LenIn"},
                                      {CheckBoxWJ, "ExteriorLenOut"}, {CheckBoxNJ, "EntrailsLenOut"}, {CheckBoxGJ, "LinkLenOut"}})
        if (box && !box->isChecked()) hidden << QString::fromLatin1(family);
    TDBGridColumns& columns = ReportList->Columns();
    // Names are compared whole, because QieCun is also the tail of DepotQieCun and a looser match
    // would hide the depot columns with the book ones. The second comparison serves entries that
    // are full field names, such as DepotName. The loop only hides, adding to whatever visibility
    // the base call left.
    for (int i = 0; i < columns.Count(); ++i)
        for (const QString& family : hidden)
            for (const char* part : {"Num", "Price", "Sum"})
                if (columns[i].FieldName().compare(family + QLatin1String(part), Qt::CaseInsensitive) == 0 ||
                    columns[i].FieldName().compare(family, Qt::CaseInsensitive) == 0)
                    columns[i].SetVisible(false);
}

bool TTBC017_02ReportFormEx::CheckQueryConditions()
{
    if (!CutOffAllowed() || !TStockStatisticsForm::CheckQueryConditions()) return false;
    // Side by side a column per depot chosen, else per depot, as the procedure gives them, each summed.
    m_depots.clear();
    // Left empty unless the depots stand side by side, so no per-depot totals, columns or captions
    // arise otherwise. The numbers are trimmed to compare with the chosen keys and to serve as the
    // tail of the field names.
    if (TvqDM* dm = DataModule(); dm && Horizontal->isChecked()) {
        // The procedure's list: the depots the chooser names (none: all).
        const QStringList chosen = Keys(*qDepot);
        TADOQuery rows;
        rows.SetConnection(&dm->DBConn);
        rows.SetSQL(QStringLiteral("SELECT DepotNo, DepotName FROM TAF062 ORDER BY DepotNo"));
        rows.Open();
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const QString no = rows.FieldByName(QStringLiteral("DepotNo")).AsString().trimmed();
            if (chosen.isEmpty() || chosen.contains(no)) m_depots.emplace_back(no, rows.FieldByName(QStringLiteral("DepotName")).AsString().trimmed());
        }
    }
    // Rebuilt only now, since InitTotalVariants adds aggregates for each depot in m_depots;
    // without the clearing they would pile up from query to query.
    TotalItems.Clear();
    InitTotalVariants(TotalItems);
    return true;
}

QString TTBC017_02ReportFormEx::ConditionText()
{
    ReportTerms terms;
    AddProductTerms(terms);
    // The bill-state condition restricts the documents counted, so it is left out when those not
    // yet in effect are wanted too.
    if (!IncludeNRea->isChecked()) AddBillStatesTerm(terms, StockBillKinds);
    return terms.Text();
}

void TTBC017_02ReportFormEx::SetQueryParams(TParameters& params, bool emptyRun)
{
    // Both flags are kept for GetColumnOrder and ApplyColumnVisibility, so that they describe the
    // run and not later clicks. An empty run clears them. Age gives way to the side-by-side layout
    // even if both boxes are ticked.
    m_horizontal = !emptyRun && Horizontal->isChecked();
    m_aged = !emptyRun && CheckCalcDepotAge->isChecked() && !m_horizontal;
    SetCutOffParams(params, emptyRun, ProductClassLevels);
    // @FZeroPrd is 1 whatever CheckIsZero says; that box takes effect only in CalcTotals.
    const auto set = [&params](const char* name, const Variant& value) { params.ParamByName(QString::fromLatin1(name)).SetValue(value); };
    set("@Horizontal", Variant(m_horizontal ? 1 : 0));
    set("@CalcDepotAge", Variant(m_aged ? 1 : 0));
    set("@FType", Variant(!emptyRun && CheckJRBox->isChecked() ? 1 : 0));
    set("@FZeroPrd", Variant(1));
}

// Sets the whole order itself instead of extending the base's. With depots 01 and 02 side by side,
// the three columns of 01 come first, then those of 02, then the book stock. Without the lending
// only the book stock follows; with it the depot stock is added, and the four lending groups only
// when the depots are not side by side.
void TTBC017_02ReportFormEx::GetColumnOrder(QString& columns)
{
    columns = QStringLiteral("ComNm,DepotName,ClsName,PrdBrdNm,PrdNm,PrdWithinNo,PrdCode,BrdClsName,PrdCatenaName,MainMeasUnitName");
    if (m_aged) columns += QStringLiteral(",AverageDays");
    // Side by side, each depot's stock stands before the book stock.
    if (m_horizontal)
        for (const auto& [depot, name] : m_depots)
            for (const char* part : {"Num", "Price", "Sum"}) columns += QStringLiteral(",DepotNoQieCun") + QLatin1String(part) + depot;
    if (!CheckJRBox->isChecked()) {
        columns += QStringLiteral(",QieCunNum,QieCunSum,QieCunPrice");
        return;
    }
    if (m_horizontal) {
        columns += QStringLiteral(",QieCunNum,QieCunSum,QieCunPrice,DepotQieCunNum,DepotQieCunPrice,DepotQieCunSum");
        return;
    }
    columns += QStringLiteral(",QieCunNum,QieCunSum,QieCunPrice,DepotQieCunNum,DepotQieCunPrice,DepotQieCunSum,LenInNum,LenInPrice,LenInSum,"
                              "ExteriorLenOutNum,ExteriorLenOutPrice,ExteriorLenOutSum,EntrailsLenOutNum,EntrailsLenOutPrice,EntrailsLenOutSum,"
                              "LinkLenOutNum,LinkLenOutPrice,LinkLenOutSum");
}

void TTBC017_02ReportFormEx::InitGroupItems(TSelectItems& items)
{
    AddPlainItem(items, "ComNo", "ComNm", u"公司", true);
    // HorizontalClick finds this group by the name DepotName, so the two must change together.
    AddPlainItem(items, "DepotNo", "DepotName", u"仓库");
    AddProductItems(items, ProductClassLevels, false, "PrdBrdNo");
}

void TTBC017_02ReportFormEx::InitTotalVariants(TAggregateList& list)
{
    TStockStatisticsForm::InitTotalVariants(list);
    for (const char* family : Families) {
        const QString f = QString::fromLatin1(family);
        list.Add<TSumVariant>(f + QStringLiteral("Num"));
        list.Add<TSumVariant>(f + QStringLiteral("Sum"));
        // A group's price is its amount divided by its quantity, not a sum or mean of prices. Rows
        // of 10 for 50 and 30 for 210 give 260 / 40 = 6.5, where the mean of 5 and 7 would be 6.
        list.Add<TDivisionVariant>(f + QStringLiteral("Price"), f + QStringLiteral("Num"), f + QStringLiteral("Sum"));
    }
    for (const auto& [depot, name] : m_depots) {
        const QString f = QStringLiteral("DepotNoQieCun");
        list.Add<TSumVariant>(f + QStringLiteral("Num") + depot);
        list.Add<TSumVariant>(f + QStringLiteral("Sum") + depot);
        list.Add<TDivisionVariant>(f + QStringLiteral("Price") + depot, f + QStringLiteral("Num") + depot, f + QStringLiteral("Sum") + depot);
    }
    list.Add<TDownVariant>(QStringLiteral("PrdCode"), QString(), false);
}

// The order matters: all rows are shown again first, so one dropped by an earlier pass can return;
// then the zero rows are filtered, and the totals are taken last. The filter looks at the depot
// quantity alone, not at the book quantity.
void TTBC017_02ReportFormEx::CalcTotals(const TAggregateList& aggregates, TReportRecordNode& node)
{
    TRecordNode* root = node.Root();
    if (!root || !node.ResultSet || !node.ResultSet->Active()) return;
    ShowAllNodes(root);
    if (!CheckIsZero->isChecked()) FilterRowsByField(*node.ResultSet, QStringLiteral("DepotQieCunNum"), Variant(0.0), root, 1, false);
    CalcNodeTotalsFromProc(*node.ResultSet, root, aggregates);
}

void TTBC017_02ReportFormEx::DrillDownCell(const QString& fieldName)
{
    const TField* age = GridConnect.FindField(QStringLiteral("AverageDays"));
    // A result without the age column, or a null, zero or negative age, has no detail to open and
    // goes to the base like any other cell.
    if (fieldName.compare(u"AverageDays", Qt::CaseInsensitive) != 0 || !age || age->Value().toDoubleOr(0) <= 0)
        return TStockStatisticsForm::DrillDownCell(fieldName);
    // The receipts the row's depot stock is made of, as its age counts them.
    TViewDepotNoDayForm detail;
    detail.setDataModule(DataModule());
    const auto text = [this](const char* field) { return GridConnect.FieldByName(QString::fromLatin1(field)).AsString().trimmed(); };
    detail.ComNo = text("ComNo");
    detail.DepotNo = text("DepotNo");
    detail.PrdWithinNo = text("PrdWithinNo");
    detail.UpperDate = DateTime::fromQDate(DateTimePickerTo->date());
    detail.SepDepotStNum = GridConnect.FieldByName(QStringLiteral("DepotQieCunNum")).Value().toDoubleOr(0);
    // The detail is a local object, so the callback may use the reference only while it runs; the
    // window is gone when this method returns. The modal branch waits for the user instead.
    if (runAgeDetail) {
        detail.show();
        runAgeDetail(detail);
    } else {
        detail.ShowModal();
    }
}

} // namespace orvia::modules::inventory_reports
