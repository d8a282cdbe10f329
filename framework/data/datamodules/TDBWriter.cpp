/*
 * Turns the new and modified rows of a dataset, plus a list of deleted keys, into SQL and executes
 * it through one TADOCommand. SaveChanges puts a WalkGuard around the work, takes the keys from
 * the filter text the guard saved, then either fills parameters row by row in saveOneByOne or has
 * BatchText build a single text. Both routes walk the rows first and handle the deletes
 * afterwards, when Locate shows which listed keys are still among the rows. literal and
 * parameterValue keep the two routes alike in writing empty plain strings as NULL.
 */
#include "framework/data/datamodules/TDBWriter.h"
#include "platform/db/sql/SqlLiteral.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/core/CommaText.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia {

namespace {

bool isPlainString(TFieldType t) { return t == ftString || t == ftFixedChar; }
bool isAnyString(TFieldType t) { return isPlainString(t) || t == ftWideString; }

bool isNumeric(TFieldType t)
{
    switch (t) {
    case ftSmallint: case ftInteger: case ftWord: case ftFloat: case ftCurrency: case ftBCD: case ftAutoInc:
    case ftLargeint: case ftFMTBcd:
        return true;
    default:
        return false;
    }
}


// The literal of a field's value in the system's SQL.
QString literal(const TField& f)
{
    if (f.IsNull()) return QStringLiteral("NULL");
    const TFieldType t = f.DataType();
    const Variant v = f.Value();
    // The N prefix makes a Unicode literal, so characters outside the database's code page
    // survive. Wide strings miss this branch and reach the last line, where empty text stays N''
    // and does not become NULL.
    if (isPlainString(t)) return v.toString().isEmpty() ? QStringLiteral("NULL") : u'N' + sql::quotedLiteral(v.toString());
    if (t == ftBoolean) return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (t == ftDate || t == ftTime || t == ftDateTime) return u'N' + sql::quotedLiteral(v.toDateTime().toString());
    // The value's own text: digits, a sign and a point, never quotes.
    if (isNumeric(t)) return v.toString();
    return u'N' + sql::quotedLiteral(v.toString());
}

// A plain string holding empty text is written as NULL.
Variant parameterValue(const TField& f)
{
    const Variant v = f.Value();
    if (isPlainString(f.DataType()) && !v.isEmpty() && v.toString().isEmpty()) return Variant::null();
    return v;
}

// A listed key as the key field compares it: text for a text key, else an
// integer (raising the conversion error for anything else).
Variant listedKey(const TField& key, const QString& item)
{
    if (isAnyString(key.DataType())) return Variant(item);
    // Spaces around a number are dropped first, so " 12" is looked up as 12.
    return Variant(Variant(item.trimmed()).toInt());
}

// Restores what the walk over the rows changes, also when it fails.
class WalkGuard {
public:
    WalkGuard(TCustomADODataSet& ds, bool disableControls)
        : m_ds(ds), m_filter(ds.Filter()), m_bookmark(ds.GetBookmark()), m_disabled(disableControls)
    {
        // The filter text holds the list of deleted keys, not a row condition, and the
        // initialisers above have already copied it. Once cleared it cannot hide rows from the
        // walk or from Locate.
        m_ds.SetFilter(QString());
        if (m_disabled) m_ds.DisableControls();
    }
    ~WalkGuard()
    {
        // An exception leaving a destructor ends the program, and this one also runs while an
        // error from the save is unwinding, so a failure to restore is swallowed and the first
        // error reaches the caller.
        try {
            if (m_disabled) m_ds.EnableControls();
            if (m_ds.BookmarkValid(m_bookmark)) m_ds.GotoBookmark(m_bookmark);
            m_ds.SetFilter(m_filter);
        } catch (...) {
        }
    }
    const QString& filter() const { return m_filter; }

private:
    TCustomADODataSet& m_ds;
    QString m_filter;
    TBookmark m_bookmark;
    bool m_disabled;
};

} // namespace

QStringList deletedKeysOf(const QString& filterText)
{
    QString text = filterText;
    // "12,15," is cut to "12,15" and gives the keys 12 and 15.
    if (text.endsWith(u',')) text.chop(1);
    return fromCommaText(text);
}

TDBWriter::TDBWriter(const QString& tableName, const QString& keyField, const QString& fields)
    : TableName(tableName), KeyField(keyField), Command(std::make_unique<TADOCommand>())
{
    for (const QString& f : fields.split(u',')) {
        const QString name = f.trimmed();
        if (!name.isEmpty()) Fields << name;
    }
}

TDBWriter::~TDBWriter() = default;

// For table T and fields A and B the text is "insert into T ( A ,B ) values (:A ,:B )". Each
// parameter bears its field's name, which is how the fill step in saveOneByOne finds it.
QString TDBWriter::insertText() const
{
    QString columns, values;
    for (qsizetype i = 0; i < Fields.size(); ++i) {
        columns += (i == 0 ? QStringLiteral(" ") : QStringLiteral(" ,")) + Fields[i];
        values += (i == 0 ? QStringLiteral(":") : QStringLiteral(" ,:")) + Fields[i];
    }
    return QStringLiteral("insert into %1 (%2 ) values (%3 )").arg(TableName, columns, values);
}

