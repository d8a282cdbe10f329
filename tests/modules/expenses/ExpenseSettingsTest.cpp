// The expense settings a user keeps from the "费用管理" menu: the common
// summaries are opened from the menu's code, numbered by the program when
// saved, refused without their text, found by a part of their text typed
// into the query window (the typed text never changes the statement) and
// deleted; the expense classes form a tree in which a class with linked
// subjects gets no child and only a leaf is deleted; the bill types keep
// their codes unique and their one default type as it is.
#include "tests/modules/ModuleFormsFixture.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "modules/expenses/ExpensesModule.h"
#include "modules/expenses/settings/TTAC004Form.h"
#include "modules/expenses/settings/TTAC021Form.h"
#include "modules/expenses/settings/TTAC024Form.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace orvia;
using namespace orvia::modules::expenses;
using namespace orvia::testing;

namespace {

class ExpenseSettingsTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerExpensesModule();
        schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
    }
    template <class Form>
    std::unique_ptr<Form> opened(const char* code)
    {
        std::unique_ptr<QWidget> widget(OpenObjectFormByCode(*dm, QString::fromLatin1(code), -1));
        auto* form = qobject_cast<Form*>(widget.get());
        EXPECT_NE(form, nullptr) << code;
        if (!form) return {};
        widget.release();
        std::unique_ptr<Form> owned(form);
        owned->resize(1000, 600);
        owned->show();
        QApplication::processEvents();
        return owned;
    }
    // Runs the query window with the text typed into "摘要内容:"; the rows listed.
    int queried(settings::TTAC024Form& form, const QString& typed)
    {
        bool asked = false;
        form.runQueryTemplateDialog = [&](TVQQueryTemplateDlg&) {
            asked = true;
            form.QueryBriefText->setText(typed);
            form.Action(QStringLiteral("actPost"))->Execute();
            return int(mrOk);
        };
        form.QueryExecute(form.Action(QStringLiteral("actQuery")));
        EXPECT_TRUE(QTest::qWaitFor([&] { return asked && form.GetFormState() != FormStates::QueryInput; }, 30000));
        return form.datasetResult.Active() ? form.datasetResult.RecordCount() : -1;
    }
    // Adds a class under the node through the form; the message of its save, empty when saved.
    QString addClass(settings::TTAC021Form& form, const QString& node, const char* name, const char* code)
    {
        EXPECT_TRUE(form.SelectNode(node)) << node.toStdString();
        EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        type(form, "ChargeClsName", Variant(QString::fromUtf8(name)));
        type(form, "ChargeClsCode", Variant(QString::fromUtf8(code)));
        return post(form);
    }
    QString classNo(const char* name)
    {
        return text(QStringLiteral("SELECT ChargeClsNo FROM TAC021 WHERE ChargeClsName = '%1'").arg(QString::fromUtf8(name)));
    }
};

