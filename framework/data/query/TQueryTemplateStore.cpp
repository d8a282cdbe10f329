/*
 * Reads and maintains one object's query templates and one operator's personal list of them.
 * Templates are written and removed by server procedures, while the list in TAF344 is changed here
 * by statements grouped in transactions. OperatorTemplates and AllTemplates both go through rows,
 * which turns a result set into QueryTemplateRow values. A template must already be in the
 * operator's list before SetOperatorOrder or SetEnterTemplate can affect it, since both only
 * update existing TAF344 rows.
 */
#include "framework/data/query/TQueryTemplateStore.h"

#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/query/QuerySql.h"
#include "platform/db/Field.h"

namespace orvia {

namespace {

QString text(const TDataSet& ds, const char* field) { return ds.FieldByName(QString::fromLatin1(field)).AsString(); }

} // namespace

TQueryTemplateStore::TQueryTemplateStore(TADOConnection& connection, QString objectNo, QString handlerNo)
    : m_connection(connection), m_objectNo(std::move(objectNo)), m_handlerNo(std::move(handlerNo))
{
}

// Pass ofOperator as true exactly when the SQL names :UserNo: the values go straight to openRows
// here, without the filtering that querysql::execute does.
std::vector<QueryTemplateRow> TQueryTemplateStore::rows(const QString& sql, bool ofOperator) const
{
    bills::SqlArgs args{{QStringLiteral("ObjectNo"), m_objectNo}};
    if (ofOperator) args.emplace_back(QStringLiteral("UserNo"), m_handlerNo);
    auto ds = bills::openRows(m_connection, sql, args);
    std::vector<QueryTemplateRow> out;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        QueryTemplateRow r;
        r.TemplateNo = text(*ds, "ReportTemplateNo");
        r.Name = text(*ds, "ReportTemplateName");
        r.Description = text(*ds, "ReportTemplateExp");
        r.HandlerNo = text(*ds, "ReportHandlerNo");
        r.Document = text(*ds, "ReportFilterComponentMessage");
        r.DirectRun = ds->FieldByName(QStringLiteral("IfService")).AsBoolean();
        // Only the join with TAF344 delivers this column. For AllTemplates it is absent, and
        // EnterMark keeps its default of false.
        if (TField* mark = ds->FindField(QStringLiteral("IfEnterListMark"))) r.EnterMark = mark->AsBoolean();
        r.ListNo = ds->FieldByName(QStringLiteral("ListNo")).AsInteger();
        out.push_back(std::move(r));
    }
    return out;
}

// The inner join drops list entries whose template no longer exists. Rows with a filled
// ReportTotalField are left out as well. Entries with equal ListSn fall back to the order of their
// ID.
std::vector<QueryTemplateRow> TQueryTemplateStore::OperatorTemplates() const
{
    return rows(QStringLiteral(
        "SELECT TAF225.*, TAF344.IfEnterListMark FROM TAF344 INNER JOIN TAF225 ON TAF344.ReportTemplateNo = "
        "TAF225.ReportTemplateNo WHERE TAF344.UserNo = :UserNo AND TAF225.ReportObjectNo = :ObjectNo AND "
        "TAF225.ObjectKind = 2 AND (TAF225.ReportTotalField = '' OR TAF225.ReportTotalField IS NULL) "
        "ORDER BY TAF344.ListSn, TAF344.ID"),
                true);
}

// Unlike OperatorTemplates, this does not look at ReportTotalField, so it can return a template
// that the operator's list query leaves out.
std::vector<QueryTemplateRow> TQueryTemplateStore::AllTemplates() const
{
    return rows(QStringLiteral("SELECT * FROM TAF225 WHERE ObjectKind = 2 AND ReportObjectNo = :ObjectNo "
                               "ORDER BY ListNo, ReportTemplateNo"),
                false);
}

// The maximum runs over all TAF225 rows of the object, not just query templates. A highest ListNo
// of 7 gives 8, and a row without a ListNo counts as 0.
QString TQueryTemplateStore::NextListNo() const
{
    auto ds = bills::openRows(m_connection,
                              QStringLiteral("SELECT MAX(ISNULL(ListNo, 0)) + 1 AS MaxListNo FROM TAF225 "
                                             "WHERE ReportObjectNo = :ObjectNo"),
                              {{QStringLiteral("ObjectNo"), m_objectNo}});
    const QString next = ds->FieldByName(QStringLiteral("MaxListNo")).AsString();
    // With no rows MAX yields NULL, which reads as empty text, so numbering starts at 1.
    return next.isEmpty() ? QStringLiteral("1") : next;
}

