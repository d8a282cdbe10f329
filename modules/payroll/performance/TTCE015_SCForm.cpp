/*
 * Edits assessment types as a tree, with a grid of weighted sub-types in the entry panel and a
 * chart of the whole result beside the list. The sub-type grid is filled when a record is loaded,
 * changed by hand or through the choice dialog, and handed to TTCE015Rule as Children when the
 * bill is saved. The chart is drawn from two in-memory datasets that RebuildChart refills whenever
 * the result set opens. The form state decides what can be edited, and SetFormState carries it to
 * the grid, the actions and the lookups.
 */
#include "modules/payroll/performance/TTCE015_SCForm.h"

#include "framework/controls/content/TTreeChartGrid.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "modules/payroll/performance/SeveralChoice.h"
#include "modules/payroll/performance/TTCE015Rule.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSet>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QHBoxLayout>
#include <QHash>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace orvia::modules::payroll {

namespace {

const QString Kind = QStringLiteral("TCE015");
constexpr int NameColumn = 0, WeightColumn = 1;
// The cell texts are for display. The type code sits in the name cell under TypeRole and the
// weight, as a number, in the weight cell under WeightRole; loading, summing and saving use these.
constexpr int TypeRole = Qt::UserRole, WeightRole = Qt::UserRole + 1;

QString field(const char* name) { return QString::fromLatin1(name); }

// The C locale keeps the decimal point whatever the system settings, which is also how the typed
// text is parsed back. 33.5 becomes "33.5%" and 40 becomes "40%".
QString weightText(double weight) { return QLocale::c().toString(weight, 'g', 12) + u'%'; }

} // namespace

TBillFormDescriptor TTCE015_SCForm::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = Kind;
    d.KeyField = d.BillNoField = field("AssessTypeNo");
    d.Master = {Kind, QStringLiteral("SELECT * FROM TCE015"),
                QStringLiteral("AssessTypeNo,AssessTypeName,MeasUnitNo,IncomeKindNo,StopUseState,PriceTypeNo,ExpressionsNo,ExpressionsText,"
                               "IncomeOrientation,ParentNo,Proportion,NoPath,NamePath,ListSn"),
                field("ID")};
    d.Result = {field("VCE015"), QStringLiteral("SELECT * FROM VCE015"), {}, field("NoPath")};
    // Each field is paired here with the same lookup name the constructor gives to MasterLookup,
    // so the two places change together. ParentNo looks up the type table itself.
    d.Lookups = {{field("ParentNo"), Kind},
                 {field("MeasUnitNo"), field("TCE014")},
                 {field("IncomeKindNo"), field("TAC051_1")},
                 {field("PriceTypeNo"), field("TCE015_P")},
                 {field("IncomeOrientation"), field("TCE015_O")},
                 {field("ExpressionsNo"), field("TCE021")}};
    return d;
}

