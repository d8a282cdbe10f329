/*
 * Copies the source rows into the in-memory m_data, lays its visible fields out as a table in
 * hundredths of a millimetre and draws the same pages on the preview, the thumbnails and a real
 * printer. SetMode fills the data, ComputeLayout turns it into cell texts, column widths and a
 * page count, and DrawPage draws one page from those results. BuildPreview reads the paper size
 * and runs the layout, so it must follow a change of paper, fonts, margins or settings; Print
 * takes the last layout as it stands. The settings panel is a draft whose values count once
 * ConfirmSettings has read them.
 */
#include "framework/forms/print/TvqPrintReportDesignForm.h"

#include "framework/forms/print/PreviewZoom.h"
#include "framework/forms/print/PrintTarget.h"
#include "framework/forms/print/TPageSetupDlg.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvia {

namespace {

QPushButton* button(QHBoxLayout* bar, QWidget* parent, const char* name, const char* text)
{
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    // Push buttons in a QDialog are auto-default, so without this Enter in one of the head's line
    // edits would press a button.
    b->setAutoDefault(false);
    bar->addWidget(b);
    return b;
}

// The order of the two texts matters: readSettings and writeSettings go by the index, 0 for the
// first and 1 for the second.
QComboBox* choice(QWidget* parent, const char* name, const char* first, const char* second)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->addItems({QString::fromUtf8(first), QString::fromUtf8(second)});
    return box;
}

// The types SetMode gives a thousands separator and two decimals, so 1234.5 is measured and drawn
// as 1,234.50.
bool isMoney(TFieldType type) { return type == ftFloat || type == ftCurrency || type == ftBCD || type == ftFMTBcd; }

// A font whose pixels are paper units.
QFont onPaper(const QFont& font, double scale)
{
    QFont f = font;
    // At the default scale of 2540 / 96 units per pixel a 15 pixel font becomes 397 units high.
    // The lower bound of 1 is there because Qt takes no pixel size of 0.
    f.setPixelSize(std::max(1, qRound(QFontInfo(font).pixelSize() * scale)));
    return f;
}

} // namespace

