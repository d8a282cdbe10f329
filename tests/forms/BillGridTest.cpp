// The detail rows of a bill: row amounts on exact currency, the field checks
// of a save, and, with the sample bill form over a real account set, the
// keyboard flow of the detail grid, empty rows dropped on save, columns the
// operator may not see, and printing with its permit and print record.

#include "tests/forms/FormsFixture.h"
#include "tests/forms/FirstTemplate.h"
#include "tests/forms/PdfText.h"
#include "tests/forms/samples/TSampleBillForm.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/forms/BillPrinting.h"
#include "framework/forms/TCheckFields.h"
#include "framework/forms/TTxSumFieldCalc.h"
#include "framework/forms/input/TDetailPageControl.h"
#include "framework/forms/print/PrintTarget.h"
#include "framework/forms/print/TDesignPanel.h"
#include "framework/forms/print/TPageBetweenDlg.h"
#include "framework/forms/print/TSelectAddItemsDlg.h"
#include "framework/forms/print/TvqPrintDesignForm.h"
#include "framework/forms/print/TvqPrintDialog.h"
#include "framework/forms/print/TvqTemplateSaveDlg.h"
#include "framework/print/TBillPrintTemplate.h"
#include "framework/print/TCellElement.h"
#include "framework/print/TDataTableElement.h"
#include "framework/print/TPrintTemplate.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/DBGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QDialog>
#include <QFontMetrics>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace orvia;
using namespace orvia::samples;
using namespace orvia::testing;

namespace {

// ------------------------------------------------------------------ row amounts

struct AmountRow {
    // The members are destroyed in reverse order, so the calculator goes first, then the grid,
    // then the dataset. The grid points at the dataset and the calculator is built on the grid, so
    // a new order could leave one of them holding a dead pointer.
    TDataSet data;
    TDBGrid grid;
    std::unique_ptr<TTxSumFieldCalc> calc;
    // Builds one row in the order the parts need: the fields, the dataset, an appended row with a
    // product number, the grid over it, and last the calculator with its comma-separated field
    // names. The row stays in its append state, so set() can write to it without an Edit() first.
    explicit AmountRow(const char* fieldList = "Num,Price,TxSum,PrdWithinNo")
    {
        data.CreateField("PrdWithinNo", ftString, 20);
        data.CreateField("Num", ftBCD);
        data.CreateField("Price", ftBCD);
        data.CreateField("TxSum", ftBCD);
        data.CreateDataSet();
        data.Append();
        data.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(QStringLiteral("P1"));
        grid.SetDataSet(&data);
        calc = std::make_unique<TTxSumFieldCalc>(&grid, QString::fromLatin1(fieldList));
    }
    // Goes through SetAsCurrency, so the field's OnChange runs and the calculator can recompute
    // the other two fields. The parse result is dereferenced without a check, so the text has to
    // be a valid amount, such as "10.125".
    void set(const char* field, const char* value)
    {
        data.FieldByName(QString::fromLatin1(field)).SetAsCurrency(*Currency::parse(QString::fromLatin1(value)));
    }
    QString get(const char* field) { return data.FieldByName(QString::fromLatin1(field)).AsCurrency().toString(); }
    // The selected column plays the part of the cell the operator is typing in. It matters for
    // amounts: 100 over a quantity of 3 is refused while TxSum is selected and accepted while Num
    // is.
    void select(const char* field) { grid.SetSelectedColumn(grid.Columns().FindColumnByField(QString::fromLatin1(field))); }
};

// Each case starts from a complete row, types into one field and reads all three back. A typed
// price is rounded to cents before it is multiplied: 10.125 becomes 10.12, and 3 times that is
// 30.36, where the unrounded product 30.375 would have given another amount.
TEST(RowAmountTest, OneOfQuantityPriceAndAmountChangedGivesTheOthersInWholeCents)
{
    // The zeros choose the path. A price of 20 with quantity 0 and amount 100 gives the quantity,
    // 100 / 20 = 5. A new quantity with a price gives the amount, 6 x 2.5 = 15. A new quantity
    // without a price gives the price out of the amount, 100 / 4 = 25, and the amount stays.
    const struct {
        const char *q, *p, *a; // the row before
        const char *field, *typed;
        const char *wantQ, *wantP, *wantA;
    } cases[] = {
        {"3", "0", "0", "Price", "10.125", "3", "10.12", "30.36"}, // ties go to the even cent
        {"3", "0", "0", "Price", "10.135", "3", "10.14", "30.42"},
        {"0", "0", "100", "Price", "20", "5", "20", "100"},
        {"0", "0", "0", "TxSum", "100", "0", "0", "100"}, // nothing to divide by
        {"4", "2.5", "0", "Num", "6", "6", "2.5", "15"},
        {"3", "0", "100", "Num", "4", "4", "25", "100"}, // a price from the amount
    };
    for (const auto& c : cases) {
        AmountRow row;
        {
            // The guard silences the field's change event until the block ends, so the starting
            // values go in without any calculation. Otherwise the start of the last case, quantity
            // 3 and amount 100, could already have produced a price, and typing 4 would no longer
            // meet a row with price 0.
            auto quiet = row.data.FieldByName(QStringLiteral("Num")).OnChange.suspend();
            row.set("Num", c.q);
        }
        {
            auto quiet = row.data.FieldByName(QStringLiteral("Price")).OnChange.suspend();
            row.set("Price", c.p);
        }
        {
            auto quiet = row.data.FieldByName(QStringLiteral("TxSum")).OnChange.suspend();
            row.set("TxSum", c.a);
        }
        // No guard is active any more, so this one assignment is what sets off the calculation
        // under test.
        row.set(c.field, c.typed);
        EXPECT_EQ(row.get("Num"), QString::fromLatin1(c.wantQ)) << c.field << " " << c.typed;
        EXPECT_EQ(row.get("Price"), QString::fromLatin1(c.wantP)) << c.field << " " << c.typed;
        EXPECT_EQ(row.get("TxSum"), QString::fromLatin1(c.wantA)) << c.field << " " << c.typed;
    }
}

// 100 over 3 units is 33.33 and a remainder, so no whole-cent unit price gives that amount. The
// proposed split does: 2 units at 33.33 make 66.66, 1 unit at 33.34 makes 33.34, and together they
// are 100 again. The refusal is an EAbort thrown out of the assignment itself, after a message
// box.
TEST(RowAmountTest, AnAmountThatDoesNotDivideIntoCentsIsRefusedWithASplitAndTheRowStaysAsItWas)
{
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter scope(&boxes);
    AmountRow row;
    row.set("Num", "3");
    // The selection has to come before the amount is set, because the division check applies to an
    // amount entered in its own column.
    row.select("TxSum");
    EXPECT_THROW(row.set("TxSum", "100"), EAbort);
    EXPECT_EQ(row.get("TxSum"), QStringLiteral("0"));
    EXPECT_EQ(row.get("Num"), QStringLiteral("3")) << "the quantity is not changed: a refusal leaves the row alone";
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].caption, QStringLiteral("金额值无效"));
    EXPECT_TRUE(boxes.requests[0].text.startsWith(QStringLiteral("该商品单价除不尽，所录入金额无效！请按以下方案录入数据:")));
    EXPECT_TRUE(boxes.requests[0].text.contains(QStringLiteral("数量(2.00)，含税金额(66.66)\r\n数量(1)，含税金额(33.34)")));
    // The proposal is the row's hint in its quantity and amount columns only, and comes back with them.
    const QString proposal = row.grid.toolTip();
    // The grid's tooltip carries the same proposal as the box. It is kept in a local so that the
    // later comparison shows the identical text returning, and not just some text.
    EXPECT_TRUE(proposal.startsWith(QStringLiteral("请按以下方案录入数据:")));
    row.select("Price");
    EXPECT_TRUE(row.grid.toolTip().isEmpty());
    row.select("Num");
    EXPECT_EQ(row.grid.toolTip(), proposal);
    row.select("TxSum");
    // A whole-cent unit price passes.
    row.set("TxSum", "30.36");
    // 30.36 / 3 is exactly 10.12, so the same column that refused 100 accepts this amount, and the
    // price is filled from it.
    EXPECT_EQ(row.get("Price"), QStringLiteral("10.12"));
    // One unit or less cannot be split: the refusal proposes nothing.
    EXPECT_TRUE(TTxSumFieldCalc::SplitProposal(Currency::fromScaled(5000), Currency::fromInt(1)).isEmpty());
}

// The same 3 and 100 as in the refused case, but with the cursor in Num. No box appears and the
// price takes the rounded 33.33, although 3 x 33.33 is only 99.99.
TEST(RowAmountTest, AnAmountSetInCodeOrAFieldNamedOnlyAlikeIsLeftAlone)
{
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter scope(&boxes);
    AmountRow row;
    row.set("Num", "3");
    row.select("Num");
    row.set("TxSum", "100");
    EXPECT_TRUE(boxes.requests.isEmpty());
    EXPECT_EQ(row.get("Price"), QStringLiteral("33.33"));

    // The names in the list are matched with their case. Had "num" matched Num, the price 2 and
    // the quantity 5 would have made an amount of 10; instead the amount stays 0.
    AmountRow other("num,Price,TxSum,PrdWithinNo");
    other.set("Price", "2");
    other.set("Num", "5");
    EXPECT_EQ(other.get("TxSum"), QStringLiteral("0")) << "the list names num, the field is Num";
}

// ------------------------------------------------------------------ field checks

