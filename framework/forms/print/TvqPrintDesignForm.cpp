/*
 * Builds the window that edits one print template and keeps the design panel, the page controls
 * and the Qt preview showing the same paper. The attached template holds the state: control
 * handlers write paper, orientation and flags into it, and RefreshPreview then copies its paper to
 * two printers and redraws. Loading, switching, importing and deleting share a sequence: settle
 * unsaved changes, replace the content, reopen the data, redraw, then clear the undo history.
 * m_currentName is null while the template has no stored name, and m_filling marks control updates
 * made by code, so that their signals do not write back into the template.
 */
#include "framework/forms/print/TvqPrintDesignForm.h"

#include "framework/forms/print/DialogRunner.h"
#include "framework/forms/print/PreviewZoom.h"
#include "framework/forms/print/TDelRowSpan.h"
#include "framework/forms/print/TDesignCommand.h"
#include "framework/forms/print/TDesignPanel.h"
#include "framework/forms/print/TPageSetupDlg.h"
#include "framework/forms/print/TSelectAddItemsDlg.h"
#include "framework/forms/print/TSetParameterDialog.h"
#include "framework/forms/print/TvqTemplateSaveDlg.h"
#include "framework/print/TBillPrintTemplate.h"
#include "framework/print/TCellElement.h"
#include "framework/print/TDataTableElement.h"
#include "framework/print/TTemplatePages.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "framework/print/PrtFileText.h"
#include "platform/ui/WaitCursor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QToolButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QTimer>
#include <QWheelEvent>
#include <QVBoxLayout>

