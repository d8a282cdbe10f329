/*
 * Runs the receipt statistics and the payment statistics from one form class, whose payments flag
 * picks the columns, the bill query, the group items and the sums. The constructor lays out the
 * conditions, and FormCreate settles whether responsibility centres take part, which
 * InitGroupItems and ConditionText then follow. GetViewSql wraps the side's bill query as V and
 * joins the level queries to it. The conditions, group items and sums name fields of that query as
 * plain text, so an alias changed in the SQL has to be changed in them too. After a query,
 * showRelatedSums labels the amounts and shows or hides their inside and outside parts.
 */
#include "modules/cash/reports/TReportTypeStatisticsForms.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

namespace orvia::modules::cash {

namespace {

using Columns = std::vector<sales::TOrderLinesReportForm::TColumn>;

// Pairs of a field in ReceiptsSql and its heading. The headings of SquareSum, NBGLSum and WBSum
// hold only until showRelatedSums sets them anew.
const Columns ReceiptColumns = {
    {"ComNm", u"公司"}, {"GathPayTypeName", u"往来类型"}, {"GathBN", u"单据号码"}, {"SquareManName", u"结算人"}, {"SquareDt", u"结算日期"},
    {"AccountTypeName", u"账户类型"}, {"AccountName", u"账户"}, {"BlKindName", u"单据种类"}, {"OperationDeptName", u"部门"},
    {"OperationEmpName", u"经办人"}, {"SquareManTempName", u"临时结算人"}, {"RelevancyBlNo", u"关联单据"}, {"RecDt", u"制单日期"},
    {"RecEmpName", u"制单人"}, {"Memo", u"摘要"}, {"AffirmDt", u"确认日期"}, {"TypeName", u"收付类型"}, {"DutyCenterName", u"责任中心"},
    {"ProjNo", u"项目编码"}, {"ProjName", u"项目"}, {"ContractNo", u"合同号"}, {"SquareSum", u"收款金额"}, {"NBGLSum", u"对内收款"},
    {"WBSum", u"对外收款"}};
// The two lists can't share their entries, as the queries name like things differently: the
// handler is OperationEmpNm here and OperationEmpName among the receipts, the maker RecManName
// here and RecEmpName there.
const Columns PaymentColumns = {
    {"ComNm", u"公司"}, {"GathPayTypeName", u"往来类型"}, {"PayBN", u"单据号码"}, {"SquareDt", u"结算日期"}, {"SquareManName", u"结算人"},
    {"AccountTypeName", u"账户类型"}, {"AccountName", u"账户"}, {"BlKindName", u"单据种类"}, {"OperationDeptName", u"部门"},
    {"OperationEmpNm", u"经办人"}, {"OriginBlNo", u"源单号"}, {"RecDt", u"制单日期"}, {"RecManName", u"制单人"},
    {"SquareTypeName", u"结算方式"}, {"Memo", u"摘要"}, {"AffirmDt", u"确认日期"}, {"TypeName", u"收付类型"}, {"ProjNo", u"项目编码"},
    {"ProjName", u"项目"}, {"ContractNo", u"合同号"}, {"DutyCenterName", u"责任中心"}, {"SquareSum", u"付款金额"},
    {"NBGLSum", u"对内付款"}, {"WBSum", u"对外付款"}, {"ExteriorMoneySum", u"原币金额"}, {"NBGLExterSum", u"对内付款(原币)"},
    {"WBExterSum", u"对外付款(原币)"}};

// The level kinds the view's level joins answer to.
constexpr int GathPayTypeLevels = 1, FundTypeLevels = 2, ProjectLevels = 4;

// The kinds over their types: a kind's types lie one level below it.
const QString GathPayTypePaths = QStringLiteral("SELECT '/F3' || NoPath AS NoPath FROM TAC008 UNION ALL SELECT '/F4' || NoPath FROM TCB029");

// The function that brings responsibility centres into the fund bills.
const QString CentresFunction = QStringLiteral("76");

// A company counterpart's amount is inside the group, any other outside.
const char* const ReceiptsSql =
    "SELECT R.ID, R.GathBN, R.BlKindNo, CASE WHEN R.BankCashMark = 0 THEN '现金收款单' ELSE '银行收款单' END AS BlKindName, R.ComNo, R.ComNm, "
    "R.AccountTypeNo, R.AccountTypeName, R.AccountNo, R.AccountName, R.GathPayTypeNo, R.GathPayTypeName, R.SquareManTypeNo, R.SquareManNo, "
    "R.SquareManName, R.SquareManTempName, R.OperationDeptNo, R.OperationDeptName, R.OperationEmpNo, R.OperationEmpName, R.RecDt, "
    "R.RecEmpName, COALESCE(R.SquareDt, R.RecDt) AS SquareDt, "
    "CASE WHEN COALESCE(R.OtherGathPayClsNo, '') <> '' THEN R.OtherGathPayClsNo ELSE 'F' || R.GathPayTypeNo END AS GathPayType, R.AffirmDt, R.RelevancyBlNo, R.Memo, R.BlProcStateNo, R.MoneyGathPayTypeNo AS TypeNo, "
    "F.TypeName, R.DutyCenterNo, R.DutyCenterName, R.ProjNo, J.ProjName, R.ContractNo, R.SquareSum, "
    "CASE WHEN R.SquareManTypeNo = 'GS' THEN R.SquareSum ELSE 0 END AS NBGLSum, "
    "CASE WHEN R.SquareManTypeNo = 'GS' THEN 0 ELSE R.SquareSum END AS WBSum "
    "FROM VCB001 R LEFT OUTER JOIN TCB016 F ON F.TypeNo = R.MoneyGathPayTypeNo LEFT OUTER JOIN TDF005 J ON J.ProjNo = R.ProjNo";
// W, Y and O are each tied to one SquareManTypeNo, so at most one of them gives a name, and
// COALESCE falls back to the bill's own SquareManTempName. A bill of 500 to a GS party gives
// NBGLSum 500 and WBSum 0; to a YG party, or with no party type, 0 and 500. A bill without a
// settlement day takes its RecDt. The WHERE lets a T bill through only with a UniteSplitBlNo and
// an F bill only without one, which keeps a merged or split payment from counting twice.
const char* const PaymentsSql =
    "SELECT P.ID, P.PayBN, P.BlKindNo, K.BlKindName, P.ComNo, C.ComNm, A.AccountTypeNo, T.AccountTypeName, P.AccountNo, A.AccountName, "
    "P.GathPayTypeNo, G.GathPayKindName AS GathPayTypeName, CASE WHEN COALESCE(P.OtherGathPayClsNo, '') <> '' THEN P.OtherGathPayClsNo ELSE 'F' || P.GathPayTypeNo END AS GathPayType, P.SquareManTypeNo, P.SquareManNo, "
    "COALESCE(W.CAUnitNm, Y.EmpNm, O.ComNm, P.SquareManTempName) AS SquareManName, P.DeptNo AS OperationDeptNo, D.DeptNm AS OperationDeptName, "
    "P.EmpNo AS OperationEmpNo, E.EmpNm AS OperationEmpNm, P.OriginBlNo, P.RecDt, M.EmpNm AS RecManName, COALESCE(P.SquareDt, P.RecDt) AS SquareDt, "
    "P.AffirmDt, S.SquareTypeName, P.Memo, P.BlProcStateNo, P.MoneyGathPayTypeNo AS TypeNo, F.TypeName, P.DutyCenterNo, Z.DutyCenterName, "
    "P.ProjNo, J.ProjName, P.ContractNo, P.SquareSum, P.ExteriorMoneySum, "
    "CASE WHEN P.SquareManTypeNo = 'GS' THEN P.SquareSum ELSE 0 END AS NBGLSum, CASE WHEN P.SquareManTypeNo = 'GS' THEN 0 ELSE P.SquareSum END AS WBSum, "
    "CASE WHEN P.SquareManTypeNo = 'GS' THEN P.ExteriorMoneySum ELSE 0 END AS NBGLExterSum, "
    "CASE WHEN P.SquareManTypeNo = 'GS' THEN 0 ELSE P.ExteriorMoneySum END AS WBExterSum "
    "FROM TCB002 P LEFT OUTER JOIN TAF022 C ON C.ComNo = P.ComNo LEFT OUTER JOIN TAC009 A ON A.AccountNo = P.AccountNo "
    "LEFT OUTER JOIN TAC011 T ON T.AccountTypeNo = A.AccountTypeNo LEFT OUTER JOIN TAS030 K ON K.BlKindNo = P.BlKindNo "
    "LEFT OUTER JOIN TAS025 G ON G.GathPayKindNo = P.GathPayTypeNo "
    "LEFT OUTER JOIN TAF071 W ON P.SquareManTypeNo = 'WLDW' AND W.CAUnitNo = P.SquareManNo "
    "LEFT OUTER JOIN TAF074 Y ON P.SquareManTypeNo = 'YG' AND Y.EmpNo = P.SquareManNo "
    "LEFT OUTER JOIN TAF022 O ON P.SquareManTypeNo = 'GS' AND O.ComNo = P.SquareManNo "
    "LEFT OUTER JOIN TAF066 D ON D.DeptNo = P.DeptNo LEFT OUTER JOIN TAF074 E ON E.EmpNo = P.EmpNo LEFT OUTER JOIN TAF074 M ON M.EmpNo = P.RecManNo "
    "LEFT OUTER JOIN TAF050 S ON S.SquareTypeNo = P.SquareTypeNo LEFT OUTER JOIN TCB016 F ON F.TypeNo = P.MoneyGathPayTypeNo "
    "LEFT OUTER JOIN TCB026 Z ON Z.DutyCenterNo = P.DutyCenterNo LEFT OUTER JOIN TDF005 J ON J.ProjNo = P.ProjNo "
    "WHERE P.BlKindNo <> 'TCB002_4' AND (COALESCE(P.UniteSplitMark, '') = '' OR (P.UniteSplitMark = 'T' AND COALESCE(P.UniteSplitBlNo, '') <> '') "
    "OR (P.UniteSplitMark = 'F' AND COALESCE(P.UniteSplitBlNo, '') = ''))";

} // namespace

// The base gets its columns by the parameter, since m_payments is not yet set while the base is
// being built.
TFundSideStatisticsForm::TFundSideStatisticsForm(bool payments, QWidget* parent)
    : TPurchaseReportForm(payments ? PaymentColumns : ReceiptColumns, parent), m_payments(payments)
{
    if (payments) NamePurchaseReport("TReportTCB002_3Form", "付款统计报表", "RCB002_3;1", "TCB002_2");
    else NamePurchaseReport("TReportTCB001_3Form", "收款统计报表", "RCB001_3;1", "TCB001_2");
    qCom = AddChooser("qCom", "公司:", "TAF022_All", Rights::Companies);
    // Made on both sides, whether or not centres are in use; FormCreate hides its row when they
    // are not.
    QDutyCenterNo = AddChooser("QDutyCenterNo", "责任中心:", "TCB026");
    // Must come before AddPartyType, which is handed *qCust.
    qCust = AddChooser("qCust", "结算人:", "VAF120_PRE");
    // Captions and codes pair by position, 外部单位 with WLDW, 员工 with YG and 公司 with GS. They are the
    // codes the bill queries test, so a new party type needs a change there as well.
    SquareManTypeNo = AddPartyType("结算人类型:", {QStringLiteral("全部"), QStringLiteral("外部单位"), QStringLiteral("员工"), QStringLiteral("公司")},
                                   {QStringLiteral(" "), QStringLiteral("WLDW"), QStringLiteral("YG"), QStringLiteral("GS")}, *qCust,
                                   {QStringLiteral("WLDW"), QStringLiteral("YG"), QStringLiteral("GS")});
    AddDateRange("结算日期:");
    QContratNo = new QLineEdit(this);
    QContratNo->setObjectName(QStringLiteral("QContratNo"));
    ConditionRows()->addRow(QStringLiteral("合同号:"), QContratNo);
    // ConditionText goes by the position of the choice, 1 for confirmed and 2 for not confirmed,
    // so the order of the captions must stay.
    SureState = AddRadio("SureState", "确认状态:", {QStringLiteral("全部"), QStringLiteral("已确认"), QStringLiteral("未确认")},
                         {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    QBatch = AddChooser("QBatch", "项目:", "TAF081");
    qShowDetailSum = AddRefreshBox("qShowDetailSum", "显示关联");
    qShowDetailSum->setChecked(false);
    qShowDetailSum->setToolTip(payments ? QStringLiteral("是否显示对内、对外付款金额") : QStringLiteral("是否显示对内、对外收款金额"));
    // A clicked signal comes from the user only, not from setChecked, so code that changes the box
    // has to call showRelatedSums itself.
    connect(qShowDetailSum, &QCheckBox::clicked, this, [this] { showRelatedSums(); });
}

void TFundSideStatisticsForm::FormCreate()
{
    TvqDM* dm = DataModule();
    // Set before the base's FormCreate, so that an override called from there, such as
    // InitGroupItems, would already see the answer. With no data module the check is not made and
    // centres count as not in use.
    m_centres = dm && IsFunctionInUse(CentresFunction, &dm->DBConn);
    TPurchaseReportForm::FormCreate();
    // Without responsibility centres their row goes.
    ConditionRows()->setRowVisible(QDutyCenterNo, m_centres);
}

// `levelKind` ties the item to its join: GetViewSql passes the same number to the level query of
// that tree, so the two must agree. `pathSql` has to yield a column called NoPath.
void TFundSideStatisticsForm::addLevelItem(TSelectItems& items, const char* code, const char* name, const char16_t* caption, const char* tag,
                                           int levelKind, const QString& pathSql)
{
    TSelectItem& item = AddPlainItem(items, code, name, caption);
    item.TagName = QString::fromLatin1(tag);
    item.GroupIndex = levelKind;
    // One more than the depth of the tree, so a tree 3 levels deep gives 4. The depth is taken
    // from the stored paths, so a deeper tree needs no change here.
    item.SetPeriodCount(TreeDepth(pathSql, "NoPath") + 1);
}

void TFundSideStatisticsForm::InitGroupItems(TSelectItems& items)
{
    // One text for both places where the project item may be added below.
    const QString projects = QStringLiteral("SELECT NoPath FROM TDF005");
    AddPlainItem(items, "ComNo", "ComNm", u"公司", true);
    SetDateGroupItem(items.Add(), QStringLiteral("SquareDt"), QStringLiteral("结算日期"));
    addLevelItem(items, "TypeNo", "TypeName", u"收付类型", "Type", FundTypeLevels, QStringLiteral("SELECT NoPath FROM TCB016"));
    // Left out together with the row in FormCreate and the term in ConditionText, all by the same
    // flag.
    if (m_centres) AddPlainItem(items, "DutyCenterNo", "DutyCenterName", u"责任中心");
    addLevelItem(items, "GathPayTypeNo", "GathPayTypeName", u"往来类型", "GathPayType", GathPayTypeLevels, GathPayTypePaths);
    AddPlainItem(items, "SquareManNo", "SquareManName", u"结算人");
    // Payments offer the project before the contract, receipts after it. The two tests exclude
    // each other, so the item is added once.
    if (m_payments) addLevelItem(items, "ProjNo", "ProjName", u"项目", "Proj", ProjectLevels, projects);
    AddPlainItem(items, "ContractNo", "ContractNo", u"合同号");
    if (!m_payments) addLevelItem(items, "ProjNo", "ProjName", u"项目", "Proj", ProjectLevels, projects);
}

void TFundSideStatisticsForm::InitTotalVariants(TAggregateList& list)
{
    TPurchaseReportForm::InitTotalVariants(list);
    // Only PaymentsSql yields the three sums in the original currency, so the receipts must not
    // ask for them. On each bill NBGLSum and WBSum make up SquareSum, and so they do in the
    // totals: 300 from a group company and 200 from outside give 500, 300 and 200.
    const std::vector<const char*> sums = m_payments ? std::vector<const char*>{"SquareSum", "ExteriorMoneySum", "NBGLExterSum", "WBExterSum", "NBGLSum", "WBSum"}
                                                     : std::vector<const char*>{"SquareSum", "NBGLSum", "WBSum"};
    for (const char* sum : sums) list.Add<TSumVariant>(QString::fromLatin1(sum));
}

// Left joins keep a bill whose type or project is in no tree. Each level query must give one row
// per key, or the bill and its amounts would be repeated. The key GathPayType is the bill's
// OtherGathPayClsNo or, failing that, F and its GathPayTypeNo, so type 3 joins as F3, the form the
// paths of GathPayTypePaths use. All four texts go into one arg call, so a percent sign with a
// digit inside one of them is not taken for a placeholder.
void TFundSideStatisticsForm::GetViewSql(TSelectItems& items, QString& sql)
{
    // The chosen levels of the kinds and types, the fund types and the projects beside each bill.
    sql = QStringLiteral("SELECT V.*, brd.*, zbrd.*, Project.* FROM (%1) V LEFT JOIN (%2) brd ON brd.GathPayTypeNo_2 = V.GathPayType "
                         "LEFT JOIN (%3) zbrd ON zbrd.TypeNo_2 = V.TypeNo LEFT JOIN (%4) Project ON Project.ProjNo_2 = V.ProjNo")
              .arg(QString::fromUtf8(m_payments ? PaymentsSql : ReceiptsSql), BuildGathPayTypeLevelSql(items, GathPayTypeLevels, 2),
                   BuildBankTypeLevelSql(items, FundTypeLevels, 2), BuildProjectLevelSql(items, ProjectLevels, 2));
}

QString TFundSideStatisticsForm::ConditionText()
{
    ReportTerms terms;
    // SquareDt is the field of the view, so a bill without a settlement day is found by its RecDt.
    AddDateTerms(terms, "SquareDt");
    // Choice 0 adds no term. A bill in a state that is neither END nor one of the four below
    // therefore shows only under 全部.
    if (SureState->ItemIndex() == 1) terms.Add({ReportTerm::Equals, QStringLiteral("BlProcStateNo"), {QStringLiteral("END")}});
    else if (SureState->ItemIndex() == 2) terms.Add({ReportTerm::In, QStringLiteral("BlProcStateNo"), {QStringLiteral("STA"), QStringLiteral("INS"), QStringLiteral("REA"), QStringLiteral("MID")}});
    AddKeysTerm(terms, *qCom, "ComNo");
    if (const QString type = PartyType(); !type.isEmpty()) terms.Add({ReportTerm::Equals, QStringLiteral("SquareManTypeNo"), {type}});
    AddPartiesTerm(terms, *qCust, "SquareManNo");
    AddKeysTerm(terms, *QBatch, "ProjNo");
    // The chooser's row is hidden without centres, so a value left in it must not narrow the rows
    // unseen.
    if (m_centres) AddKeysTerm(terms, *QDutyCenterNo, "DutyCenterNo");
    // Part of a contract number is enough. Blanks around it are dropped, and blanks alone set no
    // condition.
    if (const QString contract = QContratNo->text().trimmed(); !contract.isEmpty()) terms.Add({ReportTerm::Contains, QStringLiteral("ContractNo"), {contract}});
    return terms.Text();
}

void TFundSideStatisticsForm::AfterQuery(TDataSet& result)
{
    // The base goes first, so that the captions and visibility set below are the last word.
    TPurchaseReportForm::AfterQuery(result);
    showRelatedSums();
}

// With the box checked on the payment side the three captions become 付款金额|总付款, 付款金额|对内付款 and
// 付款金额|对外付款, alike up to the bar. Unchecked, the total is plain 付款金额 and the other two fields are
// hidden.
void TFundSideStatisticsForm::showRelatedSums()
{
    const bool shown = qShowDetailSum->isChecked();
    const char* side = m_payments ? "付款" : "收款";
    // Passes over a field the result does not have. Without `visible` the field's visibility stays
    // as it was, which is how SquareSum is only relabelled.
    const auto label = [this](const char* field, const QString& caption, std::optional<bool> visible = std::nullopt) {
        if (TField* f = ResultDataset.FindField(QString::fromLatin1(field))) {
            f->SetDisplayLabel(caption);
            if (visible) f->SetVisible(*visible);
        }
    };
    const QString s = QString::fromUtf8(side);
    // One arg fills both places of %1, as both carry the same number.
    label("SquareSum", shown ? QStringLiteral("%1金额|总%1").arg(s) : QStringLiteral("%1金额").arg(s));
    label("NBGLSum", shown ? QStringLiteral("%1金额|对内%1").arg(s) : QStringLiteral("对内%1").arg(s), shown);
    label("WBSum", shown ? QStringLiteral("%1金额|对外%1").arg(s) : QStringLiteral("对外%1").arg(s), shown);
    // Comes after the fields' flags are set, so that the columns follow the new ones.
    ApplyColumnVisibility();
}

} // namespace orvia::modules::cash
