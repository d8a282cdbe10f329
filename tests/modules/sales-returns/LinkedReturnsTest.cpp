// The inter-company sales return: pulled from a linked sale of company C9 to
// C8 of the group, it brings the goods back into the selling depot and keeps
// the buying company's paired purchase return, which takes them out of the
// buying depot; the paired bill keeps its number and row marks through edits,
// follows the return's states, and goes with its delete; a receipt of another
// kind naming the same number is left alone; equal companies are refused.
#include "tests/modules/sales-returns/ReturnsFixture.h"

#include "framework/registry/BillClassRegistry.h"
#include "modules/sales-returns/related/TTBC003_5Form.h"
#include "modules/sales-returns/related/TTBC003_5ImportDlg.h"
#include "modules/sales-returns/related/TTBC003_5InputRule.h"

#include <QLineEdit>
#include <QPushButton>

using namespace orvia;
using namespace orvia::modules::sales_returns;
using namespace orvia::testing;

namespace {

// Stages one linked sale seen from both sides: GXA, by which C9 sells out of K9, and GJA, by which
// C8 receives into K8. Both depots start with 10 pieces of 9001, so a return of n pieces must read
// 10 + n in K9 and 10 - n in K8.
class LinkedReturnsTest : public ReturnsTest {
protected:
    void SetUp() override
    {
        ReturnsTest::SetUp();
        // The base SetUp can skip or fail without ending this function, and the inserts below
        // depend on what it prepares.
        if (IsSkipped() || HasFatalFailure()) return;
        const QString today = storedDay(BusinessClock::today());
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C8', 'C8', '华东八公司', 1)"));
        direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, MinusStockMark, StopUseState) VALUES "
                              "('K8', 'K8', '八号库', 'C8', 0, 1)"));
        direct(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum, SepDepotStCost, StCostPrice) VALUES "
                              "('C8', 'K8', '9001', 10, 200, 20)"));
        direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) "
                              "VALUES ('TBC003_5_9', 'GT', '关联退货', 'TBC003_5', 1)"));
        direct(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, DeptNo, EmpNo, CAUnitNo, DepotNo, "
                              "SquareManTypeNo, RecManNo, BlProcStateNo, BlActStateNo) VALUES ('TBC003_3', 'GXA', '%1', '%1', 'C9', 'D9', "
                              "'E9', 'C8', 'K9', 'GS', 'E9', 'REA', 'Active')").arg(today));
        // The amounts agree with each other: 10 x 20 = 200, 200 / 1.13 = 176.99 untaxed, 23.01
        // tax, and cost 10 x 8.85 = 88.5. AddupTurnNum starts at 0 and counts what returns have
        // taken, so 10 pieces are open.
        direct(QStringLiteral("INSERT INTO TBC004 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, Price, TxSum, "
                              "Taxrate, UnTxSum, Tax, SaleCost, AddupTurnNum, AddupTurnTxSum) VALUES ('TBC003_3', 'GXA', 1, 1, '9001', '71', "
                              "10, 20, 200, 0.13, 176.99, 23.01, 88.5, 0, 0)"));
        // The mirror image of the sale, with the companies swapped. Its ShiftTo fields name GXA,
        // and through that link the return learns the buying depot K8, which the sale itself does
        // not hold.
        direct(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, DeptNo, EmpNo, CAUnitNo, DepotNo, "
                              "SquareManTypeNo, RecManNo, BlProcStateNo, BlActStateNo, ShiftToBlKindNo, ShiftToBN) VALUES ('TBC001_3', "
                              "'GJA', '%1', '%1', 'C8', 'D9', 'E9', 'C9', 'K8', 'GS', 'E9', 'REA', 'Active', 'TBC003_3', 'GXA')").arg(today));
        // Removed first, so that the return's kind has a single settings row whatever was seeded.
        direct(QStringLiteral("DELETE FROM TAS033 WHERE BlKindNo = 'TBC003_5'"));
        direct(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IFNeedCheck) VALUES ('TBC003_5', 1)"));
    }
    using LinkedForm = TTBC003_5Form;
    // Builds an unsaved return of the given quantity by driving the real pick dialog. The caller
    // owns the form and decides whether to change it further or save it.
    std::unique_ptr<LinkedForm> pulled(double num)
    {
        auto form = make<LinkedForm>(1000, 700);
        // Set before the append, because AppendFromLinkedSale opens the dialog and this handler
        // then answers it.
        form->runPickDialog = asUser<TTBC003_5ImportDlg>([num](TTBC003_5ImportDlg& dlg) {
            dlg.Conditions.number->setText(QStringLiteral("GXA"));
            confirmPopup(dlg);
            dlg.ActionQuery->trigger();
            dlg.ActionSelectAll->trigger();
            dlg.btnActionImport->click();
        });
        EXPECT_TRUE(form->AppendFromLinkedSale());
        // When the pull fails, the expectation above reports it; the check keeps the helper from
        // typing into a dataset without rows.
        if (form->datasetDetail.Active() && !form->datasetDetail.IsEmpty()) {
            form->datasetDetail.First();
            type(form->datasetDetail, "Num", Variant(num));
            form->datasetDetail.Post();
        }
        return form;
    }
    // Finds the purchase return by its link back to the sales return, both kind and number, and
    // not by its own number. The columns go into the query as text, so an expression such as
    // COUNT(*) works too and gives "0" when no paired bill exists.
    QString paired(const QString& no, const char* columns)
    {
        return text(QStringLiteral("SELECT %1 FROM TBC001 WHERE BlKindNo = 'TBC001_4' AND ShiftToBlKindNo = 'TBC003_5' AND ShiftToBN = '%2'")
                        .arg(QString::fromLatin1(columns), no));
    }
    double stockOf(const char* depot)
    {
        return scalar(QStringLiteral("SELECT SepDepotStNum FROM TBC017 WHERE DepotNo = '%1' AND PrdWithinNo = '9001'").arg(QString::fromLatin1(depot)))
            .toDouble();
    }
    // The highest number stands for the bill just saved; this is enough because the tests that
    // call it store one linked return each.
    QString linkedNo() { return text(QStringLiteral("SELECT MAX(BlNo) FROM TBC003 WHERE BlKindNo = 'TBC003_5'")); }
};

