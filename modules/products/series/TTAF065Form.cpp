/*
 * Maintains product series and filters their list through a navigator of class tree, brands and
 * categories. A chosen class reloads the brands, a brand refilters the categories, and the current
 * category refilters and renumbers the result list; AfterScroll is suspended during reloads so
 * that this chain runs once, at the end. While a series is typed, brand and class determine its
 * category and a category sets its brand and class, with m_deriving keeping the two directions
 * from triggering each other. The navigator reacts to class changes only after FormShow has set
 * m_shown, and the categories must be open before they can be filtered.
 */
#include "modules/products/series/TTAF065Form.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/MessageRoutines.h"
#include "framework/forms/ObjectActions.h"
#include "modules/products/categories/TCategoryPickerForms.h"
#include "modules/products/common/GoodsFormParts.h"
#include "modules/products/common/GoodsRoutines.h"
#include "modules/products/common/TGoodsCodeRule.h"
#include "modules/products/common/TSetHoverButton.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/grid/DBGrid.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvia::modules::products {

namespace {

// Data roles on the tree items: the class number, and the path of numbers from the root down to
// it.
constexpr int KeyRole = Qt::UserRole;
constexpr int PathRole = Qt::UserRole + 1;
// The same -1 is written out in the SQL of LoadBrands and openCategories and in the root path
// "/-1/", so a change here has to be made in those places too.
const QString AllKey = QStringLiteral("-1");
const QString UnclassifiedKey = QStringLiteral("-2");

// Entries offered through "设置" or the navigator alone, or not at all.
void hideUnoffered(TTAF065Form& form)
{
    // Called from the constructor, after the base FormShow and after rights are applied, so that
    // these entries end up hidden whatever visibility those steps gave them.
    HideToolBarActions(form, {"actPrinter", "ActMenuPrint", "actPrintDesign", "actPreview", "ActBatPrint", "actFirst", "actPrior",
                              "actNext", "actLast", "VQ_2_ShowOption", "actExport", "actSetStart", "actSetStop", "ActRefresh",
                              "actBillRemark", "actViewCol", "ActColumnView", "actExamine", "actDyOperate", "VQ_2_actDyOperate"});
}

QStringList keysOf(TADOConnection& connection, const QString& sqlText, const QString& key)
{
    // The statement must name its parameter :Key and return the wanted number as its first column.
    // No match gives an empty list, which narrowChoices has to tell apart from "no limit".
    QStringList keys;
    auto rows = bills::openRows(connection, sqlText, {{QStringLiteral("Key"), Variant(key)}});
    for (rows->First(); !rows->Eof(); rows->Next()) keys << rows->Fields(0).AsString().trimmed();
    return keys;
}

} // namespace

TBillFormDescriptor TTAF065Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QStringLiteral("TAF065");
    d.KeyField = d.BillNoField = QStringLiteral("PrdCatenaNo");
    // Rows are read from the view VAF065_01, while the field list given with TAF065 leaves out
    // BrdNo and ClsNo: a series keeps just its BrdClsNo, and brand and class follow from that.
    d.Master = {QStringLiteral("TAF065"), QStringLiteral("SELECT PrdCatenaNo AS ID2, * FROM VAF065_01"),
                QStringLiteral("PrdCatenaNo,PrdCatenaCode,PrdCatenaName,BrdClsNo,StopUseState,ListSn"), QStringLiteral("PrdCatenaNo")};
    // ID2 starts as a copy of the series number so that the result has a column for the running
    // number, which numberRows fills in later.
    d.Result = {QStringLiteral("VAF065_01"), QStringLiteral("SELECT PrdCatenaNo AS ID2, * FROM VAF065_01"), {}, QStringLiteral("PrdCatenaNo")};
    d.Lookups = {{QStringLiteral("BrdClsNo"), QStringLiteral("TAF075")}};
    // The third entry of a condition is the object name of its input control. The constructor
    // creates controls under these same names, so both places must change together.
    d.QueryConditions = {{QStringLiteral("PrdCatenaNo"), QStringLiteral("="), QStringLiteral("wwDBEdit4")},
                         {QStringLiteral("PrdCatenaName"), QStringLiteral("like"), QStringLiteral("wwDBEdit5")},
                         {QStringLiteral("PrdCatenaCode"), QStringLiteral("like"), QStringLiteral("wwDBEdit6")},
                         {QStringLiteral("BrdNo"), QStringLiteral("in"), QStringLiteral("SpPpCombox")},
                         {QStringLiteral("ClsNo"), QStringLiteral("in"), QStringLiteral("SpLbCombox")},
                         {QStringLiteral("BrdClsNo"), QStringLiteral("in"), QStringLiteral("PpLbCombox")}};
    return d;
}

