// The asset opening entry: every unit of a row is numbered from its code's
// series as the bill is saved, the numbers follow the rows' later changes and
// go with the bill; the row's figures are mended as they are typed.
#include "tests/modules/assets/AssetsFixture.h"

#include "modules/assets/opening/TTCD001Form.h"
#include "platform/ui/Edits.h"

#include <QRadioButton>

using namespace orvia;
using namespace orvia::testing;

namespace {

// Types opening bills into the form, saves them, and reads the results back from the tables and
// from the form's list. The fixture seeds two codes with number series before each test; entry()
// then leaves a filled but unsaved bill, so a test decides itself when post() stores it and the
// units get their numbers. Later changes go through editFirstRow(), which reloads the saved bill
// before typing. Each test starts from one such bill, and several steps build on what the step
// before left in the database.
class OpeningEntryTest : public AssetsTest {
protected:
    using OpeningForm = modules::assets::TTCD001Form;

    void SetUp() override
    {
        AssetsTest::SetUp();
        // A skip or a fatal failure in the base SetUp just returns to here; without this check the
        // inserts below would run on a set-up that was not completed.
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAC041 (BankrollNo, BankrollName, BankrollCode, StopUseState) VALUES "
                              "('K1', '办公电脑', 'DN', 1), ('K2', '货车', 'HC', 1)"));
        // BankrollNoNowSn is the next number to give out and BankrollNoSnDigit its padded width:
        // K1 goes on with A07 (7 in two digits), K2 begins with B001 (1 in three digits).
        direct(QStringLiteral("INSERT INTO TAC043 (ID, BankrollNo, BankrollNoPrefix, BankrollNoStartSn, BankrollNoNowSn, "
                              "BankrollNoSnDigit, StopUseState) VALUES (1, 'K1', 'A', 1, 7, 2, 1), (2, 'K2', 'B', 1, 1, 3, 1)"));
    }
    // A new bill of C9 with one row of the code and quantity, typed as a user types it.
    std::unique_ptr<OpeningForm> entry(const char* code, int num)
    {
        auto form = make<OpeningForm>(1000, 700);
        // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void and
        // this one returns the form.
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(*form, "ComNo", QStringLiteral("C9"));
        type(*form, "DeptNo", QStringLiteral("D9"));
        type(*form, "OperationEmpNo", QStringLiteral("E9"));
        form->datasetDetail.Append();
        type(form->datasetDetail, "BankrollNo", QString::fromLatin1(code));
        type(form->datasetDetail, "Num", Variant(num));
        type(form->datasetDetail, "PrimalValue", Variant(Currency::fromInt(4000)));
        type(form->datasetDetail, "UsedYear", Variant(5));
        type(form->datasetDetail, "DepreciMeansNo", QStringLiteral("1"));
        type(form->datasetDetail, "RemainderRate", Variant(5));
        type(form->datasetDetail, "UsedMonth", Variant(DateTime::fromQDate(opening.addMonths(3))));
        type(form->datasetDetail, "StartAddupDepreci", Variant(Currency::fromInt(120)));
        // Posts the row into the form's dataset; the bill reaches the database when the test calls
        // post() on the form.
        form->datasetDetail.Post();
        return form;
    }
    // Reads the numbers of all opening bills, so the expected lists hold as long as a test keeps a
    // single bill stored. BankrollNo is the unit's own number here, not the code.
    QStringList numbers() { return rows(QStringLiteral("SELECT Sn, BankrollNo FROM TCD005 WHERE BlKindNo = 'TCD001' ORDER BY Sn")); }
    void editFirstRow(OpeningForm& form, const QString& no, const char* field, const Variant& value)
    {
        form.Query(QStringLiteral("1=1"));
        ASSERT_TRUE(editRow(form, "BlNo", no.toUtf8().constData()));
        form.datasetDetail.First();
        type(form.datasetDetail, field, value);
        form.datasetDetail.Post();
    }
};

TEST_P(OpeningEntryTest, EveryUnitIsNumberedFromItsCodesSeries)
{
    auto form = entry("K1", 3);
    EXPECT_EQ(post(*form), QString());
    const QString no = text(QStringLiteral("SELECT MAX(BlNo) FROM TCD001"));
    EXPECT_TRUE(no.startsWith(QStringLiteral("ZCQC"))) << no.toStdString();
    EXPECT_EQ(numbers(), QStringList({"1 | A07", "2 | A08", "3 | A09"}));
    // Three units took 7, 8 and 9, so the series now stands at 10.
    EXPECT_EQ(text(QStringLiteral("SELECT BankrollNoNowSn FROM TAC043 WHERE BankrollNo = 'K1'")), QStringLiteral("10"));
    EXPECT_EQ(rows(QStringLiteral("SELECT RemainderRate, KeptMonth FROM TCD002 WHERE BlNo = '%1'").arg(no)), QStringList{"0.05 | 2"})
        << "5 typed is 5 %; two months lie between the opening month and the use month";

    // The changes build on each other and must keep this order. Quantity 1 keeps serial 1 with
    // A07; back at 3, serials 2 and 3 take A10 and A11, as A08 and A09 are not given out again;
    // the new code then numbers all three units afresh from K2's series.
    const struct {
        const char* field;
        Variant value;
        QStringList expected;
    } changes[] = {
        {"Num", Variant(1), {"1 | A07"}},
        {"Num", Variant(3), {"1 | A07", "2 | A10", "3 | A11"}},
        {"BankrollNo", Variant(QStringLiteral("K2")), {"1 | B001", "2 | B002", "3 | B003"}},
    };
    for (const auto& c : changes) {
        editFirstRow(*form, no, c.field, c.value);
        EXPECT_EQ(post(*form), QString());
        EXPECT_EQ(numbers(), c.expected) << c.field;
    }
    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*form, "BlNo", no.toUtf8().constData()), QString());
    EXPECT_TRUE(numbers().isEmpty()) << "the numbers go with the bill";
}

