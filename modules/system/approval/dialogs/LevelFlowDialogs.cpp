/*
 * Four modal dialogs edit the approval levels and flows of one object, and each holds its changes
 * in controls or an in-memory dataset until the confirm button passes them to the rule. Open has
 * to run before the other working methods because it creates m_rule; Execute calls it and then
 * shows the dialog. A confirm handler sets mrOk when OKExecute returns true, so a refused or
 * failed save leaves the window open. Both level dialogs pass their boxes through SwitchLevels,
 * while the flow dialogs take the order of levels from levelsInUse. The flow number lives in
 * m_groupingNo and goes back to the caller after an accepted dialog.
 */
#include "modules/system/approval/dialogs/LevelFlowDialogs.h"

#include "modules/system/approval/TPopeExamineRule.h"

#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSet>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvia::modules::system {

namespace {

// Points into the form's data module, so the result stays owned by that module; nullptr when the
// form has none.
TADOConnection* connectionOf(TvqRootForm& form) { return form.DataModule() ? &form.DataModule()->DBConn : nullptr; }

// The in-use levels of the object's kind in their order.
QStringList levelsInUse(TPopeExamineRule& rule, int objectNo, QStringList* captions = nullptr)
{
    // Both lists are filled from the same row, so captions[i] belongs to the level number at index
    // i. TPopeExamine_CondLaySetForm::Open relies on that pairing.
    TADODataSet rows;
    rule.OpenLevels(rows, objectNo, QStringLiteral(" L.StopUseState = 1 "));
    QStringList out;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        out << rows.FieldByName(QStringLiteral("LayNo")).AsString().trimmed();
        if (captions) captions->append(rows.FieldByName(QStringLiteral("UserCustomName")).AsString().trimmed());
    }
    return out;
}

} // namespace

// Works on its own copy, so a caller can compare the old states with the result. With on, on, off,
// off, switching index 3 on gives four times on; switching index 1 off gives on, off, off, off.
std::optional<std::vector<bool>> SwitchLevels(std::vector<bool> states, int index, bool on)
{
    // An index outside the list returns the states unchanged rather than nullopt, so the caller
    // shows no refusal. This test comes first so that an empty list also ends here, even for index
    // 0.
    if (index < 0 || index >= static_cast<int>(states.size())) return states;
    if (index == 0 && !on) return std::nullopt;
    if (on)
        for (int i = 0; i <= index; ++i) states[i] = true;
    else
        for (int i = index; i < static_cast<int>(states.size()); ++i) states[i] = false;
    return states;
}

// --- the kind's levels ---------------------------------------------------------------------------

TPopeExamine_LaySetForm::TPopeExamine_LaySetForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("PopeExamine_LaySetForm"));
    setCaption(QStringLiteral("设置审批层次与名称"));
    resize(420, 360);
    m_source = new TDataSource(this);
    // The grid reads the in-memory copy, which has no rows until Open fills it.
    m_source->setDataSet(&DataSetLaySet);
    GridLay = new TDBGrid(ClientArea());
    GridLay->setObjectName(QStringLiteral("GridLay"));
    GridLay->SetDataSource(m_source);
    (new QVBoxLayout(ClientArea()))->addWidget(GridLay);
    auto* actions = new TActionList(this, QStringLiteral("ActionList"));
    AddActionButton(*actions, QStringLiteral("ActOK"), QStringLiteral("确定"), QStringLiteral("确定"), [this] {
        if (OKExecute()) setModalResult(mrOk);
    });
    AddActionButton(*actions, QStringLiteral("ActResumeDefault"), QStringLiteral("恢复默认"), QStringLiteral("恢复默认"),
                    [this] { ResumeDefaultExecute(); });
    // The in-use box is switched by a click, with the levels the order ties to it.
    GridLay->OnCellClick = [this](TColumn& column) {
        // Clicks on other columns are left to the grid, and an empty dataset has no current row to
        // switch.
        if (column.FieldName().compare(u"StopUseState", Qt::CaseInsensitive) != 0 || DataSetLaySet.IsEmpty()) return;
        // RecNo counts from 1 and SwitchLevel from 0, hence the minus one. The wanted state is the
        // opposite of the one the row holds now.
        SwitchLevel(DataSetLaySet.RecNo() - 1, !DataSetLaySet.FieldByName(QStringLiteral("StopUseState")).AsBoolean());
    };
    GridLay->OnGetCellParams = [](TCellParams& cell) {
        // Grey sets apart the system's names, a column that Open makes read-only.
        if (cell.column && cell.column->FieldName().compare(u"LayName", Qt::CaseInsensitive) == 0)
            cell.background = QColor(0xC0, 0xC0, 0xC0);
    };
}

