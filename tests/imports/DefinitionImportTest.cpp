// The definition-driven import on both backends, over one import object of
// two tables: the employee classes (a tree whose class cells may be "/"
// paths, written first) and the external units (flat, the main table): the
// template, check 3, refused names, the window's own steps and its pictures.
// What sheets import to is in the folders of DefinitionGoldenTest.

#include "tests/forms/FormsFixture.h"

#include "framework/forms/TExportMomoDlg.h"
#include "framework/forms/TImportFromExcelFrmEx.h"
#include "framework/forms/import/DefinitionImport.h"
#include "framework/forms/sheet/TSaveForm.h"
#include "framework/forms/sheet/TAfterSaveForm.h"
#include "framework/forms/sheet/TSaveWindow.h"
#include "platform/sheet/TWorkbook.h"
#include "platform/sheet/TXlsxWriter.h"
#include "platform/ui/Action.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/DBGrid.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>
#include <QTemporaryDir>
#include "framework/data/bills/BillSql.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"


namespace orvia::testing {

namespace {

// The tests share this import number: SetUp files both tables under it in TAS144, and each test
// passes it to a TDefinitionImport or to the import window. From there the definitions in TAS145
// and TAS146 decide the template's titles, which columns are checked and where a sheet's cells are
// stored. A test that needs another rule changes those rows before it loads, since the import
// reads its definitions from the database. Results are then read back by SQL, from the window's
// grids or from the message boxes the fixture collects.
constexpr int ObjectNo = 2500;

class DefinitionImportTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        // Returning from the base SetUp after a skip or a fatal failure does not stop this one, so
        // it has to check for itself before it uses the database.
        if (IsSkipped() || HasFatalFailure()) return;
        // The test's own definitions of the two tables, in place of the seeded ones.
        direct(QStringLiteral("DELETE FROM TAS145 WHERE DataTableName IN ('TAF026', 'TAF071')"));
        direct(QStringLiteral("DELETE FROM TAS146 WHERE ParalTableName IN ('TAF026', 'TAF071')"));
        // TAF026 carries the lower InSn; the first test expects it as the main table when no host
        // names one.
        direct(QStringLiteral("INSERT INTO TAS144 (ObjectNo, ImportTableName, DataTableName, InSn) VALUES "
                              "(%1, 'TAF071', 'TAF026', 1), (%1, 'TAF071', 'TAF071', 2)").arg(ObjectNo));
        // The class table names its parent, number path and name path columns, which make it a
        // tree. The unit table leaves them blank and is flat.
        direct(QStringLiteral("INSERT INTO TAS145 (DataTableName, TableType, NoField, NameField, CodeField, ParentNoField, NoPath, Path, StartField) VALUES "
                              "('TAF026', 2, 'EmpClsNo', 'EmpClsName', 'EmpClsCode', 'ParentClsNo', 'NoPath', 'NamePath', 'Start1State'), "
                              "('TAF071', 1, 'CAUnitNo', 'CAUnitNm', 'CAUnitCode', '', '', '', '')"));
        // Six rows give six template titles by two turns: "编码+后缀" is one column that splits into
        // two titles, and Memo drops out because its function 2599 is not in use. On import the
        // two parts are joined again, so "N" and 7 are stored as "N7".
        const char* columns[][6] = {
            // table, field, title, checks, function, note
            {"TAF026", "EmpClsName", "类别", "", "", ""},
            {"TAF026", "EmpClsCode", "类别编码", "", "", ""},
            {"TAF071", "CAUnitNm", "单位名称", "1,2", "", "单位的全称"},
            {"TAF071", "CAUnitCode", "编码+后缀", "", "", ""},
            {"TAF071", "CAUnitTypeNo", "类型", "", "", ""},
            {"TAF071", "Memo", "备注", "", "2599", ""},
        };
        // ListSN runs from 1 to 6 here; definitions added by single tests take higher numbers and
        // so stay clear of these.
        int sn = 0;
        for (const auto& c : columns)
            direct(QStringLiteral("INSERT INTO TAS146 (ParalTableName, ParalField, EXCELColName, CheckUpType, ContlFunction, FieldExp, ListSN) "
                                  "VALUES ('%1', '%2', '%3', '%4', '%5', '%6', %7)")
                       .arg(QString::fromUtf8(c[0]), QString::fromUtf8(c[1]), QString::fromUtf8(c[2]), QString::fromUtf8(c[3]),
                            QString::fromUtf8(c[4]), QString::fromUtf8(c[5]))
                       .arg(++sn));
        // A class and a unit already there.
        direct(QStringLiteral("INSERT INTO TAF026 (EmpClsNo, EmpClsName, EmpClsCode, NoPath, NamePath) VALUES "
                              "('K1', '总部', '01', '/K1/', '/总部/')"));
        // U1 is the fixed point of several tests: the area cases keep it and tell new units from
        // it by its number, and the refused load expects it to be the only unit left.
        direct(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitNm, CAUnitCode) VALUES ('U1', '老客户', 'OLD')"));
    }

