/*
 * Shows a document as a form laid out by its kind. Reload is the full cycle: LoadData reads the
 * document's row, the information fields and their values, then BuildLayout places the controls
 * from the kind's stored template or, failing that, from a built-in table of places. The controls
 * are kept in m_controls by upper-case field name, which FieldText, InformationInputs and
 * DesignLayout rely on. DesignLayout goes the other way: it turns the form on screen into a
 * template, runs the designer and reloads. The web editor's panel outlives the rebuilds, while the
 * other controls are made anew.
 */
#include "modules/documents/forms/TDocDynamicDefinedControl.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/forms/print/TvqPrintDesignForm.h"
#include "framework/print/TCellElement.h"
#include "framework/print/TStaticTemplate.h"
#include "framework/print/TWebEditor.h"
#include "modules/documents/forms/DocValueInputs.h"
#include "platform/ui/PopupCombo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace orvia::modules::documents {

namespace {

// One field of the built-in form. The rectangles are x, y, width and height in pixels on the base
// panel.
struct DefaultPlace {
    const char* field;
    const char* caption; // none: the field has no label
    QRect label, control;
};

// The built-in form of a kind without a layout of its own.
const DefaultPlace DefaultPlaces[] = {
    {"Title", "标题:", {4, 20, 40, 15}, {46, 16, 221, 23}},
    {"DocNo", "文档编号:", {269, 20, 70, 15}, {341, 16, 120, 23}},
    {"KindNo", "所属种类:", {462, 20, 70, 15}, {533, 16, 120, 23}},
    {"IfShare", "是否共享:", {658, 20, 70, 15}, {728, 19, 23, 17}},
    {"PublishDeptNo", "发布部门:", {2, 50, 70, 15}, {75, 47, 193, 23}},
    {"PublishManNo", "发布人:", {269, 50, 70, 15}, {341, 47, 120, 23}},
    {"PublishTime", "登记时间:", {462, 50, 70, 15}, {533, 47, 120, 23}},
    {"Sn", "序号:", {659, 50, 40, 15}, {702, 47, 44, 23}},
    {"Text", nullptr, {}, {4, 78, 740, 387}},
};
// Must enclose the places above: the furthest right edge is 728 + 23 = 751 and the lowest one 78 +
// 387 = 465.
constexpr int DefaultWidth = 770, DefaultHeight = 480;

// Kept in upper case because isBoolColumn compares them with upper-case column names.
const char* const BoolColumns[] = {"STARTUSESTATE", "PUBLISHSTATE", "IFPUBLISH", "IFMUSTREAD", "IFSHARE", "IFCOMMON"};

bool isBoolColumn(const QString& upper)
{
    for (const char* c : BoolColumns)
        if (upper == QLatin1String(c)) return true;
    return false;
}

// A kind's layout is stored by the server for a manager of the kind.
class KindLayoutTemplate : public print::TDocDefinedFormTemplate {
public:
    KindLayoutTemplate(TADOConnection& connection, QString kindNo)
        : print::TDocDefinedFormTemplate(&connection), m_connection(connection), m_kindNo(std::move(kindNo))
    {
    }
    // The last two arguments of the base method have no bearing here: the layout is stored by kind
    // and suite name.
    void SaveToTable(const QString& name, int /*billTemplate*/, bool /*effectiveOnly*/) override { store(name, QString::fromUtf8(SaveToBytes()), false); }
    void DeleteFromTable(const QString& name) override { store(name, QString(), true); }

private:
    void store(const QString& name, const QString& xml, bool remove)
    {
        // Saving and deleting share one procedure, told apart by @Delete; a deletion sends an
        // empty @XML.
        bills::callProcedure(m_connection, QStringLiteral("SaveDocLayout"),
                             {{QStringLiteral("@KindNo"), Variant(m_kindNo)}, {QStringLiteral("@SuiteName"), Variant(name)},
                              {QStringLiteral("@XML"), Variant(xml)}, {QStringLiteral("@Delete"), Variant(remove ? 1 : 0)}});
        // Reached only if the call didn't throw, so a failed save leaves the old suite name in
        // place.
        SuiteName = name;
    }
    TADOConnection& m_connection;
    QString m_kindNo;
};

// Swaps a single-line edit for a multi-line one with the same text. The object name is carried
// over because DesignLayout matches cells with controls by it. Both references are reset so that
// the caller is left with no pointer to the deleted edit.
void makeMultiLine(QLineEdit*& edit, QWidget*& control, QWidget* parent, const QString& name)
{
    auto* lines = new QPlainTextEdit(parent);
    lines->setObjectName(name);
    lines->setPlainText(edit->text());
    delete edit;
    edit = nullptr;
    control = lines;
}

} // namespace

