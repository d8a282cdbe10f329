/*
 * Shows one dataset as a grid, as one block per record, as one block per class or as a list, and
 * keeps one selected key in step across those views. Configure reads the stored field names and
 * layout, flags the views for relinking and applies the mode; ApplyMode creates the mode's view on
 * first use and fills it. The class view works from m_sorted, a copy of the dataset ordered by the
 * class field, and from m_classes, one row per distinct class. A maximized class block hosts a
 * child control of this same type over that class's records.
 */
#include "framework/controls/content/TVQDBShowModeControl.h"

#include "framework/controls/content/FieldTemplate.h"
#include "framework/controls/content/TChartCell.h"
#include "framework/controls/content/TDataGrid.h"
#include "framework/controls/content/TVQAreaPanel.h"
#include "framework/controls/content/TVQDBListBox.h"
#include "framework/controls/content/TVQLayoutDesignForm.h"
#include "framework/data/ado/TADOConnection.h"
#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace orvia {

namespace {

// The value between <tag> and </tag>, when both stand in that order.
bool tagValue(const QString& text, const QString& tag, QString& value)
{
    const QString open = u'<' + tag + u'>', close = QStringLiteral("</") + tag + u'>';
    const qsizetype from = text.indexOf(open);
    const qsizetype to = text.indexOf(close);
    // On failure `value` keeps what it held, so a caller's default survives a missing tag. For
    // "<NO>Code</NO>" and the tag NO, from is 0 and to is 8, so the 8 - 0 - 4 = 4 characters from
    // index 4 are taken.
    if (from < 0 || to < 0 || from > to)
        return false;
    value = text.mid(from + open.size(), to - from - open.size());
    return true;
}

// Rounds up: 10 records at 9 a page give (10 + 8) / 9 = 2 pages, and 0 records give 0. A page size
// of 0 or less gives 0 pages instead of a division by zero.
int pagesFor(int total, int pageSize) { return pageSize > 0 ? (total + pageSize - 1) / pageSize : 0; }

QToolButton* pageButton(QWidget* parent, const char* name, const QString& caption, int width)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setAutoRaise(true);
    b->setFixedSize(width, 22);
    return b;
}

} // namespace

