/*
 * Shows the goods classes as a tree of groups beside three linked lists: the last-level classes
 * under the chosen group, the brands of the current class and the categories joining the two. A
 * tree choice loads the classes, which load the brands and then the categories. Three edits work
 * on these lists: regrouping classes, linking brands to a class and marking categories as planned.
 * An edit sets its mode, locks the tree and the shared actions, and at its end clears the mode,
 * unlocks and reads the lists again. The flag m_loading stops the scroll handlers from starting
 * further loads while a list is filled.
 */
#include "modules/products/classes/TTAF067Form.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/controls/GridRoutines.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/PopupCombo.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/products/classes/TTAF067Rule.h"
#include "modules/products/common/GoodsFormParts.h"
#include "modules/products/common/GoodsRoutines.h"
#include "modules/products/products/TTAF068Rule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/DataSetGridModel.h"
#include "platform/ui/grid/GridColumns.h"
#include "platform/ui/grid/GridSelect.h"

#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvia::modules::products {

namespace {

// Handed to goodsOperation when brands are unlinked, in the place where the other edits pass
// AppendHandle or ModifyHandle.
constexpr int DeleteHandle = 204;
// The actions that stay off while one of the form's edits is open.
const char* const LockedActions[] = {"actAppendButton", "actAppend", "actEdit", "actViewCol", "actQuery", "actDelete", "ActRefresh"};

// When the parent is a QSplitter, the new frame becomes one of its panes merely by being created
// as its child, so no insert call follows. The order in which panels are created is therefore
// their order on screen.
QFrame* newPanel(QWidget* parent, const char* name)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    return panel;
}

// A row of buttons at the top of the panel.
QHBoxLayout* newButtonBar(QWidget* panel, const char* name)
{
    // The row starts without an owner; setLayout below gives it to the bar. That has to happen
    // before buttons are added, because a widget gets its parent from the layout's owner.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(2, 2, 2, 2);
    auto* bar = new QFrame(panel);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setLayout(row);
    panel->layout()->addWidget(bar);
    return row;
}

// A read-only list of the panel over the source.
TDBGrid* newGrid(QWidget* panel, const char* name, TDataSource& source)
{
    // The grid is given the address of the source, so callers pass data sources that are members
    // of the form and not locals.
    auto* grid = new TDBGrid(panel);
    grid->setObjectName(QString::fromLatin1(name));
    grid->SetDataSource(&source);
    grid->SetReadOnly(true);
    panel->layout()->addWidget(grid);
    return grid;
}

// The button is created without a parent; addWidget hands it to the bar that already owns the row.
QPushButton* newButton(QHBoxLayout* row, const char* name, const char* caption)
{
    auto* button = new QPushButton(QString::fromUtf8(caption));
    button->setObjectName(QString::fromLatin1(name));
    row->addWidget(button);
    return button;
}

// The visible columns of a list in order, each with its caption; the grid's columns follow.
void showOnly(TDBGrid* grid, TDataSet& rows, std::initializer_list<std::pair<const char*, const char*>> columns)
{
    // Hiding runs as a loop of its own before any SetIndex call, since moving fields while walking
    // them by position would skip some. The named fields then take positions 0, 1, 2 and so on,
    // and an empty caption keeps the label the field already has.
    for (int i = 0; i < rows.FieldCount(); ++i) rows.Fields(i).SetVisible(false);
    int index = 0;
    for (const auto& [field, caption] : columns) {
        TField& f = rows.FieldByName(QString::fromLatin1(field));
        f.SetVisible(true);
        f.SetIndex(index++);
        if (*caption) f.SetDisplayLabel(QString::fromUtf8(caption));
    }
    grid->Columns().RebuildFromFields(rows);
    grid->gridModel()->refreshColumns();
}

// The field's values over the rows in order ("1" / "0" for a mark), the cursor kept.
QStringList listValues(TDataSet& rows, const char* field, bool mark = false)
{
    // Walks the real cursor, so scroll handlers may fire on each step. Its callers rely on that
    // being harmless: the brand list is read while an unlink is open, when its handler does
    // nothing, and the constructor gives the category list no scroll handler. A closed list yields
    // an empty result.
    QStringList out;
    if (!rows.Active()) return out;
    const TBookmark at = rows.GetBookmark();
    const QString name = QString::fromLatin1(field);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        TField& f = rows.FieldByName(name);
        out << (mark ? QString::number(f.AsBoolean() ? 1 : 0) : f.AsString().trimmed());
    }
    rows.GotoBookmark(at);
    return out;
}

// The list read again with the text and its arguments.
void reopen(TADODataSet& rows, TADOConnection& connection, const QString& sqlText, const bills::SqlArgs& args)
{
    // The text is set before the arguments because ParamByName looks up the parameters named in
    // that text. Each name in args must therefore occur in sqlText with its colon, as :Path or
    // :Cls do.
    rows.Close();
    rows.SetConnection(&connection);
    rows.SetCommandText(sqlText);
    for (const auto& [name, value] : args) rows.Parameters().ParamByName(name).SetValue(value);
    rows.Open();
}

} // namespace

