/*
 * Reads an object's help from the database: help items, related reports, menu path, configurable
 * functions and must-know documents. Most of the work is in LoadFormHelpItems, which joins several
 * sources into one query, told apart by TypeNo, and walks the result twice: first to gather the
 * names the product switches off, then to build the items that remain. GetObjectMainForm supplies
 * the form when its caller names none. The other loaders each run queries of their own and share
 * no state.
 */
#include "modules/help/HelpItems.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/ObjectAvailability.h"
#include "framework/data/datamodules/SqlStatement.h"
#include "platform/db/Field.h"

#include <QSet>

namespace orvia::help {

namespace {

// The configuration operations every object's type lists.
const QStringList ConfigurationOperations{QStringLiteral("配置查询条件"), QStringLiteral("配置汇总条件"),
                                          QStringLiteral("权限设置")};

QString text(TDataSet& rows, const char* field) { return FieldText(rows, field); }

// The columns of the help item set, found once for the whole walk.
class ItemColumns {
public:
    // The references follow the cursor: the same field gives the value of whichever row is
    // current. The row set must be open already and must outlive this object.
    explicit ItemColumns(TDataSet& rows)
        : typeNo(rows.FieldByName(QStringLiteral("TypeNo"))), id(rows.FieldByName(QStringLiteral("ID"))),
          formsNo(rows.FieldByName(QStringLiteral("FormsNo"))), helpName(rows.FieldByName(QStringLiteral("HelpName"))),
          clsSn(rows.FieldByName(QStringLiteral("ClsSn"))), cls(rows.FieldByName(QStringLiteral("Cls"))),
          listSn(rows.FieldByName(QStringLiteral("ListSn"))), helpPhraseNo(rows.FieldByName(QStringLiteral("HelpPhraseNo"))),
          phraseName(rows.FieldByName(QStringLiteral("PhraseName"))), phraseText(rows.FieldByName(QStringLiteral("PhraseText"))),
          parentNo(rows.FieldByName(QStringLiteral("ParentNo")))
    {
    }
    // Copies the current row. StopUseState has no column here; LoadFormHelpItems sets it for a
    // stopped operation.
    THelpItem item() const
    {
        THelpItem i;
        i.TypeNo = typeNo.AsInteger();
        i.ID = id.AsInteger();
        i.FormsNo = formsNo.AsString();
        i.HelpName = helpName.AsString();
        i.ClsSn = clsSn.AsInteger();
        i.Cls = cls.AsString();
        i.ListSn = listSn.AsInteger();
        i.HelpPhraseNo = helpPhraseNo.AsString();
        i.PhraseName = phraseName.AsString();
        i.PhraseText = phraseText.AsString();
        i.ParentNo = parentNo.AsString();
        return i;
    }
    TField &typeNo, &id, &formsNo, &helpName, &clsSn, &cls, &listSn, &helpPhraseNo, &phraseName, &phraseText, &parentNo;
};

// The names under which the object lists its operations: an alias, else the
// operation's general or object-specific name.
QStringList listedOperationNames(TADOConnection& c, int objectNo)
{
    // COALESCE takes the object's own name from TAS112 before the general one from TAQ003. A null
    // IfListHandleColumnbreak counts as 0, so such an operation is listed.
    auto rows = bills::openRows(
        c,
        QStringLiteral("SELECT TAS053.HandleAlias, COALESCE(TAS112.HandleName, TAQ003.HandleName) AS HandleName FROM TAS053 "
                       "LEFT OUTER JOIN TAQ003 ON TAQ003.HandleNo = TAS053.HandleNo "
                       "LEFT OUTER JOIN TAS112 ON TAS112.ObjectNo = TAS053.ObjectNo AND TAS112.HandleNo = TAS053.HandleNo "
                       "WHERE TAS053.ObjectNo = :Obj AND ISNULL(TAS053.IfListHandleColumnbreak, 0) = 0"),
        {{QStringLiteral("Obj"), Variant(objectNo)}});
    QStringList names;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString alias = text(*rows, "HandleAlias").trimmed();
        // An alias of blanks counts as none. Operations without a name are dropped, and a name
        // shared by several is listed once.
        const QString name = alias.isEmpty() ? text(*rows, "HandleName") : alias;
        if (!name.isEmpty() && !names.contains(name)) names << name;
    }
    return names;
}

// What the product switches off of the form and its object, read with the
// items as rows of their own (TypeNo 10 a field, 11 an operation hidden, 12
// one stopped; the name as PhraseName), so that one query serves the window.
constexpr int SwitchedOffRows = 10;
QString switchedOffRows(SqlStatement& sql, const QString& formsNo, int objectNo, const QString& productNo)
{
    // UNION matches columns by position, so a column added to the items' SELECT has to be added to
    // both branches here, in the same place. For operations, TypeNo is 10 + StopUseType: null or 1
    // gives 11 (hidden), 2 gives 12 (stopped). The product number is bound twice, under a name for
    // each branch.
    return QStringLiteral(
               " UNION ALL SELECT 10 AS TypeNo, 0 AS ID, '' AS FormsNo, '' AS HelpName, 0 AS ClsSn, '' AS Cls, 0 AS ListSn, '' AS HelpPhraseNo, "
               "TAS005.FieldChsName AS PhraseName, '' AS PhraseText, NULL AS ParentNo FROM TAS181 INNER JOIN TAS005 "
               "ON TAS005.ViewName = TAS181.TableNo AND TAS005.FieldName = TAS181.FieldNo WHERE TAS181.PrdNo = %1 AND TAS181.FormsNo = %2 "
               "UNION ALL SELECT 10 + ISNULL(TAS179.StopUseType, 1) AS TypeNo, 0 AS ID, '' AS FormsNo, '' AS HelpName, 0 AS ClsSn, '' AS Cls, "
               "0 AS ListSn, '' AS HelpPhraseNo, COALESCE(TAS112.HandleName, TAQ003.HandleName) AS PhraseName, '' AS PhraseText, NULL AS ParentNo "
               "FROM TAS179 LEFT OUTER JOIN TAQ003 ON TAQ003.HandleNo = TAS179.HandleNo "
               "LEFT OUTER JOIN TAS112 ON TAS112.ObjectNo = TAS179.ObjectNo AND TAS112.HandleNo = TAS179.HandleNo "
               "WHERE TAS179.PrdNo = %3 AND TAS179.ObjectNo = %4")
        .arg(sql.bind(QStringLiteral("OffPrd"), Variant(productNo)), sql.bind(QStringLiteral("OffForm"), Variant(formsNo)),
             sql.bind(QStringLiteral("OffPrd2"), Variant(productNo)), sql.bind(QStringLiteral("OffObj"), Variant(objectNo)));
}

} // namespace

