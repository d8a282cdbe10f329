/*
 * Adds columns of child data to the opportunity list, as chosen per operator in TAS068.
 * TOpportunityExtension reads those choices and checks the field names, and its Build gathers the
 * child rows into the in-memory set Rows, one text per opportunity and column.
 * TOpportunityExtendedList puts these texts into the grid as lookup fields on ProjNo and switches
 * them on and off. Columns, ListFields and Rows are empty until Build has run, and the names in
 * m_attached tell the added columns from the list's own.
 */
#include "modules/projects/opportunities/TOpportunityExtension.h"

#include "database/schema/SchemaCatalogue.h"
#include "framework/data/ado/TADOConnection.h"
#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/ado/LookupFields.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScopeGuard>
#include <QSignalBlocker>

#include <QHash>

#include <algorithm>

namespace orvia::modules::projects {

namespace {

// Stored in IndividuationType; reading and writing must use the same value, or saved choices are
// not found.
constexpr int ExtendedDisplay = 18;
// The list's own mark is not in ExtensionGrids, so ReadChoices and Build treat it separately.
const QString ListMark = QStringLiteral("gridResult");
// Numbers read at once; the rest in further reads.
constexpr qsizetype Chunk = 2000; // the data server takes up to 2,100 parameters a statement

const schema::SchemaCatalogue& catalogue()
{
    static const schema::SchemaCatalogue c(schema::Schema::accountSet());
    return c;
}

// The view's spelling of a stored name, none when the view lacks it.
std::optional<QString> viewColumn(const QString& view, const QString& name)
{
    const auto column = catalogue().findColumn(view, name.trimmed());
    if (!column) return std::nullopt;
    return column->column;
}

} // namespace

// Position matters: the chooser is filled in this order after "全部", and ShowFields turns its index
// back into a grid by subtracting one. Marks are compared exactly, case included, and also end up
// in the column names.
const std::vector<TExtensionGrid>& ExtensionGrids()
{
    static const std::vector<TExtensionGrid> grids{
        {QStringLiteral("GridDetail2"), QStringLiteral("需求"), QStringLiteral("VBB012"), QStringLiteral("TBB012"), QStringLiteral("SaleProjNo"), true, QStringLiteral("需求")},
        {QStringLiteral("GridDetail3"), QStringLiteral("进度"), QStringLiteral("VBB013"), QStringLiteral("TBB013"), QStringLiteral("SaleProjNo"), true, QStringLiteral("进度")},
        {QStringLiteral("GridDetail4"), QStringLiteral("说明"), QStringLiteral("VBB014"), QStringLiteral("TBB014"), QStringLiteral("SaleProjNo"), true, QStringLiteral("说明")},
        {QStringLiteral("GridDetail7"), QStringLiteral("工作登记"), QStringLiteral("VDF006"), QStringLiteral("TDF006"), QStringLiteral("ProjNo"), false, QStringLiteral("日程")},
        {QStringLiteral("GridDetail"), QStringLiteral("任务"), QStringLiteral("VDF003"), QStringLiteral("TDF003"), QStringLiteral("ProjNo"), false, QStringLiteral("任务")},
        {QStringLiteral("Griddetail8"), QStringLiteral("竞争者"), QStringLiteral("VDF007"), QStringLiteral("TDF007"), QStringLiteral("SaleProjNo"), false, QStringLiteral("竞争者")},
    };
    return grids;
}

TOpportunityExtension::TOpportunityExtension(TADOConnection& connection, QString handlerNo)
    : m_connection(connection), m_handlerNo(std::move(handlerNo))
{
}

// Only names found in the view get into the result, which matters because fill puts them straight
// into its SQL text.
std::vector<TExtensionChoice> TOpportunityExtension::ReadChoices()
{
    Dropped.clear();
    auto rows = bills::openRows(m_connection,
                                QStringLiteral("SELECT TableMark, IndividuationText, IfOutDefaultValue FROM TAS068 "
                                               "WHERE HandlerNo = :Handler AND IndividuationType = :Type ORDER BY ID"),
                                {{QStringLiteral("Handler"), m_handlerNo}, {QStringLiteral("Type"), Variant(ExtendedDisplay)}});
    std::vector<TExtensionChoice> out;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        TExtensionChoice choice;
        choice.mark = rows->FieldByName(QStringLiteral("TableMark")).AsString().trimmed();
        choice.merged = rows->FieldByName(QStringLiteral("IfOutDefaultValue")).AsBoolean();
        const auto grid = std::find_if(ExtensionGrids().begin(), ExtensionGrids().end(), [&](const TExtensionGrid& g) { return g.mark == choice.mark; });
        const QString view = choice.mark == ListMark ? QStringLiteral("VDF005_1") : grid != ExtensionGrids().end() ? grid->view : QString();
        // A row with some other mark is passed over whole, so its names are not reported in
        // Dropped either.
        if (view.isEmpty()) continue;
        // With both names in the view, "Num, Price,,Num" gives Num and Price: blanks are trimmed,
        // empty parts skipped and repeats left out. A repeat would give Build two columns of one
        // name.
        for (const QString& stored : rows->FieldByName(QStringLiteral("IndividuationText")).AsString().split(u',', Qt::SkipEmptyParts)) {
            if (stored.trimmed().isEmpty()) continue;
            if (const auto known = viewColumn(view, stored)) {
                if (!choice.fields.contains(*known)) choice.fields << *known;
            } else {
                Dropped << stored.trimmed();
            }
        }
        // If a mark is stored twice, the row with the lowest ID counts.
        if (std::none_of(out.begin(), out.end(), [&](const TExtensionChoice& c) { return c.mark == choice.mark; })) out.push_back(choice);
    }
    return out;
}