namespace orvia {

namespace {

// A function-local static is built on first use, so SetRunner may be called before any window
// exists. It is shared by every instance of the form, and stays in force until SetRunner replaces
// it.
std::function<int(TvqPrintDesignForm&)>& runner()
{
    static std::function<int(TvqPrintDesignForm&)> r;
    return r;
}

std::function<int(QDialog&)>& windowRunner()
{
    static std::function<int(QDialog&)> r;
    return r;
}

// The first argument is true when a file is to be written and false when one is to be read; the
// second is the starting name. While no function is set, export and import open the Qt file dialog
// instead.
std::function<QString(bool, const QString&)>& fileChooser()
{
    static std::function<QString(bool, const QString&)> c;
    return c;
}

const QString prtFilter = QStringLiteral("打印模板 (*.Prt)");

} // namespace

// The order of construction matters. The page row and tool panel come before the code that places
// or connects their widgets, and the closing calls for properties and paper types need those
// controls in place. No template is attached yet, so handlers that touch the template have to cope
// with a null m_template.
TvqPrintDesignForm::TvqPrintDesignForm(QWidget* parent)
    : QDialog(parent), m_panel(new TDesignPanel), m_scroll(new QScrollArea(this)), m_box(new QComboBox(this)),
      m_effective(new QCheckBox(QStringLiteral("是否生效打印:"), this)), m_status(new QLabel(this)), m_saveDlg(new TvqTemplateSaveDlg(this)),
      m_printer(std::make_unique<QPrinter>(QPrinter::ScreenResolution)), m_thumbPrinter(std::make_unique<QPrinter>(QPrinter::ScreenResolution))
{
    setObjectName(QStringLiteral("PrintDesignForm"));
    setWindowTitle(QStringLiteral("打印预览/设计"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    m_box->setObjectName(QStringLiteral("ComboBox1"));
    m_box->setMinimumWidth(140);
    m_effective->setObjectName(QStringLiteral("cbxIfREALimite"));
    m_effective->setLayoutDirection(Qt::RightToLeft);
    m_status->setObjectName(QStringLiteral("StatusBar"));
    m_printer->setPageSize(QPageSize(QPageSize::A4));
    // Full-page mode puts the painter's origin at the corner of the paper rather than at the
    // corner of the printable area, so drawing coordinates count from the paper edge.
    m_printer->setFullPage(true);
    auto* layout = new QVBoxLayout(this);
    // The template commands.
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("当前模板:"), this));
    bar->addWidget(m_box);
    // Creates a named button, wires it and appends it to the given row. It returns the button so
    // that the few whose state changes later can be kept in members; the rest can be reached by
    // object name, as refreshUndoRedo does for BitBtn10.
    const auto button = [this](QHBoxLayout* row, const char* name, const char* caption, auto handler) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        // Buttons in a QDialog are auto-default unless told otherwise, so pressing Enter to finish
        // a value in a size box could also click one of them.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, handler);
        row->addWidget(b);
        return b;
    };
    button(bar, "BitBtn1", "新建", [this] {
        // The question comes before the rebuild because NewTemplate replaces the content and
        // clears the history without asking.
        if (settleChanges(QStringLiteral("套板已改变，是否保存修改？"), false)) NewTemplate();
    });
    button(bar, "BitBtn2", "加载模版", [this] { LoadWithDialog(); });
    button(bar, "BitBtn13", "保存", [this] { Save(); });
    button(bar, "BitBtn5", "另存为", [this] { SaveAs(); });
    button(bar, "BitBtn10", "删除", [this] { DeleteTemplate(); });
    button(bar, "btnPrint", "打印", [this] {
        if (!m_template || !PrintHandler) return;
        // The refresh also copies the template's paper to the printers, so the preview on screen
        // agrees with the template handed to the caller's print handler.
        RefreshPreview();
        PrintHandler(*m_template);
    });
    button(bar, "BitBtn9", "预览", [this] { ShowPreviewWindow(); });
    button(bar, "BitBtn7", "刷新", [this] { RefreshPreview(); });
    button(bar, "BitBtn8", "刷新数据", [this] { ReopenData(); });
    button(bar, "BitBtn21", "导入", [this] { ImportTemplate(); });
    button(bar, "BitBtn22", "导出", [this] { ExportTemplate(); });
    button(bar, "BitBtn4", "页面设置", [this] { PageSetup(); });
    m_undoButton = button(bar, "BitBtn11", "撤销", [this] {
        m_panel->Undo();
        refreshUndoRedo();
    });
    m_redoButton = button(bar, "BitBtn12", "重做", [this] {
        m_panel->Redo();
        refreshUndoRedo();
    });
    button(bar, "BitBtn18", "退出", [this] { reject(); });
    bar->addStretch();
    layout->addLayout(bar);
    // The element commands and the page.
    auto* bar2 = new QHBoxLayout;
    button(bar2, "BitBtn14", "主表字段", [this] { AddMasterFields(); });
    // The master-field menu: one field's label and value at a time.
    auto* fieldMenu = new QToolButton(this);
    fieldMenu->setObjectName(QStringLiteral("btnFieldMenu"));
    fieldMenu->setArrowType(Qt::DownArrow);
    fieldMenu->setPopupMode(QToolButton::InstantPopup);
    fieldMenu->setToolTip(QStringLiteral("主表字段"));
    bar2->addWidget(fieldMenu);
    m_listFields = button(bar2, "BitBtn15", "列表字段", [this] { ChooseListFields(); });
    button(bar2, "BitBtn16", "添加合计", [this] { AddTotals(); });
    button(bar2, "btnText", "文本", [this] { AddText(); });
    button(bar2, "btnPicture", "图片", [this] { AddPicture(); });
    button(bar2, "btnPageNo", "页码", [this] { AddPageNumber(); });
    button(bar2, "btnArea", "区域", [this] { AddArea(); });
    button(bar2, "btnLine", "斜线", [this] { AddShape(QStringLiteral("TLineElement")); });
    button(bar2, "btnRect", "矩型", [this] { AddShape(QStringLiteral("TRectElement")); });
    button(bar2, "btnCircle", "圆", [this] { AddShape(QStringLiteral("TCircleElement")); });
    button(bar2, "btnClearBack", "清除背景", [this] { m_panel->ClearBackgroundPicture(); });
    bar2->addStretch();
    layout->addLayout(bar2);
    auto* bar3 = new QHBoxLayout;
    buildPagePanel(this, bar3);
    bar3->addStretch();
    layout->addLayout(bar3);
    // The tool panel, the design area and the embedded preview.
    buildToolPanel();
    // m_fieldMenu has no initial value, so this has to follow buildToolPanel. The same holds for
    // m_tools, which is added to the layout just below.
    fieldMenu->setMenu(m_fieldMenu);
    m_designArea = new QWidget(this);
    m_designArea->setObjectName(QStringLiteral("DesignArea"));
    auto* middle = new QHBoxLayout(m_designArea);
    middle->setContentsMargins(0, 0, 0, 0);
    middle->addWidget(m_tools);
    m_scroll->setObjectName(QStringLiteral("ScrollBox"));
    // The panel was created without a parent; the scroll area takes ownership of it here and
    // deletes it.
    m_scroll->setWidget(m_panel);
    m_scroll->setAlignment(Qt::AlignCenter);
    // Wheel events arrive at the viewport, not at the scroll area itself, so the filter has to sit
    // there for eventFilter to see them.
    m_scroll->viewport()->installEventFilter(this);
    // The design area and the embedded preview share their room; the user moves the split.
    auto* split = new QSplitter(Qt::Horizontal, m_designArea);
    split->setObjectName(QStringLiteral("DesignSplitter"));
    split->setChildrenCollapsible(false);
    split->addWidget(m_scroll);
    middle->addWidget(split, 1);
    m_previewPanel = new QWidget(this);
    m_previewPanel->setObjectName(QStringLiteral("PreviewPanel"));
    auto* previewLayout = new QVBoxLayout(m_previewPanel);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    auto* zoomRow = new QHBoxLayout;
    zoomRow->addWidget(new QLabel(QStringLiteral("缩放比例："), m_previewPanel));
    m_zoomBox = new QComboBox(m_previewPanel);
    m_zoomBox->setObjectName(QStringLiteral("cbxZoom"));
    FillZoomBox(*m_zoomBox);
    zoomRow->addWidget(m_zoomBox);
    zoomRow->addStretch();
    auto* close = new QPushButton(QStringLiteral("关闭"), m_previewPanel);
    close->setObjectName(QStringLiteral("btnClosePreview"));
    close->setAutoDefault(false);
    zoomRow->addWidget(close);
    previewLayout->addLayout(zoomRow);
    auto* pages = new QHBoxLayout;
    m_thumbnails = new QPrintPreviewWidget(m_thumbPrinter.get(), m_previewPanel);
    m_thumbnails->setObjectName(QStringLiteral("Thumbnails"));
    m_thumbnails->setViewMode(QPrintPreviewWidget::SinglePageView);
    m_thumbnails->setFixedWidth(90);
    // Beside the design area there is room for the page only; the preview window shows the thumbnails.
    m_thumbnails->hide();
    m_thumbnails->setZoomMode(QPrintPreviewWidget::FitToWidth);
    m_preview = new QPrintPreviewWidget(m_printer.get(), m_previewPanel);
    m_preview->setObjectName(QStringLiteral("PrintPreview"));
    pages->addWidget(m_thumbnails);
    pages->addWidget(m_preview, 1);
    previewLayout->addLayout(pages, 1);
    // Both widgets share one paint routine, which draws the whole template on whichever printer
    // asks. It runs on each updatePreview, so it reads the template as it stands at that moment
    // and draws nothing while none is attached.
    for (QPrintPreviewWidget* w : {m_preview, m_thumbnails})
        connect(w, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) {
            if (!m_template) return;
            QPainter painter(p);
            try {
                print::RenderTemplate(*m_template, painter, *p);
            } catch (const Exception&) {
                // A template that cannot be drawn shows empty pages.
            }
        });
    connect(m_zoomBox, &QComboBox::activated, this, [this](int index) { ApplyZoom(index); });
    connect(close, &QPushButton::clicked, this, [this] {
        // The close button matters once the panel sits in the separate window; while it is
        // embedded beside the design area m_previewWindow is null and the click does nothing.
        if (m_previewWindow) m_previewWindow->accept();
    });
    m_previewPanel->setMinimumWidth(160);
    split->addWidget(m_previewPanel);
    // Extra width is shared three to one between the design area and the preview, matching the
    // starting sizes of 900 and 300.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    split->setSizes({900, 300});
    layout->addWidget(m_designArea, 1);
    layout->addWidget(m_status);
    // This signal also fires when FillTemplateNames clears and refills the box. Without the
    // m_filling test, each refill would try to switch templates.
    connect(m_box, &QComboBox::currentTextChanged, this, [this](const QString& name) {
        if (!m_filling) SwitchTemplate(name);
    });
    m_undoTimer = new QTimer(this);
    // One shot of 300 ms, restarted by each selection and each load, so a quick run of selections
    // leads to a single update of the undo and redo buttons after the last one.
    m_undoTimer->setSingleShot(true);
    m_undoTimer->setInterval(300);
    connect(m_undoTimer, &QTimer::timeout, this, [this] { refreshUndoRedo(); });
    m_panel->OnSelectElement = [this](print::TElement* e) {
        ShowElementProperties(e);
        m_undoTimer->start();
    };
    m_panel->OnMouseDown = [this](QMouseEvent* press) {
        // The right button alone: its menu shortly after, once the press has selected.
        if (press->button() == Qt::RightButton && press->buttons() == Qt::RightButton) {
            // The screen position is stored at the press because the timer fires later, when the
            // pointer may already have moved.
            m_popupPoint = press->globalPosition().toPoint();
            m_popupTimer->start();
        }
    };
    m_panel->OnDeleteKey = [this] {
        // The template checks its detail table; the tabs follow.
        ShowElementProperties(nullptr);
        if (m_template) m_template->CheckDetailTable();
        FillDetailTabs();
        m_panel->update();
    };
    ShowElementProperties(nullptr);
    fillPaperTypes();
    resize(1280, 800);
}

