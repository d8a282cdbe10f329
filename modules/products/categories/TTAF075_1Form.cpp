/*
 * Manages categories in bulk: a class tree and a brand grid at the left narrow the category grid
 * at the right. A change of class runs ReloadBrands, which ends in ReloadCategories; moving in the
 * brand grid runs ReloadCategories alone; the category text and the two combo boxes only filter
 * rows already read. Commands on existing categories take their keys from ChosenCategories and
 * write through runStatements in one transaction, while new ones come from picker dialogs run by
 * runPicker. Both paths read the lists again afterwards. Exceptions from a command end in a
 * message box set up by the constructor's add helper.
 */
#include "modules/products/categories/TTAF075_1Form.h"
#include "modules/products/categories/CategoryListSql.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/forms/ObjectActions.h"
#include "modules/products/attachments/TTAF304Form.h"
#include "modules/products/categories/TCategoryPickerForms.h"
#include "modules/products/common/GoodsFormParts.h"
#include "modules/products/common/GoodsRoutines.h"
#include "modules/products/common/TTAF068RelaQueryFrm.h"
#include "modules/products/marks/TSetBatchMarkForms.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace orvia::modules::products {

namespace {
constexpr int KeyRole = Qt::UserRole;
// The path is kept beside the key because the queries select a class together with everything
// below it by comparing paths, which the key alone cannot do.
constexpr int PathRole = Qt::UserRole + 1;
// Serves both as the key of the tree's 全部 node and as the number of the 全部 row that ReloadBrands
// adds to the brands, so one comparison covers both.
const QString Root = QStringLiteral("-1");
const QString Unclassified = QStringLiteral("-2");
// Besides being passed on as the operation, this value tells runStatements to queue the server
// checks for deleted categories.
constexpr int DeleteHandle = 204;

} // namespace

