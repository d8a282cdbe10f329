#pragma once
// The print template of a report: no bills behind it, its detail table
// filled from a dataset its owner builds (the report's printable rows) and
// its texts those of the report's conditions, stored in TAF200 under the
// report's code like any template.

#include "framework/print/TBillPrintTemplate.h"

#include <functional>

namespace orvia::print {

class TStaticTemplate : public TBillPrintTemplate {
public:
    explicit TStaticTemplate(TADOConnection* connection);

    // Binds the detail table to its rows (the owner's fill step).
    std::function<void(TStaticTemplate&)> OnFill;
    // The condition page whose controls the template shows.
    QWidget* ConditionPanel = nullptr;
    // Whether a statement's heading rows print; kept with the template.
    bool IfPrintText = true;

    // Fills the detail table from the owner's rows; there are no bills to open.
    void OpenData(const QString& keys, const QString& keyList = QString()) override;
    // The detail table shows the rows of the dataset.
    void BindDetail(TDataSet& rows);

protected:
    void WriteProperties(TEntity& entity) override;
    void ReadProperties(TEntity& entity) override;
};

} // namespace orvia::print
