/*
 * Reads the remarks of a bill from VAF208 into a read-only grid and sends additions, changes and
 * deletions to the server through one stored procedure. ShowRemarks fixes the bill; later reloads
 * and writes go by the kind and number it keeps, so it has to come before them. A new or changed
 * text passes from the shared edit dialog through write, which turns an exception into a message,
 * to saveRemark. After a success the list is read anew and heirs are told through RemarksChanged.
 * The same query also feeds the remark lines in the hint of a result list.
 */
#include "framework/forms/TBillRemarkDialog.h"

#include "platform/ui/style/TInputStyle.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TRule.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Gbk.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

namespace {

// The remarks of one bill with their authors' names, oldest first.
QString RemarksSql()
{
    // RecordManNo and ID are not shown in the dialog but must stay selected: the first decides who
    // may change a remark, the second finds its row again after a reload.
    return QStringLiteral("SELECT EmpNm, RecordTime, BlMemo, RecordManNo, ID FROM VAF208 WHERE BlKindNo = :Kind AND BlNo = :BlNo "
                          "ORDER BY ID");
}

// The numbers go to the server as @Mode, so they must stay in step with the procedure.
enum RemarkMode { RemarkAdd = 0, RemarkChange = 1, RemarkDelete = 2 };

// The one way a remark is written: the server takes its author and time and
// checks that only the author (or an all-rights operator) changes it.
Variant saveRemark(TADOConnection& connection, int mode, const Variant& id, const QString& kind, const QString& blNo,
                   const QString& memo)
{
    auto proc = bills::callProcedure(connection, QStringLiteral("SaveBillRemark;1"),
                                     {{QStringLiteral("@Mode"), Variant(mode)},
                                      {QStringLiteral("@ID"), id},
                                      {QStringLiteral("@BlKindNo"), Variant(kind)},
                                      {QStringLiteral("@BlNo"), Variant(blNo)},
                                      {QStringLiteral("@Memo"), Variant(memo)}});
    // AppendRemark relies on the @ID read back here to find the row it has just added; for a new
    // remark the value passed in is empty.
    return proc->Parameters().ParamByName(QStringLiteral("@ID")).Value;
}

} // namespace

QString BillRemarkLines(TADOConnection& connection, const QString& blKindNo, const QString& blNo)
{
    TADODataSet rows;
    rows.SetConnection(&connection);
    rows.SetCommandText(RemarksSql());
    rows.Parameters().ParamByName(QStringLiteral("BlNo")).SetValue(blNo);
    rows.Parameters().ParamByName(QStringLiteral("Kind")).SetValue(blKindNo);
    rows.Open();
    QStringList lines;
    // The three texts are filled in by one arg call, so a "%1" typed in a remark stays as it is.
    // With chained calls it would be taken for a placeholder.
    for (rows.First(); !rows.Eof(); rows.Next())
        lines << QStringLiteral("【%1 %2 %3】")
                     .arg(rows.FieldByName(QStringLiteral("EmpNm")).AsString(),
                          rows.FieldByName(QStringLiteral("RecordTime")).AsString(),
                          rows.FieldByName(QStringLiteral("BlMemo")).AsString());
    return lines.join(u'\n');
}

void ShowBillMemoHint(TvqBaseInputForm& form)
{
    const TDataSet& list = form.datasetResult;
    const bool rows = list.Active() && !list.IsEmpty();
    // Each pointer depends on the one before it: without rows there is no memo field, and without
    // a memo field the bill number is not looked up. The test of "no" below therefore covers all
    // three cases.
    const TField* memo = rows ? list.FindField(QStringLiteral("Memo")) : nullptr;
    const TField* no = memo ? list.FindField(form.GetBlNoFieldName()) : nullptr;
    QString text;
    if (no && !no->AsString().isEmpty()) {
        if (const QString own = memo->AsString(); !own.isEmpty()) text += own + u'\n';
        try {
            if (form.DataModule() && form.GetRule())
                if (const QString remarks = BillRemarkLines(form.DataModule()->DBConn, form.GetRule()->BlKindNo(), no->AsString());
                    !remarks.isEmpty())
                    text += remarks + u'\n';
        } catch (const std::exception&) {
            // Without its remarks the hint shows the memo alone.
        }
    }
    // An empty text is set too, so the hint of the row shown before does not linger.
    form.ResultGrid()->setToolTip(text.isEmpty() ? QString() : QStringLiteral("备注：\n") + text);
    form.ResultGrid()->setToolTipDuration(5000);
}

