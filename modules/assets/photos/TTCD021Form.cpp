/*
 * Shows the photos of one SysNo as pages of picture panels and lets the user add, change, delete,
 * enlarge and print. SetSysNo runs LoadPhotos, which reads the list without picture bytes into
 * DataSetPhotos; LayoutPage then builds the panels of the current page and loadPanelPictures
 * fetches their pictures. A panel's key is the photo's ID, which links the panel, the selection
 * and the data set's record. Each layout deletes the old panels and clears m_selected, so code
 * that reloads must note the ID first and select again by it.
 */
#include "modules/assets/photos/TTCD021Form.h"

#include "modules/assets/photos/TPhotoPrinting.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/pictures/ImageStorage.h"
#include "framework/pictures/TSysNoImgPanel.h"
#include "modules/assets/photos/TTCD021_EditForm.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace orvia::modules::assets {

namespace {

// The list without its pictures: those of a page are read when it is shown.
constexpr const char* PhotosSql =
    "SELECT ID, SysNo, PhotoSn, PhotoName, RegManNo, RegManNm, RegTime, Memo FROM VCD021 WHERE SysNo = :SysNo ORDER BY PhotoSn";
// Both bounds are inclusive, so one read covers a page from its first to its last PhotoSn.
constexpr const char* PicturesSql = "SELECT ID, PhotoText FROM TCD021 WHERE SysNo = :SysNo AND PhotoSn >= :FromSn AND PhotoSn <= :ToSn";
constexpr int EnlargedWidth = 640, EnlargedHeight = 480;
constexpr int StripHeight = 40, Gap = 5, RightMargin = 35;

// No panel, or a key that is not a number, gives 0.
int keyOf(const TSysNoImgPanel* panel) { return panel ? panel->Key().toInt() : 0; }

} // namespace

