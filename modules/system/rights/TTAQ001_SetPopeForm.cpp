/*
 * Shows the operations that operators hold on objects as a matrix of ticks and saves the changed
 * ticks. The matrix has a row per operator for one object, or a row per object for the operators
 * listed at the left. Execute gathers the choice through dialogs, CheckLeash asks for a
 * restriction where a new pair lacks one, and Init then fills the form before it is shown. m_mode
 * selects the data source and what Save does: write the rights, file an application, or nothing in
 * "ViewApply". The m_last members hold the last accepted choice, which CheckLeash compares with
 * and falls back to.
 */
#include "modules/system/rights/TTAQ001_SetPopeForm.h"

#include "modules/system/rights/FormQueries.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/DataInterface.h"
#include "framework/data/datamodules/TermRenaming.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/ApplyText.h"
#include "framework/data/rights/RightsRoutines.h"
#include "framework/data/rights/TSqlCondition.h"
#include "modules/system/rights/ActionButton.h"
#include "modules/system/rights/OperatorChooser.h"
#include "modules/system/rights/OperatorRows.h"
#include "modules/system/rights/TTAQ001_AffirmHandlerObjectFrm.h"
#include "modules/system/rights/TTAQ001_SetLeashForm.h"
#include "modules/system/rights/RightsMatrixGrid.h"
#include "modules/system/rights/TTAQ001_SelectHandlerObjectForm.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include "modules/system/rights/LeashTexts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QVBoxLayout>
#include <map>

