// The contract base settings over the demo account set: each kind's window
// opens from its menu with its caption, hosts the four code forms, hands its
// kind to the class and clause tabs, and its "设置" menu acts on the form of
// the active tab.
#include "tests/modules/ModuleFormsFixture.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "modules/contracts/ContractsModule.h"
#include "modules/contracts/codes/ContractCodeForms.h"
#include "modules/contracts/codes/TTBC044Form.h"
#include "modules/contracts/settings/TTBC046ExForm.h"

#include <QMenu>
#include <QToolButton>
#include <QTabWidget>

using namespace orvia;
using namespace orvia::modules::contracts;
using namespace orvia::testing;

namespace {

// Both cases open a settings window through its object code, as the program does, and then read
// the window through its accessors. The fixture puts the module and its declared rows in place
// before each case, so a case needs no set-up of its own.
class ContractSettingsTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested here before db is used.
        if (IsSkipped() || HasFatalFailure()) return;
        registerContractsModule();
        schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
    }
    // The items the "设置" menu shows as the user opens it.
    static QStringList shownItems(TTBC046ExForm& form)
    {
        // popup returns at once, where exec would wait for a choice. Opening the menu lets it
        // adjust its items to the active tab before they are read.
        form.SettingMenu()->popup(form.SettingButton()->mapToGlobal(QPoint(0, form.SettingButton()->height())));
        form.SettingMenu()->hide();
        QStringList out;
        // Visibility here is the action's own flag, which stays readable after the menu is hidden.
        // Names come out in menu order, so callers check the order too.
        for (QAction* a : form.SettingMenu()->actions())
            if (!a->isSeparator() && a->isVisible()) out << a->objectName();
        return out;
    }
};

TEST_P(ContractSettingsTest, EachKindOpensItsWindowWithTheFourCodeForms)
{
    const struct {
        const char *code, *catalogue, *object, *caption, *kind;
    } kinds[] = {{"TBC046Ex_CG", "22", "3418", "采购合同基础设置", "1"}, {"TBC046Ex_XS", "23", "3419", "销售合同基础设置", "2"},
                 {"TBC046Ex_ZC", "22", "3420", "支出合同基础设置", "3"}, {"TBC046Ex", "24", "3421", "通用合同基础设置", "4"},
                 {"TBC046Ex_SK", "24", "3422", "收款合同基础设置", "5"},  {"TBC046Ex_FK", "24", "3423", "付款合同基础设置", "6"}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.code);
        // Exactly one row is expected: 0 means the window is not in its menu, 2 that it is listed
        // twice.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF227 WHERE CatalogNo = '%1' AND SysObjectMark = '%2'")
                            .arg(QLatin1String(k.catalogue), QLatin1String(k.object))),
                  1);
        // The pointer owns the window and destroys it at the end of each pass; form only borrows
        // it.
        std::unique_ptr<QWidget> made(OpenObjectFormByCode(*dm, QString::fromLatin1(k.code), -1));
        auto* form = dynamic_cast<TTBC046ExForm*>(made.get());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), QString::fromUtf8(k.caption));
        form->resize(1000, 700);
        form->show();
        // Fatal, because the hosted forms are fetched by tab index below.
        ASSERT_EQ(form->Pages()->count(), 4);
        EXPECT_EQ(form->Pages()->currentIndex(), 0);
        EXPECT_NE(qobject_cast<TTBC045Form*>(form->HostedForm(0)), nullptr);
        ASSERT_NE(form->ClassForm(), nullptr);
        ASSERT_NE(form->ClauseForm(), nullptr);
        EXPECT_NE(qobject_cast<TTBF003Form*>(form->HostedForm(3)), nullptr);
        EXPECT_EQ(form->ClassForm()->MajorKind(), QString::fromLatin1(k.kind));
        EXPECT_EQ(form->ClauseForm()->MajorKind(), QString::fromLatin1(k.kind));
    }
}

TEST_P(ContractSettingsTest, TheSettingMenuActsOnTheActiveTab)
{
    std::unique_ptr<QWidget> made(OpenObjectFormByCode(*dm, QStringLiteral("TBC046Ex_XS"), -1));
    auto* form = dynamic_cast<TTBC046ExForm*>(made.get());
    ASSERT_NE(form, nullptr);
    form->resize(1000, 700);
    form->show();
    EXPECT_EQ(shownItems(*form).join(u' '), QStringLiteral("mniAppend mniEdit mniDelete mniSetUsed mniSetUnuse mniViewStart mniViewAll mniViewStop"));
    form->Pages()->setCurrentIndex(3);
    // The same menu drops from eight items to three on the last tab: the start, stop and view
    // items belong to the first.
    EXPECT_EQ(shownItems(*form).join(u' '), QStringLiteral("mniAppend mniEdit mniDelete"));

    // 新增 on the conditions tab starts a condition in the hosted form, saved as it is there.
    auto* conditions = qobject_cast<TvqBaseInputForm*>(form->HostedForm(3));
    ASSERT_NE(conditions, nullptr);
    form->SettingMenu()->findChild<QAction*>(QStringLiteral("mniAppend"))->trigger();
    // Typing needs a record being appended, so the case stops here if the menu item did not reach
    // the hosted form.
    ASSERT_EQ(conditions->GetFormState(), FormStates::Append);
    type(*conditions, "CondName", Variant(QStringLiteral("开票后")));
    type(*conditions, "CondCode", Variant(QStringLiteral("KPH")));
    EXPECT_EQ(post(*conditions), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBF003 WHERE CondName = '开票后' AND SysMark = 0")), 1);

    // The class tab of the sales window lists the sales classes only.
    form->Pages()->setCurrentIndex(1);
    TTBC044Form* classes = form->ClassForm();
    QStringList listed;
    for (classes->datasetResult.First(); !classes->datasetResult.Eof(); classes->datasetResult.Next())
        listed << classes->datasetResult.FieldByName(QStringLiteral("ContractClsNo")).AsString().trimmed();
    // Sorting makes the comparison independent of the order the rows were read in, while a class
    // of another kind would still lengthen the list and fail.
    listed.sort();
    EXPECT_EQ(listed.join(u' '), QStringLiteral("XS01 XS02 XS03"));
}

} // namespace

// TEST_P only defines the cases; they run once the suite is instantiated with parameters.
ORVIA_BOTH_BACKENDS(ContractSettingsTest);
