/*
 * Answers questions about objects, systems and menus with short parameterised queries on the
 * account set. List arguments become parameter marks through listMarks. Results mostly come back
 * through two helpers: firstText for a single value and anyRow for a yes or no. Routines that take
 * an optional connection pass it through RoutineConnection, while those given the data module use
 * its DBConn directly. ObjectOpenAllowed is the exception, as it leaves the decision to a stored
 * procedure.
 */
#include "framework/data/datamodules/ObjectMenuRoutines.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/SqlRoutines.h"
#include "framework/data/datamodules/SystemSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia {

namespace {

// Marks ":<prefix>0, :<prefix>1, ..." for the texts of a list of SQL literals,
// with their values (as numbers for object lists); one mark for -1 when the
// list is empty.
QString listMarks(const QString& quotedList, const QString& prefix, SqlArgs& args, bool numbers = false)
{
    // With the prefix "Prd" the list 'R1','R2' gives ":Prd0,:Prd1" and adds Prd0 = R1 and Prd1 =
    // R2 to args. Two lists that share one args need different prefixes, otherwise their names
    // would collide.
    QStringList values = QuotedListValues(quotedList);
    // IN () is not valid SQL, so an empty list still needs one entry. With -1, an IN finds nothing
    // as long as no row carries that value, and a NOT IN shuts out nothing else.
    if (values.isEmpty()) values << QStringLiteral("-1");
    QStringList marks;
    for (const QString& v : values) {
        const QString name = prefix + QString::number(marks.size());
        marks << u':' + name;
        // For number lists, text that is not a number is bound as 0.
        args.emplace_back(name, numbers ? Variant(v.toInt()) : Variant(v));
    }
    return marks.join(u',');
}

// Reads the first column of the first row only. A caller cannot tell a missing row from an empty
// value, since both come back as empty text.
QString firstText(TADOConnection& c, const QString& text, const SqlArgs& args)
{
    auto rows = bills::openRows(c, text, args);
    return rows->IsEmpty() ? QString() : rows->Fields(0).AsString();
}

bool anyRow(TADOConnection& c, const QString& text, const SqlArgs& args = {}) { return !bills::openRows(c, text, args)->IsEmpty(); }

QString objectMarks(const QString& objects, SqlArgs& args) { return listMarks(objects, QStringLiteral("Obj"), args, true); }

} // namespace

QString GetObjectName(const QString& objectNo, TADOConnection* connection)
{
    // Text that is not a number becomes 0 here, so it looks for object 0 instead of failing.
    return firstText(RoutineConnection(connection), QStringLiteral("SELECT ObjectName FROM VAS030_04 WHERE ObjectNo = :Obj"),
                     {{QStringLiteral("Obj"), Variant(objectNo.trimmed().toInt())}});
}

QString GetStoppedSystemNames(const QString& productNo, TADOConnection* connection)
{
    SqlArgs args;
    const QString marks = listMarks(productNo, QStringLiteral("Prd"), args);
    // StopUseState = 0 is the stopped value; the viewer candidates query reads 1 as in use.
    // Turning the comparison round would list the running systems.
    auto rows = bills::openRows(RoutineConnection(connection),
                                QStringLiteral("SELECT SysNo, SysName FROM TAF201 WHERE StopUseState = 0 AND PrdNo IN (%1)").arg(marks),
                                args);
    QStringList names;
    for (rows->First(); !rows->Eof(); rows->Next()) names << rows->FieldByName(QStringLiteral("SysName")).AsString();
    return names.join(u',');
}

bool ProductHasAvailableObjects(TvqDM& dm, const QString& productNoList)
{
    SqlArgs args;
    const QString products = listMarks(productNoList, QStringLiteral("Prd"), args);
    // Shares args with the product marks above, which is possible because the prefixes Prd and Obj
    // keep the names apart.
    const QString stopped = objectMarks(dm.StoppedObjects, args);
    // A licensed system without any object has a NULL ObjectNo after the outer join. NULL NOT IN
    // (...) is not true, so such a system does not count as having something to use.
    return anyRow(dm.DBConn,
                  QStringLiteral("SELECT TAS083.ID FROM TAS083 LEFT OUTER JOIN TAS084 ON TAS083.SysNo = TAS084.SysNo "
                                 "WHERE PrdNo IN (%1) AND ObjectNo NOT IN (%2)")
                      .arg(products, stopped),
                  args);
}

