// The chart of accounts as an accountant keeps it: a subject gets its "SB"
// number once, its code is its own whatever the case, it never goes under
// itself, a moved branch takes every path with it, a mark set on a subject
// reaches its whole branch and no other, the currency box names a currency
// and nothing else, and a subject vouchers name is not deleted.
#include "tests/modules/ModuleFormsFixture.h"

#include "modules/ledger/LedgerModule.h"
#include "framework/forms/formula/TSelectDialog.h"
#include "modules/ledger/chart/TTAF134Form.h"
#include "modules/ledger/chart/TTAF134RelevancyForm.h"
#include "modules/ledger/chart/TTAF134Rule.h"
#include "modules/ledger/chart/TTAF134_XJForm.h"
#include "modules/ledger/settings/TTAF133Form.h"
#include "modules/ledger/settings/TTAF135Form.h"
#include "modules/ledger/settings/TTAF138Form.h"
#include "modules/system/config/TInAdvanceDataFrm.h"
#include "modules/system/config/TvqViewHistoryForm.h"
#include "framework/forms/import/TVQCsvToSql.h"
#include "framework/forms/FormDataInterface.h"
#include "framework/registry/TVQMethodRegist.h"
#include "framework/forms/sheet/TSaveForm.h"
#include "platform/core/Gbk.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace orvia;
using namespace orvia::modules::ledger;
using namespace orvia::testing;

namespace {

class ChartTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerLedgerModule();
        direct(QStringLiteral("INSERT INTO TAC062 (MoneyKindNo, MoneyKindCode, MoneyKindName) VALUES ('USD', 'USD', '美元')"));
        // A > B > C three levels, D a leaf; S1 and S12 side by side.
        direct(QStringLiteral(
            "INSERT INTO TAF134 (SubjectNo, SubjectCode, SubjectName, SubjectTypeNo, ParentSubjectNo, NoPath, NamePath, SubjectLevel, "
            "JDOrientation, StartState, CACalcMark, DeptCalcMark) VALUES "
            "('A', '1001', '甲', '1', NULL, '/A/', '/甲/', 1, 1, 1, 0, 0), ('B', '100101', '乙', '1', 'A', '/A/B/', '/甲/乙/', 2, 1, 1, 0, 0), "
            "('C', '10010101', '丙', '1', 'B', '/A/B/C/', '/甲/乙/丙/', 3, 1, 1, 0, 0), ('D', '1002', '丁', '1', NULL, '/D/', '/丁/', 1, 1, 1, 0, 0), "
            "('S1', '2001', '短期借款', '2', NULL, '/S1/', '/短期借款/', 1, -1, 1, 0, 0), "
            "('S12', '2002', '长期借款', '2', NULL, '/S12/', '/长期借款/', 1, -1, 1, 0, 0)"));
    }
    QString path(const char* no) { return text(QStringLiteral("SELECT NoPath || NamePath FROM TAF134 WHERE SubjectNo = '%1'").arg(QLatin1String(no))); }
    QString appendUnder(TTAF134Form& form, const QString& node, const char* code, const char* name)
    {
        EXPECT_TRUE(form.SelectNode(node));
        EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        type(form, "SubjectCode", QString::fromLatin1(code));
        type(form, "SubjectName", QString::fromUtf8(name));
        type(form, "SubjectTypeNo", QStringLiteral("1"));
        return post(form);
    }
};

