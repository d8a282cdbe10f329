/*
 * Shows a bill of a given kind read-only, with its form laid out from data. Load reads the master
 * record, the field layout and the detail tables; buildEdits turns the layout rows into labels and
 * edits on two panels, and each detail table with rows gets a tab. showDetail switches the one
 * grid between the data sets kept in m_details, whose order matches the tabs. Double-clicking an
 * edit reaches ShowLongText through the event filter.
 */
#include "framework/dialogs/approval/TBillDataBrowseFrm.h"

#include "framework/data/bills/BillBrowseReaders.h"
#include "framework/data/datamodules/DataInterface.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"

#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orvia {

TBillDataBrowseFrm::TBillDataBrowseFrm(TADOConnection& connection, QWidget* parent)
    : TForm(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("BillDataBrowseFrm"));
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    resize(600, 480);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(ToolBar1);
    const auto panel = [this](const char* name) {
        auto* p = new QWidget(this);
        p->setObjectName(QString::fromLatin1(name));
        return p;
    };
    pnlMaster = panel("pnlMaster");
    PanDetail = panel("PanDetail");
    pnlRight = panel("pnlRight");
    LabelText = new QLabel(pnlMaster);
    LabelText->setObjectName(QStringLiteral("LabelText"));
    LabelText->hide();
    auto* right = new QVBoxLayout(pnlRight);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    tsDetails = new QTabBar(pnlRight);
    tsDetails->setObjectName(QStringLiteral("tsDetails"));
    GridDetail = new TDBGrid(pnlRight);
    GridDetail->setObjectName(QStringLiteral("GridDetail"));
    GridDetail->SetReadOnly(true);
    GridDetail->SetDataSource(&m_detailSource);
    right->addWidget(tsDetails);
    right->addWidget(GridDetail, 1);
    layout->addWidget(pnlMaster);
    layout->addWidget(PanDetail);
    layout->addWidget(pnlRight, 1);
    // The signal also fires when the first tab is added, so showDetail can run in the middle of
    // Load.
    connect(tsDetails, &QTabBar::currentChanged, this, [this](int index) { showDetail(index); });
}

// Frees the grid's source from the detail rows before the members holding them are destroyed.
TBillDataBrowseFrm::~TBillDataBrowseFrm() { m_detailSource.setDataSet(nullptr); }

QToolButton* TBillDataBrowseFrm::AddToolButton()
{
    auto* button = new QToolButton(ToolBar1);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolBar1->addWidget(button);
    return button;
}

// Fills the form for one bill. Labels, sizes and visible parts depend on what was read, so the
// order is master, layout, details, and last the room given to each part.
void TBillDataBrowseFrm::Load(const QString& kind, const QString& billNo)
{
    m_kind = kind;
    m_billNo = billNo;
    auto detailList = bills::ReadBillDetailList(m_connection, kind);
    bills::BillMaster master = bills::ReadBillMaster(m_connection, kind, billNo);
    m_master = std::move(master.rows);
    // Must come before buildEdits, which copies each field's display label into its caption.
    if (m_master && !master.chsNo.isEmpty()) SetTableFieldLabels(*m_master, master.chsNo, &m_connection);
    auto layout = bills::ReadBillFieldLayout(m_connection, kind);

    int rows1 = 0, rows2 = 0, columns = 0;
    if (layout) {
        buildEdits(*layout);
        for (layout->First(); !layout->Eof(); layout->Next()) {
            const QString area = layout->FieldByName(QStringLiteral("AreaNo")).AsString().trimmed();
            const int row = layout->FieldByName(QStringLiteral("RowNo")).AsInteger();
            if (area == u"1") rows1 = std::max(rows1, row);
            else if (area == u"2") rows2 = std::max(rows2, row);
            columns = std::max(columns, layout->FieldByName(QStringLiteral("ColNo")).AsInteger());
        }
    }
    // An edit in row r ends at r * RowHeight + 8, so the 22 leaves 14 pixels under the last row.
    // An area without rows keeps a height of 22.
    pnlMaster->setFixedHeight(rows1 * RowHeight + 22);
    PanDetail->setFixedHeight(rows2 * RowHeight + 22);
    // The last column's edit ends 2 pixels before columns * ColumnWidth, which leaves 20 pixels at
    // the right edge.
    resize(std::max(MinWidth, columns * ColumnWidth + 18), height());

    for (detailList->First(); !detailList->Eof(); detailList->Next()) {
        TDataInfoObject info;
        info.id = detailList->FieldByName(QStringLiteral("ID")).AsInteger();
        info.rows = bills::ReadBillDetailData(m_connection, info.id, billNo);
        // Tables without rows get neither entry nor tab, so a tab's index is also its index in
        // m_details.
        if (!info.rows || info.rows->IsEmpty()) continue;
        const QString chs = detailList->FieldByName(QStringLiteral("ChsNo")).AsString().trimmed();
        if (!chs.isEmpty()) SetTableFieldLabels(*info.rows, chs, &m_connection);
        // Stored before the tab is added: adding the first tab calls showDetail(0), which needs
        // the entry in place.
        m_details.push_back(std::move(info));
        tsDetails->addTab(detailList->FieldByName(QStringLiteral("ParticularTableName")).AsString());
    }
    if (!m_details.empty()) {
        tsDetails->setCurrentIndex(0);
        // Called directly because setCurrentIndex(0) emits nothing when tab 0 is already current.
        showDetail(0);
    }

    // The empty parts give their room to the others.
    const auto hasEdits = [](QWidget* area) { return !area->findChildren<QLineEdit*>().isEmpty(); };
    // Judged by the edits actually made: a layout row whose field is not in the master record
    // creates none.
    const bool masterEmpty = !hasEdits(pnlMaster), secondEmpty = !hasEdits(PanDetail);
    auto* box = static_cast<QVBoxLayout*>(this->layout());
    if (m_details.empty()) {
        pnlRight->hide();
        // The fixed height set above pinned both minimum and maximum; both must be released before
        // the stretch can take effect.
        pnlMaster->setMinimumHeight(0);
        pnlMaster->setMaximumHeight(QWIDGETSIZE_MAX);
        box->setStretchFactor(pnlMaster, 1);
    }
    if (masterEmpty) {
        pnlMaster->hide();
        PanDetail->setFixedHeight(200);
    }
    // Comes after the master check, so with both areas empty the second panel's 200 pixels do not
    // matter, as it is hidden here. The 300 pixels apply only beside details; without them the
    // master panel keeps the stretch given above.
    if (secondEmpty) {
        PanDetail->hide();
        if (!m_details.empty()) pnlMaster->setFixedHeight(300);
    }
}

