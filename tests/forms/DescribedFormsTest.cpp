// The descriptor acting: each declaration a module form makes is read by the
// framework, over the sample order (kind TST002) with its product lookup in
// the grid, amounts, footers, hidden costs, print and import.

#include "tests/forms/FormsFixture.h"
#include "tests/forms/FirstTemplate.h"
#include "tests/forms/PdfText.h"
#include "tests/forms/samples/TSampleDeptForm.h"
#include "tests/forms/samples/TSampleOrderForm.h"

#include "framework/controls/lookup/TLookupSelectDialog.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/forms/TImportFromExcelFrmEx.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "framework/forms/input/TControlCellEditor.h"
#include "framework/forms/input/TDyOperationRunner.h"
#include "framework/print/TBillPrintTemplate.h"
#include "framework/forms/print/PrintTarget.h"
#include "framework/registry/TVQFormRegist.h"
#include "platform/db/Field.h"
#include "platform/ui/Screenshot.h"
#include "tests/support/LogIn.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/grid/DBGrid.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

using namespace orvia;
using namespace orvia::samples;
using namespace orvia::testing;

namespace {

// The products' query dialog of the test: it answers the keys the test names without showing itself.
class AnswerProductDialog : public TLookupSelectDialog {
    Q_OBJECT
public:
    // The dialog is registered by its meta-object, not by a factory function, so the constructor
    // must be invokable: QMetaObject::newInstance finds only constructors marked this way.
    Q_INVOKABLE explicit AnswerProductDialog(QWidget* parent = nullptr) : TLookupSelectDialog(parent) {}
    // The framework creates the dialog itself and the test holds no pointer to it, so both
    // directions pass through statics: the keys to choose go in here, the request comes back
    // through asked. They keep their values between tests, so a test that opens the dialog sets
    // the answer first.
    static inline QStringList answer;
    static inline TLookupSelectRequest asked;
    // Copies the request while the dialog exists, so that a test can still examine it after the
    // dialog is gone.
    void Prepare() override { asked = request; }
    // Returns at once instead of running a modal loop, which would wait for a user and hang the
    // test.
    int exec() override
    {
        SelectedIds = answer;
        return Accepted;
    }
};

// Seeds one bill kind, its tables, two products and a department, then offers helpers that drive
// the forms as a user does: through the focused widget and real key events. The seeded codes and
// captions are what the tests below type and expect, so a change here has to be followed there.
class DescribedFormsTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // tested here before the database is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        for (const QString& t : TSampleOrderForm::TablesSql(isPg())) direct(t);
        direct(QStringLiteral("INSERT INTO TAS003 (BlKindNo, TableName) VALUES ('TST002', 'TestOrder')"));
        direct(QStringLiteral("INSERT INTO TAS030 (BlKindNo, BlKindCode, BlKindName, StopUseState, UserIdntNo, NowBNPType) "
                              "VALUES ('TST002', 'TST002', 'Order', 1, 'OR', 2)"));
        // BlNo is deliberately without a row here: the caption test relies on its label coming
        // from the descriptor instead of the dictionary.
        direct(QStringLiteral("INSERT INTO TAS002 (TableName, FieldName, FieldDisplayName) VALUES "
                              "('TestOrder', 'DeptNo', '订货部门'), ('TestOrder', 'Memo', '备注'), "
                              "('TestOrderRow', 'Qty', '数量'), ('TestOrderRow', 'Price', '单价')"));
        // Key and code differ on purpose: the order test types the code C-1 and expects the key P1
        // in the field, which shows that the lookup translated it.
        direct(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, StopUseState) VALUES "
                              "('P1', 'C-1', '螺母', 1), ('P2', 'C-2', '螺栓', 1)"));
        direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, UP, NoPath, ListSn, StopUseState) VALUES "
                              "('33', '03', '订货部', NULL, '/33/', 3, 1)"));
        // Puts the answering dialog under the name by which the product lookup asks for its query
        // window, so F10 in a product cell reaches it.
        TVQFormRegist::RegisterForm(QStringLiteral("TPrdDlgQuery"), &AnswerProductDialog::staticMetaObject);
    }
    void TearDown() override
    {
        // The print target is set outside the fixture and would outlast it, while the file it
        // names lies in m_files, which is deleted with the fixture.
        SetPrintToPdf({});
        FormsTest::TearDown();
    }
    // Looks up the focus again for each character, because the first key may move it, for example
    // into an editor that opens. Some widget must have the focus, and the text must be Latin-1:
    // any other character would be sent as a null.
    static void typeInto(const QString& text)
    {
        for (const QChar c : text) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    static void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    // Puts the grid on the cell of the field in the current row and opens its editor.
    static QWidget* editCell(TDBGrid* grid, const char* field)
    {
        grid->setFocus();
        grid->SetSelectedColumn(grid->Columns().FindColumnByField(QString::fromLatin1(field)));
        grid->edit(grid->currentIndex());
        // Lets pending focus changes happen before the focus is read. The result is whatever
        // widget then has the focus, which may be the grid itself if no editor opened, so a caller
        // that needs a certain editor checks its type.
        QApplication::processEvents();
        return QApplication::focusWidget();
    }
    QTemporaryDir m_files;

    // Builds a form ready for use and hands its ownership to the caller. The data module is set
    // before Initialize. The descriptor is already taken in the constructor, so a test using
    // VariedOrderForm sets vary before this call and may clear it right after.
    template <class Form = TSampleOrderForm>
    std::unique_ptr<Form> make()
    {
        auto form = std::make_unique<Form>();
        form->setDataModule(dm.get());
        form->resize(900, 600);
        form->Initialize();
        return form;
    }
};

