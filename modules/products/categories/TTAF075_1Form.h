#pragma once
// "商品品类设置": the category workbench. The class tree and the brand list
// at the left narrow the categories on the right, each with its product
// count; categories are made through the two pickers, deleted with their
// links in one transaction, given the planned mark, and classes, brands and
// attachments are added from here.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqStandardForm.h"
#include "platform/ui/DataSource.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTreeWidget;

namespace orvia {
class TActionList;
class TDBGrid;
class TGridSelect;
} // namespace orvia

namespace orvia::modules::products {

class TTAF068RelaQueryFrm;

class TTAF075_1Form : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF075_1Form(QWidget* parent = nullptr);
    ~TTAF075_1Form() override;

    QTreeWidget* ClsTreeView = nullptr;
    TADODataSet BrdDt, BrdClsDt;
    TDBGrid* BrdGrid = nullptr;
    TDBGrid* BrdClsGrid = nullptr;
    QWidget* ClsPanel = nullptr;
    QWidget* PrdPanel = nullptr;
    QLineEdit* QBrdClsEdit = nullptr;
    QLineEdit* QBrdEdit = nullptr;
    QComboBox* QDepotNum = nullptr; // 全部, 有库存, 无库存
    QComboBox* QPlanMark = nullptr; // 全部, 计划性, 非计划性
    QCheckBox* VQIfCheckAll = nullptr;
    TActionList* Actions = nullptr;
    TGridSelect* RowSelect() const { return m_select.get(); }

    // The class tree again, the node of the path it had selected again.
    void RefreshClassTree();
    // Selects the node of that path ("/1/11/"); an empty path leaves the choice.
    void SelectClassPath(const QString& path);
    QString SelectedClassPath() const;
    QString SelectedClass() const;
    // The brands of the chosen class subtree ("全部" first), then the categories.
    void ReloadBrands();
    // The categories of the class subtree and the brand, with the local filter.
    void ReloadCategories();
    void ApplyCategoryFilter();
    // The checked categories, or the current one.
    QStringList ChosenCategories() const;

    // 类别品类设置 / 品牌品类设置: the pickers of a class and of a brand.
    void AddCategoriesOfClass();
    void AddClassesOfBrand();
    // 删除: refused while rebates name them; links asked, removed with them in one transaction.
    void DeleteCategories();
    // 计划 / 非计划 on the chosen categories.
    void SetPlanMark(bool planned);
    // Attachments of the chosen class (1), brand (2) or category (3); add or view.
    void OpenAttachments(int kind, bool edit);

    // How the pickers, the attachment dialog and the link view are shown (tests answer them); empty: modally.
    std::function<int(TvqRootForm&)> RunForm;

protected:
    void FormShow() override;

private:
    void runStatements(const std::vector<std::pair<QString, QStringList>>& statements, int handle);
    int runForm(TvqRootForm& form);
    void runPicker(TvqRootForm& picker, const QString& title);
    void renumber();
    TDataSource m_brands, m_categories;
    std::unique_ptr<TGridSelect> m_select;
    bool m_numbering = false;
};

} // namespace orvia::modules::products
