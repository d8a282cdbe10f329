#include "framework/print/TStaticTemplate.h"

#include "framework/print/TDataTableElement.h"

namespace orvia::print {

TStaticTemplate::TStaticTemplate(TADOConnection* connection) : TBillPrintTemplate(connection) {}

void TStaticTemplate::OpenData(const QString&, const QString&)
{
    if (OnFill)
        OnFill(*this);
}

void TStaticTemplate::BindDetail(TDataSet& rows)
{
    TDataTableElement* table = GetDetailTable();
    if (!table)
        return;
    table->SetDataSet(&rows);
    table->FillRowsFromDataSet(rows);
}

} // namespace orvia::print