TTCE015_SCForm::TTCE015_SCForm(QWidget* parent) : TvqBaseCustomizeTreeForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TCE015_SCForm"));
    setWindowTitle(QStringLiteral("绩效考核类型设置"));
    MasterEdit(field("AssessTypeName"), QStringLiteral("考核类型名称:"));
    MasterLookup(field("ParentNo"), Kind, QStringLiteral("上级类型:"));
    MasterEdit(field("Proportion"), QStringLiteral("权重（%）:"));
    MasterLookup(field("MeasUnitNo"), field("TCE014"), QStringLiteral("计量单位:"));
    MasterLookup(field("IncomeKindNo"), field("TAC051_1"), QStringLiteral("收入种类:"));
    MasterLookup(field("IncomeOrientation"), field("TCE015_O"), QStringLiteral("收入方向:"));
    PriceTypeNo = MasterLookup(field("PriceTypeNo"), field("TCE015_P"), QStringLiteral("计价方式:"));
    ExpressionsNo = MasterLookup(field("ExpressionsNo"), field("TCE021"), QStringLiteral("公式类型:"));
    MasterEdit(field("ExpressionsText"), QStringLiteral("公式内容:"));
    auto* children = new QWidget(panSingleTable());
    children->setObjectName(QStringLiteral("panChildTypes"));
    auto* childLayout = new QVBoxLayout(children);
    childLayout->setContentsMargins(0, 0, 0, 0);
    ChildTypes = new QTableWidget(0, 2, children);
    ChildTypes->setObjectName(QStringLiteral("gridChildTypes"));
    ChildTypes->setHorizontalHeaderLabels({QStringLiteral("下级类型"), QStringLiteral("权重")});
    ChildTypes->horizontalHeader()->setStretchLastSection(true);
    ChildTypes->setMinimumHeight(110);
    // With this policy the context menu is made of the grid's own actions, which are added further
    // down.
    ChildTypes->setContextMenuPolicy(Qt::ActionsContextMenu);
    childLayout->addWidget(ChildTypes);
    auto* childBar = new QHBoxLayout;
    ChildWeightSum = new QLabel(children);
    ChildWeightSum->setObjectName(QStringLiteral("labChildWeightSum"));
    childBar->addWidget(ChildWeightSum, 1);
    childLayout->addLayout(childBar);
    auto* childLabel = new QLabel(QStringLiteral("下级类型:"), panSingleTable());
    childLabel->setObjectName(QStringLiteral("labChildTypes"));
    // The cast is unchecked: it relies on the entry panel being laid out by a QFormLayout.
    static_cast<QFormLayout*>(panSingleTable()->layout())->addRow(childLabel, children);
    actChildTypes = ActionList()->addAction(field("actChildTypes"), QStringLiteral("选择下级类型"));
    actChildTypes->OnExecute = [this](TAction*) { PickChildTypes(); };
    actDeleteChild = ActionList()->addAction(field("actDeleteChild"), QStringLiteral("删除下级类型"));
    actDeleteChild->OnExecute = [this](TAction*) { DeleteChildType(); };
    // One action serves both the context menu and the button, so enabling or disabling it switches
    // the two together.
    for (TAction* action : {actChildTypes, actDeleteChild}) {
        ChildTypes->addAction(action);
        auto* button = new QToolButton(children);
        button->setObjectName(QStringLiteral("btn") + action->objectName());
        button->setDefaultAction(action);
        childBar->addWidget(button);
    }
    // A weight is typed as a number, with or without "%"; other text leaves the weight as it was.
    connect(ChildTypes, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // A change in the name column has no weight to read.
        if (item->column() != WeightColumn) return;
        bool ok = false;
        const double typed = QString(item->text()).remove(u'%').trimmed().toDouble(&ok);
        // Both setData and setText would raise itemChanged again and re-enter this handler, so the
        // grid's signals are held until it ends.
        const QSignalBlocker quiet(ChildTypes);
        // Typing "35%" or "35" stores 35 and shows "35%"; typing "abc" stores nothing, and the
        // next line puts the old weight's text back. A negative number is accepted here and
        // refused by the rule at save.
        if (ok) item->setData(WeightRole, typed);
        item->setText(weightText(item->data(WeightRole).toDouble()));
        showWeightSum();
    });
    TConditionRows query = QueryPanelRows();
    // GetQueryCondition refers to the query controls by these names.
    QTypeName = query.Edit("QTypeName", "考核类型名称:");
    QMeasUnitNo = query.Lookup("QMeasUnitNo", "TCE014", "绩效计量单位:");
    // The field definitions must be complete before CreateDataSet builds the two sets from them.
    for (TDataSet* set : {&ChartRows, &ChartTitles}) set->FieldDefs().Clear();
    // The key field holds more than type codes: RebuildChart also stores codes with a "_Q" or "_S"
    // ending in it, so it has to be wide enough for both.
    for (const char* f : {"AssessTypeNo", "AssessTypeName", "ParentNo"}) ChartRows.FieldDefs().Add(field(f), ftWideString, 50);
    ChartTitles.FieldDefs().Add(field("LayNo"), ftInteger);
    ChartTitles.FieldDefs().Add(field("Title"), ftWideString, 50);
    ChartRows.CreateDataSet();
    ChartTitles.CreateDataSet();
    Chart = new TTreeChartGrid(ClientArea());
    Chart->setObjectName(QStringLiteral("TreeChartGrid"));
    // The chart gets its boxes and their nesting from ChartRows through the key and parent fields,
    // and its headings from ChartTitles. Both sets are members of the form, so the pointers stay
    // valid while it lives.
    Chart->DataSet = &ChartRows;
    Chart->KeyField = field("AssessTypeNo");
    Chart->DisplayField = field("AssessTypeName");
    Chart->ParentKeyField = field("ParentNo");
    Chart->TitleDataSet = &ChartTitles;
    Chart->ShowTitle = true;
    Chart->FrameColor = QColor(0xC0, 0xC0, 0xC0);
    Chart->NullCellVisible = true; // the boxes hold their caption only
    Chart->CellDefaultWidth = 80;
    // A box holds its text alone: no caption bar, no "更多..." and no maximise button.
    const auto plain = [](TChartCell* cell, const QString& text, const QColor& background) {
        cell->SetBlockType(VQBlockControl::Text);
        cell->SetTitleBarVisible(false);
        cell->SetMoreBarVisible(false);
        cell->SetMaxButtonVisible(false);
        // An invalid colour means the box keeps the background it has; the title boxes pass a
        // light grey instead.
        if (background.isValid()) cell->SetContentColor(background);
        cell->SetText(u' ' + text + QStringLiteral("  "));
    };
    Chart->OnDrawDataCell = [plain](TChartCell* cell, const QString& text) { plain(cell, text, QColor()); };
    Chart->OnDrawTitleCell = [plain](TChartCell* cell, const QString& text) { plain(cell, text, QColor(0xF2, 0xF2, 0xF2)); };
    // A weight or state box stands for its type.
    const auto locate = [this](TChartCell* cell) {
        // The part before the first underscore is the type code: "0102_Q" and "0102_S" both give
        // 0102, and a plain "0102" gives itself. This holds as long as a type code contains no
        // underscore.
        const QString key = cell->GetKey().toStringOr(QString()).section(u'_', 0, 0);
        return datasetResult.Active() && datasetResult.Locate(field("AssessTypeNo"), Variant(key));
    };
    // Locating moves the result set's current record, so a click in the chart selects the type in
    // the list. Whether it was found does not matter here.
    Chart->OnCellClick = [locate](TChartCell* cell) { locate(cell); };
    // A double click shows the type as it stands, as one on its list row does.
    Chart->OnCellDbClick = [this, locate](TChartCell* cell) {
        // The record is located first because the dialog shows the current one. Outside the Browse
        // state no dialog opens.
        if (locate(cell) && GetFormState() == FormStates::Browse) ShowInputDialog();
    };
    // Index 0 makes the chart the first pane of the splitter, ahead of the list.
    if (auto* list = ClientArea()->findChild<QSplitter*>(QStringLiteral("splitMain"))) list->insertWidget(0, Chart);
}

