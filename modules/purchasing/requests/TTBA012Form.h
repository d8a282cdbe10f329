#pragma once
// "产成品请购单": finished products asked for by number of sets; the
// request's component lines, which purchasing plans and orders, follow from
// the products' purchase kits when it is saved (its rule).

#include "framework/forms/queryinput/TvqQueryInputForm.h"

#include <memory>
#include <vector>

namespace orvia {
class TDatasetX;
}

namespace orvia::modules::purchasing {

class TTBA012Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBA012Form(QWidget* parent = nullptr);
    ~TTBA012Form() override;
    static TBillFormDescriptor Describe();

protected:
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    QString GetDefaultQueryCondition() const override { return QStringLiteral("BlKindNo = 'TBA010_1'"); }
    QString GetQueryTemplateKind() const override { return QStringLiteral("BlKindNo='TBA010_1'"); }

private:
    std::vector<std::unique_ptr<TDatasetX>> m_lineHelpers;
};

} // namespace orvia::modules::purchasing
