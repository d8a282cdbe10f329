// The basic-information notes of units: a note is registered by the operator
// under his department, its unit and text required; the list shows each
// unit's classes; the condition takes whole days and refuses an end before
// the start; a title click sorts only by the columns left of the note; the
// customer master's information window lists the current unit's notes.
#include "tests/modules/customers/CustomersFixture.h"

#include "modules/customers/information/TCustomerInfoWindow.h"
#include "modules/customers/information/TTAD035Form.h"
#include "modules/customers/units/TTAF071Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/dialogs/DialogFilterColumn.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"

#include <QPushButton>

using namespace orvia;
using namespace orvia::modules::customers;
using namespace orvia::testing;

namespace {

// Drives the notes form and the customer master's information window against a seeded database.
// SetUp gives unit 1 links in customer and supplier classes and writes one February note for each
// of units 1 and 2. One test goes through the notes form from class text to saving, querying and
// sorting; the other moves the master's row and watches the page beside it. Saved notes are read
// back with SQL, while lists are checked in the forms' datasets. The operator and the login time
// come from dm, so they must be set before a form is used to register a note.
class BasicInformationTest : public CustomersTest {
protected:
    void SetUp() override
    {
        CustomersTest::SetUp();
        // A skip or a fatal assertion inside the base SetUp returns from that function alone, so
        // the state is asked here; without this the inserts would still run on a fixture that is
        // not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        // The seeded notes below take numbers 1 and 2, and the test later recognises the note
        // saved by the form by BlNo > 1000. That check rests on this call.
        numberAbove({"TAD035"});
        direct(QStringLiteral("UPDATE TAF071 SET CAUnitTypeNo = 3 WHERE CAUnitNo = '1'"));
        direct(QStringLiteral("INSERT INTO TAD011 (CustClsNo, CustClsName, ParentClsNo, ClsNoPath, ClsNamePath, ListSn, StopUseState) VALUES "
                              "('01', '行业', NULL, '/01/', '/行业/', 1, 1), ('0101', '制造', '01', '/01/0101/', '/行业/制造/', 1, 1), "
                              "('010101', '机械', '0101', '/01/0101/010101/', '/行业/制造/机械/', 1, 1), ('02', '规模', NULL, '/02/', '/规模/', 2, 1)"));
        // Link 1 points at a root itself and link 2 at a class two levels below the other root.
        // The expected text names link 2 first, so it does not follow the link numbers.
        direct(QStringLiteral("INSERT INTO TAD010 (BlNo, CustNo, CustClsNo) VALUES (1, '1', '02'), (2, '1', '010101')"));
        direct(QStringLiteral("INSERT INTO TAF040 (SplClsNo, SplClsName, ParentClsNo, NoPath, NamePath, ListSn) VALUES "
                              "('S1', '供应类', NULL, '/S1/', '/供应类/', 1), ('S101', '原料', 'S1', '/S1/S101/', '/供应类/原料/', 1)"));
        // The second supplier link names a class that is gone.
        direct(QStringLiteral("INSERT INTO TAF041 (BlNo, SplNo, SplClsNo) VALUES (1, '1', 'S101'), (2, '1', 'S9'), (3, '2', 'S101')"));
        // The first note is stamped 15:30, so a query from 20 February to 20 February finds it
        // only if the end day counts to its last moment.
        direct(QStringLiteral("INSERT INTO TAD035 (BlNo, CustNo, CycNo, BasedInfoDescr, RegDt, RegManNo) VALUES "
                              "(1, '1', 1, '甲的说明', '2026-02-20 15:30:00', 'E91'), (2, '2', 1, '乙的说明', '2026-02-21 09:00:00', 'E91')"));
    }
};

// The steps share one form and one database, so their order matters. The note saved here is
// registered on the login day, 1 March, outside the February ranges queried afterwards, which is
// why those still count only the seeded notes.
TEST_P(BasicInformationTest, NotesShowTheUnitsClassesAndAreRegisteredByTheOperator)
{
    const struct {
        const char* unit;
        // Each link reads as the root's name, a colon and the path below the root: /行业/制造/机械/
        // becomes 行业:制造/机械. A link to a root itself has nothing before the colon, as in ":规模", and
        // the link to the missing class S9 leaves a bare colon. Unit 9 has no links and gives an
        // empty text.
        const char* classes;
    } units[] = {{"1", "行业:制造/机械;:规模;:;供应类:原料"}, {"2", "供应类:原料"}, {"9", ""}};
    for (const auto& u : units)
        EXPECT_EQ(TTAD035Form::GetUnitClassText(dm->DBConn, QLatin1String(u.unit)), QString::fromUtf8(u.classes)) << u.unit;

    dm->LoginInfo.HandlerNo = QStringLiteral("E91");
    // The saved note must bear this day and not the machine's, so the test gives the same result
    // whenever it runs.
    dm->LoginInfo.LoginTime = DateTime::fromParts(2026, 3, 1, 8, 30, 0);
    auto form = make<TTAD035Form>();
    ASSERT_EQ(form->datasetResult.RecordCount(), 2);
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(1)));
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("ClsNm")).AsString(), QStringLiteral("行业:制造/机械;:规模;:;供应类:原料"));
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("BasedInfoDescr")).AsString(), QStringLiteral("甲的说明"));

    // Emptied here so that the next check sees only what the append itself raises: starting a note
    // asks nothing.
    boxes.requests.clear();
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_TRUE(boxes.requests.isEmpty());
    type(*form, "CustNo", QStringLiteral("2"));
    EXPECT_NE(post(*form), QString()) << "a note needs its text";
    // The refused entry is not carried on. A new append starts and both fields are typed again.
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "CustNo", QStringLiteral("2"));
    // The quote has to reach the table as plain text; the SQL literals below double it for the
    // same reason.
    type(*form, "BasedInfoDescr", QStringLiteral("O'Brien 来访"));
    EXPECT_EQ(post(*form), QString());
    // CycNo is 1 although unit 2 already has a note with CycNo 1, so it does not count the unit's
    // notes.
    EXPECT_EQ(text(QStringLiteral("SELECT CustNo || '/' || CycNo || '/' || RegManNo FROM TAD035 WHERE BasedInfoDescr = 'O''Brien 来访' AND BlNo > 1000")),
              QStringLiteral("2/1/E91"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAD035 WHERE BasedInfoDescr = 'O''Brien 来访' AND RegDt >= '2026-03-01' AND RegDt < '2026-03-02'")), 1)
        << "registered on the day of the login";

    // Whole days; an end before the start is refused.
    const struct {
        QDate from, to;
        // The notes lie on 20 February at 15:30 and 21 February at 09:00, so the three ranges find
        // one, both and none.
        int notes;
    } days[] = {{QDate(2026, 2, 20), QDate(2026, 2, 20), 1}, {QDate(2026, 2, 20), QDate(2026, 2, 21), 2}, {QDate(2026, 2, 22), QDate(2026, 2, 23), 0}};
    for (const auto& d : days) {
        form->QRegDtFrom->setDate(d.from);
        form->QRegDtTo->setDate(d.to);
        form->Query(form->GetQueryCondition().LiteralText());
        EXPECT_EQ(form->datasetResult.RecordCount(), d.notes) << d.from.toString(Qt::ISODate).toStdString();
    }
    form->QRegDtFrom->setDate(QDate(2026, 2, 21));
    form->QRegDtTo->setDate(QDate(2026, 2, 20));
    // The refusal comes while the condition is built, before a query could run with it.
    EXPECT_THROW(form->GetQueryCondition(), Exception);
    // Both dates must go, or the reversed range would throw again. The exact text expected next
    // also shows that empty boxes add nothing to the condition.
    form->QRegDtFrom->clearDate();
    form->QRegDtTo->clearDate();
    form->QCustNo->SetValue(QStringLiteral("1"));
    EXPECT_EQ(form->GetQueryCondition().LiteralText(), QStringLiteral("1=1 and CustNo = '1'"));

    // Only the columns left of the note sort.
    form->QCustNo->SetValue(QString());
    form->Query(QStringLiteral("1=1"));
    TDBGrid* grid = form->ResultGrid();
    // Emits the header's own signal instead of aiming a mouse click. A field without a column
    // gives false, so the ASSERT around each call tells a missing column from one that does not
    // sort.
    const auto click = [&](const char* field) {
        for (int i = 0; i < grid->Columns().Count(); ++i)
            if (grid->Columns()[i].FieldName() == QLatin1String(field)) return Q_EMIT grid->horizontalHeader()->sectionClicked(i), true;
        return false;
    };
    ASSERT_TRUE(click("CustNo"));
    EXPECT_EQ(form->datasetResult.Sort(), QStringLiteral("CustNo ASC"));
    ASSERT_TRUE(click("RegDt"));
    // The earlier CustNo order is gone as well: a click right of the note leaves the list unsorted
    // instead of keeping the last sort.
    EXPECT_EQ(form->datasetResult.Sort(), QString()) << "the registration date lies right of the note";
}

// The information window's first page lists the current customer's notes and follows the list.
TEST_P(BasicInformationTest, TheInformationWindowListsTheCurrentCustomersNotes)
{
    // The master lists customers.
    direct(QStringLiteral("UPDATE TAF071 SET CAUnitTypeNo = 1"));
    auto form = make<TTAF071Form>();
    form->Requery();
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("1"))));
    form->ActionManagerExecute();
    TCustomerInfoWindow* info = form->InfoWindow();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->PageControl1->tabText(TCustomerInfoWindow::Basic), QStringLiteral("基本信息"));
    EXPECT_EQ(info->PageControl1->currentIndex(), int(TCustomerInfoWindow::Basic));
    TvqBaseCustomizeTableForm* notes = info->PageForm(TCustomerInfoWindow::Basic);
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->ObjectNo, dm->GetObjectNoOfBillKind(QStringLiteral("TAD035")));
    ASSERT_EQ(notes->datasetResult.RecordCount(), 1);
    EXPECT_EQ(notes->datasetResult.FieldByName(QStringLiteral("BasedInfoDescr")).AsString(), QStringLiteral("甲的说明"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("2"))));
    // Nothing is called between moving the master's row and this check, so the page has to follow
    // the row by itself.
    EXPECT_EQ(notes->datasetResult.FieldByName(QStringLiteral("BasedInfoDescr")).AsString(), QStringLiteral("乙的说明"));
    // The page lists every note of the customer: its use-state filters are not offered; "隐藏列" chooses its columns.
    EXPECT_FALSE(notes->Action(QStringLiteral("actSX"))->isVisible());
    int chosen = 0;
    // Stands in for the modal chooser, which would otherwise wait for a user. It counts the call
    // and answers with cancel.
    notes->runColumnChooser = [&](TDialogFilterColumn&) { return ++chosen, int(mrCancel); };
    info->ToolButton11->click();
    EXPECT_EQ(chosen, 1);
}

} // namespace

// The TEST_P bodies above have no parameter of their own; they run through this instantiation.
ORVIA_BOTH_BACKENDS(BasicInformationTest);