// Only the grids passed in are touched. Names are stored as given and checked when read back; a
// choice without fields is stored as empty text, which Build takes as no columns for that grid.
void TOpportunityExtension::WriteChoices(const std::vector<TExtensionChoice>& choices)
{
    TADOTransaction tx(m_connection);
    for (const TExtensionChoice& choice : choices) {
        // The first three entries are the row's key and are reused by position for the count
        // below, so their order matters.
        const bills::SqlArgs args{{QStringLiteral("Handler"), m_handlerNo},
                                  {QStringLiteral("Type"), Variant(ExtendedDisplay)},
                                  {QStringLiteral("Grid"), choice.mark},
                                  {QStringLiteral("Text"), choice.fields.join(u',')},
                                  {QStringLiteral("Merged"), Variant(choice.merged)}};
        auto had = bills::openRows(m_connection,
                                   QStringLiteral("SELECT COUNT(*) FROM TAS068 WHERE HandlerNo = :Handler AND IndividuationType = :Type AND TableMark = :Grid"),
                                   {args[0], args[1], args[2]});
        if (had->Fields(0).AsInteger() > 0)
            bills::execute(m_connection,
                           QStringLiteral("UPDATE TAS068 SET IndividuationText = :Text, IfOutDefaultValue = :Merged "
                                          "WHERE HandlerNo = :Handler AND IndividuationType = :Type AND TableMark = :Grid"),
                           args);
        else
            bills::execute(m_connection,
                           QStringLiteral("INSERT INTO TAS068 (HandlerNo, IndividuationType, IndividuationText, FormsMark, TableMark, IfOutDefaultValue) "
                                          "VALUES (:Handler, :Type, :Text, 'TDF005_1Form', :Grid, :Merged)"),
                           args);
    }
    tx.commit();
}

