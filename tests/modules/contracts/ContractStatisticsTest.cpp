// The contract statistics reports over the demo account set: contracts saved
// through their rule under a class of the general kind, the report opened by
// its code as the menu does, "制表" run through the data server; its rows and
// sum are those of the saved contracts of the kind signed within the days,
// the other kinds' contracts and those signed outside the days left out.
#include "tests/modules/ModuleFormsFixture.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "framework/forms/reports/TReportPage.h"
#include "framework/reports/RecordNode.h"
#include "framework/reports/ReportRecordNode.h"
#include "modules/cash/CashModule.h"
#include "modules/contracts/ContractsModule.h"
#include "modules/contracts/codes/TTBC044Form.h"
#include "modules/contracts/forms/TTBC046_2Form.h"
#include "modules/contracts/forms/TTBC046_3Form.h"
#include "modules/contracts/reports/TTBC046ReportForm.h"
#include "platform/core/Currency.h"
#include "platform/ui/Edits.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QFormLayout>
#include <QSignalSpy>

using namespace orvia;
using namespace orvia::modules;
using namespace orvia::testing;

namespace {

class ContractStatisticsTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        cash::registerCashModule();
        contracts::registerContractsModule();
        schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
    }
    static Variant day(const char* d) { return Variant(DateTime::fromQDate(QDate::fromString(QString::fromLatin1(d), Qt::ISODate))); }
    // A contract of the class, signed on the day, saved through its rule.
    QString saveContract(TvqBaseInputForm& form, const QString& cls, const char* contractNo, const char* signedOn, const char* sum)
    {
        form.Action(QStringLiteral("actAppend"))->Execute();
        for (const auto& [f, v] : {std::pair{"ContractName", "统计合同"}, {"ContractTypeNo", "01"}, {"ComNo", "01"}, {"ExteriorUnitNo", "0011"},
                                   {"OperationDeptNo", "030101"}, {"OperationEmpNo", "0003"}, {"ContractNo", contractNo}})
            type(form, f, QString::fromUtf8(v));
        type(form, "ContractClsNo", cls);
        type(form, "EndorseDt", day(signedOn));
        type(form, "InureDt", day(signedOn));
        type(form, "EndDt", day("2028-12-31"));
        type(form, "ContractSum", Variant(*Currency::parse(QString::fromLatin1(sum))));
        return post(form);
    }
    // The report of the code opened as the menu does, its signing days set.
    template <class Form>
    Form* openReport(std::unique_ptr<QWidget>& opened, const char* code, QDate from, QDate to)
    {
        opened.reset(OpenObjectFormByCode(*dm, QString::fromLatin1(code), -1));
        auto* report = qobject_cast<Form*>(opened.get());
        if (!report) return nullptr;
        report->resize(1000, 700);
        report->show();
        report->DateTimePickerFrom->setDate(from);
        report->DateTimePickerTo->setDate(to);
        return report;
    }
    static bool run(TvqReportFormExtend& report)
    {
        QSignalSpy finished(&report, &TvqReportFormExtend::reportFinished);
        report.actQueryExecute();
        return finished.wait(20000);
    }
    static QStringList listed(TDataSet& rows)
    {
        QStringList out;
        for (rows.First(); !rows.Eof(); rows.Next()) out << rows.FieldByName(QStringLiteral("ContractNo")).AsString().trimmed();
        return out;
    }
    static double total(TvqReportFormExtend& report, const char* field)
    {
        auto* root = static_cast<TGroupNode*>(report.Pages->GetActiveNode()->Root());
        return root->GetValue(report.TotalItems.IndexOf(QString::fromLatin1(field))).toDouble();
    }
};

