// Service-income bills made from the service lines the contracts' fixed
// income gave them: the window opened from the sales contracts lists only
// those lines of approved, active contracts that name a service, a chosen open
// line becomes a bill of what is left of it in the service-income window, and
// its save turns the line billed (no second bill of it) while the line stays
// chosen; a line billed in part offers its remainder, and a bill deleted
// reopens its line.
#include "tests/modules/sales-returns/ReturnsFixture.h"

#include "modules/cash/CashModule.h"
#include "modules/contracts/ContractsModule.h"
#include "modules/contracts/forms/TTBC046_3Form.h"
#include "modules/contracts/income/TTBC049ToTBC027Form.h"
#include "platform/ui/Action.h"

#include <QCheckBox>
#include <QLabel>

using namespace orvia;
using namespace orvia::modules;
using namespace orvia::testing;
using contracts::TTBC049ToTBC027Form;

namespace {

class ServiceIncomeBillsTest : public ReturnsTest {
protected:
    void SetUp() override
    {
        ReturnsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        cash::registerCashModule();
        contracts::registerContractsModule();
        direct(QStringLiteral("INSERT INTO TAF070 (ServiceChargeNo, ServiceChargeCode, ServiceChargeName, MainMeasUnitNo, Taxrate, "
                              "ValueaddedTaxMark, IfPrcFixup, FixupPrc, StopUseState) VALUES ('V1', 'V1', '维修费', '71', 0.06, 1, 0, 0, 1)"));
        direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) "
                              "VALUES ('TBC003_4_9', 'FW', '服务收入', 'TBC003_4', 1)"));
        direct(QStringLiteral("DELETE FROM TAS033 WHERE BlKindNo = 'TBC003_4'"));
        direct(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IFNeedCheck) VALUES ('TBC003_4', 1)"));
        direct(QStringLiteral("INSERT INTO TBC044 (ContractClsNo, ContractClsCode, ContractClsName, ServiceIncomeParticular, ServiceIncomeBill, "
                              "StopUseState) VALUES ('K3', 'K3', '服务合同', 1, 1, 1)"));
        const QString today = storedDay(BusinessClock::today());
        direct(QStringLiteral("INSERT INTO TBC046 (BlKindNo, BlNo, ContractNo, ContractName, ContractClsNo, ComNo, ExteriorUnitNo, OperationDeptNo, "
                              "OperationEmpNo, ContractSum, EndorseDt, BlProcStateNo, BlActStateNo) VALUES "
                              "('TBC046_3', 'HTF1', 'FW-1', '年度维护', 'K3', 'C9', 'S1', 'D9', 'E9', 1000, '%1', 'REA', 'Active'), "
                              "('TBC046_3', 'HTF2', 'FW-2', '待批维护', 'K3', 'C9', 'S1', 'D9', 'E9', 1000, '%1', 'STA', 'Active')")
                   .arg(today));
        const QString due = storedDay(DateTime::fromQDate(BusinessClock::today().toQDateTime().date().addDays(30)));
        // HTF1: two fixed-income periods (300 due in 30 days, 3 at 50), a line typed on the contract, and a fixed-income line
        // without a service; HTF2's period is of a contract not approved.
        direct(QStringLiteral("INSERT INTO TBC049 (BlKindNo, BlNo, RowNo, RowMark, ServiceChargeNo, ServiceChargeName, MeasUnitNo, Num, Price, TxSum, "
                              "Taxrate, UnTxSum, Tax, OperationDt, PayDt, OriginTableName) VALUES "
                              "('TBC046_3', 'HTF1', 1, 1, 'V1', NULL, '71', 1, 300, 300, 0.06, 283.02, 16.98, '%1', '%2', 'TBF005'), "
                              "('TBC046_3', 'HTF1', 2, 2, 'V1', NULL, '71', 3, 50, 150, 0.06, 141.51, 8.49, '%1', NULL, 'TBF005'), "
                              "('TBC046_3', 'HTF1', 3, 3, 'V1', NULL, '71', 1, 100, 100, 0.06, 94.34, 5.66, '%1', NULL, NULL), "
                              "('TBC046_3', 'HTF1', 4, 4, NULL, '临时服务', '71', 1, 100, 100, 0.06, 94.34, 5.66, '%1', NULL, 'TBF005'), "
                              "('TBC046_3', 'HTF2', 1, 1, 'V1', NULL, '71', 1, 100, 100, 0.06, 94.34, 5.66, '%1', NULL, 'TBF005')")
                   .arg(today, due));
    }
    static QStringList lines(TTBC049ToTBC027Form& dlg) { return listOf(dlg.datasetResult, {"RowNo", "BlNo", "RowMark", "UnShiftNum", "PayState"}); }
    static QString current(TTBC049ToTBC027Form& dlg) { return listOfCurrent(dlg.datasetResult, {"BlNo", "RowMark"}); }
    static QString listOfCurrent(TDataSet& rows, std::initializer_list<const char*> fields)
    {
        QStringList values;
        for (const char* f : fields) values << rows.FieldByName(QString::fromLatin1(f)).AsString().trimmed();
        return values.join(u'/');
    }
    // The line of the row mark made a bill, finished as the user finishes it.
    QString bill(TTBC049ToTBC027Form& dlg, int mark)
    {
        EXPECT_TRUE(dlg.datasetResult.Locate(QStringLiteral("BlNo;RowMark"), std::vector<Variant>{Variant("HTF1"), Variant(mark)}));
        dlg.ActCreateTBC027->Execute();
        TvqBaseInputForm* form = dlg.BillForm();
        if (!form || form->GetFormState() != FormStates::Append) return QStringLiteral("(no bill)");
        type(*form, "OperationTypeNo", QStringLiteral("TBC003_4_9"));
        return save(*form);
    }
};

