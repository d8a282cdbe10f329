// The main data module over the data server: the operator's layouts loaded in
// the background and written back, the catalogue answering the dispatcher,
// the assignment filters, managed depots and account rights.

#include "tests/support/AdoFixture.h"

#include "database/schema/SchemaInstaller.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/ProductObjectLists.h"
#include "framework/data/datamodules/TDM.h"
#include "framework/data/datamodules/TPhrase.h"
#include "framework/registry/TTraceReportData.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/GridLayout.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

// Exercises the main data module against a freshly installed account set: grid layouts, filters
// for departments and staff, rights, product start data, phrases and the helpers that copy base
// rows into bills. SetUp installs the schema and seeds default layouts, two departments, two
// employees and their assignments. Most tests then call loggedIn, which runs the background loader
// to its end, so the loaded data are complete before the first check. Tests that need the
// product's data or phrases call InitAfterLogin as a further step.
class DataModuleTest : public AdoTest {
protected:
    void SetUp() override
    {
        AdoTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        schema::installAccountSet(*db);
        // The user name '0' marks the default layouts. E1 is assigned to both departments and E2
        // only to 1002; the filter tests below count on this.
        for (const char* text : {
                 "INSERT INTO TAF001 (UserName, FrmName, GRIDName, FieldName, FieldOrder, ListIf, colwidth) VALUES "
                 "('0', 'FrmBill', 'Grid1', 'PrdNm', 0, 1, 0), ('0', 'FrmBill', 'Grid1', 'Num', 1, 0, 0), "
                 "('0', 'FrmOther', 'Grid1', 'Memo', 0, 1, 0)",
                 "INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, UP, NoPath, ListSn, StopUseState) VALUES "
                 "('1001', '01', '总部', NULL, '/1001/', 1, 1), ('1002', '0101', '财务部', '1001', '/1001/1002/', 2, 1)",
                 "INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('E1', '001', '张三', 1), "
                 "('E2', '002', '李四', 1)",
                 "INSERT INTO TAF183 (EmpNo, ComNo, DeptNo, PostNo, StopUseState) VALUES ('E1', 'C1', '1001', 'P1', 1), "
                 "('E1', 'C1', '1002', 'P1', 1), ('E2', 'C1', '1002', 'P2', 1)",
             })
            direct(QString::fromUtf8(text));
        // The statements of the setup are dropped from the record, so a test sees only the traffic
        // it causes itself.
        m_seen->clear();
    }

    // Gives back a module whose loader has finished. The login number and handler are set before
    // the loader is built, because it works from the module it is handed. The checks are non-fatal
    // since a fatal assertion cannot stand in a function that returns a value.
    std::unique_ptr<TDM> loggedIn(int loginId, const QString& handlerNo)
    {
        auto dm = std::make_unique<TDM>();
        dm->DBConn.SetConnectionString(connectionString());
        dm->DBConn.Open();
        dm->LoginInfo.LoginID = loginId;
        dm->LoginInfo.HandlerNo = handlerNo;
        TGetDataThread loader(*dm);
        loader.WaitFor();
        EXPECT_TRUE(loader.Done());
        EXPECT_EQ(loader.Error(), QString());
        return dm;
    }
};

TEST_P(DataModuleTest, AnOperatorWithoutLayoutsGetsTheDefaultAndSavingWritesHisOwn)
{
    auto dm = loggedIn(7, QStringLiteral("E7"));
    const auto layout = effectiveGridLayout(dm->LayoutStore(), QStringLiteral("E7"), QStringLiteral("FrmBill"),
                                            QStringLiteral("Grid1"));
    // E7 has no rows, so the two default rows of FrmBill answer; the third default row belongs to
    // FrmOther and stays out.
    ASSERT_EQ(layout.size(), 2u);
    EXPECT_EQ(layout[0].FieldName, QStringLiteral("PrdNm"));
    EXPECT_FALSE(layout[1].ListIf);
    EXPECT_EQ(count(QStringLiteral("TAF001")), 3); // nothing written yet

    std::vector<TGridLayoutEntry> own = layout;
    own[1].ListIf = true;
    dm->LayoutStore().save(QStringLiteral("E7"), QStringLiteral("FrmBill"), QStringLiteral("Grid1"), own);
    // The defaults are never written through the operator's store.
    dm->LayoutStore().save(QStringLiteral("0"), QStringLiteral("FrmBill"), QStringLiteral("Grid1"), {});
    // Closing the form is what writes the saved layouts to the table. Both of E7's rows then have
    // ListIf 1, the second through the change above, which gives the count of 2; the three
    // defaults remain.
    dm->FormClosed();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF001 WHERE UserName = 'E7' AND ListIf = 1")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF001 WHERE UserName = '0'")).toInt(), 3);

    // His own rows now win over the defaults, also in the next run.
    dm.reset();
    // A new module has nothing in memory from the first one, so this layout can only come from the
    // table.
    auto again = loggedIn(7, QStringLiteral("E7"));
    const auto mine = effectiveGridLayout(again->LayoutStore(), QStringLiteral("E7"), QStringLiteral("FrmBill"),
                                          QStringLiteral("Grid1"));
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_TRUE(mine[1].ListIf);
}

