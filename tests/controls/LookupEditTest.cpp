// The code/name lookup edit: the names of the keys its field holds, the
// selection form by dispatch code (or the standard one by its kind), the
// choice written back, and clearing.

#include "tests/controls/LookupFixture.h"

#include "framework/controls/lookup/TVQDBEdit.h"
#include "framework/data/datamodules/TermRenaming.h"
#include "platform/ui/DataSource.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

// Binds a multiple-choice edit to one text field that holds its keys as a comma-separated list.
// The tests drive the edit through the prepared test dialog and then compare the field, the shown
// names and the request the dialog received.
class LookupEditTest : public LookupFixture {
protected:
    void SetUp() override
    {
        LookupFixture::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it must be
        // checked here before the window and dispatcher are used.
        if (IsSkipped() || HasFatalFailure()) return;
        record.CreateField("Depts", ftString, 100);
        record.CreateDataSet();
        // Key 3 has a row and 404 has none, so each test starts with both a known and a missing
        // key.
        record.AppendRecord({"3,404"});
        source.setDataSet(&record);
        edit = new TVQDBEdit(window.get());
        window->layout()->addWidget(edit);
        edit->setCodeTableDispatch(&dispatch);
        edit->setDispatchCode(QStringLiteral("TAF066"));
        edit->SelectType = TVQDBEdit::TVQSelectType::stMuti;
        edit->setDataSource(&source);
        edit->setDataField("Depts");
    }
    TDataSet record;
    TDataSource source;
    TVQDBEdit* edit = nullptr;
};

TEST_P(LookupEditTest, ShowsTheNamesOfItsKeysAndTakesTheChoice)
{
    EXPECT_EQ(edit->text(), QStringLiteral("采购部,404")) << "a key no row has shows as itself";
    EXPECT_TRUE(edit->isReadOnly());
    // The missing key is kept in the value; only its name is lacking.
    EXPECT_EQ(edit->GetQuotedValues(), QStringLiteral("'3','404'"));

    TestPickDialog::answer = {"7", "5", "7"};
    edit->DoEnterSelect();
    EXPECT_EQ(TestPickDialog::lastRequest.selectedIds, (QStringList{"3", "404"}));
    EXPECT_TRUE(TestPickDialog::lastRequest.multiple);
    // The field takes the keys in the order they were picked, with the second 7 dropped.
    EXPECT_EQ(record.FieldByName("Depts").AsString(), "7,5");
    EXPECT_EQ(edit->text(), QStringLiteral("财务部,销售部"));
    TDataSet* rows = edit->GetSelectDataSet();
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->RecordCount(), 2);
    // The field holds 7 before 5, but the chosen rows follow the table, so the data set stands on
    // row 5 first.
    EXPECT_EQ(rows->FieldByName("Name").AsString(), QStringLiteral("销售部")) << "in the table's order";

    // A handler may keep the old value although the user pressed OK.
    edit->OnCloseSelectFrom = [](TLookupSelectDialog*, int, const QString&, bool& take) { take = false; };
    TestPickDialog::answer = {"1"};
    edit->DoEnterSelect();
    EXPECT_EQ(edit->Values(), "7,5");
    edit->OnCloseSelectFrom = nullptr;

    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Backspace);
    // One Backspace clears the whole choice and writes Null, rather than deleting a character of
    // the shown names.
    EXPECT_TRUE(record.FieldByName("Depts").IsNull());
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_EQ(edit->GetQuotedValues(), QString());
}

TEST_P(LookupEditTest, WithoutAFormOfItsCodeItUsesTheStandardFormOfItsKind)
{
    // The standard form is found by its registered class name, so registering the test dialog
    // under that name puts it in the form's place.
    TVQFormRegist::RegisterForm(QStringLiteral("TVQTreeSelectFrm"), &TestPickDialog::staticMetaObject);
    edit->setDispatchCode(QStringLiteral("TAF066_NOFORM"));
    // The handler supplies the query for this code. Its aliases give the columns the names ID,
    // Code and Name.
    dispatch.OnCreateCodeDataSet = [](const QString&, QString& sqlText) {
        sqlText = QStringLiteral("select DeptNo as ID, DeptCode as Code, DeptNm as Name from TAF066");
    };
    edit->ShowModle = TVQDBEdit::TVQShowModle::smTree;
    edit->SelectType = TVQDBEdit::TVQSelectType::stSingle;
    TestPickDialog::answer = {"5"};
    edit->DoEnterSelect();
    EXPECT_TRUE(TestPickDialog::lastRequest.tree);
    EXPECT_EQ(edit->Values(), "5");
    EXPECT_EQ(edit->text(), QStringLiteral("销售部"));

    // No standard form of the kind is registered: the edit says so.
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter scope(&boxes);
    // The table kind with a single choice asks for another class name, which is not registered, so
    // the message must name that class.
    edit->ShowModle = TVQDBEdit::TVQShowModle::smTable;
    edit->DoEnterSelect();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_TRUE(boxes.requests[0].text.contains(QStringLiteral("TVQSingleSelectFrm")));
}

// A key the table lacks reads the table again whenever it is shown, so a
// record added meanwhile shows its name; the objects' list speaks the
// installation's own terms.
TEST_P(LookupEditTest, AMissingKeyIsReadAgainEachTimeAndObjectsShowInTheInstallationsTerms)
{
    EXPECT_EQ(edit->text(), QStringLiteral("采购部,404"));
    direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, UP, NoPath, ListSn, StopUseState) VALUES "
                          "('404', '0404', '新设部', '1', '/1/404/', 404, 1)"));
    // The keys are the same as before. Looking up 404 fails in the loaded rows, which makes the
    // edit read the table again and find the new one.
    edit->SetValues(QStringLiteral("3,404"));
    EXPECT_EQ(edit->text(), QStringLiteral("采购部,新设部")) << "read again for the key it lacked";

    direct(QStringLiteral("INSERT INTO TAS186 (PrepareName, IndividuationName) VALUES ('部', '科')"));
    LoadIndividuationNames(*conn);
    dispatch.OnCreateCodeDataSet = [](const QString&, QString& sqlText) {
        sqlText = QStringLiteral("select DeptNo as ID, DeptCode as Code, DeptNm as Name from TAF066");
    };
    auto* objects = new TVQDBEdit(window.get());
    objects->setCodeTableDispatch(&dispatch);
    objects->setDispatchCode(QStringLiteral("VAS030_01_2"));
    objects->SetValues(QStringLiteral("5"));
    // The term pair loaded above replaces "部" with "科" inside the name, so "销售部" reads "销售科" for
    // this code.
    EXPECT_EQ(objects->text(), QStringLiteral("销售科"));
    edit->SetValues(QStringLiteral("5"));
    EXPECT_EQ(edit->text(), QStringLiteral("销售部")) << "other codes keep the table's names";
    direct(QStringLiteral("DELETE FROM TAS186"));
    // Loading again after the delete empties the loaded terms, so they do not carry over into
    // later tests.
    LoadIndividuationNames(*conn);
}

ORVIA_BOTH_BACKENDS(LookupEditTest);

} // namespace
