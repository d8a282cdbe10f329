// The equipment ledger as a user keeps it: a registration's lines get a
// year's warranty from today, the save gives every piece begun a unit with a
// system number it keeps, a line's warranty end is not before its start, and
// a registration whose unit a service demand names stays. The warranty
// period reads as years, months and days.
#include "tests/modules/customers/CustomersFixture.h"

#include "framework/data/bills/BillSql.h"
#include "modules/projects/ProjectsModule.h"
#include "modules/projects/ledger/TLedgerQuery.h"
#include "modules/projects/ledger/TLedgerSerials.h"
#include "modules/projects/ledger/TTBD007ListNumDialog.h"
#include "modules/projects/ledger/TTBD007Form.h"
#include "modules/projects/ledger/TTBD007_XHImportForm.h"
#include "tests/modules/production/ImportSteps.h"

#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridCellEditor.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/ui/Edits.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include "modules/projects/ledger/Warranty.h"

#include "database/schema/Ddl.h"
#include "database/schema/SchemaInstaller.h"
#include "framework/data/datamodules/TNoteRemind.h"
#include "framework/data/datamodules/TServerClock.h"
#include "platform/ui/Action.h"

using namespace orvia;
using namespace orvia::modules::projects;
using namespace orvia::testing;

namespace {

// Both the first and the last day count, so a warranty that ends on the day it starts is one day
// long.
TEST(Warranty, ThePeriodReadsAsYearsMonthsAndDays)
{
    const DateTime start = DateTime::fromParts(2024, 3, 1, 0, 0, 0);
    // From 1 March 2024, 30 days on is 31 March and still 31 days; 31 days on is 1 April, one
    // month and a day; 365 days on is 1 March 2025, one year and a day.
    for (const auto& [days, text] : {std::pair{0, "1天"}, {30, "31天"}, {31, "1月1天"}, {365, "1年1天"}})
        EXPECT_EQ(WarrantyText(start, DateTime::fromQDate(start.date().addDays(days))), QString::fromUtf8(text)) << days;
    // A missing end and an end before the start both give the same text for an invalid value
    // instead of an empty or negative period.
    EXPECT_EQ(WarrantyText(start, std::nullopt), QStringLiteral("无效值"));
    EXPECT_EQ(WarrantyText(start, DateTime::fromParts(1990, 1, 1, 0, 0, 0)), QStringLiteral("无效值"));
    // The end day itself is still covered; the day after it is not.
    EXPECT_TRUE(InWarranty(start, start, start.date()));
    EXPECT_FALSE(InWarranty(start, start, start.date().addDays(1)));
}

TEST(Reminders, AReminderIsAnAmountBeforeTheStartAndReadsBackAsOne)
{
    const DateTime day = DateTime::fromParts(2026, 12, 20, 0, 0, 0);
    // A time of day is carried on 30 December 1899, the zero day of date serials. Only its 09:30
    // counts, and it is joined to the day given separately.
    const DateTime start = DateTime::fromParts(1899, 12, 30, 9, 30, 0);
    // Unit "0" counts minutes, "1" hours and "2" days, all back from 09:30 on the 20th: 90 minutes
    // give 08:00, 2 hours give 07:30, and 2 days give the 18th at the same time. An amount of 0 is
    // the start itself.
    const struct {
        int amount;
        const char* unit;
        const char* at;
    } table[] = {{90, "0", "2026-12-20 08:00"}, {2, "1", "2026-12-20 07:30"}, {2, "2", "2026-12-18 09:30"}, {0, "0", "2026-12-20 09:30"}};
    for (const auto& row : table) {
        const DateTime at = ReminderTime(day, start, row.amount, QString::fromLatin1(row.unit));
        EXPECT_EQ(at.toString(QStringLiteral("yyyy-MM-dd HH:mm")), QString::fromLatin1(row.at)) << row.amount << row.unit;
        // Reading back has to find the unit as well as the amount: two hours return as 2 of "1",
        // not as 120 of "0", while 90 minutes stay minutes. The amount 0 is left out of the return
        // trip.
        if (row.amount) EXPECT_EQ(ReminderAmount(day, start, at), std::make_pair(row.amount, QString::fromLatin1(row.unit)));
    }
    // An unknown unit yields the day that stands for no reminder, and that value reads back as
    // amount 0 with an empty unit.
    EXPECT_EQ(ReminderTime(day, start, 5, QStringLiteral("9")).date(), NoReminderTime().date());
    EXPECT_EQ(ReminderAmount(day, start, NoReminderTime()), std::make_pair(0, QString()));
    // 27 bytes: thirteen characters of two bytes and one more of one, never half a character.
    EXPECT_EQ(GbkBeginning(QStringLiteral("上门检修打印机并更换硒鼓及清洁内部灰尘"), 27), QStringLiteral("上门检修打印机并更换硒鼓及"));
    // The one byte of the letter and thirteen characters of two bytes come to exactly 27, so the
    // same thirteen characters still fit behind it.
    EXPECT_EQ(GbkBeginning(QStringLiteral("a上门检修打印机并更换硒鼓及清"), 27), QStringLiteral("a上门检修打印机并更换硒鼓及"));
    // Without an end time only the start is written; with one, the end adds its time alone, since
    // both lie on the same day.
    EXPECT_EQ(ReminderText(day, start, std::nullopt, QStringLiteral("回访")), QStringLiteral("2026-12-20 09:30 回访"));
    EXPECT_EQ(ReminderText(day, start, DateTime::fromParts(1899, 12, 30, 11, 0, 0), QStringLiteral("回访")),
              QStringLiteral("2026-12-20 09:30～11:00 回访"));
}

// Opens the ledger form over the customers' seed data and adds the one equipment class that the
// typed lines use. The helpers act at two levels: line and listOf work on the form's datasets
// before or after a save, while units reads what the save left in the database.
class EquipmentLedgerTest : public CustomersTest {
protected:
    void SetUp() override
    {
        CustomersTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerProjectsModule();
        // Marked as a last-level class and as service equipment. The line helper types K1 as the
        // equipment number, so every test that adds lines depends on this row.
        direct(QStringLiteral("INSERT INTO TAF067 (ClsNo, ClsCd, ClsName, NoPath, LastClsMark, ServiceEquipmentMark, StopUseState) "
                              "VALUES ('K1', 'K1', '打印机', '/K1/', 1, 1, 1)"));
    }
    // The condition 1=1 lists every registration, so that a test can edit or delete one that was
    // already in the tables when the form opened.
    std::unique_ptr<TTBD007Form> open()
    {
        auto form = make<TTBD007Form>(1100, 700);
        form->RunQuery(TSqlCondition().sql(QStringLiteral("1=1")), false, true);
        return form;
    }
    // Posts the line to the form's dataset only; nothing reaches the database until the form
    // itself is posted. The quantity is a double because a part of a piece is allowed. The new
    // line stays the current one, which decides whose units are shown.
    void line(TTBD007Form& form, double num)
    {
        form.datasetDetail.Append();
        type(form.datasetDetail, "EquipmentNo", QStringLiteral("K1"));
        type(form.datasetDetail, "Num", Variant(num));
        form.datasetDetail.Post();
    }
    // "value/value" of the fields, one per row.
    static QStringList listOf(TDataSet& ds, std::initializer_list<const char*> fields)
    {
        QStringList out;
        // Walks to the end and leaves the cursor there, so a caller that goes on typing must first
        // move to the row it means. A null field comes out as empty text: a first unit without a
        // serial number reads "1/".
        for (ds.First(); !ds.Eof(); ds.Next()) {
            QStringList values;
            for (const char* f : fields) values << ds.FieldByName(QString::fromLatin1(f)).AsString().trimmed();
            out << values.join(u'/');
        }
        return out;
    }
    // Reads line mark, unit number within the line and system number. Joining with || gives null
    // as soon as one part is null, so this suits units whose system number is set; queries on
    // optional columns wrap them in COALESCE.
    QStringList units(const QString& reg)
    {
        return rows(QStringLiteral("SELECT TBD008RowMark || '/' || RowNo || '/' || EquipmentSysNo FROM TBD009 WHERE EquipmentRegNo = '%1' "
                                   "ORDER BY TBD008RowMark, RowNo").arg(reg));
    }
};

TEST_P(EquipmentLedgerTest, EveryPieceBegunIsAUnitThatKeepsItsNumber)
{
    auto form = open();
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "UserNo", QStringLiteral("1"));
    type(*form, "SplNo", QStringLiteral("C91"));
    // A begun piece counts as a whole one: 2.5 gives three units, numbered 1 to 3 within the line.
    line(*form, 2.5);
    // Taken from the server's clock, not the client's, because the line's default warranty is
    // compared with this day plus one year.
    const QDate today = GetServerDateTime(&dm->DBConn).date();
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("GuaranteeCourse")).AsDateTime().date(), today.addYears(1));
    EXPECT_EQ(post(*form), QString());
    const QString reg = text(QStringLiteral("SELECT EquipmentRegNo FROM TBD007"));
    const QStringList first = units(reg);
    ASSERT_EQ(first.size(), 3) << "2.5 pieces";
    // Neither value was typed: the registrar is the operator logged in, and the supplier's type is
    // filled in although only the supplier's number was given.
    EXPECT_EQ(text(QStringLiteral("SELECT RegManNo || '/' || SplTypeNo FROM TBD007")), dm->LoginInfo.HandlerNo.trimmed() + QStringLiteral("/GS"));

    // Saved again with a second line and one piece fewer: the units kept keep their numbers.
    ASSERT_TRUE(editRow(*form, "EquipmentRegNo", reg.toUtf8().constData()));
    // The first line goes from three units to two. Its third unit drops out, the first two must
    // come through with the numbers they had, and the line added below brings one new unit.
    form->datasetDetail.First();
    type(form->datasetDetail, "Num", Variant(2));
    form->datasetDetail.Post();
    line(*form, 1);
    EXPECT_EQ(post(*form), QString());
    const QStringList second = units(reg);
    ASSERT_EQ(second.size(), 3);
    EXPECT_EQ(second.mid(0, 2), first.mid(0, 2));
    // The comparison is with all three earlier numbers, so the number of the dropped third unit
    // may not be given out again either.
    EXPECT_FALSE(first.contains(second[2])) << "the new line's unit is numbered anew";

    // A unit a demand names: neither its piece nor the registration goes.
    direct(QStringLiteral("INSERT INTO TAD020 (ProjNo, EquipmentSn, RowMark, EquipmentNo, EquipmentSysNo) SELECT 'FW1', 1, 1, 'K1', "
                          "EquipmentSysNo FROM TBD009 WHERE EquipmentRegNo = '%1' AND TBD008RowMark = 1 AND RowNo = 2").arg(reg));
    ASSERT_TRUE(editRow(*form, "EquipmentRegNo", reg.toUtf8().constData()));
    form->datasetDetail.First();
    type(form->datasetDetail, "Num", Variant(1));
    form->datasetDetail.Post();
    EXPECT_TRUE(post(*form).contains(QStringLiteral("该单据的设备已存在维修记录，不能删除！")));
    // The refused save leaves the database as it was, with no unit removed and no number changed.
    EXPECT_EQ(units(reg), second);
    EXPECT_FALSE(deleteRow(*form, "EquipmentRegNo", reg.toUtf8().constData()).isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBD008 WHERE EquipmentRegNo = '%1'").arg(reg)), 2);
    // With the demand gone nothing holds the registration any more, so the same deletion that was
    // refused above now has to succeed.
    direct(QStringLiteral("DELETE FROM TAD020"));
    form->RunQuery(TSqlCondition().sql(QStringLiteral("1=1")), false, true);
    EXPECT_EQ(deleteRow(*form, "EquipmentRegNo", reg.toUtf8().constData()), QString());
    // The deletion takes the lines and the units with the registration, so all three tables end
    // empty.
    for (const char* table : {"TBD007", "TBD008", "TBD009"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))), 0) << table;
}

