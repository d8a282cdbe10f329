// The sales invoice books: registering a book makes an invoice per number of
// its range, ranges never overlap, a book with a used invoice stays as it is,
// and logging out and voiding go through the data server with the invoices'
// states.
#include "tests/modules/sales/SalesFixture.h"

#include "framework/data/bills/BillSql.h"
#include "platform/ui/Screenshot.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/sales/invoices/TTBB003Form.h"
#include "modules/sales/invoices/TTBB003InputRule.h"
#include "modules/sales/invoices/TTBB005Form.h"

#include <QLabel>
#include <QLineEdit>

using namespace orvia;
using namespace orvia::modules::sales;
using namespace orvia::testing;

namespace {

// Drives the invoice book form and the opening entry form over the seeded data, and checks the
// outcome by reading the tables back through SQL. Tests fill a form with type and save with post,
// whose empty result means success. The questions and messages a form raises go through boxes:
// answers are queued before an action runs and the requests are read after it. Where a rule must
// also hold without a form, the test calls the stored procedure itself, partly over a second login
// with fewer rights.
class InvoiceBooksTest : public SalesTest {
protected:
    // The condition 1=1 lists the books unfiltered, so that tests can locate a book in
    // datasetResult straight away.
    std::unique_ptr<TTBB003Form> books()
    {
        auto form = make<TTBB003Form>();
        form->RunQuery(TSqlCondition().sql(QStringLiteral("1=1")), false, true);
        return form;
    }
    // A new book of company 01 from `start`, `pages` invoices: empty when saved, else the message.
    QString registerBook(TTBB003Form& form, int start, int pages)
    {
        // The placeholder text keeps a refused append apart from a successful save, which gives an
        // empty string.
        if (!form.Action(QStringLiteral("actAppend"))->Execute()) return QStringLiteral("(no append)");
        // The department stands before the receiver on purpose: changing the department clears the
        // receiver, so the other order would lose the typed person.
        for (const auto& [f, v] : {std::pair{"ComNo", "01"}, {"InvTypeNo", "01"}, {"ReceiveDeptNo", "030101"}, {"ReceiveManNo", "0003"}})
            type(form, f, Variant(QString::fromLatin1(v)));
        type(form, "StartNo", Variant(start));
        type(form, "InvPages", Variant(pages));
        return post(form);
    }
    // "number:state" of a book's invoices in number order.
    QString invoices(const QString& book)
    {
        // Besides number and state, each item ends with the invoice's row number in the book, as
        // in 100:WY:1. This lets one comparison check range, states and renumbering together.
        QStringList out;
        for (auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT InvNo, InvStateNo, RowNo FROM TBB004 WHERE InvBookNo = :B ORDER BY InvNo"),
                                         {{QStringLiteral("B"), Variant(book)}});
             !rows->Eof(); rows->Next())
            out << QStringLiteral("%1:%2:%3").arg(rows->Fields(0).AsString(), rows->Fields(1).AsString().trimmed(), rows->Fields(2).AsString());
        return out.join(u' ');
    }
    // Calls the procedure without the form, on the connection given, so a test can try it under
    // another login. LOGOUT is passed a book and VOID an invoice; the argument that does not apply
    // is a null Variant.
    void act(TADOConnection& connection, const char* action, const Variant& book, const Variant& invoice)
    {
        bills::callProcedure(connection, QStringLiteral("SalesInvoiceAction;1"),
                             {{QStringLiteral("@Action"), Variant(QString::fromLatin1(action))},
                              {QStringLiteral("@InvBookNo"), book},
                              {QStringLiteral("@InvNo"), invoice}});
    }
};

