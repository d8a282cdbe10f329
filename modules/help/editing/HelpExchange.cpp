/*
 * Turns help rows with their dictionary texts into SQL statement lines and passes such a text to
 * the server for import. ReadExportedRows collects the chosen rows, HelpScriptLines writes them
 * out, and ImportHelpScript sends a script to a stored procedure and returns its answer. The lines
 * are only built here, never executed.
 */
#include "modules/help/editing/HelpExchange.h"

#include "framework/data/ado/TADOConnection.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"

namespace orvia::help {

namespace {

// The file is read by other installations as statements: its values stand quoted in the text.
QString literal(const QString& value) { return sql::doubledQuotes(value); }

} // namespace

QStringList HelpScriptLines(const QList<ExportedHelpRow>& rows)
{
    QStringList lines;
    for (const ExportedHelpRow& r : rows) {
        // The old row goes first, so a script can be applied again without doubling it. It is
        // found by key, class and name instead of its ID, as IDs differ between installations.
        lines << QStringLiteral(" Delete From TAF301 Where FormsNo = '%1' AND Cls='%2' AND HelpName='%3' ")
                     .arg(literal(r.formsNo), literal(r.cls), literal(r.helpName));
        // The values go into one arg call, which fills the places in a single pass; with chained
        // calls, a "%2" inside a help name would be replaced too.
        lines << QStringLiteral(" InSert Into TAF301(FormsNo,Cls,HelpName,HelpPhraseNo,ListSn,FormsName) Values('%1','%2','%3','%4','%5','%6') ")
                     .arg(literal(r.formsNo), literal(r.cls), literal(r.helpName), literal(r.helpPhraseNo), QString::number(r.listSn),
                          literal(r.formsName));
        if (r.helpPhraseNo.trimmed().isEmpty()) continue;
        // Rows linked to the same text repeat this pair of lines; the delete frees the number
        // before each insert. An unlinked row ends after its first two lines.
        lines << QStringLiteral(" Delete From TAF302 Where PhraseNo='%1' ").arg(literal(r.helpPhraseNo));
        lines << QStringLiteral(" Insert Into TAF302(PhraseNo,PhraseName,PhraseText,SysName) Values('%1','%2','%3','%4') ")
                     .arg(literal(r.helpPhraseNo), literal(r.phraseName), literal(r.phraseText), literal(r.sysName));
    }
    return lines;
}

QList<ExportedHelpRow> ReadExportedRows(TADOConnection& connection, const QString& formsNo, const QString& cls, const QStringList& ids)
{
    // The left join keeps rows that have no dictionary text.
    auto rows = bills::openRows(
        connection,
        QStringLiteral("SELECT TAF301.ID, TAF301.FormsNo, TAF301.Cls, TAF301.HelpPhraseNo, TAF301.HelpName, TAF301.ListSn, TAF301.FormsName, "
                       "TAF302.PhraseName, TAF302.PhraseText, TAF302.SysName FROM TAF301 LEFT JOIN TAF302 ON TAF301.HelpPhraseNo = TAF302.PhraseNo "
                       "WHERE TAF301.FormsNo = :FormsNo AND TAF301.Cls = :Cls"),
        {{QStringLiteral("FormsNo"), Variant(formsNo)}, {QStringLiteral("Cls"), Variant(cls)}});
    QList<ExportedHelpRow> out;
    // The result follows the order of the ids, not that of the query. An id outside this key and
    // class is skipped without notice.
    for (const QString& id : ids) {
        if (!rows->Locate(QStringLiteral("ID"), Variant(id.toInt()))) continue;
        const auto text = [&](const char* f) { return rows->FieldByName(QString::fromLatin1(f)).AsString(); };
        out << ExportedHelpRow{text("FormsNo"),  text("Cls"),        text("HelpName"),  text("HelpPhraseNo"), text("FormsName"),
                               rows->FieldByName(QStringLiteral("ListSn")).AsInteger(), text("PhraseName"), text("PhraseText"),
                               text("SysName")};
    }
    return out;
}

QString ImportHelpScript(TADOConnection& connection, const QString& text)
{
    TADOStoredProc proc;
    proc.SetConnection(&connection);
    proc.SetProcedureName(QStringLiteral("ImportHelpScript;1"));
    // Refresh fetches the procedure's parameters, so it has to run before one is looked up by
    // name.
    proc.Parameters().Refresh();
    proc.Parameters().ParamByName(QStringLiteral("@Script")).SetValue(text);
    proc.Open();
    // The answer is the first field of the first row; without a result row it is an empty string.
    return proc.Active() && !proc.IsEmpty() ? proc.Fields(0).AsString() : QString();
}

} // namespace orvia::help
