/*
 * Shows a system's sub-systems as a three-column grid of buttons, with a title or path above and
 * up to three command buttons on the bottom edge. ShowSystem replaces the whole picture: it drops
 * the old buttons, creates the new ones, decides what is visible and ends in arrange, which places
 * everything by hand. Resizing the client area runs arrange again. Clicks leave through callbacks,
 * and the guide and configuration buttons trigger actions the owner supplies.
 */
#include "app/desktop/TSysPictureForm.h"

#include "app/desktop/TSubSysLabel.h"
#include "app/desktop/TTitlePath.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TVQOperateObjectBar.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace orvia {

namespace {
constexpr int ButtonHeight = 30;
constexpr int MinButtonWidth = 150;
constexpr int TopPanelHeight = 60;
constexpr int TitlePanelHeight = 95;
constexpr int BarButtonHeight = 33;

QPushButton* barButton(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedSize(120, BarButtonHeight);
    return b;
}
} // namespace

TSysPictureForm::TSysPictureForm(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("SysPictureForm"));
    OperateBar()->hide();
    CoolBar()->hide();
    QWidget* main = ClientArea();
    main->setStyleSheet(QStringLiteral("#panClient{background:white;}"));
    main->setAttribute(Qt::WA_StyledBackground);
    // The children here are in no layout, so without this filter a resize would leave them where
    // they were.
    main->installEventFilter(this);

    TopPanel = new QWidget(main);
    TopPanel->setObjectName(QStringLiteral("TopPanel"));
    PrdNm = new QLabel(TopPanel);
    PrdNm->setObjectName(QStringLiteral("PrdNm"));
    QFont big = PrdNm->font();
    big.setPointSize(16);
    big.setBold(true);
    PrdNm->setFont(big);
    PrdNm->setStyleSheet(QStringLiteral("color:#1d3f7a;"));

    TitlePnl = new QWidget(main);
    TitlePnl->setObjectName(QStringLiteral("TitlePnl"));
    TitlePnl->hide();
    m_path = new TTitlePath(TitlePnl);
    m_path->OnClick = [this](const QString& no, const QString& name) {
        if (OnTitleClick) OnTitleClick(no, name);
    };
    SpeedButtonBack = new QToolButton(TitlePnl);
    SpeedButtonBack->setObjectName(QStringLiteral("SpeedButtonBack"));
    SpeedButtonBack->setText(QStringLiteral("返回"));
    SpeedButtonBack->setToolTip(QStringLiteral("返回"));
    SpeedButtonBack->setAutoRaise(true);
    connect(SpeedButtonBack, &QToolButton::clicked, this, [this] {
        if (OnBack) {
            OnBack();
            return;
        }
        // Without the owner's step: the parent system, three labels from the end.
        const QList<QLabel*> labels = m_path->Labels();
        // Takes the label before the last, index 1 of three. With one or two labels the click does
        // nothing. The system number travels in the label's SysNo property.
        if (labels.size() > 2 && OnTitleClick) {
            QLabel* parentLabel = labels[labels.size() - 2];
            OnTitleClick(parentLabel->property("SysNo").toString(), parentLabel->text());
        }
    });

    PicturePnl = new QWidget(main);
    PicturePnl->setObjectName(QStringLiteral("PicturePnl"));

    SetBase = barButton(main, "SetBase", "基础设置");
    BtnShowBuildMnue = barButton(main, "BtnShowBuildMnue", "实施向导");
    BtnSysDispose = barButton(main, "BtnSysDispose", "系统配置");
    connect(SetBase, &QPushButton::clicked, this, [this] {
        // The base button stands in for a sub-system that gets no picture button, so it reports as
        // that sub-system's double click.
        if (OnSubSystemDblClick) OnSubSystemDblClick(m_baseNo, SetBase->text());
    });
    connect(BtnShowBuildMnue, &QPushButton::clicked, this, [this] {
        if (GuideAction) GuideAction->trigger();
    });
    connect(BtnSysDispose, &QPushButton::clicked, this, [this] {
        if (ConfigAction) ConfigAction->trigger();
    });
}

void TSysPictureForm::ShowSystem(const QString& sysNo, const std::vector<TSubSystemRow>& subSystems, const QString& sysName,
                                 const QString& noPath, const QString& namePath)
{
    m_sysName.clear();
    m_baseNo.clear();
    m_sysNo = sysNo;
    // Freed later: the double click of one of them may have asked for this picture.
    for (TSubSysLabel* b : m_buttons) {
        b->hide();
        b->deleteLater();
    }
    m_buttons.clear();
    QString numbers, names;
    if (sysNo != u"0") {
        m_sysName = sysName;
        numbers = noPath;
        names = namePath;
        TopPanel->hide();
        TitlePnl->show();
    } else {
        TitlePnl->hide();
        TopPanel->show();
        PrdNm->setText(DataModule() ? DataModule()->MenuProductName : QString());
        PrdNm->adjustSize();
    }
    for (const TSubSystemRow& row : subSystems) {
        // A sub-system with this text in its name moves to the bottom bar instead of the grid. If
        // several match, the last one gives the number and caption.
        if (row.NodeName.contains(QStringLiteral("基础"))) {
            m_baseNo = row.NodeNo;
            SetBase->setText(row.NodeName);
            continue;
        }
        auto* button = new TSubSysLabel(PicturePnl, row.NodeNo, row.NodeName, sysNo);
        button->OnClick = [this](TSubSysLabel& b) { subSystemClick(b); };
        button->OnDblClick = [this](TSubSysLabel& b) {
            // Copied out of the button first, because the callback may show another system and
            // retire the button.
            m_clickedNo = b.NodeNo();
            m_clickedName = b.NodeName();
            if (OnSubSystemDblClick) OnSubSystemDblClick(m_clickedNo, m_clickedName);
        };
        // A child added to a parent already on screen stays hidden until it is shown itself.
        button->show();
        m_buttons << button;
    }
    // All buttons as wide as the widest caption asks, and at least 150.
    int width = MinButtonWidth;
    for (TSubSysLabel* b : m_buttons) width = std::max(width, b->NaturalWidth());
    for (TSubSysLabel* b : m_buttons) b->setFixedSize(width, ButtonHeight);
    m_path->SetPath(numbers, names);
    SpeedButtonBack->show();
    // This has the last word over the show and hide above: the path strip needs a system name that
    // is not empty.
    TitlePnl->setVisible(!m_sysName.isEmpty());
    // The tests run left to right, so ImplementationUnfinished is called only when the guide
    // action exists and is visible.
    BtnShowBuildMnue->setVisible(GuideAction && GuideAction->isVisible() && ImplementationUnfinished &&
                                 ImplementationUnfinished());
    SetBase->setVisible(!m_baseNo.isEmpty());
    BtnSysDispose->setVisible(ConfigAction && ConfigAction->isVisible());
    // Comes last because arrange reads the button widths and the visibility set above.
    arrange();
}

