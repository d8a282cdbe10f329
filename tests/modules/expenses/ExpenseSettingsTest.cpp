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
#include "framework/forms/TvqCodeInputDialog.h"
#include "framework/forms/TvqBaseCustDialog.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "modules/expenses/ExpensesModule.h"
#include "modules/expenses/common/SubjectTree.h"
#include "modules/expenses/settings/TRelevancyForm.h"
#include "modules/expenses/settings/TTAC001Form.h"
#include "modules/expenses/settings/TTAC004Form.h"
#include "modules/expenses/settings/TTAC022Form.h"
#include "modules/expenses/settings/TTAC021Form.h"
#include "modules/expenses/settings/TTAC024Form.h"
#include "modules/expenses/settings/TTAC026_1Form.h"
#include "framework/controls/TNavigateTreeView.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/GridSelect.h"

#include <QApplication>

#include <algorithm>
#include <vector>

#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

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
    QString lastBox() const { return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text; }
    // The payout functions as the administrator sets them; the client reads them again.
    void payoutFunctions(bool assets, bool accruals)
    {
        direct(QStringLiteral("UPDATE TAS115 SET StopUseState = %1 WHERE FunctionNo = '61'").arg(assets ? 1 : 0));
        direct(QStringLiteral("UPDATE TAS115 SET StopUseState = %1 WHERE FunctionNo = '123'").arg(accruals ? 1 : 0));
        dm->DataSetTAS115.Close();
    }
    // The captions under the tree's top node.
    static QStringList roots(settings::TTAC001Form& form)
    {
        QStringList out;
        QTreeWidgetItem* top = form.TreeView()->topLevelItem(0);
        for (int i = 0; top && i < top->childCount(); ++i) out << top->child(i)->text(0);
        return out;
    }
    // Adds a subject under the node through the form; the message of its save, empty when saved.
    QString addSubject(settings::TTAC001Form& form, const QString& node, const char* name, const char* code)
    {
        EXPECT_TRUE(form.SelectNode(node)) << node.toStdString();
        EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        type(form, "ChargeSubjectName", Variant(QString::fromUtf8(name)));
        type(form, "ChargeSubjectCode", *code ? Variant(QString::fromUtf8(code)) : Variant::null());
        return post(form);
    }
    QString subject(const char* name, const char* columns = "ChargeSubjectNo")
    {
        return text(QStringLiteral("SELECT %1 FROM TAC001 WHERE ChargeSubjectName = '%2'").arg(QLatin1String(columns), QString::fromUtf8(name)));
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


// The tree has a root per payout kind in use, and none without asset or
// accrual payouts; a subject added on a root is a top subject of that kind,
// and a kind changed on a top subject reaches its whole subtree.
TEST_P(ExpenseSettingsTest, SubjectsHangUnderTheirPayoutKindsInUseAndASubtreeTakesItsTopsKind)
{
    const struct {
        bool assets, accruals;
        QStringList roots;
    } trees[] = {
        {false, false, {QStringLiteral("管理费用")}},
        {true, false, {QStringLiteral("当期费用支出"), QStringLiteral("资产性支出")}},
        {true, true, {QStringLiteral("当期费用支出"), QStringLiteral("计提冲销支出"), QStringLiteral("资产性支出")}},
    };
    for (const auto& t : trees) {
        SCOPED_TRACE(t.roots.join(u',').toStdString());
        payoutFunctions(t.assets, t.accruals);
        auto form = opened<settings::TTAC001Form>("TAC001");
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(roots(*form), t.roots);
    }
    // Without asset or accrual payouts every new subject is a current expense.
    {
        payoutFunctions(false, false);
        auto plain = opened<settings::TTAC001Form>("TAC001");
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(addSubject(*plain, QStringLiteral("FY01"), "会务费", "HW"), QString());
        EXPECT_EQ(subject("会务费", "ParentNo || PayoutType"), QStringLiteral("FY01FYZC"));
    }

    payoutFunctions(true, false);
    auto form = opened<settings::TTAC001Form>("TAC001_2");
    ASSERT_NE(form, nullptr);
    form->TreeView()->expandAll();
    saveScreenshot(form.get(), QStringLiteral("expense-subject-tree"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("支出科目设置"));
    EXPECT_EQ(addSubject(*form, QStringLiteral("ZCZC"), " 办公设备 ", "ZC01"), QString());
    const QString top = subject("办公设备");
    ASSERT_FALSE(top.isEmpty()) << "saved by its trimmed name, numbered by the program";
    EXPECT_EQ(subject("办公设备", "COALESCE(ParentNo, '-') || PayoutType || Nopath || NamePath"),
              QStringLiteral("-ZCZC/%1//办公设备/").arg(top));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC007 WHERE ChargeSubjectNo = '%1' AND BillTypeNo = '05'").arg(top)), 1)
        << "linked to the default bill type";
    EXPECT_EQ(addSubject(*form, top, "电脑", "ZC0101"), QString());
    EXPECT_EQ(subject("电脑", "PayoutType"), QStringLiteral("ZCZC"));

    // The office costs become asset expenditure, down to their last subject.
    ASSERT_TRUE(form->SelectNode(TvqBaseCustomizeTreeForm::TopKey));
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*form, "ChargeSubjectNo", "FY0101"));
    type(*form, "PayoutType", QStringLiteral("ZCZC"));
    type(*form, "ParentNo", Variant::null());
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(rows(QStringLiteral("SELECT ChargeSubjectNo, PayoutType FROM TAC001 WHERE ChargeSubjectNo LIKE 'FY01%' ORDER BY ChargeSubjectNo")),
              (QStringList{"FY01 | FYZC", "FY0101 | ZCZC", "FY010101 | ZCZC", "FY0102 | FYZC", "FY0103 | FYZC", "FY0104 | FYZC"}))
        << "FY0101's subtree alone, by whole path segments";
}

