// Reminders of documents: the days a repeating reminder falls due, and the
// reminders the registry's source "TAM007_Remind" gives an employee within
// the next minute of the server's clock, added, changed and deleted through
// the data server by the operator who registers them.
#include "tests/modules/documents/DocumentsFixture.h"

#include "database/procedures/documents/ReminderCycles.h"
#include "framework/data/datamodules/TVQRemindServiceRegist.h"
#include "modules/documents/DocumentsModule.h"
#include "modules/documents/core/DocReminders.h"
#include "modules/documents/forms/TDocFullScreenForm.h"
#include "modules/documents/forms/TTAX062_DocForm.h"
#include "modules/documents/forms/TTAX062_DocQueryForm.h"
#include "modules/documents/forms/TTAX062_EditForm.h"
#include "platform/ui/TickComboBox.h"
#include "platform/core/BusinessClock.h"
#include "platform/ui/Action.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimeEdit>

using namespace orvia;
using namespace orvia::modules::documents;
using namespace orvia::testing;

namespace {

// The first test checks the cycle arithmetic alone, without a database. The others store reminders
// and read them back through the registered routine, the message tables or the reminder windows.
// Time decides most results, so they set a test clock and choose reminder times on either side of
// it. The window tests replace the viewer's dialog hooks with functions that fill in or inspect
// the form, so an action runs to its end without a user. The operator throughout is 0002, until a
// test switches to the super user.
TEST(ReminderCycles, ARepeatingReminderFallsDueOnTheDaysOfItsCycle)
{
    struct Case {
        // The day asked about, the reminder's first day, and the cycle as up to three numbers
        // separated by commas.
        const char *day, *first, *cycle;
        // 0 means not due. Otherwise it is the cycle's first number: 1 for days, 2 for weeks, 3
        // for months, 4 for years.
        int due;
    };
    // For kinds 1 to 3 the second number is the interval, and for weeks and months the third is
    // the day within it. For kind 4 the second number is the month, which is why 4,13,1 counts as
    // damaged. With 2,2,3 from Tuesday 5 January, the 12th is one week on and not due, and the
    // 19th is two weeks on and due.
    const Case cases[] = {
        {"2027-01-05", "2027-01-05", "", 0},         // once: no cycle
        {"2027-01-04", "2027-01-05", "1,1", 0},      // before the first day
        {"2027-01-05", "2027-01-05", "1,3,0", 1},    // every 3 days: the first day,
        {"2027-01-08", "2027-01-05", "1,3,0", 1},    // three days on,
        {"2027-01-07", "2027-01-05", "1,3,0", 0},    // not between
        {"2027-01-10", "2027-01-05", "2,1,1", 2},    // every Sunday (1)
        {"2027-01-11", "2027-01-05", "2,1,1", 0},    // a Monday
        {"2027-01-05", "2027-01-05", "2,2,3", 2},    // Tuesday (3) of every second week: the first week,
        {"2027-01-12", "2027-01-05", "2,2,3", 0},    // not the next,
        {"2027-01-19", "2027-01-05", "2,2,3", 2},    // the one after
        {"2027-02-28", "2027-01-31", "3,1,31", 3},   // day 31 of each month: February's last
        {"2027-04-30", "2027-01-31", "3,1,31", 3},   // April's last
        {"2027-03-30", "2027-01-31", "3,1,31", 0},
        {"2027-03-15", "2027-01-15", "3,2,15", 3},   // every second month
        {"2027-02-15", "2027-01-15", "3,2,15", 0},
        {"2028-02-29", "2027-01-01", "4,2,29", 4},   // 29 February, in a leap year
        {"2027-02-28", "2027-01-01", "4,2,29", 4},   // and its last day in a common one
        {"2027-03-01", "2027-01-01", "4,2,29", 0},
        {"2027-02-28", "2027-01-01", "4,13,1", 0},   // damaged cycles
        {"2027-02-28", "2027-01-01", "x,1", 0},
        {"2027-02-28", "2027-01-01", "1,0", 0},
    };
    // Failures are reported with the day and the cycle, since all cases share this one check.
    for (const Case& c : cases)
        EXPECT_EQ(procedures::ReminderCycleOn(QDate::fromString(QLatin1String(c.day), Qt::ISODate), QDate::fromString(QLatin1String(c.first), Qt::ISODate),
                                              QString::fromLatin1(c.cycle)),
                  c.due)
            << c.day << " " << c.cycle;
    EXPECT_EQ(procedures::ReminderCycleCaption(3), QStringLiteral("按月"));
}

class DocRemindersTest : public DocumentsTest {
protected:
    // Asks the registered routine what employee 0002 has due at the given moment and returns each
    // row as text and kind joined by a slash.
    QStringList due(const DateTime& at)
    {
        // The clock stays set until the function returns, so the routine runs under it, and one
        // test can ask for several moments in turn.
        ScopedTestClock clock(at);
        const TVQRemindRoutine routine = TVQRemindServiceRegist::FindRoutine(QStringLiteral("TAM007_Remind"));
        EXPECT_TRUE(bool(routine));
        // EXPECT_TRUE does not end the function, and calling an empty routine would throw.
        if (!routine) return {};
        TADODataSet rows;
        // Starts at -1, so the 0 expected below must have been written by the routine. It stays 0
        // even when rows are returned and is therefore no row count.
        int count = -1;
        routine(QStringLiteral("0002"), QString(), count, rows);
        EXPECT_EQ(count, 0);
        QStringList out;
        for (rows.First(); !rows.Eof(); rows.Next())
            out << rows.FieldByName(QStringLiteral("ContentText")).AsString() + u'/' + rows.FieldByName(QStringLiteral("BlKindNo")).AsString();
        return out;
    }
    // Builds a reminder for employee 0002 from one moment, split into a day and a time. Without a
    // cycle it falls due once, and the end day and the means are left for the caller to set.
    static DocReminder at(const char* text, const DateTime& moment, const char* cycle = "")
    {
        DocReminder r;
        r.remindManNo = QStringLiteral("0002");
        r.remindText = QString::fromUtf8(text);
        r.startDt = DateTime::fromQDate(moment.date());
        // A time alone is stored on 30 December 1899, day zero of the TDateTime count, so only its
        // fraction of a day matters.
        r.remindTime = DateTime::fromParts(1899, 12, 30, moment.time().hour(), moment.time().minute(), moment.time().second());
        r.repeatCyc = QString::fromLatin1(cycle);
        return r;
    }
};

TEST_P(DocRemindersTest, DueRemindersAreThoseOfTheNextMinute)
{
    // The routine is found by name in the registry, so the module has to be registered before due
    // is called.
    registerDocumentsModule();
    // The name is given in small letters here and in mixed case in due, so the lookup must ignore
    // case.
    EXPECT_EQ(TVQRemindServiceRegist::Find(QStringLiteral("tam007_remind"))->Caption, QStringLiteral("文档提醒"));
    const QString id = saved(document("K1", QStringLiteral("提醒的")));
    const DateTime ten = DateTime::fromParts(2027, 3, 1, 10, 0, 0);
    // Thirty seconds past ten, so it lies inside the minute that starts at 10:00:00.
    const qint64 once = AddDocReminder(dm->DBConn, id, at("看文档", DateTime::fromParts(2027, 3, 1, 10, 0, 30)));
    DocReminder daily = at("每天看", DateTime::fromParts(2027, 2, 1, 10, 0, 40), "1,1,0");
    // The end day is itself still a due day: the reminder shows on 1 March and no longer on the
    // 2nd.
    daily.endDt = DateTime::fromDate(2027, 3, 1);
    AddDocReminder(dm->DBConn, id, daily);
    // The reminder was built without a registering employee, so this value comes from the
    // logged-in operator.
    EXPECT_EQ(text(QStringLiteral("SELECT RegManNo FROM TAX062 WHERE ID = %1").arg(once)), u"0002");
    EXPECT_EQ(due(ten), (QStringList{QStringLiteral("[2027-03-01 10:00]  看文档/TAM007"), QStringLiteral("[2027-03-01 10:00]  每天看/TAM007")}));
    // One second after the first reminder's time it is past, while the one at 10:00:40 is still
    // ahead.
    EXPECT_EQ(due(DateTime::fromParts(2027, 3, 1, 10, 0, 31)), QStringList{QStringLiteral("[2027-03-01 10:00]  每天看/TAM007")});
    EXPECT_EQ(due(DateTime::fromParts(2027, 3, 2, 10, 0, 0)), QStringList()) << "the cycle has ended";
    // Changed to another minute, then deleted with the document.
    UpdateDocReminder(dm->DBConn, once, at("改了", DateTime::fromParts(2027, 3, 1, 11, 0, 0)));
    // The minute from 10:59:30 reaches across the full hour and takes in 11:00:00. The daily
    // reminder's time was an hour earlier.
    EXPECT_EQ(due(DateTime::fromParts(2027, 3, 1, 10, 59, 30)), QStringList{QStringLiteral("[2027-03-01 11:00]  改了/TAM007")});
    // Given a reminder's id, the call deletes that one alone, and the daily reminder of the same
    // document stays.
    DeleteDocReminders(dm->DBConn, id, once);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAX062")), 1);
    // Another's reminder is not his to change; the due ones of another are not his to ask for.
    direct(QStringLiteral("UPDATE TAX062 SET RegManNo = '0001', RemindManNo = '0001'"));
    // One row is left in the table, so its id can be read without a condition.
    const qint64 others = text(QStringLiteral("SELECT ID FROM TAX062")).toLongLong();
    // The refusal helper runs the call and gives back the text it was refused with.
    EXPECT_TRUE(refusal([&] { UpdateDocReminder(dm->DBConn, others, at("别人的", ten)); }).contains(QStringLiteral("不是您登记的")));
    EXPECT_FALSE(refusal([&] {
                     TADODataSet rows;
                     int n = 0;
                     OpenDueDocReminders(QStringLiteral("0001"), n, dm->DBConn, rows);
                 }).isEmpty());
    EXPECT_TRUE(refusal([&] { AddDocReminder(dm->DBConn, id, at("", ten)); }).contains(QStringLiteral("提醒内容不能为空")));
    // The remaining reminder is now registered by another employee, yet the document's delete has
    // to take it too.
    asSuperUser();
    rule().Command(id, DocCommand::Delete);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAX062")), 0);
}

TEST_P(DocRemindersTest, AReminderBySmsHasAScheduledMessageKeptInStepWithIt)
{
    // The test needs a message class for mobile phones and adds one only if the seeded data has
    // none.
    if (count(QStringLiteral("SELECT COUNT(*) FROM TAX019 WHERE MobileMessageMark = 1")) == 0)
        direct(QStringLiteral("INSERT INTO TAX019 (MessageClsNo, MessageClsName, MessageClsCode, MobileMessageMark, StopUseState) "
                              "VALUES ('1', '手机', 'SJ', 1, 1)"));
    // Employee 0002 gets his mobile number under the lowest such class, so the row fits whether
    // the class was seeded or just added.
    direct(QStringLiteral("INSERT INTO TAX017 (ID, ManNo, MessageClsNo, MessageReg, StopUseState) VALUES (9101, '0002', "
                          "(SELECT MIN(MessageClsNo) FROM TAX019 WHERE MobileMessageMark = 1), '13500000002', 1)"));
    // Held for the whole test. The send day of a repeating reminder is worked out from this
    // morning at eight.
    ScopedTestClock clock(DateTime::fromParts(2027, 2, 10, 8, 0, 0));
    const QString id = saved(document("K1", QStringLiteral("提醒的")));
    // Reads the message through its link to the reminder's table, so a message without a link
    // would not be found. The priority is a number and needs the cast before it can be joined to
    // text.
    const auto scheduled = [&] {
        return text(QStringLiteral("SELECT M.CalledNo || '|' || M.InfoText || '|' || M.SendDt || ' ' || M.SendTime || '|' || "
                                   "CAST(M.SendPriLeveled AS VARCHAR(2)) FROM TDA004 M INNER JOIN TDA017 L ON L.MessageNo = M.MessageNo "
                                   "WHERE L.RelevancyBlKindNo = 'TAX062'"));
    };
    DocReminder once = at("交报告", DateTime::fromParts(2027, 3, 1, 10, 0, 0));
    // The means are a list in which 2 stands for the short message. The steps below add and remove
    // it.
    once.remindMeans = QStringLiteral("1,2");
    const qint64 reminder = AddDocReminder(dm->DBConn, id, once);
    EXPECT_EQ(scheduled(), QStringLiteral("13500000002|交报告|2027-03-01 10:00:00|7")) << "a single one on its day";
    // It started on 1 February, but the clock stands at 8:00 on the 10th, so the next time is 9:30
    // that same day and not the first day.
    DocReminder daily = at("每天看", DateTime::fromParts(2027, 2, 1, 9, 30, 0), "1,1,0");
    daily.remindMeans = QStringLiteral("2");
    // The same id is used, so the existing message must take the new text and time.
    UpdateDocReminder(dm->DBConn, reminder, daily);
    EXPECT_EQ(scheduled(), QStringLiteral("13500000002|每天看|2027-02-10 09:30:00|7")) << "a repeating one today at its time";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA004")), 1) << "rewritten, not added";
    daily.remindMeans = QStringLiteral("1");
    UpdateDocReminder(dm->DBConn, reminder, daily);
    // Two counts cannot be negative, so a sum of 0 means that both the message and its link are
    // gone.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA004")) + count(QStringLiteral("SELECT COUNT(*) FROM TDA017")), 0)
        << "without SMS the message goes";
    daily.remindMeans = QStringLiteral("1,2");
    UpdateDocReminder(dm->DBConn, reminder, daily);
    // The update has to create the message anew, since the step before removed it.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA004")), 1) << "and comes back";
    // Somebody without a mobile number gets no short message.
    DocReminder toNobody = at("无手机", DateTime::fromParts(2027, 3, 1, 10, 0, 0));
    toNobody.remindManNo = QStringLiteral("0031");
    toNobody.remindMeans = QStringLiteral("1,2");
    // The means include the short message, and this test registered a number for 0002 only.
    EXPECT_EQ(refusal([&] { AddDocReminder(dm->DBConn, id, toNobody); }), QStringLiteral("该提醒人没有手机号码，不能设置短信提醒！"));
    // The reminder itself must not be stored either, although its other means would have worked.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAX062 WHERE RemindManNo = '0031'")), 0);
    asSuperUser();
    rule().Command(id, DocCommand::Delete);
    // Both tables are empty again, so no scheduled message is left to go out for a deleted
    // document.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA004")) + count(QStringLiteral("SELECT COUNT(*) FROM TDA017")), 0)
        << "the document's delete takes its reminders' messages";
}

TEST_P(DocRemindersTest, TheViewersReminderDialogWritesTheReminderAsChosen)
{
    const QString id = saved(document("K1", QStringLiteral("周会纪要")));
    TDocFullScreenForm viewer;
    // The viewer needs its data module and the kind filter before Initialize, and the document
    // must be located before the action can refer to it.
    viewer.setDataModule(dm.get());
    viewer.SetKindFilter(QStringLiteral("K1"));
    viewer.Initialize();
    viewer.show();
    ASSERT_TRUE(viewer.Locate(id));
    // Stands in for the modal dialog. It runs inside the trigger below, so capturing by reference
    // is fine.
    viewer.RunReminderForm = [&](TTAX062_EditForm& form) {
        // A new reminder opens with the document's title as text and the operator as the one to be
        // reminded.
        EXPECT_EQ(form.RemindTextEdit->text(), u"周会纪要");
        EXPECT_EQ(form.RemindManBox->currentData().toString(), u"0002");
        // Ticked first on purpose, so that ticking the repeat box has something to clear.
        form.SmsBox->setChecked(true);
        form.RepeatBox->setChecked(true);
        EXPECT_FALSE(form.SmsBox->isChecked() || form.SmsBox->isEnabled()) << "a repeating reminder sends no short message";
        // The box counts from 0 and the stored kinds from 1, so index 1 becomes kind 2, the week.
        form.CycleKindBox->setCurrentIndex(1);
        form.CycleEvery->setValue(1);
        // Days of the week count from Sunday as 1, so 3 is Tuesday, the weekday of 2 March 2027.
        form.CycleOn->setValue(3);
        form.StartDtEdit->setDate(QDate(2027, 3, 2));
        form.RemindTimeEdit->setTime(QTime(9, 30));
        EXPECT_TRUE(form.Save());
        return mrOk;
    };
    // The action goes on to the list of reminders, which this test does not need.
    viewer.RunReminderList = [](TTAX062_DocForm&) {};
    viewer.Action(QStringLiteral("ActSetDocRemind"))->trigger();
    // Cycle, means and text in one row. The means hold 1 alone, because the short message was
    // cleared by the repeat.
    EXPECT_EQ(rows(QStringLiteral("SELECT RepeatCyc || ' ' || RemindMeans || ' ' || RemindText FROM TAX062 WHERE RelevancyNo = '%1'").arg(id)),
              QStringList{QStringLiteral("2,1,3 1 周会纪要")});
    // Opened again, it shows what was stored; a reminder once, in the past, is asked about.
    const qint64 stored = text(QStringLiteral("SELECT ID FROM TAX062")).toLongLong();
    // A second form on the stored id reads everything from the database, as the first form is
    // gone.
    TTAX062_EditForm again(dm->DBConn, id, stored, QStringLiteral("0002"));
    EXPECT_TRUE(again.RepeatBox->isChecked());
    EXPECT_EQ(again.CycleText(), u"2,1,3");
    EXPECT_EQ(again.RemindTimeEdit->time(), QTime(9, 30));
    // Without the repeat this becomes a single reminder, whose day in 2000 is long past and brings
    // up the question.
    again.RepeatBox->setChecked(false);
    again.StartDtEdit->setDate(QDate(2000, 1, 1));
    boxes.answers = {IDNO};
    // Answering no keeps the form from saving.
    EXPECT_FALSE(again.Save());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("提醒日期小于当前日期，是否继续保存？"));
}

