#include "tests/drivers/BackendFixture.h"

#include "database/schema/Ddl.h"
#include "database/schema/SchemaCatalogue.h"
#include "database/schema/SchemaInstaller.h"
#include "database/schema/SchemaText.h"

#include <QRegularExpression>
#include <QSet>

using namespace orvia;
using namespace orvia::db;
using namespace orvia::schema;
using orvia::db::testing::BackendTest;

namespace {

// A bill table with one column of every type, for the behaviour both backends must share.
const char* fixtureText = R"(
table TTestBill  test bills
  ID          identity
  BlNo        text(20) key
  ComNo       text(20)
  Amount      money default 0
  Qty         decimal(18,4)
  Rate        float
  IfStop      bit default 0
  BlDate      datetime
  Memo        memo
  Pic         binary
  Big         bigint
  index ComNo
)";

TEST(SchemaText, TheTableSetsReadAndEveryTableHasARowKey)
{
    for (const Schema* s : {&Schema::accountSet(), &Schema::system()}) {
        ASSERT_FALSE(s->tables().empty());
        for (const Table& t : s->tables()) {
            SCOPED_TRACE(t.name.toStdString());
            EXPECT_FALSE(t.columns.empty());
            EXPECT_EQ(s->table(t.name.toLower()), &t);
        }
    }
    // Names the system's statements use, found without regard to case.
    const Table* steps = Schema::accountSet().table(QStringLiteral("taw021"));
    ASSERT_TRUE(steps);
    ASSERT_TRUE(steps->column(QStringLiteral("performformerstateno")));
    EXPECT_EQ(steps->column(QStringLiteral("DealWithExamineMark"))->kind(), ValueKind::Bit);
    // The positional insert of importance marks fills exactly these, in this order.
    SchemaCatalogue cat(Schema::accountSet());
    EXPECT_EQ(cat.insertColumns(QStringLiteral("TAF313")),
              QStringList({"DataType", "ObjectKindNo", "RegNo", "RelevancyManNo", "PutInManNo", "ImportDegreeNo"}));
    EXPECT_EQ(cat.insertColumns(QStringLiteral("TAS034")).first(), QStringLiteral("BlKindNo"));
    // The compatibility views are known like tables.
    EXPECT_TRUE(cat.hasTable(QStringLiteral("SysObjects")));
    EXPECT_EQ(cat.columnKind(QStringLiteral("sysobjects"), QStringLiteral("XType")), ValueKind::Text);
    EXPECT_EQ(cat.columnKind(QStringLiteral("syscolumns"), QStringLiteral("length")), ValueKind::Integer);
    EXPECT_FALSE(cat.columnKind(QStringLiteral("TAS030"), QStringLiteral("NoSuchColumn")));
    EXPECT_FALSE(cat.hasTable(QStringLiteral("TNoSuchTable")));
}

// A column's title stands in quotes at the end of its line, after its flags.
TEST(SchemaText, AColumnCarriesItsCaption)
{
    const Schema s = Schema::parse(QString::fromUtf8(
        "table T1\n  BlNo  text(20) key  \"单据编号\"\n  Qty  decimal(18,4) default 0 \"数量\"\n  Memo  memo\n"));
    const Table* t = s.table(QStringLiteral("T1"));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->column(QStringLiteral("BlNo"))->caption, QString::fromUtf8("单据编号"));
    EXPECT_TRUE(t->column(QStringLiteral("BlNo"))->key);
    EXPECT_EQ(t->column(QStringLiteral("Qty"))->caption, QString::fromUtf8("数量"));
    EXPECT_EQ(t->column(QStringLiteral("Qty"))->defaultValue, QStringLiteral("0"));
    EXPECT_TRUE(t->column(QStringLiteral("Memo"))->caption.isEmpty());
}

TEST(SchemaText, FaultsNameTheirLine)
{
    struct Case { const char* text; const char* mentions; };
    const Case cases[] = {
        {"table T1\n  A  varchar(10)\n", "第2行"},
        {"table T1\n  A  int\n  a  int\n", "列重复"},
        {"table T1\n  A  int\n  index B\n", "索引列不存在"},
        {"table T1\n  A  bit default 2\n", "0或1"},
        {"table T1\n  A  int \"甲\" not null\n", "无法识别的列"},
        {"  A  int\n", "不属于任何表"},
        {"table T1\n  A identity\n  B identity\n", "自增列"},
        {"table T1\n  A int\ntable t1\n  B int\n", "表重复"},
        {"table T1\n  Order int\n", "保留字"},
        {"view V1\n  A int\n", "没有查询"},
        {"table T1\n  A int\n  as\n", "只有视图"},
        {"view V1\n  A int\n  index A\n  as\n  SELECT 1 AS A\n", "视图不能有索引"},
        {"table Select\n  A int\n", "保留字"},
        {"table T1\n  owner 12x\n  A int\n", "对象号无效"},
        {"table T1\n  writer 1201/0 why\n  A int\n", "对象号无效"},
        {"table T1\n  writer 1201\n  A int\n", "须说明原因"},
        {"table T1\n  shared\n  A int\n", "须说明原因"},
        {"view V1\n  owner 1201\n  A int\n  as\n  SELECT 1 AS A\n", "视图不能有所属对象"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            Schema::parse(QString::fromUtf8(c.text));
            ADD_FAILURE() << "no error";
        } catch (const EFormatError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.mentions))) << e.message().toStdString();
        }
    }
}

// The lines that say who writes a table: its owning objects, other objects'
// operations that write it, why every operator writes it, the main table it
// details; none of them is a column.
TEST(SchemaText, OwnerLinesSayWhoWritesATable)
{
    const Schema s = Schema::parse(QStringLiteral("table T1\n  owner 1201, 1202\n  writer 1301/205 posting writes its "
                                                  "voucher rows\n  writer 1401 any of its work\n  A int\n"
                                                  "table T2\n  A int\n  shared every operator keeps his own\n"
                                                  "table T3\n  detail of T1\n  A int\n"));
    const Table& t1 = *s.table(QStringLiteral("T1"));
    EXPECT_EQ(t1.owners, (std::vector<int>{1201, 1202}));
    ASSERT_EQ(t1.writers.size(), 2u);
    EXPECT_EQ(t1.writers[0].objectNo, 1301);
    EXPECT_EQ(t1.writers[0].handleNo, 205);
    EXPECT_EQ(t1.writers[0].why, QStringLiteral("posting writes its voucher rows"));
    EXPECT_EQ(t1.writers[1].handleNo, 0);
    EXPECT_EQ(t1.columns.size(), 1u);
    EXPECT_EQ(s.table(QStringLiteral("T2"))->sharedWhy, QStringLiteral("every operator keeps his own"));
    EXPECT_EQ(s.table(QStringLiteral("T3"))->detailOf, QStringLiteral("T1"));
    EXPECT_TRUE(s.table(QStringLiteral("T3"))->owners.empty()) << "its owners are the main table's, found with the kinds";
}

// Every table or view named by a module code (TAW021, TAQ005_Verifier, VAW021_01) is
// described in the part of that code, so a module's tables are found in one file.
TEST(SchemaText, EachModuleCodeIsDescribedInItsOwnPart)
{
    static const QRegularExpression moduleCode(QStringLiteral("^[TV]([A-Z]{2}[0-9]{3})"));
    for (const auto* parts : {&accountSetParts(), &systemParts()}) {
        QSet<QString> codes;
        for (const SchemaPart& part : *parts) {
            SCOPED_TRACE(part.code.toStdString());
            EXPECT_FALSE(codes.contains(part.code)) << "part listed twice";
            codes.insert(part.code);
            const Schema alone = Schema::parse(QString::fromUtf8(part.text));
            ASSERT_FALSE(alone.tables().empty());
            if (moduleCode.match(part.code).hasMatch()) {
                // A code whose records are only a view (VAF120 of no table TAF120) has that view.
                EXPECT_TRUE(alone.table(part.code) || alone.table(QLatin1Char('V') + part.code.mid(1)))
                    << "the part lacks its own table";
            }
            for (const Table& t : alone.tables()) {
                const auto m = moduleCode.match(t.name);
                if (m.hasMatch()) {
                    EXPECT_EQ(QLatin1Char('T') + m.captured(1), part.code) << t.name.toStdString();
                }
            }
        }
    }
}

TEST(SchemaText, PartsReadAsOneSetAndFaultsNameThePart)
{
    const std::vector<SchemaPart> good = {{QStringLiteral("TAB001"), "\ntable TAB001\n  A int\n"},
                                          {QStringLiteral("TAB002"), "\ntable TAB002\n  B int\nview VAB002\n  B int\n  as\n  SELECT B FROM TAB002\n"}};
    const Schema s = Schema::parse(good);
    ASSERT_EQ(s.tables().size(), 3u);
    EXPECT_EQ(s.table(QStringLiteral("VAB002"))->viewSql, QStringLiteral("SELECT B FROM TAB002"));

    struct Case { std::vector<SchemaPart> parts; const char* mentions; };
    const Case cases[] = {
        {{{QStringLiteral("TAB001"), "table TAB001\n  A int\n"}, {QStringLiteral("TAB002"), "table TAB002\n  A varchar(1)\n"}},
         "TAB002第2行"},
        // A part's lines never join the last table of the part before.
        {{{QStringLiteral("TAB001"), "table TAB001\n  A int\n"}, {QStringLiteral("TAB002"), "  B int\n"}}, "不属于任何表"},
        {{{QStringLiteral("TAB001"), "table TAB001\n  A int\n"}, {QStringLiteral("TAB002"), "table tab001\n  B int\n"}},
         "TAB002第1行：表重复"},
        {{{QStringLiteral("TAB001"), "table TAB001\n  A int\n"}, {QStringLiteral("TAB002"), "view VAB002\n  A int\n"}},
         "TAB002第0行：视图VAB002没有查询"},
        // An equality index is one column, over every row.
        {{{QStringLiteral("TAB001"), "table TAB001\n  A int\n  B int\n  hash A, B\n"}}, "TAB001第4行：散列索引只能有一列"},
        {{{QStringLiteral("TAB001"), "table TAB001\n  A int\n  hash A where A > 0\n"}}, "TAB001第3行：散列索引只能有一列"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mentions);
        try {
            Schema::parse(c.parts);
            ADD_FAILURE() << "no error";
        } catch (const EFormatError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.mentions))) << e.message().toStdString();
        }
    }
}

TEST(SchemaText, KeysBesideAnIdentityBecomeAUniqueIndex)
{
    Schema s = Schema::parse(QString::fromUtf8(fixtureText));
    const Table& t = *s.table(QStringLiteral("TTestBill"));
    ASSERT_EQ(t.indexes.size(), 2u);
    EXPECT_FALSE(t.indexes[0].unique);
    EXPECT_TRUE(t.indexes[1].unique);
    EXPECT_EQ(t.indexes[1].columns, QStringList({"BlNo"}));
    EXPECT_TRUE(createTableDdl(Backend::SQLite, t).contains("ID INTEGER PRIMARY KEY AUTOINCREMENT"));
    EXPECT_FALSE(createTableDdl(Backend::PostgreSQL, t).contains("PRIMARY KEY (BlNo)"));
    EXPECT_TRUE(addColumnDdl(Backend::SQLite, t, *t.column("BlNo")).endsWith("VARCHAR(20) COLLATE NOCASE"));
}

class SchemaOnBackend : public BackendTest {
protected:
    QString p(int n) const { return isPg() ? QStringLiteral("$%1").arg(n) : QStringLiteral("?"); }
};

TEST_P(SchemaOnBackend, CreatingIsIdempotentAndRecordsTheVersion)
{
    InstallReport first = installAccountSet(*db);
    EXPECT_EQ(first.previousVersion, 0);
    EXPECT_EQ(first.version, AccountSetSchemaVersion);
    qsizetype tableCount = 0;
    for (const Table& t : Schema::accountSet().tables()) tableCount += t.isView() ? 0 : 1;
    EXPECT_EQ(first.createdTables.size(), tableCount);
    EXPECT_EQ(installedVersion(*db), AccountSetSchemaVersion);

    InstallReport again = installAccountSet(*db);
    EXPECT_FALSE(again.changedAnything());
    auto versions = db->query(QStringLiteral("SELECT COUNT(*) FROM SchemaVersion"));
    ASSERT_TRUE(versions->next());
    EXPECT_EQ(versions->getInt64(0), 1);

    // Every table answers a select of all its columns by name.
    for (const Table& t : Schema::accountSet().tables()) {
        QStringList names;
        for (const Column& c : t.columns) names << c.name;
        EXPECT_NO_THROW(db->query(QStringLiteral("SELECT %1 FROM %2").arg(names.join(','), t.name))) << t.name.toStdString();
    }
}

