// "收付类型设置" from the "资金管理" menu over the demo account set: the four
// kinds stand at the top of one tree; a type added under kind 3 or one of its
// types is written to TAC008, under kind 4 to TCB029, with its paths built on
// the server; kinds 1 and 2 take no types; names and codes are trimmed and
// unique; a type that bills carry is neither deleted nor given a child.
#include "tests/modules/ModuleFormsFixture.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "modules/cash/CashModule.h"
#include "modules/cash/kinds/TTAC008_1Form.h"
#include "platform/ui/Action.h"

#include <QApplication>
#include <QTreeWidget>

using namespace orvia;
using namespace orvia::modules::cash;
using namespace orvia::testing;

namespace {

class ReceiptPaymentTypesTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerCashModule();
        schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
    }
    std::unique_ptr<TTAC008_1Form> opened(const char* code)
    {
        std::unique_ptr<QWidget> widget(OpenObjectFormByCode(*dm, QString::fromLatin1(code), -1));
        auto* form = qobject_cast<TTAC008_1Form*>(widget.get());
        EXPECT_NE(form, nullptr) << code;
        if (!form) return {};
        widget.release();
        std::unique_ptr<TTAC008_1Form> owned(form);
        owned->resize(1000, 600);
        owned->show();
        QApplication::processEvents();
        return owned;
    }
    // Adds a type under the node as a user does: empty when saved, else the message shown.
    QString add(TTAC008_1Form& form, const QString& node, const char* name, const char* code)
    {
        EXPECT_TRUE(form.SelectNode(node)) << node.toStdString();
        boxes.requests.clear();
        form.Action(QStringLiteral("actAppend"))->Execute();
        if (form.GetFormState() != FormStates::Append) return boxes.requests.isEmpty() ? QStringLiteral("(no append)") : boxes.requests.last().text;
        type(form, "GathPayTypeName", Variant(QString::fromUtf8(name)));
        type(form, "GathPayTypeCode", Variant(QString::fromUtf8(code)));
        return post(form);
    }
    QString where(const char* name)
    {
        const QString n = QString::fromUtf8(name).trimmed();
        for (const char* table : {"TAC008", "TCB029"})
            if (const QString row = text(QStringLiteral("SELECT COALESCE(ParentNo,'-') || ' ' || NamePath FROM %1 WHERE GathPayTypeName = '%2'")
                                             .arg(QString::fromLatin1(table), n));
                !row.isEmpty())
                return QString::fromLatin1(table) + u' ' + row;
        return {};
    }
    QString no(const char* name)
    {
        return text(QStringLiteral("SELECT GathPayTypeNo FROM TAC008 WHERE GathPayTypeName = '%1' UNION ALL "
                                   "SELECT GathPayTypeNo FROM TCB029 WHERE GathPayTypeName = '%1'")
                        .arg(QString::fromUtf8(name)));
    }
};