TTCD021Form::TTCD021Form(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("TCD021Form"));
    resize(747, 560);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);

    PanInfo = new QWidget(this);
    PanInfo->setObjectName(QStringLiteral("PanInfo"));
    auto* info = new QHBoxLayout(PanInfo);
    auto* nameLabel = new QLabel(PanInfo);
    nameLabel->setObjectName(QStringLiteral("LblItemName"));
    edtItemName = new QLineEdit(PanInfo);
    edtItemName->setObjectName(QStringLiteral("edtItemName"));
    edtItemName->setReadOnly(true);
    edtSysNo = new QLineEdit(PanInfo);
    edtSysNo->setObjectName(QStringLiteral("edtSysNo"));
    edtSysNo->setReadOnly(true);
    info->addWidget(nameLabel);
    info->addWidget(edtItemName, 1);
    info->addWidget(new QLabel(QStringLiteral("系统号:"), PanInfo));
    info->addWidget(edtSysNo, 1);
    box->addWidget(PanInfo);

    const auto action = [this](const char* name, const char* caption, auto work) {
        auto* a = new QAction(QString::fromUtf8(caption), this);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, work);
        return a;
    };
    ActNewPhoto = action("ActNewPhoto", "新增相片", [this] { ActNewPhotoExecute(); });
    ActEditPhoto = action("ActEditPhoto", "修改相片", [this] { ActEditPhotoExecute(); });
    ActDeletePhoto = action("ActDeletePhoto", "删除相片", [this] { ActDeletePhotoExecute(); });
    ActRefresh = action("ActRefresh", "刷新", [this] { ActRefreshExecute(); });
    ActExit = action("ActExit", "退出", [this] { close(); });
    m_printing = std::make_unique<TPhotoPrinting>(*this);
    // ActPrintDesign is created on the next line; that works because the lambda reads it only when
    // called. Printing falls back to the design only while the user could start it from the
    // action.
    m_printing->DesignAllowed = [this] { return ActPrintDesign->isVisible() && ActPrintDesign->isEnabled(); };
    ActPrintDesign = action("ActPrintDesign", "打印设计", [this] { m_printing->Design(); });
    ActPrintPreview = action("ActPrintPreview", "打印预览", [this] { m_printing->Preview(); });
    ActPrint = action("ActPrint", "打印", [this] { m_printing->Print(); });
    ToolBar = new QToolBar(this);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolBar->addActions({ActNewPhoto, ActEditPhoto, ActDeletePhoto, ActRefresh, ActExit});
    box->addWidget(ToolBar);

    PhotoArea = new QWidget(this);
    PhotoArea->setObjectName(QStringLiteral("PhotoArea"));
    PhotoMenu = new QMenu(this);
    PhotoMenu->setObjectName(QStringLiteral("PhotoMenu"));
    PhotoMenu->addActions({ActNewPhoto, ActEditPhoto, ActDeletePhoto, ActRefresh});
    PhotoArea->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(PhotoArea, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { PhotoMenu->popup(PhotoArea->mapToGlobal(at)); });
    LblNoPhoto = new QLabel(QStringLiteral("没有相片"), PhotoArea);
    LblNoPhoto->setObjectName(QStringLiteral("LblNoPhoto"));
    LblNoPhoto->setAlignment(Qt::AlignCenter);
    box->addWidget(PhotoArea, 1);

    PanBottom = new QWidget(this);
    PanBottom->setObjectName(QStringLiteral("PanBottom"));
    auto* bottom = new QHBoxLayout(PanBottom);
    bottom->setContentsMargins(Gap, 2, Gap, 2);
    PanLeftButtons = new QWidget(PanBottom);
    PanLeftButtons->setObjectName(QStringLiteral("PanLeftButtons"));
    auto* left = new QHBoxLayout(PanLeftButtons);
    left->setContentsMargins(0, 0, 0, 0);
    // The toolbar, the menu and these buttons share the same QAction objects, so one setEnabled in
    // updateActions reaches them all. The three print actions have their buttons only in this
    // strip, which SetEmbedded shows for an embedded form.
    for (QAction* a : {ActRefresh, ActDeletePhoto, ActEditPhoto, ActNewPhoto, ActPrintDesign, ActPrintPreview, ActPrint}) {
        auto* b = new QToolButton(PanLeftButtons);
        b->setDefaultAction(a);
        left->addWidget(b);
    }
    bottom->addWidget(PanLeftButtons);
    bottom->addStretch(1);
    PanPages = new QWidget(PanBottom);
    PanPages->setObjectName(QStringLiteral("PanPages"));
    auto* pages = new QHBoxLayout(PanPages);
    pages->setContentsMargins(0, 0, 0, 0);
    // The target is a function and not a number, because m_page and m_pageCount must be read at
    // the click. A target outside the pages is dropped by GoToPage.
    const auto pageButton = [this, pages](const char* name, const char* caption, auto target) {
        auto* b = new QPushButton(QString::fromUtf8(caption), PanPages);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, [this, target] { GoToPage(target()); });
        return b;
    };
    btnFirst = pageButton("btnFirst", "首页", [] { return 0; });
    btnPrior = pageButton("btnPrior", "上一页", [this] { return m_page - 1; });
    LblPage = new QLabel(PanPages);
    LblPage->setObjectName(QStringLiteral("LblPage"));
    btnNext = pageButton("btnNext", "下一页", [this] { return m_page + 1; });
    btnLast = pageButton("btnLast", "尾页", [this] { return m_pageCount - 1; });
    for (QWidget* w : std::initializer_list<QWidget*>{btnFirst, btnPrior, LblPage, btnNext, btnLast}) pages->addWidget(w);
    bottom->addWidget(PanPages);
    box->addWidget(PanBottom);

    // These come last: they touch the label, the panels, the actions and m_printing made above.
    SetAssetMode(true);
    SetEmbedded(false);
    updateActions();
}

TTCD021Form::~TTCD021Form() = default;