// Follows one book from registration through refused neighbours to three edits, and compares the
// invoices in the table after each save that changes the range.
TEST_P(InvoiceBooksTest, ABookMakesAnInvoicePerNumberAndNoTwoBooksShareANumber)
{
    auto form = books();
    EXPECT_EQ(form->Action(QStringLiteral("actAppend"))->text(), QStringLiteral("注册"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("销售发票")) << "phrase 5061";
    // Both codes must lead to the same form class.
    for (const char* code : {"TBB003", "XSFP"}) EXPECT_EQ(GetBillClass(QString::fromLatin1(code)), &TTBB003Form::staticMetaObject) << code;
    // Another receiving department: the receiver is chosen again.
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "ReceiveDeptNo", Variant(QStringLiteral("030101")));
    type(*form, "ReceiveManNo", Variant(QStringLiteral("0003")));
    type(*form, "ReceiveDeptNo", Variant(QStringLiteral("030102")));
    EXPECT_TRUE(form->datasetMaster.FieldByName(QStringLiteral("ReceiveManNo")).IsNull());
    // Queued before the cancel, because the action asks its questions while it runs. The
    // half-filled bill has to go before registerBook appends a fresh one.
    boxes.answers = {IDOK, IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();
    // Start 100 with 3 pages covers 100 to 102.
    ASSERT_EQ(registerBook(*form, 100, 3), QString());
    // The book number is given at save, so it is read back here for the queries that follow.
    const QString book = form->datasetMaster.FieldByName(QStringLiteral("InvBookNo")).AsString().trimmed();
    ASSERT_FALSE(book.isEmpty());
    EXPECT_EQ(invoices(book), QStringLiteral("100:WY:1 101:WY:2 102:WY:3"));
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("sales-invoice-book")).isEmpty());
    // The test types no registrar: the save takes the handler of the current login.
    EXPECT_EQ(text(QStringLiteral("SELECT RegManNo FROM TBB003 WHERE InvBookNo = '%1'").arg(book)), dm->LoginInfo.HandlerNo.trimmed());

    // A range another book holds is refused with its lowest clash; nothing is written.
    const int books = count(QStringLiteral("SELECT COUNT(*) FROM TBB003"));
    // 98 with 5 pages runs to 102 and meets 100, 101 and 102 of the first book; the message names
    // the lowest. In the next case 10000005 and 10000006 are asked for and the first is taken.
    EXPECT_TRUE(registerBook(*form, 98, 5).contains(QStringLiteral("发票号“100”已经存在!")));
    EXPECT_TRUE(registerBook(*form, 10000005, 2).contains(QStringLiteral("发票号“10000005”已经存在!"))) << "the demo book's last number";
    // With 0 pages the range would be empty, so this is refused by its own message and not as a
    // clash.
    EXPECT_EQ(registerBook(*form, 200, 0), QStringLiteral("发票份数必须大于0！"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB003")), books);

    // A change that keeps the range keeps the invoices; a longer range adds the new numbers.
    const QString ids = text(QStringLiteral("SELECT MIN(ID) FROM TBB004 WHERE InvBookNo = '%1'").arg(book));
    form->RunQuery(TSqlCondition().sql(QStringLiteral("1=1")), false, true);
    ASSERT_TRUE(editRow(*form, "InvBookNo", book.toLatin1().constData()));
    type(*form, "Memo", Variant(QStringLiteral("改过")));
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT MIN(ID) FROM TBB004 WHERE InvBookNo = '%1'").arg(book)), ids);
    // The start stays at 100 and the pages grow from 3 to 5, so 103 and 104 are added behind the
    // three invoices already there.
    ASSERT_TRUE(editRow(*form, "InvBookNo", book.toLatin1().constData()));
    type(*form, "InvPages", Variant(5));
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(invoices(book), QStringLiteral("100:WY:1 101:WY:2 102:WY:3 103:WY:4 104:WY:5"));
    ASSERT_TRUE(editRow(*form, "InvBookNo", book.toLatin1().constData()));
    // The range becomes 102 to 103. Numbers outside it (100, 101 and 104) are deleted, and the
    // remaining invoices are numbered from 1 again.
    type(*form, "StartNo", Variant(102));
    type(*form, "InvPages", Variant(2));
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(invoices(book), QStringLiteral("102:WY:1 103:WY:2"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB004 WHERE InvNo IN (100, 101, 104)")), 0);
}

// B01 holds three unused invoices (WY), one used (YY) and one void (ZF). The used one blocks edit
// and delete of the book, while logging out still works and touches just the WY rows.
TEST_P(InvoiceBooksTest, ABookWithAUsedInvoiceIsNeitherChangedNorDeletedAndIsLoggedOutAndBackByItsUnusedInvoices)
{
    auto form = books();
    const QString before = invoices(QStringLiteral("B01"));
    ASSERT_EQ(before, QStringLiteral("10000001:WY:1 10000002:WY:2 10000003:WY:3 10000004:YY:4 10000005:ZF:5"));
    // Cleared first, so that the last request below can only come from the edit.
    boxes.requests.clear();
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("InvBookNo"), Variant(QStringLiteral("B01"))));
    form->Action(QStringLiteral("actEdit"))->Execute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("此单据不能被编辑"));
    form->Action(QStringLiteral("actCancel"))->Execute();
    // The return value is not used here; the refusal is looked for among the boxes, wherever it
    // stands between other questions.
    deleteRow(*form, "InvBookNo", "B01");
    bool refused = false;
    for (const auto& request : boxes.requests) refused = refused || request.text == u"此单据不能删除";
    EXPECT_TRUE(refused);
    // A crafted save is refused on the server as well.
    for (const char* mode : {"MODIFY", "DELETE"})
        EXPECT_THROW(bills::callProcedure(dm->DBConn, QStringLiteral("CheckBillNotTaken;1"),
                                          {{QStringLiteral("@BlKindNo"), Variant(QStringLiteral("TBB003"))},
                                           {QStringLiteral("@BlNo"), Variant(QStringLiteral("B01"))},
                                           {QStringLiteral("@Mode"), Variant(QString::fromLatin1(mode))}}),
                     std::exception)
            << mode;
    // Neither the refused form actions nor the refused calls may have changed an invoice.
    EXPECT_EQ(invoices(QStringLiteral("B01")), before);

    // The invoices of the listed book below the list; choosing one there moves the book's invoice grid to it.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("InvBookNo"), Variant(QStringLiteral("B01"))));
    // Locating only moves the list's cursor; the reload brings in the invoices of the book it now
    // stands on.
    form->ReloadCurrentBill();
    ASSERT_TRUE(form->dataSetResultDetail.Active());
    ASSERT_TRUE(form->dataSetResultDetail.Locate(QStringLiteral("InvNo"), Variant(10000004)));
    EXPECT_EQ(form->dataSetResultDetail.FieldByName(QStringLiteral("InvStateName")).AsString(), QStringLiteral("已使用"));
    EXPECT_EQ(form->dataSetResultDetail.FieldByName(QStringLiteral("CAUnitNo")).AsString().trimmed(), QStringLiteral("0001"))
        << "the customer of its verification";
    // No call in between: locating 10000004 in the lower list has already moved the book's own
    // invoice grid to the same number.
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("InvNo")).AsInteger(), 10000004);
    // Logging out turns the unused invoices only; its undo turns them back.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("InvBookNo"), Variant(QStringLiteral("B01"))));
    // The book is located and loaded again, since the state of the two log-out actions depends on
    // the current bill.
    form->ReloadCurrentBill();
    EXPECT_TRUE(form->Action(QStringLiteral("ActLogOut"))->isEnabled());
    EXPECT_FALSE(form->Action(QStringLiteral("ActUnLogOut"))->isEnabled());
    form->Action(QStringLiteral("ActLogOut"))->Execute();
    // The three WY invoices become ZX. The used and the void one keep their states, which is what
    // lets the undo restore exactly the former picture.
    EXPECT_EQ(invoices(QStringLiteral("B01")), QStringLiteral("10000001:ZX:1 10000002:ZX:2 10000003:ZX:3 10000004:YY:4 10000005:ZF:5"));
    EXPECT_FALSE(form->datasetMaster.FieldByName(QStringLiteral("LogoutDt")).IsNull());
    EXPECT_TRUE(form->Action(QStringLiteral("ActUnLogOut"))->isEnabled());
    // Logged out twice: the server refuses, nothing changes.
    EXPECT_THROW(act(dm->DBConn, "LOGOUT", Variant(QStringLiteral("B01")), Variant()), std::exception);
    form->Action(QStringLiteral("ActUnLogOut"))->Execute();
    EXPECT_EQ(invoices(QStringLiteral("B01")), before);
    // The undo also clears what logging out recorded: the date on the book and the handler on the
    // invoice.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT LogoutDt FROM TBB003 WHERE InvBookNo = 'B01'")).isNull());
    EXPECT_TRUE(scalar(QStringLiteral("SELECT HandleManNo FROM TBB004 WHERE InvNo = 10000001")).isNull());
}

