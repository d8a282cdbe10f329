/*
 * Edits single categories, each tying a brand to a class, in table TAF075, with the list read from
 * VAF075. The constructor builds the inputs and the left panel; a change of tree or radio button
 * goes to ApplyNavigation, which filters the open list again through passes. The same tree
 * selections, or the opener's Preset, fill a new record in InitNewRecord. Handlers attached in
 * DataSetOpened derive name and code once both brand and class are present. Saving goes through
 * the rule made in CreateRule.
 */
#include "modules/products/categories/TTAF075Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/products/categories/TTAF075Rule.h"
#include "modules/products/common/GoodsFormParts.h"
#include "modules/products/common/GoodsRoutines.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/ui/DBControls.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <array>
#include <tuple>

namespace orvia::modules::products {

TBillFormDescriptor TTAF075Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QStringLiteral("TAF075");
    d.KeyField = d.BillNoField = QStringLiteral("BrdClsNo");
    d.Master = {QStringLiteral("TAF075"), QStringLiteral("SELECT * FROM TAF075"),
                QStringLiteral("BrdClsNo,BrdClsName,BrdClsCode,BrdNo,ClsNo,StopUseState,PlanMark"), QStringLiteral("BrdClsNo")};
    d.Result = {QStringLiteral("VAF075"), QStringLiteral("SELECT * FROM VAF075"), {}, QStringLiteral("BrdClsNo")};
    d.Lookups = {{QStringLiteral("BrdNo"), QStringLiteral("TAF064")}, {QStringLiteral("ClsNo"), QStringLiteral("TAF067_LastMark")}};
    // The third text of each condition is the name given to its input in the constructor, so the
    // two places have to be changed together.
    d.QueryConditions = {{QStringLiteral("BrdClsNo"), QStringLiteral("="), QStringLiteral("wwDBEdit6")},
                         {QStringLiteral("BrdClsName"), QStringLiteral("like"), QStringLiteral("wwDBEdit4")},
                         {QStringLiteral("BrdClsCode"), QStringLiteral("like"), QStringLiteral("wwDBEdit5")},
                         {QStringLiteral("BrdNo"), QStringLiteral("="), QStringLiteral("PpCombox")},
                         {QStringLiteral("ClsNo"), QStringLiteral("in"), QStringLiteral("SpLbCombox")}};
    return d;
}

TTAF075Form::TTAF075Form(QWidget* parent)
    : TGoodsCodeForm(Describe(), QStringLiteral("VAF075"),
                     {{"BrdClsNo", "品类编码"}, {"BrdClsName", "品类名称"}, {"BrdClsCode", "品类助记码"}, {"BrdNo", "商品品牌"},
                      {"PrdBrdNm", "商品品牌"}, {"ClsNo", "商品类别"}, {"ClsName", "商品类别"}, {"PlanMark", "计划"},
                      {"StopUseState", "启用"}},
                     parent)
{
    setObjectName(QStringLiteral("TAF075Form"));
    setWindowTitle(QStringLiteral("品牌类别编码"));
    m_codes << QStringLiteral("TAF075_1") << QStringLiteral("TAF075_4") << QStringLiteral("TAF075_More");
    MasterEdit(QStringLiteral("BrdClsNo"), QStringLiteral("品类编码"))->setReadOnly(true);
    AddMasterLookup(*this, QStringLiteral("BrdNo"), QStringLiteral("商品品牌"), QStringLiteral("TAF064"));
    AddMasterLookup(*this, QStringLiteral("ClsNo"), QStringLiteral("商品类别"), QStringLiteral("TAF067_LastMark"));
    MasterEdit(QStringLiteral("BrdClsName"), QStringLiteral("品类名称"));
    MasterEdit(QStringLiteral("BrdClsCode"), QStringLiteral("品类助记码"));

    QFormLayout* conditions = AddConditionEdits(panCondition(), {{"wwDBEdit6", "品牌类别编码:"}, {"wwDBEdit4", "品牌类别名称:"}, {"wwDBEdit5", "品牌类别助记码:"}});
    for (const auto& [name, caption, code] : {std::tuple{"PpCombox", "品牌编码:", "TAF064"}, {"SpLbCombox", "类别编码:", "TAF067_LastMark"}}) {
        conditions->addRow(QString::fromUtf8(caption), NewChoiceLookup(panCondition(), name, code));
    }

    QFrame* left = AddLeftPanel(ClientArea(), QStringLiteral("splitNavigation"));
    // The cast is unchecked: it relies on AddLeftPanel giving the panel a vertical layout, which
    // is also what makes the stretch factors 2 and 1 below share the height between the trees.
    auto* layout = static_cast<QVBoxLayout*>(left->layout());
    layout->addWidget(new QLabel(QStringLiteral("类别"), left));
    TreeView = new QTreeWidget(left);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderHidden(true);
    layout->addWidget(TreeView, 2);
    layout->addWidget(new QLabel(QStringLiteral("品牌"), left));
    PrdTreeView = new QTreeWidget(left);
    PrdTreeView->setObjectName(QStringLiteral("PrdTreeView"));
    PrdTreeView->setHeaderHidden(true);
    layout->addWidget(PrdTreeView, 1);
    auto* plans = new QWidget(left);
    plans->setObjectName(QStringLiteral("RadioGroup1"));
    auto* planRow = new QHBoxLayout(plans);
    planRow->setContentsMargins(0, 0, 0, 0);
    RadioGroup1 = new QButtonGroup(plans);
    // The loop index becomes the button's id, and passes switches on that id: 1 keeps planned
    // rows, 2 the others. Reordering the captions without changing passes would swap the meanings.
    for (int i = 0; i < 3; ++i) {
        auto* button = new QRadioButton(QString::fromUtf8(std::array{"全部", "计划", "非计划"}[i]), plans);
        RadioGroup1->addButton(button, i);
        planRow->addWidget(button);
    }
    RadioGroup1->button(0)->setChecked(true);
    layout->addWidget(plans);
    for (QTreeWidget* tree : {TreeView, PrdTreeView})
        connect(tree, &QTreeWidget::currentItemChanged, this, [this] { ApplyNavigation(); });
    // idClicked reports clicks only, so checking a button from code does not filter the list
    // again.
    connect(RadioGroup1, &QButtonGroup::idClicked, this, [this] { ApplyNavigation(); });
}

