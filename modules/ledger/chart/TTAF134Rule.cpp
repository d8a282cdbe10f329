/*
 * Keeps a subject of TAF134 consistent around its save and delete. BeforeSave copies the stored
 * row into m_stored, tidies and checks the master record and then hands on to the base. The post
 * hooks rebuild the tree paths and align the TCC023 items with the parent; after an edit they also
 * compare the record with m_stored to pass marks down and log a rename. SetSubtreeMark and
 * UsedInSubtree take a subject number instead and touch neither the master record nor m_stored.
 * Subtrees are found by the prefix of NoPath.
 */
#include "modules/ledger/chart/TTAF134Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/rights/TOperationScope.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::ledger {

namespace {

// The rows of a subtree: the path begins with the head's path (its trailing
// slash keeps "/SB1/" from taking "/SB12/").
const QString InSubtree = QStringLiteral("LEFT(NoPath, LEN(:Path)) = :Path");

} // namespace

TTAF134Rule::TTAF134Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* list)
    : TDescribedRule(connection, descriptor, master, nullptr, list)
{
}

// Gives an empty string for a missing field as well as for a null one, so callers need only test
// for emptiness. The text is trimmed and can differ from the raw field value.
QString TTAF134Rule::masterText(const char* field) const
{
    const TField* f = GetDatasetInfo(DatasetKind::Master)->DataSet->FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

bool TTAF134Rule::UsedInSubtree(const QString& subjectNo) const
{
    auto path = bills::openRows(*Connection(), QStringLiteral("SELECT NoPath FROM TAF134 WHERE SubjectNo = :No"),
                                {{QStringLiteral("No"), Variant(subjectNo)}});
    // An unknown subject, or one without a path, counts as unused. Going on with an empty path
    // would match every row that has a path, since LEFT(NoPath, 0) equals the empty string.
    if (path->IsEmpty() || path->Fields(0).AsString().trimmed().isEmpty()) return false;
    // The prefix test has to name the joined subject table, so the alias is put into a copy of
    // InSubtree; the constant itself stays plain for the single-table updates. With the path
    // "/SB1/", a row naming a subject at "/SB1/SB12/" is found, because its first five characters
    // are the same.
    auto used = bills::openRows(*Connection(),
                                QStringLiteral("SELECT 1 AS Found FROM TCC002 L INNER JOIN TAF134 S ON S.SubjectNo = L.SubjectNo WHERE ") +
                                    QString(InSubtree).replace(QLatin1String("NoPath"), QLatin1String("S.NoPath")),
                                {{QStringLiteral("Path"), Variant(path->Fields(0).AsString().trimmed())}});
    return !used->IsEmpty();
}

void TTAF134Rule::BeforeSave()
{
    TADODataSet& m = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    // Cleared on each save, so that an append or a row that is not found leaves found false.
    // AfterEditPost would otherwise compare with the values of an earlier save.
    m_stored = {};
    if (SaveMode != SaveModes::Append) {
        // The values before this edit come from the stored row, not from the form.
        auto stored = bills::openRows(*Connection(),
                                      QStringLiteral("SELECT SubjectName, NoPath, CACalcMark, DeptCalcMark FROM TAF134 WHERE SubjectNo = :No"),
                                      {{QStringLiteral("No"), Variant(masterText("SubjectNo"))}});
        if (!stored->IsEmpty())
            m_stored = {true, stored->Fields(0).AsString().trimmed(), stored->Fields(1).AsString().trimmed(),
                        stored->Fields(2).AsInteger() == 1, stored->Fields(3).AsInteger() == 1};
    }
    // A delete leaves here, before the trimming, the defaults and the field checks, so an
    // incomplete record is not held back by them.
    if (SaveMode == SaveModes::Delete) {
        // Subjects below it, vouchers and openings keep it: the server asks inside the delete.
        TDescribedRule::BeforeSave();
        return;
    }
    // Fields can be written only in an editing state. The Post further down ends it, so the checks
    // after it read the tidied values.
    if (m.State() == dsBrowse) m.Edit();
    for (const char* field : {"SubjectCode", "SubjectName"})
        if (TField& f = m.FieldByName(QString::fromLatin1(field)); !f.IsNull()) f.SetValue(f.AsString().trimmed());
    // A blank reference becomes null, so that "none" is stored in one way only.
    for (const char* field : {"SubjectTypeNo", "ParentSubjectNo", "ExteriorMoneyNo"})
        if (TField& f = m.FieldByName(QString::fromLatin1(field)); !f.IsNull() && f.AsString().trimmed().isEmpty()) f.SetValue(Variant::null());
    // Only a null side gets the default of 1. Another wrong value, such as 0, is kept and then
    // refused by the check after the post.
    TField& side = m.FieldByName(QStringLiteral("JDOrientation"));
    if (side.IsNull()) side.SetValue(Variant(1));
    if (m.FieldByName(QStringLiteral("StartState")).IsNull()) m.FieldByName(QStringLiteral("StartState")).SetValue(Variant(1));
    m.Post();
    checks::CheckRequiredFields(m, QStringLiteral("SubjectCode,SubjectName,SubjectTypeNo"));
    if (side.AsInteger() != 1 && side.AsInteger() != -1) throw EDatabaseError(QStringLiteral("科目的余额方向只能是借方或贷方。"));
    // Codes compare as the account set compares them: without regard to case.
    auto same = bills::openRows(*Connection(), QStringLiteral("SELECT SubjectName FROM TAF134 WHERE UPPER(SubjectCode) = UPPER(:Code) AND "
                                                              "(:No = '' OR SubjectNo <> :No)"),
                                {{QStringLiteral("Code"), Variant(masterText("SubjectCode"))}, {QStringLiteral("No"), Variant(masterText("SubjectNo"))}});
    // The subject's own row is left out by its number, so changing its code from "a01" to "A01" is
    // no duplicate. While the number is still empty, every row is compared.
    if (!same->IsEmpty())
        throw EDatabaseError(QStringLiteral("科目编码“%1”已被科目“%2”使用！").arg(masterText("SubjectCode"), same->Fields(0).AsString().trimmed()));
    const QString parent = masterText("ParentSubjectNo");
    if (!parent.isEmpty()) {
        auto up = bills::openRows(*Connection(), QStringLiteral("SELECT NoPath FROM TAF134 WHERE SubjectNo = :No"), {{QStringLiteral("No"), Variant(parent)}});
        // Under itself or its own branch the tree-path procedure refuses it inside the save.
        if (up->IsEmpty()) throw EDatabaseError(QStringLiteral("上级科目不存在！"));
    }
    TDescribedRule::BeforeSave();
}

// The prefix is added once: "12" becomes "SB12", and a number that already begins with "SB" stays
// as it is. This happens before the append is posted, so the paths and calculation items written
// afterwards use the full number.
void TTAF134Rule::BeforeAppendPost()
{
    TDescribedRule::BeforeAppendPost();
    TADODataSet& m = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    const QString number = masterText("SubjectNo");
    if (!number.startsWith(u"SB")) {
        m.Edit();
        m.FieldByName(QStringLiteral("SubjectNo")).SetValue(QString(QStringLiteral("SB") + number));
        m.Post();
    }
}

// The call passes column names and the subject's number, but not the new parent or name, so both
// hooks make it after the post.
void TTAF134Rule::rebuildPaths()
{
    ExecUpdateTreePath(QStringLiteral("TAF134"), QStringLiteral("SubjectNo"), Variant(masterText("SubjectNo")), QStringLiteral("SubjectName"),
                       QStringLiteral("ParentSubjectNo"), QStringLiteral("NoPath"), QStringLiteral("NamePath"), QStringLiteral("SubjectLevel"),
                       Connection());
}

void TTAF134Rule::CopyParentCalcItems()
{
    const QString parent = masterText("ParentSubjectNo");
    if (parent.isEmpty()) return;
    const std::pair<QString, Variant> own{QStringLiteral("Own"), Variant(masterText("SubjectNo"))}, up{QStringLiteral("Parent"), Variant(parent)};
    // Stopping here protects the subject's own items: with a parent that has none, the delete
    // below would clear them and the insert would add nothing.
    if (bills::openRows(*Connection(), QStringLiteral("SELECT 1 AS Found FROM TCC023 WHERE SubjectID = :Parent"), {up})->IsEmpty()) return;
    // Deleting first makes the result an exact copy without duplicates: own items A and B under a
    // parent with B and C end as B and C.
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TCC023 WHERE SubjectID = :Own"), {own});
    bills::execute(*Connection(), QStringLiteral("INSERT INTO TCC023 (CalcProjNo, SubjectID) SELECT CalcProjNo, :Own FROM TCC023 WHERE SubjectID = :Parent"),
                   {own, up});
}

void TTAF134Rule::DeleteCalcItems()
{
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TCC023 WHERE SubjectID = :No"), {{QStringLiteral("No"), Variant(masterText("SubjectNo"))}});
}

void TTAF134Rule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    rebuildPaths();
    CopyParentCalcItems();
}

