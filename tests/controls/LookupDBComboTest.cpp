// The data-aware lookup combo bound to a key field of a bill's dataset: what it
// shows focused and unfocused, stopped rows, writing the key, clearing by the
// field's type, its own filter, the grid's rows matched to a multiple choice,
// and a record added through the maintenance form.

#include "tests/controls/LookupFixture.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "platform/ui/DataSource.h"

#include <QDialog>
#include <QTableView>

using namespace orvia;
using namespace orvia::testing;

namespace {

class LookupDBComboTest : public LookupFixture {
protected:
    void SetUp() override
    {
        LookupFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        bill.CreateField("RowNo", ftInteger);
        bill.CreateField("DeptNo", ftString, 20);
        bill.CreateDataSet();
        bill.AppendRecord({1, "5"});
        bill.AppendRecord({2, "9"});
        bill.First();
        source.setDataSet(&bill);
        cb = makeCombo<TvqDBLookUpComboBox2>();
        cb->setObjectName("cbDept");
        cb->setDataSource(&source);
        cb->setDataField("DeptNo");
    }
    void TearDown() override
    {
        cb = nullptr;
        LookupFixture::TearDown();
    }
    QStringList keysOf(TDataSet& ds, const QString& field)
    {
        QStringList out;
        TDataSet view;
        view.Clone(ds);
        for (view.First(); !view.Eof(); view.Next()) out << view.FieldByName(field).AsString();
        return out;
    }

    TDataSet bill;
    TDataSource source;
    TvqDBLookUpComboBox2* cb = nullptr;
};

TEST_P(LookupDBComboTest, ShowsTheNameUnfocusedAndStoppedRowsForTheirValue)
{
    EXPECT_EQ(cb->text(), QStringLiteral("销售部"));
    focus(cb);
    EXPECT_EQ(cb->text(), QStringLiteral("0105 销售部"));
    EXPECT_FALSE(cb->Items().contains(QStringLiteral("0109 旧销售部\t9"))) << "a bound combo offers no stopped row";
    EXPECT_EQ(cb->Items().value(0), QStringLiteral("01 总部\t1"));

    // The record holding the stopped row still shows its name.
    bill.Next();
    EXPECT_EQ(cb->text(), QStringLiteral("0109 旧销售部"));
    EXPECT_TRUE(cb->Items().contains(QStringLiteral("0109 旧销售部\t9")));
    focus(other);
    EXPECT_EQ(cb->text(), QStringLiteral("旧销售部"));
    // A new record without a value lets the stopped row go again.
    bill.Append();
    EXPECT_EQ(cb->text(), QString());
    EXPECT_FALSE(cb->Items().contains(QStringLiteral("0109 旧销售部\t9")));
    bill.Cancel();

    cb->ViewWithCode = true;
    bill.First();
    EXPECT_EQ(cb->text(), QStringLiteral("0105 销售部"));

    // An unbound combo (a query condition) offers stopped rows too.
    auto* unbound = makeCombo<TvqDBLookUpComboBox2>();
    unbound->EnsureItems();
    EXPECT_TRUE(unbound->Items().contains(QStringLiteral("0109 旧销售部\t9")));
    EXPECT_EQ(unbound->GetNameOfValue("7"), QStringLiteral("财务部"));
}

TEST_P(LookupDBComboTest, ChoosingFromTheListWritesTheKey)
{
    int changes = 0;
    QObject::connect(cb, &TvqDBLookUpComboBox2::keyChanged, [&] { ++changes; });
    focus(cb);
    cb->DropDown();
    ASSERT_TRUE(cb->isDroppedDown());
    EXPECT_EQ(cb->panel()->list()->currentRow(), 2);
    QTest::keyClick(cb, Qt::Key_Up);
    QTest::keyClick(cb, Qt::Key_Return);
    EXPECT_EQ(bill.FieldByName("DeptNo").AsString(), "3");
    EXPECT_EQ(cb->CurrentValue(), "3");
    EXPECT_EQ(changes, 1);
    EXPECT_NE(QApplication::focusWidget(), cb) << "Enter takes the choice and moves on";
    EXPECT_EQ(cb->text(), QStringLiteral("采购部"));

    // Leaving the combo with no text clears the field.
    focus(cb);
    cb->selectAll();
    QTest::keyClick(cb, Qt::Key_Delete);
    EXPECT_TRUE(bill.FieldByName("DeptNo").AsString().isEmpty());
    EXPECT_EQ(changes, 2);
}

TEST_P(LookupDBComboTest, BackspaceClearsAsTheFieldsTypeAsks)
{
    struct Case {
        const char* field;
        TFieldType type;
        bool required;
        Variant value;
        Variant cleared;
    };
    const Case cases[] = {
        {"IntKey", ftInteger, true, Variant(5), Variant(0)},
        {"Flag", ftBoolean, true, Variant(true), Variant(false)},
        {"Guid", ftGuid, true, Variant(QStringLiteral("{11111111-2222-3333-4444-555555555555}")),
         Variant(QStringLiteral("{00000000-0000-0000-0000-000000000000}"))},
        {"Text", ftString, true, Variant(QStringLiteral("5")), Variant(QString())},
        {"Nullable", ftInteger, false, Variant(5), Variant::null()},
    };
    TDataSet rows;
    for (const Case& c : cases) rows.CreateField(c.field, c.type, c.type == ftString ? 20 : 0).SetRequired(c.required);
    rows.CreateDataSet();
    rows.Append();
    for (const Case& c : cases) rows.FieldByName(c.field).SetValue(c.value);
    rows.Post();
    TDataSource rowsSource;
    rowsSource.setDataSet(&rows);
    cb->setDataSource(&rowsSource);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        cb->setDataField(c.field);
        focus(cb);
        ASSERT_FALSE(cb->text().isEmpty());
        cb->selectAll();
        QTest::keyClick(cb, Qt::Key_Backspace);
        TField& f = rows.FieldByName(c.field);
        EXPECT_EQ(f.IsNull(), c.cleared.isNull());
        if (!c.cleared.isNull()) EXPECT_EQ(f.AsString(), c.cleared.toString());
        EXPECT_TRUE(cb->text().isEmpty());
        focus(other);
        rows.Post();
    }
}

