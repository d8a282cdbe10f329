/*
 * Shows a bill's detail rows in a read-only grid and edits them through a second dataset, in a
 * grid window or a one-row dialog. InitDetail comes first, as it makes the rule and the ticks that
 * the rest relies on; ShowBillDetail then loads a bill. An action loads the rows it needs into
 * datasetDetail and opens an editor or asks for confirmation, and the rule saves the result. After
 * a save, whether it worked or failed, the bill is loaded into datasetResult again, whose open
 * event refreshes ticks and footer.
 */
#include "framework/forms/queryinput/TVQDetailForm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/queryinput/TDetailRule.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "framework/forms/queryinput/TvqQueryInputDialog.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"
#include "platform/ui/grid/VQGridEhFooter.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia {

namespace {

bool editing(const TDataSet& ds) { return ds.State() == dsEdit || ds.State() == dsInsert; }

} // namespace

TVQDetailForm::TVQDetailForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("VQDetailForm"));
    datasetResult.SetName(QStringLiteral("datasetResult"));
    datasetDetail.SetName(QStringLiteral("datasetDetail"));
    for (TADODataSet* ds : {&datasetResult, &datasetDetail}) {
        // With batch locking, posted and deleted rows stay in the client until a batch update.
        // That lets ActDeleteExecute empty the dataset row by row and save once.
        ds->SetLockType(ltBatchOptimistic);
        RegisterDataSet(ds);
    }
    m_srcResult = new TDataSource(this);
    m_srcResult->setDataSet(&datasetResult);
    m_srcDetail = new TDataSource(this);
    m_srcDetail->setDataSet(&datasetDetail);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* panelResult = new QFrame(this);
    panelResult->setObjectName(QStringLiteral("PanelResult"));
    auto* resultLayout = new QVBoxLayout(panelResult);
    resultLayout->setContentsMargins(0, 0, 0, 0);
    m_gridResult = new TDBGrid(panelResult);
    m_gridResult->setObjectName(QStringLiteral("GridResult"));
    m_gridResult->SetDataSource(m_srcResult);
    m_gridResult->SetReadOnly(true);
    m_gridResult->SetRowSelect(true);
    resultLayout->addWidget(m_gridResult);
    layout->addWidget(panelResult);

    // Both edit panels are built hidden on the form and move into their editor when it is first
    // opened.
    m_panelEdit = new QFrame(this);
    m_panelEdit->setObjectName(QStringLiteral("PanelEdit"));
    auto* editLayout = new QVBoxLayout(m_panelEdit);
    editLayout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QToolBar(m_panelEdit);
    bar->setObjectName(QStringLiteral("ToolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    editLayout->addWidget(bar);
    m_gridDetail = new TDBGrid(m_panelEdit);
    m_gridDetail->setObjectName(QStringLiteral("GridDetail"));
    m_gridDetail->SetDataSource(m_srcDetail);
    editLayout->addWidget(m_gridDetail);
    m_panelEdit->hide();
    m_panSingleTable = new QFrame(this);
    m_panSingleTable->setObjectName(QStringLiteral("panSingleTable"));
    new QFormLayout(m_panSingleTable);
    m_panSingleTable->hide();

    m_listEdit = new TActionList(this, QStringLiteral("ActionListEdit"));
    m_listDetail = new TActionList(this, QStringLiteral("ActionListDetail"));
    // Has to run before the toolbar and the popup menu are filled, because Action() finds nothing
    // until the lists have their entries.
    makeActions();
    bar->addAction(Action(QStringLiteral("ActPost")));
    bar->addAction(Action(QStringLiteral("ActCancel")));
    m_popupEdit = new QMenu(this);
    m_popupEdit->setObjectName(QStringLiteral("PopupEdit"));
    // The order here is also the order in which GetMainTableActions returns the actions.
    for (const char* name : {"ActSingleAppend", "ActSingleEdit", "ActSingleDel", "ActNew", "ActEdit", "ActDelete", "ActApportion"})
        m_popupEdit->addAction(Action(QString::fromLatin1(name)));

    // New rows continue the bill's row marks.
    datasetDetail.OnNewRecord.add([this](TDataSet& ds) {
        // The counter advances only when a row takes a mark: after ActNewExecute sets it to 6, new
        // rows get 6, 7, 8.
        if (TField* mark = RowMarkFieldName.isEmpty() ? nullptr : ds.FindField(RowMarkFieldName)) mark->SetValue(m_nextMark++);
    });
    datasetResult.AfterOpen.add([this](TDataSet&) {
        // Attach rebuilds the columns and resets the check-all box, so it comes before the footer.
        // m_marks is still null for an open before InitDetail has made it.
        if (m_marks) m_marks->Attach();
        refreshFooter();
    });
    datasetResult.AfterScroll.add([this](TDataSet&) {
        // Scrolling during a load is ignored, as ShowBillDetail refreshes the actions once at its
        // end.
        if (!m_loading) refreshActions();
    });
}

TVQDetailForm::~TVQDetailForm() = default;

void TVQDetailForm::makeActions()
{
    const struct {
        TActionList* list;
        const char *name, *caption;
        void (TVQDetailForm::*work)();
    } decl[] = {
        {m_listEdit, "ActPost", "确定", &TVQDetailForm::ActPostExecute},
        {m_listEdit, "ActCancel", "取消", &TVQDetailForm::ActCancelExecute},
        {m_listEdit, "ActSingleAppend", "新增", &TVQDetailForm::ActSingleAppendExecute},
        {m_listEdit, "ActSingleEdit", "修改", &TVQDetailForm::ActSingleEditExecute},
        {m_listEdit, "ActSingleDel", "删除", &TVQDetailForm::ActSingleDelExecute},
        {m_listEdit, "ActNew", "新增", &TVQDetailForm::ActNewExecute},
        {m_listEdit, "ActEdit", "修改", &TVQDetailForm::ActEditExecute},
        {m_listEdit, "ActDelete", "删除", &TVQDetailForm::ActDeleteExecute},
        {m_listEdit, "ActApportion", "分摊", &TVQDetailForm::ActApportionExecute},
    };
    for (const auto& d : decl) {
        TAction* a = d.list->addAction(QString::fromLatin1(d.name), QString::fromUtf8(d.caption));
        // The member pointer is copied into the handler because the table is a local that is gone
        // when the action runs.
        a->OnExecute = [this, work = d.work](TAction*) { (this->*work)(); };
    }
    m_listDetail->addAction(QStringLiteral("actAppendDetail"), QStringLiteral("新增"))->OnExecute = [this](TAction*) {
        if (!datasetDetail.Active()) return;
        datasetDetail.Append();
        AfterAppendDetail();
    };
    m_listDetail->addAction(QStringLiteral("actDeleteDetail"), QStringLiteral("删除"))->OnExecute = [this](TAction*) {
        if (datasetDetail.Active() && !datasetDetail.IsEmpty()) datasetDetail.Delete();
    };
}

TAction* TVQDetailForm::Action(const QString& name) const
{
    // Searches both lists and gives null for an unknown name. Many callers use the result
    // unchecked, so the names they pass must match those in makeActions.
    for (TActionList* list : {m_listEdit, m_listDetail})
        if (TAction* a = list->findAction(name)) return a;
    return nullptr;
}

// ------------------------------------------------------------------ set-up

void TVQDetailForm::InitDetail(TvqDM* dataModule, const QString& billKind, const QString& pageCode, int rightsMode,
                               QWidget* parent)
{
    setDataModule(dataModule);
    m_billKind = billKind;
    m_pageCode = pageCode;
    // The tab's object is that of the bill kind.
    int objectNo = -1;
    // The number stays -1 without a data module, for an unknown bill kind or when the kind's
    // ObjectNo is null.
    if (dataModule) {
        TADODataSet kind;
        kind.SetConnection(&dataModule->DBConn);
        kind.SetCommandText(QStringLiteral("SELECT ObjectNo FROM TAS030 WHERE BlKindNo = :Kind"));
        kind.Parameters().ParamByName(QStringLiteral("Kind")).SetValue(billKind);
        kind.Open();
        if (!kind.IsEmpty() && !kind.Fields(0).IsNull()) objectNo = kind.Fields(0).AsInteger();
    }
    ObjectNo = objectNo;
    // Login 1 skips the rights lookup and keeps the tab actions as they are.
    if (dataModule && dataModule->LoginInfo.LoginID != 1) applyTabPope(objectNo, dataModule->LoginInfo.LoginID);
    // Mode 1 hides the one-row actions, mode 2 those of the grid window, and other modes hide
    // none. It runs after applyTabPope, so an action that the rights have shown is still hidden by
    // the mode.
    const char* hidden[3][3] = {{"ActSingleAppend", "ActSingleEdit", "ActSingleDel"}, {"ActNew", "ActEdit", "ActDelete"}, {}};
    if (rightsMode >= 1 && rightsMode <= 2)
        for (const char* name : hidden[rightsMode - 1]) Action(QString::fromLatin1(name))->setVisible(false);

    m_rule = GetDetailRule();
    if (!m_rule) throw EDatabaseError(QStringLiteral("明细页没有业务规则。"));
    m_rule->BillKind = billKind;
    const TDatasetInfo* rows = m_rule->GetDatasetInfo(DetailRuleKind::Rows);
    // The dataset's own command text comes first, then a plain select on the rule's row table, and
    // with neither the text is empty.
    m_rule->DetailSQL = !datasetDetail.CommandText().isEmpty() ? datasetDetail.CommandText()
                        : rows                                 ? QStringLiteral("SELECT * FROM ") + rows->TableName
                                                               : QString();
    // Made before the first query, as the open event uses it and the check field should be there
    // when the dataset opens. Ticks go by the row mark field, or by the row table's key when no
    // mark field is set.
    m_marks = std::make_unique<TResultMarks>(this, m_gridResult, datasetResult, GetResultMarkField(),
                                             RowMarkFieldName.isEmpty() && rows ? rows->KeyField : RowMarkFieldName);
    m_marks->CheckAllBox()->setObjectName(QStringLiteral("DetailCheckBox"));
    // With 0, check-all ticks every row of the bill without asking.
    m_marks->CheckAllLimit = 0;
    m_marks->CreateMarkField();
    m_marks->OnChanged = [this] { refreshFooter(); };
    // Opens the list without rows, so that its columns, ticks and footer are set up before a bill
    // is chosen.
    m_rule->QueryResult(TSqlCondition().sql(QStringLiteral("1 = 2")));
    refreshActions();
    if (parent) {
        // setParent hides a widget, hence the show() below.
        setParent(parent);
        if (!parent->layout()) new QVBoxLayout(parent);
        parent->layout()->setContentsMargins(0, 0, 0, 0);
        parent->layout()->addWidget(this);
        show();
    }
}

void TVQDetailForm::RegisterTabAction(const QString& pageCode, const QString& handleNo, TAction* action)
{
    // The key joins both codes, as in "2_5", and has to match what applyTabPope puts together from
    // the rights table. Actions must be registered by the time InitDetail applies the rights, at
    // the latest in BeforeApplyTabPope.
    m_tabActions[pageCode + u'_' + handleNo] = action;
}

void TVQDetailForm::applyTabPope(int objectNo, int loginId)
{
    BeforeApplyTabPope();
    // Read after the hook, which may still register actions. With none registered the rights are
    // not queried.
    if (m_tabActions.empty()) return;
    TADODataSet rights;
    rights.SetConnection(&DataModule()->DBConn);
    rights.SetCommandText(
        QStringLiteral("SELECT SepPagesNo, HandleNo FROM TAQ016 WHERE LoginID = :LoginID AND ObjectNo = :ObjectNo"));
    rights.Parameters().ParamByName(QStringLiteral("LoginID")).SetValue(loginId);
    rights.Parameters().ParamByName(QStringLiteral("ObjectNo")).SetValue(objectNo);
    rights.Open();
    // All registered actions are hidden first, so one without a rights row stays hidden.
    for (auto& [key, action] : m_tabActions) action->setVisible(false);
    for (rights.First(); !rights.Eof(); rights.Next()) {
        // Trimmed because fixed-width columns come back padded with blanks, and a padded code
        // would miss its key in the map.
        const QString key = rights.Fields(0).AsString().trimmed() + u'_' + rights.Fields(1).AsString().trimmed();
        if (auto it = m_tabActions.find(key); it != m_tabActions.end()) it->second->setVisible(true);
    }
}

// ------------------------------------------------------------------ loading

TSqlCondition TVQDetailForm::billCondition(bool withMarks) const
{
    const TDatasetInfo* list = m_rule->GetDatasetInfo(DetailRuleKind::List);
    const TDatasetInfo* rows = m_rule->GetDatasetInfo(DetailRuleKind::Rows);
    TSqlCondition c = m_rule->BillCondition(rows ? *rows : *list);
    // Rows are picked by TickFieldName when it is set, otherwise by the row mark. With neither,
    // the condition covers the whole bill even when marks are asked for.
    const QString key = TickFieldName.isEmpty() ? RowMarkFieldName : TickFieldName;
    if (!withMarks || key.isEmpty()) return c;
    QStringList marks = m_marks->Keys();
    // Without ticks the current row stands in for them. With ticks on 3 and 5 the condition takes
    // those two rows, wherever the cursor is.
    if (marks.isEmpty()) {
        const TField* mark = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FindField(key) : nullptr;
        if (mark) marks << mark->AsString();
    }
    // With neither ticks nor a current row the condition stays that of the whole bill.
    // RefreshActions disables ActEdit and ActDelete while the list is empty.
    if (marks.isEmpty()) return c;
    return c.sql(QStringLiteral(" and ") + key + QStringLiteral(" in ")).valueList(marks);
}

void TVQDetailForm::ShowBillDetail(const QString& billNo)
{
    // Keeps the scroll events of the load from refreshing the actions. Done clears the flag even
    // if the query throws; left set, it would stop later scrolls from updating them.
    m_loading = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_loading};
    m_billNo = billNo;
    // Set before BillCondition is called, which is not given the number.
    m_rule->BillNo = billNo;
    const TDatasetInfo* list = m_rule->GetDatasetInfo(DetailRuleKind::List);
    if (list) m_rule->QueryResult(m_rule->BillCondition(*list));
    refreshFooter();
    refreshActions();
}