TEST_P(OpeningEntryTest, TypedFiguresAreMendedAndMissingOnesRefused)
{
    auto form = entry("K1", 1);
    // The cases run in turn on one unsaved row. UsedMonth comes last, because the lower limit of 2
    // for KeptMonth rests on the use month typed by entry(), three months after the opening. The
    // message is compared as a beginning, and an empty `kept` skips the text check.
    const struct {
        const char* field;
        Variant typed;
        const char* message;
        const char* kept; // the field's text after the message
    } mended[] = {
        {"RemainderRate", Variant(100), "残值率必须录入1到100之间的数值", "1%"},
        {"RemainderRate", Variant(0), "残值率必须录入1到100之间的数值", "1%"},
        {"Num", Variant(0), "数量不能小于1", "1"},
        {"KeptMonth", Variant(1), "已计提月份应大于等于2", "2"},
        {"UsedMonth", Variant(DateTime::fromQDate(opening.addDays(5))), "使用月份必须大于系统开账月份(", ""},
    };
    for (const auto& m : mended) {
        // Emptied for each case, so that the last box is known to come from this edit.
        boxes.requests.clear();
        form->datasetDetail.First();
        type(form->datasetDetail, m.field, m.typed);
        ASSERT_FALSE(boxes.requests.isEmpty()) << m.field;
        EXPECT_TRUE(boxes.requests.last().text.startsWith(QString::fromUtf8(m.message))) << boxes.requests.last().text.toStdString();
        const TField& f = form->datasetDetail.FieldByName(QString::fromLatin1(m.field));
        if (*m.kept) {
            // The rate is stored as a fraction, so its display text is compared. The string_view
            // makes this a comparison of characters; two plain char pointers would compare
            // addresses.
            EXPECT_EQ(m.field == std::string_view("RemainderRate") ? f.DisplayText() : f.AsString(), QString::fromUtf8(m.kept));
        }
        form->datasetDetail.Post();
    }
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("UsedMonth")).AsDateTime().date(), opening.addMonths(1))
        << "moved to the month after the opening month";

    type(*form, "DeptNo", Variant::null());
    EXPECT_TRUE(post(*form).endsWith(QStringLiteral("属性“部门”，不能为空。")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCD005")), 0);
}

TEST_P(OpeningEntryTest, TheListShowsTheBillsOfTheChosenCompanyDepartmentAndDays)
{
    auto form = entry("K1", 1);
    ASSERT_EQ(post(*form), QString());
    const QDate today = BusinessClock::today().date();
    const struct {
        const char *company, *dept;
        QDate from, to;
        int shown; // -1: the range is refused
    } cases[] = {
        {"C9", "D9", QDate(today.year(), today.month(), 1), today, 1},
        {"C8", "", QDate(today.year(), today.month(), 1), today, 0},
        {"", "", today.addDays(1), today.addDays(9), 0},
        {"", "", today, today.addDays(-1), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.company);
        form->findChild<TvqLookUpComboBox2*>(QStringLiteral("QComNo"))->SetValue(QString::fromLatin1(c.company));
        form->findChild<TvqLookUpComboBox2*>(QStringLiteral("QDeptNoLU"))->SetValue(QString::fromLatin1(c.dept));
        form->findChild<TDateEdit*>(QStringLiteral("QRegDtFrom"))->setDate(c.from);
        form->findChild<TDateEdit*>(QStringLiteral("QRegDtTo"))->setDate(c.to);
        // A range ending before it starts throws while the condition is built, so there is nothing
        // to query.
        if (c.shown < 0) {
            EXPECT_THROW(form->GetStartCondition(), Exception);
            continue;
        }
        form->Query(form->GetStartCondition().LiteralText());
        EXPECT_EQ(form->datasetResult.RecordCount(), c.shown);
    }
    // The kind has no approval steps: the saved bill counts as approved.
    EXPECT_EQ(text(QStringLiteral("SELECT ExamineStateName FROM VCD001")), QStringLiteral("已审批"));
    // The last case left a reversed range in the date fields, which would throw again; the
    // department is still empty from that case.
    form->findChild<TvqLookUpComboBox2*>(QStringLiteral("QComNo"))->SetValue(QString());
    form->findChild<TDateEdit*>(QStringLiteral("QRegDtFrom"))->setDate(today);
    form->findChild<TDateEdit*>(QStringLiteral("QRegDtTo"))->setDate(today);
    form->Query(form->GetStartCondition().LiteralText());
    const auto buttons = form->findChild<QWidget*>(QStringLiteral("QSPRGroup"))->findChildren<QRadioButton*>();
    ASSERT_EQ(buttons.size(), 3);
    // One bill is listed, and the choices must show 0, then 1, then 1. Clicks without effect could
    // not meet both the 0 and the 1.
    for (const auto& [choice, shown] : {std::pair{2, 0}, {1, 1}, {0, 1}}) {
        buttons.at(choice)->click();
        EXPECT_EQ(form->datasetResult.RecordCount(), shown) << buttons.at(choice)->text().toStdString();
    }
}

} // namespace

ORVIA_BOTH_BACKENDS(OpeningEntryTest);