TvqPrintReportDesignForm::TvqPrintReportDesignForm(QWidget* parent) : QDialog(parent), m_printer(QPrinter::HighResolution), m_thumbPrinter(QPrinter::ScreenResolution)
{
    setObjectName(QStringLiteral("TvqPrintReportDesignForm"));
    setWindowTitle(QStringLiteral("报表打印"));
    GridFont = QFont(QStringLiteral("宋体"));
    GridFont.setPixelSize(15);
    FootFont = GridFont;
    m_printer.setPageSize(QPageSize(QPageSize::A4));
    // With full page set the origin is the corner of the sheet, not of the printable area.
    // DrawPage adds the margins itself and counts on this, as does the viewport set before
    // painting.
    m_printer.setFullPage(true);
    m_thumbPrinter.setFullPage(true);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    connect(button(top, this, "btPageSetup", "页面设置"), &QPushButton::clicked, this, [this] { PageSetup(); });
    connect(button(top, this, "btPrint", "打印"), &QPushButton::clicked, this, [this] { Print(); });
    top->addStretch();
    layout->addLayout(top);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageDesign"));
    layout->addWidget(m_pages, 1);

    auto* previewPage = new QWidget(m_pages);
    auto* previewLayout = new QVBoxLayout(previewPage);
    auto* tools = new QHBoxLayout;
    tools->addWidget(new QLabel(QStringLiteral("缩放比例:"), previewPage));
    m_zoom = new QComboBox(previewPage);
    m_zoom->setObjectName(QStringLiteral("cbxZoom"));
    FillZoomBox(*m_zoom);
    tools->addWidget(m_zoom);
    m_printSet = button(tools, previewPage, "btPrintSet", "打印设置");
    m_sure = button(tools, previewPage, "btSure", "确定");
    m_cancel = button(tools, previewPage, "btCancel", "取消");
    tools->addStretch();
    previewLayout->addLayout(tools);
    auto* toggle = new QHBoxLayout;
    m_visible = button(toggle, previewPage, "btVisible", "∨");
    m_visible->setToolTip(QStringLiteral("显示编辑栏"));
    toggle->addStretch();
    previewLayout->addLayout(toggle);
    m_panel = new QWidget(previewPage);
    m_panel->setObjectName(QStringLiteral("FDesignPanel"));
    auto* settings = new QFormLayout(m_panel);
    m_maxRows = new QSpinBox(m_panel);
    m_maxRows->setObjectName(QStringLiteral("SpinMaxRows"));
    m_maxRows->setRange(1, 2000);
    m_maxRows->setValue(20);
    settings->addRow(QStringLiteral("换页行数:"), m_maxRows);
    settings->addRow(QStringLiteral("表头打印:"), m_titleState = choice(m_panel, "TitleState", "首页", "每页"));
    settings->addRow(QStringLiteral("表尾打印:"), m_footState = choice(m_panel, "FootState", "尾页", "每页"));
    settings->addRow(QStringLiteral("打印标签项:"), m_labelMark = choice(m_panel, "PrintLabelMark", "是", "否"));
    previewLayout->addWidget(m_panel);
    auto* pages = new QHBoxLayout;
    m_thumbnails = new QPrintPreviewWidget(&m_thumbPrinter, previewPage);
    m_thumbnails->setObjectName(QStringLiteral("Thumbnails"));
    m_thumbnails->setFixedWidth(120);
    m_thumbnails->setZoomMode(QPrintPreviewWidget::FitToWidth);
    m_preview = new QPrintPreviewWidget(&m_printer, previewPage);
    m_preview->setObjectName(QStringLiteral("PrintPreview"));
    pages->addWidget(m_thumbnails);
    pages->addWidget(m_preview, 1);
    previewLayout->addLayout(pages, 1);
    m_pages->addTab(previewPage, QStringLiteral("预览"));

    m_designPage = new QWidget(m_pages);
    auto* designLayout = new QVBoxLayout(m_designPage);
    m_head = new QWidget(m_designPage);
    m_head->setObjectName(QStringLiteral("PanTitle"));
    m_head->setFixedHeight(110);
    auto* headLayout = new QVBoxLayout(m_head);
    const auto edit = [this, headLayout](const char* name, const char* hint) {
        auto* e = new QLineEdit(m_head);
        e->setObjectName(QString::fromLatin1(name));
        e->setPlaceholderText(QString::fromUtf8(hint));
        e->setAlignment(Qt::AlignCenter);
        headLayout->addWidget(e);
        return e;
    };
    m_title = edit("EditTitle", "报表标题");
    m_company = edit("EditComName", "公司名称");
    m_month = edit("EditReportMonth", "报表月份");
    m_description = edit("EditCfgExp", "描述文字");
    designLayout->addWidget(m_head);
    designLayout->addStretch(1);
    m_memo = new QPlainTextEdit(m_designPage);
    m_memo->setObjectName(QStringLiteral("ReportMemo"));
    designLayout->addWidget(m_memo);
    m_pages->addTab(m_designPage, QStringLiteral("设计"));

    // Both widgets are painted by the same code on different printers. The window is the sheet in
    // paper units and the viewport is the sheet in device pixels, so the painter does the scaling
    // and DrawPage needs no knowledge of the resolution. The printer starts on page 1, so newPage
    // is called just before the later ones.
    for (QPrintPreviewWidget* w : {m_preview, m_thumbnails})
        connect(w, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) {
            QPainter painter(p);
            painter.setWindow(0, 0, PaperWidth, PaperHeight);
            painter.setViewport(p->pageLayout().fullRectPixels(p->resolution()));
            for (int page = 1; page <= PageCount; ++page) {
                if (page > 1) p->newPage();
                DrawPage(painter, page);
            }
        });
    // The signal activated comes from a choice by the user, not from a change of index in code.
    // The thumbnails keep their fit to width.
    connect(m_zoom, &QComboBox::activated, this, [this](int index) { ApplyZoomEntry(*m_preview, *m_zoom, index); });
    connect(m_printSet, &QPushButton::clicked, this, [this] { OpenSettings(); });
    connect(m_sure, &QPushButton::clicked, this, [this] { ConfirmSettings(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { CancelSettings(); });
    connect(m_visible, &QPushButton::clicked, this, [this] { TogglePanel(); });
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int index) {
        // Head and foot texts typed on the design page reach the preview when the user returns to
        // tab 0.
        if (index == 0) BuildPreview();
    });
    // The settings panel starts closed and disabled.
    setEditing(false);
    // Takes the start values from the panel's boxes, so the public settings and the panel agree
    // from the beginning: 20 rows, head on the first page, foot on the last, labels on.
    readSettings();
    resize(1000, 800);
    setWindowState(Qt::WindowMaximized);
}

