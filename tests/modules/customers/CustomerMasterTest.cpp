// The customer master: a new customer with its first rows, the rename log,
// the list each operator sees by his rights and the navigation, the name and
// target-kind filters, an ordinary operator who changes only the customers
// he manages (the server decides, whatever the form was made to do), and
// the information window that follows the list and relates employees.
#include "tests/modules/customers/CustomersFixture.h"

#include "modules/customers/information/TCustomerInfoWindow.h"
#include "modules/customers/common/CustomerRoutines.h"
#include "modules/customers/links/TTAD006Form.h"
#include "modules/customers/links/TTAD006Rule.h"
#include "modules/customers/units/TTAF071Form.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/rights/TOperationScope.h"

#include <QLineEdit>
#include <QTabBar>

using namespace orvia;
using namespace orvia::modules::customers;
using namespace orvia::testing;

namespace {

const QString Operator = QLatin1String(seed::seeded::OperatorEmpNo);

// The master as the menu opens it: on its object, with that object's rights.
struct OpenedMaster : TTAF071Form {
    using TvqBaseCustomizeTableForm::SetPope;
};

class CustomerMasterTest : public CustomersTest {
protected:
    void SetUp() override
    {
        CustomersTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO NumberCounter (CounterKey, Value) VALUES ('inc|tad006', 1000)"));
        // Customers 3 to 6: 3 is the ordinary operator's, 4 is E91's and related to the operator, 5 and 6 nobody's.
        direct(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState, AutoVerifyMark, Start1Dt, "
                              "ExteriorUnitAreaNo, ManageManNo) VALUES ('3', 'U3', '丙公司', 1, 1, 1, '2026-01-01', '71', '%1'), "
                              "('4', 'KH4', '丁公司', 1, 1, 1, '2026-01-01', '71', 'E91'), "
                              "('5', 'U5', '戊公司', 1, 1, 1, '2026-01-01', '72', NULL), "
                              "('6', 'U6', '己公司', 3, 1, 1, '2026-01-01', '72', NULL)")
                   .arg(Operator));
        direct(QStringLiteral("UPDATE TAF071 SET ManageManNo = 'E91' WHERE CAUnitNo = '1'"));
        direct(QStringLiteral("INSERT INTO TAD006 (BlNo, EmpNo, CustNo, AutoMark) VALUES (1, '%1', '4', 0)").arg(Operator));
    }
    // The ordinary operator's rights on the customer form and the units: no 104, no 203.
    void logInOperator()
    {
        direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = 2 AND ObjectNo IN (1506, 1556, 8001)"));
        for (const auto& [object, handle] : {std::pair{1556, "104"}, {1556, "201"}, {1506, "201"}})
            direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, %1, '%2')").arg(object).arg(QLatin1String(handle)));
        ASSERT_EQ(logIn(dm->DBConn, seed::seeded::OperatorLoginId, seededPassword(2)), 0);
        dm->LoginInfo.LoginID = seed::seeded::OperatorLoginId;
        dm->LoginInfo.HandlerNo = Operator;
    }
    // The form on its object, as the menu opens it: its rights follow that object.
    std::unique_ptr<TTAF071Form> master()
    {
        auto form = std::make_unique<OpenedMaster>();
        form->setDataModule(dm.get());
        form->ObjectNo = 1556;
        form->Permission = dm->Permission;
        form->TakeRights(dm->Permission->RightsOn(1556));
        form->resize(900, 600);
        form->Initialize();
        form->HandOverToRule(dm->LoginInfo.HandlerNo);
        form->SetPope();
        form->show();
        return std::unique_ptr<TTAF071Form>(std::move(form));
    }
    static QStringList listed(TTAF071Form& form)
    {
        QStringList out;
        TADODataSet& r = form.datasetResult;
        for (r.First(); !r.Eof(); r.Next()) out << r.FieldByName(QStringLiteral("CAUnitNo")).AsString().trimmed();
        out.sort();
        return out;
    }
};

