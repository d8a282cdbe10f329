// Travel itineraries as a user keeps them from the "费用管理" menu: the city
// dialog makes the legs from the cities chosen in order, the times are typed
// on the legs, and the save writes the stays between them and a final stay
// when the trip does not end where it began. A leg may start the minute the
// one before arrives, not earlier; a removed leg gives its stay up while the
// stay before it is kept and leads on; what a claim's receipt names stays.
#include "tests/modules/ModuleFormsFixture.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "framework/forms/TvqCodeInputDialog.h"
#include "modules/expenses/ExpensesModule.h"
#include "modules/expenses/claims/TTCA004_BillDetailForm.h"
#include "modules/expenses/travel/TTCA005Form.h"
#include "modules/expenses/travel/TTCA024Form.h"
#include "platform/core/Currency.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/dialogs/pick/PickRegistry.h"
#include "framework/dialogs/pick/TPickDialog.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Screenshot.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRect>
#include <QTest>

#include <tuple>

using namespace orvia;
using namespace orvia::modules::expenses;
using namespace orvia::testing;

namespace {

// Beijing, Tianjin and Zhejiang of the demo's areas.
const QString A = QStringLiteral("0201"), B = QStringLiteral("0202"), C = QStringLiteral("0102");

class TravelItinerariesTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerExpensesModule();
        schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
        std::unique_ptr<QWidget> widget(OpenObjectFormByCode(*dm, QStringLiteral("TCA024"), -1));
        form.reset(qobject_cast<TTCA024Form*>(widget.get()));
        if (form) widget.release();
        ASSERT_TRUE(form);
        form->resize(1000, 700);
        form->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        form.reset();
        ModuleFormsTest::TearDown();
    }
    static DateTime at(int day, int hour, int minute) { return DateTime::fromParts(2026, 12, day, hour, minute, 0); }
    // The route chosen in the city dialog, then each leg's departure and arrival typed.
    void route(const QStringList& cities, const std::vector<std::pair<DateTime, DateTime>>& times)
    {
        form->runCityDialog = [&](TTCA024_CityMutiSelect& d) {
            d.SetChosen(cities);
            return int(mrOk);
        };
        form->PickRouteCities();
        size_t i = 0;
        for (form->Legs.First(); !form->Legs.Eof() && i < times.size(); form->Legs.Next(), ++i) {
            type(form->Legs, "StartTime", Variant(times[i].first));
            type(form->Legs, "EndTime", Variant(times[i].second));
            form->Legs.Post();
        }
    }
    QString newTrip(const char* name, const QStringList& cities, const std::vector<std::pair<DateTime, DateTime>>& times)
    {
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(*form, "TravelName", Variant(QString::fromUtf8(name)));
        type(*form, "TravelManNo", Variant(QStringLiteral("0003,0004")));
        route(cities, times);
        return post(*form);
    }
    QString tripNo(const char* name) { return text(QStringLiteral("SELECT TravelNo FROM TCA024 WHERE TravelName = '%1'").arg(QString::fromUtf8(name))); }
    // ListSn, start city, end city (or "-"), and whether the row has its end time, per path row.
    QStringList paths(const QString& trip)
    {
        return rows(QStringLiteral("SELECT ListSn, StartCity, COALESCE(EndCity, '-'), CASE WHEN EndTime IS NULL THEN 'open' ELSE 'closed' END FROM TCA025 "
                                   "WHERE AscrpTravelNo = '%1' ORDER BY ListSn")
                        .arg(trip));
    }
    std::unique_ptr<TTCA024Form> form;
};