TBillRemarkDialog::TBillRemarkDialog(TADOConnection& connection, QWidget* parent)
    : TvqDialog(parent), m_connection(connection)
{
    setWindowTitle(QStringLiteral("单据批注"));
    btnCancel()->setText(QStringLiteral("关闭"));
    auto* layout = new QVBoxLayout(ClientArea());
    m_title = new QLabel(ClientArea());
    m_title->setObjectName(QStringLiteral("DtViewTitle"));
    layout->addWidget(m_title);
    m_remarks.SetConnection(&m_connection);
    m_source = new TDataSource(this);
    m_source->setDataSet(&m_remarks);
    m_view = new TDBGrid(ClientArea());
    m_view->setObjectName(QStringLiteral("DtView"));
    m_view->SetDataSource(m_source);
    m_view->SetReadOnly(true);
    m_view->SetRowSelect(true);
    layout->addWidget(m_view);
    m_actions = new TActionList(this, QStringLiteral("ActionList1"));
    // Makes an action and a button that runs it. The button's name is "btn" plus the action's name
    // without its first three letters: "actDel" gives "btnDel". The button follows the action's
    // enabled state, so callers switch the action and leave the button alone.
    auto add = [&](const char* name, const char* caption, void (TBillRemarkDialog::*work)()) {
        TAction* a = m_actions->addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
        a->OnExecute = [this, work](TAction*) { (this->*work)(); };
        QPushButton* b = AddButton(QStringLiteral("btn") + QString::fromLatin1(name).mid(3), a->text());
        connect(b, &QPushButton::clicked, a, [a] { a->Execute(); });
        connect(a, &QAction::changed, b, [a, b] { b->setEnabled(a->isEnabled()); });
        return a;
    };
    // Added right to left: 新增, 修改, 删除 before 关闭.
    m_delete = add("actDel", "删除", &TBillRemarkDialog::DeleteRemark);
    m_edit = add("actEdit", "修改", &TBillRemarkDialog::EditRemark);
    m_append = add("actAppend", "新增", &TBillRemarkDialog::AppendRemark);
    // "查询" is part of the dialog but not shown.
    AddButton(QStringLiteral("btnQuery"), QStringLiteral("查询"))->hide();
    // Runs after every open, because each reload closes and reopens the dataset, and sets format,
    // hidden columns and widths again.
    m_remarks.AfterOpen.add([this](TDataSet& ds) {
        ds.FieldByName(QStringLiteral("RecordTime")).SetDisplayFormat(QStringLiteral("yyyy-mm-dd hh:nn"));
        for (const char* hidden : {"RecordManNo", "ID"}) ds.FieldByName(QString::fromLatin1(hidden)).SetVisible(false);
        TGridColumnAutoFit(m_view).AutoFit();
    });
}

// The trimmed number is used for the query, for later writes and in the title: " A01 " with the
// title "批注" and addNumber set gives "批注(A01)".
void TBillRemarkDialog::ShowRemarks(const QString& blNo, const QString& blKindNo, bool addNumber, const QString& title)
{
    m_no = blNo.trimmed();
    m_kind = blKindNo;
    LoadRemarks(m_kind, m_no);
    m_title->setText(addNumber ? title + u'(' + m_no + u')' : title);
}

// Changes what is listed but not m_kind and m_no. Writes and RefreshRemarks still go to the bill
// given to ShowRemarks.
void TBillRemarkDialog::LoadRemarks(const QString& blKindNo, const QString& blNo)
{
    m_remarks.Close();
    m_remarks.SetCommandText(RemarksSql());
    m_remarks.Parameters().ParamByName(QStringLiteral("BlNo")).SetValue(blNo);
    m_remarks.Parameters().ParamByName(QStringLiteral("Kind")).SetValue(blKindNo);
    m_remarks.Open();
}

