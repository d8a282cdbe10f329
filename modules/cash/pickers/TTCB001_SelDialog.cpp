/*
 * Sets up the shared fund bill picker for receipts and wraps opening it in one call. All behaviour
 * comes from the base dialog; only settings are given here.
 */
#include "modules/cash/pickers/TTCB001_SelDialog.h"

namespace orvia::modules::cash {

// Designated initializers must follow the order in which Settings declares its fields, so a new
// field has to be placed accordingly.
TTCB001_SelDialog::TTCB001_SelDialog(TvqDM& dataModule, QWidget* parent)
    : TFundBillSelDialog(dataModule,
                         {.objectName = "TTCB001_SelDialog",
                          .caption = "收款单选择窗",
                          .numberName = "wwDBEdit1",
                          .keyField = QStringLiteral("GathBN"),
                          .listSql = QStringLiteral("SELECT * FROM VCB001 WHERE BlKindNo IN ('TCB001_1', 'TCB001_2')"),
                          .columns = {"GathBN", "SquareManName", "SquareSum", "RecDt", "SquareDt", "Memo", "BlProcStateName", "AccountName",
                                      "GathPayTypeName", "ComNm", "OperationDeptName", "OperationEmpName", "RecEmpName", "AccountTypeName",
                                      "AffirmManName", "AffirmDt", "SquareManTypeName"},
                          .captionTables = {QStringLiteral("VCB001")},
                          .companyCaption = "收款单位:",
                          .partyCaption = "付款单位:",
                          .accountCaption = "收款帐户:",
                          .byArrival = true,
                          .withoutAccountInCompany = false,
                          .tooMuch = "收款金额合计不能大于未收款金额！"},
                         parent)
{
}

// The dialog lives only for this call, so `run` must not keep the reference it gets. An empty
// `run` shows the dialog modally; an end other than mrOk gives an empty text.
QString SelectReceiptBills(TvqDM& dataModule, QWidget* parent, const TSqlCondition& fixed, const QString& company, const QString& payers,
                           Currency maxTotal, const std::function<int(TTCB001_SelDialog&)>& run)
{
    TTCB001_SelDialog dialog(dataModule, parent);
    return SelectFundBills(dialog, fixed, company, payers, maxTotal, run);
}

} // namespace orvia::modules::cash
