#pragma once
// "产成品设置": the products that are made, with their production flags, bill
// of materials, routing and serial rule in use. A product is made a finished
// product or has its flags changed in the flags dialog, and "删除" takes it
// out of production on the server (refused while a requisition, an order,
// a scheduling bill or a job ticket names it). The bill of materials, the
// routing and the serial rule of a product are set in their editors, and its
// whole structure is viewed as a tree. The list is narrowed in memory by the
// name filter and the quick-filter bar; the flag actions work on the ticked
// products.

#include "framework/forms/TvqStandardForm.h"

#include <functional>
#include <memory>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QLineEdit;
class QTabWidget;

namespace orvia {
class TADODataSet;
class TDataSet;
class TDataSource;
class TDBGrid;
class TDialogFilterColumn;
class TFilterBuilder;
class TGridSelect;
class TvqBaseInputForm;
} // namespace orvia

namespace orvia::modules::production {

class TTAF068_EditDialog;
class TTAF068_StuffForm;

class TTAF068_1Form : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF068_1Form(QWidget* parent = nullptr);
    ~TTAF068_1Form() override;

    // Reads the list again; the rows shown are those whose name or code holds the filter text.
    void RefreshList();
    // The product of the current row (empty without rows).
    QString CurrentProduct() const;
    bool LocateProduct(const QString& product);
    int RowCount() const;

    void ActAppendExecute();
    void ActEditExecute();
    void ActDeleteExecute();
    // "批量更新BOM层次": every bill of materials gets its layer number again.
    void actUpdateBOMLeaveExecute();
    // One flag set on the ticked products (else the rows selected in the grid, else the current one).
    void SetProductMark(const QString& action);
    // The ticked products; "全选" ticks or clears every row shown.
    TGridSelect* Ticks() const { return m_ticks.get(); }
    QCheckBox* CheckAll = nullptr;
    // "导出": the grid that has the focus, to a file the user names; false without one.
    bool ActExcelExecute();
    // "字段": the columns of the grid that has the focus (the list when none has), chosen in the column dialog
    // (through the seam when set).
    void ActViewColExecute();
    std::function<int(TDialogFilterColumn&)> runColumnDialog;
    // "过滤": the fields of the quick-filter bar.
    void ActFilterSetExecute();
    TFilterBuilder* FilterBuilder() const { return m_filter; }

    // The bill-of-materials lines and routing steps of the current product.
    void ShowDetails();
    // "设置材料清单" and "设置工艺流程": the editor of the current product's bill or routing.
    void ActBOMExecute();
    void ActTechnicsExecute();
    // "序列号": the serial rules of the current product.
    void ActPrdListExecute();
    // "查看": the structure viewer of the current product (switch 98 on), else its routing only shown (switch 99 on).
    void actScanStuffExecute();
    // "查看工艺流程": the current product's routing, only shown.
    void actScanTecncExecute();
    // "打印", "打印预览", "打印设计": the current product on the templates of the products' own kind.
    bool actPrinterExecute();
    bool actPreviewExecute();
    bool ActPrintDesignExecute();
    // How the editors and the viewer run; modal by default (tests answer in their place).
    std::function<void(TvqBaseInputForm&)> runEditor;
    std::function<void(TTAF068_StuffForm&)> runViewer;

    QLineEdit* PrdFilter = nullptr;
    TDBGrid* GridPrd = nullptr;
    QTabWidget* DetailTabs = nullptr;
    TDBGrid* GridStuff = nullptr;
    TDBGrid* GridTechnics = nullptr;
    QLabel* PrdCaption = nullptr;
    // "隐藏材料清单"/"显示材料清单", "隐藏工艺流程"/"显示工艺流程", "隐藏主表"/"显示主表", "最大化主表"/"还原主表".
    QPushButton *btnStuff = nullptr, *btnTechnics = nullptr, *btnList = nullptr, *btnMaximise = nullptr;
    TADODataSet* StuffLines() const { return m_stuff.get(); }
    TADODataSet* TechnicsSteps() const { return m_steps.get(); }
    // Kept while the form lives, prepared anew for every use.
    TTAF068_EditDialog* EditDialog();

protected:
    void FormShow() override;

private:
    void openEditor(const QString& product, const QString& caption);
    bool nameAccepts(TDataSet& row) const;
    void listReopened();
    void showParts();
    TDBGrid* focusedGrid() const;
    class TProductPrint printOfCurrent();
    bool m_stuffShown = true, m_technicsShown = true, m_listShown = true, m_maximised = false;

    std::unique_ptr<TADODataSet> m_list, m_stuff, m_steps;
    TDataSource* m_source = nullptr;
    TDataSource* m_stuffSource = nullptr;
    TDataSource* m_stepsSource = nullptr;
    TTAF068_EditDialog* m_dialog = nullptr;
    std::unique_ptr<TGridSelect> m_ticks;
    TFilterBuilder* m_filter = nullptr;
    QWidget* m_filterPanel = nullptr;
    QHBoxLayout* m_detailBar = nullptr;
};

} // namespace orvia::modules::production
