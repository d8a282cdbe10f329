#pragma once
// "商品编码设置": the product list with the class tree on the left (全部类别,
// 待分类 for products without a class path, the classes in use), the brand,
// category and series filters and the name box above it, and the input panel
// of one product. The brand and class of the record resolve its category;
// ticked products get a category or a series in one batch; the change log
// lists the renames, the stock window the stock per depot.

#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "platform/db/Event.h"

#include <QSet>
#include <functional>
#include <optional>
#include <vector>

class QDialog;

class QCheckBox;
class QFormLayout;
class QComboBox;
class QLineEdit;
class QMenu;
class QTreeWidget;

namespace orvia {
class TvqDBLookUpComboBox2;
}

namespace orvia::modules::products {
class TProductInputPanel;
class TSetHoverButton;
class TTAF068_KForm;
} // namespace orvia::modules::products

namespace orvia::modules::products {

class TTAF068Rule;

class TTAF068Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF068Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    QTreeWidget* TreeView = nullptr;
    QComboBox* cmbBrand = nullptr;
    QComboBox* cmbCategory = nullptr;
    QComboBox* cmbSeries = nullptr;
    QLineEdit* edtName = nullptr;
    TADODataSet DataSetTBE001;
    // Sections, mark options, serial groups and pictures of the input panel.
    TProductInputPanel* InputPanel = nullptr;
    void SetFormState(uint8_t state) override;
    // The name box takes the focus once adding or changing starts, when it is shown and enabled.
    void FocusName();
    // The list of the brand, class, category or series lookup narrowed by
    // what the record has chosen in the others (set as the lookup is entered).
    void NarrowLookup(const QString& field);
    // A category chosen directly: its brand and class, and no series.
    void CategoryChosen();

    // The list under the tree node, the three filters and the name words.
    void RefreshProductList();
    QString GetTreeCondition() const;
    QString GetBrandCondition() const;
    // The class tree filled again, the node of the key selected.
    void RebuildClassTree(const QString& selectKey = {});
    bool SelectTreeNode(const QString& key);
    // The brand, category and series filters filled again ("0": none).
    void ReloadBrandFilters();
    // A class dropped on a node (Part of the tree's drag and drop).
    void MoveClassTo(const QString& clsNo, const QString& newParent);
    // The category of the brand and class of the record.
    void ResolveCategory();
    // The ticked products (or the current one), each quoted, comma-separated.
    QStringList ChosenProducts();
    // 设置品类 / 设置系列 on the chosen products, in one transaction each.
    void SetCategoryOfChosen(const QString& category);
    bool SetSeriesOfChosen(const QString& series);
    // 设置序列号管理标识 / 设置入库检验标识: the mark dialog over the chosen products.
    void SetProductMark(const QString& column, const QString& setCaption, const QString& clearCaption);
    // 查看修改日志: the renames of the products.
    void ShowChangeLog();
    // 查看库存: the chosen products' stock per depot.
    void ShowStock();
    // 序列号管理: the window of the serial-number kinds and groups, one per product form.
    QWidget* ShowSerialSettings();
    // 设置品类 / 设置系列 as offered: the chosen products checked, the category
    // dialog or the series dialog asked, then the batch.
    void ChooseCategoryOfChosen();
    void ChooseSeriesOfChosen();
    TTAF068_KForm* CategoryDialog();
    // 类别编码, 品牌编码, 品类, 系列: the structure manager on that page ("PRDCLS",
    // "PRDBRD", "BRDCLS", "PRDCATENA") at the chosen class; the tree follows the class chosen there.
    void OpenStructureManager(const QString& pageKey);
    // "/1/11/" for the chosen class, "/-1/" for 全部.
    QString SelectedClassPath() const;
    // 入库检验标识 / 序列号管理 and 归集计划性品类: the mark-setting forms, under the chosen class.
    void OpenMarkForm(const QString& code);