TEST_P(CustomerMasterTest, ANewCustomerTakesItsDefaultsAndFirstRowsAndAPostCodeAloneIsRefusedByItsLabel)
{
    auto form = master();
    const auto append = [&](const char* name, const std::function<void()>& rows) {
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        EXPECT_TRUE(form->PageControl2->isTabVisible(form->PageControl2->indexOf(form->TabSheet2)));
        type(*form, "CAUnitNm", QString::fromUtf8(name));
        type(*form, "CAUnitCode", QStringLiteral("N"));
        type(*form, "ExteriorUnitAreaNo", QStringLiteral("71"));
        rows();
        return post(*form);
    };
    const QString refused = append("庚公司", [&] { type(form->DataSetTBD030, "MailNo", QStringLiteral("200000")); });
    EXPECT_TRUE(refused.contains(QStringLiteral("地址")) && refused.contains(QStringLiteral("没有填写"))) << refused.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF071 WHERE CAUnitNm = '庚公司'")), 0);

    EXPECT_EQ(append("庚公司",
                     [&] {
                         type(form->DataSetTBD030, "ExteriorUnitAddress", QStringLiteral("中山路1号"));
                         type(form->DataSetTAD003, "CustDeptName", QStringLiteral("采购部"));
                         type(form->DataSetTAD007, "Name", QStringLiteral("赵六"));
                     }),
              QString());
    const QString unit = text(QStringLiteral("SELECT CAUnitNo FROM TAF071 WHERE CAUnitNm = '庚公司'"));
    EXPECT_EQ(text(QStringLiteral("SELECT CAUnitTypeNo || '/' || StopUseState || AutoVerifyMark || '/' || ManageManNo FROM TAF071 "
                                  "WHERE CAUnitNo = '%1'").arg(unit)),
              QStringLiteral("1/11/") + dm->LoginInfo.HandlerNo);
    EXPECT_EQ(text(QStringLiteral("SELECT ExteriorUnitAddress || '/' || CustDeptName || '/' || Name FROM VAF071_01 WHERE CAUnitNo = '%1'").arg(unit)),
              QStringLiteral("中山路1号/采购部/赵六"));
    // The "其它" page is for new customers only.
    ASSERT_TRUE(editRow(*form, "3"));
    EXPECT_FALSE(form->PageControl2->isTabVisible(form->PageControl2->indexOf(form->TabSheet2)));
    form->Action(QStringLiteral("actCancel"))->Execute();
}