TVQDBShowModeControl::TVQDBShowModeControl(QWidget* parent)
    : QWidget(parent), m_layout(std::make_unique<TDataSet>()), m_classes(std::make_unique<TDataSet>()),
      m_choices(std::make_unique<TDataSet>()), m_sorted(std::make_unique<TDataSet>())
{
    setObjectName(QStringLiteral("TVQDBShowModeControl"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The class bar.
    m_classBar = new QWidget(this);
    m_classBar->setObjectName(QStringLiteral("ClassControlPanel"));
    m_classBar->setFixedHeight(30);
    auto* label = new QLabel(QStringLiteral("分类:"), m_classBar);
    label->move(5, 4);
    label->adjustSize();
    m_classChooser = new QComboBox(m_classBar);
    m_classChooser->setObjectName(QStringLiteral("ClassChooser"));
    m_classChooser->setGeometry(label->x() + label->width() + 10, 2, 200, 24);
    // Index changes made in code arrive here as well as the user's, which is how SetClassField
    // takes effect; FillClassChooser blocks the signal while it rebuilds the items.
    connect(m_classChooser, &QComboBox::currentIndexChanged, this, [this] { ClassChooserChange(); });
    m_classBar->hide();
    layout->addWidget(m_classBar);

    m_cover = new QWidget(this);
    m_cover->setAutoFillBackground(true);
    m_cover->hide();

    // Started by RestoreBlock. The class page is rebuilt from the event loop, after the restore
    // handler of the block that asked for it has returned.
    m_restoreTimer = new QTimer(this);
    m_restoreTimer->setInterval(50);
    m_restoreTimer->setSingleShot(true);
    connect(m_restoreTimer, &QTimer::timeout, this, [this] { RestoreTimerTick(); });
}

TVQDBShowModeControl::~TVQDBShowModeControl()
{
    m_restoreTimer->stop();
    // The child and its mode buttons may sit inside a block of m_classPanel, so they go before
    // that panel does. Buttons that HideChild has detached have no parent, and nothing but these
    // lines would delete them. The child also reads m_classRecords, which is a member and outlives
    // it this way.
    delete m_child;
    delete m_childGrid;
    delete m_childList;
    delete m_childArea;
    // Views that read the dataset go before the datasets they read.
    delete m_recordPanel;
    delete m_classPanel;
    delete m_list;
    delete m_grid;
}

int TVQDBShowModeControl::LineHeight() const
{
    const QFontMetrics m(font());
    return m.height() + m.leading();
}

void TVQDBShowModeControl::SetVQDataset(TDataSet* dataSet)
{
    // The dataset stays the caller's and must outlive its use here. Apart from the grid's source,
    // only pointers change: list lines, page counts and the class copy stay as they were until
    // Configure flags the views for relinking.
    m_dataSet = dataSet;
    if (m_gridSource)
        m_gridSource->setDataSet(dataSet);
    if (m_list)
        m_list->Dataset = dataSet;
}

void TVQDBShowModeControl::SetVQShowModeType(TVQShowModeType mode)
{
    m_mode = mode;
    ApplyMode();
}

void TVQDBShowModeControl::SetVQPopupMenu(QMenu* menu)
{
    m_popup = menu;
    for (QWidget* w : {static_cast<QWidget*>(m_grid), static_cast<QWidget*>(m_list)})
        if (w)
            w->setContextMenuPolicy(menu ? Qt::ActionsContextMenu : Qt::DefaultContextMenu);
}

void TVQDBShowModeControl::AdoptGrid(TDBGrid* grid)
{
    if (!grid || grid == m_grid)
        return;
    // The fitter that EnsureGrid makes is a child of the grid it serves, so it is deleted first,
    // while it still exists. The adopted grid then belongs to this control, which deletes it in
    // the destructor or when another grid is adopted. It gets no fitter, as EnsureGrid makes one
    // only together with a grid of its own.
    delete m_fitter;
    m_fitter = nullptr;
    delete m_grid;
    m_grid = grid;
    grid->setParent(this);
    layout()->addWidget(grid);
    m_gridNeedsLink = true;
    ApplyMode();
}

// ---------------------------------------------------------------- settings rows

std::unique_ptr<TDataSet> TVQDBShowModeControl::readSettings(int type)
{
    // Null means there is nothing to apply, either for want of a connection or because no row
    // matches this type, form and table; callers then keep their present values. Type 20 holds
    // field names and templates, 21 the list's column count and 22 the block layout.
    if (!Connection)
        return nullptr;
    auto rows = bills::openRows(*Connection,
                                QStringLiteral("select * from TAS068 where IndividuationType = :Type and FormsMark = :Forms "
                                               "and (HandlerNo = :Handler or HandlerNo = '') and TableMark = :Table "
                                               "order by HandlerNo"),
                                {{QStringLiteral("Type"), type},
                                 {QStringLiteral("Forms"), VQFormsMark},
                                 {QStringLiteral("Handler"), HandlerNo},
                                 {QStringLiteral("Table"), VQControlIdentifier}});
    if (rows->IsEmpty())
        return nullptr;
    // Ordered by operator, the default row ('') comes first; the operator's own wins.
    if (!HandlerNo.isEmpty())
        rows->Locate(QStringLiteral("HandlerNo"), Variant(HandlerNo));
    return rows;
}

void TVQDBShowModeControl::LoadConfiguration()
{
    auto rows = readSettings(20);
    if (!rows)
        return;
    const QString text = rows->FieldByName(QStringLiteral("IndividuationText")).AsString();
    if (text.isEmpty())
        return;
    // Cleared first because tagValue leaves its target alone when a tag is missing, and a template
    // from an earlier load would otherwise live on. The text has no tags for ClassField and
    // ClassNameField; Configure gets them later through the class chooser.
    KeyField.clear();
    TitleFormat.clear();
    ContentFormat.clear();
    HintFormat.clear();
    ClassField.clear();
    ClassNameField.clear();
    tagValue(text, QStringLiteral("NO"), KeyField);
    tagValue(text, QStringLiteral("TILTE"), TitleFormat);
    tagValue(text, QStringLiteral("CONTENT"), ContentFormat);
    tagValue(text, QStringLiteral("HINT"), HintFormat);
    tagValue(text, QStringLiteral("CLASSFIELD"), ClassFieldSpec);
}

void TVQDBShowModeControl::LoadLayout(int type)
{
    auto rows = readSettings(type);
    if (!rows)
        return;
    const QString text = rows->FieldByName(QStringLiteral("IndividuationText")).AsString();
    QString v;
    // Writes the target only when the tag is present and holds a whole number, so a missing or
    // malformed entry keeps the current setting. "<ColNum> 4 </ColNum>" gives 4 because the text
    // is trimmed, while "4.5" is refused.
    auto number = [&](const char* tag, int& target) {
        bool ok = false;
        if (tagValue(text, QString::fromLatin1(tag), v))
            if (const int n = v.trimmed().toInt(&ok); ok)
                target = n;
    };
    // Both kinds of row use a ColNum tag, and only the type tells whether it means the columns of
    // blocks or the columns of the list.
    if (type == 22) {
        number("RowNum", BlockRows);
        number("ColNum", BlockCols);
        if (tagValue(text, QStringLiteral("SP"), v)) {
            bool ok = false;
            if (const double d = v.trimmed().toDouble(&ok); ok)
                BlockSpacing = d;
        }
        // The flag passes through an int because `number` writes integers. It starts from the
        // current value, so a missing tag changes nothing, and a number other than 0 switches it
        // on.
        int fit = BlockAdaptHeight ? 1 : 0;
        number("RowHeightFit", fit);
        BlockAdaptHeight = fit != 0;
        number("RowHeight", BlockRowHeight);
    } else {
        number("ColNum", ListCols);
    }
}

void TVQDBShowModeControl::SaveLayout(int type)
{
    if (!Connection)
        return;
    // Writes the tags that LoadLayout reads back for the same type, so the two must change
    // together. A layout of 3 rows and 4 columns starts "<RowNum>3</RowNum><ColNum>4</ColNum>".
    const QString text = type == 22 ? QStringLiteral("<RowNum>%1</RowNum><ColNum>%2</ColNum><SP>%3</SP>"
                                                     "<RowHeightFit>%4</RowHeightFit><RowHeight>%5</RowHeight>")
                                          .arg(BlockRows)
                                          .arg(BlockCols)
                                          .arg(Variant(BlockSpacing).toString())
                                          .arg(BlockAdaptHeight ? 1 : 0)
                                          .arg(BlockRowHeight)
                                    : QStringLiteral("<ColNum>%1</ColNum>").arg(ListCols);
    const bills::SqlArgs key{{QStringLiteral("Type"), type},
                             {QStringLiteral("Handler"), HandlerNo},
                             {QStringLiteral("Forms"), VQFormsMark},
                             {QStringLiteral("Table"), VQControlIdentifier}};
    bills::SqlArgs update = key;
    update.insert(update.begin(), {QStringLiteral("Text"), text});
    // The operator's own row only; the default row ('') is never written.
    TADOTransaction tx(*Connection);
    // An update followed by a conditional insert: where the row exists the update changes it and
    // the insert adds nothing, and where it doesn't the update touches nothing and the insert
    // creates it. The commit is reached only when both statements went through.
    bills::execute(*Connection,
                   QStringLiteral("update TAS068 set IndividuationText = :Text where IndividuationType = :Type and "
                                  "HandlerNo = :Handler and FormsMark = :Forms and TableMark = :Table"),
                   update);
    // The insert needs the key twice, once for the new row and once for the exists test. The
    // second set gets names ending in 2, so :Type and :Type2 carry the same value.
    bills::SqlArgs insert = update;
    for (const auto& [name, value] : key)
        insert.push_back({name + u'2', value});
    bills::execute(*Connection,
                   QStringLiteral("insert into TAS068 (HandlerNo, IndividuationType, IndividuationText, FormsMark, TableMark) "
                                  "select :Handler, :Type, :Text, :Forms, :Table where not exists (select 1 from TAS068 "
                                  "where IndividuationType = :Type2 and HandlerNo = :Handler2 and FormsMark = :Forms2 and "
                                  "TableMark = :Table2)"),
                   insert);
    tx.commit();
}

void TVQDBShowModeControl::Configure()
{
    // The order counts. LoadConfiguration supplies ClassFieldSpec, BuildClassChoices turns it into
    // rows after looking its fields up in the dataset, and FillClassChooser picks one of them and
    // so sets ClassField. The dataset must therefore be set before this call. ApplyMode then
    // refills the view of the current mode, while the other views keep their flags until they are
    // shown.
    LoadConfiguration();
    LoadLayout(22);
    LoadLayout(21);
    BuildClassChoices();
    FillClassChooser();
    m_gridNeedsLink = m_areaNeedsLink = m_classAreaNeedsLink = m_listNeedsLink = true;
    ApplyMode();
}

// ---------------------------------------------------------------- modes

void TVQDBShowModeControl::ApplyMode()
{
    // Views are created on demand, so a null widget is normal here and is passed over.
    auto show = [](QWidget* w, bool on) {
        if (w)
            w->setVisible(on);
    };
    // Each Ensure call comes before the matching Refresh call, since the Refresh methods use their
    // panel or list without a null test. The costly filling happens only while the view's
    // NeedsLink flag is up, so switching back to a mode finds its contents as they were left.
    switch (m_mode) {
    case VQsmtGrid:
        EnsureGrid();
        show(m_grid, true);
        show(m_recordPanel, false);
        show(m_classPanel, false);
        show(m_list, false);
        show(m_classBar, false);
        break;
    case VQsmtArea:
        EnsureRecordPanel();
        RefreshAreaView();
        show(m_recordPanel->parentWidget(), true);
        show(m_grid, false);
        show(m_classPanel ? m_classPanel->parentWidget() : nullptr, false);
        show(m_list, false);
        show(m_classBar, false);
        break;
    case VQsmtClassArea:
        EnsureClassPanel();
        RefreshClassView();
        show(m_classPanel->parentWidget(), true);
        show(m_classBar, ShowClassBar);
        show(m_grid, false);
        show(m_recordPanel ? m_recordPanel->parentWidget() : nullptr, false);
        show(m_list, false);
        break;
    case VQsmtList:
        EnsureList();
        RefreshList();
        show(m_list, true);
        show(m_grid, false);
        show(m_recordPanel ? m_recordPanel->parentWidget() : nullptr, false);
        show(m_classPanel ? m_classPanel->parentWidget() : nullptr, false);
        show(m_classBar, false);
        break;
    }
    // Comes last, because the bar may only just have been created and the page counts it depends
    // on are worked out by the refresh.
    UpdatePagingBar();
}

void TVQDBShowModeControl::EnsureGrid()
{
    if (!m_grid) {
        m_grid = new TDBGrid(this);
        m_grid->setObjectName(QStringLiteral("ShowModeGrid"));
        m_grid->SetReadOnly(true);
        m_grid->SetRowSelect(true);
        m_grid->SetRowHeight(20);
        m_grid->setFrameShape(QFrame::NoFrame);
        // Index 0 is the class bar. A view inserted at 1 lands right below it and above the paging
        // bar, which EnsurePagingBar appends at the end.
        static_cast<QVBoxLayout*>(layout())->insertWidget(1, m_grid, 1);
        m_fitter = new TGridColumnAutoFit(m_grid, nullptr, true);
        m_fitter->setParent(m_grid);
        // A title click takes the key of the record the cursor stands on as the selection; a
        // closed or empty dataset clears the selection instead.
        m_grid->OnTitleClick = [this](TColumn&) {
            TField* key = m_dataSet && m_dataSet->Active() && !m_dataSet->IsEmpty() ? m_dataSet->FindField(KeyField) : nullptr;
            SetSelectedKey(key ? key->AsString() : QString());
        };
    }
    if (!m_gridSource)
        m_gridSource = new TDataSource(this);
    if (m_grid->DataSource() != m_gridSource)
        m_grid->SetDataSource(m_gridSource);
    if (m_gridNeedsLink) {
        m_gridSource->setDataSet(m_dataSet);
        // The old connection is dropped first. Without that, each Configure would add one more
        // handler and a single double click would be reported several times.
        disconnect(m_grid, &QAbstractItemView::doubleClicked, this, nullptr);
        connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { GridDblClick(); });
        m_gridNeedsLink = false;
        if (m_fitter)
            m_fitter->AutoFit();
    }
}

void TVQDBShowModeControl::GridDblClick()
{
    // The key is read from the dataset's current record, not from the clicked cell. SetSelectedKey
    // brings the other views along before the owner hears of the double click.
    if (!KeyField.isEmpty() && m_dataSet && m_dataSet->Active())
        if (TField* key = m_dataSet->FindField(KeyField); key && key->AsString() != SelectedKey)
            SetSelectedKey(key->AsString());
    if (OnVQDBClickEvent)
        OnVQDBClickEvent(m_grid);
}

void TVQDBShowModeControl::EnsureList()
{
    if (m_list)
        return;
    m_list = new TVQDBListBox(this);
    m_list->setFrameShape(QFrame::NoFrame);
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, m_list, 1);
    EnsurePagingBar();
}

