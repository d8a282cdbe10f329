// The service demands and installation bills as a user enters them: a new
// record is numbered, registered by the operator and in service after its
// save, of the kind of the action that began it; an installation bill needs
// equipment rows and every row its kind; a start lies before its end. A
// changed customer moves the demand's work records; a record that came from
// a message is taken over once; a delete takes the record's tasks, work
// records, events and links with it; a closed record stays as it is.
#include "tests/modules/customers/CustomersFixture.h"

#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/projects/ProjectsModule.h"
#include "modules/projects/demands/TServiceDemandQuery.h"
#include "modules/projects/demands/TTDF005Form.h"
#include "modules/projects/demands/TTDF005ImportForm.h"
#include "tests/modules/production/ImportSteps.h"
#include <QPushButton>
#include "modules/projects/demands/TTDF005_4Form.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/DataSetGridModel.h"
#include "platform/ui/Form.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/projects/ledger/TTBD007Form.h"
#include "framework/forms/queryinput/TvqQueryInputDialog.h"
#include "platform/ui/Action.h"
#include "platform/ui/Screenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QTimer>

#include <functional>

using namespace orvia;
using namespace orvia::modules::projects;
using namespace orvia::testing;

namespace {

// Fixture for the demand form on top of the customers' set-up. The helpers drive the form as a
// user would and leave the checking to SQL on the tables. Customers 1 and 2, employee E91 and
// company C91 are named by the tests but not inserted in this fixture, so they are expected of the
// base set-up.
class ServiceDemandsTest : public CustomersTest {
protected:
    void SetUp() override
    {
        CustomersTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function only, so it has
        // to be asked for here. Without the check the inserts below would run against a set-up
        // that never finished.
        if (IsSkipped() || HasFatalFailure()) return;
        registerProjectsModule();
        // K1 is the equipment kind every typed row uses; the stock-out test also gives its product
        // this class.
        direct(QStringLiteral("INSERT INTO TAF067 (ClsNo, ClsCd, ClsName, NoPath, LastClsMark, ServiceEquipmentMark, StopUseState) "
                              "VALUES ('K1', 'K1', '打印机', '/K1/', 1, 1, 1)"));
        // A row of type C in the same table as the demands (B) and installation bills (D). It is
        // there to be left out: a list that forgot to filter by type would show it and break the
        // expected lists.
        direct(QStringLiteral("INSERT INTO TDF005 (ProjNo, ProjTypeNo, ProjName, BlProcStateNo) VALUES ('XD1', 'C', '工程', 'REA')"));
    }
    // The list is read here once. Rows a test wants to see have to be inserted before this call,
    // or the test has to run the query again.
    std::unique_ptr<TTDF005Form> open()
    {
        auto form = make<TTDF005Form>(1100, 700);
        form->RunQuery(form->GetStartCondition(), false, true);
        return form;
    }
    // A new record of the action, for customer 1, with equipment rows of the kinds given ("" for a row without one).
    void begin(TTDF005Form& form, const char* action, QStringList kinds = {})
    {
        // An ASSERT inside a void helper leaves the helper, not the test. If the action does not
        // start, the fields below stay untyped and the test goes on to fail at its own checks.
        ASSERT_TRUE(form.Action(QString::fromLatin1(action))->Execute());
        ASSERT_EQ(form.GetFormState(), FormStates::Append);
        type(form, "ExteriorUnitNo", QStringLiteral("1"));
        // The apostrophe and the percent sign are deliberate: the first would break SQL put
        // together without quoting, the second is a LIKE wildcard. The save test reads the text
        // back unchanged and then searches for both.
        type(form, "ProjDescr", QStringLiteral("打印机卡纸 O'Brien 50%"));
        for (const QString& kind : kinds) {
            form.datasetDetail.Append();
            // An empty kind leaves EquipmentNo untouched but the row is still posted, so the
            // refusal has to come from the save of the whole record and not from the row.
            if (!kind.isEmpty()) type(form.datasetDetail, "EquipmentNo", kind);
            type(form.datasetDetail, "FailDescr", QStringLiteral("卡纸"));
            form.datasetDetail.Post();
        }
    }
    // The number belongs to the last successful save. Read it before the next post, which replaces
    // it: the first test keeps the demand's number in a variable before it saves the installation
    // bill.
    QString savedNo(TTDF005Form& form) { return form.SavedProjNo; }
    // Walks the list to its end, so the current row is lost afterwards. Sorting takes the list's
    // own order out of the comparison, and trimming removes the padding of fixed-width columns.
    static QStringList listed(TTDF005Form& form)
    {
        QStringList out;
        for (form.datasetResult.First(); !form.datasetResult.Eof(); form.datasetResult.Next())
            out << form.datasetResult.FieldByName(QStringLiteral("ProjTypeNo")).AsString().trimmed();
        out.sort();
        return out;
    }
    QString row(const QString& sqlText) { return text(sqlText); }
    // The server's day as stored: the list opens on the days up to it.
    QString today() { return storedDay(GetServerDateTime(&dm->DBConn)); }
    // The list's move has been followed (its detail and actions).
    static void settle(TTDF005Form& form)
    {
        // The form follows a move in its list by a timer, so the test pumps events until that
        // timer stops. The wait ends after 2000 ms without reporting anything; a form that never
        // settles shows up in the checks that follow.
        QElapsedTimer waited;
        waited.start();
        while (form.TimerRefresh()->isActive() && waited.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
};

// Saves a demand, an installation bill and a demand again on one form, to show that the kind comes
// from the action and does not stick from the record before. The three saved records are then the
// material for the list and the text search.
TEST_P(ServiceDemandsTest, ARecordTakesTheKindOfItsActionAndIsInServiceAfterItsSave)
{
    auto form = open();
    begin(*form, "actAppend", {QStringLiteral("K1")});
    TDataSet& m = form->datasetMaster;
    // While it is being typed the record stands at STA; the save turns it into REA, which the SQL
    // below checks.
    EXPECT_EQ(m.FieldByName(QStringLiteral("BlProcStateNo")).AsString().trimmed(), QStringLiteral("STA"));
    EXPECT_EQ(m.FieldByName(QStringLiteral("PutInDt")).AsDateTime().date(), GetServerDateTime(&dm->DBConn).date());
    EXPECT_EQ(post(*form), QString());
    const QString demand = savedNo(*form);
    ASSERT_FALSE(demand.isEmpty());
    const QString me = dm->LoginInfo.HandlerNo.trimmed();
    // Five columns are joined into one text so that one comparison covers them. RegManNo goes
    // through COALESCE because a single NULL would turn the whole concatenation into NULL and hide
    // which column was empty.
    EXPECT_EQ(row(QStringLiteral("SELECT ProjTypeNo || '/' || BlProcStateNo || '/' || BlActStateNo || '/' || COALESCE(RegManNo, '') || '/' || ProjDescr "
                                 "FROM TDF005 WHERE ProjNo = '%1'").arg(demand)),
              QStringLiteral("B/REA/Active/") + me + QStringLiteral("/打印机卡纸 O'Brien 50%"));
    // The first equipment row gets 1 for both its EquipmentSn and its RowMark, although the helper
    // typed neither.
    EXPECT_EQ(row(QStringLiteral("SELECT EquipmentSn || '/' || RowMark || '/' || EquipmentNo FROM TAD020 WHERE ProjNo = '%1'").arg(demand)),
              QStringLiteral("1/1/K1"));

    // An installation bill needs its equipment rows; with one it is saved as one.
    begin(*form, "ActAppendOther");
    EXPECT_EQ(post(*form), failed(QStringLiteral("没有类别记录的安装调试单不能保存")));
    // Begun straight after the refused save: the form has to reach the Append state again, which
    // the helper asserts.
    begin(*form, "ActAppendOther", {QStringLiteral("K1")});
    EXPECT_EQ(post(*form), QString());
    const QString installation = savedNo(*form);
    EXPECT_NE(installation, demand);
    EXPECT_EQ(row(QStringLiteral("SELECT ProjTypeNo FROM TDF005 WHERE ProjNo = '%1'").arg(installation)), QStringLiteral("D"));
    // The next plain record is a demand again.
    begin(*form, "actAppend");
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(row(QStringLiteral("SELECT ProjTypeNo FROM TDF005 WHERE ProjNo = '%1'").arg(savedNo(*form))), QStringLiteral("B"));

    // The list holds the two kinds and no project; each kind is asked for by its box.
    form->RunQuery(form->GetStartCondition(), false, true);
    // Two demands and one installation bill, sorted as text. The refused bill is absent, as is the
    // C record from the set-up.
    EXPECT_EQ(listed(*form), (QStringList{QStringLiteral("B"), QStringLiteral("B"), QStringLiteral("D")}));
    TServiceDemandQuery& query = form->Query();
    // In the Kind group button 0 sets no limit, 1 asks for demands and 2 for installation bills.
    query.Choices[TServiceDemandQuery::Kind][2]->setChecked(true);
    form->RunQuery(form->GetStartCondition(), false, true);
    EXPECT_EQ(listed(*form), QStringList{QStringLiteral("D")});
    // Typed text is matched as itself.
    query.Choices[TServiceDemandQuery::Kind][0]->setChecked(true);
    // All three records carry the same description. O'Brien and 50% therefore find 3 each, while
    // 5_% finds 0: as a pattern it would match the 50% in the text, so the 0 proves that both
    // wildcards are escaped.
    for (const auto& [typed, rows] : {std::pair{"O'Brien", 3}, {"50%", 3}, {"5_%", 0}}) {
        form->QueryDescr()->setText(QString::fromUtf8(typed));
        form->RunQuery(form->GetStartCondition(), false, true);
        EXPECT_EQ(form->datasetResult.RecordCount(), rows) << typed;
    }
}

// Covers two refusals made at the save, and the case next to the second one that must still pass.
TEST_P(ServiceDemandsTest, EveryEquipmentRowNeedsItsKindAndAStartLiesBeforeItsEnd)
{
    auto form = open();
    // The row without a kind is not the one the grid stands on.
    begin(*form, "actAppend", {QString(), QStringLiteral("K1")});
    // The first row has no kind and the second, where the cursor stands after the last Post, has
    // K1. A check of the current row alone would let this record through.
    EXPECT_TRUE(post(*form).contains(QStringLiteral("没有填写！")));
    // A refused save leaves no header behind. The condition on B and D keeps the C record of the
    // set-up out of the count.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDF005 WHERE ProjTypeNo IN ('B', 'D')")), 0);

    // Start and end are both typed as 2026-12-20 09:00. Equal times are refused, so the rule is
    // strictly before, not at or before.
    const DateTime day = DateTime::fromParts(2026, 12, 20, 0, 0, 0);
    begin(*form, "actAppend");
    type(*form, "StartDt", Variant(day));
    type(*form, "StartTime", Variant(DateTime::fromParts(2026, 12, 20, 9, 0, 0)));
    type(*form, "EndDt", Variant(day));
    type(*form, "EndTime", Variant(DateTime::fromParts(2026, 12, 20, 9, 0, 0)));
    EXPECT_EQ(post(*form), failed(form->GetPhrase(10015)));
    begin(*form, "actAppend");
    type(*form, "StartDt", Variant(day));
    EXPECT_EQ(post(*form), QString()) << "a start without an end";
}

// Saves the same record twice. The first save takes it over from E91 and leaves the customer
// alone; the second changes the customer and must not take it over again. The work records are
// compared after each save.
TEST_P(ServiceDemandsTest, ACustomerChangeMovesTheWorkRecordsAndAMessageRecordIsTakenOverOnce)
{
    // IfMessageOrigin 1 with ChangeState 0 is a message record nobody has taken over; the takeover
    // writes the operator into RegManNo and sets ChangeState to 1.
    direct(QStringLiteral("INSERT INTO TDF005 (ProjNo, ProjTypeNo, ExteriorUnitNo, BlProcStateNo, BlActStateNo, RegManNo, IfMessageOrigin, "
                          "ChangeState, FinishState, PutInDt) VALUES ('FW9', 'B', '1', 'REA', 'Active', 'E91', 1, 0, 0, '%1')").arg(today()));
    // Both work records start with customer 1 but belong to different demands. An update that
    // looked for the old customer instead of the demand number would move the second one too.
    direct(QStringLiteral("INSERT INTO TDF006 (ID, PerformManNo, WorkDescr, ProjNo, ExteriorUnitNo, Memo) VALUES "
                          "(1, 'E91', '检修', 'FW9', '1', '原样'), (2, 'E91', '回访', 'FW8', '1', '原样')"));
    auto form = open();
    const QString me = dm->LoginInfo.HandlerNo.trimmed();
    ASSERT_TRUE(editRow(*form, "ProjNo", "FW9"));
    type(*form, "Memo", QStringLiteral("电话确认"));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(row(QStringLiteral("SELECT RegManNo || '/' || ChangeState FROM TDF005 WHERE ProjNo = 'FW9'")), me + QStringLiteral("/1"));
    EXPECT_EQ(row(QStringLiteral("SELECT ExteriorUnitNo FROM TDF006 WHERE ID = 1")), QStringLiteral("1")) << "same customer";
    // Kept to show that the later save leaves the registration time of the takeover as it was.
    const QString taken = row(QStringLiteral("SELECT RegTime FROM TDF005 WHERE ProjNo = 'FW9'"));

    // Changed behind the form's back. The customer move may write ExteriorUnitNo only; if it wrote
    // whole rows from an earlier reading, the old Memo would come back.
    direct(QStringLiteral("UPDATE TDF006 SET Memo = '别处改过' WHERE ID = 1"));
    // Puts the former registrar back while ChangeState stays 1. If the next save took the record
    // over again, the operator would replace E91 and the change would be visible.
    direct(QStringLiteral("UPDATE TDF005 SET RegManNo = 'E91' WHERE ProjNo = 'FW9'"));
    // Read again so that the form edits the row as it is now stored and not the copy from before
    // the direct update.
    form->RunQuery(form->GetStartCondition(), false, true);
    ASSERT_TRUE(editRow(*form, "ProjNo", "FW9"));
    type(*form, "ExteriorUnitNo", QStringLiteral("2"));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(row(QStringLiteral("SELECT RegManNo FROM TDF005 WHERE ProjNo = 'FW9'")), QStringLiteral("E91")) << "taken over once";
    EXPECT_EQ(row(QStringLiteral("SELECT RegTime FROM TDF005 WHERE ProjNo = 'FW9'")), taken);
    EXPECT_EQ(row(QStringLiteral("SELECT ExteriorUnitNo || '/' || Memo FROM TDF006 WHERE ID = 1")), QStringLiteral("2/别处改过"));
    EXPECT_EQ(row(QStringLiteral("SELECT ExteriorUnitNo FROM TDF006 WHERE ID = 2")), QStringLiteral("1")) << "another demand's";
}

// Deletes an installation bill and then a demand, and tries a closed record last. Children exist
// for both deleted records, so the second half also shows that deleting FW7 left those of FW5
// alone.
TEST_P(ServiceDemandsTest, ADeleteTakesTheRecordsChildrenAndAClosedRecordStays)
{
    // FW7 is an open installation bill, FW6 a closed demand (END) and FW5 an open demand. PutInDt
    // is the server's day, so that the list the form opens with holds them all.
    direct(QStringLiteral("INSERT INTO TDF005 (ProjNo, ProjTypeNo, ExteriorUnitNo, BlProcStateNo, BlActStateNo, FinishState, PutInDt) VALUES "
                          "('FW7', 'D', '1', 'REA', 'Active', 0, '%1'), ('FW6', 'B', '1', 'END', 'Active', 0, '%1'), "
                          "('FW5', 'B', '1', 'REA', 'Active', 0, '%1')").arg(today()));
    direct(QStringLiteral("INSERT INTO TAD020 (ProjNo, EquipmentSn, RowMark, EquipmentNo) VALUES ('FW7', 1, 1, 'K1'), ('FW6', 1, 1, 'K1')"));
    direct(QStringLiteral("INSERT INTO TDF006 (ID, PerformManNo, WorkDescr, ProjNo) VALUES (1, 'E91', '安装', 'FW7'), (2, 'E91', '检修', 'FW5')"));
    direct(QStringLiteral("INSERT INTO TDF003 (TaskNo, ProjNo, TaskExp) VALUES ('T1', 'FW7', '上门安装'), ('T2', 'FW5', '上门')"));
    direct(QStringLiteral("INSERT INTO TBB011 (SaleProjNo, EventDescr) VALUES ('FW7', '来电'), ('FW5', '来电')"));
    direct(QStringLiteral("INSERT INTO TAD044 (FixingDebugBN, OutStBN, OutStRowMark) VALUES ('FW7', 'CK1', 1), ('FW5', 'CK2', 1)"));
    auto form = open();
    EXPECT_EQ(deleteRow(*form, "ProjNo", "FW7"), QString());
    // Each entry is a table together with its key column, because two of the tables name the
    // number differently. The first becomes SELECT COUNT(*) FROM TDF005 WHERE ProjNo = 'FW7'.
    for (const char* table : {"TDF005 WHERE ProjNo", "TAD020 WHERE ProjNo", "TDF006 WHERE ProjNo", "TDF003 WHERE ProjNo",
                              "TBB011 WHERE SaleProjNo", "TAD044 WHERE FixingDebugBN"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 = 'FW7'").arg(QLatin1String(table))), 0) << table;
    // A demand's delete leaves the links alone: it has none of its own.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ProjNo"), Variant(QStringLiteral("FW5"))));
    // Whether delete is enabled follows the current row by the timer; without the wait the action
    // could still reflect the row before.
    settle(*form);
    EXPECT_EQ(deleteRow(*form, "ProjNo", "FW5"), QString());
    // The link inserted for FW5 is still there, whereas the one of the installation bill FW7 is
    // gone.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAD044 WHERE FixingDebugBN = 'FW5'")), 1);
    for (const char* table : {"TDF005", "TDF006", "TDF003"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ProjNo = 'FW5'").arg(QLatin1String(table))), 0) << table;

    // A closed record is neither changed nor deleted.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ProjNo"), Variant(QStringLiteral("FW6"))));
    settle(*form);
    EXPECT_FALSE(form->Action(QStringLiteral("actEdit"))->isEnabled());
    EXPECT_FALSE(form->Action(QStringLiteral("actDelete"))->isEnabled());
    // The answer is not compared, since the action is disabled; the count below decides.
    deleteRow(*form, "ProjNo", "FW6");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDF005 WHERE ProjNo = 'FW6'")), 1);
}

// The query panel: a typed number alone decides; otherwise each control set narrows the list.
TEST_P(ServiceDemandsTest, TheQueryPanelNarrowsTheListByEachOfItsControls)
{
    // FA is an open demand of customer 1, FB a closed demand without customer, FC an open
    // installation bill of customer 1. The rows inserted below give FA and FC different traits and
    // leave FB without any, so that most controls single out one record.
    direct(QStringLiteral("INSERT INTO TDF005 (ProjNo, ProjTypeNo, ExteriorUnitNo, BlProcStateNo, BlActStateNo, FinishState, PutInDt) VALUES "
                          "('FA', 'B', '1', 'REA', 'Active', 0, '%1'), ('FB', 'B', NULL, 'END', 'Active', 0, '%1'), "
                          "('FC', 'D', '1', 'REA', 'Active', 0, '%1')").arg(today()));
    direct(QStringLiteral("INSERT INTO TAF216 (BlKindNo, BlNo, PigeOnHoleTime) VALUES ('TDF005', 'FC', '%1')").arg(today()));
    // The serial number stands in the ledger only, the demand's row has just the system number 7.
    // Searching by SN- must therefore go from TBD009 through EquipmentSysNo to reach FA.
    direct(QStringLiteral("INSERT INTO TBD009 (EquipmentRegNo, TBD008RowMark, EquipmentSysNo, PrdListNo) VALUES ('R1', 1, '7', 'SN-1')"));
    direct(QStringLiteral("INSERT INTO TAD020 (ProjNo, EquipmentSn, RowMark, EquipmentNo, EquipmentSysNo) VALUES ('FA', 1, 1, 'K1', '7')"));
    // FA's task has state 1 and a taker, FC's has state 4 and none. By the cases below state 1
    // counts as dispatched but neither planned nor finished, state 4 as planned and finished, and
    // FB without a task as not dispatched.
    direct(QStringLiteral("INSERT INTO TDF003 (TaskNo, ProjNo, TaskExp, TaskState, TakeOnManNo) VALUES "
                          "('T1', 'FA', '上门', '1', 'E91'), ('T2', 'FC', '安装', '4', NULL)"));
    direct(QStringLiteral("INSERT INTO TDF006 (ID, PerformManNo, WorkDescr, ProjNo) VALUES (1, 'E91', '检修', 'FA')"));
    // A response that names FA makes it the visited one, so the case "not visited" expects FB and
    // FC.
    direct(QStringLiteral("INSERT INTO TBD004 (ResponseRegNo, ServiceDemandNo, CustNo) VALUES ('V1', 'FA', '1')"));
    auto form = open();
    TServiceDemandQuery& q = form->Query();
    // Runs the query as the panel stands now and gives the numbers sorted and joined by commas. An
    // empty text means the query ran and found nothing.
    const auto listedNumbers = [&]() -> QString {
        boxes.requests.clear();
        form->RunQuery(form->GetStartCondition(), false, true);
        // A query that was refused leaves the list closed. The last message is put into the
        // result, so that a failing case prints the reason instead of an empty list.
        if (!form->datasetResult.Active()) return QStringLiteral("(not read) ") + (boxes.requests.isEmpty() ? QString() : boxes.requests.last().text);
        QStringList out;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            out << form->datasetResult.FieldByName(QStringLiteral("ProjNo")).AsString().trimmed();
        out.sort();
        return out.join(u',');
    };
    const auto choose = [&](TServiceDemandQuery::Choice c, int i) { q.Choices[c][i]->setChecked(true); };
    // One setting of the panel with the numbers it must list. In "a number alone" the box for no
    // customer is ticked as well: FA has a customer, so combining both would list nothing. "not
    // filed" expects nothing although FA and FB have no filing row, because demands do not take
    // part in filing and the one installation bill is filed.
    struct Case {
        const char* name;
        std::function<void()> set, unset;
        const char* listed;
    } const cases[] = {
        {"all", [] {}, [] {}, "FA,FB,FC"},
        {"a number alone", [&] { q.ProjNo->setText(QStringLiteral("FA")); q.NoCustomer->setChecked(true); },
         [&] { q.ProjNo->clear(); q.NoCustomer->setChecked(false); }, "FA"},
        {"no customer", [&] { q.NoCustomer->setChecked(true); }, [&] { q.NoCustomer->setChecked(false); }, "FB"},
        {"closed", [&] { choose(q.Closed, 2); }, [&] { choose(q.Closed, 0); }, "FB"},
        {"not visited", [&] { choose(q.Visited, 1); }, [&] { choose(q.Visited, 0); }, "FB,FC"},
        {"not finished", [&] { choose(q.Finished, 1); }, [&] { choose(q.Finished, 0); }, "FA,FB"},
        {"finished", [&] { choose(q.Finished, 2); }, [&] { choose(q.Finished, 0); }, "FC"},
        {"not dispatched", [&] { q.Dispatched->setChecked(false); }, [&] { q.Dispatched->setChecked(true); }, "FB"},
        {"dispatched, not planned", [&] { q.Undispatched->setChecked(false); q.Planned->setChecked(false); },
         [&] { q.Undispatched->setChecked(true); q.Planned->setChecked(true); }, "FA"},
        {"dispatched, planned", [&] { q.Undispatched->setChecked(false); q.Unplanned->setChecked(false); },
         [&] { q.Undispatched->setChecked(true); q.Unplanned->setChecked(true); }, "FC"},
        {"installation bills", [&] { choose(q.Kind, 2); }, [&] { choose(q.Kind, 0); }, "FC"},
        {"filed", [&] { choose(q.Filed, 1); }, [&] { choose(q.Filed, 0); }, "FC"},
        {"not filed", [&] { choose(q.Filed, 2); }, [&] { choose(q.Filed, 0); }, ""},
        {"work recorded", [&] { choose(q.Worked, 1); }, [&] { choose(q.Worked, 0); }, "FA"},
        {"a serial number", [&] { q.ListNo->setText(QStringLiteral("SN-")); }, [&] { q.ListNo->clear(); }, "FA"},
        {"a system number", [&] { q.SysNo->setText(QStringLiteral("7")); }, [&] { q.SysNo->clear(); }, "FA"},
        {"a taker", [&] { q.TakeOnMan->SetValue(QStringLiteral("E91")); }, [&] { q.TakeOnMan->SetValue(QString()); }, "FA"},
        {"an equipment class", [&] { q.EquipmentClasses->SetValues(QStringLiteral("K1")); }, [&] { q.EquipmentClasses->ClearChecks(); }, "FA"},
    };
    // The cases share one form, so each unset has to put back what its set changed; a control left
    // behind would narrow the cases after it. The neutral state is button 0 of a group, empty
    // texts, and the four dispatch and plan boxes ticked.
    for (const Case& c : cases) {
        c.set();
        EXPECT_EQ(listedNumbers(), QString::fromUtf8(c.listed)) << c.name;
        c.unset();
    }
    // The quick filters narrow the rows read, without a query; after a save the whole list shows again.
    EXPECT_EQ(listedNumbers(), QStringLiteral("FA,FB,FC"));
    // Like listedNumbers but without running the query, so it sees what the quick filters leave of
    // the rows already read.
    const auto shown = [&] {
        QStringList out;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            out << form->datasetResult.FieldByName(QStringLiteral("ProjNo")).AsString().trimmed();
        out.sort();
        return out.join(u',');
    };
    TServiceDemandFilters& filters = form->Filters();
    // A click rather than setChecked, because setChecked does not emit clicked(). The panel's
    // choices above need no signal: they are read when the query runs.
    filters.Closed[1]->click();
    EXPECT_EQ(shown(), QStringLiteral("FA,FC"));
    // Both records left have customer 1, so the list does not change yet. The filter shows its
    // effect in the next step, where it works together with the one for closed records: FB is
    // closed but has no customer.
    filters.Customer->SetValue(QStringLiteral("1"));
    filters.Apply();
    EXPECT_EQ(shown(), QStringLiteral("FA,FC"));
    filters.Closed[2]->click();
    EXPECT_EQ(shown(), QString()) << "the closed one has no customer";
    // Clears the customer and the closed filter together; all three rows are back without a new
    // query.
    filters.Reset();
    EXPECT_EQ(shown(), QStringLiteral("FA,FB,FC"));
    // A demand made from a message that nobody took over yet is drawn in a colour of its own.
    direct(QStringLiteral("UPDATE TDF005 SET IfMessageOrigin = 1, ChangeState = 0 WHERE ProjNo = 'FB'"));
    // The time column carries the day 1899-12-30, which must not be displayed. The day shown has
    // to come from PutInDt, giving today's date followed by 09:05.
    direct(QStringLiteral("UPDATE TDF005 SET PutInTime = '1899-12-30 09:05:00' WHERE ProjNo = 'FA'"));
    EXPECT_EQ(listedNumbers(), QStringLiteral("FA,FB,FC"));
    // The submission shows its day with its time.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ProjNo"), Variant(QStringLiteral("FA"))));
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("PutInTime")).DisplayText(),
              GetServerDateTime(&dm->DBConn).date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 09:05"));
    ASSERT_TRUE(form->ResultGrid()->OnGetCellParams);
    // The handler is called directly with nothing but a row number, so the colours are checked
    // without painting. ValueAt reads that row without moving the cursor.
    for (int row = 0; row < form->datasetResult.RecordCount(); ++row) {
        TCellParams cell;
        cell.row = row;
        form->ResultGrid()->OnGetCellParams(cell);
        const QString no = form->datasetResult.ValueAt(row, form->datasetResult.FieldByName(QStringLiteral("ProjNo")).Index()).toString().trimmed();
        // A valid background is expected for FB and an invalid one, meaning no colour of its own,
        // for the other two.
        EXPECT_EQ(cell.background.isValid(), no == u"FB") << no.toStdString();
    }

    // Service demands are not filed: the filing choice waits for another kind.
    choose(q.Kind, 1);
    EXPECT_FALSE(q.Choices[TServiceDemandQuery::Filed][1]->isEnabled());
    choose(q.Kind, 0);
    EXPECT_TRUE(q.Choices[TServiceDemandQuery::Filed][1]->isEnabled());
    // One day range at a time; one ending before it starts keeps the list.
    q.DayChoice[3]->click();
    // Choosing range 3 empties and disables range 0, so a day typed earlier cannot go on narrowing
    // the list unseen.
    EXPECT_TRUE(q.Days[0].from->isEmpty());
    EXPECT_FALSE(q.Days[0].from->isEnabled());
    EXPECT_TRUE(q.Days[3].from->isEnabled());
    q.Days[3].from->setDate(QDate::currentDate());
    q.Days[3].to->setDate(QDate::currentDate().addDays(-1));
    // From today to yesterday. The exception comes while the condition is being built, before any
    // query runs, so the rows already listed are not touched.
    EXPECT_THROW(form->GetStartCondition(), std::exception);
}

// One action both closes and reopens, depending on the state of the current row. The test goes
// through a cancelled close, a confirmed one, a refused and a successful reopening, and a close
// that comes too late.
TEST_P(ServiceDemandsTest, ClosingProposesTheServiceTimesAndReopeningKeepsTheStart)
{
    const QString day = today();
    // FW4 has a start of its own but no tasks or work. FW3 has no start and takes its times from
    // the rows below. FW2 is there for the unit it shares with FW3.
    direct(QStringLiteral("INSERT INTO TDF005 (ProjNo, ProjTypeNo, ExteriorUnitNo, BlProcStateNo, BlActStateNo, FinishState, PutInDt, StartDt, StartTime) "
                          "VALUES ('FW4', 'B', '1', 'REA', 'Active', 0, '%1', '2026-12-18 00:00:00', '1899-12-30 08:15:00'), "
                          "('FW3', 'B', '1', 'REA', 'Active', 0, '%1', NULL, NULL), ('FW2', 'B', '2', 'REA', 'Active', 0, '%1', NULL, NULL)")
               .arg(day));
    direct(QStringLiteral("INSERT INTO TDF003 (TaskNo, ProjNo, TaskExp, OrderTime) VALUES ('T3', 'FW3', '上门', '2026-12-19 10:30:00'), "
                          "('T4', 'FW3', '复查', '2026-12-21 14:00:00')"));
    // The earlier day has the later clock time, 16:00 against 11:45. Taking the largest EndTime
    // without regard to the day would propose 16:00, which is wrong for the 22nd.
    direct(QStringLiteral("INSERT INTO TDF006 (ID, PerformManNo, WorkDescr, ProjNo, Dt, EndTime) VALUES "
                          "(1, 'E91', '检修', 'FW3', '2026-12-20 00:00:00', '1899-12-30 16:00:00'), "
                          "(2, 'E91', '复查', 'FW3', '2026-12-22 00:00:00', '1899-12-30 11:45:00')"));
    // Unit 77 is on FW3 and on FW2; this is what later prevents FW3 from being reopened while FW2
    // is open.
    direct(QStringLiteral("INSERT INTO TAD020 (ProjNo, EquipmentSn, RowMark, EquipmentNo, EquipmentSysNo) VALUES "
                          "('FW3', 1, 1, 'K1', '77'), ('FW2', 1, 1, 'K1', '77')"));
    auto form = open();
    TCloseTimes proposed;
    bool confirm = true;
    // Stands in for running the dialog modally, which would block the test. The times are copied
    // before anything is confirmed, so they are the form's proposal and not the user's answer.
    form->RunCloseTimes = [&](TTDF005_4Form& dialog) {
        proposed = dialog.Times;
        dialog.show();
        if (!confirm) return mrCancel;
        dialog.Confirm();
        return dialog.ModalResult();
    };
    // The wait matters here because the action's meaning follows the current row. The result is
    // the last message shown, or an empty text when there was none.
    const auto closeRow = [&](const char* no) {
        EXPECT_TRUE(form->datasetResult.Locate(QStringLiteral("ProjNo"), Variant(QString::fromLatin1(no))));
        settle(*form);
        boxes.requests.clear();
        form->ActClose->Execute();
        return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text;
    };
    const auto hm = [](const std::optional<DateTime>& v) { return v ? v->toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QStringLiteral("-"); };

    // Without tasks and work: its own start, and now.
    confirm = false;
    EXPECT_EQ(closeRow("FW4"), QString());
    EXPECT_EQ(proposed.startDt->date(), QDate(2026, 12, 18));
    EXPECT_EQ(proposed.startTime->time(), QTime(8, 15));
    const DateTime now = GetServerDateTime(&dm->DBConn);
    EXPECT_EQ(proposed.endDt->date(), now.date());
    // The clock is read after the dialog has made its proposal, so up to 120 seconds of difference
    // is accepted instead of equality.
    EXPECT_LE(std::abs(proposed.endTime->time().secsTo(now.time())), 120);
    EXPECT_EQ(row(QStringLiteral("SELECT BlProcStateNo FROM TDF005 WHERE ProjNo = 'FW4'")), QStringLiteral("REA")) << "cancelled";
    // With them: the first task's order time, the latest work's day and end.
    confirm = true;
    EXPECT_EQ(closeRow("FW3"), QString());
    // Task T3 of the 19th comes before T4 of the 21st. Its order time goes into the day and the
    // time field alike, so both print 2026-12-19 10:30.
    EXPECT_EQ(hm(proposed.startDt) + u'/' + hm(proposed.startTime), QStringLiteral("2026-12-19 10:30/2026-12-19 10:30"));
    EXPECT_EQ(hm(proposed.endDt) + u'/' + proposed.endTime->time().toString(QStringLiteral("HH:mm")), QStringLiteral("2026-12-22 00:00/11:45"));
    EXPECT_EQ(row(QStringLiteral("SELECT BlProcStateNo FROM TDF005 WHERE ProjNo = 'FW3'")), QStringLiteral("END"));
    // The caption follows the state: phrase 10008 on a closed record, phrase 10009 once it is open
    // again.
    EXPECT_EQ(form->ActClose->text(), form->GetPhrase(10008));
    EXPECT_FALSE(form->Action(QStringLiteral("actEdit"))->isEnabled());

    // Its unit is on another open demand: it stays closed.
    EXPECT_EQ(closeRow("FW3"), failed(form->GetPhrase(10026)));
    EXPECT_EQ(row(QStringLiteral("SELECT BlProcStateNo FROM TDF005 WHERE ProjNo = 'FW3'")), QStringLiteral("END"));
    // FW2 is closed in the database only and the list is not read again. That the next attempt
    // succeeds shows that the check on shared units asks the database, not the rows in the form.
    direct(QStringLiteral("UPDATE TDF005 SET BlProcStateNo = 'END' WHERE ProjNo = 'FW2'"));
    EXPECT_EQ(closeRow("FW3"), QString());
    // Reopening empties both end columns. They are cast to text so that COALESCE can put a dash in
    // place of NULL, which makes REA/-/- the expected result.
    EXPECT_EQ(row(QStringLiteral("SELECT BlProcStateNo || '/' || COALESCE(CAST(EndDt AS VARCHAR(30)), '-') || '/' || "
                                 "COALESCE(CAST(EndTime AS VARCHAR(30)), '-') FROM TDF005 WHERE ProjNo = 'FW3'")),
              QStringLiteral("REA/-/-"));
    EXPECT_EQ(row(QStringLiteral("SELECT StartDt FROM TDF005 WHERE ProjNo = 'FW3'")).left(10), QStringLiteral("2026-12-19"));
    // Characters 11 to 15 of a stored date and time are hours and minutes, 10:30 here; the day
    // stored with the time is not compared.
    EXPECT_EQ(row(QStringLiteral("SELECT StartTime FROM TDF005 WHERE ProjNo = 'FW3'")).mid(11, 5), QStringLiteral("10:30"));
    EXPECT_EQ(form->ActClose->text(), form->GetPhrase(10009));

    // Another client closed it meanwhile: this close finds it closed and says so.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ProjNo"), Variant(QStringLiteral("FW4"))));
    settle(*form);
    // Done after the wait, so the form still holds FW4 as open and starts a close instead of a
    // reopening.
    direct(QStringLiteral("UPDATE TDF005 SET BlProcStateNo = 'END' WHERE ProjNo = 'FW4'"));
    boxes.requests.clear();
    form->ActClose->Execute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("不能结案"))) << boxes.requests.last().text.toStdString();
}

// Uses the dialog alone, without the demand form. It needs its data module before Initialize, and
// the times are set before it is shown.
TEST_P(ServiceDemandsTest, TheCloseTimesAskForBothDates)
{
    TTDF005_4Form dialog;
    dialog.setDataModule(dm.get());
    dialog.Initialize();
    dialog.Times.startDt = DateTime::fromParts(2026, 12, 1, 0, 0, 0);
    dialog.show();
    boxes.requests.clear();
    // Just the start day is given. The dialog has to ask for the end day and must not finish with
    // mrOk; after the day is entered the same call succeeds.
    dialog.Confirm();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("请确认结束日期！"));
    EXPECT_NE(dialog.ModalResult(), mrOk);
    dialog.EndDate()->setDate(QDate(2026, 12, 2));
    dialog.Confirm();
    EXPECT_EQ(dialog.ModalResult(), mrOk);
    EXPECT_EQ(dialog.Times.endTime->time(), QTime(0, 0)) << "an empty time is midnight";
}

// Follows units from stock-out bills through the import and the save into the ledger. Then come
// the two ways a serial number can already be taken: before the import, which refuses it, and
// between import and save, which links to the existing units.
TEST_P(ServiceDemandsTest, AnInstallationBillFromStockOutLinesPutsEachUnitInTheLedgerTiedToItsRow)
{
    direct(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, PrdClsNo) VALUES ('P1', 'P1', '打印机', 'K1')"));
    // Three confirmed bills of the same customer on different days. CK3 of the 25th lies outside
    // the range typed into the picker and is kept for the last part of the test.
    direct(QStringLiteral("INSERT INTO TBC015 (BlKindNo, BlNo, OperationDt, ComNo, CAUnitNo, CustContactMan, DeptNo, EmpNo, AffirmManNo, "
                          "BlProcStateNo) VALUES ('TBC015', 'CK1', '2026-11-02 00:00:00', 'C91', '1', 'M1', 'D9', 'E91', 'E91', 'REA'), "
                          "('TBC015', 'CK2', '2026-11-20 00:00:00', 'C91', '1', 'M1', 'D9', 'E91', 'E91', 'REA'), "
                          "('TBC015', 'CK3', '2026-11-25 00:00:00', 'C91', '1', 'M1', 'D9', 'E91', 'E91', 'REA')"));
    // The quantities 3, 1 and 2 decide how many rows an import makes, since it writes one row for
    // each piece.
    direct(QStringLiteral("INSERT INTO TBC016 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num) VALUES ('TBC015', 'CK1', 1, 1, 'P1', 3), "
                          "('TBC015', 'CK2', 1, 1, 'P1', 1), ('TBC015', 'CK3', 1, 1, 'P1', 2)"));
    // CK1 has two serial numbers for three pieces, CK2 has none and CK3 has one for each of its
    // two pieces, so numbered and unnumbered units both occur.
    direct(QStringLiteral("INSERT INTO TBC025 (BlKindNo, BlNo, RowMark, PrdWithinNo, ListNo, OutInMark) VALUES "
                          "('TBC015', 'CK1', 1, 'P1', 'SN-A', -1), ('TBC015', 'CK1', 1, 'P1', 'SN-B', -1), "
                          "('TBC015', 'CK3', 1, 'P1', 'SN-C', -1), ('TBC015', 'CK3', 1, 'P1', 'SN-D', -1)"));
    auto form = open();
    begin(*form, "ActAppendOther", {QStringLiteral("K1")});
    // "从出库单导入": the confirmed bills of November, both ticked; their lines go to the bill.
    ASSERT_TRUE(form->ActImportStockOut->isEnabled());
    QStringList offered;
    // Replaces the picker's modal run. The conditions are set first, as they decide which bills
    // are offered; the steps inside then note the offered bills, clear the ticks and import.
    form->RunStockOutPicker = [&](TTDF005ImportForm& shown) {
        // Typed into the condition window the dialog opens with.
        shown.Conditions.company->SetValue(QStringLiteral("C91"));
        shown.Conditions.from->setDate(QDate(2026, 11, 1));
        shown.Conditions.to->setDate(QDate(2026, 11, 22));
        return asUser<TTDF005ImportForm>([&](TTDF005ImportForm& dlg) {
            // Records the offer before any tick changes. The title click below is repeated until
            // no bill is marked, because a single click may tick all of them instead of clearing.
            for (dlg.ImportMasterEx.First(); !dlg.ImportMasterEx.Eof(); dlg.ImportMasterEx.Next())
                offered << dlg.ImportMasterEx.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
            // The first bill comes ticked: the user starts from none.
            while (dlg.MarkedCount() > 0) dlg.MarkTitleClick();
            for (const char* no : {"CK1", "CK2"})
                if (dlg.ImportMasterEx.Locate(QStringLiteral("BlNo"), Variant(QString::fromLatin1(no)))) dlg.ToggleCurrentMark();
            dlg.btnActionImport->click();
        })(shown);
    };
    ASSERT_TRUE(form->ActImportStockOut->Execute());
    EXPECT_EQ(offered, (QStringList{QStringLiteral("CK1"), QStringLiteral("CK2")}));
    // Three pieces from CK1 and one from CK2 make four rows; the K1 row typed by hand is replaced,
    // not added to.
    ASSERT_EQ(form->datasetDetail.RecordCount(), 4) << "the row typed before gives way";
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("PutInManNo")).AsString().trimmed(), QStringLiteral("E91"));
    EXPECT_EQ(post(*form), QString());
    const QString bill = savedNo(*form);
    // Both bills go to the same customer in one save, so they share a single registration.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBD007 WHERE UserNo = '1' AND SplTypeNo = 'GS'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAD044 WHERE FixingDebugBN = '%1'").arg(bill)), 2);
    // Each line is dated by its own stock-out bill, its warranty a year on.
    EXPECT_EQ(row(QStringLiteral("SELECT MIN(GuaranteeStartDt) FROM TBD008")).left(10), QStringLiteral("2026-11-02"));
    EXPECT_EQ(row(QStringLiteral("SELECT MAX(GuaranteeStartDt) FROM TBD008")).left(10), QStringLiteral("2026-11-20"));
    EXPECT_EQ(row(QStringLiteral("SELECT MAX(GuaranteeCourse) FROM TBD008")).left(10), QStringLiteral("2027-11-20"));
    // Every row names the unit made from it: the serial numbers in order, the third piece and the second line without.
    const QStringList tied = rows(QStringLiteral("SELECT COALESCE(S.PrdListNo, '-') || '/' || S.TBD008RowMark || '/' || S.RowNo FROM TAD020 A "
                                                 "INNER JOIN TBD009 S ON S.EquipmentSysNo = A.EquipmentSysNo WHERE A.ProjNo = '%1' ORDER BY A.EquipmentSn")
                                      .arg(bill));
    EXPECT_EQ(tied, (QStringList{QStringLiteral("SN-A/1/1"), QStringLiteral("SN-B/1/2"), QStringLiteral("-/1/3"), QStringLiteral("-/2/1")}));
    // Pieces without a serial number still get a system number each; if they shared one, their
    // rows could not be told apart.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT EquipmentSysNo) FROM TBD009")), 4);