// Members are destroyed before QWidget deletes its children, so left to their parent the two
// previews would outlive m_printer and m_thumbPrinter.
TvqPrintReportDesignForm::~TvqPrintReportDesignForm()
{
    // The page widgets go before the printer they draw on.
    delete m_preview;
    delete m_thumbnails;
}

// Index 1 is the design page because the constructor adds the preview tab first.
void TvqPrintReportDesignForm::SetDesignPageVisible(bool visible) { m_pages->setTabVisible(1, visible); }

// Rebuilds the fields of m_data from nothing, so a source with other fields can be set between
// calls. A mode other than 0 leaves the table open but without rows. The pages are not laid out
// here; Refresh does both.
void TvqPrintReportDesignForm::SetMode(int mode)
{
    m_mode = mode;
    m_data.Close();
    while (m_data.FieldCount() > 0) m_data.RemoveField(m_data.Fields(m_data.FieldCount() - 1));
    m_data.FieldDefs().Clear();
    m_data.CreateField(QStringLiteral("SN1"), ftInteger).SetDisplayLabel(QStringLiteral("序号1"));
    m_data.CreateField(QStringLiteral("ReportItem1"), ftString, 50).SetDisplayLabel(QStringLiteral("报表项目1"));
    if (SourceDataSet)
        for (int i = 0; i < SourceDataSet->FieldCount(); ++i) {
            const TField& f = SourceDataSet->Fields(i);
            // A source field named like one already made shares that field and keeps its type. In
            // the copy below its value is written after the running number, so a source field SN1
            // replaces the count.
            if (!m_data.FindField(f.FieldName())) m_data.CreateField(f.FieldName(), f.DataType(), f.Size());
        }
    m_data.CreateDataSet();
    if (mode == 0 && SourceDataSet && SourceDataSet->Active()) {
        int n = 0;
        // The walk moves the source's own cursor and leaves it at the end.
        for (SourceDataSet->First(); !SourceDataSet->Eof(); SourceDataSet->Next()) {
            m_data.Append();
            m_data.FieldByName(QStringLiteral("SN1")).SetValue(Variant(++n));
            for (int i = 0; i < SourceDataSet->FieldCount(); ++i)
                m_data.FieldByName(SourceDataSet->Fields(i).FieldName()).SetValue(SourceDataSet->Fields(i).Value());
            m_data.Post();
        }
    }
    m_data.First();
    for (int i = 0; i < m_data.FieldCount(); ++i)
        if (isMoney(m_data.Fields(i).DataType())) m_data.Fields(i).SetDisplayFormat(QStringLiteral("#,##0.00"));
    // Runs last because visibility and titles are set on the fields just created. It is virtual,
    // so an heir can choose the columns in another way.
    SetGridColumns(m_data, ColumnList, TitleList);
}

void TvqPrintReportDesignForm::Refresh(int mode)
{
    SetMode(mode);
    BuildPreview();
}

// Matches names without regard to case or surrounding blanks and hides the fields that are not
// listed. The list decides which fields show, not their order, which stays that of the data set.
// If a name is listed twice the later position gives the title. With columns "A,B" and titles "X",
// field A is titled X and B keeps its label.
void TvqPrintReportDesignForm::SetGridColumns(TDataSet& dataSet, const QString& columnList, const QString& titleList)
{
    const QStringList columns = columnList.split(u',');
    const QStringList titles = titleList.split(u',');
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        TField& f = dataSet.Fields(i);
        qsizetype at = -1;
        for (qsizetype c = 0; c < columns.size(); ++c)
            if (columns[c].trimmed().compare(f.FieldName(), Qt::CaseInsensitive) == 0) at = c;
        f.SetVisible(at >= 0);
        if (at >= 0 && at < titles.size()) f.SetDisplayLabel(titles[at].trimmed());
    }
}

