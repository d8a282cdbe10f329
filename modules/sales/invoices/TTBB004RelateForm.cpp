/*
 * Lets the user type the invoices to tie to a bill and sends them to the server in one call, or
 * releases a single invoice. ShowSalesInvoiceRelate drives it: after SetParams it either runs
 * DeleteLink without showing the window, or has the rows loaded and the window run. Typed rows
 * live in the in-memory DataSetTBB004; a number is looked up as it is entered, the whole set is
 * checked on OK, and SaveLinks passes it on as text. After a successful write the owner form gets
 * an event.
 */
#include "modules/sales/invoices/TTBB004RelateForm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/ObjectAvailability.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/queryinput/TBillSavedEvent.h"
#include "modules/sales/common/SalesGridParts.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::sales {

namespace {

// The sales invoice books' object: while it is in use every invoice comes from a registered book.
const QString InvoiceBookObject = QStringLiteral("3103");
// Invoices in this book belong to no particular company, so checkInvoiceNo skips the company test
// for them.
const QString CatchAllBook = QStringLiteral("-1");

} // namespace

TTBB004RelateForm::TTBB004RelateForm(TvqDM& dataModule, QWidget* parent) : TvqDialog(parent)
{
    setDataModule(&dataModule);
    setObjectName(QStringLiteral("TBB004RelateForm"));
    setWindowTitle(QStringLiteral("销售发票关联窗"));
    LabelCaption()->setText(QStringLiteral("销售发票关联窗"));
    // OpenRows copies its result by position, so the order of these five definitions must match
    // the column order of its SELECT.
    DataSetTBB004.FieldDefs().Add(QStringLiteral("InvNo"), ftInteger);
    DataSetTBB004.FieldDefs().Add(QStringLiteral("MakeOutSum"), ftCurrency);
    DataSetTBB004.FieldDefs().Add(QStringLiteral("MakeOutDt"), ftDateTime);
    DataSetTBB004.FieldDefs().Add(QStringLiteral("InvStateNo"), ftWideString, 10);
    DataSetTBB004.FieldDefs().Add(QStringLiteral("InvVerifyNo"), ftInteger);
    // This creates the fields, so the labels, formats and the number check can only be set after
    // it.
    DataSetTBB004.CreateDataSet();
    for (const auto& [name, label] : {std::pair{"InvNo", "发票号码"}, {"MakeOutSum", "开票金额"}, {"MakeOutDt", "开票日期"},
                                      {"InvStateNo", "发票状态"}, {"InvVerifyNo", "核销号"}})
        DataSetTBB004.FieldByName(QString::fromLatin1(name)).SetDisplayLabel(QString::fromUtf8(label));
    DataSetTBB004.FieldByName(QStringLiteral("MakeOutSum")).SetDisplayFormat(QStringLiteral("#,##0.00"));
    DataSetTBB004.FieldByName(QStringLiteral("MakeOutDt")).SetDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    DataSetTBB004.FieldByName(QStringLiteral("InvVerifyNo")).SetVisible(false);
    DataSetTBB004.FieldByName(QStringLiteral("InvNo")).OnValidate.add([this](TField& f) { checkInvoiceNo(f); });

    m_source = new TDataSource(this);
    m_source->setDataSet(&DataSetTBB004);
    auto* box = new QVBoxLayout(ClientArea());
    m_grid = new TDBGrid(ClientArea());
    m_grid->setObjectName(QStringLiteral("GridTBB004"));
    m_grid->SetDataSource(m_source);
    box->addWidget(m_grid);
    LayOutColumns(*m_grid, {{"InvNo", "发票号码", 100}, {"MakeOutSum", "开票金额", 100}, {"MakeOutDt", "开票日期", 100},
                            {"InvStateNo", "发票状态", 80, "TAS023", true}});

    m_actions = new TActionList(this, QStringLiteral("ActionList1"));
    ActNew = m_actions->addAction(QStringLiteral("ActNew"), QStringLiteral("新增"));
    ActNew->OnExecute = [this](TAction*) { DataSetTBB004.Append(); };
    actDel = m_actions->addAction(QStringLiteral("actDel"), QStringLiteral("删除"));
    actDel->OnExecute = [this](TAction*) {
        if (!DataSetTBB004.IsEmpty() || DataSetTBB004.State() == dsInsert) DataSetTBB004.Delete();
    };
    // Asked again as rows come and go. ApplyMode shows or hides the action, and testing visibility
    // here keeps it disabled in modes where rows may not be removed.
    actDel->OnUpdate = [this](TAction* a) { a->setEnabled(a->isVisible() && !DataSetTBB004.IsEmpty()); };
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    m_popup->addAction(ActNew);
    m_popup->addAction(actDel);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { m_popup->popup(m_grid->mapToGlobal(at)); });

    m_ok = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    // The window closes only after a successful save; after a refused row or a server error it
    // stays open with the rows as typed.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (SaveLinks()) setModalResult(mrOk);
    });
}

