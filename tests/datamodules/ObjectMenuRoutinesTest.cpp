// What forms and the main window ask of objects, systems and menus, over a
// real account set on both backends: names, stopped systems, the licensed
// systems still holding objects to use, the flags of "配置", an operator's
// individuation field and his right to hand out systems.

#include "tests/datamodules/RoutineTest.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/ObjectMenuRoutines.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

// Each test gets a module for login 7 and two separate sets of rows: the menu systems with their
// objects, and the licensed systems with the same objects. The tests then change the module's
// stopped objects or login, or add setting rows, and ask again, so most expectations depend on the
// calls before them.
class ObjectMenuRoutinesTest : public RoutineTest {
protected:
    void SetUp() override
    {
        RoutineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        dm = module(7, QStringLiteral("E7"));
        // Systems 12 > 1201 of product P1 shown, 13 stopped; objects 901 in 1201, 902 in 13.
        direct(QStringLiteral("INSERT INTO TAF201 (SysNo, SysName, ParentSysNo, NoPath, PrdNo, StopUseState, IfDisplayInMenu) VALUES "
                              "('12', '采购', NULL, '/12/', 'P1', 1, 1), ('1201', '订单', '12', '/12/1201/', 'P1', 1, 1), "
                              "('13', '销售', NULL, '/13/', 'P1', 0, 1), ('14', '库存', NULL, '/14/', 'P1', 0, 1), "
                              "('21', '总账', NULL, '/21/', 'P2', 1, 0)"));
        direct(QStringLiteral("INSERT INTO TAS050 (BasedDataKindNo, BasedDataKindName, ObjectNo) VALUES ('K901', '供应商', 901), "
                              "('K902', '客户', 902)"));
        direct(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (901, '1201', 1), (902, '13', 1)"));
        direct(QStringLiteral("INSERT INTO TAQ005 (LoginID, HandlerNo, HandlerTypeNo, PopeSysAggre) VALUES (7, 'E7', 3, '12'), "
                              "(8, 'E8', 3, '')"));
        // Licensed: S1 holds 901, its sub-system S2 holds 902.
        direct(QStringLiteral("INSERT INTO TAS083 (SysNo, ParentSysNo, PrdNo) VALUES ('S1', '', 'P1'), ('S2', 'S1', 'P1')"));
        direct(QStringLiteral("INSERT INTO TAS084 (SysNo, ObjectNo) VALUES ('S1', 901), ('S2', 902)"));
    }
    // Opens the query itself, so it must be given one that is still closed.
    QStringList systemsOf(TADODataSet& ds)
    {
        ds.Open();
        QStringList out;
        for (ds.First(); !ds.Eof(); ds.Next()) out << ds.FieldByName(QStringLiteral("SysNo")).AsString();
        return out;
    }
    std::unique_ptr<TDM> dm;
};

TEST_P(ObjectMenuRoutinesTest, NamesOfObjectsAndStoppedSystems)
{
    // The name comes from the object's row in TAS050; an object without a row gives an empty name,
    // not an error.
    EXPECT_EQ(GetObjectName(QStringLiteral("901"), &dm->DBConn), QStringLiteral("供应商"));
    EXPECT_EQ(GetObjectName(QStringLiteral("999"), &dm->DBConn), QString());
    // Only the number of names and one of them are checked, which leaves their order open. For P1
    // they are those of 13 and 14.
    EXPECT_EQ(GetStoppedSystemNames(QStringLiteral("'P1'"), &dm->DBConn).split(u',').size(), 2);
    EXPECT_TRUE(GetStoppedSystemNames(QStringLiteral("'P1'"), &dm->DBConn).contains(QStringLiteral("销售")));
    EXPECT_EQ(GetStoppedSystemNames(QStringLiteral("'P2'"), &dm->DBConn), QString());
}

TEST_P(ObjectMenuRoutinesTest, LicensedSystemsHoldObjectsToUseUnlessTheyAreStoppedOrDone)
{
    // No stopped object: compared with -1.
    dm->StoppedObjects.clear();
    EXPECT_TRUE(ProductHasAvailableObjects(*dm, QStringLiteral("'P1'")));
    EXPECT_FALSE(ProductHasAvailableObjects(*dm, QStringLiteral("'P9'")));
    // With both licensed objects stopped, P1 has nothing left to use.
    dm->StoppedObjects = QStringLiteral("'901','902'");
    EXPECT_FALSE(ProductHasAvailableObjects(*dm, QStringLiteral("'P1'")));

    // The top systems: a sub-system counts for its parent; an object whose settings are done does not count.
    dm->StoppedObjects.clear();
    auto all = CreateAvailableSystemsQuery(*dm);
    EXPECT_FALSE(all->Active()); // the caller opens it
    // S1 appears once, although it holds 901 itself and also counts for 902 through S2.
    EXPECT_EQ(systemsOf(*all), QStringList{QStringLiteral("S1")});
    // 901 drops out because it is done, and 902, not done, because it is stopped just below.
    // Together they leave S1 without an object.
    direct(QStringLiteral("INSERT INTO TAF339 (ProceedingType, ProceedingNo, IfComp) VALUES (4, '901', 1), (4, '902', 0)"));
    dm->StoppedObjects = QStringLiteral("'902'");
    auto rest = CreateAvailableSystemsQuery(*dm);
    EXPECT_TRUE(systemsOf(*rest).isEmpty());
}

TEST_P(ObjectMenuRoutinesTest, ConfigurationIsOfferedForAPictureMenuOrAUserSetting)
{
    // Both flags start as the opposite of what is expected, so the call must write each of them.
    bool userConfig = true, pictureMenu = false;
    GetMenuFlags(dm->DBConn, QStringLiteral("'P1'"), QStringLiteral("'901'"), userConfig, pictureMenu);
    EXPECT_TRUE(pictureMenu);  // 12 holds the shown leaf 1201
    EXPECT_FALSE(userConfig);
    GetMenuFlags(dm->DBConn, QStringLiteral("'P2'"), QString(), userConfig, pictureMenu);
    EXPECT_FALSE(pictureMenu); // 21 is not shown

    // This setting belongs to object 901, so it counts only when 901 is in the object list; the
    // next call, with 902, gives false again.
    direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, ObjectNo, IfUserCfg, OutStartState) VALUES ('F1', 901, 1, 1)"));
    GetMenuFlags(dm->DBConn, QStringLiteral("'P2'"), QStringLiteral("'901'"), userConfig, pictureMenu);
    EXPECT_TRUE(userConfig);
    GetMenuFlags(dm->DBConn, QStringLiteral("'P2'"), QStringLiteral("'902'"), userConfig, pictureMenu);
    EXPECT_FALSE(userConfig);
    // A setting in TAS114 is tied to no object. The same call that just gave false now gives true.
    direct(QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgValue, IfUserCfg, CfgType, OutStartState) VALUES ('MainMenu', '0', 1, 2, 0)"));
    GetMenuFlags(dm->DBConn, QStringLiteral("'P2'"), QStringLiteral("'902'"), userConfig, pictureMenu);
    EXPECT_TRUE(userConfig);
}