void TPopeExamine_LaySetForm::Open(TPopeExamineRule* rule, int objectNo)
{
    Initialize();
    m_rule = std::make_unique<RuleHolder>(rule, connectionOf(*this));
    m_objectNo = objectNo;
    // The rows are edited in memory: the save writes them through the rule.
    (*m_rule)->OpenLevels(m_stored, objectNo);
    // Rows travel from m_stored through the provider into DataSetLaySet. The client dataset is
    // closed before it is opened, so that a repeated Open of the dialog starts from the rows of
    // the new object.
    m_provider.SetDataSet(&m_stored);
    DataSetLaySet.SetProvider(&m_provider);
    DataSetLaySet.Close();
    DataSetLaySet.Open();
    const std::pair<const char*, const char*> captions[] = {
        {"ListSn", "序号"}, {"LayName", "层次"}, {"UserCustomName", "层次名称"}, {"StopUseState", "启用"}};
    // A field that the result lacks is skipped, so the captions do not depend on the exact column
    // list.
    for (const auto& [field, caption] : captions)
        if (TField* f = DataSetLaySet.FindField(QString::fromLatin1(field))) {
            f->SetVisible(true);
            f->SetDisplayLabel(QString::fromUtf8(caption));
        }
    // Typing is allowed in UserCustomName alone. StopUseState has to stay read-only here, since a
    // direct edit would bypass SwitchLevel and could leave a gap in the order of levels.
    for (int i = 0; i < GridLay->Columns().Count(); ++i) {
        TColumn& c = GridLay->Columns()[i];
        c.SetReadOnly(c.FieldName().compare(u"UserCustomName", Qt::CaseInsensitive) != 0);
    }
    DataSetLaySet.First();
}

bool TPopeExamine_LaySetForm::Execute(TPopeExamineRule* rule, int objectNo)
{
    Open(rule, objectNo);
    return ShowModal() == mrOk;
}

// Row counts from 0. The states are read into a vector, switched there as a whole and then written
// back by position, so both passes must walk the rows in the same order.
void TPopeExamine_LaySetForm::SwitchLevel(int row, bool on)
{
    TDataSet& rows = DataSetLaySet;
    // A name still being typed is posted before the cursor moves, so the passes below work on
    // settled rows.
    if (rows.State() == dsEdit || rows.State() == dsInsert) rows.Post();
    std::vector<bool> now;
    for (rows.First(); !rows.Eof(); rows.Next()) now.push_back(rows.FieldByName(QStringLiteral("StopUseState")).AsBoolean());
    const std::optional<std::vector<bool>> next = SwitchLevels(now, row, on);
    if (!next) {
        // No row has been touched at this point, so a refused switch needs no undoing.
        MessageBox(this, GetPhrase(2120), GetPhrase(7008), MB_OK | MB_ICONQUESTION);
    } else {
        int i = 0;
        for (rows.First(); !rows.Eof(); rows.Next(), ++i) {
            // Writes just the rows whose state differs. With on, on, off, off and row 3 switched
            // on, rows 2 and 3 are edited and the first two stay as they were.
            if ((*next)[i] == now[i]) continue;
            rows.Edit();
            rows.FieldByName(QStringLiteral("StopUseState")).SetAsBoolean((*next)[i]);
            rows.Post();
        }
    }
    // The passes leave the cursor at the end, so it goes back to the clicked row, after a refusal
    // too.
    rows.SetRecNo(row + 1);
}

// Copies LayName over UserCustomName in the in-memory rows. Nothing is stored until OKExecute, so
// cancelling the dialog drops the reset.
void TPopeExamine_LaySetForm::ResumeDefaultExecute()
{
    TDataSet& rows = DataSetLaySet;
    const int here = rows.RecNo();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        rows.Edit();
        rows.FieldByName(QStringLiteral("UserCustomName")).SetAsString(rows.FieldByName(QStringLiteral("LayName")).AsString());
        rows.Post();
    }
    // With no rows there is no record to return to, and the position is left alone.
    if (here > 0) rows.SetRecNo(here);
}