TEST_P(DataModuleTest, AFailedWriteBackIsReported)
{
    auto dm = loggedIn(7, QStringLiteral("E7"));
    dm->LayoutStore().save(QStringLiteral("E7"), QStringLiteral("FrmBill"), QStringLiteral("Grid1"),
                           {TGridLayoutEntry{QStringLiteral("PrdNm"), 0, true, 0, 0}});
    direct(QStringLiteral("DROP TABLE TAF001"));
    // The layout was saved before the table was dropped, so the error appears only when the write
    // is attempted.
    EXPECT_THROW(dm->FormClosed(), std::exception);
    QStringList reported;
    dm->OnLayoutWriteFailed = [&](const QString& message) { reported << message; };
    // The failed layout is still pending, and destroying the module tries once more. A destructor
    // cannot pass the error on as an exception, so it goes to the callback. The reset is explicit
    // because the callback refers to the list, which is declared later than the module and would
    // otherwise be destroyed before it.
    dm.reset();
    EXPECT_EQ(reported.size(), 1);
}

TEST_P(DataModuleTest, TheLoaderSetsItsFlagAlsoAfterAnError)
{
    TDM dm;
    dm.DBConn.SetConnectionString(connectionString());
    dm.DBConn.Open();
    dm.LoginInfo.LoginID = 7;
    dm.LoginInfo.HandlerNo = QStringLiteral("E7");
    // The background connection names an account set the server does not hold.
    dm.DataConnection().SetConnectionString(QString(connectionString()).replace(m_accountSet, "NoSuchSuite"));
    TGetDataThread loader(dm);
    loader.WaitFor();
    // Done means finished, not successful: whoever waits for the flag must be released after a
    // failure too, and has to ask Error for the outcome.
    EXPECT_TRUE(loader.Done());
    EXPECT_FALSE(loader.Error().isEmpty());
}

TEST_P(DataModuleTest, AssignmentFiltersAndTheCatalogueAnswer)
{
    auto dm = loggedIn(7, QStringLiteral("E7"));
    struct Case {
        Variant emp;
        QString filter;
    };
    // The two empty results differ: an employee without assignments gives -2, an empty employee
    // number gives -1. Both are conditions and not empty texts, since an empty filter would let
    // every department through.
    for (const Case& c : {Case{Variant("E1"), "ID='1001' or ID='1002'"}, Case{Variant("E9"), "ID = '-2'"},
                          Case{Variant(""), "ID = '-1'"}}) {
        QString filter;
        dm->GetDeptLinkEmpFilter(c.emp, filter);
        // The departments come in the server's order.
        QStringList got = filter.split(QStringLiteral(" or ")), wanted = c.filter.split(QStringLiteral(" or "));
        got.sort();
        wanted.sort();
        EXPECT_EQ(got, wanted) << c.emp.toString().toStdString();
    }
    QString filter;
    // The path condition selects department 1002 alone. E1 and E2 are both assigned there, and
    // each appears once.
    dm->GetEmpFilterByDept(QStringLiteral("Nopath like '/1001/1002/%'"), filter);
    QStringList terms = filter.split(QStringLiteral(" or "));
    terms.sort(); // the rows come in the server's order
    EXPECT_EQ(terms, (QStringList{"(ID = 'E1')", "(ID = 'E2')"}));
    // No department matches, so the answer is a condition that no employee meets. It replaces the
    // text left in the variable by the call before.
    dm->GetEmpFilterByDept(QStringLiteral("Nopath = '/none/'"), filter);
    EXPECT_EQ(filter, QStringLiteral("ID = -1"));
    // The call works by filtering the shared department data set and leaves that filter on.
    EXPECT_TRUE(dm->DataSetTAF066.Filtered());

    // The dispatcher asks the catalogue: staff of department 1002.
    dm->GetDeptEmpFilter(Variant("1002"), false, filter);
    EXPECT_EQ(filter, QStringLiteral("ID='E1' or ID='E2'"));
    // Answering the question made the dispatcher load the employee table, which it now keeps for
    // later calls.
    EXPECT_NE(dm->CodeTableDispatch.FindCachedDataSet(QStringLiteral("TAF074")), nullptr);

    // The numbers are put in without quotes. An empty list clears the variable, so nothing of the
    // earlier condition survives.
    TDM::ListToOrCondition(QStringLiteral("DeptNo"), QStringLiteral("1,2"), filter);
    EXPECT_EQ(filter, QStringLiteral("DeptNo=1 or DeptNo=2"));
    TDM::ListToOrCondition(QStringLiteral("DeptNo"), QString(), filter);
    EXPECT_EQ(filter, QString());
}

