/*
 * Keeps the chosen keys as one comma-separated text in m_values and derives the shown names from
 * it. A change of the bound field arrives through m_link.OnDataChange; a choice or a clearing key
 * goes through SetValues, which writes the field. Names come from a code-table view that bind()
 * fetches on first need and indexes by key. DoEnterSelect hands that view and the edit's settings
 * to a selection form, which is kept between openings.
 */
#include "framework/controls/lookup/TVQDBEdit.h"

#include "framework/controls/lookup/LookupDispatch.h"
#include "framework/controls/lookup/LookupKeys.h"
#include "framework/controls/lookup/TLookupSelectDialog.h"
#include "framework/data/datamodules/TCodeTableDispatch.h"
#include "framework/data/datamodules/TermRenaming.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/registry/TVQFormRegist.h"
#include "platform/db/DataSet.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QKeyEvent>
#include <QPainter>

namespace orvia {

namespace {
QIcon dotsIcon()
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setBrush(QColor(80, 80, 80));
    p.setPen(Qt::NoPen);
    for (int x : {2, 5, 8}) p.drawRect(x, 8, 2, 2);
    return QIcon(pixmap);
}
} // namespace

TVQDBEdit::TVQDBEdit(QWidget* parent) : DataAware<TEdit>(parent)
{
    setObjectName(QStringLiteral("VQDBEdit"));
    QLineEdit::setReadOnly(true); // the text cannot be typed, only chosen
    QAction* drop = addAction(dotsIcon(), QLineEdit::TrailingPosition);
    drop->setObjectName(QStringLiteral("DropButton"));
    connect(drop, &QAction::triggered, this, &TVQDBEdit::DoEnterSelect);
    // A call without a field leaves value and text as they were; a Null field empties both.
    m_link.OnDataChange = [this](TField* f) {
        if (!f) return;
        m_values = f->IsNull() ? QString() : f->AsString();
        showValueText();
    };
}

// The form is created without a parent, so the edit must delete it; the QPointer is null if the
// form has already gone.
TVQDBEdit::~TVQDBEdit() { delete m_form; }

TCodeTableDispatch* TVQDBEdit::dispatcher() const { return lookupDispatch(m_dispatch); }

// Dropping the view makes the next bind() fetch the one for the new code. The text shown is not
// recomputed here.
void TVQDBEdit::setDispatchCode(const QString& code)
{
    m_dispatchCode = code;
    m_view.reset();
}

void TVQDBEdit::setCodeTableDispatch(TCodeTableDispatch* dispatch)
{
    m_dispatch = dispatch;
    m_view.reset();
}

// Does nothing once a view is held. It returns false without a dispatcher, a code or a view, and
// callers must then do without the table.
bool TVQDBEdit::bind()
{
    if (m_view) return true;
    TCodeTableDispatch* d = dispatcher();
    if (!d || m_dispatchCode.isEmpty()) return false;
    m_view = d->GetCodeView(m_dispatchCode);
    if (!m_view) return false;
    // When this code is read again the row positions in the index may no longer hold, so it is
    // rebuilt. The view is tested because it may have been dropped since the subscription.
    m_codeChanged = d->CodeChanged.connect([this](const QString& code) {
        if (m_view && code.compare(m_dispatchCode, Qt::CaseInsensitive) == 0) buildIndex();
    });
    buildIndex();
    return true;
}

void TVQDBEdit::buildIndex()
{
    TLookupIndex::Fields fields;
    fields.key = QStringLiteral("ID");
    fields.code = QStringLiteral("Code");
    fields.name = QStringLiteral("Name");
    m_index.build(*m_view, fields);
}

void TVQDBEdit::LoadBaseTableData()
{
    // The refresh comes before the view is dropped, so that bind() fetches a view of the fresh
    // data. Dropping m_selected ends the life of any data set GetSelectDataSet returned.
    if (TCodeTableDispatch* d = dispatcher()) d->RefreshCodeDataSet(m_dispatchCode);
    m_view.reset();
    m_selected.reset();
    bind();
}

QString TVQDBEdit::GetTextOfValue(const QString& key)
{
    const QString k = key.trimmed();
    if (k.isEmpty()) return {};
    if (!bind()) return k;
    int row = m_index.indexOfKey(k);
    if (row < 0) {
        // The table may lack a record added since it was read: a key it lacks reads it again.
        LoadBaseTableData();
        row = m_index.indexOfKey(k);
    }
    // A key still missing after the reload is shown as itself. Each lookup of such a key costs one
    // reload.
    const QString name = row < 0 ? k : m_index.row(row).name;
    // The object list names objects in the installation's own terms.
    return m_dispatchCode == QLatin1String("VAS030_01_2") ? ReplaceIndividuationNames(name) : name;
}

void TVQDBEdit::showValueText()
{
    QString shown;
    // In single mode the whole text is one key: "3,5" is looked up as "3,5". In multiple mode it
    // is split, and the two names are joined with a comma.
    if (SelectType == TVQSelectType::stSingle) {
        shown = GetTextOfValue(m_values);
    } else {
        QStringList names;
        for (const QString& key : parseKeyList(m_values)) names << GetTextOfValue(key);
        shown = names.join(u',');
    }
    if (shown != text()) setText(shown);
}