TTBB004RelateForm::~TTBB004RelateForm() = default;

// Must run before OpenRows, which reads the invoice number and the operation from here. The
// operation is normalised once, so later comparisons can be exact.
void TTBB004RelateForm::SetParams(const TSalesInvoiceRelate& params)
{
    m_params = params;
    m_params.operation = params.operation.trimmed().toUpper();
}

void TTBB004RelateForm::FormShow()
{
    TvqDialog::FormShow();
    OpenRows();
}

// Replaces whatever the grid holds with the invoice named in the parameters. With an empty or
// non-numeric number, as when NewInvoices opens the window, the grid starts empty.
void TTBB004RelateForm::OpenRows()
{
    // Keeps checkInvoiceNo quiet while rows are loaded; otherwise an invoice already in use would
    // be refused as it is read in. The guard drops the flag again even if the query throws.
    m_checking = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_checking};
    // A row still being typed is thrown away first, so that it is not posted when the cursor
    // moves.
    if (DataSetTBB004.State() != dsBrowse) DataSetTBB004.Cancel();
    while (!DataSetTBB004.IsEmpty()) {
        DataSetTBB004.First();
        DataSetTBB004.Delete();
    }
    bool ok = false;
    const qlonglong number = m_params.invoiceNo.trimmed().toLongLong(&ok);
    if (ok) {
        auto rows = bills::openRows(DataModule()->DBConn,
                                    QStringLiteral("SELECT InvNo, MakeOutSum, MakeOutDt, InvStateNo, InvVerifyNo FROM TBB004 WHERE InvNo = :No"),
                                    {{QStringLiteral("No"), Variant(number)}});
        for (; !rows->Eof(); rows->Next()) {
            DataSetTBB004.Append();
            for (int i = 0; i < rows->FieldCount(); ++i) DataSetTBB004.Fields(i).SetValue(rows->Fields(i).Value());
            DataSetTBB004.Post();
        }
    }
    DataSetTBB004.First();
    ApplyMode();
}

// RELATE with a bill number allows adding, removing and editing rows. EDIT, or RELATE without a
// bill number, locks the invoice number but leaves amount and date open. Any other operation makes
// the grid read-only with whole-row selection and disables OK.
void TTBB004RelateForm::ApplyMode()
{
    const QString& op = m_params.operation;
    const bool relate = op == u"RELATE", editing = relate || op == u"EDIT";
    const bool rowsAllowed = relate && !m_params.billNo.trimmed().isEmpty();
    // The column is locked by itself only while the grid can be edited; in the other modes the
    // whole grid is read-only anyway.
    if (TColumn* c = m_grid->Columns().FindColumnByField(QStringLiteral("InvNo"))) c->SetReadOnly(editing && !rowsAllowed);
    ActNew->setVisible(rowsAllowed);
    ActNew->setEnabled(rowsAllowed);
    actDel->setVisible(rowsAllowed);
    actDel->setEnabled(rowsAllowed && !DataSetTBB004.IsEmpty());
    m_grid->SetReadOnly(!editing);
    m_grid->SetRowSelect(!editing);
    m_ok->setEnabled(editing);
}

// Does not return: the exception makes the field's validation fail. Callers count on that, since
// the lines after a call go on to accept the number.
void TTBB004RelateForm::refuse(const QString& text, const QString& caption)
{
    MessageBox(this, text, caption, MB_OK | MB_ICONINFORMATION);
    throw Exception(text);
}

