/*
 * Draws and runs the main window's caption strip, with pictures that are painted in code and
 * looked up by name. The constructor builds the panels, then the buttons, and picks the logo from
 * the edition value; the full height follows from that logo. Folding and the help mode both
 * rearrange the one bar layout, so positions in it matter. Mouse events on the watched child areas
 * come in through the event filter, which moves or maximises the owner window.
 */
#include "app/mainwindow/TMainTitlePanel.h"

#include "app/login/LoginGlobals.h"

#include <QDesktopServices>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>
#include <QWindow>

namespace orvia {

namespace {

const QColor InnerColour(231, 237, 248);
const QColor NameColour(4, 5, 54);
// Height of both the logo and the title picture. FullHeight() reads it back from the logo pixmap,
// so a change here also changes the unfolded strip's height.
constexpr int LogoHeight = 52;

// The editions' logos share the mark and the product name; only the small second text, `line`,
// differs. The width of 205 matches the link label laid over it.
QPixmap logoPicture(const QString& line)
{
    QPixmap p(205, LogoHeight);
    p.fill(InnerColour);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient shade(0, 0, 0, LogoHeight);
    shade.setColorAt(0, QColor(40, 86, 160));
    shade.setColorAt(1, QColor(22, 56, 118));
    g.setBrush(shade);
    g.setPen(Qt::NoPen);
    g.drawRoundedRect(QRectF(6, 6, 40, 40), 8, 8);
    g.setPen(Qt::white);
    QFont mark(QStringLiteral("Sans"), 20, QFont::Bold);
    g.setFont(mark);
    g.drawText(QRect(6, 6, 40, 40), Qt::AlignCenter, QStringLiteral("O"));
    g.setPen(QColor(22, 56, 118));
    QFont name(QStringLiteral("Sans"), 13, QFont::Bold);
    g.setFont(name);
    g.drawText(QRect(54, 4, 150, 26), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Orvia ERPⅡ"));
    QFont small(QStringLiteral("Sans"), 8);
    g.setFont(small);
    g.setPen(QColor(70, 90, 130));
    g.drawText(QRect(54, 28, 150, 18), Qt::AlignLeft | Qt::AlignVCenter, line);
    return p;
}

// The glyphs are drawn on 11 x 11 pixels in the strip's dark blue.
QPixmap glyph(const std::function<void(QPainter&)>& draw)
{
    QPixmap p(11, 11);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(30, 60, 120), 1.6));
    g.setBrush(Qt::NoBrush);
    // The callback runs at once, before this function returns, so a caller's lambda may capture
    // its locals by reference.
    draw(g);
    return p;
}

} // namespace

QPixmap TMainTitlePanel::Picture(const QString& name)
{
    if (name == u"VQTITLE102") {
        QPixmap p(400, LogoHeight);
        QPainter g(&p);
        QLinearGradient shade(0, 0, 0, LogoHeight);
        shade.setColorAt(0, QColor(244, 248, 253));
        shade.setColorAt(1, InnerColour);
        g.fillRect(p.rect(), shade);
        return p;
    }
    if (name == u"LOGOORV") {
        // The status area's small mark of this product's edition.
        QPixmap p(24, 24);
        p.fill(Qt::transparent);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(40, 86, 160));
        g.drawRoundedRect(QRectF(1, 1, 22, 22), 5, 5);
        g.setPen(Qt::white);
        g.setFont(QFont(QStringLiteral("Sans"), 11, QFont::Bold));
        g.drawText(QRect(1, 1, 22, 22), Qt::AlignCenter, QStringLiteral("O"));
        return p;
    }
    if (name == u"VQTITLE103") return logoPicture(QStringLiteral("企业资源计划管理系统"));
    if (name == u"VQTITLE101") return logoPicture(QStringLiteral("ERP 管理系统"));
    if (name == u"VQTITLE106") return logoPicture(QStringLiteral("管理软件"));
    if (name == u"VQTITLE104")
        return glyph([](QPainter& g) { g.drawPolyline(QPolygonF({{1.5, 3.5}, {5.5, 7.5}, {9.5, 3.5}})); });
    if (name == u"VQTITLE105")
        return glyph([](QPainter& g) { g.drawPolyline(QPolygonF({{1.5, 7.5}, {5.5, 3.5}, {9.5, 7.5}})); });
    if (name == u"VQTITLE18001")
        return glyph([](QPainter& g) {
            g.drawLine(QPointF(1.5, 1.5), QPointF(9.5, 9.5));
            g.drawLine(QPointF(9.5, 1.5), QPointF(1.5, 9.5));
        });
    if (name == u"VQTITLE18002") return glyph([](QPainter& g) { g.drawRect(QRectF(1.5, 1.5, 8, 8)); });
    if (name == u"VQTITLE18003") return glyph([](QPainter& g) { g.drawLine(QPointF(1.5, 8.5), QPointF(9.5, 8.5)); });
    if (name == u"VQTITLE18004")
        return glyph([](QPainter& g) {
            g.drawRect(QRectF(1.5, 3.5, 6, 6));
            g.drawPolyline(QPolygonF({{3.5, 3.5}, {3.5, 1.5}, {9.5, 1.5}, {9.5, 7.5}, {7.5, 7.5}}));
        });
    if (name == u"VQTITLE18006" || name == u"VQTITLE18009")
        return glyph([&name](QPainter& g) {
            g.setFont(QFont(QStringLiteral("Sans"), 8, QFont::Bold));
            g.drawText(QRect(0, 0, 11, 11), Qt::AlignCenter, name == u"VQTITLE18006" ? QStringLiteral("?") : QStringLiteral("E"));
        });
    // An unknown name gives a null pixmap, and a button with one paints no glyph and no hover
    // shade.
    return {};
}

