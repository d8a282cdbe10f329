#pragma once
// Comma-separated text files (a sheet saved as CSV, in GBK or UTF-8) read into rows
// typed by the columns of a table, and the chart of accounts written from
// them: an existing subject code updates that subject, a new one becomes
// subject "SB" + the next number of "TAF134", its type found by name and its
// parent by code, in the table or in the same file.
//
// Every row is checked before anything is written; a failing row is asked
// about first (phrase 7289: Yes drops it, No writes nothing), then all of it
// is written in one transaction, the paths and levels of every subject the
// file moved or renamed made anew.

#include "framework/forms/TvqDialog.h"
#include "platform/db/DataSet.h"

#include <functional>
#include <memory>

class QPlainTextEdit;

namespace orvia {

class TADOConnection;

class TVQCsvToSql {
public:
    explicit TVQCsvToSql(TADOConnection& connection);

    // The rows of the file with the listed columns of the table; null when
    // the table or the file cannot be read or a value does not fit its
    // column (the warning, phrase 6028, 1024 or 1025, shown).
    std::unique_ptr<TDataSet> ReadCsv(const QString& fileName, const QString& columns, const QString& table);
    // Writes TAF134 from the rows; false when the user stopped it.
    bool ImportSubjects(TDataSet& data);

    // The fields of one line: a field starting with a quote runs to the
    // closing quote ("" inside stands for one), others to the next ",".
    static QStringList SplitLine(QStringView line);

    // Phrase texts by number (the data module's phrases by default).
    std::function<QString(int)> Phrase;

private:
    void warn(int phraseNo, const QString& text);
    // A failing row: Yes drops it and goes on, No stops the import.
    bool askDrop(int row, const QString& cause);
    TADOConnection& m_connection;
};

// "导入字段信息": the columns the file must hold, in order, and OK asked again.
class TVQCsvToSqlInforFrm : public TvqDialog {
    Q_OBJECT
public:
    explicit TVQCsvToSqlInforFrm(QWidget* parent = nullptr);
    void ShowCsvLayout(const QString& titles, const QString& notes = {});
    void BitBtn1Click();
    QPlainTextEdit* Memo2 = nullptr;
    QPlainTextEdit* FieldMemo = nullptr;
};

// The chart of accounts from a CSV file, as its form runs it: the layout
// window with the titles of phrase 7211 (runLayout shows it, modally when
// unset), on OK the file ("csv files|*.csv"), then the subjects. False when
// the user stopped or nothing was written.
bool RunSubjectCsvImport(TADOConnection& connection, const std::function<int(TVQCsvToSqlInforFrm&)>& runLayout = {});

} // namespace orvia