// The viewer's "文档提醒" opens the document's reminders: the first one is
// added at once; more are added, changed, found by the query and deleted.
TEST_P(DocRemindersTest, TheReminderWindowKeepsTheDocumentsReminders)
{
    // Fixes the registration day at 1 March, which the queries below search for.
    ScopedTestClock clock(DateTime::fromParts(2027, 3, 1, 9, 0, 0));
    const QString id = saved(document("K1", QStringLiteral("季度计划")));
    const QString other = saved(document("K1", QStringLiteral("年度总结")));
    // A reminder of another document, which must stay out of the list until that document is
    // ticked too.
    AddDocReminder(dm->DBConn, other, at("写总结", DateTime::fromParts(2027, 3, 5, 9, 0, 0)));
    TDocFullScreenForm viewer;
    viewer.setDataModule(dm.get());
    viewer.SetKindFilter(QStringLiteral("K1"));
    viewer.Initialize();
    viewer.show();
    ASSERT_TRUE(viewer.Locate(id));
    // Each reminder dialog answered in turn: whom, the day and time, the text.
    struct Answer {
        const char* man;
        const char* text; // null: the text offered
    };
    // Taken in order: the reminder added on opening, the one appended in the window, and the
    // change of that one.
    std::vector<Answer> answers = {{"0002", nullptr}, {"0031", "100%完成"}, {"0031", "已改"}};
    QStringList offeredTexts;
    viewer.RunReminderForm = [&](TTAX062_EditForm& form) {
        // A dialog beyond the planned ones is cancelled and stores nothing. The casts give all
        // returns of the lambda the same type.
        if (answers.empty()) return int(mrCancel);
        const Answer a = answers.front();
        answers.erase(answers.begin());
        // Recorded before the text is overwritten, since the offered title is checked at the end.
        offeredTexts << form.RemindTextEdit->text();
        // The box is set by employee number, so the test does not depend on the order of its
        // entries.
        form.RemindManBox->setCurrentIndex(form.RemindManBox->findData(QString::fromLatin1(a.man)));
        if (a.text) form.RemindTextEdit->setText(QString::fromUtf8(a.text));
        form.StartDtEdit->setDate(QDate(2027, 3, 2));
        form.RemindTimeEdit->setTime(QTime(10, 0));
        return form.Save() ? int(mrOk) : int(mrCancel);
    };
    // The checks inside the window count for nothing if it never opens, so this flag is checked
    // after the trigger.
    bool shown = false;
    viewer.RunReminderList = [&](TTAX062_DocForm& w) {
        shown = true;
        // Reads the texts from the grid itself, so each comparison sees what the user would see.
        const auto texts = [&] {
            QStringList out;
            for (int r = 0; r < w.GridResult->rowCount(); ++r) out << w.GridResult->item(r, 5)->text();
            return out;
        };
        // The first answer was used up before the window opened, so one row is there already.
        EXPECT_EQ(texts(), QStringList{QStringLiteral("季度计划")}) << "a document without reminders starts with one";
        EXPECT_EQ(w.EditRelevancyDoc->text(), u"季度计划");
        w.Action(QStringLiteral("ActAppend"))->trigger();
        EXPECT_EQ(texts(), (QStringList{QStringLiteral("季度计划"), QStringLiteral("100%完成")}));
        // The appended reminder was given to 0031, and the current row must have moved to it.
        EXPECT_EQ(w.GridResult->item(w.GridResult->currentRow(), 1)->text(), u"张三") << "on the new one";
        EXPECT_EQ(w.GridResult->item(0, 2)->text() + u' ' + w.GridResult->item(0, 3)->text(), u"10:00 2027-03-02");

        // The query: a text found as typed, a registration day, the documents ticked.
        const auto query = [&](const std::function<void(TTAX062_DocQueryForm&)>& fill) {
            // Set again on every call, because it holds a reference to this call's fill. The query
            // form runs within the trigger, before that reference ends.
            w.RunQuery = [&](TTAX062_DocQueryForm& q) {
                fill(q);
                q.Confirm();
                return true;
            };
            w.Action(QStringLiteral("ActQuery"))->trigger();
            return texts();
        };
        // As a LIKE wildcard the percent sign would match both texts. Taken literally it finds
        // only the one that contains it.
        EXPECT_EQ(query([](TTAX062_DocQueryForm& q) { q.RemindText->setText(QStringLiteral("%")); }), QStringList{QStringLiteral("100%完成")});
        // The query keeps its values from one call to the next, so the text has to be cleared
        // before the days are tried alone.
        EXPECT_EQ(query([](TTAX062_DocQueryForm& q) {
                      q.RemindText->clear();
                      q.RegTimeFrom->setDate(QDate(2027, 3, 1));
                      q.RegTimeTo->setDate(QDate(2027, 3, 1));
                  }),
                  (QStringList{QStringLiteral("季度计划"), QStringLiteral("100%完成")}))
            << "a day from and to is the whole day";
        // The first day is still 1 March from the call before, so the range ends before it starts
        // and finds nothing.
        EXPECT_EQ(query([](TTAX062_DocQueryForm& q) { q.RegTimeTo->setDate(QDate(2027, 2, 28)); }), QStringList());
        EXPECT_EQ(query([&](TTAX062_DocQueryForm& q) {
                      // The earliest date of the field stands for no limit, which lifts both day
                      // conditions again.
                      q.RegTimeFrom->setDate(q.RegTimeFrom->minimumDate());
                      q.RegTimeTo->setDate(q.RegTimeTo->minimumDate());
                      // Up to here the query was bound to the viewer's document. Ticking both
                      // brings in the other reminder, listed first although its day is later.
                      EXPECT_EQ(q.RelevancyDoc->TickedValues(), QStringList{id});
                      q.RelevancyDoc->SetTickedValues({id, other});
                  }),
                  (QStringList{QStringLiteral("写总结"), QStringLiteral("季度计划"), QStringLiteral("100%完成")}));
        // Cleared so that the last request can only come from the append that follows.
        boxes.requests.clear();
        w.Action(QStringLiteral("ActAppend"))->trigger();
        // A new reminder belongs to one document, so with two ticked there is none to attach it
        // to.
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("选择多篇所属文档时不能新增！"));
        // With nothing ticked the append is refused as well, with a message of its own. The rows
        // found are of no interest here.
        query([](TTAX062_DocQueryForm& q) { q.RelevancyDoc->SetTickedValues({}); });
        w.Action(QStringLiteral("ActAppend"))->trigger();
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("请先选择一篇所属文档！"));
        // Back to the one document, so the steps below work on its two reminders.
        query([&](TTAX062_DocQueryForm& q) { q.RelevancyDoc->SetTickedValues({id}); });

        // A double click only shows the reminder.
        bool looked = false;
        // Kept so that the answering function can be put back after the look.
        const auto answer = w.RunEditForm;
        w.RunEditForm = [&](TTAX062_EditForm& form) {
            looked = true;
            // The same form is opened for reading: no OK button, and the text cannot be changed.
            EXPECT_FALSE(form.Editing());
            EXPECT_TRUE(form.BtnOK->isHidden());
            EXPECT_FALSE(form.RemindTextEdit->isEnabled());
            EXPECT_EQ(form.RemindTextEdit->text(), u"季度计划");
            return int(mrCancel);
        };
        emit w.GridResult->cellDoubleClicked(0, 0); // as the grid reports a double click on the first reminder
        EXPECT_TRUE(looked);
        // The edit below needs the planned answers again. With the looking function still in place
        // it would be cancelled.
        w.RunEditForm = answer;

        // Changed in place; deleted when confirmed.
        ASSERT_TRUE(w.Locate(w.Rows().back().id));
        w.Action(QStringLiteral("ActEdit"))->trigger();
        // The third answer replaces the text, and the number of rows stays at two.
        EXPECT_EQ(texts(), (QStringList{QStringLiteral("季度计划"), QStringLiteral("已改")}));
        boxes.answers = {IDNO};
        w.Action(QStringLiteral("ActDelete"))->trigger();
        // The answer no leaves both reminders.
        EXPECT_EQ(texts().size(), 2);
        boxes.answers = {IDYES};
        w.Action(QStringLiteral("ActDelete"))->trigger();
        EXPECT_EQ(texts(), QStringList{QStringLiteral("季度计划")});
    };
    viewer.Action(QStringLiteral("ActSetDocRemind"))->trigger();
    // If the window did not open, the last message box usually tells why, and the failure shows
    // its text.
    EXPECT_TRUE(shown) << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
    EXPECT_EQ(offeredTexts.first(), u"季度计划") << "a new reminder offers the document's title";
    // The database must agree with the grid: only the reminder added on opening is left for this
    // document.
    EXPECT_EQ(rows(QStringLiteral("SELECT RemindManNo || ' ' || RemindText FROM TAX062 WHERE RelevancyNo = '%1'").arg(id)),
              QStringList{QStringLiteral("0002 季度计划")});
}

