/*
 * Shows the payment-plan rows of many contracts in a query form and lets the user confirm a row or
 * withdraw its confirmation. Describe gives the base form its tables and query fields, and the
 * constructor adds the matching controls and the two actions. Both actions check the current row,
 * then meet in callAudit, which runs the stored procedure and reads the list again at the same
 * row. Rows cannot be added, edited or deleted from here.
 */
#include "modules/contracts/plans/TTBF001Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"

#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>

namespace orvia::modules::contracts {

// The list reads from VBF001 while the master record is in TBF001, and ID identifies a row in
// both. The last item of each query condition names the control that supplies its value, so it
// must match the name the constructor gives that control.
TBillFormDescriptor TTBF001Form::Describe()
{
    TBillFormDescriptor d;
    d.KeyField = d.BillNoField = QStringLiteral("ID");
    d.Master = {QStringLiteral("TBF001"), QStringLiteral("SELECT * FROM TBF001"), {}, QStringLiteral("ID")};
    d.Result = {QStringLiteral("VBF001"), QStringLiteral("SELECT * FROM VBF001"), {}, QStringLiteral("GathPayFundDt")};
    d.QueryConditions = {{QStringLiteral("ComNo"), QStringLiteral("in"), QStringLiteral("QComNo")},
                         {QStringLiteral("ContractNo"), QStringLiteral("like"), QStringLiteral("QContractNo")}};
    return d;
}

TTBF001Form::TTBF001Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TBF001Form"));
    setWindowTitle(QStringLiteral("付款计划"));
    TConditionRows query = QueryPanelRows();
    query.Lookup("QComNo", "TAF022", "公司:");
    query.Edit("QContractNo", "合同号:");
    // The due-date range is missing from the descriptor's conditions. The two editors are kept so
    // that GetQueryCondition can add the range itself.
    std::tie(m_dueFrom, m_dueTo) = query.DateRange("QPayDtFrom", "QPayDtTo", "应付日期:");
    ActionList()->addAction(QStringLiteral("ActAudit"), QStringLiteral("审定"))->OnExecute = [this](TAction*) { AuditCurrentRow(); };
    ActionList()->addAction(QStringLiteral("ActCancelAudit"), QStringLiteral("取消审定"))->OnExecute = [this](TAction*) {
        CancelAuditOfCurrentRow();
    };
    // The list makes no rows and deletes none: plan rows belong to their contract.
    for (const char* name : {"actAppend", "actEdit", "actDelete"})
        if (TAction* a = Action(QString::fromLatin1(name))) {
            a->setVisible(false);
            a->setTag(-2);
        }
}

// Extends the base condition by the due-date range. An absent or empty editor yields a blank
// DateTime for its end, and if no range text results, the AND is left out too, since it would
// otherwise dangle.
TSqlCondition TTBF001Form::GetQueryCondition() const
{
    TSqlCondition c = TvqBaseCustomizeTableForm::GetQueryCondition();
    // The due days from the first up to the whole last one.
    const auto day = [](const TDateEdit* edit) { return !edit || edit->isEmpty() ? DateTime() : DateTime::fromQDate(edit->date()); };
    if (const SqlCondition range = BuildDateRangeWhere(day(m_dueFrom), day(m_dueTo), QStringLiteral("GathPayFundDt")); !range.text.trimmed().isEmpty())
        c.sql(QStringLiteral(" AND ")).statement(range.text, range.args);
    return c;
}

void TTBF001Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // Loads all rows on the first showing only. If a query is already open, its result is kept.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

// Planned sum less paid sum: 1000 planned and 300 paid gives 700. Without a current row the result
// is zero.
Currency TTBF001Form::UnpaidOfCurrentRow() const
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return {};
    return datasetResult.FieldByName(QStringLiteral("Sum")).AsCurrency() - datasetResult.FieldByName(QStringLiteral("PaySum")).AsCurrency();
}

// Asks for amount and day, both passed in as the starting values. They change only on acceptance.
// If runAuditDialog is set it answers in place of the window.
bool TTBF001Form::showAuditDialog(Currency& sum, QDate& day)
{
    if (runAuditDialog) return runAuditDialog(sum, day);
    QDialog window(this);
    window.setWindowTitle(QStringLiteral("审定窗"));
    window.resize(310, 180);
    auto* fields = new QFormLayout(&window);
    auto* amount = new QDoubleSpinBox(&window);
    // Decimals and range must be set before the value, because the spin box rounds and clamps on
    // setValue. With its defaults of two decimals and a maximum of 99.99, an amount of 1234.5678
    // would be cut down to 99.99.
    amount->setDecimals(4);
    amount->setRange(0, 1e12);
    amount->setValue(sum.toDouble());
    auto* due = new QDateEdit(day, &window);
    due->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    due->setCalendarPopup(true);
    fields->addRow(QStringLiteral("金额:"), amount);
    fields->addRow(QStringLiteral("付款日期:"), due);
    auto* buttons = new QDialogButtonBox(&window);
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, &window, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    fields->addRow(buttons);
    if (window.exec() != QDialog::Accepted) return false;
    sum = Currency::fromDouble(amount->value());
    day = due->date();
    return true;
}

// Runs the procedure for both directions. On a withdrawal the sum and day are sent as NULL,
// whatever was passed in.
void TTBF001Form::callAudit(bool approve, const Currency& sum, const QDate& day)
{
    // Copied before the call, since the requery replaces the rows this value is read from.
    const Variant id = datasetResult.FieldByName(QStringLiteral("ID")).AsVariant();
    try {
        bills::callProcedure(DataModule()->DBConn, QStringLiteral("AuditPlanRow;1"),
                             {{QStringLiteral("@ID"), id},
                              {QStringLiteral("@Audit"), Variant(approve ? 1 : 0)},
                              {QStringLiteral("@Sum"), approve ? Variant(sum) : Variant::null()},
                              {QStringLiteral("@Dt"), approve && day.isValid() ? Variant(DateTime::fromQDate(day)) : Variant::null()}});
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    }
    // Runs after a failure as well, so the list shows what the server holds and not what was
    // attempted.
    RequeryAndLocate(id);
}

// Asks until a valid day is given or the user cancels. The row's state is tested here because the
// actions are not switched off by row, and a confirmed row is left alone.
void TTBF001Form::AuditCurrentRow()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    if (datasetResult.FieldByName(QStringLiteral("AuditState")).AsBoolean()) return;
    Currency sum = datasetResult.FieldByName(QStringLiteral("Sum")).AsCurrency();
    const TField& due = datasetResult.FieldByName(QStringLiteral("GathPayFundDt"));
    // Taking the date in UTC keeps the time zone from moving it by a day.
    QDate day = due.IsNull() ? QDate() : due.AsDateTime().toQDateTime(Qt::UTC).date();
    while (showAuditDialog(sum, day)) {
        // One call ends the loop whether or not the server accepts it. An error is shown by
        // callAudit, and the user starts again from the list.
        if (day.isValid()) return callAudit(true, sum, day);
        MessageBox(this, QStringLiteral("付款日期不能为空!"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    }
}

// Goes ahead only for a confirmed row and after a yes to the question. The empty sum and day are
// mere placeholders, since callAudit sends NULL for both.
void TTBF001Form::CancelAuditOfCurrentRow()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    if (!datasetResult.FieldByName(QStringLiteral("AuditState")).AsBoolean()) return;
    if (MessageBox(this, QStringLiteral("您确实要取消审定吗？"), QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    callAudit(false, {}, {});
}

} // namespace orvia::modules::contracts
