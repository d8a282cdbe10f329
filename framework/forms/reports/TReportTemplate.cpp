// The user layouts of a standard report: the list and writes on TAF225, the
// capture of the window into three XML fragments and their restore.

#include "framework/forms/reports/TReportTemplate.h"

#include "framework/controls/TSelectItems.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Gbk.h"
#include "platform/db/Field.h"
#include "framework/data/ado/TADOTransaction.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDomDocument>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace orvia {

namespace {

// Joins several keys in one stored value: "1,2,3" is kept as "1@#@2@#@3" and turned back into
// commas on restore.
const QString ListSeparator = QStringLiteral("@#@");

// A flag is written as "True" or "False" and read in any case; a missing attribute reads as false.
QString boolText(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }
bool boolOf(const QDomElement& e, const char* name) { return e.attribute(QString::fromLatin1(name)).compare(u"true", Qt::CaseInsensitive) == 0; }

// Drops the namespace, so "orvia::TRadioGroup" gives "TRadioGroup".
QString className(const QObject* o) { return QString::fromLatin1(o->metaObject()->className()).section(QStringLiteral("::"), -1); }

bool isContainer(const QWidget* w);

// The class names a layout stores: those of the controls the layouts were
// first kept for, so that a layout reads back whichever program wrote it.
QString storedClassName(const QWidget* w)
{
    // The first match wins, so a specialised control has to be tested ahead of any class it
    // derives from, or it would be stored under the base's name.
    if (qobject_cast<const QPushButton*>(w))
        return QStringLiteral("TButton");
    if (qobject_cast<const QDateTimeEdit*>(w))
        return QStringLiteral("TwwDBDateTimePicker");
    if (qobject_cast<const TvqLookUpTreeView*>(w))
        return QStringLiteral("TvqLookUpTreeView");
    if (qobject_cast<const TvqLookUpComboBox2*>(w))
        return QStringLiteral("TvqLookUpComboBox2");
    if (qobject_cast<const QLineEdit*>(w))
        return QStringLiteral("TEdit");
    if (qobject_cast<const QCheckBox*>(w))
        return QStringLiteral("TCheckBox");
    if (qobject_cast<const TRadioGroup*>(w))
        return QStringLiteral("TwwRadioGroup");
    if (qobject_cast<const QComboBox*>(w))
        return QStringLiteral("TwwDBComboBox");
    if (qobject_cast<const QLabel*>(w))
        return QStringLiteral("TLabel");
    if (qobject_cast<const QGroupBox*>(w))
        return QStringLiteral("TGroupBox");
    if (isContainer(w))
        return QStringLiteral("TPanel");
    // A control of no known kind keeps its own class name.
    return className(w);
}

// A stored class name names the control when it is its stored name, or the
// widget class a layout kept before the names were mapped.
bool classNamed(const QWidget* w, const QString& stored)
{
    return stored == storedClassName(w) || stored == className(w);
}

// An element is named after its control; a name XML cannot carry takes the class's.
QString elementName(const QWidget* w)
{
    // An empty name, or one such as "1Panel" that starts with a digit, fails the pattern and gives
    // way to the stored class name.
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.-]*$"));
    return valid.match(w->objectName()).hasMatch() ? w->objectName() : storedClassName(w);
}

bool isContainer(const QWidget* w)
{
    // A radio group is stored as one value, its chosen index, so the walk must not enter it as a
    // container.
    if (qobject_cast<const TRadioGroup*>(w))
        return false;
    // The class is compared exactly: a widget that merely derives from QWidget or QFrame is not
    // entered, since nearly every control does.
    const QByteArray cls = w->metaObject()->className();
    return qobject_cast<const QGroupBox*>(w) || cls == QByteArrayLiteral("QWidget") || cls == QByteArrayLiteral("QFrame");
}

// The children a capture walks: the container's own widgets, not Qt's inner parts.
QList<QWidget*> ownChildren(QWidget* container)
{
    // Direct children only; deeper levels are reached when the capture or the restore calls itself
    // for a container. Separate windows owned by the container are left out.
    QList<QWidget*> out;
    for (QObject* o : container->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->objectName().startsWith(QStringLiteral("qt_")) && !w->isWindow())
            out << w;
    return out;
}

QString fragmentOf(const QDomElement& e)
{
    QString text;
    QTextStream out(&text);
    e.save(out, 1);
    return text.trimmed();
}

QDomElement parseFragment(const QString& fragment, QDomDocument& doc)
{
    // The wrapper gives the text a single root, which XML demands: the stored conditions hold two
    // elements side by side, the values and the condition order. Text that does not parse raises
    // an exception.
    const QString text = QStringLiteral("<ReportData>") + fragment + QStringLiteral("</ReportData>");
    QString error;
    if (!doc.setContent(text, &error))
        throw Exception(QStringLiteral("自定义报表的格式无法读取：%1").arg(error));
    return doc.documentElement();
}

// Sets a flag for the scope, whichever way it is left.
struct TFlagScope {
    // Leaving the scope sets the flag to false, not to its former value, so two scopes on one flag
    // must not be nested.
    explicit TFlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~TFlagScope() { m_flag = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;
    bool& m_flag;
};

bool inCommaList(const QString& list, const QString& name)
{
    // Commas around both texts make only whole names match: "Dept" is not found in "DeptNo,Qty".
    // Case counts, and a leading comma in the list does no harm.
    return QString(QLatin1Char(',') + list + QLatin1Char(',')).contains(QString(QLatin1Char(',') + name + QLatin1Char(',')));
}

} // namespace

