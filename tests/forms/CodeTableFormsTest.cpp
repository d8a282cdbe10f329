// The code-table and tree code-table forms over the seeded account set: the
// use views, starting and stopping, unique codes (form and index), the input
// dialog with continuous input, footer sums, the import hand-over, child
// forms, the department tree with its subtree filter, moves and sibling
// order, a lookup of another open form seeing a saved code, and a picture.

#include "tests/forms/FirstTemplate.h"
#include "tests/forms/FormsFixture.h"
#include "tests/drivers/BackendFixture.h"
#include "tests/forms/samples/TSampleDeptForm.h"
#include "tests/forms/samples/TSampleUnitForm.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/controls/TGroupProcess.h"
#include "framework/forms/TVQOperateObjectBar.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/ObjectActions.h"
#include "framework/forms/TImportFromExcelFrmEx.h"
#include "framework/registry/BillClassRegistry.h"
#include "framework/forms/TvqCodeInputDialog.h"
#include "framework/forms/print/PrintTarget.h"
#include "framework/forms/input/TInputFilterBar.h"
#include "framework/forms/query/TFilterBuilder.h"
#include "framework/data/query/TQueryTemplateStore.h"
#include "framework/forms/query/TVQQueryTemplateDlg.h"
#include "platform/core/Exceptions.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QTimer>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

using namespace orvia;
using namespace orvia::samples;
using namespace orvia::testing;

namespace orvia::samples {

// Goods kept in one list, code unique by index; Qty is summed in the footer.
class TTestGoodsForm : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    // Q_INVOKABLE lets the form be made from its staticMetaObject alone, as CreateChildForm and
    // the bill class registry do in the tests below. describe() runs before the base class exists,
    // so it has to be static and may not touch a member.
    Q_INVOKABLE explicit TTestGoodsForm(QWidget* parent = nullptr) : TvqBaseCustomizeTableForm(describe(), parent)
    {
        setObjectName(QStringLiteral("TestGoodsForm"));
        setWindowTitle(QStringLiteral("货品"));
        MasterEdit(QStringLiteral("GoodsNo"), QStringLiteral("货号"));
        // The editor takes its object name from the field, edtGoodsCode here. The focus test finds
        // edtGoodsNo and edtGoodsName that way, so a renamed field breaks that lookup.
        MasterEdit(QStringLiteral("GoodsCode"), QStringLiteral("编码"));
        MasterEdit(QStringLiteral("GoodsName"), QStringLiteral("名称"));
    }
    // TTestNotedGoodsForm starts from this descriptor too and appends a field to its list, so a
    // change here reaches both forms.
    static TBillFormDescriptor describe()
    {
        TBillFormDescriptor d;
        // The key and the bill number are one field, so the number typed for a new record is also
        // what Locate, the ticks and the voucher keys go by.
        d.KeyField = d.BillNoField = QStringLiteral("GoodsNo");
        // Qty and StopUseState are read with the list but have no editor. A new record gets them
        // from InitNewRecord, or from a test that sets the field itself.
        d.Master = {QStringLiteral("TestGoods"), {}, QStringLiteral("GoodsNo,GoodsCode,GoodsName,Qty,StopUseState"),
                    QStringLiteral("GoodsNo")};
        return d;
    }
    // This and editable are read through the overrides below at the moment the form asks, so a
    // test may change them on a form that is already initialized.
    bool checkByForm = true;
    bool editable = true;
    // TTestMarkedGoodsForm sets this in its constructor, so it is in place before make() calls
    // Initialize().
    bool marks = false;

protected:
    // With checkByForm off no field is named as unique. A second equal code then gets past the
    // form and is refused by the index TestGoods_Code, with another message.
    QString GetUniqueFieldNames() const override { return checkByForm ? QStringLiteral("GoodsCode") : QString(); }
    bool HasResultFooter() const override { return true; }
    bool NeedResultMark() const override { return marks; }
    // Returning false refuses the edit: the form stays in Browse and shows phrase 1088.
    bool FormEditBefore() override { return editable; }
    QString GetImportTableName() const override { return QStringLiteral("TestGoods_Import"); }
    bool GetImportAppendMode() const override { return false; }
    // Both values matter to the tests. State 1 puts a new record among those in use, and Qty 0
    // keeps the footer sum a plain number: saving G7 with 3 and G8 without a quantity takes it
    // from 22 to 25.
    void InitNewRecord() override
    {
        datasetMaster.FieldByName(QStringLiteral("StopUseState")).SetValue(1);
        datasetMaster.FieldByName(QStringLiteral("Qty")).SetValue(0);
    }
};

// The goods with a name condition in the query window and, when added, a fixed query of the goods in stock.
class TTestGoodsQueryForm : public TTestGoodsForm {
    Q_OBJECT
public:
    // The edit goes into the condition panel, which the query window takes in while it is open.
    // The panel owns the edit through Qt's parent link, so the form holds only a plain pointer.
    Q_INVOKABLE explicit TTestGoodsQueryForm(QWidget* parent = nullptr) : TTestGoodsForm(parent)
    {
        nameEdit = new QLineEdit(panCondition());
        nameEdit->setObjectName(QStringLiteral("edtGoodsName"));
        panCondition()->layout()->addWidget(nameEdit);
    }
    // The object name and the title both count. A run of this query sets CurrentQueryId to
    // F_PanStocked, while the title is the caption in the query list and the data the combo is
    // searched by.
    void addStockedPanel()
    {
        auto* stocked = new QWidget;
        stocked->setObjectName(QStringLiteral("PanStocked"));
        stocked->setWindowTitle(QStringLiteral("有库存的"));
        AddQueryPanel(stocked, true);
    }
    QLineEdit* nameEdit;

protected:
    // The condition depends on CurrentQueryId first. A fixed query ignores the name edit, so text
    // left there from an earlier query cannot narrow it.
    TSqlCondition GetQueryCondition() const override
    {
        TSqlCondition c;
        // With the seeded quantities 10, 5 and 7 this keeps G1 and G3. G2 drops out for its
        // quantity, even when stopped records are shown.
        if (CurrentQueryId == u"F_PanStocked") return c.sql(QStringLiteral("Qty > 6"));
        const QString name = nameEdit->text().trimmed();
        // A name that makes the condition fail on purpose, so that a test can see how the query
        // window deals with an exception thrown from here.
        if (name == u"!") throw Exception(QStringLiteral("名称不能是感叹号"));
        // An empty name gives 1=1, so there is still an expression to join with others by "and". A
        // typed name goes in through value(), so quotes inside it are compared as part of the name
        // and do not end the literal.
        return name.isEmpty() ? c.sql(QStringLiteral("1=1")) : c.sql(QStringLiteral("GoodsName = ")).value(name);
    }
};

// Records numbered by a sequence, their numbers kept as text.
class TTestSeqForm : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    // SeqNo has an editor although the form numbers the records itself. That makes the number
    // visible as soon as a record is appended.
    Q_INVOKABLE explicit TTestSeqForm(QWidget* parent = nullptr) : TvqBaseCustomizeTableForm(describe(), parent)
    {
        setObjectName(QStringLiteral("TestSeqForm"));
        MasterEdit(QStringLiteral("SeqNo"), QStringLiteral("序号"));
        MasterEdit(QStringLiteral("SeqName"), QStringLiteral("名称"));
    }
    // There is no StopUseState in this list, and the bill kind is set without a sequence key. The
    // tests choose the way of numbering through BillNumber()->Kind.
    static TBillFormDescriptor describe()
    {
        TBillFormDescriptor d;
        d.KeyField = d.BillNoField = QStringLiteral("SeqNo");
        d.BillKind = QStringLiteral("TestSeq");
        d.Master = {QStringLiteral("TestSeq"), {}, QStringLiteral("SeqNo,SeqName"), QStringLiteral("SeqNo")};
        return d;
    }
};

