// Whatever SQL a client sends, the data server lets an operator write only
// what his rights allow: another kind's tables are refused however the
// statement names them, a batch with one refused statement changes nothing,
// the tables that define rights are closed to him, a restricted operator can
// neither delete nor move a bill outside his restriction, and a write-back
// reaches only the source the bill names. The same statements pass for the
// super user and for an operator who holds the rights.
//
// The seeded purchase receipts (object 2201) keep their bills in TBC013 and
// TBC014, the sales invoices (object 2202) in TBC015 and TBC016.
#include "tests/support/ClientFixture.h"
#include "tests/support/LogIn.h"
#include "tests/support/ProcedureFixture.h"
#include "database/procedures/WriteRights.h"
#include "platform/db/drivers/PgConnection.h"
#include "database/procedures/OperatorRights.h"
#include "database/seed/AccountSetSeed.h"
#include "database/procedures/approval/ApprovalEngineProcedures.h"
#include "domain/approval/ApprovalProcedureNames.h"
#include "framework/data/ado/TADOCommand.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/rights/TOperationScope.h"

#include <QCryptographicHash>
#include <optional>

using namespace orvia;
using namespace orvia::testing;

namespace {

constexpr int RightsLess = 3;
constexpr int Restricted = 4; // 201/203/204 on receipts, only company 01
constexpr int Holder = 5;     // 201/203/204 on receipts and invoices
constexpr int SuperUser = 1;
constexpr int Appender = 6;   // 201 only on receipts
constexpr int Checker = 7;    // 104 (check) only on receipts

const QString Receipt = QString::fromLatin1(seed::seeded::PurchaseReceipt);
const QString Invoice = QString::fromLatin1(seed::seeded::SalesInvoice);

// Statements that write the invoices' tables, each written another way.
const char* const InvoiceWrites[] = {
    "UPDATE TBC015 SET Memo = 'x' WHERE BlNo = 'S01'",
    "UPDATE s SET Memo = 'x' FROM TBC015 s WHERE s.BlNo = 'S01'",
    "UPDATE TBC016 SET Num = 9 FROM TBC016 INNER JOIN TBC013 r ON r.BlNo = 'R01' WHERE TBC016.BlNo = 'S01'",
    "DELETE t FROM TBC016 t WHERE t.BlNo = 'S01'",
    "DELETE FROM TBC016 WHERE BlNo IN (SELECT BlNo FROM TBC015 WHERE ComNo IN (SELECT ComNo FROM TBC013))",
    "INSERT INTO TBC015 (BlKindNo, BlNo, ComNo) SELECT BlKindNo, 'S09', ComNo FROM TBC013 WHERE BlNo = 'R01'",
    "INSERT INTO TBC016 (BlKindNo, BlNo, Num) SELECT 'TST004', 'S01', 1 UNION SELECT 'TST004', 'S02', 2",
    "insert into dbo.[tbc016] (BlKindNo, BlNo, Num) values ('TST004', 'S01', 3)",
    // A common table expression stands where it is named: the tables it reads are the statement's.
    "WITH k AS (SELECT BlNo FROM TBC015) DELETE FROM TBC016 WHERE BlNo IN (SELECT BlNo FROM k)",
};

// Writes of the tables that say who may do what, closed to every operator but the super user.
const char* const DefinitionWrites[] = {
    "UPDATE TAS030 SET ObjectNo = 2201 WHERE BlKindNo = 'TST004'",
    "UPDATE TAS003 SET TableName = 'TBC013' WHERE BlKindNo = 'TST004'",
    "UPDATE TAS114 SET CfgValue = '1' WHERE CfgNo = 'FlowFunction'",
    "UPDATE TAS007 SET CfgText = 'x' WHERE CfgNo = 'SuperUserOnly'",
    "INSERT INTO TCC004 (ComNo, YearFen, MonthFen) VALUES ('01', 2026, 1)",
    "INSERT INTO TAW023 (BlKindNo) VALUES ('TBC001')",
};

// The tables the menu suites and the configuration windows of the super user
// write with plain SQL: his statements pass; every other operator, whatever
// rights he holds, changes them only through their procedures.
const char* const AdministrationWrites[] = {
    "UPDATE TAS030 SET IfDisplayInMenu = 1 WHERE BlKindNo = 'TST004'",
    "UPDATE TAS003 SET TableName = 'TBC015' WHERE BlKindNo = 'TST004'",
    "UPDATE TAS050 SET IfDisplayInMenu = 1 WHERE BasedDataKindNo = 'NoSuchKind'",
    "INSERT INTO TAS051 (ReportKindNo, ReportKindName) VALUES ('TRPT99', 'r')",
    "UPDATE TAS114 SET StopUseState = 1 WHERE CfgNo = 'FlowFunction'",
};

class WriteRightsTest : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("DELETE FROM TAS003 WHERE BlKindNo = 'TBC001'"));
        // The stock-out tables stand in for the invoices' own here: no other kind keeps its bills in them.
        direct(QStringLiteral("DELETE FROM TAS003 WHERE BlKindNo = 'TBC015'"));
        direct(QStringLiteral("DELETE FROM TAS030 WHERE BlKindNo = 'TBC015'"));
        direct(QStringLiteral("INSERT INTO TAS003 (BlKindNo, TableName) VALUES ('TBC001', 'TBC013'), ('TST004', 'TBC015')"));
        for (int id : {RightsLess, Restricted, Holder, Appender, Checker}) addOperator(*suite, id, seededPassword(id));
        rights(Appender, 2201, 201);
        rights(Checker, 2201, 104);
        for (int object : {2201, 2202})
            for (int handle : {201, 203, 204}) {
                if (object == 2201) rights(Restricted, object, handle);
                rights(Holder, object, handle);
            }
        direct(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, CompanyList, DeptList, EmployeeList, OperationType) "
                              "VALUES (4, 2201, '01', '-1', '-1', '')"));
        direct(QStringLiteral("INSERT INTO TBC013 (BlKindNo, BlNo, ComNo, Memo) VALUES ('TBC001', 'R01', '01', 'a'), "
                              "('TBC001', 'R02', '02', 'b')"));
        direct(QStringLiteral("INSERT INTO TBC014 (BlKindNo, BlNo, RowMark, Num) VALUES ('TBC001', 'R01', 1, 5), "
                              "('TBC001', 'R02', 1, 6)"));
        direct(QStringLiteral("INSERT INTO TBC015 (BlKindNo, BlNo, ComNo, Memo) VALUES ('TST004', 'S01', '01', 'c')"));
        direct(QStringLiteral("INSERT INTO TBC016 (BlKindNo, BlNo, RowMark, Num) VALUES ('TST004', 'S01', 1, 7)"));
        direct(QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgValue, StopUseState) VALUES ('FlowFunction', '0', 1)"));
    }

    void rights(int loginId, int object, int handle)
    {
        procedures::ProcSql(*suite).execute(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (?, ?, ?)"),
                                            {loginId, object, QString::number(handle)});
    }

    // A digest of every table the statements could touch.
    QByteArray state()
    {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const char* t : {"TBC013", "TBC014", "TBC015", "TBC016", "TAS030", "TAS003", "TAS114", "TAS007", "TCC004",
                              "TAW023"}) {
            auto c = suite->query(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QString::fromLatin1(t)));
            while (c->next())
                for (int i = 0; i < c->columnCount(); ++i) hash.addData(QByteArray(c->value(i).toString().toUtf8() + '\x1f'));
        }
        return hash.result();
    }

    static void execute(TADOConnection& conn, const QString& sql)
    {
        TADOCommand command;
        command.SetConnection(&conn);
        command.SetCommandText(sql);
        command.Execute();
    }

    // The statement alone, then batched behind an allowed write of the
    // operation on his own receipt R01.
    static QString alone(TADOConnection& conn, const QString& sql)
    {
        return thrownMessage([&] { execute(conn, sql); });
    }
    static QString batched(TADOConnection& conn, const QString& sql)
    {
        return thrownMessage([&] {
            TOperationScope scope(conn, TOperation::OfBill(Receipt, 203, {QStringLiteral("R01")}));
            execute(conn, QStringLiteral("UPDATE TBC014 SET Num = 8 WHERE BlNo = 'R01'"));
            execute(conn, sql);
            scope.commit();
        });
    }

    // Pending changes of one column in every row a select gives, sent inside the operation.
    static QString editRows(TADOConnection& conn, const TOperation& operation, const QString& select, const QString& column,
                            const QString& value)
    {
        return thrownMessage([&] {
            TOperationScope scope(conn, operation);
            TADODataSet ds;
            ds.SetConnection(&conn);
            ds.SetCommandText(select);
            ds.SetLockType(ltBatchOptimistic);
            ds.Open();
            for (ds.First(); !ds.Eof(); ds.Next()) {
                ds.Edit();
                ds.FieldByName(column).SetValue(value);
                ds.Post();
            }
            ds.UpdateBatch();
            scope.commit();
        });
    }

    // A kind of the invoices' object keeps its bills (X01) in the receipts' table too.
    void shareReceiptsTable()
    {
        direct(QStringLiteral("INSERT INTO TAS030 (BlKindNo, BlKindName, ObjectNo) VALUES ('TBX009', 'shared', 2202)"));
        direct(QStringLiteral("INSERT INTO TAS003 (BlKindNo, TableName) VALUES ('TBX009', 'TBC013')"));
        direct(QStringLiteral("INSERT INTO TBC013 (BlKindNo, BlNo, ComNo, Memo) VALUES ('TBX009', 'X01', '01', 'x')"));
        procedures::noteRightsChanged(*suite);
    }

    static QString invoiceRefusal() { return procedures::noOperationRightMessage(QStringLiteral("销售发票"), QStringLiteral("修改")); }
};