// Appends one sub-type row without raising itemChanged, which would otherwise run the weight
// handler while rows are being filled. The sum is therefore not updated here: callers run
// showWeightSum once after their last row.
void TTCE015_SCForm::addChildRow(const QString& typeNo, const QString& name, double weight)
{
    const QSignalBlocker quiet(ChildTypes);
    const int row = ChildTypes->rowCount();
    ChildTypes->insertRow(row);
    auto* type = new QTableWidgetItem(name);
    type->setData(TypeRole, typeNo);
    // The name is read-only because it merely labels the code stored in the cell; changing the
    // text would not change the type.
    type->setFlags(type->flags() & ~Qt::ItemIsEditable);
    ChildTypes->setItem(row, NameColumn, type);
    auto* share = new QTableWidgetItem(weightText(weight));
    share->setData(WeightRole, weight);
    ChildTypes->setItem(row, WeightColumn, share);
}

// Adds the stored numbers, not the shown texts, so 60 and 40 give "100%". An empty grid shows no
// sum. It also decides whether a row can be deleted, so it has to run after a change of rows as
// well as after a change of form state.
void TTCE015_SCForm::showWeightSum()
{
    double sum = 0;
    for (int row = 0; row < ChildTypes->rowCount(); ++row) sum += ChildTypes->item(row, WeightColumn)->data(WeightRole).toDouble();
    ChildWeightSum->setText(ChildTypes->rowCount() ? QStringLiteral("合计：") + weightText(sum) : QString());
    actDeleteChild->setEnabled(entering() && ChildTypes->rowCount() > 0);
}