TEST(FieldChecksTest, ASaveIsRefusedWithTheMessageOfTheFirstFailedCheck)
{
    // Each refused case breaks a single rule, so its message can come from that rule alone. The
    // tax limit is inclusive: a rate of 1 passes and 1.01 is refused. The delete case breaks every
    // rule at once and still passes, which shows that mode 2 skips the checks altogether.
    const struct {
        const char* memo;
        int lines;
        const char* qty;
        const char* tax;
        int mode;
        const char* refusal; // empty: passes
        const char* kind = "TBC001";
    } cases[] = {
        {"", 1, "1", "0.13", 0, "属性“摘要”，不能为空。"},
        {"m", 0, "1", "0.13", 0, "明细记录不能为空。"},
        {"m", 1, "0", "0.13", 0, "属性“数量”，必须大于零。"},
        {"m", 1, "2", "1.01", 1, "存在税率超过1.0的从表记录，请重新输入 ！"},
        {"m", 1, "2", "1", 0, ""},
        {"", 0, "0", "5", 2, ""}, // a delete is not checked
        {"m", 1, "0", "0.13", 0, "", "tbc003_4"}, // a kind that takes zero quantities; a required 0 is filled
    };
    for (const auto& c : cases) {
        TDataSet master, detail;
        master.CreateField("Memo", ftString, 40);
        master.CreateDataSet();
        // The refusal names a field by its display label, so the expected text quotes this label
        // and not "Memo". The quantity's label below serves its message in the same way.
        master.FieldByName(QStringLiteral("Memo")).SetDisplayLabel(QStringLiteral("摘要"));
        master.AppendRecord({QString::fromUtf8(c.memo)});
        detail.CreateField("Num", ftBCD);
        detail.CreateField("Taxrate", ftBCD);
        detail.CreateField("BlKindNo", ftString, 20);
        detail.CreateDataSet();
        detail.FieldByName(QStringLiteral("Num")).SetDisplayLabel(QStringLiteral("数量"));
        // With a line count of 0 the dataset stays open but empty, which is the state the "no
        // detail lines" message is for. The kind is written on each line, and it decides whether a
        // zero quantity is acceptable.
        for (int i = 0; i < c.lines; ++i)
            detail.AppendRecord({Variant(*Currency::parse(QString::fromLatin1(c.qty))),
                                 Variant(*Currency::parse(QString::fromLatin1(c.tax))), QString::fromLatin1(c.kind)});
        TCheckFields check(&master, QString(), &detail);
        check.RequiredMasterFields = QStringLiteral("Memo");
        check.RequiredDetailFields = QStringLiteral("Num");
        check.WriteMode = c.mode;
        QString refusal;
        // A check that passes returns normally and leaves the refusal empty, so one comparison
        // covers both outcomes. An exception outside the Exception family is not caught here and
        // fails the test.
        try {
            check.Check();
        } catch (const Exception& e) {
            refusal = e.message();
        }
        EXPECT_EQ(refusal, QString::fromUtf8(c.refusal)) << c.memo << " " << c.lines << " " << c.qty << " " << c.tax;
    }
}

// ------------------------------------------------------------------ the sample bill form

class BillGridTest : public FormsTest {
protected:
    // The base set-up may skip the test or fail it for good. GoogleTest does not stop a derived
    // SetUp in that case, so the state is asked for before any statement goes to the database.
    void SetUp() override
    {
        FormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Ties the sample kind to the same object number that make() gives the form, so the rights
        // taken for that object and the bill kind belong together.
        direct(QStringLiteral("UPDATE TAS030 SET ObjectNo = %1 WHERE BlKindNo = 'TST001'").arg(seed::seeded::PurchaseReceiptObject));
        // The sample's import relation reads the bill's source number.
        direct(QStringLiteral("ALTER TABLE TestBill ADD ShiftToBN VARCHAR(20)"));
        // Boxes for which a test queues no answer are answered with OK. Tests that need a "no"
        // queue it in answers or replace the fallback.
        boxes.fallback = IDOK;
    }
    // The print target is set through a free function and the login number sits in the data
    // module, so both are put back before the base tears down. The data module can be null here
    // when SetUp ended early.
    void TearDown() override
    {
        SetPrintToPdf(QString());
        if (dm) dm->LoginInfo.LoginID = 1;
        FormsTest::TearDown();
    }
    // Builds a ready form in a fixed order: data module and object number before Initialize,
    // rights before SetPope, and the window last. Waiting for the active window matters because
    // the keyboard tests send keys to a focused grid. The caller owns the form, which keeps plain
    // pointers into the fixture's data module and so must go before it.
    template <class Form = TSampleBillForm>
    std::unique_ptr<Form> make()
    {
        auto form = std::make_unique<Form>();
        form->setDataModule(dm.get());
        form->ObjectNo = seed::seeded::PurchaseReceiptObject;
        form->resize(760, 560);
        form->Initialize();
        form->Permission = dm->Permission;
        form->TakeRights(dm->Permission->RightsOn(form->ObjectNo));
        form->SetPope();
        form->ShowAsWindow();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return form;
    }
    // Writes a bill and its lines straight into the tables, past the form. Rows are numbered from
    // 1 in the order given, so {"P2", 5}, {"P1", 9} become rows 1 and 2. The values are pasted
    // into the SQL as they are and must hold no apostrophe. The print tests search for the
    // beginning of the fixed memo.
    void bill(const char* no, std::initializer_list<std::pair<const char*, int>> lines)
    {
        direct(QStringLiteral("INSERT INTO TestBill (BlNo, BlProcStateNo, Memo) VALUES ('%1', 'REA', '办公用品')").arg(QString::fromLatin1(no)));
        int n = 0;
        for (const auto& [prod, qty] : lines)
            direct(QStringLiteral("INSERT INTO TestBillRow (BlNo, RowNo, ProdNo, Qty) VALUES ('%1', %2, '%3', %4)")
                       .arg(QString::fromLatin1(no)).arg(++n).arg(QString::fromLatin1(prod)).arg(qty));
    }
    // The events are processed between the focus change and the key, so whatever the grid does on
    // receiving focus has finished before the key arrives.
    static void key(TDBGrid* grid, Qt::Key k)
    {
        grid->setFocus();
        QApplication::processEvents();
        QTest::keyClick(grid, k);
    }
    // The rows the grid shows, the one being entered included.
    static int shownRows(TDataSet& ds) { return ds.RecordCount() + (ds.State() == dsInsert ? 1 : 0); }
    static void selectColumn(TDBGrid* grid, const char* field)
    {
        grid->SetSelectedColumn(grid->Columns().FindColumnByField(QString::fromLatin1(field)));
    }
    // Holds the PDFs and template files of one test. It is a fixture member, so the directory is
    // removed with its contents when the fixture is destroyed.
    QTemporaryDir m_files;
};

// Follows one new bill from no lines to two. The row count includes a row still in its insert
// state, because such a row is on screen before RecordCount knows it.
TEST_P(BillGridTest, EnterAndDownAppendRowsOnlyAfterAFilledLastRow)
{
    auto form = make();
    form->Append();
    TDBGrid* grid = form->DetailGrid();
    TDataSet& lines = form->datasetDetail;
    key(grid, Qt::Key_Down);
    ASSERT_EQ(shownRows(lines), 1) << "entering an empty grid starts a row";
    // A product and a quantity make the row count as filled. Without them Enter and Down would add
    // nothing, which is what the second half of the test relies on.
    lines.FieldByName(QStringLiteral("ProdNo")).SetValue(QStringLiteral("P1"));
    lines.FieldByName(QStringLiteral("Qty")).SetValue(2);
    // Enter on the last editable column of a filled last row appends a row.
    selectColumn(grid, "Qty");
    key(grid, Qt::Key_Return);
    EXPECT_EQ(shownRows(lines), 2);
    // On the empty new row Enter only walks back to the first editable column.
    selectColumn(grid, "Qty");
    key(grid, Qt::Key_Return);
    EXPECT_EQ(shownRows(lines), 2);
    // The row count alone would not tell a key that did nothing from one that moved the cursor, so
    // the column is checked too.
    EXPECT_EQ(grid->SelectedColumn()->Index(), 0) << "back to the first editable column";
    // Down appends nothing while an empty new row exists anywhere.
    key(grid, Qt::Key_Down);
    EXPECT_EQ(shownRows(lines), 2);
    form->hide();
}

// A value typed into a line widens its column at once; the column never narrows that way.
TEST_P(BillGridTest, AValueTypedIntoALineWidensItsColumn)
{
    auto form = make();
    form->Append();
    key(form->DetailGrid(), Qt::Key_Down);
    TColumn* qty = form->DetailGrid()->Columns().FindColumnByField(QStringLiteral("Qty"));
    ASSERT_NE(qty, nullptr);
    // The width is forced below what ten digits need, so the growth can only come from the value
    // set next.
    qty->SetWidth(30);
    TField& typed = form->datasetDetail.FieldByName(QStringLiteral("Qty"));
    typed.SetValue(1234567890);
    const int widened = qty->Width();
    // The column has to hold the text in the grid's own font plus 16 pixels. The width is measured
    // at run time, since the font differs between machines.
    EXPECT_GE(widened, QFontMetrics(form->DetailGrid()->font()).horizontalAdvance(QStringLiteral("1234567890")) + 16);
    typed.SetValue(2);
    EXPECT_EQ(qty->Width(), widened) << "never narrower";
    form->hide();
}

