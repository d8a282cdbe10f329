// The equipment codes: every code kept here is never depreciated, a code that
// is an asset as well is listed but left to the asset side, a code with
// registered pieces keeps its prefix, and ticked codes move between types.
#include "tests/modules/assets/AssetsFixture.h"

#include "modules/assets/codes/TTAD040_1Form.h"
#include "modules/assets/equipment/TTCD003_1Form.h"
#include "platform/ui/grid/GridSelect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QToolButton>

using namespace orvia;
using namespace orvia::testing;

namespace {

// Adds to the shared assets data what the two tests need: codes that are equipment only (S1, S2),
// one that is both equipment and asset (A1), and a type node T1 to move codes to.
class EquipmentCodesTest : public AssetsTest {
protected:
    using CodeForm = modules::assets::TTAD040_1Form;
    void SetUp() override
    {
        AssetsTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before any SQL is sent to a database that may not be ready.
        if (IsSkipped() || HasFatalFailure()) return;
        // S1 once had a method and a life of its own; A1 is an asset that is equipment too.
        direct(QStringLiteral("INSERT INTO TAD040 (EquipmentNo, EquipmentCode, EquipmentName, BankrollMark, EquipmentMark, StopUseState, "
                              "DepreciMeansID, UsedYear, NowSn, SnDigit, BankrollEquipmentNoPrefix) VALUES "
                              "('S1', 'SB', '投影仪', 0, 1, 1, '1', 3, 0, 2, 'TY'), ('S2', 'SX', '摄像机', 0, 1, 1, '4', NULL, 0, 2, 'SX')"));
        // With both marks set, A1 shows up in the equipment list while its upkeep stays with the
        // asset form.
        direct(QStringLiteral("UPDATE TAD040 SET EquipmentMark = 1 WHERE EquipmentNo = 'A1'"));
        direct(QStringLiteral("INSERT INTO TAC042 (BankrollTypeNo, BankrollTypeName, BankrollTypeCode, ParentTypeNo, NoPath, NamePath, Sn, "
                              "StopUseState) VALUES ('T1', '办公设备', 'BG', NULL, '/T1/', '/办公设备/', 1, 1)"));
    }
    // Reads the rows the form currently shows, sorted so that the grid's own order does not
    // matter. It leaves the cursor at the end, so a test has to locate its row again before acting
    // on the current one.
    QStringList listed(CodeForm& form)
    {
        QStringList out;
        for (form.datasetResult.First(); !form.datasetResult.Eof(); form.datasetResult.Next())
            out << form.datasetResult.FieldByName(QStringLiteral("EquipmentNo")).AsString();
        out.sort();
        return out;
    }
};

TEST_P(EquipmentCodesTest, CodesKeptHereAreNeverDepreciatedAndAssetsStayOnTheAssetSide)
{
    numberAbove({"TAD040"});
    auto form = make<CodeForm>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(listed(*form), (QStringList{"A1", "S1", "S2"})) << "equipment codes only, the both-kind one with them";
    // The list is read again without a new Query, so the tick alone has to bring the both-kind
    // code in or take it out.
    form->chkBankroll->setChecked(false);
    EXPECT_EQ(listed(*form), (QStringList{"S1", "S2"}));
    form->chkBankroll->setChecked(true);

    // Neither the depreciation method nor the marks are entered; the stored row must still come
    // out with method 4, BankrollMark 0 and EquipmentMark 1.
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "EquipmentName", Variant(QStringLiteral("扫描仪")));
    type(*form, "EquipmentCode", Variant(QStringLiteral("SMY")));
    type(*form, "BankrollEquipmentNoPrefix", Variant(QStringLiteral("SM")));
    type(*form, "SnDigit", Variant(3));
    EXPECT_EQ(post(*form), QString());
    // S1 was inserted with method 1 and a life of 3. Saving an unrelated change of its name must
    // turn the method into 4 and leave the 3 alone.
    ASSERT_TRUE(editRow(*form, "EquipmentNo", "S1"));
    type(*form, "EquipmentName", Variant(QStringLiteral("投影机")));
    EXPECT_EQ(post(*form), QString());
    // The expected order is that of the code points, 扫 (626B), 投 (6295), 摄 (6444); a pinyin
    // collation would put 摄 before 投.
    EXPECT_EQ(rows(QStringLiteral("SELECT EquipmentName, DepreciMeansID, BankrollMark, EquipmentMark, NowSn, UsedYear FROM TAD040 "
                                  "WHERE EquipmentMark = 1 AND BankrollMark = 0 ORDER BY EquipmentName")),
              (QStringList{"扫描仪 | 4 | 0 | 1 | 0 | NULL", "投影机 | 4 | 0 | 1 | 0 | 3", "摄像机 | 4 | 0 | 1 | 0 | NULL"}))
        << "the stored life of an edited code stays";