TEST_P(ExpenseSettingsTest, ASummaryNeedsItsTextIsNumberedWhenSavedAndIsFoundByPartOfIt)
{
    auto form = opened<settings::TTAC024Form>("TAC024");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("常用摘要设置"));
    EXPECT_EQ(form->datasetResult.RecordCount(), 5) << "the demo's summaries";

    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "BriefText", Variant(QStringLiteral("  ")));
    EXPECT_TRUE(post(*form).endsWith(QStringLiteral("\n\"摘要内容\" 没有填写！")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC024")), 5);

    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "BriefText", Variant(QStringLiteral("员工出差补助")));
    EXPECT_EQ(post(*form), QString());
    const QString no = text(QStringLiteral("SELECT BriefNo FROM TAC024 WHERE BriefText = '员工出差补助'"));
    EXPECT_FALSE(no.isEmpty()) << "numbered by the program";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC024")), 6);

    // An edit that clears the text is refused and the stored text stays.
    ASSERT_TRUE(editRow(*form, "BriefNo", "ZY02"));
    type(*form, "BriefText", Variant::null());
    EXPECT_TRUE(post(*form).endsWith(QStringLiteral("\n\"摘要内容\" 没有填写！")));
    EXPECT_EQ(text(QStringLiteral("SELECT BriefText FROM TAC024 WHERE BriefNo = 'ZY02'")), QStringLiteral("购买办公用品"));

    const struct {
        const char* typed;
        int rows;
    } cases[] = {{"员工", 3}, {"来访", 1}, {"' OR '1'='1", 0}, {"", 6}};
    for (const auto& c : cases) EXPECT_EQ(queried(*form, QString::fromUtf8(c.typed)), c.rows) << c.typed;

    EXPECT_EQ(deleteRow(*form, "BriefNo", no.toUtf8().constData()), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC024")), 5);
}

TEST_P(ExpenseSettingsTest, AClassWithLinkedSubjectsGetsNoChildAndOnlyALeafClassIsDeleted)
{
    auto form = opened<settings::TTAC021Form>("TAC021");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->datasetResult.RecordCount(), 5) << "the demo's classes";

    const struct {
        const char* parent; // a class of the demo, "" the top
        const char* name;
        const char* refusal; // the end of the message, "" saved
    } cases[] = {
        {"LX0101", "办公耗材", "被预算科目(办公用品)关联"},
        {"", "  ", "费用分类名称不能为空"},
        {"", " 按项目 ", ""},
    };
    for (const auto& c : cases) {
        const QString message = addClass(*form, *c.parent ? QString::fromLatin1(c.parent) : TvqBaseCustomizeTreeForm::TopKey, c.name, "XM");
        if (*c.refusal) EXPECT_TRUE(message.endsWith(QString::fromUtf8(c.refusal))) << c.name << ": " << message.toStdString();
        else EXPECT_EQ(message, QString()) << c.name;
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC021 WHERE ParentClsNo = 'LX0101'")), 0);
    const QString top = classNo("按项目");
    ASSERT_FALSE(top.isEmpty()) << "saved by its trimmed name, numbered by the program";
    EXPECT_EQ(addClass(*form, top, "研发项目", "YF"), QString());
    const QString leaf = classNo("研发项目");
    EXPECT_EQ(text(QStringLiteral("SELECT NoPath || NamePath FROM TAC021 WHERE ChargeClsNo = '%1'").arg(leaf)),
              QStringLiteral("/%1/%2//按项目/研发项目/").arg(top, leaf));

    form->Query(QStringLiteral("1=1"));
    // A class with a child is refused at once, before any confirmation.
    EXPECT_EQ(deleteRow(*form, "ChargeClsNo", top.toUtf8().constData()), QString());
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests.first().text, form->GetPhrase(1096));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC021 WHERE ChargeClsNo = '%1'").arg(top)), 1);
    EXPECT_EQ(deleteRow(*form, "ChargeClsNo", leaf.toUtf8().constData()), QString());
    EXPECT_EQ(deleteRow(*form, "ChargeClsNo", top.toUtf8().constData()), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC021")), 5);
}

TEST_P(ExpenseSettingsTest, BillTypeCodesAreUniqueAndTheDefaultTypeStaysAsItIs)
{
    auto form = opened<settings::TTAC004Form>("TAC004");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->datasetResult.RecordCount(), 5);

    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "BillTypeName", Variant(QStringLiteral("出租车票")));
    type(*form, "BillTypeCode", Variant(QStringLiteral("03")));
    EXPECT_TRUE(post(*form).endsWith(QStringLiteral("字段值不允许重复！"))) << "the code of 车船票";
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "BillTypeName", Variant(QStringLiteral("出租车票")));
    type(*form, "BillTypeCode", Variant(QStringLiteral("CZC")));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC004 WHERE BillTypeName = '出租车票' AND StopUseState = 1 AND BillTypeNo <> ''")), 1);

    // The default type "05" (收据) is neither edited, deleted nor stopped.
    const struct {
        const char* action;
        int phrase;
    } refusals[] = {{"actEdit", 8198}, {"actDelete", 8199}, {"stop", 8200}};
    for (const auto& r : refusals) {
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BillTypeNo"), Variant(QStringLiteral("05"))));
        boxes.requests.clear();
        boxes.answers = {IDOK, IDYES, IDOK};
        if (QLatin1String(r.action) == QLatin1String("stop")) form->SetStopUse();
        else form->Action(QString::fromLatin1(r.action))->Execute();
        ASSERT_FALSE(boxes.requests.isEmpty()) << r.action;
        EXPECT_EQ(boxes.requests.first().text, form->GetPhrase(r.phrase)) << r.action;
        EXPECT_EQ(form->GetFormState(), FormStates::Browse) << r.action;
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC004 WHERE BillTypeNo = '05' AND DefaultMark = 1 AND StopUseState = 1")), 1);

    // Another type saved as the default takes the mark from it in the same save.
    ASSERT_TRUE(editRow(*form, "BillTypeNo", "02"));
    type(*form, "DefaultMark", Variant(true));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT BillTypeNo FROM TAC004 WHERE DefaultMark = 1")), QStringLiteral("02"));
}

} // namespace

ORVIA_BOTH_BACKENDS(ExpenseSettingsTest);
