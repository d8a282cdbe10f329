/*
 * Shows the menu suite in use and lets another be picked from a window of product buttons. The
 * list lives in datasetTAS081, whose AfterScroll handler copies the current row into the name edit
 * and the description label, so code that walks the dataset also changes what is on screen.
 * BtnactSetMenuClick drives a switch: it builds the product window on first use, marks the
 * buttons, runs the window modally and applies the choice that ProductClick stored. Tab pages and
 * m_classes are filled in the same order, so a tab index is also an index into m_classes.
 */
#include "framework/forms/TSetVersionDlg.h"

#include "framework/controls/TGrapicButton.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/MenuSuites.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace orvia {

namespace {

constexpr int SuperUser = 1;
constexpr int ButtonsPerColumn = 9;

QString field(TADODataSet& ds, const char* name) { return ds.FieldByName(QString::fromLatin1(name)).AsString(); }

} // namespace

TSetVersionDlg::TSetVersionDlg(TvqDM& dm, QWidget* parent) : TvqDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("SetVersionDlg"));
    setWindowTitle(QStringLiteral("切换菜单"));
    setDataModule(&dm);
    panButton()->hide();
    auto* layout = new QVBoxLayout(ClientArea());
    Panel4 = new QFrame(ClientArea());
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto* top = new QHBoxLayout(Panel4);
    top->addWidget(new QLabel(QStringLiteral("版本名称："), Panel4));
    wwDBComboDlg2 = new QLineEdit(Panel4);
    wwDBComboDlg2->setObjectName(QStringLiteral("wwDBComboDlg2"));
    wwDBComboDlg2->setReadOnly(true);
    top->addWidget(wwDBComboDlg2, 1);
    BtnactSetMenu = new QPushButton(QStringLiteral("切换"), Panel4);
    BtnactSetMenu->setObjectName(QStringLiteral("BtnactSetMenu"));
    top->addWidget(BtnactSetMenu);
    BitBtn1 = new QPushButton(QStringLiteral("退出"), Panel4);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    top->addWidget(BitBtn1);
    layout->addWidget(Panel4);
    LabelDescr = new QLabel(ClientArea());
    LabelDescr->setObjectName(QStringLiteral("LabelDescr"));
    LabelDescr->setWordWrap(true);
    layout->addWidget(LabelDescr, 1);
    connect(BtnactSetMenu, &QPushButton::clicked, this, [this] { BtnactSetMenuClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        setModalResult(mrCancel);
        close();
    });

    datasetTAS081.SetConnection(&dm.DBConn);
    datasetTAS081.SetCommandText(QStringLiteral("SELECT ID, MenuSuiteNo, MenuSuiteName, Descr, CfgMan, CfgTime, PrdClsNo, GroupingNo "
                                                "FROM TAS081 WHERE MenuType = 2 ORDER BY GroupingNo"));
    // The handler is in place before Open, so later First, Next and Locate calls refresh the texts
    // without further code.
    datasetTAS081.AfterScroll.add([this](TDataSet&) { showCurrentRow(); });
    datasetTAS081.Open();
    // The suite in use is the one shown, when one of the list is.
    const QString current = CurrentProducts().section(u',', 0, 0);
    // CurrentProducts can return several names joined by commas; the first one is looked up,
    // because the dialog shows a single row.
    if (!current.isEmpty()) datasetTAS081.Locate(QStringLiteral("MenuSuiteName"), Variant(current));
    // Called directly as well, so the texts are set even when nothing has scrolled, for instance
    // with an empty list.
    showCurrentRow();
}

void TSetVersionDlg::showCurrentRow()
{
    // Eof also holds once a scan has run past the last row, so the name stays blank until the
    // cursor is moved back to a row.
    const bool has = datasetTAS081.Active() && !datasetTAS081.Eof();
    wwDBComboDlg2->setText(has ? field(datasetTAS081, "MenuSuiteName") : QString());
    LabelDescr->setText(QStringLiteral("描述：") + (has ? field(datasetTAS081, "Descr") : QString()));
}

