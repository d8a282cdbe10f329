// The business checks over a real account set, on both paths and both
// backends: closed months, bill states by kind and number, referenced bills,
// the messages of database errors, and the stock of bill rows.

#include "tests/support/AdoFixture.h"

#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/checks/BillReferences.h"
#include "framework/data/checks/BillStateChecks.h"
#include "framework/data/checks/CheckNotice.h"
#include "framework/data/checks/PeriodChecks.h"
#include "framework/data/checks/ClosedPeriods.h"
#include "framework/data/checks/DetailStock.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TDM.h"
#include "platform/core/Settings.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QDomDocument>
#include <QTemporaryDir>

using namespace orvia;
using namespace orvia::checks;
using namespace orvia::testing;

namespace {

// Sets up small rows in the account set's tables and asks the business checks whether a bill or
// record is blocked, by what, and with which message. The fixture supplies the bill kinds, the
// tables they share and the bills, and the tests add the closing, payment or stock rows that a
// check looks for. Rows are written once, and most tests then ask the same questions on both
// connection paths. Many cases reuse one bill number under several kinds, because the checks must
// go by kind and number together. A check that finds nothing must leave the caller's message as it
// was, which is why messages start as "untouched".
class BusinessChecks : public AdoTest {
protected:
    // A bill table shared by two kinds, as the receipt kinds share theirs.
    void billTable(const char* name)
    {
        // The key is kind plus number, so two kinds can keep the same number in one table. A table
        // that already exists is left as it is.
        direct(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (BlKindNo varchar(30) NOT NULL, BlNo varchar(30) NOT NULL, ComNo "
                              "varchar(30), OperationDt %2, ShiftToBlKindNo varchar(30), ShiftToBN varchar(30), "
                              "BlProcStateNo varchar(10), PRIMARY KEY (BlKindNo, BlNo))")
                   .arg(QLatin1String(name), sql("DATETEXT", "timestamp(3)")));
    }
    // The last two arguments name the bill this one was made from. They go into the ShiftTo
    // columns, which here hold the origin and not a destination.
    void bill(const char* table, const char* kind, const char* no, const char* date, const char* com = "C1",
              const char* fromKind = nullptr, const char* fromNo = nullptr)
    {
        // A missing origin is written as NULL without quotes; quoting it would store a word
        // instead of no value.
        auto lit = [](const char* v) { return v ? QStringLiteral("'%1'").arg(QLatin1String(v)) : QStringLiteral("NULL"); };
        direct(QStringLiteral("INSERT INTO %1 (BlKindNo, BlNo, ComNo, OperationDt, ShiftToBlKindNo, ShiftToBN, "
                              "BlProcStateNo) VALUES ('%2', '%3', '%4', '%5', %6, %7, 'REA')")
                   .arg(QLatin1String(table), QLatin1String(kind), QLatin1String(no), QLatin1String(com),
                        QLatin1String(date), lit(fromKind), lit(fromNo)));
    }
    void kinds()
    {
        direct("DELETE FROM TAS003");
        direct("DELETE FROM TAS030");
        for (const char* k : {"TBC001", "TBC001_2", "TBC013"}) {
            // The first six characters give the table, so TBC001 and TBC001_2 both map to TBC001.
            // Kinds not listed here have no main table once the old rows are deleted.
            const QString table = QString::fromLatin1(k).left(6);
            direct(QStringLiteral("INSERT INTO TAS003 (BlKindNo, TableName) VALUES ('%1', '%2')").arg(QLatin1String(k), table));
            direct(QStringLiteral("INSERT INTO TAS030 (BlKindNo, BlKindName) VALUES ('%1', '%1')").arg(QLatin1String(k)));
        }
    }
};

TEST_P(BusinessChecks, ClosedMonthsRefuseBillsInAndBeforeThemByKindAndNumber)
{
    kinds();
    billTable("TBC001");
    // Six hours before the closed month ends, while its namesake below falls on the first instant
    // after it. Looking up the number without the kind could give either answer.
    bill("TBC001", "TBC001", "N1", "2023-12-31 18:00:00");
    bill("TBC001", "TBC001_2", "N1", "2024-01-01 00:00:00"); // same number, another kind
    bill("TBC001", "TBC001", "N2", "2023-11-03 00:00:00", "C2");
    // Two closed months for C1, so that the checks have to pick the later one.
    direct("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, OperationCheckoutState) VALUES ('C1', 2023, 11, 1)");
    direct("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, OperationCheckoutState) VALUES ('C1', 2023, 12, 1)");
    // Only the money closing is set for C2. Its bill of November 2023 must stay open for the
    // business check although a later month is closed for money.
    direct("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, MoneyCheckoutState) VALUES ('C2', 2024, 2, 1)");
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = connect(path);
        QString m = QStringLiteral("untouched");
        // The edit and delete actions ask the relation check of their bill.
        EXPECT_TRUE(CheckBillRelation("SETTLEACCOUNT", "TBC001", "N1", m, conn.get()));
        EXPECT_EQ(m, QStringLiteral("已业务结账（该公司最后结账月份：2023年12月）"));
        m = QStringLiteral("untouched");
        EXPECT_FALSE(CheckBillSettled("TBC001_2", "N1", m, conn.get()));
        EXPECT_EQ(m, QStringLiteral("untouched"));
        // C2 closed no business month; a kind without a main table is never closed.
        EXPECT_FALSE(CheckBillSettled("TBC001", "N2", m, conn.get()));
        EXPECT_FALSE(CheckBillSettled("TBX999", "N1", m, conn.get()));
        // C1 has closed business months but no production month; the kinds of closing do not stand
        // in for one another.
        EXPECT_FALSE(CheckBillProduceSettled("TBC001", "N1", m, conn.get()));

        struct Case {
            DateTime date;
            bool after;
        };
        // The first two dates are the last millisecond of the closed month and the first instant
        // after it. The January dates of 2023 and 2025 would both go wrong if only month numbers
        // were compared, since 1 is less than 12.
        const Case cases[] = {{DateTime::fromParts(2023, 12, 31, 23, 59, 59, 999), false},
                              {DateTime::fromDate(2024, 1, 1), true},
                              {DateTime::fromDate(2023, 1, 20), false},
                              {DateTime::fromDate(2025, 1, 1), true}};
        // The closing code is given in lower case here and in capitals elsewhere; both must be
        // understood.
        for (const Case& c : cases)
            EXPECT_EQ(IsAfterCheckoutMonth("settleaccount", "C1", c.date, conn.get()), c.after) << c.date.toString("yyyy-MM-dd").toStdString();
        // The month is returned as its first day. A company without any closing gets an empty
        // DateTime, and every date then counts as after the closing.
        EXPECT_EQ(GetLastCheckoutMonth("SETTLEACCOUNT", "C1", conn.get()), DateTime::fromDate(2023, 12, 1));
        EXPECT_EQ(GetLastCheckoutMonth("SETTLEACCOUNT", "C3", conn.get()), DateTime());
        EXPECT_TRUE(IsAfterCheckoutMonth("SETTLEACCOUNT", "C3", DateTime::fromDate(1990, 1, 1), conn.get()));
        // The four results, in the order asked: 4 for a company with no closing and no second
        // date, 3 for an open first date with the second in a closed month, 2 for two different
        // closed months, and 1 for two dates within the same closed month.
        EXPECT_EQ(GetCheckoutCompareState("SETTLEACCOUNT", "C3", DateTime::fromDate(1990, 1, 1), DateTime(), conn.get()), 4);
        EXPECT_EQ(GetCheckoutCompareState("SETTLEACCOUNT", "C1", DateTime::fromDate(2024, 2, 1), DateTime::fromDate(2023, 5, 1), conn.get()), 3);
        EXPECT_EQ(GetCheckoutCompareState("SETTLEACCOUNT", "C1", DateTime::fromDate(2023, 5, 1), DateTime::fromDate(2023, 6, 1), conn.get()), 2);
        EXPECT_EQ(GetCheckoutCompareState("SETTLEACCOUNT", "C1", DateTime::fromDate(2023, 5, 1), DateTime::fromDate(2023, 5, 30), conn.get()), 1);
        // Fund closing up to February 2024, leap year.
        EXPECT_FALSE(IsAfterMoneyCheckout(DateTime::fromParts(2024, 2, 29, 23, 0, 0), "C2", conn.get()));
        EXPECT_TRUE(IsAfterMoneyCheckout(DateTime::fromDate(2024, 3, 1), "C2", conn.get()));
        // No date at all counts as after the closing, so it is not refused.
        EXPECT_TRUE(IsAfterMoneyCheckout(std::nullopt, "C2", conn.get()));
        // An unknown code raises an error; answering false would look like a bill that nothing
        // blocks.
        EXPECT_THROW(CheckBillRelation("NOSUCHCODE", "TBC001", "N1", m, conn.get()), Exception);
    }
}