// The subject tree of the pickers: the payout kinds in use as roots, the subjects under them, each with
// a sort text of its subjects' orders that puts the rows in tree order.
TEST_P(ExpenseSettingsTest, TheSubjectTreeSortsInTreeOrderUnderThePayoutKindsInUse)
{
    direct(QStringLiteral("INSERT INTO TAC001 (ChargeSubjectNo, ChargeSubjectCode, ChargeSubjectName, ParentNo, Nopath, PayoutType, ListSn, "
                          "StopUseState) VALUES ('T1', 'T1', '甲', NULL, '/T1/', 'FYZC', 2, 1), ('T11', 'T11', '甲一', 'T1', '/T1/T11/', 'FYZC', 1, 1), "
                          "('T2', 'T2', '乙', '', '/T2/', 'FYZC', 1, 1), ('T21', 'T21', '乙一', 'T2', '/T2/T21/', 'FYZC', 5, 1), "
                          "('T3', 'T3', '丙', NULL, '/T3/', 'FYZC', 3, 0), ('TZ', 'TZ', '设备', NULL, '/TZ/', 'ZCZC', 1, 1)"));
    const auto tree = [&](bool onlyEnabled, bool withAllRoot) {
        const QString sql = QStringLiteral("SELECT ChargeSubjectNo, ParentNo, NoPath, ListSn FROM (") +
                            ChargeSubjectTreeSql(onlyEnabled, withAllRoot, &dm->DBConn) +
                            QStringLiteral(") T WHERE ChargeSubjectNo LIKE 'T%' OR ChargeSubjectNo IN ('0A1', 'FYZC', 'JTZC', 'ZCZC')");
        auto found = bills::openRows(dm->DBConn, sql, {});
        // Sorted by the sort text as a caller's ORDER BY would, then by number.
        std::vector<std::pair<QString, QString>> sorted;
        for (found->First(); !found->Eof(); found->Next())
            sorted.emplace_back(found->Fields(3).AsString() + u' ' + found->Fields(0).AsString(),
                                QStringLiteral("%1 %2 %3 %4").arg(found->Fields(0).AsString(),
                                                                  found->Fields(1).IsNull() ? QStringLiteral("-") : found->Fields(1).AsString(),
                                                                  found->Fields(2).AsString(), found->Fields(3).AsString()));
        std::sort(sorted.begin(), sorted.end());
        QStringList out;
        for (const auto& [key, row] : sorted) out << row;
        return out;
    };
    payoutFunctions(false, false);
    EXPECT_EQ(PayoutTypeList(&dm->DBConn), QStringLiteral("'FYZC'"));
    EXPECT_EQ(tree(true, false), (QStringList{"T2 - /T2/ /000001/", "T21 T2 /T2/T21/ /000001/000005/", "T1 - /T1/ /000002/",
                                              "T11 T1 /T1/T11/ /000002/000001/"}));
    EXPECT_EQ(tree(false, true).join(u';'), QStringLiteral("0A1 - /0A1/ ;T2 - /T2/ /000001/;T21 T2 /T2/T21/ /000001/000005/;T1 - /T1/ /000002/;"
                                                           "T11 T1 /T1/T11/ /000002/000001/;T3 - /T3/ /000003/"));
    payoutFunctions(true, false);
    EXPECT_EQ(PayoutTypeList(&dm->DBConn), QStringLiteral("'FYZC','ZCZC'"));
    EXPECT_EQ(tree(true, false), (QStringList{"T2 FYZC /FYZC/T2/ /000001/", "TZ ZCZC /ZCZC/TZ/ /000001/", "T21 T2 /FYZC/T2/T21/ /000001/000005/",
                                              "T1 FYZC /FYZC/T1/ /000002/", "T11 T1 /FYZC/T1/T11/ /000002/000001/", "FYZC - /FYZC/ /0001/",
                                              "ZCZC - /ZCZC/ /0003/"}));
}

