// The definition editor of a dynamic report: its checks of the name and the
// items as tables of cases, the insert and delete of rows with their
// numbering, and over a seeded account set on both backends a whole edit
// (load, insert, rename, delete, formula, viewers) saved through the server,
// a new report made and numbered by its first save, and the refusals that
// leave the rows as they were.
#include "tests/modules/dynamic/DynamicFixture.h"

#include "modules/reports/dynamic/editor/TDefineSetPojDlgFRm.h"

#include "framework/data/formula/ReportSetExpressionsInfo.h"

#include <QCoreApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QLineEdit>
#include "platform/ui/grid/DBGrid.h"

using namespace orvia;
using namespace orvia::modules::dynamic;
using namespace orvia::testing;

namespace {

TEST(DefinitionItems, TheNameAndTheItemsAreCheckedBeforeASave)
{
    const struct {
        const char* name;
        const char* refusal;
    } names[] = {{"", "报表名称不能为空。"},          {"   ", "报表名称不能为空。"},       {"12 34", "报表名称不能为数字。"},
                 {"3.5", "报表名称不能为数字。"},       {"a+b", "报表名称不能含有+-*/@符号。"}, {"收入@2009", "报表名称不能含有+-*/@符号。"},
                 {"利润表 2009", nullptr},             {"2009年", nullptr}};
    for (const auto& c : names) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TDefinitionItems::CheckReportName(QString::fromUtf8(c.name)).value_or(QString()), c.refusal ? QString::fromUtf8(c.refusal) : QString());
    }

    const struct {
        std::vector<std::pair<const char*, const char*>> rows; // name, formula
        const char* refusal;
    } items[] = {{{{"收入", ""}, {" 收入 ", ""}}, "项目名称为[收入]重复，不能保存！"},
                 {{{"Cost", ""}, {"cOST", ""}}, "项目名称为[cOST]重复，不能保存！"},
                 {{{"收入", ""}, {"", "DPN11[SubjectNo=1]"}}, "存在项目名称为空的记录，不能保存！"},
                 {{{"收入", ""}, {"", ""}, {"  ", ""}, {"成本", "DPN11[SubjectNo=1]"}}, nullptr}};
    for (const auto& c : items) {
        SCOPED_TRACE(c.rows.front().first);
        TDefinitionItems rows;
        for (const auto& [name, formula] : c.rows) {
            TDefinitionItem& row = rows.Append();
            row.Name = QString::fromUtf8(name);
            row.Expressions = QString::fromUtf8(formula);
        }
        EXPECT_EQ(rows.CheckItems().value_or(QString()), c.refusal ? QString::fromUtf8(c.refusal) : QString());
    }

    // A 71-byte display text is cut to 68 and "..."; 70 bytes (35 Chinese characters) stay whole; a cut never halves a character.
    EXPECT_EQ(TDefineSetPojDlgFRm::ShortFormulaText(QString(35, u'收')), QString(35, u'收'));
    EXPECT_EQ(TDefineSetPojDlgFRm::ShortFormulaText(QString(35, u'收') + u'a'), QString(34, u'收') + QStringLiteral("..."));
    EXPECT_EQ(TDefineSetPojDlgFRm::ShortFormulaText(u'a' + QString(35, u'收')), u'a' + QString(33, u'收') + QStringLiteral("..."));
}

TEST(DefinitionItems, InsertedAndDeletedRowsAreNumberedAndTheDroppedOnesRemembered)
{
    TDefinitionItems items;
    for (const char* no : {"R1", "R2", "R3", "R4", "R5"}) {
        TDefinitionItem& row = items.Append();
        row.ReportProjNo = row.Name = QString::fromLatin1(no);
    }
    items.Insert(3).Name = QStringLiteral("new");
    QStringList order;
    for (const auto& row : items.Rows) order << row.Name + u'/' + QString::number(row.RowNo);
    EXPECT_EQ(order.join(u' '), QStringLiteral("R1/1 R2/2 new/3 R3/4 R4/5 R5/6"));
    items.Rows[1].Name.clear(); // R2 loses its name: dropped on save and its stored row deleted
    items.Delete(5);            // R4
    items.DropUnnamed();
    order.clear();
    for (const auto& row : items.Rows) order << row.Name + u'/' + QString::number(row.RowNo) + u'/' + QString::number(row.ListSn);
    EXPECT_EQ(order.join(u' '), QStringLiteral("R1/1/1 new/2/2 R3/3/3 R5/4/4"));
    EXPECT_EQ(items.PendingDeletions, QStringLiteral("'R4','R2'"));
    EXPECT_TRUE(items.SaveLines().startsWith(QStringLiteral("R1\tR1\t1\t0\t0\t0\t0\t\n\tnew\t1\t0\t0\t0\t0\t\n")));

    // Deleting the last row leaves one empty row to type into.
    TDefinitionItems one;
    one.Append().ReportProjNo = QStringLiteral("R9");
    one.Delete(1);
    ASSERT_EQ(one.Rows.size(), 1u);
    EXPECT_TRUE(one.Rows[0].ReportProjNo.isEmpty());
    EXPECT_EQ(one.PendingDeletions, QStringLiteral("'R9'"));
}

