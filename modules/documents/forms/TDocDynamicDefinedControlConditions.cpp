// The query mode of the layout control: an input a field of the format, and
// the conditions the filled ones make.
#include "modules/documents/forms/TDocDynamicDefinedControl.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/controls/trees/TTreeSqlSource.h"
#include "framework/data/bills/BillSql.h"
#include "modules/documents/core/DocumentQuery.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollArea>

namespace orvia::modules::documents {

namespace {

// The row at index n has its top at FirstTop + n * RowStep, so the third input starts at 10 + 2 *
// 30 = 70. Inputs 23 high leave 7 pixels free between rows.
constexpr int FirstTop = 10, RowStep = 30, LabelLeft = 10, LabelGap = 10, InputWidth = 220, InputHeight = 23;
// Marks the labels and inputs the aligning step moves.
const char* const ConditionMark = "docConditionInput";

// MultiChoiceKey is a marker and no key itself: when Value() returns it, the real keys come from
// ChosenKeys(). An empty value gives an empty list, not a list holding one empty key.
QStringList chosenKeys(const TvqLookUpComboBox2* box)
{
    const QString value = box->Value();
    if (value == TvqLookUpComboBox2::MultiChoiceKey) return box->ChosenKeys();
    return value.isEmpty() ? QStringList() : QStringList{value};
}

// The search goes through all levels below the parent, which is how the two date edits inside
// their panel are found from m_base. A missing edit reads the same as a blank one.
QString typedText(const QObject* parent, const QString& name)
{
    const auto* edit = parent->findChild<QLineEdit*>(name);
    return edit ? edit->text().trimmed() : QString();
}

} // namespace

void TDocDynamicDefinedControl::BuildConditionPanel()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard gives the cursor back on every way out, also when a query throws.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    m_scroll->hide();
    RemoveControls();
    delete m_webPanel; // the query mode shows no body
    // Both pointers are cleared after the delete, so WebEditor() returns null and a second call of
    // this method deletes nothing.
    m_webPanel = nullptr;
    m_editor = nullptr;
    // BuildCondition walks this list, so entries of the former kind must go together with their
    // inputs.
    m_conditionFields.clear();
    // Both queries return number, name and type in this order, because the loop below reads the
    // columns by position.
    auto fields = KindNo.isEmpty()
                      ? bills::openRows(m_connection,
                                        QStringLiteral("SELECT F.FieldNo, F.FieldName, F.FieldType FROM TAM014 F WHERE F.DocFormatKindNo = :Format "
                                                       "ORDER BY F.Sn, F.FieldNo"),
                                        {{QStringLiteral("Format"), Variant(FormatNo)}})
                      : bills::openRows(m_connection,
                                        QStringLiteral("SELECT F.FieldNo, F.FieldName, F.FieldType FROM TAM012 L INNER JOIN TAM014 F ON F.DocFormatKindNo = L.DocFormatNo "
                                                       "WHERE L.DocKindNo = :Kind AND L.RelevancyType = 1 ORDER BY F.Sn, F.FieldNo"),
                                        {{QStringLiteral("Kind"), Variant(KindNo)}});
    int top = FirstTop;
    for (fields->First(); !fields->Eof(); fields->Next())
        AddConditionInput(LabelLeft, top, fields->Fields(2).AsString(), fields->Fields(1).AsString() + u':', fields->Fields(0).AsString().trimmed());
    // Only direct children of the base with the mark are measured. The small label between two
    // date edits lies inside its panel and does not count.
    int widest = 0;
    for (QLabel* label : m_base->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->property(ConditionMark).toBool()) widest = std::max(widest, label->sizeHint().width());
    // With a widest label of 80 the inputs start at 10 + 80 + 10 = 100 and end at 320, which makes
    // ContentWidth 340 and the base 350 wide. Without any field the right edge is the left one,
    // 10.
    const int right = AlignConditionInputs(LabelLeft, widest);
    ContentWidth = right + 20;
    ContentHeight = std::max(top, FirstTop);
    m_base->resize(ContentWidth + 10, ContentHeight + 10);
    m_scroll->show();
}