TEST_P(BusinessChecks, StatesOfOneKindAreNotSeenByAnotherKindWithTheSameNumber)
{
    kinds();
    // The pool is emptied first, because these checks search it by number and rows already there
    // could match.
    direct("DELETE FROM TCC010");
    // N1 of TBC001 was paid by P1 and received by R1 (a receipt's pool entry tells its kind);
    // N1 of TBC001_2 has a pool entry without payments.
    direct("INSERT INTO TCC010 (BlKindNo, BlNo, PayBN, MoneyVerifyNo) VALUES ('TBC001', 'N1', 'P1', 'V1')");
    direct("INSERT INTO TCC010 (BlKindNo, BlNo, PayBN) VALUES ('TBC001', 'N1', 'R1')");
    direct("INSERT INTO TCC010 (BlKindNo, BlNo, PayBN) VALUES ('TBC001_2', 'N1', '')");
    // These two entries give the kinds behind the PayBN values above: P1 is found under TCB002_1
    // and counts as a payment, R1 under TCB001_1 and counts as a receipt.
    direct("INSERT INTO TCC010 (BlKindNo, BlNo) VALUES ('TCB002_1', 'P1')");
    direct("INSERT INTO TCC010 (BlKindNo, BlNo) VALUES ('TCB001_1', 'R1')");
    direct("INSERT INTO TCC013 (BlKindNo, BlNo, OutAccountNo) VALUES ('TBC001', 'N1', 'OA7')");
    // A voucher link whose voucher cannot be read still counts as posted.
    direct("INSERT INTO TCC007 (VoucherID, BlKindNo, BlNo) VALUES ('V9', 'TBC003', 'N1')");
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = connect(path);
        QString m;
        EXPECT_TRUE(CheckBillPaid("TBC001", "N1", m, conn.get()));
        EXPECT_EQ(m, QStringLiteral("已付款（付款单号：P1）"));
        EXPECT_TRUE(CheckBillReceived("TBC001", "N1", m, conn.get()));
        EXPECT_EQ(m, QStringLiteral("已收款（收款单号：R1）"));
        // Asked by code through CheckBillRelation, while the neighbouring checks are called
        // directly; the message has the same form either way.
        EXPECT_TRUE(CheckBillRelation("OUTACCOUNT", "TBC001", "N1", m, conn.get()));
        EXPECT_EQ(m, QStringLiteral("已出账（出账号：OA7）"));
        EXPECT_TRUE(CheckMoneyVerified("TBC001", "N1", m, conn.get()));
        EXPECT_EQ(m, QStringLiteral("已往来核销（往来核销号：V1）"));
        m = QStringLiteral("untouched");
        EXPECT_FALSE(CheckBillPaid("TBC001_2", "N1", m, conn.get()));
        EXPECT_FALSE(CheckBillReceived("TBC001_2", "N1", m, conn.get()));
        EXPECT_FALSE(CheckMoneyVerified("TBC001_2", "N1", m, conn.get()));
        EXPECT_FALSE(CheckBillOutAccounted("TBC001_2", "N1", m, conn.get()));
        EXPECT_FALSE(HasOutAccountRecord("TBC001_2", "N1", conn.get()));
        // TBC003 has no row in TCC013, so the answer comes from the voucher link alone, and the
        // message names the voucher in place of an account number.
        EXPECT_TRUE(CheckBillOutAccounted("TBC003", "N1", m, conn.get()));
        EXPECT_EQ(m, QStringLiteral("已出账（凭证：V9）"));
        EXPECT_TRUE(HasOutAccountRecord("TBC001", "N1", conn.get()));
        // The pool entry is enough for this question even though nothing was paid on it, unlike
        // the paid and received checks above.
        EXPECT_TRUE(HasCurrentAccountRecord("TBC001_2", "N1", conn.get()));
        // The voucher link of this bill does not count as a pool entry.
        EXPECT_FALSE(HasCurrentAccountRecord("TBC003", "N1", conn.get()));
    }
}