void TVQDetailForm::refreshActions() { RefreshActions(); }

void TVQDetailForm::RefreshActions()
{
    const bool rows = datasetResult.Active() && !datasetResult.IsEmpty();
    // These need an existing row; the actions that add rows are left as they are.
    for (const char* name : {"ActEdit", "ActDelete", "ActSingleEdit", "ActSingleDel"}) Action(QString::fromLatin1(name))->setEnabled(rows);
}

void TVQDetailForm::refreshFooter()
{
    if (!m_marks || !datasetResult.Active()) return;
    // The footer is set up on the first call with an open dataset, since its fields are not known
    // earlier. If no field can be summed, no footer results and the next call looks again.
    if (!m_marks->HasFooter()) {
        // Names are compared in upper case, so spelling does not matter. An empty list of excluded
        // fields leaves ",ROWNO" for a field RowNo, and the empty part is dropped.
        const QStringList skip = (GetNoSumFields() + u',' + RowNoFieldName).toUpper().split(u',', Qt::SkipEmptyParts);
        QStringList sums;
        for (int i = 0; i < datasetResult.FieldCount(); ++i) {
            const TField& f = datasetResult.Fields(i);
            const QString upper = f.FieldName().toUpper();
            if (f.Visible() && IsSummableField(f) && !skip.contains(upper) && upper != u"ID" &&
                upper != RowMarkFieldName.toUpper())
                sums << f.FieldName();
        }
        // The label goes under the row number, or under BlNo if there is none. If the dataset has
        // neither field, an empty name is passed and the footer gets no label.
        const QString caption = datasetResult.FindField(RowNoFieldName) ? RowNoFieldName : QStringLiteral("BlNo");
        m_marks->InitFooter(sums, datasetResult.FindField(caption) ? caption : QString());
    }
    m_marks->RefreshFooter();
}

