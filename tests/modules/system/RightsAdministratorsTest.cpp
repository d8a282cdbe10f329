// The rights administrators per system, over a real account set: chosen for
// one system and for every top-level system, seen by operator with their
// systems, made with no system and given a scope, and taken away again.
#include "tests/modules/system/RightsFormsFixture.h"

#include "framework/registry/BillClassRegistry.h"
#include "modules/system/SystemModule.h"
#include "modules/system/rights/TPopeManagerfrm.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

#include <QLabel>
#include <QRadioButton>

using namespace orvia;
using namespace orvia::modules::system;
using namespace orvia::testing;

namespace {

// Starts with no administrator at all. The tests replace the form's chooser callbacks with
// lambdas, so no dialog has to be operated, and check the result both in PopeSysAggre and in the
// form's list.
class RightsAdministratorsTest : public RightsFormsTest {
protected:
    void SetUp() override
    {
        RightsFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('0003', 'E3', '张三', 1)"));
        // A third operator, so that there is a candidate besides login 2.
        direct(QStringLiteral("INSERT INTO TAQ005 (LoginID, HandlerNo, HandlerTypeNo) VALUES (3, '0003', 3)"));
        direct(QStringLiteral("UPDATE TAQ005 SET PopeSysAggre = NULL"));
    }
    // Shows null as its own text, because removing an administrator must leave null and not an
    // empty string.
    QString systems(int loginId)
    {
        const Variant v = scalar(QStringLiteral("SELECT PopeSysAggre FROM TAQ005 WHERE LoginID = %1").arg(loginId));
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
    }
    // Walks the form's own data set and leaves it at the end, so a test that needs a current row
    // has to call Locate afterwards.
    QStringList listed(TPopeManagerfrm& form)
    {
        QStringList out;
        for (form.dataSetResult.First(); !form.dataSetResult.Eof(); form.dataSetResult.Next())
            out << form.dataSetResult.FieldByName(QStringLiteral("LoginID")).AsString();
        return out;
    }
};

TEST_P(RightsAdministratorsTest, AdministratorsAreChosenPerSystemAndGivenTheirScope)
{
    registerSystemModule();
    EXPECT_EQ(GetBillClass(QStringLiteral("TAQ005_1")), &TPopeManagerfrm::staticMetaObject);
    TPopeManagerfrm form;
    form.setDataModule(dm.get());
    form.show();
    EXPECT_EQ(form.AllSystems(), QStringList({"1", "2", "3"}));
    EXPECT_FALSE(form.ActSetPopeAminNew->isVisible()) << "by system nobody is added or removed";

    // The chooser below captures this by reference, so assigning a new list sets what the next
    // call chooses.
    QStringList answer;
    form.ChooseOperators = [&](const auto& candidates, QStringList& chosen) {
        EXPECT_GE(candidates.size(), 2u);
        chosen = answer;
        return true;
    };
    form.SelectSystem(QStringLiteral("2"));
    EXPECT_EQ(form.Title(), QStringLiteral("设置采购管理的权限管理员"));
    EXPECT_TRUE(listed(form).isEmpty());
    answer = {QStringLiteral("2")};
    form.SetSystemAdministrators();
    EXPECT_EQ(systems(2), QStringLiteral("2")) << lastBox().toStdString();
    EXPECT_EQ(listed(form), QStringList{"2"});
    // Login 3 was not chosen and must stay untouched.
    EXPECT_EQ(systems(3), QStringLiteral("<null>"));

    // "全部系统": those covering every top-level system.
    form.SelectSystem(QStringLiteral("0"));
    EXPECT_TRUE(listed(form).isEmpty());
    answer = {QStringLiteral("2"), QStringLiteral("3")};
    form.SetSystemAdministrators();
    // Missing systems are appended to those already held: login 2 had 2 and gets 1 and 3 behind
    // it, while login 3 had none and gets them in order.
    EXPECT_EQ(systems(2), QStringLiteral("2,1,3"));
    EXPECT_EQ(systems(3), QStringLiteral("1,2,3"));
    EXPECT_EQ(listed(form), QStringList({"2", "3"}));

    // By operator: every administrator with his systems; one removed keeps his rights.
    form.SetView(TPopeManagerfrm::ByOperator);
    EXPECT_TRUE(form.ActSetPopeAminNew->isVisible());
    ASSERT_EQ(listed(form), QStringList({"2", "3"}));
    // The current row decides whom the form works on: the systems shown, the title and
    // RemoveAdministrator below follow it.
    ASSERT_TRUE(form.dataSetResult.Locate(QStringLiteral("LoginID"), 3));
    EXPECT_EQ(form.dataSetSys.RecordCount(), 3);
    EXPECT_EQ(form.Title(), QStringLiteral("设置张三的管理范围"));
    boxes.fallback = IDOK;
    form.RemoveAdministrator();
    EXPECT_EQ(systems(3), QStringLiteral("<null>"));
    EXPECT_EQ(listed(form), QStringList{"2"});

    // A new administrator: no system yet, the rights setting right once, then his scope.
    form.ChooseOperator = [&](const auto& candidates, QString& chosen) {
        // Login 2 is still an administrator, which leaves login 3 as the one candidate.
        EXPECT_EQ(candidates.size(), 1u) << "administrators are no candidates";
        chosen = candidates.empty() ? QString() : candidates.front().first;
        return true;
    };
    QString scopeTitle;
    // AddAdministrator calls this after the operator is chosen; the empty list shows that the new
    // administrator starts without a system.
    form.ChooseSystems = [&](const QString& title, QStringList& chosen) {
        scopeTitle = title;
        EXPECT_TRUE(chosen.isEmpty());
        chosen = {QStringLiteral("3")};
        return true;
    };
    form.AddAdministrator();
    EXPECT_EQ(scopeTitle, QStringLiteral("设置张三的管理范围"));
    EXPECT_EQ(systems(3), QStringLiteral("3"));
    // Operation 103 on object 1524 comes with being made an administrator, and nothing else on
    // that object does.
    EXPECT_EQ(rights(3, 1524), QSet<QString>{"103"});
    EXPECT_EQ(listed(form), QStringList({"2", "3"}));
}

TEST_P(RightsAdministratorsTest, OnlyTheSuperUserSetsAdministrators)
{
    // Login 2 administers system 2 and still may not set administrators, not even for that system.
    direct(QStringLiteral("UPDATE TAQ005 SET PopeSysAggre = '2' WHERE LoginID = 2"));
    // The connection and the client's LoginInfo have to name the same operator, so both are
    // changed here and both are put back at the end.
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    dm->LoginInfo.LoginID = 2;
    TPopeManagerfrm form;
    form.setDataModule(dm.get());
    form.show();
    form.SelectSystem(QStringLiteral("2"));
    form.ChooseOperators = [](const auto&, QStringList& chosen) {
        chosen = {QStringLiteral("2"), QStringLiteral("3")};
        return true;
    };
    form.SetSystemAdministrators();
    // Only the start of the message is fixed, so the whole box isn't compared.
    EXPECT_TRUE(lastBox().startsWith(QStringLiteral("数据保存出错，请刷新后重新执行!"))) << lastBox().toStdString();
    EXPECT_EQ(systems(3), QStringLiteral("<null>"));
    // Puts the super user back before the fixture is torn down.
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
    dm->LoginInfo.LoginID = 1;
}

} // namespace

ORVIA_BOTH_BACKENDS(RightsAdministratorsTest);