TTAF065Form::TTAF065Form(QWidget* parent)
    : TGoodsCodeForm(Describe(), QStringLiteral("VAF065_01"),
                     {{"ID2", "序号"}, {"PrdCatenaNo", "商品系列编码"}, {"PrdCatenaName", "商品系列名称"}, {"PrdCatenaCode", "商品系列助记码"},
                      {"BrdClsNo", "品牌类别"}, {"BrdClsName", "品牌类别"}, {"PrdBrdNm", "商品品牌"}, {"ClsName", "商品类别"},
                      {"StopUseState", "启用"}},
                     parent)
{
    setObjectName(QStringLiteral("TAF065Form"));
    setWindowTitle(QStringLiteral("商品系列"));
    m_codes << QStringLiteral("TAF065_2") << QStringLiteral("TAF065_NoPath");
    MasterEdit(QStringLiteral("PrdCatenaNo"), QStringLiteral("商品系列编码:"))->setReadOnly(true);
    MasterEdit(QStringLiteral("PrdCatenaName"), QStringLiteral("商品系列名称:"));
    MasterEdit(QStringLiteral("PrdCatenaCode"), QStringLiteral("商品系列助记码:"));
    AddMasterLookup(*this, QStringLiteral("BrdNo"), QStringLiteral("商品品牌:"), QStringLiteral("TAF064_2"));
    AddMasterLookup(*this, QStringLiteral("ClsNo"), QStringLiteral("商品类别:"), QStringLiteral("TAF067_3"));
    // Disabled because the category is normally worked out from brand and class by DeriveCategory.
    AddMasterLookup(*this, QStringLiteral("BrdClsNo"), QStringLiteral("品牌类别:"), QStringLiteral("TAF075"))->setEnabled(false);

    QFormLayout* conditions = AddConditionEdits(panCondition(), {{"wwDBEdit4", "商品系列编码:"}, {"wwDBEdit5", "商品系列名称:"},
                                                                 {"wwDBEdit6", "商品系列助记码:"}});
    conditions->addRow(QStringLiteral("商品品牌:"), NewChoiceLookup(panCondition(), "SpPpCombox", "TAF064"));
    conditions->addRow(QStringLiteral("商品类别:"), NewChoiceLookup(panCondition(), "SpLbCombox", "TAF067_3"));
    conditions->addRow(QStringLiteral("品牌类别:"), NewChoiceLookup(panCondition(), "PpLbCombox", "TAF075"));

    // The navigator: class tree above, brands and their categories below.
    QFrame* left = AddLeftPanel(ClientArea(), QStringLiteral("Splitter1"));
    NavigatorPanel = left;
    // The cast is unchecked, so AddLeftPanel has to deliver a panel with a vertical box layout.
    auto* layout = static_cast<QVBoxLayout*>(left->layout());
    TreeView = new QTreeWidget(left);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderHidden(true);
    layout->addWidget(TreeView, 1);
    auto* brandRow = new QHBoxLayout;
    brandRow->addWidget(new QLabel(QStringLiteral("品牌："), left));
    QBrdEdit = new QLineEdit(left);
    QBrdEdit->setObjectName(QStringLiteral("QBrdEdit"));
    brandRow->addWidget(QBrdEdit, 1);
    layout->addLayout(brandRow);
    m_brandSource.setDataSet(&BrdDataSet);
    DBGridEh2 = new TDBGrid(left);
    DBGridEh2->setObjectName(QStringLiteral("DBGridEh2"));
    DBGridEh2->SetDataSource(&m_brandSource);
    layout->addWidget(DBGridEh2, 1);
    m_categorySource.setDataSet(&PrdBrdClsDataSet);
    DBGridEh1 = new TDBGrid(left);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->SetDataSource(&m_categorySource);
    layout->addWidget(DBGridEh1, 1);
    Label16 = new QLabel(QStringLiteral("系列"), this);
    Label16->setObjectName(QStringLiteral("Label16"));
    if (auto* bar = qobject_cast<QBoxLayout*>(LabCount()->parentWidget()->layout())) bar->insertWidget(0, Label16);

    connect(TreeView, &QTreeWidget::currentItemChanged, this, [this] { onClassChosen(); });
    connect(QBrdEdit, &QLineEdit::textChanged, this, [this] {
        // Switching the filter off and on makes the dataset test its rows again with the new text;
        // an empty text leaves it off. The categories are then refiltered, as another brand may
        // have become current.
        BrdDataSet.SetFiltered(false);
        BrdDataSet.SetFiltered(!QBrdEdit->text().trimmed().isEmpty());
        FilterCategories();
    });
    BrdDataSet.OnFilterRecord.add([this](TDataSet& row, bool& accept) {
        const QString typed = QBrdEdit->text().trimmed();
        // The 全部 row passes whatever is typed, so the brand list keeps an entry that lifts the
        // brand restriction.
        accept = fieldText(row, QStringLiteral("PrdBrdNo")) == AllKey
                 || row.FieldByName(QStringLiteral("PrdBrdCode")).AsString().contains(typed, Qt::CaseInsensitive)
                 || row.FieldByName(QStringLiteral("PrdBrdNm")).AsString().contains(typed, Qt::CaseInsensitive);
    });
    BrdDataSet.AfterScroll.add([this](TDataSet&) { FilterCategories(); });
    PrdBrdClsDataSet.OnFilterRecord.add([this](TDataSet& row, bool& accept) {
        // The " 全部品类" row is left as accepted. Other rows must belong to the current brand, unless
        // that is 全部, and lie in the chosen subtree: with class 1 chosen the path is "/-1/1/",
        // which a category at "/-1/1/11/" contains.
        if (fieldText(row, QStringLiteral("BrdClsNo")) == AllKey) return;
        const QString brand = currentBrand(), path = currentClassPath();
        accept = (brand.isEmpty() || brand == AllKey || fieldText(row, QStringLiteral("BrdNo")) == brand)
                 && (currentClass() == AllKey || fieldText(row, QStringLiteral("Nopath")).contains(path));
    });
    // Last link of the navigator chain: moving to another category changes what passes() lets
    // through, so the list is filtered, numbered and counted again.
    PrdBrdClsDataSet.AfterScroll.add([this](TDataSet&) {
        if (!datasetResult.Active()) return;
        ApplyResultFilter();
        numberRows();
        ShowRecordCount();
    });

    // Creates an action that runs the given member function, and a button for it beside the record
    // count. The button takes caption and enabled state from the action.
    const auto action = [this](const char* name, const char* caption, void (TTAF065Form::*run)()) {
        TAction* a = ActionList()->addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
        a->OnExecute = [this, run](TAction*) { (this->*run)(); };
        auto* button = new QToolButton(LabCount()->parentWidget());
        button->setObjectName(QStringLiteral("btn") + QString::fromLatin1(name));
        button->setDefaultAction(a);
        if (auto* bar = qobject_cast<QBoxLayout*>(LabCount()->parentWidget()->layout())) bar->addWidget(button);
    };
    action("ActSetClsNo", "新增类别", &TTAF065Form::ActSetClsNoExecute);
    action("ActSetBrdNo", "新增品牌", &TTAF065Form::ActSetBrdNoExecute);
    action("ActSetBrdClsNo", "新增品类", &TTAF065Form::ActSetBrdClsNoExecute);
    SetBtn = AddSetHoverButton(*this, {"actAppend", "actEdit", "actDelete"});
    hideUnoffered(*this);
}