    // Units as "name|code|type|stamped".
    QStringList units()
    {
        // Rows come in ID order so that a test can take last() for the unit just imported. A null
        // date is written as "-", which keeps it apart from an empty text.
        QStringList out;
        auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT CAUnitNm, CAUnitCode, CAUnitTypeNo, Start1Dt, Memo FROM TAF071 ORDER BY ID"));
        for (rows->First(); !rows->Eof(); rows->Next())
            out << QStringList{rows->Fields(0).AsString(), rows->Fields(1).AsString(), rows->Fields(2).AsString(),
                               rows->Fields(3).IsNull() ? QStringLiteral("-") : rows->Fields(3).AsDateTime().toString(),
                               rows->Fields(4).AsString()}
                       .join(u'|');
        return out;
    }
};

TEST_P(DefinitionImportTest, TheTemplateAndTheNotesComeFromTheDefinitions)
{
    // Captions are set after Load, which brings in the columns they rename, and before
    // BuildTemplate, which turns them into titles. An entry with nothing after "=" keeps the
    // defined title: CAUnitTypeNo still appears as 类型.
    TDefinitionImport import(dm->DBConn);
    import.Load(ObjectNo);
    import.SetColumnCaptions(QStringLiteral("CAUnitNm=客户名称;CAUnitTypeNo="));
    import.BuildTemplate();
    EXPECT_EQ(import.MainTableName, QStringLiteral("TAF026")) << "without a host, the first table";
    // The unit's titles stand before the class titles even though TAF026 is the main table here.
    EXPECT_EQ(import.TemplateFields, (QStringList{QStringLiteral("客户名称"), QStringLiteral("编码"), QStringLiteral("后缀"),
                                                  QStringLiteral("类型"), QStringLiteral("类别"), QStringLiteral("类别编码")}))
        << "the column of a function not in use is left out";
    // The new caption replaces the defined title here and in the notes as well, so messages and
    // template speak of the same column.
    EXPECT_EQ(import.RequiredColumns, QStringList{QStringLiteral("客户名称")});
    EXPECT_TRUE(import.Notes.contains(QStringLiteral(" 客户名称：单位的全称")));
}