    // A serial number the ledger holds refuses the import before anything changes.
    begin(*form, "ActAppendOther", {QStringLiteral("K1")});
    boxes.requests.clear();
    // Called directly with bill and line, past the picker. SN-A entered the ledger with the bill
    // saved above, so the message names it together with the customer who has it.
    form->ImportStockOut({{QStringLiteral("CK1"), 1}});
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("打印机(序列号：SN-A),已被甲公司单位使用"));
    // The one row left is the K1 row typed by the helper. The refusal came before the import had
    // replaced it.
    EXPECT_EQ(form->datasetDetail.RecordCount(), 1);
    form->Action(QStringLiteral("actCancel"))->Execute();

    // Serial numbers registered meanwhile: the save links the lines and names the units the ledger holds.
    begin(*form, "ActAppendOther");
    form->ImportStockOut({{QStringLiteral("CK3"), 1}});
    // SN-C and SN-D were free at the import and are taken before the save. The save has to look
    // them up again; relying on the import's check would put the same serial numbers into the
    // ledger twice.
    direct(QStringLiteral("INSERT INTO TBD009 (EquipmentRegNo, TBD008RowMark, RowNo, EquipmentSysNo, PrdListNo) VALUES "
                          "('R0', 1, 1, '9001', 'SN-C'), ('R0', 1, 2, '9002', 'SN-D')"));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBD007")), 1) << "no registration without a new unit";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAD044 WHERE FixingDebugBN = '%1'").arg(savedNo(*form))), 1);
    // The two rows name the units 9001 and 9002 inserted above, so no new system numbers were
    // given out for them.
    EXPECT_EQ(row(QStringLiteral("SELECT MIN(EquipmentSysNo) || '/' || MAX(EquipmentSysNo) FROM TAD020 WHERE ProjNo = '%1'").arg(savedNo(*form))),
              QStringLiteral("9001/9002"));
}

