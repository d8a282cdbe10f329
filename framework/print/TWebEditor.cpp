/*
 * Shows and edits HTML documents whose text and pictures are stored in the database. LoadDocument
 * reads the HTML, LoadDocumentText writes the document's pictures to a folder, and SetDocumentHtml
 * lays the text out at once, during which loadResource finds the pictures by their marks. That
 * order matters, because the list of written files is shared by all editors and the next load in
 * any of them deletes those files. Menu items act through ExecCommand or the insert methods, while
 * FormatCommand, CommandState and CommandValue change and report the formatting at the cursor or
 * selection.
 */
#include "framework/print/TWebEditor.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QCryptographicHash>
#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QFileInfo>
#include <QImage>
#include <QColor>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QUrl>
#include <QPainter>
#include <QTextDocument>

namespace orvia {

TWebEditor::TWebEditor(QWidget* parent) : QTextBrowser(parent)
{
    // A clicked link must not replace the document being shown; the browser still emits
    // anchorClicked for it.
    setOpenLinks(false);
    m_editMenu = new QMenu(this);
    // Every item the editor has, in its order; the first eight placed make its own menu.
    const auto item = [this](const char* name, const QString& caption, std::function<void()> work) {
        // The name serves both as the object name and as the key under which MenuItem and the
        // state updates find the action.
        auto* a = new QAction(caption, this);
        a->setObjectName(QLatin1String(name));
        if (caption == u"-") a->setSeparator(true);
        else connect(a, &QAction::triggered, this, [work = std::move(work)] { work(); });
        m_items.insert(QLatin1String(name), a);
        return a;
    };
    // AskPicture is called when the item fires, not copied here, so it can be assigned further
    // down and replaced later. An empty path means the user cancelled, and nothing is inserted.
    const auto picture = [this] {
        const QString path = AskPicture();
        if (!path.isEmpty()) InsertImage(path);
    };
    const auto flash = [this] {
        const QString path = AskFlash();
        if (!path.isEmpty()) InsertFlash(path);
    };
    const auto command = [this](int id) { return [this, id] { ExecCommand(id); }; };
    item("COPY", QStringLiteral("复制(&C)"), command(CmdCopy));
    item("CUT", QStringLiteral("剪切(&T)"), command(CmdCut));
    item("PASTE", QStringLiteral("粘贴(&P)"), command(CmdPaste));
    item("UNDO", QStringLiteral("撤销(&U)"), command(CmdUndo));
    item("DELETE", QStringLiteral("删除(&D)"), command(CmdDelete));
    item("SELECTALL", QStringLiteral("全选(&A)"), command(CmdSelectAll));
    item("REDO", QStringLiteral("恢复(&R)"), command(CmdRedo));
    item("INSERTIMAGE", QStringLiteral("插入图片(&I)"), picture);
    item("INSERTFLASH", QStringLiteral("插入Flash(&F)"), flash);
    item("NNLine", QStringLiteral("-"), {});
    item("PRINT", QStringLiteral("打印(&T)"), command(CmdPrint));
    item("PRINTPREVIEW", QStringLiteral("打印预览(&V)"), command(CmdPrintPreview));
    item("PAGESETUP", QStringLiteral("页面设置(&S)"), command(CmdPageSetup));
    item("NNLineExtra", QStringLiteral("-"), {});
    item("COPYExtra", QStringLiteral("复制(&C)"), command(CmdCopy));
    item("SELECTALLExtra", QStringLiteral("全选(&A)"), command(CmdSelectAll));
    item("PRINTExtra", QStringLiteral("打印(&T)"), command(CmdPrint));
    item("PRINTPREVIEWExtra", QStringLiteral("打印预览(&V)"), command(CmdPrintPreview));
    item("PAGESETUPExtra", QStringLiteral("页面设置(&S)"), command(CmdPageSetup));
    for (const char* name : {"COPY", "CUT", "PASTE", "INSERTIMAGE", "INSERTFLASH", "SELECTALL", "UNDO", "REDO"})
        m_editMenu->addAction(m_items.value(QLatin1String(name)));
    // Seen only while an outside menu opens on the editor.
    for (const char* name : {"NNLineExtra", "COPYExtra", "SELECTALLExtra", "PRINTExtra", "PRINTPREVIEWExtra", "PAGESETUPExtra"})
        m_items.value(QLatin1String(name))->setVisible(false);
    AskFlash = [this] { return QFileDialog::getOpenFileName(this, QStringLiteral("插入Flash"), QString(), QStringLiteral("*.swf (*.swf)")); };
    AskPicture = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("插入图片"), QString(), QStringLiteral("图片 (*.png *.jpg *.jpeg *.gif *.bmp)"));
    };
    // Shown flat, without a sunken border, as a page of the form.
    setFrameShape(QFrame::NoFrame);
    // Connected only after all items exist, because RefreshMenuStates uses the looked-up actions
    // without a null check. The owner's handler runs first, then the menu follows.
    const auto displayChanged = [this] {
        if (OnDisplayChanged) OnDisplayChanged(*this);
        RefreshMenuStates();
    };
    connect(this, &QTextEdit::selectionChanged, this, displayChanged);
    connect(this, &QTextEdit::cursorPositionChanged, this, displayChanged);
    connect(this, &QTextEdit::currentCharFormatChanged, this, displayChanged);
}

