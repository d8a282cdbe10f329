/*
 * Builds a wizard list of unread guide documents from the database, and a second window that shows
 * one document as a page. Every path to the list ends in SetCategory, which stores the category,
 * rereads the unread and known documents and has build() make the rows anew. MarkKnown and
 * ReadAgain only write the mark and start m_refresh; the rows change when that timer fires and the
 * lists are read again. The modal result of the document window carries the operator's choice back
 * to ShowDetail, where mrOk leads to MarkKnown.
 */
#include "modules/help/mustknow/TYZYHForm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "modules/help/InfoRoutines.h"
#include "modules/help/THelpLabel.h"
#include "modules/help/mustknow/MhtArchive.h"
#include "platform/ui/MessageBox.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace orvia::help {

TYZYH_ShowTextForm::TYZYH_ShowTextForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("YZYH_ShowTextForm"));
    setWindowFlag(Qt::Window);
    resize(800, 600);
    auto* layout = new QVBoxLayout(this);
    WebBrowser = new QTextBrowser(this);
    WebBrowser->setObjectName(QStringLiteral("WebBrowser"));
    // With openLinks off the browser stays on its page when a link is clicked but still emits
    // anchorClicked, so the handler below alone decides where a link goes.
    WebBrowser->setOpenLinks(false);
    layout->addWidget(WebBrowser, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    BtnKnow = new QPushButton(QStringLiteral("我知道了"), this);
    BtnClose = new QPushButton(QStringLiteral("关闭"), this);
    buttons->addWidget(BtnKnow);
    buttons->addWidget(BtnClose);
    layout->addLayout(buttons);
    // The click handler looks this member up at the time of the click, so a function assigned
    // later takes over without a new connection.
    OpenExternal = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    connect(WebBrowser, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        const QString scheme = url.scheme().toLower();
        // A link with another scheme, such as file or mailto, does nothing.
        if (scheme == u"http" || scheme == u"https") OpenExternal(url);
    });
    // ShowDetail takes mrOk as the order to mark the document known; the close button's mrCancel
    // leaves it in the list.
    connect(BtnKnow, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    connect(BtnClose, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

bool TYZYH_ShowTextForm::ShowDocument(const QString& docNo, const QString& docName)
{
    // The form's own data module goes first, then the shared instance. Without either the bytes
    // stay empty and the method returns false below.
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    const QByteArray bytes = dm ? GuideDocumentText(dm->DBConn, docNo) : QByteArray();
    TMhtArchive archive;
    // This test comes before the caption and folder are touched, so a document without a readable
    // archive leaves the window as it was.
    if (bytes.isEmpty() || !archive.Read(bytes)) return false;
    setCaption(docName);
    // The folder is a member because the browser loads the page's pictures from it by path after
    // this method has returned. A second call replaces it, and the earlier folder is removed with
    // its files.
    m_folder = std::make_unique<QTemporaryDir>();
    if (!m_folder->isValid()) return false;
    const QString page = archive.WriteTo(m_folder->path());
    WebBrowser->setSearchPaths({m_folder->path()});
    // The trailing slash matters: without it URL resolution would take the folder's name for a
    // file name and replace it, so a relative picture name would point to the parent folder.
    WebBrowser->document()->setBaseUrl(QUrl::fromLocalFile(m_folder->path() + u'/'));
    WebBrowser->setHtml(page);
    return true;
}

TYZYHForm::TYZYHForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("YZYHForm"));
    setCaption(QStringLiteral("使用向导"));
    setWindowFlag(Qt::Window);
    resize(760, 520);
    auto* layout = new QVBoxLayout(this);
    auto* strip = new QHBoxLayout;
    // Categories count from 1 and the label array from 0, so label 0 selects category 1. The ">>"
    // stands between labels, not before the first.
    for (int i = 0; i < GuideCategoryCount; ++i) {
        if (i > 0) strip->addWidget(new QLabel(QStringLiteral(">>"), this));
        CategoryLabels[i] = new THelpLabel(this);
        CategoryLabels[i]->setText(GuideCategoryCaption(i + 1));
        strip->addWidget(CategoryLabels[i]);
        connect(CategoryLabels[i], &THelpLabel::clicked, this, [this, i] { SetCategory(i + 1); });
    }
    strip->addStretch();
    SpeedButton1 = new QPushButton(QStringLiteral("再次阅读"), this);
    SpeedButton1->setToolTip(QStringLiteral("再次查看已知道的使用向导"));
    strip->addWidget(SpeedButton1);
    layout->addLayout(strip);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    ScrollBoxInfo = new QWidget(scroll);
    ScrollBoxInfo->setObjectName(QStringLiteral("ScrollBoxInfo"));
    // No pointer to this layout is kept. SetCategory gets it through ScrollBoxInfo->layout() with
    // a static_cast to QVBoxLayout, so its type must not change here alone.
    new QVBoxLayout(ScrollBoxInfo);
    scroll->setWidget(ScrollBoxInfo);
    layout->addWidget(scroll, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    btnClose = new QPushButton(QStringLiteral("退出"), this);
    bottom->addWidget(btnClose);
    layout->addLayout(bottom);
    connect(btnClose, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { ShowKnown(); });
    // The list is rebuilt after the click that changed it, never inside it.
    m_refresh.setSingleShot(true);
    // Starting a running timer begins its wait again, so several marks within 150 ms lead to one
    // rebuild.
    m_refresh.setInterval(150);
    connect(&m_refresh, &QTimer::timeout, this, [this] {
        // Above GuideCategoryCount SetCategory shows an empty list, so the search is repeated in
        // case a document has been brought back since. A category within the range is kept, even
        // when its last entry has just gone.
        if (m_category > GuideCategoryCount) m_category = FirstUnreadCategory(connection(), loginId());
        SetCategory(m_category);
    });
}

TADOConnection& TYZYHForm::connection() const
{
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    return dm->DBConn;
}

int TYZYHForm::loginId() const
{
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    return dm ? dm->LoginInfo.LoginID : 0;
}

void TYZYHForm::FormShow()
{
    TvqRootForm::FormShow();
    // Each showing starts at the first unread category again, whatever label was chosen before.
    Refresh();
}

void TYZYHForm::Refresh() { SetCategory(FirstUnreadCategory(connection(), loginId())); }

void TYZYHForm::SetCategory(int category)
{
    // Stored first because the label colours below compare against it. A category above the last
    // one is allowed: it gives an empty list and leaves no label red.
    m_category = category;
    m_unread = category <= GuideCategoryCount ? UnreadGuideDocuments(connection(), loginId(), category) : QList<TGuideDocument>();
    m_known = KnownGuideDocuments(connection(), loginId());
    for (int i = 0; i < GuideCategoryCount; ++i)
        CategoryLabels[i]->setStyleSheet(i + 1 == m_category ? QStringLiteral("color: red") : QStringLiteral("color: blue"));
    // The button opens the list of known documents, so it is hidden while that list is empty.
    SpeedButton1->setVisible(!m_known.isEmpty());
    build(static_cast<QVBoxLayout*>(ScrollBoxInfo->layout()), m_unread, false);
}

QStringList TYZYHForm::Entries() const
{
    QStringList out;
    for (int i = 0; i < m_unread.size(); ++i) out << QStringLiteral("%1   %2").arg(i + 1).arg(m_unread[i].name);
    return out;
}

void TYZYHForm::build(QVBoxLayout* into, const QList<TGuideDocument>& docs, bool known)
{
    // takeAt hands the layout item over to the caller, so it is deleted here; deleting it does not
    // delete its widget. The widget goes through deleteLater so that events still under way for it
    // can finish. The stretch at the end of the list has no widget, hence the test.
    while (QLayoutItem* item = into->takeAt(0)) {
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    for (int i = 0; i < docs.size(); ++i) {
        // A copy, because the click handlers capture it and run long after the list passed in may
        // have been replaced by a newer query.
        const TGuideDocument doc = docs[i];
        auto* entry = new QFrame(into->parentWidget());
        entry->setObjectName(QStringLiteral("InfoPanel_") + doc.docNo);
        entry->setMinimumHeight(60);
        // Without this flag the row would not paint the palette's window colour, and the
        // alternating white and bluish rows would not show.
        entry->setAutoFillBackground(true);
        QPalette p = entry->palette();
        p.setColor(QPalette::Window, i % 2 == 0 ? Qt::white : QColor(0xEE, 0xF3, 0xFA));
        entry->setPalette(p);
        auto* row = new QHBoxLayout(entry);
        row->setContentsMargins(10, 10, 5, 10);
        // Name and description are filled in by one arg call, so a "%3" inside a name stays text
        // and is not replaced by the description.
        auto* text = new QLabel(QStringLiteral("%1   %2\n\n    %3").arg(i + 1).arg(doc.name, doc.description), entry);
        text->setWordWrap(true);
        row->addWidget(text, 1);
        if (doc.hasText) {
            auto* detail = new QPushButton(QStringLiteral("详细>>"), entry);
            detail->setToolTip(QStringLiteral("查看详细使用说明"));
            detail->setFixedSize(60, 22);
            row->addWidget(detail);
            connect(detail, &QPushButton::clicked, this, [this, doc] { ShowDetail(doc.docNo, doc.name); });
        }
        auto* mark = new QPushButton(known ? QStringLiteral("再次阅读") : QStringLiteral("我知道了"), entry);
        mark->setObjectName(QStringLiteral("BtnMark"));
        mark->setToolTip(known ? QStringLiteral("在主界面再次显示该向导") : QStringLiteral("点击隐藏该向导"));
        mark->setFixedSize(80, 22);
        row->addWidget(mark);
        // The same button does opposite work in the two lists: it sets the mark in the unread list
        // and removes it in the known one.
        if (!known) {
            connect(mark, &QPushButton::clicked, this, [this, doc] { MarkKnown(doc.docNo); });
        } else {
            // The known list is rebuilt after the click too, in its own dialog.
            connect(mark, &QPushButton::clicked, this, [this, doc, into] {
                ReadAgain(doc.docNo);
                // The list widget is the timer's context object. If the dialog is closed within
                // the 150 ms, the widget is destroyed and the call is dropped; otherwise it would
                // use a layout that no longer exists.
                QTimer::singleShot(150, into->parentWidget(), [this, into] {
                    m_known = KnownGuideDocuments(connection(), loginId());
                    build(into, m_known, true);
                });
            });
        }
        into->addWidget(entry);
    }
    into->addStretch(1);
}

void TYZYHForm::MarkKnown(const QString& docNo)
{
    try {
        // An exception from the write ends in a message box, and the refresh still runs. The list
        // then shows what the database holds, so an entry whose mark was not stored stays.
        SetGuideMark(connection(), gmKnownDocument, docNo, true);
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), GetPhrase(7008), MB_OK | MB_ICONERROR);
    }
    m_refresh.start();
}

