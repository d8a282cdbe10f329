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

void TStaticTemplate::WriteProperties(TEntity& entity)
{
    TBillPrintTemplate::WriteProperties(entity);
    entity.SetValue(m_root, QStringLiteral("IfPrintText"), IfPrintText);
}

void TStaticTemplate::ReadProperties(TEntity& entity)
{
    TBillPrintTemplate::ReadProperties(entity);
    const QVariant stored = entity.GetValue(nullptr, QStringLiteral("IfPrintText"));
    IfPrintText = !stored.isValid() || stored.isNull() || stored.toBool();
}

} // namespace orvia::print
