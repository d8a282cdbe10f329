/*
 * Writes an HTML help site to disk from live windows: a page is a picture of the window followed
 * by the texts stored for its help key in VAF301. PrepareHelpFolders comes first, because it fills
 * m_folders, and CaptureHelpPages writes an ordinary window's page into each folder listed there.
 * Common dialogs take another path, to a folder of their own that does not depend on that list.
 * Explanations go to small dictionary pages beside the page, or to shared folders for common
 * operations. FindHelpPicture goes the other way and finds a saved picture by object and form
 * name.
 */
#include "modules/help/site/HelpSite.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/forms/HelpHints.h"
#include "framework/forms/THelpCapture.h"
#include "modules/help/HelpFileNames.h"
#include "modules/help/HelpItems.h"
#include "platform/core/Settings.h"
#include "platform/db/Field.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QStringEncoder>
#include <QWidget>

namespace orvia::help {

namespace {

// Only the opening tag; the code that uses it adds the closing one.
const QString Font = QStringLiteral("<font style=\"COLOR: black; FONT: 8pt/11pt verdana\">");
// commonOperationGroup picks from this list by position, so the order must stay as it is.
const QStringList CommonGroups = {QStringLiteral("单据通用操作"), QStringLiteral("报表通用操作"), QStringLiteral("其它通用操作")};

// The common group of a common operation's name; empty for other names.
QString commonOperationGroup(const QString& name)
{
    // Names must match as a whole: "打印" belongs to the third group, while a longer name that
    // merely contains it gives an empty result and is treated as the window's own operation.
    static const QStringList bill = {"单据附件", "关联", "过滤", "基础", "记录附件", "批注", "刷新", "隐藏条件", "功能配置"};
    static const QStringList report = {"图表", "种类附件", "自定义"};
    static const QStringList other = {"打印", "导出", "权限", "审核", "审批", "行高", "字段", "查看审批状态", "查看审批刷新", "审批设置"};
    if (bill.contains(name)) return CommonGroups[0];
    if (report.contains(name)) return CommonGroups[1];
    if (other.contains(name)) return CommonGroups[2];
    return {};
}

// Drops the namespaces that the meta object puts before the name: "orvia::help::TYZYHForm" becomes
// "TYZYHForm".
QString bareClass(const QWidget& w) { return QString::fromLatin1(w.metaObject()->className()).section(QStringLiteral("::"), -1); }

// The page text in the site's encoding, GB2312 where the platform has it.
bool writeText(const QString& path, const QString& text)
{
    // GB18030 contains all of GB2312. The encoder is invalid where Qt has no such converter, and
    // the text is then written as UTF-8. pageHead makes the same test for its charset, so the two
    // must change together.
    QStringEncoder gb("GB18030");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    file.write(gb.isValid() ? QByteArray(gb(text)) : text.toUtf8());
    return true;
}

QString pageHead(const QString& title)
{
    QStringEncoder gb("GB18030");
    const QString charset = gb.isValid() ? QStringLiteral("gb2312") : QStringLiteral("utf-8");
    // Both values go in with one arg call, so a title that contains "%1" is not filled in a second
    // time.
    return QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r\n"
                          "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=%1\" />\r\n"
                          "<style type=\"text/css\">a:link {font: 9pt/12pt 宋体; color: black} a:visited {font: 9pt/12pt 宋体; color: #4e4e4e}</style>\r\n"
                          "<title>%2</title>\r\n"
                          "<script type=\"text/javascript\">function OpenHelpFile(url){window.showModalDialog(url,'','dialogHeight:300px;dialogWidth:400px;"
                          "resizable:yes;help:no;status:no;scroll:no');}\r\n"
                          "function ShowPanel(src,width,height){document.write('<iframe src=\"'+src+'\" width=\"'+width+'\" height=\"'+height+'\" "
                          "scrolling=\"no\" frameborder=\"0\"></iframe>');}</script></head>\r\n")
        .arg(charset, title.toHtmlEscaped());
}

QString dictionaryPage(const QString& name, const QString& text)
{
    return QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\"><html><head><title>字典</title>"
                          "<style type=\"text/css\">a:link {font: 9pt/12pt 宋体; color: black}</style></head><body bgcolor=\"#FFFFFF\">"
                          "&nbsp;&nbsp;<b><font style=\"FONT: 11pt verdana\">%1:</font></b><br><br>"
                          "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<font style=\"FONT: 11pt verdana\">%2</font></body></html> ")
        .arg(name.toHtmlEscaped(), text.toHtmlEscaped());
}