// Every entry of the menu "服务管理" opens its form over the demo account set.
TEST_P(ServiceDemandsTest, EveryEntryOfTheServiceMenuOpensItsFormOverTheDemoRows)
{
    schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
    // A menu entry points at either a bill kind or a basic data kind by its object number, which
    // is compared as text. COALESCE takes whichever join matched; an entry matching neither would
    // come out empty and fail the comparison below.
    const QStringList codes = rows(QStringLiteral("SELECT COALESCE(K.BlKindNo, B.BasedDataKindNo) FROM TAF227 E "
                                                  "LEFT OUTER JOIN TAS030 K ON CAST(K.ObjectNo AS VARCHAR(20)) = E.SysObjectMark "
                                                  "LEFT OUTER JOIN TAS050 B ON CAST(B.ObjectNo AS VARCHAR(20)) = E.SysObjectMark "
                                                  "WHERE E.CatalogNo = '40' ORDER BY E.ListSn"));
    // The order counts as well, since the entries are read by ListSn.
    EXPECT_EQ(codes, (QStringList{QStringLiteral("TDF005"), QStringLiteral("TBD007"), QStringLiteral("TDF006"), QStringLiteral("TDF005_1"),
                                  QStringLiteral("TAF034"), QStringLiteral("TAF035"), QStringLiteral("TAF036"),
                                  QStringLiteral("TDF005_3"), QStringLiteral("TDF005_6"), QStringLiteral("TDF005_4"), QStringLiteral("TDF003"),
                                  QStringLiteral("TBD004"), QStringLiteral("TAF187")}));
    for (const QString& code : codes) {
        SCOPED_TRACE(code.toStdString());
        ASSERT_TRUE(FindBillClassEntry(code));
        // Made by class through Qt's meta-object, the way a menu can open a form it knows by code
        // only. newInstance gives null when no invokable constructor takes a QWidget*; the cast
        // passes the null on and the assertion below stops the test. Without a parent, the
        // unique_ptr is the sole owner.
        std::unique_ptr<QObject> made(GetBillClass(code)->newInstance(Q_ARG(QWidget*, nullptr)));
        auto* form = qobject_cast<TvqBaseInputForm*>(made.get());
        ASSERT_NE(form, nullptr);
        // The data module has to be there before Initialize. No query is run by the test, so an
        // active list shows that the form opened it by itself.
        form->setDataModule(dm.get());
        form->Initialize();
        form->show();
        EXPECT_TRUE(form->datasetResult.Active());
        // The ledger lists its registrations at once; the demo demand is of another month than today's list.
        if (code == u"TBD007") EXPECT_EQ(form->datasetResult.RecordCount(), 1);
        form->close();
    }
}