QList<QAction*> TVQDetailForm::GetMainTableActions() const
{
    QList<QAction*> out;
    if (!datasetResult.Active()) return out;
    if (datasetResult.IsEmpty()) {
        // On an empty list at most one action is offered, the first visible one. If that one is
        // disabled the search still stops and the result is empty: with ActSingleAppend hidden,
        // ActNew is tried next.
        for (const char* name : {"ActSingleAppend", "ActNew", "ActApportion"})
            if (TAction* a = Action(QString::fromLatin1(name)); a->isVisible()) {
                if (a->isEnabled()) out << a;
                break;
            }
        return out;
    }
    for (QAction* a : m_popupEdit->actions())
        if (a->isVisible() && a->isEnabled()) out << a;
    return out;
}

// ------------------------------------------------------------------ editors

void TVQDetailForm::openEditWindow()
{
    // The window is built once and reused. The panel moves into it for good, and show() undoes the
    // hiding done in the constructor.
    if (!m_editWindow) {
        m_editWindow = new TForm(this);
        m_editWindow->setWindowFlags(Qt::Dialog);
        auto* l = new QVBoxLayout(m_editWindow);
        l->setContentsMargins(0, 0, 0, 0);
        m_panelEdit->setParent(m_editWindow);
        l->addWidget(m_panelEdit);
        m_panelEdit->show();
        m_editWindow->resize(std::max(m_panelEdit->sizeHint().width(), 600), 400);
    }
    m_editWindow->setWindowTitle(windowTitle() + QStringLiteral(" 编辑窗"));
}

