/*
 * Builds input and query controls at run time from definition rows and moves an owner's values
 * between them and the value table. loadDefinitions reads the fields and the values of OwnerNo
 * into m_definitions, and both panels are made from that list on one base widget, so showing one
 * removes the other. SaveValues and GetUnitCondition find the controls again by object name. The
 * host therefore sets OwnerNo before ShowValues, calls SaveValues while the input panel is up, and
 * calls GetUnitCondition while the query panel is.
 */
#include "modules/customers/information/TExteriorUnitDynamicControl.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/ado/TADOTransaction.h"
#include "modules/customers/common/CustomerRoutines.h"
#include "platform/db/Field.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTimeEdit>

namespace orvia::modules::customers {

// The strings fill the struct by position, so their order must follow its declaration: FieldType
// lands in HeightFieldName and is read as a line count. InUseFieldName stays empty, so
// loadDefinitions adds no filter.
TDynamicFieldTables TDynamicFieldTables::Units()
{
    return {QStringLiteral("TDH001"), QStringLiteral("TDH002"), QStringLiteral("ExteriorUnitDynamicControl"), QStringLiteral("MessageFieldNo"),
            QStringLiteral("MessageFieldName"), QStringLiteral("MessageFieldType"), QStringLiteral("FieldType"), QStringLiteral("MessageText"),
            QStringLiteral("ExteriorUnitNo"), QStringLiteral("ListNo")};
}

TDynamicFieldTables TDynamicFieldTables::Persons()
{
    TDynamicFieldTables t{QStringLiteral("TDH003"), QStringLiteral("TDH004"), QStringLiteral("ExteriorManDynamicControl"), QStringLiteral("MessageClsNo"),
                          QStringLiteral("MessageClsName"), QStringLiteral("MessageClsType"), QStringLiteral("ListType"), QStringLiteral("MessageText"),
                          QStringLiteral("ExteriorManNo"), QStringLiteral("ListSn")};
    // With this set, loadDefinitions adds " WHERE D.StopUseState = 1": a definition counts when
    // the column holds 1, whatever its name suggests.
    t.InUseFieldName = QStringLiteral("StopUseState");
    return t;
}

// The connection is kept as a reference and must outlive this widget. The object names are built
// from m_tables because the parameter has already been moved from.
TExteriorUnitDynamicControl::TExteriorUnitDynamicControl(TADOConnection& connection, TDynamicFieldTables tables, QWidget* parent)
    : QWidget(parent), m_connection(connection), m_tables(std::move(tables))
{
    setObjectName(m_tables.NamePrefix);
    m_base = new QWidget(this);
    m_base->setObjectName(m_tables.NamePrefix + QStringLiteral("_FPanelBase"));
}

// Keeps the order of the fields, which ShowValues needs to pair place i with definition i. A field
// takes its height plus a gap of 5, and the captions of a column get one common width so that the
// inputs line up.
std::vector<TControlMessage> TExteriorUnitDynamicControl::Layout(std::vector<TControlMessage> fields, int layoutMode, int limit)
{
    if (layoutMode == 1) {
        int y = 10, widest = 0;
        for (TControlMessage& f : fields) {
            f.Left = 10;
            f.Top = y;
            f.Column = 1;
            y += f.Height + 5;
            widest = std::max(widest, f.CaptionWidth);
        }
        for (TControlMessage& f : fields) f.CaptionWidth = widest;
        return fields;
    }
    int total = 10;
    for (const TControlMessage& f : fields) total += f.Height + 5;
    // The height at which the first column ends. With a limit of 460, ten fields of 25 total 310
    // and stay in one column. Twenty total 610, over by no more than half the limit, so they split
    // at 305. Twenty-five total 760, over by 300, so the first column is filled up to 460. A total
    // above 920 is halved.
    const int threshold = total > 2 * limit ? total / 2 : limit >= total ? limit : total - limit > limit / 2 ? limit : total / 2;
    int y = 10, x = 10, column = 1, widest = 0;
    const auto closeColumn = [&] {
        for (TControlMessage& f : fields)
            if (f.Column == column) f.CaptionWidth = widest;
    };
    for (TControlMessage& f : fields) {
        // Tested before placing, so a column can run past the threshold by part of its last field.
        // With twenty fields y is 310 after the tenth, which exceeds 305, and the eleventh opens
        // column two.
        if (y > threshold) {
            closeColumn();
            y = 10;
            // Margin 10, caption, gap 5, input 220 and 5 more make widest + 240. This does not
            // build on the previous x, so it serves a second column only; the threshold is at
            // least half the total, so fields of 25 or more need no third. widest carries over, so
            // the second column's captions are no narrower than the first's.
            x = widest + 240;
            ++column;
        }
        f.Left = x;
        f.Top = y;
        f.Column = column;
        widest = std::max(widest, f.CaptionWidth);
        f.CaptionWidth = widest;
        y += f.Height + 5;
    }
    closeColumn();
    return fields;
}

void TExteriorUnitDynamicControl::loadDefinitions()
{
    m_definitions.clear();
    const TDynamicFieldTables& t = m_tables;
    // The owner test sits in the join, not in a WHERE, so a field without a value for this owner
    // still comes back. The join counts on one value row per owner and key; a second would bring
    // the definition twice. %10 is left for the second arg call, whose text is empty or starts
    // with a space and so cannot run into the name :Owner.
    QString text = QStringLiteral("SELECT D.%1, D.%2, D.%3, D.%4, V.%5 AS OwnerValue, CASE WHEN V.%6 IS NULL THEN 0 ELSE 1 END AS HasValue "
                                  "FROM %7 D LEFT OUTER JOIN %8 V ON V.%1 = D.%1 AND V.%6 = :Owner%10 ORDER BY D.%9, D.ID")
                       .arg(t.KeyFieldName, t.CaptionFieldName, t.TypeFieldName, t.HeightFieldName, t.ValueFieldName, t.OwnerFieldName,
                            t.DefTableName, t.ValueTableName, t.OrderFieldName)
                       .arg(t.InUseFieldName.isEmpty() ? QString() : QStringLiteral(" WHERE D.%1 = 1").arg(t.InUseFieldName));
    auto rows = bills::openRows(m_connection, text, {{QStringLiteral("Owner"), Variant(OwnerNo.trimmed())}});
    for (rows->First(); !rows->Eof(); rows->Next()) {
        Definition d;
        d.key = rows->Fields(0).AsString().trimmed();
        d.caption = rows->Fields(1).AsString().trimmed();
        d.type = rows->Fields(2).AsString().trimmed().toUpper();
        d.lines = std::max(1, rows->Fields(3).AsString().trimmed().toInt());
        d.value = rows->Fields(4).IsNull() ? QString() : rows->Fields(4).AsString();
        d.hasValue = rows->Fields(5).AsInteger() != 0 && !rows->Fields(4).IsNull();
        m_definitions.push_back(d);
    }
}

void TExteriorUnitDynamicControl::clearBase()
{
    // Only direct children are deleted, as each takes its own children along; a recursive list
    // would hold pointers to widgets already gone.
    for (QWidget* child : m_base->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) delete child;
}

void TExteriorUnitDynamicControl::ShowValues(bool keepControls, int layoutMode)
{
    // Kept to compare with the rows read next: the controls can stay only if keys, types and line
    // counts match in the same order. Controls that stay also keep the places of the earlier
    // layoutMode.
    const std::vector<Definition> before = m_definitions;
    loadDefinitions();
    bool same = !m_queryPanel && before.size() == m_definitions.size();
    for (size_t i = 0; same && i < before.size(); ++i)
        same = before[i].key == m_definitions[i].key && before[i].type == m_definitions[i].type && before[i].lines == m_definitions[i].lines;
    // Cleared after the test above, which must still see that a query panel was up, and before
    // SetReadOnly at the end, which leaves controls alone while the flag is set.
    m_queryPanel = false;
    if (!(same && keepControls && !m_layout.empty())) {
        clearBase();
        std::vector<TControlMessage> fields;
        const QFontMetrics metrics(font());
        for (const Definition& d : m_definitions) {
            TControlMessage m;
            m.Key = d.key;
            m.Caption = d.caption + u':';
            m.Height = d.lines >= 2 ? 25 * d.lines : 25;
            m.CaptionWidth = metrics.horizontalAdvance(m.Caption);
            fields.push_back(m);
        }
        m_layout = Layout(fields, layoutMode);
        int right = 0, bottom = 10;
        for (size_t i = 0; i < m_layout.size(); ++i) {
            const TControlMessage& m = m_layout[i];
            const Definition& d = m_definitions[i];
            auto* label = new QLabel(m.Caption, m_base);
            label->setObjectName(QStringLiteral("Label_") + m.Key);
            label->setGeometry(m.Left, m.Top, m.CaptionWidth, 15);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            QWidget* input = nullptr;
            const QString name = m_tables.NamePrefix + u'_' + m.Key;
            // A type outside this chain, such as "NS" or "RT", gets its caption only. SaveValues
            // then finds no control for it and leaves its stored row as it is.
            if (d.type == u"C" || d.type == u"CM" || d.type == u"N" || d.type == u"NF") {
                if (d.lines >= 2 && (d.type == u"C" || d.type == u"CM")) {
                    input = new QPlainTextEdit(m_base);
                } else {
                    auto* edit = new QLineEdit(m_base);
                    if (d.type == u"N") edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
                    // One point at most: "NF" takes a number, not any run of digits and points.
                    if (d.type == u"NF")
                        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), edit));
                    input = edit;
                }
            } else if (d.type == u"D" || d.type == u"DT") {
                QDateTimeEdit* picker = d.type == u"D" ? static_cast<QDateTimeEdit*>(new QDateEdit(m_base)) : new QTimeEdit(m_base);
                picker->setDisplayFormat(d.type == u"D" ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("HH:mm"));
                // The minimum stands for "not filled in": at that value the picker shows this
                // blank, and SaveValues writes null. The text is a space because an empty one
                // would switch the special display off.
                picker->setSpecialValueText(QStringLiteral(" "));
                picker->setMinimumDateTime(QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
                picker->setDateTime(picker->minimumDateTime());
                input = picker;
            } else if (d.type == u"R") {
                auto* combo = new QComboBox(m_base);
                combo->setEditable(true);
                auto known = bills::openRows(m_connection,
                                             QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %3 = :Key AND %1 IS NOT NULL")
                                                 .arg(m_tables.ValueFieldName, m_tables.ValueTableName, m_tables.KeyFieldName),
                                             {{QStringLiteral("Key"), Variant(d.key)}});
                for (known->First(); !known->Eof(); known->Next()) combo->addItem(known->Fields(0).AsString());
                combo->setCurrentText(QString());
                input = combo;
            }
            if (input) {
                input->setObjectName(name);
                input->setGeometry(m.Left + m.CaptionWidth + 5, m.Top, 220, m.Height);
            }
            // The last field lies in the last column, so its right edge is the panel's. The bottom
            // needs a maximum, since the first column may be the longer one.
            right = m.Left + m.CaptionWidth + 225;
            bottom = std::max(bottom, m.Top + m.Height);
        }
        ContentWidth = m_layout.empty() ? 0 : right + 10;
        ContentHeight = m_layout.empty() ? 0 : bottom + 10;
        m_base->resize(ContentWidth, ContentHeight);
        resize(ContentWidth, ContentHeight);
    }
    // The owner's values into the controls.
    for (const Definition& d : m_definitions) {
        QWidget* c = controlOf(d.key);
        if (auto* e = qobject_cast<QLineEdit*>(c)) e->setText(d.value);
        else if (auto* p = qobject_cast<QPlainTextEdit*>(c)) p->setPlainText(d.value);
        else if (auto* box = qobject_cast<QComboBox*>(c)) box->setCurrentText(d.value);
        else if (auto* picker = qobject_cast<QDateTimeEdit*>(c)) {
            // "2024-05-01 08:30:00" is read whole, without anything after 19 characters.
            // "2024-05-01" fails that format and becomes midnight of the day. An empty or other
            // text puts the picker at its minimum, so it shows blank.
            const QDateTime v = QDateTime::fromString(d.value.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            const QDate day = QDate::fromString(d.value.left(10), QStringLiteral("yyyy-MM-dd"));
            picker->setDateTime(v.isValid() ? v : day.isValid() ? QDateTime(day, QTime(0, 0)) : picker->minimumDateTime());
        }
    }
    SetReadOnly(ReadOnly);
}