// Upper-casing first makes "orv" and "ORV" both give VQTITLE103. A value that is neither ORV nor
// ERP, an empty one included, falls through to VQTITLE106, so there is a logo for any edition.
QString TMainTitlePanel::LogoPictureName(const QString& edition)
{
    const QString e = edition.toUpper();
    if (e == u"ORV") return QStringLiteral("VQTITLE103");
    if (e == u"ERP") return QStringLiteral("VQTITLE101");
    return QStringLiteral("VQTITLE106");
}

void TSpeedButtonEx::SetGlyph(const QString& name)
{
    m_glyphName = name;
    m_glyph = TMainTitlePanel::Picture(name);
    update();
}

// With a background picture the base class paints nothing, so its frame, text and pressed look do
// not appear. The whole picture is scaled into the button's rectangle, not just the part behind
// it.
void TSpeedButtonEx::paintEvent(QPaintEvent* event)
{
    if (!Background || Background->isNull()) {
        QToolButton::paintEvent(event);
    } else {
        // This painter must end with its block, since another is opened below and a widget takes
        // only one active painter at a time.
        QPainter g(this);
        g.drawPixmap(rect(), *Background);
    }
    if (m_glyph.isNull()) return;
    QPainter g(this);
    if (underMouse() && isEnabled()) g.fillRect(rect().adjusted(1, 1, -1, -1), QColor(255, 255, 255, 150));
    // Centres the glyph: in a 17 x 16 button an 11 x 11 glyph starts at (3, 2), the halves being
    // rounded down.
    g.drawPixmap((width() - m_glyph.width()) / 2, (height() - m_glyph.height()) / 2, m_glyph);
}