TEST_P(ChartTest, SubjectsAreNumberedOnceKeepTheirCodesToThemselvesAndNeverGoUnderThemselves)
{
    auto form = make<TTAF134Form>(1000, 700);
    EXPECT_EQ(appendUnder(*form, QStringLiteral("D"), "100201", "工商银行"), QString());
    const QString added = text(QStringLiteral("SELECT SubjectNo FROM TAF134 WHERE SubjectCode = '100201'"));
    EXPECT_TRUE(added.startsWith(u"SB")) << added.toStdString();
    EXPECT_EQ(path(added.toLatin1().constData()), QStringLiteral("/D/%1//丁/工商银行/").arg(added));
    EXPECT_EQ(text(QStringLiteral("SELECT JDOrientation FROM TAF134 WHERE SubjectNo = '%1'").arg(added)), QStringLiteral("1"));
    const struct {
        const char* code;
        const char* name;
        QString message;
    } refused[] = {
        {"1002", "重复", failed(QStringLiteral("科目编码“1002”已被科目“丁”使用！"))},
        {"", "无码", failed(QStringLiteral("\"科目编码\" 没有填写！"))},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.code);
        EXPECT_EQ(appendUnder(*form, QStringLiteral("D"), r.code, r.name), r.message);
    }
    // Codes compare without regard to case, in the database too.
    direct(QStringLiteral("UPDATE TAF134 SET SubjectCode = 'abc' WHERE SubjectNo = 'D'"));
    EXPECT_EQ(appendUnder(*form, QStringLiteral("D"), "ABC", "大写"), failed(QStringLiteral("科目编码“ABC”已被科目“丁”使用！")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF134")), 7);

    // A under its own grandchild: refused, nothing moves.
    ASSERT_TRUE(form->SelectNode(TvqBaseCustomizeTreeForm::TopKey));
    ASSERT_TRUE(editRow(*form, "SubjectNo", "A"));
    type(*form, "ParentSubjectNo", QStringLiteral("C"));
    EXPECT_EQ(post(*form), failed(QStringLiteral("不能把记录放在它自己或它的下级之下。")));
    EXPECT_EQ(path("C"), QStringLiteral("/A/B/C//甲/乙/丙/"));
    // The currency box names the currency and leaves the cash mark alone.
    ASSERT_TRUE(editRow(*form, "SubjectNo", "D"));
    type(*form, "ExteriorMoneyNo", QStringLiteral("USD"));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(ExteriorMoneyNo, '-') || COALESCE(CAST(CashMark AS VARCHAR(5)), '-') FROM TAF134 WHERE SubjectNo = 'D'")),
              QStringLiteral("USD-"));
}

TEST_P(ChartTest, ABranchMovesWithEveryPathAndItsMarksReachTheBranchAndNoOther)
{
    auto form = make<TTAF134Form>(1000, 700);
    // A (with B and C) under D.
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*form, "SubjectNo", "A"));
    type(*form, "ParentSubjectNo", QStringLiteral("D"));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(path("C"), QStringLiteral("/D/A/B/C//丁/甲/乙/丙/"));
    EXPECT_EQ(text(QStringLiteral("SELECT SubjectLevel FROM TAF134 WHERE SubjectNo = 'C'")), QStringLiteral("4"));
    // The current-account mark of A goes to B and C; a rename is logged with the old name.
    ASSERT_TRUE(editRow(*form, "SubjectNo", "A"));
    type(*form, "CACalcMark", Variant(1));
    type(*form, "SubjectName", QStringLiteral("甲一"));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(rows(QStringLiteral("SELECT SubjectNo FROM TAF134 WHERE CACalcMark = 1 ORDER BY SubjectNo")).join(u','), QStringLiteral("A,B,C"));
    EXPECT_EQ(rows(QStringLiteral("SELECT PrimaryName FROM TAS061 WHERE NoType = '6' AND No = 'A'")).join(u','), QStringLiteral("甲"));
    // "查看修改日志" lists it with the name before.
    QStringList logged;
    form->runHistory = [&logged](TvqRootForm& window) {
        TADODataSet& log = static_cast<modules::system::TvqViewHistoryForm&>(window).Rows();
        for (log.First(); !log.Eof(); log.Next())
            logged << log.FieldByName(QStringLiteral("No")).AsString().trimmed() + u':' + log.FieldByName(QStringLiteral("PrimaryName")).AsString().trimmed();
    };
    form->Action(QStringLiteral("ActViewHistory"))->Execute();
    EXPECT_EQ(logged, QStringList{QStringLiteral("A:甲")});
    EXPECT_EQ(path("B"), QStringLiteral("/D/A/B//丁/甲一/乙/"));
    // "/S1/" never takes "/S12/".
    form->SubjectRule()->SetSubtreeMark(QStringLiteral("S1"), QStringLiteral("DeptCalcMark"), true);
    EXPECT_EQ(rows(QStringLiteral("SELECT SubjectNo FROM TAF134 WHERE DeptCalcMark = 1 ORDER BY SubjectNo")).join(u','), QStringLiteral("S1"));
    EXPECT_ANY_THROW(form->SubjectRule()->SetSubtreeMark(QStringLiteral("S1"), QStringLiteral("SubjectName"), true));
}