// Maps each product number to the suite configured for it: the config text under the product
// number plus "菜单" gives a GroupingNo, and the TAS081 rows of that product with the same
// GroupingNo supply the names. Products without such a text add nothing. Callers split the result
// at commas again.
QString TSetVersionDlg::CurrentProducts()
{
    QStringList names;
    for (QString product : m_dm.ProductNoList.split(u',', Qt::SkipEmptyParts)) {
        // The list entries may carry SQL quotes: from "'A1', 'B2'" come A1 and B2, looked up as
        // "A1菜单" and "B2菜单".
        product = product.trimmed().remove(u'\'');
        const QString grouping = GetSysCfgText(product + QStringLiteral("菜单"), &m_dm.DBConn);
        if (grouping.isEmpty()) continue;
        TADODataSet rows;
        rows.SetConnection(&m_dm.DBConn);
        rows.SetCommandText(QStringLiteral("SELECT MenuSuiteName, GroupingNo FROM TAS081 WHERE PrdNo = :Product ORDER BY GroupingNo"));
        rows.Parameters().ParamByName(QStringLiteral("Product")).SetValue(product);
        rows.Open();
        for (rows.First(); !rows.Eof(); rows.Next())
            if (field(rows, "GroupingNo") == grouping) names << field(rows, "MenuSuiteName");
    }
    return names.join(u',');
}

