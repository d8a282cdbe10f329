#pragma once
// "服务收入编码": the service-income items with the classes each is filed in.

#include "modules/products/common/TGoodsCodeForm.h"
#include "platform/db/Event.h"

#include <QSet>

#include <functional>

class QLineEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvia {
class TvqBaseCustDialog;
}

namespace orvia::modules::products {

class TTAF070Rule;
class TTAF070ShowDialog;

class TTAF070Form : public TGoodsCodeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF070Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();
    TTAF070Rule* rule() const;
    // The classes the item being edited is filed in (saved with it).
    void SetItemClasses(const QStringList& classes);
    // "设置服务分类" in the list: the ticked items (or the current one) filed
    // in the classes at once, "设置成功!" or "设置失败!" after.
    void AssignClasses(const QStringList& classes);

    // The class navigation at the left: 全部 ("-1", while classes exist), the
    // classes under their parents and 待分类 ("-3", while an item has no
    // class). The checked nodes and the selected one narrow the list: a class
    // takes its whole subtree; checking takes the subtree along, unchecking
    // the subtree and the ancestors.
    QTreeWidget* TreeView = nullptr;
    void BuildClassTree();
    // 隐藏导航 / 显示导航.
    QToolButton *BtnClose = nullptr, *BtnOpen = nullptr;
    // "选择服务收入分类": the classes without sub-classes and 待分类 ("-3"),
    // one of them ticked at most, starting from `current`; false when cancelled.
    bool ChooseClasses(QStringList& classes, QStringList& names);
    // Runs the class dialog (tests answer it: its modal result); empty: shown modally.
    std::function<int(TvqBaseCustDialog&)> runClassDialog;
    // The dialog's "新增" (tests answer it); empty: the service class form through its object.
    std::function<void()> runAddClass;
    // The class choice of the item being entered ("…" of 服务收入类别), saved with it.
    void ChooseItemClasses();
    // "设置服务分类" in the list: the ticked items (or the current one) into the chosen class at once.
    void ChooseListClasses();
    QLineEdit* ServiceClsNo = nullptr;
    // "查看服务费明细": the bill lines that charge the current item.
    void ShowItemLines();
    // Runs the detail window (tests answer it); empty: shown modally.
    std::function<void(TTAF070ShowDialog&)> runShowDialog;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    bool NeedResultMark() const override { return true; }
    void InitNewRecord() override;
    void DoEdit() override;
    void SetFormState(uint8_t state) override;
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;
    void ApplyResultFilter() override;
    void DoPost() override;

private:
    void checkChanged(QTreeWidgetItem* item);
    void applyClassFilter();
    bool m_allItems = true;
    QSet<QString> m_shownItems;
    Event<TDataSet&, bool&>::Connection m_classFilter;
    Event<TField&>::Connection m_taxMark;
    // While adding or editing, the rate is typed only with value-added tax; without it the rate is 0.
    void applyTaxRule();
    void showItemClasses();
};

} // namespace orvia::modules::products