// Makes one label and one edit per layout row, if the master record has the field and the area is
// "1" or "2"; other rows are skipped. Values are copied as text here, so later changes to the
// record do not show.
void TBillDataBrowseFrm::buildEdits(TDataSet& layout)
{
    if (!m_master) return;
    m_master->First();
    for (layout.First(); !layout.Eof(); layout.Next()) {
        const QString name = layout.FieldByName(QStringLiteral("FieldName")).AsString().trimmed();
        const QString area = layout.FieldByName(QStringLiteral("AreaNo")).AsString().trimmed();
        TField* field = m_master->FindField(name);
        QWidget* panel = area == u"1" ? pnlMaster : area == u"2" ? PanDetail : nullptr;
        if (!field || !panel) continue;
        const int col = layout.FieldByName(QStringLiteral("ColNo")).AsInteger();
        const int row = layout.FieldByName(QStringLiteral("RowNo")).AsInteger();
        auto* label = new QLabel(field->DisplayLabel() + QStringLiteral(":"), panel);
        label->setObjectName(QStringLiteral("F%1Label1").arg(name));
        // Label and edit meet at col * ColumnWidth - 182: the label is 100 wide and starts at
        // -282, the edit runs 180 from there. Being 4 pixels lower in height and 2 lower in place,
        // the label sits centred beside the edit.
        label->setGeometry(col * ColumnWidth - 282, row * RowHeight - 12, 100, 18);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* edit = new QLineEdit(panel);
        edit->setObjectName(QStringLiteral("F%1TwwDBEdit1").arg(name));
        edit->setGeometry(col * ColumnWidth - 182, row * RowHeight - 14, 180, 22);
        edit->setReadOnly(true);
        edit->setText(m_master->IsEmpty() ? QString() : field->AsString());
        // Shows the beginning of a text too long for the edit instead of its end.
        edit->setCursorPosition(0);
        edit->installEventFilter(this);
        m_created.push_back(label);
        m_created.push_back(edit);
    }
}

// Relies on the object names given in buildEdits. The second area is searched first; a field
// without an edit gives a null pointer.
QLineEdit* TBillDataBrowseFrm::FieldEdit(const QString& fieldName) const
{
    const QString name = QStringLiteral("F%1TwwDBEdit1").arg(fieldName);
    if (auto* e = PanDetail->findChild<QLineEdit*>(name)) return e;
    return pnlMaster->findChild<QLineEdit*>(name);
}

void TBillDataBrowseFrm::showDetail(int index)
{
    // Qt reports index -1 when no tab is current.
    if (index < 0 || index >= int(m_details.size())) return;
    m_detailSource.setDataSet(m_details[size_t(index)].rows.get());
    // The fitter is made anew for each data set; on the first call the pointer must be null, which
    // delete accepts.
    delete m_fitter;
    m_fitter = new TGridColumnAutoFit(GridDetail);
    m_fitter->AutoFit();
}

void TBillDataBrowseFrm::ShowLongText(QLineEdit* edit)
{
    const QString text = edit->text();
    LabelText->setText(text);
    LabelText->adjustSize();
    const bool breaks = text.contains(u'\n') || text.contains(u'\r');
    // A text that fits on one line needs no window. The 8 pixels allow for the edit's frame and
    // margins: in an edit 180 wide, a text of up to 172 pixels counts as fitting. A line break
    // opens the window whatever the width.
    if (edit->width() >= QFontMetrics(edit->font()).horizontalAdvance(text) + 8 && !breaks) return;
    // Built on first need and kept as a child of the form; later calls only change the text.
    if (!m_longText) {
        m_longText = new QDialog(this);
        m_longText->setObjectName(QStringLiteral("PanelLongText"));
        m_longText->setWindowTitle(QStringLiteral("文本显示窗"));
        m_longText->resize(420, 260);
        auto* box = new QVBoxLayout(m_longText);
        Memo = new QPlainTextEdit(m_longText);
        Memo->setObjectName(QStringLiteral("Memo"));
        Memo->setReadOnly(true);
        box->addWidget(Memo);
    }
    Memo->setPlainText(text);
    m_longText->exec();
}

void TBillDataBrowseFrm::FormShow()
{
    bool anyVisible = false;
    // Buttons from AddToolButton count too, since QToolBar::addWidget wraps each in an action. A
    // bar with nothing visible gives up its space.
    for (QAction* a : ToolBar1->actions())
        if (a->isVisible()) anyVisible = true;
    ToolBar1->setVisible(anyVisible);
}

bool TBillDataBrowseFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick)
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
            ShowLongText(edit);
            // Swallows the double click, so the edit does not also select a word.
            return true;
        }
    return TForm::eventFilter(watched, event);
}

} // namespace orvia