// A form of the order under a changed descriptor.
class VariedOrderForm : public TSampleOrderForm {
public:
    // Static because it is needed while the base class is being constructed, when no member of the
    // object exists yet. It affects each VariedOrderForm made while it is set, so the tests reset
    // it straight after make.
    static inline std::function<void(TBillFormDescriptor&)> vary;
    VariedOrderForm() : TSampleOrderForm(described(), nullptr) {}
    static TBillFormDescriptor described()
    {
        // The change is made to a local copy, so TSampleOrderForm itself keeps its own
        // declarations.
        TBillFormDescriptor d = Describe();
        // Calling an empty std::function throws, so without a variation the descriptor passes
        // through as it is.
        if (vary) vary(d);
        return d;
    }
};

// Each caption is checked twice, on the label beside the control and on the dataset field, since
// other readers of the field, such as a grid or a print, do not see the label.
TEST_P(DescribedFormsTest, MasterEditsAreMadeByFieldWithTheirCaptionsFromTheDictionaryUnlessGiven)
{
    auto form = make();
    form->Action(QStringLiteral("actAppend"))->Execute();
    // A lookup field gets the data-aware combo of its code, any other an edit.
    auto* dept = qobject_cast<TvqDBLookUpComboBox2*>(form->MasterControl(QStringLiteral("DeptNo")));
    ASSERT_NE(dept, nullptr);
    EXPECT_EQ(dept->DispatchCode(), QStringLiteral("TAF066"));
    EXPECT_NE(qobject_cast<TDBEdit*>(form->MasterControl(QStringLiteral("Memo"))), nullptr);
    EXPECT_TRUE(qobject_cast<TDBEdit*>(form->MasterControl(QStringLiteral("BlNo")))->isReadOnly());
    // The dictionary names DeptNo and Memo; BlNo's caption was given once, in the descriptor.
    const struct {
        const char* field;
        const char* label;
    } captions[] = {{"DeptNo", "订货部门"}, {"Memo", "备注"}, {"BlNo", "单据编号"}};
    for (const auto& c : captions) {
        const QString field = QString::fromLatin1(c.field);
        EXPECT_EQ(form->MasterLabel(field)->text(), QString::fromUtf8(c.label)) << c.field;
        EXPECT_EQ(form->datasetMaster.FieldByName(field).DisplayLabel(), QString::fromUtf8(c.label)) << c.field;
    }
    // Gives up the appended bill, so that the form is not destroyed in the middle of an entry.
    form->Cancel();
}

