#include "app/console/forms/ConsoleList.h"

#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"

namespace orvia {

void DefineConsoleList(TClientDataSet& list, std::initializer_list<ConsoleListField> fields)
{
    list.Close();
    list.FieldDefs().Clear();
    for (const ConsoleListField& f : fields) list.FieldDefs().Add(QString::fromLatin1(f.name), f.type, f.size);
    list.CreateDataSet();
    for (const ConsoleListField& f : fields) {
        TField& field = list.FieldByName(QString::fromLatin1(f.name));
        field.SetDisplayLabel(QString::fromUtf8(f.label));
        if (f.width > 0) field.SetDisplayWidth(f.width);
        field.SetVisible(f.shown);
    }
}

void LinkConsoleGrid(TDBGrid& grid, TClientDataSet& list)
{
    grid.SetDataSet(&list);
    grid.SetReadOnly(true);
    grid.SetRowSelect(true);
}

} // namespace orvia