// True while a record is being added or edited, the two states in which the sub-types may change.
bool TTCE015_SCForm::entering() const { return GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit; }

QStringList TTCE015_SCForm::heldChildTypes() const
{
    QStringList held;
    for (int row = 0; row < ChildTypes->rowCount(); ++row) held << ChildTypes->item(row, NameColumn)->data(TypeRole).toString();
    return held;
}

// Refills the sub-type grid to match the record just loaded. SaveCurrentBill takes the grid as the
// full list of sub-types, so rows left from another type would be attached to this one.
void TTCE015_SCForm::LoadCurrentBill()
{
    TvqBaseCustomizeTreeForm::LoadCurrentBill();
    ChildTypes->setRowCount(0);
    const QString no = datasetMaster.Active() ? datasetMaster.FieldByName(field("AssessTypeNo")).AsString().trimmed() : QString();
    // A record without a code has no sub-types to read and leaves the grid empty.
    if (!no.isEmpty() && DataModule()) {
        auto rows = bills::openRows(DataModule()->DBConn,
                                    QStringLiteral("SELECT AssessTypeNo, AssessTypeName, Proportion FROM TCE015 WHERE ParentNo = :No ORDER BY ListSn, AssessTypeNo"),
                                    {{QStringLiteral("No"), Variant(no)}});
        for (rows->First(); !rows->Eof(); rows->Next())
            addChildRow(rows->Fields(0).AsString().trimmed(), rows->Fields(1).AsString().trimmed(), rows->Fields(2).AsFloat());
    }
    showWeightSum();
}

// Brings the grid in line with the user's choice while keeping the weights of the sub-types that
// stay. With A at 60 and B at 40 held and B and C chosen, A goes, B keeps 40 and C is added with
// 0.
void TTCE015_SCForm::PickChildTypes()
{
    if (!entering()) return;
    const QStringList held = heldChildTypes();
    std::optional<QStringList> chosen;
    // A chooser set from outside takes the place of the dialog; both get the held codes and return
    // the full new choice, not the difference.
    if (ChooseChildTypes) {
        chosen = ChooseChildTypes(held);
    } else {
        chosen = ChooseSeveral(this, DataModule()->DBConn, QStringLiteral("TVQMutiSelectFrm"), ChildTypeChoices(), held);
    }
    // No value means no choice was made and the grid stays. An empty list is a choice too, and
    // removes every row.
    if (!chosen) return;
    // Runs from the bottom up because removing a row shifts those below it, and a downward walk
    // would skip the row that moves into the gap.
    for (int row = ChildTypes->rowCount() - 1; row >= 0; --row)
        if (!chosen->contains(ChildTypes->item(row, NameColumn)->data(TypeRole).toString())) ChildTypes->removeRow(row);
    QStringList added;
    for (const QString& value : *chosen)
        if (const QString no = value.trimmed(); !no.isEmpty() && !held.contains(no)) added << no;
    if (!added.isEmpty()) {
        // The names are read in one query for however many types were added. A code that is not
        // found there is shown as its own name.
        auto names = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT AssessTypeNo, AssessTypeName FROM TCE015"));
        QHash<QString, QString> nameOf;
        for (names->First(); !names->Eof(); names->Next()) nameOf.insert(names->Fields(0).AsString().trimmed(), names->Fields(1).AsString().trimmed());
        for (const QString& no : added) addChildRow(no, nameOf.value(no, no), 0);
    }
    showWeightSum();
}

