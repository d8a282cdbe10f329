#pragma once
// "品牌类别编码": the categories, each a brand in a last-level class; choosing
// the brand and the class names and codes the category after them. A class
// tree and a brand list at the left narrow the list together (on the rows
// read) and preset a new category; so does the planned-mark choice.

#include "modules/products/common/TGoodsCodeForm.h"
#include "platform/db/Event.h"

class QButtonGroup;
class QTreeWidget;

namespace orvia::modules::products {

class TTAF075Form : public TGoodsCodeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF075Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();
    // Name and code from the chosen brand and class.
    void NameFromBrandAndClass();

    QTreeWidget* TreeView = nullptr;    // 全部 and the product classes
    QTreeWidget* PrdTreeView = nullptr; // " 全部品牌" and the brands
    // 全部 (0), 计划 (1), 非计划 (2: unplanned or unmarked).
    QButtonGroup* RadioGroup1 = nullptr;
    // "brand,class" handed by the opener: the next new category takes them.
    QString Preset;
    // Opened for a lookup: the preset kept and a new category's input started.
    void ShowObject(const QString& name, const Variant& key, const QString& text) override;
    // The trees and the planned choice applied to the list again.
    void ApplyNavigation();

protected:
    std::unique_ptr<TRule> CreateRule() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void InitNewRecord() override;
    void ShowOperateError(const std::exception& e) override;
    void FormShow() override;
    void ApplyResultFilter() override;

private:
    bool passes(TDataSet& row) const;
    void fillTrees();
    std::vector<Event<TField&>::Connection> m_links;
    Event<TDataSet&, bool&>::Connection m_navigation;
};

} // namespace orvia::modules::products