TEST_P(ChartTest, ASubjectVouchersNameOrWithSubjectsBelowItStays)
{
    direct(QStringLiteral("INSERT INTO TCC001 (VoucherID, ComNo, VoucherDt, VoucherYM, VoucherTypeNo, VoucherSn) VALUES (1, 'C1', '2026-03-01', 202603, 'J', 1)"));
    direct(QStringLiteral("INSERT INTO TCC002 (VoucherID, RowMark, RowNo, SubjectNo, JDOrientation, Sum) VALUES (1, 1, 1, 'D', 1, 10)"));
    auto form = make<TTAF134Form>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    EXPECT_TRUE(deleteRow(*form, "SubjectNo", "D").contains(QStringLiteral("凭证分录")));
    deleteRow(*form, "SubjectNo", "B");
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.first().text, QStringLiteral("当前记录还有下级记录，不能删除！"));
    EXPECT_EQ(deleteRow(*form, "SubjectNo", "S12"), QString());
    EXPECT_EQ(rows(QStringLiteral("SELECT SubjectNo FROM TAF134 ORDER BY SubjectNo")).join(u','), QStringLiteral("A,B,C,D,S1"));
}

// The mark pickers: the current-account mark reaches the chosen branch and
// takes the department mark off it, a branch with a voucher row or an
// opening is neither added nor taken back; the cash mark goes to leaves
// only and leaves the others; the non-manual mark reaches no child.
TEST_P(ChartTest, ThePickersSetAMarkOverTheChosenBranchesAndKeepTheUsedOnes)
{
    direct(QStringLiteral("INSERT INTO TCC001 (VoucherID, ComNo, VoucherDt, VoucherYM, VoucherTypeNo, VoucherSn) VALUES (1, 'C1', '2026-03-01', 202603, 'J', 1)"));
    direct(QStringLiteral("INSERT INTO TCC002 (VoucherID, RowMark, RowNo, SubjectNo, JDOrientation, Sum) VALUES (1, 1, 1, 'D', 1, 10)"));
    direct(QStringLiteral("INSERT INTO TCC003 (No, ComNo, Year, Month, SubjectNo, EndBalance) VALUES ('Q1', 'C1', 2025, 12, 'S12', 0)"));
    direct(QStringLiteral("UPDATE TAF134 SET CACalcMark = 1 WHERE SubjectNo = 'D'"));
    direct(QStringLiteral("UPDATE TAF134 SET DeptCalcMark = 1 WHERE SubjectNo = 'C'"));
    direct(QStringLiteral("UPDATE TAF134 SET CashMark = 1 WHERE SubjectNo = 'S1'"));
    auto form = make<TTAF134Form>(1000, 700);
    const auto marked = [this](const char* field) {
        return rows(QStringLiteral("SELECT SubjectNo FROM TAF134 WHERE %1 = 1 ORDER BY SubjectNo").arg(QLatin1String(field))).join(u',');
    };
    QStringList offered;
    const auto answer = [&](std::function<void(TSelectDialog&)> moves) {
        form->runPicker = [&offered, moves](TSelectDialog& picker) {
            offered = picker.CandidateIds() + QStringList(TSubjectChoice::SelectedIds(picker.ChosenRows()).split(u',', Qt::SkipEmptyParts));
            offered.sort();
            moves(picker);
            return picker.Accept() ? int(mrOk) : int(mrCancel);
        };
    };

    answer([this](TSelectDialog& picker) {
        boxes.requests.clear();
        EXPECT_FALSE(picker.Choose(QStringLiteral("S12")));
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("科目已被使用，不能添加！"));
        picker.GiveBack(QStringLiteral("D"));
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("科目已被使用，不能取消！"));
        EXPECT_TRUE(picker.Choose(QStringLiteral("A")));
    });
    ASSERT_TRUE(form->SetPartySubjects());
    EXPECT_EQ(offered.join(u','), QStringLiteral("A,B,C,D,S1,S12"));
    EXPECT_EQ(marked("CACalcMark"), QStringLiteral("A,B,C,D"));
    EXPECT_EQ(marked("DeptCalcMark"), QString()) << "the chosen branch keeps no department mark";

    answer([](TSelectDialog& picker) {
        picker.GiveBack(QStringLiteral("S1"));
        EXPECT_TRUE(picker.Choose(QStringLiteral("C")));
    });
    ASSERT_TRUE(form->SetCashSubjects());
    EXPECT_EQ(offered.join(u','), QStringLiteral("C,D,S1,S12")) << "leaves only";
    EXPECT_EQ(marked("CashMark"), QStringLiteral("C"));

    answer([](TSelectDialog& picker) { EXPECT_TRUE(picker.Choose(QStringLiteral("A"))); });
    ASSERT_TRUE(form->SetNonManualSubjects());
    EXPECT_EQ(marked("NonHandcraftVoucherMark"), QStringLiteral("A"));

    // A cancelled picker changes nothing.
    form->runPicker = [](TSelectDialog&) { return int(mrCancel); };
    EXPECT_FALSE(form->SetCashSubjects());
    EXPECT_EQ(marked("CashMark"), QStringLiteral("C"));
}