TReportTemplate::TReportTemplate(TADOConnection& connection, int objectNo) : m_connection(connection), m_objectNo(objectNo) {}

// Turns any text into hex digits of its GBK bytes, which an element name can carry: "A1" becomes
// "4131". A character GBK lacks is replaced, so it does not come back as it was.
QString TReportTemplate::EncodeEntry(const QString& entry) { return QString::fromLatin1(toGbk(entry, GbkUnencodable::Replace).toHex().toUpper()); }

QString TReportTemplate::DecodeEntry(const QString& name) { return fromGbk(QByteArray::fromHex(name.toLatin1()), GbkInvalid::Replace); }

// --- the list --------------------------------------------------------------------------

void TReportTemplate::Reload()
{
    // Only layouts with all three fragments are listed, and the outer join keeps those whose maker
    // has no employee record. Pointers and references to the former rows end here.
    m_rows.clear();
    auto rows = bills::openRows(m_connection,
                                QStringLiteral("SELECT t.ReportTemplateNo, t.ReportTemplateName, t.ReportTemplateExp, t.ReportHandlerNo, "
                                               "t.ReportAccessingManList, t.ListNo, e.EmpNm FROM TAF225 t LEFT OUTER JOIN VAF074 e "
                                               "ON t.ReportHandlerNo = e.EmpNo WHERE t.ReportObjectNo = :ObjectNo AND "
                                               "t.ReportFilterComponentMessage IS NOT NULL AND t.ReportTotalField IS NOT NULL AND "
                                               "t.ReportListField IS NOT NULL ORDER BY t.ListNo, t.ReportTemplateNo"),
                                {{QStringLiteral("ObjectNo"), QString::number(m_objectNo)}});
    // The values follow the order of the row's members, not of the query: the maker's name, field
    // 6, comes before the viewers, field 4.
    for (rows->First(); !rows->Eof(); rows->Next())
        m_rows.push_back(TLayoutRow{rows->Fields(0).AsInteger(), rows->Fields(1).AsString(), rows->Fields(2).AsString(),
                                    rows->Fields(3).AsString().trimmed(), rows->Fields(6).AsString(), rows->Fields(4).AsString(),
                                    rows->Fields(5).AsInteger()});
    m_stale = false;
}

const std::vector<TLayoutRow>& TReportTemplate::Layouts()
{
    // Each write in this class marks the list stale, so the query runs again only at the next
    // request. The reference holds until then.
    if (m_stale)
        Reload();
    return m_rows;
}

std::optional<QString> TReportTemplate::NoteOf(int number)
{
    // Asks the database instead of the cached list, so it also finds a layout whose fragments are
    // still null. No value means no such layout for this report; an empty text is an empty note.
    auto row = bills::openRows(m_connection,
                               QStringLiteral("SELECT ReportTemplateExp FROM TAF225 WHERE ReportTemplateNo = :No AND ReportObjectNo = :ObjectNo"),
                               {{QStringLiteral("No"), number}, {QStringLiteral("ObjectNo"), QString::number(m_objectNo)}});
    if (row->IsEmpty())
        return std::nullopt;
    return row->Fields(0).AsString();
}

const TLayoutRow* TReportTemplate::FindLayout(int number)
{
    // The pointer leads into the cached list and is invalid after the next reload, so it must not
    // be kept across a write.
    for (const TLayoutRow& row : Layouts())
        if (row.No == number)
            return &row;
    return nullptr;
}

bool TReportTemplate::HasCompleteTemplates()
{
    // Reads the list anew even when it is not marked stale, so layouts stored from elsewhere count
    // too.
    Reload();
    return !m_rows.empty();
}

bool TReportTemplate::ownsLayout(int number)
{
    // Tells whether the number belongs to this report, not whether the operator made the layout.
    // The writes ask it first, so that a number of another report changes nothing.
    auto row = bills::openRows(m_connection, QStringLiteral("SELECT ReportTemplateNo FROM TAF225 WHERE ReportTemplateNo = :No AND ReportObjectNo = :ObjectNo"),
                               {{QStringLiteral("No"), number}, {QStringLiteral("ObjectNo"), QString::number(m_objectNo)}});
    return !row->IsEmpty();
}

// --- capture ------------------------------------------------------------------------------

