#pragma once
// The object-type box of the per-operator rights editor and its object
// form: "全部对象类型" (0), then each object type the account set holds as
// "number name", the type number as the item's data.

class QComboBox;

namespace orvia {
class TvqDM;
}

namespace orvia::modules::system {

void FillObjectTypes(QComboBox& box, TvqDM* dataModule);

} // namespace orvia::modules::system