TDocDynamicDefinedControl::TDocDynamicDefinedControl(QWidget* owner, TADOConnection& connection) : QWidget(owner), m_connection(connection)
{
    setObjectName(QStringLiteral("DocDynamicDefinedControl_") + (owner ? owner->objectName() : QString()));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("DocDynamicDefinedControl_FScrollBox"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The base panel keeps the size its layout gives it and the area scrolls over it; a resizable
    // widget would be fitted to the window instead.
    m_scroll->setWidgetResizable(false);
    m_base = new QWidget;
    m_base->setObjectName(QStringLiteral("DocDynamicDefinedControl_FPanelBase"));
    // The scroll area takes ownership of the base panel, which was made without a parent.
    m_scroll->setWidget(m_base);
    layout->addWidget(m_scroll);
    // Replaceable, so that the designer can be driven without showing its window.
    RunDesigner = [](TvqPrintDesignForm& designer, print::TBillPrintTemplate&) { designer.Execute(); };
    // Both are watched, as the viewport shows around a base panel that is smaller than the window.
    m_scroll->viewport()->installEventFilter(this);
    m_base->installEventFilter(this);
}

// Template units to pixels at 38 pixels per 1000 units, rounded to the nearest. 1000 units give 38
// pixels; 20263 units give 769.99, so 770. DesignLayout uses the inverse.
int TDocDynamicDefinedControl::UnitsToPixels(int units) { return int(std::nearbyint(double(units) * 38.0 / 1000.0)); }

// Derives the template style from the kind and picks the suite with the lowest ID. A null
// TemplateSuite means that the kind has no layout and sends BuildFromTemplate to the built-in
// form. Nothing is redrawn until a reload.
void TDocDynamicDefinedControl::SetKind(const QString& kind)
{
    KindNo = kind;
    TemplateStyle = QStringLiteral("TAM001_") + kind + QStringLiteral("_DEFINED");
    auto first = bills::openRows(m_connection, QStringLiteral("SELECT SuiteName FROM TAF200 WHERE BlStyle = :Style ORDER BY ID"),
                                 {{QStringLiteral("Style"), Variant(TemplateStyle)}});
    TemplateSuite = first->IsEmpty() ? QVariant() : QVariant(first->Fields(0).AsString());
}

bool TDocDynamicDefinedControl::HasLayout(TADOConnection& connection, const QString& kind)
{
    // An empty kind is answered without a query. The style must be composed exactly as in SetKind.
    return !kind.isEmpty() && !bills::openRows(connection, QStringLiteral("SELECT ID FROM TAF200 WHERE BlStyle = :Style"),
                                               {{QStringLiteral("Style"), Variant(QStringLiteral("TAM001_") + kind + QStringLiteral("_DEFINED"))}})
                                    ->IsEmpty();
}

// Goes in the order of m_fields, not in that of the layout. A field that the layout doesn't place,
// or whose type has no input, is left out.
std::vector<std::pair<QString, QWidget*>> TDocDynamicDefinedControl::InformationInputs() const
{
    std::vector<std::pair<QString, QWidget*>> out;
    for (const InfoField& f : m_fields)
        if (QWidget* input = m_controls.value(f.no.toUpper())) out.emplace_back(f.no, input);
    return out;
}

void TDocDynamicDefinedControl::Reload()
{
    m_scroll->hide();
    // Must be read before LoadData, which deletes the inputs. With KeepValues set, what was typed
    // is laid over the freshly loaded values at the end.
    const QHash<QString, QString> typed = KeepValues ? TypedDocValues(InformationInputs()) : QHash<QString, QString>();
    // LoadData comes before BuildLayout because it may switch the kind, and with it the template
    // to build from.
    LoadData();
    BuildLayout();
    KeepTypedDocValues(InformationInputs(), typed);
    m_scroll->show();
}

void TDocDynamicDefinedControl::LoadData()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Gives the cursor back on each way out, the early return and an exception included.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    RemoveControls();
    m_master.clear();
    m_masterColumns.clear();
    m_fields.clear();
    m_values.clear();
    auto master = bills::openRows(m_connection, QStringLiteral("SELECT * FROM TAM007 WHERE DocID = :Id"), {{QStringLiteral("Id"), Variant(DocID)}});
    // The column names are gathered even if no row was found. They decide which fields count as
    // fixed ones, so a new document still gets its form, with empty values.
    for (int i = 0; i < master->FieldCount(); ++i) {
        const QString column = master->Fields(i).FieldName().toUpper();
        m_masterColumns << column;
        if (master->IsEmpty() || master->Fields(i).IsNull()) continue;
        // The publish time is cut to the day in the one format that MakeFixedControl parses again;
        // other columns are kept as text.
        m_master.insert(column, column == u"PUBLISHTIME" ? master->Fields(i).AsDateTime().toString(QStringLiteral("yyyy-MM-dd"))
                                                        : master->Fields(i).AsString());
    }
    // The document's own kind has the say; without a kind, the format given.
    const QString docKind = m_master.value(QStringLiteral("KINDNO")).trimmed();
    // Has to happen before the fields are queried, since SetKind changes KindNo. In HostMode the
    // kind set from outside stays.
    if (!HostMode && !docKind.isEmpty() && docKind != KindNo) SetKind(docKind);
    // With a kind, the fields come from the formats linked to it; without one, from FormatNo
    // itself. Both queries return the same four columns, so a single loop reads either.
    auto fields = KindNo.isEmpty()
                      ? bills::openRows(m_connection,
                                        QStringLiteral("SELECT F.FieldNo, F.FieldName, F.FieldType, F.DocFormatKindNo FROM TAM014 F "
                                                       "WHERE F.DocFormatKindNo = :Format ORDER BY F.Sn, F.FieldNo"),
                                        {{QStringLiteral("Format"), Variant(FormatNo)}})
                      : bills::openRows(m_connection,
                                        QStringLiteral("SELECT F.FieldNo, F.FieldName, F.FieldType, F.DocFormatKindNo FROM TAM012 L "
                                                       "INNER JOIN TAM014 F ON F.DocFormatKindNo = L.DocFormatNo "
                                                       "WHERE L.DocKindNo = :Kind AND L.RelevancyType = 1 ORDER BY F.Sn, F.FieldNo"),
                                        {{QStringLiteral("Kind"), Variant(KindNo)}});
    for (fields->First(); !fields->Eof(); fields->Next()) {
        m_fields.append({fields->Fields(0).AsString().trimmed(), fields->Fields(1).AsString(), fields->Fields(2).AsString().trimmed().toUpper()});
        // FormatNo follows the fields found. If they span several formats the last row's stays,
        // and if there are none the earlier FormatNo is kept.
        FormatNo = fields->Fields(3).AsString().trimmed();
    }
    // A new document has no stored values, so m_values stays empty and its inputs start blank.
    if (DocID.isEmpty()) return;
    auto values = bills::openRows(m_connection, QStringLiteral("SELECT FieldNo, FieldValue FROM TAM015 WHERE DocID = :Id"), {{QStringLiteral("Id"), Variant(DocID)}});
    for (values->First(); !values->Eof(); values->Next())
        if (!values->Fields(1).IsNull()) m_values.insert(values->Fields(0).AsString().trimmed().toUpper(), values->Fields(1).AsString());
}