TEST_P(TravelItinerariesTest, TheCityDialogMakesTheLegsAndTheSaveWritesTheStaysBetweenThem)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("差旅行程设置"));
    ASSERT_EQ(newTrip("天津出差", {A, B, A}, {{at(1, 8, 0), at(1, 9, 30)}, {at(3, 17, 0), at(3, 18, 30)}}), QString());
    EXPECT_EQ(paths(tripNo("天津出差")), (QStringList{"1 | " + A + " | " + B + " | closed", "2 | " + B + " | - | closed", "3 | " + B + " | " + A + " | closed"}))
        << "A→B→A: legs 1 and 3, the stay 2 in B, no final stay";
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(DaySum AS VARCHAR(5)) || IFExpenseNm FROM VCA024 WHERE TravelName = '天津出差'")), QStringLiteral("3未报销"));
    // The list gives the span as one text and the travellers by name.
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("TravelName"), Variant(QStringLiteral("天津出差"))));
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("StartEndTime")).AsString(), QStringLiteral("2026-12-01 08:00 - 2026-12-03 18:30"));
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("TravelManName")).DisplayText(),
              text(QStringLiteral("SELECT A.EmpNm || ',' || B.EmpNm FROM TAF074 A, TAF074 B WHERE A.EmpNo = '0003' AND B.EmpNo = '0004'")));
    EXPECT_FALSE(form->datasetResult.FieldByName(QStringLiteral("TravelManNo")).Visible());

    ASSERT_EQ(newTrip("浙江出差", {A, C}, {{at(5, 8, 0), at(5, 12, 0)}}), QString());
    EXPECT_EQ(paths(tripNo("浙江出差")), (QStringList{"1 | " + A + " | " + C + " | closed", "2 | " + C + " | - | open"}))
        << "a one-way trip ends in a stay without its end";

    // The next leg may leave the minute the last one arrived, not before; it must arrive after it leaves.
    const struct {
        const char* name;
        DateTime departs, arrives;
        const char* refusal;
    } seconds[] = {
        {"早一分钟", at(7, 9, 29), at(7, 11, 0), "北京→天津开始时间小于上一条差旅路径的结束时间！"},
        {"原地不动", at(7, 9, 30), at(7, 9, 30), "北京→天津开始时间大于等于结束时间！"},
        {"到达即出发", at(7, 9, 30), at(7, 11, 0), ""},
    };
    for (const auto& c : seconds) {
        const QString message = newTrip(c.name, {C, A, B}, {{at(7, 8, 0), at(7, 9, 30)}, {c.departs, c.arrives}});
        if (*c.refusal) EXPECT_TRUE(message.endsWith(QString::fromUtf8(c.refusal))) << message.toStdString();
        else EXPECT_EQ(message, QString());
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCA024")), 2 + 3) << "the demo's two trips and three of the five typed";
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*form, "TravelNo", tripNo("天津出差").toUtf8().constData()));
    EXPECT_EQ(form->Legs.RecordCount(), 2) << "the legs, not the stay";
    QWidget* input = form->InputDialog();
    saveScreenshot(input && input->isVisible() ? input : form.get(), QStringLiteral("itinerary-form"));
}

TEST_P(TravelItinerariesTest, ARemovedLegGivesItsStayUpTheStayBeforeItLeadsOnAndClaimedRowsStay)
{
    ASSERT_EQ(newTrip("三城", {A, B, C, A}, {{at(1, 8, 0), at(1, 9, 0)}, {at(2, 8, 0), at(2, 12, 0)}, {at(4, 8, 0), at(4, 12, 0)}}), QString());
    const QString trip = tripNo("三城");
    const QString stayB = text(QStringLiteral("SELECT TravelPathNo FROM TCA025 WHERE AscrpTravelNo = '%1' AND ListSn = 2").arg(trip));
    ASSERT_EQ(paths(trip).size(), 5);

    // B→C goes: the legs chain to A→B, B→A; the stay in B is kept and now waits until the way back.
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*form, "TravelNo", trip.toUtf8().constData()));
    form->Legs.First();
    form->Legs.Next();
    ASSERT_TRUE(form->DeleteLeg());
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(paths(trip), (QStringList{"1 | " + A + " | " + B + " | closed", "2 | " + B + " | - | closed", "3 | " + B + " | " + A + " | closed"}));
    EXPECT_EQ(text(QStringLiteral("SELECT TravelPathNo FROM TCA025 WHERE AscrpTravelNo = '%1' AND ListSn = 2").arg(trip)), stayB);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCA025 S INNER JOIN TCA025 L ON L.AscrpTravelNo = S.AscrpTravelNo AND L.ListSn = 3 "
                                   "WHERE S.TravelPathNo = '%1' AND S.EndTime = L.StartTime")
                        .arg(stayB)),
              1)
        << "the stay lasts until the way back";

    // A claim's receipts name the stay in B and the way back: the first leg is not deleted, a route without the way
    // back is refused, and the trip stays.
    const QString back = text(QStringLiteral("SELECT TravelPathNo FROM TCA025 WHERE AscrpTravelNo = '%1' AND ListSn = 3").arg(trip));
    for (const QString& path : {stayB, back})
        direct(QStringLiteral("INSERT INTO TCA026 (ChargeExpenseNo, BillTypeNo, Pages, Sum, TravelPathNo) VALUES ('BX9', '04', 1, 300, '%1')").arg(path));
    direct(QStringLiteral("INSERT INTO TCA004 (ChargeExpenseNo, BlNo, TravelNo, BlProcStateNo) VALUES ('BX9', 'BX9', '%1', 'MAK')").arg(trip));
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*form, "TravelNo", trip.toUtf8().constData()));
    form->Legs.First();
    boxes.requests.clear();
    EXPECT_FALSE(form->DeleteLeg());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("当前差旅路径已报销，不能删除！"));
    EXPECT_FALSE(form->ApplyRouteCities({A, B}));
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("第2行，差旅路径已报销，不能删除！"));
    EXPECT_EQ(form->Legs.RecordCount(), 2);
    form->Action(QStringLiteral("actCancel"))->Execute();
    form->Query(QStringLiteral("1=1"));
    EXPECT_TRUE(deleteRow(*form, "TravelNo", trip.toUtf8().constData()).endsWith(QStringLiteral("当前差旅路径已报销，不能删除！")));
    EXPECT_EQ(paths(trip).size(), 3);
}

