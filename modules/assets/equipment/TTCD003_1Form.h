#pragma once
// "设备登记单": equipment of a company registered piece by piece, one row per
// equipment code with its quantity, amount, purchase date and model. Saving
// the bill makes, tops up, trims or renews the pieces of each row.

#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "platform/db/Event.h"

#include <memory>
#include <vector>

class QLineEdit;

namespace orvia {
class TDatasetX;
}

namespace orvia::modules::assets {

class TTCD003_1Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCD003_1Form(QWidget* parent = nullptr);
    ~TTCD003_1Form() override;
    static TBillFormDescriptor Describe();
    QLineEdit* QueryBlNo() const { return m_qBlNo; }
    TSqlCondition GetStartCondition() const override;

protected:
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    QString GetQueryTemplateKind() const override { return QStringLiteral("EquipmentMark=1"); }

private:
    QLineEdit* m_qBlNo = nullptr;
    std::vector<std::unique_ptr<TDatasetX>> m_rowHelpers;
};

} // namespace orvia::modules::assets