void TVQDetailForm::openSingleDialog()
{
    if (m_single) return;
    m_single = new TvqQueryInputDialog(this);
    m_single->setDataModule(DataModule());
    m_single->setWindowTitle(QStringLiteral("录入窗"));
    m_single->ContinueBox->hide();
    m_single->ContCopyAppend->hide();
    // The dialog's buttons run this form's own post and cancel actions, so both editors share one
    // way to save and to close.
    m_single->YesAction = Action(QStringLiteral("ActPost"));
    m_single->CancelAction = Action(QStringLiteral("ActCancel"));
    m_single->btnYes->show();
    m_single->btnCancel()->show();
    m_single->ToolButtonPost->setAction(Action(QStringLiteral("ActPost")));
    m_single->ToolButtonCancel->setAction(Action(QStringLiteral("ActCancel")));
    // Runs after the two buttons above got their actions; buttons still without one are hidden.
    for (QToolButton* b : m_single->ToolBar->findChildren<QToolButton*>())
        if (!b->defaultAction()) b->hide();
    m_panSingleTable->setParent(m_single->InputArea);
    m_single->InputArea->layout()->addWidget(m_panSingleTable);
    m_panSingleTable->show();
    m_single->resize(m_panSingleTable->sizeHint().width() + 2, m_single->height());
}

