/*
 * Keeps the templates of a report object in a row by start month, where each ends the day before
 * the next begins and the last stays open. BeforeSave validates the record and settles m_start and
 * m_previous, the state the later steps work from, so it must run before them. The steps around
 * the write then close or reopen the neighbouring template, ask the server's check, and copy or
 * delete what belongs to the template.
 */
#include "modules/statements/templates/TTAC061Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TServerClock.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::statements {

namespace {

// The parameter is named T so that the deletions in BeforeDeleteBill can embed this query and
// share one set of arguments.
const QString ItemsOfTemplate = QStringLiteral("SELECT ReportProjNo FROM TAC028 WHERE TemplateNo = :T");

Variant dayValue(const QDate& d) { return Variant(DateTime::fromQDate(d)); }

} // namespace

TTAC061Rule::TTAC061Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                         TADODataSet* list)
    : TDescribedRule(connection, descriptor, master, detail, list)
{
}

// A missing field and a null one both give an empty text, so callers need only one test.
QString TTAC061Rule::masterText(const char* field) const
{
    const TField* f = GetDatasetInfo(DatasetKind::Master)->DataSet->FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

void TTAC061Rule::BeforeSave()
{
    TADODataSet& m = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    const QString no = masterText("TemplateNo");
    const int object = m.FieldByName(QStringLiteral("ReportObjectNo")).AsInteger();
    // Cleared on each save; a number left from an earlier one would close or reopen a template
    // that has nothing to do with this record.
    m_previous.clear();
    if (SaveMode == SaveModes::Delete) {
        // The template before it is open again when the open one goes.
        if (m.FieldByName(QStringLiteral("EndDt")).IsNull()) {
            auto before = bills::openRows(*Connection(), QStringLiteral("SELECT TemplateNo FROM TAC061 WHERE ReportObjectNo = :Object AND TemplateNo <> :No "
                                                                        "ORDER BY StartDt DESC"),
                                          {{QStringLiteral("Object"), Variant(object)}, {QStringLiteral("No"), Variant(no)}});
            if (!before->IsEmpty()) m_previous = before->Fields(0).AsString().trimmed();
        }
        TDescribedRule::BeforeSave();
        return;
    }
    // The typed values are posted to the dataset first, so that the checks and masterText read the
    // trimmed name.
    if (m.State() == dsBrowse) m.Edit();
    if (TField& name = m.FieldByName(QStringLiteral("TemplateName")); !name.IsNull()) name.SetValue(name.AsString().trimmed());
    m.Post();
    checks::CheckRequiredFields(m, QStringLiteral("TemplateName,StartDt"));
    const QDate typed = m.FieldByName(QStringLiteral("StartDt")).AsDateTime().date();
    // Templates start on whole months: 2024-05-17 becomes 2024-05-01. The required check above has
    // already refused an empty start.
    m_start = QDate(typed.year(), typed.month(), 1);
    // The record's own number is excluded, so saving a template under its present name is no
    // duplicate. Names need to differ only within one object.
    auto same = bills::openRows(*Connection(), QStringLiteral("SELECT ID FROM TAC061 WHERE ReportObjectNo = :Object AND TemplateName = :Name AND "
                                                              "(:No = '' OR TemplateNo <> :No)"),
                                {{QStringLiteral("Object"), Variant(object)}, {QStringLiteral("Name"), Variant(masterText("TemplateName"))},
                                 {QStringLiteral("No"), Variant(no)}});
    if (!same->IsEmpty()) throw EDatabaseError(QStringLiteral("报表模板名称“%1”已经存在！").arg(masterText("TemplateName")));
    // The others of the object by start: the new one (or the moved start) stands after the one before it and before the next.
    auto others = bills::openRows(*Connection(), QStringLiteral("SELECT TemplateNo, StartDt FROM TAC061 WHERE ReportObjectNo = :Object AND "
                                                                "(:No = '' OR TemplateNo <> :No) AND StartDt IS NOT NULL ORDER BY StartDt"),
                                  {{QStringLiteral("Object"), Variant(object)}, {QStringLiteral("No"), Variant(no)}});
    QDate latest, next;
    for (others->First(); !others->Eof(); others->Next()) {
        const QDate start = others->Fields(1).AsDateTime().date();
        // Only a changed template may have later ones after it; a new one is measured against all.
        // With others at 2024-01 and 2024-07, a start of 2024-03 is accepted for a change, with
        // the January one before it, but refused for a new template because July is the latest.
        if (SaveMode == SaveModes::Modify && start > m_start) {
            if (!next.isValid()) next = start;
            continue;
        }
        latest = start;
        m_previous = others->Fields(0).AsString().trimmed();
    }
    // An equal month is refused too, as two templates of one object cannot start together.
    if (latest.isValid() && m_start <= latest)
        throw EDatabaseError(QStringLiteral("报表模板的启用年月必须晚于%1！").arg(latest.toString(QStringLiteral("yyyy-MM"))));
    if (next.isValid() && m_start >= next)
        throw EDatabaseError(QStringLiteral("报表模板的启用年月必须早于%1！").arg(next.toString(QStringLiteral("yyyy-MM"))));
    m.Edit();
    m.FieldByName(QStringLiteral("StartDt")).SetValue(dayValue(m_start));
    if (SaveMode == SaveModes::Append) {
        // A new template begins as the open one, whatever the record held before; its date is
        // taken from the server's clock and not the workstation's.
        m.FieldByName(QStringLiteral("EndDt")).SetValue(Variant::null());
        m.FieldByName(QStringLiteral("StopUseState")).SetValue(Variant(0));
        m.FieldByName(QStringLiteral("WorkoutMan")).SetValue(OperatorNo.isEmpty() ? Variant::null() : Variant(OperatorNo));
        m.FieldByName(QStringLiteral("WorkoutDt")).SetValue(dayValue(GetServerDateTime(Connection()).date()));
    }
    m.Post();
    TDescribedRule::BeforeSave();
}

// Ends the template found by BeforeSave on the day before the given start: a start of 2024-07-01
// gives 2024-06-30. With no template before it, nothing is written.
void TTAC061Rule::closeTemplateBefore(const QString& templateNo, const QDate& start)
{
    if (m_previous.isEmpty()) return;
    bills::execute(*Connection(), QStringLiteral("UPDATE TAC061 SET EndDt = :End WHERE TemplateNo = :Previous AND TemplateNo <> :No"),
                   {{QStringLiteral("End"), dayValue(start.addDays(-1))}, {QStringLiteral("Previous"), Variant(m_previous)},
                    {QStringLiteral("No"), Variant(templateNo)}});
}

void TTAC061Rule::BeforeAppendPost()
{
    TDescribedRule::BeforeAppendPost();
    TADODataSet& m = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    // Read after the base step and given the prefix once: "0012" becomes "M0012", while a number
    // that already starts with M stays. The statement below must use the final number.
    QString number = masterText("TemplateNo");
    if (!number.startsWith(u'M')) {
        number.prepend(u'M');
        m.Edit();
        m.FieldByName(QStringLiteral("TemplateNo")).SetValue(number);
        m.Post();
    }
    // The open one closes before the new one is written: one open template per object at every moment.
    bills::execute(*Connection(), QStringLiteral("UPDATE TAC061 SET EndDt = :End WHERE ReportObjectNo = :Object AND EndDt IS NULL AND TemplateNo <> :No"),
                   {{QStringLiteral("End"), dayValue(m_start.addDays(-1))},
                    {QStringLiteral("Object"), Variant(m.FieldByName(QStringLiteral("ReportObjectNo")).AsInteger())},
                    {QStringLiteral("No"), Variant(number)}});
}

// Passes the record's key and the kind of change to the server procedure. The key comes from the
// master dataset, so the number must be final by then.
void TTAC061Rule::checkOnServer(const char* mode)
{
    bills::callProcedure(*Connection(), QStringLiteral("CheckStatementRecord;1"),
                         {{QStringLiteral("@Kind"), Variant(QStringLiteral("TAC061"))}, {QStringLiteral("@Key"), Variant(masterText("TemplateNo"))},
                          {QStringLiteral("@Mode"), Variant(QString::fromLatin1(mode))}});
}

void TTAC061Rule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    checkOnServer("APPEND");
    // Copying waits until the new row is written and checked, since the procedure is given the new
    // template's number as its target.
    if (!CopyFromTemplateNo.isEmpty())
        bills::callProcedure(*Connection(), QStringLiteral("RAC061;1"),
                             {{QStringLiteral("@TemplateNo"), Variant(masterText("TemplateNo"))},
                              {QStringLiteral("@SourceTemplateNo"), Variant(CopyFromTemplateNo)}});
}