void TvqPrintDesignForm::buildPagePanel(QWidget* parent, QHBoxLayout* row)
{
    m_portrait = new QRadioButton(QStringLiteral("纵向"), parent);
    m_portrait->setObjectName(QStringLiteral("PageOrientationPortrait"));
    m_landscape = new QRadioButton(QStringLiteral("横向"), parent);
    m_landscape->setObjectName(QStringLiteral("PageOrientationLandscape"));
    m_portrait->setChecked(true);
    auto* orientation = new QButtonGroup(parent);
    orientation->setObjectName(QStringLiteral("PageOrientation"));
    orientation->addButton(m_portrait, 0);
    orientation->addButton(m_landscape, 1);
    row->addWidget(m_portrait);
    row->addWidget(m_landscape);
    // idClicked is emitted for clicks and not for setChecked, so showPageOptions can set the
    // buttons without swapping the paper size.
    connect(orientation, &QButtonGroup::idClicked, this, [this](int id) { SetOrientation(id); });
    const auto sizeBox = [&](const char* name, const char* caption) {
        auto* box = new QSpinBox(parent);
        box->setObjectName(QString::fromLatin1(name));
        // The boxes hold whole millimetres from 1 to 500. A larger paper is shown as 500, and a
        // later edit of either box writes that limited value back, because PageSetExit reads both.
        box->setRange(1, 500);
        box->setSingleStep(5);
        box->setSuffix(QStringLiteral(" mm"));
        // Without this, typing 297 would apply 2, then 29, then 297, each with a new paper and a
        // redrawn preview.
        box->setKeyboardTracking(false);
        row->addWidget(new QLabel(QString::fromUtf8(caption), parent));
        row->addWidget(box);
        // On leaving, on Enter and on each spin (no tracking of single keys).
        return box;
    };
    m_pageWidth = sizeBox("PageWidth", "宽:");
    m_pageHeight = sizeBox("PageHeight", "高:");
    m_pageWidth->setValue(210);
    m_pageHeight->setValue(297);
    // The connection is made after the starting values of 210 and 297 are set, so building the row
    // does not reach PageSetExit.
    for (QSpinBox* box : {m_pageWidth, m_pageHeight})
        connect(box, &QSpinBox::valueChanged, this, [this] {
            if (!m_filling) PageSetExit();
        });
    m_paperTypes = new QComboBox(parent);
    m_paperTypes->setObjectName(QStringLiteral("cbxPaperTypes"));
    row->addWidget(new QLabel(QStringLiteral("纸    型："), parent));
    row->addWidget(m_paperTypes);
    connect(m_paperTypes, &QComboBox::activated, this, [this](int index) { ChoosePaperType(index); });
    m_morePrint = new QCheckBox(QStringLiteral("是否一页打印多张:"), parent);
    m_morePrint->setObjectName(QStringLiteral("CBMorePrint"));
    m_morePrint->setLayoutDirection(Qt::RightToLeft);
    connect(m_morePrint, &QCheckBox::clicked, this, [this](bool on) {
        if (!m_template) return;
        m_template->MorePrint = on;
        RefreshPreview();
    });
    row->addWidget(m_morePrint);
    row->addWidget(m_effective);
    // Report forms print label rows; a bill has none.
    m_printLabel = new QCheckBox(QStringLiteral("是否打印标签:"), parent);
    m_printLabel->setObjectName(QStringLiteral("CheckBoxPrintLabel"));
    m_printLabel->setLayoutDirection(Qt::RightToLeft);
    m_printLabel->hide();
    row->addWidget(m_printLabel);
}