// Keeps plain texts so that measuring and drawing many pages need no further walk through the data
// set. Each row has one text per entry of m_titles, in the same order, and the layout and DrawPage
// index both with the same column number. Without open data the titles are still filled and the
// rows stay empty.
void TvqPrintReportDesignForm::readRows()
{
    m_titles.clear();
    m_rows.clear();
    std::vector<const TField*> shown;
    for (int i = 0; i < m_data.FieldCount(); ++i)
        if (m_data.Fields(i).Visible()) {
            shown.push_back(&m_data.Fields(i));
            m_titles << m_data.Fields(i).DisplayLabel();
        }
    if (!m_data.Active()) return;
    m_rows.reserve(size_t(m_data.RecordCount()));
    for (m_data.First(); !m_data.Eof(); m_data.Next()) {
        QStringList row;
        for (const TField* f : shown) row << f->DisplayText();
        m_rows.push_back(std::move(row));
    }
    m_data.First();
}

void TvqPrintReportDesignForm::ComputeLayout()
{
    readRows();
    const QFontMetrics grid(GridFont), foot(FootFont);
    // The line is five thirds of the font's height: 18 pixels give 476 units and a row of 793.
    RowHeight = qRound(grid.height() * m_scale) * 5 / 3;
    FootLineHeight = qRound(foot.height() * m_scale) * 5 / 3;
    // Each column as wide as its widest text, as the grid fits its columns.
    const qsizetype columns = m_titles.size();
    std::vector<int> raw(static_cast<size_t>(columns));
    TableWidth = 0;
    for (qsizetype c = 0; c < columns; ++c) {
        int px = grid.horizontalAdvance(m_titles[c]);
        for (const QStringList& row : m_rows) px = std::max(px, grid.horizontalAdvance(row[c]));
        // Eight pixels and 450 units are added to the widest text, so 88 pixels give 2540 + 450 =
        // 2990 units.
        raw[size_t(c)] = qRound((px + 8) * m_scale) + 450;
        TableWidth += raw[size_t(c)];
    }
    // Stretched to the paper: the last column takes what the divisions leave.
    const int usable = PaperWidth - LeftMargin - RightMargin;
    // Each column gets its share of the usable width. On A4 with the default margins 18000 units
    // are usable; raw widths of 3000, 2000 and 2000 become 7714, 5142 and, as the remainder, 5144.
    // The last column absorbs the rounding so that the table ends exactly at the right margin. The
    // product is taken in 64 bits because it can exceed an int.
    ColumnWidths.assign(size_t(columns), 0);
    int given = 0;
    for (qsizetype c = 0; c + 1 < columns; ++c) {
        ColumnWidths[size_t(c)] = int(int64_t(usable) * raw[size_t(c)] / std::max(TableWidth, 1));
        given += ColumnWidths[size_t(c)];
    }
    if (columns > 0) {
        ColumnWidths.back() = usable - given;
        TableWidth = usable;
    }
    // A page holds at least 4 rows even if the panel says fewer. With 20 rows a page 45 rows need
    // 3 pages, and an empty table still gets one page with its titles.
    RowsPerPage = std::max(MaxRows, 4);
    const int rows = int(m_rows.size());
    PageCount = std::max(1, rows / RowsPerPage + (rows % RowsPerPage ? 1 : 0));
}

// Does nothing until SetMode has opened the data. The paper size must be read before
// ComputeLayout, which stretches the columns to it; A4 gives 21000 by 29700. The thumbnails'
// printer takes over the page layout so that both widgets show the same sheet, and the updates
// come last because they draw from the finished layout.
void TvqPrintReportDesignForm::BuildPreview()
{
    if (!m_data.Active()) return;
    const QRectF paper = m_printer.pageLayout().fullRect(QPageLayout::Millimeter);
    PaperWidth = qRound(paper.width() * 100);
    PaperHeight = qRound(paper.height() * 100);
    ComputeLayout();
    m_thumbPrinter.setPageLayout(m_printer.pageLayout());
    m_preview->updatePreview();
    m_thumbnails->updatePreview();
}

void TvqPrintReportDesignForm::drawLine(QPainter& canvas, int y) const
{
    canvas.drawLine(LeftMargin, y, LeftMargin + TableWidth, y);
}

void TvqPrintReportDesignForm::drawCell(QPainter& canvas, int left, int top, int width, const QString& text, int alignment, bool bold)
{
    QFont f = onPaper(GridFont, m_scale);
    f.setBold(bold);
    canvas.setFont(f);
    // Any value other than 1 or 2 is drawn to the left.
    const Qt::Alignment h = alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    canvas.drawText(QRect(left + 1, top + 1, width - 1, RowHeight), int(h | Qt::AlignVCenter | Qt::TextSingleLine), text);
}

