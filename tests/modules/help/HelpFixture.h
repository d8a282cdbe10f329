#pragma once
// The help centre's tests over a real account set on both backends: a
// product "P1" of two systems with sub-systems, a bill, a report and a base
// object placed in them, and a data module logged in as the super user.

#include "tests/datamodules/RoutineTest.h"
#include "tests/support/LogIn.h"

namespace orvia::testing {

class HelpTest : public RoutineTest {
protected:
    // The data module's connection reaches the server on its socket, as the program's does.
    bool serverOnLocalSocket() const override { return true; }
    void SetUp() override
    {
        RoutineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral(
            "INSERT INTO TAF201 (SysNo, SysName, ParentSysNo, NoPath, ListSn, PrdNo, StopUseState, IfUnStopUse) VALUES "
            "('01', '采购管理', NULL, '/01/', 1, 'P1', 1, 0), ('0101', '采购订货', '01', '/01/0101/', 2, 'P1', 1, 1), "
            "('0102', '采购入库', '01', '/01/0102/', 3, 'P1', 1, 1), ('02', '销售管理', NULL, '/02/', 4, 'P1', 1, 0), "
            "('0201', '采购订货', '02', '/02/0201/', 5, 'P1', 1, 1), ('09', '别的产品', NULL, '/09/', 1, 'P2', 1, 0)"));
        direct(QStringLiteral("INSERT INTO TAS030 (BlKindNo, BlKindName, ObjectNo) VALUES ('K901', '采购订单', 901), "
                              "('K902', '入库单', 902), ('K903', '销售订单', 903)"));
        direct(QStringLiteral("INSERT INTO TAS051 (ReportKindNo, ReportKindName, ObjectNo) VALUES ('R950', '采购报表', 950)"));
        direct(QStringLiteral("INSERT INTO TAS050 (BasedDataKindNo, BasedDataKindName, ObjectNo) VALUES ('B960', '供应商', 960)"));
        direct(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (901, '0101', 1), (902, '0102', 2), "
                              "(903, '0201', 3), (950, '0101', 4), (960, '0102', 5)"));
        dm = module(1, QStringLiteral("E1"));
        // The super user's session: the marks he leaves are written for his login.
        addOperator(*db, 1, seededPassword(1));
        ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
        dm->MenuProductNo = QStringLiteral("P1");
        dm->MenuProductName = QStringLiteral("测试产品");
    }

    // A described help item of the form (class text as stored).
    void helpItem(const QString& form, const QString& cls, const QString& name, const QString& phraseNo, const QString& text,
                  int listSn = 1)
    {
        direct(QStringLiteral("INSERT INTO TAF301 (FormsNo, Cls, HelpName, HelpPhraseNo, ListSn, FormsName) VALUES ('%1', '%2', '%3', '%4', %5, "
                              "'订单窗体')")
                   .arg(form, cls, name, phraseNo)
                   .arg(listSn));
        direct(QStringLiteral("INSERT INTO TAF302 (PhraseNo, PhraseName, PhraseText) VALUES ('%1', '%2', '%3')").arg(phraseNo, name, text));
    }
    void mainForm(int objectNo, const QString& form)
    {
        direct(QStringLiteral("INSERT INTO TAF335 (ObjectNo, FormsStandardNo, FormsProgramNo, Type) VALUES (%1, '%2', '%2', 0)")
                   .arg(objectNo)
                   .arg(form));
    }

    std::unique_ptr<TDM> dm;
};

} // namespace orvia::testing