// Defined here rather than in the header because the unique_ptr members point to types the header
// only declares; deleting them needs the full definitions included above.
TvqPrintDesignForm::~TvqPrintDesignForm() = default;

// Attaches the caller's template without taking ownership. Attaching the same pointer again
// returns at once, so paper already set on it is not replaced by the printer's.
void TvqPrintDesignForm::SetTemplate(print::TBillPrintTemplate* printTemplate)
{
    if (printTemplate == m_template) return;
    m_template = printTemplate;
    // The current element belongs to the previous template and must not be kept once another is
    // attached.
    m_current = nullptr;
    m_panel->SetTemplate(printTemplate);
    if (m_template) {
        // The template takes the preview's paper.
        const QRectF paper = m_printer->pageLayout().fullRect(QPageLayout::Millimeter);
        m_template->Orientation = m_printer->pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0;
        // Template paper is counted in hundredths of a millimetre: A4 at 210 mm becomes 21000
        // wide, and 297 mm becomes 29700 high.
        m_template->PaperWidth = qRound(paper.width() * 100);
        m_template->PaperHeight = qRound(paper.height() * 100);
    }
    RefreshPreview();
    fitPanel();
    m_panel->ClearSelection();
}

void TvqPrintDesignForm::fitPanel()
{
    if (!m_template) return;
    // A width or height of zero or less falls back to that side of A4, so a template without paper
    // still gets a page to design on.
    m_panel->SetPageSize(m_template->PaperWidth > 0 ? m_template->PaperWidth : 21000, m_template->PaperHeight > 0 ? m_template->PaperHeight : 29700);
    centrePanel();
}

void TvqPrintDesignForm::centrePanel()
{
    // The scroll box keeps a smaller panel in its middle; a larger one starts at the origin.
    m_scroll->setAlignment(Qt::AlignCenter);
    if (m_panel->width() > m_scroll->viewport()->width()) m_scroll->horizontalScrollBar()->setValue(0);
    if (m_panel->height() > m_scroll->viewport()->height()) m_scroll->verticalScrollBar()->setValue(0);
}

void TvqPrintDesignForm::showPageOptions()
{
    if (!m_template) return;
    // Setting the size boxes would otherwise trigger PageSetExit and write rounded values back. A
    // width of 21590 shows as 216 mm, and without the flag merely showing it would change the
    // paper to 21600.
    m_filling = true;
    const bool landscape = m_template->Orientation == 1;
    m_landscape->setChecked(landscape);
    m_portrait->setChecked(!landscape);
    m_morePrint->setChecked(m_template->MorePrint);
    m_pageWidth->setValue(qRound(m_template->PaperWidth / 100.0));
    m_pageHeight->setValue(qRound(m_template->PaperHeight / 100.0));
    m_filling = false;
}

void TvqPrintDesignForm::refreshUndoRedo()
{
    m_undoButton->setEnabled(m_panel->CanUndo());
    m_redoButton->setEnabled(m_panel->CanRedo());
    // Deletion is offered while the template box shows a name; the button is found by its object
    // name because no member keeps it.
    if (auto* remove = findChild<QPushButton*>(QStringLiteral("BitBtn10"))) remove->setEnabled(!m_box->currentText().isEmpty());
}

QVariant TvqPrintDesignForm::GetFirstTemplateName() const
{
    // A null variant stands for "no template stored" or "none attached", which callers such as
    // DeleteTemplate tell apart from a real name.
    const QStringList names = m_template ? m_template->GetAllTemplateNames() : QStringList();
    return names.isEmpty() ? QVariant() : QVariant(names.front());
}

void TvqPrintDesignForm::showStatus()
{
    m_status->setText(m_currentName.isNull() ? QStringLiteral("新建套版") : QStringLiteral("当前套版：") + m_currentName.toString());
}

