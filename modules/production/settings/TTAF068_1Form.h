#pragma once
// "产成品设置": the products that are made, with their production flags, bill
// of materials, routing and serial rule in use. A product is made a finished
// product or has its flags changed in the flags dialog, and "删除" takes it
// out of production on the server (refused while a requisition, an order,
// a scheduling bill or a job ticket names it). The bill of materials and
// the routing of a product are set in their editors, and its whole
// structure is viewed as a tree.

#include "framework/forms/TvqStandardForm.h"

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QTabWidget;

namespace orvia {
class TADODataSet;
class TDataSource;
class TDBGrid;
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

    // Reads the list again, keeping the rows whose name or code holds the filter text.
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
    // One flag set on the selected products (the current one when none is selected).
    void SetProductMark(const QString& action);

    // The bill-of-materials lines and routing steps of the current product.
    void ShowDetails();
    // "设置材料清单" and "设置工艺流程": the editor of the current product's bill or routing.
    void ActBOMExecute();
    void ActTechnicsExecute();
    // "查看": the structure viewer of the current product (switch 98 on), else its routing only shown (switch 99 on).
    void actScanStuffExecute();
    // How the editors and the viewer run; modal by default (tests answer in their place).
    std::function<void(TvqBaseInputForm&)> runEditor;
    std::function<void(TTAF068_StuffForm&)> runViewer;

    QLineEdit* PrdFilter = nullptr;
    TDBGrid* GridPrd = nullptr;
    QTabWidget* DetailTabs = nullptr;
    TDBGrid* GridStuff = nullptr;
    TDBGrid* GridTechnics = nullptr;
    QLabel* PrdCaption = nullptr;
    TADODataSet* StuffLines() const { return m_stuff.get(); }
    TADODataSet* TechnicsSteps() const { return m_steps.get(); }
    // Kept while the form lives, prepared anew for every use.
    TTAF068_EditDialog* EditDialog();

protected:
    void FormShow() override;

private:
    void openEditor(const QString& product, const QString& caption);

    std::unique_ptr<TADODataSet> m_list, m_stuff, m_steps;
    TDataSource* m_source = nullptr;
    TDataSource* m_stuffSource = nullptr;
    TDataSource* m_stepsSource = nullptr;
    TTAF068_EditDialog* m_dialog = nullptr;
};

} // namespace orvia::modules::production