// Binds the class table, its view, the lookup of the parent and the query conditions for the base
// form. ClsNo serves as both the key and the number of the record.
TBillFormDescriptor TTAF067Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = QStringLiteral("TAF067");
    d.BillKind = QStringLiteral("TAF067");
    d.KeyField = d.BillNoField = QStringLiteral("ClsNo");
    // The group's own fields: its order and the marks of last-level classes are never written here.
    d.Master = {QStringLiteral("TAF067"), QStringLiteral("SELECT * FROM TAF067"),
                QStringLiteral("ClsNo,ClsName,ClsCd,ParentClsNo,NoPath,NamePath,StopUseState,LastClsMark"), QStringLiteral("ListSn")};
    d.Result = {QStringLiteral("VAF067"), QStringLiteral("SELECT * FROM VAF067"), {}, QStringLiteral("NoPath")};
    d.Lookups = {{QStringLiteral("ParentClsNo"), QStringLiteral("TAF067")}};
    // The third value of each condition is the object name of an edit that the constructor creates
    // in the query panel. Renaming an edit there means renaming it here as well.
    d.QueryConditions = {{QStringLiteral("ClsName"), QStringLiteral("like"), QStringLiteral("wwDBEdit4")},
                         {QStringLiteral("ClsCd"), QStringLiteral("like"), QStringLiteral("wwDBEdit5")},
                         {QStringLiteral("ClsNo"), QStringLiteral("="), QStringLiteral("wwDBEdit6")}};
    return d;
}