TTAF075_1Form::TTAF075_1Form(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("TAF075_1Form"));
    setWindowTitle(QStringLiteral("商品品类设置"));
    resize(900, 600);
    auto* layout = new QVBoxLayout(ClientArea());
    auto* split = new QSplitter(Qt::Horizontal, ClientArea());
    layout->addWidget(split, 1);
    auto* left = new QSplitter(Qt::Vertical, split);
    ClsPanel = new QWidget(left);
    auto* clsLayout = new QVBoxLayout(ClsPanel);
    clsLayout->setContentsMargins(0, 0, 0, 0);
    ClsTreeView = new QTreeWidget(ClsPanel);
    ClsTreeView->setObjectName(QStringLiteral("ClsTreeView"));
    ClsTreeView->setHeaderHidden(true);
    clsLayout->addWidget(ClsTreeView);
    PrdPanel = new QWidget(left);
    auto* prdLayout = new QVBoxLayout(PrdPanel);
    prdLayout->setContentsMargins(0, 0, 0, 0);
    auto* brandRow = new QFormLayout;
    QBrdEdit = new QLineEdit(PrdPanel);
    QBrdEdit->setObjectName(QStringLiteral("QBrdEdit"));
    brandRow->addRow(QStringLiteral("品牌："), QBrdEdit);
    prdLayout->addLayout(brandRow);
    BrdGrid = new TDBGrid(PrdPanel);
    BrdGrid->setObjectName(QStringLiteral("BrdGrid"));
    m_brands.setDataSet(&BrdDt);
    BrdGrid->SetDataSource(&m_brands);
    prdLayout->addWidget(BrdGrid, 1);
    left->setSizes({225, 210});

    auto* right = new QWidget(split);
    auto* rightLayout = new QVBoxLayout(right);
    auto* title = new QLabel(QStringLiteral("品类"), right);
    title->setObjectName(QStringLiteral("Label10"));
    rightLayout->addWidget(title);
    VQIfCheckAll = new QCheckBox(QStringLiteral("全选"), right);
    VQIfCheckAll->setObjectName(QStringLiteral("VQIfCheckAll"));
    rightLayout->addWidget(VQIfCheckAll);
    BrdClsGrid = new TDBGrid(right);
    BrdClsGrid->setObjectName(QStringLiteral("BrdClsGrid"));
    m_categories.setDataSet(&BrdClsDt);
    BrdClsGrid->SetDataSource(&m_categories);
    rightLayout->addWidget(BrdClsGrid, 1);
    auto* filters = new QHBoxLayout;
    QBrdClsEdit = new QLineEdit(right);
    QBrdClsEdit->setObjectName(QStringLiteral("QBrdClsEdit"));
    QDepotNum = new QComboBox(right);
    QDepotNum->setObjectName(QStringLiteral("QDepotNum"));
    QDepotNum->addItems({QStringLiteral("全部"), QStringLiteral("有库存"), QStringLiteral("无库存")});
    QPlanMark = new QComboBox(right);
    QPlanMark->setObjectName(QStringLiteral("QPlanMark"));
    QPlanMark->addItems({QStringLiteral("全部"), QStringLiteral("计划性"), QStringLiteral("非计划性")});
    for (const auto& [caption, control] : std::initializer_list<std::pair<const char*, QWidget*>>{
             {"品类:", QBrdClsEdit}, {"库存:", QDepotNum}, {"计划性:", QPlanMark}}) {
        filters->addWidget(new QLabel(QString::fromUtf8(caption), right));
        filters->addWidget(control);
    }
    rightLayout->addLayout(filters);
    split->setSizes({240, 660});

    // Never written: the row numbers and the check column live in the list only.
    BrdClsDt.SetLockType(ltBatchOptimistic);
    // Created before the first opening, because ReloadCategories looks the field up by name after
    // every opening and the grid selection is bound to it.
    BrdClsDt.CreateField(QStringLiteral("mark"), ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral(" "));
    // The conditions add up: typed text must occur in the name or the code, then each combo box
    // may still refuse the row. Index 0 restricts nothing, 1 wants the property and 2 its absence.
    // For stock the presence of a value decides: a null DepotNum fails at index 1 and passes at
    // index 2. A null PlanMark counts as unplanned.
    BrdClsDt.OnFilterRecord.add([this](TDataSet& row, bool& accept) {
        const QString typed = QBrdClsEdit->text().trimmed();
        if (!typed.isEmpty())
            accept = fieldText(row, QStringLiteral("BrdClsName")).contains(typed) || fieldText(row, QStringLiteral("BrdClsCode")).contains(typed);
        const TField* stock = row.FindField(QStringLiteral("DepotNum"));
        if (accept && QDepotNum->currentIndex() > 0) accept = (stock && !stock->IsNull()) == (QDepotNum->currentIndex() == 1);
        const TField* plan = row.FindField(QStringLiteral("PlanMark"));
        if (accept && QPlanMark->currentIndex() > 0) accept = (plan && !plan->IsNull() && plan->AsBoolean()) == (QPlanMark->currentIndex() == 1);
    });
    // The 全部 row passes whatever is typed, so the user can always return to the categories of all
    // brands.
    BrdDt.OnFilterRecord.add([this](TDataSet& row, bool& accept) {
        const QString typed = QBrdEdit->text().trimmed();
        if (typed.isEmpty() || fieldText(row, QStringLiteral("PrdBrdNo")) == Root) return;
        accept = fieldText(row, QStringLiteral("PrdBrdCode")).contains(typed) || fieldText(row, QStringLiteral("PrdBrdNm")).contains(typed);
    });
    connect(ClsTreeView, &QTreeWidget::currentItemChanged, this, [this] { ReloadBrands(); });
    // Switching the filter off and on makes the dataset test its rows against the new text. The
    // current brand may have changed with that, so the categories are read again.
    connect(QBrdEdit, &QLineEdit::textChanged, this, [this] {
        BrdDt.SetFiltered(false);
        BrdDt.SetFiltered(true);
        ReloadCategories();
    });
    for (QComboBox* box : {QDepotNum, QPlanMark}) connect(box, &QComboBox::currentIndexChanged, this, [this] { ApplyCategoryFilter(); });
    connect(QBrdClsEdit, &QLineEdit::textChanged, this, [this] { ApplyCategoryFilter(); });
    BrdDt.AfterScroll.add([this](TDataSet&) { ReloadCategories(); });
    // The selection object exists only after the first ReloadCategories; a toggle before that has
    // nothing to mark.
    connect(VQIfCheckAll, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_select) return;
        on ? m_select->SelectAll() : m_select->UnselectAll();
    });

    Actions = new TActionList(this, QStringLiteral("ActionList1"));
    // Wraps each command in the same error handling: EAbort ends it silently, any other standard
    // exception is shown as a message. The work is copied into the handler, which outlives this
    // call.
    const auto add = [this](const char* name, const char* caption, std::function<void()> work) {
        TAction* a = Actions->addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
        a->OnExecute = [this, work](TAction*) {
            try {
                work();
            } catch (const EAbort&) {
            } catch (const std::exception& e) {
                MessageBox(this, FailedOperationText(e), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
            }
        };
        return a;
    };
    add("actTAF075", "类别品类设置", [this] { AddCategoriesOfClass(); });
    add("ActSetBrdClsNo", "新增", [this] { AddCategoriesOfClass(); });
    add("ActTAF075Prd", "品牌品类设置", [this] { AddClassesOfBrand(); });
    add("ActCancelBrdClsNo", "删除", [this] { DeleteCategories(); });
    add("ActSetBrdPlan", "计划", [this] { SetPlanMark(true); });
    add("ActCancelBrdPlan", "非计划", [this] { SetPlanMark(false); });
    add("actTAF075PlanSet", "批量设置计划性", [this] {
        TTAF075SetPlanMarkForm form(this);
        form.setWindowFlag(Qt::Dialog);
        form.setDataModule(DataModule());
        // The 全部 node is no real class, so it is passed as an empty number.
        form.InitialClsNo = SelectedClass() == Root ? QString() : SelectedClass();
        form.Initialize();
        runForm(form);
        // Run after the dialog closes, since the marks shown in the grid may have been changed
        // there.
        ReloadBrands();
    });
    add("ActViewRelation", "查看关联", [this] {
        TTAF068RelaQueryFrm window(this);
        window.setWindowFlag(Qt::Dialog);
        window.setDataModule(DataModule());
        window.setWindowTitle(QStringLiteral("品类关联信息"));
        window.RelationKind = QStringLiteral("TAF075");
        // The keys travel as one comma-separated text, such as "15,18"; without checked rows it is
        // the current category alone.
        window.RelationKey = ChosenCategories().join(u',');
        window.Initialize();
        runForm(window);
    });
    add("ActSetClsNo", "新增类别", [this] {
        if (!ClsTreeView->currentItem()) return;
        const QString cls = SelectedClass();
        // 全部 and 未分类 cannot be parents, so with either selected the new class is started without
        // one. The tree is then rebuilt to pick up the class.
        RunObjectAction(QString(), QStringLiteral("TAF067_2"), cls == Root || cls == Unclassified ? QString() : cls);
        RefreshClassTree();
    });
    add("ActSetPrdBrd", "新增品牌", [this] {
        RunObjectAction(QString(), QStringLiteral("TAF064_2"), QString());
        ReloadBrands();
    });
    const std::tuple<const char*, const char*, int, bool> attachments[] = {
        {"ActADDSPLBAttach", "添加类别附件", 1, true},       {"ActAddSPPPAttach", "添加品牌附件", 2, true},
        {"ActADDPPLBAttach", "添加品牌类别附件", 3, true},   {"ActSearchSPLBAttach", "查询类别附件", 1, false},
        {"ActSearchSPPPAttach", "查询品牌附件", 2, false},   {"ActSearchPPLBAttach", "查询品牌类别附件", 3, false}};
    // Kinds 1, 2 and 3 stand for class, brand and category, as OpenAttachments reads them. Kind
    // and mode are copied into the handler because the table is gone once the constructor returns.
    // The actions start hidden.
    for (const auto& [name, caption, kind, edit] : attachments) {
        const int k = kind;
        const bool e = edit;
        add(name, caption, [this, k, e] { OpenAttachments(k, e); })->setVisible(false);
    }
    // Hiding the classes brings the brand panel back, and either of the two show actions restores
    // both panels.
    add("ActHideCls", "×", [this] { ClsPanel->hide(); PrdPanel->show(); });
    add("ActShowCls", "√", [this] { ClsPanel->show(); PrdPanel->show(); });
    add("ActHidePrd", "×", [this] { PrdPanel->hide(); });
    add("ActShowPrd", "√", [this] { ClsPanel->show(); PrdPanel->show(); });
}