TEST_P(CustomerMasterTest, ARenameWithAQuoteIsLoggedAndADeleteTakesTheInformationValues)
{
    auto form = master();
    for (const char* name : {"丙'公司", "丙二公司"}) {
        ASSERT_TRUE(editRow(*form, "3"));
        type(*form, "CAUnitNm", QString::fromUtf8(name));
        EXPECT_EQ(post(*form), QString()) << name;
    }
    EXPECT_EQ(text(QStringLiteral("SELECT PrimaryName FROM TAS061 WHERE NoType = '2' AND No = '3' ORDER BY ID")), QStringLiteral("丙公司"));
    EXPECT_EQ(text(QStringLiteral("SELECT PrimaryName FROM TAS061 WHERE NoType = '2' AND No = '3' ORDER BY ID DESC")), QStringLiteral("丙'公司"));

    direct(QStringLiteral("INSERT INTO TDH002 (ExteriorUnitNo, MessageFieldNo, MessageText) VALUES ('5', 'F', 'x')"));
    direct(QStringLiteral("INSERT INTO TAF073 (DCustKindNo, CAUnitNo) VALUES ('K1', '5')"));
    EXPECT_EQ(deleteRow(*form, "5"), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDH002 WHERE ExteriorUnitNo = '5'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF073 WHERE CAUnitNo = '5'")), 0);
}

// Which customers the list holds: the employee chosen, how he counts, and the operator's reach.
TEST_P(CustomerMasterTest, TheListFollowsTheChosenEmployeeAndHowHeIsLinked)
{
    auto form = master();
    const struct {
        const char* emp;
        int tab;
        QStringList units;
    } cases[] = {
        {"", 0, {"1", "3", "4", "5"}},        {"", 1, {"1", "3", "4"}},
        {"E91", 0, {"1", "4"}},              {"E91", 1, {"1", "4"}},     {"E91", 2, {}},
        {"0002", 0, {"3", "4"}},             {"0002", 2, {"4"}},
        {"-1", 1, {"1", "3", "4", "5"}},     {"-1", 2, {"1", "3", "5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.emp) + " tab " + std::to_string(c.tab));
        form->TabControlMan->setCurrentIndex(c.tab);
        form->EmpNo->SetValue(QString::fromLatin1(c.emp));
        form->Requery();
        EXPECT_EQ(listed(*form), c.units);
    }
    // The name filter matches the code too; the target kinds narrow the loaded rows.
    form->EmpNo->SetValue(QString());
    form->TabControlMan->setCurrentIndex(0);
    form->Requery();
    form->CAUnitNm->setText(QStringLiteral("KH"));
    EXPECT_EQ(listed(*form), QStringList({"4"}));
    form->CAUnitNm->setText(QString());
    direct(QStringLiteral("INSERT INTO TAF072 (DCustKindNo, DCustKindName, ManageManList) VALUES ('K1', '重点', '')"));
    direct(QStringLiteral("INSERT INTO TAF073 (DCustKindNo, CAUnitNo) VALUES ('K1', '3'), ('K1', '5')"));
    form->QCustKindNo->SetValue(QStringLiteral("K1"));
    form->ApplyTargetKinds();
    EXPECT_EQ(listed(*form), QStringList({"3", "5"}));
    EXPECT_EQ(text(QStringLiteral("SELECT DCustKindName FROM VAF071_01 WHERE CAUnitNo = '3'")), QStringLiteral("重点"));
}

TEST_P(CustomerMasterTest, AnOperatorWithoutTheRightsSeesAndChangesOnlyHisOwnCustomers)
{
    logInOperator();
    auto form = master();
    EXPECT_FALSE(form->MayViewOthers());
    EXPECT_FALSE(form->DeptNo->isEnabled());
    EXPECT_EQ(listed(*form), QStringList({"3", "4"})) << "managed or related";
    form->TabControlMan->setCurrentIndex(1);
    form->Requery();
    EXPECT_EQ(listed(*form), QStringList({"3"}));
    form->TabControlMan->setCurrentIndex(0);
    form->Requery();

    // His own: the edit is offered and the server lets the save through.
    ASSERT_TRUE(editRow(*form, "3"));
    type(*form, "Memo", QStringLiteral("己管"));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT Memo FROM TAF071 WHERE CAUnitNo = '3'")), QStringLiteral("己管"));
    // Another's: not offered on the form.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("4"))));
    EXPECT_FALSE(form->Action(QStringLiteral("actEdit"))->Execute());

    // Whatever the client does, the server refuses another's unit and passes his own.
    const struct {
        const char* unit;
        bool passes;
    } writes[] = {{"3", true}, {"4", false}, {"5", false}, {"3,4", false}};
    for (const auto& w : writes) {
        SCOPED_TRACE(w.unit);
        const QStringList units = QString::fromLatin1(w.unit).split(u',');
        const auto write = [&] {
            TOperationScope scope(dm->DBConn, TOperation::OfBill(QStringLiteral("TAF071"), 203, units, QStringLiteral("CAUnitNo")));
            bills::SqlArgs args;
            const QString in = orvia::modules::customers::inList(units, args);
            bills::execute(dm->DBConn, QStringLiteral("UPDATE TAF071 SET TaxNo = 'T' WHERE CAUnitNo IN (%1)").arg(in), args);
            scope.commit();
        };
        if (w.passes) EXPECT_NO_THROW(write());
        else EXPECT_THROW(write(), std::exception);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF071 WHERE TaxNo = 'T'")), 1);
}

TEST_P(CustomerMasterTest, TheInformationWindowFollowsTheListAndRelatesEmployeesOnce)
{
    direct(QStringLiteral("INSERT INTO TBD030 (ExteriorUnitNo, ExteriorUnitAddressNo, ExteriorUnitAddress) VALUES ('3', '9003', '三号路'), "
                          "('4', '9004', '四号路'), ('4', '9005', '五号路')"));
    direct(QStringLiteral("INSERT INTO TAF183 (EmpNo, DeptNo, StopUseState) VALUES ('E91', 'D1', 1)"));
    auto form = master();
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("3"))));
    ASSERT_TRUE(form->Action(QStringLiteral("ActionManager"))->Execute());
    TCustomerInfoWindow* info = form->InfoWindow();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->UnitName->text(), QStringLiteral("丙公司"));
    TvqBaseCustomizeTableForm* addresses = info->PageForm(TCustomerInfoWindow::Addresses);
    ASSERT_NE(addresses, nullptr);
    EXPECT_EQ(addresses->datasetResult.RecordCount(), 1);
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("4"))));
    EXPECT_EQ(info->CurrentUnit(), QStringLiteral("4"));
    EXPECT_EQ(addresses->datasetResult.RecordCount(), 2);

    info->PageControl1->setCurrentIndex(TCustomerInfoWindow::Related);
    info->ChooseEmployee = [] { return QStringLiteral("E91"); };
    for (int i = 0; i < 2; ++i) {
        boxes.requests.clear();
        info->ActSetEmpExecute();
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("设置成功"));
    }
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) || '/' || MIN(DeptNo) || '/' || MIN(HandleManNo) || '/' || MIN(AutoMark) FROM TAD006 "
                                  "WHERE EmpNo = 'E91' AND CustNo = '4' AND BlNo > 1000")),
              QStringLiteral("1/D1/") + dm->LoginInfo.HandlerNo + QStringLiteral("/0"));
    EXPECT_EQ(info->PageForm(TCustomerInfoWindow::Related)->datasetResult.RecordCount(), 2);
}

