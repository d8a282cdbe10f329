/*
 * Answers whether objects, operations and bill kinds can be used, partly from values held by the
 * data module and partly from queries. EnabledObjects, MenuProductNo and ProductNoList come from
 * TvqDM; without a data module the code goes on with false, -1 or an empty product. The two login
 * checks share operatorSystems and pathHoldsAny and differ in the path they test.
 * GetHandleRuleLists first gathers the objects in use and then lets switches::ObjectRuleHolds
 * judge each rule against them.
 */
#include "framework/data/datamodules/ObjectAvailability.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/SqlRoutines.h"
#include "framework/data/datamodules/SqlStatement.h"
#include "framework/data/datamodules/TvqDM.h"
#include "domain/switches/ObjectRules.h"
#include "platform/core/CommaText.h"
#include "platform/db/Field.h"

#include <QSet>

namespace orvia {

namespace {

// The operator's systems, each once; none for an operator without a row.
QStringList operatorSystems(TADOConnection& c, int loginId)
{
    auto rows = bills::openRows(c, QStringLiteral("SELECT PopeSysAggre FROM TAQ005 WHERE LoginID = :Login"),
                                {{QStringLiteral("Login"), Variant(loginId)}});
    if (rows->IsEmpty()) return {};
    QStringList out;
    // The text "1, 2, ,1" gives 1 and 2. Blank entries must go, because pathHoldsAny would search
    // for "//" with an empty key.
    for (const QString& s : rows->Fields(0).AsString().split(u',', Qt::SkipEmptyParts))
        if (!s.trimmed().isEmpty() && !out.contains(s.trimmed())) out << s.trimmed();
    return out;
}

// Whether the path holds one of the keys as a whole segment ("/12/" in "/1/12/", never in "/112/").
bool pathHoldsAny(const QString& path, const QStringList& keys)
{
    // A key is found only between two slashes, so the path has to begin and end with one for its
    // first and last keys to count. No keys gives false.
    for (const QString& k : keys)
        if (path.contains(u'/' + k + u'/')) return true;
    return false;
}

} // namespace

bool IsObjectEnabled(const QString& objectNo)
{
    TvqDM* dm = TvqDM::Instance();
    if (!dm || objectNo.trimmed().isEmpty()) return false;
    // The added commas let the first and last entries match like the others: "'3201','3205'" is
    // searched as ",'3201','3205',". The quotes keep 320 from matching 3201. Entries must stand
    // without blanks between them.
    return QString(u',' + dm->EnabledObjects + u',').contains(QStringLiteral(",'%1',").arg(objectNo.trimmed()));
}

bool IsFundObjectsEnabled()
{
    // One enabled object out of the four is enough.
    for (const char* no : {"3201", "3205", "3111", "2102"})
        if (IsObjectEnabled(QString::fromLatin1(no))) return true;
    return false;
}

bool IsBlKindInUse(const QString& blKindList, const QString& productNo, TADOConnection* connection)
{
    // The product is bound even when it is blank, because :Prd stays in the query text; the "1 =
    // 1" beside it then lifts the limit.
    bills::SqlArgs args{{QStringLiteral("Prd"), Variant(productNo.trimmed())}};
    QStringList marks;
    // The list 'A','B' is cut at the quote-comma-quote between the kinds, and the leftover outer
    // quotes are removed, giving A as :K0 and B as :K1. A blank after the comma would leave both
    // kinds in one piece. A single kind works with or without quotes.
    for (const QString& kind : blKindList.split(QStringLiteral("','"), Qt::SkipEmptyParts)) {
        const QString name = QStringLiteral("K%1").arg(marks.size());
        marks << u':' + name;
        args.emplace_back(name, Variant(QString(kind).remove(u'\'').trimmed()));
    }
    // IN with nothing in its brackets is not valid SQL, so an empty list is answered before the
    // query.
    if (marks.isEmpty()) return false;
    const bool anyProduct = productNo.trimmed().isEmpty();
    auto rows = bills::openRows(RoutineConnection(connection),
                                QStringLiteral("SELECT ObjectNo FROM VAS030_01 WHERE BlKindNo IN (%1) AND StopUseState = 1 "
                                               "AND TAF201StopUseState = 1 AND (PrdNo = :Prd OR %2)")
                                    .arg(marks.join(u','), anyProduct ? QStringLiteral("1 = 1") : QStringLiteral("1 = 0")),
                                args);
    return !rows->IsEmpty();
}

bool IsHandleStopped(int objectNo, int handleNo, const QString& buttonMark, TADOConnection* connection)
{
    TADOConnection& c = RoutineConnection(connection);
    // A given operation number wins, and buttonMark is then not looked at.
    QString handle = handleNo >= 1 ? QString::number(handleNo) : QString();
    if (handleNo < 1) {
        // The object's operations in use, in order; the first whose marks hold the mark.
        auto rows = bills::openRows(c,
                                    QStringLiteral("SELECT TAS053.HandleNo, TAQ003.ButtonMark FROM TAS053 "
                                                   "INNER JOIN TAQ003 ON TAS053.HandleNo = TAQ003.HandleNo "
                                                   "WHERE TAS053.ObjectNo = :Obj ORDER BY TAS053.ListSn, TAS053.ID"),
                                    {{QStringLiteral("Obj"), Variant(objectNo)}});
        const QString mark = buttonMark.trimmed().toUpper();
        // Stands when no operation carries the mark; the lookup below still runs, with 0 as the
        // operation.
        handle = QStringLiteral("0");
        for (rows->First(); !rows->Eof(); rows->Next()) {
            const QStringList marks = rows->Fields(1).AsString().toUpper().split(u',', Qt::SkipEmptyParts);
            // Marks are compared whole and without regard to case, so EDIT is not found in
            // EDITALL.
            if (std::any_of(marks.begin(), marks.end(), [&](const QString& m) { return m.trimmed() == mark; })) {
                handle = rows->Fields(0).AsString().trimmed();
                break;
            }
        }
    }
    TvqDM* dm = TvqDM::Instance();
    // The presence of a row decides; StopUseType is not read, so both kinds of stop count. Only
    // the product in MenuProductNo is asked about.
    auto rows = bills::openRows(c, QStringLiteral("SELECT HandleNo FROM TAS179 WHERE ObjectNo = :Obj AND HandleNo = :Handle AND PrdNo = :Prd"),
                                {{QStringLiteral("Obj"), Variant(objectNo)},
                                 {QStringLiteral("Handle"), Variant(handle)},
                                 {QStringLiteral("Prd"), Variant(dm ? dm->MenuProductNo : QString())}});
    return !rows->IsEmpty();
}

bool IsObjectInLoginSystems(int loginId, int objectNo, TADOConnection* connection)
{
    // Login 1 passes before any query, even without a row in TAQ005.
    if (loginId == 1) return true;
    TADOConnection& c = RoutineConnection(connection);
    const QStringList own = operatorSystems(c, loginId);
    if (own.isEmpty()) return false;
    // The systems at or under the operator's: those whose path holds one of his as a whole key.
    QSet<QString> reached;
    auto systems = bills::openRows(c, QStringLiteral("SELECT SysNo, NoPath FROM TAF201"));
    // An operator holding system 12 reaches "/1/12/" and also "/1/12/30/", so an object filed
    // under system 30 is his too.
    for (systems->First(); !systems->Eof(); systems->Next())
        if (pathHoldsAny(systems->Fields(1).AsString(), own)) reached.insert(systems->Fields(0).AsString().trimmed());
    auto objects = bills::openRows(c, QStringLiteral("SELECT SysNo FROM VAS030_01 WHERE ObjectNo = :Obj"),
                                   {{QStringLiteral("Obj"), Variant(objectNo)}});
    // The view can list an object more than once, and one row in a reached system is enough.
    for (objects->First(); !objects->Eof(); objects->Next())
        if (reached.contains(objects->Fields(0).AsString().trimmed())) return true;
    return false;
}

bool IsObjectInLoginSystemPaths(int loginId, int objectNo, TADOConnection* connection)
{
    if (loginId == 1) return true;
    TADOConnection& c = RoutineConnection(connection);
    const QStringList own = operatorSystems(c, loginId);
    if (own.isEmpty()) return false;
    // Tests the NoPath that the view gives for the object, where IsObjectInLoginSystems first
    // collects system numbers from TAF201.
    auto objects = bills::openRows(c, QStringLiteral("SELECT NoPath FROM VAS030_01 WHERE ObjectNo = :Obj"),
                                   {{QStringLiteral("Obj"), Variant(objectNo)}});
    for (objects->First(); !objects->Eof(); objects->Next())
        if (pathHoldsAny(objects->Fields(0).AsString(), own)) return true;
    return false;
}

bool ExecProductProc(TADOConnection& connection, const QString& procedureName)
{
    TADOStoredProc proc;
    proc.SetConnection(&connection);
    proc.SetProcedureName(procedureName);
    // Refresh asks the server for the procedure's parameters, so the connection and the name must
    // be set before it, and the parameters can be found by name only after it. The procedure must
    // have both @PrdNo and @IsStart.
    proc.Parameters().Refresh();
    TvqDM* dm = TvqDM::Instance();
    proc.Parameters().ParamByName(QStringLiteral("@PrdNo")).SetValue(Variant(dm ? dm->ProductNoList : QString()));
    // Goes in as false and is read back after the call as the result. The product list is passed
    // with its quotes, not reduced by PlainProductNo.
    proc.Parameters().ParamByName(QStringLiteral("@IsStart")).SetValue(Variant(false));
    proc.ExecProc();
    return proc.Parameters().ParamByName(QStringLiteral("@IsStart")).Value.toBool();
}

int GetPopeHandleOfBillKind(const QString& blKindNo)
{
    TvqDM* dm = TvqDM::Instance();
    // The -1 used without a data module falls to the default, so the caller gets -1 both then and
    // for the other object types.
    switch (dm ? dm->GetObjectTypeOfBillKind(blKindNo) : -1) {
    case 1: return 202;
    case 3: return 104;
    default: return -1;
    }
}

bool SameCommaLists(const QString& a, const QString& b)
{
    // Two empty lists do not count as the same.
    if (a.isEmpty()) return false;
    auto sorted = [](const QString& text) {
        QStringList items = fromCommaText(text);
        // Case and order do not matter, but repeats do: "B,a" equals "A,b", while "a,b,b" differs
        // from "a,b".
        for (QString& i : items) i = i.toUpper();
        items.sort();
        return items;
    };
    return sorted(a) == sorted(b);
}

void OpenProductDisabledHandles(TADODataSet& dataSet, const QString& objectList)
{
    TvqDM* dm = TvqDM::Instance();
    const QStringList products = QuotedListValues(dm ? dm->ProductNoList : QString());
    SqlStatement sql;
    // Object numbers are numbers: any other entry names no object.
    QStringList objects;
    for (const QString& entry : objectList.split(u',', Qt::SkipEmptyParts)) {
        bool isNumber = false;
        // The flag is needed because toInt gives 0 for a text that is no number. The list
        // "12,x,30" binds 12 and 30.
        const int objectNo = entry.trimmed().toInt(&isNumber);
        if (isNumber) objects << sql.bind(QStringLiteral("Obj"), Variant(objectNo));
    }
    // Keeps the IN list from being empty, so the query stays valid and the data set still opens
    // with its columns.
    if (objects.isEmpty()) objects << sql.bind(QStringLiteral("Obj"), Variant(-1));
    // The object's own name and mark from TAS112 come before the general ones from TAQ003, and the
    // outer joins keep a stopped operation that has neither. An operation stopped for two of the
    // products comes back twice.
    sql.text = QStringLiteral(
                   "SELECT TAS179.ObjectNo AS OBJECTNO, TAS179.HandleNo AS HANDLENO, "
                   "COALESCE(TAS112.HandleName, TAQ003.HandleName) AS HandleName, "
                   "COALESCE(TAS112.ButtonMark, TAQ003.ButtonMark) AS ButtonMark FROM TAS179 "
                   "LEFT OUTER JOIN TAQ003 ON TAQ003.HandleNo = TAS179.HandleNo "
                   "LEFT OUTER JOIN TAS112 ON TAS112.ObjectNo = TAS179.ObjectNo AND TAS112.HandleNo = TAS179.HandleNo "
                   "WHERE TAS179.PrdNo IN (%1) AND TAS179.ObjectNo IN (%2) ORDER BY TAS179.ObjectNo, TAS179.HandleNo")
                   .arg(sql.bindList(QStringLiteral("Prd"), products), objects.join(u','));
    // The data set belongs to the caller, may still be open from an earlier call, and is left open
    // at the end. A connection it already has is kept.
    dataSet.Close();
    if (!dataSet.Connection()) dataSet.SetConnection(&RoutineConnection());
    dataSet.SetCommandText(sql.text);
    // Set after the command text, whose parameter names are looked up here.
    for (const auto& [name, value] : sql.args) dataSet.Parameters().ParamByName(name).SetValue(value);
    dataSet.Open();
}

void GetHandleRuleLists(const QString& objectNo, QString& holding, QString& failing, const QString& productNoList,
                        TADOConnection* connection)
{
    // Cleared first, so each early return below leaves both lists empty.
    holding.clear();
    failing.clear();
    bool isNumber = false;
    const int object = objectNo.trimmed().toInt(&isNumber);
    if (!isNumber) return;
    TADOConnection& c = RoutineConnection(connection);
    auto rules = bills::openRows(c, QStringLiteral("SELECT HandleName, MutexDependConnects, DependObjectNo FROM TAS087 "
                                                   "WHERE ObjectNo = :Obj ORDER BY HandleName"),
                                 {{QStringLiteral("Obj"), Variant(object)}});
    // Without rules there is nothing to judge, so the query for the objects in use is skipped.
    if (rules->IsEmpty()) return;
    SqlStatement sql;
    sql.text = QStringLiteral("SELECT ObjectNo FROM VAS030_01 WHERE PrdNo IN (%1) AND StopUseState = 1 AND TAF201StopUseState = 1")
                   .arg(sql.bindList(QStringLiteral("Prd"), QuotedListValues(productNoList)));
    auto objects = bills::openRows(c, sql.text, sql.args);
    switches::ObjectsInUse inUse;
    // The set must be complete before the first rule is judged, since a rule may depend on any of
    // these objects.
    for (objects->First(); !objects->Eof(); objects->Next()) inUse.Add(objects->Fields(0).AsString());
    QStringList holds, fails;
    for (rules->First(); !rules->Eof(); rules->Next()) {
        const QString name = u'\'' + rules->Fields(0).AsString().trimmed() + u'\'';
        // Each rule row adds its quoted name to exactly one list, so two rows with the same name
        // can put it in both.
        if (switches::ObjectRuleHolds(rules->Fields(1).AsInteger(), rules->Fields(2).AsString(), inUse))
            holds << name;
        else
            fails << name;
    }
    holding = holds.join(u',');
    failing = fails.join(u',');
}

} // namespace orvia