TEST_P(BusinessChecks, AReceiptWithAStockInMadeFromItIsReferencedAndAFailingQueryNeverFreesIt)
{
    kinds();
    billTable("TBC001");
    billTable("TBC013");
    bill("TBC001", "TBC001", "G1", "2024-01-05 00:00:00");
    bill("TBC001", "TBC001", "G2", "2024-01-05 00:00:00");
    // IN1 and IN2 both come from G1, so that the message has to list more than one number.
    bill("TBC013", "TBC013", "IN1", "2024-01-06 00:00:00", "C1", "TBC001", "G1");
    bill("TBC013", "TBC013", "IN2", "2024-01-06 00:00:00", "C1", "TBC001", "G1");
    bill("TBC013", "TBC013", "IN3", "2024-01-06 00:00:00", "C1", "TBC001_2", "G2"); // from another kind's G2
    // The test's own view of its receipts, in place of the account set's (the views reading it go first).
    for (const char* reader : {"rba001_03", "rba004"}) direct(QStringLiteral("DROP VIEW IF EXISTS %1").arg(QString::fromLatin1(reader)));
    for (const char* reader : {"vbc001_4", "vbc001_01", "vbc001_07", "vcc013_3", "vcc010_7"}) direct(QStringLiteral("DROP VIEW IF EXISTS %1").arg(QString::fromLatin1(reader)));
    direct("DROP VIEW IF EXISTS vbc001");
    direct("CREATE VIEW vbc001 AS SELECT * FROM TBC001");
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = connect(path);
        QString m;
        // The numbers of the referring bills are joined with commas into one message.
        EXPECT_TRUE(CheckBillRelation("REFERRED", "TBC001", "G1", m, conn.get()));
        EXPECT_EQ(m, QStringLiteral("已被其它单据引用（单据号码：IN1,IN2）"));
        m = QStringLiteral("untouched");
        // The only stock-in naming G2 gives TBC001_2 as its origin kind, so the receipt of kind
        // TBC001 is free.
        EXPECT_FALSE(CheckBillReferenced("TBC001", "G2", m, conn.get()));
        // A kind whose element lists nothing, and a kind the document does not name.
        EXPECT_FALSE(CheckBillReferenced("TCB001_1", "G1", m, conn.get()));
        EXPECT_FALSE(CheckBillReferenced("TBX999", "G1", m, conn.get()));
        EXPECT_EQ(m, QStringLiteral("untouched"));
    }
    // The views over the stock-ins go first: PostgreSQL keeps a view another one reads.
    for (const char* reader : {"VBC013_10", "VBC013_01"}) direct(QStringLiteral("DROP VIEW IF EXISTS %1").arg(QString::fromLatin1(reader)));
    // Makes the query for stock-ins fail from here on. It has to follow the first loop, which
    // needs the view on both paths.
    direct("DROP VIEW VBC013");
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = connect(path);
        QString m;
        // G2 was free a moment ago, but with its query failing the check answers true. A bill that
        // cannot be checked is treated as referenced, so it cannot be changed or deleted by
        // mistake.
        EXPECT_TRUE(CheckBillReferenced("TBC001", "G2", m, conn.get()));
        // Only the start is compared, because the rest is the database's own error text, which
        // differs between the backends.
        EXPECT_TRUE(m.startsWith(QStringLiteral("无法确认是否已被其它单据引用（查询出错：入库单："))) << m.toStdString();
    }
}

