// Business opportunities as a sales person follows them: a new opportunity is
// numbered in its own series with its products as the first cycle, its first
// description and progress; every product row needs its unit, quantity and
// price and its amount is exact; a change of customer moves the work records;
// a delete takes every row of the opportunity. The pages' rows are written at
// once by the maintenance operation, each enterprise and ranking once; the
// data server refuses the pages and the approval to an operator without the
// right, and every change of a closed opportunity, as it is stored. The
// closing wizard closes only when every product has its supplier.
#include "tests/modules/customers/CustomersFixture.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/projects/ProjectsModule.h"
#include "modules/projects/codes/TProgressCodeForms.h"
#include "modules/projects/opportunities/OpportunityClosing.h"
#include "modules/projects/opportunities/TOpportunityPages.h"
#include "modules/projects/opportunities/TOpportunityQuery.h"
#include "modules/projects/opportunities/TOpportunityExtension.h"
#include "modules/projects/opportunities/TTDF005_1_AllSetForm.h"
#include "platform/ui/grid/GridColumns.h"
#include "modules/projects/opportunities/TTDF005_1Form.h"
#include "modules/projects/opportunities/TTDF005_1_KForm.h"
#include "modules/projects/opportunities/TTDF005_1_TaskViewForm.h"
#include "modules/projects/opportunities/TOpportunityViewer.h"
#include "platform/sheet/ZipPackage.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QBarSeries>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTabBar>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

using namespace orvia;
using namespace orvia::modules::projects;
using namespace orvia::testing;

namespace {

// Each test runs the opportunity form against a real database and then checks the stored rows with
// SQL. An opportunity gets there in two ways: begin() types it into the form and the test saves it
// with post(), or stored() inserts it directly and a query or choose() brings it into the form.
// Dialogs do not wait for a user: callbacks such as RunDetailDialog fill and confirm them, while
// messages collect in boxes.requests and questions take their replies from boxes.answers. Rows
// written with direct() after open() are not listed until RunQuery is called again.
class OpportunitiesTest : public CustomersTest {
protected:
    void SetUp() override
    {
        CustomersTest::SetUp();
        // A skip or a fatal failure in the base SetUp leaves only that function, so it is asked
        // for here. Without the check the inserts below would run although the base never finished
        // its preparation.
        if (IsSkipped() || HasFatalFailure()) return;
        registerProjectsModule();
        // The price 12.5 of class K1 is behind the amounts expected in several tests: a row typed
        // with this class takes it over, so 3 pieces give 37.5 and 2 pieces give 25. Changing it
        // breaks those sums.
        direct(QStringLiteral("INSERT INTO TAF067 (ClsNo, ClsCd, ClsName, NoPath, LastClsMark, BChanceClsMark, Price, StopUseState) "
                              "VALUES ('K1', 'K1', '服务器', '/K1/', 1, 1, 12.5, 1)"));
        direct(QStringLiteral("INSERT INTO TAF184 (MeasUnitNo, MeasUnitName, StopUseState) VALUES ('U1', '台', 1)"));
        // P1 and H1 both hold level 1. The expected texts and bars build on H1 with its 70
        // percent, and the test of the grade form counts on level 1 being taken in TAF036, so a
        // further grade there needs another level.
        direct(QStringLiteral("INSERT INTO TAF034 (ProjRateNo, ProjRateName, Level, StopUseState) VALUES ('P1', '立项', 1, 1)"));
        direct(QStringLiteral("INSERT INTO TAF036 (HoldRateNo, RateName, RateScale, Level, StopUseState) VALUES ('H1', '较高', 70, 1, 1)"));
    }
    std::unique_ptr<TTDF005_1Form> open()
    {
        auto form = make<TTDF005_1Form>(1100, 700);
        // The list is filled once, from what is stored at this moment. A test that inserts rows
        // afterwards has to run the query again before it can locate or edit them.
        form->RunQuery(form->GetStartCondition(), false, true);
        return form;
    }
    // A new opportunity of customer 1 with product rows (quantity, with or without their unit).
    void begin(TTDF005_1Form& form, std::vector<std::pair<double, bool>> products = {})
    {
        ASSERT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        ASSERT_EQ(form.GetFormState(), FormStates::Append);
        type(form, "ExteriorUnitNo", QStringLiteral("1"));
        // The apostrophe and the percent sign are there on purpose: the text must pass through the
        // save unchanged, and the search test later looks for both characters as themselves.
        type(form, "ProjDescr", QStringLiteral("扩容 O'Brien 50%"));
        // The class is typed before the quantity because it brings the price, and the amount
        // follows from both. A pair {1, false} leaves the unit empty to provoke the refusal.
        // Post() finishes the detail row only; the opportunity is saved when the test calls post()
        // on the form.
        for (const auto& [num, unit] : products) {
            form.datasetDetail.Append();
            type(form.datasetDetail, "EquipmentNo", QStringLiteral("K1"));
            if (unit) type(form.datasetDetail, "MeasUnitNo", QStringLiteral("U1"));
            type(form.datasetDetail, "Num", Variant(num));
            form.datasetDetail.Post();
        }
    }
    QString row(const QString& sqlText) { return text(sqlText); }
    // The day is asked of the server through the connection, so rows stamped by the tests and days
    // stamped by a save come from the same clock.
    QString today() { return storedDay(GetServerDateTime(&dm->DBConn)); }
    // An opportunity in force of customer 1, submitted today.
    void stored(const char* no, const char* state = "REA")
    {
        // Inserted past the form, so there are no products, no description and no progress, and
        // ProjDescr stays NULL; a later test counts on that NULL to prove that a refused save
        // wrote nothing. The state defaults to REA, and callers pass STA or END where the state
        // matters.
        direct(QStringLiteral("INSERT INTO TDF005 (ProjNo, ProjTypeNo, ExteriorUnitNo, BlProcStateNo, BlActStateNo, FinishState, PutInDt, RegManNo) "
                              "VALUES ('%1', 'A', '1', '%2', 'Active', 0, '%3', 'E91')")
                   .arg(QLatin1String(no), QLatin1String(state), today()));
    }
    // The operator is given the right; the server reads his rights again.
    void grant(const char* handle)
    {
        // The right is written for login 2, so it has an effect only in tests that log in as 2.
        // The object number is the same for each handle granted here.
        direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 4002, '%1')").arg(QLatin1String(handle)));
        // The two statements cover both cases. An existing counter goes up by one and the insert
        // below then adds nothing; a missing counter leaves the update without a row, and the
        // insert starts it at 1. Either way the value changes, which lets a right count in a
        // session that is already logged in.
        direct(QStringLiteral("UPDATE NumberCounter SET Value = Value + 1 WHERE CounterKey = 'RightsVersion'"));
        direct(QStringLiteral("INSERT INTO NumberCounter (CounterKey, Value) SELECT 'RightsVersion', 1 "
                              "WHERE NOT EXISTS (SELECT 1 FROM NumberCounter WHERE CounterKey = 'RightsVersion')"));
    }
    // Waits until the form's refresh timer has run out. The timer can fire only while events are
    // processed, hence the loop instead of a sleep. After two seconds the wait ends without a
    // failure, and the checks that follow decide.
    static void settle(TTDF005_1Form& form)
    {
        QElapsedTimer waited;
        waited.start();
        while (form.TimerRefresh()->isActive() && waited.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    // Brings the list and the detail pages to one opportunity. The pending refresh is let out
    // first so that it does not fire in the middle of the steps that follow; Load() then fills the
    // pages directly instead of leaving it to the timer. The opportunity must already be in the
    // queried list.
    static void choose(TTDF005_1Form& form, const char* no)
    {
        ASSERT_TRUE(form.datasetResult.Locate(QStringLiteral("ProjNo"), Variant(QString::fromLatin1(no))));
        settle(form);
        form.Pages().Load(QString::fromLatin1(no));
    }
    // A row typed in the page's detail dialog and confirmed: the message shown, empty when written.
    QString enter(TTDF005_1Form& form, TOpportunityPage page, const std::function<void(TOpportunityDetailDialog&)>& typing, bool edit = false)
    {
        // The page comes first because the append and edit actions work on the page that is shown.
        form.Pages().ShowPage(page);
        QString shown;
        // Messages of earlier steps are dropped, so whatever is read below belongs to this call.
        boxes.requests.clear();
        // The callback stands in for the modal run: it types, confirms and hands back the dialog's
        // result. It refers to locals of this call, so it is good only until enter() returns, and
        // a test that opens the dialog in another way sets its own callback first.
        form.Pages().RunDetailDialog = [&](TOpportunityDetailDialog& dialog) {
            typing(dialog);
            dialog.Confirm();
            shown = boxes.requests.isEmpty() ? QString() : boxes.requests.last().text;
            return dialog.ModalResult();
        };
        (edit ? form.Pages().ActDetailEdit : form.Pages().ActDetailAppend)->Execute();
        // Picks up a message shown outside the callback. When an action is refused before the
        // dialog opens, as for a closed opportunity or an approved row, the callback does not run
        // and shown is still empty here.
        if (shown.isEmpty() && !boxes.requests.isEmpty()) shown = boxes.requests.last().text;
        return shown;
    }
};

// Two opportunities are saved through the same form. The first has a product, a certainty and a
// description of blanks; the second has a typed description only. Comparing TBB012, TBB013 and
// TBB014 shows that each part is written just when something was entered for it. The list query at
// the end then searches both.
TEST_P(OpportunitiesTest, ANewOpportunityWritesItsFirstCycleAndOnlyTheDescriptionAndProgressTyped)
{
    auto form = open();
    begin(*form, {{3, true}});
    TDataSet& m = form->datasetMaster;
    // The new record starts in state STA. The same record reads REA after the save further down,
    // so the change of state comes with the save and not with the append.
    EXPECT_EQ(m.FieldByName(QStringLiteral("BlProcStateNo")).AsString().trimmed(), QStringLiteral("STA"));
    EXPECT_EQ(m.FieldByName(QStringLiteral("PutInManNo")).AsString().trimmed(), dm->LoginInfo.HandlerNo.trimmed());
    // The class brought its price; three of 12.50 are 37.50 exactly.
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("SUM")).AsCurrency(), Currency::fromDouble(37.5));
    form->HoldRate()->SetValue(QStringLiteral("H1"));
    // Three blanks are not a description: no row may appear in TBB014 for this opportunity.
    form->FirstDescr()->setPlainText(QStringLiteral("   "));
    EXPECT_EQ(post(*form), QString());
    // The number is known only after the save and is read from the form. Everything below finds
    // the stored rows by it.
    const QString first = form->SavedProjNo;
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(row(QStringLiteral("SELECT ProjTypeNo || '/' || BlProcStateNo || '/' || ProjDescr FROM TDF005 WHERE ProjNo = '%1'").arg(first)),
              QStringLiteral("A/REA/扩容 O'Brien 50%"));
    EXPECT_EQ(row(QStringLiteral("SELECT CycNo || '/' || SaleProjNo FROM TBB012 WHERE SaleProjNo = '%1'").arg(first)), QStringLiteral("1/") + first);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM FROM TBB012 WHERE SaleProjNo = '%1'").arg(first)).toDouble(), 37.5);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB014 WHERE SaleProjNo = '%1'").arg(first)), 0) << "blanks only";
    // The certainty alone gives one progress, of the day of submission.
    EXPECT_EQ(row(QStringLiteral("SELECT COALESCE(ProjRateNo, '-') || '/' || COALESCE(SaleRateNo, '-') || '/' || HoldRateNo FROM TBB013 "
                                 "WHERE SaleProjNo = '%1'").arg(first)),
              QStringLiteral("-/-/H1"));
    // The join compares the progress row's day with the submission day of its own opportunity, so
    // the check holds on whatever day the test runs.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB013 R INNER JOIN TDF005 P ON P.ProjNo = R.SaleProjNo WHERE R.SaleProjNo = '%1' "
                                   "AND R.OperationDt = P.PutInDt").arg(first)),
              1);

    // Nothing chosen and a description typed: one description, no progress.
    begin(*form);
    // No product and no grade this time. The second save also shows that the first one's certainty
    // H1 does not linger in the form, since no TBB013 row is expected.
    form->FirstDescr()->setPlainText(QStringLiteral("客户来电询价"));
    EXPECT_EQ(post(*form), QString());
    const QString second = form->SavedProjNo;
    EXPECT_NE(second, first);
    EXPECT_EQ(row(QStringLiteral("SELECT DescrText FROM TBB014 WHERE SaleProjNo = '%1'").arg(second)), QStringLiteral("客户来电询价"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB013 WHERE SaleProjNo = '%1'").arg(second)), 0);

    // The list shows the newest grades and the totals; typed text is matched as itself.
    form->RunQuery(form->GetStartCondition(), false, true);
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ProjNo"), Variant(first)));
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("RateName")).AsString().trimmed(), QStringLiteral("较高"));
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("Sum")).AsFloat(), 37.5);
    // Both opportunities carry the description with O'Brien and 50%, so each of these texts finds
    // two. "5_%" must find none: read as a pattern, 5 followed by one character and then anything
    // would match "50%" and give two rows, so 0 proves that wildcards are matched literally. The
    // first pair names its type because the element type of the list is deduced from it.
    for (const auto& [typed, rows] : {std::pair{"O'Brien", 2}, {"50%", 2}, {"5_%", 0}}) {
        form->QueryDescr()->setText(QString::fromUtf8(typed));
        form->RunQuery(form->GetStartCondition(), false, true);
        EXPECT_EQ(form->datasetResult.RecordCount(), rows) << typed;
    }
}

