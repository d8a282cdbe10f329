/*
 * Moves rows between a candidate list and a chosen list in memory and keeps track of the net
 * change for an heir to save. The constructor builds the controls; FormCreate then connects both
 * datasets and InitRelation asks the heir for its SQL and opens the lists. Each move goes through
 * moveRow, which copies the row, records its key through noteMovedKey and deletes the original.
 * Mode gates these moves, and AddedKeys and RemovedKeys collect the result until OK, cancel or a
 * new edit clears them.
 */
#include "framework/forms/relation/TSimpleRelatFrom.h"

#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QSplitter>
#include <QVBoxLayout>

namespace orvia {

namespace {

TDBGrid* makeGrid(QWidget* parent, const QString& name, TDataSet& dataSet)
{
    auto* grid = new TDBGrid(parent);
    grid->setObjectName(name);
    grid->SetRowSelect(true);
    grid->SetReadOnly(true);
    grid->SetDataSet(&dataSet);
    return grid;
}

// Hands the new label back through the reference parameter, so the caller's member can later show
// the row count.
QWidget* makeHeader(QWidget* parent, const QString& name, QLabel*& label, const QString& labelName, const QString& text)
{
    auto* header = new QWidget(parent);
    header->setObjectName(name);
    header->setFixedHeight(22);
    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(4, 0, 4, 0);
    label = new QLabel(text, header);
    label->setObjectName(labelName);
    layout->addWidget(label);
    layout->addStretch();
    return header;
}

TToolButton* makeButton(QWidget* parent, TAction* action, int width, int height)
{
    auto* button = new TToolButton(parent);
    button->setObjectName(QStringLiteral("btn") + action->objectName());
    button->setAction(action);
    button->setFixedSize(width, height);
    return button;
}

// Controls of a dataset off while a block runs, on again however it ends.
class ControlsOff {
public:
    explicit ControlsOff(std::initializer_list<TDataSet*> sets) : m_sets(sets)
    {
        // Each DisableControls is paired with one EnableControls in the destructor, so an
        // exception in the block cannot leave a grid frozen.
        for (TDataSet* s : m_sets) s->DisableControls();
    }
    ~ControlsOff()
    {
        for (TDataSet* s : m_sets) s->EnableControls();
    }
    ControlsOff(const ControlsOff&) = delete;
    ControlsOff& operator=(const ControlsOff&) = delete;

private:
    std::vector<TDataSet*> m_sets;
};

} // namespace

// Only builds controls and actions. The lists are not loaded here because an heir's overrides are
// not yet in effect while the base constructor runs.
TSimpleRelatFrom::TSimpleRelatFrom(QWidget* parent) : TvqStandardForm(parent)
{
    resize(620, 400);
    AllDataSet.SetName(QStringLiteral("AllDataSet"));
    SelDataSet.SetName(QStringLiteral("SelDataSet"));
    // Batch copies: rows moved across stay in memory until the heir saves.
    AllDataSet.SetLockType(ltBatchOptimistic);
    SelDataSet.SetLockType(ltBatchOptimistic);
    CoolBar()->hide();

    ActionList1 = new TActionList(this, QStringLiteral("ActionList1"));
    auto act = [this](const char* name, const QString& caption, const QString& hint, void (TSimpleRelatFrom::*run)()) {
        TAction* a = ActionList1->addAction(QString::fromLatin1(name), caption);
        if (!hint.isEmpty()) a->setToolTip(hint);
        // Calling through the member pointer still dispatches virtually, so an heir's override of
        // an Act...Execute method runs without new wiring.
        a->OnExecute = [this, run](TAction*) { (this->*run)(); };
        return a;
    };
    ActAdd = act("ActAdd", QStringLiteral(">"), QStringLiteral("添加"), &TSimpleRelatFrom::ActAddExecute);
    ActDel = act("ActDel", QStringLiteral("<"), QStringLiteral("删除"), &TSimpleRelatFrom::ActDelExecute);
    ActAddAll = act("ActAddAll", QStringLiteral(">>"), QStringLiteral("全选"), &TSimpleRelatFrom::ActAddAllExecute);
    ActDelAll = act("ActDelAll", QStringLiteral("<<"), QStringLiteral("全不选"), &TSimpleRelatFrom::ActDelAllExecute);
    ActOk = act("ActOk", QStringLiteral("确定"), {}, &TSimpleRelatFrom::ActOkExecute);
    ActCancel = act("ActCancel", QStringLiteral("取消"), {}, &TSimpleRelatFrom::ActCancelExecute);
    ActClose = act("ActClose", QStringLiteral("关闭"), {}, &TSimpleRelatFrom::ActCloseExecute);
    ActEdit = act("ActEdit", QStringLiteral("更改"), {}, &TSimpleRelatFrom::ActEditExecute);

    auto* client = new QVBoxLayout(ClientArea());
    client->setContentsMargins(0, 0, 0, 0);
    client->setSpacing(0);
    RelatTopPanel = new QWidget(ClientArea());
    RelatTopPanel->setObjectName(QStringLiteral("RelatTopPanel"));
    RelatTopPanel->setFixedHeight(49);
    client->addWidget(RelatTopPanel);

    auto* main = new QWidget(ClientArea());
    main->setObjectName(QStringLiteral("MainPanel"));
    auto* mainLayout = new QHBoxLayout(main);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);
    auto* splitter = new QSplitter(Qt::Horizontal, main);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    // Builds one half of the form, header above grid, and fills the label and grid members through
    // the reference parameters. Both halves are bound to their datasets here, before those are
    // opened.
    auto side = [&](const char* panel, const char* header, QLabel*& label, const char* labelName, const QString& text,
                    TDBGrid*& grid, const char* gridName, TADODataSet& dataSet) {
        auto* p = new QWidget(splitter);
        p->setObjectName(QString::fromLatin1(panel));
        auto* l = new QVBoxLayout(p);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        l->addWidget(makeHeader(p, QString::fromLatin1(header), label, QString::fromLatin1(labelName), text));
        grid = makeGrid(p, QString::fromLatin1(gridName), dataSet);
        l->addWidget(grid, 1);
        return p;
    };
    splitter->addWidget(side("MainLeftPanel", "Panel1", AllLabel, "AllLabel", QStringLiteral("待选数"), AllGrid, "AllGrid",
                             AllDataSet));
    auto* spl = new QWidget(splitter);
    spl->setObjectName(QStringLiteral("SplPanel"));
    spl->setFixedWidth(26);
    auto* splLayout = new QVBoxLayout(spl);
    splLayout->setContentsMargins(2, 0, 2, 0);
    splLayout->addStretch();
    for (TAction* a : {ActAdd, ActAddAll, ActDelAll, ActDel}) {
        TToolButton* b = makeButton(spl, a, 22, 22);
        b->setAutoRaise(true);
        splLayout->addWidget(b);
    }
    splLayout->addStretch();
    splitter->addWidget(spl);
    splitter->addWidget(side("MainRightPanel", "Panel2", SelLabel, "SelLabel", QStringLiteral("已选数"), SelGrid, "SelGrid",
                             SelDataSet));
    // Index 1 is the strip with the move buttons; dragging the splitter must not fold it away.
    splitter->setCollapsible(1, false);
    mainLayout->addWidget(splitter);
    client->addWidget(main, 1);

