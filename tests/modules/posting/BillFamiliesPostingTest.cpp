// What the voucher builder makes of each family's bills, asked as the
// posting windows ask it: per bill with the receivable merged per customer,
// a return (linked ones too) on the other side, fund bills by their receipt and payment kind or
// by company account, transfers, expense claims by their expense subject, adjustments;
// and its refusals, each with its code. Then the expense and adjustment
// posting windows beside the other three: a posted bill leaves the list of
// every family and comes back, ticked, only while its voucher is edited; a
// bill of a closed business month still posts.
#include "tests/modules/posting/PostingFixture.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "modules/ledger/posting/TCreateVoucher.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

using namespace orvia;
using namespace orvia::modules::ledger;
using namespace orvia::testing;

namespace {

// Checks how bills become voucher rows, first at the stored procedure and then through the posting
// windows. The helpers write templates, bills and the mode setting straight into the tables;
// build() sends a list of bills to CreateVoucher and turns the result into short texts that are
// compared whole. The window tests take such bills through the forms' own calls, such as Tick,
// PostVoucher and EditVoucher, and look at the list in between. The tables are shared state: the
// first test empties them before each case, while the others enter their bills in an order their
// expected lists depend on.
struct Row {
    int group;
    // 1 or -1, stored as JDOrientation. Templates read by company account carry 0, as there the
    // bill itself decides the side.
    int side;
    const char* subject;
    const char* amount;
    // Rows with this mark are added up over the bills of one customer; the others stay one row per
    // bill.
    bool unite = false;
};

class BillFamiliesPostingTest : public PostingTest {
protected:
    // A template as the template window stores it.
    void templ(const char* kind, std::initializer_list<Row> rows, const char* field = "", int fieldType = 0)
    {
        // The number is one more than the templates present, so it holds as long as templates are
        // taken away all together: dropping T1 out of T1 and T2 would give T2 a second time.
        const int no = count(QStringLiteral("SELECT COUNT(*) FROM TAC031")) + 1;
        // Without a field both BlField and FieldType are NULL, and the template holds for the kind
        // as a whole; with one it holds for the bills whose value matches, such as payment kind 3
        // for ("3", 1).
        direct(QStringLiteral("INSERT INTO TAC031 (TemplateNo, BlKindNo, BlField, FieldType) VALUES ('T%1', '%2', %3, %4)")
                   .arg(no)
                   .arg(QString::fromLatin1(kind), *field ? u'\'' + QString::fromLatin1(field) + u'\'' : QStringLiteral("NULL"),
                        fieldType ? QString::number(fieldType) : QStringLiteral("NULL")));
        int rowNo = 0;
        for (const Row& r : rows)
            direct(QStringLiteral("INSERT INTO TAC032 (TemplateNo, RowMark, RowNo, JDOrientation, AcctSubjectNo, SumOrigin, UniteMark, Brief) "
                                  "VALUES ('T%1', %2, %3, %4, '%5', '%6', %7, 'b')")
                       .arg(no)
                       .arg(r.group)
                       .arg(++rowNo)
                       .arg(r.side)
                       .arg(QString::fromLatin1(r.subject), QString::fromLatin1(r.amount), QString::number(r.unite ? 1 : 0)));
    }
    // Replaces the whole setting text, so a caller has to name every family again and not just the
    // one it switches.
    void modes(const char* text) { direct(QStringLiteral("UPDATE TAS007 SET CfgText = '%1' WHERE CfgNo = 'TAC031'").arg(QString::fromLatin1(text))); }
    void receipt(const char* no, int sum, const char* payKind, const char* account = "A1", const char* kind = "TCB001_1")
    {
        direct(QStringLiteral("INSERT INTO TCB001 (BlKindNo, GathBN, ComNo, SquareDt, SquareSum, SquareManTypeNo, SquareManNo, GathPayTypeNo, "
                              "OtherGathPayClsNo, AccountNo, BlProcStateNo) VALUES ('%1', '%2', 'C1', '2026-03-12 00:00:00.000', %3, 'WLDW', 'U1', "
                              "'%4', 'T1', '%5', 'END')")
                   .arg(QString::fromLatin1(kind), QString::fromLatin1(no))
                   .arg(sum)
                   .arg(QString::fromLatin1(payKind), QString::fromLatin1(account)));
    }
    void payment(const char* no, int sum, const char* payKind)
    {
        direct(QStringLiteral("INSERT INTO TCB002 (BlKindNo, PayBN, ComNo, SquareDt, SquareSum, SquareManTypeNo, SquareManNo, GathPayTypeNo, "
                              "AccountNo, BlProcStateNo) VALUES ('TCB002_1', '%1', 'C1', '2026-03-13 00:00:00.000', %2, 'WLDW', 'U1', '%3', 'A1', 'END')")
                   .arg(QString::fromLatin1(no))
                   .arg(sum)
                   .arg(QString::fromLatin1(payKind)));
    }
    // ExpenseSum is derived as untaxed plus tax, so 100 and 6 store 106 and a template can split
    // the claim without a difference. The state is REA, where receipts, payments and adjustments
    // have END.
    void claim(const char* no, int unTaxed, int tax, const char* subject)
    {
        direct(QStringLiteral("INSERT INTO TCA004 (ChargeExpenseNo, ComNo, DeptNo, EmpNo, RecDt, SquareManTypeNo, SquareManNo, ExpenseSum, "
                              "StockTax, UnTxSum, BudgetSubjectNo, BlProcStateNo) VALUES ('%1', 'C1', 'D1', 'E1', '2026-03-14 00:00:00.000', "
                              "'WLDW', 'U1', %2, %3, %4, '%5', 'REA')")
                   .arg(QString::fromLatin1(no))
                   .arg(unTaxed + tax)
                   .arg(tax)
                   .arg(unTaxed)
                   .arg(QString::fromLatin1(subject)));
    }
    void adjustment(const char* no, int sum, const char* payKind)
    {
        direct(QStringLiteral("INSERT INTO TCB005 (BlKindNo, AdjustBlNo, ComNo, SquareDt, SquareSum, SquareManTypeNo, SquareManNo, GathPayTypeNo, "
                              "BlProcStateNo) VALUES ('TCB005', '%1', 'C1', '2026-03-15 00:00:00.000', %2, 'WLDW', 'U1', '%3', 'END')")
                   .arg(QString::fromLatin1(no))
                   .arg(sum)
                   .arg(QString::fromLatin1(payKind)));
    }