TEST_P(ReceiptPaymentTypesTest, ATypeIsWrittenToTheTableOfItsKindsBranchWithItsPaths)
{
    for (const char* code : {"TAC008", "TAC008_3"}) EXPECT_NE(opened(code), nullptr) << code;
    auto form = opened("TAC008");
    ASSERT_NE(form, nullptr);
    // The demo's types under their kinds.
    ASSERT_TRUE(form->SelectNode(QStringLiteral("301")));
    EXPECT_EQ(form->TreeView()->currentItem()->parent()->text(0), form->TreeView()->topLevelItem(0)->child(2)->text(0));
    ASSERT_TRUE(form->SelectNode(QStringLiteral("40101")));
    EXPECT_EQ(form->SelectedPath(), QStringLiteral("/P4/401/40101/"));

    struct Case {
        QString node;
        const char *name, *code;
        const char* stored; // table, parent ("-" none) and name path; empty: refused
        const char* message;
    };
    const Case cases[] = {
        {QStringLiteral("P3"), " 保证金 ", " BZJ ", "TAC008 - /保证金/", ""},
        {QStringLiteral("301"), "履约押金", "LYYJ", "TAC008 301 /押金/履约押金/", ""},
        {QStringLiteral("P4"), "投资收益", "TZSY", "TCB029 - /投资收益/", ""},
        {QStringLiteral("401"), "理财利息", "LCLX", "TCB029 401 /利息收入/理财利息/", ""},
        {QStringLiteral("P1"), "现金杂项", "XJZX", "", "不能添加下级分类。"},
        {QStringLiteral("P3"), "保证金", "BZJ2", "", "字段值不允许重复！"},
        {QStringLiteral("P3"), " ", "KONG", "", "没有填写！"},
    };
    for (const Case& c : cases) {
        const QString message = add(*form, c.node, c.name, c.code);
        if (*c.stored) {
            EXPECT_EQ(message, QString()) << c.name;
            EXPECT_EQ(where(c.name), QString::fromUtf8(c.stored)) << c.name;
        } else {
            EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << c.name << ": " << message.toStdString();
        }
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC008 WHERE GathPayTypeCode = 'BZJ'")), 1) << "the code stored trimmed";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC008 WHERE GathPayTypeName IN ('现金杂项','') OR GathPayTypeCode = 'BZJ2'")), 0);

    // A top type of kind 4 edited: its kind stands as its parent and it stays at the top of TCB029.
    ASSERT_TRUE(form->SelectNode(no("投资收益")));
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ParentNo")).AsString(), QStringLiteral("P4"));
    EXPECT_EQ(qobject_cast<TvqDBLookUpComboBox2*>(form->MasterControl(QStringLiteral("ParentNo")))->Filter(), QStringLiteral("Type = '4'"))
        << "kind 4's types and the kind offered as parents";
    type(*form, "GathPayTypeName", Variant(QStringLiteral("投资收入")));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(where("投资收入"), QStringLiteral("TCB029 - /投资收入/"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC008 WHERE GathPayTypeName = '投资收入'")), 0);

    // The kinds' nodes are neither edited nor deleted.
    ASSERT_TRUE(form->SelectNode(QStringLiteral("P2")));
    EXPECT_FALSE(form->Action(QStringLiteral("actEdit"))->isEnabled());
    EXPECT_FALSE(form->Action(QStringLiteral("actDelete"))->isEnabled());
}

TEST_P(ReceiptPaymentTypesTest, ATypeThatBillsCarryIsNeitherDeletedNorGivenAChild)
{
    // A demo receipt typed "押金" earlier, a payment "存款利息".
    direct(QStringLiteral("UPDATE TCB001 SET OtherGathPayClsNo = '301' WHERE GathBN = (SELECT MIN(GathBN) FROM TCB001)"));
    direct(QStringLiteral("UPDATE TCB002 SET OtherGathPayClsNo = '40101' WHERE PayBN = (SELECT MIN(PayBN) FROM TCB002)"));
    auto form = opened("TAC008");
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->IsTypeUsed(QStringLiteral("40101")));
    EXPECT_TRUE(form->IsTypeUsed(QStringLiteral("301")));
    EXPECT_FALSE(form->IsTypeUsed(QStringLiteral("302")));
    const auto kept = [&](const char* typeNo) {
        return count(QStringLiteral("SELECT COUNT(*) FROM (SELECT GathPayTypeNo FROM TAC008 UNION ALL SELECT GathPayTypeNo FROM TCB029) T "
                                    "WHERE GathPayTypeNo = '%1'")
                         .arg(QString::fromLatin1(typeNo))) == 1;
    };
    for (const char* used : {"301", "40101"}) {
        EXPECT_TRUE(add(*form, QString::fromLatin1(used), "新下级", "XXJ").contains(QStringLiteral("已被单据使用"))) << used;
        EXPECT_EQ(where("新下级"), QString()) << used;
        ASSERT_TRUE(form->SelectNode(QString::fromLatin1(used)));
        EXPECT_EQ(deleteRow(*form, "GathPayTypeNo", used), QString()) << used;
        EXPECT_EQ(boxes.requests.value(0).text, QStringLiteral("往来类型已被使用，不能删除！")) << used;
        EXPECT_TRUE(kept(used)) << used;
    }
    // An unused leaf goes, from either table.
    for (const char* unused : {"302", "402"}) {
        ASSERT_TRUE(form->SelectNode(QString::fromLatin1(unused)));
        deleteRow(*form, "GathPayTypeNo", unused);
        EXPECT_FALSE(kept(unused)) << unused;
    }
}

ORVIA_BOTH_BACKENDS(ReceiptPaymentTypesTest);

} // namespace