TEST_P(SchemaOnBackend, AnOpenedAccountSetNamesColumnsAsTheSchema)
{
    db.reset();
    for (int round = 0; round < 2; ++round) {
        auto suite = openAccountSet(settings());
        EXPECT_EQ(installedVersion(*suite), AccountSetSchemaVersion);
        if (round == 0) suite->execute(QStringLiteral("INSERT INTO TAS030 (BlKindNo, BlKindName) VALUES ('TCB001_1', '现金收款单')"));
        auto cur = suite->query(QStringLiteral("select * from tas030 where blkindno = 'tcb001_1'"));
        ASSERT_TRUE(cur->next());
        EXPECT_EQ(cur->column(0).name, "BlKindNo");
        EXPECT_EQ(cur->column(0).baseTable, "TAS030");
        EXPECT_EQ(cur->column(0).size, 30);
        EXPECT_EQ(cur->value(cur->indexOf("blkindname")), Variant(QStringLiteral("现金收款单")));
        EXPECT_EQ(cur->column(cur->indexOf("ExamineFlowIfStart")).type, ftSmallint);
        EXPECT_FALSE(cur->next());
    }
}

TEST_P(SchemaOnBackend, ViewsGiveTheirDeclaredColumnsAndRows)
{
    db.reset();
    auto suite = openAccountSet(settings());
    suite->executeScript(QStringLiteral(
        "INSERT INTO TAS030 (BlKindNo, BlKindName, ObjectNo) VALUES ('TCB001_1', '现金收款单', 101);"
        "INSERT INTO TAS051 (ReportKindNo, ReportKindName, ObjectNo) VALUES ('R01', '日报', 201);"
        "INSERT INTO TAS050 (BasedDataKindNo, BasedDataKindName, ObjectNo) VALUES ('B01', '职员', 301);"
        "INSERT INTO TAS050 (BasedDataKindNo, BasedDataKindName) VALUES ('B02', '无对象');"
        "INSERT INTO TAF201 (SysNo, SysName, PrdNo, NoPath) VALUES ('S1', '资金', '01', '/S1/');"
        "INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (101, 'S1', 3);"
        "INSERT INTO TAQ003 (HandleNo, HandleName, HandleType) VALUES ('236', '复核', 2);"
        "INSERT INTO TAF074 (EmpNo, EmpNm) VALUES ('E1', '张三');"
        "INSERT INTO TAW021 (ListNo, OriginTypeNo, BlKindNo, BlNo, HandleNo, Sn, DealWithExamineMark, ExamineManNo)"
        " VALUES (7, -1, 'TCB001_1', 'B1', '236', 1, 1, 'E1');"
        "INSERT INTO TAW022 (ListNo, ExamineManNo) VALUES (7, 'E1');"
        "INSERT INTO TAW022 (ListNo, ExamineManNo) VALUES (7, 'E2');"));
    for (const Table& v : Schema::accountSet().tables()) {
        if (!v.isView()) continue;
        SCOPED_TRACE(v.name.toStdString());
        auto cur = suite->query(QStringLiteral("SELECT * FROM %1").arg(v.name));
        ASSERT_EQ(cur->columnCount(), int(v.columns.size()));
        for (int i = 0; i < cur->columnCount(); ++i) EXPECT_EQ(cur->column(i).name, v.columns[size_t(i)].name);
    }
    auto objects = suite->query(QStringLiteral("SELECT ObjectNo, ObjectName, ObjectTypeNo, SysNo, ListSn, PrdNo FROM VAS030_01 ORDER BY ObjectNo"));
    QStringList rows;
    while (objects->next()) {
        QStringList cells;
        for (int i = 0; i < 6; ++i) cells << (objects->isNull(i) ? QStringLiteral("-") : objects->getString(i));
        rows << cells.join('|');
    }
    EXPECT_EQ(rows, QStringList({"101|现金收款单|1|S1|3|01", "201|日报|2|-|-|-", "301|职员|3|-|-|-"}));
    auto steps = suite->query(QStringLiteral("SELECT HandleName, ExamineManNm FROM VAW021_01 WHERE DealWithExamineMark = 1"));
    ASSERT_TRUE(steps->next());
    EXPECT_EQ(steps->getString(0), "复核");
    EXPECT_EQ(steps->getString(1), "张三");
    EXPECT_FALSE(steps->next());
    auto mine = suite->query(QStringLiteral("SELECT COUNT(*) FROM VAW021 WHERE WaitExamineManNo = 'e2' AND BlNo = 'B1'"));
    ASSERT_TRUE(mine->next());
    EXPECT_EQ(mine->getInt64(0), 1);
    // Made again on every install, with nothing lost.
    installAccountSet(*suite);
    auto again = suite->query(QStringLiteral("SELECT COUNT(*) FROM VAW021"));
    ASSERT_TRUE(again->next());
    EXPECT_EQ(again->getInt64(0), 2);

    // The step a bill waits at: its first open step; a done or a waiting-for-later step names none.
    suite->executeScript(QStringLiteral(
        "INSERT INTO TAQ003 (HandleNo, HandleName, HandleType) VALUES ('223', '审核', 2);"
        "INSERT INTO TAW021 (ListNo, OriginTypeNo, BlKindNo, BlNo, HandleNo, Sn, DealWithExamineMark, AlreadyExamineMark)"
        " VALUES (8, -1, 'TCB001_1', 'B1', '223', 2, 0, 0);"
        "INSERT INTO TAW021 (ListNo, OriginTypeNo, BlKindNo, BlNo, HandleNo, Sn, DealWithExamineMark, AlreadyExamineMark)"
        " VALUES (9, -1, 'TCB001_1', 'B2', '236', 1, 1, 1);"
        "INSERT INTO TAW021 (ListNo, OriginTypeNo, BlKindNo, BlNo, HandleNo, Sn, DealWithExamineMark, AlreadyExamineMark)"
        " VALUES (10, -1, 'TCB001_1', 'B2', '223', 2, 1, 0);"
        "INSERT INTO TAW021 (ListNo, OriginTypeNo, BlKindNo, BlNo, HandleNo, Sn, DealWithExamineMark, AlreadyExamineMark)"
        " VALUES (11, -1, 'TCB001_1', 'B2', '236', 3, 1, 0);"
        "INSERT INTO TAW021 (ListNo, OriginTypeNo, BlKindNo, BlNo, HandleNo, Sn, DealWithExamineMark, AlreadyExamineMark)"
        " VALUES (12, -1, 'TCB001_1', 'B3', '236', 1, 1, 1);"));
    auto states = suite->query(QStringLiteral("SELECT BlNo, HandleName FROM BillStateView ORDER BY BlNo"));
    QStringList waiting;
    while (states->next()) waiting << states->getString(0) + u'|' + states->getString(1);
    EXPECT_EQ(waiting, QStringList({"B1|复核", "B2|审核"}));
}

TEST_P(SchemaOnBackend, UpgradingAddsWhatIsMissingAndKeepsTheRows)
{
    const Schema older = Schema::parse(QStringLiteral("table TTestBill\n  ID identity\n  BlNo text(20) key\n  Amount money\n"));
    installSchema(*db, older, 1);
    const Variant row[] = {QStringLiteral("B1"), Currency::fromScaled(12345)};
    db->execute(QStringLiteral("INSERT INTO TTestBill (BlNo, Amount) VALUES (%1, %2)").arg(p(1), p(2)), row);

    const Schema newer = Schema::parse(QString::fromUtf8(fixtureText));
    InstallReport up = installSchema(*db, newer, 2);
    EXPECT_EQ(up.previousVersion, 1);
    EXPECT_TRUE(up.createdTables.isEmpty());
    EXPECT_EQ(up.addedColumns.size(), 8);
    EXPECT_TRUE(up.addedColumns.contains("TTestBill.IfStop"));
    auto cur = db->query(QStringLiteral("SELECT BlNo, Amount, IfStop, ComNo FROM TTestBill"));
    ASSERT_TRUE(cur->next());
    EXPECT_EQ(cur->getString(0), "B1");
    EXPECT_EQ(cur->getCurrency(1), Currency::fromScaled(12345));
    EXPECT_EQ(cur->getInt64(2), 0); // the default fills the old rows
    EXPECT_TRUE(cur->isNull(3));
    EXPECT_FALSE(installSchema(*db, newer, 2).changedAnything());
    // The added unique index holds for new rows.
    EXPECT_THROW(db->execute(QStringLiteral("INSERT INTO TTestBill (BlNo) VALUES ('b1')")), EDbError);
    // A database newer than the program is left alone.
    EXPECT_THROW(installSchema(*db, newer, 1), EDatabaseError);
    EXPECT_EQ(installedVersion(*db), 2);
}

// Amounts that sums in floating point left off by a little are rounded to their
// places once, when a database of before exact amounts is opened; a new one is not touched.
TEST_P(SchemaOnBackend, UpgradingToExactAmountsRoundsTheStoredOnes)
{
    const Schema amounts = Schema::parse(
        QStringLiteral("table TTestLine\n  ID identity\n  Num decimal(18,4)\n  Amount money\n  Rate float\n"));
    installSchema(*db, amounts, ExactAmountsSchemaVersion - 1);
    const double left = 0.7 + -0.4 + 0.7; // 0.9999999999999999
    const Variant row[] = {left, left, left};
    db->execute(QStringLiteral("INSERT INTO TTestLine (Num, Amount, Rate) VALUES (%1, %2, %3)").arg(p(1), p(2), p(3)), row);
    ASSERT_FALSE(accountSetUpgrades().empty());
    installSchema(*db, amounts, ExactAmountsSchemaVersion, accountSetUpgrades());
    auto cur = db->query(QStringLiteral("SELECT Num, Amount, Rate FROM TTestLine WHERE Num = 1 AND Amount = 1"));
    ASSERT_TRUE(cur->next()) << "the amounts were not rounded";
    if (!isPg()) EXPECT_EQ(cur->getDouble(2), left); // a float is no amount
}

// An approval started by an older build was in force there, as it is after the upgrade.
TEST_P(SchemaOnBackend, StartedApprovalsOfAnOlderSetAreInForceAfterTheUpgrade)
{
    const Schema kinds = Schema::parse(QStringLiteral(
        "table TAS030\n  BlKindNo text(30) key\n  ExamineFlowIfStart bit default 0\n  ExamineFlowIfInure bit default 0\n"));
    installSchema(*db, kinds, ApprovalInForceSchemaVersion - 1);
    db->executeScript(QStringLiteral("INSERT INTO TAS030 (BlKindNo, ExamineFlowIfStart, ExamineFlowIfInure) VALUES "
                                     "('K1', 1, 0), ('K2', 0, 0), ('K3', 1, 1)"));
    installSchema(*db, kinds, ApprovalInForceSchemaVersion, accountSetUpgrades());
    auto cur = db->query(QStringLiteral("SELECT BlKindNo FROM TAS030 WHERE ExamineFlowIfInure = 1 ORDER BY BlKindNo"));
    QStringList inForce;
    while (cur->next()) inForce << cur->getString(0);
    EXPECT_EQ(inForce, (QStringList{QStringLiteral("K1"), QStringLiteral("K3")}));
    // Run again on an up-to-date set it changes nothing: a suspension made since stays.
    db->execute(QStringLiteral("UPDATE TAS030 SET ExamineFlowIfInure = 0 WHERE BlKindNo = 'K1'"));
    installSchema(*db, kinds, ApprovalInForceSchemaVersion, accountSetUpgrades());
    auto again = db->query(QStringLiteral("SELECT ExamineFlowIfInure FROM TAS030 WHERE BlKindNo = 'K1'"));
    ASSERT_TRUE(again->next());
    EXPECT_EQ(again->getInt64(0), 0);
}