void TTAF065Form::FormShow()
{
    // Built while m_shown is still false, so that the closing onClassChosen does not load brands
    // yet. If there was no data module the tree stays empty and the next show tries again.
    if (TreeView->topLevelItemCount() == 0) BuildClassNavigation();
    // After the framework's quick filter, which takes every row it does not refuse.
    m_navigation = datasetResult.OnFilterRecord.connect([this](TDataSet& row, bool& accept) { accept = accept && passes(row); });
    TGoodsCodeForm::FormShow();
    m_shown = true;
    hideUnoffered(*this);
    // The categories come first, because LoadBrands ends in FilterCategories, which returns at
    // once while the category dataset is closed. Until they are open currentCategory answers -1,
    // so the first load of the list is not narrowed by category.
    openCategories();
    LoadBrands();
}

void TTAF065Form::AfterApplyRights()
{
    TGoodsCodeForm::AfterApplyRights();
    hideUnoffered(*this);
}

// ---------------------------------------------------------------- navigation

void TTAF065Form::BuildClassNavigation()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    {
        // With signals blocked, clearing and refilling the tree does not start a brand reload for
        // each change of the current item; onClassChosen is called once after the block is
        // released.
        const QSignalBlocker block(TreeView);
        TreeView->clear();
        auto* all = new QTreeWidgetItem(TreeView, {QStringLiteral("全部")});
        all->setData(0, KeyRole, AllKey);
        all->setData(0, PathRole, QStringLiteral("/-1/"));
        AddProductClassItems(dm->DBConn, all, KeyRole);
        // Each class's path from the root down, as its categories carry it.
        std::function<void(QTreeWidgetItem*)> paths = [&paths](QTreeWidgetItem* item) {
            for (int i = 0; i < item->childCount(); ++i) {
                QTreeWidgetItem* child = item->child(i);
                child->setData(0, PathRole, QString(item->data(0, PathRole).toString() + child->data(0, KeyRole).toString() + u'/'));
                paths(child);
            }
        };
        paths(all);
        // Stands beside 全部 and not below it, so the walk above does not reach it and its path is
        // set by hand. LoadBrands offers only the 全部 brand for it, and passes() looks for series
        // with an empty ClsNo.
        auto* none = new QTreeWidgetItem(TreeView, {QStringLiteral("未分类")});
        none->setData(0, KeyRole, UnclassifiedKey);
        none->setData(0, PathRole, QStringLiteral("/WEI/"));
        all->setExpanded(true);
        TreeView->setCurrentItem(all);
    }
    onClassChosen();
}