void TVQDBShowModeControl::RefreshList()
{
    // The list takes its own copies of the field name and the templates, so changes to them here
    // reach it only through a relink.
    if (m_listNeedsLink) {
        m_list->Dataset = m_dataSet;
        m_list->NoFieldName = KeyField;
        m_list->TitleFormat = TitleFormat;
        m_list->IFShowSN = ListShowNumbers;
        m_list->OnClick = [this] { ListClick(false); };
        m_list->OnDblClick = [this] { ListClick(true); };
        if (KeyField.isEmpty() && m_dataSet && m_dataSet->Active()) {
            // Without a key field the lines show but select nothing.
            const QString saved = m_list->NoFieldName;
            m_list->clear();
            // FormatLine formats the record under the cursor, so this loop has to move the dataset
            // itself. Bound controls are switched off meanwhile, and the bookmark takes the cursor
            // back to where it was.
            TDataSet& data = *m_dataSet;
            data.DisableControls();
            const TBookmark at = data.GetBookmark();
            for (data.First(); !data.Eof(); data.Next())
                m_list->addItem(m_list->FormatLine());
            if (at)
                data.GotoBookmark(at);
            data.EnableControls();
        } else {
            m_list->Fill();
        }
        m_listNeedsLink = false;
        // The selection survives a refill by its key. Without one the first line becomes current,
        // but SelectedKey stays empty until the user clicks, since the list raises its events from
        // the mouse only.
        if (!SelectedKey.isEmpty())
            m_list->SelectKey(SelectedKey);
        else if (m_list->count() > 0)
            m_list->setCurrentRow(0);
    }
    // Outside the flag test, so a changed ListCols takes effect without filling the list again.
    m_list->SetColumns(ListCols == 1 ? 0 : ListCols);
}

void TVQDBShowModeControl::ListClick(bool dbl)
{
    // After a plain click the list has already located the record, and moveDataSetTo then finds
    // the key in place. The owner's event goes out even when the line has no key.
    SelectedKey = m_list->GetSelectedKey();
    if (!SelectedKey.isEmpty()) {
        moveDataSetTo(SelectedKey);
        SyncViews();
    }
    const Notify& event = dbl ? OnVQDBClickEvent : OnVQClickEvent;
    if (event)
        event(m_list);
}

void TVQDBShowModeControl::moveDataSetTo(const QString& key)
{
    if (!m_dataSet || !m_dataSet->Active() || m_dataSet->IsEmpty())
        return;
    TField* field = m_dataSet->FindField(KeyField);
    // No Locate when the cursor already stands on the key: the move would gain nothing, could set
    // off scroll handlers and, where keys repeat, could end on a different record.
    if (field && field->AsString() != key)
        m_dataSet->Locate(KeyField, Variant(key));
}

void TVQDBShowModeControl::SetSelectedKey(const QString& key)
{
    if (key == SelectedKey)
        return;
    // The dataset is not moved here. GoToKeyPage works out the record page from the cursor, so a
    // caller should have the dataset on the key's record already, as the grid handlers do by
    // taking the key from it.
    SelectedKey = key;
    SyncViews();
}

void TVQDBShowModeControl::SyncViews()
{
    // Each view is first asked whether it already shows the key, so a click inside a view does not
    // make that same view render again.
    if (m_recordPanel) {
        TChartCell* current = m_recordPanel->grid()->CurrentCell();
        if (!current || current->Key != SelectedKey)
            GoToKeyPage(SelectedKey, m_recordPanel);
    }
    if (m_classPanel) {
        // A class block's own Key is the class value, so the record key chosen in it is compared
        // through GetKey() instead.
        TChartCell* current = m_classPanel->grid()->CurrentCell();
        if (!current || current->GetKey().toString() != SelectedKey)
            GoToKeyPage(SelectedKey, m_classPanel);
    }
    if (m_list && m_list->GetSelectedKey() != SelectedKey)
        m_list->SelectKey(SelectedKey);
}

// ---------------------------------------------------------------- paging bar