TEST_P(DefinitionImportTest, AChosenTreeNodeMustBeALeafWhoseAncestorsNoRowUses)
{
    // The units' areas: 华东 above 上海 and 江苏; a unit already sits in 华东.
    direct(QStringLiteral("INSERT INTO TAS145 (DataTableName, TableType, NoField, NameField, ParentNoField, NoPath, Path) VALUES "
                          "('TAD004', 0, 'AdminAreaNo', 'AdminAreaName', 'ParentAreaNo', 'NoPath', 'NamePath')"));
    // The sheet holds an area's name and the unit stores its number: 上海 is looked up in
    // AdminAreaName and A2 goes into ExteriorUnitAreaNo. Check type 3 adds the two tree rules
    // tested below.
    direct(QStringLiteral("INSERT INTO TAS146 (ParalTableName, ParalField, EXCELColName, CheckUpType, RelevancyNoTable, RelevancyField, "
                          "RelevancyGetDataField, ListSN) VALUES ('TAF071', 'ExteriorUnitAreaNo', '区域', '3', 'TAD004', 'AdminAreaName', 'AdminAreaNo', 7)"));
    // 华东 (A1) has two children, so it can't be chosen itself. 华北 (B1) is a root without children
    // and therefore counts as a leaf.
    direct(QStringLiteral("INSERT INTO TAD004 (AdminAreaNo, AdminAreaName, ParentAreaNo, NoPath, NamePath) VALUES "
                          "('A1', '华东', NULL, '/A1/', '/华东/'), ('A2', '上海', 'A1', '/A1/A2/', '/华东/上海/'), "
                          "('A3', '江苏', 'A1', '/A1/A3/', '/华东/江苏/'), ('B1', '华北', NULL, '/B1/', '/华北/')"));
    const struct Case {
        const char* name;
        const char* usedArea; // of the unit already there ("" none)
        // Each row is a unit name and an area name, in the order of the two titles passed to Save.
        std::vector<QStringList> rows;
        // Empty when the import is expected to succeed.
        QString error;
        QStringList areas; // of the new units
    } cases[] = {
        {"a leaf whose ancestors are unused", "", {{"甲", "上海"}, {"乙", "江苏"}}, {}, {"A2", "A3"}},
        {"a node with children", "", {{"甲", "华东"}}, QStringLiteral("不能保存数据：\r\n\"区域\"存在子节点!"), {}},
        {"an ancestor a unit uses", "A1", {{"甲", "上海"}}, QStringLiteral("不能保存数据：\r\n上级\"区域\"已经被使用!"), {}},
        {"one failing row keeps the whole file out", "", {{"甲", "华北"}, {"乙", "上海"}, {"丙", "华东"}},
         QStringLiteral("不能保存数据：\r\n\"区域\"存在子节点!"), {}},
        {"another tree's ancestor in use", "B1", {{"甲", "江苏"}}, {}, {"A3"}},
    };
    // In the third case U1 sits in A1, the parent of 上海, so the row is refused. In the last one U1
    // sits in B1, which is not above 江苏, so A3 is accepted.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so units imported by the case before are removed;
        // otherwise they would occupy areas and appear in the result.
        direct(QStringLiteral("DELETE FROM TAF071 WHERE CAUnitNo <> 'U1'"));
        // An empty usedArea becomes SQL NULL, not an empty string, so that U1 sits in no area at
        // all.
        direct(QStringLiteral("UPDATE TAF071 SET ExteriorUnitAreaNo = %1 WHERE CAUnitNo = 'U1'")
                   .arg(*c.usedArea ? QStringLiteral("'%1'").arg(QString::fromUtf8(c.usedArea)) : QStringLiteral("NULL")));
        // A new import for each case keeps loaded definitions and check results from carrying
        // over. The main table is named between Load and BuildTemplate, as the template depends on
        // it.
        TDefinitionImport import(dm->DBConn);
        import.Load(ObjectNo);
        import.MainTableName = QStringLiteral("TAF071");
        import.BuildTemplate();
        // Stays empty unless Save throws EImportError; another kind of exception is not caught and
        // fails the test.
        QString error;
        try {
            import.Save(TImportSheet{{QStringLiteral("单位名称"), QStringLiteral("区域")}, c.rows});
        } catch (const EImportError& e) {
            error = e.message();
        }
        EXPECT_EQ(error, c.error);
        QStringList areas;
        auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT ExteriorUnitAreaNo FROM TAF071 WHERE CAUnitNo <> 'U1' ORDER BY ID"));
        for (rows->First(); !rows->Eof(); rows->Next()) areas << rows->Fields(0).AsString();
        // After a refusal this list must be empty, even where earlier rows were good: 华北 and 上海
        // pass in the fourth case, yet 华东 in the third row keeps them out too.
        EXPECT_EQ(areas, c.areas);
    }
}

TEST_P(DefinitionImportTest, AnUnknownTableOrColumnInTheDefinitionsIsRefusedByName)
{
    // The field name carries SQL text on purpose. Load has to match names against the real columns
    // before it builds a statement from them.
    direct(QStringLiteral("INSERT INTO TAS146 (ParalTableName, ParalField, EXCELColName, ListSN) VALUES ('TAF071', 'CAUnitNm; DROP TABLE TAF071', 'x', 9)"));
    TDefinitionImport import(dm->DBConn);
    try {
        import.Load(ObjectNo);
        // Reached only when Load accepts the definition.
        ADD_FAILURE() << "loaded";
    } catch (const EImportError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("导入定义中的列 TAF071.CAUnitNm; DROP TABLE TAF071 不存在。"));
    }
    // The count also proves the table still exists, since the query would fail without it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF071")).toInt(), 1);
}