namespace orvia::modules::system {

namespace {

// Keeps the items that parse as an int, trimmed, in their order and with duplicates: "12, x, 7"
// gives "12" and "7". Lists rejoined from the result hold numbers and commas alone, so they can be
// compared as text and split again without checks.
QStringList integers(const QString& list)
{
    QStringList out;
    for (const QString& item : list.split(u',', Qt::SkipEmptyParts))
        if (bool ok = false; item.trimmed().toInt(&ok), ok) out << item.trimmed();
    return out;
}

// The mode groups overlap: "CopyApply" is both applying and copying, so code that tests one group
// has to allow for the other.
bool isApplying(const QString& mode) { return mode == u"Apply" || mode == u"CopyApply"; }
bool isCopying(const QString& mode) { return mode == u"CopyPope" || mode == u"CopyApply"; }
// The two reviewing modes part ways in Save: "ExamApply" writes the requested restrictions and the
// rights, while "ViewApply" returns at once.
bool isReviewing(const QString& mode) { return mode == u"ExamApply" || mode == u"ViewApply"; }

// The items of `a` that `b` does not hold.
QStringList minus(const QStringList& a, const QStringList& b)
{
    // Repeated items of `a` stay repeated; an empty `b` gives back the whole of `a`, which is how
    // a fresh run sees every operator and object as new.
    QStringList out;
    for (const QString& x : a)
        if (!b.contains(x)) out << x;
    return out;
}

} // namespace

TTAQ001_SetPopeForm::TTAQ001_SetPopeForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("TAQ001_SetPopeForm"));
    setCaption(QStringLiteral("操作设置"));
    resize(760, 460);
    auto* layout = new QVBoxLayout(this);
    m_objectLabel = new QLabel(this);
    m_objectLabel->setObjectName(QStringLiteral("LabelObject"));
    layout->addWidget(m_objectLabel);
    m_sourceLabel = new QLabel(this);
    m_sourceLabel->setObjectName(QStringLiteral("Label2"));
    m_sourceLabel->hide();
    layout->addWidget(m_sourceLabel);
    m_applyBar = new QWidget(this);
    m_applyBar->setObjectName(QStringLiteral("PanApply"));
    auto* applyRow = new QHBoxLayout(m_applyBar);
    applyRow->setContentsMargins(0, 0, 0, 0);
    auto* applyLabel = new QLabel(QStringLiteral("申请名称:"), m_applyBar);
    applyLabel->setObjectName(QStringLiteral("LabApplyName1"));
    EditApplyName1 = new QLineEdit(m_applyBar);
    EditApplyName1->setObjectName(QStringLiteral("EditApplyName1"));
    applyRow->addWidget(applyLabel);
    applyRow->addWidget(EditApplyName1, 1);
    m_applyBar->hide();
    layout->addWidget(m_applyBar);
    auto* body = new QHBoxLayout;
    m_left = new QWidget(this);
    m_left->setObjectName(QStringLiteral("PanObjectHandler"));
    auto* left = new QVBoxLayout(m_left);
    left->setContentsMargins(0, 0, 0, 0);
    auto* hint = new QLabel(QStringLiteral("操作者:"), m_left);
    hint->setObjectName(QStringLiteral("Labhint"));
    left->addWidget(hint);
    GridHandler = new TDBGrid(m_left);
    GridHandler->setObjectName(QStringLiteral("GridHandler"));
    GridHandler->SetReadOnly(true);
    left->addWidget(GridHandler);
    m_left->setFixedWidth(200);
    body->addWidget(m_left);
    gridPope = new TDBGrid(this);
    gridPope->setObjectName(QStringLiteral("gridPope"));
    body->addWidget(gridPope, 1);
    layout->addLayout(body, 1);

    m_actions = new TActionList(this, QStringLiteral("ActionList1"));
    ActSelAll = m_actions->addAction(QStringLiteral("ActSelAll"), QStringLiteral("全选"));
    ActSelAll->setToolTip(QStringLiteral("选择全部操作"));
    ActSelAll->OnExecute = [this](TAction*) { selectAll(true); };
    ActUnSelAll = m_actions->addAction(QStringLiteral("ActUnSelAll"), QStringLiteral("取消全选"));
    ActUnSelAll->setToolTip(QStringLiteral("取消选择所有操作"));
    ActUnSelAll->OnExecute = [this](TAction*) { selectAll(false); };
    ActPost = m_actions->addAction(QStringLiteral("ActPost"), QStringLiteral("保存"));
    ActPost->setToolTip(QStringLiteral("保存操作者的操作"));
    // The form closes on a successful Save alone; after a refusal, a cancelled question or an
    // error it stays open with the ticks as they are. A host that does not wait for the modal
    // result learns the outcome through OnFinished.
    ActPost->OnExecute = [this](TAction*) {
        if (!Save()) return;
        setModalResult(mrOk);
        if (OnFinished) OnFinished(mrOk);
    };
    ActSelObject = m_actions->addAction(QStringLiteral("ActSelObject"), QStringLiteral("选择对象"));
    ActSelObject->OnExecute = [this](TAction*) {
        // Choosing reads the database and may throw; the exception is turned into a message here
        // so that it does not escape into the event loop.
        try {
            SelectObjects();
        } catch (const std::exception& e) {
            MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        }
    };
    ActSelect = m_actions->addAction(QStringLiteral("ActSelect"), QStringLiteral("选择操作者"));
    ActSelect->setToolTip(QStringLiteral("选择进行操作设置的操作员"));
    ActSelect->OnExecute = [this](TAction*) {
        try {
            SelectOperators();
        } catch (const std::exception& e) {
            MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        }
    };
    ActSetLeash = m_actions->addAction(QStringLiteral("ActSetLeash"), QStringLiteral("设置约束"));
    ActSetLeash->OnExecute = [this](TAction*) { SetLeashOfChosen(); };
    // Hidden until Init or ShowLeash finds that restrictions may be entered and that a chosen
    // object takes them.
    ActSetLeash->setVisible(false);
    TAction* cancel = m_actions->addAction(QStringLiteral("ActCancel"), QStringLiteral("退出"));
    cancel->OnExecute = [this](TAction*) {
        setModalResult(mrCancel);
        if (OnFinished) OnFinished(mrCancel);
    };
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    CheckBoxShowLeash = new QCheckBox(QStringLiteral("查看约束"), this);
    CheckBoxShowLeash->setObjectName(QStringLiteral("CheckBoxShowLeash"));
    CheckBoxShowLeash->setToolTip(QStringLiteral("只显示勾选记录"));
    CheckBoxShowLeash->hide();
    buttons->addWidget(CheckBoxShowLeash);
    // The order of this list is the order of the buttons from left to right; the stretch added
    // before it pushes them to the right edge.
    for (auto [action, name] : {std::pair{ActSelect, "BtnSelect"}, {ActSelObject, "BtnSelObject"}, {ActSetLeash, "BtnSetLeash"},
                                {ActSelAll, "BtnSelAll"}, {ActUnSelAll, "BtnUnSelAll"}, {ActPost, "btnOK"}, {cancel, "BtnCancel"}}) {
        buttons->addWidget(ActionButton(this, action, QString::fromLatin1(name)));
    }
    // The restriction of the current row, under the grid.
    PanLeash = new QWidget(this);
    PanLeash->setObjectName(QStringLiteral("PanLeash"));
    auto* leash = new QVBoxLayout(PanLeash);
    leash->setContentsMargins(0, 0, 0, 0);
    LabelLeashName = new QLabel(PanLeash);
    LabelLeashName->setObjectName(QStringLiteral("LabelLeashName"));
    LabelLeashName->setAlignment(Qt::AlignCenter);
    LabelLeashName->setWordWrap(true);
    leash->addWidget(LabelLeashName);
    TabLeashType = new QTabBar(PanLeash);
    TabLeashType->setObjectName(QStringLiteral("TabLeashType"));
    TabLeashType->setExpanding(false);
    // The tabs follow the order of LeashTexts::Kinds(). Their captions may be reworded by
    // ReplaceIndividuationNames, so ShowLeash finds the kind by tab index and not by caption;
    // adding a tab elsewhere would shift that mapping.
    for (const QString& k : LeashTexts::Kinds()) TabLeashType->addTab(ReplaceIndividuationNames(k));
    leash->addWidget(TabLeashType);
    MemoLeash = new QTextEdit(PanLeash);
    MemoLeash->setObjectName(QStringLiteral("MemoLeash"));
    MemoLeash->setReadOnly(true);
    MemoLeash->setMaximumHeight(120);
    leash->addWidget(MemoLeash);
    PanLeash->hide();
    layout->addWidget(PanLeash);
    layout->addLayout(buttons);
    // "全选" and "取消全选" take turns in one place: selectAll shows the one that undoes the last press,
    // and Init starts again with "全选".
    ActUnSelAll->setVisible(false);
    connect(CheckBoxShowLeash, &QCheckBox::toggled, this, [this] { ShowLeash(); });
    // Connected after the tabs exist, because adding the first tab changes the current index and
    // would call ShowLeash before the timer it stops has been created.
    connect(TabLeashType, &QTabBar::currentChanged, this, [this] { ShowLeash(); });
    // The panel follows the rows a moment after the user stops moving.
    m_leashTimer = new QTimer(this);
    m_leashTimer->setSingleShot(true);
    // Each scroll restarts the 200 ms, so ten row moves 50 ms apart end in one ShowLeash, 200 ms
    // after the last of them.
    m_leashTimer->setInterval(200);
    connect(m_leashTimer, &QTimer::timeout, this, [this] { ShowLeash(); });
    m_rowScroll = PopeOperDataSet.AfterScroll.connect([this](TDataSet&) { m_leashTimer->start(); });
    m_handlerScroll = DataSetHandler.AfterScroll.connect([this](TDataSet&) { m_leashTimer->start(); });

    CreateOperatorRows(DataSetHandler);
    GridHandler->SetDataSet(&DataSetHandler);
    gridPope->SetDataSet(&PopeOperDataSet);
    Initialize();
}

TTAQ001_SetPopeForm::~TTAQ001_SetPopeForm() = default;