// An older set's claims keep their numbers, one row each under the unique index (a number stored twice keeps
// its first row), and the sales-invoice stand-in it kept under TCA004 moves to TST004 for the claims' kind.
TEST_P(SchemaOnBackend, AnOlderSetsClaimsAreNumberedUniquelyAndTheStandInLeavesTheirKind)
{
    const QString kinds = QStringLiteral("table TAS030\n  BlKindNo text(30) key\n  BlKindCode text(30)\n  BlKindName text(100)\n  ObjectNo int\n"
                                         "table TAS003\n  BlKindNo text(30) key\n  TableName text(30)\n"
                                         "table TAS033\n  BlKindNo text(30) key\n  IFNeedCheck bit default 0\n");
    installSchema(*db, Schema::parse(kinds + QStringLiteral("table TCA004\n  ID identity\n  ChargeExpenseNo text(30)\n  index ChargeExpenseNo\n")),
                  ExpenseClaimsSchemaVersion - 1);
    db->executeScript(QStringLiteral("INSERT INTO TAS030 (BlKindNo, BlKindCode, BlKindName, ObjectNo) VALUES ('TCA004', 'TCA004', '销售发票', 2202); "
                                     "INSERT INTO TAS033 (BlKindNo) VALUES ('TCA004'); "
                                     "INSERT INTO TCA004 (ChargeExpenseNo) VALUES ('B1'), ('B1'), ('B2'), (NULL), (NULL)"));
    installSchema(*db, Schema::parse(kinds + QStringLiteral("table TCA004\n  ID identity\n  ChargeExpenseNo text(30)\n  unique ChargeExpenseNo\n")),
                  ExpenseClaimsSchemaVersion, accountSetUpgrades());
    auto cur = db->query(QStringLiteral("SELECT COALESCE(ChargeExpenseNo, '-') FROM TCA004 ORDER BY ID"));
    QStringList numbers;
    while (cur->next()) numbers << cur->getString(0);
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("B1"), QStringLiteral("B1-2"), QStringLiteral("B2"), QStringLiteral("-"), QStringLiteral("-")}));
    EXPECT_THROW(db->execute(QStringLiteral("INSERT INTO TCA004 (ChargeExpenseNo) VALUES ('B2')")), std::exception) << "the index is unique now";
    auto kind = db->query(QStringLiteral("SELECT BlKindNo FROM TAS030 WHERE ObjectNo = 2202"));
    ASSERT_TRUE(kind->next());
    EXPECT_EQ(kind->getString(0), QStringLiteral("TST004"));
    EXPECT_FALSE(db->query(QStringLiteral("SELECT 1 FROM TAS033 WHERE BlKindNo = 'TCA004'"))->next());
}

// An older set's budgets and adjustments keep their numbers under the unique indexes (a number stored twice
// keeps its first row), a budget's two lines of one subject become one with their sums, a kind's subject
// linked twice is linked once, and adjustments are numbered within their budget in the order they were made.
TEST_P(SchemaOnBackend, AnOlderSetsBudgetsFitTheirUniqueKeys)
{
    const auto tables = [](const char* keys) {
        return Schema::parse(QStringLiteral("table TCA002\n  ID identity\n  BlNo text(30)\n  %1 BlNo\n"
                                            "table TCA003\n  ID identity\n  BlNo text(30)\n  BudgetSubjectNo text(20)\n  BudgetSum money\n  AdjSum money\n%2"
                                            "table TCA010\n  ID identity\n  BlNo text(30)\n  ShiftToBN text(30)\n  AdjSn int\n  %1 BlNo\n%3"
                                            "table TAC002\n  ID identity\n  BudgetKindNo text(20)\n  BudgetSubjectNo text(20)\n%4")
                                 .arg(QLatin1String(keys))
                                 .arg(*keys == 'u' ? QStringLiteral("  unique BlNo, BudgetSubjectNo\n") : QString())
                                 .arg(*keys == 'u' ? QStringLiteral("  unique ShiftToBN, AdjSn\n") : QString())
                                 .arg(*keys == 'u' ? QStringLiteral("  unique BudgetKindNo, BudgetSubjectNo\n") : QString()));
    };
    installSchema(*db, tables("index"), 1);
    db->executeScript(QStringLiteral("INSERT INTO TCA002 (BlNo) VALUES ('Y1'), ('Y1'), ('Y2'); "
                                     "INSERT INTO TCA003 (BlNo, BudgetSubjectNo, BudgetSum, AdjSum) VALUES ('Y1', 'S1', 100, 1), ('Y1', 'S1', 50, NULL), ('Y1', 'S2', 7, 0); "
                                     "INSERT INTO TCA010 (BlNo, ShiftToBN, AdjSn) VALUES ('T1', 'Y1', 1), ('T2', 'Y1', 1), ('T2', 'Y2', NULL); "
                                     "INSERT INTO TAC002 (BudgetKindNo, BudgetSubjectNo) VALUES ('K', 'S1'), ('K', 'S1'), ('K', 'S2')"));
    const UpgradeStep steps[] = {{2, &fitExpenseBudgetsToTheirKeys, UpgradeStep::When::BeforeIndexes}};
    installSchema(*db, tables("unique"), 2, steps);
    const auto column = [&](const char* sql) {
        QStringList out;
        for (auto cur = db->query(QString::fromLatin1(sql)); cur->next();) out << cur->getString(0);
        return out.join(u',');
    };
    EXPECT_EQ(column("SELECT BlNo FROM TCA002 ORDER BY ID"), QStringLiteral("Y1,Y1-2,Y2"));
    EXPECT_EQ(column("SELECT BudgetSubjectNo || ' ' || CAST(CAST(BudgetSum AS INTEGER) AS TEXT) || ' ' || CAST(CAST(AdjSum AS INTEGER) AS TEXT) FROM TCA003 ORDER BY ID"),
              QStringLiteral("S1 150 1,S2 7 0"));
    EXPECT_EQ(column("SELECT BlNo || ' ' || CAST(AdjSn AS TEXT) FROM TCA010 ORDER BY ID"), QStringLiteral("T1 1,T2 2,T2-3 1"));
    EXPECT_EQ(column("SELECT BudgetSubjectNo FROM TAC002 ORDER BY ID"), QStringLiteral("S1,S2"));
    EXPECT_THROW(db->execute(QStringLiteral("INSERT INTO TCA002 (BlNo) VALUES ('Y2')")), std::exception) << "the index is unique now";
}

// Fund types kept before they formed a tree are its roots after the upgrade, so the type trees select them.
TEST_P(SchemaOnBackend, FundTypesOfAnOlderSetAreRootsOfTheTreeAfterTheUpgrade)
{
    const QString flat = QStringLiteral("table TCB016\n  TypeNo text(20) key\n  TypeName text(50)\n");
    installSchema(*db, Schema::parse(flat), FundTypeTreeSchemaVersion - 1);
    db->executeScript(QStringLiteral("INSERT INTO TCB016 (TypeNo, TypeName) VALUES ('A', '甲'), ('B', NULL)"));
    installSchema(*db, Schema::parse(flat + QStringLiteral("  ParentNo text(20)\n  NoPath text(500)\n  NamePath text(500)\n")),
                  FundTypeTreeSchemaVersion, accountSetUpgrades());
    auto cur = db->query(QStringLiteral("SELECT TypeNo, NoPath, NamePath, COALESCE(ParentNo, '-') FROM TCB016 ORDER BY TypeNo"));
    QStringList rows;
    while (cur->next()) rows << QStringList{cur->getString(0), cur->getString(1), cur->getString(2), cur->getString(3)}.join(u' ');
    EXPECT_EQ(rows, (QStringList{QStringLiteral("A /A/ /甲/ -"), QStringLiteral("B /B/ // -")}));
}

// An older demo's debit and credit functions read one side each after the upgrade; a function of the
// same number the users made otherwise keeps its procedure.
TEST_P(SchemaOnBackend, TheDemosLedgerSideFunctionsReadTheirSideAfterTheUpgrade)
{
    const Schema functions = Schema::parse(
        QStringLiteral("table TAF224\n  GetDataProcNo text(30) key\n  GetDataProcName text(100)\n  StorageProc text(100)\n"));
    installSchema(*db, functions, LedgerSideFunctionsSchemaVersion - 1);
    db->executeScript(QStringLiteral("INSERT INTO TAF224 (GetDataProcNo, GetDataProcName, StorageProc) VALUES "
                                     "('DPN11', '借方发生额', 'GetLedgerAmount'), ('DPN12', '贷方发生额', 'GetLedgerAmount'), "
                                     "('DNP02', '科目发生额', 'GetLedgerAmount')"));
    installSchema(*db, functions, LedgerSideFunctionsSchemaVersion, accountSetUpgrades());
    auto cur = db->query(QStringLiteral("SELECT GetDataProcNo, StorageProc FROM TAF224 ORDER BY GetDataProcNo"));
    QStringList rows;
    while (cur->next()) rows << cur->getString(0) + u' ' + cur->getString(1);
    EXPECT_EQ(rows, (QStringList{QStringLiteral("DNP02 GetLedgerAmount"), QStringLiteral("DPN11 GetLedgerDebitAmount"),
                                 QStringLiteral("DPN12 GetLedgerCreditAmount")}));
}