class DefinitionEditorTest : public DynamicTest {
protected:
    std::unique_ptr<TDefineSetPojDlgFRm> editor()
    {
        auto e = std::make_unique<TDefineSetPojDlgFRm>();
        e->setDataModule(dm.get());
        e->resize(780, 560);
        e->show();
        return e;
    }
    static QStringList names(TDefineSetPojDlgFRm& e)
    {
        QStringList out;
        for (int r = 0; r < e.DataSetItems.RecordCount(); ++r) out << e.CellText(r, QStringLiteral("ReportProjName"));
        return out;
    }
    QString lastMessage() const { return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text; }
};

TEST_P(DefinitionEditorTest, AnEditOfTheReportIsSavedWholeThroughTheServer)
{
    direct(QStringLiteral("UPDATE TAF221 SET ProjEnterQuan = 1, Level = 2 WHERE ReportProjNo = 'RN3541'"));
    // The function of 收入's formula and its subject, so that the formula shows by their names.
    direct(QStringLiteral("INSERT INTO TAF224 (GetDataProcNo, GetDataProcName, StorageProc) VALUES ('DPN11', '借方发生额', 'P11')"));
    direct(QStringLiteral("INSERT INTO TAF134 (SubjectNo, SubjectCode, SubjectName, NoPath, StartState) VALUES ('1001', '1001', '库存现金', '/1001/', 1)"));
    auto e = editor();
    e->LoadReport(QStringLiteral("N3540"), QStringLiteral("利润分析"));
    EXPECT_EQ(e->windowTitle(), QStringLiteral("利润分析--编辑窗"));
    EXPECT_EQ(e->edtReportName->text(), QStringLiteral("利润分析"));
    EXPECT_EQ(names(*e), QStringList({"收入", "  成本"}));
    formula::TReportSetExpressionsInfo info(dm->DBConn);
    const QString shown = info.StoredToDisplay(QStringLiteral("DPN11[SubjectNo=1001]"), true);
    EXPECT_TRUE(shown.contains(QStringLiteral("借方发生额"))) << shown.toStdString();
    EXPECT_EQ(e->CellText(0, QStringLiteral("ExpressionsName")), TDefineSetPojDlgFRm::ShortFormulaText(shown));
    EXPECT_EQ(e->lblEditMen->text(), text(QStringLiteral("SELECT EmpNm FROM TAF074 WHERE EmpNo = '0001'")));
    EXPECT_FALSE(e->edtReportName->isEnabled()) << "view mode";
    EXPECT_FALSE(e->ActionOK->isEnabled());

    e->EditReport();
    ASSERT_TRUE(e->EditMode());
    EXPECT_EQ(e->ActEditReport->text(), QStringLiteral("取消"));
    // The current row shows its plain name for editing, the others their indent.
    e->SetCurrentRow(1);
    EXPECT_EQ(names(*e), QStringList({"收入", "成本"}));
    e->SetCurrentRow(0);
    EXPECT_EQ(names(*e), QStringList({"收入", "  成本"}));

    // A new item at row 2, named in the grid, with a formula; 成本 deleted; the name changed.
    e->SetCurrentRow(1);
    e->InsertItem();
    ASSERT_EQ(e->CurrentRow(), 1);
    e->EditName(1, QStringLiteral("利润"));
    QString askedFor = QStringLiteral("-");
    e->EditFormula = [&](const QString& itemNo, const QString&) {
        askedFor = itemNo;
        return std::optional<QString>(QStringLiteral("DPN11[SubjectNo=6601]"));
    };
    e->SetExpressions();
    EXPECT_EQ(askedFor, QString()) << "a new item has no number before its save";
    e->SetCurrentRow(2);
    e->DeleteItem();
    e->edtReportName->setText(QStringLiteral("利润表"));
    boxes.requests.clear();
    ASSERT_TRUE(e->SaveReport()) << lastMessage().toStdString();
    EXPECT_EQ(lastMessage(), QStringLiteral("保存成功！"));
    const QString rows = reportRows("N3540");
    EXPECT_TRUE(rows.startsWith(QStringLiteral("利润表;'0001';RN3540/收入/1/DPN11[SubjectNo=1001];RN"))) << rows.toStdString();
    EXPECT_TRUE(rows.endsWith(QStringLiteral("/利润/2/DPN11[SubjectNo=6601]"))) << rows.toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TAF222 WHERE ReportProjNo = 'RN3541'")), QStringLiteral("0"));
    EXPECT_FALSE(e->EditMode()) << "a save ends the edit";
    EXPECT_EQ(names(*e), QStringList({"收入", "利润"}));

    // The viewers of a saved report are written at once.
    e->ChooseMen = [](int which, const QStringList& current) {
        EXPECT_EQ(which, 0);
        EXPECT_TRUE(current.isEmpty());
        return std::optional<QStringList>(QStringList{QStringLiteral("0001"), QStringLiteral("0002")});
    };
    e->SetMen(0);
    EXPECT_EQ(text(QStringLiteral("SELECT ExamineManList FROM TAF220 WHERE ReportNo = 'N3540'")), QStringLiteral("'0001','0002'"));
    EXPECT_EQ(e->Viewers(), QStringList({"0001", "0002"}));

    // Refusals leave the rows as they were: another report's name, a duplicate item, a label's formula.
    e->EditReport();
    const QString saved = reportRows("N3540");
    const struct {
        std::function<void()> change;
        const char* message;
    } refusals[] = {
        {[&] { e->edtReportName->setText(QStringLiteral("费用预算")); }, "此报表名称已存在，请重新输入。"},
        {[&] { e->edtReportName->setText(QStringLiteral("12 34")); }, "报表名称不能为数字。"},
        {[&] {
             e->edtReportName->setText(QStringLiteral("利润表"));
             e->SetCurrentRow(0);
             e->InsertItem();
             e->EditName(0, QStringLiteral(" 利润 "));
         },
         "项目名称为[利润]重复，不能保存！"},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.message);
        c.change();
        boxes.requests.clear();
        EXPECT_FALSE(e->SaveReport());
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message));
        EXPECT_EQ(reportRows("N3540"), saved);
    }
    // "取消" brings back the saved report in view mode.
    e->EditReport();
    EXPECT_FALSE(e->EditMode());
    EXPECT_EQ(names(*e), QStringList({"收入", "利润"}));
}