// Signals are blocked during each fill because clearing a tree and setting its current item would
// otherwise run ApplyNavigation on a half-built tree. Both trees end with their top entry
// selected.
void TTAF075Form::fillTrees()
{
    TvqDM* dm = DataModule();
    // Without a data module the trees stay empty, and the next FormShow tries again.
    if (!dm) return;
    {
        const QSignalBlocker block(TreeView);
        TreeView->clear();
        auto* root = new QTreeWidgetItem(TreeView, {QStringLiteral("全部")});
        // "-1" is the key for no restriction; passes and InitNewRecord both test for it, here and
        // in the brand list.
        root->setData(0, Qt::UserRole, QStringLiteral("-1"));
        AddProductClassItems(dm->DBConn, root, Qt::UserRole);
        root->setExpanded(true);
        TreeView->setCurrentItem(root);
    }
    const QSignalBlocker block(PrdTreeView);
    PrdTreeView->clear();
    auto* all = new QTreeWidgetItem(PrdTreeView, {QStringLiteral(" 全部品牌")});
    all->setData(0, Qt::UserRole, QStringLiteral("-1"));
    auto brands = bills::openRows(dm->DBConn, QStringLiteral("SELECT PrdBrdNo, PrdBrdNm FROM TAF064 ORDER BY ListSn, PrdBrdNm"));
    for (brands->First(); !brands->Eof(); brands->Next()) {
        auto* item = new QTreeWidgetItem(PrdTreeView, {brands->FieldByName(QStringLiteral("PrdBrdNm")).AsString()});
        item->setData(0, Qt::UserRole, fieldText(*brands, QStringLiteral("PrdBrdNo")));
    }
    PrdTreeView->setCurrentItem(all);
}

void TTAF075Form::FormShow()
{
    // Filled only while empty, so showing the form again keeps the user's selection.
    if (TreeView->topLevelItemCount() == 0) fillTrees();
    // After the framework's quick filter, which takes every row it does not refuse.
    m_navigation = datasetResult.OnFilterRecord.connect([this](TDataSet& row, bool& accept) { accept = accept && passes(row); });
    TGoodsCodeForm::FormShow();
    ApplyNavigation();
}

// Class, brand and planned choice must all agree. A tree without a current item counts as "-1" and
// restricts nothing.
bool TTAF075Form::passes(TDataSet& row) const
{
    const auto key = [](const QTreeWidget* tree) {
        const QTreeWidgetItem* item = tree->currentItem();
        return item ? item->data(0, Qt::UserRole).toString() : QStringLiteral("-1");
    };
    const QString cls = key(TreeView), brand = key(PrdTreeView);
    // The slashes around the key make it match a whole path step: class 12 accepts "/3/12/40/", a
    // class below it, but not "/3/112/".
    if (cls != u"-1" && !fieldText(row, QStringLiteral("NoPath")).contains(u'/' + cls + u'/')) return false;
    if (brand != u"-1" && fieldText(row, QStringLiteral("BrdNo")) != brand) return false;
    const TField* plan = row.FindField(QStringLiteral("PlanMark"));
    // A missing field, a null and a false all count as unplanned, so choice 2 also shows rows that
    // were never marked.
    const bool planned = plan && !plan->IsNull() && plan->AsBoolean();
    switch (RadioGroup1->checkedId()) {
    case 1: return planned;
    case 2: return !planned;
    default: return true;
    }
}