// Voucher types, subject types and periods: one posting type at most, used
// and reserved records kept, the periods made once.
TEST_P(ChartTest, TheTypesAndPeriodsKeepWhatTheLedgerStandsOn)
{
    auto types = make<TTAF133Form>();
    // The account set has its posting type already.
    for (int mark : {1, 0}) {
        ASSERT_TRUE(types->Action(QStringLiteral("actAppend"))->Execute());
        type(*types, "VoucherTypeName", QStringLiteral("记账凭证"));
        type(*types, "OutAccountMark", Variant(mark));
        EXPECT_EQ(post(*types), mark ? failed(QStringLiteral("凭证类型“自动出账凭证”已是自动出账凭证类型，只能有一个！")) : QString());
    }
    EXPECT_ANY_THROW(direct(QStringLiteral("INSERT INTO TAF133 (VoucherTypeNo, VoucherTypeName, OutAccountMark) VALUES ('X', 'x', 1)")));
    const QString typeNo = text(QStringLiteral("SELECT VoucherTypeNo FROM TAF133 WHERE VoucherTypeName = '记账凭证'"));
    direct(QStringLiteral("INSERT INTO TCC001 (VoucherID, ComNo, VoucherDt, VoucherYM, VoucherTypeNo, VoucherSn) VALUES (1, 'C1', '2026-03-01', 202603, '%1', 1)")
               .arg(typeNo));
    direct(QStringLiteral("UPDATE TAF134 SET SubjectCode = 'abc' WHERE SubjectNo = 'D'"));
    types->Query(QStringLiteral("1=1"));
    EXPECT_TRUE(deleteRow(*types, "VoucherTypeNo", typeNo.toLatin1().constData()).contains(QStringLiteral("凭证")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF133 WHERE VoucherTypeNo = '%1'").arg(typeNo)), 1);

    auto subjectTypes = make<TTAF135Form>();
    ASSERT_TRUE(subjectTypes->Action(QStringLiteral("actAppend"))->Execute());
    type(*subjectTypes, "SubjectTypeName", QStringLiteral("表外类"));
    type(*subjectTypes, "ParentSubjectTypeNo", QStringLiteral("1"));
    EXPECT_EQ(post(*subjectTypes), QString());
    const QString made = text(QStringLiteral("SELECT ID FROM TAF135 WHERE SubjectTypeName = '表外类'"));
    EXPECT_TRUE(made.startsWith(u"ST")) << made.toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT NoPath FROM TAF135 WHERE ID = '%1'").arg(made)), QStringLiteral("/1/%1/").arg(made));
    subjectTypes->Query(QStringLiteral("1=1"));
    EXPECT_TRUE(deleteRow(*subjectTypes, "ID", "5").contains(QStringLiteral("系统预置的科目类型不能删除！")));
    EXPECT_TRUE(deleteRow(*subjectTypes, "ID", "1").contains(QStringLiteral("系统预置")));
    EXPECT_EQ(deleteRow(*subjectTypes, "ID", made.toLatin1().constData()), QString());

    // Cash subjects: a leaf in use takes the mark, taken off it reads as none.
    auto cash = make<TTAF134_XJForm>();
    EXPECT_ANY_THROW(cash->SetCashSubject(QStringLiteral("1001"), true)) << "a parent";
    cash->SetCashSubject(QStringLiteral("abc"), true);
    EXPECT_EQ(rows(QStringLiteral("SELECT SubjectNo FROM VAF134_XJ")).join(u','), QStringLiteral("D"));
    cash->SetCashSubject(QStringLiteral("ABC"), false);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT CashMark FROM TAF134 WHERE SubjectNo = 'D'")).isNull());
    // The cash window's picker: the chosen leaves become the cash subjects.
    cash->runPicker = [](TSelectDialog& picker) {
        EXPECT_TRUE(picker.Choose(QStringLiteral("S1")));
        return picker.Accept() ? int(mrOk) : int(mrCancel);
    };
    ASSERT_TRUE(cash->PickCashSubjects());
    EXPECT_EQ(rows(QStringLiteral("SELECT SubjectNo FROM VAF134_XJ")).join(u','), QStringLiteral("S1"));

    auto periods = make<TTAF138Form>();
    periods->MakePeriods(2026);
    EXPECT_EQ(rows(QStringLiteral("SELECT Month FROM TAF138 ORDER BY CourseSn")).join(u','), QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12"));
    EXPECT_ANY_THROW(periods->MakePeriods(2027));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF138")), 12);
}

// "导入" of the chart: a CSV file in UTF-8 or GBK written as the chart's
// rule writes subjects, in one transaction; a code the file holds twice
// refuses it whole, a row the rule would refuse is asked about.
TEST_P(ChartTest, ACsvFileWritesTheChartAsItsRuleDoesOrNotAtAll)
{
    const QString asset = text(QStringLiteral("SELECT SubjectTypeName FROM TAF135 WHERE ID = '1'"));
    const QString debt = text(QStringLiteral("SELECT SubjectTypeName FROM TAF135 WHERE ID = '2'"));
    ASSERT_FALSE(asset.isEmpty());
    QTemporaryDir dir;
    int files = 0;
    const auto csv = [&](const QStringList& lines, bool gbk) {
        const QString name = dir.filePath(QStringLiteral("chart%1.csv").arg(++files));
        QFile f(name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        const QString all = lines.join(QStringLiteral("\r\n")).replace(QLatin1String("$A"), asset).replace(QLatin1String("$L"), debt);
        f.write(gbk ? toGbk(all) : all.toUtf8());
        return name;
    };
    auto form = make<TTAF134Form>(1000, 700);
    form->runCsvLayout = [](TVQCsvToSqlInforFrm&) { return int(mrOk); };
    QString chosen;
    ScopedFileChooser chooser([&chosen](const FileChoiceRequest&) { return chosen; });
    const auto import = [&](const QString& file, QList<int> answers) {
        chosen = file;
        boxes.requests.clear();
        boxes.answers = answers;
        const bool done = form->ImportSubjectsCsv();
        return std::pair{done, boxes.requests.isEmpty() ? QString() : boxes.requests.last().text};
    };

    // UTF-8: A renamed with the current-account mark for its branch; a child
    // listed before its new parent; a side of 2 asked about and dropped.
    const auto [done, last] = import(csv({QStringLiteral("甲改,1001,$A,,1,0,1"), QStringLiteral("孙,10010201,$A,100102,0,0,-1"),
                                          QStringLiteral("新子,100102,$A,1001,0,0,1"), QStringLiteral("借款,2001,$L,,0,0,2")},
                                         false),
                                     {IDYES, IDOK});
    ASSERT_TRUE(done) << last.toStdString();
    EXPECT_TRUE(boxes.requests.first().text.contains(QStringLiteral("科目的余额方向只能是借方或贷方。"))) << boxes.requests.first().text.toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT SubjectNo FROM TAF134 WHERE CACalcMark = 1 ORDER BY SubjectNo")).join(u','), QStringLiteral("A,B,C"));
    EXPECT_EQ(rows(QStringLiteral("SELECT PrimaryName FROM TAS061 WHERE NoType = '6' AND No = 'A'")).join(u','), QStringLiteral("甲"));
    const QString child = text(QStringLiteral("SELECT SubjectNo FROM TAF134 WHERE SubjectCode = '100102'"));
    const QString grandchild = text(QStringLiteral("SELECT SubjectNo FROM TAF134 WHERE SubjectCode = '10010201'"));
    EXPECT_TRUE(child.startsWith(u"SB") && grandchild.startsWith(u"SB")) << child.toStdString() << grandchild.toStdString();
    EXPECT_EQ(path(grandchild.toLatin1().constData()), QStringLiteral("/A/%1/%2//甲改/新子/孙/").arg(child, grandchild));
    EXPECT_EQ(text(QStringLiteral("SELECT SubjectLevel || '|' || JDOrientation FROM TAF134 WHERE SubjectNo = '%1'").arg(grandchild)),
              QStringLiteral("3|-1"));
    EXPECT_EQ(text(QStringLiteral("SELECT JDOrientation FROM TAF134 WHERE SubjectNo = 'S1'")), QStringLiteral("-1"));

    // GBK: a code twice, whatever its case, refuses the file whole.
    const int subjects = count(QStringLiteral("SELECT COUNT(*) FROM TAF134"));
    const auto [twice, refusal] = import(csv({QStringLiteral("丁二,1002,$A,,0,0,1"), QStringLiteral("新甲,xy01,$A,,0,0,1"),
                                               QStringLiteral("新乙,XY01,$A,,0,0,1")},
                                              true),
                                          {IDOK});
    EXPECT_FALSE(twice);
    EXPECT_TRUE(refusal.contains(QStringLiteral("科目编码“XY01”重复"))) << refusal.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF134")), subjects);
    EXPECT_EQ(text(QStringLiteral("SELECT SubjectName FROM TAF134 WHERE SubjectNo = 'D'")), QStringLiteral("丁"));
    // GBK read as such; a subject put under its own branch fails on the server and leaves everything.
    const auto [gbk, said] = import(csv({QStringLiteral("丁二,1002,$A,,0,0,1")}, true), {IDOK});
    EXPECT_TRUE(gbk) << said.toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT SubjectName FROM TAF134 WHERE SubjectNo = 'D'")), QStringLiteral("丁二"));
    const auto [loop, why] = import(csv({QStringLiteral("丁三,1002,$A,,0,0,1"), QStringLiteral("甲改,1001,$A,10010101,1,0,1")}, false), {IDOK});
    EXPECT_FALSE(loop);
    EXPECT_TRUE(why.contains(QStringLiteral("不能把记录放在它自己或它的下级之下。"))) << why.toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT SubjectName FROM TAF134 WHERE SubjectNo = 'D'")), QStringLiteral("丁二"));
    EXPECT_EQ(path("C"), QStringLiteral("/A/B/C//甲改/乙/丙/"));
}

// "关联的费用一级科目": a subject linked to first-level expense subjects in use
// and unlinked again, written when confirmed.
TEST_P(ChartTest, ASubjectIsLinkedToFirstLevelExpenseSubjectsInUse)
{
    direct(QStringLiteral("INSERT INTO TAC001 (ChargeSubjectNo, ChargeSubjectCode, ChargeSubjectName, ParentNo, StopUseState) VALUES "
                          "('E1', 'CL', '差旅费', NULL, 1), ('E2', 'BG', '办公费', '', 1), ('E3', 'TY', '停用费', NULL, 0), "
                          "('E11', 'CL1', '市内交通', 'E1', 1)"));
    auto form = make<TTAF134Form>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("SubjectNo"), Variant(QStringLiteral("A"))));
    const auto keys = [](QTreeWidget* list) {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(1);
        return out.join(u',');
    };
    QString offered;
    form->runRelevancy = [&](TTAF134RelevancyForm& links) {
        offered = keys(links.Candidates());
        links.Candidates()->setCurrentItem(links.Candidates()->topLevelItem(1)); // 差旅费
        links.Candidates()->topLevelItem(1)->setSelected(true);
        links.MoveRight(false);
        return links.Confirm() ? int(mrOk) : int(mrCancel);
    };
    EXPECT_TRUE(form->LinkExpenseSubjects());
    EXPECT_EQ(offered, QStringLiteral("BG,CL"));
    EXPECT_EQ(rows(QStringLiteral("SELECT AcctSubjectNo, ChargeSubjectNo FROM TAC027")), QStringList{QStringLiteral("A | E1")});
    form->runRelevancy = [&](TTAF134RelevancyForm& links) {
        offered = keys(links.Linked());
        links.MoveLeft(true);
        return links.Confirm() ? int(mrOk) : int(mrCancel);
    };
    EXPECT_TRUE(form->LinkExpenseSubjects());
    EXPECT_EQ(offered, QStringLiteral("CL"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC027")), 0);
}

// A subject's calculation items follow its parent's at every save; under no
// parent with items it keeps its own until an edit turns its project mark
// off; they go with the subject.
TEST_P(ChartTest, CalculationItemsFollowTheParentAndGoWithTheProjectMarkAndTheSubject)
{
    direct(QStringLiteral("INSERT INTO TCC023 (CalcProjNo, SubjectID) VALUES ('I1', 'A'), ('I2', 'A'), ('OWN', 'B'), ('D1', 'D')"));
    const auto items = [this](const QString& subject) {
        return rows(QStringLiteral("SELECT CalcProjNo FROM TCC023 WHERE SubjectID = '%1' ORDER BY CalcProjNo").arg(subject)).join(u',');
    };
    auto form = make<TTAF134Form>(1000, 700);
    EXPECT_EQ(appendUnder(*form, QStringLiteral("A"), "100102", "新子目"), QString());
    const QString added = text(QStringLiteral("SELECT SubjectNo FROM TAF134 WHERE SubjectCode = '100102'"));
    EXPECT_EQ(items(added), QStringLiteral("I1,I2"));
    // A save selects the saved node: the whole chart is chosen again before each edit.
    const auto save = [&](const char* subject, int projectMark) {
        EXPECT_TRUE(form->SelectNode(TvqBaseCustomizeTreeForm::TopKey));
        EXPECT_TRUE(editRow(*form, "SubjectNo", subject));
        type(*form, "CalcProjMark", Variant(projectMark));
        return post(*form);
    };
    // B's own item gives way to its parent's, whatever its own mark.
    EXPECT_EQ(save("B", 0), QString());
    EXPECT_EQ(items(QStringLiteral("B")), QStringLiteral("I1,I2"));
    // D has no parent: its item stays while its project mark is on.
    EXPECT_EQ(save("D", 1), QString());
    EXPECT_EQ(items(QStringLiteral("D")), QStringLiteral("D1"));
    EXPECT_EQ(save("D", 0), QString());
    EXPECT_EQ(items(QStringLiteral("D")), QString());
    ASSERT_TRUE(form->SelectNode(TvqBaseCustomizeTreeForm::TopKey));
    EXPECT_EQ(deleteRow(*form, "SubjectNo", added.toLatin1().constData()), QString());
    EXPECT_EQ(items(added), QString());
    EXPECT_EQ(items(QStringLiteral("A")), QStringLiteral("I1,I2"));
}

// "设置预置数据" opens the preset-data window for the chart, to those who may add subjects.
TEST_P(ChartTest, ThePresetChartsOpenForThoseWhoMayAddSubjects)
{
    static QStringList opened;
    static const bool registered = [] {
        TVQMethodRegist::RegisterMethod<void(QWidget*, const QString&)>(QString::fromUtf16(InAdvanceDataRoutineName),
                                                                       [](QWidget*, const QString& code) { opened << code; });
        return true;
    }();
    (void)registered;
    opened.clear();
    auto form = make<TTAF134Form>(1000, 700);
    ASSERT_TRUE(form->Action(QStringLiteral("ActInAdvanceData"))->isVisible());
    form->Action(QStringLiteral("ActInAdvanceData"))->Execute();
    EXPECT_EQ(opened, QStringList{QStringLiteral("TAF134")});
}

// The prepared chart adds the first-level subjects whose codes the chart lacks, once.
TEST_P(ChartTest, ThePreparedChartAddsTheSubjectsItLacksOnce)
{
    const int before = count(QStringLiteral("SELECT COUNT(*) FROM TAF134"));
    modules::system::TInAdvanceDataFrm window;
    window.setDataModule(dm.get());
    window.OnReLogin = [] {};
    window.LoadSchemes(QStringLiteral("TAF134"));
    ASSERT_EQ(window.Schemes().RecordCount(), 1);
    for (int run = 0; run < 2; ++run) {
        boxes.answers = {IDOK};
        EXPECT_TRUE(window.ApplyCurrent());
    }
    // 1001, 1002 and 2001 were the chart's already.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF134")), before + 37);
    EXPECT_EQ(text(QStringLiteral("SELECT SubjectName FROM TAF134 WHERE SubjectCode = '1001'")), QStringLiteral("甲"));
    EXPECT_EQ(text(QStringLiteral("SELECT SubjectTypeNo || ':' || CAST(JDOrientation AS VARCHAR(5)) || NoPath || NamePath FROM TAF134 "
                                  "WHERE SubjectCode = '2202'")),
              QStringLiteral("2:-1/SBY2202//应付账款/"));
}

ORVIA_BOTH_BACKENDS(ChartTest);

} // namespace
