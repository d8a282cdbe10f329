#pragma once
// "商品品牌编码": the product brands, and beside the list the last-level
// classes in which the current brand has categories ("包含类别"); while no
// category exists that panel is hidden. Opened on an empty table the form
// starts the input of the first brand.

#include "modules/products/common/TGoodsCodeForm.h"
#include "platform/ui/DataSource.h"

class QFrame;
class QLabel;

namespace orvia {
class TDBGrid;
}

namespace orvia::modules::products {

class TTAF064Form : public TGoodsCodeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF064Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    TADODataSet ClsDataSet; // the classes of the current brand's categories
    TDBGrid* DBGridEh1 = nullptr;
    QLabel* Label11 = nullptr;
    QFrame* PanelCls = nullptr;
    // The class panel shown while any category exists.
    void ArrangePanels();
    // The class list read again for the current brand.
    void LoadBrandClasses();

    void SetFormState(uint8_t state) override;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;

private:
    TDataSource m_classSource;
    bool m_shown = false;
};

} // namespace orvia::modules::products