// Chooses the input by type, and for R and RT also by field number. The object name given here is
// what BuildCondition searches for, so a prefix changed in one place must be changed in the other.
void TDocDynamicDefinedControl::AddConditionInput(int left, int& top, const QString& fieldType, const QString& caption, const QString& fieldNo,
                                                  const QString& value)
{
    // The cleaned type is also the one stored in m_conditionFields, so BuildCondition can compare
    // it directly.
    const QString type = fieldType.trimmed().toUpper();
    QWidget* input = nullptr;
    const auto edit = [&](const QString& name, QWidget* parent, const QString& text) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(name);
        e->setText(text);
        return e;
    };
    if (type == u"D" || type == u"DT") {
        auto* panel = new QWidget(m_base);
        panel->setObjectName(QStringLiteral("aPanelDate_") + fieldNo);
        panel->resize(InputWidth, InputHeight);
        auto* to = new QLabel(QStringLiteral("至"), panel);
        to->setObjectName(QStringLiteral("aLabelDate_") + fieldNo);
        to->adjustSize();
        // A label 14 wide gives edits of (220 - 14 - 2) / 2 = 102: the first covers 0 to 102, the
        // label starts at 103 and the second edit at 118, one pixel free on each side.
        const int pickerWidth = (InputWidth - to->width() - 2) / 2;
        // A date typed as "YYYY-MM-DD", a time as "HH:mm"; empty until one is typed.
        const QDateTime initial = value.isEmpty() ? QDateTime() : QDateTime::fromString(value.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // A preset value must have the full date and time form; other text leaves both edits
        // blank. "2024-03-05 08:30:00" shows 2024-03-05 for D and 08:30 for DT, the same in both
        // edits.
        const QString shown = !initial.isValid() ? QString()
                              : type == u"D"     ? initial.date().toString(QStringLiteral("yyyy-MM-dd"))
                                                 : initial.time().toString(QStringLiteral("HH:mm"));
        QLineEdit* from = edit(QStringLiteral("awwDBDateTimePicker_") + fieldNo, panel, shown);
        QLineEdit* until = edit(QStringLiteral("awwDBDateTimePicker2_") + fieldNo, panel, shown);
        for (QLineEdit* e : {from, until}) e->setPlaceholderText(type == u"D" ? QStringLiteral("YYYY-MM-DD") : QStringLiteral("HH:mm"));
        from->setGeometry(0, 0, pickerWidth, InputHeight);
        to->move(pickerWidth + 1, (InputHeight - to->height()) / 2);
        until->setGeometry(InputWidth - pickerWidth, 0, pickerWidth, InputHeight);
        QWidget::setTabOrder(from, until);
        input = panel;
    } else if ((type == u"R" || type == u"RT") && (fieldNo == u"KindNo" || fieldNo == u"PublishManNo")) {
        // Just these two fields get the lookup box. An R or RT field with another number,
        // PublishDeptNo apart, falls through to the plain edit further down.
        auto* box = new TvqLookUpComboBox2(m_base);
        box->setObjectName(QStringLiteral("aldLookUpComboBox2_") + fieldNo);
        box->setDispatchCode(fieldNo == u"KindNo" ? QStringLiteral("TAM001") : QStringLiteral("TAF074"));
        box->setToolTip(TvqLookUpComboBox2::AllText);
        if (!value.isEmpty()) box->SetValues(value);
        input = box;
    } else if ((type == u"R" || type == u"RT") && fieldNo == u"PublishDeptNo") {
        auto* tree = new TvqLookUpTreeView(m_base);
        // The tree carries the bare field number as its name, without a prefix, and BuildCondition
        // looks for exactly that.
        tree->setObjectName(fieldNo);
        tree->PathField = QStringLiteral("Nopath");
        auto* rows = new TTreeSqlSource(tree);
        rows->Connection = &m_connection;
        SetLookupTreeSQL(*tree, *rows, QStringLiteral("select deptno as id,deptnm as name,up as pid,nopath from taf066 order by nopath"));
        if (!value.isEmpty()) tree->SetCheckedIDs(value);
        input = tree;
    } else if (type == u"C" || type == u"N" || type == u"CM" || type == u"NF" || type == u"NS" || type == u"R" || type == u"RT") {
        input = edit(QStringLiteral("awwDBEdit_") + fieldNo, m_base, value);
    }
    // Leaving before the label is made and before `top` moves means that such a field takes no row
    // and leaves no gap.
    if (!input) return; // a memo (CT) or an unknown type: no condition
    auto* label = new QLabel(caption, m_base);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->adjustSize();
    label->move(left, top + (InputHeight - label->height()) / 2);
    label->setProperty(ConditionMark, true);
    input->setProperty(ConditionMark, true);
    input->setProperty("docFieldType", type);
    // A provisional place beside its own label; the inputs share one left edge only after
    // AlignConditionInputs has run.
    input->setGeometry(left + label->width() + LabelGap, top, InputWidth, InputHeight);
    // Qt keeps a child added to an already visible parent hidden until it is shown explicitly.
    for (QWidget* w : {static_cast<QWidget*>(label), input}) w->show();
    // Only fields that got an input are listed, so BuildCondition finds a widget for each entry.
    m_conditionFields.append({fieldNo, caption, type});
    top += RowStep;
}