void TReportTemplate::captureContainer(QWidget* container, QDomElement& parent, bool recordPlaces)
{
    // Writes one element per child, with its place and state as attributes and its value as text
    // or a further attribute. Containers are walked in turn, so the elements nest as the controls
    // do.
    QDomDocument doc = parent.ownerDocument();
    for (QWidget* w : ownChildren(container)) {
        // An unnamed lookup tree is named once, so that a later restore finds it by name.
        if (auto* tree = qobject_cast<TvqLookUpTreeView*>(w); tree && tree->objectName().isEmpty())
            tree->setObjectName(QStringLiteral("TV99889988TV") + QString::number(m_treeCounter++));
        QDomElement e = doc.createElement(elementName(w));
        e.setAttribute(QStringLiteral("Left"), w->x());
        e.setAttribute(QStringLiteral("Top"), w->y());
        e.setAttribute(QStringLiteral("ClassName"), storedClassName(w));
        // isHidden asks for the control's own flag. isVisible would be false for every control on
        // a page or window that is not showing at the moment.
        e.setAttribute(QStringLiteral("Visible"), boolText(!w->isHidden()));
        e.setAttribute(QStringLiteral("Enabled"), boolText(w->isEnabled()));
        // Places are noted only for the initial snapshot, keyed by the widget, and a restore
        // prefers them to the stored coordinates.
        if (recordPlaces && !m_initialPlaces.contains(w))
            m_initialPlaces.insert(w, TInitialPlace{w, w->pos()});
        // The tests run from the special control to the general one, as in storedClassName: the
        // first match decides how the value is written and the rest are skipped.
        if (auto* button = qobject_cast<QPushButton*>(w)) {
            e.appendChild(doc.createTextNode(button->text()));
        } else if (auto* date = qobject_cast<QDateTimeEdit*>(w)) {
            const QDateTime at = date->dateTime();
            const auto kind = DateKinds.constFind(w->objectName());
            // The kinds are kept by control name: first the period, 1 to 5, then which end of it
            // the control shows. Anything else is a fixed date.
            if (kind != DateKinds.constEnd() && kind->first >= 1 && kind->first <= 5) {
                // A relative date is kept as its kind; the text is the day it stands for now.
                e.appendChild(doc.createTextNode(RelativeDate(kind->first, kind->second, serverToday()).toString(QStringLiteral("yyyy-MM-dd"))));
                e.setAttribute(QStringLiteral("DateType"), kind->first);
                e.setAttribute(QStringLiteral("ControlIndex"), kind->second);
            } else {
                // Midnight is written as a date alone and any other time with the date, so a plain
                // day stays short. Type 0 tells the restore to take the text as it stands.
                e.appendChild(doc.createTextNode(at.time() == QTime(0, 0) ? at.date().toString(Qt::ISODate) : at.toString(Qt::ISODate)));
                e.setAttribute(QStringLiteral("DateType"), 0);
                e.setAttribute(QStringLiteral("ControlIndex"), 0);
            }
        } else if (auto* tree = qobject_cast<TvqLookUpTreeView*>(w)) {
            // Without a checked path the text is empty, which the restore reads as nothing
            // checked.
            e.appendChild(doc.createTextNode(tree->GetCheckedPaths().isEmpty() ? QString() : QString(tree->GetCheckedIDs()).replace(QLatin1Char(','), ListSeparator)));
            e.setAttribute(QStringLiteral("LimitIDs"), QString(tree->LimitIDs()).replace(QLatin1Char(','), ListSeparator));
        } else if (auto* lookup = qobject_cast<TvqLookUpComboBox2*>(w)) {
            // The chosen value: one key, several, or the operator himself ("<本人>").
            const QString chosen = lookup->Value();
            // With several choices the value is only a marker, so the keys are taken from the
            // lookup's list. The operator's own key is tested before the text, so it survives
            // whatever the box displays. A box that shows the text for all is kept as empty.
            QString value = chosen == TvqLookUpComboBox2::MultiChoiceKey ? lookup->ChosenKeys().join(ListSeparator) : chosen;
            if (chosen == TvqLookUpComboBox2::CurrentUserKey)
                value = TvqLookUpComboBox2::CurrentUserKey;
            else if (lookup->text().trimmed() == TvqLookUpComboBox2::AllText.trimmed())
                value.clear();
            e.appendChild(doc.createTextNode(value));
            e.setAttribute(QStringLiteral("LimitIDs"), QString(lookup->LimitIDs()).replace(QLatin1Char(','), ListSeparator));
            e.setAttribute(QStringLiteral("Text"), lookup->text());
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            e.appendChild(doc.createTextNode(edit->text()));
        } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
            e.setAttribute(QStringLiteral("Checked"), boolText(check->isChecked()));
        } else if (auto* radio = qobject_cast<TRadioGroup*>(w)) {
            e.setAttribute(QStringLiteral("ItemIndex"), radio->ItemIndex());
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            e.appendChild(doc.createTextNode(combo->currentText()));
        } else if (isContainer(w)) {
            captureContainer(w, e, recordPlaces);
        }
        parent.appendChild(e);
    }
}