// The operator's data-range conditions and the help-hint cache open on the
// tables of a new account set.
TEST_P(DataModuleTest, ConditionsAndHelpHintsOpenOnTheirTables)
{
    for (const char* text : {
             "INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (7, 12, 'H1')",
             "INSERT INTO TAQ007 (BlLeashFieldNo, BlFieldEnName, FieldDisplayName, RelevancyTableName, RelevancyField, "
             "StopUseState) VALUES ('F1', 'BillDate', '单据日期', NULL, NULL, 1), ('F2', 'DeptNo', '部门', 'TAF066', 'DeptNo', 0)",
             "INSERT INTO TAQ008 (LogicCollateNo, LogicOpr, ChsExp, FieldType, ListSn) VALUES ('L1', '>=', '大于等于', 'D', 1)",
             "INSERT INTO TAQ011 (LoginID, ObjectNo, BlLeashFieldNo, LogicCollateNo, CondAreaValue) VALUES "
             "(7, 12, 'F1', 'L1', '2026-01-01'), (7, 12, 'F2', 'L1', '1001')",
             "INSERT INTO TAF302 (PhraseNo, PhraseName, PhraseText) VALUES ('P1', '保存', '保存单据')",
             "INSERT INTO TAF335 (ObjectNo, FormsProgramNo, ParentNo) VALUES (12, 'FrmBill.Grid', 'FrmBill')",
             "INSERT INTO TAF301 (FormsNo, Cls, HelpName, HelpPhraseNo, ListSn) VALUES ('FrmBill.Grid', '操作', '保存', 'P1', 1)",
         })
        direct(QString::fromUtf8(text));
    auto dm = loggedIn(7, QStringLiteral("E7"));
    TADODataSet& conditions = dm->GetLeashConditionDataSet();
    ASSERT_EQ(conditions.RecordCount(), 1); // the field no longer in use is left out
    EXPECT_EQ(conditions.FieldByName("BlFieldEnName").AsString(), QStringLiteral("BillDate"));
    EXPECT_EQ(conditions.FieldByName("ChsExp").AsString(), QStringLiteral("大于等于"));
    // The value is stored without quotes and comes back with them, ready to stand in a condition
    // as a date literal.
    EXPECT_EQ(conditions.FieldByName("CondAreaValue").AsString(), QStringLiteral("'2026-01-01'"));

    dm->HelpDataSetVAF301.Open();
    // The cache opens without rows although the view holds one, as the next query shows. Its
    // columns are there all the same, so fields can be looked up from the start.
    EXPECT_EQ(dm->HelpDataSetVAF301.RecordCount(), 0);
    EXPECT_NE(dm->HelpDataSetVAF301.FindField("PhraseText"), nullptr);
    // One row of the view draws on three tables: the text comes from TAF302 through the phrase
    // number, the parent from TAF335 through the form name.
    auto help = dataSet(dm->DBConn, "SELECT ClsSn, PhraseText, ParentNo FROM VAF301 WHERE FormsNo = 'FrmBill.Grid'");
    help->Open();
    ASSERT_EQ(help->RecordCount(), 1);
    EXPECT_EQ(help->FieldByName("ClsSn").AsInteger(), 2);
    EXPECT_EQ(help->FieldByName("PhraseText").AsString(), QStringLiteral("保存单据"));
    EXPECT_EQ(help->FieldByName("ParentNo").AsString(), QStringLiteral("FrmBill"));
}