TTAF075_1Form::~TTAF075_1Form() = default;

// The dialogs built in this form are shown through here; a RunForm callback, when set, takes the
// place of the modal display and supplies the result.
int TTAF075_1Form::runForm(TvqRootForm& form) { return RunForm ? RunForm(form) : form.ShowModal(); }

void TTAF075_1Form::FormShow()
{
    TvqStandardForm::FormShow();
    // Opened by its code, the form is still its own object.
    if (ObjectNo <= 0 && DataModule()) ObjectNo = std::max(DataModule()->GetObjectNoOfBillKind(QStringLiteral("TAF075_1")), 0);
    // The two planned-mark actions are visible only while this function is in use; the question is
    // asked again at each showing.
    const bool planned = IsFunctionInUse(QStringLiteral("59"), &DataModule()->DBConn);
    for (const char* name : {"ActSetBrdPlan", "ActCancelBrdPlan"}) Actions->findAction(QString::fromLatin1(name))->setVisible(planned);
    // The first fill also loads both grids, because RefreshClassTree ends in ReloadBrands. Later
    // showings keep the tree and its selection.
    if (ClsTreeView->topLevelItemCount() == 0) RefreshClassTree();
    m_numbering = true;
}

// Rebuilds the tree and tries to return to the class selected before. The old path is read first,
// since clearing the tree destroys its items. Signals stay blocked during the rebuild so that no
// list is loaded for a node without its path.
void TTAF075_1Form::RefreshClassTree()
{
    const QString keep = SelectedClassPath();
    {
        const QSignalBlocker block(ClsTreeView);
        ClsTreeView->clear();
        auto* root = new QTreeWidgetItem(ClsTreeView, {QStringLiteral("QB 全部")});
        root->setData(0, KeyRole, Root);
        AddProductClassItems(DataModule()->DBConn, root, KeyRole, true);
        auto* none = new QTreeWidgetItem(ClsTreeView, {QStringLiteral("WFL 未分类")});
        none->setData(0, KeyRole, Unclassified);
        // All paths are read with one statement and then handed to the nodes by key, which avoids
        // a query per node. A class without a row here gets an empty path.
        auto paths = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ClsNo, NoPath FROM TAF067"));
        std::map<QString, QString> byKey;
        for (paths->First(); !paths->Eof(); paths->Next()) byKey[fieldText(*paths, QStringLiteral("ClsNo"))] = fieldText(*paths, QStringLiteral("NoPath"));
        // 全部 gets "/-1/", which ends in its own key, so SelectClassPath can find it again after a
        // rebuild.
        for (QTreeWidgetItemIterator it(ClsTreeView); *it; ++it) {
            const QString key = (*it)->data(0, KeyRole).toString();
            (*it)->setData(0, PathRole, key == Root ? QStringLiteral("/-1/") : key == Unclassified ? QStringLiteral("/WEI/") : byKey[key]);
        }
        root->setExpanded(true);
    }
    if (!keep.isEmpty()) SelectClassPath(keep);
    // Reached without a selection on the first fill or when the earlier class is no longer found.
    // Setting the current item then signals ReloadBrands by itself.
    if (!ClsTreeView->currentItem()) {
        // The first class under 全部, or 全部 itself.
        QTreeWidgetItem* root = ClsTreeView->topLevelItem(0);
        ClsTreeView->setCurrentItem(root->childCount() > 0 ? root->child(0) : root);
    } else
        ReloadBrands();
}

