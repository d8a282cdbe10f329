// The metering bill as a user types it: a line starts where its meter stands
// and takes the meter's customer, unit and price; consumption and income
// follow the readings. The opening boxes make opening bills; the data server
// refuses a meter twice in a bill, a day before the meter's latest reading, a
// start reading another client has overtaken, and a meter never read outside
// an opening bill of meters.
#include "tests/modules/facilities/MeteringFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/ui/Edits.h"

#include <QLineEdit>
#include <QRadioButton>

using namespace orvia;
using namespace orvia::testing;

namespace {

class MeteringBillsTest : public MeteringTest {
protected:
    // The opening readings of M1 (100), M2 (1000) and M3 (500) on 2026-12-01.
    void openingBill(BillForm& form)
    {
        typeBill(form, day(2026, 12, 1), 1, {{"M1", 100}, {"M2", 1000}, {"M3", 500}});
        ASSERT_EQ(post(form), QString());
    }
};

TEST_P(MeteringBillsTest, ALineStartsWhereItsMeterStandsAndEarnsItsConsumption)
{
    auto form = open();
    openingBill(*form);
    const QString opening = lastBill();
    EXPECT_EQ(lines(opening), (QStringList{"M1 | NULL | 0 | 100 | 0 | 0 | 0", "M2 | NULL | 0 | 1000 | 0 | 0 | 0", "M3 | NULL | 0 | 500 | 0 | 0 | 0"}));
    EXPECT_EQ(text(QStringLiteral("SELECT StartMark || '/' || RecManNo FROM TCG004 WHERE BlNo = '%1'").arg(opening)),
              QStringLiteral("1/") + dm->LoginInfo.HandlerNo.trimmed());

    typeBill(*form, day(2026, 12, 31), 0, {{"M1", 130}, {"M2", 1150}});
    form->datasetDetail.First();
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("InLayNum")).AsInteger(), 100);
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("CustNo")).AsString(), QStringLiteral("K1"));
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("MeasUnitNo")).AsString(), QStringLiteral("U1"));
    EXPECT_EQ(post(*form), QString());
    const QString bill = lastBill();
    EXPECT_NE(bill, opening);
    // 1000 → 1150 at 0.35: 52.50.
    EXPECT_EQ(lines(bill), (QStringList{"M1 | K1 | 100 | 130 | 30 | 3.5 | 105", "M2 | K1 | 1000 | 1150 | 150 | 0.35 | 52.5"}));

    // Read again later, a meter goes on from the reading before; a meter's day may equal its latest.
    typeBill(*form, day(2026, 12, 31), 0, {{"M2", 1200}});
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(lines(lastBill()), QStringList{"M2 | K1 | 1150 | 1200 | 50 | 0.35 | 17.5"});

    // Editing a saved bill keeps its start readings.
    ASSERT_TRUE(editRow(*form, "BlNo", bill.toUtf8().constData()));
    form->datasetDetail.First();
    type(form->datasetDetail, "BookLayNum", Variant(140));
    form->datasetDetail.Post();
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(lines(bill).first(), QStringLiteral("M1 | K1 | 100 | 140 | 40 | 3.5 | 140"));
}

TEST_P(MeteringBillsTest, ItsPanelFindsBillsByNumberCustomerMeterAndOneOfItsDayRanges)
{
    auto form = open();
    openingBill(*form);
    const QString opening = lastBill();
    typeBill(*form, day(2026, 12, 31), 0, {{"M3", 600}});
    ASSERT_EQ(post(*form), QString());
    const QString december = lastBill();
    const QDate today = QDate::fromString(text(QStringLiteral("SELECT RecDt FROM TCG004 WHERE BlNo = '%1'").arg(opening)).left(10), QStringLiteral("yyyy-MM-dd"));
    ASSERT_TRUE(today.isValid());
    const BillForm::Query& q = form->QueryPanel();
    EXPECT_TRUE(q.byOperation->isChecked()) << "业务日期 at first";
    EXPECT_FALSE(q.recordedFrom->isEnabled());
    struct Case {
        QString bill, customer, meter;
        bool byRecording;
        QDate from, to;
        QStringList found;
    };
    const Case cases[] = {
        {december.right(4), {}, {}, false, {}, {}, {december}},
        {{}, QStringLiteral("K2"), {}, false, {}, {}, {december}}, // its customer's line
        {{}, {}, QStringLiteral("M1"), false, {}, {}, {opening}},
        {{}, {}, QStringLiteral("M3"), false, QDate(2026, 12, 2), QDate(2026, 12, 31), {december}},
        {{}, {}, {}, false, QDate(2026, 12, 1), QDate(2026, 12, 1), {opening}},
        {{}, {}, {}, true, today, today, {december, opening}},
        {{}, {}, {}, true, today.addDays(1), {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.bill + u'/' + c.customer + u'/' + c.meter + u'/' + c.from.toString()).toStdString());
        q.bill->setText(c.bill);
        q.customer->SetValue(c.customer);
        q.meter->SetValue(c.meter);
        (c.byRecording ? q.byRecording : q.byOperation)->click();
        TDateEdit* from = c.byRecording ? q.recordedFrom : q.operationFrom;
        TDateEdit* to = c.byRecording ? q.recordedTo : q.operationTo;
        for (auto [edit, d] : {std::pair{from, c.from}, {to, c.to}})
            if (d.isValid()) edit->setDate(d);
            else edit->clearDate();
        EXPECT_EQ(form->QueryByPanel(), QString());
        QStringList found;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            found << form->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        found.sort();
        QStringList expected = c.found;
        expected.sort();
        EXPECT_EQ(found, expected);
    }
    // The other range is cleared and shut when one is chosen.
    q.byOperation->click();
    EXPECT_TRUE(q.recordedFrom->isEmpty());
    EXPECT_FALSE(q.recordedTo->isEnabled());
    q.operationFrom->setDate(QDate(2026, 12, 31));
    q.operationTo->setDate(QDate(2026, 12, 1));
    EXPECT_EQ(form->QueryByPanel(), QStringLiteral("开始时间不能大于结束时间！"));
}