// Builds the controls first and connects the handlers afterwards, so that no handler meets a grid
// or button that does not exist yet. No class list is read here; that waits for a tree choice or
// for FormShow.
TTAF067Form::TTAF067Form(QWidget* parent)
    : TGoodsTreeForm(Describe(), QStringLiteral("VAF067"), QStringLiteral("ParentClsNo"), QStringLiteral("ClsName"),
                     {{"ClsNo", "类别编码"}, {"ClsName", "类别名称"}, {"ClsCd", "类别助记码"}, {"ParentClsNo", "上级类别"},
                      {"ParentClsName", "上级类别名称"}, {"StopUseState", "启用"}},
                     parent)
{
    m_codes << QStringLiteral("TAF067_2") << QStringLiteral("TAF067_3") << QStringLiteral("TAF067_LastMark") << QStringLiteral("TAF075");
    setObjectName(QStringLiteral("TAF067Form"));
    setWindowTitle(QStringLiteral("商品类别"));
    MasterEdit(QStringLiteral("ClsNo"), QStringLiteral("类别编码"))->setEnabled(false);
    {
        // The parent is shown, never chosen here: a move goes through the tree.
        QWidget* panel = panSingleTable();
        wwDBComboBox1 = new TDBComboBox(panel);
        wwDBComboBox1->setObjectName(QStringLiteral("cmbParentClsNo"));
        wwDBComboBox1->setMapList(true);
        wwDBComboBox1->setDataSource(DataSourceMaster());
        wwDBComboBox1->setDataField(QStringLiteral("ParentClsNo"));
        wwDBComboBox1->setEnabled(false);
        auto* label = new QLabel(QStringLiteral("上级类别"), panel);
        label->setObjectName(QStringLiteral("labParentClsNo"));
        static_cast<QFormLayout*>(panel->layout())->addRow(label, wwDBComboBox1);
        QueryParentCombo = new TPopupCombo(panCondition());
        QueryParentCombo->setObjectName(QStringLiteral("QComboBox"));
        QueryParentCombo->setMapList(true);
        QueryParentCombo->hide();
        // The classes change only through saves, moves and deletes, each of which reads the tree again.
        for (TDataSet* rows : {static_cast<TDataSet*>(&datasetTree), static_cast<TDataSet*>(&datasetResult)})
            rows->AfterOpen.add([this](TDataSet&) { FillParentItems(); });
    }
    MasterEdit(QStringLiteral("ClsName"), QStringLiteral("类别名称"));
    MasterEdit(QStringLiteral("ClsCd"), QStringLiteral("类别助记码"));
    AddConditionEdits(panCondition(), {{"wwDBEdit4", "类别名称:"}, {"wwDBEdit5", "助记码:"}, {"wwDBEdit6", "类别编码:"}});
    // The number is compared with "=" and not searched as text, so the edit takes just digits,
    // plus, minus and the point.
    if (auto* number = panCondition()->findChild<QLineEdit*>(QStringLiteral("wwDBEdit6")))
        number->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9+.\\-]*")), number));

    // The list of every class only places the tree; the form shows its own three lists instead.
    ResultGrid()->hide();
    // The lists go in at position 0 and so stand before whatever the splitter already held.
    auto* split = ClientArea()->findChild<QSplitter*>(QStringLiteral("splitMain"));
    auto* lists = new QSplitter(Qt::Horizontal);
    lists->setObjectName(QStringLiteral("splitLists"));
    lists->setChildrenCollapsible(false);
    if (split) split->insertWidget(0, lists);

    QFrame* middle = newPanel(lists, "Panel5");
    QHBoxLayout* groupRow = newButtonBar(middle, "Panel6");
    // The two start actions carry no method because StartGrouping needs an argument; the handler
    // below picks them out by name. A new row with nullptr and another name would end up calling a
    // null method pointer, so it needs a branch of its own there.
    const std::tuple<const char*, const char*, int, void (TTAF067Form::*)()> grouping[] = {
        {"ActsetLastClsMark", "类别分类", ModifyHandle, nullptr},
        {"ActokLastClsMark", "确定", -1, &TTAF067Form::ConfirmGrouping},
        {"ActCancelLastClsMark", "取消类别分类", ModifyHandle, nullptr},
        {"Actcancelset", "取消", -1, &TTAF067Form::EndGrouping}};
    for (const auto& [name, caption, tag, work] : grouping) {
        TAction* a = ActionList()->addAction(QString::fromLatin1(name), QString::fromUtf8(caption), tag);
        const QString actionName = QString::fromLatin1(name);
        // Copied into a plain variable because C++17 does not let a lambda capture a structured
        // binding. Capture by value is also needed: the table is a local of the constructor and is
        // gone when the action runs.
        auto step = work;
        a->OnExecute = [this, actionName, step](TAction*) {
            if (actionName == u"ActsetLastClsMark") StartGrouping(true);
            else if (actionName == u"ActCancelLastClsMark") StartGrouping(false);
            else (this->*step)();
        };
        auto* button = new QToolButton;
        button->setObjectName(QStringLiteral("btn") + actionName);
        button->setDefaultAction(a);
        groupRow->addWidget(button);
    }
    Action(QStringLiteral("ActsetLastClsMark"))->setToolTip(QStringLiteral("设置末级类别"));
    groupRow->addStretch(1);
    // The field exists only on the client, as the column for the check marks; the SELECT in
    // LoadLastClasses does not return it. Mark does the same for the brands.
    DataSetResultShow.CreateField(QStringLiteral("ShowMark"), ftBoolean, 0, fkCalculated);
    m_classSource.setDataSet(&DataSetResultShow);
    GridResultShow = newGrid(middle, "GridResultShow", m_classSource);
    LabCount = new QLabel(middle);
    LabCount->setObjectName(QStringLiteral("LabCount"));
    middle->layout()->addWidget(LabCount);

    auto* right = new QSplitter(Qt::Vertical, lists);
    right->setObjectName(QStringLiteral("splitRelations"));
    right->setChildrenCollapsible(false);
    Panel1 = newPanel(right, "Panel1");
    QHBoxLayout* relationRow = newButtonBar(Panel1, "Panel2");
    BTSettingRelation = newButton(relationRow, "BTSettingRelation", "设置关联");
    BTSureRelation = newButton(relationRow, "BTSureRelation", "确定");
    BTCancelRelation = newButton(relationRow, "BTCancelRelation", "取消关联");
    BTCancelSetting = newButton(relationRow, "BTCancelSetting", "取消");
    relationRow->addStretch(1);
    ADODataSetPrd.CreateField(QStringLiteral("Mark"), ftBoolean, 0, fkCalculated);
    m_brandSource.setDataSet(&ADODataSetPrd);
    gridPinpai = newGrid(Panel1, "gridPinpai", m_brandSource);

    Panel3 = newPanel(right, "Panel3");
    QHBoxLayout* planRow = newButtonBar(Panel3, "Panel4");
    BTPlanSetting = newButton(planRow, "BTPlanSetting", "计划性设置");
    BTSurePlan = newButton(planRow, "BTSurePlan", "确定");
    BTCancelPlan = newButton(planRow, "BTCancelPlan", "取消");
    planRow->addStretch(1);
    m_categorySource.setDataSet(&ADODataSetSort);
    gridSort = newGrid(Panel3, "gridSort", m_categorySource);
    lists->setSizes({300, 360});

    connect(BTSettingRelation, &QPushButton::clicked, this, [this] { StartRelation(true); });
    connect(BTCancelRelation, &QPushButton::clicked, this, [this] { StartRelation(false); });
    connect(BTSureRelation, &QPushButton::clicked, this, [this] { ConfirmRelation(); });
    connect(BTCancelSetting, &QPushButton::clicked, this, [this] { EndRelation(); });
    connect(BTPlanSetting, &QPushButton::clicked, this, [this] { StartPlan(); });
    connect(BTSurePlan, &QPushButton::clicked, this, [this] { ConfirmPlan(); });
    connect(BTCancelPlan, &QPushButton::clicked, this, [this] { EndPlan(); });

    // The three lists keep together: a class shows its brands and categories, a
    // brand chosen under "<全部>" narrows the categories, a category points at its brand.
    for (TDataSet* rows : {static_cast<TDataSet*>(&DataSetResultShow), static_cast<TDataSet*>(&ADODataSetPrd),
                           static_cast<TDataSet*>(&ADODataSetSort)})
        rows->SetLockType(ltBatchOptimistic);
    // Brands are loaded before categories because LoadCategories reads the current brand row. The
    // explicit second call is needed, since the brand list's own scroll handler is silenced while
    // LoadBrands runs. During regrouping the other two lists stay as they are.
    DataSetResultShow.AfterScroll.add([this](TDataSet&) {
        if (m_loading || m_grouping != Grouping::Off) return;
        LoadBrands();
        LoadCategories();
        UpdateButtons();
    });
    // With a single class chosen the categories already belong to that class, and a brand click
    // just moves their cursor through followBrand. Reloading on a brand change makes sense only
    // under the row for all classes.
    ADODataSetPrd.AfterScroll.add([this](TDataSet&) {
        if (!m_loading && m_relation == Relation::None && CurrentClass() == AllKey) LoadCategories();
    });
    gridSort->OnCellClick = [this](TColumn&) { followCategory(); };
    // A title click sorts by the column (again: the other way) and the lists follow the current rows.
    for (TDBGrid* grid : {GridResultShow, gridPinpai, gridSort}) grid->installEventFilter(this);
    // After a sort of the brands the categories are read for whichever brand the cursor then
    // stands on, under the same conditions as in the scroll handler above.
    for (TDBGrid* grid : {GridResultShow, gridPinpai, gridSort})
        grid->OnTitleClick = [this, grid](TColumn& column) {
            ApplyGridTitleSort(grid, column);
            if (grid == gridPinpai && !m_loading && m_relation == Relation::None && CurrentClass() == AllKey) LoadCategories();
        };
    gridPinpai->OnCellClick = [this](TColumn&) { followBrand(); };
    // The tree may change its current node while an edit is open, for instance when code rebuilds
    // it; the class list with its check marks must not be replaced then.
    connect(TreeView(), &QTreeWidget::currentItemChanged, this, [this] {
        if (!Busy()) LoadLastClasses();
    });
}

TTAF067Form::~TTAF067Form() = default;

// The cast is unchecked and holds as long as CreateRule returns a TTAF067Rule.
TTAF067Rule* TTAF067Form::rule() const { return static_cast<TTAF067Rule*>(GetRule()); }