TEST_P(DataModuleTest, ManagedDepotsAndAccountRights)
{
    direct(QStringLiteral("INSERT INTO TAF089 (DepotNo, ManageEmpNo) VALUES ('K1', 'E1'), ('K2', 'E1')"));
    direct(QStringLiteral("INSERT INTO TAC009 (AccountNo, AccountCode, AccountName) VALUES ('A1', '01', '现金'), "
                          "('A2', '02', '银行'), ('12', '12', '十二'), ('112', '112', '一一二')"));
    // A2 has a keeper whose mark is 0, and 112 contains 12; both serve the checks of rights
    // further down.
    direct(QStringLiteral("INSERT INTO TAC010 (AccountNo, EmpNo, ContlMark) VALUES ('A1', 'E1', 1), ('A2', 'E2', 0), ('112', 'E1', 1)"));
    struct Case {
        int loginId;
        QString handler;
        QString depots;
    };
    // An employee without depots gets -1, while login 1 gets an empty text, so "none" and "no
    // restriction" stay distinguishable. The quote in E'2 must not break the query.
    for (const Case& c : {Case{5, "E1", "K1,K2"}, Case{6, "E'2", "-1"}, Case{1, "E3", ""}}) {
        auto dm = loggedIn(c.loginId, c.handler);
        QString depots;
        dm->GetManagedDepots(depots);
        EXPECT_EQ(depots, c.depots) << c.handler.toStdString();
    }
    auto dm = loggedIn(5, QStringLiteral("E1"));
    EXPECT_TRUE(dm->HasAccountRight(QStringLiteral("A2"), QStringLiteral("E1"))); // function 36 off
    const int before = int(sent().size());
    EXPECT_TRUE(dm->HasAccountRight(QStringLiteral("A2"), QStringLiteral("E1")));
    // The repeated question is answered without asking the server again.
    EXPECT_EQ(int(sent().size()), before);
    // From here function 36 counts as in use, and the same module must follow at once, whatever it
    // answered before.
    dm->IsFunctionInUse = [](int n) { return n == 36; };
    // The account number is compared without regard to case: a1 finds the row of A1.
    EXPECT_TRUE(dm->HasAccountRight(QStringLiteral("a1"), QStringLiteral("E1")));
    EXPECT_FALSE(dm->HasAccountRight(QStringLiteral("A2"), QStringLiteral("E1")));
    // Taken as SQL, this employee number would match every row of A1; as a plain value it matches
    // none.
    EXPECT_FALSE(dm->HasAccountRight(QStringLiteral("A1"), QStringLiteral("E' or '1'='1")));
    // A keeper without control holds no right; an account number is matched whole.
    struct Right {
        const char* account;
        const char* emp;
        bool held;
    };
    // E1 controls 112 but not 12, so a search for part of the number would wrongly succeed. An
    // empty account number is open to everyone, even to E9, who has no rows.
    for (const Right& r : {Right{"A2", "E2", false}, {"12", "E1", false}, {"112", "E1", true}, {"", "E9", true}}) {
        SCOPED_TRACE(r.account);
        EXPECT_EQ(dm->HasAccountRight(QString::fromLatin1(r.account), QString::fromLatin1(r.emp)), r.held);
    }
    // E3 has no row in TAC010 and function 36 is on, so the right can only come from login number
    // 1.
    auto super = loggedIn(1, QStringLiteral("E3"));
    super->IsFunctionInUse = [](int n) { return n == 36; };
    EXPECT_TRUE(super->HasAccountRight(QStringLiteral("A2"), QStringLiteral("E3"))) << "the super user uses every account";
}

