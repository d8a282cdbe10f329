#pragma once
// "资产处置": a company's disposal of asset units on a day, one row per unit
// with its net value at that day (read from the server's asset figures when
// the unit is put on the bill) and the amount it was disposed of for, which
// starts at the net value.

#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "platform/db/Event.h"

#include <memory>
#include <vector>

class QLineEdit;

namespace orvia {
class TDatasetX;
}

namespace orvia::modules::assets {

class TTCD014Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCD014Form(QWidget* parent = nullptr);
    ~TTCD014Form() override;
    static TBillFormDescriptor Describe();
    TSqlCondition GetStartCondition() const override;

protected:
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;

private:
    bool entering() const;
    // The unit typed on the row: its name, its net value at the disposal day and that as the amount.
    void unitChanged();
    bool m_busy = false;
    QLineEdit* m_qBlNo = nullptr;
    std::vector<std::unique_ptr<TDatasetX>> m_rowHelpers;
    std::vector<Event<TField&>::Connection> m_rowLinks;
};

} // namespace orvia::modules::assets
