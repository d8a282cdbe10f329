/*
 * Serves code tables from a list of named datasets and derives separate cursors and combo box
 * lists from them. GetCodeDataSet settles the query text, looks for an entry with the same name
 * and text, and otherwise opens and lists a new dataset. m_entries holds bare pointers to datasets
 * that m_owned owns, while views belong to their holders and are merely registered in m_views.
 * RefreshCodeDataSet reopens the datasets first, then rebuilds views and lists, and raises
 * CodeChanged last, so that listeners find the new rows in place.
 */
#include "framework/data/datamodules/TCodeTableDispatch.h"

#include "platform/db/Field.h"

#include <algorithm>

namespace orvia {

// The views handed out and still alive, by code; a view leaves the list when
// its holder frees it, and outlives the dispatcher safely.
struct TCodeTableDispatch::Views {
    std::vector<View*> items;
};

class TCodeTableDispatch::View : public TDataSet {
public:
    View(std::shared_ptr<Views> list, QString code) : m_list(list), m_code(std::move(code)) { list->items.push_back(this); }
    ~View() override
    {
        // The lock fails once the dispatcher and its list are gone; the view then has nothing to
        // leave.
        if (auto list = m_list.lock()) std::erase(list->items, this);
    }
    const QString& code() const { return m_code; }

private:
    std::weak_ptr<Views> m_list;
    QString m_code;
};

TCodeTableDispatch::TCodeTableDispatch() : m_views(std::make_shared<Views>()) {}

TCodeTableDispatch::~TCodeTableDispatch()
{
    ClearCodeDataSets();
    ClearCodeItems();
}

QString TCodeTableDispatch::entryText(const TCustomADODataSet& ds)
{
    if (auto* q = dynamic_cast<const TADOQuery*>(&ds)) return q->SQLText();
    return ds.CommandText();
}

TCustomADODataSet* TCodeTableDispatch::create(bool isSQL, const QString& sqlText)
{
    std::unique_ptr<TCustomADODataSet> ds;
    // The class chosen here also records the kind of request: GetCodeDataSet later tests for
    // TADOQuery to make a copy of the same kind.
    if (isSQL) {
        auto d = std::make_unique<TADODataSet>();
        d->SetConnection(Connection);
        d->SetCommandText(sqlText);
        ds = std::move(d);
    } else {
        auto q = std::make_unique<TADOQuery>();
        q->SetConnection(Connection);
        q->SetSQL(QStringList{sqlText});
        ds = std::move(q);
    }
    // Opened before it is stored: if Open raises, the local pointer frees the dataset and m_owned
    // stays unchanged.
    ds->Open();
    m_owned.push_back(std::move(ds));
    return m_owned.back().get();
}

TCustomADODataSet* TCodeTableDispatch::GetCodeDataSet(const QString& CodeTableName, bool Shared, bool IsSQL)
{
    QString sqlText;
    if (IsSQL)
        sqlText = CodeTableName;
    else if (OnCreateCodeDataSet)
        OnCreateCodeDataSet(CodeTableName, sqlText);
    const QString wanted = sqlText.trimmed();

    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        // Case counts here, unlike in refresh and FindCachedDataSet: "Dept" and "DEPT" get an
        // entry each, and a refresh of either name reopens both.
        if (it->name != CodeTableName) continue;
        // An entry whose dataset was freed has no text of its own, so it borrows the wanted one
        // and matches; it is then erased and the code is loaded anew below.
        const QString text = it->dataSet ? entryText(*it->dataSet) : sqlText;
        if (text.trimmed() != wanted) continue;
        if (!it->dataSet) {
            m_entries.erase(it);
            break;
        }
        TCustomADODataSet& cached = *it->dataSet;
        if (Shared) {
            if (!cached.Active()) cached.Open();
            return &cached;
        }
        try {
            // The copy goes into m_owned but not into m_entries, so later requests do not find it
            // and a refresh does not reopen it. It lives until FreeDataSet or ClearCodeDataSets.
            return create(dynamic_cast<TADOQuery*>(&cached) == nullptr, entryText(cached).trimmed());
        } catch (const std::exception&) {
            return nullptr;
        }
    }

