/*
 * Checks an assessment type before it is saved and keeps the type tree consistent afterwards.
 * ParentNo holds the tree, and NoPath and NamePath are derived from it, so each change of a parent
 * here is followed by rebuildPaths for the moved type. After a save the type's own paths are
 * rebuilt first and the list in Children is applied second, because that step reads the new path.
 * MoveType is a separate entry with its own transaction and does not look at Children.
 */
#include "modules/payroll/performance/TTCE015Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/rights/TOperationScope.h"
#include "modules/payroll/performance/MeasuredPayFormula.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::payroll {

// An absent field, a NULL and a blank text all come back as an empty string, so callers have one
// case to test for.
QString TTCE015Rule::masterText(const char* field) const
{
    const TField* f = GetDatasetInfo(DatasetKind::Master)->DataSet->FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

void TTCE015Rule::BeforeSave()
{
    const QString no = masterText("AssessTypeNo");
    if (SaveMode == SaveModes::Delete) {
        bills::callProcedure(*Connection(), QStringLiteral("CheckPerformanceRecord;1"),
                             {{QStringLiteral("@Kind"), Variant(QStringLiteral("TCE015"))}, {QStringLiteral("@Key"), Variant(no)},
                              {QStringLiteral("@Mode"), Variant(QStringLiteral("DELETE"))}});
    } else {
        TDataSet& type = *GetDatasetInfo(DatasetKind::Master)->DataSet;
        checks::CheckRequiredFields(type, QStringLiteral("AssessTypeName,MeasUnitNo,PriceTypeNo"));
        // The type's own code is excluded, so an edited type that keeps its name does not collide
        // with itself.
        auto same = bills::openRows(*Connection(), QStringLiteral("SELECT TOP 1 ID FROM TCE015 WHERE AssessTypeName = :Name AND AssessTypeNo <> :No"),
                                    {{QStringLiteral("Name"), Variant(masterText("AssessTypeName"))}, {QStringLiteral("No"), Variant(no)}});
        if (!same->IsEmpty()) throw EDatabaseError(QStringLiteral("考核类型名称不能重复！"));
        // A type may go without a formula. When there is text, it is parsed together with its
        // formula kind, and an empty fault means it was accepted.
        if (const QString text = masterText("ExpressionsText"); !text.isEmpty()) {
            const QString fault = MeasuredPayFormula::parse(masterText("ExpressionsNo"), text).fault();
            if (!fault.isEmpty()) throw EDatabaseError(QStringLiteral("公式内容有误：") + fault);
        }
        const QString parent = masterText("ParentNo");
        if (!parent.isEmpty() && parent == no) throw EDatabaseError(QStringLiteral("上级类型不能是它自己！"));
    }
    TDescribedRule::BeforeSave();
}

// ParentNo and the name must be written before this call, since the paths are made from them. It
// runs on the rule's connection and so sees the changes the running save has made.
void TTCE015Rule::rebuildPaths(const QString& typeNo)
{
    // One call rewrites the type and every type below it.
    ExecUpdateTreePath(QStringLiteral("TCE015"), QStringLiteral("AssessTypeNo"), Variant(typeNo), QStringLiteral("AssessTypeName"),
                       QStringLiteral("ParentNo"), QStringLiteral("NoPath"), QStringLiteral("NamePath"), QString(), Connection());
}

// Works in three passes: the whole list is checked, then sub-types no longer listed are detached,
// then the listed ones are attached. Checking first means a bad entry throws before a row is
// changed here.
void TTCE015Rule::setChildren(const QString& typeNo)
{
    // An unset list and an empty one differ: unset leaves the sub-types alone, empty detaches
    // every one of them.
    if (!Children) return;
    // The type's path is its own already: an ancestor of it (or the type itself) cannot come under it.
    auto path = bills::openRows(*Connection(), QStringLiteral("SELECT NoPath FROM TCE015 WHERE AssessTypeNo = :No"),
                                {{QStringLiteral("No"), Variant(typeNo)}});
    // A path such as "/01/0102/" splits into 01 and 0102, and neither may be listed under 0102, as
    // that would close a loop. Without a row for the type, just its own code is barred.
    const QStringList above = path->IsEmpty() ? QStringList{typeNo} : path->Fields(0).AsString().split(u'/', Qt::SkipEmptyParts);
    QStringList listed;
    for (const ChildWeight& child : *Children) {
        const QString no = child.TypeNo.trimmed();
        if (no.isEmpty() || listed.contains(no)) continue;
        if (above.contains(no)) throw EDatabaseError(QStringLiteral("下级类型不能是本类型或它的上级类型！"));
        if (child.Weight < 0) throw EDatabaseError(QStringLiteral("权重不能小于0！"));
        if (bills::openRows(*Connection(), QStringLiteral("SELECT ID FROM TCE015 WHERE AssessTypeNo = :No"), {{QStringLiteral("No"), Variant(no)}})->IsEmpty())
            throw EDatabaseError(QStringLiteral("考核类型“%1”不存在！").arg(no));
        listed << no;
    }
    // The former sub-types are read before the parents are rewritten. If the type held A, B and C
    // and the list has B and D, then A and C are detached.
    auto former = bills::openRows(*Connection(), QStringLiteral("SELECT AssessTypeNo FROM TCE015 WHERE ParentNo = :No"),
                                  {{QStringLiteral("No"), Variant(typeNo)}});
    QStringList detached;
    for (former->First(); !former->Eof(); former->Next())
        if (const QString no = former->Fields(0).AsString().trimmed(); !listed.contains(no)) detached << no;
    for (const QString& no : detached) {
        bills::execute(*Connection(), QStringLiteral("UPDATE TCE015 SET ParentNo = NULL WHERE AssessTypeNo = :No"), {{QStringLiteral("No"), Variant(no)}});
        rebuildPaths(no);
    }
    int sn = 0;
    for (const ChildWeight& child : *Children) {
        const QString no = child.TypeNo.trimmed();
        // In this pass the list of codes serves as what is still to be written. Removing a code on
        // first use makes a repeated entry fall through: B 60, B 10, D 40 stores B with 60 at
        // place 1 and D with 40 at place 2.
        if (!listed.contains(no)) continue;
        listed.removeOne(no);
        bills::execute(*Connection(), QStringLiteral("UPDATE TCE015 SET ParentNo = :Parent, Proportion = :Weight, ListSn = :Sn "
                                                                           "WHERE AssessTypeNo = :No"),
                       {{QStringLiteral("Parent"), Variant(typeNo)},
                        {QStringLiteral("Weight"), Variant(child.Weight)},
                        {QStringLiteral("Sn"), Variant(++sn)},
                        {QStringLiteral("No"), Variant(no)}});
        // The sub-type and what lies below it take the paths under their new parent.
        rebuildPaths(no);
    }
}

void TTCE015Rule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    // The order matters: setChildren reads the type's NoPath to find its ancestors, and a new type
    // has its path from this call.
    rebuildPaths(masterText("AssessTypeNo"));
    setChildren(masterText("AssessTypeNo"));
}