// First a save is refused because of one incomplete product row. Then the same stored opportunity
// is saved twice, once with another field changed and once with another customer, to show that
// only the change of customer reaches TDF006.
TEST_P(OpportunitiesTest, EveryProductRowNeedsItsUnitAndACustomerChangeMovesTheWorkRecords)
{
    auto form = open();
    // The row without a unit is not the one the grid stands on.
    begin(*form, {{1, false}, {2, true}});
    EXPECT_TRUE(post(*form).contains(QStringLiteral("没有填写！")));
    // The refusal must leave nothing behind, not even the opportunity's own row without its
    // products.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDF005 WHERE ProjTypeNo = 'A'")), 0);

    stored("SJ9");
    // Two work records of the same customer under different opportunities. Only record 1 belongs
    // to SJ9; record 2 is the counterpart that must keep customer 1 when SJ9 changes.
    direct(QStringLiteral("INSERT INTO TDF006 (ID, PerformManNo, WorkDescr, ProjNo, ExteriorUnitNo, Memo) VALUES "
                          "(1, 'E91', '拜访', 'SJ9', '1', '原样'), (2, 'E91', '拜访', 'SJ8', '1', '原样')"));
    form->RunQuery(form->GetStartCondition(), false, true);
    ASSERT_TRUE(editRow(*form, "ProjNo", "SJ9"));
    type(*form, "ProjDescr", QStringLiteral("改"));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(row(QStringLiteral("SELECT ExteriorUnitNo FROM TDF006 WHERE ID = 1")), QStringLiteral("1")) << "same customer";
    // The memo is changed past the form before the customer is. If the move wrote back a whole row
    // read earlier, the old text would return; the expected "2/别处改过" shows that only the customer
    // was replaced.
    direct(QStringLiteral("UPDATE TDF006 SET Memo = '别处改过' WHERE ID = 1"));
    form->RunQuery(form->GetStartCondition(), false, true);
    ASSERT_TRUE(editRow(*form, "ProjNo", "SJ9"));
    type(*form, "ExteriorUnitNo", QStringLiteral("2"));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(row(QStringLiteral("SELECT ExteriorUnitNo || '/' || Memo FROM TDF006 WHERE ID = 1")), QStringLiteral("2/别处改过"));
    EXPECT_EQ(row(QStringLiteral("SELECT ExteriorUnitNo FROM TDF006 WHERE ID = 2")), QStringLiteral("1")) << "another record's";
}

