/*
 * Three modal dialogs edit who approves at the nodes of an approval flow: a two-list picker of
 * operators, a grid of one approver's extra conditions, and a grid that switches one approver on
 * or off across the nodes of the paths. Each dialog's Open wraps the rule in a RuleHolder and
 * stores the keys that later loads and saves use, so it has to run first. The lists of people come
 * from SQL in the dialogs, while condition rows, path grids and saving go through the rule. The
 * two grid dialogs edit a client copy of the loaded rows, and a change of person reaches the load
 * through a single-shot timer.
 */
#include "modules/system/approval/dialogs/ApproverDialogs.h"

#include "modules/system/approval/TPopeExamineRule.h"

#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/input/TBillRunReport.h"
#include "framework/dialogs/pick/PickRegistry.h"
#include "framework/dialogs/pick/PickerCatalogue.h"
#include "framework/dialogs/pick/PickRowSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "modules/system/approval/ApprovalGridLook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace orvia::modules::system {

namespace {

const char* const DefinitionName = "TExamineManSetForm";
const char* const NoApproval = "无需审批";

// Null when the form has no data module. RuleHolder accepts that as long as the caller hands over
// a rule of its own.
TADOConnection* connectionOf(TvqRootForm& form) { return form.DataModule() ? &form.DataModule()->DBConn : nullptr; }

// A column the row does not have reads as an empty string, just like an empty cell, so callers
// cannot tell the two apart.
QString text(const TDataSet& row, const char* field)
{
    const TField* f = row.FindField(QString::fromLatin1(field));
    return f ? f->AsString().trimmed() : QString();
}

// Refuses every choice while the node is marked as needing no approval.
bool mayChoose(TPickDialog& dialog)
{
    // The hooks receive the base picker type. A dialog that is not this form has no such check box
    // and is let through.
    auto* form = qobject_cast<TExamineManSetForm*>(&dialog);
    if (!form || !form->IsNoApproval()) return true;
    messageBox(&dialog, FormatPhrase(GetPhraseText(2127), {QString::fromUtf8(NoApproval)}), GetPhraseText(7008),
               MB_OK | MB_ICONINFORMATION);
    return false;
}

} // namespace

// --- the node's approvers ------------------------------------------------------------------------

void TExamineManSetForm::RegisterDefinition()
{
    // The form's constructor sets the same DefinitionName, which ties it to the columns, SQL and
    // hooks given here.
    pick::PickDefinition d = pick::twoListPicker(QString::fromLatin1(DefinitionName), QStringLiteral("设置审批人"));
    d.columns = {{QStringLiteral("Name"), QStringLiteral("姓名")},
                 {QStringLiteral("Code"), QStringLiteral("助记码")},
                 {QStringLiteral("GH"), QStringLiteral("工号")}};
    d.searchFields = {QStringLiteral("Name"), QStringLiteral("Code"), QStringLiteral("GH")};
    d.showStopCheck = false;
    // Nothing chosen with "需要审批" leaves the node without approvers.
    d.okRule = pick::PickOkRule::EmptyAllowed;
    // Operators whose employee, post and department are all in use, each once.
    d.sql = QStringLiteral(
        "SELECT CAST(Q.LoginID AS VARCHAR(20)) AS ID, E.EmpCode AS Code, E.EmpNm AS Name, MIN(D.NoPath) AS NoPath, "
        "1 AS StopUseState, E.GH FROM TAQ005 Q INNER JOIN TAF074 E ON E.EmpNo = Q.HandlerNo "
        "INNER JOIN TAF183 P ON P.EmpNo = E.EmpNo INNER JOIN TAF066 D ON D.DeptNo = P.DeptNo "
        "WHERE E.StopUseState = 1 AND P.StopUseState = 1 AND D.StopUseState = 1 "
        "GROUP BY Q.LoginID, E.EmpCode, E.EmpNm, E.GH");
    d.ownSortField = QStringLiteral("Code");
    d.beforeAdd = [](TPickDialog& dialog, const QString&) { return mayChoose(dialog); };
    d.beforeAddAll = [](TPickDialog& dialog, const QStringList&) { return mayChoose(dialog); };
    // OK saves; a refused save keeps the dialog open with the server's message.
    d.onAccept = [](TPickDialog& dialog, const QStringList&) {
        if (auto* form = qobject_cast<TExamineManSetForm*>(&dialog)) form->Save();
    };
    pick::RegisterPickDefinition(std::move(d));
}

