/*
 * Runs the entry, list and printing of service income bills on top of the general receipt bill
 * form. Describe gives the base its tables, controls and columns; the constructor adds the
 * settlement party type, the due day and the actions. Lines taken from an order or a contract are
 * settled by settleImportedLines, while reloadOpenSource keeps in m_open, by the row mark of the
 * source line, what may still be charged; quantityChanged and priceChanged hold typed values to
 * it. The expense claim and invoice pages are made on first use and follow the current list row.
 * The periodic-bill actions share one query dialog that lives as long as the form.
 */
#include "modules/sales-returns/service/TTBC003_ChargeForm.h"

#include "framework/data/bills/StockBillRoutines.h"

#include "modules/cash/tab/TTCB001DetailForm.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/ObjectAvailability.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/PopeWhere.h"
#include "framework/print/TBillPrintTemplate.h"
#include "framework/print/TDataTableElement.h"
#include "framework/forms/rights/RightsViews.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/picking/TTBC046_FWImportDialog.h"
#include "modules/sales/invoices/TTBB004DetailForm.h"
#include "modules/sales-returns/service/TSeasonQueryDlg.h"
#include "modules/sales-returns/service/TSeasonSetDlg.h"
#include "modules/sales-returns/service/TTBC003_ChargeImportDlg.h"
#include "modules/sales-returns/service/TTBC003_ChargeRule.h"
#include "modules/sales-returns/service/TTCA004_2DetailForm.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>

namespace orvia::modules::sales_returns {

using stock_receipts::TReceiptBillForm;

namespace {

// The bill kind in TBC003 this form works on; the rights condition and the periodic-bill settings
// are asked for by the same kind.
const QString Kind = QStringLiteral("TBC003_4");
// Sales invoices are in use where the invoice book's object is.
const QString InvoiceObject = QStringLiteral("3103");

// Reads a null amount as zero, so that prices and sums can be compared without a null test at each
// place.
Currency moneyOf(const TField& f) { return f.IsNull() ? Currency() : f.AsCurrency(); }

} // namespace

// Takes the general receipt bill description and replaces what differs for services. It runs while
// the base class is still being constructed, so it cannot rely on members of the form.
TBillFormDescriptor TTBC003_ChargeForm::Describe()
{
    TBillFormDescriptor d = DescribeReceiptBill(Kind, QStringLiteral("SELECT * FROM TBC027"));
    d.Master = {QStringLiteral("TBC003"), QStringLiteral("SELECT * FROM TBC003"),
                QStringLiteral("BlKindNo,BlNo,OperationDt,BlDt,ComNo,DeptNo,EmpNo,CAUnitNo,RecManNo,BlTypeNo,BlProcStateNo,BlActStateNo,"
                               "DepotNo,ContractNo,Batch,NetPNo,SquareManTypeNo,ShiftToBlKindNo,ShiftToBN,Memo,OperationTypeNo,AccountDt,"
                               "SquareDtStartDt"),
                QStringLiteral("BlNo")};
    d.Detail = {QStringLiteral("TBC027"), QStringLiteral("SELECT * FROM TBC027"),
                QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,ServiceChargeNo,MainMeasUnitNo,AssistMeasUnitNo,Num,AssistNum,Price,TxSum,Taxrate,"
                               "UnTxSum,Tax,ShiftToBlKindNo,ShiftToBlNo,ShiftToBlRowMark,RelevancyExpenseBN,Memo"),
                QStringLiteral("RowNo")};
    d.Result = {QStringLiteral("VBC003"), QStringLiteral("SELECT * FROM VBC003"), {}, QStringLiteral("BlNo")};
    // No depot and no stock: a service is charged, not delivered.
    std::erase_if(d.MasterEdits, [](const auto& e) { return e.Field == u"SquareStartDt" || e.Field == u"DepotNo"; });
    for (auto& edit : d.MasterEdits)
        if (edit.Field == u"CAUnitNo") edit.Caption = QStringLiteral("结算人");
    // Customers are the starting choice; showSettlementCombo puts the company lookup in its place
    // when the bill settles with a company.
    for (auto& lookup : d.Lookups)
        if (lookup.first == u"CAUnitNo") lookup.second = QStringLiteral("TAF071_2");
    d.Lookups.push_back({QStringLiteral("ServiceChargeNo"), QStringLiteral("TAF070")});
    // UnTxSum and Tax are not typed: they are worked out from the line by SettleServiceTax.
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true},
                       {QStringLiteral("ServiceChargeNo"), 160},
                       {QStringLiteral("MainMeasUnitNo"), 60, TCellEditorKind::Auto, true},
                       {QStringLiteral("Num"), 70, TCellEditorKind::Number, false, true},
                       {QStringLiteral("Price"), 80, TCellEditorKind::Number},
                       {QStringLiteral("TxSum"), 90, TCellEditorKind::Number, false, true},
                       {QStringLiteral("Taxrate"), 60, TCellEditorKind::Number},
                       {QStringLiteral("UnTxSum"), 90, TCellEditorKind::Auto, true, true},
                       {QStringLiteral("Tax"), 80, TCellEditorKind::Auto, true, true},
                       {QStringLiteral("Memo"), 160}};
    d.QuantityFields = {QStringLiteral("Num")};
    d.CostFields = {};
    // Each relation code starts from these three controls and adds its own. OUTACCOUNT, for one,
    // comes to four: these and gridDetail.ServiceChargeNo, while SETTLEACCOUNT and REFERRED keep
    // just the three.
    const QStringList kept = {QStringLiteral("cmbOperationTypeNo"), QStringLiteral("edtContractNo"), QStringLiteral("edtMemo")};
    const auto with = [&](std::initializer_list<const char*> more) {
        QStringList out = kept;
        for (const char* c : more) out << QString::fromLatin1(c);
        return out;
    };
    d.RelationCodes = {{QStringLiteral("SETTLEACCOUNT"), kept},
                       {QStringLiteral("SALERELATE"), with({"edtOperationDt", "gridDetail.ServiceChargeNo"})},
                       {QStringLiteral("OUTACCOUNT"), with({"gridDetail.ServiceChargeNo"})},
                       {QStringLiteral("IMPORT"), with({"edtOperationDt", "edtBatch", "gridDetail.Price", "gridDetail.Taxrate",
                                                        "gridDetail.TxSum", "gridDetail.Num"})},
                       {QStringLiteral("REFERRED"), kept},
                       {QStringLiteral("GATHRELATE"), with({"edtOperationDt"})}};
    return d;
}