bool TPopeExamine_LaySetForm::OKExecute()
{
    TDataSet& rows = DataSetLaySet;
    // Without this post, a name still in the editor would be missing from the check and from the
    // save.
    if (rows.State() == dsEdit || rows.State() == dsInsert) rows.Post();
    QSet<QString> names;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString name = rows.FieldByName(QStringLiteral("UserCustomName")).AsString().trimmed();
        // Emptiness is tested first, so an empty name is reported as empty and never enters the
        // set. Names are compared trimmed and with case: "A" and "A " clash, "A" and "a" do not.
        // Levels that are switched off are checked as well.
        const char* refusal = name.isEmpty() ? "层次名称不能为空！" : names.contains(name) ? "层次名称不能重复！" : nullptr;
        if (refusal) {
            MessageBox(this, QString::fromUtf8(refusal), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
            // Returning in the middle of the pass leaves the cursor on the refused row, where the
            // user can correct it.
            return false;
        }
        names.insert(name);
    }
    // All rows go to the rule together, and its answer decides whether the dialog closes.
    return (*m_rule)->SaveLevels(m_objectNo, rows);
}

// --- a flow's name -------------------------------------------------------------------------------

TTAW026_KForm::TTAW026_KForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TAW026_KForm"));
    setCaption(QStringLiteral("流程录入窗"));
    resize(340, 130);
    auto* form = new QFormLayout(ClientArea());
    EditName = new QLineEdit(ClientArea());
    EditName->setObjectName(QStringLiteral("EditName"));
    form->addRow(QStringLiteral("流程名称:"), EditName);
    auto* actions = new TActionList(this, QStringLiteral("ActionList"));
    AddActionButton(*actions, QStringLiteral("ActOK"), QStringLiteral("确定"), QStringLiteral("确定"), [this] {
        if (OKExecute()) setModalResult(mrOk);
    });
}

void TTAW026_KForm::Open(TPopeExamineRule* rule, int objectNo, const QString& groupingNo, const QString& name)
{
    Initialize();
    m_rule = std::make_unique<RuleHolder>(rule, connectionOf(*this));
    m_objectNo = objectNo;
    m_groupingNo = groupingNo;
    EditName->setText(name);
}

// The caller's groupingNo is written after mrOk alone, so a cancelled or closed dialog leaves it
// as it was.
bool TTAW026_KForm::Execute(TPopeExamineRule* rule, int objectNo, QString& groupingNo, const QString& name)
{
    Open(rule, objectNo, groupingNo, name);
    if (ShowModal() != mrOk) return false;
    groupingNo = m_groupingNo;
    return true;
}

