// The contract categories over the demo account set: a tree per major kind
// whose names are unique within the kind only, whose fixed roots stay as they
// are, whose paths (and the paths of the classes on them) follow a moved
// subtree, and under which no sub-category goes where classes hang.
#include "tests/modules/ModuleFormsFixture.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "modules/contracts/ContractsModule.h"
#include "modules/contracts/codes/TTBF004Form.h"

using namespace orvia;
using namespace orvia::modules::contracts;
using namespace orvia::testing;

namespace {

class ContractCategoriesTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerContractsModule();
        schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
    }
    // Adds a category under the node as a user does: select, append, type, save.
    QString add(TTBF004Form& form, const QString& node, const char* name, const char* code)
    {
        EXPECT_TRUE(form.SelectNode(node));
        EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        type(form, "ContractMostTypeName", Variant(QString::fromUtf8(name)));
        type(form, "ContractMostTypeCode", Variant(QString::fromUtf8(code)));
        return post(form);
    }
    QString keyOf(const char* name, const char* root)
    {
        return text(QStringLiteral("SELECT ContractMostTypeNo FROM TBF004 WHERE ContractMostTypeName = '%1' AND NoPath LIKE '/%2/%'")
                        .arg(QString::fromUtf8(name), QString::fromLatin1(root)));
    }
    QString paths(const QString& key)
    {
        return text(QStringLiteral("SELECT NoPath FROM TBF004 WHERE ContractMostTypeNo = '%1'").arg(key)) + u' ' +
               text(QStringLiteral("SELECT NamePath FROM TBF004 WHERE ContractMostTypeNo = '%1'").arg(key));
    }
};