    // The condition panel (查询): its conditions narrow the loaded list on the client.
    QLineEdit* edtQPrdWithinNo = nullptr;
    QLineEdit* edtQPrdNm = nullptr;
    QLineEdit* edtQPrdCode = nullptr;
    QLineEdit* edtQPrdSpec = nullptr;
    QLineEdit* edtQFactNo = nullptr;
    QLineEdit* edtQTaxrate = nullptr;
    QComboBox* cmbQCheckMark = nullptr;
    QComboBox* cmbQListNoMark = nullptr;
    QComboBox* cmbQPlanMark = nullptr;
    // "yyyy-MM-dd": products received / sold since that day; empty, no condition.
    QLineEdit* edtQInDate = nullptr;
    QLineEdit* edtQSaleDate = nullptr;
    void ApplyConditionPanel();
    bool PassesConditionPanel(TDataSet& row) const;

    // The tree shown only with classes, the filters only while categories are in use and offer a choice.
    void RefreshLeftPanel();
    QWidget* TreePanel() const { return m_treePanel; }
    QWidget* FilterPanel() const { return m_filterPanel; }
    // Whether the selected class may be dropped on the node of that key.
    bool CanDropClassOn(const QString& target) const;

    // The column groups of the list: 品类信息, 价格信息, 外观属性, 其它信息.
    QCheckBox* GroupBoxes[4] = {};
    // "设置": the structure manager's four pages.
    TSetHoverButton* SetBtn = nullptr;
    void ShowColumnGroup(int group, bool shown);

    TTAF068Rule* rule() const;
    // How the category, series and mark windows are shown (tests answer them); empty: modally.
    std::function<int(TvqRootForm&)> RunForm;
    // How the change-log and stock windows are shown (tests answer them); empty: modally.
    std::function<void(QDialog&)> RunDialog;

    // The menus the operation bar shows for 设置, 其它, 查看 and 归集; 设置
    // and 归集 are hidden while their menus show no entry (after the rights).
    QMenu *SetMenu = nullptr, *OtherMenu = nullptr, *ViewMenu = nullptr, *GatherMenu = nullptr;
    void UpdateMenuActions();
protected:
    std::unique_ptr<TRule> CreateRule() override;
    QString GetKeyFieldName() const override { return QStringLiteral("PrdWithinNo"); }
    QStringList GetRefreshCodes() const override;
    bool NeedResultMark() const override { return true; }
    bool CanShowInputDialog() const override { return false; }
    bool GetImportAppendMode() const override { return false; }
    QString GetImportExtra() const override { return QStringLiteral("商品名称,计量单位,商品助记码,税率"); }
    void InitNewRecord() override;
    void LoadCurrentBill() override;
    bool CheckBeforePost() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;
    void ShowRecordCount() override;
    void DoAppend() override;
    void DoEdit() override;
    void DoPost() override;
    void ShowOperateError(const std::exception& e) override;
    TSqlCondition GetQueryCondition() const override;
    QSize GetConditionDialogSize() const override;
    void RefreshAfterChange(const Variant& value) override;
    void SetStartUse() override;
    void SetStopUse() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void FilterRecord(TDataSet& row, bool& accept) override;

private:
    void makeMenus();
    void makeLeftPanel();
    void makeConditionPanel();
    void makeColumnGroups();
    // The category and series filters narrowed by the class, the brand and the category chosen.
    void fillCategoryFilter();
    void fillSeriesFilter();
    // The products received (TBC001/TBC002) or sold (TBC003/TBC004) since the day, when the account set has those bills.
    QStringList productsSince(bool sales, const QDate& day) const;
    int runForm(TvqRootForm& form);
    bool confirmChosen(QStringList& keys, bool askAbove500);
    void applyCategory(const QStringList& keys, const QString& category);
    bool applySeries(const QStringList& keys, const QString& series);
    void useStateChange(bool start);
    QWidget* m_treePanel = nullptr;
    QWidget* m_filterPanel = nullptr;
    QWidget* m_leftPanel = nullptr;
    TTAF068_KForm* m_categoryDialog = nullptr;
    // The product sets of the condition panel's two days (unused while empty).
    std::optional<QSet<QString>> m_received, m_sold;
    bool m_conditionPanelOn = false;
    QFormLayout* m_conditionRows = nullptr;
    bool m_redStopped = false;
    void loadPictures();
    QString selectedNode() const;
    std::vector<Event<TField&>::Connection> m_fieldLinks;
    bool m_resolving = false;
    // Brand, class, category and series of the last confirm under continuous input.
    std::vector<std::pair<QString, Variant>> m_kept;
};

} // namespace orvia::modules::products
