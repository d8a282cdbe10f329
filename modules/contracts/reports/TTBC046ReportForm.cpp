/*
 * Produces the contract statistics: a general report over one view, and expense, purchase and
 * sales reports that plug their own view, sums, rates and state choices into the same base. An
 * heir registers these in its constructor through SetView, AddSums, AddRate and AddStateChoice;
 * the column order, captions, totals and SELECT are later derived from those lists, so
 * registration has to come first. When a single contract class is chosen, its record in TBC044
 * holds switches, which HiddenColumns turns into names. SetupFieldEvents hides the fields so
 * named, and showStateChoices hides the matching radio groups.
 */
#include "modules/contracts/reports/TTBC046ReportForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/reports/Aggregates.h"
#include "platform/db/sql/SqlLiteral.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace orvia::modules::contracts {

namespace {

// The kind of levels the department levels are joined as.
constexpr int DepartmentLevels = 3;

// The list every contract report starts from. For an heir with sums of its own, GetColumnOrder
// takes PaySum and UnPaySum out and puts the registered columns after ContractSum.
const std::vector<TTBC046ReportForm::TColumn> Columns = {
    {"ContractNo", u"合同号"}, {"ContractName", u"合同名称"}, {"ComNm", u"公司"}, {"CAUnitNm", u"外部单位"},
    {"OperationDeptNm", u"业务部门"}, {"OperationEmpNm", u"业务人员"}, {"ContractClsName", u"合同类别"}, {"ContractTypeName", u"合同形式"},
    {"ContractSum", u"合同金额"}, {"PaySum", u"已付金额"}, {"UnPaySum", u"未付金额"}, {"ProjNo", u"项目号"}, {"ProjName", u"项目名称"},
    {"EndorseAddress", u"签订地点"}, {"EndorseDt", u"签订日期"}, {"InureDt", u"生效日期"}, {"EndDt", u"结束日期"},
    {"RecManName", u"制单人"}, {"RecDt", u"制单日期"}, {"Memo", u"备注"}};

} // namespace

// The aliases id, name and pid give the tree its node, caption and parent, as in ClassTreeSql. The
// plan reports use this text too, but read it only in FormCreate, so the order in which static
// objects are set up does not matter to them.
const QString TTBC046ReportForm::ProjectTreeSql = QStringLiteral(
    "select ProjNo as id,ProjName as name,ParentProjNo as pid,nopath from TDF005 where ProjTypeNO = 'C' order by nopath");

// The class and project trees are absent here and null until FormCreate, since the class tree
// depends on the virtual GetKindRoot.
TTBC046ReportForm::TTBC046ReportForm(const char* className, const char* title, QWidget* parent) : TPurchaseReportForm(Columns, parent)
{
    NamePurchaseReport(className, title, "RBC046;1", "TBC046");
    qCom = AddChooser("QComNo", "公司:", "TAF022_All", Rights::Companies);
    QExteriorUnitNo = AddChooser("QExteriorUnitNo", "外部单位:", "TAF071");
    ReportDeptNo = AddTree("QOperationDeptNo", "业务部门:", DepartmentTreeSql, "Nopath", Rights::Departments);
    qEmp = AddChooser("QOperationEmpNo", "业务人员:", "TAF074_All", Rights::Employees);
    // The signing range belongs to the base, and ConditionText reads it back through AddDateTerms;
    // the two ranges made below are this class's own.
    AddDateRange("签订日期:", "至");
    // Builds one from-to row and stores both edits in the members passed in. The pointers are
    // taken by reference because the members are what has to be filled.
    const auto pair = [this](const char* caption, const char* name, TDateEdit*& from, TDateEdit*& to) {
        auto* days = new QHBoxLayout;
        // Walks over the addresses of the two pointers, so after the loop both point to new edits.
        // "QInureDt" yields the object names QInureDtFrom and QInureDtTo. Both start out cleared,
        // which ConditionText reads as no bound.
        for (auto [edit, suffix] : {std::pair{&from, "From"}, {&to, "To"}}) {
            *edit = new TDateEdit(TabSheet1);
            (*edit)->setObjectName(QString::fromLatin1(name) + QString::fromLatin1(suffix));
            (*edit)->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
            (*edit)->clearDate();
        }
        days->addWidget(from);
        days->addWidget(new QLabel(QStringLiteral("至"), TabSheet1));
        days->addWidget(to);
        ConditionRows()->addRow(QString::fromUtf8(caption), days);
    };
    pair("生效日期:", "QInureDt", QInureDtFrom, QInureDtTo);
    pair("结束日期:", "QEndDt", QEndDtFrom, QEndDtTo);
}

