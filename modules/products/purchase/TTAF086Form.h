#pragma once
// "采购分类设置": the purchase classes; the products of the chosen class in
// the class tree ("全部", the classes, "未分类"), assigning ticked products
// of no class to it ("采购分类") or taking ticked ones out ("取消分类"),
// narrowed by brand and name, and its duty men ("设置分类人员").

#include "modules/products/common/TGoodsCodeForm.h"
#include "platform/ui/DataSource.h"

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace orvia {
class TDBGrid;
class TGridSelect;
class TLeastDialog;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::products {

class TTAF086Rule;

class TTAF086Form : public TGoodsCodeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF086Form(QWidget* parent = nullptr);
    ~TTAF086Form() override;
    static TBillFormDescriptor Describe();
    TTAF086Rule* rule() const;

    // The product grid's modes: browsing a class, assigning products of no
    // class to it, taking products out of it.
    enum Modes { Browse = 1, Assign = 2, Unassign = 3 };

    TADODataSet DataSetTAF068; // the products of the chosen class ("-1" all, "-2" unclassified)
    TADODataSet DataSetTAF074; // its duty men
    TDBGrid* DBGridEhTAF068 = nullptr;
    TDBGrid* DBGridEhTAF074 = nullptr;
    QTreeWidget* TreeView = nullptr;
    QFrame* FilterPanel = nullptr;
    TvqLookUpComboBox2* qPrdBrdNo = nullptr;
    TvqLookUpComboBox2* PrdCatenaNo = nullptr; // 商品系列
    TvqLookUpComboBox2* PrdClsNo = nullptr;    // 商品类别, with its subtree
    // The series of the chosen brand's and class's categories only, none chosen.
    void FilterSeriesChooser();
    QLineEdit* PrdNm = nullptr;
    QLabel* Label6 = nullptr;
    QCheckBox* CheckBox = nullptr; // "全选"
    TGridSelect* ProductTicks() const { return m_ticks.get(); }
    int Mode() const { return m_mode; }
    QString CurrentClass() const { return m_class; }
    // Products dragged from the list onto a class node (browsing only, never on
    // 全部 nor on the class shown): asked, then assigned there, or on 未分类
    // taken out of the class shown; the target's products shown after.
    bool CanDropProductsOn(const QString& target) const;
    void DropProductsOn(const QString& target, const QStringList& products);

    // Browse mode's products of the class ("-1" all, "-2" those of no class) and its duty men.
    void LoadProducts(const QString& stockClsNo);
    // The class tree again, the class chosen before (or "全部") selected.
    void BuildClassTree();
    // Chooses the node; "全部" and "未分类" are refused while assigning.
    void SelectClass(const QString& stockClsNo);
    void SetMode(int mode);
    // "确定": the ticked products (or the current one) into or out of the class, once confirmed.
    void DistributeOK();
    // "设置分类人员": the duty men chosen in the employee dialog.
    void SetDutyMen();
    // Runs the employee dialog (tests answer it); empty: shown modally.
    std::function<int(TLeastDialog&)> runDutyManDialog;

    // Page "人员分类": the employees in use (found by name or code, or only
    // the duty men), the classes with whether the current one is their duty
    // man, and the products of the current class.
    QTabWidget* PageControl = nullptr;
    TADODataSet DataSetEmployees, DataSetTAF087, DataSetClassProducts;
    TDBGrid *DBGridEhEmployees = nullptr, *DBGridEhTAF087 = nullptr, *DBGridEh2 = nullptr;
    QLineEdit* EmpSearch = nullptr;
    QCheckBox* OnlyDutyMen = nullptr;
    QPushButton* BtnDutyMan = nullptr; // "分配" / "取消分配"
    void LoadEmployees();
    void LoadEmployeeClasses();
    // The departments in use under "全部"; a department's subtree narrows the employees.
    QTreeWidget* DeptTreeView = nullptr;
    void LoadDepartments();
    // "分配" or "取消分配" of the current class for the current employee.
    void ToggleDutyMan();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    std::unique_ptr<TRule> CreateRule() override;

private:
    void reloadProducts();
    QString productFilter() const;
    QString nodeText(const QString& key) const;
    void employeeClassChanged();
    TDataSource m_productsSource, m_dutySource, m_employeesSource, m_employeeClassesSource, m_classProductsSource;
    std::unique_ptr<TGridSelect> m_ticks;
    int m_mode = Browse;
    QString m_class = QStringLiteral("-1");
};

} // namespace orvia::modules::products