// Beside each line its units, one per piece begun, take the serial numbers, department, person and
// configuration typed on them; the save writes them on the units it makes. A serial number stands
// once in the whole ledger: another customer's, or twice in one registration, it is refused and emptied.
TEST_P(EquipmentLedgerTest, TheUnitsOfALineAreTypedBesideItAndASerialNumberStandsOnce)
{
    auto form = open();
    // A reference to the form's own dataset, which shows only the units of the current line: its
    // content changes whenever the line does. Within this test the name hides the fixture's units
    // method.
    TDataSet& units = form->Serials().Rows;
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "UserNo", QStringLiteral("1"));
    type(*form, "SplNo", QStringLiteral("C91"));
    line(*form, 2);
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("CalGuaranteeCourse")).AsString(), QStringLiteral("1年1天")) << "a year's warranty, read as the period rule reads it";
    EXPECT_EQ(listOf(units, {"RowNo", "PrdListNo"}), (QStringList{QStringLiteral("1/"), QStringLiteral("2/")}));
    // A unit's department and person are the customer's: the cells offer no other customer's.
    {
        TDBGrid* grid = form->Serials().Grid;
        // Both filters carry the 1 typed as the user of the registration, so a filter left open or
        // fixed on another customer fails here.
        for (const auto& [column, filter] : {std::pair{"UsedDept", "CustNo='1'"}, std::pair{"UsedMan", "CustNo='1'"}}) {
            TColumn* c = grid->Columns().FindColumnByField(QLatin1String(column));
            ASSERT_TRUE(c && c->Editor()) << column;
            // Creates the cell's editor directly, without opening the cell. The pointer frees each
            // one at the end of its round, before the grid is used again.
            std::unique_ptr<QWidget> editor(c->Editor()->Create(grid, grid->DataSource(), QLatin1String(column)));
            auto* box = qobject_cast<TvqDBLookUpComboBox2*>(editor.get());
            ASSERT_TRUE(box) << column;
            EXPECT_EQ(box->Filter(), QLatin1String(filter)) << column;
        }
    }
    units.First();
    type(units, "PrdListNo", QStringLiteral("SN-1"));
    // Moves on without a Post of its own. The list checked below still holds SN-1, so leaving a
    // unit's row must keep what was typed in it.
    units.Next();
    type(units, "PrdListNo", QStringLiteral("SN-2"));
    type(units, "CfgExp", QStringLiteral("双面打印"));
    units.Post();
    // Raising the quantity from 2 to 3 adds a third, empty unit. Rebuilding the units from scratch
    // would lose the two numbers already typed.
    form->datasetDetail.Edit();
    type(form->datasetDetail, "Num", Variant(3));
    form->datasetDetail.Post();
    EXPECT_EQ(listOf(units, {"RowNo", "PrdListNo"}), (QStringList{QStringLiteral("1/SN-1"), QStringLiteral("2/SN-2"), QStringLiteral("3/")}))
        << "the pieces typed stay";
    // The new line becomes the current one, so the units of the first line go out of sight but
    // stay part of the registration.
    line(*form, 1);
    EXPECT_EQ(units.RecordCount(), 1) << "the new line's unit alone";
    // SN-1 belongs to the first line, whose units are not shown now. The check for a repeated
    // number must therefore cover all lines, not only the rows in view.
    type(units, "PrdListNo", QStringLiteral("SN-1"));
    // Tries to save and returns the text of the last message box, or an empty text if none came
    // up. Earlier requests are cleared first so that an old message cannot pass for this one. It
    // uses EXPECT because the ASSERT macros need a function that returns nothing.
    const auto refused = [&] {
        boxes.requests.clear();
        form->Action(QStringLiteral("actPost"))->Execute();
        EXPECT_EQ(form->GetFormState(), FormStates::Append) << "the input stays";
        return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text;
    };
    EXPECT_EQ(refused(), QStringLiteral("序列号“SN-1”在本单据中重复，不能重复录入！"));
    // Only the offending number is emptied. The form is still in its append state, so a new number
    // can be typed and the same registration saved.
    EXPECT_TRUE(units.FieldByName(QStringLiteral("PrdListNo")).IsNull()) << "emptied for another";
    type(units, "PrdListNo", QStringLiteral("SN-3"));
    ASSERT_EQ(post(*form), QString());
    const QString reg = text(QStringLiteral("SELECT EquipmentRegNo FROM TBD007"));
    // A null in a || chain makes the whole result null, so the optional serial number and
    // configuration are shown as a dash. The mark before the first slash is the line's, the one
    // after it the unit's number within that line.
    EXPECT_EQ(rows(QStringLiteral("SELECT TBD008RowMark || '/' || RowNo || '/' || COALESCE(PrdListNo, '-') || '/' || COALESCE(CfgExp, '-') FROM TBD009 "
                                  "WHERE EquipmentRegNo = '%1' ORDER BY TBD008RowMark, RowNo").arg(reg)),
              (QStringList{QStringLiteral("1/1/SN-1/-"), QStringLiteral("1/2/SN-2/双面打印"), QStringLiteral("1/3/-/-"), QStringLiteral("2/1/SN-3/-")}));

    // Listed, the line's units show beside the list's lines.
    form->RunQuery(TSqlCondition().sql(QStringLiteral("1=1")), false, true);
    // Makes the first listed line current; the dataset of listed units follows it and then holds
    // that line's three units.
    form->dataSetResultDetail.First();
    EXPECT_EQ(form->dataSetResultDetail.FieldByName(QStringLiteral("CalGuaranteeCourse")).AsString(), QStringLiteral("1年1天"));
    EXPECT_EQ(listOf(form->Serials().Listed, {"RowNo", "PrdListNo"}),
              (QStringList{QStringLiteral("1/SN-1"), QStringLiteral("2/SN-2"), QStringLiteral("3/")}));

    // "输入序列号": the listed line's numbers change without an edit; a unit keeps its own number,
    // another unit's is refused naming its customer, and the dialog closes only on a number that stands.
    QString editorBox;
    // Takes the place of showing the dialog: the form hands over the editor it has built, and the
    // value returned counts as the dialog's result. It runs inside EditListedSerials, so the
    // checks in here happen there and not at this point.
    form->runSerialEditor = [&](TTBD007ListNumDialog& editor) {
        TDataSet& listed = editor.Units;
        EXPECT_EQ(editor.CountBox->text(), QStringLiteral("3"));
        listed.First();
        type(listed, "PrdListNo", QStringLiteral("SN-1"));
        // The unit being edited must be left out of the search for duplicates, or confirming an
        // unchanged number would fail on itself.
        EXPECT_TRUE(editor.Confirm()) << "its own number";
        // The third unit is the one without a number so far. SN-2 is held by the second unit of
        // the same line, so this confirmation has to fail and name the holder.
        listed.Last();
        type(listed, "PrdListNo", QStringLiteral("SN-2"));
        boxes.requests.clear();
        EXPECT_FALSE(editor.Confirm());
        editorBox = boxes.requests.isEmpty() ? QString() : boxes.requests.last().text;
        type(listed, "PrdListNo", QStringLiteral("SN-7"));
        // Returns OK only if the last number is accepted; otherwise the form sees a cancelled
        // dialog and the check on EditListedSerials fails.
        return editor.Confirm() ? mrOk : mrCancel;
    };
    ASSERT_TRUE(form->Serials().EditButton->isEnabled());
    EXPECT_TRUE(form->EditListedSerials());
    EXPECT_TRUE(editorBox.startsWith(QStringLiteral("该序列号已被客户'"))) << editorBox.toStdString();
    EXPECT_EQ(listOf(form->Serials().Listed, {"RowNo", "PrdListNo"}),
              (QStringList{QStringLiteral("1/SN-1"), QStringLiteral("2/SN-2"), QStringLiteral("3/SN-7")}));

    // Another customer's registration cannot take SN-2; changed in an edit, the number moves.
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "UserNo", QStringLiteral("1"));
    type(*form, "SplNo", QStringLiteral("C91"));
    line(*form, 1);
    // SN-2 is already saved in the first registration, while this one has a single unit. The
    // conflict is thus found in the stored ledger, and the text differs from the one for a number
    // repeated within the same registration.
    type(units, "PrdListNo", QStringLiteral("SN-2"));
    const QString other = refused();
    EXPECT_TRUE(other.startsWith(QStringLiteral("序列号“SN-2”已被客户“"))) << other.toStdString();
    boxes.answers = {IDOK, IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();
    ASSERT_TRUE(editRow(*form, "EquipmentRegNo", reg.toUtf8().constData()));
    form->datasetDetail.First();
    units.First();
    type(units, "PrdListNo", QStringLiteral("SN-9"));
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT PrdListNo FROM TBD009 WHERE EquipmentRegNo = '%1' AND TBD008RowMark = 1 AND RowNo = 1").arg(reg)),
              QStringLiteral("SN-9"));
    // Still three units of the first line and one of the second: the changed number was written on
    // the existing unit, and no unit was added for it.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBD009 WHERE EquipmentRegNo = '%1'").arg(reg)), 4);
}