void TTCD021Form::SetAssetMode(bool asset)
{
    m_assetMode = asset;
    if (auto* label = findChild<QLabel*>(QStringLiteral("LblItemName"))) label->setText(asset ? QStringLiteral("资产名称:") : QStringLiteral("设备名称:"));
    setWindowTitle(asset ? QStringLiteral("查看资产相片") : QStringLiteral("查看设备相片"));
}

void TTCD021Form::SetSysNo(const QString& sysNo)
{
    // The old selection belongs to the previous number's panels, which LoadPhotos is about to
    // delete.
    m_selected = nullptr;
    m_sysNo = sysNo.trimmed();
    edtSysNo->setText(m_sysNo);
    LoadPhotos();
    // The first photo is selected at once, which also puts the data set on its record for the edit
    // and refresh actions.
    if (DataSetPhotos.Active() && !DataSetPhotos.IsEmpty()) {
        DataSetPhotos.First();
        SelectPhoto(DataSetPhotos.FieldByName(QStringLiteral("ID")).AsInteger());
    }
}

void TTCD021Form::SetItemName(const QString& name) { edtItemName->setText(name); }

// Both are at least 1, since LayoutPage divides by the rows and by the cells of a page. The new
// grid shows at the next layout. An embedded form uses the columns as given; otherwise they count
// only when no cell width fits.
void TTCD021Form::SetGrid(int rows, int columns)
{
    m_rows = std::max(1, rows);
    m_columns = std::max(1, columns);
}

// Besides the visible parts, the flag decides how LayoutPage measures the cells. The page is not
// laid out again here, so call this before loading.
void TTCD021Form::SetEmbedded(bool embedded)
{
    m_embedded = embedded;
    PanInfo->setVisible(!embedded);
    ToolBar->setVisible(!embedded);
    PanLeftButtons->setVisible(embedded);
}

// The dialog is made at the first call and then reused as a child of the form. Its fields keep
// their last values, so callers set mode and number before each run; the data module is passed
// anew each time.
TTCD021_EditForm* TTCD021Form::EditDialog()
{
    if (!m_editDialog) {
        m_editDialog = new TTCD021_EditForm(this);
        m_editDialog->setWindowFlags(Qt::Dialog);
    }
    m_editDialog->setDataModule(DataModule());
    return m_editDialog;
}

// Without a data module the list stays closed and the layout shows the "没有相片" label. The page goes
// back to the first and the selection is lost, so callers restore what they need.
void TTCD021Form::LoadPhotos()
{
    DataSetPhotos.Close();
    if (DataModule()) {
        DataSetPhotos.SetConnection(&DataModule()->DBConn);
        DataSetPhotos.SetCommandText(QString::fromLatin1(PhotosSql));
        DataSetPhotos.Parameters().ParamByName(QStringLiteral("SysNo")).SetValue(m_sysNo);
        DataSetPhotos.Open();
    }
    LayoutPage(true);
}

// The cast passes over LblNoPhoto, which is a child of PhotoArea too.
std::vector<TSysNoImgPanel*> TTCD021Form::Panels() const
{
    std::vector<TSysNoImgPanel*> out;
    for (QObject* child : PhotoArea->children())
        if (auto* panel = qobject_cast<TSysNoImgPanel*>(child)) out.push_back(panel);
    return out;
}

void TTCD021Form::clearPanels()
{
    // Panels() returns a copy, so the deletes, which take children out of PhotoArea, do not
    // disturb the loop. m_selected would be left dangling, hence the reset.
    for (TSysNoImgPanel* panel : Panels()) delete panel;
    m_selected = nullptr;
}