// SJ7 and SJ6 get one matching row in each child table. SJ7 is deleted while SJ6 serves as the
// counterpart that must survive, and SJ6 is then closed behind the form's back to try an edit, a
// delete and a new page row.
TEST_P(OpportunitiesTest, ADeleteTakesEveryRowAndAClosedOpportunityStaysAsStored)
{
    stored("SJ7");
    stored("SJ6");
    direct(QStringLiteral("INSERT INTO TBB012 (SaleProjNo, CycNo, ListSn, RowMark, EquipmentNo, MeasUnitNo, Num, Price, SUM) VALUES "
                          "('SJ7', 1, 1, 1, 'K1', 'U1', 1, 10, 10), ('SJ6', 1, 1, 1, 'K1', 'U1', 1, 10, 10)"));
    direct(QStringLiteral("INSERT INTO TBB013 (SaleProjNo, ListSn, RowMark, HoldRateNo) VALUES ('SJ7', 1, 1, 'H1'), ('SJ6', 1, 1, 'H1')"));
    direct(QStringLiteral("INSERT INTO TBB014 (SaleProjNo, ListSn, RowMark, DescrText) VALUES ('SJ7', 1, 1, '说明'), ('SJ6', 1, 1, '说明')"));
    direct(QStringLiteral("INSERT INTO TDF007 (SaleProjNo, ExteriorUnitNo, Compositor) VALUES ('SJ7', '2', 1), ('SJ6', '2', 1)"));
    direct(QStringLiteral("INSERT INTO TDF003 (TaskNo, ProjNo, TaskExp) VALUES ('T1', 'SJ7', '报价'), ('T2', 'SJ6', '报价')"));
    direct(QStringLiteral("INSERT INTO TDF006 (ID, PerformManNo, WorkDescr, ProjNo) VALUES (1, 'E91', '拜访', 'SJ7'), (2, 'E91', '拜访', 'SJ6')"));
    auto form = open();
    EXPECT_EQ(deleteRow(*form, "ProjNo", "SJ7"), QString());
    // Each entry is a table with its key column, completed by the comparison below: "TBB012 WHERE
    // SaleProjNo" becomes a count of TBB012 rows where SaleProjNo = 'SJ7'. A new child table of an
    // opportunity needs an entry here and a pair of rows above.
    for (const char* table : {"TDF005 WHERE ProjNo", "TBB012 WHERE SaleProjNo", "TBB013 WHERE SaleProjNo", "TBB014 WHERE SaleProjNo",
                              "TDF007 WHERE SaleProjNo", "TDF003 WHERE ProjNo", "TDF006 WHERE ProjNo"}) {
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 = 'SJ7'").arg(QLatin1String(table))), 0) << table;
        // Exactly one row is left per table for SJ6, so a delete that forgot its condition would
        // show up here and not pass as a thorough one.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 = 'SJ6'").arg(QLatin1String(table))), 1) << table;
    }

    // Closed by another client while this one edits it: the save is refused as stored, nothing changes.
    form->RunQuery(form->GetStartCondition(), false, true);
    ASSERT_TRUE(editRow(*form, "ProjNo", "SJ6"));
    type(*form, "ProjDescr", QStringLiteral("偷改"));
    // The state changes after the edit has begun, so the form still holds the open state it read.
    // Only a look at the stored row can refuse this save.
    direct(QStringLiteral("UPDATE TDF005 SET BlProcStateNo = 'END' WHERE ProjNo = 'SJ6'"));
    const QString refused = post(*form);
    EXPECT_TRUE(refused.contains(QStringLiteral("当前单据已结案，不能执行修改操作！"))) << refused.toStdString();
    // stored() left the description NULL, so NULL here means that nothing of the refused text was
    // written.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDF005 WHERE ProjNo = 'SJ6' AND ProjDescr IS NULL")), 1);
    // Listed as open still, it is neither edited, deleted nor given a page row.
    boxes.requests.clear();
    // Either the edit does not start or the form does not end in the edit state; both count as a
    // refusal. The message checked next tells which rule stopped it.
    EXPECT_FALSE(editRow(*form, "ProjNo", "SJ6") && form->GetFormState() == FormStates::Edit);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("当前单据已结案，不能执行修改操作！"));
    // The result of the delete is not looked at; the row count below decides.
    deleteRow(*form, "ProjNo", "SJ6");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDF005 WHERE ProjNo = 'SJ6'")), 1);
    choose(*form, "SJ6");
    // The page refuses with its own wording, without "修改", so the two messages must not be taken
    // for each other.
    EXPECT_EQ(enter(*form, TOpportunityPage::Descriptions, [](TOpportunityDetailDialog& d) { d.DescrText->setPlainText(QStringLiteral("再谈")); }),
              QStringLiteral("当前单据已结案，不能执行操作！"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB014 WHERE SaleProjNo = 'SJ6'")), 1);
}

// Each enterprise and each ranking once per opportunity: the unique indexes decide.
TEST_P(OpportunitiesTest, ACompetitorsEnterpriseAndRankingAppearOncePerOpportunity)
{
    stored("SJ5");
    stored("SJ4");
    auto form = open();
    // One attempt to enter a competitor: it goes to the opportunity, opens the dialog on the
    // competitors page and returns the message, empty when the row was written.
    const auto competitor = [&](const char* no, const char* unit, int rank) {
        choose(*form, no);
        return enter(*form, TOpportunityPage::Competitors, [&](TOpportunityDetailDialog& d) {
            d.Enterprise->SetValue(QString::fromLatin1(unit));
            d.Compositor->setValue(rank);
        });
    };
    // The expected texts are taken from the form's own phrases, so they follow a change of
    // wording. Phrase 10031 answers a repeated enterprise, 10032 a repeated ranking.
    const QString unitTwice = form->GetPhrase(10031), rankTwice = form->GetPhrase(10032);
    struct Case {
        const char *no, *unit;
        int rank;
        QString shown;
    };
    // The cases run in this order and build on each other. Enterprise 1 with ranking 1 is stored;
    // the same enterprise with ranking 2 fails, then enterprise 2 with the taken ranking 1 fails;
    // enterprise 2 with ranking 0 is stored. The last case repeats the first under SJ4 and
    // succeeds, because both rules count per opportunity.
    for (const Case& c : {Case{"SJ5", "1", 1, {}}, Case{"SJ5", "1", 2, QStringLiteral("不能保存数据：\n\r") + unitTwice},
                          Case{"SJ5", "2", 1, QStringLiteral("不能保存数据：\n\r") + rankTwice}, Case{"SJ5", "2", 0, {}},
                          Case{"SJ4", "1", 1, {}}})
        EXPECT_EQ(competitor(c.no, c.unit, c.rank), c.shown) << c.no << c.unit << c.rank;
    // Two of SJ5's four attempts were written: enterprise 1 and, at its second try, enterprise 2.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDF007 WHERE SaleProjNo = 'SJ5'")), 2);
    // Ranking 0 in the dialog means no ranking and is stored as NULL, which COALESCE turns into
    // "-".
    EXPECT_EQ(row(QStringLiteral("SELECT COALESCE(CAST(Compositor AS VARCHAR(10)), '-') FROM TDF007 WHERE SaleProjNo = 'SJ5' AND ExteriorUnitNo = '2'")),
              QStringLiteral("-")) << "no ranking";
    // Two clients at once: the second insert of one enterprise fails on the index.
    EXPECT_THROW(direct(QStringLiteral("INSERT INTO TDF007 (SaleProjNo, ExteriorUnitNo) VALUES ('SJ4', '1')")), std::exception);
}

// The pages' rows are the maintenance operation's and their approval 审定's: the server asks for both.
TEST_P(OpportunitiesTest, ThePagesNeedTheMaintenanceRightAndTheApprovalItsOwn)
{
    stored("SJ3");
    // The operator gets these three rights before he logs in. The two that the test is about, 271
    // for the maintenance and 263 for the approval, are held back and granted only after a refusal
    // was seen.
    for (const char* handle : {"104", "201", "203"}) grant(handle);
    EXPECT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    // The login above belongs to the connection; LoginInfo is what the forms read. Both have to
    // name the same operator, and it must be 2 because grant() writes the rights for that login.
    dm->LoginInfo.LoginID = 2;
    auto form = open();
    choose(*form, "SJ3");
    const auto progress = [&] {
        return enter(*form, TOpportunityPage::Progress, [](TOpportunityDetailDialog& d) { d.ProjRate->SetValue(QStringLiteral("P1")); });
    };
    // The refusal must name the missing right, and the count below shows that no row slipped in.
    EXPECT_TRUE(progress().contains(QStringLiteral("维护"))) << "without 维护";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB013 WHERE SaleProjNo = 'SJ3'")), 0);
    // Granted while the form stays open and without a new login. That the next attempt succeeds
    // shows that the changed rights counter is noticed.
    grant("271");
    EXPECT_EQ(progress(), QString());
    // A new progress row starts unapproved, with AuditState 0, which the two approval attempts
    // below start from.
    EXPECT_EQ(row(QStringLiteral("SELECT ProjRateNo || '/' || AuditState FROM TBB013 WHERE SaleProjNo = 'SJ3'")), QStringLiteral("P1/0"));
    // Without 审定 the approval is refused; with it the row is approved and no longer changed.
    boxes.requests.clear();
    form->Pages().ActAudit->Execute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("审定")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB013 WHERE SaleProjNo = 'SJ3' AND AuditState = 1")), 0);
    // The same action on the same row now succeeds, so the right alone made the difference.
    grant("263");
    form->Pages().ActAudit->Execute();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB013 WHERE SaleProjNo = 'SJ3' AND AuditState = 1")), 1);
    // Here enter() edits instead of appending and types nothing, because the message about the
    // approved row is expected whatever would be entered.
    EXPECT_EQ(enter(*form, TOpportunityPage::Progress, [](TOpportunityDetailDialog&) {}, true), QStringLiteral("该行已审定，不能修改！"));
}

// Pages that show rows of other modules are checked in two steps: first what each page lists as
// the chosen opportunity changes, then what happens when a task is given and a work record is
// approved from there, with and without the right and after the opportunity is closed.
TEST_P(OpportunitiesTest, TheOtherModulesPagesFollowTheOpportunityAndItsCustomerAndTheirFormsWriteForIt)
{
    stored("SJ4");
    // SJ5 is written out instead of using stored() because it must have no customer. Its pages of
    // departments and persons then have nothing to go by and stay empty.
    direct(QStringLiteral("INSERT INTO TDF005 (ProjNo, ProjTypeNo, BlProcStateNo, BlActStateNo, FinishState, PutInDt) VALUES ('SJ5', 'A', 'REA', 'Active', 0, '%1')")
               .arg(today()));
    direct(QStringLiteral("INSERT INTO TAD003 (CustDeptNo, CustNo, CustDeptName) VALUES ('D91', '1', '采购部')"));
    direct(QStringLiteral("INSERT INTO TAD007 (CustManNo, Name, CustNo, CustDeptNo) VALUES ('M91', '李四', '1', 'D91')"));
    // The work record belongs to SJ4 and is dated today. It is counted on the work records page
    // and is the row approved further down by its ID 91.
    direct(QStringLiteral("INSERT INTO TDF006 (ID, PerformManNo, ProjNo, Dt, WorkDescr, ExteriorUnitNo) VALUES (91, 'E91', 'SJ4', '%1', '拜访', '1')")
               .arg(today()));
    for (const char* handle : {"104", "201", "203"}) grant(handle);
    EXPECT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    dm->LoginInfo.LoginID = 2;
    auto form = open();
    TOpportunityPages& pages = form->Pages();
    struct Shown {
        const char* no;
        int works, tasks, departments, persons;
    };
    // The customer's departments and persons; none for an opportunity without customer.
    for (const Shown& c : {Shown{"SJ4", 1, 0, 1, 1}, Shown{"SJ5", 0, 0, 0, 0}}) {
        choose(*form, c.no);
        EXPECT_EQ(pages.WorkRecords.RecordCount(), c.works) << c.no;
        EXPECT_EQ(pages.Tasks.RecordCount(), c.tasks) << c.no;
        EXPECT_EQ(pages.CustomerDepartments.RecordCount(), c.departments) << c.no;
        EXPECT_EQ(pages.CustomerPersons.RecordCount(), c.persons) << c.no;
    }
    // The loop ended on SJ5, so the form is led back to SJ4 before anything is written.
    choose(*form, "SJ4");
    pages.ShowPage(TOpportunityPage::CustomerPersons);
    EXPECT_EQ(pages.CurrentPage(), TOpportunityPage::CustomerPersons);
    // A task is given through the task form, for the opportunity, by its maintenance operation.
    pages.ShowPage(TOpportunityPage::Tasks);
    int shown = 0;
    QString refused;
    // The same callback serves every later attempt to give a task. shown counts how often the task
    // form was opened at all, and refused keeps the message of the last attempt.
    pages.RunModuleForm = [&](TvqBaseInputForm& task) {
        ++shown;
        type(task, "TakeOnManNo", QStringLiteral("E91"));
        type(task, "TaskName", QStringLiteral("方案演示"));
        type(task, "TaskExp", QStringLiteral("方案演示"));
        refused = post(task);
    };
    // Whether the task form opens without the right is left open; what counts is that no task is
    // stored.
    pages.ActDetailAppend->Execute();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDF003 WHERE ProjNo = 'SJ4'")), 0) << "without 维护: " << refused.toStdString();
    grant("271");
    // The count starts again, so that 1 afterwards stands for this attempt alone.
    shown = 0;
    pages.ActDetailAppend->Execute();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(refused, QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDF003 WHERE ProjNo = 'SJ4'")), 1);
    // The page lists the new task without another Load(), so the pages are read again after the
    // task form ends.
    EXPECT_EQ(pages.Tasks.RecordCount(), 1);
    // A work record is approved by 审定 like the opportunity's own rows.
    grant("263");
    pages.ShowPage(TOpportunityPage::WorkRecords);
    pages.ActAudit->Execute();
    // State, approver and time are put in one text, with "+" for a filled column, because the
    // approver and the time differ from run to run. "1/+/+" means that all three were written
    // together.
    EXPECT_EQ(row(QStringLiteral("SELECT CAST(AuditState AS INTEGER) || '/' || CASE WHEN AuditManNo IS NULL THEN '-' ELSE '+' END || '/' || "
                                 "CASE WHEN AuditTime IS NULL THEN '-' ELSE '+' END FROM TDF006 WHERE ID = 91")),
              QStringLiteral("1/+/+"));
    // Nothing is given for a closed opportunity.
    direct(QStringLiteral("UPDATE TDF005 SET BlProcStateNo = 'END' WHERE ProjNo = 'SJ4'"));
    boxes.requests.clear();
    pages.ActDetailAppend->Execute();
    // The count still stands at 1 from the attempt before, so the closed opportunity is refused
    // before the task form opens.
    EXPECT_EQ(shown, 1) << "not shown for a closed opportunity";
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("当前单据已结案，不能执行操作！"));
}

// SJ6 gets descriptions and work records while SJ7 gets neither, so the same two text boxes are
// seen filled and empty. The product rows of both feed the footer of the list.
TEST_P(OpportunitiesTest, TheDialogShowsTheDescriptionsAndWorkRecordsAsTextAndTheListItsTotals)
{
    stored("SJ6");
    stored("SJ7");
    // One registration day has no time and the other has 14:30. The expected text shows the time
    // only for the second.
    direct(QStringLiteral("INSERT INTO TBB014 (SaleProjNo, ListSn, RowMark, RegDt, RegManNo, DescrText, AuditState) VALUES "
                          "('SJ6', 1, 1, '2026-12-01', 'E91', '初次拜访', 0), ('SJ6', 2, 2, '2026-12-02 14:30:00', 'E91', '报价', 0)"));
    // The later work record is inserted first, so the expected order, 2026-12-01 before
    // 2026-12-03, comes from the day and not from the insert or the ID. The missing start time
    // takes its whole label away.
    direct(QStringLiteral("INSERT INTO TDF006 (ID, PerformManNo, ProjNo, Dt, StartTime, WorkDescr) VALUES "
                          "(92, 'E91', 'SJ6', '2026-12-03', '2026-12-03 09:15:00', '演示'), (93, 'E91', 'SJ6', '2026-12-01', NULL, '电话')"));
    direct(QStringLiteral("INSERT INTO TBB012 (SaleProjNo, ListSn, RowMark, CycNo, EquipmentNo, MeasUnitNo, Num, Price, SUM, AuditState) VALUES "
                          "('SJ6', 1, 1, 1, 'K1', 'U1', 2, 12.25, 24.5, 0), ('SJ7', 1, 1, 1, 'K1', 'U1', 1, 12.75, 12.75, 0)"));
    auto form = open();
    ASSERT_EQ(form->GetFormState(), FormStates::Browse);
    choose(*form, "SJ6");
    // Each entry is a heading with name and day in brackets, the text indented by two blanks and
    // an empty line. Blanks and line breaks are part of the check.
    EXPECT_EQ(form->FirstDescr()->toPlainText(), QStringLiteral("[张三 2026-12-01]\n  初次拜访\n\n[张三 2026-12-02 14:30:00]\n  报价\n\n"));
    EXPECT_TRUE(form->FirstDescr()->isReadOnly());
    EXPECT_EQ(form->WorkText()->toPlainText(),
              QStringLiteral("[执行人:张三 日期:2026-12-01]\n  电话\n\n[执行人:张三 日期:2026-12-03 开始时间:09:15]\n  演示\n\n"));
    EXPECT_TRUE(form->DialogPages()->isTabVisible(1));
    // Choosing an opportunity without such rows must replace the former text by the notice, not
    // leave the text of SJ6 standing.
    choose(*form, "SJ7");
    EXPECT_EQ(form->FirstDescr()->toPlainText(), QStringLiteral("\n  没有说明信息！"));
    EXPECT_EQ(form->WorkText()->toPlainText(), QStringLiteral("\n  没有登记信息！"));
    // The list counts its opportunities and sums their quantities and amounts.
    TDBGrid& grid = *form->ResultGrid();
    // A column that is not found gives a readable text instead of a null pointer, so a renamed
    // field shows up as a failed comparison.
    const auto footer = [&](const char* name) {
        TColumn* column = grid.Columns().FindColumnByField(QString::fromLatin1(name));
        return column ? grid.FooterText(*column) : QStringLiteral("(no column)");
    };
    QApplication::processEvents();
    EXPECT_EQ(grid.FooterRowCount(), 1);
    // Quantities 2 and 1 add up to 3. Only the beginning is compared, so the number of decimals
    // shown does not matter.
    EXPECT_TRUE(footer("Num").startsWith(u'3')) << footer("Num").toStdString();
    // 24.50 and 12.75 add up to 37.25. Thousands separators are taken out before the comparison.
    EXPECT_EQ(footer("Sum").remove(u','), QStringLiteral("37.25"));
    // A new opportunity types its first description there; the work records are not shown meanwhile.
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    // The box that was read-only while browsing now takes input, and it must be empty: the notice
    // or the text of the opportunity shown before may not be saved as a first description.
    EXPECT_FALSE(form->FirstDescr()->isReadOnly());
    EXPECT_EQ(form->FirstDescr()->toPlainText(), QString());
    EXPECT_FALSE(form->DialogPages()->isTabVisible(1));
}

// Choosing a customer or a submitter fills other fields of the same record. The test types one
// field, reads the fields that follow it in datasetMaster and finally looks at which of them were
// really stored.
TEST_P(OpportunitiesTest, TheCustomerBringsItsDepartmentAndDirectUserAndTheSubmitterHisDepartment)
{
    // Customer 1 has two departments, so the test also settles which of them is brought: D92, the
    // first.
    direct(QStringLiteral("INSERT INTO TAD003 (CustDeptNo, CustNo, CustDeptName) VALUES ('D92', '1', '信息部'), ('D93', '1', '采购部')"));
    direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('E92', 'LS', '李四', 1)"));
    // The assignment of E92 to department B92 is what the submitter's department is taken from
    // when he is typed below.
    direct(QStringLiteral("INSERT INTO TAF183 (EmpNo, DeptNo, Start1dt, StopUseState) VALUES ('E92', 'B92', '2026-01-01', 1)"));
    auto form = open();
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "ExteriorUnitNo", QStringLiteral("1"));
    TDataSet& m = form->datasetMaster;
    EXPECT_EQ(m.FieldByName(QStringLiteral("CustDeptNo")).AsString().trimmed(), QStringLiteral("D92"));
    EXPECT_EQ(m.FieldByName(QStringLiteral("DirectUserNo")).AsString().trimmed(), QStringLiteral("1"));
    // The lookup list of departments has to be limited to the customer just typed, so its filter
    // must hold that customer's number in quotes.
    auto* depts = qobject_cast<TvqDBLookUpComboBox2*>(form->MasterControl(QStringLiteral("CustDeptNo")));
    ASSERT_NE(depts, nullptr);
    EXPECT_TRUE(depts->Filter().contains(QStringLiteral("'1'"))) << depts->Filter().toStdString();
    // Typing the submitter sets his department, and a change of department might in turn clear the
    // submitter. Both fields are read afterwards to show that the pair stays together.
    type(*form, "PutInManNo", QStringLiteral("E92"));
    EXPECT_EQ(m.FieldByName(QStringLiteral("PutInDeptNo")).AsString().trimmed(), QStringLiteral("B92"));
    EXPECT_EQ(m.FieldByName(QStringLiteral("PutInManNo")).AsString().trimmed(), QStringLiteral("E92")) << "he stays, being of it";
    // The department is chosen only: the opportunity keeps no department of its customer.
    EXPECT_EQ(post(*form), QString());
    // The department seen as D92 in the record is NULL in the table, whereas the direct user is
    // kept.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDF005 WHERE ProjTypeNo = 'A' AND CustDeptNo IS NULL AND DirectUserNo = '1'")), 1);
}