void TTAF065Form::SelectClassPath(const QString& path)
{
    // The path must end in a slash: "/1/11/" is cut to "/1/11", and the text after its last slash
    // gives class 11.
    const QString trimmed = path.left(path.size() - 1);
    const QString cls = trimmed.mid(trimmed.lastIndexOf(u'/') + 1);
    if (!SelectTreeKey(TreeView, cls, KeyRole)) onClassChosen();
}

QString TTAF065Form::currentClass() const
{
    const QTreeWidgetItem* item = TreeView->currentItem();
    // Without a current item the answer is the same as for 全部, so callers need no case of their
    // own for an empty tree.
    return item ? item->data(0, KeyRole).toString() : AllKey;
}

QString TTAF065Form::currentClassPath() const
{
    const QTreeWidgetItem* item = TreeView->currentItem();
    return item ? item->data(0, PathRole).toString() : QStringLiteral("/-1/");
}

QString TTAF065Form::currentBrand() const
{
    // Reads the row the brand grid stands on. A closed or empty dataset counts as 全部, meaning no
    // restriction. The const_cast is there because fieldText takes a non-const dataset, though it
    // is used here just to read.
    return BrdDataSet.Active() && !BrdDataSet.IsEmpty() ? fieldText(const_cast<TADODataSet&>(BrdDataSet), QStringLiteral("PrdBrdNo"))
                                                        : AllKey;
}

QString TTAF065Form::currentCategory() const
{
    return PrdBrdClsDataSet.Active() && !PrdBrdClsDataSet.IsEmpty()
               ? fieldText(const_cast<TADODataSet&>(PrdBrdClsDataSet), QStringLiteral("BrdClsNo"))
               : AllKey;
}

void TTAF065Form::onClassChosen()
{
    // Changes of the tree before the first show are ignored, since FormShow loads the brands
    // itself.
    if (!m_shown) return;
    LoadBrands();
}

