/*
 * Reads a CSV file into a dataset shaped like a database table and merges its rows into the
 * subject tree in TAF134. RunSubjectCsvImport leads the way: the layout window explains the
 * columns and asks for consent, ReadCsv turns the chosen file into typed rows, and ImportSubjects
 * checks them and writes them. Failing rows are put to the user one by one, and a refusal ends the
 * import before anything is written. All writes share one transaction, and the message texts come
 * from numbered phrases.
 */
#include "framework/forms/import/TVQCsvToSql.h"
#include "framework/forms/import/ImportValues.h"
#include "framework/forms/sheet/TSaveForm.h"

#include "database/schema/Schema.h"
#include "database/schema/SchemaCatalogue.h"
#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "platform/core/Gbk.h"
#include "platform/db/Field.h"
#include "platform/db/Recordset.h"
#include "platform/ui/MessageBox.h"

#include <QDateTime>
#include <QFile>
#include <QStringDecoder>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <map>
#include <set>

namespace orvia {

namespace {

const schema::SchemaCatalogue& catalogue() { return importCatalogue(); }

// A sheet saved as CSV comes in GBK, or in UTF-8 (with or without its mark);
// GBK text is hardly ever valid UTF-8, so what decodes as UTF-8 is taken so.
QString csvText(const QByteArray& bytes)
{
    // The three mark bytes are cut off, or they would become part of the first field of the first
    // line.
    if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    // Stateless makes an incomplete sequence at the end of the file count as an error, so such
    // bytes go on to the GBK reading.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    return fromGbk(bytes, GbkInvalid::Replace);
}

// A subject as stored, later overlaid with what the file sets. noPath, namePath and level keep the
// stored values, so that ImportSubjects can compare them with the newly computed ones.
struct Subject {
    QString no, code, name, parent, noPath, namePath;
    int level = 1;
    bool stored = false; // in the table before this import
    std::map<QString, Variant> values; // columns the file sets
};

} // namespace

TVQCsvToSql::TVQCsvToSql(TADOConnection& connection) : m_connection(connection)
{
    // The function holds this object's address, so a copy of it must not be called after the
    // object is gone.
    Phrase = [this](int no) { return GetPhraseText(Variant(no), &m_connection); };
}

void TVQCsvToSql::warn(int phraseNo, const QString& text)
{
    messageBox(nullptr, text, Phrase(2008) + QStringLiteral("(%1)").arg(phraseNo), MB_OK | MB_ICONWARNING);
}

// Yes drops the row and lets the import go on; the callers take any other answer as the end of the
// whole import.
bool TVQCsvToSql::askDrop(int row, const QString& cause)
{
    const QString question = QString(Phrase(7289)).replace(QLatin1String("%d"), QString::number(row)) + QStringLiteral("\r\n") + cause;
    return messageBox(nullptr, question, Phrase(2008) + QStringLiteral("(7289)"), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Gives at least one field, an empty one for an empty line, and a comma at the end adds an empty
// last field. The line a,"b ""c""",d gives a, then b "c", then d. A quote has its special meaning
// only as the first character of a field; in a"b it is kept as it stands.
QStringList TVQCsvToSql::SplitLine(QStringView line)
{
    QStringList out;
    out.reserve(line.count(u',') + 1);
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (true) {
        if (i < n && line[i] == u'"') {
            // Copied in runs up to each quote: a doubled one reads as one, a
            // single one closes the field; without it the field runs to the end.
            QString field;
            ++i;
            // Most quoted fields hold no doubled quote: taken whole.
            bool whole = false;
            // The shortcut holds only if the first quote found is not followed by another. For
            // "ab",c it sits at 3 with a comma after it, so ab is taken in one piece and reading
            // goes on at 4.
            if (const qsizetype q = line.indexOf(u'"', i); q >= 0 && (q + 1 >= n || line[q + 1] != u'"')) {
                field = line.mid(i, q - i).toString();
                i = q + 1;
                whole = true;
            }
            while (!whole && i < n) {
                const qsizetype q = line.indexOf(u'"', i);
                if (q < 0) {
                    field += line.mid(i);
                    i = n;
                    break;
                }
                field += line.mid(i, q - i);
                // The doubled quote adds one quote and both are stepped over, so the second is not
                // taken for the closing one.
                if (q + 1 < n && line[q + 1] == u'"') {
                    field += u'"';
                    i = q + 2;
                    continue;
                }
                i = q + 1;
                break;
            }
            // What stands between the closing quote and the separator is dropped.
            const qsizetype comma = line.indexOf(u',', i);
            out << field;
            // No further comma means that this was the last field. With a comma at the very end, i
            // becomes n and the next round adds the empty field after it.
            if (comma < 0) break;
            i = comma + 1;
        } else {
            const qsizetype comma = line.indexOf(u',', i);
            if (comma < 0) {
                out << line.mid(i).trimmed().toString();
                break;
            }
            out << line.mid(i, comma - i).toString();
            i = comma + 1;
        }
    }
    return out;
}

// Fields are matched to the columns by position, from the first line on, so a heading line would
// be read as data. Null comes back after every failure, and the user has by then been told in a
// box.
std::unique_ptr<TDataSet> TVQCsvToSql::ReadCsv(const QString& fileName, const QString& columns, const QString& table)
{
    // The table and its columns are the program's, checked all the same.
    const QStringList names = columns.split(u',', Qt::SkipEmptyParts);
    bool known = catalogue().hasTable(table.trimmed());
    // Once known is false the catalogue is not asked again, so the columns of an unknown table are
    // never looked up.
    for (const QString& c : names) known = known && catalogue().columnKind(table.trimmed(), c.trimmed()).has_value();
    std::unique_ptr<TADODataSet> shape;
    if (known) {
        try {
            // The condition is never true, so no rows come back, only the names, types and sizes
            // of the fields.
            shape = bills::openRows(m_connection, QStringLiteral("select %1 from %2 where 1 = 2").arg(names.join(u','), table.trimmed()));
        } catch (const Exception&) {
            known = false;
        }
    }
    if (!known) {
        warn(6028, Phrase(6028));
        return nullptr;
    }
    auto data = std::make_unique<TDataSet>();
    for (int i = 0; i < shape->FieldCount(); ++i) {
        const TField& f = shape->Fields(i);
        data->FieldDefs().Add(f.FieldName(), f.DataType(), f.Size());
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        warn(1024, Phrase(1024));
        return nullptr;
    }
    const QString text = csvText(file.readAll());
    const int columnCount = data->FieldDefs().Count();
    std::vector<schema::ValueKind> kinds;
    // Each name passed the catalogue check above, which is why the optional is read here without a
    // test.
    for (int c = 0; c < columnCount; ++c)
        kinds.push_back(*catalogue().columnKind(table.trimmed(), data->FieldDefs()[c].Name));
    // The rows go straight into the rows behind the dataset: a file of
    // many lines is not appended and posted row by row.
    auto rows = std::make_shared<Recordset>(data->FieldDefs());
    // One more than the line breaks, as the last line may end without one.
    rows->reserve(size_t(text.count(u'\n') + 1));
    // One buffer serves all rows, so each column is set to null before it is filled; otherwise a
    // short line would keep values of the line before.
    std::vector<Variant> values(static_cast<size_t>(columnCount));
    const QStringView all(text);
    qsizetype n = 0;
    // A row per line, a blank one too (its row fails the import's checks and is asked about under its
    // own line number); the end of the last line starts none.
    for (qsizetype at = 0; at < all.size(); ++n) {
        // For "a", CR, LF, "b" the first pass ends at 2 and drops the CR, the second starts at 3
        // and ends at 4, the end of the text; that makes two rows.
        qsizetype end = all.indexOf(u'\n', at);
        if (end < 0) end = all.size();
        QStringView line = all.mid(at, end - at);
        at = end + 1;
        if (line.endsWith(u'\r')) line.chop(1);
        const QStringList fields = SplitLine(line);
        for (int c = 0; c < columnCount; ++c) {
            Variant& value = values[size_t(c)];
            value = Variant::null();
            // Missing and empty fields stay null, and fields beyond the last column are not looked
            // at.
            if (c >= fields.size() || fields[c].isEmpty()) continue;
            // One value that does not fit its column's kind ends the whole reading. n counts from
            // zero, so n + 1 is the line the user sees in the file.
            if (!importValue(fields[c], kinds[size_t(c)], value)) {
                warn(1025, QString(Phrase(1025)).replace(QLatin1String("%d"), QString::number(n + 1)));
                return nullptr;
            }
        }
        rows->appendRow(values);
    }
    data->OpenOnRecordset(std::move(rows));
    if (data->Active()) data->First();
    return data;
}

// Works in passes: load the stored subjects, check the rows, check the parents, then write. Rows
// are matched to stored subjects by SubjectCode: a known code updates its subject, a new one gets
// a number. False means that the user chose to stop, and nothing has been written then.
bool TVQCsvToSql::ImportSubjects(TDataSet& data)
{
    // The chart as it stands, by number, and the types by name.
    std::map<QString, Subject> subjects;
    QHash<QString, QString> byCode;
    {
        auto rows = bills::openRows(m_connection, QStringLiteral("select SubjectNo, SubjectCode, SubjectName, ParentSubjectNo, NoPath, "
                                                                 "NamePath, SubjectLevel from TAF134"));
        for (rows->First(); !rows->Eof(); rows->Next()) {
            Subject s;
            s.no = rows->Fields(0).AsString();
            s.code = rows->Fields(1).AsString().trimmed();
            s.name = rows->Fields(2).AsString();
            s.parent = rows->Fields(3).AsString();
            s.noPath = rows->Fields(4).AsString();
            s.namePath = rows->Fields(5).AsString();
            s.level = rows->Fields(6).Value().toIntOr(1);
            s.stored = true;
            // Must come before the next line, which moves s into the map and leaves its strings
            // unspecified.
            byCode.insert(s.code, s.no);
            subjects.emplace(s.no, std::move(s));
        }
    }
    QHash<QString, QString> types;
    {
        auto rows = bills::openRows(m_connection, QStringLiteral("select ID, SubjectTypeName from TAF135"));
        for (rows->First(); !rows->Eof(); rows->Next()) types.insert(rows->Fields(1).AsString().trimmed(), rows->Fields(0).AsString());
    }

    // Every row checked first; a failing one is asked about before anything is written.
    struct CsvRow {
        // Counted from 1 and, as ReadCsv makes a row for blank lines too, equal to the line number
        // in the file.
        int line;
        QString code, name, parentCode;
        std::map<QString, Variant> values;
        bool dropped = false;
    };
    std::vector<CsvRow> rows;
    int line = 0;
    for (data.First(); !data.Eof(); data.Next()) {
        CsvRow r;
        r.line = ++line;
        auto text = [&](const char* f) {
            TField* field = data.FindField(QString::fromLatin1(f));
            return field && !field->IsNull() ? field->AsString().trimmed() : QString();
        };
        r.code = text("SubjectCode");
        r.name = text("SubjectName");
        r.parentCode = text("ParentSubjectNo");
        QString error;
        // The first test that fails gives the message, so a row with several gaps is asked about
        // once.
        if (r.code.isEmpty()) error = QStringLiteral("科目简称不能为空");
        else if (r.name.isEmpty()) error = QStringLiteral("科目名称不能为空");
        else if (text("JDOrientation").isEmpty()) error = QStringLiteral("借贷方向不能为空");
        else if (text("SubjectTypeNo").isEmpty()) error = QStringLiteral("科目类型不能为空");
        else if (!types.contains(text("SubjectTypeNo"))) error = QStringLiteral("科目类型“%1”不存在").arg(text("SubjectTypeNo"));
        // Only columns set here are written later. The type's name is replaced by its ID, and a
        // calculation mark that is empty in the file is left out, so an update keeps the stored
        // mark.
        if (error.isEmpty()) {
            r.values[QStringLiteral("SubjectCode")] = r.code;
            r.values[QStringLiteral("SubjectName")] = r.name;
            r.values[QStringLiteral("SubjectTypeNo")] = Variant(types.value(text("SubjectTypeNo")));
            r.values[QStringLiteral("JDOrientation")] = data.FieldByName(QStringLiteral("JDOrientation")).Value();
            for (const char* mark : {"CACalcMark", "DeptCalcMark"})
                if (TField* f = data.FindField(QString::fromLatin1(mark)); f && !f->IsNull())
                    r.values[QString::fromLatin1(mark)] = Variant(f->AsBoolean());
        } else {
            r.dropped = true;
        }
        rows.push_back(std::move(r));
        // r was moved from in the line above, so the line number is read from the stored row.
        if (!error.isEmpty() && !askDrop(rows.back().line, error)) return false;
    }
    // Parents by code, in the table or kept in this file; a row whose parent
    // is neither fails too (and so may its children).
    for (bool changed = true; changed;) {
        changed = false;
        // Rebuilt in each pass, since a dropped row can no longer be a parent. Say A names an
        // unknown parent and B names A: the first pass drops A while its code is still in the set,
        // the second finds B without a parent, and the third changes nothing and ends the loop.
        QSet<QString> codes;
        for (const CsvRow& r : rows)
            if (!r.dropped) codes.insert(r.code);
        for (CsvRow& r : rows)
            if (!r.dropped && !r.parentCode.isEmpty() && !byCode.contains(r.parentCode) && !codes.contains(r.parentCode)) {
                r.dropped = changed = true;
                if (!askDrop(r.line, QStringLiteral("上级科目“%1”不存在").arg(r.parentCode))) return false;
            }
    }

    // Opened only after the last question, so the transaction never waits for an answer.
    TADOTransaction tx(m_connection);
    std::vector<QString> added;
    std::set<QString> edited;
    TBillNumber numbers(&m_connection, QStringLiteral("TAF134"), 2);
    for (CsvRow& r : rows) {
        if (r.dropped) continue;
        // byCode also holds codes added earlier in this loop. A second row with the same code
        // therefore lands on the same subject, where its values replace the earlier ones, and no
        // second number is drawn.
        QString no = byCode.value(r.code);
        if (no.isEmpty()) {
            no = QStringLiteral("SB") + numbers.DrawSequence(1).front().toString();
            Subject s;
            s.no = no;
            s.code = r.code;
            subjects.emplace(no, s);
            byCode.insert(r.code, no);
            added.push_back(no);
        } else {
            edited.insert(no);
        }
        Subject& s = subjects[no];
        s.name = r.name;
        for (auto& [k, v] : r.values) s.values[k] = v;
    }
    // A loop of its own, because a child may stand above its parent in the file and the parent has
    // its number only once the first loop is done.
    for (const CsvRow& r : rows) {
        if (r.dropped) continue;
        Subject& s = subjects[byCode.value(r.code)];
        s.parent = r.parentCode.isEmpty() ? QString() : byCode.value(r.parentCode);
        s.values[QStringLiteral("ParentSubjectNo")] = s.parent.isEmpty() ? Variant::null() : Variant(s.parent);
    }
    // Paths and levels made anew from the roots down, parents first; a
    // subject the file put under itself stays a root.
    std::map<QString, std::tuple<QString, QString, int>> placed;
    // Each result is kept in placed, so a shared parent is worked out once. Root SB1 named Cash
    // gets /SB1/, /Cash/ and level 1; its child SB2 named Till gets /SB1/SB2/, /Cash/Till/ and
    // level 2.
    std::function<std::tuple<QString, QString, int>(const QString&, int)> place = [&](const QString& no, int depth) {
        if (auto it = placed.find(no); it != placed.end()) return it->second;
        // This runs while subjects is being walked. The number is a key already, as a parent is
        // looked for with count before the call, so the brackets add no entry.
        const Subject& s = subjects[no];
        std::tuple<QString, QString, int> up{QStringLiteral("/"), QStringLiteral("/"), 0};
        if (!s.parent.isEmpty() && subjects.count(s.parent) && depth < 64) up = place(s.parent, depth + 1);
        const std::tuple<QString, QString, int> result{QString(std::get<0>(up) + no + u'/'), QString(std::get<1>(up) + s.name + u'/'),
                                                       std::get<2>(up) + 1};
        placed[no] = result;
        return result;
    };
    for (auto& [no, s] : subjects) {
        const auto [noPath, namePath, level] = place(no, 0);
        // Catches subjects the file does not mention but whose ancestor it changed: renaming Cash
        // to Funds turns the stored /Cash/Till/ into /Funds/Till/, and that row must be rewritten
        // as well.
        const bool moved = noPath != s.noPath || namePath != s.namePath || level != s.level;
        if (!s.stored) {
            bills::SqlArgs args{{QStringLiteral("No"), no}, {QStringLiteral("NoPath"), noPath}, {QStringLiteral("NamePath"), namePath},
                                {QStringLiteral("Level"), Variant(level)}};
            QStringList names{QStringLiteral("SubjectNo"), QStringLiteral("NoPath"), QStringLiteral("NamePath"),
                              QStringLiteral("SubjectLevel"), QStringLiteral("StartState")};
            QStringList marks{QStringLiteral(":No"), QStringLiteral(":NoPath"), QStringLiteral(":NamePath"), QStringLiteral(":Level"),
                              QStringLiteral(":Start")};
            args.push_back({QStringLiteral("Start"), Variant(true)});
            // Each key serves as column name and parameter name. The keys are fixed names set in
            // this method, never text from the file, and must stay different from No, NoPath,
            // NamePath, Level and Start.
            for (const auto& [k, v] : s.values) {
                names << k;
                marks << u':' + k;
                args.push_back({k, v});
            }
            bills::execute(m_connection, QStringLiteral("insert into TAF134 (%1) values (%2)").arg(names.join(u','), marks.join(u',')), args);
        } else if (moved || edited.count(no)) {
            bills::SqlArgs args{{QStringLiteral("No"), no}, {QStringLiteral("NoPath"), noPath}, {QStringLiteral("NamePath"), namePath},
                                {QStringLiteral("Level"), Variant(level)}};
            QStringList sets{QStringLiteral("NoPath = :NoPath"), QStringLiteral("NamePath = :NamePath"), QStringLiteral("SubjectLevel = :Level")};
            // For a subject that only moved there are no values, so just its paths and level are
            // written.
            for (const auto& [k, v] : s.values) {
                sets << k + QStringLiteral(" = :") + k;
                args.push_back({k, v});
            }
            bills::execute(m_connection, QStringLiteral("update TAF134 set %1 where SubjectNo = :No").arg(sets.join(u',')), args);
        }
    }
    // Committed before the closing message, so the rows are not held while the box is open.
    tx.commit();
    messageBox(nullptr, Phrase(7290), Phrase(2008) + QStringLiteral("(7290)"), MB_OK | MB_ICONINFORMATION);
    return true;
}

TVQCsvToSqlInforFrm::TVQCsvToSqlInforFrm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("VQCsvToSqlInforFrm"));
    setWindowTitle(QStringLiteral("导入字段信息"));
    resize(590, 388);
    auto* layout = new QVBoxLayout(ClientArea());
    Memo2 = new QPlainTextEdit(ClientArea());
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setReadOnly(true);
    Memo2->setMaximumHeight(80);
    FieldMemo = new QPlainTextEdit(ClientArea());
    FieldMemo->setObjectName(QStringLiteral("FieldMemo"));
    FieldMemo->setReadOnly(true);
    layout->addWidget(Memo2);
    layout->addWidget(FieldMemo, 1);
    QPushButton* ok = AddButton(QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    ok->setDefault(true);
    // The button goes through BitBtn1Click, so the window closes only after the question there is
    // answered.
    connect(ok, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

// Both texts are comma-separated lists. Titles "A,B" give one numbered line for A as column 1 and
// one for B as column 2; notes are shown only when there are titles.
void TVQCsvToSqlInforFrm::ShowCsvLayout(const QString& titles, const QString& notes)
{
    QStringList lines;
    if (!titles.trimmed().isEmpty()) {
        lines << QString();
        int n = 0;
        for (const QString& t : titles.split(u','))
            lines << QStringLiteral(" 第%1列:%2").arg(++n).arg(t);
        if (!notes.isEmpty()) {
            lines << QString() << QString() << QStringLiteral(" 说明：");
            for (const QString& item : notes.split(u',')) lines << QStringLiteral("    ") + item;
        }
    }
    FieldMemo->setPlainText(lines.join(u'\n'));
    Memo2->setPlainText(QStringLiteral("请准备好导入数据：\n   1、在Excel中按以下格式录入数据\n   2、保存该文件，后缀名为CSV"));
}

void TVQCsvToSqlInforFrm::BitBtn1Click()
{
    // "No" is the default button, so pressing Enter alone does not agree to overwriting. Only Yes
    // gives mrOk, the one result RunSubjectCsvImport goes on with.
    const int answer = messageBox(this, QStringLiteral("导入数据可能会将原有数据覆盖,是否继续？"), GetPhraseText(Variant(7008)),
                                  MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    setModalResult(answer == IDYES ? mrOk : mrCancel);
}

// A runLayout that is given replaces the modal run and must return mrOk to go on. False covers a
// cancelled window, no file chosen, a failed reading and a stopped import alike.
bool RunSubjectCsvImport(TADOConnection& connection, const std::function<int(TVQCsvToSqlInforFrm&)>& runLayout)
{
    TVQCsvToSql csv(connection);
    {
        // The block ends the layout window's life before the file dialog opens.
        TVQCsvToSqlInforFrm layout;
        layout.ShowCsvLayout(csv.Phrase(7211));
        if ((runLayout ? runLayout(layout) : layout.ShowModal()) != mrOk) return false;
    }
    const QString file = ChooseFile({false, {}, QStringLiteral("csv files|*.csv")});
    if (file.isEmpty()) return false;
    // This order is the order of the columns in the file, so it must agree with the titles in
    // phrase 7211 shown to the user above.
    auto data = csv.ReadCsv(file, QStringLiteral("SubjectName,SubjectCode,SubjectTypeNo,ParentSubjectNo,CACalcMark,DeptCalcMark,JDOrientation"),
                            QStringLiteral("TAF134"));
    return data && csv.ImportSubjects(*data);
}

} // namespace orvia