    if (wanted.isEmpty()) return nullptr;
    try {
        TCustomADODataSet* ds = create(IsSQL, sqlText);
        // The first request is listed even when Shared is false, so that caller holds the very
        // dataset later shared requests get.
        m_entries.push_back({CodeTableName, ds});
        return ds;
    } catch (const std::exception&) {
        // The server refused the text: nothing is listed, a later request tries again.
        return nullptr;
    }
}

std::unique_ptr<TDataSet> TCodeTableDispatch::GetCodeView(const QString& CodeTableName, bool IsSQL)
{
    TCustomADODataSet* shared = GetCodeDataSet(CodeTableName, true, IsSQL);
    if (!shared) return nullptr;
    auto view = std::make_unique<View>(m_views, CodeTableName);
    view->Clone(*shared);
    return view;
}

TCustomADODataSet* TCodeTableDispatch::FindCachedDataSet(const QString& CodeTableName) const
{
    for (const Entry& e : m_entries)
        if (e.name.compare(CodeTableName, Qt::CaseInsensitive) == 0) return e.dataSet;
    return nullptr;
}

void TCodeTableDispatch::RefreshCodeDataSet(const QString& CodeTableName)
{
    bool any = false;
    for (const Entry& e : m_entries)
        if (e.dataSet && e.name.compare(CodeTableName, Qt::CaseInsensitive) == 0) {
            e.dataSet->Close();
            e.dataSet->Open();
            any = true;
        }
    // A name without a cached dataset ends here, and CodeChanged is not raised.
    if (!any) return;
    rebuildViews(CodeTableName);
    rebuildItems(CodeTableName);
    CodeChanged(CodeTableName);
}

void TCodeTableDispatch::rebuildViews(const QString& CodeTableName)
{
    TCustomADODataSet* shared = FindCachedDataSet(CodeTableName);
    if (!shared || !shared->Active()) return;
    // Walks a copy, so a view registered while a Clone runs cannot invalidate the iteration.
    const std::vector<View*> views = m_views->items;
    for (View* view : views) {
        if (view->code().compare(CodeTableName, Qt::CaseInsensitive) != 0) continue;
        // The view keeps its filter and sort; its cursor goes to the first row.
        view->Clone(*shared);
    }
}

void TCodeTableDispatch::rebuildItems(const QString& CodeTableName)
{
    TCustomADODataSet* shared = FindCachedDataSet(CodeTableName);
    for (auto& item : m_items) {
        if (item->CodeTableName.compare(CodeTableName, Qt::CaseInsensitive) != 0) continue;
        // The lists are refilled inside the same ACodeItem, so pointers handed out earlier stay
        // valid across a refresh.
        item->Items.clear();
        item->AllItems.clear();
        FillCodeLists(shared, item->Items, item->AllItems, item->SortField);
    }
}

void TCodeTableDispatch::FreeDataSet(TCustomADODataSet* dataSet)
{
    // Entries let go of the pointer before the dataset is destroyed. An unlisted copy matches no
    // entry and is simply freed.
    for (Entry& e : m_entries)
        if (e.dataSet == dataSet) e.dataSet = nullptr;
    std::erase_if(m_owned, [dataSet](const auto& p) { return p.get() == dataSet; });
}

void TCodeTableDispatch::ClearCodeDataSets()
{
    // Pointers obtained from GetCodeDataSet are dead after this; the item lists stay, since they
    // hold texts only.
    m_entries.clear();
    m_owned.clear();
}

const ACodeItem* TCodeTableDispatch::GetCodeItem(const QString& CodeTableName, bool Shared, bool IsSQL,
                                                 const QString& SortField)
{
    const QString upper = CodeTableName.toUpper();
    for (auto it = m_items.begin(); it != m_items.end(); ++it) {
        if ((*it)->CodeTableName.toUpper() != upper) continue;
        // One item is kept per code, in any case. Asking for "Dept" by "code" and then by "name"
        // erases the first item, so the pointer returned for it must no longer be used.
        if ((*it)->SortField == SortField) return it->get();
        m_items.erase(it);
        break;
    }
    TCustomADODataSet* ds = GetCodeDataSet(CodeTableName, Shared, IsSQL);
    auto item = std::make_unique<ACodeItem>();
    // Without a dataset the lists stay empty, but an item is still listed and returned, never
    // null.
    FillCodeLists(ds, item->Items, item->AllItems, SortField);
    item->CodeTableName = CodeTableName;
    item->SortField = SortField;
    m_items.push_back(std::move(item));
    return m_items.back().get();
}

