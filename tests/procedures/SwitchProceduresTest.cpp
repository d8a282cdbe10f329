// Function switches on real databases of both backends: the effective state of
// functions and switches, starting under controlling functions (also when the
// links form a cycle), stopping with dependants, the super user's monopoly,
// and the per-product switch tables rebuilt per product in one transaction.
#include "tests/support/FieldControlRows.h"
#include "tests/support/ProcedureFixture.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/SwitchProcedures.h"
#include "domain/switches/FunctionStates.h"

#include <QSet>

using namespace orvia;
using namespace orvia::testing;

namespace {

class SwitchProceduresTest : public ProcedureTest {
protected:
    void exec(const QString& text) { procedures::ProcSql(*suite).execute(text); }
    // A function of TAS115: fixed state, user's choice (-1 none), offered,
    // user-configurable, control mode, controller, type.
    void function(const char* no, int fixed, int user, int offered, int userCfg, int startType = 0,
                  const char* controller = "", const char* type = "1", const char* name = "")
    {
        exec(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState, UserIfStart, OutStartState, "
                            "IfUserCfg, StartType, ContlSysFunctionNo, FunctionType) VALUES ('%1', '%2', %3, %4, %5, %6, %7, "
                            "'%8', '%9')")
                 .arg(QString::fromLatin1(no), QString::fromUtf8(name))
                 .arg(fixed)
                 .arg(user < 0 ? QStringLiteral("NULL") : QString::number(user))
                 .arg(offered)
                 .arg(userCfg)
                 .arg(startType)
                 .arg(QString::fromLatin1(controller), QString::fromLatin1(type)));
    }
    void sysSwitch(const char* no, const char* value, int offered = 0, int userCfg = 0, int userState = 0,
                   const char* name = "")
    {
        exec(QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgName, CfgValue, OutStartState, IfUserCfg, StopUseState) "
                            "VALUES ('%1', '%2', %3, %4, %5, %6)")
                 .arg(QString::fromLatin1(no), QString::fromUtf8(name),
                      value ? QStringLiteral("'%1'").arg(QString::fromLatin1(value)) : QStringLiteral("NULL"))
                 .arg(offered)
                 .arg(userCfg)
                 .arg(userState));
    }
    std::pair<int, int> state(const char* no)
    {
        auto row = procedures::ProcSql(*suite).open(
            QStringLiteral("SELECT StopUseState, StartType FROM (" ORVIA_FUNCTION_STATE_SQL ") AS S WHERE FunctionNo = ?"),
            {QString::fromLatin1(no)});
        if (!row->next()) return {-1, -1};
        return {int(row->getInt64(0)), int(row->getInt64(1))};
    }
    CallResult start(const char* functions, bool on, procedures::ClientLogin* client = &superUser)
    {
        return callProcedure(*suite, QStringLiteral("SetFunctionUserStart"),
                             {{"@Functions", QString::fromLatin1(functions)}, {"@Start", on ? 1 : 0}}, client);
    }
    int userChoice(const char* no)
    {
        const Variant v = scalar(QStringLiteral("SELECT UserIfStart FROM TAS115 WHERE FunctionNo = '%1'").arg(QString::fromLatin1(no)));
        return v.isEmpty() ? -1 : v.toInt();
    }
    QSet<QString> column(const QString& text)
    {
        auto rows = procedures::ProcSql(*suite).open(text);
        QSet<QString> out;
        while (rows->next()) out.insert(rows->getString(0));
        return out;
    }
    // Each row as its columns joined by ':'.
    QSet<QString> rowsOf(const QString& text)
    {
        auto rows = procedures::ProcSql(*suite).open(text);
        QSet<QString> out;
        while (rows->next()) {
            QStringList cells;
            for (int i = 0; i < rows->columnCount(); ++i) cells << rows->getString(i).trimmed();
            out.insert(cells.join(u':'));
        }
        return out;
    }
    void rebuild(const char* product)
    {
        callProcedure(*suite, QStringLiteral("RebuildProductSwitchTables"), {{"@PrdNo", QString::fromLatin1(product)}},
                      &superUser);
    }
    QSet<QString> stopped(const char* product)
    {
        return column(QStringLiteral("SELECT ObjectNo FROM TAS178 WHERE PrdNo = '%1'").arg(QString::fromLatin1(product)));
    }
    // A system of a product with bill kinds by object number and state.
    void system(const char* sysNo, const char* product, std::initializer_list<std::pair<int, int>> objects)
    {
        exec(QStringLiteral("INSERT INTO TAF201 (SysNo, SysName, PrdNo, NoPath, StopUseState) VALUES ('%1', '%1', '%2', "
                            "'/%1/', 1)")
                 .arg(QString::fromLatin1(sysNo), QString::fromLatin1(product)));
        for (const auto& [object, inUse] : objects) {
            exec(QStringLiteral("INSERT INTO TAS030 (BlKindNo, BlKindName, ObjectNo, StopUseState) VALUES ('K%1', 'K%1', %1, %2)")
                     .arg(object)
                     .arg(inUse));
            exec(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (%1, '%2', 1)").arg(object).arg(QString::fromLatin1(sysNo)));
        }
    }

    static inline FixedClientLogin superUser{procedures::OperatorLogin{1, QStringLiteral("0001")}};
};

