/*
 * Runs SQL for the rest of the program: commands, existence checks, list conversions, single
 * settings and the formulas of report items. Values travel as named arguments, while table and
 * field names, which cannot be bound, go through an identifier check before they enter a text.
 * Routines that take an optional connection fall back to the data module's, and those without one
 * use it directly. Conditions and select statements are inserted as they stand, so values inside
 * them belong in the arguments.
 */
#include "framework/data/datamodules/SqlRoutines.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/data/ado/TADOCommand.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/SqlStatement.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/formula/FormulaLexer.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"

namespace orvia {

namespace {

// Names are given without the colon: ":K0" in the text is bound as "K0". Callers set the command
// text first and bind afterwards.
void bind(TParameters& params, const SqlArgs& args)
{
    for (const auto& [name, value] : args) params.ParamByName(name).SetValue(value);
}

// A select statement is read as a derived table; anything else must be a plain name.
QString sourceText(const QString& source)
{
    // A derived table needs an alias in SQL Server, which is why TEMPVI follows the brackets.
    const QString s = source.trimmed();
    if (s.toUpper().contains(QLatin1String("SELECT"))) return QStringLiteral("(%1) TEMPVI").arg(s);
    return bills::identifier(s);
}

QString fieldText(const QString& field)
{
    // The star is not a name and would not be one to check, so it passes on its own.
    const QString f = field.trimmed();
    return f == u"*" ? f : bills::identifier(f);
}

} // namespace

// A connection given by the caller wins, which keeps work inside that caller's transaction.
// Without one and without a data module the call raises, so callers get a usable reference or an
// exception.
TADOConnection& RoutineConnection(TADOConnection* connection)
{
    if (connection) return *connection;
    if (TvqDM* dm = TvqDM::Instance()) return dm->DBConn;
    throw Exception(QStringLiteral("没有数据连接。"));
}

// True whenever the call returns; a failure can reach the caller only as an exception.
bool ExecuteSQL(const QString& text, const SqlArgs& args, TADOConnection* connection)
{
    TADOCommand command;
    command.SetConnection(&RoutineConnection(connection));
    command.SetCommandText(text);
    bind(command.Parameters(), args);
    command.Execute();
    return true;
}

void OpenDataSetSQL(const QString& text, TADODataSet& dataSet, const SqlArgs& args)
{
    dataSet.SetConnection(&RoutineConnection());
    // Closed before its text changes, so an open dataset can be reused with another query.
    dataSet.Close();
    dataSet.SetCommandText(text);
    bind(dataSet.Parameters(), args);
    dataSet.Open();
}

bool ExistsRecordOn(TADOConnection& connection, const QString& source, const QString& condition,
                    const SqlArgs& args, const QString& field)
{
    // An empty condition becomes 1=1 and asks whether the source has any row at all. All three
    // texts go in with one arg call, so a "%1" inside a condition such as LIKE 'A%1' is not taken
    // for a place mark.
    const QString text = QStringLiteral("SELECT TOP 1 %1 FROM %2 WHERE %3")
                             .arg(fieldText(field), sourceText(source), condition.trimmed().isEmpty()
                                                                            ? QStringLiteral("1=1")
                                                                            : condition);
    return !bills::openRows(connection, text, args)->IsEmpty();
}

bool ExistsRecord(const QString& source, const QString& condition, const SqlArgs& args, const QString& field)
{
    return ExistsRecordOn(RoutineConnection(), source, condition, args, field);
}

bool ColumnsExistOn(TADOConnection& connection, const QString& table, const QStringList& columns)
{
    // WHERE 1=2 fetches no rows, yet the server must still resolve every name. False covers each
    // failure alike, a lost connection or a malformed name as well as a missing column.
    try {
        for (const QString& c : columns) bills::identifier(c);
        bills::openRows(connection,
                        QStringLiteral("SELECT %1 FROM %2 WHERE 1=2").arg(columns.join(u','), bills::identifier(table)));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool DeleteWhere(const QString& table, const QString& condition, const SqlArgs& args)
{
    // An empty condition would empty the table: the caller must say which rows.
    if (condition.trimmed().isEmpty()) throw Exception(QStringLiteral("删除数据时没有给出条件。"));
    return ExecuteSQL(QStringLiteral("DELETE FROM %1 WHERE %2").arg(bills::identifier(table.trimmed()), condition), args);
}

QString GetProductNoList(const QString& vqPrdNo)
{
    // A single blank literal keeps an IN list valid when there is no product, and
    // IsBlankProductList recognises it.
    if (vqPrdNo.trimmed().isEmpty()) return QStringLiteral("' '");
    QStringList quoted;
    // Parts are quoted as they are, without trimming: 01,02 becomes '01','02', and a space after
    // the comma would stay inside the quotes.
    for (const QString& part : vqPrdNo.split(u',')) quoted << sql::quotedLiteral(part);
    return quoted.join(u',');
}

// Scans character by character, because a comma may stand inside a value. 'A','O''B' gives A and
// O'B, and '' gives one empty value. Text outside quotes is ignored, and a last value without its
// closing quote is dropped.
QStringList QuotedListValues(const QString& list)
{
    QStringList values;
    QString current;
    bool inQuote = false;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QChar c = list.at(i);
        if (c == u'\'') {
            // Two quotes in a row inside a value mean one quote character; the second is skipped
            // so that it does not end the value.
            if (inQuote && i + 1 < list.size() && list.at(i + 1) == u'\'') {
                current += c;
                ++i;
            } else if (inQuote) {
                values << current;
                current.clear();
                inQuote = false;
            } else {
                inQuote = true;
            }
        } else if (inQuote) {
            current += c;
        }
    }
    return values;
}

QString GetProductSysNoList(const QString& productList, TADOConnection* connection)
{
    // The list is an SQL list of quoted texts; it is read back into values, so
    // that none of it reaches the statement as text.
    const QStringList values = QuotedListValues(productList);
    // An IN list without members is not valid SQL, so no values means an empty answer without a
    // query. The blank literal ' ' is still a value and is looked up.
    if (values.isEmpty()) return {};
    QStringList marks;
    SqlArgs args;
    for (int i = 0; i < values.size(); ++i) {
        marks << QStringLiteral(":P%1").arg(i);
        args.emplace_back(QStringLiteral("P%1").arg(i), Variant(values.at(i)));
    }
    auto rows = bills::openRows(RoutineConnection(connection),
                                QStringLiteral("SELECT SysNo FROM TAF201 WHERE PrdNo IN (%1)").arg(marks.join(u',')), args);
    QStringList out;
    for (rows->First(); !rows->Eof(); rows->Next()) out << rows->Fields(0).AsString();
    // The system numbers come back unquoted, unlike the product list that went in.
    return out.join(u',');
}

QString GetAllMainCfg() { return GetSysCfgText(QStringLiteral("ALLMIAN")); }

QString GetMobileMessageReg(const QString& manNo)
{
    auto rows = bills::openRows(RoutineConnection(), QStringLiteral("SELECT MessageReg FROM VAX017_MobileNo WHERE ManNo = :Man"),
                                {{QStringLiteral("Man"), Variant(manNo)}});
    // An operator without a row gives an empty text, the same as an empty entry.
    return rows->IsEmpty() ? QString() : rows->Fields(0).AsString();
}

bool IsCfgProjStarted(const QString& cfgProjNo)
{
    auto rows = bills::openRows(RoutineConnection(), QStringLiteral("SELECT StartState FROM TAS082 WHERE CfgProjNo = :Proj"),
                                {{QStringLiteral("Proj"), Variant(cfgProjNo)}});
    // A project that is not listed, or whose state is null, counts as not started.
    if (rows->IsEmpty() || rows->Fields(0).IsNull()) return false;
    return rows->Fields(0).AsBoolean();
}

void CancelExpenseVerify(const QString& blKindNo, const QString& blNo)
{
    TADOStoredProc proc;
    proc.SetConnection(&RoutineConnection());
    proc.SetProcedureName(QStringLiteral("CA_CancelVerify"));
    proc.Parameters().Clear();
    // Reads the procedure's parameters from the server, so the two inputs can be filled by
    // position whatever their names are. The return value is skipped below, because counting it
    // would shift the bill kind and number by one place.
    proc.Parameters().Refresh();
    std::vector<TParameter*> inputs;
    for (int i = 0; i < proc.Parameters().Count(); ++i)
        if (proc.Parameters().Items(i).Direction != pdReturnValue) inputs.push_back(&proc.Parameters().Items(i));
    if (inputs.size() < 2) throw Exception(QStringLiteral("取消核销的存储过程参数不全。"));
    inputs[0]->SetValue(blKindNo);
    inputs[1]->SetValue(blNo);
    proc.ExecProc();
}

QStringList ReportItemFormulaUsers(const QString& reportProjNo, QStringList* itemNos)
{
    // The texts that hold the number are read; a formula uses the item when
    // one of its tokens names it whole (A1 itself, CELL[A1|..], SUM[A1] ...),
    // not when the number is part of another (BA1, A12).
    SqlArgs args;
    // The search text is escaped to match literally, in step with the ESCAPE clause of the query.
    // This is only a coarse filter: for A1 it also lets BA1 and A12 through.
    args.emplace_back(QStringLiteral("F"), Variant(LikeContainsPattern(reportProjNo)));
    // Reports and templates are joined into one list, as are their items, so a formula is found in
    // either. The loop reads the columns by position: item number, report name, item name,
    // formula.
    auto rows = bills::openRows(
        RoutineConnection(),
        QStringLiteral("SELECT TEMP2.ReportProjNo, ReportName, ReportProjName, TAF222.Expressions FROM "
                       "(SELECT ReportNo, ReportName FROM TAF220 UNION SELECT TemplateNo, TemplateName FROM TAC061) AS TEMP1 "
                       "INNER JOIN (SELECT ReportNo, ReportProjNo, ReportProjName FROM TAF221 "
                       "UNION SELECT TemplateNo, ReportProjNo, ReportProjName FROM TAC028) AS TEMP2 "
                       "ON TEMP1.ReportNo = TEMP2.ReportNo "
                       "INNER JOIN TAF222 ON TEMP2.ReportProjNo = TAF222.ReportProjNo "
                       "WHERE Expressions LIKE :F ESCAPE '\\' ORDER BY TAF222.ID"),
        args);
    QStringList users;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        if (!formula::RowsReferredTo(rows->Fields(3).AsString()).contains(reportProjNo)) continue;
        users << rows->Fields(1).AsString() + u'.' + rows->Fields(2).AsString().trimmed();
        // Added in step with the names, so both lists match by index. An item with two matching
        // formulas appears twice in each.
        if (itemNos) *itemNos << rows->Fields(0).AsString();
    }
    return users;
}

bool DeleteReportItemFormulas(const QString& reportProjNo, const std::function<bool(const QString& question)>& confirm)
{
    QStringList itemNos;
    const QStringList users = ReportItemFormulaUsers(reportProjNo, &itemNos);
    // No formula uses the item, so the answer is true and nothing is asked.
    if (users.isEmpty()) return true;
    // The last formula read stands first, as the list has always been shown.
    QString list;
    for (const QString& user : users) list.prepend(QStringLiteral("  ") + user + QStringLiteral("\r\n"));
    const QString question = QStringLiteral("清除关联该报表项目的项目公式后才能删除。是否继续？\r\n\r\n关联报表项目列表：\r\n") + list;
    // A missing confirm function counts as a refusal; nothing is deleted without a yes.
    if (!confirm || !confirm(question)) return false;
    SqlStatement del;
    // Deletes by the number of the using item, so all formula rows of a listed item go, not just
    // the one that names the report item.
    del.text = QStringLiteral("DELETE FROM TAF222 WHERE ReportProjNo IN (%1)").arg(del.bindList(QStringLiteral("Item"), itemNos));
    return ExecuteSQL(del.text, del.args);
}

} // namespace orvia
