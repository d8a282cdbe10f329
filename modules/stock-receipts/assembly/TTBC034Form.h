#pragma once
// "组装单": a quantity of one product assembled in a depot from components of
// the same depot, each line a component with its ratio per assembled unit.

#include "modules/stock-receipts/assembly/TAssemblyBillForm.h"

namespace orvia::modules::stock_receipts {

class TTBC034Form : public TAssemblyBillForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC034Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();
    static const TAssemblyFormFields& Fields();
    // The listed bills' lines with their products' names.
    QString GetDetailSelectSQL() const override { return QStringLiteral("SELECT * FROM VBC035"); }
};

} // namespace orvia::modules::stock_receipts