TEST_P(MeteringBillsTest, TheOpeningBoxesMarkTheBillAndClearItsLines)
{
    auto form = open();
    openingBill(*form);
    // Start, consumption, price and income of every line, with the bill's mark, after the box clicked.
    const struct {
        int box;
        const char* mark;
        const char* first;
    } table[] = {{0, "0", "M1 | K1 | 100 | 160 | 60 | 3.5 | 210"},
                 {1, "1", "M1 | NULL | 0 | 160 | 0 | 0 | 0"},
                 {2, "2", "M1 | NULL | 100 | 160 | 60 | 0 | 0"}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.box);
        typeBill(*form, day(2027, 1, 1), row.box, {{"M1", 160}, {"M3", 520}});
        EXPECT_EQ(form->MeterOpeningBox()->isChecked(), row.box == 1);
        EXPECT_EQ(form->CustomerOpeningBox()->isChecked(), row.box == 2);
        EXPECT_EQ(post(*form), QString());
        const QString bill = lastBill();
        EXPECT_EQ(text(QStringLiteral("SELECT StartMark FROM TCG004 WHERE BlNo = '%1'").arg(bill)), QLatin1String(row.mark));
        EXPECT_EQ(lines(bill).first(), QLatin1String(row.first));
        // The boxes show the mark of the bill shown.
        EXPECT_EQ(form->MeterOpeningBox()->isChecked(), row.box == 1);
        EXPECT_EQ(deleteRow(*form, "BlNo", bill.toUtf8().constData()), QString());
    }
    // A click on one box unchecks the other; unchecking leaves the lines cleared.
    typeBill(*form, day(2027, 1, 1), 1, {{"M1", 160}});
    form->CustomerOpeningBox()->click();
    EXPECT_FALSE(form->MeterOpeningBox()->isChecked());
    form->CustomerOpeningBox()->click();
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("InLayNum")).AsInteger(), 0);
    EXPECT_TRUE(form->datasetDetail.FieldByName(QStringLiteral("CustNo")).IsNull());
}

TEST_P(MeteringBillsTest, TheServerRefusesWhatWouldBillAReadingTwice)
{
    auto form = open();
    openingBill(*form);
    typeBill(*form, day(2026, 12, 31), 0, {{"M1", 130}});
    ASSERT_EQ(post(*form), QString());
    const int bills = count(QStringLiteral("SELECT COUNT(*) FROM TCG004"));
    const struct {
        const char* what;
        Variant on;
        std::vector<Reading> readings;
        const char* refusal;
    } table[] = {
        {"one meter twice", day(2027, 1, 1), {{"M2", 1100}, {"M2", 1200}}, "设备“一号电表”在本单中重复录入，一张单据中一个设备只能登记一次！"},
        {"a day before the meter's latest", day(2026, 12, 30), {{"M2", 1100}, {"M1", 150}},
         "业务日期不能小于以前单据的业务日期！\n最近业务日期是：2026-12-31"},
        {"a meter never read", day(2027, 1, 1), {{"M4", 10}}, "属性“起始读数”，不能为空。"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(*form, "ComNo", QStringLiteral("C9"));
        type(*form, "OperationDt", row.on);
        for (const Reading& r : row.readings) line(*form, r.meter, r.reading);
        const QString refusal = post(*form);
        EXPECT_TRUE(refusal.endsWith(QString::fromUtf8(row.refusal))) << refusal.toStdString() << lines(lastBill()).join(u';').toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCG004")), bills) << "nothing written";
    }
    // A meter never read starts at 0 in an opening bill of meters.
    typeBill(*form, day(2027, 1, 1), 1, {{"M4", 10}});
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(lines(lastBill()), QStringList{"M4 | NULL | 0 | 10 | 0 | 0 | 0"});
}

TEST_P(MeteringBillsTest, OfTwoClientsReadingOneMeterTheSecondIsToldItsStartIsOvertaken)
{
    auto first = open();
    auto second = open();
    openingBill(*first);
    // Both start from 100; the first saves.
    typeBill(*second, day(2027, 1, 2), 0, {{"M1", 150}});
    typeBill(*first, day(2027, 1, 2), 0, {{"M1", 120}});
    ASSERT_EQ(post(*first), QString());
    EXPECT_TRUE(post(*second).endsWith(QStringLiteral("设备“一号水表”的起始读数应为最近一次的本次读数120，请重新选择该设备！")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCG005 WHERE MeasEquipmentNo = 'M1'")), 2);
    // Started again, the line goes on from 120.
    typeBill(*second, day(2027, 1, 2), 0, {{"M1", 150}});
    EXPECT_EQ(post(*second), QString());
    EXPECT_EQ(lines(lastBill()), QStringList{"M1 | K1 | 120 | 150 | 30 | 3.5 | 105"});
}

} // namespace

ORVIA_BOTH_BACKENDS(MeteringBillsTest);