// Records keyed by a number the sequence gives on saving, in use when added.
class TTestCountedForm : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    // Only the name has an editor. ID stays empty until the save, so there is nothing to show for
    // it while the record is being entered.
    Q_INVOKABLE explicit TTestCountedForm(QWidget* parent = nullptr) : TvqBaseCustomizeTableForm(describe(), parent)
    {
        setObjectName(QStringLiteral("TestCountedForm"));
        MasterEdit(QStringLiteral("CountedName"), QStringLiteral("名称"));
    }
    static TBillFormDescriptor describe()
    {
        TBillFormDescriptor d;
        d.KeyField = d.BillNoField = QStringLiteral("ID");
        // The bill kind and the sequence key get the same text, so whichever of the two the
        // numbering goes by, it finds TestCounted.
        d.BillKind = d.SequenceKey = QStringLiteral("TestCounted");
        d.Master = {QStringLiteral("TestCounted"), {}, QStringLiteral("ID,CountedName,StopUseState"), QStringLiteral("ID")};
        return d;
    }

protected:
    // The base runs first and the form's own default is written over its result. The numbering
    // test checks that this 1 is still in the record after 新增.
    void InitNewRecord() override
    {
        TvqBaseCustomizeTableForm::InitNewRecord();
        datasetMaster.FieldByName(QStringLiteral("StopUseState")).SetValue(1);
    }
};

} // namespace orvia::samples

namespace {

// Each test gets three goods: G1 and G3 in use, G2 stopped. Tests of the tree add departments with
// seedTree(), and forms are made with make() so that they all start in the same order. Message
// boxes are answered from boxes.answers and recorded in boxes.requests, so answers must be set
// before the action that asks.
class CodeTableFormsTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function. Without
        // this check the statements below would still run, on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("CREATE TABLE TestGoods (GoodsNo VARCHAR(20) PRIMARY KEY, GoodsCode VARCHAR(20), "
                              "GoodsName VARCHAR(40), Qty INTEGER, StopUseState INTEGER)"));
        // The second guard for the code, beside the form's own check. The test of duplicate codes
        // switches the form's check off and relies on this index.
        direct(QStringLiteral("CREATE UNIQUE INDEX TestGoods_Code ON TestGoods (GoodsCode)"));
        // The quantities add up to 22 over all three rows and to 17 over G1 and G3. The footer,
        // filter and fixed query tests count on these numbers and on G2 being the only stopped
        // row.
        direct(QStringLiteral("INSERT INTO TestGoods VALUES ('G1', 'A01', '螺钉', 10, 1), ('G2', 'A02', '螺母', 5, 0), "
                              "('G3', 'A03', '垫片', 7, 1)"));
    }

    // Makes a form ready for use but neither shown nor queried. The caller owns it. As a local of
    // the test body it is destroyed before the fixture, and so before the data module it points
    // to.
    template <class Form>
    std::unique_ptr<Form> make(int objectNo = 0)
    {
        auto form = std::make_unique<Form>();
        form->setDataModule(dm.get());
        // The data module and the object number are set before Initialize(). Settings are kept per
        // object number, such as the import row for 9101 or the bar buttons of a seeded object; 0
        // is for tests that need none.
        form->ObjectNo = objectNo;
        form->resize(820, 520);
        form->Initialize();
        return form;
    }

    // Reads one field from every row in list order. The walk leaves the cursor behind the last
    // row, so a test that needs a current row must Locate it again afterwards. Trimming lets
    // padded key columns compare equal to plain text.
    static QStringList keys(TDataSet& ds, const QString& field)
    {
        QStringList out;
        for (ds.First(); !ds.Eof(); ds.Next()) out << ds.FieldByName(field).AsString().trimmed();
        return out;
    }

    // Writes to the master record itself and not through an editor. Only a record in browse state
    // is switched to edit; one being appended stays an insert, because Edit() is not called for
    // it.
    static void type(TvqBaseInputForm& form, const char* field, const QString& text)
    {
        if (form.datasetMaster.State() == dsBrowse) form.datasetMaster.Edit();
        form.datasetMaster.FieldByName(QString::fromLatin1(field)).SetValue(text);
    }

    // The departments of the tree tests under the seeded ones: 1 > 5 > 9 (9 stopped), 1 > 6; 12 > 13; 112.
    void seedTree()
    {
        // The paths are written by hand here and must agree with UP: 9 lies under 5, which lies
        // under 1, so its NoPath is /1/5/9/. Department 112 is there for its digits. A search for
        // the bare text 12 would hit it, one for /12/ does not.
        direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, UP, NoPath, NamePath, ListSn, StopUseState) VALUES "
                              "('1', 'D1', '总部', NULL, '/1/', '/总部/', 3, 1), ('5', 'D5', '财务', '1', '/1/5/', '/总部/财务/', 1, 1), "
                              "('9', 'D9', '出纳', '5', '/1/5/9/', '/总部/财务/出纳/', 1, 0), "
                              "('6', 'D6', '人事', '1', '/1/6/', '/总部/人事/', 2, 1), ('12', 'D12', '工厂', NULL, '/12/', '/工厂/', 4, 1), "
                              "('13', 'D13', '车间', '12', '/12/13/', '/工厂/车间/', 1, 1), ('112', 'D112', '门店', NULL, '/112/', '/门店/', 5, 1)"));
    }
    // Returns both paths run together, so one comparison covers keys and names. The double slash
    // in the expected texts is the seam: /12/5/ followed by /工厂/财务/ gives /12/5//工厂/财务/.
    QString pathOf(const char* dept)
    {
        return scalar(QStringLiteral("SELECT NoPath || NamePath FROM TAF066 WHERE DeptNo = '%1'").arg(QLatin1String(dept)))
            .toStringOr(QString());
    }
};

// Checks each view by the rows left in the list and then looks at the stored row as well, since a
// row missing from the list says nothing about what was written.
TEST_P(CodeTableFormsTest, UseViewsStartAndStop)
{
    auto form = make<TTestGoodsForm>();
    form->show();
    form->Query();
    // A new form shows the records in use; 显示停用 only the stopped; 显示全部 both.
    EXPECT_EQ(keys(form->datasetResult, QStringLiteral("GoodsNo")), (QStringList{"G1", "G3"}));
    EXPECT_EQ(form->LabCount()->text(), QStringLiteral("共2条记录"));
    // The click alone reads the list again; no Query() follows. The same holds for the other use
    // view buttons in these tests.
    form->findChild<QRadioButton*>(QStringLiteral("ShowStop"))->click();
    EXPECT_EQ(keys(form->datasetResult, QStringLiteral("GoodsNo")), QStringList{"G2"});
    // G2 is the only row in this view and already stopped, so it can be started but not stopped.
    EXPECT_TRUE(form->Action(QStringLiteral("actSetStart"))->isEnabled());
    EXPECT_FALSE(form->Action(QStringLiteral("actSetStop"))->isEnabled());
    form->findChild<QRadioButton*>(QStringLiteral("ShowAll"))->click();
    EXPECT_EQ(keys(form->datasetResult, QStringLiteral("GoodsNo")).size(), 3);

    // Stopping G1 (confirmed) under 显示启用 hides it; the row is stored stopped.
    form->findChild<QRadioButton*>(QStringLiteral("ShowStart"))->click();
    // keys() has just run to the end of the list, so the row to be stopped has to be made current
    // again.
    form->datasetResult.Locate(QStringLiteral("GoodsNo"), Variant(QStringLiteral("G1")));
    form->SetFormState(FormStates::Browse);
    EXPECT_FALSE(form->Action(QStringLiteral("actSetStart"))->isEnabled());
    // Stopping asks for confirmation, and the answer has to be waiting before the action runs.
    boxes.answers = {IDOK};
    ASSERT_TRUE(form->Action(QStringLiteral("actSetStop"))->Execute());
    EXPECT_EQ(keys(form->datasetResult, QStringLiteral("GoodsNo")), QStringList{"G3"});
    // Read straight from the table: 0 is stopped, the same value G2 was seeded with.
    EXPECT_EQ(scalar(QStringLiteral("SELECT StopUseState FROM TestGoods WHERE GoodsNo = 'G1'")).toInt(), 0);
}