void TVQDBShowModeControl::EnsurePagingBar()
{
    // One bar serves the list and both block views. Whichever is created first makes it, and
    // UpdatePagingBar decides which of its parts show in which mode.
    if (m_pageBar)
        return;
    m_pageBar = new QWidget(this);
    m_pageBar->setObjectName(QStringLiteral("PanelPage"));
    m_pageBar->setFixedHeight(23);
    auto* row = new QHBoxLayout(m_pageBar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_pageLayout = new QWidget(m_pageBar);
    m_pageLayout->setObjectName(QStringLiteral("PanelPageLayout"));
    m_pageLayout->setFixedWidth(100);
    auto* setForm = new QToolButton(m_pageLayout);
    setForm->setObjectName(QStringLiteral("SBtnSetForm"));
    setForm->setText(QStringLiteral("布局设计"));
    setForm->setAutoRaise(true);
    setForm->setGeometry(5, 2, 70, 20);
    connect(setForm, &QToolButton::clicked, this, &TVQDBShowModeControl::ShowLayoutDialog);
    row->addWidget(m_pageLayout);
    m_pageOperate = new QWidget(m_pageBar);
    m_pageOperate->setObjectName(QStringLiteral("PanelPageOperate"));
    auto* buttons = new QHBoxLayout(m_pageOperate);
    buttons->setContentsMargins(0, 1, 10, 0);
    buttons->setSpacing(10);
    buttons->addStretch(1);
    m_first = pageButton(m_pageOperate, "FSBtnFirst", QStringLiteral("首页"), 35);
    m_prior = pageButton(m_pageOperate, "FSBtnPre", QStringLiteral("上一页"), 50);
    m_next = pageButton(m_pageOperate, "FSBtnNext", QStringLiteral("下一页"), 50);
    m_last = pageButton(m_pageOperate, "FSBtnLast", QStringLiteral("尾页"), 35);
    for (QToolButton* b : {m_first, m_prior, m_next, m_last})
        buttons->addWidget(b);
    connect(m_first, &QToolButton::clicked, this, &TVQDBShowModeControl::FirstPage);
    connect(m_prior, &QToolButton::clicked, this, &TVQDBShowModeControl::PriorPage);
    connect(m_next, &QToolButton::clicked, this, &TVQDBShowModeControl::NextPage);
    connect(m_last, &QToolButton::clicked, this, &TVQDBShowModeControl::LastPage);
    row->addWidget(m_pageOperate, 1);
    m_pageMessage = new QWidget(m_pageBar);
    m_pageMessage->setObjectName(QStringLiteral("PanelPageMessage"));
    m_pageMessage->setFixedWidth(100);
    auto* messageRow = new QHBoxLayout(m_pageMessage);
    messageRow->setContentsMargins(0, 0, 0, 0);
    m_pageLabel = new QLabel(QStringLiteral("0 / 0 页"), m_pageMessage);
    m_pageLabel->setObjectName(QStringLiteral("LabelPageNum"));
    m_pageLabel->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    messageRow->addWidget(m_pageLabel);
    row->addWidget(m_pageMessage);
    // Keeps the layout button at the left when the page buttons are hidden.
    row->addStretch(0);
    layout()->addWidget(m_pageBar);
}

void TVQDBShowModeControl::UpdatePagingBar()
{
    if (!m_pageBar)
        return;
    switch (m_mode) {
    case VQsmtGrid:
        m_pageBar->hide();
        break;
    case VQsmtArea:
    case VQsmtClassArea: {
        // A single page needs no page buttons or page number. ShowPagingBar hides the whole bar
        // whatever the page count, which EmbedChild uses while a class block is maximized.
        const bool pages = (m_mode == VQsmtArea ? PageCount : ClassPageCount) > 1;
        m_pageOperate->setVisible(pages);
        m_pageMessage->setVisible(pages);
        m_pageLayout->setVisible(ShowLayoutButton);
        m_pageBar->setVisible(ShowPagingBar && (pages || ShowLayoutButton));
        break;
    }
    case VQsmtList:
        // A list has no pages, so the layout button is the only thing left to show, and without it
        // the bar goes too.
        m_pageOperate->hide();
        m_pageMessage->hide();
        m_pageBar->setVisible(ShowLayoutButton);
        break;
    }
}

void TVQDBShowModeControl::UpdatePageLabel(TVQAreaPanel* panel)
{
    if (!m_pageBar)
        return;
    // The buttons start enabled and then lose what leads nowhere: at page 1 of 3 the first and
    // previous buttons are disabled, at 3 of 3 the next and last ones, and at 1 of 1 all four.
    for (QToolButton* b : {m_first, m_prior, m_next, m_last})
        b->setEnabled(true);
    if (panel != m_recordPanel && panel != m_classPanel)
        return;
    const int c = panel == m_recordPanel ? CurrentPage : CurrentClassPage;
    const int n = panel == m_recordPanel ? PageCount : ClassPageCount;
    m_pageLabel->setText(QStringLiteral(" %1 / %2  页 ").arg(c).arg(n));
    if (c <= 1) {
        m_first->setEnabled(false);
        m_prior->setEnabled(false);
    }
    if (c >= n) {
        m_next->setEnabled(false);
        m_last->setEnabled(false);
    }
    if (n == 0)
        for (QToolButton* b : {m_first, m_prior, m_next, m_last})
            b->setEnabled(false);
}

// ---------------------------------------------------------------- block views

namespace {
// A block panel in a scroll area of its own, so that a long page scrolls.
TVQAreaPanel* newBlockPanel(QWidget* owner, const char* name)
{
    auto* holder = new QWidget(owner);
    holder->setObjectName(QString::fromLatin1(name) + QStringLiteral("Holder"));
    holder->setAutoFillBackground(true);
    QPalette p = holder->palette();
    p.setColor(QPalette::Window, p.color(QPalette::Base));
    holder->setPalette(p);
    auto* l = new QVBoxLayout(holder);
    l->setContentsMargins(0, 0, 0, 0);
    auto* panel = new TVQAreaPanel(holder);
    panel->setObjectName(QString::fromLatin1(name));
    l->addWidget(panel);
    // The panel stays at the top with the height it asks for, and the stretch takes up what is
    // left of the holder.
    l->addStretch(1);
    static_cast<QVBoxLayout*>(owner->layout())->insertWidget(1, holder, 1);
    return panel;
}
} // namespace

void TVQDBShowModeControl::EnsureRecordPanel()
{
    if (m_recordPanel)
        return;
    m_recordPanel = newBlockPanel(this, "RecordAreaPanel");
    EnsurePagingBar();
}

void TVQDBShowModeControl::EnsureClassPanel()
{
    if (m_classPanel)
        return;
    m_classPanel = newBlockPanel(this, "ClassAreaPanel");
    EnsurePagingBar();
}

void TVQDBShowModeControl::BuildLayoutDataSet(bool classes)
{
    // One layout dataset serves both panels in turn. Each panel keeps a clone of it, so rebuilding
    // it for one does not disturb the other.
    if (m_layout->Active())
        m_layout->Close();
    m_layout->FieldDefs().Clear();
    m_layout->FieldDefs().Add(QStringLiteral("ID"), ftInteger);
    m_layout->FieldDefs().Add(QStringLiteral("PagesNo"), ftString, 50);
    m_layout->FieldDefs().Add(QStringLiteral("RowNum"), ftInteger);
    m_layout->FieldDefs().Add(QStringLiteral("ColNum"), ftInteger);
    m_layout->FieldDefs().Add(QStringLiteral("SB"), ftFloat);
    m_layout->FieldDefs().Add(QStringLiteral("IfAdaptRowHeight"), ftBoolean);
    m_layout->FieldDefs().Add(QStringLiteral("RowHeight"), ftInteger);
    m_layout->CreateDataSet();
    // Turns a height given in lines into pixels. With BlockRowHeight 5 a class block gets 5 * 17 +
    // 40 = 125 and a record block 5 * 19 + 22 = 117. The 17 is the entry height by which
    // FillClassEntries divides, so the two have to agree.
    const int height = classes ? BlockRowHeight * 17 + 40 : BlockRowHeight * 19 + 22;
    // BlockSpacing is counted in text lines and becomes pixels here: a line height of 16 and a
    // spacing of 0.5 give 8.
    m_layout->AppendRecord({Variant::null(), VQControlIdentifier, BlockRows, BlockCols, LineHeight() * BlockSpacing,
                            BlockAdaptHeight, height});
}

void TVQDBShowModeControl::RefreshAreaView()
{
    if (m_areaNeedsLink) {
        // The cover hides the panel while its blocks are being made and possibly rendered a second
        // time for the selected key.
        m_cover->raise();
        m_cover->setGeometry(rect());
        m_cover->show();
        // The callbacks must be in place before RenderPage, which draws through OnDrawBlock.
        // ComputePages has to run before it as well, since FillRecordBlock works from PageSize and
        // RecordTotal.
        m_recordPanel->OnDrawBlock = [this](VQBlockControl* b, int p) { FillRecordBlock(b, p); };
        m_recordPanel->OnBlockClick = [this](VQBlockControl* b) { BlockClick(b); };
        m_recordPanel->OnBlockDblClick = [this](VQBlockControl* b) { BlockDblClick(b); };
        BuildLayoutDataSet(false);
        m_recordPanel->SetLayoutDataSet(*m_layout);
        ComputePages(m_recordPanel);
        RenderPage(m_recordPanel);
        m_areaNeedsLink = false;
        // The first render shows the page CurrentPage already named; when the selected record is
        // on another one, GoToKeyPage renders that page instead.
        if (!SelectedKey.isEmpty())
            GoToKeyPage(SelectedKey, m_recordPanel);
        m_cover->hide();
    }
    UpdatePageLabel(m_recordPanel);
}

void TVQDBShowModeControl::RefreshClassView()
{
    if (m_classAreaNeedsLink) {
        m_classPanel->OnDrawBlock = [this](VQBlockControl* b, int p) { FillClassBlock(b, p); };
        m_classPanel->OnBlockClick = [this](VQBlockControl* b) { BlockClick(b); };
        m_classPanel->OnBlockDblClick = [this](VQBlockControl* b) { BlockDblClick(b); };
        BuildLayoutDataSet(true);
        m_classPanel->SetLayoutDataSet(*m_layout);
        // Closed first, so that without an open dataset the class list comes out empty rather than
        // showing the previous copy.
        m_sorted->Close();
        if (m_dataSet && m_dataSet->Active()) {
            // A snapshot: later changes to the dataset reach the class view only when
            // m_classAreaNeedsLink is raised again. The filter is carried over so that classes are
            // drawn from the same records the other views show.
            m_dataSet->CopyToDataSet(*m_sorted);
            m_sorted->SetFilter(m_dataSet->Filter());
            m_sorted->SetFiltered(m_dataSet->Filtered());
            // FillClassEntries and CopyClassRecords read a class as one unbroken run of records,
            // so the copy has to be sorted by the class field. In the order A, B, A, class A would
            // lose its second record.
            if (!ClassField.isEmpty() && m_sorted->FindField(ClassField))
                m_sorted->SetSort(ClassField);
        }
        // BuildClassList reads m_sorted, and ComputePages counts the rows it leaves in m_classes,
        // so the three steps cannot be swapped.
        BuildClassList();
        ComputePages(m_classPanel);
        RenderPage(m_classPanel);
        m_classAreaNeedsLink = false;
        if (!SelectedKey.isEmpty())
            GoToKeyPage(SelectedKey, m_classPanel);
    }
    UpdatePageLabel(m_classPanel);
}

void TVQDBShowModeControl::ComputePages(TVQAreaPanel* panel)
{
    // PageSize is shared, as both panels have the same rows and columns. The current page is kept
    // where possible: 20 records at 9 a page make 3 pages, so page 5 falls back to 3 and page 0
    // rises to 1. Without records it becomes 0, which the label shows as 0 / 0.
    PageSize = BlockRows * BlockCols;
    if (panel == m_recordPanel) {
        RecordTotal = m_dataSet && m_dataSet->Active() ? m_dataSet->RecordCount() : 0;
        PageCount = pagesFor(RecordTotal, PageSize);
        CurrentPage = RecordTotal == 0 ? 0 : std::clamp(CurrentPage, 1, std::max(PageCount, 1));
    } else {
        ClassTotal = m_classes->Active() ? m_classes->RecordCount() : 0;
        ClassPageCount = pagesFor(ClassTotal, PageSize);
        CurrentClassPage = ClassTotal == 0 ? 0 : std::clamp(CurrentClassPage, 1, std::max(ClassPageCount, 1));
    }
    UpdatePagingBar();
}

void TVQDBShowModeControl::RenderPage(TVQAreaPanel* panel)
{
    // Filling record blocks moves the dataset's cursor, so bound controls and scroll handlers are
    // held off and the cursor is put back afterwards. Class blocks read m_sorted and m_classes
    // instead and need none of this, but the child control may be sitting in one of them and has
    // to be taken out before they are rebuilt.
    if (panel == m_recordPanel && m_dataSet && m_dataSet->Active()) {
        TDataSet& data = *m_dataSet;
        data.DisableControls();
        auto quiet = data.AfterScroll.suspend();
        const TBookmark at = data.GetBookmark();
        try {
            panel->RefreshLayout();
        } catch (...) {
            // A block that fails to draw must not leave the cursor astray or the bound controls
            // switched off.
            if (at)
                data.GotoBookmark(at);
            data.EnableControls();
            throw;
        }
        if (at)
            data.GotoBookmark(at);
        data.EnableControls();
    } else {
        HideChild();
        panel->RefreshLayout();
    }
    // The redraw has put the blocks back to normal size, so a block that was maximized is opened
    // again, provided it is still in its place.
    if (m_maxIndex > 0)
        ReMaximize();
    if (TChartCell* current = panel->grid()->CurrentCell())
        panel->grid()->ensureWidgetVisible(current);
}

QString TVQDBShowModeControl::GetFieldAt(TDataSet* dataSet, const QString& fieldName, int recNo)
{
    if (!dataSet || !dataSet->Active() || dataSet->IsEmpty())
        return {};
    // Moves the cursor and leaves it there; RenderPage is what restores it once the page is drawn.
    dataSet->SetRecNo(recNo);
    TField* field = dataSet->FindField(fieldName);
    return field ? field->AsString() : QString();
}

QString TVQDBShowModeControl::FormatRecord(TDataSet* dataSet, int recNo, const QString& templ)
{
    if (!dataSet)
        return {};
    // A negative recNo means the record under the cursor. FillClassEntries passes -1, as a move
    // here would upset its own walk through the records.
    if (recNo >= 0 && !dataSet->IsEmpty())
        dataSet->SetRecNo(recNo);
    QString t = templ;
    // Templates are stored with these marks in place of real line breaks, so "A<#10>B" appears on
    // two lines.
    t.replace(QStringLiteral("<#10>"), QStringLiteral("\n"));
    t.replace(QStringLiteral("<#13>"), QStringLiteral("\r"));
    return dataSet->IsEmpty() ? fillFieldTemplate(t, TDataSet()) : fillFieldTemplate(t, *dataSet, true);
}

void TVQDBShowModeControl::FillRecordBlock(VQBlockControl* block, int position)
{
    // Turns a 1-based place on the page into a record number: with 9 blocks a page, place 2 on
    // page 3 is record 2 + 2 * 9 = 20.
    const int recNo = position + std::max(0, CurrentPage - 1) * PageSize;
    block->SetTitleBarVisible(true);
    block->SetMoreBarVisible(false);
    block->SetMaxButtonVisible(true);
    block->SetMaximized(false);
    block->OnCaptionDblClick = [this](VQBlockControl* b) { ToggleMaximize(b); };
    block->OnMaximize = [this](VQBlockControl* b) { MaximizeBlock(b); };
    block->OnRestore = [this](VQBlockControl* b) { RestoreBlock(b); };
    block->SetBlockType(VQBlockControl::Text);
    block->SetBlockPopupMenu(m_popup);
    // The last page may have more places than records. With 20 records at 9 a page, place 3 of
    // page 3 would be record 21; such a block has its bars and handlers set but is given no key or
    // text.
    if (recNo > RecordTotal)
        return;
    block->Key = GetFieldAt(m_dataSet, KeyField, recNo);
    block->SetCaption(ShowBlockTitles ? FormatRecord(m_dataSet, recNo, TitleFormat) : QString());
    block->SetText(FormatRecord(m_dataSet, recNo, ContentFormat));
    block->SetContentScrollable(false);
    // Marking the selected block during the fill carries the selection over a rebuild, and
    // RenderPage then scrolls to it.
    if (!SelectedKey.isEmpty() && SelectedKey == block->Key)
        m_recordPanel->grid()->SetCurrentCell(static_cast<TChartCell*>(block));
}

void TVQDBShowModeControl::FillClassBlock(VQBlockControl* block, int position)
{
    // Counts in rows of m_classes, not in records: one block stands for one class.
    const int classNo = position + std::max(0, CurrentClassPage - 1) * PageSize;
    block->SetTitleBarVisible(true);
    block->SetMaxButtonVisible(true);
    block->SetMaximized(false);
    block->OnCaptionDblClick = [this](VQBlockControl* b) { ToggleMaximize(b); };
    block->OnMaximize = [this](VQBlockControl* b) { MaximizeBlock(b); };
    block->OnRestore = [this](VQBlockControl* b) { RestoreBlock(b); };
    // The more bar appears when a class has entries that did not fit; maximizing the block brings
    // up the child control with the whole class.
    block->OnMoreClick = [this](VQBlockControl* b) { MaximizeBlock(b); };
    block->SetBlockType(VQBlockControl::List);
    block->SetBlockPopupMenu(m_popup);
    if (classNo > ClassTotal)
        return;
    m_classes->SetRecNo(classNo);
    block->Key = m_classes->FieldByName(QStringLiteral("ClassNoFieldValue")).AsString();
    block->SetCaption(m_classes->FieldByName(QStringLiteral("ClassNameFieldValue")).AsString());
    // Must precede FillClassEntries, which reads this setting to decide how many entries to add.
    block->SetContentScrollable(false);
    FillClassEntries(block, *m_sorted, block->Key);
    if (SelectedClass == block->Key)
        m_classPanel->grid()->SetCurrentCell(static_cast<TChartCell*>(block));
}

bool TVQDBShowModeControl::locateClass(TDataSet& dataSet, const QString& classValue)
{
    TField* field = dataSet.FindField(ClassField);
    if (!field)
        return false;
    // On success the cursor stands on a record of the class. An empty class value can mean either
    // an empty string or a null, so a string field is searched for the empty string first and then
    // for null, while other field types are searched for null alone.
    if (!classValue.isEmpty())
        return dataSet.Locate(ClassField, Variant(classValue));
    if (field->DataType() == ftString || field->DataType() == ftWideString)
        if (dataSet.Locate(ClassField, Variant(QString())))
            return true;
    return dataSet.Locate(ClassField, Variant::null());
}

void TVQDBShowModeControl::FillClassEntries(VQBlockControl* block, TDataSet& dataSet, const QString& classValue)
{
    block->ClearItems();
    if (!dataSet.Active() || dataSet.IsEmpty())
        return;
    if (locateClass(dataSet, classValue) && dataSet.FindField(KeyField)) {
        TField& cls = dataSet.FieldByName(ClassField);
        TField& key = dataSet.FieldByName(KeyField);
        block->SetMoreBarVisible(false);
        // Without scrolling, only the entries that fit are added, at 17 pixels each. A block 200
        // high with bars of 22 and 18 has room for (200 - 22 - 18) / 17 = 9. The limit never drops
        // below 1, even in a block too low for a line.
        const int limit = block->ContentScrollable()
                              ? std::numeric_limits<int>::max()
                              : std::max(1, (block->height() - block->TitleBarHeight() - block->MoreBarHeight()) / 17);
        int added = 0;
        for (; !dataSet.Eof() && cls.AsString() == classValue; dataSet.Next()) {
            // Tested before adding, so the more bar shows only when a further record of the class
            // really exists; a class of exactly `limit` records gets none.
            if (added == limit) {
                block->SetMoreBarVisible(true);
                break;
            }
            block->AddItem(key.AsString(), FormatRecord(&dataSet, -1, TitleFormat));
            ++added;
        }
    }
    block->SetSelectedKey(SelectedKey);
}

void TVQDBShowModeControl::BuildClassList()
{
    if (m_classes->Active())
        m_classes->Close();
    m_classes->FieldDefs().Clear();
    m_classes->FieldDefs().Add(QStringLiteral("ID"), ftInteger);
    m_classes->FieldDefs().Add(QStringLiteral("ClassNoFieldName"), ftString, 100);
    m_classes->FieldDefs().Add(QStringLiteral("ClassNoFieldValue"), ftString, 500);
    m_classes->FieldDefs().Add(QStringLiteral("ClassNameFieldName"), ftString, 100);
    m_classes->FieldDefs().Add(QStringLiteral("ClassNameFieldValue"), ftString, 500);
    m_classes->CreateDataSet();
    // The structure exists by now even when there is nothing to group, so the other methods find
    // an open, empty class list and count 0 classes.
    if (!m_sorted->Active() || m_sorted->IsEmpty() || !m_sorted->FindField(ClassField))
        return;
    TField& cls = m_sorted->FieldByName(ClassField);
    TField* name = m_sorted->FindField(ClassNameField);
    int id = 0;
    for (m_sorted->First(); !m_sorted->Eof(); m_sorted->Next()) {
        const QString value = cls.AsString();
        // Each distinct value gets one row, numbered in order of first appearance: A, A, B gives 1
        // for A and 2 for B. The class name comes from the first record of the class, and names in
        // its later records are not looked at.
        if (m_classes->Locate(QStringLiteral("ClassNoFieldValue"), Variant(value)))
            continue;
        m_classes->AppendRecord({++id, ClassField, value, ClassNameField, name ? Variant(name->AsString()) : Variant::null()});
    }
    m_sorted->First();
}

void TVQDBShowModeControl::BuildClassChoices()
{
    if (m_choices->Active())
        m_choices->Close();
    m_choices->FieldDefs().Clear();
    for (const char* f : {"ID", "Code", "Name", "ShowName"})
        m_choices->FieldDefs().Add(QString::fromLatin1(f), ftString, 100);
    m_choices->CreateDataSet();
    // Each comma-separated item names a pair of fields, such as
    // "<FNO>DeptNo</FNO><FNA>DeptName</FNA>". That becomes a row with ID DeptNo, ShowName DeptName
    // and, as the text to show, the display label of DeptName. Items with a missing tag, or with a
    // field the dataset lacks, are left out, so the chooser offers only fields that can be grouped
    // by.
    for (const QString& item : ClassFieldSpec.split(u',')) {
        QString no, na;
        if (!tagValue(item, QStringLiteral("FNO"), no) || !tagValue(item, QStringLiteral("FNA"), na))
            continue;
        TField* nameField = m_dataSet ? m_dataSet->FindField(na) : nullptr;
        if (!m_dataSet || !m_dataSet->FindField(no) || !nameField)
            continue;
        m_choices->AppendRecord({no, QString(), nameField->DisplayLabel(), na});
    }
}

void TVQDBShowModeControl::FillClassChooser()
{
    // The earlier choice is remembered by its field name, not its index, since the rebuilt items
    // may stand in another order. If it is no longer offered, the first item is taken.
    const QString noted = m_classChooser->currentData().toString();
    {
        // Clearing and adding items change the current index. Without the blocker each such
        // passing state would run ClassChooserChange; it is called once below instead, when the
        // final item is set.
        const QSignalBlocker blocker(m_classChooser);
        m_classChooser->clear();
        for (m_choices->First(); !m_choices->Eof(); m_choices->Next())
            m_classChooser->addItem(m_choices->FieldByName(QStringLiteral("Name")).AsString(),
                                    m_choices->FieldByName(QStringLiteral("ID")).AsString());
        const int at = m_classChooser->findData(noted);
        m_classChooser->setCurrentIndex(at >= 0 ? at : (m_classChooser->count() > 0 ? 0 : -1));
    }
    ClassChooserChange();
}

void TVQDBShowModeControl::SetClassField(const QString& name)
{
    // A known name goes through the chooser, whose change signal also sets ClassNameField and
    // regroups the view. A name the chooser does not offer is ignored while it has items, and is
    // taken directly only when it is empty.
    const int at = m_classChooser->findData(name);
    if (at >= 0)
        m_classChooser->setCurrentIndex(at);
    else if (m_classChooser->count() == 0)
        ClassField = name;
}

void TVQDBShowModeControl::ClassChooserChange()
{
    const QString value = m_classChooser->currentData().toString();
    // An empty value comes from a chooser without items and leaves a directly set ClassField
    // alone.
    if (value == ClassField || value.isEmpty())
        return;
    ClassField = value;
    if (m_choices->Locate(QStringLiteral("ID"), Variant(value)))
        ClassNameField = m_choices->FieldByName(QStringLiteral("ShowName")).AsString();
    // The flag makes the view regroup the next time it is shown; if it is on screen now, it is
    // refreshed at once.
    m_classAreaNeedsLink = true;
    if (m_classPanel && m_mode == VQsmtClassArea)
        RefreshClassView();
}

TVQAreaPanel* TVQDBShowModeControl::currentPanel() const
{
    // Null in grid and list mode, where there are no pages to turn.
    return m_mode == VQsmtArea ? m_recordPanel : m_mode == VQsmtClassArea ? m_classPanel : nullptr;
}

void TVQDBShowModeControl::turnPage(int target)
{
    // Turning the page gives up the maximized block. These are cleared before RenderPage, which
    // would otherwise look for that block on the new page.
    m_maxIndex = 0;
    m_maxKey.clear();
    TVQAreaPanel* panel = currentPanel();
    if (!panel)
        return;
    int& page = panel == m_recordPanel ? CurrentPage : CurrentClassPage;
    const int count = panel == m_recordPanel ? PageCount : ClassPageCount;
    // The page buttons pass their targets unchecked and rely on this clamp: with 3 pages, 4
    // becomes 3 and 0 becomes 1. With no pages the lower bound drops to 0 as well, because
    // std::clamp requires it not to exceed the upper one.
    page = std::clamp(target, std::min(1, count), count);
    UpdatePageLabel(panel);
    RenderPage(panel);
}

void TVQDBShowModeControl::FirstPage() { turnPage(1); }
void TVQDBShowModeControl::LastPage() { turnPage(m_mode == VQsmtArea ? PageCount : ClassPageCount); }
void TVQDBShowModeControl::NextPage() { turnPage((m_mode == VQsmtArea ? CurrentPage : CurrentClassPage) + 1); }
void TVQDBShowModeControl::PriorPage() { turnPage((m_mode == VQsmtArea ? CurrentPage : CurrentClassPage) - 1); }

void TVQDBShowModeControl::GoToKeyPage(const QString& key, TVQAreaPanel* panel)
{
    if (panel == m_recordPanel) {
        TChartCell* current = panel->grid()->CurrentCell();
        if (!current || current->Key != key) {
            // The page comes from the dataset's cursor, not from `key`, so it relies on the
            // dataset standing on that record. RecNo 10 at 9 a page gives (10 + 8) / 9 = 2.
            const int recNo = m_dataSet && m_dataSet->Active() ? m_dataSet->RecNo() : 0;
            const int page = PageSize >= 1 && RecordTotal >= 1 ? (recNo + PageSize - 1) / PageSize : 0;
            if (page != CurrentPage) {
                CurrentPage = page;
                RenderPage(panel);
            } else {
                // The same page: only the highlighted block changes.
                for (TChartCell* c : panel->grid()->Cells())
                    if (c != panel->grid()->RootCell && c->Key == key && !key.isEmpty())
                        panel->grid()->SetCurrentCell(c);
            }
        }
    } else if (panel == m_classPanel) {
        int page = 0;
        if (PageSize >= 1 && ClassTotal >= 1 && !m_classes->IsEmpty() && !ClassField.isEmpty()) {
            QString cls = SelectedClass;
            // The class of the selected key can only be read from its record, so the dataset is
            // moved there first.
            if (!SelectedKey.isEmpty() && m_dataSet && m_dataSet->Active() && !m_dataSet->IsEmpty()) {
                moveDataSetTo(SelectedKey);
                if (TField* f = m_dataSet->FindField(ClassField))
                    cls = f->AsString();
            }
            // A SelectedClass that is still listed decides the page; when it is not found, the
            // class of the selected record takes its place. Either way Locate leaves m_classes on
            // a row, and that row's number gives the page below.
            if (!m_classes->Locate(QStringLiteral("ClassNoFieldValue"), Variant(SelectedClass))) {
                SelectedClass = cls;
                m_classes->Locate(QStringLiteral("ClassNoFieldValue"), Variant(cls));
            }
            page = (m_classes->RecNo() + PageSize - 1) / PageSize;
        }
        if (page != CurrentClassPage) {
            CurrentClassPage = page;
            RenderPage(panel);
        }
    }
    UpdatePageLabel(currentPanel());
}

void TVQDBShowModeControl::chooseBlock(VQBlockControl* block, bool dbl)
{
    SelectedKey = block->GetKey();
    SelectedClass = block->Key;
    // The dataset is moved before SyncViews, because GoToKeyPage reads the record page off its
    // cursor. A block without a key moves nothing, yet its owner still gets the event.
    if (!SelectedKey.isEmpty()) {
        moveDataSetTo(SelectedKey);
        if (!dbl)
            QApplication::processEvents();
        SyncViews();
    }
    const Notify& event = dbl ? OnVQDBClickEvent : OnVQClickEvent;
    if (event)
        event(block);
}

void TVQDBShowModeControl::BlockClick(VQBlockControl* block) { chooseBlock(block, false); }
void TVQDBShowModeControl::BlockDblClick(VQBlockControl* block) { chooseBlock(block, true); }

void TVQDBShowModeControl::MaximizeBlock(VQBlockControl* block)
{
    // An owner's handler replaces the built-in maximizing entirely: no state is noted and no child
    // is embedded.
    if (OnVQMaxClickEvent) {
        OnVQMaxClickEvent(block);
        return;
    }
    auto* cell = static_cast<TChartCell*>(block);
    // ReMaximize needs both values after a redraw: the position to find the block, and the key to
    // tell whether it still shows the same record or class. A position of 0 means that nothing is
    // maximized.
    m_maxIndex = cell->Node ? cell->Node->Key.toInt() : 0;
    m_maxKey = block->Key;
    if (cell->Grid)
        cell->Grid->SetCurrentCell(cell);
    block->SetMaximized(true);
    cell->SetCellMaximized(true);
    // A text block only grows, whereas a list block gives its content over to the child control.
    if (block->BlockType() == VQBlockControl::List)
        EmbedChild(block);
}

void TVQDBShowModeControl::RestoreBlock(VQBlockControl* block)
{
    // Cleared first, or the redraw that the timer brings would maximize the block again.
    m_maxIndex = 0;
    m_maxKey.clear();
    auto* cell = static_cast<TChartCell*>(block);
    block->SetContentScrollable(false);
    block->SetMaximized(false);
    cell->SetCellMaximized(false);
    if (block->BlockType() == VQBlockControl::List) {
        HideChild();
        if (block->listView())
            block->listView()->show();
        // EmbedChild switched this off. The bar itself comes back with the timer, when
        // ComputePages calls UpdatePagingBar.
        ShowPagingBar = true;
        m_restoreTimer->stop();
        m_restoreTimer->start();
    }
}

void TVQDBShowModeControl::RestoreTimerTick()
{
    m_restoreTimer->stop();
    if (!m_classPanel)
        return;
    // The child uses the same form and table identifiers as this control, so a layout saved from
    // within it sits in the same settings rows. They are read again before the class page is
    // rebuilt.
    LoadLayout(22);
    LoadLayout(21);
    BuildLayoutDataSet(true);
    m_classPanel->SetLayoutDataSet(*m_layout);
    ComputePages(m_classPanel);
    RenderPage(m_classPanel);
    GoToKeyPage(SelectedKey, m_classPanel);
}

void TVQDBShowModeControl::ToggleMaximize(VQBlockControl* block)
{
    auto* cell = static_cast<TChartCell*>(block);
    if (cell->Grid)
        cell->Grid->SetCurrentCell(cell);
    if (block->Maximized())
        RestoreBlock(block);
    else
        MaximizeBlock(block);
}

void TVQDBShowModeControl::ReMaximize()
{
    TVQAreaPanel* panel = currentPanel();
    if (!panel)
        return;
    TChartCell* cell = panel->blockAt(m_maxIndex);
    // The block is opened again only if the same place still holds the same key, so after a change
    // of data no other record or class is maximized in its stead.
    if (cell && cell->Key == m_maxKey && !cell->Maximized())
        MaximizeBlock(cell);
}

namespace {
// The 16 × 16 glyphs of the child's mode buttons: grid, list and blocks.
QIcon modeGlyph(TVQShowModeType mode)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(60, 80, 130));
    if (mode == VQsmtGrid) {
        painter.drawRect(2, 2, 11, 11);
        painter.drawLine(2, 6, 13, 6);
        painter.drawLine(2, 10, 13, 10);
        painter.drawLine(7, 2, 7, 13);
    } else if (mode == VQsmtList) {
        for (int y = 3; y <= 12; y += 3)
            painter.drawLine(2, y, 13, y);
    } else {
        painter.drawRect(2, 2, 4, 4);
        painter.drawRect(9, 2, 4, 4);
        painter.drawRect(2, 9, 4, 4);
        painter.drawRect(9, 9, 4, 4);
    }
    return QIcon(pixmap);
}
} // namespace