// A new reminder offers the title the document is known by to the operator:
// the information field his own display-title setting names, else its title.
TEST_P(DocRemindersTest, ANewReminderOffersTheDocumentsDisplayTitle)
{
    // The format F9 has one field, F91, and is tied to the document kind K1. The settings below
    // refer to these numbers.
    direct(QStringLiteral("INSERT INTO TAM013 (DocFormatKindNo, DocFormatName, StopUseState) VALUES ('F9', '计划信息', 1)"));
    direct(QStringLiteral("INSERT INTO TAM012 (DocKindNo, DocFormatNo, RelevancyType) VALUES ('K1', 'F9', 1)"));
    direct(QStringLiteral("INSERT INTO TAM014 (FieldNo, DocFormatKindNo, FieldName, FieldType, Sn) VALUES ('F91', 'F9', '计划名', 'C', 1)"));
    auto d = document("K1", QStringLiteral("三月计划"));
    // The field's value differs from the title, so the offered text shows which of the two was
    // used.
    d.values = {{QStringLiteral("F91"), QStringLiteral("销售部三月工作计划")}};
    rule().Save(0, d);
    const struct {
        const char* whose; // the setting's operator
        // A list of format and field pairs separated by commas. In the second case the pair for F8
        // is passed over, and F9-f91 leads to field F91.
        const char* setting;
        const char* offered;
    } cases[] = {
        {"0031", "F9-F91", "三月计划"},         // another's setting does not count
        {"0002", "F8-F81,F9-f91", "销售部三月工作计划"}, // his, the item of the format, in any letter case
        {"0002", "F9-F99", "三月计划"},         // a field the format lacks
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        // Each case starts without a setting of this kind, so the one before cannot decide the
        // result.
        direct(QStringLiteral("DELETE FROM TAS068 WHERE IndividuationType = 8"));
        direct(QStringLiteral("INSERT INTO TAS068 (HandlerNo, IndividuationType, IndividuationText) VALUES ('%1', 8, '%2')")
                   .arg(QLatin1String(c.whose), QLatin1String(c.setting)));
        // A new viewer for each case, so nothing it read under the last setting is carried over.
        TDocFullScreenForm viewer;
        viewer.setDataModule(dm.get());
        viewer.SetKindFilter(QStringLiteral("K1"));
        viewer.Initialize();
        viewer.show();
        ASSERT_TRUE(viewer.Locate(d.docId));
        QString offered;
        viewer.RunReminderForm = [&](TTAX062_EditForm& form) {
            offered = form.RemindTextEdit->text();
            // Cancelled, so no reminder is stored and the next case again opens with the offer of
            // a first one.
            return int(mrCancel);
        };
        viewer.RunReminderList = [](TTAX062_DocForm&) {};
        viewer.Action(QStringLiteral("ActSetDocRemind"))->trigger();
        EXPECT_EQ(offered, QString::fromUtf8(c.offered));
    }
}

// Runs the parameterised tests on both backends. The cycle test at the top is a plain TEST and
// runs once.
ORVIA_BOTH_BACKENDS(DocRemindersTest);

} // namespace
