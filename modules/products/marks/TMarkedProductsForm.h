#pragma once
// The product lists that keep one kind of mark: a tree of the product classes
// (全部, the classes in use, 未分类 for products without class path) and a name
// filter narrow the list on the client, over the rows already read.

#include "modules/products/common/TGoodsCodeForm.h"

#include "platform/db/Event.h"

class QLineEdit;
class QTreeWidget;
class QVBoxLayout;

namespace orvia::modules::products {

class TMarkedProductsForm : public TGoodsCodeForm {
    Q_OBJECT
public:
    // `nameAlsoInCode`: the typed name is also looked for in the product code.
    TMarkedProductsForm(const TBillFormDescriptor& descriptor, QString viewName,
                        std::vector<std::pair<const char*, const char*>> captions, bool nameAlsoInCode,
                        QWidget* parent = nullptr);
    QTreeWidget* ClsTree = nullptr;
    QLineEdit* QName = nullptr;
    // The class node of the tree ("-1" every product, "-2" those without class).
    void SelectClass(const QString& clsNo);
    // The ticked products, or the current one.
    QStringList ChosenProducts();
    // A condition edit of the query under the tree: Enter runs the query.
    QLineEdit* AddConditionEdit(const QString& name, const QString& caption);

protected:
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void ApplyFilter();
    // The use view's filter, and the tree's and the name's always.
    void ApplyResultFilter() override;

private:
    void fillTree();
    bool passes(TDataSet& row) const;
    bool m_nameAlsoInCode;
    QVBoxLayout* m_leftLayout = nullptr;
    Event<TDataSet&, bool&>::Connection m_filter;
};

} // namespace orvia::modules::products