// Completes the form the base has built from Describe. The source and target names in LineItem are
// paired by position: the first three are the same on both sides, and the item's FixupPrc goes to
// the line's Price.
TTBC003_ChargeForm::TTBC003_ChargeForm(QWidget* parent)
    : TReceiptBillForm(Describe(), QStringLiteral("服务收入单"), parent, QStringLiteral("结算人:"), QStringLiteral("VAF120_4_WF"))
{
    setObjectName(QStringLiteral("TBC003_ChargeForm"));
    // A line is of a service item: its unit, tax rate and fixed price come with it.
    LineItem = {QStringLiteral("ServiceChargeNo"), QStringLiteral("VAF070"), QStringLiteral("MainMeasUnitNo,AssistMeasUnitNo,Taxrate,FixupPrc"),
                QStringLiteral("MainMeasUnitNo,AssistMeasUnitNo,Taxrate,Price")};
    AddQueryStateBox(QStringLiteral("审批状态:"), QStringLiteral("SPRGroup"), QStringLiteral("ExamineStateNo"),
                     {QStringLiteral("已审批"), QStringLiteral("未审批")});
    AddQueryStateBox(QStringLiteral("收款状态:"), QStringLiteral("PayState"), QStringLiteral("GathStateNo"),
                     {QStringLiteral("已收"), QStringLiteral("未收完"), QStringLiteral("未收")});
    // showTabSheets looks this box up by the name InvVerifyState to hide it where invoices are not
    // in use, so the two names have to stay the same.
    AddQueryStateBox(QStringLiteral("开票状态:"), QStringLiteral("InvVerifyState"), QStringLiteral("ReceiveTicktStateNo"),
                     {QStringLiteral("已开票"), QStringLiteral("未开票")});
    AddQueryStateBox({QStringLiteral("出账状态:"), QStringLiteral("AccountState"), QStringLiteral("AccountState"),
                      {QStringLiteral("未出账"), QStringLiteral("已出账")}, {}, QString(), {}});
    TAction* fromOrder = NewMenuActionList()->addAction(QStringLiteral("ActFromTBB001"), QStringLiteral("销售订单转入"));
    fromOrder->OnExecute = [this](TAction*) { AppendFromOrder(); };
    TAction* fromContract = NewMenuActionList()->addAction(QStringLiteral("ActFromTBC046"), QStringLiteral("从合同转入"));
    fromContract->OnExecute = [this](TAction*) { AppendFromContract(); };
    // The actions exist even without a menu; only their entries depend on it.
    if (QMenu* menu = NewMenu()) {
        menu->addAction(fromOrder);
        menu->addAction(fromContract);
    }
    // The settlement party is a customer or a company of the group, and its due day follows the credit days.
    auto* rows = qobject_cast<QFormLayout*>(panSingleTable()->layout());
    // The item data are the codes stored in SquareManTypeNo. showSettlementCombo selects by
    // position, so the customer has to stay first and the company second.
    m_partyType = new QComboBox(panSingleTable());
    m_partyType->setObjectName(QStringLiteral("SquareManTypeNo"));
    m_partyType->addItem(QStringLiteral("客户"), QStringLiteral("WLDW"));
    m_partyType->addItem(QStringLiteral("公司"), QStringLiteral("GS"));
    m_dueDate = new QLineEdit(panSingleTable());
    m_dueDate->setObjectName(QStringLiteral("YSDate"));
    m_dueDate->setReadOnly(true);
    if (rows) {
        rows->addRow(new QLabel(QStringLiteral("结算人类型:"), panSingleTable()), m_partyType);
        rows->addRow(new QLabel(QStringLiteral("应收日期:"), panSingleTable()), m_dueDate);
    }
    // Acts only while a bill is being entered. The party is cleared because a number from the
    // customer list means nothing in the company list, and the reverse; then the lookup is
    // switched to match.
    connect(m_partyType, &QComboBox::currentIndexChanged, this, [this] {
        if (!entering() || !datasetMaster.Active()) return;
        // Fields can be set only in an edit state, and the master may still be browsing when the
        // type is the first thing changed.
        if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
        datasetMaster.FieldByName(QStringLiteral("SquareManTypeNo")).SetValue(m_partyType->currentData().toString());
        datasetMaster.FieldByName(QStringLiteral("CAUnitNo")).SetValue(Variant::null());
        showSettlementCombo();
    });
    // Registers an action by name only, without a button; the method to run is passed as a member
    // pointer and called on this form.
    const auto periodic = [this](const char* name, const char* caption, void (TTBC003_ChargeForm::*run)()) {
        TAction* a = ActionList()->addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
        a->OnExecute = [this, run](TAction*) { (this->*run)(); };
    };
    periodic("VQ_2_ActSeaSonSet", "设置周期单据", &TTBC003_ChargeForm::SetSeasons);
    periodic("VQ_2_ActSeaSonQuery", "周期单据查询", &TTBC003_ChargeForm::QuerySeasons);
    periodic("VQ_2_ActSeaSonQueryEx", "周期单据列表", &TTBC003_ChargeForm::ListSeasonBills);
    // The receipts' page is always among the rights' pages, the invoices' where invoices are in use.
    ActionList()->addAction(QStringLiteral("ActDetailPope"), QStringLiteral("细表权限"))->OnExecute = [this](TAction*) {
        ShowDetailPagePope(QString::number(ObjectNo), InvoicesInUse() ? QStringLiteral("SKD,BXD,XSFP") : QStringLiteral("SKD,BXD"), this);
    };
    // Above the bill, the tabs' main actions.
    const auto shortcut = [this](const char* action, const char* button, const char* caption, void (TTBC003_ChargeForm::*run)()) {
        ActionList()->addAction(QString::fromLatin1(action), QString::fromUtf8(caption))->OnExecute = [this, run](TAction*) { (this->*run)(); };
        auto* b = new QPushButton(QString::fromUtf8(caption), panTitle());
        b->setObjectName(QString::fromLatin1(button));
        if (panTitle()->layout()) panTitle()->layout()->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, run] { (this->*run)(); });
    };
    // showTabSheets finds both buttons and the ActNewInvoice action by these names, so a change
    // here has to be made there as well.
    shortcut("ActExpense", "BtnActExpense", "关联报销单", &TTBC003_ChargeForm::LinkExpenses);
    shortcut("ActNewInvoice", "BtnActNew", "新增发票", &TTBC003_ChargeForm::AppendInvoice);
}