// A verification ties invoices to an opening entry, a delivery and a contract. Voiding takes its
// invoices away one at a time, and the records are freed only when the last invoice is gone.
TEST_P(InvoiceBooksTest, VoidingTheLastInvoiceOfAVerificationFreesWhatItHeldAndOnlyTheOperationsHolderMayVoid)
{
    // Verification 7 holds invoices 10000004 and 10000003 (used), an opening entry, a delivery and a contract.
    direct(QStringLiteral("INSERT INTO TBB006 (InvVerifyNo, ComNo, CAUnitNo) VALUES (7, '01', '0001')"));
    // 10000003 is unused in the seeded book. It is made used here so that the verification has two
    // invoices and the first void leaves one behind.
    direct(QStringLiteral("UPDATE TBB004 SET InvVerifyNo = 7, InvStateNo = 'YY' WHERE InvNo IN (10000003, 10000004)"));
    direct(QStringLiteral("INSERT INTO TBB005 (StartNo, ComNo, CAUnitNo, InvVerifyNo) VALUES ('QC-7', '01', '0001', 7)"));
    // Takes the lowest delivery number present, so the test needs no fixed seeded bill. The number
    // is compared as text on this table.
    direct(QStringLiteral("UPDATE TBC003 SET InvVerifyNo = '7' WHERE BlNo = (SELECT MIN(BlNo) FROM TBC003 WHERE BlKindNo = 'TBC003')"));
    direct(QStringLiteral("INSERT INTO TBC046 (BlKindNo, BlNo, InvVerifyNo) VALUES ('TBC046_3', 'HT-7', 7)"));
    // The form is made after the direct writes, so the rows it loads already carry verification 7.
    auto form = books();
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("InvBookNo"), Variant(QStringLiteral("B01"))));
    form->ReloadCurrentBill();
    // Voids one invoice through the form: it stands on the invoice, queues the answer, runs the
    // action and checks the question. A failed ASSERT leaves just this lambda, and the test body
    // goes on.
    const auto voidInvoice = [&](int invoice, int answer) {
        ASSERT_TRUE(form->datasetDetail.Locate(QStringLiteral("InvNo"), Variant(invoice)));
        EXPECT_TRUE(form->Action(QStringLiteral("ActBlankOut"))->isEnabled());
        boxes.requests.clear();
        boxes.answers = {answer};
        form->Action(QStringLiteral("ActBlankOut"))->Execute();
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.first().text, QStringLiteral("是否作废发票号码: %1 ？").arg(invoice));
    };
    // No: nothing changes.
    voidInvoice(10000004, IDNO);
    // Answering no leaves the invoice used.
    EXPECT_EQ(text(QStringLiteral("SELECT InvStateNo FROM TBB004 WHERE InvNo = 10000004")), QStringLiteral("YY"));
    // One of two: only that invoice leaves the verification.
    voidInvoice(10000004, IDYES);
    EXPECT_EQ(text(QStringLiteral("SELECT InvStateNo FROM TBB004 WHERE InvNo = 10000004")), QStringLiteral("ZF"));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT InvVerifyNo FROM TBB004 WHERE InvNo = 10000004")).isNull());
    // 10000003 is still on the verification, so the verification and its opening entry stay.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB006 WHERE InvVerifyNo = 7")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB005 WHERE InvVerifyNo = 7")), 1);
    EXPECT_TRUE(form->Action(QStringLiteral("ActUnBlankOut"))->isEnabled());
    // The last one: the verification goes, its entry, delivery and contract are free.
    voidInvoice(10000003, IDYES);
    // With no invoice left the verification row is deleted, and the number 7 must be gone from the
    // entry, the delivery and the contract alike. A remaining number would point to a verification
    // that no longer exists.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB006 WHERE InvVerifyNo = 7")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB005 WHERE InvVerifyNo = 7")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC003 WHERE InvVerifyNo = '7'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC046 WHERE InvVerifyNo = 7")), 0);
    // A void invoice is voided no more; its undo makes it unused.
    EXPECT_THROW(act(dm->DBConn, "VOID", Variant(), Variant(10000003)), std::exception);
    ASSERT_TRUE(form->datasetDetail.Locate(QStringLiteral("InvNo"), Variant(10000003)));
    boxes.answers = {IDYES};
    form->Action(QStringLiteral("ActUnBlankOut"))->Execute();
    // The undo gives WY and not the former YY, as the verification the invoice was used in is
    // gone.
    EXPECT_EQ(text(QStringLiteral("SELECT InvStateNo FROM TBB004 WHERE InvNo = 10000003")), QStringLiteral("WY"));

    // The demo operator holds neither operation: the server refuses him.
    auto op = connect(Path::Remote);
    // logIn returns 0 on success. The operator gets a connection of his own, so dm keeps its
    // login.
    ASSERT_EQ(logIn(*op, seed::seeded::OperatorLoginId, seededPassword(2)), 0);
    EXPECT_THROW(act(*op, "VOID", Variant(), Variant(10000001)), std::exception);
    EXPECT_THROW(act(*op, "LOGOUT", Variant(QStringLiteral("B01")), Variant()), std::exception);
    // Neither refused call may leave a trace, so the invoice is still unused.
    EXPECT_EQ(text(QStringLiteral("SELECT InvStateNo FROM TBB004 WHERE InvNo = 10000001")), QStringLiteral("WY"));
    // Gives login 2 the handle 2314 on object 3103. After a fresh login the same VOID call,
    // refused above, goes through.
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 3103, '2314')"));
    auto holder = connect(Path::Remote);
    ASSERT_EQ(logIn(*holder, seed::seeded::OperatorLoginId, seededPassword(2)), 0);
    act(*holder, "VOID", Variant(), Variant(10000001));
    EXPECT_EQ(text(QStringLiteral("SELECT InvStateNo FROM TBB004 WHERE InvNo = 10000001")), QStringLiteral("ZF"));
}