// The receipts of a leg: three receipts of 10.50 entered one by one make the
// row's 31.50; a row typed alone is one receipt. The memos shown are the
// receipts' own with their amounts, and OK after OK leaves the receipts'
// memos as they were.
TEST_P(TravelItinerariesTest, ALegsReceiptsMakeItsRowsAndTheirMemosStayAsTheyWereAfterEachOk)
{
    // The claim's bill-type lines and its receipts, as the claim form holds them.
    TADODataSet lines, receipts;
    lines.SetConnection(&dm->DBConn);
    lines.SetCommandText(QStringLiteral("SELECT L.RowNo, L.BillTypeNo, T.BillTypeName FROM TCA005 L LEFT OUTER JOIN TAC004 T ON T.BillTypeNo = L.BillTypeNo "
                                        "WHERE 1=2"));
    lines.SetLockType(ltBatchOptimistic);
    lines.Open();
    for (const auto& [row, typeNo, name] : {std::tuple{1, "03", "车船票"}, {2, "04", "住宿票"}}) {
        lines.Append();
        type(lines, "RowNo", Variant(row));
        type(lines, "BillTypeNo", QString::fromLatin1(typeNo));
        type(lines, "BillTypeName", QString::fromUtf8(name));
        lines.Post();
    }
    receipts.SetConnection(&dm->DBConn);
    receipts.SetCommandText(QStringLiteral("SELECT * FROM TCA026 WHERE 1=2"));
    receipts.SetLockType(ltBatchOptimistic);
    receipts.Open();
    const TTCA005Form::Leg leg{QStringLiteral("77"), QStringLiteral("北京→天津"), at(1, 8, 0), at(2, 10, 0)};
    const auto row = [](TTCA005Form& w, const char* typeNo) { return w.datasetDetail.Locate(QStringLiteral("BillTypeNo"), Variant(QString::fromLatin1(typeNo))); };
    const auto memos = [](TDataSet& rows) {
        QStringList out;
        TDataSet walk;
        walk.Clone(rows);
        for (walk.First(); !walk.Eof(); walk.Next()) out << walk.FieldByName(QStringLiteral("BillTypeNo")).AsString().trimmed() + u':' + walk.FieldByName(QStringLiteral("Memo")).AsString();
        out.sort();
        return out;
    };
    const auto handBack = [&](TTCA005Form& w) {
        for (receipts.First(); !receipts.IsEmpty();) receipts.Delete();
        TDataSet walk;
        walk.Clone(w.GetReceipts());
        for (walk.First(); !walk.Eof(); walk.Next()) {
            receipts.Append();
            for (const char* f : {"BillTypeNo", "Pages", "Sum", "TravelPathNo", "Memo", "DayNum"})
                receipts.FieldByName(QString::fromLatin1(f)).SetValue(walk.FieldByName(QString::fromLatin1(f)).Value());
            receipts.Post();
        }
    };

    {
        TTCA005Form w(dm->DBConn);
        w.InitLeg(2, leg, lines, receipts, QStringLiteral("RMB"));
        EXPECT_TRUE(w.LabelCaption()->text().startsWith(QStringLiteral("2026-12-01 08:00:00（1天2小时）")));
        ASSERT_TRUE(row(w, "04"));
        w.runReceiptEntry = [](TTCA004_BillDetailForm& entry) {
            for (int i = 0; i < 3; ++i) {
                entry.datasetBillDetail.Append();
                type(entry.datasetBillDetail, "Price", Variant(*Currency::parse(QStringLiteral("10.5"))));
                type(entry.datasetBillDetail, "PageCount", Variant(1));
                type(entry.datasetBillDetail, "Memo", QStringLiteral("a"));
                entry.datasetBillDetail.Post();
            }
            entry.Confirm();
            return entry.ModalResult();
        };
        w.EnterReceipts();
        ASSERT_TRUE(row(w, "04"));
        EXPECT_EQ(w.datasetDetail.FieldByName(QStringLiteral("Pages")).AsInteger(), 3);
        EXPECT_EQ(w.datasetDetail.FieldByName(QStringLiteral("Sum")).AsCurrency(), *Currency::parse(QStringLiteral("31.50")));
        EXPECT_EQ(w.datasetDetail.FieldByName(QStringLiteral("Memo")).AsString(), QStringLiteral("a(10.50);a(10.50);a(10.50);"));
        // The taxi is typed on its row.
        ASSERT_TRUE(row(w, "03"));
        type(w.datasetDetail, "Pages", Variant(1));
        type(w.datasetDetail, "Sum", Variant(Currency::fromInt(20)));
        type(w.datasetDetail, "Memo", QStringLiteral("出租车"));
        w.datasetDetail.Post();
        w.resize(700, 360);
        w.show();
        saveScreenshot(&w, QStringLiteral("itinerary-leg-receipts"));
        w.Confirm();
        EXPECT_EQ(w.ModalResult(), int(mrOk));
        EXPECT_EQ(w.Total(), *Currency::parse(QStringLiteral("51.50")));
        handBack(w);
    }
    const QStringList first = memos(receipts);
    EXPECT_EQ(first, (QStringList{"03:出租车", "04:a", "04:a", "04:a"}));
    for (int ok = 0; ok < 2; ++ok) {
        TTCA005Form w(dm->DBConn);
        w.InitLeg(2, leg, lines, receipts, QStringLiteral("RMB"));
        ASSERT_TRUE(row(w, "03"));
        EXPECT_EQ(w.datasetDetail.FieldByName(QStringLiteral("Memo")).AsString(), QStringLiteral("出租车(20.00);"));
        w.Confirm();
        handBack(w);
        EXPECT_EQ(memos(receipts), first) << "OK " << ok + 2 << " leaves the receipts' memos as they were";
    }
}

