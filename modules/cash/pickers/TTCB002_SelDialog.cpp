/*
 * Sets up the shared fund bill picker for payments and wraps opening it in one call. Unlike the
 * receipt picker, which reads a view, it lists the payments through its own statement, which joins
 * the names in and gives the columns the names the base dialog's conditions and grid expect. Every
 * name is joined by an outer join, so a payment lacking one is still listed.
 */
#include "modules/cash/pickers/TTCB002_SelDialog.h"

namespace orvia::modules::cash {

namespace {

// The payments with the names the list shows, under the receipts' column names.
const char* const PaymentsSql =
    "SELECT R.ID, R.PayBN, R.BlKindNo, R.ComNo, C.ComNm, R.AccountNo, A.AccountName, R.SquareManTypeNo, R.SquareManNo, "
    "W.CAUnitNm AS SquareManName, R.GathPayTypeNo, K.GathPayKindName AS GathPayTypeName, R.DeptNo AS OperationDeptNo, "
    "D.DeptNm AS OperationDeptName, R.EmpNo AS OperationEmpNo, E.EmpNm AS OperationEmpName, R.RecManNo, M.EmpNm AS RecEmpName, "
    "R.AffirmManNo, F.EmpNm AS AffirmManName, R.AffirmDt, R.RecDt, R.SquareDt, R.SquareSum, R.BlProcStateNo, P.BlProcStateName, "
    "R.ProjNo, J.ProjName, R.Memo "
    "FROM TCB002 R "
    "LEFT OUTER JOIN TAF022 C ON C.ComNo = R.ComNo "
    "LEFT OUTER JOIN TAC009 A ON A.AccountNo = R.AccountNo "
    "LEFT OUTER JOIN TAF071 W ON W.CAUnitNo = R.SquareManNo "
    "LEFT OUTER JOIN TAS025 K ON K.GathPayKindNo = R.GathPayTypeNo "
    "LEFT OUTER JOIN TAF066 D ON D.DeptNo = R.DeptNo "
    "LEFT OUTER JOIN TAF074 E ON E.EmpNo = R.EmpNo "
    "LEFT OUTER JOIN TAF074 M ON M.EmpNo = R.RecManNo "
    "LEFT OUTER JOIN TAF074 F ON F.EmpNo = R.AffirmManNo "
    "LEFT OUTER JOIN TAS032 P ON P.BlProcStateNo = R.BlProcStateNo "
    "LEFT OUTER JOIN TDF005 J ON J.ProjNo = R.ProjNo "
    "WHERE R.BlKindNo IN ('TCB002_1', 'TCB002_2')";

} // namespace

// Each entry of `columns` must be a column the statement returns, under its alias: EmpNo, for
// example, is known here as OperationEmpNo. Three tables supply captions because the aliases
// follow the receipts' view, while PayBN and ProjName are not receipt names. The fields must stay
// in the order Settings declares them.
TTCB002_SelDialog::TTCB002_SelDialog(TvqDM& dataModule, QWidget* parent)
    : TFundBillSelDialog(dataModule,
                         {.objectName = "TTCB002_SelDialog",
                          .caption = "付款单选择窗",
                          .numberName = "DBEditPayBn",
                          .keyField = QStringLiteral("PayBN"),
                          .listSql = QString::fromLatin1(PaymentsSql),
                          .columns = {"PayBN", "SquareManName", "SquareSum", "SquareDt", "RecDt", "Memo", "BlProcStateName", "AccountName",
                                      "GathPayTypeName", "OperationDeptName", "OperationEmpName", "RecEmpName", "AffirmManName", "AffirmDt",
                                      "ProjName"},
                          .captionTables = {QStringLiteral("VCB001"), QStringLiteral("TCB002"), QStringLiteral("TDF005")},
                          .companyCaption = "付款单位:",
                          .partyCaption = "收款单位:",
                          .accountCaption = "付款帐户:",
                          .byArrival = false,
                          .withoutAccountInCompany = true,
                          .tooMuch = "付款金额合计不能大于未付款金额！"},
                         parent)
{
}

// The picker is destroyed on return and only the text of chosen numbers survives. A given `run`
// replaces ShowModal and decides by its result: anything but mrOk gives an empty text.
QString SelectPaymentBills(TvqDM& dataModule, QWidget* parent, const TSqlCondition& fixed, const QString& company, const QString& payees,
                           Currency maxTotal, const std::function<int(TTCB002_SelDialog&)>& run)
{
    TTCB002_SelDialog dialog(dataModule, parent);
    return SelectFundBills(dialog, fixed, company, payees, maxTotal, run);
}

} // namespace orvia::modules::cash