// Asks once and keeps the answer for the life of the form. The pages, columns and query boxes rely
// on it not changing in between.
bool TTBC003_ChargeForm::InvoicesInUse() const
{
    if (!m_invoicesInUse) m_invoicesInUse = IsObjectEnabled(InvoiceObject);
    return *m_invoicesInUse;
}

// Runs the action of a tab only when the tab itself would allow it, so the button above the bill
// cannot bypass the tab's state. A missing action counts as refused, which lets callers pass null
// when the tab does not exist.
void TTBC003_ChargeForm::runOrRefuse(TAction* action, const QString& refusal)
{
    if (action && action->isVisible() && action->isEnabled()) {
        action->Execute();
        return;
    }
    if (showNotice) showNotice(refusal);
    else MessageBox(this, refusal, QStringLiteral("提示"), MB_OK);
}

// Claims creates the page if needed and gives null only without a data module; the refusal is
// shown then.
void TTBC003_ChargeForm::LinkExpenses()
{
    TTCA004_2DetailForm* claims = Claims();
    runOrRefuse(claims ? claims->ActLink : nullptr, QStringLiteral("您暂时不能执行关联报销单操作！"));
}

// Without invoices in use Invoices gives null, and the user gets the refusal rather than an
// invoice.
void TTBC003_ChargeForm::AppendInvoice()
{
    sales::TTBB004DetailForm* invoices = Invoices();
    runOrRefuse(invoices ? invoices->Action(QStringLiteral("ActNew")) : nullptr, QStringLiteral("您暂时不能执行新增发票操作！"));
}

// Shows or hides what belongs to the tabs; SetFormState passes false while a bill is being typed.
// The members are used directly rather than Claims and Invoices, so that a change of state does
// not create pages.
void TTBC003_ChargeForm::showTabSheets(bool shown)
{
    // The sheet is the tab form's parent widget. A form whose parent is not a page of the control
    // gives -1 and is passed over.
    for (TVQDetailForm* tab : {static_cast<TVQDetailForm*>(m_claims), static_cast<TVQDetailForm*>(m_invoices)})
        if (tab)
            if (const int at = PageControl1()->indexOf(tab->parentWidget()); at >= 0) PageControl1()->setTabVisible(at, shown);
    const bool invoices = shown && InvoicesInUse();
    if (QWidget* b = findChild<QWidget*>(QStringLiteral("BtnActNew"))) b->setVisible(invoices);
    if (QWidget* b = findChild<QWidget*>(QStringLiteral("BtnActExpense"))) b->setVisible(shown);
    if (TAction* a = Action(QStringLiteral("ActNewInvoice"))) a->setVisible(InvoicesInUse());
    if (TColumn* c = ResultGrid()->Columns().FindColumnByField(QStringLiteral("ExpenseSum"))) c->SetVisible(shown);
    // This part only hides. Nothing has to show these again, because InvoicesInUse keeps its first
    // answer.
    if (!InvoicesInUse()) {
        // Without invoices there is no invoicing state to ask for or show.
        if (TColumn* c = ResultGrid()->Columns().FindColumnByField(QStringLiteral("ReceiveTicktStateName"))) c->SetVisible(false);
        if (auto* box = findChild<QWidget*>(QStringLiteral("InvVerifyState"))) {
            box->hide();
            // In a form layout the caption is a widget of its own and would stay behind if only
            // the box were hidden.
            if (auto* rows = qobject_cast<QFormLayout*>(panQuery()->layout()))
                if (QWidget* label = rows->labelForField(box)) label->hide();
        }
    }
}

