/*
 * Builds a report of purchase orders with their received, paid, invoiced and returned sums, and
 * narrows it in two stages. ConditionText and SetQueryParams shape the query from the conditions,
 * including the payment state and the way open sums are worked out. CalcTotals then applies the
 * goods and invoice choices to the rows already loaded and works out the totals again, so changing
 * those choices needs no new query. A separate button starts the calculation of open current
 * accounts through a method looked up in the registry.
 */
#include "modules/purchasing/reports/TTBA001_3ReportFrom.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/reports/TReportPage.h"
#include "framework/registry/TVQMethodRegist.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/ReportRecordNode.h"
#include "framework/reports/TreeFilters.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Edits.h"
#include "protocol/TParameters.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

namespace orvia::modules::purchasing {

namespace {

// InitGroupItems and GetViewSql both take these counts, so the levels offered for grouping are the
// levels the SQL joins.
constexpr int SupplierClassLevels = 1;
constexpr int DepartmentLevels = 2;

// The routine that works out what is left open of the current accounts: (owner, companies, direction "2" payables).
const QString UnfinishedSums = QStringLiteral("ShowCAUnfinishedSums");
using UnfinishedSumsMethod = void(QWidget*, const QStringList&, const QString&);

const std::vector<sales::TOrderLinesReportForm::TColumn> Columns = {
    {"ComNm", u"公司"}, {"DeptNm", u"部门"}, {"EmpNm", u"业务员"}, {"CAUnitNm", u"供应商"}, {"OperationDt", u"业务日期"},
    {"RecManName", u"制单人"}, {"SquareManCode", u"供应商编码"}, {"ContractNo", u"合同号"}, {"Batch", u"项目号"},
    {"OperationTypeName", u"业务类型"}, {"BlNo", u"单据号码"}, {"ShiftToBlNo", u"转入单据号码"}, {"ShiftToBlKindName", u"转入单据种类"},
    {"TxSum", u"订单金额"}, {"StockTxSum", u"进货金额"}, {"StockPaySum", u"已付金额"}, {"NoVerifySum", u"未付金额"},
    {"ReCinvoiceSum", u"已收票金额"}, {"UnRecinvoiceSum", u"未收票金额"}, {"ReturnSum", u"退货金额"}, {"DepotName", u"仓库"},
    {"Memo", u"备注"}};

} // namespace

TTBA001_3ReportFrom::TTBA001_3ReportFrom(QWidget* parent) : TPurchaseReportForm(Columns, parent)
{
    NamePurchaseReport("TTBA001_3ReportFrom", "采购订单统计表", "RBA001_03;1", "TBA001");
    AddDateRange();
    // This call takes the place of separate company, department and employee rows. ConditionText
    // and qDepotEnter rely on the resulting qCom, qEmp and ReportDeptNo without testing them for
    // null.
    AddCompanyDeptEmp();
    qDepot = AddChooser("qDepot", "仓库:", "TAF062_All");
    qRecManNo = AddChooser("qRecManNo", "制单人:", "TAF074_All");
    // The chooser is hidden but still has to exist, because ConditionText reads its keys on each
    // run.
    qRecManNo->setVisible(false);
    if (auto* label = ConditionRows()->labelForField(qRecManNo)) label->setVisible(false);
    qCust = AddChooser("qCust", "供应商:", "VAF120_5");
    qCust->setFilter(QStringLiteral("SquareManTypeNo = 'WLDW'"));
    qCust->setFiltered(true);
    SupplierClasses = AddSupplierClassTree("SupplierClasses");
    qOperationTypeNo = AddChooser("qOperationTypeNo", "业务类型:", "TAF080_All", Rights::OperationTypes);
    qOperationTypeNo->setFilter(QStringLiteral("BlkindNo = 'TBA001'"));
    qOperationTypeNo->setFiltered(true);
    QShiftToBlKindNo = AddChooser("QShiftToBlKindNo", "转入单据种类:", "TAS030");
    QShiftToBlKindNo->setFilter(QStringLiteral("ID = 'TBB001' OR ID = 'TBA013'"));
    QShiftToBlKindNo->setFiltered(true);
    QShiftToBlNo = new TEdit(TabSheet1);
    QShiftToBlNo->setObjectName(QStringLiteral("QShiftToBlNo"));
    ConditionRows()->addRow(QStringLiteral("转入单据号码:"), QShiftToBlNo);
    // The depot filter is built when the list drops down, so it follows the companies chosen at
    // that moment and needs no handler on the company chooser.
    qDepot->OnDropDown = [this] { qDepotEnter(); };

    auto* states = new QHBoxLayout;
    PaymentStates.State1 = AddBox(*states, "HXState1", "未付");
    PaymentStates.State2 = AddBox(*states, "HXState2", "未付完");
    PaymentStates.State3 = AddBox(*states, "HXState3", "已付");
    PaymentStates.All = AddBox(*states, "HXStateAll", "全部");
    PaymentStates.All->setChecked(true);
    ConditionRows()->addRow(QStringLiteral("付款状态:"), states);
    // clicked is sent for a user's click but not for setChecked, so boxes that PaymentStates sets
    // in code do not call back into this handler.
    for (QCheckBox* box : {PaymentStates.State1, PaymentStates.State2, PaymentStates.State3, PaymentStates.All})
        connect(box, &QCheckBox::clicked, this, [this, box] { PaymentStates.Clicked(box); });

    auto* open = new QHBoxLayout;
    CheckVerifySum = AddBox(*open, "CheckVerifySum", "按核销关系");
    CheckApport = AddBox(*open, "CheckApport", "按先后顺序");
    CheckVerifySum->setChecked(true);
    auto* sum = new QPushButton(QStringLiteral("计算"), TabSheet1);
    sum->setObjectName(QStringLiteral("ActSumUnfinished"));
    sum->setToolTip(QStringLiteral("计算应付分摊未结"));
    // Offered only where the calculation of open current accounts is installed.
    sum->setVisible(TVQMethodRegist::GetMethod<UnfinishedSumsMethod>(UnfinishedSums) != nullptr);
    // ActSumUnfinishedExecute looks the method up again instead of keeping the pointer, so it can
    // also be called directly where the method is missing.
    connect(sum, &QPushButton::clicked, this, [this] { ActSumUnfinishedExecute(); });
    open->addWidget(sum);
    ConditionRows()->addRow(QStringLiteral("未结金额取数方式:"), open);
    // The two handlers keep exactly one box ticked. Clicking the ticked CheckVerifySum turns it
    // off, on arrives as false and CheckApport is ticked. setChecked does not send clicked, so the
    // handlers do not set each other off.
    connect(CheckVerifySum, &QCheckBox::clicked, this, [this](bool on) { CheckApport->setChecked(!on); });
    connect(CheckApport, &QCheckBox::clicked, this, [this](bool on) { CheckVerifySum->setChecked(!on); });

    // The position of each choice matters: CalcTotals reads the index, where 0 means no narrowing.
    ShipmentState = AddRefreshChoice("ShipmentState", "进货情况:", {QStringLiteral("全部"), QStringLiteral("货已结"), QStringLiteral("货未结")});
    InvoiceState = AddRefreshChoice("InvoiceState", "收票情况:", {QStringLiteral("全部"), QStringLiteral("票已结"), QStringLiteral("票未结")});
}

// Companies A and B give the filter "AscrpComNo = 'A' or AscrpComNo = 'B'". The terms are joined
// with "or" because a depot row carries one company number and could not match two at once.
void TTBA001_3ReportFrom::qDepotEnter()
{
    QStringList any;
    for (const QString& company : Keys(*qCom)) any << QStringLiteral("AscrpComNo = ") + sql::quotedLiteral(company);
    qDepot->setFilter(any.join(QStringLiteral(" or ")));
    // With no company chosen the filter text is empty and filtering is switched off, so depots of
    // all companies are offered.
    qDepot->setFiltered(!any.isEmpty());
}

// Does nothing when no method is registered under the name. The template type must match the
// registered signature, as the call goes straight through the pointer.
void TTBA001_3ReportFrom::ActSumUnfinishedExecute()
{
    if (const auto* method = TVQMethodRegist::GetMethod<UnfinishedSumsMethod>(UnfinishedSums))
        (*method)(this, Keys(*qCom), QStringLiteral("2"));
}

void TTBA001_3ReportFrom::InitGroupItems(TSelectItems& items)
{
    SetDateGroupItem(items.Add(), QStringLiteral("OperationDt"), QStringLiteral("业务日期"));
    AddPlainItem(items, "ComNo", "ComNm", u"公司", true);
    AddDepartmentItem(items, "Dept", DepartmentLevels);
    AddPlainItem(items, "EmpNo", "EmpNm", u"业务员");
    // CanLinkColumn asks for the name field CAUnitNm, so the two must be renamed together.
    AddPlainItem(items, "CAUnitNo", "CAUnitNm", u"供应商", true);
    AddSupplierClassItems(items, SupplierClassLevels);
    AddPlainItem(items, "OperationTypeNo", "OperationTypeName", u"业务类型");
    AddPlainItem(items, "ShiftToBlKindNo", "ShiftToBlKindName", u"转入单据种类");
    AddPlainItem(items, "ShiftToBN", "ShiftToBlNo", u"转入单据号码");
}

void TTBA001_3ReportFrom::InitTotalVariants(TAggregateList& list)
{
    TPurchaseReportForm::InitTotalVariants(list);
    for (const char* sum : {"TxSum", "StockTxSum", "StockPaySum", "NoVerifySum", "ReCinvoiceSum", "UnRecinvoiceSum", "ReturnSum"})
        list.Add<TSumVariant>(QString::fromLatin1(sum));
    // The supplier code is text and is not summed; CanLinkColumn limits where it appears.
    list.Add<TDownVariant>(QStringLiteral("SquareManCode"), QString(), false);
}

// LEFT joins keep orders whose department or supplier has no level row. The level queries name
// their keys DeptNo_2 and CAUnitNo_2, so these do not clash with the keys in TMP.*.
void TTBA001_3ReportFrom::GetViewSql(TSelectItems& items, QString& sql)
{
    sql = QStringLiteral("SELECT TMP.*, Dept.*, Spl.* FROM RBA001_03 AS TMP LEFT JOIN (") + BuildDeptLevelSql(items, DepartmentLevels, 2) +
          QStringLiteral(") AS Dept ON Dept.DeptNo_2 = TMP.DeptNo LEFT JOIN (") + BuildSupplierClassSql(items, SupplierClassLevels) +
          QStringLiteral(") AS Spl ON Spl.CAUnitNo_2 = TMP.CAUnitNo");
}

// Goods and invoice choices are left out here on purpose of the split: they act on loaded rows in
// CalcTotals, while the payment states below go into the query.
QString TTBA001_3ReportFrom::ConditionText()
{
    ReportTerms terms;
    AddDateTerms(terms, "OperationDt");
    AddKeysTerm(terms, *qCom, "ComNo");
    AddKeysTerm(terms, *qEmp, "EmpNo");
    AddKeysTerm(terms, *qDepot, "DepotNo");
    AddKeysTerm(terms, *qRecManNo, "RecManNo");
    terms.Add({ReportTerm::Equals, QStringLiteral("SquareManTypeNo"), {QStringLiteral("WLDW")}});
    AddKeysTerm(terms, *qCust, "CAUnitNo");
    AddDepartmentTerm(terms, *ReportDeptNo);
    AddKeysTerm(terms, *qOperationTypeNo, "OperationTypeNo");
    AddSupplierClassTerm(terms, SupplierClasses);
    // An empty list adds no term, so orders of every payment state are fetched.
    if (const QStringList states = PaymentStates.Chosen(); !states.isEmpty())
        terms.Add({ReportTerm::In, QStringLiteral("BlState"), states});
    AddKeysTerm(terms, *QShiftToBlKindNo, "ShiftToBlKindNo");
    if (const QString source = QShiftToBlNo->text().trimmed(); !source.isEmpty())
        terms.Add({ReportTerm::Contains, QStringLiteral("ShiftToBlNo"), {source}});
    AddBillStatesTerm(terms, QStringLiteral("TBA001"));
    return terms.Text();
}

// The base sets its own parameters first and this adds one more. CheckApport alone is enough,
// since the click handlers keep CheckVerifySum its opposite: true means by order of time, false by
// settlement links.
void TTBA001_3ReportFrom::SetQueryParams(TParameters& params, bool emptyRun)
{
    TPurchaseReportForm::SetQueryParams(params, emptyRun);
    params.ParamByName(QStringLiteral("@Apport")).SetValue(CheckApport->isChecked());
}

void TTBA001_3ReportFrom::CalcTotals(const TAggregateList& aggregates, TReportRecordNode& node)
{
    TRecordNode* root = node.Root();
    // Without a tree or an open result there is nothing to filter or total. The result is tested
    // for null before Active is called on it.
    if (!root || !node.ResultSet || !node.ResultSet->Active()) return;
    TDataSet& rows = *node.ResultSet;
    // Brings back rows hidden by an earlier choice. Without it, going from one goods choice to the
    // other would filter what the first had left.
    ShowAllNodes(root);
    // Goods: all received when nothing is left to receive (LeaveNum null). Invoices: 1 all invoiced, 2 not.
    if (const int shipment = ShipmentState->ItemIndex(); shipment > 0)
        FilterRowsByField(rows, QStringLiteral("LeaveNum"), Variant(), root, shipment == 1 ? 1 : 2, true);
    // Here the index is itself the value looked for, so choice 2 compares CinVoiceState with 2.
    // The goods choice differs: it compares with an empty value and changes the mode instead.
    if (const int invoice = InvoiceState->ItemIndex(); invoice > 0)
        FilterRowsByField(rows, QStringLiteral("CinVoiceState"), Variant(invoice), root, 1, true);
    // Totals come last, after both filters have settled which rows remain.
    CalcNodeTotalsFromProc(rows, root, aggregates);
}

// A supplier code fits a group only when that group is one supplier, so it is tied to CAUnitNm
// being the deepest grouping.
void TTBA001_3ReportFrom::CanLinkColumn(TVariant& aggregate, bool& include)
{
    if (aggregate.EffectField.compare(u"SquareManCode", Qt::CaseInsensitive) == 0) include = DeepestGroupIs("CAUnitNm");
}

} // namespace orvia::modules::purchasing