const ACodeItem* TCodeTableDispatch::LoadCodeItem(const QString& CodeTableName, bool Refresh, const QString& SortField)
{
    auto it = std::find_if(m_items.begin(), m_items.end(),
                           [&](const auto& i) { return i->CodeTableName == CodeTableName; });
    // Removed before the refresh, so rebuildItems does not fill lists that are about to be
    // replaced.
    if (it != m_items.end()) m_items.erase(it);
    if (Refresh) RefreshCodeDataSet(CodeTableName);
    TCustomADODataSet* ds = FindCachedDataSet(CodeTableName);
    if (!ds) ds = GetCodeDataSet(CodeTableName, true, false);
    auto item = std::make_unique<ACodeItem>();
    FillCodeLists(ds, item->Items, item->AllItems, SortField);
    item->CodeTableName = CodeTableName;
    // Left empty: the next request with a sort field builds the lists again.
    m_items.push_back(std::move(item));
    return m_items.back().get();
}

QWidget* TCodeTableDispatch::GetCodeNewForm(const QString& CodeTableName)
{
    QWidget* form = nullptr;
    // Runs on each request, ahead of the question for the form; with no handler set, the result is
    // null.
    if (OnRegistForm) OnRegistForm();
    if (OnCreateCodeNewForm) OnCreateCodeNewForm(CodeTableName, form);
    return form;
}

namespace {

void appendCodeLines(TDataSet& rows, QStringList& Items, QStringList& AllItems)
{
    TField& code = rows.FieldByName(QStringLiteral("code"));
    TField& name = rows.FieldByName(QStringLiteral("name"));
    TField& id = rows.FieldByName(QStringLiteral("id"));
    TField* stop = rows.FindField(QStringLiteral("StopUseState"));
    for (rows.First(); !rows.Eof(); rows.Next()) {
        // The three texts go in with one arg call, so a "%1" inside a name is not replaced in
        // turn. Code "01", name "Cash" and id "7" give "01 Cash", a tab and "7"; AllItems puts
        // "7=" before it.
        const QString line = QStringLiteral("%1 %2\t%3")
                                 .arg(code.AsString().trimmed(), name.AsString().trimmed(), id.AsString().trimmed());
        // A row enters Items when the table has no StopUseState field or the field reads true;
        // AllItems takes each row.
        if (!stop || stop->AsBoolean()) Items << line;
        AllItems << id.AsString().trimmed() + u'=' + line;
    }
}

} // namespace

void TCodeTableDispatch::FillCodeLists(TDataSet* Dataset, QStringList& Items, QStringList& AllItems,
                                       const QString& SortField)
{
    if (!Dataset) return;
    if (!SortField.trimmed().isEmpty() && Dataset->FindField(SortField)) {
        // Every control of the code shares the dataset: a control's order is
        // walked in a view of its own, so the shared sort and filter stay as they are.
        TDataSet view;
        view.Clone(*Dataset);
        // The filter is carried over so that the sorted lists cover the same rows as the shared
        // dataset shows.
        if (Dataset->Filtered() && !Dataset->Filter().isEmpty()) {
            view.SetFilter(Dataset->Filter());
            view.SetFiltered(true);
        }
        view.SetSort(SortField);
        appendCodeLines(view, Items, AllItems);
        return;
    }
    // Without a sort field the shared dataset itself is walked, so its controls are held still and
    // its position is noted first.
    Dataset->DisableControls();
    const TBookmark at = Dataset->GetBookmark();
    // The destructor puts the cursor back and enables the controls even when reading a row raises.
    // It swallows errors of the jump, because one leaving a destructor would end the program and
    // skip EnableControls.
    struct Restore {
        TDataSet* ds;
        TBookmark at;
        ~Restore()
        {
            try {
                if (at && ds->BookmarkValid(at)) ds->GotoBookmark(at);
            } catch (...) {
            }
            ds->EnableControls();
        }
    } restore{Dataset, at};
    appendCodeLines(*Dataset, Items, AllItems);
}

} // namespace orvia