// These texts are also compared with the Cls column in LoadFormHelpItems, so they have to equal
// what the view holds and the '操作' written in the operations' SELECT there. Changing one alone
// would let switched-off items through.
QString HelpClassText(int clsSn)
{
    switch (clsSn) {
    case hcDescription: return QStringLiteral("对象用途");
    case hcOperation: return QStringLiteral("操作");
    case hcField: return QStringLiteral("字段(名词)说明");
    default: return QStringLiteral("其它");
    }
}

QString GetObjectMainForm(TADOConnection& connection, int objectNo)
{
    // A form counts as the main one if its ParentNo is null or empty; among several the lowest ID
    // wins. An object without such a form gives an empty string.
    auto rows = bills::openRows(connection,
                                QStringLiteral("SELECT FormsProgramNo FROM TAF335 WHERE ObjectNo = :Obj AND ISNULL(ParentNo, '') = '' "
                                               "ORDER BY ID"),
                                {{QStringLiteral("Obj"), Variant(objectNo)}});
    return rows->IsEmpty() ? QString() : rows->Fields(0).AsString();
}

QList<TRelatedReport> LoadRelatedReports(TADOConnection& connection, const QString& mainForm)
{
    QList<TRelatedReport> out;
    if (mainForm.isEmpty()) return out;
    // Goes from the form to its objects, from their bill kinds to the kinds linked with them in
    // TAS113, and on to those kinds' objects and top forms. Links that lead to no form fall out by
    // the last condition. ListSn is selected only for the sort, as DISTINCT allows sorting by
    // selected columns alone.
    auto reports = bills::openRows(
        connection,
        QStringLiteral("SELECT DISTINCT VAS030_02.ObjectNo AS BasedObjectNO, VAS030_02.ObjectName AS BasedBlKindNm, "
                       "TAF335_1.FormsProgramNo, TAS113.ListSn FROM TAS113 LEFT OUTER JOIN VAS030_01 ON TAS113.BlKindNO = VAS030_01.BlKindNo "
                       "LEFT OUTER JOIN VAS030_01 VAS030_02 ON TAS113.BasedKindNo = VAS030_02.BlKindNo "
                       "LEFT OUTER JOIN (SELECT * FROM TAF335 WHERE ParentNo IS NULL) TAF335_1 ON VAS030_02.ObjectNo = TAF335_1.ObjectNo "
                       "WHERE TAS113.RelevancyObjectType = '2' AND VAS030_01.ObjectNo IN "
                       "(SELECT ObjectNo FROM TAF335 WHERE FormsProgramNo = :Form) AND TAF335_1.FormsProgramNo IS NOT NULL "
                       "ORDER BY TAS113.ListSn"),
        {{QStringLiteral("Form"), Variant(mainForm)}});
    // The query does not look at whether an object is enabled, so those switched off are dropped
    // here.
    for (reports->First(); !reports->Eof(); reports->Next())
        if (IsObjectEnabled(FieldText(*reports, "BasedObjectNO")))
            out.append({FieldText(*reports, "BasedObjectNO"), FieldText(*reports, "BasedBlKindNm"), FieldText(*reports, "FormsProgramNo")});
    return out;
}