// New and existing templates take the same call, and templateNo tells the procedure which it is. A
// caller that goes on working with the template needs the returned number, because a new one is
// not known beforehand.
QString TQueryTemplateStore::Save(const QString& templateNo, const QString& name, const QString& description,
                                  const QString& document, bool directRun, const QString& serviceSql,
                                  const QString& listTable) const
{
    // The server numbers a new one and decides who may overwrite one.
    auto call = bills::callProcedure(m_connection, QStringLiteral("QueryTemplateSave;1"),
                                     {{QStringLiteral("@TemplateNo"), templateNo.trimmed()},
                                      {QStringLiteral("@ObjectNo"), m_objectNo},
                                      {QStringLiteral("@Name"), name},
                                      {QStringLiteral("@Exp"), description},
                                      {QStringLiteral("@Doc"), document},
                                      {QStringLiteral("@Service"), Variant(directRun ? 1 : 0)},
                                      {QStringLiteral("@Sql"), serviceSql},
                                      {QStringLiteral("@ChsNo"), listTable}});
    // The procedure reports the number through its @Written parameter; a missing value becomes
    // empty text, the sign that nothing was written.
    return call->Parameters().ParamByName(QStringLiteral("@Written")).Value.toStringOr(QString()).trimmed();
}

// The number is sent as an integer, so text that is not numeric goes out as 0.
void TQueryTemplateStore::Delete(const QString& templateNo) const
{
    bills::callProcedure(m_connection, QStringLiteral("QueryTemplateDelete;1"), {{QStringLiteral("@TemplateNo"), Variant(templateNo.toInt())}});
}

// Works by difference: entries no longer wanted are deleted, missing ones inserted, and those in
// both lists keep their ListSn and default mark. The order of templateNos is therefore not applied
// to kept entries; SetOperatorOrder does that. An empty list removes all the operator's entries
// for the object.
void TQueryTemplateStore::SetOperatorList(const QStringList& templateNos) const
{
    const bills::SqlArgs who{{QStringLiteral("UserNo"), m_handlerNo}, {QStringLiteral("ObjectNo"), m_objectNo}};
    auto ds = bills::openRows(m_connection,
                              QStringLiteral("SELECT ReportTemplateNo FROM TAF344 WHERE UserNo = :UserNo AND "
                                             "ReportObjectNo = :ObjectNo"),
                              who);
    QStringList present;
    for (ds->First(); !ds->Eof(); ds->Next()) present << ds->Fields(0).AsString();
    TADOTransaction tx(m_connection);
    // Numbers are compared as text, so templateNos must spell them as the column reads: "05" would
    // not be recognised as "5".
    for (const QString& no : present)
        if (!templateNos.contains(no)) {
            bills::SqlArgs args = who;
            args.emplace_back(QStringLiteral("No"), Variant(no.toInt()));
            querysql::execute(m_connection,
                           QStringLiteral("DELETE FROM TAF344 WHERE UserNo = :UserNo AND ReportObjectNo = :ObjectNo AND "
                                          "ReportTemplateNo = :No"),
                           args);
        }
    // Counts the entries found before the deletions. With 3, 5 and 8 present and 5 and 9 wanted, 3
    // and 8 go, 5 stays as it is and 9 gets ListSn 4.
    int sn = int(present.size());
    for (const QString& no : templateNos)
        if (!present.contains(no)) {
            // Each statement starts from a fresh copy of the shared values, so :No and :Sn are not
            // added twice.
            bills::SqlArgs args = who;
            args.emplace_back(QStringLiteral("No"), Variant(no.toInt()));
            args.emplace_back(QStringLiteral("Sn"), Variant(++sn));
            querysql::execute(m_connection,
                           QStringLiteral("INSERT INTO TAF344 (UserNo, ReportObjectNo, ReportTemplateNo, IfEnterListMark, "
                                          "ListSn) VALUES (:UserNo, :ObjectNo, :No, 0, :Sn)"),
                           args);
        }
    tx.commit();
}