TEST_P(CustomerMasterTest, ThePagesOfferAppendAndEditOnTheOperatorsOwnCustomers)
{
    logInOperator();
    auto form = master();
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("4"))));
    ASSERT_TRUE(form->Action(QStringLiteral("ActionManager"))->Execute());
    TCustomerInfoWindow* info = form->InfoWindow();
    TvqBaseCustomizeTableForm* addresses = info->PageForm(TCustomerInfoWindow::Addresses);
    ASSERT_NE(addresses, nullptr);
    info->RefreshChildFormActions();
    EXPECT_FALSE(addresses->Action(QStringLiteral("actAppend"))->isVisible()) << "another's customer, no right on addresses";
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("3"))));
    EXPECT_TRUE(addresses->Action(QStringLiteral("actAppend"))->isVisible());
    EXPECT_TRUE(addresses->Action(QStringLiteral("actEdit"))->isVisible());
}

TEST_P(CustomerMasterTest, LinksOfAnEmployeeAreAddedOnceAndRemovedInOneOperation)
{
    const QStringList units{QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")};
    EXPECT_EQ(TTAD006Rule::LinkUnits(dm->DBConn, QStringLiteral("E91"), units, QStringLiteral("0001")), 3);
    EXPECT_EQ(TTAD006Rule::LinkUnits(dm->DBConn, QStringLiteral("E91"), units, QStringLiteral("0001")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAD006 WHERE EmpNo = 'E91' AND BlNo IS NOT NULL AND Start1Dt IS NOT NULL")), 3);
    TTAD006Rule::UnlinkUnits(dm->DBConn, QStringLiteral("E91"), {QStringLiteral("3"), QStringLiteral("5")});
    EXPECT_EQ(text(QStringLiteral("SELECT CustNo FROM TAD006 WHERE EmpNo = 'E91'")), QStringLiteral("4"));
}

// A kind's managers are whole elements of its list; a unit has one kind, and a cancel takes off only the kind named.
TEST_P(CustomerMasterTest, TargetKindsAreSetByTheirManagersOnlyAndReplaceEachOther)
{
    direct(QStringLiteral("INSERT INTO TAF072 (DCustKindNo, DCustKindName, ManageManList) VALUES ('K1', '大客户', '%1' || '1,E91'), "
                          "('K2', '重点', 'E91,%1'), ('K3', '潜在', '')")
               .arg(Operator));
    logInOperator();
    const QString kindOf3 = QStringLiteral("SELECT COUNT(*) || ':' || COALESCE(MIN(DCustKindNo), '') FROM TAF073 WHERE CAUnitNo = '3'");
    const struct {
        const char* kind;
        int mode;
        const char* refusal; // empty: passes
        const char* after;
    } steps[] = {
        {"K1", 1, "管理员", "0:"},  // "00021" is not "0002"
        {"K2", 1, "", "1:K2"},
        {"K3", 1, "", "1:K3"},      // a second kind takes the first one's place
        {"K2", 2, "", "1:K3"},      // cancelling another kind leaves it
        {"K3", 2, "", "0:"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.kind) + " mode " + std::to_string(s.mode));
        QString refused;
        try {
            applyTargetKind(dm->DBConn, {QStringLiteral("3")}, QLatin1String(s.kind), s.mode);
        } catch (const std::exception& e) {
            refused = QString::fromUtf8(e.what());
        }
        if (*s.refusal) EXPECT_TRUE(refused.contains(QString::fromUtf8(s.refusal))) << refused.toStdString();
        else EXPECT_EQ(refused, QString());
        EXPECT_EQ(text(kindOf3), QLatin1String(s.after));
    }
    // Units he does not manage are refused in the same batch, and none of them changes.
    EXPECT_THROW(applyTargetKind(dm->DBConn, {QStringLiteral("3"), QStringLiteral("5")}, QStringLiteral("K3"), 1), std::exception);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF073")), 0);
}

// Links from the sales deliveries of whole days, each pair once, with the salesman's department.
TEST_P(CustomerMasterTest, LinksAreImportedFromTheSalesDeliveriesOfWholeDaysOnce)
{
    auto form = make<TTAD006Form>();
    form->ChooseRange = [] {
        return TTAD006Form::DateRange{DateTime::fromQDate(QDate(2026, 3, 1)), DateTime::fromQDate(QDate(2026, 3, 31))};
    };
    const auto importOnce = [&] {
        boxes.requests.clear();
        form->actCatchFromTBC003Execute();
        return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text;
    };
    const bool pg = isPg();
    const bool withSales = count(pg ? QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = current_schema() "
                                                     "AND lower(table_name) = 'tbc003'")
                                    : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'TBC003' COLLATE NOCASE")) > 0;
    if (!withSales) {
        EXPECT_EQ(importOnce(), QStringLiteral("无记录生成。")) << "an account set without sales deliveries";
        direct(QStringLiteral("CREATE TABLE TBC003 (ID INTEGER, BlNo VARCHAR(30), bldt %1, EmpNo VARCHAR(20), CAUnitNo VARCHAR(20), "
                              "SquareManTypeNo VARCHAR(20), OperationDt %1)")
                   .arg(QLatin1String(pg ? "TIMESTAMP" : "TEXT")));
    }
    direct(QStringLiteral("INSERT INTO TAF183 (EmpNo, DeptNo, StopUseState) VALUES ('E91', 'D1', 1)"));
    direct(QStringLiteral("INSERT INTO TBC003 (BlNo, bldt, EmpNo, CAUnitNo, SquareManTypeNo, OperationDt) VALUES "
                          "('S1', '2026-03-01 08:00:00.000', 'E91', '3', 'WLDW', '2026-03-01 09:00:00.000'), "
                          "('S2', '2026-03-31 23:30:00.000', 'E91', '3', 'WLDW', '2026-03-31 23:40:00.000'), "
                          "('S3', '2026-04-01 00:00:00.000', 'E91', '5', 'WLDW', '2026-04-01 00:10:00.000'), "
                          "('S4', '2026-02-28 23:59:00.000', 'E91', '6', 'WLDW', '2026-02-28 23:59:00.000'), "
                          "('S5', '2026-03-10 10:00:00.000', 'E91', 'C91', 'GS', '2026-03-10 10:00:00.000'), "
                          "('S6', '2026-03-10 10:00:00.000', '%1', '4', 'WLDW', '2026-03-10 10:00:00.000'), "
                          "('S7', '2026-03-11 10:00:00.000', 'E91', '1', 'WLDW', '2026-03-11 10:00:00.000')")
               .arg(Operator));
    EXPECT_EQ(importOnce(), QStringLiteral("生成2条记录。"));
    EXPECT_EQ(text(QStringLiteral("SELECT CustNo || '/' || DeptNo || '/' || AutoMark FROM TAD006 WHERE EmpNo = 'E91' AND CustNo = '3'")),
              QStringLiteral("3/D1/1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Start1Dt FROM TAD006 WHERE EmpNo = 'E91' AND CustNo = '3'")).toDateTime().toQDateTime(Qt::UTC),
              QDateTime(QDate(2026, 3, 31), QTime(23, 40), Qt::UTC));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAD006 WHERE BlNo IS NULL")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAD006 WHERE EmpNo = 'E91'")), 2);
    EXPECT_EQ(importOnce(), QStringLiteral("无记录生成。"));
}

} // namespace

ORVIA_BOTH_BACKENDS(CustomerMasterTest);