// What a subject's save refuses: no name, a code another subject has, a
// parent that claims are made on; a used subject is not deleted and the
// message names its uses, claims first; an unused leaf goes with its links.
TEST_P(ExpenseSettingsTest, ASubjectNeedsItsNameAndOwnCodeGetsNoChildWhereClaimsAreAndIsKeptWhileUsed)
{
    auto form = opened<settings::TTAC001Form>("TAC001");
    ASSERT_NE(form, nullptr);
    const struct {
        const char* parent;
        const char* name;
        const char* code;
        const char* refusal; // the end of the message, "" saved
    } cases[] = {
        {"FY01", "  ", "X1", "支出科目名称不能为空！"},
        {"FY01", "会议费", "0101", "字段值不允许重复！"},
        {"FY0103", "礼品费", "X2", "该上级支出科目已被报销单使用，不能增加下级科目！"},
        {"FY01", "会议费", "", ""},
        {"FY01", "会议费", "X3", ""},
    };
    for (const auto& c : cases) {
        const QString message = addSubject(*form, QString::fromLatin1(c.parent), c.name, c.code);
        if (*c.refusal) EXPECT_TRUE(message.endsWith(QString::fromUtf8(c.refusal))) << c.name << ": " << message.toStdString();
        else EXPECT_EQ(message, QString()) << c.name;
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC001 WHERE ChargeSubjectName = '会议费'")), 2) << "one name, two codes";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC001 WHERE ParentNo = 'FY0103'")), 0);

    // Entertainment is claimed and, once a budget kind lists it, named twice; the message names both.
    direct(QStringLiteral("INSERT INTO TAC002 (BudgetKindNo, BudgetSubjectNo) VALUES ('K1', 'FY0103')"));
    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*form, "ChargeSubjectNo", "FY0103"), QString());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.first().text, QStringLiteral("该支出科目已被报销单，预算单，预算种类使用，不能删除！"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC001 WHERE ChargeSubjectNo = 'FY0103'")), 1);

    // The rule asks the server too: an application names the subject the form does not look at.
    const QString leaf = subject("会议费", "MAX(ChargeSubjectNo)");
    direct(QStringLiteral("INSERT INTO TAC020 (ChargeSubjectNo, ChargeClsNo) VALUES ('%1', 'LX0101')").arg(leaf));
    direct(QStringLiteral("INSERT INTO TCA027 (BlKindNo, BlNo, PayoutSubjectNo, BlProcStateNo) VALUES ('TCA027', 'SQX', '%1', 'MAK')").arg(leaf));
    form->Query(QStringLiteral("1=1"));
    EXPECT_TRUE(deleteRow(*form, "ChargeSubjectNo", leaf.toUtf8().constData()).contains(QStringLiteral("支出申请单")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC020 WHERE ChargeSubjectNo = '%1'").arg(leaf)), 1) << "nothing of it went";
    direct(QStringLiteral("DELETE FROM TCA027 WHERE BlNo = 'SQX'"));
    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*form, "ChargeSubjectNo", leaf.toUtf8().constData()), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC001 WHERE ChargeSubjectNo = '%1'").arg(leaf)) +
                  count(QStringLiteral("SELECT COUNT(*) FROM TAC020 WHERE ChargeSubjectNo = '%1'").arg(leaf)) +
                  count(QStringLiteral("SELECT COUNT(*) FROM TAC007 WHERE ChargeSubjectNo = '%1'").arg(leaf)),
              0)
        << "the subject with its class and bill-type links";
}

