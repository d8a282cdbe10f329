// A made report as one XML document ("ReportData"): what identifies it, its
// pages, the values of its condition controls, its group and total items, its
// tree, its rows, its columns, who made it and its conditions as text. Read
// back, the document shows the report again without running its query.
// Only the condition controls under the query page take values from a
// document, each found by its name and class; rows pass through memory.

#include "framework/forms/reports/TvqReportFormExtend.h"

#include "framework/forms/reports/ReportDocumentXml.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/MessageRoutines.h"
#include "framework/forms/reports/TFrameSelectBox.h"
#include "framework/reports/ActiveReport.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridTitleLook.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <functional>

namespace orvia {

namespace {

// Date pickers are written and read with this one format. Text that doesn't match it is ignored on
// reading and the picker keeps its date, so a change here makes stored dates unreadable.
const QString DateTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
const QColor SavedColumnTitle(214, 224, 255);

QString boolText(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }
bool readBool(const QString& text) { return ReadDocumentBool(text); }
const auto parseDocument = ParseReportDocument;

// The class a condition control is written and found by.
QString controlClass(const QWidget* w)
{
    if (qobject_cast<const QLabel*>(w))
        return QStringLiteral("TLabel");
    if (qobject_cast<const QCheckBox*>(w))
        return QStringLiteral("TCheckBox");
    if (qobject_cast<const QPushButton*>(w))
        return QStringLiteral("TButton");
    // Has to come before the QAbstractSpinBox test below, because QDateTimeEdit derives from that
    // class and would otherwise be written as a spin edit.
    if (qobject_cast<const QDateTimeEdit*>(w))
        return QStringLiteral("TDateTimePicker");
    if (qobject_cast<const TvqLookUpComboBox2*>(w))
        return QStringLiteral("TvqLookUpComboBox2");
    if (qobject_cast<const TvqDBLookUpComboBox2*>(w))
        return QStringLiteral("TvqDBLookUpComboBox2");
    if (qobject_cast<const TvqLookUpTreeView*>(w))
        return QStringLiteral("TvqLookUpTreeView");
    if (qobject_cast<const QLineEdit*>(w))
        return QStringLiteral("TEdit");
    if (qobject_cast<const QAbstractSpinBox*>(w))
        return QStringLiteral("TwwDBSpinEdit");
    if (qobject_cast<const TRadioGroup*>(w))
        return QStringLiteral("TRadioGroup");
    // Other widgets go by their own class name without the namespace, so orvia::TFrameSelectBox
    // would become TFrameSelectBox.
    return QString::fromLatin1(w->metaObject()->className()).section(QStringLiteral("::"), -1);
}

bool isContainerClass(const QString& cls)
{
    static const QStringList leaves{QStringLiteral("TLabel"), QStringLiteral("TCheckBox"), QStringLiteral("TButton"),
                                    QStringLiteral("TDateTimePicker"), QStringLiteral("TvqLookUpComboBox2"),
                                    QStringLiteral("TvqDBLookUpComboBox2"), QStringLiteral("TvqLookUpTreeView"), QStringLiteral("TEdit"),
                                    QStringLiteral("TwwDBSpinEdit"), QStringLiteral("TRadioGroup")};
    return !leaves.contains(cls);
}

// Leaves out widgets whose names start with "qt_", the prefix Qt gives to inner parts such as a
// spin box's line edit. Hidden controls are included.
QList<QWidget*> childControls(const QWidget* parent)
{
    QList<QWidget*> out;
    for (QObject* o : parent->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->objectName().startsWith(QStringLiteral("qt_")))
            out << w;
    return out;
}

// The height is passed in because the query page is written with ConditionHostHeight instead of
// the tab widget's own height. Call it right after the start element: the stream writer takes
// attributes only before any content.
void writeGeometry(QXmlStreamWriter& xml, const QString& cls, const QWidget* w, int height)
{
    xml.writeAttribute(QStringLiteral("ClassName"), cls);
    xml.writeAttribute(QStringLiteral("Left"), QString::number(w->x()));
    xml.writeAttribute(QStringLiteral("Top"), QString::number(w->y()));
    xml.writeAttribute(QStringLiteral("Width"), QString::number(w->width()));
    xml.writeAttribute(QStringLiteral("Height"), QString::number(height));
    xml.writeAttribute(QStringLiteral("Visible"), boolText(!w->isHidden()));
}

// Writes one control as an element and goes down into whatever is not a known input class. Text is
// collected and written last, since the branches still add attributes or child elements before it.
void writeControl(QXmlStreamWriter& xml, QWidget* w)
{
    const QString cls = controlClass(w);
    // An unnamed control is written under its class, for example TCheckBox. findCondition relies
    // on exactly this when it finds no match by name.
    xml.writeStartElement(w->objectName().isEmpty() ? cls : w->objectName());
    writeGeometry(xml, cls, w, w->height());
    QString text;
    if (auto* label = qobject_cast<QLabel*>(w)) {
        text = label->text();
    } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
        xml.writeAttribute(QStringLiteral("Checked"), boolText(box->isChecked()));
        text = box->text();
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
        text = button->text();
    } else if (auto* picker = qobject_cast<QDateTimeEdit*>(w)) {
        xml.writeAttribute(QStringLiteral("DateFormat"), QStringLiteral("0"));
        xml.writeAttribute(QStringLiteral("DisplayFormat"), picker->displayFormat());
        text = picker->dateTime().toString(DateTimeFormat);
    } else if (auto* combo = qobject_cast<TvqLookUpComboBox2*>(w)) {
        text = combo->Values();
    } else if (auto* dbCombo = qobject_cast<TvqDBLookUpComboBox2*>(w)) {
        text = dbCombo->CurrentValue();
    } else if (auto* tree = qobject_cast<TvqLookUpTreeView*>(w)) {
        // The checked IDs are what restoreControl reads back; the element's text carries just the
        // readable form.
        xml.writeAttribute(QStringLiteral("ViewValues"), tree->GetCheckedIDs());
        text = tree->CheckedText();
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        text = edit->text();
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
        text = spin->text();
    } else if (auto* radio = qobject_cast<TRadioGroup*>(w)) {
        xml.writeAttribute(QStringLiteral("ItemIndex"), QString::number(radio->ItemIndex()));
        for (const QString& item : radio->Items())
            xml.writeTextElement(QStringLiteral("Item"), item);
    } else {
        for (QWidget* child : childControls(w))
            writeControl(xml, child);
    }
    if (!text.isEmpty())
        xml.writeCharacters(text);
    xml.writeEndElement();
}

// The condition control under `parent` the element names: by name and class,
// or the first unnamed one of the element's class.
QWidget* findCondition(QWidget* parent, const TXmlNode& element)
{
    const QString cls = element.Attr(QStringLiteral("ClassName"));
    const QList<QWidget*> all = parent->findChildren<QWidget*>();
    // Searches all descendants, so a control is found even if it now sits in another container
    // below the parent. Name and class must both match, which keeps a value from reaching a
    // control of another kind.
    for (QWidget* w : all)
        if (w->objectName() == element.Name && controlClass(w) == cls)
            return w;
    for (QWidget* w : all)
        if (w->objectName().isEmpty() && controlClass(w) == element.Name)
            return w;
    return nullptr;
}

// Puts a stored value back into the matching control. Position, size and visibility in the element
// are not applied. An element without a match is dropped together with its children.
void restoreControl(const TXmlNode& element, QWidget* parent)
{
    QWidget* w = findCondition(parent, element);
    if (!w)
        return;
    const QString& text = element.Text;
    if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setText(text);
    } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
        box->setChecked(readBool(element.Attr(QStringLiteral("Checked"))));
        box->setText(text);
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
        button->setText(text);
    } else if (auto* picker = qobject_cast<QDateTimeEdit*>(w)) {
        // Text that is no valid date leaves the picker at its present value, while the display
        // format below is still taken over.
        const QDateTime at = QDateTime::fromString(text, DateTimeFormat);
        if (at.isValid())
            picker->setDateTime(at);
        if (const QString format = element.Attr(QStringLiteral("DisplayFormat")); !format.isEmpty())
            picker->setDisplayFormat(format);
    } else if (auto* combo = qobject_cast<TvqLookUpComboBox2*>(w)) {
        combo->SetValues(text);
    } else if (auto* dbCombo = qobject_cast<TvqDBLookUpComboBox2*>(w)) {
        dbCombo->SetValueToField(text);
    } else if (auto* tree = qobject_cast<TvqLookUpTreeView*>(w)) {
        tree->ClearChecks();
        tree->SetCheckedIDs(element.Attr(QStringLiteral("ViewValues")));
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setText(text);
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
        // QAbstractSpinBox has no public way to set its text, so the text goes into its inner line
        // edit and interpretText() then turns it into the value.
        if (QLineEdit* line = spin->findChild<QLineEdit*>())
            line->setText(text);
        spin->interpretText();
    } else if (auto* radio = qobject_cast<TRadioGroup*>(w)) {
        radio->setItemIndex(element.Attr(QStringLiteral("ItemIndex")).toInt());
    } else {
        for (const auto& child : element.Children) {
            try {
                // The container just found becomes the parent for its children, so the same name
                // in another container isn't picked up by mistake.
                restoreControl(*child, w);
            } catch (const std::exception&) {
                // one control that cannot take its value leaves the others to theirs
            }
        }
    }
}