QStringList ObjectMenuPath(TADOConnection& connection, int objectNo)
{
    auto object = bills::openRows(connection,
                                  QStringLiteral("SELECT VAS030_01.ObjectName, TAF201.NoPath FROM VAS030_01 INNER JOIN TAF201 ON "
                                                 "TAF201.SysNo = VAS030_01.SysNo WHERE VAS030_01.ObjectNo = :Obj ORDER BY VAS030_01.ListSn"),
                                  {{QStringLiteral("Obj"), Variant(objectNo)}});
    // An object that is not found, or whose system is missing, gives an empty path rather than one
    // with just its name.
    if (object->IsEmpty()) return {};
    QStringList path;
    // A NoPath of "/1/12/" is split into "1" and "12", the empty parts being skipped, and gives
    // the name of 1, the name of 12 and then the object's name. A number without a system is left
    // out, so the path may be shorter than NoPath.
    for (const QString& sysNo : object->Fields(1).AsString().split(u'/', Qt::SkipEmptyParts)) {
        auto system = bills::openRows(connection, QStringLiteral("SELECT SysName FROM TAF201 WHERE SysNo = :Sys"),
                                      {{QStringLiteral("Sys"), Variant(sysNo.trimmed())}});
        if (!system->IsEmpty()) path << system->Fields(0).AsString().trimmed();
    }
    path << object->Fields(0).AsString().trimmed();
    return path;
}

THelpItems LoadFormHelpItems(TADOConnection& connection, int objectNo, const QString& formsNo, bool withOperations,
                             const QString& productNo)
{
    // An empty formsNo stands for the object's main form.
    const QString form = formsNo.isEmpty() ? GetObjectMainForm(connection, objectNo) : formsNo;
    SqlStatement sql;
    // Items without a phrase text are not read at all.
    sql.text = QStringLiteral("SELECT 1 AS TypeNo, ID, FormsNo, HelpName, ClsSn, Cls, ListSn, HelpPhraseNo, PhraseName, PhraseText, "
                              "ParentNo FROM VAF301 WHERE (FormsNo = %1 OR ParentNo = %2) AND ISNULL(PhraseText, '') <> ''")
                   .arg(sql.bind(QStringLiteral("Form"), Variant(form)), sql.bind(QStringLiteral("Parent"), Variant(formsNo)));
    if (withOperations) {
        // Read first by a query of its own, because the names go into the SQL below as a bound
        // list.
        const QStringList listed = listedOperationNames(connection, objectNo);
        // Adds two groups of operation texts: those of the object's type whose name the object
        // lists, and the configuration operations, which are kept under HandleType 2. The columns
        // must stay in the order of the first SELECT.
        sql.text += QStringLiteral(
                        " UNION SELECT 2 AS TypeNo, TAS169.ID, %1 AS FormsNo, TAS169.HandleName AS HelpName, 2 AS ClsSn, "
                        "'操作' AS Cls, TAS169.ListSn, '2_' + TAS169.HandleNo AS HelpPhraseNo, TAS169.HandleName AS PhraseName, "
                        "TAS169.HandleDescr AS PhraseText, NULL AS ParentNo FROM TAS169 "
                        "WHERE (TAS169.HandleType IN (SELECT ObjectTypeNo FROM VAS030_01 WHERE ObjectNo = %2) "
                        "AND TAS169.HandleName IN (%3)) OR (TAS169.HandleType = 2 AND TAS169.HandleName IN (%4))")
                        .arg(sql.bind(QStringLiteral("MainForm"), Variant(form)), sql.bind(QStringLiteral("Obj"), Variant(objectNo)),
                             sql.bindList(QStringLiteral("Listed"), listed),
                             sql.bindList(QStringLiteral("Config"), ConfigurationOperations));
    }
    // Comes last: set operators run from left to right, so the UNION above merges equal rows among
    // the items only, while these are added as they are.
    sql.text += switchedOffRows(sql, form, objectNo, productNo);
    // Sorted from outside, so that the order covers all the parts. It also decides which of two
    // items with the same class and name is kept, as the second walk takes the first it meets.
    sql.text = QStringLiteral("SELECT * FROM (%1) TEMP1 ORDER BY ParentNo, FormsNo, ClsSn, TypeNo, ListSn").arg(sql.text);
    auto rows = bills::openRows(connection, sql.text, sql.args);
    const ItemColumns columns(*rows);
    QSet<QString> offFields, offHidden, offStopped;
    // A walk of its own, because the sort may place a switched-off row after the item it concerns.
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const int type = columns.typeNo.AsInteger();
        if (type < SwitchedOffRows) continue;
        // Names are lower-cased here and in the second walk, so that upper and lower case do not
        // matter in the comparison.
        const QString name = columns.phraseName.AsString().toLower();
        (type == SwitchedOffRows ? offFields : type == SwitchedOffRows + 1 ? offHidden : offStopped) << name;
    }

    THelpItems items;
    QSet<QString> seen;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        if (columns.typeNo.AsInteger() >= SwitchedOffRows) continue;
        THelpItem item = columns.item();
        // Class "操作" and help name "打印" give the key "操作_打印"; a later row with the same key is
        // skipped.
        const QString key = item.Cls + u'_' + item.HelpName;
        if (seen.contains(key)) continue;
        // Noted before the switch-off tests, so a later row with this key stays out even when this
        // one is dropped.
        seen << key;
        const QString name = item.PhraseName.toLower();
        if (item.Cls == HelpClassText(hcField) && offFields.contains(name)) continue;
        // A hidden operation vanishes, while a stopped one stays in the list and is marked "0".
        // Hidden is tested first and wins when a name is in both sets.
        if (item.Cls == HelpClassText(hcOperation)) {
            if (offHidden.contains(name)) continue;
            if (offStopped.contains(name)) item.StopUseState = QStringLiteral("0");
        }
        items << item;
    }
    return items;
}