QWidget* TExteriorUnitDynamicControl::controlOf(const QString& key) const
{
    return m_base->findChild<QWidget*>(m_tables.NamePrefix + u'_' + key);
}

void TExteriorUnitDynamicControl::SetReadOnly(bool readOnly)
{
    // Stored even while the query panel is up, whose controls are left as they are; the next
    // ShowValues applies it to the input controls.
    ReadOnly = readOnly;
    for (QWidget* c : m_base->findChildren<QWidget*>())
        if (!qobject_cast<QLabel*>(c) && !m_queryPanel) c->setEnabled(!readOnly);
}

void TExteriorUnitDynamicControl::ShowQueryControls()
{
    loadDefinitions();
    // The flag makes the next ShowValues build its controls anew, which it must, as the input
    // controls are deleted here.
    m_queryPanel = true;
    clearBase();
    m_layout.clear();
    const QFontMetrics metrics(font());
    int widest = 0;
    for (const Definition& d : m_definitions) widest = std::max(widest, metrics.horizontalAdvance(d.caption + u':'));
    const int captionWidth = widest + 5;
    int y = 10;
    for (const Definition& d : m_definitions) {
        auto* label = new QLabel(d.caption + u':', m_base);
        label->setGeometry(10, y, captionWidth, 15);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const int left = 10 + captionWidth + 10;
        if (d.type == u"D" || d.type == u"DT") {
            auto* panel = new QWidget(m_base);
            panel->setObjectName(QStringLiteral("aPanelDate_") + d.key);
            panel->setGeometry(left, y, 220, 25);
            auto* to = new QLabel(QStringLiteral("至"), panel);
            const int width = (220 - 14 - 2) / 2;
            for (int i = 0; i < 2; ++i) {
                QDateTimeEdit* picker = d.type == u"D" ? static_cast<QDateTimeEdit*>(new QDateEdit(panel)) : new QTimeEdit(panel);
                // GetUnitCondition finds the start and the end of the range by these two names,
                // and the text terms by "aEdit_", so a change has to be made in both methods.
                picker->setObjectName((i == 0 ? QStringLiteral("awwDBDateTimePicker_") : QStringLiteral("awwDBDateTimePicker2_")) + d.key);
                picker->setDisplayFormat(d.type == u"D" ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("HH:mm"));
                picker->setSpecialValueText(QStringLiteral(" "));
                picker->setMinimumDateTime(QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
                picker->setDateTime(picker->minimumDateTime());
                picker->setGeometry(i == 0 ? 0 : width + 15, 0, width, 25);
            }
            to->setGeometry(width + 1, 0, 14, 25);
            y += 25;
        } else if (d.type == u"C" || d.type == u"N" || d.type == u"CM" || d.type == u"NF" || d.type == u"NS" || d.type == u"R" || d.type == u"RT") {
            auto* edit = new QLineEdit(m_base);
            edit->setObjectName(QStringLiteral("aEdit_") + d.key);
            edit->setGeometry(left, y, 220, 25);
            y += 25;
        }
        y += 5;
    }
    ContentWidth = 10 + captionWidth + 229;
    ContentHeight = y + 4;
    m_base->resize(ContentWidth, ContentHeight);
}

// Each filled control becomes its own "owner IN (SELECT ...)", joined with AND; one sub-select
// could not match two fields, because each field's value is a row of its own. ownerColumn goes
// into the SQL text itself, so it must be a column name chosen by the caller, while typed terms
// are passed as values.
TSqlCondition TExteriorUnitDynamicControl::GetUnitCondition(const QString& ownerColumn) const
{
    TSqlCondition terms;
    bool any = false;
    const TDynamicFieldTables& t = m_tables;
    const auto join = [&] {
        if (any) terms.sql(QStringLiteral(" AND "));
        any = true;
    };
    for (const Definition& d : m_definitions) {
        if (auto* edit = m_base->findChild<QLineEdit*>(QStringLiteral("aEdit_") + d.key)) {
            const QString text = edit->text().trimmed();
            if (text.isEmpty()) continue;
            join();
            terms.sql(QStringLiteral("%1 IN (SELECT %2 FROM %3 WHERE %4 = ").arg(ownerColumn, t.OwnerFieldName, t.ValueTableName, t.KeyFieldName))
                .value(Variant(d.key))
                .sql(QStringLiteral(" AND %1 LIKE ").arg(t.ValueFieldName))
                .value(Variant(LikeContainsPattern(text)))
                .sql(QStringLiteral(" ESCAPE '\\')"));
        }
        // A date is compared as the value's first ten characters, "yyyy-mm-dd" (a time as its "hh:nn"),
        // among the values of that shape, so no value fails the query.
        for (const char* which : {"awwDBDateTimePicker_", "awwDBDateTimePicker2_"}) {
            auto* picker = m_base->findChild<QDateTimeEdit*>(QLatin1String(which) + d.key);
            // A blank picker adds no term, so one end alone gives an open range.
            if (!picker || picker->dateTime() == picker->minimumDateTime()) continue;
            const bool from = QLatin1String(which) == QLatin1String("awwDBDateTimePicker_");
            // SaveValues writes a time as "1900-01-01 08:30:00", for example, where characters 12
            // to 16 are "08:30". Both sides are zero-padded and equally long, so comparing them as
            // text gives the order in time.
            const QString bound = d.type == u"DT" ? picker->time().toString(QStringLiteral("HH:mm")) : picker->date().toString(QStringLiteral("yyyy-MM-dd"));
            const QString part = d.type == u"DT" ? QStringLiteral("SUBSTRING(%1, 12, 5)") : QStringLiteral("SUBSTRING(%1, 1, 10)");
            join();
            terms.sql(QStringLiteral("%1 IN (SELECT %2 FROM %3 WHERE %4 = ").arg(ownerColumn, t.OwnerFieldName, t.ValueTableName, t.KeyFieldName))
                .value(Variant(d.key))
                .sql(QStringLiteral(" AND ") + part.arg(t.ValueFieldName) +
                     (d.type == u"DT" ? QStringLiteral(" LIKE '__:__'") : QStringLiteral(" LIKE '____-__-__'")))
                .sql(QStringLiteral(" AND ") + part.arg(t.ValueFieldName) + (from ? QStringLiteral(" >= ") : QStringLiteral(" <= ")))
                .value(Variant(bound))
                .sql(QStringLiteral(")"));
        }
    }
    return any ? terms : TSqlCondition();
}

// Writes for the ownerNo given, not for the member OwnerNo. With deleteAll the controls play no
// part and every row of the owner goes, including rows of fields no longer defined; otherwise only
// fields of m_definitions that have a control are touched.
void TExteriorUnitDynamicControl::SaveValues(const QString& ownerNo, bool deleteAll, bool ownTransaction)
{
    const TDynamicFieldTables& t = m_tables;
    std::optional<TADOTransaction> tx;
    if (ownTransaction) tx.emplace(m_connection);
    const bills::SqlArgs owner{{QStringLiteral("Owner"), Variant(ownerNo.trimmed())}};
    if (deleteAll) {
        bills::execute(m_connection, QStringLiteral("DELETE FROM %1 WHERE %2 = :Owner").arg(t.ValueTableName, t.OwnerFieldName), owner);
    } else {
        for (const Definition& d : m_definitions) {
            QWidget* c = controlOf(d.key);
            if (!c) continue;
            Variant value;
            bool insertWhenMissing = true;
            if (auto* e = qobject_cast<QLineEdit*>(c)) value = Variant(e->text());
            else if (auto* p = qobject_cast<QPlainTextEdit*>(c)) value = Variant(p->toPlainText());
            else if (auto* box = qobject_cast<QComboBox*>(c)) value = Variant(box->currentText());
            else if (auto* picker = qobject_cast<QDateTimeEdit*>(c)) {
                if (picker->dateTime() == picker->minimumDateTime()) value = Variant::null();
                else value = Variant(d.type == u"DT" ? picker->dateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                                     : picker->date().toString(QStringLiteral("yyyy-MM-dd")));
            } else continue;
            // A cleared control keeps its row with an empty (a date: no) value; nothing is added for it.
            if (value.isNull() || value.toString().trimmed().isEmpty()) insertWhenMissing = false;
            bills::SqlArgs args{{QStringLiteral("Value"), value}, {QStringLiteral("Owner"), Variant(ownerNo.trimmed())},
                                {QStringLiteral("Key"), Variant(d.key)}};
            // The update runs first and changes nothing if the row is missing; the insert then
            // adds it only where none exists. Saving again therefore changes the same row and adds
            // no second one, which the join in loadDefinitions counts on.
            bills::execute(m_connection,
                           QStringLiteral("UPDATE %1 SET %2 = :Value WHERE %3 = :Owner AND %4 = :Key")
                               .arg(t.ValueTableName, t.ValueFieldName, t.OwnerFieldName, t.KeyFieldName),
                           args);
            if (insertWhenMissing)
                bills::execute(m_connection,
                               QStringLiteral("INSERT INTO %1 (%2, %3, %4) SELECT :Owner, :Key, :Value WHERE NOT EXISTS "
                                              "(SELECT 1 FROM %1 WHERE %2 = :Owner2 AND %3 = :Key2)")
                                   .arg(t.ValueTableName, t.OwnerFieldName, t.KeyFieldName, t.ValueFieldName),
                               {{QStringLiteral("Owner"), Variant(ownerNo.trimmed())}, {QStringLiteral("Key"), Variant(d.key)},
                                {QStringLiteral("Value"), value}, {QStringLiteral("Owner2"), Variant(ownerNo.trimmed())},
                                {QStringLiteral("Key2"), Variant(d.key)}});
        }
    }
    // Reached only if no statement raised, so a transaction of its own is not committed half done.
    if (tx) tx->commit();
}

} // namespace orvia::modules::customers