void TTBB004RelateForm::checkInvoiceNo(TField& field)
{
    // The rows set while loading, and a check that sets the row's other fields, are not checked again.
    if (m_checking || (DataSetTBB004.State() != dsEdit && DataSetTBB004.State() != dsInsert)) return;
    // An emptied number passes here, so the user can clear the cell; CheckRows refuses it on OK.
    if (field.IsNull() || field.AsString().trimmed().isEmpty()) return;
    m_checking = true;
    // Lowers the flag also when refuse throws; were it left up, no later number would be checked.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_checking};
    const QString caption = QStringLiteral("提示");
    // The outer joins keep an invoice whose book or type has no row of its own; with inner joins
    // it would be reported as not found.
    auto row = bills::openRows(DataModule()->DBConn,
                               QStringLiteral("SELECT I.InvStateNo, I.MakeOutSum, I.MakeOutDt, B.ComNo, I.InvBookNo, T.InvTypeName FROM TBB004 I "
                                              "LEFT OUTER JOIN TBB003 B ON B.InvBookNo = I.InvBookNo "
                                              "LEFT OUTER JOIN TAS022 T ON T.InvTypeNo = B.InvTypeNo WHERE I.InvNo = :No"),
                               {{QStringLiteral("No"), Variant(field.AsLargeInt())}});
    // With the invoice books in use an unknown number is refused. Otherwise it is taken as a blank
    // invoice, and the user fills in amount and date.
    if (row->IsEmpty()) {
        if (IsObjectEnabled(InvoiceBookObject)) refuse(QStringLiteral("未能查找到输入的发票号！"), caption);
        // Registered in book "-1" with the save, not before.
        DataSetTBB004.FieldByName(QStringLiteral("InvStateNo")).SetValue(Variant(QStringLiteral("WY")));
        return;
    }
    // Result columns are read by position: 0 is the state, 1 the amount, 2 the date, 3 the book's
    // company and 4 the book number.
    const QString state = row->Fields(0).AsString().trimmed();
    // The company is tested before the state, so another company's invoice is reported as such
    // even when it is also used or void.
    if (row->Fields(4).AsString().trimmed() != CatchAllBook && row->Fields(3).AsString().trimmed() != m_params.company.trimmed())
        refuse(QStringLiteral("您输入的发票号不属于对应的公司！"), caption);
    if (state == u"YY") refuse(QStringLiteral("你输入的发票已使用！！"), caption);
    if (state == u"ZF") refuse(QStringLiteral("你输入的发票已作废！！"), caption);
    if (state == u"ZX") refuse(QStringLiteral("你输入的发票已被注销！！"), caption);
    DataSetTBB004.FieldByName(QStringLiteral("InvStateNo")).SetValue(Variant(state));
    // The amount is taken over even when it is null, while a missing date leaves the one already
    // in the row.
    DataSetTBB004.FieldByName(QStringLiteral("MakeOutSum")).SetValue(row->Fields(1).Value());
    if (!row->Fields(2).IsNull()) DataSetTBB004.FieldByName(QStringLiteral("MakeOutDt")).SetValue(row->Fields(2).Value());
}

bool TTBB004RelateForm::CheckRows()
{
    const QString caption = GetPhrase(7008);
    const auto fail = [&](const QString& text) {
        MessageBox(this, text, caption, MB_OK | MB_ICONINFORMATION);
        return false;
    };
    // The row being typed is posted first, so that it takes part in the checks and the save. A
    // failing post is shown as a message and does not leave this method as an exception.
    if (DataSetTBB004.State() == dsEdit || DataSetTBB004.State() == dsInsert) {
        try {
            DataSetTBB004.Post();
        } catch (const std::exception& e) {
            return fail(QString::fromUtf8(e.what()));
        }
    }
    if (DataSetTBB004.IsEmpty()) return fail(QStringLiteral("发票号不能为空！"));
    // The walks below move the cursor, so the user's row is remembered and restored before any
    // message appears.
    const TBookmark current = DataSetTBB004.GetBookmark();
    const QString typed = DataSetTBB004.FieldByName(QStringLiteral("InvNo")).AsString().trimmed();
    QString fault;
    Currency total;
    DataSetTBB004.DisableControls();
    int seen = 0;
    for (DataSetTBB004.First(); !DataSetTBB004.Eof(); DataSetTBB004.Next())
        if (!typed.isEmpty() && DataSetTBB004.FieldByName(QStringLiteral("InvNo")).AsString().trimmed() == typed) ++seen;
    // The count includes the current row itself: 1 is normal, 2 means that another row has the
    // same number.
    if (seen > 1) fault = QStringLiteral("发票号重复!");
    // Stops at the first fault, and does not start when a duplicate was found, so one message is
    // shown at a time.
    for (DataSetTBB004.First(); fault.isEmpty() && !DataSetTBB004.Eof(); DataSetTBB004.Next()) {
        const TField& no = DataSetTBB004.FieldByName(QStringLiteral("InvNo"));
        const TField& amount = DataSetTBB004.FieldByName(QStringLiteral("MakeOutSum"));
        // A zero date in the TDateTime convention is 30 December 1899, so a year before 1900 is
        // treated as not filled in.
        const TField& date = DataSetTBB004.FieldByName(QStringLiteral("MakeOutDt"));
        if (no.IsNull() || no.AsString().trimmed().isEmpty()) fault = QStringLiteral("属性“%1”，不能为空。").arg(no.DisplayLabel());
        else if (amount.IsNull() || amount.AsCurrency() == Currency()) fault = QStringLiteral("属性“%1”，必须大于零。").arg(amount.DisplayLabel());
        else if (date.IsNull() || date.AsDateTime().toQDateTime(Qt::UTC).date().year() < 1900)
            fault = QStringLiteral("属性“%1”，不能为空。").arg(date.DisplayLabel());
        else total += amount.AsCurrency();
    }
    if (DataSetTBB004.BookmarkValid(current)) DataSetTBB004.GotoBookmark(current);
    DataSetTBB004.EnableControls();
    if (!fault.isEmpty()) return fail(fault);
    // Reaching the ceiling is allowed: with 3,500 left, rows of 2,000 and 1,500 pass, while 2,000
    // and 1,600 are refused. The total is complete at this point, because a fault has already
    // returned above.
    if (m_params.ownerTable.trimmed().toUpper() == u"TBC046" && total > m_params.maximum)
        return fail(QStringLiteral("最大开票金额为") + m_params.maximum.toString());
    return true;
}

