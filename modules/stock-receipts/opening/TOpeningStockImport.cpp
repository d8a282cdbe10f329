/*
 * Imports opening-stock bills from a two-sheet workbook in three stages. ImportOpeningStockFile
 * reads both sheets into Bill records that still hold names, buildImportBills turns the names into
 * codes and drops the bills that fail, and writeImportedBills stores the rest in one operation
 * scope. The stages share the name caches, the list of products to be made and the rejection text,
 * which are reset at the start of each import. A product without a code travels under a marked
 * name until the write draws its number.
 */
#include "modules/stock-receipts/opening/TOpeningStockImport.h"

#include "framework/data/ado/TADOConnection.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/forms/sheet/WorkbookConnection.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "framework/forms/sheet/ExcelJobs.h"

#include <QFile>
#include <set>

namespace orvia::modules::stock_receipts {

namespace {

const QString Kind = QStringLiteral("TBC023");
const QString BillSheet = QStringLiteral("库存期初主表");
const QString RowSheet = QStringLiteral("库存期初从表");
const QString CodeColumn = QStringLiteral("商品编码");
// A product the import makes is known by its name until the write numbers it.
const QString NewMark = QStringLiteral("\x01");

// The text must be a number as a whole, with a point as decimal sign: "12.5" passes, while "1,000"
// and an empty cell do not. The write later converts the same texts without testing them again.
bool isNumber(const QString& text)
{
    bool ok = false;
    text.toDouble(&ok);
    return ok;
}

} // namespace

TOpeningStockImport::TOpeningStockImport(TADOConnection& connection, QString operatorNo)
    : m_connection(connection), m_operator(std::move(operatorNo))
{
}

const QStringList& TOpeningStockImport::BillColumns()
{
    static const QStringList columns = {QStringLiteral("单据号码"), QStringLiteral("公司"), QStringLiteral("仓库"), QStringLiteral("制单人")};
    return columns;
}

// The order counts, because the reader addresses these columns by index, r[0] to r[5]. The
// optional code column must stay last, since the check for required columns leaves out the last
// entry.
const QStringList& TOpeningStockImport::RowColumns()
{
    static const QStringList columns = {QStringLiteral("单据号码"), QStringLiteral("商品"), QStringLiteral("单位"),
                                        QStringLiteral("分仓结存数量"), QStringLiteral("分仓结存成本"), QStringLiteral("入库日期"),
                                        CodeColumn};
    return columns;
}

QString TOpeningStockImport::FormatText()
{
    return QStringLiteral("(1) 文件中需同时存在“库存期初主表”、\n“库存期初从表”工作表；\n(2)“库存期初主表”表中必须包括以下字\n"
                          "段：单据号码、公司、仓库、制单人；\n(3)“库存期初从表”表中必须包括以下字\n段：单据号码、商品、单位、分仓结存数量、\n"
                          "分仓结存成本、入库日期；\n(4) “单据号码”不能为空,并且所填的号码\n不能重复；\n(5) 可选字段“商品编码”给出新商品的编码。");
}

void TOpeningStockImport::WriteFormatWorkbook(const QString& fileName)
{
    WriteImportTemplate(fileName, BillColumns(), BillSheet, RowColumns(), RowSheet);
}

// For example, " 螺丝、M8 " becomes "螺丝,M8". Dropping control characters also means that a cleaned
// name cannot contain NewMark, so a marked name cannot be confused with a plain one.
QString TOpeningStockImport::CleanImportText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // Control characters and byte-order marks are no part of a name; whole characters only.
        if (c.category() == QChar::Other_Control || c == QChar(0xFEFF) || c == QChar(0xFFFE)) continue;
        out += c;
    }
    // The apostrophe becomes the typographic one, as names are shown.
    constexpr char16_t Apostrophe = 0x27, RightQuote = 0x2019;
    out.replace(QStringLiteral("、"), QStringLiteral(","));
    out.replace(QChar(Apostrophe), QChar(RightQuote));
    return out.trimmed();
}