TExamineManSetForm::TExamineManSetForm(QWidget* parent) : TPickDialog(parent)
{
    SetDefinitionName(QString::fromLatin1(DefinitionName));
    setObjectName(QStringLiteral("ExamineManSetForm"));
    // The panel is only built here. Open puts it into the picker's layout after Prepare has run.
    PanelTop = new QWidget(this);
    PanelTop->setObjectName(QStringLiteral("PanelTop"));
    auto* row = new QHBoxLayout(PanelTop);
    CheckBoxNOMan = new QCheckBox(QString::fromUtf8(NoApproval), PanelTop);
    CheckBoxNOMan->setObjectName(QStringLiteral("CheckBoxNOMan"));
    CheckBoxMan = new QCheckBox(QStringLiteral("需要审批"), PanelTop);
    CheckBoxMan->setObjectName(QStringLiteral("CheckBoxMan"));
    row->addWidget(CheckBoxNOMan);
    row->addWidget(CheckBoxMan);
    row->addStretch(1);
    // `clicked` fires for the user's clicks but not for setChecked, so the setChecked calls in
    // SetNoApproval do not come back here.
    connect(CheckBoxNOMan, &QCheckBox::clicked, this, [this](bool on) { SetNoApproval(on); });
    // The state is negated because this box means the opposite: unticking it passes false, which
    // becomes SetNoApproval(true).
    connect(CheckBoxMan, &QCheckBox::clicked, this, [this](bool on) { SetNoApproval(!on); });
}

void TExamineManSetForm::SetNoApproval(bool none)
{
    // The list is emptied in both directions, so people chosen earlier do not reappear when
    // approval is switched on again.
    RemoveAll();
    CheckBoxNOMan->setChecked(none);
    CheckBoxMan->setChecked(!none);
}

bool TExamineManSetForm::IsNoApproval() const { return CheckBoxNOMan->isChecked(); }

void TExamineManSetForm::Open(TPopeExamineRule* rule, int objectNo, const QString& loginIds, const QString& levelCaption,
                              int handleNo, int condGroupNo, const QString&)
{
    // No connection is passed, so `rule` must not be null here: RuleHolder throws when it gets
    // neither a rule nor a connection.
    m_rule = std::make_unique<RuleHolder>(rule, nullptr);
    m_objectNo = objectNo;
    m_handleNo = handleNo;
    m_condGroupNo = condGroupNo;
    // Starting from a fresh request keeps ids and title of an earlier Open out of this one.
    request = TLookupSelectRequest();
    request.multiple = true;
    request.canAppend = false;
    request.title = levelCaption.isEmpty() ? QStringLiteral("设置审批人") : QStringLiteral("设置审批人——") + levelCaption;
    // "-1" is the stored form of "no approval needed" and must not be taken for an operator's id.
    // Otherwise the text is split and trimmed: "12, 15" selects 12 and 15, and an empty text
    // selects nobody while approval is still needed.
    const bool none = loginIds.trimmed() == u"-1";
    if (!none) request.selectedIds = loginIds.split(u',', Qt::SkipEmptyParts);
    for (QString& id : request.selectedIds) id = id.trimmed();
    Prepare();
    // The indexOf test keeps a second Open from inserting the panel again. The cast relies on the
    // picker's root layout being a QBoxLayout; a different layout type there would break it.
    if (QLayout* root = layout(); root && root->indexOf(PanelTop) < 0) static_cast<QBoxLayout*>(root)->insertWidget(0, PanelTop);
    // The boxes are set directly instead of through SetNoApproval, whose RemoveAll would drop the
    // approvers just loaded.
    CheckBoxNOMan->setChecked(none);
    CheckBoxMan->setChecked(!none);
}