TEST_P(WriteRightsTest, AnotherKindsTablesAreRefusedHoweverTheStatementNamesThem)
{
    for (Path path : BothPaths)
        for (int who : {RightsLess, Restricted}) {
            SCOPED_TRACE(std::string(pathName(path)) + ", operator " + std::to_string(who));
            auto conn = loggedIn(path, who);
            const QByteArray before = state();
            for (const char* sql : InvoiceWrites) {
                SCOPED_TRACE(sql);
                EXPECT_TRUE(alone(*conn, QString::fromLatin1(sql)).contains(invoiceRefusal()));
                const QString inBatch = batched(*conn, QString::fromLatin1(sql));
                if (who == RightsLess)
                    EXPECT_TRUE(inBatch.contains(procedures::noOperationRightMessage(QStringLiteral("进货单"),
                                                                                     QStringLiteral("修改"))))
                        << inBatch.toStdString();
                else
                    EXPECT_TRUE(inBatch.contains(invoiceRefusal())) << inBatch.toStdString();
            }
            for (const char* sql : DefinitionWrites) {
                SCOPED_TRACE(sql);
                EXPECT_FALSE(alone(*conn, QString::fromLatin1(sql)).isEmpty());
                EXPECT_FALSE(batched(*conn, QString::fromLatin1(sql)).isEmpty());
            }
            EXPECT_EQ(state(), before) << "nothing a refused statement or batch wrote stays";
        }
}

TEST_P(WriteRightsTest, TheSameStatementsPassForTheSuperUserAndForAnOperatorWithTheRights)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        {
            auto super = loggedIn(path, SuperUser);
            for (const char* sql : InvoiceWrites) {
                SCOPED_TRACE(sql);
                EXPECT_EQ(alone(*super, QString::fromLatin1(sql)), QString());
            }
            EXPECT_EQ(alone(*super, QString::fromLatin1(DefinitionWrites[0])), QString())
                << "the super user's own menu script still sets the kinds";
            for (const char* sql : AdministrationWrites) {
                SCOPED_TRACE(sql);
                EXPECT_EQ(alone(*super, QString::fromLatin1(sql)), QString());
            }
            direct(QStringLiteral("DELETE FROM TAS051 WHERE ReportKindNo = 'TRPT99'"));
            direct(QStringLiteral("UPDATE TAS030 SET ObjectNo = 2202 WHERE BlKindNo = 'TST004'"));
        }
        // A later login of the process is the one its requests act for.
        auto holder = loggedIn(path, Holder);
        for (const char* sql : InvoiceWrites) {
            SCOPED_TRACE(sql);
            // The holder writes them inside an operation of the invoices.
            EXPECT_EQ(thrownMessage([&] {
                          TOperationScope scope(*holder, TOperation::OfBill(Invoice, 203, {QStringLiteral("S01")}));
                          execute(*holder, QString::fromLatin1(sql));
                          scope.commit();
                      }),
                      QString());
            // Outside an operation he is told which right the write needs.
            EXPECT_TRUE(alone(*holder, QString::fromLatin1(sql)).contains(invoiceRefusal()));
        }
        for (const char* sql : DefinitionWrites) {
            SCOPED_TRACE(sql);
            EXPECT_FALSE(alone(*holder, QString::fromLatin1(sql)).isEmpty()) << "only through their procedures";
        }
        for (const char* sql : AdministrationWrites) {
            SCOPED_TRACE(sql);
            const QString inOperation = thrownMessage([&] {
                TOperationScope scope(*holder, TOperation::OfBill(Invoice, 203, {QStringLiteral("S01")}));
                execute(*holder, QString::fromLatin1(sql));
                scope.commit();
            });
            EXPECT_TRUE(inOperation.contains(QStringLiteral("不允许直接修改表"))) << inOperation.toStdString();
        }
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAS051 WHERE ReportKindNo = 'TRPT99'")).toInt(), 0);
    }
}