// For "/3/12/" the node with key 12 is looked for, and its parents are expanded so that it can be
// seen. An empty or unknown path leaves the selection as it is.
void TTAF075_1Form::SelectClassPath(const QString& path)
{
    // The last class of the path names the node.
    const QStringList keys = path.split(u'/', Qt::SkipEmptyParts);
    if (keys.isEmpty()) return;
    for (QTreeWidgetItemIterator it(ClsTreeView); *it; ++it)
        if ((*it)->data(0, KeyRole).toString() == keys.last()) {
            for (QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent()) up->setExpanded(true);
            ClsTreeView->setCurrentItem(*it);
            return;
        }
}

// Empty when no node is selected; the callers treat that as no class at all.
QString TTAF075_1Form::SelectedClassPath() const
{
    QTreeWidgetItem* item = ClsTreeView->currentItem();
    return item ? item->data(0, PathRole).toString() : QString();
}

QString TTAF075_1Form::SelectedClass() const
{
    QTreeWidgetItem* item = ClsTreeView->currentItem();
    return item ? item->data(0, KeyRole).toString() : QString();
}

// Lists the brands that have a category in the selected class or below it, then reads the
// categories and returns to the one that was current. At 全部 every brand is listed; without a
// selected node only the 全部 row remains.
void TTAF075_1Form::ReloadBrands()
{
    const QString node = SelectedClass();
    // Taken before anything is closed, because ReloadCategories reopens the dataset it comes from.
    const QString current = fieldText(BrdClsDt, QStringLiteral("BrdClsNo"));
    QString condition = QStringLiteral("1 = 1");
    bills::SqlArgs args;
    if (node.isEmpty()) condition = QStringLiteral("1 = 2");
    else if (node != Root) {
        condition = QStringLiteral("PrdBrdNo IN (SELECT BrdNo FROM TAF075 WHERE ClsNo IN (SELECT ClsNo FROM TAF067 "
                                   "WHERE NoPath LIKE :Path ESCAPE '\\'))");
        // Dropping the first character removes the leading wildcard of the pattern, which leaves a
        // prefix match: "/3/12/%" finds class 12 itself and "/3/12/40/" below it.
        args.emplace_back(QStringLiteral("Path"), Variant(LikeContainsPattern(SelectedClassPath()).mid(1)));
    }
    {
        // Closing, opening and moving to the first row would each run ReloadCategories through
        // AfterScroll. They are silenced for this block, and one call after it does the work.
        const auto quiet = BrdDt.AfterScroll.suspend();
        BrdDt.Close();
        BrdDt.SetConnection(&DataModule()->DBConn);
        // The made-up 全部 row is exempt from the condition and sorts first through Head = 0; real
        // brands have Head = 1. The brackets around the condition keep the OR from splitting it.
        BrdDt.SetCommandText(QStringLiteral("SELECT * FROM (SELECT 0 AS Head, '-1' AS PrdBrdNo, '全部' AS PrdBrdNm, 'All' AS PrdBrdCode, "
                                            "-10000 AS ListSn UNION SELECT 1 AS Head, PrdBrdNo, PrdBrdNm, PrdBrdCode, ListSn FROM TAF064) B "
                                            "WHERE (%1) OR PrdBrdNo = '-1' ORDER BY Head, ListSn, PrdBrdCode")
                                 .arg(condition));
        for (const auto& [name, value] : args) BrdDt.Parameters().ParamByName(name).SetValue(value);
        BrdDt.Open();
        BrdDt.SetFiltered(true);
        const std::pair<const char*, const char*> labels[] = {{"PrdBrdNm", "品牌名称"}, {"PrdBrdCode", "品牌助记码"}};
        // Everything is hidden first, so that a column added to the statement does not appear in
        // the grid unasked.
        for (int i = 0; i < BrdDt.FieldCount(); ++i) BrdDt.Fields(i).SetVisible(false);
        for (const auto& [field, label] : labels) {
            BrdDt.FieldByName(QString::fromLatin1(field)).SetVisible(true);
            BrdDt.FieldByName(QString::fromLatin1(field)).SetDisplayLabel(QString::fromUtf8(label));
        }
        // The brand list shows the two fields and nothing of the sort key its statement makes up.
        BrdGrid->Columns().RebuildFromFields(BrdDt);
        BrdDt.First();
    }
    ReloadCategories();
    // A category that is gone or outside the new class is simply not found.
    if (!current.isEmpty()) BrdClsDt.Locate(QStringLiteral("BrdClsNo"), Variant(current));
    // Without the block, clearing the box would run its handler and unmark rows that
    // ReloadCategories has already unmarked.
    const QSignalBlocker block(VQIfCheckAll);
    VQIfCheckAll->setChecked(false);
}

