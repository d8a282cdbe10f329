/*
 * Shows the invoices tied to one sales bill or contract and opens the link window to add or
 * release them. The owner form hands over the bill's table, parties and states through
 * SetOwnerBill; these are packed with the bill number into a TSalesInvoiceRelate, and the window
 * does the writing. When it has changed something it sends a TBillSavedEvent back, on which the
 * tab reloads its list and tells its own owner. For contracts the detail rule works out how much
 * may still be invoiced.
 */
#include "modules/sales/invoices/TTBB004DetailForm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/queryinput/TBillSavedEvent.h"
#include "framework/registry/TVQMethodRegist.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>
#include <QMenu>

namespace orvia::modules::sales {

// Example: a contract of 10,000 with invoices of 4,000 and 2,500 has 3,500 left, or 6,000 when the
// second invoice is named in leaveOut. The result is zero for a contract that is not found and
// goes negative when more was invoiced than the contract holds.
Currency TTBB004DetailRule::GetContractMaxSum(const QString& contractNo, const QString& leaveOut)
{
    auto contract = bills::openRows(*Connection(), QStringLiteral("SELECT ContractSum, InvVerifyNo FROM TBC046 WHERE BlNo = :No"),
                                    {{QStringLiteral("No"), Variant(contractNo.trimmed())}});
    if (contract->IsEmpty()) return {};
    const Currency sum = contract->Fields(0).IsNull() ? Currency() : contract->Fields(0).AsCurrency();
    // Invoices are tied to the contract by its verification number; while there is none, the full
    // amount is left.
    if (contract->Fields(1).IsNull()) return sum;
    bool numbered = false;
    // An empty or non-numeric leaveOut leaves `numbered` false and -1 is sent instead. A null
    // would not do: in SQL a comparison with null holds for no row, and all invoices would drop
    // out of the sum.
    const qlonglong left = leaveOut.trimmed().toLongLong(&numbered);
    auto invoiced = bills::openRows(*Connection(),
                                    QStringLiteral("SELECT SUM(MakeOutSum) FROM TBB004 WHERE InvVerifyNo = :Verify AND InvNo <> :LeaveOut"),
                                    {{QStringLiteral("Verify"), Variant(contract->Fields(1).AsLargeInt())},
                                     {QStringLiteral("LeaveOut"), Variant(numbered ? left : qlonglong(-1))}});
    // SUM over no rows still returns one row, holding null, so null counts as nothing invoiced.
    return sum - (invoiced->Fields(0).IsNull() ? Currency() : invoiced->Fields(0).AsCurrency());
}

TTBB004DetailForm::TTBB004DetailForm(QWidget* parent) : TVQDetailForm(parent)
{
    setObjectName(QStringLiteral("TBB004DetailForm"));
    setCaption(QStringLiteral("销售发票"));
    datasetDetail.SetCommandText(QStringLiteral("SELECT * FROM TBB004"));
    RowNoFieldName.clear();
    RowMarkFieldName.clear();
    TAction* add = Action(QStringLiteral("ActNew"));
    add->setText(QStringLiteral("新增发票"));
    // From here on New and Delete lead to the link window and do not touch datasetDetail.
    add->OnExecute = [this](TAction*) { NewInvoices(); };
    TAction* remove = Action(QStringLiteral("ActDelete"));
    remove->setText(QStringLiteral("删除发票"));
    remove->OnExecute = [this](TAction*) { DeleteInvoice(); };
    // Of the list's menu only the delete entry; the owner offers the rest on its title bar.
    if (QMenu* menu = PopupEdit())
        for (QAction* a : menu->actions())
            if (a != remove) menu->removeAction(a);
    // Set after each open, because the fields come from the query's result and need not exist
    // while the form is built.
    datasetResult.AfterOpen.add([this](TDataSet& ds) {
        for (const auto& [name, label] : {std::pair{"InvNo", "发票号码"}, {"MakeOutSum", "开票金额"}, {"MakeOutDt", "开票日期"},
                                          {"InvStateName", "发票状态"}, {"HandleManName", "经手人"}})
            if (TField* f = ds.FindField(QString::fromLatin1(name))) f->SetDisplayLabel(QString::fromUtf8(label));
        // Fields are hidden unless named here, so a column added to the view stays out of the list
        // until it is entered below.
        for (int i = 0; i < ds.FieldCount(); ++i) {
            const QString name = ds.Fields(i).FieldName();
            ds.Fields(i).SetVisible(QStringList{QStringLiteral("InvNo"), QStringLiteral("MakeOutSum"), QStringLiteral("MakeOutDt"),
                                                QStringLiteral("InvStateName"), QStringLiteral("HandleManName")}
                                        .contains(name, Qt::CaseInsensitive));
        }
        if (TField* f = ds.FindField(QStringLiteral("MakeOutSum"))) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
        if (TField* f = ds.FindField(QStringLiteral("MakeOutDt"))) f->SetDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    });
}

TTBB004DetailForm::~TTBB004DetailForm() = default;

// NewInvoices casts the form's rule to TTBB004DetailRule, so this must go on returning that class.
// The rule holds pointers to the form's own datasets and must not outlive the form.
std::unique_ptr<TDetailRule> TTBB004DetailForm::GetDetailRule()
{
    auto rule = std::make_unique<TTBB004DetailRule>(&DataModule()->DBConn);
    TDatasetInfo rows;
    rows.DataSet = &datasetDetail;
    rows.Kind = DetailRuleKind::Rows;
    rows.TableName = QStringLiteral("TBB004");
    rows.KeyField = QStringLiteral("ID");
    rows.NumberField = QStringLiteral("BlNo");
    rows.BillKindField = QStringLiteral("BlKindNo");
    rule->AddDataSet(QStringLiteral("TBB004"), rows);
    TDatasetInfo list;
    list.DataSet = &datasetResult;
    list.Kind = DetailRuleKind::List;
    list.TableName = QStringLiteral("VBB004_1");
    list.SelectSQL = QStringLiteral("SELECT * FROM VBB004_1");
    list.KeyField = QStringLiteral("ID");
    list.NumberField = QStringLiteral("BlNo");
    list.BillKindField = QStringLiteral("BlKindNo");
    list.OrderField = QStringLiteral("InvNo");
    rule->AddDataSet(QStringLiteral("TBB004RESULT"), list);
    return rule;
}

void TTBB004DetailForm::BeforeApplyTabPope()
{
    RegisterTabAction(PageCode(), QStringLiteral("2416"), Action(QStringLiteral("ActNew")));
    RegisterTabAction(PageCode(), QStringLiteral("2417"), Action(QStringLiteral("ActDelete")));
}

// Call this again whenever the owner's bill or its states change. The values are trimmed because
// later comparisons are exact: "Active " with a trailing blank would count as closed. The table
// name is put in upper case for the same reason.
void TTBB004DetailForm::SetOwnerBill(const QString& ownerTable, const QString& company, const QString& customer,
                                     const QString& actionState, const QString& processState)
{
    m_ownerTable = ownerTable.trimmed().toUpper();
    m_company = company.trimmed();
    m_customer = customer.trimmed();
    m_actionState = actionState.trimmed();
    m_processState = processState.trimmed();
    RefreshActions();
}

void TTBB004DetailForm::RefreshActions()
{
    // The base step runs first so that the two states set below have the last word. ActNew is left
    // as the base sets it, since NewInvoices tells the user why a bill is refused.
    TVQDetailForm::RefreshActions();
    const bool open = m_actionState == u"Active" && datasetResult.Active() && !datasetResult.IsEmpty();
    for (const char* name : {"ActEdit", "ActDelete"}) Action(QString::fromLatin1(name))->setEnabled(open);
}

TSalesInvoiceRelate TTBB004DetailForm::relate(const QString& operation, Currency maximum, const QString& invoiceNo) const
{
    TSalesInvoiceRelate r;
    r.company = m_company;
    r.customer = m_customer;
    r.ownerTable = m_ownerTable;
    // The owner given here is the tab itself, not OwnerForm: the window's event arrives in
    // event(), which passes the news on. The cast is needed because this method is const.
    r.ownerForm = const_cast<TTBB004DetailForm*>(this);
    r.maximum = maximum;
    r.operation = operation;
    r.invoiceNo = invoiceNo;
    r.billNo = BillNo();
    return r;
}

void TTBB004DetailForm::NewInvoices()
{
    if (m_actionState != u"Active") {
        MessageBox(this, QStringLiteral("单据已关闭，不能新增发票！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (m_processState != u"REA") {
        MessageBox(this, QStringLiteral("单据未生效，不能新增发票！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Only a contract has a ceiling. For other tables it stays zero, which CheckRows in the link
    // window does not look at.
    Currency maximum;
    if (m_ownerTable == u"TBC046") {
        maximum = static_cast<TTBB004DetailRule*>(DetailRule())->GetContractMaxSum(BillNo());
        if (maximum <= Currency()) {
            MessageBox(this, QStringLiteral("当前合同已全部开票！"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
            return;
        }
    }
    // The result is not needed, since the reload is triggered by the window's event.
    ShowSalesInvoiceRelate(*DataModule(), relate(QStringLiteral("RELATE"), maximum, {}), runRelateWindow);
}

// Acts on the current row of the list. The link window asks for confirmation, so nothing is asked
// here.
void TTBB004DetailForm::DeleteInvoice()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    ShowSalesInvoiceRelate(*DataModule(), relate(QStringLiteral("DELETE"), {}, datasetResult.FieldByName(QStringLiteral("InvNo")).AsString()));
}

bool TTBB004DetailForm::event(QEvent* event)
{
    if (event->type() != TBillSavedEvent::EventType) return TVQDetailForm::event(event);
    // The link window changed the bill's invoices: the list again, and the owner told so it shows this tab.
    ShowBillDetail(BillNo());
    // Both calls follow the reload, so whoever is told finds the list already up to date.
    if (OnSaved) OnSaved(*this);
    if (OwnerForm) {
        // sendEvent delivers before it returns and does not take ownership, so an event on the
        // stack will do.
        TBillSavedEvent changed(this);
        QCoreApplication::sendEvent(OwnerForm, &changed);
    }
    return true;
}

void RegisterSalesInvoiceRelate()
{
    TVQMethodRegist::RegisterMethod<bool(const TSalesInvoiceRelate&)>(
        QStringLiteral("ShowSalesInvoiceRelate"), [](const TSalesInvoiceRelate& params) {
            // The data module is looked up at each call and not at registration, so this may be
            // registered before one exists; without one the method returns false.
            TvqDM* dm = TvqDM::Instance();
            return dm && ShowSalesInvoiceRelate(*dm, params);
        });
}

} // namespace orvia::modules::sales
