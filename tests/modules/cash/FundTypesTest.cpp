// The tree of fund receipt and payment types as it is kept from "资金管理":
// a type a receipt names gets no child, a move takes its whole subtree along
// and never goes below itself, and a type that bills or types below name is
// not deleted.
#include "tests/modules/ModuleFormsFixture.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "modules/cash/CashModule.h"
#include "modules/cash/fundtypes/TTCB016Form.h"
#include "platform/db/Field.h"

using namespace orvia;
using namespace orvia::modules::cash;
using namespace orvia::testing;

namespace {

class FundTypesTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerCashModule();
        schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
        std::unique_ptr<QWidget> widget(OpenObjectFormByCode(*dm, QStringLiteral("TCB016"), -1));
        form.reset(qobject_cast<TTCB016Form*>(widget.release()));
        ASSERT_NE(form, nullptr);
        form->resize(900, 600);
        form->show();
    }
    void TearDown() override
    {
        form.reset();
        ModuleFormsTest::TearDown();
    }
    // A type typed under the parent: empty when saved, else the message.
    QString typed(const char* name, const char* code, const QString& parent)
    {
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(*form, "TypeName", QString::fromUtf8(name));
        type(*form, "TypeCode", QString::fromLatin1(code));
        type(*form, "ParentNo", parent.isEmpty() ? Variant::null() : Variant(parent));
        return post(*form);
    }
    QString no(const char* code) { return text(QStringLiteral("SELECT TypeNo FROM TCB016 WHERE TypeCode = '%1'").arg(QLatin1String(code))); }
    QString path(const QString& typeNo) { return text(QStringLiteral("SELECT NoPath FROM TCB016 WHERE TypeNo = '%1'").arg(typeNo)); }
    std::unique_ptr<TTCB016Form> form;
};

TEST_P(FundTypesTest, AUsedTypeGetsNoChildAndAMoveTakesItsSubtreeNeverBelowItself)
{
    std::unique_ptr<QWidget> second(OpenObjectFormByCode(*dm, QStringLiteral("TCB016_1"), -1));
    EXPECT_NE(qobject_cast<TTCB016Form*>(second.get()), nullptr);

    const QString underUsed = typed("门市收款", "MSSK", QStringLiteral("01"));
    EXPECT_TRUE(underUsed.contains(u"不能增加下级类型")) << underUsed.toStdString();
    ASSERT_EQ(typed("营业外收入", "YYW", QString()), QString());
    EXPECT_TRUE(text(QStringLiteral("SELECT COALESCE(ParentNo, '-') FROM TCB016 WHERE TypeCode = 'YYW'")) == u"-") << "the top has no parent";
    ASSERT_EQ(typed("罚没收入", "FM", no("YYW")), QString());
    ASSERT_EQ(typed("违约金", "WYJ", no("FM")), QString());
    const QString top = no("YYW"), middle = no("FM"), leaf = no("WYJ");
    EXPECT_EQ(path(leaf), QStringLiteral("/%1/%2/%3/").arg(top, middle, leaf));

    // Below itself: refused, nothing moves.
    EXPECT_THROW(form->TypeRule()->MoveType(top, leaf, 1), std::exception);
    EXPECT_EQ(path(leaf), QStringLiteral("/%1/%2/%3/").arg(top, middle, leaf));
    // Under 其他收款: the three paths follow.
    form->TypeRule()->MoveType(top, QStringLiteral("02"), 9);
    for (const QString& t : {top, middle, leaf}) EXPECT_TRUE(path(t).startsWith(QStringLiteral("/02/%1/").arg(top))) << path(t).toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT NamePath FROM TCB016 WHERE TypeNo = '%1'").arg(leaf)), QStringLiteral("/其他收款/营业外收入/罚没收入/违约金/"));

    // A type that a bill or a type below names stays.
    form->Query(QStringLiteral("1=1"));
    EXPECT_TRUE(deleteRow(*form, "TypeNo", "01").contains(u"收款单"));
    // The window itself refuses a type with types below it before it asks.
    deleteRow(*form, "TypeNo", middle.toLatin1().constData());
    EXPECT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(deleteRow(*form, "TypeNo", leaf.toLatin1().constData()), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB016 WHERE TypeNo IN ('01', '%1', '%2')").arg(middle, leaf)), 2);
}

} // namespace

ORVIA_BOTH_BACKENDS(FundTypesTest);