// `names` and `loginIds` are written only after acceptance, so a cancelled dialog leaves the
// caller's strings as they were. The values come from what Save stored in the members.
bool TExamineManSetForm::Execute(TPopeExamineRule* rule, int objectNo, QString& names, QString& loginIds,
                                 const QString& levelCaption, int handleNo, int condGroupNo, const QString& groupingNo)
{
    Open(rule, objectNo, loginIds, levelCaption, handleNo, condGroupNo, groupingNo);
    if ((Run ? Run(*this) : exec()) != QDialog::Accepted) return false;
    names = m_names;
    loginIds = m_loginIds;
    return true;
}

// Turns the choice into the two result texts and passes the ids to the rule. Choosing 12 and 15
// gives "12,15" and both names joined by a space; "no approval" gives "-1" and its caption; an
// empty choice with approval needed gives two empty texts.
bool TExamineManSetForm::Save()
{
    QStringList names;
    const QStringList chosen = IsNoApproval() ? QStringList() : ChosenIds();
    for (const QString& id : chosen) {
        // An id that is not among the loaded rows, such as an operator whose post is no longer in
        // use, stands for its own name, so names and ids stay equal in number.
        const int r = Rows().RowOfId(id);
        names << (r < 0 ? id : Rows().Value(r, QStringLiteral("Name")).trimmed());
    }
    m_loginIds = IsNoApproval() ? QStringLiteral("-1") : chosen.join(u',');
    m_names = IsNoApproval() ? QString::fromUtf8(NoApproval) : names.join(u' ');
    return (*m_rule)->SaveApprovers(m_objectNo, m_handleNo, m_loginIds, m_condGroupNo);
}

// --- an approver's extra condition ----------------------------------------------------------------

TExamineManCondSetForm::TExamineManCondSetForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("ExamineManCondSetForm"));
    setCaption(QStringLiteral("审批人附加条件设置"));
    resize(480, 330);
    auto* layout = new QVBoxLayout(ClientArea());
    auto* person = new QHBoxLayout;
    person->addWidget(new QLabel(QStringLiteral("审批人:"), ClientArea()));
    LUComboBoxExamineMan = new QComboBox(ClientArea());
    LUComboBoxExamineMan->setObjectName(QStringLiteral("LUComboBoxExamineMan"));
    person->addWidget(LUComboBoxExamineMan, 1);
    layout->addLayout(person);
    m_source = new TDataSource(this);
    m_source->setDataSet(&StoredProcGroupingCond);
    GridGroupingCond = new TDBGrid(ClientArea());
    GridGroupingCond->setObjectName(QStringLiteral("GridGroupingCond"));
    GridGroupingCond->SetDataSource(m_source);
    layout->addWidget(GridGroupingCond, 1);
    TimerQueryData = new QTimer(this);
    TimerQueryData->setObjectName(QStringLiteral("TimerQueryData"));
    TimerQueryData->setSingleShot(true);
    // Each change of the combo restarts the 200 ms, so stepping quickly through the list loads
    // only the person it rests on. Three changes 100 ms apart give one load, 200 ms after the
    // last.
    TimerQueryData->setInterval(200);
    connect(TimerQueryData, &QTimer::timeout, this, [this] { QueryData(); });
    connect(LUComboBoxExamineMan, &QComboBox::currentIndexChanged, this, [this] { TimerQueryData->start(); });
    auto* actions = new TActionList(this, QStringLiteral("ActionList"));
    AddActionButton(*actions, QStringLiteral("ActOK"), QStringLiteral("确定"), QStringLiteral("确定"), [this] {
        if (OKExecute()) setModalResult(mrOk);
    });
    TAction* value = AddActionButton(*actions, QStringLiteral("ActSetCondFieldValue"), QStringLiteral("设置条件值"),
                                     QStringLiteral("设置条件值"), [this] { SetCondFieldValueExecute(); });
    // Without a row there is nothing to give a value to. The double-click handler below repeats
    // the test because it calls the method directly and not through the action.
    value->OnUpdate = [this](TAction* a) { a->setEnabled(StoredProcGroupingCond.Active() && !StoredProcGroupingCond.IsEmpty()); };
    TAction* field = AddActionButton(*actions, QStringLiteral("ActSelectCondField"), QStringLiteral("设置条件"),
                                     QStringLiteral("设置条件"), [this] { SelectCondFieldExecute(); });
    GridGroupingCond->setContextMenuPolicy(Qt::ActionsContextMenu);
    GridGroupingCond->addAction(field);
    GridGroupingCond->addAction(value);
    connect(GridGroupingCond, &QAbstractItemView::doubleClicked, this, [this] {
        if (StoredProcGroupingCond.Active() && !StoredProcGroupingCond.IsEmpty()) SetCondFieldValueExecute();
    });
    // The default choice dialog shows the names but returns the field code kept in each item's
    // user data. It gives nullopt when the user cancels or accepts with no item selected. The
    // member can be replaced before use.
    ChooseField = [this](const QStringList& fields, const QStringList& names, const QString& current) -> std::optional<QString> {
        QDialog choice(this);
        choice.setWindowTitle(QStringLiteral("选择附加条件"));
        auto* list = new QListWidget(&choice);
        for (int i = 0; i < fields.size(); ++i) {
            auto* item = new QListWidgetItem(names.value(i), list);
            item->setData(Qt::UserRole, fields[i]);
            if (fields[i] == current) list->setCurrentItem(item);
        }
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &choice);
        connect(buttons, &QDialogButtonBox::accepted, &choice, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, &choice, &QDialog::reject);
        auto* l = new QVBoxLayout(&choice);
        l->addWidget(list);
        l->addWidget(buttons);
        if (choice.exec() != QDialog::Accepted || !list->currentItem()) return std::nullopt;
        return list->currentItem()->data(Qt::UserRole).toString();
    };
}