    void invoice(const char* no, int unTaxed, int tax)
    {
        direct(QStringLiteral("INSERT INTO TBA004 (BlNo, ComNo, SquareManTypeNo, CAUnitNo, InvNo, InvSum, UnTxSum, Tax, RecDt) "
                              "VALUES ('%1', 'C1', 'WLDW', 'U1', 'N-%1', %2, %3, %4, '2026-03-11 00:00:00.000')")
                   .arg(QString::fromLatin1(no))
                   .arg(unTaxed + tax)
                   .arg(unTaxed)
                   .arg(tax));
    }

    // Serves for the result and for the expectation. Whatever a case leaves out stays 0 or empty,
    // so a case that gives a code and a message also demands that no rows and no links come back.
    struct Built {
        int code = 0;
        QString message;
        QStringList rows;  // "subject side sum party"
        QStringList links; // "row <- kind no line"
    };
    // The builder asked through the data server as TCreateVoucher asks it.
    Built build(const std::vector<std::pair<const char*, const char*>>& bills)
    {
        QStringList keys;
        // One bill is kind, tab, number, and the bills are parted by line feeds. The expected rows
        // and their numbers follow the order given here.
        for (const auto& [kind, no] : bills) keys << QString::fromLatin1(kind) + u'\t' + QString::fromLatin1(no);
        TADOStoredProc proc;
        proc.SetConnection(&dm->DBConn);
        proc.SetProcedureName(QStringLiteral("CreateVoucher"));
        // Nothing here declares a parameter by hand, so Refresh has to come before the first
        // ParamByName.
        proc.Parameters().Refresh();
        proc.Parameters().ParamByName(QStringLiteral("@Bills")).SetValue(Variant(keys.join(u'\n')));
        proc.Parameters().ParamByName(QStringLiteral("@ErrorMess")).SetValue(Variant(QString()));
        proc.Open();
        Built out;
        out.code = proc.Parameters().ParamByName(QStringLiteral("@RETURN_VALUE")).Value.toInt();
        // The first character is dropped before comparing; an empty text stays empty, so a success
        // yields an empty message.
        out.message = proc.Parameters().ParamByName(QStringLiteral("@ErrorMess")).Value.toStringOr(QString()).mid(1);
        const auto f = [&proc](const char* name) { return proc.FieldByName(QString::fromLatin1(name)).AsString().trimmed(); };
        // Rows and links come back in one result, told apart by Type. In a link the columns are
        // used for other things: TemplateNo holds the bill's kind, SubjectNo its number and
        // ShiftToRowMark its line. The trim at the end of a row removes the blank left where a
        // subject has no party, so it reads S6001 -1 100.
        for (proc.First(); !proc.Eof(); proc.Next())
            if (proc.FieldByName(QStringLiteral("Type")).AsBoolean())
                out.links << f("RowMark") + QStringLiteral(" <- ") + f("TemplateNo") + u' ' + f("SubjectNo") + u' ' + f("ShiftToRowMark");
            else
                out.rows << QStringList{f("SubjectNo"), f("JDOrientation"), f("TxSum"), f("SquareManNo")}.join(u' ').trimmed();
        return out;
    }
};

TEST_P(BillFamiliesPostingTest, EachFamilyBuildsItsRowsAndLinksByItsTemplatesAndModes)
{
    const struct Case {
        const char* what;
        std::function<void()> setUp;
        std::vector<std::pair<const char*, const char*>> bills;
        Built expected;
    } cases[] = {
        {"per bill: the receivable merged per customer, a return on the other side",
         [&] {
             // XS1 has 113 and XS2 226 + 56 = 282, together 395 on the one receivable row of U1.
             // Revenue and tax stay per bill, with XS2's two lines added up to 250 and 32. U2
             // opens a new receivable at row 6, and the return, though of U1 again, is not netted
             // but starts at row 9 with its sides turned. The links name the receivable row each
             // bill line went into.
             templ("TBC003", {{1, 1, "S1122", "TxSum", true}, {2, -1, "S6001", "UnTxSum"}, {3, -1, "S2221", "Tax"}});
             sale("TBC003", "XS1", {{"P1", 100, 13}});
             sale("TBC003", "XS2", {{"P1", 200, 26}, {"P2", 50, 6}});
             sale("TBC003", "XS3", {{"P2", 10, 1}});
             direct(QStringLiteral("UPDATE TBC003 SET CAUnitNo = 'U2' WHERE BlNo = 'XS3'"));
             sale("TBC003_2", "XT1", {{"P1", 100, 13}});
         },
         {{"TBC003", "XS1"}, {"TBC003", "XS2"}, {"TBC003", "XS3"}, {"TBC003_2", "XT1"}},
         {0, {},
          {"S1122 1 395 U1", "S6001 -1 100", "S2221 -1 13", "S6001 -1 250", "S2221 -1 32", "S1122 1 11 U2", "S6001 -1 10", "S2221 -1 1",
           "S1122 -1 113 U1", "S6001 1 100", "S2221 1 13"},
          {"1 <- TBC003 XS1 1", "1 <- TBC003 XS2 1", "1 <- TBC003 XS2 2", "6 <- TBC003 XS3 1", "9 <- TBC003_2 XT1 1"}}},
        {"a linked return and a linked purchase return on the other sides, as returns",
         [&] {
             // No template is entered for TBC003_5 or TBC001_4: they are built from those of
             // TBC003 and TBC001 with the sides turned, so the 1 of S1122 becomes -1 for the 113
             // of GT1.
             templ("TBC003", {{1, 1, "S1122", "TxSum"}, {2, -1, "S6001", "UnTxSum"}});
             templ("TBC001", {{1, 1, "S1405", "TxSum"}, {2, -1, "S2202", "TxSum"}});
             sale("TBC003_5", "GT1", {{"P1", 100, 13}});
             bill("TBC001", "TBC002", "TBC001_4", "GJT1", {{"P1", 50, 0}});
         },
         {{"TBC003_5", "GT1"}, {"TBC001_4", "GJT1"}},
         {0, {}, {"S1122 -1 113 U1", "S6001 1 100", "S1405 -1 50", "S2202 1 50 U1"}, {"1 <- TBC003_5 GT1 1", "3 <- TBC001_4 GJT1 1"}}},
        {"a fund bill by its kind and by its receipt and payment kind",
         [&] {
             // The general template and the one matching payment kind 3 are used together: 500 on
             // S1405 comes from the first, 500 on S1122 from the second.
             templ("TCB001_1", {{1, 1, "S1405", "SquareSum"}});
             templ("TCB001_1", {{2, -1, "S1122", "SquareSum"}}, "3", 1);
             templ("TCB001_1", {{3, -1, "S6001", "SquareSum"}}, "9", 1); // another kind's
             receipt("SK1", 500, "3");
         },
         {{"TCB001_1", "SK1"}},
         {0, {}, {"S1405 1 500", "S1122 -1 500 U1"}, {"1 <- TCB001_1 SK1 1"}}},
        {"fund bills by company account: the account's side by the money's way, the counter side the other",
         [&] {
             // ZJCZ=1 makes the builder take fund bills by account: the WLLX template is found by
             // payment kind 3, the GSZH one by account A1. Both have side 0, so the receipt puts
             // A1's subject on 1 and the counter side on -1, and the payment the other way round.
             modes("TBC001=0,TBC003=0,TBC003_4=0,ZJCZ=1,TBC028=0");
             templ("TCB001_1", {{1, 1, "S6001", "SquareSum"}}); // not read by account
             templ("WLLX", {{1, 0, "S1122", "SquareSum"}}, "3", 1);
             templ("GSZH", {{1, 0, "S1405", "SquareSum"}}, "A1", 7);
             receipt("SK1", 500, "3");
             payment("FK1", 200, "3");
         },
         {{"TCB001_1", "SK1"}, {"TCB002_1", "FK1"}},
         {0, {}, {"S1122 -1 500 U1", "S1405 1 500", "S1122 1 200 U1", "S1405 -1 200"}, {"1 <- TCB001_1 SK1 1", "3 <- TCB002_1 FK1 1"}}},
        {"a transfer between accounts by its kind's template",
         [&] {
             templ("TCB007_1", {{1, 1, "S1405", "SquareSum"}, {2, -1, "S6001", "SquareSum"}});
             direct(QStringLiteral("INSERT INTO TCB007 (ConvAccountBlNo, BlKindNo, ComNo, SquareDt, SquareSum, BlProcStateNo) "
                                   "VALUES ('ZH1', 'TCB007_1', 'C1', '2026-03-16 00:00:00.000', 300, 'END')"));
         },
         {{"TCB007_1", "ZH1"}},
         {0, {}, {"S1405 1 300", "S6001 -1 300"}, {"1 <- TCB007_1 ZH1 1"}}},
        {"an expense claim by its kind and its expense subject",
         [&] {
             // The first template fits the kind and gives the total, 106; the second fits subject
             // F1 and splits it into 100 and 6, so the two sides balance.
             templ("TCA004", {{1, -1, "S2202", "ExpenseSum"}});
             templ("TCA004", {{2, 1, "S6401", "UnTxSum"}, {3, 1, "S2221", "StockTax"}}, "F1", 2);
             claim("BX1", 100, 6, "F1");
         },
         {{"TCA004", "BX1"}},
         {0, {}, {"S2202 -1 106 U1", "S6401 1 100", "S2221 1 6"}, {"1 <- TCA004 BX1 1"}}},
        {"an adjustment of a negative amount on the other sides",
         [&] {
             // With -50 the template's 1 becomes -1 and its -1 becomes 1, and both rows carry 50
             // without the sign.
             templ("TCB005", {{1, 1, "S1122", "SquareSum"}});
             templ("TCB005", {{2, -1, "S2202", "SquareSum"}}, "1", 1);
             adjustment("TZ1", -50, "1");
         },
         {{"TCB005", "TZ1"}},
         {0, {}, {"S1122 -1 50 U1", "S2202 1 50 U1"}, {"1 <- TCB005 TZ1 1"}}},
        {"a purchase invoice, its head its one line",
         [&] {
             templ("TBA004", {{1, 1, "S1405", "UnTxSum"}, {2, 1, "S2221", "Tax"}, {3, -1, "S2202", "TxSum"}});
             invoice("FP1", 100, 13);
         },
         {{"TBA004", "FP1"}},
         {0, {}, {"S1405 1 100", "S2221 1 13", "S2202 -1 113 U1"}, {"1 <- TBA004 FP1 1"}}},
        {"a kind without a template", [&] { sale("TBC003", "XS1", {{"P1", 100, 13}}); }, {{"TBC003", "XS1"}},
         {1, QStringLiteral("单据种类“销货单”还没有设置出账模板。")}},
        {"by company account without the account's template",
         [&] {
             // The counter side would be found, but the account template is for A2 and the receipt
             // is on A1, so the bill is refused with code 2.
             modes("TBC001=0,TBC003=0,TBC003_4=0,ZJCZ=1,TBC028=0");
             templ("WLLX", {{1, 0, "S1122", "SquareSum"}}, "3", 1);
             templ("GSZH", {{1, 0, "S1405", "SquareSum"}}, "A2", 7);
             receipt("SK1", 500, "3");
         },
         {{"TCB001_1", "SK1"}},
         {2, QStringLiteral("单据“现金收款单 SK1”的公司账户还没有设置出账模板。")}},
        {"a stopped subject",
         [&] {
             // The message names T1, which holds because the templates were emptied first and this
             // is the first one entered.
             templ("TCA004", {{1, -1, "S6602", "ExpenseSum"}});
             claim("BX1", 100, 6, "F1");
         },
         {{"TCA004", "BX1"}},
         {3, QStringLiteral("出账模板T1的会计科目“6602 停用科目”不存在、不是末级科目或已停用。")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Numbers such as XS1 and SK1 return in several cases, and a template left over would add
        // rows to the next one.
        for (const char* table : {"TAC031", "TAC032", "TBC001", "TBC002", "TBC003", "TBC004", "TCB001", "TCB002", "TCB007", "TCA004", "TCB005", "TBA004"})
            direct(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
        // Two cases switch ZJCZ to 1, so the modes are put back before each set-up.
        modes("TBC001=0,TBC003=0,TBC003_4=0,ZJCZ=0,TBC028=0");
        c.setUp();
        const Built got = build(c.bills);
        EXPECT_EQ(got.code, c.expected.code);
        EXPECT_EQ(got.message, c.expected.message);
        EXPECT_EQ(got.rows, c.expected.rows);
        EXPECT_EQ(got.links, c.expected.links);
    }
}

TEST_P(BillFamiliesPostingTest, APostedBillIsListedByNoFamilyButWhileItsVoucherIsEdited)
{
    templ("TBC001", {{1, 1, "S1405", "TxSum"}, {2, -1, "S2202", "TxSum"}});
    templ("TBC003", {{1, 1, "S1122", "TxSum"}, {2, -1, "S6001", "TxSum"}});
    templ("TCA004", {{1, 1, "S6401", "ExpenseSum"}, {2, -1, "S2202", "ExpenseSum"}});
    templ("TCB001_1", {{1, 1, "S1405", "SquareSum"}, {2, -1, "S1122", "SquareSum"}});
    templ("TCB005", {{1, 1, "S1122", "SquareSum"}, {2, -1, "S2202", "SquareSum"}});
    bill("TBC001", "TBC002", "TBC001", "JH1", {{"P1", 100, 13}});
    sale("TBC003", "XS1", {{"P1", 100, 13}});
    claim("BX1", 100, 6, "F1");
    claim("BX2", 10, 0, "F1");
    direct(QStringLiteral("UPDATE TCA004 SET BlProcStateNo = 'MAK' WHERE ChargeExpenseNo = 'BX2'")); // not in force
    receipt("SK1", 500, "4"); // of a pay type only the fund window posts
    adjustment("TZ1", 50, "1");
    adjustment("TZ2", 50, "1");
    direct(QStringLiteral("UPDATE TCB005 SET ComNo = 'C2' WHERE AdjustBlNo = 'TZ2'")); // another company's
    // March is closed for business, funds and expenses: its bills still post (the ledger's month is open).
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, OperationCheckoutState, MoneyCheckoutState, ChargeCheckoutState) "
                          "VALUES ('C1', 2026, 3, 1, 1, 1)"));

    // Takes one bill through a window from listed to posted, edited and let go. An ASSERT in here
    // leaves this lambda alone, so the next check still runs. vouchers is the number the window
    // should show after the posting.
    const auto check = [&](auto form, const char* kind, const char* no, const char* type, int vouchers = 1) {
        SCOPED_TRACE(form->Variant_().code.toStdString());
        const QString bill = QString::fromLatin1(kind) + u' ' + QString::fromLatin1(no);
        // The list must be this one bill, which also proves that BX2, not in force, and TZ2 of the
        // other company are left out of their windows.
        ASSERT_EQ(listed(*form), QStringList{bill});
        ASSERT_TRUE(form->Tick(QString::fromLatin1(kind), QString::fromLatin1(no)));
        // The preset text would survive if the voucher window was not opened, so the empty message
        // expected below also proves that it was.
        QString message = QStringLiteral("(not shown)");
        form->runVoucherForm = confirm(message);
        ASSERT_TRUE(form->PostVoucher()) << message.toStdString();
        EXPECT_EQ(message, QString());
        EXPECT_EQ(text(QStringLiteral("SELECT OutAccountTypeNo FROM TCC007 WHERE BlNo = '%1'").arg(QString::fromLatin1(no))), QString::fromLatin1(type));
        EXPECT_TRUE(listed(*form).isEmpty());
        ASSERT_EQ(form->Vouchers.RecordCount(), vouchers);
        // count() fetches a VoucherID here and not a number of rows. The right voucher has to be
        // looked up, as the window shows two of them in the invoice check.
        ASSERT_TRUE(form->Vouchers.Locate(QStringLiteral("VoucherID"),
                                          Variant(count(QStringLiteral("SELECT VoucherID FROM TCC007 WHERE BlNo = '%1'").arg(QString::fromLatin1(no))))));
        form->EditVoucher(form->Vouchers.FieldByName(QStringLiteral("VoucherID")).AsInteger());
        EXPECT_EQ(listed(*form), QStringList{bill});
        EXPECT_EQ(form->TickedCount(), 1);
        // 0 ends the editing, and the bill must leave the list again although it was just ticked
        // in it.
        form->EditVoucher(0);
        EXPECT_TRUE(listed(*form).isEmpty());
    };
    check(posting<TTCC007_1Form>(), "TBC001", "JH1", "1");
    // A purchase invoice is kept, not approved: it is listed once it is there.
    templ("TBA004", {{1, 1, "S1405", "UnTxSum"}, {2, 1, "S2221", "Tax"}, {3, -1, "S2202", "TxSum"}});
    // Entered only after JH1 was checked, as the same window lists invoices and goods receipts and
    // the check wants a single bill. JH1's voucher is still there, which makes two.
    invoice("FP1", 100, 13);
    check(posting<TTCC007_1Form>(), "TBA004", "FP1", "1", 2);
    check(posting<TTCC007_3Form>(), "TBC003", "XS1", "2");
    check(posting<TTCC007_2Form>(), "TCA004", "BX1", "3");
    check(posting<TTCC007_4Form>(), "TCB001_1", "SK1", "4");
    check(posting<TTCC007_5Form>(), "TCB005", "TZ1", "5");
    EXPECT_EQ(rows(QStringLiteral("SELECT ShiftToType, BlNum FROM TCC001 ORDER BY ShiftToType")),
              (QStringList{QStringLiteral("1 | 1"), QStringLiteral("1 | 1"), QStringLiteral("2 | 1"), QStringLiteral("3 | 1"), QStringLiteral("4 | 1"), QStringLiteral("5 | 1")}));
}

// While an adjustment voucher is chosen, the parts of the adjustment under
// the cursor stand beside the list; browsing the vouchers shows none.
TEST_P(BillFamiliesPostingTest, TheAdjustmentWindowShowsThePartsOfTheAdjustmentUnderTheCursor)
{
    adjustment("TZ1", 50, "1");
    adjustment("TZ2", 80, "1");
    // The last part bears TZ2's number under kind TCB001_1. Its 999 would show up at once if the
    // parts were looked up by number alone.
    direct(QStringLiteral("INSERT INTO TCB006 (BlKindNo, AdjustBlNo, RowNo, SquareManTypeNo, SquareManNo, SquareSum, GathPayTypeNo) VALUES "
                          "('TCB005', 'TZ1', 1, 'WLDW', 'U1', 30, '1'), ('TCB005', 'TZ1', 2, 'WLDW', 'U1', 20, '1'), "
                          "('TCB005', 'TZ2', 1, 'WLDW', 'U1', 80, '1'), ('TCB001_1', 'TZ2', 1, 'WLDW', 'U1', 999, '1')"));
    auto form = make<TTCC007_5Form>(1100, 700);
    form->ComNo->setCurrentIndex(form->ComNo->findData(QStringLiteral("C1")));
    const auto parts = [&] {
        QStringList out;
        for (form->AdjustDetails.First(); !form->AdjustDetails.Eof(); form->AdjustDetails.Next())
            out << form->AdjustDetails.FieldByName(QStringLiteral("AdjustBlNo")).AsString().trimmed() + u' ' +
                       form->AdjustDetails.FieldByName(QStringLiteral("SquareSum")).AsCurrency().toString();
        return out;
    };
    EXPECT_TRUE(parts().isEmpty());
    // Plays the user in the condition window and has to be in place before Append. The days span
    // the whole of March, in which both adjustments fall.
    form->runFilterWindow = [](QDialog& window) {
        window.findChild<QDateEdit*>(QStringLiteral("BeginDt"))->setDate(QDate(2026, 3, 1));
        window.findChild<QDateEdit*>(QStringLiteral("EndDt"))->setDate(QDate(2026, 3, 31));
        window.findChild<QPushButton*>(QStringLiteral("BtnQuery"))->click();
    };
    ASSERT_TRUE(form->Append());
    ASSERT_EQ(listed(*form), (QStringList{QStringLiteral("TCB005 TZ1"), QStringLiteral("TCB005 TZ2")}));
    // The cursor is what selects the parts, so it is placed by Locate and not left where the
    // listing ended.
    ASSERT_TRUE(form->Bills.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("TZ1"))));
    EXPECT_EQ(parts(), (QStringList{QStringLiteral("TZ1 30"), QStringLiteral("TZ1 20")}));
    EXPECT_EQ(form->AdjustDetailCount->text(), QStringLiteral("记录数:2条"));
    // Another kind's part of the same number is not this adjustment's.
    ASSERT_TRUE(form->Bills.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("TZ2"))));
    EXPECT_EQ(parts(), (QStringList{QStringLiteral("TZ2 80")}));
    form->Cancel();
    EXPECT_TRUE(parts().isEmpty());
}