// Builds the condition from the selected class and the current brand, both optional, and opens the
// category list anew. Texts go in as parameters, so each part added here needs its argument added
// beside it.
void TTAF075_1Form::ReloadCategories()
{
    QStringList parts;
    bills::SqlArgs args;
    const QString node = SelectedClass();
    // No class and 未分类 both give an empty list, since every category here is looked up through a
    // class.
    if (node == Unclassified || node.isEmpty()) parts << QStringLiteral("1 = 2");
    else if (node != Root) {
        parts << QStringLiteral("C.ClsNo IN (SELECT ClsNo FROM TAF067 WHERE NoPath LIKE :Path ESCAPE '\\')");
        args.emplace_back(QStringLiteral("Path"), Variant(LikeContainsPattern(SelectedClassPath()).mid(1)));
    }
    // The 全部 row is in the list at all times, so a single row means there is no real brand to
    // narrow by.
    if (BrdDt.Active() && BrdDt.RecordCount() >= 2) {
        if (const QString brand = fieldText(BrdDt, QStringLiteral("PrdBrdNo")); !brand.isEmpty() && brand != Root) {
            parts << QStringLiteral("C.BrdNo = :Brand");
            args.emplace_back(QStringLiteral("Brand"), Variant(brand));
        }
    }
    BrdClsDt.Close();
    BrdClsDt.SetConnection(&DataModule()->DBConn);
    // With 全部 chosen on both sides no part is collected, and CategoryListSql receives an empty
    // condition.
    BrdClsDt.SetCommandText(CategoryListSql(parts.join(QStringLiteral(" AND "))));
    for (const auto& [name, value] : args) BrdClsDt.Parameters().ParamByName(name).SetValue(value);
    BrdClsDt.Open();
    const std::pair<const char*, const char*> labels[] = {{"ID2", "序号"}, {"BrdCls", "商品品类"}, {"PlanMark", "计划性"},
                                                          {"PrdNum", "商品数量"}};
    for (int i = 0; i < BrdClsDt.FieldCount(); ++i) BrdClsDt.Fields(i).SetVisible(false);
    BrdClsDt.FieldByName(QStringLiteral("mark")).SetVisible(true);
    for (const auto& [field, label] : labels) {
        BrdClsDt.FieldByName(QString::fromLatin1(field)).SetVisible(true);
        BrdClsDt.FieldByName(QString::fromLatin1(field)).SetDisplayLabel(QString::fromUtf8(label));
    }
    // Made once, after the first opening, and kept for later ones. Unmarking after each reload
    // keeps a command from working on categories marked in an earlier list.
    if (!m_select) m_select = std::make_unique<TGridSelect>(BrdClsGrid, QStringLiteral("mark"), QStringLiteral("BrdClsNo"));
    m_select->UnselectAll();
    ApplyCategoryFilter();
}