// Can be called again on an open form: SelectOperators and SelectObjects use it to rebuild
// everything after a changed choice. The mode is settled first, because the view kind, the visible
// buttons and the restriction checks depend on it, and the operator rows are filled before the
// caption and the grid that read them.
void TTAQ001_SetPopeForm::Init(int viewKind, const QString& productNo, const QString& operators, const QString& objects,
                               const QString& objectNames, const QString& mode, const QString& excluded)
{
    m_mode = mode.isEmpty() ? QStringLiteral("Modify") : mode;
    m_excluded = integers(excluded).join(u',');
    // In the copying modes chooseCopy has stored the source before Init runs, so it must survive;
    // in other modes a source from an earlier run is dropped.
    if (!isCopying(m_mode)) m_source.clear();
    m_sourceLabel->setVisible(isCopying(m_mode));
    m_sourceLabel->setText(QStringLiteral("源操作者: ") + operatorName(m_source));
    // A copy takes one operator's rights over several objects, so it is shown by operator whatever
    // view the caller asked for.
    m_viewKind = isCopying(m_mode) ? int(ByOperator) : viewKind;
    m_productNo = productNo;
    m_operators = integers(operators).join(u',');
    m_objects = integers(objects).join(u',');
    m_objectNames = objectNames;
    // The operation names are read once per form and reused by each later Init.
    if (!m_namesRead) {
        m_handleNames = ReadHandleNames();
        m_namesRead = true;
    }
    // The chosen operators with their departments.
    FillOperatorRows(DataModule(), m_operators.split(u',', Qt::SkipEmptyParts), DataSetHandler);
    // The ID column is hidden but stays in the dataset, where ShowLeash and Save take the LoginID
    // from it. A visible column other than Name gets the department title.
    for (int i = 0; i < GridHandler->Columns().Count(); ++i) {
        TColumn& c = GridHandler->Columns()[i];
        c.SetVisible(c.FieldName() != u"ID");
        c.SetTitle(c.FieldName() == u"Name" ? QStringLiteral("操作者") : QStringLiteral("部门"));
    }
    // By object the operators are already the rows of the matrix, so the list at the left would
    // repeat them.
    m_left->setVisible(m_viewKind == ByOperator);
    QStringList names;
    for (DataSetHandler.First(); !DataSetHandler.Eof(); DataSetHandler.Next())
        names << DataSetHandler.FieldByName(QStringLiteral("Name")).AsString();
    DataSetHandler.First();
    setCaption(QStringLiteral("操作设置（%1）").arg(m_viewKind == ByObject ? objectNames : names.join(u',')));
    m_objectLabel->setText(m_viewKind == ByObject ? QStringLiteral("对象: ") + objectNames : QString());
    m_objectLabel->setVisible(m_viewKind == ByObject);
    const bool viewing = m_mode == u"ViewApply";
    ActSelAll->setVisible(!viewing);
    ActUnSelAll->setVisible(false);
    ActPost->setVisible(!viewing);
    ActSelObject->setVisible(isApplying(m_mode) && m_viewKind == ByOperator);
    // A form inside a parent has no name field of its own to show; if EditApplyName1 is then
    // empty, fileApplication asks for the name in a dialog.
    m_applyBar->setVisible(isApplying(m_mode) && !parentWidget());
    ActSelect->setVisible(!isCopying(m_mode) && !isReviewing(m_mode) && m_viewKind == ByOperator);
    // After CheckLeash has accepted a choice, m_lastObjects equals m_objects and the list just
    // computed is kept, which saves a query. An empty list is computed again.
    if (m_lastObjects != m_objects || m_leashObjects.isEmpty()) setLeashObjects();
    const bool leashing = leashAsked() && !m_leashObjects.isEmpty();
    ActSetLeash->setVisible(leashing);
    // Unticking a ticked box fires toggled and so hides the panel through ShowLeash; otherwise the
    // tick would carry over to objects without restrictions.
    if (!leashing) CheckBoxShowLeash->setChecked(false);
    readLeashRows();
    // When no choice has been accepted yet, as after a direct Init or a fixed or copying run, the
    // first one becomes the baseline, so that a later CheckLeash asks just about what the user
    // adds.
    if (m_lastOperators.isEmpty() && m_lastObjects.isEmpty()) {
        m_lastObjects = m_objects;
        m_lastOperators = m_operators;
        m_lastLeashObjects = m_leashObjects;
    }
    // The grid comes before the panel, since ShowLeash takes the object or the operator from the
    // current row of the matrix.
    loadGrid();
    ShowLeash();
}

// Narrower than leashAsked: it is false in the applying modes as well. It guards reading and
// showing stored restriction rows, while leashAsked guards entering new ones, which an applicant
// may do too.
bool TTAQ001_SetPopeForm::leashAdministered() const
{
    return !isApplying(m_mode) && !isReviewing(m_mode) && IsFactoryConstraintOn(DataModule() ? &DataModule()->DBConn : nullptr);
}

bool TTAQ001_SetPopeForm::leashAsked() const
{
    return !isReviewing(m_mode) && IsFactoryConstraintOn(DataModule() ? &DataModule()->DBConn : nullptr);
}

// Opens the restriction form for every pair of the operators and objects and returns true when it
// closes with mrOk. In the direct modes that form writes the restriction itself; in the applying
// modes it writes nothing, and the entered rows are merged into FDataSetLash to be filed later.
bool TTAQ001_SetPopeForm::setLeashOf(const QString& operators, const QString& objects, const QString& names)
{
    TTAQ001_SetLeashForm leash(this);
    leash.setWindowFlags(Qt::Dialog);
    leash.setDataModule(DataModule());
    if (isApplying(m_mode))
        leash.InitApply(operators, objects, names);
    else
        leash.Init(operators, objects, names);
    // The hook runs after the form is filled and before it is shown, so what it sets is not
    // overwritten by the filling.
    if (BeforeDialog) BeforeDialog(&leash);
    if (leash.ShowModal() != mrOk) return false;
    LeashChanged = true;
    if (!isApplying(m_mode)) return true;
    // The form is a local variable, so its rows have to be taken over before this method returns.
    KeepLeashRows(leash.Rows);
    return true;
}