// Empties the base panel. The map is cleared first, so it never points to a deleted widget. The
// web panel is hidden instead of deleted because MakeFixedControl builds it once and uses it
// again.
void TDocDynamicDefinedControl::RemoveControls()
{
    m_controls.clear();
    // Only direct children are listed: deeper ones go with their parents, and listing those too
    // would delete them twice.
    const auto children = m_base->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (child == m_webPanel) {
            child->hide();
            continue;
        }
        delete child;
    }
}

void TDocDynamicDefinedControl::BuildLayout()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // LoadData has done this already during a reload; repeating it lets BuildLayout also run alone
    // without stacking a second set of controls.
    RemoveControls();
    // BuildFromTemplate returns false before it places anything, so the built-in form starts on an
    // empty panel.
    if (!BuildFromTemplate()) BuildDefault();
    // The controls are new and editable, so the last read-only state has to be applied again.
    SetReadOnly(m_readOnly);
}

// Builds the form from the stored template. False when the kind has none or it can't be loaded.
bool TDocDynamicDefinedControl::BuildFromTemplate()
{
    if (TemplateSuite.isNull()) return false;
    print::TDocDefinedFormTemplate layout(&m_connection);
    layout.BlStyle = TemplateStyle;
    if (!layout.LoadTemplateXml(TemplateSuite.toString())) return false;
    ContentWidth = UnitsToPixels(layout.PaperWidth);
    ContentHeight = UnitsToPixels(layout.PaperHeight);
    // The 10 extra pixels leave a margin to the right of the content and below it.
    m_base->resize(ContentWidth + 10, ContentHeight + 10);
    const auto rectOf = [](const print::TElement& e) {
        return QRect(UnitsToPixels(e.Left()), UnitsToPixels(e.Top()), UnitsToPixels(e.GetWidth()), UnitsToPixels(e.GetHeight()));
    };
    // A std::function because the lambda calls itself for nested cells. A cell with a TextRef
    // becomes that field's control, even if it also has text. Any other cell becomes a label if it
    // has text and isn't named AREA. Children are placed in either case, by their own coordinates
    // with nothing added for the parent.
    std::function<void(print::TCellElement&)> place = [&](print::TCellElement& cell) {
        if (!cell.TextRef.trimmed().isEmpty()) PlaceFieldControl(cell.TextRef.trimmed(), rectOf(cell));
        else if (cell.Name.compare(QStringLiteral("AREA"), Qt::CaseInsensitive) != 0 && !cell.TextContent.isEmpty())
            AddCaptionLabel(rectOf(cell), cell.Name, cell.TextContent);
        for (int i = 0; i < cell.ChildCount(); ++i)
            if (auto* child = dynamic_cast<print::TCellElement*>(cell.Child(i))) place(*child);
    };
    for (int i = 0; i < layout.ElementCount(); ++i)
        if (auto* cell = dynamic_cast<print::TCellElement*>(layout.GetElement(i))) place(*cell);
    return true;
}