// Builds one document and cuts it into three fragments, held in m_filterXml, m_totalXml and
// m_listXml until the next capture overwrites them. Callers that need to keep a state copy them at
// once. Besides reading, it names unnamed lookup trees, and while m_recording is set it also notes
// the places and the fixed group fields.
void TReportTemplate::CaptureState()
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("ReportData"));
    doc.appendChild(root);

    QDomElement filter = doc.createElement(QStringLiteral("FilterStr"));
    root.appendChild(filter);
    // Either container may be absent; its element is then left out.
    for (QWidget* container : {ConditionSheet, RefreshPanel}) {
        if (!container)
            continue;
        QDomElement e = doc.createElement(elementName(container));
        e.setAttribute(QStringLiteral("ClassName"), storedClassName(container));
        captureContainer(container, e, m_recording);
        filter.appendChild(e);
    }
    // The order lies in the sequence of the elements alone. Empty entries are dropped, since they
    // would leave nothing to decode.
    QDomElement order = doc.createElement(QStringLiteral("ListSn"));
    for (const QString& entry : ConditionOrder)
        if (!entry.isEmpty())
            order.appendChild(doc.createElement(QLatin1Char('_') + EncodeEntry(entry)));
    root.appendChild(order);

    QDomElement totals = doc.createElement(QStringLiteral("TatolField"));
    if (GroupItems)
        for (const TSelectItem* item : GroupItems->SelectedItems()) {
            // The field name itself becomes the element name and is looked up by it on restore, so
            // group fields need names that XML accepts.
            QDomElement e = doc.createElement(item->FieldName);
            e.setAttribute(QStringLiteral("Fixed"), boolText(item->Fixed || ChosenGroupsFixed));
            QStringList levels;
            // A negative depth means an item without date levels. Otherwise the checked ones are
            // listed by number, such as "0,2" for the first and third.
            if (item->Depth >= 0)
                for (int i = 0; i <= TSelectItem::MaxDepth; ++i)
                    if (item->GetPeriodChecked(i))
                        levels << QString::number(i);
            e.setAttribute(QStringLiteral("LevelChecked"), levels.join(QLatin1Char(',')));
            totals.appendChild(e);
            // Collects the fields every stored layout must keep, with a leading comma that
            // inCommaList tolerates. A hidden fixed item is not among them.
            if (m_recording && item->Fixed && item->Visible)
                m_fixedGroupFields += QLatin1Char(',') + item->FieldName;
        }
    root.appendChild(totals);

    QDomElement columns = doc.createElement(QStringLiteral("VisibleField"));
    if (ReportGrid)
        for (int i = 0; i < ReportGrid->Columns().Count(); ++i) {
            const TColumn& column = ReportGrid->Columns()[i];
            QDomElement e = doc.createElement(QStringLiteral("Temp_") + column.FieldName());
            // "Selected" has the opposite sense of what it seems to say: True marks a column that
            // is not shown. Both restores of the columns read it that way, so the sense must not
            // be turned here alone.
            e.setAttribute(QStringLiteral("Selected"), boolText(!column.Visible()));
            // The true name is read back from this attribute; the prefixed element name serves
            // only to form the element.
            e.setAttribute(QStringLiteral("FieldName"), column.FieldName());
            e.setAttribute(QStringLiteral("Tag"), qlonglong(column.Tag()));
            e.setAttribute(QStringLiteral("Visible"), boolText(true));
            columns.appendChild(e);
        }
    root.appendChild(columns);

    // Conditions and their order share one fragment, so whoever stores or reads the first has the
    // second with it.
    m_filterXml = fragmentOf(filter) + QLatin1Char(' ') + fragmentOf(order);
    m_totalXml = fragmentOf(totals);
    m_listXml = fragmentOf(columns);
}

// Keeps the state that a number of 0 or less brings back on the grid side, and is the only place
// where positions and fixed fields are recorded. Call it before a layout is applied, or the
// changed window would count as the initial one.
void TReportTemplate::SnapshotInitial()
{
    m_initialPlaces.clear();
    m_fixedGroupFields.clear();
    m_recording = true;
    CaptureState();
    m_initialFilter = m_filterXml;
    m_initialTotal = m_totalXml;
    m_initialList = m_listXml;
    m_recording = false;
}