TExamineManCondSetForm::~TExamineManCondSetForm() = default;

void TExamineManCondSetForm::Open(TPopeExamineRule* rule, int objectNo, bool choosePerson, const QString& loginIds,
                                  int condGroupNo, const QString& groupingNo, int handleNo)
{
    Initialize();
    m_rule = std::make_unique<RuleHolder>(rule, connectionOf(*this));
    m_objectNo = objectNo;
    m_condGroupNo = condGroupNo;
    m_handleNo = handleNo;
    // With -1 as the loaded person and no changes, the first QueryData loads without asking.
    m_loginId = -1;
    m_changed = false;
    // The node's approvers, by the names of their employees.
    const QSignalBlocker quiet(LUComboBoxExamineMan);
    // Signals are blocked until Open returns, so filling the combo does not start the timer; the
    // explicit start at the end does.
    LUComboBoxExamineMan->clear();
    QStringList ids;
    // Only positive integers get through, which also makes the later toInt dependable: "-1, 7,x"
    // leaves just 7. For a node marked "-1" the combo therefore stays empty and no query is run.
    for (const QString& id : loginIds.split(u',', Qt::SkipEmptyParts))
        if (bool ok = false; id.trimmed().toInt(&ok) > 0 && ok) ids << id.trimmed();
    if (!ids.isEmpty()) {
        TADODataSet people;
        people.SetConnection(&(*m_rule)->Connection());
        QStringList marks;
        for (int i = 0; i < ids.size(); ++i) marks << QStringLiteral(":P%1").arg(i);
        // One numbered parameter is made per id, so 7 and 9 give IN (:P0,:P1), and the loop below
        // binds the same names. The LEFT JOIN keeps an operator without an employee record, who is
        // then listed with an empty name.
        people.SetCommandText(QStringLiteral("SELECT Q.LoginID, E.EmpNm FROM TAQ005 Q LEFT JOIN TAF074 E ON E.EmpNo = "
                                             "Q.HandlerNo WHERE Q.LoginID IN (%1) ORDER BY Q.LoginID")
                                  .arg(marks.join(u',')));
        for (int i = 0; i < ids.size(); ++i)
            people.Parameters().ParamByName(QStringLiteral("P%1").arg(i)).SetValue(Variant(ids[i].toInt()));
        people.Open();
        for (people.First(); !people.Eof(); people.Next())
            LUComboBoxExamineMan->addItem(people.Fields(1).AsString().trimmed(), people.Fields(0).AsInteger());
    }
    LUComboBoxExamineMan->setCurrentIndex(LUComboBoxExamineMan->count() > 0 ? 0 : -1);
    LUComboBoxExamineMan->setEnabled(choosePerson);
    m_extraFields = (*m_rule)->GetExtraConditionFields(objectNo, groupingNo);
    // An empty answer is kept as "-1", so after Open the member is not empty.
    if (m_extraFields.isEmpty()) m_extraFields = QStringLiteral("-1");
    // The rows are not loaded yet when Open returns: LoadedPerson() stays -1 until the timer fires
    // or QueryData is called directly.
    TimerQueryData->start();
}

