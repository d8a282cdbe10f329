/*
 * Reads the prices of one kind from a sheet and saves them in a single procedure call. The
 * constructor loads the kind's items into m_items and their names into m_itemNames, two lists
 * matched by index: the names find the sheet's columns, the keys go to the database. Until a sheet
 * is opened the grid shows an empty data set. IsSheetImportable checks the titles; ImportSheet
 * turns the rows into text lines and writes the outcome to the report.
 */
#include "modules/sales/prices/TTBB029_3_1Frm.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "modules/sales/prices/PriceItems.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QHash>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace orvia::modules::sales {

namespace {
const QString NameColumn = QStringLiteral("商品名称");
}

// The connection is kept by reference and has to outlive the window.
TTBB029_3_1Frm::TTBB029_3_1Frm(TADOConnection& connection, const QString& kind, std::vector<TPriceWindowRow> rows, QWidget* parent)
    : TImportFromExcelFrm(parent), m_connection(connection), m_kind(kind.trimmed()), m_rows(std::move(rows))
{
    setObjectName(QStringLiteral("TBB029_3_1Frm"));
    setWindowTitle(QStringLiteral("商品价格设置_导入窗"));
    actGetFromExcel->setText(QStringLiteral("选择数据"));
    actImport->setText(QStringLiteral("保存"));
    btnCancel()->setText(QStringLiteral("退出"));
    // The kind's items in the kind's order, each with its name.
    auto kindRow = bills::openRows(connection, QStringLiteral("SELECT PrcProjList FROM TBB029 WHERE PrcProjKindNo = :Kind"),
                                   {{QStringLiteral("Kind"), Variant(m_kind)}});
    m_items = kindRow->Eof() ? QStringList() : PriceColumns(kindRow->Fields(0).AsString());
    QHash<QString, QString> names;
    // Keys are stored in lower case, so an item is found whatever its case in either table.
    for (auto r = bills::openRows(connection, QStringLiteral("SELECT PrcProjNo, PrcProjName FROM TBB028")); !r->Eof(); r->Next())
        names.insert(r->Fields(0).AsString().trimmed().toLower(), r->Fields(1).AsString().trimmed());
    // An item without a row in TBB028 takes its own key as its name, so the two lists keep the
    // same length.
    for (const QString& item : m_items) m_itemNames << names.value(item.toLower(), item);
    StartDataSet.SetConnection(&connection);
    StartDataSet.SetCommandText(QStringLiteral("SELECT PrdNm, Prc1 FROM VBB030 WHERE 1=2"));
    StartDataSet.Open();
    try {
        SetDisplayLabels(StartDataSet, QStringLiteral("VAF068"));
    } catch (const std::exception&) {
        // Captions are a courtesy: the name's own below.
    }
    StartDataSet.FieldByName(QStringLiteral("PrdNm")).SetDisplayLabel(NameColumn);
    TField& lowest = StartDataSet.FieldByName(QStringLiteral("Prc1"));
    qsizetype at = -1;
    for (qsizetype i = 0; i < m_items.size() && at < 0; ++i)
        if (m_items[i].compare(u"prc1", Qt::CaseInsensitive) == 0) at = i;
    lowest.SetVisible(at >= 0);
    if (at >= 0) lowest.SetDisplayLabel(m_itemNames[at]);
    SheetGrid->SetDataSet(&StartDataSet);
    // A chosen sheet takes the grid.
    SheetData.AfterOpen.add([this](TDataSet&) { SheetGrid->SetDataSet(&SheetData); });
    // The report page first.
    Pages->setCurrentIndex(1);
}

void TTBB029_3_1Frm::FormShow()
{
    TImportFromExcelFrm::FormShow();
    // Set again after the base's own show step, so the window opens on the report page whatever
    // page that step left.
    Pages->setCurrentIndex(1);
}

bool TTBB029_3_1Frm::IsSheetImportable(const QString& sheetName)
{
    QStringList fields;
    try {
        fields = SheetTitles(sheetName);
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("错误"), MB_OK | MB_ICONERROR);
        return false;
    }
    // One column per item and one for the product name: a kind with 2 items needs at least 3
    // titles. The names below must match exactly, case included.
    if (fields.size() < m_items.size() + 1) return false;
    for (const QString& name : m_itemNames)
        if (!fields.contains(name)) return false;
    return true;
}