void TSysPictureForm::subSystemClick(TSubSysLabel& button)
{
    m_clickedNo = button.NodeNo();
    m_clickedName = button.NodeName();
    // Reported once the button's own mouse handling is over: the owner may rebuild the picture.
    QTimer::singleShot(0, this, [this] {
        if (OnSubSystemClick) OnSubSystemClick(m_clickedNo, m_clickedName);
    });
}

void TSysPictureForm::arrange()
{
    QWidget* main = ClientArea();
    const int mw = main->width();
    const int mh = main->height();
    int top = 0;
    TopPanel->setGeometry(0, 0, mw, TopPanelHeight);
    // isVisibleTo answers for the widget within the client area, so the sums also hold before the
    // form itself is on screen.
    if (TopPanel->isVisibleTo(main)) top += TopPanelHeight;
    TitlePnl->setGeometry(0, top, mw, TitlePanelHeight);
    m_path->setGeometry(0, 0, mw, TitlePanelHeight - 20);
    SpeedButtonBack->move(mw - SpeedButtonBack->sizeHint().width() - 98, TitlePanelHeight - 30);
    SpeedButtonBack->resize(SpeedButtonBack->sizeHint());
    if (TitlePnl->isVisibleTo(main)) top += TitlePanelHeight;
    PrdNm->move(int(std::lround(TopPanel->width() / 2.0 - PrdNm->width() / 2.0)), 20);

    const int n = int(m_buttons.size());
    if (n > 0) {
        const int w = m_buttons.first()->width();
        const int h = ButtonHeight;
        // Three columns of width w with two gaps of 40 are centred: with mw 1000 and w 150, left
        // is (1000 - 450 - 80) / 2 = 235 and the columns start at 235, 425 and 615.
        const int left = (mw - 3 * w - 80) / 2;
        const int rows = (n + 2) / 3;
        const int free = mh - top;
        // One to three rows are centred in the free height, less 85 so that they sit above the
        // middle; from four rows on the grid starts at 35. Four buttons make (4 + 2) / 3 = 2 rows,
        // and with 600 free the first is at (600 - 60 - 30 - 85) / 2 = 212, the second 55 lower.
        const int start = rows == 1   ? (free - h - 85) / 2
                          : rows == 2 ? (free - 2 * h - 30 - 85) / 2
                          : rows == 3 ? (free - 3 * h - 60 - 85) / 2
                                      : 35;
        for (int i = 0; i < n; ++i) m_buttons[i]->move(left + (i % 3) * (w + 40), start + (i / 3) * (h + 25));
        // The last button is in the lowest row, so its bottom edge gives the panel's height.
        PicturePnl->setGeometry(0, top, mw, h + m_buttons.last()->y());
    } else {
        PicturePnl->setGeometry(0, top, mw, 0);
    }

    // The bar of buttons on the bottom edge, centred by which of them show.
    const int sw = SetBase->width();
    const bool config = BtnSysDispose->isVisibleTo(main);
    const bool guide = BtnShowBuildMnue->isVisibleTo(main);
    const int half = mw / 2;
    // With mw 1000 and buttons 120 wide, the three start at 315, 440 and 565. None of the branches
    // asks whether SetBase is visible; when it is hidden its place stays empty.
    if (config && guide) {
        SetBase->move(half - 3 * sw / 2 - 5, 0);
        BtnShowBuildMnue->move(half - sw / 2, 0);
        BtnSysDispose->move(BtnShowBuildMnue->x() + BtnShowBuildMnue->width() + 5, 0);
    } else if (config) {
        SetBase->move(half - sw - 5, 0);
        BtnSysDispose->move(SetBase->x() + sw + 5, 0);
    } else if (guide) {
        SetBase->move(half - sw + 25, 0);
        BtnShowBuildMnue->move(half - sw + 161, 0);
    } else {
        SetBase->move(half - sw + 65, 0);
    }
    // The branches above set just x; here all three drop to the bottom edge.
    for (QPushButton* b : {SetBase, BtnShowBuildMnue, BtnSysDispose}) b->move(b->x(), mh - b->height());
}

bool TSysPictureForm::eventFilter(QObject* watched, QEvent* event)
{
    // The event is not consumed: the base class still gets it.
    if (watched == ClientArea() && event->type() == QEvent::Resize) arrange();
    return TvqStandardForm::eventFilter(watched, event);
}

} // namespace orvia
