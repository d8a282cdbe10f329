/*
 * Keeps for each grid of an input form two parallel lists, field names and captions, and passes
 * the focused grid on to the form. Build has to come first, since filling and removing work only
 * on the entries it makes; InitFieldLists then fills them from open datasets, and the removals
 * thin them out. FieldList reads the result and falls back to the dataset itself when a list is
 * empty. ListXml uses no entry, but it depends on the tag that InitFieldLists leaves on hidden
 * fields.
 */
#include "framework/forms/input/TInputGridList.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TProductFunctionConfig.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"

#include <QEvent>
#include <QXmlStreamWriter>

namespace orvia {

TInputGridList::TInputGridList(TvqBaseInputForm& form) : QObject(&form), m_form(form) {}

void TInputGridList::Build()
{
    for (TDBGrid* grid : m_form.findChildren<TDBGrid*>()) {
        // A grid that already has an entry is passed over, so a repeated call adds only new grids
        // and leaves filled lists alone.
        if (Find(grid)) continue;
        m_entries.push_back(Entry{grid, {}, {}});
        grid->installEventFilter(this);
    }
}

void TInputGridList::InitFieldLists()
{
    for (Entry& e : m_entries) {
        TDataSet* ds = e.grid ? e.grid->DataSet() : nullptr;
        if (!e.names.isEmpty() || !ds || !ds->Active()) return;
        for (int i = 0; i < ds->FieldCount(); ++i) {
            TField& f = ds->Fields(i);
            if (!f.Visible()) {
                // The tag stays on the field when it is made visible later. ListXml tests it, and
                // so tells a field hidden from the start from a column that was hidden afterwards.
                f.SetTag(NeverOffered);
                continue;
            }
            if (f.FieldName().compare(QLatin1String("RowNo"), Qt::CaseInsensitive) == 0) continue;
            // Names and captions grow together: the same index means the same field in both lists,
            // and the removals rely on this.
            e.names << f.FieldName();
            e.captions << f.DisplayLabel();
        }
    }
}

void TInputGridList::RemoveFields(const TDBGrid* grid, const QStringList& fieldNames)
{
    for (Entry& e : m_entries) {
        if (e.grid != grid) continue;
        // Each hit is removed at the same index from both lists, and the search repeats until
        // indexOf gives -1, so a name listed twice goes completely. The comparison is exact,
        // letter case included.
        for (const QString& name : fieldNames)
            for (qsizetype at; (at = e.names.indexOf(name)) >= 0;) {
                e.names.removeAt(at);
                e.captions.removeAt(at);
            }
    }
}

void TInputGridList::RemoveConfigHiddenFields()
{
    TvqDM* dm = m_form.DataModule();
    if (m_entries.empty() || !dm) return;
    // Each pair holds a grid's object name and a field name. They are read once, before the grids
    // are walked.
    const auto hidden = OpenHiddenFieldsOfForm(TProductFunctionConfig::FormsNo(m_form), *dm);
    if (hidden.isEmpty()) return;
    for (Entry& e : m_entries) {
        TDataSet* ds = e.grid ? e.grid->DataSet() : nullptr;
        // Without an object name a grid cannot be addressed by the configuration, and without an
        // open dataset there are no fields to compare.
        if (!ds || !ds->Active() || e.grid->objectName().isEmpty()) continue;
        for (int i = 0; i < ds->FieldCount(); ++i) {
            // The dataset's own spelling is used for the removal. A configured "blno" matches the
            // field "BlNo" without regard to case, and the exact search below then looks for
            // "BlNo", as the list was filled from the same field names.
            const QString field = ds->Fields(i).FieldName();
            const bool isHidden = std::any_of(hidden.begin(), hidden.end(), [&](const QPair<QString, QString>& h) {
                return h.first.compare(e.grid->objectName(), Qt::CaseInsensitive) == 0 &&
                       h.second.compare(field, Qt::CaseInsensitive) == 0;
            });
            if (!isHidden) continue;
            for (qsizetype at; (at = e.names.indexOf(field)) >= 0;) {
                e.names.removeAt(at);
                e.captions.removeAt(at);
            }
        }
    }
}

void TInputGridList::ClearGridFilter(TDBGrid* grid)
{
    for (Entry& e : m_entries)
        if (e.grid == grid) {
            e.names.clear();
            e.captions.clear();
        }
    InitFieldLists();
}

const TInputGridList::Entry* TInputGridList::Find(const TDBGrid* grid) const
{
    for (const Entry& e : m_entries)
        if (e.grid == grid) return &e;
    return nullptr;
}

QString TInputGridList::FieldList(const TDataSet& dataSet) const
{
    // Only the first grid showing the dataset counts: if its list is empty the search stops, and
    // the visible fields are taken instead.
    for (const Entry& e : m_entries)
        if (e.grid && e.grid->DataSet() == &dataSet) {
            if (!e.names.isEmpty()) return e.names.join(u',');
            break;
        }
    QStringList names;
    if (dataSet.Active())
        for (int i = 0; i < dataSet.FieldCount(); ++i)
            if (dataSet.Fields(i).Visible()) names << dataSet.Fields(i).FieldName();
    return names.join(u',');
}

QString TInputGridList::ListXml(const QString& from, TDBGrid& grid)
{
    // Switch-like states read as their own words; any other flag as yes or no.
    static const QStringList stateFields = {QStringLiteral("StopUseState"), QStringLiteral("Start1State"),
                                            QStringLiteral("StartUseState"), QStringLiteral("StartState")};
    struct Item {
        QString name, caption, value;
    };
    // The items are gathered before anything is written, because the count attribute stands ahead
    // of the Field elements. A closed dataset gives a count of 0.
    std::vector<Item> items;
    const TDataSet* ds = grid.DataSet();
    if (ds && ds->Active())
        for (int i = 0; i < grid.Columns().Count(); ++i) {
            const TColumn& column = grid.Columns()[i];
            const TField* f = column.Field();
            // Only hidden columns are sent, and of these only the ones bound to a field without
            // the tag.
            if (column.Visible() || !f || f->Tag() == NeverOffered) continue;
            QString value;
            if (f->DataType() == ftBoolean) {
                const bool on = f->AsBoolean();
                // A true "StopUseState" reads "启用" and a false one "停用"; a true flag outside the
                // list reads "是".
                value = stateFields.contains(f->FieldName(), Qt::CaseInsensitive) ? (on ? QStringLiteral("启用") : QStringLiteral("停用"))
                                                                                    : (on ? QStringLiteral("是") : QStringLiteral("否"));
            } else {
                value = f->DisplayText();
            }
            items.push_back(Item{column.FieldName(), column.Title(), value});
        }
    // The writer escapes the values: a row's text cannot break the document.
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"GB2312\"?>");
    // The writer appends to the string that already holds the declaration. Nothing is encoded
    // here: the text stays a QString, so whoever turns it into bytes has to match the declared
    // GB2312.
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.writeStartElement(QStringLiteral("FieldList"));
    xml.writeAttribute(QStringLiteral("from"), from);
    xml.writeAttribute(QStringLiteral("count"), QString::number(items.size()));
    for (const Item& item : items) {
        xml.writeStartElement(QStringLiteral("Field"));
        xml.writeAttribute(QStringLiteral("name"), item.name);
        xml.writeAttribute(QStringLiteral("caption"), item.caption);
        xml.writeAttribute(QStringLiteral("value"), item.value);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    return text;
}

bool TInputGridList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        if (auto* grid = qobject_cast<TDBGrid*>(watched)) m_form.SetCurrentGrid(grid);
    // The base class returns false, so the focus event still reaches the grid.
    return QObject::eventFilter(watched, event);
}

} // namespace orvia
