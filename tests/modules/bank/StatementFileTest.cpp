// The online bank's statement files read into the rows the records form
// takes: the day and history layouts, the direction seen from the company,
// commas out of amounts, the second amount of a history line when it has
// one, equal lines all kept, and lines that are no transactions passed over
// while a transaction line that does not read is reported.
#include "modules/bank/records/StatementFile.h"
#include "platform/core/Exceptions.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::modules::bank;

namespace {

QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(ORVIA_BANK_FIXTURES "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

QStringList rows(const StatementFile& file)
{
    QStringList out;
    for (const StatementTransaction& t : file.transactions)
        out << QStringList{QString::number(t.lineNo), t.voucher, t.ownAccounts, t.counterAccounts, t.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                           t.direction, t.amount.toString(), t.counterName, t.counterBank, t.used, t.brief, t.postscript}
                   .join(u'|');
    return out;
}

} // namespace

TEST(StatementFileTest, DayAndHistoryStatementsGiveTheRowsTheyHold)
{
    const StatementFile day = ReadStatementFile(fixture("day.dpt"), QDate(2027, 1, 2));
    EXPECT_TRUE(day.dayStatement);
    EXPECT_EQ(day.currency, QStringLiteral("人民币"));
    EXPECT_EQ(rows(day), (QStringList{
                             "4|1001|6222000100000000009|31001234567890|2027-01-02 09:05:07|借|1234.5|杭州供应商|招商银行杭州分行|货款|网银收款|十二月",
                             "5|1002|6222000100000000009|9558800200000000008|2027-01-02 10:00:00|贷|200|九公司一般户|工行|调拨|转出|",
                             "6|1002|6222000100000000009|9558800200000000008|2027-01-02 10:00:00|贷|200|九公司一般户|工行|调拨|转出|",
                         }));
    EXPECT_EQ(day.faults, (QStringList{QStringLiteral("第7行的栏目不全，未导入"), QStringLiteral("第8行的时间无效，未导入")}));
    EXPECT_EQ(day.otherLines, 1) << "the column titles";

    const StatementFile history = ReadStatementFile(fixture("history.dpt"), {});
    EXPECT_FALSE(history.dayStatement);
    EXPECT_EQ(rows(history), (QStringList{
                                 "3|2001|6222000100000000009|31001234567890|2026-12-30 14:20:00|借|1050.25|杭州供应商|招商银行杭州分行|货款|网银收款|",
                                 "4|2002|9558800200000000008||2026-12-31 08:00:01|贷|300||||利息|",
                             }));
    EXPECT_EQ(history.faults, QStringList{QStringLiteral("第5行的金额无效，未导入")});
}

TEST(StatementFileTest, AFileThatIsNoDetailStatementIsRefused)
{
    EXPECT_THROW(ReadStatementFile(QByteArray("[BALANCE]\r\n^1^2^3'借~1^a^b^c^d^e"), {}), Exception);
    EXPECT_THROW(ReadStatementFile({}, {}), Exception);
}

// Through the data server: the file's transactions go to the account its
// number names, equal lines both, and the same file again adds nothing.
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/bank/records/TStatementImport.h"
#include "modules/bank/records/TStatementRowsDialog.h"
#include "modules/bank/records/TTCB013Form_Bank.h"
#include "platform/ui/Edits.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include "tests/modules/bank/PayBatchesFixture.h"

namespace {

using StatementImportTest = orvia::testing::PayBatchesTest;

TEST_P(StatementImportTest, AFileAddsItsTransactionsOnceAndEqualLinesBoth)
{
    direct(QStringLiteral("UPDATE TAC009 SET Accounts = '6222000100000000009' WHERE AccountNo = 'YH9'"));
    TStatementImport import(dm->DBConn);
    const StatementImportResult first = import.Import(fixture("day.dpt"), QDate(2027, 1, 2));
    EXPECT_EQ(first.added, 3);
    EXPECT_EQ(first.faults.size(), 2) << first.faults.join(u'\n').toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TCB013 WHERE AccountNo = 'YH9' AND BankSquareNo = '1002' AND GathPayKindNo = '贷'")),
              QStringLiteral("2"));
    EXPECT_EQ(import.Import(fixture("day.dpt"), QDate(2027, 1, 2)).added, 0);