// The start argument must be a complete opening anchor tag; the closing tags are added here.
QString link(const QString& start, const QString& name) { return start + Font + name.toHtmlEscaped() + QStringLiteral("</font></a>&nbsp;&nbsp;"); }

} // namespace

QString HelpSiteRoot()
{
    // A stored HelpSiteFolder setting wins; otherwise the site is the Help folder under the
    // capture default.
    return Settings::instance()
        .value(QStringLiteral("\\Software\\Karvo\\"), u"HelpSiteFolder", QDir(THelpCapture::DefaultFolder()).filePath(QStringLiteral("Help")))
        .toString();
}

QPair<QString, QString> HelpFolderOfPath(const QStringList& path)
{
    if (path.isEmpty()) return {};
    QString group = path.first();
    // Under 进销存 the second level becomes the group. The path 进销存, 基础设置, X gives the group 进销存基础设置
    // and the object X, which keeps it apart from a top level entry that is itself called 基础设置. A
    // path of one element serves as both group and object.
    if (group.contains(QStringLiteral("进销存")) && path.size() > 1) {
        group = path.at(1);
        if (group == u"基础设置") group = QStringLiteral("进销存基础设置");
    }
    return {SafeFileName(group), SafeFileName(path.last())};
}

QString FindHelpPicture(const QString& root, const QString& objectName, const QString& formName)
{
    // The names pass through the same SafeFileName as when the site was written; a different
    // cleaning here would miss the folders.
    const QString folder = SafeFileName(objectName.trimmed());
    const QString file = SafeFileName(formName.trimmed()) + QStringLiteral(".jpg");
    if (folder.isEmpty() || formName.trimmed().isEmpty()) return {};
    // Depth first: a folder's own sub-folders before its next sibling.
    const std::function<QString(const QDir&)> search = [&](const QDir& dir) -> QString {
        for (const QFileInfo& sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            // The first folder with this name ends the search, whether or not the picture is in
            // it. The file itself is tested once, after the search.
            if (sub.fileName() == folder) return QDir(sub.filePath()).filePath(file);
            if (QString found = search(QDir(sub.filePath())); !found.isEmpty()) return found;
        }
        return {};
    };
    const QString path = search(QDir(root));
    return !path.isEmpty() && QFile::exists(path) ? path : QString();
}

THelpSite::THelpSite(TADOConnection& connection, QString root) : m_connection(connection), m_root(std::move(root)) {}

// Creates the folder with its parents and returns its path with a trailing slash, so that callers
// can append a file name directly. An existing folder is fine.
QString THelpSite::ensure(const QString& relative)
{
    const QString path = QDir(m_root).filePath(relative);
    QDir().mkpath(path);
    return path + u'/';
}

void THelpSite::PrepareHelpFolders(int objectNo, const QString& caption)
{
    for (const QString& group : CommonGroups) ensure(group);
    // A window without an object gets a folder under 栏目, named after the caption when there is
    // one. It is added to m_folders, while an object starts that list anew.
    if (objectNo <= 0) {
        QString folder = ensure(QStringLiteral("栏目"));
        if (!caption.trimmed().isEmpty()) {
            folder = ensure(QStringLiteral("栏目/") + SafeFileName(caption));
            ensure(QStringLiteral("栏目/") + SafeFileName(caption) + QStringLiteral("/字典"));
        }
        m_folders << folder;
        return;
    }
    m_folders.clear();
    const auto [group, object] = HelpFolderOfPath(ObjectMenuPath(m_connection, objectNo));
    // An object without a menu path leaves m_folders empty, and CaptureHelpPages then writes no
    // page for an ordinary window.
    if (group.isEmpty()) return;
    ensure(group + u'/' + object + QStringLiteral("/字典"));
    m_folders << ensure(group + u'/' + object);
}

