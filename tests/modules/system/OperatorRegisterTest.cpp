// The operator register over a real account set, driven as a user would:
// an operator made of an employee logs in with his password, whose verifier
// is no digest; short passwords, the super user's row and ordinary operators
// are refused; removing an operator removes his rights; a picture.
#include "tests/forms/FormsFixture.h"

#include "modules/system/SystemModule.h"
#include "modules/system/operators/TTAQ005Form.h"
#include "framework/registry/BillClassRegistry.h"
#include "platform/db/Field.h"
#include "platform/ui/Screenshot.h"
#include "protocol/TextCipher.h"

#include <QLineEdit>

using namespace orvia;
using namespace orvia::modules::system;
using namespace orvia::testing;

namespace {

class OperatorRegisterTest : public FormsTest {
protected:
    std::unique_ptr<TTAQ005Form> open()
    {
        auto form = std::make_unique<TTAQ005Form>();
        form->setDataModule(dm.get());
        form->resize(760, 520);
        form->Initialize();
        form->Query();
        return form;
    }
    // Appends an operator for the employee with the typed password.
    void add(TTAQ005Form& form, const char* employee, const char* password)
    {
        form.Append();
        form.datasetMaster.FieldByName(QStringLiteral("HandlerNo")).SetValue(QString::fromLatin1(employee));
        form.PasswordEdit()->setText(QString::fromLatin1(password));
        form.Post();
    }
    int count(const QString& sqlText) { return scalar(sqlText).toInt(); }
    QString lastBox() const { return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text; }
};

TEST_P(OperatorRegisterTest, AnOperatorMadeInTheRegisterLogsInAndLeavesWithHisRights)
{
    registerSystemModule();
    EXPECT_EQ(GetBillClass(QStringLiteral("taq005")), &TTAQ005Form::staticMetaObject);
    direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('0007', 'E7', '王七', 1)"));
    auto form = open();
    EXPECT_EQ(form->datasetResult.RecordCount(), 2);

    add(*form, "0007", "12345");
    EXPECT_EQ(lastBox(), QStringLiteral("密码不能为空，且不能少于6位！"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAQ005 WHERE HandlerNo = '0007'")), 0);
    form->Cancel();

    add(*form, "0007", "seven7!");
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAQ005 WHERE HandlerNo = '0007'")), 1) << lastBox().toStdString();
    EXPECT_EQ(form->datasetResult.RecordCount(), 3);
    const int loginId = scalar(QStringLiteral("SELECT LoginID FROM TAQ005 WHERE HandlerNo = '0007'")).toInt();
    const QString verifier = scalar(QStringLiteral("SELECT Verifier FROM TAQ005_Verifier WHERE LoginID = %1").arg(loginId)).toString();
    EXPECT_FALSE(verifier.contains(GetMD5String(QStringLiteral("seven7!")), Qt::CaseInsensitive));
    {
        auto conn = connect(Path::Remote);
        EXPECT_EQ(logIn(*conn, loginId, QStringLiteral("seven7!")), 0);
    }
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);

    // A new password, typed anew.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("LoginID"), Variant(loginId)));
    form->Edit();
    EXPECT_TRUE(form->PasswordEdit()->text().isEmpty());
    form->PasswordEdit()->setText(QStringLiteral("eight8!"));
    form->Post();
    {
        auto conn = connect(Path::Remote);
        EXPECT_EQ(logIn(*conn, loginId, QStringLiteral("eight8!")), 0);
    }
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
    form->Query();

    // The super user's row is not edited here.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("LoginID"), Variant(1)));
    form->Edit();
    form->PasswordEdit()->setText(QStringLiteral("another1"));
    form->Post();
    EXPECT_FALSE(lastBox().isEmpty());
    form->Cancel();
    {
        auto conn = connect(Path::Remote);
        EXPECT_EQ(logIn(*conn, 1, seededPassword(1)), 0) << "the super user's password is unchanged";
    }
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);

    form->Query();
    // Removing the operator removes his rights with him.
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (%1, 2201, '104')").arg(loginId));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("LoginID"), Variant(loginId)));
    boxes.fallback = IDOK;
    form->Delete();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAQ005 WHERE LoginID = %1").arg(loginId)), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAQ001 WHERE LoginID = %1").arg(loginId)), 0);
    EXPECT_EQ(form->datasetResult.RecordCount(), 2);
}

TEST_P(OperatorRegisterTest, AnOrdinaryOperatorCannotMakeOperators)
{
    direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('0008', 'E8', '赵八', 1)"));
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    dm->LoginInfo.LoginID = 2;
    auto form = open();
    add(*form, "0008", "eight8!");
    EXPECT_FALSE(lastBox().isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAQ005 WHERE HandlerNo = '0008'")), 0);
    form->Cancel();
    dm->LoginInfo.LoginID = 1;
}

TEST_P(OperatorRegisterTest, Screenshot)
{
    direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('0007', 'E7', '王七', 1)"));
    auto form = open();
    form->ShowAsWindow();
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("operator-register-browse")).isEmpty());
    form->Append();
    form->datasetMaster.FieldByName(QStringLiteral("HandlerNo")).SetValue(QStringLiteral("0007"));
    form->PasswordEdit()->setText(QStringLiteral("secret"));
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("operator-register-append")).isEmpty());
    form->Cancel();
}

} // namespace

ORVIA_SQLITE_ONLY(OperatorRegisterTest);