void TBillRemarkDialog::RefreshRemarks()
{
    // Taken before the reload, which loses the current row; stays empty when nothing is listed.
    const Variant current = m_remarks.Active() && !m_remarks.IsEmpty() ? m_remarks.FieldByName(QStringLiteral("ID")).Value()
                                                                       : Variant();
    // One repaint for the whole reload.
    setUpdatesEnabled(false);
    // The destructor switches painting back on even when the reload throws; otherwise the dialog
    // would stay frozen. RemarksChanged below still runs with painting off, so what an heir alters
    // there appears in the same repaint.
    struct Redraw {
        QWidget* w;
        ~Redraw() { w->setUpdatesEnabled(true); }
    } redraw{this};
    LoadRemarks(m_kind, m_no);
    // After a deletion the ID is no longer in the list, and the result of the search is
    // deliberately not needed.
    if (!current.isEmpty()) m_remarks.Locate(QStringLiteral("ID"), current);
    RemarksChanged();
}

// Counts per UTF-16 unit: "ab" and one Chinese character give 1 + 1 + 2 = 4, and 300 Chinese
// characters just fill the 600 bytes.
int TBillRemarkDialog::RemarkBytes(const QString& text)
{
    int bytes = 0;
    for (const QChar c : text) bytes += unitBytes(c);
    return bytes;
}

int TBillRemarkDialog::unitBytes(QChar c)
{
    // What GBK cannot hold is stored as "?" (one byte); counted as two, it never overruns.
    const int count = gbkUnit(c.unicode()).count;
    return count == 0 ? 2 : count;
}

// m_editText is null until this has run, so the other methods reach it through EditText or runEdit
// first.
TvqDialog& TBillRemarkDialog::EditDialog()
{
    if (m_editDialog) return *m_editDialog;
    m_editDialog = new TvqDialog(this);
    m_editDialog->setWindowTitle(QStringLiteral("编辑批注"));
    m_editDialog->setWindowFlags(Qt::Dialog);
    auto* layout = new QVBoxLayout(m_editDialog->ClientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    m_editText = new QPlainTextEdit(m_editDialog->ClientArea());
    m_editText->setObjectName(QStringLiteral("memRemark"));
    m_editText->setFrameShape(QFrame::NoFrame);
    layout->addWidget(m_editText);
    // The text keeps within what the remark column holds.
    connect(m_editText, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_editText->toPlainText();
        // This return also ends the recursion: setPlainText below raises textChanged again, and
        // the shortened text stops here.
        if (RemarkBytes(text) <= MaxRemarkBytes) return;
        QString kept;
        int bytes = 0;
        // Keeps the longest beginning that fits. With 599 bytes taken, a Chinese character makes
        // 601, so it and everything after it are dropped; text inserted in the middle therefore
        // pushes characters off the end.
        for (const QChar c : text) {
            bytes += unitBytes(c);
            if (bytes > MaxRemarkBytes) break;
            kept += c;
        }
        m_editText->setPlainText(kept);
        // setPlainText puts the cursor at the start, where further typing would land in front of
        // the text.
        m_editText->moveCursor(QTextCursor::End);
    });
    QPushButton* ok = m_editDialog->AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, [this] { checkEditClose(); });
    SetInputStyles(m_editDialog);
    return *m_editDialog;
}

QPlainTextEdit* TBillRemarkDialog::EditText()
{
    EditDialog();
    return m_editText;
}

// "确定" closes the dialog with mrOk only when the text is more than blanks. Otherwise the dialog
// stays open, and while a remark is being changed its stored text is put back.
void TBillRemarkDialog::checkEditClose()
{
    if (!m_editText->toPlainText().trimmed().isEmpty()) {
        m_editDialog->setModalResult(mrOk);
        m_editDialog->close();
        return;
    }
    messageBox(m_editDialog, QStringLiteral("备注内容不能为空"), captionHint(), MB_OK | MB_ICONINFORMATION);
    if (m_editing) m_editText->setPlainText(m_editedText);
}