QString TTCE015_SCForm::ChildTypeChoices() const
{
    // Neither the type itself nor a type above it: the codes of its path.
    QStringList above;
    for (const QString& no : datasetMaster.FieldByName(field("NoPath")).AsString().split(u'/', Qt::SkipEmptyParts))
        above << sql::quotedLiteral(no.trimmed());
    QString source = QStringLiteral("SELECT AssessTypeNo AS ID, AssessTypeNo AS Code, AssessTypeName AS Name, StopUseState FROM TCE015");
    // A record with the path "/01/0102/" leaves out 01 and 0102, in step with the check in
    // TTCE015Rule::setChildren. A new type has no path yet, so the list is not narrowed.
    if (!above.isEmpty()) source += QStringLiteral(" WHERE AssessTypeNo NOT IN (%1)").arg(above.join(u','));
    return source + QStringLiteral(" ORDER BY NoPath");
}

void TTCE015_SCForm::DeleteChildType()
{
    // A current row below 0 means that none is selected. Removing the row changes the grid alone;
    // the sub-type is detached in the database when the bill is saved.
    if (!entering() || ChildTypes->currentRow() < 0) return;
    ChildTypes->removeRow(ChildTypes->currentRow());
    showWeightSum();
}

// Hands the grid's rows to the rule for the length of one save. An empty grid still sets the list,
// which tells the rule to detach the sub-types the type had.
void TTCE015_SCForm::SaveCurrentBill()
{
    std::vector<TTCE015Rule::ChildWeight> children;
    for (int row = 0; row < ChildTypes->rowCount(); ++row)
        children.push_back({ChildTypes->item(row, NameColumn)->data(TypeRole).toString(), ChildTypes->item(row, WeightColumn)->data(WeightRole).toDouble()});
    // Only this save sets the sub-types: starting, stopping or moving a type leaves them.
    struct Reset {
        TTCE015Rule* rule;
        ~Reset() { rule->Children.reset(); }
    } reset{rule()};
    // The guard above is already in place when the list is set, so the list is cleared on every
    // way out, including an exception from the base save.
    rule()->Children = std::move(children);
    TvqBaseCustomizeTreeForm::SaveCurrentBill();
}

void TTCE015_SCForm::DoPost()
{
    TvqBaseCustomizeTreeForm::DoPost();
    // A save can rewrite the parents, places and paths of other types besides the saved one, so
    // the whole result is read again. The code is taken from the current result row beforehand, to
    // return to it afterwards.
    if (LastPostSaved() && datasetResult.Active() && !datasetResult.IsEmpty())
        RequeryAndLocate(Variant(datasetResult.FieldByName(field("AssessTypeNo")).AsString().trimmed()));
}

// Writes one heading per chart level. A tree of depth 3 gives 5 alternating headings, types at 1,
// 3 and 5 and weights at 2 and 4, and the state heading at 6. Depth 0 leaves the set empty.
void TTCE015_SCForm::FillLevelTitles(TDataSet& titles, int depth)
{
    while (!titles.IsEmpty()) {
        titles.First();
        titles.Delete();
    }
    const auto add = [&](int lay, const QString& title) {
        titles.Append();
        titles.FieldByName(field("LayNo")).SetValue(Variant(lay));
        titles.FieldByName(field("Title")).SetValue(Variant(title));
        titles.Post();
    };
    for (int i = 1; i <= 2 * depth - 1; ++i) add(i, i % 2 ? QStringLiteral("考核参数") : QStringLiteral("权重"));
    if (depth > 0) add(2 * depth, QStringLiteral("启用状态"));
}