// A subject's classes: one leaf under each top class, a second one taking
// the first one's place, a class with classes below it not taken; the
// confirm writes every change or, when one fails, none.
TEST_P(ExpenseSettingsTest, ASubjectKeepsOneLeafClassOfEachTopClassAndAFailedConfirmWritesNothing)
{
    auto form = opened<settings::TTAC001Form>("TAC001");
    ASSERT_NE(form, nullptr);
    const auto links = [this] { return rows(QStringLiteral("SELECT ChargeClsNo FROM TAC020 WHERE ChargeSubjectNo = 'FY010101' ORDER BY ChargeClsNo")); };
    const auto sorted = [](QStringList keys) {
        keys.sort();
        return keys;
    };
    ASSERT_EQ(links(), (QStringList{"LX0101", "LX0201"}));
    const struct {
        const char* why;
        bool taken; // another client links 专项费用 before the confirm
        QStringList shown, stored;
        const char* says;
    } cases[] = {
        {"taken meanwhile: nothing of the confirm", true, {"LX0101", "LX0201"}, {"LX0101", "LX0201"}, "存盘失败"},
        {"the special costs replace the daily ones", false, {"LX0102", "LX0201"}, {"LX0102", "LX0201"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ChargeSubjectNo"), Variant(QStringLiteral("FY010101"))));
        boxes.requests.clear();
        form->runClassLinks = [&](settings::TTAC001ChargeClsNoRelevancyForm& d) {
            EXPECT_EQ(sorted(d.LinkedKeys()), (QStringList{"LX0101", "LX0201"}));
            d.SelectClass(QStringLiteral("LX01"));
            EXPECT_EQ(d.LinkedKeys().size(), 2) << "a class with classes below it is not taken";
            d.SelectClass(QStringLiteral("LX0102"));
            QStringList shown = d.LinkedKeys();
            shown.sort();
            EXPECT_EQ(shown, (QStringList{"LX0102", "LX0201"}));
            if (c.taken) direct(QStringLiteral("INSERT INTO TAC020 (ChargeSubjectNo, ChargeClsNo) VALUES ('FY010101', 'LX0102')"));
            d.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
            shown = d.LinkedKeys();
            shown.sort();
            if (c.taken) {
                direct(QStringLiteral("DELETE FROM TAC020 WHERE ChargeSubjectNo = 'FY010101' AND ChargeClsNo = 'LX0102'"));
                EXPECT_EQ(shown, (QStringList{"LX0101", "LX0102", "LX0201"})) << "the lists as the database had them";
            }
            return d.ModalResult();
        };
        form->ShowClassLinks();
        EXPECT_EQ(links(), c.stored);
        EXPECT_EQ(lastBox(), QString::fromUtf8(c.says));
    }
}

// Shared subjects are numbered "CAS…", unique by name and code; the one an
// apportionment line uses is not deleted, gets no child and takes no subject
// moved under it, and the refused move says so and moves nothing.
TEST_P(ExpenseSettingsTest, SharedSubjectsAreNumberedCasAndTheOneLinesUseIsKeptAsItIs)
{
    auto form = opened<settings::TTAC022Form>("TAC022");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->datasetResult.RecordCount(), 3) << "the demo's shared subjects";
    const auto add = [&](const char* parent, const char* name, const char* code) {
        EXPECT_TRUE(form->SelectNode(QString::fromLatin1(parent)));
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(*form, "CommonApportSubjectName", Variant(QString::fromUtf8(name)));
        type(*form, "CommonApportSubjectCode", Variant(QString::fromUtf8(code)));
        return post(*form);
    };
    const struct {
        const char* parent;
        const char* name;
        const char* code;
        const char* refusal;
    } cases[] = {
        {"GT01", "物业费", "0103", ""},
        {"GT01", "物业费", "0104", "字段值不允许重复！"},
        {"GT01", "保洁费", "0103", "字段值不允许重复！"},
        {"GT0101", "租金押金", "010101", "该公共分摊科目已被单据使用，不能在此科目下增加子科目！"},
    };
    for (const auto& c : cases) {
        const QString message = add(c.parent, c.name, c.code);
        if (*c.refusal) EXPECT_TRUE(message.endsWith(QString::fromUtf8(c.refusal))) << c.name << ": " << message.toStdString();
        else EXPECT_EQ(message, QString()) << c.name;
    }
    EXPECT_TRUE(text(QStringLiteral("SELECT CommonApportSubjectNo FROM TAC022 WHERE CommonApportSubjectName = '物业费'")).startsWith(QStringLiteral("CAS")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC022")), 4);

    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*form, "CommonApportSubjectNo", "GT0101"), QString());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.first().text, QStringLiteral("该公共分摊科目已被单据使用，不能删除！"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC022 WHERE CommonApportSubjectNo = 'GT0101'")), 1);

    ASSERT_TRUE(form->SelectNode(QStringLiteral("GT0102")));
    boxes.requests.clear();
    form->DropOn(QStringLiteral("GT0101"));
    EXPECT_EQ(lastBox(), QStringLiteral("上级公共分摊科目已经被单据使用，不能在此科目下增加子科目！"));
    EXPECT_EQ(text(QStringLiteral("SELECT ParentNo FROM TAC022 WHERE CommonApportSubjectNo = 'GT0102'")), QStringLiteral("GT01"));
}

// The shared subjects' query window finds by the number, a part of the name
// or of the code; "全部" is no record: a double click on it says so and
// opens nothing, and with it selected nothing is edited or deleted, while a
// double click on a subject opens it in the edit dialog.
TEST_P(ExpenseSettingsTest, SharedSubjectsAreFoundByTheQueryPanelAndAllIsNoRecord)
{
    auto form = opened<settings::TTAC022Form>("TAC022");
    ASSERT_NE(form, nullptr);
    const struct {
        const char* edit;
        const char* typed;
        int rows;
    } cases[] = {
        {"QSubjectNo", "GT0101", 1}, {"QSubjectNo", "GT01'--", 0}, {"QSubjectName", "房租", 2}, {"QSubjectName", " 水电 ", 2}, {"QSubjectCode", "010", 2}, {"QSubjectCode", "%", 0},
    };
    for (const auto& c : cases) {
        form->runQueryTemplateDialog = [&](TVQQueryTemplateDlg&) {
            for (auto* edit : form->panCondition()->findChildren<QLineEdit*>(QRegularExpression(QStringLiteral("^QSubject")))) edit->clear();
            auto* edit = form->panCondition()->findChild<QLineEdit*>(QString::fromLatin1(c.edit));
            EXPECT_NE(edit, nullptr) << c.edit;
            if (edit) edit->setText(QString::fromUtf8(c.typed));
            form->Action(QStringLiteral("actPost"))->Execute();
            return int(mrOk);
        };
        form->QueryExecute(form->Action(QStringLiteral("actQuery")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->GetFormState() != FormStates::QueryInput; }, 30000));
        EXPECT_EQ(form->datasetResult.RecordCount(), c.rows) << c.edit << " " << c.typed;
    }
    for (auto* edit : form->panCondition()->findChildren<QLineEdit*>(QRegularExpression(QStringLiteral("^QSubject")))) edit->clear();
    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(form->datasetResult.RecordCount(), 3);
    QTreeWidgetItem* top = form->TreeView()->topLevelItem(0);
    ASSERT_NE(top, nullptr);
    form->TreeView()->setCurrentItem(top);
    QApplication::processEvents();
    EXPECT_FALSE(form->Action(QStringLiteral("actEdit"))->isEnabled());
    EXPECT_FALSE(form->Action(QStringLiteral("actDelete"))->isEnabled());
    boxes.requests.clear();
    form->OpenNode(top);
    EXPECT_EQ(lastBox(), QStringLiteral("\"全部\"节点不能浏览。"));
    EXPECT_TRUE(!form->InputDialog() || !form->InputDialog()->isVisible());

    ASSERT_TRUE(form->SelectNode(QStringLiteral("GT0102")));
    QApplication::processEvents();
    EXPECT_TRUE(form->Action(QStringLiteral("actEdit"))->isEnabled());
    boxes.requests.clear();
    form->OpenNode(form->TreeView()->currentItem());
    EXPECT_TRUE(boxes.requests.isEmpty());
    ASSERT_NE(form->InputDialog(), nullptr);
    EXPECT_TRUE(form->InputDialog()->isVisible());
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("CommonApportSubjectName")).AsString(), QStringLiteral("水电费"));
}