QString THelpSite::CaptureHelpPages(QWidget& window, const QList<QPair<QString, QString>>& pairs)
{
    const QString caption = SafeFileName(window.windowTitle().trimmed());
    const QString common = FindCommonFormPath(window);
    if (!common.isEmpty()) {
        // A common dialog's page is written once, into its common group.
        const QString cls = bareClass(window);
        // The common path uses backslashes: "A\B" gives the name "B" and the folder "A/B", so the
        // page becomes A/B/B.HTML. The classes below replace the name but keep the folder.
        QString name = common.section(u'\\', 1);
        const QString folder = QString(common).replace(u'\\', u'/');
        if (cls == u"TPopeExamineForm") name = QStringLiteral("审批设置");
        else if (cls == u"TVQDyOperateViewDialog") name = QStringLiteral("查看审批状态");
        else if (cls == u"TAffirmNotion") name = QStringLiteral("审批");
        else if (cls == u"TvqPrintDesignForm") name = QStringLiteral("打印模板设计");
        const QString path = ensure(folder);
        ensure(folder + QStringLiteral("/字典"));
        // An empty result means that no page was written by this call, not that none exists. The
        // file must be removed before the dialog is captured again.
        if (QFile::exists(path + name + QStringLiteral(".HTML"))) return {};
        writePage(path, window, name, pairs);
        return name + QStringLiteral(".HTML");
    }
    if (m_folders.isEmpty()) return {};
    // Each folder gets a full copy with its own picture and dictionary, since the page refers to
    // them by relative names. The returned name has no folder for the same reason.
    for (const QString& folder : m_folders) writePage(folder, window, caption, pairs);
    return caption + QStringLiteral(".HTML");
}