TEST_P(DataModuleTest, StartDataOfTheProductReachTheCatalogue)
{
    for (const char* text : {
             "INSERT INTO TAS007 (CfgNo, CfgText) VALUES ('P1菜单', 'P0'), ('P1菜单名称', '标准版'), ('P2菜单', 'X')",
             "INSERT INTO TAS178 (PrdNo, ObjectNo) VALUES ('P1', 1524), ('P2', 3205)",
             "INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState) VALUES ('36', 'a', 1), ('61', 'b', 0)",
             "INSERT INTO TAS030 (BlKindNo, BlKindCode, BlKindName, ObjectNo) VALUES ('TBC001', 'XS', '销售单', 3205), "
             "('TBC009', 'TH', '退货单', 1524)",
             "INSERT INTO TAF201 (SysNo, SysName, PrdNo) VALUES ('S1', '销售', 'P1')",
             "INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (3205, 'S1', 1), (1524, 'S1', 2)",
         })
        direct(QString::fromUtf8(text));
    auto dm = loggedIn(7, QStringLiteral("E7"));
    // The list goes into SQL as it stands, so each number carries its own quotes. It has to be set
    // before InitAfterLogin, which works out the menu and object lists from it.
    dm->ProductNoList = QStringLiteral("'P1'");
    dm->InitAfterLogin();
    EXPECT_EQ(dm->MenuProductNo, QStringLiteral("P0"));
    EXPECT_EQ(dm->MenuProductName, QStringLiteral("标准版"));
    // Only the TAS178 row of P1 counts: 1524 is stopped, while 3205 is named there for P2 and
    // stays enabled.
    EXPECT_EQ(dm->StoppedObjects, QStringLiteral("'1524'"));
    EXPECT_EQ(dm->EnabledObjects, QStringLiteral("'3205'"));
    // A state of 1 means in use and 0 not in use, despite the column's name; a function without a
    // row is not in use either.
    EXPECT_TRUE(dm->FunctionInUse(36));
    EXPECT_FALSE(dm->FunctionInUse(61));
    EXPECT_FALSE(dm->FunctionInUse(123));

    TCustomADODataSet* kinds = dm->CodeTableDispatch.GetCodeDataSet(QStringLiteral("TAS030"));
    ASSERT_NE(kinds, nullptr);
    // TBC009 belongs to the stopped object 1524 and is left out of the catalogue. The direct
    // lookup below still finds its object, so existing bills of that kind can be resolved.
    ASSERT_EQ(kinds->RecordCount(), 1);
    EXPECT_EQ(kinds->FieldByName(QStringLiteral("ID")).AsString(), QStringLiteral("TBC001"));
    EXPECT_EQ(dm->GetObjectNoOfBillKind(QStringLiteral("TBC009")), 1524);
    EXPECT_EQ(dm->GetBillKindName(QStringLiteral("TBC001")), QStringLiteral("销售单"));
    EXPECT_EQ(dm->GetObjectTypeNo(3205), 1);
    // Unknown objects give a fixed answer for each routine and no error: -1, an empty text or the
    // text "-1".
    EXPECT_EQ(dm->GetObjectTypeNo(9), -1);
    EXPECT_EQ(dm->GetBillKindOfObject(9), QString());
    EXPECT_EQ(dm->GetSysNoOfObject(9), QStringLiteral("-1"));

    // Form titles are read once; later changes of the table are not seen in the run.
    direct(QStringLiteral("INSERT INTO TAS142 (FrmID, FrmTItle) VALUES ('FrmBill', '销售开单')"));
    EXPECT_EQ(dm->GetFormTitle(QStringLiteral("FrmBill")), QStringLiteral("销售开单"));
    // A form without a stored title shows its own name, quote included.
    EXPECT_EQ(dm->GetFormTitle(QStringLiteral("Frm'X")), QStringLiteral("Frm'X"));
    direct(QStringLiteral("UPDATE TAS142 SET FrmTItle = '改名'"));
    m_seen->clear();
    EXPECT_EQ(dm->GetFormTitle(QStringLiteral("FrmBill")), QStringLiteral("销售开单"));
    EXPECT_EQ(dm->GetFormTitle(QStringLiteral("Frm'X")), QStringLiteral("Frm'X"));
    // The miss is remembered like the hit, so neither of the two repeated lookups reaches the
    // server.
    EXPECT_TRUE(sent().isEmpty());
}

TEST_P(DataModuleTest, ObjectsInUseNeedTheirOwnStateAndASystemOfTheProduct)
{
    for (const char* text : {
             // 2102 is switched off itself; 4001 is a report kind, in use by its kind.
             "INSERT INTO TAS030 (BlKindNo, BlKindName, ObjectNo, StopUseState) VALUES ('TBC001', '销售单', 3205, 1), "
             "('TBC009', '退货单', 1524, 1), ('TCA004', '报销单', 2102, 0), ('TBA001', '服务单', 3111, 1), "
             "('TBB001', '采购单', 5000, 1), ('TBD001', '无系统', 6000, 1)",
             "INSERT INTO TAS051 (ReportKindNo, ReportKindName, ObjectNo) VALUES ('R001', '销售报表', 4001)",
             "INSERT INTO TAF201 (SysNo, SysName, PrdNo, StopUseState) VALUES ('S1', '销售', 'P1', 1), "
             "('S2', '采购', 'P1', 0), ('S9', '服务', 'P2', 1)",
             // 5000 belongs to two systems of the product; 3111 only to another product's.
             "INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (3205, 'S1', 1), (1524, 'S1', 2), (2102, 'S1', 3), "
             "(4001, 'S1', 4), (5000, 'S1', 5), (5000, 'S2', 1), (3111, 'S9', 1)",
             "INSERT INTO TAS178 (PrdNo, ObjectNo) VALUES ('P1', 1524), ('P2', 3205)",
         })
        direct(QString::fromUtf8(text));
    auto dm = loggedIn(7, QStringLiteral("E7"));
    struct Case {
        const char* product;
        const char* enabled;
        const char* stopped;
    };
    // For P1, 2102 is missing because of its own state and 1524 because it is stopped. 5000 is
    // listed once, as one system in use is enough even though S2 is not. For P2, 3205 counts as
    // stopped without belonging to any of its systems.
    for (const Case& c : {Case{"'P1'", "'3205','4001','5000'", "'1524'"}, Case{"'P2'", "'3111'", "'3205'"},
                          Case{"'P9'", "", ""}}) {
        // Both variables start with a text, so the P9 case proves that they are emptied and not
        // merely left alone.
        QString enabled = QStringLiteral("old"), stopped = QStringLiteral("old");
        GetProductObjectLists(QString::fromLatin1(c.product), enabled, stopped, dm->DBConn);
        EXPECT_EQ(enabled, QString::fromLatin1(c.enabled)) << c.product;
        EXPECT_EQ(stopped, QString::fromLatin1(c.stopped)) << c.product;
    }
}