// Draws one page, numbered from 1, and ignores numbers outside the page count. The position y runs
// down the sheet: the head hook moves it, then the titles and rows, and the foot hook receives it
// just under the table. The painter must already map paper units to the device.
void TvqPrintReportDesignForm::DrawPage(QPainter& canvas, int page)
{
    if (page < 1 || page > PageCount) return;
    int y = TopMargin;
    DrawPageHeader(canvas, page, y);
    y += 80;
    const int tableTop = y;
    // A pen of width 0 is cosmetic, one device pixel at any scale; a width of 1 would be scaled as
    // a paper unit.
    canvas.setPen(QPen(Qt::black, 0));
    drawLine(canvas, y);
    // The alignment set by the hook stays in m_cellAlignment until it is set again. An heir that
    // changes it for one data cell must also set it for the others and for the titles of the next
    // page.
    BeforeDrawCell(0, 0);
    int x = LeftMargin;
    for (qsizetype c = 0; c < m_titles.size(); ++c) {
        drawCell(canvas, x, y, ColumnWidths[size_t(c)], m_titles[c], m_cellAlignment, true);
        x += ColumnWidths[size_t(c)];
    }
    drawLine(canvas, y + RowHeight);
    y += RowHeight;
    // With 20 rows a page, page 3 starts at row index 40. The end is cut to the number of rows, so
    // the last page may be shorter.
    const size_t first = size_t(page - 1) * size_t(RowsPerPage);
    for (size_t r = first; r < std::min(m_rows.size(), first + size_t(RowsPerPage)); ++r) {
        drawLine(canvas, y);
        x = LeftMargin;
        for (qsizetype c = 0; c < m_titles.size(); ++c) {
            BeforeDrawCell(1, int(c));
            drawCell(canvas, x, y, ColumnWidths[size_t(c)], m_rows[r][c], m_cellAlignment, false);
            x += ColumnWidths[size_t(c)];
        }
        drawLine(canvas, y + RowHeight);
        y += RowHeight;
    }
    x = LeftMargin;
    canvas.drawLine(x, tableTop, x, y);
    for (int w : ColumnWidths) {
        x += w;
        canvas.drawLine(x, tableTop, x, y);
    }
    drawLine(canvas, y);
    // The foot hook and the page number share this font, so an heir that sets another one in the
    // hook changes the page number too. That number stands at a fixed place above the bottom
    // margin, whatever y is.
    canvas.setFont(onPaper(FootFont, m_scale));
    DrawPageFooter(canvas, page, y);
    canvas.drawText(QRect(LeftMargin, PaperHeight - BottomMargin - FootLineHeight, PaperWidth - RightMargin - 1 - LeftMargin, FootLineHeight),
                    int(Qt::AlignCenter | Qt::TextSingleLine), QStringLiteral("第%1页/共%2页").arg(page).arg(PageCount));
}

void TvqPrintReportDesignForm::BeforeDrawCell(int, int) {}

// Places the four texts as their edit boxes stand on the design page. When the head is left out y
// does not move, so the table of that page starts higher.
void TvqPrintReportDesignForm::DrawPageHeader(QPainter& canvas, int page, int& y)
{
    if (page != 1 && !HeadEveryPage) return;
    const int panelWidth = std::max(m_head->width(), 1);
    for (QLineEdit* box : {m_title, m_company, m_month, m_description}) {
        const QFont f = onPaper(box->font(), m_scale);
        canvas.setFont(f);
        const int h = QFontMetrics(f).height();
        // Horizontally the panel's width stands for the sheet's: in a panel 1000 wide a box at 10
        // with width 980 lands at 210 with width 20580 on A4. Vertically the offset is counted in
        // box heights and turned into text heights, so a box one and a half heights down is drawn
        // one and a half lines down.
        const QRect at(box->x() * PaperWidth / panelWidth, y + h * box->y() / std::max(box->height(), 1),
                       box->width() * PaperWidth / panelWidth, h);
        canvas.drawText(at, int(Qt::AlignCenter | Qt::TextSingleLine), box->text());
    }
    // The panel's fixed height of 110 pixels takes 2910 units.
    y += qRound(m_head->height() * m_scale);
}

void TvqPrintReportDesignForm::DrawPageFooter(QPainter& canvas, int page, int& y)
{
    // The last page has the foot in either setting.
    if (page != PageCount && !FootEveryPage) return;
    y += 6;
    for (const QString& line : m_memo->toPlainText().split(u'\n')) {
        canvas.drawText(QRect(LeftMargin, y, PaperWidth - RightMargin - 1 - LeftMargin, FootLineHeight),
                        int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine), line);
        y += FootLineHeight;
    }
}