// Rebuilds the current page from the open list: cell size first, then page count and buttons, then
// one panel per photo. `reset` returns to the first page; otherwise m_page is kept as far as it
// still exists.
void TTCD021Form::LayoutPage(bool reset)
{
    clearPanels();
    if (reset) m_page = 0;
    m_perPage = m_rows * m_columns;
    // Width 160 and rows times columns are the starting values; they stay for an embedded form and
    // when the search below finds no width.
    m_cellWidth = 160;
    const int count = DataSetPhotos.Active() ? DataSetPhotos.RecordCount() : 0;
    if (m_embedded) {
        const QWidget* host = parentWidget() ? parentWidget() : PhotoArea;
        m_cellHeight = (host->height() - StripHeight) / m_rows;
    } else {
        m_cellHeight = (PhotoArea->height() - StripHeight) / m_rows;
        // As many columns as fit the form's width with cells of 130 to 160 pixels.
        for (int w = 130; w <= 160; ++w) {
            // Takes the first width whose quotient is barely above a whole number, then uses one
            // column fewer and shares out the width. A form 747 wide has 742 to divide: 146 gives
            // 5.08, so there are 4 columns of 742 / 4 = 185 pixels and, with 2 rows, 8 photos a
            // page.
            const double b = double(width() - Gap) / w;
            if (b - std::floor(b) < 0.1) {
                const int columns = std::max(1, int(std::floor(b - 1)));
                m_cellWidth = (width() - Gap) / columns;
                m_perPage = columns * m_rows;
                break;
            }
        }
    }
    // A form not yet sized, or a low one, can give a tiny or negative height; 40 is the floor.
    m_cellHeight = std::max(m_cellHeight, 40);
    // Rounds up: 9 photos at 4 a page give (9 + 3) / 4 = 3 pages. An empty list still counts as
    // one page, so the label reads 1/1.
    m_pageCount = std::max(1, (count + m_perPage - 1) / m_perPage);
    // The page size may have changed with the form's width since the last layout, leaving m_page
    // beyond the new end.
    m_page = std::clamp(m_page, 0, m_pageCount - 1);

    const bool paged = m_pageCount > 1;
    // An embedded form keeps the strip even with a single page, because its action buttons are
    // there.
    PanBottom->setVisible(paged || m_embedded);
    PanPages->setVisible(paged);
    LblPage->setText(QStringLiteral("%1/%2页").arg(m_page + 1).arg(m_pageCount));
    btnFirst->setEnabled(m_page > 0);
    btnPrior->setEnabled(m_page > 0);
    btnNext->setEnabled(m_page < m_pageCount - 1);
    btnLast->setEnabled(m_page < m_pageCount - 1);

    LblNoPhoto->setVisible(count == 0);
    LblNoPhoto->setGeometry(0, 0, PhotoArea->width(), PhotoArea->height());
    if (count > 0) {
        QPoint next(Gap, Gap);
        const int first = m_page * m_perPage;
        int n = 0;
        const int at = DataSetPhotos.RecNo();
        for (DataSetPhotos.First(); !DataSetPhotos.Eof(); DataSetPhotos.Next(), ++n) {
            // n is the photo's place in the whole list. The second page at 4 a page has m_page 1
            // and first 4, so places 4 to 7 get panels.
            if (n < first || n >= first + m_perPage) continue;
            auto* panel = new TSysNoImgPanel(PhotoArea, DataSetPhotos.FieldByName(QStringLiteral("ID")).AsString().trimmed());
            panel->setGeometry(next.x(), next.y(), m_cellWidth - Gap, m_cellHeight);
            panel->CaptionPanel()->setText(DataSetPhotos.FieldByName(QStringLiteral("PhotoName")).AsString());
            // GetPhotoHint reads the current record, so it has to be called while the walk stands
            // on this photo.
            panel->Image()->setToolTip(GetPhotoHint());
            panel->Image()->setCursor(Qt::PointingHandCursor);
            panel->Menu = PhotoMenu;
            panel->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(panel, &QWidget::customContextMenuRequested, this, [this, panel](const QPoint& p) {
                // Selecting before the menu opens makes its edit and delete act on the photo under
                // the mouse.
                selectPanel(panel);
                PhotoMenu->popup(panel->mapToGlobal(p));
            });
            connect(panel, &TSysNoImgPanel::Click, this, [this](TSysNoImgPanel* p) { selectPanel(p); });
            connect(panel, &TSysNoImgPanel::DblClick, this, [this](TSysNoImgPanel* p) { OpenEnlarged(p); });
            panel->show();
            next.rx() += panel->width() + Gap;
            // Starts a new row when the panel just placed ends less than RightMargin from the
            // edge. In an area 747 wide with cells of 185, panels end at 185, 370, 555 and 740;
            // only 740 + 35 exceeds 747, so the row breaks after four.
            if (PhotoArea->width() < panel->x() + panel->width() + RightMargin) next = QPoint(Gap, next.y() + panel->height() + Gap);
        }
        if (at > 0) DataSetPhotos.SetRecNo(std::min(at, DataSetPhotos.RecordCount()));
        // The panels must exist by now, as the pictures are handed to them by key.
        loadPanelPictures();
    }
    updateActions();
}