TEST_P(DataModuleTest, ValuesComeFromTheBaseRowOfTheNewKey)
{
    direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm) VALUES ('2001', NULL, NULL), ('it''s', '09', '引号')"));
    auto conn = connect(Path::Remote);
    TDataSet bill;
    bill.FieldDefs().Add("DeptNo", ftString, 20);
    bill.FieldDefs().Add("DeptCode", ftString, 20);
    bill.FieldDefs().Add("DeptName", ftString, 100);
    bill.CreateDataSet();
    // The two field lists are paired by position: DeptCode fills DeptCode, and DeptNm fills
    // DeptName.
    TDataSetBringFieldsValue bring(&bill, "TAF066", "DeptNo", "DeptNo", "DeptCode,DeptNm", "DeptCode,DeptName",
                                   conn.get());
    bill.AppendRecord({Variant(), Variant(), Variant()});
    struct Case {
        const char* key;
        const char* code;
        const char* name;
    };
    // All cases edit the same record, so a key that brings nothing shows the values of the case
    // before: 2001 and 9999 keep those of 1002, and the last key keeps those of it's.
    for (const Case& c : {Case{"1002", "0101", "财务部"}, Case{"2001", "0101", "财务部"}, // NULLs bring nothing
                          Case{"9999", "0101", "财务部"}, Case{"it's", "09", "引号"},
                          Case{"x' or '1'='1", "09", "引号"}}) {
        bill.Edit();
        // Setting the key is what fetches the base row; the values are there before the record is
        // posted.
        bill.FieldByName("DeptNo").SetValue(Variant(c.key));
        EXPECT_EQ(bill.FieldByName("DeptCode").AsString(), QString::fromUtf8(c.code)) << c.key;
        EXPECT_EQ(bill.FieldByName("DeptName").AsString(), QString::fromUtf8(c.name)) << c.key;
        bill.Post();
    }
}

TEST_P(DataModuleTest, MasterAndDetailKeysBringTheirBaseRows)
{
    auto conn = connect(Path::Remote);
    TDataSet master, detail;
    master.FieldDefs().Add("ComNo", ftString, 20);
    master.CreateDataSet();
    master.AppendRecord({Variant("C1")});
    detail.FieldDefs().Add("EmpNo", ftString, 20);
    detail.FieldDefs().Add("DeptNo", ftString, 20);
    detail.FieldDefs().Add("PostNo", ftString, 20);
    detail.CreateDataSet();
    // A base row is found by two keys together, the company from the master and the employee from
    // the detail. The department and post are then copied into the detail.
    TBringFieldsValue bring(&master, &detail, "TAF183", "ComNo", "ComNo", "EmpNo", "EmpNo", "DeptNo,PostNo",
                            "DeptNo,PostNo", conn.get());
    // A new detail key: its one base row for the master's company.
    detail.Append();
    detail.FieldByName("EmpNo").SetValue(Variant("E2"));
    EXPECT_EQ(detail.FieldByName("DeptNo").AsString(), QStringLiteral("1002"));
    EXPECT_EQ(detail.FieldByName("PostNo").AsString(), QStringLiteral("P2"));
    detail.Post();
    detail.AppendRecord({Variant("E1"), Variant(), Variant()});

    // A new master key: every detail row from the base row of its employee.
    direct(QStringLiteral("UPDATE TAF183 SET ComNo = 'C2', PostNo = 'P9' WHERE EmpNo = 'E2'"));
    direct(QStringLiteral("INSERT INTO TAF183 (EmpNo, ComNo, DeptNo, PostNo, StopUseState) VALUES ('E1', 'C2', '1001', 'P8', 1)"));
    master.Edit();
    master.FieldByName("ComNo").SetValue(Variant("C2"));
    master.Post();
    detail.First();
    EXPECT_EQ(detail.FieldByName("PostNo").AsString(), QStringLiteral("P9"));
    detail.Next();
    EXPECT_EQ(detail.FieldByName("PostNo").AsString(), QStringLiteral("P8"));
    EXPECT_EQ(detail.FieldByName("DeptNo").AsString(), QStringLiteral("1001"));

    // A single line takes the row of its own key, not the company's first.
    detail.Delete();
    // E3 is inserted before E2 on purpose: taking the first row of company C3 would bring P6 in
    // place of P7.
    direct(QStringLiteral("INSERT INTO TAF183 (EmpNo, ComNo, DeptNo, PostNo, StopUseState) VALUES ('E3', 'C3', '1003', 'P6', 1)"));
    direct(QStringLiteral("INSERT INTO TAF183 (EmpNo, ComNo, DeptNo, PostNo, StopUseState) VALUES ('E2', 'C3', '1002', 'P7', 1)"));
    master.Edit();
    master.FieldByName("ComNo").SetValue(Variant("C3"));
    master.Post();
    ASSERT_EQ(detail.RecordCount(), 1);
    detail.First();
    EXPECT_EQ(detail.FieldByName("EmpNo").AsString(), QStringLiteral("E2"));
    EXPECT_EQ(detail.FieldByName("PostNo").AsString(), QStringLiteral("P7"));
}

