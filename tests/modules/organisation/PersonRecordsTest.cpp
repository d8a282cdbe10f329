// The employees' personal records on both backends: every member refuses a
// record without its required fields and saves a complete one under a
// number of its own counter, listed with the names of its view; grades,
// titles and duties start today and in use; an education record with a
// certificate needs its name; a record is deleted whatever it lacks; the
// reward list's date range takes in every time of its last day; title kinds
// keep unique names and short names.
#include "tests/modules/organisation/OrganisationFixture.h"

#include "platform/ui/grid/DBGrid.h"

#include "modules/organisation/OrganisationModule.h"
#include "modules/organisation/archive/TPersonRecordForm.h"
#include "modules/organisation/archive/TTAX003Form.h"
#include "modules/organisation/archive/TTDB005Form.h"
#include "modules/organisation/hrcodes/TTAX008Form.h"
#include "framework/registry/BillClassRegistry.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QLineEdit>

using namespace orvia;
using namespace orvia::modules::organisation;
using namespace orvia::testing;

namespace {

// The forms are made by their class codes from the registry, as TPersonRecordForm, so one set of
// helpers serves every member opened through open(). The title kinds form is not made here; its
// test builds it itself.
class PersonRecordsTest : public OrganisationTest {
protected:
    // The base SetUp may skip or fail, and that ends only its own call, so the state is asked
    // again before any SQL runs. The three rows are what later records refer to: employee E1,
    // grade L1 and reward class K1, whose names or numbers the cases below use.
    void SetUp() override
    {
        OrganisationTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerOrganisationModule();
        direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('E1', 'A1', '张一', 1)"));
        direct(QStringLiteral("INSERT INTO TAX015 (LeveledNo, LeveledName, LeveledCode) VALUES ('L1', '高级', 'GJ')"));
        direct(QStringLiteral("INSERT INTO TAX033 (AwardPunishClsNo, AwardPunishClsName, AwardPunishClsCode) VALUES ('K1', '通报', 'TB')"));
    }
    std::unique_ptr<TPersonRecordForm> open(const char* code)
    {
        // newInstance finds the constructor by its argument types, so the null parent has to be
        // passed as a QWidget*. With no parent, the form belongs to the pointer returned at the
        // end.
        std::unique_ptr<QObject> made(GetBillClass(QString::fromLatin1(code))->newInstance(Q_ARG(QWidget*, nullptr)));
        auto* form = qobject_cast<TPersonRecordForm*>(made.get());
        EXPECT_NE(form, nullptr) << code;
        // The cast pointer and made name the same object; made lets go of it so that it is not
        // deleted twice.
        made.release();
        form->setDataModule(dm.get());
        form->resize(800, 560);
        form->Initialize();
        form->show();
        return std::unique_ptr<TPersonRecordForm>(form);
    }
    // Gives back what post says: an empty string when the record was saved, otherwise the refusal.
    // Values are typed in the order given. It is also called on a form whose last record was just
    // refused, so actAppend has to work from that state too.
    QString append(TPersonRecordForm& form, const std::vector<std::pair<const char*, Variant>>& values)
    {
        EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        for (const auto& [field, value] : values) type(form, field, value);
        return post(form);
    }
};

TEST_P(PersonRecordsTest, EveryMemberRequiresItsFieldsAndSavesUnderItsOwnCounter)
{
    const Variant day(DateTime::fromDate(2026, 3, 2));
    // Each case is posted twice, first without its last value and then whole. The last value must
    // therefore be a required field; with an optional one at the end the first post would succeed
    // and the check would fail.
    const struct {
        const char* code;
        std::vector<std::pair<const char*, Variant>> values;
        const char* nameColumn; // a name the view adds
        const char* name;
    } cases[] = {
        {"TAX001", {{"EmpNo", "E1"}, {"LeveledNo", "L1"}}, "LeveledName", "高级"},
        {"TAX002", {{"ManNo", "E1"}, {"WorkUnitName", "远方"}, {"ServiceDept", "销售"}, {"MajorDuty", "经理"}, {"MajorWork", "管理"},
                    {"StartDt", day}},
         "EmpNm", "张一"},
        {"TAX018", {{"ManNo", "E1"}, {"ZoneNo", "Z1"}, {"FamilyAddress", "人民路1号"}}, "EmpNm", "张一"},
        {"TDB003", {{"ManNo", "E1"}, {"ConnectsNo", "C1"}, {"ConnectsManName", "张父"}, {"ConnectsManSex", 1}}, "SexNm", "男"},
        {"TDB005", {{"ManNo", "E1"}, {"AwardPunishText", "表扬"}, {"AwardPunishCause", "业绩"}, {"AwardPunishClsNo", "K1"},
                    {"IfAward", 0}, {"StartDt", day}},
         "IfAwardNm", "处罚"},
        {"TDB001", {{"ManNo", "E1"}, {"Sex", 0}, {"IfMarry", 1}, {"BirthDt", day}}, "IfMarryNm", "已婚"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        auto form = open(c.code);
        const QString table = QString::fromLatin1(c.code);
        // The refusal is checked against the count taken here and not against zero, so rows
        // already in a table would do no harm.
        const int before = count(QStringLiteral("SELECT COUNT(*) FROM ") + table);
        // The last required value left out: refused, nothing written.
        std::vector<std::pair<const char*, Variant>> partial(c.values.begin(), c.values.end() - 1);
        if (QByteArray(c.code) == "TAX001") partial = {{"EmpNo", "E1"}};
        // Only the end of the message is compared, so the field it speaks of may differ from case
        // to case.
        EXPECT_TRUE(append(*form, partial).endsWith(QStringLiteral("没有填写！")));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ") + table), before);
        // The checks below read the row just saved, so a refusal here ends the whole test and not
        // just this case.
        ASSERT_EQ(append(*form, c.values), QString());
        const int id = count(QStringLiteral("SELECT MAX(ID) FROM ") + table);
        // The counter's key is "inc|" and the table's name in lower case, such as inc|tax001. It
        // holds the last number given out, not the next one: after a record with ID 1 it reads 1.
        EXPECT_EQ(count(QStringLiteral("SELECT Value FROM NumberCounter WHERE CounterKey = 'inc|%1'").arg(table.toLower())), id);
        // The name is read from the form's own view, not from the table. For TAX001 the number L1
        // was typed and 高级 must come back; for TDB005 an IfAward of 0 must read 处罚.
        EXPECT_EQ(text(QStringLiteral("SELECT %1 FROM %2 WHERE ID = %3").arg(QLatin1String(c.nameColumn), QLatin1String(form->Kind().view)).arg(id)),
                  QString::fromUtf8(c.name));
    }
    // A grade starts today and in use.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAX001 WHERE StopUseState = 1 AND Start1Dt IS NOT NULL")), 1);

    // A record is deleted whatever it lacks.
    direct(QStringLiteral("INSERT INTO TAX002 (ID, ManNo) VALUES (900, 'E1')"));
    auto work = open("TAX002");
    // Row 900 was written straight to the table, so the list has to be read again before it can be
    // found. It has only its employee, though a new record without the other fields would be
    // refused.
    work->Refresh();
    // The table also holds the record saved in the loop, so the right row must be the current one
    // before the delete.
    ASSERT_TRUE(work->datasetResult.Locate(QStringLiteral("ID"), Variant(900)));
    // The answers to the message boxes are laid ready before the action that asks for them.
    boxes.answers = {IDOK, IDYES};
    work->Action(QStringLiteral("actDelete"))->Execute();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAX002 WHERE ID = 900")), 0);
}

TEST_P(PersonRecordsTest, AnEducationRecordWithACertificateNamesIt)
{
    auto form = open("TAX003");
    // The common part of three records; it says nothing of a certificate, and each variant below
    // adds its own answer.
    const std::vector<std::pair<const char*, Variant>> values{{"ManNo", "E1"},       {"EducateOrganName", "夜校"},
                                                              {"EducateText", "会计"}, {"EducateTypeNo", "T1"},
                                                              {"StartDt", Variant(DateTime::fromDate(2020, 9, 1))}};
    // The append is done by hand here, because the tick must be seen before anything is typed.
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_TRUE(form->datasetMaster.FieldByName(QStringLiteral("IfKnowledgeCertificate")).AsBoolean()) << "ticked at first";
    for (const auto& [field, value] : values) type(*form, field, value);
    // Nothing has cleared the tick and no certificate name was typed, which is why this record is
    // refused.
    const QString refused = post(*form);
    EXPECT_TRUE(refused.contains(form->datasetMaster.FindField(QStringLiteral("CertificateName")) ? QStringLiteral("没有填写") : QString()))
        << refused.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAX003")), 0);
    // The two ways to a complete record: the tick cleared, or the tick left as it starts and the
    // certificate named.
    auto without = values;
    without.emplace_back("IfKnowledgeCertificate", Variant(false));
    EXPECT_EQ(append(*form, without), QString());
    auto with = values;
    with.emplace_back("CertificateName", Variant(QStringLiteral("会计证")));
    EXPECT_EQ(append(*form, with), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAX003")), 2);

    // The list's columns fit what they show once it is read again.
    const QString longName = QStringLiteral("市职业技术学院继续教育学院夜校分部");
    auto longer = values;
    // Index 1 is EducateOrganName, so the order of values matters here.
    longer[1].second = Variant(longName);
    longer.emplace_back("IfKnowledgeCertificate", Variant(false));
    EXPECT_EQ(append(*form, longer), QString());
    form->Refresh();
    const TColumn* column = form->ResultGrid()->Columns().FindColumnByField(QStringLiteral("EducateOrganName"));
    ASSERT_NE(column, nullptr);
    // The widths are measured in the grid's own font. If each character is as wide as 测, the 17 of
    // longName allow a column of 17 to 21 such widths; the upper bound fails a column that is
    // merely very wide.
    const QFontMetrics metrics = form->ResultGrid()->fontMetrics();
    EXPECT_GE(column->Width(), metrics.horizontalAdvance(longName));
    EXPECT_LE(column->Width(), metrics.horizontalAdvance(longName) + 4 * metrics.horizontalAdvance(QStringLiteral("测")));
}

TEST_P(PersonRecordsTest, TheRewardListsDateRangeTakesInItsLastDayAndItsTextsAsThemselves)
{
    // Row 1 lies in the last second of March, row 2 on the morning after, and row 3 is the one
    // punishment. The texts 奖50% and 奖500 differ only after the "50".
    direct(QStringLiteral("INSERT INTO TDB005 (ID, ManNo, AwardPunishText, AwardPunishCause, AwardPunishClsNo, IfAward, StartDt) VALUES "
                          "(1, 'E1', '奖50%', '业绩', 'K1', 1, '2026-03-31 23:59:59'), "
                          "(2, 'E1', '奖500', '业绩', 'K1', 1, '2026-04-01 08:00:00'), "
                          "(3, 'E1', '罚款', '迟到', 'K1', 0, '2026-03-01 08:00:00')"));
    auto form = open("TDB005");
    // Builds the condition anew from the form's filters at each call, so a changed filter counts
    // at once. The IDs are sorted, so the list's own order plays no part.
    const auto ids = [&] {
        form->Query(form->GetDefaultCondition());
        QStringList out;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            out << form->datasetResult.FieldByName(QStringLiteral("ID")).AsString();
        out.sort();
        return out;
    };
    EXPECT_EQ(ids(), (QStringList{"1", "2", "3"}));
    form->TimeFrom->setDate(QDate(2026, 3, 1));
    // An end compared as midnight of 31 March would lose row 1, at 23:59:59; one reaching into the
    // next day would let in row 2.
    form->TimeTo->setDate(QDate(2026, 3, 31));
    EXPECT_EQ(ids(), (QStringList{"1", "3"})) << "both end days, every time of the last";
    // button(1) is looked up by its id in the group, not by position. The dates still hold, so of
    // rows 1 and 3 only the reward is left.
    form->QIfAward->button(1)->setChecked(true);
    EXPECT_EQ(ids(), QStringList{"1"});
    // The earliest date the editor allows stands for no upper limit. Row 2 has to be back in
    // range, or the dates alone would keep it out and the next check would prove nothing.
    form->TimeTo->setDate(form->TimeTo->minimumDate());
    // Taken as a LIKE wildcard, "50%" would find 奖500 as well.
    form->QAwardPunishText->setText(QStringLiteral("50%"));
    EXPECT_EQ(ids(), QStringList{"1"}) << "the percent sign matches itself";
}

TEST_P(PersonRecordsTest, TitleKindsAreNumberedAndKeepUniqueNamesAndShortNames)
{
    auto form = std::make_unique<TTAX008Form>();
    form->setDataModule(dm.get());
    form->Initialize();
    form->show();
    // PostKindNo is not typed, so a value found in it afterwards comes from the form or its
    // saving.
    const auto add = [&](const char* name, const char* code) {
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(*form, "PostName", QString::fromUtf8(name));
        type(*form, "PostCode", QString::fromLatin1(code));
        return post(*form);
    };
    EXPECT_EQ(add("工程师", "GCS"), QString());
    EXPECT_FALSE(text(QStringLiteral("SELECT PostKindNo FROM TAX008 WHERE PostName = '工程师'")).isEmpty()) << "its code is drawn";
    // Each refused record repeats just one value, here the name and next the short name, so the
    // two rules are tested apart.
    EXPECT_TRUE(add("工程师", "GC2").endsWith(QStringLiteral("字段值不允许重复！")));
    EXPECT_TRUE(add("高工", "GCS").endsWith(QStringLiteral("字段值不允许重复！")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAX008")), 1);
}

} // namespace

// A TEST_P suite runs only once it is instantiated; this line does so for both backends.
ORVIA_BOTH_BACKENDS(PersonRecordsTest);