    PanelBut = new QWidget(ClientArea());
    PanelBut->setObjectName(QStringLiteral("PanelBut"));
    PanelBut->setFixedHeight(25);
    auto* buttons = new QHBoxLayout(PanelBut);
    buttons->setContentsMargins(4, 2, 4, 2);
    buttons->addStretch();
    for (TAction* a : {ActEdit, ActOk, ActCancel}) buttons->addWidget(makeButton(PanelBut, a, 40, 20));
    client->addWidget(PanelBut);

    // A double click on a row moves it; the fitter takes those on a title border itself.
    connect(AllGrid, &QAbstractItemView::doubleClicked, this, [this] {
        if (AllGrid->cursor().shape() == Qt::ArrowCursor) ActAdd->Execute();
    });
    connect(SelGrid, &QAbstractItemView::doubleClicked, this, [this] {
        if (SelGrid->cursor().shape() == Qt::ArrowCursor) ActDel->Execute();
    });
}

TSimpleRelatFrom::~TSimpleRelatFrom() = default;

void TSimpleRelatFrom::FormCreate()
{
    TvqStandardForm::FormCreate();
    // The connections must be set before InitRelation, which opens both lists.
    if (TvqDM* dm = DataModule()) {
        AllDataSet.SetConnection(&dm->DBConn);
        SelDataSet.SetConnection(&dm->DBConn);
    }
    clearKeyLists();
    InitRelation();
}