TEST_P(DefinitionEditorTest, ANewReportIsNumberedByItsFirstSaveAndNeedsItToUseTheOperations)
{
    auto e = editor();
    e->LoadReport(QString(), QString());
    EXPECT_EQ(e->windowTitle(), QStringLiteral("报表新增窗"));
    ASSERT_EQ(e->DataSetItems.RecordCount(), 1) << "an empty row to type into";
    e->SetEditMode(true);

    // The operations of a saved report refuse a new one.
    const struct {
        TAction* action;
        const char* message;
    } early[] = {{e->Actsort, "请先保存报表后，再进行属性设置！"},
                 {e->ActSetTableHead, "请先保存报表后，再进行设置！"},
                 {e->actExport, "请先保存报表后，再进行导出操作！"},
                 {e->actImport, "请先保存报表后，再进行导入操作！"}};
    for (const auto& c : early) {
        SCOPED_TRACE(c.message);
        boxes.requests.clear();
        c.action->trigger();
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message));
    }

    // A label item takes no formula.
    e->EditName(0, QStringLiteral("标题"));
    const_cast<TDefinitionItem&>(e->Items().Rows[0]).TextMark = true;
    boxes.requests.clear();
    e->SetExpressions();
    EXPECT_EQ(lastMessage(), QStringLiteral("标签项不能设置数据来源！"));
    const_cast<TDefinitionItem&>(e->Items().Rows[0]).TextMark = false;

    // The maintainers chosen before the first save are written by it.
    e->ChooseMen = [](int, const QStringList&) { return std::optional<QStringList>(QStringList{QStringLiteral("0002")}); };
    e->SetMen(1);
    EXPECT_EQ(e->Maintainers(), QStringList({"0002"}));
    e->edtReportName->setText(QStringLiteral("新报表"));
    boxes.requests.clear();
    ASSERT_TRUE(e->SaveReport()) << lastMessage().toStdString();
    const QString no = e->ReportNo();
    ASSERT_TRUE(no.startsWith(u'N')) << no.toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT MaintenanceManList FROM TAF220 WHERE ReportNo = '%1'").arg(no)), QStringLiteral("'0002'"));
    EXPECT_EQ(text(QStringLiteral("SELECT ReportProjName FROM TAF221 WHERE ReportNo = '%1'").arg(no)), QStringLiteral("标题"));
    EXPECT_EQ(e->windowTitle(), QStringLiteral("报表新增窗")) << "the caption follows the caller's name";

    // Importing while editing a saved report is refused with its own message.
    e->EditReport();
    boxes.requests.clear();
    e->ImportItems();
    EXPECT_EQ(lastMessage(), QStringLiteral("请先保存或取消编辑后，再进行导入操作！"));

    // Cancelling a new report asks first.
    auto fresh = editor();
    fresh->LoadReport(QString(), QString());
    fresh->SetEditMode(true);
    boxes.requests.clear();
    boxes.answers = {IDNO};
    fresh->EditReport();
    EXPECT_EQ(lastMessage(), QStringLiteral("你确定取消新增吗？"));
    EXPECT_TRUE(fresh->EditMode());
}