// Left with an empty text, a text field gets an empty text and any other field Null.
TEST_P(LookupDBComboTest, LeavingTheComboEmptyWritesAnEmptyTextOrNull)
{
    TDataSet rows;
    rows.CreateField("IntKey", ftInteger).SetRequired(true);
    rows.CreateField("Text", ftString, 20).SetRequired(true);
    rows.CreateDataSet();
    rows.AppendRecord({5, "5"});
    TDataSource rowsSource;
    rowsSource.setDataSet(&rows);
    cb->setDataSource(&rowsSource);
    for (const char* field : {"IntKey", "Text"}) {
        SCOPED_TRACE(field);
        cb->setDataField(field);
        focus(cb);
        ASSERT_FALSE(cb->text().isEmpty());
        cb->setText(QString());
        focus(other);
        TField& f = rows.FieldByName(field);
        EXPECT_EQ(f.IsNull(), f.DataType() != ftString);
        EXPECT_TRUE(f.AsString().isEmpty());
        rows.Cancel();
    }
}

TEST_P(LookupDBComboTest, ItsFilterHoldsWhileFocusedAndNeverReachesTheSharedTable)
{
    cb->SetFilter(QStringLiteral("ID <> '3'"));
    EXPECT_TRUE(cb->Items().contains(QStringLiteral("0103 采购部\t3"))) << "SetFilter alone changes nothing";
    cb->SetFiltered(true);
    focus(cb);
    EXPECT_FALSE(cb->Items().contains(QStringLiteral("0103 采购部\t3")));
    TCustomADODataSet* shared = dispatch.GetCodeDataSet(QStringLiteral("TAF066"));
    EXPECT_FALSE(shared->Filtered());
    EXPECT_TRUE(shared->Filter().isEmpty());
    focus(other);
    EXPECT_TRUE(cb->Items().contains(QStringLiteral("0103 采购部\t3")));
    focus(cb);
    EXPECT_FALSE(cb->Items().contains(QStringLiteral("0103 采购部\t3")));
}