TMainTitlePanel::TMainTitlePanel(QWidget* owner) : QFrame(owner), m_owner(owner)
{
    setObjectName(QStringLiteral("TitlePanel"));
    setFrameShape(QFrame::NoFrame);
    QFont f(QStringLiteral("宋体"), 9, QFont::Bold);
    setFont(f);
    m_titlePicture = Picture(QStringLiteral("VQTITLE102"));
    m_logoPicture = Picture(QStringLiteral("VQTITLE103"));

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("TitleImage"));
    m_picture->setScaledContents(true);
    m_picture->setPixmap(m_titlePicture);

    const auto plain = [](QWidget* w, const QString& name) {
        w->setObjectName(name);
        w->setAutoFillBackground(true);
        QPalette p = w->palette();
        p.setColor(QPalette::Window, InnerColour);
        w->setPalette(p);
    };
    m_inner = new QWidget(this);
    plain(m_inner, QStringLiteral("PanelInner"));
    auto* grid = new QGridLayout(m_inner);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);

    m_logo = new QLabel(m_inner);
    m_logo->setObjectName(QStringLiteral("TitleLogo"));
    m_logo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(m_logo, 0, 0, 2, 1);
    m_logo->hide();

    auto* centre = new QWidget(m_inner);
    plain(centre, QStringLiteral("PanelCentre"));
    m_name = new QLabel(centre);
    m_name->setObjectName(QStringLiteral("LabelName"));
    m_name->setFont(QFont(QStringLiteral("宋体"), 10));
    QPalette np = m_name->palette();
    np.setColor(QPalette::WindowText, NameColour);
    m_name->setPalette(np);
    m_name->setGeometry(0, 16, 200, 20);
    grid->addWidget(centre, 0, 1);

    auto* right = new QWidget(m_inner);
    plain(right, QStringLiteral("PanelRight"));
    right->setFixedWidth(300);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    m_bar = new QWidget(right);
    plain(m_bar, QStringLiteral("PanelButtons"));
    m_bar->setFixedHeight(ButtonBarHeight);
    auto* barLayout = new QHBoxLayout(m_bar);
    // The margins leave 19 - 1 - 2 = 16 pixels, exactly the height addButton gives each button.
    barLayout->setContentsMargins(0, 1, 2, 2);
    barLayout->setSpacing(0);
    // The stretch is item 0 and pushes the buttons to the right edge. ShowCompact counts on this
    // when it inserts the expand button at 0, ahead of the stretch, to get it to the left.
    barLayout->addStretch(1);
    rightLayout->addWidget(m_bar);
    rightLayout->addStretch(1);
    grid->addWidget(right, 0, 2);

    m_bottom = new QWidget(m_inner);
    plain(m_bottom, QStringLiteral("TitleBottom"));
    m_bottom->setFixedHeight(20);
    auto* bottomLayout = new QHBoxLayout(m_bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 2; ++i) {
        auto* l = new QLabel(m_bottom);
        l->setFont(QFont(QStringLiteral("宋体"), 10));
        bottomLayout->addWidget(l);
    }
    grid->addWidget(m_bottom, 1, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(0, 1);

    // A child of the strip itself, not of the inner grid, so that it can lie over the logo. It
    // covers only the upper 30 of the logo's 52 pixels; below that the logo label gets the mouse.
    m_link = new QLabel(QStringLiteral("  "), this);
    m_link->setObjectName(QStringLiteral("LabelLink"));
    m_link->setGeometry(0, 0, 205, 30);
    m_link->setCursor(Qt::PointingHandCursor);
    m_link->setToolTip(QStringLiteral("访问产品网站"));
    m_link->setAttribute(Qt::WA_TranslucentBackground);
    m_link->installEventFilter(this);
    OpenAddress = [](const QString& address) { QDesktopServices::openUrl(QUrl(address)); };

    // The order of these calls is the order of the buttons from left to right, and the bar's
    // layout has to exist before the first of them.
    m_expand = addButton(QStringLiteral("BtnExpand"), QStringLiteral("VQTITLE104"), QStringLiteral("展开系统标题窗"));
    m_fold = addButton(QStringLiteral("BtnFold"), QStringLiteral("VQTITLE105"), QStringLiteral("收起系统标题窗"));
    m_editHelp = addButton(QStringLiteral("BtnEditHelp"), QStringLiteral("VQTITLE18009"), QString());
    m_help = addButton(QStringLiteral("BtnHelp"), QStringLiteral("VQTITLE18006"), QStringLiteral("进入帮助"));
    m_minimize = addButton(QStringLiteral("BtnMinimize"), QStringLiteral("VQTITLE18003"), QString());
    m_maximize = addButton(QStringLiteral("BtnMaximize"), QStringLiteral("VQTITLE18004"), QString());
    m_close = addButton(QStringLiteral("BtnClose"), QStringLiteral("VQTITLE18001"), QString());
    m_expand->hide();
    m_help->hide();
    connect(m_expand, &QToolButton::clicked, this, [this] { ShowFull(); });
    connect(m_fold, &QToolButton::clicked, this, [this] { ShowCompact(); });
    connect(m_editHelp, &QToolButton::clicked, this, [this] {
        if (OnEditHelp) OnEditHelp();
    });
    connect(m_help, &QToolButton::clicked, this, [this] {
        if (OnHelp) OnHelp();
        update();
    });
    connect(m_minimize, &QToolButton::clicked, this, [this] { m_owner->showMinimized(); });
    connect(m_maximize, &QToolButton::clicked, this, [this] { toggleMaximized(); });
    connect(m_close, &QToolButton::clicked, this, [this] { m_owner->close(); });

    // The edition's logo; a value of any case picks the same one.
    m_logoPicture = Picture(LogoPictureName(GetVersionValue(QStringLiteral("PRODEDITION"))));
    m_logo->setPixmap(m_logoPicture);
    m_logo->setFixedWidth(m_logoPicture.width());
    m_logo->show();

    // These areas serve as handles for dragging and double-clicking. As child widgets they receive
    // the mouse events in place of the strip, hence the filter on each.
    for (QWidget* w : {static_cast<QWidget*>(m_logo), right, m_bar, centre, static_cast<QWidget*>(m_name)})
        w->installEventFilter(this);
    setFixedHeight(FullHeight());
    UpdateButtons();
}

TSpeedButtonEx* TMainTitlePanel::addButton(const QString& name, const QString& glyph, const QString& hint)
{
    auto* b = new TSpeedButtonEx(m_bar);
    b->setObjectName(name);
    b->setFixedSize(17, 16);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    // Points at the strip's member, not at a copy, so one picture serves all the buttons made
    // here.
    b->Background = &m_titlePicture;
    b->SetGlyph(glyph);
    b->setToolTip(hint);
    static_cast<QHBoxLayout*>(m_bar->layout())->addWidget(b);
    return b;
}