// Checks the declared columns first, then a variant without them, to separate what comes from the
// column declarations from what comes from Lookups and FooterFields.
TEST_P(DescribedFormsTest, DetailColumnsTakeTheirDeclaredOrderWidthEditorsAndFooters)
{
    auto form = make();
    form->Action(QStringLiteral("actAppend"))->Execute();
    TDBGrid* grid = form->DetailGrid();
    TDBGridColumns& columns = grid->Columns();
    QStringList fields;
    for (int i = 0; i < columns.Count(); ++i) fields << columns[i].FieldName();
    EXPECT_EQ(fields, (QStringList{"ProdNo", "Qty", "Price", "Amount", "Cost"}));
    EXPECT_EQ(columns.FindColumnByField(QStringLiteral("ProdNo"))->Width(), 110);
    EXPECT_TRUE(columns.FindColumnByField(QStringLiteral("Amount"))->ReadOnly());
    EXPECT_EQ(columns.FindColumnByField(QStringLiteral("Price"))->Title(), QStringLiteral("单价")) << "the dictionary's";
    // Gives -1 both for a column without an editor and for one whose editor is of another class,
    // as the dynamic_cast yields null in either case. The column itself must exist.
    const auto kind = [&](const char* field) {
        auto* e = dynamic_cast<TControlCellEditor*>(columns.FindColumnByField(QString::fromLatin1(field))->Editor().get());
        return e ? int(e->Kind()) : -1;
    };
    EXPECT_EQ(kind("ProdNo"), int(TCellEditorKind::Lookup)) << "from Lookups";
    EXPECT_EQ(kind("Qty"), int(TCellEditorKind::Number));
    EXPECT_EQ(kind("Amount"), -1) << "the grid's own";
    // Declared footers and FooterFields both sum.
    EXPECT_EQ(grid->FooterRowCount(), 1);
    for (const char* f : {"Qty", "Amount", "Cost"})
        EXPECT_EQ(columns.FindColumnByField(QString::fromLatin1(f))->Footer().ValueType, fvtSum) << f;
    // Price is the counterexample: no footer is declared for it here, while the variant below
    // names it in FooterFields and gets a sum.
    EXPECT_EQ(columns.FindColumnByField(QStringLiteral("Price"))->Footer().ValueType, fvtNon);
    form->Cancel();

    // Replaces the footer list instead of adding to it, so the sum found on Price can come only
    // from this line.
    VariedOrderForm::vary = [](TBillFormDescriptor& d) {
        d.DetailColumns.clear();
        d.FooterFields = {QStringLiteral("Price")};
    };
    auto plain = make<VariedOrderForm>();
    VariedOrderForm::vary = nullptr;
    plain->Action(QStringLiteral("actAppend"))->Execute();
    TColumn* price = plain->DetailGrid()->Columns().FindColumnByField(QStringLiteral("Price"));
    ASSERT_NE(price, nullptr) << "without declared columns every field has one";
    EXPECT_EQ(price->Footer().ValueType, fvtSum);
    // The lookup editor is there although the column declarations are gone, so it depends on
    // Lookups alone.
    EXPECT_NE(plain->DetailGrid()->Columns().FindColumnByField(QStringLiteral("ProdNo"))->Editor(), nullptr);
    plain->Cancel();
}