    // The history file names accounts of its own: one is ours, one is nobody's.
    const StatementImportResult history = import.Import(fixture("history.dpt"), {});
    EXPECT_EQ(history.added, 1);
    EXPECT_TRUE(history.faults.join(u'\n').contains(u"9558800200000000008")) << history.faults.join(u'\n').toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(BankSquareSum * 100 AS INTEGER) FROM TCB013 WHERE BankSquareNo = '2001'")), QStringLiteral("105025"));
}

// "从网银文件导入" in the bank records: the file chosen, the day asked for a day
// statement, the new transactions looked over with the faulty lines named,
// saved and listed.
TEST_P(StatementImportTest, TheRecordsFormImportsTheFileChosenAndListsItsRecords)
{
    direct(QStringLiteral("UPDATE TAC009 SET Accounts = '6222000100000000009' WHERE AccountNo = 'YH9'"));
    auto records = make<orvia::modules::bank::TTCB013Form_Bank>(1100, 650);
    records->FCom->SetValue(QStringLiteral("C9"));
    emit records->FCom->VQOnChange();
    records->FAccount->SetValue(QStringLiteral("YH9"));
    emit records->FAccount->VQOnChange();
    records->FDateFrom->setDate(QDate(2027, 1, 1));
    records->FDateTo->setDate(QDate(2027, 1, 2));
    int asked = 0;
    records->ChooseStatementFile = []() -> QString { return QString::fromUtf8(ORVIA_BANK_FIXTURES) + QStringLiteral("/day.dpt"); };
    records->AskStatementDate = [&] {
        ++asked;
        return QDate(2027, 1, 2);
    };
    // The new transactions are looked over first: one taken out, then all of them left unsaved.
    records->RunStatementRows = [](TStatementRowsDialog& d) {
        d.Initialize();
        d.show();
        EXPECT_EQ(d.Rows->rowCount(), 3);
        EXPECT_TRUE(d.Faults->isVisibleTo(&d)) << "the lines the file could not give";
        d.Rows->setCurrentCell(0, 0);
        d.btnDelete->click();
        EXPECT_EQ(d.Rows->rowCount(), 2);
        EXPECT_EQ(d.Kept().size(), 2u);
        return false;
    };
    ASSERT_TRUE(records->ActImportFile->Execute());
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TCB013")), QStringLiteral("0")) << "nothing saved without 保存";
    records->RunStatementRows = [](TStatementRowsDialog& d) {
        d.Initialize();
        d.show();
        d.btnSave->click();
        return d.ModalResult() == mrOk;
    };
    ASSERT_TRUE(records->ActImportFile->Execute());
    EXPECT_EQ(asked, 2);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.startsWith(u"导入3笔交易。")) << boxes.requests.last().text.toStdString();
    EXPECT_EQ(records->datasetResult.RecordCount(), 3);
    EXPECT_FALSE(text(QStringLiteral("SELECT MAX(Balance) FROM TCB013")).isEmpty()) << "the balances run for the account";
    // The same file again: nothing new to look over.
    ASSERT_TRUE(records->ActImportFile->Execute());
    EXPECT_TRUE(boxes.requests.last().text.startsWith(u"没有新的交易记录。")) << boxes.requests.last().text.toStdString();
    EXPECT_TRUE(records->TotalsText().contains(u"借方金额合计:1,234.50")) << records->TotalsText().toStdString();
    EXPECT_TRUE(records->TotalsText().contains(u"贷方金额合计:400.00")) << records->TotalsText().toStdString();
}

} // namespace

ORVIA_BOTH_BACKENDS(StatementImportTest);