int TVQDetailForm::showEditor(TForm& editor)
{
    // Remembered so that closeEditor, called from the post or cancel action while the editor is
    // open, knows which one to close. ShowModal returns after that.
    m_openEditor = &editor;
    return runEditor ? runEditor(editor) : editor.ShowModal();
}

void TVQDetailForm::closeEditor()
{
    TForm* editor = m_openEditor;
    // Cleared first, so a second call finds no editor and does nothing.
    m_openEditor = nullptr;
    if (!editor) return;
    if (auto* dialog = qobject_cast<TvqBaseCustDialog*>(editor)) dialog->CloseConfirmed = true;
    // Ends the modal loop if one is running. Under runEditor there may be none, and hide() alone
    // then closes the editor.
    if (editor->isModalRunning()) editor->setModalResult(mrOk);
    editor->hide();
}

void TVQDetailForm::ActNewExecute()
{
    // The bill's rows give the next row mark, which survives the empty reopen.
    m_rule->QueryDetail(billCondition(false));
    // One more than the highest mark in the bill: rows marked 1, 2 and 5 give 6, and a bill
    // without rows gives 1. Gaps are not filled, so a new row cannot take a mark still in use.
    m_nextMark = 1;
    if (!RowMarkFieldName.isEmpty() && datasetDetail.FindField(RowMarkFieldName)) {
        TDataSet view;
        // Reading through a clone leaves the cursor of datasetDetail where it is.
        view.Clone(datasetDetail);
        for (view.First(); !view.Eof(); view.Next())
            m_nextMark = std::max(m_nextMark, view.FieldByName(RowMarkFieldName).AsInteger() + 1);
    }
    // Opened again without rows, so the window shows just the new ones and the save does not touch
    // the rest of the bill.
    m_rule->QueryDetail(TSqlCondition().sql(QStringLiteral("1=2")));
    EditMode = 0;
    openEditWindow();
    showEditor(*m_editWindow);
}