void TTBB029_3_1Frm::ImportSheet(TDataSet& sheet)
{
    // The price columns are checked before a row is read, so a text column stops the import with
    // nothing saved.
    for (const QString& name : m_itemNames)
        if (const TField* f = sheet.FindField(name); f && f->DataType() != ftFloat) {
            MessageBox(this, QStringLiteral("价格信息字段类型必须为浮点数值型！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
            return;
        }
    if (sheet.IsEmpty()) return;

    // A multi-hash keeps each product under a repeated name, which is how found.size() can exceed
    // 1 and the row be refused as ambiguous.
    QMultiHash<QString, QString> products;
    for (const TPriceWindowRow& r : m_rows) products.insert(r.name.trimmed(), r.product.trimmed());
    const TField* nameField = sheet.FindField(NameColumn);
    QStringList lines;
    QString errors;
    int rows = 0;
    for (sheet.First(); !sheet.Eof(); sheet.Next()) {
        ++rows;
        const QString name = nameField ? nameField->AsString().trimmed() : QString();
        const QString at = QStringLiteral("第%1行").arg(sheet.RecNo());
        if (name.isEmpty()) {
            errors += at + QStringLiteral("导入价格信息失败，商品名称为空！\r\n");
            continue;
        }
        const QList<QString> found = products.values(name);
        if (found.isEmpty()) {
            errors += at + QStringLiteral("导入价格信息失败，商品名称不存在！\r\n");
            continue;
        }
        if (found.size() > 1) {
            errors += at + QStringLiteral("导入价格信息失败，商品名称“%1”对应多个商品！\r\n").arg(name);
            continue;
        }
        // One line per product, its parts split by tabs: product P1 with a price of 12.5 and an
        // empty cell becomes P1, Prc1=12.5000, Prc2=0. An empty cell is thus sent as zero, not
        // left out.
        QStringList cells{found.first()};
        for (qsizetype i = 0; i < m_items.size(); ++i) {
            const TField* price = sheet.FindField(m_itemNames[i]);
            cells << m_items[i] + u'=' + (!price || price->IsNull() ? QStringLiteral("0") : QString::number(price->AsFloat(), 'f', 4));
        }
        lines << cells.join(u'\t');
    }
    ClearReport();
    try {
        // With no usable row the procedure is not called, and the report still lists why.
        if (!lines.isEmpty())
            bills::callProcedure(m_connection, QStringLiteral("SaveKindPrices;1"),
                                 {{QStringLiteral("@Kind"), Variant(m_kind)}, {QStringLiteral("@Rows"), Variant(lines.join(u'\n'))}});
    } catch (const std::exception& e) {
        AddReportLine(QStringLiteral("导入失败：\r\n") + QString::fromUtf8(e.what()));
        return;
    }
    const int imported = int(lines.size());
    // 10 rows with 2 refused give 10, 8 and 2. The errors are joined after the arg calls, so a %1
    // inside a product name is not replaced.
    AddReportLine(QStringLiteral("共有%1条记录，成功导入%2条记录，有%3条记录无法导入.\r\n\r\n").arg(rows).arg(imported).arg(rows - imported) + errors);
}

QString TTBB029_3_1Frm::FormatHint()
{
    QStringList lines;
    GetFormatHint(lines);
    return lines.join(u'\n');
}

void TTBB029_3_1Frm::GetFormatHint(QStringList& lines)
{
    TImportFromExcelFrm::GetFormatHint(lines);
    lines << QStringLiteral("导入文件格式说明：\r\n\r\n☆ 导入文件必须为Excel文件，文件至少包含2列，每列的第一行为标题头\r\n\r\n☆ 标题头名称分别为:商品名称、最低价"
                            "\r\n\r\n☆ 商品名称为空的记录,价格信息将不会被修改。\r\n\r\n如以下例子所示：\r\n\r\n名称  最低价\r\n111   10.0\r\n222   10.0\r\n...");
}


} // namespace orvia::modules::sales
