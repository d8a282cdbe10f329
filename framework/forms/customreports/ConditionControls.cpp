/*
 * Turns field rows into labelled inputs, places them in a grid and reads their values back as
 * text. CreateConditionControls makes the groups, LayoutConditionCells computes rectangles without
 * touching a widget, and ApplyConditionLayout moves the controls there, matching by field name.
 * Reading goes by the class of the input, as a group does not keep its type code. LoadReportKind
 * is separate and fetches a report kind's definition with its field rows.
 */
#include "framework/forms/customreports/ConditionControls.h"

#include "framework/controls/content/TVQNumEdit.h"
#include "framework/controls/lookup/TLookupSelectDialog.h"
#include "framework/controls/lookup/TVQDBEdit.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Edits.h"

#include <QDateTimeEdit>
#include <QLabel>

namespace orvia {

namespace {

// Also the mark by which valueOf tells a time picker from a date picker, so both places must use
// this one constant.
const QString TimeFormat = QStringLiteral("hh:mm:ss");

// Each input's object name joins field, type code and a control name: field Qty of type "C"
// becomes Qty_C_TwwDBEdit. An unknown type code gives null, which callers must expect.
QWidget* makeInput(const QString& field, const QString& type, const QString& serviceNo, int numericMode, QWidget* panel)
{
    const auto named = [&field](QWidget* w, const QString& suffix) {
        w->setObjectName(field + suffix);
        return w;
    };
    if (type == u"C") return named(new TEdit(panel), QStringLiteral("_C_TwwDBEdit"));
    if (type == u"B") return named(new TCheckBox(QString(), panel), QStringLiteral("_B_TwwCheckBox"));
    if (type == u"D" || type == u"DT") {
        // Starts at the present moment, so a date or time condition has a value even when the user
        // never touches it.
        auto* picker = new QDateTimeEdit(BusinessClock::now().toQDateTime(), panel);
        const bool time = type == u"DT";
        picker->setDisplayFormat(time ? TimeFormat : QStringLiteral("yyyy-MM-dd"));
        picker->setCalendarPopup(!time);
        return named(picker, time ? QStringLiteral("_DT_TwwDBDateTimePicker") : QStringLiteral("_D_TwwDBDateTimePicker"));
    }
    if (type == u"N" || type == u"NF") {
        // In mode 0 the number is a plain edit, whose text is read back trimmed but not checked as
        // a number.
        if (numericMode == 0) return named(new TEdit(panel), u'_' + type + QStringLiteral("_TwwDBEdit"));
        auto* number = new TVQNumEdit(panel);
        number->SetDecimal(type == u"N" ? 0 : 2);
        return named(number, u'_' + type + QStringLiteral("_TVQNumEdit"));
    }
    if (type == u"R") {
        auto* chooser = new TVQDBEdit(panel);
        chooser->setDispatchCode(serviceNo);
        chooser->SelectType = TVQDBEdit::TVQSelectType::stSingle;
        // The name also carries service and mode: field F with service 12 in mode 1 becomes
        // F_R_12_1_TVQDBEdit.
        return named(chooser, QStringLiteral("_R_%1_%2_TVQDBEdit").arg(serviceNo).arg(numericMode));
    }
    return nullptr;
}

// qobject_cast also accepts subclasses, so a class derived from another one tested here has to be
// asked before its base. An input of no listed class reads as empty text.
QString valueOf(QWidget* input)
{
    if (auto* chooser = qobject_cast<TVQDBEdit*>(input)) return chooser->Values();
    if (auto* number = qobject_cast<TVQNumEdit*>(input)) return number->value().toString();
    if (auto* edit = qobject_cast<TEdit*>(input)) return edit->text().trimmed();
    if (auto* box = qobject_cast<TCheckBox*>(input)) return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* picker = qobject_cast<QDateTimeEdit*>(input))
        return picker->displayFormat() == TimeFormat ? picker->time().toString(TimeFormat)
                                                      : picker->date().toString(QStringLiteral("yyyy-MM-dd"));
    return {};
}

} // namespace

// The panel is the parent of both controls and may delete them first. The QPointers are null then
// and deleting null does nothing, so group and panel can go in either order.
TComGroup::~TComGroup()
{
    delete LabelControl.data();
    delete InputControl.data();
}

