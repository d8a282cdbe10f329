#pragma once
// "BOM设置": the bills of materials, one per product, listed with their
// makers and layers; a bill is entered in the pop-up dialog: the product it
// makes, a remark, and a line per component with its quantity per unit and
// the operation at which it is drawn. An audited bill stays as it is.

#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "platform/db/Event.h"

#include <memory>
#include <vector>

namespace orvia {
class TDatasetX;
}

namespace orvia::modules::production {

class TTEA011_2Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTEA011_2Form(QWidget* parent = nullptr);
    ~TTEA011_2Form() override;
    static TBillFormDescriptor Describe();
    // "审核" and "取消审核" of the listed bill; false, with the reason shown, when refused.
    bool SetAudited(bool audited);

protected:
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;

private:
    std::vector<std::unique_ptr<TDatasetX>> m_lineHelpers;
    Event<TDataSet&>::Connection m_lineNew;
};

} // namespace orvia::modules::production