TEST(BillRelationDocuments, HoldEveryKindAndTheEntriesTheirRelationsName)
{
    // Needs no database, so it is a plain TEST and runs once, outside the two backends.
    QDomDocument rel, prop;
    ASSERT_TRUE(bool(rel.setContent(BillRelationDocument())));
    ASSERT_TRUE(bool(prop.setContent(BillPropertyDocument())));
    // The text is already a Unicode string when it is parsed, so the declared encoding plays no
    // part in reading it.
    EXPECT_TRUE(BillRelationDocument().startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"GB2312\"?>")));
    // childNodes also counts comments, so adding either a kind or a comment at the top level of a
    // document changes these numbers.
    EXPECT_EQ(rel.documentElement().childNodes().count(), 50);
    EXPECT_EQ(prop.documentElement().childNodes().count(), 79);
    const QDomElement tbc013 = rel.documentElement().firstChildElement("TBC013");
    // Each entry becomes the first letter of its TYPE followed by its VALUE, so OTBC007_1 is the
    // output relation to TBC007_1, expected as the ninth of fifteen. The order matters because it
    // is the order in which the relations are listed.
    QStringList order;
    for (QDomElement g = tbc013.firstChildElement(); !g.isNull(); g = g.nextSiblingElement())
        order << g.attribute("TYPE").left(1) + g.attribute("VALUE");
    EXPECT_EQ(order.indexOf("OTBC007_1"), 8);
    EXPECT_EQ(order.size(), 15);
    // The first TBA001SHIFT is found; the properties of a split payment list PayBN.
    const QDomElement split = prop.documentElement().firstChildElement("TCB002_2_Split");
    EXPECT_EQ(split.attribute("BlNoName"), "PayBN");
    // For this kind the column holding the bill's kind is the one of the original bill, so a
    // search by it finds adjustments through the bill they adjust.
    EXPECT_EQ(prop.documentElement().firstChildElement("TCB005").attribute("BlKindName"), "OriginBlTypeNo");
}

TEST_P(BusinessChecks, DatabaseErrorsAreToldByTheirKindOnBothPaths)
{
    kinds();
    billTable("TBC001");
    // Two tables with a unique name and a foreign key between them, giving one statement below for
    // each sort of constraint.
    direct("CREATE TABLE CkParent (Code varchar(10) PRIMARY KEY, Nm varchar(20) UNIQUE)");
    direct("CREATE TABLE CkChild (ID integer PRIMARY KEY, Code varchar(10) REFERENCES CkParent (Code))");
    direct("INSERT INTO CkParent VALUES ('A', 'first')");
    direct("INSERT INTO CkChild VALUES (1, 'A')");
    bill("TBC001", "TBC001", "D1", "2024-01-05 00:00:00");
    struct Case {
        const char* statement;
        const char16_t* message;
    };
    // A duplicate key in a bill table is told as a numbering conflict and a duplicate in a unique
    // name column as an existing name. A foreign key broken from either side, by deleting the
    // parent or by inserting a child without one, gives the same text.
    const Case cases[] = {
        {"INSERT INTO TBC001 (BlKindNo, BlNo) VALUES ('TBC001', 'D1')",
         u"单据编码方式冲突，请到单据识别码设置中填入当前单据种类\r\n的用户标识，并选择带前缀的编码方式。"},
        {"INSERT INTO CkParent (Code, Nm) VALUES ('B', 'first')", u"该名称已经存在。"},
        {"DELETE FROM CkParent WHERE Code = 'A'", u"该记录已被其它单据使用，不能删除。"},
        {"INSERT INTO CkChild (ID, Code) VALUES (2, 'Z')", u"该记录已被其它单据使用，不能删除。"},
    };
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = connect(path);
        // Every statement here fails and changes nothing, so the second path meets the same rows
        // and the same errors.
        for (const Case& c : cases) {
            TADOCommand cmd;
            cmd.SetConnection(conn.get());
            cmd.SetCommandText(QString::fromLatin1(c.statement));
            try {
                cmd.Execute();
                // Reached only when the statement succeeded. Without it a lost constraint would go
                // unnoticed, since the comparison sits in the handler.
                ADD_FAILURE() << "no error: " << c.statement;
            } catch (const Exception& e) {
                EXPECT_EQ(TranslateDBError(e, conn.get()), QString::fromUtf16(c.message)) << c.statement;
            }
        }
        // Inside a transaction the statement fails the whole batch, and keeps its kind.
        try {
            // Declared inside the try block, so it has ended by the time the handler runs and the
            // translation can use the connection outside the failed transaction.
            TADOTransaction tx(*conn);
            TADOCommand cmd;
            cmd.SetConnection(conn.get());
            cmd.SetCommandText("INSERT INTO TBC001 (BlKindNo, BlNo) VALUES ('TBC001', 'D1')");
            cmd.Execute();
            tx.commit();
            ADD_FAILURE() << "no error in the batch";
        } catch (const Exception& e) {
            // The same text as for the single statement: the error must keep its kind on the way
            // out of the batch.
            EXPECT_EQ(TranslateDBError(e, conn.get()), QString::fromUtf16(cases[0].message));
        }
        // An error of another kind keeps its own text.
        TADOCommand bad;
        bad.SetConnection(conn.get());
        // A null in a required column is neither a duplicate nor a broken reference, so the
        // translation has no text of its own for it.
        bad.SetCommandText("INSERT INTO TBC001 (BlKindNo, BlNo) VALUES (NULL, 'x')");
        try {
            bad.Execute();
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(TranslateDBError(e, conn.get()), e.message());
        }
    }
}