TEST_P(SwitchProceduresTest, EffectiveStatesOfFunctionsAndSwitches)
{
    function("F1", 1, -1, 1, 1, 2); // configurable, nothing chosen: the fixed state
    function("F2", 1, 0, 1, 1, 2);  // the user stopped it: no control mode either
    function("F3", 0, 1, 0, 1, 2);  // not offered: the user's choice does not count
    function("F4", 1, 0, 1, 0, 3);  // not user-configurable
    function("F5", 0, 1, 1, 1, 1);  // the user started it
    sysSwitch("S1", "1");
    sysSwitch("S2", "0");
    sysSwitch("S3", "1", 1, 1, 0); // configurable: the user's state, not the value
    sysSwitch("S4", nullptr);
    sysSwitch("S5", "3");
    const struct {
        const char* no;
        std::pair<int, int> expected;
    } cases[] = {{"F1", {1, 2}}, {"F2", {0, 0}}, {"F3", {0, 0}}, {"F4", {1, 3}}, {"F5", {1, 1}}, {"S1", {1, 0}},
                 {"S2", {0, 0}}, {"S3", {0, 0}}, {"S4", {0, 0}}, {"S5", {1, 0}}, {"NONE", {-1, -1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.no);
        EXPECT_EQ(state(c.no), c.expected);
    }
}

TEST_P(SwitchProceduresTest, StartingFollowsTheControllingFunctionsAndStoppingTakesDependants)
{
    sysSwitch("IFG", "0", 0, 0, 0, "全局G");
    function("FS", 0, 0, 1, 1, 0, "", "0", "系统S");
    function("FB", 1, 0, 1, 1, 0, "", "2", "单据B");
    function("FON", 1, 1, 1, 1);
    function("FMID", 1, 1, 1, 1, 0, "FS"); // in use itself, but under a stopped system function
    const QString tail = QStringLiteral("的状态为停用，不能启用当前功能！");
    const struct {
        const char* controller;
        QString message;
    } cases[] = {
        {"IFG", QStringLiteral("受控的全局功能\"全局G\"") + tail},
        {"FS", QStringLiteral("受控的系统功能\"系统S\"") + tail},
        {"FB", QStringLiteral("受控的单据功能\"单据B\"") + tail},
        {"NOPE", QStringLiteral("受控的单据功能\"\"") + tail},
        {"FMID", QStringLiteral("受控的系统功能\"系统S\"") + tail}, // the walk goes up the whole chain
        {"FON", QString()},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.controller);
        const QByteArray no = "C" + QByteArray::number(++n);
        function(no.constData(), 0, 0, 1, 1, 0, c.controller);
        EXPECT_EQ(start(no.constData(), true)["@Message"].toString(), c.message);
        EXPECT_EQ(userChoice(no.constData()), c.message.isEmpty() ? 1 : 0) << "a refused start writes nothing";
    }

    // Stopping a function stops everything below it.
    function("D1", 1, 1, 1, 1, 0, "FON");
    function("D2", 1, 1, 1, 1, 0, "D1");
    start("FON", false);
    for (const char* no : {"FON", "D1", "D2"}) EXPECT_EQ(userChoice(no), 0) << no;
}