void TTAF065Form::LoadBrands()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    const QString cls = currentClass();
    // The class path without the tree's root: the classes' own paths start there.
    const QString path = currentClassPath().mid(3);
    BrdDataSet.Close();
    BrdDataSet.SetConnection(&dm->DBConn);
    // Sorting by column 4 puts the added 全部 row first through its -10000, then brands by ListSn
    // and name. For a real class, a brand is listed if it has a category in that class or in one
    // beneath it; 未分类 adds no brands.
    BrdDataSet.SetCommandText(
        QStringLiteral("SELECT '-1' AS PrdBrdNo, '全部' AS PrdBrdNm, 'All' AS PrdBrdCode, -10000 AS ListSn "
                       "UNION ALL SELECT PrdBrdNo, PrdBrdNm, PrdBrdCode, COALESCE(ListSn, 0) FROM TAF064 WHERE %1 ORDER BY 4, 2")
            .arg(cls == AllKey            ? QStringLiteral("1 = 1")
                 : cls == UnclassifiedKey ? QStringLiteral("1 = 2")
                                          : QStringLiteral("PrdBrdNo IN (SELECT BrdNo FROM TAF075 WHERE ClsNo IN "
                                                "(SELECT ClsNo FROM TAF067 WHERE NoPath LIKE :Path ESCAPE '\\'))")));
    // The :Path parameter exists only in the third form of the statement, so it may be set only
    // for a real class.
    if (cls != AllKey && cls != UnclassifiedKey)
        BrdDataSet.Parameters().ParamByName(QStringLiteral("Path")).SetValue(Variant(LikeContainsPattern(path)));
    {
        // Opening, filtering and moving to the first row would each scroll and refilter the
        // categories. They are held back, and FilterCategories runs once below.
        const auto quiet = BrdDataSet.AfterScroll.suspend();
        BrdDataSet.Open();
        BrdDataSet.SetFiltered(!QBrdEdit->text().trimmed().isEmpty());
        FillMissingLabels(BrdDataSet, {{"PrdBrdNm", "商品品牌"}, {"PrdBrdCode", "简称"}});
        for (const char* hidden : {"PrdBrdNo", "ListSn"}) BrdDataSet.FieldByName(QString::fromLatin1(hidden)).SetVisible(false);
        BrdDataSet.First();
    }
    FilterCategories();
}

void TTAF065Form::openCategories()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    // Read before Close, because a closed dataset answers -1. The category is looked up again
    // after reopening, and if it is gone the first row becomes current.
    const QString keep = currentCategory();
    // Suspended to the end of the method, so the result list is not refiltered here. FormShow and
    // ActSetBrdClsNoExecute call LoadBrands next, which does it; after a post the kept category
    // leaves the list's scope unchanged.
    const auto quiet = PrdBrdClsDataSet.AfterScroll.suspend();
    PrdBrdClsDataSet.Close();
    PrdBrdClsDataSet.SetConnection(&dm->DBConn);
    // The '/-1' in front of K.NoPath makes these paths begin like those of the tree items, so that
    // the filter can compare them directly. Categories with StopUseState other than 1 are left
    // out.
    PrdBrdClsDataSet.SetCommandText(
        QStringLiteral("SELECT '-1' AS BrdClsNo, ' 全部品类' AS BrdClsName, '' AS BrdNo, '' AS ClsNo, '' AS Nopath "
                       "UNION ALL SELECT C.BrdClsNo, C.BrdClsName, C.BrdNo, C.ClsNo, '/-1' || K.NoPath FROM TAF075 C "
                       "LEFT OUTER JOIN TAF067 K ON K.ClsNo = C.ClsNo WHERE C.StopUseState = 1 ORDER BY 5, 2"));
    PrdBrdClsDataSet.Open();
    FillMissingLabels(PrdBrdClsDataSet, {{"BrdClsName", "品牌类别"}});
    for (const char* hidden : {"BrdClsNo", "BrdNo", "ClsNo", "Nopath"})
        PrdBrdClsDataSet.FieldByName(QString::fromLatin1(hidden)).SetVisible(false);
    if (!PrdBrdClsDataSet.Locate(QStringLiteral("BrdClsNo"), Variant(keep))) PrdBrdClsDataSet.First();
}

