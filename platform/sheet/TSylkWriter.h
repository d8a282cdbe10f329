#pragma once
// Writes a grid as a SYLK file, the plain spreadsheet text that spreadsheet
// programs open under an ".xls" name: the head records (pictures, fonts, the
// bounds), a framed bold title row with the column captions and widths, then
// one row per record, each cell framed, formatted by its column's type.
// Records end in CR LF and texts go out in GBK, as such files always did.
//
// A text ";" is written as the full-width "；" and a line break as a blank, so
// that a value never ends its record; a text of a String column is cut to 255
// bytes, never inside a character. Decimals give the digits of date cells
// (-1: two).

#include "platform/sheet/SheetCell.h"

#include <QString>
#include <QStringView>
#include <functional>
#include <string_view>
#include <vector>

class QIODevice;

namespace orvia {

class ByteStream;

// How a column's cells are written, from the type of the field behind it.
enum class SylkType {
    String,  // quoted text, cut to 255 bytes, left-aligned
    Float,   // the number as its text, picture "#,##0.00"
    Date,    // a day count, picture "yyyy-m-d"
    Time,    // a day count, picture "h:mm"
    Boolean, // "√" or a blank
    Other,   // integers, memos, wide texts: the text unquoted and uncut
};

// A cell as the writer takes it from a source that holds its values itself:
// the text is seen where it lies, in UTF-16 or, for a number's digits, ASCII.
// A text, Boolean or date column reads kind Text from the text (Boolean: "1"
// or "true"; date: the number), else the number; other columns write the text.
struct SylkCell {
    SheetCell::Kind kind = SheetCell::Empty;
    double number = 0;
    bool ascii = false;
    QStringView text;
    std::string_view asciiText;

    bool isEmpty() const { return kind == SheetCell::Empty; }
    QString toString() const { return ascii ? QString::fromLatin1(asciiText.data(), qsizetype(asciiText.size())) : text.toString(); }
};

class TSylkWriter {
public:
    struct Column {
        QString caption;
        int widthPixels = 64;
        SylkType type = SylkType::Other;
    };
    // Fills the cells of the next body row and answers true, or false after
    // the last. The count of rows goes into the bounds record.
    using RowSource = std::function<bool(std::vector<SheetCell>& cells)>;
    // The same with cells that view their values (valid until the next call).
    using CellSource = std::function<bool(std::vector<SylkCell>& cells)>;
    // Fills the cells of body row `row` (0 …) for worker `worker` (0 … workers - 1), which may be on
    // a thread of its own: the views stay valid until that worker's next call.
    using CellsAt = std::function<void(int worker, int row, std::vector<SylkCell>& cells)>;

    void AddColumn(const QString& caption, int widthPixels, SylkType type = SylkType::Other)
    {
        m_columns.push_back({caption, widthPixels, type});
    }
    const std::vector<Column>& Columns() const { return m_columns; }

    // Writes to the file (replacing it only when whole); throws ESheetError.
    void Save(const QString& fileName, int decimals, int rowCount, const RowSource& rows) const;
    void Write(QIODevice& out, int decimals, int rowCount, const RowSource& rows) const;
    void Save(const QString& fileName, int decimals, int rowCount, const CellSource& rows) const;
    void Write(QIODevice& out, int decimals, int rowCount, const CellSource& rows) const;
    // The body's `rows` rows formatted in chunks by `workers` workers (TChunkedRows) and written in order.
    void Save(const QString& fileName, int decimals, int rowCount, int rows, int workers, const CellsAt& cells) const;
    void Write(QIODevice& out, int decimals, int rowCount, int rows, int workers, const CellsAt& cells) const;

    // A text as a record holds it: ";" as "；", CR and LF as blanks.
    static QString RecordText(const QString& text);
    // GBK bytes of the text cut to at most `limit` bytes at a character's end.
    static QByteArray CutGbk(const QString& text, int limit);

private:
    void writeHead(ByteStream& out, int rowCount) const;
    std::vector<Column> m_columns;
};

} // namespace orvia