// The two filter lists work on rows that are already queried: no new query runs between the
// choices, and listed() reads what is left in datasetResult after each.
TEST_P(OpportunitiesTest, TheFilterBarNarrowsTheListedRowsBySubmittingDepartmentAndSubmitter)
{
    stored("SJ8");
    stored("SJ9");
    stored("SJA");
    // SJ8 is left without department and submitter, so it stands for the entry "无"; SJ9 and SJA
    // share the same values and must appear once in each list, not twice.
    direct(QStringLiteral("UPDATE TDF005 SET PutInDeptNo = 'B92', PutInManNo = 'E91' WHERE ProjNo IN ('SJ9', 'SJA')"));
    auto form = open();
    // The entries come from the rows in the list, so the lists are filled after the query. Entry 0
    // with "-1" means everything, entry 1 with "-2" the rows without a value, and the real
    // departments follow.
    form->RefillListFilters();
    QComboBox& depts = *form->FilterDepartments();
    QComboBox& men = *form->FilterSubmitters();
    ASSERT_EQ(depts.count(), 3) << "全部, 无 and B92";
    EXPECT_EQ(depts.itemData(0).toString(), QStringLiteral("-1"));
    EXPECT_EQ(depts.itemData(1).toString(), QStringLiteral("-2"));
    EXPECT_EQ(depts.itemText(1), QStringLiteral("-2 无"));
    EXPECT_EQ(depts.itemData(2).toString(), QStringLiteral("B92"));
    EXPECT_TRUE(men.itemText(men.findData(QStringLiteral("E91"))).endsWith(QStringLiteral("张三")));
    // Walks the filtered rows and sorts the numbers, so the comparison does not depend on the
    // order of the list.
    const auto listed = [&] {
        QStringList out;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next()) out << form->ListedProjNo();
        out.sort();
        return out.join(u',');
    };
    EXPECT_EQ(listed(), QStringLiteral("SJ8,SJ9,SJA"));
    depts.setCurrentIndex(1);
    EXPECT_EQ(listed(), QStringLiteral("SJ8")) << "only the rows without a department";
    depts.setCurrentIndex(2);
    EXPECT_EQ(listed(), QStringLiteral("SJ9,SJA"));
    // Department B92 leaves SJ9 and SJA, and both have a submitter, so asking for none as well
    // leaves nothing. With only the later choice in force SJ8 would be listed.
    men.setCurrentIndex(men.findData(QStringLiteral("-2")));
    EXPECT_EQ(listed(), QString()) << "both lists hold";
    // A new query lists every row again, on "全部".
    form->RunQuery(form->GetStartCondition(), false, true);
    // The filters go back to "-1" together with the new rows. Otherwise the list would show all
    // rows under a filter that still names a department.
    EXPECT_EQ(depts.currentData().toString(), QStringLiteral("-1"));
    EXPECT_EQ(listed(), QStringLiteral("SJ8,SJ9,SJA"));
}

// Four opportunities are prepared so that each query setting picks a different part of them. A
// table holds the setting and the numbers expected, a loop runs each one on a form of its own, and
// the end checks how the panel enables its fields and refuses a wrong range.
TEST_P(OpportunitiesTest, TheQueryPanelFindsByStateWinnerCompetitorsNameDaysAndAttention)
{
    // The doubled quote is SQL's way of writing one, so the stored name is O'Neil. The case that
    // searches for it shows that a quote in the typed name does not end the condition early.
    direct(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState, AutoVerifyMark, Start1Dt) "
                          "VALUES ('93', 'U93', 'O''Neil 商行', 1, 1, 1, '2026-01-01')"));
    // One is not yet in force, one is in force and two are closed. A change of these states
    // changes the expected lists of nearly every case below.
    stored("SQ1", "STA");
    stored("SQ2");
    stored("SQ3", "END");
    stored("SQ4", "END");
    direct(QStringLiteral("UPDATE TDF005 SET ExteriorUnitNo = '93' WHERE ProjNo = 'SQ2'"));
    // The two closing times enclose the end of a day. For 2026-12-20 the query must take 15:00 of
    // that day and leave out 00:00 of the 21st, so the last day counts whole and the next midnight
    // no longer.
    direct(QStringLiteral("UPDATE TDF005 SET EndDt = '2026-12-20 15:00:00.000' WHERE ProjNo = 'SQ3'"));
    direct(QStringLiteral("UPDATE TDF005 SET EndDt = '2026-12-21 00:00:00.000' WHERE ProjNo = 'SQ4'"));
    // SQ3 went to an own company, kind GS, and SQ4 to another enterprise, kind WLDW. The winner is
    // read from these supplier columns of the products.
    direct(QStringLiteral("INSERT INTO TBB012 (SaleProjNo, CycNo, ListSn, RowMark, EquipmentNo, Num, Price, SUM, SplTypeNo, SplNo) VALUES "
                          "('SQ3', 1, 1, 1, 'K1', 1, 10, 10, 'GS', 'C91'), ('SQ4', 1, 1, 1, 'K1', 1, 10, 10, 'WLDW', '2')"));
    direct(QStringLiteral("INSERT INTO TDF007 (SaleProjNo, ExteriorUnitNo, Compositor) VALUES ('SQ2', '2', 1)"));
    direct(QStringLiteral("INSERT INTO TDF006 (ID, PerformManNo, ProjNo, Dt, WorkDescr, ExteriorUnitNo) VALUES (95, 'E91', 'SQ2', '%1', '拜访', '93')")
               .arg(today()));
    // Read once, so the cases with today's work and the wrong ranges at the end use the same day.
    const QDate day = GetServerDateTime(&dm->DBConn).date();
    using Q = TOpportunityQuery;
    const struct {
        const char* what;
        std::function<void(Q&)> set;
        const char* listed;
    } cases[] = {
        {"every one", [](Q&) {}, "SQ1,SQ2,SQ3,SQ4"},
        {"open, not in force yet", [](Q& q) { q.ChooseState(Q::Open); q.Effect[2]->setChecked(true); }, "SQ1"},
        {"open, in force", [](Q& q) { q.ChooseState(Q::Open); q.Effect[1]->setChecked(true); }, "SQ2"},
        {"closed", [](Q& q) { q.ChooseState(Q::Closed); }, "SQ3,SQ4"},
        {"won by an own company", [](Q& q) { q.ChooseState(Q::Closed); q.ChooseWinner(1); }, "SQ3"},
        {"won by that company", [](Q& q) { q.ChooseState(Q::Closed); q.ChooseWinner(1); q.Company->SetValue(QStringLiteral("C91")); }, "SQ3"},
        {"won by a competitor", [](Q& q) { q.ChooseState(Q::Closed); q.ChooseWinner(2); }, "SQ4"},
        {"closed on one day, the whole day",
         [](Q& q) {
             // A range of one day, with the same date at both ends. The state comes first since
             // the date kind chosen next can be used only with a fitting state, as the checks at
             // the end show.
             q.ChooseState(Q::Closed);
             q.ChooseDays(1);
             q.Days[1].from->setDate(QDate(2026, 12, 20));
             q.Days[1].to->setDate(QDate(2026, 12, 20));
         },
         "SQ3"},
        {"with competitors", [](Q& q) { q.Competitors[1]->setChecked(true); }, "SQ2"},
        {"without competitors", [](Q& q) { q.Competitors[2]->setChecked(true); }, "SQ1,SQ3,SQ4"},
        {"a customer name with a quote", [](Q& q) { q.CustomerName->setText(QStringLiteral("O'Neil")); }, "SQ2"},
        {"work recorded today",
         [day](Q& q) {
             q.SetAttention(true);
             q.AttentionDays.from->setDate(day);
             q.AttentionDays.to->setDate(day);
             q.AttentionKinds[3]->setChecked(true);
         },
         "SQ2"},
        {"no work recorded today",
         [day](Q& q) {
             q.SetAttention(true);
             q.AttentionDays.from->setDate(day);
             q.AttentionDays.to->setDate(day);
             // The second attention state turns the question round: the opportunities that had no
             // such work in the range. The result is exactly what the case before leaves out of
             // the four.
             q.AttentionState[1]->setChecked(true);
             q.AttentionKinds[3]->setChecked(true);
         },
         "SQ1,SQ3,SQ4"},
        {"attention to nothing", [](Q& q) { q.SetAttention(true); }, ""},
    };
    for (const auto& c : cases) {
        // A fresh form for each case keeps a setting of one from narrowing the next.
        auto form = open();
        c.set(form->QueryPanel());
        form->RunQuery(form->GetStartCondition(), false, true);
        QStringList listed;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next()) listed << form->ListedProjNo();
        listed.sort();
        EXPECT_EQ(listed.join(u','), QString::fromLatin1(c.listed)) << c.what;
    }
    // The panel follows the state asked for; an incomplete attention range stops the query.
    auto form = open();
    Q& q = form->QueryPanel();
    // The panel's fields depend on the state. Closed renames the second date label to the deal
    // date and switches off the question of being in force; asking for any state switches off that
    // date and the winner and leaves the winner on its first choice.
    q.ChooseState(Q::Closed);
    EXPECT_EQ(q.DayKind[1]->text(), QStringLiteral("成交日期:"));
    EXPECT_FALSE(q.Effect[1]->isEnabled());
    q.ChooseState(Q::Any);
    EXPECT_FALSE(q.DayKind[1]->isEnabled());
    EXPECT_FALSE(q.Winner[1]->isEnabled());
    EXPECT_TRUE(q.Winner[0]->isChecked());
    q.SetAttention(true);
    q.AttentionKinds[0]->setChecked(true);
    // First an empty start date, then an end one day before the start. Each must stop the query
    // with its own message.
    for (const auto& [from, to, message] : {std::tuple{QDate(), day, "关注日期不能为空！"},
                                            std::tuple{day, day.addDays(-1), "结束日期不能小于起始日期，请您重选(输)日期。"}}) {
        if (from.isValid()) q.AttentionDays.from->setDate(from);
        else q.AttentionDays.from->clearDate();
        q.AttentionDays.to->setDate(to);
        // GetStartCondition() is expected to throw before any query is sent. Should it return,
        // ADD_FAILURE reports the case; it does not throw itself and so does not end in the catch
        // below.
        try {
            (void)form->GetStartCondition();
            ADD_FAILURE() << message;
        } catch (const std::exception& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(message));
        }
    }
}

