// Deliveries made from sales contracts: the picker offers approved, active
// contracts not sold in full with what each goods line still has to deliver;
// the delivery takes the contract's parties and the ticked lines' open
// quantities with the amounts of those quantities, and a line delivered whole
// is offered no more.
#include "tests/modules/sales-deliveries/DeliveriesFixture.h"

#include "modules/purchasing/picking/TTBC046_3ImportDialog.h"
#include "framework/data/datamodules/TDM.h"
#include "tests/support/LogIn.h"

using namespace orvia;
using namespace orvia::modules::purchasing;
using namespace orvia::testing;

namespace {

// Drives the delivery form through its pull from sales contracts, against three seeded contracts,
// and then sets two clients on one contract at the same time. SetUp stores the contracts, choose
// builds the handler a test sets as runPickDialog before it calls AppendFromContract, complete
// adds the depot and the operation type, and save writes the delivery. What a contract line still
// has open is read back from the database, so a delivery must be saved before the next pull can
// show a remainder.
class ContractDeliveriesTest : public DeliveriesTest {
protected:
    void SetUp() override
    {
        DeliveriesTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The fixture's ten in K9 would not cover two deliveries of ten each. 100 at 885 keeps the
        // unit cost at 8.85 and leaves the contract, not the stock, as the limit under test.
        direct(QStringLiteral("UPDATE TBC017 SET SepDepotStNum = 100, SepDepotStCost = 885 WHERE DepotNo = 'K9'"));
        direct(QStringLiteral("INSERT INTO TBC044 (ContractClsNo, ContractClsCode, ContractClsName, PrdParticular, SellBill, StopUseState) "
                              "VALUES ('K1', 'K1', '销货合同', 1, 1, 1)"));
        const QString today = storedDay(BusinessClock::today());
        // HT1 sells 10 and 5 of 9001 at 20; HT2 is not approved; HT3 was sold in full.
        direct(QStringLiteral("INSERT INTO TBC046 (BlKindNo, BlNo, ContractNo, ContractName, ContractClsNo, ComNo, ExteriorUnitNo, "
                              "OperationDeptNo, OperationEmpNo, ContractSum, EndorseDt, BlProcStateNo, BlActStateNo) VALUES "
                              "('TBC046_3', 'HT1', 'XS-1', '冰箱', 'K1', 'C9', 'S1', 'D9', 'E9', 300, '%1', 'REA', 'Active'), "
                              "('TBC046_3', 'HT2', 'XS-2', '待批', 'K1', 'C9', 'S1', 'D9', 'E9', 200, '%1', 'STA', 'Active'), "
                              "('TBC046_3', 'HT3', 'XS-3', '已销', 'K1', 'C9', 'S1', 'D9', 'E9', 0, '%1', 'REA', 'Active')")
                   .arg(today));
        // HT1's lines come to 200 and 100, the 300 of its ContractSum, and the test with two
        // clients counts on that total. HT3 gets no line at all.
        direct(QStringLiteral("INSERT INTO TBC048 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, Price, TxSum, Taxrate, "
                              "UnTxSum, Tax, MaterialMark) VALUES "
                              "('TBC046_3', 'HT1', 1, 1, '9001', '71', 10, 20, 200, 0.13, 176.99, 23.01, 0), "
                              "('TBC046_3', 'HT1', 2, 2, '9001', '71', 5, 20, 100, 0.13, 88.5, 11.5, 0), "
                              "('TBC046_3', 'HT2', 1, 1, '9001', '71', 10, 20, 200, 0.13, 176.99, 23.01, 0)"));
    }
    // The handler holds rows by value but the out-pointers as plain addresses, so the lists a test
    // passes must outlive the pull. The offered contracts are noted before no is looked for; if
    // that contract is missing, the handler returns with lines and refusal untouched.
    std::function<int(TvqDialog&)> choose(const char* no, QList<int> rows, QStringList* offered = nullptr, QString* refusal = nullptr,
                                         QStringList* lines = nullptr)
    {
        return asUser<TTBC046_3ImportDialog>([=, this](TTBC046_3ImportDialog& dlg) {
            confirmPopup(dlg);
            dlg.ActionQuery->trigger();
            if (offered) *offered = listOf(dlg.ImportMaster, {"BlNo"});
            if (!dlg.ImportMaster.Locate(QStringLiteral("BlNo"), QString::fromLatin1(no))) return;
            if (lines) *lines = listOf(dlg.ImportDetailEx, {"RowMark", "UnShiftNum"});
            for (dlg.ImportDetailEx.First(); !dlg.ImportDetailEx.Eof(); dlg.ImportDetailEx.Next())
                if (rows.contains(dlg.ImportDetailEx.FieldByName(QStringLiteral("RowMark")).AsInteger())) dlg.ToggleCurrentRow();
            // Dropped here so that the first request after the click is the import's own message
            // and not one from the query.
            boxes.requests.clear();
            dlg.btnActionImport->click();
            if (refusal && !boxes.requests.isEmpty()) *refusal = boxes.requests.first().text;
            // A refused import leaves the dialog without mrOk; mrCancel then ends it as given up.
            if (dlg.ModalResult() != mrOk) dlg.setModalResult(mrCancel);
        });
    }
    void complete(DeliveryForm& form)
    {
        type(form, "DepotNo", QStringLiteral("K9"));
        type(form, "OperationTypeNo", QStringLiteral("TBC003_9"));
    }
    // Only HT1 is asked, so row is a RowMark of that contract: 1 starts at 10 and 2 at 5.
    double open(int row)
    {
        return scalar(QStringLiteral("SELECT UnShiftNum FROM VBC048 WHERE BlNo = 'HT1' AND RowMark = %1").arg(row)).toDouble();
    }
};

TEST_P(ContractDeliveriesTest, ADeliveryTakesWhatIsLeftOfTheTickedLinesAndALineDeliveredWholeIsOfferedNoMore)
{
    auto form = make<DeliveryForm>(1000, 700);
    QStringList offered;
    QString refusal;
    form->runPickDialog = choose("HT1", {}, &offered, &refusal);
    EXPECT_FALSE(form->AppendFromContract());
    EXPECT_EQ(offered, QStringList{QStringLiteral("HT1")}) << "neither the unapproved nor the sold contract";
    EXPECT_TRUE(refusal.contains(QStringLiteral("请选择明细记录！"))) << refusal.toStdString();

    form->runPickDialog = choose("HT1", {1});
    ASSERT_TRUE(form->AppendFromContract());
    ASSERT_EQ(form->GetFormState(), FormStates::Append);
    EXPECT_EQ(listOf(form->datasetMaster, {"ShiftToBlKindNo", "ShiftToBN", "ComNo", "DeptNo", "EmpNo", "CAUnitNo"}),
              QStringList{QStringLiteral("TBC046_3/HT1/C9/D9/E9/S1")});
    EXPECT_EQ(listOf(form->datasetDetail, {"PrdWithinNo", "Num", "TxSum", "ShiftToBN", "ShiftToBlRowMark"}),
              QStringList{QStringLiteral("9001/10/200/HT1/1")});
    // Four of the ten now; six stay open.
    form->datasetDetail.First();
    // The pulled quantity is a proposal that may be lowered: 4 of 10 saved must leave 10 - 4 = 6
    // on the contract line.
    type(form->datasetDetail, "Num", Variant(4));
    form->datasetDetail.Post();
    complete(*form);
    ASSERT_EQ(save(*form), QString());
    EXPECT_EQ(open(1), 6.0);

    form->runPickDialog = choose("HT1", {1});
    ASSERT_TRUE(form->AppendFromContract());
    EXPECT_EQ(listOf(form->datasetDetail, {"Num", "Price", "TxSum", "ShiftToBlRowMark"}), QStringList{QStringLiteral("6/20/120/1")})
        << "the remainder, at the amount of what is left";
    complete(*form);
    ASSERT_EQ(save(*form), QString());
    EXPECT_EQ(open(1), 0.0);

    QStringList lines;
    form->runPickDialog = choose("HT1", {}, &offered, nullptr, &lines);
    form->AppendFromContract();
    EXPECT_EQ(offered, QStringList{QStringLiteral("HT1")});
    EXPECT_EQ(lines, QStringList{QStringLiteral("2/5")}) << "only the line still open";
}

TEST_P(ContractDeliveriesTest, OfTwoClientsDeliveringMoreThanTheContractLeavesOneIsRefused)
{
    auto first = make<DeliveryForm>(1000, 700);
    // The second client, on its own connection to the data server.
    auto other = std::make_unique<TDM>();
    other->DBConn.SetConnectionString(connectionString());
    other->DBConn.Open();
    ASSERT_EQ(logIn(other->DBConn, 1, seededPassword(1)), 0);
    other->LoginInfo = dm->LoginInfo;
    other->Phrases = dm->Phrases;
    auto second = std::make_unique<DeliveryForm>();
    // Set before Initialize, so that the form starts up on the second client's connection.
    second->setDataModule(other.get());
    second->resize(1000, 700);
    second->Initialize();
    second->show();

    // Each delivers the 200 of line 1; the contract leaves 300. The second has passed its own check when,
    // before its save's batch begins, the first saves.
    for (DeliveryForm* form : {first.get(), second.get()}) {
        form->runPickDialog = choose("HT1", {1});
        ASSERT_TRUE(form->AppendFromContract());
        complete(*form);
    }
    bool firstDone = false;
    // The hook saves the first delivery from within the second's save. The step name is tested
    // first, so exchange sets firstDone only at BeginTransaction, and a later BeginTransaction
    // returns without saving again.
    second->DeliveryRule().OnStep = [&](const QString& step) {
        if (step != u"BeginTransaction" || std::exchange(firstDone, true)) return;
        EXPECT_EQ(save(*first), QString());
    };
    // The first has taken 200 of the 300, so 100 is left and the second's 200 no longer fits.
    EXPECT_TRUE(save(*second).contains(QStringLiteral("销货金额超过了合同的未销售金额！")));
    EXPECT_TRUE(firstDone);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC003 WHERE BlKindNo = 'TBC003' AND ShiftToBN = 'HT1'")), 1);
    // The form works on the data module held by other and its hook refers to locals of this test,
    // so it is destroyed while they still exist.
    second.reset();
}

} // namespace

ORVIA_BOTH_BACKENDS(ContractDeliveriesTest);