// Replaces the template's content with the stored one and makes that the unchanged state. The
// result does not tell whether a row was found: true is also returned when LoadFromTable fails,
// and m_currentName then stays null, which is what SwitchTemplate tests. Without an attached
// template the result is false as well. Data and preview are left to the caller.
bool TvqPrintDesignForm::LoadTemplate(const QVariant& name)
{
    // Cleared before anything else, so that a load that finds nothing cannot leave the old name in
    // place for a later Save.
    m_currentName = QVariant();
    WaitCursor wait;
    if (name.isNull() || !m_template) {
        fitPanel();
        m_panel->ClearSelection();
        showStatus();
        return false;
    }
    m_panel->ClearSelection();
    if (m_template->LoadFromTable(name.toString())) {
        m_currentName = name;
        m_effective->setChecked(m_template->IsEffectiveOnly(name.toString()));
    }
    fitPanel();
    showStatus();
    showPageOptions();
    // The undo steps belong to the content just replaced. Dropping them also makes
    // HasUnsavedChanges false, so the freshly loaded template raises no question.
    forgetChanges();
    m_panel->ClearRedoHistory();
    m_undoTimer->start();
    return true;
}

// With no stored names there is nothing to pick, so the method goes straight to a new template.
// After a load the data is opened before the field menu and preview are filled, so that both work
// from the loaded template's data.
void TvqPrintDesignForm::LoadWithDialog()
{
    if (!m_template) return;
    const QStringList names = m_template->GetAllTemplateNames();
    if (names.isEmpty()) {
        if (settleChanges(QStringLiteral("套板已改变，是否保存修改？"), false)) NewTemplate();
        return;
    }
    m_saveDlg->SetMode(1);
    m_saveDlg->LoadNames(names);
    if (!m_saveDlg->Execute()) {
        // The second button ("新增") makes a new template.
        if (settleChanges(QStringLiteral("套板已改变，是否保存修改？"), false)) NewTemplate();
        return;
    }
    LoadTemplate(m_saveDlg->Name());
    if (DataOpener) DataOpener(*m_template);
    FillFieldMenu();
    RefreshPreview();
    fitPanel();
    m_panel->ClearSelection();
    FillDetailTabs();
    FillTemplateNames();
}

void TvqPrintDesignForm::ReopenData()
{
    if (!m_template) return;
    if (DataOpener) DataOpener(*m_template);
    RefreshPreview();
    m_panel->ClearSelection();
}

// Ends each operation after which template and storage count as equal. Clearing the histories
// comes first, because the undo and redo buttons refreshed below read their state from them.
void TvqPrintDesignForm::afterChange()
{
    forgetChanges();
    m_panel->ClearRedoHistory();
    FillTemplateNames();
    showStatus();
    refreshUndoRedo();
    m_panel->update();
}

// Rebuilds the content through the caller's builder, opens its data and resets the paper to 21000
// by 29700, which is A4. It asks nothing, so callers settle unsaved changes first.
void TvqPrintDesignForm::NewTemplate()
{
    if (!m_template) return;
    if (DefaultTemplateBuilder) DefaultTemplateBuilder(*m_template);
    if (DataOpener) DataOpener(*m_template);
    m_template->PaperWidth = 21000;
    m_template->PaperHeight = 29700;
    FillFieldMenu();
    RefreshPreview();
    m_panel->ClearSelection();
    // A null name sends the next Save through SaveAs instead of overwriting the template that was
    // open before.
    m_currentName = QVariant();
    m_template->CheckDetailTable();
    ShowElementProperties(nullptr);
    fitPanel();
    showPageOptions();
    m_effective->setChecked(false);
    FillDetailTabs();
    afterChange();
    // Has to come last: afterChange has just written the text for an unnamed template, and this
    // leaves the status line blank.
    m_status->clear();
}

// Returns true only when the template was written. settleChanges relies on that to stop a switch
// or a close when the write failed or the user cancelled the naming dialog.
bool TvqPrintDesignForm::Save()
{
    if (!m_template) return false;
    if (m_currentName.isNull()) return SaveAs();
    try {
        // The wait cursor lives inside the try block, so it is gone before the error message
        // opens.
        WaitCursor wait;
        m_template->SaveToTable(m_currentName.toString(), -1, m_effective->isChecked());
    } catch (const Exception& e) {
        // A failing write leaves the designer and the stored template as they were.
        messageBox(this, e.message(), QStringLiteral("错误"), MB_OK | MB_ICONERROR);
        return false;
    }
    afterChange();
    return true;
}

// Asks for a name with the current one filled in; a null name gives an empty field. Cancelling
// returns false and changes nothing in the template.
bool TvqPrintDesignForm::SaveAs()
{
    if (!m_template) return false;
    m_saveDlg->SetMode(0);
    m_saveDlg->BillBox()->hide();
    m_saveDlg->LoadNames(m_template->GetAllTemplateNames());
    m_saveDlg->SetName(m_currentName.toString());
    if (!m_saveDlg->Execute()) return false;
    try {
        WaitCursor wait;
        m_template->SaveToTable(m_saveDlg->Name(), m_saveDlg->BillTemplate() ? 1 : 0, m_effective->isChecked());
    } catch (const Exception& e) {
        messageBox(this, e.message(), QStringLiteral("错误"), MB_OK | MB_ICONERROR);
        return false;
    }
    // The new name is taken over only after the write succeeded, so a failed attempt leaves the
    // window bound to the old one. afterChange then lists it in the template box.
    m_currentName = m_saveDlg->Name();
    afterChange();
    return true;
}

