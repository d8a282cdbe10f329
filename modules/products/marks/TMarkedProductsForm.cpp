/*
 * Narrows a product list on the client by class and by name. The tree and the name box both lead
 * to ApplyFilter, which switches filtering on through ApplyResultFilter; the handler connected in
 * FormShow then puts each row to passes. The tree is filled once, by FormShow or by an earlier
 * SelectClass, whichever comes first.
 */
#include "modules/products/marks/TMarkedProductsForm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/products/common/GoodsFormParts.h"
#include "modules/products/common/GoodsRoutines.h"
#include "platform/db/Field.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>


namespace orvia::modules::products {

namespace {
// Items carry their class number under this role; the filter compares that number, not the visible
// text.
constexpr int KeyRole = Qt::UserRole + 1;
const QString AllClasses = QStringLiteral("-1");
const QString Unclassified = QStringLiteral("-2");
} // namespace

TMarkedProductsForm::TMarkedProductsForm(const TBillFormDescriptor& descriptor, QString viewName,
                                         std::vector<std::pair<const char*, const char*>> captions, bool nameAlsoInCode,
                                         QWidget* parent)
    : TGoodsCodeForm(descriptor, std::move(viewName), std::move(captions), parent), m_nameAlsoInCode(nameAlsoInCode)
{
    QFrame* left = AddLeftPanel(ClientArea(), QStringLiteral("splitClasses"));
    auto* leftLayout = m_leftLayout = static_cast<QVBoxLayout*>(left->layout());
    leftLayout->addWidget(new QLabel(QStringLiteral("类别"), left));
    ClsTree = new QTreeWidget(left);
    ClsTree->setObjectName(QStringLiteral("ClsTree"));
    ClsTree->setHeaderHidden(true);
    leftLayout->addWidget(ClsTree, 1);
    leftLayout->addWidget(new QLabel(QStringLiteral("名称:"), left));
    QName = new QLineEdit(left);
    QName->setObjectName(QStringLiteral("QName"));
    leftLayout->addWidget(QName);
    connect(ClsTree, &QTreeWidget::currentItemChanged, this, [this] { ApplyFilter(); });
    connect(QName, &QLineEdit::textChanged, this, [this] { ApplyFilter(); });
}

void TMarkedProductsForm::FormShow()
{
    // A tree already filled by SelectClass is left as it is, so a class chosen before the form is
    // shown stays selected.
    if (ClsTree->topLevelItemCount() == 0) fillTree();
    // Added after the framework's quick filter, whose rule takes every row it does not refuse.
    m_filter = datasetResult.OnFilterRecord.connect([this](TDataSet& row, bool& accept) { accept = accept && passes(row); });
    TGoodsCodeForm::FormShow();
}

void TMarkedProductsForm::DataSetOpened(TDataSet& dataSet)
{
    TGoodsCodeForm::DataSetOpened(dataSet);
    // A newly opened list is filtered at once, which also applies choices made while it was
    // closed.
    if (&dataSet == &datasetResult) ApplyFilter();
}

void TMarkedProductsForm::fillTree()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    // Clearing the tree and setting its current item would fire currentItemChanged and run the
    // filter on a half-built tree.
    const QSignalBlocker block(ClsTree);
    ClsTree->clear();
    auto* root = new QTreeWidgetItem(ClsTree, {QStringLiteral("全部")});
    root->setData(0, KeyRole, AllClasses);
    AddProductClassItems(dm->DBConn, root, KeyRole);
    auto* none = new QTreeWidgetItem(root, {QStringLiteral("未分类")});
    none->setData(0, KeyRole, Unclassified);
    root->setExpanded(true);
    ClsTree->setCurrentItem(root);
}

void TMarkedProductsForm::SelectClass(const QString& clsNo)
{
    // Callable before the form is shown: the tree is filled first so that there is an item to
    // select.
    if (ClsTree->topLevelItemCount() == 0) fillTree();
    SelectTreeKey(ClsTree, clsNo, KeyRole);
}

bool TMarkedProductsForm::passes(TDataSet& row) const
{
    const QTreeWidgetItem* item = ClsTree->currentItem();
    const QString node = item ? item->data(0, KeyRole).toString() : AllClasses;
    const QString path = fieldText(row, QStringLiteral("NoPath"));
    // A product without class path has none, or the placeholder path under 未分类.
    const bool unclassified = path.isEmpty() || path.startsWith(QStringLiteral("/-1/-2/"));
    // The slashes on both sides make the match exact: node 12 accepts /1/12/7/, a class below it,
    // but not /1/112/. The unclassified node is decided by the flag alone.
    if (node == Unclassified ? !unclassified : node != AllClasses && !path.contains(u'/' + node + u'/')) return false;
    const QString name = QName->text().trimmed();
    if (name.isEmpty()) return true;
    // As typed: upper and lower case differ.
    return fieldText(row, QStringLiteral("PrdNm")).contains(name, Qt::CaseSensitive)
           || (m_nameAlsoInCode && fieldText(row, QStringLiteral("PrdCode")).contains(name, Qt::CaseSensitive));
}

void TMarkedProductsForm::ApplyResultFilter()
{
    TGoodsCodeForm::ApplyResultFilter();
    // Filtering can stay on without a choice, because passes accepts each row when the root is
    // current and the name is blank.
    datasetResult.SetFiltered(true);
}

void TMarkedProductsForm::ApplyFilter()
{
    // While the list is closed there is nothing to filter; DataSetOpened makes up for it.
    if (!datasetResult.Active()) return;
    ApplyResultFilter();
    ShowRecordCount();
}

QLineEdit* TMarkedProductsForm::AddConditionEdit(const QString& name, const QString& caption)
{
    m_leftLayout->addWidget(new QLabel(caption, m_leftLayout->parentWidget()));
    auto* box = new QLineEdit(m_leftLayout->parentWidget());
    box->setObjectName(name);
    m_leftLayout->addWidget(box);
    // QName filters the rows already read at each keystroke; this box waits for Enter and then
    // queries again.
    connect(box, &QLineEdit::returnPressed, this, [this] { Query(); });
    return box;
}

QStringList TMarkedProductsForm::ChosenProducts() { return OperateKeyList(*this); }

} // namespace orvia::modules::products