TComGroups CreateConditionControls(TDataSet& fields, int numericMode, QWidget* panel)
{
    TComGroups groups;
    // A dataset that is not open gives no groups, so callers may pass one they could not fill.
    if (!fields.Active()) return groups;
    for (fields.First(); !fields.Eof(); fields.Next()) {
        auto group = std::make_unique<TComGroup>();
        group->FieldName = fields.FieldByName(QStringLiteral("FieldName")).AsString().trimmed();
        const QString type = fields.FieldByName(QStringLiteral("Type")).AsString().trimmed().toUpper();
        // ServiceNo is optional, hence FindField and the null test below; the other columns are
        // required.
        const TField* service = fields.FindField(QStringLiteral("ServiceNo"));
        auto* label = new QLabel(fields.FieldByName(QStringLiteral("FieldChs")).AsString().trimmed() + QStringLiteral("："), panel);
        label->setObjectName(group->FieldName + QStringLiteral("_TLabel"));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A child added to a panel that is already visible stays hidden until it is shown
        // explicitly.
        label->show();
        group->LabelControl = label;
        group->InputControl = makeInput(group->FieldName, type, service ? service->AsString().trimmed() : QString(), numericMode, panel);
        if (group->InputControl) group->InputControl->show();
        // A field without an input is kept with its caption, so it still takes up a cell in the
        // grid.
        groups.push_back(std::move(group));
    }
    return groups;
}

// With the default layout the third field (i = 2) falls in row 1, column 0: x = 10 and y = 10 + 1
// * (23 + 2) = 35. Its label is 80 wide and its input starts at x = 90 with the remaining 200. The
// second field starts at x = 10 + 280 + 10 = 300.
std::vector<TConditionCell> LayoutConditionCells(const TComGroups& groups, const TConditionCellLayout& l)
{
    std::vector<TConditionCell> cells;
    // At least one column, as the count is a divisor below.
    const int columns = std::max(1, l.Columns);
    for (int i = 0; i < int(groups.size()); ++i) {
        const int row = i / columns, column = i % columns;
        const int x = l.Left + column * (l.CellWidth + l.ColumnGap);
        const int y = l.Top + row * (l.RowHeight + l.RowGap);
        cells.push_back({groups[i]->FieldName, QRect(x, y, l.LabelWidth, l.RowHeight),
                         QRect(x + l.LabelWidth, y, l.CellWidth - l.LabelWidth, l.RowHeight)});
    }
    return cells;
}

void ApplyConditionLayout(const TComGroups& groups, const std::vector<TConditionCell>& cells)
{
    for (const auto& g : groups)
        for (const TConditionCell& c : cells) {
            // Names match regardless of case and the first matching cell wins. A group without a
            // cell keeps its place.
            if (c.FieldName.compare(g->FieldName, Qt::CaseInsensitive) != 0) continue;
            if (g->LabelControl) g->LabelControl->setGeometry(c.Label);
            if (g->InputControl) g->InputControl->setGeometry(c.Input);
            break;
        }
}

std::vector<std::pair<QString, QString>> ConditionPairs(const TComGroups& groups)
{
    std::vector<std::pair<QString, QString>> out;
    for (const auto& g : groups)
        if (g->InputControl) out.emplace_back(g->FieldName, valueOf(g->InputControl));
    return out;
}

// A field left empty still appears, as "Field=", while a group without an input is left out
// altogether.
QString GetConditionValues(const TComGroups& groups)
{
    QStringList terms;
    for (const auto& [field, value] : ConditionPairs(groups)) terms << field + u'=' + value;
    return terms.join(u';');
}

// `kind` is only written when the row exists, but the field rows are opened in either case, sorted
// by ListSn, and stay open for the caller.
bool LoadReportKind(TADOConnection& connection, const QString& kindNo, TReportKindDefinition& kind, TADOQuery* fields)
{
    TADOQuery row;
    row.SetConnection(&connection);
    row.SetSQL(QStringLiteral("SELECT * FROM TAS105 WHERE ReportKindNo = %1").arg(sql::quotedLiteral(kindNo)));
    row.Open();
    const bool found = !row.IsEmpty();
    if (found) {
        const auto text = [&row](const char* name) { return row.FieldByName(QString::fromLatin1(name)).AsString().trimmed(); };
        kind.ProcName = text("GetDataStorageProcName");
        kind.ConditionFields = text("SQLCondList");
        kind.TotalFields = text("TotalCondList");
        kind.StatFields = text("StatFieldList");
        kind.DisplayFields = text("DisplayFieldList");
    }
    if (fields) {
        // The same query object may still hold the rows of the kind opened before.
        fields->Close();
        fields->SetConnection(&connection);
        fields->SetSQL(QStringLiteral("SELECT * FROM TAS106 WHERE ReportKindNo = %1 ORDER BY ListSn").arg(sql::quotedLiteral(kindNo)));
        fields->Open();
    }
    return found;
}

} // namespace orvia
