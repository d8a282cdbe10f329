/*
 * Copies datasets either whole, through a temporary file, or by rebuilding a client dataset. The
 * rebuild collects the old rows of the target and then those of the source in a scratch dataset
 * that has the source's fields, and finally hands the scratch data to the target.
 */
#include "framework/common/DataSetCopies.h"

#include "framework/common/TempFiles.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"

namespace orvia {

namespace {

// Every row of `from` appended to `to`, field by field where the names agree.
void appendRows(TDataSet& from, TDataSet& to)
{
    // Fields are paired once before the walk; target fields without a namesake in the source stay
    // unset.
    std::vector<std::pair<TField*, TField*>> pairs;
    for (int i = 0; i < to.FieldCount(); ++i)
        if (TField* f = from.FindField(to.Fields(i).FieldName()); f && to.Fields(i).FieldKind() == fkData)
            pairs.emplace_back(f, &to.Fields(i));
    for (from.First(); !from.Eof(); from.Next()) {
        to.Append();
        for (auto [src, dst] : pairs)
            dst->SetValue(src->Value());
        to.Post();
    }
}

} // namespace

void CopyADODataSet(TDataSet* source, TDataSet& target)
{
    if (!source)
        return;
    TTempFile file;
    source->SaveToFile(file.fileName());
    target.LoadFromFile(file.fileName());
}

void AppendToClientDataSet(TDataSet& source, TClientDataSet& target)
{
    // The target cannot be restructured in place, as its rows are still needed until they are
    // copied.
    TClientDataSet scratch;
    for (int i = 0; i < source.FieldCount(); ++i) {
        const TField& f = source.Fields(i);
        if (f.FieldKind() != fkData)
            continue;
        const bool text = f.DataType() == ftString || f.DataType() == ftWideString || f.DataType() == ftFixedChar;
        scratch.FieldDefs().Add(f.FieldName(), f.DataType(), text && f.Size() == 0 ? 50 : f.Size(), f.Required());
    }
    scratch.CreateDataSet();
    if (target.Active()) {
        const TBookmark keep = target.GetBookmark();
        appendRows(target, scratch);
        if (keep)
            target.GotoBookmark(keep);
    }
    if (source.Active()) {
        // Keeps the source's scroll handler quiet during the walk and the return to the bookmarked
        // row.
        auto quiet = source.AfterScroll.suspend();
        const TBookmark keep = source.IsEmpty() ? TBookmark{} : source.GetBookmark();
        appendRows(source, scratch);
        if (keep)
            source.GotoBookmark(keep);
    }
    target.Close();
    target.SetData(*scratch.Data());
}

} // namespace orvia