TEST_P(ObjectMenuRoutinesTest, AMenuSettingIsReadUnderItsCodeWithoutQuotes)
{
    // Clearing both codes first keeps the insert, and the expected miss for Q8, independent of
    // rows already in the account set.
    direct(QStringLiteral("DELETE FROM TAS007 WHERE CfgNo IN ('Q9菜单', 'Q8菜单')"));
    direct(QStringLiteral("INSERT INTO TAS007 (CfgNo, CfgText) VALUES ('Q9菜单', 'A,B')"));
    // The code is passed without the ending it is stored under: Q9 finds the row Q9菜单. Surrounding
    // quotes make no difference, and a code without a row gives an empty text.
    const struct {
        const char* code;
        const char* text;
    } cases[] = {{"Q9", "A,B"}, {"'Q9'", "A,B"}, {"Q8", ""}, {"Q9' OR '1'='1", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(GetMenuCfg(dm->DBConn, QString::fromLatin1(c.code)), QString::fromUtf8(c.text)) << c.code;
}

TEST_P(ObjectMenuRoutinesTest, AnIndividuationFieldIsReadOnlyFromItsOwnColumns)
{
    direct(QStringLiteral("INSERT INTO TAS068 (HandlerNo, IndividuationType, IndividuationText) VALUES ('E7', 3, 'x')"));
    EXPECT_EQ(ReadIndividuationField(dm->DBConn, QStringLiteral("E7"), QStringLiteral("3"), QStringLiteral("IndividuationText")),
              QStringLiteral("x"));
    // An operator without a row gives an empty text, whereas a wrong field name below raises an
    // exception.
    EXPECT_EQ(ReadIndividuationField(dm->DBConn, QStringLiteral("E8"), QStringLiteral("3"), QStringLiteral("IndividuationText")),
              QString());
    // The field must be a real column name. Even 1, which SQL would accept as an expression, has
    // to raise.
    for (const char* field : {"NoSuchField", "IndividuationText FROM TAQ005 --", "1"})
        EXPECT_THROW(ReadIndividuationField(dm->DBConn, QStringLiteral("E7"), QStringLiteral("3"), QString::fromLatin1(field)),
                     EDatabaseError)
            << field;
}

TEST_P(ObjectMenuRoutinesTest, RightsOnSystemsAreTheSuperUsersAndThoseOfAnOperatorHoldingSystems)
{
    EXPECT_TRUE(HasPopeSysAggre());
    // The function takes no login and follows the module's LoginInfo. Login 7 holds system 12 and
    // login 8 an empty list; login 1 has the right without any row inserted here.
    dm->LoginInfo.LoginID = 8;
    EXPECT_FALSE(HasPopeSysAggre());
    dm->LoginInfo.LoginID = 1;
    EXPECT_TRUE(HasPopeSysAggre());
}

} // namespace

ORVIA_BOTH_BACKENDS(ObjectMenuRoutinesTest);
