// The contract classes over the demo account set: each kind shows only its
// switches, a new class starts with every switch off and the company as
// party A, names are unique within the kind only, the class's path follows
// its category, and a class a contract names is not deleted.
#include "tests/modules/ModuleFormsFixture.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "modules/contracts/ContractsModule.h"
#include "modules/contracts/codes/TTBC044Form.h"
#include "modules/contracts/codes/TTBF004Form.h"
#include "platform/db/Field.h"

#include <QFormLayout>

using namespace orvia;
using namespace orvia::modules::contracts;
using namespace orvia::testing;

namespace {

// Both tests build on these helpers: addCategory makes a place for a class to hang, addClass saves
// one through the form under test, and shownSwitches reads back which switches a kind leaves on
// view.
class ContractClassesTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before db is used.
        if (IsSkipped() || HasFatalFailure()) return;
        registerContractsModule();
        schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
    }
    // Saves a category directly under the kind's root, whose key is the kind itself, and returns
    // the new key. The key is looked up by short name across all kinds, so each caller needs a
    // short name no other category has.
    QString addCategory(const char* kind, const char* name, const char* code)
    {
        auto form = make<TTBF004Form>(1000, 700);
        form->SetMajorKind(QString::fromLatin1(kind));
        EXPECT_TRUE(form->SelectNode(QString::fromLatin1(kind)));
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(*form, "ContractMostTypeName", Variant(QString::fromUtf8(name)));
        type(*form, "ContractMostTypeCode", Variant(QString::fromUtf8(code)));
        EXPECT_EQ(post(*form), QString());
        return text(QStringLiteral("SELECT ContractMostTypeNo FROM TBF004 WHERE ContractMostTypeCode = '%1'").arg(QString::fromUtf8(code)));
    }
    // Hands back what post returned instead of checking it: empty when the record saved, otherwise
    // the refusal message. That lets one helper serve both the accepted and the refused cases.
    QString addClass(TTBC044Form& form, const QString& category, const char* name, const char* code)
    {
        EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        type(form, "ContractMostTypeNo", Variant(category));
        type(form, "ContractClsName", Variant(QString::fromUtf8(name)));
        type(form, "ContractClsCode", Variant(QString::fromUtf8(code)));
        return post(form);
    }
    // Walks the list of kind 4 and keeps a switch only if its "rg" group has a visible row in the
    // edit panel and its column is visible in the result list. A switch shown in just one of the
    // two places is left out. The result keeps the order of kind 4's list, and a switch absent
    // from that list can't appear.
    static QStringList shownSwitches(TTBC044Form& form)
    {
        QStringList out;
        auto* layout = static_cast<QFormLayout*>(form.panSingleTable()->layout());
        for (const QString& f : TTBC044Form::SwitchesOfMajorKind(QStringLiteral("4"))) {
            QWidget* group = form.panSingleTable()->findChild<QWidget*>(QStringLiteral("rg") + f);
            const TField* column = form.datasetResult.FindField(f);
            if (group && layout->isRowVisible(group) && column && column->Visible()) out << f;
        }
        return out;
    }
};