// Reads the pictures of the visible page only. It relies on the list being ordered by PhotoSn, so
// that the page's photos form one unbroken range.
void TTCD021Form::loadPanelPictures()
{
    const std::vector<TSysNoImgPanel*> panels = Panels();
    if (panels.empty() || !DataModule()) return;
    // The page's rows lie together in number order: one read of their pictures.
    int fromSn = 0, toSn = 0;
    int n = 0;
    const int first = m_page * m_perPage;
    for (DataSetPhotos.First(); !DataSetPhotos.Eof(); DataSetPhotos.Next(), ++n) {
        if (n < first || n >= first + m_perPage) continue;
        const int sn = DataSetPhotos.FieldByName(QStringLiteral("PhotoSn")).AsInteger();
        // Gaps in the numbers do no harm: with 1, 2, 5, 6, 7, 9, 10 at 4 a page, the second page
        // asks for 7 to 10.
        if (n == first) fromSn = sn;
        toSn = sn;
    }
    TADODataSet pictures;
    pictures.SetConnection(&DataModule()->DBConn);
    pictures.SetCommandText(QString::fromLatin1(PicturesSql));
    pictures.Parameters().ParamByName(QStringLiteral("SysNo")).SetValue(m_sysNo);
    pictures.Parameters().ParamByName(QStringLiteral("FromSn")).SetValue(fromSn);
    pictures.Parameters().ParamByName(QStringLiteral("ToSn")).SetValue(toSn);
    pictures.Open();
    for (TSysNoImgPanel* panel : panels) {
        QImage picture;
        // Matched by ID and not by position, so a row that has gone since the list was read leaves
        // only its own panel without a picture.
        if (pictures.Locate(QStringLiteral("ID"), Variant(keyOf(panel)))) {
            const TField& bytes = pictures.FieldByName(QStringLiteral("PhotoText"));
            // A picture that cannot be read shows as none.
            if (!bytes.IsNull()) try {
                    picture = decodeJpeg(bytes.AsBytes());
                } catch (const std::exception&) {
                }
        }
        panel->SetEmptyText(QStringLiteral("没有相片"));
        // Also called with the null image, so that a panel without a readable picture shows the
        // empty text.
        panel->SetPicture(picture);
    }
}

// Describes the record the data set stands on, not the selected panel. The cast is there because
// the method is const while the data set is read through a non-const reference; nothing is
// written. A null time leaves its line blank after the caption.
QString TTCD021Form::GetPhotoHint() const
{
    auto& rows = const_cast<TADODataSet&>(DataSetPhotos);
    const TField& at = rows.FieldByName(QStringLiteral("RegTime"));
    return QStringLiteral("登记人：") + rows.FieldByName(QStringLiteral("RegManNm")).AsString().trimmed() + u'\n' +
           QStringLiteral("登记时间：") + (at.IsNull() ? QString() : at.AsDateTime().toString(QStringLiteral("yyyy-MM-dd"))) + u'\n' +
           QStringLiteral("备注：") + rows.FieldByName(QStringLiteral("Memo")).AsString().trimmed();
}