// Puts "全部" with an empty value in front of the heir's lists. Items and values must therefore have
// the same length and order: the heir's first item ends up at index 1, and so does its value.
TRadioGroup* TTBC046ReportForm::AddStateChoice(const char* name, const char* caption, const QStringList& items, const QStringList& values)
{
    return AddRadio(name, caption, QStringList{QStringLiteral("全部")} + items, QStringList{QString()} + values);
}

// Index 0 is the "all" entry and adds nothing, as does an index below 0 or beyond the values. The
// field is one of the view's state columns, not the name of the control.
void TTBC046ReportForm::AddStateTerm(ReportTerms& terms, TRadioGroup& choice, const char* field)
{
    const int at = choice.ItemIndex();
    if (at > 0 && at < choice.Values().size()) terms.Add({ReportTerm::Equals, QString::fromLatin1(field), {choice.Values().at(at)}});
}

// Registers each column twice: in m_sums to be totalled and in m_moreColumns to be shown. The
// order of the AddSums and AddRate calls is the order of the columns on the report.
void TTBC046ReportForm::AddSums(std::vector<TColumn> columns)
{
    for (const TColumn& c : columns) {
        m_sums << QString::fromLatin1(c.field);
        m_moreColumns.push_back(c);
    }
}

// Registers a quotient of the settled sum and ContractSum. It goes into m_moreColumns but not into
// m_sums, because rates must not be added up.
void TTBC046ReportForm::AddRate(const char* rate, const char16_t* caption, const char* settled)
{
    m_rates.push_back({QString::fromLatin1(rate), QString::fromLatin1(settled)});
    m_moreColumns.push_back({rate, caption});
}