TEST_P(ServiceIncomeBillsTest, EachFixedIncomeLineIsBilledOnceWithWhatIsLeftOfIt)
{
    auto contracts = make<contracts::TTBC046_3Form>(1000, 700);
    bool shown = false;
    contracts->runIncomeDialog = [&](TTBC049ToTBC027Form& dlg) {
        shown = true;
        EXPECT_EQ(lines(dlg), (QStringList{QStringLiteral("1/HTF1/1/1/0"), QStringLiteral("2/HTF1/2/3/0")}))
            << "no typed line, no line without a service, none of a contract not approved";
        EXPECT_EQ(dlg.LabelCount->text(), QStringLiteral("2"));

        // The first period: the contract's parties, what is left of the line, dated as the line and due 30 days on.
        EXPECT_TRUE(dlg.datasetResult.Locate(QStringLiteral("BlNo;RowMark"), std::vector<Variant>{Variant("HTF1"), Variant(1)}));
        dlg.ActCreateTBC027->Execute();
        TvqBaseInputForm* form = dlg.BillForm();
        if (!form) {
            ADD_FAILURE() << "no bill window";
            return mrCancel;
        }
        EXPECT_EQ(listOf(form->datasetMaster, {"ShiftToBlKindNo", "ShiftToBN", "ComNo", "CAUnitNo", "DeptNo", "EmpNo", "SquareManTypeNo", "AccountDt"}),
                  QStringList{QStringLiteral("TBC046_3/HTF1/C9/S1/D9/E9/WLDW/30")});
        EXPECT_EQ(listOf(form->datasetDetail, {"ServiceChargeNo", "Num", "TxSum", "ShiftToBlNo", "ShiftToBlRowMark"}),
                  QStringList{QStringLiteral("V1/1/300/HTF1/1")});
        type(*form, "OperationTypeNo", QStringLiteral("TBC003_4_9"));
        EXPECT_EQ(save(*form), QString());
        // The save told the window: the line is billed, still the chosen one, and makes no second bill.
        EXPECT_EQ(current(dlg), QStringLiteral("HTF1/1"));
        EXPECT_EQ(dlg.datasetResult.FieldByName(QStringLiteral("PayState")).AsInteger(), 1);
        EXPECT_FALSE(dlg.ActCreateTBC027->isEnabled());
        EXPECT_FALSE(dlg.MayCreate());

        // Two of the three of the second period, then the one left.
        EXPECT_TRUE(dlg.datasetResult.Locate(QStringLiteral("BlNo;RowMark"), std::vector<Variant>{Variant("HTF1"), Variant(2)}));
        dlg.ActCreateTBC027->Execute();
        form->datasetDetail.First();
        type(form->datasetDetail, "Num", Variant(2));
        form->datasetDetail.Post();
        type(*form, "OperationTypeNo", QStringLiteral("TBC003_4_9"));
        EXPECT_EQ(save(*form), QString());
        EXPECT_EQ(lines(dlg), (QStringList{QStringLiteral("1/HTF1/1/0/1"), QStringLiteral("2/HTF1/2/1/0")}));
        dlg.ActCreateTBC027->Execute();
        EXPECT_EQ(listOf(form->datasetDetail, {"Num", "ShiftToBlRowMark"}), QStringList{QStringLiteral("1/2")});
        form->Action(QStringLiteral("actCancel"))->Execute();

        // Only the open lines, or only the billed.
        dlg.alCreate->click();
        EXPECT_EQ(lines(dlg), QStringList{QStringLiteral("1/HTF1/2/1/0")});
        EXPECT_EQ(dlg.LabelCount->text(), QStringLiteral("1"));
        dlg.alCreate->click();
        dlg.UnCreate->click();
        EXPECT_EQ(lines(dlg), QStringList{QStringLiteral("1/HTF1/1/0/1")});
        dlg.UnCreate->click();

        // The first period's bill deleted: its line is open again.
        direct(QStringLiteral("DELETE FROM TBC003 WHERE BlKindNo = 'TBC003_4' AND BlNo IN (SELECT BlNo FROM TBC027 WHERE ShiftToBlNo = 'HTF1' AND "
                              "ShiftToBlRowMark = 1)"));
        direct(QStringLiteral("DELETE FROM TBC027 WHERE ShiftToBlNo = 'HTF1' AND ShiftToBlRowMark = 1"));
        dlg.RefreshList();
        EXPECT_EQ(lines(dlg), (QStringList{QStringLiteral("1/HTF1/1/1/0"), QStringLiteral("2/HTF1/2/1/0")}));
        return mrCancel;
    };
    contracts->ActAppendTBC027->Execute();
    EXPECT_TRUE(shown);
}

} // namespace

ORVIA_BOTH_BACKENDS(ServiceIncomeBillsTest);