// Places the tables of the tabs below one another after the base's part, starting at the detail
// origin. at is moved on by each table that is added.
void TTBC003_ChargeForm::FillPrintTemplateDetail(print::TBillPrintTemplate& printTemplate)
{
    TReceiptBillForm::FillPrintTemplateDetail(printTemplate);
    QPoint at = GetPrintDetailOrigin();
    const auto add = [&](TVQDetailForm* tab, const QString& caption, const char* table, const char* key) {
        // A page that is not in use takes no room, so the tables after it move up.
        if (!tab) return;
        print::TDataTableElement* element = printTemplate.AddGridTable(tab->GridResult(), at.x(), at.y(), caption);
        element->SetTableName(QString::fromLatin1(table));
        element->FKName = QString::fromLatin1(key);
        // The next table starts below this one with a gap of 500. From y = 1000 and a height of
        // 2000 it goes to 3500.
        at.ry() += element->GetHeight() + 500;
    };
    add(Claims(), QStringLiteral("报销单"), "VAF328_BX", "BLNO");
    add(Invoices(), QStringLiteral("销售发票"), "VBB004_1", "BLNO");
    // The receipts page is not held in a member; CreateRule adds it, and it is found here by its
    // type. It comes last, at the position the other tables have left.
    if (auto* receipts = findChild<cash::TTCB001DetailForm*>()) receipts->AddToPrint(printTemplate, at.x(), at.y());
}

// The field handlers call back into this form, so they are disconnected before its members go. The
// query dialog was made without a parent and has to be deleted here.
TTBC003_ChargeForm::~TTBC003_ChargeForm()
{
    m_links.clear();
    delete m_seasonQuery;
}

void TTBC003_ChargeForm::notice(const QString& text)
{
    if (showNotice) showNotice(text);
    else MessageBox(this, text, GetPhrase(7008), MB_OK);
}

// The one way the periodic-bill dialogs are shown, so that runSeasonDialog can stand in for each
// of them, the nested ones included.
int TTBC003_ChargeForm::runDialog(TvqDialog& dialog) { return runSeasonDialog ? runSeasonDialog(dialog) : dialog.ShowModal(); }

// The caller owns the rule; m_rule only points to it for the imports and for AfterBillSaved, and
// must not be used once the rule is gone. The data module has to be set by now, as its connection
// is used unchecked.
std::unique_ptr<TRule> TTBC003_ChargeForm::CreateRule()
{
    auto rule = std::make_unique<TTBC003_ChargeRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetDetail, &datasetResult);
    m_rule = rule.get();
    cash::TTCB001DetailForm::AddTo(*this);
    return rule;
}

// Creates the expense claim page at the first call that finds a data module; before that it
// returns null, so callers test the result.
TTCA004_2DetailForm* TTBC003_ChargeForm::Claims()
{
    if (!m_claims && DataModule()) {
        m_claims = new TTCA004_2DetailForm;
        CreateDetailPage(m_claims, QStringLiteral("报销单"), QStringLiteral("BXD"), 1);
    }
    return m_claims;
}

// As Claims, but stays null for good where invoices are not in use. The owner form is set before
// the page is created.
sales::TTBB004DetailForm* TTBC003_ChargeForm::Invoices()
{
    if (!m_invoices && DataModule() && InvoicesInUse()) {
        m_invoices = new sales::TTBB004DetailForm;
        m_invoices->OwnerForm = this;
        CreateDetailPage(m_invoices, QStringLiteral("销售发票"), QStringLiteral("XSFP"), 1);
    }
    return m_invoices;
}

// Passes the current list row on to the tabs after the base has done its own refresh. With an
// empty list the tabs get empty values, so they do not go on working with the bill shown before.
void TTBC003_ChargeForm::DoRefreshTimer()
{
    TReceiptBillForm::DoRefreshTimer();
    const bool listed = datasetResult.Active() && !datasetResult.IsEmpty();
    const auto value = [&](const char* f) { return listed ? datasetResult.FieldByName(QString::fromLatin1(f)).AsString().trimmed() : QString(); };
    // The two calls take their values in different orders: claims get the processing state before
    // the activity state, invoices the activity state first.
    if (TTCA004_2DetailForm* claims = Claims()) claims->SetOwnerBill(value("BlProcStateNo"), value("BlActStateNo"), value("ComNo"));
    if (sales::TTBB004DetailForm* invoices = Invoices())
        invoices->SetOwnerBill(QStringLiteral("TBC003"), value("ComNo"), value("CAUnitNo"), value("BlActStateNo"), value("BlProcStateNo"));
}

