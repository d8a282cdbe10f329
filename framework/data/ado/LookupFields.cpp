/*
 * Extends datasets with fields that describe a stored code. CreateLookupFields groups the items by
 * dataset, asks each item's source for its lookup dataset and field names, and hands them to
 * AddLookupFields, which creates the fields. CopyFieldDefinitions and JoinField3Lists stand apart
 * and change no source.
 */
#include "framework/data/ado/LookupFields.h"
#include "framework/data/ado/VQClientDataSet.h"

#include <algorithm>
#include <memory>

namespace orvia {

namespace {

// Types answering false, such as blobs, are replaced in AddLookupFields by ftString of size 500.
bool keepsItsType(TFieldType t)
{
    switch (t) {
    case ftString: case ftSmallint: case ftInteger: case ftWord: case ftBoolean: case ftFloat: case ftCurrency:
    case ftBCD: case ftDate: case ftTime: case ftDateTime: case ftWideString: case ftLargeint: case ftVariant:
    case ftTimeStamp: case ftFMTBcd:
        return true;
    default:
        return false;
    }
}

bool isTextType(TFieldType t) { return t == ftString || t == ftWideString || t == ftVariant; }

// Holds the suspensions as members, so the three events stay quiet for as long as the object
// lives. CreateLookupFields keeps one per dataset, which covers the closing and reopening that
// AddLookupFields does for a client dataset.
struct Suspended {
    explicit Suspended(TDataSet& ds)
        : a(ds.AfterClose.suspend()), b(ds.AfterOpen.suspend()), c(ds.AfterScroll.suspend())
    {
    }
    Event<TDataSet&>::Suspension a, b, c;
};

} // namespace

void AddLookupFields(TDataSet& dataSet, const QString& keyField, TDataSet& lookupDataSet, const QString& names,
                     const QString& lookupKeyFields)
{
    auto* client = dynamic_cast<TVQClientDataSet*>(&dataSet);
    const bool reopen = client && client->Active();
    // Fields are added to a client dataset while it is closed, and it is opened again only if it
    // was open before.
    if (reopen) client->Close();
    for (const QString& raw : names.split(u',', Qt::SkipEmptyParts)) {
        const QString name = raw.trimmed();
        // Added fields are found here too, so a name listed twice, as in "Name,Tel,Name", gives
        // one field.
        if (name.isEmpty() || dataSet.FindField(name)) continue;
        const TField* source = lookupDataSet.FindField(name);
        if (!source) continue;
        const bool same = keepsItsType(source->DataType());
        const TFieldType type = same ? source->DataType() : ftString;
        const int size = same ? source->Size() : 500;
        std::unique_ptr<TField> f;
        if (client) {
            f = std::make_unique<TField>(name, type, size, fkData);
        } else {
            // Only text types keep a size; an ftInteger lookup field is made with size 0. The four
            // settings below tie it to the row of lookupDataSet whose lookupKeyFields match
            // keyField.
            f = std::make_unique<TField>(name, type, isTextType(type) ? size : 0, fkLookup);
            f->KeyFields = keyField;
            f->LookupDataSet = &lookupDataSet;
            f->LookupKeyFields = lookupKeyFields;
            f->LookupResultField = name;
        }
        f->SetReadOnly(true);
        f->SetDisplayLabel(source->DisplayLabel());
        dataSet.AddField(std::move(f));
    }
    if (reopen) client->Open();
}

void CreateLookupFields(const std::vector<TInfoObject>& list)
{
    if (list.empty()) return;
    // Taken from the last item alone: with marks 0, 0, 1 all three items use their third list.
    const bool third = list.back().useThirdList != 0;
    std::vector<TDataSet*> datasets;
    // Each dataset is collected once, in order of first appearance, so the loop below visits it a
    // single time even when several items name it.
    for (const TInfoObject& item : list)
        if (item.dataSet && std::find(datasets.begin(), datasets.end(), item.dataSet) == datasets.end())
            datasets.push_back(item.dataSet);
    for (TDataSet* ds : datasets) {
        // Lookup fields join an open dataset in place: its rows stay as they are.
        Suspended quiet(*ds);
        for (const TInfoObject& item : list) {
            // Items of other datasets are passed over here and handled in their own dataset's
            // turn.
            if (item.dataSet != ds || !item.source || !ds->FindField(item.keyField)) continue;
            TDataSet* lookup = item.source->GetSelectDataSet();
            if (!lookup) continue;
            AddLookupFields(*ds, item.keyField, *lookup,
                            third ? item.source->GetSelectField3() : item.source->GetSelectField2(),
                            item.source->GetSelectKeyField());
        }
    }
}

void CopyFieldDefinitions(const TDataSet& source, TDataSet& target)
{
    for (int i = 0; i < source.FieldCount(); ++i) {
        const TField& s = source.Fields(i);
        const TFieldType t = s.DataType();
        int size = s.Size();
        // A size of 0 or less becomes 50 for these four types; an ftString of size 20 stays 20,
        // and an ftInteger keeps whatever size it has.
        if ((t == ftString || t == ftVarBytes || t == ftMemo || t == ftWideString) && size <= 0) size = 50;
        auto f = std::make_unique<TField>(s.FieldName(), t, size, s.FieldKind());
        f->KeyFields = s.KeyFields;
        // The copy points at the same lookup dataset as the source field, so that dataset must
        // outlive both.
        f->LookupDataSet = s.LookupDataSet;
        f->LookupKeyFields = s.LookupKeyFields;
        f->LookupResultField = s.LookupResultField;
        f->SetReadOnly(s.ReadOnly());
        f->SetDisplayLabel(s.DisplayLabel());
        f->SetDisplayFormat(s.DisplayFormat());
        target.AddField(std::move(f));
    }
}

QString JoinField3Lists(const std::vector<TInfoObject>& list)
{
    // Every item has its place, an item without fields too: callers split the
    // text again by position.
    QStringList parts;
    // Lists "Name", empty and "Tel" give "Name,,Tel"; an item with a null source also leaves an
    // empty place.
    for (const TInfoObject& item : list) parts << (item.source ? item.source->GetSelectField3().trimmed() : QString());
    return parts.join(u',');
}

} // namespace orvia
