/*
 * Holds one form for two reports, stock-in and stock-out, whose differences come in as a TKind and
 * a column list from the two small constructors at the end. The shared constructor builds the
 * conditions, FormCreate settles whether the confirmation choice applies, and ConditionText turns
 * the choices into terms. GetViewSql selects the lines from the view named in TKind, with
 * department and product class levels joined on. The level counts and the confirmation flag are
 * shared between these steps and have to agree.
 */
#include "modules/inventory-reports/statistics/TStockInOutReportForms.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/checks/StockRoutines.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/reports/Aggregates.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Edits.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QFormLayout>

namespace orvia::modules::inventory_reports {

namespace {

// The kinds of levels the lines' query joins.
constexpr int ProductClassLevels = 1;
// Used for the department group item and again for the joined level query, as ProductClassLevels
// is for the product classes; separate numbers in the two places would let a group ask for a level
// the query does not join.
constexpr int DepartmentLevels = 3;

// The confirmation choices: all, the confirmed, the waiting.
const QStringList ConfirmationStates[] = {{QStringLiteral("REA"), QStringLiteral("END")}, {QStringLiteral("END")}, {QStringLiteral("REA")}};

QStringList kindsOf(std::initializer_list<const char*> kinds)
{
    QStringList out;
    for (const char* k : kinds) out << QString::fromLatin1(k);
    return out;
}

// The columns both show, in order; the stock-out shows the confirmation last.
std::vector<TStockStatisticsForm::TColumn> columnsOf(const char16_t* party, bool confirmationLast)
{
    // The caption of SquareManTypeName depends on an exact match of the party text: 供货单位 gives
    // 供货单位类型, and any other text gives 结算人类型.
    std::vector<TStockStatisticsForm::TColumn> head = {
        {"ComNm", u"公司"}, {"DeptNm", u"部门"}, {"CAUnitNm", party}, {"OperationDt", u"业务日期"}, {"Num", u"数量"},
        {"OperationTypeName", u"业务类型"}, {"ShiftToBN", u"转入单号"}, {"ShiftToBlKindName", u"转入单据种类"}, {"ContractNo", u"合同号"},
        {"Batch", u"项目"}, {"MainMeasUnitName", u"单位"}, {"ClsName", u"商品类别"}, {"PrdNm", u"商品名称"}, {"PrdBrdNm", u"商品品牌"},
        {"DepotName", u"仓库"}, {"SquareManTypeName", party == std::u16string_view(u"供货单位") ? u"供货单位类型" : u"结算人类型"},
        {"EmpNm", u"业务员"}};
    // The two confirmation columns go either before or after the middle block, depending on
    // confirmationLast; Memo closes the list in both cases.
    const std::vector<TStockStatisticsForm::TColumn> confirmation = {{"AffirmManNm", u"确认人"}, {"AffirmTime", u"确认时间"}};
    const std::vector<TStockStatisticsForm::TColumn> middle = {
        {"BlNo", u"单据号码"}, {"BlKindName", u"单据种类"}, {"DepositaryName", u"库位"}, {"BrdClsName", u"品牌类别"},
        {"PrdCatenaName", u"商品系列"}, {"RecManName", u"制单人"}, {"PrdWithinNo", u"商品内码"}, {"PrdCode", u"商品编码"}};
    if (!confirmationLast) head.insert(head.end(), confirmation.begin(), confirmation.end());
    head.insert(head.end(), middle.begin(), middle.end());
    if (confirmationLast) head.insert(head.end(), confirmation.begin(), confirmation.end());
    head.push_back({"Memo", u"备注"});
    return head;
}

} // namespace

// m_kind keeps its own copy, because the derived constructors pass a temporary that is gone once
// construction ends. Its char pointers are not copied in depth, so they must point to text that
// lives on, such as literals.
TStockInOutReportForm::TStockInOutReportForm(const TKind& kind, std::vector<TColumn> columns, QWidget* parent)
    : TStockStatisticsForm(std::move(columns), parent), m_kind(kind)
{
    NamePurchaseReport(kind.className, kind.title, kind.procedure, kind.billKind);
    AddDateRange("业务日期：");
    AddOperationTypes(kind.billKind);
    AddCompanyDeptEmp();
    AddDepotConditions();
    const QString party = QString::fromUtf8(kind.party);
    qCust = AddChooser("qCust", (party + u':').toUtf8().constData(), "VAF120_PRE");
    // The captions and the first list of values run in parallel, so a new type needs its entry at
    // the same position in both. The last list repeats the values without the entry for all.
    SquareManTypeNo = AddPartyType((party + QStringLiteral("类型:")).toUtf8().constData(),
                                   {QStringLiteral("全部"), QStringLiteral("往来"), QStringLiteral("员工"), QStringLiteral("公司")},
                                   {QStringLiteral("-1"), QStringLiteral("WLDW"), QStringLiteral("YG"), QStringLiteral("GS")}, *qCust,
                                   {QStringLiteral("WLDW"), QStringLiteral("YG"), QStringLiteral("GS")});
    // ConditionText goes by the position of the button, not by the values "1", "0" and "2". The
    // captions must therefore stay in the order of ConfirmationStates.
    GroupAffim = AddRadio("GroupAffim", "确认状态:", {QStringLiteral("全部"), QStringLiteral("已确认"), QStringLiteral("未确认")},
                          {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("2")});
    ShiftToBlKindNo = AddChooser("ShiftToBlKindNo", "转入单据种类:", "TAS030");
    // Limits the chooser to the source kinds of this report, with a filter such as (id = 'TBC001')
    // or (id = 'TBC001_3').
    QStringList any;
    for (const QString& k : kind.sourceKinds) any << QStringLiteral("(id = %1)").arg(sql::quotedLiteral(k));
    ShiftToBlKindNo->setFilter(any.join(QStringLiteral(" or ")));
    ShiftToBlKindNo->setFiltered(true);
    AddProductConditions();
}

void TStockInOutReportForm::FormCreate()
{
    TStockStatisticsForm::FormCreate();
    TvqDM* dm = DataModule();
    // While bills are confirmed as they are saved there is nothing to choose.
    m_confirmationOff = checks::IsStockAffirmOff(QString::fromLatin1(m_kind.billKind), dm ? &dm->DBConn : nullptr);
    // The index is set even when the choice is about to be hidden; the row label is hidden along
    // with it, so no caption is left without its field.
    GroupAffim->setItemIndex(0);
    GroupAffim->setVisible(!m_confirmationOff);
    if (QWidget* label = ConditionRows()->labelForField(GroupAffim)) label->setVisible(!m_confirmationOff);
}

void TStockInOutReportForm::FormShow()
{
    TStockStatisticsForm::FormShow();
    ShowFirstCompany();
}

void TStockInOutReportForm::InitGroupItems(TSelectItems& items)
{
    SetDateGroupItem(items.Add(), QStringLiteral("OperationDt"), QStringLiteral("业务日期"));
    AddPlainItem(items, "ComNo", "ComNm", u"公司");
    AddDepartmentItem(items, "Dept", DepartmentLevels);
    AddPlainItem(items, "EmpNo", "EmpNm", u"业务员");
    const QString party = QString::fromUtf8(m_kind.party);
    // This caption depends on the report, so the item is added with an empty one and named through
    // the reference returned.
    AddPlainItem(items, "SquareManTypeNo", "SquareManTypeName", u"").Caption = party + QStringLiteral("类型");
    AddPlainItem(items, "CAUnitNo", "CAUnitNm", u"").Caption = party;
    AddPlainItem(items, "OperationTypeNo", "OperationTypeName", u"业务类型");
    AddPlainItem(items, "DepotNo", "DepotName", u"仓库");
    TvqDM* dm = DataModule();
    if (IsFunctionInUse(QStringLiteral("73"), dm ? &dm->DBConn : nullptr)) AddPlainItem(items, "DepositaryNo", "DepositaryName", u"库位");
    // The product is fixed here, which sets m_productLast. MapGroupFields then moves PrdNm to the
    // end of the field list, behind the source kind added after it.
    AddProductItems(items, ProductClassLevels, true);
    AddPlainItem(items, "ShiftToBlKindNo", "ShiftToBlKindName", u"转入单据种类");
}

void TStockInOutReportForm::InitTotalVariants(TAggregateList& list)
{
    TStockStatisticsForm::InitTotalVariants(list);
    list.Add<TSumVariant>(QStringLiteral("Num"));
    list.Add<TDownVariant>(QStringLiteral("PrdCode"), QString(), false);
}

void TStockInOutReportForm::GetViewSql(TSelectItems& items, QString& sql)
{
    sql = LinesWithLevels(items, m_kind.view, DepartmentLevels, ProductClassLevels);
}

QString TStockInOutReportForm::ConditionText()
{
    ReportTerms terms;
    AddDateTerms(terms, "OperationDt");
    AddKeysTerm(terms, *qCom, "ComNo");
    AddKeysTerm(terms, *qEmp, "EmpNo");
    AddDepotTerms(terms);
    AddProductTerms(terms);
    // An empty party type means no limit, so no term is added.
    if (const QString type = PartyType(); !type.isEmpty()) terms.Add({ReportTerm::Equals, QStringLiteral("SquareManTypeNo"), {type}});
    AddPartiesTerm(terms, *qCust, "CAUnitNo");
    AddDepartmentTerm(terms, *ReportDeptNo);
    AddKeysTerm(terms, *qOperationTypeNo, "OperationTypeNo");
    AddKeysTerm(terms, *ShiftToBlKindNo, "ShiftToBlKindNo");
    // The clamp turns an index of -1, no button selected, into 0, which counts all bills. For
    // TBC013, choice 0 gives TBC013:REA and TBC013:END, choice 1 gives TBC013:END and choice 2
    // gives TBC013:REA.
    const int choice = m_confirmationOff ? 0 : GroupAffim->ItemIndex();
    QStringList states;
    for (const QString& s : ConfirmationStates[std::clamp(choice, 0, 2)]) states << QString::fromLatin1(m_kind.billKind) + u':' + s;
    terms.Add({ReportTerm::KindStates, QStringLiteral("BlKindNo,BlProcStateNo"), states});
    return terms.Text();
}

// The party caption is given twice, in the kind for conditions and groups and to columnsOf for the
// grid; both must be changed together.
TReportTBC013FormEx::TReportTBC013FormEx(QWidget* parent)
    : TStockInOutReportForm({"TReportTBC013FormEx", "商品入库统计表", "RBC013_02", "VBC013_01", "TBC013", "供货单位",
                             kindsOf({"TBC001", "TBC001_3", "TBC003_2", "TBC003_5", "TBC005", "TBC005_3", "TBC009_2", "TBC009_4", "TBC009_6",
                                      "TBC007", "TBC011", "TEC005", "TEC001_1", "TBC028_1", "TBC034", "TBC036"})},
                            columnsOf(u"供货单位", false), parent)
{
}

// Differs from the stock-in report in its kind data and in showing the confirmation columns last,
// just before Memo.
TReportTBC015FormEx::TReportTBC015FormEx(QWidget* parent)
    : TStockInOutReportForm({"TReportTBC015FormEx", "商品出库统计表", "RBC015_02", "VBC015_01", "TBC015", "结算人",
                             kindsOf({"TBC001_2", "TBC001_4", "TBC003", "TBC003_3", "TBC005_2", "TBC005_4", "TBC009", "TBC009_3", "TBC009_5",
                                      "TBC007", "TBC011", "TBC028", "TEC001", "TEC005_1", "TBC034", "TBC036"})},
                            columnsOf(u"结算人", true), parent)
{
}

} // namespace orvia::modules::inventory_reports