void TSimpleRelatFrom::InitRelation()
{
    SourceSQL = GetSourceSQL();
    VisibleFields = GetVisibleFields();
    TranslationTable = GetTranslationText();
    SetEditMode(GetInitialMode());
    // A form that starts in edit mode has no use for the button that enters it.
    if (Mode == 1) ActEdit->setVisible(false);
    // The fitters must exist before the first load, because LoadRelationList looks them up to fit
    // the columns. The null checks keep one fitter per grid if this runs again.
    if (!m_allFit) m_allFit = new TGridColumnAutoFit(AllGrid, TvqDM::Instance(), true);
    if (!m_selFit) m_selFit = new TGridColumnAutoFit(SelGrid, TvqDM::Instance(), true);
    LoadRelationList(AllDataSet, SourceSQL, GetOrderBy(), VisibleFields, GetCandidateWhereEx());
    // The condition 1=2 matches no row but still yields the source's columns, so the empty list
    // has its fields ready to receive moved rows.
    LoadRelationList(SelDataSet, SourceSQL, GetOrderBy(), VisibleFields,
                     LoadSelectedOnOpen() ? GetSelectedWhere() : QStringLiteral("1=2"));
}

// Wraps the source as a derived table so that a condition can name its result columns, whatever
// the source SELECT looks like inside. Source "SELECT id FROM t", condition "id>5" and order "id"
// give, apart from extra blanks, "SELECT * FROM (SELECT id FROM t) AS VI WHERE id>5 ORDER BY id".
// The texts go into the SQL as they are, so heirs must pass values in properly quoted.
void TSimpleRelatFrom::LoadRelationList(TADODataSet& dataSet, const QString& sql, const QString& orderBy,
                                        const QString& visibleFields, const QString& where)
{
    {
        ControlsOff off{&dataSet};
        dataSet.Close();
        // Both texts go in with one arg call, so a "%1" inside the source or the condition, as in
        // a LIKE pattern, is not taken for a placeholder.
        QString text = where.isEmpty() ? sql : QStringLiteral(" SELECT * FROM (%1) AS VI WHERE %2 ").arg(sql, where);
        if (!orderBy.isEmpty()) text = QStringLiteral(" %1 ORDER BY %2").arg(text, orderBy);
        dataSet.SetCommandText(text);
        {
            // The data dictionary's captions first: the form's own handlers of the open label after them.
            auto labels = dataSet.AfterOpen.connectFirst([this](TDataSet& d) {
                if (!TranslationTable.isEmpty()) SetDisplayLabels(d, TranslationTable);
            });
            dataSet.Open();
        }
        QSet<QString> shown;
        // Names are trimmed and upper-cased on both sides of the match, so "Id, name" shows ID and
        // NAME. An empty list shows no field at all.
        for (const QString& name : visibleFields.split(u',')) shown.insert(name.trimmed().toUpper());
        for (int i = 0; i < dataSet.FieldCount(); ++i) {
            TField& f = dataSet.Fields(i);
            f.SetVisible(shown.contains(f.FieldName().toUpper()));
        }
        ShowRecordCount(dataSet);
    }
    // The columns are rebuilt only after the visible flags are set and the controls are on again;
    // fitting comes last because it works on the new columns.
    if (TDBGrid* grid = gridOf(dataSet)) grid->Columns().RebuildFromFields(dataSet);
    if (TGridColumnAutoFit* fit = fitterOf(dataSet)) fit->AutoFit();
}