// Sorting does more than reorder the view: it rewrites RowNo. By quantity 5, 7, 9 the rows become
// P2, P3, P1 with numbers 1 to 3. By product, now descending, they become P3, P2, P1. The save
// then has to store the new numbers, so row 1 in the table is P3.
TEST_P(BillGridTest, ATitleClickSortsTheLinesAndNumbersThemAgain)
{
    bill("TS0001", {{"P2", 5}, {"P1", 9}, {"P3", 7}});
    auto form = make();
    form->Query();
    form->Edit();
    TDataSet& lines = form->datasetDetail;
    // Reads number and product together, such as "1P2", so that a wrong order and a wrong number
    // both show. It walks the dataset itself and leaves the cursor at the end.
    const auto order = [&] {
        QStringList out;
        for (lines.First(); !lines.Eof(); lines.Next())
            out << lines.FieldByName(QStringLiteral("RowNo")).AsString() + lines.FieldByName(QStringLiteral("ProdNo")).AsString();
        return out;
    };
    form->GridTitleButtonClick(QStringLiteral("Qty"));
    EXPECT_EQ(order(), (QStringList{QStringLiteral("1P2"), QStringLiteral("2P3"), QStringLiteral("3P1")}));
    // The direction is the form's: another column after an ascending sort sorts descending.
    form->GridTitleButtonClick(QStringLiteral("ProdNo"));
    EXPECT_EQ(order(), (QStringList{QStringLiteral("1P3"), QStringLiteral("2P2"), QStringLiteral("3P1")}));
    form->GridTitleButtonClick(QStringLiteral("RowNo"));
    EXPECT_EQ(form->SortDirection(), QStringLiteral("DOWN")) << "the row number itself does not sort";
    form->Post();
    EXPECT_EQ(form->GetFormState(), FormStates::Browse) << (boxes.requests.isEmpty() ? "" : boxes.requests.last().text.toStdString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT ProdNo FROM TestBillRow WHERE RowNo = 1")).toString(), QStringLiteral("P3"));
    form->hide();
}

TEST_P(BillGridTest, ADetailRowLeftEmptyIsDroppedOnSave)
{
    // The column is added before the form is made, so that the form's lines have a Price field to
    // format and fill.
    direct(QStringLiteral("ALTER TABLE TestBillRow ADD Price FLOAT"));
    auto form = make();
    form->Append();
    form->datasetMaster.FieldByName(QStringLiteral("Memo")).SetValue(QStringLiteral("一张"));
    TDataSet& lines = form->datasetDetail;
    // With this format a price of 0 is shown as "0.00". A row counts as empty by what its cells
    // show, so the test needs a zero that is not displayed as a plain "0".
    lines.FieldByName(QStringLiteral("Price")).SetDisplayFormat(QStringLiteral("0.00"));
    // The values go in by field position: row number 1, product P1, quantity 5. The next two rows
    // have no product and a single zero each, one in the quantity and one in the price.
    lines.AppendRecord({Variant(), Variant(), 1, QStringLiteral("P1"), 5});
    lines.AppendRecord({Variant(), Variant(), Variant(), Variant(), 0}); // shows only "0"
    lines.AppendRecord({Variant(), Variant(), Variant(), Variant(), Variant(), 0.0}); // shows only "0.00"
    // Guards the test's own premises: if the format had no effect or the price had no column, the
    // third row would not be the case it is meant to be.
    ASSERT_EQ(lines.FieldByName(QStringLiteral("Price")).DisplayText(), QStringLiteral("0.00"));
    ASSERT_NE(form->DetailGrid()->Columns().FindColumnByField(QStringLiteral("Price")), nullptr);
    form->Post();
    EXPECT_EQ(form->GetFormState(), FormStates::Browse) << (boxes.requests.isEmpty() ? "" : boxes.requests.last().text.toStdString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TestBillRow")).toInt(), 1);
    form->hide();
}

// The sample form whose import relation also forbids new lines, as the relations of money do.
class BlockingImportForm : public TSampleBillForm {
public:
    // The base decides first and its answer is passed on unchanged. New lines are forbidden just
    // when a relation was found, so a bill without a source keeps whatever permission the form
    // had.
    bool CheckRelationKind(const QString& code, const QString& kind, int mode, QString& message, const QString& key) override
    {
        const bool found = TSampleBillForm::CheckRelationKind(code, kind, mode, message, key);
        if (found) DetailAppendAllowed = false;
        return found;
    }
};

// The same action is asked in three situations: a new bill with a line still empty, an empty line
// posted and left behind, and a bill that came from another. The isEnabled() calls recompute the
// state from the lines, so they must not change the dataset while looking.
TEST_P(BillGridTest, NewLinesWaitWhileAnEmptyNewLineExistsAndARelatedBillTakesNone)
{
    bill("TS0001", {{"P1", 5}});
    // A source number turns the stored bill into a related one. That becomes effective later, when
    // the bill is queried and edited; the new bill entered first has no source.
    direct(QStringLiteral("UPDATE TestBill SET ShiftToBN = 'PO01'"));
    auto form = make<BlockingImportForm>();
    TAction* add = form->Action(QStringLiteral("actAppendDetail"));
    TDataSet& lines = form->datasetDetail;
    form->Append();
    ASSERT_TRUE(add->isEnabled());
    EXPECT_TRUE(add->Execute());
    EXPECT_FALSE(add->isEnabled()) << "the new line is still empty";
    EXPECT_FALSE(add->Execute());
    EXPECT_EQ(shownRows(lines), 1);
    lines.FieldByName(QStringLiteral("ProdNo")).SetValue(QStringLiteral("P1"));
    EXPECT_TRUE(add->isEnabled()) << "a product fills the line";
    lines.FieldByName(QStringLiteral("Qty")).SetValue(2);
    // The current line is filled but not yet posted, and the action takes it as a full line and
    // starts the second one. That second line stays empty and is the one the next part is about.
    EXPECT_TRUE(add->Execute());
    EXPECT_EQ(shownRows(lines), 2);
    // An empty new line left behind keeps the action off, wherever the cursor stands.
    lines.Post();
    // The cursor moves to the filled first line, so an answer based on the current line alone
    // would wrongly enable the action.
    lines.First();
    EXPECT_FALSE(add->isEnabled());
    EXPECT_EQ(lines.State(), dsBrowse) << "asking posted nothing and moved nothing";
    EXPECT_EQ(lines.RecNo(), 1);
    form->Cancel();

    // A related bill's lines take neither new lines nor deletions.
    form->Query();
    form->Edit();
    ASSERT_EQ(form->GetFormState(), FormStates::Edit);
    // Confirms that the relation was recognised. Otherwise the disabled actions below could have
    // some other cause.
    ASSERT_TRUE(form->IsEditLimited());
    EXPECT_FALSE(add->isEnabled());
    EXPECT_FALSE(form->Action(QStringLiteral("actDeleteDetail"))->isEnabled());
    key(form->DetailGrid(), Qt::Key_Down);
    EXPECT_EQ(shownRows(lines), 1) << "Down on the last line appends nothing";
    form->Cancel();
    // The next new bill is no related bill.
    form->Append();
    // The ban set by the related bill has to be lifted when the next new bill starts; a form that
    // kept the flag would refuse lines here.
    EXPECT_TRUE(add->isEnabled());
    key(form->DetailGrid(), Qt::Key_Down);
    EXPECT_EQ(shownRows(lines), 1) << "entering the empty grid starts its first line";
    form->hide();
}

// The sample form that saves a head without lines.
class HeadOnlyForm : public TSampleBillForm {
protected:
    // The empty body leaves out the base form's step before posting. In the mode that reads no
    // lines the detail dataset is empty, and the save of the head has to get through all the same.
    void BeforePost() override {}
};

// Mode 1 puts the lines' grid on the master panel, mode 0 hides grid and detail panel, and mode 2
// shows both in their usual place. The delicate part is the save in mode 1: the detail dataset is
// open and empty, and that must not be taken for a bill whose two lines were deleted.
TEST_P(BillGridTest, TheBillModeDecidesWhereTheLinesStandAndWhetherTheyAreReadAndSaved)
{
    bill("TS0001", {{"P1", 5}, {"P2", 7}});
    auto form = make<HeadOnlyForm>();
    TDBGrid* grid = form->DetailGrid();
    // The original parent is remembered because the grid is moved to another panel, and each
    // return is compared with this very widget.
    QWidget* home = grid->parentWidget();
    // The lines lie on the first detail page, "明细记录".
    QWidget* sheet = form->PgCtlDetail()->widget(0);
    EXPECT_EQ(sheet->objectName(), QStringLiteral("TabSheet1"));
    EXPECT_EQ(form->PgCtlDetail()->tabText(0), QStringLiteral("明细记录"));
    EXPECT_NE(qobject_cast<TDetailPageControl*>(form->PgCtlDetail()), nullptr) << "the pages draw their own tabs";
    EXPECT_TRUE(sheet->isAncestorOf(grid));
    EXPECT_TRUE(form->panDetail()->isAncestorOf(grid));
    form->SetBillMode(1);
    // isVisibleTo asks whether the widget would show with the form, so the answer does not depend
    // on the state of the form's own window.
    EXPECT_FALSE(form->panDetail()->isVisibleTo(form.get()));
    EXPECT_EQ(grid->parentWidget(), form->panSingleTable()) << "the lines' grid on the master panel";
    EXPECT_TRUE(grid->isVisibleTo(form.get()));
    form->Query();
    EXPECT_TRUE(form->datasetDetail.Active());
    EXPECT_EQ(form->datasetDetail.RecordCount(), 0) << "the master alone reads no lines";
    form->Edit();
    form->datasetMaster.Edit();
    form->datasetMaster.FieldByName(QStringLiteral("Memo")).SetValue(QStringLiteral("只改表头"));
    form->Post();
    EXPECT_EQ(form->GetFormState(), FormStates::Browse) << (boxes.requests.isEmpty() ? "" : boxes.requests.last().text.toStdString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Memo FROM TestBill")).toString(), QStringLiteral("只改表头"));
    // The two stored lines survive a save made while the form held none of them, and the changed
    // memo above shows that the save did take place.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TestBillRow")).toInt(), 2) << "lines not read are not deleted";
    form->SetBillMode(0);
    EXPECT_EQ(grid->parentWidget(), home);
    EXPECT_FALSE(grid->isVisibleTo(form.get()));
    EXPECT_FALSE(form->panDetail()->isVisibleTo(form.get()));
    form->SetBillMode(2);
    EXPECT_EQ(grid->parentWidget(), home);
    EXPECT_TRUE(grid->isVisibleTo(form.get()));
    EXPECT_TRUE(form->panDetail()->isVisibleTo(form.get()));
    // The query made in mode 1 read no lines. Back in mode 2 the reload brings in both of them.
    form->ReloadCurrentBill();
    EXPECT_EQ(form->datasetDetail.RecordCount(), 2);
    form->hide();
}

// With the box checked, saving a new bill leads straight into the next one, with empty memo and no
// lines. The test never clears the box, and the later save of an edited bill still returns to
// browsing, so the bill count stays at 1.
TEST_P(BillGridTest, ContinuousInputOpensTheNextNewBillOnlyAfterANewOne)
{
    auto form = make();
    form->Append();
    EXPECT_TRUE(form->CheckPanel()->isVisible()) << "offered while a new bill is entered";
    form->ContAppendBox()->setChecked(true);
    form->datasetMaster.FieldByName(QStringLiteral("Memo")).SetValue(QStringLiteral("第一张"));
    form->datasetDetail.AppendRecord({Variant(), Variant(), 1, QStringLiteral("P1"), 2});
    form->Post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TestBill")).toInt(), 1);
    EXPECT_EQ(form->GetFormState(), FormStates::Append) << "the next new bill opens at once";
    EXPECT_TRUE(form->datasetMaster.FieldByName(QStringLiteral("Memo")).IsNull());
    EXPECT_TRUE(form->datasetDetail.IsEmpty());
    form->Cancel();
    EXPECT_FALSE(form->CheckPanel()->isVisible());
    // An edited bill saved goes back to browsing.
    form->Query();
    form->Edit();
    form->datasetMaster.Edit();
    form->datasetMaster.FieldByName(QStringLiteral("Memo")).SetValue(QStringLiteral("改过"));
    form->Post();
    EXPECT_EQ(form->GetFormState(), FormStates::Browse);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TestBill")).toInt(), 1);
    form->hide();
}

// The second line, with quantity 6, is current, and the lines hold 5, 6, nothing and 8. Filling
// everything gives 5,6,6,6; filling empty cells leaves the 8. The line above the current one is
// untouched in every case.
TEST_P(BillGridTest, FillDownCopiesTheCurrentLinesValueToTheLastLine)
{
    const struct {
        bool onlyEmpty, fireEvents;
        const char* want; // the quantities after the fill
        int changes;      // the quantity's change handler ran so often
    } cases[] = {
        {false, false, "5,6,6,6", 0},
        {true, false, "5,6,6,8", 0},
        {true, true, "5,6,6,8", 1},
        {false, true, "5,6,6,6", 3}, // the current line is set too
    };
    for (const auto& c : cases) {
        // The lines are removed before their bills, and both are written anew for each case, since
        // the save at the end of a case changes them.
        direct(QStringLiteral("DELETE FROM TestBillRow"));
        direct(QStringLiteral("DELETE FROM TestBill"));
        bill("TS0001", {{"P1", 5}, {"P2", 6}, {"P3", 0}, {"P4", 8}});
        // bill() takes whole numbers, so the empty quantity is made afterwards. A stored 0 would
        // be a value and not an empty cell.
        direct(QStringLiteral("UPDATE TestBillRow SET Qty = NULL WHERE ProdNo = 'P3'"));
        auto form = make();
        form->Query();
        form->Edit();
        TDataSet& lines = form->datasetDetail;
        int changes = 0;
        // The connection is held in a local declared after the form and the counter it refers to,
        // so it is destroyed before either of them.
        const auto counting = lines.FieldByName(QStringLiteral("Qty")).OnChange.connect([&](TField&) { ++changes; });
        lines.SetRecNo(2);
        selectColumn(form->DetailGrid(), "Qty");
        // The fixture's tables leave the names' case to the backend.
        ASSERT_EQ(form->GetGridCurrentField().toLower(), QStringLiteral("qty"));
        form->RepeatColumnValue(c.onlyEmpty, c.fireEvents);
        EXPECT_EQ(lines.RecNo(), 2) << "the current line stays current";
        QStringList got;
        for (lines.First(); !lines.Eof(); lines.Next()) got << lines.FieldByName(QStringLiteral("Qty")).AsString();
        EXPECT_EQ(got.join(u','), QString::fromLatin1(c.want)) << c.onlyEmpty << c.fireEvents;
        EXPECT_EQ(changes, c.changes) << c.onlyEmpty << c.fireEvents;
        form->Post();
        // Section 3 of "5,6,6,8" is its fourth value, the one expected for P4. The row is read
        // from the table to prove that the fill reached the save and not just the grid.
        EXPECT_EQ(scalar(QStringLiteral("SELECT Qty FROM TestBillRow WHERE ProdNo = 'P4'")).toString(),
                  QString::fromLatin1(c.want).section(u',', 3))
            << "the last line is saved with the others";
        form->hide();
    }
}

TEST_P(BillGridTest, ColumnsOfAKindTheOperatorMayNotSeeAreHidden)
{
    // The quantity right is taken away first, then the second user logs in, and the form is made
    // last, because make() copies the permission into the form and applies it there. TearDown
    // restores the login number.
    direct(QStringLiteral("UPDATE TAQ010 SET Num = 0, DeptList = '-1'"));
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    dm->LoginInfo.LoginID = 2;
    auto form = make();
    form->Append();
    EXPECT_FALSE(form->DetailGrid()->Columns().FindColumnByField(QStringLiteral("Qty"))->Visible());
    // The product column stays visible, which shows that the rule picks out quantities and does
    // not hide the whole grid.
    EXPECT_TRUE(form->DetailGrid()->Columns().FindColumnByField(QStringLiteral("ProdNo"))->Visible());
    form->hide();
}

// The sample form under a kind whose built-in tables name amounts of its lines.
class ReceiptKindForm : public TSampleBillForm {
public:
    // Changing the kind is enough to bring other built-in tables into play; the descriptor and the
    // tables of the sample form stay the same.
    QString GetBlKindNo() const override { return QStringLiteral("TBC001"); }
};

TEST_P(BillGridTest, AmountsTheKindsTablesNameAreHiddenByTheSameRuleAsTheDescriptorsQuantities)
{
    direct(QStringLiteral("ALTER TABLE TestBillRow ADD Price FLOAT"));
    // Money is withheld while quantities and costs are allowed, the reverse of the test before. So
    // Price has to disappear and Qty has to stay, and a mix-up of the two rights would fail both
    // checks.
    direct(QStringLiteral("UPDATE TAQ010 SET Money = 0, Num = 1, Cost = 1, DeptList = '-1'"));
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    dm->LoginInfo.LoginID = 2;
    // The same steps as in make(), without activating the window, since this test sends no keys.
    ReceiptKindForm form;
    form.setDataModule(dm.get());
    form.ObjectNo = seed::seeded::PurchaseReceiptObject;
    form.resize(760, 560);
    form.Initialize();
    form.Permission = dm->Permission;
    form.TakeRights(dm->Permission->RightsOn(form.ObjectNo));
    form.SetPope();
    form.ShowAsWindow();
    form.Append();
    const TDBGridColumns& columns = form.DetailGrid()->Columns();
    ASSERT_NE(columns.FindColumnByField(QStringLiteral("Price")), nullptr);
    EXPECT_FALSE(columns.FindColumnByField(QStringLiteral("Price"))->Visible()) << "money of the kind's lines";
    // The hiding is also recorded on the field, as a Tag of -1, and not on the grid column alone.
    EXPECT_EQ(form.datasetDetail.FieldByName(QStringLiteral("Price")).Tag(), -1);
    EXPECT_TRUE(columns.FindColumnByField(QStringLiteral("Qty"))->Visible()) << "quantities are visible";
    // A later state keeps the hidden amount hidden.
    form.Cancel();
    form.Append();
    EXPECT_FALSE(columns.FindColumnByField(QStringLiteral("Price"))->Visible());
    form.hide();
}

// Three prints in a row: one that fails, one that works and one that is refused. The permit and
// the record in TAF199 have to move together with a successful print, so the record count goes 0,
// 1, 1.
TEST_P(BillGridTest, APrintedBillHoldsItsNumberAndLinesAndUsesUpItsPermit)
{
    bill("TS0001", {{"P1", 5}, {"P2", 7}});
    auto form = make();
    form->Query();
    // Gives the kind a template for the length of the test. Without one, the print action would
    // ask about designing instead of printing.
    const FirstTemplate designed(*form);
    // A print that fails leaves the permit unused and records nothing.
    SetPrintToPdf(QStringLiteral("/nonexistent-folder/bill.pdf"));
    form->Action(QStringLiteral("actPrinter"))->Execute();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF199")).toInt(), 0);
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("未打印")));

    const QString pdf = m_files.filePath(QStringLiteral("bill.pdf"));
    SetPrintToPdf(pdf);
    form->Action(QStringLiteral("actPrinter"))->Execute();
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("TS0001"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("P1")) && text.contains(QStringLiteral("P2"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("办公")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF199 WHERE BlKindNo = 'TST001' AND BlNo = 'TS0001'")).toInt(), 1);
    // The next print needs a new permit; the preview does not.
    QFile::remove(pdf);
    form->Action(QStringLiteral("actPrinter"))->Execute();
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(boxes.requests.last().text.startsWith(QStringLiteral("单据TS0001已经被限制。")));
    QDialog* preview = PreviewShownBill(*form);
    ASSERT_NE(preview, nullptr);
    preview->show();
    EXPECT_FALSE(saveScreenshot(preview, QStringLiteral("sample-bill-print-preview")).isEmpty());
    preview->close();
    // The preview was shown and closed without adding a record, so looking at a bill does not
    // count as printing it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF199")).toInt(), 1);
    form->hide();
}

// Each case lists the exact boxes in their order. Answering no ends it after the question;
// answering yes leads either to the refusal box or to the designer. The print and preview wordings
// differ, down to a final full stop, and are compared in full.
TEST_P(BillGridTest, AKindWithoutTemplatesOffersTheDesignerAndWithoutTheDesignRightSendsTheUserToTheAdministrator)
{
    bill("TS0001", {{"P1", 5}});
    const QString pdf = m_files.filePath(QStringLiteral("none.pdf"));
    SetPrintToPdf(pdf);
    int designed = 0;
    // Stands in for the designer window: it counts the openings and closes as rejected. The runner
    // is shared by all designer forms and refers to a local counter, so it is cleared at the end
    // of the test.
    TvqPrintDesignForm::SetRunner([&](TvqPrintDesignForm&) {
        ++designed;
        return int(QDialog::Rejected);
    });
    const QString print = QStringLiteral("该单无任何打印套板可用于打印，是否进行打印设计？");
    const QString preview = QStringLiteral("该单无任何打印套板可用于打印预览，是否进行打印设计？");
    const struct {
        bool designRight;
        const char* action;
        int answer;
        QStringList boxes;
        int designed;
    } cases[] = {
        {false, "actPrinter", IDNO, {print}, 0},
        {false, "actPrinter", IDYES, {print, QStringLiteral("无打印设计权限，请与管理员联系。")}, 0},
        {false, "actPreview", IDYES, {preview, QStringLiteral("无打印设计权限，请与管理员联系")}, 0},
        {true, "actPrinter", IDNO, {print}, 0},
        {true, "actPrinter", IDYES, {print}, 1},
        {true, "actPreview", IDYES, {preview}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.action) + (c.designRight ? " with the design right" : ""));
        // The print handle of the object also names the designer.
        direct(QStringLiteral("UPDATE TAQ003 SET ButtonMark = '%1' WHERE HandleNo = '207'")
                   .arg(c.designRight ? QStringLiteral("actPrinter,ActMenuPrint,actPreview,actPrintDesign")
                                      : QStringLiteral("actPrinter,ActMenuPrint,actPreview")));
        // The form is made anew after the rights row was changed, since make() is where the form
        // takes its rights.
        auto form = make();
        form->Query();
        ASSERT_EQ(form->Action(QStringLiteral("actPrintDesign"))->isVisible(), c.designRight);
        designed = 0;
        boxes.requests.clear();
        // One queued answer serves the question about designing. A second box, the refusal, gets
        // the fixture's OK.
        boxes.answers = {c.answer};
        form->Action(QString::fromLatin1(c.action))->Execute();
        QStringList told;
        for (const auto& r : boxes.requests) told << r.text;
        EXPECT_EQ(told, c.boxes);
        if (told.size() > 1) EXPECT_EQ(boxes.requests[1].caption, form->GetPhrase(7008));
        EXPECT_EQ(designed, c.designed);
        EXPECT_FALSE(QFile::exists(pdf)) << "nothing prints on a plain layout";
        EXPECT_EQ(form->findChild<QDialog*>(QStringLiteral("PrintPreview")), nullptr);
        form->hide();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF199")).toInt(), 0);
    TvqPrintDesignForm::SetRunner({});
}

// The three templates differ by one mark each: the first is for effective bills, the second is
// plain, and the third is marked IfBillPrint. The third is never offered although its Ord is
// lowest, and the other two appear by Ord, so the plain one is preselected.
TEST_P(BillGridTest, AKindWithStoredTemplatesPrintsWithTheChosenOne)
{
    bill("TS0001", {{"P1", 5}});
    // The state is set so that the bill does not count as effective, which is what makes the first
    // case refuse after the dialog was accepted.
    direct(QStringLiteral("UPDATE TestBill SET BlProcStateNo = 'STA'"));
    direct(QStringLiteral("INSERT INTO TAF200 (BlStyle, SuiteName, Ord, IfInurePrint, IfBillPrint) VALUES "
                          "('TST001', '生效单据', 2, 1, 0), ('TST001', '标准', 1, 0, 0), ('TST001', '设计稿', 0, 0, 1)"));
    auto form = make();
    form->Query();
    const QString pdf = m_files.filePath(QStringLiteral("chosen.pdf"));
    SetPrintToPdf(pdf);
    // Asking for three copies still yields one print and one record, along with a message. A
    // cancelled dialog says nothing, and the empty text in the table stands for that silence.
    const struct {
        const char* name;
        bool accept;
        int copies;
        bool printed;
        const char* told; // the last box, or "" for none
    } cases[] = {
        {"生效单据", true, 1, false, "单据未生效，不能打印！"}, // the bill is not effective
        {"标准", false, 1, false, ""},                        // cancelled
        {"标准", true, 3, true, "每次只能打印一份"},           // one copy, and told so
    };
    QStringList offered;
    QString shownFirst;
    for (const auto& c : cases) {
        boxes.requests.clear();
        QFile::remove(pdf);
        // Notes what the dialog offers before changing the selection, because after setCurrentText
        // the preselected name would be lost.
        TvqPrintDialog::SetRunner([&](TvqPrintDialog& dialog) {
            offered = dialog.TemplateNames;
            shownFirst = dialog.TemplateBox()->currentText();
            dialog.TemplateBox()->setCurrentText(QString::fromUtf8(c.name));
            dialog.SetCopies(c.copies);
            return c.accept ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        // Records are compared as a difference, so each case stands on its own whatever the
        // earlier ones stored.
        const int before = scalar(QStringLiteral("SELECT COUNT(*) FROM TAF199")).toInt();
        form->Action(QStringLiteral("actPrinter"))->Execute();
        EXPECT_EQ(QFile::exists(pdf), c.printed) << c.name;
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF199")).toInt() - before, c.printed ? 1 : 0) << c.name;
        const QString told = boxes.requests.isEmpty() ? QString() : boxes.requests.last().text;
        EXPECT_TRUE(QString::fromUtf8(c.told).isEmpty() ? told.isEmpty() : told.startsWith(QString::fromUtf8(c.told)))
            << c.name << " " << told.toStdString();
    }
    TvqPrintDialog::SetRunner({});
    EXPECT_EQ(offered, (QStringList{QStringLiteral("标准"), QStringLiteral("生效单据")})) << "in their order, not the designer's";
    EXPECT_EQ(shownFirst, QStringLiteral("标准"));
    form->hide();
}

// The layout is made from the form, given an extra cell, stored, and then used by the ordinary
// print action. The note appears in no bill data, so finding it in the PDF proves that the stored
// template was drawn and not a fresh layout.
TEST_P(BillGridTest, AStoredTemplateWithContentDrawsTheBill)
{
    bill("TS0001", {{"P1", 5}, {"P2", 7}});
    auto form = make();
    form->Query();
    // What the form puts on its status strip lays out under the lines.
    auto* maker = new QLabel(QStringLiteral("制单人：测试"), form->panStatusBar());
    maker->setObjectName(QStringLiteral("labMaker"));
    // The first template laid out from the form, as the designer makes it, with a note of its own.
    auto laidOut = form->CreatePrintTemplate();
    form->FillPrintTemplate(*laidOut);
    print::TDataTableElement* lines = laidOut->GetDetailTable();
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->ViewName, QStringLiteral("TestBillRow"));
    EXPECT_EQ(lines->Description, QStringLiteral("明细记录")) << "the lines' page names their table";
    const print::TElement* status = laidOut->FindElementByName(QStringLiteral("labMaker"));
    ASSERT_NE(status, nullptr);
    // Positions are in hundredths of a millimetre, so the label has to stand at least 95 mm down
    // the page, below the lines.
    EXPECT_GE(status->Top(), 9500);
    EXPECT_EQ(laidOut->MasterName, QStringLiteral("TestBill"));
    auto* note = new print::TCellElement(false);
    note->TextContent = QStringLiteral("NOTE-OF-THE-TEMPLATE");
    note->SetBounds({800, 500, 8000, 900});
    laidOut->AddElement(note);
    laidOut->SaveToTable(QStringLiteral("标准"));

    // Accepts the dialog as it opens. Just one template is stored, so the preselected one is the
    // right one.
    TvqPrintDialog::SetRunner([](TvqPrintDialog&) { return int(QDialog::Accepted); });
    const QString pdf = m_files.filePath(QStringLiteral("template.pdf"));
    SetPrintToPdf(pdf);
    form->Action(QStringLiteral("actPrinter"))->Execute();
    const QString text = pdfText(pdf);
    for (const char* want : {"NOTE-OF-THE-TEMPLATE", "TS0001", "P1", "P2"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(want))) << want << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("办公")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF199 WHERE BlNo = 'TS0001'")).toInt(), 1);

    QDialog* preview = PreviewShownBill(*form);
    ASSERT_NE(preview, nullptr);
    preview->show();
    EXPECT_FALSE(saveScreenshot(preview, QStringLiteral("sample-bill-template-preview")).isEmpty());
    preview->close();
    TvqPrintDialog::SetRunner({});
    form->hide();
}

TEST_P(BillGridTest, TheDesignersToolPanelChangesTheSelectedCellAndAddsMasterFieldsAndTotals)
{
    bill("TS0001", {{"P1", 5}, {"P2", 7}});
    const QString pdf = m_files.filePath(QStringLiteral("totals.pdf"));
    SetPrintToPdf(pdf);
    auto form = make();
    form->Query();
    // The whole design session runs inside this function in place of the user. It returns a value,
    // so GoogleTest's ASSERT macros cannot be used in it, and a missing cell ends the session with
    // a plain return.
    TvqPrintDesignForm::SetRunner([&](TvqPrintDesignForm& d) {
        print::TBillPrintTemplate& t = *d.Template();
        TDesignPanel* panel = d.Panel();
        auto* cell = dynamic_cast<print::TCellElement*>(panel->AddNewElement(QStringLiteral("TCellElement")));
        if (!cell) return int(QDialog::Rejected);
        EXPECT_EQ(d.CurrentElement(), cell);
        d.FontSizeBox()->setCurrentText(QStringLiteral("14"));
        // Setting the combo box is followed by an explicit ApplyProperty, whose number names the
        // property to take over: 9 goes with the font size and 12 with the alignment further down.
        d.ApplyProperty(9);
        d.BorderButton(1)->click(); // the bottom border on
        d.AlignBox()->setCurrentIndex(2);
        d.ApplyProperty(12);
        EXPECT_EQ(cell->FontSize, 14);
        EXPECT_TRUE(cell->BottomVisible);
        EXPECT_EQ(cell->Alignment, 2);
        // A head cell's change goes to its whole head row.
        print::TRowElement* head = t.GetDetailTable()->HeadRow();
        panel->SelectElement(head->Child(0));
        // setChecked emits no clicked signal, unlike the click() used for the bottom border, so
        // the change is applied by hand afterwards.
        d.BorderButton(2)->setChecked(false);
        d.ApplyProperty(2);
        for (int i = 0; i < head->ChildCount(); ++i) EXPECT_FALSE(dynamic_cast<print::TCellElement*>(head->Child(i))->TopVisible);

        // A total of the lines, printed where the table's page ends.
        t.GetDetailTable()->DataSet()->FieldByName(QStringLiteral("Qty")).SetDisplayLabel(QStringLiteral("数量"));
        TSelectAddItemsDlg::SetRunner([&](TSelectAddItemsDlg& dlg) {
            EXPECT_EQ(dlg.FieldNames().join(u',').toLower(), QStringLiteral("qty")) << "numeric fields with a label of their own";
            for (QCheckBox* box : dlg.Boxes()) box->setChecked(true);
            return int(QDialog::Accepted);
        });
        d.AddTotals();
        // The total is the last element added. Its text is 5 + 7 = 12, and it shares the table's
        // group name, which ties it to that table.
        auto* sum = dynamic_cast<print::TCaleCellElement*>(t.GetElement(t.ElementCount() - 1));
        EXPECT_TRUE(sum && sum->TextContent == QStringLiteral("12") && sum->GroupName == t.GetDetailTable()->GroupName);
        d.findChild<QPushButton*>(QStringLiteral("btnPrint"))->click();
        EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("数量:"))) << pdfText(pdf).toStdString();
        EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("12")));

        // Two master fields: a label and a value each, undone in one step.
        t.MasterDataSet().FieldByName(QStringLiteral("Memo")).SetDisplayLabel(QStringLiteral("摘要"));
        t.MasterDataSet().FieldByName(QStringLiteral("BlNo")).SetDisplayLabel(QStringLiteral("单号"));
        QStringList offered;
        TSelectAddItemsDlg::SetRunner([&](TSelectAddItemsDlg& dlg) {
            offered = dlg.FieldNames();
            for (QCheckBox* box : dlg.Boxes()) box->setChecked(true);
            return int(QDialog::Accepted);
        });
        // Two fields with a label and a value each add four elements. They come in pairs, so the
        // element at "before" is the label for BlNo and the next one is its value.
        const int before = t.ElementCount();
        d.AddMasterFields();
        TSelectAddItemsDlg::SetRunner({});
        EXPECT_EQ(offered, (QStringList{QStringLiteral("BlNo"), QStringLiteral("Memo")})) << "fields with a label of their own";
        EXPECT_EQ(t.ElementCount(), before + 4);
        auto* value = dynamic_cast<print::TCellElement*>(t.GetElement(before + 1));
        EXPECT_TRUE(value && value->TextRef == QStringLiteral("BlNo") && value->TextContent == QStringLiteral("TS0001"));
        // One undo removes all four elements, so adding the fields counts as a single step however
        // many were chosen.
        panel->Undo();
        EXPECT_EQ(d.Template()->ElementCount(), before);
        return int(QDialog::Rejected);
    });
    // Closing the changed design asks whether to save it. The answer no has to leave TAF200 empty,
    // while the print made from the designer still counts in TAF199.
    boxes.fallback = IDNO; // leave without saving
    DesignBillPrint(*form, QVariant());
    TvqPrintDesignForm::SetRunner({});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF200")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF199 WHERE BlNo = 'TS0001'")).toInt(), 1) << "the designer's print is recorded";
    form->hide();
}