TEST_P(BusinessChecks, UnitNamesClashAcrossCompaniesEmployeesAndExternalUnits)
{
    direct("CREATE TABLE IF NOT EXISTS TAF022 (ComNo varchar(10), ComCode varchar(10), ComNm varchar(40))");
    direct("CREATE TABLE IF NOT EXISTS TAF071 (CAUnitNo varchar(10), CAUnitCode varchar(10), CAUnitNm varchar(40))");
    direct("DELETE FROM TAF074");
    // The same name is held by a company and by an external unit, so one question can clash twice.
    direct("INSERT INTO TAF022 (ComNo, ComCode, ComNm) VALUES ('1', '01', '东方公司')");
    direct("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm) VALUES ('7', '07', '东方公司')");
    direct("INSERT INTO TAF074 (EmpNo, EmpNm) VALUES ('E1', '张三')");
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = connect(path);
        // A new employee named like a company.
        try {
            // The number is empty because the record is new. The third argument tells what is
            // being named: 1 a company, 2 an employee, 3 an external unit. With 0 as the fourth a
            // clash raises an error, with 1 it returns false.
            CheckUnitNameUnique(QStringLiteral("东方公司"), QString(), 2, 0, conn.get());
            ADD_FAILURE() << "no clash";
        } catch (const Exception& e) {
            // Both clashes arrive in one message, external units before companies, so the search
            // does not stop at the first one found.
            EXPECT_EQ(e.message(), QStringLiteral("    员工名称不能与外部单位名称重复。\r\n    外部单位中已存在为“东方公司”的名称。"
                                                  "    员工名称不能与公司名称重复。公司中已存在为“东方公司”的名称。"));
        }
        // The company's own record is no clash with itself; its employee is.
        EXPECT_TRUE(CheckUnitNameUnique(QStringLiteral("张三丰"), QString(), 1, 0, conn.get()));
        // The number given leaves the employee's own record out of the search. The next line asks
        // without it, and the same record is then a clash.
        EXPECT_TRUE(CheckUnitNameUnique(QStringLiteral("张三"), QStringLiteral("E1"), 2, 0, conn.get()));
        EXPECT_FALSE(CheckUnitNameUnique(QStringLiteral("张三"), QString(), 2, 1, conn.get()));
        // The unit's own number excuses only its own record; the company of that name still
        // clashes.
        EXPECT_FALSE(CheckUnitNameUnique(QStringLiteral("东方公司"), QStringLiteral("7"), 3, 1, conn.get()));
    }
}