void TTAF065Form::FilterCategories()
{
    if (!PrdBrdClsDataSet.Active()) return;
    {
        const auto quiet = PrdBrdClsDataSet.AfterScroll.suspend();
        // The filter depends on the current brand and class, which the dataset does not watch, so
        // it is switched off and on to have the rows tested again.
        PrdBrdClsDataSet.SetFiltered(false);
        PrdBrdClsDataSet.SetFiltered(true);
        PrdBrdClsDataSet.First();
    }
    // The list follows the category now current (" 全部品类").
    if (!datasetResult.Active()) return;
    // Filtering comes before numbering and counting, since both are meant for the rows that
    // remain.
    ApplyResultFilter();
    numberRows();
    ShowRecordCount();
}

bool TTAF065Form::passes(TDataSet& row) const
{
    // Series out of use are never listed.
    const TField* use = row.FindField(QStringLiteral("StopUseState"));
    // A missing column or a null value counts as in use; only an explicit false drops the row.
    if (use && !use->IsNull() && !use->AsBoolean()) return false;
    const QString category = currentCategory();
    // The brand is not tested in this method. It takes part only by limiting which categories can
    // be chosen.
    if (category != AllKey && !category.isEmpty() && fieldText(row, QStringLiteral("BrdClsNo")) != category) return false;
    const QString cls = currentClass();
    if (cls == UnclassifiedKey) return fieldText(row, QStringLiteral("ClsNo")).isEmpty();
    // The slashes on both sides keep whole numbers apart: "/1/" is found in "/1/11/", so class 1
    // includes its subclass 11, but not in "/11/".
    return cls == AllKey || fieldText(row, QStringLiteral("NoPath")).contains(u'/' + cls + u'/');
}

void TTAF065Form::ApplyResultFilter()
{
    TGoodsCodeForm::ApplyResultFilter();
    // passes() is reached through OnFilterRecord, so filtering has to be on even when the base
    // form has no quick filter to apply.
    datasetResult.SetFiltered(true);
}

void TTAF065Form::numberRows()
{
    if (!m_shown || !datasetResult.Active()) return;
    // The series number is remembered so that the cursor can return to the same series after
    // numbering.
    const QString key = fieldText(datasetResult, QStringLiteral("PrdCatenaNo"));
    NumberRows(datasetResult, QStringLiteral("ID2"));
    if (!key.isEmpty()) datasetResult.Locate(QStringLiteral("PrdCatenaNo"), Variant(key));
}

void TTAF065Form::DataSetOpened(TDataSet& dataSet)
{
    TGoodsCodeForm::DataSetOpened(dataSet);
    if (&dataSet == &datasetResult) {
        numberRows();
        return;
    }
    if (&dataSet != &datasetMaster) return;
    // The handlers hang on field objects of the opened master, so they are connected at each
    // opening; the earlier connections are dropped first, so that one change is not handled twice.
    m_links.clear();
    for (const char* name : {"BrdNo", "ClsNo"})
        if (TField* f = datasetMaster.FindField(QString::fromLatin1(name)))
            m_links.push_back(f->OnChange.connect([this](TField&) { DeriveCategory(); }));
    if (TField* f = datasetMaster.FindField(QStringLiteral("BrdClsNo")))
        m_links.push_back(f->OnChange.connect([this](TField& category) {
            // A category chosen itself brings its brand and class.
            if (m_deriving || !typing()) return;
            auto row = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT BrdNo, ClsNo FROM TAF075 WHERE BrdClsNo = :No"),
                                       {{QStringLiteral("No"), Variant(category.AsString().trimmed())}});
            if (row->IsEmpty()) return;
            // Without this flag, setting the brand would call DeriveCategory while the old class
            // still stands. If category 7 means brand 3 and class 11 and the record has class 5,
            // the pair 3 and 5 may have no category, and the 7 just chosen would be cleared.
            m_deriving = true;
            datasetMaster.FieldByName(QStringLiteral("BrdNo")).SetValue(row->FieldByName(QStringLiteral("BrdNo")).Value());
            datasetMaster.FieldByName(QStringLiteral("ClsNo")).SetValue(row->FieldByName(QStringLiteral("ClsNo")).Value());
            m_deriving = false;
            narrowChoices();
        }));
}

