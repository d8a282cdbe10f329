#pragma once
// The in-memory lists of the console's windows: fields defined once from a
// table of name, type, size, label, width and whether the grid shows them.

#include "platform/db/ClientDataSet.h"

#include <initializer_list>

namespace orvia {

class TDBGrid;

struct ConsoleListField {
    const char* name;
    TFieldType type;
    int size;
    const char* label;
    int width;
    bool shown = true;
};

void DefineConsoleList(TClientDataSet& list, std::initializer_list<ConsoleListField> fields);
// A grid over the list: read-only, row select, the shown fields with their widths.
void LinkConsoleGrid(TDBGrid& grid, TClientDataSet& list);

} // namespace orvia