// Merges newly entered restriction rows into the collected ones, the newer row winning for each
// pair. With (10,1) and (10,2) collected and (10,2) and (11,2) arriving, the result is the old
// (10,1), the new (10,2) and (11,2). The first rows to arrive are cloned whole, which also gives
// FDataSetLash its structure.
void TTAQ001_SetPopeForm::KeepLeashRows(TDataSet& rows)
{
    if (!rows.Active()) return;
    if (!FDataSetLash.Active()) {
        FDataSetLash.Clone(rows, ltBatchOptimistic);
        return;
    }
    for (rows.First(); !rows.Eof(); rows.Next()) {
        // The pair of object and operator is the key. The loop below deletes until none is found,
        // so that even repeated rows of a pair leave just the new one.
        const std::vector<Variant> pair{rows.FieldByName(QStringLiteral("ObjectNo")).Value(),
                                        rows.FieldByName(QStringLiteral("Loginid")).Value()};
        while (FDataSetLash.Locate(QStringLiteral("ObjectNo;Loginid"), pair)) FDataSetLash.Delete();
        std::vector<Variant> row;
        // Values are fetched by field name in the field order of FDataSetLash, so the two datasets
        // may order their fields differently, but `rows` must have every field of the collected
        // set.
        for (int i = 0; i < FDataSetLash.FieldCount(); ++i) row.push_back(rows.FieldByName(FDataSetLash.Fields(i).FieldName()).Value());
        FDataSetLash.AppendRecord(row);
    }
}

// The objects among the chosen ones that take restrictions, and their names.
void TTAQ001_SetPopeForm::setLeashObjects()
{
    // Both lists stay empty when nothing is chosen or restrictions are not asked for; the other
    // methods take an empty m_leashObjects to mean that there is nothing to restrict.
    m_leashObjects.clear();
    m_leashNames.clear();
    if (!m_objects.isEmpty() && leashAsked())
        GetLeashableObjects(m_objects, m_leashNames, m_leashObjects, DataModule() ? &DataModule()->DBConn : nullptr);
}

void TTAQ001_SetPopeForm::readLeashRows()
{
    // An application's rows are its own, kept as they were collected.
    if (isApplying(m_mode) || isReviewing(m_mode)) return;
    // Closed before the conditions are tested, so that an early return leaves no rows of a former
    // choice for ShowLeash to find.
    FDataSetLash.Close();
    if (!leashAdministered() || m_leashObjects.isEmpty() || m_operators.isEmpty()) return;
    TADOConnection* connection = DataModule() ? &DataModule()->DBConn : nullptr;
    GetLeash(m_operators, m_leashObjects, FDataSetLash, connection);
    if (connection) LeashTexts::FillNames(FDataSetLash, *connection);
}

// Makes sure that newly chosen operators and objects have restrictions, and accepts or undoes the
// change of choice. The caller sets the members to the new choice first; on true it becomes the
// baseline, on false operators and objects are back at the last accepted ones. Without
// restrictions to ask for, or with nothing added, the choice is accepted straight away.
bool TTAQ001_SetPopeForm::CheckLeash()
{
    const QStringList operators = integers(m_operators), leashObjects = integers(m_leashObjects);
    QStringList newObjects = minus(leashObjects, integers(m_lastLeashObjects));
    QStringList newOperators = minus(operators, integers(m_lastOperators));
    if (leashAsked() && (!newObjects.isEmpty() || !newOperators.isEmpty())) {
        // When one side alone has grown, the other counts in full. With objects 10 and 11 kept and
        // operator 2 added to operator 1, the pairs to check are (10,2) and (11,2); operator 1 is
        // not asked about again.
        if (newObjects.isEmpty()) newObjects = leashObjects;
        if (newOperators.isEmpty()) newOperators = operators;
        TADOConnection* connection = DataModule() ? &DataModule()->DBConn : nullptr;
        bool missing = false;
        if (!newObjects.isEmpty() && !newOperators.isEmpty()) {
            TClientDataSet read;
            // An applicant reads no restriction: his application's rows are what it has.
            if (!isApplying(m_mode)) GetLeash(newOperators.join(u','), newObjects.join(u','), read, connection);
            // Both sources are searched by the same key. In an application nothing may have been
            // collected yet, so an inactive dataset counts as a missing restriction.
            TDataSet& rows = isApplying(m_mode) ? static_cast<TDataSet&>(FDataSetLash) : read;
            for (const QString& o : newObjects)
                for (const QString& l : newOperators)
                    if (!rows.Active()
                        || !rows.Locate(QStringLiteral("ObjectNo;Loginid"), std::vector<Variant>{Variant(o.toInt()), Variant(l.toInt())}))
                        missing = true;
        }
        if (missing) {
            // One missing pair is enough to open the form for all the new pairs, and the
            // restriction entered there goes to each of them. The names lie at the same positions
            // as m_leashObjects, so each is looked up by the index of its object.
            QStringList names;
            const QStringList allNames = m_leashNames.split(u',');
            for (const QString& o : newObjects) names << allNames.value(leashObjects.indexOf(o));
            if (!setLeashOf(newOperators.join(u','), newObjects.join(u','), names.join(u','))) {
                // The change of operators or objects is undone.
                LeashChanged = false;
                // The names are not restored here; SelectObjects puts those back from its own
                // copies.
                m_operators = m_lastOperators;
                m_objects = m_lastObjects;
                m_leashObjects = m_lastLeashObjects;
                return false;
            }
        }
    }
    // Reached when nothing was missing or the restriction form was confirmed. The rows are read
    // again afterwards so that the panel shows what has just been written.
    m_lastObjects = m_objects;
    m_lastOperators = m_operators;
    m_lastLeashObjects = m_leashObjects;
    readLeashRows();
    return true;
}