// Writes the count above the list that the dataset belongs to; a dataset that is neither of the
// two is ignored.
void TSimpleRelatFrom::ShowRecordCount(TDataSet& dataSet)
{
    if (&dataSet == &AllDataSet)
        AllLabel->setText(QStringLiteral("待选数：%1").arg(dataSet.RecordCount()));
    else if (&dataSet == &SelDataSet)
        SelLabel->setText(QStringLiteral("已选数：%1").arg(dataSet.RecordCount()));
}

void TSimpleRelatFrom::SetEditMode(uint8_t mode)
{
    Mode = mode;
    if (mode > 1) return;
    const bool editing = mode == 1;
    ActEdit->setEnabled(!editing);
    // Saving, cancelling and moving are possible only while editing, the reverse of ActEdit;
    // ActClose is not touched.
    for (TAction* a : {ActOk, ActCancel, ActAdd, ActAddAll, ActDelAll, ActDel}) a->setEnabled(editing);
}

QString TSimpleRelatFrom::QuotedKey(const Variant& key)
{
    // For example, the key O'Neil is kept as 'O''Neil', outer quotes included.
    return sql::quotedLiteral(key.toString());
}

QStringList TSimpleRelatFrom::PlainKeys(const QStringList& quotedKeys)
{
    QStringList out;
    for (const QString& k : quotedKeys) out << sql::literalText(k);
    return out;
}

// Keeps the two lists down to the net change. Moving 'A7' from left to right puts it into
// AddedKeys; moving it back finds it there, removes it and returns, so RemovedKeys never sees it.
// A row that was chosen from the start goes the other way round, through RemovedKeys.
void TSimpleRelatFrom::noteMovedKey(const TADODataSet& from, const QString& key)
{
    // Moving a key back undoes its move, so a row taken across and back is in neither list.
    QStringList& to = &from == &AllDataSet ? AddedKeys : RemovedKeys;
    QStringList& other = &from == &AllDataSet ? RemovedKeys : AddedKeys;
    if (other.removeAll(key) > 0) return;
    if (!to.contains(key)) to << key;
}

// Moves the current row of one list to the other. With refresh set it switches the controls off
// and fits the target's columns itself; moveAllRows passes false because it does both once for the
// whole run.
void TSimpleRelatFrom::moveRow(TADODataSet& from, TADODataSet& to, bool refresh)
{
    if (Mode != 1 || !from.Active() || from.IsEmpty()) return;
    std::optional<ControlsOff> off;
    if (refresh) off.emplace(std::initializer_list<TDataSet*>{&AllDataSet, &SelDataSet});
    // Runs on each way out, an exception included. The controls come back on before the fit, so
    // the grid already shows the new row when its columns are measured.
    auto fit = qScopeGuard([&] {
        if (!refresh) return;
        off.reset();
        if (TGridColumnAutoFit* f = fitterOf(to)) f->AutoFit();
    });
    to.Append();
    for (int i = 0; i < from.FieldCount(); ++i) {
        const TField& source = from.Fields(i);
        // Read-only fields cannot be assigned, and a field the target lacks is skipped, so the
        // lists need not have identical columns.
        if (source.ReadOnly()) continue;
        if (TField* target = to.FindField(source.FieldName())) target->SetValue(source.Value());
    }
    to.Post();
    const QString keyField = GetKeyFieldName();
    // The key must be read before the delete below, which moves the cursor to another row. Without
    // a key field name the row still moves, but no key is recorded.
    if (!keyField.isEmpty()) noteMovedKey(from, QuotedKey(from.FieldByName(keyField).Value()));
    from.Delete();
}