// The dialog is set up for 5 pages with page 3 current. So "all" gives 1 to 5 and "current" gives
// 3 to 3. The refused ranges are one each: 3-2 runs backwards, 0-2 starts before the first page,
// 2-9 ends after the last.
TEST(PageBetweenDlgTest, TheRangeIsAllTheCurrentPageOrTwoNumbersWithinThePages)
{
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter scope{&boxes};
    const struct {
        int choice; // 0 all, 1 current, 2 range
        const char *from, *to;
        bool accepted;
        int first, last;
    } cases[] = {
        {0, "", "", true, 1, 5}, {1, "", "", true, 3, 3}, {2, "2", "4", true, 2, 4},
        {2, "3", "2", false, 0, 0}, {2, "0", "2", false, 0, 0}, {2, "2", "9", false, 0, 0},
    };
    for (const auto& c : cases) {
        TPageBetweenDlg dlg;
        dlg.Setup(5, 3);
        EXPECT_TRUE(dlg.AllButton()->isChecked());
        EXPECT_FALSE(dlg.FromBox()->isEnabled());
        (c.choice == 0 ? dlg.AllButton() : c.choice == 1 ? dlg.CurrentButton() : dlg.RangeButton())->setChecked(true);
        // The two boxes start disabled, so they are filled after the range button has been chosen.
        if (c.choice == 2) {
            dlg.FromBox()->setText(QString::fromLatin1(c.from));
            dlg.ToBox()->setText(QString::fromLatin1(c.to));
        }
        boxes.requests.clear();
        TPageBetweenDlg::SetRunner([](TPageBetweenDlg&) { return int(QDialog::Accepted); });
        EXPECT_EQ(dlg.Execute(), c.accepted) << c.from << "-" << c.to;
        TPageBetweenDlg::SetRunner({});
        if (!c.accepted) {
            ASSERT_FALSE(boxes.requests.isEmpty());
            EXPECT_EQ(boxes.requests.last().text, QStringLiteral("请选择正确的页码范围。"));
            continue;
        }
        int first = 0, last = 0;
        dlg.GetRange(first, last);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
    }
}