void TTAF134Rule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    rebuildPaths();
    TADODataSet& m = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    // The clearing comes before the copy, so a subject whose project mark is off still ends with
    // its parent's items if the parent has some.
    if (m.FieldByName(QStringLiteral("CalcProjMark")).AsInteger() != 1) DeleteCalcItems();
    CopyParentCalcItems();
    const bool party = m.FieldByName(QStringLiteral("CACalcMark")).AsInteger() == 1;
    const bool dept = m.FieldByName(QStringLiteral("DeptCalcMark")).AsInteger() == 1;
    // A change of either mark writes both. If the party mark is turned on while the department
    // mark is off, a matched row below that had its department mark on loses it.
    if (m_stored.found && (party != m_stored.party || dept != m_stored.dept) && !m_stored.noPath.isEmpty())
        bills::execute(*Connection(), QStringLiteral("UPDATE TAF134 SET CACalcMark = :Party, DeptCalcMark = :Dept WHERE ") + InSubtree,
                       {{QStringLiteral("Party"), Variant(party ? 1 : 0)}, {QStringLiteral("Dept"), Variant(dept ? 1 : 0)},
                        {QStringLiteral("Path"), Variant(m_stored.noPath)}});
    // The log keeps the old name, as the new one stands in the subject itself. Both are compared
    // trimmed, so a change of outer blanks alone is not logged. The date is the server's, without
    // the time.
    if (m_stored.found && m_stored.name != masterText("SubjectName"))
        bills::execute(*Connection(),
                       QStringLiteral("INSERT INTO TAS061 (NoType, No, PrimaryName, HandlerNo, HandleTime) VALUES ('6', :No, :Old, :Man, :Day)"),
                       {{QStringLiteral("No"), Variant(masterText("SubjectNo"))}, {QStringLiteral("Old"), Variant(m_stored.name)},
                        {QStringLiteral("Man"), Variant(OperatorNo)},
                        {QStringLiteral("Day"), Variant(GetServerDateTime(Connection()).date().toString(QStringLiteral("yyyy-MM-dd")))}});
}

