// The detail tab's rule on both backends: a tab's rows are written together
// or not at all, the owner bill fills what the rows leave empty, and deleted
// rows go by their keys as values.

#include "tests/rules/RuleFixture.h"

#include "framework/forms/queryinput/TDetailRule.h"
#include "platform/core/Exceptions.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

// Ties the rule to one editable dataset. The base is built first, then rows, and the constructor
// body registers &rows after that, so the pointer refers to a finished object. The dataset is a
// public member so that the tests can type into it directly, and the three overridden hooks write
// their names down so that their order can be compared.
class InvoiceRule : public TDetailRule {
public:
    explicit InvoiceRule(TADOConnection* connection) : TDetailRule(connection)
    {
        rows.SetLockType(ltBatchOptimistic);
        TDatasetInfo d;
        d.DataSet = &rows;
        d.Kind = DetailRuleKind::Rows;
        d.TableName = QStringLiteral("TestInvoice");
        d.KeyField = QStringLiteral("ID");
        d.NumberField = QStringLiteral("BlNo");
        d.BillKindField = QStringLiteral("BlKindNo");
        AddDataSet(QStringLiteral("TestInvoice"), d);
        BillKind = QStringLiteral("TST001");
        DetailSQL = QStringLiteral("SELECT * FROM TestInvoice");
    }
    TADODataSet rows;
    QStringList hooks;

protected:
    void BeforeSave() override { hooks << QStringLiteral("BeforeSave"); }
    void BeforeWrite() override { hooks << QStringLiteral("BeforeWrite"); }
    void AfterSave() override { hooks << QStringLiteral("AfterSave"); }
};

class DetailRuleTest : public RuleTest {
protected:
    void SetUp() override
    {
        RuleTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The UNIQUE on InvNo is what makes a save fail on purpose: I1 is inserted below, and a
        // second row with that number is refused by the database.
        direct(sql("CREATE TABLE TestInvoice (ID INTEGER PRIMARY KEY, BlKindNo VARCHAR(10), BlNo VARCHAR(20), "
                   "InvNo VARCHAR(20) UNIQUE, Amount MONEY)",
                   "CREATE TABLE TestInvoice (ID serial PRIMARY KEY, BlKindNo varchar(10), BlNo varchar(20), "
                   "InvNo varchar(20) UNIQUE, Amount numeric(19,4))"));
        direct(QStringLiteral("INSERT INTO TestInvoice (BlKindNo, BlNo, InvNo, Amount) VALUES ('TST001', 'B1', 'I1', 10)"));
    }
    static void add(InvoiceRule& rule, const char* invNo, const char* kind = "", const char* blNo = "")
    {
        // An empty kind or blNo leaves that field untouched instead of writing an empty text, so
        // the row reaches Save with the gap that the owner bill has to fill. Post ends the row in
        // the dataset; the table changes with Save.
        rule.rows.Append();
        if (*kind) rule.rows.FieldByName(QStringLiteral("BlKindNo")).SetValue(QString::fromLatin1(kind));
        if (*blNo) rule.rows.FieldByName(QStringLiteral("BlNo")).SetValue(QString::fromLatin1(blNo));
        rule.rows.FieldByName(QStringLiteral("InvNo")).SetValue(QString::fromLatin1(invNo));
        rule.rows.FieldByName(QStringLiteral("Amount")).SetValue(5);
        rule.rows.Post();
    }
    int count(const char* where = "1=1")
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM TestInvoice WHERE %1").arg(QString::fromLatin1(where))).toInt();
    }
};

// Three rows are typed for bill B2, and the third repeats the number I1. The failure therefore
// comes after two good rows, which shows whether rows already written are taken back.
TEST_P(DetailRuleTest, ATabsRowsAreWrittenTogetherOrNotAtAll)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        // Both paths work on one table, so the rows saved by the path before are removed and the
        // counts start again from the single row I1.
        direct(QStringLiteral("DELETE FROM TestInvoice WHERE InvNo <> 'I1'"));
        auto conn = open(path);
        InvoiceRule rule(conn.get());
        rule.BillNo = QStringLiteral("B2");
        rule.QueryDetail(rule.BillCondition(*rule.GetDatasetInfo(DetailRuleKind::Rows)));
        // No invoice belongs to B2 yet, so the dataset opens empty and holds just the rows added
        // below.
        ASSERT_EQ(rule.rows.RecordCount(), 0);
        add(rule, "I2");
        add(rule, "I3", "TST009", "X9");
        add(rule, "I1"); // the number another row has
        EXPECT_THROW(rule.Save(1), Exception);
        EXPECT_EQ(count(), 1) << "a failing save writes no row";
        // Corrected, the same rows save once each.
        rule.rows.Last();
        rule.rows.Edit();
        rule.rows.FieldByName(QStringLiteral("InvNo")).SetValue(QStringLiteral("I4"));
        rule.rows.Post();
        rule.Save(1);
        // I1 plus the three typed rows make 4. A row written twice would collide on its unique
        // number, so the failed attempt must have left nothing behind.
        EXPECT_EQ(count(), 4);
        EXPECT_EQ(count("BlKindNo = 'TST001' AND BlNo = 'B2'"), 2) << "empty kind and number come from the owner bill";
        EXPECT_EQ(count("BlKindNo = 'TST009' AND BlNo = 'X9'"), 1) << "a row's own values stay";
    }
}

// Save(1) writes rows and Save(2) deletes them. The delete takes its keys from the filter that
// QueryDetail left on the rows, so the test first replaces that filter and later puts it back.
TEST_P(DetailRuleTest, DeletedRowsGoByTheirKeysAsValues)
{
    auto conn = open(Path::Remote);
    InvoiceRule rule(conn.get());
    rule.BillNo = QStringLiteral("B1");
    rule.QueryDetail(rule.BillCondition(*rule.GetDatasetInfo(DetailRuleKind::Rows)));
    ASSERT_EQ(rule.rows.RecordCount(), 1);
    // A key list that holds more than keys is refused and deletes nothing.
    const QString loaded = rule.rows.Filter();
    rule.rows.SetFilter(QStringLiteral("0 OR 1=1,"));
    EXPECT_THROW(rule.Save(2), Exception);
    EXPECT_EQ(count(), 1);
    // The filter kept in loaded has to return before the real delete, because Save(2) would refuse
    // the altered key list again.
    rule.rows.SetFilter(loaded);
    rule.rows.Delete();
    // Hooks noted during the refused save are dropped here, so the list compared below belongs to
    // the successful delete alone.
    rule.hooks.clear();
    rule.Save(2);
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(rule.hooks, QStringList({"BeforeWrite", "AfterSave"})) << "a delete runs no BeforeSave";
    // A bill number holding a quote is a value of the condition.
    rule.BillNo = QStringLiteral("B1' OR '1'='1");
    rule.QueryResult(rule.BillCondition(*rule.GetDatasetInfo(DetailRuleKind::Rows)));
    rule.QueryDetail(rule.BillCondition(*rule.GetDatasetInfo(DetailRuleKind::Rows)));
    EXPECT_EQ(rule.rows.RecordCount(), 0);
}

} // namespace

ORVIA_BOTH_BACKENDS(DetailRuleTest);