// Walks the columns of the document table, so a place whose column the table lacks is skipped
// along with its label. Information fields have no place here; they show only in a kind's own
// layout.
void TDocDynamicDefinedControl::BuildDefault()
{
    for (const QString& column : m_masterColumns)
        for (const DefaultPlace& p : DefaultPlaces) {
            if (column != QString::fromLatin1(p.field).toUpper()) continue;
            if (p.caption) AddCaptionLabel(p.label, QString(), QString::fromUtf8(p.caption));
            PlaceFieldControl(QString::fromLatin1(p.field), p.control);
        }
    ContentWidth = DefaultWidth;
    ContentHeight = DefaultHeight;
    m_base->resize(DefaultWidth, DefaultHeight);
}

// Makes the control for one field and registers it. A column of the document table takes
// precedence over an information field of the same name. A name that is neither, or a type without
// an input, leaves the place empty.
void TDocDynamicDefinedControl::PlaceFieldControl(const QString& field, const QRect& rect)
{
    const QString upper = field.toUpper();
    QWidget* control = nullptr;
    if (m_masterColumns.contains(upper)) {
        // In HostMode the fixed fields get no control here and only information fields are placed.
        if (HostMode) return;
        control = MakeFixedControl(upper, rect);
    } else {
        // An information field of the format; a cell naming neither shows nothing.
        for (const InfoField& f : m_fields) {
            if (f.no.toUpper() != upper) continue;
            control = MakeDocValueInput(m_base, m_connection, f.no, f.type);
            if (!control) return;
            control->setToolTip(f.name);
            SetDocValueInputText(control, m_values.value(upper));
            break;
        }
    }
    if (!control) return;
    control->setGeometry(rect);
    // Needed because a child added to a parent already on screen stays hidden otherwise, and
    // because RemoveControls hid the web panel.
    control->show();
    m_controls.insert(upper, control);
}

