#pragma once
// Lookup fields between datasets: next to a code stored in a dataset, the
// names and other columns that a selection source (a lookup combo, the
// bill-state field, a detail-information object) holds for it.

#include <QString>
#include <vector>

namespace orvia {

class TDataSet;

// What a selection source tells about the dataset that describes its codes.
class ISelectSource {
public:
    virtual ~ISelectSource() = default;
    virtual TDataSet* GetSelectDataSet() = 0;
    virtual QString GetSelectKeyField() = 0;
    // Comma lists of field names of the lookup dataset; either may be empty.
    virtual QString GetSelectField2() = 0;
    virtual QString GetSelectField3() = 0;
};

// One description: `dataSet` gets lookup fields for its `keyField` from `source`.
struct TInfoObject {
    ISelectSource* source = nullptr;
    TDataSet* dataSet = nullptr;
    // 0: the source's second field list gives the fields; 1: its third.
    int useThirdList = 0;
    QString keyField;
};

// Adds the fields of every item. The last item's list choice holds for the
// whole call. An item whose key field its dataset lacks adds nothing. An
// open dataset keeps its rows and fires no open, close or scroll event.
void CreateLookupFields(const std::vector<TInfoObject>& list);

// One read-only field per name of `names`, skipping names the dataset has or
// the lookup dataset lacks. A client dataset gets read-only data fields
// (their values come with its data packet); any other dataset lookup fields.
// Types outside the plain ones become texts of 500 characters.
void AddLookupFields(TDataSet& dataSet, const QString& keyField, TDataSet& lookupDataSet, const QString& names,
                     const QString& lookupKeyFields);

// A copy in `target` of every field object of `source`, with its kind,
// lookup settings, read-only mark, label and format; text fields without a
// size get 50.
void CopyFieldDefinitions(const TDataSet& source, TDataSet& target);

// The third lists of all items joined by commas, in list order (empty lists left out).
QString JoinField3Lists(const std::vector<TInfoObject>& list);

} // namespace orvia
