// Workbooks read through a connection: an .xlsx and the SYLK file a grid
// export saves as .xls are copied and opened as a local data source whose
// sheets are tables; a SYLK export becomes a real workbook in place.

#include "SheetFiles.h"

#include "framework/data/ado/TADOConnection.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/sheet/GridExport.h"
#include "framework/forms/sheet/WorkbookConnection.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/sheet/TWorkbook.h"
#include "platform/sheet/TXlsxWriter.h"
#include "platform/ui/grid/DBGrid.h"
#include "protocol/LocalDataEngine.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::test;

namespace {

// A grid of three lines, with a ";" in a text and a line without amount.
struct Lines {
    // The grid is given a pointer to ds, so ds is declared first: members are destroyed in reverse
    // order, and the grid goes before the data set it points to.
    TDataSet ds;
    TDBGrid grid;
    Lines()
    {
        ds.FieldDefs().Add(QStringLiteral("Code"), ftString, 10);
        ds.FieldDefs().Add(QStringLiteral("Amount"), ftFloat);
        ds.FieldDefs().Add(QStringLiteral("Name"), ftString, 30);
        ds.CreateDataSet();
        ds.AppendRecord({Variant(QStringLiteral("A01")), Variant(12.5), Variant(QStringLiteral("现金"))});
        // The ";" also separates the fields of a SYLK record, so this text tests the writer's
        // handling of it, while the null amount leaves a gap in the middle of a row.
        ds.AppendRecord({Variant(QStringLiteral("A02")), Variant::null(), Variant(QStringLiteral("银行;存款"))});
        ds.AppendRecord({Variant(QStringLiteral("A03")), Variant(-7.0), Variant(QStringLiteral(""))});
        grid.SetDataSet(&ds);
        grid.Columns().RebuildFromFields(ds);
        const char* titles[] = {"编号", "金额", "名称"};
        // The titles differ from the field names, and the tests look for "编号" or "金额", so a header
        // written from the field names would be noticed.
        for (int i = 0; i < 3; ++i) grid.Columns()[i].SetTitle(QString::fromUtf8(titles[i]));
    }
};

class WorkbookConnectionTest : public testing::Test {
protected:
    // The engine is set through a free function and not on one connection, so it is cleared after
    // each test; otherwise a later test could find the engine an earlier one left behind.
    void TearDown() override { setLocalDataEngine({}); }
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    // The export's two kinds of file: the SYLK ".xls" and an .xlsx.
    void writeBoth()
    {
        Lines lines;
        WriteGridToSylk(lines.grid, path("lines.xls"), -1);
        WriteGridToExcel(lines.grid, path("lines.xlsx"));
    }
    // googletest builds a new fixture object for each test, so every test starts with an empty
    // directory, which is removed together with its files.
    QTemporaryDir dir;
};

TEST_F(WorkbookConnectionTest, ASylkExportReadsBackAsAWorkbookOfOneSheet)
{
    writeBoth();
    auto book = TWorkbook::Open(path("lines.xls"));
    EXPECT_EQ(book->SheetNames(), QStringList{QStringLiteral("lines")});
    QStringList rows;
    for (const auto& r : book->ReadAll(0)) rows << rowText(r);
    // The titles come back as the first row. The null amount of A02 keeps its place as an empty
    // cell between two separators, but the empty name of A03 ends its row and is dropped, which
    // leaves two cells instead of three.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("s:编号 | s:金额 | s:名称"), QStringLiteral("s:A01 | n:12.5 | s:现金"),
                                 QStringLiteral("s:A02 |  | s:银行；存款"), QStringLiteral("s:A03 | n:-7")}));
}