void TVQDetailForm::ActEditExecute()
{
    if (!CanEdit()) return;
    // Loads the ticked rows, or the current row when none is ticked.
    m_rule->QueryDetail(billCondition(true));
    EditMode = 1;
    openEditWindow();
    showEditor(*m_editWindow);
}

void TVQDetailForm::ActApportionExecute()
{
    if (!CanEdit()) return;
    // Unlike ActEditExecute, no ticks here means all rows of the bill and not just the current
    // one.
    m_rule->QueryDetail(billCondition(m_marks->Ticked() > 0));
    EditMode = 3;
    openEditWindow();
    // A bill without rows starts with one blank row. The state test avoids a second one when a row
    // is already being entered.
    if (datasetDetail.IsEmpty() && !editing(datasetDetail)) datasetDetail.Append();
    showEditor(*m_editWindow);
}

QString TVQDetailForm::GetDeleteQuestion() const { return PhraseOr(1002, QStringLiteral("确定要删除当前记录吗？")); }

void TVQDetailForm::ActDeleteExecute()
{
    if (!CanDelete()) return;
    m_rule->QueryDetail(billCondition(true));
    if (messageBox(this, GetDeleteQuestion(), PhraseOr(7008, QStringLiteral("提示")),
                   MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) == IDCANCEL)
        return;
    EditMode = 2;
    try {
        // Goes back to the first row before each delete until none is left. The rows leave the
        // client's copy here, and Save then writes the deletions together.
        while (!datasetDetail.IsEmpty()) {
            datasetDetail.First();
            datasetDetail.Delete();
        }
        m_rule->Save(2);
        notifyOwner();
    } catch (const std::exception& e) {
        showSaveError(e);
    }
    // Reached after success and after failure. Following a failed save it brings back the rows
    // that are still stored.
    ShowBillDetail(m_billNo);
}

void TVQDetailForm::ActSingleAppendExecute()
{
    m_rule->QueryDetail(billCondition(false));
    openSingleDialog();
    // The rows of the bill are loaded already, and the new one joins them. AfterAppendDetail runs
    // before the dialog opens, so what it fills in is there from the start.
    datasetDetail.Append();
    AfterAppendDetail();
    showEditor(*m_single);
}

void TVQDetailForm::ActSingleEditExecute()
{
    m_rule->QueryDetail(billCondition(false));
    const TDatasetInfo* rows = m_rule->GetDatasetInfo(DetailRuleKind::Rows);
    const QString key = RowMarkFieldName.isEmpty() ? rows->KeyField : RowMarkFieldName;
    const TField* current = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FindField(key) : nullptr;
    // The list may be older than the tables. If the row is no longer among the bill's rows, Locate
    // fails and no dialog opens. CanEdit comes after it and so sees the row to be edited as the
    // current one.
    if (!current || !datasetDetail.Locate(key, current->Value())) return;
    if (!CanEdit()) return;
    openSingleDialog();
    datasetDetail.Edit();
    showEditor(*m_single);
}