bool TTBC046ReportForm::CheckQueryConditions()
{
    // Each reversed pair is told once; the run is refused when any is.
    bool ok = true;
    // A pair is compared only when both days are filled in, so a range open at one end passes, and
    // so does one whose two days are equal.
    for (auto [from, to] : {std::pair{QInureDtFrom, QInureDtTo}, {QEndDtFrom, QEndDtTo}})
        if (!from->isEmpty() && !to->isEmpty() && from->date() > to->date()) {
            MessageBox(this, QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
            ok = false;
        }
    // The base's check stands first in the expression so that it runs even when a pair above was
    // reversed; with the operands swapped, && would skip it.
    return TPurchaseReportForm::CheckQueryConditions() && ok;
}

void TTBC046ReportForm::GetColumnOrder(QString& columns)
{
    TPurchaseReportForm::GetColumnOrder(columns);
    // Without registered columns the base's order stays, including the paid and open sums.
    if (m_moreColumns.empty()) return;
    // The heir's sums follow the contract's sum, in place of the paid and open sums.
    QStringList names = columns.split(u',');
    // Both names go out before the insertion because an heir may register them itself, as the
    // expense and purchase reports do; otherwise they would be listed twice.
    names.removeAll(QStringLiteral("PaySum"));
    names.removeAll(QStringLiteral("UnPaySum"));
    // With ContractSum at index 8 the first registered column goes in at 9, the next at 10, and so
    // on, which keeps the order of registration.
    int at = names.indexOf(QStringLiteral("ContractSum")) + 1;
    for (const TColumn& c : m_moreColumns) names.insert(at++, QString::fromLatin1(c.field));
    columns = names.join(u',');
}

// Works on whatever fields the data set has, testing each lookup. The order matters at the end:
// columns hidden for the previous class are shown again before those of the present class are
// hidden.
void TTBC046ReportForm::SetupFieldEvents(TDataSet& dataSet)
{
    TPurchaseReportForm::SetupFieldEvents(dataSet);
    for (const char* day : {"EndorseDt", "InureDt", "EndDt", "RecDt"})
        if (TField* f = dataSet.FindField(QString::fromLatin1(day))) f->SetDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // A rate shows as a percentage, nothing where it is 0.
    for (const Rate& r : m_rates)
        if (TField* rate = dataSet.FindField(r.rate))
            rate->OnGetText.add([](TField& f, QString& text, bool) {
                // A stored 0.256 reads as "25.60%". Only the displayed text changes, while the
                // field keeps the fraction.
                text = f.IsNull() || f.AsFloat() == 0 ? QString() : QString::number(f.AsFloat() * 100, 'f', 2) + u'%';
            });
    // What the last class hid shows again unless the class chosen now hides it too.
    for (const QString& column : std::exchange(m_hidden, {}))
        if (TField* f = dataSet.FindField(column)) f->SetVisible(true);
    // The names include those of radio groups such as QFPState. They match no field and are passed
    // over here; showStateChoices uses them.
    for (const QString& column : hiddenByClass())
        if (TField* f = dataSet.FindField(column)) {
            f->SetVisible(false);
            // Only fields hidden here are remembered, so the next call makes visible no more than
            // what this method hid.
            m_hidden << column;
        }
}

// Returns nothing to hide unless exactly one class is checked and its record is found. Each call
// with such a class runs a query, both when the fields are set up and when the class tree closes.
QStringList TTBC046ReportForm::hiddenByClass()
{
    // One class chosen (a class's node, not a kind's): what its switches rule out.
    const QString checked = QContractClsNo ? QContractClsNo->GetCheckedIDs().trimmed() : QString();
    TvqDM* dm = DataModule();
    // An empty choice fails the test for "F" and several checked nodes fail the one for the comma.
    // A kind's node carries no "F", so it is turned away as well.
    if (!dm || checked.contains(u',') || !checked.startsWith(u'F')) return {};
    TADOQuery cls;
    cls.SetConnection(&dm->DBConn);
    // The "F" put on by ClassTreeSql is cut off again: node "F0101" looks up the class number
    // 0101.
    cls.SetSQL(QStringLiteral("SELECT * FROM TBC044 WHERE ContractClsNo = %1").arg(sql::quotedLiteral(checked.mid(1))));
    cls.Open();
    if (cls.Eof()) return {};
    // The lambda holds the open query by reference, so HiddenColumns has to ask its questions
    // before this method returns and must not keep the function.
    const Switches has = [&cls](const char* flag) { return cls.FieldByName(QString::fromLatin1(flag)).AsBoolean(); };
    return HiddenColumns(has);
}

// Compares the object name of each radio group with the hidden names, so the name given to
// AddStateChoice and the one listed in HiddenColumns have to be the same. Every group is set
// either way, which brings back those an earlier class had hidden.
void TTBC046ReportForm::showStateChoices()
{
    const QStringList hidden = hiddenByClass();
    for (TRadioGroup* choice : findChildren<TRadioGroup*>()) {
        // A group without a parent, or whose parent is not laid out as a form, gives null here and
        // is left alone. Hiding the whole row takes the caption away with the group.
        auto* rows = qobject_cast<QFormLayout*>(choice->parentWidget() ? choice->parentWidget()->layout() : nullptr);
        if (rows && rows->indexOf(choice) >= 0) rows->setRowVisible(choice, !hidden.contains(choice->objectName()));
    }
}

// The base was constructed with the general columns only, so the captions of the registered ones
// are set here.
void TTBC046ReportForm::SetupDataSetFields(TDataSet& dataSet)
{
    TPurchaseReportForm::SetupDataSetFields(dataSet);
    for (const TColumn& c : m_moreColumns)
        if (TField* f = dataSet.FindField(QString::fromLatin1(c.field))) f->SetDisplayLabel(QString::fromUtf16(c.caption));
}

// Kinds and classes are merged into one list of nodes, with column names taken from the first
// SELECT. Root "3" makes the pattern '/3/%'; the second percent sign has no digit after it, so arg
// leaves it as the wildcard.
QString TTBC046ReportForm::ClassTreeSql(const QString& kindRoot)
{
    // A class hangs under its major kind with "F" before its number, so
    // that it never meets a kind's number; its path is the class's own.
    return QStringLiteral("SELECT * FROM (SELECT ContractMostTypeNo AS ID, ContractMostTypeName AS Name, ParentClsNo AS Pid, NoPath FROM TBF004 "
                          "UNION SELECT 'F' + ContractClsNo, ContractClsName, ContractMostTypeNo, NoPath FROM TBC044) AS TEMP "
                          "WHERE TEMP.NoPath LIKE '/%1/%' ORDER BY NoPath")
        .arg(kindRoot);
}

// Both trees have to exist before ConditionText runs, as it dereferences them without a test.
void TTBC046ReportForm::FormCreate()
{
    QContractClsNo = AddTree("QContractClsNo", "合同类别:", ClassTreeSql(GetKindRoot()), "Nopath");
    QProjNo = AddTree("QProjNo", "项目号:", ProjectTreeSql, "Nopath");
    // When the class tree closes, the state choices follow the class chosen: those its switches rule out go,
    // the others come back.
    QContractClsNo->OnCloseUp = [this, before = QContractClsNo->OnCloseUp] {
        // The handler the tree had before is kept in the capture and runs first; assigning a new
        // one without it would drop that behaviour. It may be unset, hence the test.
        if (before) before();
        showStateChoices();
    };
    // The signing days run from the first of the server's month to its today.
    TPurchaseReportForm::FormCreate();
}

// These items serve the general report and the heirs alike, so every field named here has to come
// out of both forms of the SELECT in GetViewSql.
void TTBC046ReportForm::InitGroupItems(TSelectItems& items)
{
    AddPlainItem(items, "ComNo", "ComNm", u"公司");
    AddPlainItem(items, "ExteriorUnitNo", "CAUnitNm", u"外部单位");
    AddDepartmentItem(items, "Dept", DepartmentLevels, u"业务部门");
    AddPlainItem(items, "OperationEmpNm", "OperationEmpNm", u"业务人员");
    AddPlainItem(items, "ContractClsNo", "ContractClsName", u"合同类别");
    AddPlainItem(items, "ProjNo", "ProjName", u"项目");
}

// Take two contracts in one group, 100 with 50 paid and 300 with 300 paid. The rate shown is 350 /
// 400 = 87.5%, where adding up the rows' rates would give 150%.
void TTBC046ReportForm::InitTotalVariants(TAggregateList& list)
{
    TPurchaseReportForm::InitTotalVariants(list);
    for (const QString& sum : m_sums) list.Add<TSumVariant>(sum);
    // A group's rate is that of its sums, not the rates added up.
    for (const Rate& r : m_rates) list.Add<TDivisionVariant>(r.rate, QStringLiteral("ContractSum"), r.settled);
}

// Writes one of two queries. The general view delivers all its columns itself; a kind's view is
// joined to the contract table by both BlKindNo and BlNo for the project and maker. The class,
// maker, project and department joins are outer ones, so a contract lacking any of these still
// appears.
void TTBC046ReportForm::GetViewSql(TSelectItems& items, QString& sql)
{
    const QString levels = BuildDeptLevelSql(items, DepartmentLevels, 2);
    if (m_view == u"VBC046_1") {
        sql = QStringLiteral("SELECT VBC046_1.*, VBC046_1.OperationDeptNo AS DeptNo, VBC046_1.OperationDeptNm AS DeptNm, Dept.* FROM VBC046_1 "
                             "LEFT OUTER JOIN (%1) AS Dept ON Dept.DeptNo_2 = VBC046_1.OperationDeptNo")
                  .arg(levels);
        return;
    }
    // A kind's view with the project, maker and class path every contract has, and its rates.
    QString rate;
    // A contract of 400 with 100 paid gives 0.25; a null or zero contract sum gives 0 instead of a
    // division error, and SetupFieldEvents shows that as blank. Each piece ends in a comma, so the
    // text fits in front of H.ProjNo and may also be empty.
    for (const Rate& r : m_rates)
        rate += QStringLiteral("CASE WHEN COALESCE(V.ContractSum, 0) <> 0 THEN CAST(COALESCE(V.%1, 0) AS FLOAT) / "
                               "CAST(V.ContractSum AS FLOAT) ELSE 0 END AS %2, ")
                    .arg(r.settled, r.rate);
    // The project, maker and class path come from the tables themselves: the general view would sum every
    // contract's payments once more.
    sql = QStringLiteral("SELECT V.*, %3H.ProjNo, J.ProjName, R.EmpNm AS RecManName, K.NoPath, V.OperationDeptNo AS DeptNo, "
                         "V.OperationDeptNm AS DeptNm, Dept.* "
                         "FROM %1 V INNER JOIN TBC046 H ON H.BlKindNo = V.BlKindNo AND H.BlNo = V.BlNo "
                         "LEFT OUTER JOIN TBC044 K ON K.ContractClsNo = V.ContractClsNo LEFT OUTER JOIN TAF074 R ON R.EmpNo = H.RecManNo "
                         "LEFT OUTER JOIN TDF005 J ON J.ProjNo = H.ProjNo "
                         "LEFT OUTER JOIN (%2) AS Dept ON Dept.DeptNo_2 = V.OperationDeptNo")
              .arg(m_view, levels, rate);
}

// Gathers the terms of the common controls first, then those of the heir through AddStateTerms.
// Controls left empty add nothing.
QString TTBC046ReportForm::ConditionText()
{
    ReportTerms terms;
    AddKeysTerm(terms, *qCom, "ComNo");
    AddKeysTerm(terms, *QExteriorUnitNo, "ExteriorUnitNo");
    AddDepartmentTerm(terms, *ReportDeptNo, "OperationDeptNo");
    AddKeysTerm(terms, *qEmp, "OperationEmpNo");
    // The term appears only if TreeKeys returns keys; with no class restriction the kind root
    // below still bounds the rows.
    if (auto classes = TreeKeys(*QContractClsNo, QStringLiteral("SELECT ContractClsNo FROM TBC044 WHERE %1")))
        terms.Add({ReportTerm::In, QStringLiteral("ContractClsNo"), *classes});
    if (auto projects = TreeKeys(*QProjNo, QStringLiteral("SELECT ProjNo FROM TDF005 WHERE %1")))
        terms.Add({ReportTerm::In, QStringLiteral("ProjNo"), *projects});
    AddDateTerms(terms, "EndorseDt");
    // Each end of a range is a term of its own, so a single filled day works as an open range.
    for (auto [from, to, field] : {std::tuple{QInureDtFrom, QInureDtTo, "InureDt"}, {QEndDtFrom, QEndDtTo, "EndDt"}}) {
        if (!from->isEmpty()) terms.Add({ReportTerm::FromDay, QString::fromLatin1(field), {from->date().toString(Qt::ISODate)}});
        if (!to->isEmpty()) terms.Add({ReportTerm::ToDay, QString::fromLatin1(field), {to->date().toString(Qt::ISODate)}});
    }
    // With root "1" the path must start with "/1/", the closing slash keeping a root such as "10"
    // out.
    if (const QString root = GetKindRoot(); !root.isEmpty()) terms.Add({ReportTerm::StartsWith, QStringLiteral("NoPath"), {u'/' + root + u'/'}});
    AddStateTerms(terms);
    return terms.Text();
}

// Delegates to the constructor below, which takes the name and title so that the SK and FK reports
// can reuse this class under their own.
TTBC046_TYReportForm::TTBC046_TYReportForm(QWidget* parent) : TTBC046_TYReportForm("TTBC046_TYReportForm", "通用合同统计表", parent) {}

TTBC046_TYReportForm::TTBC046_TYReportForm(const char* className, const char* title, QWidget* parent)
    : TTBC046ReportForm(className, title, parent)
{
}

// Like its parent and the FK report, it registers no view, sums or states in its constructor and
// so keeps the base's columns.
TTBC046_SKReportForm::TTBC046_SKReportForm(QWidget* parent) : TTBC046_TYReportForm("TTBC046_SKReportForm", "收款合同统计表", parent) {}

TTBC046_FKReportForm::TTBC046_FKReportForm(QWidget* parent) : TTBC046_TYReportForm("TTBC046_FKReportForm", "付款合同统计表", parent) {}

namespace {

// Paired by position with PayStateValues: "已结清" is 2 and "未付" is 0. The expense and purchase
// reports share both lists.
const QStringList PayStates = {QStringLiteral("已结清"), QStringLiteral("未结清"), QStringLiteral("未付")};
const QStringList PayStateValues = {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("0")};

} // namespace

namespace {

// A choice of the whole, part or none of the contract sum reached (view state 2, 1, 0).
const QStringList ReachedValues = {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("0")};
// Paired with ProgressValues below: done is 1, not done is 0. Expense and sales reports use them
// for their progress choice.
const QStringList ProgressItems = {QStringLiteral("已完成"), QStringLiteral("未完成")};
const QStringList ProgressValues = {QStringLiteral("1"), QStringLiteral("0")};

} // namespace

// The sums are registered in two batches so that each rate stands next to its amounts: PayRate
// follows UnPaySum, and CompleteRate follows RateSum.
TTBC046_ZCReportForm::TTBC046_ZCReportForm(QWidget* parent) : TTBC046ReportForm("TTBC046_ZCReportForm", "支出合同统计表", parent)
{
    SetView("VBC046_5");
    AddSums({{"ExpenseSum", u"已报销金额"}, {"UnExpenseSum", u"未报销金额"}, {"PlanSum", u"计划付款金额"}, {"PaySum", u"已付金额"},
             {"UnPaySum", u"未付金额"}});
    AddRate("PayRate", u"付款比例", "PaySum");
    AddSums({{"InvSum", u"已到票金额"}, {"UnInvSum", u"未到票金额"}, {"PayUnInvSum", u"已付未到票金额"}, {"RateSum", u"进度金额"}});
    AddRate("CompleteRate", u"完成比例", "RateSum");
    FKGroup = AddStateChoice("FKGroup", "付款状态:", PayStates, PayStateValues);
    QFPState = AddStateChoice("QFPState", "发票状态:", {QStringLiteral("全到票"), QStringLiteral("未到完"), QStringLiteral("未到票")}, ReachedValues);
    QBXState = AddStateChoice("QBXState", "报销状态:", {QStringLiteral("已报销"), QStringLiteral("未报完"), QStringLiteral("未报销")}, ReachedValues);
    QJDState = AddStateChoice("QJDState", "进度:", ProgressItems, ProgressValues);
}

QStringList TTBC046_ZCReportForm::HiddenColumns(const Switches& has) const
{
    QStringList out;
    // Either switch alone keeps the expense amounts and their state choice; they go only when both
    // are off.
    if (!has("PayoutParticular") && !has("ExpenseBill")) out << QStringLiteral("ExpenseSum") << QStringLiteral("UnExpenseSum") << QStringLiteral("QBXState");
    if (!has("StockInv")) out << QStringLiteral("InvSum") << QStringLiteral("UnInvSum") << QStringLiteral("PayUnInvSum") << QStringLiteral("QFPState");
    if (!has("PayPlan")) out << QStringLiteral("PlanSum");
    // A class with PayBill but no PayPlan loses the planned sum and keeps the paid ones.
    // PayUnInvSum needs both payments and invoices, so it may be listed twice; hiding or showing a
    // field a second time changes nothing.
    if (!has("PayPlan") && !has("PayBill"))
        out << QStringLiteral("PaySum") << QStringLiteral("UnPaySum") << QStringLiteral("PayRate") << QStringLiteral("PayUnInvSum")
            << QStringLiteral("FKGroup");
    if (!has("StartRateMark")) out << QStringLiteral("RateSum") << QStringLiteral("CompleteRate") << QStringLiteral("QJDState");
    return out;
}

// Maps each choice to the view's state column, whose name differs from the control's: QBXState
// filters ExpenseState, for instance.
void TTBC046_ZCReportForm::AddStateTerms(ReportTerms& terms)
{
    AddStateTerm(terms, *FKGroup, "PayState");
    AddStateTerm(terms, *QFPState, "InvState");
    AddStateTerm(terms, *QBXState, "ExpenseState");
    AddStateTerm(terms, *QJDState, "RateState");
}

// Has one rate, for payment, and no progress columns. ExpenseSum is registered without an open
// counterpart, so its switch governs that single column.
TTBC046_CGReportForm::TTBC046_CGReportForm(QWidget* parent) : TTBC046ReportForm("TTBC046_CGReportForm", "采购合同统计表", parent)
{
    SetView("VBC046_4");
    AddSums({{"StockSum", u"已进货金额"}, {"UnStockSum", u"未进货金额"}, {"PlanSum", u"计划付款金额"}, {"PaySum", u"已付金额"},
             {"UnPaySum", u"未付金额"}});
    AddRate("PayRate", u"付款比例", "PaySum");
    AddSums({{"ExpenseSum", u"已报销金额"}, {"RecinvoiceSum", u"已到票金额"}, {"UnRecinvoiceSum", u"未到票金额"},
             {"PayUnRecinvoiceSum", u"已付未到票金额"}});
    QShiftState = AddStateChoice("QShiftState", "进货状态:", {QStringLiteral("已进完"), QStringLiteral("未进完"), QStringLiteral("未进货")},
                                 ReachedValues);
    FKGroup = AddStateChoice("FKGroup", "付款状态:", PayStates, PayStateValues);
    QRecinvoice =
        AddStateChoice("QRecinvoice", "发票状态:", {QStringLiteral("全到票"), QStringLiteral("未到完"), QStringLiteral("未到票")}, ReachedValues);
}

// Follows the pattern of the expense report with the purchase switches. PayUnRecinvoiceSum goes
// when either invoices or payments are ruled out.
QStringList TTBC046_CGReportForm::HiddenColumns(const Switches& has) const
{
    QStringList out;
    if (!has("PrdParticular") && !has("InGoodsBill")) out << QStringLiteral("StockSum") << QStringLiteral("UnStockSum") << QStringLiteral("QShiftState");
    if (!has("ExpenseBill")) out << QStringLiteral("ExpenseSum");
    if (!has("StockInv"))
        out << QStringLiteral("RecinvoiceSum") << QStringLiteral("UnRecinvoiceSum") << QStringLiteral("PayUnRecinvoiceSum")
            << QStringLiteral("QRecinvoice");
    if (!has("PayPlan")) out << QStringLiteral("PlanSum");
    if (!has("PayPlan") && !has("PayBill"))
        out << QStringLiteral("PaySum") << QStringLiteral("UnPaySum") << QStringLiteral("PayRate") << QStringLiteral("PayUnRecinvoiceSum")
            << QStringLiteral("FKGroup");
    return out;
}

// The goods, payment and invoice choices filter the view's own state columns; the goods choice
// QShiftState goes to ShiftState.
void TTBC046_CGReportForm::AddStateTerms(ReportTerms& terms)
{
    AddStateTerm(terms, *QShiftState, "ShiftState");
    AddStateTerm(terms, *FKGroup, "PayState");
    AddStateTerm(terms, *QRecinvoice, "RecinvoiceState");
}

// GathRate measures receipts against the contract sum and CompleteRate the progress amount, each
// placed directly after the sums registered before it.
TTBC046_XSReportForm::TTBC046_XSReportForm(QWidget* parent) : TTBC046ReportForm("TTBC046_XSReportForm", "销售合同统计表", parent)
{
    SetView("VBC046_6");
    AddSums({{"PrdSum", u"商品金额"}, {"FutureCost", u"预计成本"}, {"CostSum", u"进货成本"}, {"PrdInMovSum", u"商品进销差"},
             {"ExpenseSum", u"已报销金额"}, {"InMovSum", u"合同进销差"}, {"SaleSum", u"已销售金额"}, {"ServiceSum", u"服务收入金额"},
             {"PlanSum", u"计划收款金额"}, {"GathSum", u"已收款金额"}, {"UnGathSum", u"未收款金额"}});
    AddRate("GathRate", u"收款比例", "GathSum");
    AddSums({{"MakeOutSum", u"已开票金额"}, {"UnMakeOutSum", u"未开票金额"}, {"RateSum", u"进度金额"}});
    AddRate("CompleteRate", u"完成比例", "RateSum");
    QFPState = AddStateChoice("QFPState", "发票状态:", {QStringLiteral("全开票"), QStringLiteral("未开完"), QStringLiteral("未开票")}, ReachedValues);
    QXHState = AddStateChoice("QXHState", "销售状态:", {QStringLiteral("已销完"), QStringLiteral("未销完"), QStringLiteral("未销售")}, ReachedValues);
    QJDState = AddStateChoice("QJDState", "进度:", ProgressItems, ProgressValues);
    // The receipt state of the view: 1 settled, 2 partly received, 3 nothing received.
    SKGroup = AddStateChoice("SKGroup", "收款状态:", {QStringLiteral("已结清"), QStringLiteral("未结清"), QStringLiteral("未收款")},
                             {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
}

QStringList TTBC046_XSReportForm::HiddenColumns(const Switches& has) const
{
    QStringList out;
    if (!has("PrdParticular")) out << QStringLiteral("PrdSum");
    if (!has("MaterialParticular")) out << QStringLiteral("FutureCost");
    if (!has("ReceiveBill")) out << QStringLiteral("CostSum");
    // This difference stays only if PrdParticular is on together with ReceiveBill or
    // MaterialParticular. With PrdParticular alone the column goes.
    if (!has("PrdParticular") || (!has("ReceiveBill") && !has("MaterialParticular"))) out << QStringLiteral("PrdInMovSum");
    if (!has("ExpenseBill")) out << QStringLiteral("ExpenseSum");
    if (!has("ReceiveBill") && !has("ExpenseBill")) out << QStringLiteral("InMovSum");
    // The sales choice covers goods and services, so it goes only when the two lines below hide
    // both SaleSum and ServiceSum.
    if (!has("PrdParticular") && !has("SellBill") && !has("ServiceIncomeParticular") && !has("ServiceIncomeBill")) out << QStringLiteral("QXHState");
    if (!has("PrdParticular") && !has("SellBill")) out << QStringLiteral("SaleSum");
    if (!has("ServiceIncomeParticular") && !has("ServiceIncomeBill")) out << QStringLiteral("ServiceSum");
    if (!has("SaleInv")) out << QStringLiteral("MakeOutSum") << QStringLiteral("UnMakeOutSum") << QStringLiteral("QFPState");
    if (!has("GathPlan")) out << QStringLiteral("PlanSum");
    // Either the receipt plan or the receipt bill is enough to keep the received sums, their rate
    // and the receipt choice; the planned sum depends on the plan alone.
    if (!has("GathPlan") && !has("GathBill"))
        out << QStringLiteral("GathSum") << QStringLiteral("UnGathSum") << QStringLiteral("GathRate") << QStringLiteral("SKGroup");
    if (!has("StartRateMark")) out << QStringLiteral("RateSum") << QStringLiteral("CompleteRate") << QStringLiteral("QJDState");
    return out;
}

// SKGroup brings its own values 1 to 3 for SKState, while the invoice and sales choices send the
// 2, 1, 0 of ReachedValues.
void TTBC046_XSReportForm::AddStateTerms(ReportTerms& terms)
{
    AddStateTerm(terms, *QFPState, "MakeOutState");
    AddStateTerm(terms, *QXHState, "SaleState");
    AddStateTerm(terms, *QJDState, "RateState");
    AddStateTerm(terms, *SKGroup, "SKState");
}

} // namespace orvia::modules::contracts