// Each query delivers the code first and the name second, while the map runs from name to code.
// The keys of the list are the field names LookupCodeByName is asked for, and an unknown key finds
// nothing.
void TOpeningStockImport::loadNameCaches()
{
    if (m_cachesLoaded) return;
    const struct {
        const char* field;
        const char* sql;
    } caches[] = {{"ComNo", "SELECT ComNo, ComNm FROM TAF022"},
                  {"DepotNo", "SELECT DepotNo, DepotName FROM TAF062"},
                  {"RecEmpNo", "SELECT EmpNo, EmpNm FROM TAF074"},
                  {"PrdWithinNo", "SELECT PrdWithinNo, PrdNm FROM TAF068"},
                  {"MainMeasUnitNo", "SELECT MeasUnitNo, MeasUnitName FROM TAF184"}};
    for (const auto& c : caches) {
        auto rows = bills::openRows(m_connection, QString::fromLatin1(c.sql));
        auto& cache = m_caches[QString::fromLatin1(c.field)];
        for (rows->First(); !rows->Eof(); rows->Next())
            cache.try_emplace(rows->Fields(1).AsString().trimmed(), rows->Fields(0).AsString().trimmed());
    }
    m_cachesLoaded = true;
}

// Loads the caches on first use, so it also works outside an import. For a product proposed during
// the running import the answer is its marked name and not yet a code.
QString TOpeningStockImport::LookupCodeByName(const QString& field, const QString& name)
{
    loadNameCaches();
    const auto cache = m_caches.find(field);
    if (cache == m_caches.end()) return {};
    const auto found = cache->second.find(name);
    return found == cache->second.end() ? QString() : found->second;
}

void TOpeningStockImport::show(const QString& message) const
{
    if (ShowMessage) ShowMessage(message);
}

QString TOpeningStockImport::getIncNumberText(const QString& key)
{
    TBillNumber numbers(&m_connection, key, 2);
    return numbers.DrawSequence(1).front().toString().trimmed();
}

bool TOpeningStockImport::ImportOpeningStockFile(const QString& fileName)
{
    // A missing file ends the import without a message, unlike the failures further down.
    if (fileName.isEmpty() || !QFile::exists(fileName)) return false;
    m_rejection.clear();
    // Names as the account set holds them now: a product an earlier import only proposed is made anew.
    m_newProducts.clear();
    m_caches.clear();
    m_cachesLoaded = false;
    TADOConnection workbook;
    QString copy;
    // Runs on each way out of the method. The connection is closed before the copy it may hold
    // open is removed, and because this object is declared after workbook and copy it is destroyed
    // while both still exist.
    struct Cleanup {
        TADOConnection& connection;
        QString& copy;
        ~Cleanup()
        {
            connection.Close();
            if (!copy.isEmpty()) QFile::remove(copy);
        }
    } cleanup{workbook, copy};
    try {
        OpenExcelConnection(workbook, fileName, copy);
    } catch (const std::exception& e) {
        show(QString::fromUtf8(e.what()));
        return false;
    }
    std::vector<Bill> bills;
    std::map<QString, int> sheetCounts;
    try {
        // The sheet numbers that earlier imports registered in TBC040, which writeImportedBills
        // fills.
        std::set<QString> imported;
        auto done = bills::openRows(m_connection, QStringLiteral("SELECT ExteriorBlNo FROM TBC040 WHERE BlKindNo = :Kind"),
                                    {{QStringLiteral("Kind"), Kind}});
        for (done->First(); !done->Eof(); done->Next()) imported.insert(done->Fields(0).AsString().trimmed());
        // Sheets are read whole; their first row names the columns.
        const auto openSheet = [&](TADODataSet& rows, const QString& sheet, const QStringList& required) {
            rows.SetConnection(&workbook);
            rows.SetCommandText(QStringLiteral("SELECT * FROM [%1$]").arg(sheet));
            rows.Open();
            for (const QString& column : required)
                if (!rows.FindField(column)) throw Exception(QStringLiteral("工作表“%1”缺少字段“%2”。").arg(sheet, column));
        };
        TADODataSet master, detail;
        openSheet(master, BillSheet, BillColumns());
        // Leaves out the last column, the optional product code; at() gives an empty text when
        // that column is absent.
        openSheet(detail, RowSheet, RowColumns().mid(0, RowColumns().size() - 1));
        const auto at = [](const TDataSet& rows, const QString& column) {
            const TField* f = rows.FindField(column);
            return f && !f->IsNull() ? f->AsString().trimmed() : QString();
        };
        const QStringList& b = BillColumns();
        const QStringList& r = RowColumns();
        std::map<QString, size_t> index;
        for (master.First(); !master.Eof(); master.Next()) {
            const QString no = at(master, b[0]);
            // Counted before the skips below, so that a repeated number is noticed. If "7" stands
            // twice, one Bill is made and the count is 2, which buildImportBills reports as a
            // fault of that bill.
            ++sheetCounts[no];
            // A sheet number taken before is skipped; one that stands twice refuses both bills.
            if (imported.count(no)) continue;
            if (index.count(no)) continue;
            index[no] = bills.size();
            bills.push_back({no, at(master, b[1]), at(master, b[2]), at(master, b[3]), {}});
        }
        for (detail.First(); !detail.Eof(); detail.Next()) {
            // Rows whose number has no bill are passed over silently, among them the rows of bills
            // imported earlier.
            const auto bill = index.find(at(detail, r[0]));
            if (bill == index.end()) continue;
            // Quantity and cost stay text until they have been checked. The date keeps its
            // Variant, so a real date cell is not forced through text.
            bills[bill->second].rows.push_back({at(detail, r[1]), at(detail, r[2]), at(detail, CodeColumn), at(detail, r[3]), at(detail, r[4]),
                                                detail.FieldByName(r[5]).Value()});
        }
    } catch (const std::exception& e) {
        show(QStringLiteral("读取数据文件出错！\r\n") + QString::fromUtf8(e.what()));
        return false;
    }
    // No message is added here, as the reason for a refusal is in the rejection text or was
    // already shown by the failed write.
    if (!buildImportBills(bills, sheetCounts)) return false;
    show(QStringLiteral("数据成功导入!"));
    return true;
}