// Returns true only when the server has accepted the rows; the OK button closes the window on
// that.
bool TTBB004RelateForm::SaveLinks()
{
    if (!CheckRows()) return false;
    QStringList lines;
    const TBookmark current = DataSetTBB004.GetBookmark();
    // Each invoice becomes one line of number, amount and date, and the lines are joined by line
    // feeds into a single parameter. The date has a fixed format, so it does not depend on the
    // user's regional settings.
    for (DataSetTBB004.First(); !DataSetTBB004.Eof(); DataSetTBB004.Next())
        lines << QStringLiteral("%1,%2,%3")
                     .arg(DataSetTBB004.FieldByName(QStringLiteral("InvNo")).AsString().trimmed(),
                          DataSetTBB004.FieldByName(QStringLiteral("MakeOutSum")).AsCurrency().toString(),
                          DataSetTBB004.FieldByName(QStringLiteral("MakeOutDt")).AsDateTime().toString(QStringLiteral("yyyy-MM-dd")));
    if (DataSetTBB004.BookmarkValid(current)) DataSetTBB004.GotoBookmark(current);
    try {
        // RegisterUnknown is 1 just when the invoice books are not in use, the same case in which
        // checkInvoiceNo accepts a number it cannot find. The two conditions must stay alike.
        bills::callProcedure(DataModule()->DBConn, QStringLiteral("LinkSalesInvoices;1"),
                             {{QStringLiteral("@OwnerTable"), Variant(m_params.ownerTable.trimmed())},
                              {QStringLiteral("@BlNo"), Variant(m_params.billNo.trimmed())},
                              {QStringLiteral("@Rows"), Variant(lines.join(u'\n'))},
                              {QStringLiteral("@RegisterUnknown"), Variant(IsObjectEnabled(InvoiceBookObject) ? 0 : 1)}});
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), GetPhrase(7008), MB_OK | MB_ICONERROR);
        return false;
    }
    MessageBox(this, GetPhrase(7000), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
    // Runs while the window is still open; the owner has handled the event by the time this
    // returns.
    notifyOwner();
    return true;
}

// Works without the window being shown, so the question is placed over the active window if there
// is one. No is the default button, so a stray Enter releases nothing, and without an invoice
// number the server is not called.
bool TTBB004RelateForm::DeleteLink()
{
    if (MessageBox(QApplication::activeWindow() ? QApplication::activeWindow() : this, GetPhrase(1002), GetPhrase(7008),
                   MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES
        || m_params.invoiceNo.trimmed().isEmpty())
        return false;
    try {
        bills::callProcedure(DataModule()->DBConn, QStringLiteral("ReleaseSalesInvoice;1"),
                             {{QStringLiteral("@OwnerTable"), Variant(m_params.ownerTable.trimmed())},
                              {QStringLiteral("@BlNo"), Variant(m_params.billNo.trimmed())},
                              {QStringLiteral("@InvNo"), Variant(m_params.invoiceNo.trimmed().toLongLong())}});
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), GetPhrase(7008), MB_OK | MB_ICONERROR);
        return false;
    }
    // Told only after the release went through; a failed call has returned above and leaves the
    // owner's list as it is.
    notifyOwner();
    return true;
}

void TTBB004RelateForm::notifyOwner()
{
    // A caller without an owner form learns of the change from the return value alone.
    if (!m_params.ownerForm) return;
    TBillSavedEvent changed(this);
    QCoreApplication::sendEvent(m_params.ownerForm, &changed);
}

// Returns true when rows were saved or the invoice was released, false on cancel or failure. The
// window is a local object, so `run` must not keep a reference to it.
bool ShowSalesInvoiceRelate(TvqDM& dataModule, const TSalesInvoiceRelate& params, const std::function<int(TTBB004RelateForm&)>& run)
{
    TTBB004RelateForm window(dataModule, params.ownerForm);
    window.SetParams(params);
    // Compares the operation as normalised by SetParams, not the caller's text, so "delete " is
    // recognised too.
    if (window.Params().operation == u"DELETE") return window.DeleteLink();
    if (run) {
        // `run` may answer the window without showing it, in which case FormShow would not load
        // the rows, so they are loaded here.
        window.OpenRows();
        return run(window) == mrOk;
    }
    return window.ShowModal() == mrOk;
}

} // namespace orvia::modules::sales