// The choice of fields is made once through the chooser and then followed through all its effects:
// the stored choice in TAS068, the added columns and their values, the switching of columns, a
// choice of another operator and a stored field name that no longer exists.
TEST_P(OpportunitiesTest, TheExtendedDisplayShowsTheChosenChildFieldsOfEachOpportunityAsTheOperatorChoseThem)
{
    stored("SX1");
    stored("SX2");
    // SX1 has an older cycle with 'OLD' and 5. Neither may appear in the merged column, which
    // shows the newest cycle only, while SX2 with its single cycle shows that each row gets its
    // own values.
    direct(QStringLiteral("INSERT INTO TBB012 (SaleProjNo, CycNo, ListSn, RowMark, EquipmentNo, Num, Price, SUM, CfgDescr) VALUES "
                          "('SX1', 1, 1, 1, 'K1', 5, 10, 50, 'OLD'), ('SX1', 2, 1, 1, 'K1', 2, 10, 20, 'A'), ('SX2', 1, 1, 1, 'K1', 7, 10, 70, 'B')"));
    direct(QStringLiteral("INSERT INTO TBB013 (SaleProjNo, ListSn, RowMark, ProjRateNo, HoldRateNo) VALUES ('SX1', 1, 1, 'P1', 'H1'), ('SX2', 1, 1, 'P1', NULL)"));
    // Inserted with ranking 1 first, so the merged text "1;" and "2;" lists both competitors and
    // not only the newest.
    direct(QStringLiteral("INSERT INTO TDF007 (SaleProjNo, ExteriorUnitNo, Compositor) VALUES ('SX2', '2', 1), ('SX2', '1', 2)"));
    auto form = open();
    TOpportunityExtendedList* list = form->ExtendedList();
    ASSERT_NE(list, nullptr);
    // In the normal mode nothing is added.
    EXPECT_EQ(list->Mode->currentText(), QStringLiteral("正常显示"));
    EXPECT_FALSE(list->Shown->isVisibleTo(form.get()));

    // The operator chooses in the field chooser: products merged, progress one column a field, competitors merged, triple rows.
    const auto choose = [](TTDF005_1_SetForm& page, std::initializer_list<const char*> captions) {
        for (const char* caption : captions) {
            const auto found = page.lbUnselect->findItems(QString::fromUtf8(caption), Qt::MatchExactly);
            ASSERT_FALSE(found.isEmpty()) << caption;
            // The selection is cleared before each caption so that the action moves just this one
            // field. The fields thus arrive in the order of the captions, and this is also the
            // order stored and shown: 产品说明 before 数量 gives CfgDescr,Num.
            page.lbUnselect->clearSelection();
            page.lbUnselect->setCurrentItem(found.first());
            page.actSelect->trigger();
        }
    };
    // Three pages are set and the rest left alone: products and competitors are merged into one
    // column each, progress gets a column per field. Confirm() then stores the choice.
    form->RunFieldChooser = [&](TTDF005_1_AllSetForm& chooser) {
        EXPECT_EQ(chooser.Pages()->count(), 7);
        EXPECT_EQ(chooser.Pages()->tabText(0), QStringLiteral("主表"));
        // The main list has no child rows to merge, so its page does not offer the merging.
        EXPECT_FALSE(chooser.Page(QStringLiteral("gridResult"))->UnionPanel->isVisibleTo(chooser.Page(QStringLiteral("gridResult"))));
        choose(*chooser.Page(QStringLiteral("GridDetail2")), {"产品说明", "数量"});
        chooser.Page(QStringLiteral("GridDetail2"))->IfUnion->setChecked(true);
        choose(*chooser.Page(QStringLiteral("GridDetail3")), {"项目进度", "成交把握度"});
        choose(*chooser.Page(QStringLiteral("Griddetail8")), {"排位"});
        chooser.Page(QStringLiteral("Griddetail8"))->IfUnion->setChecked(true);
        chooser.RowHeight()->setCurrentIndex(chooser.RowHeight()->findText(QStringLiteral("3倍行高")));
        chooser.Confirm();
        return chooser.ModalResult();
    };
    form->ActSet->Execute();
    // The triple row height chosen in the dialog gives 48 here.
    EXPECT_EQ(form->ResultGrid()->RowHeight(), 48);
    EXPECT_EQ(list->Mode->currentText(), QStringLiteral("扩展显示"));
    // The stored form of the choice is a list of field names, separated by commas and in the
    // chosen order. The later part of the test changes this text directly.
    EXPECT_EQ(row(QStringLiteral("SELECT IndividuationText FROM TAS068 WHERE IndividuationType = 18 AND TableMark = 'GridDetail2'")),
              QStringLiteral("CfgDescr,Num"));

    const auto value = [&](const char* no, const char* column) {
        // The value is read from the row of the given opportunity. EXPECT is used because an
        // ASSERT cannot stand in a lambda that returns a value.
        EXPECT_TRUE(form->datasetResult.Locate(QStringLiteral("ProjNo"), Variant(QString::fromLatin1(no))));
        const TField* f = form->datasetResult.FindField(QString::fromLatin1(column));
        return f ? f->AsString() : QStringLiteral("<none>");
    };
    // Each opportunity its own newest product row; the competitors all of them, in order.
    EXPECT_EQ(value("SX1", "GridDetail2"), QStringLiteral("A;2;\r\n"));
    EXPECT_EQ(value("SX2", "GridDetail2"), QStringLiteral("B;7;\r\n"));
    EXPECT_EQ(value("SX2", "Griddetail8"), QStringLiteral("1;\r\n2;\r\n"));
    // A field that is not merged gets a column named after the field and its grid. A semicolon
    // follows each value and a line break each child row, so the empty certainty of SX2 still
    // gives ";" with its line break.
    EXPECT_EQ(value("SX1", "ProjRateNo-GridDetail3"), QStringLiteral("P1;\r\n"));
    EXPECT_EQ(value("SX2", "HoldRateNo-GridDetail3"), QStringLiteral(";\r\n"));
    const TColumn* progress = form->ResultGrid()->Columns().FindColumnByField(QStringLiteral("HoldRateNo-GridDetail3"));
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->Title(), QStringLiteral("进度-成交把握度"));
    EXPECT_EQ(form->ResultGrid()->Columns().FindColumnByField(QStringLiteral("GridDetail2"))->Title(), QStringLiteral("需求"));
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("opportunities-extended")).isEmpty());

    // "扩展字段:" "竞争者" hides every other extended column; "正常显示" all of them.
    list->Shown->setCurrentIndex(list->Shown->findText(QStringLiteral("竞争者")));
    // A column that does not exist counts as not shown, just like a hidden one.
    const auto shown = [&](const char* field) {
        const TColumn* c = form->ResultGrid()->Columns().FindColumnByField(QString::fromLatin1(field));
        return c && c->Visible();
    };
    EXPECT_TRUE(shown("Griddetail8"));
    EXPECT_FALSE(shown("GridDetail2"));
    EXPECT_FALSE(shown("ProjRateNo-GridDetail3"));
    list->Mode->setCurrentIndex(0);
    EXPECT_FALSE(shown("Griddetail8"));
    EXPECT_TRUE(shown("ProjNo"));

    // Another operator's choice stays his own; a stored field the view no longer has is dropped and told.
    TOpportunityExtension(dm->DBConn, QStringLiteral("E91")).WriteChoices({{QStringLiteral("GridDetail4"), {QStringLiteral("DescrText")}, true}});
    // Only the operator's own row is changed; the one written for E91 just before is left out by
    // the condition. The second name is one text up to its end, since names are separated by
    // commas alone, and the message below must repeat it whole.
    direct(QStringLiteral("UPDATE TAS068 SET IndividuationText = 'CfgDescr,Gone; DROP TABLE TDF005' WHERE IndividuationType = 18 AND TableMark = 'GridDetail2' "
                          "AND HandlerNo <> 'E91'"));
    boxes.requests.clear();
    // The mode stands on the normal display at this point, so switching back to the extended one
    // reads the stored choice again and meets the unknown field.
    list->Mode->setCurrentIndex(1);
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("Gone; DROP TABLE TDF005")));
    // The known field remains and the unknown one is dropped: "A;" instead of the former "A;2;".
    EXPECT_EQ(value("SX1", "GridDetail2"), QStringLiteral("A;\r\n"));
    // GridDetail4 was chosen by E91 only, so it may not turn up as a column for the present
    // operator.
    EXPECT_EQ(form->datasetResult.FindField(QStringLiteral("GridDetail4")), nullptr);
    // A new query keeps the columns.
    form->RunQuery(form->GetStartCondition(), false, true);
    EXPECT_EQ(value("SX2", "GridDetail2"), QStringLiteral("B;\r\n"));
}