TEST_P(DefinitionImportTest, TheWindowImportsAWorkbookAndReadsBackTheFormatItExports)
{
    // Declared before the window, so the folder and its files outlive it.
    QTemporaryDir dir;
    TImportFromExcelFrmEx window;
    window.setDataModule(dm.get());
    window.ObjectNo = ObjectNo;
    window.MasterTable = QStringLiteral("TAF071");
    window.setWindowTitle(QStringLiteral("往来单位 导入"));
    window.ShowHandOver();
    // Shown as a user has it: a shown form wraps its grids in panels of their own.
    window.ShowAsWindow();
    ASSERT_TRUE(window.Template().Active());
    auto* choice = window.findChild<QPushButton*>(QStringLiteral("btnColVisible"));
    ASSERT_NE(choice, nullptr);
    EXPECT_TRUE(choice->isVisible());
    window.SetAppendMode(false);
    EXPECT_FALSE(choice->isVisible()) << "the column choice is hidden with its button";
    window.SetAppendMode(true);
    // Four titles from the units and two from the classes.
    EXPECT_EQ(window.Template().FieldCount(), 6);
    EXPECT_FALSE(window.SheetShown());

    // "导出数据格式" writes the template; read back, it gives the same columns.
    const QString format = dir.filePath(QStringLiteral("往来单位导入格式.xls"));
    {
        // Answers the file dialog with this path while the block lasts, so the export runs without
        // a user.
        ScopedFileChooser chooser([&](const FileChoiceRequest&) { return format; });
        window.ActExportExecute();
    }
    window.ReadWorkbook(format);
    EXPECT_TRUE(window.SheetShown());
    // The format file holds titles and no records, yet the sheet still gets all its fields from
    // them.
    EXPECT_EQ(window.Sheet().FieldCount(), 6);
    EXPECT_EQ(window.Sheet().FieldByName(QStringLiteral("单位名称")).FieldName(), QStringLiteral("单位名称"));

    const QString book = dir.filePath(QStringLiteral("units.xlsx"));
    {
        // The workbook is closed, and its writer gone, before the window opens the same file.
        TXlsxWriter w(book);
        w.AddSheet(QStringLiteral("单位"));
        const char* titles[] = {"单位名称", "编码", "后缀", "类型"};
        for (int c = 0; c < 4; ++c) w.WriteText(0, c, QString::fromUtf8(titles[c]));
        w.WriteText(1, 0, QStringLiteral("新单位"));
        w.WriteText(1, 1, QStringLiteral("N"));
        // Written as a number to show that a numeric cell joins the text before it without
        // decimals: "N" and 7 give "N7".
        w.WriteNumber(1, 2, 7);
        w.WriteNumber(1, 3, 2);
        // The only cell of this row is a zero, and the row still counts as blank.
        w.WriteNumber(2, 3, 0); // a blank row
        w.Close();
    }
    window.ReadWorkbook(book);
    ASSERT_EQ(window.Sheet().RecordCount(), 1) << "the blank row is dropped";
    int refreshed = 0;
    window.AfterImport = [&](const Variant&) { ++refreshed; };
    // Earlier messages are cleared so that the one counted below comes from the import.
    boxes.requests.clear();
    window.ActImportExecute();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("保存成功！"));
    EXPECT_EQ(refreshed, 1);
    EXPECT_FALSE(window.SheetShown()) << "back to the template";
    // Only the start is compared, because the stamp and the memo follow it.
    EXPECT_TRUE(units().last().startsWith(QStringLiteral("新单位|N7|2|")));

    QString caption, notes;
    // Takes the place of running the dialog, which would wait for a user; the text is read while
    // the dialog still exists. Both variables are captured by reference and outlive the call.
    window.RunNotes = [&](TvqDialog& d) {
        caption = d.windowTitle();
        notes = d.findChild<QPlainTextEdit*>()->toPlainText();
    };
    window.ActViewMemoExecute();
    // The caption is built from the window title without its ending: "往来单位 导入" gives "往来单位".
    EXPECT_EQ(caption, QStringLiteral("往来单位:导入格式说明"));
    EXPECT_TRUE(notes.contains(QStringLiteral(" 单位名称：单位的全称")));
    window.hide();
}