// Passing 8 then 5 gives template 8 ListSn 1 and template 5 ListSn 2. A number outside the
// operator's list updates no row, and entries not passed keep their old ListSn, so pass the
// complete list.
void TQueryTemplateStore::SetOperatorOrder(const QStringList& templateNos) const
{
    TADOTransaction tx(m_connection);
    for (qsizetype k = 0; k < templateNos.size(); ++k)
        querysql::execute(m_connection,
                       QStringLiteral("UPDATE TAF344 SET ListSn = :Sn WHERE UserNo = :UserNo AND ReportObjectNo = :ObjectNo "
                                      "AND ReportTemplateNo = :No"),
                       {{QStringLiteral("Sn"), Variant(int(k) + 1)},
                        {QStringLiteral("UserNo"), m_handlerNo},
                        {QStringLiteral("ObjectNo"), m_objectNo},
                        {QStringLiteral("No"), Variant(templateNos[k].toInt())}});
    tx.commit();
}

// Clearing all marks first leaves no second default behind. If the template is not in the
// operator's list, the second update finds no row and the operator ends up without a default.
void TQueryTemplateStore::SetEnterTemplate(const QString& templateNo) const
{
    const bills::SqlArgs who{{QStringLiteral("UserNo"), m_handlerNo}, {QStringLiteral("ObjectNo"), m_objectNo}};
    TADOTransaction tx(m_connection);
    querysql::execute(m_connection,
                   QStringLiteral("UPDATE TAF344 SET IfEnterListMark = 0 WHERE UserNo = :UserNo AND ReportObjectNo = :ObjectNo"),
                   who);
    if (!templateNo.isEmpty()) {
        bills::SqlArgs args = who;
        args.emplace_back(QStringLiteral("No"), Variant(templateNo.toInt()));
        querysql::execute(m_connection,
                       QStringLiteral("UPDATE TAF344 SET IfEnterListMark = 1 WHERE UserNo = :UserNo AND "
                                      "ReportObjectNo = :ObjectNo AND ReportTemplateNo = :No"),
                       args);
    }
    tx.commit();
}

// False also when the template does not exist. The handler number must match exactly, as neither
// side is trimmed.
bool TQueryTemplateStore::IsMaker(const QString& templateNo) const
{
    auto ds = bills::openRows(m_connection,
                              QStringLiteral("SELECT ReportHandlerNo FROM TAF225 WHERE ReportTemplateNo = :No"),
                              {{QStringLiteral("No"), Variant(templateNo.toInt())}});
    return !ds->IsEmpty() && ds->Fields(0).AsString() == m_handlerNo;
}

// Does not filter on ObjectKind, so a report layout of the object counts as well as a query
// template.
bool TQueryTemplateStore::HasAnyTemplate() const
{
    auto ds = bills::openRows(m_connection,
                              QStringLiteral("SELECT ReportHandlerNo FROM TAF225 WHERE ReportObjectNo = :ObjectNo"),
                              {{QStringLiteral("ObjectNo"), m_objectNo}});
    return !ds->IsEmpty();
}

// The result is flat: 12,L,15,R becomes four entries, number and side in turn.
// QueryTemplateXml::Apply can therefore look up a condition number directly in it.
QStringList TQueryTemplateStore::Layout() const
{
    auto ds = bills::openRows(m_connection,
                              QStringLiteral("SELECT QueryCondIndividuation FROM TAF337 WHERE ObjectNo = :ObjectNo"),
                              {{QStringLiteral("ObjectNo"), m_objectNo}});
    if (ds->IsEmpty()) return {};
    const QString t = ds->Fields(0).AsString().trimmed();
    return t.isEmpty() ? QStringList() : t.split(u',');
}

// Joins with the comma that Layout splits on. An empty list sends empty text, which Layout reads
// as no layout.
void TQueryTemplateStore::SaveLayout(const QStringList& pairs) const
{
    // Through the server's procedure: it checks the configure right and leaves
    // the row's other layout texts as they are.
    bills::callProcedure(m_connection, QStringLiteral("SaveObjectIndividuation;1"),
                         {{QStringLiteral("@ObjectNo"), m_objectNo},
                          {QStringLiteral("@ColumnName"), QStringLiteral("QueryCondIndividuation")},
                          {QStringLiteral("@Text"), pairs.join(u',')}});
}

} // namespace orvia