TEST_P(BusinessChecks, DetailStockReadsTheDepotAndPricesTheRows)
{
    // P1 is held by two companies in the same depot at different prices, so a lookup that ignores
    // the company would show up in the results.
    direct("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum, StCostPrice) VALUES ('C1', 'D1', 'P1', 8, 2.5)");
    direct("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum, StCostPrice) VALUES ('C1', 'D1', 'P2', 3, 10)");
    direct("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum, StCostPrice) VALUES ('C2', 'D1', 'P1', 4, 1)");
    // Marks C2 as a company that prices at plan prices, which the end of this test needs.
    direct("INSERT INTO TBC047 (ComNo, AdjCostCalcMark) VALUES ('C2', 1)");
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = connect(path);
        TDataSet master, detail;
        master.FieldDefs().Add("ComNo", ftString, 10);
        master.FieldDefs().Add("DepotNo", ftString, 10);
        // Left without a value in the record below, so the fills here run with no operation date.
        master.FieldDefs().Add("OperationDt", ftDateTime);
        master.CreateDataSet();
        master.Append();
        master.FieldByName("ComNo").SetAsString("C1");
        master.FieldByName("DepotNo").SetAsString("D1");
        master.Post();
        detail.FieldDefs().Add("PrdWithinNo", ftString, 10);
        detail.FieldDefs().Add("Num", ftFloat);
        detail.FieldDefs().Add("SaleCost", ftCurrency);
        detail.CreateDataSet();
        // The middle row has no product and must be passed over without stopping the rows after
        // it. After the loop the cursor stands on the third row.
        for (auto [prd, num] : {std::pair{"P1", 2.0}, std::pair{"", 5.0}, std::pair{"P2", 4.0}}) {
            detail.Append();
            detail.FieldByName("PrdWithinNo").SetAsString(QString::fromLatin1(prd));
            detail.FieldByName("Num").SetAsFloat(num);
            detail.Post();
        }
        // The fill has to write into a field the user may not edit, and must set it back to
        // read-only afterwards.
        detail.FieldByName("SaleCost").SetReadOnly(true);
        // Counts cursor moves that listeners get to see. The fill walks through the rows, and that
        // must not set off their AfterScroll handlers.
        int scrolls = 0;
        auto counting = detail.AfterScroll.connect([&](TDataSet&) { ++scrolls; });
        // The depot changed: every row is priced, the last row's stock comes back.
        EXPECT_DOUBLE_EQ(FillDetailStock(master, detail, "DepotNo", "SaleCost", "Num", false, "PrdWithinNo",
                                         "OperationDt", conn.get()),
                         3.0);
        EXPECT_EQ(scrolls, 0);
        EXPECT_TRUE(detail.FieldByName("SaleCost").ReadOnly());
        // The cursor is back on the row it started from, whose product P2 has the stock of 3
        // returned above.
        EXPECT_EQ(detail.RecNo(), 3);
        // The fill may leave the row in edit state; posting keeps the price just written before
        // the cursor moves on.
        if (detail.State() != dsBrowse) detail.Post();
        detail.First();
        // 2 pieces of P1 at the cost price of 2.5.
        EXPECT_DOUBLE_EQ(detail.FieldByName("SaleCost").AsFloat(), 5.0);
        detail.Next();
        EXPECT_TRUE(detail.FieldByName("SaleCost").IsNull()); // no product, no cost
        // With true only the current row is looked at. It has no product, so the stock is 0.
        EXPECT_DOUBLE_EQ(FillDetailStock(master, detail, "DepotNo", "SaleCost", "Num", true, "PrdWithinNo",
                                         "OperationDt", conn.get()),
                         0.0);
        detail.Next();
        // 4 x 10, still there from the first fill, although only 3 are in stock: pricing does not
        // depend on the stock being enough.
        EXPECT_DOUBLE_EQ(detail.FieldByName("SaleCost").AsFloat(), 40.0);
        // A company that prices at plan prices takes the plan price even with a cost price in stock.
        master.Edit();
        master.FieldByName("ComNo").SetAsString("C2");
        master.Post();
        detail.First();
        // No source of plan prices is set yet. The fill raises an error here and does not fall
        // back to the cost price of 1 in stock.
        EXPECT_THROW(FillDetailStock(master, detail, "DepotNo", "SaleCost", "Num", true, "PrdWithinNo",
                                     "OperationDt", conn.get()),
                     Exception);
        // The failed call may have left the row in edit state; the half-made change is dropped so
        // that the next fill starts from the stored row.
        if (detail.State() != dsBrowse) detail.Cancel();
        SetPlanPriceSource([](const QString& com, const QString& prd, const Variant&) {
            return com == u"C2" && prd == u"P1" ? 7.0 : 0.0;
        });
        EXPECT_DOUBLE_EQ(FillDetailStock(master, detail, "DepotNo", "SaleCost", "Num", true, "PrdWithinNo",
                                         "OperationDt", conn.get()),
                         4.0);
        // 2 x 7, the plan price. The cost price of 1 would have given 2.
        EXPECT_DOUBLE_EQ(detail.FieldByName("SaleCost").AsFloat(), 14.0);
        detail.Post();
        // The source is set for the whole process. It is cleared so that the second path finds
        // none at the call that must throw, and later tests do not inherit it.
        SetPlanPriceSource(nullptr);
    }
}