// Gives the chosen group fields of the initial snapshot in their stored order, such as
// "Dept,Item"; empty when no snapshot was taken.
QString TReportTemplate::InitialGroupFields() const
{
    QDomDocument doc;
    QStringList fields;
    const QDomElement root = parseFragment(m_initialTotal, doc);
    for (QDomElement e = root.firstChildElement(QStringLiteral("TatolField")).firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        fields << e.tagName();
    return fields.join(QLatin1Char(','));
}

// --- restore -----------------------------------------------------------------------------------

void TReportTemplate::restoreContainer(QWidget* container, const QDomElement& element)
{
    // Matches each stored element to a control by name, in any case, and falls back to the class
    // only for a control without a name. An element that finds no control is skipped, so a layout
    // still loads after a control was removed.
    const QList<QWidget*> children = ownChildren(container);
    for (QDomElement e = element.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        QWidget* w = nullptr;
        for (QWidget* c : children)
            if (c->objectName().compare(e.tagName(), Qt::CaseInsensitive) == 0) {
                w = c;
                break;
            }
        if (!w)
            for (QWidget* c : children)
                if (classNamed(c, e.attribute(QStringLiteral("ClassName"))) && (c->objectName().isEmpty() || c->objectName() == e.tagName())) {
                    w = c;
                    break;
                }
        if (!w)
            continue;
        // Mode 0 restores the whole window; any other mode sets values only and leaves place,
        // visibility and enabled state alone.
        if (m_restoreMode == 0) {
            w->setEnabled(boolOf(e, "Enabled"));
            // The recorded place wins over the stored coordinates, which serve only controls that
            // were not there at the snapshot.
            const auto initial = m_initialPlaces.constFind(w);
            w->move(initial != m_initialPlaces.constEnd() ? initial->Place
                                                          : QPoint(e.attribute(QStringLiteral("Left")).toInt(), e.attribute(QStringLiteral("Top")).toInt()));
            w->setVisible(boolOf(e, "Visible"));
        }
        const QString text = e.text();
        if (auto* button = qobject_cast<QPushButton*>(w)) {
            button->setText(text);
        } else if (auto* date = qobject_cast<QDateTimeEdit*>(w)) {
            const int kind = e.attribute(QStringLiteral("DateType")).toInt();
            const int index = e.attribute(QStringLiteral("ControlIndex")).toInt();
            // Only a control without a known kind takes the one from the layout, so that a later
            // capture treats its date the same way.
            if (!DateKinds.contains(w->objectName()))
                DateKinds.insert(w->objectName(), {kind, index});
            // A relative kind ignores the text. Otherwise it is read as a date with time and then
            // as a plain day; text that is neither leaves the control as it is.
            const QDateTime at = QDateTime::fromString(text, Qt::ISODate);
            if (kind >= 1 && kind <= 5)
                date->setDate(RelativeDate(kind, index, serverToday())); // the period as of today, not of the day it was kept
            else if (at.isValid())
                date->setDateTime(at);
            else if (const QDate day = QDate::fromString(text, Qt::ISODate); day.isValid())
                date->setDate(day);
        } else if (auto* tree = qobject_cast<TvqLookUpTreeView*>(w)) {
            // Old checks go first, because an empty text stands for nothing checked and sets no
            // IDs below.
            tree->ClearChecks();
            if (!text.trimmed().isEmpty())
                tree->SetCheckedIDs(QString(text).replace(ListSeparator, QStringLiteral(",")));
        } else if (auto* lookup = qobject_cast<TvqLookUpComboBox2*>(w)) {
            if (text.trimmed() == TvqLookUpComboBox2::CurrentUserKey)
                lookup->SetValue(TvqLookUpComboBox2::CurrentUserKey); // "<本人>": whoever runs the report
            else
                lookup->SetValues(QString(text).replace(ListSeparator, QStringLiteral(",")));
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            edit->setText(text);
        } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
            // The merge switch keeps its state; neither switch belongs to a layout's page.
            if (w->objectName() != u"VQ_2_UnitedColumn")
                check->setChecked(boolOf(e, "Checked"));
            if (w->objectName() == u"VQ_2_UnitedColumn" || w->objectName() == u"VQ_2_OverTurn")
                w->hide();
        } else if (auto* radio = qobject_cast<TRadioGroup*>(w)) {
            radio->setItemIndex(e.attribute(QStringLiteral("ItemIndex")).toInt());
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // A box that cannot be edited takes the text only when its list contains it; otherwise
            // the former choice stays.
            combo->setCurrentText(text);
        } else if (isContainer(w)) {
            // The nested elements are matched among this container's own children only, so equal
            // names in different containers do not mix.
            restoreContainer(w, e);
        }
    }
}

void TReportTemplate::restoreFilterComponents(const QString& fragment)
{
    // An empty fragment, as before the first snapshot, leaves every control untouched.
    if (fragment.trimmed().isEmpty())
        return;
    QDomDocument doc;
    const QDomElement filter = parseFragment(fragment, doc).firstChildElement(QStringLiteral("FilterStr"));
    if (filter.isNull())
        return;
    // Twice: a value may switch other controls on or off (a radio group's choice).
    for (QWidget* container : {ConditionSheet, RefreshPanel})
        if (container)
            for (int pass = 0; pass < 2; ++pass)
                if (const QDomElement e = filter.firstChildElement(elementName(container)); !e.isNull())
                    restoreContainer(container, e);
}

