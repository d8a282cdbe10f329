// Goods receipts made from purchase contracts: the picker offers approved,
// open contracts with what each goods line still has to receive; the receipt
// takes the contract's parties and the ticked lines' open quantities, its save
// is held to what the lines (or, for a contract taken without lines, its
// amount) leave, and the contract's unit, a customer only, becomes a supplier.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "framework/data/checks/ContractSums.h"
#include "framework/data/datamodules/TDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/forms/import/ImportRows.h"
#include "modules/purchasing/picking/TTBC046ImportDialog.h"
#include "modules/stock-receipts/receipts/TTBC001Form.h"
#include "modules/stock-receipts/receipts/TTBC001InputRule.h"
#include "platform/ui/grid/DBGrid.h"
#include "tests/support/LogIn.h"

#include <QPushButton>

using namespace orvia;
using namespace orvia::modules::purchasing;
using namespace orvia::modules::stock_receipts;
using namespace orvia::testing;

namespace {

class ContractReceiptsTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, MinusStockMark, StopUseState) VALUES "
                              "('K9', 'K9', '九号库', 'C9', 0, 1)"));
        direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) "
                              "VALUES ('TBC001_9', 'JH', '普通进货', 'TBC001', 1)"));
        direct(QStringLiteral("DELETE FROM TAS033 WHERE BlKindNo = 'TBC001'"));
        direct(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IFNeedCheck) VALUES ('TBC001', 1)"));
        // S3 buys from us only; a contract now sells to us.
        direct(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState, AutoVerifyMark, Start1Dt) "
                              "VALUES ('S3', 'S3', '长江百货', 1, 1, 1, '2026-01-01')"));
        direct(QStringLiteral("INSERT INTO TBC044 (ContractClsNo, ContractClsCode, ContractClsName, PrdParticular, InGoodsBill, StopUseState) "
                              "VALUES ('K1', 'K1', '商品合同', 1, 1, 1), ('K2', 'K2', '框架合同', 0, 1, 1)"));
        direct(QStringLiteral("INSERT INTO TBC045 (ContractTypeNo, ContractTypeCode, ContractTypeName, StopUseState) VALUES ('F1', 'F1', '书面合同', 1)"));
        const QString today = storedDay(BusinessClock::today());
        // HT1: two goods lines; HT2: no lines, 300 to receive; HT3 is not approved.
        direct(QStringLiteral("INSERT INTO TBC046 (BlKindNo, BlNo, ContractNo, ContractName, ContractClsNo, ContractTypeNo, ComNo, "
                              "ExteriorUnitNo, OperationDeptNo, OperationEmpNo, ContractSum, EndorseDt, BlProcStateNo, BlActStateNo) VALUES "
                              "('TBC046_1', 'HT1', 'CG-1', '冰箱空调', 'K1', 'F1', 'C9', 'S3', 'D9', 'E9', 200, '%1', 'REA', 'Active'), "
                              "('TBC046_1', 'HT2', 'CG-2', '年度框架', 'K2', 'F1', 'C9', 'S1', 'D9', 'E9', 300, '%1', 'REA', 'Active'), "
                              "('TBC046_1', 'HT3', 'CG-3', '待批合同', 'K1', 'F1', 'C9', 'S1', 'D9', 'E9', 100, '%1', 'STA', 'Active')")
                   .arg(today));
        direct(QStringLiteral("INSERT INTO TBC048 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, Price, TxSum, Taxrate, "
                              "UnTxSum, Tax, MaterialMark) VALUES "
                              "('TBC046_1', 'HT1', 1, 1, '9001', '71', 10, 10, 100, 0.13, 88.5, 11.5, 0), "
                              "('TBC046_1', 'HT1', 2, 2, '9002', '71', 5, 20, 100, 0.13, 88.5, 11.5, 0), "
                              "('TBC046_1', 'HT3', 1, 1, '9001', '71', 10, 10, 100, 0.13, 88.5, 11.5, 0)"));
    }
    // The contract `no` chosen in the picker, with the lines of the given row marks ticked.
    std::function<int(TvqDialog&)> choose(const char* no, QList<int> rows, QStringList* offered = nullptr, QString* refusal = nullptr)
    {
        return asUser<TTBC046ImportDialog>([=, this](TTBC046ImportDialog& dlg) {
            confirmPopup(dlg);
            dlg.ActionQuery->trigger();
            if (offered) *offered = listOf(dlg.ImportMaster, {"BlNo"});
            if (!dlg.ImportMaster.Locate(QStringLiteral("BlNo"), QString::fromLatin1(no))) return;
            import::forEachRow(dlg.ImportDetailEx, [&] {
                if (rows.contains(dlg.ImportDetailEx.FieldByName(QStringLiteral("RowMark")).AsInteger())) dlg.ToggleCurrentRow();
            });
            boxes.requests.clear();
            dlg.btnActionImport->click();
            if (refusal && !boxes.requests.isEmpty()) *refusal = boxes.requests.first().text;
            if (dlg.ModalResult() != mrOk) dlg.setModalResult(mrCancel);
        });
    }
    void complete(TTBC001Form& form)
    {
        type(form, "DepotNo", QStringLiteral("K9"));
        type(form, "OperationTypeNo", QStringLiteral("TBC001_9"));
    }
    static bool editable(TTBC001Form& form, const char* field)
    {
        const TColumn* c = form.DetailGrid()->Columns().FindColumnByField(QString::fromLatin1(field));
        return c && !c->ReadOnly();
    }
    // What a contract line still has to receive.
    double open(const char* contract, int row)
    {
        return scalar(QStringLiteral("SELECT UnShiftNum FROM VBC048 WHERE BlNo = '%1' AND RowMark = %2").arg(QLatin1String(contract)).arg(row))
            .toDouble();
    }
};