TEST_P(BusinessChecks, WriteOffsAdjustmentsAndImportsBlockTheirOwnKindOnly)
{
    kinds();
    // Minimal tables of the modules that write these marks.
    direct("CREATE TABLE IF NOT EXISTS TCB005 (BlKindNo varchar(30), OriginBlTypeNo varchar(30), OriginBlNo varchar(30), AdjustBlNo varchar(30))");
    direct("CREATE TABLE IF NOT EXISTS TBC003 (BlKindNo varchar(30), BlNo varchar(30), InvVerifyNo varchar(30))");
    direct("CREATE TABLE IF NOT EXISTS CkRebate (BlKindNo varchar(30), BlNo varchar(30), RtnVerifyNo integer)");
    // The rebate view over rows of the test's own, in place of the account set's.
    direct("DROP VIEW IF EXISTS VBA024");
    direct("CREATE VIEW VBA024 AS SELECT * FROM CkRebate");
    direct("CREATE TABLE IF NOT EXISTS TBC040 (BlKindNo varchar(30), WithinBlNo varchar(30))");
    direct("CREATE TABLE IF NOT EXISTS TBC018 (SellBN varchar(30), ReturnInBN varchar(30), BlnBN varchar(30))");
    // No kind is stored for the adjusting bill, and it is told as an ordinary adjustment.
    direct("INSERT INTO TCB005 (OriginBlTypeNo, OriginBlNo, AdjustBlNo) VALUES ('TBC003', 'N1', 'ADJ1')");
    // A split is an adjustment bill of the split kind.
    direct("INSERT INTO TCB005 (BlKindNo, OriginBlTypeNo, OriginBlNo, AdjustBlNo) VALUES ('TCB005_1', 'TBC003_2', 'N1', 'SPL1')");
    direct("INSERT INTO TBC003 (BlKindNo, BlNo, InvVerifyNo) VALUES ('TBC003', 'N1', 'INV1')");
    direct("INSERT INTO TBC003 (BlKindNo, BlNo, InvVerifyNo) VALUES ('TBC003_2', 'N1', NULL)");
    // 17 marks a write-off, and the 0 of the next row means there is none. The column is a number,
    // so a test for null alone would block both.
    direct("INSERT INTO CkRebate VALUES ('TBA006', 'N1', 17)");
    direct("INSERT INTO CkRebate VALUES ('TBA006_1', 'N1', 0)");
    direct("INSERT INTO TBC040 (BlKindNo, WithinBlNo) VALUES ('TCB002_1', 'N1')");
    // Two sales lead to the same return, and their numbers must appear together in the message.
    direct("INSERT INTO TBC018 (SellBN, ReturnInBN, BlnBN) VALUES ('S1', 'N1', 'L1')");
    direct("INSERT INTO TBC018 (SellBN, ReturnInBN, BlnBN) VALUES ('S2', 'N1', 'L1')");
    using Check = bool (*)(const QString&, const QString&, QString&, TADOConnection*);
    struct Case {
        Check check;
        const char* kind;
        const char16_t* message; // empty: not blocked
    };
    const Case cases[] = {
        {CheckBillAdjusted, "TBC003", u"已经往来调账（往来调账号：ADJ1）"},
        {CheckBillAdjusted, "TBC003_2", u"已经往来拆分（往来拆分号：SPL1）"},
        {CheckBillAdjusted, "TBC003_3", u""},
        {CheckSalesInvoiceVerified, "TBC003", u"已经销发票核销（发票核销号：INV1）"},
        {CheckSalesInvoiceVerified, "TBC003_2", u""},
        {CheckRebateVerified, "TBA006", u"已采购返款核销（核销号：17）"},
        {CheckRebateVerified, "TBA006_1", u""},
        {CheckThirdPartyImport, "TCB002_1", u"该单为第三方导入单据，不允许修改金额、结算人。"},
        // Another cash kind's bill of the same number was not imported.
        {CheckThirdPartyImport, "TCB001_1", u""},
        {CheckThirdPartyImport, "TBC003", u""},
        {CheckIndirectShift, "TBC009_2", u"此单为间接转入的单据（间接单号：S1,S2）"},
        {CheckIndirectShift, "TBC009", u""},
    };
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = connect(path);
        for (const Case& c : cases) {
            QString m = QStringLiteral("untouched");
            const QString expected = QString::fromUtf16(c.message);
            // The expected text decides both results: an empty one means the check must answer
            // false and leave the message alone.
            EXPECT_EQ(c.check(QString::fromLatin1(c.kind), "N1", m, conn.get()), !expected.isEmpty()) << c.kind;
            EXPECT_EQ(m, expected.isEmpty() ? QStringLiteral("untouched") : expected) << c.kind;
        }
    }
}