TEST_P(LookupDBComboTest, InAGridOnlyAMultipleChoiceDialogMatchesTheRows)
{
    TDataSet lines;
    lines.CreateField("DeptNo", ftString, 20);
    lines.CreateDataSet();
    lines.AppendRecord({"5"});
    lines.AppendRecord({"7"});
    lines.AppendRecord({Variant::null()}); // typed by the user, no key yet
    lines.First();
    lines.Next();
    TDataSource linesSource;
    linesSource.setDataSet(&lines);
    auto* grid = new QTableView(window.get());
    window->layout()->addWidget(grid);
    int changes = 0;
    const auto cellOf = [&](const QString& code) {
        auto* cell = makeCombo<TvqDBLookUpComboBox2>(code, grid->viewport());
        cell->setDataSource(&linesSource);
        cell->setDataField("DeptNo");
        QObject::connect(cell, &TvqDBLookUpComboBox2::keyChanged, [&] { ++changes; });
        return cell;
    };

    // The departments have no dialog of their own: one pick goes into the current line, the others stay.
    TvqDBLookUpComboBox2* dept = cellOf(QStringLiteral("TAF066"));
    TestPickDialog::answer = {"3"};
    dept->ShowSelectDialog();
    EXPECT_FALSE(TestPickDialog::lastRequest.multiple);
    EXPECT_EQ(TestPickDialog::lastRequest.sortField, QStringLiteral("ListSn"));
    lines.CheckBrowseMode();
    EXPECT_EQ(keysOf(lines, "DeptNo"), (QStringList{"5", "3", ""}));
    EXPECT_EQ(lines.RecNo(), 2);
    EXPECT_EQ(changes, 1);

    // A multiple-choice dialog (the products' query dialog) makes the rows match its choice.
    TVQFormRegist::RegisterForm(QStringLiteral("TPrdDlgQuery"), &TestPickDialog::staticMetaObject);
    TvqDBLookUpComboBox2* product = cellOf(QStringLiteral("TAF068"));
    TestPickDialog::answer = {"7", "3"};
    product->ShowSelectDialog();
    EXPECT_TRUE(TestPickDialog::lastRequest.multiple);
    EXPECT_EQ(TestPickDialog::lastRequest.pickerClass, QStringLiteral("TPrdDlgQuery"));
    EXPECT_EQ(TestPickDialog::lastRequest.selectedIds, (QStringList{"5", "3"}));
    EXPECT_EQ(keysOf(lines, "DeptNo"), (QStringList{"3", "7"})) << "a line without a key goes too";
    EXPECT_EQ(changes, 2);

    // Outside a grid the dialog makes a single choice written into the field.
    TestPickDialog::answer = {"7"};
    cb->ShowSelectDialog();
    EXPECT_FALSE(TestPickDialog::lastRequest.multiple);
    EXPECT_EQ(bill.FieldByName("DeptNo").AsString(), "7");
}

// A combo whose code table cannot be read says so in one message, whether the
// user opens its dialog or the form asks for the dialog's rows.
TEST_P(LookupDBComboTest, ADialogThatCannotBePreparedAsksForTheDataSource)
{
    dispatch.OnCreateCodeDataSet = [](const QString&, QString& sqlText) { sqlText = QStringLiteral("select * from NoSuchTable"); };
    auto* broken = makeCombo<TvqDBLookUpComboBox2>(QStringLiteral("TAF066_1"));
    broken->setDataSource(&source);
    broken->setDataField("DeptNo");
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter scope(&boxes);
    broken->ShowSelectDialog();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("请设置好数据源！"));
    try {
        broken->GetSelectCondition(QStringLiteral("DeptNo"));
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("请设置好数据源！"));
    }
    EXPECT_EQ(bill.FieldByName("DeptNo").AsString(), "5") << "the field keeps its value";
}

// The maintenance form of the departments, which adds one while it is open.
class AddDeptForm : public QDialog {
public:
    explicit AddDeptForm(std::function<void()> add) : m_add(std::move(add)) {}
    int exec() override
    {
        m_add();
        return Accepted;
    }

private:
    std::function<void()> m_add;
};