// The dialog is opened three ways: for single progress rows, for several descriptions in one go
// and for a change. Each time the fields showing the former row are read before anything is typed.
TEST_P(OpportunitiesTest, TheDialogShowsTheRowBeforeAndContinuesWithTheNextNewRow)
{
    stored("SP1");
    auto form = open();
    choose(*form, "SP1");
    // No progress yet: the former grades are empty; the next new row shows this one's.
    QStringList before;
    // Enters one progress row and keeps what the dialog showed as the former grades when it
    // opened. An empty hold leaves the certainty out.
    const auto progress = [&](const char* hold) {
        return enter(*form, TOpportunityPage::Progress, [&](TOpportunityDetailDialog& d) {
            before = {d.PrevProjRate->text(), d.PrevHoldRate->text()};
            d.ProjRate->SetValue(QStringLiteral("P1"));
            d.HoldRate->SetValue(QString::fromLatin1(hold));
        });
    };
    EXPECT_EQ(progress("H1"), QString());
    EXPECT_EQ(before, (QStringList{QString(), QString()}));
    EXPECT_EQ(progress(""), QString());
    // The grades come from the row just written. The certainty is shown with its percentage in
    // front, so H1 with 70 reads "(70%) 较高".
    EXPECT_EQ(before, (QStringList{QStringLiteral("立项"), QStringLiteral("(70%) 较高")}));

    // "连续新增": each description saved, the next one typed in the same dialog, the former one shown above it.
    form->Pages().ShowPage(TOpportunityPage::Descriptions);
    QStringList shownBefore;
    int confirmsLeft = 0;
    // One dialog writes three rows. While "连续新增" is ticked a confirm saves and clears the text for
    // the next row; before the last text the tick is taken away, so the third confirm ends the
    // dialog.
    form->Pages().RunDetailDialog = [&](TOpportunityDetailDialog& d) {
        EXPECT_TRUE(!d.Continue->isHidden());
        EXPECT_FALSE(d.Continue->isChecked());
        d.Continue->setChecked(true);
        for (const char* typed : {"初访", "报价", "谈判"}) {
            // Read before typing: nothing for the first text, then each time the one saved just
            // before.
            shownBefore << d.PrevDescr->toPlainText();
            EXPECT_TRUE(d.DescrText->toPlainText().isEmpty());
            d.DescrText->setPlainText(QString::fromUtf8(typed));
            if (QString::fromUtf8(typed) == u"谈判") d.Continue->setChecked(false);
            d.Confirm();
            // Counts the confirms upwards, whatever its name suggests; it must be 3 once the
            // dialog has ended.
            ++confirmsLeft;
        }
        return d.ModalResult();
    };
    form->Pages().ActDetailAppend->Execute();
    EXPECT_EQ(confirmsLeft, 3);
    EXPECT_EQ(shownBefore, (QStringList{QString(), QStringLiteral("初访"), QStringLiteral("报价")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT DescrText FROM TBB014 WHERE SaleProjNo = 'SP1' ORDER BY ListSn")),
              (QStringList{QStringLiteral("初访"), QStringLiteral("报价"), QStringLiteral("谈判")}));
    // Editing the first description shows no former one; a changed row has no "连续新增".
    ASSERT_TRUE(form->Pages().Descriptions.Locate(QStringLiteral("DescrText"), Variant(QStringLiteral("初访"))));
    form->Pages().RunDetailDialog = [&](TOpportunityDetailDialog& d) {
        EXPECT_TRUE(d.PrevDescr->toPlainText().isEmpty());
        EXPECT_TRUE(d.Continue->isHidden());
        // "取消" asks first: its own "取消" keeps the dialog, OK leaves it.
        d.DescrText->setPlainText(QStringLiteral("改过"));
        boxes.requests.clear();
        // The answers are given to the questions in turn. IDCANCEL answers the question about
        // leaving, so the dialog stays open and its result is not yet mrCancel; IDOK then lets it
        // go.
        boxes.answers = {IDCANCEL};
        d.btnCancel()->click();
        EXPECT_EQ(boxes.requests.size(), 1);
        EXPECT_NE(d.ModalResult(), mrCancel);
        boxes.answers = {IDOK};
        d.btnCancel()->click();
        return d.ModalResult();
    };
    form->Pages().ActDetailEdit->Execute();
    // The text "改过" was typed but the dialog was left, so it may not be stored.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB014 WHERE SaleProjNo = 'SP1' AND DescrText = '改过'")), 0);
    // The page shortcuts show their pages.
    form->Action(QStringLiteral("ActTask"))->Execute();
    EXPECT_EQ(form->Pages().CurrentPage(), TOpportunityPage::Tasks);
    form->Action(QStringLiteral("ActPrograss"))->Execute();
    EXPECT_EQ(form->Pages().CurrentPage(), TOpportunityPage::Progress);
}

// The view is run through a callback that reads its task numbers. Five tasks cover the cases: no
// taker, an empty taker, a taker, a second opportunity and a task of another kind of project.
TEST_P(OpportunitiesTest, TheUnscheduledTasksAreThoseOfOpportunitiesNobodyTookOn)
{
    stored("SJB");
    stored("SJC");
    // Written out because the type must be 'C'. Its task T5 has no taker either and would be
    // listed if the view did not look at the type.
    direct(QStringLiteral("INSERT INTO TDF005 (ProjNo, ProjTypeNo, BlProcStateNo, BlActStateNo, FinishState) VALUES ('XD91', 'C', 'REA', 'Active', 0)"));
    direct(QStringLiteral("INSERT INTO TDF003 (TaskNo, ProjNo, TakeOnManNo, TaskExp) VALUES ('T1', 'SJB', NULL, '报价'), ('T2', 'SJB', '', '演示'), "
                          "('T3', 'SJB', 'E91', '签约'), ('T4', 'SJC', NULL, '回访'), ('T5', 'XD91', NULL, '实施')"));
    auto form = open();
    QStringList shown;
    // shown is emptied at each run, so the second opening does not add to the list of the first.
    form->RunTaskView = [&](TTDF005_1_TaskViewForm& view) {
        view.show();
        shown.clear();
        for (view.Tasks.First(); !view.Tasks.Eof(); view.Tasks.Next()) shown << view.Tasks.FieldByName(QStringLiteral("TaskNo")).AsString().trimmed();
        return int(mrCancel);
    };
    ASSERT_TRUE(form->ActViewTask->Execute());
    EXPECT_EQ(shown.join(u','), QStringLiteral("T1,T2,T4")) << "an empty taker as well as none; never a project's task";
    // Ticked rows limit the view to their opportunities.
    form->Marks().Select()->Select(Variant(QStringLiteral("SJC")));
    // With SJC ticked, T1 and T2 of SJB fall away and only T4 remains.
    ASSERT_TRUE(form->ActViewTask->Execute());
    EXPECT_EQ(shown.join(u','), QStringLiteral("T4"));
}

// The same callback serves both viewers: it keeps title and text and clicks the export while the
// window is open. The exported file is then read back as a package, so the test checks what was
// really written and not only what was shown.
TEST_P(OpportunitiesTest, TheOpportunityAndItsDescriptionsAreShownAsTextAndExportedToWord)
{
    stored("SJD");
    direct(QStringLiteral("UPDATE TDF005 SET ProjDescr = '机房扩容' WHERE ProjNo = 'SJD'"));
    direct(QStringLiteral("INSERT INTO TBB014 (SaleProjNo, ListSn, RowMark, RegDt, RegManNo, DescrText, AuditState) VALUES "
                          "('SJD', 1, 1, '2026-12-05', 'E91', '需要双机热备', 0)"));
    direct(QStringLiteral("INSERT INTO TBB013 (SaleProjNo, ListSn, RowMark, HoldRateNo, AuditState) VALUES ('SJD', 1, 1, 'H1', 0)"));
    auto form = open();
    choose(*form, "SJD");
    QString shown, caption;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("查看.docx"));
    // Stands in for the question where to save. The file lies in a temporary directory that is
    // removed when dir goes out of scope at the end of the test.
    form->ChooseWordFile = [&] { return file; };
    form->RunViewer = [&](TOpportunityViewer& viewer) {
        caption = viewer.windowTitle();
        shown = viewer.Text->toPlainText();
        viewer.findChild<QPushButton*>(QStringLiteral("btnExport"))->click();
        return int(mrCancel);
    };
    ASSERT_TRUE(form->ActLookBusiness->Execute());
    EXPECT_EQ(caption, QStringLiteral("查看商机"));
    EXPECT_TRUE(shown.startsWith(QStringLiteral(" 【商机】:\n\n"))) << shown.toStdString();
    // The number, the description, the progress with its grade in words and the text of the report
    // each come from a different table or lookup, so one missing block shows by its name.
    for (const char* held : {"SJD", "机房扩容", "【进度】:", "较高", "【说明】:", "需要双机热备"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(held))) << held;
    EXPECT_FALSE(shown.contains(QStringLiteral("【竞争者】"))) << "no block for a page without rows";
    ZipPackage package(file);
    // A Word file is a zip package, and word/document.xml is the part that holds its text.
    const ZipPackage::Entry* part = package.Find(QStringLiteral("word/document.xml"));
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(QString::fromUtf8(package.Open(*part, 1 << 20)->readAll()).contains(QStringLiteral("需要双机热备")));
    // Beside the description page's grid the whole text of the row in front.
    auto* memo = form->findChild<QPlainTextEdit*>(QStringLiteral("MemoTBB014"));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("需要双机热备"));
    // The description page's viewer.
    form->Pages().ShowPage(TOpportunityPage::Descriptions);
    ASSERT_TRUE(form->ActDescrLook->Execute());
    // caption and shown now come from the second viewer, which ran the same callback. It shows
    // just the descriptions, in the bracketed form the dialog uses, and no block for the
    // opportunity.
    EXPECT_EQ(caption, QStringLiteral("报告描述查看窗口"));
    EXPECT_EQ(shown, QStringLiteral("[张三 2026-12-05]\n  需要双机热备\n\n"));
}

TEST_P(OpportunitiesTest, TheBaseSettingsOpenTheClassMarksAndTheGradeTables)
{
    auto form = open();
    QStringList opened;
    // The class name comes with its namespaces; the part after the last colon is the bare name.
    // Joined with the window title it tells which form was opened, without running it.
    form->RunCodeForm = [&](QWidget& made) { opened << QString::fromLatin1(made.metaObject()->className()).section(u':', -1) + u'/' + made.windowTitle(); };
    for (QAction* item : form->BaseSettings()->actions()) item->trigger();
    // Checked before the entries are read, because an index beyond the list would end the test run
    // instead of failing the test.
    ASSERT_EQ(opened.size(), 4);
    EXPECT_EQ(opened[0], QStringLiteral("TTAF067SetBusinessClsMarkFrom/商机类别标识设置"));
    EXPECT_TRUE(opened[1].startsWith(QStringLiteral("TTAF034Form/"))) << opened[1].toStdString();
    EXPECT_TRUE(opened[3].startsWith(QStringLiteral("TTAF036Form/"))) << opened[3].toStdString();
}

// The wizard is run three ways through one action: an incomplete close that must change nothing, a
// complete one, and the execution on the closed opportunity that opens it again. What the wizard
// types is held in a function that is replaced between the runs.
TEST_P(OpportunitiesTest, TheWizardClosesOnlyWhenEveryProductHasItsSupplierAndTheCloseIsTakenBack)
{
    stored("SJ2");
    // One row in the first cycle and two in the second. The wizard may show the second cycle only,
    // hence the two rows expected, and the first row never receives a supplier.
    direct(QStringLiteral("INSERT INTO TBB012 (SaleProjNo, CycNo, ListSn, RowMark, EquipmentNo, Num, Price, SUM) VALUES "
                          "('SJ2', 1, 1, 1, 'K1', 1, 10, 10), ('SJ2', 2, 1, 1, 'K1', 2, 10, 20), ('SJ2', 2, 2, 2, 'K1', 3, 10, 30)"));
    auto form = open();
    choose(*form, "SJ2");
    std::function<void(TTDF005_1_EndGuideForm&)> typing;
    form->RunEndGuide = [&](TTDF005_1_EndGuideForm& wizard) {
        wizard.show();
        typing(wizard);
        wizard.Confirm();
        return wizard.ModalResult();
    };
    // Gives one row, found by its number in the list, its supplier. The kind is typed before the
    // number, as in the wizard: GS stands with an own company here, WLDW with another enterprise.
    const auto supplier = [](TTDF005_1_EndGuideForm& wizard, int sn, const char* kind, const char* no) {
        ASSERT_TRUE(wizard.Rows.Locate(QStringLiteral("ListSn"), Variant(sn)));
        type(wizard.Rows, "SplTypeNo", QString::fromLatin1(kind));
        type(wizard.Rows, "SplNo", QString::fromLatin1(no));
        wizard.Rows.Post();
    };
    // The newest cycle's rows only; one of them without its supplier changes nothing.
    int shownRows = 0;
    // Only row 2 gets its supplier, so the message has to name row 1.
    typing = [&](TTDF005_1_EndGuideForm& wizard) {
        shownRows = wizard.Rows.RecordCount();
        supplier(wizard, 2, "WLDW", "2");
    };
    boxes.requests.clear();
    form->ActClose->Execute();
    EXPECT_EQ(shownRows, 2);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("第1行的供应商没有填写！")));
    EXPECT_EQ(row(QStringLiteral("SELECT BlProcStateNo FROM TDF005 WHERE ProjNo = 'SJ2'")), QStringLiteral("REA"));
    // Row 2 had its supplier typed in the wizard, but with the close refused this is not stored
    // either.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB012 WHERE SaleProjNo = 'SJ2' AND SplNo IS NOT NULL")), 0);

    // Now both rows are complete, and the closing day is set by hand to show that the chosen day
    // is stored and not today's.
    typing = [&](TTDF005_1_EndGuideForm& wizard) {
        supplier(wizard, 1, "GS", "C91");
        supplier(wizard, 2, "WLDW", "2");
        wizard.EndDate()->setDate(QDate(2027, 1, 2));
    };
    form->ActClose->Execute();
    EXPECT_EQ(row(QStringLiteral("SELECT BlProcStateNo || '/' || COALESCE(EndManNo, '-') FROM TDF005 WHERE ProjNo = 'SJ2'")),
              QStringLiteral("END/") + (dm->LoginInfo.HandlerNo.trimmed().isEmpty() ? QStringLiteral("-") : dm->LoginInfo.HandlerNo.trimmed()));
    EXPECT_EQ(row(QStringLiteral("SELECT EndDt FROM TDF005 WHERE ProjNo = 'SJ2'")).left(10), QStringLiteral("2027-01-02"));
    EXPECT_EQ(rows(QStringLiteral("SELECT SplTypeNo || '/' || SplNo FROM TBB012 WHERE SaleProjNo = 'SJ2' AND CycNo = 2 ORDER BY ListSn")),
              (QStringList{QStringLiteral("GS/C91"), QStringLiteral("WLDW/2")}));
    // The caption of the action follows the state of the opportunity through the delayed refresh,
    // so the wait comes before reading it.
    settle(*form);
    EXPECT_EQ(form->ActClose->text(), QStringLiteral("取消结案"));
    // Reopened: no deal date and no closer; a second reopen is refused.
    form->ActClose->Execute();
    // The action ran on a closed opportunity and took the close back. State, closer and deal day
    // are read as one text, with "-" for NULL.
    EXPECT_EQ(row(QStringLiteral("SELECT BlProcStateNo || '/' || COALESCE(EndManNo, '-') || '/' || COALESCE(CAST(EndDt AS VARCHAR(30)), '-') "
                                 "FROM TDF005 WHERE ProjNo = 'SJ2'")),
              QStringLiteral("REA/-/-"));
}