// Filters the rows already read, without a query. The filter is switched off and on so that the
// rows are tested again; numbering comes after it because the numbers belong to the rows left.
// With none left, delete and the planned-mark actions are disabled.
void TTAF075_1Form::ApplyCategoryFilter()
{
    if (!BrdClsDt.Active()) return;
    BrdClsDt.SetFiltered(false);
    BrdClsDt.SetFiltered(true);
    renumber();
    const bool rows = !BrdClsDt.IsEmpty();
    for (const char* name : {"ActCancelBrdClsNo", "ActSetBrdPlan", "ActCancelBrdPlan"}) Actions->findAction(QString::fromLatin1(name))->setEnabled(rows);
}

void TTAF075_1Form::renumber() { NumberRows(BrdClsDt, QStringLiteral("ID2")); }

// Checked rows take precedence; without them the current row stands alone, so a user need not
// check anything to work on one category. The list is empty when there is no current row either,
// and the commands that write must stop on that.
QStringList TTAF075_1Form::ChosenCategories() const
{
    QStringList keys;
    if (m_select && m_select->SelectedCount() > 0) m_select->GetSelectedList(keys);
    else if (const QString current = fieldText(const_cast<TADODataSet&>(BrdClsDt), QStringLiteral("BrdClsNo")); !current.isEmpty())
        keys << current;
    return keys;
}