int TBillRemarkDialog::runEdit()
{
    TvqDialog& dialog = EditDialog();
    return runEditDialog ? runEditDialog(dialog) : dialog.ShowModal();
}

// False means that nothing should be taken as written: the callers then return before reloading,
// and the list stays as it was. Only exceptions derived from std::exception are caught.
bool TBillRemarkDialog::write(const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        // A remark that was not stored is said so, not passed over.
        const auto* own = dynamic_cast<const Exception*>(&e);
        messageBox(this, own ? own->message() : QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
        return false;
    }
}

void TBillRemarkDialog::AppendRemark()
{
    EditText()->clear();
    // Tells checkEditClose that there is no stored text to put back.
    m_editing = false;
    if (runEdit() != mrOk) return;
    const QString text = m_editText->toPlainText().trimmed();
    // Needed although checkEditClose refuses blanks, since a runEditDialog handler can answer mrOk
    // without passing through it.
    if (text.isEmpty()) return;
    Variant id;
    if (!write([&] { id = saveRemark(m_connection, RemarkAdd, Variant(), m_kind, m_no, text); })) return;
    LoadRemarks(m_kind, m_no);
    // Without a returned ID, or when it is not found, the last row is taken: the list is ordered
    // by ID, so that is the one with the highest.
    if (id.isEmpty() || !m_remarks.Locate(QStringLiteral("ID"), id)) m_remarks.Last();
    RemarksChanged();
}

// The author's number is compared with the operator's HandlerNo, both trimmed. An empty author
// matches nobody, which leaves such a remark to all-rights operators. They get true on an empty
// list as well, so callers must still check for a row.
bool TBillRemarkDialog::CanChangeRemark()
{
    TvqDM* dm = TvqDM::Instance();
    if (!dm) return false;
    const QString author = m_remarks.Active() && !m_remarks.IsEmpty()
                               ? m_remarks.FieldByName(QStringLiteral("RecordManNo")).AsString().trimmed()
                               : QString();
    if (!author.isEmpty() && author == dm->LoginInfo.HandlerNo.trimmed()) return true;
    return IsAllRightsOperator(dm->LoginInfo.LoginID);
}

void TBillRemarkDialog::EditRemark()
{
    if (!CanChangeRemark()) {
        messageBox(this, QStringLiteral("该批注不是您录入的，不能修改!"), captionHint(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!m_remarks.Active() || m_remarks.IsEmpty()) return;
    m_editing = true;
    // Clears m_editing on every way out, including a cancelled dialog, a failed write or an
    // exception.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_editing};
    m_editedText = m_remarks.FieldByName(QStringLiteral("BlMemo")).AsString();
    // Held from before the dialog opens: an heir's timer can reload the list while the dialog is
    // up, and the write must still reach the remark whose text was shown.
    const Variant id = m_remarks.FieldByName(QStringLiteral("ID")).Value();
    EditText()->setPlainText(m_editedText);
    if (runEdit() != mrOk) return;
    const QString text = m_editText->toPlainText().trimmed();
    if (text.isEmpty()) return;
    if (!write([&] { saveRemark(m_connection, RemarkChange, id, m_kind, m_no, text); })) return;
    LoadRemarks(m_kind, m_no);
    m_remarks.Locate(QStringLiteral("ID"), id);
    RemarksChanged();
}

void TBillRemarkDialog::DeleteRemark()
{
    if (!CanChangeRemark()) {
        messageBox(this, QStringLiteral("该批注不是您录入的，不能删除!"), captionHint(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!m_remarks.Active() || m_remarks.IsEmpty()) return;
    // Cancel is the default button, so pressing Enter at once deletes nothing.
    if (messageBox(this, QStringLiteral("确定要删除此记录吗？"), QStringLiteral("提示："),
                   MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) == IDCANCEL)
        return;
    const Variant id = m_remarks.FieldByName(QStringLiteral("ID")).Value();
    // Refused or failed, the remark stays listed.
    if (!write([&] { saveRemark(m_connection, RemarkDelete, id, m_kind, m_no, QString()); })) return;
    // Calls RemarksChanged itself, so it is not called again here.
    RefreshRemarks();
}

} // namespace orvia