// ---------------------------------------------------------------- the record

bool TTAF065Form::typing() const
{
    return datasetMaster.State() == dsInsert || datasetMaster.State() == dsEdit;
}

void TTAF065Form::DeriveCategory()
{
    // A change made by the category handler is skipped here; that handler calls narrowChoices
    // itself once both values are in.
    if (m_deriving || !typing()) return;
    narrowChoices();
    const QString brand = fieldText(datasetMaster, QStringLiteral("BrdNo"));
    const QString cls = fieldText(datasetMaster, QStringLiteral("ClsNo"));
    // Stays null if brand or class is missing or the pair has no category, so a category from an
    // earlier pair does not remain in the record.
    Variant category = Variant::null();
    if (!brand.isEmpty() && !cls.isEmpty()) {
        auto row = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT BrdClsNo FROM TAF075 WHERE BrdNo = :Brand AND ClsNo = :Cls"),
                                   {{QStringLiteral("Brand"), Variant(brand)}, {QStringLiteral("Cls"), Variant(cls)}});
        if (!row->IsEmpty()) category = row->Fields(0).Value();
    }
    // Keeps the category's own change handler from writing brand and class back while the user is
    // choosing them.
    m_deriving = true;
    datasetMaster.FieldByName(QStringLiteral("BrdClsNo")).SetValue(category);
    m_deriving = false;
}

void TTAF065Form::narrowChoices()
{
    // A brand chosen offers the classes it has categories in, a class the brands with one in it.
    TvqDM* dm = DataModule();
    if (!dm || !datasetMaster.Active()) return;
    const QString brand = fieldText(datasetMaster, QStringLiteral("BrdNo"));
    const QString cls = fieldText(datasetMaster, QStringLiteral("ClsNo"));
    // An empty string lifts the limit, so a brand or class without categories needs a value of its
    // own: -999 is passed as the only permitted key. Keys 1 and 11 are passed as "1,11".
    const auto limit = [](const QStringList& keys) { return keys.isEmpty() ? QStringLiteral("-999") : keys.join(u','); };
    if (auto* classes = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(QStringLiteral("ClsNo"))))
        classes->SetLimitIDs(brand.isEmpty() ? QString()
                                             : limit(keysOf(dm->DBConn, QStringLiteral("SELECT ClsNo FROM TAF075 WHERE BrdNo = :Key"), brand)));
    if (auto* brands = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(QStringLiteral("BrdNo"))))
        brands->SetLimitIDs(cls.isEmpty() ? QString()
                                          : limit(keysOf(dm->DBConn, QStringLiteral("SELECT BrdNo FROM TAF075 WHERE ClsNo = :Key"), cls)));
}

void TTAF065Form::InitNewRecord()
{
    TGoodsCodeForm::InitNewRecord();
    // Continued input keeps the last series' category; otherwise the navigator's, unless " 全部品类".
    const QString category = m_continuing ? m_lastCategory : currentCategory();
    // The record is being inserted, so setting the category also runs its change handler, which
    // fills in brand and class.
    if (!category.isEmpty() && category != AllKey) datasetMaster.FieldByName(QStringLiteral("BrdClsNo")).SetValue(Variant(category));
    // Needed when no category was set as well: the limits left from the previous record are then
    // worked out anew from this one.
    narrowChoices();
}

void TTAF065Form::DoPost()
{
    // State and category are read before the base posts, because continued input can start a new
    // record inside DoPost, after which both would describe that record.
    const bool entering = FormState == FormStates::Append || FormState == FormStates::Edit;
    const QString category = entering ? fieldText(datasetMaster, QStringLiteral("BrdClsNo")) : QString();
    // Set only for the duration of the base call, so that an InitNewRecord running inside it takes
    // m_lastCategory. It is reset on an exception too; otherwise the next ordinary new record
    // would ignore the navigator.
    m_continuing = true;
    m_lastCategory = category;
    try {
        TGoodsCodeForm::DoPost();
    } catch (...) {
        m_continuing = false;
        throw;
    }
    m_continuing = false;
    if (entering && LastPostSaved()) openCategories();
}