bool TExamineManCondSetForm::Execute(TPopeExamineRule* rule, int objectNo, bool choosePerson, const QString& loginIds,
                                     int condGroupNo, const QString& groupingNo, int handleNo)
{
    Open(rule, objectNo, choosePerson, loginIds, condGroupNo, groupingNo, handleNo);
    return ShowModal() == mrOk;
}

// Loads the person shown in the combo, or puts the combo back when the user wants to keep unsaved
// edits. Stopping the timer first keeps a direct call from being followed by a second, pending
// load.
void TExamineManCondSetForm::QueryData()
{
    TimerQueryData->stop();
    const int shown = LUComboBoxExamineMan->currentData().toInt();
    if (LUComboBoxExamineMan->currentIndex() < 0) return;
    // The question comes only when another person is about to replace edited rows. "No" is the
    // default button, so pressing Enter keeps the edits.
    if (m_changed && m_loginId >= 0 && shown != m_loginId) {
        const QString ask = QStringLiteral("尚未保存对 ") + m_name + QStringLiteral(" 的修改，是否继续？");
        if (MessageBox(this, ask, QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
            // Restoring the combo must stay silent. Its signal would restart the timer, and that
            // run, seeing the same person again, would skip the question and reload over the
            // edits.
            const QSignalBlocker quiet(LUComboBoxExamineMan);
            LUComboBoxExamineMan->setCurrentIndex(LUComboBoxExamineMan->findData(m_loginId));
            return;
        }
    }
    load(shown, LUComboBoxExamineMan->currentText());
}

// Makes `loginId` the current person: the rule fills m_allRows, the provider copies it into the
// grid's data set, and rows without a value are removed from that copy only.
void TExamineManCondSetForm::load(int loginId, const QString& name)
{
    m_loginId = loginId;
    m_name = name;
    (*m_rule)->OpenApproverConditions(m_allRows, m_objectNo, loginId, m_condGroupNo, m_handleNo);
    m_provider.SetDataSet(&m_allRows);
    StoredProcGroupingCond.SetProvider(&m_provider);
    // The data set is closed first so that Open fetches the new person's rows instead of keeping
    // the ones already loaded.
    StoredProcGroupingCond.Close();
    StoredProcGroupingCond.Open();
    // The person's own conditions only; the others are offered by "设置条件".
    deleteRowsWhere(StoredProcGroupingCond, [](const TDataSet& row) { return text(row, "CONDFIELDVALUE").isEmpty(); });
    TPopeExamineRule::FormatPathConditionColumns(StoredProcGroupingCond);
    m_changed = false;
}

// Offers each condition in m_allRows, also those the grid does not show, with the grid's current
// field preselected. A cancelled or empty choice leaves the grid untouched.
void TExamineManCondSetForm::SelectCondFieldExecute()
{
    if (!m_allRows.Active()) return;
    QStringList fields, names;
    for (m_allRows.First(); !m_allRows.Eof(); m_allRows.Next()) {
        fields << text(m_allRows, "CONDFIELD");
        names << text(m_allRows, "FIELDDISPLAYNAME");
    }
    const QString current = StoredProcGroupingCond.IsEmpty() ? QString() : text(StoredProcGroupingCond, "CONDFIELD");
    if (const std::optional<QString> chosen = ChooseField(fields, names, current); chosen && !chosen->isEmpty())
        SetCondField(*chosen);
}

// Narrows the grid to one field. With A shown, choosing B deletes A and appends B from m_allRows,
// while choosing A again keeps its row and edited value. A field unknown to m_allRows changes
// nothing.
void TExamineManCondSetForm::SetCondField(const QString& field)
{
    TClientDataSet& rows = StoredProcGroupingCond;
    if (!m_allRows.Active() || !m_allRows.Locate(QStringLiteral("CONDFIELD"), Variant(field))) return;
    deleteRowsWhere(rows, [&field](const TDataSet& row) { return text(row, "CONDFIELD").compare(field, Qt::CaseInsensitive) != 0; });
    if (rows.IsEmpty()) {
        rows.Append();
        // Locate has left m_allRows on the wanted row. Values are matched by column name, so the
        // two sets need not have the same column order.
        for (int i = 0; i < m_allRows.FieldCount(); ++i)
            if (TField* f = rows.FindField(m_allRows.Fields(i).FieldName())) f->SetValue(m_allRows.Fields(i).Value());
        rows.Post();
    }
    rows.First();
    m_changed = true;
}

void TExamineManCondSetForm::SetCondFieldValueExecute()
{
    if (!StoredProcGroupingCond.Active() || StoredProcGroupingCond.IsEmpty()) return;
    // nullopt means the value dialog was cancelled. An accepted empty text is a real answer and
    // clears the row's value.
    if (const auto value = AskConditionValue(*this, StoredProcGroupingCond, (*m_rule)->Connection(), RunValueDialog))
        SetCurrentValue(*value);
}

void TExamineManCondSetForm::SetCurrentValue(const QString& valueText)
{
    SetConditionRowValue(StoredProcGroupingCond, **m_rule, valueText);
    m_changed = true;
}

// Passes the grid's rows as pairs of field and value to the rule. Without a loaded person it
// returns false and the dialog stays. After a failed save m_changed remains set, so switching to
// another person still asks.
bool TExamineManCondSetForm::OKExecute()
{
    if (m_loginId < 0) return false;
    approval::FieldValueRows rows;
    TClientDataSet& grid = StoredProcGroupingCond;
    // The field code is trimmed but the value is passed exactly as stored. An empty grid gives an
    // empty list, which is saved too.
    for (grid.First(); !grid.Eof(); grid.Next())
        rows.emplace_back(text(grid, "CONDFIELD"), grid.FieldByName(QStringLiteral("CONDFIELDVALUE")).AsString());
    if (!(*m_rule)->SaveApproverConditions(rows, m_objectNo, m_loginId, m_condGroupNo, m_handleNo)) return false;
    m_changed = false;
    return true;
}

// --- one approver's nodes ------------------------------------------------------------------------

TPopeExamine_BatchSetManForm::TPopeExamine_BatchSetManForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("PopeExamine_BatchSetManForm"));
    setCaption(QStringLiteral("批量设置审批人"));
    resize(820, 513);
    auto* layout = new QVBoxLayout(ClientArea());
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("审批人:"), ClientArea()));
    LUComboBoxExamineMan = new QComboBox(ClientArea());
    LUComboBoxExamineMan->setObjectName(QStringLiteral("LUComboBoxExamineMan"));
    LUComboBoxExamineMan->setFixedWidth(185);
    top->addWidget(LUComboBoxExamineMan);
    top->addStretch(1);
    layout->addLayout(top);
    m_source = new TDataSource(this);
    m_source->setDataSet(&Grid);
    GridTreeModal = new TDBGrid(ClientArea());
    GridTreeModal->setObjectName(QStringLiteral("GridTreeModal"));
    GridTreeModal->SetDataSource(m_source);
    // Kept hidden until LoadApproverGrid has given it rows, captions and column widths.
    GridTreeModal->hide();
    layout->addWidget(GridTreeModal, 1);
    GridTreeModal->OnCellClick = [this](TColumn& column) { ToggleNode(column.FieldName()); };
    UseApprovalCellColors(*GridTreeModal);
    TimerExamine = new QTimer(this);
    TimerExamine->setSingleShot(true);
    TimerExamine->setInterval(500);
    connect(TimerExamine, &QTimer::timeout, this, [this] { LoadApproverGrid(); });
    connect(LUComboBoxExamineMan, &QComboBox::currentIndexChanged, this, [this] { TimerExamine->start(); });
    auto* actions = new TActionList(this, QStringLiteral("ActionList"));
    AddActionButton(*actions, QStringLiteral("ActOK"), QStringLiteral("确定"), QStringLiteral("确定"), [this] {
        if (OKExecute()) setModalResult(mrOk);
    });
}