TEST_P(ContractReceiptsTest, AReceiptTakesTheTickedLinesWithinWhatTheyLeaveAndTheContractsCustomerBecomesASupplier)
{
    auto form = make<TTBC001Form>(1000, 700);
    QStringList offered;
    QString refusal;
    // A goods contract without a ticked line is refused; cancelling leaves no receipt.
    form->runPickDialog = choose("HT1", {}, &offered, &refusal);
    EXPECT_FALSE(form->AppendFromContract());
    EXPECT_EQ(offered, (QStringList{QStringLiteral("HT1"), QStringLiteral("HT2")})) << "the unapproved contract is not offered";
    EXPECT_TRUE(refusal.contains(QStringLiteral("请选择明细记录！"))) << refusal.toStdString();
    EXPECT_NE(form->GetFormState(), FormStates::Append);

    form->runPickDialog = choose("HT1", {1});
    ASSERT_TRUE(form->AppendFromContract());
    ASSERT_EQ(form->GetFormState(), FormStates::Append);
    EXPECT_EQ(listOf(form->datasetMaster, {"ShiftToBlKindNo", "ShiftToBN", "ComNo", "DeptNo", "EmpNo", "CAUnitNo"}),
              QStringList{QStringLiteral("TBC046_1/HT1/C9/D9/E9/S3")});
    EXPECT_EQ(listOf(form->datasetDetail, {"PrdWithinNo", "Num", "Price", "ShiftToBN", "ShiftToBlRowMark"}),
              QStringList{QStringLiteral("9001/10/10/HT1/1")});
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(CAUnitTypeNo AS VARCHAR(5)) FROM TAF071 WHERE CAUnitNo = 'S3'")), QStringLiteral("3"));
    EXPECT_TRUE(editable(*form, "Num"));
    EXPECT_FALSE(editable(*form, "PrdWithinNo")) << "the contract names the goods";
    complete(*form);
    EXPECT_EQ(save(*form), QString());
    EXPECT_EQ(open("HT1", 1), 0.0) << "the first line is received whole";
    EXPECT_EQ(open("HT1", 2), 5.0);

    // What is left of line 2 is 5: 6 of it is more than the contract holds.
    form->runPickDialog = choose("HT1", {2}, &offered);
    ASSERT_TRUE(form->AppendFromContract());
    form->datasetDetail.First();
    type(form->datasetDetail, "Num", Variant(6));
    form->datasetDetail.Post();
    complete(*form);
    EXPECT_TRUE(save(*form).contains(QStringLiteral("数量超出了"))) << "6 of the 5 left";
    type(form->datasetDetail, "Num", Variant(5));
    form->datasetDetail.Post();
    EXPECT_EQ(save(*form), QString());
    // Wholly received, the contract is offered no more.
    form->runPickDialog = choose("HT1", {}, &offered);
    form->AppendFromContract();
    EXPECT_EQ(offered, QStringList{QStringLiteral("HT2")});
}