TEST_P(LookupDBComboTest, ARecordAddedInTheMaintenanceFormBecomesTheValue)
{
    QString askedFor;
    dispatch.OnCreateCodeNewForm = [&](const QString& code, QWidget*& form) {
        askedFor = code;
        form = new AddDeptForm([this] {
            direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, UP, StopUseState) VALUES ('15', '0115', '仓储部', '1', 1)"));
        });
    };
    int before = 0, after = 0;
    cb->OnBeforeNewForm = [&](QWidget*) { ++before; };
    cb->OnAfterNewForm = [&](QWidget*) { ++after; };
    focus(cb);
    cb->OpenCodeTableForm();
    EXPECT_EQ(askedFor, QStringLiteral("TAF066"));
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(bill.FieldByName("DeptNo").AsString(), "15");
    EXPECT_EQ(cb->text(), QStringLiteral("0115 仓储部"));

    // A code without a maintenance form leaves the value as it is.
    dispatch.OnCreateCodeNewForm = nullptr;
    cb->OpenCodeTableForm();
    EXPECT_EQ(cb->CurrentValue(), "15");
}

// Entering the combo begins the record's edit; a read-only field or an
// empty dataset leaves the dataset browsing.
TEST_P(LookupDBComboTest, EnteringTheComboBeginsTheRecordsEdit)
{
    ASSERT_EQ(bill.State(), dsBrowse);
    focus(other);
    bill.FieldByName("DeptNo").SetReadOnly(true);
    focus(cb);
    EXPECT_EQ(bill.State(), dsBrowse) << "a field that cannot change";
    focus(other);
    bill.FieldByName("DeptNo").SetReadOnly(false);
    focus(cb);
    EXPECT_EQ(bill.State(), dsEdit);
    bill.Cancel();
    focus(other);
    TDataSet empty;
    empty.CreateField("DeptNo", ftString, 20);
    empty.CreateDataSet();
    source.setDataSet(&empty);
    focus(cb);
    EXPECT_EQ(empty.State(), dsBrowse) << "no record is made by entering";
    EXPECT_EQ(empty.RecordCount(), 0);
    focus(other);
    source.setDataSet(&bill);
}

// A staff combo tied to a department combo opens the staff form on that
// department and takes back the department the form stood on at its close.
TEST_P(LookupDBComboTest, AStaffFormHandsItsDepartmentBackToTheDepartmentCombo)
{
    auto* staff = makeCombo<TvqDBLookUpComboBox2>(QStringLiteral("TAF074"));
    staff->DepNoCompent = cb;
    QString names, values;
    dispatch.OnCreateCodeNewForm = [&](const QString&, QWidget*& form) {
        form = new AddDeptForm([] {});
        form->setProperty("CurrentDeptNo", QStringLiteral("7"));
    };
    staff->OnAfterNewForm = [&](QWidget*) {
        names = staff->QueryFieldNames;
        values = staff->QueryFieldValues;
    };
    staff->OpenCodeTableForm();
    EXPECT_EQ(names, QStringLiteral("DeptNo"));
    EXPECT_EQ(values, QStringLiteral("5")) << "the department the form opens on";
    EXPECT_EQ(bill.FieldByName("DeptNo").AsString(), "7") << "the department the form stood on";
    dispatch.OnCreateCodeNewForm = nullptr;
}

// An employee added through a staff combo of its own code reaches every
// staff combo: the shared employee table is read again.
TEST_P(LookupDBComboTest, AnEmployeeAddedThroughAStaffComboReachesTheSharedEmployeeTable)
{
    dispatch.OnCreateCodeDataSet = [](const QString&, QString& sqlText) {
        sqlText = QStringLiteral("select EmpNo as ID, EmpCode as Code, EmpNm as Name, StopUseState from TAF074");
    };
    TCustomADODataSet* shared = dispatch.GetCodeDataSet(QStringLiteral("TAF074"));
    ASSERT_NE(shared, nullptr);
    const int before = shared->RecordCount();
    auto* staff = makeCombo<TvqDBLookUpComboBox2>(QStringLiteral("TAF074_UN"));
    dispatch.OnCreateCodeNewForm = [this](const QString&, QWidget*& form) {
        form = new AddDeptForm([this] {
            direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('E77', 'WW', '王五', 1)"));
        });
    };
    staff->OpenCodeTableForm();
    EXPECT_EQ(shared->RecordCount(), before + 1);
    dispatch.OnCreateCodeNewForm = nullptr;
}

ORVIA_BOTH_BACKENDS(LookupDBComboTest);

} // namespace
