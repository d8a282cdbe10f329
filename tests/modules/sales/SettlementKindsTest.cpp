// The internal settlement kinds: a kind's name and mnemonic code are its own
// whatever blanks surround them, and a kind a profit transfer is booked under
// stays, also when the window's own check is passed by.
#include "tests/modules/sales/SalesFixture.h"

#include "framework/data/bills/BillSql.h"
#include "modules/sales/settlement/TTAF305Form.h"

#include <QLineEdit>

using namespace orvia;
using namespace orvia::modules::sales;
using namespace orvia::testing;

namespace {

class SettlementKindsTest : public SalesTest {};

TEST_P(SettlementKindsTest, ANameOrCodeTakenWithBlanksAroundItIsRefusedAndKindsAreStoredTrimmed)
{
    numberAbove({"TAF305"});
    auto form = make<TTAF305Form>();
    const struct {
        const char* name;
        const char* code;
        QString refusal;
    } cases[] = {
        {" 管理费 ", "X1", failed(QStringLiteral("名称不能重复。"))},
        {"培训费", "GLF  ", failed(QStringLiteral("简称不能重复。"))},
        {"", "X2", QStringLiteral("没有填写")},
        {"  培训费 ", " PXF ", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(*form, "SquareKindName", Variant(QString::fromUtf8(c.name)));
        type(*form, "SquareKindCode", Variant(QString::fromUtf8(c.code)));
        const QString shown = post(*form);
        if (c.refusal.isEmpty()) EXPECT_EQ(shown, QString());
        else EXPECT_TRUE(shown.contains(c.refusal)) << shown.toStdString();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF305 WHERE SquareKindName = '培训费' AND SquareKindCode = 'PXF' "
                                   "AND StopUseState = 1 AND SquareKindNo IS NOT NULL")),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF305")), 4);

    // Changed without a new name or code, a kind is no duplicate of itself.
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*form, "SquareKindNo", "02"));
    type(*form, "ListSn", Variant(7));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT ListSn FROM TAF305 WHERE SquareKindNo = '02'")), 7);

    // The list shows the kinds out of use too when asked; its conditions match their text as itself.
    const auto listed = [&](const char* name, const char* code) {
        form->QSKName->setText(QString::fromUtf8(name));
        form->QSKCode->setText(QString::fromUtf8(code));
        form->Query(form->GetQueryCondition().LiteralText());
        return form->datasetResult.RecordCount();
    };
    EXPECT_EQ(listed("", ""), 3) << "the kinds in use";
    EXPECT_EQ(listed("费", ""), 3);
    EXPECT_EQ(listed("%", ""), 0);
    form->ShowAll();
    EXPECT_EQ(listed("", "LX"), 1) << "the kind out of use";
}

TEST_P(SettlementKindsTest, AKindAProfitTransferIsBookedUnderIsNotDeleted)
{
    direct(QStringLiteral("INSERT INTO TBB017 (BlNo, BlKindNo, SquareKindNo, ProfitMovSum, ExType, ImType) VALUES ('LR0001', 'TBB017', '01', 1000, 1, 2)"));
    auto form = make<TTAF305Form>();
    form->Query(QStringLiteral("1=1"));
    deleteRow(*form, "SquareKindNo", "01");
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("该结算种类已被利润调拨单使用，不能删除！"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF305 WHERE SquareKindNo = '01'")), 1);
    form->ShowAll();
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB017 WHERE SquareKindNo = '03'")), 0);
    deleteRow(*form, "SquareKindNo", "03");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF305 WHERE SquareKindNo = '03'")), 0);

    // The data server refuses the delete of a used kind by itself.
    EXPECT_THROW(bills::callProcedure(dm->DBConn, QStringLiteral("CheckRecordUnused;1"),
                                      {{QStringLiteral("@Kind"), Variant(QStringLiteral("TAF305"))},
                                       {QStringLiteral("@Key"), Variant(QStringLiteral("01"))}}),
                 std::exception);
}

} // namespace

ORVIA_BOTH_BACKENDS(SettlementKindsTest);