// The rule works on the form's own master and result sets and on the connection of the data
// module. Without a data module there is nothing to build it on, so the call throws and does not
// return null.
std::unique_ptr<TRule> TTAF067Form::CreateRule()
{
    TvqDM* dm = DataModule();
    if (!dm) throw EDatabaseError(QStringLiteral("没有数据模块，无法创建业务规则。"));
    return std::make_unique<TTAF067Rule>(dm->DBConn, Descriptor(), &datasetMaster, &datasetResult);
}

// COALESCE lets a class whose mark is null count as a group; a bare "<> 1" would drop it, because
// a comparison with null is not true in SQL.
QString TTAF067Form::GetTreeSQL() const
{
    // Only the groups: the last-level classes are the middle list.
    return QStringLiteral("SELECT * FROM TAF067 WHERE COALESCE(LastClsMark, 0) <> 1");
}

// A record made here is a group, not a last-level class, so GetTreeSQL will find it for the tree.
// Classes get under a group through the grouping edit.
void TTAF067Form::InitNewRecord()
{
    TGoodsTreeForm::InitNewRecord();
    datasetMaster.FieldByName(QStringLiteral("LastClsMark")).SetValue(Variant(false));
}

// The base call may already have selected a tree node and so loaded the classes; the Active test
// avoids reading all three lists a second time.
void TTAF067Form::FormShow()
{
    TGoodsTreeForm::FormShow();
    if (TAction* a = Action(QStringLiteral("actAppendPanrent"))) a->setVisible(false);
    if (!DataSetResultShow.Active()) LoadLastClasses();
}

// Turns the chosen path into a prefix pattern. Cutting the first character removes the leading
// wildcard of a contains pattern, so "/1/11/" becomes "/1/11/%", which finds "/1/11/5/" but not
// "/2/1/11/". No choice, or the top node "/-1/", gives "/%", which covers every path that starts
// with a slash.
QString TTAF067Form::groupPattern() const
{
    QString path = SelectedPath();
    if (path.isEmpty() || path == u"/-1/") path = QStringLiteral("/");
    return LikeContainsPattern(path).mid(1);
}

// Builds the condition for classes under the chosen group and adds its arguments to args, so text
// and arguments must travel together. LoadLastClasses applies it to VAF067, LoadBrands and
// LoadCategories to TAF067 inside a subselect, so it may name only columns that both have. Classes
// without a parent are left out; they are what putting in offers.
QString TTAF067Form::groupedClasses(bills::SqlArgs& args) const
{
    args.emplace_back(QStringLiteral("Path"), Variant(groupPattern()));
    QString where = QStringLiteral("ParentClsNo IS NOT NULL AND ParentClsNo <> '' AND NoPath LIKE :Path ESCAPE '\\'");
    if (UseView() == TUseView::InUse) where += QStringLiteral(" AND StopUseState <> 0");
    else if (UseView() == TUseView::Stopped) where += QStringLiteral(" AND StopUseState = 0");
    // The query panel's name, code and number narrow the classes too.
    const TSqlCondition query = GetQueryCondition();
    // The brackets keep an OR inside the query text from widening the whole condition past the
    // group and the use state.
    if (!query.isEmpty()) {
        where += QStringLiteral(" AND (%1)").arg(query.Text());
        args.insert(args.end(), query.Params().begin(), query.Params().end());
    }
    return where;
}

// Each item is the shown text, a tab and the stored value, the form a combo with a map list
// expects. A class 12 with code SP and name 食品 gives "SP 食品", tab, "12": the user sees the first
// part and the field holds 12.
void TTAF067Form::FillParentItems()
{
    TvqDM* dm = DataModule();
    if (!dm || !wwDBComboBox1) return;
    auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT ClsCd, ClsName, ClsNo FROM TAF067 ORDER BY ListSn, ClsNo"));
    QStringList items;
    for (rows->First(); !rows->Eof(); rows->Next())
        items << QStringLiteral("%1 %2\t%3").arg(rows->Fields(0).AsString().trimmed(), rows->Fields(1).AsString().trimmed(),
                                                   rows->Fields(2).AsString().trimmed());
    wwDBComboBox1->setItems(items);
    QueryParentCombo->setItems(items);
}

// Has three kinds of answer that callers must tell apart: empty when there is no row, AllKey on
// the row for all classes, and otherwise the number of a real class.
QString TTAF067Form::CurrentClass()
{
    if (!DataSetResultShow.Active() || DataSetResultShow.IsEmpty()) return {};
    return fieldText(DataSetResultShow, QStringLiteral("ClsNo"));
}