// The wizard's rows can be corrected as well as given a supplier. One row is changed, one deleted
// and one added before the confirm, and all of it must arrive in the newest cycle together with
// the state END.
TEST_P(OpportunitiesTest, TheWizardWritesTheCorrectedRowsOfTheNewestCycleWithTheClose)
{
    stored("SJE");
    direct(QStringLiteral("INSERT INTO TBB012 (SaleProjNo, CycNo, ListSn, RowMark, EquipmentNo, MeasUnitNo, Num, Price, SUM, AuditState) VALUES "
                          "('SJE', 1, 1, 1, 'K1', 'U1', 1, 10, 10, 0), ('SJE', 2, 1, 1, 'K1', 'U1', 2, 10, 20, 0), ('SJE', 2, 2, 2, 'K1', 'U1', 3, 10, 30, 0)"));
    auto form = open();
    choose(*form, "SJE");
    std::function<void(TTDF005_1_EndGuideForm&)> typing;
    form->RunEndGuide = [&](TTDF005_1_EndGuideForm& wizard) {
        wizard.show();
        typing(wizard);
        wizard.Confirm();
        return wizard.ModalResult();
    };
    typing = [&](TTDF005_1_EndGuideForm& wizard) {
        // The first row corrected: three at 12.50 are 37.50 at once.
        ASSERT_TRUE(wizard.Rows.Locate(QStringLiteral("ListSn"), Variant(1)));
        type(wizard.Rows, "Num", Variant(3));
        type(wizard.Rows, "Price", Variant(Currency::fromDouble(12.5)));
        // The amount follows while the row is still being edited: 3 at 12.50 gives 37.50 before
        // Post().
        EXPECT_EQ(wizard.Rows.FieldByName(QStringLiteral("SUM")).AsCurrency(), Currency::fromDouble(37.5));
        type(wizard.Rows, "SplTypeNo", QStringLiteral("GS"));
        type(wizard.Rows, "SplNo", QStringLiteral("C91"));
        wizard.Rows.Post();
        // The second taken out, one added: its class brings its price.
        ASSERT_TRUE(wizard.Rows.Locate(QStringLiteral("ListSn"), Variant(2)));
        // Delete works on the row in front, which is why row 2 is located first. The new row takes
        // its place and ends up stored as number 2.
        wizard.findChild<QPushButton*>(QStringLiteral("btnDelete"))->click();
        wizard.findChild<QPushButton*>(QStringLiteral("btnAppend"))->click();
        type(wizard.Rows, "EquipmentNo", QStringLiteral("K1"));
        EXPECT_EQ(wizard.Rows.FieldByName(QStringLiteral("Price")).AsCurrency(), Currency::fromDouble(12.5));
        type(wizard.Rows, "MeasUnitNo", QStringLiteral("U1"));
        type(wizard.Rows, "Num", Variant(2));
        type(wizard.Rows, "SplTypeNo", QStringLiteral("WLDW"));
        type(wizard.Rows, "SplNo", QStringLiteral("2"));
        wizard.Rows.Post();
    };
    boxes.requests.clear();
    form->ActClose->Execute();
    // The streamed part is evaluated only when the check fails, and then there is a message, so
    // last() is not called on an empty list.
    EXPECT_TRUE(boxes.requests.isEmpty()) << boxes.requests.last().text.toStdString();
    EXPECT_EQ(row(QStringLiteral("SELECT BlProcStateNo FROM TDF005 WHERE ProjNo = 'SJE'")), QStringLiteral("END"));
    EXPECT_EQ(rows(QStringLiteral("SELECT ListSn || '/' || CAST(Num AS INTEGER) || '/' || SplTypeNo || '/' || SplNo FROM TBB012 WHERE SaleProjNo = 'SJE' AND CycNo = 2 "
                                  "ORDER BY ListSn")),
              (QStringList{QStringLiteral("1/3/GS/C91"), QStringLiteral("2/2/WLDW/2")}));
    // Both amounts come from the price 12.5: 3 pieces give 37.5 in row 1, 2 pieces give 25 in the
    // added row. The count is 2 only if both are right.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB012 WHERE SaleProjNo = 'SJE' AND CycNo = 2 AND ((ListSn = 1 AND SUM = 37.5) OR (ListSn = 2 AND SUM = 25))")),
              2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB012 WHERE SaleProjNo = 'SJE' AND CycNo = 1")), 1) << "an earlier cycle stays";
}

// Cycles stay 1..n: a new one written whole when its dialog is confirmed, a deleted one closing its gap at once.
TEST_P(OpportunitiesTest, CyclesStayWithoutAGapAndEachIsWrittenWhole)
{
    stored("SJ1");
    auto form = open();
    choose(*form, "SJ1");
    // Rows typed in the product dialog of the next cycle: (quantity, with its unit).
    const auto cycle = [&](std::vector<std::pair<double, bool>> products) {
        // Messages are cleared for each attempt, since the lambda returns the last one and an
        // empty text stands for a cycle that was written.
        boxes.requests.clear();
        // The rows are typed into NewCycleRows while the dialog is open and saved by its OK
        // button. Rows without their unit are let through here so that the OK has something to
        // refuse.
        form->Pages().RunCycleDialog = [&](TvqDialog& dialog) {
            dialog.show();
            for (const auto& [num, unit] : products) {
                form->Pages().NewCycleRows.Append();
                type(form->Pages().NewCycleRows, "EquipmentNo", QStringLiteral("K1"));
                if (unit) type(form->Pages().NewCycleRows, "MeasUnitNo", QStringLiteral("U1"));
                type(form->Pages().NewCycleRows, "Num", Variant(num));
                form->Pages().NewCycleRows.Post();
            }
            dialog.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
            return dialog.ModalResult();
        };
        form->Pages().ActNewCycle->Execute();
        return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text;
    };
    // One text per cycle, its number and its number of rows, as in "2:2". A gap in the numbers or
    // a lost row shows at once.
    const auto cycles = [&] { return rows(QStringLiteral("SELECT CycNo || ':' || COUNT(*) FROM TBB012 WHERE SaleProjNo = 'SJ1' GROUP BY CycNo ORDER BY CycNo")); };
    EXPECT_EQ(cycle({{1, true}}), QString());
    EXPECT_TRUE(cycle({{2, false}}).contains(QStringLiteral("没有填写！")));
    EXPECT_EQ(cycles(), QStringList{QStringLiteral("1:1")}) << "nothing of a refused cycle";
    // This cycle gets number 2, so the refused attempt before it used up no number.
    EXPECT_EQ(cycle({{2, true}, {3, true}}), QString());
    EXPECT_EQ(cycle({{4, true}}), QString());
    EXPECT_EQ(cycles(), (QStringList{QStringLiteral("1:1"), QStringLiteral("2:2"), QStringLiteral("3:1")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM FROM TBB012 WHERE SaleProjNo = 'SJ1' AND Num = 3")).toDouble(), 37.5);
    // Cycle 2 of 3 deleted: cycle 3 becomes 2 in the same transaction.
    boxes.answers = {IDYES};
    form->Pages().DeleteCycle(2);
    EXPECT_EQ(cycles(), (QStringList{QStringLiteral("1:1"), QStringLiteral("2:1")}));
    // The quantity 4 was typed for cycle 3 only. Finding it in cycle 2 proves that the rows moved
    // down and that it was the right cycle that went.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB012 WHERE SaleProjNo = 'SJ1' AND CycNo = 2 AND Num = 4")), 1);
    // A new cycle left without confirming: the number of cycles stays.
    form->Pages().RunCycleDialog = [](TvqDialog&) { return int(mrCancel); };
    form->Pages().ActNewCycle->Execute();
    EXPECT_EQ(form->Pages().CycleCount(), 2);
}

// The chart's bars by grade, every grade of the table a bar, and the Word file read back.
TEST_P(OpportunitiesTest, TheChartHasABarPerGradeAndTheWordFileHoldsTheText)
{
    // A second grade without a percentage, so the chart has one bar for H1 and one whose label
    // must be made from an empty value.
    direct(QStringLiteral("INSERT INTO TAF036 (HoldRateNo, RateName, RateScale, Level, StopUseState) VALUES ('H2', '一般', NULL, 2, 1)"));
    stored("SJ1");
    stored("SJ2");
    direct(QStringLiteral("UPDATE TDF005 SET ProjDescr = '机房 <扩容> & 布线' WHERE ProjNo = 'SJ1'"));
    // SJ1's newest cycle holds 37.5 and 10, together 47.5; its older cycle with 9 must not be
    // counted. The row without a class is there for the entry of undetermined classes, and SJ2's
    // 10 would disturb a sum only if it were counted without having a progress.
    direct(QStringLiteral("INSERT INTO TBB012 (SaleProjNo, CycNo, ListSn, RowMark, EquipmentNo, Num, Price, SUM) VALUES "
                          "('SJ1', 1, 1, 1, 'K1', 9, 1, 9), ('SJ1', 2, 1, 1, 'K1', 3, 12.5, 37.5), ('SJ1', 2, 2, 2, NULL, 1, 10, 10), "
                          "('SJ2', 1, 1, 1, 'K1', 2, 5, 10)"));
    // SJ1 went from H2 to H1. Only the later row counts, so its whole amount belongs to the 70
    // percent bar and the bar of H2 stays at zero.
    direct(QStringLiteral("INSERT INTO TBB013 (SaleProjNo, ListSn, RowMark, HoldRateNo) VALUES ('SJ1', 1, 1, 'H2'), ('SJ1', 2, 2, 'H1')"));
    direct(QStringLiteral("INSERT INTO TBB014 (SaleProjNo, ListSn, RowMark, RegDt, RegManNo, DescrText) VALUES "
                          "('SJ1', 1, 1, '2026-12-20 00:00:00', 'E91', '客户要求 3 月前交付')"));
    auto form = open();
    std::vector<TTDF005_1_KForm::Bar> bars;
    int barSets = 0;
    form->RunChart = [&](TTDF005_1_KForm& chart) {
        chart.show();
        const auto read = [&] {
            // The bars and the number of sets drawn are taken at once, before any filter is
            // touched. The checks after the chart has ended refer to this first state.
            bars = chart.Bars();
            const auto series = chart.ChartView()->chart()->series();
            barSets = series.isEmpty() ? 0 : int(static_cast<QBarSeries*>(series.front())->count());
        };
        read();
        EXPECT_EQ(chart.ProductClasses()->count(), 3) << "全部, 未确定类别 and the class";
        chart.SetProductClass(QStringLiteral("-2"));
        // Of SJ1's newest cycle only the second row has no class, and its amount is 10.
        EXPECT_EQ(chart.Bars().front().sum, Currency::fromDouble(10)) << "the rows without a class";
        chart.SetProductClass(QStringLiteral("-1"));
        // The grades filter the opportunities by their newest progress; the grouping's own grade filters nothing.
        using G = TTDF005_1_KForm::Grouping;
        EXPECT_FALSE(chart.RateFilter(G::Certainty)->isEnabled());
        // SJ1's newest progress has H1 but no project grade, so a filter on P1 leaves no
        // opportunity for the bar, and clearing it brings 47.5 back.
        chart.RateFilter(G::ProjectProgress)->SetValue(QStringLiteral("P1"));
        EXPECT_EQ(chart.Bars().front().sum, Currency()) << "SJ1's newest progress has no project grade";
        chart.RateFilter(G::ProjectProgress)->SetValue(QString());
        EXPECT_EQ(chart.Bars().front().sum, Currency::fromDouble(47.5));
        // Grouping by project progress exchanges the roles of the two filters. One project grade
        // exists, P1 from SetUp, hence a single bar.
        chart.findChild<QRadioButton*>(QStringLiteral("rbGrouping1"))->click();
        EXPECT_FALSE(chart.RateFilter(G::ProjectProgress)->isEnabled());
        EXPECT_TRUE(chart.RateFilter(G::Certainty)->isEnabled());
        EXPECT_EQ(chart.Bars().size(), 1u) << "one bar per project grade";
        // The certainty filter is set while it is allowed. Going back to the grouping by certainty
        // must clear it, or a switched-off filter would go on narrowing the bars unseen.
        chart.RateFilter(G::Certainty)->SetValue(QStringLiteral("H1"));
        chart.findChild<QRadioButton*>(QStringLiteral("rbGrouping0"))->click();
        EXPECT_EQ(chart.RateFilter(G::Certainty)->Value(), QString()) << "its own filter is taken off";
        return int(mrOk);
    };
    form->ActChart->Execute();
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(barSets, 2);
    // The newest progress (H1) and the newest cycle of SJ1; SJ2 has no progress.
    EXPECT_EQ(bars[0].label, QStringLiteral("70%"));
    EXPECT_EQ(bars[0].sum, Currency::fromDouble(47.5));
    EXPECT_EQ(bars[1].label, QStringLiteral("0%")) << "an empty percentage";
    EXPECT_EQ(bars[1].sum, Currency());

    // The export writes the opportunity in front, so the list is put on SJ1 first.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ProjNo"), Variant(QStringLiteral("SJ1"))));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("商机.docx"));
    form->ChooseWordFile = [&] { return file; };
    form->ActWord->Execute();
    ZipPackage package(file);
    const ZipPackage::Entry* part = package.Find(QStringLiteral("word/document.xml"));
    ASSERT_NE(part, nullptr);
    const QString text = QString::fromUtf8(package.Open(*part, 1 << 20)->readAll());
    // The part is read as raw XML, so the angle brackets and the ampersand of the description are
    // expected in their escaped form; unescaped they would make the document unreadable.
    for (const char* held : {"商机号：SJ1", "客户：甲公司", "机房 &lt;扩容&gt; &amp; 布线", "[张三 2026-12-20]", "客户要求 3 月前交付"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(held))) << held;
}

// Opened by another form to change one opportunity: the edit starts at once, a save ends it with the
// number, a cancel ends it with none.
TEST_P(OpportunitiesTest, InEditOneModeTheFormEndsWithItsEditAndTellsTheSavedNumber)
{
    stored("SJ1");
    // The saved pass runs first and writes "改过". The cancelled pass then works on the same row, so
    // the last check of the text also shows that the cancel changed nothing.
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "saved" : "cancelled");
        // Built by hand because each pass needs a new form that has not been shown. It gets its
        // data module and is initialized before the query can run.
        TTDF005_1Form form;
        form.setDataModule(dm.get());
        form.Initialize();
        form.QueryProjNo()->setText(QStringLiteral("SJ1"));
        form.RunQuery(form.GetStartCondition(), false, true);
        // Set after the query and before show(), so that the edit starts on the row already found
        // when the form appears.
        form.EditOnly = true;
        form.show();
        QApplication::processEvents();
        ASSERT_EQ(form.GetFormState(), FormStates::Edit);
        if (save) {
            type(form, "ProjDescr", QStringLiteral("改过"));
            EXPECT_EQ(post(form), QString());
        } else {
            // The cancel asks for a confirmation; the prepared IDOK agrees to it.
            boxes.answers = {IDOK};
            form.Action(QStringLiteral("actCancel"))->Execute();
        }
        QApplication::processEvents();
        // Nobody closes the form here: the end of the edit closes it, whether saved or cancelled.
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.SavedProjNo, save ? QStringLiteral("SJ1") : QString());
    }
    EXPECT_EQ(row(QStringLiteral("SELECT ProjDescr FROM TDF005 WHERE ProjNo = 'SJ1'")), QStringLiteral("改过"));
}