// Names into codes and the bill's checks; the bills that fail leave the list with their reasons.
bool TOpeningStockImport::buildImportBills(std::vector<Bill>& bills, const std::map<QString, int>& sheetCounts)
{
    loadNameCaches();
    // What the saved bills hold, and what the bills before this one bring: one opening quantity per company, depot and product.
    std::set<std::tuple<QString, QString, QString>> held;
    auto saved = bills::openRows(m_connection, QStringLiteral("SELECT ComNo, DepotNo, PrdWithinNo FROM vbc023_01"));
    for (saved->First(); !saved->Eof(); saved->Next())
        held.emplace(saved->Fields(0).AsString().trimmed(), saved->Fields(1).AsString().trimmed(), saved->Fields(2).AsString().trimmed());
    std::vector<Bill> kept;
    for (Bill& bill : bills) {
        QStringList unmatched, repeated, faults;
        // Returns the code and notes the name when there is none, so that one message can list all
        // unmatched names of the bill.
        const auto code = [&](const char* field, const QString& name) {
            const QString found = LookupCodeByName(QString::fromLatin1(field), name);
            if (found.isEmpty()) unmatched << name;
            return found;
        };
        if (bill.sheetNo.isEmpty()) faults << QStringLiteral("单据号码为空");
        else if (sheetCounts.at(bill.sheetNo) > 1) faults << QStringLiteral("单据号码重复");
        bill.company = code("ComNo", bill.company);
        bill.depot = code("DepotNo", bill.depot);
        bill.maker = code("RecEmpNo", bill.maker);
        // The master faults are settled before both lists are reused for the rows. The rows of a
        // bill refused here still run through the loop, but their faults are not reported and the
        // bill is not kept.
        const bool masterOk = unmatched.isEmpty() && faults.isEmpty();
        if (!masterOk) {
            m_rejection += QStringLiteral("单据号码：") + bill.sheetNo + QStringLiteral("\n\r") + QStringLiteral("主表存在") +
                           (unmatched.isEmpty() ? QString() : QStringLiteral("未同步数据：") + unmatched.join(u',')) + faults.join(u',') +
                           QStringLiteral("\n\r");
        }
        unmatched.clear();
        faults.clear();
        std::set<QString> products;
        if (bill.rows.empty()) faults << QStringLiteral("没有明细记录");
        for (Row& row : bill.rows) {
            const QString name = CleanImportText(row.product);
            const QString unitName = row.unit.trimmed();
            // The unit is looked up by its cleaned name, while the message shows it as it was
            // typed, so the user can find it in the sheet.
            const QString unit = LookupCodeByName(QStringLiteral("MainMeasUnitNo"), CleanImportText(row.unit));
            if (unit.isEmpty()) unmatched << unitName;
            if (name.isEmpty()) {
                faults << QStringLiteral("商品为空");
                continue;
            }
            QString product = LookupCodeByName(QStringLiteral("PrdWithinNo"), name);
            // An unknown product is not a fault. It is proposed with the code and unit of the
            // first row that names it; later rows find the marked name in the cache and add no
            // second proposal.
            if (product.isEmpty()) {
                // Made once for the whole import; the cache finds it for the later rows and bills.
                product = NewMark + name;
                m_caches[QStringLiteral("PrdWithinNo")][name] = product;
                m_newProducts.push_back({QString(), row.code.trimmed(), name, unit});
            }
            // The set holds codes, so two rows that lead to the same product are a repeat even if
            // their names were typed differently before cleaning.
            if (!products.insert(product).second) repeated << name;
            if (!isNumber(row.num) || !isNumber(row.cost)) faults << QStringLiteral("“%1”的数量或成本不是数字").arg(name);
            // Works for new products as well, because their marked name stands in for the code: if
            // two bills bring the same new product to one company and depot, the second is
            // refused.
            if (held.count({bill.company, bill.depot, product})) faults << QStringLiteral("“%1”已有期初存货").arg(name);
            row.product = product;
            row.unit = unit;
        }
        const bool rowsOk = unmatched.isEmpty() && repeated.isEmpty() && faults.isEmpty();
        if (masterOk && !rowsOk)
            m_rejection += QStringLiteral("单据号码：") + bill.sheetNo + QStringLiteral("\n\r") + QStringLiteral("从表存在") +
                           (unmatched.isEmpty() ? QString() : QStringLiteral("未同步数据：") + unmatched.join(u',')) +
                           (repeated.isEmpty() ? QString() : QStringLiteral("同一张单据中存在重复商品:") + repeated.join(u',')) +
                           faults.join(u',') + QStringLiteral("\n\r");
        if (!masterOk || !rowsOk) continue;
        // Entered only once the bill has passed, so a refused bill does not block a later one with
        // the same products.
        for (const Row& row : bill.rows) held.emplace(bill.company, bill.depot, row.product);
        kept.push_back(bill);
    }
    // One refused bill stops the whole import unless others are left, AskContinue is set and the
    // user agrees. Without the hook nothing is written in this case.
    if (!m_rejection.isEmpty()) {
        const bool more = !kept.empty() && AskContinue &&
                          AskContinue(QStringLiteral("以下单据存在未同步的数据不能导入，是否继续导入其它的单据？\n\r") + m_rejection);
        if (!more) return false;
    }
    // Reached with an empty list when the sheet held nothing new, for example when all its numbers
    // were imported before.
    if (kept.empty()) return false;
    try {
        writeImportedBills(kept);
    } catch (const std::exception& e) {
        show(QStringLiteral("数据导入失败，没有导入任何单据！\r\n") + QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

// Draws all numbers first, then opens the scope and writes per bill the head, the rows, the
// registration and the server's check. An exception anywhere skips the commit, and the caller
// reports that no bill was imported.
void TOpeningStockImport::writeImportedBills(const std::vector<Bill>& bills)
{
    // Only the products the kept bills use are made.
    std::set<QString> used;
    for (const Bill& bill : bills)
        for (const Row& row : bill.rows) used.insert(row.product);
    std::vector<NewProduct> made;
    // Proposals that came only from refused bills are left out here, so neither a number nor a
    // product record is spent on them.
    for (const NewProduct& p : m_newProducts)
        if (used.count(NewMark + p.name)) made.push_back(p);
    std::map<QString, QString> numbers;
    if (!made.empty()) {
        const std::vector<Variant> drawn = TBillNumber(&m_connection, QStringLiteral("TAF068"), 2).DrawSequence(int(made.size()));
        // The number is kept twice: in the record for the product insert, and under the marked
        // name, by which the bill rows find it.
        for (size_t i = 0; i < made.size(); ++i) numbers[NewMark + made[i].name] = made[i].no = drawn.at(i).toString().trimmed();
    }
    // Drawn before the scope is opened, because the scope is given the numbers of the bills it
    // covers. The order matches the bills, so nos[b] belongs to bills[b].
    const std::vector<Variant> billNos = TBillNumber(&m_connection, Kind, 2).DrawSequence(int(bills.size()));
    QStringList nos;
    for (const Variant& no : billNos) nos << no.toString().trimmed();
    // One server time serves the whole import, so the bills and their registrations carry the same
    // moment.
    const Variant now(GetServerDateTime(&m_connection));
    TOperationScope scope(m_connection, TOperation::OfBill(Kind, 201, nos));
    for (const NewProduct& p : made)
        bills::execute(m_connection,
                       QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, MainMeasUnitNo, StopUseState) "
                                      "VALUES (:No, :Code, :Name, :Unit, 1)"),
                       {{QStringLiteral("No"), p.no}, {QStringLiteral("Code"), p.code.isEmpty() ? Variant::null() : Variant(p.code)},
                        {QStringLiteral("Name"), p.name}, {QStringLiteral("Unit"), p.unit.isEmpty() ? Variant::null() : Variant(p.unit)}});
    for (size_t b = 0; b < bills.size(); ++b) {
        const Bill& bill = bills[b];
        const QString& no = nos[int(b)];
        bills::execute(m_connection,
                       QStringLiteral("INSERT INTO TBC023 (BlKindNo, BlNo, ComNo, DepotNo, RecDt, RecEmpNo, AuditMark) "
                                      "VALUES (:Kind, :No, :Com, :Depot, :Made, :Maker, 0)"),
                       {{QStringLiteral("Kind"), Kind}, {QStringLiteral("No"), no}, {QStringLiteral("Com"), bill.company},
                        {QStringLiteral("Depot"), bill.depot}, {QStringLiteral("Made"), now},
                        {QStringLiteral("Maker"), bill.maker}});
        // Counts from 1 within each bill and fills both RowNo and RowMark.
        int mark = 0;
        for (const Row& row : bill.rows) {
            ++mark;
            // Only new products are in the map. For a known product nothing is found, and the code
            // already in the row is written.
            const auto product = numbers.find(row.product);
            // A date cell, or a date typed as text.
            DateTime day;
            // Text is tried first; if it cannot be parsed, the Variant's own conversion is used
            // and a serial of 0 counts as no date. Without a date the column becomes NULL, and the
            // bill is not refused for it.
            const bool dated = !row.inDate.isNull() && !row.inDate.isEmpty() &&
                               (DateTime::tryParse(row.inDate.toString().trimmed(), day) || (day = row.inDate.toDateTime()).serial() != 0);
            bills::execute(m_connection,
                           QStringLiteral("INSERT INTO TBC024 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, SepDepotStNum, "
                                          "SepDepotStCost, InStDt) VALUES (:Kind, :No, :Row, :Row, :Prd, :Unit, :Num, :Cost, :Day)"),
                           {{QStringLiteral("Kind"), Kind}, {QStringLiteral("No"), no}, {QStringLiteral("Row"), mark},
                            {QStringLiteral("Prd"), product == numbers.end() ? row.product : product->second},
                            {QStringLiteral("Unit"), row.unit}, {QStringLiteral("Num"), row.num.toDouble()},
                            {QStringLiteral("Cost"), Variant(Currency::fromDouble(row.cost.toDouble()))},
                            {QStringLiteral("Day"), dated ? Variant(day) : Variant::null()}});
        }
        // Written in the same scope as the bill, so a sheet number counts as imported only if its
        // bill was stored too.
        bills::execute(m_connection,
                       QStringLiteral("INSERT INTO TBC040 (BlKindNo, ExteriorBlNo, WithinBlNo, EnterMan, EnterTime) "
                                      "VALUES (:Kind, :Sheet, :No, :Man, :Time)"),
                       {{QStringLiteral("Kind"), Kind}, {QStringLiteral("Sheet"), bill.sheetNo}, {QStringLiteral("No"), no},
                        {QStringLiteral("Man"), m_operator}, {QStringLiteral("Time"), now}});
        // The server holds the products once per company and depot here too.
        bills::callProcedure(m_connection, QStringLiteral("CheckOpeningStock;1"),
                             {{QStringLiteral("@BlNo"), no}, {QStringLiteral("@Mode"), QStringLiteral("SAVE")}});
    }
    scope.commit();
}

} // namespace orvia::modules::stock_receipts
