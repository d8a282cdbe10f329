#pragma once
// Writes an .xlsx workbook. A thin owner of the writing library's workbook:
// sheets, cells of text and numbers with formats, merged ranges and column
// widths; Close() writes the file and throws when that fails. Until then the
// workbook is written beside it: a writer never closed, or failing, leaves the
// file that was there before as it was.
//
// In constant-memory mode each row goes to the file when the next row is
// begun, so rows must be written in order (a merged range is declared while
// its last row is the current one); the texts are then written in the cells
// rather than in a shared table.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <tuple>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace orvia {

struct TCellFormat {
    enum Align : unsigned char { Default, Left, Right };
    bool bold = false;
    bool centred = false;
    bool borders = false;     // thin black lines round the cell
    double fontSize = 0;      // 0: the workbook's default
    QString numberFormat;     // "#,##0.00"; empty: General
    uint32_t background = 0;  // 0xRRGGBB, 0: none
    uint32_t fontColour = 0;  // 0xRRGGBB, 0: the default (black)
    Align align = Default;    // left or right (centred wins)
    bool unlocked = false;    // open to input on a protected sheet
    auto key() const { return std::tuple(bold, centred, borders, fontSize, numberFormat, background, fontColour, align, unlocked); }
};

class TXlsxWriter {
public:
    explicit TXlsxWriter(const QString& fileName, bool constantMemory = false);
    ~TXlsxWriter();
    TXlsxWriter(const TXlsxWriter&) = delete;
    TXlsxWriter& operator=(const TXlsxWriter&) = delete;

    // Adds a sheet and makes it the one written to. An empty name gives
    // "Sheet1", "Sheet2", ...; a name Excel would refuse throws.
    void AddSheet(const QString& name = {});

    void WriteText(int row, int col, const QString& text, const TCellFormat& format = {});
    void WriteNumber(int row, int col, double value, const TCellFormat& format = {});
    void WriteBlank(int row, int col, const TCellFormat& format);
    // A formula ("=E5+E6" or "E5+E6") with the value it gives, so that a reader
    // that does not calculate sees the figure.
    void WriteFormula(int row, int col, const QString& formula, double value, const TCellFormat& format = {});
    // Merges the range; the text goes to its first cell, the format to all.
    void Merge(int firstRow, int firstCol, int lastRow, int lastCol, const QString& text, const TCellFormat& format);
    // Width in characters of the default font; 0 hides the column.
    void SetColumnWidth(int col, double width);
    // Locks the current sheet: only unlocked cells take input. A password
    // guards against slips, not against a user who means to change the sheet.
    void ProtectSheet(const QString& password = {});
    // A name Excel takes for a sheet: at most 31 characters, none of []:*?/\,
    // not starting or ending with an apostrophe; "Sheet1" when nothing is left.
    static QString CleanSheetName(const QString& name);

    void Close();

    // The width in characters a text needs: wide (CJK) characters count two.
    static double TextWidth(const QString& text);

private:
    lxw_format* format(const TCellFormat& format);
    void check(int error, const char* what);

    QString m_fileName;
    QString m_partName; // the workbook while it is written
    QByteArray m_tmpDir;
    lxw_workbook* m_book = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    std::map<decltype(TCellFormat{}.key()), lxw_format*> m_formats;
    bool m_closed = false;
};

} // namespace orvia