void TPopeExamine_BatchSetManForm::Open(TPopeExamineRule* rule, int objectNo, const QString& groupingNo)
{
    Initialize();
    m_rule = std::make_unique<RuleHolder>(rule, connectionOf(*this));
    m_objectNo = objectNo;
    m_groupingNo = groupingNo;
    // The operators by their employees' names.
    const QSignalBlocker quiet(LUComboBoxExamineMan);
    // With signals blocked, neither filling the combo nor resetting its index starts the timer;
    // the grid is loaded directly at the end instead.
    LUComboBoxExamineMan->clear();
    TADODataSet people;
    people.SetConnection(&(*m_rule)->Connection());
    people.SetCommandText(QStringLiteral("SELECT Q.LoginID, E.EmpNm FROM TAQ005 Q INNER JOIN TAF074 E ON E.EmpNo = Q.HandlerNo "
                                         "WHERE E.StopUseState = 1 ORDER BY E.EmpCode"));
    people.Open();
    for (people.First(); !people.Eof(); people.Next())
        LUComboBoxExamineMan->addItem(people.Fields(1).AsString().trimmed(), people.Fields(0).AsInteger());
    // Nobody is preselected, so the first grid is opened for approver -1, and both ToggleNode and
    // OKExecute refuse until a person is chosen.
    LUComboBoxExamineMan->setCurrentIndex(-1);
    LoadApproverGrid();
}