// Creates the window, one page per product class and one button per suite of that class. It must
// run once only, since it appends to m_classes and m_buttons; BtnactSetMenuClick ensures this by
// testing m_products.
void TSetVersionDlg::buildProductWindow()
{
    // Copied now because the scans below scroll datasetTAS081, which overwrites the edit; the
    // Locate at the end needs the name from before.
    const QString shown = wwDBComboDlg2->text();
    m_products = new TvqRootForm(this);
    m_products->setObjectName(QStringLiteral("ProductWindow"));
    m_products->setWindowTitle(QStringLiteral("选择产品"));
    m_products->setWindowFlags(Qt::Dialog);
    m_products->resize(730, 505);
    m_products->setMinimumWidth(730);
    auto* layout = new QVBoxLayout(m_products);
    TabControlReg = new QTabWidget(m_products);
    TabControlReg->setObjectName(QStringLiteral("TabControlReg"));
    layout->addWidget(TabControlReg, 1);
    auto* bar = new QHBoxLayout;
    SpeedButton1 = new QPushButton(QStringLiteral("产品分类说明"), m_products);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setFlat(true);
    // Lets eventFilter see the mouse enter and leave the button, which shows and hides the class
    // description.
    SpeedButton1->installEventFilter(this);
    bar->addWidget(SpeedButton1);
    bar->addStretch(1);
    auto* exit = new QPushButton(QStringLiteral("退出"), m_products);
    exit->setObjectName(QStringLiteral("BitBtn5"));
    connect(exit, &QPushButton::clicked, m_products, [this] {
        m_products->setModalResult(mrCancel);
        m_products->close();
    });
    bar->addWidget(exit);
    layout->addLayout(bar);

    // The classes of the products the account set uses; all classes when none is marked.
    static const char* const classTexts[] = {
        "SELECT ClsNo, ClsName, Exp FROM TAS121 WHERE ClsNo IN (SELECT PrdClsNo FROM TAS081 WHERE PrdNo IN "
        "(SELECT REPLACE(CfgNo, '菜单', '') FROM TAS007 WHERE CfgNo LIKE '%菜单')) ORDER BY ListSn",
        "SELECT ClsNo, ClsName, Exp FROM TAS121 WHERE ClsNo IN (SELECT PrdClsNo FROM TAS081) ORDER BY ListSn"};
    // The second query runs only when the first yields no class, so m_classes never mixes the two
    // results.
    for (const char* text : classTexts) {
        TADODataSet classes;
        classes.SetConnection(&m_dm.DBConn);
        classes.SetCommandText(QString::fromUtf8(text));
        classes.Open();
        for (classes.First(); !classes.Eof(); classes.Next())
            m_classes.push_back({field(classes, "ClsNo"), field(classes, "ClsName"), field(classes, "Exp")});
        if (!m_classes.isEmpty()) break;
    }
    const QPixmap picture = TGrapicButton::DefaultPicture();
    int minimumHeight = 0;
    for (const ProductClass& c : std::as_const(m_classes)) {
        auto* page = new QFrame(TabControlReg);
        page->setObjectName(QStringLiteral("Page_") + c.no);
        page->setStyleSheet(QStringLiteral("QFrame#%1{background:white;border-top:1px solid #9BB1D6;}").arg(page->objectName()));
        TabControlReg->addTab(page, c.name);
        int n = 0;
        // The whole list is walked again for each class. A suite whose PrdClsNo matches no entry
        // of m_classes gets no button.
        for (datasetTAS081.First(); !datasetTAS081.Eof(); datasetTAS081.Next()) {
            if (field(datasetTAS081, "PrdClsNo") != c.no) continue;
            auto* b = new TGrapicButton(page);
            b->setObjectName(QStringLiteral("Product_") + field(datasetTAS081, "MenuSuiteNo"));
            b->Tag = field(datasetTAS081, "MenuSuiteNo").toInt();
            // Kept as text beside Tag, because toInt gives 0 for a number that is not purely
            // numeric; ProductClick reads this property.
            b->setProperty("MenuSuiteNo", field(datasetTAS081, "MenuSuiteNo"));
            b->GroupingNo = field(datasetTAS081, "GroupingNo");
            b->SetButtonText(field(datasetTAS081, "MenuSuiteName"));
            b->SetGraphic(picture);
            b->setToolTip(QStringLiteral("产品编号：") + b->GroupingNo + QStringLiteral("\n\r\n\r") + QStringLiteral("产品说明：") +
                          field(datasetTAS081, "Descr"));
            // Buttons fill a column from top to bottom before starting the next. With nine per
            // column, n = 10 is column 1, row 1, at x = 30 + 240 = 270 and y = 18 + 40 = 58.
            b->move(30 + (n / ButtonsPerColumn) * 240, 18 + (n % ButtonsPerColumn) * 40);
            connect(b, &TGrapicButton::clicked, this, [this, b] { ProductClick(b); });
            m_buttons << b;
            ++n;
        }
        // A page whose next button would fall below it makes the window taller.
        const int next = 18 + (n % ButtonsPerColumn) * 40;
        if (n > 0 && next + 25 > TabControlReg->height()) minimumHeight = std::max(minimumHeight, next + 90);
    }
    if (minimumHeight > 0) {
        m_products->setMinimumHeight(minimumHeight);
        m_products->resize(m_products->width(), std::max(m_products->height(), minimumHeight));
    }
    // Connected after the pages exist, so adding tabs does not call showClassPage;
    // markCurrentProducts calls it for the first display.
    connect(TabControlReg, &QTabWidget::currentChanged, this, [this](int index) { showClassPage(index); });
    // Puts the cursor back on the suite shown before the scans, or on the first row when that name
    // is not in the list.
    if (!datasetTAS081.Locate(QStringLiteral("MenuSuiteName"), Variant(shown))) datasetTAS081.First();
}

// Refreshes the window before each display: selects the buttons of the suites in use and opens the
// page of the suite shown. Each button is set or cleared, so a mark left by an earlier
// ProductClick does not survive. Names are compared without regard to case here.
void TSetVersionDlg::markCurrentProducts()
{
    QStringList current;
    for (const QString& name : CurrentProducts().split(u',', Qt::SkipEmptyParts)) current << name.toUpper();
    for (TGrapicButton* b : std::as_const(m_buttons)) b->SetSelected(current.contains(b->Text().toUpper()));
    // The page of the suite shown above.
    const QString shown = wwDBComboDlg2->text();
    // The name was copied first because this scan rewrites the edit as it scrolls.
    for (datasetTAS081.First(); !datasetTAS081.Eof(); datasetTAS081.Next()) {
        if (field(datasetTAS081, "MenuSuiteName") != shown) continue;
        const QString cls = field(datasetTAS081, "PrdClsNo");
        for (int i = 0; i < m_classes.size(); ++i)
            if (m_classes[i].no == cls) TabControlReg->setCurrentIndex(i);
        break;
    }
    datasetTAS081.Locate(QStringLiteral("MenuSuiteName"), Variant(shown));
    // Needed even after setCurrentIndex, since currentChanged is not emitted when the index stays
    // the same.
    showClassPage(TabControlReg->currentIndex());
}