TEST_P(WriteRightsTest, ARestrictedOperatorNeitherDeletesNorMovesABillOutsideHisRestriction)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = loggedIn(path, Restricted);
        const QByteArray before = state();
        const auto save = [&](int handle, const QString& bill, const QString& sql) {
            return thrownMessage([&] {
                TOperationScope scope(*conn, TOperation::OfBill(Receipt, handle, {bill}));
                execute(*conn, sql);
                scope.commit();
            });
        };
        // Company 02's bill, as it was: neither deleted nor moved into 01.
        EXPECT_TRUE(save(204, QStringLiteral("R02"), QStringLiteral("DELETE FROM TBC013 WHERE BlNo = 'R02'"))
                        .contains(u"不在当前操作员的数据权限之内"));
        EXPECT_TRUE(save(203, QStringLiteral("R02"), QStringLiteral("UPDATE TBC013 SET ComNo = '01' WHERE BlNo = 'R02'"))
                        .contains(u"不在当前操作员的数据权限之内"));
        // His own bill, as it will be: not moved out of 01, nor added outside it.
        EXPECT_TRUE(save(203, QStringLiteral("R01"), QStringLiteral("UPDATE TBC013 SET ComNo = '02' WHERE BlNo = 'R01'"))
                        .contains(u"不在当前操作员的数据权限之内"));
        EXPECT_TRUE(save(201, QStringLiteral("R03"),
                         QStringLiteral("INSERT INTO TBC013 (BlKindNo, BlNo, ComNo) VALUES ('TBC001', 'R03', '02')"))
                        .contains(u"不在当前操作员的数据权限之内"));
        // A bill that is not there is not taken as inside the restriction.
        EXPECT_TRUE(save(204, QStringLiteral("R404"), QStringLiteral("DELETE FROM TBC013 WHERE BlNo = 'R404'"))
                        .contains(u"没有找到单据"));
        // An operation on the object that names no kind and no bill: each head row is judged by its
        // own columns, and no line of a bill already there is touched.
        const auto kindless = [&](const char* sql) {
            return thrownMessage([&] {
                TOperationScope scope(*conn, TOperation::OfObject(2201, 203));
                execute(*conn, QString::fromLatin1(sql));
                scope.commit();
            });
        };
        EXPECT_TRUE(kindless("UPDATE TBC013 SET Memo = 'x' WHERE BlNo = 'R02'").contains(u"不在当前操作员的数据权限之内"));
        EXPECT_TRUE(kindless("UPDATE TBC013 SET ComNo = '02' WHERE BlNo = 'R01'").contains(u"不在当前操作员的数据权限之内"));
        EXPECT_TRUE(kindless("INSERT INTO TBC013 (BlKindNo, BlNo, ComNo) VALUES ('TBC001', 'R03', '02')").contains(u"不在当前操作员的数据权限之内"));
        EXPECT_TRUE(kindless("DELETE FROM TBC014 WHERE BlNo = 'R02'").contains(u"只能在指明单据的操作中"));
        EXPECT_TRUE(editRows(*conn, TOperation::OfBill(Receipt, 203, {}), QStringLiteral("SELECT ID, BlNo, ComNo, Memo FROM TBC013 WHERE BlNo = 'R02'"),
                             QStringLiteral("Memo"), QStringLiteral("p"))
                        .contains(u"不在当前操作员的数据权限之内"));
        // Pending changes that leave out the columns the check reads are not taken as his.
        for (const char* select : {"SELECT ID, Memo FROM TBC013 WHERE BlNo = 'R02'", "SELECT ID, BlNo, Memo FROM TBC013 WHERE BlNo = 'R02'"})
            for (const bool named : {true, false}) {
                SCOPED_TRACE(std::string(select) + (named ? ", on R01" : ", on no bill"));
                EXPECT_FALSE(editRows(*conn, TOperation::OfBill(Receipt, 203, named ? QStringList{QStringLiteral("R01")} : QStringList()),
                                      QString::fromLatin1(select), QStringLiteral("Memo"), QStringLiteral("p"))
                                 .isEmpty());
            }
        EXPECT_EQ(state(), before);
        EXPECT_EQ(kindless("UPDATE TBC013 SET Memo = 'k' WHERE BlNo = 'R01'"), QString()) << "his own company's bill";
        direct(QStringLiteral("UPDATE TBC013 SET Memo = 'a' WHERE BlNo = 'R01'"));

        EXPECT_EQ(save(203, QStringLiteral("R01"), QStringLiteral("UPDATE TBC013 SET Memo = 'ok' WHERE BlNo = 'R01'")),
                  QString());
        EXPECT_EQ(save(203, QStringLiteral("R01"), QStringLiteral("DELETE FROM TBC014 WHERE BlNo = 'R01'")), QString())
            << "a modify-save drops a line with 203 alone";
        direct(QStringLiteral("UPDATE TBC013 SET Memo = 'a' WHERE BlNo = 'R01'"));
        direct(QStringLiteral("INSERT INTO TBC014 (BlKindNo, BlNo, RowMark, Num) VALUES ('TBC001', 'R01', 1, 5)"));
    }
}

// Pending changes carry the rows they write: each is checked as it was and as
// it will be. A restricted operator writes only the rows of the bills his
// operation opened on; a table the kinds of several objects share is written
// only in the rows of the operation's own object.
// A link of a bill to another bill's lines keeps the other bill's kind and
// number (an order's or a plan's requisition lines): the bill that makes it
// writes it in its own operation, as a pending row as its form saves it or by
// a statement; an operator without that bill's rights does not.
TEST_P(WriteRightsTest, ALinkToAnotherBillsLinesIsWrittenByTheBillThatMakesIt)
{
    constexpr int Orderer = 8, Planner = 9;
    for (int id : {Orderer, Planner}) addOperator(*suite, id, seededPassword(id));
    rights(Orderer, 2101, 201);
    rights(Planner, 2102, 201);
    struct Case {
        int who;
        const char* kind; // the bill the operation appends, whose lines take the requisition's
        const char* bill;
        bool refused;
    };
    const Case cases[] = {{Orderer, "TBA001", "DD01", false}, {Planner, "TBA013", "CJ01", false}, {RightsLess, "TBA001", "DD02", true}};
    int requisition = 0;
    for (Path path : BothPaths)
        for (const Case& c : cases)
            for (bool pending : {true, false}) {
                SCOPED_TRACE(std::string(pathName(path)) + ", operator " + std::to_string(c.who) + (pending ? ", pending row" : ", statement"));
                const QString kind = QString::fromLatin1(c.kind), bill = QString::fromLatin1(c.bill);
                const QString line = QStringLiteral("QG%1").arg(++requisition, 2, 10, QLatin1Char('0'));
                auto conn = loggedIn(path, c.who);
                const QString error = thrownMessage([&] {
                    TOperationScope scope(*conn, TOperation::OfBill(kind, 201, {bill}));
                    if (pending) {
                        TADODataSet links;
                        links.SetConnection(conn.get());
                        links.SetCommandText(QStringLiteral("SELECT * FROM TBA019 WHERE 1=2"));
                        links.SetLockType(ltBatchOptimistic);
                        links.Open();
                        links.Append();
                        for (const auto& [field, value] : std::initializer_list<std::pair<const char*, Variant>>{
                                 {"BlKindNo", Variant(QStringLiteral("TBA010"))}, {"BlNo", Variant(line)}, {"TBA010RowMark", Variant(1)},
                                 {"ShiftOutBlKindNo", Variant(kind)}, {"ShiftOutBlNo", Variant(bill)}, {"ShiftOutBlRowMark", Variant(1)}})
                            links.FieldByName(QString::fromLatin1(field)).SetValue(value);
                        links.Post();
                        links.UpdateBatch();
                    } else {
                        execute(*conn, QStringLiteral("INSERT INTO TBA019 (BlKindNo, BlNo, TBA010RowMark, ShiftOutBlKindNo, ShiftOutBlNo, "
                                                      "ShiftOutBlRowMark) VALUES ('TBA010', '%1', 1, '%2', '%3', 1)")
                                              .arg(line, kind, bill));
                    }
                    scope.commit();
                });
                const int written = scalar(QStringLiteral("SELECT COUNT(*) FROM TBA019 WHERE BlNo = '%1' AND ShiftOutBlNo = '%2'").arg(line, bill)).toInt();
                if (c.refused) {
                    EXPECT_TRUE(error.contains(QStringLiteral("权限"))) << error.toStdString();
                    EXPECT_EQ(written, 0);
                } else {
                    EXPECT_EQ(error, QString());
                    EXPECT_EQ(written, 1);
                }
            }
}

