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
#include "modules/contracts/reports/TTBC046ReportForm.h"
#include "platform/core/Currency.h"
#include "platform/ui/Edits.h"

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

    std::unique_ptr<QWidget> opened(OpenObjectFormByCode(*dm, QStringLiteral("TBC046Report"), -1));
    auto* report = qobject_cast<contracts::TTBC046_TYReportForm*>(opened.get());
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->windowTitle(), QStringLiteral("通用合同统计表"));
    report->resize(1000, 700);
    report->show();
    report->DateTimePickerFrom->setDate(QDate(2026, 12, 1));
    report->DateTimePickerTo->setDate(QDate(2027, 1, 31));
    QSignalSpy finished(report, &TvqReportFormExtend::reportFinished);
    report->actQueryExecute();
    ASSERT_TRUE(finished.wait(20000));

    const QString inKind = QStringLiteral("FROM TBC046 C INNER JOIN TBC044 K ON K.ContractClsNo = C.ContractClsNo WHERE K.NoPath LIKE '/4/%' "
                                          "AND C.EndorseDt >= '2026-12-01' AND C.EndorseDt < '2027-02-01'");
    ASSERT_TRUE(report->ResultDataset.Active());
    EXPECT_EQ(report->ResultDataset.RecordCount(), count(QStringLiteral("SELECT COUNT(*) ") + inKind));
    EXPECT_EQ(report->ResultDataset.RecordCount(), 2);
    QStringList listed;
    for (report->ResultDataset.First(); !report->ResultDataset.Eof(); report->ResultDataset.Next())
        listed << report->ResultDataset.FieldByName(QStringLiteral("ContractNo")).AsString().trimmed();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("TY-001"), QStringLiteral("TY-002")}));
    auto* root = static_cast<TGroupNode*>(report->Pages->GetActiveNode()->Root());
    const double total = root->GetValue(report->TotalItems.IndexOf(QStringLiteral("ContractSum"))).toDouble();
    EXPECT_DOUBLE_EQ(total, text(QStringLiteral("SELECT SUM(C.ContractSum) ") + inKind).toDouble());
    EXPECT_DOUBLE_EQ(total, 2000.50);
}

} // namespace

ORVIA_BOTH_BACKENDS(ContractStatisticsTest);
