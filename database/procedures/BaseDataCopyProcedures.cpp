#include "database/procedures/AccountSetProcedures.h"

#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/RightsAdministration.h"
#include "database/procedures/SwitchProcedures.h"
#include "database/schema/Schema.h"
#include "platform/core/Exceptions.h"

#include <QSet>

namespace orvia::procedures {

namespace {

// The basic-data tables that may be copied, in the order they are copied (a
// table after those its rows refer to), each with its key and the rows taken.
struct CopiedTable {
    const char* code;
    const char* key;
    const char* condition;
    std::initializer_list<const char*> needs; // copied with it
};
const CopiedTable CopyList[] = {
    {"TAF066", "DeptNo", "", {}},
    {"TAF074", "EmpNo", "EmpNo > '0'", {"TAF066"}},
    {"TAF075", "BrdClsNo", "", {}},
    {"TAF065", "PrdCatenaNo", "", {"TAF075"}},
    {"TAF068", "PrdWithinNo", "", {"TAF065", "TAF075"}},
};

const CopiedTable* copiedTable(const QString& code)
{
    for (const CopiedTable& t : CopyList)
        if (code.compare(QString::fromLatin1(t.code), Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

// The chosen tables with those they need.
QSet<QString> withNeeds(const QStringList& chosen)
{
    QSet<QString> out;
    std::vector<QString> todo(chosen.begin(), chosen.end());
    while (!todo.empty()) {
        const QString code = todo.back().toUpper();
        todo.pop_back();
        const CopiedTable* t = copiedTable(code);
        if (!t) throw EDatabaseError(QStringLiteral("基础表 %1 不能同步。").arg(code));
        if (out.contains(code)) continue;
        out.insert(code);
        for (const char* n : t->needs) todo.push_back(QString::fromLatin1(n));
    }
    return out;
}

// Copies the rows of one table from the source; a key the account set has
// already stops the copy, naming it. Returns the rows copied.
int copyTable(db::Connection& source, db::Connection& target, const CopiedTable& t)
{
    const schema::Table* table = schema::Schema::accountSet().table(QString::fromLatin1(t.code));
    if (!table) throw EDatabaseError(QStringLiteral("基础表 %1 不存在。").arg(QString::fromLatin1(t.code)));
    // An identity is the account set's own: the copied rows get new ones.
    QStringList columns;
    for (const schema::Column& c : table->columns)
        if (c.type != schema::ColumnType::Identity) columns << c.name;
    const QString where = *t.condition ? QStringLiteral(" WHERE ") + QString::fromLatin1(t.condition) : QString();
    ProcSql from(source), to(target);
    const int keyAt = int(columns.indexOf(QString::fromLatin1(t.key)));
    const QString order = keyAt >= 0 ? QStringLiteral(" ORDER BY ") + columns.at(keyAt) : QString();
    auto rows = from.open(QStringLiteral("SELECT %1 FROM %2%3%4").arg(columns.join(u','), table->name, where, order));
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table->name, columns.join(u','), marks.join(u','));
    const QString clash = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(table->name, QString::fromLatin1(t.key));
    int copied = 0;
    while (rows->next()) {
        std::vector<Variant> values;
        for (int i = 0; i < columns.size(); ++i) values.push_back(rows->value(i));
        const Variant key = keyAt >= 0 ? values.at(size_t(keyAt)) : Variant();
        const Variant keyArg[] = {key};
        if (keyAt >= 0 && to.open(clash, keyArg)->next())
            throw EDatabaseError(QStringLiteral("基础表 %1 中已有编码“%2”，无法继续同步，将还原所有数据。")
                                     .arg(table->name, key.toString()));
        to.execute(insert, values);
        ++copied;
    }
    return copied;
}

// Copies the chosen basic-data tables (with those they need) from another
// account set the service keeps into this one, in the copy order, inside the
// call's transaction: any clash or error leaves this account set as it was.
// Rows: each table copied with its number of rows.
std::unique_ptr<db::Cursor> copyBaseData(const ProcedureCall& call)
{
    requireSuperUserFor(call, QStringLiteral("只有超级用户才能同步基础数据。"));
    const QString sourceName = textParam(call, "@SourceSuite").trimmed();
    if (sourceName.isEmpty()) throw EDatabaseError(QStringLiteral("请选择来源账套。"));
    const AccountSetOpener* sets = call.accountSets();
    if (!sets) throw EDatabaseError(QStringLiteral("无法打开来源账套。"));
    if (sourceName.compare(sets->currentAccountSet(), Qt::CaseInsensitive) == 0)
        throw EDatabaseError(QStringLiteral("当前登陆帐套不能作为来源账套。"));
    const QSet<QString> chosen = withNeeds(commaList(textParam(call, "@Tables")));
    if (chosen.isEmpty()) throw EDatabaseError(QStringLiteral("请选择需要同步的基础表。"));
    std::unique_ptr<db::Connection> source;
    try {
        source = sets->openAccountSet(sourceName);
    } catch (const std::exception&) {
        source.reset();
    }
    if (!source) throw EDatabaseError(QStringLiteral("来源帐套登陆失败，请确认帐套%1是否存在。").arg(sourceName));
    auto out = std::make_unique<RowsCursor>(
        std::vector<db::ColumnInfo>{{QStringLiteral("TableName"), ftString, 20}, {QStringLiteral("RowCount"), ftInteger}});
    for (const CopiedTable& t : CopyList)
        if (chosen.contains(QString::fromLatin1(t.code)))
            out->addRow({Variant(QString::fromLatin1(t.code)), Variant(copyTable(*source, call.connection(), t))});
    call.setReturnValue(0);
    return out;
}

} // namespace

std::vector<ProcedureDefinition> baseDataCopyProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("CopyBaseData"),
                   {returnValue(), input("@SourceSuite", ftString, 100), input("@Tables", ftString, 1000)},
                   copyBaseData});
    return out;
}

} // namespace orvia::procedures
