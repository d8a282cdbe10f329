// The asset types: a tree numbered by the program with its paths kept by the
// server, names and codes unique, no child type under a leaf holding codes,
// a type holding codes not stopped, and a deleted type leaving its codes
// unclassified.
#include "tests/modules/assets/AssetsFixture.h"

#include "modules/assets/codes/TTAD040Form.h"
#include "modules/assets/types/TTAC042Form.h"

using namespace orvia;
using namespace orvia::modules::assets;
using namespace orvia::testing;

namespace {

// Takes one small type tree through its life on the type form: a top type, a leaf below it, an
// asset code hung on the leaf, and the leaf's deletion. The steps build on each other, since the
// refusals to add a child or stop the type depend on the code form having put A1 under the leaf
// first. Results are read both from the form's messages and straight from the tables, so a refusal
// that still wrote a row would be noticed.
class AssetTypesTest : public AssetsTest {
protected:
    // Returns the form's message, empty when saved. A refused entry leaves the form appending, so
    // the caller must cancel before the next add. The checks are EXPECT because the fatal ASSERT
    // macros cannot be used in a function that returns a value.
    QString add(TTAC042Form& form, const QString& node, const char* name, const char* code)
    {
        EXPECT_TRUE(form.SelectNode(node));
        EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        type(form, "BankrollTypeName", Variant(QString::fromUtf8(name)));
        type(form, "BankrollTypeCode", Variant(QString::fromUtf8(code)));
        return post(form);
    }
    // The program assigns the numbers, so they are read back by name; this relies on the name
    // being unique.
    QString numberOf(const char* name)
    {
        return text(QStringLiteral("SELECT BankrollTypeNo FROM TAC042 WHERE BankrollTypeName = '%1'").arg(QString::fromUtf8(name)));
    }
};

TEST_P(AssetTypesTest, CodesHangOnLeafTypesAndADeletedTypeLeavesThemUnclassified)
{
    auto form = make<TTAC042Form>(1000, 700);
    EXPECT_EQ(add(*form, TvqBaseCustomizeTreeForm::TopKey, "电子设备", "DZ"), QString());
    const QString top = numberOf("电子设备");
    ASSERT_FALSE(top.isEmpty());
    EXPECT_EQ(add(*form, top, "电脑类", "DNL"), QString());
    const QString leaf = numberOf("电脑类");
    // The two paths are joined without a separator, hence the double slash in the middle of the
    // expected text.
    EXPECT_EQ(text(QStringLiteral("SELECT NoPath || NamePath FROM TAC042 WHERE BankrollTypeNo = '%1'").arg(leaf)),
              QStringLiteral("/%1/%2//电子设备/电脑类/").arg(top, leaf));
    // The code X is free, so only the name can be refused. The surrounding blanks show that names
    // are compared trimmed.
    EXPECT_TRUE(add(*form, top, " 电脑类 ", "X").contains(form->GetPhrase(7661).arg(QStringLiteral("电脑类"))));
    form->Action(QStringLiteral("actCancel"))->Execute();
    EXPECT_TRUE(add(*form, top, "网络类", "DNL").contains(form->GetPhrase(7663).arg(QStringLiteral("DNL"))));
    form->Action(QStringLiteral("actCancel"))->Execute();

    // The code form puts a code under the leaf type.
    {
        auto codes = make<TTAD040Form>(1000, 700);
        codes->Query(QStringLiteral("1=1"));
        ASSERT_TRUE(editRow(*codes, "EquipmentNo", "A1"));
        type(*codes, "BankrollTypeNo", Variant(leaf));
        EXPECT_EQ(post(*codes), QString());
        // Queried again so that the type's name comes from the saved row and not from what was
        // typed.
        codes->Query(QStringLiteral("1=1"));
        ASSERT_TRUE(codes->datasetResult.Locate(QStringLiteral("EquipmentNo"), Variant(QStringLiteral("A1"))));
        EXPECT_EQ(codes->datasetResult.FieldByName(QStringLiteral("BankrollTypeName")).AsString(), QStringLiteral("电脑类"));
    }
    EXPECT_TRUE(add(*form, leaf, "笔记本", "BJB").contains(form->GetPhrase(7658).arg(QStringLiteral("电脑类"))));
    form->Action(QStringLiteral("actCancel"))->Execute();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC042 WHERE ParentTypeNo = '%1'").arg(leaf)), 0);

    // Neither stopped nor deleted unasked while it holds the code; deleted, it frees it.
    form->Query(QStringLiteral("1=1"));
    form->ShowAll();
    ASSERT_TRUE(form->SelectNode(leaf));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BankrollTypeNo"), Variant(leaf)));
    boxes.requests.clear();
    form->SetStopUse();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, form->GetPhrase(8229).arg(QStringLiteral("电脑类")));
    // A StopUseState of 1 means in use, so a count of one shows that the refused stop changed
    // nothing.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC042 WHERE BankrollTypeNo = '%1' AND StopUseState = 1").arg(leaf)), 1);
    boxes.requests.clear();
    // The answers must be ready before the delete runs, because it asks while executing. Clearing
    // the requests makes first() the first box of this delete.
    boxes.answers = {IDOK, IDYES};
    form->Action(QStringLiteral("actDelete"))->Execute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.first().text, QStringLiteral("该类型存在资产，删除后会将该类型下的资产设置为待分类，是否要删除？"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC042 WHERE BankrollTypeNo = '%1'").arg(leaf)), 0);
    // The code itself survives the deletion; only its type is emptied.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAD040 WHERE EquipmentNo = 'A1' AND BankrollTypeNo IS NULL")), 1);
}

} // namespace

ORVIA_BOTH_BACKENDS(AssetTypesTest);