// Keeps the order of the items and leaves the given list unchanged.
THelpItems FilterItems(const THelpItems& items, const std::function<bool(const THelpItem&)>& keep)
{
    THelpItems out;
    for (const THelpItem& i : items)
        if (keep(i)) out << i;
    return out;
}

QList<THelpFunction> LoadConfigurableFunctions(TADOConnection& connection, int objectNo)
{
    // Null flags are read differently: a missing IfUserCfg excludes the function, a missing
    // AdmissCfgFunctionMark lets it in, and a missing UserIfStart counts as off.
    auto rows = bills::openRows(connection,
                                QStringLiteral("SELECT FunctionNo, FunctionName, FunctionDescr, ISNULL(UserIfStart, 0) AS UserIfStart "
                                               "FROM TAS115 WHERE OutStartState = 1 AND ISNULL(IfUserCfg, 0) = 1 AND FunctionType = '1' "
                                               "AND ISNULL(AdmissCfgFunctionMark, 1) = 1 AND ObjectNo = :Obj ORDER BY ListSn"),
                                {{QStringLiteral("Obj"), Variant(objectNo)}});
    QList<THelpFunction> out;
    for (rows->First(); !rows->Eof(); rows->Next())
        out.append({text(*rows, "FunctionNo"), text(*rows, "FunctionName"), text(*rows, "FunctionDescr"),
                    rows->FieldByName(QStringLiteral("UserIfStart")).AsBoolean()});
    return out;
}

QList<THelpDocument> LoadMustKnowDocuments(TADOConnection& connection, int objectType, int loginId)
{
    // The login is tested in the join and not in the WHERE, so documents without a TAF346 row for
    // this user are still returned. The last value of each document tells whether there is such a
    // row. Both numbers are bound as text.
    auto rows = bills::openRows(connection,
                                QStringLiteral("SELECT TAF345.InfoNo, TAF346.InfoNo AS TAF346_InfoNo, TAF345.InfoTitle, TAS164.DocDescr "
                                               "FROM TAF345 LEFT OUTER JOIN TAS164 ON TAF345.OriginNo = TAS164.DocNo "
                                               "LEFT OUTER JOIN TAF346 ON TAF345.InfoNo = TAF346.InfoNo AND TAF346.HandlerID = :Login "
                                               "WHERE TAF345.ReceiveType = 2 AND TAF345.ReceiveNo = :Type ORDER BY TAF345.ListSn, TAF345.InfoNo"),
                                {{QStringLiteral("Login"), Variant(QString::number(loginId))},
                                 {QStringLiteral("Type"), Variant(QString::number(objectType))}});
    QList<THelpDocument> out;
    for (rows->First(); !rows->Eof(); rows->Next())
        out.append({text(*rows, "InfoNo"), text(*rows, "InfoTitle"), text(*rows, "DocDescr"), !text(*rows, "TAF346_InfoNo").isEmpty()});
    return out;
}

// Looks the field up by name on each call, which is why the longer walk over the help items goes
// through ItemColumns instead.
QString FieldText(TDataSet& rows, const char* name) { return rows.FieldByName(QLatin1String(name)).AsString(); }

} // namespace orvia::help