// Fills in what a service bill starts with, after the base has set its own defaults.
void TTBC003_ChargeForm::InitNewRecord()
{
    TReceiptBillForm::InitNewRecord();
    // Limits of the previous bill's source must not reach the lines of the new one, whose row
    // marks could be the same.
    m_open.clear();
    // A new bill settles with the kind of party the last one saved did.
    datasetMaster.FieldByName(QStringLiteral("SquareManTypeNo")).SetValue(m_lastPartyType);
    // With zero days the due day starts out equal to the operation day.
    datasetMaster.FieldByName(QStringLiteral("AccountDt")).SetValue(Variant(0));
    datasetMaster.FieldByName(QStringLiteral("DepotNo")).SetValue(Variant::null());
    showSettlementCombo();
}

// The party lookup and the due day are not bound to fields, so they are brought in line with each
// bill that is loaded.
void TTBC003_ChargeForm::LoadCurrentBill()
{
    TReceiptBillForm::LoadCurrentBill();
    showSettlementCombo();
    showDueDate();
}

// Brings the type box and the party's lookup in line with SquareManTypeNo. Values other than "GS",
// a blank one included, are shown as a customer.
void TTBC003_ChargeForm::showSettlementCombo()
{
    if (!datasetMaster.Active()) return;
    const bool company = datasetMaster.FieldByName(QStringLiteral("SquareManTypeNo")).AsString().trimmed() == u"GS";
    {
        // Without the blocker, setting the box during entry would run its change handler, which
        // clears the party already in the bill.
        const QSignalBlocker quiet(m_partyType);
        m_partyType->setCurrentIndex(company ? 1 : 0);
    }
    if (auto* party = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(QStringLiteral("CAUnitNo"))))
        party->setDispatchCode(company ? QStringLiteral("TAF022") : QStringLiteral("TAF071_2"));
}

// The due day is the operation day plus AccountDt in days and is shown, not stored: 2024-01-20
// with 15 days gives 2024-02-04. A bill without an operation day shows none.
void TTBC003_ChargeForm::showDueDate()
{
    if (!datasetMaster.Active() || datasetMaster.IsEmpty()) return;
    const TField& day = datasetMaster.FieldByName(QStringLiteral("OperationDt"));
    if (day.IsNull()) {
        m_dueDate->clear();
        return;
    }
    const QDate due = day.AsDateTime().toQDateTime().date().addDays(datasetMaster.FieldByName(QStringLiteral("AccountDt")).AsInteger());
    m_dueDate->setText(due.toString(QStringLiteral("yyyy-MM-dd")));
}

// Connects the field handlers anew when a dataset opens.
void TTBC003_ChargeForm::DataSetOpened(TDataSet& dataSet)
{
    TReceiptBillForm::DataSetOpened(dataSet);
    if (&dataSet == &datasetMaster) {
        // This drops the link of the detail's Price too, so the detail has to be opened after the
        // master for its price check to work.
        m_links.clear();
        for (const char* f : {"OperationDt", "AccountDt"})
            m_links.push_back(datasetMaster.FieldByName(QString::fromLatin1(f)).OnChange.connect([this](TField&) { showDueDate(); }));
    }
    if (&dataSet == &datasetDetail)
        m_links.push_back(datasetDetail.FieldByName(QStringLiteral("Price")).OnChange.connect([this](TField&) {
            // Prices are checked only in a line that is being edited or inserted, not when the
            // field changes in some other state.
            if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert) priceChanged();
        }));
}

// Whether the item is marked 1 in ValueaddedTaxMark. Read from TAF070 at each call; an empty or
// unknown item counts as not marked.
bool TTBC003_ChargeForm::valueAdded(const QString& item) const
{
    if (!DataModule() || item.isEmpty()) return false;
    auto row = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ValueaddedTaxMark FROM TAF070 WHERE ServiceChargeNo = :No"),
                               {{QStringLiteral("No"), Variant(item)}});
    return !row->IsEmpty() && row->Fields(0).AsInteger() == 1;
}

// Whether the item's price is fixed, by the same rule as valueAdded: only a 1 counts, and an empty
// or unknown item is not fixed.
bool TTBC003_ChargeForm::fixedPrice(const QString& item) const
{
    if (!DataModule() || item.isEmpty()) return false;
    auto row = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT IfPrcFixup FROM TAF070 WHERE ServiceChargeNo = :No"),
                               {{QStringLiteral("No"), Variant(item)}});
    return !row->IsEmpty() && row->Fields(0).AsInteger() == 1;
}

// Works on the current detail line and leaves the calculation to the rule class, which
// settleImportedLines uses too, so typed and imported lines are split into net and tax alike.
void TTBC003_ChargeForm::settleNetAndTax()
{
    TTBC003_ChargeRule::SettleServiceTax(datasetDetail, valueAdded(datasetDetail.FieldByName(QStringLiteral("ServiceChargeNo")).AsString().trimmed()));
}

// Prepares a line once its item is chosen. The quantity and price are filled in before the tax is
// settled, so that the calculation does not start from nulls.
void TTBC003_ChargeForm::productChanged(TField& item)
{
    if (item.AsString().trimmed().isEmpty()) return;
    TField& num = datasetDetail.FieldByName(QStringLiteral("Num"));
    // A zero is replaced as well as a null, since a service line starts out as one unit; another
    // quantity already typed is kept.
    if (num.IsNull() || num.AsFloat() == 0) num.SetValue(Variant(1));
    if (datasetDetail.FieldByName(QStringLiteral("Price")).IsNull()) datasetDetail.FieldByName(QStringLiteral("Price")).SetAsCurrency(Currency());
    // A fixed-price item's price and amount are not typed.
    const bool fixed = fixedPrice(item.AsString().trimmed());
    for (const char* f : {"Price", "TxSum"})
        if (TColumn* c = DetailGrid() ? DetailGrid()->Columns().FindColumnByField(QString::fromLatin1(f)) : nullptr) c->SetReadOnly(fixed);
    settleNetAndTax();
}

