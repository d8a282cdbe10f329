#include "framework/controls/ControlRoutines.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/grid/DBGrid.h"

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>
#include <QXmlStreamWriter>

namespace orvia {

QWidget* FindParentByClass(const QWidget* control, const QMetaObject& cls)
{
    if (!control)
        return nullptr;
    for (QWidget* p = control->parentWidget(); p; p = p->parentWidget())
        if (p->metaObject()->inherits(&cls))
            return p;
    return nullptr;
}

void PlaceControlOver(const QWidget* control, QWidget* other)
{
    if (!control || !other)
        return;
    other->setVisible(true);
    other->setGeometry(control->geometry());
}

void HideButtonIfMenuEmpty(QWidget* control)
{
    QMenu* menu = nullptr;
    if (auto* tool = qobject_cast<QToolButton*>(control))
        menu = tool->menu();
    else if (auto* push = qobject_cast<QPushButton*>(control))
        menu = push->menu();
    if (!menu)
        return;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator() && a->isVisible())
            return;
    control->hide();
}

QString columnClassTableMark(const QWidget& grid, const QString& gridName)
{
    const QWidget* form = FindParentByClass<TForm>(&grid);
    return form ? form->objectName() + gridName : gridName;
}

TDBGrid* FindGridEh(const QWidget* container)
{
    if (!container) return nullptr;
    for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (auto* grid = qobject_cast<TDBGrid*>(child)) return grid;
        if (TDBGrid* inner = FindGridEh(child)) return inner;
    }
    return nullptr;
}

QWidget* FindControlByDataField(const QWidget* container, const QString& fieldName)
{
    if (!container) return nullptr;
    for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (auto* edit = qobject_cast<TDBEdit*>(child); edit && edit->DataField() == fieldName) return edit;
        if (auto* date = qobject_cast<TDBDateEdit*>(child); date && date->DataField() == fieldName) return date;
        // Panels hold the edits of a form's sections.
        if (qobject_cast<QFrame*>(child) || child->metaObject() == &QWidget::staticMetaObject)
            if (QWidget* inner = FindControlByDataField(child, fieldName)) return inner;
    }
    return nullptr;
}

QSize GetPanelContentExtent(const QWidget* panel)
{
    QSize extent(0, 0);
    if (!panel) return extent;
    for (const QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isHidden()) continue;
        const QRect r = child->geometry();
        extent = extent.expandedTo(QSize(r.x() + r.width(), r.y() + r.height()));
    }
    return extent;
}

void SetLookupFilter(const QString& fieldName, const QString& value, TvqDBLookUpComboBox2& box)
{
    box.SetFilter(value.isEmpty() ? QString(fieldName + QStringLiteral(" = -1 "))
                                  : QString(fieldName + QStringLiteral(" = ") + value));
    box.SetFiltered(false);
    box.SetFiltered(true);
}

namespace {

QString recordValue(const TField& field)
{
    if (field.DataType() != ftBoolean) return field.DisplayText();
    if (field.IsNull()) return QString();
    const bool on = field.AsBoolean();
    if (QStringLiteral("StopUseState,Start1State,StartUseState").contains(field.FieldName()))
        return on ? QStringLiteral("启用") : QStringLiteral("停用");
    return on ? QStringLiteral("是") : QStringLiteral("否");
}

} // namespace

QString BuildRecordXML(const TDBGrid& grid, const QString& sign)
{
    struct Entry {
        QString name, caption, value;
    };
    std::vector<Entry> entries;
    TDataSet* data = grid.DataSet();
    if (data && data->Active()) {
        const TDBGridColumns& columns = grid.Columns();
        for (bool visible : {true, false})
            for (int i = 0; i < columns.Count(); ++i) {
                const TColumn& column = columns[i];
                if (column.Visible() != visible) continue;
                TField* field = column.Field();
                if (!visible && field && field->Tag() == -1) continue;
                entries.push_back({column.FieldName(), column.Title(), field ? recordValue(*field) : QString()});
            }
    }
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"GB2312\"?>\n");
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.writeStartElement(QStringLiteral("FieldList"));
    xml.writeAttribute(QStringLiteral("count"), QString::number(entries.size()));
    xml.writeAttribute(QStringLiteral("Sign"), sign);
    for (const Entry& e : entries) {
        xml.writeEmptyElement(QStringLiteral("Field"));
        xml.writeAttribute(QStringLiteral("name"), e.name);
        xml.writeAttribute(QStringLiteral("caption"), e.caption);
        xml.writeAttribute(QStringLiteral("value"), e.value);
    }
    xml.writeEndElement();
    return text;
}

} // namespace orvia