QToolButton* TVQDBShowModeControl::childModeButton(TVQShowModeType mode) const
{
    return mode == VQsmtGrid ? m_childGrid.data() : mode == VQsmtList ? m_childList.data() : m_childArea.data();
}

void TVQDBShowModeControl::childMode(TVQShowModeType mode)
{
    for (QToolButton* b : {m_childGrid.data(), m_childList.data(), m_childArea.data()})
        if (b)
            b->setChecked(b == childModeButton(mode));
    if (m_child)
        m_child->SetVQShowModeType(mode);
}

void TVQDBShowModeControl::EmbedChild(VQBlockControl* block)
{
    // The page buttons belong to the class blocks, which are out of the way while one is
    // maximized; RestoreBlock turns the bar on again.
    ShowPagingBar = false;
    UpdatePagingBar();
    QWidget* caption = block->captionPanel();
    // The three buttons are made once and without a parent. Each call lends them to the caption of
    // the block at hand, and HideChild takes them back.
    if (!m_childGrid) {
        auto make = [](TVQShowModeType mode, const char* name, const QString& hint) {
            auto* b = new QToolButton;
            b->setObjectName(QString::fromLatin1(name));
            b->setAutoRaise(true);
            b->setCheckable(true);
            b->setFixedSize(16, 16);
            b->setToolTip(hint);
            b->setIcon(modeGlyph(mode));
            b->hide();
            return b;
        };
        m_childGrid = make(VQsmtGrid, "ChildGridButton", QStringLiteral("按表格显示数据"));
        m_childList = make(VQsmtList, "ChildListButton", QStringLiteral("按列表显示数据"));
        m_childArea = make(VQsmtArea, "ChildAreaButton", QStringLiteral("按分块显示数据"));
        connect(m_childGrid, &QToolButton::clicked, this, [this] { childMode(VQsmtGrid); });
        connect(m_childList, &QToolButton::clicked, this, [this] { childMode(VQsmtList); });
        connect(m_childArea, &QToolButton::clicked, this, [this] { childMode(VQsmtArea); });
    }
    const int top = (caption->height() - 16) / 2;
    // Placed from right to left, 26 pixels apart: in a caption 300 wide the grid button stands at
    // 234, the list button at 208 and the block button at 182.
    int left = caption->width() - 16 - 50;
    for (QToolButton* b : {m_childGrid.data(), m_childList.data(), m_childArea.data()}) {
        b->setParent(caption);
        b->move(left, top);
        b->show();
        b->raise();
        left -= 16 + 10;
    }
    if (!m_classRecords) {
        m_classRecords = std::make_unique<TDataSet>();
        // Added once, since m_classRecords is reused for every block. It sets SelectedKey directly
        // and skips SyncViews, so moving about in the child does not redraw the class page that
        // hosts it.
        m_classRecords->AfterScroll.add([this](TDataSet& records) {
            // The record chosen in the class's own view is the selected one.
            if (TField* key = records.FindField(KeyField); key && !records.IsEmpty())
                SelectedKey = key->AsString();
        });
    }
    bool created = false;
    if (!m_child) {
        // Takes the first number not yet used by an object under this control, which keeps the
        // child's object name unique there.
        int n = 0;
        while (findChild<QObject*>(QStringLiteral("FShowModeControl_Child_%1").arg(n)))
            ++n;
        m_child = new TVQDBShowModeControl(this);
        m_child->setObjectName(QStringLiteral("FShowModeControl_Child_%1").arg(n));
        m_child->hide();
        // Copied once, when the child is created, so the connection, identifiers and callbacks of
        // this control have to be set before the first block is maximized.
        m_child->Connection = Connection;
        m_child->HandlerNo = HandlerNo;
        m_child->VQFormsMark = VQFormsMark;
        m_child->VQControlIdentifier = VQControlIdentifier;
        m_child->SetVQPopupMenu(m_popup);
        m_child->OnVQDBClickEvent = OnVQDBClickEvent;
        m_child->OnVQClickEvent = OnVQClickEvent;
        created = true;
    }
    CopyClassRecords(*m_sorted, block->Key, *m_classRecords);
    // The child takes the place of the block's own list.
    if (block->listView())
        block->listView()->hide();
    // The dataset goes in before Configure, which looks up the class fields in it and raises the
    // link flags that make a reused child show the new records.
    m_child->SetVQDataset(m_classRecords.get());
    m_child->setParent(block->contentPanel());
    block->contentPanel()->layout()->addWidget(m_child);
    m_child->show();
    m_child->Configure();
    // A new child starts as a list, while a reused one keeps the mode the user last chose.
    if (created)
        childMode(VQsmtList);
    // Configure may have brought up the child's own bar, so hiding it has to come afterwards.
    if (m_child->pagingBar())
        m_child->pagingBar()->hide();
    block->SetMoreBarVisible(false);
}