// Reads the middle list for the current mode. Outside regrouping it adds the row for all classes
// and then loads the two dependent lists; while regrouping it shows real classes with check marks
// and leaves the dependent lists alone.
void TTAF067Form::LoadLastClasses()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    bills::SqlArgs args;
    // Putting in offers the classes of no group; otherwise the classes under the chosen group.
    const QString where = m_grouping == Grouping::PutIn ? QStringLiteral("(ParentClsNo IS NULL OR ParentClsNo = '')") : groupedClasses(args);
    // Opening, appending, sorting and First all move the cursor, and without the flag each move
    // would reload brands and categories.
    m_loading = true;
    reopen(DataSetResultShow, dm->DBConn,
           QStringLiteral("SELECT ClsNo, ClsName, ClsCd, ParentClsNo, ParentClsName, NoPath, NamePath, StopUseState, ListSn FROM VAF067 "
                          "WHERE LastClsMark = 1 AND %1 ORDER BY ClsNo")
               .arg(where),
           args);
    // The extra row is left out while regrouping, because it could be checked and its key would
    // reach RegroupClasses as if it were a class. Its key "-1" has to equal AllKey, against which
    // CurrentClass is compared.
    if (m_grouping == Grouping::Off) {
        // Kept in the list only: all the classes under the group.
        DataSetResultShow.Append();
        for (const auto& [field, value] : {std::pair{"ClsNo", "-1"}, std::pair{"ClsName", "<全部>"}, std::pair{"ClsCd", "QB"},
                                           std::pair{"ParentClsNo", "-1"}})
            DataSetResultShow.FieldByName(QString::fromLatin1(field)).SetValue(Variant(QString::fromUtf8(value)));
        DataSetResultShow.FieldByName(QStringLiteral("StopUseState")).SetValue(Variant(true));
        DataSetResultShow.Post();
    }
    // The ORDER BY of the query cannot place a row appended afterwards, so the list is sorted
    // again on the client before the cursor goes to the top.
    DataSetResultShow.SetSort(QStringLiteral("ClsNo"));
    DataSetResultShow.First();
    SetDisplayLabels(DataSetResultShow, QStringLiteral("VAF067"));
    showOnly(GridResultShow, DataSetResultShow, {{"ShowMark", " "}, {"ClsNo", "类别编码"}, {"ClsName", "类别名称"}, {"ClsCd", "类别助记码"}});
    if (!m_classChoice) m_classChoice = std::make_unique<TGridSelect>(GridResultShow, QStringLiteral("ShowMark"), QStringLiteral("ClsNo"));
    // Marks set in the former list must not carry over to the new one, where ConfirmGrouping would
    // collect them.
    m_classChoice->UnselectAll();
    m_classChoice->Checkable = m_grouping != Grouping::Off;
    // The flag is a plain bool and not a counter: LoadBrands sets it and clears it again. It is
    // therefore released here first, and nothing that still needs its protection may follow the
    // call to LoadBrands.
    m_loading = false;
    showCount(DataSetResultShow, "商品类别");
    if (m_grouping == Grouping::Off) {
        LoadBrands();
        LoadCategories();
    }
    UpdateButtons();
}

// For a real class m_showLinked decides the side: true lists the brands that have a category in
// the class, false those that have none, which is the offer when links are added. For all classes
// it lists the brands used anywhere under the group.
void TTAF067Form::LoadBrands()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    const QString cls = CurrentClass();
    bills::SqlArgs args;
    QString where;
    // A condition that is never true still opens the set with its columns, so showOnly finds the
    // fields it names and the list is merely empty.
    if (cls.isEmpty()) where = QStringLiteral("1 = 2");
    else if (cls == AllKey)
        where = QStringLiteral("PrdBrdNo IN (SELECT BrdNo FROM TAF075 WHERE ClsNo IN (SELECT ClsNo FROM TAF067 WHERE LastClsMark = 1 AND %1))")
                    .arg(groupedClasses(args));
    else {
        where = QStringLiteral("PrdBrdNo %1 IN (SELECT BrdNo FROM TAF075 WHERE ClsNo = :Cls)").arg(m_showLinked ? QString() : QStringLiteral("NOT"));
        args.emplace_back(QStringLiteral("Cls"), Variant(cls));
    }
    m_loading = true;
    reopen(ADODataSetPrd, dm->DBConn,
           QStringLiteral("SELECT PrdBrdNo, PrdBrdNm, PrdBrdCode, StopUseState, ListSn FROM TAF064 WHERE %1 ORDER BY PrdBrdNo").arg(where), args);
    // This row stands for no brand filter: LoadCategories adds no brand condition when the cursor
    // is on it.
    if (cls == AllKey) {
        ADODataSetPrd.Append();
        ADODataSetPrd.FieldByName(QStringLiteral("PrdBrdNo")).SetValue(Variant(AllKey));
        ADODataSetPrd.FieldByName(QStringLiteral("PrdBrdNm")).SetValue(Variant(QStringLiteral("<全部>")));
        ADODataSetPrd.FieldByName(QStringLiteral("PrdBrdCode")).SetValue(Variant(QStringLiteral("QB")));
        ADODataSetPrd.Post();
    }
    ADODataSetPrd.SetSort(QStringLiteral("PrdBrdNo"));
    ADODataSetPrd.First();
    // Runs before showOnly, whose own captions then replace these general labels for the columns
    // shown.
    SetDisplayLabels(ADODataSetPrd, QStringLiteral("TAF064"));
    showOnly(gridPinpai, ADODataSetPrd, {{"Mark", " "}, {"PrdBrdNm", "商品品牌"}, {"PrdBrdCode", "品牌简称"}});
    if (!m_brandChoice) m_brandChoice = std::make_unique<TGridSelect>(gridPinpai, QStringLiteral("Mark"), QStringLiteral("PrdBrdNo"));
    m_brandChoice->UnselectAll();
    // Each load switches the check marks off again, so StartRelation has to enable them after its
    // call to LoadBrands and not before.
    m_brandChoice->Checkable = false;
    m_loading = false;
}

// A real class gives its own categories; all classes gives those of every class under the group,
// narrowed by the current brand if it is a real one. The constructor attaches no scroll handler to
// this list, so m_loading is not needed around the reload.
void TTAF067Form::LoadCategories()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    const QString cls = CurrentClass();
    bills::SqlArgs args;
    QString where;
    if (cls.isEmpty()) where = QStringLiteral("1 = 2");
    else if (cls != AllKey) {
        where = QStringLiteral("ClsNo = :Cls");
        args.emplace_back(QStringLiteral("Cls"), Variant(cls));
    } else {
        where = QStringLiteral("ClsNo IN (SELECT ClsNo FROM TAF067 WHERE LastClsMark = 1 AND %1)").arg(groupedClasses(args));
        const QString brand = ADODataSetPrd.Active() && !ADODataSetPrd.IsEmpty() ? fieldText(ADODataSetPrd, QStringLiteral("PrdBrdNo")) : QString();
        if (!brand.isEmpty() && brand != AllKey) {
            where += QStringLiteral(" AND BrdNo = :Brand");
            args.emplace_back(QStringLiteral("Brand"), Variant(brand));
        }
    }
    reopen(ADODataSetSort, dm->DBConn,
           QStringLiteral("SELECT BrdClsNo, BrdClsName, BrdClsCode, BrdNo, ClsNo, StopUseState, ListSn, PlanMark FROM TAF075 WHERE %1 "
                          "ORDER BY BrdClsName")
               .arg(where),
           args);
    SetDisplayLabels(ADODataSetSort, QStringLiteral("TAF075"));
    showOnly(gridSort, ADODataSetSort, {{"BrdClsName", "品牌类别"}, {"PlanMark", "计划性"}});
    // The mark is guarded twice, by the field here and by the grid's read-only state. StartPlan
    // opens both and EndPlan closes both.
    ADODataSetSort.FieldByName(QStringLiteral("PlanMark")).SetReadOnly(!m_planning);
}