// The line itself is valid for the dataset and posts; the refusal comes later, when the form saves
// the bill and the rule looks at the lines.
TEST_P(DescribedFormsTest, TheRuleComesFromTheDescriptorAndRefusesALineWithoutProduct)
{
    auto form = make();
    EXPECT_NE(dynamic_cast<TSampleOrderRule*>(form->GetRule()), nullptr);
    form->Action(QStringLiteral("actAppend"))->Execute();
    TDataSet& lines = form->datasetDetail;
    lines.Append();
    lines.FieldByName(QStringLiteral("RowNo")).SetValue(1);
    lines.FieldByName(QStringLiteral("Qty")).SetValue(2);
    lines.Post();
    // The reply must be waiting before Post, because the refusal is shown in a message box during
    // that call.
    boxes.answers = {IDOK};
    form->Post();
    // A refused save leaves the entry open, so the operator can correct it, and writes nothing,
    // not even the master row.
    EXPECT_EQ(form->GetFormState(), FormStates::Append);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TestOrder")).toInt(), 0);
    // Fatal, because last() on an empty list is undefined.
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("产品和大于零的数量"))) << boxes.requests.last().text.toStdString();
    form->Cancel();
}

TEST_P(DescribedFormsTest, ImportableAddsTheImportOfTheLinesAndPrintTemplateNamesThePrintKind)
{
    auto form = make();
    TAction* import = form->ImportAction();
    ASSERT_NE(import, nullptr);
    EXPECT_EQ(import->text(), QStringLiteral("导入"));
    EXPECT_TRUE(form->ToolBar()->actions().contains(import));
    QString table, master;
    // Stands in for showing the import window: it notes which tables the form has filled in and
    // returns a result at once. It captures locals by reference, so the action may run only while
    // they are in scope.
    form->runImportWindow = [&](TImportFromExcelFrmEx& w) {
        table = w.ImportTableName;
        master = w.MasterTable;
        return 1;
    };
    import->Execute();
    EXPECT_EQ(table, QStringLiteral("TestOrderRow"));
    EXPECT_EQ(master, QStringLiteral("TestOrder"));
    // Without a PrintTemplate of its own the form prints under its bill kind; the variant below
    // names TST009 and gets that instead.
    EXPECT_EQ(form->CreatePrintTemplate()->GetBlStyle(), QStringLiteral("TST002"));

    VariedOrderForm::vary = [](TBillFormDescriptor& d) {
        d.Importable = false;
        d.PrintTemplate = QStringLiteral("TST009");
    };
    auto other = make<VariedOrderForm>();
    VariedOrderForm::vary = nullptr;
    // With Importable off the action is not merely disabled but absent, so callers have to expect
    // null from both ways of asking for it.
    EXPECT_EQ(other->ImportAction(), nullptr);
    EXPECT_EQ(other->Action(QStringLiteral("actImport")), nullptr);
    EXPECT_EQ(other->CreatePrintTemplate()->GetBlStyle(), QStringLiteral("TST009"));
}

// A heir that names its relations itself.
class HeirRelationForm : public TSampleOrderForm {
protected:
    void FillEnabledControlList() override { AddEnabledControlList(QStringLiteral("OUTACCOUNT"), QStringLiteral("edtMemo")); }
};

// The heir adds only OUTACCOUNT, yet two entries result: EXAMINEREA takes over the same field. The
// list is compared whole, so order and duplicates count too.
TEST_P(DescribedFormsTest, AHeirsRelationsApplyAndGiveTheApprovalEntry)
{
    auto form = make<HeirRelationForm>();
    QStringList entries;
    for (const TEnabledControls& e : form->EditLimits().Entries()) entries << e.Code + u'=' + e.Fields;
    EXPECT_EQ(entries, (QStringList{QStringLiteral("OUTACCOUNT=edtMemo"), QStringLiteral("EXAMINEREA=edtMemo")}));
}