// Walks the source once from the top, moving or passing over each row. With A, B and C where B may
// not go back, A is moved at 1 of 3, B is skipped at 1 of 2, and C is moved at 2 of 2, which ends
// the loop.
void TSimpleRelatFrom::moveAllRows(TADODataSet& from, TADODataSet& to)
{
    if (Mode != 1) return;
    WaitCursor wait;
    {
        ControlsOff off{&AllDataSet, &SelDataSet};
        if (from.Active()) {
            from.First();
            while (!from.Eof()) {
                // The delete brings the next row under the cursor; after the
                // last one it stands on a row already passed.
                if (&from == &AllDataSet || CanRemoveSelected()) {
                    // Must be worked out before the move, since the delete lowers RecordCount and
                    // shifts the cursor.
                    const bool last = from.RecNo() == from.RecordCount();
                    moveRow(from, to, false);
                    if (last) break;
                } else {
                    // A row that may stay is not deleted, so the cursor has to be advanced by hand
                    // or the loop would not end.
                    from.Next();
                }
            }
        }
    }
    // Fitted once, after the controls are on again, rather than after each row.
    if (TGridColumnAutoFit* f = fitterOf(to)) f->AutoFit();
}

void TSimpleRelatFrom::ActAddExecute()
{
    moveRow(AllDataSet, SelDataSet, true);
    // Both counts change with a move, since the row leaves one list as it enters the other.
    ShowRecordCount(AllDataSet);
    ShowRecordCount(SelDataSet);
}

void TSimpleRelatFrom::ActDelExecute()
{
    moveRow(SelDataSet, AllDataSet, true);
    ShowRecordCount(AllDataSet);
    ShowRecordCount(SelDataSet);
}

void TSimpleRelatFrom::ActAddAllExecute()
{
    moveAllRows(AllDataSet, SelDataSet);
    ShowRecordCount(AllDataSet);
    ShowRecordCount(SelDataSet);
}

void TSimpleRelatFrom::ActDelAllExecute()
{
    moveAllRows(SelDataSet, AllDataSet);
    ShowRecordCount(AllDataSet);
    ShowRecordCount(SelDataSet);
}

void TSimpleRelatFrom::clearKeyLists()
{
    AddedKeys.clear();
    RemovedKeys.clear();
}

void TSimpleRelatFrom::ActEditExecute()
{
    SetEditMode(1);
    // Starts each edit with empty lists, so that the save sees only the keys moved since then.
    clearKeyLists();
}

void TSimpleRelatFrom::ActCancelExecute()
{
    SetEditMode(0);
    clearKeyLists();
}

void TSimpleRelatFrom::ActOkExecute()
{
    // The key lists are cleared only after the heir has saved from them. On false the mode, the
    // keys and the moved rows stay as they are, so the user can correct something and press OK
    // again.
    if (!SaveRelation()) return;
    SetEditMode(0);
    clearKeyLists();
}

void TSimpleRelatFrom::ActCloseExecute() { close(); }

// Reuses the source and the shown fields stored by InitRelation but asks for the condition and the
// order anew, so that an heir can build them from its current query controls. The chosen list is
// not reloaded.
void TSimpleRelatFrom::RefreshCandidates()
{
    WaitCursor wait;
    LoadRelationList(AllDataSet, SourceSQL, GetOrderBy(), VisibleFields, GetCandidateWhere());
}

void TSimpleRelatFrom::FilterCandidates(bool on)
{
    // The filter text is fetched on each call, even when switching off. It works on the rows
    // already loaded, so no query is sent and rows moved in memory are kept.
    AllDataSet.SetFilter(GetCandidateFilter());
    AllDataSet.SetFiltered(on);
    ShowRecordCount(AllDataSet);
    if (m_allFit) m_allFit->AutoFit();
}

// Tells the lists apart by address, not by name; callers must allow for null when given another
// dataset.
TDBGrid* TSimpleRelatFrom::gridOf(const TDataSet& dataSet) const
{
    return &dataSet == &AllDataSet ? AllGrid : &dataSet == &SelDataSet ? SelGrid : nullptr;
}

// Also null for the form's own lists until InitRelation has created the fitters, which is why
// callers test the result.
TGridColumnAutoFit* TSimpleRelatFrom::fitterOf(const TDataSet& dataSet) const
{
    return &dataSet == &AllDataSet ? m_allFit : &dataSet == &SelDataSet ? m_selFit : nullptr;
}

} // namespace orvia
