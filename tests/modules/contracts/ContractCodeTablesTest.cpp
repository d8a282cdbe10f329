// The small contract code tables over the demo account set: every code opens
// from "合同管理"; each table numbers its rows and refuses a duplicate with its
// own message; clauses are unique and numbered within their class; system
// conditions are neither changed nor deleted.
#include "tests/modules/ModuleFormsFixture.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "framework/forms/TGridResultSortForm.h"
#include "modules/contracts/ContractsModule.h"
#include "modules/contracts/codes/ContractCodeForms.h"
#include "modules/contracts/codes/TTBC044Form.h"
#include "modules/contracts/codes/TTBF004Form.h"

using namespace orvia;
using namespace orvia::modules::contracts;
using namespace orvia::testing;

namespace {

// Fixture for the tests that write through add(), which drives a form's own append and post, and
// then read the tables back with SQL. That way both the form's answer and the stored rows are
// judged.
class ContractCodeTablesTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        // A skip or fatal failure in the base SetUp ends that function alone, so without this
        // return the lines below would go on to use a database that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        registerContractsModule();
        schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
    }
    // Types the values in list order into a new record and returns what the post said; an empty
    // string means it was saved. The values are read as UTF-8, the field names are passed on as
    // they are.
    QString add(TvqBaseInputForm& form, std::initializer_list<std::pair<const char*, const char*>> values)
    {
        // EXPECT, not ASSERT: gtest's fatal assertions return without a value and so do not
        // compile in a function returning a QString.
        EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        for (const auto& [field, value] : values) type(form, field, Variant(QString::fromUtf8(value)));
        return post(form);
    }
};

TEST_P(ContractCodeTablesTest, EveryCodeOpensFromTheContractMenu)
{
    const struct {
        const char *code, *object;
        const QMetaObject* form;
    } codes[] = {{"TBF004", "3411", &TTBF004Form::staticMetaObject}, {"TBC044", "3412", &TTBC044Form::staticMetaObject},
                 {"TBC045", "3413", &TTBC045Form::staticMetaObject}, {"TBF007", "3414", &TTBF007Form::staticMetaObject},
                 {"TAF083", "3415", &TTAF083Form::staticMetaObject}, {"TBF003", "3416", &TTBF003Form::staticMetaObject},
                 {"TAF093", "3417", &TTAF093Form::staticMetaObject}};
    for (const auto& c : codes) {
        SCOPED_TRACE(c.code);
        // Exactly one menu row must carry the object number: 0 means the code is missing from the
        // menu, 2 that it is listed twice.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF227 WHERE CatalogNo = '24' AND SysObjectMark = '%1'").arg(QLatin1String(c.object))), 1);
        std::unique_ptr<QWidget> made(OpenObjectFormByCode(*dm, QString::fromLatin1(c.code), -1));
        // Stops the test here, since the next line reads through the pointer.
        ASSERT_NE(made, nullptr);
        // Comparing meta objects demands the exact class; a form of a base or derived class would
        // fail.
        EXPECT_EQ(made->metaObject(), c.form);
    }
}