TEST_P(DataModuleTest, PhrasesAreReadOnTheFirstLookupAndRenewedAtLogin)
{
    direct(QString::fromUtf8("INSERT INTO TAS001 (PhraseNo, PhraseName) VALUES (1017, '您没有此操作的权限。')"));
    auto dm = loggedIn(7, QStringLiteral("E7"));
    // The loader alone creates no phrases; they arrive with InitAfterLogin.
    EXPECT_EQ(dm->Phrases, nullptr);
    dm->InitAfterLogin();
    ASSERT_NE(dm->Phrases, nullptr);
    // A phrase added after the login but before the first lookup is seen.
    direct(QString::fromUtf8("INSERT INTO TAS001 (PhraseNo, PhraseName) VALUES (6052, '程序将退出。')"));
    EXPECT_EQ(dm->Phrases->GetPhrase(Variant(6052)), QString::fromUtf8("程序将退出。"));
    // The number may be given as text. A phrase that is not found comes back as its own number.
    EXPECT_EQ(dm->Phrases->GetPhrase(Variant(QStringLiteral("1017"))), QString::fromUtf8("您没有此操作的权限。"));
    EXPECT_EQ(dm->Phrases->GetPhrase(Variant(99)), QStringLiteral("99"));
    // Read once: later rows reach only the phrases of the next login.
    direct(QString::fromUtf8("INSERT INTO TAS001 (PhraseNo, PhraseName) VALUES (7, '新短语')"));
    EXPECT_EQ(dm->Phrases->GetPhrase(Variant(7)), QStringLiteral("7"));
    // Holding the old object keeps it alive, so the new one cannot be given the same address and
    // the comparison below is meaningful.
    const std::shared_ptr<IPhrase> before = dm->Phrases;
    dm->InitAfterLogin();
    EXPECT_NE(dm->Phrases, before);
    EXPECT_EQ(dm->Phrases->GetPhrase(Variant(7)), QString::fromUtf8("新短语"));
}

