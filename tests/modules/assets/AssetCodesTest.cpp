// The asset codes: a code's name, mnemonic code and prefix are its own (also
// against the window's check passed by), the numbering's limits, the
// residual rate typed as a percentage, and a code with registered units
// keeping its prefix and method, neither deleted nor stopped.
#include "tests/modules/assets/AssetsFixture.h"

#include "modules/assets/codes/TTAD040Form.h"

#include <QCheckBox>

using namespace orvia;
using namespace orvia::modules::assets;
using namespace orvia::testing;

namespace {

// Types whole asset codes into the form the way a user would and posts them, so the form's checks
// and the field conversions both take part.
class AssetCodesTest : public AssetsTest {
protected:
    // The texts may be empty but not null, since append() reads their first character to decide
    // what to type.
    struct Typed {
        const char *name, *code, *prefix;
        int digits;
        const char* method; // empty: 不提折旧 ticked
        int years;
        const char* rate; // as typed in the edit
    };
    // Returns what post() returns: empty when the code was saved, otherwise the message shown,
    // with the input already cancelled.
    QString append(TTAD040Form& form, const Typed& t)
    {
        EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        type(form, "EquipmentName", Variant(QString::fromUtf8(t.name)));
        type(form, "EquipmentCode", Variant(QString::fromUtf8(t.code)));
        type(form, "BankrollEquipmentNoPrefix", Variant(QString::fromUtf8(t.prefix)));
        type(form, "SnDigit", Variant(t.digits));
        // Without a method the box is clicked instead, and years and rate are not typed at all,
        // whatever the case gives for them.
        if (*t.method == 0) form.CBoxdepreciation2->click();
        else {
            type(form, "DepreciMeansID", Variant(QString::fromLatin1(t.method)));
            // 0 leaves the field untouched, which is how a case tests a missing number of years.
            if (t.years) type(form, "UsedYear", Variant(t.years));
            // SetText runs the conversion of typed text, so "5" is stored as 0.05; SetValue would
            // bypass it.
            if (*t.rate) form.datasetMaster.FieldByName(QStringLiteral("RemainderRate")).SetText(QString::fromLatin1(t.rate));
        }
        return post(form);
    }
};

TEST_P(AssetCodesTest, ACodeIsItsOwnAndItsNumberingAndDepreciationAreChecked)
{
    // Sets the counter to 1000, so the codes saved here are numbered from 1001 and do not collide
    // with the seeded ones.
    numberAbove({"TAD040"});
    auto form = make<TTAD040Form>(1000, 700);
    // Each refused case breaks one rule and saves nothing, so the same name and mnemonic code can
    // be used again until a case succeeds. Blanks at the ends do not count: " 电脑 ", "DN  " and "
    // JC" are still duplicates, and "ABCDEFGHIJ   " passes as 10 characters while "ABCDEFGHIJK"
    // fails with 11. The number of digits has the same limit, so 11 is refused.
    const struct {
        Typed typed;
        const char* refusal;
    } cases[] = {
        {{" 电脑 ", "PC", "PC", 3, "1", 5, "5"}, "名称不能重复！"},
        {{"服务器", "DN  ", "FWQ", 3, "1", 5, "5"}, "助记码不能重复！"},
        {{"服务器", "FWQ", " JC", 3, "1", 5, "5"}, "编号前缀不能重复！"},
        {{"服务器", "FWQ", "ABCDEFGHIJK", 3, "1", 5, "5"}, "编码前缀长度不能大于10！"},
        {{"服务器", "FWQ", "FWQ", 11, "1", 5, "5"}, "序号位数不能大于10！"},
        {{"服务器", "FWQ", "FWQ", 3, "1", 0, "5"}, "没有填写"},
        {{"服务器", "FWQ", "", 3, "1", 5, "5"}, "没有填写"},
        {{"服务器", "FWQ", "ABCDEFGHIJ   ", 3, "1", 5, "5"}, ""},
        {{"商标权", "SBQ", "SB", 2, "", 0, ""}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        const QString shown = append(*form, c.typed);
        if (*c.refusal == 0) EXPECT_EQ(shown, QString());
        else EXPECT_TRUE(shown.contains(QString::fromUtf8(c.refusal))) << shown.toStdString();
        if (!shown.isEmpty()) form->Action(QStringLiteral("actCancel"))->Execute();
    }
    // The saved row has the prefix without its trailing blanks, the typed 5 as 0.05, and a serial
    // number still at 0 because no unit is registered.
    EXPECT_EQ(rows(QStringLiteral("SELECT BankrollEquipmentNoPrefix, RemainderRate, UsedYear, DepreciMeansID, NowSn, BankrollMark, StopUseState "
                                  "FROM TAD040 WHERE EquipmentName = '服务器'")),
              QStringList{"ABCDEFGHIJ | 0.05 | 5 | 1 | 0 | 1 | 1"});
    // The ticked box is stored as method 4, with the years left NULL rather than 0.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAD040 WHERE EquipmentName = '商标权' AND DepreciMeansID = '4' AND UsedYear IS NULL")),
              1);
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("EquipmentName"), Variant(QStringLiteral("服务器"))));
    // The way back: the stored 0.05 is shown as a percentage again.
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("RemainderRate")).DisplayText(), QStringLiteral("5%"));
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("DepreciMeans")).AsString(), QStringLiteral("平均年限法"));
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("BankrollTypeName")).AsString(), QStringLiteral("待分类")) << "no type given";

    // The query panel's name matches its text as itself.
    form->QName->setText(QStringLiteral("%"));
    // As an unescaped LIKE pattern "%" would match every row; no row at all shows that it is
    // searched for as a plain character.
    form->Query(form->GetQueryCondition().LiteralText());
    EXPECT_EQ(form->datasetResult.RecordCount(), 0);
    form->QName->setText(QStringLiteral("服务"));
    // Part of a name is enough to find it, so the zero above does not come from a search that
    // finds nothing.
    form->Query(form->GetQueryCondition().LiteralText());
    EXPECT_EQ(form->datasetResult.RecordCount(), 1);

    // The unique indexes hold whatever client writes the row.
    EXPECT_ANY_THROW(direct(QStringLiteral("INSERT INTO TAD040 (EquipmentNo, EquipmentCode, EquipmentName, BankrollEquipmentNoPrefix) "
                                           "VALUES ('X1', 'X1', '电脑', 'X1')")));
    // Only the prefix repeats an existing one here. X1 is still free, because the insert above
    // failed and left no row.
    EXPECT_ANY_THROW(direct(QStringLiteral("INSERT INTO TAD040 (EquipmentNo, EquipmentCode, EquipmentName, BankrollEquipmentNoPrefix) "
                                           "VALUES ('X1', 'X1', 'X1', 'DN')")));
}