std::unique_ptr<TADODataSet> CreateAvailableSystemsQuery(TvqDM& dm)
{
    SqlArgs args;
    QString notStopped;
    // The condition is added only when something is stopped. Building it also fills args, so the
    // loop further down has values to set exactly when the text has marks for them.
    if (!QuotedListValues(dm.StoppedObjects).isEmpty())
        notStopped = QStringLiteral(" AND TAS084.ObjectNo NOT IN (%1)").arg(objectMarks(dm.StoppedObjects, args));
    auto ds = std::make_unique<TADODataSet>();
    ds->SetConnection(&dm.DBConn);
    // A system with a parent is replaced by that parent, one level up, and DISTINCT merges the
    // results: systems 12 and 13 under parent 1 yield a single row 1. The NOT EXISTS drops objects
    // marked as completed in TAF339; the object number is converted to text there because it is
    // compared with ProceedingNo.
    ds->SetCommandText(QStringLiteral("SELECT DISTINCT CASE WHEN ISNULL(TAS083.ParentSysNo, '') = '' THEN TAS083.SysNo "
                                      "ELSE TAS083.ParentSysNo END AS SysNo FROM TAS083 "
                                      "INNER JOIN TAS084 ON TAS083.SysNo = TAS084.SysNo "
                                      "WHERE NOT EXISTS (SELECT 1 FROM TAF339 WHERE TAF339.ProceedingType = 4 AND TAF339.IfComp = 1 "
                                      "AND TAF339.ProceedingNo = CONVERT(VARCHAR(20), TAS084.ObjectNo))")
                       + notStopped);
    // The values go in after the command text, because the parameters are looked up by the names
    // of its marks.
    for (const auto& [name, value] : args) ds->Parameters().ParamByName(name).SetValue(value);
    return ds;
}

bool HasPopeSysAggre()
{
    TvqDM* dm = TvqDM::Instance();
    // Without a data module nobody is logged in, so the answer is no. The super user is answered
    // before the query and needs no entry in PopeSysAggre; for others a blank entry counts as
    // none.
    if (!dm) return false;
    if (dm->LoginInfo.LoginID == 1) return true;
    return !firstText(dm->DBConn, QStringLiteral("SELECT PopeSysAggre FROM TAQ005 WHERE LoginID = :Login"),
                      {{QStringLiteral("Login"), Variant(dm->LoginInfo.LoginID)}})
                .trimmed()
                .isEmpty();
}

void GetMenuFlags(TADOConnection& connection, const QString& productNo, const QString& objects, bool& userConfig,
                  bool& pictureMenu)
{
    // Only the first product of a list counts: 'R1','R2' is asked as R1. Text that yields no list
    // values is taken trimmed, as it stands.
    const QString product = QuotedListValues(productNo).value(0, productNo.trimmed());
    // The query runs only when the switch is not "1". The slashes around SysNo make it match whole
    // path entries, so system 12 does not match a path through 112. The inner IS NOT NULL must
    // stay: a single NULL in the NOT IN list would make the condition true for no row, and no
    // system would count as a leaf.
    pictureMenu = GetSysSwitchValue(QStringLiteral("GraphiMenu"), &connection) == u"1"
                  || anyRow(connection,
                            QStringLiteral("SELECT ID FROM TAF201 WHERE IfDisplayInMenu = 1 AND PrdNo = :Prd1 AND EXISTS (SELECT ID FROM "
                                           "TAF201 AS T WHERE T.NoPath LIKE '%/' + TAF201.SysNo + '/%' AND ISNULL(T.IfUnStopUse, 0) <> 1 "
                                           "AND T.IfDisplayInMenu = 1 AND T.SysNo NOT IN (SELECT ParentSysNo FROM TAF201 WHERE "
                                           "ParentSysNo IS NOT NULL) AND T.PrdNo = :Prd2)"),
                            {{QStringLiteral("Prd1"), Variant(product)}, {QStringLiteral("Prd2"), Variant(product)}});
    SqlArgs args;
    const QString marks = objectMarks(objects, args);
    // An empty object list binds -1, which leaves the decision to the second query. There,
    // switches of type 1 must be started, while the four named ones count whatever their start
    // state. In the first query a missing AdmissCfgFunctionMark counts as 1, a missing
    // OutStartState as 0.
    userConfig = anyRow(connection,
                        QStringLiteral("SELECT FunctionNo FROM TAS115 WHERE ObjectNo IN (%1) AND ISNULL(IfUserCfg, 0) = 1 "
                                       "AND ISNULL(AdmissCfgFunctionMark, 1) > 0 AND ISNULL(OutStartState, 0) = 1")
                            .arg(marks),
                        args)
                 || anyRow(connection, QStringLiteral("SELECT CfgNo FROM TAS114 WHERE ISNULL(IfUserCfg, 0) = 1 AND ((CfgType = 1 AND "
                                                      "OutStartState = 1) OR CfgNo IN ('报表汇总级次', 'TAS069', 'MainMenu', 'GraphiMenu'))"));
}