QString TDBWriter::updateText() const
{
    QString text = QStringLiteral("UPDATE %1 set %2=:%2").arg(TableName, Fields.value(0));
    for (qsizetype i = 1; i < Fields.size(); ++i) text += QStringLiteral(" ,%1=:%1").arg(Fields[i]);
    // The key has a parameter name of its own, so a key field that is also among the written
    // fields does not clash: "set K=:K ,B=:B  where K=:FPKName".
    return text + QStringLiteral("  where %1=:FPKName").arg(KeyField);
}

void TDBWriter::saveOneByOne(TCustomADODataSet& ds, const QStringList& deletedKeys)
{
    // The order matters: setting the text with ParamCheck on creates the parameters, and only then
    // can fill find them by name.
    const auto run = [&](const QString& text, const std::function<void(TParameters&)>& fill) {
        Command->SetCommandText(text);
        fill(Command->Parameters());
        Command->Execute();
    };
    const auto fillFields = [&](TParameters& p) {
        for (const QString& f : Fields) p.ParamByName(f).SetValue(parameterValue(ds.FieldByName(f)));
    };
    if (!ds.IsEmpty())
        for (ds.First(); !ds.Eof(); ds.Next()) {
            const RowStatus status = ds.RecordStatus();
            if (status == RowStatus::New) {
                run(insertText(), fillFields);
            } else if (status == RowStatus::Modified) {
                run(updateText(), [&](TParameters& p) {
                    fillFields(p);
                    p.ParamByName(QStringLiteral("FPKName")).SetValue(ds.FieldByName(KeyField).Value());
                });
            }
        }
    const TField& key = ds.FieldByName(KeyField);
    for (const QString& item : deletedKeys) {
        const Variant k = listedKey(key, item);
        // A listed key that is among the rows again is not deleted. Locate moves the current row,
        // which the guard in SaveChanges puts back.
        if (ds.Locate(KeyField, k)) continue;
        run(QStringLiteral("delete from %1 where %2=:FPKName").arg(TableName, KeyField),
            [&](TParameters& p) { p.ParamByName(QStringLiteral("FPKName")).SetValue(k); });
    }
}

// Walks the dataset and leaves it on another row with no guard of its own; SaveChanges calls it
// under one, and a direct caller has to keep its own position and clear the filter text first.
QString TDBWriter::BatchText(TCustomADODataSet& ds, const QStringList& deletedKeys)
{
    QString text;
    const TField& key = ds.FieldByName(KeyField);
    const auto separator = [](qsizetype i) { return i == 0 ? QStringLiteral(" ") : QStringLiteral(" ,"); };
    // The same for every row.
    QString columns;
    for (qsizetype i = 0; i < Fields.size(); ++i) columns += separator(i) + Fields[i];
    std::vector<const TField*> written;
    if (!ds.IsEmpty())
        for (ds.First(); !ds.Eof(); ds.Next()) {
            const RowStatus status = ds.RecordStatus();
            if (status == RowStatus::New) {
                // Found by name once, at the first new row: the same fields hold every row's values.
                if (written.empty())
                    for (const QString& f : Fields) written.push_back(&ds.FieldByName(f));
                QString values;
                for (size_t i = 0; i < written.size(); ++i) values += separator(qsizetype(i)) + literal(*written[i]);
                // One arg call with three arguments fills the places in a single pass; chained
                // calls would take a "%1" inside a value for a place to fill. With fields A and B
                // holding x and 5 the statement reads INSERT INTO T ( A ,B) VALUES ( N'x' ,5).
                text += QStringLiteral("; ") + QStringLiteral(" INSERT INTO %1 (%2) VALUES (%3)").arg(TableName, columns, values);
            } else if (status == RowStatus::Modified) {
                QString statement = QStringLiteral("UPDATE %1 set [%2] = %3")
                                        .arg(TableName, Fields.value(0), literal(ds.FieldByName(Fields.value(0))));
                for (qsizetype i = 1; i < Fields.size(); ++i)
                    statement += QStringLiteral(" ,[%1] = %2").arg(Fields[i], literal(ds.FieldByName(Fields[i])));
                statement += QStringLiteral("  where %1=%2 ").arg(KeyField, literal(key));
                text += QStringLiteral("; ") + statement;
            }
        }
    for (const QString& item : deletedKeys) {
        if (item.isEmpty()) continue;
        const Variant k = listedKey(key, item);
        if (ds.Locate(KeyField, k)) continue;
        text += QStringLiteral("; ") + QStringLiteral("DELETE FROM %1 WHERE %2 = %3")
                                           .arg(TableName, KeyField, isAnyString(key.DataType()) ? sql::quotedLiteral(item) : k.toString());
    }
    // Each statement was added with "; " in front, so only the very first semicolon has to go.
    if (text.startsWith(u';')) text.remove(0, 1);
    return text;
}

bool TDBWriter::SaveChanges(TCustomADODataSet& ds, int mode)
{
    if (mode != 0 && mode != 1) return false;
    WalkGuard guard(ds, mode == 1);
    Command->SetConnection(ds.Connection());
    // Read from the guard's copy, because the dataset's own filter text is already empty here.
    const QStringList deleted = deletedKeysOf(guard.filter());
    if (mode == 0) {
        Command->ParamCheck = true;
        saveOneByOne(ds, deleted);
        return true;
    }
    const QString text = BatchText(ds, deleted);
    if (text.isEmpty()) return true;
    // The text now holds values, and with ParamCheck on a colon inside one, as in '10:30', would
    // be taken for the start of a parameter. It has to be switched off before the text is set.
    Command->ParamCheck = false;
    Command->SetCommandText(text);
    Command->Execute();
    return true;
}

} // namespace orvia
