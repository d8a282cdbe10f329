/*
 * Guards the type tree whenever a type is saved, moved or deleted. BeforeSave trims and checks the
 * record before it is written, and the steps after the post rebuild the paths, which depend on the
 * stored name and parent. MoveType goes round the record save and updates the table directly, so
 * it repeats the parent check and the path rebuild itself. Refusals are raised as EDatabaseError
 * with a phrase for the user.
 */
#include "modules/assets/types/TTAC042Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/rights/TOperationScope.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::assets {

namespace {

bool found(TADOConnection& connection, const QString& sql, const bills::SqlArgs& args) { return !bills::openRows(connection, sql, args)->IsEmpty(); }

} // namespace

QString TTAC042Rule::masterText(const char* field) const
{
    const TField* f = GetDatasetInfo(DatasetKind::Master)->DataSet->FindField(QString::fromLatin1(field));
    // A missing field and NULL both read as empty text, so callers test for emptiness only.
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

void TTAC042Rule::CheckParentType(const QString& parentNo)
{
    // No parent means the top level, where there is nothing to check.
    if (parentNo.isEmpty()) return;
    const bills::SqlArgs no{{QStringLiteral("No"), Variant(parentNo)}};
    // A parent that already has child types is no leaf and may take another. Only for one without
    // children does the next query decide: codes found under it lead to the error.
    if (found(*Connection(), QStringLiteral("SELECT ID FROM TAC042 WHERE ParentTypeNo = :No"), no)) return;
    if (!found(*Connection(), QStringLiteral("SELECT ID FROM TAD040 WHERE BankrollTypeNo = :No"), no)) return;
    auto name = bills::openRows(*Connection(), QStringLiteral("SELECT BankrollTypeName FROM TAC042 WHERE BankrollTypeNo = :No"), no);
    // The message falls back on the number when the parent's own row is not found.
    throw EDatabaseError(GetPhrase(7658).arg(name->IsEmpty() ? parentNo : name->Fields(0).AsString().trimmed()));
}

int TTAC042Rule::GetCodeKinds(TADOConnection& connection, const QString& typeNo)
{
    auto marks = bills::openRows(connection,
                                 QStringLiteral("SELECT DISTINCT EquipmentMark, BankrollMark FROM TAD040 WHERE BankrollTypeNo = :No"),
                                 {{QStringLiteral("No"), Variant(typeNo)}});
    int kinds = 0;
    // Each distinct pair of marks adds a bit: one row marked as asset and another as equipment
    // give 1 | 2 = 3. The asset mark goes first, so a row with both marks counts as 1 only, and a
    // row with neither adds nothing.
    for (; !marks->Eof(); marks->Next()) kinds |= marks->Fields(1).AsBoolean() ? 1 : marks->Fields(0).AsBoolean() ? 2 : 0;
    return kinds;
}

void TTAC042Rule::BeforeSave()
{
    if (SaveMode == SaveModes::Append || SaveMode == SaveModes::Modify) {
        TDataSet& type = *GetDatasetInfo(DatasetKind::Master)->DataSet;
        for (const char* name : {"BankrollTypeName", "BankrollTypeCode"}) {
            TField& f = type.FieldByName(QString::fromLatin1(name));
            // The field is written only if trimming changes it, so an unchanged record is not put
            // into edit state for nothing. NULL stays NULL.
            if (const QString trimmed = f.AsString().trimmed(); !f.IsNull() && trimmed != f.AsString()) {
                if (type.State() == dsBrowse) type.Edit();
                f.SetValue(Variant(trimmed));
            }
        }
        // Comes after the trimming, so a name of blanks only arrives here as empty text.
        checks::CheckRequiredFields(type, QStringLiteral("BankrollTypeName,BankrollTypeCode"));
        CheckParentType(masterText("ParentTypeNo"));
        const TField& id = type.FieldByName(QStringLiteral("ID"));
        for (const auto& [column, phrase] : {std::pair{"BankrollTypeName", 7661}, {"BankrollTypeCode", 7663}}) {
            const QString value = masterText(column);
            // The record's own ID is excluded, so type 12 can be saved again under its unchanged
            // name. A new record without an ID uses 0 instead.
            if (found(*Connection(), QStringLiteral("SELECT ID FROM TAC042 WHERE %1 = :Value AND ID <> :ID").arg(QLatin1String(column)),
                      {{QStringLiteral("Value"), Variant(value)}, {QStringLiteral("ID"), Variant(id.IsNull() ? 0 : id.AsInteger())}}))
                throw EDatabaseError(GetPhrase(phrase).arg(value));
        }
    }
    TDescribedRule::BeforeSave();
}

void TTAC042Rule::rebuildPaths(const QString& typeNo)
{
    // One call rewrites the type and every type below it.
    ExecUpdateTreePath(QStringLiteral("TAC042"), QStringLiteral("BankrollTypeNo"), Variant(typeNo), QStringLiteral("BankrollTypeName"),
                       QStringLiteral("ParentTypeNo"), QStringLiteral("NoPath"), QStringLiteral("NamePath"), QString(), Connection());
}

void TTAC042Rule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    // Runs after the post because the paths are worked out from the row in the table, which must
    // exist by then.
    rebuildPaths(masterText("BankrollTypeNo"));
}

void TTAC042Rule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    // Needed on edits too: a new name or parent changes the paths of the type and of those below
    // it.
    rebuildPaths(masterText("BankrollTypeNo"));
}

void TTAC042Rule::BeforeDeleteBill()
{
    TDescribedRule::BeforeDeleteBill();
    // The codes are released before the type's row goes, so none is left pointing at a deleted
    // number. Only codes directly under this type are touched, not those of its child types.
    if (const QString no = masterText("BankrollTypeNo"); !no.isEmpty())
        bills::execute(*Connection(), QStringLiteral("UPDATE TAD040 SET BankrollTypeNo = NULL WHERE BankrollTypeNo = :No"),
                       {{QStringLiteral("No"), Variant(no)}});
}

void TTAC042Rule::MoveType(const QString& typeNo, const QString& parentNo, int sn)
{
    // Checked before the operation is opened, so a refused move writes nothing.
    CheckParentType(parentNo);
    TOperationScope tx(*Connection(), TOperation::OfObject(ObjectNo.toIntOr(0), 203));
    bills::execute(*Connection(), QStringLiteral("UPDATE TAC042 SET ParentTypeNo = :Parent, Sn = :Sn WHERE BankrollTypeNo = :No"),
                   {{QStringLiteral("Parent"), parentNo.isEmpty() ? Variant::null() : Variant(parentNo)},
                    {QStringLiteral("Sn"), Variant(sn)},
                    {QStringLiteral("No"), Variant(typeNo)}});
    // The new parent must be in place before the paths are derived from it. The commit follows
    // last, so parent, position and paths take effect together.
    rebuildPaths(typeNo);
    tx.commit();
}

} // namespace orvia::modules::assets