TEST_P(DefinitionImportTest, TheStandardFormatHoldsTheRequiredTitlesOnceWithTheCodeOfTheMainTable)
{
    direct(QStringLiteral("UPDATE TAS146 SET CheckUpType = '2' WHERE ParalField = 'CAUnitCode'"));
    // Memo is marked as required to show that a function not in use outweighs the check.
    direct(QStringLiteral("UPDATE TAS146 SET CheckUpType = '1' WHERE ParalField IN ('EmpClsName', 'Memo')"));
    // The unit's class comes from the classes' own columns, in its place.
    direct(QStringLiteral("INSERT INTO TAS146 (ParalTableName, ParalField, EXCELColName, CheckUpType, RelevancyNoTable, RelevancyField, "
                          "RelevancyGetDataField, ListSN) VALUES ('TAF071', 'RelevancyNo', '所属类别', '1', 'TAF026', 'EmpClsName', 'EmpClsNo', 10)"));
    QTemporaryDir dir;
    TImportFromExcelFrmEx window;
    window.setDataModule(dm.get());
    window.ObjectNo = ObjectNo;
    window.MasterTable = QStringLiteral("TAF071");
    window.setWindowTitle(QStringLiteral("往来单位 导入"));
    window.ShowHandOver();
    // 所属类别 is replaced by 类别, the class column it looks up, and that title is required in its own
    // right too but stands only once. 类别编码 has no check and is left out.
    const QStringList expected{QStringLiteral("单位名称"), QStringLiteral("编码"), QStringLiteral("后缀"), QStringLiteral("类别")};
    EXPECT_EQ(window.Definitions().StandardColumns(), expected) << "the column of a function not in use is left out";

    QStringList asked;
    // The real exporter is kept, replaced by a recorder to see what it is asked for, and put back
    // for the second half.
    const auto standard = window.ExportToExcelApp;
    window.ExportToExcelApp = [&](const QStringList& titles, const QString& name, const QString& filter) {
        asked << titles.join(u',') << name << filter;
        // True tells the window that the export was done.
        return true;
    };
    window.ActStandExport->Execute();
    EXPECT_EQ(asked, (QStringList{expected.join(u','), QStringLiteral("往来单位导入格式"), QStringLiteral(".xls|.xls")}));

    // Written as it stands: a workbook whose first row holds the titles.
    window.ExportToExcelApp = standard;
    {
        // The chosen name has no extension; the file is then found under the same name with .xlsx
        // added.
        ScopedFileChooser chooser([&](const FileChoiceRequest&) { return dir.filePath(QStringLiteral("标准格式")); });
        window.ActStandExportExecute();
    }
    auto book = TWorkbook::Open(dir.filePath(QStringLiteral("标准格式.xlsx")));
    const auto rows = book->ReadAll(0);
    // One row means titles alone, with no sample record below them.
    ASSERT_EQ(rows.size(), 1u);
    QStringList titles;
    for (const SheetCell& c : rows[0]) titles << c.toString();
    EXPECT_EQ(titles, expected);
}

TEST_P(DefinitionImportTest, ATreeTablesCommonColumnIsPickedFromItsTreeAndGivesItsPath)
{
    // The mark makes the column a common one: its value is picked once above the grids and applies
    // to all rows.
    direct(QStringLiteral("UPDATE TAS146 SET CommonFieldMark = 1 WHERE ParalField = 'EmpClsName'"));
    direct(QStringLiteral("INSERT INTO TAF026 (EmpClsNo, EmpClsName, EmpClsCode, ParentClsNo, NoPath, NamePath) VALUES "
                          "('K2', '销售', '0101', 'K1', '/K1/K2/', '/总部/销售/')"));
    TImportFromExcelFrmEx window;
    window.setDataModule(dm.get());
    window.ObjectNo = ObjectNo;
    window.MasterTable = QStringLiteral("TAF071");
    window.ShowHandOver();
    QComboBox* box = window.Picker(QStringLiteral("类别"));
    ASSERT_NE(box, nullptr);
    auto* view = qobject_cast<QTreeView*>(box->view());
    ASSERT_NE(view, nullptr) << "a tree table's picker is a tree";
    const QAbstractItemModel* model = box->model();
    // 销售 is nested under 总部, so only one row is at the top level.
    ASSERT_EQ(model->rowCount(), 1);
    const QModelIndex top = model->index(0, 0);
    const QModelIndex leaf = model->index(0, 0, top);
    EXPECT_EQ(top.data().toString(), QStringLiteral("总部"));
    EXPECT_EQ(leaf.data(TImportFromExcelFrmEx::PathRole).toString(), QStringLiteral("总部/销售"));
    // The signal is raised directly in place of a mouse press. 总部 has a child, so the box must
    // stay empty.
    Q_EMIT view->pressed(top);
    EXPECT_EQ(box->currentText(), QString()) << "a row with rows below it is not chosen";
    Q_EMIT view->pressed(leaf);
    EXPECT_EQ(box->currentText(), QStringLiteral("销售"));

    // The six values follow the template's titles, and both class cells stay empty so that the
    // class can only come from the picker. No workbook has been read, so the import takes this
    // template row.
    window.Template().AppendRecord({Variant(QStringLiteral("新单位")), Variant(), Variant(), Variant(), Variant(), Variant()});
    window.ActImportExecute();
    EXPECT_EQ(boxes.requests.value(0).text, QStringLiteral("保存成功！"));
    // The box shows just the name 销售, while the import is given the whole path, which stays clear
    // when two branches hold the same name.
    EXPECT_EQ(window.Definitions().CommonValues.value(QStringLiteral("类别")), QStringLiteral("总部/销售"));
    // The path led to K2, so there are still only K1 and K2; a failed match would have added a
    // class.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF026")).toInt(), 2) << "the chosen class is there already";
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF071 WHERE CAUnitNm = '新单位'")).toInt(), 1);
}