// The choices are read afresh on each call, so what WriteChoices saved shows after the next Build.
// Without numbers the columns are still defined and only Rows stays empty.
void TOpportunityExtension::Build(const QStringList& projNos)
{
    const std::vector<TExtensionChoice> choices = ReadChoices();
    // The former layout has to go entirely, fields and definitions, because the new one is made
    // from the definitions added further down.
    Rows.Close();
    while (Rows.FieldCount() > 0) Rows.RemoveField(Rows.Fields(Rows.FieldCount() - 1));
    Rows.FieldDefs().Clear();
    m_columns.clear();
    m_listFields.clear();
    // The dictionary's names of the fields shown one by one.
    QHash<QString, QString> names;
    {
        // Names are keyed in upper case by view and field, for instance VBB012.NUM. The views
        // listed here repeat those of ExtensionGrids; one left out would only lose its dictionary
        // captions.
        auto texts = bills::openRows(m_connection, QStringLiteral("SELECT ViewName, FieldName, FieldChsName FROM TAS005 WHERE ViewName IN "
                                                                  "('VBB012', 'VBB013', 'VBB014', 'VDF006', 'VDF003', 'VDF007')"));
        for (texts->First(); !texts->Eof(); texts->Next())
            names.insert(texts->Fields(0).AsString().trimmed().toUpper() + u'.' + texts->Fields(1).AsString().trimmed().toUpper(),
                         texts->Fields(2).AsString().trimmed());
    }
    for (const TExtensionGrid& grid : ExtensionGrids()) {
        const auto choice = std::find_if(choices.begin(), choices.end(), [&](const TExtensionChoice& c) { return c.mark == grid.mark; });
        if (choice == choices.end() || choice->fields.isEmpty()) continue;
        if (choice->merged) {
            // A merged grid makes one column named by the mark alone, the key fill uses for it
            // too.
            m_columns.push_back({grid.mark, grid.caption, grid.mark});
            continue;
        }
        for (const QString& f : choice->fields) {
            // The dictionary's name, else the view's own caption, else the name itself.
            QString label = names.value(grid.view.toUpper() + u'.' + f.toUpper());
            if (label.isEmpty())
                if (const schema::Table* view = schema::Schema::accountSet().table(grid.view))
                    for (const schema::Column& c : view->columns)
                        if (c.name.compare(f, Qt::CaseInsensitive) == 0) label = c.caption;
            // The mark in the name keeps equal field names of two grids apart: Num of GridDetail2
            // becomes Num-GridDetail2, labelled 需求-Num if no caption is found. fill builds the
            // same name as its key, so both must change together.
            m_columns.push_back({f + u'-' + grid.mark, grid.caption + u'-' + (label.isEmpty() ? f : label), grid.mark});
        }
    }
    for (const TExtensionChoice& c : choices)
        if (c.mark == ListMark) m_listFields = c.fields;
    Rows.FieldDefs().Add(QStringLiteral("ProjNo"), ftWideString, 20);
    // Wide enough for every row of a child table.
    for (const Column& c : m_columns) Rows.FieldDefs().Add(c.name, ftWideString, 4000);
    // The definitions must be complete before this call; the labels can be set only once the
    // fields exist.
    Rows.CreateDataSet();
    for (const Column& c : m_columns) Rows.FieldByName(c.name).SetDisplayLabel(c.label);
    Texts texts;
    for (const TExtensionGrid& grid : ExtensionGrids()) {
        const auto choice = std::find_if(choices.begin(), choices.end(), [&](const TExtensionChoice& c) { return c.mark == grid.mark; });
        if (choice != choices.end() && !choice->fields.isEmpty()) fill(grid, *choice, projNos, texts);
    }
    // One row per opportunity that has any, in the list's order.
    std::vector<TField*> fields;
    // Kept in step with m_columns, so that index i below means the same column in both.
    for (const Column& c : m_columns) fields.push_back(&Rows.FieldByName(c.name));
    TField& key = Rows.FieldByName(QStringLiteral("ProjNo"));
    // Walking projNos rather than the hash gives the list's order. The numbers must come in
    // trimmed, since fill trims the keys it stores.
    for (const QString& no : projNos) {
        const auto of = texts.constFind(no);
        if (of == texts.constEnd()) continue;
        Rows.Append();
        key.SetValue(Variant(no));
        for (size_t i = 0; i < fields.size(); ++i)
            if (const auto t = of->constFind(m_columns[i].name); t != of->constEnd()) fields[i]->SetValue(Variant(*t));
        Rows.Post();
        // A number that occurs again then finds nothing and gets no second row.
        texts.remove(no);
    }
    Rows.First();
}

