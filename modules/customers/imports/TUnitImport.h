#pragma once
// The import of new external units from a workbook: per row a unit, its
// address, any number of persons (their headings repeated with "1", "2" …
// appended) and its information values. A name taken by a stored unit or
// by an earlier row of the workbook is a reason, as is a unit type other
// than 1, 2 or 3.

#include "modules/customers/imports/TSheetImport.h"

#include <QSet>

namespace orvia::modules::customers {

class TUnitImport : public TSheetImport {
public:
    // The columns: the unit's, the address's, the first person's, then the information fields in their order.
    explicit TUnitImport(TADOConnection& connection);
    QStringList DescriptionLines() const override;
    // Refuses a sheet without the name or short-name column.
    void SetSheet(TImportSheet sheet) override;
    QString RowReasons(int row) const override;
    QString SkipQuestion(int row, const QString& reasons) const override;
    QString SuccessText() const override { return QStringLiteral("导入成功！"); }

protected:
    TOperation Operation() const override;
    void BeginImport() override;
    void WriteRow(int row) override;

private:
    QSet<QString> m_names; // stored, or imported by an earlier row
};

} // namespace orvia::modules::customers