QString aggregateClass(const TVariant& v) { return v.ClassType(); }

// Writes a node and, depth first, what lies below it. For report items it moves the cursor of
// `rows` to read their IDs, so the caller has to keep and restore the position. A null `rows`
// gives ID2 as -1 for them.
void writeNode(QXmlStreamWriter& xml, TRecordNode* node, TDataSet* rows, int aggregates)
{
    xml.writeStartElement(QStringLiteral("ReportItem"));
    auto* item = dynamic_cast<TReportItem*>(node);
    // The report item test comes first, so a node is written as an item or as a group, not as
    // both.
    auto* group = item ? nullptr : dynamic_cast<TGroupNode*>(node);
    xml.writeAttribute(QStringLiteral("Class"), item ? QStringLiteral("TReportItem") : group ? QStringLiteral("TGroupNode") : QStringLiteral("TRecordNode"));
    xml.writeAttribute(QStringLiteral("Index"), QString::number(node->Index));
    xml.writeAttribute(QStringLiteral("ID"), QString::number(node->ID));
    xml.writeAttribute(QStringLiteral("Expanded"), boolText(node->Expanded));
    xml.writeAttribute(QStringLiteral("Visible"), boolText(node->Visible));
    // -1 stands for a node without a row.
    xml.writeAttribute(QStringLiteral("bookmark"), QString::number(node->Bookmark ? node->Bookmark.row : -1));
    if (group) {
        xml.writeAttribute(QStringLiteral("FKey"), TGroupNode::KeyText(group->Value));
        xml.writeAttribute(QStringLiteral("FLen"), QString::number(aggregates));
        // One attribute for each total item, numbered from 0: two totals give FLen 2 with value0
        // and value1.
        for (int i = 0; i < aggregates; ++i)
            xml.writeAttribute(QStringLiteral("value%1").arg(i), group->GetValue(i).toString());
    }
    if (item) {
        xml.writeAttribute(QStringLiteral("ReportItemNo"), item->ReportItemNo);
        xml.writeAttribute(QStringLiteral("ReportItemName"), item->ReportItemName);
        xml.writeAttribute(QStringLiteral("SpaceLevel"), QString::number(item->SpaceLevel));
        xml.writeAttribute(QStringLiteral("Direction"), QString::number(item->Direction));
        int rowId = -1;
        // The row's ID is stored next to the bookmark because a row number means nothing in a data
        // set that is filled anew; restoreItem finds the row again by this ID.
        if (rows && node->Bookmark && rows->BookmarkValid(node->Bookmark)) {
            rows->GotoBookmark(node->Bookmark);
            if (const TField* id = rows->FindField(QStringLiteral("ID")))
                rowId = id->AsInteger();
        }
        xml.writeAttribute(QStringLiteral("ID2"), QString::number(rowId));
    }
    // Where a group has a child index, its order is followed instead of the order of the child
    // list.
    if (group && group->ChildIndex.Count() > 0) {
        for (int i = 0; i < group->ChildIndex.Count(); ++i)
            writeNode(xml, group->ChildIndex.Node(i), rows, aggregates);
    } else if (group || item) {
        for (int i = 0; i < node->ChildCount(); ++i) {
            TRecordNode* child = node->Child(i);
            // Groups and items recurse. A plain record is a leaf here and gets a short element
            // without bookmark or values.
            if (child->IsGroup() || dynamic_cast<TReportItem*>(child)) {
                writeNode(xml, child, rows, aggregates);
            } else {
                xml.writeStartElement(QStringLiteral("ReportItem"));
                xml.writeAttribute(QStringLiteral("Class"), QStringLiteral("TRecordNode"));
                xml.writeAttribute(QStringLiteral("Index"), QString::number(child->Index));
                xml.writeAttribute(QStringLiteral("ID"), QString::number(child->ID));
                xml.writeAttribute(QStringLiteral("Expanded"), boolText(child->Expanded));
                xml.writeAttribute(QStringLiteral("Visible"), boolText(child->Visible));
                xml.writeEndElement();
            }
        }
    }
    xml.writeEndElement();
}