void TTAF134Rule::BeforeDeleteBill()
{
    TDescribedRule::BeforeDeleteBill();
    // The server refuses inside the delete's batch while vouchers or openings name it.
    bills::callProcedure(*Connection(), QStringLiteral("CheckRecordUnused;1"),
                         {{QStringLiteral("@Kind"), Variant(QStringLiteral("TAF134"))}, {QStringLiteral("@Key"), Variant(masterText("SubjectNo"))}});
    // The rows that depend on the subject go only after the check above, so an error raised there
    // leaves them in place.
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TAC037 WHERE SubjectNo = :No"), {{QStringLiteral("No"), Variant(masterText("SubjectNo"))}});
    DeleteCalcItems();
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TAC027 WHERE AcctSubjectNo = :No"), {{QStringLiteral("No"), Variant(masterText("SubjectNo"))}});
}

void TTAF134Rule::SetSubtreeMark(const QString& subjectNo, const QString& markField, bool on)
{
    static const QStringList marks{QStringLiteral("CACalcMark"), QStringLiteral("DeptCalcMark"), QStringLiteral("CalcProjMark"),
                                   QStringLiteral("NonHandcraftVoucherMark")};
    // A column name cannot be a query parameter and is put into the SQL text below, so this list
    // decides which columns the method can write.
    if (!marks.contains(markField)) throw EDatabaseError(QStringLiteral("不能设置科目标识“%1”。").arg(markField));
    auto path = bills::openRows(*Connection(), QStringLiteral("SELECT NoPath FROM TAF134 WHERE SubjectNo = :No"),
                                {{QStringLiteral("No"), Variant(subjectNo)}});
    // Without this test an empty path would spread the mark over the whole chart.
    if (path->IsEmpty() || path->Fields(0).AsString().trimmed().isEmpty()) throw EDatabaseError(QStringLiteral("请选择一个科目！"));
    TOperationScope tx(*Connection(), TOperation::OfObject(ObjectNo.toIntOr(0), 203));
    // The update bypasses the master dataset, so a form showing the mark has to read it again.
    // Switching CalcProjMark off this way leaves the TCC023 rows alone; they are cleared in
    // AfterEditPost.
    bills::execute(*Connection(), QStringLiteral("UPDATE TAF134 SET %1 = :On WHERE ").arg(markField) + InSubtree,
                   {{QStringLiteral("On"), Variant(on ? 1 : 0)}, {QStringLiteral("Path"), Variant(path->Fields(0).AsString().trimmed())}});
    tx.commit();
}

} // namespace orvia::modules::ledger
