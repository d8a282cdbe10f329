// The asset codes of the opening entry: numbered by the program, a name
// taken once, and each listed with the number scheme in use.
#include "tests/modules/assets/AssetsFixture.h"

#include "modules/assets/numbering/TTAC041Form.h"
#include "modules/assets/numbering/TTAC043Form.h"

#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"

#include <QApplication>

using namespace orvia;
using namespace orvia::modules::assets;
using namespace orvia::testing;

namespace {

class OpeningCodesTest : public AssetsTest {};

TEST_P(OpeningCodesTest, ANameIsTakenOnceAndTheListShowsTheSchemeInUse)
{
    direct(QStringLiteral("INSERT INTO TAC042 (BankrollTypeNo, BankrollTypeName, BankrollTypeCode, NoPath, NamePath, StopUseState) "
                          "VALUES ('1', '办公设备', 'BG', '/1/', '/办公设备/', 1)"));
    auto codes = make<TTAC041Form>(1000, 700);
    const struct {
        const char *name, *type, *refusal;
    } cases[] = {{"电脑", "", "没有填写"}, {"电脑", "1", ""}, {" 电脑 ", "1", "资产名称 \"电脑\"已经存在！"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        ASSERT_TRUE(codes->Action(QStringLiteral("actAppend"))->Execute());
        type(*codes, "BankrollName", Variant(QString::fromUtf8(c.name)));
        type(*codes, "BankrollCode", Variant(QStringLiteral("DN")));
        if (*c.type) type(*codes, "BankrollTypeNo", Variant(QString::fromLatin1(c.type)));
        const QString shown = post(*codes);
        if (*c.refusal == 0) EXPECT_EQ(shown, QString());
        else EXPECT_TRUE(shown.contains(QString::fromUtf8(c.refusal))) << shown.toStdString();
        if (!shown.isEmpty()) codes->Action(QStringLiteral("actCancel"))->Execute();
    }
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC041 WHERE BankrollNo IS NOT NULL AND StopUseState = 1")), 1);
    const QString code = text(QStringLiteral("SELECT BankrollNo FROM TAC041"));

    // The opening entry numbers its units by the scheme; the list shows the one in use.
    direct(QStringLiteral("INSERT INTO TAC043 (ID, BankrollNo, BankrollNoPrefix, BankrollNoStartSn, BankrollNoNowSn, BankrollNoSnDigit, StopUseState) "
                          "VALUES (1, '%1', 'B', 1, 4, 2, 0), (2, '%1', 'A', 7, 10, 2, 1)")
               .arg(code));
    codes->Query(QStringLiteral("1=1"));
    ASSERT_EQ(codes->datasetResult.RecordCount(), 1);
    EXPECT_EQ(codes->datasetResult.FieldByName(QStringLiteral("BankrollNoPrefix")).AsString(), QStringLiteral("A"));
    EXPECT_EQ(codes->datasetResult.FieldByName(QStringLiteral("BankrollNoNowSn")).AsInteger(), 10);
    EXPECT_EQ(codes->datasetResult.FieldByName(QStringLiteral("BankrollTypeName")).AsString(), QStringLiteral("办公设备"));
}

// A code's number schemes as the keeper sets them from the code list: "变更" adds a scheme that
// stops the earlier ones (a prefix is never used twice, an empty one may be), the width is held
// to ten and to the serials, and only the scheme in use is edited.
TEST_P(OpeningCodesTest, AChangeOfSchemeStopsTheEarlierOnesAndAPrefixIsUsedOnce)
{
    direct(QStringLiteral("INSERT INTO TAC042 (BankrollTypeNo, BankrollTypeName, BankrollTypeCode, NoPath, NamePath, StopUseState) "
                          "VALUES ('1', '办公设备', 'BG', '/1/', '/办公设备/', 1)"));
    auto codes = make<TTAC041Form>(1000, 700);
    ASSERT_TRUE(codes->Action(QStringLiteral("actAppend"))->Execute());
    type(*codes, "BankrollName", Variant(QStringLiteral("电脑")));
    type(*codes, "BankrollCode", Variant(QStringLiteral("DN")));
    type(*codes, "BankrollTypeNo", Variant(QStringLiteral("1")));
    ASSERT_EQ(post(*codes), QString());
    const QString code = text(QStringLiteral("SELECT BankrollNo FROM TAC041"));
    const auto schemes = [&] {
        return rows(QStringLiteral("SELECT COALESCE(BankrollNoPrefix, '') || '/' || BankrollNoSnDigit || '/' || BankrollNoStartSn || '/' || "
                                   "BankrollNoNowSn || '/' || StopUseState FROM TAC043 WHERE BankrollNo = '%1' ORDER BY ID").arg(code));
    };

    int shown = 0;
    codes->runSchemeForm = [&](TTAC043Form& form) {
        form.show();
        QApplication::processEvents();
        ++shown;
        EXPECT_EQ(form.windowTitle(), QStringLiteral("设置资产编号"));
        EXPECT_TRUE(form.datasetResult.IsEmpty());
        boxes.answers = {IDOK, IDOK, IDOK};
        // "变更" with what the keeper types; the boxes the typing showed.
        const auto typed = [&](const char* prefix, int width, int start) {
            EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
            EXPECT_EQ(form.datasetMaster.FieldByName(QStringLiteral("BankrollNo")).AsString().trimmed(), code);
            boxes.requests.clear();
            type(form, "BankrollNoPrefix", Variant(QString::fromLatin1(prefix)));
            type(form, "BankrollNoSnDigit", Variant(width));
            type(form, "BankrollNoStartSn", Variant(start));
            QStringList shown;
            for (const auto& r : boxes.requests) shown << r.text;
            return shown;
        };
        EXPECT_EQ(form.Action(QStringLiteral("actAppend"))->text(), QStringLiteral("变更"));
        EXPECT_EQ(typed("ZC", 4, 7), QStringList());
        EXPECT_EQ(post(form), QString());
        EXPECT_EQ(schemes(), QStringList{QStringLiteral("ZC/4/7/7/1")}) << "the current serial follows the start";

        // Width 12 is held to ten; the old prefix again is refused; an empty one stops the first scheme.
        EXPECT_EQ(typed("ZC", 12, 1), QStringList{QStringLiteral("最大位数不能超过十位")});
        EXPECT_EQ(form.datasetMaster.FieldByName(QStringLiteral("BankrollNoSnDigit")).AsInteger(), 10);
        EXPECT_EQ(post(form), QStringLiteral("前缀不能重复"));
        EXPECT_EQ(typed("", 3, 0), QStringList{QStringLiteral("起始流水号不能小于0")});
        EXPECT_EQ(form.datasetMaster.FieldByName(QStringLiteral("BankrollNoStartSn")).AsInteger(), 1);
        EXPECT_EQ(post(form), QString());
        EXPECT_EQ(schemes(), (QStringList{QStringLiteral("ZC/4/7/7/0"), QStringLiteral("/3/1/1/1")}));

        // The history is not edited, the scheme in use is, with a prefix of its own.
        ASSERT_TRUE(form.datasetResult.Locate(QStringLiteral("BankrollNoPrefix"), Variant(QStringLiteral("ZC"))));
        EXPECT_FALSE(form.Action(QStringLiteral("actEdit"))->isEnabled());
        EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->isEnabled());
        ASSERT_TRUE(form.datasetResult.Locate(QStringLiteral("BankrollNoSnDigit"), Variant(3)));
        EXPECT_TRUE(form.Action(QStringLiteral("actEdit"))->isEnabled());
        ASSERT_TRUE(form.Action(QStringLiteral("actEdit"))->Execute());
        type(form, "BankrollNoPrefix", Variant(QStringLiteral("ZD")));
        EXPECT_EQ(post(form), QString());
        EXPECT_EQ(schemes().last(), QStringLiteral("ZD/3/1/1/1"));
    };
    ASSERT_TRUE(codes->ActSetSnExecute());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(codes->datasetResult.FieldByName(QStringLiteral("BankrollNoSnDigit")).AsInteger(), 3) << "the list shows the scheme in use";

    // Named by an opening entry row, the code is neither stopped nor deleted.
    direct(QStringLiteral("INSERT INTO TCD002 (BlNo, BankrollNo) VALUES ('QC1', '%1')").arg(code));
    for (const auto& [action, refusal] : {std::pair{"actSetStop", "该资产编码已经被引用，不能停用！"}, {"actDelete", "该资产编码已经被引用，不能删除！"}}) {
        boxes.requests.clear();
        codes->Action(QString::fromLatin1(action))->Execute();
        ASSERT_FALSE(boxes.requests.isEmpty()) << action;
        EXPECT_EQ(boxes.requests.last().text, QString::fromUtf8(refusal));
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC041 WHERE StopUseState = 1")), 1);
}

// The code list beside its type tree: "全部" lists every code in use, a type its own codes; the query
// panel narrows by the types chosen; stopped codes show under "显示停用记录".
TEST_P(OpeningCodesTest, TheTypeTreeAndTheTypesChosenNarrowTheList)
{
    direct(QStringLiteral("INSERT INTO TAC042 (BankrollTypeNo, BankrollTypeName, BankrollTypeCode, NoPath, NamePath, StopUseState) VALUES "
                          "('1', '办公设备', 'BG', '/1/', '/办公设备/', 1), ('2', '运输工具', 'YS', '/2/', '/运输工具/', 1)"));
    direct(QStringLiteral("INSERT INTO TAC041 (BankrollNo, BankrollName, BankrollCode, BankrollTypeNo, StopUseState) VALUES "
                          "('K1', '电脑', 'DN', '1', 1), ('K2', '打印机', 'DY', '1', 0), ('K3', '货车', 'HC', '2', 1)"));
    auto codes = make<TTAC041Form>(1000, 700);
    ASSERT_TRUE(codes->TypeTree);
    const auto listed = [&] {
        QStringList names;
        for (codes->datasetResult.First(); !codes->datasetResult.Eof(); codes->datasetResult.Next())
            names << codes->datasetResult.FieldByName(QStringLiteral("BankrollNo")).AsString().trimmed();
        names.sort();
        return names;
    };
    const auto choose = [&](const QString& name) {
        TTreeNodes& nodes = codes->TypeTree->Nodes();
        for (int n = 0; n < nodes.Count(); ++n)
            if (codes->TypeTree->Record(n) && codes->TypeTree->Record(n)->Name == name)
                codes->TypeTree->setCurrentIndex(codes->TypeTree->treeModel()->indexOf(n));
        QApplication::processEvents();
    };
    EXPECT_EQ(listed(), (QStringList{"K1", "K3"}));
    choose(QStringLiteral("运输工具"));
    EXPECT_EQ(listed(), QStringList{"K3"});
    choose(QStringLiteral("全部"));
    EXPECT_EQ(listed(), (QStringList{"K1", "K3"}));
    codes->ShowStopped();
    EXPECT_EQ(listed(), QStringList{"K2"}) << "the stopped code";
    codes->ShowInUse();
    codes->QBankrollTypeNo->SetValues(QStringLiteral("2"));
    choose(QStringLiteral("办公设备"));
    EXPECT_TRUE(listed().isEmpty()) << "the tree's type and the types chosen both hold";
    choose(QStringLiteral("全部"));
    EXPECT_EQ(listed(), QStringList{"K3"});
}

} // namespace

ORVIA_BOTH_BACKENDS(OpeningCodesTest);