void TWebEditor::ActivateEditor()
{
    // A window that is not visible is left alone, but the focus is still requested, so the editor
    // has it once the window becomes active.
    if (QWidget* w = window(); w && w->isVisible()) w->activateWindow();
    setFocus(Qt::OtherFocusReason);
}

// Null for a name that no item has.
QAction* TWebEditor::MenuItem(const QString& name) const { return m_items.value(name); }

void TWebEditor::RefreshMenuStates()
{
    if (m_firstUpdate) {
        // Cleared before SetFontSize, since changing the format emits currentCharFormatChanged,
        // which leads straight back into this method.
        m_firstUpdate = false;
        // What is typed into a new document starts at size 2; a loaded body keeps its own.
        if (document()->isEmpty()) SetFontSize(QStringLiteral("2"));
    }
    const bool selected = textCursor().hasSelection();
    // Editability is applied first and the selection narrows it below: in a read-only editor CUT
    // and DELETE stay disabled even with text selected, while COPY depends on the selection alone.
    for (const char* name : {"UNDO", "CUT", "PASTE", "DELETE"}) m_items.value(QLatin1String(name))->setEnabled(Editabled());
    m_items.value(QStringLiteral("COPY"))->setEnabled(selected);
    if (Editabled())
        for (const char* name : {"CUT", "DELETE"}) m_items.value(QLatin1String(name))->setEnabled(selected);
}

void TWebEditor::SetExtraPopupMenu(QMenu* menu)
{
    // Without this the earlier menu would go on switching the visibility of the extra items each
    // time it opened.
    if (m_extraMenu) disconnect(m_extraMenu, &QMenu::aboutToShow, this, nullptr);
    m_extraMenu = menu;
    if (!menu) return;
    // The check lets the same menu be set twice without its items being added anew.
    for (const char* name : {"NNLineExtra", "COPYExtra", "SELECTALLExtra"})
        if (!menu->actions().contains(m_items.value(QLatin1String(name)))) menu->addAction(m_items.value(QLatin1String(name)));
    // The menu may serve other widgets as well, so the items show only when the property names
    // this editor as the one it was opened on.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        const bool onEditor = menu->property(PopupComponentProperty).value<QObject*>() == this;
        for (const char* name : {"NNLineExtra", "COPYExtra", "SELECTALLExtra", "PRINTExtra", "PRINTPREVIEWExtra", "PAGESETUPExtra"})
            m_items.value(QLatin1String(name))->setVisible(onEditor);
    });
}

void TWebEditor::showExtraMenu(const QPoint& at)
{
    // Set before exec, because aboutToShow fires inside it and reads the property.
    m_extraMenu->setProperty(PopupComponentProperty, QVariant::fromValue<QObject*>(this));
    // exec runs its own event loop, in which the menu can be destroyed; the guarded pointer is
    // then null and the property is not touched. Clearing it afterwards keeps the extra items
    // hidden when the menu next opens elsewhere.
    const QPointer<QMenu> menu = m_extraMenu;
    menu->exec(at);
    if (menu) menu->setProperty(PopupComponentProperty, QVariant());
}

// Defined here, where QPrinter is a complete type, as the unique_ptr that owns the printer needs
// for deleting it.
TWebEditor::~TWebEditor() = default;