void TReportTemplate::restoreConditionOrder(const QString& fragment)
{
    // Cleared before the test for an empty fragment, so that passing an empty text resets the
    // order instead of keeping the last one.
    ConditionOrder.clear();
    if (fragment.trimmed().isEmpty())
        return;
    QDomDocument doc;
    const QDomElement order = parseFragment(fragment, doc).firstChildElement(QStringLiteral("ListSn"));
    for (QDomElement e = order.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        // Our names lead with "_" (a name may not start with a digit); the earlier writer's do not.
        ConditionOrder << DecodeEntry(e.tagName().startsWith(u'_') ? e.tagName().mid(1) : e.tagName());
}

void TReportTemplate::restoreTotalFields(const QString& fragment)
{
    // Without a fragment the present choice stays; an existing but empty list, in contrast,
    // deselects every item.
    if (!GroupItems || fragment.trimmed().isEmpty())
        return;
    QDomDocument doc;
    const QDomElement totals = parseFragment(fragment, doc).firstChildElement(QStringLiteral("TatolField"));
    // Starts from nothing chosen, so that only the layout's fields, and below the fixed ones, end
    // up selected.
    for (int i = 0; i < GroupItems->Count(); ++i)
        GroupItems->Item(i).SetSelected(false);
    CheckedGroupFields.clear();
    for (QDomElement e = totals.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        TSelectItem* item = GroupItems->Find(e.tagName());
        // The name has to agree exactly, case included, whatever Find accepts as a match. Fields
        // the report no longer offers are passed over.
        if (!item || item->FieldName != e.tagName())
            continue;
        item->SetSelected(true);
        item->Fixed = boolOf(e, "Fixed");
        CheckedGroupFields += QLatin1Char(',') + item->FieldName;
        for (const QString& level : e.attribute(QStringLiteral("LevelChecked")).split(QLatin1Char(','), Qt::SkipEmptyParts))
            item->SetPeriodChecked(level.toInt(), true);
    }
    // The fixed fields of the report stay chosen in every layout (not in the remembered states).
    for (int i = 0; i < GroupItems->Count() && !m_restoringDefaults; ++i) {
        TSelectItem& item = GroupItems->Item(i);
        if (inCommaList(m_fixedGroupFields, item.FieldName) && !inCommaList(CheckedGroupFields, item.FieldName)) {
            CheckedGroupFields += QLatin1Char(',') + item.FieldName;
            item.SetSelected(true);
            item.Fixed = true;
        }
    }
    // The list was built with a leading comma, so ",Dept,Item" becomes "Dept,Item"; an empty list
    // stays empty.
    CheckedGroupFields.remove(0, CheckedGroupFields.startsWith(QLatin1Char(',')) ? 1 : 0);
}

void TReportTemplate::restoreGridColumns(const QString& fragment)
{
    // ShownColumns is collected anew with a leading comma, which ApplyTemplateToGrid takes off
    // afterwards.
    ShownColumns.clear();
    if (!ReportGrid || fragment.trimmed().isEmpty())
        return;
    TDataSet* data = ReportGrid->Columns().DataSet();
    QDomDocument doc;
    const QDomElement columns = parseFragment(fragment, doc).firstChildElement(QStringLiteral("VisibleField"));
    int position = 0;
    for (QDomElement e = columns.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString name = e.attribute(QStringLiteral("FieldName"));
        // With the result closed no field is found, so neither order nor visibility changes.
        // Unknown fields do not use up a position.
        TField* field = data && data->Active() ? data->FindField(name) : nullptr;
        if (!field)
            continue;
        const bool notShown = boolOf(e, "Selected");
        // The field is made visible even for a column that is not shown; hiding is done on the
        // grid column alone.
        field->SetVisible(true);
        if (TColumn* column = ReportGrid->Columns().FindColumnByField(name)) {
            // Columns move to positions 0, 1, 2 in stored order, hidden ones included, and those
            // the layout does not know end up behind. A grid A, B, C with the stored order C, A
            // becomes C, A, B. The limit keeps the target inside the grid.
            ReportGrid->Columns().Move(column->Index(), std::min(position++, ReportGrid->Columns().Count() - 1));
            column->SetVisible(!notShown);
            if (!notShown)
                ShownColumns += QLatin1Char(',') + name;
            else
                column->SetTag(0);
        }
        // Only a column that is not shown and was stored with a nonzero tag marks its field with
        // -1; every other field found gets 0.
        field->SetTag(notShown && e.attribute(QStringLiteral("Tag")).toInt() != 0 ? -1 : 0);
    }
}

std::optional<std::vector<QString>> TReportTemplate::readFragments(int number)
{
    // A layout that lacks one of the three fragments counts as absent. The result is always in the
    // order conditions, group fields, columns, and the callers rely on these indexes.
    auto row = bills::openRows(m_connection,
                               QStringLiteral("SELECT ReportFilterComponentMessage, ReportTotalField, ReportListField FROM TAF225 "
                                              "WHERE ReportTemplateNo = :No AND ReportObjectNo = :ObjectNo AND "
                                              "ReportFilterComponentMessage IS NOT NULL AND ReportTotalField IS NOT NULL AND "
                                              "ReportListField IS NOT NULL"),
                               {{QStringLiteral("No"), number}, {QStringLiteral("ObjectNo"), QString::number(m_objectNo)}});
    if (row->IsEmpty())
        return std::nullopt;
    return std::vector<QString>{row->Fields(0).AsString(), row->Fields(1).AsString(), row->Fields(2).AsString()};
}

// Control index 1 is the start of the period; every other index is its end, which is today. Kind 1
// starts today as well, through the default case.
QDate TReportTemplate::RelativeDate(int kind, int controlIndex, const QDate& today)
{
    if (controlIndex != 1)
        return today;
    switch (kind) {
    case 2:
        // Monday is day 1, so a Wednesday, day 3, goes back 1 - 3 = -2 days, and a Sunday, day 7,
        // goes back six.
        return today.addDays(1 - today.dayOfWeek()); // from its Monday
    case 3:
        return QDate(today.year(), today.month(), 1);
    case 4:
        // Whole-number division finds the quarter: for month 5, 4 / 3 is 1, and 1 * 3 + 1 gives
        // April; for month 12, 11 / 3 is 3, which gives October.
        return QDate(today.year(), (today.month() - 1) / 3 * 3 + 1, 1);
    case 5:
        return QDate(today.year(), 1, 1);
    default:
        return today;
    }
}

QDate TReportTemplate::serverToday()
{
    // Relative dates count from the server's day, so workstations whose clocks differ still get
    // the same period.
    try {
        return GetServerDateTime(&m_connection).date();
    } catch (const std::exception&) {
        return BusinessClock::now().date(); // no server to ask: the program's own day
    }
}

// Applies a layout to the window with the grid itself as the target of the columns. A number of 0
// or less brings back the initial snapshot; false means the layout is missing or incomplete, and
// then nothing has changed.
bool TReportTemplate::ApplyTemplateToGrid(int number)
{
    if (number <= 0) {
        // While the flag is set the fixed fields are not added to the choice, so the remembered
        // state returns exactly as it was captured.
        const TFlagScope defaults(m_restoringDefaults);
        restoreFilterComponents(m_initialFilter);
        restoreConditionOrder(QString());
        restoreTotalFields(m_initialTotal);
        restoreGridColumns(m_initialList);
        // The restore above has filled the list; it is emptied so that the initial state is not
        // taken for a layout with its own columns.
        ShownColumns.clear();
        return true;
    }
    if (!applyStored(number, &TReportTemplate::restoreGridColumns))
        return false;
    ShownColumns.remove(0, ShownColumns.startsWith(QLatin1Char(',')) ? 1 : 0);
    return true;
}

// Shared by both ways of applying a stored layout, which differ only in where the columns go: into
// the grid or into the item list. All fragments are read before the first control changes.
bool TReportTemplate::applyStored(int number, void (TReportTemplate::*restoreColumns)(const QString&))
{
    const auto fragments = readFragments(number);
    if (!fragments)
        return false;
    restoreFilterComponents((*fragments)[0]);
    // The same fragment is read a second time, now for the order of the conditions.
    restoreConditionOrder((*fragments)[0]);
    restoreTotalFields((*fragments)[1]);
    (this->*restoreColumns)((*fragments)[2]);
    return true;
}

// Does for the item list what restoreGridColumns does for the grid, so it needs no open result.
// Without a list or a fragment nothing changes.
void TReportTemplate::restoreListFields(const QString& fragment)
{
    if (!ColumnItems || fragment.trimmed().isEmpty())
        return;
    QDomDocument doc;
    const QDomElement columns = parseFragment(fragment, doc).firstChildElement(QStringLiteral("VisibleField"));
    for (QDomElement e = columns.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        TSelectItem* item = ColumnItems->Find(e.attribute(QStringLiteral("FieldName")));
        if (!item || item->FieldName != e.attribute(QStringLiteral("FieldName")))
            continue;
        // Selected and at once unselected: the item goes to the end of the unselected list.
        if (!boolOf(e, "Selected")) {
            item->SetSelected(true);
            item->SetSelected(false);
        }
        // The flag keeps the sense of the capture: a selected item is a column that is not shown.
        item->SetSelected(boolOf(e, "Selected"));
        item->Tag = e.attribute(QStringLiteral("Tag")).toInt();
        item->Visible = boolOf(e, "Visible");
    }
}

// Keeps a second state beside the initial one, for ApplyTemplate. Recording is off here, so the
// places and fixed fields noted by SnapshotInitial stay valid.
void TReportTemplate::SnapshotDefaults()
{
    CaptureState();
    m_defaultFilter = m_filterXml;
    m_defaultTotal = m_totalXml;
    m_defaultList = m_listXml;
    Invalidate();
}

// Applies a layout with the item list as the target of the columns. A number of 0 or less restores
// the default state and, unlike ApplyTemplateToGrid, leaves the condition order as it is.
bool TReportTemplate::ApplyTemplate(int number)
{
    if (number <= 0) {
        const TFlagScope defaults(m_restoringDefaults);
        restoreFilterComponents(m_defaultFilter);
        restoreTotalFields(m_defaultTotal);
        restoreListFields(m_defaultList);
        return true;
    }
    return applyStored(number, &TReportTemplate::restoreListFields);
}

// Takes only the conditions and their order from a stored layout and leaves group fields and
// columns alone. The initial state is restored with places and visibility, a stored one with its
// values only.
bool TReportTemplate::ApplyFilterComponents(int number)
{
    if (number <= 0) {
        const TFlagScope defaults(m_restoringDefaults);
        restoreFilterComponents(m_initialFilter);
        return true;
    }
    const auto fragments = readFragments(number);
    if (!fragments)
        return false;
    m_restoreMode = 2;
    try {
        restoreFilterComponents((*fragments)[0]);
        restoreConditionOrder((*fragments)[0]);
    } catch (...) {
        // The mode has to return to 0 on a failure too, or later layouts would no longer restore
        // places and visibility.
        m_restoreMode = 0;
        throw;
    }
    m_restoreMode = 0;
    return true;
}

// Hands out the conditions together with their order, as text for RestoreConditionValues. The
// capture behind it replaces the other two fragments as well.
QString TReportTemplate::ConditionValues()
{
    CaptureState();
    return m_filterXml;
}

void TReportTemplate::RestoreConditionValues(const QString& fragment)
{
    // Sets the values without moving, hiding or disabling a control. ConditionOrder is not read
    // from the fragment and stays as it is.
    m_restoreMode = 2;
    try {
        restoreFilterComponents(fragment);
    } catch (...) {
        m_restoreMode = 0;
        throw;
    }
    m_restoreMode = 0;
}

// Brings back the initial conditions and group fields, but puts the columns into the item list and
// leaves the grid's own columns alone.
void TReportTemplate::RestoreInitial()
{
    const TFlagScope defaults(m_restoringDefaults);
    restoreFilterComponents(m_initialFilter);
    restoreTotalFields(m_initialTotal);
    restoreListFields(m_initialList);
}

// --- offering ----------------------------------------------------------------------------------

void TReportTemplate::SetSummarySetup(const QStringList& fields)
{
    // Notes the group fields that the setup does not name, apart from those already excluded. With
    // items A, B, C, a setup of A and C excluded, only B is noted. An empty setup leaves nothing
    // out.
    m_summarySetup = fields;
    m_summaryLeftOut.clear();
    if (!GroupItems || fields.isEmpty())
        return;
    for (int i = 0; i < GroupItems->Count(); ++i) {
        const QString& name = GroupItems->Item(i).FieldName;
        if (!fields.contains(name) && !inCommaList(ExcludedGroupFields, name))
            m_summaryLeftOut += QLatin1Char(',') + name;
    }
}

// Kind 0 hides every item that is not selected, so only the present choice stays on offer. Any
// other kind shows the items again, except excluded ones and those left out by SetSummarySetup,
// which must therefore run first. Unselected items lose their fixed mark on the way.
void TReportTemplate::SetSummaryItemsOffered(int kind)
{
    if (!GroupItems)
        return;
    for (int i = 0; i < GroupItems->Count(); ++i) {
        TSelectItem& item = GroupItems->Item(i);
        if (kind == 0) {
            if (!item.Selected())
                item.Visible = false;
        } else if (!inCommaList(ExcludedGroupFields, item.FieldName) && !inCommaList(m_summaryLeftOut, item.FieldName)) {
            item.Visible = true;
            if (!item.Selected())
                item.Fixed = false;
        }
    }
}

// --- writes ---------------------------------------------------------------------------------------

// Every write goes through the server's layout procedures, which number new
// layouts and let only a layout's maker (or the super user) change it.

int TReportTemplate::InsertTemplate(const QString& name, const QString& viewers, const QString& note)
{
    // Passes the header only; the window's state goes in through SaveSettings with the number
    // returned here, which the procedure hands back in its own parameter.
    auto call = bills::callProcedure(m_connection, QStringLiteral("ReportLayoutInsert;1"),
                                     {{QStringLiteral("@ObjectNo"), QString::number(m_objectNo)},
                                      {QStringLiteral("@Name"), name},
                                      {QStringLiteral("@Viewers"), viewers},
                                      {QStringLiteral("@Note"), note}});
    m_stale = true;
    return call->Parameters().ParamByName(QStringLiteral("@TemplateNo")).Value.toInt();
}

void TReportTemplate::SaveHeader(int number, const QString& name, const QString& viewers, const QString& note)
{
    // A number that is not of this report is passed over silently, and the caller gets no sign of
    // it.
    if (!ownsLayout(number))
        return;
    bills::callProcedure(m_connection, QStringLiteral("ReportLayoutHeader;1"),
                         {{QStringLiteral("@TemplateNo"), number},
                          {QStringLiteral("@Name"), name},
                          {QStringLiteral("@Viewers"), viewers},
                          {QStringLiteral("@Note"), note}});
    m_stale = true;
}

void TReportTemplate::SaveSettings(int number)
{
    if (!ownsLayout(number))
        return;
    // The state is captured at the moment of saving, and all three fragments go in one call
    // because a layout is listed and read only when it has every one of them.
    CaptureState();
    bills::callProcedure(m_connection, QStringLiteral("ReportLayoutSettings;1"),
                         {{QStringLiteral("@TemplateNo"), number},
                          {QStringLiteral("@Filter"), m_filterXml},
                          {QStringLiteral("@Total"), m_totalXml},
                          {QStringLiteral("@List"), m_listXml}});
    m_stale = true;
}

void TReportTemplate::DeleteTemplate(int number)
{
    if (!ownsLayout(number))
        return;
    bills::callProcedure(m_connection, QStringLiteral("ReportLayoutDelete;1"), {{QStringLiteral("@TemplateNo"), number}});
    m_stale = true;
}

void TReportTemplate::SetListOrder(const std::vector<int>& numbers)
{
    // The new order is committed as a whole, after the last number. A number of another report is
    // skipped but still uses up its position: for 7, 9, 4 with 9 foreign, 7 gets 1 and 4 gets 3.
    TADOTransaction tx(m_connection);
    for (size_t i = 0; i < numbers.size(); ++i)
        if (ownsLayout(numbers[i]))
            bills::callProcedure(m_connection, QStringLiteral("ReportLayoutOrder;1"),
                                 {{QStringLiteral("@TemplateNo"), numbers[i]}, {QStringLiteral("@ListNo"), int(i) + 1}});
    tx.commit();
    m_stale = true;
}

int TReportTemplate::CopyTemplate(int source, const QString& name, const QString& note)
{
    // Returns 0 when nothing is copied: no source, a blank name, or a source of another report.
    if (source <= 0 || name.trimmed().isEmpty() || !ownsLayout(source))
        return 0;
    auto call = bills::callProcedure(m_connection, QStringLiteral("ReportLayoutCopy;1"),
                                     {{QStringLiteral("@TemplateNo"), source}, {QStringLiteral("@Name"), name}, {QStringLiteral("@Note"), note}});
    m_stale = true;
    // The copy's number comes back in the second parameter, since the first one carries the
    // source.
    return call->Parameters().ParamByName(QStringLiteral("@TemplateNo2")).Value.toInt();
}

} // namespace orvia