// Brings the restriction panel into line with the current row. By object the object is fixed and
// the matrix row gives the operator; by operator the matrix row gives the object and the list at
// the left gives the operator.
void TTAQ001_SetPopeForm::ShowLeash()
{
    // A direct call makes a pending timer run superfluous, so it is cancelled.
    m_leashTimer->stop();
    QString object, login, name;
    if (PopeOperDataSet.Active() && !PopeOperDataSet.IsEmpty()) {
        if (m_viewKind == ByObject) {
            object = m_objects.section(u',', 0, 0);
            login = FieldText(PopeOperDataSet, "LoginID");
            name = m_objectNames;
        } else {
            object = FieldText(PopeOperDataSet, "ObjectNo");
            login = DataSetHandler.IsEmpty() ? QString() : FieldText(DataSetHandler, "ID");
            name = FieldText(PopeOperDataSet, "ObjectName");
        }
    }
    // In applying and reviewing modes leashAdministered is false, so the panel and its check box
    // stay hidden there even though rows may have been collected.
    const bool applies = leashAdministered() && !object.isEmpty() && integers(m_leashObjects).contains(object);
    CheckBoxShowLeash->setVisible(applies);
    ActSetLeash->setVisible(leashAsked() && !m_leashObjects.isEmpty());
    PanLeash->setVisible(applies && CheckBoxShowLeash->isChecked());
    if (!applies) {
        MemoLeash->clear();
        return;
    }
    // Locate also moves FDataSetLash to the found record, and the text below is made from that
    // record. A pair without a row gives an empty text, not that of the pair shown before.
    const bool found = FDataSetLash.Active() && !login.isEmpty()
                       && FDataSetLash.Locate(QStringLiteral("ObjectNo;Loginid"),
                                              std::vector<Variant>{Variant(object.toInt()), Variant(login.toInt())});
    // The index is -1 when the bar has no tabs; the text is then left empty.
    const int at = TabLeashType->currentIndex();
    MemoLeash->setPlainText(found && at >= 0 ? LeashTexts::Text(FDataSetLash, LeashTexts::Kinds().value(at)) : QString());
    LabelLeashName->setText(name + QStringLiteral("约束"));
}

// Unlike CheckLeash this covers all chosen pairs, whether or not they already have restrictions,
// and leaves the choice itself alone. The rows are read again so that the panel shows the new
// values at once.
void TTAQ001_SetPopeForm::SetLeashOfChosen()
{
    if (!leashAsked() || m_leashObjects.isEmpty() || m_operators.isEmpty()) return;
    if (!setLeashOf(m_operators, m_leashObjects, m_leashNames)) return;
    readLeashRows();
    ShowLeash();
}

// The new list goes into m_operators before CheckLeash, which compares the members with the last
// accepted choice. Cancelling the chooser or choosing nobody changes nothing.
bool TTAQ001_SetPopeForm::SelectOperators()
{
    OperatorChoice choice;
    choice.preset = integers(m_operators);
    choice.excluded = integers(m_excluded);
    const std::optional<QStringList> chosen = ChooseOperators(this, DataModule(), choice);
    if (!chosen || chosen->isEmpty()) return false;
    const QString before = m_operators;
    m_operators = chosen->join(u',');
    if (!CheckLeash()) {
        m_operators = before;
        return false;
    }
    Init(m_viewKind, m_productNo, m_operators, m_objects, m_objectNames, m_mode, m_excluded);
    return true;
}

// Returns 0 when the user gives up before the form appears, otherwise mrOk or mrCancel. With
// `fixed` the given operators and objects are taken as they are, without choosers, confirmation or
// restriction check.
int TTAQ001_SetPopeForm::Execute(int viewKind, const QString& productNo, const QString& operators, const QString& objects,
                                 const QString& objectNames, const QString& mode, bool fixed)
{
    QString chosenOperators = integers(operators).join(u',');
    QString chosenObjects = integers(objects).join(u',');
    QString names = objectNames;
    // Each run checks its restrictions afresh.
    LeashChanged = false;
    // Rows collected for an earlier application must not be filed with this one. With the m_last
    // members empty too, CheckLeash treats every pair of the run as new.
    FDataSetLash.Close();
    m_lastObjects.clear();
    m_lastOperators.clear();
    m_lastLeashObjects.clear();
    if (!fixed && isCopying(mode)) {
        if (!chooseCopy(chosenOperators, chosenObjects, names, mode)) return 0;
    } else if (!fixed) {
        if (chosenOperators.isEmpty()) {
            const std::optional<QStringList> picked = ChooseOperators(this, DataModule(), OperatorChoice{});
            if (!picked || picked->isEmpty()) return 0;
            chosenOperators = picked->join(u',');
        }
        // Clearing m_objects keeps the chooser from ticking the objects of a former run. Passing
        // false makes SelectObjects just store the choice, because the confirmation and Init are
        // still to come.
        if (chosenObjects.isEmpty()) {
            m_objects.clear();
            if (!SelectObjects(false)) return 0;
            chosenObjects = m_objects;
            names = m_objectNames;
        }
        QString applyName = EditApplyName1->text();
        if (!AffirmHandlerObject(this, DataModule(), applyName, chosenOperators, chosenObjects, names, mode, viewKind == ByObject))
            return 0;
        EditApplyName1->setText(applyName);
        // setLeashObjects and CheckLeash work on the members and the mode, so these have to be set
        // ahead of Init.
        m_mode = mode.isEmpty() ? QStringLiteral("Modify") : mode;
        m_operators = chosenOperators;
        m_objects = chosenObjects;
        setLeashObjects();
        if (!CheckLeash()) return 0;
    }
    Init(viewKind, productNo, chosenOperators, chosenObjects, names, mode);
    // An application names its objects first.
    if (isApplying(m_mode) && m_objects.isEmpty() && !SelectObjects()) return mrCancel;
    return ShowModal() == mrOk ? mrOk : mrCancel;
}

// The by-operator matrix can show the ticks of one operator at a time: the source when copying,
// otherwise the first chosen. For operators "5,8" it starts from the rights of 5, and Save writes
// the resulting ticks for both 5 and 8.
QString TTAQ001_SetPopeForm::gridOperator() const
{
    return isCopying(m_mode) && !m_source.isEmpty() ? m_source : m_operators.section(u',', 0, 0);
}

// Falls back to the LoginID itself when no row is found for it; an empty ID gives an empty name.
QString TTAQ001_SetPopeForm::operatorName(const QString& loginId)
{
    if (loginId.isEmpty()) return {};
    TClientDataSet row;
    CreateOperatorRows(row);
    FillOperatorRows(DataModule(), {loginId}, row);
    return row.IsEmpty() ? loginId : FieldText(row, "Name");
}