// Two open forms play two users who enter the same code. Both records are complete before either
// is saved, so the second save is the first moment at which the clash can show.
TEST_P(CodeTableFormsTest, ACodeIsSavedOnceWhetherTheFormOrTheIndexRefusesTheSecond)
{
    // (whether the form checks too, the message the second save gets)
    const struct {
        bool byForm;
        const char* message;
    } cases[] = {{true, "编码字段值不允许重复！"}, {false, "该名称已经存在。"}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        auto first = make<TTestGoodsForm>();
        auto second = make<TTestGoodsForm>();
        // Set after make(), which is early enough because the unique fields are only asked for
        // when they are needed.
        first->checkByForm = second->checkByForm = c.byForm;
        first->Query();
        second->Query();
        // Each round has its own code, N1 and then N2. With one code for both, the row saved in
        // the first round would refuse the first form's save in the second.
        const QString code = QStringLiteral("N%1").arg(++n);
        for (auto* f : {first.get(), second.get()}) {
            ASSERT_TRUE(f->Action(QStringLiteral("actAppend"))->Execute());
            // The keys differ, XN1 and YN1, so the primary key has no part in the refusal and only
            // GoodsCode can clash.
            type(*f, "GoodsNo", (f == first.get() ? QStringLiteral("X") : QStringLiteral("Y")) + code);
            type(*f, "GoodsCode", code);
            type(*f, "GoodsName", QStringLiteral("新品"));
        }
        boxes.requests.clear();
        ASSERT_TRUE(first->Action(QStringLiteral("actPost"))->Execute());
        EXPECT_EQ(first->GetFormState(), FormStates::Browse);
        // Execute() is true although the save is refused: it tells that the action ran. The
        // outcome is in the form state and the message.
        ASSERT_TRUE(second->Action(QStringLiteral("actPost"))->Execute());
        EXPECT_EQ(second->GetFormState(), FormStates::Append) << "the input stays for a new code";
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_TRUE(boxes.requests.last().text.contains(QString::fromUtf8(c.message))) << boxes.requests.last().text.toStdString();
        // One row, whichever guard refused: the second record left nothing behind.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TestGoods WHERE GoodsCode = '%1'").arg(code)).toInt(), 1);
        // Cancelling an input asks first. Answering yes takes the form out of Append before it is
        // destroyed at the end of the round.
        boxes.answers = {IDYES};
        second->Action(QStringLiteral("actCancel"))->Execute();
    }
}

TEST_P(CodeTableFormsTest, TheInputDialogKeepsContinuousInputOpenAndFootersSum)
{
    auto form = make<TTestGoodsForm>();
    form->show();
    // The stopped G2 has to be in the list for the first sum: 10 + 5 + 7 = 22. With the default
    // view it would be 17.
    form->findChild<QRadioButton*>(QStringLiteral("ShowAll"))->click();
    form->Query();
    TDBGrid* grid = form->ResultGrid();
    TColumn* qty = grid->Columns().FindColumnByField(QStringLiteral("Qty"));
    ASSERT_NE(qty, nullptr);
    // The footer is read only after pending events have been handled, here and after each later
    // change to the list or the ticks.
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->FooterText(*qty), QStringLiteral("22"));

    // Append opens the dialog with the input panel; a save with continuous input starts the next record.
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    TvqCodeInputDialog* dialog = form->InputDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    // The input panel is moved into the dialog, not copied. Editors are therefore found through
    // panSingleTable() wherever it sits at the time.
    EXPECT_EQ(form->panSingleTable()->parentWidget(), dialog->ClientArea());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("货品 新增"));
    dialog->ContinueBox()->setChecked(true);
    type(*form, "GoodsNo", QStringLiteral("G7"));
    type(*form, "GoodsCode", QStringLiteral("A07"));
    // Set directly, since Qty has no editor. These 3 are the whole difference between the first
    // footer sum and the last.
    form->datasetMaster.FieldByName(QStringLiteral("Qty")).SetValue(3);
    dialog->btnYes()->click();
    // Back in Append means a second record has already been started, so the fields of G8 can be
    // filled without running 新增 again.
    EXPECT_EQ(form->GetFormState(), FormStates::Append);
    EXPECT_TRUE(dialog->isVisible());
    // Without it the save closes the dialog.
    dialog->ContinueBox()->setChecked(false);
    type(*form, "GoodsNo", QStringLiteral("G8"));
    type(*form, "GoodsCode", QStringLiteral("A08"));
    dialog->btnYes()->click();
    EXPECT_EQ(form->GetFormState(), FormStates::Browse);
    EXPECT_FALSE(dialog->isVisible());
    QCoreApplication::processEvents();
    // The column is looked up again after the two saves; the pointer taken before them is not
    // relied on.
    qty = grid->Columns().FindColumnByField(QStringLiteral("Qty"));
    // 22 from the seeded rows, 3 from G7 and 0 from G8, whose quantity is the default of
    // InitNewRecord.
    EXPECT_EQ(grid->FooterText(*qty), QStringLiteral("25"));

    // An edit the form refuses says so (phrase 1088); an allowed one is captioned 修改.
    form->editable = false;
    boxes.requests.clear();
    form->Action(QStringLiteral("actEdit"))->Execute();
    EXPECT_EQ(form->GetFormState(), FormStates::Browse);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, form->GetPhrase(1088));
    form->editable = true;
    form->Action(QStringLiteral("actEdit"))->Execute();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("货品 修改"));
    // Continuous input makes sense for new records only, so an edit hides the box.
    EXPECT_TRUE(dialog->ContinueBox()->isHidden());
    // The key of a saved record cannot be changed, while a new record takes whatever key is typed.
    EXPECT_TRUE(form->datasetMaster.FieldByName(QStringLiteral("GoodsNo")).ReadOnly());
}

// Import and child forms share one test because both depend on the object number 9101 and on the
// overrides of the goods form.
TEST_P(CodeTableFormsTest, ImportHandsOverOnlyWithImportSettingsAndChildFormsReportFailures)
{
    auto form = make<TTestGoodsForm>(9101);
    form->Query();
    // Empty until the import window is run, which tells a window that never opened from one that
    // was given wrong values.
    std::optional<std::tuple<int, QString, QString, QString, bool>> given;
    // Stands in for running the window. It notes what the window was given and returns as if it
    // had been confirmed, so nothing is imported.
    form->runImportWindow = [&](TImportFromExcelFrmEx& w) {
        given = std::make_tuple(w.ObjectNo, w.windowTitle(), w.ImportTableName, w.MasterTable, w.ColumnChoiceAction()->isVisible());
        return int(mrOk);
    };
    ASSERT_TRUE(form->Action(QStringLiteral("actImport"))->Execute());
    EXPECT_FALSE(given) << "no TAS144 row: nothing happens";
    direct(QStringLiteral("INSERT INTO TAS144 (ObjectNo, ImportTableName) VALUES (9101, 'TestGoods')"));
    ASSERT_TRUE(form->Action(QStringLiteral("actImport"))->Execute());
    ASSERT_TRUE(given);
    // The target table comes from GetImportTableName(), TestGoods_Import. The settings row names
    // TestGoods, which shows that the override wins over the stored name.
    EXPECT_EQ(*given, std::make_tuple(9101, QStringLiteral("货品 导入"), QStringLiteral("TestGoods_Import"),
                                      QStringLiteral("TestGoods"), false));

    // A child of a class made twice is shown again (null); a class that is no code-table form is an error.
    QWidget host;
    // The child lives in the host widget and is found again by the name goods. It belongs to the
    // same class as its parent form, which is allowed.
    TvqBaseCustomizeTableForm* child =
        form->CreateChildForm(TTestGoodsForm::staticMetaObject, &host, QStringLiteral("goods"), false, QStringLiteral("child"), 9101);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(form->FindChildForm(QStringLiteral("goods")), child);
    // A new child has its list open but without rows: the columns are there although nothing has
    // been queried.
    EXPECT_TRUE(child->datasetResult.Active() && child->datasetResult.IsEmpty());
    // The class counts here, not the name or the caption. Both differ from the first call and
    // still no second form is made, so callers must expect null.
    EXPECT_EQ(form->CreateChildForm(TTestGoodsForm::staticMetaObject, &host, {}, false, QStringLiteral("again"), 9101), nullptr);
    EXPECT_THROW(form->CreateChildForm(TSampleUnitForm::staticMetaObject, &host, {}, false, QStringLiteral("unit"), 1), Exception);
}

