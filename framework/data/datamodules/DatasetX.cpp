/*
 * Adds behaviour to a dataset from outside: most helpers connect to its events or to the change
 * events of its fields in their constructors, then read and write rows as those events fire. The
 * sum and the captions run only when called. Passes over the rows go through Walk, which puts the
 * cursor back, and helper values go in through writeField, which gets past read-only flags. The
 * two base-table helpers turn a changed key into a condition, read the matching rows over a
 * connection and copy their fields into the served rows.
 */
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TDataDictionary.h"
#include "platform/db/sql/SqlLiteral.h"

#include "framework/data/datamodules/TvqDM.h"

#include "platform/core/TStack.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/ado/TDBReader.h"
#include "platform/core/FloatFormat.h"

#include <cmath>

namespace orvia {

namespace {

// Walks a dataset with its controls disabled and its after-scroll handlers
// quiet; the row it stood on, the controls and the handlers come back on
// leaving, also after an error.
class Walk {
public:
    // The members are set up in the order they are declared, so the bookmark is taken and the
    // handlers are quiet before a caller moves the cursor.
    explicit Walk(TDataSet& ds) : m_ds(ds), m_at(ds.GetBookmark()), m_quiet(ds.AfterScroll.suspend())
    {
        ds.DisableControls();
    }
    // The body runs before m_quiet is destroyed, so the jump back to the old row does not wake the
    // after-scroll handlers either.
    ~Walk()
    {
        // A destructor that throws while another error is passing ends the program, so a failed
        // return to the row is dropped and the controls are still enabled.
        try {
            if (m_at && m_ds.BookmarkValid(m_at)) m_ds.GotoBookmark(m_at);
        } catch (...) {
        }
        m_ds.EnableControls();
    }

private:
    TDataSet& m_ds;
    TBookmark m_at;
    Event<TDataSet&>::Suspension m_quiet;
};

// Writes a value into a field whose read-only flag is lifted for the write.
void writeField(TField& field, const Variant& value)
{
    const bool ro = field.ReadOnly();
    field.SetReadOnly(false);
    // The flag goes back on both paths; without the catch, a refused value would leave a read-only
    // field open to typing.
    try {
        field.SetValue(value);
    } catch (...) {
        field.SetReadOnly(ro);
        throw;
    }
    field.SetReadOnly(ro);
}

// Calling Edit only from a browsing state keeps a row that is being inserted in its insert state.
void editing(TDataSet& ds)
{
    if (ds.State() != dsEdit && ds.State() != dsInsert) ds.Edit();
}

void postPending(TDataSet& ds)
{
    if (ds.State() == dsEdit || ds.State() == dsInsert) ds.Post();
}

bool isNumeric(TFieldType t)
{
    switch (t) {
    case ftSmallint: case ftInteger: case ftWord: case ftLargeint: case ftAutoInc:
    case ftFloat: case ftCurrency: case ftBCD: case ftFMTBcd:
        return true;
    default:
        return false;
    }
}

} // namespace

Variant TDatasetCalculate::GetFieldSum(const QString& fieldName)
{
    TDataSet& ds = *m_dataSet;
    if (ds.IsEmpty()) return Variant(0);
    TField& field = ds.FieldByName(fieldName);
    // Money is added in its own fixed-point form: in doubles three rows of
    // 0.1 would not come to 0.3.
    const TFieldType type = field.DataType();
    // The type is decided once, before the loop, and also picks which of the two totals is
    // returned, so the result is money for the currency and BCD kinds and a double for the others.
    const bool exact = type == ftCurrency || type == ftBCD || type == ftFMTBcd;
    Currency money;
    double total = 0;
    {
        Walk walk(ds);
        for (ds.First(); !ds.Eof(); ds.Next()) {
            if (field.IsNull()) continue;
            if (exact)
                money = money + field.AsCurrency();
            else
                total += field.AsFloat();
        }
    }
    return exact ? Variant(money) : Variant(total);
}

TDatasetTranslation::TDatasetTranslation(TDataSet* dataSet, int mode, DictionarySource dictionary)
    : TDatasetX(dataSet), m_mode(mode), m_dictionary(std::move(dictionary))
{
    // By default the data module's dictionary, and its grids fit again.
    if (!m_dictionary)
        m_dictionary = [](const QString& name) -> TDataSet* {
            // Without a data module there is no dictionary, and TranslateFields then leaves the
            // captions as they are.
            TvqDM* dm = TvqDM::Instance();
            return dm ? &dm->FieldSettingsOf(name) : nullptr;
        };
    OnRefit = [](TDataSet& ds, const QString& name) {
        if (TvqDM* dm = TvqDM::Instance()) dm->RefitDataSetGrids(&ds, name);
    };
}

void TDatasetTranslation::TranslateFields(const QString& name)
{
    TDataSet& ds = *m_dataSet;
    if (!ds.Active()) return;
    const QString trimmed = name.trimmed();
    // The captions are loaded only while the map is empty. Once filled it serves later calls too,
    // whatever name they give; an empty result is not remembered, so the next call reads again.
    if (m_captions.isEmpty()) {
        TDataSet* dict = m_dictionary ? m_dictionary(trimmed.toUpper()) : nullptr;
        if (!dict) return;
        openFieldSettings(*dict);
        // The shared dictionary keeps this filter afterwards, as its other readers expect.
        filterFieldSettings(*dict, trimmed);
        TField& field = dict->FieldByName(QStringLiteral("FieldName"));
        TField& caption = dict->FieldByName(QStringLiteral("FieldDisplayName"));
        // The dictionary is shared, so its cursor is put back after the read. A field name that
        // occurs twice keeps the caption of the later row.
        Walk walk(*dict);
        for (dict->First(); !dict->Eof(); dict->Next())
            m_captions.insert(field.AsString().toUpper(), caption.DisplayText());
    }
    if (m_captions.isEmpty()) return;
    ds.DisableControls();
    // Names are matched in upper case on both sides, and a field without an entry keeps its label.
    for (int i = 0; i < ds.FieldCount(); ++i) {
        TField& f = ds.Fields(i);
        const auto it = m_captions.constFind(f.FieldName().toUpper());
        if (it != m_captions.constEnd()) f.SetDisplayLabel(*it);
    }
    ds.EnableControls();
    if (OnRefit) OnRefit(ds, name);
}

TDatasetRowNum::TDatasetRowNum(TDataSet* dataSet, const QString& rowNumField)
    : TDatasetX(dataSet), m_field(rowNumField)
{
    // The number is written before the handlers the dataset had run.
    m_insert = dataSet->AfterInsert.connectFirst([this](TDataSet& ds) { afterInsert(ds); });
    // Unlike the insert handler this one is connected behind the existing ones, so the renumbering
    // sees the rows as those handlers left them.
    m_delete = dataSet->AfterDelete.connect([this](TDataSet& ds) { afterDelete(ds); });
}

void TDatasetRowNum::afterInsert(TDataSet& ds)
{
    editing(ds);
    // The row being inserted is not counted yet.
    writeField(ds.FieldByName(m_field), Variant(ds.RecordCount() + 1));
}

// Closes the gap a deleted row leaves, starting from the row the cursor stands on after the
// delete. With rows 1, 2, 3, 4 and row 2 deleted, the cursor is on the old 3, now at position 2:
// it is written as 2, and the old 4 becomes 3.
void TDatasetRowNum::afterDelete(TDataSet& ds)
{
    postPending(ds);
    if (ds.IsEmpty()) return;
    TField& field = ds.FieldByName(m_field);
    Walk walk(ds);
    // The rows before the deleted one keep their numbers.
    for (; !ds.Eof(); ds.Next()) {
        // Rows that already carry their position are not edited, which spares them a post and its
        // events.
        if (field.AsInteger() == ds.RecNo()) continue;
        ds.Edit();
        writeField(field, Variant(ds.RecNo()));
        ds.Post();
    }
}

TDatasetRowMark::TDatasetRowMark(TDataSet* dataSet, const QString& rowMarkField, const QString& defaultFields)
    : TDatasetX(dataSet), m_field(rowMarkField)
{
    for (const QString& f : defaultFields.split(u',', Qt::SkipEmptyParts)) m_defaults << f.trimmed();
    // Runs parallel to m_defaults, index by index. NULL means nothing to carry, and stays so until
    // carry runs after a post or an open.
    m_carried.assign(size_t(m_defaults.size()), Variant::null());
    m_highest = highestMark();

    m_events.push_back(dataSet->AfterInsert.connect([this](TDataSet& ds) {
        // The counter only goes up between opens, so the mark of a deleted row is not given out
        // again: with marks 1, 2, 3, deleting 3 makes the next row 4.
        ++m_highest;
        editing(ds);
        writeField(ds.FieldByName(m_field), Variant(m_highest));
        // The first row of an empty dataset gets its mark but no carried values.
        if (m_defaults.isEmpty() || ds.RecordCount() == 0) return;
        for (qsizetype i = 0; i < m_defaults.size(); ++i)
            if (!m_carried[size_t(i)].isNull()) writeField(ds.FieldByName(m_defaults[i]), m_carried[size_t(i)]);
    }));
    // A reopened dataset may hold other rows, so the highest mark is counted afresh and the
    // carried values come from its last row.
    m_events.push_back(dataSet->AfterOpen.connect([this](TDataSet& ds) {
        m_highest = highestMark();
        if (m_defaults.isEmpty()) return;
        Walk walk(ds);
        ds.Last();
        carry();
    }));
    if (!m_defaults.isEmpty())
        m_events.push_back(dataSet->AfterPost.connect([this](TDataSet&) { carry(); }));

    // A numeric field cleared while editing reads 0.
    for (int i = 0; i < dataSet->FieldCount(); ++i) {
        TField& f = dataSet->Fields(i);
        // The choice is made once, here: fields that are calculated, hidden, read-only or not
        // numeric at this moment get no handler, even if that changes later.
        if (f.FieldKind() != fkData || !f.Visible() || f.ReadOnly() || !isNumeric(f.DataType())) continue;
        m_fieldEvents.push_back(f.OnChange.connectFirst([this](TField& field) {
            const TDataSetState st = m_dataSet->State();
            if ((st == dsEdit || st == dsInsert) && field.IsNull()) {
                // Writing the 0 would raise the change event again, so the event is silenced for
                // the write. Being connected first, this handler lets the ones behind it find 0
                // instead of NULL.
                auto quiet = field.OnChange.suspend();
                field.SetValue(Variant(0));
            }
        }));
    }
}

int TDatasetRowMark::highestMark()
{
    TDataSet& ds = *m_dataSet;
    if (!ds.Active() || ds.IsEmpty()) return 0;
    // A row still being edited is posted first, since the pass below moves the cursor.
    postPending(ds);
    TField& field = ds.FieldByName(m_field);
    int highest = 0;
    Walk walk(ds);
    for (ds.First(); !ds.Eof(); ds.Next()) highest = std::max(highest, field.AsInteger());
    return highest;
}

void TDatasetRowMark::carry()
{
    TDataSet& ds = *m_dataSet;
    for (qsizetype i = 0; i < m_defaults.size(); ++i)
        m_carried[size_t(i)] = ds.IsEmpty() ? Variant::null() : ds.FieldByName(m_defaults[i]).Value();
}

// Works in three passes: the text is split into tokens, the tokens are put into postfix order, and
// the postfix list is evaluated. "(A+B)*2" becomes A B + 2 *, which for A = 3 and B = 4 gives 7
// and then 14.
std::optional<double> evaluateFormula(const QString& formula, double a, double b)
{
    auto isOperator = [](const QString& t) {
        return t == u"+" || t == u"-" || t == u"*" || t == u"/";
    };
    auto isInteger = [](const QString& t) {
        bool ok = false;
        t.toLongLong(&ok);
        return ok;
    };
    // Tokens: each of "()*+-/" alone, everything between them as one token.
    QStringList tokens;
    QString pending;
    for (QChar c : formula) {
        if (QStringLiteral("()*+-/").contains(c)) {
            if (!pending.isEmpty()) tokens << std::exchange(pending, QString());
            // A minus at the start or right after "(" has no left operand, so a 0 is put before
            // it: "-A" becomes 0 - A, while in "A-B" the token A already stands there and nothing
            // is added.
            if (c == u'-' && (tokens.isEmpty() || tokens.back() == u"(")) tokens << QStringLiteral("0");
            tokens << QString(c);
        } else {
            pending += c;
        }
    }
    if (!pending.isEmpty()) tokens << pending;

    // To postfix over an operator stack, which also holds named operands until the next operator.
    TStack ops, postfix;
    ops.Clear();
    postfix.Clear();
    auto topText = [&ops]() {
        Variant v;
        // Items are numbered from 1 at the bottom of the stack, so the item numbered Count() is
        // the top.
        return ops.GetItem(v, ops.Count()) ? v.toString() : QString();
    };
    // Moves operators and waiting operands to the postfix list, down to the nearest "(". With
    // stopAtAdditive a waiting + or - stays, because * and / bind tighter: for "A+B*2" the + is
    // held back and the result is A B 2 * +. Operators of equal rank are moved out, which makes
    // them work from left to right.
    auto moveOut = [&](bool stopAtAdditive) {
        while (ops.Count() > 0) {
            const QString top = topText();
            if (top == u"(" || (stopAtAdditive && (top == u"+" || top == u"-"))) break;
            Variant v;
            ops.Pop(v);
            postfix.Push(v);
        }
    };
    for (const QString& t : tokens) {
        // Integers go straight to the postfix list. Other operands, decimals such as 1.5 included,
        // wait on the operator stack, and the next operator moves them out first, so the operands
        // keep their order.
        if (isInteger(t)) {
            postfix.Push(Variant(t));
            continue;
        }
        if (t == u"+" || t == u"-") moveOut(false);
        else if (t == u"*" || t == u"/") moveOut(true);
        if (t == u")") {
            moveOut(false);
            Variant open;
            if (topText() == u"(") ops.Pop(open);
            continue;
        }
        ops.Push(Variant(t));
    }
    // Whatever is left follows in stack order. A "(" that was never closed comes out too, counts
    // as an operand below and makes the evaluation end with none.
    for (Variant v; ops.Pop(v);) postfix.Push(v);

    // Evaluate with a value stack of texts.
    TStack values;
    values.Clear();
    // Turns an operand text into its number. A and B must be upper case; blanks around the name
    // are ignored.
    auto number = [a, b](const QString& t, double& out) {
        const QString s = t.trimmed();
        if (s == u"A") { out = a; return true; }
        if (s == u"B") { out = b; return true; }
        bool ok = false;
        out = parseGeneralFloat(s, &ok);
        return ok;
    };
    std::optional<double> last;
    for (int i = 1; i <= postfix.Count(); ++i) {
        Variant item;
        postfix.GetItem(item, i);
        const QString t = item.toString();
        if (!isOperator(t)) {
            values.Push(item);
            continue;
        }
        Variant r, l;
        // The right operand was pushed last and is popped first; swapping the two would reverse -
        // and /.
        if (!values.Pop(r) || !values.Pop(l)) return std::nullopt;
        double x = 0, y = 0;
        if (!number(l.toString(), x) || !number(r.toString(), y)) return std::nullopt;
        double v = 0;
        if (t == u"+") v = x + y;
        else if (t == u"-") v = x - y;
        else if (t == u"*") v = x * y;
        else {
            if (y == 0) return std::nullopt;
            v = x / y;
        }
        // The double itself is kept for the answer, while the stack gets it as text, so that the
        // next operator reads it like any other operand.
        last = v;
        values.Push(Variant(formatGeneralFloat(v)));
    }
    Variant end;
    // The final result is taken off; anything still below it means operands without an operator,
    // so there is no answer. A formula with no operator at all also gives none, since last was
    // never set.
    values.Pop(end);
    if (values.Count() != 0) return std::nullopt;
    return last;
}

TDatasetCalcFieldValue::TDatasetCalcFieldValue(TDataSet* dataSet, const QString& formula, const QString& fieldA,
                                               const QString& fieldB, const QString& resultField, bool fireChange)
    : TDatasetX(dataSet), m_formula(formula), m_a(fieldA), m_b(fieldB), m_result(resultField),
      m_fireChange(fireChange)
{
    for (const QString& name : {fieldA, fieldB})
        m_fieldEvents.push_back(
            dataSet->FieldByName(name).OnChange.connect([this](TField& changed) { Recalculate(changed); }));
}

// Runs on each change of either operand. A veto from OnBeforeCalc, a NULL operand or a formula
// without an answer leaves the result field as it was.
void TDatasetCalcFieldValue::Recalculate(TField& changed)
{
    bool allow = true;
    if (OnBeforeCalc) OnBeforeCalc(changed, allow);
    if (!allow) return;
    TDataSet& ds = *m_dataSet;
    TField& a = ds.FieldByName(m_a);
    TField& b = ds.FieldByName(m_b);
    if (a.IsNull() || b.IsNull()) return;
    std::optional<double> value = evaluateFormula(m_formula, a.AsFloat(), b.AsFloat());
    if (!value) return;
    TField& result = ds.FieldByName(m_result);
    const TFieldType type = result.DataType();
    // Rounds to two decimals for these types only. In the default rounding mode ties go to the
    // even digit: 0.125 gives 12.5, then 12, and is stored as 0.12, while 0.375 gives 37.5, then
    // 38, and is stored as 0.38.
    if (type == ftFloat || type == ftBCD || type == ftFMTBcd) value = std::nearbyint(*value * 100) / 100;
    // An equal value is not written, so the dataset is not put into edit for nothing, and a chain
    // of change events that returns with the same result ends here.
    if (!result.IsNull() && result.AsFloat() == *value) return;
    editing(ds);
    writeField(result, Variant(*value));
    if (m_fireChange && result.OnChange) result.OnChange(result);
}

namespace {

bool isTextField(const TField& f)
{
    const TFieldType t = f.DataType();
    return t == ftString || t == ftWideString || t == ftFixedChar || t == ftMemo;
}


// The key as the condition writes it: a quoted literal for a text field, else its integer.
QString keyLiteral(const TField& key) { return isTextField(key) ? sql::quotedLiteral(key.AsString()) : QString::number(key.AsInteger()); }

// A connection given to the helper wins over that of the served dataset. Null comes back when
// neither exists, and the callers then do nothing.
TADOConnection* connectionOf(TADOConnection* given, TDataSet* served)
{
    if (given) return given;
    auto* ado = dynamic_cast<TCustomADODataSet*>(served);
    return ado ? ado->Connection() : nullptr;
}

} // namespace

TDataSetBringFieldsValue::TDataSetBringFieldsValue(TDataSet* dataSet, const QString& baseTable, const QString& keyField,
                                                   const QString& baseKeyField, const QString& baseFields,
                                                   const QString& targetFields, TADOConnection* connection)
    : TDatasetX(dataSet), m_connection(connection), m_baseTable(baseTable), m_keyField(keyField),
      m_baseKeyField(baseKeyField)
{
    for (const QString& f : baseFields.split(u',', Qt::SkipEmptyParts)) m_baseFields << f.trimmed();
    for (const QString& f : targetFields.split(u',', Qt::SkipEmptyParts)) m_targetFields << f.trimmed();
    m_change = dataSet->FieldByName(keyField).OnChange.connect([this](TField& key) { KeyFieldChange(key); });
}

void TDataSetBringFieldsValue::KeyFieldChange(TField& key)
{
    TADOConnection* connection = connectionOf(m_connection, m_dataSet);
    if (!connection) return;
    // The key goes into the condition as a number or as a quoted literal, never as typed text.
    const QString value = keyLiteral(key);
    TADODataSet base;
    base.SetConnection(connection);
    base.SetReadOnly(true);
    // The placeholders are filled in one pass, so a "%" inside a name is not taken for another
    // placeholder. For base fields Name and Unit with key Code and value 7, the query reads
    // Name,Unit,Code under the condition Code=7.
    TDBReader reader(QStringLiteral("select %1,%2 from %3").arg(m_baseFields.join(u','), m_baseKeyField, m_baseTable));
    if (reader.ReadData(base, m_baseKeyField + u'=' + value) != 1) return;
    TDataSet& ds = *m_dataSet;
    editing(ds);
    // Source and target are paired by position, and names beyond the shorter list are ignored.
    for (qsizetype i = 0; i < m_baseFields.size() && i < m_targetFields.size(); ++i) {
        const Variant v = base.FieldByName(m_baseFields[i]).Value();
        if (!v.isNull()) writeField(ds.FieldByName(m_targetFields[i]), v);
    }
}

TBringFieldsValue::TBringFieldsValue(TDataSet* master, TDataSet* dataSet, const QString& baseTable,
                                     const QString& masterKey, const QString& masterColumn, const QString& detailKey,
                                     const QString& detailColumn, const QString& selectFields,
                                     const QString& targetFields, TADOConnection* connection)
    : TDatasetX(dataSet), m_master(master), m_connection(connection), m_baseTable(baseTable), m_masterKey(masterKey),
      m_masterColumn(masterColumn), m_detailKey(detailKey), m_detailColumn(detailColumn), m_selectFields(selectFields)
{
    for (const QString& f : targetFields.split(u',', Qt::SkipEmptyParts)) m_targets << f.trimmed();
    m_changes.push_back(master->FieldByName(masterKey).OnChange.connect([this](TField& k) { KeyFieldChange(k); }));
    m_changes.push_back(dataSet->FieldByName(detailKey).OnChange.connect([this](TField& k) { KeyFieldChange(k); }));
}

void TBringFieldsValue::copyRow(TDataSet& result)
{
    TDataSet& ds = *m_dataSet;
    // The row enters edit even if no target differs, because the master-key loop in KeyFieldChange
    // posts after each copy.
    editing(ds);
    for (const QString& name : m_targets) {
        const Variant v = result.FieldByName(name).Value();
        TField& target = ds.FieldByName(name);
        // Values are compared as text, and equal ones are skipped so that they raise no change
        // events.
        if (!v.isNull() && (target.IsNull() || target.AsString() != v.toString())) writeField(target, v);
    }
}

void TBringFieldsValue::KeyFieldChange(TField& key)
{
    TADOConnection* connection = connectionOf(m_connection, m_dataSet);
    if (!connection) return;
    TField& masterKey = m_master->FieldByName(m_masterKey);
    QString condition;
    // Both key fields share this handler, and the address of the field tells which one changed.
    const bool detailChanged = &key != &masterKey;
    if (detailChanged)
        condition = m_masterColumn + QStringLiteral(" = ") + sql::quotedLiteral(masterKey.AsString()) + QStringLiteral(" AND ")
                    + m_detailColumn + u'=' + keyLiteral(key);
    else
        condition = m_masterColumn + u'=' + keyLiteral(masterKey);
    TADODataSet result;
    result.SetConnection(connection);
    result.SetReadOnly(true);
    // The detail column is selected as well, because Locate searches the result by it when the
    // master key changed.
    TDBReader reader(QStringLiteral("select %1,%2,%3 from %4").arg(m_selectFields, m_detailColumn, m_masterColumn, m_baseTable));
    const int rows = reader.ReadData(result, condition);
    TDataSet& ds = *m_dataSet;
    // A line's own key reads its one base row; a new master key reads the base
    // rows of every line, each line taking the row of its own key.
    if (detailChanged) {
        if (rows == 1) copyRow(result);
        return;
    }
    if (rows == 0 || !ds.Active() || ds.IsEmpty()) return;
    // A row still being edited is posted before the loop starts to move through the lines.
    postPending(ds);
    Walk walk(ds);
    TField& detailKey = ds.FieldByName(m_detailColumn);
    for (ds.First(); !ds.Eof(); ds.Next()) {
        // A line whose key has no base row keeps its values and is not posted.
        if (!result.Locate(m_detailColumn, detailKey.Value())) continue;
        copyRow(result);
        ds.Post();
    }
}

} // namespace orvia