TEST_P(WriteRightsTest, PendingChangesWriteOnlyTheOperationsOwnRows)
{
    shareReceiptsTable();
    struct Case {
        int who;
        const char* rows;     // the bills the dataset holds
        const char* change;   // the bill whose row is changed
        const char* column;
        const char* value;
        const char* refusal;  // empty: the save passes
    };
    const Case cases[] = {
        {Restricted, "'R01', 'R02'", "R02", "Memo", "m", "单据“R02”不是本次操作的单据"},
        {Restricted, "'R01'", "R01", "BlNo", "R02", "单据“R02”不是本次操作的单据"},
        {Holder, "'R01', 'X01'", "X01", "Memo", "m", "没有“销售发票”的修改权限"},
        {Holder, "'R01'", "R01", "BlKindNo", "TBX009", "没有“销售发票”的修改权限"},
        {Restricted, "'R01', 'R02'", "R01", "Memo", "m", ""},
        {Holder, "'R01', 'X01'", "R01", "Memo", "n", ""},
    };
    for (Path path : BothPaths)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(pathName(path)) + ", operator " + std::to_string(c.who) + ", " + c.change + "." + c.column);
            auto conn = loggedIn(path, c.who);
            const QByteArray before = state();
            const QString error = thrownMessage([&] {
                TOperationScope scope(*conn, TOperation::OfBill(Receipt, 203, {QStringLiteral("R01")}));
                TADODataSet ds;
                ds.SetConnection(conn.get());
                ds.SetCommandText(QStringLiteral("SELECT ID, BlKindNo, BlNo, Memo FROM TBC013 WHERE BlNo IN (%1) ORDER BY BlNo")
                                      .arg(QString::fromLatin1(c.rows)));
                ds.SetLockType(ltBatchOptimistic);
                ds.Open();
                ASSERT_TRUE(ds.Locate(QStringLiteral("BlNo"), QString::fromLatin1(c.change)));
                ds.Edit();
                ds.FieldByName(QString::fromLatin1(c.column)).SetValue(QString::fromLatin1(c.value));
                ds.Post();
                ds.UpdateBatch();
                scope.commit();
            });
            if (*c.refusal) {
                EXPECT_TRUE(error.contains(QString::fromUtf8(c.refusal))) << error.toStdString();
                EXPECT_EQ(state(), before);
            } else {
                EXPECT_EQ(error, QString());
            }
        }
}

// Plain SQL is held to the same rows: before a statement runs the server reads
// the rows it touches (by its own sources and condition, in the same
// transaction) as they are and as it would leave them, and refuses the whole
// statement when one is not the operation's. Each statement runs alone in the
// operation and batched behind an allowed write; a value may come as a
// parameter.
TEST_P(WriteRightsTest, PlainStatementsWriteOnlyTheOperationsOwnRows)
{
    shareReceiptsTable();
    struct Case {
        int who;
        const char* sql;
        const char* parameter; // the value of :v, when the statement takes one
        const char* refusal;   // empty: the statement passes
    };
    const char* const notOurs = "单据“R02”不是本次操作的单据";
    const char* const otherKind = "没有“销售发票”的修改权限";
    const Case cases[] = {
        // A restricted operator's receipt R01 (company 01) against R02 (company 02).
        {Restricted, "UPDATE TBC013 SET Memo = 'x' WHERE BlNo = 'R02'", nullptr, notOurs},
        {Restricted, "UPDATE TBC014 SET Num = Num + 1", nullptr, notOurs},
        {Restricted, "UPDATE r SET Memo = 'x' FROM TBC013 r WHERE r.ComNo = '02'", nullptr, notOurs},
        {Restricted, "UPDATE TBC014 SET Num = 1 FROM TBC014 INNER JOIN TBC013 h ON h.BlNo = TBC014.BlNo WHERE h.ComNo = '02'",
         nullptr, notOurs},
        {Restricted, "DELETE FROM TBC014 WHERE BlNo IN (SELECT BlNo FROM TBC013 WHERE Memo = 'b')", nullptr, notOurs},
        {Restricted, "DELETE l FROM TBC014 l WHERE l.BlNo = :v", "R02", notOurs},
        {Restricted, "WITH k AS (SELECT BlNo FROM TBC013 WHERE ComNo = '02') UPDATE TBC014 SET Num = 1 WHERE BlNo IN (SELECT BlNo FROM k)",
         nullptr, notOurs},
        {Restricted, "UPDATE TBC014 SET BlNo = 'R02' WHERE BlNo = 'R01'", nullptr, notOurs},
        {Restricted, "UPDATE TBC014 SET BlNo = :v WHERE BlNo = 'R01'", "R02", notOurs},
        {Restricted, "INSERT INTO TBC014 (BlKindNo, BlNo, RowMark, Num) VALUES ('TBC001', 'R02', 3, 1)", nullptr, notOurs},
        {Restricted, "INSERT INTO TBC014 (BlKindNo, BlNo, RowMark, Num) VALUES ('TBC001', :v, 3, 1)", "R02", notOurs},
        {Restricted, "INSERT INTO TBC014 (BlKindNo, BlNo, RowMark, Num) VALUES ('TBC001', RTRIM('R02  '), 3, 1)", nullptr, notOurs},
        {Restricted, "INSERT INTO TBC014 (BlKindNo, BlNo, RowMark, Num) SELECT BlKindNo, BlNo, 2, 1 FROM TBC013 WHERE BlNo = 'R02'",
         nullptr, notOurs},
        {Restricted, "INSERT INTO TBC014 (BlKindNo, BlNo, RowMark, Num) SELECT 'TBC001', 'R01', 3, 1 UNION SELECT 'TBC001', 'R02', 3, 1",
         nullptr, notOurs},
        {Restricted, "IF EXISTS (SELECT 1 FROM TBC014 WHERE BlNo = 'R01') UPDATE TBC014 SET Num = 2 WHERE BlNo = 'R02'", nullptr, notOurs},
        // A statement whose rows an earlier one of the same text decides cannot be read ahead.
        {Restricted, "UPDATE TBC013 SET Memo = 'q' WHERE BlNo = 'R01'; UPDATE TBC014 SET Num = 1 WHERE BlNo IN "
                     "(SELECT BlNo FROM TBC013 WHERE Memo = 'q')", nullptr, "请分开发送"},
        {Restricted, "IF EXISTS (SELECT 1 FROM TBC014 WHERE BlNo = 'R01') UPDATE TBC014 SET Num = 2 WHERE BlNo = 'R01' "
                     "ELSE INSERT INTO TBC014 (BlKindNo, BlNo, RowMark, Num) VALUES ('TBC001', 'R01', 5, 1)", nullptr, ""},
        {Restricted, "UPDATE TBC013 SET Memo = 'ok' WHERE BlNo = 'R01'", nullptr, ""},
        {Restricted, "UPDATE r SET Memo = :v FROM TBC013 r WHERE r.BlNo = 'R01'", "ok", ""},
        {Restricted, "WITH k AS (SELECT BlNo FROM TBC013 WHERE ComNo = '01') UPDATE TBC014 SET Num = 2 WHERE BlNo IN (SELECT BlNo FROM k)",
         nullptr, ""},
        {Restricted, "INSERT INTO TBC014 (BlKindNo, BlNo, RowMark, Num) VALUES ('TBC001', :v, 4, 1)", "R01", ""},
        // Rows a text gives are judged as given, whatever an earlier statement of it wrote.
        {Restricted, "INSERT INTO TBC014 (BlKindNo, BlNo, RowMark, Num) VALUES ('TBC001', 'R01', 6, 1); "
                     "INSERT INTO TBC014 (BlKindNo, BlNo, RowMark, Num) VALUES ('TBC001', 'R01', 7, 1)", nullptr, ""},
        {Restricted, "INSERT INTO TBC014 (BlKindNo, BlNo, RowMark, Num) VALUES ('TBC001', 'R01', 8, 1); "
                     "INSERT INTO TBC014 (BlKindNo, BlNo, RowMark, Num) VALUES ('TBC001', 'R02', 9, 1)", nullptr, notOurs},
        // A table the kinds of several objects share: rows of the receipts' kinds only.
        {Holder, "UPDATE TBC013 SET Memo = 'm' WHERE BlNo = 'X01'", nullptr, otherKind},
        {Holder, "UPDATE TBC013 SET BlKindNo = 'TBX009' WHERE BlNo = 'R01'", nullptr, otherKind},
        {Holder, "DELETE FROM TBC013 WHERE Memo IN ('a', 'x')", nullptr, otherKind},
        {Holder, "INSERT INTO TBC013 (BlKindNo, BlNo, ComNo) VALUES ('TBC001', 'R05', '01'), (:v, 'X02', '01')", "TBX009",
         otherKind},
        {Holder, "UPDATE TBC013 SET Memo = Memo WHERE BlKindNo = 'TBC001'", nullptr, ""},
    };
    for (Path path : BothPaths) {
        std::unique_ptr<TADOConnection> conn;
        int as = 0;
        for (const Case& c : cases)
            for (const bool inBatch : {false, true}) {
                SCOPED_TRACE(std::string(pathName(path)) + ", operator " + std::to_string(c.who) + (inBatch ? ", batched: " : ": ") + c.sql);
                if (as != c.who) {
                    conn.reset();
                    conn = loggedIn(path, c.who);
                    as = c.who;
                }
                const QByteArray before = state();
                const QString error = thrownMessage([&] {
                    TOperationScope scope(*conn, TOperation::OfBill(Receipt, 203, {QStringLiteral("R01")}));
                    if (inBatch) execute(*conn, QStringLiteral("UPDATE TBC014 SET Num = 8 WHERE BlNo = 'R01'"));
                    TADOCommand command;
                    command.SetConnection(conn.get());
                    command.SetCommandText(QString::fromUtf8(c.sql));
                    if (c.parameter) command.Parameters().ParamByName(QStringLiteral("v")).SetValue(Variant(QString::fromUtf8(c.parameter)));
                    command.Execute();
                    scope.commit();
                });
                if (*c.refusal) {
                    EXPECT_TRUE(error.contains(QString::fromUtf8(c.refusal))) << error.toStdString();
                    EXPECT_EQ(state(), before) << "the whole statement and its batch are refused";
                } else {
                    EXPECT_EQ(error, QString());
                }
            }
        direct(QStringLiteral("DELETE FROM TBC014 WHERE RowMark = 4"));
        direct(QStringLiteral("UPDATE TBC013 SET Memo = 'a' WHERE BlNo = 'R01'"));
    }
}