bool TTAW026_KForm::OKExecute()
{
    const QString name = EditName->text().trimmed();
    // The phrase number doubles as the verdict, with 0 meaning accepted. An empty name settles the
    // matter before the rule is asked whether the name exists.
    const int phrase = name.isEmpty() ? 2131 : (*m_rule)->FlowNameExists(m_objectNo, m_groupingNo, name) ? 2132 : 0;
    if (phrase) {
        MessageBox(this, GetPhrase(phrase), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // The flow number is handed over with the name, and Execute and GroupingNo() read the same
    // member afterwards.
    return (*m_rule)->SaveFlow(m_objectNo, name, m_groupingNo);
}

// --- a flow whole --------------------------------------------------------------------------------

TTAW028Form::TTAW028Form(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TAW028Form"));
    setCaption(QStringLiteral("设置审批流程"));
    resize(460, 220);
    auto* form = new QFormLayout(ClientArea());
    // The edits are children of the client area, which deletes them, so the members are plain
    // pointers that own nothing.
    const auto edit = [this](const char* name, bool readOnly) {
        auto* e = new QLineEdit(ClientArea());
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(readOnly);
        return e;
    };
    EditGroupingName = edit("EditGroupingName", false);
    // The two condition boxes are read-only because their text merely summarises what a sub-dialog
    // chose or what SetValues supplied; the data itself is kept elsewhere.
    EditGroupingCondition = edit("EditGroupingCondition", true);
    EditPathCondition = edit("EditPathCondition", true);
    EditExamineCondLay = edit("EditExamineCondLay", false);
    // Digits only (backspace and Enter work as ever).
    EditExamineCondLay->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), EditExamineCondLay));
    // Puts an edit and its button in one row and ties the button to a member function. The inner
    // lambda copies the member pointer because it runs long after this helper has returned.
    const auto withButton = [this](QLineEdit* e, const char* name, void (TTAW028Form::*work)()) {
        auto* row = new QHBoxLayout;
        row->addWidget(e, 1);
        auto* b = new QPushButton(QStringLiteral("设置"), ClientArea());
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, [this, work] {
            // Qt does not support exceptions passing through its event loop, so an error from the
            // sub-dialog or the rule becomes a message here. The confirm button below does the
            // same.
            try {
                (this->*work)();
            } catch (const std::exception& ex) {
                MessageBox(this, QString::fromUtf8(ex.what()), captionError(), MB_OK | MB_ICONERROR);
            }
        });
        row->addWidget(b);
        return row;
    };
    form->addRow(QStringLiteral("流程名称:"), EditGroupingName);
    form->addRow(QStringLiteral("流程条件:"),
                 withButton(EditGroupingCondition, "BtnGroupingCondition", &TTAW028Form::SetGroupingConditionExecute));
    form->addRow(QStringLiteral("路径条件字段:"),
                 withButton(EditPathCondition, "BtnPathCondition", &TTAW028Form::SetGroupingPathConExecute));
    form->addRow(QStringLiteral("审批层次:"), EditExamineCondLay);
    QPushButton* ok = AddButton(QStringLiteral("BtnOK"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, [this] {
        try {
            if (OKExecute()) setModalResult(mrOk);
        } catch (const std::exception& ex) {
            MessageBox(this, QString::fromUtf8(ex.what()), captionError(), MB_OK | MB_ICONERROR);
        }
    });
}

TTAW028Form::~TTAW028Form() = default;

void TTAW028Form::SetValues(const QString& name, const QString& conditionSummary, int levels, const QString& pathNames)
{
    EditGroupingName->setText(name);
    EditGroupingCondition->setText(conditionSummary);
    // A count of zero or less shows as blank, so confirming it reports a missing number instead of
    // one out of range.
    EditExamineCondLay->setText(levels > 0 ? QString::number(levels) : QString());
    EditPathCondition->setText(pathNames);
}

void TTAW028Form::Open(TPopeExamineRule* rule, int objectNo, const QString& groupingNo, const QString& name)
{
    Initialize();
    m_rule = std::make_unique<RuleHolder>(rule, connectionOf(*this));
    m_objectNo = objectNo;
    // A blank number turns into -1, the mark of a new flow, so the calls below never see an empty
    // one.
    m_groupingNo = groupingNo.trimmed().isEmpty() ? QStringLiteral("-1") : groupingNo.trimmed();
    // An empty name leaves the box alone, which keeps text that SetValues put there before Open.
    if (!name.isEmpty()) EditGroupingName->setText(name);
    // Sub-dialogs from an earlier Open hold that flow's number and rule, so they are dropped and
    // built again on demand. Clearing m_pathFields marks the path fields as not chosen.
    m_pathFields.reset();
    m_conditions.reset();
    m_pathPicker.reset();
}

bool TTAW028Form::Execute(TPopeExamineRule* rule, int objectNo, QString& groupingNo, const QString& name)
{
    Open(rule, objectNo, groupingNo, name);
    if (ShowModal() != mrOk) return false;
    groupingNo = m_groupingNo;
    return true;
}

void TTAW028Form::SetGroupingConditionExecute()
{
    // Built at the first press and kept until the next Open, so a second press shows the
    // conditions as last edited and OKExecute can still read them.
    if (!m_conditions) {
        m_conditions = std::make_unique<TTAW027Form>(this);
        m_conditions->setDataModule(DataModule());
        m_conditions->setCaption(QStringLiteral("设置流程条件"));
        m_conditions->RunFieldPicker = RunFieldPicker;
        m_conditions->RunValueDialog = RunValueDialog;
        // The sub-dialog gets a plain pointer to the rule behind m_rule, so m_rule must not be
        // replaced while that dialog is in use.
        m_conditions->Open(&**m_rule, m_objectNo, m_groupingNo);
    }
    if (runModal(*m_conditions, RunConditionDialog) == mrOk) EditGroupingCondition->setText(m_conditions->GetConditionSummary());
}