// The claimable subjects of three ticked employees set at once: each has
// exactly the chosen ones afterwards, the rows one had of them kept, and an
// employee not ticked keeps his; the dialog shows the first one's, and the
// super user is not listed.
TEST_P(ExpenseSettingsTest, ThreeTickedEmployeesGetExactlyTheChosenClaimableSubjects)
{
    for (const auto& [login, emp] : {std::pair{801, "0003"}, {802, "0004"}, {803, "0005"}})
        direct(QStringLiteral("INSERT INTO TAQ005 (LoginID, HandlerNo, HandlerTypeNo) VALUES (%1, '%2', 3)").arg(login).arg(QLatin1String(emp)));
    const QString kept = text(QStringLiteral("SELECT ID FROM TAC026 WHERE EmpNo = '0003' AND ChargeSubjectNo = 'FY0103'"));
    ASSERT_FALSE(kept.isEmpty()) << "the demo's claimable subjects";
    const QStringList untouched = rows(QStringLiteral("SELECT ChargeSubjectNo FROM TAC026 WHERE EmpNo = '0022' ORDER BY ChargeSubjectNo"));
    auto form = opened<settings::TTAC026_1Form>("TAC026");
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->datasetResult.Locate(QStringLiteral("EmpNo"), Variant(text(QStringLiteral("SELECT HandlerNo FROM TAQ005 WHERE LoginID = 1")))));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("EmpNo"), Variant(QStringLiteral("0003"))));
    EXPECT_EQ(form->DataSetTAC026.RecordCount(), 3);
    for (const char* emp : {"0003", "0004", "0005"}) form->RowSelect()->Select(Variant(QString::fromLatin1(emp)));
    form->runRelateDialog = [](settings::TTAC001_1RelateExForm& d) {
        QStringList shown = d.LinkedKeys();
        shown.sort();
        EXPECT_EQ(shown, (QStringList{"FY010101", "FY0103", "FY0104"})) << "the first employee's";
        for (auto* list : {d.Linked(), d.Candidates()}) list->clearSelection();
        for (QTreeWidgetItem* item : d.Linked()->findItems(QStringLiteral("FY0104"), Qt::MatchExactly)) item->setSelected(true);
        d.MoveLeft(false);
        for (QTreeWidgetItem* item : d.Candidates()->findItems(QStringLiteral("FY0102"), Qt::MatchExactly)) item->setSelected(true);
        d.MoveRight(false);
        EXPECT_TRUE(d.Candidates()->findItems(QStringLiteral("FY01"), Qt::MatchExactly).isEmpty()) << "a subject with subjects below it is no candidate";
        d.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
        return d.ModalResult();
    };
    form->ModifyOperant();
    EXPECT_EQ(rows(QStringLiteral("SELECT EmpNo, ChargeSubjectNo FROM TAC026 WHERE EmpNo IN ('0003', '0004', '0005') ORDER BY EmpNo, ChargeSubjectNo")),
              (QStringList{"0003 | FY010101", "0003 | FY0102", "0003 | FY0103", "0004 | FY010101", "0004 | FY0102", "0004 | FY0103", "0005 | FY010101",
                           "0005 | FY0102", "0005 | FY0103"}));
    EXPECT_EQ(text(QStringLiteral("SELECT ID FROM TAC026 WHERE EmpNo = '0003' AND ChargeSubjectNo = 'FY0103'")), kept);
    EXPECT_EQ(rows(QStringLiteral("SELECT ChargeSubjectNo FROM TAC026 WHERE EmpNo = '0022' ORDER BY ChargeSubjectNo")), untouched);
    EXPECT_EQ(form->DataSetTAC026.RecordCount(), 3) << "the current employee's subjects read again";
}