TEST_P(DescribedFormsTest, CheckAndAuditAskTheRightsWithTheKindsColumnsAndRefuseABillNotListed)
{
    // The kind's department is InStDeptNo; DeptNo holds another department to mislead a fixed reading.
    direct(sql("ALTER TABLE TestOrder ADD COLUMN InStDeptNo VARCHAR(20)", "ALTER TABLE TestOrder ADD COLUMN InStDeptNo varchar(20)"));
    // The two bills mirror each other. The operator may see department 3 only: read by InStDeptNo,
    // O1 (5) is refused and O2 (3) passes; read by DeptNo the results would be swapped, so the
    // test can tell the two readings apart.
    direct(QStringLiteral("INSERT INTO TestOrder (BlNo, BlProcStateNo, DeptNo, InStDeptNo) VALUES "
                          "('O1', 'REA', '3', '5'), ('O2', 'REA', '5', '3')"));
    direct(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, CompanyList, DeptList, EmployeeList) "
                          "VALUES (2, 2301, '-1', '3', '-1')"));
    VariedOrderForm::vary = [](TBillFormDescriptor& d) { d.BillKind = QStringLiteral("TEC005"); };
    auto form = make<VariedOrderForm>();
    VariedOrderForm::vary = nullptr;
    form->ObjectNo = 2301;
    // Loads both bills before the login changes, so that O1 and O2 are in the list when their
    // rights are asked and O9 is the one that is not.
    form->Query(QStringLiteral("1=1"));
    dm->LoginInfo.LoginID = 2;
    const QString o1 = TDyOperationRunner::RecordRefusal(*form, 0, QStringLiteral("O1"));
    const QString o2 = TDyOperationRunner::RecordRefusal(*form, 0, QStringLiteral("O2"));
    const QString o9 = TDyOperationRunner::RecordRefusal(*form, 0, QStringLiteral("O9"));
    // The login goes back before the results are judged, so the checks and the teardown do not run
    // as operator 2.
    dm->LoginInfo.LoginID = 1;
    EXPECT_TRUE(o1.contains(QStringLiteral("“5”"))) << o1.toStdString();
    EXPECT_TRUE(o2.isEmpty()) << o2.toStdString();
    EXPECT_FALSE(o9.isEmpty()) << "a bill the list does not hold passes no check";
}

