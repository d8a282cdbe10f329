#pragma once
// "折旧参数调整": new depreciation parameters of asset units from a change
// day: life (in years), residual rate (as a percentage) and method per unit.
// The figures before the change are those in force at the day; the run reads
// the latest change dated before each month's end. The server refuses a
// residual value above what is left undepreciated.

#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "platform/db/Event.h"

#include <memory>
#include <vector>

namespace orvia {
class TDatasetX;
}

namespace orvia::modules::assets {

class TLifeAndRateFields;

class TTCD016Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCD016Form(QWidget* parent = nullptr);
    ~TTCD016Form() override;
    static TBillFormDescriptor Describe();
    TSqlCondition GetStartCondition() const override;

protected:
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;

private:
    bool entering() const;
    void unitChanged();
    bool m_busy = false;
    std::vector<std::unique_ptr<TDatasetX>> m_rowHelpers;
    std::unique_ptr<TLifeAndRateFields> m_lifeAndRate;
    std::vector<Event<TField&>::Connection> m_rowLinks;
};

} // namespace orvia::modules::assets