// Holds the quantity of an imported line to what its source leaves open. Lines without a source
// mark, or whose mark is not in m_open, are not limited. The base runs ahead of the guard, so its
// work is done for a corrected quantity too.
void TTBC003_ChargeForm::quantityChanged()
{
    TReceiptBillForm::quantityChanged();
    if (m_correcting) return;
    const TField& mark = datasetDetail.FieldByName(QStringLiteral("ShiftToBlRowMark"));
    if (mark.IsNull()) return;
    const auto line = m_open.find(mark.AsInteger());
    if (line == m_open.end()) return;
    // The corrections below change the field whose change led here. The flag stops a second check
    // and notice and is taken back on each way out.
    const QScopedValueRollback<bool> quiet(m_correcting, true);
    TField& num = datasetDetail.FieldByName(QStringLiteral("Num"));
    // A line of quantity 1 is charged by amount: its quantity stays 1.
    if (line->second.lineNum == 1) {
        if (num.AsFloat() != 1) {
            notice(QStringLiteral("不能修改数量！"));
            num.SetValue(Variant(1));
        }
        return;
    }
    // For an order line of 10 with 4 left, lineNum is 10 and num is 4: typing 6 shows the notice
    // and puts 4 back, while 3 is accepted.
    if (num.AsFloat() > line->second.num) {
        notice(QStringLiteral("已经超出销售订单数量(订单数量：%1)").arg(line->second.num));
        num.SetValue(Variant(line->second.num));
    }
}

// The counterpart of quantityChanged for prices: a source line is limited either in quantity or in
// amount, depending on whether its own quantity is 1.
void TTBC003_ChargeForm::priceChanged()
{
    if (m_correcting) return;
    const TField& mark = datasetDetail.FieldByName(QStringLiteral("ShiftToBlRowMark"));
    if (mark.IsNull()) return;
    const auto line = m_open.find(mark.AsInteger());
    if (line == m_open.end()) return;
    const QScopedValueRollback<bool> quiet(m_correcting, true);
    TField& price = datasetDetail.FieldByName(QStringLiteral("Price"));
    // A line of more than 1 keeps its price; a line of 1 may charge up to what is left of its amount.
    if (line->second.lineNum != 1) {
        if (moneyOf(price) != line->second.price) {
            notice(QStringLiteral("不能修改价格！"));
            price.SetValue(Variant(line->second.price));
        }
        return;
    }
    // For a line of quantity 1 with 400 left, a typed 500 is brought down to 400. The amount is
    // set along with the price, so the line does not keep a sum worked out from the refused price.
    if (moneyOf(price) > line->second.money) {
        notice(QStringLiteral("已经超出总金额(%1)").arg(line->second.money.toString()));
        price.SetValue(Variant(line->second.money));
        datasetDetail.FieldByName(QStringLiteral("TxSum")).SetValue(Variant(line->second.money));
    }
}

// Rebuilds m_open from the source named in the master, so ShiftToBlKindNo and ShiftToBN have to be
// filled before the call. Without a source the map stays empty and no line is limited.
void TTBC003_ChargeForm::reloadOpenSource()
{
    m_open.clear();
    if (!DataModule() || !datasetMaster.Active()) return;
    const QString kind = datasetMaster.FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed();
    const QString no = datasetMaster.FieldByName(QStringLiteral("ShiftToBN")).AsString().trimmed();
    if (kind.isEmpty() || no.isEmpty()) return;
    TADOConnection& conn = DataModule()->DBConn;
    const QString own = datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    // Fills in the quantity and amount still open. The line's full quantity and its price are
    // placeholders here until the second query supplies them.
    for (const auto& line : TTBC003_ChargeRule::OpenUnchargedSourceRows(conn, kind, no, own)) m_open[line.rowMark] = {line.num, 0, line.money, {}};
    // The order's service lines, or the contract's.
    auto lines = bills::openRows(conn, QStringLiteral("SELECT RowMark, Num, Price FROM %1 WHERE BlKindNo = :Kind AND BlNo = :No")
                                           .arg(kind == u"TBC046_3" ? QStringLiteral("TBC049") : QStringLiteral("TBB025")),
                                 {{QStringLiteral("Kind"), Variant(kind)}, {QStringLiteral("No"), Variant(no)}});
    for (lines->First(); !lines->Eof(); lines->Next()) {
        auto it = m_open.find(lines->Fields(0).AsInteger());
        // Source lines that are not among the open ones get no entry from this query; it only
        // completes entries that exist.
        if (it == m_open.end()) continue;
        it->second.lineNum = lines->Fields(1).Value().toDoubleOr(0.0);
        it->second.price = moneyOf(lines->Fields(2));
    }
}