// The preview holds two bills, one of them barred from printing. Pressing print narrows it to the
// permitted bill for that print and then restores it, so the count is 2 pages, 1 on offer, and 2
// again. Cancelling the page dialog must store no record.
TEST_P(BillGridTest, APreviewNarrowedToThePermittedBillsPrintsTheChosenPagesAndShowsAllAgain)
{
    bill("TS0001", {{"P1", 5}});
    bill("TS0002", {{"P2", 7}});
    // A permit row with mark 0 bars TS0002. TS0001 has no such row and may be printed.
    direct(QStringLiteral("INSERT INTO TAF198 (BlKindNo, BlNo, AdmissMark) VALUES ('TST001', 'TS0002', 0)"));
    auto form = make();
    form->Query();
    auto laidOut = form->CreatePrintTemplate();
    form->FillPrintTemplate(*laidOut);
    laidOut->SaveToTable(QStringLiteral("标准"));
    TvqPrintDialog::SetRunner([](TvqPrintDialog&) { return int(QDialog::Accepted); });
    // The preview is given bill numbers and calls this to bring each bill onto the form. It
    // answers whether the bill was found in the result list.
    const auto show = [&](const QString& key) { return form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(key)); };
    QDialog* preview = PreviewShownBills(*form, {QStringLiteral("TS0001"), QStringLiteral("TS0002")}, show);
    ASSERT_NE(preview, nullptr);
    preview->show();
    auto* widget = preview->findChild<QPrintPreviewWidget*>(QStringLiteral("PrintPreview"));
    ASSERT_NE(widget, nullptr);
    // Lays the pages out at once, so the page count can be read without waiting for the event
    // loop.
    widget->updatePreview();
    EXPECT_EQ(widget->pageCount(), 2);
    const QString pdf = m_files.filePath(QStringLiteral("narrowed.pdf"));
    SetPrintToPdf(pdf);
    int offeredPages = 0;
    bool cancel = true;
    // The page limit is read from the "to" box, which the dialog fills itself. The cancel flag is
    // captured by reference, so one runner serves the refusing press and the accepting one.
    TPageBetweenDlg::SetRunner([&](TPageBetweenDlg& dlg) {
        offeredPages = dlg.ToBox()->text().toInt();
        return cancel ? int(QDialog::Rejected) : int(QDialog::Accepted);
    });
    auto* print = preview->findChild<QPushButton*>(QStringLiteral("btnPrint"));
    print->click();
    EXPECT_EQ(offeredPages, 1) << "narrowed to the permitted bill";
    EXPECT_TRUE(boxes.requests.last().text.startsWith(QStringLiteral("以下单据已被限制:\rTS0002")));
    EXPECT_FALSE(QFile::exists(pdf)) << "cancelled";
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF199")).toInt(), 0);
    cancel = false;
    print->click();
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("TS0001")) && !text.contains(QStringLiteral("TS0002"))) << text.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF199 WHERE BlNo = 'TS0001'")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF199 WHERE BlNo = 'TS0002'")).toInt(), 0);
    EXPECT_EQ(widget->pageCount(), 2) << "all the bills again";
    TPageBetweenDlg::SetRunner({});
    TvqPrintDialog::SetRunner({});
    preview->close();
    form->hide();
}

