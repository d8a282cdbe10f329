/*
 * Maintains the tree of fund types through a form that describes its data and a rule that guards
 * each change. A save from the editor passes BeforeSave, and the hooks after the post then rebuild
 * the stored paths. A node moved in the tree skips that route: AfterMoveNode calls MoveType, which
 * updates the row and rebuilds the paths in its own transaction. Both routes share checkParent,
 * and refusals travel as exceptions.
 */
#include "modules/cash/fundtypes/TTCB016Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/MessageBox.h"

namespace orvia::modules::cash {

namespace {

// One text serves as the table's name, the sequence key and the kind handed to the server's unused
// check and the path rebuild, so these must stay the same.
const QString Kind = QStringLiteral("TCB016");

QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

// A missing field and a null both come back as an empty string, which checkParent reads as "no
// parent" or "no number yet".
QString TTCB016Rule::masterText(const char* name) const
{
    const TField* f = GetDatasetInfo(DatasetKind::Master)->DataSet->FindField(field(name));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

void TTCB016Rule::checkParent(const QString& parentNo, const QString& typeNo)
{
    // No parent means the top level, where neither check applies.
    if (parentNo.isEmpty()) return;
    // Letter case is ignored, so "a1" under "A1" is refused as well. Only the direct case is
    // caught here; a loop through a lower type is left to the path rebuild.
    if (!typeNo.isEmpty() && parentNo.compare(typeNo, Qt::CaseInsensitive) == 0) throw EDatabaseError(QStringLiteral("上级类型不能是它自己！"));
    // Bills name leaves only: a type a receipt or payment names gets no child.
    auto used = bills::openRows(*Connection(),
                                QStringLiteral("SELECT 1 WHERE EXISTS (SELECT 1 FROM TCB001 WHERE MoneyGathPayTypeNo = :P1) "
                                               "OR EXISTS (SELECT 1 FROM TCB002 WHERE MoneyGathPayTypeNo = :P2)"),
                                {{QStringLiteral("P1"), Variant(parentNo)}, {QStringLiteral("P2"), Variant(parentNo)}});
    if (!used->IsEmpty()) throw EDatabaseError(GetPhrase(7742));
}

void TTCB016Rule::BeforeSave()
{
    // The checks stand before the base's BeforeSave, so an exception from one of them ends the
    // save before the base step runs.
    TDataSet& type = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    if (SaveMode == SaveModes::Delete) {
        // Refused on the server while a bill or a type below names it.
        bills::callProcedure(*Connection(), QStringLiteral("CheckRecordUnused;1"), {{QStringLiteral("@Kind"), Variant(Kind)}, {QStringLiteral("@Key"), Variant(masterText("TypeNo"))}});
    } else {
        CheckUniqueFields(QStringLiteral("TypeCode,TypeName"));
        checks::CheckRequiredFields(type, QStringLiteral("TypeCode,TypeName"));
        TField& parent = type.FieldByName(field("ParentNo"));
        // A parent of blanks only is stored as null, so that top-level types all look alike in the
        // table. The row is put into edit state first because a browsing dataset takes no new
        // value.
        if (!parent.IsNull() && parent.AsString().trimmed().isEmpty()) {
            if (type.State() == dsBrowse) type.Edit();
            parent.SetValue(Variant::null());
        }
        checkParent(masterText("ParentNo"), masterText("TypeNo"));
    }
    TDescribedRule::BeforeSave();
}

void TTCB016Rule::rebuildPaths(const QString& typeNo)
{
    // One call rewrites the type and every type below it by their common prefix.
    ExecUpdateTreePath(Kind, field("TypeNo"), Variant(typeNo), field("TypeName"), field("ParentNo"), field("NoPath"), field("NamePath"), QString(),
                       Connection());
}

// The paths can be rebuilt only once the row is in the table, hence after the post.
void TTCB016Rule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    rebuildPaths(masterText("TypeNo"));
}

// A new name or parent also changes the paths of the types below, so each edit rebuilds them,
// whichever field was changed.
void TTCB016Rule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    rebuildPaths(masterText("TypeNo"));
}

void TTCB016Rule::MoveType(const QString& typeNo, const QString& parentNo, int listNo)
{
    // Checked before the transaction opens, so a refused parent leaves nothing to undo.
    checkParent(parentNo, typeNo);
    TOperationScope tx(*Connection(), TOperation::OfObject(ObjectNo.toIntOr(0), 203));
    bills::execute(*Connection(), QStringLiteral("UPDATE TCB016 SET ParentNo = :Parent, ListNo = :Sn WHERE TypeNo = :No"),
                   {{QStringLiteral("Parent"), parentNo.isEmpty() ? Variant::null() : Variant(parentNo)},
                    {QStringLiteral("Sn"), Variant(listNo)},
                    {QStringLiteral("No"), Variant(typeNo)}});
    // The path service refuses a type moved below itself, and the whole move goes back.
    rebuildPaths(typeNo);
    // Reached only when the update and the rebuild both went through; an exception from either
    // leaves the scope without a commit.
    tx.commit();
}

TBillFormDescriptor TTCB016Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = Kind;
    d.KeyField = field("TypeNo");
    d.BillNoField = field("TypeNo");
    // Editing works on the table TCB016, while the list is read from the view VCB016.
    d.Master = {Kind, QStringLiteral("SELECT * FROM TCB016"), QStringLiteral("TypeNo,TypeName,TypeCode,NoPath,NamePath,ParentNo,ListNo,StopUseState"), field("ID")};
    d.Result = {QStringLiteral("VCB016"), QStringLiteral("SELECT * FROM VCB016"), {}, field("ID")};
    d.Lookups = {{field("ParentNo"), QStringLiteral("TCB016_1")}};
    return d;
}

TTCB016Form::TTCB016Form(QWidget* parent) : TvqBaseCustomizeTreeForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TCB016Form"));
    setWindowTitle(QStringLiteral(" 资金收付类型设置"));
    MasterEdit(field("TypeNo"), QStringLiteral("类型编码:"))->setReadOnly(true);
    MasterEdit(field("TypeName"), QStringLiteral("类型名称:"));
    MasterEdit(field("TypeCode"), QStringLiteral("类型助记码:"));
    MasterLookup(field("ParentNo"), QStringLiteral("TCB016_1"), QStringLiteral("上级类型:"));
}

std::unique_ptr<TRule> TTCB016Form::CreateRule()
{
    return std::make_unique<TTCB016Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, nullptr, &datasetResult);
}

// Null when the form's rule is not a TTCB016Rule.
TTCB016Rule* TTCB016Form::TypeRule() const { return dynamic_cast<TTCB016Rule*>(GetRule()); }

void TTCB016Form::InitNewRecord()
{
    TvqBaseCustomizeTreeForm::InitNewRecord();
    datasetMaster.FieldByName(field("StopUseState")).SetValue(Variant(true));
}

void TTCB016Form::FormShow()
{
    TvqBaseCustomizeTreeForm::FormShow();
    // The first show lists all types; a list that is already open is kept on later shows.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

void TTCB016Form::AfterMoveNode(const QString& movedKey, const QString& newParentKey, int listSn)
{
    // Refusals of checkParent and errors of the database end here as a message instead of leaving
    // the tree's move handler.
    try {
        TypeRule()->MoveType(movedKey, newParentKey, listSn);
    } catch (const std::exception& e) {
        MessageBox(this, QStringLiteral("操作失败：\n") + QString::fromUtf8(e.what()), GetPhrase(1007), MB_OK | MB_ICONINFORMATION);
    }
}

} // namespace orvia::modules::cash
