#pragma once
// Base data and vouchers from a workbook another accounting system exported.
// The sheets are read in the host's order; TAS073 says which table and column
// each sheet column fills and how, TAS072 which outside code already became
// which number here, so a workbook read twice adds nothing the second time.
// Each sheet row is written in a transaction of its own: a row that fails is
// rolled back and listed with its sheet, row and cause, and the rows before
// and after it are kept. With a voucher writer set, the sheets "凭证" and
// "凭证分录" are read together and each voucher goes to the writer whole,
// with its lines: a voucher the writer refuses writes nothing and is listed.
//
// The reading of the user's file is TWorkbook's, read-only; names read from
// TAS073 are checked against the account set's schema before use and values
// reach SQL only as parameters.

#include "platform/core/Exceptions.h"
#include "platform/core/Variant.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace orvia {

class TADOConnection;
class TWorkbook;
struct SheetCell;

// An importer of rows from an outside source into the account set.
class TVQDataInput {
public:
    virtual ~TVQDataInput();
    void SetFileName(const QString& fileName) { m_fileName = fileName; }
    const QString& FileName() const { return m_fileName; }
    // Runs the whole import; the errors of the checks reach the caller.
    virtual void ImportData() {}

protected:
    // Opens the source; raises what the user must be told when it cannot.
    virtual void OpenSource() {}
    // Checks the source before anything is written.
    virtual void CheckData() {}

    QString m_fileName;
};

// One voucher of a workbook as columns of TCC001 and its lines as columns of
// TCC002, outside codes already turned into ours (the voucher's own number
// and the lines' voucher left out: the writer gives them).
struct ImportedVoucher {
    using Values = std::vector<std::pair<QString, Variant>>;
    int sheetRow = 0; // its row in the sheet "凭证", the title row being 1
    Values master;
    std::vector<Values> lines;
    // Remembers which voucher the outside code became; the writer calls it
    // inside the voucher's own transaction, so both stand or fall together.
    std::function<void(const QString& voucherId)> keepCode;
};

class TVQExcelDataInput : public TVQDataInput {
public:
    explicit TVQExcelDataInput(TADOConnection& connection);
    ~TVQExcelDataInput() override;

    // The sheets to read, in order, as a comma list ("凭证,凭证分录").
    void SetSheetNames(const QString& commaList);
    const QStringList& SheetNames() const { return m_sheets; }
    // Nothing when the file does not exist. A missing sheet or column title
    // raises before any row is written (EImportError), so does an unreadable
    // workbook ("打开文件 %s 出错！" and the cause) or a map naming a table
    // or column the account set does not have.
    void ImportData() override;

    // What the last run did: rows written, rows found imported before, and
    // the rows that failed ("凭证分录 第3行：cause").
    int Written = 0;
    int Skipped = 0;
    QStringList Failures;
    // The closing words: "数据成功导入!" with the count, or the failures.
    QString ClosingText() const;

    // The host's two lists: everything, or the vouchers alone.
    static QString VoucherWorkbookSheets(bool withBaseData);

    // Saves one voucher whole, raising with the reason when it is refused.
    std::function<void(ImportedVoucher&)> WriteVoucher;

protected:
    void OpenSource() override;
    void CheckData() override;

private:
    struct ColumnMap;
    struct SheetMap;
    struct SheetRows;
    struct Row;
    void loadCodeMaps();
    SheetMap sheetMap(const QString& sheet) const;
    SheetRows readSheet(const QString& sheet);
    void importSheet(const QString& sheet);
    // The voucher sheets read together and written voucher by voucher.
    void importVouchers();
    static void placeColumns(SheetMap& map, const SheetRows& rows);
    // Turns one sheet row into a row of the table; false: nothing to write.
    bool buildRow(const SheetMap& map, const std::vector<SheetCell>& cells, Row& row);
    void writeRow(const SheetMap& map, Row& row);
    QString objectType(const QString& table) const;
    QString newNumber(const QString& table);
    // TAS072: the outside code of the table now names our number.
    void keepCode(const QString& table, const QString& code, const QString& number);

    TADOConnection& m_connection;
    QStringList m_sheets;
    std::unique_ptr<TWorkbook> m_book;
    // TAS072 as it stands and grows in this run: table + "\x1f" + outside code -> our number.
    QHash<QString, QString> m_codes;
    QHash<QString, QString> m_objectTypes; // VAS030_01: BlKindNo -> ObjectTypeNo
    bool m_wholeVouchers = false; // the vouchers' own numbers are the writer's
};

// The host's run: "是否同步基础数据？" chooses the sheet list, the import
// runs under the wait box, and the closing words or the error are shown.
// The vouchers go through the writer when one is given.
void ImportVoucherWorkbook(TADOConnection& connection, const QString& fileName,
                           const std::function<void(ImportedVoucher&)>& writeVoucher = {});

} // namespace orvia