TEST_P(DefinitionEditorTest, ASavedReportsItemsGoOutToAWorkbookAndComeBackAndItsDialogsReloadIt)
{
    direct(QStringLiteral("UPDATE TAF221 SET ProjEnterQuan = 1, Level = 2 WHERE ReportProjNo = 'RN3541'"));
    auto e = editor();
    e->LoadReport(QStringLiteral("N3540"), QStringLiteral("利润分析"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("items.xlsx"));
    e->ChooseFile = [&](bool) { return file; };
    boxes.requests.clear();
    e->ExportItems();
    EXPECT_EQ(lastMessage(), QStringLiteral("导出成功！"));
    ASSERT_TRUE(QFile::exists(file));

    // The items renamed meanwhile come back from the workbook as they were exported, with their indents.
    direct(QStringLiteral("UPDATE TAF221 SET ReportProjName = '旧' WHERE ReportProjNo = 'RN3540'"));
    boxes.requests.clear();
    e->ImportItems();
    EXPECT_EQ(lastMessage(), QStringLiteral("导入成功！"));
    EXPECT_EQ(names(*e), QStringList({"收入", "  成本"}));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TAF221 WHERE ReportNo = 'N3540' AND Level = 2 AND ProjEnterQuan = 1")), QStringLiteral("1"));

    // The attributes and header dialogs: OK loads the report again, cancel leaves the rows alone.
    for (const int answer : {int(mrCancel), int(mrOk)}) {
        direct(QStringLiteral("UPDATE TAF221 SET ReportProjName = '营业收入' WHERE ReportNo = 'N3540' AND ReportProjName = '收入'"));
        int shown = 0;
        e->RunDialog = [&](TvqDialog&) {
            ++shown;
            return answer;
        };
        e->SetAttributes();
        e->SetTableHead();
        EXPECT_EQ(shown, 2);
        EXPECT_EQ(names(*e).value(0), answer == mrOk ? QStringLiteral("营业收入") : QStringLiteral("收入"));
    }
}

TEST_P(DefinitionEditorTest, KeysAppendRowsAtTheEndAndTheFormulaColumnHintsItsFullText)
{
    auto e = editor();
    e->LoadReport(QStringLiteral("N3540"), QStringLiteral("利润分析"));
    // View mode: Down and Enter move, they add nothing.
    e->SetCurrentRow(1);
    QTest::keyClick(e->gridItems, Qt::Key_Down);
    EXPECT_EQ(e->DataSetItems.RecordCount(), 2);
    e->SetEditMode(true);
    e->SetCurrentRow(0);
    QTest::keyClick(e->gridItems, Qt::Key_Return);
    EXPECT_EQ(e->CurrentRow(), 1);
    EXPECT_EQ(e->DataSetItems.RecordCount(), 2);
    QTest::keyClick(e->gridItems, Qt::Key_Down); // on the last row
    EXPECT_EQ(e->DataSetItems.RecordCount(), 3);
    EXPECT_EQ(e->CurrentRow(), 2);
    QTest::keyClick(e->gridItems, Qt::Key_Return);
    EXPECT_EQ(e->DataSetItems.RecordCount(), 4);

    // The hint of the formula under the mouse, on the current row, after 300 ms; a function the catalogue does not
    // know (DPN11 is not in this account set's TAF224) shows the formula as stored.
    EXPECT_EQ(e->FormulaHint(0), QStringLiteral("DPN11[SubjectNo=1001]"));
    EXPECT_EQ(e->FormulaHint(3), QStringLiteral("双击进行项目公式设置")) << "an empty formula while editing";
    e->SetCurrentRow(0);
    TDataSetGridModel& model = *e->gridItems->gridModel();
    const int formulaColumn = model.modelColumnOf(e->gridItems->Columns().FindColumnByField(QStringLiteral("ExpressionsName")));
    const QPoint at = e->gridItems->visualRect(model.index(0, formulaColumn)).center();
    QMouseEvent move(QEvent::MouseMove, QPointF(at), e->gridItems->viewport()->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(e->gridItems->viewport(), &move);
    EXPECT_EQ(e->HintTimer->interval(), 300);
    EXPECT_TRUE(QTest::qWaitFor([&] { return e->HintEdit->isVisible(); }, 2000));
    EXPECT_EQ(e->HintEdit->toPlainText(), e->FormulaHint(0));
    e->SetEditMode(false);
    EXPECT_EQ(e->FormulaHint(3), QString()) << "no hint for an empty formula outside editing";
}

TEST_P(DefinitionEditorTest, TheGridIsCaptionedByTheDictionaryAndGroupsTheHeaderFieldsUnderTheirTitles)
{
    // Without header fields: the formula column, one title level, the other fields captioned by the items' view.
    auto e = editor();
    e->LoadReport(QStringLiteral("N3540"), QStringLiteral("利润分析"));
    const auto titles = [&] {
        QStringList out;
        for (int c = 0; c < e->gridItems->Columns().Count(); ++c)
            if (e->gridItems->Columns()[c].Visible()) out << e->gridItems->Columns()[c].Title();
        return out;
    };
    EXPECT_EQ(titles(), QStringList({"行号", "项目名称", "项目公式"}));
    EXPECT_EQ(e->gridItems->titleHeader()->levelCount(), 1);
    const struct {
        const char* field;
        const char* caption;
    } labels[] = {{"Level", "级次"}, {"ProjEnterQuan", "缩进"}, {"TextMark", "标签项"}, {"FoldRowMark", "分割点"}, {"ListSn", "排列序号"}};
    for (const auto& c : labels) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(e->DataSetItems.FieldByName(QString::fromLatin1(c.field)).DisplayLabel(), QString::fromUtf8(c.caption));
    }

    // With [收入[本月][累计]][支出] the leaves stand where the formula stood, under two title levels.
    // (The editor's header form keeps the tree of a report it loaded: a fresh editor reads the new list.)
    direct(QStringLiteral("UPDATE TAF220 SET FieldNameList = '[收入[本月][累计]][支出]' WHERE ReportNo = 'N3540'"));
    e = editor();
    e->LoadReport(QStringLiteral("N3540"), QStringLiteral("利润分析"));
    EXPECT_EQ(titles(), QStringList({"行号", "项目名称", "收入|本月", "收入|累计", "支出"}));
    EXPECT_EQ(e->gridItems->titleHeader()->levelCount(), 2);
    EXPECT_EQ(e->gridItems->Columns().FindColumnByField(QStringLiteral("ExpressionsName")), nullptr);

    // A column dragged into a group's middle is moved out again, and the first two columns keep their places.
    TDBGridColumns& columns = e->gridItems->Columns();
    const auto order = [&] {
        QStringList out;
        for (int c = 0; c < columns.Count(); ++c) out << columns[c].FieldName();
        return out;
    };
    const int leaf2 = columns.FindColumnByField(QStringLiteral("DefField2"))->Index();
    const int leaf0 = columns.FindColumnByField(QStringLiteral("DefField0"))->Index();
    columns.Move(leaf2, leaf0 + 1); // 支出 between 本月 and 累计
    e->gridItems->OnColumnMoved(leaf2, leaf0 + 1);
    columns.Move(columns.FindColumnByField(QStringLiteral("RowNo"))->Index(), 3);
    e->gridItems->OnColumnMoved(0, 3);
    EXPECT_EQ(order(), QStringList({"RowNo", "ReportProjName", "DefField0", "DefField1", "DefField2"}));

    // A list label's hint opens just below it, no wider than the room up to the form's right edge less 6 pixels.
    const QRect area = e->LabelHintArea(*e->lblEditMen);
    EXPECT_EQ(area.topLeft(), e->lblEditMen->mapTo(e.get(), QPoint(0, e->lblEditMen->height())));
    EXPECT_EQ(area.right() + 1, e->width() - 6);
    EXPECT_EQ(e->LabelHintTimer->interval(), 1000);
}

ORVIA_BOTH_BACKENDS(DefinitionEditorTest);

} // namespace
