/*
 * Brings opening bills from a two-sheet workbook into TCC020 and TCC021 in two separate phases.
 * The first only reads: it opens the workbook, turns names into codes and sorts the bills into
 * those that can go in and a text of rejections. The second starts once the user has accepted any
 * rejections, and writes the remaining bills inside one operation scope that is committed at the
 * very end. Trouble in either phase is reported through the message hook and makes the import
 * return false.
 */
#include "modules/current/openings/TOpeningAccountImport.h"

#include "framework/data/ado/TADOConnection.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/forms/sheet/ExcelJobs.h"
#include "framework/forms/sheet/WorkbookConnection.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QFile>

#include <set>
#include <vector>

namespace orvia::modules::current {

namespace {

// The kind is stored with each bill, registered with its number and handed to the check; the
// search for numbers already taken filters on it too.
const QString Kind = QStringLiteral("TCC020Int");
const QString BillSheet = QStringLiteral("往来期初主表");
const QString RowSheet = QStringLiteral("往来期初从表");

// The names each list translates, read as the account set holds them now.
const std::pair<const char*, const char*> NameLists[] = {
    {"ComNo", "SELECT ComNo, ComNm FROM TAF022"},           {"EmpNo", "SELECT EmpNo, EmpNm FROM TAF074"},
    {"Kind", "SELECT SQUAREMANTYPENO, SQUAREMANTYPENAME FROM TAS021"}, {"Type", "SELECT GathPayKindNo, GathPayKindName FROM TAS025"},
    {"WLDW", "SELECT CAUnitNo, CAUnitNm FROM TAF071"},      {"DeptNo", "SELECT DeptNo, DeptNm FROM TAF066"}};

// A detail line whose names have already become codes. The orientation is 1 for 借 and -1 for 贷; 0
// marks any other text and keeps the whole bill out.
struct Row {
    QString kind, party, dept, emp, memo;
    Variant date;
    int orientation = 0;
    Currency sum;
};
// The class in cls is copied from the sheet as it stands, while com, type and maker hold codes
// found by name.
struct Bill {
    QString no, com, type, cls, maker;
    std::vector<Row> rows;
};

} // namespace

TOpeningAccountImport::TOpeningAccountImport(TADOConnection& connection, QString operatorNo)
    : m_connection(connection), m_operator(std::move(operatorNo))
{
}

// ImportFile reads the cells by their position in this list, so the order matters: 0 is the bill
// number and 3 the class that is not translated. The same titles go into the template and are
// required of the sheet.
const QStringList& TOpeningAccountImport::BillColumns()
{
    static const QStringList c{QStringLiteral("单据号码"), QStringLiteral("公司"), QStringLiteral("往来类型"), QStringLiteral("其它往来类型"),
                               QStringLiteral("制单人")};
    return c;
}

// Used by position as well: 0 ties a line to its bill, 6 is the direction and 7 the amount. A
// title moved here needs its index in ImportFile moved with it, or values land in the wrong
// fields.
const QStringList& TOpeningAccountImport::RowColumns()
{
    static const QStringList c{QStringLiteral("单据号码"), QStringLiteral("结算人类型"), QStringLiteral("结算人"), QStringLiteral("部门"),
                               QStringLiteral("业务员"), QStringLiteral("业务日期"), QStringLiteral("方向"), QStringLiteral("金额"),
                               QStringLiteral("备注")};
    return c;
}

void TOpeningAccountImport::WriteFormatWorkbook(const QString& fileName)
{
    WriteImportTemplate(fileName, BillColumns(), BillSheet, RowColumns(), RowSheet);
}

void TOpeningAccountImport::show(const QString& message) const
{
    if (ShowMessage) ShowMessage(message);
}

// Looks the trimmed name up in one list. A name carried by one record gives that record's code;
// one carried by two gives an empty string with ambiguous set; an unknown one gives an empty
// string with ambiguous false.
QString TOpeningAccountImport::codeOf(const QString& list, const QString& name, bool& ambiguous)
{
    // The first lookup of an import loads all the lists and later ones reuse them. ImportFile
    // empties the map at its start, so the next import sees names changed in between.
    if (m_names.empty())
        for (const auto& [key, sql] : NameLists) {
            auto& names = m_names[QString::fromLatin1(key)];
            auto rows = bills::openRows(m_connection, QString::fromLatin1(sql));
            // Keyed by name with the code as value; the multimap keeps records of the same name
            // side by side, which is how a double name is noticed.
            for (rows->First(); !rows->Eof(); rows->Next()) names.emplace(rows->Fields(1).AsString().trimmed(), rows->Fields(0).AsString().trimmed());
        }
    const auto& names = m_names[list];
    const auto [first, last] = names.equal_range(name.trimmed());
    // With a single match the position after the first is already the end; with two it is not, and
    // the name counts as ambiguous.
    ambiguous = first != last && std::next(first) != last;
    return first == last || ambiguous ? QString() : first->second;
}

bool TOpeningAccountImport::ImportFile(const QString& fileName)
{
    if (fileName.isEmpty() || !QFile::exists(fileName)) return false;
    // The object can be used for several files, so rejections and names of the previous one must
    // go first.
    m_rejection.clear();
    m_names.clear();
    TADOConnection workbook;
    QString copy;
    // Declared after workbook and copy, so it is destroyed before them on each way out of the
    // function. The connection is closed before the copy is removed, because a file still held
    // open may not be deletable.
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
    std::vector<Bill> good;
    try {
        // Sheet numbers registered by earlier imports of this kind. They are read once, so the
        // test for each bill needs no further query.
        std::set<QString> imported;
        auto done = bills::openRows(m_connection, QStringLiteral("SELECT ExteriorBlNo FROM TBC040 WHERE BlKindNo = :Kind"), {{QStringLiteral("Kind"), Kind}});
        for (done->First(); !done->Eof(); done->Next()) imported.insert(done->Fields(0).AsString().trimmed());
        // Missing columns are found here, before a row is read; the exception names the sheet and
        // the column and ends the import with nothing written.
        const auto openSheet = [&](TADODataSet& rows, const QString& sheet, const QStringList& required) {
            rows.SetConnection(&workbook);
            rows.SetCommandText(QStringLiteral("SELECT * FROM [%1$]").arg(sheet));
            rows.Open();
            for (const QString& column : required)
                if (!rows.FindField(column)) throw Exception(QStringLiteral("工作表“%1”缺少字段“%2”。").arg(sheet, column));
        };
        TADODataSet master, detail;
        openSheet(master, BillSheet, BillColumns());
        openSheet(detail, RowSheet, RowColumns());
        // An absent field and a null cell both read as an empty string, so the code below has one
        // empty case to deal with.
        const auto at = [](const TDataSet& rows, const QString& column) {
            const TField* f = rows.FindField(column);
            return f && !f->IsNull() ? f->AsString().trimmed() : QString();
        };
        const QStringList& b = BillColumns();
        const QStringList& r = RowColumns();
        for (master.First(); !master.Eof(); master.Next()) {
            Bill bill;
            bill.no = at(master, b[0]);
            // A number taken before is skipped.
            if (bill.no.isEmpty() || imported.count(bill.no)) continue;
            // Collects whatever keeps this bill out, each name once, so that the user sees all its
            // problems together and not just the first.
            QStringList unknown;
            // Returns the code and notes a name without one. A name shared by two employees is
            // listed with (同名) behind it, which tells it apart from a name that is simply unknown.
            const auto translate = [&](const char* list, const QString& name) {
                bool ambiguous = false;
                const QString code = codeOf(QString::fromLatin1(list), name, ambiguous);
                const QString told = ambiguous ? name + QStringLiteral("(同名)") : name;
                if (code.isEmpty() && !unknown.contains(told)) unknown << told;
                return code;
            };
            bill.com = translate("ComNo", at(master, b[1]));
            bill.type = translate("Type", at(master, b[2]));
            bill.cls = at(master, b[3]);
            bill.maker = translate("EmpNo", at(master, b[4]));
            // The detail sheet is walked from the top for each bill, so the lines of a bill need
            // not stand together or follow the order of the master sheet.
            for (detail.First(); !detail.Eof(); detail.Next()) {
                if (at(detail, r[0]) != bill.no) continue;
                Row row;
                row.kind = translate("Kind", at(detail, r[1]));
                // The party among those of its kind only.
                const char* parties = row.kind == u"GS" ? "ComNo" : row.kind == u"YG" ? "EmpNo" : "WLDW";
                // GS searches the companies, YG the employees and any other kind the units of
                // TAF071. A kind without a code takes the last way too, but it has already kept
                // the bill out.
                row.party = translate(parties, at(detail, r[2]));
                row.dept = translate("DeptNo", at(detail, r[3]));
                row.emp = translate("EmpNo", at(detail, r[4]));
                // Taken as the cell's own value and not as text, so a date cell needs no parsing
                // here.
                row.date = detail.FieldByName(r[5]).Value();
                const QString side = at(detail, r[6]);
                row.orientation = side == u"借" ? 1 : side == u"贷" ? -1 : 0;
                if (row.orientation == 0 && !unknown.contains(side)) unknown << side;
                row.sum = *Currency::parse(at(detail, r[7]).isEmpty() ? QStringLiteral("0") : at(detail, r[7]));
                row.memo = at(detail, r[8]);
                bill.rows.push_back(row);
            }
            // A master row without lines counts as a problem too, so no empty bill is written.
            if (bill.rows.empty()) unknown << QStringLiteral("没有明细记录");
            if (unknown.isEmpty()) good.push_back(std::move(bill));
            else m_rejection += QStringLiteral("单据号码：%1\n\r未同步数据：%2\n\r").arg(bill.no, unknown.join(u','));
        }
    } catch (const std::exception& e) {
        show(QStringLiteral("读取数据文件出错！\r\n") + QString::fromUtf8(e.what()));
        return false;
    }
    // Asked before anything is written.
    if (!m_rejection.isEmpty() &&
        !(AskContinue && AskContinue(QStringLiteral("以下单据存在未同步的数据不能导入，是否继续导入其它的单据？\n\r") + m_rejection)))
        return false;
    // Nothing is left to write: no bill number was new, or the bills that were have been held
    // back.
    if (good.empty()) return false;
    try {
        QStringList nos;
        for (const Bill& bill : good) nos << bill.no;
        // One server time is used for all the bills of the import, as their making date and as
        // their registration time.
        const Variant now(GetServerDateTime(&m_connection));
        // The scope is opened with the numbers of all the accepted bills before the first insert,
        // so it covers the whole batch.
        TOperationScope scope(m_connection, TOperation::OfBill(Kind, 201, nos));
        for (const Bill& bill : good) {
            bills::execute(m_connection,
                           QStringLiteral("INSERT INTO TCC020 (BlKindNo, BlNo, ComNo, GathPayTypeNo, OtherGathPayClsNo, RecEmpNo, RecDt) "
                                          "VALUES (:Kind, :No, :Com, :Type, :Cls, :Maker, :Made)"),
                           {{QStringLiteral("Kind"), Kind}, {QStringLiteral("No"), bill.no}, {QStringLiteral("Com"), bill.com},
                            {QStringLiteral("Type"), bill.type}, {QStringLiteral("Cls"), bill.cls.isEmpty() ? Variant::null() : Variant(bill.cls)},
                            {QStringLiteral("Maker"), bill.maker}, {QStringLiteral("Made"), now}});
            // Lines are numbered from 1 within each bill in sheet order; the same number goes into
            // RowNo and RowMark.
            int mark = 0;
            for (const Row& row : bill.rows) {
                ++mark;
                bills::execute(m_connection,
                               QStringLiteral("INSERT INTO TCC021 (BlNo, RowNo, RowMark, SquareManTypeNo, SquareManNo, DeptNo, OperationEmpNo, "
                                              "OperationDt, Orientation, Sum, Memo) VALUES (:No, :Row, :Row, :Kind, :Party, :Dept, :Emp, :Day, "
                                              ":Side, :Sum, :Memo)"),
                               {{QStringLiteral("No"), bill.no}, {QStringLiteral("Row"), mark}, {QStringLiteral("Kind"), row.kind},
                                {QStringLiteral("Party"), row.party}, {QStringLiteral("Dept"), row.dept}, {QStringLiteral("Emp"), row.emp},
                                {QStringLiteral("Day"), row.date}, {QStringLiteral("Side"), row.orientation}, {QStringLiteral("Sum"), Variant(row.sum)},
                                {QStringLiteral("Memo"), row.memo.isEmpty() ? Variant::null() : Variant(row.memo)}});
            }
            // Written in the same scope as the bill, so number and bill are kept or lost together.
            // The sheet number is also the internal one here, hence bill.no in both columns.
            bills::execute(m_connection,
                           QStringLiteral("INSERT INTO TBC040 (BlKindNo, ExteriorBlNo, WithinBlNo, EnterMan, EnterTime) VALUES (:Kind, :Sheet, :No, :Man, :Time)"),
                           {{QStringLiteral("Kind"), Kind}, {QStringLiteral("Sheet"), bill.no}, {QStringLiteral("No"), bill.no},
                            {QStringLiteral("Man"), m_operator}, {QStringLiteral("Time"), now}});
            // The opening bills' rule holds each bill as the form's save does.
            bills::callProcedure(m_connection, QStringLiteral("CheckCurrentAccountBill;1"),
                                 {{QStringLiteral("@Kind"), Variant(Kind)}, {QStringLiteral("@Key"), Variant(bill.no)},
                                  {QStringLiteral("@Mode"), Variant(QStringLiteral("SAVED"))}});
        }
        // Reached only when each bill has been inserted, registered and checked; an exception from
        // one of them skips the commit for the whole batch.
        scope.commit();
    } catch (const std::exception& e) {
        show(QStringLiteral("往来期初余额导入失败\r\n") + QString::fromUtf8(e.what()));
        return false;
    }
    show(QStringLiteral("数据成功导入!"));
    return true;
}

} // namespace orvia::modules::current