void TTAF067Form::showCount(TDataSet& rows, const char* what)
{
    const int count = rows.Active() ? rows.RecordCount() : 0;
    LabCount->setText(QStringLiteral("（当前%1记录数为：%2  ）").arg(QString::fromUtf8(what)).arg(count));
}

// The label counts the list that has the focus. The event is passed on in every case, so the grid
// still handles its focus itself.
bool TTAF067Form::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == gridPinpai) showCount(ADODataSetPrd, "商品品牌");
        else if (watched == gridSort) showCount(ADODataSetSort, "品牌类别");
        else if (watched == GridResultShow) showCount(DataSetResultShow, "商品类别");
    }
    return TGoodsTreeForm::eventFilter(watched, event);
}

// Moves the brand cursor to the brand of the clicked category. The flag is needed because under
// all classes the brand's scroll handler would otherwise reload the categories for that one brand
// and shrink the very list just clicked.
void TTAF067Form::followCategory()
{
    if (m_relation != Relation::None || !ADODataSetSort.Active() || ADODataSetSort.IsEmpty() || !ADODataSetPrd.Active()) return;
    const QString brand = fieldText(ADODataSetSort, QStringLiteral("BrdNo"));
    m_loading = true;
    ADODataSetPrd.Locate(QStringLiteral("PrdBrdNo"), Variant(brand));
    m_loading = false;
}

// The counterpart of followCategory for a single class. Under all classes it does nothing, as the
// scroll handler has already reloaded the categories for the brand.
void TTAF067Form::followBrand()
{
    const QString cls = CurrentClass();
    if (m_relation != Relation::None || cls.isEmpty() || cls == AllKey || !ADODataSetSort.Active() || ADODataSetPrd.IsEmpty()) return;
    ADODataSetSort.Locate(QStringLiteral("BrdNo"), Variant(fieldText(ADODataSetPrd, QStringLiteral("PrdBrdNo"))));
}

void TTAF067Form::UpdateButtons()
{
    // Outside regrouping the list holds the extra row for all classes, so more than one row means
    // at least one real class.
    const bool classes = DataSetResultShow.Active() && DataSetResultShow.RecordCount() > 1;
    const QString cls = CurrentClass();
    const bool real = !cls.isEmpty() && cls != AllKey;
    const bool brands = ADODataSetPrd.Active() && !ADODataSetPrd.IsEmpty();
    const bool categories = ADODataSetSort.Active() && !ADODataSetSort.IsEmpty();
    const bool relation = m_relation != Relation::None;
    const bool idle = !Busy();
    BTSettingRelation->setEnabled(idle && classes && real);
    BTCancelRelation->setEnabled(idle && classes && real && brands);
    BTPlanSetting->setEnabled(idle && classes && categories);
    BTSureRelation->setEnabled(relation);
    BTCancelSetting->setEnabled(relation);
    BTSurePlan->setEnabled(m_planning);
    BTCancelPlan->setEnabled(m_planning);
    // Regrouping needs a real group as its target, so neither an empty choice nor the top node
    // will do.
    const bool topChosen = SelectedKey().isEmpty() || SelectedKey() == TopKey;
    Action(QStringLiteral("ActsetLastClsMark"))->setEnabled(idle && !topChosen);
    Action(QStringLiteral("ActCancelLastClsMark"))->setEnabled(idle && !topChosen && DataSetResultShow.Active() &&
                                                               DataSetResultShow.RecordCount() > 1);
    Action(QStringLiteral("ActokLastClsMark"))->setEnabled(m_grouping != Grouping::Off);
    Action(QStringLiteral("Actcancelset"))->setEnabled(m_grouping != Grouping::Off);
}

// Callers clear their mode before unlocking. Unlocking first enables all the locked actions and
// then lets SetFormState switch off those the form's state forbids, so these two steps cannot
// change places. The form's own buttons are not touched here; UpdateButtons sets them.
void TTAF067Form::lock(bool locked)
{
    TreeView()->setEnabled(!locked);
    for (const char* name : LockedActions)
        if (TAction* a = Action(QString::fromLatin1(name))) a->setEnabled(!locked);
    // Unlocked, the form's state decides again.
    if (!locked) SetFormState(FormState);
}

// ---------------------------------------------------------------- grouping

void TTAF067Form::StartGrouping(bool putIn)
{
    if (Busy() || SelectedKey().isEmpty() || SelectedKey() == TopKey) return;
    // One row or none means there is just the row for all classes and nothing that could be taken
    // out.
    if (!putIn && (!DataSetResultShow.Active() || DataSetResultShow.RecordCount() <= 1)) return;
    // The mode comes before LoadLastClasses, which takes from it the query, the extra row and
    // whether rows can be checked. The tree is then disabled, so the group selected now is still
    // the one ConfirmGrouping reads.
    m_grouping = putIn ? Grouping::PutIn : Grouping::TakeOut;
    lock(true);
    Panel1->setEnabled(false);
    Panel3->setEnabled(false);
    LoadLastClasses();
}

