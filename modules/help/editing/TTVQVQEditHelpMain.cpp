/*
 * Edits the help rows of one window, sorted into classes by tab, and links them to entries of the
 * phrase dictionary. LoadEditedWindow comes first: it fixes the window, its object number and
 * whether it has a description tab, and fills m_rows. The view is derived in a chain, refreshTabs
 * to tabChanged to rowChanged, and m_shown holds pointers to the rows of the current tab. After
 * rows are added, removed or moved, refreshTabs or tabChanged must therefore run before the grid
 * is used again. New names and links stay in m_rows until Save.
 */
#include "modules/help/editing/TTVQVQEditHelpMain.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/HelpHints.h"
#include "framework/forms/TvqDialog.h"
#include "modules/help/HelpFileNames.h"
#include "modules/help/HelpItems.h"
#include "modules/help/editing/HelpExchange.h"
#include "modules/help/editing/TPhraseFrm.h"
#include "modules/help/editing/TVQHelpSelectForm.h"
#include "modules/help/editing/TVQHelpPhraseFm.h"
#include "platform/ui/MessageBox.h"

#include "platform/core/BusinessClock.h"

#include <QDate>
#include <QDropEvent>
#include <QFileDialog>
#include <QListWidget>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace orvia::help {

namespace {

// Serves as tab text and as row class alike: CurrentClass hands the tab's text to RowsOf, so
// another text here would look for other rows.
const QString OtherClass = QStringLiteral("其它");

// A window of the main window: it has a purpose and an operation bar of its own.
bool isModuleWindow(const QWidget* window)
{
    // The walk begins at the parent, so the main window itself does not count; a null window gives
    // false.
    for (const QWidget* w = window ? window->parentWidget() : nullptr; w; w = w->parentWidget())
        if (w->objectName() == u"MainForm") return true;
    return false;
}

// Asks for a help name. A blank one is refused with a message and the window stays open, so mrOk
// means there is a name; the caller trims it.
class THelpNameWindow : public TvqDialog {
public:
    THelpNameWindow(QWidget* parent, const QString& caption, const QString& name) : TvqDialog(parent)
    {
        setObjectName(QStringLiteral("HelpNameWindow"));
        setCaption(caption);
        SetModalSize({350, 100});
        auto* row = new QHBoxLayout(ClientArea());
        row->addWidget(new QLabel(QStringLiteral("帮助名称:"), ClientArea()));
        Name = new QLineEdit(name, ClientArea());
        Name->setObjectName(QStringLiteral("FPhraseName"));
        row->addWidget(Name, 1);
        btnCancel()->setText(QStringLiteral("取消"));
        QPushButton* ok = AddButton(QStringLiteral("BtnNewOK"), QStringLiteral("确定"));
        connect(ok, &QPushButton::clicked, this, [this] {
            if (Name->text().trimmed().isEmpty()) {
                MessageBox(this, GetPhrase(2170), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
                return;
            }
            setModalResult(mrOk);
        });
    }
    QLineEdit* Name;
};

} // namespace

// Builds the controls, then the functions that ask for files and rows, then the menu and the
// connections. Every button and menu entry ends in a method of this class, so the work can also be
// started without the control.
TTVQVQEditHelpMain::TTVQVQEditHelpMain(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("TVQVQEditHelpMain"));
    setCaption(QStringLiteral("帮助编辑窗"));
    setWindowFlag(Qt::Window);
    resize(640, 560);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("窗体名称:"), this));
    FormName = new QLineEdit(this);
    FormName->setObjectName(QStringLiteral("FormName"));
    top->addWidget(FormName, 1);
    BitBtn6 = new QPushButton(QStringLiteral("取界面帮助"), this);
    MatchBtn = new QPushButton(QStringLiteral("匹配字典"), this);
    BitBtn5 = new QPushButton(QStringLiteral("清除无关联帮助"), this);
    for (QPushButton* b : {BitBtn6, MatchBtn, BitBtn5}) top->addWidget(b);
    layout->addLayout(top);
    TabControlDoc = new QTabBar(this);
    TabControlDoc->setObjectName(QStringLiteral("TabControlDoc"));
    layout->addWidget(TabControlDoc);
    gridResult = new QTableWidget(0, 2, this);
    gridResult->setObjectName(QStringLiteral("gridResult"));
    gridResult->setHorizontalHeaderLabels({QStringLiteral("序号"), QStringLiteral("帮助名称")});
    gridResult->horizontalHeader()->setStretchLastSection(true);
    // Typing into a cell would change the text shown and not the row behind it; names are changed
    // through RenameHelp, which also refuses duplicates.
    gridResult->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridResult->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridResult->setSelectionMode(QAbstractItemView::SingleSelection);
    gridResult->verticalHeader()->hide();
    gridResult->setDragEnabled(true);
    gridResult->setAcceptDrops(true);
    gridResult->setDragDropMode(QAbstractItemView::DragDrop);
    // Qt delivers drops on a table to its viewport, so the filter sits there and not on the table.
    gridResult->viewport()->installEventFilter(this);
    gridResult->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(gridResult, 1);
    layout->addWidget(new QLabel(QStringLiteral("帮助内容"), this));
    auto* text = new QHBoxLayout;
    ExpRichEdit = new QTextEdit(this);
    ExpRichEdit->setObjectName(QStringLiteral("ExpRichEdit"));
    ExpRichEdit->setReadOnly(true);
    text->addWidget(ExpRichEdit, 1);
    auto* phraseButtons = new QVBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("选择字典"), this);
    BitBtn2 = new QPushButton(QStringLiteral("修改字典"), this);
    BitBtn3 = new QPushButton(QStringLiteral("新增字典"), this);
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3}) phraseButtons->addWidget(b);
    phraseButtons->addStretch();
    text->addLayout(phraseButtons);
    layout->addLayout(text);
    auto* bottom = new QHBoxLayout;
    BtnSel = new QPushButton(QStringLiteral("选择字段"), this);
    BtnEx = new QPushButton(QStringLiteral("导出"), this);
    BtnImPort = new QPushButton(QStringLiteral("导入"), this);
    BtnOK = new QPushButton(QStringLiteral("保存"), this);
    BitBtn14 = new QPushButton(QStringLiteral("取消"), this);
    bottom->addWidget(BtnSel);
    bottom->addWidget(BtnEx);
    bottom->addWidget(BtnImPort);
    bottom->addStretch();
    bottom->addWidget(BtnOK);
    bottom->addWidget(BitBtn14);
    layout->addLayout(bottom);

    // BtnExClick and BtnImPortClick call these three functions and take an empty answer as "stop".
    ChooseExportFile = [this](const QString& proposed) {
        return QFileDialog::getSaveFileName(this, QString(), proposed, QStringLiteral("*.sql"));
    };
    ChooseImportFile = [this] { return QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("*.txt *.sql")); };
    ChooseExportRows = [this](const QList<HelpEditRow*>& rows) {
        TvqDialog chooser(this);
        chooser.setCaption(QStringLiteral("导出字段选择窗"));
        chooser.SetModalSize({360, 420});
        auto* box = new QVBoxLayout(chooser.ClientArea());
        box->addWidget(new QLabel(QStringLiteral("字段名称"), chooser.ClientArea()));
        auto* list = new QListWidget(chooser.ClientArea());
        for (const HelpEditRow* r : rows) {
            auto* item = new QListWidgetItem(r->helpName, list);
            // The answer is made of ids, as ExportTo reads the rows by id; the name is just the
            // label.
            item->setData(Qt::UserRole, r->id);
            item->setCheckState(Qt::Unchecked);
        }
        box->addWidget(list, 1);
        chooser.btnCancel()->setText(QStringLiteral("取消"));
        connect(chooser.AddButton(QStringLiteral("BtnOK"), QStringLiteral("确定")), &QPushButton::clicked, &chooser,
                [&chooser] { chooser.setModalResult(mrOk); });
        QStringList ids;
        // Cancelling and ticking nothing both give an empty list, but only the second shows a
        // message.
        if (chooser.ShowModal() != mrOk) return ids;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked) ids << list->item(i)->data(Qt::UserRole).toString();
        if (ids.isEmpty()) MessageBox(this, QStringLiteral("请选择记录!"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return ids;
    };
    GridMenu = new QMenu(this);
    connect(GridMenu->addAction(QStringLiteral("新增帮助")), &QAction::triggered, this, [this] {
        const QString name = askName(QStringLiteral("帮助名称新增窗"), QString());
        if (!name.isEmpty()) NewHelp(name);
    });
    connect(GridMenu->addAction(QStringLiteral("修改帮助名称")), &QAction::triggered, this, [this] {
        if (HelpEditRow* row = currentRow())
            if (const QString name = askName(QStringLiteral("帮助名称编辑窗"), row->helpName); !name.isEmpty()) RenameHelp(name);
    });
    connect(GridMenu->addAction(QStringLiteral("删除帮助")), &QAction::triggered, this, [this] {
        if (MessageBox(this, QStringLiteral("你确定要删除当前帮助吗？"), QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION) == IDYES) DeleteHelp();
    });
    // For a scroll area such as the table, the position arrives in viewport coordinates, hence the
    // mapping from the viewport.
    connect(gridResult, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { GridMenu->popup(gridResult->viewport()->mapToGlobal(at)); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { Harvest(); });
    connect(MatchBtn, &QPushButton::clicked, this, [this] { MatchDictionary(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { ClearUnlinked(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { SelectPhrase(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { EditPhrase(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { NewPhrase(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { Save(); });
    // The window may run modally or as a plain window: the first must end its modal run with a
    // result, the second just closes.
    connect(BitBtn14, &QPushButton::clicked, this, [this] {
        if (isModalRunning()) setModalResult(mrCancel);
        else close();
    });
    connect(BtnEx, &QPushButton::clicked, this, [this] { BtnExClick(); });
    connect(BtnSel, &QPushButton::clicked, this, [this] { BtnSelClick(); });
    connect(BtnImPort, &QPushButton::clicked, this, [this] { BtnImPortClick(); });
    connect(TabControlDoc, &QTabBar::currentChanged, this, [this] { tabChanged(); });
    connect(gridResult, &QTableWidget::currentCellChanged, this, [this] { rowChanged(); });
}

// The window's own data module comes before the shared instance. One of the two has to exist
// before anything here reads or writes the database.
TADOConnection& TTVQVQEditHelpMain::connection() const
{
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    return dm->DBConn;
}

void TTVQVQEditHelpMain::showError(const std::exception& e)
{
    MessageBox(this, QString::fromUtf8(e.what()), GetPhrase(7008), MB_OK | MB_ICONERROR);
}

// The first window given stays the edited one; a later call with another window works on the first
// again. lmHarvest skips the load, lmLoad skips the harvest, and any other mode does both, loading
// first so that the harvest meets the stored rows.
void TTVQVQEditHelpMain::LoadEditedWindow(QWidget* window, int mode)
{
    if (!m_window) m_window = window;
    if (!m_window) return;
    setCaption(m_window->windowTitle() + QStringLiteral("_帮助编辑窗"));
    // Filled only while empty, so a name typed by the user outlives a later harvest.
    if (FormName->text().isEmpty()) FormName->setText(m_window->windowTitle());
    auto* form = qobject_cast<TvqRootForm*>(m_window.data());
    // A window that is not a TvqRootForm has no object number and is kept under 0.
    m_objectNo = form ? form->ObjectNo : 0;
    m_description = isModuleWindow(m_window);
    if (mode != lmHarvest) m_rows.Load(connection(), GetFormHelpKey(m_window));
    if (mode != lmLoad) HarvestWindowHelp(*m_window, m_description, m_rows);
    refreshTabs();
}

// Empty while there are no tabs; callers must allow for that.
QString TTVQVQEditHelpMain::CurrentClass() const
{
    return TabControlDoc->currentIndex() < 0 ? QString() : TabControlDoc->tabText(TabControlDoc->currentIndex());
}

// Rebuilds the tabs from m_rows and returns to the tab that was current, found by its text because
// its index can change. If it is gone, the first tab becomes current.
void TTVQVQEditHelpMain::refreshTabs()
{
    const QString was = CurrentClass();
    // Removing and adding tabs would otherwise call tabChanged on half-built tabs; the one call at
    // the end replaces them all.
    const QSignalBlocker quiet(TabControlDoc);
    while (TabControlDoc->count() > 0) TabControlDoc->removeTab(0);
    // No tabs until the window has rows.
    if (!m_rows.Rows().isEmpty()) {
        if (m_description) TabControlDoc->addTab(HelpClassText(hcDescription));
        for (const QString& cls : {HelpClassText(hcOperation), HelpClassText(hcField), OtherClass}) TabControlDoc->addTab(cls);
        for (int i = 0; i < TabControlDoc->count(); ++i)
            if (TabControlDoc->tabText(i) == was) TabControlDoc->setCurrentIndex(i);
    }
    tabChanged();
}

// Refills the grid with the rows of the current class. Grid row i and m_shown[i] belong together,
// which currentRow relies on.
void TTVQVQEditHelpMain::tabChanged()
{
    const QString cls = CurrentClass();
    // Without a description tab the index is shifted by one, so the same number means the same
    // class: operations are index 1 with that tab, and index 0 plus 1 without it.
    const int tab = TabControlDoc->currentIndex() - (m_description ? 0 : -1);
    BtnSel->setText(tab <= 0 ? QStringLiteral("选择对象") : tab == 1 ? QStringLiteral("选择操作") : QStringLiteral("选择字段"));
    const int keep = gridResult->currentRow();
    m_shown = cls.isEmpty() ? QList<HelpEditRow*>() : m_rows.RowsOf(cls);
    // Otherwise currentCellChanged would call rowChanged, which reads the dictionary, while the
    // grid is being filled; it is called once at the end.
    const QSignalBlocker quiet(gridResult);
    gridResult->setRowCount(int(m_shown.size()));
    for (int i = 0; i < m_shown.size(); ++i) {
        gridResult->setItem(i, 0, new QTableWidgetItem(QString::number(m_shown[i]->listSn)));
        gridResult->setItem(i, 1, new QTableWidgetItem(m_shown[i]->helpName));
    }
    // Keeps the position within the new size: if row 4 was current and four rows are left, row 3
    // is taken; with none current before (-1), row 0.
    if (!m_shown.isEmpty()) gridResult->setCurrentCell(qBound(0, keep, int(m_shown.size()) - 1), 1);
    rowChanged();
}

// Null when no row is current or the grid's row lies outside m_shown, so callers test the result
// before use.
HelpEditRow* TTVQVQEditHelpMain::currentRow()
{
    const int row = gridResult->currentRow();
    return row >= 0 && row < m_shown.size() ? m_shown[row] : nullptr;
}

// Reads the entry from the dictionary each time, so a text just edited shows at once. A number the
// dictionary does not know gives an empty entry: the text is blank and editing is off, while
// selecting and adding stay open for the row.
void TTVQVQEditHelpMain::rowChanged()
{
    const HelpEditRow* row = currentRow();
    const THelpPhrase text = row && !row->helpPhraseNo.isEmpty() ? FindHelpPhrase(connection(), row->helpPhraseNo) : THelpPhrase{};
    ExpRichEdit->setPlainText(text.text);
    BitBtn2->setEnabled(!text.phraseNo.isEmpty());
    BitBtn1->setEnabled(row != nullptr);
    BitBtn3->setEnabled(row != nullptr);
}

// lmHarvest keeps the load out, so rows changed here and not yet saved are not read over.
void TTVQVQEditHelpMain::Harvest()
{
    LoadEditedWindow(m_window, lmHarvest);
}

// Links rows to entries by the matching in m_rows and shows a chooser for the rows it hands back.
// The chooser works with the whole dictionary, read afresh.
void TTVQVQEditHelpMain::MatchDictionary()
{
    try {
        const QList<HelpEditRow*> left = m_rows.MatchDictionary(connection(), m_objectNo, m_window ? m_window->windowTitle() : QString());
        // Rows several entries of one system fit: the user picks.
        if (!left.isEmpty()) {
            TVQHelpSelectForm chooser(this);
            chooser.setDataModule(DataModule());
            chooser.SetDictionary(LoadHelpPhrases(connection()));
            chooser.SetHelpRows(left);
            ShowMatchChooser(chooser);
        }
    } catch (const std::exception& e) {
        showError(e);
    }
    // Runs after a failure too, so the grid shows whatever m_rows holds by then.
    tabChanged();
}

// Uses refreshTabs and not tabChanged because the last row may go, and the tabs go with it.
void TTVQVQEditHelpMain::ClearUnlinked()
{
    m_rows.ClearUnlinked();
    refreshTabs();
}

void TTVQVQEditHelpMain::NewHelp(const QString& name)
{
    // With no tabs there is no current class, so the row goes to the class of the first tab
    // refreshTabs is about to make: description if the window has one, operation if not.
    const QString cls = CurrentClass().isEmpty() ? HelpClassText(m_description ? hcDescription : hcOperation) : CurrentClass();
    if (!m_rows.AddHelpItem(cls, name)) return;
    // The first row brings the tabs into being; after that a refill of the grid is enough.
    if (TabControlDoc->count() == 0) refreshTabs();
    else tabChanged();
    gridResult->setCurrentCell(int(m_shown.size()) - 1, 1);
}

// A name is unique within its class. Find also meets the row itself, so confirming the old name
// unchanged ends here without effect.
void TTVQVQEditHelpMain::RenameHelp(const QString& name)
{
    HelpEditRow* row = currentRow();
    if (!row || name.trimmed().isEmpty() || m_rows.Find(row->cls, name.trimmed())) return;
    row->helpName = name.trimmed();
    tabChanged();
}

// A row without a phrase is simply taken out of the list by class and name. A linked one goes
// through the database, and that call gets the phrase number and not the row.
void TTVQVQEditHelpMain::DeleteHelp()
{
    HelpEditRow* row = currentRow();
    if (!row) return;
    try {
        if (row->helpPhraseNo.isEmpty()) m_rows.Remove(row->cls, row->helpName);
        else m_rows.DeleteHelp(connection(), row->helpPhraseNo);
    } catch (const std::exception& e) {
        showError(e);
    }
    refreshTabs();
}

// Made on first use and then kept, owned by this window as its Qt parent. Qt::Window lets it stand
// as a window of its own in spite of the parent.
TVQHelpPhraseFm& TTVQVQEditHelpMain::PhraseWindow()
{
    if (!m_phrases) {
        m_phrases = new TVQHelpPhraseFm(this);
        m_phrases->setWindowFlag(Qt::Window);
        m_phrases->setDataModule(DataModule());
    }
    return *m_phrases;
}

// Changes the row's link only when the dictionary window ends with mrOk and a number is selected;
// a cancelled choice leaves the old link.
void TTVQVQEditHelpMain::SelectPhrase()
{
    HelpEditRow* row = currentRow();
    if (!row) return;
    TVQHelpPhraseFm& phrases = PhraseWindow();
    // On the description tab the name passed is the window's, from FormName, and elsewhere the
    // row's own. The flag is tested as well because tab 0 is the operations tab in a window
    // without a description.
    phrases.SetPhrase(row->helpPhraseNo, TabControlDoc->currentIndex() == 0 && m_description ? FormName->text() : row->helpName);
    if (phrases.ShowModal() == mrOk && !phrases.SelectedPhraseNo().isEmpty()) row->helpPhraseNo = phrases.SelectedPhraseNo();
    rowChanged();
}

// Goes straight to the dictionary window's ActNew without calling ShowModal on it, then links the
// row to the number selected there. An empty number leaves the link as it is.
void TTVQVQEditHelpMain::NewPhrase()
{
    HelpEditRow* row = currentRow();
    if (!row) return;
    TVQHelpPhraseFm& phrases = PhraseWindow();
    phrases.SetPhrase(row->helpPhraseNo, row->helpName);
    phrases.ActNew();
    if (!phrases.SelectedPhraseNo().isEmpty()) row->helpPhraseNo = phrases.SelectedPhraseNo();
    rowChanged();
}

// The row stays untouched, as it holds just the number of the entry. A changed text therefore
// counts for every row linked to that number.
void TTVQVQEditHelpMain::EditPhrase()
{
    HelpEditRow* row = currentRow();
    if (!row || row->helpPhraseNo.isEmpty()) return;
    TVQHelpPhraseFm& phrases = PhraseWindow();
    phrases.SetPhrase(row->helpPhraseNo, row->helpName);
    phrases.ActEdit();
    rowChanged();
}

// Answers false after showing the error, with the tabs and grid left as they were.
bool TTVQVQEditHelpMain::Save()
{
    // Class and name are copied, not the pointer or the position, so the row can be found again
    // after the list is rebuilt.
    const QString cls = CurrentClass();
    const QString name = currentRow() ? currentRow()->helpName : QString();
    try {
        m_rows.Save(connection(), m_objectNo, FormName->text());
    } catch (const std::exception& e) {
        showError(e);
        return false;
    }
    refreshTabs();
    for (int i = 0; i < m_shown.size(); ++i)
        if (m_shown[i]->cls == cls && m_shown[i]->helpName == name) gridResult->setCurrentCell(i, 1);
    return true;
}

// Moves by list number, not by grid position: with rows numbered 1, 2, 3, dropping grid row 0 on
// row 2 calls MoveRow with 1 and 3. A drop below the last row gives -1 from rowAt and moves
// nothing.
void TTVQVQEditHelpMain::DropRow(int from, int to)
{
    if (from < 0 || to < 0 || from >= m_shown.size() || to >= m_shown.size()) return;
    m_rows.MoveRow(CurrentClass(), m_shown[from]->listSn, m_shown[to]->listSn);
    tabChanged();
    // The selection goes to the target position, following the row that was dragged.
    gridResult->setCurrentCell(to, 1);
}

bool TTVQVQEditHelpMain::eventFilter(QObject* watched, QEvent* event)
{
    // The drop is handled here and not passed on, as the table would change its own cells and
    // leave m_rows behind.
    if (watched == gridResult->viewport() && event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const int to = gridResult->rowAt(drop->position().toPoint().y());
        DropRow(gridResult->currentRow(), to);
        // A drag that ends as a move makes Qt's item view delete the source row; ignoring the
        // action prevents that, since the grid has already been refilled.
        drop->setDropAction(Qt::IgnoreAction);
        drop->accept();
        return true;
    }
    return TvqRootForm::eventFilter(watched, event);
}

// Writes the rows with these ids as script lines in UTF-8. They are read from the database, so
// edits not yet saved are not in the file.
bool TTVQVQEditHelpMain::ExportTo(const QString& fileName, const QStringList& ids)
{
    if (ids.isEmpty()) {
        MessageBox(this, QStringLiteral("请选择记录!"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    const QStringList lines = HelpScriptLines(ReadExportedRows(connection(), HelpKey(), CurrentClass(), ids));
    QFile file(fileName);
    // The text counts as written once it has left the buffer (a full disk refuses it only then).
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8()) < 0 ||
        !file.flush()) {
        MessageBox(this, QStringLiteral("导出失败：") + file.errorString(), QStringLiteral("提示"), MB_OK | MB_ICONERROR);
        return false;
    }
    file.close();
    MessageBox(this, QStringLiteral("导出成功!"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return true;
}

// An import can fail in two ways, by an exception or by an answer other than "OK" in either case
// of letters. Both leave the rows on screen as they are.
void TTVQVQEditHelpMain::ImportText(const QString& text)
{
    QString answer;
    try {
        answer = ImportHelpScript(connection(), text);
    } catch (const std::exception& e) {
        showError(e);
        return;
    }
    if (answer.compare(QStringLiteral("OK"), Qt::CaseInsensitive) != 0) {
        MessageBox(this, QStringLiteral("导入失败：") + answer, QStringLiteral("提示"), MB_OK | MB_ICONERROR);
        return;
    }
    // The script wrote to the database and not to m_rows, so the rows are read again.
    m_rows.Load(connection(), HelpKey());
    refreshTabs();
    MessageBox(this, QStringLiteral("导入成功！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
}

// Offers the rows of the current tab for export, then asks for the file. An empty answer to either
// question ends it.
void TTVQVQEditHelpMain::BtnExClick()
{
    QList<HelpEditRow*> saved;
    // Rows without a positive id are not offered, because ExportTo finds its rows in the database
    // by id.
    for (HelpEditRow* r : m_rows.RowsOf(CurrentClass()))
        if (r->id > 0) saved << r;
    const QStringList ids = ChooseExportRows(saved);
    if (ids.isEmpty()) return;
    // Title, class and day run together without separators; the day has six digits, so 5 March
    // ends the name in 0305 after two digits for the year.
    const QString proposed = (m_window ? m_window->windowTitle() : QString()) + CurrentClass() + BusinessClock::currentDate().toString(QStringLiteral("yyMMdd"));
    const QString fileName = ChooseExportFile(SafeFileName(proposed) + QStringLiteral(".sql"));
    if (!fileName.isEmpty()) ExportTo(fileName, ids);
}

// Reads the whole file as UTF-8, the encoding ExportTo writes.
void TTVQVQEditHelpMain::BtnImPortClick()
{
    const QString fileName = ChooseImportFile();
    if (fileName.isEmpty()) return;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        MessageBox(this, QStringLiteral("导入失败：") + file.errorString(), QStringLiteral("提示"), MB_OK | MB_ICONERROR);
        return;
    }
    ImportText(QString::fromUtf8(file.readAll()));
}

// The result of the dialog is not looked at; MatchDictionary refreshes the grid whichever way it
// was closed.
void TTVQVQEditHelpMain::ShowMatchChooser(TVQHelpSelectForm& chooser) { chooser.ShowModal(); }

// Kept between uses like the phrase window, so BtnSelClick has to load it anew each time.
TPhraseFrm* TTVQVQEditHelpMain::FieldChooser()
{
    if (!m_chooser) {
        m_chooser = new TPhraseFrm(this);
        m_chooser->setWindowFlag(Qt::Window);
        m_chooser->setDataModule(DataModule());
    }
    return m_chooser;
}

bool TTVQVQEditHelpMain::BtnSelClick()
{
    if (!m_window) return false;
    // What the window offers, whether kept or not.
    HelpEditRows offered;
    // Harvested into a list of its own, so that m_rows stays untouched until the choice is
    // confirmed.
    HarvestWindowHelp(*m_window, m_description, offered);
    TPhraseFrm* chooser = FieldChooser();
    // Order matters: LoadCandidates clears the chosen rows, so CopyRows must follow it.
    chooser->LoadCandidates(offered.Rows());
    // Rows of all classes are handed over, although one class is shown, because ReplaceRows takes
    // the whole list back; passing one class would lose the others.
    chooser->CopyRows(m_rows.Rows());
    chooser->SetClass(CurrentClass());
    // Drops the two leading characters of the button text: "选择字段" becomes "字段" and the caption
    // "字段选择窗".
    chooser->setCaption(BtnSel->text().mid(2) + QStringLiteral("选择窗"));
    if (chooser->ShowModal() != mrOk) return false;
    m_rows.ReplaceRows(chooser->Chosen());
    refreshTabs();
    return true;
}

// An empty answer means cancelled, since the name window does not confirm a blank name.
QString TTVQVQEditHelpMain::askName(const QString& caption, const QString& name)
{
    THelpNameWindow window(this, caption, name);
    window.setDataModule(DataModule());
    return window.ShowModal() == mrOk ? window.Name->text().trimmed() : QString();
}

} // namespace orvia::help