TEST_P(SwitchProceduresTest, ControllingLinksThatFormACycleEndTheWalk)
{
    function("CA", 1, 1, 1, 1, 0, "CB");
    function("CB", 1, 1, 1, 1, 0, "CC");
    function("CC", 1, 0, 1, 1, 0, "CA");
    EXPECT_TRUE(procedures::controllingFunctionRefusal(*suite, QStringLiteral("CB")).has_value())
        << "CB's controller CC is stopped";
    exec(QStringLiteral("UPDATE TAS115 SET UserIfStart = 1 WHERE FunctionNo = 'CC'"));
    EXPECT_EQ(start("CA", true)["@Message"].toString(), QString());
    start("CA", false);
    for (const char* no : {"CA", "CB", "CC"}) EXPECT_EQ(userChoice(no), 0) << no;
}

TEST_P(SwitchProceduresTest, OnlyTheSuperUserStartsAndStops)
{
    function("F1", 1, 1, 1, 1);
    sysSwitch("S1", "1", 1, 1, 1);
    function("FS1", 1, 1, 1, 1, 0, "S1");
    exec(QStringLiteral("INSERT INTO TAF201 (SysNo, SysName, PrdNo, NoPath, StopUseState) VALUES ('X1', 'X1', 'P1', '/X1/', 1)"));
    FixedClientLogin operatorLogin{procedures::OperatorLogin{2, QStringLiteral("0002")}};
    FixedClientLogin nobody{std::nullopt};
    for (procedures::ClientLogin* client : {static_cast<procedures::ClientLogin*>(&operatorLogin),
                                            static_cast<procedures::ClientLogin*>(&nobody)}) {
        EXPECT_THROW(start("F1", false, client), EDatabaseError);
        EXPECT_THROW(callProcedure(*suite, QStringLiteral("SetSysSwitchState"), {{"@CfgNo", "S1"}, {"@Start", 0}}, client),
                     EDatabaseError);
        EXPECT_THROW(callProcedure(*suite, QStringLiteral("SetSysStartStop"),
                                   {{"@SysNo", "X1"}, {"@Start", 0}, {"@PrdNo", "P1"}}, client),
                     EDatabaseError);
    }
    EXPECT_EQ(userChoice("F1"), 1);
    EXPECT_EQ(state("S1").first, 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT StopUseState FROM TAF201 WHERE SysNo = 'X1'")).toInt(), 1);

    // The super user stops the switch: the functions it controls stop with it.
    callProcedure(*suite, QStringLiteral("SetSysSwitchState"), {{"@CfgNo", "S1"}, {"@Start", 0}}, &superUser);
    EXPECT_EQ(state("S1").first, 0);
    EXPECT_EQ(userChoice("FS1"), 0);
}

TEST_P(SwitchProceduresTest, StartingASystemStartsItsSubtreeAncestorsAndTheSystemsThatFollowTheirParent)
{
    const struct {
        const char* no;
        const char* parent;
        const char* path;
        int unStop;
    } systems[] = {{"A", "", "/A/", 0},        {"B", "A", "/A/B/", 0},     {"C", "B", "/A/B/C/", 0},
                   {"D", "B", "/A/B/D/", 1},   {"E", "D", "/A/B/D/E/", 1}, {"F", "A", "/A/F/", 0}};
    for (const auto& s : systems)
        exec(QStringLiteral("INSERT INTO TAF201 (SysNo, SysName, ParentSysNo, NoPath, PrdNo, StopUseState, IfUnStopUse) "
                            "VALUES ('%1', '%1', '%2', '%3', 'P1', 0, %4)")
                 .arg(QString::fromLatin1(s.no), QString::fromLatin1(s.parent), QString::fromLatin1(s.path))
                 .arg(s.unStop));
    auto states = [&] {
        return column(QStringLiteral("SELECT SysNo FROM TAF201 WHERE PrdNo = 'P1' AND StopUseState = 1"));
    };
    callProcedure(*suite, QStringLiteral("SetSysStartStop"), {{"@SysNo", "C"}, {"@Start", 1}, {"@PrdNo", "P1"}}, &superUser);
    EXPECT_EQ(states(), (QSet<QString>{"A", "B", "C", "D", "E"}));
    callProcedure(*suite, QStringLiteral("SetSysStartStop"), {{"@SysNo", "B"}, {"@Start", 0}, {"@PrdNo", "P1"}}, &superUser);
    EXPECT_EQ(states(), (QSet<QString>{"A"})) << "stopping stops the subtree only";
}

TEST_P(SwitchProceduresTest, TheRebuildReplacesOneProductsRowsInOneTransaction)
{
    system("SP1", "P1", {{5001, 1}, {5002, 0}, {5003, 1}});
    system("SP2", "P2", {{6001, 0}});
    function("FC", 1, 0, 1, 1); // stopped by the user
    exec(QStringLiteral("INSERT INTO TAS120 (FunctionNo, ContlObjectNo, StopUseState, FunctionContlType) VALUES ('FC', 5003, 0, 0)"));
    exec(QStringLiteral("INSERT INTO TAS116 (FunctionNo, FormsNo, SepPagesNo, StopUseState) VALUES ('FC', 'TFormA', 'tabX', 0)"));
    exec(QStringLiteral("INSERT INTO TAS118 (FunctionNo, FormsNo, GridNo, FieldNo, StopUseState) VALUES ('FC', 'TFormA', 'grd', 'Price', 0)"));
    exec(QStringLiteral("INSERT INTO TAS117 (FunctionNo, FormsNo, ComponentNo, ContlType, StopUseState) VALUES ('FC', 'TFormA', 'EDTX', '1', 0)"));
    exec(QStringLiteral("INSERT INTO TAS119 (FunctionNo, ObjectNo, HandleNo, StopUseState) VALUES ('FC', 5001, '300', 0)"));
    exec(QStringLiteral("INSERT INTO TAS007 (CfgNo, CfgText) VALUES ('CONTLDATA_P1', '1')"));

    rebuild("P1");
    EXPECT_EQ(stopped("P1"), (QSet<QString>{"5002", "5003"}));
    EXPECT_EQ(column(QStringLiteral("SELECT PagesNo FROM TAS180 WHERE PrdNo = 'P1'")), QSet<QString>{"tabX"});
    EXPECT_EQ(column(QStringLiteral("SELECT FieldNo FROM TAS181 WHERE PrdNo = 'P1'")), QSet<QString>{"Price"});
    EXPECT_EQ(column(QStringLiteral("SELECT ComponentNo FROM TAS182 WHERE PrdNo = 'P1'")), QSet<QString>{"EDTX"});
    EXPECT_EQ(column(QStringLiteral("SELECT HandleNo FROM TAS179 WHERE PrdNo = 'P1' AND StopUseType = 2")), QSet<QString>{"300"});
    EXPECT_EQ(scalar(QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = 'CONTLDATA_P1'")).toString(), QStringLiteral("0"));

    rebuild("P2");
    EXPECT_EQ(stopped("P2"), QSet<QString>{"6001"});
    EXPECT_EQ(stopped("P1"), (QSet<QString>{"5002", "5003"})) << "a second product keeps the first one's rows";

    // A failure in the middle of a rebuild keeps every old row.
    exec(QStringLiteral("UPDATE TAS115 SET UserIfStart = 1 WHERE FunctionNo = 'FC'"));
    exec(QStringLiteral("INSERT INTO TAS118 (FunctionNo, FormsNo, GridNo, FieldNo, StopUseState) VALUES ('FC', 'TFormA', 'grd', 'Cost', 1)"));
    if (backend() == db::Backend::SQLite)
        suite->executeScript(QStringLiteral("CREATE TRIGGER FailTAS181 BEFORE INSERT ON TAS181 BEGIN SELECT RAISE(ABORT, 'injected'); END"));
    else
        suite->executeScript(QStringLiteral("CREATE FUNCTION fail_tas181() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                            "RAISE EXCEPTION 'injected'; END $$; CREATE TRIGGER fail_tas181 BEFORE INSERT "
                                            "ON TAS181 FOR EACH ROW EXECUTE FUNCTION fail_tas181()"));
    EXPECT_THROW(rebuild("P1"), std::exception);
    EXPECT_EQ(stopped("P1"), (QSet<QString>{"5002", "5003"}));
    EXPECT_EQ(column(QStringLiteral("SELECT PagesNo FROM TAS180 WHERE PrdNo = 'P1'")), QSet<QString>{"tabX"});
    EXPECT_EQ(column(QStringLiteral("SELECT FieldNo FROM TAS181 WHERE PrdNo = 'P1'")), QSet<QString>{"Price"});
}

TEST_P(SwitchProceduresTest, ObjectAndOperationRulesStopObjectsAndSwitchOffWhatBelongsToAbsentObjects)
{
    // In use: 5001, 5003, 5004 and the combined object 2016; 5002 is not.
    system("SP1", "P1", {{5001, 1}, {5002, 0}, {5003, 1}, {5004, 1}, {2016, 1}});
    // (object, kind, depends on): 5003 needs both 5001 and 5002; 5004 needs 5002 absent
    // (holds); 5001's unknown kind always holds; 2016's first rule holds, its second
    // fails, so every row of it fails.
    exec(QStringLiteral("INSERT INTO TAS086 (ObjectNo, MutexDependConnects, DependObjectNo) VALUES (5003, 2, '5001,5002'), "
                        "(5004, 4, '5002'), (5001, 9, ''), (2016, 1, '5001'), (2016, 2, '5001,5002')"));
    rebuild("P1");
    EXPECT_EQ(stopped("P1"), (QSet<QString>{"5002", "5003", "2016"}));

    // Operation rules: on 5002 (not in use) as not offered, found by its button mark; on 5003
    // (stopped) as switched off, under its own name when no mark holds it; a failing rule of an
    // object in use is left to its forms; a holding rule writes nothing.
    exec(QStringLiteral("INSERT INTO TAQ003 (HandleNo, HandleName, ButtonMark) VALUES ('9301', '结转', 'actBar,ACTFOO')"));
    exec(QStringLiteral("INSERT INTO TAS053 (ObjectNo, HandleNo) VALUES (5002, '9301'), (5003, '9301')"));
    exec(QStringLiteral("INSERT INTO TAS087 (ObjectNo, HandleName, MutexDependConnects, DependObjectNo) VALUES "
                        "(5002, 'actFoo', 2, '5002'), (5003, 'actGone', 1, '5002'), (5003, 'actBar', 1, '5001'), "
                        "(5001, 'actFoo', 2, '5002')"));
    // What belongs to objects: pages, controls and grid fields of 5002 and 5003 go, 5001's stay.
    exec(QStringLiteral("INSERT INTO TAS138 (ObjectNo, FormsNo, PagesNo) VALUES (5002, 'TFormB', 'tabObj'), (5003, 'TFormB', 'tabObj'), "
                        "(5001, 'TFormB', 'tabKeep')"));
    exec(QStringLiteral("INSERT INTO TAS139 (ObjectNo, FormsNo, ComponentNo, ContlType) VALUES (5003, 'TFormB', 'BTNX', '2'), "
                        "(5001, 'TFormB', 'BTNKEEP', '1')"));
    exec(QStringLiteral("INSERT INTO TAS140 (ObjectNo, FormsNo, GridNo, FieldNo) VALUES (5002, 'TFormB', 'grd', 'Qty'), "
                        "(5004, 'TFormB', 'grd', 'Keep')"));
    rebuild("P1");
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT ObjectNo, HandleNo, StopUseType FROM TAS179 WHERE PrdNo = 'P1' "
                                    "AND ObjectNo IN (5001, 5002, 5003)")),
              (QSet<QString>{"5002:9301:1", "5003:actGone:2"}));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT FormsNo, PagesNo FROM TAS180 WHERE PrdNo = 'P1'")),
              QSet<QString>{"TFormB:tabObj"});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAS180 WHERE PrdNo = 'P1'")).toInt(), 1) << "each page once";
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT ComponentNo, ContlType FROM TAS182 WHERE PrdNo = 'P1'")),
              QSet<QString>{"BTNX:2"});
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT TableNo, FieldNo FROM TAS181 WHERE PrdNo = 'P1'")), QSet<QString>{"grd:Qty"});

    // Once 5002 is in use the rules needing it hold and the one excluding it fails.
    exec(QStringLiteral("UPDATE TAS030 SET StopUseState = 1 WHERE ObjectNo = 5002"));
    rebuild("P1");
    EXPECT_EQ(stopped("P1"), QSet<QString>{"5004"});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAS179 WHERE PrdNo = 'P1' AND ObjectNo IN (5001, 5002, 5003)")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAS180 WHERE PrdNo = 'P1'")).toInt(), 0);
}