void TVQDBShowModeControl::HideChild()
{
    // The child leaves the block before the blocks are made again.
    if (m_child) {
        m_child->hide();
        m_child->setParent(this);
        m_child->hide();
    }
    // The buttons sit in the block's caption and would be destroyed along with it; a null parent
    // detaches them until EmbedChild places them again.
    for (QToolButton* b : {m_childGrid.data(), m_childList.data(), m_childArea.data()})
        if (b) {
            b->hide();
            b->setParent(nullptr);
        }
}

void TVQDBShowModeControl::CopyClassRecords(TDataSet& source, const QString& classValue, TDataSet& target)
{
    if (target.Active())
        target.Close();
    // The fields are set up from the source before anything is looked for, so the child gets its
    // columns even when the class has no records.
    target.FieldDefs().Clear();
    for (int i = 0; i < source.FieldCount(); ++i)
        target.FieldDefs().Add(source.Fields(i).FieldName(), source.Fields(i).DataType(), source.Fields(i).Size());
    target.CreateDataSet();
    // Labels, formats and visibility are taken from the original dataset rather than from the
    // sorted copy, so the child's columns look like those of the main view.
    for (int i = 0; i < target.FieldCount(); ++i)
        if (TField* original = m_dataSet ? m_dataSet->FindField(target.Fields(i).FieldName()) : nullptr) {
            target.Fields(i).SetDisplayLabel(original->DisplayLabel());
            target.Fields(i).SetDisplayFormat(original->DisplayFormat());
            target.Fields(i).SetVisible(original->Visible());
        }
    if (!source.Active() || source.IsEmpty() || !locateClass(source, classValue) || !source.FindField(KeyField))
        return;
    // The scroll handler of m_classRecords writes SelectedKey. Left active, the appends and the
    // final First could replace the user's selection.
    auto quiet = target.AfterScroll.suspend();
    TField& cls = source.FieldByName(ClassField);
    // Relies on the source being sorted by class: the copy ends at the first record of another
    // class.
    for (; !source.Eof() && cls.AsString() == classValue; source.Next()) {
        std::vector<Variant> values;
        for (int i = 0; i < target.FieldCount(); ++i) {
            TField* f = source.FindField(target.Fields(i).FieldName());
            values.push_back(f ? f->Value() : Variant::null());
        }
        target.AppendRecord(values);
    }
    target.First();
}