void TVQDetailForm::ActSingleDelExecute()
{
    const TDatasetInfo* rows = m_rule->GetDatasetInfo(DetailRuleKind::Rows);
    const QString key = RowMarkFieldName.isEmpty() ? rows->KeyField : RowMarkFieldName;
    const TField* current = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FindField(key) : nullptr;
    if (!current) return;
    // Narrows the load to the one current row, whatever is ticked, so the single Delete below
    // cannot hit another.
    m_rule->QueryDetail(billCondition(false).sql(QStringLiteral(" and ") + key + QStringLiteral(" = ")).value(current->Value()));
    // The load finds nothing if the row has been removed since the list was read.
    if (!CanDelete() || datasetDetail.IsEmpty()) return;
    if (messageBox(this, GetDeleteQuestion(), PhraseOr(7008, QStringLiteral("提示")),
                   MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) == IDCANCEL)
        return;
    EditMode = 2;
    try {
        datasetDetail.Delete();
        m_rule->Save(2);
    } catch (const std::exception& e) {
        showSaveError(e);
    }
    // This path tells the owner nothing.
    ShowBillDetail(m_billNo);
}

void TVQDetailForm::DeleteEmptyRows()
{
    if (!datasetDetail.Active()) return;
    auto empty = [this] {
        // Looks at the columns after the frozen ones that the operator can fill in. Read-only
        // columns are passed over, since a value there is no sign of input; a row with no column
        // left to judge counts as empty.
        for (int i = m_gridDetail->FrozenCols(); i < m_gridDetail->Columns().Count(); ++i) {
            const TColumn& c = m_gridDetail->Columns()[i];
            const TField* f = c.Field();
            if (c.FieldName().isEmpty() || c.ReadOnly() || !f || f->ReadOnly()) continue;
            // OnNewRecord fills the mark by itself, so it would make an untouched row look used.
            if (f->FieldName().compare(RowMarkFieldName, Qt::CaseInsensitive) == 0) continue;
            const QString text = f->DisplayText().trimmed();
            // "0" and "0.00" count as blank, while a field showing "0.000" counts as filled.
            if (!text.isEmpty() && text != u"0" && text != u"0.00") return false;
        }
        return true;
    };
    // Holds back the scroll handlers while the loop walks the rows, until the function ends.
    auto quiet = datasetDetail.AfterScroll.suspend();
    datasetDetail.First();
    while (!datasetDetail.Eof()) {
        // Removes new rows only; a stored row stays even if it has been blanked. After a delete
        // the cursor already stands on the following row, and calling Next as well would skip it.
        if (datasetDetail.RecordStatus() == RowStatus::New && empty()) datasetDetail.Delete();
        else datasetDetail.Next();
    }
}

void TVQDetailForm::ActPostExecute()
{
    // A pending cell edit ends first.
    m_gridResult->setFocus();
    try {
        // The row in entry is posted first, so that DeleteEmptyRows can judge it like the others.
        if (editing(datasetDetail)) datasetDetail.Post();
        DeleteEmptyRows();
        // A refusal returns before the reload and leaves the editor open for correction.
        if (!CanPost()) return;
        m_rule->Save(1);
        // The owner hears of the save before the editor closes. An exception from its handler is
        // reported like a failed save and also leaves the editor open.
        notifyOwner();
        closeEditor();
    } catch (const std::exception& e) {
        // The editor stays open with the rows as they were.
        showSaveError(e);
    }
    ShowBillDetail(m_billNo);
}

void TVQDetailForm::ActCancelExecute()
{
    if (messageBox(this, PhraseOr(1003, QStringLiteral("确定要取消当前操作吗？")), PhraseOr(7008, QStringLiteral("提示")),
                   MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) == IDCANCEL)
        return;
    // Nothing is saved and the list is not reloaded. The abandoned rows stay in datasetDetail
    // until the next action's QueryDetail replaces them.
    closeEditor();
}

void TVQDetailForm::notifyOwner()
{
    if (OnSaved) OnSaved(*this);
}

void TVQDetailForm::showSaveError(const std::exception& e)
{
    messageBox(this, FailedOperationText(e), PhraseOr(1009, QStringLiteral("错误")), MB_OK | MB_ICONINFORMATION);
}

} // namespace orvia