// The item tree of a restored statement, its bookmarks found by the rows' "ID".
void restoreItem(TReportItem& item, const TXmlNode& element, TDataSet& rows)
{
    item.Index = element.Attr(QStringLiteral("Index")).toInt();
    item.ID = element.Attr(QStringLiteral("ID")).toInt();
    item.Expanded = readBool(element.Attr(QStringLiteral("Expanded")));
    item.Visible = readBool(element.Attr(QStringLiteral("Visible")));
    item.ReportItemNo = element.Attr(QStringLiteral("ReportItemNo"));
    item.ReportItemName = element.Attr(QStringLiteral("ReportItemName"));
    item.SpaceLevel = element.Attr(QStringLiteral("SpaceLevel")).toInt();
    item.Direction = element.Attr(QStringLiteral("Direction")).toInt();
    // The root item belongs to the report and is filled again in place, so a bookmark left from
    // earlier rows has to be cleared before the lookup.
    item.Bookmark = TBookmark();
    const int rowId = element.Attr(QStringLiteral("ID2")).toInt();
    // -1 was written for an item without a row, so nothing is looked up. Otherwise Locate moves
    // the cursor to the row, and the bookmark is taken from there.
    if (rowId != -1 && rows.Locate(QStringLiteral("ID"), {Variant(rowId)}))
        item.Bookmark = rows.GetBookmark();
    // Children go to the front: the last written is added first.
    for (auto it = element.Children.rbegin(); it != element.Children.rend(); ++it) {
        // Only statement items are rebuilt; record and group elements are passed over.
        if ((*it)->Name != u"ReportItem" || (*it)->Attr(QStringLiteral("Class")) != u"TReportItem")
            continue;
        auto child = std::make_unique<TReportItem>();
        // The reference returned by AddChild is used from here on, because the pointer has given
        // up the child. Stored children A, B, C are added as C, B, A and so stand as A, B, C.
        TReportItem& added = static_cast<TReportItem&>(item.AddChild(std::move(child)));
        restoreItem(added, **it, rows);
    }
}

} // namespace