QString GetMenuCfg(TADOConnection& connection, const QString& code)
{
    // Dropping the quotes lets a code handed over as an SQL literal find the same row: 'R1' and R1
    // both read "R1菜单".
    return firstText(connection, QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = :No"),
                     {{QStringLiteral("No"), Variant(QString(code).remove(u'\'') + QStringLiteral("菜单"))}});
}

QString ReadIndividuationField(TADOConnection& connection, const QString& handlerNo, const QString& individuationType,
                               const QString& fieldName)
{
    // A column name cannot be bound as a parameter and is put into the text below, so this check
    // has to come before the query is built.
    if (!ColumnsExistOn(connection, QStringLiteral("TAS068"), {fieldName}))
        throw EDatabaseError(QStringLiteral("个性化设置中没有字段“%1”").arg(fieldName));
    return firstText(connection,
                     QStringLiteral("SELECT %1 FROM TAS068 WHERE HandlerNo = :Handler AND IndividuationType = :Type").arg(fieldName),
                     {{QStringLiteral("Handler"), Variant(handlerNo)}, {QStringLiteral("Type"), Variant(individuationType.toInt())}});
}

bool IsCustomFunctionOn(const QString& name)
{
    // The commas on both sides force a whole entry: "10" becomes ",10,", which does not occur in
    // ",110,". An empty name becomes ",," and is not found either.
    return QStringLiteral(",REPORTDATA,GIVENSERVICE,110,").contains(u',' + name.toUpper() + u',');
}

void GetFormDeptEmpComponents(TADOConnection& connection, const QString& formClassName, QStringList& deptNames,
                              QStringList& empNames)
{
    auto rows = bills::openRows(connection,
                                QStringLiteral("SELECT DeptComponentName, EmpComponentName FROM TAS183 WHERE FormsNo = :Form ORDER BY ID"),
                                {{QStringLiteral("Form"), Variant(formClassName)}});
    // Both lists grow by one entry per row, even for an empty name, so equal positions belong
    // together if the lists were equally long on entry. They are not cleared first.
    for (rows->First(); !rows->Eof(); rows->Next()) {
        deptNames << rows->Fields(0).AsString();
        empNames << rows->Fields(1).AsString();
    }
}

bool ObjectOpenAllowed(TvqDM& dm, int objectNo, const QString& code)
{
    if (dm.LoginInfo.LoginID == 1)
        return true; // the super user
    TADOStoredProc proc;
    proc.SetConnection(&dm.DBConn);
    proc.SetProcedureName(QStringLiteral("OpenObjectCheck;1"));
    TParameters& p = proc.Parameters();
    // The parameters are declared by hand here rather than read from the server, so their names
    // and types must follow the procedure when it changes.
    p.Clear();
    p.CreateParameter(QStringLiteral("@RETURN_VALUE"), ftInteger, pdReturnValue, 0, Variant::null());
    p.CreateParameter(QStringLiteral("@LoginID"), ftInteger, pdInput, 0, dm.LoginInfo.LoginID);
    p.CreateParameter(QStringLiteral("@ObjectNo"), ftInteger, pdInput, 0, objectNo);
    p.CreateParameter(QStringLiteral("@ObjectCode"), ftString, pdInput, 30, code);
    p.CreateParameter(QStringLiteral("@Success"), ftBoolean, pdInputOutput, 0, Variant::null());
    proc.ExecProc();
    const Variant ok = proc.Parameters().ParamByName(QStringLiteral("@Success")).Value;
    // An output left null counts as a refusal; only an explicit true opens the object.
    return !ok.isEmpty() && ok.toBool();
}

} // namespace orvia