// Follows one set of departments through views, drops, an edit and a reordering. The steps build
// on each other: 5 goes from 1 to 12 and then to the top, so later paths depend on the earlier
// moves.
TEST_P(CodeTableFormsTest, TheTreeShowsSubtreesAndMovesThemThroughThePathProcedure)
{
    seedTree();
    auto form = make<TSampleDeptForm>();
    form->show();
    form->Query();
    form->findChild<QRadioButton*>(QStringLiteral("ShowAll"))->click();
    // Node /1/5/ shows itself and its whole subtree.
    ASSERT_TRUE(form->SelectNode(QStringLiteral("5")));
    // 9 comes in because its path /1/5/9/ begins with that of 5. The list shows the whole branch
    // and not just the direct children.
    EXPECT_EQ(keys(form->datasetResult, QStringLiteral("DeptNo")), (QStringList{"5", "9"}));
    // 显示启用 hides the stopped 9; the tree holds in-use nodes only.
    form->findChild<QRadioButton*>(QStringLiteral("ShowStart"))->click();
    EXPECT_EQ(keys(form->datasetResult, QStringLiteral("DeptNo")), QStringList{"5"});
    EXPECT_FALSE(form->SelectNode(QStringLiteral("9")));
    // Under 显示停用 the tree keeps 9 and the nodes above it, 5 and 1. Department 6 is in use and has
    // no stopped node below it, so it is gone.
    form->findChild<QRadioButton*>(QStringLiteral("ShowStop"))->click();
    ASSERT_TRUE(form->SelectNode(QStringLiteral("1")));
    EXPECT_EQ(keys(form->datasetResult, QStringLiteral("DeptNo")), QStringList{"9"}) << "the stopped rows under /1/";
    EXPECT_TRUE(form->SelectNode(QStringLiteral("5"))) << "a stopped node's ancestors stay in the tree";
    EXPECT_FALSE(form->SelectNode(QStringLiteral("6")));
    form->findChild<QRadioButton*>(QStringLiteral("ShowAll"))->click();

    // Dropping 1 onto its own child, or 5 onto its parent, is refused; 5 under 12 moves its subtree.
    ASSERT_TRUE(form->SelectNode(QStringLiteral("1")));
    // CanDropOn asks about the selected node. 1 cannot go onto 5, since /1/5/ lies inside /1/ and
    // the branch would hang below itself.
    EXPECT_FALSE(form->CanDropOn(QStringLiteral("5")));
    ASSERT_TRUE(form->SelectNode(QStringLiteral("5")));
    // 5 already lies under 1, so this drop would move nothing.
    EXPECT_FALSE(form->CanDropOn(QStringLiteral("1")));
    ASSERT_TRUE(form->CanDropOn(QStringLiteral("12")));
    // Held over a collapsed node with children, the drag opens it after the timer; a refused target starts nothing.
    auto item = [&](const char* key) {
        // Searches the tree anew on each call and compares the key kept in Qt::UserRole of the
        // first column. No item pointer is held from one step to the next, which matters because
        // the tree may be built again in between. Collapsed items are found as well.
        for (QTreeWidgetItemIterator it(form->TreeView()); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == QString::fromLatin1(key)) return *it;
        // The cast is needed: a bare nullptr has a type of its own, and a lambda without a stated
        // return type must return the same type everywhere.
        return static_cast<QTreeWidgetItem*>(nullptr);
    };
    ASSERT_TRUE(item("12") && item("12")->childCount() > 0);
    // The node has to start out collapsed, or the wait below would succeed without the timer.
    item("12")->setExpanded(false);
    EXPECT_FALSE(form->DragOverNode(item("1")));
    // A target that refuses the drop must not open either, so the timer stays off.
    EXPECT_FALSE(form->TimerOpenTree->isActive());
    ASSERT_TRUE(form->DragOverNode(item("12")));
    EXPECT_TRUE(form->TimerOpenTree->isActive());
    EXPECT_EQ(form->TimerOpenTree->interval(), 1000);
    // The timer needs a running event loop, which the wait supplies. It ends as soon as the node
    // is open; the ten seconds are only the limit for a slow machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return item("12")->isExpanded(); }, 10000));
    // Moves the selected node, still 5, since dragging over other nodes does not change the
    // selection.
    form->DropOn(QStringLiteral("12"));
    EXPECT_EQ(pathOf("5"), QStringLiteral("/12/5//工厂/财务/"));
    // The node below follows the move. Its path keeps its own tail and exchanges the front,
    // /1/5/9/ becoming /12/5/9/, and the name path changes the same way.
    EXPECT_EQ(pathOf("9"), QStringLiteral("/12/5/9//工厂/财务/出纳/"));
    EXPECT_EQ(pathOf("112"), QStringLiteral("/112//门店/")) << "/12/ never takes in /112/";
    ASSERT_TRUE(form->SelectNode(QStringLiteral("12")));
    EXPECT_EQ(keys(form->datasetResult, QStringLiteral("DeptNo")), (QStringList{"12", "13", "5", "9"}));
    // To the top it gets ListSn 1.
    ASSERT_TRUE(form->SelectNode(QStringLiteral("5")));
    // TopKey stands for no parent at all. The path of 5 then holds nothing but its own key and
    // name.
    form->DropOn(TvqBaseCustomizeTreeForm::TopKey);
    EXPECT_EQ(pathOf("5"), QStringLiteral("/5//财务/"));

    // Editing 1 to sit under its grandchild 9's branch is refused by the form and changes nothing.
    ASSERT_TRUE(form->SelectNode(QStringLiteral("12")));
    // Selecting the node lists its whole branch. The row to be edited is then picked by key and
    // not taken from wherever the cursor stands.
    form->datasetResult.Locate(QStringLiteral("DeptNo"), Variant(QStringLiteral("12")));
    form->SetState(FormStates::Browse);
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    // 13 lies directly below 12, so saving this would close a circle: 12 under 13 under 12.
    type(*form, "UP", QStringLiteral("13"));
    boxes.requests.clear();
    form->Action(QStringLiteral("actPost"))->Execute();
    // The form remains in Edit with the typed parent still in the record, so the user can choose
    // another one or cancel.
    EXPECT_EQ(form->GetFormState(), FormStates::Edit);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, failed(QStringLiteral("不能把记录放在它自己或它的下级之下。")));
    boxes.answers = {IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();
    EXPECT_EQ(pathOf("12"), QStringLiteral("/12//工厂/"));

    // Sibling order: the top rows reversed, so the last one (112, ListSn 5) comes first.
    ASSERT_TRUE(form->SelectNode(QStringLiteral("12")));
    // Stands in for the dialog. The entries come by reference and their order on return is the new
    // order; true means confirmed.
    form->runOrderDialog = [](QStringList& entries) {
        std::reverse(entries.begin(), entries.end());
        return true;
    };
    form->OrderSiblings();
    // Only the first of the top rows is read. 112 had the highest ListSn of the seeded
    // departments, so finding it in front shows that the reversed order was stored.
    EXPECT_EQ(scalar(QStringLiteral("SELECT DeptNo FROM TAF066 WHERE UP IS NULL ORDER BY ListSn, DeptNo")).toStringOr(QString()).trimmed(),
              QStringLiteral("112"));
}