void TTAC061Rule::BeforeEditPost()
{
    TDescribedRule::BeforeEditPost();
    closeTemplateBefore(masterText("TemplateNo"), m_start);
    // The start as it was: a closed month's template keeps its start.
    checkOnServer("MODIFY");
}

void TTAC061Rule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    // Asked a second time because the row now holds the new values, whereas the call in
    // BeforeEditPost came before the write.
    checkOnServer("MODIFY");
}

// Runs the server's check first, then clears the dependent tables, and last passes the open place
// back to the template before.
void TTAC061Rule::BeforeDeleteBill()
{
    TDescribedRule::BeforeDeleteBill();
    checkOnServer("DELETE");
    const bills::SqlArgs key{{QStringLiteral("T"), Variant(masterText("TemplateNo"))}};
    const QString items = QStringLiteral("(") + ItemsOfTemplate + u')';
    // The order matters: TAC071 is found through TAC070, and three of the tables through the items
    // in TAC028, so each must be cleared before the rows that lead to it. TAC028 therefore goes
    // last.
    for (const QString& text :
         QStringList{QStringLiteral("DELETE FROM TAC071 WHERE FinanceDataID IN (SELECT FinanceDataID FROM TAC070 WHERE ReportTemplateNo = :T)"),
          QStringLiteral("DELETE FROM TAC070 WHERE ReportTemplateNo = :T"),
          QStringLiteral("DELETE FROM TCC029 WHERE NewTemplateNo = :T OR PrimaryTemplateNo = :T"),
          QStringLiteral("DELETE FROM TAC029 WHERE ReportProjNo IN ") + items,
          QStringLiteral("DELETE FROM TAC037 WHERE CashProjNo IN ") + items,
          QStringLiteral("DELETE FROM TAF222 WHERE ReportProjNo IN ") + items,
          QStringLiteral("DELETE FROM TAC028 WHERE TemplateNo = :T")})
        bills::execute(*Connection(), text, key);
    // Empty when the template had already ended or was the object's only one; there is then
    // nothing to reopen.
    if (m_previous.isEmpty()) return;
    // The going row leaves the open place before the one before takes it.
    bills::execute(*Connection(), QStringLiteral("UPDATE TAC061 SET EndDt = StartDt WHERE TemplateNo = :T"), key);
    bills::execute(*Connection(), QStringLiteral("UPDATE TAC061 SET EndDt = NULL WHERE TemplateNo = :Previous"),
                   {{QStringLiteral("Previous"), Variant(m_previous)}});
}

} // namespace orvia::modules::statements