// An editable document gets the editor's own menu, a read-only one the extra menu if one is set,
// and otherwise the standard menu of the browser. The states are refreshed just before either of
// the first two opens.
void TWebEditor::contextMenuEvent(QContextMenuEvent* event)
{
    if (contextMenuPolicy() != Qt::DefaultContextMenu) return QTextBrowser::contextMenuEvent(event);
    if (Editabled()) {
        RefreshMenuStates();
        m_editMenu->exec(event->globalPos());
    } else if (m_extraMenu) {
        RefreshMenuStates();
        showExtraMenu(event->globalPos());
    } else {
        QTextBrowser::contextMenuEvent(event);
    }
}

void TWebEditor::ExecCommand(int command)
{
    switch (command) {
    case CmdCopy: copy(); return;
    case CmdCut: cut(); return;
    case CmdPaste: paste(); return;
    case CmdUndo: undo(); return;
    case CmdRedo: redo(); return;
    case CmdSelectAll: selectAll(); return;
    // textCursor returns a copy, but the removal acts on the shared document. Without a selection
    // nothing is deleted.
    case CmdDelete: textCursor().removeSelectedText(); return;
    case CmdPrint:
    case CmdPrintPreview:
    case CmdPageSetup: {
        // Made at first use and then kept, so that the choices made in the page setup carry over
        // to printing and the preview.
        if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (command == CmdPageSetup) {
            QPageSetupDialog(m_printer.get(), this).exec();
        } else if (command == CmdPrint) {
            QPrintDialog dialog(m_printer.get(), this);
            if (dialog.exec() == QDialog::Accepted) document()->print(m_printer.get());
        } else {
            QPrintPreviewDialog preview(m_printer.get(), this);
            // The preview asks again whenever its settings change, so the document is rendered on
            // demand and not once in advance.
            connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) { document()->print(printer); });
            preview.exec();
        }
        return;
    }
    default:
        messageBox(this, QStringLiteral("系统不支持此操作,操作失败！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    }
}

void TWebEditor::SetEditabled(bool on)
{
    setReadOnly(!on);
    // Comes after setReadOnly, which sets interaction flags of its own. A read-only document can
    // still be selected from and its links followed.
    setTextInteractionFlags(on ? Qt::TextEditorInteraction : Qt::TextBrowserInteraction);
    // Turning this off also clears the undo history, so edits made before a switch to read-only
    // cannot be undone after switching back.
    setUndoRedoEnabled(on);
    RefreshMenuStates();
}

namespace {

// Every file a load wrote, in any editor: deleted at the next load (a file
// that cannot be deleted stays listed and is tried again then).
QStringList& writtenFiles()
{
    // One list for the whole process, so a load in one editor also removes files written for
    // another.
    static QStringList files;
    return files;
}

void purgeWrittenFiles()
{
    QStringList& files = writtenFiles();
    // Walks backwards, so that removeAt does not shift entries still to be visited.
    for (qsizetype i = files.size() - 1; i >= 0; --i)
        if (QFile::exists(files[i]) && QFile::remove(files[i])) files.removeAt(i);
}

// The file a mark is kept in under the folder; empty for a mark that leads elsewhere.
QString markPath(const QString& folder, const QString& mark)
{
    // Cleaned before the checks, so that steps upward collect at the front: pics\..\..\a.png
    // becomes ../a.png and is refused, while pics\..\a.png becomes a.png and is kept. The colon
    // check refuses drive letters such as c:a.png.
    const QString relative = QDir::cleanPath(QString(mark).replace(u'\\', u'/'));
    if (relative.isEmpty() || relative == u"." || QDir::isAbsolutePath(relative) || relative == u".." || relative.startsWith(QStringLiteral("../"))
        || relative.contains(u':'))
        return {};
    return QDir(folder).filePath(relative);
}

// A file named by the MD5 digest of its own contents and its extension.
bool isIntactMedium(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QCryptographicHash md5(QCryptographicHash::Md5);
    if (!md5.addData(&file)) return false;
    const QFileInfo info(path);
    const QString digest = QString::fromLatin1(md5.result().toHex());
    // The digest is in lower-case hex and the comparison is exact. A medium stored under any other
    // kind of name therefore counts as not intact and is read from the database again.
    return info.fileName() == (info.suffix().isEmpty() ? digest : digest + u'.' + info.suffix());
}

} // namespace

QString TWebEditor::DocTempFolder()
{
    // QTemporaryDir makes its folder readable by the user alone.
    static QTemporaryDir run(QDir(QDir::tempPath()).filePath(QStringLiteral("orvia-doc-XXXXXX")));
    return run.isValid() ? QDir(run.path()).filePath(QStringLiteral("DocTemp")) : QString();
}

// Works in two queries, so that the large contents are fetched only for files not already intact
// in the folder. Raises when a picture cannot be written, in which case the HTML is not set.
void TWebEditor::LoadDocumentText(const QString& folder, const QString& docId, TADOConnection& connection, const QString& html)
{
    m_state = rsLoading;
    m_folder = folder.isEmpty() ? DocTempFolder() : folder;
    QDir().mkpath(m_folder);
    purgeWrittenFiles();
    QStringList missing;
    auto marks = bills::openRows(connection, QStringLiteral("SELECT MediaMark FROM TAM003 WHERE DocID = :Id"), {{QStringLiteral("Id"), Variant(docId)}});
    for (marks->First(); !marks->Eof(); marks->Next()) {
        const QString mark = marks->Fields(0).AsString();
        const QString path = markPath(m_folder, mark);
        if (path.isEmpty()) continue;
        // Listed before the file is checked or written, so files found intact, too, are deleted at
        // the next load.
        if (!writtenFiles().contains(path)) writtenFiles() << path;
        if (!isIntactMedium(path)) missing << mark;
    }
    // With nothing missing the IN list would be empty, which is not valid SQL.
    if (!missing.isEmpty()) {
        bills::SqlArgs args{{QStringLiteral("Id"), Variant(docId)}};
        QStringList params;
        for (const QString& mark : missing) {
            // The size is read before the append, so two missing marks give :M0 and :M1 and the
            // query ends in IN (:M0,:M1). The argument names are the same without the colon, and
            // the marks travel only as bound values.
            params << QStringLiteral(":M%1").arg(params.size());
            args.emplace_back(params.last().mid(1), Variant(mark));
        }
        auto media = bills::openRows(connection, QStringLiteral("SELECT MediaMark, MediaText FROM TAM003 WHERE DocID = :Id AND MediaMark IN (%1)").arg(params.join(u',')),
                                     args);
        for (media->First(); !media->Eof(); media->Next()) {
            const QString path = markPath(m_folder, media->Fields(0).AsString());
            // A mark may contain subfolders, which have to exist before the file is opened.
            QDir().mkpath(QFileInfo(path).absolutePath());
            // Written to a temporary file that replaces the target only on commit, so no
            // half-written picture appears under the path. A failed write also shows up at commit,
            // which is why the result of write is not checked.
            QSaveFile file(path);
            if (!file.open(QIODevice::WriteOnly)) throw Exception(QStringLiteral("图片文件“%1”无法写入。").arg(path));
            file.write(media->Fields(1).AsBytes());
            if (!file.commit()) throw Exception(QStringLiteral("图片文件“%1”无法写入。").arg(path));
        }
    }
    // Last, because the layout it triggers reads the files just written.
    SetDocumentHtml(html);
}

namespace {

// The point sizes of the HTML font sizes 1 to 7.
constexpr double HtmlFontPoints[] = {8, 10, 12, 14, 18, 24, 36};

// 0 stands for a size that is none of the seven: 12 points give 3, 11 points give 0.
int htmlFontSize(double points)
{
    for (int i = 0; i < 7; ++i)
        if (qFuzzyCompare(HtmlFontPoints[i], points)) return i + 1;
    return 0;
}

// The character formats over the selection (the one at the cursor without one).
QList<QTextCharFormat> selectionFormats(const QTextCursor& cursor)
{
    QList<QTextCharFormat> out;
    if (!cursor.hasSelection()) return {cursor.charFormat()};
    const int start = cursor.selectionStart(), end = cursor.selectionEnd();
    for (QTextBlock block = cursor.document()->findBlock(start); block.isValid() && block.position() < end; block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Keeps fragments that overlap the selection by at least one character: for a
            // selection from 5 to 10, a fragment from 0 to 5 is left out and one from 4 to 6 is
            // taken.
            if (f.position() + f.length() > start && f.position() < end) out << f.charFormat();
        }
    // A selection can hold no fragment at all, for instance over empty paragraphs. Falling back to
    // the cursor's format keeps the list from being empty, and CommandValue relies on that when it
    // calls first.
    return out.isEmpty() ? QList<QTextCharFormat>{cursor.charFormat()} : out;
}

} // namespace

// Commands are matched without regard to case or outer spaces, and an unknown one does nothing.
// The character format starts out empty and receives a single property, so merging it leaves the
// other formatting as it was. Bold, italic and underline toggle against CommandState, which looks
// at the cursor's format and not at the whole selection.
void TWebEditor::FormatCommand(const QString& command, const QVariant& value)
{
    const QString c = command.trimmed().toUpper();
    QTextCursor cursor = textCursor();
    // On the selection, or on what is typed next (one step to undo).
    const auto merge = [&](const QTextCharFormat& f) { mergeCurrentCharFormat(f); };
    QTextCharFormat f;
    if (c == u"BOLD") {
        f.setFontWeight(CommandState(c) ? QFont::Normal : QFont::Bold);
        merge(f);
    } else if (c == u"ITALIC") {
        f.setFontItalic(!CommandState(c));
        merge(f);
    } else if (c == u"UNDERLINE") {
        f.setFontUnderline(!CommandState(c));
        merge(f);
    } else if (c == u"FONTNAME") {
        f.setFontFamilies({value.toString()});
        merge(f);
    } else if (c == u"FORECOLOR") {
        f.setForeground(value.value<QColor>());
        merge(f);
    } else if (c == u"INDENT" || c == u"OUTDENT") {
        QTextBlockFormat b = cursor.blockFormat();
        // Outdenting a paragraph at level 0 leaves it there.
        b.setIndent(std::max(0, b.indent() + (c == u"INDENT" ? 1 : -1)));
        cursor.setBlockFormat(b);
    } else if (c == u"JUSTIFYLEFT" || c == u"JUSTIFYCENTER" || c == u"JUSTIFYRIGHT") {
        setAlignment(c == u"JUSTIFYLEFT" ? Qt::AlignLeft : c == u"JUSTIFYCENTER" ? Qt::AlignHCenter : Qt::AlignRight);
    }
}

bool TWebEditor::CommandState(const QString& command) const
{
    const QString c = command.trimmed().toUpper();
    const QTextCharFormat f = textCursor().charFormat();
    // Every weight above normal counts as bold, so a demi-bold text is switched to normal by the
    // next BOLD.
    if (c == u"BOLD") return f.fontWeight() > QFont::Normal;
    if (c == u"ITALIC") return f.fontItalic();
    if (c == u"UNDERLINE") return f.fontUnderline();
    // Vertical flags are masked out, since the comparisons below are for equality.
    const Qt::Alignment a = textCursor().blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    if (c == u"JUSTIFYLEFT") return a == Qt::AlignLeft || a == Qt::AlignLeading;
    if (c == u"JUSTIFYCENTER") return a == Qt::AlignHCenter;
    if (c == u"JUSTIFYRIGHT") return a == Qt::AlignRight || a == Qt::AlignTrailing;
    return false;
}

// Gives a value only when the whole selection agrees; mixed fonts or sizes, like an unknown
// command, give an invalid QVariant.
QVariant TWebEditor::CommandValue(const QString& command) const
{
    const QString c = command.trimmed().toUpper();
    const QList<QTextCharFormat> formats = selectionFormats(textCursor());
    // Text without a font of its own shows in the document's default font, so that is what gets
    // reported. The size below is treated the same way.
    const auto fontOf = [&](const QTextCharFormat& f) {
        const QStringList families = f.fontFamilies().toStringList();
        return families.isEmpty() ? document()->defaultFont().family() : families.first();
    };
    const auto sizeOf = [&](const QTextCharFormat& f) {
        return htmlFontSize(f.fontPointSize() > 0 ? f.fontPointSize() : document()->defaultFont().pointSizeF());
    };
    if (c == u"FONTNAME") {
        const QString first = fontOf(formats.first());
        for (const QTextCharFormat& f : formats)
            if (fontOf(f) != first) return {};
        return first;
    }
    if (c == u"FONTSIZE") {
        const int first = sizeOf(formats.first());
        for (const QTextCharFormat& f : formats)
            if (sizeOf(f) != first) return {};
        // A size outside the seven HTML sizes has no number to report, so it gives an invalid
        // value as well.
        return first ? QVariant(QString::number(first)) : QVariant();
    }
    return {};
}

void TWebEditor::SetFontSize(const QString& size)
{
    // Text that is no number converts to 0 and is ignored by the range check; "2" picks the second
    // entry, 10 points.
    const int n = size.trimmed().toInt();
    if (n < 1 || n > 7) return;
    QTextCharFormat f;
    f.setFontPointSize(HtmlFontPoints[n - 1]);
    mergeCurrentCharFormat(f);
}

void TWebEditor::InsertImage(const QString& path)
{
    QTextImageFormat image;
    // Only the path goes into the document; the pixels are read later through loadResource, which
    // takes an absolute path as it is, independent of the folder of the last load.
    image.setName(QFileInfo(path).absoluteFilePath());
    textCursor().insertImage(image);
}

namespace {

bool isFlash(const QString& address) { return address.endsWith(QStringLiteral(".swf"), Qt::CaseInsensitive); }

// What stands for a movie: a grey frame saying what it is.
QImage flashPlaceholder(const QSize& size)
{
    // An invalid or empty size falls back to 300 by 150.
    QImage image(size.isValid() && !size.isEmpty() ? size : QSize(300, 150), QImage::Format_RGB32);
    image.fill(QColor(0xe0, 0xe0, 0xe0));
    QPainter painter(&image);
    painter.setPen(Qt::darkGray);
    // Reduced by one pixel, because drawRect puts the right and bottom lines just outside the
    // given size, where the image ends.
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Flash"));
    return image;
}

// `count` bits of `bits` from bit `at` on, the most significant first.
quint32 readBitField(const QByteArray& bits, int at, int count)
{
    quint32 value = 0;
    // Bit 0 is the top bit of the first byte: five bits from position 0 of 0x78 (01111000) give
    // 01111, or 15. There is no bounds check, so the caller has to make sure that at + count lies
    // within the array.
    for (int i = 0; i < count; ++i, ++at) value = (value << 1) | ((quint8(bits[at / 8]) >> (7 - at % 8)) & 1u);
    return value;
}

} // namespace

// Reads the frame rectangle that follows the 8-byte header of a movie, plain (FWS) or
// zlib-compressed (CWS). Data that is too short, of another kind or not decompressible gives 300
// by 150.
QRect GetSwfFrameRect(const QByteArray& movie)
{
    const QRect fallback(0, 0, 300, 150);
    if (movie.size() < 9) return fallback;
    QByteArray bits;
    if (movie.startsWith("FWS")) {
        bits = movie.mid(8);
    } else if (movie.startsWith("CWS")) {
        // The length in the header counts the 8 bytes before the compressed part.
        const quint32 length = quint8(movie[4]) | quint8(movie[5]) << 8 | quint8(movie[6]) << 16 | quint32(quint8(movie[7])) << 24;
        // A length up to 8 would make the subtraction below wrap around, and one above 64 MiB is
        // refused before any memory is set aside for it.
        if (length <= 8 || length > 64u * 1024 * 1024) return fallback;
        QByteArray framed(4, '\0');
        const quint32 body = length - 8;
        // qUncompress expects the unpacked size in front of the data as four bytes, most
        // significant first, whereas the movie stores it the other way round. A body of 1000 bytes
        // becomes 0, 0, 3, 232.
        for (int i = 0; i < 4; ++i) framed[i] = char(body >> (24 - 8 * i));
        bits = qUncompress(framed + movie.mid(8));
    } else {
        return fallback;
    }
    if (bits.isEmpty()) return fallback;
    // The top five bits give the width n of each of the four numbers that follow.
    const int n = quint8(bits[0]) >> 3;
    // The bits are rounded up to whole bytes: n = 15 needs 65 bits, so 9 bytes. This is the bounds
    // check readBitField depends on.
    if (bits.size() < (4 * n + 5 + 7) / 8) return fallback;
    int xy[4];
    // The numbers come as left, right, top, bottom in twentieths of a pixel: 0, 11000, 0, 8000
    // give 0, 550, 0, 400. QRect's second corner is inclusive, hence the -1 below, which makes the
    // width 550 and the height 400.
    for (int i = 0; i < 4; ++i) xy[i] = int(readBitField(bits, 5 + i * n, n)) / 20;
    return QRect(QPoint(xy[0], xy[2]), QPoint(xy[1] - 1, xy[3] - 1));
}

void TWebEditor::InsertFlash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("文件“%1”无法读取。").arg(path));
    QRect frame = GetSwfFrameRect(file.readAll());
    // A rectangle of all zeros passes the reader with width and height 0, so the default size is
    // applied here once more.
    if (frame.width() <= 0 || frame.height() <= 0) frame = QRect(0, 0, 300, 150);
    QTextImageFormat movie;
    // The .swf name makes loadResource answer with the placeholder picture, which is shown at the
    // width and height set here.
    movie.setName(QFileInfo(path).absoluteFilePath());
    movie.setWidth(frame.width());
    movie.setHeight(frame.height());
    textCursor().insertImage(movie);
}