// Chooses the control for a column of the document table: the web editor for the text, a lookup
// for the three code columns, a check box for the flags, a date input for the publish time and a
// text edit for the rest. The caller sets the geometry.
QWidget* TDocDynamicDefinedControl::MakeFixedControl(const QString& upper, const QRect& rect)
{
    const QString value = m_master.value(upper);
    if (upper == u"TEXT") {
        // Made on first use and kept. Later calls only load the current document's text into the
        // same editor.
        if (!m_webPanel) {
            m_webPanel = new QFrame(m_base);
            m_webPanel->setObjectName(QStringLiteral("PanelWebControl"));
            static_cast<QFrame*>(m_webPanel)->setFrameShape(QFrame::Box);
            auto* inner = new QWidget(m_webPanel);
            inner->setObjectName(QStringLiteral("PanelWebEditor"));
            auto* outer = new QVBoxLayout(m_webPanel);
            outer->setContentsMargins(1, 1, 1, 1);
            outer->addWidget(inner);
            auto* innerLayout = new QVBoxLayout(inner);
            innerLayout->setContentsMargins(0, 0, 0, 0);
            m_editor = new TWebEditor(inner);
            m_editor->setObjectName(QStringLiteral("WebEditor"));
            innerLayout->addWidget(m_editor);
        }
        m_editor->LoadDocumentText(QString(), DocID, m_connection, value);
        return m_webPanel;
    }
    const QString code = value.trimmed();
    if (upper == u"KINDNO" || upper == u"PUBLISHDEPTNO" || upper == u"PUBLISHMANNO") {
        // The code table's lookup, showing the row's name; the kinds' list is filled at once.
        auto* combo = new TvqLookUpComboBox2(m_base);
        combo->setObjectName(QStringLiteral("aldDBLookUpComboBox_") + upper);
        combo->setDispatchCode(upper == u"KINDNO" ? QStringLiteral("TAM001") : upper == u"PUBLISHDEPTNO" ? QStringLiteral("TAF066_1") : QStringLiteral("TAF074"));
        combo->SetValue(code);
        combo->resize(rect.width(), 23);
        return combo;
    }
    if (isBoolColumn(upper)) {
        auto* box = new QCheckBox(m_base);
        box->setObjectName(QStringLiteral("awwCheckBox_") + upper);
        // The flag may arrive as a number or as a word: "1" and "-1" count through toInt, while
        // "True" gives 0 there and is caught by the comparison.
        box->setChecked(value.trimmed().toInt() != 0 || value.trimmed().compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0);
        return box;
    }
    if (upper == u"PUBLISHTIME") {
        auto* date = new QDateEdit(m_base);
        date->setObjectName(QStringLiteral("awwDBDateTimePicker_") + upper);
        date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        // The same "no date" value as in the inputs of information fields, so DocValueInputText
        // returns empty text for a blank publish time.
        date->setMinimumDate(QDate(1900, 1, 1));
        date->setSpecialValueText(QStringLiteral(" "));
        date->setDate(value.isEmpty() ? QDate(1900, 1, 1) : QDate::fromString(value, QStringLiteral("yyyy-MM-dd")));
        return date;
    }
    auto* edit = new QLineEdit(value, m_base);
    const QString name = QStringLiteral("awwDBEdit_") + upper;
    edit->setObjectName(name);
    QWidget* control = edit;
    // A place taller than 50 pixels gets several lines. The built-in form's 23-pixel places stay
    // single-line.
    if (rect.height() > 50) makeMultiLine(edit, control, m_base, name);
    return control;
}