// The claimable subjects' departments: "全部部门" lists every employee who
// logs in, a department only its own.
TEST_P(ExpenseSettingsTest, TheDepartmentTreeNarrowsTheEmployeesToTheChosenDepartment)
{
    for (const auto& [login, emp] : {std::pair{801, "0003"}, {802, "0004"}, {803, "0005"}})
        direct(QStringLiteral("INSERT INTO TAQ005 (LoginID, HandlerNo, HandlerTypeNo) VALUES (%1, '%2', 3)").arg(login).arg(QLatin1String(emp)));
    auto form = opened<settings::TTAC026_1Form>("TAC026");
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->DeptTree(), nullptr);
    const QString listed = QStringLiteral("SELECT COUNT(*) FROM VAF074 E INNER JOIN TAQ005 Q ON Q.HandlerNo = E.EmpNo WHERE Q.LoginID <> 1");
    EXPECT_EQ(form->datasetResult.RecordCount(), count(listed));
    const QString dept = text(QStringLiteral("SELECT DeptNo FROM VAF074 WHERE EmpNo = '0003'"));
    const auto choose = [&](const QString& key) {
        for (int node = 0; node < form->DeptTree()->Nodes().Count(); ++node)
            if (form->DeptTree()->Record(node) && form->DeptTree()->Record(node)->ID.trimmed() == key) {
                form->DeptTree()->setCurrentIndex(form->DeptTree()->treeModel()->indexOf(node));
                return true;
            }
        return false;
    };
    ASSERT_TRUE(choose(dept)) << dept.toStdString();
    EXPECT_EQ(form->datasetResult.RecordCount(), count(listed + QStringLiteral(" AND E.DeptNo = '%1'").arg(dept)));
    EXPECT_TRUE(form->datasetResult.Locate(QStringLiteral("EmpNo"), Variant(QStringLiteral("0003"))));
    for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
        EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("DeptNo")).AsString().trimmed(), dept);
    ASSERT_TRUE(choose(QStringLiteral("-1")));
    EXPECT_EQ(form->datasetResult.RecordCount(), count(listed));
}

// The claimable subjects' dialog narrows its candidates by the subject chosen
// in its tree (its subtree) and by the text of "科目名称:" in the code or the
// name; "全部" and an empty text show them all.
TEST_P(ExpenseSettingsTest, TheSubjectTreeAndTheSearchNarrowTheCandidateSubjects)
{
    direct(QStringLiteral("INSERT INTO TAQ005 (LoginID, HandlerNo, HandlerTypeNo) VALUES (804, '0004', 3)"));
    direct(QStringLiteral("DELETE FROM TAC026 WHERE EmpNo = '0004'"));
    auto form = opened<settings::TTAC026_1Form>("TAC026");
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("EmpNo"), Variant(QStringLiteral("0004"))));
    form->runRelateDialog = [](settings::TTAC001_1RelateExForm& d) {
        const auto shown = [&] {
            QStringList keys;
            for (int i = 0; i < d.Candidates()->topLevelItemCount(); ++i)
                if (!d.Candidates()->topLevelItem(i)->isHidden()) keys << d.Candidates()->topLevelItem(i)->text(0);
            keys.sort();
            return keys;
        };
        const auto node = [&](const QString& key) {
            QTreeWidgetItemIterator it(d.SubjectTree());
            for (; *it; ++it)
                if ((*it)->data(0, Qt::UserRole).toString() == key) return *it;
            return static_cast<QTreeWidgetItem*>(nullptr);
        };
        const QStringList all{"FY010101", "FY0102", "FY0103", "FY0104", "JT01"};
        EXPECT_EQ(d.SubjectTree()->currentItem()->text(0), QStringLiteral("全部"));
        EXPECT_EQ(shown(), all);
        const struct {
            const char* node;
            const char* typed;
            QStringList keys;
        } cases[] = {
            {"FY0101", "", {"FY010101"}}, {"0A1", "费", {"FY0102", "FY0103", "FY0104"}}, {"0A1", "0103", {"FY0103"}}, {"FY0101", "费", {}}, {"0A1", "", all},
        };
        for (const auto& c : cases) {
            QTreeWidgetItem* item = node(QString::fromLatin1(c.node));
            EXPECT_NE(item, nullptr) << c.node;
            if (item) d.SubjectTree()->setCurrentItem(item);
            d.SearchEdit()->setText(QString::fromUtf8(c.typed));
            EXPECT_EQ(shown(), c.keys) << c.node << " " << c.typed;
        }
        d.SearchEdit()->setText(QStringLiteral("0103"));
        for (QTreeWidgetItem* item : d.Candidates()->findItems(QStringLiteral("FY0103"), Qt::MatchExactly)) item->setSelected(true);
        d.MoveRight(false);
        for (QTreeWidgetItem* item : d.Linked()->findItems(QStringLiteral("FY0103"), Qt::MatchExactly)) item->setSelected(true);
        d.SearchEdit()->setText(QStringLiteral("0104"));
        d.MoveLeft(false);
        EXPECT_EQ(shown(), QStringList{QStringLiteral("FY0104")}) << "a subject moved back keeps to the search";
        return int(mrCancel);
    };
    form->ModifyOperant();
}