void TTCE015Rule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    // An edit may have changed the name or the parent, and both go into the paths of the type and
    // of those below it.
    rebuildPaths(masterText("AssessTypeNo"));
    setChildren(masterText("AssessTypeNo"));
}

void TTCE015Rule::BeforeDeleteBill()
{
    TDescribedRule::BeforeDeleteBill();
    // The dependent rows are found by the type code, so nothing is deleted when the code is empty.
    // A table name cannot be a bound parameter, which is why it is put into the text from the
    // fixed list.
    if (const QString no = masterText("AssessTypeNo"); !no.isEmpty())
        for (const char* table : {"TCE018", "TCE019"})
            bills::execute(*Connection(), QStringLiteral("DELETE FROM %1 WHERE AssessTypeNo = :No").arg(QLatin1String(table)),
                           {{QStringLiteral("No"), Variant(no)}});
}

void TTCE015Rule::MoveType(const QString& typeNo, const QString& parentNo, int sn)
{
    // The new parent and the rebuilt paths belong to one scope. If either statement throws, the
    // commit is not reached.
    TOperationScope tx(*Connection(), TOperation::OfObject(ObjectNo.toIntOr(0), 203));
    // A type moved to the top gets NULL as its parent, the same mark setChildren gives a detached
    // type. The places of its new neighbours are not renumbered here.
    bills::execute(*Connection(), QStringLiteral("UPDATE TCE015 SET ParentNo = :Parent, ListSn = :Sn WHERE AssessTypeNo = :No"),
                   {{QStringLiteral("Parent"), parentNo.isEmpty() ? Variant::null() : Variant(parentNo)},
                    {QStringLiteral("Sn"), Variant(sn)},
                    {QStringLiteral("No"), Variant(typeNo)}});
    rebuildPaths(typeNo);
    tx.commit();
}

} // namespace orvia::modules::payroll