// The source operator, the objects of his to copy and the target operators,
// and in "CopyPope" with restrictions administered the source's restrictions
// for the targets; false when one of them is cancelled.
bool TTAQ001_SetPopeForm::chooseCopy(QString& targets, QString& objects, QString& objectNames, const QString& mode)
{
    OperatorChoice source;
    source.caption = QStringLiteral("选择源操作者");
    source.multiple = false;
    source.holdingRights = true;
    // The source is a single choice, so at most the first given operator is offered as preset.
    source.preset = targets.split(u',', Qt::SkipEmptyParts).mid(0, 1);
    const std::optional<QStringList> from = ChooseOperators(this, DataModule(), source);
    if (!from || from->isEmpty()) return false;
    m_source = from->first();

    TTAQ001_SelectHandlerObjectForm dialog(this);
    dialog.setWindowFlags(Qt::Dialog);
    dialog.setCaption(QStringLiteral("选择复制的对象"));
    dialog.setDataModule(DataModule());
    dialog.SetCopySource(m_source);
    dialog.Init(DataModule() ? DataModule()->ProductNoList : QString(), QString(), {});
    if (BeforeDialog) BeforeDialog(&dialog);
    // Confirming without any object counts as cancelling.
    if (dialog.ShowModal() != mrOk || dialog.Values().isEmpty()) return false;
    objects = dialog.Values();
    objectNames = dialog.Names();

    OperatorChoice target;
    target.caption = QStringLiteral("选择目标操作者");
    // Copying directly to the source itself is ruled out; in "CopyApply" the source stays
    // available as a target.
    if (mode == u"CopyPope") target.excluded = {m_source};
    const std::optional<QStringList> to = ChooseOperators(this, DataModule(), target);
    if (!to || to->isEmpty()) return false;
    targets = to->join(u',');

    // The parameter `mode` is tested here because m_mode is not set until Init runs. For the same
    // reason setLeashObjects and setLeashOf, which go by m_mode, are not used on this path.
    if (mode == u"CopyPope" && IsFactoryConstraintOn(DataModule() ? &DataModule()->DBConn : nullptr)) {
        QString leashNames, leashObjects;
        GetLeashableObjects(objects, leashNames, leashObjects, DataModule() ? &DataModule()->DBConn : nullptr);
        if (!leashObjects.isEmpty()) {
            TTAQ001_SetLeashForm leash(this);
            leash.setWindowFlags(Qt::Dialog);
            leash.setDataModule(DataModule());
            leash.setCaption(QStringLiteral("设置复制的约束"));
            leash.InitCopy(m_source, targets, leashObjects, leashNames);
            if (BeforeDialog) BeforeDialog(&leash);
            if (leash.ShowModal() != mrOk) return false;
        }
    }
    return true;
}

// Lets the user choose the objects and returns false, with the former choice in place, when the
// chooser or the restriction form that may follow is cancelled. With `reload` false it stops after
// storing the numbers and names.
bool TTAQ001_SetPopeForm::SelectObjects(bool reload)
{
    TTAQ001_SelectHandlerObjectForm dialog(this);
    dialog.setWindowFlags(Qt::Dialog);
    dialog.setDataModule(DataModule());
    dialog.SetTargets(m_operators, m_mode);
    dialog.BeforeDialog = BeforeDialog;
    dialog.Init(DataModule() ? DataModule()->ProductNoList : QString(), QString(), m_objects.split(u',', Qt::SkipEmptyParts));
    if (BeforeDialog) BeforeDialog(&dialog);
    if (dialog.ShowModal() != mrOk || dialog.Values().isEmpty()) return false;
    // CheckLeash falls back to the last accepted choice but not to the names, so all four values
    // are kept here and put back together.
    const QString objects = m_objects, names = m_objectNames, leashObjects = m_leashObjects, leashNames = m_leashNames;
    m_objects = dialog.Values();
    m_objectNames = dialog.Names();
    if (!reload) return true;
    // The list of restrictable objects must match the new objects before CheckLeash compares it
    // with the former list.
    setLeashObjects();
    if (!CheckLeash()) {
        m_objects = objects;
        m_objectNames = names;
        m_leashObjects = leashObjects;
        m_leashNames = leashNames;
        return false;
    }
    Init(m_viewKind, m_productNo, m_operators, m_objects, m_objectNames, m_mode, m_excluded);
    return true;
}

// Forgetting the application number ends the showing: an application filed after reopening is a
// new one, while repeated filings in an open form rewrite the same one.
void TTAQ001_SetPopeForm::FormClose(TCloseAction& action)
{
    TvqRootForm::FormClose(action);
    EditApplyNo = 0;
}

// "Apply", "CopyApply" and "ViewApply" build the matrix from tables; the other modes, "ExamApply"
// among them, take it from the rights routines. Both ways fill PopeOperDataSet, so the grid is set
// up the same way afterwards.
void TTAQ001_SetPopeForm::loadGrid()
{
    if (isApplying(m_mode) || m_mode == u"ViewApply") {
        loadHeldRights();
    } else if (m_viewKind == ByObject) {
        // The by-object matrix handles the first object of the list, as ShowLeash and Save do; -1
        // is asked for when there is none.
        const QStringList objects = m_objects.split(u',', Qt::SkipEmptyParts);
        // Every chosen operator gets a row, held or not.
        GetPopeByObject(objects.isEmpty() ? -1 : objects.first().toInt(), m_operators.isEmpty() ? QStringLiteral("-1") : m_operators,
                        m_productNo, PopeOperDataSet);
    } else {
        const QString first = gridOperator();
        GetPopeByOperator(first.isEmpty() ? -1 : first.toInt(), m_objects, PopeOperDataSet);
    }
    RightsMatrixGrid::Show(*gridPope, PopeOperDataSet, m_handleNames, false, m_mode != u"ViewApply");
}