TEST_F(WorkbookConnectionTest, AWorkbookOpensAsALocalDataSourceWhoseSheetsAreTables)
{
    writeBoth();
    for (const char* file : {"lines.xls", "lines.xlsx"}) {
        SCOPED_TRACE(file);
        TADOConnection connection(QStringLiteral("ExcelCon"));
        QString copy;
        ASSERT_TRUE(OpenExcelConnection(connection, path(file), copy));
        EXPECT_TRUE(connection.Connected());
        EXPECT_TRUE(IsLocal(&connection));
        EXPECT_NE(copy, path(file));
        EXPECT_TRUE(QFile::exists(copy)) << "the copy stays for the caller";
        EXPECT_TRUE(connection.ConnectionString().contains(copy));
        QStringList tables;
        connection.GetTableNames(tables);
        // Exactly one table is required here because the statements below are built from the first
        // name in the list.
        ASSERT_EQ(tables.size(), 1);
        EXPECT_TRUE(tables.first().endsWith(u'$'));
        TADODataSet ds;
        ds.SetConnection(&connection);
        // The table name ends in "$", so it is put in square brackets within the statement.
        ds.SetCommandText(QStringLiteral("Select * from [%1]").arg(tables.first()));
        ds.Open();
        // The sheet has four rows, but the title row is used up as column names, which leaves
        // three records.
        ASSERT_EQ(ds.RecordCount(), 3);
        ASSERT_NE(ds.FindField(QStringLiteral("金额")), nullptr) << "the first row names the columns";
        QStringList seen;
        // Each record becomes code=amount=name. A null amount is spelled "null" because AsFloat
        // alone would not show whether the cell was empty or held a zero.
        for (ds.First(); !ds.Eof(); ds.Next())
            seen << ds.FieldByName(QStringLiteral("编号")).AsString() + u'=' +
                        (ds.FieldByName(QStringLiteral("金额")).IsNull() ? QStringLiteral("null")
                                                                          : QString::number(ds.FieldByName(QStringLiteral("金额")).AsFloat())) +
                        u'=' + ds.FieldByName(QStringLiteral("名称")).AsString();
        // The SYLK file holds a text's ";" as "；", so that it cannot end the record.
        const QString semicolon = QLatin1String(file).endsWith(QLatin1String(".xls")) ? QStringLiteral("；") : QStringLiteral(";");
        // The name missing at the end of the A03 row reads as an empty string, so the last record
        // is "A03=-7=" from both files.
        EXPECT_EQ(seen.join(u' '), QStringLiteral("A01=12.5=现金 A02=null=银行%1存款 A03=-7=").arg(semicolon));
        // Only whole sheets are read; nothing is written.
        ds.Close();
        // This statement has both a column list and a condition, so the throw shows that the
        // combination is refused, not which of the two was the cause.
        ds.SetCommandText(QStringLiteral("Select 编号 from [%1] where 金额 > 0").arg(tables.first()));
        EXPECT_THROW(ds.Open(), std::exception);
        EXPECT_THROW(connection.Execute(QStringLiteral("DELETE FROM [%1]").arg(tables.first())), std::exception);
        ds.SetCommandText(QStringLiteral("Select * from [没有$]"));
        EXPECT_THROW(ds.Open(), std::exception);
        // The caller has to delete the copy; opening the connection hands over its path for that
        // purpose.
        QFile::remove(copy);
    }
}

TEST_F(WorkbookConnectionTest, AFileThatCannotBeOpenedIsNamedInTheErrorAndOtherLocalConnectionsAreLeftAlone)
{
    TADOConnection connection(QStringLiteral("ExcelCon"));
    QString copy;
    QFile text(path("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a workbook");
    text.close();
    // There are two ways to fail: a path with no file behind it, and a file whose bytes are no
    // workbook. Both use the same connection object, so the second attempt also shows that a
    // failed one does not block the next.
    for (const QString& file : {path("none.xls"), path("notes.txt")}) {
        try {
            OpenExcelConnection(connection, file, copy);
            ADD_FAILURE() << "opened " << file.toStdString();
        } catch (const std::exception& e) {
            // Only the start of the message is compared, because what follows the line break
            // depends on the cause.
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("打开文件 %1 出错！\r\n").arg(file))) << e.what();
        }
        EXPECT_FALSE(connection.Connected());
    }
    // A local connection that is no workbook still finds no engine of its own.
    TADOConnection plain(QStringLiteral("DBConn"));
    // ForceLocal marks the connection as local without any workbook being opened through it, so
    // Open has to fail with exactly the message below.
    plain.ForceLocal = true;
    try {
        plain.Open();
        ADD_FAILURE() << "a plain local connection opened";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("本地数据连接没有可用的数据引擎。"));
    }
}

TEST_F(WorkbookConnectionTest, AnExportIsTurnedIntoAWorkbookInPlaceWithOrWithoutItsFirstColumn)
{
    // With deleteFirst the "编号" column goes from the titles and from the data alike: the last row
    // "s:A03 | n:-7" becomes "n:-7".
    const struct {
        bool deleteFirst;
        const char* first;
        const char* last;
    } cases[] = {{false, "s:编号 | s:金额 | s:名称", "s:A03 | n:-7"}, {true, "s:金额 | s:名称", "n:-7"}};
    QStringList shown;
    // The opener is replaced by one that notes the file name, so no program is started. It
    // captures the local list by reference and must be reset before the test returns.
    SetWorkbookOpener([&](const QString& file) { shown << file; });
    for (const auto& c : cases) {
        // The files are written afresh for each case, because the conversion before it has already
        // replaced lines.xls by a package.
        writeBoth();
        ConvertToExcelWorkbook(path("lines.xls"), c.deleteFirst);
        // value() gives an empty string for an index out of range, so if nothing was shown this
        // fails as a plain mismatch.
        EXPECT_EQ(shown.value(shown.size() - 1), path("lines.xls")) << "the workbook is shown to the user";
        QFile file(path("lines.xls"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.read(4).startsWith("PK")) << "an .xlsx package under the same name";
        file.close();
        // The name still ends in .xls although the content is now an .xlsx package, so this also
        // checks that Open copes with that pairing.
        const auto rows = TWorkbook::Open(path("lines.xls"))->ReadAll(0);
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(rowText(rows.front()), QString::fromUtf8(c.first));
        EXPECT_EQ(rowText(rows.back()), QString::fromUtf8(c.last));
    }
    SetWorkbookOpener({});
    EXPECT_EQ(shown.size(), 2);
}

} // namespace
