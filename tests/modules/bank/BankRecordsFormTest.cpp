// The demo cashier's bank records window over the demo's three records of
// the head office's account (900.00, 450.00 from party WLDW1, 1,280.00):
// "修改" refuses, and the database keeps what the bank said whoever writes,
// while balances, matched parties and openings still change; "查询" narrows
// by amount, party and direction and refuses faulty conditions; an operator
// barred from amounts sees none.
#include "tests/modules/DemoOperatorFixture.h"

#include "database/schema/declarations/BankDeclaration.h"
#include "database/seed/AccountSetSeed.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/bank/BankModule.h"
#include "modules/bank/records/TBankRecordQueryDialog.h"
#include "modules/bank/records/TTCB013Form_Bank.h"
#include "modules/cash/CashModule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"

#include <QComboBox>
#include <QLineEdit>

using namespace orvia;
using namespace orvia::modules::bank;
using namespace orvia::testing;

namespace {

// Opens the cashier's window on the seeded demo. records prepares the form on a fixed account and
// month, and refusalOf tries SQL behind the form's back to see what the database itself turns
// down.
class BankRecordsFormTest : public DemoOperatorTest {
protected:
    void SetUp() override
    {
        // Calls ModuleFormsTest's SetUp directly, so one in DemoOperatorTest would be passed over.
        // The seed has to come before the login, because the cashier is one of the seeded
        // operators.
        ModuleFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        modules::cash::registerCashModule();
        registerBankModule();
        seed::seedDemo(*db);
        logInAs(seed::seeded::CashierLoginId);
    }
    // The head office's account over December.
    std::unique_ptr<TTCB013Form_Bank> records()
    {
        auto form = opened<TTCB013Form_Bank>("TCB013");
        // The null form is handed on; callers must ASSERT it before use.
        if (!form) return form;
        form->FCom->SetValue(QStringLiteral("01"));
        // The signal is emitted by hand after the value is set in code. The account follows only
        // then, so nothing the form does on a change of company can touch the account chosen.
        emit form->FCom->VQOnChange();
        form->FAccount->SetValue(QStringLiteral("GSYH01"));
        // Fixed days, not today's, because the expected rows lie in December 2026.
        form->FDateFrom->setDate(QDate(2026, 12, 1));
        form->FDateTo->setDate(QDate(2026, 12, 31));
        form->Query();
        return form;
    }
    QString refusalOf(const QString& sqlText)
    {
        // Returns the refusal's text, or an empty string when the statement went through.
        // Exception comes first as its message is already a QString; what() of others has to be
        // read as UTF-8.
        try {
            direct(sqlText);
        } catch (const Exception& e) {
            return e.message();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
};

TEST_P(BankRecordsFormTest, ADownloadedRecordIsNotChangedInTheWindowNorInTheDatabase)
{
    auto form = records();
    ASSERT_TRUE(form);
    ASSERT_EQ(form->datasetResult.RecordCount(), 3);
    // The action stays enabled for a downloaded record; the refusal comes as a message when it is
    // executed.
    ASSERT_TRUE(form->ActEdit->isEnabled());
    form->ActEdit->Execute();
    EXPECT_EQ(lastBox(), QStringLiteral("下载的明细记录不能被修改"));

    const QString where = QStringLiteral(" WHERE BankSquareNo = 'JS20261221001'");
    // Each entry changes one thing the bank reported: amount, direction, day, party name, account
    // or text. The statements go past the form, so the refusal must come from the database.
    for (const char* change : {"BankSquareSum = 1", "GathPayKindNo = '贷'", "BankSquareDt = '2026-12-22'", "SquareManTempName = 'X'",
                               "AccountNo = 'GSYH02'", "Brief = NULL"}) {
        const QString refusal = refusalOf(QStringLiteral("UPDATE TCB013 SET %1").arg(QString::fromUtf8(change)) + where);
        // Looks for the message within the text, since the database layer may put words of its own
        // around it.
        EXPECT_TRUE(refusal.contains(u"下载的明细记录不能被修改")) << change << ": " << refusal.toStdString();
    }
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(BankSquareSum AS INTEGER) FROM TCB013") + where), QStringLiteral("1280"));
    // What the system itself keeps on the record still changes.
    for (const char* change : {"Balance = 12.5", "SquareManTypeNo = 'WLDW', SquareManNo = 'WLDW1'", "BlKindNo = NULL, BlNo = NULL"})
        EXPECT_EQ(refusalOf(QStringLiteral("UPDATE TCB013 SET %1").arg(QString::fromUtf8(change)) + where), QString()) << change;
    // An opening is a row without a direction. Its day and balance may change, although the day of
    // a downloaded record was refused above.
    direct(QStringLiteral("INSERT INTO TCB013 (ComNo, AccountNo, BankSquareDt, Balance) VALUES ('01', 'GSYH01', '2026-11-30', 100)"));
    EXPECT_EQ(refusalOf(QStringLiteral("UPDATE TCB013 SET BankSquareDt = '2026-11-29', Balance = 200 WHERE GathPayKindNo IS NULL")), QString());
}

TEST_P(BankRecordsFormTest, TheQueryNarrowsByAmountPartyAndDirectionAndRefusesFaultyConditions)
{
    auto form = records();
    ASSERT_TRUE(form);
    // One query and the number of rows it must leave. An empty string leaves that condition blank.
    struct Case {
        const char *sumFrom, *sumTo;
        int type; // index of "全部", "往来", "公司", "员工"
        const char* party;
        int direction; // index of "全部", "借", "贷"
        int rows;
    };
    // Checked against 900.00, 450.00 and 1,280.00: from 500 leaves two, and up to "1,000", typed
    // with its separator, leaves only 900.00. 450 to 450 still finds its record, so both bounds
    // are inclusive, while 451 misses it. No record is a credit, so direction 2 finds none.
    const Case cases[] = {{"500", "", 0, "", 0, 2},         {"500", "1,000", 0, "", 0, 1}, {"", "", 1, "WLDW1", 0, 1},
                          {"", "", 1, "", 0, 1},            {"", "", 3, "", 0, 0},         {"", "", 0, "", 2, 0},
                          {"450", "450", 1, "WLDW1", 1, 1}, {"451", "", 1, "WLDW1", 0, 0}};
    for (const Case& c : cases) {
        // Stands in for the user at the dialog: fills the conditions and returns true, as if
        // confirmed, only when Check has no complaint.
        form->RunQuery = [&](TBankRecordQueryDialog& d) {
            d.SumFrom->setText(QString::fromLatin1(c.sumFrom));
            d.SumTo->setText(QString::fromLatin1(c.sumTo));
            d.QSquareManTypeNo->setCurrentIndex(c.type);
            if (*c.party) d.QSquareMan->SetValue(QString::fromLatin1(c.party));
            d.QGathPayKindNo->setCurrentIndex(c.direction);
            return d.Check().isEmpty();
        };
        form->ActQuery->Execute();
        EXPECT_EQ(form->datasetResult.RecordCount(), c.rows) << c.sumFrom << "-" << c.sumTo << " " << c.type << c.party << c.direction;
    }
    // The query's company, account and days are the panel's afterwards.
    form->RunQuery = [](TBankRecordQueryDialog& d) {
        d.QDateFrom->setDate(QDate(2026, 12, 20));
        return true;
    };
    form->ActQuery->Execute();
    EXPECT_EQ(form->FDateFrom->date(), QDate(2026, 12, 20));
    // One of the three records lies before the 20th. The last case above left no rows, so finding
    // two here also shows that its amount and party were not carried into this query.
    EXPECT_EQ(form->datasetResult.RecordCount(), 2);

    struct Fault {
        const char *com, *account, *sumFrom, *sumTo;
        const char* message;
    };
    // A missing account has its own message, and another when the company is missing too. The last
    // two have both, so the check gets as far as the amounts: 200 to 100 is inverted, and "abc" is
    // no number.
    const Fault faults[] = {{"01", "", "", "", "必须选择账号查询"},
                            {"", "", "", "", "必须选择公司、账号查询"},
                            {"01", "GSYH01", "200", "100", "最大金额不能小于最小金额"},
                            {"01", "GSYH01", "abc", "", "金额必须是数字！"}};
    for (const Fault& f : faults) {
        // Built without the form, from conditions that start with company and account. Check
        // returns its message as text, so no message box has to be answered.
        TBankRecordQueryDialog d(*dm, {QString::fromLatin1(f.com), QString::fromLatin1(f.account), {}, {}, {}, {}, {}, {}, {}});
        d.SumFrom->setText(QString::fromLatin1(f.sumFrom));
        d.SumTo->setText(QString::fromLatin1(f.sumTo));
        EXPECT_EQ(d.Check(), QString::fromUtf8(f.message)) << f.message;
    }
}

TEST_P(BankRecordsFormTest, AnOperatorBarredFromAmountsSeesNoneOfThem)
{
    // Withholds only Money for this login and this object; the other two rights stay granted. The
    // row goes in before the window is opened, so the form meets the restriction from the start.
    direct(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, Money, Num, Cost) VALUES (%1, %2, 0, 1, 1)")
               .arg(seed::seeded::CashierLoginId)
               .arg(schema::declarations::BankRecordsObject));
    auto form = records();
    ASSERT_TRUE(form);
    // The restriction hides amounts, not records: all three are still listed.
    ASSERT_EQ(form->datasetResult.RecordCount(), 3);
    for (const char* f : {"BankSquareSum", "Balance"}) {
        EXPECT_FALSE(form->datasetResult.FieldByName(QString::fromLatin1(f)).Visible()) << f;
        // The field being invisible is not enough; the grid must not hold a column for it either.
        for (int i = 0; i < form->gridResult->Columns().Count(); ++i)
            EXPECT_NE(form->gridResult->Columns()[i].FieldName(), QString::fromLatin1(f));
    }
    // Columns that carry no amount stay as they were.
    EXPECT_TRUE(form->datasetResult.FieldByName(QStringLiteral("SquareManTempName")).Visible());
    EXPECT_FALSE(form->FBalance->isVisible());
    EXPECT_FALSE(form->Totals->text().contains(u"1,280")) << form->Totals->text().toStdString();
}

} // namespace

ORVIA_BOTH_BACKENDS(BankRecordsFormTest);