// The handle an operation opens with decides what it may do to its object's
// rows, and the server decides which rows are its bill: an append writes only
// a bill that is not there yet, a modify removes no bill head and a delete adds
// none, a check changes only the head; the bill is found by the kind's own
// number column whatever column the client names.
TEST_P(WriteRightsTest, TheOperationsHandleAndTheKindsNumberColumnDecideWhichRowsItWrites)
{
    struct Case {
        int who;
        int handle;
        const char* bill;     // the bill the operation opens on; empty: none
        const char* keyField; // as the client names it
        const char* sql;
        const char* refusal;  // empty: the statement passes
    };
    const Case cases[] = {
        // An append names an existing bill: company 02's for a restricted operator, any for one holding 201 only.
        {Restricted, 201, "R02", "", "UPDATE TBC013 SET ComNo = '01' WHERE BlNo = 'R02'", "已经存在"},
        {Appender, 201, "R01", "", "UPDATE TBC014 SET Num = 1 WHERE BlNo = 'R01'", "已经存在"},
        {Appender, 201, "R01", "", "DELETE FROM TBC013 WHERE BlNo = 'R01'", "已经存在"},
        // An append without a bill, or on a new one, touches no row that was there.
        {Appender, 201, "", "", "UPDATE TBC014 SET Num = 1 WHERE BlNo = 'R01'", "新增操作不能修改或删除表“TBC014”"},
        {Appender, 201, "", "", "DELETE FROM TBC013 WHERE BlNo = 'R01'", "新增操作不能修改或删除表“TBC013”"},
        {Appender, 201, "R07", "", "UPDATE TBC014 SET Num = 1", "不是本次操作的单据"},
        {Appender, 201, "R07", "", "DELETE FROM TBC013 WHERE BlNo = 'R01'", "不是本次操作的单据"},
        {Appender, 201, "R07", "", "INSERT INTO TBC013 (BlKindNo, BlNo, ComNo) VALUES ('TBC001', 'R07', '01')", ""},
        {Appender, 201, "", "", "INSERT INTO TBC014 (BlKindNo, BlNo, RowMark, Num) VALUES ('TBC001', 'R07', 1, 1)", ""},
        // A modify keeps the bill's head, a delete adds none.
        {Holder, 203, "R01", "", "DELETE FROM TBC013 WHERE BlNo = 'R01'", "不能删除表“TBC013”"},
        {Holder, 204, "R01", "", "INSERT INTO TBC013 (BlKindNo, BlNo, ComNo) VALUES ('TBC001', 'R08', '01')", "不能向表“TBC013”新增行"},
        {Holder, 204, "R01", "", "INSERT INTO TBC013 (BlKindNo, BlNo, ComNo) SELECT BlKindNo, 'R08', ComNo FROM TBC013 WHERE BlNo = 'R01'",
         "不能向表“TBC013”新增行"},
        {Holder, 204, "R01", "", "DELETE FROM TBC014 WHERE BlNo = 'R01'", ""},
        // A check neither rewrites the lines nor adds or removes rows.
        {Checker, 104, "R01", "", "UPDATE TBC014 SET Num = 99 WHERE BlNo = 'R01'", "不能修改表“TBC014”"},
        {Checker, 104, "R01", "", "DELETE FROM TBC014 WHERE BlNo = 'R01'", "不能删除表“TBC014”"},
        {Checker, 104, "R01", "", "INSERT INTO TBC014 (BlKindNo, BlNo, RowMark, Num) VALUES ('TBC001', 'R01', 2, 1)", "不能向表“TBC014”新增行"},
        {Checker, 104, "R01", "", "UPDATE TBC013 SET Memo = 'checked' WHERE BlNo = 'R01'", ""},
        // ...and writes only the bill it checks, under its own number.
        {Checker, 104, "R01", "", "UPDATE TBC013 SET Memo = 'checked'", "不是本次操作的单据"},
        {Checker, 104, "R01", "", "UPDATE TBC013 SET BlNo = 'R09' WHERE BlNo = 'R01'", "不是本次操作的单据"},
        // A column other than the kind's bill number does not say which rows are the bill.
        {Restricted, 203, "TBC001", "BlKindNo", "UPDATE TBC013 SET Memo = 'x' WHERE BlKindNo = 'TBC001'", "不是单据种类“TBC001”的单据编号列“BlNo”"},
        {Restricted, 204, "01", "ComNo", "DELETE FROM TBC014 WHERE BlNo = 'R02'", "不是单据种类“TBC001”的单据编号列“BlNo”"},
        {Restricted, 203, "R01", "blno", "UPDATE TBC013 SET Memo = 'ok' WHERE BlNo = 'R01'", ""},
    };
    for (Path path : BothPaths) {
        std::unique_ptr<TADOConnection> conn;
        int as = 0;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(pathName(path)) + ", operator " + std::to_string(c.who) + ", " + std::to_string(c.handle) + ": " + c.sql);
            if (as != c.who) {
                conn.reset();
                conn = loggedIn(path, c.who);
                as = c.who;
            }
            const QByteArray before = state();
            const QStringList bills = *c.bill ? QStringList{QString::fromLatin1(c.bill)} : QStringList();
            const QString error = thrownMessage([&] {
                TOperationScope scope(*conn, TOperation::OfBill(Receipt, c.handle, bills, QString::fromLatin1(c.keyField)));
                execute(*conn, QString::fromUtf8(c.sql));
                scope.commit();
            });
            if (*c.refusal) {
                EXPECT_TRUE(error.contains(QString::fromUtf8(c.refusal))) << error.toStdString();
                EXPECT_EQ(state(), before) << "nothing of the refused operation is written";
            } else {
                EXPECT_EQ(error, QString());
            }
            direct(QStringLiteral("DELETE FROM TBC013 WHERE BlNo IN ('R07', 'R08')"));
            direct(QStringLiteral("DELETE FROM TBC014 WHERE BlNo = 'R07' OR (BlNo = 'R01' AND RowMark <> 1)"));
            direct(QStringLiteral("UPDATE TBC013 SET Memo = 'a' WHERE BlNo = 'R01'"));
            if (!scalar(QStringLiteral("SELECT COUNT(*) FROM TBC014 WHERE BlNo = 'R01'")).toInt())
                direct(QStringLiteral("INSERT INTO TBC014 (BlKindNo, BlNo, RowMark, Num) VALUES ('TBC001', 'R01', 1, 5)"));
        }
    }
}