// Covers the opening entries from the totals under the list to numbering, refusal and deletion.
// Entry QC01 belongs to a verification and is therefore locked, while the entry made here has
// none.
TEST_P(InvoiceBooksTest, OpeningEntriesAreNumberedTotalledAndKeptOnceAVerificationCoversThem)
{
    auto form = make<TTBB005Form>();
    // The form lists its entries as soon as it is made; the test runs no query before this.
    ASSERT_TRUE(form->datasetResult.Active());
    EXPECT_EQ(form->datasetResult.RecordCount(), 4);
    // The total splits into covered and open entries: 1,130.00 + 1,700.00 = 2,830.00.
    EXPECT_EQ(form->SumLabel->text(), QStringLiteral("2,830.00"));
    EXPECT_EQ(form->PaySumLabel->text(), QStringLiteral("1,130.00")) << "the two entries of verification 1";
    EXPECT_EQ(form->UnPaySumLabel->text(), QStringLiteral("1,700.00"));

    // A new entry needs its party, bill and amount, and is numbered at save.
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "ComNo", Variant(QStringLiteral("01")));
    type(*form, "SquareManTypeNo", Variant(QStringLiteral("WLDW")));
    EXPECT_FALSE(post(*form).isEmpty()) << "party, bill and amount missing";
    // Starts over with a new entry after the refused one, so no half-typed value is carried into
    // the save that must succeed.
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    for (const auto& [f, v] : {std::pair{"ComNo", "01"}, {"SquareManTypeNo", "WLDW"}, {"CAUnitNo", "0002"}, {"BlNo", "2025XS009"}})
        type(*form, f, Variant(QString::fromLatin1(v)));
    type(*form, "Sum", Variant(250));
    ASSERT_EQ(post(*form), QString());
    // The number is given at save, so the row is found by its bill number.
    const QString number = text(QStringLiteral("SELECT StartNo FROM TBB005 WHERE BlNo = '2025XS009'"));
    EXPECT_FALSE(number.isEmpty());

    // A covered entry is neither changed nor deleted, in the form or on the server.
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("StartNo"), Variant(QStringLiteral("QC01"))));
    boxes.requests.clear();
    form->Action(QStringLiteral("actEdit"))->Execute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.first().text, QStringLiteral("此单据不能被编辑"));
    // The refusal must also keep the form out of the edit state, or fields could still be typed
    // over.
    EXPECT_NE(form->GetFormState(), FormStates::Edit);
    deleteRow(*form, "StartNo", "QC01");
    bool refused = false;
    // This form words its refusal differently from the book form, so the two texts are not
    // interchangeable.
    for (const auto& request : boxes.requests) refused = refused || request.text == u"此单据不能被删除!";
    EXPECT_TRUE(refused);
    // The same rule asked of the server directly, this time for the kind TBB005.
    EXPECT_THROW(bills::callProcedure(dm->DBConn, QStringLiteral("CheckBillNotTaken;1"),
                                      {{QStringLiteral("@BlKindNo"), Variant(QStringLiteral("TBB005"))},
                                       {QStringLiteral("@BlNo"), Variant(QStringLiteral("QC01"))},
                                       {QStringLiteral("@Mode"), Variant(QStringLiteral("DELETE"))}}),
                 std::exception);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB005 WHERE StartNo = 'QC01'")), 1);
    // An uncovered one is deleted.
    EXPECT_EQ(deleteRow(*form, "StartNo", number.toLatin1().constData()), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB005 WHERE BlNo = '2025XS009'")), 0);
    // A typed opening number is the whole condition.
    form->wwDBEdit6->setText(QStringLiteral("QC03"));
    form->wwDBEdit7->setText(QStringLiteral("nothing"));
    form->Query();
    EXPECT_EQ(form->datasetResult.RecordCount(), 1);
    EXPECT_EQ(form->UnPaySumLabel->text(), QStringLiteral("500.00"));
}

} // namespace

// TEST_P bodies run only for the parameters their suite is instantiated with, so the fixture has
// to be named here.
ORVIA_BOTH_BACKENDS(InvoiceBooksTest);