// Writes the whole document into `out`, replacing its content. LoadReportXml finds the sections
// and attributes by name, so a name changed here has to change there too. Without pages, or
// without an active one, the sections are still written, with empty or default content.
void TvqReportFormExtend::BuildReportXml(QString& out)
{
    ReadAllRows();
    out.clear();
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument(QStringLiteral("1.0"));
    xml.writeStartElement(QStringLiteral("ReportData"));

    xml.writeStartElement(QStringLiteral("Title"));
    // The key that ties a document to its kind of report: LoadReportXml refuses one whose BlKindNo
    // differs from the form's PrintStyle().
    xml.writeAttribute(QStringLiteral("BlKindNo"), PrintStyle());
    xml.writeAttribute(QStringLiteral("BlKindName"), Caption());
    xml.writeCharacters(SavedReportName);
    xml.writeEndElement();

    TPageRecord* active = Pages ? Pages->GetActivePage() : nullptr;
    xml.writeStartElement(QStringLiteral("Page"));
    xml.writeAttribute(QStringLiteral("Class"), QStringLiteral("分页列表"));
    if (Pages)
        for (const auto& page : Pages->Records) {
            xml.writeStartElement(QStringLiteral("PageDetail"));
            xml.writeAttribute(QStringLiteral("ReportType"), QString::number(page->Kind));
            xml.writeAttribute(QStringLiteral("FilterCondition"), page->Filter);
            xml.writeAttribute(QStringLiteral("Active"), boolText(page.get() == active));
            xml.writeCharacters(page->Caption);
            xml.writeEndElement();
        }
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("Filte"));
    xml.writeAttribute(QStringLiteral("Class"), QStringLiteral("过滤条件列表"));
    xml.writeStartElement(QStringLiteral("TabSheet1"));
    // The query page's height is taken from ConditionHostHeight, which the folding code keeps, and
    // not from the tab widget as it stands.
    writeGeometry(xml, controlClass(pcTop), pcTop, ConditionHostHeight);
    for (QWidget* child : childControls(TabSheet1))
        writeControl(xml, child);
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("PanelRefresh"));
    writeGeometry(xml, controlClass(PanelRefresh), PanelRefresh, PanelRefresh->height());
    for (QWidget* child : childControls(PanelRefresh))
        writeControl(xml, child);
    xml.writeEndElement();
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("Group"));
    xml.writeAttribute(QStringLiteral("GroupString"), Pages ? Pages->GroupFieldList : QString());
    xml.writeAttribute(QStringLiteral("Class"), QStringLiteral("汇总条件列表"));
    // The selected items come first, in the order SelectedItems gives, and the unselected ones
    // follow. On loading they are selected in document order, so this order carries over.
    std::vector<TSelectItem*> items = GroupItems.SelectedItems();
    for (int i = 0; i < GroupItems.Count(); ++i)
        if (!GroupItems.Item(i).Selected())
            items.push_back(&GroupItems.Item(i));
    for (const TSelectItem* item : items) {
        xml.writeStartElement(QStringLiteral("GroupItems"));
        xml.writeAttribute(QStringLiteral("MultiDim"), boolText(item->MultiDim));
        xml.writeAttribute(QStringLiteral("Selected"), boolText(item->Selected()));
        xml.writeAttribute(QStringLiteral("CodeField"), item->FieldName);
        xml.writeAttribute(QStringLiteral("NameField"), item->NameField);
        xml.writeAttribute(QStringLiteral("Depth"), QString::number(item->Depth));
        xml.writeAttribute(QStringLiteral("OffIndex"), QString::number(item->OffIndex));
        xml.writeAttribute(QStringLiteral("TagName"), item->TagName);
        xml.writeAttribute(QStringLiteral("RootValue"), item->RootValue);
        xml.writeAttribute(QStringLiteral("Visible"), boolText(item->Visible));
        xml.writeAttribute(QStringLiteral("GroupIndex"), QString::number(item->GroupIndex));
        xml.writeAttribute(QStringLiteral("Level"), QString::number(item->Level));
        xml.writeAttribute(QStringLiteral("Fixed"), boolText(item->Fixed));
        xml.writeAttribute(QStringLiteral("Tag"), QString::number(item->Tag));
        xml.writeAttribute(QStringLiteral("IsDateGroup"), boolText(item->IsDateGroup));
        QStringList checked;
        // With periods 0 and 2 checked the attribute reads "0,2". An item that is not selected, or
        // whose Depth is -1, gets an empty list.
        if (item->Depth != -1 && item->Selected())
            for (int p = 0; p <= TSelectItem::MaxDepth; ++p)
                if (item->GetPeriodChecked(p))
                    checked << QString::number(p);
        xml.writeAttribute(QStringLiteral("LevelChecked"), checked.join(QLatin1Char(',')));
        xml.writeCharacters(item->Caption);
        xml.writeEndElement();
    }
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("Total"));
    xml.writeAttribute(QStringLiteral("Class"), QStringLiteral("统计条件列表"));
    for (int i = 0; i < TotalItems.Count(); ++i) {
        const TVariant& v = TotalItems.At(i);
        xml.writeStartElement(QStringLiteral("TotalItem"));
        xml.writeAttribute(QStringLiteral("CollectField"), v.CollectField);
        xml.writeAttribute(QStringLiteral("EffectField"), v.EffectField);
        xml.writeAttribute(QStringLiteral("CheckIfsum"), boolText(v.CheckIfsum));
        xml.writeAttribute(QStringLiteral("ClassType"), aggregateClass(v));
        // A division also needs the two fields it is made from, which other total items do not
        // have.
        if (const auto* division = dynamic_cast<const TDivisionVariant*>(&v)) {
            xml.writeAttribute(QStringLiteral("SumField"), division->SumField);
            xml.writeAttribute(QStringLiteral("NumField"), division->NumField);
        }
        xml.writeCharacters(v.EffectField);
        xml.writeEndElement();
    }
    xml.writeEndElement();

    TReportRecordNode* node = active ? active->Node.get() : nullptr;
    TReportData* data = node ? node->ReportData() : nullptr;
    const bool formatted = active && active->Kind == 1;
    // A formatted page (Kind 1) has rows of its own; other pages show the shared ResultDataset.
    // LoadStoredRows makes the same split by Kind when it puts the rows back.
    TDataSet* rows = formatted && data ? data->Rows : static_cast<TDataSet*>(&ResultDataset);
    xml.writeStartElement(QStringLiteral("GroupData"));
    xml.writeAttribute(QStringLiteral("Class"), QStringLiteral("报表汇总数据"));
    if (data && data->GetRoot()) {
        // writeNode moves the cursor of a formatted page's rows while it reads their IDs, so the
        // place is noted here and taken up again afterwards if it is still valid.
        const TBookmark at = rows && rows->Active() ? rows->GetBookmark() : TBookmark();
        // Group pages pass null for the rows: the loader rebuilds their tree from the rows and the
        // group fields and needs no row IDs.
        writeNode(xml, data->GetRoot(), formatted ? rows : nullptr, TotalItems.Count());
        if (rows && rows->Active() && rows->BookmarkValid(at))
            rows->GotoBookmark(at);
    }
    xml.writeEndElement();

    // The rows the page shows, through its filter, in the persisted-recordset form.
    xml.writeStartElement(QStringLiteral("DetailData"));
    xml.writeAttribute(QStringLiteral("Class"), QStringLiteral("报表明细数据"));
    xml.writeStartElement(QStringLiteral("DataSet"));
    QByteArray bytes;
    if (rows && rows->Active()) {
        TClientDataSet shown;
        const QString oldFilter = rows->Filter();
        const bool wasFiltered = rows->Filtered();
        // A formatted page's rows are copied whole. Other pages share one data set, so the active
        // page's filter picks out the rows that belong to it.
        const QString pageFilter = formatted || !active ? QString() : active->Filter;
        rows->SetFilter(pageFilter);
        rows->SetFiltered(!pageFilter.isEmpty());
        rows->CopyToDataSet(shown);
        // Filtering is switched off before the old text goes back and gets its former state last,
        // so the data set ends up filtered exactly as it was found.
        rows->SetFiltered(false);
        rows->SetFilter(oldFilter);
        rows->SetFiltered(wasFiltered);
        bytes = shown.SaveToBytes();
    }
    // Hex keeps binary data within plain attribute text at two characters a byte; a byte of 31
    // becomes "1F". Without an active data set the attribute is empty, and LoadStoredRows then
    // leaves the page alone.
    xml.writeAttribute(QStringLiteral("Data"), QString::fromLatin1(bytes.toHex().toUpper()));
    xml.writeEndElement();
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("VisibleCol"));
    xml.writeAttribute(QStringLiteral("Class"), QStringLiteral("显示列列表"));
    QStringList shownColumns;
    TDBGridColumns& columns = ReportList->Columns();
    // Columns without a field have no name to be found by later, so they are left out of the list.
    for (int i = 0; i < columns.Count(); ++i)
        if (columns[i].Visible() && !columns[i].FieldName().isEmpty())
            shownColumns << columns[i].FieldName();
    xml.writeAttribute(QStringLiteral("FieldList"), shownColumns.join(QLatin1Char(',')));
    // Every field is written, hidden ones too, and in the grid's order: RestoreStoredColumns
    // numbers the fields by their place in this list.
    for (int i = 0; i < GridConnect.FieldCount(); ++i) {
        const TField& f = GridConnect.Fields(i);
        const TColumn* column = columns.FindColumnByField(f.FieldName());
        // The prefix makes the element name start with a letter whatever the field is called. The
        // loader goes by the FieldName attribute.
        xml.writeStartElement(QStringLiteral("TempFName_") + f.FieldName());
        xml.writeAttribute(QStringLiteral("FieldName"), f.FieldName());
        xml.writeAttribute(QStringLiteral("DisplayLabel"), f.DisplayLabel());
        xml.writeAttribute(QStringLiteral("Visible"), boolText(f.Visible()));
        // -1 marks a hidden field or one without a grid column.
        xml.writeAttribute(QStringLiteral("ColTag"), QString::number(f.Visible() && column ? int(column->Tag()) : -1));
        xml.writeEndElement();
    }
    xml.writeEndElement();

    TvqDM* dm = DataModule();
    xml.writeStartElement(QStringLiteral("ExtraInf"));
    xml.writeAttribute(QStringLiteral("RecManName"), dm ? dm->LoginInfo.HandlerNm : QString());
    xml.writeAttribute(QStringLiteral("RecDataTime"), BusinessClock::today().toString(QStringLiteral("yyyy-MM-dd")));
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("QueryText"));
    xml.writeAttribute(QStringLiteral("Class"), QStringLiteral("查询条件文本信息"));
    for (int g = 0; g < QueryGroups.GetGroupCount(); ++g) {
        // Placeholder captions stand for no real condition. A real group is written even when its
        // text is empty; the loader skips those.
        if (TControlGroup::IsPlaceholder(QueryGroups.GetCaption(g)))
            continue;
        xml.writeStartElement(QStringLiteral("QueryDetail"));
        xml.writeAttribute(QStringLiteral("QueryTitle"), QueryGroups.GetCaption(g));
        xml.writeAttribute(QStringLiteral("QueryCondition"), QueryGroups.GetConditionText(3, g));
        xml.writeEndElement();
    }
    xml.writeEndElement();

    xml.writeEndElement();
    xml.writeEndDocument();
}