// The matrix of an application: what the objects offer and what the chosen
// operators hold, read from the tables every operator may read. (The rights
// procedures answer only the objects' administrators.)
void TTAQ001_SetPopeForm::loadHeldRights()
{
    TvqDM* dm = DataModule();
    const QStringList objects = m_objects.split(u',', Qt::SkipEmptyParts);
    const QStringList operators = m_operators.split(u',', Qt::SkipEmptyParts);
    // Keeps the IN lists below from being empty, which SQL does not accept; it serves for missing
    // operators as well as for missing objects.
    const QStringList noObject{QStringLiteral("-1")};
    TADODataSet names, offered, held;
    OpenCondition(names, dm,
         TSqlCondition(QStringLiteral("N"))
             .sql(QStringLiteral("SELECT DISTINCT ObjectNo, ObjectName, ObjectTypeNo, SysNo FROM VAS030_01 WHERE ObjectNo IN "))
             .valueList(objects.isEmpty() ? noObject : objects));
    OpenCondition(offered, dm,
         TSqlCondition(QStringLiteral("O"))
             .sql(QStringLiteral("SELECT ObjectNo, HandleNo FROM TAS053 WHERE ObjectNo IN "))
             .valueList(objects.isEmpty() ? noObject : objects)
             .sql(QStringLiteral(" ORDER BY HandleNo")));
    OpenCondition(held, dm,
         TSqlCondition(QStringLiteral("H"))
             .sql(QStringLiteral("SELECT LoginID, ObjectNo, HandleNo FROM TAQ001 WHERE ObjectNo IN "))
             .valueList(objects.isEmpty() ? noObject : objects)
             .sql(QStringLiteral(" AND LoginID IN "))
             .valueList(operators.isEmpty() ? noObject : operators));
    // A list besides the sets, because a QSet has no order and the columns should follow the
    // HandleNo order of the query. Operations offered by several objects are entered once.
    QStringList handles;
    QHash<QString, QSet<QString>> offers;
    for (offered.First(); !offered.Eof(); offered.Next()) {
        const QString h = FieldText(offered, "HandleNo");
        offers[FieldText(offered, "ObjectNo")].insert(h);
        if (!handles.contains(h)) handles << h;
    }
    // Operator 5 holding operation 3 on object 10 becomes "5:10:3", so each cell of the matrix is
    // answered by one lookup.
    QSet<QString> holds; // "LoginID:ObjectNo:HandleNo"
    for (held.First(); !held.Eof(); held.Next())
        holds.insert(FieldText(held, "LoginID") + u':' + FieldText(held, "ObjectNo") + u':' + FieldText(held, "HandleNo"));
    // The fields depend on the view and on the operations offered, so the structure is built anew
    // each time. The rows below are filled by position: their values must keep the order in which
    // the fields are added here.
    PopeOperDataSet.Close();
    PopeOperDataSet.FieldDefs().Clear();
    const bool byObject = m_viewKind == ByObject;
    if (byObject) {
        PopeOperDataSet.FieldDefs().Add(QStringLiteral("LoginID"), ftInteger);
        PopeOperDataSet.FieldDefs().Add(QStringLiteral("HandleName"), ftString, 50);
    } else {
        PopeOperDataSet.FieldDefs().Add(QStringLiteral("ObjectNo"), ftInteger);
        PopeOperDataSet.FieldDefs().Add(QStringLiteral("ObjectName"), ftString, 100);
        PopeOperDataSet.FieldDefs().Add(QStringLiteral("ObjectTypeNo"), ftString, 10);
        PopeOperDataSet.FieldDefs().Add(QStringLiteral("SysNo"), ftString, 20);
    }
    PopeOperDataSet.FieldDefs().Add(QStringLiteral("StopUseState"), ftBoolean);
    PopeOperDataSet.FieldDefs().Add(QStringLiteral("IfEdit"), ftBoolean);
    // One Boolean column per operation, named by its number: operation 3 becomes "f3".
    for (const QString& h : handles) PopeOperDataSet.FieldDefs().Add(u'f' + h, ftBoolean);
    PopeOperDataSet.CreateDataSet();
    // Each cell has three states: null when the object does not offer the operation, otherwise
    // true or false for held or not. With columns 1, 2 and 3, an object offering 1 and 3 and an
    // operator holding 3, the cells are false, null, true.
    auto cells = [&](const QString& loginId, const QString& objectNo, std::vector<Variant>& row) {
        for (const QString& h : handles)
            row.push_back(offers.value(objectNo).contains(h)
                              ? Variant(holds.contains(loginId + u':' + objectNo + u':' + h))
                              : Variant::null());
    };
    QHash<QString, QString> operatorName;
    for (DataSetHandler.First(); !DataSetHandler.Eof(); DataSetHandler.Next())
        operatorName.insert(FieldText(DataSetHandler, "ID"), FieldText(DataSetHandler, "Name"));
    DataSetHandler.First();
    if (byObject) {
        const QString objectNo = objects.isEmpty() ? QString() : objects.first();
        for (const QString& loginId : operators) {
            std::vector<Variant> row{loginId.toInt(), operatorName.value(loginId), true, false};
            cells(loginId, objectNo, row);
            PopeOperDataSet.AppendRecord(row);
        }
    } else {
        const QString loginId = gridOperator();
        std::map<QString, std::vector<Variant>> rows;
        for (names.First(); !names.Eof(); names.Next()) {
            const QString objectNo = FieldText(names, "ObjectNo");
            // DISTINCT covers four columns, so an object listed with two SysNo values comes back
            // twice; the first row is kept and the matrix has one row per object.
            if (rows.count(objectNo)) continue;
            std::vector<Variant> row{objectNo.toInt(), ReplaceIndividuationNames(FieldText(names, "ObjectName")), FieldText(names, "ObjectTypeNo"),
                                     FieldText(names, "SysNo"), true, false};
            cells(loginId, objectNo, row);
            rows.emplace(objectNo, std::move(row));
        }
        // The map sorts its keys as text, with "10" before "9", so the rows are appended in the
        // order of the chosen objects instead. An object the query did not return gets no row.
        for (const QString& o : objects)
            if (auto it = rows.find(o); it != rows.end()) PopeOperDataSet.AppendRecord(it->second);
    }
    PopeOperDataSet.First();
}