// The first, previous, next and last buttons all end here. The current page is ignored too, which
// keeps its panels and selection; a real change rebuilds the panels and leaves none selected.
void TTCD021Form::GoToPage(int page)
{
    if (page < 0 || page >= m_pageCount || page == m_page) return;
    m_page = page;
    LayoutPage(false);
}

void TTCD021Form::selectPanel(TSysNoImgPanel* panel)
{
    if (!panel || panel == m_selected) return;
    SelectOnly(PhotoArea, panel);
    m_selected = panel;
    // Moves the data set along with the selection, so that the record and the marked panel name
    // the same photo.
    DataSetPhotos.Locate(QStringLiteral("ID"), Variant(keyOf(panel)));
}

void TTCD021Form::SelectPhoto(int id)
{
    for (TSysNoImgPanel* panel : Panels())
        if (keyOf(panel) == id) {
            // Without this reset selectPanel would return early for the panel already selected and
            // not move the data set to its record. An ID with no panel on this page changes
            // nothing.
            m_selected = nullptr;
            selectPanel(panel);
            return;
        }
}

// Edit and delete follow the list having rows, not the selection, so their methods test m_selected
// themselves. The print actions follow IsSetUp, and a later SetUp on m_printing shows in them only
// after this runs again.
void TTCD021Form::updateActions()
{
    const bool rows = DataSetPhotos.Active() && !DataSetPhotos.IsEmpty();
    ActEditPhoto->setEnabled(rows);
    ActDeletePhoto->setEnabled(rows);
    ActNewPhoto->setEnabled(!m_sysNo.isEmpty());
    for (QAction* a : {ActPrintDesign, ActPrintPreview, ActPrint}) a->setEnabled(m_printing->IsSetUp());
}

int TTCD021Form::runEdit(TTCD021_EditForm& dialog)
{
    if (runEditDialog) {
        // The dialog is reused, so the result of its last run is cleared before the hook gets it.
        dialog.setModalResult(0);
        return runEditDialog(dialog);
    }
    return dialog.ShowModal();
}

void TTCD021Form::ActNewPhotoExecute()
{
    if (m_sysNo.isEmpty()) return;
    TTCD021_EditForm* dialog = EditDialog();
    dialog->setWindowTitle(QStringLiteral("新增相片"));
    dialog->SetMode(1);
    dialog->SetSysNo(m_sysNo);
    if (runEdit(*dialog) != mrOk) return;
    m_changed = true;
    LoadPhotos();
    // The ID comes from the dialog, which stays alive after closing.
    const int id = dialog->GetNewID();
    // The new photo may lie on a later page.
    int n = 0;
    // Finds the photo's place in the reloaded list: place 9 at 4 a page is 9 / 4 = 2, the third
    // page. If the ID is not there, SelectPhoto selects nothing.
    for (DataSetPhotos.First(); !DataSetPhotos.Eof(); DataSetPhotos.Next(), ++n)
        if (DataSetPhotos.FieldByName(QStringLiteral("ID")).AsInteger() == id) break;
    GoToPage(n / std::max(1, m_perPage));
    SelectPhoto(id);
}

