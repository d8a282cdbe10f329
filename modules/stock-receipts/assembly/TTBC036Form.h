#pragma once
// "拆分单": a quantity of one product taken apart in a depot, each line a
// product it gives with its ratio per split unit, priced with tax by the user
// or else costed at the depot's cost price.

#include "modules/stock-receipts/assembly/TAssemblyBillForm.h"

namespace orvia::modules::stock_receipts {

class TTBC036Form : public TAssemblyBillForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC036Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();
    static const TAssemblyFormFields& Fields();
    // The listed bills' lines with their products' names.
    QString GetDetailSelectSQL() const override { return QStringLiteral("SELECT * FROM VBC037"); }

protected:
    void DataSetOpened(TDataSet& dataSet) override;
    void LineNumChanged() override;

private:
    // The price without tax from the price with it; the cost from the price without tax.
    void priceLine(bool untaxed);
    std::vector<std::unique_ptr<TDatasetX>> m_bring;
};

} // namespace orvia::modules::stock_receipts