void TVQDBEdit::SetValues(const QString& values)
{
    // Without a writable field on an active source nothing is written, and the edit simply holds
    // the value itself.
    if (TField* f = Field(); f && !f->ReadOnly() && DataSource() && DataSource()->isActive())
        m_link.write([&values](TField& field) {
            if (values.isEmpty())
                field.Clear();
            else
                field.SetAsString(values);
        });
    // Set here as well as in OnDataChange, because an unbound edit has no field to report the
    // change back.
    m_values = values;
    showValueText();
}

QString TVQDBEdit::GetQuotedValues(const QString& quote) const
{
    if (m_values.isEmpty() || quote.isEmpty()) return m_values;
    const QStringList keys = parseKeyList(m_values);
    if (quote == QLatin1String("'")) return quotedKeyList(keys); // ready for SQL: quotes in keys are doubled
    // Any other quote is only placed around the keys, with no doubling inside them: 1,2 with #
    // gives #1#,#2#.
    return quote + keys.join(quote + u',' + quote) + quote;
}

// The walk and the filter run on a data set of their own, so m_view is not filtered. The edit owns
// the result, and the next call replaces it. Bookmarks are collected first and applied after the
// loop, so the filter cannot disturb the walk.
TDataSet* TVQDBEdit::GetSelectDataSet()
{
    if (!bind()) return nullptr;
    const QStringList keys = parseKeyList(m_values);
    const QSet<QString> wanted(keys.begin(), keys.end());
    m_selected = std::make_unique<TDataSet>();
    m_selected->Clone(*m_view);
    std::vector<TBookmark> rows;
    TField& id = m_selected->FieldByName(QStringLiteral("ID"));
    for (m_selected->First(); !m_selected->Eof(); m_selected->Next())
        if (wanted.contains(id.AsString().trimmed())) rows.push_back(m_selected->GetBookmark());
    m_selected->FilterOnBookmarks(rows);
    m_selected->First();
    return m_selected.get();
}

// A registration under the code wins over the standard forms. Tree mode is tested before multiple
// choice, so a tree with several choices gets "TVQTreeSelectFrm" and learns of them from
// request.multiple.
QString TVQDBEdit::formClassKey() const
{
    if (TVQFormRegist::GetFormClass(m_dispatchCode)) return m_dispatchCode;
    // The standard selection forms are registered under their class names.
    if (ShowModle == TVQShowModle::smTree) return QStringLiteral("TVQTreeSelectFrm");
    if (SelectType == TVQSelectType::stMuti) return QStringLiteral("TVQMutiSelectFrm");
    return QStringLiteral("TVQSingleSelectFrm");
}

void TVQDBEdit::DoEnterSelect()
{
    try {
        setFocus();
        bind();
        const QString key = formClassKey();
        // The kept form is reused while its class still fits; a new code or mode that leads to
        // another class replaces it. A null form counts as not fitting.
        if (!isRegisteredLookupDialog(m_form, key)) {
            delete m_form;
            m_form = createLookupSelectDialog(key, nullptr);
        }
        TLookupSelectRequest& r = m_form->request;
        // The whole request is reset, so nothing from the last opening, a callback's changes
        // included, carries over.
        r = TLookupSelectRequest{};
        r.dispatchCode = m_dispatchCode;
        r.source = m_view.get();
        r.keyField = QStringLiteral("ID");
        r.codeField = QStringLiteral("Code");
        r.nameField = QStringLiteral("Name");
        r.multiple = SelectType == TVQSelectType::stMuti;
        r.tree = ShowModle == TVQShowModle::smTree;
        r.condition = Filter;
        r.markedIds = parseKeyList(LimitIDs);
        r.sortField = SortField;
        r.canSelectParents = CanSelectParents;
        r.canRefresh = CanRefresh;
        r.canAppend = CanAppend;
        r.displayFields = DisplayFields;
        r.showStopItems = IfShowStopItem;
        QString values = m_values;
        // The handler may change the request or the preselected keys, so it runs before the keys
        // are parsed and before Prepare reads them. A preselection must be changed through
        // `values`, since selectedIds is overwritten next.
        if (OnBeforeShowSelectFrom) OnBeforeShowSelectFrom(m_form, values);
        r.selectedIds = parseKeyList(values);
        m_form->SelectedIds = r.selectedIds;
        m_form->Prepare();
        const int result = m_form->exec();
        // Joining and parsing again splits an entry that itself holds a list: "1,2" and "3" become
        // 1,2,3.
        const QString chosen = parseKeyList(m_form->SelectedIds.join(u',')).join(u',');
        bool take = true;
        if (OnCloseSelectFrom) OnCloseSelectFrom(m_form, result, chosen, take);
        // The handler can refuse a choice but not force one: after Cancel nothing is stored, even
        // if take is true.
        if (take && result == QDialog::Accepted) SetValues(chosen);
    } catch (const std::exception& e) {
        messageBox(this, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
    }
}

void TVQDBEdit::keyPressEvent(QKeyEvent* event)
{
    DataAware<TEdit>::keyPressEvent(event);
    // Either key clears the whole value, not one key of a list, and a bound field becomes Null.
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) SetValues(QString());
}

} // namespace orvia