// Lets the user pick order lines and settles them. Returns false, with nothing further done, when
// there is no data module or the dialog is given up.
bool TTBC003_ChargeForm::AppendFromOrder()
{
    if (!DataModule()) return false;
    // The picker is kept in m_picker rather than made anew for each import.
    TTBC003_ChargeImportDlg& dialog = purchasing::KeepDialog(m_picker, *this);
    const bool done = purchasing::AppendThroughDialog(
        *this, dialog,
        [this, &dialog] {
            // The targets and the rule are set before PrepareImport. m_rule comes from CreateRule,
            // which has to have run by now.
            dialog.SetTarget(datasetMaster, datasetDetail, *m_rule);
            dialog.PrepareImport();
        },
        runPickDialog);
    if (!done) return false;
    lockImported();
    // A cross-company order may be charged by another company than its own: the company stays open.
    if (IsCrossCompanySource(DataModule()->DBConn, datasetMaster.FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString(),
                             datasetMaster.FieldByName(QStringLiteral("ShiftToBN")).Value()))
        EnableControlByName(QStringLiteral("cmbComNo"));
    // Comes after the import, since the order's kind and number are read from the master it has
    // filled.
    reloadOpenSource();
    settleImportedLines();
    return true;
}

// Lets the user pick contract lines. The limits and prices are not settled here but in
// AppendFromDataSets, which sees the contract's lines however they come in.
bool TTBC003_ChargeForm::AppendFromContract()
{
    purchasing::TTBC046_FWImportDialog dialog(this);
    const std::optional<QStringList> open = purchasing::AppendFromContract(
        *this, dialog, runPickDialog,
        QStringLiteral("ShiftToBlKindNo=BlKindNo,ShiftToBN=BlNo,ComNo=ComNo,DeptNo=OperationDeptNo,EmpNo=OperationEmpNo,CAUnitNo=ExteriorUnitNo,"
                       "ContractNo=ContractNo"),
        QStringLiteral("ShiftToBlKindNo=BlKindNo,ShiftToBlNo=BlNo,ShiftToBlRowMark=RowMark,ServiceChargeNo=ServiceChargeNo,"
                       "MainMeasUnitNo=MeasUnitNo,Num=UnShiftNum,TxSum=UnShiftTxSum,Taxrate=Taxrate"),
        {"DeptNo", "EmpNo", "OperationDt", "OperationTypeNo", "Batch", "SquareStartDt", "Memo"}, {"Num", "Price"}, {"ServiceChargeNo", "TxSum"});
    // No list means the dialog was given up. Otherwise it names the controls to open again for
    // typing.
    if (!open) return false;
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    // Setting the operation day also moves the due day shown, through the handler connected in
    // DataSetOpened.
    if (const auto due = dialog.FirstLineDate()) datasetMaster.FieldByName(QStringLiteral("OperationDt")).SetValue(Variant(*due));
    EnableControlsByList(open->join(u','));
    return true;
}

// After the base has copied the rows, completes a new bill made from a contract. Bills from orders
// are left alone here, as AppendFromOrder settles them itself.
void TTBC003_ChargeForm::AppendFromDataSets(const std::vector<TDataSet*>& sources, const std::vector<TDataSet*>& targets, const QStringList& maps,
                                            const QString& enabledFields)
{
    TReceiptBillForm::AppendFromDataSets(sources, targets, maps, enabledFields);
    if (GetFormState() != FormStates::Append || datasetMaster.FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed() != u"TBC046_3")
        return;
    // A bill of a contract's lines, however they were chosen: the contract's party is a customer of its company, and
    // the lines are held to what the contract leaves them.
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    datasetMaster.FieldByName(QStringLiteral("SquareManTypeNo")).SetValue(QStringLiteral("WLDW"));
    reloadOpenSource();
    settleImportedLines();
}

// Completes the imported lines one by one and then refreshes the totals. A price that came with
// the line is kept; only a missing one is worked out.
void TTBC003_ChargeForm::settleImportedLines()
{
    // The lines come with their amounts; their prices, net amounts and taxes follow.
    TDataSet lines;
    // A clone is walked and edited, so the grid's row does not move with the loop. The price
    // handler hangs on datasetDetail's own field, which is why tax is settled explicitly for each
    // line.
    lines.Clone(datasetDetail);
    for (lines.First(); !lines.Eof(); lines.Next()) {
        lines.Edit();
        if (lines.FieldByName(QStringLiteral("Price")).IsNull()) {
            const double num = lines.FieldByName(QStringLiteral("Num")).Value().toDoubleOr(0.0);
            const Currency sum = moneyOf(lines.FieldByName(QStringLiteral("TxSum")));
            // An amount of 300 for a quantity of 4 gives a price of 75. A quantity of 0 would
            // divide by zero, so the amount itself becomes the price, as it does for a quantity of
            // 1.
            lines.FieldByName(QStringLiteral("Price")).SetAsCurrency(num == 0 || num == 1 ? sum : Currency::fromDouble(sum.toDouble() / num));
        }
        TTBC003_ChargeRule::SettleServiceTax(lines, valueAdded(lines.FieldByName(QStringLiteral("ServiceChargeNo")).AsString().trimmed()));
        lines.Post();
    }
    datasetDetail.First();
    RefreshTotals();
    RefreshActionStates();
}

// Runs after the base has set the action's state and can only take it back, so a bill the base has
// closed for new lines stays closed.
void TTBC003_ChargeForm::AppendDetailUpdate(TAction* action)
{
    TReceiptBillForm::AppendDetailUpdate(action);
    // A bill made from a source takes no lines of its own.
    if (action && entering() && datasetMaster.Active() && !datasetMaster.FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed().isEmpty())
        action->setEnabled(false);
}