TEST_P(CodeTableFormsTest, ASavedDepartmentAppearsInALookupOfAnotherOpenForm)
{
    seedTree();
    // Another open form's lookup of departments, built before the save.
    QWidget other;
    // The lookup belongs to a window that knows nothing of the department form. The two have only
    // the data module's CodeTableDispatch in common, so that is the way the new record must reach
    // it.
    auto* combo = new TvqLookUpComboBox2(&other);
    combo->setCodeTableDispatch(&dm->CodeTableDispatch);
    combo->setDispatchCode(QStringLiteral("TAF066"));
    other.show();
    ASSERT_NE(combo->GetLookupDataSet(), nullptr);
    combo->DisplayValue();
    // Reads the entries at the moment of the call, so the same check can be made before and after
    // the save.
    auto offered = [&] { return combo->Items().join(u'|'); };
    EXPECT_FALSE(offered().contains(QStringLiteral("采购二部")));

    auto form = make<TSampleDeptForm>();
    form->show();
    form->Query();
    // The selected node becomes the parent of the new record. UP is not typed anywhere in this
    // test.
    ASSERT_TRUE(form->SelectNode(QStringLiteral("1")));
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "DeptNo", QStringLiteral("77"));
    type(*form, "DeptCode", QStringLiteral("D77"));
    type(*form, "DeptNm", QStringLiteral("采购二部"));
    form->InputDialog()->btnYes()->click();
    // A failed save shows its reason here. The test for an empty list comes first because last()
    // may not be called on one.
    ASSERT_EQ(form->GetFormState(), FormStates::Browse) << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
    // The new row got its place below the selected node through the procedure, inside the save.
    EXPECT_EQ(pathOf("77"), QStringLiteral("/1/77//总部/采购二部/"));
    // The combo has not been reopened or refilled by the test since the save, so the new name can
    // only have come from the save itself.
    EXPECT_TRUE(offered().contains(QStringLiteral("采购二部")));

    // A picture of the tree form, the new department selected.
    ASSERT_TRUE(form->SelectNode(QStringLiteral("77")));
    form->SelectNode(QStringLiteral("1"));
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("code-table-tree-departments")).isEmpty());
}

// The goods form with its check column (set before the form is made).
class TTestMarkedGoodsForm : public TTestGoodsForm {
    Q_OBJECT
public:
    // The base constructor has finished before marks is set, so the check column cannot be built
    // there. It has to come later, when Initialize() runs.
    Q_INVOKABLE explicit TTestMarkedGoodsForm(QWidget* parent = nullptr) : TTestGoodsForm(parent) { marks = true; }
};

// The goods with a memo in their list.
class TTestNotedGoodsForm : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    // Without MasterEdit calls the form has a list but no editors, which is enough for a test that
    // only moves through the rows.
    Q_INVOKABLE explicit TTestNotedGoodsForm(QWidget* parent = nullptr) : TvqBaseCustomizeTableForm(describe(), parent) {}
    static TBillFormDescriptor describe()
    {
        // Taking over the goods descriptor and adding to it keeps table, key and fields the same
        // in both forms.
        TBillFormDescriptor d = TTestGoodsForm::describe();
        d.Master.FieldList += QStringLiteral(",Memo");
        return d;
    }
};

// The hint joins two sources, the Memo field of the row and the remarks kept in TAF208, and has to
// change whenever another row becomes current.
TEST_P(CodeTableFormsTest, TheListsHintShowsTheCurrentRecordsMemoAndRemarks)
{
    // The column must exist before the list is read, because the descriptor names it in the field
    // list.
    direct(QStringLiteral("ALTER TABLE TestGoods ADD Memo VARCHAR(40)"));
    direct(QStringLiteral("UPDATE TestGoods SET Memo = '易碎' WHERE GoodsNo = 'G1'"));
    auto form = make<TTestNotedGoodsForm>();
    // The remark is filed under the form's bill kind, which only the made form can tell. It is
    // therefore inserted after make() but before the list is read.
    direct(QStringLiteral("INSERT INTO TAF208 (BlKindNo, BlNo, BlMemo, RecordManNo, RecordTime) "
                          "VALUES ('%1', 'G3', '待盘点', '', '2026-12-01 09:00:00')")
               .arg(form->GetRule()->BlKindNo()));
    form->show();
    // G2, the case without memo or remark, is stopped and would not be in the default view.
    form->findChild<QRadioButton*>(QStringLiteral("ShowAll"))->click();
    form->Query();
    const struct {
        const char* no;
        const char* hint;
    } cases[] = {{"G1", "备注：\n易碎\n"}, {"G2", ""}, {"G3", "备注：\n【 2026-12-01 09:00:00 待盘点】\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.no);
        // Moving the cursor is all that happens here. The hint for G2 must come out empty, so
        // nothing may be left over from G1 before it.
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("GoodsNo"), Variant(QString::fromLatin1(c.no))));
        EXPECT_EQ(form->ResultGrid()->toolTip(), QString::fromUtf8(c.hint));
    }
}

TEST_P(CodeTableFormsTest, ColumnGroupsTitleTheirFieldsOnceAfterEachOpen)
{
    auto form = make<TTestGoodsForm>();
    form->show();
    ASSERT_NE(form->ColumnGroups(), nullptr);
    // The title stands before the dash and the fields after it, separated by commas. Their labels
    // become title|label, while Qty is not named and keeps a plain one.
    form->ColumnGroups()->SetGroupText(QStringLiteral("名目-GoodsCode,GoodsName"));
    // The second pass is the point of the loop: titling a label again would give 名目|名目|名称.
    for (int open = 0; open < 2; ++open) {
        SCOPED_TRACE(open);
        form->Query();
        EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("GoodsName")).DisplayLabel(), QStringLiteral("名目|名称"));
        EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("Qty")).DisplayLabel().contains(u'|'), false);
    }
    // Labels that carry a group already are left as they are.
    form->datasetResult.FieldByName(QStringLiteral("Qty")).SetDisplayLabel(QStringLiteral("库存|数量"));
    // Qty now carries a group of its own, and the check must not put a second 名目 in front of
    // GoodsCode either.
    form->CheckColumnGroups();
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("GoodsCode")).DisplayLabel(), QStringLiteral("名目|编码"));
}

TEST_P(CodeTableFormsTest, CheckAllAsksAboveItsLimitAndFootersSumTheTickedRows)
{
    // Adds R1 to R250, all in use with quantity 1. Together with G1 and G3 that makes 252 rows in
    // the default view, enough to pass the limit of 200.
    direct(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 250) "
                          "INSERT INTO TestGoods SELECT 'R' || i, 'C' || i, 'x', 1, 1 FROM n"));
    auto form = make<TTestMarkedGoodsForm>();
    form->show();
    form->Query();
    ASSERT_NE(form->RowSelect(), nullptr);
    ASSERT_NE(form->CheckAllBox(), nullptr);
    EXPECT_EQ(form->ResultGrid()->Columns().IndexOf(form->ResultGrid()->Columns().FindColumnByField(TTestGoodsForm::ResultMarkField)), 0);
    EXPECT_EQ(form->datasetResult.RecordCount(), 252);
    // (answer, ticked rows, box checked)
    const struct {
        // No ticks nothing at all and unchecks the box again. It does not mean all 252 rows.
        int answer, ticked;
        bool box;
    } cases[] = {{IDYES, 200, true}, {IDNO, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ticked);
        boxes.requests.clear();
        boxes.answers = {c.answer};
        form->CheckAllBox()->click();
        // Exactly one question in each round. Since requests are cleared before the click, the
        // count belongs to this click alone.
        ASSERT_EQ(boxes.requests.size(), 1);
        EXPECT_EQ(boxes.requests.first().text, QStringLiteral("当前的记录数为252，是否只勾选前200条记录？"));
        EXPECT_EQ(form->RowSelect()->SelectedCount(), c.ticked);
        EXPECT_EQ(form->CheckAllBox()->isChecked(), c.box);
        if (c.box) form->CheckAllBox()->click(); // clears every tick, without asking
        // Both rounds end without ticks and with the box unchecked, so the next click is again one
        // that ticks.
        EXPECT_EQ(form->RowSelect()->SelectedCount(), 0);
    }
    // Two ticked rows: the footer sums only them.
    form->RowSelect()->Select(Variant(QStringLiteral("G1")));
    // 10 + 7 = 17. Were the ticks ignored, the footer would show 267, the sum over all 252 rows.
    form->RowSelect()->Select(Variant(QStringLiteral("G3")));
    QCoreApplication::processEvents();
    EXPECT_EQ(form->ResultGrid()->FooterText(*form->ResultGrid()->Columns().FindColumnByField(QStringLiteral("Qty"))),
              QStringLiteral("17"));
}