// A grade's level is its own: a level another grade holds is refused, whatever the list shows.
TEST_P(OpportunitiesTest, AGradeKeepsItsOwnLevelAndTakesNoOtherGradesLevel)
{
    auto form = make<TTAF036Form>(800, 500);
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_TRUE(form->datasetMaster.FieldByName(QStringLiteral("StopUseState")).AsBoolean()) << "in use";
    type(*form, "RateName", QStringLiteral("很高"));
    type(*form, "RateScale", Variant(90.0));
    // Level 1 belongs to H1 from SetUp, so the first save must fail, and the second attempt with
    // level 2 succeeds.
    type(*form, "Level", Variant(1));
    // The text is asked of the form by its phrase number, so the comparison follows the wording;
    // failed() gives it the shape in which a failed save is shown.
    const QString taken = form->GetPhrase(10030);
    EXPECT_EQ(post(*form), failed(taken));
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "RateName", QStringLiteral("很高"));
    type(*form, "RateScale", Variant(90.0));
    type(*form, "Level", Variant(2));
    EXPECT_EQ(post(*form), QString());
    // One row with level 2, it received a number of its own, and it is in use: "1/1".
    EXPECT_EQ(row(QStringLiteral("SELECT COUNT(*) || '/' || MIN(StopUseState) FROM TAF036 WHERE Level = 2 AND HoldRateNo IS NOT NULL")), QStringLiteral("1/1"));
    // The list filtered to the new grade still refuses the other's level; its own is kept.
    form->Query(QStringLiteral("Level = 2"));
    ASSERT_EQ(form->datasetResult.RecordCount(), 1);
    // Edits the row in front, which after the query above is the new grade.
    const auto editListed = [&] { return form->Action(QStringLiteral("actEdit"))->Execute(); };
    ASSERT_TRUE(editListed());
    // Another field is changed and the level kept. The check for a taken level must not find the
    // row itself and refuse the save.
    type(*form, "Memo", QStringLiteral("保留级次"));
    EXPECT_EQ(post(*form), QString());
    ASSERT_TRUE(editListed());
    // H1 is not in the filtered list, so this refusal can come only from a look at the table.
    type(*form, "Level", Variant(1));
    EXPECT_EQ(post(*form), failed(taken));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF036 WHERE Level = 1")), 1);
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("RateScale")).DisplayText(), QStringLiteral("90%"));
}

// Every entry of the menu "服务管理" opens its form over the demo account set, as the demo operator.
TEST_P(OpportunitiesTest, TheOpportunitiesOpenFromTheMenuOverTheDemoRows)
{
    // The grades put in by SetUp are taken out, so that the tables hold only those the declared
    // rows bring along.
    direct(QStringLiteral("DELETE FROM TAF034"));
    direct(QStringLiteral("DELETE FROM TAF036"));
    schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
    EXPECT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    dm->LoginInfo.LoginID = 2;
    // The form is made from its class and its code and not directly. The cast gives null for
    // another class, which the check below reports, and the pointer takes over the form and
    // deletes it at the end.
    std::unique_ptr<TTDF005_1Form> form(
        qobject_cast<TTDF005_1Form*>(CreateObjectForm(&TTDF005_1Form::staticMetaObject, QStringLiteral("TDF005_1"), ShowHidden)));
    ASSERT_NE(form, nullptr);
    form->resize(1100, 700);
    form->show();
    form->RunQuery(form->GetStartCondition(), false, true);
    EXPECT_EQ(form->datasetResult.RecordCount(), 4);
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ProjNo"), Variant(QStringLiteral("SJ2612100002"))));
    // The newest of five progress reports, and both cycles' totals.
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("HoldRateNo")).AsString().trimmed(), QStringLiteral("4"));
    // The refresh started by the choice is waited for before the pages are loaded and counted.
    settle(*form);
    form->Pages().Load(QStringLiteral("SJ2612100002"));
    // The counts here and above belong to the demo rows, so a change of those declarations has to
    // be followed in this test.
    EXPECT_EQ(form->Pages().Progress.RecordCount(), 5);
    EXPECT_EQ(form->dataSetResultDetail.RecordCount(), 2) << "the newest cycle";
    form->Pages().ShowPage(TOpportunityPage::Progress);
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("opportunities")).isEmpty());
    // The closing wizard over the opportunity's newest cycle.
    form->RunEndGuide = [](TTDF005_1_EndGuideForm& wizard) {
        wizard.show();
        EXPECT_EQ(wizard.Rows.RecordCount(), 2);
        EXPECT_FALSE(saveScreenshot(&wizard, QStringLiteral("opportunity-closing-wizard")).isEmpty());
        // The wizard is left with cancel after the picture: it is only looked at, and the
        // opportunity stays open.
        return int(mrCancel);
    };
    form->ActClose->Execute();
}

} // namespace

// Runs the suite on both databases. The test below it is included as well, because TEST_P only
// registers a test at start-up and the parameters are applied to the whole suite afterwards.
ORVIA_BOTH_BACKENDS(OpportunitiesTest);

// The detail pane starts hidden and comes back with a page shortcut or "显示明细列表"; while it shows,
// "操作" drops down the page's actions as the mouse comes over it. A title click sorts a page's rows.
TEST_P(OpportunitiesTest, TheDetailPaneHidesAndShowsWithItsOperateMenuAndATitleSortsAPage)
{
    stored("SP1");
    auto form = open();
    choose(*form, "SP1");
    TOpportunityPages& pages = form->Pages();
    // The pane is the widget around the tab control. Its height tells whether it is really folded
    // away, beside what DetailShown() says.
    QWidget* pane = form->PageControl1()->parentWidget();
    QApplication::processEvents();
    EXPECT_FALSE(pages.DetailShown());
    EXPECT_LE(pane->height(), 1);
    EXPECT_FALSE(pages.OperateButton->isVisibleTo(form.get()));
    EXPECT_EQ(pages.ActHideDetail->text(), QStringLiteral("显示明细列表"));
    // The shortcut of a page does two things here: it unfolds the pane and goes to its page.
    ASSERT_TRUE(form->Action(QStringLiteral("ActPrograss"))->Execute());
    QApplication::processEvents();
    EXPECT_TRUE(pages.DetailShown());
    EXPECT_GT(pane->height(), 1);
    EXPECT_EQ(pages.CurrentPage(), TOpportunityPage::Progress);
    EXPECT_TRUE(form->PageControl1()->tabBar()->isVisible()) << "every page can be chosen";
    EXPECT_TRUE(pages.OperateButton->isVisibleTo(form.get()));
    EXPECT_EQ(pages.OperateButton->text(), QStringLiteral("操作"));
    EXPECT_EQ(pages.ActHideDetail->text(), QStringLiteral("隐藏明细列表"));

    // Collects the captions the menu offers for the current page and hides it again, so that it is
    // closed before the hover is tried.
    const auto offered = [&] {
        QStringList out;
        for (const QAction* a : pages.PageMenu()->actions()) out << a->text();
        pages.PageMenu()->hide();
        return out.join(u',');
    };
    // The menu depends on the page: progress and descriptions also offer the viewer, the
    // competitors do not.
    for (const auto& [page, items] : {std::pair{TOpportunityPage::Progress, QStringLiteral("新增,修改,删除,审定,查看")},
                                      {TOpportunityPage::Descriptions, QStringLiteral("新增,修改,删除,审定,查看")}, {TOpportunityPage::Competitors, QStringLiteral("新增,修改,删除,审定")}}) {
        pages.ShowPage(page);
        EXPECT_EQ(offered(), items) << int(page);
    }
    // The mouse over "操作" drops the menu down below it.
    QEvent hover(QEvent::Enter);
    // sendEvent() delivers at once, so the menu can be checked on the next line without processing
    // events.
    QApplication::sendEvent(pages.OperateButton, &hover);
    EXPECT_TRUE(pages.PageMenu()->isVisible());
    pages.PageMenu()->hide();

    // The text starting with 2 is entered first, so the stored order is the reverse of the sorted
    // one and the first click has something to change.
    for (const char* typed : {"2 报价", "1 初访"})
        EXPECT_EQ(enter(*form, TOpportunityPage::Descriptions, [&](TOpportunityDetailDialog& d) { d.DescrText->setPlainText(QString::fromUtf8(typed)); }),
                  QString());
    auto* grid = form->findChild<TDBGrid*>(QStringLiteral("GridTBB014"));
    ASSERT_TRUE(grid);
    int at = -1;
    // The position of the column is looked up by its field name, since the header signal wants an
    // index and the order of the columns may change.
    for (int c = 0; c < grid->gridModel()->columnCount(); ++c)
        if (grid->gridModel()->column(c)->FieldName() == u"DescrText") at = c;
    ASSERT_GE(at, 0);
    // Once ascending, again descending.
    for (const char* first : {"1 初访", "2 报价"}) {
        // The same signal is sent twice: the first time "1 初访" must come out in front, the second
        // time "2 报价". First() moves to the top of the newly sorted rows before reading.
        Q_EMIT grid->horizontalHeader()->sectionClicked(at);
        pages.Descriptions.First();
        EXPECT_EQ(pages.Descriptions.FieldByName(QStringLiteral("DescrText")).AsString(), QString::fromUtf8(first)) << pages.Descriptions.Sort().toStdString();
    }

    // The same action folds and unfolds the pane, so it is executed twice, and the height is read
    // after the events have been processed.
    ASSERT_TRUE(pages.ActHideDetail->Execute());
    QApplication::processEvents();
    EXPECT_LE(pane->height(), 1);
    EXPECT_FALSE(pages.OperateButton->isVisibleTo(form.get()));
    ASSERT_TRUE(pages.ActHideDetail->Execute());
    QApplication::processEvents();
    EXPECT_GT(pane->height(), 1);
}