TEST_P(BusinessChecks, AssetClosingDisposalsAccountsAndBudgets)
{
    kinds();
    // The kind gets a main table of its own, which dates its bills by ChangeDt in place of
    // OperationDt.
    direct("INSERT INTO TAS003 (BlKindNo, TableName) VALUES ('TCD010', 'TCD010')");
    direct(QStringLiteral("CREATE TABLE IF NOT EXISTS TCD010 (BlKindNo varchar(30), BlNo varchar(30), ComNo varchar(30), "
                          "ChangeDt %1)").arg(sql("DATETEXT", "timestamp(3)")));
    direct("INSERT INTO TCD010 (BlKindNo, BlNo, ComNo, ChangeDt) VALUES ('TCD010', 'A1', 'C1', '2024-02-10 00:00:00.000')");
    direct("INSERT INTO TCD010 (BlKindNo, BlNo, ComNo, ChangeDt) VALUES ('TCD010', 'A2', 'C1', '2024-03-10 00:00:00.000')");
    // Closes February for the assets of C1, which lies between the dates of A1 and A2.
    direct("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, BankrollCheckoutState) VALUES ('C1', 2024, 2, 1)");
    // A closing without a company. CheckDateAfterCheckout is given none either and goes by this
    // row: 31 January is refused and 1 February passes.
    direct("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, OperationCheckoutState) VALUES (NULL, 2024, 1, 1)");
    direct("DELETE FROM TAS001");
    // The phrase that the refused date shows as its notice.
    direct("INSERT INTO TAS001 (PhraseNo, PhraseName) VALUES (7743, '该月份已经结账')");
    direct("CREATE TABLE IF NOT EXISTS TCD015 (BankrollSysNo varchar(30))");
    direct("INSERT INTO TCD015 (BlNo, RowNo, BankrollSysNo) VALUES ('CZ1', 1, 'AS2')");
    direct("DELETE FROM TAC009");
    direct("INSERT INTO TAC009 (AccountNo, StopUseState) VALUES ('AC1', 0)");
    direct("INSERT INTO TAC009 (AccountNo, StopUseState) VALUES ('AC2', 1)");
    direct("CREATE TABLE IF NOT EXISTS CkBudget (BlNo varchar(30), Balance numeric(18,4))");
    // The budget's balance as the check reads it, without a budget's whole chain of rows.
    direct("DROP VIEW IF EXISTS VCA002_04");
    direct("CREATE VIEW VCA002_04 AS SELECT * FROM CkBudget");
    direct("INSERT INTO CkBudget VALUES ('BUD', 1000)");
    direct("INSERT INTO TCB020 (BlNo, BudgetBlNo, ApplyPaySum) VALUES ('AP1', 'BUD', 300)");   // this application
    direct("INSERT INTO TCB020 (BlNo, BudgetBlNo, ApplyPaySum) VALUES ('AP2', 'BUD', 200.5)"); // another, still an application
    direct("INSERT INTO TCB020 (BlNo, BudgetBlNo, ApplyPaySum) VALUES ('AP3', 'BUD', 100)");   // turned into a payment
    // Serves two checks: it turns application AP3 into a payment, and it is the one use of account
    // SQ1.
    direct("INSERT INTO TCB002 (PayBN, OriginBlKindNo, OriginBlNo, SquareManAccountNo) VALUES ('PAY', 'TCB020', 'AP3', 'SQ1')");
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = connect(path);
        QString m;
        EXPECT_TRUE(CheckBillRelation("BANKROLLACCOUNT", "TCD010", "A1", m, conn.get()));
        EXPECT_EQ(m, QStringLiteral("已资产结账（该公司最后结账月份：2024年2月）"));
        EXPECT_FALSE(CheckBillAssetSettled("TCD010", "A2", m, conn.get()));

        QStringList shown;
        // Takes the place of the message box, so that the notices are collected and nobody has to
        // answer them.
        SetNoticePresenter([&](const QString& text, const QString&, unsigned) {
            shown << text;
            return IdOk;
        });
        EXPECT_FALSE(CheckDateAfterCheckout(DateTime::fromDate(2024, 1, 31), conn.get()));
        EXPECT_TRUE(CheckDateAfterCheckout(DateTime::fromDate(2024, 2, 1), conn.get()));
        TDataSet assets;
        assets.FieldDefs().Add("BankrollSysNo", ftString, 20);
        assets.CreateDataSet();
        EXPECT_TRUE(CheckAssetsNotDisposed(assets, conn.get())); // no asset, no query
        for (const char* a : {"AS1", "AS2"}) {
            assets.Append();
            assets.FieldByName("BankrollSysNo").SetAsString(QString::fromLatin1(a));
            assets.Post();
        }
        EXPECT_FALSE(CheckAssetsNotDisposed(assets, conn.get()));
        // The presenter holds a reference to the list of this pass and has to go before that list
        // does.
        SetNoticePresenter(nullptr);
        // Exactly two notices, in the order of the refusals; the accepted date and the empty asset
        // list showed nothing.
        EXPECT_EQ(shown, (QStringList{QStringLiteral("该月份已经结账"), QStringLiteral("资产\"AS2\"已被处置,不能进行调整操作!")}));

        // A StopUseState of 0 means stopped and 1 means in use, the reverse of what the column's
        // name suggests.
        EXPECT_TRUE(IsAccountStopped("AC1", conn.get()));
        EXPECT_FALSE(IsAccountStopped("AC2", conn.get()));
        EXPECT_TRUE(IsSquareManAccountUsed("SQ1", conn.get()));
        EXPECT_FALSE(IsSquareManAccountUsed("SQ2", conn.get()));
        // 1000 less the 200.5 of AP2. AP1 is left out because it is the application being asked
        // about, and AP3 because it has already become a payment; counting them as well would
        // leave 399.5.
        EXPECT_EQ(GetBudgetApplyBalance("AP1", "BUD", conn.get()), Currency::parse("799.5").value());
        // A budget that does not exist gives a balance of zero and no error.
        EXPECT_EQ(GetBudgetApplyBalance("AP1", "NONE", conn.get()), Currency());
    }
}

TEST_P(BusinessChecks, TheDataModulesStockCheckReadsTheDepotsStock)
{
    direct("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum, StCostPrice) VALUES ('C1', 'D1', 'P1', 8, 1)");
    QTemporaryDir settings;
    // Points the settings to a new temporary folder before the message modes are loaded, so that
    // they do not depend on what is stored on the machine.
    Settings::useFile(settings.filePath(QStringLiteral("Orvia.ini")));
    TDM::LoadStockMessageModes();
    TDM dm;
    // The data module opens a connection of its own, so there is no loop over the two paths here.
    dm.DBConn.SetConnectionString(connectionString());
    dm.DBConn.Open();
    QStringList messages;
    // Collects what the user would be shown.
    dm.ShowMsg = [&](const QString& m) { messages << m; };
    TDataSet master, detail;
    master.FieldDefs().Add("ComNo", ftString, 10);
    master.FieldDefs().Add("DepotNo", ftString, 10);
    master.CreateDataSet();
    master.AppendRecord({Variant("C1"), Variant("D1")});
    detail.FieldDefs().Add("PrdWithinNo", ftString, 10);
    detail.FieldDefs().Add("Num", ftFloat);
    detail.CreateDataSet();
    detail.AppendRecord({Variant("P1"), Variant(10.0)});
    detail.AppendRecord({Variant("P1"), Variant(5.0)});
    detail.First();
    // True means the row is short, and the message gives the difference: 10 - 8 = 2.
    EXPECT_TRUE(dm.CheckRowStock(master, detail, 3, "Num", "TEC001")); // 8 held, 10 taken
    // Asserted, because the next line reads the first message and there must be one.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("商品\"P1\"存量比开单量少2，请检查！"));
    detail.Next();
    // Rows are judged one at a time: 5 is within the 8 held, although both rows together ask for
    // 15.
    EXPECT_FALSE(dm.CheckRowStock(master, detail, 3, "Num", "TEC001"));
}

ORVIA_BOTH_BACKENDS(BusinessChecks);

} // namespace