void TVQDBShowModeControl::ShowLayoutDialog()
{
    if (!m_dialog)
        m_dialog = new TVQLayoutDesignForm(this);
    m_dialog->RowCount = BlockRows;
    m_dialog->RowHeight = BlockRowHeight;
    m_dialog->AdaptRowHeight = BlockAdaptHeight;
    m_dialog->Spacing = BlockSpacing;
    // A maximized class block whose own view is a list sets the list's columns.
    const bool listColumns = m_mode == VQsmtList
                             || (m_mode == VQsmtClassArea && m_maxIndex > 0 && !m_maxKey.isEmpty() && m_child
                                 && m_child->isVisible() && m_child->VQShowModeType() == VQsmtList);
    // The dialog edits one column count at a time. Mode 1 stands for ListCols and mode 0 for
    // BlockCols, and after acceptance the mode also decides whether the settings go to type 21 or
    // type 22.
    m_dialog->ColCount = listColumns ? ListCols : BlockCols;
    m_dialog->Mode = listColumns ? 1 : 0;
    if (m_dialog->exec() != QDialog::Accepted)
        return;
    BlockRows = m_dialog->RowCount;
    (m_dialog->Mode == 1 ? ListCols : BlockCols) = m_dialog->ColCount;
    BlockRowHeight = m_dialog->RowHeight;
    BlockSpacing = m_dialog->Spacing;
    BlockAdaptHeight = m_dialog->AdaptRowHeight;
    SaveLayout(m_dialog->Mode == 0 ? 22 : 21);
    if (m_mode == VQsmtArea || m_mode == VQsmtClassArea) {
        // Both panels share the block settings, so one that is hidden at the moment is brought up
        // to date too. The layout dataset is rebuilt for each, as their block heights differ, and
        // the pages are counted before rendering because the page size may have changed: going
        // from 3 × 3 to 2 × 2 turns 20 records from 3 pages into 5.
        for (TVQAreaPanel* panel : {m_recordPanel, m_classPanel}) {
            if (!panel)
                continue;
            BuildLayoutDataSet(panel == m_classPanel);
            panel->SetLayoutDataSet(*m_layout);
            ComputePages(panel);
            RenderPage(panel);
            GoToKeyPage(SelectedKey, panel);
        }
        UpdatePageLabel(currentPanel());
    } else if (m_mode == VQsmtList && m_list) {
        m_list->SetColumns(ListCols == 1 ? 0 : ListCols);
    }
}

} // namespace orvia