void TYZYHForm::ReadAgain(const QString& docNo)
{
    try {
        SetGuideMark(connection(), gmKnownDocument, docNo, false);
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), GetPhrase(7008), MB_OK | MB_ICONERROR);
    }
    m_refresh.start();
}

bool TYZYHForm::ShowDetail(const QString& docNo, const QString& docName)
{
    TYZYH_ShowTextForm window(this);
    // Must come before ShowDocument, which reads the text through the window's data module.
    window.setDataModule(DataModule());
    if (!window.ShowDocument(docNo, docName)) return false;
    // The return value tells that the window was shown, not that the document was marked: closing
    // it with mrCancel also gives true.
    if (ShowDocumentWindow(window) == mrOk) MarkKnown(docNo);
    return true;
}

void TYZYHForm::ShowKnown()
{
    TvqRootForm dialog(this);
    dialog.setWindowFlag(Qt::Window);
    dialog.setCaption(QStringLiteral("已阅使用向导"));
    dialog.resize(750, 480);
    auto* layout = new QVBoxLayout(&dialog);
    auto* scroll = new QScrollArea(&dialog);
    scroll->setWidgetResizable(true);
    auto* list = new QWidget(scroll);
    list->setObjectName(QStringLiteral("KnownList"));
    auto* entries = new QVBoxLayout(list);
    scroll->setWidget(list);
    layout->addWidget(scroll, 1);
    // Read again at each opening, so marks set since the last SetCategory are included.
    m_known = KnownGuideDocuments(connection(), loginId());
    build(entries, m_known, true);
    ShowKnownDialog(dialog);
    // ReadAgain may have left the timer running. The lists are rebuilt on the next line, so its
    // later rebuild would only repeat the work.
    m_refresh.stop();
    SetCategory(m_category > GuideCategoryCount ? FirstUnreadCategory(connection(), loginId()) : m_category);
}

int TYZYHForm::ShowDocumentWindow(TYZYH_ShowTextForm& window) { return window.ShowModal(); }

int TYZYHForm::ShowKnownDialog(TvqRootForm& dialog) { return dialog.ShowModal(); }

} // namespace orvia::help
