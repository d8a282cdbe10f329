/*
 * Writes a product's menu configuration as one SQL script and applies such scripts from TAS081.
 * BuildMenuScript puts the deletions first, then the rows of each table in Tables as SQL
 * statements, then the clean-ups. ApplyMenuSuite reads a stored script, passes it through
 * CheckMenuScript, runs it and records the grouping number before it commits. Tables serves both
 * sides: it drives what is exported and lists what a script may touch.
 */
#include "framework/forms/MenuSuites.h"

#include "framework/data/ado/TADOCommand.h"
#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/db/sql/SqlTranslator.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressWindow.h"

#include <QApplication>
#include <QSet>
#include <QStringList>

namespace orvia {

namespace {

// The configuration tables of a product in the order the script writes
// them; %1 is the product number (quoted). Tables with keys are updated in
// place or added; the bill kinds only get their start/stop state.
struct ConfigTable {
    const char* name;
    const char* keys; // comma-separated; empty: rows are added
    bool stateOnly;
    // The WHERE clause that picks the product's rows; empty takes the whole table.
    const char* rows;
};

// CheckMenuScript accepts just these names, so a new entry also widens what a stored script may
// read or write. A table named in Deletions or CleanUps must stand here too, or scripts built
// below would be refused.
const ConfigTable Tables[] = {
    {"TAF201", "", false, " WHERE PrdNo = %1"},
    {"TAS067", "", false, " WHERE SysNo IN (SELECT SysNo FROM TAF201 WHERE PrdNo = %1)"},
    {"TAF226", "CatalogNo", false, " WHERE PrdNo = %1"},
    {"TAF227", "CatalogNo,SysObjectMark", false, " WHERE CatalogNo IN (SELECT CatalogNo FROM TAF226 WHERE PrdNo = %1)"},
    {"TAS102", "", false, " WHERE PrdNo = %1"},
    {"TAS079", "", false, " WHERE SysNo IN (SELECT SysNo FROM TAF201 WHERE PrdNo = %1)"},
    {"TAS082", "", false, ""},
    {"TAS114", "", false, ""},
    {"TAS030", "ObjectNo", true,
     " WHERE ObjectNo IN (SELECT ObjectNo FROM TAS067 WHERE TAS067.SysNo IN (SELECT SysNo FROM TAF201 WHERE PrdNo = %1))"},
};

// Order matters: TAS079 and TAS067 find their rows through TAF201, and TAF227 through TAF226, so
// the owner's rows go last. TAS082 and TAS114 are emptied for all products, matching their
// unfiltered export. TAS030 is absent because its rows are only updated.
const char* const Deletions[] = {
    " DELETE FROM TAS079 WHERE SysNo NOT IN (SELECT SysNo FROM TAF201) ",
    " DELETE FROM TAS079 WHERE SysNo IN (SELECT SysNo FROM TAF201 WHERE PrdNo = %1)",
    " DELETE FROM TAS102 WHERE PrdNo = %1 ",
    " DELETE FROM TAS067 WHERE SysNo IN (SELECT SysNo FROM TAF201 WHERE PrdNo = %1)",
    " DELETE FROM TAF201 WHERE PrdNo = %1 ",
    " DELETE FROM TAF227 WHERE CatalogNo IN (SELECT CatalogNo FROM TAF226 WHERE PrdNo = %1)",
    " DELETE FROM TAF226 WHERE PrdNo = %1 ",
    " DELETE FROM TAS082 ",
    " DELETE FROM TAS114 ",
};

// Duplicates of a pair keep the row with the smallest ID; then rows whose
// owner is gone go.
const char* const CleanUps[] = {
    " DELETE FROM TAS067 WHERE ID NOT IN (SELECT MIN(ID) FROM TAS067 GROUP BY ObjectNo, SysNo) ",
    " DELETE FROM TAS067 WHERE SysNo NOT IN (SELECT SysNo FROM TAF201) ",
    " DELETE FROM TAF227 WHERE ID NOT IN (SELECT MIN(ID) FROM TAF227 GROUP BY CatalogNo, SysObjectMark) ",
    " DELETE FROM TAF227 WHERE CatalogNo NOT IN (SELECT CatalogNo FROM TAF226) ",
    " DELETE FROM TAS079 WHERE ID NOT IN (SELECT MIN(ID) FROM TAS079 GROUP BY SysNo) ",
};

QString quoted(const QString& text) { return sql::quotedLiteral(text); }

} // namespace

void CheckMenuScript(const QString& script)
{
    // Both sides are upper-cased, so "taf201" in a script matches. The first function or foreign
    // table found raises the exception; TAS081 itself is not in the set, so a script naming it is
    // refused.
    QSet<QString> allowed;
    for (const ConfigTable& t : Tables) allowed.insert(QString::fromLatin1(t.name).toUpper());
    const sql::TableUse use = sql::SqlTranslator().tableUse(script);
    if (!use.functions.isEmpty())
        throw Exception(QStringLiteral("菜单脚本不能调用数据库函数“%1”。").arg(use.functions.first()));
    for (const QStringList* names : {&use.written, &use.read})
        for (const QString& name : *names)
            if (!allowed.contains(name.toUpper()))
                throw Exception(QStringLiteral("菜单脚本只能读写菜单配置表，“%1”不在其中。").arg(name));
}

void ResetHandlerStartSysAggre(TADOConnection& connection)
{
    TADOStoredProc proc;
    proc.SetConnection(&connection);
    proc.SetProcedureName(QStringLiteral("ResetHandlerStartSysAggre;1"));
    proc.Parameters().Refresh();
    proc.ExecProc();
}

QString MenuScriptLiteral(const TField& field)
{
    // Tested before the type, so a null text becomes NULL and an empty one stays a quoted empty
    // literal.
    if (field.IsNull()) return QStringLiteral("NULL");
    switch (field.DataType()) {
    case ftString:
    case ftMemo:
    case ftFmtMemo:
    case ftWideString:
    case ftFixedChar:
    case ftGuid:
        return quoted(field.AsString());
    case ftDate: return quoted(field.AsDateTime().toQDateTime().toString(QStringLiteral("yyyy-MM-dd")));
    case ftTime: return quoted(field.AsDateTime().toQDateTime().toString(QStringLiteral("HH:mm:ss.zzz")));
    case ftDateTime:
    case ftTimeStamp: return quoted(field.AsDateTime().toQDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
    case ftBoolean: return field.AsBoolean() ? QStringLiteral("1") : QStringLiteral("0");
    case ftBlob:
    case ftGraphic:
    case ftBytes:
    case ftVarBytes:
    // The bytes 0A FF become 0x0AFF, unquoted.
    case ftTypedBinary: return QStringLiteral("0x") + QString::fromLatin1(field.AsBytes().toHex().toUpper());
    // Remaining types, numbers among them, go in without quotes; a type that needs them must get
    // its own case above.
    default: return field.AsString();
    }
}

QString BuildMenuScript(TADOConnection& connection, QString& productNumber)
{
    const auto open = [&connection](TADODataSet& ds, const QString& text) {
        ds.SetConnection(&connection);
        ds.SetCommandText(text);
        ds.Open();
    };
    // The caller's variable is filled in as well; it stays empty when TAF201 has no rows.
    if (productNumber.isEmpty()) {
        TADODataSet first;
        open(first, QStringLiteral("SELECT TOP 1 PrdNo FROM TAF201"));
        productNumber = first.Eof() ? QString() : first.Fields(0).AsString();
    }
    const QString product = quoted(productNumber);
    QStringList script;
    for (const char* d : Deletions) script << QString::fromLatin1(d).replace(QStringLiteral("%1"), product);
    for (const ConfigTable& t : Tables) {
        const QString table = QString::fromLatin1(t.name);
        script << QStringLiteral("/**************************更新表(%1)脚本***********************************/").arg(table);
        TADODataSet rows;
        // Passing both texts in one arg() call fills the places in a single pass, so a "%2" inside
        // the product number is not taken for a place. The arg() calls on row values below rely on
        // the same.
        open(rows, QStringLiteral("SELECT * FROM %1 %2").arg(table, QString::fromLatin1(t.rows).replace(QStringLiteral("%1"), product)));
        const QStringList keys = QString::fromLatin1(t.keys).split(u',', Qt::SkipEmptyParts);
        QStringList columns;
        for (int i = 0; i < rows.FieldCount(); ++i) {
            const QString name = rows.Fields(i).FieldName();
            // The ID is not carried over, so a row added elsewhere needs one from the receiving
            // table.
            if (name.compare(QStringLiteral("ID"), Qt::CaseInsensitive) == 0) continue;
            // Key columns drop out here too; the WHERE below reads them from the row directly, not
            // from this list.
            if (t.stateOnly && name.compare(QStringLiteral("StopUseState"), Qt::CaseInsensitive) != 0) continue;
            columns << name;
        }
        QStringList bracketed;
        for (const QString& c : columns) bracketed << u'[' + c + u']';
        for (rows.First(); !rows.Eof(); rows.Next()) {
            QStringList sets, values;
            for (const QString& c : columns) {
                const QString v = MenuScriptLiteral(rows.FieldByName(c));
                sets << QStringLiteral("[%1] = %2").arg(c, v);
                values << v;
            }
            // Tables without keys had these rows removed by Deletions, so a plain INSERT is
            // enough.
            if (keys.isEmpty()) {
                script << QStringLiteral(" INSERT INTO %1(%2) VALUES(%3)").arg(table, bracketed.join(u','), values.join(u','));
                continue;
            }
            QStringList where;
            // Key values are compared as quoted text whatever the field's type. For TAF227 the two
            // keys give "[CatalogNo] = ... AND [SysObjectMark] = ...".
            for (const QString& k : keys) where << QStringLiteral("[%1] = %2").arg(k, quoted(rows.FieldByName(k).AsString()));
            const QString condition = where.join(QStringLiteral(" AND "));
            // No INSERT branch: a bill kind the receiving database lacks is not created. The other
            // keyed tables update or add, because a CatalogNo held by another product survives the
            // deletions.
            if (t.stateOnly)
                script << QStringLiteral(" UPDATE %1 SET %2 WHERE %3 ").arg(table, sets.join(u','), condition);
            else
                script << QStringLiteral(" IF EXISTS (SELECT * FROM %1 WHERE %2) UPDATE %1 SET %3 WHERE %2 ELSE INSERT INTO %1 (%4) "
                                         "VALUES (%5) ")
                              .arg(table, condition, sets.join(u','), bracketed.join(u','), values.join(u','));
        }
    }
    // Runs after the inserts, so it also catches duplicates they made: IDs 12 and 40 for the same
    // pair leave 12.
    for (const char* c : CleanUps) script << QString::fromLatin1(c);
    return script.join(u'\n');
}

bool ApplyMenuSuite(TvqDM& dm, const QString& menuSuiteNo, const QString& menuSuiteName, int kind)
{
    TVQLoadDataFrm loading;
    // The kind affects nothing but this waiting text.
    loading.SetLoadingText(kind == 2 ? QStringLiteral("产品切换中,请稍候......") : QStringLiteral("正在导出数据,请稍候......"));
    loading.show();
    loading.raise();
    // Lets the waiting window paint before the database calls block the event loop.
    QApplication::processEvents();
    try {
        // Lives inside the try block, so an exception destroys it before the handler runs and no
        // transaction stays open while the message box waits for the user.
        TADOTransaction tx(dm.DBConn);
        TADODataSet suite;
        suite.SetConnection(&dm.DBConn);
        suite.SetCommandText(
            QStringLiteral("SELECT SQLScript, GroupingNo, MenuType, PrdNo FROM TAS081 WHERE MenuSuiteNo = %1").arg(quoted(menuSuiteNo)));
        suite.Open();
        if (suite.Eof()) throw Exception(QStringLiteral("版本“") + menuSuiteName + QStringLiteral("”不存在。"));
        const QString script = suite.FieldByName(QStringLiteral("SQLScript")).AsString();
        const QString product = suite.FieldByName(QStringLiteral("PrdNo")).AsString();
        const QString grouping = suite.FieldByName(QStringLiteral("GroupingNo")).AsString();
        // Must come before Execute; a refusal raises an exception and ends in the handler with
        // nothing run.
        CheckMenuScript(script);
        TADOCommand run;
        run.SetConnection(&dm.DBConn);
        run.SetCommandText(script);
        run.Execute();
        // Called before the commit, so an exception here also keeps the new menu from being
        // committed. A product "P1" gets its grouping number under "P1菜单".
        SaveSysCfgText(product + QStringLiteral("菜单"), grouping, product + QStringLiteral("产品当前使用的菜单的分组编号"), 2);
        tx.commit();
        return true;
    } catch (const std::exception& e) {
        // Hidden first, so that the waiting window does not stay up beside the failure message.
        loading.hide();
        messageBox(nullptr, QStringLiteral("导入失败：\r\n") + QString::fromUtf8(e.what()), QStringLiteral("提示"),
                   MB_OK | MB_ICONQUESTION);
        return false;
    }
}

} // namespace orvia