// The index is tested first because the empty data of an unselected combo would convert to 0
// instead of -1.
int TPopeExamine_BatchSetManForm::approver() const
{
    return LUComboBoxExamineMan->currentIndex() < 0 ? -1 : LUComboBoxExamineMan->currentData().toInt();
}

void TPopeExamine_BatchSetManForm::LoadApproverGrid()
{
    // Cancels a pending run, so that a direct call does not load the grid twice.
    TimerExamine->stop();
    TvqDM* dm = DataModule();
    (*m_rule)->OpenPathGrid(m_rows, dm ? dm->ProductNoList : QString(), m_objectNo, 1, QString::number(approver()), m_groupingNo);
    (*m_rule)->FormatPathGridColumns(m_rows, m_objectNo, false);
    m_provider.SetDataSet(&m_rows);
    Grid.SetProvider(&m_provider);
    Grid.Close();
    Grid.Open();
    // FormatPathGridColumns sets visibility and captions on the fields of m_rows. The grid shows
    // the fields of Grid, so both settings are carried over by column name.
    for (int i = 0; i < m_rows.FieldCount(); ++i)
        if (TField* f = Grid.FindField(m_rows.Fields(i).FieldName())) {
            f->SetVisible(m_rows.Fields(i).Visible());
            f->SetDisplayLabel(m_rows.Fields(i).DisplayLabel());
        }
    // Typing into cells is blocked; a cell changes only through a click, which ToggleNode turns
    // into "T" or "F".
    for (int i = 0; i < GridTreeModal->Columns().Count(); ++i) GridTreeModal->Columns()[i].SetReadOnly(true);
    GridTreeModal->show();
    FitApprovalGridColumns(*GridTreeModal, GridTreeModal->width());
    ApplyApprovalTitleColors(*GridTreeModal);
}

// Reacts only to columns whose name starts with FN_, in either case, and only when there is a row.
// The change stays in Grid until OKExecute saves it.
void TPopeExamine_BatchSetManForm::ToggleNode(const QString& column)
{
    if (!column.startsWith(u"FN_", Qt::CaseInsensitive) || Grid.IsEmpty()) return;
    if (approver() < 0) {
        MessageBox(this, GetPhrase(2129), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    TField& cell = Grid.FieldByName(column);
    // Only "T" counts as on, so an empty cell becomes "T" at the first click and "F" at the
    // second.
    const bool on = cell.AsString().trimmed() == u"T";
    Grid.Edit();
    cell.SetAsString(on ? QStringLiteral("F") : QStringLiteral("T"));
    Grid.Post();
}

bool TPopeExamine_BatchSetManForm::OKExecute()
{
    if (approver() < 0) {
        MessageBox(this, GetPhrase(2129), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // The whole grid with its toggled cells goes to the rule, whose result decides whether the
    // dialog closes.
    return (*m_rule)->SaveApproverBatch(Grid, m_objectNo, approver());
}

} // namespace orvia::modules::system