TEST_P(ContractReceiptsTest, AContractWithoutGoodsLinesComesOverAsItsHeadAndItsAmountBoundsTheReceipt)
{
    auto form = make<TTBC001Form>(1000, 700);
    form->runPickDialog = choose("HT2", {});
    ASSERT_TRUE(form->AppendFromContract());
    EXPECT_TRUE(form->datasetDetail.IsEmpty());
    for (const char* field : {"PrdWithinNo", "Price", "TxSum", "Num"}) EXPECT_TRUE(editable(*form, field)) << field;
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(CAUnitTypeNo AS VARCHAR(5)) FROM TAF071 WHERE CAUnitNo = 'S1'")), QStringLiteral("2"))
        << "a supplier stays a supplier";
    complete(*form);
    line(*form, "9001", {{"Num", Variant(40)}, {"Price", Variant(Currency::fromInt(10))}});
    EXPECT_TRUE(save(*form).contains(QStringLiteral("最大进货金额为 300 ！")));
    form->datasetDetail.First();
    type(form->datasetDetail, "Num", Variant(25));
    form->datasetDetail.Post();
    EXPECT_EQ(save(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(UnStockSum AS VARCHAR(20)) || '/' || CAST(ShiftState AS VARCHAR(5)) FROM VBC046_4 WHERE BlNo = 'HT2'"))
                  .section(u'/', 1),
              QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT UnStockSum FROM VBC046_4 WHERE BlNo = 'HT2'")).toDouble(), 50.0);
}

TEST_P(ContractReceiptsTest, OfTwoClientsReceivingMoreThanAContractWithoutLinesLeavesOneIsRefused)
{
    auto first = make<TTBC001Form>(1000, 700);
    // The second client, on its own connection to the data server.
    auto other = std::make_unique<TDM>();
    other->DBConn.SetConnectionString(connectionString());
    other->DBConn.Open();
    ASSERT_EQ(logIn(other->DBConn, 1, seededPassword(1)), 0);
    other->LoginInfo = dm->LoginInfo;
    other->Phrases = dm->Phrases;
    auto second = std::make_unique<TTBC001Form>();
    second->setDataModule(other.get());
    second->resize(1000, 700);
    second->Initialize();
    second->show();

    // Each receives 200 against HT2's 300; the second has passed its own check when, before its save's batch
    // begins, the first saves.
    for (TTBC001Form* form : {first.get(), second.get()}) {
        form->runPickDialog = choose("HT2", {});
        ASSERT_TRUE(form->AppendFromContract());
        complete(*form);
        line(*form, "9001", {{"Num", Variant(20)}, {"Price", Variant(Currency::fromInt(10))}});
    }
    bool firstDone = false;
    second->ReceiptRule().OnStep = [&](const QString& step) {
        if (step != u"BeginTransaction" || std::exchange(firstDone, true)) return;
        EXPECT_EQ(save(*first), QString());
    };
    EXPECT_TRUE(save(*second).contains(QStringLiteral("最大进货金额为 100 ！")));
    EXPECT_TRUE(firstDone);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC001 WHERE BlKindNo = 'TBC001' AND ShiftToBN = 'HT2'")), 1);
    second.reset();
}

// The unit's new type is written inside the receipt's append: the server lets only an operator
// who may add receipts write it. (The server reads an operator's rights once, so each case has its test.)
class ContractUnitRightsTest : public ContractReceiptsTest {
protected:
    // Operator 2, with or without the right to add receipts, makes S3 a supplier: the refusal, or none.
    QString promoteAsOperator(bool mayAddReceipts)
    {
        direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = 2 AND ObjectNo = 2201"));
        if (mayAddReceipts) direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 2201, 104), (2, 2201, 201)"));
        EXPECT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
        QString refusal;
        try {
            TOperationScope scope(dm->DBConn, TOperation::OfBill(QStringLiteral("TBC001"), 201, {}));
            checks::PromoteExteriorUnitType(dm->DBConn, QStringLiteral("S3"));
            scope.commit();
        } catch (const std::exception& e) {
            refusal = QString::fromUtf8(e.what());
        }
        EXPECT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
        return refusal;
    }
    QString typeOfS3() { return text(QStringLiteral("SELECT CAST(CAUnitTypeNo AS VARCHAR(5)) FROM TAF071 WHERE CAUnitNo = 'S3'")); }
};

TEST_P(ContractUnitRightsTest, AnOperatorWhoMayNotAddReceiptsIsRefused)
{
    EXPECT_TRUE(promoteAsOperator(false).contains(QStringLiteral("权限")));
    EXPECT_EQ(typeOfS3(), QStringLiteral("1"));
}

TEST_P(ContractUnitRightsTest, AnOperatorWhoMayAddReceiptsMakesTheUnitASupplier)
{
    EXPECT_EQ(promoteAsOperator(true), QString());
    EXPECT_EQ(typeOfS3(), QStringLiteral("3"));
}

} // namespace

ORVIA_BOTH_BACKENDS(ContractReceiptsTest);
ORVIA_BOTH_BACKENDS(ContractUnitRightsTest);