void TTAW028Form::SetGroupingPathConExecute()
{
    m_pathFields.reset();
    if (!m_pathPicker) {
        m_pathPicker = std::make_unique<TTAW027_1Form>(this);
        m_pathPicker->setDataModule(DataModule());
        m_pathPicker->setCaption(QStringLiteral("设置路径条件字段"));
        m_pathPicker->Open(&**m_rule, m_objectNo, TTAW027_1Form::PathFields, m_groupingNo);
    }
    if (runModal(*m_pathPicker, RunPathPicker) != mrOk) return;
    // Kept as an optional so that a chosen but empty list stays distinct from no choice at all.
    m_pathFields = m_pathPicker->ChosenFields;
    EditPathCondition->setText(m_pathPicker->ChosenNames);
}

bool TTAW028Form::OKExecute()
{
    const QString name = EditGroupingName->text().trimmed();
    const QString levelText = EditExamineCondLay->text().trimmed();
    // toInt gives 0 for empty text and for a number too large for int, so a long row of digits
    // ends in the range check instead of wrapping round.
    const int levels = levelText.toInt();
    struct Check {
        bool refused;
        const char* text;
        QLineEdit* focus;
    };
    // The order of entries is the order in which messages appear. Building the array evaluates all
    // conditions, which is why the name lookup carries its own test for an empty name.
    const Check checks[] = {
        {name.isEmpty(), "流程名称不能为空！", EditGroupingName},
        {!name.isEmpty() && (*m_rule)->FlowNameExists(m_objectNo, m_groupingNo, name), "流程名称不能重复！", EditGroupingName},
        {EditGroupingCondition->text().trimmed().isEmpty(), "流程条件不能为空！", nullptr},
        {EditPathCondition->text().trimmed().isEmpty(), "路径条件字段不能为空！", nullptr},
        {levelText.isEmpty(), "审批层次不能为空！", EditExamineCondLay},
        {levels < 1 || levels > 8, "审批层次不能小于1或大于8！", EditExamineCondLay}};
    // Stops at the first refusal, so the user sees one message at a time. Entries without a focus
    // target concern the read-only boxes, which cannot be typed in.
    for (const Check& c : checks)
        if (c.refused) {
            ShowMessage(QString::fromUtf8(c.text));
            if (c.focus) c.focus->setFocus();
            return false;
        }
    // The number is a count from the front of the levels in use. With 1,2,3,4,5 in use and 3
    // entered, the flow gets 1,2,3 and 4,5 stay outside; a count beyond the list takes all of them
    // and leaves outside empty.
    const QStringList inUse = levelsInUse(**m_rule, m_objectNo);
    const QStringList flow = inUse.mid(0, levels);
    const QStringList outside = inUse.mid(levels);
    // This local copy has to live until the save returns, because its address is passed. A null
    // pointer for conditions or path fields tells the rule that the part was not opened or chosen
    // here.
    approval::FieldValueRows conditions;
    if (m_conditions) conditions = m_conditions->Conditions();
    return (*m_rule)->SaveFlowDefinition(m_objectNo, m_pathFields ? &*m_pathFields : nullptr, outside.join(u','),
                                         flow.join(u','), m_conditions ? &conditions : nullptr, m_groupingNo, name);
}

// --- a flow's levels -----------------------------------------------------------------------------

TPopeExamine_CondLaySetForm::TPopeExamine_CondLaySetForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("PopeExamine_CondLaySetForm"));
    setCaption(QStringLiteral("审批层次设置"));
    resize(520, 140);
    // A single row with one column per level; the columns are added in Open, once the levels are
    // known.
    DBGridEh2 = new QTableWidget(1, 0, ClientArea());
    DBGridEh2->setObjectName(QStringLiteral("DBGridEh2"));
    DBGridEh2->verticalHeader()->hide();
    DBGridEh2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    (new QVBoxLayout(ClientArea()))->addWidget(DBGridEh2);
    connect(DBGridEh2, &QTableWidget::cellClicked, this, [this](int, int column) { ClickLevel(column); });
    auto* actions = new TActionList(this, QStringLiteral("ActionList"));
    AddActionButton(*actions, QStringLiteral("ActOK"), QStringLiteral("确定"), QStringLiteral("确定"), [this] {
        if (OKExecute()) setModalResult(mrOk);
    });
}