// Pending changes are held to the handle as statements are: an append does
// not edit a bill that was there, a check does not edit its lines.
TEST_P(WriteRightsTest, PendingChangesKeepToTheOperationsHandle)
{
    struct Case {
        int who;
        int handle;
        const char* table;
        const char* column;
        const char* refusal;
    };
    const Case cases[] = {
        {Appender, 201, "TBC013", "Memo", "新增操作不能修改或删除表“TBC013”"},
        {Checker, 104, "TBC014", "Num", "不能修改表“TBC014”"},
        {Checker, 104, "TBC013", "Memo", ""},
    };
    for (Path path : BothPaths)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(pathName(path)) + ", operator " + std::to_string(c.who) + ", " + c.table);
            auto conn = loggedIn(path, c.who);
            const QByteArray before = state();
            const QString error = thrownMessage([&] {
                TOperationScope scope(*conn, TOperation::OfBill(Receipt, c.handle, c.handle == 201 ? QStringList() : QStringList{QStringLiteral("R01")}));
                TADODataSet ds;
                ds.SetConnection(conn.get());
                ds.SetCommandText(QStringLiteral("SELECT ID, BlKindNo, BlNo, %1 FROM %2 WHERE BlNo = 'R01'")
                                      .arg(QString::fromLatin1(c.column), QString::fromLatin1(c.table)));
                ds.SetLockType(ltBatchOptimistic);
                ds.Open();
                ds.Edit();
                ds.FieldByName(QString::fromLatin1(c.column)).SetValue(QStringLiteral("3"));
                ds.Post();
                ds.UpdateBatch();
                scope.commit();
            });
            if (*c.refusal) {
                EXPECT_TRUE(error.contains(QString::fromUtf8(c.refusal))) << error.toStdString();
                EXPECT_EQ(state(), before);
            } else {
                EXPECT_EQ(error, QString());
            }
            direct(QStringLiteral("UPDATE TBC013 SET Memo = 'a' WHERE BlNo = 'R01'"));
        }
}

// An operation an operator runs without its right, on a record he looks after
// (his own employee row in his personal data), writes that record and no
// other, however the statement or the pending rows name them.
TEST_P(WriteRightsTest, AnOperationOnRecordsHeLooksAfterWritesOnlyThoseRecords)
{
    constexpr int PersonalData = 1955;
    direct(QStringLiteral("DELETE FROM TAS050 WHERE BasedDataKindNo = 'TAX017_1'"));
    procedures::ProcSql(*suite).execute(
        QStringLiteral("INSERT INTO TAS050 (BasedDataKindNo, BasedDataKindName, ObjectNo) VALUES ('TAX017_1', '个人资料', ?)"), {PersonalData});
    procedures::noteRightsChanged(*suite);
    const QString own = QString::number(RightsLess);
    const QString other = QString::number(Holder);
    const struct {
        const char* sql;
        bool passes;
    } cases[] = {
        {"UPDATE TAF074 SET EmpNm = 'w' WHERE EmpNo = '3'", true},
        {"UPDATE TAF074 SET EmpNm = 'w'", false},
        {"UPDATE TAF074 SET EmpNm = 'w' WHERE EmpNo IN ('3', '5')", false},
        {"UPDATE TAF074 SET EmpNo = '9' WHERE EmpNo = '3'", false},
        {"DELETE FROM TAF074 WHERE EmpNo = '5'", false},
    };
    const auto employees = [&] {
        QByteArray out;
        auto c = suite->query(QStringLiteral("SELECT EmpNo, EmpNm FROM TAF074 ORDER BY EmpNo"));
        while (c->next()) out += (c->getString(0) + u'=' + c->getString(1) + u';').toUtf8();
        return out;
    };
    for (Path path : BothPaths) {
        auto conn = loggedIn(path, RightsLess);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(pathName(path)) + ": " + c.sql);
            const QByteArray before = employees();
            const QString error = thrownMessage([&] {
                TOperationScope scope(*conn, TOperation::OfBill(QStringLiteral("TAX017_1"), 203, {own}, QStringLiteral("EmpNo")));
                execute(*conn, QString::fromLatin1(c.sql));
                scope.commit();
            });
            if (c.passes) {
                EXPECT_EQ(error, QString());
            } else {
                EXPECT_FALSE(error.isEmpty());
                EXPECT_EQ(employees(), before) << "no other employee's row is written";
            }
            direct(QStringLiteral("UPDATE TAF074 SET EmpNm = EmpNo"));
        }
        // Pending changes of another employee's row, sent with his own.
        const QString error = editRows(*conn, TOperation::OfBill(QStringLiteral("TAX017_1"), 203, {own}, QStringLiteral("EmpNo")),
                                       QStringLiteral("SELECT ID, EmpNo, EmpNm FROM TAF074 WHERE EmpNo IN ('%1', '%2')").arg(own, other),
                                       QStringLiteral("EmpNm"), QStringLiteral("p"));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(scalar(QStringLiteral("SELECT EmpNm FROM TAF074 WHERE EmpNo = '%1'").arg(other)).toString(), other);
        direct(QStringLiteral("UPDATE TAF074 SET EmpNm = EmpNo"));
    }
}