// Changes only the horizontal places; the rows stay as AddConditionInput set them. As the inputs
// share one width, the order of the children does not change the result, and without marked inputs
// `left` comes back.
int TDocDynamicDefinedControl::AlignConditionInputs(int left, int widestLabel)
{
    int right = left;
    for (QWidget* w : m_base->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!w->property(ConditionMark).toBool()) continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            label->setFixedWidth(widestLabel);
            label->move(left, label->y());
        } else {
            w->move(left + widestLabel + LabelGap, w->y());
            right = w->geometry().right() + 1;
        }
    }
    return right;
}

// Makes one condition for each listed field, in the format's order. A blank input still adds an
// entry, with no keys, no limits or empty text.
std::vector<FieldCondition> TDocDynamicDefinedControl::BuildCondition() const
{
    std::vector<FieldCondition> out;
    for (const InfoField& f : m_conditionFields) {
        FieldCondition c{f.no, f.type, {}, {}, {}, {}, {}, {}};
        // The widget is searched by name before the type is looked at, since R and RT may stand
        // for a box, a tree or a plain edit.
        if (const auto* box = m_base->findChild<TvqLookUpComboBox2*>(QStringLiteral("aldLookUpComboBox2_") + f.no)) {
            c.keys = chosenKeys(box);
        } else if (const auto* tree = m_base->findChild<TvqLookUpTreeView*>(f.no)) {
            c.keys = tree->GetCheckedIDs().split(u',', Qt::SkipEmptyParts);
        } else if (f.type == u"D" || f.type == u"DT") {
            const QString from = typedText(m_base, QStringLiteral("awwDBDateTimePicker_") + f.no), to = typedText(m_base, QStringLiteral("awwDBDateTimePicker2_") + f.no);
            if (f.type == u"D") {
                // Each limit is set on its own: a first date with a blank second one fills `from`
                // and leaves `to` without a value.
                c.from = from.isEmpty() ? std::nullopt : StoredDate(from);
                c.to = to.isEmpty() ? std::nullopt : StoredDate(to);
            } else {
                c.fromTime = from.isEmpty() ? std::nullopt : StoredTime(from);
                c.toTime = to.isEmpty() ? std::nullopt : StoredTime(to);
            }
        } else {
            c.text = typedText(m_base, QStringLiteral("awwDBEdit_") + f.no);
        }
        out.push_back(std::move(c));
    }
    return out;
}

} // namespace orvia::modules::documents
