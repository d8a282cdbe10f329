// The companies over the seeded account set: a new company numbered at its
// save, its name unique among companies, employees and external units, its
// codes among companies; the cost settings written in the company's save
// (a refused save leaves none); a company opened or holding business data
// not deleted, and a deleted one takes its closed months and settings along.
#include "tests/modules/organisation/OrganisationFixture.h"

#include "modules/organisation/companies/TTAF022Form.h"
#include "modules/organisation/companies/TTAF022Rule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace orvia;
using namespace orvia::modules::organisation;
using namespace orvia::testing;

namespace {

class CompaniesTest : public OrganisationTest {
protected:
    void SetUp() override
    {
        OrganisationTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("DELETE FROM TAF022"));
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, ChsCode, StopUseState) VALUES "
                              "('01', 'ZB', '总公司', '总', 1), ('02', 'FGS', 'O''Brien 分公司', '分', 1)"));
        // The means of cost calculation (YJQ, YDJQ) come with every account set.
    }
    QString append(TTAF022Form& form, const QString& name, const char* code, const char* shortName)
    {
        EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        type(form, "ComNm", name);
        type(form, "ComCode", QString::fromLatin1(code));
        type(form, "ChsCode", QString::fromUtf8(shortName));
        return post(form);
    }
    bool locate(TTAF022Form& form, const char* comNo)
    {
        return form.datasetResult.Locate(QStringLiteral("ComNo"), Variant(QString::fromLatin1(comNo)));
    }
};

TEST_P(CompaniesTest, ACompanyIsNumberedAtItsSaveAndItsNameAndCodesAreUnique)
{
    auto form = make<TTAF022Form>();
    EXPECT_EQ(form->datasetResult.RecordCount(), 2);
    EXPECT_EQ(append(*form, QStringLiteral("华南公司"), "HN", "华南"), QString());
    const QString no = text(QStringLiteral("SELECT ComNo FROM TAF022 WHERE ComNm = '华南公司'"));
    EXPECT_FALSE(no.isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT StopUseState FROM TAF022 WHERE ComNo = '%1'").arg(no)), 1);

    const QString employee = text(QStringLiteral("SELECT EmpNm FROM TAF074 WHERE EmpNo <> '' ORDER BY EmpNo DESC"));
    const struct {
        QString name;
        const char* code;
        const char* shortName;
        bool refused;
    } cases[] = {
        {QStringLiteral("华北公司"), "ZB", "华北", true},  // the mnemonic code of 01
        {QStringLiteral("华北公司"), "HB", "总", true},    // the short name of 01
        {QStringLiteral("总公司"), "HB", "华北", true},    // another company's name
        {employee, "HB", "华北", true},                    // an employee's name
        {QStringLiteral("华北公司"), "HB", "", true},      // no short name
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString() + " " + c.code);
        EXPECT_EQ(append(*form, c.name, c.code, c.shortName).isEmpty(), !c.refused);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF022")), 3);

    // Renamed to its own name it passes; "O'Brien" is found as itself.
    ASSERT_TRUE(locate(*form, "01"));
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    type(*form, "ComNm", QStringLiteral("总公司"));
    EXPECT_EQ(post(*form), QString());
    form->QComNm->setText(QStringLiteral("O'Brien"));
    form->Query();
    EXPECT_EQ(form->datasetResult.RecordCount(), 1);
}

TEST_P(CompaniesTest, CostSettingsGoWithTheCompanysSaveAndAnOpenedCompanyIsNotDeleted)
{
    auto form = make<TTAF022Form>();
    ASSERT_TRUE(locate(*form, "02"));
    form->SetCostCalcMeans();
    ASSERT_EQ(form->GetFormState(), FormStates::Edit);
    form->CostCalcComboBox->setCurrentIndex(form->CostCalcComboBox->findData(QStringLiteral("YJQ")));
    form->DepotCalc->setChecked(true);
    // A save refused by the rule writes no settings either.
    type(*form, "ChsCode", QStringLiteral("总"));
    boxes.requests.clear();
    form->Action(QStringLiteral("actPost"))->Execute();
    EXPECT_EQ(form->GetFormState(), FormStates::Edit);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC047")), 0);
    type(*form, "ChsCode", QStringLiteral("分"));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT CostCalcMeans FROM TBC047 WHERE ComNo = '02'")), QStringLiteral("YJQ"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC047 WHERE DepotCalcMark = 1")), 0)
        << "the monthly average keeps no depot marks";

    // 01 opened for production only: not deleted; 02 unopened: deleted with its settings and closed months.
    direct(QStringLiteral("UPDATE TAF022 SET ProduceStartAccountDt = '2026-01-01' WHERE ComNo = '01'"));
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen) VALUES ('02', 2026, 1)"));
    form->Refresh();
    ASSERT_TRUE(locate(*form, "01"));
    boxes.requests.clear();
    boxes.answers = {IDOK, IDYES};
    form->Action(QStringLiteral("actDelete"))->Execute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.first().text, QStringLiteral("该公司已经开账，不能删除。"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF022 WHERE ComNo = '01'")), 1);
    ASSERT_TRUE(locate(*form, "02"));
    boxes.answers = {IDOK, IDYES};
    form->Action(QStringLiteral("actDelete"))->Execute();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF022 WHERE ComNo = '02'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC047")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC004 WHERE ComNo = '02'")), 0);
}

TEST_P(CompaniesTest, TheServerRefusesABusinessOpeningOfACompanyWithBusinessData)
{
    TTAF022Rule rule(dm->DBConn, TTAF022Form::Describe(), nullptr, nullptr);
    EXPECT_EQ(rule.OpeningRefusal(QStringLiteral("01"), QStringLiteral("TAF022_1")), QString());
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, OperationCheckoutState) VALUES ('01', 2026, 1, 1)"));
    EXPECT_EQ(rule.OpeningRefusal(QStringLiteral("01"), QStringLiteral("taf022_1")), QString())
        << "a closing without date and operator is no closing";
    direct(QStringLiteral("UPDATE TCC004 SET OperationCheckoutDt = '2026-02-01', OperationCheckoutEmpNo = '0001'"));
    EXPECT_FALSE(rule.OpeningRefusal(QStringLiteral("01"), QStringLiteral("StartAccountDt")).isEmpty());
    EXPECT_EQ(rule.OpeningRefusal(QStringLiteral("01"), QStringLiteral("TAF022_2")), QString());
}

} // namespace

ORVIA_BOTH_BACKENDS(CompaniesTest);