// Pictures for people (build/screens/; scripts/screens draws them under Xvfb): the demand form with a
// demand and its unit, and the equipment ledger with its registration over the demo rows.
TEST_P(ServiceDemandsTest, Screenshots)
{
    schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
    // The list opens on recent days, so the demo demand is moved to the server's day; otherwise
    // the picture would show an empty list.
    direct(QStringLiteral("UPDATE TDF005 SET PutInDt = '%1' WHERE ProjTypeNo = 'B'").arg(today()));
    {
        auto form = open();
        settle(*form);
        // An empty result means that no picture was written.
        EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("service-demands")).isEmpty());
    }
    {
        auto ledger = make<TTBD007Form>(1100, 700);
        EXPECT_FALSE(saveScreenshot(ledger.get(), QStringLiteral("service-equipment-ledger")).isEmpty());
        // A registration being typed: its lines with their units beside them.
        ASSERT_TRUE(ledger->Action(QStringLiteral("actAppend"))->Execute());
        QElapsedTimer waited;
        // The input window appears while events are handled, not within the action's call. The
        // wait ends when it is visible or after 5 seconds, and the assertion after it reports a
        // window that was never made.
        for (waited.start(); !(ledger->InputDialog() && ledger->InputDialog()->isVisible()) && waited.elapsed() < 5000;)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        ASSERT_TRUE(ledger->InputDialog());
        ledger->datasetDetail.Append();
        // A quantity of 2 gives the line units to show beside it in the picture.
        ledger->datasetDetail.FieldByName(QStringLiteral("Num")).SetValue(Variant(2));
        ledger->datasetDetail.Post();
        QApplication::processEvents();
        EXPECT_FALSE(saveScreenshot(ledger->InputDialog(), QStringLiteral("service-equipment-registration")).isEmpty());
        // Gives up the half-typed registration, so that the form is not destroyed in the middle of
        // an input.
        ledger->Action(QStringLiteral("actCancel"))->Execute();
    }
}

} // namespace

// Test bodies written with TEST_P run only through an instantiation, which this line provides for
// both database backends. The SQL in the tests therefore has to be accepted by both, which is why
// it keeps to plain forms such as ||, COALESCE and CAST.
ORVIA_BOTH_BACKENDS(ServiceDemandsTest);