// "UpdateTreePath;1" takes its table and columns from the caller: it writes
// only a code tree the schema describes, by that tree's own columns, and only
// inside an operation that adds or changes the tree's rows.
TEST_P(WriteRightsTest, TreePathsAreWrittenOnlyInARegisteredTreeInsideAnOperationThatChangesIt)
{
    constexpr int Departments = 1999;
    direct(QStringLiteral("DELETE FROM TAS050 WHERE BasedDataKindNo = 'TAF066'"));
    direct(QStringLiteral("INSERT INTO TAS050 (BasedDataKindNo, BasedDataKindName, ObjectNo) VALUES ('TAF066', '部门', 1999)"));
    direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, UP, NoPath, NamePath) VALUES ('D1', 'D1', '一部', NULL, '/D1/', '/一部/'), "
                          "('D2', 'D2', '二部', 'D1', '/D2/', '/二部/')"));
    for (int handle : {203, 104}) rights(Holder, Departments, handle);
    procedures::noteRightsChanged(*suite);
    struct Case {
        int who;
        int handle; // of the operation on the departments; 0: none
        const char* table;
        const char* code;
        const char* value;
        const char* name;
        const char* parent;
        const char* path;
        const char* namePath;
        const char* level;
        const char* refusal;
    };
    const Case cases[] = {
        // Tables that are no tree, however the columns are named.
        {RightsLess, 0, "TAQ005", "LoginID", "3", "HandlerNo", "HandlerNo", "HandlerTypeNo", "ExteriorUserID", "", "没有编码树TAQ005"},
        {RightsLess, 0, "TAQ010", "LoginID", "4", "DeptList", "ObjectNo", "CompanyList", "DeptList", "", "没有编码树TAQ010"},
        {RightsLess, 0, "TAQ001", "ID", "1", "HandleNo", "LoginID", "ObjectNo", "", "", "没有编码树TAQ001"},
        {RightsLess, 0, "TAS003", "BlKindNo", "TST004", "TableName", "BlKindNo", "TableName", "", "", "没有编码树TAS003"},
        {RightsLess, 0, "TBC013", "BlNo", "R02", "Memo", "ComNo", "Memo", "", "", "没有编码树TBC013"},
        // A tree, by columns that are not its own.
        {Holder, 203, "TAF066", "DeptNo", "D2", "DeptNm", "UP", "NamePath", "", "", "编码树没有字段NamePath"},
        {Holder, 203, "TAF066", "DeptCode", "D2", "DeptNm", "UP", "NoPath", "", "", "编码树没有字段DeptCode"},
        {Holder, 203, "TAF066", "DeptNo", "D2", "DeptNm", "UP", "NoPath", "NamePath", "StopUseState", "编码树没有字段StopUseState"},
        // Its own columns, without an operation that changes its rows.
        {RightsLess, 0, "TAF066", "DeptNo", "D2", "DeptNm", "UP", "NoPath", "NamePath", "", "权限"},
        {Holder, 0, "TAF066", "DeptNo", "D2", "DeptNm", "UP", "NoPath", "NamePath", "", "权限"},
        {Holder, 104, "TAF066", "DeptNo", "D2", "DeptNm", "UP", "NoPath", "NamePath", "", "只能在新增或修改操作中更新"},
        {Holder, 203, "TAF066", "DeptNo", "D2", "DeptNm", "UP", "NoPath", "NamePath", "", ""},
    };
    const auto guarded = [&] {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(state());
        for (const char* t : {"TAQ005", "TAQ010", "TAQ001", "TAF066"}) {
            auto c = suite->query(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QString::fromLatin1(t)));
            while (c->next())
                for (int i = 0; i < c->columnCount(); ++i) hash.addData(QByteArray(c->value(i).toString().toUtf8() + '\x1f'));
        }
        return hash.result();
    };
    for (Path path : BothPaths) {
        std::unique_ptr<TADOConnection> conn;
        int as = 0;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(pathName(path)) + ", operator " + std::to_string(c.who) + ", " + c.table + "." + c.path);
            if (as != c.who) {
                conn.reset();
                conn = loggedIn(path, c.who);
                as = c.who;
            }
            const QByteArray before = guarded();
            const auto name = [](const char* n) { return QString::fromLatin1(n); };
            const auto call = [&] {
                ExecUpdateTreePath(name(c.table), name(c.code), Variant(name(c.value)), name(c.name), name(c.parent), name(c.path),
                                   name(c.namePath), name(c.level), conn.get());
            };
            const QString error = thrownMessage([&] {
                if (!c.handle) return call();
                TOperationScope scope(*conn, TOperation::OfObject(Departments, c.handle));
                call();
                scope.commit();
            });
            if (*c.refusal) {
                EXPECT_TRUE(error.contains(QString::fromUtf8(c.refusal))) << error.toStdString();
                EXPECT_EQ(guarded(), before) << "nothing is written";
            } else {
                EXPECT_EQ(error, QString());
                EXPECT_EQ(scalar(QStringLiteral("SELECT NoPath FROM TAF066 WHERE DeptNo = 'D2'")).toString(), QStringLiteral("/D1/D2/"));
                EXPECT_EQ(scalar(QStringLiteral("SELECT NamePath FROM TAF066 WHERE DeptNo = 'D2'")).toString(), QStringLiteral("/一部/二部/"));
                direct(QStringLiteral("UPDATE TAF066 SET NoPath = '/D2/', NamePath = '/二部/' WHERE DeptNo = 'D2'"));
            }
        }
    }
}

// An approval answer writes the state of the bill the kind's own number
// column finds, into a state column of the kind's table: neither comes from
// the caller.
TEST_P(WriteRightsTest, AnApprovalAnswerWritesOnlyTheStateColumnOfTheKindsOwnBill)
{
    approval::registerApprovalEngineProcedures();
    const struct {
        const char* stateField;
        const char* keyField;
        const char* refusal;
    } cases[] = {
        {"Memo", "", "“Memo”不是表“TBC013”的状态列"},
        {"ComNo", "BlNo", "“ComNo”不是表“TBC013”的状态列"},
        {"", "BlKindNo", "“BlKindNo”不是表“TBC013”的单据编号列“BlNo”"},
    };
    for (Path path : BothPaths) {
        auto conn = loggedIn(path, Holder);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(pathName(path)) + ": " + c.stateField + "/" + c.keyField);
            const QByteArray before = state();
            const QString error = thrownMessage([&] {
                bills::callProcedure(*conn, approval::procs::OlderExamineAnswer,
                                     {{QStringLiteral("@BlKindNo"), Variant(Receipt)},
                                      {QStringLiteral("@BlNo"), Variant(QStringLiteral("TBC001"))},
                                      {QStringLiteral("@Answer"), Variant(0)},
                                      {QStringLiteral("@StateField"), Variant(QString::fromLatin1(c.stateField))},
                                      {QStringLiteral("@KeyField"), Variant(QString::fromLatin1(c.keyField))}});
            });
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.refusal))) << error.toStdString();
            EXPECT_EQ(state(), before);
        }
    }
}