// The designer's note cell among the template's elements.
print::TCellElement* noteIn(print::TPrintTemplate& t)
{
    // Finds the note by its text and returns null if there is none. Callers look it up again after
    // an undo, a redo or an import instead of keeping the pointer from before.
    for (int i = 0; i < t.ElementCount(); ++i)
        if (auto* c = dynamic_cast<print::TCellElement*>(t.GetElement(i)); c && c->TextContent == QStringLiteral("DESIGNED-NOTE")) return c;
    return nullptr;
}

// One session of the designer from a new layout to a stored template, then a print with it, then a
// second session that opens it. The position reached by dragging is carried through all three, so
// it also proves that the stored template keeps it.
TEST_P(BillGridTest, ThePrintDesignerLaysOutMovesUndoesAndSavesATemplateThatThenPrints)
{
    bill("TS0001", {{"P1", 5}});
    auto form = make();
    form->Query();
    int moved = -1;
    TvqPrintDesignForm::SetRunner([&](TvqPrintDesignForm& d) {
        EXPECT_EQ(d.StatusLabel()->text(), QStringLiteral("新建套版"));
        print::TBillPrintTemplate& t = *d.Template();
        EXPECT_NE(t.GetDetailTable(), nullptr) << "laid out from the form";
        TDesignPanel* panel = d.Panel();
        auto* cell = dynamic_cast<print::TCellElement*>(panel->AddNewElement(QStringLiteral("TCellElement")));
        if (!cell) return int(QDialog::Rejected);
        cell->TextContent = QStringLiteral("DESIGNED-NOTE");
        cell->SetWidth(6000);
        const int left = cell->Left();
        // The press lands one millimetre inside the cell's left and top edges, converted from
        // hundredths of a millimetre to pixels. The cell was widened beforehand, so the point is
        // well within it.
        const QPoint at(print::MM100ToPixels(left + 100), print::MM100ToPixels(cell->Top() + 100));
        QTest::mousePress(panel, Qt::LeftButton, {}, at);
        QTest::mouseMove(panel, at + QPoint(1, 1)); // less than a millimetre: nothing moves
        EXPECT_EQ(cell->Left(), left);
        // The 38 pixels do not make an exact centimetre. Moves are rounded to whole millimetres,
        // so the cell ends exactly 1000 units, 10 mm, to the right.
        QTest::mouseMove(panel, at + QPoint(38, 0));
        QTest::mouseRelease(panel, Qt::LeftButton, {}, at + QPoint(38, 0));
        moved = cell->Left();
        EXPECT_EQ(moved, left + 1000) << "one centimetre, on whole millimetres";
        // The drag is undone and redone as one step, although the mouse moved twice between press
        // and release.
        panel->Undo();
        EXPECT_EQ(noteIn(t) ? noteIn(t)->Left() : -1, left);
        panel->Redo();
        EXPECT_EQ(noteIn(t) ? noteIn(t)->Left() : -1, moved);
        EXPECT_FALSE(saveScreenshot(&d, QStringLiteral("print-design-window")).isEmpty());
        // Has to be in place before the button is pressed, because a template without a name yet
        // asks for one when it is saved.
        TvqTemplateSaveDlg::SetRunner([](TvqTemplateSaveDlg& dlg) {
            dlg.SetName(QStringLiteral("设计的套板"));
            return int(QDialog::Accepted);
        });
        d.findChild<QPushButton*>(QStringLiteral("BitBtn13"))->click(); // a new template is saved as
        EXPECT_EQ(d.StatusLabel()->text(), QStringLiteral("当前套版：设计的套板"));
        EXPECT_FALSE(panel->CanUndo()) << "nothing left unsaved";
        // Exported to a file and imported under the file's name.
        const QString file = m_files.filePath(QStringLiteral("副本"));
        // For saving, the chosen name has no extension and the export has to add ".Prt"; for
        // opening, the full name is given. The import then stores the template under the bare file
        // name.
        TvqPrintDesignForm::SetFileChooser([&](bool save, const QString&) { return save ? file : file + QStringLiteral(".Prt"); });
        d.ExportTemplate();
        EXPECT_TRUE(QFile::exists(file + QStringLiteral(".Prt")));
        d.ImportTemplate();
        TvqPrintDesignForm::SetFileChooser({});
        EXPECT_EQ(d.StatusLabel()->text(), QStringLiteral("当前套版：副本"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF200 WHERE BlStyle = 'TST001' AND SuiteName = '副本'")).toInt(), 1);
        EXPECT_TRUE(noteIn(t) != nullptr) << "the imported template is the designed one";
        return int(QDialog::Accepted);
    });
    DesignBillPrint(*form, QVariant()); // the design right is not among the sample object's operations
    TvqTemplateSaveDlg::SetRunner({});
    // The stored row has IfBillPrint 0, so the print dialog offers it. A mark of 1 would keep it
    // out of the list.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF200 WHERE BlStyle = 'TST001' AND SuiteName = '设计的套板' AND IfBillPrint = 0")).toInt(), 1);

    TvqPrintDialog::SetRunner([](TvqPrintDialog&) { return int(QDialog::Accepted); });
    const QString pdf = m_files.filePath(QStringLiteral("designed.pdf"));
    SetPrintToPdf(pdf);
    form->Action(QStringLiteral("actPrinter"))->Execute();
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("DESIGNED-NOTE")) && text.contains(QStringLiteral("TS0001"))) << text.toStdString();
    TvqPrintDialog::SetRunner({});

    // The next design opens the stored template.
    TvqPrintDesignForm::SetRunner([&](TvqPrintDesignForm& d) {
        // Two templates are stored by now, the saved one and the imported copy. The designer opens
        // the first saved, and the note stands where the drag had left it.
        EXPECT_EQ(d.StatusLabel()->text(), QStringLiteral("当前套版：设计的套板"));
        print::TCellElement* note = noteIn(*d.Template());
        EXPECT_TRUE(note && note->Left() == moved);
        return int(QDialog::Rejected);
    });
    DesignBillPrint(*form, QVariant()); // the design right is not among the sample object's operations
    TvqPrintDesignForm::SetRunner({});
    form->hide();
}

