// "损益结转" as an accountant runs it from the processing window: the month's
// posted profit and loss netted per subject onto the other side and the
// difference onto the year's profit subject, in a voucher he saves in the
// entry form; a subject booked on both sides carries its net; a month with
// nothing to carry says so; a second carry-forward of the month names the
// first before anything is made.
#include "tests/modules/ledger/LedgerFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/ledger/vouchers/TTCC001proandloss.h"
#include "platform/ui/Edits.h"

using namespace orvia;
using namespace orvia::modules::ledger;
using namespace orvia::testing;

namespace {

class CarryForwardTest : public LedgerFormsTest {
protected:
    void SetUp() override
    {
        LedgerFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState, TotalStartAccountDt) VALUES "
                              "('C1', 'C1', '一公司', 1, '2026-01-01 00:00:00.000')"));
        // The profit subject's type is an equity type of code QY.
        direct(QStringLiteral("INSERT INTO TAF135 (ID, SubjectTypeCode, SubjectTypeName, ParentSubjectTypeNo, NoPath) VALUES "
                              "('QY1', 'QY', '权益', '3', '/3/QY1/')"));
        direct(QStringLiteral(
            "INSERT INTO TAF134 (SubjectNo, SubjectCode, SubjectName, SubjectTypeNo, ParentSubjectNo, SubjectLevel, NoPath, JDOrientation, StartState) "
            "VALUES ('K', '1001', '库存现金', '1', NULL, 1, '/K/', 1, 1), ('P', '4103', '本年利润', 'QY1', NULL, 1, '/P/', -1, 1), "
            "('R', '6001', '主营业务收入', '5', NULL, 1, '/R/', -1, 1), ('E', '6602', '管理费用', '5', NULL, 1, '/E/', 1, 1), "
            "('M', '6711', '营业外支出', '5', NULL, 1, '/M/', 1, 1)"));
    }
    // Runs "结转" for the month with the answers given; the rows of the voucher shown, saved when `save`.
    QStringList carry(const char* day, QList<int> answers = {}, bool save = true)
    {
        auto processing = make<TTCC001Check_AcountForm>(1000, 700);
        processing->FComNo->SetValue(QStringLiteral("C1"));
        processing->runCarryForwardDialog = [&](TTCC001proandloss& d) {
            EXPECT_FALSE(d.ComNo->isEnabled());
            d.BlKindNo->SetValue(QStringLiteral("J"));
            d.VoucherCourse->setDate(QDate::fromString(QString::fromLatin1(day), Qt::ISODate));
            d.SubjectNo->SetValue(QStringLiteral("P"));
            return d.Accept() ? mrOk : mrCancel;
        };
        QStringList shown;
        processing->showCarryForwardVoucher = [&](TTCC001Form& entry) {
            EXPECT_EQ(entry.UIMode(), QStringLiteral("UIPNew"));
            TDataSet& rows = entry.datasetDetail;
            for (rows.First(); !rows.Eof(); rows.Next())
                shown << rows.FieldByName(QStringLiteral("SubjectNo")).AsString() + u'|' + rows.FieldByName(QStringLiteral("DebitSum")).AsString() + u'|' +
                             rows.FieldByName(QStringLiteral("CreditSum")).AsString();
            if (save) EXPECT_EQ(post(entry), QString());
        };
        boxes.requests.clear();
        boxes.answers = answers;
        processing->Action(QStringLiteral("actproandloss"))->Execute();
        return shown;
    }
};

TEST_P(CarryForwardTest, TheMonthsProfitAndLossGoesToTheProfitSubject)
{
    enter("C1", "2026-03-05", {{"K", 1000, 0, "销售"}, {"R", 0, 1000, "销售"}});
    enter("C1", "2026-03-08", {{"E", 600, 0, "办公费"}, {"K", 0, 600, "办公费"}});
    // An unposted voucher only warns; what it holds is not carried.
    enter("C1", "2026-03-09", {{"E", 77, 0, "未记账"}, {"K", 0, 77, "未记账"}}, false);
    EXPECT_EQ(carry("2026-03-31", {IDYES}), (QStringList{"R|1000|0", "E|0|600", "P|0|400"}));
    EXPECT_EQ(boxes.requests.first().text, QStringLiteral("本月还有未记账的损益类凭证，它们不会被结转。是否继续结转？"));
    EXPECT_EQ(rows(QStringLiteral("SELECT VoucherYM, VoucherTypeNo, FinishTurnMark FROM TCC001 WHERE FinishTurnMark = 1")),
              QStringList{QStringLiteral("202603 | J | 1")});
    EXPECT_EQ(rows(QStringLiteral("SELECT L.SubjectNo, L.JDOrientation, L.Sum, L.Brief FROM TCC002 L INNER JOIN TCC001 V ON V.VoucherID = L.VoucherID "
                                  "WHERE V.FinishTurnMark = 1 ORDER BY L.RowNo")),
              (QStringList{"R | 1 | 1000 | 结转本期损益", "E | -1 | 600 | 结转本期损益", "P | -1 | 400 | 结转本期损益"}));
    // A second run names the first; No makes nothing.
    const QString first = text(QStringLiteral("SELECT VoucherID FROM TCC001 WHERE FinishTurnMark = 1"));
    EXPECT_EQ(carry("2026-03-31", {IDYES, IDNO}), QStringList());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("本月已有损益结转凭证记-0004，是否再结转一次？"));
    // Once it is posted the month nets to nothing.
    post(first);
    EXPECT_EQ(carry("2026-03-31", {IDYES, IDYES}), QStringList());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("本月的损益类科目没有需要结转的余额。"));
}

TEST_P(CarryForwardTest, ASubjectBookedOnBothSidesCarriesItsNet)
{
    enter("C1", "2026-04-02", {{"M", 100, 0, "罚款"}, {"K", 0, 100, "罚款"}});
    enter("C1", "2026-04-03", {{"K", 30, 0, "退回"}, {"M", 0, 30, "退回"}});
    EXPECT_EQ(carry("2026-04-30"), (QStringList{"M|0|70", "P|70|0"}));
    // A month without profit and loss.
    EXPECT_EQ(carry("2026-05-31"), QStringList());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("本月的损益类科目没有需要结转的余额。"));
}

TEST_P(CarryForwardTest, TheQuestionAsksForWhatIsMissing)
{
    TTCC001proandloss d;
    d.setDataModule(dm.get());
    d.Initialize();
    d.show();
    const struct {
        const char* company;
        const char* type;
        const char* subject;
        bool dated;
        QString message;
    } cases[] = {
        {"", "J", "P", true, QStringLiteral("请选编制单位。")},
        {"C1", "J", "P", false, QStringLiteral("请选择凭证日期。")},
        {"C1", "J", "", true, QStringLiteral("请选择本年利润科目。")},
        {"C1", "", "P", true, QStringLiteral("请选择凭证类型。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        d.ComNo->SetValue(QString::fromLatin1(c.company));
        d.BlKindNo->SetValue(QString::fromLatin1(c.type));
        d.SubjectNo->SetValue(QString::fromLatin1(c.subject));
        if (c.dated) d.VoucherCourse->setDate(QDate(2026, 3, 31));
        else d.VoucherCourse->clearDate();
        boxes.requests.clear();
        EXPECT_FALSE(d.Accept());
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.last().text, c.message);
    }
    // The profit subject offered is a leaf of a QY type only.
    d.SubjectNo->SetValue(QStringLiteral("R"));
    EXPECT_NE(d.SubjectNo->Value(), QStringLiteral("R"));
}

ORVIA_BOTH_BACKENDS(CarryForwardTest);

} // namespace