// Works with real key events on the editors, unlike the other tests, which write to the record
// directly.
TEST_P(CodeTableFormsTest, TabOrEnterInTheLastFieldGoesToOkAndEnterThereSaves)
{
    auto form = make<TTestGoodsForm>();
    form->show();
    form->Query();
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    TvqCodeInputDialog* dialog = form->InputDialog();
    dialog->activateWindow();
    // Key focus can only be relied on in an active window, so the test stops here if the dialog
    // does not become one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    type(*form, "GoodsNo", QStringLiteral("G9"));
    type(*form, "GoodsCode", QStringLiteral("A09"));
    auto* first = form->panSingleTable()->findChild<TDBEdit*>(QStringLiteral("edtGoodsNo"));
    auto* last = form->panSingleTable()->findChild<TDBEdit*>(QStringLiteral("edtGoodsName"));
    // Tab in the first field moves on as usual; in the last one it lands on 确定.
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Tab);
    // Only OK is ruled out. Which editor comes next is left open, so a new field between the two
    // does not break the test.
    EXPECT_NE(QApplication::focusWidget(), dialog->btnYes());
    last->setFocus();
    QTest::keyClick(last, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog->btnYes());
    QTest::keyClick(dialog->btnYes(), Qt::Key_Return);
    EXPECT_EQ(form->GetFormState(), FormStates::Browse);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TestGoods WHERE GoodsNo = 'G9'")).toInt(), 1);
}

// Covers the way from a code to a form: the registry finds the class, and the action makes the
// form without showing it, leaving that to the caller, who also owns it.
TEST_P(CodeTableFormsTest, AnObjectActionOpensTheFormOfItsCodeHidden)
{
    RegisterBillClass(QStringLiteral("TSTG01"), &TTestGoodsForm::staticMetaObject);
    // Registered in capitals and asked for in small letters, so the search for the code has to
    // disregard case.
    std::unique_ptr<QWidget> form = RunObjectAction(QStringLiteral("OBJECT"), QStringLiteral("tstg01"), QStringLiteral("G1"));
    ASSERT_NE(qobject_cast<TTestGoodsForm*>(form.get()), nullptr);
    EXPECT_FALSE(form->isVisible());
    // The block is written out instead of using EXPECT_THROW because the message is checked too.
    // If nothing is thrown, ADD_FAILURE reports it.
    try {
        RunObjectAction(QStringLiteral("OBJECT"), QStringLiteral("TSTG99"), QString());
        ADD_FAILURE() << "an unregistered code made a form";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("单据种类TSTG99没有找到指定的单据对象。"));
    }
}

TEST_P(CodeTableFormsTest, TheQueryWindowReadsTheListOrKeepsTheFormsStateAndAFirstListKeepsTheDefaultCondition)
{
    auto form = make<TTestGoodsQueryForm>();
    form->show();
    // Before the first list the default condition is added; afterwards a condition stands alone.
    form->Query(QStringLiteral("GoodsNo <> 'G9'"));
    // The default condition is what GetQueryCondition() gives for an empty name, 1=1, put in
    // brackets behind the caller's own condition.
    EXPECT_TRUE(form->GetRule()->GetCondition().contains(QStringLiteral("GoodsNo <> 'G9' and (1=1)")))
        << form->GetRule()->GetCondition().toStdString();
    form->Query(QStringLiteral("GoodsNo <> 'G8'"));
    EXPECT_FALSE(form->GetRule()->GetCondition().contains(QStringLiteral("and (1=1)"))) << form->GetRule()->GetCondition().toStdString();

    // No saved query, panel or registered condition: 查询 opens the window at once.
    const struct {
        // The cases run on one form and build on each other. The quoted text matches no name and
        // empties the list, so Cancel comes upon an empty list and has to leave it so, although 垫片
        // would have found G3.
        const char* name;
        const char* typed;
        bool ok;
        const char* listed;
    } cases[] = {
        {"OK reads the typed name as a value", "螺钉", true, "G1"},
        {"a quote is a value too", "' OR '1'='1", true, ""},
        {"Cancel keeps the list", "垫片", false, ""},
        {"OK with everything", "", true, "G1,G3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows and state are noted before the window opens, because Cancel has to bring back
        // exactly these, including NoBill when the list is empty.
        const QStringList before = keys(form->datasetResult, QStringLiteral("GoodsNo"));
        const uint8_t state = form->GetFormState();
        int shown = 0;
        // Runs in place of the window's own modal loop and presses one of its real buttons. It
        // holds references to variables of this round, so it is set anew each time.
        form->runQueryTemplateDialog = [&](TVQQueryTemplateDlg& dialog) {
            ++shown;
            EXPECT_EQ(form->GetFormState(), FormStates::QueryInput);
            // The condition panel has been moved into the window while it is open.
            EXPECT_TRUE(dialog.isAncestorOf(form->nameEdit));
            form->nameEdit->setText(QString::fromUtf8(c.typed));
            (c.ok ? dialog.btnYes : dialog.btnCancel())->click();
            return dialog.ModalResult();
        };
        ASSERT_TRUE(form->Action(QStringLiteral("actQuery"))->Execute());
        // The window need not have opened when Execute() returns, so the test waits for it before
        // looking at the outcome.
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown == 1; }));
        EXPECT_NE(form->GetFormState(), FormStates::QueryInput);
        if (c.ok) {
            EXPECT_EQ(keys(form->datasetResult, QStringLiteral("GoodsNo")).join(u','), QString::fromUtf8(c.listed));
            // Tests the first character: a case that expects no rows expects NoBill, since there
            // is no record to browse.
            EXPECT_EQ(form->GetFormState(), *c.listed ? FormStates::Browse : FormStates::NoBill);
        } else {
            EXPECT_EQ(keys(form->datasetResult, QStringLiteral("GoodsNo")), before);
            EXPECT_EQ(form->GetFormState(), state);
        }
    }

    // A condition that cannot be made is shown; the window and the query state stay.
    boxes.requests.clear();
    // Presses OK, looks at the result while the window is still open and then cancels, which is
    // the only way out as long as the name is refused.
    form->runQueryTemplateDialog = [&](TVQQueryTemplateDlg& dialog) {
        form->nameEdit->setText(QStringLiteral("!"));
        dialog.btnYes->click();
        EXPECT_EQ(form->GetFormState(), FormStates::QueryInput);
        // Only EXPECT is possible in here: an ASSERT returns without a value, and this lambda has
        // to return one. Hence also the check for an empty list before first() is used.
        EXPECT_EQ(boxes.requests.size(), 1);
        if (!boxes.requests.isEmpty()) EXPECT_TRUE(boxes.requests.first().text.endsWith(QStringLiteral("名称不能是感叹号")));
        dialog.btnCancel()->click();
        return dialog.ModalResult();
    };
    ASSERT_TRUE(form->Action(QStringLiteral("actQuery"))->Execute());
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.requests.size() == 1; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->GetFormState() == FormStates::Browse; }));
    // The rows of the last successful query are still there; the failed condition never reached
    // the list.
    EXPECT_EQ(keys(form->datasetResult, QStringLiteral("GoodsNo")), (QStringList{"G1", "G3"}));
}

