// The formula editor and its function choices over the budget fixture:
// the display of stored formulas, the insert buttons' state, the locked
// surface, the check of OK, and a dated call through save and reload; the
// parameter editor's rows and stored call; the cell picker's block.
#include "tests/modules/budget/BudgetFixture.h"

#include "modules/reports/budget/formulas/TTAF224SelectFrm.h"
#include "modules/reports/budget/formulas/TvqExprEditForm.h"
#include "modules/reports/budget/formulas/TvqExpressSetForm.h"
#include "modules/reports/budget/pickers/TTAF220_ReportItemSelFrm.h"

#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/DataSetGridModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace orvia;
using namespace orvia::modules::budget;
using namespace orvia::testing;

namespace {

// Adds two functions to the report fixture: DNP3525 with four parameters and DNP3526 with none of
// its own. The message boxes the forms raise are recorded in answers, where the tests read the
// texts.
class FormulaEditorTest : public BudgetTest {
protected:
    void SetUp() override
    {
        BudgetTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Only N1 gets a list of allowed functions, and N3 stays without one for the test of the
        // refusal. The departments 3526 and 3527 stand under 3525, which gives the tree editor a
        // parent with two children. Memo's type and length come from TAF319 through P3525.
        for (const char* statement : {
                 "INSERT INTO TAF224 (GetDataProcNo, GetDataProcName, StorageProc) VALUES ('DNP3525', '定额', 'GetBudgetFigure')",
                 "INSERT INTO TAF224 (GetDataProcNo, GetDataProcName, StorageProc) VALUES ('DNP3526', '限额', 'GetBudgetFigure')",
                 "INSERT INTO TAF318 (GetDataProcNo, ParameEnName, ParameChsName, ObjectCommonParameName, ListSn) VALUES ('DNP3525', 'QuotaDay', '定额日', 'Date', 1)",
                 "INSERT INTO TAF318 (GetDataProcNo, ParameEnName, ParameChsName, ObjectCommonParameName, ListSn) VALUES ('DNP3525', 'Memo', '说明', 'P3525', 2)",
                 "INSERT INTO TAF318 (GetDataProcNo, ParameEnName, ParameChsName, ObjectCommonParameName, ListSn) VALUES ('DNP3525', 'ComNo', '公司', 'ComNo', 3)",
                 "INSERT INTO TAF318 (GetDataProcNo, ParameEnName, ParameChsName, ObjectCommonParameName, ListSn) VALUES ('DNP3525', 'DeptNo', '部门', 'DeptNo', 4)",
                 "INSERT INTO TAF319 (ParameNo, ParameType, ParameLength) VALUES ('P3525', 'C', 10)",
                 "INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, UP, NoPath, ListSn, StopUseState) VALUES ('3525', 'A', '总部', '', '/3525/', 1, 1)",
                 "INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, UP, NoPath, ListSn, StopUseState) VALUES ('3526', 'B', '销售', '3525', '/3525/3526/', 1, 1)",
                 "INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, UP, NoPath, ListSn, StopUseState) VALUES ('3527', 'C', '财务', '3525', '/3525/3527/', 2, 1)",
                 "UPDATE TAF220 SET ParalExpressionsList = 'DNP3525,DNP3526' WHERE ReportNo = 'N1'",
             })
            direct(QString::fromUtf8(statement));
        // A message box no test has prepared an answer for is answered with OK, so none of them
        // waits for a user.
        answers.fallback = IDOK;
    }
    // An editor of report N1 in the kind, shown, with the choices answered by the test.
    std::unique_ptr<TvqExpressSetForm> editor(int kind, const QString& stored, TDataSet* list = nullptr, const QString& key = {})
    {
        auto form = std::make_unique<TvqExpressSetForm>();
        form->setDataModule(dm.get());
        form->SetSourceBoxes(kind == 3, true, true, kind == 3);
        form->show();
        form->InitExpression(QStringLiteral("N1"), kind, key, list, stored);
        return form;
    }
    void typeAtEnd(TvqExpressSetForm& form, const QString& text)
    {
        // textCursor() returns a copy. Moving it has no effect on the editor until it is set back,
        // and InsertText works at the editor's own caret.
        QTextCursor c = form.OriginMemo->textCursor();
        c.movePosition(QTextCursor::End);
        form.OriginMemo->setTextCursor(c);
        form.InsertText(text);
    }
    // Declared before presenter, which holds its address, so it is still there when presenter is
    // destroyed.
    RecordingMessagePresenter answers;
    ScopedMessagePresenter presenter{&answers};
};

TEST_P(FormulaEditorTest, StoredFormulasShowByNameAndTheTextGoesBackStored)
{
    TADODataSet rows;
    // The editor takes its names from this list, which is why number and name are renamed to ID
    // and Name.
    openOn(rows, QStringLiteral("SELECT ReportProjNo AS ID, ReportProjName AS Name FROM TAF221 WHERE ReportNo = 'N1'"));
    auto rowEditor = editor(1, QStringLiteral("RN1+RN2"), &rows);
    EXPECT_EQ(rowEditor->OriginMemo->toPlainText(), QStringLiteral("合计+办公费"));
    EXPECT_EQ(rowEditor->GetExpression(), QStringLiteral("RN1+RN2"));

    // A cell of the editor's own report N1 shows without a report name, while RN9 belongs to N3
    // and gets 收入预算 in front. The reference is read with and without quotes inside the brackets,
    // and an empty formula stays empty.
    const struct {
        const char* stored;
        const char* shown;
    } cells[] = {
        {"CELL[RN2|COL1]*2", "单元格('办公费,预算|本月')*2"},
        {"CELL['RN9|COL9']", "收入预算.单元格('收入,本月')"},
        {"", ""},
    };
    for (const auto& c : cells) {
        auto cellEditor = editor(3, QString::fromUtf8(c.stored));
        EXPECT_EQ(cellEditor->OriginMemo->toPlainText(), QString::fromUtf8(c.shown)) << c.stored;
    }
    // A dated call keeps its date whole through the display and back.
    const QString dated = QStringLiteral("DNP3525[DateType=1;QuotaDay=2026-01-31;Memo=a]");
    // The hyphens of the date must not be taken for minus signs. DateType=1 is shown by its name
    // 上月, the other values as they are stored.
    auto call = editor(3, dated);
    EXPECT_EQ(call->OriginMemo->toPlainText(), QStringLiteral("定额('期间类型=上月;定额日=2026-01-31;说明=a')"));
    EXPECT_EQ(call->GetExpression(), dated);
    // Loads what the first editor gave back, so a change that crept in on the way to the stored
    // form would show here.
    auto reloaded = editor(3, call->GetExpression());
    EXPECT_EQ(reloaded->OriginMemo->toPlainText(), call->OriginMemo->toPlainText());
}

TEST_P(FormulaEditorTest, InsertsFollowTheTextLeftOfTheCaretAndOkChecksTheFormula)
{
    auto form = editor(1, QString());
    // The insert buttons follow the text left of the caret. At the start an operand can stand,
    // after "(" both buttons tested here are off, and after an operator the first is on again.
    EXPECT_TRUE(form->VQ_BtnPanel[0]->isEnabled()) << "the caret at the very start";
    typeAtEnd(*form, QStringLiteral("("));
    EXPECT_FALSE(form->VQ_BtnPanel[0]->isEnabled());
    EXPECT_FALSE(form->VQ_BtnPanel[1]->isEnabled());
    // The plus is the full-width character, which has to count as an operator like the plain one.
    // The text is now "(1＋".
    typeAtEnd(*form, QStringLiteral("1＋"));
    EXPECT_TRUE(form->VQ_BtnPanel[0]->isEnabled());

    // Refused are an operator with nothing after it and a bracket left open. A minus at the start
    // or right after "(" is a sign and passes, and the empty text passes as no formula at all.
    const struct {
        const char* text;
        bool accepted;
    } checks[] = {{"(1+", false}, {"(1+2", false}, {"1+2*", false}, {"-1+2", true}, {"(-1)*2", true}, {"", true}};
    for (const auto& c : checks) {
        // Emptied for each case, so the last request read below was raised by this text and not by
        // an earlier one.
        answers.requests.clear();
        form->OriginMemo->setPlainText(QString::fromUtf8(c.text));
        const QString stored = form->GetExpression();
        // A refusal comes back as the ErrorExpress text. It cannot be the empty string, because
        // that is the valid result for an empty formula.
        EXPECT_EQ(stored != QLatin1String(TvqExpressSetForm::ErrorExpress), c.accepted) << c.text;
        if (!c.accepted) {
            // Has to be an ASSERT: last() may not be called on an empty list.
            ASSERT_FALSE(answers.requests.isEmpty()) << c.text;
            EXPECT_EQ(answers.requests.last().text, QStringLiteral("公式设置不正确。"));
        }
    }
    // A name the report does not hold is refused by name, nothing is stored.
    form->OriginMemo->setPlainText(QStringLiteral("差旅费+1"));
    EXPECT_EQ(form->GetExpression(), QLatin1String(TvqExpressSetForm::ErrorExpress));
    EXPECT_TRUE(answers.requests.last().text.contains(QStringLiteral("差旅费")));
}

// Goes from box 1 to 4, then 2, then back to 1, and checks after the clicks what the text and the
// editing surface have become.
TEST_P(FormulaEditorTest, TheSourceBoxesAreOneChoiceAndManualEntryLocksTheText)
{
    auto form = editor(3, QStringLiteral("CELL[RN2|COL1]"));
    EXPECT_TRUE(form->CheckBox_1->isChecked());
    form->CheckBox_4->click();
    EXPECT_FALSE(form->CheckBox_1->isChecked());
    EXPECT_EQ(form->OriginMemo->toPlainText(), QStringLiteral("录入数据('')"));
    // isHidden() tells whether the widget itself was hidden, independently of whether its parents
    // are on the screen.
    EXPECT_TRUE(form->OperatorPanel->isHidden());
    EXPECT_TRUE(form->panDelete->isHidden());
    EXPECT_FALSE(form->VQ_WhitePanel->isEnabled());
    EXPECT_FALSE(form->ClearExprBtn->isEnabled());
    // The text still shows 录入数据(''), but that is only a display for the box and is not returned as
    // a formula.
    EXPECT_EQ(form->GetExpression(), QString()) << "the caller stores DNP16 by the box";
    form->CheckBox_2->click();
    EXPECT_EQ(form->OriginMemo->toPlainText(), QStringLiteral("行公式"));
    form->CheckBox_1->click();
    // Returning to the first box gives an empty text. The CELL formula the editor was opened with
    // does not come back.
    EXPECT_EQ(form->OriginMemo->toPlainText(), QString());
    EXPECT_TRUE(form->VQ_WhitePanel->isEnabled());
    EXPECT_FALSE(form->OperatorPanel->isHidden());
}

// The functions in choices stand in for the picker dialogs. They belong to one editor, so each new
// editor in this test gets its own.
TEST_P(FormulaEditorTest, TheChoicesInsertAtTheCaret)
{
    TADODataSet rows;
    openOn(rows, QStringLiteral("SELECT ReportProjNo AS ID, ReportProjName AS Name FROM TAF221 WHERE ReportNo = 'N1'"));
    auto form = editor(1, QString(), &rows);
    // RN2 comes twice on purpose: the order of the choice and its repeats have to survive. The
    // plain insert puts the names side by side, the batch insert joins them with "+".
    form->choices.rows = [](const QString&) { return QStringList{"RN2", "RN1", "RN2"}; };
    form->choices.items = [](const QString&) { return QStringList{"RN2", "RN1", "RN2"}; };
    form->ActInsertExecute();
    EXPECT_EQ(form->OriginMemo->toPlainText(), QStringLiteral("办公费合计办公费"));
    form->OriginMemo->clear();
    form->actBatInsertExecute();
    EXPECT_EQ(form->OriginMemo->toPlainText(), QStringLiteral("办公费+合计+办公费"));

    TADODataSet columns;
    openOn(columns, QStringLiteral("SELECT ReportColumnNo AS ID, ReportColumnNm AS Name FROM TAF230 WHERE AscrReportNo = 'N1'"));
    auto column = editor(2, QStringLiteral("COL1*2"), &columns);
    // The editor already holds COL1*2. Nothing of it remains after the choice, not even the
    // factor.
    column->choices.addUpColumn = [](const QString&) { return QStringLiteral("COL1"); };
    column->actAddUpColExecute();
    EXPECT_EQ(column->OriginMemo->toPlainText(), QStringLiteral("预算|本月的累计")) << "the whole text replaced";

    // A function with parameters goes in the middle, the rest unchanged.
    auto cell = editor(3, QStringLiteral("CELL[RN2|COL1]+2"));
    // A chosen function is a pair: its number and the text to show. The second one is what lands
    // in the editor.
    cell->choices.function = [](const QString&) { return FormulaChoices::Function{"DNP3526", "限额()"}; };
    // The position is looked up in the displayed text, since the caret counts characters there and
    // the stored form has other lengths.
    const int plus = int(cell->OriginMemo->toPlainText().indexOf(u'+'));
    QTextCursor c = cell->OriginMemo->textCursor();
    c.setPosition(plus + 1);
    cell->OriginMemo->setTextCursor(c);
    // The caret stood between "+" and "2" and moves behind the inserted bracket, so the function
    // follows the bracket and the 2 stays at the end. The result is no complete formula, as only
    // the place of the insert is tested.
    cell->InsertText(QStringLiteral("("));
    cell->InsertFunction();
    EXPECT_EQ(cell->OriginMemo->toPlainText(), QStringLiteral("单元格('办公费,预算|本月')+(限额()2"));
    // A cancelled choice inserts nothing.
    cell->choices.cells = [](const QString&) { return std::optional<QString>(); };
    const QString before = cell->OriginMemo->toPlainText();
    cell->actInsertCellExecute();
    EXPECT_EQ(cell->OriginMemo->toPlainText(), before);
}

TEST_P(FormulaEditorTest, TheParameterEditorListsTheOfferedParametersAndWritesTheCall)
{
    TvqExprEditForm form;
    form.setDataModule(dm.get());
    form.show();
    // The call names two parameters and leaves out the date and the period. The editor still shows
    // a row for them: the date empty, the period at 0, which reads 本月.
    form.LoadFunction(QStringLiteral("N1"), QStringLiteral("DNP3525[Memo=x;DeptNo=3526|3527|3525]"));
    EXPECT_EQ(form.panExprNm->text(), QStringLiteral("定额"));
    QStringList captions, shown;
    for (const FunctionParameter& p : form.Rows()) {
        captions << p.caption;
        shown << p.display;
    }
    // The rows follow ListSn, with the period added behind them, although the stored call below
    // begins with DateType.
    EXPECT_EQ(captions, (QStringList{"定额日", "说明", "部门", "期间类型"})) << "ComNo is never offered";
    EXPECT_EQ(shown[1], QStringLiteral("x"));
    EXPECT_EQ(shown[3], QStringLiteral("本月"));
    // A parent and both its children are stored, and each counts as a value of its own, so three
    // names are shown.
    EXPECT_EQ(QStringList(shown[2].split(u',')).size(), 3) << shown[2].toStdString();
    // ";" parts the items of the call and "|" the values within one item. A parameter without a
    // value is written with nothing after its "=".
    EXPECT_EQ(form.GetFunctionText(), QStringLiteral("DNP3525[DateType=0;QuotaDay=;Memo=x;DeptNo=3526|3527|3525]"));

    form.LoadFunction(QStringLiteral("N1"), QStringLiteral("DNP3525[DateType=2]"));
    EXPECT_EQ(form.Rows().back().display, QStringLiteral("上年同月"));
    // The value of a row from its own editor.
    form.chooseValue = [](const FunctionParameter& p) -> std::optional<QString> { return p.type == u"D" ? QStringLiteral("2026-03-01") : QString(); };
    // Row 0 is the date parameter and column 1 holds the values. The action works on the current
    // cell, so it has to be set before the call.
    form.gridPara->setCurrentCell(0, 1);
    form.actSetParaValueExecute();
    EXPECT_EQ(form.gridPara->item(0, 1)->text(), QStringLiteral("2026-03-01"));
    // Another function starts empty.
    form.chooseFunction = [](const QStringList& allowed, const QString&) -> std::optional<QString> {
        EXPECT_EQ(allowed, (QStringList{"DNP3525", "DNP3526"}));
        return QStringLiteral("DNP3526");
    };
    form.actSelExprExecute();
    // The date just entered belonged to DNP3525 and is dropped. DNP3526 has no parameters of its
    // own, so the period alone remains, back at 0.
    EXPECT_EQ(form.GetFunctionText(), QStringLiteral("DNP3526[DateType=0]"));
    form.LoadFunction(QStringLiteral("N1"), QStringLiteral("NOSUCH"));
    // A number that no function has gives the call "-1[]" instead of the unknown number.
    EXPECT_EQ(form.GetFunctionText(), QStringLiteral("-1[]"));
    // A report without allowed functions is told so.
    form.LoadFunction(QStringLiteral("N3"), QStringLiteral("DNP3525"));
    form.actSelExprExecute();
    EXPECT_EQ(answers.requests.last().text, QStringLiteral("该报表未设置报表公式，请设置报表公式！"));
}

// One form serves all the types: ShowParameter picks the editor by the type, and GetValue reads
// from the editor last shown. The parameters are built by hand here, without the function tables.
TEST_P(FormulaEditorTest, ValueEditorsByType)
{
    TvqSetParaValueForm form;
    form.setDataModule(dm.get());
    FunctionParameter text{"Memo", "说明", "abc"};
    text.type = QStringLiteral("C");
    text.length = 10;
    form.ShowParameter(text);
    // Eleven characters against a length of 10: the last one is cut off.
    form.TextEdit->setText(QStringLiteral("12345678901"));
    EXPECT_EQ(form.GetValue(), QStringLiteral("1234567890"));
    form.TextEdit->setText(QStringLiteral("a;b"));
    EXPECT_FALSE(form.GetValue().contains(u';')) << "a ';' would part the call's items";

    FunctionParameter period{"DateType", "期间类型", "2"};
    period.type = QStringLiteral("0");
    form.ShowParameter(period);
    EXPECT_EQ(form.PeriodBox->currentText(), QStringLiteral("上年同月"));
    EXPECT_EQ(form.GetValue(), QStringLiteral("2"));

    FunctionParameter dept{"DeptNo", "部门", "3526|3527"};
    // A parameter of type R says itself where its values come from: the table, its number and name
    // fields, and the parent and path fields that make the tree.
    dept.type = QStringLiteral("R");
    dept.table = QStringLiteral("TAF066");
    dept.noField = QStringLiteral("DeptNo");
    dept.nameField = QStringLiteral("DeptNm");
    dept.parentField = QStringLiteral("UP");
    dept.pathField = QStringLiteral("NoPath");
    form.ShowParameter(dept);
    EXPECT_FALSE(form.TreeView->isHidden());
    EXPECT_EQ(form.GetValue(), QStringLiteral("3526|3527"));
    EXPECT_EQ(GetValueDisplay(dm.get(), dept, QStringLiteral("3526|3527")).split(u',').size(), 2);

    // A code table with its rows' own codes: siblings in code order
    // (case-sensitive), a row without a code where the table puts it.
    const auto dispatch = dm->CodeTableDispatch.OnCreateCodeDataSet;
    dm->CodeTableDispatch.OnCreateCodeDataSet = [dispatch](const QString& code, QString& sql) {
        if (code != u"D3525") {
            if (dispatch) dispatch(code, sql);
            return;
        }
        // The rows arrive as T1, T3, T2, against the order of their codes in MyCode (Z, none, A).
        // The children of T2 have b and B, which differ only in case. The first SELECT names the
        // columns for the whole union.
        sql = QString::fromUtf8("SELECT 'T1' AS ID, '' AS Code, '一' AS Name, '' AS PID, '/T1/' AS NoPath, 'Z' AS MyCode UNION ALL "
                                "SELECT 'T3', '', '三', '', '/T3/', '' UNION ALL "
                                "SELECT 'T2', '', '二', '', '/T2/', 'A' UNION ALL "
                                "SELECT 'C1', '', '小', 'T2', '/T2/C1/', 'b' UNION ALL "
                                "SELECT 'C2', '', '大', 'T2', '/T2/C2/', 'B'");
    };
    FunctionParameter coded{"Item", "项目", "C1"};
    coded.type = QStringLiteral("R");
    coded.dispatch = QStringLiteral("D3525");
    coded.parentField = QStringLiteral("PID");
    form.ShowParameter(coded);
    dm->CodeTableDispatch.OnCreateCodeDataSet = dispatch;
    QStringList order;
    for (QTreeWidgetItemIterator it(form.TreeView); *it; ++it) order << (*it)->data(0, Qt::UserRole).toString();
    // At the top T2 (A) comes before T1 (Z), while T3 has no code and keeps its second place
    // between them. Below T2, B sorts before b, so C2 precedes C1. The iterator visits children
    // right after their parent.
    EXPECT_EQ(order, (QStringList{"T2", "C2", "C1", "T3", "T1"}));
    EXPECT_EQ(form.GetValue(), QStringLiteral("C1"));

    // The stored x is neither 0 nor 1, and the flag still gives back 1.
    FunctionParameter yes{"Flag", "标记", "x"};
    yes.type = QStringLiteral("B");
    form.ShowParameter(yes);
    EXPECT_EQ(form.GetValue(), QStringLiteral("1"));
}

TEST_P(FormulaEditorTest, TheFunctionPickerClosesOnlyWithACall)
{
    // Captions are entered for two of the three columns, so the third has to come from the form
    // itself.
    direct(QString::fromUtf8("INSERT INTO TAS002 (TableName, FieldName, FieldDisplayName) VALUES ('TAF224', 'GetDataProcNo', '函数编号'), "
                             "('TAF224', 'GetDataProcName', '取数函数')"));
    // Closed after the insert and before the picker is built, so settings read earlier do not hide
    // the new captions.
    dm->FieldSettingsOf(QStringLiteral("TAF224")).Close();
    TTAF224SelectFrm picker;
    picker.setDataModule(dm.get());
    picker.ReportNo = QStringLiteral("N1");
    picker.show();
    // The field dictionary's captions, and ours where it has none.
    QStringList captions;
    for (int c = 0; c < picker.Grid->columnCount(); ++c) captions << picker.Grid->horizontalHeaderItem(c)->text();
    EXPECT_EQ(captions, (QStringList{"函数编号", "取数函数", "公式说明"}));
    // The row is searched by its number, since its place depends on what else TAF224 holds.
    int row = -1;
    for (int r = 0; r < picker.Grid->rowCount(); ++r)
        if (picker.Grid->item(r, 0)->text() == u"DNP3526") row = r;
    ASSERT_GE(row, 0);
    // Checks only that a row whose name contains the text stays visible, not that the others
    // disappear.
    picker.FilterEdit->setText(QStringLiteral("限"));
    EXPECT_FALSE(picker.Grid->isRowHidden(row));
    picker.runParameters = [](TvqExprEditForm&) { return int(mrCancel); };
    picker.TakeRow(row);
    EXPECT_NE(picker.ModalResult(), mrOk) << "a cancelled parameter editor leaves the picker open";
    picker.runParameters = [](TvqExprEditForm&) { return int(mrOk); };
    picker.TakeRow(row);
    EXPECT_EQ(picker.ModalResult(), mrOk);
    // The parameter editor was accepted unchanged, so the call carries just the period at its
    // start value.
    EXPECT_EQ(picker.Display, QStringLiteral("限额('期间类型=本月')"));
}

TEST_P(FormulaEditorTest, ABlockOfCellsGivesOneReferenceEach)
{
    // A second column next to COL1 makes a block of two rows by two columns possible.
    direct(QStringLiteral("INSERT INTO TAF230 (ReportColumnNo, ReportColumnNm, AscrReportNo, ListSn) VALUES ('COL2', '实际', 'N1', 2)"));
    TTAF220_ReportItemSelFrm picker;
    picker.setDataModule(dm.get());
    // The block is selected inside the modal run because the grid has its rows and columns only
    // after Execute has loaded the report.
    picker.runModal = [](TTAF220_ReportItemSelFrm& p) {
        auto* model = p.gridStruct->model();
        // The column is found by its field name, so the test does not rely on how many columns
        // stand before it.
        int first = -1;
        for (int c = 0; c < model->columnCount(); ++c)
            if (p.gridStruct->gridModel()->column(c)->FieldName() == u"COL1") first = c;
        EXPECT_GE(first, 0);
        // Covers rows 0 and 1 and the columns COL1 and COL2, which are neighbours by their ListSn
        // of 1 and 2. The four references come row by row.
        QItemSelection block(model->index(0, first), model->index(1, first + 1));
        p.gridStruct->selectionModel()->select(block, QItemSelectionModel::ClearAndSelect);
        return int(mrOk);
    };
    ASSERT_EQ(picker.Execute(QStringLiteral("N1")), mrOk);
    EXPECT_EQ(picker.GetResult(), QStringLiteral("CELL['RN1|COL1'],CELL['RN1|COL2'],CELL['RN2|COL1'],CELL['RN2|COL2']"));
    // Another report's cell.
    picker.ShowReport(QStringLiteral("N3"));
    picker.gridStruct->selectionModel()->clear();
    int column = -1;
    for (int c = 0; c < picker.gridStruct->model()->columnCount(); ++c)
        if (picker.gridStruct->gridModel()->column(c)->FieldName() == u"COL9") column = c;
    picker.gridStruct->setCurrentIndex(picker.gridStruct->model()->index(0, column));
    // Making a cell current may select it too. clearSelection() drops the selection but keeps the
    // current cell, so the result below comes from the current cell alone.
    picker.gridStruct->selectionModel()->clearSelection();
    EXPECT_EQ(picker.GetResult(), QStringLiteral("CELL['RN9|COL9']"));
}

TEST_P(FormulaEditorTest, Screenshots)
{
    // Mixes a function call with a cell reference, so the picture shows both kinds of display in
    // one formula.
    auto cell = editor(3, QStringLiteral("DNP3525[DateType=1;QuotaDay=2026-01-31;Memo=a]*CELL[RN2|COL1]"));
    cell->setWindowTitle(QStringLiteral("设置单元格公式"));
    cell->LbInfomation->setText(QStringLiteral("单元格：办公费 / 预算|本月"));
    EXPECT_FALSE(saveScreenshot(cell.get(), QStringLiteral("budget-formula-editor")).isEmpty());
    TvqExprEditForm parameters;
    parameters.setDataModule(dm.get());
    parameters.resize(480, 300);
    parameters.show();
    parameters.LoadFunction(QStringLiteral("N1"), QStringLiteral("DNP3525[DateType=2;QuotaDay=2026-01-31;Memo=说明;DeptNo=3526|3527]"));
    EXPECT_FALSE(saveScreenshot(&parameters, QStringLiteral("budget-parameter-editor")).isEmpty());
}

} // namespace

ORVIA_BOTH_BACKENDS(FormulaEditorTest);