TEST_P(SwitchProceduresTest, TheComponentsAndGridFieldsOfSwitchedOffFieldControlsAreSwitchedOff)
{
    seedFieldControls([this](const QString& text) { exec(text); });
    rebuild("P1");
    // Every component of a control that is off, hidden on whatever form; grid
    // fields only of controls with a unified field (FC has none).
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT FormsNo, ComponentNo, ContlType FROM TAS182 WHERE PrdNo = 'P1'")),
              (QSet<QString>{"TRpt:CA:1", "TRpt:CX:1", "TRpt:CC:1", "TRpt:CD:1", "TRpt:CF:1", "TRpt:CG:1"}));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT FormsNo, TableNo, FieldNo FROM TAS181 WHERE PrdNo = 'P1'")),
              (QSet<QString>{"TRpt:grd:A", "TRpt:grd:D", "TRpt:grd:F", "TRpt:grd:G"}));

    // Started again by the user, FOFF takes FA, FC and FG back.
    exec(QStringLiteral("UPDATE TAS115 SET UserIfStart = 1, StopUseState = 1 WHERE FunctionNo = 'FOFF'"));
    rebuild("P1");
    EXPECT_EQ(column(QStringLiteral("SELECT ComponentNo FROM TAS182 WHERE PrdNo = 'P1'")), (QSet<QString>{"CD", "CF"}));
}