    // The asset that is equipment too is neither edited nor deleted here.
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("EquipmentNo"), Variant(QStringLiteral("A1"))));
    // Emptied so that the box examined afterwards can only come from this edit.
    boxes.requests.clear();
    form->Action(QStringLiteral("actEdit"))->Execute();
    EXPECT_EQ(form->GetFormState(), FormStates::Browse);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("该设备同时属于资产，请到固定资产编码设置中修改！"));
    deleteRow(*form, "EquipmentNo", "A1", {IDOK, IDYES});
    ASSERT_FALSE(boxes.requests.isEmpty());
    // The edit's refusal was the last box before this, so first() can hold the delete's text only
    // because deleteRow starts from an emptied list.
    EXPECT_EQ(boxes.requests.first().text, QStringLiteral("该设备同时属于资产，请到固定资产编码设置中删除！"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAD040 WHERE EquipmentNo = 'A1'")), 1);
}

TEST_P(EquipmentCodesTest, ARegisteredCodeKeepsItsPrefixAndTickedCodesChangeType)
{
    // Registers one piece of S1 and none of S2; that difference alone decides which prefix is
    // locked and which code can be stopped below.
    auto bill = make<modules::assets::TTCD003_1Form>(1000, 700);
    ASSERT_TRUE(bill->Action(QStringLiteral("actAppend"))->Execute());
    type(*bill, "ComNo", QStringLiteral("C9"));
    type(*bill, "OperationDt", Variant(DateTime::fromQDate(opening.addDays(2))));
    type(*bill, "RegDept", QStringLiteral("D9"));
    type(*bill, "RegEmp", QStringLiteral("E9"));
    bill->datasetDetail.Append();
    type(bill->datasetDetail, "BankrollEquipmentNo", QStringLiteral("S1"));
    type(bill->datasetDetail, "Num", Variant(1));
    type(bill->datasetDetail, "Sum", Variant(Currency::fromInt(800)));
    bill->datasetDetail.Post();
    ASSERT_EQ(post(*bill), QString());

    auto form = make<CodeForm>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    for (const auto& [code, open] : {std::pair{"S1", false}, {"S2", true}}) {
        ASSERT_TRUE(editRow(*form, "EquipmentNo", code));
        EXPECT_EQ(form->MasterControl(QStringLiteral("BankrollEquipmentNoPrefix"))->isEnabled(), open) << code;
        // Leaves the edit state again so that the next code starts from browsing.
        form->Action(QStringLiteral("actCancel"))->Execute();
    }
    // SetStopUse is given no code, so the cursor has to stand on S1 first.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("EquipmentNo"), Variant(QStringLiteral("S1"))));
    boxes.requests.clear();
    form->SetStopUse();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("该设备已被设备登记单引用，不能删除或停用！"));
    form->Query(QStringLiteral("1=1"));

    // Nothing ticked: the window is not offered.
    auto* adjust = form->findChild<QToolButton*>(QStringLiteral("btnSetTypeNo"));
    ASSERT_NE(adjust, nullptr);
    boxes.requests.clear();
    adjust->click();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("请勾选记录，再调整类型！"));

    const struct {
        const char* node;
        int answer;
        const char* after;
    } moves[] = {{"办公设备", IDNO, "NULL"}, {"办公设备", IDYES, "T1"}, {"待分类", IDYES, "NULL"}};
    for (const auto& m : moves) {
        SCOPED_TRACE(m.node);
        // Stands in for the user in the window: picks the node by its caption and presses OK. It
        // must be set before the click that opens the window. An ASSERT inside ends only this
        // function, not the test.
        form->runTypeAdjustDialog = [&m](QDialog& window) {
            auto* types = window.findChild<QComboBox*>(QStringLiteral("cbxType"));
            ASSERT_NE(types, nullptr);
            types->setCurrentIndex(types->findText(QString::fromUtf8(m.node)));
            window.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        };
        for (const char* code : {"S1", "S2"}) form->RowSelect()->Select(Variant(QString::fromLatin1(code)));
        boxes.requests.clear();
        // Answers the confirmation that follows the window; with IDNO the types must stay as they
        // were even though OK was pressed.
        boxes.answers = {m.answer};
        adjust->click();
        ASSERT_FALSE(boxes.requests.isEmpty());
        // The question must name the chosen node and be the last box shown, so a successful move
        // brings no further message.
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("您确定要将选择的设备调整到“%1”节点下吗？").arg(QString::fromUtf8(m.node)));
        EXPECT_EQ(rows(QStringLiteral("SELECT BankrollTypeNo FROM TAD040 WHERE EquipmentNo IN ('S1', 'S2') ORDER BY EquipmentNo")),
                  (QStringList{m.after, m.after}));
    }
    EXPECT_EQ(text(QStringLiteral("SELECT BankrollTypeNo FROM TAD040 WHERE EquipmentNo = 'A2'")), QString()) << "unticked codes stay";
}

} // namespace

ORVIA_BOTH_BACKENDS(EquipmentCodesTest);
