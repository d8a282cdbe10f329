/*
 * Captions the unnamed fields of a list and hides its code columns, on the data set and, if there
 * is one, on the grid.
 */
#include "modules/stock-receipts/common/ListColumns.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

namespace orvia::modules::stock_receipts {

void ShowNamedColumns(TDataSet& rows, TDBGrid* grid, std::span<const purchasing::FieldCaption> captions,
                      std::initializer_list<const char*> codes)
{
    purchasing::LabelUnnamedFields(rows, captions);
    for (const char* code : codes) {
        const QString field = QString::fromLatin1(code);
        // A code the query does not return is skipped, as is one without a grid column.
        if (TField* f = rows.FindField(field)) f->SetVisible(false);
        if (grid)
            if (TColumn* c = grid->Columns().FindColumnByField(field)) c->SetVisible(false);
    }
}

} // namespace orvia::modules::stock_receipts