// Removes the stored template and moves on to the first remaining one, or to a new one if none is
// left. A template without a name has no stored row, so there is nothing to delete.
void TvqPrintDesignForm::DeleteTemplate()
{
    if (!m_template || m_currentName.isNull()) return;
    const QString name = m_currentName.toString();
    if (messageBox(this, QStringLiteral("您确定删除套板“") + name + QStringLiteral("”吗？"), QStringLiteral("提示"),
                   MB_OKCANCEL | MB_DEFBUTTON2) != IDOK)
        return;
    m_template->DeleteFromTable(name);
    const QVariant next = GetFirstTemplateName();
    // Set for the moment so that the refilled box selects the next template.
    m_currentName = next;
    FillTemplateNames();
    // Must come before the switch below; otherwise SwitchTemplate would ask whether to save
    // changes to the template just deleted.
    forgetChanges();
    // The window shows the first remaining template, as if chosen in the box.
    m_currentName = QVariant();
    if (next.isNull())
        NewTemplate();
    else
        SwitchTemplate(next.toString());
    FillDetailTabs();
    afterChange();
}

// Called for the user's choice in the box and after a deletion. An empty name loads nothing and,
// when a template is open, just refreshes it; a null current name compares equal to an empty one
// and returns at once.
void TvqPrintDesignForm::SwitchTemplate(const QString& name)
{
    if (!m_template || name == m_currentName.toString()) return;
    if (!settleChanges(QStringLiteral("套板已改变，是否保存修改？"), false)) {
        // The box already shows the name the user picked. After a cancel, or a save that failed,
        // refilling puts the current name back.
        FillTemplateNames();
        return;
    }
    if (!name.isEmpty()) LoadTemplate(name);
    if (m_currentName.isNull()) {
        // No such row: a new template.
        if (settleChanges(QStringLiteral("套板已改变，是否保存修改？"), false)) NewTemplate();
        return;
    }
    // The load changed only the template's content. Its data is opened here, before the field menu
    // and the preview use it.
    if (DataOpener) DataOpener(*m_template);
    m_scroll->horizontalScrollBar()->setValue(0);
    m_scroll->verticalScrollBar()->setValue(0);
    fitPanel();
    FillFieldMenu();
    RefreshPreview();
    showPageOptions();
    FillDetailTabs();
    afterChange();
}

void TvqPrintDesignForm::FillTemplateNames()
{
    // m_filling is a plain flag, not a counter, and each method that sets it also clears it.
    // Calling one such method while another is still filling would lift the guard too early.
    m_filling = true;
    m_box->clear();
    if (m_template) m_box->addItems(m_template->GetAllTemplateNames());
    m_box->setCurrentText(m_currentName.toString());
    // A combo box selects its first item when items are added to an empty one, so an unnamed
    // template would otherwise appear under the name of the first stored one.
    if (m_currentName.isNull()) m_box->setCurrentIndex(-1);
    m_filling = false;
}

// The panel's history and the flag for changes outside it are the two things HasUnsavedChanges
// looks at, so they have to be cleared together.
void TvqPrintDesignForm::forgetChanges()
{
    m_panel->ClearUndoHistory();
    m_changedOutsideHistory = false;
}

bool TvqPrintDesignForm::HasUnsavedChanges() const { return m_panel->CanUndo() || m_changedOutsideHistory; }

