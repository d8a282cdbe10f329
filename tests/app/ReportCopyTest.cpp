// Handing reports to operators from a report form, over a seeded account set
// after a real login: the related objects and the common reports each chosen
// operator gets, without duplicates.

#include "LoginFixture.h"
#include "tests/support/LogIn.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/TMyReportMesBoxFrm.h"

#include <QCheckBox>
#include <QPushButton>

namespace orvia::testing {
namespace {

class ReportCopyTest : public LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        newDialog();
        logIn(QStringLiteral("admin"), SuperUserPassword);
        ASSERT_EQ(dialog->ModalResult(), mrOk) << shownTexts().join(u" | ").toStdString();
    }

    // Shows the dialog for the reports, picks the operators and presses OK.
    int hand(const QStringList& reports, const QString& operators, bool common)
    {
        TMyReportMesBoxFrm box;
        box.setDataModule(dm.get());
        box.Reports = reports;
        box.show();
        EXPECT_TRUE(box.CheckBox1->isChecked());
        // The logged-in operator is offered at first.
        EXPECT_EQ(box.cbLoginID->Value(), QString::number(dm->LoginInfo.LoginID));
        EXPECT_FALSE(box.cbLoginID->text().isEmpty());
        if (operators.contains(u','))
            box.cbLoginID->SetRawMultiValues(operators);
        else
            box.cbLoginID->SetValue(operators);
        if (!common) box.CheckBox2->click();
        EXPECT_EQ(box.CheckBox1->isChecked(), common) << "the two boxes are always opposite";
        box.btnOK->click();
        return box.ModalResult();
    }

    QString rows(const QString& sql) { return scalarText(acc, sql); }
};

TEST_P(ReportCopyTest, EachOperatorGetsTheReportsOnceAndTheCommonOnesAfterHisOwn)
{
    runSql(QStringLiteral("INSERT INTO TAF307 (LoginID, ObjectNo, ObjectType, ListSn) VALUES (2, 900, 2, 4)"));
    EXPECT_EQ(hand({QStringLiteral("901,5"), QStringLiteral("902,6"), QStringLiteral("900,5")}, QStringLiteral("'2','3'"), true), mrOk);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM TAF338 WHERE LoginID IN (2, 3)")), u"6");
    EXPECT_EQ(rows(QStringLiteral("SELECT RelevancyObjectTypeNo FROM TAF338 WHERE LoginID = 3 AND RelevancyObjectNo = 902")), u"6");
    // Operator 3 had none: 1, 2, 3 in the order of the items; operator 2 goes on after his 4.
    EXPECT_EQ(rows(QStringLiteral("SELECT ListSn FROM TAF307 WHERE LoginID = 3 AND ObjectNo = 900 AND ObjectType = 2")), u"3");
    EXPECT_EQ(rows(QStringLiteral("SELECT ListSn FROM TAF307 WHERE LoginID = 2 AND ObjectNo = 902 AND ObjectType = 2")), u"6");
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM TAF307 WHERE LoginID = 2 AND ObjectNo = 900")), u"1");

    // Again, and "否": nothing twice, no common report.
    EXPECT_EQ(hand({QStringLiteral("901,5"), QStringLiteral("903,5")}, QStringLiteral("2,3"), false), mrOk);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM TAF338 WHERE LoginID IN (2, 3)")), u"8");
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM TAF307 WHERE ObjectNo = 903")), u"0");

    // Without an operator the dialog stays.
    boxes.requests.clear();
    EXPECT_EQ(hand({QStringLiteral("904,5")}, QString(), true), mrNone);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, u"请选择操作者！");
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM TAF338 WHERE RelevancyObjectNo = 904")), u"0");
}

INSTANTIATE_TEST_SUITE_P(SQLite, ReportCopyTest, ::testing::Values(db::Backend::SQLite), db::testing::backendParamName);

} // namespace
} // namespace orvia::testing