// Each case saves one good row, then a second one that must be refused. Afterwards the protected
// conditions are tried on the same database.
TEST_P(ContractCodeTablesTest, EachTableRefusesItsDuplicatesWithItsOwnMessage)
{
    // The lists are initializer_list members: their arrays live as long as cases itself, so use
    // them by reference in this test and do not copy a case out of it. "KT" comes back as " KT ",
    // so blanks around a code must not get it past the check. "交货方式" and "预收款" are not entered by
    // this test; they have to be in the tables already.
    const struct {
        std::function<std::unique_ptr<TvqBaseInputForm>()> open;
        const char *table, *key;
        std::initializer_list<std::pair<const char*, const char*>> first, duplicate;
        const char* refusal;
    } cases[] = {
        {[this] { return std::unique_ptr<TvqBaseInputForm>(make<TTBC045Form>()); }, "TBC045", "ContractTypeNo",
         {{"ContractTypeName", "口头合同"}, {"ContractTypeCode", "KT"}}, {{"ContractTypeName", "其他"}, {"ContractTypeCode", " KT "}}, "字段值不允许重复！"},
        {[this] { return std::unique_ptr<TvqBaseInputForm>(make<TTAF083Form>()); }, "TAF083", "ContractItemNo", {{"ContractItemName", "违约责任"}},
         {{"ContractItemName", "交货方式"}}, "所输入的合同条款名称已经存在，请重新输入！"},
        {[this] { return std::unique_ptr<TvqBaseInputForm>(make<TTBF003Form>()); }, "TBF003", "CondNo",
         {{"CondName", "开票后"}, {"CondCode", "KPH"}}, {{"CondName", "开票后"}, {"CondCode", "X"}}, "字段“条件名称”重复！"},
        {[this] { return std::unique_ptr<TvqBaseInputForm>(make<TTAF093Form>()); }, "TAF093", "ReturnFundTypeNo",
         {{"ReturnFundTypeName", "质保金"}, {"ReturnFundTypeCode", "ZBJ"}}, {{"ReturnFundTypeName", "预收款"}, {"ReturnFundTypeCode", "X"}},
         "所输入的收付款类型名称已经存在，请重新输入！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        auto form = c.open();
        // Counted first, so the check does not depend on how many rows the tables start with.
        const int before = count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(c.table)));
        EXPECT_EQ(add(*form, c.first), QString());
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(c.table))), before + 1);
        const QString refused = add(*form, c.duplicate);
        // Compares the end of the message, so words in front of the refusal are allowed.
        EXPECT_TRUE(refused.endsWith(QString::fromUtf8(c.refusal))) << refused.toStdString();
        // The cases never type the key column; no empty key afterwards means the saved row was
        // given its number.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IS NULL OR %2 = ''").arg(QLatin1String(c.table), QLatin1String(c.key))), 0);
    }
    // The system conditions stay as they are.
    auto conditions = make<TTBF003Form>();
    conditions->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*conditions, "CondNo", "1"));
    // The form's state shows the refusal: a row open for editing would have left Browse.
    EXPECT_EQ(conditions->GetFormState(), FormStates::Browse);
    deleteRow(*conditions, "CondNo", "-1");
    // Guards the last() below, which must not be called on an empty list.
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("系统数据不能删除!"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBF003 WHERE CondNo IN ('1', '-1')")), 2);
    // The counter-check: an ordinary condition can be deleted, so the refusal above is not a
    // delete that fails for each row.
    deleteRow(*conditions, "CondNo", "2");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBF003 WHERE CondNo = '2'")), 0);
}

TEST_P(ContractCodeTablesTest, ClausesAreUniqueAndNumberedWithinTheirClass)
{
    auto form = make<TTBF007Form>(1000, 700);
    form->SetMajorKind(QStringLiteral("2"));
    // The row is in the table, so the failed Locate below proves the form's filter and not missing
    // data.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBF007 WHERE ContractClsNo = 'ZC01'")), 1);
    EXPECT_FALSE(form->datasetResult.Locate(QStringLiteral("ContractClsNo"), Variant(QStringLiteral("ZC01")))); // another kind's class
    // The same name goes into two classes and both saves succeed; repeating a name inside XS01 is
    // refused two lines on.
    EXPECT_EQ(add(*form, {{"ContractClsNo", "XS01"}, {"ContractItemName", "违约责任"}}), QString());
    EXPECT_EQ(add(*form, {{"ContractClsNo", "XS02"}, {"ContractItemName", "违约责任"}}), QString());
    EXPECT_TRUE(add(*form, {{"ContractClsNo", "XS01"}, {"ContractItemName", "交货方式"}}).endsWith(QStringLiteral("所输入的合同条款名称已经存在，请重新输入！")));
    // Numbering runs per class: the new clause is 3 in XS01 and 1 in XS02, although both were
    // entered one after the other.
    EXPECT_EQ(text(QStringLiteral("SELECT ListSn FROM TBF007 WHERE ContractClsNo = 'XS01' AND ContractItemName = '违约责任'")), QStringLiteral("3"));
    EXPECT_EQ(text(QStringLiteral("SELECT ListSn FROM TBF007 WHERE ContractClsNo = 'XS02' AND ContractItemName = '违约责任'")), QStringLiteral("1"));

    // The class's clauses reordered: the new one first, the other class untouched.
    form->Query(QStringLiteral("1=1"));
    // Puts the cursor on a clause of XS01, the class whose order is checked after the sort.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ContractClsNo"), Variant(QStringLiteral("XS01"))));
    form->runSortDialog = [](TGridResultSortForm& order) {
        // The third row goes to the top and the two before it move down one, which gives the order
        // 违约责任, 交货方式, 验收标准 expected below.
        order.MoveRow(3, 1);
        order.ActPostExecute();
        return true;
    };
    form->SortClauses();
    QStringList clauses;
    auto rows = db->query(QStringLiteral("SELECT ContractItemName, ListSn FROM TBF007 WHERE ContractClsNo = 'XS01' ORDER BY ListSn"));
    while (rows->next()) clauses << rows->getString(0).trimmed() + QString::number(rows->getInt64(1));
    EXPECT_EQ(clauses.join(u' '), QStringLiteral("违约责任1 交货方式2 验收标准3"));
    EXPECT_EQ(text(QStringLiteral("SELECT ListSn FROM TBF007 WHERE ContractClsNo = 'XS02' AND ContractItemName = '违约责任'")), QStringLiteral("1"));
}

} // namespace

ORVIA_BOTH_BACKENDS(ContractCodeTablesTest);