TEST_P(SwitchProceduresTest, AuditStepsAKindDoesNotTakeAreSwitchedOffAndTheAuditSwitchGatesThem)
{
    system("SP1", "P1", {{5001, 1}});
    exec(QStringLiteral("UPDATE TAS030 SET IfNeedCustomProc = 1 WHERE ObjectNo = 5001"));
    auto offHandles = [&] {
        return column(QStringLiteral("SELECT HandleNo FROM TAS179 WHERE PrdNo = 'P1' AND ObjectNo = 5001 AND StopUseType = 2"));
    };
    const QSet<QString> all{"236", "237", "223", "224", "2324", "2325", "2326", "2327"};
    rebuild("P1");
    EXPECT_EQ(offHandles(), all) << "no step row: every step is off";
    exec(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IFNeedCheck, IfNeedAudit, IfNeedAudit2, IfNeedAudit3) VALUES ('K5001', 1, 1, 0, 0)"));
    rebuild("P1");
    EXPECT_EQ(offHandles(), (QSet<QString>{"2324", "2325", "2326", "2327"}));
    sysSwitch("IFSTARTAudit", "0");
    rebuild("P1");
    EXPECT_EQ(offHandles(), all) << "the stopped switch gates the kind's steps";
    EXPECT_EQ(scalar(QStringLiteral("SELECT IfNeedAudit FROM TAS033 WHERE BlKindNo = 'K5001'")).toInt(), 1)
        << "and leaves them as they were set";
}