// Each row of a leg's window says what the standards hold of its bill type for
// the traveller in the leg's stay city: the day's standard times the days, a
// type barred to his level is not claimable (and takes no receipts), a type
// the subject does not control is free; an exempt traveller and a journey
// between cities have no standard.
TEST_P(TravelItinerariesTest, ALegsRowsShowTheTravellersStandardInTheStayCity)
{
    // A travel subject holding receipts 01, 03 and 04 to the standards and 05 not; the demo's levels: 0022 普通员工
    // (lodging 04 300 and fares 03 150 a day in 010101, 01 barred), 0005 exempt.
    direct(QStringLiteral("INSERT INTO TAC001 (ChargeSubjectNo, ChargeSubjectCode, ChargeSubjectName, Nopath, PayoutType, TravelMark, StopUseState) "
                          "VALUES ('FT', 'FT', '出差费', '/FT/', 'FYZC', 1, 1)"));
    direct(QStringLiteral("INSERT INTO TAC007 (ChargeSubjectNo, BillTypeNo, PayoutType, ContlMark) VALUES ('FT', '01', 'FYZC', 2), ('FT', '03', 'FYZC', 2), "
                          "('FT', '04', 'FYZC', 3), ('FT', '05', 'FYZC', 1)"));
    direct(QStringLiteral("INSERT INTO TCA024 (TravelNo, EmpNo) VALUES ('BZ1', '0022')"));
    direct(QStringLiteral("INSERT INTO TCA025 (AscrpTravelNo, TravelPathNo, StartCity, EndCity, ListSn) VALUES ('BZ1', 'BZ1-1', '010102', '010101', 1), "
                          "('BZ1', 'BZ1-2', '010101', NULL, 2)"));
    TADODataSet lines, receipts;
    lines.SetConnection(&dm->DBConn);
    lines.SetCommandText(QStringLiteral("SELECT L.RowNo, L.BillTypeNo, T.BillTypeName FROM TCA005 L LEFT OUTER JOIN TAC004 T ON T.BillTypeNo = L.BillTypeNo "
                                        "WHERE 1=2"));
    lines.SetLockType(ltBatchOptimistic);
    lines.Open();
    int row = 0;
    for (const char* typeNo : {"01", "03", "04", "05"}) {
        lines.Append();
        type(lines, "RowNo", Variant(++row));
        type(lines, "BillTypeNo", QString::fromLatin1(typeNo));
        lines.Post();
    }
    receipts.SetConnection(&dm->DBConn);
    receipts.SetCommandText(QStringLiteral("SELECT * FROM TCA026 WHERE 1=2"));
    receipts.SetLockType(ltBatchOptimistic);
    receipts.Open();
    // Two nights of lodging and a day's fares in the stay.
    for (const auto& [typeNo, days] : {std::pair{"04", 2}, {"03", 1}}) {
        receipts.Append();
        for (const auto& [f, v] : {std::pair{"BillTypeNo", Variant(QString::fromLatin1(typeNo))}, {"Pages", Variant(1)}, {"Sum", Variant(Currency::fromInt(100))},
                                   {"TravelPathNo", Variant(QStringLiteral("BZ1-2"))}, {"DayNum", Variant(days)}})
            receipts.FieldByName(QString::fromLatin1(f)).SetValue(v);
        receipts.Post();
    }
    const struct {
        const char *employee, *path;
        QStringList marks;
    } cases[] = {
        {"0022", "BZ1-2", {"01:不可报销", "03:150.00", "04:600.00", "05:不受控"}},
        {"0005", "BZ1-2", {"01:0.00", "03:0.00", "04:0.00", "05:不受控"}},
        {"0022", "BZ1-1", {"01:不可报销", "03:0.00", "04:0.00", "05:不受控"}},
    };
    for (const auto& c : cases) {
        TTCA005Form w(dm->DBConn);
        const TTCA005Form::Leg leg{QString::fromLatin1(c.path), QStringLiteral("天津"), at(1, 8, 0), at(3, 10, 0), QString::fromLatin1(c.employee), QStringLiteral("FT")};
        w.InitLeg(2, leg, lines, receipts, QStringLiteral("RMB"));
        QStringList marks;
        for (w.datasetDetail.First(); !w.datasetDetail.Eof(); w.datasetDetail.Next())
            marks << w.datasetDetail.FieldByName(QStringLiteral("BillTypeNo")).AsString() + u':' + w.datasetDetail.FieldByName(QStringLiteral("AdmissOverMark")).AsString();
        EXPECT_EQ(marks, c.marks) << c.employee << " " << c.path;
        // Three nights typed on the lodging row: three days of its standard.
        if (c.marks.value(2) == QStringLiteral("04:600.00")) {
            ASSERT_TRUE(w.datasetDetail.Locate(QStringLiteral("BillTypeNo"), Variant(QStringLiteral("04"))));
            type(w.datasetDetail, "DayNum", Variant(3));
            EXPECT_EQ(w.datasetDetail.FieldByName(QStringLiteral("AdmissOverMark")).AsString(), QStringLiteral("900.00"));
            w.datasetDetail.Post();
        }
        // A type barred to him takes no receipts.
        int entries = 0;
        w.runReceiptEntry = [&](TTCA004_BillDetailForm&) { return ++entries, int(mrCancel); };
        ASSERT_TRUE(w.datasetDetail.Locate(QStringLiteral("BillTypeNo"), Variant(QStringLiteral("01"))));
        w.EnterReceipts();
        EXPECT_EQ(entries, c.marks.first() == QStringLiteral("01:不可报销") ? 0 : 1) << c.employee;
    }
}