// Categories hang on last-level classes only, so a missing selection, 未分类, 全部 and any class with
// children are each turned away with a message before the picker opens.
void TTAF075_1Form::AddCategoriesOfClass()
{
    const QString cls = SelectedClass();
    QTreeWidgetItem* item = ClsTreeView->currentItem();
    if (!item) return void(MessageBox(this, QStringLiteral("请选择一个末级商品类别！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION));
    if (cls == Unclassified) return void(MessageBox(this, QStringLiteral("不能选择未分类节点！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION));
    if (cls == Root || item->childCount() > 0)
        return void(MessageBox(this, QStringLiteral("只有末级商品类别才能设置品类，请重新选择！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION));
    // Name and code are read from the table, as the tree node carries only its display text, key
    // and path.
    auto row = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ClsCd, ClsName FROM TAF067 WHERE ClsNo = :Cls"),
                               {{QStringLiteral("Cls"), Variant(cls)}});
    const QString name = fieldText(*row, QStringLiteral("ClsName"));
    TTAF067RelateExForm picker(this, name, fieldText(*row, QStringLiteral("ClsCd")), cls);
    runPicker(picker, QStringLiteral("商品类别【") + name + QStringLiteral("】的品类设置"));
}

// Prepares a picker that the caller owns and shows it. The data module is set before Initialize.
// If Initialize throws, the reload object does not exist yet and the lists stay as they were; from
// then on its destructor reloads them however the dialog ends.
void TTAF075_1Form::runPicker(TvqRootForm& picker, const QString& title)
{
    picker.setWindowFlag(Qt::Dialog);
    picker.setDataModule(DataModule());
    picker.setWindowTitle(title);
    picker.Initialize();
    // The lists are read again also when the picker failed.
    struct Reload {
        TTAF075_1Form* form;
        ~Reload() { form->ReloadBrands(); }
    } reload{this};
    runForm(picker);
}

// The counterpart for a brand: the current row of the brand grid decides, whatever class is
// selected, and the 全部 row is refused.
void TTAF075_1Form::AddClassesOfBrand()
{
    const QString brand = fieldText(BrdDt, QStringLiteral("PrdBrdNo"));
    if (brand.isEmpty() || brand == Root) return void(MessageBox(this, QStringLiteral("请选择一个品牌！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION));
    const QString name = fieldText(BrdDt, QStringLiteral("PrdBrdNm"));
    TTAF067PrdExForm picker(this, name, fieldText(BrdDt, QStringLiteral("PrdBrdCode")), brand);
    runPicker(picker, QStringLiteral("商品品牌【") + name + QStringLiteral("】的品类设置"));
}

// Works in three stages: categories used by rebates stop the whole command, linked series or
// products lead to a question, and only then are the rows changed. The order of the four
// statements at the end matters: the first finds products through their series, so it has to run
// before those series are deleted, and the categories go last.
void TTAF075_1Form::DeleteCategories()
{
    if (!ClsTreeView->currentItem())
        return void(MessageBox(this, QStringLiteral("请选择一个末级商品类别！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION));
    // Read once and used by every stage, so the rows checked are the rows deleted even if the
    // relation window is opened in between.
    const QStringList keys = ChosenCategories();
    if (keys.isEmpty()) return;
    TADOConnection& connection = DataModule()->DBConn;
    // Categories the rebates name are never deleted (tables of modules this account set lacks name none).
    QStringList used;
    // Both tables are searched before anything is reported; a category found in both is listed
    // once.
    for (const char* table : {"TBB008", "TBA007"}) {
        // Started empty on each pass, because keyMarks fills it to match the marks of this one
        // statement.
        bills::SqlArgs args;
        const QString marks = keyMarks(keys, args);
        try {
            auto rows = bills::openRows(connection,
                                        QStringLiteral("SELECT BrdClsName FROM TAF075 WHERE BrdClsNo IN (%1) AND BrdClsNo IN "
                                                       "(SELECT BrdClsNo FROM %2 WHERE BrdClsNo IS NOT NULL) ORDER BY BrdClsName")
                                            .arg(marks, QString::fromLatin1(table)),
                                        args);
            for (rows->First(); !rows->Eof(); rows->Next())
                if (const QString n = fieldText(*rows, QStringLiteral("BrdClsName")); !used.contains(n)) used << n;
        } catch (const EDatabaseError&) {
        } catch (const std::exception& e) {
            if (!QString::fromUtf8(e.what()).contains(QString::fromLatin1(table))) throw;
        }
    }
    if (!used.isEmpty()) {
        QString lines;
        // The names are numbered from 1, one to a line.
        for (int i = 0; i < used.size(); ++i) lines += QStringLiteral("\r\n   %1、%2").arg(i + 1).arg(used[i]);
        MessageBox(this, QStringLiteral("以下品牌类别：") + lines + QStringLiteral("\r\n已被采购返款或销售返款引用，不能删除！"),
                   QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    bills::SqlArgs args;
    const QString marks = keyMarks(keys, args);
    // Series and products are counted apart, since the question names only the kinds that are
    // really linked.
    const int series = bills::openRows(connection, QStringLiteral("SELECT COUNT(*) FROM TAF065 WHERE BrdClsNo IN (%1)").arg(marks), args)
                           ->Fields(0).AsInteger();
    const int products = bills::openRows(connection, QStringLiteral("SELECT COUNT(*) FROM TAF068 WHERE BrdClsNo IN (%1)").arg(marks), args)
                             ->Fields(0).AsInteger();
    if (series > 0 || products > 0) {
        const QString linked = series > 0 && products > 0 ? QStringLiteral("系列、商品") : series > 0 ? QStringLiteral("系列") : QStringLiteral("商品");
        // The third button, 查看关联, answers IDCANCEL: it opens the relation window and then asks
        // again. 是 leaves the loop to delete, and any other answer gives up.
        for (;;) {
            const int answer = MessageBox(this, QStringLiteral("所删品类已关联") + linked + QStringLiteral("\r\n是否删除？"), QStringLiteral("提示"),
                                          MB_YESNOCANCEL | MB_ICONQUESTION, 0, QStringLiteral("是,否,查看关联"));
            if (answer == IDYES) break;
            if (answer != IDCANCEL) return;
            Actions->findAction(QStringLiteral("ActViewRelation"))->Execute();
        }
    } else if (MessageBox(this, QStringLiteral("您确实要删除所选品类吗？"), QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The products of their series and the products in them lose the category, the series go, then the categories.
    runStatements({{QStringLiteral("UPDATE TAF068 SET BrdClsNo = '', PrdCatenaNo = NULL WHERE PrdCatenaNo IN "
                                   "(SELECT PrdCatenaNo FROM TAF065 WHERE BrdClsNo IN (%1))"), keys},
                   {QStringLiteral("DELETE FROM TAF065 WHERE BrdClsNo IN (%1)"), keys},
                   {QStringLiteral("UPDATE TAF068 SET BrdClsNo = '' WHERE BrdClsNo IN (%1)"), keys},
                   {QStringLiteral("DELETE FROM TAF075 WHERE BrdClsNo IN (%1)"), keys}},
                  DeleteHandle);
}

// Applies to the same choice of rows as the delete. A failing statement throws past the success
// message and is reported by the action's handler instead.
void TTAF075_1Form::SetPlanMark(bool planned)
{
    const QStringList keys = ChosenCategories();
    if (keys.isEmpty()) return;
    runStatements({{planned ? QStringLiteral("UPDATE TAF075 SET PlanMark = 1 WHERE BrdClsNo IN (%1)")
                            : QStringLiteral("UPDATE TAF075 SET PlanMark = 0 WHERE BrdClsNo IN (%1)"),
                    keys}},
                  ModifyHandle);
    MessageBox(this, QStringLiteral("设置成功！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
}

// Runs a batch in one transaction and reloads the lists. Each text has a %1 inside its IN list,
// which is replaced by the marks for its own keys. For a delete, the keys of the last statement
// are the ones checked, so the statement on the categories must stay at the end.
void TTAF075_1Form::runStatements(const std::vector<std::pair<QString, QStringList>>& statements, int handle)
{
    TADOConnection& connection = DataModule()->DBConn;
    {
        TOperationScope tx(connection, goodsOperation(connection, QStringLiteral("TAF075"), handle));
        for (const auto& [text, keys] : statements) {
            // Marks and arguments are made afresh for every statement, so that each is executed
            // with exactly the values its text refers to.
            bills::SqlArgs args;
            const QString marks = keyMarks(keys, args);
            bills::execute(connection, text.arg(marks), args);
        }
        // What still names a deleted category refuses the whole batch on the server.
        if (handle == DeleteHandle)
            for (const QString& key : statements.back().second) queueGoodsCheck(connection, QStringLiteral("TAF075"), key, QStringLiteral("DELETE"));
        // Reached only when every statement has run and the checks are queued; an exception on the
        // way skips it.
        tx.commit();
    }
    // Placed after the block, so the lists are read once the transaction scope has ended.
    ReloadBrands();
}

void TTAF075_1Form::OpenAttachments(int kind, bool edit)
{
    // Kind 1 takes the class, 2 the brand and any other value the category, in each case the
    // current one and not the checked rows.
    const QString key = kind == 1 ? SelectedClass() : kind == 2 ? fieldText(BrdDt, QStringLiteral("PrdBrdNo")) : fieldText(BrdClsDt, QStringLiteral("BrdClsNo"));
    TTAF304Form form(this);
    form.setWindowFlag(Qt::Dialog);
    form.setDataModule(DataModule());
    // Kind, key and mode are set before Initialize, so that the form has them when it starts up.
    form.StructureKind = kind;
    form.StructureKey = key;
    form.EditMode = edit;
    form.Initialize();
    runForm(form);
}

} // namespace orvia::modules::products