TEST_P(ContractCategoriesTest, NamesAreUniqueWithinTheMajorKindAndTheRootsStayFixed)
{
    std::unique_ptr<QWidget> made(OpenObjectFormByCode(*dm, QStringLiteral("TBF004"), -1));
    ASSERT_NE(dynamic_cast<TTBF004Form*>(made.get()), nullptr);
    auto form = make<TTBF004Form>(1000, 700);
    form->SetMajorKind(QStringLiteral("2"));
    EXPECT_EQ(add(*form, QStringLiteral("2"), "租赁合同", "ZL"), QString());
    const QString retail = keyOf("租赁合同", "2");
    ASSERT_FALSE(retail.isEmpty());
    EXPECT_NE(retail, QStringLiteral("1")); // numbered past the roots of the kinds
    EXPECT_EQ(paths(retail), QStringLiteral("/2/%1/ /销售合同/租赁合同/").arg(retail));

    // The same name or short name again within the kind is refused; in another kind it saves.
    EXPECT_TRUE(add(*form, QStringLiteral("2"), " 租赁合同 ", "X").endsWith(QStringLiteral("字段值不允许重复！")));
    EXPECT_TRUE(add(*form, QStringLiteral("2"), "批发合同", "ZL").endsWith(QStringLiteral("字段值不允许重复！")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBF004 WHERE NoPath LIKE '/2/%'")), 5); // the demo's three and the new one with the root
    form->SetMajorKind(QStringLiteral("1"));
    EXPECT_EQ(add(*form, QStringLiteral("1"), "租赁合同", "ZL"), QString());
    EXPECT_FALSE(keyOf("租赁合同", "1").isEmpty());
    // Opened without a kind, a name is still compared within the kind of its parent.
    form->SetMajorKind(QString());
    EXPECT_TRUE(add(*form, QStringLiteral("1"), "租赁合同", "Y").endsWith(QStringLiteral("字段值不允许重复！")));

    // The roots are neither edited nor deleted.
    form->Query(QStringLiteral("1=1"));
    const auto shown = [this](const char* message) {
        for (const auto& r : boxes.requests)
            if (r.text == QString::fromUtf8(message)) return true;
        return false;
    };
    for (const char* root : {"1", "2", "3"}) {
        SCOPED_TRACE(root);
        ASSERT_TRUE(form->SelectNode(QString::fromLatin1(root)));
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ContractMostTypeNo"), Variant(QString::fromLatin1(root))));
        boxes.requests.clear();
        form->Action(QStringLiteral("actEdit"))->Execute();
        EXPECT_EQ(form->GetFormState(), FormStates::Browse);
        EXPECT_TRUE(shown("不能修改根节点！"));
    }
    // A root keeps itself even without sub-categories (the demo's expense root loses its one first).
    direct(QStringLiteral("DELETE FROM TBF004 WHERE ParentClsNo = '3'"));
    form->Query(QStringLiteral("1=1"));
    form->ReloadTree();
    ASSERT_TRUE(form->SelectNode(QStringLiteral("3")));
    deleteRow(*form, "ContractMostTypeNo", "3");
    EXPECT_TRUE(shown("不能删除根节点！"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBF004 WHERE ContractMostTypeNo IN ('1', '2', '3')")), 3);
}

TEST_P(ContractCategoriesTest, AMovedSubtreeTakesItsPathsAndAUsedCategoryTakesNoChild)
{
    auto form = make<TTBF004Form>(1000, 700);
    form->SetMajorKind(QStringLiteral("2"));
    ASSERT_EQ(add(*form, QStringLiteral("2"), "设备销售", "SB"), QString());
    const QString goods = keyOf("设备销售", "2");
    ASSERT_EQ(add(*form, goods, "家电", "JD"), QString());
    const QString appliances = keyOf("家电", "2");
    ASSERT_EQ(add(*form, appliances, "大家电", "DJD"), QString());
    const QString large = keyOf("大家电", "2");
    ASSERT_EQ(add(*form, QStringLiteral("2"), "服务销售", "FW"), QString());
    const QString services = keyOf("服务销售", "2");

    // A class hangs on the large-appliance category: it takes no child now, neither by a
    // new record nor by a drop.
    direct(QStringLiteral("UPDATE TBC044 SET ContractMostTypeNo = '%1' WHERE ContractClsNo = 'XS01'").arg(large));
    EXPECT_TRUE(add(*form, large, "冰箱", "BX").endsWith(QStringLiteral("上级类别已被使用，不能新增子节点！")));
    ASSERT_TRUE(form->SelectNode(services));
    boxes.requests.clear();
    form->DropOn(large);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("上级类别已被使用，不能修改"));
    EXPECT_EQ(text(QStringLiteral("SELECT ParentClsNo FROM TBF004 WHERE ContractMostTypeNo = '%1'").arg(services)), QStringLiteral("2"));

    // Nor is a category with children or classes deleted.
    form->Query(QStringLiteral("1=1"));
    deleteRow(*form, "ContractMostTypeNo", appliances.toLatin1().constData());
    deleteRow(*form, "ContractMostTypeNo", large.toLatin1().constData());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBF004 WHERE ContractMostTypeNo IN ('%1', '%2')").arg(appliances, large)), 2);

    // The appliances move under services with their subtree; the class follows.
    ASSERT_TRUE(form->SelectNode(appliances));
    form->DropOn(services);
    EXPECT_EQ(paths(appliances), QStringLiteral("/2/%1/%2/ /销售合同/服务销售/家电/").arg(services, appliances));
    EXPECT_EQ(paths(large), QStringLiteral("/2/%1/%2/%3/ /销售合同/服务销售/家电/大家电/").arg(services, appliances, large));
    EXPECT_EQ(text(QStringLiteral("SELECT NoPath FROM TBC044 WHERE ContractClsNo = 'XS01'")),
              QStringLiteral("/2/%1/%2/%3/XS01/").arg(services, appliances, large));
    EXPECT_EQ(paths(goods), QStringLiteral("/2/%1/ /销售合同/设备销售/").arg(goods));
}

} // namespace

ORVIA_BOTH_BACKENDS(ContractCategoriesTest);