// The ledger's query: a serial number alone decides; one line in warranty today lists its
// registration though its others expired; a day range of one day holds a line starting that day;
// a range ending before it starts is refused.
TEST_P(EquipmentLedgerTest, TheQueryFindsRegistrationsByTheirLinesAndUnits)
{
    const QDate today = GetServerDateTime(&dm->DBConn).date();
    // Days written as the program writes them: bound, not typed into the statement.
    const auto at = [](const QDate& d) { return Variant(DateTime::fromQDate(d)); };
    // R1 was registered three years ago and has a memo; R2 was registered today and has none. The
    // day ranges and the memo condition below tell the two apart by this.
    bills::execute(dm->DBConn,
                   QStringLiteral("INSERT INTO TBD007 (EquipmentRegNo, UserNo, RegDt, RegManNo, SplNo, SplTypeNo, Memo) VALUES "
                                  "('R1', '1', :D1, '0001', 'C91', 'GS', '机房一楼'), ('R2', '2', :D2, '0001', 'C91', 'GS', NULL)"),
                   {{QStringLiteral("D1"), at(today.addYears(-3))}, {QStringLiteral("D2"), at(today)}});
    // R1 has one line that expired two years ago and one running from ten days ago to 300 days
    // ahead. R2's single line has fixed days, 1 May to 1 June 2026, so the expectations on
    // warranty hold only while the server's day is later than that.
    bills::execute(dm->DBConn,
                   QStringLiteral("INSERT INTO TBD008 (EquipmentRegNo, EquipmentNo, RowNo, RowMark, Num, GuaranteeStartDt, GuaranteeCourse) VALUES "
                                  "('R1', 'K1', 1, 1, 1, :S1, :E1), ('R1', 'K1', 2, 2, 1, :S2, :E2), ('R2', 'K1', 1, 1, 1, :S3, :E3)"),
                   {{QStringLiteral("S1"), at(today.addYears(-3))}, {QStringLiteral("E1"), at(today.addYears(-2))},
                    {QStringLiteral("S2"), at(today.addDays(-10))}, {QStringLiteral("E2"), at(today.addDays(300))},
                    {QStringLiteral("S3"), at(QDate(2026, 5, 1))}, {QStringLiteral("E3"), at(QDate(2026, 6, 1))}});
    direct(QStringLiteral("INSERT INTO TBD009 (EquipmentRegNo, TBD008RowMark, RowNo, EquipmentSysNo, PrdListNo, StopUseState) VALUES "
                          "('R1', 1, 1, '901', 'XK-77', 1)"));
    auto form = open();
    TLedgerQuery& q = form->Query();
    // Builds the condition from the controls as they stand, runs it and returns the registrations
    // found. Controls keep their values between calls, so each step has to clear what it no longer
    // wants. The message is streamed only on a failure, so last() is not called on an empty list.
    const auto found = [&] {
        boxes.requests.clear();
        form->RunQuery(form->GetStartCondition(), false, true);
        EXPECT_TRUE(boxes.requests.isEmpty()) << boxes.requests.last().text.toStdString();
        return listOf(form->datasetResult, {"EquipmentRegNo"});
    };
    // Registered these days: R2 alone; up to a year ago: R1 alone.
    q.RegDays.from->setDate(today.addDays(-1));
    q.RegDays.to->setDate(today);
    EXPECT_EQ(found(), QStringList{QStringLiteral("R2")});
    // An empty first day leaves the range open at the start. R1, three years old, lies before the
    // limit of a year ago; R2, registered today, does not.
    q.RegDays.from->clearDate();
    q.RegDays.to->setDate(today.addYears(-1));
    EXPECT_EQ(found(), QStringList{QStringLiteral("R1")});
    q.RegDays.to->setDate(today);
    // K-7 is a piece from the middle of XK-77, so a part of a serial number is enough to find its
    // registration.
    q.ListNo->setText(QStringLiteral("K-7"));
    EXPECT_EQ(found(), QStringList{QStringLiteral("R1")}) << "the serial number outside the days";
    // Has to be emptied before the warranty choices are tried, because a serial number decides
    // alone and would hide their effect.
    q.ListNo->clear();
    q.InWarranty[1]->setChecked(true);
    EXPECT_EQ(found(), QStringList{QStringLiteral("R1")}) << "its second line covers today";
    // The expired choice asks for a line that has ended. R1 has one beside its running line, so it
    // is listed under both choices, and R2 is listed for its only line.
    q.InWarranty[2]->setChecked(true);
    EXPECT_EQ(found(), (QStringList{QStringLiteral("R1"), QStringLiteral("R2")}));
    // "用户名称:" offers the listed customers; one chosen shows its rows alone, "All 全部" all again.
    QComboBox* users = form->UserFilter;
    ASSERT_TRUE(users);
    ASSERT_EQ(users->count(), 3);
    EXPECT_EQ(users->itemText(0), QStringLiteral("All 全部"));
    // Setting the index from code does not emit activated, which Qt sends only when the user
    // chooses, so the signal is emitted by hand after each change.
    users->setCurrentIndex(users->findData(QStringLiteral("2")));
    emit users->activated(users->currentIndex());
    EXPECT_EQ(listOf(form->datasetResult, {"EquipmentRegNo"}), QStringList{QStringLiteral("R2")});
    users->setCurrentIndex(0);
    emit users->activated(0);
    EXPECT_EQ(form->datasetResult.RecordCount(), 2);
    // The first choice takes the warranty restriction away again, so that the start days below act
    // without it.
    q.InWarranty[0]->setChecked(true);
    // The same day at both ends is a valid range and includes that day, the one on which R2's line
    // starts. Neither line of R1 starts then.
    q.WarrantyStart.from->setDate(QDate(2026, 5, 1));
    q.WarrantyStart.to->setDate(QDate(2026, 5, 1));
    EXPECT_EQ(found(), QStringList{QStringLiteral("R2")});
    q.WarrantyStart.from->setDate(QDate(2026, 5, 2));
    // The last day is still 1 May, one day before the new first day. The refusal comes while the
    // condition is built, before any query runs.
    EXPECT_THROW(form->GetStartCondition(), Exception);
    // Both ends are emptied, or the reversed range would make the next call throw again.
    q.WarrantyStart.from->clearDate();
    q.WarrantyStart.to->clearDate();
    // Matches a part of R1's memo, 机房一楼. R2's memo is null and does not match.
    q.Memo->setText(QStringLiteral("一楼"));
    EXPECT_EQ(found(), QStringList{QStringLiteral("R1")});
}

