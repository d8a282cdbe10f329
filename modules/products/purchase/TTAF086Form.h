#pragma once
// "采购分类设置": the purchase classes; the products of the chosen class,
// assigning ticked products to it or taking them out, and its duty men.

#include "modules/products/common/TGoodsCodeForm.h"
#include "platform/ui/DataSource.h"

namespace orvia {
class TDBGrid;
}

namespace orvia::modules::products {

class TTAF086Rule;

class TTAF086Form : public TGoodsCodeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF086Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();
    TTAF086Rule* rule() const;

    TADODataSet DataSetTAF068; // the products of the chosen class ("-1" all, "-2" unclassified)
    TADODataSet DataSetTAF074; // its duty men
    TDBGrid* DBGridEhTAF068 = nullptr;
    TDBGrid* DBGridEhTAF074 = nullptr;
    void LoadProducts(const QString& stockClsNo);

protected:
    std::unique_ptr<TRule> CreateRule() override;

private:
    TDataSource m_productsSource, m_dutySource;
};

} // namespace orvia::modules::products