void TTAF065Form::Query(const QString& condition)
{
    // Moving to the root item fires currentItemChanged, which reloads brands and categories. If
    // the root is already current no signal comes, so the categories are reset directly. Both
    // happen before the base query, so its rows are not held to the old choice.
    if (m_shown && TreeView->topLevelItemCount() > 0 && TreeView->currentItem() != TreeView->topLevelItem(0))
        TreeView->setCurrentItem(TreeView->topLevelItem(0)); // the brands and categories follow
    else
        FilterCategories();
    TGoodsCodeForm::Query(condition);
}

void TTAF065Form::SetFormState(uint8_t state)
{
    TGoodsCodeForm::SetFormState(state);
    // The navigator waits while a series is typed.
    if (NavigatorPanel) NavigatorPanel->setEnabled(state != FormStates::Append && state != FormStates::Edit);
}

// ---------------------------------------------------------------- the openers

void TTAF065Form::ActSetClsNoExecute()
{
    const QString cls = currentClass();
    // 全部 and 未分类 are not classes of their own, so the class form is opened without a key for them.
    const QString key = cls == AllKey || cls == UnclassifiedKey ? QString() : cls;
    if (RunCodeForm) RunCodeForm(QStringLiteral("TAF067_2"), key);
    else RunObjectAction(QString(), QStringLiteral("TAF067_2"), key);
    // The tree is built anew to show changed classes, which also puts the choice back to 全部.
    BuildClassNavigation();
}

void TTAF065Form::ActSetBrdNoExecute()
{
    if (RunCodeForm) RunCodeForm(QStringLiteral("TAF064"), QString());
    else RunObjectAction(QString(), QStringLiteral("TAF064"), QString());
    LoadBrands();
}

void TTAF065Form::ActSetBrdClsNoExecute()
{
    const QTreeWidgetItem* item = TreeView->currentItem();
    const QString cls = currentClass();
    // Only a class without subclasses may be given categories; with anything else chosen the user
    // is asked to pick one.
    if (!item || cls == AllKey || cls == UnclassifiedKey || item->childCount() > 0) {
        ShowMsgBox(this, QStringLiteral("请选择一个末级商品类别！"), QStringLiteral("提示"), MB_ICONINFORMATION, 0);
        return;
    }
    auto row = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ClsCd, ClsName FROM TAF067 WHERE ClsNo = :No"),
                               {{QStringLiteral("No"), Variant(cls)}});
    if (row->IsEmpty()) return;
    const QString name = row->FieldByName(QStringLiteral("ClsName")).AsString().trimmed();
    // The setting frees itself when it closes.
    QPointer<TTAF067RelateExForm> setting =
        new TTAF067RelateExForm(this, name, row->FieldByName(QStringLiteral("ClsCd")).AsString().trimmed(), cls);
    setting->setWindowFlag(Qt::Window);
    setting->setDataModule(DataModule());
    setting->setWindowTitle(QStringLiteral("商品类别【%1】的品类设置").arg(name));
    // The data module is set before Initialize, and editing is started after it, so the setting
    // opens ready for changes.
    setting->Initialize();
    setting->ActEdit->Execute();
    if (RunCategorySetting) RunCategorySetting(*setting);
    else setting->ShowModal();
    delete setting.data();
    // Reopened before LoadBrands, whose final FilterCategories then works on the categories just
    // set.
    openCategories();
    LoadBrands();
}

std::unique_ptr<TRule> TTAF065Form::CreateRule()
{
    // The rule works on the form's own master and result datasets. DataModule() is used without a
    // check, so it must be set before the rule is created.
    auto rule = std::make_unique<TGoodsCodeRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult,
                                                 QStringLiteral("PrdCatenaName,PrdCatenaCode,BrdClsNo,StopUseState"), QStringLiteral("TAF065"));
    OfferRelations(*rule, QStringLiteral("TAF065"), QStringLiteral("PrdCatenaName"));
    return rule;
}

} // namespace orvia::modules::products