// Appends to texts under the opportunity's number and the column's name. An opportunity without
// child rows gets no entry, which is how Build knows to skip it.
void TOpportunityExtension::fill(const TExtensionGrid& grid, const TExtensionChoice& choice, const QStringList& projNos, Texts& texts)
{
    // The field names are the view's own (checked on reading); the numbers are parameters.
    const QString columns = choice.fields.join(QStringLiteral(", X."));
    // 4500 numbers make three reads, of 2000, 2000 and 500. The parameter names restart at N0 in
    // each, with a new argument list.
    for (qsizetype from = 0; from < projNos.size(); from += Chunk) {
        const QStringList part = projNos.mid(from, Chunk);
        bills::SqlArgs args;
        QStringList marks;
        for (qsizetype i = 0; i < part.size(); ++i) {
            marks << QStringLiteral(":N%1").arg(i);
            args.emplace_back(QStringLiteral("N%1").arg(i), part[i]);
        }
        const QString listed = marks.join(QStringLiteral(", "));
        // Each opportunity's newest row by one grouped read of its table, or all its rows.
        QString text = QStringLiteral("SELECT X.%1 AS ExtProjNo, X.%2 FROM %3 X WHERE ").arg(grid.key, columns, grid.view);
        // Both forms use the number list once, so the parameter count stays that of the chunk. The
        // alias ExtProjNo is there because the key's name differs between the views.
        text += grid.newestOnly ? QStringLiteral("X.ID IN (SELECT MAX(Y.ID) FROM %1 Y WHERE Y.%2 IN (%3) GROUP BY Y.%2)").arg(grid.table, grid.key, listed)
                                : QStringLiteral("X.%1 IN (%2)").arg(grid.key, listed);
        // The texts of several rows are strung together as read, so this puts them in order of ID.
        text += QStringLiteral(" ORDER BY X.ID");
        auto rows = bills::openRows(m_connection, text, args);
        const TField& no = rows->FieldByName(QStringLiteral("ExtProjNo"));
        std::vector<const TField*> fields;
        for (const QString& f : choice.fields) fields.push_back(&rows->FieldByName(f));
        for (rows->First(); !rows->Eof(); rows->Next()) {
            QHash<QString, QString>& of = texts[no.AsString().trimmed()];
            if (choice.merged) {
                // Two fields holding x and y give "x;y;" and a line break, one such line per child
                // row.
                QString& line = of[grid.mark];
                for (const TField* f : fields) line += f->AsString() + u';';
                line += QStringLiteral("\r\n");
            } else {
                // Two rows with 3 and 5 in the field give "3;" and "5;" on separate lines; attach
                // splits at the same line break to measure them.
                for (size_t i = 0; i < fields.size(); ++i) of[choice.fields[qsizetype(i)] + u'-' + grid.mark] += fields[i]->AsString() + QStringLiteral(";\r\n");
            }
        }
    }
}

} // namespace orvia::modules::projects

