#pragma once
// The import of external persons from a workbook: per row one or more
// persons (their headings repeated with "1", "2" … appended), all of the
// unit named in the row — found by name, or made as a new customer that
// later rows find too; a row without a unit name gives persons without a
// unit — and the row's information values, which belong to its last person.

#include "modules/customers/imports/TSheetImport.h"

#include <QHash>

namespace orvia::modules::customers {

class TPersonImport : public TSheetImport {
public:
    // The columns: the person's and his unit's, then the information categories in their order.
    explicit TPersonImport(TADOConnection& connection);
    QStringList DescriptionLines() const override;
    // Refuses a sheet without the person-name column.
    void SetSheet(TImportSheet sheet) override;
    // Each reason on a line of its own, the first too (only the first person's columns are tested).
    QString RowReasons(int row) const override;
    QString SkipQuestion(int row, const QString& reasons) const override;
    QString SuccessText() const override { return QStringLiteral("导入完毕！"); }

protected:
    TOperation Operation() const override;
    void BeginImport() override;
    void WriteRow(int row) override;

private:
    QHash<QString, QString> m_units; // name -> number: stored, or made by an earlier row
};

} // namespace orvia::modules::customers