TEST_P(LinkedReturnsTest, AReturnOfALinkedSaleKeepsTheBuyersPairedPurchaseReturn)
{
    // The kind must be registered to this form class, since code that has just the bill kind finds
    // the form through the registry.
    EXPECT_EQ(GetBillClass(QStringLiteral("TBC003_5")), &LinkedForm::staticMetaObject);
    auto form = pulled(4);
    TDataSet& master = form->datasetMaster;
    EXPECT_EQ(master.FieldByName(QStringLiteral("ComNo")).AsString(), QStringLiteral("C9"));
    EXPECT_EQ(master.FieldByName(QStringLiteral("CAUnitNo")).AsString(), QStringLiteral("C8"));
    EXPECT_EQ(master.FieldByName(QStringLiteral("InDepotNo")).AsString(), QStringLiteral("K8")) << "the buying depot of the related receipt";
    EXPECT_EQ(save(*form), QString());
    const QString no = linkedNo();
    EXPECT_TRUE(no.startsWith(QStringLiteral("GXT"))) << no.toStdString();
    const QString pairedNo = paired(no, "BlNo");
    EXPECT_TRUE(pairedNo.startsWith(QStringLiteral("GJT"))) << pairedNo.toStdString();
    // The paired bill is the return seen by the buyer: company and partner change places, and the
    // depot is the one the goods leave.
    EXPECT_EQ(paired(no, "ComNo || '/' || CAUnitNo || '/' || DepotNo || '/' || SquareManTypeNo"), QStringLiteral("C8/C9/K8/GS"));
    EXPECT_EQ(paired(no, "BlProcStateNo"), text(QStringLiteral("SELECT BlProcStateNo FROM TBC003 WHERE BlNo = '%1'").arg(no)));
    // One save moves both stocks by the 4 pieces: K9 gains them, 10 + 4 = 14, and K8 loses them,
    // 10 - 4 = 6.
    EXPECT_EQ(stockOf("K9"), 14.0);
    EXPECT_EQ(stockOf("K8"), 6.0);
    // The sale's line records the 4 pieces as returned, which lowers what a later return may take
    // from it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT AddupTurnNum FROM TBC004 WHERE BlKindNo = 'TBC003_3'")).toDouble(), 4.0);
    // A receipt of another kind naming the same number is none of the return's.
    direct(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, ComNo, CAUnitNo, DepotNo, BlProcStateNo, BlActStateNo, ShiftToBlKindNo, "
                          "ShiftToBN) VALUES ('TBC001_2', 'JTX', 'C9', 'S1', 'K9', 'STA', 'Active', 'TBC001', '%1')").arg(no));

    // Edited: a line added; the paired bill keeps its number, its lines their marks, the new one its own.
    form->Query(form->GetStartCondition().LiteralText());
    editBill(*form, no);
    line(*form, "9001", {{"Num", Variant(1)}, {"Price", Variant(Currency::fromInt(20))}});
    EXPECT_EQ(save(*form), QString());
    // The same number shows that the paired bill was updated in place; deleting and creating it
    // anew could give it another.
    EXPECT_EQ(paired(no, "BlNo"), pairedNo);
    // Two paired lines whose links add up to 1 + 2 = 3: the old line still points to row mark 1 of
    // the return, and the added one to mark 2.
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) || '/' || SUM(ShiftToBlRowMark) FROM TBC002 WHERE BlKindNo = 'TBC001_4' AND BlNo = '%1'")
                       .arg(pairedNo)),
              QStringLiteral("2/3"));
    // The stock follows the new total of 4 + 1 = 5 and is not moved by 5 on top of the first 4: 10
    // - 5 and 10 + 5.
    EXPECT_EQ(stockOf("K8"), 5.0);
    EXPECT_EQ(stockOf("K9"), 15.0);

    // An audit elsewhere moved the return on: the paired bill follows.
    direct(QStringLiteral("UPDATE TBC003 SET BlProcStateNo = 'REA' WHERE BlKindNo = 'TBC003_5' AND BlNo = '%1'").arg(no));
    TTBC003_5InputRule::SyncPairedBillState(dm->DBConn, no);
    EXPECT_EQ(paired(no, "BlProcStateNo"), QStringLiteral("REA"));
    // JTX names the same return number under another source kind, so a sync matching by number
    // alone would have moved it to REA.
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo FROM TBC001 WHERE BlKindNo = 'TBC001_2' AND BlNo = 'JTX'")), QStringLiteral("STA"));
    // The return goes back to STA for the delete. This statement does not touch the paired bill.
    direct(QStringLiteral("UPDATE TBC003 SET BlProcStateNo = 'STA' WHERE BlKindNo = 'TBC003_5' AND BlNo = '%1'").arg(no));

    // Deleted: the paired bill goes, the other receipt stays, the stock and the sale as before.
    form->Query(form->GetStartCondition().LiteralText());
    EXPECT_EQ(deleteRow(*form, "BlNo", no.toUtf8().constData()), QString());
    EXPECT_EQ(paired(no, "COUNT(*)"), QStringLiteral("0"));
    // The lines are counted apart from the header, since a delete that took just the header would
    // leave them behind.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC002 WHERE BlKindNo = 'TBC001_4'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC001 WHERE BlKindNo = 'TBC001_2' AND BlNo = 'JTX'")), 1);
    // The delete undoes the edited quantity as well: both depots are back at 10, and the sale's
    // returned quantity is 0 again.
    EXPECT_EQ(stockOf("K8"), 10.0);
    EXPECT_EQ(stockOf("K9"), 10.0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT AddupTurnNum FROM TBC004 WHERE BlKindNo = 'TBC003_3'")).toDouble(), 0.0);
}

