/*
 * Runs the estimated-stock report and fits its columns to the order states held in TAF110. The
 * states are read into m_states when the form is created and again when a query's conditions are
 * checked, which also rebuilds the totals. Totals, column order and captions are then derived from
 * that one list. All three must form the same field name, StateNo plus the state number, or a
 * state's column loses its total, its place or its caption.
 */
#include "modules/inventory-reports/statistics/TTBC017_01ReportFormEx.h"

#include "framework/controls/TSelectItems.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/ObjectAvailability.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/db/Field.h"

namespace orvia::modules::inventory_reports {

namespace {

// Goes to both the class SQL and the product group items, which have to agree on the number of
// levels.
constexpr int ProductClassLevels = 1;

const std::vector<TStockStatisticsForm::TColumn> Columns = {
    {"ComNm", u"公司"},           {"CaleNum", u"预估存量"},      {"SepDepotStNum", u"仓库存量"},   {"TBC001UnREA", u"未生效进货量"},
    {"TBC003UnREA", u"未生效销售量"}, {"StateNoTotal", u"在途订单量"}, {"TBB002UnREANum", u"未审核销售订单量"},
    {"TBB002REANum", u"已审核销售订单量"}, {"TBB002Num", u"销售订单量"}, {"ClsName", u"商品类别"}, {"PrdBrdNm", u"商品品牌"},
    {"PrdNm", u"商品名称"},       {"PrdWithinNo", u"商品内码"},  {"PrdCode", u"商品编码"},      {"BrdClsName", u"品牌类别"},
    {"PrdCatenaName", u"商品系列"}, {"MainMeasUnitName", u"单位"}, {"PrdSpec", u"规格"}};

const char* const Sums[] = {"CaleNum", "SepDepotStNum", "TBC001UnREA", "TBC003UnREA", "TBB002UnREANum", "TBB002REANum", "TBB002Num", "StateNoTotal"};

} // namespace

TTBC017_01ReportFormEx::TTBC017_01ReportFormEx(QWidget* parent) : TStockStatisticsForm(Columns, parent)
{
    NameReport("TTBC017_01ReportFormEx", "预估存量统计表", "RBC017_01_;1");
    qCom = AddChooser("qCom", "公司:", "TAF022_All", Rights::Companies);
    qBrand = AddChooser("qBrand", "商品品牌:", "TAF064_All");
    PrdClassTree = AddTree("PrdClassTree", "商品类别:", ProductClassSql, "Nopath");
    qPrd = AddChooser("qPrd", "商品:", "TAF068");
    qCatena = AddChooser("qCatena", "商品系列:", "TAF065_All");
}

// m_statesInUse has to be settled before ReadOrderStates, which leaves the list empty while it is
// false. Both come before the base call, so an override reached from there finds the states
// filled. Without a data module no states count as in use.
void TTBC017_01ReportFormEx::FormCreate()
{
    TvqDM* dm = DataModule();
    m_statesInUse = dm && IsBlKindInUse(QStringLiteral("TAF110"), dm->MenuProductNo, &dm->DBConn);
    ReadOrderStates();
    TStockStatisticsForm::FormCreate();
}

void TTBC017_01ReportFormEx::ReadOrderStates()
{
    m_states.clear();
    TvqDM* dm = DataModule();
    if (!dm || !m_statesInUse) return;
    // The states in use, but the last of the table.
    TADOQuery rows;
    rows.SetConnection(&dm->DBConn);
    // MAX runs over the whole table, stopped states included. With 1, 2 and 3 in use, 1 and 2 are
    // read; with 3 stopped, still 1 and 2.
    rows.SetSQL(QStringLiteral("SELECT OrderStateNo,OrderStateName FROM TAF110 WHERE StopUseState = 1\n"
                               "AND NOT OrderStateNo IN (SELECT MAX(OrderStateNo) FROM TAF110) ORDER BY OrderStateNo"));
    rows.Open();
    // Trimmed because the number becomes the tail of a field name; padding would spoil the match
    // in SetupDataSetFields.
    for (rows.First(); !rows.Eof(); rows.Next())
        m_states.emplace_back(rows.FieldByName(QStringLiteral("OrderStateNo")).AsString().trimmed(),
                              rows.FieldByName(QStringLiteral("OrderStateName")).AsString().trimmed());
}

bool TTBC017_01ReportFormEx::CheckQueryConditions()
{
    if (!TStockStatisticsForm::CheckQueryConditions()) return false;
    // The state columns follow the order-state table at every query.
    ReadOrderStates();
    // Emptied first, or each query would add the same aggregates once more and keep those of
    // states since dropped. The states must already be read here, as InitTotalVariants walks them.
    TotalItems.Clear();
    InitTotalVariants(TotalItems);
    return true;
}

QString TTBC017_01ReportFormEx::ConditionText()
{
    ReportTerms terms;
    AddKeysTerm(terms, *qCom, "ComNo");
    AddProductTerms(terms);
    return terms.Text();
}

void TTBC017_01ReportFormEx::SetQueryParams(TParameters& params, bool emptyRun)
{
    params.ParamByName(QStringLiteral("@Where")).SetValue(emptyRun ? NothingText() : ConditionText());
    params.ParamByName(QStringLiteral("@FprdclsSQL")).SetValue(BuildProductClassSql(GroupItems, ProductClassLevels));
    params.ParamByName(QStringLiteral("@IsEmpty")).SetValue(Variant(emptyRun ? 1 : 0));
}

void TTBC017_01ReportFormEx::InitGroupItems(TSelectItems& items)
{
    AddPlainItem(items, "ComNo", "ComNm", u"公司");
    AddProductItems(items, ProductClassLevels, false, "PrdBrdNo");
}

void TTBC017_01ReportFormEx::InitTotalVariants(TAggregateList& list)
{
    TStockStatisticsForm::InitTotalVariants(list);
    for (const char* sum : Sums) list.Add<TSumVariant>(QString::fromLatin1(sum));
    list.Add<TDownVariant>(QStringLiteral("PrdCode"), QString(), false);
    for (const auto& [no, name] : m_states) list.Add<TSumVariant>(QStringLiteral("StateNo") + no);
}

void TTBC017_01ReportFormEx::GetColumnOrder(QString& columns)
{
    TStockStatisticsForm::GetColumnOrder(columns);
    for (const auto& [no, name] : m_states) columns += QStringLiteral(",StateNo") + no;
}

void TTBC017_01ReportFormEx::SetupDataSetFields(TDataSet& dataSet)
{
    TStockStatisticsForm::SetupDataSetFields(dataSet);
    if (!m_statesInUse) {
        if (TField* total = dataSet.FindField(QStringLiteral("StateNoTotal"))) total->SetDisplayLabel(QStringLiteral("采购订单量"));
    }
    // A state column shows under the state's name; one of a state not offered stays out of sight.
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        TField& f = dataSet.Fields(i);
        // StateNoTotal shares the prefix but is a fixed column, so it must not be taken for a
        // state.
        if (!f.FieldName().startsWith(u"StateNo", Qt::CaseInsensitive) || f.FieldName().compare(u"StateNoTotal", Qt::CaseInsensitive) == 0) continue;
        const QString no = f.FieldName().mid(7);
        // Hidden first and shown only on a match: StateNo05 gives 05 and stays hidden unless
        // m_states holds a state 05.
        f.SetVisible(false);
        for (const auto& [state, name] : m_states)
            if (state.compare(no, Qt::CaseInsensitive) == 0) {
                f.SetDisplayLabel(name);
                f.SetVisible(true);
            }
    }
}

} // namespace orvia::modules::inventory_reports