void TTAF067Form::ConfirmGrouping()
{
    if (m_grouping == Grouping::Off) return;
    QStringList chosen;
    if (m_classChoice) m_classChoice->GetSelectedList(chosen);
    if (!chosen.isEmpty()) {
        TADOConnection& c = DataModule()->DBConn;
        try {
            TOperationScope tx(c, goodsOperation(c, QStringLiteral("TAF067"), ModifyHandle));
            // Putting in passes the chosen group as the new parent; taking out passes an empty
            // key, meaning no group. A refusal by the rule throws past the commit and is shown,
            // and the edit closes all the same.
            rule()->RegroupClasses(chosen, m_grouping == Grouping::PutIn ? SelectedKey() : QString());
            tx.commit();
        } catch (const Exception& e) {
            MessageBox(this, FailedOperationText(e.message()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        }
    }
    EndGrouping();
}

void TTAF067Form::EndGrouping()
{
    // Serves cancel as well as confirm. The mode goes off first, since LoadLastClasses would
    // otherwise read the grouping list once more. The explicit load at the end covers a tree that
    // comes back with the same node and so reports no change.
    m_grouping = Grouping::Off;
    Panel1->setEnabled(true);
    Panel3->setEnabled(true);
    lock(false);
    ReloadTree();
    LoadLastClasses();
}

// ---------------------------------------------------------------- brand links

void TTAF067Form::StartRelation(bool adding)
{
    const QString cls = CurrentClass();
    if (Busy() || cls.isEmpty() || cls == AllKey) return;
    // Both values are set before LoadBrands, which uses m_showLinked to list either the unlinked
    // brands for adding or the linked ones for removing. The mode also silences the brand list's
    // scroll handler during the edit.
    m_relation = adding ? Relation::Adding : Relation::Removing;
    m_showLinked = !adding;
    lock(true);
    GridResultShow->setEnabled(false);
    gridSort->setEnabled(false);
    LoadBrands();
    m_brandChoice->Checkable = adding || !ADODataSetPrd.IsEmpty();
    // Removing starts from every linked brand: the ones unchecked are unlinked.
    if (!adding) m_brandChoice->SelectAll();
    UpdateButtons();
}

void TTAF067Form::ConfirmRelation()
{
    // The class list is disabled during the edit, so this is still the class the edit was started
    // for.
    const QString cls = CurrentClass();
    bool saved = false;
    if (m_relation == Relation::Adding) saved = saveAddedBrands(cls);
    else if (m_relation == Relation::Removing) saved = saveRemovedBrands(cls);
    // A refused unlink keeps the edit open, so that the checks can be set again.
    if (saved || m_relation == Relation::Adding) EndRelation();
}

bool TTAF067Form::saveAddedBrands(const QString& cls)
{
    QStringList brands;
    m_brandChoice->GetSelectedList(brands);
    // Nothing checked counts as done: no operation is opened and the edit simply closes.
    if (brands.isEmpty()) return true;
    TADOConnection& c = DataModule()->DBConn;
    try {
        // The numbers first: a transaction holds only the writes. A brand that
        // meanwhile got a category in the class gets no second one.
        QStringList numbers;
        for (int i = 0; i < brands.size(); ++i) numbers << NewCategoryNumber(c);
        TOperationScope tx(c, goodsOperation(c, QStringLiteral("TAF075"), AppendHandle));
        // Number and brand belong together by position: brands[i] gets numbers[i].
        for (int i = 0; i < brands.size(); ++i) InsertCategory(c, numbers[i], brands[i], cls);
        tx.commit();
        return true;
    } catch (const std::exception& e) {
        // The program's own exceptions carry their text as a QString; any other standard exception
        // offers only what(), which is read as UTF-8.
        const auto* own = dynamic_cast<const Exception*>(&e);
        MessageBox(this, QStringLiteral("设置关联失败：\r\n") + (own ? own->message() : QString::fromUtf8(e.what())), QStringLiteral("错误"),
                   MB_OK | MB_ICONERROR);
        return false;
    }
}

// Works from the brands whose check was removed. With A, B and C linked and only B unchecked, just
// B's category is looked up and deleted. All use checks come before the transaction opens, so a
// refusal returns false with nothing written.
bool TTAF067Form::saveRemovedBrands(const QString& cls)
{
    if (!ADODataSetPrd.Active() || ADODataSetPrd.IsEmpty()) return true;
    QStringList unchecked;
    for (const QString& brand : listValues(ADODataSetPrd, "PrdBrdNo"))
        if (!m_brandChoice->IsSelected(Variant(brand))) unchecked << brand;
    if (unchecked.isEmpty()) return true;
    TADOConnection& c = DataModule()->DBConn;
    // The first category in use stops the whole unlink.
    QStringList categories;
    for (const QString& brand : unchecked) {
        auto row = bills::openRows(c, QStringLiteral("SELECT BrdClsNo, BrdClsName FROM TAF075 WHERE ClsNo = :Cls AND BrdNo = :Brand"),
                                   {{QStringLiteral("Cls"), Variant(cls)}, {QStringLiteral("Brand"), Variant(brand)}});
        // The brand no longer has a category in this class, so there is nothing left to unlink for
        // it.
        if (row->IsEmpty()) continue;
        const QString number = fieldText(*row, QStringLiteral("BrdClsNo"));
        const QString name = fieldText(*row, QStringLiteral("BrdClsName"));
        // Each refusal begins with the closing quote of the category name, because the message is
        // put together as opening text, name and refusal.
        for (const auto& [table, refusal] : {std::pair{"TAF068", "' 已被商品设置引用，不能取消关联"}, std::pair{"TAF065", "' 已被商品系列设置引用，不能取消关联"}})
            if (!bills::openRows(c, QStringLiteral("SELECT TOP 1 BrdClsNo FROM %1 WHERE BrdClsNo = :No").arg(QLatin1String(table)),
                                 {{QStringLiteral("No"), Variant(number)}})
                     ->IsEmpty()) {
                MessageBox(this, QStringLiteral("品牌类别 '") + name + QString::fromUtf8(refusal), QStringLiteral("失败"), MB_OK | MB_ICONINFORMATION);
                return false;
            }
        categories << number;
    }
    try {
        TOperationScope tx(c, goodsOperation(c, QStringLiteral("TAF075"), DeleteHandle));
        bills::SqlArgs args;
        // Fills args with one value for each placeholder it returns, so it has to run before
        // execute receives them.
        const QString marks = keyMarks(categories, args);
        // An empty list would give "IN ()", which is not valid SQL. That happens when none of the
        // unchecked brands had a category left.
        if (!categories.isEmpty()) bills::execute(c, QStringLiteral("DELETE FROM TAF075 WHERE BrdClsNo IN (%1)").arg(marks), args);
        // What names a category meanwhile refuses the whole delete on the server.
        for (const QString& number : categories) queueGoodsCheck(c, QStringLiteral("TAF075"), number, QStringLiteral("DELETE"));
        tx.commit();
        return true;
    } catch (const std::exception&) {
        MessageBox(this, QStringLiteral("有数据具有约束性，取消关联失败！"), QStringLiteral("错误"), MB_OK | MB_ICONERROR);
        return false;
    }
}

void TTAF067Form::EndRelation()
{
    m_relation = Relation::None;
    // Set back before LoadBrands, so that the linked brands are listed again after an edit that
    // offered the unlinked ones. On cancel the reload also drops the check marks.
    m_showLinked = true;
    GridResultShow->setEnabled(true);
    gridSort->setEnabled(true);
    lock(false);
    LoadBrands();
    LoadCategories();
    UpdateButtons();
}

// ---------------------------------------------------------------- planned marks

void TTAF067Form::StartPlan()
{
    if (Busy() || !ADODataSetSort.Active() || ADODataSetSort.IsEmpty()) return;
    m_planning = true;
    m_plannedBefore.clear();
    // Numbers and marks come from two passes over the same rows in the same order, so position i
    // means the same category in both. The marks as they are now become the base against which
    // ConfirmPlan finds the changes.
    const QStringList numbers = listValues(ADODataSetSort, "BrdClsNo"), marks = listValues(ADODataSetSort, "PlanMark", true);
    for (int i = 0; i < numbers.size(); ++i) m_plannedBefore.insert(numbers[i], marks[i] == u"1");
    lock(true);
    Panel1->setEnabled(false);
    GridResultShow->setEnabled(false);
    ADODataSetSort.FieldByName(QStringLiteral("PlanMark")).SetReadOnly(false);
    gridSort->SetReadOnly(false);
    UpdateButtons();
}

void TTAF067Form::ConfirmPlan()
{
    if (!m_planning) return;
    // A mark changed last may still sit in an open edit; posting it makes the value part of the
    // row before the rows are walked.
    if (ADODataSetSort.State() == dsEdit || ADODataSetSort.State() == dsInsert) ADODataSetSort.Post();
    // Only the marks that changed are written, all in one operation.
    std::vector<std::pair<QString, bool>> changed;
    const QStringList numbers = listValues(ADODataSetSort, "BrdClsNo"), marks = listValues(ADODataSetSort, "PlanMark", true);
    for (int i = 0; i < numbers.size(); ++i) {
        const bool planned = marks[i] == u"1";
        // A number missing from the snapshot falls back to its present mark and so counts as
        // unchanged. If 12 was planned and 13 was not, and both are now unplanned, only 12 is
        // written, with 0.
        if (m_plannedBefore.value(numbers[i], planned) != planned) changed.emplace_back(numbers[i], planned);
    }
    if (!changed.empty()) {
        TADOConnection& c = DataModule()->DBConn;
        try {
            TOperationScope tx(c, goodsOperation(c, QStringLiteral("TAF075"), ModifyHandle));
            for (const auto& [number, planned] : changed)
                bills::execute(c, QStringLiteral("UPDATE TAF075 SET PlanMark = :Plan WHERE BrdClsNo = :No"),
                               {{QStringLiteral("Plan"), Variant(planned ? 1 : 0)}, {QStringLiteral("No"), Variant(number)}});
            tx.commit();
        } catch (const std::exception&) {
            MessageBox(this, QStringLiteral("提交数据失败！"), QStringLiteral("错误"), MB_OK | MB_ICONERROR);
        }
    }
    // Also runs after a failed write, so the list shows the stored marks again and not the ones
    // that were refused.
    EndPlan();
}

void TTAF067Form::EndPlan()
{
    // What was not written is forgotten: the list is read again.
    if (ADODataSetSort.State() == dsEdit || ADODataSetSort.State() == dsInsert) ADODataSetSort.Cancel();
    // Has to be false before LoadCategories, which makes the mark read-only according to this
    // flag.
    m_planning = false;
    m_plannedBefore.clear();
    gridSort->SetReadOnly(true);
    Panel1->setEnabled(true);
    GridResultShow->setEnabled(true);
    lock(false);
    LoadCategories();
    UpdateButtons();
}

// ---------------------------------------------------------------- moves

void TTAF067Form::AfterMoveNode(const QString& movedKey, const QString& newParentKey, int listSn)
{
    // A group moves with everything below it; nothing else changes.
    MoveChecked(movedKey, newParentKey, listSn, {}, [&] {
        if (!newParentKey.isEmpty() && newParentKey != TopKey)
            queueGoodsCheck(DataModule()->DBConn, QStringLiteral("TAF067"), movedKey, QStringLiteral("SAVE"));
    });
    // The middle list is found by path below the chosen group, and a move can change which classes
    // lie there, so it is read again.
    LoadLastClasses();
}

} // namespace orvia::modules::products