// Returns true when the caller may go on: nothing was changed, the user declined to save, or the
// save succeeded. Answering no does not clear the history; the caller's next step replaces it.
// Closing passes saveAs as true, so yes then opens the naming dialog even for a template that has
// a name.
bool TvqPrintDesignForm::settleChanges(const QString& question, bool saveAs)
{
    if (!HasUnsavedChanges()) return true;
    switch (messageBox(this, question, QStringLiteral("消息"), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES: return saveAs ? SaveAs() : Save();
    case IDNO: return true;
    default: return false;
    }
}

// Escape and the exit button both arrive here, so neither can leave the window without the
// question about changes.
void TvqPrintDesignForm::reject()
{
    if (settleChanges(QStringLiteral("是否保存更改？"), true)) QDialog::reject();
}

void TvqPrintDesignForm::closeEvent(QCloseEvent* event)
{
    if (isVisible() && !settleChanges(QStringLiteral("是否保存更改？"), true)) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TvqPrintDesignForm::SetRunner(std::function<int(TvqPrintDesignForm&)> r) { runner() = std::move(r); }

// Brings the controls into line with the template, then runs the window. What the caller loaded or
// built before this call counts as the unchanged state, since the history is cleared before the
// user can edit.
int TvqPrintDesignForm::Execute()
{
    FillDetailTabs();
    forgetChanges();
    FillTemplateNames();
    showStatus();
    showPageOptions();
    FillFieldMenu();
    RefreshPreview();
    refreshUndoRedo();
    return RunDialog(*this, runner());
}

void TvqPrintDesignForm::SetFileChooser(std::function<QString(bool, const QString&)> chooser) { fileChooser() = std::move(chooser); }

// Writes the stored XML, not the content being edited. That is why unsaved changes stop the
// export: the file would lack them.
void TvqPrintDesignForm::ExportTemplate()
{
    if (!m_template) return;
    if (HasUnsavedChanges()) {
        messageBox(this, QStringLiteral("请先保存模板"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    const QString name = m_box->currentText();
    QString target = fileChooser() ? fileChooser()(true, name) : QFileDialog::getSaveFileName(this, QString(), name, prtFilter);
    if (target.isEmpty()) return;
    // The extension once, also when the chosen name has it already.
    if (!target.endsWith(QStringLiteral(".Prt"), Qt::CaseInsensitive)) target += QStringLiteral(".Prt");
    if (QFile::exists(target) &&
        messageBox(this, QStringLiteral("该文件已经存在，是否覆盖？"), QStringLiteral("提示"), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    QByteArray bytes;
    try {
        // Encoded before the file is opened, since opening truncates it. A text that cannot be
        // encoded therefore leaves an existing file intact.
        bytes = print::EncodePrtFile(m_template->StoredXml(name));
    } catch (const Exception& e) {
        // A text the file cannot hold refuses the export rather than losing characters.
        messageBox(this, QStringLiteral("套板含有不能导出的字符，未导出。\n") + e.message(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        messageBox(this, QStringLiteral("无法写入文件：") + target, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
}

// Stores a file as a template under its file name and then shows it. The file is read and decoded
// before any question is asked, so an unreadable one changes neither the storage nor the window.
void TvqPrintDesignForm::ImportTemplate()
{
    if (!m_template) return;
    const QString source = fileChooser() ? fileChooser()(false, QString()) : QFileDialog::getOpenFileName(this, QString(), QString(), prtFilter);
    const QString fileName = QFileInfo(source).fileName();
    // Cuts the four characters of the extension: "Sales.Prt" has nine, which leaves "Sales". A
    // cancelled dialog, or a file name of four characters or fewer, gives an empty name and ends
    // the import.
    const QString name = fileName.left(std::max<qsizetype>(0, fileName.size() - 4));
    if (name.isEmpty()) return;
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly)) {
        messageBox(this, QStringLiteral("无法读取文件：") + source, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    QString xml;
    try {
        xml = print::DecodePrtFile(file.readAll());
    } catch (const Exception& e) {
        messageBox(this, QStringLiteral("无法读取文件：") + source + u'\n' + e.message(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (m_template->NameStoredAnywhere(name) &&
        messageBox(this, QStringLiteral("该打印模板已存在，是否覆盖？"), QStringLiteral("提示"), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    // Changes not saved are settled first; the window then shows the imported
    // template, so that a later save cannot write the old one under its name.
    if (!settleChanges(QStringLiteral("套板已改变，是否保存修改？"), false)) return;
    // Storing comes before loading because LoadTemplate reads the content back by name.
    m_template->ImportXml(name, xml);
    LoadTemplate(name);
    if (DataOpener) DataOpener(*m_template);
    afterChange();
}

void TvqPrintDesignForm::SetWindowRunner(std::function<int(QDialog&)> r) { windowRunner() = std::move(r); }

void TvqPrintDesignForm::runModal(QDialog& dialog)
{
    RunDialog<QDialog>(dialog, windowRunner());
}

// Both printers receive the template's paper before the previews are updated, because
// updatePreview lays out its pages from the printer. The size boxes are then set from the template
// under m_filling; otherwise their signal would call PageSetExit, which calls this method.
void TvqPrintDesignForm::RefreshPreview()
{
    if (!m_template) return;
    WaitCursor wait;
    print::ApplyTemplatePaper(*m_template, *m_printer);
    print::ApplyTemplatePaper(*m_template, *m_thumbPrinter);
    m_preview->updatePreview();
    m_thumbnails->updatePreview();
    m_filling = true;
    m_pageWidth->setValue(qRound(m_template->PaperWidth / 100.0));
    m_pageHeight->setValue(qRound(m_template->PaperHeight / 100.0));
    m_filling = false;
}

// Makes the size boxes the source of the paper: 210 and 297 become 21000 and 29700. SetOrientation
// and ChoosePaperType also end here after filling the boxes, so paper chosen by any of these
// routes is applied by the same steps.
void TvqPrintDesignForm::PageSetExit()
{
    if (!m_template) return;
    m_template->PaperWidth = m_pageWidth->value() * 100;
    m_template->PaperHeight = m_pageHeight->value() * 100;
    RefreshPreview();
    m_panel->ClearSelection();
    m_scroll->horizontalScrollBar()->setValue(0);
    m_scroll->verticalScrollBar()->setValue(0);
    fitPanel();
}

// Does nothing if the template already has this orientation, as a second swap would turn the paper
// back.
void TvqPrintDesignForm::SetOrientation(int orientation)
{
    if (!m_template || orientation == m_template->Orientation) return;
    m_template->Orientation = orientation;
    m_printer->setPageOrientation(orientation ? QPageLayout::Landscape : QPageLayout::Portrait);
    // The swap takes two steps. Going from 210 by 297 to landscape, the boxes briefly read 297 by
    // 297; the flag keeps that square from being applied, and PageSetExit runs once with 297 by
    // 210.
    m_filling = true;
    const int width = m_pageWidth->value();
    m_pageWidth->setValue(m_pageHeight->value());
    m_pageHeight->setValue(width);
    (orientation ? m_landscape : m_portrait)->setChecked(true);
    m_filling = false;
    PageSetExit();
}

// Entry n of the box and item n of m_paperCodes describe the same paper, and ChoosePaperType
// depends on that. Add, remove or reorder them together.
void TvqPrintDesignForm::fillPaperTypes()
{
    // The printer's papers; without a printer the standard sizes.
    m_paperTypes->clear();
    m_paperCodes.clear();
    QList<QPageSize> sizes = QPrinterInfo::defaultPrinter().supportedPageSizes();
    if (sizes.isEmpty())
        for (QPageSize::PageSizeId id : {QPageSize::A3, QPageSize::A4, QPageSize::A5, QPageSize::B4, QPageSize::B5, QPageSize::Letter,
                                         QPageSize::Legal, QPageSize::Executive, QPageSize::Tabloid, QPageSize::Envelope10, QPageSize::EnvelopeDL})
            sizes << QPageSize(id);
    for (const QPageSize& size : sizes) {
        m_paperTypes->addItem(size.name().left(64));
        m_paperCodes << QString::number(int(size.id()));
    }
    // indexOf gives -1 when the printer offers no A4; the box then keeps the selection it has.
    const int a4 = int(m_paperCodes.indexOf(QString::number(int(QPageSize::A4))));
    const QSignalBlocker quiet(m_paperTypes);
    if (a4 >= 0) m_paperTypes->setCurrentIndex(a4);
}

void TvqPrintDesignForm::ChoosePaperType(int index)
{
    // The index must have a matching code, so -1 or a position past the list is refused before it
    // is used.
    if (!m_template || index < 0 || index >= m_paperCodes.size()) return;
    const auto id = QPageSize::PageSizeId(m_paperCodes[index].toInt());
    const int orientation = m_landscape->isChecked() ? 1 : 0;
    m_template->Orientation = orientation;
    m_printer->setPageOrientation(orientation ? QPageLayout::Landscape : QPageLayout::Portrait);
    // A code outside the standard sizes changes nothing else.
    if (id == QPageSize::Custom) return;
    // Sizes are given in portrait and rounded to whole millimetres: Letter at 215.9 by 279.4
    // becomes 216 by 279. In landscape the two sides change places below, so A4 gives 297 by 210.
    const QSize mm = QPageSize(id).size(QPageSize::Millimeter).toSize();
    m_filling = true;
    m_pageWidth->setValue(orientation ? mm.height() : mm.width());
    m_pageHeight->setValue(orientation ? mm.width() : mm.height());
    m_filling = false;
    PageSetExit();
}

// The dialog edits the printer, so the template's paper is copied to it first and read back on
// acceptance. A cancel returns before the template is written.
void TvqPrintDesignForm::PageSetup()
{
    if (!m_template) return;
    print::ApplyTemplatePaper(*m_template, *m_printer);
    // Margins of 25 mm on each side to start with; none is the least.
    m_printer->setPageMargins(QMarginsF(25, 25, 25, 25), QPageLayout::Millimeter);
    TPageSetupDlg dialog(*m_printer, this);
    const bool accepted = dialog.Execute();
    if (!accepted) return;
    // The full rectangle already follows the orientation: A4 in landscape is 297 mm wide, so width
    // and height need no swap here.
    const QRectF paper = m_printer->pageLayout().fullRect(QPageLayout::Millimeter);
    m_template->Orientation = m_printer->pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0;
    m_template->PaperWidth = qRound(paper.width() * 100);
    m_template->PaperHeight = qRound(paper.height() * 100);
    fitPanel();
    RefreshPreview();
    showPageOptions();
}

void TvqPrintDesignForm::ApplyZoom(int index) { ApplyZoomEntry(*m_preview, *m_zoomBox, index); }

void TvqPrintDesignForm::ShowPreviewWindow()
{
    if (!m_template) return;
    if (!m_previewWindow) {
        m_previewWindow = new QDialog(this);
        m_previewWindow->setObjectName(QStringLiteral("PreviewWindow"));
        m_previewWindow->setWindowTitle(QStringLiteral("打印预览"));
        m_previewWindow->setWindowFlags(m_previewWindow->windowFlags() | Qt::WindowMaximizeButtonHint);
        auto* layout = new QVBoxLayout(m_previewWindow);
        layout->setContentsMargins(4, 4, 4, 4);
        // Adding the panel to this layout gives it a new parent and takes it out of the splitter.
        // It stays here after the window closes, so the window is built once and reused, with the
        // design area keeping the freed room.
        layout->addWidget(m_previewPanel);
        m_previewPanel->setMinimumWidth(0);
        m_thumbnails->show();
        m_previewPanel->show();
        m_previewWindow->resize(1000, 760);
    }
    // The template may have changed since the last redraw, so the pages are renewed before the
    // modal run starts.
    RefreshPreview();
    fitPanel();
    m_previewWindow->setWindowState(m_previewWindow->windowState() | Qt::WindowMaximized);
    runModal(*m_previewWindow);
}

void TvqPrintDesignForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    setWindowState(windowState() | Qt::WindowMaximized);
}

bool TvqPrintDesignForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Wheel) {
        // The wheel moves the design area five steps a notch.
        auto* wheel = static_cast<QWheelEvent*>(event);
        QScrollBar* bar = m_scroll->verticalScrollBar();
        bar->setValue(bar->value() - (wheel->angleDelta().y() > 0 ? 5 : wheel->angleDelta().y() < 0 ? -5 : 0));
        // Returning true consumes the event, so the scroll area does not add its own scrolling. A
        // purely horizontal movement has a vertical delta of zero and moves nothing.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace orvia