// Filtering is switched on whatever state the base leaves, because the tree and radio choices must
// apply even when no quick filter is typed.
void TTAF075Form::ApplyResultFilter()
{
    TGoodsCodeForm::ApplyResultFilter();
    datasetResult.SetFiltered(true);
}

// Does nothing until the list is open; the count is shown last so that it follows the new filter.
void TTAF075Form::ApplyNavigation()
{
    if (!datasetResult.Active()) return;
    ApplyResultFilter();
    ShowRecordCount();
}

// The key arrives as text such as "7,12", brand 7 and class 12. It is stored before the append
// starts, since InitNewRecord reads it.
void TTAF075Form::ShowObject(const QString&, const Variant& key, const QString&)
{
    Preset = key.toStringOr(QString()).trimmed();
    ExecuteAppend();
}

std::unique_ptr<TRule> TTAF075Form::CreateRule()
{
    return std::make_unique<TTAF075Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult);
}

void TTAF075Form::InitNewRecord()
{
    TGoodsCodeForm::InitNewRecord();
    datasetMaster.FieldByName(QStringLiteral("PlanMark")).SetValue(Variant(false));
    // The selected class and brand, or the opener's "brand,class".
    QString cls = TreeView->currentItem() ? TreeView->currentItem()->data(0, Qt::UserRole).toString() : QString();
    QString brand = PrdTreeView->currentItem() ? PrdTreeView->currentItem()->data(0, Qt::UserRole).toString() : QString();
    // A preset replaces both selections: "7" alone sets brand 7 and leaves the class blank instead
    // of taking the one selected in the tree.
    if (!Preset.isEmpty()) {
        brand = Preset.section(u',', 0, 0).trimmed();
        cls = Preset.section(u',', 1, 1).trimmed();
    }
    // Empty and "-1" values are skipped, so with 全部 selected the field is left for the user to
    // choose.
    for (const auto& [field, value] : {std::pair{"ClsNo", cls}, std::pair{"BrdNo", brand}})
        if (!value.isEmpty() && value != u"-1") datasetMaster.FieldByName(QString::fromLatin1(field)).SetValue(Variant(value));
}

void TTAF075Form::DataSetOpened(TDataSet& dataSet)
{
    TGoodsCodeForm::DataSetOpened(dataSet);
    // The base opens other datasets through here too; only the edited record needs the handlers.
    if (&dataSet != &datasetMaster) return;
    // Cleared before connecting, so that the list holds only the links to the fields of the latest
    // opening.
    m_links.clear();
    for (const char* name : {"BrdNo", "ClsNo"})
        if (TField* f = datasetMaster.FindField(QString::fromLatin1(name)))
            m_links.push_back(f->OnChange.connect([this](TField&) { NameFromBrandAndClass(); }));
}

// Runs on a change of either field and waits until both are filled. Brand "North" with class
// "Pens" gives the name "NorthPens"; a missing code counts as empty text so that the other half
// survives. Name and code already entered are overwritten.
void TTAF075Form::NameFromBrandAndClass()
{
    const QString brand = fieldText(datasetMaster, QStringLiteral("BrdNo"));
    const QString cls = fieldText(datasetMaster, QStringLiteral("ClsNo"));
    if (brand.isEmpty() || cls.isEmpty()) return;
    auto row = bills::openRows(DataModule()->DBConn,
                               QStringLiteral("SELECT B.PrdBrdNm || K.ClsName AS Name, ISNULL(B.PrdBrdCode, '') || ISNULL(K.ClsCd, '') AS Code "
                                              "FROM TAF064 B, TAF067 K WHERE B.PrdBrdNo = :Brand AND K.ClsNo = :Cls"),
                               {{QStringLiteral("Brand"), Variant(brand)}, {QStringLiteral("Cls"), Variant(cls)}});
    // A brand or class number without a row leaves the present name and code untouched.
    if (row->IsEmpty()) return;
    datasetMaster.FieldByName(QStringLiteral("BrdClsName")).SetValue(row->FieldByName(QStringLiteral("Name")).Value());
    datasetMaster.FieldByName(QStringLiteral("BrdClsCode")).SetValue(row->FieldByName(QStringLiteral("Code")).Value());
}

// Another client can take the name between the rule's check and the write; the server's unique
// index then refuses it, and the user sees the same text the rule would have given.
void TTAF075Form::ShowOperateError(const std::exception& e)
{
    if (isUniqueViolation(e)) {
        TGoodsCodeForm::ShowOperateError(EDatabaseError(TTAF075Rule::DuplicateNameMessage));
        return;
    }
    TGoodsCodeForm::ShowOperateError(e);
}

} // namespace orvia::modules::products