// The condition window's current-account type narrows the receipts,
// payments and adjustments to it; the expense window's expense subject
// narrows to its claims, leaving out the fund bills, which have none.
TEST_P(BillFamiliesPostingTest, TheConditionWindowNarrowsByPayTypeAndExpenseSubject)
{
    // A type already present is kept, so that no number is entered twice; a missing one is added
    // so that findData can find it in the condition window.
    for (const char* type : {"1", "2", "3"})
        if (count(QStringLiteral("SELECT COUNT(*) FROM TAS025 WHERE GathPayKindNo = '%1'").arg(QString::fromLatin1(type))) == 0)
            direct(QStringLiteral("INSERT INTO TAS025 (GathPayKindNo, GathPayKindCode, GathPayKindName, ListSn) VALUES ('%1', '%1', '类型%1', %1)")
                       .arg(QString::fromLatin1(type)));
    direct(QStringLiteral("INSERT INTO TAC001 (ChargeSubjectNo, ChargeSubjectCode, ChargeSubjectName, Nopath) VALUES "
                          "('FX1', 'FX1', '差旅费', '/FX1/'), ('FX2', 'FX2', '办公费', '/FX2/')"));
    receipt("SK1", 100, "1");
    receipt("SK2", 200, "2");
    payment("FK1", 300, "2");
    payment("FK3", 40, "3");
    adjustment("TZ1", 50, "1");
    adjustment("TZ2", 60, "2");
    claim("BX1", 100, 0, "FX1");
    claim("BX2", 20, 0, "FX2");
    // Sets the condition window's answers anew for each call, before Append. Cancel comes first,
    // as the form is still appending from the call before. An empty type or subject asks for no
    // narrowing.
    const auto query = [&](auto& form, const char* payType, const char* subject = "") {
        form.runFilterWindow = [&](QDialog& window) {
            window.findChild<QDateEdit*>(QStringLiteral("BeginDt"))->setDate(QDate(2026, 3, 1));
            window.findChild<QDateEdit*>(QStringLiteral("EndDt"))->setDate(QDate(2026, 3, 31));
            auto* types = window.findChild<QComboBox*>(QStringLiteral("GathPayTypeNo"));
            types->setCurrentIndex(types->findData(QString::fromLatin1(payType)));
            // The funds and adjustment windows have no such box; findChild then gives null and the
            // subject is passed over.
            if (auto* subjects = window.findChild<QComboBox*>(QStringLiteral("BudgetSubject")))
                subjects->setCurrentIndex(subjects->findData(QString::fromLatin1(subject)));
            window.findChild<QPushButton*>(QStringLiteral("BtnQuery"))->click();
        };
        form.Cancel();
        EXPECT_TRUE(form.Append());
        return listed(form);
    };
    auto funds = make<TTCC007_4Form>(1100, 700);
    funds->ComNo->setCurrentIndex(funds->ComNo->findData(QStringLiteral("C1")));
    EXPECT_EQ(query(*funds, ""), (QStringList{QStringLiteral("TCB001_1 SK1"), QStringLiteral("TCB001_1 SK2"), QStringLiteral("TCB002_1 FK1"),
                                             QStringLiteral("TCB002_1 FK3")}));
    EXPECT_EQ(query(*funds, "2"), (QStringList{QStringLiteral("TCB001_1 SK2"), QStringLiteral("TCB002_1 FK1")}));
    auto adjustments = make<TTCC007_5Form>(1100, 700);
    adjustments->ComNo->setCurrentIndex(adjustments->ComNo->findData(QStringLiteral("C1")));
    EXPECT_EQ(query(*adjustments, "1"), (QStringList{QStringLiteral("TCB005 TZ1")}));
    auto expenses = make<TTCC007_2Form>(1100, 700);
    expenses->ComNo->setCurrentIndex(expenses->ComNo->findData(QStringLiteral("C1")));
    // Without a subject the expense window also offers the fund bill of type 3, FK3, but not FK1
    // of type 2.
    EXPECT_EQ(query(*expenses, ""), (QStringList{QStringLiteral("TCB002_1 FK3"), QStringLiteral("TCA004 BX1"), QStringLiteral("TCA004 BX2")}));
    EXPECT_EQ(query(*expenses, "", "FX2"), (QStringList{QStringLiteral("TCA004 BX2")}));
    EXPECT_EQ(funds->findChild<QComboBox*>(QStringLiteral("BudgetSubject")), nullptr) << "only the expense window has expense subjects";
}

ORVIA_BOTH_BACKENDS(BillFamiliesPostingTest);

} // namespace