// Runs inside the row building hook of LoadStoredRows. It hands the stored rows to the report and
// then strips RestoreData down to nothing, fields and definitions included, so that the next
// document can bring another structure. The stripping happens even when there was nothing to copy.
void TvqReportFormExtend::CopyRestoredRows(TActiveReport& report)
{
    if (report.Rows && RestoreData.Active())
        RestoreData.CopyToDataSet(*report.Rows);
    RestoreData.Close();
    // Taken from the end until none is left, so no index shifts under the loop.
    while (RestoreData.FieldCount() > 0)
        RestoreData.RemoveField(RestoreData.Fields(RestoreData.FieldCount() - 1));
    RestoreData.FieldDefs().Clear();
}

// Rebuilds the report from a document in dependent steps: kind check, conditions, group items,
// condition labels, rows, columns. An empty text does nothing. A failure ends in a message box,
// and the steps done before it keep their effect.
void TvqReportFormExtend::LoadReportXml(const QString& text)
{
    if (text.isEmpty())
        return;
    try {
        pnlClient->show();
        const std::unique_ptr<TXmlNode> doc = parseDocument(text);
        const TXmlNode* title = doc->Child(QStringLiteral("Title"));
        // Checked before any condition or row is touched, so a document of another report kind
        // leaves those as they were. A missing title counts as the wrong kind.
        if (!title || title->Attr(QStringLiteral("BlKindNo")) != PrintStyle())
            throw Exception(QStringLiteral("不能打开文件,你选择的文件不是") + Caption() + QStringLiteral("的报表"));
        SavedReportName = title->Text;

        if (const TXmlNode* filters = doc->Child(QStringLiteral("Filte")))
            if (const TXmlNode* page = filters->Child(TabSheet1->objectName()))
                for (const auto& element : page->Children) {
                    try {
                        // Caught for each control, since the handler around the whole load would
                        // give up the rows and columns as well.
                        restoreControl(*element, TabSheet1);
                    } catch (const std::exception&) {
                        // the next condition is restored all the same
                    }
                }

        if (const TXmlNode* group = doc->Child(QStringLiteral("Group"))) {
            for (const auto& entry : group->Children) {
                if (entry->Name != u"GroupItems")
                    continue;
                const QString code = entry->Attr(QStringLiteral("CodeField"));
                TSelectItem* item = GroupItems.Find(code);
                if (!item)
                    break; // the chooser no longer knows it: the rest is left as it is
                item->MultiDim = readBool(entry->Attr(QStringLiteral("MultiDim")));
                const bool selected = readBool(entry->Attr(QStringLiteral("Selected")));
                // A selected item is deselected first, so that each stored selection is made
                // afresh and in document order.
                if (item->Selected())
                    item->SetSelected(false);
                item->SetSelected(selected);
                item->NameField = entry->Attr(QStringLiteral("NameField"));
                // Depth and selection have to be in place before the periods are checked below,
                // because that step tests both.
                item->SetPeriodCount(entry->Attr(QStringLiteral("Depth")).toInt());
                item->OffIndex = entry->Attr(QStringLiteral("OffIndex")).toInt();
                item->TagName = entry->Attr(QStringLiteral("TagName"));
                item->RootValue = entry->Attr(QStringLiteral("RootValue"));
                item->Visible = readBool(entry->Attr(QStringLiteral("Visible")));
                item->GroupIndex = entry->Attr(QStringLiteral("GroupIndex")).toInt();
                item->Level = entry->Attr(QStringLiteral("Level")).toInt();
                item->Fixed = readBool(entry->Attr(QStringLiteral("Fixed")));
                item->Tag = entry->Attr(QStringLiteral("Tag")).toInt();
                item->Caption = entry->Text;
                // A document without this attribute falls back on the field name: a code that
                // contains E_D_ is taken as a date group.
                item->IsDateGroup = entry->Has(QStringLiteral("IsDateGroup")) ? readBool(entry->Attr(QStringLiteral("IsDateGroup")))
                                                                               : code.contains(QStringLiteral("E_D_"));
                const QString levels = entry->Attr(QStringLiteral("LevelChecked"));
                if (!levels.isEmpty() && item->Depth != -1 && item->Selected())
                    for (const QString& level : levels.split(QLatin1Char(','), Qt::SkipEmptyParts))
                        item->SetPeriodChecked(level.toInt(), true);
            }
            // The items were changed behind the chooser's back, so its lists are filled again once
            // after the loop.
            frmSelectBox->RefreshLists();
        }

        // The conditions the report was made with, three to a row, a line below.
        for (QWidget* old : VQ_2_pnlQueryCondition->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            delete old;
        int bottom = 0, n = 0;
        if (const TXmlNode* query = doc->Child(QStringLiteral("QueryText")))
            for (const auto& detail : query->Children) {
                const QString condition = detail->Attr(QStringLiteral("QueryCondition"));
                // An empty condition takes no place in the layout, because n counts only the
                // labels made.
                if (condition.isEmpty())
                    continue;
                auto* label = new QLabel(detail->Attr(QStringLiteral("QueryTitle")) + QStringLiteral("：") + condition, VQ_2_pnlQueryCondition);
                label->setToolTip(condition);
                label->adjustSize();
                // The fifth label has n = 4, so column 1 and row 1, and stands at x 325, y 35.
                label->move((n % 3) * 320 + 5, (n / 3) * 25 + 10);
                label->show();
                bottom = label->y() + label->height();
                ++n;
            }
        if (n > 0) {
            auto* line = new QFrame(VQ_2_pnlQueryCondition);
            line->setObjectName(QStringLiteral("QueryConditionLine"));
            // The line is far wider than needed so that it spans the panel at any width. With the
            // last label ending at 50 it lies at 58, and the panel height of 59 just takes in its
            // one pixel.
            line->setGeometry(0, bottom + 8, 10000, 1);
            line->setStyleSheet(QStringLiteral("background: rgb(80, 110, 170);")); // 11169360 as a colour
            line->show();
            VQ_2_pnlQueryCondition->setFixedHeight(bottom + 9);
        }
        VQ_2_pnlQueryCondition->setVisible(n > 0);

        // Has to run before the columns are restored: loading the rows replaces the fields whose
        // labels, order and visibility are set next.
        LoadStoredRows(*doc);

        if (const TXmlNode* visible = doc->Child(QStringLiteral("VisibleCol")))
            RestoreStoredColumns(*visible);

        if (const TXmlNode* extra = doc->Child(QStringLiteral("ExtraInf"))) {
            StoredReportMaker = extra->Attr(QStringLiteral("RecManName"));
            StoredReportDate = QDate::fromString(extra->Attr(QStringLiteral("RecDataTime")), QStringLiteral("yyyy-MM-dd"));
        }
        StartColumnWidthTimer();
    } catch (const Exception& e) {
        ShowMsgBox(QApplication::activeWindow() ? QApplication::activeWindow() : this, e.message(), QStringLiteral("提示"), MB_OK, 0);
    } catch (const std::exception& e) {
        // what() gives bytes in the local encoding, unlike message() above, so it is converted
        // before it is shown.
        ShowMsgBox(QApplication::activeWindow() ? QApplication::activeWindow() : this, QString::fromLocal8Bit(e.what()),
                   QStringLiteral("提示"), MB_OK, 0);
    }
}

// The stored rows into the active page: a group page's tree rebuilt over them,
// a formatted page's items over its period columns; none for a page without rows.
void TvqReportFormExtend::LoadStoredRows(const TXmlNode& doc)
{
    // The rows go into the page that is active now; the page list in the document is not consulted
    // here.
    TPageRecord* active = Pages ? Pages->GetActivePage() : nullptr;
    const TXmlNode* detail = doc.Child(QStringLiteral("DetailData"));
    const TXmlNode* dataSet = detail ? detail->Child(QStringLiteral("DataSet")) : nullptr;
    // A missing section or attribute ends as an empty array, and then nothing on the page is
    // changed.
    const QByteArray bytes = QByteArray::fromHex(dataSet ? dataSet->Attr(QStringLiteral("Data")).toLatin1() : QByteArray());
    if (active && !bytes.isEmpty()) {
        Pages->Grouped.reset(); // the stored rows are every row
        const TXmlNode* group = doc.Child(QStringLiteral("Group"));
        const QString groupString = group ? group->Attr(QStringLiteral("GroupString")) : QString();
        if (active->Kind == 1) {
            RestoreData.LoadFromBytes(bytes);
            TReportRecordNodeActive* node = active->ActiveNode();
            const TXmlNode* tree = doc.Child(QStringLiteral("GroupData"));
            const TXmlNode* rootItem = tree ? tree->Child(QStringLiteral("ReportItem")) : nullptr;
            const auto previous = node->OnBuildRows;
            // For this one build the hook fills the report from the document instead of its usual
            // source. It holds a pointer into the document, which lasts only as long as the load,
            // so the previous hook has to be back on both ways out.
            node->OnBuildRows = [this, rootItem](TActiveReport& report, int) {
                // The period columns as the heir sets them, so that the grid takes the rows' values.
                report.DateColumns.Clear();
                // Without both ends of the period there is nothing to derive columns from, and the
                // list stays empty.
                if (report.PeriodStart.serial() != 0 && report.PeriodEnd.serial() != 0)
                    report.DateColumns.AddPeriodColumns(report.PeriodEnd, report.PeriodStart);
                // The rows have to be in the report before the items are restored, because
                // restoreItem looks up each item's row in them by ID.
                CopyRestoredRows(report);
                // The root is reused, so children of an earlier build would otherwise stand beside
                // the restored ones.
                report.RootItem.ClearChildren();
                if (rootItem && report.Rows)
                    restoreItem(report.RootItem, *rootItem, *report.Rows);
                report.ItemCount = report.Rows ? report.Rows->RecordCount() : 0;
            };
            try {
                Pages->BuildPages();
            } catch (...) {
                // The error still reaches LoadReportXml, which shows it; only the hook is put back
                // here.
                node->OnBuildRows = previous;
                throw;
            }
            node->OnBuildRows = previous;
        } else {
            active->Node->GroupFields = groupString;
            // Closed and stripped of fields and definitions first, so that the structure comes
            // from the stored bytes and not from the last query.
            ResultDataset.Close();
            while (ResultDataset.FieldCount() > 0)
                ResultDataset.RemoveField(ResultDataset.Fields(ResultDataset.FieldCount() - 1));
            ResultDataset.FieldDefs().Clear();
            ResultDataset.LoadFromBytes(bytes);
            // The group list is kept in the page node, the page set and the form; all three have
            // to agree before the pages are built.
            Pages->GroupFieldList = groupString;
            GroupFieldList = groupString;
            // Off just while BuildPages runs. Both ways out set it to true, whatever it was
            // before.
            Pages->RefreshGroupList = false;
            try {
                Pages->BuildPages();
            } catch (...) {
                Pages->RefreshGroupList = true;
                throw;
            }
            Pages->RefreshGroupList = true;
        }
        // Already true when AfterQuery runs, and set only after the pages were built without an
        // error.
        StoredDataLoaded = true;
        AfterQuery(ResultDataset);
        // A page whose build gave no root has nothing to show and is skipped.
        if (TReportRecordNode* node = Pages->GetActiveNode(); node && node->Root())
            node->ShowPage();
    }
}

// The grid's fields and columns as they were shown, a field that is gone skipped.
void TvqReportFormExtend::RestoreStoredColumns(const TXmlNode& visible)
{
    TDBGridColumns& columns = ReportList->Columns();
    // Counts only the fields that were found, so a missing one leaves no gap: stored A, B, C
    // without B puts A at 0 and C at 1.
    int position = 0;
    for (const auto& entry : visible.Children) {
        TField* f = GridConnect.FindField(entry->Attr(QStringLiteral("FieldName")));
        if (!f)
            continue;
        f->SetDisplayLabel(entry->Attr(QStringLiteral("DisplayLabel")));
        f->SetVisible(readBool(entry->Attr(QStringLiteral("Visible"))));
        f->SetIndex(position++);
        // The tag is restored for visible fields alone; hidden ones were stored with -1, which
        // says nothing about their column.
        if (f->Visible())
            if (TColumn* column = columns.FindColumnByField(f->FieldName()))
                column->SetTag(entry->Attr(QStringLiteral("ColTag")).toInt());
    }
    const QStringList shown = visible.Attr(QStringLiteral("FieldList")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (int i = 0; i < columns.Count(); ++i) {
        // The stored list has the last word on columns: whatever it doesn't name is hidden,
        // including columns added since. Letter case in field names makes no difference.
        columns[i].SetVisible(shown.contains(columns[i].FieldName(), Qt::CaseInsensitive));
        // Only a positive tag colours the title; the -1 stored for fields without a column does
        // not.
        if (columns[i].Tag() > 0)
            SetTitleColor(*ReportList, columns[i].FieldName(), SavedColumnTitle);
    }
}

} // namespace orvia