// Turns the listed types into chart boxes: one for the type, one for its weight between it and its
// parent, and one for its state below a type that has no listed sub-type.
void TTCE015_SCForm::RebuildChart()
{
    if (!Chart || !datasetResult.Active()) return;
    while (!ChartRows.IsEmpty()) {
        ChartRows.First();
        ChartRows.Delete();
    }
    struct Type {
        QString no, name, parent, weight;
        bool inUse;
    };
    std::vector<Type> types;
    QSet<QString> parents;
    int depth = 0;
    TDataSet listed;
    // The walk goes over a clone, so the current record of the result set is not moved by drawing
    // the chart.
    listed.Clone(datasetResult);
    for (listed.First(); !listed.Eof(); listed.Next()) {
        const auto text = [&](const char* f) { return listed.FieldByName(field(f)).AsString().trimmed(); };
        types.push_back({text("AssessTypeNo"), text("AssessTypeName"), text("ParentNo"),
                         listed.FieldByName(field("Proportion")).AsCurrency().toString() + u'%', listed.FieldByName(field("StopUseState")).AsBoolean()});
        // Collects the codes that appear as someone's parent. A type missing from this set is an
        // end of the listed tree and gets a state box.
        if (!types.back().parent.isEmpty()) parents.insert(types.back().parent);
    }
    // The levels of the whole tree, listed or not.
    auto paths = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT NoPath FROM TCE015"));
    // A path has one slash more than it has levels: "/01/0102/" has three and gives depth 2. An
    // empty path gives -1, which the starting 0 outweighs.
    for (paths->First(); !paths->Eof(); paths->Next()) depth = std::max(depth, int(paths->Fields(0).AsString().trimmed().count(u'/')) - 1);
    const auto add = [this](const QString& key, const QString& text, const QString& parent) {
        ChartRows.Append();
        ChartRows.FieldByName(field("AssessTypeNo")).SetValue(Variant(key));
        ChartRows.FieldByName(field("AssessTypeName")).SetValue(Variant(text));
        ChartRows.FieldByName(field("ParentNo")).SetValue(parent.isEmpty() ? Variant::null() : Variant(parent));
        ChartRows.Post();
    };
    // For 0102 under 01 with weight 40, the box 0102_Q with "40%" hangs under 01, 0102 under
    // 0102_Q, and 0102_S under 0102. Two levels of types thus take four chart levels, matching the
    // 2 * depth headings of FillLevelTitles. A top type has no weight box.
    for (const Type& t : types) {
        add(t.no, t.name, t.parent.isEmpty() ? QString() : t.no + QStringLiteral("_Q"));
        if (!t.parent.isEmpty()) add(t.no + QStringLiteral("_Q"), t.weight, t.parent);
        if (!parents.contains(t.no)) add(t.no + QStringLiteral("_S"), t.inUse ? QStringLiteral("已启用") : QStringLiteral("已停用"), t.no);
    }
    FillLevelTitles(ChartTitles, depth);
    // Comes last, once both the boxes and the headings are in their datasets.
    Chart->Rebuild();
}

// The unchecked cast rests on CreateRule making a TTCE015Rule; a different rule class there must
// change this too.
TTCE015Rule* TTCE015_SCForm::rule() const { return static_cast<TTCE015Rule*>(GetRule()); }

std::unique_ptr<TRule> TTCE015_SCForm::CreateRule()
{
    return std::make_unique<TTCE015Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, nullptr, &datasetResult);
}