namespace orvia::modules::projects {

// The signal and AfterOpen handlers hold the this pointer, so the object must live as long as
// parent and list can call them. The field chooser starts hidden because the list begins in its
// normal mode.
TOpportunityExtendedList::TOpportunityExtendedList(TDataSet& list, TDBGrid& grid, TADOConnection& connection, const QString& handlerNo, QWidget* parent)
    : Extension(connection, handlerNo), m_list(list), m_grid(grid)
{
    Mode = new QComboBox(parent);
    Mode->setObjectName(QStringLiteral("cbbShowMode"));
    Mode->addItems({QStringLiteral("正常显示"), QStringLiteral("扩展显示")});
    Shown = new QComboBox(parent);
    Shown->setObjectName(QStringLiteral("cbbExtendFields"));
    Shown->addItem(QStringLiteral("全部"));
    for (const TExtensionGrid& g : ExtensionGrids()) Shown->addItem(g.choice);
    ShownLabel = new QLabel(QStringLiteral("扩展字段:"), parent);
    Shown->setVisible(false);
    ShownLabel->setVisible(false);
    QObject::connect(Mode, &QComboBox::currentIndexChanged, parent, [this](int i) { SetExtended(i == 1); });
    QObject::connect(Shown, &QComboBox::currentIndexChanged, parent, [this](int i) { ShowFields(i); });
    // A new query keeps the columns, which look up the rows built before.
    list.AfterOpen.add([this](TDataSet&) {
        if (m_extended) attach();
    });
}

void TOpportunityExtendedList::SetExtended(bool on)
{
    // Without the blocker, a call from code would change the index, fire currentIndexChanged and
    // enter this method again.
    const QSignalBlocker quiet(Mode);
    Mode->setCurrentIndex(on ? 1 : 0);
    // Set before build, because ShowFields at its end shows columns only in extended mode.
    m_extended = on;
    if (on) build();
    Shown->setVisible(on);
    ShownLabel->setVisible(on);
    if (!on) {
        // The extended columns are only hidden here; the next build deletes them. The list's own
        // columns all come back, including those build hid because they were not chosen.
        for (const QString& name : m_attached)
            if (TColumn* c = m_grid.Columns().FindColumnByField(name)) c->SetVisible(false);
        for (int i = 0; i < m_grid.Columns().Count(); ++i)
            if (!m_attached.contains(m_grid.Columns()[i].FieldName(), Qt::CaseInsensitive)) m_grid.Columns()[i].SetVisible(true);
    }
}

void TOpportunityExtendedList::build()
{
    const QGuiApplication* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (app) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Override cursors stack up, so each one set needs its restore, also when a query throws.
    const auto restore = qScopeGuard([app] {
        if (app) QGuiApplication::restoreOverrideCursor();
    });
    QStringList numbers;
    if (m_list.Active()) {
        // Collecting the numbers moves the list's cursor, so the operator's row is put back
        // afterwards. A closed list gives no numbers, and its columns are attached once it opens.
        const TBookmark at = m_list.GetBookmark();
        for (m_list.First(); !m_list.Eof(); m_list.Next()) numbers << m_list.FieldByName(QStringLiteral("ProjNo")).AsString().trimmed();
        m_list.GotoBookmark(at);
    }
    // The former columns go before the rows they look up are rebuilt.
    for (const QString& name : m_attached) {
        if (TColumn* c = m_grid.Columns().FindColumnByField(name)) m_grid.Columns().Delete(m_grid.Columns().IndexOf(c));
        if (TField* f = m_list.FindField(name)) m_list.RemoveField(*f);
    }
    m_attached.clear();
    Extension.Build(numbers);
    if (!Extension.Dropped.isEmpty() && Tell)
        Tell(QStringLiteral("扩展显示的字段 %1 已不存在，不再显示。").arg(Extension.Dropped.join(QStringLiteral("、"))));
    // attach works from these names, so they are gathered before it is called.
    for (const auto& c : Extension.Columns()) m_attached << c.name;
    attach();
    // The list's own columns: those chosen, all of them without a choice; the tick column always.
    if (const QStringList chosen = Extension.ListFields(); !chosen.isEmpty())
        for (int i = 0; i < m_grid.Columns().Count(); ++i) {
            TColumn& c = m_grid.Columns()[i];
            if (m_attached.contains(c.FieldName(), Qt::CaseInsensitive)) continue;
            c.SetVisible(chosen.contains(c.FieldName(), Qt::CaseInsensitive) || c.FieldName().compare(QStringLiteral("Check"), Qt::CaseInsensitive) == 0);
        }
    // The new columns have not yet been matched to the chooser, so its current entry is applied
    // again.
    ShowFields(Shown->currentIndex());
}

// Runs after a build and again when the list reopens in extended mode, so it reuses a grid column
// that is already there instead of adding a second one.
void TOpportunityExtendedList::attach()
{
    if (!m_list.Active() || m_attached.isEmpty()) return;
    AddLookupFields(m_list, QStringLiteral("ProjNo"), Extension.Rows, m_attached.join(u','), QStringLiteral("ProjNo"));
    const QFontMetrics metrics(m_grid.font());
    for (const auto& column : Extension.Columns()) {
        TColumn* c = m_grid.Columns().FindColumnByField(column.name);
        if (!c) c = &m_grid.Columns().Add(column.name);
        c->SetTitle(column.label);
        // As wide as the longest line it shows.
        int width = metrics.horizontalAdvance(column.label) + 16;
        for (Extension.Rows.First(); !Extension.Rows.Eof(); Extension.Rows.Next())
            for (const QString& line : Extension.Rows.FieldByName(column.name).AsString().split(QStringLiteral("\r\n")))
                width = std::max(width, metrics.horizontalAdvance(line) + 16);
        // Widths include a margin of 16 pixels: a longest line of 200 gives 216, while one of 900
        // is held at 800.
        c->SetWidth(std::min(width, 800));
    }
}

// Index 0, or one out of range, leaves the mark empty, which matches every grid; 2 picks the
// second entry, GridDetail3. Outside extended mode all these columns are hidden, whatever the
// index.
void TOpportunityExtendedList::ShowFields(int choice)
{
    const QString mark = choice > 0 && choice <= int(ExtensionGrids().size()) ? ExtensionGrids()[size_t(choice - 1)].mark : QString();
    for (const auto& column : Extension.Columns())
        if (TColumn* c = m_grid.Columns().FindColumnByField(column.name)) c->SetVisible(m_extended && (mark.isEmpty() || column.mark == mark));
}

} // namespace orvia::modules::projects
