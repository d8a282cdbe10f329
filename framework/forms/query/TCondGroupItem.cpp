/*
 * Ties one registered condition to a set of designed controls and treats them as a unit.
 * BindControls gathers the widgets and has Recalc measure them; SetValueControls then picks up to
 * two of the bound ones by name to carry the values, so it has to run after BindControls. valueOf
 * and setValueOf translate between widget and template value by testing the widget's class, and
 * ApplyDateType writes along the same path. MoveTo relies on the lead position that Recalc stored
 * last, while DescribeValues reads the widgets directly to put the condition into words.
 */
#include "framework/forms/query/TCondGroupItem.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/query/QueryTemplateXml.h"
#include "framework/controls/TDatePickerBetween.h"
#include "platform/ui/Edits.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>

namespace orvia {

namespace {

// Takes the place of the commas in a list of keys in valueOf and is turned back into commas in
// setValueOf.
const QString Mark = QueryTemplateXml::CommaMark();

template <class T> T* as(QWidget* w) { return qobject_cast<T*>(w); }

} // namespace

TCondGroupItem::TCondGroupItem(QWidget* panel, const RegisteredCondition& condition) : Condition(condition), m_panel(panel) {}

void TCondGroupItem::BindControls(const QStringList& names)
{
    for (const QString& raw : names) {
        const QString name = raw.trimmed();
        if (name.isEmpty()) continue;
        QWidget* w = m_panel->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
        if (!w || std::find(m_controls.begin(), m_controls.end(), w) != m_controls.end()) continue;
        // An empty tree names no condition rather than "<无  效>".
        if (auto* tree = as<TvqLookUpTreeView>(w)) tree->ShowNullText = false;
        // Finds the first control further right, or further down at the same left, and the new one
        // goes in before it: with controls at x 10 and 200, one at 120 lands between them.
        auto at = std::find_if(m_controls.begin(), m_controls.end(), [&](const QPointer<QWidget>& c) {
            return c->x() > w->x() || (c->x() == w->x() && c->y() > w->y());
        });
        m_controls.insert(at, w);
    }
    Recalc();
}

void TCondGroupItem::SetValueControls(const QString& first, const QString& second)
{
    // Cleared first, so a name that matches no bound control leaves that value unset; reading it
    // then gives null and writing it does nothing.
    m_value1 = m_value2 = nullptr;
    for (const auto& c : m_controls) {
        if (!first.isEmpty() && c->objectName().compare(first, Qt::CaseInsensitive) == 0) m_value1 = c;
        if (!second.isEmpty() && c->objectName().compare(second, Qt::CaseInsensitive) == 0) m_value2 = c;
    }
    // isHidden looks at the control's own flag, so a panel that is not on screen yet does not
    // empty the group. SetVisible(false) sets that same flag, so call this before hiding a group.
    if (m_value1 && m_value1->isHidden()) Unbind();
}

void TCondGroupItem::Unbind()
{
    m_controls.clear();
    m_value1 = m_value2 = nullptr;
}

QWidget* TCondGroupItem::Lead() const
{
    QWidget* lead = nullptr;
    // Controls at 1024 or further right are passed over; only when the group has no others does
    // its first bound control lead.
    for (const auto& c : m_controls)
        if (c->x() < 1024 && (!lead || c->x() < lead->x())) lead = c;
    return lead ? lead : (m_controls.empty() ? nullptr : m_controls.front().data());
}

void TCondGroupItem::Recalc()
{
    QWidget* lead = Lead();
    // With nothing bound the former measures stay as they are.
    if (!lead) return;
    LeadLeft = lead->x();
    LeadTop = lead->y();
    LeadWidth = lead->width();
    LeadHeight = lead->height();
    // Under a radio-group lead the controls count 10 pixels lower and 10 narrower.
    const int shift = as<TRadioGroup>(lead) ? 10 : 0;
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    for (const auto& c : m_controls) {
        left = std::min(left, c->x());
        right = std::max(right, c->x() + c->width() - shift);
        top = std::min(top, c->y() + shift);
        bottom = std::max(bottom, c->y() + c->height() + shift);
    }
    // The shift is added to top and bottom alike, so it cancels out of Rows and only makes
    // TotalWidth 10 smaller.
    TotalWidth = right - left;
    // Each full 40 pixels of height adds a row: a span of 23 gives 0 + 1 = 1, a span of 56 gives 1
    // + 1 = 2.
    Rows = (bottom - top) / 40 + 1;
}

void TCondGroupItem::SetVisible(bool on)
{
    m_visible = on;
    for (const auto& c : m_controls) c->setVisible(on);
}

QString TCondGroupItem::ValueText(const Variant& v)
{
    if (v.isEmpty()) return {};
    if (v.type() == VarType::DateTime) {
        // The same time spec that setValueOf uses when it turns stored text back into a date.
        const QDateTime d = v.toDateTime().toQDateTime(Qt::UTC);
        // Midnight counts as a date without a time, so 5 March 2024 00:00 is written as
        // 2024-03-05, while 08:30 that day keeps its time and seconds.
        return d.time() == QTime(0, 0) ? d.date().toString(QStringLiteral("yyyy-MM-dd"))
                                       : d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    // "True" is the spelling setValueOf looks for when it ticks a check box.
    if (v.type() == VarType::Boolean) return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

// qobject_cast also accepts subclasses, so the narrower class has to be tested first: TDateEdit
// before QDateTimeEdit, QCheckBox before QAbstractButton. Put a new control type above its base
// class here and in setValueOf.
Variant TCondGroupItem::valueOf(QWidget* w)
{
    if (!w) return Variant::null();
    if (auto* lookup = as<TvqLookUpComboBox2>(w)) {
        // This choice is passed on as one fixed key, and the list of ids is not read.
        if (lookup->CurrentUserChosen()) return Variant(TvqLookUpComboBox2::CurrentUserKey);
        QString ids = lookup->Values();
        // An id of -1, quoted or not, counts as nothing chosen. The quotes are taken off a copy,
        // so the returned list keeps them.
        if (QString(ids).remove(u'\'') == u"-1" || ids.isEmpty()) return Variant::null();
        return Variant(ids.replace(u',', Mark));
    }
    if (auto* tree = as<TvqLookUpTreeView>(w)) {
        const TTreeNodes& nodes = tree->Nodes();
        // The ids are asked for only when at least one node is fully checked; nodes in other
        // states alone give null.
        for (int n : nodes.itemOrder())
            if (nodes[n].State == csChecked) return Variant(tree->GetCheckedIDs().replace(u',', Mark));
        return Variant::null();
    }
    if (auto* db = as<TvqDBLookUpComboBox2>(w)) {
        const QString v = db->CurrentValue();
        return v.isEmpty() || QString(v).remove(u'\'') == u"-1" ? Variant::null() : Variant(v);
    }
    if (auto* date = as<TDateEdit>(w)) return date->isEmpty() ? Variant::null() : Variant(DateTime::fromQDate(date->date()));
    if (auto* dt = as<QDateTimeEdit>(w)) return Variant(DateTime::fromQDateTime(dt->dateTime()));
    if (auto* num = as<TNumEdit>(w)) return num->value();
    if (auto* edit = as<QLineEdit>(w)) return edit->text().isEmpty() ? Variant::null() : Variant(edit->text());
    if (auto* spin = as<QSpinBox>(w)) return Variant(spin->text());
    if (auto* check = as<QCheckBox>(w)) return Variant(check->isChecked());
    // A blank value, such as the single space setValueOf writes for empty text, reads back as
    // null.
    if (auto* radio = as<TRadioGroup>(w)) return radio->Value().trimmed().isEmpty() ? Variant::null() : Variant(radio->Value());
    if (auto* combo = as<QComboBox>(w)) return combo->currentText().isEmpty() ? Variant::null() : Variant(combo->currentText());
    if (auto* button = as<QAbstractButton>(w)) return Variant(button->text());
    return Variant::null();
}

void TCondGroupItem::setValueOf(QWidget* w, const QString& text)
{
    if (!w) return;
    // Only the lookup and the tree take this comma form; the other controls get the text as
    // stored.
    const QString list = QString(text).replace(Mark, QStringLiteral(","));
    if (auto* lookup = as<TvqLookUpComboBox2>(w)) {
        lookup->SetValues(QString(list).remove(u'\''));
    } else if (auto* tree = as<TvqLookUpTreeView>(w)) {
        // Cleared first so that the result does not depend on which nodes were checked before.
        tree->ClearChecks();
        tree->SetCheckedIDs(list);
    } else if (auto* db = as<TvqDBLookUpComboBox2>(w)) {
        db->SetValueToField(text);
    } else if (auto* date = as<TDateEdit>(w)) {
        DateTime d;
        // Empty or unreadable text clears this control, whereas the QDateTimeEdit below keeps what
        // it shows.
        if (text.isEmpty() || !DateTime::tryParse(text, d)) date->clearDate();
        else date->setDate(d.toQDateTime(Qt::UTC).date());
    } else if (auto* dt = as<QDateTimeEdit>(w)) {
        DateTime d;
        if (DateTime::tryParse(text, d)) dt->setDateTime(d.toQDateTime(Qt::UTC));
    } else if (auto* num = as<TNumEdit>(w)) {
        num->setValue(text.isEmpty() ? Variant::null() : Variant(text.toDouble()));
    } else if (auto* edit = as<QLineEdit>(w)) {
        edit->setText(text);
    } else if (auto* spin = as<QSpinBox>(w)) {
        spin->setValue(text.toInt());
    } else if (auto* check = as<QCheckBox>(w)) {
        check->setChecked(text.compare(u"True", Qt::CaseInsensitive) == 0 || text == u"1");
    } else if (auto* radio = as<TRadioGroup>(w)) {
        radio->setValue(text.isEmpty() ? QStringLiteral(" ") : text);
    } else if (auto* combo = as<QComboBox>(w)) {
        combo->setCurrentText(text);
    } else if (auto* button = as<QAbstractButton>(w)) {
        button->setText(text);
    }
}

void TCondGroupItem::ApplyDateType(int dateType, const QDate& today)
{
    // Kept even when out of range, so 0 or -1 ends the named period and leaves both value controls
    // alone.
    DateType = dateType;
    if (dateType < 1 || dateType > 5) return;
    QDate start = today;
    switch (dateType) {
    // dayOfWeek is 1 on Monday, so a Wednesday adds 1 - 3 = -2 days and lands on Monday.
    case 2: start = today.addDays(1 - today.dayOfWeek()); break;
    case 3: start = QDate(today.year(), today.month(), 1); break;
    // Integer division finds the quarter's first month: August gives (8 - 1) / 3 * 3 + 1 = 7.
    case 4: start = QDate(today.year(), (today.month() - 1) / 3 * 3 + 1, 1); break;
    case 5: start = QDate(today.year(), 1, 1); break;
    default: break;
    }
    // The period ends today, not on its last day; for type 1 both values are today.
    SetValue1(start.toString(QStringLiteral("yyyy-MM-dd")));
    SetValue2(today.toString(QStringLiteral("yyyy-MM-dd")));
}

void TCondGroupItem::MoveTo(const QPoint& point)
{
    if (m_controls.size() == 1) {
        m_controls.front()->move(point);
        return;
    }
    // A radio group lies behind the group's other controls.
    for (const auto& c : m_controls) {
        // Every control keeps its offset from the lead. LeadLeft and LeadTop are not updated here,
        // so run Recalc between two moves: with the lead at 100, a move to 40 shifts by -60, and a
        // repeat without Recalc would shift by -60 again.
        c->move(c->x() + point.x() - LeadLeft, c->y() + point.y() - LeadTop);
        if (as<TRadioGroup>(c)) c->lower();
        else c->raise();
    }
}

int TCondGroupItem::ColumnWidth(const QWidget* control)
{
    const auto* radio = qobject_cast<const TRadioGroup*>(control);
    return radio ? radio->width() / radio->Columns() : control ? control->width() : 0;
}

int TCondGroupItem::RightEdge() const
{
    int right = 0;
    for (const auto& c : m_controls) {
        int width = c->width();
        // A radio group of one row of items ends after its last item's text.
        if (const auto* radio = as<TRadioGroup>(c); radio && radio->Columns() >= radio->Items().size() && !radio->Items().isEmpty()) {
            const qsizetype items = radio->Items().size();
            // Counts full columns for all items but the last, then the last text and 25 pixels:
            // width 220 with two columns and two items gives 100 + text + 25.
            width = radio->fontMetrics().horizontalAdvance(radio->Items().last())
                    + int(qRound((radio->width() - 20) / double(radio->Columns()))) * int(items - 1) + 25;
        }
        right = std::max(right, c->x() + width);
    }
    return right;
}

bool TCondGroupItem::AllowsCondition() const
{
    for (const auto& c : m_controls)
        if (auto* r = as<QRadioButton>(c)) return r->isChecked();
    return true;
}

QString TCondGroupItem::DescribeValues() const
{
    QString text;
    bool dateSeen = false, radioSeen = false;
    int dates = 0;
    for (const auto& c : m_controls)
        if (as<TDateEdit>(c)) ++dates;
    int dateRank = 0;
    for (const auto& c : m_controls) {
        if (c->isHidden()) continue;
        if (auto* r = as<QRadioButton>(c)) {
            if (r->isChecked()) radioSeen = true;
        } else if (auto* d = as<TDateEdit>(c)) {
            // Counted before the enabled test, so a disabled start date does not make the end date
            // pass for a start.
            ++dateRank;
            if (!d->isEnabled()) continue;
            dateSeen = true;
            if (d->isEmpty()) continue;
            // The brackets are placeholders, put into words below once the whole text is known.
            // With two dates, rank 1 is within max(1, 2 / 2) and opens the range, rank 2 closes
            // it.
            if (m_controls.size() > 2) text += dateRank <= std::max(1, dates / 2) ? QStringLiteral("〖") : QStringLiteral("〗");
            text += d->date().toString(QStringLiteral("yyyy-MM-dd"));
        } else if (auto* lookup = as<TvqLookUpComboBox2>(c)) {
            const QString shown = lookup->text().trimmed();
            text += shown == TvqLookUpComboBox2::AllText ? QStringLiteral("全部")
                                                          : QString(shown).remove(QRegularExpression(QStringLiteral("^\\+ ?")));
        } else if (auto* tree = as<TvqLookUpTreeView>(c)) {
            const QString shown = tree->Text().trimmed();
            if (shown == TvqLookUpComboBox2::AllText) text += QStringLiteral("全部");
            else if (shown == TvqLookUpTreeView::NullText()) text += QStringLiteral("无效");
            else text += QString(shown).remove(QRegularExpression(QStringLiteral("^\\+"))).trimmed().replace(u' ', u'\n');
        } else if (auto* num = as<TNumEdit>(c)) {
            text += num->text();
        } else if (auto* edit = as<QLineEdit>(c)) {
            text += edit->text();
        } else if (auto* check = as<QCheckBox>(c)) {
            // An unticked box adds nothing; a ticked one says yes when a check box leads the group
            // or the box has no text, else its own text.
            if (check->isChecked())
                text += as<QCheckBox>(Lead()) || check->text().isEmpty() ? QStringLiteral("是") : check->text();
        } else if (auto* radio = as<TRadioGroup>(c)) {
            const int i = radio->ItemIndex();
            if (i >= 0 && i < radio->Items().size()) text += radio->Items().at(i);
        } else if (auto* combo = as<QComboBox>(c)) {
            text += combo->currentText();
        }
    }
    // Both marks together read as "from ... to"; a lone one reads as "at least" or "at most", as
    // the other end is open.
    if (!text.contains(u'〖') || !text.contains(u'〗')) {
        text.replace(u'〖', QStringLiteral("大于等于"));
        text.replace(u'〗', QStringLiteral("小于等于"));
    } else {
        text.replace(u'〖', QStringLiteral("从"));
        text.replace(u'〗', QStringLiteral("到"));
    }
    // Without this, a checked radio button beside enabled but empty dates would describe nothing.
    if (dateSeen && radioSeen && text.trimmed().isEmpty()) text = QStringLiteral("任意时间");
    static const char* const periods[] = {"本日", "本周", "本月", "本季", "本年"};
    // A named period replaces all the text gathered above, dates included: type 3 takes
    // periods[2], this month.
    if (DateType >= 1 && DateType <= 5) text = QString::fromUtf8(periods[DateType - 1]);
    return text;
}

} // namespace orvia