void TTCE015_SCForm::InitNewRecord()
{
    TvqBaseCustomizeTreeForm::InitNewRecord();
    // True means in use, so a new type starts enabled.
    datasetMaster.FieldByName(field("StopUseState")).SetValue(Variant(true));
    datasetMaster.FieldByName(field("IncomeOrientation")).SetValue(Variant(false));
    datasetMaster.FieldByName(field("PriceTypeNo")).SetValue(Variant(QStringLiteral("1")));
    // Rows of the type shown before must go, or saving the new type would move those sub-types
    // under it.
    ChildTypes->setRowCount(0);
    showWeightSum();
}

// Applies the form state to the controls the base does not know. The null checks cover a state
// that is set before the constructor has made them.
void TTCE015_SCForm::SetFormState(uint8_t state)
{
    TvqBaseCustomizeTreeForm::SetFormState(state);
    for (QWidget* w : {PriceTypeNo, ExpressionsNo})
        if (w) w->setEnabled(state != FormStates::Edit);
    if (!ChildTypes) return;
    ChildTypes->setEditTriggers(entering() ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed : QAbstractItemView::NoEditTriggers);
    actChildTypes->setEnabled(entering());
    // Run again here because the delete action depends on the form state as well as on the rows.
    showWeightSum();
}

void TTCE015_SCForm::FormShow()
{
    TvqBaseCustomizeTreeForm::FormShow();
    // Lists all types on the first showing and leaves an open result alone later.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

void TTCE015_SCForm::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTreeForm::DataSetOpened(dataSet);
    SetDisplayLabels(dataSet, &dataSet == &datasetResult ? field("VCE015") : Kind);
    // Queries and the reread after a save open the result set again, so the chart follows from
    // this one place.
    if (&dataSet == &datasetResult) RebuildChart();
    if (&dataSet == &datasetMaster) {
        // The handler is connected at each opening of the master set, and its handle replaces the
        // one kept from the opening before.
        m_priceTypeLink = datasetMaster.FieldByName(field("PriceTypeNo")).OnChange.connect([this](TField&) { priceTypeChosen(); });
    }
}

void TTCE015_SCForm::priceTypeChosen()
{
    // Priced per employee, a type's pay reads the employees' own formulas: its formula kind is the
    // single rate of their unit prices and is not chosen.
    if (GetFormState() != FormStates::Append) return;
    const bool perEmployee = datasetMaster.FieldByName(field("PriceTypeNo")).AsString().trimmed() == u"3";
    // Choosing "3" sets the formula kind to "1" and locks it. Going back to another pricing type
    // unlocks the lookup but leaves the "1" in place until the user picks something else.
    if (perEmployee) datasetMaster.FieldByName(field("ExpressionsNo")).SetValue(Variant(QStringLiteral("1")));
    if (ExpressionsNo) ExpressionsNo->setEnabled(!perEmployee);
}

TSqlCondition TTCE015_SCForm::GetQueryCondition() const
{
    // Each entry pairs a database field with the name of a query control made in the constructor:
    // the name is matched by pattern, the unit by a set of codes.
    return TQueryConditionBuilder::Build(*this, {{field("AssessTypeName"), QStringLiteral("like"), field("QTypeName")},
                                                 {field("MeasUnitNo"), QStringLiteral("in"), field("QMeasUnitNo")}});
}

QString TTCE015_SCForm::GetDeleteConfirmText() const
{
    return QStringLiteral("删除考核类型将同时删除它的分类和员工收入标准，您确实想删除该类型？");
}

// Stores a move made in the tree. The rule writes the parent, the place and the paths in one
// transaction, and a failure is reported here in a message box instead of leaving the handler as
// an exception.
void TTCE015_SCForm::AfterMoveNode(const QString& movedKey, const QString& newParentKey, int listSn)
{
    try {
        rule()->MoveType(movedKey, newParentKey, listSn);
    } catch (const std::exception& e) {
        MessageBox(this, QStringLiteral("操作失败：\n") + QString::fromUtf8(e.what()), GetPhrase(1007), MB_OK | MB_ICONINFORMATION);
    }
}

} // namespace orvia::modules::payroll