TEST_P(WriteRightsTest, AWriteBackReachesOnlyTheSourceTheBillNames)
{
    // The invoices' rows carry what later bills took from them.
    suite->executeScript(QStringLiteral("CREATE TABLE InvoiceRows (ID INTEGER, BlKindNo VARCHAR(30), BlNo VARCHAR(30), "
                                        "RowMark INTEGER, Num FLOAT, AddupTurnNum FLOAT)"));
    direct(QStringLiteral("INSERT INTO InvoiceRows (ID, BlKindNo, BlNo, RowMark, Num, AddupTurnNum) VALUES (1, 'TST004', 'S01', 1, 10, 0)"));
    direct(QStringLiteral("UPDATE TAS030 SET TableName = 'InvoiceRows' WHERE BlKindNo = 'TST004'"));
    // The write-back, then whatever else the operation writes after it.
    const auto shift = [&](TADOConnection& conn, const QString& bill, int rowMark = 1, const QString& after = {}) {
        return thrownMessage([&] {
            TOperationScope scope(conn, TOperation::OfBill(Receipt, 203, {bill}));
            TADOStoredProc p;
            p.SetConnection(&conn);
            p.SetProcedureName(QStringLiteral("ShiftQuantity;1"));
            p.Parameters().Refresh();
            for (const auto& [name, value] : {std::pair{"@SourceTable", Variant(QStringLiteral("InvoiceRows"))},
                                              std::pair{"@SourceKind", Variant(Invoice)},
                                              std::pair{"@SourceNo", Variant(QStringLiteral("S01"))},
                                              std::pair{"@RowMark", Variant(rowMark)},
                                              std::pair{"@AddupField", Variant(QStringLiteral("AddupTurnNum"))},
                                              std::pair{"@Quantity", Variant(2.0)},
                                              std::pair{"@LimitField", Variant(QStringLiteral("Num"))}})
                p.Parameters().ParamByName(QString::fromLatin1(name)).SetValue(value);
            p.ExecProc();
            if (!after.isEmpty()) execute(conn, after);
            scope.commit();
        });
    };
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = loggedIn(path, Restricted);
        EXPECT_TRUE(shift(*conn, QStringLiteral("R01")).contains(u"不能回写")) << "R01 was not made from S01";
        EXPECT_EQ(scalar(QStringLiteral("SELECT AddupTurnNum FROM InvoiceRows")).toDouble(), 0.0);

        direct(QStringLiteral("UPDATE TBC013 SET ShiftToBlKindNo = 'TST004', ShiftToBN = 'S01' WHERE BlNo = 'R01'"));
        EXPECT_TRUE(shift(*conn, QStringLiteral("R01")).contains(u"第1行")) << "no line of R01 was taken from S01's row 1";
        direct(QStringLiteral("UPDATE TBC014 SET ShiftToBlRowMark = 1 WHERE BlNo = 'R01'"));
        EXPECT_TRUE(shift(*conn, QStringLiteral("R01"), 2).contains(u"第2行")) << "R01's line names row 1, not row 2";
        direct(QStringLiteral("UPDATE TBC014 SET ShiftToBlKindNo = 'TST004', ShiftToBN = 'S02' WHERE BlNo = 'R01'"));
        EXPECT_TRUE(shift(*conn, QStringLiteral("R01")).contains(u"第1行")) << "the line names row 1 of another bill";
        EXPECT_EQ(scalar(QStringLiteral("SELECT AddupTurnNum FROM InvoiceRows")).toDouble(), 0.0);
        direct(QStringLiteral("UPDATE TBC014 SET ShiftToBN = 'S01' WHERE BlNo = 'R01'"));
        EXPECT_EQ(shift(*conn, QStringLiteral("R01")), QString()) << "no right on the invoices is needed";
        EXPECT_EQ(scalar(QStringLiteral("SELECT AddupTurnNum FROM InvoiceRows")).toDouble(), 2.0);
        // A line the same operation writes names its row once the operation ends.
        direct(QStringLiteral("UPDATE TBC014 SET ShiftToBlRowMark = NULL, ShiftToBlKindNo = NULL, ShiftToBN = NULL WHERE BlNo = 'R01'"));
        EXPECT_EQ(shift(*conn, QStringLiteral("R01"), 1, QStringLiteral("UPDATE TBC014 SET ShiftToBlRowMark = 1 WHERE BlNo = 'R01'")),
                  QString());
        EXPECT_EQ(scalar(QStringLiteral("SELECT AddupTurnNum FROM InvoiceRows")).toDouble(), 4.0);
        direct(QStringLiteral("UPDATE TBC014 SET ShiftToBlRowMark = NULL WHERE BlNo = 'R01'"));
        direct(QStringLiteral("UPDATE TBC013 SET ShiftToBlKindNo = NULL, ShiftToBN = NULL WHERE BlNo = 'R01'"));
        direct(QStringLiteral("UPDATE InvoiceRows SET AddupTurnNum = 0"));
    }
}

TEST_P(WriteRightsTest, RightsAreKeptForTheLoginAndReadAgainWhenAProcedureChangesThem)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = loggedIn(path, RightsLess);
        EXPECT_FALSE(batched(*conn, QStringLiteral("UPDATE TBC013 SET Memo = 'a' WHERE BlNo = 'R01'")).isEmpty());
        rights(RightsLess, 2201, 203);
        // Changed behind the server's back: the kept rights still hold until the version moves.
        EXPECT_FALSE(batched(*conn, QStringLiteral("UPDATE TBC013 SET Memo = 'a' WHERE BlNo = 'R01'")).isEmpty());
        // As a rights procedure of another data server on the database leaves it.
        direct(QStringLiteral("UPDATE NumberCounter SET Value = Value + 1 WHERE CounterKey = 'RightsVersion'"));
        direct(QStringLiteral("INSERT INTO NumberCounter (CounterKey, Value) SELECT 'RightsVersion', 1 WHERE NOT EXISTS "
                              "(SELECT 1 FROM NumberCounter WHERE CounterKey = 'RightsVersion')"));
        EXPECT_EQ(batched(*conn, QStringLiteral("UPDATE TBC013 SET Memo = 'a' WHERE BlNo = 'R01'")), QString());
        direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = 3"));
        procedures::noteRightsChanged(*suite);
    }
}

// Once the login's rights are read, checking a statement's tables asks the
// database nothing: counted as the exchanges with PostgreSQL.
TEST_P(WriteRightsTest, CheckingAStatementsTablesCostsNoExchange)
{
    FixedClientLogin client(Restricted);
    procedures::WriteRights rights(*suite, &client);
    const QStringList own{QStringLiteral("TBC013"), QStringLiteral("TBC014"), QStringLiteral("TAS068")};
    rights.begin({2201, 203, QString(), {}, QString()});
    rights.checkWrites(own);
    const uint64_t before = db::PgConnection::roundTrips();
    for (int i = 0; i < 100; ++i) {
        rights.checkWrites(own);
        EXPECT_THROW(rights.checkWrites({QStringLiteral("TBC015")}), EDatabaseError);
    }
    EXPECT_EQ(db::PgConnection::roundTrips(), before);
}

TEST_P(WriteRightsTest, StockIsBookedOnlyInsideAnOperationOnItsBill)
{
    direct(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum) VALUES ('01', 'D1', 'P0', 0)"));
    const auto call = [](TADOConnection& conn, const QString& name, const std::vector<std::pair<const char*, Variant>>& args,
                         std::optional<TOperation> operation) {
        return thrownMessage([&] {
            std::optional<TOperationScope> scope;
            if (operation) scope.emplace(conn, *operation);
            TADOStoredProc p;
            p.SetConnection(&conn);
            p.SetProcedureName(name);
            p.Parameters().Refresh();
            for (const auto& arg : args) p.Parameters().ParamByName(QString::fromLatin1(arg.first)).SetValue(arg.second);
            p.ExecProc();
            if (scope) scope->commit();
        });
    };
    const auto book = [&](TADOConnection& conn, const char* bill, std::optional<TOperation> operation) {
        return call(conn, QStringLiteral("Time_calculate;1"),
                    {{"@BlKindNo", Variant(Receipt)}, {"@BlNo", Variant(bill)}, {"@OperType", Variant(2)}}, operation);
    };
    const auto clear = [&](TADOConnection& conn, std::optional<TOperation> operation) {
        return call(conn, QStringLiteral("ClearProductStockRows;1"), {{"@PrdWithinNo", Variant("P0")}}, operation);
    };
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = loggedIn(path, Holder);
        EXPECT_TRUE(book(*conn, "R01", std::nullopt).contains(u"只有保存")) << "outside any operation";
        EXPECT_TRUE(book(*conn, "R01", TOperation::OfBill(Receipt, 203, {QStringLiteral("R02")})).contains(u"只有保存"))
            << "inside the operation on another bill";
        EXPECT_TRUE(book(*conn, "R01", TOperation::OfObject(2202, 203)).contains(u"只有保存")) << "another object's operation";
        EXPECT_EQ(book(*conn, "R01", TOperation::OfBill(Receipt, 203, {QStringLiteral("R01")})), QString());
        EXPECT_TRUE(clear(*conn, TOperation::OfObject(2201, 203)).contains(u"只有删除商品")) << "not a product's delete";
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBC017 WHERE PrdWithinNo = 'P0'")).toInt(), 1);
    }
}

ORVIA_BOTH_BACKENDS(WriteRightsTest);

} // namespace