TEST_P(ContractStatisticsTest, TheGeneralReportSumsTheKindsContractsSignedWithinTheDays)
{
    // A class of the general kind, made in its window.
    auto classes = make<contracts::TTBC044Form>(1000, 700);
    classes->SetMajorKind(QStringLiteral("4"));
    ASSERT_TRUE(classes->Action(QStringLiteral("actAppend"))->Execute());
    type(*classes, "ContractMostTypeNo", QStringLiteral("4"));
    type(*classes, "ContractClsName", QStringLiteral("通用服务合同"));
    type(*classes, "ContractClsCode", QStringLiteral("TY01"));
    ASSERT_EQ(post(*classes), QString());
    const QString general = text(QStringLiteral("SELECT ContractClsNo FROM TBC044 WHERE ContractClsCode = 'TY01'"));

    auto contractsForm = make<contracts::TTBC046_2Form>(1000, 700);
    contractsForm->Query(QStringLiteral("1=1"));
    const struct {
        QString cls;
        const char *no, *signedOn, *sum;
    } saved[] = {{general, "TY-001", "2027-01-05", "1200.50"}, {general, "TY-002", "2027-01-20", "800"},
                 {general, "TY-003", "2026-06-01", "999"},                  // signed before the days
                 {QStringLiteral("ZC02"), "ZC-009", "2027-01-10", "5000"}}; // another kind
    for (const auto& c : saved) ASSERT_EQ(saveContract(*contractsForm, c.cls, c.no, c.signedOn, c.sum), QString()) << c.no;

    std::unique_ptr<QWidget> opened;
    auto* report = openReport<contracts::TTBC046_TYReportForm>(opened, "TBC046Report", QDate(2026, 12, 1), QDate(2027, 1, 31));
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->windowTitle(), QStringLiteral("通用合同统计表"));
    ASSERT_TRUE(run(*report));

    const QString inKind = QStringLiteral("FROM TBC046 C INNER JOIN TBC044 K ON K.ContractClsNo = C.ContractClsNo WHERE K.NoPath LIKE '/4/%' "
                                          "AND C.EndorseDt >= '2026-12-01' AND C.EndorseDt < '2027-02-01'");
    ASSERT_TRUE(report->ResultDataset.Active());
    EXPECT_EQ(report->ResultDataset.RecordCount(), count(QStringLiteral("SELECT COUNT(*) ") + inKind));
    EXPECT_EQ(report->ResultDataset.RecordCount(), 2);
    EXPECT_EQ(listed(report->ResultDataset), (QStringList{QStringLiteral("TY-001"), QStringLiteral("TY-002")}));
    EXPECT_DOUBLE_EQ(total(*report, "ContractSum"), text(QStringLiteral("SELECT SUM(C.ContractSum) ") + inKind).toDouble());
    EXPECT_DOUBLE_EQ(total(*report, "ContractSum"), 2000.50);

    // Reversed days of taking effect and of ending are told of once each, and nothing runs.
    report->QInureDtFrom->setDate(QDate(2027, 2, 1));
    report->QInureDtTo->setDate(QDate(2027, 1, 1));
    report->QEndDtFrom->setDate(QDate(2029, 2, 1));
    report->QEndDtTo->setDate(QDate(2029, 1, 1));
    boxes.requests.clear();
    report->actQueryExecute();
    ASSERT_EQ(boxes.requests.size(), 2);
    for (const auto& said : boxes.requests) EXPECT_EQ(said.text, QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
    EXPECT_EQ(report->ResultDataset.RecordCount(), 2);
    // Days of taking effect from the 10th leave the first contract out.
    report->QInureDtFrom->setDate(QDate(2027, 1, 10));
    report->QInureDtTo->clearDate();
    report->QEndDtFrom->clearDate();
    report->QEndDtTo->clearDate();
    ASSERT_TRUE(run(*report));
    EXPECT_EQ(listed(report->ResultDataset), QStringList{QStringLiteral("TY-002")});
}