void TPopeExamine_CondLaySetForm::Open(TPopeExamineRule* rule, int objectNo, const QString& groupingNo)
{
    Initialize();
    m_rule = std::make_unique<RuleHolder>(rule, connectionOf(*this));
    m_objectNo = objectNo;
    m_groupingNo = groupingNo;
    QStringList captions;
    const QStringList levels = levelsInUse(**m_rule, objectNo, &captions);
    // The flow's own level numbers, trimmed like those of levelsInUse so that the two compare
    // equal.
    QSet<QString> ofFlow;
    TADODataSet flowRows;
    (*m_rule)->OpenFlowLevels(flowRows, groupingNo, false);
    for (flowRows.First(); !flowRows.Eof(); flowRows.Next())
        ofFlow.insert(flowRows.FieldByName(QStringLiteral("LayNo")).AsString().trimmed());
    // The columns must exist before the loop, since a table widget takes an item only at a
    // position it has.
    DBGridEh2->setColumnCount(static_cast<int>(levels.size()));
    for (int i = 0; i < levels.size(); ++i) {
        auto* title = new QTableWidgetItem(captions[i]);
        // The header shows the caption, so the level number travels in the item's user data, from
        // where OKExecute reads it back.
        title->setData(Qt::UserRole, levels[i]);
        DBGridEh2->setHorizontalHeaderItem(i, title);
        auto* cell = new QTableWidgetItem;
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // All on, unless the flow has levels of its own.
        cell->setCheckState(ofFlow.isEmpty() || ofFlow.contains(levels[i]) ? Qt::Checked : Qt::Unchecked);
        DBGridEh2->setItem(0, i, cell);
        DBGridEh2->setColumnWidth(i, 6 * DBGridEh2->fontMetrics().averageCharWidth() * 2);
    }
}

bool TPopeExamine_CondLaySetForm::Execute(TPopeExamineRule* rule, int objectNo, const QString& groupingNo)
{
    Open(rule, objectNo, groupingNo);
    return ShowModal() == mrOk;
}

std::vector<bool> TPopeExamine_CondLaySetForm::states() const
{
    std::vector<bool> out;
    for (int i = 0; i < DBGridEh2->columnCount(); ++i) out.push_back(IsLevelOn(i));
    return out;
}

// A column without a cell counts as off, so an index outside the table is harmless to ask about.
bool TPopeExamine_CondLaySetForm::IsLevelOn(int column) const
{
    const QTableWidgetItem* cell = DBGridEh2->item(0, column);
    return cell && cell->checkState() == Qt::Checked;
}

// Takes the state opposite to the clicked box and lets SwitchLevels settle the others. With three
// boxes on, a click on column 1 leaves on, off, off; a click on column 0 is refused and changes no
// box.
void TPopeExamine_CondLaySetForm::ClickLevel(int column)
{
    const std::optional<std::vector<bool>> next = SwitchLevels(states(), column, !IsLevelOn(column));
    if (!next) {
        MessageBox(this, GetPhrase(2120), GetPhrase(7008), MB_OK | MB_ICONQUESTION);
        return;
    }
    // The result has one entry per column and Open gave each column a cell, so neither lookup can
    // miss.
    for (int i = 0; i < DBGridEh2->columnCount(); ++i) DBGridEh2->item(0, i)->setCheckState((*next)[i] ? Qt::Checked : Qt::Unchecked);
}

// Sorts the level numbers into two comma separated lists in column order. For levels 1,2,3 with
// the last box off, flow is "1,2" and outside is "3".
bool TPopeExamine_CondLaySetForm::OKExecute()
{
    QStringList flow, outside;
    for (int i = 0; i < DBGridEh2->columnCount(); ++i)
        (IsLevelOn(i) ? flow : outside) << DBGridEh2->horizontalHeaderItem(i)->data(Qt::UserRole).toString();
    return (*m_rule)->SaveFlowLevels(m_objectNo, m_groupingNo, outside.join(u','), flow.join(u','));
}

} // namespace orvia::modules::system