TEST_P(LinkedReturnsTest, EqualCompaniesAndMoreThanTheSaleHoldsAreRefused)
{
    {
        // 11 is one more than the sale's 10. The form stays in Append after the refusal, so the
        // operator can correct the entry; it is cancelled here before it goes out of scope.
        auto form = pulled(11);
        EXPECT_TRUE(save(*form).contains(QStringLiteral("数量超出了。")));
        EXPECT_EQ(form->GetFormState(), FormStates::Append);
        form->Action(QStringLiteral("actCancel"))->Execute();
    }
    // 10 is exactly what the sale holds, so the quantity passes and the equal companies are the
    // one reason left for a refusal.
    auto form = pulled(10);
    type(*form, "CAUnitNo", QStringLiteral("C9"));
    EXPECT_TRUE(save(*form).contains(QStringLiteral("\"销货公司\"不能与\"进货公司\"相同!")));
    // Neither refused save may leave half a pair: there is no return and no purchase return.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC003 WHERE BlKindNo = 'TBC003_5'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC001 WHERE BlKindNo = 'TBC001_4'")), 0);
}

TEST_P(LinkedReturnsTest, ALockOfThePairedBillHoldsTheReturnAndTwoTextsOfOneLockBecomeOne)
{
    // The texts agree up to the colon, so the numbers of the second are added before the closing
    // bracket. An empty second text leaves the first as it is, and two equal texts without numbers
    // are shown once.
    EXPECT_EQ(LinkedForm::MergeRelationMessages(QStringLiteral("已出账：XT1）"), QStringLiteral("已出账：GJ1,GJ2）")),
              QStringLiteral("已出账：XT1,GJ1,GJ2）"));
    EXPECT_EQ(LinkedForm::MergeRelationMessages(QStringLiteral("已出账（XT1）"), QString()), QStringLiteral("已出账（XT1）"));
    EXPECT_EQ(LinkedForm::MergeRelationMessages(QStringLiteral("已结账"), QStringLiteral("已结账")), QStringLiteral("已结账"));
    auto form = pulled(2);
    ASSERT_EQ(save(*form), QString());
    const QString no = linkedNo();
    // The paired purchase return went to the accounts: the return is held by it.
    direct(QStringLiteral("INSERT INTO TCC013 (BlKindNo, BlNo, OutAccountNo) VALUES ('TBC001_4', '%1', 'CZ1')").arg(paired(no, "BlNo")));
    QStringList kinds;
    QString messages;
    form->CheckRelatedBills(kinds, messages, no, 0, nullptr);
    EXPECT_TRUE(kinds.contains(QStringLiteral("OUTACCOUNT"))) << kinds.join(u',').toStdString() << messages.toStdString();
}