void TSetVersionDlg::showClassPage(int index)
{
    // The index is -1 when there are no tabs; the button then keeps its general caption.
    if (index >= 0) SpeedButton1->setText(TabControlReg->tabText(index) + QStringLiteral("说明"));
}

void TSetVersionDlg::showClassDescription(bool show)
{
    if (!show) {
        if (m_description) m_description->hide();
        return;
    }
    const int index = TabControlReg->currentIndex();
    // Without a valid tab the text stays empty and the "no description" message below is used.
    const QString exp = index >= 0 && index < m_classes.size() ? m_classes[index].exp : QString();
    if (!m_description) {
        m_description = new QTextEdit(m_products);
        m_description->setObjectName(QStringLiteral("DescrForm"));
        // The window flag makes the child a top-level window, so move takes screen coordinates,
        // while m_products still owns it.
        m_description->setWindowFlags(Qt::ToolTip);
        m_description->setReadOnly(true);
        m_description->resize(516, 264);
    }
    m_description->setPlainText(QStringLiteral("    ") + (exp.isEmpty() ? QStringLiteral("无产品说明!") : exp));
    // The offset of minus its own height, 264, puts the bottom edge of the box at the top edge of
    // the button.
    m_description->move(SpeedButton1->mapToGlobal(QPoint(0, -m_description->height())));
    m_description->show();
}

bool TSetVersionDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == SpeedButton1 && (event->type() == QEvent::Enter || event->type() == QEvent::Leave))
        showClassDescription(event->type() == QEvent::Enter);
    // The event is passed on after the description is handled, so the button keeps its normal
    // hover behaviour.
    return TvqDialog::eventFilter(watched, event);
}

void TSetVersionDlg::ProductClick(TGrapicButton* button)
{
    if (m_dm.LoginInfo.LoginID != SuperUser) return;
    // Stored before the question is answered, so ChosenSuiteNo may name a suite the user then
    // declined. The choice counts only when the window closes with mrOk.
    m_chosenNo = button->property("MenuSuiteNo").toString();
    m_chosenName = button->Text();
    button->SetSelected(true);
    // The second button is the default, so pressing Enter at once cancels instead of switching.
    if (MessageBox(m_products, QStringLiteral("确定将产品切换为“") + m_chosenName + QStringLiteral("”吗？"), QStringLiteral("提示"),
                   MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) != IDOK) {
        button->SetSelected(false);
        return;
    }
    m_products->setModalResult(mrOk);
    m_products->close();
}

void TSetVersionDlg::BtnactSetMenuClick()
{
    // Cleared first, so every early return below leaves it false.
    SwitchDone = false;
    // Eof and Bof together mean an empty list; either alone can simply be the cursor's position.
    if (datasetTAS081.Eof() && datasetTAS081.Bof()) {
        MessageBox(this, QStringLiteral("没有可切换的产品！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!m_products) buildProductWindow();
    markCurrentProducts();
    if (m_products->ShowModal() != mrOk) return;
    if (!ApplyMenuSuite(m_dm, m_chosenNo, m_chosenName, 2)) return;
    try {
        // Runs only after ApplyMenuSuite has succeeded. If it throws, the error is shown,
        // SwitchDone stays false and OnSwitched is not called.
        ResetHandlerStartSysAggre(m_dm.DBConn);
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
        return;
    }
    datasetTAS081.Locate(QStringLiteral("MenuSuiteName"), Variant(m_chosenName));
    showCurrentRow();
    // Set before the callback, so OnSwitched sees the finished state and the new suite on screen.
    SwitchDone = true;
    if (OnSwitched) OnSwitched(*this);
}

} // namespace orvia