// Follows the base in each change of state with the controls this form has added.
void TTBC003_ChargeForm::SetFormState(uint8_t state)
{
    TReceiptBillForm::SetFormState(state);
    const bool typing = state == FormStates::Append || state == FormStates::Edit;
    if (m_partyType) m_partyType->setEnabled(typing);
    // The tabs belong to a saved bill of the list.
    showTabSheets(!typing);
    // A saved bill is opened for editing without an import, so its source's limits are read here.
    // For a new bill they come with the import.
    if (state == FormStates::Edit) reloadOpenSource();
}

// The base's checks come first, and their refusal ends the matter. A company settling with itself
// is refused by an exception instead of false, so the save does not go on past this point.
bool TTBC003_ChargeForm::CheckBeforePost()
{
    if (!TReceiptBillForm::CheckBeforePost()) return false;
    settleEntry(true);
    // A company settling with itself is no charge.
    if (datasetMaster.FieldByName(QStringLiteral("SquareManTypeNo")).AsString().trimmed() == u"GS" &&
        datasetMaster.FieldByName(QStringLiteral("CAUnitNo")).AsString().trimmed() ==
            datasetMaster.FieldByName(QStringLiteral("ComNo")).AsString().trimmed())
        throw Exception(GetPhrase(6036));
    // Written anew at each save, so it follows a changed operation day.
    datasetMaster.FieldByName(QStringLiteral("SquareDtStartDt")).SetValue(datasetMaster.FieldByName(QStringLiteral("OperationDt")).Value());
    return true;
}

// Clears what belonged to the saved bill only and remembers its party type for InitNewRecord.
void TTBC003_ChargeForm::AfterBillSaved()
{
    TReceiptBillForm::AfterBillSaved();
    // The metering lines are marked now; the next bill is made from others, if any.
    m_rule->SetMeteringLines({});
    if (datasetMaster.Active() && !datasetMaster.IsEmpty())
        m_lastPartyType = datasetMaster.FieldByName(QStringLiteral("SquareManTypeNo")).AsString().trimmed();
    // Customer is the fallback, so that a new bill does not start without a party type.
    if (m_lastPartyType.isEmpty()) m_lastPartyType = QStringLiteral("WLDW");
}

// Makes the query dialog on first use and hands out the same one afterwards, so the conditions
// last entered are still there for the next periodic-bill action. Null only without a data module.
TSeasonQueryDlg* TTBC003_ChargeForm::SeasonQuery()
{
    if (!m_seasonQuery && DataModule()) {
        m_seasonQuery = new TSeasonQueryDlg(nullptr);
        m_seasonQuery->setDataModule(DataModule());
        m_seasonQuery->Initialize();
    }
    return m_seasonQuery;
}

// Makes the ticked bills periodic. The window then turns into the list, because showList is true;
// the list is narrowed by the shared query dialog as it stands, which is not shown here first.
void TTBC003_ChargeForm::SetSeasons()
{
    if (!DataModule()) return;
    const QStringList keys = purchasing::ChosenBillNumbers(*this);
    if (keys.isEmpty()) {
        notice(QStringLiteral("请勾选需要设置的记录!"));
        return;
    }
    TSeasonSetDlg dialog(this);
    dialog.setDataModule(DataModule());
    dialog.Initialize();
    dialog.QueryDlg = SeasonQuery();
    dialog.PopeWhere = BuildPopeWhere(Kind, 202);
    // Set before Execute, which shows the window. The season window hands the same function on to
    // the nested one it opens for "修改".
    dialog.runDialog = [this](TvqDialog& d) { return runDialog(d); };
    dialog.Execute(DataModule()->DBConn, Kind, true, TSeasonSetDlg::SettingsMode, keys);
}

// Asks for the conditions first and opens the list only on OK. The conditions are not passed on:
// the list reads them from the dialog whenever it loads, so a later query from within it works the
// same way.
void TTBC003_ChargeForm::QuerySeasons()
{
    TSeasonQueryDlg* query = SeasonQuery();
    if (!query || runDialog(*query) != mrOk) return;
    TSeasonSetDlg dialog(this);
    dialog.setDataModule(DataModule());
    dialog.Initialize();
    dialog.QueryDlg = query;
    dialog.PopeWhere = BuildPopeWhere(Kind, 202);
    dialog.runDialog = [this](TvqDialog& d) { return runDialog(d); };
    // No bill numbers are needed, as the list finds its own bills; only the settings layout works
    // on numbers handed in.
    dialog.Execute(DataModule()->DBConn, Kind, true, TSeasonSetDlg::ListMode, {});
}

// Shows the periodic bills in this form's own list instead of the season window, so the form's
// usual actions apply to them.
void TTBC003_ChargeForm::ListSeasonBills()
{
    TSeasonQueryDlg* query = SeasonQuery();
    if (!query || runDialog(*query) != mrOk) return;
    TSqlCondition condition = query->GetCondition();
    // Narrows the query to bills of this kind that have a setting in TAF329. The bills made from
    // them have no row there and are not listed.
    condition.sql(QStringLiteral(" AND BlNo IN (SELECT BlNo FROM TAF329 WHERE BlKindNo = ")).value(Kind).sql(QStringLiteral(")"));
    RunQuery(condition, false, true);
}

} // namespace orvia::modules::sales_returns
