// The rebate kinds and rebate types: a kind needs its code and name and gets
// its paths in the save, a rename reaches the names of its subtree, a move
// takes the subtree along (to the top as well) and is refused under its own
// subtree with nothing written; the flag conditions take a null flag for "no".
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/purchasing/rebates/TTAF108Form.h"
#include "modules/purchasing/rebates/TTAF109Form.h"

#include <QLineEdit>

using namespace orvia;
using namespace orvia::modules::purchasing;
using namespace orvia::testing;

namespace {

// Runs the forms for rebate kinds and rebate types through their own actions and checks the stored
// rows of TAF108 and TAF109 with plain SQL, so a right display over a wrong save still fails.
// SetUp seeds a chain of three kinds and one separate top kind, and each test then makes its own
// form on that data. The kinds tests follow the number path and the name path, which must change
// together over a whole subtree. The last test covers the types, which have required fields but no
// tree.
class RebateCodesTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that function, so
        // without this check the insert would run on a database that was never made ready.
        if (IsSkipped() || HasFatalFailure()) return;
        // R1 > R2 > R3, R4 a top kind of sales whose purchase flag was never set.
        direct(QStringLiteral("INSERT INTO TAF108 (RtnKindNo, RtnKindCode, RtnKindName, ParentNo, NoPath, NamePath, InPMark, SellPMark, "
                              "ListSn, StopUseState) VALUES "
                              "('R1', 'JH', '进货返款', NULL, '/R1/', '/进货返款/', 1, 0, 1, 1), "
                              "('R2', 'JHL', '进货量返款', 'R1', '/R1/R2/', '/进货返款/进货量返款/', 1, 0, 1, 1), "
                              "('R3', 'ND', '年度返款', 'R2', '/R1/R2/R3/', '/进货返款/进货量返款/年度返款/', 1, 0, 1, 1), "
                              "('R4', 'XS', '销售返款', NULL, '/R4/', '/销售返款/', NULL, 1, 2, 1)"));
    }
    QString paths(const QString& kind)
    {
        // Both paths come joined with no separator, so the double slash marks the seam: R2 at
        // first reads /R1/R2//进货返款/进货量返款/.
        return text(QStringLiteral("SELECT NoPath || NamePath FROM TAF108 WHERE RtnKindNo = '%1'").arg(kind));
    }
    QString appendUnder(TTAF108Form& form, const QString& node, const char* code, const char* name)
    {
        // The node has to be chosen before the append, because it becomes the parent of the new
        // kind: R1 gives a child of R1, and -1 a top kind. EXPECT is used since ASSERT cannot
        // stand in a function that returns a value.
        EXPECT_TRUE(form.SelectNode(node));
        EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        type(form, "RtnKindCode", QString::fromLatin1(code));
        type(form, "RtnKindName", QString::fromUtf8(name));
        return post(form);
    }
};

TEST_P(RebateCodesTest, KindsNeedCodeAndNameAndGetTheirPathsUnderTheChosenNode)
{
    auto form = make<TTAF108Form>();
    // The second case types a single blank as the name and expects the same refusal as for a
    // missing one, so blanks count as not filled in.
    const struct {
        const char* node;
        const char* code;
        const char* name;
        const char* refusal;
    } cases[] = {
        {"R1", "", "", "\"返款助记码\" 没有填写！"},
        {"R1", "CL", " ", "\"返款名称\" 没有填写！"},
        {"R1", "CL", "陈列返款", nullptr},
        {"-1", "QT", "其他返款", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString shown = appendUnder(*form, QString::fromLatin1(c.node), c.code, c.name);
        EXPECT_EQ(shown, c.refusal ? failed(QString::fromUtf8(c.refusal)) : QString());
    }
    const QString child = text(QStringLiteral("SELECT RtnKindNo FROM TAF108 WHERE RtnKindCode = 'CL'"));
    ASSERT_FALSE(child.isEmpty()) << "the key is drawn";
    // With a drawn key X the expected text is /R1/X//进货返款/陈列返款/, the parent's two paths each
    // lengthened by one step.
    EXPECT_EQ(paths(child), QStringLiteral("/R1/%1//进货返款/陈列返款/").arg(child));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF108 WHERE RtnKindNo = '%1' AND InPMark = 1 AND SellPMark = 1 AND "
                                   "StopUseState = 1").arg(child)),
              1)
        << "a new kind is in use for purchases and sales";
    // Null and an empty string both pass here as "no parent"; the move to the top in the next test
    // insists on null.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT ParentNo FROM TAF108 WHERE RtnKindCode = 'QT'")).toStringOr(QString()).isEmpty());
    // Four seeded kinds and the two saved ones; a refused case that still left a row would make it
    // more.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF108")), 6);
}