// Fills the edit boxes the head and foot are drawn from. Pages already shown change with the next
// BuildPreview.
void TvqPrintReportDesignForm::SetHeaderTexts(const QString& title, const QString& company, const QString& month,
                                              const QString& description, const QString& foot)
{
    m_title->setText(title);
    m_company->setText(company);
    m_month->setText(month);
    m_description->setText(description);
    m_memo->setPlainText(foot);
}

// Prints the pages as last laid out, without reading the data again. The missing printer is
// reported only when no PDF path is set.
void TvqPrintReportDesignForm::Print()
{
    if (PrintToPdfPath().isEmpty() && InstalledPrinters().isEmpty()) {
        messageBox(this, QStringLiteral("打印失败：没有找到可用的打印机！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    std::unique_ptr<QPrinter> printer = AcquirePrinter(this);
    if (!printer) return;
    printer->setDocName(QStringLiteral("报表打印"));
    // Paper size, orientation and full page must match the preview's printer, since the layout was
    // measured for that sheet, and they are set before the painter begins the job. The painter is
    // declared after the printer, so it is destroyed first and ends the job while the printer
    // still exists.
    printer->setPageSize(m_printer.pageLayout().pageSize());
    printer->setPageOrientation(m_printer.pageLayout().orientation());
    printer->setFullPage(true);
    QPainter painter(printer.get());
    painter.setWindow(0, 0, PaperWidth, PaperHeight);
    painter.setViewport(printer->pageLayout().fullRectPixels(printer->resolution()));
    for (int page = 1; page <= PageCount; ++page) {
        if (page > 1) printer->newPage();
        DrawPage(painter, page);
    }
}

void TvqPrintReportDesignForm::PageSetup()
{
    TPageSetupDlg dialog(m_printer, this);
    if (dialog.Execute()) BuildPreview();
}

void TvqPrintReportDesignForm::readSettings()
{
    MaxRows = m_maxRows->value();
    HeadEveryPage = m_titleState->currentIndex() == 1;
    FootEveryPage = m_footState->currentIndex() == 1;
    PrintLabels = m_labelMark->currentIndex() == 0;
}

void TvqPrintReportDesignForm::writeSettings()
{
    m_maxRows->setValue(MaxRows);
    m_titleState->setCurrentIndex(HeadEveryPage ? 1 : 0);
    m_footState->setCurrentIndex(FootEveryPage ? 1 : 0);
    m_labelMark->setCurrentIndex(PrintLabels ? 0 : 1);
}

// Sets the panel and its three buttons together, so that settings can be opened or confirmed and
// cancelled, but not both at once.
void TvqPrintReportDesignForm::setEditing(bool editing)
{
    m_editing = editing;
    m_panel->setEnabled(editing);
    m_panel->setVisible(editing);
    m_printSet->setEnabled(!editing);
    m_sure->setEnabled(editing);
    m_cancel->setEnabled(editing);
}

void TvqPrintReportDesignForm::OpenSettings() { setEditing(true); }

void TvqPrintReportDesignForm::ConfirmSettings()
{
    setEditing(false);
    readSettings();
    // The new settings must be read before this, because the layout takes MaxRows from them. The
    // rows are also copied again from the source, in the mode last used.
    Refresh(m_mode);
}

void TvqPrintReportDesignForm::CancelSettings()
{
    setEditing(false);
    // Puts the values last confirmed back into the boxes, so that abandoned entries do not turn up
    // at the next opening.
    writeSettings();
}

void TvqPrintReportDesignForm::TogglePanel()
{
    // Asks for the panel's own hidden flag, which does not depend on whether its tab is showing.
    // Only visibility changes, so a panel opened this way outside editing can be read but not
    // altered.
    const bool open = m_panel->isHidden();
    m_panel->setVisible(open);
    m_visible->setText(open ? QStringLiteral("∧") : QStringLiteral("∨"));
    m_visible->setToolTip(open ? QStringLiteral("隐藏编辑栏") : QStringLiteral("显示编辑栏"));
}

TReportPrintForm::TReportPrintForm(QWidget* parent) : TvqPrintReportDesignForm(parent) { SetDesignPageVisible(false); }

} // namespace orvia
