#pragma once
// The columns a read-only list of the service dialogs shows: only these, in
// this order, under these titles (an empty title keeps the dictionary's).

#include <initializer_list>
#include <utility>

namespace orvia {
class TDataSet;
}

namespace orvia::modules::projects {

void ShowOnlyColumns(TDataSet& rows, std::initializer_list<std::pair<const char*, const char*>> shown);

} // namespace orvia::modules::projects