TEST_P(AssetCodesTest, ACodeWithRegisteredUnitsKeepsItsPrefixAndMethodAndStays)
{
    auto form = make<TTAD040Form>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    // Without units every field may change.
    ASSERT_TRUE(editRow(*form, "EquipmentNo", "A2"));
    // A2 has no registered units, so the very field that is refused for A1 below can be changed
    // here.
    type(*form, "BankrollEquipmentNoPrefix", Variant(QStringLiteral("SKJC")));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT BankrollEquipmentNoPrefix FROM TAD040 WHERE EquipmentNo = 'A2'")), QStringLiteral("SKJC"));

    const QDate on = opening.addDays(9);
    // Posting this bill is what makes A1 a code in use; the refusals below depend on it.
    auto bill = registration(on, {{"A1", 1, 3000, on}});
    ASSERT_EQ(post(*bill), QString());
    form->Query(QStringLiteral("1=1"));
    // Only the prefix and the method are locked by registered units. The name is still free, so
    // its change must be saved.
    const struct {
        const char* field;
        const char* value;
        const char* refusal;
    } changes[] = {{"BankrollEquipmentNoPrefix", "PC", "编号前缀已被引用不能修改！"},
                   {"DepreciMeansID", "3", "当前资产已经存在登记数据，折旧方法不能修改！"},
                   {"EquipmentName", "台式电脑", ""}};
    for (const auto& c : changes) {
        SCOPED_TRACE(c.field);
        // Each round can start a new edit because post() leaves the form browsing, whether the
        // record was saved or cancelled.
        ASSERT_TRUE(editRow(*form, "EquipmentNo", "A1"));
        type(*form, c.field, Variant(QString::fromUtf8(c.value)));
        const QString shown = post(*form);
        if (*c.refusal == 0) EXPECT_EQ(shown, QString());
        else EXPECT_TRUE(shown.contains(QString::fromUtf8(c.refusal))) << shown.toStdString();
        if (!shown.isEmpty()) form->Action(QStringLiteral("actCancel"))->Execute();
    }
    // The new name is there, and neither refused value reached the table.
    EXPECT_EQ(rows(QStringLiteral("SELECT EquipmentName, BankrollEquipmentNoPrefix, DepreciMeansID FROM TAD040 WHERE EquipmentNo = 'A1'")),
              QStringList{"台式电脑 | DN | 1"});

    // Neither deleted nor stopped; an unused code is.
    const QString referenced = form->GetPhrase(7365);
    // The refusal comes in place of the confirmation, so only one box appears. deleteRow() takes
    // the first box for the confirmation and returns empty, which is why the text is read from the
    // recorded boxes below.
    EXPECT_EQ(deleteRow(*form, "EquipmentNo", "A1", {IDOK}), QString());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, referenced);
    // Shows that the row is still in the list, and makes it the current one for SetStopUse().
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("EquipmentNo"), Variant(QStringLiteral("A1"))));
    // Without this the text left by the refused deletion would satisfy the next check, even if
    // stopping showed no box.
    boxes.requests.clear();
    form->SetStopUse();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, referenced);
    // A state of 1 means still in use, the same value a newly saved code gets.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAD040 WHERE EquipmentNo = 'A1' AND StopUseState = 1")), 1);
    // The counterpart: A3 has no units, so the same deletion goes through once its confirmation is
    // answered.
    deleteRow(*form, "EquipmentNo", "A3");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAD040 WHERE EquipmentNo = 'A3'")), 0);
}

} // namespace

ORVIA_BOTH_BACKENDS(AssetCodesTest);