void TMainTitlePanel::SetNameText(const QString& text) { m_name->setText(text); }
QString TMainTitlePanel::NameText() const { return m_name->text(); }

// Brings the window buttons in line with the owner's state and flags. The strip does not watch the
// owner, so this has to be called when they change elsewhere. While the owner is minimised the
// maximise glyph is left as it was.
void TMainTitlePanel::UpdateButtons()
{
    if (!m_owner) return;
    if (m_owner->isMaximized())
        m_maximize->SetGlyph(QStringLiteral("VQTITLE18004"));
    else if (!m_owner->isMinimized())
        m_maximize->SetGlyph(QStringLiteral("VQTITLE18002"));
    const Qt::WindowFlags flags = m_owner->windowFlags();
    m_minimize->setEnabled(flags.testFlag(Qt::WindowMinimizeButtonHint));
    m_minimize->setVisible(flags.testFlag(Qt::WindowMinimizeButtonHint));
    m_maximize->setEnabled(flags.testFlag(Qt::WindowMaximizeButtonHint));
    m_maximize->setVisible(flags.testFlag(Qt::WindowMaximizeButtonHint));
    m_help->setEnabled(flags.testFlag(Qt::WindowContextHelpButtonHint));
    m_help->hide();
    placeHelpButtons();
    m_editHelp->setEnabled(m_helpEditMode);
    m_editHelp->setVisible(m_helpEditMode);
    update();
    m_bar->update();
}

// Puts the two help buttons right behind whichever of the fold and expand buttons is in use.
// isHidden() tests the explicit hide, so it also answers before the window is on screen, where
// isVisible() would be false.
void TMainTitlePanel::placeHelpButtons()
{
    if (!m_helpEditMode) return;
    auto* layout = static_cast<QHBoxLayout*>(m_bar->layout());
    layout->removeWidget(m_editHelp);
    layout->removeWidget(m_help);
    // Looked up after both removals, because they shift the positions. In the full view as built
    // the bar is stretch, expand, fold, so fold is item 2 and the help buttons become 3 and 4; in
    // the compact view expand is item 0 and they become 1 and 2.
    const int after = layout->indexOf(m_fold->isHidden() ? m_expand : m_fold);
    layout->insertWidget(after + 1, m_editHelp);
    layout->insertWidget(after + 2, m_help);
}

void TMainTitlePanel::SetHelpEditMode(bool on)
{
    m_helpEditMode = on;
    UpdateButtons();
}

// Hiding the name, the logo and the bottom row leaves the button bar, whose 19 pixels are just the
// compact height.
void TMainTitlePanel::ShowCompact()
{
    m_compact = true;
    m_name->hide();
    m_bottom->hide();
    m_logo->hide();
    m_fold->hide();
    m_expand->show();
    // The expand button stands at the strip's left.
    auto* layout = static_cast<QHBoxLayout*>(m_bar->layout());
    layout->removeWidget(m_expand);
    layout->insertWidget(0, m_expand);
    setFixedHeight(CompactHeight);
}

void TMainTitlePanel::ShowFull()
{
    m_compact = false;
    m_name->show();
    m_bottom->show();
    m_logo->show();
    m_expand->hide();
    auto* layout = static_cast<QHBoxLayout*>(m_bar->layout());
    layout->removeWidget(m_expand);
    layout->insertWidget(1, m_expand);
    m_fold->show();
    setFixedHeight(FullHeight());
}

void TMainTitlePanel::toggleMaximized()
{
    if (m_owner->isMaximized())
        m_owner->showNormal();
    else
        m_owner->showMaximized();
    UpdateButtons();
}

// The strip has no layout of its own, so the picture and the inner panel are sized here. The link
// is raised again to stay above the inner panel and get its clicks.
void TMainTitlePanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    m_picture->setGeometry(rect());
    m_inner->setGeometry(rect());
    m_link->raise();
}

bool TMainTitlePanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_link) {
        if (event->type() == QEvent::MouseButtonRelease && !SiteAddress.isEmpty() && OpenAddress) OpenAddress(SiteAddress);
        return QFrame::eventFilter(watched, event);
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        toggleMaximized();
        // Consuming the event matters: the name label and the bar lie inside other watched areas,
        // and an event passed up to the parent would toggle the window a second time, back to
        // where it was.
        return true;
    }
    // Without mouse tracking, moves arrive only while a button is held. The comparison with
    // LeftButton is exact, so holding a second button as well starts no drag.
    if (event->type() == QEvent::MouseMove) {
        auto* e = static_cast<QMouseEvent*>(event);
        // Only a window in its normal state follows the mouse.
        if (e->buttons() == Qt::LeftButton && !m_owner->isMaximized() && !m_owner->isMinimized())
            if (QWindow* w = m_owner->windowHandle()) w->startSystemMove();
        return false;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace orvia