void TDocDynamicDefinedControl::AddCaptionLabel(const QRect& rect, const QString& name, const QString& text)
{
    auto* label = new QLabel(text, m_base);
    // A label without a name is named by its position: left 4 and top 20 give the ending "420".
    label->setObjectName(name.isEmpty() ? QStringLiteral("DocDynamicDefinedControl_%1%2").arg(rect.left()).arg(rect.top()) : name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(rect);
    label->show();
}

// Remembers the state for the next rebuild and applies it to the controls at any depth. Text edits
// become read-only, so their text can still be selected and copied, while choices, dates and boxes
// are disabled.
void TDocDynamicDefinedControl::SetReadOnly(bool on)
{
    m_readOnly = on;
    for (QWidget* w : m_base->findChildren<QWidget*>()) {
        if (w == m_editor) continue;
        if (qobject_cast<TPopupCombo*>(w)) {
            w->setEnabled(!on); // a lookup is chosen from, never typed into
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            // The line edit inside a combo or date input is left alone, as its parent is enabled
            // or disabled as a whole.
            if (!qobject_cast<QComboBox*>(w->parentWidget()) && !qobject_cast<QDateEdit*>(w->parentWidget())) edit->setReadOnly(on);
        } else if (auto* lines = qobject_cast<QPlainTextEdit*>(w)) {
            lines->setReadOnly(on);
        } else if (qobject_cast<QComboBox*>(w) || qobject_cast<QDateEdit*>(w) || qobject_cast<QCheckBox*>(w)) {
            w->setEnabled(!on);
        }
    }
    // The editor is missing until a layout has placed the text once.
    if (m_editor) m_editor->SetEditabled(!on);
}

// Lets the user design the kind's layout, starting from the stored suite or, if there is none or
// it doesn't load, from the form as shown. The template and the builder are locals that the
// designer refers to, so RunDesigner must not return before the designer is done with them.
void TDocDynamicDefinedControl::DesignLayout()
{
    KindLayoutTemplate layout(m_connection, KindNo);
    layout.BlStyle = TemplateStyle;
    const auto fromForm = [this](print::TBillPrintTemplate& t) {
        t.ClearElements();
        t.AddControlElements(m_base, 0, 0);
        // Each input's cell names its field, so that the layout finds it again.
        for (int i = 0; i < t.ElementCount(); ++i) {
            auto* cell = dynamic_cast<print::TCellElement*>(t.GetElement(i));
            if (!cell) continue;
            // A cell is tied to its control by object name. TextRef is what BuildFromTemplate
            // looks for later; the text is cleared so that this document's value doesn't end up in
            // a layout shared by the kind.
            for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it)
                if (it.value()->objectName() == cell->Name) {
                    cell->TextRef = it.key() == u"TEXT" ? QStringLiteral("Text") : fieldName(it.key());
                    cell->TextContent.clear();
                }
        }
        // The inverse of UnitsToPixels: 770 pixels give 20263 units, which come back as 770, so a
        // form isn't resized by being designed and reloaded.
        t.PaperWidth = int(std::lround(double(ContentWidth) * 1000.0 / 38.0));
        t.PaperHeight = int(std::lround(double(ContentHeight) * 1000.0 / 38.0));
        t.AddDefaultBorder();
    };
    TvqPrintDesignForm designer(this);
    designer.SetTemplate(&layout);
    designer.DefaultTemplateBuilder = fromForm;
    if (TemplateSuite.isNull() || !designer.LoadTemplate(TemplateSuite)) fromForm(layout);
    RunDesigner(designer, layout);
    // The designer may have stored or deleted a suite, so the first one is looked up again before
    // the form is rebuilt.
    SetKind(KindNo);
    Reload();
    SetReadOnly(m_readOnly);
}

// Turns the upper-case key of m_controls back into the field's own spelling, "PUBLISHDEPTNO" into
// "PublishDeptNo". Information fields are searched first; a name found in neither list stays in
// upper case.
QString TDocDynamicDefinedControl::fieldName(const QString& upper) const
{
    for (const InfoField& f : m_fields)
        if (f.no.toUpper() == upper) return f.no;
    for (const DefaultPlace& p : DefaultPlaces)
        if (QString::fromLatin1(p.field).toUpper() == upper) return QString::fromLatin1(p.field);
    return upper;
}

// What the field's control shows, as text. A field that isn't on the form gives empty text, the
// same as a blank one; a check box always gives "1" or "0".
QString TDocDynamicDefinedControl::FieldText(const QString& field) const
{
    QWidget* control = FieldControl(field);
    if (!control) return {};
    if (control == m_webPanel) return m_editor ? m_editor->toPlainText() : QString();
    if (auto* box = qobject_cast<QCheckBox*>(control)) return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return DocValueInputText(control);
}

bool TDocDynamicDefinedControl::eventFilter(QObject* watched, QEvent* event)
{
    // Moves by a fixed step of 5 per event, whatever the wheel's delta, and the bar stops at its
    // ends by itself. Returning true keeps the scroll area from scrolling a second time.
    if (event->type() == QEvent::Wheel) {
        auto* bar = m_scroll->verticalScrollBar();
        bar->setValue(bar->value() + (static_cast<QWheelEvent*>(event)->angleDelta().y() < 0 ? 5 : -5));
        return true;
    }
    // A press on the base panel focuses the scroll area, one beside it this control. The event is
    // then passed on as usual.
    if (event->type() == QEvent::MouseButtonPress) (watched == m_base ? static_cast<QWidget*>(m_scroll) : this)->setFocus();
    // Without a PopupMenu, or with another button, the release takes its normal course.
    if (event->type() == QEvent::MouseButtonRelease && PopupMenu) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            PopupMenu->popup(mouse->globalPosition().toPoint());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orvia::modules::documents