// Three presses of the same button in one open preview: printed, refused, printed again. The
// permit is looked up at each press, since a grant made in the table takes effect without
// reopening the preview.
TEST_P(BillGridTest, PrintingFromThePreviewFollowsThePermitRule)
{
    bill("TS0001", {{"P1", 5}});
    auto form = make();
    form->Query();
    const FirstTemplate designed(*form);
    const QString pdf = m_files.filePath(QStringLiteral("preview.pdf"));
    SetPrintToPdf(pdf);
    QDialog* preview = PreviewShownBill(*form);
    ASSERT_NE(preview, nullptr);
    auto* print = preview->findChild<QPushButton*>(QStringLiteral("btnPrint"));
    ASSERT_NE(print, nullptr);
    const auto records = [this] { return scalar(QStringLiteral("SELECT COUNT(*) FROM TAF199 WHERE BlNo = 'TS0001'")).toInt(); };
    print->click();
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("TS0001")));
    EXPECT_EQ(records(), 1);
    // Printed once: the next press is refused until a permit is granted.
    QFile::remove(pdf);
    print->click();
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(records(), 1);
    EXPECT_TRUE(boxes.requests.last().text.startsWith(QStringLiteral("以下单据已被限制:\rTS0001")));
    // An UPDATE changes a row that exists already, so this relies on the first print having left a
    // permit row for the bill.
    direct(QStringLiteral("UPDATE TAF198 SET AdmissMark = 1 WHERE BlNo = 'TS0001'"));
    print->click();
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(records(), 2);
    preview->close();
    form->hide();
}

// One bill as the lock test sees it: its master and its lines, in memory.
struct ShownBill {
    TDataSet master, detail;
    // Each pair is one line: the quantity moved in or out, then the quantity carried on. Only the
    // first ten characters of the day are used, so a time part such as "T00:00:00" is dropped.
    ShownBill(const char* kind, const char* no, const char* day, std::initializer_list<std::pair<int, int>> movedTurned,
              int invoiceVerified = 0)
    {
        master.CreateField("ComNo", ftString, 20);
        master.CreateField("OperationDt", ftDateTime);
        master.CreateField("InvVerifyNo", ftInteger);
        master.CreateDataSet();
        master.AppendRecord({QStringLiteral("01"), Variant(DateTime::fromQDate(QDate::fromString(QString::fromLatin1(day).left(10), Qt::ISODate))),
                             invoiceVerified});
        for (const char* f : {"BlKindNo", "BlNo"}) detail.CreateField(f, ftString, 20);
        detail.CreateField("AddupOutInNum", ftInteger);
        detail.CreateField("AddupTurnNum", ftInteger);
        detail.CreateDataSet();
        for (const auto& [moved, turned] : movedTurned)
            detail.AppendRecord({QString::fromLatin1(kind), QString::fromLatin1(no), moved, turned});
    }
};

// Each locked case has a single reason, and the others show where the reason ends: a pool entry
// with number '0' and no payment is not locked, and with March 2006 closed, 31 March is locked and
// 1 April is not.
TEST_P(BillGridTest, ABillPaidVerifiedPostedInAClosedMonthOrCarriedOnIsReadOnly)
{
    direct(QStringLiteral("INSERT INTO TCC010 (BlKindNo, BlNo, MoneyVerifyNo, PayBN) VALUES ('TBC003', 'V1', 'MV9', ''), "
                          "('TBC001_3', 'P1', '', 'FK1'), ('TBC001', 'F1', '0', '')"));
    direct(QStringLiteral("INSERT INTO TCC013 (BlKindNo, BlNo, OutAccountNo) VALUES ('TBC003_3', 'O1', 'PZ1')"));
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, OperationCheckoutState) VALUES ('01', 2006, 3, 1)"));
    const struct {
        const char* kind;
        const char* no;
        const char* day;
        std::initializer_list<std::pair<int, int>> lines;
        int invoice;
        bool modifiable;
        bool readOnly;
    } cases[] = {
        {"TBC003", "V1", "2006-05-02T00:00:00", {{0, 0}}, 0, true, true},     // money verified
        {"TBC001_3", "P1", "2006-05-02T00:00:00", {{0, 0}}, 0, true, true},   // paid
        {"TBC001", "F1", "2006-05-02T00:00:00", {{0, 0}}, 0, true, false},    // a pool entry, neither
        {"TBC003_3", "O1", "2006-05-02T00:00:00", {{0, 0}}, 0, true, true},   // posted
        {"TBA001", "A1", "2006-03-31T00:00:00", {{0, 0}}, 0, true, true},     // in the closed month
        {"TBA001", "A2", "2006-04-01T00:00:00", {{0, 0}}, 0, true, false},
        {"TBC002", "C1", "2006-05-02T00:00:00", {{0, 0}, {0, 2}}, 0, true, true}, // a line carried on
        {"TBC002", "C2", "2006-05-02T00:00:00", {{0, 0}}, 1, true, true},     // the invoice verified
        {"TBC013", "D1", "2006-05-02T00:00:00", {{3, 3}}, 1, true, false},    // not walked
        {"TBC002", "C3", "2006-05-02T00:00:00", {{0, 0}}, 0, false, true},    // the form refuses changes
    };
    for (const auto& c : cases) {
        ShownBill bill(c.kind, c.no, c.day, c.lines, c.invoice);
        // The checker gets no datasets of its own, just the connection. The bill comes with the
        // call, and the form's answer as a function.
        TCheckFields check(nullptr, QString(), nullptr, &dm->DBConn);
        EXPECT_EQ(check.IsBillReadOnly(&bill.master, &bill.detail, [&] { return c.modifiable; }), c.readOnly) << c.kind << " " << c.no;
    }
    TDataSet closed;
    closed.CreateField("ComNo", ftString, 20);
    closed.CreateDataSet();
    TCheckFields check(nullptr, QString(), nullptr, &dm->DBConn);
    // The dataset is open but has no record. The result is false even though the form's function
    // refuses changes, so the missing bill is settled first.
    EXPECT_FALSE(check.IsBillReadOnly(&closed, nullptr, [] { return false; })) << "no shown bill";
}

// The quantity is traced over two steps: the return's row mark leads to the receipt row, and that
// row's marks lead to the order row. There 8 of 10 are carried on, so at most 2 more fit. Lowering
// a return from 5 to 3 uses up those 2; lowering it to 2 would make 8 + 3 = 11.
TEST_P(BillGridTest, AReturnGivesBackNoMoreThanItsGrandSourceRowsCarriedOn)
{
    // The order (grand source) line carried 8 of 10 into receipt R1 line 1; the return takes from R1.
    direct(QStringLiteral("CREATE TABLE TestOrderRow (BlKindNo VARCHAR(20), BlNo VARCHAR(20), RowMark VARCHAR(20), Num INTEGER, AddupTurnNum INTEGER)"));
    direct(QStringLiteral("CREATE TABLE TestReceiptRow (BlNo VARCHAR(20), RowMark VARCHAR(20), ShiftToBlKindNo VARCHAR(20), "
                          "ShiftToBN VARCHAR(20), ShiftToBlRowMark VARCHAR(20))"));
    direct(QStringLiteral("INSERT INTO TestOrderRow VALUES ('TBA001', 'O1', 'O1-1', 10, 8)"));
    direct(QStringLiteral("INSERT INTO TestReceiptRow VALUES ('R1', 'R1-1', 'TBA001', 'O1', 'O1-1')"));
    const struct {
        int mode;
        int oldNum, newNum;
        bool refused;
    } cases[] = {
        {0, 0, 50, false}, // a new return is not checked here
        {1, 5, 3, false},  // gives back 2: 8 + 2 fits 10
        {1, 5, 2, true},   // gives back 3
        {2, 2, 2, false},  // a deleted row gives back all of its 2
        {2, 3, 3, true},
    };
    for (const auto& c : cases) {
        TDataSet master, detail;
        master.CreateField("ShiftToBN", ftString, 20);
        master.CreateDataSet();
        master.AppendRecord({QStringLiteral("R1")});
        detail.CreateField("ShiftToBlRowMark", ftString, 20);
        detail.CreateField("Num", ftInteger);
        detail.CreateDataSet();
        detail.AppendRecord({QStringLiteral("R1-1"), c.oldNum});
        // Makes the appended quantity the stored one. The edit that follows then has an old and a
        // new value, and their difference is what the check works with.
        detail.UpdateBatch();
        detail.Edit();
        detail.FieldByName(QStringLiteral("Num")).SetValue(c.newNum);
        detail.Post();
        TCheckFields check(&master, QString(), &detail, &dm->DBConn);
        check.SourceTable = QStringLiteral("TestReceiptRow");
        check.GrandSourceTable = QStringLiteral("TestOrderRow");
        bool refused = false;
        try {
            check.CheckShiftNum(c.mode);
        } catch (const Exception& e) {
            // Compares the message too. A refusal for another reason counts as not refused and so
            // fails the cases that expect this one.
            refused = e.message() == QStringLiteral("数量超出了。");
        }
        EXPECT_EQ(refused, c.refused) << c.mode << " " << c.oldNum << " " << c.newNum;
    }
}