// The windows as a user sees them: the import with its template and sheet
// grids, the notes, the save-as and after-save windows.
TEST_P(DefinitionImportTest, Screenshots)
{
    // The unit's class is chosen once for all rows, from its picker above the grids.
    direct(QStringLiteral("UPDATE TAS146 SET CommonFieldMark = 1 WHERE ParalField = 'EmpClsName'"));
    direct(QStringLiteral("INSERT INTO TAF026 (EmpClsNo, EmpClsName, EmpClsCode, ParentClsNo, NoPath, NamePath) VALUES "
                          "('K2', '销售', '0101', 'K1', '/K1/K2/', '/总部/销售/')"));
    QTemporaryDir dir;
    TImportFromExcelFrmEx window;
    window.setDataModule(dm.get());
    window.ObjectNo = ObjectNo;
    window.MasterTable = QStringLiteral("TAF071");
    window.setWindowTitle(QStringLiteral("往来单位 导入"));
    window.ShowHandOver();
    // In template order: name, code, suffix, type, class path and class code path. The two paths
    // run in parallel, 总部 with 01 and 销售 with 0101.
    window.Template().AppendRecord({Variant(QStringLiteral("新单位")), Variant(QStringLiteral("N")), Variant(QStringLiteral("1")),
                                    Variant(QStringLiteral("2")), Variant(QStringLiteral("总部/销售")), Variant(QStringLiteral("01/0101"))});
    window.ShowAsWindow();
    EXPECT_FALSE(saveScreenshot(&window, QStringLiteral("definition-import-template")).isEmpty());
    const QString book = dir.filePath(QStringLiteral("units.xlsx"));
    {
        TXlsxWriter w(book);
        w.AddSheet(QStringLiteral("单位"));
        const char* titles[] = {"单位名称", "编码", "后缀", "类型", "类别", "类别编码"};
        for (int c = 0; c < 6; ++c) w.WriteText(0, c, QString::fromUtf8(titles[c]));
        w.WriteText(1, 0, QStringLiteral("华东分公司"));
        // Columns 2 and 3 stay unwritten, so the picture also shows empty suffix and type cells.
        w.WriteText(1, 1, QStringLiteral("HD"));
        w.WriteText(1, 4, QStringLiteral("总部/销售"));
        w.WriteText(1, 5, QStringLiteral("01/0101"));
        w.Close();
    }
    window.ReadWorkbook(book);
    EXPECT_FALSE(saveScreenshot(&window, QStringLiteral("definition-import-sheet")).isEmpty());
    // Shows the dialog without waiting for it to be closed, takes the picture and hides it, so the
    // test goes on.
    window.RunNotes = [](TvqDialog& d) {
        d.ShowAsWindow();
        EXPECT_FALSE(saveScreenshot(&d, QStringLiteral("definition-import-notes")).isEmpty());
        d.hide();
    };
    window.ActViewMemoExecute();
    window.hide();

    // The save window is filled from this form, which is declared first and outlives it.
    TSaveForm form;
    form.Folder = dir.path();
    form.DefaultFileName = QStringLiteral("往来单位导入格式");
    TSaveWindow save(form);
    save.show();
    EXPECT_FALSE(saveScreenshot(&save, QStringLiteral("save-as-window")).isEmpty());
    save.hide();
    // The window gets a path only; no file is written there in this test.
    TAfterSaveForm after(dir.filePath(QStringLiteral("往来单位导入格式.xls")), false);
    after.show();
    EXPECT_FALSE(saveScreenshot(&after, QStringLiteral("after-save-window")).isEmpty());
    after.hide();
}

} // namespace

// TEST_P bodies run only once their fixture is instantiated, which happens here for both backends.
ORVIA_BOTH_BACKENDS(DefinitionImportTest);

} // namespace orvia::testing