TEST_P(RebateCodesTest, ARenameAndAMoveReachTheWholeSubtreeAndAMoveUnderItselfWritesNothing)
{
    auto form = make<TTAF108Form>();
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("RtnKindNo"), Variant(QStringLiteral("R1"))));
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    type(*form, "RtnKindName", QStringLiteral("采购返款"));
    EXPECT_EQ(post(*form), QString());
    // R3 lies two levels below the renamed R1, so this fails if the rename stops at the direct
    // children. The number path has to stay as it was.
    EXPECT_EQ(paths(QStringLiteral("R3")), QStringLiteral("/R1/R2/R3//采购返款/进货量返款/年度返款/"));

    // The moves build on each other: R2 goes from R1 to R4 and then to the top, so each expected
    // path starts from the result of the step before.
    form->MoveRebateKind(QStringLiteral("R2"), QStringLiteral("R4"));
    EXPECT_EQ(paths(QStringLiteral("R2")), QStringLiteral("/R4/R2//销售返款/进货量返款/"));
    EXPECT_EQ(paths(QStringLiteral("R3")), QStringLiteral("/R4/R2/R3//销售返款/进货量返款/年度返款/"));

    form->MoveRebateKind(QStringLiteral("R2"), QString());
    EXPECT_TRUE(scalar(QStringLiteral("SELECT ParentNo FROM TAF108 WHERE RtnKindNo = 'R2'")).isNull());
    EXPECT_EQ(paths(QStringLiteral("R3")), QStringLiteral("/R2/R3//进货量返款/年度返款/"));

    // Under its own subtree the move is refused and the table stays as it was.
    EXPECT_ANY_THROW(form->MoveRebateKind(QStringLiteral("R2"), QStringLiteral("R3")));
    // The expected state is the one after the move to the top, not the seeded one. Looking at R2's
    // paths and R3's parent together shows a move that was written only in part.
    EXPECT_EQ(paths(QStringLiteral("R2")), QStringLiteral("/R2//进货量返款/"));
    EXPECT_EQ(text(QStringLiteral("SELECT ParentNo FROM TAF108 WHERE RtnKindNo = 'R3'")), QStringLiteral("R2"));
}

TEST_P(RebateCodesTest, TheFlagConditionsTakeANullFlagForNoAndTypedTextMatchesAsItself)
{
    auto form = make<TTAF108Form>();
    // Fills the panel's three conditions and queries by the text they produce. An empty value
    // leaves its condition out, "1" asks for yes and "2" for no; the numbers are sorted, so the
    // order of the list does not matter.
    const auto listed = [&](const char* name, const char* in, const char* sell) {
        form->QueryName()->setText(QString::fromUtf8(name));
        form->QueryInPMark()->SetValue(QString::fromLatin1(in));
        form->QuerySellPMark()->SetValue(QString::fromLatin1(sell));
        form->Query(form->GetQueryCondition().LiteralText());
        QStringList kinds;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            kinds << form->datasetResult.FieldByName(QStringLiteral("RtnKindNo")).AsString();
        kinds.sort();
        return kinds.join(u',');
    };
    EXPECT_EQ(listed("", "", ""), QStringLiteral("R1,R2,R3,R4"));
    EXPECT_EQ(listed("", "1", ""), QStringLiteral("R1,R2,R3"));
    // R4's purchase flag is null, and in SQL null = 0 is not true, so a bare comparison with 0
    // would drop it from this list.
    EXPECT_EQ(listed("", "2", ""), QStringLiteral("R4")) << "a kind without the purchase flag is no purchase kind";
    EXPECT_EQ(listed("", "", "1"), QStringLiteral("R4"));
    // The name condition looks at the kind's own name: R3 carries 量 in its name path through R2,
    // yet only R2 is listed.
    EXPECT_EQ(listed("量", "1", "2"), QStringLiteral("R2"));
    // Taken as a wildcard, the percent sign would match all four kinds; as plain text it occurs in
    // no name.
    EXPECT_EQ(listed("%", "", ""), QString());
}

TEST_P(RebateCodesTest, ATypeNeedsItsNameAndShortNameAndIsNewInUse)
{
    auto form = make<TTAF109Form>();
    const struct {
        const char* name;
        const char* code;
        const char* refusal;
    } cases[] = {
        {"", "XJ", "\"返款类型名称\" 没有填写！"},
        {"现金返款", "", "\"返款类型简称\" 没有填写！"},
        {"现金返款", "XJ", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one form, so a refused post must not keep the next append from starting.
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(*form, "RtnTypeName", QString::fromUtf8(c.name));
        type(*form, "RtnTypeCode", QString::fromLatin1(c.code));
        EXPECT_EQ(post(*form), c.refusal ? failed(QString::fromUtf8(c.refusal)) : QString());
    }
    // The name is typed in two cases and refused in one, so a count of exactly 1 also shows that
    // the refused one stored nothing.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF109 WHERE RtnTypeName = '现金返款' AND StopUseState = 1 AND "
                                   "RtnTypeNo IS NOT NULL")),
              1);
}

} // namespace

ORVIA_BOTH_BACKENDS(RebateCodesTest);