// The bill types of a leaf subject: OK with none chosen is refused and
// writes nothing; OK keeps the links chosen (not written again), adds the new
// ones and drops the others, a link to a stopped type among them.
TEST_P(ExpenseSettingsTest, ASubjectsBillTypesAreTheChosenOnesAndAStoppedTypesLinkGoes)
{
    direct(QStringLiteral("UPDATE TAC004 SET StopUseState = 0 WHERE BillTypeNo = '04'"));
    direct(QStringLiteral("INSERT INTO TAC007 (ChargeSubjectNo, BillTypeNo, PayoutType) VALUES ('FY010101', '04', 'FYZC')"));
    const QString kept = text(QStringLiteral("SELECT ID FROM TAC007 WHERE ChargeSubjectNo = 'FY010101' AND BillTypeNo = '01'"));
    auto form = opened<settings::TTAC001Form>("TAC001");
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ChargeSubjectNo"), Variant(QStringLiteral("FY010101"))));
    int shown = 0;
    form->runBillTypes = [&](settings::TVQReleBillMutiSelFrom& d) {
        ++shown;
        QStringList linked = d.LinkedKeys();
        linked.sort();
        EXPECT_EQ(linked, (QStringList{"01", "02"})) << "the stopped type is not shown";
        d.MoveLeft(true);
        boxes.requests.clear();
        EXPECT_FALSE(d.Confirm());
        EXPECT_EQ(lastBox(), QStringLiteral("请选择关联的票据类型！"));
        for (const char* type : {"01", "03"})
            for (QTreeWidgetItem* item : d.Candidates()->findItems(QString::fromLatin1(type), Qt::MatchExactly)) item->setSelected(true);
        d.MoveRight(false);
        EXPECT_TRUE(d.Confirm());
        return d.ModalResult();
    };
    form->ShowBillTypes();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT BillTypeNo FROM TAC007 WHERE ChargeSubjectNo = 'FY010101' ORDER BY BillTypeNo")), (QStringList{"01", "03"}));
    EXPECT_EQ(text(QStringLiteral("SELECT ID FROM TAC007 WHERE ChargeSubjectNo = 'FY010101' AND BillTypeNo = '01'")), kept) << "not written again";
    // A subject with subjects below it carries no bill types.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ChargeSubjectNo"), Variant(QStringLiteral("FY0101"))));
    form->ShowBillTypes();
    EXPECT_EQ(shown, 1);
}

// "新增" in the bill-type dialog: the type is entered in the bill-type form's
// own dialog and saved; it is offered among the candidates at once, and the
// types already moved across stay chosen.
TEST_P(ExpenseSettingsTest, ABillTypeAddedFromTheSubjectsDialogIsOfferedAndTheChoiceStays)
{
    auto form = opened<settings::TTAC001Form>("TAC001");
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ChargeSubjectNo"), Variant(QStringLiteral("FY010101"))));
    bool entered = false;
    form->runBillTypes = [&](settings::TVQReleBillMutiSelFrom& d) {
        for (QTreeWidgetItem* item : d.Candidates()->findItems(QStringLiteral("03"), Qt::MatchExactly)) item->setSelected(true);
        d.MoveRight(false);
        QTimer::singleShot(0, &d, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* types = qobject_cast<settings::TTAC004Form*>(w)) {
                    entered = types->GetFormState() == FormStates::Append;
                    type(*types, "BillTypeName", Variant(QStringLiteral("过路费发票")));
                    type(*types, "BillTypeCode", Variant(QStringLiteral("GLF")));
                    types->Action(QStringLiteral("actPost"))->Execute();
                }
        });
        d.findChild<QPushButton*>(QStringLiteral("AddBillType"))->click();
        const QString added = text(QStringLiteral("SELECT BillTypeNo FROM TAC004 WHERE BillTypeName = '过路费发票'"));
        EXPECT_FALSE(added.isEmpty());
        EXPECT_EQ(d.Candidates()->findItems(added, Qt::MatchExactly).size(), 1);
        EXPECT_TRUE(d.Candidates()->findItems(QStringLiteral("03"), Qt::MatchExactly).isEmpty());
        QStringList linked = d.LinkedKeys();
        linked.sort();
        EXPECT_EQ(linked, (QStringList{"01", "02", "03"}));
        return int(mrCancel);
    };
    form->ShowBillTypes();
    EXPECT_TRUE(entered);
    EXPECT_EQ(rows(QStringLiteral("SELECT BillTypeNo FROM TAC007 WHERE ChargeSubjectNo = 'FY010101' ORDER BY BillTypeNo")), (QStringList{"01", "02"}))
        << "nothing linked before the dialog's OK";
}

// The subject list's title bar: the quick filter keeps the subjects whose
// name holds the typed text, under the tree's node; beside the list a leaf
// subject's in-use bill types show and a subject with subjects below it shows
// none; "设置" offers the bill-type actions.
TEST_P(ExpenseSettingsTest, TheQuickFilterKeepsNamesHoldingTheTextAndALeafShowsItsBillTypes)
{
    direct(QStringLiteral("UPDATE TAC004 SET StopUseState = 0 WHERE BillTypeNo = '04'"));
    auto form = opened<settings::TTAC001Form>("TAC001");
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->QuickFilter(), nullptr);
    const int all = form->datasetResult.RecordCount();
    const struct {
        const char* typed;
        int rows;
    } cases[] = {{"费", 5}, {" 办公 ", 2}, {"无此科目", 0}, {"", all}};
    for (const auto& c : cases) {
        form->QuickFilter()->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(form->datasetResult.RecordCount(), c.rows) << c.typed;
    }
    const struct {
        const char* subject;
        QStringList types;
        bool relevancy;
    } subjects[] = {{"FY010101", {"01", "02"}, true}, {"FY0102", {"03", "05"}, true}, {"FY0101", {}, false}};
    for (const auto& c : subjects) {
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ChargeSubjectNo"), Variant(QString::fromLatin1(c.subject))));
        form->RefreshLinkedBillTypes();
        QStringList shown;
        for (int i = 0; i < form->LinkedBillTypes()->topLevelItemCount(); ++i) shown << form->LinkedBillTypes()->topLevelItem(i)->text(0);
        EXPECT_EQ(shown, c.types) << c.subject << ": the stopped type is not shown";
        EXPECT_EQ(form->Action(QStringLiteral("actrelevancy"))->isEnabled(), c.relevancy) << c.subject;
    }
    ASSERT_NE(form->SettingsButton(), nullptr);
    QStringList offered;
    for (QAction* a : form->SettingsButton()->menu()->actions()) offered << a->text();
    EXPECT_EQ(offered, (QStringList{"设置关联票据", "设置报销票据类型"}));
    EXPECT_TRUE(form->Action(QStringLiteral("actBillTypeSet"))->isVisible());
    // The tree and the bill types are hidden and shown again.
    for (QToolButton* toggle : {form->TreeToggle(), form->BillTypesToggle()}) {
        ASSERT_NE(toggle, nullptr);
        QWidget* panel = toggle == form->TreeToggle() ? form->TreeView()->parentWidget() : form->LinkedBillTypes()->parentWidget();
        const QString hide = toggle->text();
        toggle->click();
        EXPECT_TRUE(panel->isHidden());
        EXPECT_TRUE(toggle->text().startsWith(QStringLiteral("显示"))) << toggle->text().toStdString();
        toggle->click();
        EXPECT_FALSE(panel->isHidden());
        EXPECT_EQ(toggle->text(), hide);
    }
}