TEST_P(EquipmentLedgerTest, AWarrantyEndsNoEarlierThanItStartsOnEveryLine)
{
    auto form = open();
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "UserNo", QStringLiteral("1"));
    type(*form, "SplNo", QStringLiteral("C91"));
    line(*form, 1);
    form->datasetDetail.First();
    // Only the end of the warranty is wrong, by one day. The line itself still posts to the
    // dataset; the refusal is expected when the form is saved.
    type(form->datasetDetail, "GuaranteeStartDt", Variant(DateTime::fromParts(2026, 12, 2, 0, 0, 0)));
    type(form->datasetDetail, "GuaranteeCourse", Variant(DateTime::fromParts(2026, 12, 1, 0, 0, 0)));
    form->datasetDetail.Post();
    // A second, valid line becomes the current one, so a check that looked only at the current
    // line would let the first one through.
    line(*form, 1);
    EXPECT_EQ(post(*form), failed(QStringLiteral("\"保修截止日期\"必须大于\"保修起始日期\"!")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBD007")), 0);
}

// A ledger an older program kept (registrations by number, lines by identity, units by
// serial number naming their line's identity) opens with this one: its rows stay, and
// the registration saves again with its units and numbers, a new line's unit and a new
// registration's numbered past every unit kept.
TEST_P(EquipmentLedgerTest, ALedgerOfAnOlderProgramOpensAndSavesAgain)
{
    // Here a line is known by its identity and a unit by its serial number, with no row marks at
    // all. TAD041 is a different table under a name the present schema also uses, so it has to be
    // replaced and not extended.
    const schema::Schema older = schema::Schema::parse(QStringLiteral(
        "table TBD007\n  EquipmentRegNo text(20) key\n  UserNo text(20)\n"
        "table TBD008\n  detail of TBD007\n  ID identity\n  EquipmentRegNo text(20)\n  EquipmentNo text(20)\n"
        "  Num decimal(18,4) default 0\n  GuaranteeStartDt datetime\n  GuaranteeCourse datetime\n  index EquipmentRegNo\n"
        "table TBD009\n  PrdListNo text(50) key\n  TBD008ID int\n  UsedDept text(20)\n  UsedMan text(20)\n  EquipmentSysNo text(20)\n"
        "  StopUseState bit default 1\n"
        "table TAD041\n  BankrollTypeNo text(20) key\n  BankrollTypeName text(100)\n  NoPath text(400)\n"));
    // The client goes first and the server second, so that neither holds the tables while they are
    // dropped and made again.
    dm.reset();
    m_server->stop();
    // Units go before lines and lines before registrations, so no table is dropped while one that
    // depends on it is left. Each name must also occur in the older schema text, because the
    // result of its lookup is dereferenced unchecked.
    for (const char* table : {"TBD009", "TBD008", "TBD007", "TAD041"}) {
        direct(QStringLiteral("DROP TABLE %1%2").arg(QLatin1String(table), isPg() ? QStringLiteral(" CASCADE") : QString()));
        db->executeScript(schema::createTableDdl(backend(), *older.table(QString::fromLatin1(table))));
    }
    direct(QStringLiteral("INSERT INTO TBD007 (EquipmentRegNo, UserNo) VALUES ('R1', '1')"));
    // The identities 5 and 9 leave a gap on purpose for the checks below: the lines must come out
    // with the marks 1 and 2, taken from their order and not from the identity.
    direct(QStringLiteral("INSERT INTO TBD008 (ID, EquipmentRegNo, EquipmentNo, Num, GuaranteeStartDt, GuaranteeCourse) VALUES "
                          "(5, 'R1', 'K1', 2, '2026-01-05 00:00:00.000', '2027-01-05 00:00:00.000'), "
                          "(9, 'R1', 'K1', 1, '2026-01-05 00:00:00.000', '2027-01-05 00:00:00.000')"));
    // SN-A has no system number and is entered after SN-B, so the upgrade has both a number to
    // supply and an order to settle. The highest number kept is 30.
    direct(QStringLiteral("INSERT INTO TBD009 (PrdListNo, TBD008ID, EquipmentSysNo, StopUseState) VALUES "
                          "('SN-B', 5, '12', 1), ('SN-A', 5, NULL, 1), ('SN-D', 9, '30', 1)"));
    // Without the stored counter, the next number can only come from the units themselves. A
    // counter left over from the fixture could hide a wrong start.
    direct(QStringLiteral("DELETE FROM NumberCounter WHERE CounterKey = 'inc|tbd009'"));
    // Records the version just before the one that introduced the row keys, so that opening the
    // account set runs that step and those after it.
    direct(QStringLiteral("DELETE FROM SchemaVersion WHERE Version >= %1").arg(schema::EquipmentRowKeysSchemaVersion));
    direct(QStringLiteral("INSERT INTO SchemaVersion (Version, AppliedAt) VALUES (%1, '2026-12-01 00:00:00.000')")
               .arg(schema::EquipmentRowKeysSchemaVersion - 1));
    // PostgreSQL drops a table's grants together with the table, so the recreated ones must be
    // granted to the server's role again before the server connects. Where no separate role is
    // used there is nothing to restore.
    if (isPg() && !serverRole().isEmpty())
        schema::securePostgresAccountSet(*db, serverRole(), qEnvironmentVariable("ORVIA_PG_VERIFIER_ROLE"));

    startServer(serverConfig()); // one that has not opened the account set yet
    // The data module was released above, so a new one is set up step by step: connection,
    // operator, login and phrases. The forms opened later take the operator's number from
    // LoginInfo.
    dm = std::make_unique<TDM>();
    dm->DBConn.SetConnectionString(connectionString());
    dm->DBConn.ForceLocal = false;
    dm->DBConn.Open();
    dm->LoginInfo.LoginID = 1;
    dm->LoginInfo.HandlerNo = QString::fromLatin1(seed::seeded::SuperUserEmpNo);
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
    dm->Phrases = std::make_shared<TPhrase>(dm->DBConn);
    EXPECT_EQ(schema::installedVersion(*db), schema::AccountSetSchemaVersion);
    // The query names columns that the older table did not have, so it can run at all only if the
    // table was replaced.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAD041 WHERE SellBN IS NULL AND EquipmentRegRowMark IS NULL")), 0)
        << "the older asset-class table gave way to the delivery links";
    EXPECT_EQ(rows(QStringLiteral("SELECT PrdListNo || '/' || TBD008RowMark || '/' || RowNo || '/' || EquipmentSysNo FROM TBD009 "
                                  "ORDER BY PrdListNo")),
              (QStringList{QStringLiteral("SN-A/1/1/31"), QStringLiteral("SN-B/1/2/12"), QStringLiteral("SN-D/2/1/30")}));

    auto form = open();
    ASSERT_TRUE(editRow(*form, "EquipmentRegNo", "R1"));
    EXPECT_EQ(form->datasetDetail.RecordCount(), 2);
    // The older program kept no registration day, registrar nor supplier: the one saving it again gives them.
    type(*form, "RegDt", Variant(DateTime::fromParts(2026, 1, 5, 0, 0, 0)));
    type(*form, "RegManNo", dm->LoginInfo.HandlerNo);
    type(*form, "SplTypeNo", QStringLiteral("GS"));
    type(*form, "SplNo", QStringLiteral("C91"));
    line(*form, 1);
    EXPECT_EQ(post(*form), QString());
    // The four units show that saving again renumbers nothing that was there; the added line's
    // unit takes 32, following the 31 given in the upgrade.
    EXPECT_EQ(units(QStringLiteral("R1")),
              (QStringList{QStringLiteral("1/1/31"), QStringLiteral("1/2/12"), QStringLiteral("2/1/30"), QStringLiteral("3/1/32")}));
    // The new line's identity must lie beyond the 9 carried over, so the identity sequence has to
    // continue after the rows that were kept.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBD008 WHERE EquipmentRegNo = 'R1' AND ID > 9")), 1);

    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "UserNo", QStringLiteral("1"));
    type(*form, "SplNo", QStringLiteral("C91"));
    line(*form, 1);
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(rows(QStringLiteral("SELECT EquipmentSysNo FROM TBD009 WHERE EquipmentRegNo <> 'R1'")), QStringList{QStringLiteral("33")});
}