// One bill is followed from the first key to the printed page: typed line by line, completed by
// the product dialog, saved, then loaded by a second form and printed. Each stage starts from the
// cursor and focus the one before it left, so the steps cannot be reordered freely.
TEST_P(DescribedFormsTest, AnOrderIsTypedThroughItsLinesSavedReopenedAndPrinted)
{
    auto form = make();
    form->show();
    // Key events go to the focused widget, and focus is only dependable once the window is really
    // on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->Action(QStringLiteral("actAppend"))->Execute();
    qobject_cast<TvqDBLookUpComboBox2*>(form->MasterControl(QStringLiteral("DeptNo")))->SetValueToField(QStringLiteral("33"));
    TDBGrid* grid = form->DetailGrid();
    TDataSet& lines = form->datasetDetail;
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
    ASSERT_EQ(lines.State(), dsInsert) << "entering the empty grid starts a line";

    // A product code typed in the cell: the lookup combo takes it, Enter walks on.
    QWidget* cell = editCell(grid, "ProdNo");
    ASSERT_NE(qobject_cast<TvqDBLookUpComboBox2*>(cell), nullptr) << "the grid hosts the lookup combo";
    typeInto(QStringLiteral("C-1"));
    // A picture of the bill being entered with the product list open in the cell.
    auto* combo = qobject_cast<TvqDBLookUpComboBox2*>(cell);
    // If typing has not opened the list, Alt+Down is tried and then DropDown directly; the picture
    // needs an open list, whichever step opened it.
    if (combo && !combo->isDroppedDown()) QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    if (combo && !combo->isDroppedDown()) combo->DropDown();
    QApplication::processEvents();
    if (combo && combo->isDroppedDown()) {
        const QPixmap window = form->grab();
        const QPixmap list = combo->panel()->grab();
        // The list is a window of its own, placed in screen coordinates, and grabbing the form
        // does not include it. Its position is therefore mapped into the form and both pictures
        // are painted together.
        const QPoint at = form->mapFromGlobal(combo->panel()->pos());
        // Large enough for a list that hangs over the edge: with a form of 900 by 600 and a list
        // of 300 by 200 at (100, 500), the picture becomes 900 by 700.
        QImage picture(std::max(window.width(), at.x() + list.width()), std::max(window.height(), at.y() + list.height()),
                       QImage::Format_ARGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.drawPixmap(0, 0, window);
        painter.drawPixmap(at, list);
        painter.end();
        QDir().mkpath(screensDirectory());
        EXPECT_TRUE(picture.save(QDir(screensDirectory()).filePath(QStringLiteral("sample-order-lookup-in-cell.png"))));
    } else {
        ADD_FAILURE() << "typing a code opens the product list in the cell";
    }
    press(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(lines.FieldByName(QStringLiteral("ProdNo")).AsString(), QStringLiteral("P1"));
    // The first Enter may only accept the choice and leave the focus in the cell; a second is sent
    // only in that case, as one too many would walk past a column.
    if (QApplication::focusWidget() != grid) press(Qt::Key_Return);
    QApplication::processEvents();
    // Amount is left out because it is read-only and is worked out from quantity and price. Cost
    // comes last since it is the last column, and Enter there is what opens the next line.
    for (const auto& [field, typed] : {std::pair{"Qty", "3"}, std::pair{"Price", "2.5"}, std::pair{"Cost", "1"}}) {
        QWidget* editor = editCell(grid, field);
        ASSERT_NE(editor, nullptr) << field;
        typeInto(QString::fromLatin1(typed));
        press(Qt::Key_Return);
        QApplication::processEvents();
    }
    // A line still being inserted is not yet in RecordCount, so it is added by hand: one stored
    // line plus one in insertion gives 2, as do two stored lines.
    ASSERT_EQ(lines.RecordCount() + (lines.State() == dsInsert ? 1 : 0), 2) << "Enter after the last column starts a line";
    {
        TDataSet first;
        // The clone has a cursor of its own, so reading the first line does not move the grid away
        // from the new line that the next step needs.
        first.Clone(lines);
        first.First();
        EXPECT_DOUBLE_EQ(first.FieldByName(QStringLiteral("Qty")).AsFloat(), 3);
        EXPECT_DOUBLE_EQ(first.FieldByName(QStringLiteral("Price")).AsFloat(), 2.5);
        EXPECT_DOUBLE_EQ(first.FieldByName(QStringLiteral("Amount")).AsFloat(), 7.5) << "quantity × price";
        EXPECT_DOUBLE_EQ(first.FieldByName(QStringLiteral("Cost")).AsFloat(), 1);
    }

    // F10 in the next line's product cell: the products' dialog makes the lines match its choice.
    AnswerProductDialog::answer = {QStringLiteral("P1"), QStringLiteral("P2")};
    editCell(grid, "ProdNo");
    press(Qt::Key_F10);
    QApplication::processEvents();
    EXPECT_TRUE(AnswerProductDialog::asked.multiple);
    // P1 was already entered and is chosen again, P2 is new. The keys typed next go to the current
    // row, so the test stops here if P2 has no line.
    ASSERT_TRUE(lines.Locate(QStringLiteral("ProdNo"), Variant(QStringLiteral("P2"))));
    // Locate moves the dataset's cursor, while editCell opens the grid's current index; without
    // this the values could land in another row.
    grid->syncToCursor();
    for (const auto& [field, typed] : {std::pair{"Qty", "4"}, std::pair{"Price", "1.5"}}) {
        editCell(grid, field);
        typeInto(QString::fromLatin1(typed));
        press(Qt::Key_Return);
        QApplication::processEvents();
    }
    // Ends the pending edit of the last line, so that the footers are read from finished records.
    lines.CheckBrowseMode();
    const auto footer = [&](const char* f) { return grid->FooterText(*grid->Columns().FindColumnByField(QString::fromLatin1(f))); };
    EXPECT_DOUBLE_EQ(footer("Qty").remove(u',').toDouble(), 7.0);
    EXPECT_DOUBLE_EQ(footer("Amount").remove(u',').toDouble(), 13.5);
    QDir().mkpath(screensDirectory());
    saveScreenshot(form.get(), QStringLiteral("sample-order-entered"));

    form->Post();
    ASSERT_EQ(form->GetFormState(), FormStates::Browse) << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
    const QString billNo = form->datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString();
    EXPECT_FALSE(billNo.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TestOrderRow WHERE BlNo = '%1'").arg(billNo)).toInt(), 2);
    // No condition is needed, as this bill is the only one in the table.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT SUM(Amount) FROM TestOrderRow")).toDouble(), 13.5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DeptNo FROM TestOrder")).toString(), QStringLiteral("33"));
    form->hide();

    // Reopened in a new window, then printed.
    auto again = make();
    // A fresh form has nothing of the entry in memory, so what it shows, and later prints, was
    // read back from the database.
    again->Query();
    EXPECT_EQ(again->datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString(), billNo);
    EXPECT_EQ(again->datasetDetail.RecordCount(), 2);
    // Printed with the template the designer lays out first.
    const FirstTemplate designed(*again);
    const QString pdf = m_files.filePath(QStringLiteral("order.pdf"));
    // Must come before the print action, which then writes to this file; TearDown clears it again.
    SetPrintToPdf(pdf);
    again->Action(QStringLiteral("actPrinter"))->Execute();
    const QString text = pdfText(pdf);
    // 7.5 is the first line's amount, 3 × 2.5, so a computed value is looked for on paper as well
    // as typed ones.
    for (const QString& want : {billNo, QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("7.5")})
        EXPECT_TRUE(text.contains(want)) << want.toStdString() << "\n" << text.toStdString();
}

TEST_P(DescribedFormsTest, AnOperatorWithoutTheCostRightSeesNoCostColumnFooterOrPrint)
{
    // Ties the kind to object 2302, the same number the rights rows below and the form use; with
    // differing numbers the rights would not meet the form.
    direct(QStringLiteral("UPDATE TAS030 SET ObjectNo = 2302 WHERE BlKindNo = 'TST002'"));
    // Money and cost are denied and numbers allowed, so Amount, TxSum and Cost must vanish while
    // Qty stays as the control case.
    direct(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, Money, Num, Cost) VALUES (2, 2302, 0, 1, 0)"));
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 2302, '1'), (2, 2302, '202')"));
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    // Logging in on the connection and the login noted in the data module are two separate things,
    // and both must name the operator before the form is made.
    dm->LoginInfo.LoginID = 2;
    auto form = make();
    form->ObjectNo = 2302;
    form->show();
    form->Action(QStringLiteral("actAppend"))->Execute();
    TDBGridColumns& columns = form->DetailGrid()->Columns();
    EXPECT_FALSE(columns.FindColumnByField(QStringLiteral("Cost"))->Visible());
    // The descriptor declares a sum for Cost, so the footer has to be taken away along with the
    // column, or the total would still give the cost away.
    EXPECT_EQ(columns.FindColumnByField(QStringLiteral("Cost"))->Footer().ValueType, fvtNon);
    EXPECT_FALSE(columns.FindColumnByField(QStringLiteral("Amount"))->Visible()) << "money too";
    EXPECT_TRUE(columns.FindColumnByField(QStringLiteral("Qty"))->Visible());
    // The master's money edit and its label go as well.
    EXPECT_TRUE(form->MasterControl(QStringLiteral("TxSum"))->isHidden());
    EXPECT_TRUE(form->MasterLabel(QStringLiteral("TxSum"))->isHidden());
    EXPECT_FALSE(form->MasterControl(QStringLiteral("Memo"))->isHidden());
    EXPECT_FALSE(form->datasetMaster.FieldByName(QStringLiteral("TxSum")).Visible()) << "nor does a print take it";
    form->Cancel();
    dm->LoginInfo.LoginID = 1;
}

// The terms find their inputs by object name among the panel's children. The three refused calls
// at the end each spoil one part of a term: the operator, the field name and the control name.
TEST_P(DescribedFormsTest, TheQueryPanelsTermsBuildOneConditionOfParameters)
{
    QWidget panel;
    auto* name = new QLineEdit(&panel);
    name->setObjectName(QStringLiteral("QName"));
    auto* keys = new QLineEdit(&panel);
    keys->setObjectName(QStringLiteral("QKeys"));
    auto* code = new QLineEdit(&panel);
    code->setObjectName(QStringLiteral("QCode"));
    const std::vector<TQueryConditionDecl> terms{{QStringLiteral("DeptNm"), QStringLiteral("like"), QStringLiteral("QName")},
                                                 {QStringLiteral("DeptNo"), QStringLiteral("in"), QStringLiteral("QKeys")},
                                                 {QStringLiteral("DeptCode"), QStringLiteral(">="), QStringLiteral("QCode")}};
    // The apostrophe would end a quoted literal; as a parameter it leaves the condition's text
    // unchanged.
    name->setText(QStringLiteral("销'售"));
    // An "in" term is split at the commas and gets one parameter for each key: QueryV2 and QueryV3
    // here, which with the name makes three. QCode stays empty, so its term drops out without
    // using a number.
    keys->setText(QStringLiteral("3,5"));
    TSqlCondition c = TQueryConditionBuilder::Build(panel, terms);
    EXPECT_EQ(c.Text(), QStringLiteral(" 1=1  AND DeptNm LIKE :QueryV1 ESCAPE '\\' AND DeptNo IN (:QueryV2,:QueryV3)"))
        << "an empty control adds nothing; values are parameters";
    EXPECT_EQ(c.Params().size(), 3u);
    EXPECT_THROW(TQueryConditionBuilder::Build(panel, {{QStringLiteral("DeptNo"), QStringLiteral("or 1=1 --"), QStringLiteral("QKeys")}}),
                 Exception);
    EXPECT_THROW(TQueryConditionBuilder::Build(panel, {{QStringLiteral("DeptNo;"), QStringLiteral("="), QStringLiteral("QKeys")}}),
                 std::exception);
    EXPECT_THROW(TQueryConditionBuilder::Build(panel, {{QStringLiteral("DeptNo"), QStringLiteral("="), QStringLiteral("QNone")}}),
                 Exception);
}

// Unlike the builder's result above, this condition is a plain string, with the value and its
// wildcards written into the text.
TEST_P(DescribedFormsTest, ACodeTableQueriesByItsDeclaredTerms)
{
    auto form = make<TSampleDeptForm>();
    form->findChild<QLineEdit*>(QStringLiteral("QDeptNm"))->setText(QStringLiteral("采购"));
    EXPECT_EQ(form->GetDefaultCondition(), QStringLiteral(" 1=1  AND DeptNm LIKE '%采购%' ESCAPE '\\'"));
    form->findChild<QLineEdit*>(QStringLiteral("QDeptNm"))->clear();
    EXPECT_EQ(form->GetDefaultCondition(), QStringLiteral(" 1=1 ")) << "an empty panel adds nothing";
}

// TEST_P bodies run only through an instantiation, so this line is what makes the tests above run,
// once for each database backend.
ORVIA_BOTH_BACKENDS(DescribedFormsTest);

} // namespace

#include "DescribedFormsTest.moc"