QVariant TWebEditor::loadResource(int type, const QUrl& name)
{
    if (type == QTextDocument::ImageResource) {
        const QString address = name.isLocalFile() ? name.toLocalFile() : name.toString();
        if (isFlash(address)) return flashPlaceholder({});
        // A stored picture by its mark, found in the folder the load wrote it to.
        const QString original = QUrl::fromPercentEncoding(name.toString(QUrl::PreferLocalFile).toUtf8());
        const QString stored = m_folder.isEmpty() || QFileInfo(original).isAbsolute() ? QString() : markPath(m_folder, original);
        // A mark within the load folder comes first, then an absolute path such as those
        // InsertImage stores. Whatever leads to no readable file is left to the base class.
        const QString path = !stored.isEmpty() ? stored : QFileInfo(address).isAbsolute() ? address : QString();
        if (!path.isEmpty() && QFileInfo(path).isFile()) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly)) return QImage::fromData(file.readAll());
        }
    }
    return QTextBrowser::loadResource(type, name);
}

bool TWebEditor::LoadDocument(const QString& docId, TADOConnection* connection)
{
    m_state = rsLoading;
    QString html;
    // A null connection is caught before it is dereferenced. On failure the editor ends up empty
    // and uninitialized, not showing the previous document; errors while writing pictures are
    // raised to the caller instead.
    if (!connection || !ReadDocumentHtml(*connection, docId, html)) {
        clear();
        m_state = rsUninitialized;
        return false;
    }
    LoadDocumentText(QString(), docId, *connection, html);
    return true;
}