TEST_P(CodeTableFormsTest, TheQueryListOffersTemplatesPanelsAndTheGeneralQueryAndTheComboRunsThem)
{
    // A seeded object number is used because the operation bar needs stored buttons, the query
    // button among them. Saved queries and registered conditions are filed under the same number.
    auto form = make<TTestGoodsQueryForm>(seed::seeded::PurchaseReceiptObject);
    form->addStockedPanel();
    form->show();
    form->Query();
    // Saves under the form's object number and the user logged in, so that the form finds the
    // queries as its own.
    TQueryTemplateStore store(dm->DBConn, QString::number(form->ObjectNo), dm->LoginInfo.HandlerNo);
    for (const char* name : {"常用", "新品"})
        ASSERT_FALSE(store.Save(QStringLiteral("-1"), QString::fromUtf8(name), {}, QStringLiteral("<CondList/>"), false, {}, QStringLiteral("TestGoods")).isEmpty());
    // The list was built before the two queries were saved, so it has to be built again to show
    // them.
    form->BuildQueryList();
    auto captions = [&] {
        QStringList out;
        // Separators have no caption and are written as a dash, so the expected text shows the
        // grouping as well as the order.
        for (QAction* a : form->MenuQueryList()->actions()) out << (a->isSeparator() ? QStringLiteral("-") : a->text().trimmed());
        return out.join(u',');
    };
    EXPECT_EQ(captions(), QStringLiteral("常用,新品,-,有库存的"));
    // The operation bar's query button drops the same list down; without a
    // start and a stop button on the bar there is no use choice.
    form->LoadOperateBar();
    QToolButton* barQuery = form->OperateBar()->FindActionButton(QStringLiteral("actQuery"));
    ASSERT_NE(barQuery, nullptr);
    EXPECT_EQ(barQuery->menu(), form->MenuQueryList());
    // isHidden() tells whether the widget itself was hidden, apart from the state of the window
    // around it.
    EXPECT_TRUE(form->findChild<QWidget*>(QStringLiteral("VQ_2_ShowOption"))->isHidden());
    QComboBox* combo = form->QueryComboBox();
    EXPECT_TRUE(form->QueryBoxPanel()->isVisible());
    EXPECT_TRUE(combo->isVisible());
    // The two saved queries and the fixed one. The separator of the menu has no entry here.
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->placeholderText(), QStringLiteral("查询直通车"));

    // With a list the button itself starts nothing; the combo's fixed query runs without the window.
    int shown = 0;
    // From here on shown counts every opening of the window: 0 after the fixed query, 1 after the
    // saved one.
    form->runQueryTemplateDialog = [&](TVQQueryTemplateDlg& dialog) {
        ++shown;
        dialog.btnCancel()->click();
        return dialog.ModalResult();
    };
    const uint8_t state = form->GetFormState();
    form->Action(QStringLiteral("actQuery"))->Execute();
    QApplication::processEvents();
    // Events are handled first, so a window opened with a delay would have been noticed by now.
    EXPECT_EQ(form->GetFormState(), state);
    // The entry is found by its data, and choosing it starts the query without a further click.
    combo->setCurrentIndex(combo->findData(QStringLiteral("有库存的")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->GetFormState() == FormStates::Browse; }));
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(form->CurrentQueryId, QStringLiteral("F_PanStocked"));
    EXPECT_EQ(keys(form->datasetResult, QStringLiteral("GoodsNo")), (QStringList{"G1", "G3"}));
    form->findChild<QRadioButton*>(QStringLiteral("ShowAll"))->click();
    // The use view and the fixed condition apply together. ShowAll lets the stopped G2 in, but its
    // 5 fails Qty > 6.
    EXPECT_EQ(keys(form->datasetResult, QStringLiteral("GoodsNo")), (QStringList{"G1", "G3"})) << "G2 has 5";
    // A saved query opens the window on it.
    form->MenuQueryList()->actions().first()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown == 1; }));

    // Registered conditions add the general and the custom query; the combo leaves them out.
    direct(QStringLiteral("INSERT INTO TAS071 (ObjectNo, CondNo, CondName, CondField) VALUES ('%1', 99001, '名称', 'GoodsName')")
               .arg(form->ObjectNo));
    // One registered condition is enough for both extra entries. They appear in the menu after it
    // is built again.
    form->BuildQueryList();
    EXPECT_EQ(captions(), QStringLiteral("常用,新品,-,有库存的,通用查询,-,自定义查询"));
    EXPECT_EQ(combo->count(), 3);
}

TEST_P(CodeTableFormsTest, TheUseChoiceShowsWhenTheBarStartsAndStopsRecords)
{
    // These rows tie a handle number to the name of the action its button runs. The bar gets the
    // buttons themselves through TAS053 below.
    direct(QStringLiteral("INSERT INTO TAQ003 (HandleNo, HandleName, ButtonMark) VALUES ('9046', '启用', 'actSetStart'), "
                          "('9033', '停用', 'actSetStop')"));
    // (buttons on the bar, use choice shown)
    const struct {
        const char* handles;
        bool shown;
    } cases[] = {{"9046", false}, {"9046,9033", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handles);
        // Clears what an earlier round added. Without this, 9046 would be inserted twice for the
        // same object.
        direct(QStringLiteral("DELETE FROM TAS053 WHERE ObjectNo = %1 AND HandleNo IN ('9046', '9033')").arg(seed::seeded::PurchaseReceiptObject));
        for (const QString& handle : QString::fromLatin1(c.handles).split(u','))
            direct(QStringLiteral("INSERT INTO TAS053 (ObjectNo, HandleNo, HandleName, ListSn) VALUES (%1, '%2', 'h', 50)")
                       .arg(seed::seeded::PurchaseReceiptObject)
                       .arg(handle));
        auto form = make<TTestGoodsForm>(seed::seeded::PurchaseReceiptObject);
        form->LoadOperateBar();
        // The form is never shown here, so isVisible() would be false in both cases. isHidden()
        // still tells whether the choice itself was switched off. One of the two buttons is not
        // enough for it to appear.
        EXPECT_EQ(!form->findChild<QWidget*>(QStringLiteral("VQ_2_ShowOption"))->isHidden(), c.shown);
    }
}

// The two forms differ in the type of their key. An integer column cannot hold a number made up as
// text in advance, so it stays empty; a text key shows the number at once.
TEST_P(CodeTableFormsTest, ANewRecordShowsItsNumberInATextKeyOnlyAndKeepsTheFormsDefaults)
{
    direct(QStringLiteral("CREATE TABLE TestCounted (ID INTEGER PRIMARY KEY, CountedName VARCHAR(40), StopUseState INTEGER)"));
    direct(QStringLiteral("CREATE TABLE TestSeq (SeqNo VARCHAR(20) PRIMARY KEY, SeqName VARCHAR(40))"));
    // A numeric key, numbered as text by a sequence or by the bill kind's numbering:
    // "新增" leaves it empty and the form's own default is in the record.
    for (const uint8_t kind : {uint8_t(2), uint8_t(0)}) {
        // Kind is changed on the rule after make() and before 新增, when the numbering comes into
        // play.
        SCOPED_TRACE(kind);
        auto form = make<TTestCountedForm>();
        form->GetRule()->BillNumber()->Kind = kind;
        form->show();
        boxes.requests.clear();
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        // The text after << is only evaluated when the check fails, and then the list has an
        // entry, so last() is allowed here.
        EXPECT_TRUE(boxes.requests.isEmpty()) << boxes.requests.last().text.toStdString();
        ASSERT_EQ(form->datasetMaster.State(), dsInsert);
        EXPECT_TRUE(form->datasetMaster.FieldByName(QStringLiteral("ID")).IsNull());
        EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("StopUseState")).AsInteger(), 1);
        // Only the sequence case goes on to save. The other one is finished once the empty key and
        // the default have been seen.
        if (kind != 2) continue;
        // Saved, the record takes the sequence's number.
        type(*form, "CountedName", QStringLiteral("甲"));
        ASSERT_TRUE(form->Action(QStringLiteral("actPost"))->Execute());
        EXPECT_TRUE(boxes.requests.isEmpty()) << boxes.requests.last().text.toStdString();
        // The first number of a fresh sequence is 1. The condition on StopUseState shows that the
        // default was stored too.
        EXPECT_EQ(scalar(QStringLiteral("SELECT ID FROM TestCounted WHERE CountedName = '甲' AND StopUseState = 1")).toIntOr(0), 1);
    }
    // A text key still shows the number the new bill will take.
    auto seq = make<TTestSeqForm>();
    seq->show();
    boxes.requests.clear();
    ASSERT_TRUE(seq->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_TRUE(boxes.requests.isEmpty());
    EXPECT_FALSE(seq->datasetMaster.FieldByName(QStringLiteral("SeqNo")).AsString().trimmed().isEmpty());
}

