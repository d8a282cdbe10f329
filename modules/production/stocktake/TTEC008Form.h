#pragma once
// "生产辅助材料盘存": once a month a department counts the auxiliary materials
// it holds. Choosing the department and the month lists every counted
// auxiliary material with its start stock and what was drawn in the month;
// the user types the end stocks, the actual consumption follows.

#include "framework/data/datamodules/DatasetX.h"
#include "framework/forms/queryinput/TvqQueryInputForm.h"

namespace orvia::modules::production {

class TTEC008Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTEC008Form(QWidget* parent = nullptr);
    ~TTEC008Form() override;
    static TBillFormDescriptor Describe();

    // The lines of a new count: one per counted auxiliary material, with the month's book figures.
    void LoadCountRows();

protected:
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;

private:
    std::vector<std::unique_ptr<TDatasetX>> m_lineHelpers;
    std::vector<Event<TField&>::Connection> m_changes;
    Event<TDataSet&>::Connection m_calc;
    bool m_loading = false;
};

} // namespace orvia::modules::production
