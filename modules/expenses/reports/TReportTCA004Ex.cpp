/*
 * Builds the conditions, grouping and source query of the expense report. The constructor makes
 * the controls, and the first FormShow settles which payout types are offered, as that needs the
 * data module's connection. The resulting m_payoutTypes then steers both the visible subject tree
 * and the payout term in ConditionText. The date choice likewise runs through the grouping item,
 * the date condition and the @DateKind parameter, which have to agree.
 */
#include "modules/expenses/reports/TReportTCA004Ex.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QFormLayout>
#include <QLineEdit>
#include <tuple>

namespace orvia::modules::expenses {

namespace {

// The kind of department levels the rows' query joins.
constexpr int DepartmentLevels = 1;

// Both dates stay columns whichever one DateGroup selects; that choice affects the grouping, the
// condition and the parameter.
const std::vector<sales::TOrderLinesReportForm::TColumn> Columns = {
    {"ComNm", u"公司"}, {"DeptNm", u"业务部门"}, {"EmpNm", u"业务员工"}, {"CAUnitNm", u"结算人"}, {"BudgetBlNo", u"转入单号"},
    {"BudgetKindName", u"预算种类"}, {"BudgetSubjectName", u"支出科目"}, {"CustName", u"外部单位"}, {"ChargeExpenseNo", u"报销单号"},
    {"ExpenseSum", u"报销金额"}, {"pDt", u"发生日期"}, {"RecDt", u"制单日期"}, {"RenderAccountDt", u"报账日期"}, {"Memo", u"备注"},
    {"PayoutTypeName2", u"支出类型"}, {"ContractNo", u"合同号"}, {"ProjNo", u"项目"}};

// The payout type in force when there is no choice: the radio's first value, the first entry of
// m_payoutTypes and the fallback in SubjectTree and ConditionText.
const QString CurrentExpenses = QStringLiteral("FYZC");

} // namespace

TReportTCA004Ex::TReportTCA004Ex(QWidget* parent) : TPurchaseReportForm(Columns, parent)
{
    NamePurchaseReport("TReportTCA004Ex", "支出统计报表", "RCA004Ex;1", "TCA004");
    AddDateRange("日期:");
    DateGroup = AddRadio("DateGroup", "", {QStringLiteral("发生日期"), QStringLiteral("报销日期")}, {QStringLiteral("0"), QStringLiteral("1")});
    // InitGroupItems sets the date item from the choice at that moment, so a later switch has to
    // be passed on here, with the same field and caption as there.
    connect(DateGroup, &TRadioGroup::itemIndexChanged, this, [this](int index) {
        SetDateGroupField(index == 1 ? QStringLiteral("报账日期") : QStringLiteral("发生日期"), DateField());
    });
    qCom = AddChooser("qCom", "公司:", "TAF022_All", Rights::Companies);
    ReportDeptNo = AddTree("ReportDeptNo", "业务部门:", DepartmentTreeSql, "Nopath", Rights::Departments);
    qEmp = AddChooser("qEmp", "业务员工:", "TAF074_All", Rights::Employees);
    QSquareManNo = AddChooser("QSquareManNo", "结算人:", "VAF120_PRE");
    // Captions and values pair up by position: index 2, "员工", stands for YG. The last list leaves
    // out "%", which is no party type of its own.
    SquareManTypeNo = AddPartyType("结算人类型:", {QStringLiteral("全部"), QStringLiteral("外部单位"), QStringLiteral("员工"), QStringLiteral("公司")},
                                   {QStringLiteral("%"), QStringLiteral("WLDW"), QStringLiteral("YG"), QStringLiteral("GS")}, *QSquareManNo,
                                   {QStringLiteral("WLDW"), QStringLiteral("YG"), QStringLiteral("GS")});
    qBudgetKind = AddChooser("qBudgetKind", "预算种类:", "TAC003_1");
    qBudgetNo = new QLineEdit(TabSheet1);
    qBudgetNo->setObjectName(QStringLiteral("qBudgetNo"));
    ConditionRows()->addRow(QStringLiteral("转入单号:"), qBudgetNo);
    // A single entry for now; FormShow replaces the list if more payout types turn out to be in
    // use.
    qPayoutType = AddRadio("qPayoutType", "支出类型:", {QStringLiteral("当期费用")}, {CurrentExpenses});
    // Each payout type has its own tree over TAC001, cut down by PayOutType. All three are made
    // here under the same caption, and ShowSubjectTree leaves at most one of them visible.
    for (auto [tree, name, type] : {std::tuple{&ReportSubjectNo1, "ReportSubjectNo1", "FYZC"}, {&ReportSubjectNo2, "ReportSubjectNo2", "JTZC"},
                                    {&ReportSubjectNo3, "ReportSubjectNo3", "ZCZC"}})
        *tree = AddTree(name, "支出科目:",
                        QStringLiteral("SELECT ChargeSubjectNo AS ID,ChargeSubjectName AS Name,ChargeSubjectCode AS Code,ParentNo AS pid,Nopath,ListSn "
                                       "FROM TAC001 WHERE PayOutType = '%1' order by Nopath,ListSn")
                            .arg(QLatin1String(type)),
                        "Nopath");
    connect(qPayoutType, &TRadioGroup::itemIndexChanged, this, [this](int) { ShowSubjectTree(); });
    qCust = AddChooser("qCust", "外部单位:", "TAF071");
    QContractNo = new QLineEdit(TabSheet1);
    QContractNo->setObjectName(QStringLiteral("QContractNo"));
    ConditionRows()->addRow(QStringLiteral("合同号:"), QContractNo);
    QBatch = AddChooser("QBatch", "项目:", "TAF081");
}

void TReportTCA004Ex::FormShow()
{
    TPurchaseReportForm::FormShow();
    // A filled list means the types were settled at an earlier showing; stopping here keeps the
    // user's choice when the form is shown again.
    if (!m_payoutTypes.isEmpty()) return;
    TvqDM* dm = DataModule();
    TADOConnection* connection = dm ? &dm->DBConn : nullptr;
    QStringList items{QStringLiteral("当期费用")};
    m_payoutTypes = {CurrentExpenses};
    // Captions and values must grow in step, because the radio pairs them by position. If just the
    // second switch is on, the lists are "当期费用", "资产支出" and FYZC, ZCZC.
    if (IsFunctionInUse(QStringLiteral("123"), connection)) {
        items << QStringLiteral("计提冲销");
        m_payoutTypes << QStringLiteral("JTZC");
    }
    if (IsFunctionInUse(QStringLiteral("61"), connection)) {
        items << QStringLiteral("资产支出");
        m_payoutTypes << QStringLiteral("ZCZC");
    }
    if (m_payoutTypes.size() == 1) {
        // Only current expenses are claimed: nothing to choose.
        qPayoutType->setVisible(false);
        if (QWidget* label = ConditionRows()->labelForField(qPayoutType)) label->setVisible(false);
    } else {
        qPayoutType->setItems(QStringList{QStringLiteral("全部")} + items);
        // "全部" carries a blank that SubjectTree and ConditionText trim to empty, their sign for
        // all types. With three types offered there are 4 captions, 4 values and 4 columns.
        qPayoutType->setValues(QStringList{QStringLiteral(" ")} + m_payoutTypes);
        qPayoutType->setColumns(int(items.size()) + 1);
        qPayoutType->setItemIndex(0);
    }
    // Called outright because the branch with one type never touches the radio's index, and the
    // trees must still be sorted out.
    ShowSubjectTree();
}

// Gives null for "全部", so no tree is shown and no subject term is added. Before the first FormShow
// the type list is empty and the tree of current expenses is returned.
TvqLookUpTreeView* TReportTCA004Ex::SubjectTree() const
{
    const QString type = m_payoutTypes.size() > 1 ? qPayoutType->Value().trimmed() : CurrentExpenses;
    if (type == u"FYZC") return ReportSubjectNo1;
    if (type == u"JTZC") return ReportSubjectNo2;
    if (type == u"ZCZC") return ReportSubjectNo3;
    return nullptr;
}

// Checks made in a tree stay there when it is hidden, but they don't reach the query:
// ConditionText asks SubjectTree for the same tree that is shown here.
void TReportTCA004Ex::ShowSubjectTree()
{
    TvqLookUpTreeView* shown = SubjectTree();
    for (TvqLookUpTreeView* tree : {ReportSubjectNo1, ReportSubjectNo2, ReportSubjectNo3}) {
        tree->setVisible(tree == shown);
        if (QWidget* label = ConditionRows()->labelForField(tree)) label->setVisible(tree == shown);
    }
}

// The null test allows a call before the radio exists; the answer is then pDt, the same as for the
// first choice.
QString TReportTCA004Ex::DateField() const
{
    return DateGroup && DateGroup->ItemIndex() == 1 ? QStringLiteral("RenderAccountDt") : QStringLiteral("pDt");
}

// The names of the grouping fields must exist in the rows of GetViewSql. The department item is
// given the same DepartmentLevels as the join there, so the two have to change together.
void TReportTCA004Ex::InitGroupItems(TSelectItems& items)
{
    SetDateGroupItem(items.Add(), DateField(), DateGroup && DateGroup->ItemIndex() == 1 ? QStringLiteral("报账日期") : QStringLiteral("发生日期"));
    AddPlainItem(items, "ComNo", "ComNm", u"公司");
    AddDepartmentItem(items, "Dept", DepartmentLevels, u"业务部门");
    AddPlainItem(items, "EmpNo", "EmpNm", u"业务员工");
    AddPlainItem(items, "CAUnitNo", "CAUnitNm", u"结算人");
    AddPlainItem(items, "BudgetKindNo", "BudgetKindName", u"预算种类");
    AddPlainItem(items, "PayoutType2", "PayoutTypeName2", u"支出类型");
    AddPlainItem(items, "BudgetSubjectNo", "BudgetSubjectName", u"支出科目");
    AddPlainItem(items, "ContractNo", "ContractNo", u"合同号");
    AddPlainItem(items, "ProjNo", "ProjName", u"项目");
    TvqDM* dm = DataModule();
    // Grouping by external unit is offered when this function is in use, while the column and the
    // qCust condition are there regardless.
    if (IsFunctionInUse(QStringLiteral("113"), dm ? &dm->DBConn : nullptr)) AddPlainItem(items, "CustNo", "CustName", u"外部单位");
}

void TReportTCA004Ex::InitTotalVariants(TAggregateList& list)
{
    TPurchaseReportForm::InitTotalVariants(list);
    list.Add<TSumVariant>(QStringLiteral("ExpenseSum"));
}

// The left join keeps claims whose department has no match in the level query; an inner join would
// drop their amounts from the sums.
void TReportTCA004Ex::GetViewSql(TSelectItems& items, QString& sql)
{
    sql = QStringLiteral("select vca004_BX.*,Dept.* from vca004_BX left join (") + BuildDeptLevelSql(items, DepartmentLevels, 2) +
          QStringLiteral(") as Dept on Dept.DeptNo_2=vca004_BX.DeptNo");
}

void TReportTCA004Ex::SetQueryParams(TParameters& params, bool emptyRun)
{
    TPurchaseReportForm::SetQueryParams(params, emptyRun);
    // Uses the same test as DateField: 1 goes with RenderAccountDt, 0 with pDt. If they differed,
    // the procedure and the condition would go by different dates.
    params.ParamByName(QStringLiteral("@DateKind")).SetValue(DateGroup->ItemIndex() == 1 ? 1 : 0);
}

QString TReportTCA004Ex::ConditionText()
{
    ReportTerms terms;
    // The temporary bytes live until the end of this call, which is as long as the pointer may be
    // used.
    AddDateTerms(terms, DateField().toLatin1().constData());
    AddKeysTerm(terms, *qCom, "ComNo");
    AddDepartmentTerm(terms, *ReportDeptNo);
    AddKeysTerm(terms, *qEmp, "EmpNo");
    // An empty party type adds no term, so claims settled with every type of party remain.
    if (const QString type = PartyType(); !type.isEmpty()) terms.Add({ReportTerm::Equals, QStringLiteral("SquareManTypeNo"), {type}});
    AddPartiesTerm(terms, *QSquareManNo, "CAUnitNo");
    // "无预算" stands for the claims charged to no budget kind, which the view names by the pseudo kind.
    AddKeysTerm(terms, *qBudgetKind, "BudgetKindKey");
    // The budget number matches by its beginning, the contract number below as a whole: "B12" also
    // finds B120 as a budget, but not as a contract. Input of blanks alone adds no term.
    if (const QString budget = qBudgetNo->text().trimmed(); !budget.isEmpty())
        terms.Add({ReportTerm::StartsWith, QStringLiteral("BudgetBlNo"), {budget}});
    if (const QString contract = QContractNo->text().trimmed(); !contract.isEmpty())
        terms.Add({ReportTerm::Equals, QStringLiteral("ContractNo"), {contract}});
    AddKeysTerm(terms, *QBatch, "ProjNo");
    // With one payout type offered the choice is hidden: only current expenses are reported.
    const QString payout = m_payoutTypes.size() > 1 ? qPayoutType->Value().trimmed() : CurrentExpenses;
    // "全部" still limits the rows to the types offered. With FYZC and ZCZC on offer, claims of type
    // JTZC stay out, which leaving off the term would let in.
    if (payout.isEmpty())
        terms.Add({ReportTerm::In, QStringLiteral("PayoutType2"), m_payoutTypes});
    else
        terms.Add({ReportTerm::Equals, QStringLiteral("PayoutType2"), {payout}});
    // Subjects narrow the result when a single payout type is in force and TreeKeys returns keys;
    // otherwise the payout term alone decides.
    if (TvqLookUpTreeView* tree = SubjectTree())
        if (auto subjects = TreeKeys(*tree, QStringLiteral("SELECT ChargeSubjectNo FROM TAC001 WHERE %1")))
            terms.Add({ReportTerm::In, QStringLiteral("BudgetSubjectNo"), *subjects});
    AddKeysTerm(terms, *qCust, "CustNo");
    AddBillStateTerm(terms, QStringLiteral("TCA004"));
    return terms.Text();
}

} // namespace orvia::modules::expenses