// Can be called on its own; marks in the HTML are then looked up in the folder of the last load,
// if there was one.
void TWebEditor::SetDocumentHtml(const QString& html)
{
    setHtml(html);
    // Laid out now, so that its pictures are read while their files are there.
    document()->documentLayout()->documentSize();
    m_state = rsComplete;
}

void TWebEditor::DrawToBitmap(QImage& bitmap) const
{
    if (bitmap.isNull()) return;
    bitmap.fill(Qt::white);
    // Drawn from a clone, because setting the text width to the bitmap's would otherwise reflow
    // the text in the editor. What is taller than the bitmap is cut off.
    std::unique_ptr<QTextDocument> doc(document()->clone());
    doc->setTextWidth(bitmap.width());
    QPainter painter(&bitmap);
    doc->drawContents(&painter, QRectF(0, 0, bitmap.width(), bitmap.height()));
}

// The text is assigned only when a row was found, so on false the caller's string is unchanged. A
// blank id is answered without a query.
bool ReadDocumentHtml(TADOConnection& connection, const QString& docId, QString& html)
{
    if (docId.trimmed().isEmpty()) return false;
    try {
        auto row = bills::openRows(connection, QStringLiteral("SELECT Text FROM TAM007 WHERE DocID = :Id"), {{QStringLiteral("Id"), Variant(docId)}});
        if (row->IsEmpty()) return false;
        html = row->Fields(0).AsString();
        return true;
    } catch (const std::exception&) {
        // A document that cannot be read prints as an empty cell.
        return false;
    }
}

QString GetEditorDocumentText(const TWebEditor& editor) { return editor.toPlainText(); }

} // namespace orvia
