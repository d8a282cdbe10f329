#pragma once
// The visible columns and every row of a grid written to a file spreadsheet
// programs open: SaveSylk writes the SYLK text the program names ".xls";
// SaveXml writes a report grid as XML, its total, sub-total and detail rows
// (the "RcdFlg" field: 1, 2 to 99, 100) nested as the report groups them.
//
// Both stream the rows straight from the dataset into the file, which
// replaces the old one only when it is whole; the dataset comes back to the
// record it was on, and its controls are quiet meanwhile.

#include "platform/core/FieldType.h"
#include "platform/sheet/TSylkWriter.h"

#include <QString>
#include <vector>

namespace orvia {

class TDBGrid;
class TDataSet;
class TField;

class TExportToX {
public:
    // One exported column: its title, its width in pixels and its field.
    struct TColumn {
        QString Caption;
        int Width = 64;
        TField* Field = nullptr;
    };

    // Takes the grid's dataset and its visible columns, in grid order.
    void SetGrid(TDBGrid& grid);
    const std::vector<TColumn>& Columns() const { return m_columns; }

    // Throws ESheetError when the file cannot be written.
    void SaveSylk(const QString& fileName, int decimals = -1);
    void SaveXml(const QString& fileName);

    // How a field of the type is written to SYLK.
    static SylkType SylkTypeOf(TFieldType type);
    // The five XML characters as entities.
    static QString XmlEscaped(const QString& text);

private:
    TDataSet* m_dataSet = nullptr;
    std::vector<TColumn> m_columns;
};

} // namespace orvia