// The expense report: the kind's contracts by their payment state, against
// the kind's view; none of them is paid yet.
TEST_P(ContractStatisticsTest, TheExpenseReportKeepsThePaymentStateChosenAndHidesWhatOneClassRulesOut)
{
    auto contractsForm = make<contracts::TTBC046_2Form>(1000, 700);
    contractsForm->Query(QStringLiteral("1=1"));
    ASSERT_EQ(saveContract(*contractsForm, QStringLiteral("ZC02"), "ZC-009", "2027-01-10", "5000"), QString());
    std::unique_ptr<QWidget> opened;
    auto* report = openReport<contracts::TTBC046_ZCReportForm>(opened, "TBC046Report_ZC", QDate(2026, 1, 1), QDate(2027, 12, 31));
    ASSERT_NE(report, nullptr);
    const struct {
        int item;
        const char* where;
    } cases[] = {{0, "1=1"}, {1, "PayState = '2'"}, {2, "PayState = '1'"}, {3, "PayState = '0'"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        report->FKGroup->setItemIndex(c.item);
        ASSERT_TRUE(run(*report));
        const QString rows = QStringLiteral(" FROM VBC046_5 WHERE EndorseDt >= '2026-01-01' AND %1").arg(QLatin1String(c.where));
        EXPECT_EQ(report->ResultDataset.RecordCount(), count(QStringLiteral("SELECT COUNT(*)") + rows));
        if (report->ResultDataset.RecordCount() == 0) continue;
        EXPECT_DOUBLE_EQ(total(*report, "ContractSum"), text(QStringLiteral("SELECT SUM(ContractSum)") + rows).toDouble());
        EXPECT_DOUBLE_EQ(total(*report, "UnPaySum"), text(QStringLiteral("SELECT SUM(UnPaySum)") + rows).toDouble());
    }
    EXPECT_TRUE(listed(report->ResultDataset).contains(QStringLiteral("ZC-009")));

    // One class chosen hides the sums its switches rule out: the general class
    // pays by bills only, so nothing of it is claimed; a kind or two classes hide nothing.
    report->FKGroup->setItemIndex(0);
    const struct {
        const char* checked;
        bool expenseShown;
        int rows;
        bool progressShown; // the leasing class follows its progress, the general one does not
    } chosen[] = {{"FZC02", false, 3, false}, {"FZC01", true, 1, true}, {"3", true, 4, true}, {"FZC01,FZC02", true, 4, true}};
    auto* rows = qobject_cast<QFormLayout*>(report->QJDState->parentWidget()->layout());
    ASSERT_NE(rows, nullptr);
    for (const auto& c : chosen) {
        SCOPED_TRACE(c.checked);
        // The class tree dropped down, the nodes checked, the tree closed.
        report->QContractClsNo->DropDown();
        report->QContractClsNo->ClearChecks();
        report->QContractClsNo->SetCheckedIDs(QString::fromLatin1(c.checked));
        report->QContractClsNo->CloseUp();
        EXPECT_EQ(rows->isRowVisible(report->QJDState), c.progressShown);
        EXPECT_EQ(rows->isRowVisible(report->QBXState), c.expenseShown);
        EXPECT_TRUE(rows->isRowVisible(report->FKGroup));
        ASSERT_TRUE(run(*report));
        EXPECT_EQ(report->ResultDataset.RecordCount(), c.rows);
        EXPECT_EQ(report->GridConnect.FieldByName(QStringLiteral("ExpenseSum")).Visible(), c.expenseShown);
        EXPECT_EQ(report->GridConnect.FieldByName(QStringLiteral("UnExpenseSum")).Visible(), c.expenseShown);
        for (const char* progress : {"RateSum", "CompleteRate"})
            EXPECT_EQ(report->GridConnect.FieldByName(QString::fromLatin1(progress)).Visible(), c.progressShown) << progress;
        EXPECT_TRUE(report->GridConnect.FieldByName(QStringLiteral("PaySum")).Visible());
    }
}

// The sales and purchase reports: the kind's contracts by each state choice
// against the kind's view (the contracts whose class lies under the kind),
// with what was received or paid of them summed.
TEST_P(ContractStatisticsTest, TheKindReportsKeepTheContractsOfTheStateChosen)
{
    auto salesForm = make<contracts::TTBC046_3Form>(1000, 700);
    salesForm->Query(QStringLiteral("1=1"));
    ASSERT_EQ(saveContract(*salesForm, QStringLiteral("XS01"), "XS-009", "2027-01-10", "700"), QString());
    const QStringList reached = {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("0")};
    const QStringList progress = {QStringLiteral("1"), QStringLiteral("0")};
    const struct {
        const char *code, *view, *kind, *choice, *column, *sum;
        QStringList values; // of items 1, 2 (and 3)
        const char *rate, *settled;
    } reports[] = {{"TBC046Report_XS", "VBC046_6", "2", "SKGroup", "SKState", "GathSum", {"1", "2", "3"}, "GathRate", "GathSum"},
                   {"TBC046Report_XS", "VBC046_6", "2", "QFPState", "MakeOutState", "MakeOutSum", reached, "GathRate", "GathSum"},
                   {"TBC046Report_XS", "VBC046_6", "2", "QXHState", "SaleState", "InMovSum", reached, "GathRate", "GathSum"},
                   {"TBC046Report_XS", "VBC046_6", "2", "QJDState", "RateState", "RateSum", progress, "CompleteRate", "RateSum"},
                   {"TBC046Report_CG", "VBC046_4", "1", "QShiftState", "ShiftState", "StockSum", reached, "PayRate", "PaySum"},
                   {"TBC046Report_CG", "VBC046_4", "1", "FKGroup", "PayState", "PaySum", {"'2'", "'1'", "'0'"}, "PayRate", "PaySum"},
                   {"TBC046Report_CG", "VBC046_4", "1", "QRecinvoice", "RecinvoiceState", "RecinvoiceSum", reached, "PayRate", "PaySum"},
                   {"TBC046Report_ZC", "VBC046_5", "3", "QFPState", "InvState", "InvSum", reached, "PayRate", "PaySum"},
                   {"TBC046Report_ZC", "VBC046_5", "3", "QBXState", "ExpenseState", "UnExpenseSum", reached, "PayRate", "PaySum"},
                   {"TBC046Report_ZC", "VBC046_5", "3", "QJDState", "RateState", "RateSum", progress, "CompleteRate", "RateSum"}};
    for (const auto& r : reports) {
        SCOPED_TRACE(std::string(r.code) + " " + r.choice);
        std::unique_ptr<QWidget> opened;
        auto* report = openReport<contracts::TTBC046ReportForm>(opened, r.code, QDate(2020, 1, 1), QDate(2030, 12, 31));
        ASSERT_NE(report, nullptr);
        auto* choice = report->findChild<TRadioGroup*>(QString::fromLatin1(r.choice));
        ASSERT_NE(choice, nullptr);
        int all = 0;
        for (int item = 0; item <= r.values.size(); ++item) {
            SCOPED_TRACE(item);
            choice->setItemIndex(item);
            ASSERT_TRUE(run(*report));
            const QString where = item == 0 ? QStringLiteral("1=1") : QStringLiteral("V.%1 = %2").arg(QLatin1String(r.column), r.values.at(item - 1));
            const QString rows = QStringLiteral(" FROM %1 V INNER JOIN TBC044 K ON K.ContractClsNo = V.ContractClsNo WHERE K.NoPath LIKE '/%2/%' AND %3")
                                     .arg(QLatin1String(r.view), QLatin1String(r.kind), where);
            EXPECT_EQ(report->ResultDataset.RecordCount(), count(QStringLiteral("SELECT COUNT(*)") + rows));
            all += (item == 0 ? 1 : -1) * report->ResultDataset.RecordCount();
            if (report->ResultDataset.RecordCount() == 0) continue;
            EXPECT_DOUBLE_EQ(total(*report, "ContractSum"), text(QStringLiteral("SELECT SUM(V.ContractSum)") + rows).toDouble());
            EXPECT_DOUBLE_EQ(total(*report, r.sum), text(QStringLiteral("SELECT SUM(V.%1)").arg(QLatin1String(r.sum)) + rows).toDouble());
            // The group's rate is that of its sums: what was received, paid or reached over the contracts' sum.
            const double settled = text(QStringLiteral("SELECT SUM(V.%1)").arg(QLatin1String(r.settled)) + rows).toDouble();
            const double contracted = total(*report, "ContractSum");
            EXPECT_NEAR(total(*report, r.rate), contracted == 0 ? 0 : settled / contracted, 1e-9);
        }
        EXPECT_EQ(all, 0) << "every contract is in one of the states";
    }
}

} // namespace

ORVIA_BOTH_BACKENDS(ContractStatisticsTest);