void TTCD021Form::ActEditPhotoExecute()
{
    if (!m_selected || !DataSetPhotos.Active() || DataSetPhotos.IsEmpty()) return;
    // Copied now, because the reload below deletes the panel it comes from.
    const int id = keyOf(m_selected);
    // The walks in LayoutPage and loadPanelPictures move the data set, so it is put on the
    // selected photo before name and memo are read.
    if (!DataSetPhotos.Locate(QStringLiteral("ID"), Variant(id))) return;
    TTCD021_EditForm* dialog = EditDialog();
    dialog->setWindowTitle(QStringLiteral("修改相片"));
    dialog->SetMode(2);
    dialog->SetSysNo(m_sysNo);
    dialog->LoadPhoto(id);
    dialog->SetPhotoName(DataSetPhotos.FieldByName(QStringLiteral("PhotoName")).AsString().trimmed());
    dialog->SetMemo(DataSetPhotos.FieldByName(QStringLiteral("Memo")).AsString().trimmed());
    if (runEdit(*dialog) != mrOk) return;
    m_changed = true;
    // LoadPhotos goes back to the first page, so the page is noted before it. If that page no
    // longer exists, GoToPage leaves the first one showing.
    const int page = m_page;
    LoadPhotos();
    GoToPage(page);
    SelectPhoto(id);
}

void TTCD021Form::ActDeletePhotoExecute()
{
    if (!m_selected || !DataSetPhotos.Active() || DataSetPhotos.IsEmpty() || !DataModule()) return;
    if (MessageBox(this, QStringLiteral("您确实想删除此张照片吗？"), QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION) == IDNO) return;
    TADOStoredProc drop;
    drop.SetConnection(&DataModule()->DBConn);
    drop.SetProcedureName(QStringLiteral("RCD021_Delete;1"));
    // The key comes from the selected panel, so the photo deleted is the one marked on the screen,
    // wherever the data set stands.
    drop.Parameters().ParamByName(QStringLiteral("@ID")).SetValue(keyOf(m_selected));
    try {
        drop.ExecProc();
    } catch (const std::exception& e) {
        MessageBox(this, FailedOperationText(e), QStringLiteral("错误"), MB_OK | MB_ICONERROR);
        // After a failed delete the list, the page and the selection stay as they were.
        return;
    }
    LoadPhotos();
    if (DataSetPhotos.Active() && !DataSetPhotos.IsEmpty()) {
        DataSetPhotos.First();
        SelectPhoto(DataSetPhotos.FieldByName(QStringLiteral("ID")).AsInteger());
    }
}

void TTCD021Form::ActRefreshExecute()
{
    // Read before LoadPhotos closes the data set; 0 stands for no photo. The reload shows the
    // first page, so the photo is selected again only if it has a panel there.
    const int id = DataSetPhotos.Active() && !DataSetPhotos.IsEmpty() ? DataSetPhotos.FieldByName(QStringLiteral("ID")).AsInteger() : 0;
    LoadPhotos();
    if (id) SelectPhoto(id);
}

void TTCD021Form::OpenEnlarged(TSysNoImgPanel* panel)
{
    // Uses the picture already in the panel, without a new read; a panel showing the empty text
    // does not open.
    if (!panel || panel->Picture().isNull() || !DataSetPhotos.Locate(QStringLiteral("ID"), Variant(keyOf(panel)))) return;
    const PictureShowLayout layout = pictureShowLayout(panel->Picture().size(), EnlargedWidth, EnlargedHeight);
    QDialog view(this, Qt::Dialog | Qt::CustomizeWindowHint);
    view.setObjectName(QStringLiteral("EnlargedView"));
    view.setStyleSheet(QStringLiteral("QDialog { background-color: #EFEFEF; }"));
    view.setFixedSize(layout.windowSize);
    auto* image = new QLabel(&view);
    image->setObjectName(QStringLiteral("imgEnlarged"));
    image->setAlignment(Qt::AlignCenter);
    image->setGeometry(layout.pictureRect);
    image->setPixmap(QPixmap::fromImage(panel->Picture().scaled(layout.pictureRect.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    if (runEnlarged) runEnlarged(view);
    else view.exec();
}

void TTCD021Form::resizeEvent(QResizeEvent* event)
{
    TvqRootForm::resizeEvent(event);
    // Only the label follows the new size. The panels keep their places until the next load or
    // page change lays them out.
    LblNoPhoto->setGeometry(0, 0, PhotoArea->width(), PhotoArea->height());
}

} // namespace orvia::modules::assets