// Two subjects share this test: the sort order of numbers kept as text, and the keys that ticked
// rows hand to vouchers, operations and printing.
TEST_P(CodeTableFormsTest, SequenceNumbersKeptAsTextSortAsNumbersAndTickedRowsAreTheOperationsKeys)
{
    direct(QStringLiteral("CREATE TABLE TestSeq (SeqNo VARCHAR(20) PRIMARY KEY, SeqName VARCHAR(40))"));
    // 9, 100 and 10 are inserted in an order that is sorted neither as numbers nor as text, so
    // every expected order has to come from a sort.
    direct(QStringLiteral("INSERT INTO TestSeq VALUES ('9', 'a'), ('100', 'b'), ('10', 'c')"));
    for (const uint8_t kind : {uint8_t(1), uint8_t(0)}) {
        SCOPED_TRACE(kind);
        auto form = make<TTestSeqForm>();
        form->GetRule()->BillNumber()->Kind = kind;
        form->show();
        form->Query();
        // With a sequence, kind 1, the list carries an extra column to sort by. With kind 0 there
        // is none and SeqNo is compared as text.
        EXPECT_EQ(form->OrderAlias, kind ? QStringLiteral("PKCompositorField") : QString());
        // The ordering column never shows, also after the list is read again.
        for (int read = 0; read < 2; ++read) {
            if (read) form->Refresh();
            const TColumn* order = form->ResultGrid()->Columns().FindColumnByField(QStringLiteral("PKCompositorField"));
            // Either no such column or a hidden one will do; a visible one fails.
            EXPECT_TRUE(!order || !order->Visible()) << "read " << read;
        }
        TColumn* column = form->ResultGrid()->Columns().FindColumnByField(QStringLiteral("SeqNo"));
        ASSERT_NE(column, nullptr);
        // The first click sorts upwards, marker 1, and the second downwards, marker -1.
        form->ResultGrid()->TitleClick(*column, false);
        EXPECT_EQ(form->ResultGrid()->SortMarker(*column), 1);
        // As numbers the order is 9, 10, 100. As text 10 and 100 come before 9, because only the
        // first character decides.
        EXPECT_EQ(keys(form->datasetResult, QStringLiteral("SeqNo")).join(u','), kind ? QStringLiteral("9,10,100") : QStringLiteral("10,100,9"));
        form->ResultGrid()->TitleClick(*column, false);
        EXPECT_EQ(form->ResultGrid()->SortMarker(*column), -1);
        EXPECT_EQ(keys(form->datasetResult, QStringLiteral("SeqNo")).join(u','), kind ? QStringLiteral("100,10,9") : QStringLiteral("9,100,10"));
    }

    // Ticked rows are what the operations and the voucher take; without ticks the current row.
    auto goods = make<TTestMarkedGoodsForm>();
    goods->show();
    goods->findChild<QRadioButton*>(QStringLiteral("ShowAll"))->click();
    goods->Query();
    // G2 is made current and stays unticked, so the results below show whether the current row or
    // the ticks were used.
    goods->datasetResult.Locate(QStringLiteral("GoodsNo"), Variant(QStringLiteral("G2")));
    EXPECT_EQ(goods->GetVoucherBlNos(), QStringLiteral("'G2'"));
    EXPECT_EQ(goods->GetVoucherBlKindNo(), QStringLiteral("BlKindNo = 'TestGoods' AND BlNo = 'G2'"));
    ASSERT_NE(goods->RowSelect(), nullptr);
    goods->RowSelect()->Select(Variant(QStringLiteral("G1")));
    goods->RowSelect()->Select(Variant(QStringLiteral("G3")));
    // With ticks the current row no longer counts: G2 is left out of the keys although the cursor
    // is still on it.
    EXPECT_EQ(goods->GetOperateKeys(), QStringLiteral("G1,G3"));
    EXPECT_EQ(goods->GetVoucherBlNos(), QStringLiteral("'G1','G3'"));
    EXPECT_EQ(goods->GetVoucherBlKindNo(),
              QStringLiteral("(BlKindNo = 'TestGoods' AND BlNo = 'G1') or (BlKindNo = 'TestGoods' AND BlNo = 'G3')"));

    // 打印 with two ticked rows asks first; No prints nothing, Yes prints them and comes back to the current row.
    const FirstTemplate designed(*goods);
    QTemporaryDir files;
    const QString pdf = files.filePath(QStringLiteral("goods.pdf"));
    SetPrintToPdf(pdf);
    // No has to come first. The PDF written after Yes stays in the folder, and the check that No
    // prints nothing would then find it.
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        boxes.requests.clear();
        boxes.answers = {answer};
        goods->Action(QStringLiteral("actPrinter"))->Execute();
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.first().text, QStringLiteral("已勾选2条记录，要逐条打印吗？"));
        EXPECT_EQ(QFile::exists(pdf), answer == IDYES);
        // Printing visits G1 and G3 one after the other, so both the list and the master record
        // must be brought back to G2 afterwards.
        EXPECT_EQ(goods->datasetResult.FieldByName(QStringLiteral("GoodsNo")).AsString(), QStringLiteral("G2"));
        EXPECT_EQ(goods->datasetMaster.FieldByName(QStringLiteral("GoodsNo")).AsString(), QStringLiteral("G2"));
    }
    // Ends the redirection to the file, so that it does not reach beyond this part of the test;
    // the temporary folder goes away with the test body.
    SetPrintToPdf(QString());
    // 打印预览 shows the two ticked records, one a page, and the form comes back to the current row.
    goods->Action(QStringLiteral("actPreview"))->Execute();
    auto* preview = goods->findChild<QPrintPreviewWidget*>(QStringLiteral("PrintPreview"));
    ASSERT_NE(preview, nullptr);
    // The page count is taken after the preview has been drawn afresh. Two pages stand for G1 and
    // G3.
    preview->updatePreview();
    EXPECT_EQ(preview->pageCount(), 2);
    EXPECT_EQ(goods->datasetMaster.FieldByName(QStringLiteral("GoodsNo")).AsString(), QStringLiteral("G2"));
    preview->window()->close();
}

TEST_P(CodeTableFormsTest, TheQuickFilterBarHoldsUnderEveryUseView)
{
    auto form = make<TTestGoodsForm>();
    form->show();
    form->Query();
    ASSERT_NE(form->FilterBar(), nullptr);
    TFilterBuilder* bar = form->FilterBar()->Builder();
    EXPECT_EQ(bar->Panel(), form->PanQueryClient());
    bar->SetFields(QStringLiteral("Qty"));
    // The second editor of the Qty filter, which sets the upper end of the range. The first stays
    // empty, so there is no lower end.
    auto* edit = form->PanQueryClient()->findChild<QLineEdit*>(QStringLiteral("FQtyTwwDBEdit2"));
    ASSERT_NE(edit, nullptr);
    edit->setText(QStringLiteral("7")); // Qty up to 7: G2 (stopped) and G3
    // The text is set by code and not typed, so the filter is applied by an explicit call.
    bar->Refilter();
    // (use view, rows left)
    const struct {
        // The limit is inclusive: 7 keeps G3, while the 10 of G1 drops out of every view. 显示启用
        // comes a second time at the end, to see that the filter outlasts a round through all the
        // views.
        const char* view;
        const char* rows;
    } cases[] = {{"ShowStart", "G3"}, {"ShowAll", "G2,G3"}, {"ShowStop", "G2"}, {"ShowStart", "G3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        form->findChild<QRadioButton*>(QString::fromLatin1(c.view))->click();
        EXPECT_EQ(keys(form->datasetResult, QStringLiteral("GoodsNo")).join(u','), QString::fromLatin1(c.rows));
    }
    EXPECT_EQ(form->LabCount()->text(), QStringLiteral("共1条记录"));
    // An empty editor sets no limit, so the view alone decides again and G1 returns.
    edit->setText(QString());
    bar->Refilter();
    EXPECT_EQ(keys(form->datasetResult, QStringLiteral("GoodsNo")).join(u','), QStringLiteral("G1,G3"));
    EXPECT_EQ(form->LabCount()->text(), QStringLiteral("共2条记录"));
}

// A TEST_P runs only when it is instantiated. This does so for both database backends, so the SQL
// handed to direct() and scalar() in this suite has to be valid on each of them.
ORVIA_BOTH_BACKENDS(CodeTableFormsTest);

} // namespace

#include "CodeTableFormsTest.moc"