// A new subject's parent list offers the subjects of its payout kind while it
// has the focus, and another payout kind drops the parent chosen.
TEST_P(ExpenseSettingsTest, ANewSubjectsParentFollowsItsPayoutKind)
{
    payoutFunctions(true, true);
    auto form = opened<settings::TTAC001Form>("TAC001");
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->SelectNode(QStringLiteral("FY01")));
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ParentNo")).AsString(), QStringLiteral("FY01"));
    form->ParentLookup()->setFocus();
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(form->ParentLookup(), &in);
    EXPECT_TRUE(form->ParentLookup()->Filtered());
    EXPECT_EQ(form->ParentLookup()->Filter(), QStringLiteral("PayoutType = 'FYZC'"));
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(form->ParentLookup(), &out);
    EXPECT_FALSE(form->ParentLookup()->Filtered());
    type(*form, "PayoutType", Variant(QStringLiteral("ZCZC")));
    Q_EMIT form->PayoutTypeBox()->valueChanged();
    EXPECT_TRUE(form->datasetMaster.FieldByName(QStringLiteral("ParentNo")).IsNull());
    form->Action(QStringLiteral("actCancel"))->Execute();
}

// "启用差旅" asks for the travel subject in "选择差旅科目": Yes without one says
// so and keeps the dialog; the one chosen takes the mark.
TEST_P(ExpenseSettingsTest, TheTravelSubjectIsChosenInItsDialog)
{
    auto form = opened<settings::TTAC001Form>("TAC001");
    ASSERT_NE(form, nullptr);
    boxes.answers = {IDOK};
    form->Action(QStringLiteral("ActStopTravel"))->Execute();
    ASSERT_TRUE(form->Action(QStringLiteral("ActTravelSubject"))->isEnabled());
    int shown = 0;
    form->runTravelChooser = [&](TvqBaseCustDialog& d) {
        ++shown;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("选择差旅科目"));
        auto* subject = d.findChild<TvqLookUpComboBox2*>(QStringLiteral("TravelSubject"));
        EXPECT_NE(subject, nullptr);
        if (!subject) return int(mrCancel);
        boxes.requests.clear();
        d.YesAction->trigger();
        EXPECT_EQ(lastBox(), QStringLiteral("请选择差旅科目。"));
        EXPECT_EQ(d.ModalResult(), int(mrNone));
        subject->SetValue(QStringLiteral("FY0104"));
        d.YesAction->trigger();
        return d.ModalResult();
    };
    form->Action(QStringLiteral("ActTravelSubject"))->Execute();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT ChargeSubjectNo FROM TAC001 WHERE TravelMark = 1")), QStringList{QStringLiteral("FY0104")});
    EXPECT_TRUE(form->Action(QStringLiteral("ActStopTravel"))->isEnabled());
}

// One subject at most is the travel subject: choosing another moves the mark.
TEST_P(ExpenseSettingsTest, TheTravelMarkMovesToTheChosenSubjectAndIsStoppedForAll)
{
    auto form = opened<settings::TTAC001Form>("TAC001");
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->Action(QStringLiteral("ActStopTravel"))->isEnabled()) << "the demo's travel costs are the travel subject";
    form->SetTravelSubject(QStringLiteral("FY0103"));
    EXPECT_EQ(rows(QStringLiteral("SELECT ChargeSubjectNo FROM TAC001 WHERE TravelMark = 1")), QStringList{QStringLiteral("FY0103")});
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ChargeSubjectNo"), Variant(QStringLiteral("FY0103"))));
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("ChargeSubjectName")).AsString(), QStringLiteral("业务招待费（差旅）"));
    boxes.answers = {IDOK};
    form->Action(QStringLiteral("ActStopTravel"))->Execute();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC001 WHERE TravelMark = 1")), 0);
    EXPECT_TRUE(form->Action(QStringLiteral("ActTravelSubject"))->isEnabled());
}

} // namespace

ORVIA_BOTH_BACKENDS(ExpenseSettingsTest);