void THelpSite::writePage(const QString& folder, QWidget& window, const QString& name, const QList<QPair<QString, QString>>& pairs)
{
    // writeText opens files but does not create folders, so the dictionary folder has to exist
    // before the loop.
    QDir().mkpath(folder + QStringLiteral("字典"));
    // The picture: the window as shown, within 800 x 600 with its proportions.
    QImage picture = window.grab().toImage();
    // Scaling only reduces: a window of 1600 x 900 becomes 800 x 450, and one that fits is saved
    // as it is.
    if (picture.width() > 800 || picture.height() > 600) picture = picture.scaled(800, 600, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    picture.save(folder + name + QStringLiteral(".jpg"), "JPG");

    // The order of the rows decides the order of the links within a section; the order of the
    // sections is fixed where the page is put together.
    auto items = bills::openRows(m_connection, QStringLiteral("SELECT HelpName, Cls, PhraseText FROM VAF301 WHERE FormsNo = :Key ORDER BY ClsSn, ListSn"),
                                 {{QStringLiteral("Key"), Variant(GetFormHelpKey(&window))}});
    QString purpose, operations, fields, others;
    for (items->First(); !items->Eof(); items->Next()) {
        const QString itemName = FieldText(*items, "HelpName");
        const QString cls = FieldText(*items, "Cls");
        const QString text = FieldText(*items, "PhraseText");
        const QString file = SafeFileName(itemName) + QStringLiteral(".HTML");
        // The purpose is printed on the page itself, so it gets no dictionary page. If there are
        // several such rows, the last one stays.
        if (cls == u"对象用途") {
            purpose = Font + QStringLiteral("<b>用途：</font><br>") + Font + QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;") + text.toHtmlEscaped() +
                      QStringLiteral("</font><br><br>");
            continue;
        }
        // An operation is looked up in three steps: a common operation links to its shared page,
        // one with a captured window links to that window's page, and the rest fall through to a
        // dictionary page of this window.
        if (cls == u"操作") {
            if (const QString group = commonOperationGroup(itemName); !group.isEmpty()) {
                const bool approval = QStringList{"查看审批状态", "查看审批刷新", "审批设置"}.contains(itemName);
                // The three approval operations share the folder 其它通用操作/审批/; other common
                // operations get a folder of their own name within their group.
                const QString place = approval ? QString(group + QStringLiteral("/审批/")) : QString(group + u'/' + SafeFileName(itemName) + u'/');
                const QString shared = ensure(place) + file;
                // The first window that names a common operation sets its text for the whole site;
                // later captures only link to it.
                if (!QFile::exists(shared)) writeText(shared, dictionaryPage(itemName, text));
                // The two steps up lead from a page in group/object/ to the site's root, where the
                // common groups lie.
                operations += link(QStringLiteral("<a href=\"../../") + place + file + QStringLiteral("\">"), itemName);
                continue;
            }
            // The pairs map an action to the page file captured for it. The loop runs to the end,
            // so the last match counts, and 查询 also accepts the page of 高级查询.
            QString page;
            for (const auto& [action, pageFile] : pairs)
                if (action == itemName || (itemName == u"查询" && action == u"高级查询")) page = pageFile;
            if (!page.isEmpty()) {
                operations += link(QStringLiteral("<a href=\"") + page.toHtmlEscaped() + QStringLiteral("\">"), itemName);
                continue;
            }
        }
        // Unlike the shared pages, these are written again at each capture, so changed texts in
        // the table reach the site.
        writeText(folder + QStringLiteral("字典/") + file, dictionaryPage(itemName, text));
        // OpenHelpFile is the script function that pageHead puts into the page; it opens the text
        // in a small dialog over the page.
        const QString start = QStringLiteral("<a href=\"javascript:OpenHelpFile('字典/") + file.toHtmlEscaped() + QStringLiteral("')\">");
        if (cls == u"操作") operations += link(start, itemName);
        else if (cls == u"字段(名词)说明") fields += link(start, itemName);
        else if (cls == u"其它") others += link(start, itemName);
    }
    // A heading is put in front only when its section has links, so empty sections leave no trace.
    if (!operations.isEmpty()) operations.prepend(Font + QStringLiteral("<b>操作：</font><br>"));
    if (!fields.isEmpty()) fields.prepend(QStringLiteral("<br><br>") + Font + QStringLiteral("<b>字段（名词）解释：</font><br>"));
    if (!others.isEmpty()) others.prepend(QStringLiteral("<br><br>") + Font + QStringLiteral("<b>其它：</font><br>"));
    const QString title = window.windowTitle();
    // The arg calls belong to the middle literal alone. The sections are joined afterwards, so
    // percent signs in their texts are not taken for markers.
    const QString page =
        pageHead(title) +
        QStringLiteral("<body bgcolor=\"#FFFFFF\"><table width=\"796\" align=\"center\"><tr><td><script>ShowPanel('../../modal/Title.html',796,86)</script></td></tr>"
                       "<tr><td><font style=\"FONT: bold 14pt\">%1帮助说明</font></td></tr><tr><td>"
                       "<img width=%2 height=%3 src=\"%4.JPG\"><br>")
            .arg(title.toHtmlEscaped())
            .arg(qMin(window.width(), 800))
            .arg(qMin(window.height(), 600))
            .arg(name.toHtmlEscaped()) +
        purpose + operations + fields + others +
        QStringLiteral("<br><br><a href=\"javascript:history.back(-1)\"><font style=\"COLOR: blue; FONT: bold 8pt\">返回</font></a></td></tr></table>"
                       "<table width=\"800\" align=\"center\"><tr><td><script>ShowPanel('../../modal/Foot.html',796,25)</script></td></tr></table>"
                       "</body></html>");
    writeText(folder + name + QStringLiteral(".HTML"), page);
    // The title and foot frames the pages embed.
    const QString modal = ensure(QStringLiteral("modal"));
    // Existing frames are kept, so a title or foot page placed there by hand survives later
    // captures.
    if (!QFile::exists(modal + QStringLiteral("Title.html")))
        writeText(modal + QStringLiteral("Title.html"), pageHead(QStringLiteral("帮助")) + QStringLiteral("<body><h2>帮助中心</h2></body></html>"));
    if (!QFile::exists(modal + QStringLiteral("Foot.html")))
        writeText(modal + QStringLiteral("Foot.html"), pageHead(QStringLiteral("帮助")) + QStringLiteral("<body><hr></body></html>"));
}

} // namespace orvia::help