TEST_P(DataModuleTest, ALoginKeepsTheKindsMarksAndTheCatalogueCombinesThemWithTheApprovalSwitch)
{
    for (const char* text : {
             "INSERT INTO TAS030 (BlKindNo, BlKindName, ObjectNo, ExamineFlowIfStart, AttachIfStart) VALUES "
             "('TBC001', '销售单', 3205, 1, 1), ('TBC009', '退货单', 1524, 0, 1)",
             "INSERT INTO TAS033 (BlKindNo, IFNeedCheck, IfNeedAudit, IfNeedAudit2, IfNeedAudit3, IfNeedClose) VALUES "
             "('TBC001', 1, 1, 1, 1, 1), ('TBC009', 1, 1, 1, 1, 1)",
         })
        direct(QString::fromUtf8(text));
    // Packs four counts into one number so that any change of a mark shows. TAS030 has one started
    // flow and two attachment marks, 1 * 100 + 2 = 102; TAS033 has eight marks and two closings, 8
    // * 100 + 2 = 802. Together that is 102 * 100000 + 802 = 10200802.
    const auto marks = [this] {
        return scalar(QStringLiteral("SELECT SUM(CASE WHEN ExamineFlowIfStart = 1 THEN 1 ELSE 0 END) * 100 "
                                     "+ SUM(CASE WHEN AttachIfStart = 1 THEN 1 ELSE 0 END) FROM TAS030"))
                   .toInt()
               * 100000
               + scalar(QStringLiteral("SELECT SUM(IFNeedCheck + IfNeedAudit + IfNeedAudit2 + IfNeedAudit3) * 100 "
                                       "+ SUM(CASE WHEN IfNeedClose = 1 THEN 1 ELSE 0 END) FROM TAS033"))
                     .toInt();
    };
    const int stored = marks();
    ASSERT_EQ(stored, 10200802);

    // The effective value of "IFSTARTExamine" as the switch rows give it, and
    // whether the catalogue then shows the flow of TBC001 as started.
    struct Case {
        const char* what;
        const char* rows; // values of (CfgValue, StopUseState, OutStartState, IfUserCfg), or none
        bool started;
    };
    // Without a row the switch counts as on. CfgValue decides, blanks trimmed, unless
    // OutStartState and IfUserCfg are both 1; then StopUseState holds the operator's own choice
    // and wins. With '0', 1, 1, 1 the flow is on, with '1', 0, 1, NULL the stored value stands.
    const Case cases[] = {
        {"no switch row", nullptr, true},
        {"stored on", "'1', 0, 0, 0", true},
        {"stored off", "'0', 1, 0, 0", false},
        {"stored off, padded", "' 0 ', 1, 0, 0", false},
        {"stored off, the operator's own setting on", "'0', 1, 1, 1", true},
        {"stored on, the operator's own setting off", "'1', 0, 1, 1", false},
        {"the operator's setting not offered", "'1', 0, 1, NULL", true},
    };
    for (const Case& c : cases) {
        direct(QStringLiteral("DELETE FROM TAS114"));
        // The other three switches are off whenever rows are written, so a result of true can only
        // come from IFSTARTExamine.
        if (c.rows)
            direct(QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgValue, StopUseState, OutStartState, IfUserCfg) VALUES "
                                  "('IFSTARTAudit', '0', 0, 0, 0), ('IFSTARTATTACH', '0', 0, 0, 0), "
                                  "('IFSTARTCLOSE', '0', 0, 0, 0), ('IFSTARTExamine', %1)")
                       .arg(QString::fromLatin1(c.rows)));
        m_seen->clear();
        auto dm = loggedIn(7, QStringLiteral("E7"));
        // Logging in writes nothing, whatever the switches say.
        EXPECT_EQ(sentCount(QStringLiteral("Command.Excute")), 0) << c.what;
        EXPECT_EQ(marks(), stored) << c.what;
        // Closing first forces the query to run again, so the marks are worked out from the switch
        // rows of this case.
        dm->DatasetTAF050.Close();
        dm->DatasetTAF050.Open();
        ASSERT_TRUE(dm->DatasetTAF050.Locate(QStringLiteral("BlKindNo"), Variant(QStringLiteral("TBC001")))) << c.what;
        EXPECT_EQ(dm->DatasetTAF050.FieldByName(QStringLiteral("ExamineFlowIfStart")).AsBoolean(), c.started) << c.what;
        ASSERT_TRUE(dm->DatasetTAF050.Locate(QStringLiteral("BlKindNo"), Variant(QStringLiteral("TBC009")))) << c.what;
        // The kind's own mark is 0, and a switch that is on cannot start its flow: both have to
        // agree.
        EXPECT_FALSE(dm->DatasetTAF050.FieldByName(QStringLiteral("ExamineFlowIfStart")).AsBoolean()) << c.what;
    }
}

TEST_P(DataModuleTest, TheMainModuleOwnsTheBillTraceService)
{
    TvqDM base;
    // The base module leaves the pointer null, so code that holds only a TvqDM has to check it.
    EXPECT_EQ(base.TraceReportData, nullptr);
    TDM dm;
    ASSERT_NE(dm.TraceReportData, nullptr);
    QStringList columns;
    // The connection of this module was never opened, and an unknown report still yields an empty
    // list without an error.
    dm.TraceReportData->GetTraceColumns(QStringLiteral("NoSuchReport"), columns);
    EXPECT_TRUE(columns.isEmpty());
}

ORVIA_BOTH_BACKENDS(DataModuleTest);

} // namespace
