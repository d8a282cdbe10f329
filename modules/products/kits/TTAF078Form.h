#pragma once
// "成套商品设置": the product kits with their lines; a product chosen on a line
// without quantity counts once; the kit price follows the lines (a deleted
// line included); each line shows its amount. A kit chosen by name above the
// list is located in it.

#include "framework/forms/TvqInputForm.h"
#include "platform/db/Event.h"

#include <vector>

namespace orvia {
class TvqLookUpComboBox2;
}

namespace orvia::modules::products {

class TTAF078Form : public TvqInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF078Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();
    // The kit price from the lines, into the record.
    void ComputeKitPrice();
    // "成套商品名称：": the list moves to the chosen kit.
    TvqLookUpComboBox2* FWholePrdNo = nullptr;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    QString GetKeyFieldName() const override { return QStringLiteral("WholePrdNo"); }
    void DataSetOpened(TDataSet& dataSet) override;
    // A kit is base data with lines: opened by its code, the form works as the
    // kit's own object (a bill form learns its object from its bill kind).
    void SetPope() override;

private:
    std::vector<Event<TField&>::Connection> m_links;
};

} // namespace orvia::modules::products