// Returns an empty string when the user cancels; a blank entry is refused and asked for again.
// When AskApplyName is set, it answers in place of the dialog.
QString TTAQ001_SetPopeForm::RequestApplyName()
{
    if (AskApplyName) return AskApplyName();
    for (;;) {
        bool ok = false;
        const QString name = QInputDialog::getText(this, QStringLiteral("申请名称录入"), QStringLiteral("申请名称:"),
                                                   QLineEdit::Normal, QString(), &ok);
        if (!ok) return {};
        if (!name.trimmed().isEmpty()) return name.trimmed();
        MessageBox(this, QStringLiteral("请输入申请名称！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    }
}

// What is ticked, filed as an application of the operators; a second filing
// of the same showing rewrites the first.
bool TTAQ001_SetPopeForm::fileApplication()
{
    QString name = EditApplyName1->text().trimmed();
    if (name.isEmpty()) name = RequestApplyName();
    if (name.isEmpty()) return false;
    // A tick still being edited is posted first, otherwise the application text would miss it.
    if (PopeOperDataSet.State() != dsBrowse) PopeOperDataSet.Post();
    // Building the text moves through the rows, so the key in the first field, LoginID or
    // ObjectNo, is remembered and the user is put back on the same row afterwards.
    const Variant current = PopeOperDataSet.IsEmpty() ? Variant() : PopeOperDataSet.Fields(0).Value();
    // The restrictions collected for the application go with it.
    const bool withLeash = leashAsked() && FDataSetLash.Active();
    const QString applyText = BuildApplyText(DataSetHandler, PopeOperDataSet, withLeash ? &FDataSetLash : nullptr, m_viewKind,
                                             m_objects.split(u',', Qt::SkipEmptyParts), integers(m_leashObjects), withLeash);
    if (!current.isEmpty()) PopeOperDataSet.Locate(PopeOperDataSet.Fields(0).FieldName(), current);
    // The number returned is passed in again by the next filing, which is how that filing finds
    // the application to rewrite.
    EditApplyNo = SaveRightsApplication(name, applyText, EditApplyNo, DataModule() ? &DataModule()->DBConn : nullptr);
    MessageBox(this, QStringLiteral("申请成功！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return true;
}

void TTAQ001_SetPopeForm::selectAll(bool held)
{
    RightsMatrixGrid::SetAll(PopeOperDataSet, held);
    ActSelAll->setVisible(!held);
    ActUnSelAll->setVisible(held);
}

// Returns true when the rights were written or the application was filed, and false for a missing
// choice, a declined question or an error that was shown. The applying modes branch off before the
// question about saving and write no rights.
bool TTAQ001_SetPopeForm::Save()
{
    if (m_mode == u"ViewApply") return false;
    if (isApplying(m_mode)) {
        if (DataSetHandler.IsEmpty() || m_objects.isEmpty()) {
            MessageBox(this, DataSetHandler.IsEmpty() ? QStringLiteral("请选择操作者！") : QStringLiteral("请选择对象！"),
                       QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
            return false;
        }
        try {
            return fileApplication();
        } catch (const std::exception& e) {
            MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
            return false;
        }
    }
    // By object the operators to save are the rows of the matrix; by operator they are the list at
    // the left. The check looks at the one that will be used.
    const bool none = m_viewKind == ByObject ? (!PopeOperDataSet.Active() || PopeOperDataSet.IsEmpty()) : DataSetHandler.IsEmpty();
    if (none) {
        MessageBox(this, QStringLiteral("请选择操作者！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (MessageBox(this, QStringLiteral("是否确定保存权限设置？"), QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    // Restrictions are written before rights, so a failure in SetLeash ends in the handler below
    // before any right has been changed. Where restrictions are administered and the mode is not
    // "ExamApply", none are written here: the restriction form does that.
    try {
        if (PopeOperDataSet.State() != dsBrowse) PopeOperDataSet.Post();
        const QString keyField = m_viewKind == ByObject ? QStringLiteral("LoginID") : QStringLiteral("ObjectNo");
        // BuildHandleList and the loop over the operators both move the cursor, so the row is
        // found again by its key after each of them.
        const Variant current = PopeOperDataSet.FieldByName(keyField).Value();
        const QString handleList = BuildHandleList(PopeOperDataSet, keyField);
        PopeOperDataSet.Locate(keyField, current);
        QStringList operators;
        if (m_viewKind == ByObject) {
            for (PopeOperDataSet.First(); !PopeOperDataSet.Eof(); PopeOperDataSet.Next())
                operators << PopeOperDataSet.FieldByName(QStringLiteral("LoginID")).AsString().trimmed();
            PopeOperDataSet.Locate(keyField, current);
        } else {
            for (DataSetHandler.First(); !DataSetHandler.Eof(); DataSetHandler.Next())
                operators << DataSetHandler.FieldByName(QStringLiteral("ID")).AsString().trimmed();
            DataSetHandler.First();
        }
        // Without administered restrictions every right is written unrestricted.
        if (!IsFactoryConstraintOn(DataModule() ? &DataModule()->DBConn : nullptr))
            SetLeash(m_objects, operators.join(u','), LeashValues{});
        else if (m_mode == u"ExamApply")
            for (const ApplyLeash& l : RequestedLeashes) {
                // The requested values come as fields of an application and are translated into
                // the form SetLeash takes, one pair of object and operator at a time.
                LeashValues v;
                v.startDt = l.StartDt;
                v.endDt = l.EndDt;
                // A missing number of months is passed as the word NULL, a present one as its
                // digits.
                v.leashMonth = l.LeashMonth ? QString::number(*l.LeashMonth) : QStringLiteral("NULL");
                v.comNoList = l.CompanyList;
                v.deptNoList = l.DeptList;
                v.empNoList = l.EmployeeList;
                v.operationType = l.OperationType;
                // Only the word "False", in any case, hides a figure: "false" gives "0", while
                // "True" and an empty text both give "1".
                auto flag = [](const QString& t) { return t.compare(u"False", Qt::CaseInsensitive) == 0 ? QStringLiteral("0") : QStringLiteral("1"); };
                v.sumVisible = flag(l.Money);
                v.numVisible = flag(l.Num);
                v.costVisible = flag(l.Cost);
                SetLeash(l.ObjectNo, l.LoginID, v);
            }
        // The list is keyed by the field of the matrix rows. By object one call covers all
        // operators, since the list names them; by operator it names the objects, and the same
        // list is written for each operator in turn.
        if (m_viewKind == ByObject)
            SetPopeByObject(m_objects.section(u',', 0, 0).toInt(), handleList);
        else
            for (const QString& loginId : operators) SetPopeByOperator(loginId.toInt(), m_objects, handleList);
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        // False keeps the form open, so the user can try again with the ticks still in place.
        return false;
    }
    return true;
}

} // namespace orvia::modules::system