TEST_P(ContractClassesTest, EachKindShowsItsOwnSwitches)
{
    // The names must stand in the order of kind 4's list, since the joined strings are compared
    // whole.
    const struct {
        const char *kind, *switches;
    } cases[] = {
        {"1", "PrdParticular InGoodsBill PayCond PayBill ExpenseBill StockInv"},
        {"2", "PrdParticular SellBill MaterialParticular ReceiveBill GathCond GathPlan GathBill ServiceIncomeParticular ServiceIncomeBill "
              "ExpenseBill SaleInv RelevancyContract StartRateMark StartTenancyMark"},
        {"3", "MaterialParticular ReceiveBill PayCond PayBill PayoutParticular ExpenseBill StockInv StartRateMark StartTenancyMark"},
        {"5", "PrdParticular InGoodsBill SellBill MaterialParticular ReceiveBill PayCond PayBill GathCond GathPlan GathBill "
              "ServiceIncomeParticular ServiceIncomeBill PayoutParticular ExpenseBill StockInv SaleInv Equipment RelevancyContract "
              "StartRateMark StartTenancyMark"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // A new form for each kind, so nothing hidden or shown for the previous kind carries over.
        auto form = make<TTBC044Form>(1000, 700);
        form->SetMajorKind(QString::fromLatin1(c.kind));
        ASSERT_TRUE(form->datasetResult.Active());
        EXPECT_EQ(shownSwitches(*form).join(u' '), QString::fromLatin1(c.switches));
    }
    // The sales kind lists its classes only.
    auto form = make<TTBC044Form>(1000, 700);
    form->SetMajorKind(QStringLiteral("2"));
    QStringList listed;
    for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
        listed << form->datasetResult.FieldByName(QStringLiteral("ContractClsNo")).AsString().trimmed();
    // Sorted so the check doesn't depend on the order the rows come in.
    listed.sort();
    EXPECT_EQ(listed.join(u' '), QStringLiteral("XS01 XS02 XS03"));
}

TEST_P(ContractClassesTest, NamesAreUniqueWithinTheKindAndAClassInUseStays)
{
    const QString retail = addCategory("2", "网络销售", "WL");
    const QString buying = addCategory("1", "设备采购", "SBCG");
    // Opening by code must yield this form class; the form the test then works on is a separate
    // one.
    std::unique_ptr<QWidget> made(OpenObjectFormByCode(*dm, QStringLiteral("TBC044"), -1));
    ASSERT_NE(dynamic_cast<TTBC044Form*>(made.get()), nullptr);
    auto form = make<TTBC044Form>(1000, 700);
    form->SetMajorKind(QStringLiteral("2"));
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ContractMostTypeNo")).AsString(), QStringLiteral("2"));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("JiaFang")).AsString(), QStringLiteral("GS"));
    // Kind 4's list again, so switches that the sales kind hides are checked as well.
    for (const QString& f : TTBC044Form::SwitchesOfMajorKind(QStringLiteral("4")))
        EXPECT_FALSE(form->datasetMaster.FieldByName(f).AsBoolean()) << f.toStdString();
    // The appended record was only looked at; addClass below starts its own.
    form->Action(QStringLiteral("actCancel"))->Execute();

    EXPECT_EQ(addClass(*form, retail, "零售合同", "LSHT"), QString());
    // Read while only one class has this short name; a second LSHT is saved under kind 1 further
    // down.
    const QString no = text(QStringLiteral("SELECT ContractClsNo FROM TBC044 WHERE ContractClsCode = 'LSHT'"));
    // Kind, category, class: with category key 25 and class key 30 the path would be /2/25/30/.
    EXPECT_EQ(text(QStringLiteral("SELECT NoPath FROM TBC044 WHERE ContractClsNo = '%1'").arg(no)), QStringLiteral("/2/%1/%2/").arg(retail, no));
    EXPECT_TRUE(addClass(*form, retail, "零售合同", "X").endsWith(QStringLiteral("字段值不允许重复！")));
    // XS01 hangs on a different category, so the name is compared across the whole kind and not
    // just among its neighbours.
    EXPECT_TRUE(addClass(*form, retail, "销售商品合同", "Y").endsWith(QStringLiteral("字段值不允许重复！"))); // the demo's XS01
    // The category tree beside the list: a category lists its classes and those below it.
    const auto listed = [&] {
        // Reads the form's result afresh on each call, so it reflects the category selected just
        // before.
        QStringList out;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            out << form->datasetResult.FieldByName(QStringLiteral("ContractClsNo")).AsString().trimmed();
        out.sort();
        return out.join(u' ');
    };
    ASSERT_NE(form->CategoryForm(), nullptr);
    ASSERT_TRUE(form->CategoryForm()->SelectNode(retail));
    EXPECT_EQ(listed(), no);
    ASSERT_TRUE(form->CategoryForm()->SelectNode(QStringLiteral("21"))); // the demo's goods sales, above its retail leaf
    EXPECT_EQ(listed(), QStringLiteral("XS02 XS03"));
    ASSERT_TRUE(form->CategoryForm()->SelectNode(QStringLiteral("2")));
    // The new key is expected first, which holds while it sorts before "XS01".
    EXPECT_EQ(listed(), QStringLiteral("%1 XS01 XS02 XS03").arg(no));
    form->SetMajorKind(QStringLiteral("1"));
    EXPECT_EQ(addClass(*form, buying, "零售合同", "LSHT"), QString());

    // The demo's XS01 is named by a contract.
    form->SetMajorKind(QStringLiteral("2"));
    // Back on the sales kind, whose list holds both classes deleted here.
    deleteRow(*form, "ContractClsNo", "XS01");
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, form->GetPhrase(7630));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC044 WHERE ContractClsNo = 'XS01'")), 1);
    // No contract names the new class, so its deletion goes through, which shows that XS01 stayed
    // because it is in use and not because deleting fails in general.
    deleteRow(*form, "ContractClsNo", no.toLatin1().constData());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC044 WHERE ContractClsNo = '%1'").arg(no)), 0);
}

} // namespace

ORVIA_BOTH_BACKENDS(ContractClassesTest);