// The closed months several areas wrote for one company and month become one row holding every area's
// closing, and a second row of a month is refused afterwards.
TEST_P(SchemaOnBackend, TheClosedMonthRowsOfOneMonthBecomeOneOnTheUpgrade)
{
    const QString columns = QStringLiteral("table TCC004\n  ID identity\n  ComNo text(30)\n  YearFen int\n  MonthFen int\n"
                                           "  OperationCheckoutState bit default 0\n  MoneyCheckoutState bit default 0\n"
                                           "  MoneyCheckoutEmpNo text(20)\n");
    installSchema(*db, Schema::parse(columns + QStringLiteral("  index ComNo, YearFen, MonthFen\n")), ClosedMonthRowsSchemaVersion - 1);
    db->executeScript(QStringLiteral(
        "INSERT INTO TCC004 (ComNo, YearFen, MonthFen, OperationCheckoutState, MoneyCheckoutState, MoneyCheckoutEmpNo) VALUES "
        "('01', 2026, 1, 1, 0, NULL), ('01', 2026, 1, 0, 1, 'E7'), ('01', 2026, 2, 1, 0, NULL), "
        "(NULL, 2026, 1, 1, 0, NULL), (NULL, 2026, 1, 0, 1, NULL), ('02', 2026, 1, 0, 1, 'E8')"));
    const Schema keyed = Schema::parse(columns + QStringLiteral("  unique ComNo, YearFen, MonthFen where ComNo IS NOT NULL\n"
                                                                "  unique YearFen, MonthFen where ComNo IS NULL\n"));
    installSchema(*db, keyed, ClosedMonthRowsSchemaVersion, accountSetUpgrades());
    auto cur = db->query(QStringLiteral("SELECT COALESCE(ComNo, '-'), MonthFen, OperationCheckoutState, MoneyCheckoutState, "
                                        "COALESCE(MoneyCheckoutEmpNo, '') FROM TCC004 ORDER BY ComNo, MonthFen"));
    QStringList rows;
    while (cur->next()) rows << QStringList{cur->getString(0), cur->getString(1), cur->getString(2), cur->getString(3), cur->getString(4)}.join(u' ');
    rows.sort();
    EXPECT_EQ(rows, (QStringList{QStringLiteral("- 1 1 1 "), QStringLiteral("01 1 1 1 E7"), QStringLiteral("01 2 1 0 "),
                                 QStringLiteral("02 1 0 1 E8")}));
    EXPECT_ANY_THROW(db->executeScript(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen) VALUES ('01', 2026, 1)")));
    EXPECT_ANY_THROW(db->executeScript(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen) VALUES (NULL, 2026, 1)")));
}

// A customer's events that share a number are numbered again by day and bill number before the unique
// number per customer is made; the events of other customers keep theirs.
TEST_P(SchemaOnBackend, TheEventsOfACustomerThatShareANumberAreNumberedAgainOnTheUpgrade)
{
    const QString columns = QStringLiteral("table TBD006\n  BlNo int key\n  No int\n  Dt datetime\n  CustNo text(20)\n  index CustNo\n");
    installSchema(*db, Schema::parse(columns), EventNumbersSchemaVersion - 1);
    db->executeScript(QStringLiteral("INSERT INTO TBD006 (BlNo, No, Dt, CustNo) VALUES (1, 1, '2026-03-02', 'K1'), (2, 1, '2026-03-01', 'K1'), "
                                     "(3, 2, NULL, 'K1'), (4, 1, '2026-01-01', 'K2'), (5, 7, '2026-01-02', 'K2')"));
    installSchema(*db, Schema::parse(columns + QStringLiteral("  unique CustNo, No\n")), EventNumbersSchemaVersion, accountSetUpgrades());
    auto cur = db->query(QStringLiteral("SELECT BlNo, No FROM TBD006 ORDER BY BlNo"));
    QStringList rows;
    while (cur->next()) rows << cur->getString(0) + u'=' + cur->getString(1);
    EXPECT_EQ(rows, (QStringList{QStringLiteral("1=3"), QStringLiteral("2=2"), QStringLiteral("3=1"), QStringLiteral("4=1"), QStringLiteral("5=7")}));
    EXPECT_ANY_THROW(db->executeScript(QStringLiteral("INSERT INTO TBD006 (BlNo, No, CustNo) VALUES (6, 1, 'K2')")));
}

// Two indexes of the same columns would share one name, and the installer would make only the first.
TEST(SchemaText, TwoIndexesOfTheSameColumnsAreRefused)
{
    EXPECT_ANY_THROW(Schema::parse(QStringLiteral("table T1\n  A int\n  index A\n  unique A where A IS NOT NULL\n")));
}

// An older set's entries of the report windows among the external units go; the units' own and the
// custom reports' entries stay.
TEST_P(SchemaOnBackend, TheReportWindowsLeaveTheExternalUnitsMenuOnTheUpgrade)
{
    const Schema menu = Schema::parse(QStringLiteral("table TAF227\n  ID identity\n  CatalogNo text(20)\n  SysObjectMark text(40)\n"));
    installSchema(*db, menu, ReportMenuEntriesSchemaVersion - 1);
    db->executeScript(QStringLiteral("INSERT INTO TAF227 (CatalogNo, SysObjectMark) VALUES ('21', '3510'), ('21', '3540'), ('21', '1590'), "
                                     "('6', '3510'), ('21', '3260')"));
    installSchema(*db, menu, ReportMenuEntriesSchemaVersion, accountSetUpgrades());
    auto cur = db->query(QStringLiteral("SELECT CatalogNo, SysObjectMark FROM TAF227 ORDER BY ID"));
    QStringList rows;
    while (cur->next()) rows << cur->getString(0) + u' ' + cur->getString(1);
    EXPECT_EQ(rows, (QStringList{QStringLiteral("21 1590"), QStringLiteral("6 3510")}));
}

// The files of bills and objects older sets keep base64-encoded become their own
// bytes; a text that is no base64 stays as it is.
TEST_P(SchemaOnBackend, FilesKeptBase64EncodedBecomeTheirBytes)
{
    const Schema files = Schema::parse(QStringLiteral("table TAF310\n  AttachNo text(30) key\n  AttachText binary\n"
                                                      "table TAF309\n  FileResourceNo text(40) key\n  FileText binary\n"));
    installSchema(*db, files, 1);
    const QByteArray file("\x00\x01\xff zip", 7);
    const bool pg = db->backend() == db::Backend::PostgreSQL;
    const QString insert = pg ? QStringLiteral("INSERT INTO %1 VALUES ($1, $2)") : QStringLiteral("INSERT INTO %1 VALUES (?, ?)");
    for (const auto& [table, key, value] : {std::tuple{"TAF310", "1", file.toBase64()}, std::tuple{"TAF310", "2", QByteArray("!no base64!")},
                                            std::tuple{"TAF309", "u1", QByteArray("plain").toBase64()}}) {
        const Variant p[] = {Variant(QString::fromLatin1(key)), Variant(value)};
        db->execute(insert.arg(QLatin1String(table)), p);
    }
    decodeBase64FileContents(*db, files);
    QStringList stored;
    for (const char* q : {"SELECT AttachNo, AttachText FROM TAF310 ORDER BY AttachNo", "SELECT FileResourceNo, FileText FROM TAF309"})
        for (auto cur = db->query(QString::fromLatin1(q)); cur->next();) stored << cur->getString(0) + u' ' + QString::fromLatin1(cur->getBytes(1).toHex());
    EXPECT_EQ(stored, (QStringList{QStringLiteral("1 ") + QString::fromLatin1(file.toHex()),
                                   QStringLiteral("2 ") + QString::fromLatin1(QByteArray("!no base64!").toHex()),
                                   QStringLiteral("u1 ") + QString::fromLatin1(QByteArray("plain").toHex())}));
}

// A file an older program stored base64-encoded opens as its bytes once the set is upgraded.
TEST_P(SchemaOnBackend, AFileStoredTheOldWayOpensAsItsBytesAfterTheUpgrade)
{
    const Schema files = Schema::parse(QStringLiteral("table TAF310\n  AttachNo text(30) key\n  AttachText binary\n"));
    installSchema(*db, files, FileBytesSchemaVersion - 1);
    const QByteArray file("\x00\xff\x00 doc\xff", 8);
    const Variant p[] = {Variant(QStringLiteral("1")), Variant(file.toBase64())};
    db->execute(db->backend() == db::Backend::PostgreSQL ? QStringLiteral("INSERT INTO TAF310 VALUES ($1, $2)")
                                                         : QStringLiteral("INSERT INTO TAF310 VALUES (?, ?)"),
                p);
    installSchema(*db, files, FileBytesSchemaVersion, accountSetUpgrades());
    auto cur = db->query(QStringLiteral("SELECT AttachText FROM TAF310"));
    ASSERT_TRUE(cur->next());
    EXPECT_EQ(cur->getBytes(0), file);
}

// The links of lent goods an older set keeps name no lend-out or return kind: the
// upgrade gives each the kinds of the lend-out line and the return its numbers
// and row mark name, and leaves a link of no return without one.
TEST_P(SchemaOnBackend, LendLinksOfAnOlderSetNameTheirLendOutAndReturnKindsAfterTheUpgrade)
{
    const QString tables = QStringLiteral(
        "table TBC009\n  ID identity\n  BlKindNo text(30)\n  BlNo text(30)\n"
        "table TBC010\n  ID identity\n  BlKindNo text(30)\n  BlNo text(30)\n  RowMark int\n"
        "table TBC018\n  ID identity\n  SellBN text(30)\n  BlnBN text(30)\n  BlnRowMark int\n  ReturnInBN text(30)\n");
    installSchema(*db, Schema::parse(tables), LendLinkKindsSchemaVersion - 1);
    db->executeScript(QStringLiteral(
        "INSERT INTO TBC009 (BlKindNo, BlNo) VALUES ('TBC009', 'JC1'), ('TBC009_3', 'NJ1'), ('TBC009_2', 'HR1'), ('TBC009_4', 'NHR1');"
        "INSERT INTO TBC010 (BlKindNo, BlNo, RowMark) VALUES ('TBC009', 'JC1', 1), ('TBC009_3', 'NJ1', 2);"
        "INSERT INTO TBC018 (SellBN, BlnBN, BlnRowMark, ReturnInBN) VALUES ('XH1', 'JC1', 1, 'HR1'), ('XH2', 'NJ1', 2, 'NHR1'), "
        "('XH3', 'JC1', 1, NULL)"));
    installSchema(*db, Schema::parse(tables + QStringLiteral("  BlnBlKindNo text(30)\n  ReturnInBlKindNo text(30)\n")),
                  LendLinkKindsSchemaVersion, accountSetUpgrades());
    auto cur = db->query(QStringLiteral("SELECT SellBN, BlnBlKindNo, COALESCE(ReturnInBlKindNo, '-') FROM TBC018 ORDER BY SellBN"));
    QStringList rows;
    while (cur->next()) rows << QStringList{cur->getString(0), cur->getString(1), cur->getString(2)}.join(u' ');
    EXPECT_EQ(rows, (QStringList{QStringLiteral("XH1 TBC009 TBC009_2"), QStringLiteral("XH2 TBC009_3 TBC009_4"),
                                 QStringLiteral("XH3 TBC009 -")}));
}

// An older set keyed its equipment registrations and service records by number, its
// units by serial number with their line's identity: opened by this program, every row
// is kept, a registration's lines get their marks in the order they were made, each unit
// names its line by registration and mark (a unit of no known line names none), units
// without a system number or with one another holds get new ones past those in use, and
// new rows save with identities past the kept ones.
TEST_P(SchemaOnBackend, EquipmentLedgerAndServiceRecordsOfAnOlderSetAreKeyedByRowAfterTheUpgrade)
{
    const QString older = QStringLiteral(
        "table TDF005\n  ProjNo text(20) key\n  ProjName text(200)\n  ProjTypeNo text(20)\n  ParentProjNo text(20)\n"
        "  FinishState bit default 0\n  RegMan text(20)\n  ListNo int\n  index ParentProjNo\n"
        "view VDF005_6\n  ProjNo text(20)\n  ProjName text(200)\n  as\n    SELECT ProjNo, ProjName FROM TDF005\n"
        "table TBD007\n  EquipmentRegNo text(20) key\n  UserNo text(20)\n"
        "table TBD008\n  detail of TBD007\n  ID identity\n  EquipmentRegNo text(20)\n  EquipmentNo text(20)\n"
        "  Num decimal(18,4) default 0\n  GuaranteeStartDt datetime\n  GuaranteeCourse datetime\n  index EquipmentRegNo\n"
        "table TBD009\n  PrdListNo text(50) key\n  TBD008ID int\n  UsedDept text(20)\n  UsedMan text(20)\n  EquipmentSysNo text(20)\n"
        "  StopUseState bit default 1\n  index TBD008ID\n  index EquipmentSysNo\n"
        "table NumberCounter\n  CounterKey text(100) key\n  Value bigint not null default 0\n");
    installSchema(*db, Schema::parse(older), EquipmentRowKeysSchemaVersion - 1);
    db->executeScript(QStringLiteral(
        "INSERT INTO TDF005 (ProjNo, ProjName, ProjTypeNo, FinishState, RegMan, ListNo) VALUES ('P1', '总部', 'X', 0, 'E1', 1), "
        "('P2', '分部', 'X', 1, NULL, 2);"
        "INSERT INTO TBD007 (EquipmentRegNo, UserNo) VALUES ('R1', 'C1'), ('R2', 'C2');"
        "INSERT INTO TBD008 (ID, EquipmentRegNo, EquipmentNo, Num) VALUES (5, 'R1', 'K1', 2), (7, 'R2', 'K2', 1), (9, 'R1', 'K3', 1.5);"
        "INSERT INTO TBD009 (PrdListNo, TBD008ID, UsedMan, EquipmentSysNo, StopUseState) VALUES ('SN-B', 5, 'M1', '12', 1), "
        "('SN-A', 5, NULL, NULL, 0), ('SN-C', 7, NULL, '12', 1), ('SN-D', 9, NULL, '30', 1), ('SN-E', 99, NULL, 'Z1', 1);"
        "INSERT INTO NumberCounter (CounterKey, Value) VALUES ('inc|tbd009', 20)"));

    const InstallReport report = installAccountSet(*db);
    EXPECT_EQ(report.previousVersion, EquipmentRowKeysSchemaVersion - 1);
    const auto rows = [&](const char* select) {
        QStringList out;
        auto cur = db->query(QString::fromUtf8(select));
        while (cur->next()) {
            QStringList fields;
            for (int i = 0; i < cur->columnCount(); ++i) fields << (cur->isNull(i) ? QStringLiteral("-") : cur->getString(i));
            out << fields.join(u' ');
        }
        return out;
    };
    EXPECT_EQ(rows("SELECT ProjNo, ProjName, FinishState, COALESCE(RegMan, '-'), ListNo FROM TDF005 WHERE ID > 0 ORDER BY ProjNo"),
              (QStringList{QStringLiteral("P1 总部 0 E1 1"),
                           QStringLiteral("P2 分部 1 - 2")}));
    EXPECT_EQ(rows("SELECT EquipmentRegNo, UserNo FROM TBD007 WHERE ID > 0 ORDER BY EquipmentRegNo"),
              (QStringList{QStringLiteral("R1 C1"), QStringLiteral("R2 C2")}));
    EXPECT_EQ(rows("SELECT ID, EquipmentRegNo, RowNo, RowMark, EquipmentNo, CAST(Num * 10 AS INTEGER) FROM TBD008 ORDER BY ID"),
              (QStringList{QStringLiteral("5 R1 1 1 K1 20"), QStringLiteral("7 R2 1 1 K2 10"), QStringLiteral("9 R1 2 2 K3 15")}));
    EXPECT_EQ(rows("SELECT PrdListNo, EquipmentRegNo, TBD008RowMark, RowNo, EquipmentSysNo, COALESCE(UsedMan, '-'), StopUseState "
                   "FROM VBD009 ORDER BY PrdListNo"),
              (QStringList{QStringLiteral("SN-A R1 1 1 31 - 0"), QStringLiteral("SN-B R1 1 2 12 M1 1"), QStringLiteral("SN-C R2 1 1 32 - 1"),
                           QStringLiteral("SN-D R1 2 1 30 - 1"), QStringLiteral("SN-E - - 1 Z1 - 1")}));
    EXPECT_EQ(rows("SELECT Value FROM NumberCounter WHERE CounterKey = 'inc|tbd009'"), QStringList{QStringLiteral("32")});
    EXPECT_EQ(installedVersion(*db), AccountSetSchemaVersion);

    // New rows save as the program writes them, numbered past the kept ones.
    db->executeScript(QStringLiteral(
        "INSERT INTO TDF005 (ProjNo, ProjTypeNo) VALUES ('P3', 'B');"
        "INSERT INTO TBD007 (EquipmentRegNo, UserNo) VALUES ('R3', 'C1');"
        "INSERT INTO TBD008 (EquipmentRegNo, RowNo, RowMark, Num) VALUES ('R3', 1, 1, 1);"
        "INSERT INTO TBD009 (EquipmentRegNo, TBD008RowMark, RowNo, EquipmentSysNo, StopUseState) VALUES ('R3', 1, 1, '33', 1)"));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM TBD008 WHERE EquipmentRegNo = 'R3' AND ID > 9"), QStringList{QStringLiteral("1")});
    EXPECT_EQ(rows("SELECT COUNT(DISTINCT ID) FROM TDF005"), QStringList{QStringLiteral("3")});
    EXPECT_EQ(rows("SELECT COUNT(*) FROM VBD009 WHERE EquipmentRegNo = 'R3' AND TBD008RowMark = 1"), QStringList{QStringLiteral("1")});
    // A unit that another already holds the system number of is refused.
    EXPECT_THROW(db->execute(QStringLiteral("INSERT INTO TBD009 (EquipmentRegNo, TBD008RowMark, RowNo, EquipmentSysNo) VALUES ('R3', 1, 2, '12')")),
                 EDbError);
    // Opened again it changes nothing.
    EXPECT_FALSE(installAccountSet(*db).changedAnything());
}

// An older set keyed its asset codes by number, with names and codes that could repeat:
// opened by this program, every code is kept with a row identity, a later duplicate name
// or code gets "-2" after it, a blank code becomes none, the unique indexes hold, and
// a new code saves with an identity past the kept ones.
TEST_P(SchemaOnBackend, AssetCodesOfAnOlderSetAreKeyedByRowWithUniqueNamesAfterTheUpgrade)
{
    const QString older = QStringLiteral(
        "table TAD040\n  EquipmentNo text(20) key\n  EquipmentCode text(50)\n  EquipmentName text(200)\n  BankrollTypeNo text(20)\n"
        "  BankrollMark bit default 0\n  EquipmentMark bit default 0\n  StopUseState bit default 1\n");
    installSchema(*db, Schema::parse(older), AssetCodeKeysSchemaVersion - 1);
    db->executeScript(QStringLiteral(
        "INSERT INTO TAD040 (EquipmentNo, EquipmentCode, EquipmentName, BankrollTypeNo, BankrollMark, EquipmentMark) VALUES "
        "('A3', 'CC', '车床', 'T1', 1, 0), ('A1', 'CC', '车床', 'T1', 1, 1), ('A2', '', '铣床', NULL, 0, 1), "
        "('A4', '', '车床-2', 'T2', 1, 0), ('A5', 'cc ', '钻床', NULL, 1, 0)"));

    const InstallReport report = installAccountSet(*db);
    EXPECT_EQ(report.previousVersion, AssetCodeKeysSchemaVersion - 1);
    QStringList rows;
    auto cur = db->query(QStringLiteral("SELECT ID, EquipmentNo, COALESCE(EquipmentCode, '-'), EquipmentName, COALESCE(BankrollTypeNo, '-'), "
                                        "BankrollMark, EquipmentMark FROM TAD040 ORDER BY EquipmentNo"));
    while (cur->next()) {
        QStringList fields;
        for (int i = 0; i < cur->columnCount(); ++i) fields << cur->getString(i);
        rows << fields.join(u' ');
    }
    // The first by number keeps its name and code; "车床-2" is taken, so the later 车床 becomes "车床-3".
    EXPECT_EQ(rows, (QStringList{QStringLiteral("1 A1 CC 车床 T1 1 1"), QStringLiteral("2 A2 - 铣床 - 0 1"),
                                 QStringLiteral("3 A3 CC-2 车床-3 T1 1 0"), QStringLiteral("4 A4 - 车床-2 T2 1 0"),
                                 QStringLiteral("5 A5 cc-3 钻床 - 1 0")}));
    EXPECT_EQ(installedVersion(*db), AccountSetSchemaVersion);

    // A new code saves past the kept ones; a name or code another holds is refused.
    db->executeScript(QStringLiteral("INSERT INTO TAD040 (EquipmentNo, EquipmentName) VALUES ('A6', '刨床')"));
    auto id = db->query(QStringLiteral("SELECT ID FROM TAD040 WHERE EquipmentNo = 'A6'"));
    ASSERT_TRUE(id->next());
    EXPECT_EQ(id->getInt64(0), 6);
    EXPECT_THROW(db->execute(QStringLiteral("INSERT INTO TAD040 (EquipmentNo, EquipmentName) VALUES ('A7', '铣床')")), EDbError);
    EXPECT_THROW(db->execute(QStringLiteral("INSERT INTO TAD040 (EquipmentNo, EquipmentName, EquipmentCode) VALUES ('A8', '磨床', 'CC')")),
                 EDbError);
    EXPECT_FALSE(installAccountSet(*db).changedAnything());
}

// An older set's contract classes had no row identity: opened by this program, every class is
// kept with an identity in the order of its number, and a new class takes the next one.
TEST_P(SchemaOnBackend, ContractClassesOfAnOlderSetAreKeyedByRowAfterTheUpgrade)
{
    installSchema(*db, Schema::parse(QStringLiteral("table TBF004\n  ContractMostTypeNo text(20) key\n  ContractMostTypeName text(100)\n"
                                                    "  ParentClsNo text(20)\n  NoPath text(400)\n  StopUseState bit default 1\n")),
                  ContractClassRowsSchemaVersion - 1);
    db->executeScript(QStringLiteral("INSERT INTO TBF004 (ContractMostTypeNo, ContractMostTypeName, ParentClsNo, NoPath) VALUES "
                                     "('2', '销售合同', NULL, '/2/'), ('1', '采购合同', NULL, '/1/'), ('101', '材料', '1', '/1/101/')"));
    installAccountSet(*db);
    QStringList rows;
    for (auto cur = db->query(QStringLiteral("SELECT ID, ContractMostTypeNo, ContractMostTypeName, COALESCE(ParentClsNo, '-') FROM TBF004 "
                                             "WHERE ContractMostTypeNo IN ('1', '2', '101') ORDER BY ID"));
         cur->next();)
        rows << cur->getString(0) + u' ' + cur->getString(1) + u' ' + cur->getString(2) + u' ' + cur->getString(3);
    EXPECT_EQ(rows, (QStringList{QStringLiteral("1 1 采购合同 -"), QStringLiteral("2 101 材料 1"), QStringLiteral("3 2 销售合同 -")}));
    EXPECT_EQ(installedVersion(*db), AccountSetSchemaVersion);
    EXPECT_FALSE(installAccountSet(*db).changedAnything());
}

// An older set numbered a contract's goods and material lines apart, so two lines could share a
// line number, and kept edition values to 500 characters: opened by this program, every later
// line of a shared number takes the next free one of its contract, the key then refuses a
// repeat, and an edition keeps a value of any length.
TEST_P(SchemaOnBackend, ContractLinesOfAnOlderSetAreNumberedOnceAfterTheUpgrade)
{
    installSchema(*db, Schema::parse(QStringLiteral("table TBC048\n  ID identity\n  BlKindNo text(30)\n  BlNo text(30)\n  RowMark int\n"
                                                    "  MaterialMark bit default 0\n  index BlKindNo, BlNo\n"
                                                    "table TAS098\n  ID identity\n  ImprintNo text(30)\n  RowNo int\n  FieldName text(50)\n"
                                                    "  FieldValue text(500)\n"
                                                    "table TBC028\n  ID identity\n  BlKindNo text(30)\n  BlNo text(30)\n  ShiftToBlKindNo text(30)\n"
                                                    "  ShiftToBlNo text(30)\n"
                                                    "table TBC029\n  ID identity\n  BlKindNo text(30)\n  BlNo text(30)\n  ShiftToBlRowMark int\n")),
                  ContractLineMarksSchemaVersion - 1);
    // A requisition of the contract's material took the line numbered 1 among the materials.
    db->executeScript(QStringLiteral("INSERT INTO TBC028 (BlKindNo, BlNo, ShiftToBlKindNo, ShiftToBlNo) VALUES ('TBC028', 'LY1', 'TBC046', 'HT1'); "
                                     "INSERT INTO TBC029 (BlKindNo, BlNo, ShiftToBlRowMark) VALUES ('TBC028', 'LY1', 1)"));
    db->executeScript(QStringLiteral("INSERT INTO TBC048 (BlKindNo, BlNo, RowMark, MaterialMark) VALUES "
                                     "('TBC046', 'HT1', 1, 0), ('TBC046', 'HT1', 2, 0), ('TBC046', 'HT1', 1, 1), ('TBC046', 'HT1', 2, 1), "
                                     "('TBC046', 'HT2', 1, 1)"));
    installAccountSet(*db);
    QStringList rows;
    for (auto cur = db->query(QStringLiteral("SELECT BlNo, RowMark, MaterialMark FROM TBC048 ORDER BY ID")); cur->next();)
        rows << cur->getString(0) + u' ' + cur->getString(1) + u' ' + cur->getString(2);
    EXPECT_EQ(rows, (QStringList{QStringLiteral("HT1 1 0"), QStringLiteral("HT1 2 0"), QStringLiteral("HT1 3 1"), QStringLiteral("HT1 4 1"),
                                 QStringLiteral("HT2 1 1")}));
    {
        auto taken = db->query(QStringLiteral("SELECT ShiftToBlRowMark FROM TBC029 WHERE BlNo = 'LY1'"));
        ASSERT_TRUE(taken->next());
        EXPECT_EQ(taken->getInt64(0), 3) << "the requisition follows its material line";
    }
    EXPECT_THROW(db->executeScript(QStringLiteral("INSERT INTO TBC048 (BlKindNo, BlNo, RowMark) VALUES ('TBC046', 'HT1', 4)")), db::EDbError);
    const QString longValue(2000, u'值');
    db->execute(db->backend() == db::Backend::PostgreSQL
                    ? QStringLiteral("INSERT INTO TAS098 (ImprintNo, RowNo, FieldName, FieldValue) VALUES ('B1', 1, 'Remark', $1)")
                    : QStringLiteral("INSERT INTO TAS098 (ImprintNo, RowNo, FieldName, FieldValue) VALUES ('B1', 1, 'Remark', ?)"),
                std::vector<Variant>{Variant(longValue)});
    auto stored = db->query(QStringLiteral("SELECT FieldValue FROM TAS098 WHERE ImprintNo = 'B1'"));
    ASSERT_TRUE(stored->next());
    EXPECT_EQ(stored->getString(0), longValue);
    EXPECT_EQ(installedVersion(*db), AccountSetSchemaVersion);
}

// An older set keyed its company accounts, account types and fund receipt and payment types
// by their number, kept names, codes, bank account numbers, keepers and total accounts twice
// and a plain index under a name a unique key takes: opened by this program, every row is
// kept with an identity in the order of its number, a later duplicate is renamed, renumbered
// within its owner or merged, and from then on the keys refuse a duplicate.
TEST_P(SchemaOnBackend, FundAccountsOfAnOlderSetAreKeyedByRowAndFitTheirUniqueKeysAfterTheUpgrade)
{
    const QString older = QStringLiteral(
        "table TAC009\n  AccountNo text(20) key\n  AccountCode text(30)\n  AccountName text(100)\n  ComNo text(20)\n  TotalAccountMark bit\n"
        "table TAC010\n  ID identity\n  AccountNo text(20)\n  EmpNo text(20)\n  ContlMark bit default 0\n  index AccountNo\n  index EmpNo\n"
        "  index AccountNo, EmpNo\n"
        "table TAC011\n  AccountTypeNo text(20) key\n  AccountTypeName text(100)\n"
        "table TAC012\n  ID identity\n  AccountNo text(20) key\n  CAUnitNo text(20)\n  AccountSn int\n  Accounts text(50)\n  index Accounts\n"
        "table TCB016\n  TypeNo text(20) key\n  TypeName text(50)\n");
    installSchema(*db, Schema::parse(older), FundAccountKeysSchemaVersion - 1);
    db->executeScript(QStringLiteral(
        "INSERT INTO TAC009 (AccountNo, AccountCode, AccountName, ComNo, TotalAccountMark) VALUES ('GS003', 'XJ', '现金', 'C1', 1), "
        "('GS001', 'XJ', '现金', 'C1', 1), ('GS002', '', '银行', 'C1', 0), ('GS004', '', '现金-2', 'C2', 1), ('GS005', 'xj ', '工行', 'C2', 0); "
        "INSERT INTO TAC010 (AccountNo, EmpNo, ContlMark) VALUES ('GS001', 'E1', 0), ('GS001', 'E2', 0), ('GS001', 'E1', 1), ('GS002', 'E1', 0); "
        "INSERT INTO TAC011 (AccountTypeNo, AccountTypeName) VALUES ('T2', '对公'), ('T1', '对公'), ('T3', '现金'); "
        "INSERT INTO TAC012 (AccountNo, CAUnitNo, AccountSn, Accounts) VALUES ('W1', 'U1', 1, '6222'), ('W2', 'U1', 1, '6222'), "
        "('W3', 'U2', NULL, ''), ('W4', 'U1', 2, '6223'); "
        "INSERT INTO TCB016 (TypeNo, TypeName) VALUES ('B', '付款'), ('A', '收款')"));

    EXPECT_EQ(installAccountSet(*db).previousVersion, FundAccountKeysSchemaVersion - 1);
    const auto rows = [&](const char* sql) {
        QStringList out;
        for (auto cur = db->query(QString::fromUtf8(sql)); cur->next();) {
            QStringList fields;
            for (int i = 0; i < cur->columnCount(); ++i) fields << (cur->isNull(i) ? QStringLiteral("-") : cur->getString(i));
            out << fields.join(u' ');
        }
        return out;
    };
    const auto everyTable = [&] {
        return QList<QStringList>{
            rows("SELECT ID, AccountNo, AccountCode, AccountName, ComNo, AccountSn, TotalAccountMark FROM TAC009 ORDER BY ID"),
            rows("SELECT ID, AccountNo, EmpNo, ContlMark FROM TAC010 ORDER BY ID"),
            rows("SELECT ID, AccountTypeNo, AccountTypeName, AccountTypeCode FROM TAC011 ORDER BY ID"),
            rows("SELECT ID, AccountNo, CAUnitNo, AccountSn, Accounts FROM TAC012 ORDER BY ID"),
            rows("SELECT ID, TypeNo, TypeName FROM TCB016 ORDER BY ID")};
    };
    const QList<QStringList> upgraded = everyTable();
    // The first by number keeps its name, code and total mark; "现金-2" is taken, so the later 现金 becomes "现金-3".
    EXPECT_EQ(upgraded[0], (QStringList{QStringLiteral("1 GS001 XJ 现金 C1 1 1"), QStringLiteral("2 GS002 - 银行 C1 2 0"),
                                        QStringLiteral("3 GS003 XJ-2 现金-3 C1 3 0"), QStringLiteral("4 GS004 - 现金-2 C2 1 0"),
                                        QStringLiteral("5 GS005 xj-3 工行 C2 2 0")}));
    EXPECT_EQ(upgraded[1], (QStringList{QStringLiteral("1 GS001 E1 1"), QStringLiteral("2 GS001 E2 0"), QStringLiteral("4 GS002 E1 0")}));
    EXPECT_EQ(upgraded[2], (QStringList{QStringLiteral("1 T1 对公 -"), QStringLiteral("2 T2 对公-2 -"), QStringLiteral("3 T3 现金 -")}));
    EXPECT_EQ(upgraded[3], (QStringList{QStringLiteral("1 W1 U1 1 6222"), QStringLiteral("2 W2 U1 3 6222-2"), QStringLiteral("3 W3 U2 1 -"),
                                        QStringLiteral("4 W4 U1 2 6223")}));
    EXPECT_EQ(upgraded[4], (QStringList{QStringLiteral("1 A 收款"), QStringLiteral("2 B 付款")}));

    // A new account saves past the kept ones; every key refuses what another row holds.
    db->executeScript(QStringLiteral("INSERT INTO TAC009 (AccountNo, AccountName, ComNo, AccountSn) VALUES ('GS006', '农行', 'C2', 3)"));
    EXPECT_EQ(rows("SELECT ID FROM TAC009 WHERE AccountNo = 'GS006'"), QStringList{QStringLiteral("6")});
    for (const char* refused : {"INSERT INTO TAC009 (AccountNo, AccountName) VALUES ('GS007', '银行')",
                                "INSERT INTO TAC009 (AccountNo, AccountName, AccountCode) VALUES ('GS007', '建行', 'xj')",
                                "INSERT INTO TAC009 (AccountNo, AccountName, TotalAccountMark) VALUES ('GS007', '建行', 1)",
                                "INSERT INTO TAC009 (AccountNo, AccountName, ComNo, AccountSn) VALUES ('GS007', '建行', 'C1', 2)",
                                "INSERT INTO TAC010 (AccountNo, EmpNo) VALUES ('GS002', 'E1')",
                                "INSERT INTO TAC011 (AccountTypeNo, AccountTypeName) VALUES ('T4', '现金')",
                                "INSERT INTO TAC012 (AccountNo, CAUnitNo, AccountSn, Accounts) VALUES ('W5', 'U3', 1, '6223')",
                                "INSERT INTO TAC012 (AccountNo, CAUnitNo, AccountSn, Accounts) VALUES ('W5', 'U2', 1, '6224')"})
        EXPECT_THROW(db->execute(QString::fromUtf8(refused)), EDbError) << refused;
    db->executeScript(QStringLiteral("DELETE FROM TAC009 WHERE AccountNo = 'GS006'"));
    EXPECT_FALSE(installAccountSet(*db).changedAnything());
    EXPECT_EQ(everyTable(), upgraded);
}

// An older set's contracts could have no contract number or one another contract held, and
// indexed the numbers under the name their unique index takes now: opened by this program,
// every contract is kept, one without a number takes its bill number, a later holder of a
// number takes it with "-2", "-3" after it, and a number already held is refused from then on.
TEST_P(SchemaOnBackend, ContractsOfAnOlderSetWithEmptyOrRepeatedNumbersOpenWithNumbersOfTheirOwn)
{
    installSchema(*db, Schema::parse(QStringLiteral("table TBC046\n  ID identity\n  BlKindNo text(30) not null\n  BlNo text(30) not null\n"
                                                    "  ContractNo text(20)\n  ContractName text(50)\n  unique BlKindNo, BlNo\n  index ContractNo\n")),
                  ContractNumbersSchemaVersion - 1);
    db->executeScript(QStringLiteral(
        "INSERT INTO TBC046 (BlKindNo, BlNo, ContractNo, ContractName) VALUES ('TBC046_3', 'HT001', NULL, '甲'), "
        "('TBC046_3', 'HT002', '', '乙'), ('TBC046_3', 'HT003', 'C-1', '丙'), ('TBC046_3', 'HT004', 'C-1', '丁'), "
        "('TBC046_3', 'HT005', 'HT001', '戊'), ('TBC046_3', 'HT006', 'C-1', '己')"));

    EXPECT_EQ(installAccountSet(*db).previousVersion, ContractNumbersSchemaVersion - 1);
    QStringList contracts;
    for (auto cur = db->query(QStringLiteral("SELECT BlNo, ContractNo, ContractName FROM TBC046 WHERE ID > 0 ORDER BY BlNo")); cur->next();)
        contracts << QStringList{cur->getString(0), cur->getString(1), cur->getString(2)}.join(u' ');
    EXPECT_EQ(contracts, (QStringList{QStringLiteral("HT001 HT001 甲"), QStringLiteral("HT002 HT002 乙"), QStringLiteral("HT003 C-1 丙"),
                                      QStringLiteral("HT004 C-1-2 丁"), QStringLiteral("HT005 HT001-2 戊"), QStringLiteral("HT006 C-1-3 己")}));
    EXPECT_THROW(db->execute(QStringLiteral("INSERT INTO TBC046 (BlKindNo, BlNo, ContractNo) VALUES ('TBC046_3', 'HT007', 'C-1')")), EDbError);
    EXPECT_FALSE(installAccountSet(*db).changedAnything());
}

// The lines of manual report data of an older set are found by their bill through
// an equality index after the upgrade, and the index over bill, row and column is
// gone (with its trimmed twin on PostgreSQL); the lines stay and are found by a bill
// number of another case and a trailing blank.
TEST_P(SchemaOnBackend, ReportFigureLinesOfAnOlderSetAreIndexedByTheirBillAloneAfterTheUpgrade)
{
    const QString lines = QStringLiteral("table TAF232\n  ID identity\n  BlNo text(30)\n  ReportProjNo text(30)\n  ReportColumnNo text(30)\n"
                                         "  Sum money\n");
    installSchema(*db, Schema::parse(lines + QStringLiteral("  index BlNo, ReportProjNo, ReportColumnNo\n")), ReportFigureIndexSchemaVersion - 1);
    db->executeScript(QStringLiteral("INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('B1', 'P1', 'C1', 5)"));
    installSchema(*db, Schema::parse(lines + QStringLiteral("  hash BlNo\n")), ReportFigureIndexSchemaVersion, accountSetUpgrades());
    auto cur = db->query(sql("SELECT lower(name), sql FROM sqlite_master WHERE type = 'index' AND lower(tbl_name) = 'taf232' AND name LIKE 'IX%' ORDER BY 1",
                             "SELECT indexname::text, indexdef::text FROM pg_indexes WHERE tablename = 'taf232' AND indexname LIKE 'ix%' ORDER BY 1"));
    QStringList names;
    while (cur->next()) {
        names << cur->getString(0);
        if (isPg()) EXPECT_TRUE(cur->getString(1).contains(QLatin1String("USING hash"))) << cur->getString(1).toStdString();
    }
    const QStringList expected = isPg() ? QStringList{QStringLiteral("ix_taf232_blno"), QStringLiteral("ix_taf232_blno_trimmed")}
                                        : QStringList{QStringLiteral("ix_taf232_blno")};
    EXPECT_EQ(names, expected);
    auto line = db->query(sql("SELECT Sum FROM TAF232 WHERE BlNo = 'b1 '", "SELECT Sum FROM TAF232 WHERE CAST(rtrim(BlNo) AS citext) = 'b1'"));
    ASSERT_TRUE(line->next()) << "the line was lost or is not found by its bill";
    EXPECT_EQ(line->getInt64(0), 5);
}

// A code keeps its trailing blank as written, and its key still holds it
// equal to the code without it; the trigger older PostgreSQL installs had for
// cutting the blanks off goes when the database is opened.
TEST_P(SchemaOnBackend, CodesKeepTheirTrailingBlanksAndTheirKeysCompareWithout)
{
    const Schema bills = Schema::parse(QString::fromUtf8(fixtureText));
    if (isPg())
        db->executeScript(QStringLiteral(
            "CREATE TABLE TTestBill (ID SERIAL, BlNo VARCHAR(20)); "
            "CREATE FUNCTION orvia_blanks_ttestbill() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN NEW.BlNo := rtrim(NEW.BlNo, ' '); RETURN NEW; END $$; "
            "CREATE TRIGGER blanks_ttestbill BEFORE INSERT OR UPDATE ON TTestBill FOR EACH ROW EXECUTE FUNCTION orvia_blanks_ttestbill()"));
    installSchema(*db, bills, 1);
    db->execute(QStringLiteral("INSERT INTO TTestBill (BlNo) VALUES ('B1 ')"));
    auto cur = db->query(QStringLiteral("SELECT BlNo FROM TTestBill"));
    ASSERT_TRUE(cur->next());
    EXPECT_EQ(cur->getString(0), QStringLiteral("B1 "));
    EXPECT_THROW(db->execute(QStringLiteral("INSERT INTO TTestBill (BlNo) VALUES ('b1')")), EDbError);
}

TEST_P(SchemaOnBackend, BitFlagsHoldZeroAndOneWhateverNumberIsWritten)
{
    const Schema fixture = Schema::parse(QString::fromUtf8(fixtureText));
    installSchema(*db, fixture, 1);
    installSchema(*db, fixture, 1); // the triggers survive a second run
    struct Case { const char* write; int64_t stored; };
    const Case cases[] = {{"-1", 1}, {"1", 1}, {"0", 0}, {"'0'", 0}, {"'-1'", 1}, {"5", 1}, {"NULL", -9}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.write);
        const QString no = QStringLiteral("F%1").arg(++n);
        db->execute(QStringLiteral("INSERT INTO TTestBill (BlNo, IfStop) VALUES ('%1', %2)").arg(no, QLatin1String(c.write)));
        auto cur = db->query(QStringLiteral("SELECT COALESCE(IfStop, -9) FROM TTestBill WHERE BlNo = '%1'").arg(no));
        ASSERT_TRUE(cur->next());
        EXPECT_EQ(cur->getInt64(0), c.stored);
        db->execute(QStringLiteral("UPDATE TTestBill SET IfStop = 0 WHERE BlNo = '%1'").arg(no));
        db->execute(QStringLiteral("UPDATE TTestBill SET IfStop = %2 WHERE BlNo = '%1'").arg(no, QLatin1String(c.write)));
        auto again = db->query(QStringLiteral("SELECT COUNT(*) FROM TTestBill WHERE BlNo = '%1' AND COALESCE(IfStop, -9) = %2")
                                   .arg(no).arg(c.stored));
        ASSERT_TRUE(again->next());
        EXPECT_EQ(again->getInt64(0), 1);
    }
    auto flagged = db->query(QStringLiteral("SELECT COUNT(*) FROM TTestBill WHERE IfStop = 1"));
    ASSERT_TRUE(flagged->next());
    EXPECT_EQ(flagged->getInt64(0), 4);
}

TEST_P(SchemaOnBackend, CompatibilityViewsFindTablesAndColumns)
{
    installAccountSet(*db);
    auto tables = db->query(QStringLiteral("SELECT id, xtype, name FROM sysobjects WHERE name = 'taw011' AND xtype = 'u'"));
    ASSERT_TRUE(tables->next());
    EXPECT_EQ(tables->getString(1), "U");
    EXPECT_EQ(tables->getString(2), "TAW011");
    EXPECT_FALSE(tables->next());
    auto none = db->query(QStringLiteral("SELECT id FROM sysobjects WHERE name = 'TNOSUCH'"));
    EXPECT_FALSE(none->next());

    auto cols = db->query(QStringLiteral("SELECT c.name, c.xtype, c.length FROM syscolumns c "
                                         "INNER JOIN sysobjects o ON c.id = o.id WHERE o.name = 'TAF066' ORDER BY c.colid"));
    QStringList names;
    while (cols->next()) {
        names << cols->getString(0);
        if (cols->getString(0).compare("DeptNo", Qt::CaseInsensitive) == 0) {
            EXPECT_EQ(cols->getInt64(1), 167);
        }
        if (cols->getString(0).compare("ListSn", Qt::CaseInsensitive) == 0) {
            EXPECT_EQ(cols->getInt64(1), 56);
            EXPECT_EQ(cols->getInt64(2), 4);
        }
    }
    EXPECT_EQ(names, QStringList({"DeptNo", "DeptCode", "DeptNm", "UP", "NoPath", "NamePath", "ListSn", "StopUseState"}));
}

TEST_P(SchemaOnBackend, ResultColumnsLookTheSameOnBothBackends)
{
    const Schema fixture = Schema::parse(QString::fromUtf8(fixtureText));
    installSchema(*db, fixture, 1);
    db->setCatalogue(std::make_shared<SchemaCatalogue>(fixture));
    db->execute(QStringLiteral("INSERT INTO TTestBill (BlNo) VALUES ('X')"));
    auto cur = db->query(QStringLiteral("SELECT * FROM ttestbill"));
    const Table& t = *fixture.table("TTestBill");
    ASSERT_EQ(cur->columnCount(), int(t.columns.size()));
    for (int i = 0; i < cur->columnCount(); ++i) {
        const Column& c = t.columns[i];
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(cur->column(i).name, c.name);
        EXPECT_EQ(cur->column(i).type, c.fieldType());
        EXPECT_EQ(cur->column(i).size, c.type == ColumnType::Text ? c.size : 0);
        EXPECT_EQ(cur->column(i).baseTable, "TTestBill");
        EXPECT_EQ(cur->column(i).key, c.type == ColumnType::Identity); // BlNo is unique, not the row key
    }
    // A table keyed by a code.
    installAccountSet(*db);
    db->setCatalogue(std::make_shared<SchemaCatalogue>(Schema::accountSet()));
    auto codes = db->query(QStringLiteral("SELECT BlKindNo, BlKindName FROM TAS030"));
    EXPECT_TRUE(codes->column(0).key);
    EXPECT_FALSE(codes->column(1).key);
}

// The same questions give the same rows on both backends for one fixture.
TEST_P(SchemaOnBackend, SameRowsForTheFixture)
{
    const Schema fixture = Schema::parse(QString::fromUtf8(fixtureText));
    installSchema(*db, fixture, 1);
    struct Bill { const char* no; const char* com; int64_t scaled; const char* qty; int stop; const char* date; const char* memo; };
    const Bill bills[] = {
        {"A-001", "c01", 1000000, "1.5", 1, "2024-01-31 08:00:00", "甲"},
        {"a-002", "C01", 2500, "2", 0, "2024-02-28 23:59:59", nullptr},
        {"B-001", "c02", 3333, "0.3333", 1, "2024-12-31 00:00:00", "乙"},
        {"B-002", "C02", 6667, nullptr, 0, nullptr, nullptr},
        {"C-001", "c03", 1, "10", 1, "2023-03-01 12:30:00", "丙"},
    };
    auto insert = db->prepare(QStringLiteral("INSERT INTO TTestBill (BlNo, ComNo, Amount, Qty, IfStop, BlDate, Memo) VALUES (%1,%2,%3,%4,%5,%6,%7)")
                                  .arg(p(1), p(2), p(3), p(4), p(5), p(6), p(7)));
    for (const Bill& b : bills) {
        DateTime when;
        if (b.date) DateTime::tryParse(QString::fromLatin1(b.date), when);
        const Variant v[] = {QString::fromUtf8(b.no), QString::fromUtf8(b.com), Currency::fromScaled(b.scaled),
                             b.qty ? Variant(*Currency::parse(QString::fromLatin1(b.qty))) : Variant::null(), int16_t(b.stop),
                             b.date ? Variant(when) : Variant::null(), b.memo ? Variant(QString::fromUtf8(b.memo)) : Variant::null()};
        insert->execute(v);
    }
    // Values are compared as text: dates through DateTime, numbers through Currency.
    auto text = [](const Cursor& c, int i) -> QString {
        if (c.isNull(i)) return QStringLiteral("<null>");
        switch (c.column(i).type) {
        case ftDateTime: case ftDate: return c.getDateTime(i).toString();
        case ftCurrency: case ftBCD: case ftFMTBcd: case ftFloat: return c.getCurrency(i).toString();
        default: {
            DateTime d;
            QString s = c.getString(i);
            if (s.size() >= 19 && s[4] == '-' && DateTime::tryParse(s, d)) return d.toString();
            return s;
        }
        }
    };
    struct Case { const char* what; const char* sqlite; const char* pg; QStringList rows; };
    const Case cases[] = {
        {"codes compare without case", "SELECT BlNo FROM TTestBill WHERE BlNo = 'A-002' OR ComNo = 'C03' ORDER BY ID",
         nullptr, {"a-002", "C-001"}},
        {"unique codes without case", "SELECT COUNT(*) FROM TTestBill WHERE BlNo IN ('a-001', 'b-001')", nullptr, {"2"}},
        {"first three by amount", "SELECT BlNo, Amount FROM TTestBill ORDER BY Amount DESC, BlNo LIMIT 3", nullptr,
         {"A-001|100", "B-002|0.6667", "B-001|0.3333"}},
        {"nulls replaced", "SELECT BlNo, COALESCE(Memo, '无'), COALESCE(Qty, 0) FROM TTestBill WHERE ComNo = 'c02' ORDER BY BlNo",
         nullptr, {"B-001|乙|0.3333", "B-002|无|0"}},
        {"concatenation", "SELECT ComNo || '-' || BlNo FROM TTestBill WHERE IfStop = 1 ORDER BY BlNo", nullptr,
         {"c01-A-001", "c02-B-001", "c03-C-001"}},
        {"bit flags compare with 1", "SELECT COUNT(*) FROM TTestBill WHERE IfStop = 1", nullptr, {"3"}},
        {"a day later and days between",
         "SELECT BlNo, datetime(BlDate, '+1 day'), CAST(julianday('2024-03-01') - julianday(date(BlDate)) AS INTEGER)"
         " FROM TTestBill WHERE BlDate < '2024-03-01' ORDER BY BlDate",
         "SELECT BlNo, BlDate + interval '1 day', DATE '2024-03-01' - BlDate::date"
         " FROM TTestBill WHERE BlDate < '2024-03-01' ORDER BY BlDate",
         {"C-001|2023-03-02 12:30:00|366", "A-001|2024-02-01 08:00:00|30", "a-002|2024-02-29 23:59:59|2"}},
        {"money sums by company",
         "SELECT ComNo, SUM(Amount), COUNT(*) FROM TTestBill GROUP BY ComNo ORDER BY ComNo", nullptr,
         {"c01|100.25|2", "c02|1|2", "c03|0.0001|1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto cur = db->query(QString::fromUtf8(isPg() && c.pg ? c.pg : c.sqlite));
        QStringList rows;
        while (cur->next()) {
            QStringList cells;
            for (int i = 0; i < cur->columnCount(); ++i) cells << text(*cur, i);
            rows << cells.join('|');
        }
        EXPECT_EQ(rows, c.rows);
    }
    // On SQLite the date is stored as ISO text, so it sorts and compares as text.
    if (!isPg()) {
        auto raw = db->query(QStringLiteral("SELECT typeof(BlDate), BlDate FROM TTestBill WHERE BlNo = 'C-001'"));
        ASSERT_TRUE(raw->next());
        EXPECT_EQ(raw->getString(0), "text");
        EXPECT_EQ(raw->getString(1), "2023-03-01 12:30:00.000");
    }
}

TEST(PostgresDatabase, NamesMustBePlainIdentifiers)
{
    // Refused before anything reaches a server.
    ConnectionSettings none;
    for (const char* bad : {"a;DROP DATABASE x", "1abc", "", "a-b", "名字"}) {
        struct NoConnection : Connection {
            Backend backend() const override { return Backend::PostgreSQL; }
            bool isOpen() const override { return true; }
            void close() override {}
            std::unique_ptr<Statement> prepare(const QString&, const StatementOptions&) override { throw EDbError(DbErrorKind::Other, "x"); }
            void executeScript(const QString&) override { ADD_FAILURE() << "reached the server"; }
            void backendBegin(CommitFlush) override {}
            void backendCommit() override {}
            void backendRollback() override {}
        } admin;
        EXPECT_THROW(createPostgresDatabase(admin, QString::fromUtf8(bad)), EDatabaseError) << bad;
    }
}

// An older set's exchange rates get the base currency as their book currency and their day without
// its time; of one currency's day the last entered rate stays, and the pair and day are unique after.
TEST_P(SchemaOnBackend, AnOlderSetsExchangeRatesKeepOneRatePerDayInTheBaseCurrency)
{
    const auto tables = [](bool book) {
        return Schema::parse(QStringLiteral("table TAS007\n  CfgNo text(100) key\n  CfgText memo\n"
                                            "table TAC063\n  ID identity\n  MoneyKindNo text(40)\n  ExchangeRateDt datetime\n  ExchangeRate decimal(19,8)\n%1")
                                 .arg(book ? QStringLiteral("  BookMoneyNo text(20)\n  unique MoneyKindNo, BookMoneyNo, ExchangeRateDt\n")
                                           : QStringLiteral("  index MoneyKindNo, ExchangeRateDt\n")));
    };
    installSchema(*db, tables(false), ExchangeRateDaysSchemaVersion - 1);
    db->executeScript(QStringLiteral("INSERT INTO TAS007 (CfgNo, CfgText) VALUES ('BWB', 'RMB'); "
                                     "INSERT INTO TAC063 (MoneyKindNo, ExchangeRateDt, ExchangeRate) VALUES "
                                     "('USD', '2026-03-01 00:00:00', 7), ('USD', '2026-03-01 09:30:00', 7.1), ('USD', '2026-03-02 10:00:00', 7.2), "
                                     "('HKD', '2026-03-01 00:00:00', 0.9)"));
    installSchema(*db, tables(true), ExchangeRateDaysSchemaVersion, accountSetUpgrades());
    QStringList rates;
    for (auto cur = db->query(QStringLiteral("SELECT MoneyKindNo, BookMoneyNo, ExchangeRateDt, ExchangeRate FROM TAC063 ORDER BY ID")); cur->next();)
        rates << QStringLiteral("%1 %2 %3 %4").arg(cur->getString(0), cur->getString(1), cur->getDateTime(2).toString(QStringLiteral("yyyy-MM-dd HH:mm")))
                     .arg(cur->getDouble(3));
    EXPECT_EQ(rates, (QStringList{"USD RMB 2026-03-01 00:00 7.1", "USD RMB 2026-03-02 00:00 7.2", "HKD RMB 2026-03-01 00:00 0.9"}));
    EXPECT_THROW(db->execute(QStringLiteral("INSERT INTO TAC063 (MoneyKindNo, BookMoneyNo, ExchangeRateDt, ExchangeRate) VALUES "
                                            "('HKD', 'RMB', '2026-03-01 00:00:00', 1)")),
                 std::exception);
}

// An older set's movement lines of transfer in-legs, written without a day, take the day the
// transfer arrived (else its own day); other lines and in-legs with a day stay.
TEST_P(SchemaOnBackend, AnOlderSetsTransferArrivalsTakeTheDayTheyArrived)
{
    const Schema tables = Schema::parse(QStringLiteral(
        "table TBC007\n  ID identity\n  BlKindNo text(30)\n  BlNo text(30)\n  OperationDt datetime\n  InAffirmDt datetime\n"
        "table TBC030\n  ID identity\n  BlKindNo text(30)\n  BlNo text(30)\n  OperationDt datetime\n"));
    installSchema(*db, tables, TransferArrivalDaysSchemaVersion - 1);
    db->executeScript(QStringLiteral(
        "INSERT INTO TBC007 (BlKindNo, BlNo, OperationDt, InAffirmDt) VALUES ('TBC007', 'D1', '2026-03-01 00:00:00', '2026-03-04 00:00:00'), "
        "('TBC007', 'D2', '2026-03-02 00:00:00', NULL); "
        "INSERT INTO TBC030 (BlKindNo, BlNo, OperationDt) VALUES ('TBC007_1', 'D1', NULL), ('TBC007_1', 'D2', NULL), "
        "('TBC007', 'D1', '2026-03-01 00:00:00'), ('TBC007_1', 'D9', '2026-03-09 00:00:00')"));
    installSchema(*db, tables, TransferArrivalDaysSchemaVersion, accountSetUpgrades());
    QStringList days;
    for (auto cur = db->query(QStringLiteral("SELECT BlKindNo, BlNo, OperationDt FROM TBC030 ORDER BY ID")); cur->next();)
        days << cur->getString(0) + u' ' + cur->getString(1) + u' ' + cur->getDateTime(2).toString(QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(days, (QStringList{"TBC007_1 D1 2026-03-04", "TBC007_1 D2 2026-03-02", "TBC007 D1 2026-03-01", "TBC007_1 D9 2026-03-09"}));
}

// An older set's bill control marks, a yes/no flag, hold the marks 1 to 3: a travel link held to
// the standards (0) is marked 2, other values stay, and a 3 written afterwards is kept as it is.
TEST_P(SchemaOnBackend, AnOlderSetsBillControlFlagsBecomeMarksAndHoldThree)
{
    const auto tables = [](const char* mark) {
        return Schema::parse(QStringLiteral("table TAC001\n  ChargeSubjectNo text(20) key\n  TravelMark bit default 0\n"
                                            "table TAC007\n  ID identity\n  ChargeSubjectNo text(20)\n  BillTypeNo text(20)\n  ContlMark %1 default 0\n")
                                 .arg(QLatin1String(mark)));
    };
    installSchema(*db, tables("bit"), BillControlMarksSchemaVersion - 1);
    db->executeScript(QStringLiteral("INSERT INTO TAC001 (ChargeSubjectNo, TravelMark) VALUES ('CL', 1), ('BG', 0); "
                                     "INSERT INTO TAC007 (ChargeSubjectNo, BillTypeNo, ContlMark) VALUES ('CL', '03', 0), ('CL', '04', 1), "
                                     "('CL', '05', NULL), ('BG', '01', 0), ('BG', '02', 1)"));
    installSchema(*db, tables("smallint"), BillControlMarksSchemaVersion, accountSetUpgrades());
    db->execute(QStringLiteral("UPDATE TAC007 SET ContlMark = 3 WHERE BillTypeNo = '05'"));
    QStringList marks;
    for (auto cur = db->query(QStringLiteral("SELECT ChargeSubjectNo, BillTypeNo, ContlMark FROM TAC007 ORDER BY ID")); cur->next();)
        marks << cur->getString(0) + u' ' + cur->getString(1) + u' ' + (cur->isNull(2) ? QStringLiteral("-") : QString::number(cur->getInt64(2)));
    EXPECT_EQ(marks, (QStringList{"CL 03 2", "CL 04 1", "CL 05 3", "BG 01 0", "BG 02 1"}));
}

// An older set's help rows, dictionary and marks fit their unique keys: a later help row of a
// window's class and name goes, as do a later read mark and a later guide mark of an operator
// (the basic-settings marks, of no login, stay); a dictionary number held twice keeps its first
// entry, drops a later one of the same text and gives one of another text a number of its own.
TEST_P(SchemaOnBackend, AnOlderSetsHelpRowsAndMarksFitTheirUniqueKeys)
{
    const auto tables = [](bool unique) {
        const char* k = unique ? "unique" : "index";
        return Schema::parse(QStringLiteral("table TAF301\n  ID identity\n  FormsNo text(50)\n  Cls text(40)\n  HelpName text(100)\n  HelpPhraseNo text(20)\n%1"
                                            "table TAF302\n  ID identity\n  PhraseNo text(20)\n  PhraseText memo\n  %2 PhraseNo\n"
                                            "table TAF346\n  ID identity\n  HandlerID text(20)\n  InfoNo text(20)\n%3"
                                            "table TAF339\n  ID identity\n  LoginID int\n  ProceedingType int\n  ProceedingNo text(20)\n"
                                            "  index ProceedingType, ProceedingNo\n%4")
                                 .arg(unique ? QStringLiteral("  unique FormsNo, Cls, HelpName\n") : QStringLiteral("  index FormsNo\n"), QLatin1String(k),
                                      unique ? QStringLiteral("  unique HandlerID, InfoNo\n") : QStringLiteral("  index InfoNo, HandlerID\n"),
                                      unique ? QStringLiteral("  unique LoginID, ProceedingType, ProceedingNo where ProceedingType IN (1, 2)\n") : QString()));
    };
    installSchema(*db, tables(false), HelpKeysSchemaVersion - 1);
    db->executeScript(QStringLiteral(
        "INSERT INTO TAF301 (FormsNo, Cls, HelpName, HelpPhraseNo) VALUES ('F', '操作', '审核', 'P1'), ('F', '操作', '审核 ', 'P2'), "
        "('F', '字段(名词)说明', '审核', 'P3'), ('G', '操作', '审核', 'P4'); "
        "INSERT INTO TAF302 (PhraseNo, PhraseText) VALUES ('P1', '甲'), ('P1', '甲'), ('P1', '乙'), ('P2', '丙'); "
        "INSERT INTO TAF346 (HandlerID, InfoNo) VALUES ('2', 'N1'), ('2', 'N1'), ('3', 'N1'); "
        "INSERT INTO TAF339 (LoginID, ProceedingType, ProceedingNo) VALUES (2, 1, 'D1'), (2, 1, 'D1'), (2, 2, 'D1'), (NULL, 4, '901'), (NULL, 4, '901')"));
    installSchema(*db, tables(true), HelpKeysSchemaVersion, accountSetUpgrades());
    const auto column = [&](const QString& sql) {
        QStringList out;
        for (auto cur = db->query(sql); cur->next();) out << cur->getString(0);
        return out;
    };
    EXPECT_EQ(column(QStringLiteral("SELECT HelpPhraseNo FROM TAF301 ORDER BY ID")), (QStringList{"P1", "P3", "P4"}));
    EXPECT_EQ(column(QStringLiteral("SELECT PhraseNo || ':' || PhraseText FROM TAF302 ORDER BY ID")), (QStringList{"P1:甲", "P1-3:乙", "P2:丙"}));
    EXPECT_EQ(column(QStringLiteral("SELECT HandlerID FROM TAF346 ORDER BY ID")), (QStringList{"2", "3"}));
    EXPECT_EQ(column(QStringLiteral("SELECT CAST(ProceedingType AS VARCHAR(5)) FROM TAF339 ORDER BY ID")), (QStringList{"1", "2", "4", "4"}));
    for (const char* again : {"INSERT INTO TAF301 (FormsNo, Cls, HelpName) VALUES ('F', '操作', '审核')", "INSERT INTO TAF302 (PhraseNo) VALUES ('P2')",
                              "INSERT INTO TAF346 (HandlerID, InfoNo) VALUES ('3', 'N1')",
                              "INSERT INTO TAF339 (LoginID, ProceedingType, ProceedingNo) VALUES (2, 2, 'D1')"})
        EXPECT_THROW(db->execute(QString::fromUtf8(again)), std::exception) << again;
    EXPECT_NO_THROW(db->execute(QStringLiteral("INSERT INTO TAF339 (ProceedingType, ProceedingNo) VALUES (4, '901')")));
}

ORVIA_BOTH_BACKENDS(SchemaOnBackend);

} // namespace

// The components an older set keeps with a Quantity take it as their RationNum, and their lines are
// numbered within each bill; a component already numbered keeps its number. (The step waits for its version.)
TEST_P(SchemaOnBackend, BomComponentsOfAnOlderSetCarryTheirQuantityAsTheirRation)
{
    const QString older = QStringLiteral("table TEA012\n  ID identity\n  BOMNo text(20)\n  InclusivePrdNo text(20)\n  Quantity decimal(18,4)\n");
    installSchema(*db, Schema::parse(older), 1);
    db->executeScript(QStringLiteral("INSERT INTO TEA012 (BOMNo, InclusivePrdNo, Quantity) VALUES ('B1', 'X', 2), ('B1', 'Y', 0.5), ('B2', 'X', 3)"));
    const Schema newer = Schema::parse(older + QStringLiteral("  RowNo int\n  RowMark int\n  RationNum decimal(18,4)\n"));
    installSchema(*db, newer, 2);
    moveBomQuantitiesToRations(*db, newer);
    auto cur = db->query(QStringLiteral("SELECT BOMNo, InclusivePrdNo, RowNo, RowMark, RationNum FROM TEA012 ORDER BY BOMNo, RowNo"));
    QStringList rows;
    while (cur->next())
        rows << QStringLiteral("%1/%2 %3/%4=%5").arg(cur->getString(0), cur->getString(1)).arg(cur->getInt64(2)).arg(cur->getInt64(3))
                    .arg(cur->getCurrency(4).toString());
    EXPECT_EQ(rows, (QStringList{QStringLiteral("B1/X 1/1=2"), QStringLiteral("B1/Y 2/2=0.5"), QStringLiteral("B2/X 1/1=3")}));
}