// The query window finds itineraries by the cities, the days, a part of the
// name, a traveller and the claim state; opened from a claim to pick one, the
// form lists the claim employee's unclaimed ones, picks the current one, and
// refuses one another claim has claimed.
TEST_P(TravelItinerariesTest, TheQueryFindsTripsAndAClaimPicksOneNoOtherClaimHas)
{
    ASSERT_EQ(newTrip("北京天津往返", {A, B, A}, {{at(10, 8, 0), at(10, 9, 30)}, {at(11, 17, 0), at(11, 18, 30)}}), QString());
    ASSERT_GT(count(QStringLiteral("SELECT COUNT(*) FROM TCA004")), 0);
    direct(QStringLiteral("UPDATE TCA004 SET TravelNo = 'XC0001' WHERE ChargeExpenseNo = (SELECT MIN(ChargeExpenseNo) FROM TCA004)"));
    const struct {
        const char* name;
        const char* employee;
        int state;
        const char* city;
        int fromDay, toDay;
        QStringList trips;
    } cases[] = {
        {"往返", "", 0, "", 0, 0, {"北京天津往返", "天津往返"}},
        {"", "0004", 0, "", 0, 0, {"北京天津往返"}},
        {"", "", 1, "", 0, 0, {"天津往返"}},
        {"", "", 2, "", 0, 0, {"北京天津往返", "浙江单程"}},
        {"", "", 0, "0102", 0, 0, {"浙江单程"}},
        {"", "", 0, "", 9, 12, {"北京天津往返"}},
        {"'%", "", 0, "", 0, 0, {}},
    };
    for (const auto& c : cases) {
        form->runQueryTemplateDialog = [&](TVQQueryTemplateDlg&) {
            form->QueryName->setText(QString::fromUtf8(c.name));
            form->QueryEmployees->SetValue(QString::fromLatin1(c.employee));
            form->QueryExpenseState->setCurrentIndex(c.state);
            form->QueryAreas->SetValue(QString::fromLatin1(c.city));
            if (c.fromDay) form->QueryFrom->setDate(QDate(2026, 12, c.fromDay));
            else form->QueryFrom->clearDate();
            if (c.toDay) form->QueryTo->setDate(QDate(2026, 12, c.toDay));
            else form->QueryTo->clearDate();
            form->Action(QStringLiteral("actPost"))->Execute();
            return int(mrOk);
        };
        form->QueryExecute(form->Action(QStringLiteral("actQuery")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->GetFormState() != FormStates::QueryInput; }, 30000));
        QStringList found;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            found << form->datasetResult.FieldByName(QStringLiteral("TravelName")).AsString().trimmed();
        found.sort();
        EXPECT_EQ(found, c.trips) << c.name << "/" << c.employee << "/" << c.state << "/" << c.city << "/" << c.fromDay;
    }

    const auto picker = [&](const char* traveller) {
        std::unique_ptr<QWidget> widget(OpenObjectFormByCode(*dm, QStringLiteral("TCA024"), -1));
        std::unique_ptr<TTCA024Form> pick(qobject_cast<TTCA024Form*>(widget.get()));
        if (pick) widget.release();
        EXPECT_TRUE(pick);
        if (!pick) return pick;
        pick->OpenMode = 1;
        pick->TravelManNos = QString::fromLatin1(traveller);
        pick->ClaimBillNo = QStringLiteral("BX-NEW");
        pick->resize(900, 600);
        pick->show();
        QApplication::processEvents();
        return pick;
    };
    auto mine = picker("0004");
    ASSERT_TRUE(mine);
    EXPECT_TRUE(mine->Action(QStringLiteral("ActReturnPost"))->isVisible());
    ASSERT_EQ(mine->datasetResult.RecordCount(), 1) << "the employee's unclaimed itineraries";
    EXPECT_TRUE(mine->ReturnPost());
    EXPECT_EQ(mine->SelectedTravelNo, tripNo("北京天津往返"));

    auto other = picker("0003");
    ASSERT_TRUE(other);
    other->QueryExpenseState->setCurrentIndex(0);
    other->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(other->datasetResult.Locate(QStringLiteral("TravelNo"), Variant(QStringLiteral("XC0001"))));
    boxes.requests.clear();
    if (!count(QStringLiteral("SELECT COUNT(*) FROM TCA004 C INNER JOIN TAF074 E ON E.EmpNo = C.EmpNo WHERE C.TravelNo = 'XC0001'"))) GTEST_SKIP();
    EXPECT_FALSE(other->ReturnPost());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.endsWith(QStringLiteral("当前差旅已报销，不能重复报销")));
    EXPECT_TRUE(other->SelectedTravelNo.isEmpty());
}

