#pragma once
// The raw materials and, among them, the auxiliary materials: a product that
// is neither a raw material nor a finished product is added as one; its edit
// changes only the auxiliary mark; its delete clears both marks of the
// product, which stays.

#include "modules/products/marks/TMarkedProductsForm.h"

#include <functional>

class QDialog;

namespace orvia::modules::products {

class TTAF068_2Form : public TMarkedProductsForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF068_2Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();
    // Makes the product a raw material (auxiliary or not); a refusal is thrown.
    void AddRawMaterial(const QString& product, bool auxiliary);
    // The current row is no raw material any more (asked first).
    void RemoveRawMaterial();
    // "辅料标识": the mark dialog over the ticked raw materials.
    void SetAuxiliaryMark();
    // Runs a dialog of the form (tests answer it); empty: shown modally.
    std::function<void(QDialog&)> RunDialog;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    bool NeedResultMark() const override { return true; }

private:
    void runDialog(QDialog& dialog);
    void addWithDialog();
};

} // namespace orvia::modules::products