// Equipment registered from sales deliveries: only approved, active deliveries with lines of
// service equipment no registration holds are offered, under their end customer (the order's
// direct customer first); two customers are not marked together; lines of one product become
// one line of their summed quantity, a year of warranty from the delivery day, their units
// numbered with the serials the goods left with. Saved, the lines are no longer offered; the
// registration deleted, they are again.
TEST_P(EquipmentLedgerTest, ARegistrationIsMadeFromTheDeliveriesOfOneEndCustomer)
{
    // Unlike K1, this class is not marked as service equipment, so the paper delivered below must
    // not become a line of the registration.
    direct(QStringLiteral("INSERT INTO TAF067 (ClsNo, ClsCd, ClsName, NoPath, LastClsMark, ServiceEquipmentMark, StopUseState) "
                          "VALUES ('K2', 'K2', '纸张', '/K2/', 1, 0, 1)"));
    direct(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, PrdClsNo) VALUES ('P1', 'p1', '激光打印机', 'K1'), "
                          "('P2', 'p2', '针式打印机', 'K1'), ('P3', 'p3', 'A4纸', 'K2')"));
    // The order is placed by customer 1 but names customer 2 as the direct customer. A delivery
    // that comes from it belongs to customer 2 in the ledger.
    direct(QStringLiteral("INSERT INTO TBB001 (BlKindNo, BlNo, ComNo, CAUnitNo, DirectCustNo) VALUES ('TBB001', 'DD1', 'C91', '1', '2')"));
    // XH1 leads back to the order DD1. XH2 has no order and so falls to its own customer 1. XH3
    // differs from XH2 only in its processing state and must not be offered.
    direct(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, OperationDt, ComNo, CAUnitNo, BlProcStateNo, BlActStateNo, ShiftToBlKindNo, "
                          "ShiftToBN) VALUES ('TBC003', 'XH1', '2026-12-10 00:00:00', 'C91', '1', 'REA', 'Active', 'TBB001', 'DD1'), "
                          "('TBC003', 'XH2', '2026-12-11 00:00:00', 'C91', '1', 'REA', 'Active', NULL, NULL), "
                          "('TBC003', 'XH3', '2026-12-11 00:00:00', 'C91', '1', 'MAK', 'Active', NULL, NULL)"));
    // XH1 holds P1 twice, with 1 and 2 pieces, which have to be summed; the paper in row 3 is to
    // be left out, and P2 stands on a line of its own.
    direct(QStringLiteral("INSERT INTO TBC004 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num) VALUES "
                          "('TBC003', 'XH1', 1, 1, 'P1', 1), ('TBC003', 'XH1', 2, 2, 'P1', 2), ('TBC003', 'XH1', 3, 3, 'P3', 5), "
                          "('TBC003', 'XH1', 4, 4, 'P2', 1), ('TBC003', 'XH2', 1, 1, 'P1', 1), ('TBC003', 'XH3', 1, 1, 'P1', 1)"));
    direct(QStringLiteral("INSERT INTO TBC015 (BlKindNo, BlNo, ComNo, ShiftToBlKindNo, ShiftToBN) VALUES ('TBC015', 'CK1', 'C91', 'TBC003', 'XH1')"));
    // Only the two P1 rows left the warehouse on this document. P2 has no row here, so its unit
    // has no serial number to take over.
    direct(QStringLiteral("INSERT INTO TBC016 (BlKindNo, BlNo, RowMark, PrdWithinNo, Num, ShiftToBlKindNo, ShiftToBN, ShiftToBlRowMark) VALUES "
                          "('TBC015', 'CK1', 1, 'P1', 1, 'TBC003', 'XH1', 1), ('TBC015', 'CK1', 2, 'P1', 2, 'TBC003', 'XH1', 2)"));
    direct(QStringLiteral("INSERT INTO TBC025 (BlKindNo, BlNo, RowMark, PrdWithinNo, ListNo, OutInMark) VALUES "
                          "('TBC015', 'CK1', 1, 'P1', 'SN-1', -1), ('TBC015', 'CK1', 2, 'P1', 'SN-2', -1), ('TBC015', 'CK1', 2, 'P1', 'SN-3', -1)"));

    auto form = open();
    QStringList offered;
    QString refusal;
    // Runs the import once with the given deliveries marked and returns whether it went through;
    // an empty list looks at the offer and cancels. What was offered and the last message are left
    // in the two variables above, overwritten by each call.
    const auto pick = [&](const QStringList& marked) {
        // The hook stays on the form after this call returns, so it keeps its own copy of the
        // marked numbers and does not refer to the parameter.
        form->runPicker = [&, marked](TvqDialog& d) {
            auto& dlg = static_cast<TTBD007_XHImportForm&>(d);
            EXPECT_FALSE(dlg.Conditions.company->Value().isEmpty() && dlg.isVisible());
            // Typed into the condition window the dialog opens with.
            dlg.Conditions.company->SetValue(QStringLiteral("C91"));
            dlg.Conditions.from->setDate(QDate(2026, 12, 1));
            dlg.Conditions.to->setDate(QDate(2026, 12, 31));
            return asUser<TTBD007_XHImportForm>([&, marked](TTBD007_XHImportForm& dlg) {
                query(dlg);
                offered = listOf(dlg.ImportMasterEx, {"BlNo", "FDirectCustNm"});
                while (dlg.MarkedCount() > 0) dlg.MarkTitleClick();
                // Cleared only after the marks are taken off, so that the message kept below comes
                // from marking the wanted deliveries.
                boxes.requests.clear();
                // A number that is not in the list is passed over silently, so a caller has to
                // check the offered deliveries itself.
                for (const QString& no : marked)
                    if (dlg.ImportMasterEx.Locate(QStringLiteral("BlNo"), Variant(no))) dlg.ToggleCurrentMark();
                refusal = boxes.requests.isEmpty() ? QString() : boxes.requests.last().text;
                (marked.isEmpty() ? dlg.btnActionCancel : dlg.btnActionImport)->click();
            })(dlg);
        };
        return form->ActFromTBC003Execute();
    };

    // XH1 is marked first and settles the customer. XH2 belongs to another and is refused, but the
    // mark on XH1 stands and the import goes on with it alone.
    ASSERT_TRUE(pick({QStringLiteral("XH1"), QStringLiteral("XH2")}));
    EXPECT_EQ(offered, (QStringList{QStringLiteral("XH1/乙公司"), QStringLiteral("XH2/甲公司")}));
    EXPECT_EQ(refusal, QStringLiteral("必须选择相同的用户数据！"));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("UserNo")).AsString().trimmed(), QStringLiteral("2"));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("SplNo")).AsString().trimmed(), QStringLiteral("C91"));
    // The two P1 rows become one line of 1 + 2 = 3 pieces, and the paper does not appear.
    EXPECT_EQ(listOf(form->datasetDetail, {"PrdWithinNo", "Num"}), (QStringList{QStringLiteral("P1/3"), QStringLiteral("P2/1")}));
    form->datasetDetail.First();
    // The warranty starts on the day of the delivery, 10 December, and not on the server's day as
    // it does for a line typed by hand.
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("GuaranteeStartDt")).AsDateTime().date(), QDate(2026, 12, 10));
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("GuaranteeCourse")).AsDateTime().date(), QDate(2027, 12, 10));
    auto* grid = form->findChild<TDBGrid*>(QStringLiteral("gridDetail"));
    ASSERT_TRUE(grid);
    EXPECT_TRUE(grid->Columns().FindColumnByField(QStringLiteral("Num"))->ReadOnly()) << "the deliveries' quantities stay";
    EXPECT_FALSE(grid->Columns().FindColumnByField(QStringLiteral("GuaranteeCourse"))->ReadOnly());
    EXPECT_EQ(post(*form), QString());

    const QString reg = text(QStringLiteral("SELECT EquipmentRegNo FROM TBD007"));
    // Each delivery row is linked by itself, so rows 1 and 2 both lead to the summed P1 line. Row
    // 3, the paper, has no link.
    EXPECT_EQ(rows(QStringLiteral("SELECT K.SellBN || '/' || K.SellBillRowMark || '/' || L.PrdWithinNo FROM TAD041 K INNER JOIN TBD008 L "
                                  "ON L.EquipmentRegNo = K.EquipmentRegNo AND L.RowMark = K.EquipmentRegRowMark ORDER BY K.SellBillRowMark")),
              (QStringList{QStringLiteral("XH1/1/P1"), QStringLiteral("XH1/2/P1"), QStringLiteral("XH1/4/P2")}));
    // The three P1 units carry the serial numbers of both warehouse rows in turn; the P2 unit is
    // made all the same, without one.
    EXPECT_EQ(rows(QStringLiteral("SELECT COALESCE(S.PrdListNo, '-') FROM TBD009 S INNER JOIN TBD008 L ON L.EquipmentRegNo = S.EquipmentRegNo "
                                  "AND L.RowMark = S.TBD008RowMark ORDER BY L.RowNo, S.RowNo")),
              (QStringList{QStringLiteral("SN-1"), QStringLiteral("SN-2"), QStringLiteral("SN-3"), QStringLiteral("-")}));

    // Changed later, what the deliveries gave stays.
    ASSERT_TRUE(editRow(*form, "EquipmentRegNo", reg.toUtf8().constData()));
    // The columns must be locked again when a saved registration is opened, not only straight
    // after the import.
    EXPECT_TRUE(grid->Columns().FindColumnByField(QStringLiteral("Num"))->ReadOnly());
    EXPECT_TRUE(grid->Columns().FindColumnByField(QStringLiteral("PrdWithinNo"))->ReadOnly());
    EXPECT_FALSE(grid->Columns().FindColumnByField(QStringLiteral("GuaranteeCourse"))->ReadOnly());
    // A quantity changed past the form is refused by the server; a date is saved.
    form->datasetDetail.First();
    // Writes the field directly and so gets past the read-only column, which binds only the grid.
    // The rule therefore has to be kept by the save as well.
    form->datasetDetail.Edit();
    form->datasetDetail.FieldByName(QStringLiteral("Num")).SetValue(Variant(5));
    form->datasetDetail.Post();
    EXPECT_TRUE(post(*form).contains(QStringLiteral("该设备台帐由销货单转入，只能修改保修日期、出库日期和备注！")));
    // Drops the refused quantity, so that the next edit starts from the saved rows and contains
    // nothing but the date.
    form->Cancel(false);
    ASSERT_TRUE(editRow(*form, "EquipmentRegNo", reg.toUtf8().constData()));
    form->datasetDetail.First();
    type(form->datasetDetail, "GuaranteeCourse", Variant(DateTime::fromParts(2028, 12, 10, 0, 0, 0)));
    form->datasetDetail.Post();
    EXPECT_EQ(post(*form), QString());
    // The P1 line still has its 3 pieces: neither the refused 5 nor the saved date changed the
    // quantity.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBD008 WHERE Num = 3")), 1);

    // Registered, XH1 is offered no more; the registration deleted, it is again.
    EXPECT_FALSE(pick({}));
    EXPECT_EQ(offered, QStringList{QStringLiteral("XH2/甲公司")});
    form->RunQuery(TSqlCondition().sql(QStringLiteral("1=1")), false, true);
    EXPECT_EQ(deleteRow(*form, "EquipmentRegNo", reg.toUtf8().constData()), QString());
    // The links go with the registration. They are what keeps a delivery from being offered, so a
    // link left behind would block XH1 for good.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAD041")), 0);
    EXPECT_FALSE(pick({}));
    EXPECT_EQ(offered, (QStringList{QStringLiteral("XH1/乙公司"), QStringLiteral("XH2/甲公司")}));
}

} // namespace

// The warranty and reminder tests are plain TESTs that need no database, so they run once and take
// no part in this.
ORVIA_BOTH_BACKENDS(EquipmentLedgerTest);