// Opened from a claim to add one, the form starts the itinerary at once for
// the claim's traveller.
TEST_P(TravelItinerariesTest, OpenedToAddTheFormStartsAnItineraryForTheClaimsTraveller)
{
    std::unique_ptr<QWidget> widget(OpenObjectFormByCode(*dm, QStringLiteral("TCA024"), -1));
    std::unique_ptr<TTCA024Form> add(qobject_cast<TTCA024Form*>(widget.get()));
    ASSERT_TRUE(add);
    widget.release();
    add->OpenMode = 3;
    add->TravelManNos = QStringLiteral("0004");
    add->show();
    QApplication::processEvents();
    ASSERT_EQ(add->GetFormState(), FormStates::Append);
    EXPECT_EQ(add->datasetMaster.FieldByName(QStringLiteral("TravelManNo")).AsString(), QStringLiteral("0004"));
    EXPECT_FALSE(add->Action(QStringLiteral("ActReturnPost"))->isVisible());
    // A cancelled input leaves the form nothing to do: it closes.
    QPointer<TTCA024Form> closing(add.release());
    closing->Action(QStringLiteral("actCancel"))->Execute();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull());

    // Saved, the new itinerary's form comes out from behind the claim at its own size.
    widget.reset(OpenObjectFormByCode(*dm, QStringLiteral("TCA024"), -1));
    std::unique_ptr<TTCA024Form> saved(qobject_cast<TTCA024Form*>(widget.get()));
    ASSERT_TRUE(saved);
    widget.release();
    saved->OpenMode = 3;
    saved->TravelManNos = QStringLiteral("0004");
    saved->move(-3000, -3000);
    saved->show();
    QApplication::processEvents();
    ASSERT_EQ(saved->GetFormState(), FormStates::Append);
    type(*saved, "TravelName", Variant(QStringLiteral("为报销新增")));
    saved->runCityDialog = [&](TTCA024_CityMutiSelect& d) {
        d.SetChosen({A, B});
        return int(mrOk);
    };
    saved->PickRouteCities();
    saved->Legs.First();
    type(saved->Legs, "StartTime", Variant(at(20, 8, 0)));
    type(saved->Legs, "EndTime", Variant(at(20, 9, 0)));
    saved->Legs.Post();
    ASSERT_EQ(post(*saved), QString());
    EXPECT_EQ(saved->geometry(), QRect(100, 100, 800, 600));
    EXPECT_TRUE(saved->isVisible());
}

// "选择出差人员": the travellers are chosen among the employees, those of the
// itinerary shown chosen, and the choice becomes its comma list.
TEST_P(TravelItinerariesTest, TheTravellersAreChosenAmongTheEmployees)
{
    RegisterPickers(); // as the program does at start
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "TravelManNo", Variant(QStringLiteral("0003")));
    QStringList preselected;
    form->runTravellerDialog = [&](TPickDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("选择出差人员"));
        preselected = d.ChosenIds();
        d.SetChosenIds({QStringLiteral("0004"), QStringLiteral("0005")});
        return d.AcceptSelection() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    form->ChooseTravellers();
    EXPECT_EQ(preselected, QStringList{QStringLiteral("0003")});
    QStringList chosen = form->datasetMaster.FieldByName(QStringLiteral("TravelManNo")).AsString().split(u',');
    chosen.sort();
    EXPECT_EQ(chosen, (QStringList{"0004", "0005"}));
    form->Action(QStringLiteral("actCancel"))->Execute();
}

} // namespace

ORVIA_BOTH_BACKENDS(TravelItinerariesTest);