TEST_P(SwitchProceduresTest, TheProductsObjectsArePutInUseExceptTheListedOnesByTheSuperUserAlone)
{
    system("X1", "P1", {{501, 0}, {502, 1}});
    system("X2", "P2", {{601, 0}});
    exec(QStringLiteral("INSERT INTO TAS051 (ReportKindNo, ReportKindName, ObjectNo, StopUseState) VALUES ('R1', 'R1', 503, 1)"));
    exec(QStringLiteral("INSERT INTO TAS050 (BasedDataKindNo, BasedDataKindName, ObjectNo, StopUseState) VALUES ('B1', 'B1', 504, 0)"));
    exec(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (503, 'X1', 2), (504, 'X1', 3)"));
    auto states = [&] {
        auto rows = procedures::ProcSql(*suite).open(QStringLiteral("SELECT ObjectNo, StopUseState FROM VAS030_04 WHERE ObjectNo BETWEEN 500 AND 699"));
        QSet<QString> out;
        while (rows->next()) out.insert(QStringLiteral("%1=%2").arg(rows->getInt64(0)).arg(rows->getInt64(1)));
        return out;
    };
    auto save = [&](const char* stoppedList, procedures::ClientLogin* client = &superUser) {
        return callProcedure(*suite, QStringLiteral("SetObjectsStopUse"),
                             {{"@PrdNo", "P1"}, {"@ObjectNos", QString::fromLatin1(stoppedList)}}, client);
    };
    const QSet<QString> before = states();
    FixedClientLogin operatorLogin{procedures::OperatorLogin{2, QStringLiteral("0002")}};
    EXPECT_THROW(save("", &operatorLogin), EDatabaseError);
    EXPECT_THROW(save("502,x"), EDatabaseError) << "a number that is none";
    EXPECT_EQ(states(), before) << "a refused save changes nothing";

    // A bill kind and a report kind stopped; the base-data kind put in use; the other product keeps its state.
    save("502,'503'");
    EXPECT_EQ(states(), (QSet<QString>{"501=1", "502=0", "503=0", "504=1", "601=0"}));
    save("");
    EXPECT_EQ(states(), (QSet<QString>{"501=1", "502=1", "503=1", "504=1", "601=0"})) << "an empty list starts every object";
}

} // namespace

ORVIA_BOTH_BACKENDS(SwitchProceduresTest);
