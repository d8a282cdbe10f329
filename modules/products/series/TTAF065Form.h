#pragma once
// "商品系列": the product series, each in one category. A three-step
// navigator at the left: the class tree, the brands with a category in the
// chosen subtree, and the categories of that brand and subtree; the list
// shows the series in use of the chosen category. A series' category follows
// the brand and class chosen for it. Series are added, changed and deleted
// through the "设置" menu; "新增类别", "新增品牌" and "新增品类" open the class
// form, the brand form and the category setting of a last-level class.

#include "modules/products/common/TGoodsCodeForm.h"
#include "platform/db/Event.h"
#include "platform/ui/DataSource.h"

#include <functional>

class QLabel;
class QLineEdit;
class QTreeWidget;

namespace orvia {
class TDBGrid;
}

namespace orvia::modules::products {

class TSetHoverButton;
class TTAF067RelateExForm;

class TTAF065Form : public TGoodsCodeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF065Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    QTreeWidget* TreeView = nullptr; // 全部 (-1) with the classes, 未分类 (-2)
    QLineEdit* QBrdEdit = nullptr;   // "品牌：" narrows the brands by code or name
    TADODataSet BrdDataSet;          // 全部 and the brands of the chosen subtree
    TADODataSet PrdBrdClsDataSet;    // " 全部品类" and the categories in use
    TDBGrid* DBGridEh2 = nullptr;    // the brands
    TDBGrid* DBGridEh1 = nullptr;    // the categories
    QWidget* NavigatorPanel = nullptr;
    QLabel* Label16 = nullptr;
    TSetHoverButton* SetBtn = nullptr;

    // The class tree built again, its first node expanded and chosen.
    void BuildClassNavigation();
    // The path ("/1/11/") of the class chosen in the navigator; "/-1/" for 全部.
    QString currentClassPath() const;
    // The class of the path's last number chosen (a trailing character dropped first).
    void SelectClassPath(const QString& path);
    // The brands of the chosen class subtree (all under 全部).
    void LoadBrands();
    // The categories of the chosen brand within the chosen subtree.
    void FilterCategories();
    // The series' category from the brand and class chosen for it (none without one).
    void DeriveCategory();

    // "新增类别", "新增品牌", "新增品类".
    void ActSetClsNoExecute();
    void ActSetBrdNoExecute();
    void ActSetBrdClsNoExecute();
    // How the category setting of a class is run (tests answer it); empty: modally.
    std::function<void(TTAF067RelateExForm&)> RunCategorySetting;
    // How the class and brand forms are opened (tests answer it); empty: through their codes.
    std::function<void(const QString& moduleCode, const QString& key)> RunCodeForm;

    void SetFormState(uint8_t state) override;
    // A query starts the navigator over: 全部 and " 全部品类".
    void Query(const QString& condition = {}) override;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    void AfterApplyRights() override;
    void ApplyResultFilter() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void DoPost() override;
    void FormShow() override;
    void InitNewRecord() override;

private:
    QString currentClass() const;
    QString currentBrand() const;
    QString currentCategory() const;
    bool passes(TDataSet& row) const;
    bool typing() const;
    void numberRows();
    void openCategories();
    void onClassChosen();
    void narrowChoices();

    TDataSource m_brandSource, m_categorySource;
    std::vector<Event<TField&>::Connection> m_links;
    Event<TDataSet&, bool&>::Connection m_navigation;
    QString m_lastCategory;
    bool m_continuing = false, m_deriving = false, m_shown = false;
};

} // namespace orvia::modules::products