TEST_P(LinkedReturnsTest, AnOrdinaryOperatorWritesThePairedBillWithinTheReturnsOwnOperation)
{
    // The rights are given for object 2902 alone. Nothing is granted here for the purchase return,
    // which the save must still be able to write.
    for (const char* h : {"104", "201", "203", "204"})
        direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 2902, '%1')").arg(QString::fromLatin1(h)));
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    {
        // As the pull leaves it.
        auto form = make<LinkedForm>(1000, 700);
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        // The header names both depots and the sale, as no pick dialog fills them here. InDepotNo
        // tells the paired bill which depot the goods leave.
        for (const auto& [field, value] : {std::pair{"ComNo", "C9"}, {"CAUnitNo", "C8"}, {"DeptNo", "D9"}, {"EmpNo", "E9"}, {"DepotNo", "K9"},
                                           {"InDepotNo", "K8"}, {"ShiftToBlKindNo", "TBC003_3"}, {"ShiftToBN", "GXA"}})
            type(*form, field, QString::fromLatin1(value));
        // Kind, number and row mark tie the line to the first line of GXA; through them its
        // returned quantity rises to 3 below.
        line(*form, "9001", {{"Num", Variant(3)}, {"Price", Variant(Currency::fromInt(20))}, {"ShiftToBlKindNo", Variant("TBC003_3")},
                             {"ShiftToBN", Variant("GXA")}, {"ShiftToBlRowMark", Variant(1)}});
        EXPECT_EQ(save(*form), QString());
        const QString no = linkedNo();
        EXPECT_EQ(paired(no, "COUNT(*)"), QStringLiteral("1"));
        // The ordinary operator's save has the full effect: 10 - 3 = 7 in K8 and 10 + 3 = 13 in
        // K9.
        EXPECT_EQ(stockOf("K8"), 7.0);
        EXPECT_EQ(stockOf("K9"), 13.0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT AddupTurnNum FROM TBC004 WHERE BlKindNo = 'TBC003_3'")).toDouble(), 3.0);
    }
    // The login is switched back after the form's block has ended, so the form is destroyed under
    // the operator who used it.
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
}

} // namespace

// Without this instantiation the TEST_P bodies above would not run.
ORVIA_BOTH_BACKENDS(LinkedReturnsTest);