// Three independent checks of a save. For the source quantity the growth of a line counts and not
// its size: with 2 units left on O1-1, a line may go from 2 to 4 but not to 5, and a new line may
// hold 2 but not 3.
TEST_P(BillGridTest, ASourceRowsQuantityTheBusinessDateAndRepeatedValuesRefuseASave)
{
    // Order O1's line holds 10, of which 8 are carried on already.
    direct(QStringLiteral("CREATE TABLE TestSourceRow (BlNo VARCHAR(20), RowMark VARCHAR(20), Num INTEGER, AddupTurnNum INTEGER)"));
    direct(QStringLiteral("INSERT INTO TestSourceRow VALUES ('O1', 'O1-1', 10, 8), ('O1', 'O1-2', 5, 5)"));
    const struct {
        const char* row;
        int oldNum, newNum; // oldNum -1: a new line
        bool refused;
    } cases[] = {
        {"O1-1", -1, 2, false}, {"O1-1", -1, 3, true}, {"O1-1", 2, 4, false}, {"O1-1", 2, 5, true},
        {"O1-2", 4, 4, false}, // unchanged though the source is carried on in full
    };
    for (const auto& c : cases) {
        TDataSet detail;
        detail.CreateField("ShiftToBN", ftString, 20);
        detail.CreateField("ShiftToBlRowMark", ftString, 20);
        detail.CreateField("NUM", ftInteger);
        detail.CreateDataSet();
        // A new line is left as inserted, so all of its quantity counts. An existing line goes
        // through UpdateBatch before the edit, so that just its increase counts.
        if (c.oldNum < 0) {
            detail.AppendRecord({QStringLiteral("O1"), QString::fromLatin1(c.row), c.newNum});
        } else {
            detail.AppendRecord({QStringLiteral("O1"), QString::fromLatin1(c.row), c.oldNum});
            detail.UpdateBatch();
            detail.Edit();
            detail.FieldByName(QStringLiteral("NUM")).SetValue(c.newNum);
            detail.Post();
        }
        TCheckFields check(nullptr, QStringLiteral("O1"), &detail, &dm->DBConn);
        check.SourceTable = QStringLiteral("TestSourceRow");
        QString refusal;
        try {
            check.Check();
        } catch (const Exception& e) {
            refusal = e.message();
        }
        EXPECT_EQ(refusal, c.refused ? QStringLiteral("数量超出了。") : QString()) << c.row << " " << c.oldNum << " " << c.newNum;
    }

    // The business date against the company's newest closing, or without one its opening date.
    direct(QStringLiteral("UPDATE TAF022 SET StartAccountDt = '2006-02-01' WHERE ComNo = '01'"));
    direct(QStringLiteral("INSERT INTO TAF022 (ComNo, StartAccountDt) VALUES ('77', '2006-02-01')"));
    // The newest closed month of company 01 is March 2006: May has state 0 and is not closed, and
    // December 2005 is older. So 1 April is the first day allowed. Company 77 has no closing and
    // is measured against its opening date, which is itself allowed.
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, OperationCheckoutState) VALUES ('01', 2006, 3, 1), "
                          "('01', 2006, 5, 0), ('01', 2005, 12, 1)"));
    const struct {
        const char* com;
        const char* day;
        const char* refusal;
    } dates[] = {
        {"01", "2006-03-31", "业务日期不能小于结账日期！！！"}, {"01", "2005-12-01", "业务日期不能小于结账日期！！！"},
        {"01", "2006-04-01", ""}, {"77", "2006-01-31", "业务日期不能小于开账日期！！！"}, {"77", "2006-02-01", ""},
    };
    for (const auto& d : dates) {
        TDataSet master;
        master.CreateField("ComNo", ftString, 20);
        master.CreateField("OperationDt", ftDateTime);
        master.CreateDataSet();
        master.AppendRecord({QString::fromLatin1(d.com), Variant(DateTime::fromQDate(QDate::fromString(QString::fromLatin1(d.day), Qt::ISODate)))});
        TCheckFields check(&master, QString(), nullptr, &dm->DBConn);
        QString refusal;
        try {
            check.CheckBusinessDate(master);
        } catch (const Exception& e) {
            refusal = e.message();
        }
        EXPECT_EQ(refusal, QString::fromUtf8(d.refusal)) << d.com << " " << d.day;
    }

    // A changed value that the lookup holds is refused; an unchanged one is not looked up.
    TDataSet codes, lookup;
    for (TDataSet* ds : {&codes, &lookup}) {
        ds->CreateField("Code", ftString, 20);
        ds->CreateDataSet();
    }
    codes.FieldByName(QStringLiteral("Code")).SetDisplayLabel(QStringLiteral("编码"));
    lookup.AppendRecord({QStringLiteral("A1")});
    codes.AppendRecord({QStringLiteral("A1")});
    // Turns A1 into the stored value of the code. The lookup holds A1 as well, so without the
    // comparison with the stored value a record would be refused for matching itself.
    codes.UpdateBatch();
    TCheckFields check(nullptr, QString(), nullptr, &dm->DBConn);
    EXPECT_NO_THROW(check.CheckRepeatFields(QStringLiteral("Code"), codes, lookup));
    codes.Edit();
    codes.FieldByName(QStringLiteral("Code")).SetValue(QStringLiteral("B1"));
    EXPECT_NO_THROW(check.CheckRepeatFields(QStringLiteral("Code"), codes, lookup));
    lookup.AppendRecord({QStringLiteral("C1")});
    // The record is still in edit from the step before, so the value can be replaced again. C1
    // differs from the stored A1 and is in the lookup by now.
    codes.FieldByName(QStringLiteral("Code")).SetValue(QStringLiteral("C1"));
    try {
        check.CheckRepeatFields(QStringLiteral("Code"), codes, lookup);
        // Without this line the test would pass silently if no exception came, since the
        // comparison stands in the catch block.
        ADD_FAILURE() << "a repeated code passed";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("字段\"编码\"重复！"));
    }
}

// The sample bill with lines of products.
class ProductBillForm : public TvqInputForm {
public:
    // Starts from the sample's descriptor and replaces the field list of the lines alone, so the
    // product number joins the columns and everything else stays shared with the sample form.
    static TBillFormDescriptor Describe()
    {
        TBillFormDescriptor d = TSampleBillForm::Describe();
        d.Detail.FieldList = QStringLiteral("BlNo,RowNo,ProdNo,Qty,PrdWithinNo");
        return d;
    }
    ProductBillForm() : TvqInputForm(Describe()) {}
};

// A product line shows codes that are not in its own table, and sorting by the product number goes
// by the product's name. The three products are named nut, bolt and nut, so bolt comes first as
// number 1 and both nuts get number 2.
TEST_P(BillGridTest, ProductLinesShowTheProductsCodesAndSortByTheProductsNames)
{
    direct(QStringLiteral("ALTER TABLE TestBillRow ADD PrdWithinNo VARCHAR(20)"));
    // The names are out of step with the numbers on purpose: a sort by the number itself would
    // leave A1, A2, A3 as they are, and the expected A2, A1, A3 could not appear.
    direct(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, FactNo, StopUseState) VALUES "
                          "('A1', 'C-1', 'nut', 'F1', 1), ('A2', 'C-2', 'bolt', 'F2', 1), ('A3', 'C-3', 'nut', 'F3', 1)"));
    bill("TP1", {{"P1", 1}, {"P2", 2}, {"P3", 3}});
    // Joins the letter to the row number, so rows 1 to 3 get the products A1 to A3 without a
    // statement for each.
    direct(QStringLiteral("UPDATE TestBillRow SET PrdWithinNo = 'A' || RowNo WHERE BlNo = 'TP1'"));
    ProductBillForm form;
    form.setDataModule(dm.get());
    form.Initialize();
    form.Query();
    TDataSet& lines = form.datasetDetail;
    // The product's fields stand in the lines under their own names with a 1 appended, such as
    // PrdCode1 and FactNo1.
    ASSERT_NE(lines.FindField(QStringLiteral("PrdCode1")), nullptr);
    EXPECT_EQ(lines.FieldByName(QStringLiteral("FactNo1")).DisplayLabel(), QStringLiteral("厂商编码"));
    const auto rows = [&] {
        QStringList out;
        for (lines.First(); !lines.Eof(); lines.Next())
            out << lines.FieldByName(QStringLiteral("RowNo")).AsString() + u':' + lines.FieldByName(QStringLiteral("PrdWithinNo")).AsString() +
                       u'/' + lines.FieldByName(QStringLiteral("FactNo1")).AsString() + u'/' +
                       lines.FieldByName(QStringLiteral("PrdCode1")).AsString();
        return out;
    };
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("1:A1/F1/C-1"), QStringLiteral("2:A2/F2/C-2"), QStringLiteral("3:A3/F3/C-3")}));
    form.Edit();
    TDBGrid& grid = *form.DetailGrid();
    const auto marker = [&](const char* field) { return grid.SortMarker(*grid.Columns().FindColumnByField(QString::fromLatin1(field))); };
    TColumn& product = *grid.Columns().FindColumnByField(QStringLiteral("PrdWithinNo"));
    // Ten pixels are too few for the title, so the sort has to widen the column. The expected
    // width is the old one plus two average characters of the title font.
    product.SetWidth(10);
    // By the products' names: equal names get equal numbers.
    form.GridTitleButtonClick(QStringLiteral("PrdWithinNo"));
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("1:A2/F2/C-2"), QStringLiteral("2:A1/F1/C-1"), QStringLiteral("2:A3/F3/C-3")}));
    // The rows follow their numbers, yet the sorted column shows the order.
    EXPECT_EQ(marker("PrdWithinNo"), 1);
    EXPECT_EQ(marker("RowNo"), 0);
    EXPECT_EQ(product.Width(), 10 + 2 * grid.titleHeader()->fontMetrics().averageCharWidth())
        << "a column too narrow for its title and the image is widened";
    form.GridTitleButtonClick(QStringLiteral("FactNo1"));
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("1:A3/F3/C-3"), QStringLiteral("2:A2/F2/C-2"), QStringLiteral("3:A1/F1/C-1")}))
        << "a calculated column, descending after an ascending sort";
    EXPECT_EQ(marker("PrdWithinNo"), 0) << "only the field sorted last shows an image";
    form.Cancel();
}

// Tests written with TEST_P run only once their suite is instantiated, and this line does that for
// the bill tests above. The test below is a plain TEST and uses no database.
ORVIA_BOTH_BACKENDS(BillGridTest);

TEST(DetailPageControlTest, TheCurrentTabIsLightAndTheOthersGrey)
{
    TDetailPageControl pages;
    // The tab control takes ownership of the pages added, so they are not deleted here.
    pages.addTab(new QWidget, QStringLiteral("明细记录"));
    pages.addTab(new QWidget, QStringLiteral("其他"));
    pages.resize(400, 200);
    pages.show();
    QTabBar* bar = pages.tabBar();
    // Both tabs are made current in turn, so each one is seen light and grey. A colour fixed to a
    // tab's position would fail in one of the two rounds.
    for (int current : {0, 1}) {
        pages.setCurrentIndex(current);
        // The picture is taken after the change of tab and the colour read from its pixels, so the
        // test covers what is painted and not just which index is current.
        const QImage image = bar->grab().toImage();
        for (int i = 0; i < bar->count(); ++i) {
            // A corner of the tab, away from the caption.
            const QRect tab = bar->tabRect(i);
            EXPECT_EQ(image.pixelColor(tab.right() - 2, tab.bottom() - 1),
                      i == current ? TDetailTabBar::ActiveColor() : TDetailTabBar::InactiveColor())
                << "tab " << i << " with tab " << current << " current";
        }
    }
}

} // namespace
